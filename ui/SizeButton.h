// A push button that fits its caption: a caption that does not fit is cut
// with an ellipsis and shown whole as the button's hint. The whole caption is
// CaptionBase; a caption written directly is replaced by the fitted one.
#pragma once

#include <QPushButton>

namespace plovit::ui {

class TSizeButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TSizeButton(QWidget* parent = nullptr);
  explicit TSizeButton(const QString& caption, QWidget* parent = nullptr);

  QString CaptionBase() const { return FCaptionBase; }
  void SetCaptionBase(const QString& caption);
  void ResetCaption();
  // The width the button needs to show text whole.
  int GetLngBtn(const QString& text) const;
  // The caption fitted to the current width (the whole one before the first paint).
  QString FitCaptionText(const QString& s);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void Refit();
  QString FCaptionBase;
  bool FShowing = false;
  bool FChangeCaption = false;
  bool FSetting = false;
};

}  // namespace plovit::ui
