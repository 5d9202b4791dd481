// The table-text report: blocks to tables, appending run after run, the
// header setting, the table scale and the handling of the input file.
#include "FisRtf.h"
#include "VarMSO.h"

#include "FisUtil.h"
#include "MsgSink.h"
#include "RtfInfoGroup.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::documents;

namespace {

void WriteUtf8(const QString& path, const QString& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\xEF\xBB\xBF" + text.toUtf8());
}
QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

const QString kBlock = QStringLiteral(
    "Parcel 12\r\nNr.;Coordinates;;D\r\npt;X;Y;(m)\r\n;[m];[m];\r\n"
    "1;  500.00 ;400.00;12.5\u010f\r\n2;510.00;400.00;10.00\r\nS=150 mp;P=50.00 m;;\r\nEND\r\n");

struct ReportTest : ::testing::Test {
  QTemporaryDir dir;
  documents::TReportSettings saved = documents::ReportSettings();
  QString txt() const { return dir.filePath("exchange.txt"); }
  QString rtf() const { return dir.filePath("arr.rtf"); }
  void TearDown() override { documents::ReportSettings() = saved; }
};

TEST_F(ReportTest, BlockBecomesTitledTableAndInputIsEmptied) {
  WriteUtf8(txt(), kBlock);
  WriteTableRtfFromText(txt(), rtf(), true);
  const QString t = Read(rtf());
  ASSERT_FALSE(t.isEmpty());
  EXPECT_TRUE(t.startsWith("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1033"));
  EXPECT_TRUE(t.contains("{\\f3\\cgrid0 Parcel 12\\par }"));
  EXPECT_EQ(t.count("\\row }"), 2 + 2 + 1);  // two header rows, two point rows, the area row
  EXPECT_TRUE(t.contains("{\\f1\\cgrid0 Coordinates\\cell }"));
  EXPECT_TRUE(t.contains("{\\f1\\cgrid0 X\\par [m]\\cell }"));
  EXPECT_TRUE(t.contains("{\\f1\\cgrid0 500.00\\cell }"));  // fields trimmed
  EXPECT_TRUE(t.contains("12.5\\uc2\\u8978? \\cell }"));    // the arc sign
  EXPECT_TRUE(t.contains("\\qc\\ri0\\nowidctlpar\\intbl\\adjustright\\sb40\\sa40 {\\f1\\cgrid0 S=150 mp\\cell }"));
  EXPECT_TRUE(t.contains("\\qr\\ri0\\nowidctlpar\\intbl\\adjustright\\sb40\\sa40 {\\f1\\cgrid0 P=50.00 m\\cell }"));
  EXPECT_FALSE(t.contains("{\\f1\\cgrid0 S=150 mp\\cell }\r\n\\pard \\ql"));
  EXPECT_TRUE(t.endsWith("}\r\n"));
  EXPECT_EQ(QFileInfo(txt()).size(), 0);
  EXPECT_TRUE(QFileInfo::exists(txt()));
}

TEST_F(ReportTest, SecondRunAppendsToTheSameDocument) {
  WriteUtf8(txt(), kBlock);
  WriteTableRtfFromText(txt(), rtf(), false);
  WriteTableRtfFromText(txt(), rtf(), false);
  const QString t = Read(rtf());
  EXPECT_EQ(t.count("{\\rtf1"), 1);
  EXPECT_EQ(t.count("Parcel 12"), 2);
  // One closing brace at the end: braces balance only at the very last character.
  int depth = 0, closedAt = -1;
  for (int k = 0; k < t.size(); ++k) {
    if (t[k] == '\\') { ++k; continue; }
    if (t[k] == '{') ++depth;
    if (t[k] == '}' && --depth == 0) { closedAt = k; break; }
  }
  EXPECT_EQ(closedAt, t.trimmed().size() - 1);
}

TEST_F(ReportTest, HeaderOffScaleAndShortBlocks) {
  documents::ReportSettings().WriteHeaderTabMSO = false;
  documents::ReportSettings().ScWtabMSO = 50;
  documents::ReportSettings().AlignTabMSO = 0;
  WriteUtf8(txt(), "T\r\n1;2;3;4\r\n5;6;7;8\r\nA;P;;\r\nEND\r\nOnly\r\nS;P;;\r\nEND\r\n");
  WriteTableRtfFromText(txt(), rtf(), false);
  const QString t = Read(rtf());
  // 12, 15, 15 and 11 mm from the left margin.
  for (const char* x : {"\\cellx680", "\\cellx1531", "\\cellx2381", "\\cellx3005"})
    EXPECT_TRUE(t.contains(x)) << x;
  EXPECT_TRUE(t.contains("\\sb0\\sa0"));           // no row spacing at 50 %
  EXPECT_FALSE(t.contains("\\clvmgf"));            // no group header
  EXPECT_TRUE(t.contains("{\\f1\\cgrid0 1\\cell }"));  // the first row serves as header
  EXPECT_TRUE(t.contains("\\pard\\plain \\li85\\ql"));  // title indent: offset 0 + 1.5 mm
  // The second block's only line is its area row.
  EXPECT_TRUE(t.contains("\\qc\\ri0\\nowidctlpar\\intbl\\adjustright\\sb0\\sa0 {\\f1\\cgrid0 S\\cell }"));
  EXPECT_EQ(t.count("\\row }"), 3 + 1);

  // A block of a title alone: no table, and "END" is never a row.
  QFile::remove(rtf());
  WriteUtf8(txt(), "Alone\r\nEND\r\n");
  WriteTableRtfFromText(txt(), rtf(), false);
  const QString alone = Read(rtf());
  EXPECT_TRUE(alone.contains("Alone"));
  EXPECT_FALSE(alone.contains("END"));
  EXPECT_FALSE(alone.contains("\\trowd"));
}

TEST_F(ReportTest, MissingEmptyAndUnfinishedInputs) {
  WriteTableRtfFromText(txt(), rtf(), true);  // no input: nothing at all
  EXPECT_FALSE(QFileInfo::exists(rtf()));
  EXPECT_FALSE(QFileInfo::exists(txt()));

  WriteUtf8(txt(), "");
  WriteTableRtfFromText(txt(), rtf(), true);
  EXPECT_FALSE(QFileInfo::exists(rtf()));

  WriteUtf8(txt(), "Title only\r\nh;h;h;h\r\n");  // cut short: a valid document all the same
  WriteTableRtfFromText(txt(), rtf(), true);
  const QString t = Read(rtf());
  EXPECT_TRUE(t.contains("Title only"));
  EXPECT_EQ(t.count('{') - t.count("\\{"), t.count('}') - t.count("\\}"));
}

// Answers every question with Yes a set number of times, then No.
struct TAnswers : TMsgSink {
  int yes = 0, asked = 0;
  int ShowConfirmMsg(const QString&, bool, bool, bool, bool) override {
    return ++asked <= yes ? mrYes : mrNo;
  }
};

TEST_F(ReportTest, ReportHeldByAnotherProgramIsNotOverwritten) {
  WriteUtf8(txt(), kBlock);
  WriteTableRtfFromText(txt(), rtf(), false);
  const QString before = Read(rtf());
  TAnswers answers;
  SetMsgSink(&answers);
  TFileHandle lock;
  ASSERT_TRUE(AcquireFileLock(rtf(), true, lock));
  // The user gives up on the held report: it keeps its blocks and the input
  // keeps the new ones.
  WriteTableRtfFromText(txt(), rtf(), true);
  EXPECT_EQ(answers.asked, 1);
  EXPECT_EQ(Read(rtf()), before);
  EXPECT_GT(QFileInfo(txt()).size(), 0);
  // Retrying after the file was closed appends.
  answers.asked = 0;
  answers.yes = 1;
  ReleaseFileLock(lock);
  WriteTableRtfFromText(txt(), rtf(), true);
  SetMsgSink(nullptr);
  EXPECT_EQ(Read(rtf()).count("Parcel 12"), 2);
  EXPECT_EQ(QFileInfo(txt()).size(), 0);
}

// The author and company of a new document are plain texts: braces and a
// backslash stay text in the document information.
TEST_F(ReportTest, AuthorAndCompanyAsTyped) {
  WriteUtf8(txt(), kBlock);
  WriteTableRtfFromText(txt(), rtf(), true, "Ion {x}", "Firma\\");
  const QMap<QString, QString> info = test::RtfInfoFields(Read(rtf()));
  EXPECT_EQ(info.value("!balanced"), "yes");
  EXPECT_EQ(info.value("author"), "Ion {x}");
  EXPECT_EQ(info.value("operator"), "Ion {x}");
  EXPECT_EQ(info.value("company"), "Firma\\");
}

}  // namespace
