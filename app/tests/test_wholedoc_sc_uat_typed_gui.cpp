// A sector documentation and a UAT documentation over the same sector, as a
// surveyor types them, each from a fresh program folder under a real X
// server (1366x768) with a window manager, whose first start is the CAD's
// (the CP editor on its drawing, closed): it keeps the language it spoke.
//
// The sector (wholedoc_sc_typed_probe): the shipped sample sector opened in
// the sector editor, its work panel and its table typed into or picked with
// the keyboard and the mouse, the table saved, every deliverable made. Each
// is then read by a reader of its own: the CGxml by xmllint against the
// schema and by python3 for every typed value; the PDFs by qpdf and
// pdftotext; the archive and the shapefiles by python3 and ogrinfo (the
// owners' index as XLS needs the spreadsheet program, and the run says so);
// the work opened again in the editor against what was typed.
//
// The UAT (wholedoc_uat_typed_probe), with the simulated CAD on the bus: the
// CAD hands over one sector's outline of a new work, the surveyor is the one
// of the documentation options, the work typed, the shipped sample sector chosen as
// the sector's file (the county and the unit come from it, not picked
// again) and completed in the sector editor, the wheel rolled over the work
// panel without changing it, the whole-unit check run, the work saved, the documents and every property's CGxml made; the
// CGxml read by xmllint, the documents by their readers, the work file by
// python3, the work reopened.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "FirstStartFromCad.h"
#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "WholeDocReaders.h"
#include "WindowManagerRun.h"

namespace {

QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Each property of the CGxml files, one line: "land CADGENNO CADSECTOR
// PARCELLEGALAREA POSTALNUMBER SIRUTA", "parcel INTRAVILAN USECATEGORY ...".
constexpr const char* kReadCgxml = R"PY(
import sys, xml.etree.ElementTree as ET
def t(e, k): return (e.findtext(k) or '').strip() if e is not None else '-'
for f in sys.argv[1:]:
    r = ET.parse(f).getroot()
    addr = {t(a, 'ADDRESSID'): a for a in r.iter('Address')}
    for l in r.iter('Land'):
        a = addr.get(t(l, 'ADDRESSID'))
        print('land', t(l, 'CADGENNO'), t(l, 'CADSECTOR'), t(l, 'PARCELLEGALAREA'), t(a, 'POSTALNUMBER'), t(a, 'SIRUTA'))
    for p in r.iter('Parcel'):
        print('parcel', t(p, 'INTRAVILAN'), t(p, 'USECATEGORY'), t(p, 'TOPONO'), t(p, 'LANDPLOTNO'), t(p, 'PARCELNO'))
)PY";

