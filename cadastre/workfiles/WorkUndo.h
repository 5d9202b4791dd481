// The undo history of a work (module WorkUndo): a stack of commands, each of
// which knows how to make its change and take it back. Every window that
// edits a work (its grid, a tree, a record dialog, a bulk replace) pushes onto
// the work's one stack, so they share one history; a step made of several
// commands (a bulk replace, a renumbering) is one macro and is undone as one.
// The work is modified exactly when the stack is not at its clean index (the
// index of the last save or load).
//
// Our own stack of the shape of Qt's undo stack: the work layer links Qt Core
// only and its commands act on a row store, not on QObjects; observers are
// plain callbacks called after every change of the history.
//
// The history holds at most a memory limit: each command tells the bytes it
// keeps (its own storage and the data it saved), and when a new step would
// pass the limit the oldest whole steps are dropped first, as the grid's
// undo engine does (ui/UndoRedo.h). A limit of 0 switches the history off.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace plovit::cadastre {

class TWorkCommand {
 public:
  virtual ~TWorkCommand();
  virtual void Redo() = 0;
  virtual void Undo() = 0;
  // Bytes the command keeps, read after its first Redo; a command that does
  // not tell counts kDefaultMemSize.
  static constexpr uint64_t kDefaultMemSize = 256;
  virtual uint64_t GetMemSize() const { return kDefaultMemSize; }
  // next, already run, taken into this command (which then leads to where
  // next does); false when the two stay steps of their own. Asked of the
  // top step's one command only (see TWorkUndoStack::Push).
  virtual bool MergeWith(const TWorkCommand& next) { return (void)next, false; }
};

// A value put back and forth through one setter: redo applies the new value,
// undo the old one (a person chosen in the options, an options panel's text).
template <class T>
class TSetValueCommand : public TWorkCommand {
 public:
  TSetValueCommand(T oldValue, T newValue, std::function<void(const T&)> apply)
      : FOld(std::move(oldValue)), FNew(std::move(newValue)), FApply(std::move(apply)) {}
  void Redo() override { FApply(FNew); }
  void Undo() override { FApply(FOld); }

 private:
  T FOld, FNew;
  std::function<void(const T&)> FApply;
};

class TWorkUndoStack {
 public:
  TWorkUndoStack();
  ~TWorkUndoStack();
  TWorkUndoStack(const TWorkUndoStack&) = delete;
  TWorkUndoStack& operator=(const TWorkUndoStack&) = delete;

  // Runs the command and keeps it: as the next step, or inside the open
  // macro. Steps that were undone are dropped (a clean index among them can
  // no longer be reached). A push while a step is being undone or redone is
  // run and not kept. Outside a macro, a command that the top step's one
  // command takes in (MergeWith) is no step of its own: the top step now
  // leads to where it does. Never into a step undone, into a step of a
  // macro, or into the saved state (the step that leads to it stays whole).
  void Push(std::unique_ptr<TWorkCommand> cmd);

  // The commands pushed between the outermost BeginMacro and its EndMacro
  // are one step; a macro that received none adds no step. Nests.
  void BeginMacro();
  void EndMacro();
  bool MacroOpen() const { return FMacroDepth > 0; }
  // fn runs once the open macro has ended (its step kept, when it received
  // a command), or at once when none is open: what is judged against the
  // whole step (a mark made while it was being built). Dropped by Clear.
  void AtMacroEnd(std::function<void()> fn);

  // The steps kept from BeginJoin to EndJoin become one step at EndJoin
  // (the changes made while a form's group of fields has the focus). Until
  // then each is a step of its own, undone and redone alone; at EndJoin the
  // ones done are joined, those undone stay steps to redo. A macro begun
  // meanwhile is another command: it ends the join first. Does not nest.
  void BeginJoin();
  void EndJoin();
  bool JoinOpen() const { return FJoinOpen; }

  // Steps kept, and the index of the next step to redo (0 .. Count()).
  int Count() const { return int(FSteps.size()); }
  int Index() const { return FIndex; }
  bool CanUndo() const { return FMacroDepth == 0 && FIndex > 0; }
  bool CanRedo() const { return FMacroDepth == 0 && FIndex < Count(); }
  // A command is being run by the stack (pushed, undone or redone): the
  // changes it makes are the history's own.
  bool Running() const { return FRunning > 0; }
  // One step back or forth (nothing while a macro is open).
  void Undo();
  void Redo();

  // The index of the saved state; -1 when it cannot be reached any more.
  int CleanIndex() const { return FCleanIndex; }
  bool IsClean() const { return FCleanIndex == FIndex; }
  void SetClean();
  // No index is clean: modified until the next save.
  void ResetClean();
  // Drops every step; the work as it is now is the clean state.
  void Clear();

  // The bytes held by the kept steps.
  uint64_t MemSize() const { return FMemSize; }
  // The history limit in megabytes (limit = MB x 1,048,576 bytes), the
  // grid's default unless the owner sets the documentation option.
  static constexpr uint64_t kDefaultMaxMemSizeInMB = 64;
  uint64_t MaxMemSizeInMB() const { return FMaxMemSizeInMB; }
  uint64_t MaxMemSize() const { return FMaxMemSizeInMB * 1048576ull; }
  // A new limit applies from the next kept step. 0 drops every step and
  // keeps none until another limit is set: commands are still run, and the
  // work is then modified (the clean index becomes unreachable) unless it
  // is already in its saved state and nothing is pushed.
  void SetMaxMemSizeInMB(uint64_t mb);
  bool Recording() const { return FMaxMemSizeInMB != 0; }
  // Steps were dropped by the limit (or changes not kept while the history
  // was off) since the history was last cleared: undoing every step left
  // does not give back the state it started from.
  bool LostSteps() const { return FLostSteps; }

  // Called after every push, undo, redo, clean change and clear.
  int AddObserver(std::function<void()> fn);
  void RemoveObserver(int id);

 private:
  struct TStep;
  void Changed();
  // Keeps a finished step (drops the undone steps, then the oldest ones
  // over the limit); with the history off, only marks the work modified.
  void KeepStep(std::unique_ptr<TStep> step);
  void DropOldestStep();
  std::vector<std::unique_ptr<TStep>> FSteps;
  std::unique_ptr<TStep> FMacro;
  int FMacroDepth = 0;
  std::vector<std::function<void()>> FAtMacroEnd;
  bool FJoinOpen = false;
  int FJoinFirst = -1;  // the first step kept in the open join; -1: none yet
  int FIndex = 0;
  int FCleanIndex = 0;
  bool FReplaying = false;
  int FRunning = 0;
  uint64_t FMemSize = 0;
  bool FLostSteps = false;
  uint64_t FMaxMemSizeInMB = kDefaultMaxMemSizeInMB;
  int FNextObserver = 1;
  std::vector<std::pair<int, std::function<void()>>> FObservers;
};

}  // namespace plovit::cadastre
