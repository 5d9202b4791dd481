// The multiple-cadastre editor under a real X server with a window manager,
// tried as a new user would (the probe types and clicks with xdotool): three
// work numbers renumbered through the input box, Ctrl+S writing them, the
// supplementary information of a row opened by a double click (after the
// warning that the work's scanned-deeds folder is missing) and shut with
// Escape, the check window docked at the bottom after its button, and the
// simulated CAD arranged above the editor and put back; a cell still being
// typed when a button of the tool bar is clicked. The pictures at the
// default size at scales 1 and 1.5 are kept for a person to look at.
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

TEST(GenCMUse, RenumberSaveRowWindowCheckAndArrangement) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/gencm_probe");
  const test::TRunPictures pictures(QStringLiteral("gencm-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  // At scale 1.5 the screen is as much larger: the same room in the
  // program's own units.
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
      for (int r = 1; r <= 4; ++r) w.Rows().SetCell(wcIdTeren, r, QString::number(40 + r));
      TFileHandle h;
      ASSERT_TRUE(w.SaveToXmlFile(work, false, false, h));
    }
    const QString res = dir.filePath(QStringLiteral("result-%1.txt").arg(suffix));
    const QString script =
        QStringLiteral(
            "\"%1/cadsim\" --log \"%2/cad-%5.log\" --transcript \"%2/cad-%5.txt\" --timeout 60 > \"%2/cad-%5.out\" 2>&1 & cad=$!; "
            "pl_until 30 'the line HANDLE in %2/cad-%5.out' grep -q HANDLE \"%2/cad-%5.out\"; "
            "h=$(sed -n 's/^HANDLE //p' \"%2/cad-%5.out\"); "
            "\"%3\" \"%4\" \"%6\" %5 \"%7\" \"$h\"; echo RC=$?; kill $cad 2>/dev/null; true")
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
    for (const char* line : {"opened 1", "renum A1 A2 A3", "saved A2", "modified 0", "warned 1", "infosupl 1", "rowwindow 1",
                             "infoclosed 1", "docked 2", "back 1", "sorted 1 A1 44", "closed 1"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    // Arranged: the editor in the lower half of the screen (1600 x 1200), the
    // CAD asked into the upper half.
    EXPECT_TRUE(text.contains(QStringLiteral("arranged 1 0,600,"))) << text.toStdString();
    // The whole window within that half, its bottom buttons on the screen
    // (with the check window docked at the bottom as well).
    {
      const qsizetype at = text.indexOf(QStringLiteral("arranged 1 "));
      const QStringList rect =
          at < 0 ? QStringList() : text.mid(at + 11).section(u'\n', 0, 0).split(u',');
      ASSERT_EQ(rect.size(), 4) << text.toStdString();
      EXPECT_LE(rect[1].toInt() + rect[3].toInt(), 1200) << text.toStdString();
    }
    QFile log(dir.filePath(QStringLiteral("cad-%1.txt").arg(suffix)));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString cadLog = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(cadLog.contains(QStringLiteral("window placed at 0,0 size "))) << cadLog.toStdString();
    EXPECT_TRUE(cadLog.contains(QStringLiteral("x600"))) << cadLog.toStdString();
    for (const char* png : {"gencm-main-", "gencm-renum-", "gencm-infosupl-", "gencm-check-", "gencm-sortq-"})
      EXPECT_GT(QFileInfo(shots + QLatin1Char('/') + png + suffix + ".png").size(), 0) << png;
  }
}

}  // namespace
// A work number typed into with xdotool, its editor still open when a button
// of the tool bar is clicked: the filling's box offers the typed text, the
// empty row deleted under the editor is asked about and takes the text along
// (the row that moves up keeps its own), the last row moved up and a row
// added take the text typed into them first, the lock of the descriptions
// ends the edit with the text in its cell. A text longer than its column
// holds, typed into a cell, stops at the column's length.
TEST(GenCMUse, ACellStillBeingTypedIsTakenByTheToolBarsCommands) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/gencm_typed_probe");
  const QString work = dir.filePath(QStringLiteral("Lucrare.CMxml"));
  {
    TFileDocCad w(false);
    wftest::FillWork(w, 4);
    for (int r = 1; r <= 4; ++r) w.Rows().SetCell(wcIdTeren, r, QString::number(40 + r));
    for (int c = 1; c < w.Rows().ColCount(); ++c) w.Rows().SetCell(c, 3, QString());
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(work, false, false, h));
  }
  const QString res = dir.filePath(QStringLiteral("result.txt"));
  const test::ProcResult r = test::RunUnderWindowManager(
      QStringLiteral("\"%1\" \"%2\" \"%3\"; echo RC=$?").arg(probe, work, res), QStringLiteral("1600x1200x24"),
      {"PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
  QFile f(res);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
  const QString text = QString::fromUtf8(f.readAll());
  for (const char* line : {"fill typed=1 offered=77 open=0 numbers=77,42,,44",
                           "delete typed=1 offered=77 open=0 numbers=77,42,44",
                           "up typed=1 offered=77 open=0 numbers=77,55,42",
                           "add typed=1 offered=77 open=0 numbers=66,,55,42",
                           "lock typed=1 offered=77 open=0 numbers=66,77,55,42",
                           // The work number, street, postal number, tarla,
                           // parcel and title cells stop at their lengths.
                           "limits 2:20 5:60 6:12 7:60 8:90 9:120\n"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
}

}  // namespace plovit::cadastre

namespace plovit::cadastre {
namespace {

// A work number typed with xdotool and ended with Return is one step of the
// work's history: Ctrl+Z puts the number back and the work is unmodified
// again, Ctrl+Shift+Z and the tool bar's "Anulare" go back and forth, Ctrl+S
// writes the typed number (read back from the file by python3's XML reader).
// From the saved work, a street, a tarla, an area and a work number typed,
// Del (the keypad's, with Shift and with Ctrl too), Ctrl+X, Ctrl+V, Del and
// Ctrl+X while the cell's editor is still shown, a replace and a row added
// with Down at the table's end, each undone with Ctrl+Z: the title, the
// document, the notice and the close question agree the work is unchanged;
// Ctrl+Shift+Z brings the change and the mark back.
TEST(GenCMUse, ATypedCellIsUndoneRedoneAndSaved) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/gencm_undo_probe");
  const QString work = dir.filePath(QStringLiteral("Lucrare.CMxml"));
  {
    TFileDocCad w(false);
    wftest::FillWork(w, 3);
    // Plain texts, which the editor's opening leaves as they are; no
    // description, holders or deeds: the cells typed build the description.
    for (int r = 1; r <= 3; ++r) {
      w.Rows().SetCell(wcIdTeren, r, QString::number(40 + r));
      for (int c = wcSupMas; c <= wcContestatii; ++c) w.Rows().SetCell(c, r, QString());
    }
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(work, false, false, h));
  }
  const QString res = dir.filePath(QStringLiteral("result.txt"));
  const test::ProcResult r = test::RunUnderWindowManager(
      QStringLiteral("\"%1\" \"%2\" \"%3\"; echo RC=$?").arg(probe, work, res), QStringLiteral("1366x768x24"),
      {"PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
  QFile f(res);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
  const QString text = QString::fromUtf8(f.readAll());
  for (const char* line : {"typed 505 modified=1 caption=1", "undone 42 modified=0 caption=0",
                           "redone 505 modified=1 caption=1", "button 42 modified=0 caption=0",
                           "again 505 modified=1 caption=1", "saved 1", "after 505 modified=0 caption=0"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
  // From the saved work, each edit undone: unchanged by the title, the
  // document, the notice and the close question, the description back;
  // redone: the change and the mark.
  const struct {
    const char* step;
    const char* changed;
    const char* before;
  } steps[] = {{"street", "Morii", "none"},       {"tarla", "12", "none"},        {"area", "250", "none"},
               {"number", "606", "505"},          {"delete", "none", "505"},      {"kpdelete", "none", "505"},
               {"shiftdelete", "none", "505"},    {"ctrldelete", "none", "505"},  {"cut", "none", "505"},
               {"paste", "43", "505"},            {"editordelete", "none", "505"}, {"editorcut", "none", "505"},
               {"replace", "707", "505"},         {"down", "rows4", "rows3"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    const QString name = QString::fromLatin1(s.step);
    for (const QString& line :
         {name + QStringLiteral(" cell=%1 m=1 title=1\n").arg(QLatin1String(s.changed)),
          name + QStringLiteral("-undo cell=%1 m=0 title=0 notice=1 asked=0 desc=back\n").arg(QLatin1String(s.before)),
          name + QStringLiteral("-redo cell=%1 m=1 title=1\n").arg(QLatin1String(s.changed))})
      EXPECT_TRUE(text.contains(line)) << line.toStdString() << "in\n" << text.toStdString() << r.err.toStdString();
  }
  // The options panel's list and date: undone, unchanged by the title, the
  // document, the notice and the close question; redone, the change and the
  // mark. A visit that changes nothing marks nothing.
  for (const char* name : {"panel-list", "panel-date"}) {
    SCOPED_TRACE(name);
    const QString n = QString::fromLatin1(name);
    for (const QString& line : {n + QStringLiteral(" changed=1 m=1 title=1\n"),
                                n + QStringLiteral("-undo changed=0 m=0 title=0 notice=1 asked=0\n"),
                                n + QStringLiteral("-redo changed=1 m=1 title=1\n")})
      EXPECT_TRUE(text.contains(line)) << line.toStdString() << "in\n" << text.toStdString() << r.err.toStdString();
  }
  EXPECT_TRUE(text.contains(QStringLiteral("panel-visit m=0 title=0"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("final 505 modified=0 caption=0"))) << text.toStdString();
  // The saved file holds the typed number where the second number was.
  const auto py = test::Run(QStringLiteral("python3"),
                            {"-c",
                             "import sys,xml.etree.ElementTree as E\n"
                             "v=[]\n"
                             "for e in E.parse(sys.argv[1]).iter():\n"
                             "  v+=[e.text or '']+list(e.attrib.values())\n"
                             "v=[x.strip() for x in v]\n"
                             "print(int('505' in v), int('41' in v), int('42' in v), int('43' in v))\n",
                             work});
  EXPECT_EQ(py.out.trimmed().toStdString(), "1 1 0 1") << py.err.toStdString();
}

}  // namespace
}  // namespace plovit::cadastre
