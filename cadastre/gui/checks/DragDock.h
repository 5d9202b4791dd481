// Drag-docking of a tool window into its owner's panel. The user takes the
// window by its grip (the bar at its top): a docked window dragged farther
// than the start distance floats under the pointer and follows it; a
// floating window follows the pointer, and released over the owner's panel
// it docks there (when it may and the panel is free). The window keeps its
// own docking routines; the helper only decides when to call them.
//
// A floating window moved by the window manager's title bar is docked too:
// the moves the window manager reports (or made while the pointer's button
// is held) are a drag; when they have settled with the button up and the
// pointer on the title bar over the owner's panel, the window docks there.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;

namespace plovit::cadastre::gui {

class TDragDock : public QObject {
  Q_OBJECT
 public:
  struct THooks {
    std::function<bool()> IsDocked;
    // Whether the window may dock (its docking toggle).
    std::function<bool()> CanDock;
    // The owner's panel a drop docks into (none: no docking by dragging).
    std::function<QWidget*()> Panel;
    // Optional: the owner's panel a drop at the global point docks into,
    // chosen by the owner (its docking zones); null: that drop does not
    // dock. When given it decides instead of Panel.
    std::function<QWidget*(const QPoint& globalPos)> PanelAt = {};
    std::function<void()> Undock;
    // Docks into the panel; true when docked.
    std::function<bool(QWidget* panel)> Dock;
    // Optional: told when a drag begins and when it ends (docked or not).
    std::function<void()> DragStarted, DragEnded;
    // Optional: told where the pointer is while the floating window is
    // dragged (global co-ordinates), so the owner can show where it would dock.
    std::function<void(const QPoint& globalPos)> DragMoved = {};
  };
  // The helper watches the grip (the window itself or its top bar); it is a
  // child of the window.
  TDragDock(QWidget* window, QWidget* grip, THooks hooks);

  bool Dragging() const { return FDragging; }
  // Whether the pointer's first button is held now (the X server's own
  // state, which a move by the window manager does not report to the
  // program; false without an X server). Tests replace it.
  static std::function<bool()>& PointerButtonDown();
  // How long the window's moves stay still before a title-bar drag counts as dropped.
  static constexpr int kSettleMs = 150;
  // Whether a drop at the global point would dock the window.
  bool WouldDockAt(const QPoint& globalPos) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QWidget* FWindow;
  QPointer<QWidget> FGrip;
  THooks FHooks;
  bool FPressed = false;
  bool FDragging = false;
  QPoint FPressGlobal;
  QPoint FGrab;  // where the window was taken, in its own coordinates
  bool FFrameDrag = false;  // the window manager moves the floating window
  QTimer FSettle;
  void FrameMoved(bool byWindowManager);
  // The panel a drop at the point docks into (null: none).
  QWidget* TargetAt(const QPoint& globalPos) const;
  void FrameSettled();
};

}  // namespace plovit::cadastre::gui
