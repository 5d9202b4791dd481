// TSpinEditReal: a one-line real-number edit with up and down arrow buttons; the
// buttons, the Up and Down keys and the mouse wheel step the value, which is
// clamped to the range or wrapped around it and shown with fixed decimals.
#pragma once

#include <QLineEdit>

class QToolButton;

namespace plovit {

class TSpinEditReal : public QLineEdit {
  Q_OBJECT
 public:
  explicit TSpinEditReal(QWidget* parent = nullptr);

  double Value() const;
  void SetValue(double value);
  double MinValue() const { return FMinValue; }
  void SetMinValue(double v);
  double MaxValue() const { return FMaxValue; }
  void SetMaxValue(double v);
  int Zecimale() const { return FZecimale; }
  void SetZecimale(int v);
  double IncValue() const { return FIncValue; }
  void SetIncValue(double v) { FIncValue = v; }
  double IncWheel() const { return FIncWheel; }
  void SetIncWheel(double v) { FIncWheel = v; }
  bool Circular() const { return FCircular; }
  void SetCircular(bool v) { FCircular = v; }
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool v) { FEditorEnabled = v; }
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool v) { FAutoSelect = v; }
  QToolButton* UpButton() const { return FUp; }
  QToolButton* DownButton() const { return FDown; }

  virtual bool IsValidChar(QChar key) const;
  virtual void UpClick();
  virtual void DownClick();
  // Steps the value by the wheel increment when the screen point lies inside
  // the control (turning away from the user lowers the value).
  void MouseWheel(int wheelDelta, const QPoint& globalPos, bool& handled);
  double ClampSpinValue(double x) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void PlaceButtons();
  double FMinValue = 0;
  double FMaxValue = 100;
  double FIncValue = 0.01;
  double FIncWheel = 1;
  int FZecimale = 2;
  bool FCircular = false;
  bool FEditorEnabled = true;
  bool FAutoSelect = true;
  QToolButton* FUp;
  QToolButton* FDown;
};

}  // namespace plovit
