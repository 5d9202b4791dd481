// The commands on one row of the multiple-cadastre table: the row's title
// documents (deed scans first, then PDFs found by the title number), the
// enabling of the row menu and the folders of all rows.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "FileDocCad.h"
#include "CodesVUD.h"
#include "GenCMRowMenu.h"
#include "Imobil.h"
#include "Parcela.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

using ancpitest::FillCpWork;
using ancpitest::TAncpiWork;

constexpr QChar kCsv = u',';

class CMRowMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    folders.First = Path("scan/");
    folders.Second = Path("lucrare/");
    QDir().mkpath(folders.First);
    QDir().mkpath(folders.Second);
    ASSERT_TRUE(cmtest::LoadKitSiruta(Path("siruta.csv")));
  }
  void TearDown() override { ResetVocabRegisters(); }
  QString Path(const QString& n) const { return tmp.path() + QLatin1Char('/') + n; }
  void Put(const QString& rel) {
    QDir().mkpath(QFileInfo(Path(rel)).absolutePath());
    QFile f(Path(rel));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
  }
  // A work whose deeds are numbered by numbers, each with its scan (empty: none).
  void SetRow(int row, const QStringList& numbers, const QStringList& scans, const QString& titles) {
    TAncpiWork w;
    FillCpWork(w);
    TDeedList deeds;
    for (int i = 0; i < numbers.size(); ++i) {
      TDeed d = w.deeds.GetDeed(0);
      d.Number = numbers[i];
      d.ScanFile = scans.value(i);
      deeds.Add(d, false);
    }
    rows.SetCell(wcIdTeren, row, QStringLiteral("L%1").arg(row));
    rows.SetCell(wcNrTitlu, row, titles);
    rows.SetCell(wcImobil, row, w.imobile.SaveToCsvString(kCsv));
    rows.SetCell(wcPersoane, row, w.persons.SaveToCsvString(kCsv));
    rows.SetCell(wcActe, row, deeds.SaveToCsvString(kCsv));
  }
  QTemporaryDir tmp;
  TCMScanFolders folders;
  TMemRowStore rows{kCadMultiColCount, 4};
};

TEST_F(CMRowMenu, TitleNumbersAreSplitOnceEach) {
  rows.SetCell(wcNrTitlu, 1, QStringLiteral(" 55/1, 60 ;55/1  70 "));
  EXPECT_EQ(CMRowTitleNumbers(rows, 1), QStringList({"55/1", "60", "70"}));
  EXPECT_TRUE(CMRowTitleNumbers(rows, 2).isEmpty());
  EXPECT_TRUE(CMRowTitleNumbers(rows, 9).isEmpty());  // not a row
}

TEST_F(CMRowMenu, DeedScansFirstThenPdfsByNumberEachNumberOnce) {
  Put("scan/tp 12.jpg");
  Put("scan/tp 12 bis.jpg");
  Put("lucrare/vechi/TP 60 Ion.pdf");  // the second folder's tree
  // 12: two deeds with scans (the first wins); 60: its deed's scan is missing,
  // so its PDF is searched by name; 70: nothing anywhere.
  SetRow(1, {"12", "12", "60"}, {"tp 12.jpg", "tp 12 bis.jpg", "lipsa.pdf"}, QStringLiteral("12; 60; 70; 12"));
  const TCMTitleDocs d = CMRowTitleDocs(rows, 1, folders);
  EXPECT_EQ(d.Files, QStringList({Path("scan/tp 12.jpg"), Path("lucrare/vechi/TP 60 Ion.pdf")}));
  ASSERT_EQ(d.Errors.size(), 1);
  EXPECT_TRUE(d.Errors[0].contains(QStringLiteral("*70*.pdf"))) << d.Errors[0].toStdString();

  QString error;
  EXPECT_EQ(GetRowTitleFile(rows, 1, folders, &error), Path("scan/tp 12.jpg"));
  EXPECT_TRUE(error.isEmpty());
}

TEST_F(CMRowMenu, TitleFileNamesTheLastNumberNotFound) {
  SetRow(1, {"12"}, {""}, QStringLiteral("12, 70"));
  QString error = QStringLiteral("old");
  EXPECT_TRUE(GetRowTitleFile(rows, 1, folders, &error).isEmpty());
  EXPECT_TRUE(error.contains(QStringLiteral("*70*.pdf"))) << error.toStdString();
  Put("scan/a/70.pdf");
  EXPECT_EQ(GetRowTitleFile(rows, 1, folders, &error), Path("scan/a/70.pdf"));
  EXPECT_TRUE(error.isEmpty());
  rows.SetCell(wcNrTitlu, 1, QString());
  EXPECT_TRUE(GetRowTitleFile(rows, 1, folders, &error).isEmpty());
  EXPECT_TRUE(error.isEmpty());
}

