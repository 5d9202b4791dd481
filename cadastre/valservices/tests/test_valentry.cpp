// What the editors hand to the report: the proposed report name, the
// placeholders of empty texts, the page of each editor, and the sector range
// of a UAT table.
#include "PlovitTest.h"
#include "ValEntry.h"
#include "WorkRowStore.h"

namespace plovit::cadastre {
namespace {

TEST(ValEntry, ReportNamePlaceholdersAndPage) {
  TValReportArgs a;
  a.FileName = QStringLiteral("/w/Lucrari/S7.v2.SCxml");
  a.Mode = tmSC;
  TValReportStart s = PrepareValReportArgs(a);
  EXPECT_EQ(s.ReportName, QStringLiteral("/w/Lucrari/S7.v2 - Raport calcul valori"));
  EXPECT_EQ(s.Args.TipCopie, QStringLiteral(". . . . . . . . . . . . . . . ."));
  EXPECT_EQ(s.Args.TipCopie.count(u'.'), 16);
  EXPECT_EQ(s.Args.NrSect, QStringLiteral(". . . . . . ."));
  EXPECT_FALSE(s.PerHectarePage);
  a.FileName = QStringLiteral("UAT Floresti.UATxml");
  a.TipCopie = QStringLiteral("copie");
  a.NrSect = QStringLiteral("3-9");
  a.Mode = tmUAT;
  s = PrepareValReportArgs(a);
  EXPECT_EQ(s.ReportName, QStringLiteral("UAT Floresti - Raport calcul valori"));
  EXPECT_EQ(s.Args.TipCopie, QStringLiteral("copie"));
  EXPECT_EQ(s.Args.NrSect, QStringLiteral("3-9"));
  EXPECT_TRUE(s.PerHectarePage);
}

TEST(ValEntry, SectorRangeOfTheIntegerSectors) {
  const std::vector<std::pair<std::vector<const char*>, const char*>> cases = {
      {{"12", "3", "x", "", "10"}, "3-12"}, {{" 7 ", "7"}, "7"}, {{"a", "2b", ""}, ""}, {{}, ""},
      // A sector number is a whole number from 0 up that fits 32 bits: "-5"
      // would make the range read "-5-9".
      {{"-5", "4", "3000000000", "9"}, "4-9"}, {{"0", "-1"}, "0"}};
  for (const auto& [cells, want] : cases) {
    TMemRowStore g(8, int(cells.size()) + 1);
    for (size_t i = 0; i < cells.size(); ++i) g.SetCell(2, int(i) + 1, QString::fromLatin1(cells[i]));
    EXPECT_EQ(UatSectorRange(g), QString::fromLatin1(want));
  }
}

}  // namespace
}  // namespace plovit::cadastre
