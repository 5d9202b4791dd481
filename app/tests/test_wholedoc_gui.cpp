// A whole CP documentation from a fresh program folder, nothing added to it
// by hand, as a new user makes it: a copy of the built program folder and a
// home of its own, under a real X server (1366x768) with a window manager
// and the simulated CAD on the bus (wholedoc_probe). The shipped sample work
// is opened, a holder with a Romanian address picked from the lists is added,
// the work is saved, its documents and its final documentation are made, and
// no message box comes up on the way. Each product is read by a tool of its
// own: the CPXML by xmllint against the schema, the documents listed, the
// final PDF by qpdf and pdfinfo (A4 pages). Then the sector half: the sector
// editor on the shipped sample sector makes its deliverables
// (wholedoc_sc_probe), each read by a tool of its own.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "WholeDocReaders.h"
#include "WindowManagerRun.h"

namespace {

QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(WholeDocumentation, TheSampleWorkFromAFreshProgramFolderToItsFinalPdf) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xmllint", "qpdf", "pdfinfo", "soffice"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog"), home = dir.filePath("home");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  QDir().mkpath(home);
  const QString work = prog + "/Samples/Lucrare CP exemplu.cpxml", finalPdf = prog + "/Samples/Documentatie finala.pdf";
  ASSERT_TRUE(QFileInfo(work).isFile());
  // The probe runs from the program folder, as the program does: every file
  // it looks for beside itself is the folder's.
  const QString probe = prog + "/app_wholedoc_probe";
  ASSERT_TRUE(QFile::copy(QDir::cleanPath(plovit::test::BinDir() + "/../tests/app_wholedoc_probe"), probe));
  const QString result = dir.filePath("result.txt");
  const QString script =
      QStringLiteral(
          "D='%1'; P='%2'; \"%3/cadsim\" --log \"$D/cad.log\" --exchange \"$P/Plovit.$$$\" --drawents \"$P/Entities.lsp\" "
          "--activex --timeout 450 > \"$D/cad.out\" 2>&1 & cad=$!; "
          "pl_until 30 'the line HANDLE in $D/cad.out' grep -q HANDLE \"$D/cad.out\"; "
          "h=$(sed -n 's/^HANDLE //p' \"$D/cad.out\"); "
          "\"%4\" \"$P\" '%5' \"$h\" '%6' '%7' > \"$D/probe.out\" 2>&1; echo RC=$?; kill $cad 2>/dev/null; wait $cad")
          .arg(dir.path(), prog, plovit::test::BinDir(), probe, work, finalPdf, result);
  const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
      script, QStringLiteral("1366x768x24 -dpi 96"),
      {"HOME=" + home, "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus")}, 480000);
  const QString text = Read(result), all = text + "\n---\n" + Read(dir.filePath("probe.out"));
  ASSERT_TRUE(r.finished) << r.err.toStdString() << all.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << all.toStdString();
  const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
  for (const char* step : {"open", "address-lists", "holder", "number", "save", "documents", "docfin"})
    EXPECT_TRUE(lines.contains(QStringLiteral("step %1 ok").arg(QLatin1String(step)))) << step << "\n" << all.toStdString();
  // No message box on the way: each one is a failure, with its text.
  for (const QString& l : lines)
    if (l.startsWith("box ") || l.startsWith("nolist ") || l.contains(" FAILED")) ADD_FAILURE() << l.toStdString();
  EXPECT_GT(lines.filter(QRegularExpression("^counties [1-9]")).size(), 0) << all.toStdString();
  // The unit table the default options tick is not for this work: the run
  // says so instead of leaving it out silently.
  EXPECT_TRUE(all.contains(QString::fromUtf8("eTerra3 (Str. Exemplului, nr. 10, LUNA DE SUS).csv” nu a fost scris")))
      << all.toStdString();

  // The saved work: valid against the schema, the new holder in it.
  const plovit::test::ProcResult lint = plovit::test::Run(
      "xmllint", {"--noout", "--schema", plovit::test::SourceDir() + "/cadastre/model/tests/data/cpxml.xsd", work});
  EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
  const QString saved = Read(work);
  EXPECT_TRUE(saved.contains("Ionescu") && saved.contains("2850315125805")) << saved.left(2000).toStdString();
  // The sample's work number, which no one typed, is kept by the save.
  EXPECT_TRUE(saved.contains("<DESCRIPTION>ISN\\12\\")) << saved.left(3000).toStdString();
  // The documents written beside the work.
  QStringList docs;
  QDirIterator it(prog + "/Samples", {"*.rtf"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) docs << it.next();
  EXPECT_GE(docs.size(), 1) << all.toStdString();
  // The final documentation: a sound PDF of A4 pages.
  ASSERT_TRUE(QFileInfo(finalPdf).isFile()) << all.toStdString();
  EXPECT_EQ(plovit::test::Run("qpdf", {"--check", finalPdf}).exitCode, 0);
  const QString info = QString::fromUtf8(plovit::test::Run("pdfinfo", {"-f", "1", "-l", "1000", finalPdf}).out);
  const QStringList sizes = info.split(u'\n').filter(QRegularExpression("^Page +\\d+ size:"));
  EXPECT_FALSE(sizes.isEmpty()) << info.toStdString();
  for (const QString& s : sizes) EXPECT_TRUE(s.contains("(A4)")) << s.toStdString();
}


