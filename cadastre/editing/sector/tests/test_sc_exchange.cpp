// The sector table to and against files: the selected rows saved as CGxml
// files (read back by xmllint and python3 ElementTree), land identifiers that
// could name a file outside the folder refused, rows without persons
// skipped, a stopped check writing nothing, the clearing that spares other
// sectors' files; the comparison with another sector file by IE number and by
// land identifier, its groups and counts, and a line that still finds its
// property after the table was sorted.
#include <QDir>
#include <QFile>
#include <functional>

#include "AncpiTestKit.h"
#include "FileDocCad.h"
#include "DeedList.h"
#include "FisAncpiAll.h"
#include "GenSCEditor.h"
#include "Imobile.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "RegistrationList.h"
#include "SCExchange.h"
#include "SCFromFiles.h"
#include "SCTestKit.h"
#include "WorkPathsVUD.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

class SCExchangeTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    sctest::SCFixture::SetUp();
    GWorkTipActSpec = true;
    out = Path(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
  }
  // A row filled from a sector property file with land identifier id.
  void FillRow(int row, const QString& id, const QString& ie) {
    ancpitest::TAncpiWork w;
    ancpitest::FillCgWork(w);
    w.aut = ancpitest::AncpiSurveyor();
    w.imobile.GetImobil(0)->FIdTeren = QStringLiteral("1");
    w.imobile.GetImobil(0)->FNrIE = ie;
    const QString path = Path(QStringLiteral("src.cgxml"));
    TAncpiXmlFile f;
    ASSERT_TRUE(f.SetAllData(path, w.aut, &w.persons, &w.deeds, &w.regs, &w.contested, &w.imobile, nullptr));
    ASSERT_TRUE(f.SaveToFile(path));
    TImobile im;
    ASSERT_TRUE(LoadImobileFromFile(path, &im));
    while (rows.RowCount() <= row) rows.InsertRow(rows.RowCount());
    TSCRowWorkData ctl;
    TSCRowLoadIn in;
    in.Report = false;
    LoadRowFromImobFile(rows, row, *im.GetImobil(0), path, in, ctl, nullptr);
    rows.SetCell(wcIdTeren, row, id);
  }
  TSCCGxmlIn Input() const {
    TSCCGxmlIn in;
    in.folder = out;
    in.nrSectCad = QStringLiteral("12");
    in.aut = ancpitest::AncpiSurveyor();
    return in;
  }
  static QStringList Names(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  QString out;
};

TEST_F(SCExchangeTest, OneCgxmlPerReadableRowReadBackFieldByField) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_TOOL("xmllint");
  FillRow(1, QStringLiteral("1001"), QStringLiteral("701"));
  FillRow(2, QStringLiteral("1002"), QStringLiteral("702"));
  FillRow(3, QStringLiteral("1003"), QStringLiteral("703"));
  rows.SetCell(wcPersoane, 3, QString());  // no persons: skipped with a line
  const TSCCGxmlRun run = SaveSelRowsToCGxml(rows, 1, 3, Input());
  EXPECT_EQ(run.Saved, 2);
  EXPECT_EQ(run.Skipped, 1);
  EXPECT_EQ(Names(out), (QStringList{"1001.CGxml", "1002.CGxml"}));
  bool skippedLine = false;
  for (const TCMReportLine& l : run.Report) skippedLine = skippedLine || (l.row == 3 && l.text.contains("1003"));
  EXPECT_TRUE(skippedLine);
  for (const QString& f : run.Files) {
    const test::ProcResult lint = test::Run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), f});
    EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
  }
  // Per file: the land's identifier and sector, its IE, the persons (one
  // element per registration they hold: counted by name), deeds and
  // registrations, beside the row they came from.
  const test::ProcResult py = test::Run(
      QStringLiteral("python3"),
      {"-c",
       "import sys, xml.etree.ElementTree as E\n"
       "for f in sys.argv[1:]:\n"
       "  r=E.parse(f).getroot()\n"
       "  land=r.find('.//Land')\n"
       "  print(land.findtext('CADGENNO'), land.findtext('CADSECTOR'), land.findtext('E2IDENTIFIER'),"
       " len({(p.findtext('LASTNAME'), p.findtext('FIRSTNAME')) for p in r.iter('Person')}),"
       " len(r.findall('.//Deed')), len(r.findall('.//Registration')))\n",
       run.Files.value(0), run.Files.value(1)});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  QString want;
  for (int row = 1; row <= 2; ++row) {
    TImobil im;
    ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, row), u','));
    TPersonList p;
    TDeedList d;
    TRegistrationList g;
    ASSERT_TRUE(p.LoadFromCsvString(rows.Cell(wcPersoane, row), u','));
    ASSERT_TRUE(d.LoadFromCsvString(rows.Cell(wcActe, row), u','));
    ASSERT_TRUE(g.LoadFromCsvString(rows.Cell(wcInscrieri, row), u','));
    want += QStringLiteral("%1 12 %2 %3 %4 %5\n")
                .arg(rows.Cell(wcIdTeren, row), im.FNrIE)
                .arg(p.Count())
                .arg(d.Count())
                .arg(g.Count());
  }
  EXPECT_EQ(py.out, want);
}

