// A multiple-cadastre documentation as a surveyor types it, from a fresh
// program folder under a real X server (1366x768) with a window manager
// (wholedoc_cm_typed_probe): the shipped sample CPXML loaded as a work of
// the table, the surveyor's data, the work panel and the work's cells typed
// or picked with the keyboard and the mouse, a holder's first name typed in
// the work's persons window, a neighbour in its supplementary-information
// window, an eTerra case number in its case window, the table saved, the
// documents
// and the one-file CPXML made. Each deliverable is then read by a reader of
// its own: every CPXML by xmllint against the schema and by python3 for the
// typed values; the final PDF by qpdf and pdftotext; the other files by
// their kind (python3); the work file by python3; the work opened again in
// the editor against what was typed.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "RunPictures.h"
#include "WholeDocReaders.h"
#include "WindowManagerRun.h"

namespace {

QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A CPXML's values, one line each: the land's legal area, the property's
// address (street, postal number, unit), the parcels' tarla, parcel and
// title numbers, the holders, the deeds.
constexpr const char* kReadCpxml = R"PY(
import sys, xml.etree.ElementTree as ET
r = ET.parse(sys.argv[1]).getroot()
def t(e, k): return (e.findtext(k) or '').strip() if e is not None else '-'
addr = {t(a, 'ADDRESSID'): a for a in r.iter('Address')}
for l in r.iter('Land'):
    a = addr.get(t(l, 'ADDRESSID'))
    print('land', t(l, 'PARCELLEGALAREA'), t(a, 'STREETNAME'), t(a, 'POSTALNUMBER'), t(a, 'SIRUTA'))
for b in r.iter('Building'):
    a = addr.get(t(b, 'ADDRESSID'))
    print('building', t(a, 'STREETNAME'), t(a, 'POSTALNUMBER'))
for p in r.iter('Parcel'):
    print('parcel', t(p, 'LANDPLOTNO'), t(p, 'PARCELNO'), t(p, 'TITLENO'), t(p, 'USECATEGORY'), t(p, 'INTRAVILAN'))
for p in r.iter('Person'): print('person', t(p, 'FIRSTNAME'), t(p, 'LASTNAME'), t(p, 'IDCODE'))
for d in r.iter('Deed'): print('deed', t(d, 'DEEDNUMBER'), t(d, 'DEEDDATE')[:10], t(d, 'AUTHORITY'))
for f in r.iter('FileDescription'): print('surveyor', t(f, 'LICENSEDNAME'), t(f, 'LICENSENUMBER'))
for a in r.iter('Address'):
    if t(a, 'DISTRICTNAME'): print('district', t(a, 'DISTRICTNAME'))
print('points', len(list(r.iter('Points'))))
)PY";

// The work file's values, one "key value" line each: the surveyor, the works
// date, unit, destination, default category and folder, every cell of the
// works.
constexpr const char* kReadCmxml = R"PY(
import sys, xml.etree.ElementTree as ET
r = ET.parse(sys.argv[1]).getroot()
a = r.find('InfoAutorizat')
print('surveyor', a.findtext('Nume'), a.findtext('Prenume'), a.findtext('SerAut'), a.findtext('NrAut'))
print('date', r.findtext('InfoLucrare/Data'))
i = r.find('InfoImobile')
print('place', i.findtext('Siruta'), i.findtext('DestTeren'), i.findtext('CategFol'), i.findtext('CaleDocsRel'))
for n, w in enumerate(r.iter('Imobil'), 1):
    for c in w:
        if c.tag.startswith('Col'): print('cell', n, c.tag[3:], (c.text or '').strip())
for e in r.iter('Strada'): print('street', (e.text or '').strip())
)PY";

