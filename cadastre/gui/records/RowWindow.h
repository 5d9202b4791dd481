// RowWindow: the base of the editors' per-row windows (registrations,
// persons, deeds, the supplementary information of a row): a modeless
// window bound to one row of the caller's grid.
//
// - One window per (grid, row, kind): Find gives the open one; BringForward
//   raises it and selects the item the grid's "Tag" names.
// - The grid's Tag is the dynamic property "Tag" (an int32 identity
//   checksum) of the caller's grid, set by the check windows while they open
//   a window and 0 otherwise; SelectTag receives it.
// - A new window of a kind opens moved right and down by the cascade step
//   from the first visible window of that kind (PlaceCascaded).
// - Activation makes the caller's current cell the row's cell of the
//   window's column.
// - WriteBack writes the window's text into that cell through the caller's
//   cell-writing handler (sender, column, row, text), which makes it one
//   step of the editor's undo history; without a handler the grid's own
//   history records it as one step. It writes only while column 2 still
//   holds the land identifier it held at opening (else message 3024, and
//   the window stays modified). A window that hands back a part of the row
//   (a typed list) has it written through the row's record: by the caller's
//   part-writing handler (sender, row, part), else, for a work's row, as one
//   command on the document's stack.
// - A window of a work's row is given the work's document: its row's
//   record, and the row it checks before a write, are read from the
//   document (the grid only shows the rows and places the window). A window
//   opened over a grid without a work (no document) reads the grid's cells.
// - Closing a modified window asks 3013 (Yes saves, No discards, Cancel
//   stays open); a window never activated yet does not close.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "RowBinding.h"

namespace plovit {
class TXStringGrid;
}

namespace plovit::cadastre {
class TWorkDocument;
struct TWorkRecord;
}  // namespace plovit::cadastre

namespace plovit::cadastre::gui {

// The caller's handler that writes a cell: the window, column, row, text.
using TRowCellWriter = std::function<void(QWidget* sender, int col, int row, const QString& text)>;
// The caller's handler that writes a part of the row: the window, row, part.
using TRowPartWriter = std::function<void(QWidget* sender, int row, const TRowPart& part)>;
// The work whose row a window shows: the editor's document, null once the
// editor let it go (the window then reads and writes nothing).
using TRowDocument = std::function<TWorkDocument*()>;

class TRowWindow : public QWidget {
 public:
  // Without doc the window's row is the grid's; with it, the document's,
  // and a write without writer is one command on the document's stack.
  TRowWindow(const QString& kind, TXStringGrid* grid, int col, int row, TRowCellWriter writer,
             TRowDocument doc = {});
  ~TRowWindow() override;

  static TRowWindow* Find(const TXStringGrid* grid, int row, const QString& kind);
  static TRowWindow* FirstVisible(const QString& kind);
  // The open window of (grid, row, kind) raised, with the item of the grid's
  // Tag selected; null when none is open.
  static TRowWindow* BringForward(const TXStringGrid* grid, int row, const QString& kind);
  // The grid's "Tag" property (0 when none).
  static int32_t GridTag(const TXStringGrid* grid);
  // Whether an editing window of the grid is shown: the first visible one
  // of the row windows bound to it and of others (the caller's own editing
  // windows) is brought back onto its screen and to the front.
  static bool BringOpenToFront(const TXStringGrid* grid, const QList<QWidget*>& others = {});

  const QString& Kind() const { return FKind; }
  TXStringGrid* Grid() const { return FGrid; }
  // The work's document (null: a grid without a work, or the work is gone).
  TWorkDocument* Document() const { return FDoc ? FDoc() : nullptr; }
  bool HasDocument() const { return bool(FDoc); }
  // The record of the window's row in the document; null without a
  // document or when the row is no data row of it. Valid until the
  // document's rows change.
  const TWorkRecord* RowRecord() const;
  const TRowBinding& Binding() const { return FBinding; }
  TRowBinding& Binding() { return FBinding; }
  // Placed a cascade step from the first visible window of the kind (true),
  // or left to its own placement (false, none visible).
  bool PlaceCascaded();
  // Centred on the editor window that holds the grid (a window opened
  // without a saved placement); false when that window is not shown.
  bool CentreOnEditor();

  bool Modified() const { return FModified; }
  virtual void SetModified(bool on) { FModified = on; }
  // The text written back; the modified state is cleared only after the write.
  bool WriteBack(const QString& text);
  // The caller's part writer, which the binding's part writes then go
  // through (an empty one leaves the binding's own).
  void SetPartWriter(TRowPartWriter writer);

  // The item with that identity checksum selected (0 names none).
  virtual void SelectTag(int32_t tag) { (void)tag; }
  // Saves (through WriteBack); true when the window may close.
  virtual bool Save() = 0;
  // Takes its row's part again, unmodified, after a command changed the
  // table under it: from the document's record, or from the grid's cell
  // without a document (false: this kind does not reload, or the row is gone).
  virtual bool ReloadFromGrid() { return false; }
  // Writes the window's placement; called before it closes and before a
  // cascaded window starts from it.
  virtual void WriteSettings() {}
  // Set while a long command runs: the window does not close.
  bool InExecution = false;
  // Windows that close even before their first activation (asking 3013 when
  // changed); the others refuse until then.
  bool CloseUnactivated = false;
  // Windows whose grids the program's find window searches: a close that is
  // not refused closes that window too.
  bool CloseFindOnClose = false;
  // A window is closed by the user only after it was first activated.
  bool WasActivated() const { return FActivated; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  QString FKind;
  QPointer<TXStringGrid> FGrid;
  TRowDocument FDoc;
  TRowBinding FBinding;
  bool FModified = false;
  bool FActivated = false;
};

// A write into the grid's cell as one step of the grid's own history.
void SetGridCellAsOneStep(TXStringGrid* grid, int col, int row, const QString& text);

}  // namespace plovit::cadastre::gui
