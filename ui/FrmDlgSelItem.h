// The select-one-item pick dialog: one radio button per item of the caller's
// list (word-wrapped, multi-line items allowed), optionally with Delete, Edit
// and Move up / Move down so that the same dialog also keeps a small list of
// favourites. The caller's list is changed only when the user presses Select;
// Cancel leaves it as it was.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QRadioButton>

#include "StrList.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace plovit::ui {

// The frame the three list dialogs share: bold message line on top, the list
// in between, and a bottom bar with Abort (optional), Select and Cancel.
struct TPickDialogFrame {
  QLabel* LabelTxtMsg = nullptr;
  QWidget* PanelBtn = nullptr;
  QPushButton* ButtonSelect = nullptr;
  QPushButton* ButtonCancel = nullptr;
  QPushButton* ButtonAbort = nullptr;
  QVBoxLayout* Layout = nullptr;
  QWidget* LeftBar = nullptr;  // the bottom bar's left part (Delete/Edit or check boxes)
  QWidget* PanelBtnDre = nullptr;    // the bar's right part with the buttons
  QWidget* PanelBtnAbord = nullptr;  // Abort on a panel of its own (the tick dialogs), else none
};
// Builds the frame into the dialog; the list goes in with Layout->insertWidget(1, ...).
// abortPanel: Abort stands on its own panel left of the other two.
TPickDialogFrame BuildPickDialogFrame(QDialog* form, const QString& selectText, const QString& cancelText,
                                      const QString& abortText, bool abortPanel = false);
// Remembered size of a dialog kind, in pixels at the screen's resolution.
struct TRememberedSize {
  int Width = 0, Height = 0;
};
void StorePickDialogSize(const QDialog* form, TRememberedSize& size);
// Designed client size at 96 DPI, or the remembered size; placement over the
// owner or the main form.
void SizeAndPlacePickDialog(QDialog* form, QWidget* owner, int designW, int designH, const TRememberedSize& size);

struct TDlgSelItemTexts {
  QString Caption = "Select ... from list", Select = "Select", Cancel = "Cancel", Abort = "Abort",
          Delete = "Delete", Edit = "Edit", EditCaption = "Edit the list item",
          MoveUpHint = "Moves the selected item up", MoveDownHint = "Moves the selected item down";
};
TDlgSelItemTexts& DlgSelItemTexts();
TRememberedSize& DlgSelItemSize();

// A radio button whose text wraps to its width.
class TWrapRadioButton : public QRadioButton {
  Q_OBJECT
 public:
  using QRadioButton::QRadioButton;
  int HeightForWidth(int w) const;
  // The text wraps: the button asks for no width of its own.
  QSize sizeHint() const override { return QSize(40, QRadioButton::sizeHint().height()); }
  QSize minimumSizeHint() const override { return QSize(40, 0); }

 signals:
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  bool hitButton(const QPoint& pos) const override;
};

class TFormDlgSelItem : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDlgSelItem(QWidget* owner = nullptr);
  ~TFormDlgSelItem() override;

  TPickDialogFrame Frame;
  QScrollArea* ScrollBoxList = nullptr;
  QPushButton* ButtonDel = nullptr;
  QPushButton* ButtonEdit = nullptr;
  QWidget* ToolBarList = nullptr;
  QToolButton* ToolButtonMoveUp = nullptr;
  QToolButton* ToolButtonMoveDown = nullptr;

  void SetValueForm(const QString& itemName, const QString& textMsg, bool showAbandon, TStringList* itemsList,
                    const QList<int>& disabledIndex, int selectedIndex);
  int SelectedIndex() const;  // the chosen button's first position (its tag), -1 when none
  int SelectedPosition() const { return IndexOfRadioButton(FSelectedRadBtn); }
  QList<TWrapRadioButton*> RadioButtons() const { return FObjectList; }

  int IndexOfRadioButton(const QRadioButton* b) const;
  TWrapRadioButton* RadioButtonAt(int index) const;
  void RadioButtonClick(TWrapRadioButton* b);
  void ToolButtonMoveUpClick();
  void ToolButtonMoveDownClick();
  void ButtonDelClick();
  void ButtonEditClick();
  void UpdateMoveButtons();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Relayout();
  void PlaceToolBar();
  int ItemHeight(TWrapRadioButton* b) const;
  TStringList* FItemsList = nullptr;
  QList<TWrapRadioButton*> FObjectList;
  QPointer<TWrapRadioButton> FSelectedRadBtn;
  int FHtxt = 0;
  int FWcut = 0;
  QWidget* FListHost = nullptr;
  QVBoxLayout* FListLayout = nullptr;
};

// Items with a TAB show it as five EM SPACE characters.
QString ItemTextToDisplay(const QString& item);
QString DisplayTextToItem(const QString& shown);

int DlgSelItem(QWidget* owner, const QString& fontName, const QString& itemName, const QString& textMsg,
               bool showAbandon, bool showDelete, bool showEdit, bool showMove, TStringList& itemsList,
               const QList<int>& disabledIndex, int& selectedIndex, bool& changed);
// A list shown for deleting and ordering its items (no choice, no editing),
// its select button and caption named for this use and put back on every
// way out; true when the user saved it.
bool DlgEditListNamed(QWidget* owner, const QString& select, const QString& caption, const QString& itemName,
                      const QString& textMsg, TStringList& itemsList, bool& changed);
int DlgSelItemSimple(QWidget* owner, const QString& fontName, const QString& itemName, const QString& textMsg,
                     TStringList& itemsList, const QList<int>& disabledIndex, int& selectedIndex);
int DlgSelItemFromArray(QWidget* owner, const QString& fontName, const QString& itemName, const QString& textMsg,
                        const QStringList& items, const QList<int>& disabledIndex, int& selectedIndex);

}  // namespace plovit::ui
