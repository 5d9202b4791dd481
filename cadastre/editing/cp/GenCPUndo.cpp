// The CP editor's history: each step keeps the documentation's properties,
// holders and deeds as they were before and after it; an edit is recorded as
// a step when it is made, and the edits of one cell that follow each other
// are merged into one step. The properties are kept
// in their stream form (the form the property frame's own pictures use), the
// holders and deeds as copies; their CSV texts tell whether anything changed.
// The stream form of an address keeps its locality's code, not what was read
// of it (its destination and the code above it, which a locality missing from
// the loaded register takes from the file): the addresses of each property
// and its parcels are kept whole beside the stream and put back on reading.
#include <QBuffer>

#include "GenCPEditor.h"
#include "Imobile.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {

struct TCPEditor::TUndoState {
  std::vector<QByteArray> Imobs;
  // The flags the stream form works out again on reading, as they were.
  std::vector<std::pair<bool, bool>> SameFlags;
  // Per property: its address, then those of its parcels in their order.
  std::vector<std::vector<TAddress>> Addresses;
  TPersonList Persons;
  TDeedList Deeds;
  // Everything above in one text: equal keys, equal data.
  QByteArray Key;
};

namespace {

// What the stream form does not hold of the addresses, for the key.
QByteArray UndoAddressKey(const std::vector<TAddress>& addresses) {
  QByteArray k;
  for (const TAddress& a : addresses)
    k += QByteArray::number(a.DestTerenType()) + '/' + QByteArray::number(a.SirSupAsRead()) + ';';
  return k;
}

}  // namespace

class TCPEditor::TUndoCommand : public TWorkCommand {
 public:
  TUndoCommand(TCPEditor* ed, std::shared_ptr<const TUndoState> before, std::shared_ptr<const TUndoState> after)
      : FEd(ed), FBefore(std::move(before)), FAfter(std::move(after)) {}
  // The first run: the change is already made.
  void Redo() override {
    if (FFirst) {
      FFirst = false;
      return;
    }
    FEd->ApplyUndoState(*FAfter);
  }
  void Undo() override {
    FEd->ApplyUndoState(*FBefore);
  }
  // Both states are shared with the neighbouring steps; each step counts
  // the one it leads to.
  uint64_t GetMemSize() const override { return sizeof(*this) + uint64_t(FAfter->Key.size()) * 2; }
  // A later edit of the same cell merged into this step: it now leads there.
  void MergeAfter(std::shared_ptr<const TUndoState> after) { FAfter = std::move(after); }

 private:
  TCPEditor* FEd;
  std::shared_ptr<const TUndoState> FBefore, FAfter;
  bool FFirst = true;
};

std::shared_ptr<const TCPEditor::TUndoState> TCPEditor::CaptureUndoState() const {
  auto s = std::make_shared<TUndoState>();
  if (FFrame) {
    const TImobile& im = FFrame->Imobile();
    for (int i = 0; i < im.Count(); ++i) {
      QBuffer b;
      b.open(QIODevice::WriteOnly);
      im.GetImobil(i)->SaveToStream(&b);
      s->Imobs.push_back(b.data());
      s->SameFlags.emplace_back(im.GetImobil(i)->FConstrSameAdr, im.GetImobil(i)->FConstrSameCadCF);
      s->Addresses.push_back(im.GetImobil(i)->GetAddresses());
      s->Key += QByteArray::number(b.data().size()) + ':' + b.data();
      s->Key += im.GetImobil(i)->FConstrSameAdr ? "A" : "a";
      s->Key += im.GetImobil(i)->FConstrSameCadCF ? "C" : "c";
      s->Key += UndoAddressKey(s->Addresses.back());
    }
  }
  s->Persons = FPersons;
  s->Deeds = FDeeds;
  s->Key += "\x1fP" + FPersons.SaveToCsvString(QLatin1Char(';')).toUtf8();
  s->Key += "\x1f" "D" + FDeeds.SaveToCsvString(QLatin1Char(';')).toUtf8();
  return s;
}

