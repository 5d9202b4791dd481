// A row's records read and checked before a batch uses it, and the chosen
// rows written together as one exchange file, read back by our schema and
// checker and by the exchange reader.
#include <QCryptographicHash>
#include <QDir>
#include <QSet>
#include <QDirIterator>
#include <QFile>
#include <map>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../../../../common/tests/FakeSink.h"
#include "AncpiTestKit.h"
#include "FileDocCad.h"
#include "GenCMBatch.h"
#include "PlovitTest.h"
#include "SirutaVUD.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

using ancpitest::FillCpWork;
using ancpitest::TAncpiWork;

constexpr QChar kCsv = u',';

// Three works that share their holders; work n has its own land-book number.
void FillRows(TMemRowStore& rows, int count = 3) {
  TMemRowStore fresh(kCadMultiColCount, count + 1);
  for (int r = 1; r <= count; ++r) {
    TAncpiWork w;
    FillCpWork(w);
    w.imobile.GetImobil(0)->FNrCF = QString::number(50120 + r);
    w.imobile.GetImobil(0)->FNrIE = QString::number(50120 + r);
    fresh.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
    fresh.SetCell(wcImobil, r, w.imobile.SaveToCsvString(kCsv));
    fresh.SetCell(wcPersoane, r, w.persons.SaveToCsvString(kCsv));
    fresh.SetCell(wcActe, r, w.deeds.SaveToCsvString(kCsv));
  }
  rows.TakeRows(fresh);
}

class CMBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    // The localities the works' addresses name.
    const QString path = Path("siruta.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Flore\xC5\x9Fti;12;Cluj-Napoca;2\n"
            "202;200;23;Luna de Sus;12;;\n");
    f.close();
    ResetVocabRegisters();
    ASSERT_TRUE(ObjSiruta().LoadFromFile(path, u';'));
    FillRows(rows);
  }
  void TearDown() override { ResetVocabRegisters(); }
  QString Path(const QString& n) const { return tmp.path() + QLatin1Char('/') + n; }
  QTemporaryDir tmp;
  TMemRowStore rows{kCadMultiColCount, 2};
  TLstOmitErr omit{};
};

TEST_F(CMBatch, RowDataReadsTheRecordsAndTheWorkInfo) {
  TCMRowData d;
  TCMRowFault f;
  ASSERT_TRUE(LoadRowData(rows, 2, false, false, omit, 45000, d, &f)) << f.Msg << " " << f.Col << " " << f.Text2.toStdString();
  EXPECT_EQ(d.Imobile.Count(), 1);
  EXPECT_EQ(d.Imobile.GetImobil(0)->FNrCF, QStringLiteral("50122"));
  EXPECT_EQ(d.Persons.Count(), 3);
  EXPECT_EQ(d.InfoSupl.NrLucr, QStringLiteral("L2"));
  EXPECT_DOUBLE_EQ(d.InfoSupl.DataLucr, 45000);
}

TEST_F(CMBatch, RowDataRefusesCellsThatDoNotParse) {
  const struct {
    int col;
    const char* text;
  } cases[] = {{wcImobil, "CM,5,x"}, {wcImobil, ""}, {wcPersoane, ""}, {wcPersoane, "2,x"}};
  for (const auto& c : cases) {
    FillRows(rows);
    rows.SetCell(c.col, 1, QString::fromUtf8(c.text));
    TCMRowData d;
    TCMRowFault f;
    EXPECT_FALSE(LoadRowData(rows, 1, false, false, omit, 0, d, &f)) << c.col << c.text;
    EXPECT_EQ(f.Col, c.col);
  }
}

