// The coordinate dialogs and the frame's coordinates panel offscreen: the
// parcel dialog fills North from Y, accepts into ParcelaCoo and leaves it as
// it was on a refusal, counts a colour alone as a change, takes spreadsheet
// pastes with decimal commas, fills its zone from a picked line and an
// outline from the CAD's answer, is locked as a viewer and asks before
// closing with changes; the inventory viewer's renumber closes with 12; the
// panel edits a copy of the selected parcel and shows what it got back.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ColorBtn.h"
#include "CommandTable.h"
#include "FrameImobCoo.h"
#include "FrmIntCooInv.h"
#include "DistinctFonts.h"
#include "IniFonts.h"
#include "FrmIntCooParc.h"
#include "ModelSettings.h"
#include "ProcDataModule.h"
#include "VarMSO.h"
#include "PlovCfgFile.h"
#include "FrmFindReplace.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

#include "../../../property/tests/CooTestHost.h"
#include "../../../vocab/tests/RecordingSink.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

class CooDialogs : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  vocabtest::TRecordingSink sink;
  TParcela parcel;
  void SetUp() override {
    ResetVudGlobals();
    ResetModelSettings();
    GWorkWithPts = true;
    RoundCoo = true;
    NrZecCoo = 3;
    qputenv("PLOVIT_RUNTIME_DIR", dir.path().toLocal8Bit());
    SetCooExchangeFile(dir.filePath("Plovit.$$$"));
    for (auto p : {cootest::P("1", 400000, 500000), cootest::P("2", 400000, 500020), cootest::P("3", 400020, 500020),
                   cootest::P("4", 400020, 500000)})
      parcel.AddPoint(p);
    parcel.FColor = 0x0000FF;  // red
    ParcelaCoo = &parcel;
  }
  void TearDown() override {
    ParcelaCoo = nullptr;
    SetCooExchangeFile(QString());
    qunsetenv("PLOVIT_RUNTIME_DIR");
    ResetVudGlobals();
  }
  void WriteExchange(const QString& text) {
    QFile f(dir.filePath("Plovit.$$$"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\xFF\xFE");
    f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  }
};

TEST_F(CooDialogs, ParcelDialogFillsAcceptsAndRefuses) {
  TFormIntCooParc d(nullptr, nullptr);
  d.Setup(nullptr, false, false, false);
  d.FillFromParcela();
  TXStringGrid* g = d.XStringGridCoo;
  EXPECT_EQ(g->Cells(kCooColNorth, 2), "500020.000");  // North from Y
  EXPECT_EQ(g->Cells(kCooColEast, 2), "400000.000");
  EXPECT_TRUE(d.EditNmParcTeren->isVisible() || !d.SpinEditNrConstr->isVisibleTo(&d));
  EXPECT_FALSE(d.Modificat());

  // A refused accept (East missing on a new row) leaves ParcelaCoo as it was.
  const QString before = parcel.SaveToCsvString(u';');
  g->SetRowCount(6);
  g->SetCells(kCooColName, 5, "5");
  g->SetCells(kCooColNorth, 5, "500010");
  g->Modified = true;
  EXPECT_FALSE(d.Accept());
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(sink.shown[0].text, GetMsgVUD(103));
  EXPECT_EQ(g->Row(), 5);
  EXPECT_EQ(g->Col(), kCooColEast);
  EXPECT_EQ(parcel.SaveToCsvString(u';'), before);

  g->SetCells(kCooColEast, 5, "400010,5");  // a typed comma is a decimal mark too
  EXPECT_TRUE(d.Accept());
  ASSERT_EQ(parcel.CountPoint(), 5);
  EXPECT_DOUBLE_EQ(parcel.GetPoint(4).X, 400010.5);
  EXPECT_DOUBLE_EQ(parcel.GetPoint(4).Y, 500010);
  EXPECT_TRUE(d.Modificat());
}

TEST_F(CooDialogs, AColourAloneIsAChange) {
  TFormIntCooParc d(nullptr, nullptr);
  d.Setup(nullptr, false, false, false);
  d.FillFromParcela();
  EXPECT_FALSE(d.Modificat());
  ui::SetSharedColorDialog([](QColor& c, bool, QWidget*) {
    c = QColor(0, 255, 0);
    return true;
  });
  d.ToolButtonSelColor->Click();
  ui::SetSharedColorDialog(nullptr);
  EXPECT_TRUE(d.Modificat());
  EXPECT_TRUE(d.Accept());
  EXPECT_EQ(parcel.FColor, 0x00FF00);
}

TEST_F(CooDialogs, SpreadsheetPasteWithCommasAndARefusal) {
  TFormIntCooParc d(nullptr, nullptr);
  d.Setup(nullptr, false, false, false);
  ParcelaCoo = nullptr;
  d.FillFromParcela();
  TXStringGrid* g = d.XStringGridCoo;
  g->SetCol(kCooColName);
  g->SetRow(1);
  EXPECT_TRUE(d.PasteText("A\t500000,5\t400000,25\nB\t500020,5\t400000,25\nC\t500020,5\t400020,25\n"));
  EXPECT_EQ(d.ReadRows(), (TCooRows{{"A", "500000.5", "400000.25"},
                                    {"B", "500020.5", "400000.25"},
                                    {"C", "500020.5", "400020.25"}}));
  // A grouped number: refused, the message names the cell, nothing changes.
  const TCooRows rows = d.ReadRows();
  g->SetCol(kCooColName);
  g->SetRow(1);
  EXPECT_FALSE(d.PasteText("X\t1.500.000,5\t400000\n"));
  EXPECT_EQ(d.ReadRows(), rows);
  ASSERT_FALSE(sink.shown.isEmpty());
  EXPECT_TRUE(sink.shown.last().text.contains(QString::fromUtf8("„1.500.000,5”"))) << sink.shown.last().text.toStdString();
  EXPECT_TRUE(sink.shown.last().text.contains(QString::fromUtf8("Nord (X)")));
  // The dialog makes the parcel when there was none.
  EXPECT_TRUE(d.Accept());
  ASSERT_NE(ParcelaCoo, nullptr);
  EXPECT_EQ(ParcelaCoo->CountPoint(), 3);
  delete ParcelaCoo;
  ParcelaCoo = nullptr;
}

TEST_F(CooDialogs, ZoneFromTheGridAndFromAPickedLineAndAnOutlineAnswer) {
  TFormIntCooParc d(nullptr, nullptr);
  d.Setup(nullptr, true, false, true);
  d.FillFromParcela();
  EXPECT_FALSE(d.PanelMinMax->isHidden());
  // Checked: the zone follows the grid.
  EXPECT_EQ(d.ZoneRows()[0].North, "500000.000");
  EXPECT_EQ(d.ZoneRows()[1].East, "400020.000");
  EXPECT_FALSE(d.ToolButtonSelSizeFromCAD->isEnabled());
  d.SizeCheckBoxUsePointsSize->setChecked(false);
  EXPECT_TRUE(d.ToolButtonSelSizeFromCAD->isEnabled());
  EXPECT_TRUE(d.Modificat());
  WriteExchange("ENT_LINE\r\nA 399990 500030\r\nB 400030 499990\r\n");
  EXPECT_EQ(d.OnCopyData("LINE_SAVED", 4), 4);
  EXPECT_EQ(d.ZoneRows()[0].North, "499990.000");
  EXPECT_EQ(d.ZoneRows()[0].East, "399990.000");
  EXPECT_EQ(d.ZoneRows()[1].North, "500030.000");
  ASSERT_TRUE(d.Accept()) << (sink.shown.isEmpty() ? "" : sink.shown[0].text.toStdString());
  EXPECT_FALSE(parcel.FUsePointsSize);
  EXPECT_DOUBLE_EQ(parcel.FYmax, 500030);

  // An outline with no point changes nothing; one with points refills the grid.
  const TCooRows rows = d.ReadRows();
  WriteExchange("ENT_POLY\r\nAA\r\nEND\r\n");
  d.OnCopyData("POLY_SAVED", 1);
  EXPECT_EQ(d.ReadRows(), rows);
  WriteExchange("ENT_POLY\r\nAB\r\nP1 400001 500001\r\nP2 400001 500009\r\nP3 400009 500009\r\nEND\r\n");
  d.OnCopyData("POLY_SAVED", 1);
  ASSERT_EQ(d.ReadRows().size(), 3);
  EXPECT_EQ(d.ReadRows()[1], (TCooRow{"P2", "500009.000", "400001.000"}));
}

TEST_F(CooDialogs, AFileThroughTheMenuIsAChangeAndNumberedPointsHaveNoNameEditor) {
  for (bool loaded : {true, false}) {
    TFormIntCooParc d(nullptr, nullptr);
    d.Setup(nullptr, false, false, true);
    d.FillFromParcela();
    d.SizeCheckBoxUsePointsSize->setChecked(false);
    d.SizeCheckBoxUsePointsSize->setChecked(true);  // back as it was: no change
    EXPECT_FALSE(d.Modificat());
    (loaded ? d.GridMenu().GridFileIsLoaded : d.GridMenu().GridFileIsSaved) = true;
    d.AfterMenu();
    EXPECT_TRUE(d.Modificat()) << loaded;
    EXPECT_TRUE(d.SizeCheckBoxUsePointsSize->isChecked());
  }
  TFormIntCooParc n(nullptr, nullptr);
  n.Setup(nullptr, false, true, false);
  n.FillFromParcela();
  EXPECT_EQ(n.XStringGridCoo->Columns(kCooColName)->Editor(), nullptr);
  EXPECT_EQ(n.XStringGridCoo->NumberingForCol(), kCooColName);
  EXPECT_NE(n.XStringGridCoo->Columns(kCooColNorth)->Editor(), nullptr);
}

TEST_F(CooDialogs, ViewerIsLockedAndAsksNothing) {
  TFormIntCooParc d(nullptr, nullptr);
  d.Setup(nullptr, false, false, false);
  d.FillFromParcela();
  d.MakeViewer();
  EXPECT_FALSE(d.ButtonOK->isEnabled());
  EXPECT_FALSE(d.ButtonLoad->isEnabled());
  EXPECT_FALSE(d.ToolButtonSelColor->isEnabled());
  EXPECT_TRUE(d.ToolButtonSelPolyFromCad->isHidden());
  EXPECT_FALSE(d.ToolButtonSwap->isEnabled());
  EXPECT_FALSE(d.ToolButtonAdd->isEnabled());
  EXPECT_EQ(d.XStringGridCoo->Options & goEditing, 0);
  EXPECT_EQ(d.XStringGridCoo->Columns(kCooColNorth)->Editor(), nullptr);
  EXPECT_TRUE(d.XStringGridCoo->Columns(kCooColNorth)->LockedForChanges());
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Vizualizare coordonate puncte parcelă"));
  d.XStringGridCoo->Modified = true;
  EXPECT_FALSE(d.Modificat());
  d.ButtonOKClick();
  d.reject();
  EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(CooDialogs, ClosingWithChangesAsks3013) {
  for (int answer : {2, 7, 6}) {
    vocabtest::TRecordingSink s;
    s.answers = {answer};
    TFormIntCooParc d(nullptr, nullptr);
    d.Setup(nullptr, false, false, false);
    d.FillFromParcela();
    d.show();
    d.XStringGridCoo->SetCells(kCooColName, 1, "Z");
    d.XStringGridCoo->Modified = true;
    d.reject();
    ASSERT_EQ(s.shown.size(), 1) << answer;
    EXPECT_EQ(s.shown[0].text, GetQuestionVUD(3013));
    EXPECT_EQ(d.isVisible(), answer == 2) << answer;
    EXPECT_EQ(d.result() == QDialog::Accepted, answer == 6) << answer;
    EXPECT_EQ(parcel.GetPoint(0).FNoPt, answer == 6 ? "Z" : "1") << answer;
    parcel.SetPoint(0, cootest::P("1", 400000, 500000));
  }
}

TEST_F(CooDialogs, InventoryEditorAndViewer) {
  TParcela inv;
  ParcelaCoo = &inv;
  {
    TFormIntCooInv d(nullptr, nullptr);
    d.FillFromParcela();
    EXPECT_TRUE(d.Accept());  // empty is accepted
    d.XStringGridCoo->SetCells(kCooColName, 1, "S1");
    d.XStringGridCoo->SetCells(kCooColNorth, 1, "500000");
    d.XStringGridCoo->SetCells(kCooColEast, 1, "400000");
    EXPECT_TRUE(d.Accept());  // and so is one point
    EXPECT_EQ(inv.CountPoint(), 1);
    EXPECT_EQ(d.XStringGridCoo->Columns(kCooColName)->FontColor, QColor(Qt::red));
  }
  TFormIntCooInv v(nullptr, nullptr);
  v.FillFromParcela();
  v.MakeViewer(QString::fromUtf8("Sector cadastral 4, UAT Cluj-Napoca, Jud. Cluj — a description longer than the label"));
  EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Vizualizare coordonate puncte"));
  EXPECT_FALSE(v.ButtonOK->isEnabled());
  EXPECT_TRUE(v.ToolButtonInfo->isHidden());
  v.resize(200, 300);
  v.LabelNmInv->resize(120, v.LabelNmInv->height());
  QApplication::processEvents();
  EXPECT_TRUE(v.LabelNmInv->toolTip().startsWith(QString::fromUtf8("Inventar de coordonate Sector cadastral 4")));
  EXPECT_TRUE(v.ToolButtonRenum->isEnabled());
  v.RenumberClick();
  EXPECT_EQ(v.result(), kMrRenumber);
}

TEST_F(CooDialogs, PanelEditsACopyOfTheSelectedParcel) {
  ParcelaCoo = nullptr;
  cootest::TTestCooHost host;
  host.MakeTwoProperties();
  host.SelParc = 1;
  TFrameImobCoo panel(host, nullptr);
  panel.LoadParcelaInGridCoo();
  EXPECT_EQ(panel.XStringGridCoo->Cells(1, 1), "C1");
  EXPECT_EQ(panel.XStringGridCoo->Cells(2, 1), "500010.0");
  EXPECT_TRUE(panel.ButtonDelPoints->isEnabled());
  bool sawZone = true;
  panel.RunCooDialog = [&](bool, bool, bool zone, bool& modified) {
    sawZone = zone;
    EXPECT_NE(ParcelaCoo, host.SelectedParcela());  // a copy, not the parcel itself
    TParcPoint p = ParcelaCoo->GetPoint(0);
    p.FNoPt = "C9";
    ParcelaCoo->SetPoint(0, p);
    modified = true;
    return true;
  };
  panel.EditCoo();
  EXPECT_FALSE(sawZone);  // a building has no zone
  EXPECT_EQ(host.SelectedParcela()->GetPoint(0).FNoPt, "C9");
  EXPECT_EQ(panel.XStringGridCoo->Cells(1, 1), "C9");
  EXPECT_EQ(host.Modified, 1);
  EXPECT_EQ(ParcelaCoo, nullptr);
  // Cancelled: nothing changes.
  panel.RunCooDialog = [&](bool, bool, bool, bool&) {
    ParcelaCoo->ClearPoints();
    return false;
  };
  panel.EditCoo();
  EXPECT_EQ(host.SelectedParcela()->CountPoint(), 4);
  // Selecting a point's label zooms to it: East from column 3, North from column 2.
  panel.XStringGridCoo->SetCol(1);
  panel.XStringGridCoo->SetRow(2);
  EXPECT_TRUE(host.Log.contains("zoompt 400010 500020 5")) << host.Log.join('|').toStdString();
}

// The inventory's report is named by the description, else by the file the
// command line gave to read, else by the one it gave to write.
TEST_F(CooDialogs, TheInventoryReportIsNamedAfterTheCommandLinesFiles) {
  frame::TPlovCfgFile cfg(dir.path() + QLatin1Char('/'));
  cfg.InitValCfg();
  struct Case {
    QString desc, in, out, label;
  };
  const Case cases[] = {
      {"Sector cadastral 4", "/w/Sector 4.SCxml", "", "Inventar de coordonate Sector cadastral 4"},
      {"", "/w/Sector 4.v2.SCxml", "/w/out.cpxml", "Sector 4.v2"},
      {"", "", "/w/Rezultat.txt", "Rezultat"},
      {"", "", "", "Inventar de coordonate"},
  };
  for (const Case& c : cases) {
    frame::CmdLineFileNames() = frame::CmdLineFiles{c.in, c.out, QString()};
    TFormIntCooInv v(nullptr, &cfg);
    v.FillFromParcela();
    v.MakeViewer(c.desc);
    // The export buttons bind the grid menu afresh, as the grid's focus does.
    v.XStringGridCoo->OnEnter(v.XStringGridCoo);
    EXPECT_EQ(documents::ReportSettings().RapWordCaption, c.label) << c.in.toStdString();
  }
  frame::CmdLineFileNames() = {};
}

// The grid menu takes the configuration's length unit: metres, or feet in
// the imperial system.
TEST_F(CooDialogs, TheGridMenuTakesTheConfigurationsLengthUnit) {
  for (const auto& [system, unit] : {std::pair{0, puMeter}, std::pair{1, puIntlFoot}}) {
    frame::TPlovCfgFile cfg(dir.path() + QLatin1Char('/'));
    cfg.InitValCfg();
    cfg.SetInt("CfgUnits", "TipSysUnits", system);
    TFormIntCooParc d(nullptr, &cfg);
    d.Setup(nullptr, false, false, true);
    d.FillFromParcela();
    EXPECT_EQ(d.GridMenu().Settings().plainUnits, unit) << system;
  }
}

// The grid's tools follow the points as they come (typed or pasted), not
// only once the grid loses the focus: an empty grid has nothing to find,
// renumber or swap.
TEST_F(CooDialogs, ToolsFollowThePointsWhileTheGridHasTheFocus) {
  TFormIntCooParc d(nullptr, nullptr);
  d.Setup(nullptr, false, false, false);
  ParcelaCoo = nullptr;
  d.FillFromParcela();
  d.show();
  TXStringGrid* g = d.XStringGridCoo;
  g->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(d.ToolButtonFind->isEnabled());
  EXPECT_FALSE(d.ToolButtonRenum->isEnabled());
  g->SetCol(kCooColName);
  g->SetRow(1);
  EXPECT_TRUE(d.PasteText("A\t500000\t400000\nB\t500020\t400000\nC\t500020\t400020\n"));
  QApplication::processEvents();
  EXPECT_TRUE(d.ToolButtonFind->isEnabled());
  EXPECT_TRUE(d.ToolButtonRenum->isEnabled());
  EXPECT_TRUE(d.ToolButtonSwap->isEnabled());
  d.reject();
}

// Cancel first closes an open find window and leaves the dialog open; only
// the next Cancel closes the dialog. The inventory's information button
// closes the find window too.
TEST_F(CooDialogs, CancelClosesTheFindWindowFirst) {
  auto findOpen = [] { return ui::FindReplaceDialog() && ui::FindReplaceDialog()->isVisible(); };
  TFormIntCooParc d(nullptr, nullptr);
  d.Setup(nullptr, false, false, false);
  d.FillFromParcela();
  d.show();
  d.XStringGridCoo->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(d.ToolButtonFind->isEnabled());
  d.ToolButtonFind->click();
  QApplication::processEvents();
  ASSERT_TRUE(findOpen());
  d.ButtonCancel->click();
  QApplication::processEvents();
  EXPECT_FALSE(findOpen());
  EXPECT_TRUE(d.isVisible()) << "the first Cancel closed only the find window";
  d.ButtonCancel->click();
  QApplication::processEvents();
  EXPECT_FALSE(d.isVisible());

  TFormIntCooInv inv(nullptr, nullptr);
  inv.FillFromParcela();
  inv.show();
  inv.XStringGridCoo->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(inv.ToolButtonFind->isEnabled());
  inv.ToolButtonFind->click();
  QApplication::processEvents();
  ASSERT_TRUE(findOpen());
  inv.ToolButtonInfo->click();
  QApplication::processEvents();
  EXPECT_FALSE(findOpen());
  inv.reject();
}

// Both coordinates dialogs in the options font of the program's font
// settings with their grids in the table fonts (rows 18 pixels plus 1); the
// projection's label in the window font, in the inventory's dialog a point
// under the options size.
TEST_F(CooDialogs, TheDialogsTakeTheFontsOfTheFontSettings) {
  test::TDistinctFonts distinct(frame::IniFonts());
  TFormIntCooParc parcel(nullptr, nullptr);
  TFormIntCooInv inventory(nullptr, nullptr);
  distinct.Restore();
  for (TFormCooBase* d : {static_cast<TFormCooBase*>(&parcel), static_cast<TFormCooBase*>(&inventory)}) {
    SCOPED_TRACE(d->objectName().toStdString());
    EXPECT_EQ(d->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(d->font().pointSize(), 13);
    EXPECT_EQ(d->XStringGridCoo->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(d->XStringGridCoo->font().pointSize(), 11);
    EXPECT_EQ(d->XStringGridCoo->Columns(2)->HeaderFont.pointSize(), 12);
    EXPECT_EQ(d->XStringGridCoo->DefaultRowHeight(), d->XStringGridCoo->S(18) + 1);
    EXPECT_EQ(d->LabelProjSys->font().family(), QStringLiteral("DejaVu Serif"));
  }
  EXPECT_EQ(parcel.LabelProjSys->font().pointSize(), 14);
  EXPECT_EQ(inventory.LabelProjSys->font().pointSize(), 12);
  EXPECT_EQ(parcel.XStringGridMinMax->font().pointSize(), 11);
}

}  // namespace
