// Report settings and spreadsheet routines: sheet names, paper codes, page
// margins, number formats, header codes, row spacing and text measures.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontInfo>
#include <QTemporaryDir>

#include "ShellOpen.h"
#include "VarMSO.h"
#include "XlsxBook.h"

using namespace plovit;
using namespace plovit::documents;
using namespace plovit::documents;

namespace {
struct Fresh : ::testing::Test {
  void SetUp() override { ReportSettings() = TReportSettings{}; }
};
const QString kEll(QChar(0x2026));

TEST_F(Fresh, Defaults) {
  const TReportSettings& s = ReportSettings();
  EXPECT_EQ(s.ExcelPaperCode, 9);
  EXPECT_EQ(s.WordPaperCode, 7);
  EXPECT_EQ(s.ExcelOrientation, 1);
  EXPECT_EQ(s.PrnPaperMSO.PaperName.left(2), "A4");
  EXPECT_NEAR(s.RapMgStgInch * 25.4, 25, 1e-12);
  EXPECT_EQ(s.FontFooterWriteMSO.Name, "Times New Roman");
  EXPECT_EQ(s.RapPageText, "Page ... of ...");
}

TEST(SheetNames, ValidNames) {
  const struct {
    QString in, out;
  } cases[] = {
      {"", "Sheet1"},
      {"a/b:c", QString("a") + QChar(0x2044) + "b" + QChar(0x0589) + "c"},
      {"*?[]\\", QString("x") + QChar(0x0294) + "()" + QChar(0x2044)},
      {QString(31, 'n'), QString(31, 'n')},
      {QString(32, 'n'), QString(30, 'n') + kEll},
      {"'Plan'", QString(QChar(0x2019)) + "Plan" + QChar(0x2019)},
  };
  for (const auto& c : cases) EXPECT_EQ(GetValidSheetName(c.in), c.out) << c.in.toStdString();
}

TEST(SheetNames, NamesWithItems) {
  const QString base25(25, 'b');
  const QStringList two{"1", "2"}, three{"12", "34", "56"}, tens{QString(10, 'a'), QString(10, 'c'), QString(10, 'd')};
  const QStringList withEmpty{"1", "", "3"};
  EXPECT_EQ(GetValidSheetNameEx("Tabel", '_', &two), "Tabel_1_2");
  EXPECT_EQ(GetValidSheetNameEx("Tabel", '_', nullptr), "Tabel");
  // Two items fill the name to 31: start again and leave room for "…".
  EXPECT_EQ(GetValidSheetNameEx(base25, '_', &three), base25 + "_12_" + kEll);
  // Short enough for "…" after the items that fit.
  EXPECT_EQ(GetValidSheetNameEx("Tabel", '_', &tens), "Tabel_" + tens[0] + "_" + tens[1] + "_" + kEll);
  // An empty item ends the list.
  EXPECT_EQ(GetValidSheetNameEx("T", '_', &withEmpty), "T_1_" + kEll);
  EXPECT_EQ(GetValidSheetNameEx("a/b", '/', &two), GetValidSheetName("a/b/1/2"));
}

TEST_F(Fresh, SpreadsheetPaperFromTheReportPage) {
  const struct {
    QString name;
    int orientation;
    double w, h;
    int code, orient;
  } cases[] = {
      {"A4", 0, 8.27, 11.69, 9, 1},   // the A4 row comes before "A4 Small"
      {"", 0, 8.27, 11.69, 9, 1},     // nearest size
      {"", 0, 30, 40, 9, 1},          // nothing within half an inch
      {"", 1, 16.54, 11.69, 8, 2},    // landscape A3: looked up upright
      {"a4", 0, 8.5, 11, 1, 1},       // names compare case-sensitively; Letter by size
      {"Letter", 0, 1, 1, 1, 1},      // the name wins over the size
      {"User", 0, 1, 1, 256, 1},
      {"", 0, 8.5, 13, 41, 1},        // exact size: the first row of it
  };
  for (const auto& c : cases) {
    SetRapMargins(c.name, c.orientation, true, c.w, c.h, 25.4, 12.7, 0, 254);
    EXPECT_EQ(ReportSettings().ExcelPaperCode, c.code) << c.name.toStdString() << " " << c.w;
    EXPECT_EQ(ReportSettings().ExcelOrientation, c.orient);
  }
  EXPECT_DOUBLE_EQ(ReportSettings().RapMgStgInch, 1);
  EXPECT_DOUBLE_EQ(ReportSettings().RapMgDreInch, 0.5);
  EXPECT_DOUBLE_EQ(ReportSettings().RapMgJosInch, 10);
  SetRapMargins("", 0, false, 8.27, 11.69, 1, 2, 3, 4);
  EXPECT_DOUBLE_EQ(ReportSettings().RapMgSusInch, 3);
}

TEST_F(Fresh, WordPaperFromThePageRecord) {
  TPrnPaper p;
  p.Init(puMM, false);
  p.PaperName = "A4";
  p.MgChenStg = 50.8;
  SetRapPaper(p);
  EXPECT_EQ(ReportSettings().WordPaperCode, 7);
  EXPECT_EQ(ReportSettings().WordOrientation, 0);
  EXPECT_DOUBLE_EQ(ReportSettings().RapMgStgInch, 2);
  p.PaperName.clear();
  p.Orientation = 1;
  p.WpagInch = 420 / 25.4;
  p.HpagInch = 297 / 25.4;
  p.FPageUM = puInch;
  p.MgChenStg = 0.75;
  SetRapPaper(p);
  EXPECT_EQ(ReportSettings().WordPaperCode, 6);  // A3
  EXPECT_EQ(ReportSettings().WordOrientation, 1);
  EXPECT_DOUBLE_EQ(ReportSettings().RapMgStgInch, 0.75);
  EXPECT_EQ(ReportSettings().PrnPaperMSO.PaperName, "");
  p.PaperName = "Custom";
  SetRapPaper(p);
  EXPECT_EQ(ReportSettings().WordPaperCode, 41);
  EXPECT_EQ(FindPaperCode(WordPaperSizes(), "Envelope Italy", 0, 0), 38);
  EXPECT_EQ(FindPaperCode(ExcelPaperSizes(), "Envelope Italy", 0, 0), 9);  // no such name, far from any size
}

TEST(PaperIndex, SameSizeReplacement) {
  const struct {
    int in;
    bool found;
    int out;
  } cases[] = {{9, true, 10}, {1, true, 2}, {18, true, 256}, {10, false, 10}, {256, false, 256}, {0, false, 0}};
  for (const auto& c : cases) {
    int32_t code = c.in;
    EXPECT_EQ(GetExcelPaperIndex(code), c.found) << c.in;
    EXPECT_EQ(code, c.out) << c.in;
  }
}

TEST(SpreadsheetRoutines, FormatsWidthsAndCodes) {
  EXPECT_EQ(SetExcelNumberFormat(nullptr, 2, ",", ".", true), "#,##0.00");
  EXPECT_EQ(SetExcelNumberFormat(nullptr, 3, ",", ".", false), "0.000");
  EXPECT_EQ(SetExcelNumberFormat(nullptr, 0, ".", ",", true), "#.##0");
  EXPECT_EQ(SetExcelNumberFormat(nullptr, 0, ",", ".", false), "0");
  EXPECT_EQ(SetExcelNumberFormat(nullptr, -1, ",", ".", false), "0");
  EXPECT_EQ(SetExcelColumnWidth(nullptr, 30, 3, 6, 24), 24);
  EXPECT_EQ(SetExcelColumnWidth(nullptr, 1, 2, 6, 24), 6);
  EXPECT_EQ(SetExcelColumnWidth(nullptr, 10, 2, 6, 24), 12);
  EXPECT_EQ(GetExcelHeaderText("Page", {"Times New Roman", 9, true}), "&\"Times New Roman\"&9&BPage");
  EXPECT_EQ(GetExcelHeaderText("x", {"Arial", 10, false, true}), "&\"Arial\"&10&Ix");
  // A leading digit would run into the size.
  EXPECT_EQ(GetExcelHeaderText("2024", {"Arial", 10}), "&\"Arial\"&10 2024");
  EXPECT_EQ(TextToRtfEscapes("a\\r\\nb\\nc\\td\r\n"), "a\\par b\\par c\\tab d\r\n");
  EXPECT_DOUBLE_EQ(FontHeightMm(-12), 12 * 96.0 / 72.0 / 3.3);
}

TEST_F(Fresh, RowSpacingForTheTableScale) {
  const struct {
    double scale, mm;
  } cases[] = {{50, 0}, {60, 0.035277777777777776}, {80, 0.17638888888888887}, {90, 0.35277777777777775},
               {100, 0.7055555555555555}, {105, 0.7055555555555555}, {120, 0.8466666666666666}};
  for (const auto& c : cases) {
    ReportSettings().ScWtabMSO = c.scale;
    EXPECT_NEAR(GetRapZoomCoef(), c.mm, 1e-15) << c.scale;
  }
}

TEST(TextMeasures, DigitWidthAndWrappedCellHeight) {
  const QString mono = "DejaVu Sans Mono";
  if (QFontInfo(QFont(mono)).family() != mono) GTEST_SKIP() << "no DejaVu Sans Mono";
  const double z = ZeroDigitWidthMm({mono, 10});
  // A monospaced digit of 10 points is about 0.6 em: 8 px of 0.2646 mm.
  EXPECT_GT(z, 1.8);
  EXPECT_LT(z, 2.4);
  EXPECT_NEAR(ZeroDigitWidthMm({mono, 20}) / z, 2.0, 0.15);
  EXPECT_NEAR(ExcelColumnWidthFromMm(10 * z + z * 2 / 6, {mono, 10}), 10.0, 1e-9);

  // About 100 px of cell: 12 monospaced characters a line.
  int lines = 0;
  EXPECT_DOUBLE_EQ(CellTextHeight(mono, 10, false, false, 0, "aaaa", 4.5, 28, 0, lines), 4.5);
  EXPECT_EQ(lines, 1);
  EXPECT_DOUBLE_EQ(CellTextHeight(mono, 10, false, false, 0, "aaaa bbbb cccc dddd", 4.5, 28, 0, lines), 9.0);
  EXPECT_EQ(lines, 2);
  CellTextHeight(mono, 10, false, false, 2, "aaaa bbbb cccc dddd eeee ffff", 4.5, 29, 0.5, lines);
  EXPECT_EQ(lines, 3);
}

TEST(SpreadsheetApp, CreateAndHandOver) {
  CheckExcelInstalled();
  EXPECT_TRUE(ReportSettings().ExcelInstalled);
  auto app = CreateExcelApp();
  ASSERT_TRUE(app);
  EXPECT_FALSE(app->Visible || app->ScreenUpdating || app->EnableEvents || app->DisplayStatusBar);
  ShowExcelApp(app, false, true);
  EXPECT_FALSE(app);
}

TEST(SpreadsheetApp, ShownWorkbooksGoToThePrivateFolder) {
  QTemporaryDir dir;
  const QString runtime = dir.filePath("run");
  qputenv("PLOVIT_RUNTIME_DIR", runtime.toLocal8Bit());
  auto* opener = new RecordingShellOpener();
  auto old = SetShellOpener(std::unique_ptr<ShellOpener>(opener));
  auto app = CreateExcelApp();
  app->AddWorkbook();
  EXPECT_NO_THROW(ShowExcelApp(app, true, false));
  ASSERT_EQ(opener->opened.size(), 1);
  const QFileInfo shown(opener->opened[0].toLocalFile());
  EXPECT_EQ(shown.absolutePath(), runtime + "/Shown");
  EXPECT_TRUE(shown.isFile());
  EXPECT_EQ(QFileInfo(runtime).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
  // A private folder open to others is refused, and the refusal is reported.
  QFile::setPermissions(runtime + "/Shown", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::WriteOther);
  app = CreateExcelApp();
  app->AddWorkbook();
  EXPECT_THROW(ShowExcelApp(app, true, false), TXlError);
  EXPECT_EQ(opener->opened.size(), 1);
  SetShellOpener(std::move(old));
  qunsetenv("PLOVIT_RUNTIME_DIR");
}

}  // namespace
