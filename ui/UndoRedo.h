// Undo and redo engine: commands collected into groups (one per transaction),
// an undo and a redo stack of groups, and a memory limit in bytes that evicts
// the oldest groups. It knows nothing of grids.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace plovit {

// Programming errors of the engine are raised as this exception, with the
// engine's English message.
class UndoRedoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TUndoRedoCommand {
 public:
  virtual ~TUndoRedoCommand() = default;
  virtual int GetCmdType() const = 0;
  virtual uint64_t GetMemSize() const = 0;
  virtual void Execute() = 0;
  virtual void Redo() = 0;
  virtual void Undo() = 0;
};

class TUndoRedoCommandGroup {
 public:
  using List = std::vector<std::unique_ptr<TUndoRedoCommand>>;
  const List& GroupList() const { return FGroupList; }
  void Clear() { FGroupList.clear(); }
  void Add(std::unique_ptr<TUndoRedoCommand> cmd) { FGroupList.push_back(std::move(cmd)); }
  int GetCmdType() const;
  uint64_t GetMemSize() const;
  void Execute();
  void Undo();
  void Redo();
  bool CanRedo() const { return FCanRedo; }

 private:
  List FGroupList;
  bool FCanRedo = false;
};

class TUndoRedoManager {
 public:
  static constexpr uint64_t kDefaultMaxMemSize = 2048;

  TUndoRedoCommandGroup* LastUndoCommandGroup() const;
  bool CanRedo() const { return !FRedoList.empty(); }
  bool CanUndo() const { return !FUndoList.empty(); }
  int RedoCount() const { return int(FRedoList.size()); }
  int UndoCount() const { return int(FUndoList.size()); }
  int Count() const { return RedoCount() + UndoCount(); }
  uint64_t MemSize() const { return FMemSize; }
  uint64_t MaxMemSize() const { return FMaxMemSize; }
  void SetMaxMemSize(uint64_t v) { FMaxMemSize = v; }
  int TransactLevel() const { return FTransactLevel; }

  void Clear();
  void BeginTransaction();
  void EndTransaction();
  // Takes ownership; a transaction must be open.
  void AddCommand(std::unique_ptr<TUndoRedoCommand> cmd);
  // One command in a transaction of its own.
  void ExecCommand(std::unique_ptr<TUndoRedoCommand> cmd);
  void Undo(int count);
  void Redo(int count);
  void DelFirstCommandGroup();
  void DelLastCommandGroup();
  bool NextCommandClearAll() const;

 private:
  std::vector<std::unique_ptr<TUndoRedoCommandGroup>> FRedoList, FUndoList;
  int FTransactLevel = 0;
  std::unique_ptr<TUndoRedoCommandGroup> FTransaction;
  uint64_t FMemSize = 0;
  uint64_t FMaxMemSize = kDefaultMaxMemSize;
};

}  // namespace plovit
