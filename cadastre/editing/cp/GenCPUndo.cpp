// The CP editor's history, on its document's undo stack: each step is one
// command that keeps what the edit changed and nothing else — the run of
// properties, of holders and of deeds that differ, as they were before and
// after (a typed value: the one property; a holder added: that holder; a deed
// removed: that deed), and the deeds' own three fields when they changed.
//
// The frames edit the data in place and tell which part they changed (the
// properties, the holders, the deeds) as they change it: the command is made
// then, from that part alone, against the part as the last step left it
// (FUndoBase); the other parts are neither read nor compared. Each property,
// holder and deed is compared by a key that holds all it saves. The
// properties are kept in their stream form (the form the property frame's
// own pictures use), the holders and deeds as copies.
// The stream form of an address keeps its locality's code, not what was read
// of it (its destination and the code above it, which a locality missing from
// the loaded register takes from the file): the addresses of each property
// and its parcels are kept whole beside the stream and put back on reading.
#include <QBuffer>

#include <optional>
#include <utility>

#include "GenCPEditor.h"
#include "Imobile.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {

// The pieces of a step (named: the editor's own types hold them).
namespace cpundo {

// One property as a step keeps it.
struct TPropImage {
  QByteArray Stream;
  // The flags the stream form works out again on reading, as they were.
  bool SameAdr = false, SameCadCF = false;
  // Its address, then those of its parcels in their order.
  std::vector<TAddress> Addresses;
};

// An item of one of the lists and the key it is compared by: equal keys,
// equal data.
template <class T>
struct TKeyed {
  T Value;
  QByteArray Key;
};
using TPropItem = TKeyed<std::shared_ptr<const TPropImage>>;
using TPersonItem = TKeyed<TPerson>;
using TDeedItem = TKeyed<TDeed>;

// The deed list's own fields (the scan files that cover several deeds, the
// choice to accept deeds without a date).
struct TDeedsOwn {
  QString ScanFileExtrCF, ScanFileActeTot;
  bool AccNoData = false;
  bool operator==(const TDeedsOwn&) const = default;
};

// Items From .. From + Before.size() of a list became After.
template <class T>
struct TRun {
  bool Changed = false;
  int From = 0;
  std::vector<TKeyed<T>> Before, After;
  uint64_t Bytes() const {
    uint64_t n = 0;
    for (const auto& v : Before) n += uint64_t(v.Key.size());
    for (const auto& v : After) n += uint64_t(v.Key.size());
    return n;
  }
  // Items changed where they stand: none added, none removed.
  bool InPlace() const { return !Changed || Before.size() == After.size(); }
  // The run that follows this one on the same items, both changing them in
  // place (typing); a row added or removed is a step of its own.
  bool Continues(const TRun& next) const {
    if (Changed != next.Changed) return false;
    if (!Changed) return true;
    return InPlace() && next.InPlace() && next.From == From && next.Before.size() == After.size();
  }
};

// The run in which two lists differ: what lies before it and after it is
// the same in both.
template <class T>
TRun<T> DiffRun(const std::vector<TKeyed<T>>& before, const std::vector<TKeyed<T>>& after) {
  TRun<T> r;
  const size_t nb = before.size(), na = after.size();
  size_t head = 0;
  while (head < nb && head < na && before[head].Key == after[head].Key) ++head;
  if (head == nb && head == na) return r;
  size_t tail = 0;
  while (tail < nb - head && tail < na - head && before[nb - 1 - tail].Key == after[na - 1 - tail].Key) ++tail;
  r.Changed = true;
  r.From = int(head);
  r.Before.assign(before.begin() + ptrdiff_t(head), before.end() - ptrdiff_t(tail));
  r.After.assign(after.begin() + ptrdiff_t(head), after.end() - ptrdiff_t(tail));
  return r;
}

QByteArray AddressKey(const std::vector<TAddress>& addresses) {
  QByteArray k;
  for (const TAddress& a : addresses)
    k += QByteArray::number(a.DestTerenType()) + '/' + QByteArray::number(a.SirSupAsRead()) + ';';
  return k;
}

TPropItem PropItem(const TImobil& p) {
  auto img = std::make_shared<TPropImage>();
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  p.SaveToStream(&b);
  img->Stream = b.data();
  img->SameAdr = p.FConstrSameAdr;
  img->SameCadCF = p.FConstrSameCadCF;
  img->Addresses = p.GetAddresses();
  QByteArray key = img->Stream;
  key += img->SameAdr ? "A" : "a";
  key += img->SameCadCF ? "C" : "c";
  key += AddressKey(img->Addresses);
  return {std::move(img), std::move(key)};
}

// A property read back from its image; null when the stream is refused.
TImobil* PropFromImage(const TPropImage& img) {
  QByteArray copy = img.Stream;
  QBuffer b(&copy);
  b.open(QIODevice::ReadOnly);
  auto* one = new TImobil();
  bool oom = false;
  if (!one->LoadFromStream(&b, oom)) {
    delete one;
    return nullptr;
  }
  one->SetAddresses(img.Addresses);
  one->FConstrSameAdr = img.SameAdr;
  one->FConstrSameCadCF = img.SameCadCF;
  return one;
}

TDeedsOwn DeedsOwnOf(const TDeedList& d) { return {d.FScanFileExtrCF, d.FScanFileActeTot, d.FAccNoData}; }

}  // namespace cpundo