TEST(WholeDocumentationTyped, TheSampleSectorTypedAsASurveyorTypesIt) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xmllint", "qpdf", "pdftotext", "python3", "soffice", "ogrinfo"})
    PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog"), home = dir.filePath("home"), docs = dir.filePath("Documente sector");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  QDir().mkpath(home);
  QDir().mkpath(docs);
  const QString work = prog + "/Samples/Sector exemplu.SCxml";
  ASSERT_TRUE(QFileInfo(work).isFile());
  const QString probe = prog + "/app_wholedoc_sc_typed_probe";
  ASSERT_TRUE(QFile::copy(QDir::cleanPath(plovit::test::BinDir() + "/../tests/app_wholedoc_sc_typed_probe"), probe));
  const QString result = dir.filePath("result.txt");
  const QString signature = dir.filePath("semnatura.png");
  {
    QImage img(300, 120, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int x = 20; x < 280; ++x) img.setPixel(x, 60 + (x % 40) - 20, qRgb(0, 0, 160));
    ASSERT_TRUE(img.save(signature));
  }
  plovit::test::Touch(dir.filePath("plan.dwg"));
  // The first start from the CAD, then the sector editor.
  const QString script =
      plovit::test::wholedoc::FirstStartFromCadScript() +
      QStringLiteral(
          "D='%6'; P='%2'; \"%8/cadsim\" --log \"$D/cad.log\" --exchange \"$P/Plovit.$$$\" --activex --timeout 150 "
          "> \"$D/cad.out\" 2>&1 & cad=$!; pl_until 30 'the line HANDLE in $D/cad.out' grep -q HANDLE \"$D/cad.out\"; "
          "h=$(sed -n 's/^HANDLE //p' \"$D/cad.out\"); first_start \"$D/plan.dwg\"; kill $cad 2>/dev/null; wait $cad; "
          "\"%1\" '%2' '%3' '%4' '%5' '%7' > '%6/probe.out' 2>&1; echo RC=$?")
          .arg(probe, prog, work, docs, result, dir.path(), signature, plovit::test::BinDir());
  const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
      script, QStringLiteral("1366x768x24 -dpi 96"),
      {"HOME=" + home, "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus")}, 280000);
  const QString text = Read(result), all = text + "\n---\n" + Read(dir.filePath("probe.out"));
  ASSERT_TRUE(r.finished) << r.err.toStdString() << all.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << all.toStdString();
  const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
  plovit::test::wholedoc::ExpectFirstStartKeptItsLanguage(prog, dir.path());
  for (const char* step : {"open", "signature", "number", "date", "address-lists", "defaults-lists", "sector", "table",
                           "deed", "save", "check", "folder", "documents", "reopen"})
    EXPECT_TRUE(lines.contains(QStringLiteral("step %1 ok").arg(QLatin1String(step)))) << step << "\n" << all.toStdString();
  for (const QString& l : lines)
    if (l.startsWith("box ") || l.startsWith("failure ") || l.startsWith("incomplete ") || l.startsWith("registers ") ||
        l.startsWith("nolist ") || l.startsWith("around ") || l.contains(" FAILED"))
      ADD_FAILURE() << l.toStdString();
  EXPECT_TRUE(lines.contains("cgxml 3")) << all.toStdString();
  // The owners' index the default options want as XLS needs the spreadsheet
  // program: the run says so once instead of leaving it out silently.
  EXPECT_EQ(lines.filter(QRegularExpression("^noxls ")).size(), 1) << all.toStdString();

  // Opened again, the work shows what was typed.
  QSet<QString> typed, reopened;
  for (const QString& l : lines) {
    if (l.startsWith("typed ")) typed << l.section(u' ', 1);
    if (l.startsWith("reopened ")) reopened << l.section(u' ', 1);
  }
  for (const char* want : {"EditNrLucr 45/2026", "DateTimePickerDataLucr 15.05.2026", "EditNrSectCad 7", "ComboBoxJud CLUJ",
                           "ComboBoxLoc LUNA DE SUS", "ComboBoxDestTeren INTRAVILAN", "ComboBoxImobImprej NEÎMPREJMUIT",
                           "ComboBoxCategFolImpl CC - CURŢI CONSTRUCŢII", "postal 1 15", "postal 2 17", "postal 3 19",
                           "legal 1 1100", "parcel 1 345"})
    EXPECT_TRUE(typed.contains(QString::fromUtf8(want))) << want << "\n" << all.toStdString();
  for (const QString& l : typed - reopened) ADD_FAILURE() << "typed, not reopened: " << l.toStdString();
  for (const QString& l : reopened - typed) ADD_FAILURE() << "reopened, not typed: " << l.toStdString();

  // Every file written, each read by a reader of its own.
  QStringList written, cgxml, pdfs, shapes;
  QDirIterator it(docs, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    written << f;
    if (f.endsWith(".cgxml", Qt::CaseInsensitive)) cgxml << f;
    if (f.endsWith(".pdf", Qt::CaseInsensitive)) pdfs << f;
    if (f.endsWith(".shp", Qt::CaseInsensitive)) shapes << f;
  }
  const std::string listed = written.join('\n').toStdString();
  EXPECT_EQ(cgxml.size(), 3) << listed;
  EXPECT_EQ(written.filter(QRegularExpression("\\.zip$", QRegularExpression::CaseInsensitiveOption)).size(), 1) << listed;
  for (const QString& f : cgxml) {
    const plovit::test::ProcResult x = plovit::test::Run(
        "xmllint", {"--noout", "--schema", plovit::test::SourceDir() + "/cadastre/model/tests/data/cgxml.xsd", f});
    EXPECT_EQ(x.exitCode, 0) << f.toStdString() << x.err.toStdString();
  }
  // The typed values in the CGxml: the postal numbers, the legal area typed
  // again, the sector and the unit chosen.
  const plovit::test::ProcResult cg = plovit::test::Run("python3", QStringList{"-c", kReadCgxml} + cgxml);
  ASSERT_EQ(cg.exitCode, 0) << cg.err.toStdString();
  const QStringList props = QString::fromUtf8(cg.out).split(u'\n', Qt::SkipEmptyParts);
  const std::string propsText = QString::fromUtf8(cg.out).toStdString();
  for (const char* want : {"land 101 7 1100 15 57724", "land 202 7 1100 17 57724", "land 303 7 1100 19 57724"})
    EXPECT_EQ(props.filter(QRegularExpression("^" + QRegularExpression::escape(QString::fromUtf8(want)))).size(), 1)
        << want << "\n" << propsText;
  for (const QString& l : props.filter(QRegularExpression("^parcel "))) EXPECT_TRUE(l.startsWith("parcel true ")) << l.toStdString();

  // The PDFs: sound, and their text holds the typed values.
  ASSERT_GT(pdfs.size(), 0) << listed;
  QString pdfText;
  for (const QString& f : pdfs) {
    EXPECT_EQ(plovit::test::Run("qpdf", {"--check", f}).exitCode, 0) << f.toStdString();
    const plovit::test::ProcResult pt = plovit::test::Run("pdftotext", {"-enc", "UTF-8", f, "-"});
    EXPECT_EQ(pt.exitCode, 0) << f.toStdString() << pt.err.toStdString();
    pdfText += QString::fromUtf8(pt.out).simplified() + u'\n';
  }
  // The year of the typed date, the sector, the unit, the typed postal numbers.
  for (const char* want : {"Sector cadastral nr. 7, anul 2026", "UAT FLOREȘTI", "Localitatea LUNA DE SUS nr. 15",
                           "Localitatea LUNA DE SUS nr. 17", "Localitatea LUNA DE SUS nr. 19"})
    EXPECT_TRUE(pdfText.contains(QString::fromUtf8(want), Qt::CaseInsensitive)) << want << "\n" << pdfText.left(3000).toStdString();
  EXPECT_FALSE(pdfText.contains("anul 2027")) << "the sample's own date, not the typed one";

  // The deed added to the first property: on its data sheet, or named by the
  // check for that row before the documents were made.
  {
    QString sheet;
    for (const QString& f : pdfs)
      if (QFileInfo(f).fileName() == QLatin1String("101.pdf"))
        sheet = QString::fromUtf8(plovit::test::Run("pdftotext", {"-enc", "UTF-8", f, "-"}).out);
    ASSERT_FALSE(sheet.isEmpty()) << listed;
    QStringList said;
    for (const QString& l : lines)
      if ((l.startsWith("msg ") || l.startsWith("line ")) && l.contains("2931")) said << l;
    EXPECT_TRUE(sheet.contains("2931") || !said.isEmpty()) << sheet.toStdString() << all.toStdString();
    for (const QString& l : said) EXPECT_TRUE(l.contains(QString::fromUtf8("101"))) << l.toStdString();
  }

  // The plan's layers: each read whole by the geodata library, with features.
  EXPECT_GT(shapes.size(), 0) << listed;
  for (const QString& f : shapes) {
    const plovit::test::ProcResult o = plovit::test::Run("ogrinfo", {"-ro", "-al", "-so", f});
    EXPECT_EQ(o.exitCode, 0) << f.toStdString() << o.err.toStdString();
    EXPECT_TRUE(QRegularExpression("Feature Count: [1-9]").match(QString::fromUtf8(o.out)).hasMatch()) << f.toStdString();
  }
  const plovit::test::ProcResult py =
      plovit::test::Run("python3", {"-c", plovit::test::wholedoc::kReadDeliverables, docs});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  for (const QString& l : QString::fromUtf8(py.out).split(u'\n', Qt::SkipEmptyParts))
    EXPECT_TRUE(l.startsWith("ok ")) << l.toStdString();
}

