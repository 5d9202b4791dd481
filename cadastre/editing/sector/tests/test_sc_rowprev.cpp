// The row read for its previews: its lists come from the row's cells as
// their readers read them, a blank cell leaves its list as it was, and a
// cell whose text is refused stops the row.
#include <QDir>

#include "AncpiTestKit.h"
#include "Contested.h"
#include "DeedList.h"
#include "FisAncpiAll.h"
#include "GenSCEditor.h"
#include "Imobile.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "RegistrationList.h"
#include "SCFromFiles.h"
#include "SCRowPrev.h"
#include "SCTestKit.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

class SCRowPrevTest : public sctest::SCFixture {
 protected:
  // Row 1 filled from a sector property file.
  void FillRow() {
    ancpitest::TAncpiWork w;
    ancpitest::FillCgWork(w);
    w.aut = ancpitest::AncpiSurveyor();
    w.imobile.GetImobil(0)->FIdTeren = QStringLiteral("1");
    const QString path = Path(QStringLiteral("src.cgxml"));
    TAncpiXmlFile f;
    ASSERT_TRUE(f.SetAllData(path, w.aut, &w.persons, &w.deeds, &w.regs, &w.contested, &w.imobile, nullptr));
    ASSERT_TRUE(f.SaveToFile(path));
    TImobile im;
    ASSERT_TRUE(LoadImobileFromFile(path, &im));
    while (rows.RowCount() <= 1) rows.InsertRow(rows.RowCount());
    TSCRowWorkData ctl;
    TSCRowLoadIn in;
    in.Report = false;
    LoadRowFromImobFile(rows, 1, *im.GetImobil(0), path, in, ctl, nullptr);
  }
  struct TLists {
    TImobil imob;
    TPersonList persons;
    TDeedList deeds;
    TRegistrationList regs;
    TContestedList contests;
  };
  TSCRowPrevCheck Check(TLists& l) {
    return CheckRowForPrev(rows, 1, false, false, false, 0, 0, l.imob, l.persons, l.deeds, l.regs, l.contests);
  }
};

TEST_F(SCRowPrevTest, ListsFromTheCellsBlankCellsKeepTheirListsRefusedTextsStop) {
  FillRow();
  for (const int col : {int(wcPersoane), int(wcActe), int(wcInscrieri)})
    ASSERT_FALSE(rows.Cell(col, 1).isEmpty()) << col;
  {
    TLists l;
    EXPECT_TRUE(Check(l).Ok);
    // Read as the lists' own readers read the cells' texts.
    EXPECT_EQ(l.persons.SaveToCsvString(u','), rows.Cell(wcPersoane, 1));
    EXPECT_EQ(l.deeds.SaveToCsvString(u','), rows.Cell(wcActe, 1));
    EXPECT_EQ(l.regs.SaveToCsvString(u','), rows.Cell(wcInscrieri, 1));
    TPersonList p;
    ASSERT_TRUE(p.LoadFromCsvString(rows.Cell(wcPersoane, 1), u','));
    EXPECT_TRUE(l.persons.IsEqualWith(p));
  }
  // A blank holders cell: the row passes and the holders list is the caller's.
  const QString holders = rows.Cell(wcPersoane, 1);
  {
    TLists l;
    ASSERT_TRUE(l.persons.LoadFromCsvString(holders, u','));
    rows.SetCell(wcPersoane, 1, QStringLiteral("  "));
    EXPECT_TRUE(Check(l).Ok);
    EXPECT_EQ(l.persons.SaveToCsvString(u','), holders);
  }
  // A registrations cell its reader refuses (more records announced than
  // written): the row stops.
  rows.SetCell(wcPersoane, 1, holders);
  {
    TRegistrationList refused;
    const QString bad = QStringLiteral("2147483647,") + rows.Cell(wcInscrieri, 1);
    ASSERT_FALSE(refused.LoadFromCsvString(bad, u','));
    rows.SetCell(wcInscrieri, 1, bad);
    TLists l;
    EXPECT_FALSE(Check(l).Ok);
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
