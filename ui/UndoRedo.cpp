#include "UndoRedo.h"

#include <algorithm>

namespace plovit {

int TUndoRedoCommandGroup::GetCmdType() const {
  return FGroupList.empty() ? -1 : FGroupList.back()->GetCmdType();
}

uint64_t TUndoRedoCommandGroup::GetMemSize() const {
  uint64_t s = 0;
  for (const auto& c : FGroupList) s += c->GetMemSize();
  return s;
}

void TUndoRedoCommandGroup::Execute() {
  for (auto& c : FGroupList) c->Execute();
}

void TUndoRedoCommandGroup::Undo() {
  if (FCanRedo) throw UndoRedoError("Undo already called!");
  for (auto it = FGroupList.rbegin(); it != FGroupList.rend(); ++it) (*it)->Undo();
  FCanRedo = true;
}

void TUndoRedoCommandGroup::Redo() {
  if (!FCanRedo) throw UndoRedoError("Must call undo before calling redo!");
  for (auto& c : FGroupList) c->Redo();
  FCanRedo = false;
}

TUndoRedoCommandGroup* TUndoRedoManager::LastUndoCommandGroup() const {
  return FUndoList.empty() ? nullptr : FUndoList.back().get();
}

void TUndoRedoManager::Clear() {
  FRedoList.clear();
  FUndoList.clear();
  FTransaction.reset();
  FTransactLevel = 0;
  FMemSize = 0;
}

void TUndoRedoManager::BeginTransaction() {
  if (FTransactLevel < 0) FTransactLevel = 0;  // after an unmatched end
  if (FTransactLevel++ == 0 || !FTransaction)
    FTransaction = std::make_unique<TUndoRedoCommandGroup>();
}

void TUndoRedoManager::EndTransaction() {
  if (FTransactLevel <= 0) {
    // Leave the counter at 0 so the next BeginTransaction opens a fresh group.
    FTransactLevel = 0;
    FTransaction.reset();
    throw UndoRedoError("Unmatched begin and end transaction!");
  }
  if (--FTransactLevel > 0) return;
  std::unique_ptr<TUndoRedoCommandGroup> g = std::move(FTransaction);
  if (g && !g->GroupList().empty()) {
    for (const auto& r : FRedoList) FMemSize -= r->GetMemSize();
    FRedoList.clear();
    FUndoList.push_back(std::move(g));
  }
}

void TUndoRedoManager::AddCommand(std::unique_ptr<TUndoRedoCommand> cmd) {
  if (FTransactLevel <= 0 || !FTransaction)
    throw UndoRedoError("Cannot add a command outside a transaction!");
  if (FMaxMemSize != 0)
    while (FMemSize + cmd->GetMemSize() > FMaxMemSize && Count() > 0) DelFirstCommandGroup();
  TUndoRedoCommand* c = cmd.get();
  FTransaction->Add(std::move(cmd));
  c->Execute();
  FMemSize += c->GetMemSize();
}

void TUndoRedoManager::ExecCommand(std::unique_ptr<TUndoRedoCommand> cmd) {
  BeginTransaction();
  try {
    AddCommand(std::move(cmd));
  } catch (...) {
    EndTransaction();
    throw;
  }
  EndTransaction();
}

void TUndoRedoManager::Undo(int count) {
  if (FTransactLevel > 0) throw UndoRedoError("Cannot undo while in transaction!");
  const int n = std::min(count, UndoCount());
  for (int i = 0; i < n; ++i) {
    auto g = std::move(FUndoList.back());
    FUndoList.pop_back();
    FRedoList.push_back(std::move(g));
    FRedoList.back()->Undo();
  }
}

void TUndoRedoManager::Redo(int count) {
  if (FTransactLevel > 0) throw UndoRedoError("Cannot redo while in transaction!");
  const int n = std::min(count, RedoCount());
  for (int i = 0; i < n; ++i) {
    auto g = std::move(FRedoList.back());
    FRedoList.pop_back();
    FUndoList.push_back(std::move(g));
    FUndoList.back()->Redo();
  }
}

void TUndoRedoManager::DelFirstCommandGroup() {
  std::unique_ptr<TUndoRedoCommandGroup> g;
  if (!FUndoList.empty()) {
    g = std::move(FUndoList.front());
    FUndoList.erase(FUndoList.begin());
  } else if (!FRedoList.empty()) {
    g = std::move(FRedoList.back());
    FRedoList.pop_back();
  } else {
    return;
  }
  FMemSize -= g->GetMemSize();
}

void TUndoRedoManager::DelLastCommandGroup() {
  if (FUndoList.empty() || !FRedoList.empty()) return;
  FMemSize -= FUndoList.back()->GetMemSize();
  FUndoList.pop_back();
}

bool TUndoRedoManager::NextCommandClearAll() const {
  return FTransactLevel == 0 && FUndoList.empty() && !FRedoList.empty();
}

}  // namespace plovit