TEST_F(SCExchangeTest, LandIdsThatWouldLeaveTheFolderAreRefused) {
  const QStringList bad = {QStringLiteral("../evil"), QStringLiteral("a/b"), QString(), QStringLiteral(".."),
                           QStringLiteral("x\\y"), QStringLiteral("c:d"), QStringLiteral(" 5")};
  for (int i = 0; i < bad.size(); ++i) FillRow(i + 1, bad[i], QString::number(800 + i));
  FillRow(int(bad.size()) + 1, QStringLiteral("ok"), QStringLiteral("899"));
  const QStringList above = Names(tmp.path());
  const TSCCGxmlRun run = SaveSelRowsToCGxml(rows, 1, rows.RowCount() - 1, Input());
  EXPECT_EQ(run.Refused, int(bad.size()));
  EXPECT_EQ(run.Saved, 1);
  EXPECT_EQ(Names(out), QStringList{"ok.CGxml"});
  EXPECT_EQ(Names(tmp.path()), above);  // nothing beside the folder
  EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/a")));
  int lines = 0;
  for (const TCMReportLine& l : run.Report)
    if (l.text.contains(QStringLiteral("nu poate fi nume de fişier"))) {
      ++lines;
      EXPECT_EQ(l.col, int(wcIdTeren));
    }
  EXPECT_EQ(lines, int(bad.size()));
  for (const QString& b : bad) EXPECT_FALSE(SCFileNamePartFault(b).isEmpty()) << b.toStdString();
  EXPECT_TRUE(SCFileNamePartFault(QStringLiteral("12A-3")).isEmpty());
}

