// The sector works' page "sc_pp_tabident": the identification table, its controls and their bind table.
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

const std::vector<TBind<TOptSectCad>>& BindsSectorIdentTable() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("sc_pp_tabident", "SizeButtonFontTitluAnxTI", OptTabIdent.FontAnx[0]),
      OPT_BIND("sc_pp_tabident", "SizeButtonFontTextAnxTI", OptTabIdent.FontAnx[1]),
      OPT_BIND("sc_pp_tabident", "SizeButtonFontTabAnxTI", OptTabIdent.FontAnx[2]),
      OPT_BIND("sc_pp_tabident", "EditTextNumeAnxTI", OptTabIdent.TextNumeAnx),
      OPT_BIND("sc_pp_tabident", "EditTextTitluAnxTI", OptTabIdent.TextTitluAnx),
      OPT_BIND("sc_pp_tabident", "EditTextVizatComTI", OptTabIdent.TextVizatCom),
      OPT_BIND("sc_pp_tabident", "EditTextPresedTI", OptTabIdent.TextPresed),
      OPT_BIND("sc_pp_tabident", "EditTextDataTI", OptTabIdent.TextData),
      OPT_BIND("sc_pp_tabident", "CheckBoxComplNoPropTI", OptTabIdent.ComplNoProp),
      OPT_BIND("sc_pp_tabident", "EditTextComplNoPropTI", OptTabIdent.TextComplNoProp),
      OPT_BIND("sc_pp_tabident", "CheckBoxComplNoActeTI", OptTabIdent.ComplNoActe),
      OPT_BIND("sc_pp_tabident", "EditTextComplNoActeTI", OptTabIdent.TextComplNoActe),
      OPT_BIND("sc_pp_tabident", "CheckBoxPrescActeTI", OptTabIdent.PrescActe),
      OPT_BIND("sc_pp_tabident", "CheckBoxComplIdTerenTI", OptTabIdent.ComplIdTeren),
      OPT_BIND("sc_pp_tabident", "CheckBoxOnlyPropPosTI", OptTabIdent.OnlyPropPos),
      OPT_BIND("sc_pp_tabident", "CheckBoxEvitPersAdrUatTI", OptTabIdent.EvitPersAdrUat),
      OPT_BIND("sc_pp_tabident", "CheckBoxScrNrPagTI", OptTabIdent.ScrNrPag),
      OPT_BIND("sc_pp_tabident", "CheckBoxActePropPosTI", OptTabIdent.ActePropPos),
  };
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildTabIdent() {
  QWidget* p = PageSlot("sc_pp_tabident") = NewPage(this, QStringLiteral("TabDateIndent"));
  AddLabel(p, "LabelAspectAnxTI", U("Aspect anexă"));
  AddLabel(p, "LabelRowAnxTI", U("Anexa"));
  const char* const labels[] = {"Font text titlu", "Font text conţinut", "Font text tabele"};
  for (int k = 0; k < 3; ++k)
    AddFontButton(p, QStringLiteral("SizeButtonFont") + QLatin1String(kFontCols[k]) + QStringLiteral("AnxTI"),
                  U(labels[k]));
  PageButton(p, "ButtonSetPagAnxTI", &prnPaperAnxTI_);
  AddLabel(p, "LabelGroupAnxTI", U("Anexa - Tabel date de identificare titulari"));
  TableButton(p, "ButtonCfgTabAnxTI", "Configuraţi tabelul - DATE DE IDENTIFICARE TITULARI", &cfgTabAnxTI_,
              DefCfgTabAnxTI(), 5, {}, "EditTextTitluAnxTI");
  AddEdit(p, "EditTextNumeAnxTI", U("Text număr anexă"), 128);
  AddEdit(p, "EditTextTitluAnxTI", U("Text titlu anexă"), 128);
  AddEdit(p, "EditTextVizatComTI", U("Text vizat comisie"), 256);
  AddEdit(p, "EditTextPresedTI", U("Text preşedinte"), 128);
  AddEdit(p, "EditTextDataTI", U("Text data"), 128);
  AddCheck(p, "CheckBoxComplNoPropTI",
           U("Dacă nu este introdus proprietarul completează rubrica din tabel cu textul:"));
  AddEdit(p, "EditTextComplNoPropTI", {}, 1024);
  AddCheck(p, "CheckBoxComplNoActeTI", U("Dacă nu sunt introduse acte completează rubrica din tabel cu textul:"));
  AddEdit(p, "EditTextComplNoActeTI", {}, 1024);
  const QString nbsp = QString(QChar(0x00A0));
  AddCheck(p, "CheckBoxPrescActeTI", U("Scrie prescurtat tipurile de acte"));
  AddCheck(p, "CheckBoxComplIdTerenTI", U("Completează coloana „Nr. Crt. (ordinea în tarla)” cu ID teren"));
  AddCheck(p, "CheckBoxOnlyPropPosTI",
           U("Dacă există înscrieri păstrează doar titularii ce sunt proprietari sau posesori"));
  AddCheck(p, "CheckBoxEvitPersAdrUatTI",
           U("Evită scrierea adreselor pentru persoanele ce au ca adresă adresa UAT-ului"));
  AddCheck(p, "CheckBoxScrNrPagTI", U("Scrie numerotarea paginilor"));
  AddCheck(p, "CheckBoxActePropPosTI",
           U("Dacă există înscrieri păstrează doar actele cu drept de proprietate") + nbsp + U("sau") + nbsp +
               U("posesie"));
  for (const char* n : {"CheckBoxComplNoPropTI", "CheckBoxComplNoActeTI"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
  // The five switches both tables have follow each other on request.
  const char* const twins[][2] = {{"CheckBoxPrescActeTP", "CheckBoxPrescActeTI"},
                                  {"CheckBoxComplIdTerenTP", "CheckBoxComplIdTerenTI"},
                                  {"CheckBoxOnlyPropPosTP", "CheckBoxOnlyPropPosTI"},
                                  {"CheckBoxActePropPosTP", "CheckBoxActePropPosTI"},
                                  {"CheckBoxScrNrPagTP", "CheckBoxScrNrPagTI"}};
  for (const auto& t : twins) {
    Twin(t[0], t[1], 386, "Aplicăm această setare şi pentru tabelul cu datele de identificare?");
    Twin(t[1], t[0], 387, "Aplicăm această setare şi pentru tabelul parcelar?");
  }
}

}  // namespace plovit::cadastre::gui
