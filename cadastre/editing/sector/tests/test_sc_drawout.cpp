// What the sector editor hands the CAD and Google Earth: the lines of the
// drawn table of assigned numbers with the faults that stop it, the rows
// Google Earth cannot show, the proposed Google Earth file name.
#include <QDir>

#include "CfgTabVUD.h"
#include "Imobil.h"
#include "Parcela.h"
#include "PlovCfgFile.h"
#include "SCDrawOut.h"
#include "SCTestKit.h"
#include "VudGlobals.h"
#include "WorkOutputsGE.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

// A sector property whose land has n sub-parcels, with its numbers.
QString Prop(int subparcels, const char* nrCad, const char* nrIE = "") {
  TImobil im;
  im.FImobilType = kImobCadGen;
  im.FAddress.SetAddressSiruta(201);
  im.FNrCad = QString::fromLatin1(nrCad);
  im.FNrIE = QString::fromLatin1(nrIE);
  auto* land = new TParcela;
  land->SetIsTeren(true);
  for (int i = 0; i < subparcels; ++i) land->SubParceleList.Add();
  im.Parcele.Add(land);
  return im.SaveToCsvString(u',');
}

class SCDrawOut : public sctest::SCFixture {
 protected:
  void Fill(const QStringList& descs) {
    TMemRowStore fresh(kSectorColCount, int(descs.size()) + 1);
    for (int r = 1; r <= descs.size(); ++r) {
      fresh.SetCell(wcIdTeren, r, QStringLiteral("ID%1").arg(r));
      fresh.SetCell(wcImobil, r, descs[r - 1]);
    }
    rows.TakeRows(fresh);
  }
  static QString B(const char* a, const char* b) {
    return QString::fromLatin1(a) + QChar(ChSepBullet) + QString::fromLatin1(b) + QChar(ChSepBullet);
  }
};

TEST_F(SCDrawOut, TabLinesOnlyForPropertiesWithSubparcelsInTheLayoutsColumns) {
  Fill({Prop(2, "100"), Prop(0, "150"), Prop(1, "200", "IE5")});
  TCfgTabNCA tab;
  tab.ColData1 = cdtNrCrt, tab.ColData2 = cdtNrCadIe;
  TSCTabNCALines t = SCTabNCALines(rows, tab);
  EXPECT_EQ(t.msg, 0);
  // The IE number wins over the cadastral number; row 2 has no sub-parcel.
  EXPECT_EQ(t.lines, QStringList({B("1", "100"), B("3", "IE5")}));
  tab.ColData1 = cdtIdTeren, tab.ColData2 = cdtNrCrt;
  t = SCTabNCALines(rows, tab);
  EXPECT_EQ(t.lines, QStringList({B("ID1", "1"), B("ID3", "3")}));
}

TEST_F(SCDrawOut, TabLinesStopAtTheFirstRowThatDoesNotRead) {
  const struct {
    QStringList descs;
    int msg, row;
  } cases[] = {
      {{Prop(1, "1"), QString(), QStringLiteral("not a property")}, 78, 2},  // an empty description first
      {{Prop(1, "1"), QStringLiteral("not a property"), QString()}, 77, 2},
      {{Prop(0, "1"), Prop(0, "2")}, 729, -1},  // every description reads, no sub-parcel
  };
  for (const auto& c : cases) {
    Fill(c.descs);
    const TSCTabNCALines t = SCTabNCALines(rows, TCfgTabNCA{});
    EXPECT_EQ(t.msg, c.msg) << c.msg;
    EXPECT_EQ(t.row, c.row) << c.msg;
    EXPECT_TRUE(t.lines.isEmpty()) << c.msg;
    if (c.msg == 77) { EXPECT_FALSE(t.why.isEmpty()) << "the reader's reason is lost"; }
  }
}

TEST(SCRowNotForGE, TheFirstRowWithoutIdentifierOrThreePoints) {
  const auto outline = [](int points) {
    auto p = std::make_unique<TParcela>();
    for (int i = 0; i < points; ++i) p->AddPoint(100.0 * i, 50.0 * (i % 2));
    return p;
  };
  TMemRowStore rows(kSectorColCount, 5);
  rows.SetCell(wcIdTeren, 1, QStringLiteral("1"));
  rows.SetOutline(1, outline(3));
  // Row 2 stays empty and is skipped.
  rows.SetCell(wcIdTeren, 3, QStringLiteral("3"));
  rows.SetOutline(3, outline(4));
  rows.SetCell(wcIdTeren, 4, QStringLiteral("4"));
  rows.SetOutline(4, outline(4));
  int col = -1;
  EXPECT_EQ(SCRowNotForGE(rows, &col), -1);
  rows.SetOutline(4, outline(2));
  EXPECT_EQ(SCRowNotForGE(rows, &col), 4);
  EXPECT_EQ(col, int(wcHandle));
  rows.SetCell(wcIdTeren, 3, QStringLiteral("  "));
  EXPECT_EQ(SCRowNotForGE(rows, &col), 3);
  EXPECT_EQ(col, int(wcIdTeren));
  rows.SetCell(wcIdTeren, 3, QStringLiteral("3"));
  rows.TakeOutline(3);
  EXPECT_EQ(SCRowNotForGE(rows, &col), 3) << "a row without an outline";
  EXPECT_EQ(col, int(wcHandle));
}

TEST(SCProposedGEFile, TheFilesBaseNameBesideOrInsideTheStartFolder) {
  const QString dir = QDir::cleanPath(QDir::tempPath() + QStringLiteral("/ge"));
  const QString other = QDir::cleanPath(QDir::tempPath() + QStringLiteral("/other"));
  const struct {
    QString sector, dwg, initial;
    bool nrPost;
    QString out;
  } cases[] = {
      {dir + "/S12.SCxml", dir + "/plan.dwg", dir, false, "S12.kmz"},
      {dir + "/S12.SCxml", {}, dir, true, "NrPost - S12.kmz"},
      {{}, "  " + dir + "/plan.dwg ", dir, false, "plan.kmz"},  // the drawing when no sector file
      {dir + "/S12.SCxml", {}, other, false, dir + "/S12.kmz"},  // another folder: named with it
      {dir + "/S12.SCxml", {}, {}, false, "S12.kmz"},            // no start folder
      {{}, {}, dir, true, "NrPost.kmz"},
      {{}, {}, dir, false, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SCProposedGEFile(c.sector, c.dwg, c.initial, c.nrPost), c.out) << c.sector.toStdString() << c.nrPost;
}

// The model the configuration names, with the grid files below the program.
TEST(SCGEModelArgs, TheConfiguredModelAndTheProgramsGridFolder) {
  frame::TPlovCfgFile cfg(QStringLiteral("/opt/plovit"));
  ASSERT_TRUE(cfg.SetText("CfgInstrTran", "MtrFileDGE", QStringLiteral("Stereo70_ETRS89.mtr")));
  cfg.SetInt("CfgInstrTran", "MtrIndexDGE", 3);
  cfg.SetBool("CfgInstrTran", "UseReversedDGE", true);
  const TGEModelArgs m = SCGEModelArgs(cfg, QStringLiteral("/opt/plovit"));
  EXPECT_EQ(m.ModelFileName, QStringLiteral("Stereo70_ETRS89.mtr"));
  EXPECT_EQ(m.ModelIndex, 3);
  EXPECT_TRUE(m.UseReversed);
  EXPECT_EQ(m.GridFilesPath, QStringLiteral("/opt/plovit/Transformations/Grids"));
}

}  // namespace
}  // namespace plovit::cadastre::editing
