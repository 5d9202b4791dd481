// A panel whose smallest size is a floor under its layout's minimum, never
// a value that replaces it: a splitter or layout that holds it gives it at
// least what its controls need (so they never lie over one another) and at
// least the floor.
#pragma once

#include <QSize>
#include <QWidget>

namespace plovit::ui {

class TFloorWidget : public QWidget {
 public:
  using QWidget::QWidget;
  void SetFloor(const QSize& floor) {
    FFloor = floor;
    updateGeometry();
  }
  void SetFloorWidth(int w) { SetFloor({w, FFloor.height()}); }
  void SetFloorHeight(int h) { SetFloor({FFloor.width(), h}); }
  QSize Floor() const { return FFloor; }
  QSize minimumSizeHint() const override { return QWidget::minimumSizeHint().expandedTo(FFloor); }

 private:
  QSize FFloor{0, 0};
};

// The floor of a TFloorWidget, or (any other widget) its minimum.
inline void SetFloorWidth(QWidget* w, int px) {
  if (auto* f = dynamic_cast<TFloorWidget*>(w))
    f->SetFloorWidth(px);
  else
    w->setMinimumWidth(px);
}
inline void SetFloorHeight(QWidget* w, int px) {
  if (auto* f = dynamic_cast<TFloorWidget*>(w))
    f->SetFloorHeight(px);
  else
    w->setMinimumHeight(px);
}

}  // namespace plovit::ui
