#include "ScreenFollow.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace plovit::ui {

namespace {

const char kFollowerName[] = "plovitScreenFollower";

class TScreenFollower : public QObject {
 public:
  TScreenFollower(QWidget* w, QWindow* win, std::function<void()> apply) : QObject(w), FApply(std::move(apply)) {
    setObjectName(QLatin1String(kFollowerName));
    connect(win, &QWindow::screenChanged, this, [this](QScreen* s) {
      Hook(s);
      FApply();
    });
    Hook(win->screen());
  }

 private:
  void Hook(QScreen* s) {
    disconnect(FDpi);
    if (s) FDpi = connect(s, &QScreen::logicalDotsPerInchChanged, this, [this] { FApply(); });
  }
  std::function<void()> FApply;
  QMetaObject::Connection FDpi;
};

}  // namespace

void FollowScreenResolution(QWidget* window, std::function<void()> apply) {
  if (!window || !apply) return;
  QWidget* top = window->window();
  QWindow* win = top->windowHandle();
  if (!win || top->findChild<QObject*>(QLatin1String(kFollowerName), Qt::FindDirectChildrenOnly)) return;
  new TScreenFollower(top, win, std::move(apply));
}

}  // namespace plovit::ui
