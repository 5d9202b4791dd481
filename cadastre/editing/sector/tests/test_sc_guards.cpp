// The sector editor's guards without its window: each work-data check shows
// its numbered message and names the control it opens, the silenced
// warnings stay silent after a restart, the table check follows each
// caller's flags and goes on past a land parcel without points when no
// geometry is asked for, and the deeds folder with the base folders of the
// attached files.
#include <QDir>
#include <functional>

#include "MsgVUD.h"
#include "OptWorkVUD.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "SectorGuards.h"
#include "WorkPathsVUD.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

class SCGuardsTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    guards = TSCGuards(files.optFile);
    guards.OpenPaneOn = [this](TSCWorkCtl c, bool open) { opened.emplace_back(c, open); };
    guards.SelectCell = [this](int c, int r) { cells.emplace_back(c, r); };
    guards.BusyCursor = [this](bool on) { busy += on ? 1 : -1; };
    data = TSCWorkData{};
    data.NumePrenumeAut = QStringLiteral("Popescu Ion");
    data.SerNrAut = QStringLiteral("RO-CJ-F nr. 12");
    data.NrSectCad = QStringLiteral("7");
    data.NrLucr = QStringLiteral("12/2026");
    data.Jud = 0, data.TeritAdm = 0, data.DestTeren = 0;
    data.FileNameSC = Path("S7.SCxml");
    test::Touch(data.FileNameSC);
    // Four good rows: land identifiers 1..4, each an outline with a land parcel.
    TMemRowStore fresh(kSectorColCount, 5);
    for (int r = 1; r <= 4; ++r) {
      fresh.SetCell(wcHandle, r, QStringLiteral("H%1").arg(r));
      fresh.SetCell(wcIdTeren, r, QString::number(r));
      fresh.SetCell(wcImobil, r, sctest::ImobSubparcels(1));
      fresh.SetOutline(r, wftest::Square(500000 + r * 50, 400000, 20, QStringLiteral("P"), r * 4));
    }
    rows.TakeRows(fresh);
  }
  bool Check(TSCTabCheckCaller c, bool geom = false) {
    sink.errors.clear();
    cells.clear();
    return guards.CheckTabBeforeSave(data, Editor().Document().WorkFile(), SCTabCheckFlags(c, geom));
  }
  // The row's land parcel left without points (no outline, a description
  // whose land has none).
  void Pointless(int row) { rows.SetOutline(row, nullptr); }
  QString LastError() const { return sink.errors.isEmpty() ? QString() : sink.errors.last(); }

  TSCGuards guards{QString()};
  TSCWorkData data;
  std::vector<std::pair<TSCWorkCtl, bool>> opened;
  std::vector<std::pair<int, int>> cells;
  int busy = 0;
};

