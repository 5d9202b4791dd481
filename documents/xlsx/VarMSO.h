// VarMSO: the process-wide report settings that every table report reads
// (RTF documents, word-processor documents, spreadsheet workbooks and the
// grid export): table layout and fonts, page margins, paper and orientation
// with their word-processor and spreadsheet paper codes, the document texts
// and the two "installed" flags; and the small routines around them: typed
// escapes into RTF words, row spacing for a table scale, valid sheet names,
// spreadsheet column widths, number formats, header codes and the start and
// hand-over of the spreadsheet application (a workbook written as .xlsx, see
// XlsxBook.h).
//
// The settings are written on the user-interface thread before a report
// starts; reports running on worker threads only read them.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "ConstGen.h"
#include "FontProp.h"
#include "SheetFontWidth.h"

namespace plovit::documents {

// Program-wide flag of the data model: documents and exports write numbers
// with the user locale's separators (off at start; the editors set it from
// the table settings of the configuration).
extern bool UseLocaleSep;

class TXlApp;
class TXlRange;

struct TReportSettings {
  // Table layout (the configuration's table record mirrors these names).
  uint8_t AlignTabMSO = 2;  // 0 left, 1 right, 2 centre
  double MgAlignLeftMSO = 0;  // mm: offset of a left-aligned table
  double ScWtabMSO = 100;     // percent: scale of table widths
  bool WriteHeaderTabMSO = true;
  bool FillHeaderTabMSO = false;
  bool DrawBrdLinesMSO = true;
  bool DrawExtDblLinesMSO = true;
  bool FixDecCooMSO = false;
  bool UseThousSepMSO = false;
  bool WriteFootNoteMSO = false;
  bool WritePagesMSO = false;

  TFontProp FontTitleMSO{QStringLiteral("Courier New"), 12};
  TFontProp FontTextsMSO{QStringLiteral("Courier New"), 9};
  TFontProp FontTabWriteMSO{QStringLiteral("Courier New"), 9};
  TFontProp FontFooterWriteMSO{QStringLiteral("Times New Roman"), 9};
  // The font that measures the second title of the spreadsheet export.
  TFontProp FontMeasureMSO{QStringLiteral("Courier New"), 9};

  TPrnPaper PrnPaperMSO;  // the metric default page (A4 portrait)
  // Margins in inches: left, right, top, bottom.
  double RapMgStgInch = 25 / 25.4, RapMgDreInch = 10 / 25.4, RapMgSusInch = 15 / 25.4,
         RapMgJosInch = 15 / 25.4;
  int32_t WordPaperCode = 7;     // A4
  int32_t WordOrientation = 0;   // 0 portrait, 1 landscape
  int32_t ExcelPaperCode = 9;    // A4
  int32_t ExcelOrientation = 1;  // 1 portrait, 2 landscape

  QString RapSheetName = QStringLiteral("Sheet1");
  QString RapWordCaption, RapTitle, RapSubtitle, RapSubject, RapComments, RapAuthor;
  QString RapPageText = QStringLiteral("Page ... of ...");
  QString RapWordFootNote, RapExcelFootNote;
  QString RapTooManyRowsMsg = QStringLiteral(
      "This table can not be sent to Microsoft ... because it contains too many rows!\r\n"
      "The maximum number of rows supported by Microsoft ... is ....\r\n"
      "Reduce the number of rows in the table to ... rows.");

  bool WordInstalled = false;
  bool ExcelInstalled = false;

  TReportSettings();
};

// The one instance of the process.
TReportSettings& ReportSettings();

// The report settings in force when made come back when it goes: a command
// that sets its own page settings for a run leaves the table settings as
// they were, on every path out.
class TRapSettingsKeep {
 public:
  TRapSettingsKeep() : FSaved(ReportSettings()) {}
  ~TRapSettingsKeep() { ReportSettings() = FSaved; }
  TRapSettingsKeep(const TRapSettingsKeep&) = delete;
  TRapSettingsKeep& operator=(const TRapSettingsKeep&) = delete;