TEST_F(SCExchangeTest, StoppedCheckOrStopWritesNothingAndClearingSparesOtherFiles) {
  FillRow(1, QStringLiteral("1001"), QStringLiteral("701"));
  FillRow(2, QStringLiteral("1002"), QStringLiteral("702"));
  TSCCGxmlIn in = Input();
  in.checkStopped = true;
  TSCCGxmlRun run = SaveSelRowsToCGxml(rows, 1, 2, in);
  EXPECT_TRUE(run.CheckFailed);
  EXPECT_EQ(run.Saved, 0);
  EXPECT_TRUE(Names(out).isEmpty());
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().contains(QStringLiteral("oprită")));
  in.checkStopped = false;
  in.checkErrors = 3;
  EXPECT_EQ(SaveSelRowsToCGxml(rows, 1, 2, in).Saved, 0);
  EXPECT_TRUE(Names(out).isEmpty());

  // A stop after the first row: one whole file, no temporary one.
  in.checkErrors = 0;
  int polls = 0;
  in.poll = [&] { return ++polls < 2; };
  run = SaveSelRowsToCGxml(rows, 1, 2, in);
  EXPECT_TRUE(run.Stopped);
  EXPECT_EQ(Names(out), QStringList{"1001.CGxml"});

  // Clearing: only the files of this sector's land identifiers go, after one question.
  for (const char* n : {"1002.CGxml", "2001.CGxml", "note.txt"}) {
    QFile f(out + u'/' + QString::fromLatin1(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  in.poll = {};
  in.clearDir = true;
  sink.questions.clear();
  sink.answers = {mrYes};
  run = SaveSelRowsToCGxml(rows, 1, 2, in);
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(QStringLiteral("2 fişiere CGxml")));
  EXPECT_TRUE(sink.questions[0].contains(QDir::toNativeSeparators(QFileInfo(out).canonicalFilePath())));
  EXPECT_EQ(run.Removed, 2);
  EXPECT_EQ(run.Saved, 2);
  EXPECT_EQ(Names(out), (QStringList{"1001.CGxml", "1002.CGxml", "2001.CGxml", "note.txt"}));
  QFile other(out + QStringLiteral("/2001.CGxml"));
  ASSERT_TRUE(other.open(QIODevice::ReadOnly));
  EXPECT_EQ(other.readAll(), "old");
}

// The files are written several at once while the next rows are made: what
// became of each row is still told in row order (a file that cannot be
// written, then a row that does not read), every other row is saved, and a
// land identifier met again asks about the file its first row wrote (once
// that is on the disk) and replaces it.
TEST_F(SCExchangeTest, RowsAreToldInOrderWhileTheirFilesAreWrittenTogether) {
  FillRow(1, QStringLiteral("1001"), QStringLiteral("701"));
  FillRow(2, QStringLiteral("1002"), QStringLiteral("702"));
  FillRow(3, QStringLiteral("1003"), QStringLiteral("703"));
  FillRow(4, QStringLiteral("1004"), QStringLiteral("704"));
  FillRow(5, QStringLiteral("1001"), QStringLiteral("709"));
  rows.SetCell(wcPersoane, 3, QString());
  ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/1002.CGxml")));  // no file can take the name
  const TSCCGxmlRun run = SaveSelRowsToCGxml(rows, 1, 5, Input());
  const QString dir = QFileInfo(out).canonicalFilePath();
  EXPECT_EQ(run.Saved, 3);
  EXPECT_EQ(run.Skipped, 2);
  EXPECT_EQ(run.Files, (QStringList{dir + "/1001.CGxml", dir + "/1004.CGxml", dir + "/1001.CGxml"}));
  QList<int> told;
  for (const TCMReportLine& l : run.Report)
    if (l.row > 0) told << l.row;
  EXPECT_EQ(told, (QList<int>{2, 3}));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("1002.CGxml"))) << sink.errors[0].toStdString();
  // The one question is about the file of row 1: the folder that holds a
  // name is no file to replace, only said by the failed write.
  ASSERT_EQ(sink.cont.size(), 1);
  EXPECT_TRUE(sink.cont[0].contains(QStringLiteral("1001.CGxml"))) << sink.cont[0].toStdString();
  QFile again(dir + "/1001.CGxml");
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_TRUE(again.readAll().contains("<E2IDENTIFIER>709</E2IDENTIFIER>"));
  EXPECT_EQ(Names(out), (QStringList{"1001.CGxml", "1004.CGxml"}));
}

TEST_F(SCExchangeTest, ReadOnlyFolderLeavesNoHalfFile) {
  FillRow(1, QStringLiteral("1001"), QStringLiteral("701"));
  const QString ro = Path(QStringLiteral("ro"));
  const test::TChildRun child = test::RunWithMountFault(
      test::TMountFault::ReadOnlyFolder, ro, [](const QString&) {},
      [&](const QString& dir) {
        TSCCGxmlIn in = Input();
        in.folder = dir;
        const TSCCGxmlRun run = SaveSelRowsToCGxml(rows, 1, 1, in);
        const QStringList left = Names(dir);
        if (run.Saved != 0 || run.Skipped != 1 || !left.isEmpty()) {
          std::fprintf(stderr, "saved %d skipped %d left %s\n", run.Saved, run.Skipped, qPrintable(left.join(',')));
          return 1;
        }
        return 0;
      });
  PLOVIT_EXPECT_FAULT_RAN(child);
  EXPECT_EQ(child.exitCode, 0);
}

class SCCompareTest : public SCExchangeTest {
 protected:
  // The table saved as the other sector file, then changed.
  QString SaveOther() {
    const QString f = Path(QStringLiteral("other.SCxml"));
    EXPECT_TRUE(Editor().SaveFileSC(f)) << Editor().LastError().toStdString();
    return f;
  }
  static QStringList Texts(const TSCCompareRun& r) {
    QStringList l;
    for (const TCMReportLine& x : r.Report) l << x.text;
    return l;
  }
};