TEST_F(SCGuardsTest, EachWorkDataCheckShowsItsMessageAndOpensItsControl) {
  QDir(tmp.path()).mkpath("Acte");
  test::Touch(Path("semn.png"));
  struct Case {
    const char* what;
    std::function<void(TSCWorkData&)> change;
    std::function<bool(TSCGuards&, const TSCWorkData&)> check;
    int msg;  // 0: passes
    QString arg;
    TSCWorkCtl ctl;
    bool pane;
  };
  const auto dateLucr = [](TSCGuards& g, const TSCWorkData& d) { return g.CheckDateLucr(d, true); };
  const auto terit = [](TSCGuards& g, const TSCWorkData& d) { return g.CheckTeritAdm(d); };
  const auto acte = [](TSCGuards& g, const TSCWorkData& d) { return g.CheckCaleActe(d); };
  const auto mdb = [](TSCGuards& g, const TSCWorkData& d) { return g.CheckFisMdb(d, false); };
  const auto semn = [](TSCGuards& g, const TSCWorkData& d) { return g.CheckFisSemnAut(d); };
  const Case cases[] = {
      {"no authorised person", [](auto& d) { d.NumePrenumeAut = "  "; }, dateLucr, 7, {}, TSCWorkCtl::ToolButtonOptVUD, false},
      {"no authorisation", [](auto& d) { d.SerNrAut.clear(); }, dateLucr, 8, {}, TSCWorkCtl::ToolButtonOptVUD, false},
      {"no sector number", [](auto& d) { d.NrSectCad = " "; }, dateLucr, 140, {}, TSCWorkCtl::EditNrSectCad, true},
      {"sector number not asked", [](auto& d) { d.NrSectCad.clear(); },
       [](TSCGuards& g, const TSCWorkData& d) { return g.CheckDateLucr(d, false); }, 0, {}, TSCWorkCtl::None, false},
      {"no county", [](auto& d) { d.Jud = -1; }, terit, 81, {}, TSCWorkCtl::ComboBoxJud, true},
      {"no unit", [](auto& d) { d.TeritAdm = -1; }, terit, 82, {}, TSCWorkCtl::ComboBoxTeritAdm, true},
      {"no destination", [](auto& d) { d.DestTeren = -1; }, terit, 83, {}, TSCWorkCtl::ComboBoxDestTeren, true},
      {"intravilan without locality", [](auto& d) { d.DestTeren = 1; }, terit, 84, {}, TSCWorkCtl::ComboBoxLoc, true},
      {"extravilan without locality", [](auto& d) { d.DestTeren = 0; }, terit, 0, {}, TSCWorkCtl::None, false},
      {"deeds folder present", [](auto& d) { d.CaleActe = "Acte"; }, acte, 0, {}, TSCWorkCtl::None, false},
      {"deeds folder missing", [](auto& d) { d.CaleActe = "..\\Lipsa"; }, acte, 162,
       {}, TSCWorkCtl::ButtonedEditCaleActe, true},
      {"no title database", [](auto& d) { d.FisMdb.clear(); }, mdb, 285, {}, TSCWorkCtl::ButtonedEditFisMdb, true},
      {"title database missing", [](auto& d) { d.FisMdb = "dbt.mdb"; }, mdb, 286, {}, TSCWorkCtl::ButtonedEditFisMdb, true},
      {"no signature asked", [](auto& d) { d.AddSemn = false; }, semn, 0, {}, TSCWorkCtl::None, false},
      {"no signature file", [](auto& d) { d.AddSemn = true; }, semn, 1290, {}, TSCWorkCtl::ButtonSelFisSemnAut, true},
      {"signature file missing", [](auto& d) { d.AddSemn = true, d.FisSemnAut = "/nu/exista.png"; }, semn, 129,
       "/nu/exista.png", TSCWorkCtl::ButtonedEditFisSemnAut, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSCWorkData d = data;
    c.change(d);
    sink.errors.clear();
    opened.clear();
    EXPECT_EQ(c.check(guards, d), c.msg == 0);
    EXPECT_EQ(guards.LastCtl, c.ctl);
    if (c.msg == 0) {
      EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
      EXPECT_TRUE(opened.empty());
      continue;
    }
    ASSERT_EQ(sink.errors.size(), 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, c.ctl);
    EXPECT_EQ(opened[0].second, c.pane);
    if (c.msg == 162) EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("Lipsa")));
    else if (c.msg == 286) EXPECT_EQ(sink.errors[0], GetMsgVUD(286, Path("dbt.mdb")));
    else EXPECT_EQ(sink.errors[0], GetMsgVUD(c.msg, c.arg));
  }
  // The corrected text of message 1290.
  EXPECT_TRUE(GetMsgVUD(1290).contains(QStringLiteral("deoarece este bifată opţiunea")));
}

