// The entity files the plug-in writes for Plovit: qqwe and qqwb records of
// one fixture per record row equal, byte for byte, the files a python3
// replica of the rows writes from the same drawing read by ezdxf; qqwc
// coordinate files read back through Plovit's coordinate-file reader.
#include "PluginSimTest.h"

#include "FisCoo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include "TestDataDir.h"

using cadsimtest::PluginSim;

namespace {

// The lines in which two UTF-16 files differ (python3's difflib).
std::string RecDiff(const QString& a, const QString& b) {
  const auto r = plovit::test::Run(
      cadsimtest::Python(),
      {QStringLiteral("-c"),
       QStringLiteral("import sys,difflib\nr=lambda p: open(p,'rb').read().decode('utf-16').split('\\r\\n')\n"
                      "print('\\n'.join(difflib.unified_diff(r(sys.argv[1]),r(sys.argv[2]),lineterm='',n=2)))"),
       a, b});
  return (r.out + r.err).toStdString();
}

// The survey-point block and its points (name, elevation text, code).
const char* const kRecPointBlock = R"(
(regapp "PLOVIT")
(entmake '((0 . "LAYER") (2 . "RED") (70 . 0) (62 . 1) (6 . "Continuous")))
(entmake '((0 . "LAYER") (2 . "OFF") (70 . 0) (62 . -3) (6 . "Continuous")))
(entmake '((0 . "BLOCK") (2 . "PCT") (10 0.0 0.0 0.0) (70 . 2)))
(entmake '((0 . "CIRCLE") (10 0.0 0.0 0.0) (40 . 0.5)))
(entmake '((0 . "ATTDEF") (10 0.0 0.0 0.0) (40 . 1.0) (1 . "") (3 . "N") (2 . "N") (70 . 0)))
(entmake '((0 . "ATTDEF") (10 0.0 -1.0 0.0) (40 . 1.0) (1 . "") (3 . "Z") (2 . "Z") (70 . 0)))
(entmake '((0 . "ATTDEF") (10 0.0 -2.0 0.0) (40 . 1.0) (1 . "") (3 . "C") (2 . "C") (70 . 0)))
(entmake '((0 . "ENDBLK")))
(defun pct (p nm el cd extra)
  (entmake (append (list '(0 . "INSERT") '(2 . "PCT") '(66 . 1) (cons 10 p)) extra))
  (foreach a (list (cons "N" nm) (cons "Z" el) (cons "C" cd))
    (entmake (list '(0 . "ATTRIB") (cons 10 p) '(40 . 1.0) (cons 1 (cdr a)) (cons 2 (car a)) '(70 . 0))))
  (entmake '((0 . "SEQEND"))))
)";

// One entity per record row; normal (0, 0, -1) where a row converts.
const char* const kRecFixtures = R"(
(pct '(100.0 200.0 0.0) "A" "101.2" "TN" nil)
(pct '(110.0 200.0 5.0) "P 12" "1.5e2" "GARD" nil)
(pct '(120.0 200.0 7.0) "C" "x1" "" nil)
(pct '(130.0 200.0 0.0) "D" "-999" "" nil)
(entmake '((0 . "LINE") (8 . "RED") (10 100.0004 200.0003 0.0) (11 110.0 200.0 0.0)))
(entmake '((0 . "LINE") (39 . 1.5) (62 . 3) (10 100.0 200.0 5.0) (11 110.0 200.0 0.0)))
(entmake '((0 . "CIRCLE") (8 . "OFF") (62 . 0) (39 . 0.25) (10 1.0 2.0 3.0) (40 . 2.5) (210 0.0 0.0 -1.0)))
(entmake '((0 . "CIRCLE") (8 . "OFF") (62 . 1) (10 4.0 2.0 0.0) (40 . 1.0)))
(entmake '((0 . "ARC") (62 . 2) (10 5.0 5.0 0.0) (40 . 2.0) (50 . 0.5) (51 . 2.0)))
(entmake '((0 . "ELLIPSE") (10 5.0 5.0 1.0) (11 3.0 1.0 0.0) (210 0.0 0.0 -1.0) (40 . 0.5) (41 . 0.3) (42 . 2.5)))
(entmake '((0 . "ELLIPSE") (10 -5.0 5.0 0.0) (11 0.0 2.0 0.0) (40 . 0.25) (41 . 0.0) (42 . 6.283185307179586)))
(entmake '((0 . "POINT") (62 . 4) (10 1.0 2.0 3.0)))
(entmake '((0 . "3DFACE") (10 0.0 0.0 1.0) (11 1.0 0.0 2.0) (12 1.0 1.0 3.0) (13 0.0 1.0 4.0)))
(entmake '((0 . "SPLINE") (70 . 8) (71 . 3) (72 . 8) (73 . 4) (74 . 0) (40 . 0.0) (40 . 0.0) (40 . 0.0) (40 . 0.0)
           (40 . 1.0) (40 . 1.0) (40 . 1.0) (40 . 1.0) (10 0.0 0.0 0.0) (10 1.0 1.0 0.0) (10 2.0 0.0 0.0) (10 3.0 1.0 0.5)))
(entmake '((0 . "TEXT") (62 . 5) (10 2.0 3.0 0.5) (40 . 2.5) (1 . "Tx 1") (50 . 0.3) (71 . 2)))
(setq img (entmakex (list '(0 . "IMAGEDEF") (cons 1 imgfile) '(10 64.0 48.0))))
(entmake (list '(0 . "IMAGE") '(10 1.0 2.0 0.0) '(11 0.5 0.0 0.0) '(12 0.0 0.5 0.0) '(13 64.0 48.0 0.0) (cons 340 img)))
(setq tex (entlast))
(setq gone (entmakex '((0 . "IMAGEDEF") (1 . "C:\\plans\\gone.xyz") (10 100.0 50.0))))
(entmake (list '(0 . "IMAGE") '(10 3.0 4.0 0.0) '(11 0.0 0.1 0.0) '(12 -0.1 0.0 0.0) '(13 100.0 50.0 0.0) (cons 340 gone)))
(setq notex (entlast))
(entmake '((0 . "TRACE") (39 . 2.0) (10 0.0 0.0 0.0) (11 1.0 0.0 0.0) (12 0.0 1.0 0.0) (13 1.0 1.0 0.0)))
(entmake '((0 . "SOLID") (62 . 6) (10 0.0 0.0 0.0) (11 2.0 0.0 0.0) (12 0.0 2.0 0.0)))
(entmake '((0 . "XLINE") (10 1.0 1.0 0.0) (11 0.6 0.8 0.0)))
(entmake '((0 . "RAY") (10 2.0 1.0 0.0) (11 0.0 1.0 0.0)))
(entmake '((0 . "LWPOLYLINE") (90 . 3) (70 . 1) (38 . 2.0) (39 . 0.5) (210 0.0 0.0 -1.0)
           (10 -100.0004 200.0 0.0) (40 . 0.1) (41 . 0.2) (42 . 0.5) (10 -110.0 200.0 0.0) (42 . 0.0) (10 -105.0 210.0 0.0) (42 . -0.25)))
(entmake '((0 . "POLYLINE") (66 . 1) (70 . 1) (10 0.0 0.0 2.0) (210 0.0 0.0 -1.0)))
(entmake '((0 . "VERTEX") (10 -110.0002 200.0 0.0) (40 . 0.5) (41 . 0.5) (42 . 0.25) (70 . 0)))
(entmake '((0 . "VERTEX") (10 -50.0 60.0 0.0) (70 . 0)))
(entmake '((0 . "SEQEND")))
(entmake '((0 . "POLYLINE") (66 . 1) (70 . 8) (10 0.0 0.0 0.0)))
(entmake '((0 . "VERTEX") (10 1.0 2.0 3.0) (70 . 32)))
(entmake '((0 . "VERTEX") (10 4.0 5.0 6.0) (70 . 32)))
(entmake '((0 . "SEQEND")))
(entmake '((0 . "POLYLINE") (66 . 1) (70 . 4) (75 . 6) (10 0.0 0.0 1.0)))
(entmake '((0 . "VERTEX") (10 0.0 0.0 9.0) (70 . 16)))
(entmake '((0 . "VERTEX") (10 1.0 0.0 1.0) (70 . 8)))
(entmake '((0 . "VERTEX") (10 2.0 1.0 1.0) (70 . 8)))
(entmake '((0 . "SEQEND")))
(entmake '((0 . "POLYLINE") (66 . 1) (70 . 16) (71 . 2) (72 . 2) (10 0.0 0.0 0.0)))
(foreach p '((0.0 0.0 1.0) (1.0 0.0 2.0) (0.0 1.0 3.0) (1.0 1.0 4.0)) (entmake (list '(0 . "VERTEX") (cons 10 p) '(70 . 64))))
(entmake '((0 . "SEQEND")))
(entmake '((0 . "POLYLINE") (66 . 1) (70 . 16) (71 . 2) (72 . 2) (10 0.0 0.0 0.0) (-3 ("PLOVIT" (1070 . 1)))))
(foreach p '((5.0 0.0 1.0) (6.0 0.0 2.0) (5.0 1.0 3.0) (6.0 1.0 4.0)) (entmake (list '(0 . "VERTEX") (cons 10 p) '(70 . 64))))
(entmake '((0 . "SEQEND")))
(entmake '((0 . "POLYLINE") (66 . 1) (70 . 53) (71 . 2) (72 . 2) (73 . 3) (74 . 3) (75 . 6) (10 0.0 0.0 0.0)))
(foreach p '((0.0 0.0 1.0) (1.0 0.0 2.0) (0.0 1.0 3.0) (1.0 1.0 4.0)) (entmake (list '(0 . "VERTEX") (cons 10 p) '(70 . 80))))
(foreach p '((0.5 0.5 2.5) (0.6 0.6 2.6)) (entmake (list '(0 . "VERTEX") (cons 10 p) '(70 . 72))))
(entmake '((0 . "SEQEND")))
(entmake '((0 . "POLYLINE") (66 . 1) (70 . 64) (71 . 3) (72 . 1) (10 0.0 0.0 0.0)))
(foreach p '((0.0 0.0 1.0) (1.0 0.0 2.0) (0.0 1.0 3.0)) (entmake (list '(0 . "VERTEX") (cons 10 p) '(70 . 192))))
(entmake '((0 . "VERTEX") (10 0.0 0.0 0.0) (62 . 2) (70 . 128) (71 . 1) (72 . 2) (73 . -3) (74 . 0)))
(entmake '((0 . "VERTEX") (10 0.0 0.0 0.0) (70 . 128) (71 . 3) (72 . 1) (73 . 2) (74 . 0)))
(entmake '((0 . "SEQEND")))
(setq ss (ssget "X"))
)";

}  // namespace

TEST(CadsimPluginRecords, EveryRowEqualsThePythonReplica) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_PY_MODULE("ezdxf");
  QTemporaryDir dir;
  QFile(dir.filePath("map.jpg")).open(QIODevice::WriteOnly);
  PluginSim sim;
  ASSERT_TRUE(sim.loaded);
  sim.host.answers.searchFolders << dir.path();
  ASSERT_TRUE(sim.Run(QString::fromUtf8(kRecPointBlock))) << sim.Log().toStdString();
  sim.Eval(QStringLiteral("(setq imgfile %1)").arg(cadsimtest::Lisp(QStringLiteral("C:\\plans\\map.xyz"))));
  ASSERT_TRUE(sim.Run(QString::fromUtf8(kRecFixtures))) << sim.Log().toStdString();
  ASSERT_FALSE(sim.Log().contains("refused")) << sim.Log().toStdString();
  const QString dxf = dir.filePath("fixtures.dxf");
  QString error;
  ASSERT_TRUE(sim.s.SaveDxf(dxf, &error)) << error.toStdString();
  {
    // GDAL opens the drawing with every kind in it
    PLOVIT_REQUIRE_TOOL("ogrinfo");
    QString raw;
    const auto features = cadsimtest::Ogr(dxf, &raw);
    EXPECT_GE(features.size(), 20u) << raw.toStdString();
    EXPECT_FALSE(raw.contains("ERROR")) << raw.toStdString();
  }

  // what the replica cannot measure itself: the text box and the found image
  const QString text = sim.Eval("(cdr (assoc 5 (entget (ssname (ssget \"X\" '((0 . \"TEXT\"))) 0))))").remove(u'"');
  const QString box =
      sim.Eval("(apply 'append (mapcar '(lambda (p) (list (rtos (car p) 2 15) (rtos (cadr p) 2 15))) (textbox "
               "(entget (handent \"" + text + "\")))))");
  QJsonObject args;
  QJsonObject boxes;
  QJsonArray corners;
  for (QString v : box.mid(1, box.size() - 2).split(u' ')) corners.append(v.remove(u'"').toDouble());
  ASSERT_EQ(corners.size(), 4) << box.toStdString();
  boxes[text] = corners;
  args["boxes"] = boxes;
  args["found"] = QJsonObject{{"C:\\plans\\map.xyz", QDir(dir.path()).absoluteFilePath("map.jpg")}};
  args["texture"] = sim.Eval("(cdr (assoc 5 (entget tex)))").remove(u'"');
  const auto replica = [&](const char* mode, const QJsonObject& a, const QString& out) {
    const QString argsFile = dir.filePath(QStringLiteral("args-%1.json").arg(QLatin1String(mode)));
    QFile f(argsFile);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(a).toJson());
    f.close();
    const auto r = plovit::test::Run(cadsimtest::Python(),
                                     {plovit::test::TestDataDir() + "/records_replica.py", dxf, out,
                                      QLatin1String(mode), "PCT", argsFile});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  };

  // qqwe: texture first, the survey point at -999 skipped, the flagged mesh left out
  args["header"] = "HEAD";
  args["footer"] = "END OF FILE";
  args["plain"] = 0;
  args["skip"] = 1;
  args["elevation"] = -999.0;
  args["tolerance"] = 0.001;
  const QString got = dir.filePath("e.txt"), want = dir.filePath("e-replica.txt");
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqwe tex ss %1 \"pct\" \"HEAD\" \"END OF FILE\" 0 0 1 1 -999.0)").arg(cadsimtest::Lisp(got))),
            "T");
  replica("entities", args, want);
  EXPECT_TRUE(cadsimtest::ReadAll(got) == cadsimtest::ReadAll(want)) << RecDiff(got, want);
  for (const char* kw : {"PGM", "SRF", "PFM", "PLY", "PNT", "3DF", "SPL", "LIN", "CRC", "TXT", "TEX", "IMG", "TRC",
                         "SLD", "ARC", "ELP", "XLN", "RAY"})
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(cadsimtest::ReadAll(got).constData() + 2))
                    .contains(QStringLiteral("\r\n%1\r\n").arg(QLatin1String(kw))))
        << kw;

  // qqwe with plain entities writes the flagged mesh too; no texture
  args["plain"] = 1;
  args["skip"] = 0;
  args["texture"] = "";
  args["header"] = "";
  args["footer"] = "";
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqwe nil ss %1 \"PCT\" \"\" \"\" 0 1 0 0 0.0)").arg(cadsimtest::Lisp(got))), "T");
  replica("entities", args, want);
  EXPECT_TRUE(cadsimtest::ReadAll(got) == cadsimtest::ReadAll(want)) << RecDiff(got, want);

  // qqwb: heights from the survey points, OCS converted
  args["header"] = "H";
  args["plain"] = 0;
  const QString gotB = dir.filePath("b.txt"), wantB = dir.filePath("b-replica.txt");
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqwb ss %1 \"PCT\" \"H\" \"\" 0 0 0.001)").arg(cadsimtest::Lisp(gotB))), "T");
  replica("linework", args, wantB);
  EXPECT_TRUE(cadsimtest::ReadAll(gotB) == cadsimtest::ReadAll(wantB)) << RecDiff(gotB, wantB);
  const QString lines = QString::fromUtf16(reinterpret_cast<const char16_t*>(cadsimtest::ReadAll(gotB).constData() + 2),
                                           (cadsimtest::ReadAll(gotB).size() - 2) / 2);
  EXPECT_TRUE(lines.contains("LIN\r\n1\r\n0\r\n0\r\n0\r\n1\r\n100\r\n200\r\n101.2\r\n110\r\n200\r\n150\r\n")) << "snapped";
  EXPECT_TRUE(lines.contains("LIN\r\n3\r\n1.5\r\n0\r\n0\r\n1\r\n100\r\n200\r\n5\r\n110\r\n200\r\n0\r\n")) << "kept";

  // an unwritable output: nil, and the break key empties the file
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqwe nil ss %1 \"PCT\" \"\" \"\" 0 1 0 0 0.0)")
                         .arg(cadsimtest::Lisp(dir.filePath("missing/e.txt")))),
            "nil");
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqwb ss %1 \"PCT\" \"\" \"\" 0 1 0.0)").arg(cadsimtest::Lisp(dir.filePath("no/b.txt")))),
            "nil");
}

// qqwc: order, quoting, axis order, header and footer, modes and encodings,
// each read back through Plovit's coordinate-file reader.
TEST(CadsimPluginRecords, CoordinateFilesReadBackThroughTheReader) {
  QTemporaryDir dir;
  PluginSim sim;
  ASSERT_TRUE(sim.loaded);
  ASSERT_TRUE(sim.Run(QString::fromUtf8(kRecPointBlock))) << sim.Log().toStdString();
  ASSERT_TRUE(sim.Run(R"(
(pct '(100.0 200.0 0.0) "A" "101.2" "TN" nil)
(pct '(110.0 200.0 5.0) "P 12" "1.5e2" "GARD" nil)
(pct '(120.0 200.0 7.0) "C;x" "9z" "" nil)
(pct '(-3.0 4.0 1.25) "N" "" "ocs" '((210 0.0 0.0 -1.0)))
(entmake '((0 . "LINE") (10 0 0) (11 1 1)))
(setq ss (ssget "X"))
)")) << sim.Log().toStdString();
  const QString file = dir.filePath("c.txt");
  auto qqwc = [&](const QString& sep, int order, const QString& head, const QString& foot, const QString& mode) {
    return sim.Eval(QStringLiteral("(qqwc ss %1 \"PCT\" %2 3 %3 %4 %5 %6)")
                        .arg(cadsimtest::Lisp(file), cadsimtest::Lisp(sep))
                        .arg(order)
                        .arg(cadsimtest::Lisp(head), cadsimtest::Lisp(foot), cadsimtest::Lisp(mode)));
  };
  EXPECT_EQ(qqwc(",", 1, "", "FOOT", ""), "4.0");
  EXPECT_EQ(QString::fromLatin1(cadsimtest::ReadAll(file)),
            "N,3.000,4.000,-1.250,ocs\r\n\"C;x\",120.000,200.000,7.000,\r\n\"P 12\",110.000,200.000,150.000,GARD\r\n"
            "A,100.000,200.000,101.200,TN\r\nFOOT\r\n")
      << "last selected first, the OCS point in world coordinates, an empty mode replaces";
  EXPECT_EQ(qqwc(",", 0, "HEAD", "", "a"), "4.0");
  {
    plovit::TCoo coo(file, u',', plovit::kTipCsv, 1, 3, 3, 3, 3, plovit::puMeter, false, false);
    ASSERT_EQ(coo.LoadFromFile(), 0);
    // the first file's lines, then the header and the second file with Y first
    ASSERT_EQ(coo.Size(), 8) << "header and footer are no points";
    const plovit::TRecCoo p12 = coo.GetE(2), again = coo.GetE(7);
    EXPECT_EQ(p12.dp, "P 12");
    EXPECT_EQ(again.dp, "A");
    EXPECT_DOUBLE_EQ(p12.z, 150.0);
    EXPECT_DOUBLE_EQ(again.z, 101.2);
    EXPECT_DOUBLE_EQ(coo.GetE(3).x, again.y) << "axis order swaps X and Y";
    EXPECT_DOUBLE_EQ(coo.GetE(3).y, again.x);
    EXPECT_NE(again.x, again.y);
  }
  // encodings: single-byte only when the reader reads every line back the same
  struct {
    const char* name;
    bool utf16;
  } rows[] = {{"B\u00e9", false}, {"\u00f1", true}, {"\u0219a", true}, {"\u015fa", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    sim.Eval("(setq ss (ssadd))");
    ASSERT_TRUE(sim.Run(QStringLiteral("(pct '(1.0 2.0 3.0) %1 \"4\" \"k\" nil)(ssadd (entlast) ss)")
                            .arg(cadsimtest::Lisp(QString::fromUtf8(r.name)))));
    const QString name = QString::fromUtf8(r.name);
    EXPECT_EQ(qqwc(" ", 1, "", "", "w"), "1.0");
    const QByteArray bytes = cadsimtest::ReadAll(file);
    EXPECT_EQ(bytes.startsWith("\xFF\xFE"), r.utf16);
    plovit::TCoo coo(file, u' ', plovit::kTipBlank, 1, 3, 3, 3, 3, plovit::puMeter, false, false);
    ASSERT_EQ(coo.LoadFromFile(), 0);
    ASSERT_EQ(coo.Size(), 1);
    EXPECT_EQ(coo.GetE(0).dp, name);
  }
  // an empty set writes nothing and answers 0.0
  sim.Eval("(setq ss (ssadd))");
  QFile::remove(file);
  EXPECT_EQ(qqwc(",", 1, "H", "F", "w"), "0.0");
  EXPECT_FALSE(QFile::exists(file));
  // an unwritable file: nil
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqwc (ssget \"X\") %1 \"PCT\" \",\" 3 1 \"\" \"\" \"w\")")
                         .arg(cadsimtest::Lisp(dir.filePath("missing/c.txt")))),
            "nil");
}

// The break key, polled every 100th entity: qqwc leaves its file as it was,
// qqwe and qqwb leave theirs emptied; each answers nil.
TEST(CadsimPluginRecords, BreakKeyStopsTheWriters) {
  QTemporaryDir dir;
  PluginSim sim;
  ASSERT_TRUE(sim.loaded);
  ASSERT_TRUE(sim.Run(QString::fromUtf8(kRecPointBlock)));
  ASSERT_TRUE(sim.Run("(repeat 150 (pct '(1.0 2.0 3.0) \"P\" \"4\" \"c\" nil)) (setq ss (ssget \"X\"))"));
  const QString c = dir.filePath("c.txt"), e = dir.filePath("e.txt"), b = dir.filePath("b.txt");
  for (const QString& f : {c, e, b}) {
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("OLD");
  }
  sim.host.answers.breakAfter = 0;
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqwc ss %1 \"PCT\" \",\" 3 1 \"\" \"\" \"w\")").arg(cadsimtest::Lisp(c))), "nil");
  EXPECT_EQ(cadsimtest::ReadAll(c), "OLD");
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqwe nil ss %1 \"PCT\" \"H\" \"F\" 1 1 1 0 0.0)").arg(cadsimtest::Lisp(e))), "nil");
  EXPECT_EQ(cadsimtest::ReadAll(e), QByteArray("\xFF\xFE", 2)) << "emptied";
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqwb ss %1 \"PCT\" \"H\" \"F\" 0 1 0.0)").arg(cadsimtest::Lisp(b))), "nil");
  EXPECT_EQ(cadsimtest::ReadAll(b), QByteArray("\xFF\xFE", 2));
  EXPECT_EQ(sim.Count("meter end"), 3) << "the status bar restored each time";
}