TEST_F(SCCompareTest, SameRowsInAnotherOrderAreIdentical) {
  FillRow(1, QStringLiteral("1001"), QStringLiteral("701"));
  FillRow(2, QStringLiteral("1002"), QStringLiteral("702"));
  const QString other = SaveOther();
  rows.MoveRow(2, 1);
  for (const TCompareSCKey key : {ckNrIE, ckIdTeren}) {
    const TSCCompareRun run = CompareWithSCxmlFileSC(rows, other, key, QStringLiteral("12"));
    EXPECT_EQ(run.ReadError, 0);
    EXPECT_EQ(run.Identified, 2);
    EXPECT_EQ(run.Unidentified, 0);
    EXPECT_FALSE(run.AnyDiffer);
    const QStringList t = Texts(run);
    EXPECT_TRUE(t.contains(QStringLiteral("IMOBILE IDENTIFICATE ÎN FIŞIER: [2]")));
    EXPECT_TRUE(t.contains(QStringLiteral("     cele 2 imobile identificate sunt identice")));
    EXPECT_EQ(run.LineIdTeren.size(), run.Report.size());
  }
}

// The attached files of the two sides resolve under each side's own
// folders: the same relative name beside two different deeds folders is two
// different files; the table's full name of the other file's deed scan and
// that file's relative name are one file.
TEST_F(SCCompareTest, AttachedFileNamesResolveUnderEachSidesFolders) {
  FillRow(1, QStringLiteral("1001"), QStringLiteral("701"));
  TDeedList deeds;
  ASSERT_TRUE(deeds.LoadFromCsvString(rows.Cell(wcActe, 1), ChCsvGrid));
  ASSERT_GT(deeds.Count(), 0);
  TDeed d = deeds.GetDeed(0);
  d.ScanFile = QStringLiteral("act 1.pdf");
  deeds.SetDeed(0, d);
  rows.SetCell(wcActe, 1, deeds.SaveToCsvString(ChCsvGrid));
  QDir().mkpath(Path(QStringLiteral("o/acte")));
  QDir().mkpath(Path(QStringLiteral("own/acte")));
  Editor().Document().WorkFile().Info().CaleActe = QStringLiteral("acte");
  const QString other = Path(QStringLiteral("o/other.SCxml"));
  ASSERT_TRUE(Editor().SaveFileSC(other)) << Editor().LastError().toStdString();
  const QString keep1 = BaseDirAttach1, keep2 = BaseDirAttach2;
  BaseDirAttach1 = Path(QStringLiteral("own/acte/"));
  BaseDirAttach2 = Path(QStringLiteral("own/"));
  const auto deedLine = [](const TSCCompareRun& r) {
    for (const TCMReportLine& l : r.Report)
      if (l.text.startsWith(QStringLiteral("- acte cu următoarele diferenţe"))) return true;
    return false;
  };
  TSCCompareRun run = CompareWithSCxmlFileSC(rows, other, ckIdTeren, QStringLiteral("12"));
  EXPECT_EQ(run.Identified, 1);
  EXPECT_TRUE(run.AnyDiffer);
  EXPECT_TRUE(deedLine(run)) << Texts(run).join('\n').toStdString();
  // The table names the other file's scan by its full name: the same file.
  d.ScanFile = Path(QStringLiteral("o/acte/act 1.pdf"));
  deeds.SetDeed(0, d);
  rows.SetCell(wcActe, 1, deeds.SaveToCsvString(ChCsvGrid));
  run = CompareWithSCxmlFileSC(rows, other, ckIdTeren, QStringLiteral("12"));
  EXPECT_FALSE(deedLine(run)) << Texts(run).join('\n').toStdString();
  EXPECT_FALSE(run.AnyDiffer) << Texts(run).join('\n').toStdString();
  BaseDirAttach1 = keep1, BaseDirAttach2 = keep2;
}