TEST_F(SCGuardsTest, SilencedWarningsStaySilentAfterARestart) {
  data.NrLucr.clear();
  data.CaleActe = QStringLiteral("Lipsa");
  // Cancel with the box ticked does not silence; the warning stops nothing.
  sink.answer = {mrCancel, true};
  EXPECT_TRUE(guards.CheckDateLucr(data, true));
  EXPECT_TRUE(guards.GetCaleActeSCWarn(data).isEmpty());
  ASSERT_EQ(sink.cont.size(), 2);
  EXPECT_EQ(sink.cont[0], GetWarningVUD(523));
  EXPECT_TRUE(sink.cont[1].contains(Path("Lipsa")));
  EXPECT_TRUE(guards.ShowMsgAtentNrLucrSC && guards.ShowMsgAtentCaleActeSC);
  sink.answer = {mrOk, true};
  EXPECT_TRUE(guards.CheckDateLucr(data, true));
  EXPECT_TRUE(guards.GetCaleActeSCWarn(data).isEmpty());
  EXPECT_EQ(sink.cont.size(), 4);
  // A new run reads the switches: nothing more is asked.
  TSCGuards again(files.optFile);
  again.ReadSwitches();
  EXPECT_FALSE(again.ShowMsgAtentNrLucrSC);
  EXPECT_FALSE(again.ShowMsgAtentCaleActeSC);
  EXPECT_TRUE(again.CheckDateLucr(data, true));
  EXPECT_TRUE(again.GetCaleActeSCWarn(data).isEmpty());
  EXPECT_EQ(sink.cont.size(), 4);
  PLOVIT_REQUIRE_TOOL("python3");
  const QString sec = test::PyIniSection(files.optFile, QStringLiteral("ShowMsg"));
  EXPECT_TRUE(sec.contains(QStringLiteral("ShowMsgAtentNrLucrSC=0"))) << sec.toStdString();
  EXPECT_TRUE(sec.contains(QStringLiteral("ShowMsgAtentCaleActeSC=0"))) << sec.toStdString();
}

TEST_F(SCGuardsTest, TableCheckFollowsEachCallersFlags) {
  using C = TSCTabCheckCaller;
  const C all[] = {C::SaveDocs, C::RectifFromMsg, C::DocsPlanParc, C::SaveMultiSC, C::SaveDraw,
                   C::DrawNrCrt, C::DrawNrPost, C::OtherDraw, C::SelRowsToCGxml};
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::vector<C> reporting;  // the callers that refuse
    QString msg;
  };
  const Case cases[] = {
      {"a good table", [] {}, {}, {}},
      {"two outlines with one handle", [&] { rows.SetCell(wcHandle, 3, "H1"); },
       {C::SaveDocs, C::RectifFromMsg, C::DocsPlanParc}, GetMsgVUD(149, "1", "3")},
      {"no land identifier", [&] { rows.SetCell(wcIdTeren, 2, ""); },
       {C::SaveDocs, C::RectifFromMsg, C::DocsPlanParc, C::SaveMultiSC, C::OtherDraw, C::SelRowsToCGxml}, GetMsgVUD(161, "2")},
      {"a land identifier that is no number", [&] { rows.SetCell(wcIdTeren, 2, "A1"); },
       {C::SaveDocs, C::RectifFromMsg, C::DocsPlanParc, C::SaveMultiSC, C::SelRowsToCGxml}, GetMsgVUD(181, "2")},
      {"land identifier 0", [&] { rows.SetCell(wcIdTeren, 2, "0"); },
       {C::SaveDocs, C::RectifFromMsg, C::DocsPlanParc, C::SaveMultiSC, C::SelRowsToCGxml}, GetMsgVUD(181, "2")},
      {"land identifier 007 passes", [&] { rows.SetCell(wcIdTeren, 2, "007"); }, {}, {}},
      {"no sector number", [&] { data.NrSectCad.clear(); },
       {C::SaveDocs, C::RectifFromMsg, C::DocsPlanParc, C::SelRowsToCGxml}, GetMsgVUD(140)},
      {"no county", [&] { data.Jud = -1; }, {C::SaveDocs, C::RectifFromMsg, C::DocsPlanParc, C::SaveMultiSC}, GetMsgVUD(81)},
      {"a missing deeds folder", [&] { data.CaleActe = "Lipsa"; }, {C::SaveDocs, C::RectifFromMsg, C::DocsPlanParc},
       GetMsgVUD(162, Path("Lipsa/"))},
      {"two rows with one land identifier", [&] { rows.SetCell(wcIdTeren, 4, "2"); },
       {C::SaveDocs, C::RectifFromMsg, C::DocsPlanParc, C::SaveMultiSC, C::SaveDraw, C::DrawNrCrt, C::DrawNrPost,
        C::OtherDraw, C::SelRowsToCGxml},
       GetMsgVUD(166, "2", "4")},
      {"a land parcel without points", [&] { Pointless(2); },
       {C::SaveDocs, C::RectifFromMsg, C::DocsPlanParc, C::SaveDraw, C::DrawNrCrt, C::DrawNrPost}, GetMsgVUD(55, "TEREN", "2")},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.what);
    c.spoil();
    for (C caller : all) {
      const bool refuses = std::find(c.reporting.begin(), c.reporting.end(), caller) != c.reporting.end();
      EXPECT_EQ(Check(caller), !refuses) << int(caller);
      if (refuses) EXPECT_EQ(LastError(), c.msg) << int(caller);
      else EXPECT_TRUE(sink.errors.isEmpty()) << int(caller) << " " << sink.errors.join('|').toStdString();
      EXPECT_EQ(busy, 0);
    }
    TearDown();
  }
  SetUp();
  // The other drawing step asks for geometry only when its caller does.
  Pointless(2);
  EXPECT_FALSE(Check(C::OtherDraw, true));
  EXPECT_EQ(LastError(), GetMsgVUD(55, QStringLiteral("TEREN"), QStringLiteral("2")));
}

