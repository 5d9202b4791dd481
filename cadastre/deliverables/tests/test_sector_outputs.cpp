// The contests file of a sector (bytes against a golden file, python3's csv
// reader with utf-8-sig, natural order, quoting, nothing written when there
// is no contest or the run was stopped, a held file left alone) and the
// previews' names, private folder and free-name rule under a held lock.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/file.h>
#include <unistd.h>

#include "Contested.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "SectorOutputsSC.h"
#include "TestDataDir.h"
#include "VudGlobals.h"
#include "WinFct.h"
#include "WorkRowStore.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

struct TRecSink : TMsgSink {
  QStringList errors, asked;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    asked << text;
    return mrNo;
  }
};

struct TContestRow {
  int nr;
  const char* last;
  const char* first;
  const char* stare;
};

// The contests of one row as its cell holds them.
QString ContestCell(std::initializer_list<TContestRow> rows) {
  TContestedList list;
  for (const TContestRow& s : rows) {
    TContested c;
    c.ContestNr = s.nr;
    c.ContestDate = 46372;  // 16.12.2026
    c.SolutionNr = s.nr + 100;
    c.SolutionDate = 46373;
    c.Stare = QString::fromUtf8(s.stare);
    c.AltaPers.PersType = 0;
    c.AltaPers.SetLastName(QString::fromUtf8(s.last));
    c.AltaPers.SetFirstName(QString::fromUtf8(s.first));
    c.AltaPers.CnpCui = QStringLiteral("1800101123456");
    list.Add(c, false);
  }
  return list.SaveToCsvString(u',');
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString RunPy(const QString& script, const QStringList& args) {
  QProcess py;
  py.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + args);
  if (!py.waitForFinished(60000)) return QStringLiteral("python3 did not finish");
  return QString::fromUtf8(py.readAllStandardOutput() + py.readAllStandardError()).trimmed();
}

class SectorOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    ResetVudGlobals();
    SetTextSeparators(QStringLiteral(","), QStringLiteral(","), QString::fromUtf8("şi"), {}, {});
    SetMsgSink(&sink);
    ProcessRunning = true;
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    ProcessRunning = false;
  }
  QString Path(const QString& n) const { return tmp.filePath(n); }
  // Three properties: the first with two contests (a state with a comma and
  // quotes, one with a line break, diacritics; the letter after a quote or a
  // line break keeps its case, as proper case capitalises only after a blank,
  // ",", "-", ".", ";" or a digit), the second with none, the third with
  // nine, so the running numbers pass 10.
  void ThreeProperties(TFileDocCad& w) {
    TMemRowStore rows(kSectorColCount, 4);
    rows.SetCell(wcIdTeren, 1, "501");
    rows.SetCell(wcContestatii, 1,
                 ContestCell({{3, "Pop", "Ana", "admisă, în \"parte\""}, {4, "Ștefan", "Ion-Țuțu", "respinsă\nde comisie"}}));
    rows.SetCell(wcIdTeren, 2, "502");
    rows.SetCell(wcIdTeren, 3, "503");
    rows.SetCell(wcContestatii, 3,
                 ContestCell({{1, "A", "a", "în lucru"}, {2, "B", "b", "în lucru"}, {5, "C", "c", "în lucru"},
                              {6, "D", "d", "în lucru"}, {7, "E", "e", "în lucru"}, {8, "F", "f", "în lucru"},
                              {9, "G", "g", "în lucru"}, {10, "H", "h", "în lucru"}, {11, "I", "i", "în lucru"}}));
    w.Rows().TakeRows(rows);
  }
  QTemporaryDir tmp;
  TRecSink sink;
};

TEST_F(SectorOutputs, ContestsFileIsByteExactAndReadByCsv) {
  TFileDocCad w(true);
  ThreeProperties(w);
  const QString csv = Path("S7_contestatii.csv");
  QString why;
  ASSERT_TRUE(SaveContestCsvSC(w, csv, false, &why)) << why.toStdString();
  const QByteArray bytes = ReadAll(csv);
  const QByteArray golden = ReadAll(plovit::test::TestDataDir() + "/data/contests_sc.csv");
  ASSERT_FALSE(golden.isEmpty());
  EXPECT_EQ(bytes.toStdString(), golden.toStdString());
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(bytes.count("\r\n"), 13) << "every line ends in CR LF, none inside a field";
  EXPECT_EQ(bytes.count('\n'), 13);

  PLOVIT_REQUIRE_TOOL("python3");
  EXPECT_EQ(RunPy("import csv,sys\n"
                  "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline='')))\n"
                  "print(len(rows), sorted(set(len(r) for r in rows)), rows[0][:2], rows[1][7])\n"
                  "print([r[0] for r in rows[2:]])\n"
                  "print(rows[2][8]); print(rows[3][5], rows[3][6], rows[3][8])",
                  {csv}),
            QString::fromUtf8("13 [10] ['sep', 'here'] Cadgen Number Imobil\n"
                              "['1', '2', '3', '4', '5', '6', '7', '8', '9', '10', '11']\n"
                              "Admisă, În ″parte″\n"
                              "ȘTEFAN ION-ȚUȚU Respinsă de Comisie"));
}

