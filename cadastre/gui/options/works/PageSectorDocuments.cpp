// The sector works' page "sc_savedocs": the documents the sector works save,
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

const std::vector<TBind<TOptSectCad>>& BindsSectorDocuments() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("sc_savedocs", "CheckBoxSaveCGxmlSC", SaveCGxml),
      OPT_BIND("sc_savedocs", "CheckBoxSaveFiseDateSC", SaveFiseDate),
      OPT_BIND("sc_savedocs", "CheckBoxSaveOpisSC", SaveOpis),
      OPT_BIND("sc_savedocs", "CheckBoxSaveRegCadSC", SaveRegCad),
      OPT_BIND("sc_savedocs", "CheckBoxSaveOpisXlsSC", SaveOpisXLS),
      OPT_BIND("sc_savedocs", "CheckBoxSaveActeImobSC", SaveActeImob),
      OPT_BIND("sc_savedocs", "CheckBoxOrdImobRegCadSC", OrdImobRegCad),
      OPT_BIND("sc_savedocs", "CheckBoxSaveShpSC", SaveShp),
      OPT_BIND("sc_savedocs", "CheckBoxSaveNrPostShpSC", SaveNrPostShp),
      OPT_BIND("sc_savedocs", "CheckBoxConfirmScrSC", ConfirmScr),
      OPT_BIND("sc_savedocs", "CheckBoxClearDirSC", ClearDir),
      OPT_BIND("sc_savedocs", "CheckBoxSavePdfSC", SavePDF),
      OPT_BIND("sc_savedocs", "CheckBoxSaveRtfSC", SaveRTF),
      OPT_BIND("sc_savedocs", "CheckBoxAddActeAnx4SC", AddActeAnx4),
      OPT_BIND("sc_savedocs", "CheckBoxSaveImobZipSC", SaveImobZIP),
      OPT_BIND("sc_savedocs", "CheckBoxEvitPrevAddActeSC", EvitPrevAddActe),
      OPT_BIND("sc_savedocs", "SpinEditMaxSizeZipSC", MaxSizeZIP),
      OPT_BIND("sc_savedocs", "CheckBoxSignPdfSC", SignPdf),
      OPT_BIND("sc_savedocs", "CheckBoxAddSemnSC", AddSemn),
      OPT_BIND("sc_savedocs", "CheckBoxWriteCnpCuiNecSC", WriteCnpCuiNec),
      OPT_BIND("sc_savedocs", "CheckBoxComplObsTitlDefSC", ComplObsTitlDef),
      SC_MOVE("sc_savedocs", "RadioGroupTipScrCfCadSC", {
        if (auto* g = qobject_cast<TRadioGroup*>(c)) {
          if (s) r.WriteIEtoCfCad = g->ItemIndex() == 0;
          else g->SetItemIndex(r.WriteIEtoCfCad ? 0 : 1);
        }
      }),
      OPT_BIND("sc_savedocs", "EditDirFormatAnxSC", DirFormatAnx),
      OPT_BIND("sc_savedocs", "EditAddRectifToDirSC", AddRectifToDir),
  };
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildDocuments() {
  QWidget* p = PageSlot("sc_savedocs") = NewPage(this, QStringLiteral("TabSaveDocsSC"));
  AddCheck(p, "CheckBoxSaveCGxmlSC", U("Salvează imobilele în fişiere CGxml"));
  AddCheck(p, "CheckBoxSaveFiseDateSC", U("Salvează anexele cu fişele de date ale imobilelor"));
  AddCheck(p, "CheckBoxSaveOpisSC", U("Salvează anexa cu opisul alfabetic al deţinătorilor"));
  AddCheck(p, "CheckBoxSaveRegCadSC", U("Salvează anexele cu registrul cadastral al imobilelor"));
  AddCheck(p, "CheckBoxSaveOpisXlsSC", U("Salvează anexa cu opisul alfabetic în fişier cu formatul XLS"));
  AddCheck(p, "CheckBoxSaveActeImobSC", U("Salvează actele ataşate ale imobilelor în fişiere PDF"));
  AddCheck(p, "CheckBoxOrdImobRegCadSC", U("Ordonează imobilele după identificatorul teren"));
  AddCheck(p, "CheckBoxSaveShpSC", U("Salvează straturi plan cadastral în fişiere cu formatul SHP"));
  AddCheck(p, "CheckBoxSaveNrPostShpSC", U("Salvează stratul cu numerele poştale în formatul SHP"));
  AddCheck(p, "CheckBoxConfirmScrSC", U("S&e solicită confirmare la scrierea peste fişierele existente"));
  AddCheck(p, "CheckBoxClearDirSC", U("Şterge fişierele existente din directoarele în care se face salvarea"));
  AddCheck(p, "CheckBoxSavePdfSC", U("Salvează anexele în fişiere cu formatul PDF"));
  AddCheck(p, "CheckBoxSaveRtfSC", U("Salvează anexele în fişiere cu formatul RTF"));
  AddCheck(p, "CheckBoxAddActeAnx4SC", U("Adaugă actele scanate la anexele cu fişele de date ale imobilelor"));
  AddCheck(p, "CheckBoxSaveImobZipSC",
           U("Salvează fişierele CGxml şi fişele PDF într-o arhivă ZIP pentru încărcare în eTerra"));
  AddCheck(p, "CheckBoxEvitPrevAddActeSC",
           U("Evită adăugarea actelor scanate la previzualizarea anexei cu fişa de date a imobilului"));
  AddSpin(p, "SpinEditMaxSizeZipSC", U("Dimensiunea maximă a unui fişier ZIP acceptat de eTerra"), 0, 51200, U("MB"));
  // Electronic signing is not offered here: the switch is kept, loaded and saved.
  AddCheck(p, "CheckBoxSignPdfSC", U("Semnează electronic fişierele cu formatul PDF"))->setVisible(false);
  AddCheck(p, "CheckBoxAddSemnSC", U("Adaugă imaginea cu ştampila şi semnătura scanată în anexe"));
  AddCheck(p, "CheckBoxWriteCnpCuiNecSC", U("Scrie CNP-urile şi CUI-urile necunoscute în tabele anexelor"));
  AddCheck(p, "CheckBoxComplObsTitlDefSC",
           U("Completează observaţiile din anexe cu textul „Proprietar decedat” pentru titularii defuncţi"));
  AddRadio(p, "RadioGroupTipScrCfCadSC",
           U("Scrierea în anexe la descrierea imobilului a numărului CF şi a numărului cadastral:"),
           {U("scrie în ambele căsuţe număr identificator electronic (IE) dacă acesta există"),
            U("scrie numărul de CF veche şi număr cadastral vechi")});
  // The folder names refuse what a file name cannot hold, with a beep.
  InstallFileNameCharFilter(
      AddEdit(p, "EditDirFormatAnxSC", U("Numele directoarelor în care se salvează anexele"), 128), form_, true);
  InstallFileNameCharFilter(
      AddEdit(p, "EditAddRectifToDirSC", U("Pentru imobilele rectificate adaugă la numele directorului textul:"), 32),
      form_, true);
  AddLabel(p, "LabelDirFormatAnxNoteSC",
           U("Atributele text acceptate sunt: COD_SIRSUP, COD_SIRUTA, NUME_UAT, NR_SECT, AN_LUCR şi TIP_ANEXA."));
  for (const char* n : {"CheckBoxSaveCGxmlSC", "CheckBoxSaveShpSC", "CheckBoxSaveOpisSC", "CheckBoxSaveRegCadSC",
                        "CheckBoxSavePdfSC", "CheckBoxAddActeAnx4SC", "CheckBoxSaveImobZipSC", "CheckBoxClearDirSC"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
}

}  // namespace plovit::cadastre::gui