 private:
  TReportSettings FSaved;
};

void SetRapSettings(int alignTab, double mgAlignLeft, double scWtab, bool writeHeaderTab, bool fillHeaderTab,
                    bool drawBrdLines, bool drawExtDblLines, bool fixDecCoo, bool useThousSep, bool writeFootNote,
                    bool writePages, const TFontProp& fontTab, const TFontProp& fontFooter,
                    const TPrnPaper& prnPaper);
void SetRapTexts(const QString& sheetName, const QString& wordCaption, const QString& title,
                 const QString& subtitle, const QString& subject, const QString& comments, const QString& author,
                 const QString& pageText, const QString& wordFootNote, const QString& excelFootNote);
// Margins (millimetres when marginsInMm, else inches), spreadsheet orientation
// (orientation other than 0: landscape) and spreadsheet paper code; width and
// height of the page in inches as the page record holds them.
void SetRapMargins(const QString& paperName, int orientation, bool marginsInMm, double width, double height,
                   double left, double right, double top, double bottom);
// The report paper: PrnPaperMSO, margins, word-processor orientation and code.
void SetRapPaper(const TPrnPaper& paper);

// Paper tables: 42 paper kinds each, same sizes, in inches.
struct TPaperSizeItem {
  int32_t id;
  double WpagInch, HpagInch;
  const char16_t* Name;
};
inline constexpr int kPaperKinds = 42;
const TPaperSizeItem* ExcelPaperSizes();
const TPaperSizeItem* WordPaperSizes();
// The code of the first row named like paperName (its first characters),
// else of the row of exactly this portrait size, else of the nearest row
// when nearer than 0.5 inch, else of A4.
int32_t FindPaperCode(const TPaperSizeItem* table, const QString& paperName, double widthInch,
                      double heightInch);

// "\r\n" and "\n" typed as backslash sequences become "\par ", "\t" "\tab ".
QString TextToRtfEscapes(const QString& text);
// Space above table-row paragraphs (mm) for the current table scale.
double GetRapZoomCoef();
// The text height (mm) the RTF writer allows for a font size in points.
double FontHeightMm(int size);

// A worksheet name the spreadsheet accepts.
QString GetValidSheetName(const QString& name);
// A worksheet name from a base and as many items as fit, "…" for the rest.
QString GetValidSheetNameEx(const QString& baseName, QChar separator, const QStringList* items);

double ExcelColumnWidthFromMm(double mm, const TFontProp& font);
// The number format of decimals, separators and the thousands flag; also
// set on the range when there is one.
QString SetExcelNumberFormat(TXlRange* range, int decimals, const QString& thousandSep,
                             const QString& decimalSep, bool useThousands);
// Chars + extra, clamped to minWidth … maxWidth, set as the columns' width.
int SetExcelColumnWidth(TXlRange* columns, int chars, int extra, int minWidth, int maxWidth);
// Font, number format (always), alignments (each when not 0), wrap and merge.
void SetExcelRangeFormat(TXlRange& range, const TFontProp& font, const QString& numberFormat, int hAlign,
                         int vAlign, bool wrap, bool merge);
// A later paper code of the same size as code (rows up to the user-defined
// one): true and code replaced when there is one.
bool GetExcelPaperIndex(int32_t& code);
// &"name"&size[&B][&I]text: a header or footer text in a font.
QString GetExcelHeaderText(const QString& text, const TFontProp& font);

// Sets ExcelInstalled: workbooks are written by the program itself, so the
// spreadsheet is always there.
void CheckExcelInstalled();
// A new spreadsheet application, hidden and quiet.
std::unique_ptr<TXlApp> CreateExcelApp();
// Hands the application over: updating, events and status bar on; with show
// (and not quit) its workbooks are saved and opened with the desktop's
// program; with quit it ends. The caller's reference is released.
void ShowExcelApp(std::unique_ptr<TXlApp>& app, bool show, bool quit);

}  // namespace plovit::documents
