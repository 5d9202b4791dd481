// The about dialog against the table of the controls it is built of
// (tests/data/about_box_controls.txt, read by testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>

#include "ControlTable.h"
#include "FormAboutBox.h"
#include "PlovitTest.h"

namespace plovit::frame {
namespace {

TEST(FormAboutBoxControls, TheDialogHoldsEveryControlOfItsTable) {
  TFormAboutBox box;
  box.show();
  QApplication::processEvents();
  EXPECT_TRUE(test::controls::HoldsItsTable(&box, QStringLiteral("frame/tests/data/about_box_controls.txt"),
                                            QStringLiteral("TFormAboutBox")));
}

// The section captions stand in the left band, whole, each level with the
// first line of its section, a long one wrapped in the band.
TEST(FormAboutBoxControls, TheSectionCaptionsStandInTheBandLevelWithTheirSections) {
  const QString saved = AboutTexts().legalCaption;
  AboutTexts().legalCaption = QString::fromUtf8("Drepturi de autor");
  TFormAboutBox box;
  box.show();
  QApplication::processEvents();
  box.LayoutAbout();
  const QRect band(box.ShapeLeft->mapTo(&box, QPoint(0, 0)), box.ShapeLeft->size());
  const struct {
    QLabel* caption;
    QWidget* first;
  } cases[] = {{box.LabelLeftSoft, box.LabelPlatf}, {box.LabelLeftCopy, box.LabelAboutCopy}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption->objectName().toStdString());
    ASSERT_EQ(c.caption->parentWidget(), box.ShapeLeft);
    EXPECT_TRUE(c.caption->isVisible());
    const QRect r(c.caption->mapTo(&box, QPoint(0, 0)), c.caption->size());
    EXPECT_TRUE(band.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_EQ(r.top(), c.first->mapTo(&box, QPoint(0, 0)).y());
    // Whole: every line of the text has its room.
    EXPECT_GE(r.height(), c.caption->heightForWidth(r.width()));
  }
  const QString shots = QDir::cleanPath(test::BinDir() + QStringLiteral("/../tests/about-shots"));
  QDir().mkpath(shots);
  box.grab().save(shots + QStringLiteral("/about.png"));
  AboutTexts().legalCaption = saved;
}

}  // namespace
}  // namespace plovit::frame
