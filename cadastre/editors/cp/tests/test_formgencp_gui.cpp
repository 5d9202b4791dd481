// `Plovit GCP` as the CAD starts it, under a real X server with a window
// manager and the simulated CAD on the bus: the properties of the exchange
// file shown and the file left empty, Tab from the operation type to the
// work number and a number typed there, Ctrl+S typed through the X server
// saving through the save dialog, a second `Plovit /CP` of the saved file
// (also through a symbolic link) handed over to the open window, Escape
// closing the window with code 112 to the CAD; the window's pictures at the
// default size at scales 1 and 1.5 are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "AncpiXml.h"
#include "DeedList.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "PersAutVUD.h"
#include "PersonList.h"
#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace {

const char16_t* kExchange =
    u"1\r\nIMOB_V\r\n1 0 0\r\n2 0 10\r\n3 10 10\r\n4 10 0\r\n1 0 0\r\nEND\r\nENDIMOB\r\n"
    u"NR_CAD = 501\r\nVEC_NORD=Drum\r\n";

bool Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

class GenCPRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "import"}) PLOVIT_REQUIRE_TOOL(tool);
    prog = dir.filePath("prog");
    QString failed;
    ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
    // Romanian, chosen before.
    ASSERT_TRUE(Write(QDir(prog).filePath("Plovit.ini"), "[Product info]\r\nLanguageFile=Plovit-romana.lng\r\n"));
    QStringEncoder e(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    exch = QDir(prog).filePath("Plovit.$$$");
    ASSERT_TRUE(Write(exch, e.encode(QString::fromUtf16(kExchange))));
    plovit::test::Touch(dir.filePath("scenario.txt"));
    plovit::test::Touch(dir.filePath("plan.dwg"));
    ASSERT_TRUE(pictures.isValid());
    shots = pictures.path();
  }

  // The script under Xvfb: cadsim on the bus, then body with $h the CAD's handle.
  plovit::test::ProcResult Run(const QString& body, const QStringList& env = {}) {
    const QString script =
        QStringLiteral(
            "pl_openbox || exit 1; D=\"%1\"; P=\"%2\"; E='%4'; "
            "rm -f \"$D/cad.out\"; \"%3/cadsim\" --log \"$D/cad.log\" --scenario \"$D/scenario.txt\" --timeout 90 > \"$D/cad.out\" 2>&1 & "
            "cad=$!; pl_until 30 'the line HANDLE in $D/cad.out' grep -q HANDLE \"$D/cad.out\"; "
            "h=$(sed -n 's/^HANDLE //p' \"$D/cad.out\"); "
            "win() { pl_win \"$1\" 60; }; ")
            .arg(dir.path(), prog, plovit::test::BinDir(), exch) +
        body + QStringLiteral("; kill $cad $wm 2>/dev/null; exit 0");
    return plovit::test::RunScriptUnderX("-screen 0 1600x1200x24 -dpi 96", script, {},
                             150000,
                             QStringList{"QT_QPA_PLATFORM=xcb", "PLOVIT_RUNTIME_DIR=" + dir.path(),
                                         "PLOVIT_LANGUAGE_CHOICE="} +
                                 env);
  }

  QStringList CadMessages() const {
    QFile log(dir.filePath("cad.log"));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  QTemporaryDir dir;
  QString prog, exch, shots;
  const plovit::test::TRunPictures pictures{QStringLiteral("gencp-shots")};
};

