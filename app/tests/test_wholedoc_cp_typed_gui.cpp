// A CP documentation as a surveyor types it, from a fresh program folder,
// under a real X server (1366x768) with a window manager and the simulated
// CAD on the bus, the folder's first start the CAD's (the CP editor on the
// drawing, closed; it keeps the language it spoke), then
// (wholedoc_cp_typed_probe): the CAD hands over one new
// property with its land's and one building's outline, and every value is
// typed or picked with the keyboard and the mouse, the surveyor's own data
// in the program's documentation options included; no value is set around
// the window. Each deliverable is then
// read by a reader of its own: the CPXML by xmllint against the schema and
// by python3 for every typed value (numbers, areas with their decimals, the
// outlines of the land and the building, the holders, their addresses and
// the deed); the work opened again in the editor against what was typed;
// the final documentation's text by pdftotext.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "FirstStartFromCad.h"
#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace {

QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What the CAD hands over: operation 6 (first registration), one new
// property; the land 20 x 25.25 m (505 m²), the building 7 x 14.2 m (99.4 m²).
const char16_t* kExchange =
    u"6\r\nIMOB_N\r\n"
    u"1 400010.00 500010.00\r\n2 400030.00 500010.00\r\n3 400030.00 500035.25\r\n4 400010.00 500035.25\r\n"
    u"1 400010.00 500010.00\r\nEND\r\n"
    u"5 400012.00 500012.00\r\n6 400019.00 500012.00\r\n7 400019.00 500026.20\r\n8 400012.00 500026.20\r\n"
    u"5 400012.00 500012.00\r\nEND\r\nENDIMOB\r\n";

// The saved work's values, one "key value" line each (keys as the CPXML's
// elements name them; a point as "land X Y" or "building X Y").
constexpr const char* kReadCpxml = R"PY(
import sys, xml.etree.ElementTree as ET
r = ET.parse(sys.argv[1]).getroot()
def t(e, k): return (e.findtext(k) or '').strip()
for p in r.findall('Parcel'):
    print('parcel', t(p, 'NUMBER'), t(p, 'MEASUREDAREA'), t(p, 'USECATEGORY'), t(p, 'INTRAVILAN'))
for l in r.findall('Land'):
    print('land', t(l, 'MEASUREDAREA'), t(l, 'ISNEW'), t(l, 'PARCELLEGALAREA'))
    print('land-buildings-legal', t(l, 'BUILDINGLEGALAREA'))
for b in r.findall('Building'):
    print('building', t(b, 'MEASUREDAREA'), t(b, 'BUILDINGDESTINATION'), t(b, 'LEVELSNO'), t(b, 'ISLEGAL'), t(b, 'LEGALAREA'))
    print('building-total', t(b, 'TOTALAREA'))
    print('building-notes', t(b, 'NOTES'))
for d in r.findall('Deed'):
    print('deed', t(d, 'DEEDNUMBER'), t(d, 'DEEDDATE')[:10], t(d, 'DEEDTYPE'))
    print('deed-authority', t(d, 'AUTHORITY'))
addr = {t(a, 'ADDRESSID'): a for a in r.findall('Address')}
for p in r.findall('Person'):
    a = addr.get(t(p, 'ADDRESSID'))
    print('person', t(p, 'LASTNAME'), t(p, 'FIRSTNAME'), t(p, 'IDCODE'),
          (t(a, 'STREETNAME') + '|' + t(a, 'POSTALNUMBER') + '|' + t(a, 'SIRUTA')) if a is not None else '-')
for p in r.findall('Points'):
    kind = 'land' if p.find('IMMOVABLEID') is not None else 'building'
    print('point', kind, '%.2f' % float(t(p, 'X')), '%.2f' % float(t(p, 'Y')))
)PY";

