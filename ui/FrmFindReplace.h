// The program's one find-and-replace window. It is modeless, made once and
// kept, and searches nothing itself: the caller hands it callbacks that find
// and replace in the caller's data (grids, trees, list views). The dialog
// collects the texts and options, turns escapes (#9, \t ...) into control
// characters, keeps the last search between uses and sequences find,
// replace, replace-all and find-all.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plovit::ui {

using TFindEvent = std::function<void(const QString& textToFind, bool findNext, bool selectText,
                                      bool startFromFirstPos, bool onlyAscii, bool caseSensitive,
                                      bool inSelection, bool& hasTextInside, bool& textFinded)>;
using TFindAllEvent = std::function<void(const QString& textToFind, bool onlyAscii, bool caseSensitive,
                                         bool inSelection, bool& textFinded)>;
using TReplaceEvent = std::function<void(const QString& textToFind, const QString& textForReplace,
                                         bool caseSensitive, bool inSelection)>;
using TGetHasSelection = std::function<bool()>;

// Texts of the dialog (English defaults; the language file replaces them).
struct TFindReplaceTexts {
  QString FindCaption = "Find text", ReplaceCaption = "Replace texts", TextToFind = "Text to find:",
          ReplaceWith = "Replace with:", CaseSensitive = "Case sensitive",
          InSelection = "Search only in selection", FindNext = "Find next", Replace = "Replace",
          ReplaceAll = "Replace All", Cancel = "Cancel", FindAll = "Find All";
  QString FontName;
  int FontSize = 0;
};
TFindReplaceTexts& FindReplaceTexts();

// The last search, kept between showings.
struct TFindReplaceLast {
  QString TextToFind, TextForReplace;
  bool OnlyAscii = false, CaseSensitive = false, InSelection = false;
};
TFindReplaceLast& FindReplaceLast();

// Turns "#9", "#10", "#13", "\t", "\n", "\r" into TAB, LF, CR.
QString ConvertFindEscapes(const QString& text);

class TFormFindReplace : public QDialog {
  Q_OBJECT
 public:
  explicit TFormFindReplace(QWidget* parent = nullptr);

  QLabel* LabelNote;
  QLineEdit* LabeledEditTextToFind;
  QLineEdit* LabeledEditReplaceWith;
  QLabel* LabelTextToFind;
  QLabel* LabelReplaceWith;
  QPushButton* ButtonFindNext;
  QPushButton* ButtonReplace;
  QPushButton* ButtonReplaceAll;
  QPushButton* ButtonCancel;
  QCheckBox* CheckBoxCaseSensitive;
  QCheckBox* CheckBoxInSelection;

  bool IsFirstStart = true;
  TFindEvent FindEvent;
  TFindAllEvent FindAllEvent;
  TReplaceEvent ReplaceEvent;
  TReplaceEvent ReplaceAllEvent;
  TGetHasSelection GetHasSelection;

  bool UsedToFindAll() const { return FUsedToFindAll; }
  bool UsedForFindText() const { return FUsedForFindText; }
  void SetUsedToFindAll(bool v);
  void SetUsedForFindText(bool v);
  void SetFormPosition(QWidget* userControl);
  void ArrangeButtons();
  void UpdateButtons();
  bool TextIsFinded() const { return FTextIsFinded; }

  void LabeledEditAllExit(QLineEdit* edit);
  void ButtonFindNextClick();
  void ButtonReplaceClick();
  void ButtonReplaceAllClick();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void RememberFlags();
  void RefreshInSelection();
  bool FTextIsFinded = false;
  bool FUsedToFindAll = false;
  bool FUsedForFindText = false;
  QPointer<QWidget> FUserControl;
};

void ShowFindReplaceDialog(QWidget* userControl, bool usedForFindText, bool usedToFindAll, bool showInSelection,
                           const QString& note, TFindEvent findEvent, TFindAllEvent findAllEvent,
                           TReplaceEvent replaceEvent, TReplaceEvent replaceAllEvent,
                           TGetHasSelection getHasSelection);
bool CloseFindReplaceDialog();
// The dialog, none until it was first shown.
TFormFindReplace* FindReplaceDialog();

}  // namespace plovit::ui
