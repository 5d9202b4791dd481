// The attached files of the sector: the report (one file named twice listed
// once, names differing in case two files, a missing one marked), copy and
// move of a selection (two same-named files from two folders both survive
// and each reference follows its own file, an existing target kept unless
// replaced, a read-only folder failing per file with no reference to a
// missing file, undo putting the moved files back), the deeds folder taken
// over after moving everything, and removal of references by kind.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "CMTestKit.h"
#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "GenCMAttach.h"
#include "Imobil.h"
#include "PersonList.h"
#include "SCAttachedFiles.h"
#include "SaveFaults.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

constexpr QChar kCsv = u',';

class SCAttached : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    acte = Path(QStringLiteral("acte/"));
    dest = Path(QStringLiteral("dest/"));
    ASSERT_TRUE(QDir().mkpath(acte + QStringLiteral("a")) && QDir().mkpath(acte + QStringLiteral("b")) &&
                QDir().mkpath(dest));
    // Row 1: sheet a/FD 1.pdf, person a/CI.pdf, deed b/CI.pdf (same name,
    // another folder); row 2: sheet a/FD 1.pdf again, a contest request
    // with an absolute name; row 3: a sheet that is missing.
    File(QStringLiteral("a/FD 1.pdf"), "sheet");
    File(QStringLiteral("a/CI.pdf"), "identity card");
    File(QStringLiteral("b/CI.pdf"), "deed scan");
    File(QStringLiteral("a/CR 7.pdf"), "contest");
    TMemRowStore fresh(kSectorColCount, 4);
    Row(fresh, 1, QStringLiteral("11"), QStringLiteral("a/FD 1.pdf"), QStringLiteral("a/CI.pdf"),
        QStringLiteral("b/CI.pdf"), QString());
    Row(fresh, 2, QStringLiteral("12"), QStringLiteral("a/FD 1.pdf"), QString(), QString(), acte + QStringLiteral("a/CR 7.pdf"));
    Row(fresh, 3, QStringLiteral("13"), QStringLiteral("a/lipsa.pdf"), QString(), QString(), QString());
    rows.TakeRows(fresh);
  }
  void File(const QString& rel, const QByteArray& bytes) {
    QFile f(acte + rel);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static void Row(TMemRowStore& rows, int row, const QString& id, const QString& sheet, const QString& person,
                  const QString& deed, const QString& contest) {
    TImobil im;
    im.FIdTeren = id;
    im.FNrIE = row == 1 ? QStringLiteral("5001") : QString();
    im.FScanFileFisaDate = sheet;
    rows.SetCell(wcIdTeren, row, id);
    rows.SetCell(wcImobil, row, im.SaveToCsvString(kCsv));
    if (!person.isEmpty()) {
      TPersonList pl;
      TPerson p;
      p.SetLastName(QStringLiteral("Pop"));
      p.SetFirstName(QStringLiteral("Ion"));
      p.ScanFile = person;
      pl.Add(p);
      rows.SetCell(wcPersoane, row, pl.SaveToCsvString(kCsv));
    }
    if (!deed.isEmpty()) {
      TDeedList dl;
      TDeed d;
      d.FDeedType = 1;
      d.Number = QStringLiteral("45");
      d.ScanFile = deed;
      dl.Add(d, false);
      dl.FScanFileActeTot = QStringLiteral("a/CR 7.pdf");
      rows.SetCell(wcActe, row, dl.SaveToCsvString(kCsv));
    }
    if (!contest.isEmpty()) {
      TContestedList cl;
      TContested c;
      c.ContestNr = 7;
      c.ScanFileContest = contest;
      cl.Add(c, false);
      rows.SetCell(wcContestatii, row, cl.SaveToCsvString(kCsv));
    }
  }
  static QByteArray Sha(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
  }
  static QByteArray ShaOf(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
  }
  // What each reference of the table resolves to, read back from the cells.
  QString Resolved(const QString& ref) const { return CMResolveAttached(ref, acte, tmp.path() + u'/'); }
  QString PersonRef(int row) {
    TPersonList l;
    EXPECT_TRUE(l.LoadFromCsvString(rows.Cell(wcPersoane, row), kCsv));
    return l.GetPerson(0).ScanFile;
  }
  TDeedList Deeds(int row) {
    TDeedList l;
    EXPECT_TRUE(l.LoadFromCsvString(rows.Cell(wcActe, row), kCsv));
    return l;
  }
  QString SheetRef(int row) {
    TImobil im;
    EXPECT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, row), kCsv));
    return im.FScanFileFisaDate;
  }
  TSCCopyMoveIn In(bool move, TSCCellRect sel = {wcImobil, 1, wcContestatii, 3}) const {
    TSCCopyMoveIn in;
    in.sel = sel;
    in.targetDir = dest;
    in.move = move;
    in.base1 = acte;
    in.base2 = tmp.path() + u'/';
    return in;
  }
  QString acte, dest;
};