TEST_F(CMBatch, OutlineRedrawnInTheDrawingFailsWith249) {
  TCMRowData d;
  TCMRowFault f;
  // The land parcel's own points as the outline: passes the outline test.
  TAncpiWork w;
  FillCpWork(w);
  auto same = std::make_unique<TParcela>();
  for (const TParcPoint& p : w.imobile.GetImobil(0)->GetParcelaTeren()->LstPoint()) same->AddPoint(p);
  rows.SetOutline(1, std::move(same));
  LoadRowData(rows, 1, true, false, omit, 0, d, &f);
  EXPECT_NE(f.Msg, kCMMsgOutlineDiffers);
  // Moved one metre in the CAD after the description was written.
  auto moved = std::make_unique<TParcela>();
  for (TParcPoint p : w.imobile.GetImobil(0)->GetParcelaTeren()->LstPoint()) {
    p.X += 1;
    moved->AddPoint(p);
  }
  rows.SetOutline(1, std::move(moved));
  TCMRowData d2;
  EXPECT_FALSE(LoadRowData(rows, 1, true, false, omit, 0, d2, &f));
  EXPECT_EQ(f.Msg, kCMMsgOutlineDiffers);
  EXPECT_EQ(f.Col, int(wcImobil));
  EXPECT_EQ(f.Text1, QStringLiteral("L1"));
}

TEST_F(CMBatch, SelectedRowsWrittenAsOneFileHoldersOnce) {
  const QString file = Path("toate.cpxml");
  const TCMCPxmlSave s = SaveRowsToCPxmlCM(rows, 1, 3, ancpitest::AncpiSurveyor(), 45000, QString(), file);
  ASSERT_TRUE(s.Written) << s.Why.toStdString();
  EXPECT_EQ(s.Imobile, 3);
  EXPECT_EQ(s.Rows, 3);
  if (test::UnderCi() || (test::HaveTool(QStringLiteral("xmllint")) && test::HaveTool(QStringLiteral("python3")))) {
    EXPECT_EQ(ancpitest::AncpiFileFaults(true, file), QString());
  }
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(bytes.contains(QByteArray::number(50120 + r))) << r;
  // The three works share their holders: each person once.
  EXPECT_EQ(bytes.count("<Person>"), 3);
}

TEST_F(CMBatch, RowsThatDoNotParseGiveNothingAndStopWritesNoFile) {
  rows.SetCell(wcImobil, 2, QStringLiteral("broken"));
  const QString file = Path("doua.cpxml");
  TCMCPxmlSave s = SaveRowsToCPxmlCM(rows, 1, 3, ancpitest::AncpiSurveyor(), 0, QString(), file);
  ASSERT_TRUE(s.Written) << s.Why.toStdString();
  EXPECT_EQ(s.Imobile, 2);
  const QString stopped = Path("oprit.cpxml");
  s = SaveRowsToCPxmlCM(rows, 1, 3, ancpitest::AncpiSurveyor(), 0, QString(), stopped,
                        [](int row) { return row < 3; });
  EXPECT_TRUE(s.Stopped);
  EXPECT_FALSE(s.Written);
  EXPECT_EQ(s.Imobile, 0);
  EXPECT_FALSE(QFile::exists(stopped));
}

TEST_F(CMBatch, AFailedWriteIsNotCountedAsSaved) {
  // The target folder does not exist: the write fails and nothing is counted.
  const QString file = Path("lipsa/imobile.cpxml");
  const TCMCPxmlSave s = SaveRowsToCPxmlCM(rows, 1, 3, ancpitest::AncpiSurveyor(), 0, QString(), file);
  EXPECT_FALSE(s.Written);
  EXPECT_EQ(s.Imobile, 0);
  EXPECT_FALSE(s.Why.isEmpty());
}

TEST_F(CMBatch, MissingScanPassesOnlyWhenOmitted) {
  // One holder whose scan "ci.pdf" is nowhere.
  TPerson a = perstest::MakePerson(pkFizica, QStringLiteral("Pop"), QStringLiteral("Ion"),
                                   QString::fromLatin1(perstest::kCnpOk));
  a.Address = ancpitest::AncpiAddress(202, QStringLiteral("Lunii"), QStringLiteral("5"));
  a.Address.ZipCode.clear();
  a.ScanFile = Path("ci.pdf");
  TPersonList one;
  one.Add(a);
  rows.SetCell(wcPersoane, 1, one.SaveToCsvString(kCsv));
  TCMRowData d;
  TCMRowFault f;
  const bool ok = LoadRowData(rows, 1, true, true, omit, 0, d, &f);
  ASSERT_FALSE(ok);
  ASSERT_EQ(f.Col, int(wcPersoane)) << f.Msg;
  EXPECT_TRUE(f.Msg == 125 || f.Msg == 126) << f.Msg;
  omit[oetNoScanFile] = true;
  TCMRowData d2;
  const bool passed = LoadRowData(rows, 1, true, true, omit, 0, d2, &f);
  EXPECT_TRUE(passed || f.Col != int(wcPersoane)) << f.Msg;
}

