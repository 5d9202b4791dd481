// The attribute table against an independent list (tests/data/attrib_table.tsv):
// number, default name, description, group and colour of all 285 attributes;
// names unique and none found inside another; the PAD annex texts; the
// small text routines.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include "AttribTable.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

using namespace plovit::cadastre;

namespace {

struct AttribTableTestRow {
  int nr, grp;
  QString name, desc;
};

std::vector<AttribTableTestRow> AttribTableTestRows() {
  std::vector<AttribTableTestRow> rows;
  QFile f(plovit::test::TestDataDir() + QStringLiteral("/data/attrib_table.tsv"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QStringList c = QString::fromUtf8(line).split(u'\t');
    EXPECT_EQ(c.size(), 4) << line.constData();
    if (c.size() == 4) rows.push_back({c[0].toInt(), c[2].toInt(), c[1], c[3]});
  }
  return rows;
}

}  // namespace

TEST(AttribTable, EveryRowMatchesTheIndependentList) {
  const auto rows = AttribTableTestRows();
  ASSERT_EQ(int(rows.size()), kAtribCount);
  const TLstTipAtrib& t = DefaultLstTipAtrib();
  // Colours of the 25 groups (red, green, blue).
  const int colours[kAtribGrupCount][3] = {
      {255, 255, 224}, {128, 128, 0},   {221, 160, 221}, {0, 128, 128},   {192, 220, 192}, {240, 128, 128},
      {100, 149, 237}, {255, 140, 0},   {154, 205, 50},  {222, 184, 135}, {175, 238, 238}, {143, 188, 143},
      {255, 218, 185}, {72, 209, 204},  {255, 215, 0},   {124, 252, 0},   {210, 180, 140}, {147, 112, 219},
      {240, 230, 140}, {176, 196, 222}, {188, 143, 143}, {0, 191, 255},   {107, 142, 35},  {255, 140, 0},
      {255, 255, 0}};
  int indexed = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.nr);
    EXPECT_EQ(t[r.nr].id, r.name);
    EXPECT_EQ(t[r.nr].Name, r.desc);
    EXPECT_EQ(t[r.nr].idxGrp, r.grp);
    const auto* c = colours[r.grp];
    EXPECT_EQ(t[r.nr].Color, uint32_t(c[0] | c[1] << 8 | c[2] << 16));
    EXPECT_EQ(IsIndexedAtrib(r.nr), r.name.endsWith(QLatin1String("_XX")));
    indexed += IsIndexedAtrib(r.nr);
  }
  EXPECT_EQ(indexed, 41);
  EXPECT_EQ(int(atNUME_PREN_AUT), 0);
  EXPECT_EQ(int(atNOTA_SUBSOL), 284);
  EXPECT_EQ(int(atBIFA_XX), 49);
  EXPECT_EQ(int(atRTF_TAB_SUP_T_IMOB_XX), 268);
  EXPECT_EQ(AtribGrupNames()[0], QStringLiteral("Autorizat"));
  EXPECT_EQ(AtribGrupNames()[18], QString::fromUtf8("Descrierea imobilelor şi a construcţiilor"));
  EXPECT_EQ(AtribGrupNames()[24], QStringLiteral("General"));
}

TEST(AttribTable, NamesUniqueAndNoneInsideAnother) {
  const TLstTipAtrib& t = DefaultLstTipAtrib();
  QSet<QString> seen;
  for (const auto& r : t) {
    EXPECT_FALSE(r.id.isEmpty());
    seen.insert(r.id);
  }
  EXPECT_EQ(seen.size(), kAtribCount);
  // Models are completed by plain substring replacement: with XX made a
  // number, a name may only stand inside a longer name of its own family.
  for (int n : {1, 5, 12, 99})
    for (int i = 0; i < kAtribCount; ++i)
      for (int j = 0; j < kAtribCount; ++j) {
        if (i == j) continue;
        const QString a = GetIndexedAtribName(t[i].id, n), b = GetIndexedAtribName(t[j].id, n);
        EXPECT_FALSE(b.contains(a)) << a.toStdString() << " in " << b.toStdString();
      }
}

TEST(AttribTable, IndexedNamesAndTextRoutines) {
  EXPECT_EQ(GetIndexedAtribName(QStringLiteral("NUME_PERS_XX"), 12), QStringLiteral("NUME_PERS_12"));
  EXPECT_EQ(GetIndexedAtribName(QStringLiteral("ACT_XX"), 1), QStringLiteral("ACT_1"));
  EXPECT_EQ(GetIndexedAtribName(QStringLiteral("NR_LUCR"), 3), QStringLiteral("NR_LUCR"));
  EXPECT_EQ(GetAtribPlainText(QStringLiteral("a\\tb\\nc")), QStringLiteral("a\tb\nc"));
  const QString rtf = GetAtribRtfText(QStringLiteral("C:\\x\\ny{z}\\tw"));
  EXPECT_EQ(rtf, QStringLiteral("C:/x\\par y\\{z\\}\\tab\\tab w"));
  EXPECT_TRUE(IsCharInArray(u';', QStringLiteral(",;")));
  EXPECT_FALSE(IsCharInArray(u'.', QStringLiteral(",;")));
  EXPECT_EQ(AtribDots(4), QStringLiteral(". . . ."));
  EXPECT_EQ(AtribWords(3), QStringLiteral("3 (trei)"));
  EXPECT_EQ(AtribWords(2), QString::fromUtf8("2 (două)"));
  EXPECT_EQ(AtribWords(1000), QStringLiteral("1000"));
  EXPECT_EQ(AtribRtfStored(QStringLiteral("A{b}\\c")), QStringLiteral("A\\{b\\}\\\\c"));
  EXPECT_EQ(AtribEscapesToRtf(QStringLiteral("a\\r\\nb\\nc\\td\\e{")),
            QStringLiteral("a\\par b\\par c\\tab d/e\\{"));
}

TEST(AttribTable, PadAnnexTextsAndContestationNames) {
  EXPECT_EQ(DefaultItemTextePAD(2).NrAnexa, QStringLiteral("17"));
  EXPECT_EQ(DefaultItemTextePAD(5).TitluLin2, QStringLiteral("cu propunerea de dezlipire"));
  EXPECT_EQ(DefaultItemTextePAD(13).NrAnexa, QStringLiteral("16"));
  EXPECT_TRUE(DefaultItemTextePAD(1).NrAnexa.isEmpty());
  EXPECT_TRUE(DefaultItemTextePAD(-1).TitluLin1.isEmpty());
  EXPECT_TRUE(DefaultItemTextePAD(15).NrAnexa.isEmpty());
  EXPECT_EQ(ContestAtribs()[0].Name, QStringLiteral("NR_CER_RECTIF"));
  EXPECT_EQ(ContestAtribs()[10].Name, QStringLiteral("REPREZ_LEG_CONTESTATAR"));
  for (const auto& c : ContestAtribs()) EXPECT_TRUE(c.Value.isEmpty());
}
