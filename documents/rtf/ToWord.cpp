#include "ToWord.h"
#include "ShellOpen.h"

#include <QDateTime>

#include "ConvVal.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "VarMSO.h"
#include "WinFct.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace plovit::documents {

namespace {

QString Cell(const std::vector<QStringList>& rows, int col, int row) {
  if (row < 0 || size_t(row) >= rows.size()) return {};
  const QStringList& r = rows[size_t(row)];
  return col >= 0 && col < r.size() ? r[col] : QString();
}

double TextWidthMM(const QString& text, const TFontProp& font, bool bold, double gridPpi) {
  QFont f(font.Name);
  f.setPointSize(font.Size > 0 ? font.Size : 9);
  f.setBold(bold || font.IsBold);
  f.setItalic(font.IsItalic);
  const double px = QFontMetricsF(f).horizontalAdvance(text);
  return px * 0.35277777777777775 * 96 / (gridPpi > 0 ? gridPpi : 96);
}

// Restores the program's number format however the export ends.
struct TFormatGuard {
  explicit TFormatGuard(bool useLocale) { SetFormatSeparators(useLocale); }
  ~TFormatGuard() { SetProgramFormat(); }
};

}  // namespace

QString GridCellText(const TGridDocTable& table, int col, int row) {
  const documents::TReportSettings& s = documents::ReportSettings();
  const QString plain = Cell(table.Rows, col, row);
  QString text = s.FixDecCooMSO && !table.FormattedRows.empty() ? Cell(table.FormattedRows, col, row)
                                                                : plain;
  const int decimals =
      col >= 0 && size_t(col) < table.Columns.size() ? table.Columns[size_t(col)].Decimals : -1;
  if (s.UseThousSepMSO && decimals >= 0) {
    bool ok = false;
    const double v = QLocale::c().toDouble(plain.trimmed(), &ok);
    if (ok) text = FormatRealAuto(v, decimals, s.UseThousSepMSO, s.FixDecCooMSO);
  }
  return text;
}