// Every file under dir with the sha256 of its bytes.
std::map<QString, QByteArray> Hashes(const QString& dir) {
  std::map<QString, QByteArray> out;
  QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    QFile in(f);
    if (in.open(QIODevice::ReadOnly))
      out[f] = QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256);
  }
  return out;
}

void Put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST_F(CMBatch, PlanNamesTheRowFoldersAndFiles) {
  rows.SetCell(wcImobil, 2, QStringLiteral("broken"));  // left out of the plan
  rows.SetCell(wcIdTeren, 3, QStringLiteral("../../L3"));  // a work number that climbs out
  TCMPlanIn in;
  in.CaleLucr = Path("lucrari");
  in.Opt.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  in.Suffixes = {QStringLiteral(".cpxml"), QStringLiteral("_final.pdf")};
  const std::vector<TCMPlanRow> plan = MakeBatchPlanCM(rows, 1, 3, in);
  ASSERT_EQ(plan.size(), 2u);
  const QString w = Path("lucrari/");
  EXPECT_EQ(plan[0].Row, 1);
  EXPECT_EQ(plan[0].Folder, w + QStringLiteral("Lucrarea L1/"));
  EXPECT_TRUE(plan[0].OwnFolder);
  EXPECT_EQ(plan[0].Files, QStringList({w + QStringLiteral("Lucrarea L1/L1.cpxml"),
                                        w + QStringLiteral("Lucrarea L1/L1_final.pdf")}));
  EXPECT_EQ(plan[1].Row, 3);
  for (const QString& f : plan[1].Files) {
    EXPECT_TRUE(f.startsWith(plan[1].Folder)) << f.toStdString();
    EXPECT_EQ(QFileInfo(f).absolutePath() + QLatin1Char('/'), plan[1].Folder) << f.toStdString();
    EXPECT_TRUE(plan[1].Folder.startsWith(w)) << plan[1].Folder.toStdString();
  }
  EXPECT_FALSE(QDir(w).exists());  // the plan creates nothing
}

