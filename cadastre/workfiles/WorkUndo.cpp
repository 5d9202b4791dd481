#include "WorkUndo.h"

#include <algorithm>
#include <utility>

namespace plovit::cadastre {

TWorkCommand::~TWorkCommand() = default;

// One step: its commands, redone in order and undone in reverse.
struct TWorkUndoStack::TStep {
  std::vector<std::unique_ptr<TWorkCommand>> Cmds;
  uint64_t Mem = 0;  // counted once, when the step is kept
  uint64_t CountMem() const {
    uint64_t m = 0;
    for (const auto& c : Cmds) m += c->GetMemSize();
    return m;
  }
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
  ++FRunning;
  cmd->Redo();
  --FRunning;
  if (FReplaying) return;
  if (FMacroDepth > 0) {
    FMacro->Cmds.push_back(std::move(cmd));
    return;
  }
  if (FIndex > 0 && FIndex == Count() && FCleanIndex != FIndex && Recording()) {
    TStep& top = *FSteps.back();
    if (top.Cmds.size() == 1 && top.Cmds.front()->MergeWith(*cmd)) {
      FMemSize -= top.Mem;
      top.Mem = top.CountMem();
      FMemSize += top.Mem;
      Changed();
      return;
    }
  }
  auto step = std::make_unique<TStep>();
  step->Cmds.push_back(std::move(cmd));
  KeepStep(std::move(step));
}

void TWorkUndoStack::KeepStep(std::unique_ptr<TStep> step) {
  if (FCleanIndex > FIndex) FCleanIndex = -1;
  for (size_t i = size_t(FIndex); i < FSteps.size(); ++i) FMemSize -= FSteps[i]->Mem;
  FSteps.resize(size_t(FIndex));
  if (FJoinFirst >= FIndex) FJoinFirst = -1;
  if (!Recording()) {
    // The change was made and cannot be taken back: the saved state is
    // gone.
    FCleanIndex = -1;
    FLostSteps = true;
    Changed();
    return;
  }
  step->Mem = step->CountMem();
  // The oldest whole steps make room; a step bigger than the limit is kept
  // alone.
  const uint64_t limit = MaxMemSize();
  while (FMemSize + step->Mem > limit && Count() > 0) DropOldestStep();
  FMemSize += step->Mem;
  if (FJoinOpen && FJoinFirst < 0) FJoinFirst = Count();
  FSteps.push_back(std::move(step));
  FIndex = Count();
  Changed();
}

void TWorkUndoStack::DropOldestStep() {
  if (FSteps.empty()) return;
  FMemSize -= FSteps.front()->Mem;
  FSteps.erase(FSteps.begin());
  FLostSteps = true;
  if (FIndex > 0) --FIndex;
  // The next joined step, when any, becomes the first.
  if (FJoinFirst > 0) --FJoinFirst;
  if (FJoinFirst >= Count()) FJoinFirst = -1;
  // The saved state before the dropped step can no longer be reached; a
  // later one moves down with the steps.
  if (FCleanIndex == 0)
    FCleanIndex = -1;
  else if (FCleanIndex > 0)
    --FCleanIndex;
}

void TWorkUndoStack::SetMaxMemSizeInMB(uint64_t mb) {
  FMaxMemSizeInMB = mb;
  if (mb != 0 || FSteps.empty()) return;
  // The history is switched off: the steps go, the work stays modified
  // when it was.
  const bool clean = IsClean();
  if (FIndex > 0) FLostSteps = true;
  FSteps.clear();
  FMemSize = 0;
  FIndex = 0;
  FJoinFirst = -1;
  FCleanIndex = clean ? 0 : -1;
  Changed();
}

void TWorkUndoStack::BeginMacro() {
  if (FMacroDepth == 0) EndJoin();
  if (FMacroDepth++ == 0) FMacro = std::make_unique<TStep>();
}

void TWorkUndoStack::BeginJoin() {
  // A command's macro open is that command's step alone.
  if (FJoinOpen || FMacroDepth > 0) return;
  FJoinOpen = true;
  FJoinFirst = -1;
}

void TWorkUndoStack::EndJoin() {
  if (!FJoinOpen) return;
  FJoinOpen = false;
  const int from = std::exchange(FJoinFirst, -1);
  const int n = FIndex - from;
  if (from < 0 || n < 2) return;
  auto joined = std::make_unique<TStep>();
  for (int i = from; i < FIndex; ++i) {
    TStep& s = *FSteps[size_t(i)];
    for (auto& c : s.Cmds) joined->Cmds.push_back(std::move(c));
    joined->Mem += s.Mem;
  }
  FSteps.erase(FSteps.begin() + from + 1, FSteps.begin() + FIndex);
  FSteps[size_t(from)] = std::move(joined);
  // A save between the joined steps is a state no step gives back any more;
  // a later one moves down with the steps.
  if (FCleanIndex > from && FCleanIndex < FIndex)
    FCleanIndex = -1;
  else if (FCleanIndex >= FIndex)
    FCleanIndex -= n - 1;
  FIndex = from + 1;
  Changed();
}

void TWorkUndoStack::EndMacro() {
  if (FMacroDepth == 0 || --FMacroDepth > 0) return;
  std::unique_ptr<TStep> step = std::move(FMacro);
  if (!step->Cmds.empty()) KeepStep(std::move(step));
  // Those told meanwhile run now (one of them may open another macro).
  const auto pending = std::exchange(FAtMacroEnd, {});
  for (const auto& fn : pending)
    if (fn) fn();
}

void TWorkUndoStack::AtMacroEnd(std::function<void()> fn) {
  if (!fn) return;
  if (FMacroDepth == 0) return fn();
  FAtMacroEnd.push_back(std::move(fn));
}

void TWorkUndoStack::Undo() {
  if (!CanUndo()) return;
  FReplaying = true;
  ++FRunning;
  --FIndex;
  FSteps[size_t(FIndex)]->Undo();
  --FRunning;
  FReplaying = false;
  Changed();
}

void TWorkUndoStack::Redo() {
  if (!CanRedo()) return;
  FReplaying = true;
  ++FRunning;
  FSteps[size_t(FIndex)]->Redo();
  --FRunning;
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
  FAtMacroEnd.clear();
  FJoinFirst = -1;
  FMemSize = 0;
  FLostSteps = false;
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
