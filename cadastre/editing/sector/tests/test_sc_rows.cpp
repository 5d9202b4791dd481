// The row routines of the sector table: the description as a sector
// property, the scanned title of a row, the identification lists and the
// row of a property, the land-identifier lookup, and the preview items and
// menu states that follow the table.
#include <QDir>

#include "DeedList.h"
#include "GenSCRows.h"
#include "Imobile.h"
#include "MsgVUD.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre::editing {
namespace {

QString Prop(const char* ie, const char* cad, uint8_t kind = kImobCadGen) {
  TImobil p;
  p.FImobilType = kind;
  p.FNrIE = QString::fromUtf8(ie);
  p.FNrCad = QString::fromUtf8(cad);
  return p.SaveToCsvString(u',');
}

class SCRowsTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    TMemRowStore fresh(kSectorColCount, 6);
    const struct {
      const char *id, *street, *nr, *tarla, *parc, *ie, *cad;
    } r[] = {{"A12", "Str. Şcolii", "4", "9", "12/1", "", ""},
             {"7", "Str. Şcolii", "4", "9", "12/1", "55012", ""},
             {"8", "", "", "10", "3", "", ""},
             {"9", "Str. Mare", "1", "", "", "", "c77"},
             {"10", "", "", "", "", "", ""}};
    for (int i = 0; i < 5; ++i) {
      fresh.SetCell(wcIdTeren, i + 1, QString::fromUtf8(r[i].id));
      fresh.SetCell(wcStrada, i + 1, QString::fromUtf8(r[i].street));
      fresh.SetCell(wcNrPostal, i + 1, QString::fromUtf8(r[i].nr));
      fresh.SetCell(wcTarla, i + 1, QString::fromUtf8(r[i].tarla));
      fresh.SetCell(wcParcela, i + 1, QString::fromUtf8(r[i].parc));
      fresh.SetCell(wcImobil, i + 1, Prop(r[i].ie, r[i].cad));
    }
    fresh.SetCell(wcImobil, 5, QStringLiteral("not,a,property"));
    rows.TakeRows(fresh);
  }
  int Find(const TSCFindCriteria& c, const char* id, const char* ie, const char* cad, const char* str,
           const char* nr, const char* tarla, const char* parc) {
    QStringList lie, lcad;
    FillLstIdentNr(rows, lie, lcad);
    return FindRowIdentImob(rows, c, QString::fromUtf8(id), QString::fromUtf8(ie), QString::fromUtf8(cad),
                            QString::fromUtf8(str), QString::fromUtf8(nr), QString::fromUtf8(tarla),
                            QString::fromUtf8(parc), lie, lcad);
  }
};

TEST_F(SCRowsTest, IdentificationListsOneEntryPerTableRow) {
  QStringList ie, cad;
  FillLstIdentNr(rows, ie, cad);
  EXPECT_EQ(ie, (QStringList{"", "", "55012", "", "", ""}));
  EXPECT_EQ(cad, (QStringList{"", "", "", "", "C77", ""}));
}