// A relative name in any part of a row whose texts are the other file's row's
// own: under the two sides' folders it is two files, and that part is told
// as differing; a row naming none is identical, and so is one whose deed
// list names only a land-book extract and an all-deeds file (no deed's, and
// no part of the deeds' comparison).
TEST_F(SCCompareTest, AnAttachedFileInAnyPartOfARowWithTheSameTextsIsTold) {
  const auto sheet = [](TWorkRowStore& r) {
    TImobil im;
    ASSERT_TRUE(im.LoadFromCsvString(r.Cell(wcImobil, 1), ChCsvGrid));
    im.FScanFileFisaDate = QStringLiteral("fd.pdf");
    r.SetCell(wcImobil, 1, im.SaveToCsvString(ChCsvGrid));
  };
  const auto holder = [](TWorkRowStore& r) {
    TPersonList l;
    ASSERT_TRUE(l.LoadFromCsvString(r.Cell(wcPersoane, 1), ChCsvGrid));
    ASSERT_GT(l.Count(), 1);
    TPerson p = l.GetPerson(l.Count() - 1);
    p.ScanFile = QStringLiteral("ci, 2.pdf");
    l.SetPerson(l.Count() - 1, p);
    r.SetCell(wcPersoane, 1, l.SaveToCsvString(ChCsvGrid));
  };
  const auto deeds = [](bool deed) {
    return [deed](TWorkRowStore& r) {
      TDeedList l;
      ASSERT_TRUE(l.LoadFromCsvString(r.Cell(wcActe, 1), ChCsvGrid));
      ASSERT_GT(l.Count(), 1);
      if (deed) {
        TDeed d = l.GetDeed(1);
        d.ScanFile = QStringLiteral("act.pdf");
        l.SetDeed(1, d);
      } else {
        l.FScanFileExtrCF = QStringLiteral("cf.pdf");
        l.FScanFileActeTot = QStringLiteral("acte.pdf");
      }
      r.SetCell(wcActe, 1, l.SaveToCsvString(ChCsvGrid));
    };
  };
  struct TCase {
    const char* what;
    std::function<void(TWorkRowStore&)> name;
    const char* line;  // the line told (none: identical)
  };
  const TCase cases[] = {
      {"no name", [](TWorkRowStore&) {}, nullptr},
      {"the data sheet", sheet, "- imobile cu următoarele diferenţe"},
      {"the last holder's scan", holder, "- persoane cu următoarele diferenţe"},
      {"the second deed's scan", deeds(true), "- acte cu următoarele diferenţe"},
      {"the extract and all-deeds files", deeds(false), nullptr},
  };
  QDir().mkpath(Path(QStringLiteral("o/acte")));
  QDir().mkpath(Path(QStringLiteral("own/acte")));
  Editor().Document().WorkFile().Info().CaleActe = QStringLiteral("acte");
  const QString keep1 = BaseDirAttach1, keep2 = BaseDirAttach2;
  for (const TCase& c : cases) {
    FillRow(1, QStringLiteral("1001"), QStringLiteral("701"));
    c.name(rows);
    const QString other = Path(QStringLiteral("o/other.SCxml"));
    ASSERT_TRUE(Editor().SaveFileSC(other)) << Editor().LastError().toStdString();
    BaseDirAttach1 = Path(QStringLiteral("own/acte/"));
    BaseDirAttach2 = Path(QStringLiteral("own/"));
    const TSCCompareRun run = CompareWithSCxmlFileSC(rows, other, ckIdTeren, QStringLiteral("12"));
    BaseDirAttach1 = keep1, BaseDirAttach2 = keep2;
    const QStringList t = Texts(run);
    EXPECT_EQ(run.Identified, 1) << c.what;
    EXPECT_EQ(run.AnyDiffer, c.line != nullptr) << c.what << "\n" << t.join('\n').toStdString();
    int lines = 0;
    for (const TCMReportLine& l : run.Report) lines += l.child && l.col >= 0;
    EXPECT_EQ(lines, c.line ? 1 : 0) << c.what << "\n" << t.join('\n').toStdString();
    if (c.line) {
      EXPECT_EQ(t.filter(QString::fromUtf8(c.line)).size(), 1) << c.what << "\n" << t.join('\n').toStdString();
    }
  }
}

// A registration changed in the table: its difference line names the deed
// and the holders as the registrations read from both sides' texts name
// them (the parcels, holders and deeds each side's own lists give).
TEST_F(SCCompareTest, ARegistrationsDifferenceNamesItsDeedAndHoldersAsTheTextsDo) {
  FillRow(1, QStringLiteral("1001"), QStringLiteral("701"));
  const QString other = SaveOther();
  const QString otherRegs = rows.Cell(wcInscrieri, 1);
  TRegistrationList regs;
  ASSERT_TRUE(regs.LoadFromCsvString(otherRegs, ChCsvGrid));
  ASSERT_GT(regs.Count(), 0);
  TRegistration reg = regs.GetRegistration(0);
  reg.Notes += QStringLiteral(" schimbat");
  reg.Position += 1;
  regs.SetRegistration(0, reg);
  rows.SetCell(wcInscrieri, 1, regs.SaveToCsvString(ChCsvGrid));
  const TSCCompareRun run = CompareWithSCxmlFileSC(rows, other, ckIdTeren, QStringLiteral("12"));
  // The expected line from the texts alone.
  TRegistrationList here, there;
  ASSERT_TRUE(here.LoadFromCsvString(rows.Cell(wcInscrieri, 1), u','));
  ASSERT_TRUE(there.LoadFromCsvString(otherRegs, u','));
  here.SetAllStrList(rows.Cell(wcImobil, 1), rows.Cell(wcPersoane, 1), rows.Cell(wcActe, 1));
  there.SetAllStrList(rows.Cell(wcImobil, 1), rows.Cell(wcPersoane, 1), rows.Cell(wcActe, 1));
  const QString dif = here.GetElemDifWith(there);
  ASSERT_FALSE(dif.isEmpty());
  EXPECT_TRUE(Texts(run).contains(QStringLiteral("- înscrieri cu următoarele diferenţe pentru: %1").arg(dif)))
      << dif.toStdString() << "\n" << Texts(run).join('\n').toStdString();
}

