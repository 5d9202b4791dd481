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

class QTextBrowser;
class QToolButton;

namespace plovit::frame { struct RunValues; }

namespace plovit::cadastre::gui {

inline constexpr int kInfoImobFirstLine = 8150;

class TFormShowInfoImob : public QWidget {
 public:
  TFormShowInfoImob(const QString& exchFile, const QPoint& screenPoint, QWidget* parent = nullptr);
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

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void SetArrowPosition(TArrowPosition pos);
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
