// `Plovit RAD` as the CAD starts it, under a real X server with a window
// manager and the simulated CAD: the window announces itself (102), Alt+C
// calculates, Alt+R reports — the unrelated "site.tmp" beside the drawing is
// kept when the question is answered No, replaced after Yes — and the run
// ends by sending "(RapPct)" with 100; the report reads as coordinate text.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "CalcRadDoc.h"
#include "Mas.h"
#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

using plovit::survey::TMas;

TEST(CalcRadRun, ReportFromTheRealWindowClosesWithRapPct) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString bin = plovit::test::BinDir(), prog = dir.filePath("prog"), work = dir.filePath("work");
  // A copy of the program folder, so that the run writes its own settings.
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  QDir().mkpath(work);
  TMas m;
  m.FOptCalcRad.RedCK = false;
  m.FOptCalcRad.AddPtSt = false;
  m.AddPnt("S", 1000, 2000, 50, "ST");
  m.AddPnt("B", 1100, 2000, 0, "ST");
  m.AddStn("S");
  m.StnSetHs(0, 1.5);
  m.StnAddViz(0, "B", 0, 100);
  m.StnAddMas(0, "7", 10, 100, 100, 1.5, "gard");
  m.StnAddMas(0, "8", 20, 200, 100, 1.5, "");
  ASSERT_TRUE(m.SaveToFile(QDir(work).filePath("site.rad")));
  const QString tmp = QDir(work).filePath("site.tmp");
  {
    QFile f(tmp);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a report\n");
  }
  const QString cadLog = dir.filePath("cad.log"), scen = dir.filePath("scenario.txt");
  plovit::test::Touch(scen);
  // Keys: Alt+C calculates; Alt+R asks about the foreign file: Tab Space is
  // No (kept, copied aside), then Return is Yes; the closing question about
  // the unsaved computed points: Tab Space, No.
  const QString script = QStringLiteral(
      "pl_openbox || exit 1; "
      "rm -f \"%4/cad.out\"; \"%1/cadsim\" --log \"%2\" --scenario \"%3\" --timeout 90 > \"%4/cad.out\" 2>&1 & cad=$!; "
      "pl_until 30 'the line HANDLE in %4/cad.out' grep -q HANDLE \"%4/cad.out\"; "
      "h=$(sed -n 's/^HANDLE //p' \"%4/cad.out\"); "
      "\"%5/Plovit\" RAD \"$h\" 4 \"%6/site.dwg\" & p=$!; "
      "pl_win 'radiate' 60; "
      "m=$w; pl_focus \"$m\"; pl_still \"$m\"; "
      "xdotool key alt+c alt+r; pl_asked \"$m\"; pl_focus \"$q\"; xdotool key Tab space; pl_gone \"$q\"; "
      "pl_file \"%6/site.tmp\"; cp \"%6/site.tmp\" \"%4/kept.tmp\"; "
      "pl_focus \"$m\"; xdotool key alt+r; pl_asked \"$m\"; pl_focus \"$q\"; xdotool key Return; pl_gone \"$q\"; "
      "pl_asked \"$m\"; pl_focus \"$q\"; xdotool key Tab space; "
      "pl_ended $p 60; "
      "kill -0 $p 2>/dev/null && { echo STILL_OPEN; kill $p; }; "
      "wait $p; echo RC=$?; kill $cad $wm 2>/dev/null; exit 0")
                             .arg(bin, cadLog, scen, dir.path(), prog, work);
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", script, {}, 150000,
                                   {"QT_QPA_PLATFORM=xcb", "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_LANGUAGE_CHOICE="});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
  EXPECT_FALSE(r.out.contains("STILL_OPEN")) << r.err.toStdString();
  QFile kept(dir.filePath("kept.tmp"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "not a report\n");  // No kept the foreign file byte for byte
  QFile log(cadLog);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QStringList messages = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(messages.isEmpty()) << r.err.toStdString();
  EXPECT_EQ(messages.first(), "102 ");
  EXPECT_TRUE(messages.contains("100 (RapPct)")) << messages.join('|').toStdString();
  // The report: a mark line, then name N E Z code per computed point.
  const auto py = plovit::test::Run(
      "python3",
      {"-c",
       "import sys\n"
       "b=open(sys.argv[1],'rb').read()\n"
       "t=b.decode('utf-16') if b[:2] in (b'\\xff\\xfe',b'\\xfe\\xff') else b.decode('utf-8-sig')\n"
       "lines=[l.split() for l in t.splitlines() if l.strip()]\n"
       "assert lines[0][0]=='#Plovit', lines[0]\n"
       "for l in lines[1:]: print(l[0], '%.3f %.3f %.3f' % tuple(float(x) for x in l[1:4]), *l[4:])\n",
       tmp},
      {}, 30000, {});
  EXPECT_EQ(py.exitCode, 0) << py.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(py.out), "7 1000.000 2010.000 50.000 gard\n8 980.000 2000.000 50.000\n")
      << py.out.toStdString();
}

