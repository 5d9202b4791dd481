// The engine of the documentation checkers: numbered messages collected by
// group and kind from worker threads, counted, re-captioned and handed to the
// user-interface thread, the validity of a run, stop and completion.
//
// Threads: the workers read only the checker's own copies of the work (made on
// the user-interface thread before the start). A worker adds a message under
// the write side of the process-wide lock (MultiReadSync) into a pending
// queue and posts a queued notice; the user-interface thread moves the queued
// entries into the view (the window's tree) or the list. No worker ever waits
// for the user-interface thread, and the lock is never held across a call
// into it. Each checker has its own run flag: Stop clears it, the workers poll
// it before each element and the later groups of a stopped or failed run skip
// themselves. Completion runs on the user-interface thread once both worker
// lists are empty, exactly once per start (also when nothing was queued).
#pragma once

#include <QObject>
#include <QString>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "ThreadProc.h"

namespace plovit::cadastre {

// The kinds of a message (the dialog types of the message boxes).
enum TMsgDlgType : uint8_t { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// What every checker's message item carries; each checker derives its own
// item with the places its messages name.
struct TMsgItemBase {
  TMsgItemBase(int group, TMsgDlgType kind, int number) : PrincNodeType(group), MsgDlgType(kind), MsgNumber(number) {}
  virtual ~TMsgItemBase();
  int PrincNodeType;       // the group (0: a plain window line)
  TMsgDlgType MsgDlgType;  // the kind
  int MsgNumber;           // the number in its kind's catalogue; 0 for window lines
  bool OnlyTextInList = false;
  bool AcceptedError = false;  // kind 4 of the table checkers: shown, not invalidating
};

// The sort key of an item: the number plus 100000 for an error, 200000 for a
// confirmation, 300000 for information, 400000 for a warning, 500000 for a
// custom line.
int MsgTypeRank(const TMsgItemBase& item);
// Negative, 0 or positive: by MsgTypeRank when both carry an item, then by the
// texts in natural order (CompareLogical).
int CompareMsgByType(const QString& textA, const TMsgItemBase* a, const QString& textB, const TMsgItemBase* b);

// Where the messages of a run go on the user-interface thread (the window's
// tree implements it). The view owns the items handed to it.
class TCheckMsgView {
 public:
  virtual ~TCheckMsgView();
  // Frees every node with its item.
  virtual void ClearAll() = 0;
  virtual void AddGroupNode(int group, const QString& caption) = 0;
  virtual void SetGroupText(int group, const QString& text) = 0;
  virtual void AddMsgNode(int group, const QString& text, std::unique_ptr<TMsgItemBase> item) = 0;
  virtual void SetCounterText(const QString& text) = 0;
  using TLess = std::function<bool(const QString&, const TMsgItemBase*, const QString&, const TMsgItemBase*)>;
  // Sorts the children of a group node (stably).
  virtual void SortGroup(int group, const TLess& less) = 0;
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}
};

class TCheckEngine : public QObject {
  Q_OBJECT
 public:
  struct TListEntry {
    QString Text;
    std::unique_ptr<TMsgItemBase> Item;  // none for a group caption line
  };
  using TFinalize = std::function<void(TCheckEngine*)>;
  // A test's place to be told of every poll (group, worker number); it may
  // stop the run or throw. Tests of the checkers set it; nothing else does.
  using TPollHook = std::function<void(int group, int worker)>;

  // With a view the messages go into it, without one into ListItems (list mode).
  TCheckEngine(int groupCount, TCheckMsgView* view, QObject* parent = nullptr);
  ~TCheckEngine() override;