TEST_F(CMBatch, CleanupRemovesOnlyPlannedFilesNeverTheWorksFolders) {
  const QString w = Path("lucrari/");
  // The works folder holds the user's scans and papers beside the row folders.
  Put(w + QStringLiteral("scan_contract.pdf"), "scan");
  Put(w + QStringLiteral("L1.cpxml"), "old but in the works folder");
  Put(w + QStringLiteral("arhiva/vechi.bak"), "bak");
  Put(w + QStringLiteral("arhiva/jurnal.log"), "log");
  Put(w + QStringLiteral("Lucrarea L1/L1.cpxml"), "old output");
  Put(w + QStringLiteral("Lucrarea L1/act_scanat.pdf"), "the user's own file in the row folder");
  TCMPlanIn in;
  in.CaleLucr = w;
  in.Suffixes = {QStringLiteral(".cpxml"), QStringLiteral(".pdf")};
  // Without a name template every row's folder is the works folder: nothing goes.
  const auto before = Hashes(w);
  EXPECT_EQ(ClearPlannedFilesCM(MakeBatchPlanCM(rows, 1, 3, in)), 0);
  EXPECT_EQ(Hashes(w), before);
  // With row folders only the planned outputs go.
  in.Opt.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  EXPECT_EQ(ClearPlannedFilesCM(MakeBatchPlanCM(rows, 1, 3, in)), 1);
  auto after = Hashes(w);
  EXPECT_EQ(after.count(w + QStringLiteral("Lucrarea L1/L1.cpxml")), 0u);
  after[w + QStringLiteral("Lucrarea L1/L1.cpxml")] = before.at(w + QStringLiteral("Lucrarea L1/L1.cpxml"));
  EXPECT_EQ(after, before);
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(CMBatch, RowDrawingReplacesTheUsersDrawingOnlyAfterTheCadSaved) {
  const QString tpl = Path("sablon.dwg"), dwg = Path("L1.dwg");
  Put(tpl, "template");
  Put(dwg, "the user's drawing");
  const auto before = Hashes(tmp.path());
  {
    // The row fails to load (or the CAD never answers): nothing changes.
    TCMRowDrawing d;
    ASSERT_TRUE(d.Prepare(tpl, dwg)) << d.Why().toStdString();
    EXPECT_NE(d.WorkFile(), dwg);
    EXPECT_TRUE(d.WorkFile().endsWith(QStringLiteral(".dwg")));
    EXPECT_EQ(ReadAll(d.WorkFile()), QByteArray("template"));
    d.Discard();
  }
  {
    TCMRowDrawing d;  // left without an answer: its end discards the copy
    ASSERT_TRUE(d.Prepare(tpl, dwg));
  }
  EXPECT_EQ(Hashes(tmp.path()), before);
  // The CAD saved the row's drawing: it takes the name, the old one kept.
  TCMRowDrawing d;
  ASSERT_TRUE(d.Prepare(tpl, dwg));
  Put(d.WorkFile(), "drawn by the CAD");
  ASSERT_TRUE(d.Commit()) << d.Why().toStdString();
  EXPECT_EQ(ReadAll(dwg), QByteArray("drawn by the CAD"));
  EXPECT_EQ(ReadAll(dwg + QStringLiteral(".tmp")), QByteArray("the user's drawing"));
  EXPECT_EQ(Hashes(tmp.path()).size(), before.size() + 1);
  // A template that cannot be read prepares nothing.
  TCMRowDrawing bad;
  EXPECT_FALSE(bad.Prepare(Path("lipsa.dwg"), dwg));
  EXPECT_FALSE(bad.Why().isEmpty());
  EXPECT_FALSE(bad.Commit());
}

TEST_F(CMBatch, EachRowItsOwnFileInsideTheFolder) {
  rows.SetCell(wcIdTeren, 1, QStringLiteral("../../afara"));
  rows.SetCell(wcIdTeren, 2, QStringLiteral("12/2024"));
  const QString dir = Path("cpxml");
  ASSERT_TRUE(QDir().mkpath(dir));
  test::FakeSink sink;
  const TCMCPxmlEach e = SaveRowsEachToCPxmlCM(rows, 1, 3, ancpitest::AncpiSurveyor(), 45000, dir);
  ASSERT_EQ(e.Saved.size(), 3) << e.Failed.join(u'|').toStdString();
  EXPECT_TRUE(e.Failed.isEmpty());
  EXPECT_EQ(e.Saved[0], dir + QStringLiteral("/-..-afara.cpxml"));
  EXPECT_EQ(e.Saved[1], dir + QStringLiteral("/12-2024.cpxml"));
  EXPECT_EQ(e.Saved[2], dir + QStringLiteral("/L3.cpxml"));
  // Nothing was written outside the chosen folder.
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).filter(QStringLiteral(".cpxml")).size(), 0);
  EXPECT_FALSE(QFile::exists(QDir::cleanPath(dir + QStringLiteral("/../../afara.cpxml"))));
  for (const QString& f : e.Saved) {
    if (test::UnderCi() || (test::HaveTool(QStringLiteral("xmllint")) && test::HaveTool(QStringLiteral("python3")))) {
      EXPECT_EQ(ancpitest::AncpiFileFaults(true, f), QString()) << f.toStdString();
    }
  }
  EXPECT_TRUE(sink.questions.isEmpty());
  EXPECT_TRUE(e.BadNames.isEmpty());

  // The second time every file exists: No with the box ticked keeps all.
  sink.answers = {mrNo};
  sink.checks = {true};
  const TCMCPxmlEach again = SaveRowsEachToCPxmlCM(rows, 1, 3, ancpitest::AncpiSurveyor(), 45000, dir);
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(again.Skipped.size(), 3);
  EXPECT_TRUE(again.Saved.isEmpty());
}

