// The grid document: title lines, header row, data rows with the last-row
// definition, column widths (fixed, fitted, scaled) and the header setting.
#include "ToWord.h"
#include "VarMSO.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "PlovitTest.h"
#include "RtfInfoGroup.h"
#include "FisUtil.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

using namespace plovit;
using namespace plovit::documents;

namespace {

QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

TGridDocTable Table(const QString& header0 = "Pct") {
  TGridDocTable t;
  t.Columns = {{header0, talLeft, -1}, {"X", talRight, 2}};
  t.Rows = {{"1", "4500.1"}, {"2", "4510.25"}, {"3", "4520"}};
  return t;
}

// The cell edges of the first row definition, in twips.
QStringList Edges(const QString& rtf) {
  QStringList e;
  const qsizetype from = rtf.indexOf("\\trowd ");
  const qsizetype to = rtf.indexOf("\\pard ", from);
  QRegularExpression re("\\\\cellx(\\d+)");
  auto it = re.globalMatch(rtf.mid(from, to - from));
  while (it.hasNext()) e << it.next().captured(1);
  return e;
}

struct GridDocTest : ::testing::Test {
  QTemporaryDir dir;
  documents::TReportSettings saved = documents::ReportSettings();
  void TearDown() override { documents::ReportSettings() = saved; }
  QString Export(const TGridDocTable& t, bool fit) {
    const QString f = dir.filePath("grid.rtf");
    EXPECT_TRUE(ExportGridToWord(f, t, fit, false));
    return Read(f);
  }
};

TEST_F(GridDocTest, TitleHeaderRowsAndLastRow) {
  documents::ReportSettings().RapTitle = "Lista punctelor";
  documents::ReportSettings().RapSubtitle = "Sector 4";
  int steps = 0;
  const QString f = dir.filePath("grid.RTF");
  ASSERT_TRUE(ExportGridToWord(f, Table(), false, false, [&] { ++steps; }));
  EXPECT_EQ(steps, 3);
  const QString t = Read(f);
  EXPECT_TRUE(t.startsWith("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1033"));
  EXPECT_TRUE(t.contains("{\\info{\\title Lista punctelor}"));
  EXPECT_TRUE(t.contains("\\s15\\qc") && t.contains("\\cgrid0 Lista punctelor\\par }"));
  EXPECT_TRUE(t.contains("\\qc\\nowidctlpar") && t.contains("{\\f3\\cgrid0 Sector 4\\par }"));
  EXPECT_TRUE(t.contains("\\b {\\f1\\cgrid0 Pct\\cell }"));  // bold header
  EXPECT_EQ(t.count("\\row }"), 1 + 3);
  EXPECT_EQ(Edges(t), (QStringList{"1701", "3402"}));  // 30 mm each
  // The last row carries its own definition with double bottom lines.
  const qsizetype lastRow = t.indexOf("{\\f1\\cgrid0 3\\cell }");
  const QString before = t.left(lastRow);
  EXPECT_TRUE(before.mid(before.lastIndexOf("\\trowd ")).contains("\\clbrdrb\\brdrdb\\brdrw20 "));
  EXPECT_TRUE(t.contains("\\qr\\ri0\\nowidctlpar\\intbl\\adjustright \\sb40\\sa40 {\\f1\\cgrid0 4510.25\\cell }"));
}

TEST_F(GridDocTest, HeaderOffAndScale) {
  documents::ReportSettings().WriteHeaderTabMSO = false;
  documents::ReportSettings().ScWtabMSO = 50;
  const QString t = Export(Table(), false);
  EXPECT_FALSE(t.contains("Pct"));
  EXPECT_EQ(t.count("\\row }"), 3);
  EXPECT_EQ(Edges(t), (QStringList{"850", "1701"}));  // 15 mm (850.4 twips) and 30 mm
  EXPECT_TRUE(t.contains("\\sb0\\sa0"));
}

TEST_F(GridDocTest, FittedWidthsTakeTheWidestHeaderWord) {
  const QStringList oneWord = Edges(Export(Table("Denumirea"), true));
  const QStringList twoWords = Edges(Export(Table("Nr Denumirea"), true));
  const QStringList joined = Edges(Export(Table("NrDenumirea"), true));
  EXPECT_EQ(oneWord, twoWords);
  EXPECT_LT(oneWord[0].toInt(), joined[0].toInt());
  EXPECT_GT(oneWord[0].toInt(), MmToTwips(3.8));
}

TEST_F(GridDocTest, OpeningAMissingFileFails) {
  EXPECT_FALSE(OpenInWord(false, dir.filePath("none.rtf"), {}, false));
}

TEST_F(GridDocTest, TheInstalledWordProcessorIsFound) {
  PLOVIT_REQUIRE_TOOL("soffice");
  documents::ReportSettings().WordInstalled = false;
  CheckWordInstalled();
  EXPECT_TRUE(documents::ReportSettings().WordInstalled);
}

// Header and cell texts are plain texts: braces and backslashes are escaped,
// so a typed "{\b x}" neither opens a group nor turns the text bold.
TEST_F(GridDocTest, BracesAndBackslashesAsTyped) {
  TGridDocTable t;
  t.Columns = {{"Nr {a}", talLeft, -1}, {"Cale\\", talLeft, -1}};
  t.Rows = {{"{\\b x}", "C:\\dosar\\}"}};
  for (bool header : {true, false}) {
    documents::ReportSettings().WriteHeaderTabMSO = header;
    const QString r = Export(t, true);
    EXPECT_TRUE(r.contains("{\\f1\\cgrid0 \\{\\\\b x\\}\\cell }")) << r.toStdString();
    EXPECT_TRUE(r.contains("C:\\\\dosar\\\\\\}\\cell }")) << r.toStdString();
    EXPECT_EQ(r.contains("Nr \\{a\\}"), header);
    EXPECT_FALSE(r.contains("{\\b x}"));
  }
}

// The title, subtitle and author are plain texts too: in the document
// information and on the page, braces and backslashes stay text.
TEST_F(GridDocTest, TitleAndAuthorAsTyped) {
  documents::ReportSettings().RapTitle = QString::fromUtf8("Plan {A}\\x î");
  documents::ReportSettings().RapSubtitle = "Sub {s}";
  documents::ReportSettings().RapAuthor = "Ion }";
  const QString r = Export(Table(), false);
  const QMap<QString, QString> info = test::RtfInfoFields(r);
  EXPECT_EQ(info.value("!balanced"), "yes");
  EXPECT_EQ(info.value("title"), QString::fromUtf8("Plan {A}\\x î"));
  EXPECT_EQ(info.value("author"), "Ion }");
  EXPECT_TRUE(r.contains("\\cgrid0 Plan \\{A\\}\\\\x ")) << r.toStdString();
  EXPECT_TRUE(r.contains("\\cgrid0 Sub \\{s\\}\\par }")) << r.toStdString();
}

// The grid handed to the word processor is a document of the user's, which
// the word processor edits in place: each export is a file of its own in
// the documents folder of the home, kept after the program ends, never one
// in the program's private temporary folder.
TEST_F(GridDocTest, TheGridHandedToTheWordProcessorIsALastingFile) {
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", dir.path().toLocal8Bit());
  struct Back {
    QByteArray home;
    std::function<bool(const QString&)> open = DocumentOpener();
    ~Back() {
      qputenv("HOME", home);
      DocumentOpener() = open;
    }
  } back{home};
  QStringList opened;
  DocumentOpener() = [&](const QString& f) {
    opened << f;
    return true;
  };
  ASSERT_TRUE(ExportGridToWordApp(Table(), false));
  ASSERT_TRUE(ExportGridToWordApp(Table("Nr"), false));
  ASSERT_EQ(opened.size(), 2);
  EXPECT_NE(opened[0], opened[1]);
  EXPECT_EQ(LastGridDocFile(), opened[1]);
  const QString temp = QDir::cleanPath(GetTempDir(QString()));
  for (const QString& f : opened) {
    EXPECT_TRUE(QFileInfo(f).absolutePath().startsWith(dir.path())) << f.toStdString();
    EXPECT_TRUE(temp.isEmpty() || !QDir::cleanPath(f).startsWith(temp + u'/')) << f.toStdString();
    EXPECT_TRUE(QFileInfo(f).fileName().startsWith("Tabel ") && f.endsWith(".rtf")) << f.toStdString();
  }
  EXPECT_TRUE(Read(opened[0]).contains("{\\f1\\cgrid0 Pct\\cell }"));
  EXPECT_TRUE(Read(opened[1]).contains("{\\f1\\cgrid0 Nr\\cell }"));
}

// The footer's note and page text are plain texts as well: a brace in the
// note neither closes the footer early nor leaves the document unbalanced,
// and the page fields still replace the page text's "...".
TEST_F(GridDocTest, FooterTextsAsTyped) {
  documents::ReportSettings().WriteFootNoteMSO = true;
  documents::ReportSettings().WritePagesMSO = true;
  documents::ReportSettings().RapWordFootNote = "Nota } {x\\y";
  documents::ReportSettings().RapPageText = "Pag. {...} / ...";
  const QString r = Export(Table(), false);
  EXPECT_EQ(test::RtfInfoFields(r).value("!balanced"), "yes") << r.toStdString();
  EXPECT_TRUE(r.contains("{Nota \\} \\{x\\\\y}")) << r.toStdString();
  EXPECT_TRUE(r.contains("Pag. \\{}{\\field{\\*\\fldinst { PAGE 0 }}}")) << r.toStdString();
  EXPECT_TRUE(r.contains("NUMPAGES")) << r.toStdString();
}

}  // namespace