TEST_F(GenCPRun, StartedByTheCadSavedWithCtrlSHandedOverAndClosedWithEscape) {
  const QString body = QStringLiteral(
      "\"$P/Plovit\" GCP \"$h\" \"\" \"$D/plan.dwg\" 4 24 > \"$D/gcp.out\" 2>&1 & p=$!; "
      "win cadastral; m=$w; pl_focus \"$m\"; pl_until 60 'the exchange file emptied' test ! -s \"$E\"; "
      "echo EXCH=$(stat -c %s \"$E\"); pl_still \"$m\"; import -window \"$w\" \"%1/gencp-96.png\"; "
      "pl_focus \"$m\"; xdotool key Tab Tab Tab; xdotool type 42; "
      "n=$(pl_nwin $p); xdotool key ctrl+s; pl_newwin $p $n; pl_pidwin $p; "
      "for d in $(xdotool search --onlyvisible --pid $p); do [ \"$d\" != \"$m\" ] && w=$d; done; pl_focus \"$w\"; "
      "xdotool type --delay 20 \"$D/lucrare.cpxml\"; xdotool key Return; "
      "pl_until 60 'the saved work $D/lucrare.cpxml' test -f \"$D/lucrare.cpxml\" && echo SAVED; "
      "ln -s lucrare.cpxml \"$D/link.cpxml\"; "
      "PLOVIT_REPORT_RUN=1 QT_QPA_PLATFORM=offscreen \"$P/Plovit\" /CP \"$D/lucrare.cpxml\" > \"$D/cp1.out\" 2>&1; "
      "echo CP1=$?; "
      "PLOVIT_REPORT_RUN=1 QT_QPA_PLATFORM=offscreen \"$P/Plovit\" /CP \"$D/link.cpxml\" > \"$D/cp2.out\" 2>&1; "
      "echo CP2=$?; "
      "PLOVIT_REPORT_RUN=1 QT_QPA_PLATFORM=offscreen \"$P/Plovit\" /CP \"$D/other.cpxml\" > \"$D/cp3.out\" 2>&1; "
      "pl_gone \"$w\"; pl_focus \"$m\"; xdotool key Escape; pl_rc $p")
                           .arg(shots);
  plovit::test::Touch(dir.filePath("other.cpxml"));
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  const auto file = [&](const char* name) {
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  EXPECT_TRUE(out.contains("EXCH=0")) << out.toStdString() << file("gcp.out").toStdString();
  EXPECT_TRUE(QFileInfo(exch).isFile());  // emptied, never deleted
  EXPECT_TRUE(out.contains("SAVED")) << out.toStdString() << file("gcp.out").toStdString();
  EXPECT_TRUE(out.contains("CP1=0")) << out.toStdString();
  EXPECT_FALSE(file("cp1.out").contains("Dialog=")) << file("cp1.out").toStdString();
  EXPECT_TRUE(out.contains("CP2=0")) << out.toStdString();
  EXPECT_FALSE(file("cp2.out").contains("Dialog=")) << file("cp2.out").toStdString();
  EXPECT_TRUE(file("cp3.out").contains("Dialog=TFormGenCP")) << file("cp3.out").toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << file("gcp.out").toStdString();
  EXPECT_TRUE(CadMessages().contains(QStringLiteral("112 "))) << CadMessages().join('|').toStdString();
  // The saved work holds the property read from the exchange file.
  QFile saved(dir.filePath("lucrare.cpxml"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray xml = saved.readAll();
  EXPECT_TRUE(xml.contains("<CPXML")) << xml.left(200).toStdString();
  EXPECT_TRUE(xml.contains("<Land>")) << xml.left(400).toStdString();
  EXPECT_TRUE(QFileInfo(shots + "/gencp-96.png").size() > 0);
  // Three Tabs from the operation type (the disabled check box skipped):
  // holders, deeds, work number, where the typed number went.
  plovit::cadastre::TAncpiXmlFile x;
  ASSERT_TRUE(x.LoadFromFile(dir.filePath("lucrare.cpxml")).Ok());
  plovit::cadastre::TPersAut aut;
  plovit::cadastre::TPersonList persons;
  plovit::cadastre::TDeedList deeds;
  plovit::cadastre::TImobile imobile;
  plovit::cadastre::TInfoSuplLucr info;
  x.GetAllData(aut, &persons, &deeds, nullptr, nullptr, &imobile, &info, 1000);
  EXPECT_EQ(info.NrLucr, QStringLiteral("42"));
  EXPECT_EQ(imobile.Count(), 1);
}

TEST_F(GenCPRun, PictureAtScaleOneAndAHalf) {
  const QString body = QStringLiteral(
      "\"$P/Plovit\" GCP \"$h\" \"\" \"$D/plan.dwg\" 4 24 > \"$D/gcp.out\" 2>&1 & p=$!; "
      "win cadastral; pl_focus \"$w\"; pl_still \"$w\"; import -window \"$w\" \"%1/gencp-144.png\"; "
      "xdotool key Escape; "
      "pl_rc $p")
                           .arg(shots);
  const auto r = Run(body, {"QT_SCALE_FACTOR=1.5"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(r.out).contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(QFileInfo(shots + "/gencp-144.png").size() > 0);
}

// "Desenaţi parcele şi text titulari" picked from the menu of "Desenează PAD"
// with the mouse, as a user does: the script is 7-bit, the CAD is told to
// draw it, runs it and saves a drawing with the outline of the exchange
// file's property closed.
TEST_F(GenCPRun, ParcelsDrawnFromTheMenuReachTheCad) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  const QString lsp = QDir(prog).filePath("Entities.lsp");
  const QString body = QStringLiteral(
      "\"$P/Plovit\" GCP \"$h\" \"\" \"$D/plan.dwg\" 4 24 > \"$D/gcp.out\" 2>&1 & p=$!; "
      "win cadastral; pl_focus \"$w\"; pl_still \"$w\"; "
      // The arrow of "Desenează PAD": the buttons right of it keep their
      // widths (in the window font of the font settings), so it stands at a
      // fixed distance from the lower right corner.
      "eval $(xdotool getwindowgeometry --shell \"$w\"); "
      "n=$(pl_nwin $p); xdotool mousemove --window \"$w\" $((WIDTH - 382)) $((HEIGHT - 22)) click 1; "
      "pl_newwin $p $n; pl_still root; import -window root \"%1/gencp-draw-menu-96.png\"; "
      // The work is an operation on units: the survey-plan item above is
      // enabled, the parcels are the second item.
      "xdotool key Down Down Return; "
      "pl_until 60 'RedrawWin in the CAD log' grep -q RedrawWin \"$D/cad.log\"; pl_file \"%2\"; "
      "cp \"%2\" \"$D/sent.lsp\" 2>/dev/null; "
      "pl_focus \"$w\"; xdotool key Escape; pl_ended $p 60; "
      "kill -0 $p 2>/dev/null && { echo STILL-OPEN; kill $p; }; wait $p; echo RC=$?")
                           .arg(shots, lsp);
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(r.out).contains("RC=0")) << r.out.toStdString();
  const QString log = CadMessages().join('|');
  QFile gcp(dir.filePath("gcp.out"));
  const QString gcpOut = gcp.open(QIODevice::ReadOnly) ? QString::fromUtf8(gcp.readAll()) : QString();
  EXPECT_TRUE(log.contains(QStringLiteral("RedrawWin"))) << log.toStdString() << gcpOut.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("+DrawEnts"))) << log.toStdString();
  QFile sent(dir.filePath("sent.lsp"));
  ASSERT_TRUE(sent.open(QIODevice::ReadOnly)) << log.toStdString();
  for (char ch : sent.readAll()) ASSERT_LT(static_cast<unsigned char>(ch), 128u);
  EXPECT_FALSE(QFileInfo::exists(lsp));  // removed when the editor closed
  // The script the CAD was told to draw, run by the simulated CAD in batch
  // mode: the property's outline closed in the saved drawing.
  const QString dxf = dir.filePath("drawn.dxf");
  const auto cad = plovit::test::Run(QDir(plovit::test::BinDir()).filePath("cadsim"),
                                     {"--batch", "--dxf", dxf, dir.filePath("sent.lsp")});
  ASSERT_EQ(cad.exitCode, 0) << cad.out.toStdString() << cad.err.toStdString();
  const auto ogr = plovit::test::Run(
      "ogrinfo", {"-ro", "-q", "-dialect", "SQLite", "-sql",
                  "SELECT Layer FROM entities WHERE ST_IsClosed(geometry) AND ST_NPoints(geometry) = 5", dxf});
  ASSERT_EQ(ogr.exitCode, 0) << ogr.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(ogr.out).count(QStringLiteral("Layer (String) =")), 1) << ogr.out.toStdString();
}

}  // namespace
