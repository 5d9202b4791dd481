// One open work (module WorkDocument): its rows, its undo history, its typed
// records, its file name, its lock and whether it is modified, held without
// any window. A sector or multiple-cadastre work is one table over which its
// work object (TFileDocCad) loads and saves; a UAT work has its sector table
// and its limits table (TFileUAT). Every window of the work shows or edits
// the same document: the table through a view bound to Rows()
// (cadastre/gui/grid, WorkGridView), the check window, the companion and the
// bulk windows through the rows and the stack.
//
// A CP documentation (its properties, holders and deeds) is no table: its
// document has no rows and no work object; it keeps the file, its lock and
// its read-only mark, and opens and saves through the documentation's own
// reader and writer (OpenWith, SaveWith) on the same road as the tables;
// its editor's steps go on the document's stack.
//
// Modified is true when a history is not at its clean index (the index of
// the last load or save), or when the work information (of a sector or
// multiple-cadastre work with its supplementary information, of a UAT work
// its own) differs from the one last loaded or saved: those are changed in
// place through WorkFile() or WorkUAT(), as no step of the history, and a
// change back to the saved values is no change. The lock is taken before a file is read
// and kept while it is open; a save into another file hands the lock over to
// the written file in one step, and a failed save leaves it where it was.
#pragma once

#include "FileDocCad.h"
#include "FileUAT.h"
#include "FisUtil.h"
#include "ReadResult.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

#include <QString>

#include <functional>
#include <memory>

namespace plovit::cadastre {

enum class TWorkKind { Sector, MultiCad, UAT, Documentation };

// What the work is when its history starts afresh (TWorkDocument::
// StartHistory).
enum class TWorkHistoryStart {
  // The saved state: a file as it was read, the drawing's data taken as
  // they stand.
  Clean,
  // Not the saved state: an open that upgraded or repaired what it read,
  // data that no file holds; closing asks, and undoing finds no saved step.
  Modified,
};

// The file of an open work: its name, its lock and whether it was opened for
// reading only. The document's alone: the editors' cores open, save, lock
// and mark the work through the document.
struct TWorkFileState {
  QString FileName;
  TFileHandle Lock;
  bool ReadOnly = false;
};

class TWorkDocument {
 public:
  explicit TWorkDocument(TWorkKind kind, TWorkProgress* progress = nullptr);
  ~TWorkDocument();
  TWorkDocument(const TWorkDocument&) = delete;
  TWorkDocument& operator=(const TWorkDocument&) = delete;

  TWorkKind Kind() const { return FKind; }
  // The work's table (a UAT work: its sector table); header row included.
  TMemRowStore& Rows() { return FRows; }
  const TMemRowStore& Rows() const { return FRows; }
  // A UAT work's limits (kept with a history of their own); an empty table
  // of no column for the other works.
  TMemRowStore& Limits() { return FLimits; }
  const TMemRowStore& Limits() const { return FLimits; }
  TWorkUndoStack& UndoStack() const { return *FRows.UndoStack(); }

  // The work object over the rows: a sector or multiple-cadastre work's, or
  // null; a UAT work's, or null.
  TFileDocCad* Work() { return FWork.get(); }
  const TFileDocCad* Work() const { return FWork.get(); }
  TFileUAT* WorkUAT() { return FWorkUAT.get(); }
  // The work object of a sector or multiple-cadastre document (never of a
  // UAT one): the editors' cores read and change the work information and
  // the options through it.
  TFileDocCad& WorkFile() { return *FWork; }
  const TFileDocCad& WorkFile() const { return *FWork; }

  // The typed row (sector and multiple-cadastre works) and its write-back as
  // one command on the stack.
  const TWorkRecord& Record(int row) const { return FRows.Record(row); }
  std::unique_ptr<TWorkRecord> RecordCopy(int row) const { return FRows.RecordCopy(row); }
  void SetRecordRecorded(int row, const TWorkRecord& rec) { FRows.SetRecordRecorded(row, rec); }

  // ---- the file
  const QString& FileName() const { return FFile.FileName; }
  // The file could not be written when it was opened: it is not locked and
  // a save into it is refused.
  bool ReadOnly() const { return FFile.ReadOnly; }
  const TFileHandle& Lock() const { return FFile.Lock; }
  bool Locked() const { return FFile.Lock.Handle >= 0; }
  // The name, lock and read-only mark themselves (the marked rows written
  // over the open file under its lock; an undone close puts the name and the
  // mark back).
  TWorkFileState& FileState() { return FFile; }

