// `Plovit IMG` and `Plovit IMI` as the CAD starts them, under a real X
// server with a window manager and the simulated CAD: IMG announces its
// window (102), Return transforms the listed image, the window closes by
// itself and the start-up asks the CAD to insert it (100 "(SetImgTransform)",
// 105 "EnableWindow"); the stale result file of an earlier run was emptied,
// so python3 reads exactly the new record. IMI shows its window over the
// boundary of the exchange file and, closed with Escape, asks the CAD to
// read the images (100 "(SetChangeImg)"). TIF rewrites a scan as a one-bit
// G4 TIFF at the resolution asked for, read back by gdalinfo.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ImageIO.h"
#include "MyIniFis.h"
#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"

TEST(ImgRun, TransformChoiceOfImagesAndCompressionAsTheCadStartsThem) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString bin = plovit::test::BinDir(), prog = dir.filePath("prog");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  {
    plovit::TIniFis ini(QDir(prog).filePath("Plovit.ini"), false);
    ini.WriteString("Product info", "LanguageFile", QDir(prog).filePath("Plovit-english.lng"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  const QString image = dir.filePath("ortho.bmp");
  {
    plovit::TBitmap b(80, 60, plovit::pf24bit);
    for (int y = 0; y < 60; ++y) std::fill(b.ScanLine(y), b.ScanLine(y) + 240, uint8_t(120));
    plovit::documents::TImageIO io(image);
    ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
  }
  const QStringList rec{"OBJ_IMAGE", image, "ortho.bmp", "T", "ortho", "2A", "80", "60", "1", "1", "0", "0",
                        "0 0 0 80 0", "0 0 60 80 60", "7", "7", "0", "4", "0",
                        "T 10 10 110 210", "T 70 10 170 211", "T 10 50 109 250", "T 70 50 171 251"};
  auto write = [](const QString& f, const QByteArray& b) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(b);
  };
  write(QDir(prog).filePath("TimgOut.coo"), (rec.join("\r\n") + "\r\n").toUtf8());
  write(QDir(prog).filePath("TimgIn.coo"), "OBJ_IMAGE\r\nstale record of an earlier run\r\n");
  write(QDir(prog).filePath("Plovit.$$$"), "ENT_POLY\r\nH1\r\nP1 0 0\r\nP2 50 0\r\nP3 50 50\r\nEND\r\n");
  // A scan for TIF, rewritten as a one-bit TIFF.
  const QString scan = dir.filePath("scan.bmp"), scanTif = dir.filePath("scan.tif");
  {
    plovit::TBitmap b(64, 32, plovit::pf24bit);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 192; ++x) b.ScanLine(y)[x] = x < 96 ? 0 : 255;
    plovit::documents::TImageIO io(scan);
    ASSERT_TRUE(io.SaveBmpToImgFile(&b, false));
  }
  const QString cadLog = dir.filePath("cad.log"), scen = dir.filePath("scenario.txt");
  plovit::test::Touch(scen);
  const QString script = QStringLiteral(
      "pl_openbox || exit 1; "
      "rm -f \"%4/cad.out\"; \"%1/cadsim\" --log \"%2\" --scenario \"%3\" --timeout 60 > \"%4/cad.out\" 2>&1 & cad=$!; "
      "pl_until 30 'the line HANDLE in %4/cad.out' grep -q HANDLE \"%4/cad.out\"; "
      "h=$(sed -n 's/^HANDLE //p' \"%4/cad.out\"); "
      "\"%5/Plovit\" IMG \"$h\" & p=$!; "
      "pl_win 'Transform images' 60; "
      "pl_focus \"$w\"; pl_still \"$w\"; xdotool key Return; "
      "pl_ended $p 60; "
      "kill -0 $p 2>/dev/null && { echo STILL_OPEN IMG; kill $p; }; wait $p; echo RC_IMG=$?; "
      "\"%5/Plovit\" IMI \"$h\" & p=$!; "
      "pl_win 'georeferenced' 60; "
      "pl_focus \"$w\"; pl_still \"$w\"; xdotool key Escape; "
      "pl_ended $p 60; "
      "kill -0 $p 2>/dev/null && { echo STILL_OPEN IMI; kill $p; }; wait $p; echo RC_IMI=$?; "
      "timeout 60 \"%5/Plovit\" TIF \"$h\" - \"%6\" \"%7\" 2 200; echo RC_TIF=$?; "
      "kill $cad $wm 2>/dev/null; exit 0")
                             .arg(bin, cadLog, scen, dir.path(), prog, scan, scanTif);
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", script, {}, 120000,
                                   {"QT_QPA_PLATFORM=xcb", "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_LANGUAGE_CHOICE="});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RC_IMG=0")) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RC_IMI=0")) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RC_TIF=0")) << r.out.toStdString() << r.err.toStdString();
  EXPECT_FALSE(r.out.contains("STILL_OPEN")) << r.out.toStdString();
  QFile log(cadLog);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QStringList messages = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(messages, (QStringList{"102 ", "100 (SetImgTransform)", "105 EnableWindow", "102 ", "100 (SetChangeImg)",
                                   "105 EnableWindow", "102 ", "105 EnableWindow"}))
      << r.err.toStdString();
  const auto py = plovit::test::Run(
      "python3",
      {"-c",
       "import sys\n"
       "b=open(sys.argv[1],'rb').read()\n"
       "assert b[:2]==b'\\xff\\xfe'\n"
       "l=b[2:].decode('utf-16-le').split('\\r\\n')\n"
       "print(l.count('OBJ_IMAGE'), 'stale' in ' '.join(l), l[1].endswith('ortho.bmp'))\n",
       QDir(prog).filePath("TimgIn.coo")},
      {}, 30000, {});
  EXPECT_EQ(py.exitCode, 0) << py.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(py.out), "1 False True\n");
  // The transformed image left the list written back.
  QFile list(QDir(prog).filePath("TimgOut.coo"));
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  EXPECT_EQ(list.readAll(), QByteArray("\xFF\xFE", 2));
  EXPECT_TRUE(QFile::exists(image + ".bk1"));
  // TIF: a one-bit G4 TIFF at 200 dpi beside the scan, which stays as its backup.
  if (QStandardPaths::findExecutable("gdalinfo").isEmpty()) return;
  const auto info = plovit::test::Run("gdalinfo", {scanTif});
  const QString text = QString::fromUtf8(info.out);
  EXPECT_TRUE(text.contains("COMPRESSION=CCITTFAX4")) << text.toStdString();
  EXPECT_TRUE(text.contains("NBITS=1")) << text.toStdString();
  EXPECT_TRUE(text.contains("TIFFTAG_XRESOLUTION=200")) << text.toStdString();
  EXPECT_TRUE(QFile::exists(scan + ".bk1"));
  EXPECT_FALSE(QFile::exists(scan));
}
