// Google Earth entities through the program's clipboard: the private format
// with the XML text beside it, and a paste from the text alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

#include "../../frame/EntityClipboard.h"
#include "FisKmlGE.h"

using namespace coordix;
using namespace plovit::frame;

namespace {
QStringList Points(const TEntityGE& e) {
  QStringList l;
  for (int i = 0; i < e.Count(); ++i)
    l << QString("%1;%2;%3").arg(e.Point(i).Name()).arg(e.Point(i).phi, 0, 'g', 17).arg(e.Point(i).lam, 0, 'g', 17);
  return l;
}
}  // namespace

TEST(EntityGEClipboard, CopyAndPasteKeepTheEntity) {
  TEntityGE e;
  e.EntityType = etPath;
  e.Info1 = "DJ 107", e.Info2 = QString::fromUtf8("Drum de exploatare, ș ț");
  e.HtmlColor = "7f0000ff";
  e.AddAdr = "Str. Morii 4", e.AddDst = "1.2 km", e.AddFol = "Drumuri";
  e.AddLnkNum = "Fisa", e.AddLnkURL = "https://example.org/dj107";
  e.AddPoint("P 1", 45.5, 25.25), e.AddPoint("P,2", 45.51, 25.26), e.AddPoint("P3", -12.125, -70.5);
  ASSERT_TRUE(plovit::frame::CopyEntityToClipboard(e));
  EXPECT_TRUE(plovit::frame::ClipboardHasFormat(TEntityGE::ClipboardFormatName()));
  const QString xml = QApplication::clipboard()->text();
  EXPECT_TRUE(xml.contains("coordix_entities")) << xml.left(200).toStdString();

  TEntityGE fromStream;
  ASSERT_TRUE(plovit::frame::PasteEntityFromClipboard(fromStream));
  EXPECT_TRUE(fromStream.IsEqualWith(e));
  EXPECT_EQ(Points(fromStream), Points(e));
  EXPECT_EQ(fromStream.Info2, e.Info2);

  // Only the text on the clipboard: the XML document gives the same entity.
  QApplication::clipboard()->setText(xml);
  EXPECT_FALSE(plovit::frame::ClipboardHasFormat(TEntityGE::ClipboardFormatName()));
  TEntityGE fromText;
  ASSERT_TRUE(plovit::frame::PasteEntityFromClipboard(fromText));
  EXPECT_TRUE(fromText.IsEqualWith(e));
  EXPECT_EQ(Points(fromText), Points(e));

  // Text that is no entity document pastes nothing.
  QApplication::clipboard()->setText("just words");
  TEntityGE none;
  EXPECT_FALSE(plovit::frame::PasteEntityFromClipboard(none));
  QApplication::clipboard()->clear();
  EXPECT_FALSE(plovit::frame::PasteEntityFromClipboard(none));
}