TEST_F(SCAttached, ReportListsEachFileOnceWithItsPlaces) {
  const TSCAttachedReport r = SCAttachedReport(rows, acte, tmp.path() + u'/');
  EXPECT_EQ(r.Files, 5);  // FD 1, a/CI, b/CI, CR 7 (named by a deed list and a contest), lipsa
  EXPECT_EQ(r.Existing, 4);
  ASSERT_GE(r.FirstMissingLine, 0);
  const TCMReportLine& missing = r.Report[r.FirstMissingLine];
  EXPECT_EQ(missing.text, acte + QStringLiteral("a/lipsa.pdf (inexistent)"));
  EXPECT_TRUE(missing.bold);
  int sheetPlaces = 0;
  for (int i = 0; i < r.Report.size(); ++i)
    if (r.Report[i].text == acte + QStringLiteral("a/FD 1.pdf"))
      for (int j = i + 1; j < r.Report.size() && r.Report[j].child; ++j) ++sheetPlaces;
  EXPECT_EQ(sheetPlaces, 2);
  bool contestLine = false;
  for (const TCMReportLine& l : r.Report)
    contestLine = contestLine || (l.text == QStringLiteral("Rândul: 2, ID teren: 12, Coloana: „Contestaţii”") &&
                                  l.col == wcContestatii && l.row == 2 && l.idChkSum != 0);
  EXPECT_TRUE(contestLine);

  // Names differing only in case are two files.
  File(QStringLiteral("a/fd 1.pdf"), "other");
  TImobil im;
  ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, 2), kCsv));
  im.FScanFileFisaDate = QStringLiteral("a/fd 1.pdf");
  rows.SetCell(wcImobil, 2, im.SaveToCsvString(kCsv));
  EXPECT_EQ(SCAttachedReport(rows, acte, tmp.path() + u'/').Files, 6);
}

TEST_F(SCAttached, CopyKeepsBothSameNamedFilesAndTheExistingTarget) {
  QFile pre(dest + QStringLiteral("FD 1.pdf"));
  ASSERT_TRUE(pre.open(QIODevice::WriteOnly));
  pre.write("already there");
  pre.close();
  sink.answers = {mrNo};  // keep the file that was in the folder
  const QByteArray cells = wftest::RowsState(rows);
  const TSCCopyMovePlan plan = PlanCopyMoveSC(rows, In(false));
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(plan.Collected, 5);
  EXPECT_EQ(plan.Existing, 4);
  const TSCCopyMoveRun run = ApplyCopyMoveSC(rows, In(false), plan);
  EXPECT_EQ(run.Done, 4);
  EXPECT_EQ(Sha(dest + QStringLiteral("FD 1.pdf")), ShaOf("already there"));
  EXPECT_EQ(Sha(dest + QStringLiteral("FD 1 (1).pdf")), ShaOf("sheet"));
  QSet<QByteArray> cis = {Sha(dest + QStringLiteral("CI.pdf")), Sha(dest + QStringLiteral("CI (1).pdf"))};
  EXPECT_EQ(cis, (QSet<QByteArray>{ShaOf("identity card"), ShaOf("deed scan")}));
  EXPECT_EQ(Sha(acte + QStringLiteral("b/CI.pdf")), ShaOf("deed scan")) << "a copy leaves the source";
  EXPECT_EQ(wftest::RowsState(rows), cells) << "a copy changes no reference";
}

