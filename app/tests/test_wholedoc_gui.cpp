// A whole CP documentation from a fresh program folder, nothing added to it
// by hand, as a new user makes it: a copy of the built program folder and a
// home of its own, under a real X server (1366x768) with a window manager
// and the simulated CAD on the bus (wholedoc_probe). The shipped sample work
// is opened, a holder with a Romanian address picked from the lists is added,
// the work is saved, its documents and its final documentation are made, and
// no message box comes up on the way. Each product is read by a tool of its
// own: the CPXML by xmllint against the schema, the documents listed, the
// final PDF by qpdf and pdfinfo (A4 pages).
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "FreshProgramFolder.h"
#include "PlovitTest.h"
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

}  // namespace
