// `Plovit TIF` as the CAD starts it, in a fresh program folder, rewriting a
// large scan as a one-bit TIFF: its progress window lies wholly on the
// screen for as long as it shows, at 1366x768 and at 1920x1080 with scale 1.5.
#include <QFile>
#include <QRandomGenerator>

#include "RunWindowOnScreen.h"

namespace {

// A 24-bit BMP of noise (it compresses slowly).
void WriteNoiseBmp(const QString& path, int width, int height) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const int row = (width * 3 + 3) & ~3;
  const auto le = [](quint32 v, int bytes) {
    QByteArray b;
    for (int i = 0; i < bytes; ++i) b += char((v >> (8 * i)) & 0xff);
    return b;
  };
  f.write("BM" + le(54 + row * height, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(width, 4) + le(height, 4) +
          le(1, 2) + le(24, 2) + le(0, 4) + le(row * height, 4) + le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4));
  QByteArray line(row + 64, '\0');
  QRandomGenerator noise(7);
  noise.fillRange(reinterpret_cast<quint32*>(line.data()), line.size() / 4);
  for (int y = 0; y < height; ++y) f.write(line.constData() + (y % 61), row);
}

TEST(ComprTiffScreen, TheProgressWindowLiesWhollyOnTheScreen) {
  plovit::test::TRunOnScreen run;
  run.name = QStringLiteral("TIF");
  run.words = QStringLiteral("TIF \"$h\" - \"$D/scan.bmp\" \"$D/scan-$T.tif\" 2 200");
  run.prepare = [](const QString&, const QString& dir) {
    if (!QFile::exists(dir + QStringLiteral("/scan.bmp"))) WriteNoiseBmp(dir + QStringLiteral("/scan.bmp"), 6000, 4000);
  };
  plovit::test::CheckRunOnScreen(run);
}

}  // namespace
