// Outputs gathered from the sector files of a UAT: a sector file of chosen
// properties (several files, one file, a file read twice), of all
// properties, written safely and read back; the contestation lines of a work
// (register and CSV) and the contestation CSV of all sectors in the ANSI
// code page, read by python3; a stopped run writes nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "../../vocab/tests/RegistersFixture.h"
#include "Contested.h"
#include "DdaptConst.h"
#include "Imobil.h"
#include "FctStr.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "WinFct.h"
#include "WorkPathsVUD.h"
#include "WorkRecord.h"
#include "WorkTestKit.h"
#include "TestDataDir.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre::wftest;

namespace {

struct TOutSink : TMsgSink {
  QStringList Shown;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
};

// A property with a land square at (x, y) of one use, in a locality or none.
QString OutProperty(double x, double y, const QString& categ, int32_t siruta) {
  TImobil imob;
  auto land = Square(x, y, 10, QStringLiteral("T"));
  land->SetIsTeren(true);
  TSubParcela sp;
  sp.CategFol = categ;
  sp.Smas = 100;
  land->SubParceleList.Add(sp);
  imob.Parcele.Add(land.release());
  if (siruta) imob.FAddress.SetAddressSiruta(siruta);
  return imob.SaveToCsvString(ChCsvGrid);
}

// One contestation by a person kept in the record.
QString ContestCsv(int nr, const QString& last, const QString& first, const QString& stare, const QString& notes) {
  TContestedList list;
  TContested c;
  c.ContestNr = nr;
  c.ContestDate = 46372;
  c.SolutionNr = nr + 100;
  c.SolutionDate = 46373;
  c.Stare = stare;
  c.Notes = notes;
  c.AltaPers.PersType = 0;
  c.AltaPers.SetLastName(last);
  c.AltaPers.SetFirstName(first);
  c.AltaPers.CnpCui = QStringLiteral("1800101123456");
  list.Add(c, false);
  return list.SaveToCsvString(u',');
}

class WorkOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    SetMsgSink(&Sink);
    GDirSectorFiles = Tmp.path() + "/";
    ProcessRunning = true;
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    GDirSectorFiles.clear();
    ProcessRunning = false;
  }
  QString Path(const QString& n) const { return Tmp.filePath(n); }
  // A sector file: n rows with an outline, an id, notes; row 2 contested.
  void SectorFile(const QString& name, const QString& sect, int n, uint8_t dest, bool contest = false,
                  int32_t siruta = 0) {
    TFileDocCad w(true);
    TMemRowStore rows(kSectorColCount, n + 1);
    for (int r = 1; r <= n; ++r) {
      rows.SetCell(wcIdTeren, r, sect + QString::number(100 + r));
      rows.SetCell(16, r, r == 1 ? QString() : QStringLiteral("obs %1").arg(r));
      rows.SetOutline(r, Square(500000 + r * 10, 600000, 10, sect + "P", r * 4));
    }
    if (contest && n >= 2)
      rows.SetCell(wcContestatii, 2, ContestCsv(sect.toInt(), QStringLiteral("Ionescu"), QStringLiteral("Maria"),
                                                QStringLiteral("în lucru"), QStringLiteral("a\nb")));
    w.Rows().TakeRows(rows);
    w.Info().SectNr = sect;
    w.Info().DestTerenType = dest;
    w.Info().LucrNr = "L" + sect;
    w.Info().Siruta = siruta;
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
  }
  void Uat(TFileUAT& u, const QStringList& files) {
    TMemRowStore s(kUATSectorColCount, int(files.size()) + 1);
    for (int r = 1; r <= files.size(); ++r) {
      s.SetCell(2, r, QString::number(r));
      s.SetCell(kUATColFile, r, files[r - 1]);
      s.SetCell(kUATColImobCount, r, "3");
    }
    u.Sectors().TakeRows(s);
    u.Info().PersAut.Nume = "Autorizat";
    u.Info().OmitDblNrIE = "9";
  }
  QTemporaryDir Tmp;
  TOutSink Sink;
  TGlobalsGuard Globals;
};

