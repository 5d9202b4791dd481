// The drawing batch one file at a time, against a CAD played in this
// process: it "saves" the copy it was given a moment after the script came,
// or never answers. What must hold: the user's drawing is replaced only by a
// copy the CAD saved; a row that fails, a silent CAD and a stop leave every
// file as it was; the wait ends at its limit and answers Stop within a step.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "GenCMDwgBatch.h"
#include "MyIniFis.h"

namespace plovit::cadastre::editing {
namespace {

std::map<QString, QByteArray> Hashes(const QString& dir) {
  std::map<QString, QByteArray> h;
  QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    QFile file(f);
    if (file.open(QIODevice::ReadOnly))
      h[QDir(dir).relativeFilePath(f)] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
  }
  return h;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The CAD of the test: rows in silent never answer, rows in empty give no
// script; any other row's copy is written "drawn N" and answered 150 ms later.
struct TPlayedCad {
  std::set<int> silent, empty, notLoading, notOpening, staleOnly;
  bool answered = false, running = true;
  QStringList opened;
  int sent = 0;
  TCMDrawLink Link() {
    TCMDrawLink l;
    l.RowLoads = [this](const TCMDrawJob& j) { return !notLoading.count(j.Row); };
    l.AskOverwrite = [](const QString&) { return 6; };
    l.OpenInCad = [this](const TCMDrawJob& j, const QString& work) {
      opened << work;
      return !notOpening.count(j.Row);
    };
    l.Send = [this](const TCMDrawJob& j, const QString& work) {
      if (empty.count(j.Row)) return false;
      ++sent;
      if (!silent.count(j.Row))
        QTimer::singleShot(150, [this, j, work] {
          // A stale answer: the flag set by a drawing handed over earlier, this copy never saved.
          QFile f(work);
          if (!staleOnly.count(j.Row) && f.open(QIODevice::WriteOnly)) f.write("drawn " + QByteArray::number(j.Row));
          answered = true;
        });
      return true;
    };
    l.ClearAnswer = [this] { answered = false; };
    l.Answered = [this] { return answered; };
    l.Running = [this] { return running; };
    l.Pump = Pump;
    l.GoOnAfterTimeout = [](const TCMDrawJob&) { return true; };
    return l;
  }
};

class CMDwgBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    tpl = Path("PAD.dwg");
    Put(tpl, "template");
    for (int r = 1; r <= 3; ++r) jobs.push_back({r, 0, Path(QStringLiteral("L%1/PAD L%1.dwg").arg(r))});
    for (int r = 1; r <= 3; ++r) ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("L%1").arg(r))));
    Put(jobs[1].Dwg, "the user's drawing of L2");
  }
  QString Path(const QString& n) const { return tmp.path() + QLatin1Char('/') + n; }
  QTemporaryDir tmp;
  QString tpl;
  std::vector<TCMDrawJob> jobs;
  TPlayedCad cad;
};

