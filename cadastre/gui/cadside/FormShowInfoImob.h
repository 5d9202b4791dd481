// TFormShowInfoImob: the balloon the CAD opens (code INF) at the point the
// user clicked, with the data of the property under it read from the
// exchange file. Frameless, its pointer on the point; closed on Enter,
// Escape, its close picture or when the program loses activation; the run's
// closing step then hands the CAD window back with 105 "EnableWindow".
#pragma once

#include "BalloonPlace.h"
#include "InfoImobData.h"
#include "WindowBus.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTextBrowser;
class QToolButton;

namespace plovit::frame { struct RunValues; }

namespace plovit::cadastre::gui {

inline constexpr int kInfoImobFirstLine = 8150;

class TFormShowInfoImob : public QWidget {
 public:
  // sirutaFile: the register of administrative units the addresses are
  // named through, loaded when it was not yet (none: not loaded).
  TFormShowInfoImob(const QString& exchFile, const QPoint& screenPoint, QWidget* parent = nullptr,
                    const QString& sirutaFile = {});
  ~TFormShowInfoImob() override;

  // Places the window at the point on the screen that holds it.
  void PlaceAtPickPoint();
  const TInfoImobText& Info() const { return FInfo; }
  const TBalloonPlace& Place() const { return FPlace; }
  QString ReadError() const { return FReadError; }
  WindowHandle BusHandle() const { return FBus ? FBus->Handle() : 0; }
  // Called when the program loses activation, before the window closes.
  std::function<void()> OnDeactivated;

  QTextBrowser* RichEditInfo;
  QToolButton* ImageClose;
  QMenu* PopupMenuCopy;
  QAction *Copy1, *Selectall1;

  // The window's height for its text, widened when the text is taller than
  // the screen allows; again after a change of resolution (ApplyDpi).
  void FitToText();
  void ApplyDpi();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void SetArrowPosition(TArrowPosition pos);
  int TextRequest() const;
  QPoint FScreenPoint;
  TInfoImobText FInfo;
  TBalloonPlace FPlace;
  QString FReadError;
  QPoint FPickPoint;
  bool FHasPickPoint = false;
  bool FDeactivated = false;
  std::unique_ptr<BusWindow> FBus;
};

int RunShowInfoImob(frame::RunValues& values);

}  // namespace plovit::cadastre::gui
