// The search of properties over the sector data: by land identifiers a row
// is looked into only when its identifier range holds one searched, by
// title numbers every row; each property found is a line leading to its
// sector's row, and a stopped search has no final lines.
#include <gtest/gtest.h>

#include "FileUAT.h"
#include "GenUATRules.h"
#include "UATFindProps.h"
#include "UATRenum.h"
#include "WorkRowStore.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

QString Romanian(int, const char* text) { return QString::fromUtf8(text); }

class UATFindProps : public ::testing::Test {
 protected:
  void SetUp() override {
    // Row 1: identifiers 1-10, row 2: 11-20, row 3: 21-30.
    for (int r = 1; r <= 3; ++r) {
      t.SetCell(kUATColSectNr, r, QString::number(r));
      t.SetCell(kUATColIdFirst, r, QString::number(10 * r - 9));
      t.SetCell(kUATColIdLast, r, QString::number(10 * r));
    }
    imob.resize(3);  // row 3 has no data
    imob[1].LstIdTer = {QStringLiteral("5"), QStringLiteral("7")};
    imob[1].LstTP = {QStringLiteral("100/1"), QStringLiteral("200")};
    imob[1].LstSupMas = {1234.5, 99};
    imob[2].LstIdTer = {QStringLiteral("12"), QStringLiteral("x")};
    imob[2].LstTP = {QStringLiteral("200"), QStringLiteral("300")};
  }
  TMemRowStore t{kUATSectorColCount, 4};
  std::vector<TDataImobSC> imob;
};

TEST_F(UATFindProps, ByIdentifiersEachPropertyFoundLeadsToItsRow) {
  TUATFindPropsIn in;
  in.Ids = {5, 12, 25};
  in.NrZecSup = 1;
  std::vector<int> stepped;
  const TUATFindProps f = FindPropertiesReportUAT(
      t, imob, in, Romanian, [&](int r) { return stepped.push_back(r), true; }, [] { return qint64(0); });
  EXPECT_EQ(stepped, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(f.Stopped);
  EXPECT_EQ(f.Count, 2);
  EXPECT_TRUE(f.Lines[1].text.endsWith(QStringLiteral("5,12,25")));
  std::vector<int> rowsFound;
  for (const TCMReportLine& l : f.Lines)
    if (l.row >= 0) rowsFound.push_back(l.row);
  EXPECT_EQ(rowsFound, (std::vector<int>{1, 2}));
  EXPECT_TRUE(f.Lines[3].text.contains(QStringLiteral("ID teren: 5, Sector cadastral 1, Titlu: „100/1”")));
  EXPECT_TRUE(f.Lines[3].text.contains(QStringLiteral("1234.5mp")));
  EXPECT_EQ(f.Lines[3].col, kUATColSectNr);
  EXPECT_TRUE(f.Lines.last(2).front().text.startsWith(QStringLiteral("Timp scurs: ")));
}

TEST_F(UATFindProps, ByTitleEveryRowAndAStopLeavesNoFinalLines) {
  TUATFindPropsIn in;
  in.ByTitle = true;
  in.Answer = QStringLiteral("200");
  in.Titles = UATParseTitleList(in.Answer);
  TUATFindProps f = FindPropertiesReportUAT(t, imob, in, Romanian, {}, {});
  EXPECT_EQ(f.Count, 2) << "row 1's second property and row 2's first";
  f = FindPropertiesReportUAT(t, imob, in, Romanian, [](int r) { return r < 2; }, {});
  EXPECT_TRUE(f.Stopped);
  EXPECT_EQ(f.Count, 1);
  EXPECT_FALSE(f.Lines.last().text.startsWith(QStringLiteral("Timp scurs")));
  EXPECT_EQ(f.Lines.size(), 4) << "the three heading lines and the one found";
}

}  // namespace
