// The work options panel without its widgets: the address cascade and the
// code, unit and destination it gives, the land-book office text, the
// SIRUTA search with its bounds and undo step, the clearing of the address,
// and the work information moved to and from the panel.
#include "GenSCPanel.h"
#include "PlovitTest.h"
#include "SCTestKit.h"

namespace plovit::cadastre::editing {
namespace {

class SCPanelTest : public sctest::SCFixture {
 protected:
  int JudIndex(const char* name) const { return address->JudItems().indexOf(QString::fromUtf8(name)); }
  void SetUp() override {
    SCFixture::SetUp();
    address = std::make_unique<TCMAddress>();
  }
  void TearDown() override {
    address.reset();
    SCFixture::TearDown();
  }
  std::unique_ptr<TCMAddress> address;
};

TEST_F(SCPanelTest, CascadeGivesTheCodeUnitAndDestination) {
  EXPECT_EQ(address->SelSiruta(), 0);
  EXPECT_TRUE(address->HintJud().isEmpty() && address->HintUat().isEmpty() && address->HintLoc().isEmpty());
  ASSERT_TRUE(address->SetAddrFromSiruta(202));
  EXPECT_EQ(address->SelSiruta(), 202);
  EXPECT_EQ(address->SelSirsup(), 200);
  EXPECT_EQ(address->Dest(), kDestIntravilan);
  EXPECT_EQ(address->SelDestTeren(), 1);
  EXPECT_TRUE(address->LocEnabled());
  EXPECT_FALSE(address->UatBold());
  EXPECT_EQ(address->HintLoc(), QStringLiteral("SIRUTA: 202"));
  EXPECT_EQ(address->Bcpi(), QStringLiteral("BCPI Cluj-Napoca"));
  // Mixed: the destination stays 2 whatever the code gives; the locality box is off.
  address->ChooseDest(kDestMixt);
  EXPECT_EQ(address->SelDestTeren(), 2);
  EXPECT_FALSE(address->LocEnabled());
  EXPECT_TRUE(address->UatBold());
  EXPECT_EQ(address->SelSiruta(), 200);
  // A new county empties everything below it.
  address->ChooseJud(JudIndex("Cluj"));
  EXPECT_EQ(address->Uat(), -1);
  EXPECT_FALSE(address->DestEnabled());
  EXPECT_EQ(address->SelSiruta(), 10);
  // An office that begins with "BRP" is shown as it is.
  ASSERT_TRUE(address->SetAddrFromSiruta(300));
  EXPECT_EQ(address->Bcpi(), QStringLiteral("BRP Dej"));
  EXPECT_EQ(address->Dest(), kDestExtravilan);
}

TEST_F(SCPanelTest, SirutaSearchBoundsAndItsUndoStep) {
  int refreshed = 0;
  const auto refresh = [&] { ++refreshed; };
  for (const char* bad : {"0", "-3", "abc", "2147483648", ""}) {
    sink.errors.clear();
    EXPECT_EQ(FindAdrSirutaSC(Editor(), *address, QString::fromUtf8(bad), refresh), 0) << bad;
    ASSERT_EQ(sink.errors.size(), 1) << bad;
    EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("mai mare ca 0"))) << bad;
  }
  EXPECT_EQ(rows.UndoStack()->Count(), 0);
  EXPECT_EQ(FindAdrSirutaSC(Editor(), *address, QStringLiteral(" 201 "), refresh), 201);
  EXPECT_EQ(address->LastFindSiruta(), 201);
  EXPECT_EQ(rows.UndoStack()->Count(), 1);
  EXPECT_TRUE(Editor().Modified());
  // The same code again: nothing recorded.
  FindAdrSirutaSC(Editor(), *address, QStringLiteral("201"), refresh);
  EXPECT_EQ(rows.UndoStack()->Count(), 1);
  // A code the register does not hold: message 22, the boxes emptied (one more step).
  sink.errors.clear();
  EXPECT_EQ(FindAdrSirutaSC(Editor(), *address, QStringLiteral("999"), refresh), 0);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("999")));
  EXPECT_EQ(address->SelSiruta(), 0);
  rows.UndoStack()->Undo();
  EXPECT_EQ(address->SelSiruta(), 201);
  rows.UndoStack()->Undo();
  EXPECT_EQ(address->SelSiruta(), 0);
  EXPECT_GT(refreshed, 0);
}

