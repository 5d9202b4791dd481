// The remembered contract values: written into "VUD.ini" beside its other
// sections, read back by python3's configparser and by a second run; a file
// that cannot be written is tried a bounded number of times and reported
// once; the zoom text at its bounds.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "MsgSink.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "ValSettings.h"

namespace plovit::cadastre {
namespace {

struct CountingSink : TMsgSink {
  int errors = 0, sleeps = 0;
  void ShowErrMsg(const QString&, bool, bool, bool) override { ++errors; }
  void Sleep(int) override { ++sleeps; }
  bool TakesFormlessMessages() const override { return true; }
};

TEST(ValSettings, RememberedBetweenTwoRunsBesideOtherSections) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString file = dir.filePath("VUD.ini");
  {
    TIniFis other(file, false);
    other.WriteString(QStringLiteral("Other"), QStringLiteral("Key"), QStringLiteral("kept"));
    ASSERT_TRUE(other.UpdateFile());
  }
  TValSettings s;
  s.FilterIdx = 2;
  s.Contract.NL = QStringLiteral("4");
  s.Contract.NSL = QStringLiteral("2b");
  s.Contract.NPV = QStringLiteral("17");
  s.DataPV = 46000;
  s.Contract.F1 = 91.5, s.Contract.F2 = 230.25, s.Contract.PN = 12, s.Contract.PD = 45, s.Contract.PL = 60;
  s.Contract.TVA = 21, s.Contract.PH = 70.5, s.Contract.PLH = 90, s.Contract.PSL = 33.33, s.Contract.NZ = 1;
  s.Contract.H = 500;
  ASSERT_TRUE(SaveValSettings(file, s));

  const QString section = test::PyIniSection(file, QString::fromLatin1(kValSection));
  for (const char* line : {"FilterIdx=2", "NrLivr=4", "NrSubLivr=2b", "NrPV=17", "CotaTVA=21", "ProcNeident=12",
                           "ProcDispCL=45", "PretImobIntrav=230.25", "PretImobExtrav=91.5", "ProcLivrImob=60",
                           "PretPerHa=70.5", "ProcLivr=90", "ProcSubLivr=33.33", "NrZecLei=1"})
    EXPECT_TRUE(section.split(u'\n').contains(QString::fromLatin1(line))) << line << "\n" << section.toStdString();
  EXPECT_FALSE(section.contains("Penalit")) << "the penalties are not remembered";
  EXPECT_EQ(test::PyIniSection(file, QStringLiteral("Other")).trimmed(), QStringLiteral("Key=kept"));

  TValSettings r;
  ReadValSettings(TIniFis(file, true), r);
  EXPECT_EQ(r.FilterIdx, 2);
  EXPECT_EQ(r.Contract.NSL, QStringLiteral("2b"));
  EXPECT_DOUBLE_EQ(r.DataPV, 46000);
  EXPECT_DOUBLE_EQ(r.Contract.F2, 230.25);
  EXPECT_DOUBLE_EQ(r.Contract.PSL, 33.33);
  EXPECT_EQ(r.Contract.NZ, 1);
  EXPECT_DOUBLE_EQ(r.Contract.H, 0);
}

TEST(ValSettings, DefaultsAndTheDateOnlyWithAReportNumber) {
  QTemporaryDir dir;
  const QString file = dir.filePath("VUD.ini");
  {
    TIniFis ini(file, false);
    ini.WriteString(QString::fromLatin1(kValSection), QStringLiteral("NrPV"), QString());
    ini.WriteDate(QString::fromLatin1(kValSection), QStringLiteral("DataPV"), 45000);
    ini.WriteInteger(QString::fromLatin1(kValSection), QStringLiteral("NrZecLei"), 7);
    ASSERT_TRUE(ini.UpdateFile());
  }
  TValSettings s;
  s.DataPV = 46100;
  ReadValSettings(TIniFis(file, true), s);
  EXPECT_DOUBLE_EQ(s.DataPV, 46100);
  EXPECT_EQ(s.Contract.NZ, 2);
  EXPECT_DOUBLE_EQ(s.Contract.F1, 84);
  EXPECT_DOUBLE_EQ(s.Contract.F2, 218.4);
  EXPECT_EQ(s.Contract.NL, QStringLiteral("1"));
}

TEST(ValSettings, AnUnwritableFileIsTriedABoundedNumberOfTimesThenReported) {
  QTemporaryDir dir;
  CountingSink sink;
  SetMsgSink(&sink);
  EXPECT_FALSE(SaveValSettings(dir.filePath("missing/folder/VUD.ini"), TValSettings{}, 3));
  SetMsgSink(nullptr);
  EXPECT_EQ(sink.sleeps, 2);
  EXPECT_EQ(sink.errors, 1);
}

TEST(ValSettings, ZoomTextAtItsBounds) {
  const std::pair<const char*, int> cases[] = {{"100%", 100}, {" 250 % ", 100}, {"  75% ", 75}, {"1", 1},
                                               {"1000%", 1000}, {"1001", 100}, {"0%", 100}, {"-5", 100},
                                               {"abc", 100}, {"", 100}, {"50%%", 100}, {"\t60", 100}};
  for (auto [text, want] : cases) EXPECT_EQ(ParseZoomText(QString::fromLatin1(text)), want) << '"' << text << '"';
}

}  // namespace
}  // namespace plovit::cadastre
