// The frame of the UAT reports written into the list kept in memory and
// dumped as text: a full run, an empty section, a stopped run, a file that
// could not be read, and the step loop's stop and event pumping.
#include <gtest/gtest.h>

#include "MsgListSC.h"
#include "UATReport.h"

namespace plovit::cadastre::sc {
namespace {

struct TReportFixture : ::testing::Test {
  TMsgListSC list;
  qint64 now = 0;
  void SetUp() override {
    SetMsgListViewSC(&list);
    ClearAllMsgSC();
  }
  void TearDown() override {
    ProcessRunningSC().store(false);
    SetMsgListViewSC(nullptr);
  }
  std::function<qint64()> Clock() {
    return [this] { return now; };
  }
};

TReportLine Entry(const QString& text, int row, const QString& file = {}, int rowFile = 0, int colFile = 0) {
  TReportLine l;
  l.Text = text;
  l.Bind.Col = 2, l.Bind.Row = row;
  l.Bind.FileSC = file, l.Bind.RowFileSC = rowFile, l.Bind.ColFileSC = colFile;
  return l;
}

TEST(TReportTexts, ElapsedAndSectionCaptions) {
  EXPECT_EQ(FormatElapsedSC(0), QStringLiteral("00:00:00.000"));
  EXPECT_EQ(FormatElapsedSC(3723004), QStringLiteral("01:02:03.004"));
  EXPECT_EQ(FormatElapsedSC(-5), QStringLiteral("00:00:00.000"));
  EXPECT_EQ(SectionCaptionSC(QStringLiteral("A:"), 3), QStringLiteral("A: [3]"));
  EXPECT_EQ(SectionCaptionSC(QStringLiteral("A:"), 0), QString::fromUtf8("A: [\u2714]"));
}

using TReportFrame = TReportFixture;

TEST_F(TReportFrame, FullRunGolden) {
  TUATReportRun run(Clock());
  run.Begin(QStringLiteral("RAPORT X"));
  EXPECT_TRUE(ProcessRunningSC().load());
  EXPECT_TRUE(list.StopEnabled());
  run.AddHeader(QStringLiteral("Fişier: „a.mdb”"));
  run.AddEmptyLine();
  // Natural order: 2 before 10, case ignored.
  std::vector<TReportLine> e{Entry("Sector 10", 3, "/w/s10.xml", 7, 6), Entry("sector 2", 1),
                             Entry("Sector 2b", 2)};
  e[0].Children.push_back(Entry("z child", 3));
  e[0].Children.push_back(Entry("a child", 3));
  run.WriteSection(QStringLiteral("SECŢIUNE:"), e);
  run.WriteSection(QStringLiteral("GOL:"), {});
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(run.Step());
  now = 3723004;
  run.Finish({QStringLiteral("Număr: 3"), QStringLiteral("Altul: 0")});
  EXPECT_FALSE(ProcessRunningSC().load());
  EXPECT_FALSE(list.StopEnabled());
  const QString expected = QString::fromUtf8(
      "**RAPORT X**\n"
      "     Fişier: „a.mdb”\n"
      "\n"
      "**SECŢIUNE: [3]**\n"
      "  sector 2 @2,1\n"
      "  Sector 2b @2,2\n"
      "  Sector 10 @2,3 -> s10.xml:7,6\n"
      "    z child @2,3\n"
      "    a child @2,3\n"
      "**GOL: [\u2714]**\n"
      "____________________________________________________________\n"
      "**Indicatori finali**\n"
      "     Număr: 3\n"
      "     Altul: 0\n"
      "Timp scurs: 01:02:03.004\n"
      "\n");
  EXPECT_EQ(DumpReportSC(list), expected);
  EXPECT_EQ(list.Shown(), list.LastNode());
  // The counter: one per entry directly under a section.
  ASSERT_FALSE(list.CounterTexts.isEmpty());
  EXPECT_EQ(list.CounterTexts.last(), QStringLiteral("(3)"));
}

TEST_F(TReportFrame, StoppedRunHasNoIndicatorsAndNamesUnreadFiles) {
  TUATReportRun run(Clock());
  run.Begin(QStringLiteral("RAPORT"));
  run.NoteUnreadFile(4, QStringLiteral("/w/s4.xml"), QStringLiteral("fişierul nu poate fi citit"));
  ASSERT_TRUE(run.Step());
  StopProcessSC();  // the window's Stop
  EXPECT_EQ(list.StopClicks, 1);
  EXPECT_FALSE(run.Step());
  EXPECT_TRUE(run.Stopped());
  EXPECT_FALSE(run.Step());  // stays stopped
  run.Finish({QStringLiteral("Număr: 1")});
  const QString expected = QString::fromUtf8(
      "**RAPORT**\n"
      "**FIŞIERE DE SECTOR NECITITE: [1]**\n"
      "  /w/s4.xml: fişierul nu poate fi citit @4,4\n"
      "____________________________________________________________\n"
      "Oprire forţată. Aşteptaţi ...\n");
  EXPECT_EQ(DumpReportSC(list), expected);
  // A second end writes nothing more.
  run.Finish({});
  EXPECT_EQ(DumpReportSC(list), expected);
}

TEST_F(TReportFrame, UnreadFilesAreCountedInTheIndicators) {
  TUATReportRun run(Clock());
  run.Begin(QStringLiteral("R"));
  run.NoteUnreadFile(1, QStringLiteral("b.xml"), QStringLiteral("lipseşte"));
  run.NoteUnreadFile(0, QStringLiteral("a.xml"), QStringLiteral("lipseşte"));
  run.Finish({QStringLiteral("I: 1")});
  const QString dump = DumpReportSC(list);
  EXPECT_TRUE(dump.contains(QString::fromUtf8("**FIŞIERE DE SECTOR NECITITE: [2]**\n  a.xml: lipseşte @4,0\n  b.xml")));
  EXPECT_TRUE(dump.contains(QString::fromUtf8("     I: 1\n     Număr fişiere de sector necitite: 2\nTimp scurs")));
}

// The view's event pump, counted.
class TPumpList : public TMsgListSC {
 public:
  int Pumps = 0;
  std::function<void()> OnPump;
  void ProcessEvents() override {
    ++Pumps;
    if (OnPump) OnPump();
  }
};

TEST(TReportSteps, EventsEveryHundredStepsAndAStopSeenThere) {
  TPumpList list;
  SetMsgListViewSC(&list);
  {
    TUATReportRun run;
    run.Begin(QStringLiteral("R"));
    const int before = list.Pumps;
    for (int i = 0; i < 250; ++i) ASSERT_TRUE(run.Step());
    EXPECT_EQ(list.Pumps - before, 2);
    // Stop pressed while the events run: the step that pumped reports it.
    list.OnPump = [] { ProcessRunningSC().store(false); };
    int steps = 0;
    while (run.Step()) ++steps;
    EXPECT_EQ(steps, 49);
  }
  // Leaving the scope without Finish gives the process back as stopped.
  EXPECT_FALSE(ProcessRunningSC().load());
  EXPECT_TRUE(DumpReportSC(list).endsWith(QString::fromUtf8("Oprire forţată. Aşteptaţi ...\n")));
  SetMsgListViewSC(nullptr);
}

}  // namespace
}  // namespace plovit::cadastre::sc