  bool OrdMsgErrTip() const { return FOrdMsgErrTip; }
  void SetOrdMsgErrTip(bool v) { FOrdMsgErrTip = v; }
  int CountMsgErr() const { return FCountMsgErr; }
  int CountMsgConfirm() const { return FCountMsgConfirm; }
  int CountMsgAtent() const { return FCountMsgAtent; }
  // Accepted errors and accepted warnings (the table checkers; 0 in the CP checker).
  int CountMsgErrAccept() const { return FCountMsgErrAccept; }
  int CountMsgAtentAccept() const { return FCountMsgAtentAccept; }
  // Accepted warnings are not counted: they have no line.
  int CountMsg() const { return FCountMsgErr + FCountMsgConfirm + FCountMsgAtent + FCountMsgErrAccept; }
  int GroupCount(int group) const;
  bool HasMessagesErr() const { return FHasMessagesErr; }
  bool HasGeometryErr() const { return FHasGeometryErr.load(); }
  bool AllDone() const { return FAllDone; }
  // No error or confirmation, no failure, and the run ended neither stopped nor failed.
  bool IsValid() const;
  // The failure of the last run: its text and the worker's number (0: none).
  QString ExceptionText() const;
  int ExceptionIdx() const;

  // List mode: the group caption lines first, then the messages.
  const std::vector<TListEntry>& ListItems() const { return FListItems; }
  // Hands the entries over (the window moves them into its tree) and empties the list.
  std::vector<TListEntry> TakeListItems();
  TCheckMsgView* View() const { return FView; }
  // Binds the messages to a window made after the checker (none: list
  // mode); refused (false) while a run goes on.
  bool SetView(TCheckMsgView* view);
  void SetCounterVisible(bool v) { FCounter = v; }
  // The workers' priority as an index of the platform's thread priorities
  // (0 idle ... 6 time-critical). Without privileges a thread cannot be
  // raised above the process's own priority: indexes below normal (3) lower
  // the workers' nice value, the others leave it as it is.
  void SetPriorityIdx(int idx) { FPriorityIdx = std::clamp(idx, 0, 6); }
  int PriorityIdx() const { return FPriorityIdx; }

  void ClearMsgItems();
  // True from a start until Stop, a failure or the end of the run.
  bool Running() const { return FRunning.load(); }
  bool InRun() const { return FInRun; }
  // Asks the workers to stop at their next poll.
  void Stop() { FRunning.store(false); }
  // A run started by another run's test: stopping that run stops this one
  // at its next poll (and the run then ends not done).
  void SetParentRun(const TCheckEngine* parent) { FParentRun = parent; }
  // Waits for both worker lists through a local event loop (the
  // user-interface thread only); completion has run when it returns.
  void WaitForWorkers();

  TPollHook PollHook;

  // Re-captions a group: start form " [0]", final form " [✔]." without
  // messages, else " [n]" (+ "." when final). Any thread.
  void UpdatePntNodeLocked(int group, bool starting, bool final);
  QString PntNodeText(int group, bool starting, bool final) const;  // under the lock

 protected:
  virtual QString GroupCaption(int group) const = 0;
  // The text of a message: the kind's catalogue in its one-line form.
  virtual QString MsgText(const TMsgItemBase& item, const QString& v1, const QString& v2, const QString& v3) const;
  // Whether a group's messages come from several workers at once: sorted at
  // the end by text in natural order unless OrdMsgErrTip.
  virtual bool IsConcurrentGroup(int group) const = 0;
  // Whether a group's messages are sorted at completion (with OrdMsgErrTip
  // off: by text in natural order); by default the concurrent groups.
  virtual bool SortedAtEnd(int group) const { return IsConcurrentGroup(group); }
  // The last tie-break of two items of equal rank and text (their places).
  virtual int CompareItemPlaces(const TMsgItemBase& a, const TMsgItemBase& b) const;
  // Completion hook for the checker (before OnFinalize).
  virtual void RunCompleted() {}
  // A group whose lines keep the order they were added in (never sorted).
  virtual bool KeepsOrder(int group) const { return (void)group, false; }
  // Any thread: completes an item from the checker's own copy of the table
  // before it is counted and queued (by default nothing).
  virtual void PrepareItem(TMsgItemBase& item) const { (void)item; }

