#include "VarMSO.h"

#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "PrivateDir.h"
#include "ShellOpen.h"
#include "SheetFontWidth.h"
#include "XlsxBook.h"

namespace plovit::documents {

namespace {

constexpr double kMm = 1 / 25.4;

// The paper kinds in the spreadsheet table's order: word-processor code,
// spreadsheet code, size, spreadsheet name, and the word-processor name where
// it differs. The word-processor table is in the order of its codes.
struct PaperRow {
  int32_t word, xl;
  double w, h;
  const char16_t* name;
  const char16_t* wordName;
};
constexpr PaperRow kRows[kPaperKinds] = {
    {0, 16, 10, 14, u"10 in. x 14 in.", nullptr},
    {1, 17, 11, 17, u"11 in. x 17 in.", nullptr},
    {6, 8, 297 * kMm, 420 * kMm, u"A3 (297 mm x 420 mm)", nullptr},
    {7, 9, 210 * kMm, 297 * kMm, u"A4 (210 mm x 297 mm)", nullptr},
    {8, 10, 210 * kMm, 297 * kMm, u"A4 Small (210 mm x 297 mm)", nullptr},
    {9, 11, 148 * kMm, 210 * kMm, u"A5 (148 mm x 210 mm)", nullptr},
    {10, 12, 250 * kMm, 354 * kMm, u"B4 (250 mm x 354 mm)", nullptr},
    {11, 13, 182 * kMm, 257 * kMm, u"B5 (182 mm x 257 mm)", nullptr},
    {12, 24, 17, 22, u"C size sheet (17 in. x 22 in.)", nullptr},
    {13, 25, 22, 34, u"D size sheet (22 in. x 34 in.)", nullptr},
    {25, 20, 4.125, 9.5, u"Envelope #10 (4-1/8 in. x 9-1/2 in.)", nullptr},
    {26, 21, 4.5, 10.375, u"Envelope #11 (4-1/2 in. x 10-3/8 in.)", nullptr},
    {27, 22, 4.75, 11, u"Envelope #12 (4-1/2 in. x 11 in.)", nullptr},
    {28, 23, 5, 11.5, u"Envelope #14 (5 in. x 11-1/2 in.)", nullptr},
    {24, 19, 3.875, 8.875, u"Envelope #9 (3-7/8 in. x 8-7/8 in.)", nullptr},
    {29, 33, 250 * kMm, 353 * kMm, u"Envelope B4 (250 mm x 353 mm)", nullptr},
    {30, 34, 176 * kMm, 250 * kMm, u"Envelope B5 (176 mm x 250 mm)", nullptr},
    {31, 35, 176 * kMm, 125 * kMm, u"Envelope B6 (176 mm x 125 mm)", nullptr},
    {32, 29, 324 * kMm, 458 * kMm, u"Envelope C3 (324 mm x 458 mm)", nullptr},
    {33, 30, 229 * kMm, 324 * kMm, u"Envelope C4 (229 mm x 324 mm)", nullptr},
    {34, 28, 162 * kMm, 229 * kMm, u"Envelope C5 (162 mm x 229 mm)", nullptr},
    {35, 31, 114 * kMm, 162 * kMm, u"Envelope C6 (114 mm x 162 mm)", nullptr},
    {36, 32, 114 * kMm, 229 * kMm, u"Envelope C65 (114 mm x 229 mm)", nullptr},
    {37, 27, 110 * kMm, 220 * kMm, u"Envelope DL (110 mm x 220 mm)", nullptr},
    {38, 36, 110 * kMm, 230 * kMm, u"Envelope (110 mm x 230 mm)", u"Envelope Italy (110 mm x 230 mm)"},
    {39, 37, 3.875, 7.5, u"Envelope Monarch (3-7/8 in. x 7-1/2 in.)", nullptr},
    {40, 38, 3.625, 6.5, u"Envelope (3-5/8 in. x 6-1/2 in.)", u"Envelope Personal (3-5/8 in. x 6-1/2 in.)"},
    {14, 26, 34, 44, u"E size sheet (34 in. x 44 in.)", nullptr},
    {5, 7, 7.5, 10.5, u"Executive (7-1/2 in. x 10-1/2 in.)", nullptr},
    {15, 41, 8.5, 13, u"German Legal Fanfold (8-1/2 in. x 13 in.)", nullptr},
    {16, 40, 8.5, 12, u"German Std. Fanfold 8.5 in. \u00d7 12 in.", nullptr},
    {17, 39, 14.875, 11, u"U.S. Standard Fanfold (14-7/8 in. x 11 in.)", nullptr},
    {18, 14, 8.5, 13, u"Folio (8-1/2 in. x 13 in.)", nullptr},
    {19, 4, 17, 11, u"Ledger (17 in. x 11 in.)", nullptr},
    {4, 5, 8.5, 14, u"Legal (8-1/2 in. x 14 in.)", nullptr},
    {2, 1, 8.5, 11, u"Letter (8-1/2 in. x 11 in.)", nullptr},
    {3, 2, 8.5, 11, u"Letter Small (8-1/2 in. x 11 in.)", nullptr},
    {20, 18, 8.5, 11, u"Note (8-1/2 in. x 11 in.)", nullptr},
    {21, 15, 215 * kMm, 275 * kMm, u"Quarto (215 mm x 275 mm)", nullptr},
    {22, 6, 5.5, 8.5, u"Statement (5-1/2 in. x 8-1/2 in.)", nullptr},
    {23, 3, 11, 17, u"Tabloid (11 in. x 17 in.)", nullptr},
    {41, 256, 8.5, 11, u"User-defined", u"Custom size"},
};

struct Tables {
  TPaperSizeItem xl[kPaperKinds], word[kPaperKinds];
  Tables() {
    for (int i = 0; i < kPaperKinds; ++i) {
      const PaperRow& r = kRows[i];
      xl[i] = {r.xl, r.w, r.h, r.name};
      word[r.word] = {r.word, r.w, r.h, r.wordName ? r.wordName : r.name};
    }
  }
};
const Tables& PaperTables() {
  static const Tables t;
  return t;
}

bool SameSize(double a, double b) { return std::abs(a - b) <= 1e-8; }


}  // namespace

bool UseLocaleSep = false;

TReportSettings::TReportSettings() { PrnPaperMSO.Init(puMM, false); }

TReportSettings& ReportSettings() {
  static TReportSettings s;
  return s;
}

void SetRapSettings(int alignTab, double mgAlignLeft, double scWtab, bool writeHeaderTab, bool fillHeaderTab,
                    bool drawBrdLines, bool drawExtDblLines, bool fixDecCoo, bool useThousSep, bool writeFootNote,
                    bool writePages, const TFontProp& fontTab, const TFontProp& fontFooter,
                    const TPrnPaper& prnPaper) {
  TReportSettings& s = ReportSettings();
  s.AlignTabMSO = uint8_t(alignTab);
  s.MgAlignLeftMSO = mgAlignLeft;
  s.ScWtabMSO = scWtab;
  s.WriteHeaderTabMSO = writeHeaderTab;
  s.FillHeaderTabMSO = fillHeaderTab;
  s.DrawBrdLinesMSO = drawBrdLines;
  s.DrawExtDblLinesMSO = drawExtDblLines;
  s.FixDecCooMSO = fixDecCoo;
  s.UseThousSepMSO = useThousSep;
  s.WriteFootNoteMSO = writeFootNote;
  s.WritePagesMSO = writePages;
  s.FontTabWriteMSO = fontTab;
  s.FontFooterWriteMSO = fontFooter;
  s.PrnPaperMSO = prnPaper;
}

void SetRapTexts(const QString& sheetName, const QString& wordCaption, const QString& title,
                 const QString& subtitle, const QString& subject, const QString& comments, const QString& author,
                 const QString& pageText, const QString& wordFootNote, const QString& excelFootNote) {
  TReportSettings& s = ReportSettings();
  s.RapSheetName = sheetName;
  s.RapWordCaption = wordCaption;
  s.RapTitle = title;
  s.RapSubtitle = subtitle;
  s.RapSubject = subject;
  s.RapComments = comments;
  s.RapAuthor = author;
  s.RapPageText = pageText;
  s.RapWordFootNote = wordFootNote;
  s.RapExcelFootNote = excelFootNote;
}

const TPaperSizeItem* ExcelPaperSizes() { return PaperTables().xl; }
const TPaperSizeItem* WordPaperSizes() { return PaperTables().word; }

int32_t FindPaperCode(const TPaperSizeItem* table, const QString& paperName, double a, double b) {
  if (!paperName.isEmpty()) {
    for (int i = 0; i < kPaperKinds; ++i)
      if (QString::fromUtf16(table[i].Name).startsWith(paperName, Qt::CaseSensitive)) return table[i].id;
  }
  for (int i = 0; i < kPaperKinds; ++i)
    if (SameSize(table[i].WpagInch, a) && SameSize(table[i].HpagInch, b)) return table[i].id;
  int best = 0;
  double bestDist = INFINITY;
  for (int i = 0; i < kPaperKinds; ++i) {
    const double d = std::hypot(a - table[i].WpagInch, b - table[i].HpagInch);
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  if (!(bestDist < 0.5)) return table == WordPaperSizes() ? 7 : 9;
  return table[best].id;
}

void SetRapMargins(const QString& paperName, int orientation, bool marginsInMm, double width, double height,
                   double left, double right, double top, double bottom) {
  TReportSettings& s = ReportSettings();
  const double f = marginsInMm ? 1 / 25.4 : 1;
  s.RapMgStgInch = left * f;
  s.RapMgDreInch = right * f;
  s.RapMgSusInch = top * f;
  s.RapMgJosInch = bottom * f;
  if (orientation != 0) {
    s.ExcelOrientation = 2;
    std::swap(width, height);
  } else {
    s.ExcelOrientation = 1;
  }
  s.ExcelPaperCode = FindPaperCode(ExcelPaperSizes(), paperName, width, height);
}

void SetRapPaper(const TPrnPaper& paper) {
  TReportSettings& s = ReportSettings();
  s.PrnPaperMSO = paper;
  const double f = paper.FPageUM == puMM ? 1 / 25.4 : 1;
  s.RapMgStgInch = paper.MgChenStg * f;
  s.RapMgDreInch = paper.MgChenDre * f;
  s.RapMgSusInch = paper.MgChenSus * f;
  s.RapMgJosInch = paper.MgChenJos * f;
  double a = paper.WpagInch, b = paper.HpagInch;
  if (paper.Orientation != 0) {
    s.WordOrientation = 1;
    std::swap(a, b);
  } else {
    s.WordOrientation = 0;
  }
  s.WordPaperCode = FindPaperCode(WordPaperSizes(), paper.PaperName, a, b);
}

QString TextToRtfEscapes(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\\r\\n"), QStringLiteral("\\par "));
  t.replace(QStringLiteral("\\n"), QStringLiteral("\\par "));
  t.replace(QStringLiteral("\\t"), QStringLiteral("\\tab "));
  return t;
}

double GetRapZoomCoef() {
  const double s = ReportSettings().ScWtabMSO;
  if (s <= 50) return 0;
  if (s <= 65) return 0.035277777777777776;
  if (s <= 80) return 0.17638888888888887;
  if (s <= 95) return 0.35277777777777775;
  if (s <= 105) return 0.7055555555555555;
  return s * 0.7055555555555555 / 100;
}

double FontHeightMm(int size) { return std::abs(size) * 96.0 / 72.0 / 3.3; }

QString GetValidSheetName(const QString& name) {
  QString t;
  t.reserve(name.size());
  for (QChar c : name) {
    switch (c.unicode()) {
      case u'*': t += u'x'; break;
      case u'/':
      case u'\\': t += QChar(0x2044); break;
      case u':': t += QChar(0x0589); break;
      case u'?': t += QChar(0x0294); break;
      case u'[': t += u'('; break;
      case u']': t += u')'; break;
      default: t += c;
    }
  }
  if (t.size() >= 32) t = t.left(30) + QChar(0x2026);
  // A sheet name cannot begin or end with an apostrophe.
  if (t.startsWith(u'\'')) t[0] = QChar(0x2019);
  if (t.endsWith(u'\'')) t[t.size() - 1] = QChar(0x2019);
  if (t.isEmpty()) t = QStringLiteral("Sheet1");
  return t;
}

QString GetValidSheetNameEx(const QString& baseName, QChar separator, const QStringList* items) {
  const QString base = GetValidSheetName(baseName);
  if (!items || items->isEmpty() || base.size() >= 31) return base;
  const QString ellipsis(QChar(0x2026));
  QString name = base;
  qsizetype i = 0;
  while (i < items->size() && !items->at(i).isEmpty() && name.size() + 1 + items->at(i).size() <= 31)
    name += separator + items->at(i++);
  if (i < items->size()) {
    if (name.size() < 30) {
      name += separator + ellipsis;
    } else if (i >= 2) {
      name = base;
      for (const QString& item : *items) {
        if (name.size() + 1 + item.size() + 1 + 1 > 31) break;
        name += separator + item;
      }
      name += separator + ellipsis;
    }
  }
  return GetValidSheetName(name);
}

double ExcelColumnWidthFromMm(double mm, const TFontProp& font) {
  const double z = ZeroDigitWidthMm(font);
  return z > 0 ? (mm - z * 2 / 6) / z : 0;
}

QString SetExcelNumberFormat(TXlRange* range, int decimals, const QString& thousandSep, const QString& decimalSep,
                             bool useThousands) {
  QString f;
  if (decimals > 0 && useThousands)
    f = QStringLiteral("#%1##0%2%3").arg(thousandSep, decimalSep, QString(decimals, u'0'));
  else if (decimals > 0)
    f = QStringLiteral("0%1%2").arg(decimalSep, QString(decimals, u'0'));
  else if (useThousands)
    f = QStringLiteral("#%1##0").arg(thousandSep);
  else
    f = QStringLiteral("0");
  if (range) range->SetNumberFormat(f);
  return f;
}

int SetExcelColumnWidth(TXlRange* columns, int chars, int extra, int minWidth, int maxWidth) {
  int w = chars + extra;
  if (w > maxWidth) w = maxWidth;
  else if (w < minWidth) w = minWidth;
  if (columns) columns->SetColumnWidth(w);
  return w;
}

void SetExcelRangeFormat(TXlRange& range, const TFontProp& font, const QString& numberFormat, int hAlign,
                         int vAlign, bool wrap, bool merge) {
  range.SetFontName(font.Name);
  range.SetFontSize(font.Size);
  range.SetFontBold(font.IsBold);
  range.SetFontItalic(font.IsItalic);
  range.SetNumberFormat(numberFormat);
  if (hAlign != 0) range.SetHorizontalAlignment(hAlign);
  if (vAlign != 0) range.SetVerticalAlignment(vAlign);
  range.SetWrapText(wrap);
  range.SetMergeCells(merge);
}

bool GetExcelPaperIndex(int32_t& code) {
  const TPaperSizeItem* t = ExcelPaperSizes();
  for (int i = 0; i <= 40; ++i) {
    if (t[i].id != code) continue;
    for (int j = i + 1; j < kPaperKinds; ++j) {
      if (SameSize(t[j].WpagInch, t[i].WpagInch) && SameSize(t[j].HpagInch, t[i].HpagInch)) {
        code = t[j].id;
        return true;
      }
    }
    return false;
  }
  return false;
}

QString GetExcelHeaderText(const QString& text, const TFontProp& font) {
  QString s = QStringLiteral("&\"%1\"&%2").arg(font.Name).arg(font.Size);
  if (font.IsBold) s += QStringLiteral("&B");
  if (font.IsItalic) s += QStringLiteral("&I");
  // A text beginning with a digit would be read as part of the font size.
  if (!text.isEmpty() && text.front().isDigit()) s += u' ';
  return s + text;
}

void CheckExcelInstalled() { ReportSettings().ExcelInstalled = true; }

std::unique_ptr<TXlApp> CreateExcelApp() {
  auto app = std::make_unique<TXlApp>();
  app->Visible = false;
  app->ScreenUpdating = false;
  app->EnableEvents = false;
  app->DisplayStatusBar = false;
  return app;
}

void ShowExcelApp(std::unique_ptr<TXlApp>& app, bool show, bool quit) {
  if (!app) return;
  app->ScreenUpdating = true;
  app->EnableEvents = true;
  app->DisplayStatusBar = true;
  QString error;
  if (show && !quit && !app->HasQuit()) {
    app->Visible = true;
    for (int i = 1; i <= app->WorkbookCount(); ++i) {
      TXlWorkbook& book = app->Workbook(i);
      QString name = book.WorksheetCount() > 0 ? book.Worksheet(1).Name() : QStringLiteral("Book");
      for (QChar bad : QStringLiteral("<>:\"/\\|?*'")) name.replace(bad, u'_');
      const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
      // The shown copy outlives this run (the spreadsheet program opens it),
      // so it goes to the user's private folder, not the shared /tmp.
      QString why;
      const QString shownDir = PrivateSubDir(QStringLiteral("Shown"), &why);
      if (shownDir.isEmpty()) {
        if (error.isEmpty()) error = QStringLiteral("No private folder for the workbook: %1").arg(why);
        continue;
      }
      const QString file = QDir(shownDir).filePath(QStringLiteral("%1-%2-%3.xlsx").arg(name, stamp).arg(i));
      try {
        book.SaveCopyAs(file);
        book.Saved = true;
        app->ShownFiles << file;
        OpenLocalPath(file);
      } catch (const TXlError& e) {
        if (error.isEmpty()) error = e.text;
      }
    }
  }
  if (quit) app->Quit();
  app.reset();
  if (!error.isEmpty()) throw TXlError(error);
}

}  // namespace plovit::documents
