// The whole road of one CP documentation from a "GCP" start, under a real X
// server with a window manager and the simulated CAD as a second process on
// the bus, walked with the mouse and the keyboard (gencp_road_probe); each
// step checked by a reader of its own: the exchange file's size, the message
// list by python3 (UTF-16), the CPXML by xmllint with the schema and the
// agency's checker and read back, the drawing script run by cadsim in batch
// and its DXF read by ogrinfo, the standard PAD plotted by the CAD itself
// and its PDF checked by qpdf, the written files listed (the archive's DXF
// read inside its ZIP by ogrinfo, the inventory by the office suite), the final
// documentation read by qpdf and pdftotext, code 112 in the
// CAD's log. The pictures after the first six steps stay for a person to look at.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QPainter>
#include <QPdfWriter>

#include "AncpiTestKit.h"
#include "CadsimTest.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace plovit::cadastre::gui {
namespace {

const char16_t* kExchange =
    u"1\r\nIMOB_N\r\n1 0 0\r\n2 0 10\r\n3 10 10\r\n4 10 0\r\n1 0 0\r\nEND\r\nENDIMOB\r\n"
    u"NR_CAD = 501\r\nVEC_NORD=Drum\r\n";

bool Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

using GenCPRoad = ancpitest::AncpiFixture;

TEST_F(GenCPRoad, OneDocumentationFromTheCadToItsFiles) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3", "xmllint", "ogrinfo", "qpdf", "pdftotext", "soffice"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog"), work = dir.filePath("lucrari");
  QDir().mkpath(prog);
  QDir().mkpath(work);
  ASSERT_TRUE(QFile::copy(test::BinDir() + "/Plovit-romana.lng", prog + "/Plovit-romana.lng"));
  QStringEncoder e(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  const QString exch = prog + "/Plovit.$$$";
  ASSERT_TRUE(Write(exch, e.encode(QString::fromUtf16(kExchange))));
  {
    // The documentation options: the generated files of rows 3, 5 and 7.
    TIniFis ini(prog + "/VUD.ini", false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("ComplSave"), false);
    for (int n : {3, 5, 7}) ini.WriteString(QStringLiteral("GridFilesGenProg"), QStringLiteral("Save%1").arg(n), "Da");
    // The surveyor the header shows.
    ancpitest::AncpiSurveyor().WriteToIniFile(&ini, QStringLiteral("VUD options"));
    // The person of the last work: an address abroad, taken into the new holder.
    TPerson last;
    last.PersType = pkFizica;
    last.Address.IsOutRomania = true;
    last.Address.Description = QString::fromUtf8("Lyon, Franţa");
    last.WriteToIniFile(&ini, QStringLiteral("Address person setting"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  test::Touch(work + "/plan.dwg");
  {
    // The PAD's blocks in the program's block folder and beside the script
    // (where the simulated CAD finds the blocks a script inserts by name);
    // the surveyor's PDF printer, one the simulated CAD has.
    frame::TPlovCfgFile cfg(prog + "/");
    const QString blk = QDir(prog).filePath(cfg.caleBlk);
    QDir().mkpath(blk);
    for (const QString& folder : {blk, prog})
      for (const char* b : {"Nord1.dwg", "CJxcoo.dwg"})
        if (!QFileInfo::exists(QDir(folder).filePath(b))) {
          ASSERT_TRUE(QFile::copy(test::SourceDir() + "/tools/cadsim/blocks/" + b, QDir(folder).filePath(b)));
        }
    TIniFis ini(prog + "/VUD.ini", false);
    ini.WriteString("GridPropsPrintPdf", "DriverPdf", "DWG To PDF.pc3");
    ini.WriteString("GridPropsPrintPdf", "FormatA4", "ISO A4 (210.00 x 297.00 MM)");
    ini.WriteString("GridPropsPrintPdf", "FormatA3", "ISO A3 (420.00 x 297.00 MM)");
    ini.WriteString("GridPropsPrintPdf", "StilPrint", "monochrome.ctb");
    ASSERT_TRUE(ini.UpdateFile());
  }
  // The surveyor's scanned documents beside the work, for the final documentation.
  for (const auto& [name, text] : {std::pair{"1 Cerere.pdf", "CERERE UNU"}, std::pair{"2 Extras CF.pdf", "EXTRAS DOI"}}) {
    QPdfWriter w(work + "/" + name);
    w.setResolution(72);
    QPainter p(&w);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 24));
    p.drawText(72, 144, QString::fromUtf8(text));
  }
  // The CAD's drawing: one closed polyline of five vertices, picked when asked.
  cadsimtest::Sim sim;
  ASSERT_TRUE(sim.Run("(entmake '((0 . \"LWPOLYLINE\")(8 . \"CONTUR\")(90 . 5)(70 . 1)(10 400011.0 500011.0)"
                      "(10 400011.0 500031.0)(10 400029.0 500031.0)(10 400031.0 500020.0)(10 400029.0 500011.0)))"));
  const QString handle = cadsimtest::LastHandle(sim);
  QString why;
  ASSERT_TRUE(sim.s.SaveDxf(dir.filePath("start.dxf"), &why)) << why.toStdString();
  ASSERT_TRUE(Write(dir.filePath("scenario.txt"),
                    ("pick +SelEntPoly " + handle + "\nreply +SelEntPoly POLY_SAVED after 200\n"
                     // The PDF printer the PAD plots to.
                     "device DWG To PDF.pc3|ISO A4 (210.00 x 297.00 MM)|ISO A3 (420.00 x 297.00 MM)\n"
                     "styletable monochrome.ctb\n").toUtf8()));
  const test::TRunPictures pictures(QStringLiteral("gencp-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  for (int i = 1; i <= 7; ++i) QFile::remove(QStringLiteral("%1/road-%2.png").arg(shots).arg(i));
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/gencp_road_probe");
  // The second start runs from the window's program folder (a copy of the
  // program, which finds its libraries by its run path): what it writes
  // beside itself stays in the case's folder.
  const QString second = prog + "/Plovit";
  ASSERT_TRUE(QFile::copy(test::BinDir() + "/Plovit", second));
  QFile::setPermissions(second, QFile::permissions(second) | QFile::ExeOwner);
  const QString result = dir.filePath("result.txt");
  const QString script =
      QStringLiteral(
          "D='%1'; \"%2/cadsim\" --log \"$D/cad.log\" --scenario \"$D/scenario.txt\" --drawing \"$D/start.dxf\" "
          "--exchange '%3' --drawents '%5/Entities.lsp' --activex --timeout 150 > \"$D/cad.out\" 2>&1 & cad=$!; "
          "pl_until 30 'the line HANDLE in $D/cad.out' grep -q HANDLE \"$D/cad.out\"; "
          "h=$(sed -n 's/^HANDLE //p' \"$D/cad.out\"); "
          "\"%4\" '%5' \"$h\" '%6' '%7' '%8' '%9' > \"$D/probe.out\" 2>&1; echo RC=$?; kill $cad 2>/dev/null; wait $cad")
          .arg(dir.path(), test::BinDir(), exch, probe, prog, work, shots, result, second);
  const test::ProcResult r = test::RunUnderWindowManager(script, QStringLiteral("1600x1200x24 -dpi 96"),
                                                         {"PLOVIT_RUNTIME_DIR=" + dir.path()});
  const QString probeOut = Read(dir.filePath("probe.out"));
  ASSERT_TRUE(r.finished) << r.err.toStdString() << Read(result).toStdString() << probeOut.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << probeOut.toStdString();
  QMap<QString, QString> got;
  for (const QString& line : Read(result).split(u'\n', Qt::SkipEmptyParts)) got[line.section(u' ', 0, 0)] = line.section(u' ', 1);
  const std::string all = (Read(result) + "\n---\n" + probeOut).toStdString();

  // 1 open: the properties shown, the exchange file emptied (never deleted).
  EXPECT_GE(got.value("tree").toInt(), 1) << all;
  EXPECT_EQ(got.value("exchange"), "0") << all;
  EXPECT_EQ(got.value("bus"), "TFormGenCP") << all;
  // 2 edit
  EXPECT_EQ(got.value("oper"), "6") << all;
  EXPECT_EQ(got.value("nrlucr"), "77") << all;
  EXPECT_EQ(got.value("outline"), "5") << all;
  EXPECT_EQ(got.value("holders"), "1") << all;
  EXPECT_EQ(got.value("holder-steps"), "1") << all;
  EXPECT_TRUE(got.value("holder").contains(QStringLiteral("Popescu"), Qt::CaseInsensitive)) << all;
  // 3 check: the window's list as it saves it (UTF-16 with its mark).
  const int messages = got.value("messages").toInt();
  EXPECT_GT(messages, 0) << all;
  // The work has no deeds: that error is listed under its group; the typed holder took away the persons' one.
  const test::ProcResult py = test::Run(
      "python3", {"-c", "import sys;t=open(sys.argv[1],'rb').read();assert t[:2]==b'\\xff\\xfe';"
                        "l=t[2:].decode('utf-16-le').splitlines();"
                        "print(sum(1 for x in l if x.startswith('\\t') and 'Nu au fost introduse documentele' in x),"
                        "sum(1 for x in l if 'Nu au fost introduse persoane' in x))",
                  work + "/messages.txt"});
  EXPECT_EQ(py.exitCode, 0) << py.err.toStdString();
  EXPECT_EQ(py.out.trimmed(), "1 0") << py.out.toStdString();
  // 4 CPXML: valid by the schema and the agency's checker; what was typed is in it.
  const QString cpxml = work + "/lucrare.cpxml";
  ASSERT_TRUE(QFileInfo::exists(cpxml)) << all;
  EXPECT_EQ(ancpitest::AncpiFileFaults(true, cpxml), QString());
  TAncpiXmlFile x;
  ASSERT_TRUE(x.LoadFromFile(cpxml).Ok());
  TPersAut aut;
  TPersonList persons;
  TDeedList deeds;
  TImobile imobile;
  TInfoSuplLucr info;
  x.GetAllData(aut, &persons, &deeds, nullptr, nullptr, &imobile, &info, 1000);
  EXPECT_EQ(info.NrLucr, QStringLiteral("77"));
  ASSERT_EQ(persons.Count(), 1);
  EXPECT_EQ(persons.GetPerson(0).CnpCui, QStringLiteral("1800101221144"));
  ASSERT_EQ(imobile.Count(), 1);
  ASSERT_NE(imobile.GetImobil(0)->GetParcelaTeren(), nullptr);
  EXPECT_EQ(imobile.GetImobil(0)->GetParcelaTeren()->CountPoint(), 5);
  EXPECT_FALSE(got.value("title").endsWith(u'*')) << all;
  // A second "/CP" of the open file: handed to the window, ended at once with 0.
  EXPECT_TRUE(got.value("second").startsWith(QStringLiteral("0 handed"))) << all;
  // 5 draw: the script the CAD got is 7-bit and draws the outline closed.
  const QString sent = work + "/sent.lsp";
  ASSERT_TRUE(QFileInfo::exists(sent)) << all;
  {
    QFile f(sent);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (char ch : f.readAll()) ASSERT_LT(static_cast<unsigned char>(ch), 128u);
  }
  const QString dxf = dir.filePath("drawn.dxf");
  const test::ProcResult cad = test::Run(test::BinDir() + "/cadsim", {"--batch", "--dxf", dxf, sent});
  ASSERT_EQ(cad.exitCode, 0) << cad.out.toStdString() << cad.err.toStdString();
  const test::ProcResult ogr = test::Run(
      "ogrinfo", {"-ro", "-q", "-dialect", "SQLite", "-sql",
                  "SELECT Layer FROM entities WHERE ST_IsClosed(geometry) AND ST_NPoints(geometry) = 6", dxf});
  ASSERT_EQ(ogr.exitCode, 0) << ogr.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(ogr.out).count(QStringLiteral("Layer (String) =")), 1) << ogr.out.toStdString();
  const QString log = Read(dir.filePath("cad.log"));
  EXPECT_TRUE(log.contains("+SelEntPoly")) << log.toStdString();
  EXPECT_TRUE(log.contains("+DrawEnts")) << log.toStdString();
  // 5b the standard PAD: plotted by the CAD to a PDF beside the work.
  const QString padPdf = got.value("pad");
  ASSERT_TRUE(QFileInfo(padPdf).isFile()) << all << log.toStdString();
  EXPECT_EQ(test::Run("qpdf", {"--check", padPdf}).exitCode, 0);
  // 6 files: the work file and the generated files beside it.
  QStringList listing;
  QDirIterator it(work, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) listing << QDir(work).relativeFilePath(it.next());
  listing.sort();
  EXPECT_GE(got.value("files").toInt(), 2) << all << listing.join(u'|').toStdString();
  EXPECT_TRUE(listing.contains("lucrare.cpxml.outputs")) << listing.join(u'|').toStdString();
  EXPECT_FALSE(listing.filter(QStringLiteral("Inventar de coordonate")).isEmpty()) << listing.join(u'|').toStdString();
  // The agency's archive: its DXF read inside the ZIP, the land's outline closed.
  const test::ProcResult zipped = test::Run(
      "ogrinfo", {"-ro", "-q", "-dialect", "SQLite", "-sql",
                  "SELECT Layer FROM entities WHERE ST_IsClosed(geometry) AND ST_NPoints(geometry) = 6",
                  "/vsizip/" + work + "/CD/eTerra3.zip"});
  EXPECT_EQ(zipped.exitCode, 0) << zipped.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(zipped.out).count(QStringLiteral("Layer (String) =")), 1) << zipped.out.toStdString();
  // The coordinate inventory as the office suite reads it: the five points.
  {
    QTemporaryDir conv;
    const test::ProcResult lo = test::Run(
        "soffice", {"-env:UserInstallation=file://" + conv.filePath("profile"), "--headless", "--convert-to",
                    "txt:Text (encoded):UTF8", "--outdir", conv.path(), work + "/Inventar de coordonate.rtf"},
        {}, 180000);
    ASSERT_TRUE(lo.finished);
    const QString text = Read(conv.filePath("Inventar de coordonate.txt"));
    EXPECT_TRUE(text.contains("INVENTAR DE COORDONATE")) << text.toStdString();
    for (const char* n : {"400011.000", "500031.000", "400031.000", "500020.000"})
      EXPECT_TRUE(text.contains(QLatin1String(n))) << n << text.toStdString();
  }
  // 6b the final documentation: the scanned documents joined in the pick list's order.
  const QString docFin = work + "/Documentatie finala.pdf";
  ASSERT_TRUE(QFileInfo::exists(docFin)) << all << listing.join(u'|').toStdString();
  EXPECT_EQ(test::Run("qpdf", {"--check", docFin}).exitCode, 0);
  EXPECT_GE(test::Run("qpdf", {"--show-npages", docFin}).out.trimmed().toInt(), 2);
  const QString text = QString::fromUtf8(test::Run("pdftotext", {docFin, "-"}).out);
  EXPECT_TRUE(text.contains("CERERE UNU") && text.contains("EXTRAS DOI")) << text.toStdString();
  EXPECT_LT(text.indexOf("CERERE UNU"), text.indexOf("EXTRAS DOI")) << text.toStdString();
  // 7 close: question 301 after a change (Yes), code 112 to the CAD, the script gone.
  EXPECT_EQ(got.value("modified"), "1") << all;
  EXPECT_TRUE(got.value("question").contains(QString::fromUtf8("Salvăm în fişier"))) << all;
  EXPECT_EQ(got.value("closed"), "1") << all;
  EXPECT_EQ(got.value("entities"), "0") << all;
  EXPECT_TRUE(log.contains("112 ")) << log.toStdString();
  for (int i = 1; i <= 7; ++i)
    EXPECT_GT(QFileInfo(QStringLiteral("%1/road-%2.png").arg(shots).arg(i)).size(), 0) << i;
}

}  // namespace
}  // namespace plovit::cadastre::gui
