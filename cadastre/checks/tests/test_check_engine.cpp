// The check engine in list mode: exact lines, captions, counters and
// validity; stop inside each group, an injected failure, a queued event
// served during a run, one completion per start, the same final list twice.
#include <QThread>
#include <QTimer>

#include <atomic>
#include <stdexcept>

#include "CheckTestKit.h"
#include "MsgVUD.h"
#include "PlovitTest.h"

namespace plovit::cadastre {
namespace {

using namespace checktest;

// A checker of two groups whose workers add the messages they are given.
class TTestChecker : public TCheckEngine {
 public:
  TTestChecker() : TCheckEngine(3, nullptr) {}
  struct TMsg {
    int Group;
    TMsgDlgType Kind;
    int Number;
  };
  std::vector<TMsg> Msgs;
  bool QueueNothing = false;
  void Start() {
    BeginRun({1, 2}, [this](TCheckEngine*) { ++Done; });
    if (!QueueNothing) {
      QueueGen([this] {
        RunGuarded(1, [this] {
          for (const TMsg& m : Msgs)
            if (m.Group == 1 && Poll(1, 1)) AddItem(std::make_unique<TMsgItemBase>(m.Group, m.Kind, m.Number), {}, {}, {});
          UpdatePntNodeLocked(1, false, true);
        });
      });
      for (int w = 0; w < 3; ++w)
        QueueGeom([this, w] {
          RunGuarded(2 + w, [this, w] {
            for (size_t i = 0; i < Msgs.size(); ++i)
              if (Msgs[i].Group == 2 && int(i) % 3 == w && Poll(2, 2 + w))
                AddItem(std::make_unique<TMsgItemBase>(2, Msgs[i].Kind, Msgs[i].Number), {}, {}, {});
          });
        });
    }
    StartWorkers();
    WaitForWorkers();
    for (int i = 0; i < 50 && Done == 0; ++i) QCoreApplication::processEvents();
  }
  int Done = 0;

