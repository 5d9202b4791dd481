// The identifier cell's polyline pick in a "GSC" start, with the simulated
// CAD program on the bus and a real X server with a window manager: the
// "°" button of the cell's editor clicked where it is drawn sends
// "+SelEntPoly " to the CAD program, the user moves to the first row before
// the CAD's "POLY_SAVED" arrives, and the outline lands in the row that
// asked, as one undo step. python3 reads the saved states (before the
// pick, after the answer, after Ctrl+Z).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CadsimTest.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVPolyRun, PickedPolylineLandsInTheAskingRowAfterTheUserMovedOn) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/ridav_poly_probe");
  QTemporaryDir dir;
  const QString drawing = dir.filePath("start.dxf");
  QString handle;
  {
    cadsimtest::Sim sim;
    ASSERT_TRUE(sim.Run("(entmake '((0 . \"LWPOLYLINE\")(8 . \"LIMITA\")(90 . 4)(70 . 1)(10 500040.0 400000.0)"
                        "(10 500060.0 400000.0)(10 500060.0 400025.0)(10 500040.0 400025.0)))"));
    handle = cadsimtest::LastHandle(sim);
    QString why;
    ASSERT_TRUE(sim.s.SaveDxf(drawing, &why)) << why.toStdString();
  }
  {
    // The CAD answers the pick a while after it was asked: time for the user to move on.
    QFile s(dir.filePath("scenario.txt"));
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(("pick +SelEntPoly " + handle + "\nreply +SelEntPoly POLY_SAVED after 12000\n").toUtf8());
  }
  const QString res = dir.filePath("result.txt"), before = dir.filePath("before.SCxml"),
                saved = dir.filePath("answered.SCxml"), undone = dir.filePath("undone.SCxml");
  const QString script =
      QStringLiteral(
          "D=\"%2\"; E='%7'; rm -f \"$D/cad.out\"; \"%1/cadsim\" --log \"$D/cad.log\" --drawing \"$D/start.dxf\" "
          "--exchange \"$E\" --scenario \"$D/scenario.txt\" --timeout 110 > \"$D/cad.out\" 2>&1 & cad=$!; "
          "pl_until 30 'the line HANDLE in $D/cad.out' grep -q HANDLE \"$D/cad.out\"; "
          "h=$(sed -n 's/^HANDLE //p' \"$D/cad.out\"); "
          "timeout 105 \"%3\" \"$D\" \"%4\" \"$h\" \"$D/cad.log\" \"%5\" \"%6\" \"%8\"; echo RC=$?; kill $cad 2>/dev/null; true")
          .arg(test::BinDir(), dir.path(), probe, res, before, saved, dir.filePath("Plovit.$$$"), undone);
  const test::ProcResult r = test::RunUnderWindowManager(
      script, QStringLiteral("1600x1200x24 -ardelay 60000"),
      {QStringLiteral("QT_SCALE_FACTOR=1"), "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  QFile f(res);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.out.toStdString() << r.err.toStdString();
  const QString text = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << text.toStdString() << r.err.toStdString();
  for (const char* line : {"loaded 1\n", "before 1\n", "editor 1\n", "button 1\n", "clicked 1\n", "asked 1\n", "moved 1\n", "answered 1\n", "row 1\n",
                           "others 1\n", "steps 1\n", "saved 1\n", "undone 1\n", "undosaved 1\n"})
    EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
  QFile log(dir.filePath("cad.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("+SelEntPoly")) << "the CAD program was asked";
  const auto dump = [](const QString& file) {
    const test::ProcResult d = test::Run(
        "python3", {"-c",
                    "import sys, json, xml.etree.ElementTree as E\n"
                    "root = E.parse(sys.argv[1]).getroot()\n"
                    "rows = [[(m.findtext('Col1') or '').upper(), m.findtext('Col2'), m.findtext('Col3'),\n"
                    "         len(list(m.find('EntPoly'))) if m.find('EntPoly') is not None else 0]\n"
                    "        for m in root.find('Imobile')]\n"
                    "print(json.dumps(rows, separators=(',', ':')))\n",
                    file});
    EXPECT_EQ(d.exitCode, 0) << d.err.constData();
    return QString::fromUtf8(d.out.trimmed());
  };
  // Row 2 asked: its handle, the picked outline (20 x 25 = 500) and its area; the others as they came.
  EXPECT_EQ(dump(saved), QStringLiteral(R"([["1A","101","400",4],["%1","102","500",4],["3C","103","400",4]])")
                             .arg(handle.toUpper()));
  // Ctrl+Z: the table as it was before the pick.
  EXPECT_EQ(dump(before), QStringLiteral(R"([["1A","101","400",4],["","102","0",0],["3C","103","400",4]])"));
  EXPECT_EQ(dump(undone), dump(before));
}

}  // namespace
}  // namespace plovit::cadastre
