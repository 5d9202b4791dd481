// The table of assigned cadastral numbers: the script's drawing call with
// the plan's scale and the table's greatest height, the line that tells the
// waiting window, nothing without rows; run twice in the simulated CAD it
// leaves one table block.

#include <gtest/gtest.h>

#include "CadsimTest.h"
#include "CfgTabVUD.h"
#include "DeliveryFixture.h"
#include "TabNrCadAtrib.h"

namespace {
// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();
}  // namespace

using namespace deliverytest;

namespace {

QStringList ScriptLines(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
}

QString DrawCall(const QStringList& lines) {
  for (const QString& l : lines)
    if (l.startsWith("(setq LstRslt (DesTabelFromLst ")) return l;
  return {};
}

}  // namespace

TEST_F(DeliveryTest, TableOfAssignedNumbersScriptAndItsBlock) {
  TCfgTabNCA cfg;
  cfg.Init();
  const QString lsp = dir.filePath("tabnc.lsp");
  const QStringList rows = {QString::fromUtf8("1•50101"), QString::fromUtf8("2•50102"), QString::fromUtf8("3•50103")};

  // No rows, or a work without data: nothing written.
  EXPECT_FALSE(SaveTabNrCadAtrib(work, 0, lsp, {}, cfg, 277, 500));
  TFileDocCad empty(true);
  empty.SetStringsGridColsSize(kSectorColCount);
  empty.SetStringsGridRowsSize(2);
  EXPECT_FALSE(SaveTabNrCadAtrib(empty, 0, lsp, rows, cfg, 277, 500));
  EXPECT_FALSE(QFile::exists(lsp));

  ASSERT_TRUE(SaveTabNrCadAtrib(work, 0, lsp, rows, cfg, 277, 500));
  QStringList lines = ScriptLines(lsp);
  QString call = DrawCall(lines);
  EXPECT_TRUE(call.contains(" 0.5 htxt fonttxt fonttxt T 267.0 SpV nil 0.0 Glin Glin Glin Glin nil nil ")) << call.toStdString();
  EXPECT_TRUE(call.endsWith("\"\" \"\" \"\" \"\" LstTxtCap LstTxtData T))")) << call.toStdString();
  EXPECT_FALSE(lines.join('\n').contains("FILE_SAVED"));
  EXPECT_TRUE(lines.contains("(setq entblk (MakeAnonimBlkExData (car LstRslt) (cadr LstRslt) 1.0 16))"));

  // Scale 1:2000, a fixed height, no limit, a window that waits.
  cfg.Hmax = 150;
  cfg.UseHmax = false;
  ASSERT_TRUE(SaveTabNrCadAtrib(work, 4660, lsp, rows, cfg, 277, 2000));
  lines = ScriptLines(lsp);
  call = DrawCall(lines);
  EXPECT_TRUE(call.contains(" 2.0 htxt fonttxt fonttxt nil 150.0 SpV ")) << call.toStdString();
  EXPECT_TRUE(lines.contains("(if (= (type qqsm) 'EXRXSUBR) (qqsm \"4660\" \"FILE_SAVED\"))"))
      << lines.join('\n').toStdString();

  // Twice in the simulated CAD: the second run erases the first table.
  cfg.Init();
  ASSERT_TRUE(SaveTabNrCadAtrib(work, 0, lsp, rows, cfg, 277, 500));
  cadsimtest::Sim sim;
  // The user's pick of the table's place.
  sim.Eval("(setq pause '(1000.0 2000.0 0.0))");
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(sim.RunFile(lsp)) << sim.Log().toStdString();
    EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  }
  EXPECT_EQ(sim.Eval("(sslength (ssget \"_X\" '((0 . \"INSERT\"))))"), "1") << sim.Log().toStdString();
  // The insert at the user's pick, tagged 16; its block holds the captions
  // and the numbers at the plan's scale (1.8 mm at 1:500 is 0.9).
  const QString ins = sim.Eval("(entget (ssname (ssget \"_X\" '((0 . \"INSERT\"))) 0) '(\"PLOVIT\"))");
  EXPECT_TRUE(ins.contains("(10 1000.0 2000.0 0.0)")) << ins.toStdString();
  EXPECT_TRUE(ins.contains("(1070 . 16)")) << ins.toStdString();
  const qsizetype b = ins.indexOf("(2 . \"") + 6;
  const QString name = ins.mid(b, ins.indexOf('"', b) - b);
  const QString dump = sim.s.Dump();
  const qsizetype at = dump.indexOf("BLOCK \"" + name + "\"");
  ASSERT_GE(at, 0) << name.toStdString();
  const QString block = dump.mid(at, dump.indexOf("\nBLOCK", at + 1) - at);
  for (const char* t : {"Nr. cadastral", "1=\"50101\"", "1=\"50103\"", "40=0.9 1=\"3\""})
    EXPECT_TRUE(block.contains(QString::fromUtf8(t))) << t << "\n" << block.toStdString();
}

// The layout dialog keeps a caption ready for RTF (a typed brace as "\{", a
// line break as "\par "); the drawn table shows the caption as typed.
TEST_F(DeliveryTest, TableOfAssignedNumbersCaptionsAsTyped) {
  TCfgTabNCA cfg;
  cfg.Init();
  cfg.CfgTab.HeadLin1[1] = QStringLiteral("Nr. \\{cad\\}\\par nou");
  const QString lsp = dir.filePath("tabnc.lsp");
  ASSERT_TRUE(SaveTabNrCadAtrib(work, 0, lsp, {QString::fromUtf8("1•50101")}, cfg, 277, 500));
  cadsimtest::Sim sim;
  sim.Eval("(setq pause '(1000.0 2000.0 0.0))");
  ASSERT_TRUE(sim.RunFile(lsp)) << sim.Log().toStdString();
  const QString cap = sim.Eval("(cadr LstTxtCap)");
  EXPECT_TRUE(cap.startsWith(QStringLiteral("\"Nr. {cad}"))) << cap.toStdString();
  EXPECT_FALSE(cap.contains(QStringLiteral("par"))) << cap.toStdString();
  const QString dump = sim.s.Dump();
  // The drawn text: its braces escaped once, as the text object wants them,
  // and the typed line break.
  EXPECT_TRUE(dump.contains(QStringLiteral("Nr. \\\\{cad\\\\}\\nnou"))) << dump.toStdString();
  EXPECT_FALSE(dump.contains(QStringLiteral("par nou"))) << dump.toStdString();
}
