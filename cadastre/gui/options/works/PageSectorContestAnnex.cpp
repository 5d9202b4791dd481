// The sector works' page "sc_cnt_tabregcer": the table of the contest register,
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

const std::vector<TBind<TOptSectCad>>& BindsSectorContestAnnex() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("sc_cnt_tabregcer", "SizeButtonFontTitluAnxEC", OptContest.FontAnx[0]),
      OPT_BIND("sc_cnt_tabregcer", "SizeButtonFontTextAnxEC", OptContest.FontAnx[1]),
      OPT_BIND("sc_cnt_tabregcer", "SizeButtonFontTabAnxEC", OptContest.FontAnx[2]),
      OPT_BIND("sc_cnt_tabregcer", "EditTextNumeAnxEC", OptContest.TextNumeAnx),
      OPT_BIND("sc_cnt_tabregcer", "EditTextTitluAnxEC", OptContest.TextTitluAnx),
      OPT_BIND("sc_cnt_tabregcer", "EditTextNumeComEC", OptContest.TextNumeCom),
      OPT_BIND("sc_cnt_tabregcer", "EditTextPresedEC", OptContest.TextPresed),
      OPT_BIND("sc_cnt_tabregcer", "EditTextSemnAutEC", OptContest.TextSemnAut),
      OPT_BIND("sc_cnt_tabregcer", "EditTextDataEC", OptContest.TextData),
      OPT_BIND("sc_cnt_tabregcer", "CheckBoxAddSerNrAutEC", OptContest.AddSerNrAut),
      OPT_BIND("sc_cnt_tabregcer", "CheckBoxAddPfaEC", OptContest.AddPfa),
      OPT_BIND("sc_cnt_tabregcer", "CheckBoxScrNrPagEC", OptContest.ScrNrPag),
  };
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildContestAnnex() {
  QWidget* p = PageSlot("sc_cnt_tabregcer") = NewPage(this, QStringLiteral("TabRegContest"));
  AddLabel(p, "LabelAspectAnxEC", U("Aspect anexă"));
  const char* const labels[] = {"Font text titlu", "Font text conţinut", "Font text tabele"};
  for (int k = 0; k < 3; ++k)
    AddFontButton(p, QStringLiteral("SizeButtonFont") + QLatin1String(kFontCols[k]) + QStringLiteral("AnxEC"),
                  U(labels[k]));
  PageButton(p, "ButtonSetPagAnxEC", &prnPaperAnxEC_);
  AddLabel(p, "LabelGroupAnxEC", U("Anexa - Registrul cererilor de rectificare"));
  TableButton(p, "ButtonCfgTabAnxEC", "Configuraţi tabelul - REGISTRUL CERERILOR DE RECTIFICARE", &cfgTabAnxEC_,
              DefCfgTabAnxEC(), 3, {}, "EditTextTitluAnxEC");
  AddEdit(p, "EditTextNumeAnxEC", U("Text număr anexă"), 128);
  AddEdit(p, "EditTextTitluAnxEC", U("Text titlu anexă"), 256);
  AddEdit(p, "EditTextNumeComEC", U("Text nume comisie"), 256);
  AddEdit(p, "EditTextPresedEC", U("Text preşedinte"), 128);
  AddEdit(p, "EditTextSemnAutEC", U("Semnătura autorizat"), 128);
  AddEdit(p, "EditTextDataEC", U("Text data"), 128);
  AddCheck(p, "CheckBoxAddSerNrAutEC",
           U("La semnături adaugă numele autorizatului cu serie şi numărul autorizaţiei"));
  AddCheck(p, "CheckBoxAddPfaEC",
           U("Pentru persoana juridică autorizată adaugă autorizat cu serie şi număr autorizaţie"));
  AddCheck(p, "CheckBoxScrNrPagEC", U("Scrie numerotarea paginilor"));
  connect(Ctl<QCheckBox>(this, "CheckBoxAddSerNrAutEC"), &QCheckBox::toggled, this, [this] { ApplyRules(); });
}

}  // namespace plovit::cadastre::gui