using namespace cpundo;

struct TCPEditor::TUndoState {
  std::vector<TPropItem> Imobs;
  std::vector<TPersonItem> Persons;
  std::vector<TDeedItem> Deeds;
  TDeedsOwn DeedsOwn;
};

class TCPEditor::TUndoCommand : public TWorkCommand {
 public:
  TUndoCommand(TCPEditor* ed, QString mergeKey) : FEd(ed), FMergeKey(std::move(mergeKey)) {}
  // The first run: the change is already made.
  void Redo() override {
    if (std::exchange(FFirst, false)) return;
    FEd->ApplyUndoChange(*this, true);
  }
  void Undo() override { FEd->ApplyUndoChange(*this, false); }
  uint64_t GetMemSize() const override {
    return sizeof(*this) + Imobs.Bytes() + Persons.Bytes() + Deeds.Bytes() + uint64_t(FMergeKey.size()) * 2;
  }
  // The next edit of the same cell, of the same property, holders or deeds:
  // this step now leads to where that one does.
  bool MergeWith(const TWorkCommand& next) override {
    const auto* n = dynamic_cast<const TUndoCommand*>(&next);
    if (!n || FMergeKey.isEmpty() || n->FMergeKey != FMergeKey) return false;
    if (!Imobs.Continues(n->Imobs) || !Persons.Continues(n->Persons) || !Deeds.Continues(n->Deeds)) return false;
    if (DeedsOwn.has_value() != n->DeedsOwn.has_value()) return false;
    Imobs.After = n->Imobs.After;
    Persons.After = n->Persons.After;
    Deeds.After = n->Deeds.After;
    if (DeedsOwn) DeedsOwn->second = n->DeedsOwn->second;
    return true;
  }
  bool Empty() const { return !Imobs.Changed && !Persons.Changed && !Deeds.Changed && !DeedsOwn; }

  TRun<std::shared_ptr<const TPropImage>> Imobs;
  TRun<TPerson> Persons;
  TRun<TDeed> Deeds;
  std::optional<std::pair<TDeedsOwn, TDeedsOwn>> DeedsOwn;

 private:
  TCPEditor* FEd;
  QString FMergeKey;
  bool FFirst = true;
};

void TCPEditor::NewUndoBase() {
  FUndoBase = std::make_shared<TUndoState>();
  CaptureUndoParts(*FUndoBase, epAll);
}

void TCPEditor::CaptureUndoParts(TUndoState& into, unsigned parts) const {
  if (parts & epProperties) {
    into.Imobs.clear();
    if (FFrame) {
      const TImobile& im = FFrame->Imobile();
      into.Imobs.reserve(size_t(im.Count()));
      for (int i = 0; i < im.Count(); ++i) into.Imobs.push_back(PropItem(*im.GetImobil(i)));
    }
  }
  if (parts & epHolders) {
    into.Persons.clear();
    into.Persons.reserve(size_t(FPersons.Count()));
    for (int i = 0; i < FPersons.Count(); ++i) {
      TPerson p = FPersons.GetPerson(i);
      QByteArray key = p.SaveToCsvString(QLatin1Char(';')).toUtf8();
      into.Persons.push_back({std::move(p), std::move(key)});
    }
  }
  if (parts & epDeeds) {
    into.Deeds.clear();
    into.Deeds.reserve(size_t(FDeeds.Count()));
    for (int i = 0; i < FDeeds.Count(); ++i) {
      TDeed d = FDeeds.GetDeed(i);
      QByteArray key = d.SaveToCsvString(QLatin1Char(';'), false).toUtf8();
      into.Deeds.push_back({std::move(d), std::move(key)});
    }
    into.DeedsOwn = DeedsOwnOf(FDeeds);
  }
}

