// A label narrower than its text shows the text from its start, cut at the
// right with "…" (as a plain label showing the cut text would), and keeps
// the whole text; a label wide enough shows it as a plain label does.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>

#include "ElidedLabel.h"

namespace plovit::ui {
namespace {

QImage Picture(QLabel& l, int width) {
  l.setAlignment(Qt::AlignCenter);
  l.resize(width, l.sizeHint().height());
  return l.grab().toImage();
}

TEST(ElidedLabel, ANarrowLabelShowsItsTextFromTheStart) {
  const QString text = QStringLiteral("Autorizat: Ionescu Vasile   UAT FLOREŞTI, Intravilan   Sector cadastral nr. 12");
  TElidedLabel cut(text);
  const int narrow = cut.fontMetrics().horizontalAdvance(text) / 2;
  const QImage shown = Picture(cut, narrow);
  EXPECT_TRUE(cut.Elided());
  EXPECT_EQ(cut.text(), text);
  QLabel expected(cut.fontMetrics().elidedText(text, Qt::ElideRight, narrow));
  expected.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  expected.resize(narrow, cut.height());
  EXPECT_EQ(shown, expected.grab().toImage());
  // Not what a plain label shows: both of its ends clipped.
  QLabel plain(text);
  EXPECT_NE(shown, Picture(plain, narrow));

  TElidedLabel whole(text);
  QLabel plainWide(text);
  const int wide = whole.fontMetrics().horizontalAdvance(text) + 40;
  EXPECT_EQ(Picture(whole, wide), Picture(plainWide, wide));
  EXPECT_FALSE(whole.Elided());
}

}  // namespace
}  // namespace plovit::ui
