// The multiple-cadastre table under a real X server with a window manager
// and the simulated CAD, tried as a new user would (the probe types and
// clicks with xdotool): the search box finds a work, Down and an arrow key
// move in the table, the zoom button and a column-1 click ask the CAD to
// zoom to that handle, the drawing button's drop-down opens and shuts, the
// row menu's button opens the current row's menu and its first item (Down,
// Return) shows the row's folder, Ctrl+G and Ctrl+W open the row's drawing
// and documentation, Ctrl+S saves. The pictures at the default size at scales 1 and 1.5 (the
// dimmed handle, the warnings icon, the separators and sort buttons, the
// drop-down) are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FileDocCad.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "WorkTestKit.h"
#include "RunPictures.h"

namespace plovit::cadastre {
namespace {

TEST(GenCMDrawUse, SearchArrowsZoomDropDownAndSave) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/gencm_draw_probe");
  const test::TRunPictures pictures(QStringLiteral("gencm-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  struct Run {
    const char *suffix, *scale, *screen;
  };
  for (const auto& [suffix, scale, screen] :
       {Run{"96", "1", "1600x1200x24"}, Run{"144", "1.5", "2400x1800x24"}}) {
    SCOPED_TRACE(suffix);
    const QString work = dir.filePath(QStringLiteral("Lucrare-%1.CMxml").arg(suffix));
    {
      TFileDocCad w(false);
      wftest::FillWork(w, 4);
      for (int r = 1; r <= 4; ++r) {
        w.Rows().SetCell(wcIdTeren, r, QString::number(40 + r));
        w.Rows().SetCell(wcHandle, r, QStringLiteral("%1A").arg(r));
        w.Rows().SetCell(kCadMultiColCount - 1, r, r == 3 ? QString() : QStringLiteral("501"));
      }
      // Row 3: a handle without coordinates.
      w.Rows().SetCell(wcHandle, 3, QStringLiteral("3C"));
      TFileHandle h;
      ASSERT_TRUE(w.SaveToXmlFile(work, false, false, h));
    }
    const QString res = dir.filePath(QStringLiteral("result-%1.txt").arg(suffix));
    const QString script =
        QStringLiteral(
            "rm -f \"%2/cad-%5.out\"; "
            "\"%1/cadsim\" --log \"%2/cad-%5.log\" --timeout 60 > \"%2/cad-%5.out\" 2>&1 & cad=$!; "
            "pl_until 30 'the line HANDLE in %2/cad-%5.out' grep -q HANDLE \"%2/cad-%5.out\"; "
            "h=$(sed -n 's/^HANDLE //p' \"%2/cad-%5.out\"); "
            "\"%3\" \"%4\" \"%6\" %5 \"%7\" \"$h\" \"%2/cad-%5.log\"; echo RC=$?; kill $cad 2>/dev/null; true")
            .arg(test::BinDir(), dir.path(), probe, work, suffix, shots, res);
    const test::ProcResult r = test::RunUnderWindowManager(
        script, QString::fromLatin1(screen),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    for (const char* line : {"opened 1", "search 2,3", "down 2 1", "arrow 2 42", "zoom 1 4A", "menu 1", "menushut 1", "rowmenu 1", "rowdir Lucrarea 41",
                             "ctrlkeys PAD 41.dwg,Documentatie 41.pdf",
                             "saved observaţie", "closed 1"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    QFile log(dir.filePath(QStringLiteral("cad-%1.log").arg(suffix)));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray cadLog = log.readAll();
    EXPECT_TRUE(cadLog.contains("0000004A")) << "the CAD asked to zoom to the clicked row's handle\n"
                                              << cadLog.toStdString();
    EXPECT_FALSE(cadLog.contains("0000003C")) << "a row passed by the search box is not zoomed to";
    for (const char* png : {"gencm-draw-", "gencm-draw-right-", "gencm-draw-menu-", "gencm-draw-rowmenu-"})
      EXPECT_GT(QFileInfo(shots + QLatin1Char('/') + png + suffix + ".png").size(), 0) << png;
  }
}

}  // namespace
}  // namespace plovit::cadastre