// With the surveyor's CPXML name format set, each file is named by it with
// the row's attributes; a name the format makes with "/" or ".." still
// stays in the folder.
TEST_F(CMBatch, EachRowNamedByTheNameFormatStaysInTheFolder) {
  rows.SetCell(wcIdTeren, 1, QStringLiteral("../../afara"));
  rows.SetCell(wcIdTeren, 2, QStringLiteral("12/2024"));
  const QString opt = Path("VUD.ini");
  Put(opt, "[GridFilesGenProg]\r\nFormat0=Lucrarea NR_LUCR\r\n");
  const QString dir = Path("format");
  ASSERT_TRUE(QDir().mkpath(dir));
  test::FakeSink sink;
  const TCMCPxmlEach e = SaveRowsEachToCPxmlCM(rows, 1, 3, ancpitest::AncpiSurveyor(), 45000, dir, {}, opt);
  ASSERT_EQ(e.Saved.size(), 3) << e.Failed.join(u'|').toStdString();
  EXPECT_EQ(e.Saved[2], dir + QStringLiteral("/Lucrarea L3.cpxml"));
  for (const QString& f : e.Saved) {
    EXPECT_EQ(QFileInfo(f).absolutePath(), QFileInfo(dir).absoluteFilePath()) << f.toStdString();
    EXPECT_TRUE(QFileInfo(f).fileName().startsWith(QStringLiteral("Lucrarea "))) << f.toStdString();
    if (test::UnderCi() || (test::HaveTool(QStringLiteral("xmllint")) && test::HaveTool(QStringLiteral("python3")))) {
      EXPECT_EQ(ancpitest::AncpiFileFaults(true, f), QString()) << f.toStdString();
    }
  }
  EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 3);
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).filter(QStringLiteral(".cpxml")).size(), 0);
  // An emptied format names the files by the work numbers again.
  Put(opt, "[GridFilesGenProg]\r\nFormat0=\r\n");
  const QString plain = Path("simplu");
  ASSERT_TRUE(QDir().mkpath(plain));
  const TCMCPxmlEach p = SaveRowsEachToCPxmlCM(rows, 3, 3, ancpitest::AncpiSurveyor(), 45000, plain, {}, opt);
  ASSERT_EQ(p.Saved.size(), 1);
  EXPECT_EQ(p.Saved[0], plain + QStringLiteral("/L3.cpxml"));
}

// Rows whose made names collide (they differ only past the 255-byte cut, or
// only in a character a file name cannot hold): each writes its own file,
// the later ones numbered "name (2).cpxml", "name (3).cpxml"; no question
// asks to write over a file the same run wrote; each file is a valid CPXML
// of its own row, and the report names the rows that share a name.
TEST_F(CMBatch, RowsWhoseNamesCollideEachWriteTheirOwnFile) {
  // 130 letters of two bytes each: past the 255 bytes a file name holds.
  const QString longName = QString(130, QChar(0x015E));
  rows.SetCell(wcIdTeren, 1, longName + QStringLiteral("A"));
  rows.SetCell(wcIdTeren, 2, longName + QStringLiteral("B"));
  rows.SetCell(wcIdTeren, 3, longName + QStringLiteral("C"));
  const QString dir = Path("coliziuni");
  ASSERT_TRUE(QDir().mkpath(dir));
  test::FakeSink sink;
  const TCMCPxmlEach e = SaveRowsEachToCPxmlCM(rows, 1, 3, ancpitest::AncpiSurveyor(), 45000, dir);
  EXPECT_TRUE(sink.questions.isEmpty()) << sink.questions.join(u'|').toStdString();
  ASSERT_EQ(e.Saved.size(), 3) << e.Failed.join(u'|').toStdString();
  EXPECT_EQ(QSet<QString>(e.Saved.begin(), e.Saved.end()).size(), 3);
  EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 3);
  const QString first = QFileInfo(e.Saved[0]).completeBaseName();
  for (int i = 0; i < 3; ++i) {
    const QString f = e.Saved[i];
    EXPECT_LE(QFile::encodeName(QFileInfo(f).fileName()).size(), 255) << f.toStdString();
    if (i > 0) {
      const QString tail = QStringLiteral(" (%1).cpxml").arg(i + 1), name = QFileInfo(f).fileName();
      EXPECT_TRUE(name.endsWith(tail)) << f.toStdString();
      EXPECT_TRUE(first.startsWith(name.chopped(int(tail.size())))) << f.toStdString();
    }
    if (test::UnderCi() || (test::HaveTool(QStringLiteral("xmllint")) && test::HaveTool(QStringLiteral("python3")))) {
      EXPECT_EQ(ancpitest::AncpiFileFaults(true, f), QString()) << f.toStdString();
    }
  }
  ASSERT_EQ(e.Renamed.size(), 2);
  EXPECT_EQ(e.Renamed[0].Row, 2);
  EXPECT_EQ(e.Renamed[0].FirstRow, 1);
  EXPECT_EQ(e.Renamed[1].Row, 3);
  EXPECT_EQ(e.Renamed[1].FirstRow, 1);
  const TCMReport rep = CPxmlEachReportCM(e, QStringLiteral("CPXML"), 0);
  int said = 0;
  for (const TCMReportLine& l : rep)
    if (l.text.contains(QString::fromUtf8("acelaşi nume de fişier ca rândul 1"))) ++said;
  EXPECT_EQ(said, 2);

  // A character no file name holds: "a/b" and "a-b" make one name.
  rows.SetCell(wcIdTeren, 1, QStringLiteral("a/b"));
  rows.SetCell(wcIdTeren, 2, QStringLiteral("a-b"));
  const QString dir2 = Path("caractere");
  ASSERT_TRUE(QDir().mkpath(dir2));
  const TCMCPxmlEach c = SaveRowsEachToCPxmlCM(rows, 1, 2, ancpitest::AncpiSurveyor(), 45000, dir2);
  EXPECT_TRUE(sink.questions.isEmpty());
  ASSERT_EQ(c.Saved.size(), 2);
  EXPECT_EQ(c.Saved[0], dir2 + QStringLiteral("/a-b.cpxml"));
  EXPECT_EQ(c.Saved[1], dir2 + QStringLiteral("/a-b (2).cpxml"));
}

