// The configuration file: reading with defaults, writing back byte for byte,
// the colour levels, the model names with "¡" and the refusal of "," in texts.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "PlovCfgFile.h"
#include "WinFct.h"

using namespace plovit::app;

namespace {

QByteArray Utf16(const QString& text) {
  QByteArray out("\xFF\xFE", 2);
  out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  return out;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}

class CfgFile : public ::testing::Test {
 protected:
  void SetUp() override { plovit::SetProgramFormat(); }
  QTemporaryDir dir;
  QString Prog() const { return dir.path() + '/'; }
};

}  // namespace

TEST_F(CfgFile, TableHasEveryPositionOnce) {
  const int counts[18] = {0, 0, 0, 0, 0, 0, 14, 4, 18, 9, 10, 48, 7, 24, 15, 26, 22, 14};
  int seen[18] = {};
  int lastPos[18] = {};
  for (const CfgField& f : CfgFields()) {
    ASSERT_GE(f.line, 6);
    ASSERT_LE(f.line, 17);
    EXPECT_EQ(f.pos, lastPos[f.line] + 1) << f.field;
    lastPos[f.line] = f.pos;
    ++seen[f.line];
  }
  for (int l = 6; l <= 17; ++l) EXPECT_EQ(seen[l], counts[l]) << l;
}

TEST_F(CfgFile, InitialValuesWriteAndReadBackByteForByte) {
  TPlovCfgFile cfg(Prog());
  EXPECT_DOUBLE_EQ(cfg.Real("CfgPlan", "scpl"), 1000);
  EXPECT_EQ(cfg.caleBlk, "Symb1000/");
  cfg.SetReal("CfgPlan", "scpl", 500);
  cfg.palNivCul = QByteArray("\x0A\x14\xFF", 3);
  const QString a = dir.filePath("a.cfg"), b = dir.filePath("b.cfg");
  ASSERT_TRUE(cfg.WriteCfgToFile(a));
  const QByteArray bytes = ReadAll(a);
  EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
  EXPECT_TRUE(bytes.endsWith(QByteArray("\r\0\n\0", 4)));
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                          (bytes.size() - 2) / 2);
  const QStringList lines = text.split("\r\n");
  ASSERT_GE(lines.size(), 18);
  EXPECT_TRUE(lines[6].startsWith("500.0,")) << lines[6].toStdString();
  EXPECT_EQ(lines[17], "0A14FF");

  TPlovCfgFile back(Prog());
  back.ReadCfgFromFile(a, true);
  ASSERT_TRUE(back.WriteCfgToFile(b));
  EXPECT_EQ(ReadAll(b), bytes);
  EXPECT_DOUBLE_EQ(back.Real("CfgPlan", "scpl"), 500);
  EXPECT_EQ(back.palNivCul, cfg.palNivCul);
}

TEST_F(CfgFile, InvalidAndMissingValuesTakeTheirDefault) {
  const QString f = dir.filePath("c.cfg");
  // Blanks around commas, no final comma, a scale out of range, and short lines.
  Write(f, Utf16("a.cod\r\nb.lay\r\nc.lin\r\nd.shx\r\n\r\n1 , .xyz ,,.r\r\n-5,abc\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n0A14\r\n0A1\r\n00\r\n"));
  TPlovCfgFile cfg(Prog());
  cfg.ReadCfgFromFile(f, true);
  EXPECT_EQ(cfg.Int("CfgFile", "tipnez"), 1);
  EXPECT_EQ(cfg.Text("CfgFile", "ExtCoo"), ".xyz");
  EXPECT_EQ(cfg.Text("CfgFile", "ExtRad"), ".r");
  EXPECT_EQ(cfg.Int("CfgFile", "BChCsv"), 59);
  EXPECT_DOUBLE_EQ(cfg.Real("CfgPlan", "scpl"), 1000);
  EXPECT_EQ(cfg.caleBlk, "");
  EXPECT_EQ(cfg.palNivCul, QByteArray("\x0A\x14\x0A", 3));
  EXPECT_TRUE(cfg.CfgLoaded());

  // An empty file changes nothing; a file read once is not read again.
  TPlovCfgFile keep(Prog());
  keep.palNivCul = "\x05";
  Write(f, QByteArray());
  keep.ReadCfgFromFile(f, false);
  EXPECT_EQ(keep.palNivCul, QByteArray("\x05"));
  EXPECT_DOUBLE_EQ(ReadCfgPlanScale(dir.filePath("none.cfg")), 1000);
}

TEST_F(CfgFile, CommasInTexts) {
  TPlovCfgFile cfg(Prog());
  EXPECT_TRUE(cfg.SetText("CfgInstrTran", "MtrFileDGE", "Model,A.grd"));
  EXPECT_FALSE(cfg.SetText("CfgPuncte", "CodGrf", "a,b"));  // refused: it would shift the line
  EXPECT_EQ(cfg.Text("CfgPuncte", "CodGrf"), "Grf");
  const QString f = dir.filePath("m.cfg");
  ASSERT_TRUE(cfg.WriteCfgToFile(f));
  const QByteArray bytes = ReadAll(f);
  EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
                  .contains(QString::fromUtf8("Model¡A.grd,")));
  TPlovCfgFile back(Prog());
  back.ReadCfgFromFile(f, true);
  EXPECT_EQ(back.Text("CfgInstrTran", "MtrFileDGE"), "Model,A.grd");
}

TEST_F(CfgFile, ColourLevelsAreCutAt1016) {
  TPlovCfgFile cfg(Prog());
  cfg.palNivCul = QByteArray(1017, '\x07');
  const QString f = dir.filePath("p.cfg");
  ASSERT_TRUE(cfg.WriteCfgToFile(f));
  TPlovCfgFile back(Prog());
  back.ReadCfgFromFile(f, true);
  EXPECT_EQ(back.palNivCul.size(), 1016);
}

TEST_F(CfgFile, NamesInTheProgramFolderAreRelative) {
  Write(dir.filePath("Plovit.cod"), "x");
  TPlovCfgFile cfg(Prog());
  EXPECT_EQ(cfg.dfCod, "Plovit.cod");
  EXPECT_EQ(cfg.RelativeFileName("/elsewhere/x.cod"), "/elsewhere/x.cod");
}