TEST_F(SCGuardsTest, TableCheckNamesRowsAndCells) {
  // Two rows with one land identifier: the earlier row named first, the
  // later one left selected.
  rows.SetCell(wcIdTeren, 4, QStringLiteral("2"));
  EXPECT_FALSE(Check(TSCTabCheckCaller::SaveDraw));
  EXPECT_EQ(LastError(), GetMsgVUD(166, QStringLiteral("2"), QStringLiteral("4")));
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0], std::make_pair(int(wcIdTeren), 2));
  EXPECT_EQ(cells[1], std::make_pair(int(wcIdTeren), 4));
  rows.SetCell(wcIdTeren, 4, QStringLiteral("4"));
  // Two land parcels with one or two points.
  auto two = std::make_unique<TParcela>();
  two->AddPoint(500000, 400000);
  two->AddPoint(500010, 400000);
  rows.SetOutline(3, std::move(two));
  EXPECT_FALSE(Check(TSCTabCheckCaller::SaveDocs));
  EXPECT_EQ(LastError(), GetMsgVUD(56, QStringLiteral("TEREN"), QStringLiteral("3")));
  EXPECT_EQ(cells.back(), std::make_pair(int(wcImobil), 3));
  // An empty table and an open edit window.
  TMemRowStore none(kSectorColCount, 2);
  rows.TakeRows(none);
  EXPECT_FALSE(Check(TSCTabCheckCaller::SaveDraw));
  EXPECT_EQ(LastError(), GetMsgVUD(30));
  SetUp();
  guards.HasOpenEditForms = [] { return true; };
  EXPECT_FALSE(Check(TSCTabCheckCaller::SaveDraw));
  EXPECT_EQ(LastError(), GetMsgVUD(269));
}

TEST_F(SCGuardsTest, APointlessParcelEarlyDoesNotHideALaterFault) {
  Pointless(1);
  // Row 3 without description, row 4 without a land parcel.
  rows.SetCell(wcImobil, 3, QString());
  TImobil noLand;
  noLand.FImobilType = kImobCadGen;
  rows.SetCell(wcImobil, 4, noLand.SaveToCsvString(u','));
  rows.SetOutline(4, nullptr);
  EXPECT_FALSE(Check(TSCTabCheckCaller::SaveMultiSC));
  EXPECT_EQ(LastError(), GetMsgVUD(78, QStringLiteral("3")));
  rows.SetCell(wcImobil, 3, sctest::ImobSubparcels(1));
  EXPECT_FALSE(Check(TSCTabCheckCaller::SaveMultiSC));
  EXPECT_EQ(LastError(), GetMsgVUD(36, QStringLiteral("4")));
  // With geometry required the pointless parcel is the first fault.
  EXPECT_FALSE(Check(TSCTabCheckCaller::SaveDraw));
  EXPECT_EQ(LastError(), GetMsgVUD(55, QStringLiteral("TEREN"), QStringLiteral("1")));
}