TEST_F(WorkOutputs, SelectionFromSeveralFilesAndOne) {
  SectorFile("a.SCxml", "4", 3, 1);
  SectorFile("b.SCxml", "7", 2, 0);
  TFileUAT u;
  Uat(u, {"a.SCxml", "b.SCxml"});
  QString why;
  const std::vector<TFileUAT::TFileRowIdx> sel{{Path("a.SCxml"), 1}, {Path("b.SCxml"), 2}, {Path("a.SCxml"), 2},
                                               {Path("missing.SCxml"), 1}, {Path("a.SCxml"), 9}};
  ASSERT_TRUE(u.SaveSelectedToSCxmlFile(Path("out.SCxml"), sel, &why)) << why.toStdString();
  {
    TFileDocCad w(true);
    int32_t ver = 0;
    ASSERT_TRUE(w.LoadFromSCxmlFileToStrArray(Path("out.SCxml"), true, ver));
    ASSERT_EQ(w.CountImobile(), 3) << "a missing file and a row beyond the table add nothing";
    EXPECT_EQ(w.GetCell(wcIdTeren, 1), "4101");
    EXPECT_EQ(w.GetCell(wcIdTeren, 2), "7102");
    EXPECT_EQ(w.GetCell(wcIdTeren, 3), "4102");
    EXPECT_EQ(w.GetCell(16, 1), "4");
    EXPECT_EQ(w.GetCell(16, 2), "7 - obs 2");
    EXPECT_EQ(w.GetCell(16, 3), "4 - obs 2");
    ASSERT_TRUE(w.Rows().Outline(2));
    EXPECT_EQ(w.Rows().Outline(2)->LstPoint().front().FNoPt, "7P8");
    EXPECT_EQ(w.Info().SectNr, "4,7,4,4") << "A read again after B and after the missing file";
    EXPECT_EQ(w.Info().DestTerenType, 2) << "intravilan and extravilan give mixed";
    EXPECT_TRUE(w.Info().LucrNr.isEmpty());
    EXPECT_EQ(w.Info().OmitDblNrIE, "9");
    EXPECT_EQ(w.Info().PersAut.Nume, "Autorizat");
    // A second save of what was read gives the same bytes; zipped: one doc.xml.
    ASSERT_TRUE(w.SaveToSCxmlFileFromStrArray(Path("again.SCxml"), false));
    TFileDocCad w2(true);
    ASSERT_TRUE(w2.LoadFromSCxmlFileToStrArray(Path("again.SCxml"), true, ver));
    ASSERT_TRUE(w2.SaveToSCxmlFileFromStrArray(Path("again2.SCxml"), false));
    EXPECT_EQ(ReadBytes(Path("again.SCxml")), ReadBytes(Path("again2.SCxml")));
  }
  PLOVIT_REQUIRE_TOOL("xmllint");
  const auto lint = test::Run("xmllint", {"--noout", "--schema",
                                          test::TestDataDir() + "/data/workfiles.xsd",
                                          Path("out.SCxml")});
  EXPECT_EQ(lint.exitCode, 0) << lint.err.constData();
  ASSERT_TRUE(u.SaveSelectedToSCxmlFile(Path("out.SCxmz"), sel));
  QProcess py;
  py.start("python3", {"-c", "import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); print(z.namelist())", Path("out.SCxmz")});
  ASSERT_TRUE(py.waitForFinished(30000));
  EXPECT_EQ(py.readAllStandardOutput().trimmed(), "['doc.xml']");

  // All items from one file: the file's record unchanged, the notes too.
  ASSERT_TRUE(u.SaveSelectedToSCxmlFile(Path("one.SCxml"), {{Path("b.SCxml"), 2}, {Path("b.SCxml"), 1}}));
  TFileDocCad one(true);
  int32_t ver = 0;
  ASSERT_TRUE(one.LoadFromSCxmlFileToStrArray(Path("one.SCxml"), true, ver));
  EXPECT_EQ(one.Info().SectNr, "7");
  EXPECT_EQ(one.Info().LucrNr, "L7");
  EXPECT_EQ(one.Info().DestTerenType, 0);
  EXPECT_EQ(one.GetCell(16, 1), "obs 2");
  EXPECT_EQ(one.GetCell(16, 2), "");

  EXPECT_FALSE(u.SaveSelectedToSCxmlFile(Path("none.SCxml"), {}));
  EXPECT_FALSE(u.SaveSelectedToSCxmlFile(Path("none.SCxml"), {{Path("missing.SCxml"), 1}}, &why));
  EXPECT_FALSE(QFile::exists(Path("none.SCxml")));
}