 protected:
  QString GroupCaption(int g) const override { return g == 1 ? QStringLiteral("UNU:") : QStringLiteral("DOI:"); }
  bool IsConcurrentGroup(int g) const override { return g == 2; }
};

TEST(CheckEngine, ValidityByKind) {
  struct Case {
    std::vector<TTestChecker::TMsg> Msgs;
    bool Stop;
    bool Valid;
    int Err, Conf, Warn;
  } cases[] = {
      {{}, false, true, 0, 0, 0},
      {{{1, mtWarning, 501}, {2, mtWarning, 502}}, false, true, 0, 0, 2},
      {{{1, mtWarning, 501}, {2, mtConfirmation, 403}}, false, false, 0, 1, 1},
      {{{2, mtError, 30}}, false, false, 1, 0, 0},
      {{}, true, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TTestChecker t;
    t.Msgs = c.Msgs;
    if (c.Stop) t.PollHook = [&t](int, int) { t.Stop(); };
    if (c.Stop) t.Msgs = {{1, mtWarning, 501}};
    t.Start();
    EXPECT_EQ(t.Done, 1);
    EXPECT_EQ(t.IsValid(), c.Valid);
    EXPECT_EQ(t.AllDone(), !c.Stop);
    EXPECT_EQ(t.CountMsgErr(), c.Err);
    EXPECT_EQ(t.CountMsgConfirm(), c.Conf);
    EXPECT_EQ(t.CountMsgAtent(), c.Warn);
  }
}

TEST(CheckEngine, CaptionsAndTheFinalOrder) {
  TTestChecker t;
  t.Msgs = {{1, mtWarning, 510}, {1, mtError, 30}, {2, mtWarning, 501}, {2, mtError, 12}, {2, mtError, 10}};
  t.Start();
  ASSERT_EQ(t.ListItems().size(), 7u);
  EXPECT_EQ(t.ListItems()[0].Text, U("UNU: [2]."));
  EXPECT_EQ(t.ListItems()[1].Text, U("DOI: [3]."));
  // Group 1 keeps the order of addition, group 2 (three workers) is sorted by text.
  EXPECT_EQ(t.ListItems()[2].Item->MsgNumber, 510);
  EXPECT_EQ(t.ListItems()[3].Item->MsgNumber, 30);
  QStringList g2;
  for (size_t i = 4; i < 7; ++i) g2 << t.ListItems()[i].Text;
  QStringList sorted = g2;
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; });
  EXPECT_EQ(g2, sorted);
  // With OrdMsgErrTip: errors, then warnings, each by number.
  TTestChecker k;
  k.SetOrdMsgErrTip(true);
  k.Msgs = t.Msgs;
  k.Start();
  QList<int> nr;
  for (const auto& e : k.ListItems())
    if (e.Item) nr << e.Item->MsgNumber;
  EXPECT_EQ(nr, (QList<int>{30, 510, 10, 12, 501}));
}

TEST(CheckEngine, EveryStartEndsWithOneCompletion) {
  TTestChecker t;
  t.QueueNothing = true;
  t.Start();
  EXPECT_EQ(t.Done, 1);
  EXPECT_FALSE(t.AllDone());
  EXPECT_FALSE(t.IsValid());
  t.QueueNothing = false;
  t.Start();
  EXPECT_EQ(t.Done, 2);
  EXPECT_TRUE(t.AllDone());
}

TEST(CheckEngine, EmptyWorkGivesItsLines) {
  TCheckGridCP c;
  EXPECT_EQ(RunAndWait(c), 1);
  const QStringList expected = {
      U("VERIFICARE TITULARI / PERSOANE: [1]."),
      U("VERIFICARE ACTE: [1]."),
      U("VERIFICARE IMOBILE: [1]."),
      U("VERIFICARE INFORMAŢII SUPLIMENTARE: [2]."),
      U("VERIFICARE DATE DUBLATE: [✔]."),
      U("Eroare: Nu au fost introduse persoane! Introduceţi minim o persoană."),
      GetMsgVUD(15, {}, {}, {}, true),
      GetMsgVUD(30, {}, {}, {}, true),
      GetWarningVUD(552, {}, {}, {}, true),
      GetWarningVUD(547, {}, {}, {}, true),
  };
  EXPECT_EQ(ListTexts(c), expected);
  EXPECT_EQ(c.CountMsgErr(), 3);
  EXPECT_EQ(c.CountMsgAtent(), 2);
  EXPECT_TRUE(c.AllDone());
  EXPECT_FALSE(c.IsValid());
  EXPECT_FALSE(c.TestGeometry());
}

// Two persons, two deeds and two lots of a boundary rectification that
// overlap, so that every group polls and the geometry workers report.
void FillWork(TCheckGridCP& c) {
  TPersonList pl;
  pl.Add(NaturalPerson(U("Pop"), U("Ion"), U("1800101400000")));
  pl.Add(NaturalPerson(U("Pop"), U("Ion"), U("1800101400000")));
  c.SetPersonList(pl);
  TDeedList dl;
  TDeed d;
  d.Number = U("12");
  dl.Add(d, false);
  dl.Add(d, false);
  c.SetDeedList(dl);
  TImobile im;
  im.FOperType = 11;
  im.Add(checktest::LandProperty(kImobNou, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  im.Add(checktest::LandProperty(kImobNou, {{5, 5}, {5, 15}, {15, 15}, {15, 5}}));
  c.SetImobile(im);
}

TEST(CheckEngine, StopInsideEachGroupEndsTheRun) {
  for (int g = pntPers; g <= pntVerifGeom; ++g) {
    TCheckGridCP c;
    FillWork(c);
    std::atomic<int> stoppedAt{0};
    c.PollHook = [&](int group, int) {
      if (group == g && stoppedAt.exchange(group) == 0) c.Stop();
    };
    EXPECT_EQ(RunAndWait(c), 1) << g;
    EXPECT_EQ(stoppedAt.load(), g);
    EXPECT_FALSE(c.AllDone()) << g;
    EXPECT_FALSE(c.IsValid()) << g;
    if (g < pntVerifGeom) {
      // The content groups after it never began.
      for (int later = g + 1; later <= pntDateDuble; ++later)
        EXPECT_TRUE(c.ListItems()[later - 1].Text.endsWith(U(" [0]"))) << g << " " << later;
      EXPECT_FALSE(c.ListItems()[g - 1].Text.endsWith(U("."))) << g;
    }
  }
}

TEST(CheckEngine, FailureShows300AndSkipsLaterGroups) {
  TShownErrors shown;
  TCheckGridCP c;
  FillWork(c);
  c.PollHook = [](int group, int) {
    if (group == pntActe) throw std::runtime_error("injected");
  };
  EXPECT_EQ(RunAndWait(c), 1);
  EXPECT_EQ(c.ExceptionIdx(), 2);
  EXPECT_FALSE(c.IsValid());
  ASSERT_EQ(shown.Errors.size(), 1);
  EXPECT_TRUE(shown.Errors[0].contains(U("injected"))) << shown.Errors[0].toStdString();
  EXPECT_TRUE(shown.Errors[0].contains(U("(2)"))) << shown.Errors[0].toStdString();
  for (int later = pntImob; later <= pntDateDuble; ++later)
    EXPECT_TRUE(c.ListItems()[later - 1].Text.endsWith(U(" [0]"))) << later;
  EXPECT_TRUE(ListNumbers(c, pntImob).isEmpty());
}

TEST(CheckEngine, QueuedEventRunsOnTheUiThreadDuringARun) {
  TCheckGridCP c;
  FillWork(c);
  std::atomic<bool> served{false};
  QThread* servedOn = nullptr;
  c.PollHook = [&](int group, int) {
    // The worker waits for the user-interface thread to serve a queued call.
    if (group == pntPers)
      for (int i = 0; i < 5000 && !served.load(); ++i) QThread::msleep(1);
  };
  QTimer::singleShot(0, [&] {
    servedOn = QThread::currentThread();
    served = true;
  });
  EXPECT_EQ(RunAndWait(c), 1);
  EXPECT_TRUE(served.load());
  EXPECT_EQ(servedOn, QCoreApplication::instance()->thread());
  EXPECT_TRUE(c.AllDone());
}

TEST(CheckEngine, TwoRunsGiveTheSameList) {
  TCheckGridCP c;
  FillWork(c);
  RunAndWait(c);
  const QStringList first = ListTexts(c);
  EXPECT_TRUE(c.TestGeometry());
  EXPECT_GT(ListNumbers(c, pntVerifGeom).size(), 3);
  for (int i = 0; i < 5; ++i) {
    RunAndWait(c);
    EXPECT_EQ(ListTexts(c), first);
  }
}

}  // namespace
}  // namespace plovit::cadastre

namespace plovit::cadastre {
namespace {

// A view that keeps what the engine tells it.
class TRecordingView : public TCheckMsgView {
 public:
  QStringList Captions, Counters;
  std::vector<std::pair<int, QString>> Nodes;
  void ClearAll() override { Nodes.clear(); }
  void AddGroupNode(int, const QString& caption) override { Captions << caption; }
  void SetGroupText(int, const QString& text) override { Captions << text; }
  void AddMsgNode(int group, const QString& text, std::unique_ptr<TMsgItemBase>) override {
    Nodes.push_back({group, text});
  }
  void SetCounterText(const QString& text) override { Counters << text; }
  void SortGroup(int, const TLess&) override {}
};

TEST(CheckEngine, TheHundredthMessageRecaptionsOnTheWay) {
  TRecordingView view;
  TCheckGridCP c(&view);
  TPersonList pl;
  for (int i = 0; i < 60; ++i) pl.Add(TPerson());  // 109 and 110 twice each
  c.SetPersonList(pl);
  RunAndWait(c);
  EXPECT_GE(view.Nodes.size(), 100u);
  EXPECT_TRUE(view.Captions.contains(QStringLiteral("VERIFICARE TITULARI / PERSOANE: [100]")));
  EXPECT_TRUE(view.Counters.contains(QStringLiteral("(100)")));
  EXPECT_TRUE(c.ListItems().empty());
  EXPECT_EQ(view.Counters.last(), QStringLiteral("(") + QString::number(c.CountMsg()) + QStringLiteral(")"));
}

}  // namespace
}  // namespace plovit::cadastre

namespace plovit::cadastre {
namespace {

TEST(CheckEngine, AStartDuringARunEndsTheOldRunFirst) {
  TCheckGridCP c;
  FillWork(c);
  int first = 0, second = 0;
  c.PollHook = [](int, int) { QThread::msleep(1); };
  c.StartCheckAll(true, [&](TCheckEngine*) { ++first; });
  c.StartCheckAll(true, [&](TCheckEngine*) { ++second; });
  c.WaitForWorkers();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(c.AllDone());
}

}  // namespace
}  // namespace plovit::cadastre