// A zip of DXF files: each member's name, and the box of the vertices of
// its polylines (group codes 10 and 20 of VERTEX and LWPOLYLINE entities).
constexpr const char* kReadZipDxf = R"PY(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
for n in z.namelist():
    print('member', n)
    if not n.lower().endswith('.dxf'): continue
    print('dxf', n)
    lines = z.read(n).decode('cp1250', 'replace').splitlines()
    pairs = [(lines[i].strip(), lines[i + 1].strip()) for i in range(0, len(lines) - 1, 2)]
    inent, kind, xs, ys = False, '', [], []
    for c, v in pairs:
        if c == '2' and v == 'ENTITIES': inent = True
        elif c == '0' and v == 'ENDSEC': inent = False
        elif c == '0': kind = v
        elif inent and kind in ('VERTEX', 'LWPOLYLINE') and c == '10': xs.append(float(v))
        elif inent and kind in ('VERTEX', 'LWPOLYLINE') and c == '20': ys.append(float(v))
    if xs: print('box %.2f %.2f %.2f %.2f' % (min(xs), min(ys), max(xs), max(ys)))
)PY";

TEST(WholeDocumentationTyped, AMultipleCadastreWorkTypedAsASurveyorTypesIt) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xmllint", "python3", "pdftotext", "qpdf"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog"), home = dir.filePath("home"), work = dir.filePath("Lucrari CM");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  QDir().mkpath(home);
  QDir().mkpath(work + "/Lucrari");
  const QString sample = work + "/Lucrare CP exemplu.cpxml";
  ASSERT_TRUE(QFile::copy(prog + "/Samples/Lucrare CP exemplu.cpxml", sample));
  // The scanned deeds, a page of their own in the final documentation.
  {
    QDir().mkpath(work + "/Acte scanate");
    QPdfWriter w(work + "/Acte scanate/Acte 100.pdf");
    QPainter p(&w);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
    p.drawText(QPoint(400, 800), QStringLiteral("ACTUL SCANAT 100"));
  }
  const QString probe = prog + "/app_wholedoc_cm_typed_probe";
  ASSERT_TRUE(QFile::copy(QDir::cleanPath(plovit::test::BinDir() + "/../tests/app_wholedoc_cm_typed_probe"), probe));
  // The probe's result, its output and the screens of its failed steps are
  // kept in tests/wholedoc-cm-typed/ after the run: a run that failed on a
  // busy machine can be read afterwards.
  const plovit::test::TRunPictures kept{QStringLiteral("wholedoc-cm-typed")};
  const QString result = kept.path() + "/result.txt", out = kept.path() + "/probe.out";
  const QString script = QStringLiteral("\"%1\" '%2' '%3' '%4' '%5' > '%6' 2>&1; echo RC=$?")
                             .arg(probe, prog, work, sample, result, out);
  const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
      script, QStringLiteral("1366x768x24 -dpi 96"),
      {"HOME=" + home, "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus")}, 200000);
  const QString text = Read(result), all = text + "\n---\n" + Read(out);
  ASSERT_TRUE(r.finished) << r.err.toStdString() << all.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << all.toStdString();
  const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
  for (const char* step : {"open", "surveyor-typed", "surveyor", "panel", "date", "address-lists", "defaults-lists", "mention",
                           "works-folder", "load", "cells", "deeds", "persons", "infosupl", "casefile", "save", "documents-menu", "documents", "one-cpxml", "zip-dxf",
                           "requests", "reopen"})
    EXPECT_TRUE(lines.contains(QStringLiteral("step %1 ok").arg(QLatin1String(step)))) << step << "\n" << all.toStdString();
  for (const QString& l : lines)
    if (l.startsWith("box ") || l.startsWith("untaken ") || l.startsWith("registers ") || l.startsWith("nolist ") ||
        l.startsWith("surveyor-dialog ") || l.contains(" FAILED"))
      ADD_FAILURE() << l.toStdString();

  // Opened again, the work shows what was typed.
  QSet<QString> typed, reopened;
  for (const QString& l : lines) {
    if (l.startsWith("typed ")) typed << l.section(u' ', 1);
    if (l.startsWith("reopened ")) reopened << l.section(u' ', 1);
  }
  for (const char* want : {"date 20.05.2026", "ComboBoxJud CLUJ", "ComboBoxTeritAdm FLOREŞTI", "ComboBoxDestTeren INTRAVILAN",
                           "ComboBoxLoc LUNA DE SUS", "ComboBoxCategFolImpl CC - CURŢI CONSTRUCŢII",
                           "ComboBoxTipOperCad PRIMA ÎNREGISTRARE IMOBIL", "mention teren cu gard de lemn", "cell 1 2 31",
                           "cell 1 4 500", "cell 1 5 Str. Lunii", "cell 1 6 12", "cell 1 7 41", "cell 1 8 417/2", "cell 1 9 1234/21",
                           "cell 1 15 de verificat la teren"})
    EXPECT_TRUE(typed.contains(QString::fromUtf8(want))) << want << "\n" << all.toStdString();
  EXPECT_TRUE(typed.contains("works " + QDir::cleanPath(work + "/Lucrari"))) << all.toStdString();
  for (const QString& l : typed - reopened) ADD_FAILURE() << "typed, not reopened: " << l.toStdString();
  for (const QString& l : reopened - typed) ADD_FAILURE() << "reopened, not typed: " << l.toStdString();

  // The work file: the typed work and every typed cell in it.
  {
    const plovit::test::ProcResult wf = plovit::test::Run("python3", {"-c", kReadCmxml, work + "/Lucrari tastate.CMxml"});
    ASSERT_EQ(wf.exitCode, 0) << wf.err.toStdString();
    const QStringList values = QString::fromUtf8(wf.out).split(u'\n', Qt::SkipEmptyParts);
    for (const char* want : {"surveyor Pop Ion RO-CJ-F 0123", "date 20.05.2026", "place 57724 1 CC Lucrari/", "cell 1 2 31",
                             "cell 1 4 500", "cell 1 5 Str. Lunii", "cell 1 6 12", "cell 1 7 41", "cell 1 8 417/2",
                             "cell 1 9 1234/21", "cell 1 15 de verificat la teren"})
      EXPECT_TRUE(values.contains(QString::fromUtf8(want))) << want << "\n" << wf.out.toStdString();
    // The holder's first name typed in the persons window.
    EXPECT_EQ(values.filter(QRegularExpression("^cell 1 11 .*Ionel", QRegularExpression::CaseInsensitiveOption)).size(), 1)
        << wf.out.toStdString();
    // The eTerra case number typed in the case window.
    EXPECT_EQ(values.filter(QRegularExpression("^cell 1 14 .*12345")).size(), 1) << wf.out.toStdString();
    // The street list names the typed street in the work's locality.
    const QStringList streets = values.filter(QRegularExpression("^street "));
    EXPECT_EQ(streets.size(), 1) << wf.out.toStdString();
    EXPECT_EQ(streets.filter(QRegularExpression("^street [^_,][^,]*,Str\\. Lunii$")).size(), 1) << wf.out.toStdString();
  }

  // Every file the documents wrote, and the one-file CPXML.
  QStringList written, cpxml, pdfs;
  QDirIterator it(work + "/Lucrari", QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    written << f;
    if (f.endsWith(".cpxml", Qt::CaseInsensitive)) cpxml << f;
    if (f.endsWith(".pdf", Qt::CaseInsensitive)) pdfs << f;
  }
  const std::string listed = written.join('\n').toStdString();
  // The work's CPXML in its folder and on its CD, beside the archive.
  EXPECT_EQ(cpxml.size(), 2) << listed;
  EXPECT_EQ(written.filter(QRegularExpression("/CD/[^/]*\\.zip$")).size(), 1) << listed;
  EXPECT_EQ(pdfs.size(), 1) << listed;
  cpxml << work + "/Toate imobilele.cpxml";
  for (const QString& f : cpxml) {
    SCOPED_TRACE(f.toStdString());
    const plovit::test::ProcResult x = plovit::test::Run(
        "xmllint", {"--noout", "--schema", plovit::test::SourceDir() + "/cadastre/model/tests/data/cpxml.xsd", f});
    EXPECT_EQ(x.exitCode, 0) << x.err.toStdString();
    const plovit::test::ProcResult py = plovit::test::Run("python3", {"-c", kReadCpxml, f});
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    const QStringList got = QString::fromUtf8(py.out).split(u'\n', Qt::SkipEmptyParts);
    const std::string gotText = py.out.toStdString();
    // The typed street and postal number in the chosen unit, the legal area
    // as proposed, the typed tarla, parcel and title.
    EXPECT_EQ(got.filter(QRegularExpression("^land 500 Lunii 12 57724$")).size(), 1) << gotText;
    EXPECT_EQ(got.filter(QRegularExpression("^parcel 41 417/2 1234/21 CC true$")).size(), 1) << gotText;
    // The property's buildings stand at the typed address too.
    const QStringList buildings = got.filter(QRegularExpression("^building "));
    EXPECT_FALSE(buildings.isEmpty()) << gotText;
    EXPECT_EQ(buildings.filter(QRegularExpression("^building Lunii 12$")).size(), buildings.size()) << gotText;
    EXPECT_EQ(got.filter(QRegularExpression("^person (Exemplu Ionel|Ionel Exemplu) 1800101120017$",
                                            QRegularExpression::CaseInsensitiveOption)).size(), 1)
        << gotText;
    EXPECT_EQ(got.filter(QRegularExpression("^deed 100 2024-05-20 BNP Exemplu$")).size(), 1) << gotText;
    EXPECT_EQ(got.filter(QRegularExpression("^surveyor .*Pop.*Ion.* RO-CJ-F.*0123")).size(), 1) << gotText;
    EXPECT_FALSE(got.contains("points 0")) << gotText;
    // The north neighbour typed in the supplementary-information window.
    EXPECT_TRUE(got.contains("district Ionescu Vasile")) << gotText;
  }

  // The final documentation: sound, its text holding the typed values.
  for (const QString& f : pdfs) {
    SCOPED_TRACE(f.toStdString());
    EXPECT_EQ(plovit::test::Run("qpdf", {"--check", f}).exitCode, 0);
    const plovit::test::ProcResult pt = plovit::test::Run("pdftotext", {"-enc", "UTF-8", f, "-"});
    ASSERT_EQ(pt.exitCode, 0) << pt.err.toStdString();
    const QString pdf = QString::fromUtf8(pt.out).simplified();
    // The scanned deeds typed into the deeds window among its pages.
    for (const char* want : {"Str. Lunii, nr. 12 (Tarla 41, Parcela 417/2)", "Număr lucrare: 31", "Dată lucrare: 20.05.2026",
                             "Exemplu Ion", "Act notarial Nr. 100 din 20.05.2024", "Pop Ion", "RO-CJ-F 0123",
                             "ACTUL SCANAT 100"})
      EXPECT_TRUE(pdf.contains(QString::fromUtf8(want), Qt::CaseInsensitive)) << want << "\n" << pdf.left(3000).toStdString();
  }
  // The parcels' archive: one DXF whose outline is the work's land, 20 x 25 m.
  {
    const plovit::test::ProcResult z = plovit::test::Run("python3", {"-c", kReadZipDxf, work + "/Parcele.zip"});
    ASSERT_EQ(z.exitCode, 0) << z.err.toStdString();
    const QStringList got = QString::fromUtf8(z.out).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(got.filter(QRegularExpression("^dxf ")).size() == 1) << z.out.toStdString();
    EXPECT_TRUE(got.contains("box 385000.00 585000.00 385020.00 585025.00")) << z.out.toStdString();
  }
  // The requests: one PDF, sound, for the typed work.
  {
    const QString f = work + "/Cereri.pdf";
    EXPECT_EQ(plovit::test::Run("qpdf", {"--check", f}).exitCode, 0);
    const QString pdf = QString::fromUtf8(plovit::test::Run("pdftotext", {"-enc", "UTF-8", f, "-"}).out).simplified();
    for (const char* want : {"Exemplu", "Lunii", "Pop Ion"})
      EXPECT_TRUE(pdf.contains(QString::fromUtf8(want), Qt::CaseInsensitive)) << want << "\n" << pdf.left(3000).toStdString();
  }
  const plovit::test::ProcResult py =
      plovit::test::Run("python3", {"-c", plovit::test::wholedoc::kReadDeliverables, work});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  for (const QString& l : QString::fromUtf8(py.out).split(u'\n', Qt::SkipEmptyParts))
    EXPECT_TRUE(l.startsWith("ok ")) << l.toStdString();
}

}  // namespace