TEST_F(SectorOutputs, StatesWithoutDiacriticsWhenAsked) {
  TFileDocCad w(true);
  ThreeProperties(w);
  QStringList lines;
  ASSERT_TRUE(ContestCsvLinesSC(w, true, lines));
  ASSERT_EQ(lines.size(), 13);
  EXPECT_TRUE(lines[2].endsWith(QString::fromUtf8("501,\"Admisa, In ″parte″\","))) << lines[2].toStdString();
  EXPECT_TRUE(lines[3].contains(QString::fromUtf8("ȘTEFAN,ION-ȚUȚU,501,Respinsa de Comisie,")))
      << "only the states lose their diacritics: " << lines[3].toStdString();
}

TEST_F(SectorOutputs, NothingWrittenWithoutContestsWhenStoppedOrHeld) {
  const QString csv = Path("out.csv");
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("old bytes");
  f.close();
  QString why;

  TFileDocCad none(true);
  TMemRowStore rows(kSectorColCount, 2);
  rows.SetCell(wcIdTeren, 1, "1");
  none.Rows().TakeRows(rows);
  EXPECT_FALSE(SaveContestCsvSC(none, csv, false, &why));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("contestaţii"))) << sink.errors[0].toStdString();

  TFileDocCad w(true);
  ThreeProperties(w);
  ProcessRunning = false;
  EXPECT_FALSE(SaveContestCsvSC(w, csv, false, &why));
  EXPECT_TRUE(why.contains("Stopped"));
  ProcessRunning = true;

  const int fd = ::open(QFile::encodeName(csv).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  // Another process holds the lock (the child keeps the locked descriptor).
  const pid_t child = fork();
  if (child == 0) {
    ::pause();
    _exit(0);
  }
  ::close(fd);
  EXPECT_FALSE(SaveContestCsvSC(w, csv, false, &why));
  EXPECT_FALSE(sink.asked.isEmpty()) << "the user is asked to close the file";
  ::kill(child, SIGTERM);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(ReadAll(csv), QByteArray("old bytes"));
}

TEST(SectorPreviews, NamesAndProposedFile) {
  ResetVudGlobals();
  struct TCase {
    TPrevDocKind kind;
    const char* id;
    const char* unit;
    const char* building;
    const char* want;
  } cases[] = {
      {TPrevDocKind::FisaImob, "501", "", "", "501.pdf"},
      {TPrevDocKind::FisaImob, "../x", "", "", ".._x.pdf"},
      {TPrevDocKind::FisaUI, "501", "501-C1-U2", "", "501-C1-U2.pdf"},
      {TPrevDocKind::PagRegistru, "501", "", "", "S7_Registrul_cadastral_al_imobilelor_ŞIRIA_501.pdf"},
      {TPrevDocKind::RegistruUI, "501", "", "C1", "S7_UI_501_C1_Registrul_cadastral_al_imobilelor_ŞIRIA.pdf"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(PrevDocFileName(c.kind, c.id, c.unit, QStringLiteral("7"), QString::fromUtf8("Şiria"), c.building),
              QString::fromUtf8(c.want));
  EXPECT_EQ(ContestCsvFileNameSC("/w/sect/S7.SCxml"), "/w/sect/S7_contestatii.csv");
  EXPECT_EQ(ContestCsvFileNameSC(""), "");
}

TEST(SectorPreviews, PrivateFolderAndHeldFileGetsNextName) {
  QTemporaryDir run;
  ASSERT_TRUE(run.isValid());
  qputenv("PLOVIT_RUNTIME_DIR", QFile::encodeName(run.filePath("rt")));
  QString err;
  const QString dir = PrevDocFolder(&err);
  ASSERT_FALSE(dir.isEmpty()) << err.toStdString();
  EXPECT_EQ(QFile::permissions(dir) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);

  const QString want = dir + "501.pdf";
  EXPECT_EQ(MakeUniquePdfName(want), want) << "a free name is kept";
  QFile f(want);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_EQ(MakeUniquePdfName(want), want) << "a file nobody holds is deleted";
  EXPECT_FALSE(QFile::exists(want));

  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("shown");
  f.close();
  // A viewer stand-in: a child process keeps the file open under a shared
  // lock (taken before the fork, so it holds from the start).
  const int fd = ::open(QFile::encodeName(want).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_SH), 0);
  const pid_t child = fork();
  if (child == 0) {
    ::pause();
    _exit(0);
  }
  ::close(fd);
  ASSERT_TRUE(IsFileHeld(want));
  const QString next = MakeUniquePdfName(want);
  EXPECT_EQ(next, dir + "501 (1).pdf");
  EXPECT_EQ(ReadAll(want), QByteArray("shown")) << "the held file is left alone";
  ::kill(child, SIGTERM);
  ::waitpid(child, nullptr, 0);
  qunsetenv("PLOVIT_RUNTIME_DIR");
}

}  // namespace
