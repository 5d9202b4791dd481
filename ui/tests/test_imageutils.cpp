// Image list sizes, copies and disabled looks, pictures with alpha, PNG
// files made transparent, file-type icons on lists, edits and buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>

#include "ImageUtils.h"

using namespace plovit::ui;

TEST(ImageUtils, PremultipliedColoursAreRestored) {
  QImage bmp(1, 2, QImage::Format_ARGB32_Premultiplied);
  bmp.setPixel(0, 0, qRgba(150, 100, 50, 200));
  bmp.setPixel(0, 1, qRgba(0, 0, 0, 0));
  QImage png = BitmapToPng(bmp);
  QRgb p = png.pixel(0, 0);
  EXPECT_EQ(qAlpha(p), 200);
  EXPECT_EQ(qBlue(p), 64);   // 50 * 255 / 200 = 63.75
  EXPECT_EQ(qGreen(p), 128); // 127.5, halves to even
  EXPECT_EQ(qRed(p), 191);   // 191.25
  EXPECT_EQ(qAlpha(png.pixel(0, 1)), 0);
  EXPECT_TRUE(BitmapToPng(QImage()).isNull());

  QImage rgb(2, 1, QImage::Format_RGB888);
  rgb.setPixel(0, 0, qRgb(255, 0, 255));
  rgb.setPixel(1, 0, qRgb(1, 2, 3));
  QImage keyed = BitmapToPng(rgb, QColor(255, 0, 255));
  EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(keyed.pixel(1, 0)), 255);
}

TEST(ImageUtils, ListSizesAndFileIcons) {
  TImageList plain;
  plain.ImageSize = QSize(16, 16);
  ScaleImageListSize(&plain, true, 144, 96);  // no source size: its own size is scaled
  EXPECT_EQ(plain.ImageSize, QSize(24, 24));
  TImageList fromSource;
  fromSource.SourceSize = QSize(32, 32);
  fromSource.Images << QIcon();
  ScaleImageListSize(&fromSource, true, 120, 96);
  EXPECT_EQ(fromSource.ImageSize, QSize(40, 40));

  TIconFileAssoc icons(144);
  EXPECT_EQ(icons.Images().ImageSize, QSize(24, 24));
  int a = icons.AddFile("/nowhere/plan.pdf");
  int b = icons.AddFile("/nowhere/other.PDF");
  EXPECT_EQ(a, b);
  EXPECT_EQ(icons.LookUps(), 1);
  EXPECT_EQ(icons.Extensions().value(a), ".PDF");
  EXPECT_EQ(icons.TypeNames().value(0), "File");
  QIcon unchanged;
  EXPECT_FALSE(icons.GetIcon(".XYZ", unchanged));
  EXPECT_TRUE(unchanged.isNull());
}

namespace {
QIcon HalfRed(QColor right = Qt::transparent) {
  QImage img(16, 16, QImage::Format_ARGB32);
  img.fill(right);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) img.setPixelColor(x, y, Qt::red);
  return QIcon(QPixmap::fromImage(img));
}
QColor At(const TImageList& list, int i, int x, int y) { return GetImageListBitmap32(&list, i).pixelColor(x, y); }
}  // namespace

TEST(ImageUtils, ListCopiesDisabledAndInvertedKeepTransparency) {
  TImageList src;
  src.Images << HalfRed() << HalfRed(Qt::blue);
  EXPECT_EQ(At(src, 0, 2, 2), QColor(Qt::red));
  EXPECT_EQ(At(src, 0, 12, 2).alpha(), 0);
  EXPECT_TRUE(GetImageListBitmap32(&src, 2).isNull());
  EXPECT_TRUE(GetImageListBitmap32(nullptr, 0).isNull());

  TImageList dis;
  MakeDisabledImageList(&src, &dis, true, 128);
  ASSERT_EQ(dis.Images.size(), 2);
  const QColor grey = At(dis, 0, 2, 2);
  EXPECT_EQ(grey.red(), grey.green());
  EXPECT_EQ(grey.green(), grey.blue());
  EXPECT_NEAR(grey.red(), 0.3 * 255, 12);  // the luminance of pure red
  EXPECT_NEAR(grey.alpha(), 128, 1);
  EXPECT_EQ(At(dis, 0, 12, 2).alpha(), 0);

  // Into larger pictures, at (4, 4): all appended, then one replaced.
  TImageList big;
  big.ImageSize = QSize(24, 24);
  CopyVirtualImagesToImageList(&src, &big, 4, 4, -1, -1);
  ASSERT_EQ(big.Images.size(), 2);
  EXPECT_EQ(At(big, 0, 4, 4), QColor(Qt::red));
  EXPECT_EQ(At(big, 0, 11, 19), QColor(Qt::red));
  EXPECT_EQ(At(big, 0, 3, 3).alpha(), 0);
  EXPECT_EQ(At(big, 0, 12, 4).alpha(), 0);
  EXPECT_EQ(At(big, 1, 19, 19), QColor(Qt::blue));
  EXPECT_EQ(At(big, 1, 20, 20).alpha(), 0);
  CopyVirtualImagesToImageList(&src, &big, 0, 0, 1, 1);  // image 1 replaces target image 1
  ASSERT_EQ(big.Images.size(), 2);
  EXPECT_EQ(At(big, 1, 0, 0), QColor(Qt::red));
  EXPECT_EQ(At(big, 1, 23, 23).alpha(), 0);

  TImageList inv;
  inv.ImageSize = QSize(16, 16);
  inv.Images << QIcon() << QIcon() << QIcon();
  CopyImageListInverted(&src, &inv);
  ASSERT_EQ(inv.Images.size(), 2);
  EXPECT_EQ(At(inv, 0, 2, 2), QColor(Qt::cyan));
  EXPECT_EQ(At(inv, 0, 12, 2).alpha(), 0);
  EXPECT_EQ(At(inv, 1, 12, 2), QColor(Qt::yellow));

  QLabel image;
  DrawImageListIconToImage(&src, 1, &image);
  EXPECT_EQ(image.size(), QSize(16, 16));
  EXPECT_EQ(image.pixmap().toImage().pixelColor(12, 12), QColor(Qt::blue));
}

