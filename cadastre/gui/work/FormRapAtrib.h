// The text-attribute report (FormRapAtrib): before the documents are filled
// from their models, the CP editor lists every document attribute with the
// value it will take, in a read-only grid of index, name and value. A row
// whose index is "-" is a group heading; a row may carry a colour, drawn as a
// light overlay; the value column wraps and each row grows to its value.
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class QPushButton;

namespace plovit {
class TXStringGrid;
}

namespace plovit::cadastre::gui {

// Language lines of the report.
inline constexpr int kRapAtribLangCaption = 3570;
inline constexpr int kRapAtribLangIndex = 3571;
inline constexpr int kRapAtribLangName = 3572;
inline constexpr int kRapAtribLangValue = 3573;
inline constexpr int kRapAtribLangFind = 3574;
inline constexpr int kRapAtribLangFindNext = 3575;
inline constexpr int kRapAtribLangCopy = 3576;
inline constexpr int kRapAtribLangSelectAll = 3577;
inline constexpr int kRapAtribLangCut = 3578;
inline constexpr int kRapAtribLangPaste = 3579;
inline constexpr int kRapAtribLangDelete = 3580;
inline constexpr int kRapAtribLangClose = 3581;

// No colour: white.
inline constexpr int kRapAtribNoColor = 16777215;
// The longest value measured whole; longer ones as their start and "...".
inline constexpr int kRapAtribMeasureLimit = 4096;

// The program's settings file the report keeps its placement in (the
// program folder's settings file unless set).
QString& RapAtribSettingsFile();

class TFormRapAtrib : public QDialog {
 public:
  explicit TFormRapAtrib(QWidget* owner);
  ~TFormRapAtrib() override;

  // One data row per index: index, name and value (every "\par " a line
  // break, every "\tab " a TAB); descriptions are the name cells' hints,
  // colours (BGR, kRapAtribNoColor for none) the rows' overlays.
  void SetRapAtribValues(const QStringList& indexes, const QStringList& descriptions, const QStringList& names,
                         const QStringList& values, const QList<int>& colors);
  // Every data row at its wrapped value's height (done at each activation).
  void SetRowHeights();
  // The height a value's row takes.
  int RowHeightFor(const QString& value) const;
  bool IsGroupRow(int row) const;
  // The hint of a cell: the description of a data row's name cell.
  QString CellHint(int col, int row) const;
  int RowColor(int row) const;

  TXStringGrid* XStringGridAtrib;
  QMenu* PopupMenuGrid;
  QAction *Find, *FindNext, *Copy, *SelectAll, *Cut, *Paste, *Delete;
  QPushButton* ButtonClose;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void done(int r) override;

 private:
  int S(int v) const;
  void ReadSettings();
  void WriteSettings();
  QStringList FLstHintTipAtr;
  QList<int> FAtrListColor;
  bool FSettingsWritten = false;
};

// Tests replace the modal run (default: exec).
std::function<int(TFormRapAtrib&)>& FormRapAtribExec();
// Creates the report over owner, fills it, shows it modally and frees it.
void ShowFormRapAtrib(QWidget* owner, const QStringList& indexes, const QStringList& descriptions,
                      const QStringList& names, const QStringList& values, const QList<int>& colors);

}  // namespace plovit::cadastre::gui
