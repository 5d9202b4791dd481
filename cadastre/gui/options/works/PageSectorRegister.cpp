// The sector works' page "sc_anx_regcad": the cadastral register (annex 2),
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

const std::vector<TBind<TOptSectCad>>& BindsSectorRegister() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("sc_anx_regcad", "CheckBoxSortPersAnx2SC", SortPersAnx2),
      SC_RTF("sc_anx_regcad", "EditTextTitluFCAnx2SC", TextTitluFCAnx2),
      SC_RTF("sc_anx_regcad", "EditTextNumeAnx2SC", TextNumeAnx2),
      SC_RTF("sc_anx_regcad", "EditTextTitluAnx2SC", TextTitluAnx2),
      SC_RTF("sc_anx_regcad", "EditTextNrSectAnx2SC", TextNrSectAnx2),
      SC_RTF("sc_anx_regcad", "EditTextTipZonaAnx2SC", TextTipZonaAnx2),
  };
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildRegister() {
  QWidget* p = PageSlot("sc_anx_regcad") = NewPage(this, QStringLiteral("TabAnxRegCadSC"));
  const QString anx2 = U("Anexa nr. 2"), fc = U("FOAIE COLECTIVĂ");
  TableButton(p, "ButtonCfgTab1Anx2SC", "Configuraţi tabelul nr. 1 - DESCRIEREA IMOBILULUI", &cfgTabs_[0],
              DefCfgTab1Anx2(), 0, anx2);
  TableButton(p, "ButtonCfgTab2Anx2SC", "Configuraţi tabelul nr. 2 - PROPRIETATEA / POSESIA", &cfgTabs_[4],
              DefCfgTab2Anx2(), 0, anx2);
  TableButton(p, "ButtonCfgTab3Anx2SC", "Configuraţi tabelul nr. 3 - SARCINI / DEZMEMBRĂMINTE", &cfgTabs_[5],
              DefCfgTab3Anx2(), 0, anx2);
  TableButton(p, "ButtonCfgTab45Anx2SC",
              "Configuraţi tabelul nr. 4 - NOTĂRI, PROCESE, INTERDICŢII şi 5 - OBSERVAŢII", &cfgTabs_[6],
              DefCfgTab45Anx2(), 0, anx2);
  TableButton(p, "ButtonCfgTab1UIAnx2SC", "Configuraţi tabelul nr. 1 - DESCRIEREA UNITĂŢII INDIVIDUALE",
              &cfgTabs_[1], DefCfgTab1UIAnx2(), 0, anx2);
  TableButton(p, "ButtonCfgTabFC1Anx2SC", "Configuraţi tabelul nr. 1 din FOAIA COLECTIVĂ", &cfgTabs_[2],
              DefCfgTabFC1Anx2(), 0, fc);
  TableButton(p, "ButtonCfgTabFC2Anx2SC", "Configuraţi tabelul nr. 2 din FOAIA COLECTIVĂ", &cfgTabs_[3],
              DefCfgTabFC2Anx2(), 0, fc);
  AddCheck(p, "CheckBoxSortPersAnx2SC", U("Sortează alfabetic persoanele din tabelul nr. 2 şi tabelul nr. 3"));
  AddEdit(p, "EditTextTitluFCAnx2SC", U("Text titlu foaie colectivă"), 128);
  AddEdit(p, "EditTextNumeAnx2SC", U("Text număr anexă"), 128);
  AddEdit(p, "EditTextTitluAnx2SC", U("Text titlu anexă"), 128);
  AddEdit(p, "EditTextNrSectAnx2SC", U("Text sector cadastral"), 128);
  AddEdit(p, "EditTextTipZonaAnx2SC", U("Text tip zonă"), 128);
}

}  // namespace plovit::cadastre::gui
