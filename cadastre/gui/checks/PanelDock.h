// A tool window that docks into a panel of its owner and floats again: the
// panel it is in, the re-parenting between the panel and the screen, and the
// controls shown only docked or only floating. What else the window changes
// when it moves (its sizes, its keys, its owner's panel) it does in Docked
// and Floated.
#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace plovit::cadastre::gui {

class TPanelDock {
 public:
  struct TParams {
    // A panel holds one window of the kind: the start of the kind's object names.
    QString KindName;
    // Floating, a tool window of its own (false: a tool window over the panel's window).
    bool FloatsAlone = true;
    std::function<bool()> CanDock;
    QList<QWidget*> DockedOnly = {}, FloatingOnly = {};
    // Told after the window was put into the panel, before it is shown.
    std::function<void(QWidget* panel)> Docked;
    // Told after the window left the panel, before it is placed and shown.
    std::function<void()> Floated;
  };
  TPanelDock(QWidget* window, TParams params);

  // Into the panel's layout (made when missing), filling it. False when the
  // panel is none, holds another window of the kind, or the window may not
  // dock; the panel the window is in already is true.
  bool Dock(QWidget* panel);
  // Floating where it was, with its panel's size; false when it was not docked.
  bool Float();
  QWidget* Panel() const { return FPanel; }
  bool IsDocked() const { return FPanel != nullptr; }
  // True while the window changes its parent (the hiding that brings is no user's).
  bool Moving() const { return FMoving; }
  // The panel when it is in view and holds the global point, else none.
  static QWidget* PanelUnder(QWidget* panel, const QPoint& globalPos);

 private:
  QWidget* FWindow;
  TParams FParams;
  QWidget* FPanel = nullptr;
  bool FMoving = false;
  void Reparent(QWidget* parent, bool docked);
};

// The dock of a message window (sector, multiple-cadastre, CP): a panel holds
// one window of the kind "FormCheckTab"; it docks while `dockable` holds, shows
// `close` only docked and `bevelTop` only floating. Docked, it keeps the panel
// in `ownerPanel` and takes the sizes of the panel's screen (`setSizesToDpi`,
// given its dots per inch), then shares its keys with its host (`shareKeys`),
// as it does again floated. The window owns the dock, so the references live
// as long as it does.
TPanelDock::TParams MsgWindowDockParams(const bool& dockable, QWidget* close, QWidget* bevelTop,
                                        QPointer<QWidget>& ownerPanel, std::function<void(int dpi)> setSizesToDpi,
                                        std::function<void()> shareKeys);

}  // namespace plovit::cadastre::gui
