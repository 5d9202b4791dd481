// The placement buttons of an editor used beside the CAD window: the editor
// at the left or the right edge of its monitor, kept in front at the right
// edge, or arranged with the CAD main window (the CAD above and the editor
// below, or the two side by side). Each button, when released, puts the
// windows back where they were; one saved editor rectangle serves all five.
// The three edge buttons exclude each other, the two arrangement buttons
// exclude each other, and the edge buttons are disabled while an
// arrangement is down. The arithmetic is TCMWindowPlacement's and the CAD
// link's (PlaceFormBelowCad, PlaceFormBesideCad).
#pragma once

#include <QObject>
#include <QRect>
#include <functional>

#include "GenCMLayout.h"
#include "GenCMRules.h"
#include "WindowBus.h"

class QLayout;
class QToolButton;
class QWidget;

namespace plovit::cadastre::gui {

// What the editor gives the buttons.
struct TPlacementHooks {
  // The editor's own window on the bus (the CAD search leaves it out).
  std::function<WindowHandle()> busHandle;
  // The narrowest editor (frame included) for the side by side arrangement;
  // 0 when it has none.
  std::function<int()> minWidthBeside;
  // Run first by every handler (the colour hint and the like hidden).
  std::function<void()> hideHints;
  // A message of the program's table (145: no CAD window); MsgVUD when unset.
  std::function<void(int)> showMsg;
  // The windows that follow the editor's stay-on-top style (the row edit,
  // list and bulk windows); each open one takes it.
  std::function<bool(QWidget*)> followsStyle;
};

class TEditorPlacement : public QObject {
 public:
  TEditorPlacement(QWidget* form, TPlacementHooks hooks);

  // The buttons ToolButtonSetWinLeft, ToolButtonSetWinRight and
  // ToolButtonStayOnTop into bar, all up.
  void BuildEdgeButtons(QWidget* parent, QLayout* bar);
  // ToolButtonAranjWinUpDown and ToolButtonAranjWinLeftRight into bar.
  void BuildArrangeButtons(QWidget* parent, QLayout* bar);

  // The handlers of the buttons (the button already in its new state).
  void PlaceClick(TCMWindowPlacement::TButton b, bool down);
  void AranjWinClick(bool upDown, bool down);
  // Before the editor stores its position at closing: an arrangement is
  // undone (CAD and editor back), else a window kept in front goes back.
  void RestoreAtClose();

  QToolButton* ButtonSetWinLeft() const { return ToolButtonSetWinLeft; }
  QToolButton* ButtonSetWinRight() const { return ToolButtonSetWinRight; }
  QToolButton* ButtonStayOnTop() const { return ToolButtonStayOnTop; }
  QToolButton* ButtonAranjWinUpDown() const { return ToolButtonAranjWinUpDown; }
  QToolButton* ButtonAranjWinLeftRight() const { return ToolButtonAranjWinLeftRight; }
  const QRect& LastRectSelf() const { return FPlacement.LastRectSelf(); }
  const QRect& LastRectWinCad() const { return FLastRectWinCad; }
  const TCMArrangeButtons& Arrange() const { return FArrange; }
  bool StayOnTop() const { return FStayOnTop; }
  // The narrowest editor of the side by side arrangement (0: none).
  int MinWidthBeside() const { return FHooks.minWidthBeside ? FHooks.minWidthBeside() : 0; }

 private:
  void ApplyEdgeStates();
  void ApplyArrangeStates();
  void ApplyFollowers();
  void Message(int n) const;

  QWidget* FForm;
  TPlacementHooks FHooks;
  TCMWindowPlacement FPlacement;
  TCMArrangeButtons FArrange;
  QRect FLastRectWinCad;
  bool FStayOnTop = false;
  QToolButton *ToolButtonSetWinLeft = nullptr, *ToolButtonSetWinRight = nullptr, *ToolButtonStayOnTop = nullptr;
  QToolButton *ToolButtonAranjWinUpDown = nullptr, *ToolButtonAranjWinLeftRight = nullptr;
};

// The buttons' texts: lines 8800-8819 of the language file, the Romanian
// text when no language file is loaded.
QString PlacementCaption(int line, const char* romanian);
QString PlacementHint(int line, const char* romanian);

}  // namespace plovit::cadastre::gui