bool ExportGridToWord(const QString& fileName, const TGridDocTable& table, bool fitColumns,
                      bool writeSync, const std::function<void()>& step) {
  documents::TReportSettings& s = documents::ReportSettings();
  if (s.FontTabWriteMSO.Name.isEmpty()) s.FontTabWriteMSO = {QStringLiteral("Courier New"), 9};
  if (s.FontFooterWriteMSO.Name.isEmpty())
    s.FontFooterWriteMSO = {QStringLiteral("Times New Roman"), 9};
  const TFormatGuard format(s.UseThousSepMSO);

  const int nrCol = int(table.Columns.size());
  const int nrRows = int(table.Rows.size());
  TRtfWriter w(s.FontTitleMSO, s.FontTextsMSO, s.FontTabWriteMSO, s.FontFooterWriteMSO,
               s.PrnPaperMSO);
  w.AddAntet(QStringLiteral("1033"));
  const documents::TPaperSizeItem& paper =
      documents::WordPaperSizes()[s.WordPaperCode >= 0 && s.WordPaperCode < documents::kPaperKinds
                                   ? s.WordPaperCode
                                   : 7];
  w.AddFormatPage(paper.WpagInch, paper.HpagInch);
  // The titles and the author are plain texts typed by the user.
  const QString title = EscapeRtfText(s.RapTitle), subtitle = EscapeRtfText(s.RapSubtitle);
  w.AddPropDoc(title, EscapeRtfText(s.RapAuthor), QString(), QString());
  // So are the footer's note and page text (the page fields go in their "...").
  w.AddFooter(s.WriteFootNoteMSO, s.WritePagesMSO, false, false, true, EscapeRtfText(s.RapWordFootNote, rbLine),
              QString(), EscapeRtfText(s.RapPageText, rbLine), true);
  if (!s.RapTitle.isEmpty()) w.AddLineTitlu(kRtfTwoPointsMm, kRtfTwoPointsMm, title, false);
  if (!s.RapSubtitle.isEmpty())
    w.AddLineText(0, kRtfTwoPointsMm, kRtfTwoPointsMm, talCenter, subtitle, false);
  w.AddLineText(0, kRtfTwoPointsMm, kRtfTwoPointsMm, talCenter, QString(), false);

  TExtendedArray widths;
  for (int c = 0; c < nrCol; ++c) {
    double mm = 30;
    if (fitColumns) {
      mm = 0;
      for (const QString& word : table.Columns[size_t(c)].Header.split(u' ', Qt::SkipEmptyParts))
        mm = std::max(mm, TextWidthMM(word, s.FontTabWriteMSO, true, table.PixelsPerInch));
      for (int r = 0; r < nrRows; ++r)
        mm = std::max(mm, TextWidthMM(GridCellText(table, c, r), s.FontTabWriteMSO, false,
                                      table.PixelsPerInch));
      mm += 3.8;
    }
    widths.append(mm * s.ScWtabMSO / 100);
  }
  const double sp = documents::GetRapZoomCoef();
  TAlignArray aligns;
  QStringList headers;
  for (const TGridDocColumn& c : table.Columns) {
    aligns.push_back(c.Align);
    headers << EscapeRtfText(c.Header, rbLine);
  }
  // The cells are plain texts typed by the user: a brace or backslash is
  // shown as typed, never read as RTF.
  auto rowTexts = [&](int r) {
    QStringList t;
    for (int c = 0; c < nrCol; ++c) t << EscapeRtfText(GridCellText(table, c, r), rbLine);
    return t;
  };
  const TTextAlign tabAlign = TTextAlign(s.AlignTabMSO);
  int first = 0;
  if (s.WriteHeaderTabMSO) {
    w.AddCapTabel(tabAlign, s.MgAlignLeftMSO, sp, sp, nrCol, true, s.FillHeaderTabMSO,
                  s.DrawBrdLinesMSO, s.DrawExtDblLinesMSO, widths, {talCenter}, tvaCenter, tvaTop,
                  headers, {}, {}, true, QString(), -1, -1);
  } else if (nrRows > 0) {
    w.AddCapTabelRow0(tabAlign, s.MgAlignLeftMSO, sp, sp, nrCol, s.DrawBrdLinesMSO,
                      s.DrawExtDblLinesMSO, widths, aligns, tvaTop, rowTexts(0));
    first = 1;
    if (step) step();
  }
  for (int r = first; r < nrRows; ++r) {
    w.AddRowTabel(r == nrRows - 1, sp, sp, aligns, rowTexts(r));
    if (step) step();
  }
  w.AddFinalTabel(false);
  w.AddFinalPage();
  if (fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
    return w.SaveToFilePdf(fileName, writeSync);
  return w.SaveToFile(fileName);
}

void CheckWordInstalled() {
  bool installed = TOfficeConverter::IsAvailable();
  const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (!installed && !xdgMime.isEmpty()) {
    QProcess p;
    p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/rtf")});
    if (p.waitForFinished(5000)) installed = !p.readAllStandardOutput().trimmed().isEmpty();
    else p.kill();
  }
  documents::ReportSettings().WordInstalled = installed;
}

namespace {
QString& LastGridDoc() {
  static QString last;
  return last;
}
}  // namespace

QString GridDocFile() {
  // The word processor edits the file itself: it is written where the user
  // keeps documents, never in the program's private folder, which goes.
  QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (dir.isEmpty() || !QDir().mkpath(dir)) dir = QDir::homePath();
  const QString stem = QStringLiteral("Tabel ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
  QString file = QDir(dir).filePath(stem + QStringLiteral(".rtf"));
  for (int n = 2; QFileInfo::exists(file); ++n) file = QDir(dir).filePath(stem + QStringLiteral(" (%1).rtf").arg(n));
  return file;
}

QString LastGridDocFile() { return LastGridDoc(); }

std::function<bool(const QString& fileName)>& DocumentOpener() {
  static std::function<bool(const QString&)> open = [](const QString& fileName) {
    return plovit::OpenLocalPath(QFileInfo(fileName).absoluteFilePath());
  };
  return open;
}

bool OpenInWord(bool fromGrid, const QString& fileName, const TGridDocTable& table,
                bool writeSync, const std::function<void()>& step) {
  QString file = fileName;
  if (fromGrid) {
    file = GridDocFile();
    LastGridDoc() = file;
    if (!ExportGridToWord(file, table, false, writeSync, step)) return false;
  } else if (!QFileInfo(fileName).isFile()) {
    return false;
  }
  return DocumentOpener() && DocumentOpener()(file);
}

}  // namespace plovit::documents
