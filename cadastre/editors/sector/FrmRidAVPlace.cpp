// The placement of TFormRidAV beside the CAD window: the five buttons of
// the tool bar over the editors' shared placement, the narrowest editor of
// the side by side arrangement, and the windows that follow its
// stay-on-top style.
#include <QHBoxLayout>
#include <algorithm>
#include <typeinfo>

#include "EditorPlacement.h"
#include "FrmRidAV.h"
#include "HintWindows.h"
#include "XStringGrid.h"
#include "SCWinHints.h"

namespace plovit::cadastre::gui {

// The row edit, list and bulk windows take the editor's style while open.
// Their classes are known here by name only (the editor does not link
// them), so a window is matched by its most derived class.
bool IsSectorEditWindow(QWidget* w) {
  static const char* const kClasses[] = {"TFormDescImobSC", "TFormLstPers",     "TFormLstActe",
                                         "TFormLstReg",     "TFormLstContest",  "TFormDelDeed",
                                         "TFormReplaceDeed", "TFormReplacePers", "TFormReplaceStr"};
  const QByteArray type = typeid(*w).name();
  for (const char* c : kClasses) {
    // The mangled name ends in the class name's length and the name.
    const QByteArray tail = QByteArray::number(int(qstrlen(c))) + c;
    if (type.endsWith(tail) || type.endsWith(tail + 'E')) return true;
  }
  return false;
}

void TFormRidAV::BuildPlacementButtons(QWidget* parent, QLayout* bar) {
  TPlacementHooks hooks;
  hooks.busHandle = [this] { return BusHandle(); };
  // The narrowest editor that keeps the table at its least width, and never
  // narrower than the window itself can be (its bars keep their buttons).
  hooks.minWidthBeside = [this] {
    const int frame = frameGeometry().width() - width();
    const int grid = frame + PanelGen->width() - XStringGridParc->width() + XStringGridParc->minimumWidth();
    return std::max(grid, frame + minimumSizeHint().width());
  };
  hooks.hideHints = HideHintsSC;
  hooks.followsStyle = IsSectorEditWindow;
  FWinPlace = new TEditorPlacement(this, hooks);
  // The window's own edges and the front in ToolBarStayOnTop; the two
  // arrangements with the CAD at the end of the row commands' bar.
  auto* edges = new QWidget(parent);
  edges->setObjectName(QStringLiteral("ToolBarStayOnTop"));
  auto* lay = new QHBoxLayout(edges);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(2);
  FWinPlace->BuildEdgeButtons(edges, lay);
  bar->addWidget(edges);
  QWidget* rows = parent->findChild<QWidget*>(QStringLiteral("ToolBarBtnGrid1"));
  FWinPlace->BuildArrangeButtons(rows ? rows : parent, rows ? rows->layout() : bar);
}

}  // namespace plovit::cadastre::gui