TEST_F(WorkOutputs, WholeUatOneAndSeveralSectors) {
  SectorFile("a.SCxml", "4", 3, 1);
  SectorFile("b.SCxml", "7", 2, 1);
  {
    TFileUAT u;
    Uat(u, {"a.SCxml"});
    TFileDocCad out(true);
    ASSERT_TRUE(u.SaveAllToFileSC(&out));
    EXPECT_EQ(out.CountImobile(), 3);
    EXPECT_EQ(out.Info().SectNr, "4");
    EXPECT_EQ(out.Info().LucrNr, "L4") << "one file keeps its record";
    EXPECT_EQ(out.GetCell(16, 3), "4 - obs 3");
  }
  TFileUAT u;
  Uat(u, {"a.SCxml", "missing.SCxml", "b.SCxml"});
  // The table shows each sector row in turn, its file read or not.
  struct TSelected : TWorkRowView {
    QList<int> rows;
    void RowsChanged() override {}
    void CellsChanged() override {}
    void CellSelected(int, int row) override { rows << row; }
  } view;
  u.Sectors().AddView(&view);
  ASSERT_TRUE(u.SaveAllToSCxmlFile(Path("all.SCxml")));
  u.Sectors().RemoveView(&view);
  EXPECT_EQ(view.rows, QList<int>({1, 2, 3}));
  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromSCxmlFileToStrArray(Path("all.SCxml"), true, ver));
  EXPECT_EQ(w.CountImobile(), 5);
  EXPECT_EQ(w.Info().SectNr, "UAT");
  EXPECT_EQ(w.Info().DestTerenType, 1) << "the same destination stays";
  EXPECT_EQ(w.GetCell(wcIdTeren, 5), "7102");
  EXPECT_EQ(w.GetCell(16, 5), "7 - obs 2");

  // Stopped, or a target that cannot be replaced: the old file stays.
  const QByteArray before = ReadBytes(Path("all.SCxml"));
  ProcessRunning = false;
  QString why;
  EXPECT_FALSE(u.SaveAllToSCxmlFile(Path("all.SCxml"), &why));
  EXPECT_FALSE(u.SaveSelectedToSCxmlFile(Path("all.SCxml"), {{Path("a.SCxml"), 1}}));
  ProcessRunning = true;
  // A target that cannot be replaced (a folder of that name): reported, kept.
  ASSERT_TRUE(QDir().mkpath(Path("dir.SCxml")));
  ASSERT_TRUE(WriteBytes(Path("dir.SCxml/keep"), "x"));
  EXPECT_FALSE(u.SaveAllToSCxmlFile(Path("dir.SCxml"), &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_EQ(ReadBytes(Path("dir.SCxml/keep")), "x");
  EXPECT_EQ(ReadBytes(Path("all.SCxml")), before);
}

// The whole UAT takes the record of the first sector file that reads, also
// when the table's first row names a file that is missing or unreadable.
TEST_F(WorkOutputs, WholeUatRecordFromTheFirstFileRead) {
  SectorFile("a.SCxml", "4", 3, 1, false, 40198);
  SectorFile("b.SCxml", "7", 2, 1, false, 40198);
  ASSERT_TRUE(WriteBytes(Path("bad.SCxml"), "<SectorCadastral version=\"17.3\"><Imobile>"));
  for (const char* first : {"missing.SCxml", "bad.SCxml"}) {
    SCOPED_TRACE(first);
    TFileUAT u;
    Uat(u, {QString::fromLatin1(first), "a.SCxml", "b.SCxml"});
    TFileDocCad out(true);
    ASSERT_TRUE(u.SaveAllToFileSC(&out));
    EXPECT_EQ(out.CountImobile(), 5);
    EXPECT_EQ(out.Info().Siruta, 40198) << "the administrative unit of the sectors read";
    EXPECT_EQ(out.Info().DestTerenType, 1) << "two intravilan sectors are not mixed";
    EXPECT_EQ(out.Info().SectNr, "UAT");
    EXPECT_EQ(out.Info().OmitDblNrIE, "9");
  }
}

TEST_F(WorkOutputs, ContestationLines) {
  TFileDocCad w(true);
  TMemRowStore rows(kSectorColCount, 4);
  rows.SetCell(wcIdTeren, 1, "501");
  rows.SetCell(wcContestatii, 1, ContestCsv(3, "Pop", "Ana", "admisă • parțial", "rândul 1\nrândul \"2\""));
  rows.SetCell(wcIdTeren, 2, "502");
  rows.SetCell(wcContestatii, 2, "not a list");
  rows.SetCell(wcIdTeren, 3, "503");
  rows.SetCell(wcContestatii, 3, ContestCsv(5, "Ionescu", "Maria", "în lucru", ""));
  w.Rows().TakeRows(rows);
  const QString d1 = DateToStrOrEmpty(46372, FormatSettings()), d2 = DateToStrOrEmpty(46373, FormatSettings());

  QStringList reg;
  EXPECT_FALSE(w.AddContestToRegList(u';', nullptr));
  ASSERT_TRUE(w.AddContestToRegList(u';', &reg));
  ASSERT_EQ(reg.size(), 2);
  const QStringList f = reg[0].split(u'•');
  EXPECT_EQ(reg[0].left(2 + d1.size()), "3•" + d1);
  EXPECT_TRUE(reg[0].contains("•Pop Ana•1800101123456•")) << reg[0].toStdString();
  EXPECT_TRUE(reg[0].contains("•501•")) << reg[0].toStdString();
  EXPECT_TRUE(reg[0].contains("\"admisă • parțial\"")) << "a field holding the bullet is quoted";
  EXPECT_TRUE(reg[0].endsWith("•" + ReplaceCtrlChars("rândul 1\nrândul ″2″")) ||
              reg[0].endsWith("•" + ReplaceCtrlChars("rândul 1\nrândul \"2\"")))
      << reg[0].toStdString();
  EXPECT_FALSE(reg[0].contains(u'\n'));

  QStringList csv;
  int idx = 1;
  ASSERT_TRUE(w.AddContestToCsvList(u';', true, csv, idx));
  ASSERT_TRUE(w.AddContestToCsvList(u';', false, csv, idx));
  EXPECT_EQ(idx, 5) << "the running number goes on across calls";
  ASSERT_EQ(csv.size(), 4);
  EXPECT_EQ(csv[0].toStdString(), QString("1;" + d1 + ";103;" + d2 + ";1800101123456;POP;ANA;501;Admisa ? Partial;").toStdString());
  EXPECT_EQ(csv[1].toStdString(), QString("2;" + d1 + ";105;" + d2 + ";1800101123456;IONESCU;MARIA;503;In Lucru;").toStdString());
  EXPECT_EQ(csv[3].toStdString(), QString("4;" + d1 + ";105;" + d2 + ";1800101123456;IONESCU;MARIA;503;În Lucru;").toStdString());
}

TEST_F(WorkOutputs, ContestationCsvAndRegisterOfAllSectors) {
  SectorFile("s1.SCxml", "1", 2, 1, true);
  SectorFile("s2.SCxml", "2", 2, 1, true);
  SectorFile("s3.SCxml", "3", 2, 1, true);
  SectorFile("s5.SCxml", "5", 2, 1, true);
  SectorFile("s7.SCxml", "7", 2, 1, true);
  SectorFile("s9.SCxml", "9", 2, 1, false);
  TFileUAT u;
  Uat(u, {"s7.SCxml", "s1.SCxml", "s2.SCxml", "s9.SCxml", "s3.SCxml", "s5.SCxml"});
  cadastre::TOptContest opt;
  opt.ElimDiaStari = false;
  QStringList reg;
  QString sects;
  ASSERT_TRUE(u.SaveContestToLst(u';', opt, &reg, sects));
  EXPECT_EQ(reg.size(), 5);
  EXPECT_EQ(sects, "1-3, 5 şi 7");

  const QString csv = Path("contest.csv");
  QString why;
  ASSERT_TRUE(u.SaveContestToCsv(csv, u';', opt, &why)) << why.toStdString();
  EXPECT_TRUE(why.isEmpty());
  QProcess py;
  py.start("python3", {"-c",
                       "import csv,sys\n"
                       "rows=list(csv.reader(open(sys.argv[1],encoding='cp1250',newline=''),delimiter=';'))\n"
                       "print(len(rows), set(len(r) for r in rows), rows[0][:2], rows[1][0], rows[2][0], rows[2][8])",
                       csv});
  ASSERT_TRUE(py.waitForFinished(30000));
  EXPECT_EQ(py.readAllStandardOutput().trimmed().toStdString(),
            "7 {10} ['sep', 'here'] Nr. Crt 1 În Lucru");
  EXPECT_TRUE(ReadBytes(csv).contains("\xCEn Lucru")) << "cp1250 bytes";

  // Comma-below letters written with their cedilla forms; what the code page
  // cannot hold is named.
  {
    TFileDocCad w(true);
    TMemRowStore rows(kSectorColCount, 2);
    rows.SetCell(wcIdTeren, 1, "601");
    rows.SetCell(wcContestatii, 1, ContestCsv(8, "Ștefan", "Țuțu", "soluționată → da", ""));
    w.Rows().TakeRows(rows);
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Path("cp.SCxml"), false, false, h));
    TFileUAT cp;
    Uat(cp, {"cp.SCxml"});
    ASSERT_TRUE(cp.SaveContestToCsv(Path("cp.csv"), u';', opt, &why));
    EXPECT_TRUE(why.contains(QChar(0x2192))) << why.toStdString();
    const QByteArray b = ReadBytes(Path("cp.csv"));
    EXPECT_TRUE(b.contains("\xAATEFAN;\xDEU\xDEU;601;Solu\xFEionat\xE3 ? Da")) << b.toStdString();
  }

  // A quote in a name: the record keeps it as a double prime, which the code
  // page lacks; the file gets the closing quote it holds (0x94), not "?".
  {
    TFileDocCad w(true);
    TMemRowStore rows(kSectorColCount, 2);
    rows.SetCell(wcIdTeren, 1, "602");
    rows.SetCell(wcContestatii, 1, ContestCsv(9, "Pop \"Fane\"", QString::fromUtf8("Ana ″Mia″"), "admisa", ""));
    w.Rows().TakeRows(rows);
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(Path("q.SCxml"), false, false, h));
    TFileUAT q;
    Uat(q, {"q.SCxml"});
    ASSERT_TRUE(q.SaveContestToCsv(Path("q.csv"), u';', opt, &why));
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    const QByteArray b = ReadBytes(Path("q.csv"));
    EXPECT_TRUE(b.contains("POP \x94" "FANE\x94;ANA \x94MIA\x94;602;")) << b.toStdString();
    EXPECT_FALSE(b.contains('?')) << b.toStdString();
  }

  // None at all: message 736, no file; stopped: the old file stays.
  TFileUAT empty;
  Uat(empty, {"s9.SCxml"});
  Sink.Shown.clear();
  EXPECT_FALSE(empty.SaveContestToCsv(Path("none.csv"), u';', opt, &why));
  EXPECT_FALSE(QFile::exists(Path("none.csv")));
  // Told once, by the output itself: no reason left for the caller to show.
  EXPECT_EQ(Sink.Shown, QStringList{GetMsgVUD(736)});
  EXPECT_TRUE(why.isEmpty()) << why.toStdString();
  const QByteArray before = ReadBytes(csv);
  ProcessRunning = false;
  EXPECT_FALSE(u.SaveContestToCsv(csv, u';', opt, &why));
  EXPECT_EQ(ReadBytes(csv), before);
}