void TCPEditor::ApplyUndoState(const TUndoState& s) {
  FUndoApplying = true;
  if (FFrame) {
    TImobile& im = FFrame->Imobile();
    // The work's own values that keep no history stay as they are.
    const TLstParcPoint inventory = im.LstInvPoint();
    const int8_t operType = im.FOperType;
    const bool lotIniAlip = im.FLotIniAlip;
    FFrame->ClearAll();
    im.SetLstInvPoint(inventory);
    im.FOperType = operType;
    im.FLotIniAlip = lotIniAlip;
    for (size_t i = 0; i < s.Imobs.size(); ++i) {
      QByteArray copy = s.Imobs[i];
      QBuffer b(&copy);
      b.open(QIODevice::ReadOnly);
      auto* one = new TImobil();
      bool oom = false;
      if (one->LoadFromStream(&b, oom)) {
        one->SetAddresses(s.Addresses[i]);
        one->FConstrSameAdr = s.SameFlags[i].first;
        one->FConstrSameCadCF = s.SameFlags[i].second;
        im.Add(one);
      }
      else
        delete one;
    }
    im.SetMinMaxForAll();
    FFrame->LoadImobileInTreeView();
  }
  FPersons = s.Persons;
  FDeeds = s.Deeds;
  // The data as read back are what the next change is measured against
  // (a property read from its stream may differ in what the key holds, not
  // in what is saved).
  FUndoBase = CaptureUndoState();
  FUndoApplying = false;
  if (DataChanged) DataChanged();
  SetModificat(true);
  RefreshModifiedMark();
}

void TCPEditor::ResetHistory() {
  FUndo->Clear();
  FUndoBase = CaptureUndoState();
  FLastStep = nullptr;
}

bool TCPEditor::RecordEdits(const QString& mergeKey) {
  if (FUndoApplying || !GetModificat()) return false;
  std::shared_ptr<const TUndoState> now = CaptureUndoState();
  if (FUndoBase && FUndoBase->Key == now->Key) return false;
  // The same cell edited again, the step before still on top and not saved:
  // one step, which now leads to the data as they are.
  if (FLastStep && !mergeKey.isEmpty() && mergeKey == FLastStepKey && FUndo->Index() == FLastStepIndex &&
      FUndo->Count() == FLastStepIndex && !FUndo->IsClean() && !FUndo->MacroOpen()) {
    FUndoBase = now;
    FLastStep->MergeAfter(std::move(now));
    return true;
  }
  std::shared_ptr<const TUndoState> before = FUndoBase ? FUndoBase : now;
  FUndoBase = now;
  auto step = std::make_unique<TUndoCommand>(this, std::move(before), std::move(now));
  TUndoCommand* kept = step.get();
  FUndo->Push(std::move(step));
  FLastStep = FUndo->MacroOpen() ? nullptr : kept;
  FLastStepKey = mergeKey;
  FLastStepIndex = FUndo->Index();
  return true;
}

void TCPEditor::Edit(const std::function<void()>& change) {
  RecordEdits();
  change();
  SetModificat(true);
  RecordEdits();
}

bool TCPEditor::CanUndo() const { return FUndo->CanUndo(); }
bool TCPEditor::CanRedo() const { return FUndo->CanRedo(); }

bool TCPEditor::Undo() {
  RecordEdits();
  FLastStep = nullptr;
  if (!FUndo->CanUndo()) return false;
  FUndo->Undo();
  return true;
}

bool TCPEditor::Redo() {
  // A change not yet recorded is a new step, after which there is nothing to redo.
  RecordEdits();
  FLastStep = nullptr;
  if (!FUndo->CanRedo()) return false;
  FUndo->Redo();
  return true;
}

}  // namespace plovit::cadastre::editing