void TCPEditor::ApplyUndoChange(const TUndoCommand& cmd, bool redo) {
  FUndoApplying = true;
  const auto from = [redo](const auto& run) -> const auto& { return redo ? run.Before : run.After; };
  const auto to = [redo](const auto& run) -> const auto& { return redo ? run.After : run.Before; };
  if (cmd.Imobs.Changed && FFrame) {
    TImobile& im = FFrame->Imobile();
    const int at = cmd.Imobs.From;
    const int gone = int(from(cmd.Imobs).size());
    for (int i = 0; i < gone && at < im.Count(); ++i) im.Delete(at);
    // Each one read back is added last and moved down into its place.
    int place = at;
    for (const TPropItem& item : to(cmd.Imobs)) {
      TImobil* one = PropFromImage(*item.Value);
      if (!one) continue;
      im.Add(one);
      for (int j = im.Count() - 1; j > place; --j) im.Swap(j, j - 1);
      ++place;
    }
    im.SetMinMaxForAll();
    FFrame->LoadImobileInTreeView();
  }
  if (cmd.Persons.Changed) {
    const int at = cmd.Persons.From;
    const int gone = int(from(cmd.Persons).size());
    if (gone > 0) FPersons.Delete(at, at + gone - 1);
    int place = at;
    for (const TPersonItem& item : to(cmd.Persons)) FPersons.Insert(place++, item.Value);
  }
  if (cmd.Deeds.Changed) {
    const int at = cmd.Deeds.From;
    const int gone = int(from(cmd.Deeds).size());
    if (gone > 0) FDeeds.Delete(at, at + gone - 1);
    int place = at;
    for (const TDeedItem& item : to(cmd.Deeds)) FDeeds.Insert(place++, item.Value);
  }
  if (cmd.DeedsOwn) {
    const TDeedsOwn& o = redo ? cmd.DeedsOwn->second : cmd.DeedsOwn->first;
    FDeeds.FScanFileExtrCF = o.ScanFileExtrCF;
    FDeeds.FScanFileActeTot = o.ScanFileActeTot;
    FDeeds.FAccNoData = o.AccNoData;
  }
  // The parts as read back are what their next change is measured against (a
  // property read from its stream may differ in what the key holds, not in
  // what is saved).
  const unsigned touched = (cmd.Imobs.Changed ? epProperties : 0u) | (cmd.Persons.Changed ? epHolders : 0u) |
                           (cmd.Deeds.Changed || cmd.DeedsOwn ? epDeeds : 0u);
  CaptureUndoParts(*FUndoBase, touched);
  FUnrecorded = 0;
  if (FFrame) FFrame->SetModificat(false);
  FUndoApplying = false;
  if (DataChanged) DataChanged();
}

void TCPEditor::ResetHistory() {
  FDoc.StartHistory(TWorkHistoryStart::Clean);
  CaptureUndoParts(*FUndoBase, epAll);
  FUnrecorded = 0;
}

bool TCPEditor::RecordEdits(const QString& mergeKey) {
  if (FUndoApplying) return false;
  const bool frameMarked = FFrame && FFrame->GetModificat();
  if (!FUnrecorded && !frameMarked) return false;
  // Only the parts told changed are read and compared; a mark with no part
  // is a change of the header.
  const unsigned parts = (FUnrecorded & epAll) | (frameMarked ? epProperties : 0u);
  const bool header = (FUnrecorded & epHeader) != 0, untold = (FUnrecorded & epUntold) != 0;
  FUnrecorded = 0;
  if (frameMarked) FFrame->SetModificat(false);
  auto cmd = std::make_unique<TUndoCommand>(this, mergeKey);
  TUndoState& base = *FUndoBase;
  if (parts) {
    TUndoState now;
    CaptureUndoParts(now, parts);
    if (parts & epProperties) {
      cmd->Imobs = DiffRun(base.Imobs, now.Imobs);
      base.Imobs = std::move(now.Imobs);
    }
    if (parts & epHolders) {
      cmd->Persons = DiffRun(base.Persons, now.Persons);
      base.Persons = std::move(now.Persons);
    }
    if (parts & epDeeds) {
      cmd->Deeds = DiffRun(base.Deeds, now.Deeds);
      if (!(base.DeedsOwn == now.DeedsOwn)) cmd->DeedsOwn.emplace(base.DeedsOwn, now.DeedsOwn);
      base.Deeds = std::move(now.Deeds);
      base.DeedsOwn = now.DeedsOwn;
    }
  }
  const bool step = !cmd->Empty();
  if (step)
    UndoStack().Push(std::move(cmd));
  if (header || (untold && !step))
    // A change that no step keeps (the header, or a change told without its
    // part that the parts do not hold): the document stays modified until
    // the next save, whatever is undone meanwhile.
    FDoc.MarkChangedWithoutStep();
  RefreshModifiedMark();
  return step;
}

void TCPEditor::MarkEdited(unsigned parts) {
  FUnrecorded |= parts ? parts : unsigned(epHeader);
  ShowModifiedMark(true);
}

void TCPEditor::Edit(unsigned parts, const std::function<void()>& change) {
  RecordEdits();
  change();
  MarkEdited(parts);
  RecordEdits();
}

void TCPEditor::Edit(const std::function<void()>& change) {
  RecordEdits();
  change();
  // Every part compared: the step is the mark, and a change that changed
  // nothing is none.
  MarkEdited(epAll);
  RecordEdits();
}

bool TCPEditor::CanUndo() const { return FDoc.UndoStack().CanUndo(); }
bool TCPEditor::CanRedo() const { return FDoc.UndoStack().CanRedo(); }

bool TCPEditor::Undo(bool* allUndone) {
  RecordEdits();
  if (!FDoc.Undo(allUndone)) return false;
  RefreshModifiedMark();
  return true;
}

bool TCPEditor::Redo() {
  // A change not yet recorded is a new step, after which there is nothing to redo.
  RecordEdits();
  if (!FDoc.Redo()) return false;
  RefreshModifiedMark();
  return true;
}

}  // namespace plovit::cadastre::editing