TEST(ImageUtils, PngFilesMadeTransparentForAColour) {
  QTemporaryDir dir;
  const QColor key(255, 0, 255);
  QImage rgb(3, 1, QImage::Format_RGB888);
  rgb.setPixelColor(0, 0, key);
  rgb.setPixelColor(1, 0, QColor(10, 20, 30));
  rgb.setPixelColor(2, 0, key);
  const QImage alpha = PngToAlphaPng(rgb, key);
  EXPECT_EQ(alpha.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(alpha.pixelColor(1, 0), QColor(10, 20, 30));
  EXPECT_TRUE(PngToAlphaPng(QImage(), key).isNull());

  const QString plain = dir.filePath("plain.png"), withAlpha = dir.filePath("alpha.png");
  ASSERT_TRUE(rgb.save(plain, "PNG"));
  ASSERT_TRUE(alpha.save(withAlpha, "PNG"));
  auto bytes = [](const QString& f) {
    QFile file(f);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const QByteArray before = bytes(withAlpha);
  EXPECT_TRUE(MakePngTransparent(withAlpha, QColor(10, 20, 30)));
  EXPECT_EQ(bytes(withAlpha), before);  // 8-bit with alpha: left as it is
  ASSERT_TRUE(MakePngTransparent(plain, key));
  const QImage back(plain);
  EXPECT_EQ(back.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(back.pixelColor(1, 0), QColor(10, 20, 30));

  const QString text = dir.filePath("notes.png");
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
  }
  EXPECT_FALSE(MakePngTransparent(text, key));
  EXPECT_EQ(bytes(text), QByteArray("not a picture"));
  EXPECT_FALSE(MakePngTransparent(dir.filePath("missing.png"), key));
  EXPECT_EQ(PngBitsPerPixel(6, 16), 64);
  EXPECT_EQ(PngBitsPerPixel(3, 4), 4);
  EXPECT_EQ(PngBitsPerPixel(5, 8), 0);
}

TEST(ImageUtils, FileIconsOnEditsAndButtons) {
  QTemporaryDir dir;
  const QString file = dir.filePath("plan.txt");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  TImageList list;
  list.ImageSize = QSize(32, 32);
  list.Images << QIcon() << QIcon();
  ASSERT_TRUE(LoadFileIconToImageList(file, "", false, 96, &list));
  EXPECT_EQ(list.ImageSize, QSize(16, 16));  // another size: emptied first
  EXPECT_EQ(list.Images.size(), 1);
  ASSERT_TRUE(LoadFileIconToImageList("", ".dxf", false, 96, &list));
  EXPECT_EQ(list.Images.size(), 2);
  EXPECT_FALSE(LoadFileIconToImageList("", "", false, 96, &list));

  QLineEdit edit;
  QAction* button = edit.addAction(QIcon(), QLineEdit::TrailingPosition);
  TImageList editImages;
  editImages.Images << QIcon() << QIcon();
  SetEditFileIcon(file, &edit, button, &editImages);
  EXPECT_TRUE(button->isVisible());
  EXPECT_FALSE(button->icon().isNull());
  EXPECT_EQ(editImages.Images.size(), 1);
  SetEditFileIcon(dir.filePath("gone.txt"), &edit, button, &editImages);
  EXPECT_FALSE(button->isVisible());
  EXPECT_TRUE(button->icon().isNull());

  QToolButton tool;
  tool.hide();
  TImageList toolImages;
  SetSpeedButtonFileIcon(file, &tool, &toolImages, 144);
  EXPECT_FALSE(tool.icon().isNull());
  EXPECT_EQ(tool.iconSize(), QSize(24, 24));
  EXPECT_TRUE(tool.isHidden());  // visibility is the caller's
  SetSpeedButtonFileIcon(dir.filePath("gone.txt"), &tool, &toolImages, 144);
  EXPECT_TRUE(tool.icon().isNull());
}
