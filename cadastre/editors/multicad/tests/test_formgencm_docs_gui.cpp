// The documents batch of the multiple-cadastre editor under a real X server
// with a window manager, started as a new user would (the probe clicks the
// drop-down's arrow and "Salvaţi documentele" with xdotool) over 24 works
// that pass the whole table check: every row's exchange file passes the
// schema and the format's own checks, every final PDF passes qpdf with the
// PAD annex twice, and the summary counts what is on disk. A second start
// stopped with the message window's Stop button ends with "Oprire forţată"
// before the last row, every file on disk still whole. The pictures at the
// default size at scales 1 and 1.5 are kept for a person to look at.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "CMCheckedRows.h"
#include "CMTestKit.h"
#include "FileDocCad.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace plovit::cadastre::gui {
namespace {

constexpr int kDocsGuiRows = 24;

void DocsGuiAnnex(const QString& file, const QString& text) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QPdfWriter w(file);
  QPainter p(&w);
  p.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
  p.drawText(QPoint(400, 800), text);
}

QStringList DocsGuiFiles(const QString& dir, const QString& mask) {
  QStringList out;
  QDirIterator it(dir, {mask}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) out << it.next();
  out.sort();
  return out;
}

TEST(GenCMDocsUse, DocumentsBatchFromTheMenuThenStopped) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "qpdf", "pdftotext", "xmllint"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/gencm_docs_probe");
  const test::TRunPictures pictures(QStringLiteral("gencm-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  const QString siruta = dir.filePath(QStringLiteral("Siruta.csv"));
  ASSERT_TRUE(cmtest::LoadKitSiruta(siruta));
  struct Run {
    const char *suffix, *scale, *screen;
  };
  for (const auto& [suffix, scale, screen] :
       {Run{"96", "1", "1600x1200x24"}, Run{"144", "1.5", "2400x1800x24"}}) {
    SCOPED_TRACE(suffix);
    const QString works = dir.filePath(QStringLiteral("lucrari-%1/").arg(suffix));
    const QString work = dir.filePath(QStringLiteral("Lucrare-%1.CMxml").arg(suffix));
    {
      TFileDocCad w(false);
      TMemRowStore fresh(kCadMultiColCount, kDocsGuiRows + 1);
      cmtest::FillCheckedRowsCM(fresh, kDocsGuiRows);
      w.Rows().TakeRows(fresh);
      TInfo& i = w.Info();
      i.PersAut = ancpitest::AncpiSurveyor();
      i.Siruta = 202;
      i.DestTerenType = 1;
      i.LucrData = QStringLiteral("03.04.2026");
      i.CaleDocs = works;
      TFileHandle h;
      ASSERT_TRUE(w.SaveToXmlFile(work, false, false, h));
    }
    for (int r = 1; r <= kDocsGuiRows; ++r)
      DocsGuiAnnex(works + QStringLiteral("Lucrarea %1/Anexa %1.pdf").arg(r), QStringLiteral("ANEXA%1").arg(r));
    const QString res = dir.filePath(QStringLiteral("result-%1.txt").arg(suffix));
    const QString script = QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\" %5 \"%6\"; echo RC=$?")
                               .arg(probe, work, siruta, shots, suffix, res);
    const test::ProcResult r = test::RunUnderWindowManager(
        script, QString::fromLatin1(screen),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    const QString rows = QString::number(kDocsGuiRows);
    for (const QString& line :
         {QStringLiteral("opened 1"), QStringLiteral("menu1 1"), QStringLiteral("ended1 1"), QStringLiteral("summary1 1"),
          "counted1 " + rows, "opened1 " + QDir::cleanPath(works), QStringLiteral("cut1 \n"), QStringLiteral("menu2 1"),
          QStringLiteral("ended2 1"), QStringLiteral("stopclicked 1"), QStringLiteral("stopped2 1"),
          QStringLiteral("stopenabled 0"), QStringLiteral("checkenabled 1"), QStringLiteral("closed 1"),
          QStringLiteral("barhidden1 1"), QStringLiteral("barshown 1"), QStringLiteral("barinside 1"),
          QStringLiteral("barwidens 0"), QStringLiteral("barhidden2 1")})
      EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString() << r.err.toStdString();
    // Stopped before the last row's files.
    const int stopRow = text.section(QStringLiteral("stoprow "), 1).section(u'\n', 0, 0).toInt();
    const int lastRow = text.section(QStringLiteral("lastrow "), 1).section(u'\n', 0, 0).toInt();
    EXPECT_GE(stopRow, 3) << text.toStdString();
    EXPECT_LT(lastRow, kDocsGuiRows) << "the stop came before the last row\n" << text.toStdString();

    // What the first run wrote, read back: one exchange file and one final PDF a work.
    const QStringList cpxml = DocsGuiFiles(works, QStringLiteral("*.cpxml"));
    const QStringList finals = DocsGuiFiles(works, QStringLiteral("Documentatie *.pdf"));
    EXPECT_EQ(cpxml.size(), kDocsGuiRows);
    ASSERT_EQ(finals.size(), kDocsGuiRows);
    for (const QString& x : cpxml) EXPECT_EQ(ancpitest::AncpiFileFaults(true, x), QString()) << x.toStdString();
    for (int w = 1; w <= kDocsGuiRows; ++w) {
      const QString fin = works + QStringLiteral("Lucrarea %1/Documentatie %1.pdf").arg(w);
      EXPECT_EQ(test::Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), fin}).exitCode, 0) << fin.toStdString();
      EXPECT_EQ(QString::fromUtf8(test::Run(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), fin}).out).trimmed(),
                QStringLiteral("2"))
          << fin.toStdString();
      const QString words = QString::fromUtf8(test::Run(QStringLiteral("pdftotext"), {fin, QStringLiteral("-")}).out);
      EXPECT_EQ(words.count(QStringLiteral("ANEXA%1\n").arg(w)), 2) << fin.toStdString() << words.toStdString();
    }
    // Nothing half-written left beside them by the stopped run.
    EXPECT_TRUE(DocsGuiFiles(works, QStringLiteral("*.plvnew*")).isEmpty());
    for (const char* png : {"gencm-docs-menu-", "gencm-docs-summary-", "gencm-docs-running-", "gencm-docs-stopped-"})
      EXPECT_GT(QFileInfo(shots + QLatin1Char('/') + png + suffix + ".png").size(), 0) << png;
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui
