// The point-code table: the file format, code texts and their interpretation.
#include "FisCod.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;

namespace {

QString WriteCod(const QTemporaryDir& dir, const QByteArray& text) {
  const QString name = dir.filePath("coduri.cod");
  QFile f(name);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
  return name;
}

}  // namespace

TEST(PointCodes, LoadingTheFile) {
  QTemporaryDir dir;
  const QString f = WriteCod(dir, "; comentariu\n GARD = Garden = 3 = blk = TREE1 = 0 \nCASA=Casă\n"
                                  "POM=Pom=7=SHP=P1=2.5\nINF1=Info=2=INFO=BLKI=\nFARA\n=fara cod\n");
  ASSERT_EQ(LoadCodFile(f), kCodOk);
  const TCodeTable& t = CodeTable();
  ASSERT_EQ(t.CodeCount(), 4);
  EXPECT_EQ(t.Entries[0].Code, QStringLiteral("GARD"));
  EXPECT_EQ(t.Entries[0].Descr, QStringLiteral("Garden"));
  EXPECT_EQ(t.Entries[0].Level, 3);
  EXPECT_EQ(t.Entries[0].Kind, ckBlock);
  EXPECT_EQ(t.Entries[0].Symbol, QStringLiteral("TREE1"));
  EXPECT_EQ(t.Entries[0].Size, 1);
  EXPECT_EQ(t.Entries[1].Level, 7);  // the highest level of the file
  EXPECT_EQ(t.Entries[1].Kind, ckNone);
  EXPECT_EQ(t.Entries[1].Size, 0);
  EXPECT_EQ(t.Entries[2].Size, 2.5);

  QByteArray many;
  for (int i = 0; i < 1001; ++i) many += "C" + QByteArray::number(i) + "=d\n";
  ASSERT_EQ(LoadCodFile(WriteCod(dir, many)), kCodOk);
  EXPECT_EQ(CodeTable().CodeCount(), 1000);
  EXPECT_EQ(LoadCodFile(WriteCod(dir, "; nimic\n")), kCodNoCode);
  EXPECT_EQ(LoadCodFile(dir.filePath("lipsa.cod")), kCodFileMissing);
  EXPECT_EQ(LoadCodFile(QString()), kCodOk);
  EXPECT_EQ(CodeTable().CodeCount(), 0);
}

TEST(PointCodes, CodeTextsAndInterpretation) {
  QTemporaryDir dir;
  ASSERT_EQ(LoadCodFile(WriteCod(dir, "GARD=Garden=3\nINF1=Informație=2=INFO=BLKI=1.5\nPOM=Pom=5=SHP=P1=2\n")), kCodOk);
  EXPECT_EQ(SplitCodes(QStringLiteral(" ,GARD;;X7_ ")), (QStringList{"GARD", "X7"}));
  EXPECT_EQ(GetCodePart(QStringLiteral("A-B-C"), 2), QStringLiteral("B"));
  EXPECT_EQ(GetCodePart(QStringLiteral("A-B-C"), 4), QString());
  QString d;
  uint8_t level = 0;
  InterpretPointCode(QStringLiteral("GARD-X7"), d, level);
  EXPECT_EQ(d, QStringLiteral("Garden-X7"));
  EXPECT_EQ(level, 3);
  InterpretPointCode(QStringLiteral("Y1"), d, level);
  EXPECT_EQ(d, QStringLiteral("Y1"));
  EXPECT_EQ(level, 5);
  InterpretPointCode(QStringLiteral("INF1-Note"), d, level);
  EXPECT_EQ(d, QStringLiteral("Informație"));
  QString blk, shp, info;
  double size = 0;
  GetCodeSymbols(QStringLiteral("INF1-Note"), blk, shp, info, size);
  EXPECT_EQ(blk, QStringLiteral("BLKI"));
  EXPECT_EQ(info, QStringLiteral("Note"));
  EXPECT_EQ(size, 1.5);
  GetCodeSymbols(QStringLiteral("GARD POM"), blk, shp, info, size);
  EXPECT_EQ(shp, QStringLiteral("P1"));
  EXPECT_TRUE(blk.isEmpty());
  EXPECT_TRUE(CodeInCodeList(QStringLiteral("X7"), QStringLiteral("GARD;X7")));
  EXPECT_FALSE(CodeInCodeList(QStringLiteral("x7"), QStringLiteral("GARD;X7")));
  EXPECT_TRUE(CodeHasSymbol(QStringLiteral("POM")));
  EXPECT_FALSE(CodeHasSymbol(QStringLiteral("GARD")));
  EXPECT_EQ(JoinCodes(QStringLiteral("A B"), QStringLiteral("C")), QStringLiteral("A-B-C"));
}
