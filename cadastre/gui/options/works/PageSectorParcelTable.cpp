// The sector works' page "sc_pp_tabparc": the parcel table, its controls and their bind table.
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

const std::vector<TBind<TOptSectCad>>& BindsSectorParcelTable() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("sc_pp_tabparc", "SizeButtonFontTitluAnxTP", OptTabParc.FontAnx[0]),
      OPT_BIND("sc_pp_tabparc", "SizeButtonFontTextAnxTP", OptTabParc.FontAnx[1]),
      OPT_BIND("sc_pp_tabparc", "SizeButtonFontTabAnxTP", OptTabParc.FontAnx[2]),
      OPT_BIND("sc_pp_tabparc", "EditTextNumeAnxTP", OptTabParc.TextNumeAnx),
      OPT_BIND("sc_pp_tabparc", "EditTextTitluAnxTP", OptTabParc.TextTitluAnx),
      OPT_BIND("sc_pp_tabparc", "CheckBoxAddSubTitluTP", OptTabParc.AddSubTitlu),
      OPT_BIND("sc_pp_tabparc", "EditTextSubTitluAnxTP", OptTabParc.TextSubTitluAnx),
      OPT_BIND("sc_pp_tabparc", "EditTextSupTotTP", OptTabParc.TextSupTot),
      OPT_BIND("sc_pp_tabparc", "EditTextVizatComTP", OptTabParc.TextVizatCom),
      OPT_BIND("sc_pp_tabparc", "EditTextPresedTP", OptTabParc.TextPresed),
      OPT_BIND("sc_pp_tabparc", "EditTextRecepOcpiTP", OptTabParc.TextRecepOcpi),
      OPT_BIND("sc_pp_tabparc", "EditTextSemnInspTP", OptTabParc.TextSemnInsp),
      OPT_BIND("sc_pp_tabparc", "EditTextStampOcpiTP", OptTabParc.TextStampOcpi),
      OPT_BIND("sc_pp_tabparc", "EditTextIntocmExecTP", OptTabParc.TextIntocmExec),
      OPT_BIND("sc_pp_tabparc", "EditTextSemnExecTP", OptTabParc.TextSemnExec),
      OPT_BIND("sc_pp_tabparc", "EditTextDataTP", OptTabParc.TextData),
      OPT_BIND("sc_pp_tabparc", "EditTextNotaValabTP", OptTabParc.TextNotaValab),
      OPT_BIND("sc_pp_tabparc", "CheckBoxComplNoPropTP", OptTabParc.ComplNoProp),
      OPT_BIND("sc_pp_tabparc", "EditTextComplNoPropTP", OptTabParc.TextComplNoProp),
      OPT_BIND("sc_pp_tabparc", "CheckBoxComplNoActeTP", OptTabParc.ComplNoActe),
      OPT_BIND("sc_pp_tabparc", "EditTextComplNoActeTP", OptTabParc.TextComplNoActe),
      OPT_BIND("sc_pp_tabparc", "CheckBoxOnlyPropPosTP", OptTabParc.OnlyPropPos),
      OPT_BIND("sc_pp_tabparc", "CheckBoxAddSerNrAutTP", OptTabParc.AddSerNrAut),
      OPT_BIND("sc_pp_tabparc", "CheckBoxAddPfaTP", OptTabParc.AddPfa),
      OPT_BIND("sc_pp_tabparc", "CheckBoxScrNrPagTP", OptTabParc.ScrNrPag),
      OPT_BIND("sc_pp_tabparc", "CheckBoxPrescActeTP", OptTabParc.PrescActe),
      OPT_BIND("sc_pp_tabparc", "CheckBoxComplIdTerenTP", OptTabParc.ComplIdTeren),
      OPT_BIND("sc_pp_tabparc", "CheckBoxAddDestLaCatFolTP", OptTabParc.AddDestLaCatFol),
      OPT_BIND("sc_pp_tabparc", "CheckBoxActePropPosTP", OptTabParc.ActePropPos),
  };
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildTabParc() {
  QWidget* p = PageSlot("sc_pp_tabparc") = NewPage(this, QStringLiteral("TabTabParc"));
  AddLabel(p, "LabelAspectAnxTP", U("Aspect anexă"));
  AddLabel(p, "LabelRowAnxTP", U("Anexa nr.32"));
  const char* const labels[] = {"Font text titlu", "Font text conţinut", "Font text tabele"};
  for (int k = 0; k < 3; ++k)
    AddFontButton(p, QStringLiteral("SizeButtonFont") + QLatin1String(kFontCols[k]) + QStringLiteral("AnxTP"),
                  U(labels[k]));
  PageButton(p, "ButtonSetPagAnxTP", &prnPaperAnxTP_);
  AddLabel(p, "LabelGroupAnxTP", U("Anexa - Tabel parcelar"));
  TableButton(p, "ButtonCfgTabAnxTP", "Configuraţi tabelul - PLAN PARCELAR", &cfgTabAnxTP_, DefCfgTabAnxTP(), 4,
              U("Anexa nr. 32"));
  AddEdit(p, "EditTextNumeAnxTP", U("Text număr anexă"), 128);
  AddEdit(p, "EditTextTitluAnxTP", U("Text titlu anexă"), 128);
  AddCheck(p, "CheckBoxAddSubTitluTP", U("Adaugă subtitlu"));
  AddEdit(p, "EditTextSubTitluAnxTP", {}, 1024);
  AddEdit(p, "EditTextSupTotTP", U("Text suprafaţă totală"), 1024);
  AddEdit(p, "EditTextVizatComTP", U("Text vizat comisie"), 256);
  const char* const edits[][2] = {{"EditTextPresedTP", "Text preşedinte"},
                                  {"EditTextRecepOcpiTP", "Text recepţie OCPI"},
                                  {"EditTextSemnInspTP", "Text semnătură insp."},
                                  {"EditTextStampOcpiTP", "Text ştampila OCPI"},
                                  {"EditTextIntocmExecTP", "Întocmit / Executant"},
                                  {"EditTextSemnExecTP", "Semnătura executant"},
                                  {"EditTextDataTP", "Text data"},
                                  {"EditTextNotaValabTP", "Notă valabilitate"}};
  for (const auto& e : edits) AddEdit(p, e[0], U(e[1]), 128);
  AddCheck(p, "CheckBoxComplNoPropTP",
           U("Dacă nu este introdus proprietarul completează rubrica din tabel cu textul:"));
  AddEdit(p, "EditTextComplNoPropTP", {}, 1024);
  AddCheck(p, "CheckBoxComplNoActeTP", U("Dacă nu sunt introduse acte completează rubrica din tabel cu textul:"));
  AddEdit(p, "EditTextComplNoActeTP", {}, 1024);
  const QString nbsp = QString(QChar(0x00A0));
  AddCheck(p, "CheckBoxOnlyPropPosTP",
           U("Dacă există înscrieri păstrează doar titularii ce sunt proprietari sau posesori"));
  AddCheck(p, "CheckBoxAddSerNrAutTP",
           U("La semnături adaugă numele autorizatului cu serie şi numărul autorizaţiei"));
  AddCheck(p, "CheckBoxAddPfaTP",
           U("Pentru persoana juridică autorizată adaugă autorizat cu serie şi număr autorizaţie"));
  AddCheck(p, "CheckBoxScrNrPagTP", U("Scrie numerotarea paginilor"));
  AddCheck(p, "CheckBoxPrescActeTP", U("Scrie prescurtat tipurile de acte"));
  AddCheck(p, "CheckBoxComplIdTerenTP", U("Completează coloana „Nr. Crt. (ordinea în tarla)” cu ID teren"));
  AddCheck(p, "CheckBoxAddDestLaCatFolTP",
           U("Dacă parcela este situată în intravilan adaugă destinaţia la categoria de folosinţă"));
  AddCheck(p, "CheckBoxActePropPosTP",
           U("Dacă există înscrieri păstrează doar actele cu drept de proprietate") + nbsp + U("sau") + nbsp +
               U("posesie"));
  for (const char* n : {"CheckBoxAddSubTitluTP", "CheckBoxComplNoPropTP", "CheckBoxComplNoActeTP",
                        "CheckBoxAddSerNrAutTP"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
}

}  // namespace plovit::cadastre::gui