// The window at its default size at 96 and 144 DPI in both languages: every
// named control, box and button visible, inside and whole, none covering
// another; Tab leaves the station list, the arrow key and typing work in the
// measurement grid. The pictures stay in tests/calc-rad-shots/ of the build.
TEST(CalcRadRun, WindowWholeAtBothScalesInBothLanguages) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const plovit::test::TRunPictures runPictures(QStringLiteral("calc-rad-shots"));  // this run's own
  const QString shots = runPictures.path();
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + QStringLiteral("/../tests/calc_rad_opt_probe"));
  for (const char* lang : {"romana", "english"})
    for (const char* scale : {"1", "1.5"}) {
      SCOPED_TRACE(std::string(lang) + " " + scale);
      QTemporaryDir work;
      const QString lng = plovit::test::BinDir() + QStringLiteral("/Plovit-%1.lng").arg(QLatin1String(lang));
      const QString png = shots + QStringLiteral("/win-%1-%2.png").arg(QLatin1String(lang), QLatin1String(scale));
      const QString script = QStringLiteral("pl_openbox || exit 1; \"%1\" window \"%2\" \"%3\" \"%4\"; "
                                            "rc=$?; kill $wm 2>/dev/null; exit $rc")
                                 .arg(probe, lng, png, work.path());
      const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", script, {},
                                       90000, {"QT_QPA_PLATFORM=xcb", QStringLiteral("QT_SCALE_FACTOR=") + scale});
      ASSERT_TRUE(r.finished) << r.err.toStdString();
      const QString out = QString::fromUtf8(r.out);
      int controls = 0;
      for (const QString& l : out.split(u'\n', Qt::SkipEmptyParts)) {
        if (!l.startsWith(u"CTL ")) continue;
        ++controls;
        EXPECT_EQ(l.split(u' ').mid(2, 3), (QStringList{"1", "1", "1"})) << l.toStdString();
      }
      EXPECT_GT(controls, 30) << out.toStdString() << r.err.toStdString();
      EXPECT_FALSE(out.contains("OVERLAP")) << out.toStdString();
      EXPECT_TRUE(out.contains("KEYS tab moved")) << out.toStdString();
      if (QLatin1String(scale) == QLatin1String("1")) {
        EXPECT_TRUE(out.contains("KEYS down 2")) << out.toStdString();
        EXPECT_TRUE(out.contains("KEYS typed Q1")) << out.toStdString();
        EXPECT_TRUE(out.contains("KEYS undo 2 1")) << out.toStdString();
      }
      EXPECT_TRUE(out.contains(QLatin1String(lang) == QLatin1String("english") ? QStringLiteral("Report points")
                                                                              : QString::fromUtf8("Raportează puncte")));
      EXPECT_TRUE(QFile::exists(png));
    }
}

// The window as it first opens on a 1366×768 screen, at scale 1 and 1.5, in
// both languages: its frame on the screen and every control whole, inside
// its panel, none under a label (at 1.5 the panels need more height than the
// screen has, and the client scrolls). The pictures stay in
// tests/calc-rad-shots/ of the build.
TEST(CalcRadRun, OpensWholeOnASmallScreenAtBothScales) {
  for (const char* tool : {"Xvfb", "openbox"}) PLOVIT_REQUIRE_TOOL(tool);
  const plovit::test::TRunPictures runPictures(QStringLiteral("calc-rad-shots"));  // this run's own
  const QString shots = runPictures.path();
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + QStringLiteral("/../tests/calc_rad_opt_probe"));
  struct Case {
    const char* lang;
    const char* scale;
  };
  for (const Case c : {Case{"romana", "1.5"}, Case{"english", "1.5"}, Case{"romana", "1"}}) {
    SCOPED_TRACE(std::string(c.lang) + " " + c.scale);
    QTemporaryDir work;
    const QString lng = plovit::test::BinDir() + QStringLiteral("/Plovit-%1.lng").arg(QLatin1String(c.lang));
    const QString png = shots + QStringLiteral("/screen1366-%1-%2.png").arg(QLatin1String(c.lang), QLatin1String(c.scale));
    const QString script = QStringLiteral("pl_openbox || exit 1; \"%1\" screen \"%2\" \"%3\" \"%4\"; "
                                          "rc=$?; kill $wm 2>/dev/null; exit $rc")
                               .arg(probe, lng, png, work.path());
    const auto r = plovit::test::RunScriptUnderX("-screen 0 1366x768x24", script, {}, 90000,
                                                 {"QT_QPA_PLATFORM=xcb", QStringLiteral("QT_SCALE_FACTOR=") + c.scale});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    ASSERT_TRUE(out.contains("DONE")) << out.toStdString() << r.err.toStdString();
    QStringList problems;
    for (const QString& l : out.split(u'\n', Qt::SkipEmptyParts))
      if (!l.startsWith(u"SCREEN") && !l.startsWith(u"FRAME") && l != u"DONE") problems << l;
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
  }
}

