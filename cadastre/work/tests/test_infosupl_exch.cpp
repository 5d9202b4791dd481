// The neighbour texts of a "TEXTS_SAVED" answer and of a pasted text, the
// study-zone outline of "POLY_SAVED", and the request lines.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FisUtil.h"
#include "InfoSuplExch.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

QString Or(const std::optional<QString>& v) { return v ? *v : QStringLiteral("<kept>"); }

}  // namespace

TEST(InfoSuplExch, TextsSavedLines) {
  struct Case {
    QStringList lines;
    const char* n;
    const char* s;
    const char* e;
    const char* v;
  } cases[] = {
      {{"VEC_SUD=  drum de exploatare  "}, "<kept>", "drum de exploatare", "<kept>", "<kept>"},
      {{"VEC_NORD=", "VEC_EST=Pop=Ion", "VEC_VEST=x", "VEC_SUD=y"}, "", "y", "Pop=Ion", "x"},
      {{"vec_nord=lower", " VEC_NORD=indented", "NORD=x", "TEXTS_SAVED"}, "<kept>", "<kept>", "<kept>", "<kept>"},
      {{"VEC_NORD=a", "VEC_NORD=b"}, "b", "<kept>", "<kept>", "<kept>"},
      {{}, "<kept>", "<kept>", "<kept>", "<kept>"},
  };
  for (const Case& c : cases) {
    const TVecTexts t = ParseTextsSaved(c.lines);
    const QString where = c.lines.join('|');
    EXPECT_EQ(Or(t[vdNord]), QString::fromUtf8(c.n)) << where.toStdString();
    EXPECT_EQ(Or(t[vdSud]), QString::fromUtf8(c.s)) << where.toStdString();
    EXPECT_EQ(Or(t[vdEst]), QString::fromUtf8(c.e)) << where.toStdString();
    EXPECT_EQ(Or(t[vdVest]), QString::fromUtf8(c.v)) << where.toStdString();
  }
}

TEST(InfoSuplExch, TextsSavedFileIsEmptiedAfterReading) {
  QTemporaryDir dir;
  const QString f = dir.filePath("Plovit.$$$");
  ASSERT_TRUE(SaveListToFile({"VEC_SUD=Str. Lungă", "other"}, f, etUnicode));
  TVecTexts t;
  ASSERT_TRUE(ReadTextsSavedFile(f, t));
  EXPECT_EQ(Or(t[vdSud]), QString::fromUtf8("Str. Lungă"));
  EXPECT_FALSE(t[vdNord]);
  EXPECT_EQ(QFileInfo(f).size(), 0);
  EXPECT_FALSE(ReadTextsSavedFile(dir.filePath("missing.$$$"), t));
}

TEST(InfoSuplExch, PasteParserOverDirectionTextsSeparatorsAndNames) {
  struct Case {
    const char* text;
    const char* n;
    const char* s;
    const char* e;
    const char* v;
  } cases[] = {
      {"Nord: Popescu Ion,", "Popescu Ion", "<kept>", "<kept>", "<kept>"},
      {"Vest - drum comunal;", "<kept>", "<kept>", "<kept>", "drum comunal"},
      {"la N   Str. Morii", "Str. Morii", "<kept>", "<kept>", "<kept>"},
      {"Nord: Ionescu Estera", "Ionescu Estera", "<kept>", "<kept>", "<kept>"},   // "Est" inside a name
      {"Nord: Popa Sud", "Popa Sud", "<kept>", "<kept>", "<kept>"},               // "Sud" as a family name
      {"Sudul: x", "<kept>", "<kept>", "<kept>", "<kept>"},                       // not the word
      {"Nord: A\nSud: B\nEst: C\nVest: D.", "A", "B", "C", "D"},
      {"Nord: A\nNord: B", "B", "<kept>", "<kept>", "<kept>"},                     // a later line wins
      {"Nord: A, Sud: B", "A, Sud: B", "B", "<kept>", "<kept>"},                   // one line, two directions
      {"Nord:   ", "<kept>", "<kept>", "<kept>", "<kept>"},                        // nothing after the word
      {"fara directii", "<kept>", "<kept>", "<kept>", "<kept>"},
      {"  \n\n", "<kept>", "<kept>", "<kept>", "<kept>"},
      {"EST: 12 Pădure", "<kept>", "<kept>", "12 Pădure", "<kept>"},
  };
  for (const Case& c : cases) {
    const TVecTexts t = ParseVecPaste(QString::fromUtf8(c.text));
    EXPECT_EQ(Or(t[vdNord]), QString::fromUtf8(c.n)) << c.text;
    EXPECT_EQ(Or(t[vdSud]), QString::fromUtf8(c.s)) << c.text;
    EXPECT_EQ(Or(t[vdEst]), QString::fromUtf8(c.e)) << c.text;
    EXPECT_EQ(Or(t[vdVest]), QString::fromUtf8(c.v)) << c.text;
  }
  EXPECT_TRUE(HasVecWords("la nord"));
  EXPECT_TRUE(HasVecWords("x N y"));
  EXPECT_FALSE(HasVecWords("Popescu Ion"));
}

TEST(InfoSuplExch, PolySavedFillsTheOutlineOnlyWithPoints) {
  QTemporaryDir dir;
  const QString f = dir.filePath("Plovit.$$$");
  TLstParcPoint zone(1);
  zone[0].X = 7;
  ASSERT_TRUE(SaveListToFile({"ENT_POLY", "2A", "END"}, f, etANSI));
  EXPECT_FALSE(ReadPolySavedFile(f, zone));
  ASSERT_EQ(zone.size(), 1u);
  EXPECT_EQ(zone[0].X, 7);
  ASSERT_TRUE(SaveListToFile({"ENT_POLY", "2A", "1 100.5 200.25", "2 110 200.25", "3 110 210", "END"}, f, etANSI));
  EXPECT_TRUE(ReadPolySavedFile(f, zone));
  ASSERT_EQ(zone.size(), 3u);
  EXPECT_EQ(zone[0].X, 100.5);
  EXPECT_EQ(zone[2].Y, 210);
  EXPECT_EQ(QFileInfo(f).size(), 0);
}

TEST(InfoSuplExch, RequestLines) {
  EXPECT_EQ(SelVecImobLines(11, 22, "1F3"), (QStringList{"11", "22", "1F3"}));
  EXPECT_EQ(SelVecImobLines(11, 22, ""), (QStringList{"11", "22"}));
  EXPECT_EQ(SelEntPolyLines(11, 22, true), (QStringList{"11", "22", "T", "T"}));
}