TEST(WholeDocumentationTyped, AUatWorkOverTheSampleSectorTypedAsASurveyorTypesIt) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xmllint", "qpdf", "pdftotext", "python3", "soffice", "ogrinfo"})
    PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog"), home = dir.filePath("home"), work = dir.filePath("Lucrari/UAT");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  QDir().mkpath(home);
  QDir().mkpath(work + "/sectoare");
  QDir().mkpath(work + "/Documente UAT");
  QDir().mkpath(work + "/CGxml UAT");
  plovit::test::Touch(work + "/plan.dwg");
  ASSERT_TRUE(QFile::copy(prog + "/Samples/Sector exemplu.SCxml", work + "/sectoare/Sector exemplu.SCxml"));
  const QString signature = dir.filePath("semnatura.png");
  {
    QImage img(300, 120, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int x = 20; x < 280; ++x) img.setPixel(x, 60 + (x % 40) - 20, qRgb(0, 0, 160));
    ASSERT_TRUE(img.save(signature));
  }
  const QString probe = prog + "/app_wholedoc_uat_typed_probe";
  ASSERT_TRUE(QFile::copy(QDir::cleanPath(plovit::test::BinDir() + "/../tests/app_wholedoc_uat_typed_probe"), probe));
  const QString result = dir.filePath("result.txt");
  const QString script =
      plovit::test::wholedoc::FirstStartFromCadScript() +
      QStringLiteral(
          "D='%1'; P='%2'; \"%3/cadsim\" --log \"$D/cad.log\" --exchange \"$P/Plovit.$$$\" --drawents \"$P/Entities.lsp\" "
          "--activex --timeout 270 > \"$D/cad.out\" 2>&1 & cad=$!; "
          "pl_until 30 'the line HANDLE in $D/cad.out' grep -q HANDLE \"$D/cad.out\"; "
          "h=$(sed -n 's/^HANDLE //p' \"$D/cad.out\"); first_start '%5/plan.dwg'; "
          "\"%4\" \"$P\" \"$h\" '%5' '%6' '%7' > \"$D/probe.out\" 2>&1; echo RC=$?; kill $cad 2>/dev/null; wait $cad")
          .arg(dir.path(), prog, plovit::test::BinDir(), probe, work, result, signature);
  const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
      script, QStringLiteral("1366x768x24 -dpi 96"),
      {"HOME=" + home, "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus")}, 280000);
  const QString text = Read(result), all = text + "\n---\n" + Read(dir.filePath("probe.out"));
  ASSERT_TRUE(r.finished) << r.err.toStdString() << all.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << all.toStdString();
  const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
  plovit::test::wholedoc::ExpectFirstStartKeptItsLanguage(prog, dir.path());
  for (const char* step : {"open", "person", "address-lists", "number", "date", "date-asked", "folder-typed", "signature", "sector-number", "sector-file",
                           "sector-edit", "wheel", "check", "check-valid",
                           "save", "documents", "cgxml", "reopen"})
    EXPECT_TRUE(lines.contains(QStringLiteral("step %1 ok").arg(QLatin1String(step)))) << step << "\n" << all.toStdString();
  // Each line the road should not have written, the whole log once with them.
  QStringList wrong;
  for (const QString& l : lines)
    if (l.startsWith("box ") || l.startsWith("failure ") || l.startsWith("incomplete ") || l.startsWith("registers ") ||
        l.startsWith("nolist ") || l.startsWith("around ") || l.startsWith("wheel-changed ") || l.contains(" FAILED"))
      wrong << l;
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString() << "\n---\n" << all.toStdString();
  // The work date typed with the sector's file in the table is offered to
  // the sector files and carried into them (the question and the notice
  // after it), read back from the sector's file then and at the end.
  EXPECT_EQ(lines.filter(QRegularExpression("^date-question ")).size(), 2) << all.toStdString();
  EXPECT_TRUE(lines.contains("sector-date 20.05.2026")) << all.toStdString();
  {
    const plovit::test::ProcResult sd = plovit::test::Run(
        "python3", {"-c", "import sys, xml.etree.ElementTree as ET\n"
                          "print(ET.parse(sys.argv[1]).getroot().findtext('InfoLucrare/Data'))",
                    work + "/sectoare/Sector exemplu.SCxml"});
    EXPECT_EQ(sd.out.trimmed().toStdString(), "20.05.2026") << sd.err.toStdString();
  }

  // Opened again, the work shows what was typed.
  QSet<QString> typed, reopened;
  for (const QString& l : lines) {
    if (l.startsWith("typed ")) typed << l.section(u' ', 1);
    if (l.startsWith("reopened ")) reopened << l.section(u' ', 1);
  }
  for (const char* want : {"EditNrLucr 46/2026", "DateTimePickerDataLucr 20.05.2026", "ComboBoxJud CLUJ",
                           "ComboBoxTeritAdm FLOREŞTI", "sectors 1 2 7"})
    EXPECT_TRUE(typed.contains(QString::fromUtf8(want))) << want << "\n" << all.toStdString();
  for (const QString& l : typed - reopened) ADD_FAILURE() << "typed, not reopened: " << l.toStdString();
  for (const QString& l : reopened - typed) ADD_FAILURE() << "reopened, not typed: " << l.toStdString();

  // The work file: well formed, the typed work and the sector's file in it.
  const QString uat = work + "/Floresti.UATxml";
  ASSERT_TRUE(QFileInfo(uat).isFile()) << all.toStdString();
  const plovit::test::ProcResult wf = plovit::test::Run(
      "python3", {"-c", "import sys, xml.etree.ElementTree as ET\n"
                        "r = ET.parse(sys.argv[1]).getroot()\n"
                        "print('\\n'.join((e.text or '').strip() for e in r.iter()))",
                  uat});
  ASSERT_EQ(wf.exitCode, 0) << wf.err.toStdString();
  const QStringList values = QString::fromUtf8(wf.out).split(u'\n');
  for (const char* want : {"46/2026", "20.05.2026", "57706"})
    EXPECT_TRUE(values.contains(QString::fromUtf8(want))) << want << "\n" << wf.out.toStdString();
  EXPECT_FALSE(values.filter("Sector exemplu.SCxml").isEmpty()) << wf.out.toStdString();

  // The documents, each read by a reader of its own.
  QStringList written, shapes;
  QDirIterator it(work + "/Documente UAT", QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    written << it.next();
    if (written.last().endsWith(".shp", Qt::CaseInsensitive)) shapes << written.last();
  }
  EXPECT_FALSE(written.isEmpty()) << all.toStdString();
  EXPECT_GT(shapes.size(), 0) << written.join('\n').toStdString();
  for (const QString& f : shapes) {
    const plovit::test::ProcResult o = plovit::test::Run("ogrinfo", {"-ro", "-al", "-so", f});
    EXPECT_EQ(o.exitCode, 0) << f.toStdString() << o.err.toStdString();
    EXPECT_TRUE(QRegularExpression("Feature Count: [1-9]").match(QString::fromUtf8(o.out)).hasMatch()) << f.toStdString();
  }
  // The documents' text: the sector, the typed postal numbers, and the year
  // of the work date typed in the unit's panel and carried into the sector.
  QString pdfText;
  for (const QString& f : written.filter(QRegularExpression("\\.pdf$", QRegularExpression::CaseInsensitiveOption))) {
    EXPECT_EQ(plovit::test::Run("qpdf", {"--check", f}).exitCode, 0) << f.toStdString();
    pdfText += QString::fromUtf8(plovit::test::Run("pdftotext", {"-enc", "UTF-8", f, "-"}).out).simplified() + u'\n';
  }
  for (const char* want : {"Sector cadastral nr. 7, anul", "Localitatea LUNA DE SUS nr. 15", "Localitatea LUNA DE SUS nr. 17",
                           "Localitatea LUNA DE SUS nr. 19"})
    EXPECT_TRUE(pdfText.contains(QString::fromUtf8(want))) << want << "\n" << pdfText.left(3000).toStdString();
  EXPECT_TRUE(pdfText.contains("anul 2026")) << pdfText.left(3000).toStdString();
  EXPECT_FALSE(pdfText.contains("anul 2027")) << "the sector file's own date, not the typed one";
  const plovit::test::ProcResult py =
      plovit::test::Run("python3", {"-c", plovit::test::wholedoc::kReadDeliverables, work + "/Documente UAT"});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  for (const QString& l : QString::fromUtf8(py.out).split(u'\n', Qt::SkipEmptyParts))
    EXPECT_TRUE(l.startsWith("ok ")) << l.toStdString();

  // Every property as CGxml: valid, the sector's three, with the unit chosen.
  QStringList cgxml;
  QDirIterator ct(work + "/CGxml UAT", {"*.CGxml", "*.cgxml"}, QDir::Files, QDirIterator::Subdirectories);
  while (ct.hasNext()) cgxml << ct.next();
  EXPECT_EQ(cgxml.size(), 3) << all.toStdString();
  for (const QString& f : cgxml) {
    const plovit::test::ProcResult x = plovit::test::Run(
        "xmllint", {"--noout", "--schema", plovit::test::SourceDir() + "/cadastre/model/tests/data/cgxml.xsd", f});
    EXPECT_EQ(x.exitCode, 0) << f.toStdString() << x.err.toStdString();
  }
  const plovit::test::ProcResult cg = plovit::test::Run("python3", QStringList{"-c", kReadCgxml} + cgxml);
  ASSERT_EQ(cg.exitCode, 0) << cg.err.toStdString();
  const QStringList props = QString::fromUtf8(cg.out).split(u'\n', Qt::SkipEmptyParts);
  // The postal numbers typed in the sector editor, the sector's number typed in the table.
  for (const char* want : {"land 101 7 1100 15 57724", "land 202 7 1100 17 57724", "land 303 7 1100 19 57724"})
    EXPECT_EQ(props.filter(QString::fromUtf8(want)).size(), 1) << want << "\n" << cg.out.toStdString();
}

}  // namespace