  // Any thread: adds the message (text from MsgText), counts it and queues it.
  // `why` (what exactly is wrong), when given, follows the message's text.
  void AddItem(std::unique_ptr<TMsgItemBase> item, const QString& v1, const QString& v2, const QString& v3,
               const QString& why = QString());
  // Any thread: a line that is no message of its own (a summary or count
  // line): queued like a message, counted nowhere.
  void AddLine(std::unique_ptr<TMsgItemBase> item, const QString& text);
  // Adds the counters of another, finished run to this run's and its
  // message count to the group's; its errors or confirmations make this
  // run's too (a unit's sector runs).
  void AddCounts(int group, const TCheckEngine& other);
  // Before each element: false when the run was stopped (or failed). A
  // worker is told "stop" once: its later polls, from any of its threads,
  // answer false without asking again.
  bool Poll(int group, int worker);
  // Whether a test may begin: running and no failure stored.
  bool MayRun() const { return FRunning.load() && !FFailed.load(); }
  // Runs a test, storing its first failure with the worker's number.
  void RunGuarded(int worker, const std::function<void()>& test);
  void SetHasGeometryErr() { FHasGeometryErr.store(true); }
  // Any thread: a warning accepted for its row (no line, only counted).
  void CountAcceptedWarning();

  // The start: clears everything, adds the group nodes (in this order), then
  // queues the workers (general list, geometry list) and starts them.
  void BeginRun(const std::vector<int>& groups, TFinalize onFinalize);
  void QueueGen(std::function<void()> run);
  void QueueGeom(std::function<void()> run);
  // nothingQueuedIsDone: a start that queued nothing ends done (a table
  // found empty), else not done.
  void StartWorkers(bool nothingQueuedIsDone = false);

  documents::TIdThreadList& GenList() { return *FIdThreadListGen; }
  documents::TIdThreadList& GeomList() { return *FIdThreadListGeom; }

 private:
  struct TPending {
    int Group = 0;
    bool Caption = false;  // a caption change (Text) rather than a message
    bool Counter = false;  // the counter follows it
    QString Text;
    std::unique_ptr<TMsgItemBase> Item;
  };
  Q_INVOKABLE void DeliverPending();
  void CheckAllComplete();
  void SortEntries(int group, std::vector<TListEntry>& entries) const;
  bool LessEntry(int group, const QString& ta, const TMsgItemBase* a, const QString& tb, const TMsgItemBase* b) const;
  // The counter label: the messages moved so far, or with -1 all counted.
  void SetCounterNow(int delivered = -1);

  int FGroupCount;
  TCheckMsgView* FView;
  bool FCounter = true;
  bool FOrdMsgErrTip = false;
  std::vector<TListEntry> FListItems;
  std::vector<int> FGroups;            // the groups of the run, in order
  std::vector<int> FMsgCount;          // per group (under the lock)
  std::vector<int> FDeliveredCount;    // per group (user-interface thread)
  int FDeliveredTotal = 0;
  int FCountMsgErr = 0, FCountMsgConfirm = 0, FCountMsgAtent = 0;  // under the lock
  int FCountMsgErrAccept = 0, FCountMsgAtentAccept = 0;            // under the lock
  int FPriorityIdx = 5;
  bool FHasMessagesErr = false;
  std::atomic<bool> FHasGeometryErr{false};
  bool FAllDone = false;
  std::atomic<bool> FRunning{false};
  std::atomic<bool> FFailed{false};
  // Per worker number: told to stop in this run (under its poll lock).
  static constexpr int kPollWorkers = 32;
  std::array<bool, kPollWorkers> FStopTold{};
  std::array<std::mutex, kPollWorkers> FPollMutex;
  bool FInRun = false;
  bool FNothingRan = false;
  mutable std::mutex FExcMutex;
  QString FExceptionText;
  int FExceptionIdx = 0;
  std::vector<TPending> FPending;          // under the lock
  std::atomic<bool> FDeliveryPosted{false};
  TFinalize FOnFinalize;
  const TCheckEngine* FParentRun = nullptr;
  std::unique_ptr<documents::TIdThreadList> FIdThreadListGen, FIdThreadListGeom;
};

}  // namespace plovit::cadastre
