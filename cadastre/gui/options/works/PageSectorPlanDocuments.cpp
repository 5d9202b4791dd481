// The sector works' page "sc_pp_savedocs": the parcel plan's documents, its controls and their bind table.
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

const std::vector<TBind<TOptSectCad>>& BindsSectorPlanDocuments() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {};
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildPlanDocs() {
  QWidget* p = PageSlot("sc_pp_savedocs") = NewPage(this, QStringLiteral("TabSaveDocsPP"));
  AddCheck(p, "CheckBoxConfirmScriePestePP", U("S&e solicită confirmare la scrierea peste fişierele existente"));
}

}  // namespace plovit::cadastre::gui
