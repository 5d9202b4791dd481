// The viewport size dialog: a standard resolution or a typed size, rounded
// down to blocks when asked. Entries wider or taller than the monitor are
// disabled.
#pragma once
#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QGroupBox;
class QPushButton;

namespace plovit::viewer3d::gui {

class TFormSizeSetup : public QDialog {
  Q_OBJECT
 public:
  // wmax and hmax: the monitor's full size (0: the monitor nearest the parent).
  explicit TFormSizeSetup(QWidget* parent = nullptr, int wmax = 0, int hmax = 0);
  void InitComponents(int w, int h);
  int GetW() const;
  int GetH() const;
  int CheckedStandard() const;
  int CheckedBlock() const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void ChooseStandard(int index);
  void ChooseBlock(int index);
  void MarkMatching();
  QButtonGroup* FStd = nullptr;
  QButtonGroup* FBlock = nullptr;
  QLineEdit* FEditW = nullptr;
  QLineEdit* FEditH = nullptr;
  int FWmax = 0, FHmax = 0;
};

// Opens the dialog on w and h; on OK they take its values and the answer is true.
bool ShowSizeSetup(QWidget* parent, int& w, int& h);

}  // namespace plovit::viewer3d::gui
