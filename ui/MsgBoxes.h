// The program's message boxes: errors, warnings, information and Yes/No
// questions in the program's own message form TMessageForm (laid out from
// the text and the font, placed on the monitor of the form it belongs to at
// that monitor's scale), or in the platform's plain message box. Also the
// one-line input box and the memo dialog of the same unit.
//
// Modal results are the usual numbers: 1 OK, 2 Cancel, 3 Abort, 4 Retry,
// 5 Ignore, 6 Yes, 7 No, 8 Close, 12 All, 13 No to All, 14 Yes to All.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "FormPlace.h"

class QLabel;
class QPushButton;

namespace plovit::ui {

enum TMsgBoxType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3 };

enum TMsgBoxButton {
  mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,
  mbClose, mbIunderstand
};
using TMsgBoxButtons = quint16;  // bit i: button kind i
constexpr TMsgBoxButtons MsgButton(TMsgBoxButton b) { return TMsgBoxButtons(1u << b); }

enum TModalResult {
  mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
  mrClose = 8, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14
};

// Program-wide texts of the message unit (English defaults; the language file
// replaces them at start).
struct TMsgBoxTexts {
  QString Captions[4] = {"Warning", "Error", "Information", "Confirm"};
  QString Buttons[13] = {"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All",
                         "N&o to All", "Yes to &All", "&Help", "&Close", "I &understand"};
  QString ClipboardError = "Cannot open clipboard";
  QString SaveFileError = QString::fromUtf8(
      "Unable to save the file \u201E...\u201D in directory \u201E...\u201D! Check the write permissions in "
      "this directory for this file or disk write access.");
  // Font of the input and memo dialogs (empty / 0: the form's own).
  QString FontName;
  int FontSize = 0;
};
TMsgBoxTexts& MsgTexts();

// While set, the program's message forms are placed over this form.
extern QPointer<QWidget> MsgOwnerForm;

// The component names, default captions and modal results of the 13 button kinds.
QString MsgButtonName(TMsgBoxButton b);
int MsgButtonModalResult(TMsgBoxButton b);

class TMessageForm : public QDialog {
  Q_OBJECT
 public:
  explicit TMessageForm(QWidget* owner = nullptr);
  QLabel* Message = nullptr;
  QPushButton* DefaultButton() const { return FDefault; }
  QPushButton* EscapeButton() const { return FEscape; }
  QList<QPushButton*> Buttons() const { return FButtons; }
  // The text Ctrl+C puts on the clipboard.
  QString ClipboardText() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  friend TMessageForm* CreateMsgForm(const TMonitor&, const QString&, TMsgBoxType, TMsgBoxButtons, bool);
  QPushButton* FDefault = nullptr;
  QPushButton* FEscape = nullptr;
  QList<QPushButton*> FButtons;
  QString FMessageText;
};

// Writes text to the clipboard; false when the clipboard cannot be had.
// Tests replace it to play a busy clipboard.
using TClipboardWriter = std::function<bool(const QString&)>;
void SetMsgClipboardWriter(TClipboardWriter writer);

// Average character size of a font (the 52 letters A-Z and a-z).
QSize AverageCharSize(const QFont& font);
// Every "&" doubled, so that a caption shows it as written.
QString DoubleAmpersands(const QString& s);

TMessageForm* CreateMsgForm(const TMonitor& monitor, const QString& msg, TMsgBoxType kind,
                            TMsgBoxButtons buttons, bool topMost);
int ShowMsgFormAt(const QString& msg, TMsgBoxType kind, TMsgBoxButtons buttons, int x, int y, bool topMost);
int ShowMsgForm(const QString& msg, TMsgBoxType kind, TMsgBoxButtons buttons, bool topMost);

void ShowErrMsg(const QString& msg, bool useOwnForm = true, bool topMost = false, bool beep = false);
void ShowAtentMsg(const QString& msg, bool useOwnForm = true, QWidget* control = nullptr, bool topMost = false);
int ShowConfirmMsg(const QString& msg, bool useOwnForm = true, bool withYesToAll = false,
                   bool withCancel = false, bool topMost = false);
void ShowConfirmNotice(const QString& msg, bool useOwnForm = true, bool topMost = false);
void ShowInfoMsg(const QString& msg, bool useOwnForm = true, bool understandButton = false, bool topMost = false);
void ShowErrSaveFile(const QString& fileName);

// ---- input boxes ----------------------------------------------------------------
bool InputQueryDlg(QWidget* owner, const QString& caption, const QString& prompt, QString& value,
                   int maxLength = 0, int minWidthChars = 38);
QString InputBoxDlg(QWidget* owner, const QString& caption, const QString& prompt, const QString& def,
                    int maxLength = 0, int minWidthChars = 38);
bool InputMemoDlg(const QString& caption, const QString& prompt, const QString& firstLine,
                  const QString& fontName, int fontSize, int minLines, QString& text, bool readOnly,
                  bool wordWrap, bool withOK);
bool InputMemoLinesDlg(const QString& caption, const QString& prompt, const QString& firstLine,
                       const QString& fontName, int fontSize, int minLines, QStringList& lines,
                       bool readOnly, bool wordWrap, bool withOK);

}  // namespace plovit::ui
