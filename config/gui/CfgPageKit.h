// What the configuration pages share (module CfgPageKit): a page that builds
// its controls under the names of the control table, the one binding that
// moves every control of a page to and from the working copy by its table
// row, and the registry of the pages, addressed by key, through which the
// dialog gets them (a page of another library registers the same way).
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;

namespace plovit {
class TEditReal;
}

namespace plovit::config {
class TCfgWork;
}

namespace plovit::config::gui {

class TCfgPage;

// What a page asks of the dialog that holds it (the configuration window
// implements it): the dialog as the parent of the windows a page opens, the
// work, the other pages, the store of every page, the unit switch and whether
// the dialog was activated.
class TCfgPageHost {
 public:
  virtual ~TCfgPageHost() = default;
  virtual QWidget* DialogWidget() = 0;
  virtual TCfgWork& Work() = 0;
  virtual TCfgPage* Page(int page) const = 0;
  virtual void StorePages() = 0;
  virtual void SwitchUnits(int to) = 0;
  virtual bool IsActivated() const = 0;
  // The settings file the dialog's own windows keep their values in.
  virtual QString SettingsFile() const { return {}; }
};

// One page's content: built once, loaded and stored through the table.
class TCfgPage : public QWidget {
  Q_OBJECT
 public:
  TCfgPage(int page, QWidget* parent = nullptr);
  int Page() const { return FPage; }

  // The page's own rules after a load (enabling) and after its controls
  // went into the work, before the work's store; the work is the dialog's.
  virtual void AfterLoad(TCfgWork& w) { (void)w; }
  virtual void BeforeStore(TCfgWork& w) { (void)w; }
  // The captions and hints of the page from the language file: the cursor
  // stands on the line before the page's first text.
  virtual void LoadTexts() {}
  // The page's sizes for a resolution (pixels at 96 dpi scaled to dpi, and
  // what its texts need in the current fonts); the dialog calls it at
  // creation, at every activation, after a resolution change and after a
  // style switch.
  virtual void ApplyDpiLayout(int dpi) { (void)dpi; }
  // The control and the labels recorded for it get the state.
  void EnableCtl(QWidget* control, bool enabled);

  // The dialog that holds the page (null before it is placed in one).
  TCfgPageHost* Form() const;
  TCfgWork* Work() const;

 protected:
  // A click on the page's empty area takes the focus to the page's scroll box.
  void mousePressEvent(QMouseEvent* e) override;
  // A titled section of the page and a grid under it.
  QGridLayout* Section(const char* titleName, const QString& title);
  // A section whose title stands for a caption-less check box before it; a
  // click on the title inverts the box.
  QGridLayout* CheckSection(const char* titleName, const QString& title, const char* checkName);
  // Makers: the object name is the control's name in the table; a real edit
  // takes its range from the table in the unit system shown.
  QLabel* MakeLabel(const char* name, const QString& text);
  QCheckBox* MakeCheck(const char* name, const QString& caption);
  TEditReal* MakeReal(const char* name);
  QSpinBox* MakeSpin(const char* name);
  QLineEdit* MakeEdit(const char* name, int maxLength = 0);
  QComboBox* MakeCombo(const char* name, const QStringList& items);
  QComboBox* MakeFontCombo(const char* name);
  // A group of radio buttons for an index row: buttons named name + index,
  // or by the names given.
  QGroupBox* MakeRadioGroup(const char* name, const QString& title, const QStringList& items, int columns = 1);
  QAbstractButton* MakeRadio(const char* set, int index, const char* name, const QString& caption);
  // Caption, control and unit on one row of a grid; the labels follow the
  // control's enabled state.
  QLabel* Row(QGridLayout* grid, const char* labelName, const QString& caption, QWidget* control);
  void Full(QGridLayout* grid, QWidget* control);
  QVBoxLayout* Body() const { return FBody; }

  // Texts of the language file, each transfer on the next line (the order
  // of the dialog's block): caption to the named objects; caption to a
  // label and hint to its control; caption and hint to one control (the
  // hint also to a second one); the items of a radio set, one line each;
  // the hint alone; caption to one object and hint as the caption of
  // another; lines skipped.
  void TxCapt(std::initializer_list<const char*> names);
  void TxPair(const char* label, const char* control);
  void TxCaptHint(const char* name, const char* alsoHint = nullptr);
  void TxItems(const char* set, int count);
  void TxHint(const char* name);
  void TxCaptHintToCapt(const char* first, const char* second);
  void TxSkip(int count = 1);
  // The items of a list, or the captions of labels and buttons, from their
  // own lines (first, first + 1 …) outside the positional block; an item
  // the file gives no text for keeps its own.
  void TxListItems(const char* combo, int first, int count);
  void TxOwnCapt(const char* name, int line);
  // A copy of another object's caption and hint (the same texts on two pages).
 public:
  void TxCopy(const char* label, const char* control, const QString& caption, const QString& hint);

 protected:

 private:
  int FPage;
  QVBoxLayout* FBody;
  QHash<QWidget*, QList<QLabel*>> FLabels;
};

// The binding: every control of the page's table rows to and from the work
// (a missing control is a programming error, reported on stderr).
void LoadPageCtls(TCfgPage* page, const TCfgWork& w);
void StorePageCtls(TCfgPage* page, TCfgWork& w);
// A real edit's limits, decimals and unit from the table in the work's unit system.
void ApplyRealRange(TEditReal* edit, const TCfgWork& w);

// Pages by key ("Plan", "Points" … "Units"); the dialog builds a page from
// the maker registered for its key. The built-in pages register themselves
// through RegisterCfgPages; another library may replace the maker of a key
// (the pages a later part of the dialog completes).
using TCfgPageMaker = std::function<TCfgPage*()>;
void RegisterCfgPage(const QString& key, TCfgPageMaker maker);
TCfgPageMaker CfgPageMaker(const QString& key);
void RegisterCfgPages();

// The open-file dialog of the page choosers (title, initial file, filter;
// empty when cancelled); tests answer it in place of the user.
using TCfgOpenFileFn = std::function<QString(QWidget* parent, const QString& title, const QString& file,
                                             const QString& filter)>;
void SetCfgOpenFile(TCfgOpenFileFn fn);
QString CfgOpenFile(QWidget* parent, const QString& title, const QString& file, const QString& filter);
// The block drawing chooser of a block name edit: the edit's drawing (".dwg"
// added, found in the program folder or its "Symb1000" folder) is offered;
// a chosen ".dwg" goes into the edit without the program folder, another
// kind is refused with its message and leaves the edit as it was.
void ChooseBlockDrawing(TCfgPage* page, QLineEdit* edit);

// Hooks the pages that are completed elsewhere (instrument list, colour
// levels, the sheet printer) offer; unset, their buttons stay hidden (the
// colour levels then open the program's own editor).
struct TCfgPageHooks {
  std::function<void(TCfgPageHost&)> InstrumentList;   // the tool buttons of the instrument list
  std::function<void(TCfgPageHost&)> ColorLevels;      // "..." of the colour levels
  std::function<void(TCfgPageHost&)> SheetPrinter;     // the printer of the sheet page
};
TCfgPageHooks& CfgPageHooks();

}  // namespace plovit::config::gui