TEST_F(SCAttached, MoveRetargetsEachReferenceToItsOwnFileAndUndoPutsThemBack) {
  const QByteArray cells = wftest::RowsState(rows);
  // Rows 1..1 only: the sheet shared with row 2 must follow there too.
  const TSCCopyMoveIn in = In(true, {wcImobil, 1, wcActe, 1});
  const TSCCopyMovePlan plan = PlanCopyMoveSC(rows, in);
  EXPECT_TRUE(sink.questions.isEmpty()) << "not every file: no deeds-folder question";
  const TSCCopyMoveRun run = ApplyCopyMoveSC(rows, in, plan);
  EXPECT_EQ(run.Done, 4);  // FD 1, a/CI, b/CI, the all-deeds file CR 7
  EXPECT_EQ(Sha(Resolved(PersonRef(1))), ShaOf("identity card"));
  EXPECT_EQ(Sha(Resolved(Deeds(1).GetDeed(0).ScanFile)), ShaOf("deed scan"));
  EXPECT_NE(Resolved(PersonRef(1)), Resolved(Deeds(1).GetDeed(0).ScanFile));
  EXPECT_EQ(Sha(Resolved(SheetRef(2))), ShaOf("sheet")) << "a reference outside the selection follows";
  TContestedList cl;
  ASSERT_TRUE(cl.LoadFromCsvString(rows.Cell(wcContestatii, 2), kCsv));
  EXPECT_EQ(Sha(Resolved(cl.GetContested(0).ScanFileContest)), ShaOf("contest"));
  EXPECT_FALSE(QFileInfo::exists(acte + QStringLiteral("a/CI.pdf")));
  EXPECT_TRUE(QFileInfo(PersonRef(1)).isAbsolute()) << "the folder lies outside the deeds folder";

  ASSERT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(wftest::RowsState(rows), cells);
  EXPECT_EQ(Sha(acte + QStringLiteral("a/CI.pdf")), ShaOf("identity card")) << "undo moved the file back";
  EXPECT_EQ(Sha(acte + QStringLiteral("b/CI.pdf")), ShaOf("deed scan"));
  EXPECT_EQ(Sha(acte + QStringLiteral("a/FD 1.pdf")), ShaOf("sheet"));
  rows.UndoStack()->Redo();
  EXPECT_EQ(Sha(Resolved(PersonRef(1))), ShaOf("identity card"));
}

TEST_F(SCAttached, MovingEverythingWithYesMakesTheTargetTheDeedsFolder) {
  // Only existing files can go; drop the missing reference first.
  rows.SetCell(wcImobil, 3, QString());
  rows.SetCell(wcIdTeren, 3, QString());
  sink.answers = {mrYes};  // 345
  const TSCCopyMoveIn in = In(true);
  const TSCCopyMovePlan plan = PlanCopyMoveSC(rows, in);
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(QStringLiteral("calea actelor scanate")));
  EXPECT_TRUE(plan.ChangeActe);
  const TSCCopyMoveRun run = ApplyCopyMoveSC(rows, in, plan);
  EXPECT_EQ(run.NewCaleActe, dest);
  EXPECT_EQ(SheetRef(1), QStringLiteral("FD 1.pdf"));
  const QStringList ci = {PersonRef(1), Deeds(1).GetDeed(0).ScanFile};
  EXPECT_EQ(QSet<QString>(ci.begin(), ci.end()), (QSet<QString>{QStringLiteral("CI.pdf"), QStringLiteral("CI (1).pdf")}));
}

TEST_F(SCAttached, RefusalsAndCancel) {
  const struct {
    TSCCellRect sel;
    int error;
  } cases[] = {{{wcImobil, 1, wcImobil, 1}, 1850}, {{wcIdTeren, 1, wcNrPostal, 3}, 1851}};
  for (const auto& c : cases) {
    EXPECT_EQ(PlanCopyMoveSC(rows, In(false, c.sel)).Error, c.error);
  }
  QFile pre(dest + QStringLiteral("CI.pdf"));
  ASSERT_TRUE(pre.open(QIODevice::WriteOnly));
  pre.close();
  sink.answers = {mrCancel};
  const QByteArray cells = wftest::RowsState(rows);
  const TSCCopyMovePlan plan = PlanCopyMoveSC(rows, In(true, {wcImobil, 1, wcActe, 1}));
  EXPECT_TRUE(plan.Cancelled);
  EXPECT_EQ(ApplyCopyMoveSC(rows, In(true), plan).Done, 0);
  EXPECT_TRUE(QFileInfo::exists(acte + QStringLiteral("a/CI.pdf")));
  EXPECT_EQ(wftest::RowsState(rows), cells);

  TMemRowStore bare(kSectorColCount, 2);
  bare.SetCell(wcIdTeren, 1, QStringLiteral("1"));
  rows.TakeRows(bare);
  EXPECT_EQ(PlanCopyMoveSC(rows, In(false)).Error, 1852);
}

