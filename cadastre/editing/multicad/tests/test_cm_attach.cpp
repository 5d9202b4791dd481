// Attached files copied or moved into one folder: same-named sources from
// two folders both survive with their contents, an existing file is only
// overwritten when the user says so, and the references of a move follow the
// files. Per-row CPXML names never leave their folder.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CMTestKit.h"
#include "DeedList.h"
#include "GenCMAttach.h"
#include "GenCMBatch.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "PersonList.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

QByteArray Sha(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class CMAttachTest : public cmtest::CMFixture {
 protected:
  QString Make(const QString& rel, const QByteArray& data) {
    const QString p = Path(rel);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    return p;
  }
};

TEST_F(CMAttachTest, SameNamedSourcesBothSurviveACopyAndAMove) {
  for (const bool move : {false, true}) {
    const QString tag = move ? QStringLiteral("m") : QStringLiteral("c");
    const QString a = Make(tag + QStringLiteral("/a/ci.pdf"), "first " + tag.toUtf8());
    const QString b = Make(tag + QStringLiteral("/b/ci.pdf"), "second " + tag.toUtf8());
    const QByteArray shaA = Sha(a), shaB = Sha(b);
    const QString target = Path(tag + QStringLiteral("/dest"));
    ASSERT_TRUE(QDir().mkpath(target));
    const TCMCopyMoveResult r = CopyMoveAttachedFiles({a, b, Path(QStringLiteral("none.pdf"))}, target, move);
    EXPECT_EQ(r.existing, 2);
    EXPECT_EQ(r.handled, 2);
    ASSERT_EQ(r.targets.size(), 2);
    EXPECT_NE(r.targets[a], r.targets[b]);
    EXPECT_EQ(QFileInfo(r.targets[b]).fileName(), QStringLiteral("ci (1).pdf"));
    EXPECT_EQ(Sha(r.targets[a]), shaA);
    EXPECT_EQ(Sha(r.targets[b]), shaB);
    EXPECT_EQ(QFile::exists(a), !move);
    EXPECT_EQ(QFile::exists(b), !move);
    EXPECT_TRUE(sink.questions.isEmpty());
  }
}

TEST_F(CMAttachTest, AnExistingTargetIsOverwrittenOnlyOnYes) {
  const QString target = Path(QStringLiteral("dest"));
  const QString kept = Make(QStringLiteral("dest/act.pdf"), "already there");
  const QString src = Make(QStringLiteral("src/act.pdf"), "new one");
  sink.answers = {mrNo};
  TCMCopyMoveResult r = CopyMoveAttachedFiles({src}, target, true);
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(Sha(kept), QCryptographicHash::hash("already there", QCryptographicHash::Sha256));
  EXPECT_EQ(QFileInfo(r.targets[src]).fileName(), QStringLiteral("act (1).pdf"));

  const QString src2 = Make(QStringLiteral("src2/act.pdf"), "newer");
  sink.answers = {mrCancel};
  r = CopyMoveAttachedFiles({src2}, target, true);
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.handled, 0);
  EXPECT_TRUE(QFile::exists(src2));

  sink.answers = {mrYes};
  r = CopyMoveAttachedFiles({src2}, target, false);
  EXPECT_EQ(r.targets[src2], QDir(target).filePath(QStringLiteral("act.pdf")));
  EXPECT_EQ(Sha(kept), QCryptographicHash::hash("newer", QCryptographicHash::Sha256));
}

TEST_F(CMAttachTest, MovedReferencesResolveToTheirOwnFilesInOneStep) {
  const QString a = Make(QStringLiteral("a/ci.pdf"), "person A");
  const QString b = Make(QStringLiteral("b/ci.pdf"), "person B");
  const QString cf = Make(QStringLiteral("a/cf.pdf"), "extract");
  const QString base1 = Path(QStringLiteral("a")) + u'/';
  TPersonList pl;
  TPerson p1, p2;
  p1.SetLastName(QStringLiteral("Pop"));
  p1.ScanFile = QStringLiteral("ci.pdf");  // relative to the first folder
  p2.SetLastName(QStringLiteral("Vlad"));
  p2.ScanFile = b;
  pl.Add(p1);
  pl.Add(p2);
  TDeedList dl;
  dl.FScanFileExtrCF = cf;
  TInfoSuplLucr info;
  info.FileAlteActe = QStringLiteral("/elsewhere/x.pdf");
  TMemRowStore fresh(kCadMultiColCount, 2);
  fresh.SetCell(wcPersoane, 1, pl.SaveToCsvString(u','));
  fresh.SetCell(wcActe, 1, dl.SaveToCsvString(u','));
  fresh.SetCell(13, 1, info.SaveToCsvString(u',', false));
  rows.TakeRows(fresh);
  const QByteArray before = wftest::RowsState(rows);

  const QString dest = Path(QStringLiteral("dest"));
  ASSERT_TRUE(QDir().mkpath(dest));
  const TCMCopyMoveResult r = CopyMoveAttachedFiles({a, b, cf}, dest, true);
  ASSERT_EQ(r.handled, 3);
  EXPECT_EQ(RetargetAttachedFilesCM(rows, 1, 1, r.targets, base1, {}, dest + u'/'), 3);

  TPersonList back;
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(wcPersoane, 1), u','));
  const QString d = dest + u'/';
  EXPECT_EQ(Sha(ResolveInDirs(d, {}, back.GetPerson(0).ScanFile)),
            QCryptographicHash::hash("person A", QCryptographicHash::Sha256));
  EXPECT_EQ(Sha(ResolveInDirs(d, {}, back.GetPerson(1).ScanFile)),
            QCryptographicHash::hash("person B", QCryptographicHash::Sha256));
  TDeedList dback;
  ASSERT_TRUE(dback.LoadFromCsvString(rows.Cell(wcActe, 1), u','));
  EXPECT_EQ(dback.FScanFileExtrCF, QStringLiteral("cf.pdf"));
  TInfoSuplLucr iback;
  ASSERT_TRUE(iback.LoadFromCsvString(rows.Cell(13, 1), u',', false));
  EXPECT_EQ(iback.FileAlteActe, QStringLiteral("/elsewhere/x.pdf"));  // not moved, not touched

  TWorkUndoStack* u = rows.UndoStack();
  ASSERT_EQ(u->Index(), 1);
  u->Undo();
  EXPECT_EQ(wftest::RowsState(rows), before);
}

