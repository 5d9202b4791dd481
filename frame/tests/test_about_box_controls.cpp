// The about dialog against the table of the controls it is built of
// (tests/data/about_box_controls.txt, read by testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "ShellOpen.h"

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

// The rows of the software section: each ":" stands 2 pixels after the
// widest row caption, each value 8 pixels after its ":" (at the window's
// resolution).
TEST(FormAboutBoxControls, TheRowsColonsAndValuesStandAtTheirGaps) {
  TFormAboutBox box;
  box.show();
  QApplication::processEvents();
  box.LayoutAbout();
  const int dpi = box.logicalDpiX();
  const auto scaled = [dpi](int n) { return (n * dpi + 48) / 96; };
  QLabel* captions[] = {box.LabelPlatf, box.findChild<QLabel*>(QStringLiteral("LabelVers")), box.LabelWebSite};
  QWidget* values[] = {box.LabelInfoPlatf, box.LabelInfoVer, box.LabelInfoWebSite};
  QList<QLabel*> colons;
  for (QLabel* l : box.findChildren<QLabel*>())
    if (l->text() == QStringLiteral(":")) colons << l;
  ASSERT_EQ(colons.size(), 3);
  std::sort(colons.begin(), colons.end(), [&box](QLabel* a, QLabel* b) {
    return a->mapTo(&box, QPoint(0, 0)).y() < b->mapTo(&box, QPoint(0, 0)).y();
  });
  int widest = 0;
  for (QLabel* c : captions) {
    ASSERT_TRUE(c);
    widest = std::max(widest, c->fontMetrics().horizontalAdvance(c->text()));
  }
  const int left = box.LabelPlatf->mapTo(&box, QPoint(0, 0)).x();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(captions[i]->objectName().toStdString());
    const int colonText = colons[i]->mapTo(&box, QPoint(0, 0)).x() + colons[i]->contentsRect().left();
    EXPECT_EQ(colonText, left + widest + scaled(2));
    EXPECT_EQ(values[i]->mapTo(&box, QPoint(0, 0)).x(), colonText + scaled(8));
  }
}

}  // namespace
}  // namespace plovit::frame

namespace plovit::frame {
namespace {

// The about dialog's states by its controls: the logo of the resolution,
// Close the default button, the links with the hand cursor, and a click on
// a link closing the dialog whether or not the shell could open it (its
// failure is not told); an address that is no web address opens nothing and
// the dialog stays.
TEST(FormAboutBoxControls, EnablingOfTheAboutDialog) {
  enum State { Dpi96, Dpi144, Dpi240, ShellFails, ShellOpens, NotAWebAddress };
  struct Case {
    State state;
    const char* name;
    int dpi;
    int logo;         // 100, 200 or 300 %
    bool closes;      // a click on the web link closes the dialog
  } cases[] = {
      {Dpi96, "96 dpi", 96, 100, false},         {Dpi144, "144 dpi", 144, 200, false},
      {Dpi240, "240 dpi", 240, 300, false},      {ShellFails, "the shell refuses the page", 96, 100, true},
      {ShellOpens, "the shell opens the page", 96, 100, true},
      {NotAWebAddress, "an address that is no web page", 96, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFormAboutBox box;
    box.show();
    QApplication::processEvents();
    box.LayoutAbout(c.dpi);
    EXPECT_EQ(!box.ImageSigla100->isHidden(), c.logo == 100);
    EXPECT_EQ(!box.ImageSigla200->isHidden(), c.logo == 200);
    EXPECT_EQ(!box.ImageSigla300->isHidden(), c.logo == 300);
    ASSERT_TRUE(box.ButtonClose);
    EXPECT_TRUE(box.ButtonClose->isEnabled());
    EXPECT_TRUE(box.ButtonClose->isDefault());
    for (QLabel* l : {static_cast<QLabel*>(box.LabelEmail), static_cast<QLabel*>(box.LabelWeb),
                      static_cast<QLabel*>(box.LabelInfoWebSite)})
      EXPECT_EQ(l->cursor().shape(), Qt::PointingHandCursor) << l->objectName().toStdString();
    if (c.state != ShellFails && c.state != ShellOpens && c.state != NotAWebAddress) continue;
    auto* rec = new RecordingShellOpener(c.state == ShellOpens);
    auto old = SetShellOpener(std::unique_ptr<ShellOpener>(rec));
    TLinkLabel link(c.state == NotAWebAddress ? QStringLiteral("file:///etc/passwd")
                                              : QStringLiteral("https://example.org/p"),
                    QStringLiteral("example.org/p"), &box);
    QObject::connect(&link, &TLinkLabel::Opened, &box, &QDialog::accept);
    link.Open();
    EXPECT_EQ(rec->opened.size(), c.state == NotAWebAddress ? 0 : 1);
    EXPECT_EQ(box.isVisible(), !c.closes);
    EXPECT_EQ(box.result() == QDialog::Accepted, c.closes);
    SetShellOpener(std::move(old));
  }
}

}  // namespace
}  // namespace plovit::frame