TEST_F(WorkOutputs, DistributedByLocality) {
  ASSERT_TRUE(plovit::test::LoadRegistersFixture());
  TMemRowStore grid(kSectorColCount, 6);
  grid.SetCell(wcImobil, 1, OutProperty(1000, 2000, "CC", 201));
  grid.SetCell(wcImobil, 2, OutProperty(1100, 2000, "DR", 201));  // a road: to every locality
  grid.SetCell(wcImobil, 3, OutProperty(1200, 2000, "CC", 202));
  grid.SetCell(wcImobil, 4, OutProperty(1300, 2000, "CC", 0));    // no address, not a road
  grid.SetCell(wcImobil, 5, "not a property");
  for (int r = 1; r <= 5; ++r) grid.SetCell(wcIdTeren, r, QString::number(500 + r));
  grid.SetCell(16, 3, "7 - deja");
  TFileDocCad src(true, &grid);
  src.Info().SectNr = "7";
  TFileDocCad a(true), b(true);
  for (TFileDocCad* t : {&a, &b}) {
    t->SetStringsGridColsSize(kSectorColCount);
    t->SetStringsGridRowsSize(1);
  }
  src.AddImobileTo({}, 3, 4, true, {});
  src.AddImobileTo({201, 202}, 3, 4, true, {&a, &b});
  ASSERT_EQ(a.CountImobile(), 2);
  ASSERT_EQ(b.CountImobile(), 2);
  EXPECT_EQ(a.GetCell(wcIdTeren, 1), "501");
  EXPECT_EQ(a.GetCell(wcIdTeren, 2), "502");
  EXPECT_EQ(b.GetCell(wcIdTeren, 1), "502");
  EXPECT_EQ(b.GetCell(wcIdTeren, 2), "503");
  EXPECT_EQ(a.GetCell(16, 1), "7");
  EXPECT_EQ(b.GetCell(16, 2), "7 - deja") << "a note that begins with the sector stays";
  EXPECT_EQ(b.LstRowFile(), (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(b.LstIdxFile(), (std::vector<int32_t>{0, 3, 3}));
  ASSERT_EQ(b.LstLimImob().size(), 3u);
  EXPECT_DOUBLE_EQ(b.LstLimImob()[2].Xmin, 1200);
  EXPECT_DOUBLE_EQ(b.LstLimImob()[2].Xmax, 1210);
  ASSERT_EQ(b.LstPoly().size(), 3u);
  ASSERT_TRUE(b.LstPoly()[2]);

  // One grid row: its outline, else its land, as the polygon; row 0 and rows
  // beyond the grid add nothing.
  TFileDocCad g(true);
  grid.SetOutline(5, Square(0, 0, 5, "Q"));
  for (int row : {0, 1, 5, 4, 6}) src.AddImobileTo(row, g);
  ASSERT_EQ(g.CountImobile(), 3);
  EXPECT_EQ(g.GetCell(wcIdTeren, 3), "504");
  ASSERT_EQ(g.LstPoly().size(), 4u);
  EXPECT_TRUE(g.LstPoly()[1] && g.LstPoly()[2] && g.LstPoly()[3]);
  EXPECT_TRUE(g.LstLimImob().empty()) << "the row-origin arrays are the distribution's";

  // Without a grid: a file read with outlines as polygons; a second call
  // appends after the rows already there.
  TFileDocCad w(true);
  TMemRowStore rows(kSectorColCount, 4);
  for (int r = 1; r <= 3; ++r) {
    rows.SetCell(wcIdTeren, r, grid.Cell(wcIdTeren, r));
    rows.SetCell(wcImobil, r, grid.Cell(wcImobil, r));
    rows.SetOutline(r, Square(1000 + 100 * (r - 1), 2000, 10, "P"));
  }
  w.Rows().TakeRows(rows);
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(Path("d.SCxml"), false, false, h));
  TFileDocCad rd(true);
  int32_t ver = 0;
  ASSERT_TRUE(rd.LoadFromSCxmlFileToStrArray(Path("d.SCxml"), false, ver));
  rd.AddImobileTo({202}, 5, 255, false, {&b});
  ASSERT_EQ(b.CountImobile(), 3) << "without the road category only its own locality";
  EXPECT_EQ(b.GetCell(wcIdTeren, 3), "503");
  EXPECT_EQ(b.LstIdxFile().back(), 5);
  EXPECT_EQ(b.LstRowFile().back(), 3);
  ASSERT_TRUE(b.LstPoly()[3]);
}

// A row's property is read once and kept only while its cell holds the same
// text: a changed cell, a refused text and a changed program CSV version are
// read again; a row given to a locality work takes its reading along, and the
// work reads its own changed cell anew.
TEST_F(WorkOutputs, RowPropertyKeptWhileTheCellStaysTheSame) {
  ASSERT_TRUE(plovit::test::LoadRegistersFixture());
  TFileDocCad src(true);
  TMemRowStore rows(kSectorColCount, 4);
  rows.SetCell(wcImobil, 1, OutProperty(1000, 2000, "CC", 201));
  rows.SetCell(wcImobil, 2, "not a property");
  rows.SetCell(wcImobil, 3, OutProperty(1200, 2000, "CC", 202));
  for (int r = 1; r <= 3; ++r) rows.SetOutline(r, Square(1000 + 100 * (r - 1), 2000, 10, "P"));
  src.Rows().TakeRows(rows);
  TFileHandle h;
  ASSERT_TRUE(src.SaveToXmlFile(Path("k.SCxml"), false, false, h));
  TFileDocCad rd(true);
  int32_t ver = 0;
  ASSERT_TRUE(rd.LoadFromSCxmlFileToStrArray(Path("k.SCxml"), false, ver));

  const auto first = rd.RowProperty(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->FAddress.Siruta(), 201);
  EXPECT_EQ(rd.RowProperty(1), first) << "the same text: the kept reading";
  EXPECT_FALSE(rd.RowProperty(2)) << "a refused text";
  EXPECT_FALSE(rd.RowProperty(2));
  EXPECT_FALSE(rd.RowProperty(4)) << "beyond the table";

  rd.OwnRows().SetCell(wcImobil, 1, OutProperty(1000, 2000, "CC", 202));
  const auto changed = rd.RowProperty(1);
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->FAddress.Siruta(), 202) << "a changed cell is read again";
  rd.OwnRows().SetCell(wcImobil, 2, OutProperty(1100, 2000, "CC", 201));
  ASSERT_TRUE(rd.RowProperty(2));
  EXPECT_EQ(rd.RowProperty(2)->FAddress.Siruta(), 201);

  const int32_t version = CsvDataVersion;
  CsvDataVersion = version - 1;
  EXPECT_NE(rd.RowProperty(1), changed) << "read under other program CSV values";
  CsvDataVersion = version;

  TFileDocCad a(true);
  a.SetStringsGridColsSize(kSectorColCount);
  a.SetStringsGridRowsSize(1);
  rd.AddImobileTo({202}, 1, 255, false, {&a});
  ASSERT_EQ(a.CountImobile(), 2);
  EXPECT_EQ(a.RowProperty(1), rd.RowProperty(1)) << "the row took its reading along";
  EXPECT_EQ(a.RowProperty(2)->FAddress.Siruta(), 202);
  a.OwnRows().SetCell(wcImobil, 1, OutProperty(1000, 2000, "CC", 201));
  EXPECT_EQ(a.RowProperty(1)->FAddress.Siruta(), 201);
  EXPECT_EQ(rd.RowProperty(1)->FAddress.Siruta(), 202) << "the source keeps its own";
}