  // Locks the file (unless it is the open one, or cannot be written) and
  // reads it whole; the rows, the name and the lock change only when the
  // whole file was read. The history starts afresh, clean.
  // version: the file's format version read; inUse: the file could not be
  // locked (someone else holds it), nothing was read.
  TReadResult Open(const QString& fileName, int32_t* version = nullptr, bool* inUse = nullptr);
  // Writes the work into the file (the open file when empty), handing the
  // lock over to it; the history's present index becomes clean. A read-only
  // work is not written back into its own file.
  bool Save(const QString& fileName = QString(), QString* reason = nullptr);
  // A save into fileName would be refused: the work was opened for reading
  // only and fileName is its own file.
  bool RefusesSaveInto(const QString& fileName) const;
  // fileName is the file the work holds the lock of.
  bool IsLockedFile(const QString& fileName) const;
  // The open file's lock taken again when it is not held (false for a work
  // without a file or opened for reading only, or a file someone holds).
  bool Relock();
  // Open and Save with the content read and written by the caller (a
  // documentation that is no table): the file locked, the read-only mark,
  // the refusal to write a read-only work over its file and the lock's
  // hand-over are the document's. read gets the file once it is locked;
  // write gets the target and the lock, which it hands over to the target
  // when it has written it (as TFileDocCad::SaveToXmlFile does) and leaves
  // as it was when it failed.
  using TContentReader = std::function<TReadResult(const QString& fileName)>;
  using TContentWriter = std::function<bool(const QString& fileName, TFileHandle& lock, QString* why)>;
  TReadResult OpenWith(const QString& fileName, const TContentReader& read, bool* inUse = nullptr);
  bool SaveWith(const QString& fileName, const TContentWriter& write, QString* reason = nullptr);
  // Lets the file go: the lock released, no name; the rows stay.
  void Close();

  // ---- the history
  // The one answer to "changed?" of every window of the work: a history
  // not at its clean index (the UAT's limits included), the work
  // information changed since the last load or save, or the editor's own
  // comparison with the file (SetCompareWithFile). The editors keep no flag
  // of their own.
  bool Modified() const;
  // The work information (or the supplementary information) differs from
  // the one of the last load or save.
  bool InfoModified() const;
  // The present state is the saved one (the work information with it).
  void SetClean();
  // What the editor compares with the file besides the rows and the work
  // information (the unit chosen in its panel against the file's): true
  // when it differs. Part of Modified(); none by default.
  void SetCompareWithFile(std::function<bool()> differs) { FDiffersFromFile = std::move(differs); }
  // The work information as an editor's panel gives it again (the panel's
  // own changes are steps of the history): no change of the user's, so an
  // unmodified work stays unmodified.
  void SetInfoDerived(const TInfo& info);
  // The same for a UAT work's information.
  void SetInfoDerived(const TInfoUAT& info);
  // An editor tells that it changed the work. A change the history keeps
  // (the steps since the history last moved, and nothing else) is marked by
  // its steps, and the saved step stays reachable. A change no step keeps
  // (the rows changed directly since the last save, whatever steps came
  // between; any change of a documentation, whose content is no table; a
  // mark at the saved state) leaves no saved step: undoing leaves the work
  // modified until the next load or save. A mark told while a step is being
  // built (a macro open on either history) is judged when the step ends,
  // against the step then kept: the step's own changes do not drop the
  // saved step.
  void MarkModified();
  // A change that no step keeps, told by an editor that knows it (a setting
  // of the work outside its rows and its information): the saved step is
  // unreachable until the next load or save.
  void MarkChangedWithoutStep();
  // One step back or forth on the work's stack, the windows' only road to
  // the history; false when there was none. allUndone (when given): the
  // undo brought a modified work back to its saved state (the windows'
  // notice that every change was undone).
  // limits: the UAT's limits history (the limits window's).
  bool Undo(bool* allUndone = nullptr, bool limits = false);
  bool Redo(bool limits = false);
  // The history (both of a UAT work's) starts afresh from the work as it is
  // now, which is what state says: the one road by which a history is
  // emptied (an open, the drawing's data or an exchange file taken, an
  // editor that lets its steps go).
  void StartHistory(TWorkHistoryStart state);
  // The state a history started afresh keeps the work in: modified when it
  // is (a start-up that let its own steps go).
  TWorkHistoryStart PresentState() const {
    return Modified() ? TWorkHistoryStart::Modified : TWorkHistoryStart::Clean;
  }
  bool CanUndo(bool limits = false) const { return History(limits).CanUndo(); }
  bool CanRedo(bool limits = false) const { return History(limits).CanRedo(); }

 private:
  TWorkUndoStack& History(bool limits) const { return limits ? *FLimits.UndoStack() : *FRows.UndoStack(); }
  TWorkKind FKind;
  TMemRowStore FRows;
  TMemRowStore FLimits;
  std::unique_ptr<TFileDocCad> FWork;
  std::unique_ptr<TFileUAT> FWorkUAT;
  TWorkFileState FFile;
  // The work information as the last load or save left it.
  TInfo FCleanInfo;
  TInfoSuplLucr FCleanInfoSupl;
  TInfoUAT FCleanInfoUAT;
  std::function<bool()> FDiffersFromFile;
  // A mark waits for the open step to end.
  bool FMarkPending = false;
  // Shorthands of FFile's parts.
  QString& FFileName = FFile.FileName;
  TFileHandle& FLock = FFile.Lock;
  bool& FReadOnly = FFile.ReadOnly;
};

}  // namespace plovit::cadastre
