#include "CheckEngine.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <new>

#include <sys/resource.h>
#include <unistd.h>
#include <stdexcept>

#include "MsgVUD.h"
#include "UtilLstStr.h"

namespace plovit::cadastre {

TMsgItemBase::~TMsgItemBase() = default;
TCheckMsgView::~TCheckMsgView() = default;

int MsgTypeRank(const TMsgItemBase& item) {
  int base = 500000;
  switch (item.MsgDlgType) {
    case mtError: base = 100000; break;
    case mtConfirmation: base = 200000; break;
    case mtInformation: base = 300000; break;
    case mtWarning: base = 400000; break;
    case mtCustom: base = 500000; break;
  }
  return item.MsgNumber + base;
}

int CompareMsgByType(const QString& textA, const TMsgItemBase* a, const QString& textB, const TMsgItemBase* b) {
  if (a && b) {
    const int ka = MsgTypeRank(*a), kb = MsgTypeRank(*b);
    if (ka != kb) return ka < kb ? -1 : 1;
  }
  return CompareLogical(textA, textB);
}

TCheckEngine::TCheckEngine(int groupCount, TCheckMsgView* view, QObject* parent)
    : QObject(parent), FGroupCount(groupCount), FView(view),
      FMsgCount(groupCount, 0), FDeliveredCount(groupCount, 0) {
  auto complete = [this](documents::TIdThreadList*) { CheckAllComplete(); };
  FIdThreadListGen = std::make_unique<documents::TIdThreadList>(complete);
  FIdThreadListGeom = std::make_unique<documents::TIdThreadList>(complete);
}

TCheckEngine::~TCheckEngine() {
  // The workers read the checker's data: they end before anything is freed.
  Stop();
  FIdThreadListGen->OnAllComplete = nullptr;
  FIdThreadListGeom->OnAllComplete = nullptr;
  FIdThreadListGen.reset();
  FIdThreadListGeom.reset();
}

int TCheckEngine::GroupCount(int group) const {
  documents::TReadLock lock;
  return group >= 0 && group < FGroupCount ? FMsgCount[group] : 0;
}

bool TCheckEngine::IsValid() const {
  return !FHasMessagesErr && !FFailed.load() && FAllDone;
}

QString TCheckEngine::ExceptionText() const {
  std::lock_guard<std::mutex> l(FExcMutex);
  return FExceptionText;
}

int TCheckEngine::ExceptionIdx() const {
  std::lock_guard<std::mutex> l(FExcMutex);
  return FExceptionIdx;
}

std::vector<TCheckEngine::TListEntry> TCheckEngine::TakeListItems() {
  std::vector<TListEntry> out;
  out.swap(FListItems);
  return out;
}

void TCheckEngine::ClearMsgItems() {
  {
    documents::TWriteLock lock;
    std::fill(FMsgCount.begin(), FMsgCount.end(), 0);
    FCountMsgErr = FCountMsgConfirm = FCountMsgAtent = 0;
    FCountMsgErrAccept = FCountMsgAtentAccept = 0;
    FPending.clear();
  }
  std::fill(FDeliveredCount.begin(), FDeliveredCount.end(), 0);
  FDeliveredTotal = 0;
  FListItems.clear();
  if (FView) FView->ClearAll();
}

bool TCheckEngine::SetView(TCheckMsgView* view) {
  if (Running()) return false;
  FView = view;
  return true;
}

void TCheckEngine::WaitForWorkers() {
  FIdThreadListGen->WaitFor();
  FIdThreadListGeom->WaitFor();
}

QString TCheckEngine::MsgText(const TMsgItemBase& item, const QString& v1, const QString& v2,
                              const QString& v3) const {
  switch (item.MsgDlgType) {
    case mtWarning: return GetWarningVUD(item.MsgNumber, v1, v2, v3, true);
    case mtError: return GetMsgVUD(item.MsgNumber, v1, v2, v3, true, false);
    case mtConfirmation: return GetQuestionVUD(item.MsgNumber, v1, v2, v3, QString(), true);
    default: return QString();
  }
}

int TCheckEngine::CompareItemPlaces(const TMsgItemBase&, const TMsgItemBase&) const { return 0; }

QString TCheckEngine::PntNodeText(int group, bool starting, bool final) const {
  const QString caption = GroupCaption(group);
  if (starting) return caption + QStringLiteral(" [0]");
  const int n = FMsgCount[group];
  if (final && n == 0) return caption + QStringLiteral(" ") + QStringLiteral("[\u2714]") + QStringLiteral(".");
  return caption + QStringLiteral(" [") + QString::number(n) + QStringLiteral("]") +
         (final ? QStringLiteral(".") : QString());
}

void TCheckEngine::UpdatePntNodeLocked(int group, bool starting, bool final) {
  if (group <= 0 || group >= FGroupCount) return;
  {
    documents::TWriteLock lock;
    TPending p;
    p.Group = group;
    p.Caption = true;
    p.Counter = true;
    p.Text = PntNodeText(group, starting, final);
    FPending.push_back(std::move(p));
  }
  if (!FDeliveryPosted.exchange(true))
    QMetaObject::invokeMethod(this, "DeliverPending", Qt::QueuedConnection);
}

void TCheckEngine::AddItem(std::unique_ptr<TMsgItemBase> item, const QString& v1, const QString& v2,
                           const QString& v3, const QString& why) {
  if (!item) return;
  PrepareItem(*item);
  // The catalogues keep no state: the text is made before the lock is taken.
  QString text = MsgText(*item, v1, v2, v3);
  if (!why.isEmpty()) text += u' ' + why + u'.';
  const int group = item->PrincNodeType;
  {
    documents::TWriteLock lock;
    switch (item->MsgDlgType) {
      case mtWarning: ++FCountMsgAtent; break;
      case mtError: FHasMessagesErr = true; ++FCountMsgErr; break;
      case mtConfirmation: FHasMessagesErr = true; ++FCountMsgConfirm; break;
      default:
        if (item->AcceptedError) ++FCountMsgErrAccept;
        break;
    }
    if (group >= 0 && group < FGroupCount) ++FMsgCount[group];
    TPending p;
    p.Group = group;
    p.Text = text;
    p.Item = std::move(item);
    FPending.push_back(std::move(p));
  }
  if (!FDeliveryPosted.exchange(true))
    QMetaObject::invokeMethod(this, "DeliverPending", Qt::QueuedConnection);
}

void TCheckEngine::AddLine(std::unique_ptr<TMsgItemBase> item, const QString& text) {
  if (!item) return;
  {
    documents::TWriteLock lock;
    TPending p;
    p.Group = item->PrincNodeType;
    p.Text = text;
    p.Item = std::move(item);
    FPending.push_back(std::move(p));
  }
  if (!FDeliveryPosted.exchange(true))
    QMetaObject::invokeMethod(this, "DeliverPending", Qt::QueuedConnection);
}

void TCheckEngine::AddCounts(int group, const TCheckEngine& other) {
  const int err = other.FCountMsgErr, conf = other.FCountMsgConfirm, atent = other.FCountMsgAtent;
  const int errAcc = other.FCountMsgErrAccept, atentAcc = other.FCountMsgAtentAccept;
  documents::TWriteLock lock;
  FCountMsgErr += err, FCountMsgConfirm += conf, FCountMsgAtent += atent;
  FCountMsgErrAccept += errAcc, FCountMsgAtentAccept += atentAcc;
  if (group >= 0 && group < FGroupCount) FMsgCount[group] += err + conf + atent + errAcc;
  if (other.FHasMessagesErr) FHasMessagesErr = true;
}

void TCheckEngine::CountAcceptedWarning() {
  documents::TWriteLock lock;
  ++FCountMsgAtentAccept;
}

void TCheckEngine::SetCounterNow(int delivered) {
  if (!FView || !FCounter) return;
  int n = delivered;
  if (n < 0) {
    documents::TReadLock lock;
    n = CountMsg();
  }
  FView->SetCounterText(QStringLiteral("(") + QString::number(n) + QStringLiteral(")"));
}

void TCheckEngine::DeliverPending() {
  std::vector<TPending> batch;
  {
    documents::TWriteLock lock;
    FDeliveryPosted.store(false);
    batch.swap(FPending);
  }
  for (TPending& p : batch) {
    if (p.Caption) {
      if (FView) {
        FView->SetGroupText(p.Group, p.Text);
        if (p.Counter) SetCounterNow(FDeliveredTotal);
      } else {
        auto it = std::find(FGroups.begin(), FGroups.end(), p.Group);
        if (it != FGroups.end() && size_t(it - FGroups.begin()) < FListItems.size())
          FListItems[it - FGroups.begin()].Text = p.Text;
      }
      continue;
    }
    const int g = p.Group;
    bool refreshed = false;
    if (g >= 0 && g < FGroupCount) ++FDeliveredCount[g];
    ++FDeliveredTotal;
    if (FView) {
      FView->AddMsgNode(g, p.Text, std::move(p.Item));
      const bool hasNode = std::find(FGroups.begin(), FGroups.end(), g) != FGroups.end();
      if (hasNode && g > 0 && g < FGroupCount && FDeliveredCount[g] % 100 == 0) {
        // The count form of the moment the hundredth message arrived.
        const QString caption = GroupCaption(g) + QStringLiteral(" [") + QString::number(FDeliveredCount[g]) +
                                QStringLiteral("]");
        FView->SetGroupText(g, caption);
        refreshed = true;
      }
      if (refreshed || FDeliveredTotal % 100 == 0) SetCounterNow(FDeliveredTotal);
    } else {
      TListEntry e;
      e.Text = p.Text;
      e.Item = std::move(p.Item);
      FListItems.push_back(std::move(e));
    }
  }
}

bool TCheckEngine::Poll(int group, int worker) {
  const auto ask = [&] {
    if (PollHook) PollHook(group, worker);
    if (FParentRun && !FParentRun->Running()) Stop();
    return MayRun();
  };
  if (worker < 0 || worker >= kPollWorkers) return ask();
  std::lock_guard<std::mutex> l(FPollMutex[size_t(worker)]);
  if (FStopTold[size_t(worker)]) return false;
  const bool go = ask();
  if (!go) FStopTold[size_t(worker)] = true;
  return go;
}

void TCheckEngine::RunGuarded(int worker, const std::function<void()>& test) {
  if (!MayRun()) return;
  try {
    test();
  } catch (const std::exception& e) {
    std::lock_guard<std::mutex> l(FExcMutex);
    if (!FFailed.exchange(true)) {
      FExceptionText = QString::fromUtf8(e.what());
      FExceptionIdx = worker;
    }
    FRunning.store(false);
  } catch (...) {
    std::lock_guard<std::mutex> l(FExcMutex);
    if (!FFailed.exchange(true)) {
      FExceptionText = QStringLiteral("?");
      FExceptionIdx = worker;
    }
    FRunning.store(false);
  }
}

void TCheckEngine::BeginRun(const std::vector<int>& groups, TFinalize onFinalize) {
  if (FInRun) {
    // A start during a run ends the old run first (its completion runs).
    Stop();
    WaitForWorkers();
  }
  FAllDone = false;
  FOnFinalize = std::move(onFinalize);
  FHasMessagesErr = false;
  FHasGeometryErr.store(false);
  ClearMsgItems();
  FIdThreadListGen->Clear();
  FIdThreadListGeom->Clear();
  {
    std::lock_guard<std::mutex> l(FExcMutex);
    FFailed.store(false);
    FExceptionText.clear();
    FExceptionIdx = 0;
  }
  FGroups = groups;
  FNothingRan = false;
  // No worker of the old run polls any more (they were waited for).
  for (int w = 0; w < kPollWorkers; ++w) {
    std::lock_guard<std::mutex> l(FPollMutex[size_t(w)]);
    FStopTold[size_t(w)] = false;
  }
  FRunning.store(true);
  FInRun = true;
  if (FView) FView->BeginUpdate();
  for (int g : FGroups) {
    if (FView)
      FView->AddGroupNode(g, GroupCaption(g));
    else
      FListItems.push_back(TListEntry{GroupCaption(g), nullptr});
  }
  if (FView) FView->EndUpdate();
  for (size_t i = 0; i < FGroups.size(); ++i) {
    const QString t = GroupCaption(FGroups[i]) + QStringLiteral(" [0]");
    if (FView)
      FView->SetGroupText(FGroups[i], t);
    else
      FListItems[i].Text = t;
  }
  SetCounterNow();
}

namespace {

QThread::Priority QtPriority(int idx) {
  static const QThread::Priority map[] = {QThread::IdlePriority,   QThread::LowestPriority,
                                          QThread::LowPriority,    QThread::NormalPriority,
                                          QThread::HighPriority,   QThread::HighestPriority,
                                          QThread::TimeCriticalPriority};
  return map[std::clamp(idx, 0, 6)];
}

// The nice value a worker takes for a priority below normal (0: unchanged).
int NiceOfPriority(int idx) {
  static const int nice[] = {19, 10, 5};
  return idx >= 0 && idx < 3 ? nice[idx] : 0;
}

void RunAtPriority(int idx, const std::function<void()>& run) {
  // A lower priority never lifts a worker above the program's own (a
  // program started niced keeps its workers at least as nice).
  const int nice = NiceOfPriority(idx);
  if (nice > 0 && nice > getpriority(PRIO_PROCESS, id_t(gettid()))) setpriority(PRIO_PROCESS, id_t(gettid()), nice);
  run();
}

}  // namespace

void TCheckEngine::QueueGen(std::function<void()> run) {
  const int idx = FPriorityIdx;
  FIdThreadListGen->Add(
      [run, idx](documents::TIdThreadComponent* t) {
        RunAtPriority(idx, run);
        t->Terminate();
      },
      nullptr, QtPriority(idx));
}

void TCheckEngine::QueueGeom(std::function<void()> run) {
  const int idx = FPriorityIdx;
  FIdThreadListGeom->Add(
      [run, idx](documents::TIdThreadComponent* t) {
        RunAtPriority(idx, run);
        t->Terminate();
      },
      nullptr, QtPriority(idx));
}

void TCheckEngine::StartWorkers(bool nothingQueuedIsDone) {
  if (FIdThreadListGen->Count() == 0 && FIdThreadListGeom->Count() == 0) {
    // Nothing queued: the run still ends with its one completion (not done,
    // unless the caller found nothing to check).
    FNothingRan = !nothingQueuedIsDone;
    QMetaObject::invokeMethod(this, [this] { CheckAllComplete(); }, Qt::QueuedConnection);
    return;
  }
  FIdThreadListGen->StartAll();
  FIdThreadListGeom->StartAll();
}

bool TCheckEngine::LessEntry(int group, const QString& ta, const TMsgItemBase* a, const QString& tb,
                             const TMsgItemBase* b) const {
  int c = FOrdMsgErrTip ? CompareMsgByType(ta, a, tb, b) : CompareLogical(ta, tb);
  if (c == 0 && !FOrdMsgErrTip && a && b) {
    const int ka = MsgTypeRank(*a), kb = MsgTypeRank(*b);
    c = ka < kb ? -1 : (ka > kb ? 1 : 0);
  }
  if (c == 0) c = QString::compare(ta, tb);
  if (c == 0 && a && b) c = CompareItemPlaces(*a, *b);
  (void)group;
  return c < 0;
}

void TCheckEngine::SortEntries(int group, std::vector<TListEntry>& entries) const {
  std::stable_sort(entries.begin(), entries.end(), [&](const TListEntry& x, const TListEntry& y) {
    return LessEntry(group, x.Text, x.Item.get(), y.Text, y.Item.get());
  });
}

void TCheckEngine::CheckAllComplete() {
  if (!FInRun) return;
  if (FIdThreadListGen->Count() > 0 || FIdThreadListGeom->Count() > 0) return;
  FInRun = false;
  DeliverPending();
  for (int g : FGroups)
    if (IsConcurrentGroup(g)) {
      QString t;
      {
        documents::TReadLock lock;
        t = PntNodeText(g, false, true);
      }
      if (FView)
        FView->SetGroupText(g, t);
      else
        FListItems[std::find(FGroups.begin(), FGroups.end(), g) - FGroups.begin()].Text = t;
    }
  SetCounterNow();
  if (FView) {
    FView->BeginUpdate();
    for (int g : FGroups) {
      if (KeepsOrder(g) || (!FOrdMsgErrTip && !SortedAtEnd(g))) continue;
      FView->SortGroup(g, [this, g](const QString& ta, const TMsgItemBase* a, const QString& tb,
                                     const TMsgItemBase* b) { return LessEntry(g, ta, a, tb, b); });
    }
    FView->EndUpdate();
  } else {
    // The list ends in one order whatever the timing of the workers: the
    // caption lines, then each group's messages in group order.
    const size_t nCap = FGroups.size();
    std::vector<TListEntry> out;
    out.reserve(FListItems.size());
    for (size_t i = 0; i < nCap && i < FListItems.size(); ++i) out.push_back(std::move(FListItems[i]));
    for (int g : FGroups) {
      std::vector<TListEntry> part;
      for (size_t i = nCap; i < FListItems.size(); ++i)
        if (FListItems[i].Item && FListItems[i].Item->PrincNodeType == g) part.push_back(std::move(FListItems[i]));
      if (!KeepsOrder(g) && (FOrdMsgErrTip || SortedAtEnd(g))) SortEntries(g, part);
      for (auto& e : part) out.push_back(std::move(e));
    }
    for (size_t i = nCap; i < FListItems.size(); ++i)
      if (FListItems[i].Item || !FListItems[i].Text.isEmpty()) out.push_back(std::move(FListItems[i]));
    FListItems.swap(out);
  }
  RunCompleted();
  if (FParentRun && !FParentRun->Running()) Stop();
  FAllDone = FRunning.load() && !FFailed.load() && !FNothingRan;
  FRunning.store(false);
  if (FOnFinalize) FOnFinalize(this);
  if (FFailed.load()) {
    QString text;
    int idx;
    {
      std::lock_guard<std::mutex> l(FExcMutex);
      text = FExceptionText;
      idx = FExceptionIdx;
    }
    ShowMsgVUD(300, text, QStringLiteral("(") + QString::number(idx) + QStringLiteral(")"));
  }
}

}  // namespace plovit::cadastre