TEST_F(CMRowMenu, MenuItemsFollowTheRowsCellsAndOperationType) {
  SetRow(1, {"12"}, {""}, QString());
  TImobile im;
  ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, 1), kCsv));
  const auto withOper = [&](int row, int8_t op, uint8_t kind) {
    TImobile copy;
    copy.LoadFromCsvString(rows.Cell(wcImobil, 1), kCsv);
    copy.FOperType = op;
    copy.GetImobil(0)->FImobilType = kind;
    rows.SetCell(wcImobil, row, copy.SaveToCsvString(kCsv));
  };
  withOper(2, 5, kImobNou);  // a division with a new property
  withOper(3, 0, kImobVechi);
  rows.SetCell(wcNrTitlu, 3, QStringLiteral("55/1"));

  const TCMRowMenuState ui = RowMenuStateCM(rows, 1);  // the kit's work acts on units
  EXPECT_TRUE(ui.OpenDir && ui.OpenDwg && ui.DrawImobToDwg && ui.DrawPIT && ui.PrevDocFin && ui.SaveImobDocs);
  EXPECT_TRUE(ui.DrawToGE && ui.DrawParcAndTitl && ui.DrawPlnsRel && ui.PrevPlnsRel);
  EXPECT_FALSE(ui.DrawPAD || ui.PrevPAD || ui.DrawPADLotNr || ui.PrevTitlu);

  const TCMRowMenuState div = RowMenuStateCM(rows, 2);
  EXPECT_TRUE(div.DrawPADLotNr);
  EXPECT_TRUE(div.DrawPAD && div.PrevPAD);
  EXPECT_FALSE(div.DrawPlnsRel);

  const TCMRowMenuState upd = RowMenuStateCM(rows, 3);
  EXPECT_TRUE(upd.DrawPAD && upd.PrevTitlu);
  EXPECT_FALSE(upd.DrawPADLotNr);

  // Only a title, or only persons: the folder commands stay off.
  TMemRowStore other(kCadMultiColCount, 3);
  other.SetCell(wcNrTitlu, 1, QStringLiteral("7"));
  other.SetCell(wcPersoane, 2, rows.Cell(wcPersoane, 1));
  const TCMRowMenuState title = RowMenuStateCM(other, 1), pers = RowMenuStateCM(other, 2);
  TCMRowMenuState onlyTitle;
  onlyTitle.PrevTitlu = true;
  EXPECT_EQ(title, onlyTitle);
  TCMRowMenuState onlyDocs;
  onlyDocs.SaveImobDocs = true;
  EXPECT_EQ(pers, onlyDocs);
  // An unreadable property list leaves the items that need it off.
  other.SetCell(wcImobil, 2, QStringLiteral("broken"));
  const TCMRowMenuState broken = RowMenuStateCM(other, 2);
  EXPECT_TRUE(broken.OpenDir);
  EXPECT_FALSE(broken.DrawToGE || broken.DrawPAD || broken.DrawParcAndTitl);
  EXPECT_EQ(RowMenuStateCM(other, 0), TCMRowMenuState{});  // the header
}

TEST_F(CMRowMenu, MenuRecomputedOnlyForAnotherRowOrAfterReset) {
  TCMRowMenuCache c;
  EXPECT_TRUE(c.NeedsUpdate(1));
  EXPECT_FALSE(c.NeedsUpdate(1));
  EXPECT_TRUE(c.NeedsUpdate(2));
  EXPECT_TRUE(c.NeedsUpdate(1));
  c.Reset();
  EXPECT_EQ(c.LastRow(), -1);
  EXPECT_TRUE(c.NeedsUpdate(1));
}

QStringList Tree(const QString& dir) {
  QStringList r;
  QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) r << it.next();
  r.sort();
  return r;
}

TEST_F(CMRowMenu, FoldersOfAllRowsCountedAndNoneWithoutATemplate) {
  for (int r = 1; r <= 3; ++r) SetRow(r, {"12"}, {""}, QString());
  rows.SetCell(wcImobil, 2, QString());  // a row without properties is skipped
  TCMPlanIn in;
  in.CaleLucr = Path("lucrari");
  QDir().mkpath(in.CaleLucr + QStringLiteral("/Lucrarea L3"));
  Put("lucrari/scan.pdf");
  in.Opt.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  const TCMCreateDirs made = CreateRowFoldersCM(rows, in);
  EXPECT_EQ(made.Created, 1);
  EXPECT_EQ(made.Existing, 1);
  EXPECT_TRUE(made.Failed.isEmpty());
  EXPECT_TRUE(QFileInfo(Path("lucrari/Lucrarea L1")).isDir());
  EXPECT_FALSE(QFileInfo::exists(Path("lucrari/Lucrarea L2")));

  const QStringList before = Tree(Path("lucrari"));
  in.Opt.DirFormatImob.clear();
  const TCMCreateDirs none = CreateRowFoldersCM(rows, in);
  EXPECT_EQ(none.Created + none.Existing, 0);
  EXPECT_EQ(Tree(Path("lucrari")), before);
}

// The supplementary information starts from the work's operation type and,
// for a one-property work, its land parcel; an unread description gives 255
// and no parcel.
TEST_F(CMRowMenu, TheSupplementaryInformationStartsFromTheWorksDescription) {
  TAncpiWork w;
  FillCpWork(w);
  ASSERT_TRUE(w.imobile.Count() > 0 && w.imobile.GetImobil(0)->HasTeren());
  w.imobile.FOperType = 0;  // one property kept
  ASSERT_TRUE(IsOperTypeOneImob(0));
  rows.SetCell(wcImobil, 1, w.imobile.SaveToCsvString(kCsv));
  rows.SetCell(wcImobil, 2, QStringLiteral("not a description"));
  TParcela parc;
  EXPECT_EQ(CMInfoSuplStart(rows.Record(1), parc), 0);
  EXPECT_EQ(parc.CountPoint(), w.imobile.GetImobil(0)->GetParcelaTeren()->CountPoint());
  EXPECT_GT(parc.CountPoint(), 0);
  TParcela none;
  EXPECT_EQ(CMInfoSuplStart(rows.Record(2), none), 255);
  EXPECT_EQ(none.CountPoint(), 0);
}

}  // namespace
}  // namespace plovit::cadastre::editing
