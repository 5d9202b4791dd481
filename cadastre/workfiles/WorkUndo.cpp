#include "WorkUndo.h"

#include <algorithm>

namespace plovit::cadastre {

TWorkCommand::~TWorkCommand() = default;

// One step: its commands, redone in order and undone in reverse.
struct TWorkUndoStack::TStep {
  std::vector<std::unique_ptr<TWorkCommand>> Cmds;
  void Redo() {
    for (auto& c : Cmds) c->Redo();
  }
  void Undo() {
    for (auto it = Cmds.rbegin(); it != Cmds.rend(); ++it) (*it)->Undo();
  }
};

TWorkUndoStack::TWorkUndoStack() = default;
TWorkUndoStack::~TWorkUndoStack() = default;

void TWorkUndoStack::Push(std::unique_ptr<TWorkCommand> cmd) {
  if (!cmd) return;
  cmd->Redo();
  if (FReplaying) return;
  if (FMacroDepth > 0) {
    FMacro->Cmds.push_back(std::move(cmd));
    return;
  }
  auto step = std::make_unique<TStep>();
  step->Cmds.push_back(std::move(cmd));
  if (FCleanIndex > FIndex) FCleanIndex = -1;
  FSteps.resize(size_t(FIndex));
  FSteps.push_back(std::move(step));
  FIndex = Count();
  Changed();
}

void TWorkUndoStack::BeginMacro() {
  if (FMacroDepth++ == 0) FMacro = std::make_unique<TStep>();
}

void TWorkUndoStack::EndMacro() {
  if (FMacroDepth == 0 || --FMacroDepth > 0) return;
  std::unique_ptr<TStep> step = std::move(FMacro);
  if (step->Cmds.empty()) return;
  if (FCleanIndex > FIndex) FCleanIndex = -1;
  FSteps.resize(size_t(FIndex));
  FSteps.push_back(std::move(step));
  FIndex = Count();
  Changed();
}

void TWorkUndoStack::Undo() {
  if (!CanUndo()) return;
  FReplaying = true;
  --FIndex;
  FSteps[size_t(FIndex)]->Undo();
  FReplaying = false;
  Changed();
}

void TWorkUndoStack::Redo() {
  if (!CanRedo()) return;
  FReplaying = true;
  FSteps[size_t(FIndex)]->Redo();
  ++FIndex;
  FReplaying = false;
  Changed();
}

void TWorkUndoStack::SetClean() {
  if (FCleanIndex == FIndex) return;
  FCleanIndex = FIndex;
  Changed();
}

void TWorkUndoStack::ResetClean() {
  if (FCleanIndex == -1) return;
  FCleanIndex = -1;
  Changed();
}

void TWorkUndoStack::Clear() {
  FSteps.clear();
  FMacro.reset();
  FMacroDepth = 0;
  FIndex = 0;
  FCleanIndex = 0;
  Changed();
}

int TWorkUndoStack::AddObserver(std::function<void()> fn) {
  FObservers.emplace_back(FNextObserver, std::move(fn));
  return FNextObserver++;
}

void TWorkUndoStack::RemoveObserver(int id) {
  FObservers.erase(std::remove_if(FObservers.begin(), FObservers.end(), [id](const auto& o) { return o.first == id; }),
                   FObservers.end());
}

void TWorkUndoStack::Changed() {
  // An observer may remove itself.
  const auto observers = FObservers;
  for (const auto& o : observers)
    if (o.second) o.second();
}

}  // namespace plovit::cadastre