TEST_F(CMAttachTest, DeletionByCriteriaEmptiesOnlyTheChosenReferences) {
  const QString scan = Make(QStringLiteral("acte/ci.pdf"), "scan");
  const auto imob = [](bool withCf) {
    TImobile l;
    auto* im = new TImobil;
    if (withCf) im->FNrCF = QStringLiteral("50121");
    l.Add(im);
    return l.SaveToCsvString(u',');
  };
  TPersonList pl;
  TPerson p;
  p.SetLastName(QStringLiteral("Pop"));
  p.ScanFile = scan;
  pl.Add(p);
  TDeedList dl;
  TDeed d;
  d.Number = QStringLiteral("7");
  d.ScanFile = QStringLiteral("act7.pdf");
  dl.Add(d, false);
  dl.FScanFileExtrCF = QStringLiteral("cf.pdf");
  TMemRowStore fresh(kCadMultiColCount, 3);
  for (int r = 1; r <= 2; ++r) {
    fresh.SetCell(wcImobil, r, imob(r == 1));
    fresh.SetCell(wcPersoane, r, pl.SaveToCsvString(u','));
    fresh.SetCell(wcActe, r, dl.SaveToCsvString(u','));
  }
  rows.TakeRows(fresh);
  const QByteArray before = wftest::RowsState(rows);

  TFilterDelActe f;
  f.NoNrIeCfCad = false;  // only the row whose property has a land-book number
  f.TipActID = true;
  f.TipActProp = false;
  f.TipExtrasCF = true;
  f.TipActeTot = false;
  const TCMDelAttached res = DeleteAttachedRefsCM(rows, f);
  EXPECT_EQ(res.Imobile, 1);
  EXPECT_EQ(res.Deleted, 2);
  TPersonList p1, p2;
  ASSERT_TRUE(p1.LoadFromCsvString(rows.Cell(wcPersoane, 1), u','));
  ASSERT_TRUE(p2.LoadFromCsvString(rows.Cell(wcPersoane, 2), u','));
  EXPECT_TRUE(p1.GetPerson(0).ScanFile.isEmpty());
  EXPECT_EQ(p2.GetPerson(0).ScanFile, scan);
  TDeedList d1;
  ASSERT_TRUE(d1.LoadFromCsvString(rows.Cell(wcActe, 1), u','));
  EXPECT_EQ(d1.GetDeed(0).ScanFile, QStringLiteral("act7.pdf"));  // kind not chosen
  EXPECT_TRUE(d1.FScanFileExtrCF.isEmpty());
  EXPECT_TRUE(QFile::exists(scan));  // only the reference goes
  ASSERT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(wftest::RowsState(rows), before);
}