TEST_F(SCGuardsTest, DeedsFolderAndTheBaseFoldersOfAttachedFiles) {
  QDir(tmp.path()).mkpath("Acte");
  const QString work = DirWithSlash(tmp.path());
  struct Case {
    const char* what;
    QString setting;
    QString dir;
  };
  const Case cases[] = {
      {"empty: the work's folder", "", work},
      {"relative", "Acte", work + "Acte/"},
      {"a leading backslash is the work's folder", "\\Acte", work + "Acte/"},
      {"a stored backslash", "Acte\\Sub", work + "Acte/Sub/"},
      {"above the work", "../Alta", DirWithSlash(QDir::cleanPath(work + "../Alta"))},
      {"absolute stays", "/srv/acte", "/srv/acte/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data.CaleActe = c.setting;
    EXPECT_EQ(TSCGuards::GetCaleActeSC(data), c.dir);
  }
  // Without a sector file the drawing's XML, else the drawing names the folder.
  TSCWorkData d;
  d.CaleActe = QStringLiteral("Acte");
  d.FisDwg = QStringLiteral("/lucru/plan.dwg");
  EXPECT_EQ(TSCGuards::GetCaleActeSC(d), QStringLiteral("/lucru/Acte/"));
  d.XmlFromXrec = QStringLiteral("/alt/lucru.xml");
  EXPECT_EQ(TSCGuards::GetCaleActeSC(d), QStringLiteral("/alt/Acte/"));

  // A relative folder: no second base.
  data.CaleActe = QStringLiteral("Acte");
  guards.SetAttachBaseDirs(data, true);
  EXPECT_EQ(BaseDirAttach1, work + "Acte/");
  EXPECT_TRUE(BaseDirAttach2.isEmpty());
  // An absolute one: the sector file's folder is the second.
  data.CaleActe = Path("Acte");
  guards.SetAttachBaseDirs(data, true);
  EXPECT_EQ(BaseDirAttach1, work + "Acte/");
  EXPECT_EQ(BaseDirAttach2, work);
  // A missing folder: the first base is empty, with warning 524 when asked.
  data.CaleActe = Path("Lipsa");
  guards.SetAttachBaseDirs(data, false);
  EXPECT_EQ(BaseDirAttach1, work + "Lipsa/");
  EXPECT_TRUE(sink.cont.isEmpty());
  guards.SetAttachBaseDirs(data, true);
  EXPECT_TRUE(BaseDirAttach1.isEmpty());
  EXPECT_EQ(sink.cont.size(), 1);
  BaseDirAttach1.clear(), BaseDirAttach2.clear();
}

// A documents run refuses to start with nothing to write (242) or with
// outputs chosen but no form to write them in (243); the rectification
// documents look only at the exchange file and the data sheets, and an XLS
// opis counts only with a spreadsheet program.
TEST(SCSaveDocsOutputs, NothingChosenOrNoFormRefusesTheRun) {
  struct TCase {
    const char* name;
    std::function<void(TOptSectCad&)> set;
    bool rectif, excel;
    int fault;
  };
  const TCase cases[] = {
      {"nothing chosen", [](TOptSectCad&) {}, false, true, 242},
      {"nothing chosen, rectification", [](TOptSectCad&) {}, true, true, 242},
      {"exchange file alone", [](TOptSectCad& o) { o.SaveCGxml = true; }, false, false, 0},
      {"data sheets without a form", [](TOptSectCad& o) { o.SaveFiseDate = true; }, false, true, 243},
      {"data sheets as PDF", [](TOptSectCad& o) { o.SaveFiseDate = true, o.SavePDF = true; }, true, false, 0},
      {"opis alone is no rectification output", [](TOptSectCad& o) { o.SaveOpis = true, o.SaveRTF = true; }, true,
       true, 242},
      {"XLS opis with a spreadsheet program", [](TOptSectCad& o) { o.SaveOpis = true, o.SaveOpisXLS = true; },
       false, true, 0},
      {"XLS opis without one", [](TOptSectCad& o) { o.SaveOpis = true, o.SaveOpisXLS = true; }, false, false, 243},
      {"register as RTF", [](TOptSectCad& o) { o.SaveRegCad = true, o.SaveRTF = true; }, false, false, 0},
      {"shape files without a form", [](TOptSectCad& o) { o.SaveShp = true; }, false, true, 243},
  };
  for (const TCase& c : cases) {
    TOptSectCad o;
    o.SaveCGxml = o.SaveFiseDate = o.SaveOpis = o.SaveOpisXLS = o.SaveRegCad = o.SaveShp = false;
    o.SaveRTF = o.SavePDF = false;
    c.set(o);
    EXPECT_EQ(SaveDocsOutputsFaultSC(o, c.rectif, c.excel), c.fault) << c.name;
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
