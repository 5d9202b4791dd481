// The land mention composer (FrmMakeMentTeren): a modal dialog whose controls
// are the options of ComposeMentTeren (cadastre/property, MentCompose): the
// fence type, the sides grid with the parcel's point labels, the boundary
// marks and the fence that is no limit. Every change composes the mention
// again; ShowFormMakeMentTeren hands back the memo as the one-line mention.
#pragma once

#include <QDialog>

#include <memory>

#include "MentCompose.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class QLabel;

namespace plovit {
class TXStringGrid;
class TComboCellEditor;
}

namespace plovit::cadastre { class TParcela; }
namespace plovit::cadastre::gui {


class TDlgImages;

class TFormMakeMentTeren : public QDialog {
 public:
  // labels: the parcel's point labels in point order (offered above 2 points).
  TFormMakeMentTeren(QWidget* owner, const QStringList& labels);
  ~TFormMakeMentTeren() override;
  TMentTerenOptions Options() const;
  void AllChange();
  void UpdateEnabled();
  QString MemoText() const;
  // The row actions of the toolbar; delete asks question 302 for a filled row.
  void AddRow();
  void DeleteRow();
  void MoveRow(bool up);
  // What follows the resolution: the row tools' and the buttons' pictures at
  // its size, the buttons' image margin, the screen's menu, message and hint
  // fonts. Applied at showing, at every activation and when the window's
  // screen or its resolution changes.
  void ApplyResolution(int dpi);

  QCheckBox *CheckFaraLoc, *CheckIntermediate, *CheckLimita, *CheckGard;
  QRadioButton* RadioFence[3];
  TXStringGrid* XStringGridLatVec;
  QToolButton *ButtonAdd, *ButtonDel, *ButtonUp, *ButtonDown;
  QComboBox *ComboMarks, *ComboFenceKind;
  QLineEdit* EditFencePoints;
  QPlainTextEdit* Memo;
  QPushButton *ButtonSave, *ButtonCancel;

 protected:
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void BuildSidesGrid(QLabel* sidesLabel);
  QStringList FLabels;
  std::unique_ptr<TDlgImages> FImages;
  TComboCellEditor *FEdPoints, *FEdMaterial, *FEdObs;
};

bool ShowFormMakeMentTeren(QWidget* owner, const TParcela* parcela, QString& mention);

}  // namespace plovit::cadastre::gui
