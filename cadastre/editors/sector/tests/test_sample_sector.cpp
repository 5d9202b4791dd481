// The sample sector that ships in data/Samples is written here, by the
// sector editor's own writer: three neighbouring properties of sector 7 in
// Luna de Sus (Floreşti, Cluj), each with its land outline, two buildings,
// holders, deeds and registrations, and its authorised surveyor, the place taken from the shipped
// register. With PLOVIT_WRITE_SAMPLE_SECTOR=1 the run writes the shipped
// file; otherwise it checks that the shipped file opens to the same table as
// the one written now, so that a change of the writer or of the register
// that leaves the sample behind is seen. The cases open a copy of the
// shipped file in their own folder, never the file itself: the editor locks
// what it opens, and another test may hold the shipped file's lock.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

#include "FrmRidAV.h"
#include "Imobil.h"
#include "PlovitTest.h"
#include "SampleReadme.h"
#include "SCCheckedRows.h"
#include "SCTestKit.h"
#include "SirutaVUD.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

constexpr int32_t kLunaDeSus = 57724;  // SIRUTA of the village, in the shipped register

class SampleSectorTest : public sctest::SCFixture {
 protected:
  static QString Shipped() { return test::SourceDir() + QStringLiteral("/data/Samples/Sector exemplu.SCxml"); }
  // A copy of the shipped sample in the case's folder (empty when it cannot
  // be made), under the shipped name.
  QString ShippedCopy() {
    QDir().mkpath(Path(QStringLiteral("shipped")));
    const QString copy = Path(QStringLiteral("shipped/Sector exemplu.SCxml"));
    QFile::remove(copy);
    if (!QFile::copy(Shipped(), copy)) return {};
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return copy;
  }
  // The table of a sector file as the editor opens it.
  QStringList TableOf(const QString& file) {
    auto form = Form(file);
    QStringList cells;
    const TXStringGrid* g = form->Grid();
    for (int r = g->FixedRows(); r < g->RowCount(); ++r)
      for (int c = 0; c < g->ColCount(); ++c) cells << g->Cells(c, r);
    cells << form->findChild<QLineEdit*>(QStringLiteral("EditNrSectCad"))->text()
          << QString::number(form->Address().SelSiruta());
    form->Editor().SetClean();
    return cells;
  }
};

TEST_F(SampleSectorTest, TheShippedSampleIsTheWritersOwnSector) {
  ResetVocabRegisters();  // the shipped registers in place of the fixture's: the places and their postal codes
  ASSERT_TRUE(LoadVocabRegisters(test::SourceDir() + QStringLiteral("/data")));
  const bool ship = qEnvironmentVariableIntValue("PLOVIT_WRITE_SAMPLE_SECTOR") == 1;
  const QString written = ship ? Shipped() : Path(QStringLiteral("Sector exemplu.SCxml"));
  {
    // The work's (made-up) authorised surveyor, whom the sample carries.
    sctest::WriteAuthorisedPerson(files.optFile);
    auto form = Form();
    form->Editor().Document().WorkFile().OptSectCad().AddSemn = false;
    ASSERT_TRUE(sctest::FillCheckedSectorSC(*form, QStringLiteral("900"), kLunaDeSus));
    ASSERT_TRUE(form->Editor().SaveFileSC(written)) << sink.errors.join('|').toStdString();
  }
  ASSERT_TRUE(QFileInfo(Shipped()).isFile());
  const QString copy = ShippedCopy();
  ASSERT_FALSE(copy.isEmpty()) << "the shipped sample cannot be copied";
  const QStringList now = TableOf(written), shipped = TableOf(copy);
  EXPECT_EQ(shipped.last(), QString::number(kLunaDeSus));
  EXPECT_EQ(shipped.size(), now.size());
  for (int i = 0; i < std::min(now.size(), shipped.size()); ++i)
    EXPECT_EQ(shipped[i].toStdString(), now[i].toStdString()) << "cell " << i;
}

// The shipped sample opened in the sector editor: every property's parcels
// hold the northing and easting the data README states for their points
// (the drawing's Y and X).
TEST_F(SampleSectorTest, TheSampleHoldsThePointsItsReadmeStates) {
  ResetVocabRegisters();
  ASSERT_TRUE(ObjSiruta().LoadFromFile(test::SourceDir() + QStringLiteral("/data/Siruta (2018).csv"), u';'));
  const QList<test::TSamplePoint> want = test::SampleReadmePoints(QStringLiteral("Sector exemplu.SCxml"));
  ASSERT_EQ(want.size(), 36) << "the README states three properties of three parcels of four points";
  const QString copy = ShippedCopy();
  ASSERT_FALSE(copy.isEmpty()) << "the shipped sample cannot be copied";
  auto form = Form(copy);
  const TXStringGrid* g = form->Grid();
  int k = 0;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r) {
    TImobil im;
    ASSERT_TRUE(im.LoadFromCsvString(g->Cells(wcImobil, r), u',')) << r;
    for (int j = 0; j < im.Parcele.Count(); ++j) {
      const TParcela* p = im.Parcele.GetParcela(j);
      const QString parcel = g->Cells(wcIdTeren, r) + u' ' + p->Nume();
      for (int i = 0; i < p->CountPoint(); ++i, ++k) {
        ASSERT_LT(k, want.size()) << parcel.toStdString();
        EXPECT_EQ(parcel, want[k].Parcel);
        EXPECT_EQ(p->GetPoint(i).GetStrNoPt(), want[k].No) << parcel.toStdString();
        EXPECT_DOUBLE_EQ(p->GetPoint(i).Y, want[k].North) << parcel.toStdString() << " " << i;
        EXPECT_DOUBLE_EQ(p->GetPoint(i).X, want[k].East) << parcel.toStdString() << " " << i;
      }
    }
  }
  EXPECT_EQ(k, want.size());
  form->Editor().SetClean();
}

}  // namespace
}  // namespace plovit::cadastre::gui