// The row's property and its record are one reading: the record asked for
// after the property reads only its other parts; a changed CSV version
// drops both; a record shared with a copied row is never changed by the
// copy's reading of more parts, while its own store adds them; a multiple-cadastre work's property is the
// first of its record's list.
TEST_F(WorkOutputs, RowPropertyIsTheRecordsProperty) {
  ASSERT_TRUE(plovit::test::LoadRegistersFixture());
  TFileDocCad src(true);
  TMemRowStore rows(kSectorColCount, 2);
  rows.SetCell(wcImobil, 1, OutProperty(1000, 2000, "CC", 201));
  rows.SetOutline(1, Square(1000, 2000, 10, "P"));
  src.Rows().TakeRows(rows);
  TFileHandle h;
  ASSERT_TRUE(src.SaveToXmlFile(Path("r.SCxml"), false, false, h));
  TFileDocCad rd(true);
  int32_t ver = 0;
  ASSERT_TRUE(rd.LoadFromSCxmlFileToStrArray(Path("r.SCxml"), false, ver));

  const auto prop = rd.RowProperty(1);
  ASSERT_TRUE(prop);
  const TWorkRecord& rec = rd.Rows().Record(1);
  EXPECT_EQ(prop.get(), &rec.Imobil) << "the record keeps the reading the property made";
  EXPECT_EQ(rd.RowProperty(1).get(), &rd.Rows().Record(1).Imobil);

  const int32_t version = CsvDataVersion;
  CsvDataVersion = version - 1;
  const TWorkRecord& other = rd.Rows().Record(1);
  EXPECT_NE(&other, &rec) << "read again under other program CSV values";
  EXPECT_EQ(rd.RowProperty(1).get(), &other.Imobil);
  CsvDataVersion = version;
  const auto again = rd.RowProperty(1);
  ASSERT_TRUE(again);
  EXPECT_EQ(prop->FAddress.Siruta(), 201) << "a reading given out stays alive and whole";

  TFileDocCad a(true);
  a.SetStringsGridColsSize(kSectorColCount);
  a.SetStringsGridRowsSize(1);
  rd.AddImobileTo({201}, 1, 255, false, {&a});
  ASSERT_EQ(a.CountImobile(), 1);
  EXPECT_EQ(a.RowProperty(1), again) << "the copied row shares the reading";
  const TWorkRecord& copied = a.Rows().Record(1);
  EXPECT_NE(&copied.Imobil, again.get()) << "more parts are read into a record of the copy's own";
  EXPECT_EQ(copied.Imobil.FAddress.Siruta(), 201);
  EXPECT_EQ(&rd.Rows().Record(1).Imobil, again.get()) << "the source adds its parts to its own record";
  EXPECT_EQ(rd.RowProperty(1), again);
  EXPECT_EQ(a.RowProperty(1).get(), &copied.Imobil);

  TFileDocCad cm(false);
  TImobile list;
  TImobil one;
  ASSERT_TRUE(one.LoadFromCsvString(OutProperty(1000, 2000, "CC", 205), ChCsvGrid));
  list.AddNew(&one);
  cm.OwnRows().SetRowCount(2);
  cm.OwnRows().SetCell(wcImobil, 1, list.SaveToCsvString(ChCsvGrid));
  const auto first = cm.RowProperty(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->FAddress.Siruta(), 205);
  const TWorkRecord& cmRec = cm.Rows().Record(1);
  ASSERT_TRUE(cmRec.ImobileRead);
  EXPECT_EQ(first.get(), cmRec.Imobile->GetImobil(0));
}

