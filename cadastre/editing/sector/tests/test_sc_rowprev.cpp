// The row read for its previews: its lists come from the row's cells as
// their readers read them, a blank cell leaves its list as it was, and a
// cell whose text is refused stops the row.
#include <QDir>
#include <QFileInfo>

#include "AncpiTestKit.h"
#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "FisAncpiAll.h"
#include "GenSCEditor.h"
#include "Imobile.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "RegistrationList.h"
#include "SCFromFiles.h"
#include "SCRowPrev.h"
#include "SCTestKit.h"
#include "SectorOutputsSC.h"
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

// The row's documents written into a folder: each PDF handed on as soon as
// it is written and named for the row; a folder that cannot take them hands
// nothing on and says which file failed.
TEST_F(SCRowPrevTest, TheDocumentsAreHandedOnAsTheyAreWrittenAndAFailedFileEndsTheRun) {
  PLOVIT_REQUIRE_TOOL("qpdf");
  FillRow();
  const TFileDocCad& work = doc.WorkFile();
  const auto write = [&](bool reg, const QString& folder, QStringList& handed) {
    TLists l;
    EXPECT_TRUE(Check(l).Ok);
    l.imob.FIdTeren = QStringLiteral("1");
    TSCPrevDocsIn in;
    in.Register = reg;
    in.Folder = folder;
    in.Uat = QString::fromUtf8("FLOREŞTI");
    return WriteRowPrevDocsSC(work, in, l.imob, l.persons, l.deeds, l.regs, l.contests, [&](const QString& pdf) {
      EXPECT_TRUE(QFileInfo(pdf).isFile()) << "handed on once written: " << pdf.toStdString();
      handed << pdf;
      return 1;
    });
  };
  for (const bool reg : {true, false}) {
    const QString folder = Path(reg ? QStringLiteral("reg/") : QStringLiteral("sheet/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList handed;
    sink.errors.clear();
    const int n = write(reg, folder, handed);
    ASSERT_GE(n, 1) << sink.errors.join(u'\n').toStdString();
    EXPECT_EQ(n, handed.size());
    EXPECT_EQ(handed[0], folder + PrevDocFileName(reg ? TPrevDocKind::PagRegistru : TPrevDocKind::FisaImob,
                                                  QStringLiteral("1"), QString(), work.Info().SectNr,
                                                  QString::fromUtf8("FLOREŞTI"), QString()));
    for (const QString& pdf : handed) {
      const test::ProcResult q = test::Run("qpdf", {"--check", pdf});
      EXPECT_EQ(q.exitCode, 0) << pdf.toStdString() << "\n" << q.out.toStdString() << q.err.toStdString();
    }
  }
  for (const bool reg : {true, false}) {
    QStringList handed;
    sink.errors.clear();
    EXPECT_EQ(write(reg, Path(QStringLiteral("missing/")), handed), 0);
    EXPECT_TRUE(handed.isEmpty());
    ASSERT_FALSE(sink.errors.isEmpty());
    for (const QString& e : sink.errors) EXPECT_TRUE(e.contains(QStringLiteral("missing"))) << e.toStdString();
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