// A row whose persons are missing makes no file, and the report names it:
// a run never passes over a row without a word.
TEST_F(CMBatch, ARowThatDoesNotReadIsNamedInTheReport) {
  rows.SetCell(wcPersoane, 2, QString());
  const QString dir = Path("necitite");
  ASSERT_TRUE(QDir().mkpath(dir));
  test::FakeSink sink;
  const TCMCPxmlEach e = SaveRowsEachToCPxmlCM(rows, 1, 3, ancpitest::AncpiSurveyor(), 45000, dir);
  EXPECT_EQ(e.Saved.size(), 2);
  EXPECT_EQ(e.Unread, QList<int>{2});
  const TCMReport rep = CPxmlEachReportCM(e, QStringLiteral("CPXML"), 0);
  int said = 0;
  for (const TCMReportLine& l : rep)
    if (l.text.startsWith(QString::fromUtf8("- rândul 2 nu a fost salvat:")) && l.row == 2) ++said;
  EXPECT_EQ(said, 1);
}

TEST_F(CMBatch, AWorkNumberOfDotsGivesNoFile) {
  rows.SetCell(wcIdTeren, 2, QStringLiteral(".."));
  const QString dir = Path("puncte");
  ASSERT_TRUE(QDir().mkpath(dir));
  test::FakeSink sink;
  const TCMCPxmlEach e = SaveRowsEachToCPxmlCM(rows, 1, 3, ancpitest::AncpiSurveyor(), 0, dir);
  EXPECT_EQ(e.BadNames, QList<int>{2});
  EXPECT_EQ(e.Saved.size(), 2);
  EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 2);
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).filter(QStringLiteral(".cpxml")).size(), 0);
}

TEST_F(CMBatch, StopKeepsTheWrittenFilesAndNamesTheRest) {
  const QString dir = Path("oprit");
  ASSERT_TRUE(QDir().mkpath(dir));
  test::FakeSink sink;
  const TCMCPxmlEach e =
      SaveRowsEachToCPxmlCM(rows, 1, 3, ancpitest::AncpiSurveyor(), 0, dir, [](int row) { return row < 2; });
  EXPECT_TRUE(e.Stopped);
  ASSERT_EQ(e.Saved.size(), 1);
  EXPECT_TRUE(QFile::exists(e.Saved[0]));
  EXPECT_EQ(e.NotDone, (QList<int>{2, 3}));
  EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 1);
}