// The contestation CSV as a spreadsheet program reads it: ten columns on
// every line, the cp1250 letters right.
TEST_F(WorkOutputs, ContestationCsvReadBySpreadsheet) {
  PLOVIT_REQUIRE_TOOL("soffice");
  SectorFile("s1.SCxml", "1", 2, 1, true);
  SectorFile("s2.SCxml", "2", 2, 1, true);
  TFileUAT u;
  Uat(u, {"s1.SCxml", "s2.SCxml"});
  cadastre::TOptContest opt;
  opt.ElimDiaStari = false;
  ASSERT_TRUE(u.SaveContestToCsv(Path("c.csv"), u';', opt));
  const auto r = test::Run("soffice", {"--headless", "-env:UserInstallation=file://" + Path("lo"), "--convert-to",
                                       "csv:Text - txt - csv (StarCalc):9,34,76", "--infilter=CSV:59,34,33,1",
                                       "--outdir", Path("out"), Path("c.csv")});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QStringList lines = QString::fromUtf8(ReadBytes(Path("out/c.csv"))).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  for (const QString& l : lines) EXPECT_EQ(l.split('\t').size(), 10) << l.toStdString();
  EXPECT_EQ(lines[2].split('\t').value(8), QStringLiteral("În Lucru"));
}

TEST_F(WorkOutputs, TitleLinksOfAllSectors) {
  TFileDocCad w(true);
  TMemRowStore rows(kSectorColCount, 5);
  for (int r = 1; r <= 4; ++r) {
    rows.SetCell(wcIdTeren, r, QString::number(100 + r));
    rows.SetCell(wcSupMas, r, "123");
    rows.SetCell(wcTarla, r, "12");
    rows.SetCell(wcParcela, r, "34");
    rows.SetOutline(r, Square(500000 + r * 10, 600000, 10, "P", r * 4));
  }
  rows.SetCell(wcNrTitlu, 1, "5");
  rows.SetCell(wcNrTitlu, 2, "5, 6");  // two titles and no description: no link
  rows.SetCell(wcNrTitlu, 3, "5;6");
  TImobil imob;
  auto land = Square(500030, 600000, 10, QStringLiteral("T"));
  land->SetIsTeren(true);
  TSubParcela sp;
  sp.CategFol = "A";
  sp.Smas = 1000;
  sp.SetTitluProp("5;6");
  sp.SetNrTarla("12");
  sp.SetNrParcela("34");
  land->SubParceleList.Add(sp);
  imob.Parcele.Add(land.release());
  rows.SetCell(wcImobil, 3, imob.SaveToCsvString(ChCsvGrid));
  w.Rows().TakeRows(rows);
  w.Info().SectNr = "3";
  TFileHandle h;
  ASSERT_TRUE(w.SaveToXmlFile(Path("t.SCxml"), false, false, h));
  TFileUAT u;
  Uat(u, {"missing.SCxml", "t.SCxml"});
  TInfoTitleList titles;
  for (auto [nr, sup] : {std::pair{"5", 600.0}, std::pair{"6", 500.0}}) {
    TInfoTitle t;
    t.NrTitlu = nr;
    t.InfoParcList = std::make_shared<TInfoParcList>();
    TInfoParc p;
    p.NrTarla = "12", p.NrParc = "34", p.Sup = sup;
    t.InfoParcList->Add(p);
    titles.Add(t);
  }
  TInfoTitleParcList links;
  links.AddFrom("old", "x", "", "", 0, 0, 1);
  bool go = true;
  QStringList unread;
  u.GetInfoTitleParcList(&links, &titles, go, [&](int row, const QString& file, const QString& reason) {
    unread << QStringLiteral("%1 %2 %3").arg(row).arg(file, reason);
  });
  // The missing file is named, not left out in silence.
  EXPECT_EQ(unread, QStringList{QString::fromUtf8("1 missing.SCxml fişierul nu există")});
  ASSERT_EQ(links.Count(), 3);
  const TInfoTitleParc a = links.GetInfoTitleParc(0), b = links.GetInfoTitleParc(1), c = links.GetInfoTitleParc(2);
  EXPECT_EQ(a.IdTeren, "101");
  EXPECT_EQ(a.NrTitlu, "5");
  EXPECT_EQ(a.NrTarla, "12");
  EXPECT_EQ(a.IdxRowGrid, 1);
  EXPECT_EQ(a.IdxFile, 2);
  EXPECT_EQ(a.SupParc, 123);
  EXPECT_EQ(b.IdTeren, "103");
  EXPECT_EQ(b.IdxRowGrid, 3);
  EXPECT_EQ(b.SupParc, 600);
  EXPECT_EQ(c.NrTitlu, "6");
  EXPECT_EQ(c.SupParc, 400);
  EXPECT_GT(c.LimImob.Xmax, c.LimImob.Xmin);
  go = false;
  u.GetInfoTitleParcList(&links, &titles, go);
  EXPECT_EQ(links.Count(), 0) << "emptied, then stopped before the first sector";
}

// A progress bar whose Stop is pressed at its n-th step.
struct TStopAtStep : TWorkProgress {
  int Left;
  explicit TStopAtStep(int n) : Left(n) {}
  void Start(int) override {}
  void Step() override {
    if (--Left == 0) ProcessRunning = false;
  }
  void Finish() override {}
};

TEST_F(WorkOutputs, StopDuringTheLastPropertyWritesNothing) {
  SectorFile("a.SCxml", "4", 3, 1);
  for (int which = 0; which < 2; ++which) {
    ProcessRunning = true;
    TStopAtStep stop(3);  // the third and last property
    TFileUAT u(nullptr, nullptr, &stop);
    Uat(u, {"a.SCxml"});
    QString why;
    const QString out = Path(QStringLiteral("stop%1.SCxml").arg(which));
    const bool ok = which == 0 ? u.SaveAllToSCxmlFile(out, &why)
                               : u.SaveSelectedToSCxmlFile(out, {{Path("a.SCxml"), 1}, {Path("a.SCxml"), 2},
                                                                 {Path("a.SCxml"), 3}}, &why);
    EXPECT_FALSE(ok) << which;
    EXPECT_FALSE(QFile::exists(out)) << which;
  }
}

}  // namespace