TEST_F(SCCompareTest, DifferingGroupsUnidentifiedRowsAndLinesFollowTheirProperty) {
  FillRow(1, QStringLiteral("1001"), QStringLiteral("701"));
  FillRow(2, QStringLiteral("1002"), QStringLiteral("702"));
  FillRow(3, QStringLiteral("1003"), QStringLiteral("703"));
  FillRow(4, QString(), QStringLiteral("704"));  // no land identifier: not compared by it
  const QString other = SaveOther();
  rows.SetCell(wcPlansa, 2, QStringLiteral("P9"));             // only the plan sheet differs
  rows.SetCell(wcPersoane, 3, QString());                      // unread on one side
  rows.SetCell(wcIdTeren, 1, QStringLiteral("1999"));          // no longer in the other file
  const TSCCompareRun run = CompareWithSCxmlFileSC(rows, other, ckIdTeren, QStringLiteral("12"));
  EXPECT_EQ(run.Identified, 2);
  EXPECT_EQ(run.Unidentified, 1);
  EXPECT_TRUE(run.AnyDiffer);
  int plan = -1, pers = -1, unident = -1;
  for (int i = 0; i < run.Report.size(); ++i) {
    const TCMReportLine& l = run.Report[i];
    if (l.text == QStringLiteral("- numărul planşei este diferit")) plan = i;
    if (l.text == QStringLiteral("- persoane nedefinite într-unul din tabele")) pers = i;
    if (l.text == QStringLiteral("- neidentificat în fişierul selectat")) unident = i;
  }
  ASSERT_GE(plan, 0);
  ASSERT_GE(pers, 0);
  ASSERT_GE(unident, 0);
  EXPECT_EQ(run.Report[plan].col, int(wcPlansa));
  EXPECT_EQ(run.Report[plan].row, 2);
  EXPECT_EQ(run.Report[plan].otherRow, 2);
  EXPECT_EQ(run.Report[pers].col, int(wcPersoane));
  EXPECT_EQ(run.LineIdTeren[plan], QStringLiteral("1002"));
  // Exactly one line for row 2: its plan sheet.
  int row2 = 0;
  for (const TCMReportLine& l : run.Report) row2 += l.row == 2 && l.child && l.col >= 0;
  EXPECT_EQ(row2, 1);
  const QStringList t = Texts(run);
  EXPECT_TRUE(t.contains(QStringLiteral("IMOBILE NEIDENTIFICATE ÎN FIŞIER: [1]")));
  EXPECT_TRUE(t.contains(QStringLiteral("     Număr imobile identificate în fişier: 2")));
  EXPECT_FALSE(t.contains(QStringLiteral("     cele 2 imobile identificate sunt identice")));

  // The table sorted afterwards: each line still finds its property.
  rows.MoveRow(3, 1);
  EXPECT_EQ(SCCompareLineRow(rows, run, plan), 3);
  EXPECT_EQ(rows.Cell(wcIdTeren, SCCompareLineRow(rows, run, pers)), QStringLiteral("1003"));
  EXPECT_EQ(rows.Cell(wcIdTeren, SCCompareLineRow(rows, run, unident)), QStringLiteral("1999"));

  // A file that is not a sector file stops before any line.
  ASSERT_TRUE(ancpitest::AncpiFixture::WriteAll(Path(QStringLiteral("bad.SCxml")), "<x/>"));
  const TSCCompareRun bad = CompareWithSCxmlFileSC(rows, Path(QStringLiteral("bad.SCxml")), ckIdTeren, QString());
  EXPECT_NE(bad.ReadError, 0);
  EXPECT_TRUE(bad.Report.isEmpty());
}

}  // namespace
}  // namespace plovit::cadastre::editing
