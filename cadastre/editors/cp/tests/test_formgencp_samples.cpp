// The shipped sample work opened in the CP editor: each parcel's points show
// under "Nord (X)" and "Est (Y)" the northing and easting the data README
// states for them, and the file holds the easting in <X>, the northing in <Y>,
// as the editor writes them.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeWidget>

#include "AncpiXml.h"
#include "CPTestKit.h"
#include "FrameImob.h"
#include "FrameImobCoo.h"
#include "FrmGenCP.h"
#include "SampleReadme.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

using SamplesFormTest = cptest::CPFixture;

TEST_F(SamplesFormTest, TheSampleWorkShowsThePointsItsReadmeStates) {
  const QList<test::TSamplePoint> want = test::SampleReadmePoints(QStringLiteral("Lucrare CP exemplu.cpxml"));
  ASSERT_EQ(want.size(), 8) << "the README states the land's and the house's four points";
  const QString work = Path(QStringLiteral("Lucrare CP exemplu.cpxml"));
  ASSERT_TRUE(QFile::copy(test::SourceDir() + QStringLiteral("/data/Samples/Lucrare CP exemplu.cpxml"), work));
  QFile(work).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  QApplication::processEvents();
  TFrameImob* f = form.FrameImob();
  ASSERT_EQ(f->Imobile().Count(), 1);
  QTreeWidgetItem* property = f->TreeViewImobParc->topLevelItem(0);
  ASSERT_NE(property, nullptr);
  TXStringGrid* g = f->FrameImobCoo1->XStringGridCoo;
  int k = 0;
  for (int c = 0; c < property->childCount(); ++c) {
    f->TreeViewImobParc->setCurrentItem(property->child(c));
    QApplication::processEvents();
    const QString parcel = property->child(c)->text(0);
    for (int r = 1; r < g->RowCount() && !g->Cells(1, r).isEmpty(); ++r, ++k) {
      ASSERT_LT(k, want.size()) << parcel.toStdString();
      EXPECT_EQ(parcel, want[k].Parcel);
      EXPECT_EQ(g->Cells(1, r), want[k].No) << parcel.toStdString();
      EXPECT_DOUBLE_EQ(g->Cells(2, r).toDouble(), want[k].North) << parcel.toStdString() << " " << r;
      EXPECT_DOUBLE_EQ(g->Cells(3, r).toDouble(), want[k].East) << parcel.toStdString() << " " << r;
    }
  }
  EXPECT_EQ(k, want.size());
  form.close();

  // The file itself: each Points element's <X> the easting, <Y> the northing.
  QFile x(work);
  ASSERT_TRUE(x.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(x.readAll());
  static const QRegularExpression pointRe(QStringLiteral("<Points>.*?<X>([0-9.]+)</X>\\s*<Y>([0-9.]+)</Y>"),
                                          QRegularExpression::DotMatchesEverythingOption);
  int i = 0;
  for (auto m = pointRe.globalMatch(text); m.hasNext(); ++i) {
    const auto p = m.next();
    ASSERT_LT(i, want.size());
    EXPECT_DOUBLE_EQ(p.captured(1).toDouble(), want[i].East) << i;
    EXPECT_DOUBLE_EQ(p.captured(2).toDouble(), want[i].North) << i;
  }
  EXPECT_EQ(i, want.size());
}

}  // namespace
}  // namespace plovit::cadastre::gui