using plovit::test::wholedoc::kReadDeliverables;

TEST(WholeDocumentation, TheSampleSectorFromAFreshProgramFolderToItsDeliverables) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xmllint", "qpdf", "python3", "soffice", "ogrinfo"})
    PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog"), home = dir.filePath("home"), docs = dir.filePath("Documente sector");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  QDir().mkpath(home);
  QDir().mkpath(docs);  // the folder the surveyor made for the documents
  const QString work = prog + "/Samples/Sector exemplu.SCxml";
  ASSERT_TRUE(QFileInfo(work).isFile()) << "the sample sector ships";
  const QString probe = prog + "/app_wholedoc_sc_probe";
  ASSERT_TRUE(QFile::copy(QDir::cleanPath(plovit::test::BinDir() + "/../tests/app_wholedoc_sc_probe"), probe));
  const QString result = dir.filePath("result.txt");
  // The surveyor's scanned signature and stamp, a file of their own.
  const QString signature = dir.filePath("semnatura.png");
  {
    QImage img(300, 120, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int x = 20; x < 280; ++x) img.setPixel(x, 60 + (x % 40) - 20, qRgb(0, 0, 160));
    ASSERT_TRUE(img.save(signature));
  }
  const QString script = QStringLiteral("\"%1\" '%2' '%3' '%4' '%5' '%7' > '%6/probe.out' 2>&1; echo RC=$?")
                             .arg(probe, prog, work, docs, result, dir.path(), signature);
  const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
      script, QStringLiteral("1366x768x24 -dpi 96"),
      {"HOME=" + home, "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus")}, 480000);
  const QString text = Read(result), all = text + "\n---\n" + Read(dir.filePath("probe.out"));
  ASSERT_TRUE(r.finished) << r.err.toStdString() << all.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << all.toStdString();
  const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
  for (const char* step : {"open", "signature", "check", "folder", "documents"})
    EXPECT_TRUE(lines.contains(QStringLiteral("step %1 ok").arg(QLatin1String(step)))) << step << "\n" << all.toStdString();
  EXPECT_TRUE(lines.contains("rows 3")) << all.toStdString();
  // No message box on the way: each one is a failure, with its text.
  for (const QString& l : lines)
    if (l.startsWith("box ") || l.startsWith("failure ") || l.startsWith("registers ") || l.contains(" FAILED"))
      ADD_FAILURE() << l.toStdString();
  EXPECT_TRUE(lines.contains("cgxml 3")) << all.toStdString();
  // The owners' index the default options want as XLS needs the spreadsheet
  // program: the run says so once instead of leaving it out silently.
  EXPECT_EQ(lines.filter(QRegularExpression("^noxls ")).size(), 1) << all.toStdString();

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
  EXPECT_EQ(cgxml.size(), 3) << written.join('\n').toStdString();
  EXPECT_GT(pdfs.size(), 0) << written.join('\n').toStdString();
  for (const QString& f : cgxml) {
    const plovit::test::ProcResult x = plovit::test::Run(
        "xmllint", {"--noout", "--schema", plovit::test::SourceDir() + "/cadastre/model/tests/data/cgxml.xsd", f});
    EXPECT_EQ(x.exitCode, 0) << f.toStdString() << x.err.toStdString();
  }
  for (const QString& f : pdfs) {
    const plovit::test::ProcResult q = plovit::test::Run("qpdf", {"--check", f});
    EXPECT_EQ(q.exitCode, 0) << f.toStdString() << q.out.toStdString();
  }
  // The plan's layers: each read whole by the geodata library, with features.
  EXPECT_GT(shapes.size(), 0) << written.join('\n').toStdString();
  for (const QString& f : shapes) {
    const plovit::test::ProcResult o = plovit::test::Run("ogrinfo", {"-ro", "-al", "-so", f});
    EXPECT_EQ(o.exitCode, 0) << f.toStdString() << o.err.toStdString();
    EXPECT_TRUE(QRegularExpression("Feature Count: [1-9]").match(QString::fromUtf8(o.out)).hasMatch())
        << f.toStdString() << o.out.toStdString();
  }
  const plovit::test::ProcResult py = plovit::test::Run("python3", {"-c", kReadDeliverables, docs});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  const QStringList read = QString::fromUtf8(py.out).split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(read.size(), written.size());
  for (const QString& l : read) EXPECT_TRUE(l.startsWith("ok ")) << l.toStdString();
}

}  // namespace