TEST(WholeDocumentationTyped, OneCpDocumentationTypedAsASurveyorTypesIt) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xmllint", "python3", "pdftotext", "qpdf", "soffice"})
    PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog"), home = dir.filePath("home"), work = dir.filePath("Lucrari/Ionescu");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  QDir().mkpath(home);
  QDir().mkpath(work);
  plovit::test::Touch(work + "/plan.dwg");
  // Written into the exchange file once the first start has gone.
  const QString exch = dir.filePath("exchange.txt");
  {
    QFile f(exch);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QStringEncoder e(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    f.write(e.encode(QString::fromUtf16(kExchange)));
  }
  const QString probe = prog + "/app_wholedoc_cp_typed_probe";
  ASSERT_TRUE(QFile::copy(QDir::cleanPath(plovit::test::BinDir() + "/../tests/app_wholedoc_cp_typed_probe"), probe));
  const QString result = dir.filePath("result.txt");
  const QString script =
      plovit::test::wholedoc::FirstStartFromCadScript() +
      QStringLiteral(
          "D='%1'; P='%2'; \"%3/cadsim\" --log \"$D/cad.log\" --exchange \"$P/Plovit.$$$\" --drawents \"$P/Entities.lsp\" "
          "--activex --timeout 470 > \"$D/cad.out\" 2>&1 & cad=$!; "
          "pl_until 30 'the line HANDLE in $D/cad.out' grep -q HANDLE \"$D/cad.out\"; "
          "h=$(sed -n 's/^HANDLE //p' \"$D/cad.out\"); first_start '%5/plan.dwg'; cp \"$D/exchange.txt\" \"$P\"/'Plovit.$$$'; "
          "\"%4\" \"$P\" \"$h\" '%5' '%6' > \"$D/probe.out\" 2>&1; echo RC=$?; kill $cad 2>/dev/null; wait $cad")
          .arg(dir.path(), prog, plovit::test::BinDir(), probe, work, result);
  const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
      script, QStringLiteral("1366x768x24 -dpi 96"),
      {"HOME=" + home, "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus")}, 500000);
  const QString text = Read(result), all = text + "\n---\n" + Read(dir.filePath("probe.out"));
  ASSERT_TRUE(r.finished) << r.err.toStdString() << all.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << all.toStdString();
  const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
  plovit::test::wholedoc::ExpectFirstStartKeptItsLanguage(prog, dir.path());
  for (const char* step : {"open", "surveyor-typed", "surveyor", "land", "building", "property-address", "holder",
                           "address-lists", "deed-type", "deed-date", "deed", "number", "check", "save", "documents",
                           "docfin", "reopen"})
    EXPECT_TRUE(lines.contains(QStringLiteral("step %1 ok").arg(QLatin1String(step)))) << step << "\n" << all.toStdString();
  EXPECT_EQ(lines.filter("step holder ok").size(), 2) << all.toStdString();
  for (const QString& l : lines)
    if (l.startsWith("box ") || l.startsWith("nolist ") || l.startsWith("registers ") || l.startsWith("untaken ") ||
        l.startsWith("invalid-save ") || l.startsWith("surveyor-dialog ") || l.contains(" FAILED"))
      ADD_FAILURE() << l.toStdString() << "\n" << lines.filter(QRegularExpression("^msg ")).join(u'\n').toStdString();
  // The building's areas typed with more decimals than the options give
  // were said as they are kept, when their edits ended.
  for (const char* kept : {"Suprafaţa se păstrează ca 99.43 (tabelul o arată cu 1 zecimale)",
                           "Suprafaţa se păstrează ca 198.86 (tabelul o arată cu 1 zecimale)"})
    EXPECT_TRUE(lines.contains(QStringLiteral("kept-hint ") + QString::fromUtf8(kept))) << kept << "\n" << all.toStdString();
  // No building is named by the check as one whose outline will not be written.
  for (const QString& l : lines.filter(QRegularExpression("^msg ")))
    EXPECT_FALSE(l.contains("C1") && l.contains(QString::fromUtf8("conturul"))) << l.toStdString();
  // The save dialog opens beside the drawing.
  EXPECT_TRUE(lines.contains("save-dialog-dir " + QDir(work).absolutePath())) << all.toStdString();

  // The CPXML: valid, and every typed value in it.
  const QString cpxml = work + "/Lucrare tastata.cpxml";
  ASSERT_TRUE(QFileInfo(cpxml).isFile()) << all.toStdString();
  const plovit::test::ProcResult lint = plovit::test::Run(
      "xmllint", {"--noout", "--schema", plovit::test::SourceDir() + "/cadastre/model/tests/data/cpxml.xsd", cpxml});
  EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
  const plovit::test::ProcResult py = plovit::test::Run("python3", {"-c", kReadCpxml, cpxml});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  const QStringList got = QString::fromUtf8(py.out).split(u'\n', Qt::SkipEmptyParts);
  const std::string gotText = QString::fromUtf8(py.out).toStdString();
  for (const char* want : {"parcel 1 505 CC true", "land 505 true 505", "building 99.4 CL 2 true 99.43", "building-total 198.86", "land-buildings-legal 99.43",
                           "building-notes casa P+1",
                           "deed-authority BNP Popescu Maria", "point land 400010.00 500010.00",
                           "point land 400030.00 500010.00", "point land 400030.00 500035.25",
                           "point land 400010.00 500035.25", "point building 400012.00 500012.00",
                           "point building 400019.00 500012.00", "point building 400019.00 500026.20",
                           "point building 400012.00 500026.20"})
    EXPECT_TRUE(got.contains(QString::fromUtf8(want))) << want << "\n" << gotText;
  EXPECT_EQ(got.filter(QRegularExpression("^point land ")).size(), 4) << gotText;
  EXPECT_EQ(got.filter(QRegularExpression("^point building ")).size(), 4) << gotText;
  EXPECT_EQ(got.filter(QRegularExpression("^deed 1235 2024-05-15 ")).size(), 1) << gotText;
  // A CPXML person: the name ("Nume") in FIRSTNAME, the first name
  // ("Prenume") in LASTNAME, as the format has them.
  EXPECT_EQ(got.filter(QRegularExpression(QString::fromUtf8("^person Maria Ionescu 2850315125805 Principală\\|12\\|[1-9]"))).size(), 1)
      << gotText;
  EXPECT_EQ(got.filter(QRegularExpression("^person Andrei Vasilescu 1790622054029 Republicii\\|47\\|[1-9]")).size(), 1)
      << gotText;

  // Opened again, the work shows what was typed.
  QSet<QString> typed, reopened;
  for (const QString& l : lines) {
    if (l.startsWith("typed")) typed << l.section(u' ', 1);
    if (l.startsWith("reopened")) reopened << l.section(u' ', 1);
  }
  EXPECT_FALSE(typed.isEmpty()) << all.toStdString();
  for (const QString& l : typed - reopened) ADD_FAILURE() << "typed, not reopened: " << l.toStdString();
  for (const QString& l : reopened - typed) ADD_FAILURE() << "reopened, not typed: " << l.toStdString();
  for (const char* want : {"typed-outline 0 4 505.00", "typed-outline 1 4 99.40"})
    EXPECT_TRUE(lines.contains(QString::fromUtf8(want))) << want << "\n" << all.toStdString();

  // The final documentation: its text holds the deed, the holders, their
  // addresses and the areas as typed.
  const QString finalPdf = work + "/Documentatie finala.pdf";
  ASSERT_TRUE(QFileInfo(finalPdf).isFile()) << all.toStdString();
  EXPECT_EQ(plovit::test::Run("qpdf", {"--check", finalPdf}).exitCode, 0);
  const plovit::test::ProcResult pt = plovit::test::Run("pdftotext", {"-enc", "UTF-8", finalPdf, "-"});
  ASSERT_EQ(pt.exitCode, 0) << pt.err.toStdString();
  const QString pdf = QString::fromUtf8(pt.out).simplified();
  for (const char* want : {"Contract de vânzare-cumpărare", "1235", "15.05.2024", "BNP Popescu Maria", "Ionescu", "Maria",
                           "Vasilescu", "Andrei", "Principală", "Republicii", "Lunii", "LUNA DE SUS", "ORADEA", "505"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(want), Qt::CaseInsensitive)) << want << "\n" << pdf.left(3000).toStdString();
  EXPECT_TRUE(pdf.contains("99.4") || pdf.contains("99,4")) << pdf.left(3000).toStdString();
}

}  // namespace