// Files of one job from the real window, as a new user saves them beside the
// drawing "plan.dwg" (no measurement file of its own yet): the measurements
// imported from another file and calculated; "Salvează puncte" and
// "Salvează măsurători" take the names they propose (the drawing's) and each
// adds its filter's extension, so the points (plan.coo) and the measurements
// (plan.rad) stand side by side; the table of the computed points as PDF
// (plan.pdf) is titled by what it holds. The next start beside plan.dwg
// opens the saved measurements (calculated and reported again), and the
// splitter between the panels stays where it was.
TEST(CalcRadRun, SavedFilesKeepTheirExtensionsAndTheJobReopens) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "pdftotext", "import"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString bin = plovit::test::BinDir(), prog = dir.filePath("prog"), work = dir.filePath("work");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  QDir().mkpath(work);
  TMas m;
  m.FOptCalcRad.RedCK = false;
  m.FOptCalcRad.AddPtSt = false;
  m.AddPnt("S", 1000, 2000, 50, "ST");
  m.AddPnt("B", 1100, 2000, 0, "ST");
  m.AddStn("S");
  m.StnSetHs(0, 1.5);
  m.StnAddViz(0, "B", 0, 100);
  m.StnAddMas(0, "7", 10, 100, 100, 1.5, "gard");
  m.StnAddMas(0, "8", 20, 200, 100, 1.5, "");
  ASSERT_TRUE(m.SaveToFile(QDir(work).filePath("field.rad")));
  const QString cadLog = dir.filePath("cad.log"), scen = dir.filePath("scenario.txt");
  plovit::test::Touch(scen);
  const QString ini = QDir(prog).filePath("Plovit.ini");
  // The buttons by their places in the window at its first size (1180×760
  // on this screen): "Importă măsurători", "Salvează măsurători" and
  // "Salvează puncte"; Calculate and Report by their keys. A step that does
  // not come says which.
  const QString script = QStringLiteral(
      "die() { echo \"STEP $1\"; import -window root \"%4/last.png\" 2>/dev/null; kill $p $cad $wm 2>/dev/null; exit 1; }; "
      "click() { n=$(pl_nwin $p); pl_focus \"$m\"; xdotool mousemove --window \"$m\" $1 $2 click 1; pl_newwin $p $n 20 || die \"$3\"; "
      "pl_asked \"$m\" || die \"$3\"; pl_focus \"$q\"; pl_still \"$q\"; }; "
      "pl_openbox || exit 1; "
      "rm -f \"%4/cad.out\"; \"%1/cadsim\" --log \"%2\" --scenario \"%3\" --timeout 200 > \"%4/cad.out\" 2>&1 & cad=$!; "
      "pl_until 30 'the line HANDLE in %4/cad.out' grep -q HANDLE \"%4/cad.out\"; "
      "h=$(sed -n 's/^HANDLE //p' \"%4/cad.out\"); "
      // The first start: nothing of the job beside the drawing yet.
      "\"%5/Plovit\" RAD \"$h\" 4 \"%6/plan.dwg\" & p=$!; "
      "pl_win 'radiate' 60 || die window; m=$w; pl_focus \"$m\"; pl_still \"$m\"; "
      "eval $(xdotool getwindowgeometry --shell \"$m\"); echo GEOM $WIDTH $HEIGHT; "
      "click 521 712 import; xdotool type --delay 20 \"%6/field.rad\"; xdotool key Return; pl_gone \"$q\" 20 || die import; "
      // The computed points fill their table before their save is asked.
      "pl_focus \"$m\"; s=$(pl_shot \"$m\"); xdotool key alt+c; pl_changed \"$m\" \"$s\" || die calculate; "
      "click 905 724 points; xdotool key Return; pl_gone \"$q\" 20; pl_file \"%6/plan.coo\" 20 || die points; "
      "click 663 712 measurements; xdotool key Return; pl_gone \"$q\" 20; pl_file \"%6/plan.rad\" 20 || die measurements; "
      // The table as PDF: the filter chosen from the keyboard (the list of
      // types follows the name), the name the one proposed.
      "click 905 724 pdf; xdotool key Tab End shift+Tab Return; pl_gone \"$q\" 20; pl_file \"%6/plan.pdf\" 20 || die pdf; "
      "pl_focus \"$m\"; xdotool key alt+F4; pl_ended $p 60 || die close1; cp \"%7\" \"%4/first.ini\"; "
      // The next start beside the drawing: the saved measurements, computed
      // and reported; the closing question on the points not saved: No.
      "\"%5/Plovit\" RAD \"$h\" 4 \"%6/plan.dwg\" & p=$!; "
      "pl_win 'radiate' 60 || die window2; m=$w; pl_focus \"$m\"; pl_still \"$m\"; "
      "xdotool key alt+c; pl_still \"$m\"; xdotool key alt+r; pl_file \"%6/plan.tmp\" 20 || die report; "
      "pl_asked \"$m\" 20 && { pl_focus \"$q\"; xdotool key Tab space; }; "
      "pl_ended $p 60 || die close2; "
      "kill $cad $wm 2>/dev/null; exit 0")
                             .arg(bin, cadLog, scen, dir.path(), prog, work, ini);
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", script, {}, 300000,
                                   {"QT_QPA_PLATFORM=xcb", "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_LANGUAGE_CHOICE="});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  // Each file with its extension, none without.
  const QStringList files = QDir(work).entryList(QDir::Files, QDir::Name);
  for (const char* f : {"plan.coo", "plan.rad", "plan.pdf", "plan.tmp"}) EXPECT_TRUE(files.contains(f)) << files.join(' ').toStdString();
  EXPECT_FALSE(files.contains("plan")) << files.join(' ').toStdString();
  // The points as coordinate text; the measurements as a job the program reads.
  const auto py = plovit::test::Run(
      "python3",
      {"-c",
       "import sys\n"
       "def rows(f):\n"
       "  b=open(f,'rb').read()\n"
       "  t=b.decode('utf-16') if b[:2] in (b'\\xff\\xfe',b'\\xfe\\xff') else b.decode('utf-8-sig')\n"
       "  return [l.split() for l in t.splitlines() if l.strip() and not l.startswith('#')]\n"
       "for f in sys.argv[1:]:\n"
       "  print(' | '.join(l[0] + ' %.3f %.3f %.3f' % tuple(float(x) for x in l[1:4]) for l in rows(f)))\n",
       QDir(work).filePath("plan.coo"), QDir(work).filePath("plan.tmp")},
      {}, 30000, {});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  const QStringList lists = QString::fromUtf8(py.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lists.size(), 2) << py.out.toStdString();
  EXPECT_EQ(lists[0], "7 1000.000 2010.000 50.000 | 8 980.000 2000.000 50.000");
  EXPECT_EQ(lists[1], lists[0]) << "the reopened job computes the same points";
  TMas back;
  ASSERT_TRUE(back.LoadFromFile(QDir(work).filePath("plan.rad"), plovit::survey::tfmPlovit));
  // The table of the computed points is titled by them.
  const auto pt = plovit::test::Run("pdftotext", {"-layout", QDir(work).filePath("plan.pdf"), "-"}, {}, 60000);
  ASSERT_EQ(pt.exitCode, 0) << pt.err.toStdString();
  const QString pdf = QString::fromUtf8(pt.out);
  EXPECT_TRUE(pdf.contains(QString::fromUtf8("Coordonate calculate puncte radiate"))) << pdf.toStdString();
  EXPECT_FALSE(pdf.contains(QString::fromUtf8("Coordonate puncte de sta"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains("2010.000")) << pdf.toStdString();
  // The splitter between the panels where the first start left it.
  auto splitter = [](const QString& file) {
    for (const QString& l : plovit::test::PyIniSection(file, plovit::survey::kRadFormSection).split('\n'))
      if (l.startsWith("PanelStMas_width=")) return l.mid(17);
    return QString();
  };
  const QString first = splitter(dir.filePath("first.ini"));
  EXPECT_FALSE(first.isEmpty());
  EXPECT_EQ(splitter(ini), first);
}
