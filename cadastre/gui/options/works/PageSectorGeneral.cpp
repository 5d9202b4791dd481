// The sector works' page "sc_sectcad": the general options of the sector works,
// its controls and their bind table.
#include "PagesSector.h"

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QToolTip>

#include <cstring>

#include "FontLst.h"
#include "ImageUtils.h"
#include "OptVUDShared.h"
#include "WorkPageGroup.h"
#include "WorkPageTexts.h"
#include "SectorPagesShared.h"

namespace plovit::cadastre::gui {

using namespace optkit;

namespace sectorpages {

const std::vector<TBind<TOptSectCad>>& BindsSectorGeneral() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("sc_sectcad", "CheckBoxWorkWithPtsSC", WorkWithPts),
      OPT_BIND("sc_sectcad", "CheckBoxSaveFileBakSC", SaveFileBak),
      OPT_BIND("sc_sectcad", "CheckBoxWorkTipActSpecSC", WorkTipActSpec),
      OPT_BIND("sc_sectcad", "CheckBoxSaveTipActSpecSC", SaveTipActSpec),
      OPT_BIND("sc_sectcad", "CheckBoxExtAllNodeSC", ExtAllNode),
      OPT_BIND("sc_sectcad", "CheckBoxSelFirstErrSC", SelFirstErr),
      OPT_BIND("sc_sectcad", "CheckBoxEvitSelImobErrSC", EvitSelImobErr),
      OPT_BIND("sc_sectcad", "CheckBoxOrdMsgErrTipSC", OrdMsgErrTip),
      OPT_BIND("sc_sectcad", "CheckBoxUseAcroPdfSC", UseAcroPdf),
      OPT_BIND("sc_sectcad", "CheckBoxShowAcroTbSC", ShowAcroTB),
      OPT_BIND("sc_sectcad", "TrackBarPriorityChkSC", PriorityChk),
      OPT_BIND("sc_sectcad", "TrackBarPriorityPdfSC", PriorityPdf),
      OPT_BIND("sc_sectcad", "CheckBoxSortRegCGxml", SortRegCGxml),
      SC_MEMO_CLEAN("sc_sectcad", "MemoFiltrMentParcSC", FiltrMentParc, false),
      OPT_BIND("sc_sectcad", "CheckBoxCnpCuiNecCGxml", CnpCuiNecCGxml),
      OPT_BIND("sc_sectcad", "CheckBoxMutaObsPersCGxml", MutaObsPersCGxml),
      OPT_BIND("sc_sectcad", "CheckBoxSetAnDataActCGxml", SetAnDataActCGxml),
      OPT_BIND("sc_sectcad", "CheckBoxAddActObsCGxml", AddActObsCGxml),
      OPT_BIND("sc_sectcad", "CheckBoxRenFilesFiseSC", RenFilesFise),
      OPT_BIND("sc_sectcad", "CheckBoxSchCnfNumePersSC", SchCnfNumePers),
  };
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildGeneral() {
  QWidget* p = PageSlot("sc_sectcad") = NewPage(this, QStringLiteral("TabSectCad"));
  AddCheck(p, "CheckBoxWorkWithPtsSC", U("Mod de lucru cu puncte topografice (nerecomandat)"));
  AddCheck(p, "CheckBoxSaveFileBakSC",
           U("La salvarea sectorului cadastral creează o copie de rezervă cu extensia SCbak (recomandat)"));
  AddCheck(p, "CheckBoxWorkTipActSpecSC",
           U("În judeţul în care lucraţi se solicită completarea numărului actului cu tipul specific de act"));
  AddCheck(p, "CheckBoxSaveTipActSpecSC",
           U("La salvarea imobilelor în fişiere CGxml adaugă descrierea cu specificul actului la numărul actului"));
  AddCheck(p, "CheckBoxExtAllNodeSC", U("Extinde toate nodurile din lista de mesaje la finalizarea verificării"));
  AddCheck(p, "CheckBoxSelFirstErrSC",
           U("Selectează primul mesaj de eroare din lista de mesaje la finalizarea verificării"));
  AddCheck(p, "CheckBoxEvitSelImobErrSC",
           U("Evită selectarea în desenul CAD a imobilelor la afişarea unei erori privind geometria"));
  AddCheck(p, "CheckBoxOrdMsgErrTipSC", U("La finalizarea verificării ordonează mesajele după tipul mesajului"));
  AddCheck(p, "CheckBoxUseAcroPdfSC",
           U("Foloseşte controlul ActiveX al Acrobat Reader pentru vizualizarea titlurilor"));
  AddCheck(p, "CheckBoxShowAcroTbSC", U("Arată bara de unelte a aplicaţiei Acrobat Reader"));
  AddTrack(p, "TrackBarPriorityChkSC", U("Prioritatea în execuţie la verificarea sectorului cadastral"));
  AddTrack(p, "TrackBarPriorityPdfSC", U("Prioritatea în execuţie la salvarea fişierelor PDF"));
  AddCheck(p, "CheckBoxSortRegCGxml", U("La importul fişierelor CGxml sortează înscrierile (recomandat)"));
  AddMemo(p, "MemoFiltrMentParcSC",
          U("La importul fişierelor CGxml şterge menţiunile şi observaţiile imobilelor ce conţin unul din "
            "textele:"));
  AddCheck(p, "CheckBoxCnpCuiNecCGxml",
           U("La importul fişierelor CGxml pentru persoanele fără CNP/CUI setează valoarea ca fiind necunoscută"));
  AddCheck(p, "CheckBoxMutaObsPersCGxml",
           U("La importul fişierelor CGxml pentru persoanele ce au observaţii ce sunt relevante pentru înscrieri "
             "mută observaţia de la persoană la înscriere şi dacă este cazul reformulează textul (recomandat)"));
  AddCheck(p, "CheckBoxSetAnDataActCGxml",
           U("La importul fişierelor CGxml pentru actele fără dată dacă numărul actului conţine anul atunci "
             "preia această informaţie şi o scrie la data actului ca fiind prima zi a anului identificat "
             "(nerecomandat)"));
  AddCheck(p, "CheckBoxAddActObsCGxml",
           U("La importul fişierelor CGxml preia tipul actului şi îl adaugă la observaţiile actului"));
  AddCheck(p, "CheckBoxRenFilesFiseSC",
           U("La modificarea ID-ului teren redenumeşte fişierele ataşate imobilelor cu fişele de date scanate"));
  AddCheck(p, "CheckBoxSchCnfNumePersSC",
           U("Schimbă cu confirmare numele tuturor persoanelor din tabel la modificarea acestora (recomandat)"));
  for (const char* n : {"CheckBoxWorkWithPtsSC", "CheckBoxWorkTipActSpecSC", "CheckBoxUseAcroPdfSC"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
}

}  // namespace plovit::cadastre::gui