TEST_F(SCPanelTest, ChangingTheUnitInThePanelIsOneUndoStep) {
  address->SetAddrFromSiruta(202);
  Editor().SelSiruta = Editor().FFileSiruta = 202;
  const QString before = SCAddressPair(*address);
  EXPECT_FALSE(RecordAddressChangeSC(Editor(), *address, before, {}));
  EXPECT_FALSE(Editor().Modified());
  // Another unit, then mixed land: one step when the panel is left.
  ASSERT_TRUE(address->SetAddrFromSiruta(300));
  address->ChooseDest(kDestMixt);
  EXPECT_TRUE(RecordAddressChangeSC(Editor(), *address, before, {}));
  EXPECT_EQ(rows.UndoStack()->Count(), 1);
  EXPECT_TRUE(Editor().Modified());
  rows.UndoStack()->Undo();
  EXPECT_EQ(address->SelSiruta(), 202);
  EXPECT_EQ(address->Dest(), kDestIntravilan);
  EXPECT_EQ(Editor().SelSiruta, 202);
  rows.UndoStack()->Redo();
  EXPECT_EQ(address->SelSiruta(), 300);
  EXPECT_EQ(address->SelDestTeren(), 2);
}

TEST_F(SCPanelTest, ClearingTheAddressAsksFirst) {
  QString sect;
  EXPECT_FALSE(ClearAdrSC(Editor(), *address, sect, {}));
  EXPECT_TRUE(sink.questions.isEmpty());
  address->SetAddrFromSiruta(202);
  sect = QStringLiteral("7");
  sink.answers = {mrNo};
  EXPECT_FALSE(ClearAdrSC(Editor(), *address, sect, {}));
  EXPECT_EQ(address->SelSiruta(), 202);
  sink.answers = {mrYes};
  EXPECT_TRUE(ClearAdrSC(Editor(), *address, sect, {}));
  EXPECT_TRUE(sect.isEmpty());
  EXPECT_EQ(address->SelSiruta(), 0);
  EXPECT_TRUE(sink.questions.last().contains(QString::fromUtf8("Curăţăm")));
}

TEST_F(SCPanelTest, WorkInformationToThePanelAndBack) {
  TSCPanel panel;
  panel.NrLucr = QStringLiteral("keep");
  EXPECT_FALSE(SetInfoSC(TInfo(), QString(), panel, *address));
  EXPECT_EQ(panel.NrLucr, QStringLiteral("keep"));
  TInfo in;
  in.PersAut.Nume = QStringLiteral("Popescu");
  in.LucrNr = QStringLiteral("12/2026");
  in.LucrData = QStringLiteral("03.04.2026");
  in.SectNr = QStringLiteral("7");
  in.Siruta = 202;
  in.DestTerenType = 1;
  in.ImobImprej = QString::fromUtf8("Neîmprejmuit");
  in.ZonaCoop = QString::fromUtf8("Cooperativizată");
  in.CategFol = QStringLiteral("cc");
  in.MentTeren = QStringLiteral("m");
  in.OmitDblNrCad = QStringLiteral("1,2");
  in.AcceptGoluri = true;
  in.CaleActe = QStringLiteral("acte/");
  in.DwgFile = Path("plan.dwg");
  in.XmlFile = Path("missing.xml");
  const QString open = Path("S7.SCxml");
  ASSERT_TRUE(SetInfoSC(in, open, panel, *address));
  EXPECT_EQ(panel.DataLucr, QDate(2026, 4, 3));
  EXPECT_EQ(panel.ImobImprej, 1);
  EXPECT_EQ(panel.ZonaCoop, 0);
  EXPECT_EQ(panel.CategFol, 2);
  EXPECT_EQ(SCCategFolItems().value(panel.CategFol), QString::fromUtf8("CC - curţi construcţii"));
  // A drawing beside the sector file is shown without its folder; a missing XML is dropped.
  EXPECT_EQ(panel.FisDwg, QStringLiteral("plan.dwg"));
  EXPECT_TRUE(panel.FXmlFromXrec.isEmpty());
  EXPECT_EQ(address->SelSiruta(), 202);
  TInfo out;
  GetInfoSC(panel, *address, open, -1, out);
  EXPECT_EQ(out.LucrData, QStringLiteral("03.04.2026"));
  EXPECT_EQ(out.Siruta, 202);
  EXPECT_EQ(out.DestTerenType, 1);
  EXPECT_EQ(out.CategFol, QStringLiteral("CC"));
  EXPECT_EQ(out.ImobImprej, in.ImobImprej);
  EXPECT_EQ(out.ZonaCoop, in.ZonaCoop);
  EXPECT_EQ(out.DwgFile, QStringLiteral("plan.dwg"));
  EXPECT_EQ(out.FixNrZecCoo, -1);
  EXPECT_EQ(out.PersAut.Nume, QStringLiteral("Popescu"));
  EXPECT_TRUE(out.XmlFile.isEmpty());  // the open file does not exist yet
  test::Touch(open);
  GetInfoSC(panel, *address, open, 3, out);
  EXPECT_EQ(out.XmlFile, open);
  EXPECT_EQ(out.FixNrZecCoo, 3);
  // A category code outside the list selects nothing.
  in.CategFol = QStringLiteral("ZZ");
  SetInfoSC(in, open, panel, *address);
  EXPECT_EQ(panel.CategFol, -1);
}

}  // namespace
}  // namespace plovit::cadastre::editing