TEST_F(SCRowsTest, RowOfAPropertyByTheCriteriaInOrder) {
  TSCFindCriteria all;
  TSCFindCriteria noIE;
  noIE.Active = true;
  noIE.CritNrIE = false;
  const struct {
    const char* what;
    const TSCFindCriteria* c;
    const char *id, *ie, *cad, *str, *nr, *tarla, *parc;
    int row;
  } cases[] = {
      {"identifier", &all, "8", "55012", "", "", "", "", "", 3},
      {"identifier 0 ignored", &all, "0", "55012", "", "", "", "", "", 2},
      {"IE", &all, "", "55012", "", "", "", "", "", 2},
      {"IE criterion off", &noIE, "", "55012", "", "", "", "", "", -1},
      {"cadastral number in capitals", &all, "", "", "C77", "", "", "", "", 4},
      {"street, comma below alike", &all, "", "", "", "STR. ȘCOLII", "4", "", "", 1},
      {"tarla and parcel cleaned", &all, "", "", "", "", "", "Tarlaua: 10", "PD 3", 3},
      {"never a row with IE by street", &all, "", "", "", "Str. Mare", "1", "", "", -1},
      {"street needs its number", &all, "", "", "", "Str. Şcolii", "", "", "", -1},
      {"case counts in identifiers", &all, "a12", "", "", "", "", "", "", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(Find(*c.c, c.id, c.ie, c.cad, c.str, c.nr, c.tarla, c.parc), c.row) << c.what;
  EXPECT_EQ(FindRowByIdTeren(rows, QStringLiteral("A12")), 1);
  EXPECT_EQ(FindRowByIdTeren(rows, QStringLiteral("a12")), -1);
}

TEST_F(SCRowsTest, DescriptionAsASectorProperty) {
  EXPECT_EQ(GetDescImobSC(rows, 2, true), rows.Cell(wcImobil, 2));
  EXPECT_EQ(GetDescImobSC(rows, 5, true), QStringLiteral("not,a,property"));
  // A multiple-cadastre description of two properties: the first alone, of the sector kind.
  TImobile list;
  list.FOperType = 0;
  auto* a = new TImobil;
  a->FNrIE = QStringLiteral("111");
  auto* b = new TImobil;
  b->FNrIE = QStringLiteral("222");
  list.Add(a);
  list.Add(b);
  const QString cm = list.SaveToCsvString(u',');
  ASSERT_TRUE(cm.startsWith(QStringLiteral("AD"))) << cm.toStdString();
  rows.SetCell(wcImobil, 3, cm);
  EXPECT_EQ(GetDescImobSC(rows, 3, false), cm);
  const QString one = GetDescImobSC(rows, 3, true);
  EXPECT_TRUE(one.startsWith(QStringLiteral("CG,"))) << one.toStdString();
  TImobil back;
  ASSERT_TRUE(back.LoadFromCsvString(one, u','));
  EXPECT_EQ(back.FNrIE, QStringLiteral("111"));
}

TEST_F(SCRowsTest, TitleScanFromTheDeedFirstThenThePdfFolders) {
  QDir(tmp.path()).mkpath("acte");
  test::Touch(Path("acte/deed-12.pdf"));
  test::Touch(Path("acte/12.pdf"));
  BaseDirAttach1 = Path("acte/");
  BaseDirAttach2 = tmp.path() + "/";
  TDeedList deeds;
  TDeed d;
  d.Number = QStringLiteral("12");
  d.ScanFile = QStringLiteral("deed-12.pdf");
  deeds.Add(d, false);
  rows.SetCell(wcActe, 1, deeds.SaveToCsvString(u','));
  rows.SetCell(wcNrTitlu, 1, QStringLiteral("12, 12"));
  QString file, err;
  FindTitleScanFile(rows, 1, BaseDirAttach1, BaseDirAttach2, file, err);
  EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("deed-12.pdf"));
  EXPECT_TRUE(err.isEmpty());
  // No deed of that number: the PDF named after it.
  rows.SetCell(wcNrTitlu, 2, QStringLiteral("12"));
  FindTitleScanFile(rows, 2, BaseDirAttach1, BaseDirAttach2, file, err);
  EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("12.pdf"));
  // Nowhere: message 276 names the mask and the folder of the last number.
  rows.SetCell(wcNrTitlu, 3, QStringLiteral("44;45"));
  FindTitleScanFile(rows, 3, BaseDirAttach1, BaseDirAttach2, file, err);
  EXPECT_TRUE(file.isEmpty());
  EXPECT_TRUE(err.contains(QStringLiteral("45"))) << err.toStdString();
  EXPECT_TRUE(err.contains(QString::fromUtf8("Nu a fost găsit"))) << err.toStdString();
  FindTitleScanFile(rows, 4, BaseDirAttach1, BaseDirAttach2, file, err);
  EXPECT_TRUE(file.isEmpty() && err.isEmpty());
  BaseDirAttach1.clear();
  BaseDirAttach2.clear();
}

TEST_F(SCRowsTest, PreviewItemsAndMenuStatesFollowTheTable) {
  TSCPrevDocItems items;
  EXPECT_TRUE(items.Update(rows, 1));
  EXPECT_TRUE(items.FisaImob && items.DrawToGE);
  EXPECT_FALSE(items.Titlu || items.FisaImobSemn);
  // The same row again changes nothing, even after its content changed.
  rows.SetCell(wcNrTitlu, 1, QStringLiteral("5"));
  EXPECT_FALSE(items.Update(rows, 1));
  EXPECT_FALSE(items.Titlu);
  items.Reset();
  EXPECT_TRUE(items.Update(rows, 1));
  EXPECT_TRUE(items.Titlu);
  EXPECT_TRUE(items.Update(rows, 6));  // past the table
  EXPECT_FALSE(items.FisaImob);
  TSCMenuInput in;
  in.tableEmpty = false;
  in.descLocked = true;
  const TSCMenuState s = SCGridMenuState(in);
  EXPECT_TRUE(s.RenumCadImob && s.DelTypeImob && s.SelectallGrid && s.CopyGrid);
  EXPECT_FALSE(s.UpdateDescImob || s.UpdateFromDescImob || s.RenumPoints);
  rows.SetCell(wcHandle, 2, QStringLiteral("1A"));
  EXPECT_TRUE(CanDelSelEntSC(rows, 1, 1, 1, 3));
  EXPECT_FALSE(CanDelSelEntSC(rows, 1, 2, 1, 3));
  EXPECT_FALSE(CanDelSelEntSC(rows, 1, 1, 3, 4));
  EXPECT_TRUE(CanRenumSelCellsSC(wcIdTeren, 1, 3, false, true));
  EXPECT_FALSE(CanRenumSelCellsSC(wcIdTeren, 1, 1, false, true));
  EXPECT_FALSE(CanRenumSelCellsSC(wcHandle, 1, 3, false, true));
  EXPECT_FALSE(CanRenumSelCellsSC(wcPersoane, 1, 3, false, true));
  EXPECT_FALSE(CanRenumSelCellsSC(wcIdTeren, 1, 3, true, true));
}

}  // namespace
}  // namespace plovit::cadastre::editing