TEST_F(CMDwgBatch, EveryRowDrawnOneAfterAnotherAndTheOldDrawingKept) {
  const TCMDrawBatch b = RunDrawBatchCM(jobs, tpl, 20000, cad.Link());
  EXPECT_TRUE(b.RanToEnd());
  EXPECT_EQ(b.Saved, 3);
  ASSERT_EQ(b.Jobs.size(), 3u);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(ReadAll(jobs[r - 1].Dwg), "drawn " + QByteArray::number(r));
  EXPECT_EQ(ReadAll(jobs[1].Dwg + QStringLiteral(".tmp")), QByteArray("the user's drawing of L2"));
  // The CAD opened a new copy each time, never the user's drawing.
  ASSERT_EQ(cad.opened.size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_NE(cad.opened[i], jobs[i].Dwg);
  // No working copy is left behind.
  for (const auto& [name, hash] : Hashes(tmp.path())) EXPECT_FALSE(name.contains(".plvnew-")) << name.toStdString();
}

TEST_F(CMDwgBatch, RowsThatFailLeaveTheirDrawingByteForByte) {
  struct Case {
    const char* what;
    std::set<int> TPlayedCad::*set;
    TCMDrawEnd end;
  };
  const Case cases[] = {{"data does not load", &TPlayedCad::notLoading, TCMDrawEnd::NotLoaded},
                        {"CAD cannot open it", &TPlayedCad::notOpening, TCMDrawEnd::NotOpened},
                        {"nothing to draw", &TPlayedCad::empty, TCMDrawEnd::NothingSent},
                        {"CAD never answers", &TPlayedCad::silent, TCMDrawEnd::TimedOut}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPlayedCad played;
    (played.*c.set).insert(2);
    const auto before = Hashes(Path("L2"));
    const TCMDrawBatch b = RunDrawBatchCM(jobs, tpl, 1500, played.Link());
    EXPECT_TRUE(b.RanToEnd());
    EXPECT_EQ(b.Saved, 2);
    EXPECT_EQ(b.Count(c.end), 1);
    ASSERT_EQ(b.Jobs.size(), 3u);
    EXPECT_EQ(b.Jobs[1].End, c.end);
    EXPECT_EQ(Hashes(Path("L2")), before);
    EXPECT_EQ(ReadAll(jobs[2].Dwg), QByteArray("drawn 3"));  // the batch went on
  }
}

// An answer that comes while the copy was never saved (a late "FILE_SAVED" of
// an earlier drawing) does not count: the row waits on to its limit and the
// drawing keeps its old bytes.
TEST_F(CMDwgBatch, AnAnswerWithoutTheCopySavedIsNotTheRowsAnswer) {
  cad.staleOnly = {2};
  const auto before = Hashes(Path("L2"));
  const TCMDrawBatch b = RunDrawBatchCM(jobs, tpl, 1500, cad.Link());
  ASSERT_EQ(b.Jobs.size(), 3u);
  EXPECT_EQ(b.Jobs[1].End, TCMDrawEnd::TimedOut);
  EXPECT_EQ(b.Saved, 2);
  EXPECT_EQ(Hashes(Path("L2")), before);
}

// While a row's drawing is awaited only the window it was opened in
// answers for it; an answer of another window (a CAD left from an earlier
// batch) is set aside with its reason. Outside a wait, and with a window not
// known, every answer counts.
// The window of a drawing just opened: a new one first; a window that held
// a drawing of that name before the opening only once the grace has passed
// (a CAD that reopens in its own window); none while there is none.
TEST(CMCadWindowPick, ANewWindowFirstAnEarlierOneOnlyAfterTheGrace) {
  struct TCase {
    std::vector<quint64> before, now;
    qint64 elapsed;
    quint64 want;
  } cases[] = {
      {{}, {}, 5000, 0},          {{}, {4}, 0, 4},           {{3}, {3}, 100, 0},
      {{3}, {3, 4}, 100, 4},      {{3}, {3}, 2000, 3},       {{3, 5}, {5, 3, 9}, 0, 9},
  };
  for (const TCase& c : cases) EXPECT_EQ(PickOpenedCadWindowCM(c.before, c.now, c.elapsed, 2000), c.want);
}

TEST(CMCadAnswers, OnlyTheAwaitedWindowAnswersDuringAWait) {
  TCMCadAnswers a;
  QString why;
  EXPECT_TRUE(a.Take(7, &why)) << "no wait: any answer";
  a.Await(5);
  EXPECT_FALSE(a.Take(7, &why));
  EXPECT_TRUE(why.contains(QStringLiteral("window 7"))) << why.toStdString();
  EXPECT_TRUE(why.contains(QStringLiteral("window 5"))) << why.toStdString();
  EXPECT_TRUE(a.Take(5));
  EXPECT_TRUE(a.Take(0)) << "a sender not known";
  a.Done();
  EXPECT_TRUE(a.Take(7));
  a.Await(0);
  EXPECT_TRUE(a.Take(7)) << "the row's window not known";
}

// The row's request number: the same window's answer to an earlier request
// is a late one and set aside; a plain answer counts by its window alone.
TEST(CMCadAnswers, ALateAnswerOfTheSameWindowIsSetAside) {
  TCMCadAnswers a;
  a.Await(5, 12);
  EXPECT_EQ(a.Request(), 12u);
  struct {
    quint64 sender, request;
    bool counts;
  } cases[] = {{5, 12, true}, {5, 0, true}, {0, 12, true}, {5, 11, false}, {0, 11, false}, {7, 12, false}};
  for (const auto& c : cases) {
    QString why;
    EXPECT_EQ(a.Take(c.sender, c.request, &why), c.counts) << c.sender << ' ' << c.request;
    EXPECT_EQ(why.isEmpty(), c.counts) << why.toStdString();
  }
  QString why;
  a.Take(5, 11, &why);
  EXPECT_TRUE(why.contains(QStringLiteral("late"))) << why.toStdString();
  EXPECT_TRUE(why.contains(QStringLiteral("request 11"))) << why.toStdString();
  EXPECT_TRUE(why.contains(QStringLiteral("request 12"))) << why.toStdString();
  a.Done();
  EXPECT_TRUE(a.Take(5, 11)) << "no wait: any answer";
  a.Await(5);
  EXPECT_TRUE(a.Take(5, 11)) << "a row without a number takes any of its window";
}

TEST_F(CMDwgBatch, SilentCadEndsTheRowAtTheLimitAndTheUserChoosesToStop) {
  cad.silent = {1};
  TCMDrawLink l = cad.Link();
  int asked = 0;
  l.GoOnAfterTimeout = [&](const TCMDrawJob& j) {
    ++asked;
    EXPECT_EQ(j.Row, 1);
    return false;
  };
  QElapsedTimer t;
  t.start();
  const TCMDrawBatch b = RunDrawBatchCM(jobs, tpl, 800, l);
  EXPECT_GE(t.elapsed(), 800);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(b.Ended);
  EXPECT_FALSE(b.RanToEnd());
  EXPECT_EQ(b.Saved, 0);
  EXPECT_EQ(cad.sent, 1);  // the next rows were not started
  EXPECT_FALSE(QFileInfo::exists(jobs[0].Dwg));
}

TEST_F(CMDwgBatch, StopWhileWaitingAnswersWithinASecond) {
  cad.silent = {1, 2, 3};
  QElapsedTimer t;
  QTimer::singleShot(300, [&] {
    cad.running = false;
    t.start();
  });
  const auto before = Hashes(tmp.path());
  const TCMDrawBatch b = RunDrawBatchCM(jobs, tpl, 120000, cad.Link());
  EXPECT_TRUE(t.isValid());
  EXPECT_LT(t.elapsed(), 1000);
  EXPECT_TRUE(b.Stopped);
  EXPECT_EQ(b.Saved, 0);
  EXPECT_EQ(Hashes(tmp.path()), before);
}

TEST_F(CMDwgBatch, OverwriteAnswersAndAMissingTemplate) {
  // No keeps the drawing and goes on; Cancel ends the batch there.
  TCMDrawLink l = cad.Link();
  l.AskOverwrite = [](const QString&) { return 7; };
  TCMDrawBatch b = RunDrawBatchCM(jobs, tpl, 20000, l);
  EXPECT_EQ(b.Count(TCMDrawEnd::Declined), 1);
  EXPECT_EQ(b.Saved, 2);
  EXPECT_EQ(ReadAll(jobs[1].Dwg), QByteArray("the user's drawing of L2"));
  l.AskOverwrite = [](const QString&) { return 2; };
  b = RunDrawBatchCM(jobs, tpl, 20000, l);
  EXPECT_TRUE(b.Cancelled);
  EXPECT_EQ(b.Saved, 0);
  EXPECT_TRUE(b.Jobs.empty());
  // A template that cannot be read ends the batch with its reason, nothing touched.
  const auto before = Hashes(tmp.path());
  b = RunDrawBatchCM(jobs, Path("lipsa.dwg"), 20000, cad.Link());
  EXPECT_FALSE(b.Failed.isEmpty());
  EXPECT_EQ(b.Saved, 0);
  EXPECT_EQ(Hashes(tmp.path()), before);
}

TEST(CMCadWait, EndsOnTheAnswerTheLimitOrTheStop) {
  int pumps = 0;
  const auto pump = [&](int ms) {
    ++pumps;
    EXPECT_LE(ms, kCMCadWaitStepMs);
    Pump(ms);
  };
  bool answered = false, running = true;
  QTimer::singleShot(200, [&] { answered = true; });
  EXPECT_EQ(WaitCadAnswerCM([&] { return answered; }, [&] { return running; }, pump, 10000), TCMWaitEnd::Answered);
  EXPECT_GT(pumps, 0);
  answered = false;
  EXPECT_EQ(WaitCadAnswerCM([&] { return answered; }, [&] { return running; }, pump, 300), TCMWaitEnd::TimedOut);
  running = false;
  answered = true;  // a stop wins over a late answer
  EXPECT_EQ(WaitCadAnswerCM([&] { return answered; }, [&] { return running; }, pump, 300), TCMWaitEnd::Stopped);
}

}  // namespace
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::editing {
namespace {

// The wait's limit: the one given, else the editor's setting in seconds (at
// least one second), else the default.
TEST(CMCadWaitLimit, GivenThenTheSettingThenTheDefault) {
  QTemporaryDir dir;
  const QString opt = dir.filePath(QStringLiteral("opt.ini"));
  EXPECT_EQ(CMCadWaitLimitMs(opt), kCMCadWaitDefaultSec * 1000);
  EXPECT_EQ(CMCadWaitLimitMs(opt, 2500), 2500);
  for (const auto& [sec, ms] : {std::pair{7, 7000}, std::pair{0, 1000}, std::pair{-3, 1000}}) {
    IniWriteValue(opt, QStringLiteral("GenCM settings"), QStringLiteral("CadWaitSec"), sec);
    EXPECT_EQ(CMCadWaitLimitMs(opt), ms) << sec;
  }
  EXPECT_EQ(CMCadWaitLimitMs(opt, 300), 300);
}

}  // namespace
}  // namespace plovit::cadastre::editing
