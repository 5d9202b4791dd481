// Report parameters from the configuration's table record, and the grid
// export's page, paper fall-back, footer and hand-over built from them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "CellFormat.h"
#include "CommonTexts.h"
#include "GridToXL.h"
#include "PlovCfgFile.h"
#include "ReportParamsFromCfg.h"
#include "ShellOpen.h"
#include "VarMSO.h"
#include "WinFctSys.h"
#include "XStringGrid.h"
#include "XlsxBook.h"

using namespace plovit;
using namespace plovit::gridmenu;
using namespace plovit::gridmenu;
using namespace plovit::documents;

namespace {

struct Report : ::testing::Test {
  QTemporaryDir dir;
  void SetUp() override { ReportSettings() = TReportSettings{}; }
  void TearDown() override {
    ReportSettings() = TReportSettings{};
    frame::CommonTexts().Misc[1].clear();
    frame::CommonTexts().Misc[2].clear();
  }
};

// Two data columns (a real with 2 decimals, a text) under one caption row.
struct SmallGrid {
  TXStringGrid grid;
  TCellFormat real;
  SmallGrid() {
    real.CellType = ctReal;
    real.NrZecReal = 2;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.Columns(1)->Format = &real;
    grid.SetCells(1, 0, "E");
    grid.SetCells(2, 0, "Code");
    grid.SetCells(1, 1, "412345.5");
    grid.SetCells(2, 1, "pt");
    grid.SetCells(1, 2, "1");
  }
  ~SmallGrid() { grid.Columns(1)->Format = nullptr; }
};

TXlWorksheet& Fill(TXlApp& app, TXStringGrid& grid) {
  FillWorkbookFromGrid(app, grid, {});
  return app.Workbook(app.WorkbookCount()).Worksheet(1);
}

TEST_F(Report, ParametersFromTheTableRecord) {
  frame::TPlovCfgFile cfg(dir.path());
  cfg.InitValCfg();
  cfg.SetInt("CfgTab", "AlignTabMSO", 0);
  cfg.SetReal("CfgTab", "MgAlignLeftMSO", 5);
  cfg.SetReal("CfgTab", "ScWtabMSO", 120);
  cfg.SetBool("CfgTab", "FillHeaderTabMSO", true);
  cfg.SetBool("CfgTab", "UseThousSepMSO", true);
  cfg.SetText("CfgTab", "Name of FontTabWriteMSO", "Courier New");
  cfg.SetInt("CfgTab", "Size of FontTabWriteMSO", 8);
  cfg.SetBool("CfgTab", "IsItalic of FontFooterWriteMSO", true);
  // A landscape A3 page without a name, margins in millimetres.
  cfg.SetInt("CfgTab", "Orientation of PrnPaperMSO", 1);
  cfg.SetText("CfgTab", "PaperName of PrnPaperMSO", "");
  cfg.SetReal("CfgTab", "WpagInch of PrnPaperMSO", 420 / 25.4);
  cfg.SetReal("CfgTab", "HpagInch of PrnPaperMSO", 297 / 25.4);
  cfg.SetReal("CfgTab", "MgChenStg of PrnPaperMSO", 20);
  frame::CommonTexts().Misc[1] = "Made with ...";
  frame::CommonTexts().Misc[2] = "Pagina ... din ...";

  frame::SetReportParamFromCfg("Sheet", "Caption", "Title", "Subtitle", "Word note", "Sheet note", cfg);
  const TReportSettings& s = ReportSettings();
  EXPECT_EQ(s.AlignTabMSO, 0);
  EXPECT_EQ(s.MgAlignLeftMSO, 5);
  EXPECT_EQ(s.ScWtabMSO, 120);
  EXPECT_TRUE(s.WriteHeaderTabMSO && s.FillHeaderTabMSO && s.DrawBrdLinesMSO && s.DrawExtDblLinesMSO);
  EXPECT_TRUE(s.FixDecCooMSO && s.UseThousSepMSO && s.WriteFootNoteMSO && s.WritePagesMSO);
  EXPECT_EQ(s.FontTabWriteMSO, (TFontProp{"Courier New", 8}));
  // The footer keeps the font settings' footer font at the report size.
  EXPECT_EQ(s.FontFooterWriteMSO, (TFontProp{"Times New Roman", 9, false, true}));
  const QStringList texts{s.RapSheetName, s.RapWordCaption, s.RapTitle,   s.RapSubtitle,    s.RapSubject,
                          s.RapComments,  s.RapAuthor,      s.RapPageText, s.RapWordFootNote, s.RapExcelFootNote};
  EXPECT_EQ(texts, (QStringList{"Sheet", "Caption", "Title", "Subtitle", "", "",
                                "Made with " + QCoreApplication::applicationName() + " V" + GetAppVersion(),
                                "Pagina ... din ...", "Word note", "Sheet note"}));
  EXPECT_EQ(s.ExcelPaperCode, 8);
  EXPECT_EQ(s.ExcelOrientation, 2);
  EXPECT_EQ(s.WordPaperCode, 6);
  EXPECT_EQ(s.WordOrientation, 1);
  EXPECT_DOUBLE_EQ(s.RapMgStgInch, 20 / 25.4);
  EXPECT_DOUBLE_EQ(s.RapMgJosInch, 15 / 25.4);

  // The export's page from these parameters.
  auto app = CreateExcelApp();
  SmallGrid g;
  const TXlWorksheet& ws = Fill(*app, g.grid);
  const TXlPageSetup& p = ws.PageSetup;
  EXPECT_EQ(ws.Name(), "Sheet");
  EXPECT_EQ(app->Workbook(1).Author, s.RapAuthor);
  EXPECT_EQ(p.PaperSize, 8);
  EXPECT_EQ(p.Orientation, xlLandscape);
  EXPECT_EQ(p.LeftMargin, 71);  // 20 + 5 mm
  EXPECT_FALSE(p.CenterHorizontally);
  EXPECT_EQ(p.HeaderMargin, 28);  // two thirds of 15 mm
  EXPECT_EQ(p.LeftFooter, "&\"Times New Roman\"&9&ISheet note");
  EXPECT_EQ(p.RightFooter, "&\"Times New Roman\"&9&IPagina &P din &N");
  EXPECT_TRUE(!p.Zoom && p.FitToPagesWide == 1 && p.FitToPagesTall == 0);
  // Thousands separators in the real column's format and its width.
  EXPECT_EQ(ws.Cell(3, 0)->number, 412345.5);
  EXPECT_EQ(app->Workbook(1).Style(ws.Cell(3, 0)->style).numberFormat, "#,##0.00");
  EXPECT_EQ(app->Workbook(1).Style(ws.Cell(2, 0)->style).fill, 12632256);  // grey header
  EXPECT_EQ(TXlRange(const_cast<TXlWorksheet*>(&ws), 0, 0, 0, 0).ColumnWidth(), 12);  // "412,345.50": 10 + 2
}

TEST_F(Report, PaperCodesTheSheetRefusesFallBack) {
  const struct {
    int code, expected;
  } cases[] = {{9, 9}, {18, 18}, {256, 9}, {5, 5}, {0, 9}};
  for (const auto& c : cases) {
    ReportSettings().ExcelPaperCode = c.code;
    auto app = CreateExcelApp();
    SmallGrid g;
    EXPECT_EQ(Fill(*app, g.grid).PageSetup.PaperSize, c.expected) << c.code;
    EXPECT_TRUE(app->DisplayAlerts);
  }
  int32_t note = 18;
  ASSERT_TRUE(GetExcelPaperIndex(note));
  EXPECT_EQ(note, 256);  // the same size, but not one the sheet prints on
}

TEST_F(Report, LayoutRowsWithAndWithoutHeaderAndTitles) {
  const struct {
    bool header;
    QString title, subtitle;
    int captionRow, firstData;  // 0-based sheet rows; -1: no caption row
  } cases[] = {{true, "", "", 0, 1}, {false, "", "", -1, 0}, {true, "T", "S", 2, 3}, {false, "T", "", -1, 1}};
  for (const auto& c : cases) {
    ReportSettings().WriteHeaderTabMSO = c.header;
    ReportSettings().RapTitle = c.title;
    ReportSettings().RapSubtitle = c.subtitle;
    auto app = CreateExcelApp();
    SmallGrid g;
    const TXlWorksheet& ws = Fill(*app, g.grid);
    if (c.captionRow >= 0) {
      EXPECT_EQ(ws.Cell(c.captionRow, 1)->text, "Code");
    }
    EXPECT_EQ(ws.Cell(c.firstData, 1)->text, "pt");
    EXPECT_EQ(ws.UsedRows(), c.firstData + 2);
    const TXlWorkbook& book = app->Workbook(1);
    // The table's frame: double at its first and last row.
    EXPECT_EQ(book.Style(ws.Cell(c.header ? c.captionRow : c.firstData, 0)->style).border[2], 2);
    EXPECT_EQ(book.Style(ws.Cell(c.firstData + 1, 0)->style).border[3], 2);
    if (!c.title.isEmpty()) {
      EXPECT_EQ(ws.Cell(0, 0)->text, c.title);
    }
  }
}

TEST_F(Report, ExportHandsTheWorkbookToTheDesktopOrShowsTheError) {
  auto* opener = new RecordingShellOpener(true);
  auto previous = SetShellOpener(std::unique_ptr<ShellOpener>(opener));
  SmallGrid g;
  ReportSettings().RapSheetName = "Tabel: 1";
  ExportGridToXL(&g.grid, nullptr, {});
  ASSERT_EQ(opener->opened.size(), 1);
  const QString shown = opener->opened[0].toLocalFile();
  EXPECT_TRUE(shown.endsWith(".xlsx") && QFile::exists(shown)) << shown.toStdString();
  QFile::remove(shown);

  // A title font the sheet cannot take ends the export with the reason.
  ReportSettings().RapTitle = "T";
  ReportSettings().FontTitleMSO.Size = 0;
  auto app = CreateExcelApp();
  try {
    FillWorkbookFromGrid(*app, g.grid, {});
    ADD_FAILURE() << "a font of size 0 was taken";
  } catch (const TXlError& e) {
    EXPECT_TRUE(e.text.startsWith("Unable to set the Size")) << e.text.toStdString();
  }
  SetShellOpener(std::move(previous));
}

}  // namespace