// Column 13 holds the work's extra information as its window writes it,
// without the work's number and date: listing, moving and deleting its files
// and reading it for a batch take it so, and what they write back keeps the
// neighbours, the scale and the other files.
TEST_F(CMAttachTest, TheWorkInformationCellIsReadAndWrittenAsItsWindowKeepsIt) {
  TInfoSuplLucr info;
  info.VecNord = QStringLiteral("Pop Ion"), info.VecSud = QStringLiteral("drum");
  info.VecVest = QStringLiteral("Lup Ana"), info.VecEst = QStringLiteral("pârâu");
  info.NrContrServ = QStringLiteral("C-7");
  info.FileDovAchit = Path(QStringLiteral("src/dov.pdf"));
  info.FileCertifFisc = Path(QStringLiteral("src/cf.pdf"));
  info.FileAlteActe = Path(QStringLiteral("src/alte.pdf"));
  info.ScaraPAD = 500, info.FormatPag = QStringLiteral("A4");
  const QString cell = info.SaveToCsvString(u',', false);
  const QString dest = Path(QStringLiteral("dest")) + u'/';
  const auto fill = [&] {
    TImobile l;
    l.Add(new TImobil);
    TMemRowStore fresh(kCadMultiColCount, 2);
    fresh.SetCell(wcIdTeren, 1, QStringLiteral("L12"));
    fresh.SetCell(wcImobil, 1, l.SaveToCsvString(u','));
    fresh.SetCell(13, 1, cell);
    rows.TakeRows(fresh);
  };
  // What the cell holds after a step, beside what it should hold.
  const auto expect = [&](TInfoSuplLucr want, const char* what) {
    TInfoSuplLucr back;
    ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(13, 1), u',', false)) << what;
    EXPECT_EQ(back.SaveToCsvString(u',', false), want.SaveToCsvString(u',', false)) << what;
    EXPECT_EQ(back.VecNord, QStringLiteral("Pop Ion")) << what;
  };

  fill();
  const QList<TCMAttachedFile> listed = CMCollectAttached(rows, 1, 1, {13}, {}, {});
  QStringList names;
  for (const TCMAttachedFile& f : listed) names << QFileInfo(f.file).fileName();
  EXPECT_EQ(names, (QStringList{"alte.pdf", "cf.pdf", "dov.pdf"}));

  EXPECT_EQ(RetargetAttachedFilesCM(rows, 1, 1, {{info.FileDovAchit, dest + QStringLiteral("dov.pdf")}}, {}, {}, dest),
            1);
  TInfoSuplLucr moved;
  moved.LoadFromCsvString(cell, u',', false);
  moved.FileDovAchit = QStringLiteral("dov.pdf");
  expect(moved, "moved");

  fill();
  TFilterDelActe f;
  f.TipFisaImob = f.TipActID = f.TipActProp = f.TipContestCer = f.TipContestPV = false;
  f.TipDovAchit = f.TipAlteActe = false;
  f.TipCertifFisc = true;
  EXPECT_EQ(DeleteAttachedRefsCM(rows, f).Deleted, 1);
  TInfoSuplLucr deleted;
  deleted.LoadFromCsvString(cell, u',', false);
  deleted.FileCertifFisc.clear();
  expect(deleted, "deleted");

  fill();
  TInfoSuplLucr batch;
  LoadRowWorkInfo(rows, 1, 45000, batch);
  EXPECT_EQ(batch.VecNord, QStringLiteral("Pop Ion"));
  EXPECT_EQ(batch.VecEst, QStringLiteral("pârâu"));
  EXPECT_EQ(batch.FileAlteActe, info.FileAlteActe);
  EXPECT_DOUBLE_EQ(batch.ScaraPAD, 500);
  EXPECT_EQ(batch.NrLucr, QStringLiteral("L12")) << "the work's number is the row's column 2";
  EXPECT_DOUBLE_EQ(batch.DataLucr, 45000);
  EXPECT_EQ(rows.Record(1).InfoSupl->VecSud, QStringLiteral("drum"));
}

// Each file once, by its exact name, with every cell that names it.
TEST(CMAttachedList, AFileNamedTwiceIsListedOnceWithBothPlaces) {
  TCMAttachedList l;
  l.AddAttachedFile(QStringLiteral("/a/ci 1.pdf"), wcPersoane, 1, 11);
  l.AddAttachedFile(QStringLiteral("/a/act.pdf"), wcActe, 1, 0);
  l.AddAttachedFile(QStringLiteral("/a/ci 1.pdf"), wcPersoane, 4, 12);
  l.AddAttachedFile(QStringLiteral("/a/CI 1.pdf"), 13, 2, 0);
  l.AddAttachedFile(QString(), 13, 3, 0);
  ASSERT_EQ(l.Count(), 3);
  EXPECT_EQ(l.Files()[0].file, QStringLiteral("/a/ci 1.pdf"));
  ASSERT_EQ(l.Files()[0].places.size(), 2);
  EXPECT_EQ(l.Files()[0].places[1].row, 4);
  EXPECT_EQ(l.Files()[0].places[1].idChkSum, 12);
  EXPECT_EQ(l.Files()[2].file, QStringLiteral("/a/CI 1.pdf"));
  EXPECT_EQ(l.Files()[2].places[0].col, 13);
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
}

TEST(CMRowCpxml, NamesStayInTheFolder) {
  QTemporaryDir tmp;
  const QString dir = QDir::cleanPath(tmp.path());
  struct Case {
    const char* text;
    const char* name;  // empty: refused
  } cases[] = {
      {"123", "123.cpxml"},
      {"12/2024", "12-2024.cpxml"},
      {"../../etc/x", "-..-etc-x.cpxml"},
      {"..", ""},
      {" . ", ""},
      {"", ""},
      {"a\\b", "a-b.cpxml"},
      {"L 7.CPXML", "L 7.CPXML"},
  };
  for (const Case& c : cases) {
    const QString full = CMRowCpxmlFileName(dir, QString::fromUtf8(c.text));
    if (!*c.name) {
      EXPECT_TRUE(full.isEmpty()) << c.text;
      continue;
    }
    EXPECT_EQ(full, dir + u'/' + QString::fromUtf8(c.name)) << c.text;
    EXPECT_EQ(QFileInfo(full).absolutePath(), dir) << c.text;
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