TEST_F(SCAttached, AReadOnlyTargetFailsPerFileAndNoReferenceNamesAMissingFile) {
  const QString ro = Path(QStringLiteral("ro"));
  const test::TChildRun child = test::RunWithMountFault(
      test::TMountFault::ReadOnlyFolder, ro, [](const QString&) {},
      [&](const QString& dir) {
        TSCCopyMoveIn in = In(true, {wcImobil, 1, wcActe, 1});
        in.targetDir = dir + u'/';
        const TSCCopyMovePlan plan = PlanCopyMoveSC(rows, in);
        const TSCCopyMoveRun run = ApplyCopyMoveSC(rows, in, plan);
        int bad = 0;
        if (run.Done != 0 || run.Failed.size() != 4) bad |= 1;
        for (const QString& ref : {PersonRef(1), Deeds(1).GetDeed(0).ScanFile, SheetRef(1), SheetRef(2)})
          if (!QFileInfo(Resolved(ref)).isFile()) bad |= 2;
        int reasons = 0;
        for (const TCMReportLine& l : run.Report)
          if (l.bold && l.child && l.text.contains(QStringLiteral("Read-only"), Qt::CaseInsensitive)) ++reasons;
        if (reasons != 4) bad |= 4;
        if (bad) std::fprintf(stderr, "done %d failed %d reasons %d bad %d\n", run.Done, int(run.Failed.size()), reasons, bad);
        return bad;
      });
  PLOVIT_EXPECT_FAULT_RAN(child);
  EXPECT_EQ(child.exitCode, 0);
}

TEST_F(SCAttached, DeletionByKindRemovesReferencesOnly) {
  const struct {
    const char* name;
    bool with, without;
    bool fisa, actId, actProp, extras, acteTot, cer;
    int imobile, deleted;
  } cases[] = {
      {"all acte tot", true, true, false, false, false, false, true, false, 3, 1},
      {"sheets of properties with numbers", true, false, true, false, false, false, false, false, 1, 1},
      {"sheets of properties without", false, true, true, false, false, false, false, false, 2, 2},
      {"no property criterion", false, false, true, true, true, true, true, true, 0, 0},
      {"every kind", true, true, true, true, true, true, true, true, 3, 7},
  };
  const QByteArray cells = wftest::RowsState(rows);
  for (const auto& c : cases) {
    TFilterDelActe f;
    f.WithNrIeCfCad = c.with, f.NoNrIeCfCad = c.without;
    f.TipFisaImob = c.fisa, f.TipActID = c.actId, f.TipActProp = c.actProp, f.TipExtrasCF = c.extras;
    f.TipActeTot = c.acteTot, f.TipContestCer = c.cer, f.TipContestPV = false;
    const int steps = rows.UndoStack()->Index();
    const TSCDelAttached d = DeleteAttachedRefsSC(rows, f);
    EXPECT_EQ(d.Imobile, c.imobile) << c.name;
    EXPECT_EQ(d.Deleted, c.deleted) << c.name;
    EXPECT_EQ(d.Report.first().text, QStringLiteral("ŞTERGERE ACTE ATAŞATE")) << c.name;
    if (c.deleted > 0) {
      EXPECT_EQ(rows.UndoStack()->Index(), steps + 1) << c.name;
      rows.UndoStack()->Undo();
    }
    EXPECT_EQ(wftest::RowsState(rows), cells) << c.name;
  }
  EXPECT_TRUE(QFileInfo::exists(acte + QStringLiteral("a/FD 1.pdf"))) << "no file is deleted";
}

}  // namespace
}  // namespace plovit::cadastre::editing
