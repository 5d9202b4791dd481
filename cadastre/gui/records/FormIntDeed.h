// FormIntDeed: the deed dialog ("Introduceţi actul") over the headless
// controller of cadastre/records (IntDeedCtl): the type list drawn by its
// delegate (groups bold, specific types indented with "- ", the marked set
// bold in the highlight colour), number, date with "no date", authority with
// "+CJ" and "+NP", currency, value and notes in systematic mode, the scanned
// file, the deed favourites and the clipboard.
#pragma once

#include <QDialog>
#include <QStyledItemDelegate>

#include <functional>

#include "ImageUtils.h"
#include "IntDeedCtl.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace plovit::ui {
class TComboBoxSmart;
}

namespace plovit::cadastre::gui {

// The section of the program settings file holding the dialog's placement.
inline constexpr char16_t kFormIntDeedSection[] = u"FormIntDeed_setting";

// Lines of the language file (English and Romanian; Romanian texts built in).
enum TIntDeedLang : int {
  idlCaption = 3101, idlNumber, idlDate, idlAccNoData, idlType, idlAuthority, idlAddComJud, idlAddNotPub,
  idlCurrency, idlValue, idlNotes, idlScanFile, idlSelFile, idlAddFav, idlLoadFav, idlCut, idlCopy, idlPaste,
  idlOK, idlCancel, idlOpenTitle, idlClipMenu
};

// Draws the type list: groups bold at the cell's left, specific types indented
// 20 pixels (scaled) behind "- ", the marked set bold in the highlight colour.
class TDeedTypeDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The item's role holding whether it is marked.
  static constexpr int kMarkedRole = Qt::UserRole + 1;
};

class TFormIntDeed : public QDialog {
 public:
  TFormIntDeed(QWidget* owner, bool showScan);
  ~TFormIntDeed() override;
  void SetAllCfgValue(const TDeed& deed, bool accNoData, const QString& numeJud);
  TIntDeedCtl& Ctl() { return FCtl; }
  // The controls the tests drive.
  QLineEdit* NumberEdit() const { return FNumber; }
  QLineEdit* AuthorityEdit() const { return FAuthority; }
  ui::TComboBoxSmart* TypeCombo() const { return FType; }
  QCheckBox* AccNoDataBox() const { return FAccNoData; }
  QDateEdit* DateEdit() const { return FDate; }
  QToolButton* ComJudButton() const { return FComJud; }
  QToolButton* NotPubButton() const { return FNotPub; }
  QComboBox* CurrencyCombo() const { return FCurrency; }
  QPlainTextEdit* NotesMemo() const { return FNotes; }
  QPushButton* OkButton() const { return FOk; }
  QToolButton* LoadFavButton() const { return FLoadFav; }
  QToolButton* AddFavButton() const { return FAddFav; }
  QLineEdit* ScanEdit() const { return FScan; }
  QToolButton* OpenScanButton() const { return FOpenScan; }
  QToolButton* SelScanButton() const { return FSelScan; }

  // The notary picker "+NP" asks (ShowFormFilterNotar by default).
  static void SetNotarPicker(std::function<QString(QWidget*, const QString&)> picker);

  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The dialog's parts, built in this order by the constructor.
  QHBoxLayout* BuildTools();
  void ConnectWindow();
  void ToControls();
  void FromControls();
  void TypeChanged();
  void UpdateStates();
  void Accept();
  void AddToFav();
  void LoadFromFav();
  void FocusField(TDeedField f);
  void ScanChanged();
  QString TypeListHint() const;

  TIntDeedCtl FCtl;
  bool FFilling = false;
  QLineEdit *FNumber = nullptr, *FAuthority = nullptr, *FValue = nullptr, *FScan = nullptr;
  QDateEdit* FDate = nullptr;
  QCheckBox* FAccNoData = nullptr;
  ui::TComboBoxSmart* FType = nullptr;
  QComboBox* FCurrency = nullptr;
  QPlainTextEdit* FNotes = nullptr;
  QToolButton *FComJud = nullptr, *FNotPub = nullptr, *FAddFav = nullptr, *FLoadFav = nullptr, *FClip = nullptr;
  QToolButton *FOpenScan = nullptr, *FSelScan = nullptr;
  QWidget* FScanPanel = nullptr;
  QLabel *FCurrencyLabel = nullptr, *FValueLabel = nullptr, *FNotesLabel = nullptr;
  QPushButton *FOk = nullptr, *FCancel = nullptr;
  bool FPlaced = false;
  ui::TImageList FScanIcons;
};

// Set while the dialog exists.
extern bool FormIntDeedIsOpen;

// A file-name field of the record dialogs: a typed character that a path may
// not hold is dropped with the beep and the colour hint "Caracter neacceptat!".
void GuardPathEdit(QLineEdit* edit);

// The deed in, edited; true on OK with the whole record in deed, the box's
// state in accNoData and whether anything changed in modified. Cancel leaves
// all three as they were (modified false).
bool ShowFormIntDeed(QWidget* owner, const QString& numeJud, bool showScan, TDeed& deed, bool& accNoData,
                     bool& modified);

// The dialog's run, replaceable by tests (default: exec()).
void SetFormIntDeedExec(std::function<int(TFormIntDeed&)> exec);

}  // namespace plovit::cadastre::gui
