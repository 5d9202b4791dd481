// The message form with a check box: a question or notice together with
// "Do not show this message again" (or "Apply for all"); the caller keeps the
// answer of the box and silences the message in future. The form remembers
// where the last one was closed for the rest of the process.
#pragma once

#include <QDialog>
#include <QPoint>

#include "FormPlace.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace plovit::ui {

enum TDlgImageType { itConfirmation, itWarning, itInformation, itThanks };

struct TMsgContTexts {
  QString Confirmation = "Confirmation", Warning = "Warning", Information = "Information", Thanks = "Thanks!",
          NoShow = "Do not show this message again", ApplyForAll = "Apply for all", OK = "OK", Cancel = "Cancel",
          Yes = "&Yes", No = "&No";
  QString FontName;
  int FontSize = 0;
};
TMsgContTexts& MsgContTexts();

class TFormMsgCont : public QDialog {
  Q_OBJECT
 public:
  explicit TFormMsgCont(QWidget* owner = nullptr);

  // The message with its picture over the row of the box and the buttons.
  QWidget* PanelMsg = nullptr;
  QWidget* PanelBtn = nullptr;
  QLabel* ImageSymbol = nullptr;
  QLabel* LabelMsg = nullptr;
  QCheckBox* CheckBoxNoShow = nullptr;
  QPushButton* ButtonYes = nullptr;
  QPushButton* ButtonNo = nullptr;
  QPushButton* ButtonCancel = nullptr;
  bool FApplyForAll = false;
  bool FSaveLastPos = true;
  bool CheckNoShow = false;

  void SetValueForm(const QString& msgTxt, const QString& formCaption, TDlgImageType kind, bool applyForAll);
  // The two buttons of a notice named for what they do (an empty caption
  // keeps the button's own): each as wide as its caption, at the right of
  // the row, the form wider when the box and the buttons need it.
  void SetButtonCaptions(const QString& first, const QString& other);
  void ButtonYesClick();
  void ButtonNoClick();

 protected:
  void showEvent(QShowEvent* e) override;
  // The message panel fills the form above the row of the buttons, which
  // keeps to the bottom, whatever size the form takes.
  void resizeEvent(QResizeEvent* e) override;
  // The text's height and the row of the buttons and the box below it.
  void LayOutRows();
  void done(int r) override;
};

// The position the next form takes (the one where the last was closed) and
// whether there is one.
void ResetMsgContLastPos();

// The captions of a notice's two buttons (SetButtonCaptions); none keeps OK and Cancel.
struct TMsgContButtons {
  QString First, Other;
};

int ShowMsgCont(QWidget* owner, bool useLastPos, bool topMost, const QString& msgTxt, const QString& formCaption,
                TDlgImageType kind, bool& checkNoShow, bool applyForAll, const TMsgContButtons& buttons = {});
int ShowMsgContAtPoint(QWidget* owner, const QPoint& point, const QString& msgTxt, const QString& formCaption,
                       TDlgImageType kind, bool& checkNoShow, bool applyForAll);

}  // namespace plovit::ui