// The run's report: a line for each outcome, those of rows leading to the
// row's work number; the totals only when the run was not stopped.
TEST(CMCPxmlReport, NamesEveryOutcomeAndTotalsOnlyAFinishedRun) {
  TCMCPxmlEach e;
  e.Saved = {QStringLiteral("/w/L1.cpxml"), QStringLiteral("/w/L3.cpxml")};
  e.Skipped = {QStringLiteral("/w/L4.cpxml")};
  e.BadNames = {2};
  e.Failed = {QStringLiteral("5: disc plin")};
  const TCMReport r = CPxmlEachReportCM(e, QStringLiteral("Titlu"), 1500);
  QStringList texts;
  for (const TCMReportLine& l : r) texts << l.text;
  ASSERT_GE(texts.size(), 10);
  EXPECT_EQ(texts.mid(0, 6), (QStringList{QStringLiteral("Titlu"), QStringLiteral("- /w/L1.cpxml"),
                                          QStringLiteral("- /w/L3.cpxml"), QStringLiteral("- nu a fost rescris: /w/L4.cpxml"),
                                          QStringLiteral("- rândul 2: numărul lucrării nu dă un nume de fişier"),
                                          QStringLiteral("- 5: disc plin")}));
  EXPECT_TRUE(r[0].bold);
  EXPECT_EQ(r[4].col, wcIdTeren);
  EXPECT_EQ(r[4].row, 2);
  EXPECT_EQ(texts[6], QString(60, u'_'));
  EXPECT_EQ(texts[7], QStringLiteral("Salvare finalizată"));
  EXPECT_EQ(texts[8], QStringLiteral("     Număr fişiere salvate: 2"));
  EXPECT_TRUE(texts[9].startsWith(QStringLiteral("     Timp scurs: ")));

  e.Stopped = true;
  e.NotDone = {6, 7};
  const TCMReport s = CPxmlEachReportCM(e, QStringLiteral("Titlu"), 0);
  ASSERT_EQ(s.size(), 10);
  EXPECT_EQ(s[6].text, QStringLiteral("- rândul 6 nu a fost salvat"));
  EXPECT_EQ(s[7].row, 7);
  EXPECT_EQ(s[9].text, QStringLiteral("Oprire forţată. Aşteptaţi ..."));
  EXPECT_TRUE(s[9].bold);
}

}  // namespace
namespace {

// The parcels for one zipped DXF: the properties of rows acting on whole
// properties, a row's outline when its list does not read, nothing from a
// row acting on units; the archive read by python3 zipfile.
TEST_F(CMBatch, ParcelsForTheZippedDxfFromListsAndOutlines) {
  for (int r = 1; r <= 2; ++r) {
    TImobile im;
    ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, r), kCsv));
    im.FOperType = r == 1 ? 0 : 1;  // row 2 acts on units
    rows.SetCell(wcImobil, r, im.SaveToCsvString(kCsv));
  }
  rows.SetCell(wcImobil, 3, QStringLiteral("broken"));
  auto outline = std::make_unique<TParcela>();
  for (const auto& [x, y] : {std::pair{500.0, 600.0}, {500.0, 640.0}, {540.0, 640.0}, {540.0, 600.0}})
    outline->AddPoint(x, y);
  rows.SetOutline(3, std::move(outline));
  TImobile all;
  EXPECT_EQ(CollectParcelsForZipCM(rows, 1, 3, all), QList<int>({1, 3}));
  ASSERT_EQ(all.Count(), 2);
  const TParcela* land = all.GetImobil(1)->GetParcelaTeren();
  ASSERT_TRUE(land);
  EXPECT_EQ(land->CountPoint(), 4);

  PLOVIT_REQUIRE_TOOL("python3");
  const QString zip = Path("parcele.zip");
  QString why;
  ASSERT_TRUE(all.SaveToZipDxfFile(zip, QStringLiteral("TEREN"), QStringLiteral("CLADIRI"), 2, 4, 1000.0, 1.5, 0.5, &why))
      << why.toStdString();
  const test::ProcResult z = test::Run(
      "python3", {"-c",
                  "import zipfile,sys\n"
                  "z=zipfile.ZipFile(sys.argv[1]); n=[x for x in z.namelist() if x.lower().endswith('.dxf')]\n"
                  "t=z.read(n[0]).decode('latin-1')\n"
                  "print(len(n), 'TEREN' in t, '540' in t)\n",
                  zip});
  ASSERT_EQ(z.exitCode, 0) << z.err.toStdString();
  EXPECT_EQ(z.out.trimmed(), "1 True True") << "one drawing with the land layer and the outline's points";
}

}  // namespace
}  // namespace plovit::cadastre::editing
