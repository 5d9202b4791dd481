#include "GridCooFiles.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include <memory>
#include <vector>

#include "CommonTexts.h"
#include "FctConv.h"
#include "FctStr.h"
#include "FisCoo.h"
#include "FisGeoCoo.h"
#include "FisUtil.h"
#include "FrmFindReplace.h"
#include "HintWindows.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "ProgressBarProc.h"
#include "UtilStream.h"
#include "UtilXml.h"
#include "XStringGrid.h"
#if __has_include("ToWord.h")
#include "ToWord.h"
#define PLOVIT_UI_HAS_RTF 1
#endif

namespace plovit::ui {

QString CooLastFolder;
QChar CooCsvSeparator = u';';
QString TxtCooRowsNotSaved = QStringLiteral("The rows ... could not be read and were not saved!");
QString TxtCooNoExport = QStringLiteral("The table cannot be exported as a document here!");

namespace {
#ifdef PLOVIT_UI_HAS_RTF
// The data columns of the grid as a document table: names and codes on the
// left, numbers on the right with the decimals the caller gives per column.
bool ExportCooTable(const QString& fileName, const TXStringGrid& g, const TCooTableOptions& opt) {
  documents::TGridDocTable t;
  for (int c = 1; c < g.ColCount(); ++c) {
    documents::TGridDocColumn col;
    col.Header = g.Cells(c, 0);
    const bool number = c >= 2 && c <= 3 + (g.ColCount() == 6 ? 1 : 0);
    if (number) {
      col.Align = documents::talRight;
      // Angles are written as the table shows them.
      if (opt.CoordType != ctGeo || c == 4) col.Decimals = c - 1 < int(opt.ColumnsZec.size()) ? opt.ColumnsZec[size_t(c - 1)] : -1;
    }
    t.Columns.push_back(col);
  }
  for (int r = 1; r < g.RowCount(); ++r) {
    QStringList plain, shown;
    bool any = false;
    for (int c = 1; c < g.ColCount(); ++c) {
      plain << g.Cells(c, r);
      shown << g.GetFormatedCells(c, r);
      any = any || !g.Cells(c, r).trimmed().isEmpty();
    }
    if (!any) continue;
    t.Rows.push_back(plain);
    t.FormattedRows.push_back(shown);
  }
  t.PixelsPerInch = g.logicalDpiX();
  return documents::ExportGridToWord(fileName, t, true, false);
}
#endif
}  // namespace

#ifdef PLOVIT_UI_HAS_RTF
TGridTableExport GridTableExport = ExportCooTable;
#else
TGridTableExport GridTableExport;
#endif

namespace {

constexpr char kInfoLine[] = "INFO_LINE";

int TipOfFile(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toUpper();
  if (ext == "XML") return kTipXml;
  if (ext == "CSV") return kTipCsv;
  if (ext == "TXT") return kTipTab;
  return kTipBlank;
}

QString HeightText(const TXStringGrid& g, int row) {
  return g.ColCount() == 6 ? g.Cells(4, row) : QStringLiteral("0.0");
}

QString CodeText(const TXStringGrid& g, int row) {
  if (g.ColCount() == 5) return g.Cells(4, row);
  if (g.ColCount() == 6) return g.Cells(5, row);
  return {};
}

// One loaded point, as the grid will show it.
struct TRowTexts {
  QString name, c1, c2, h, code;
  bool info = false;
};

void WriteRow(TXStringGrid& g, int row, const TRowTexts& t, bool writeH, bool writeCode) {
  g.SetCells(1, row, t.name);
  if (t.info) {
    if (g.ColCount() == 5) g.SetCells(4, row, kInfoLine);
    if (g.ColCount() == 6) g.SetCells(5, row, kInfoLine);
    return;
  }
  g.SetCells(2, row, t.c1);
  g.SetCells(3, row, t.c2);
  const QString code = MakeDashName(t.code);
  if (g.ColCount() == 5 && writeCode) g.SetCells(4, row, code);
  if (g.ColCount() == 6) {
    if (writeH) g.SetCells(4, row, t.h);
    if (writeCode) g.SetCells(5, row, code);
  }
}

bool IsBlankRow(const TXStringGrid& g, int row) {
  for (int c = 1; c < g.ColCount(); ++c)
    if (!g.Cells(c, row).trimmed().isEmpty()) return false;
  return true;
}

// A filter "text|patterns|text|patterns" as the file dialog takes it.
QString DialogFilter(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    out << parts[i] + " (" + QString(parts[i + 1]).replace(u';', u' ') + ")";
  return out.join(";;");
}

int OpenFilterIndex = 1, SaveFilterIndex = 1;

// Shows a file dialog with the filter and the 1-based filter index; empty when cancelled.
QString AskFileName(QWidget* owner, bool save, const QString& title, const QString& start, const QString& filter,
                    int& index) {
  const QStringList filters = DialogFilter(filter).split(";;");
  QString chosen = filters.value(index - 1, filters.value(0));
  const QString name = save ? QFileDialog::getSaveFileName(owner, title, start, filters.join(";;"), &chosen)
                            : QFileDialog::getOpenFileName(owner, title, start, filters.join(";;"), &chosen);
  if (!name.isEmpty() && filters.contains(chosen)) index = int(filters.indexOf(chosen)) + 1;
  return name;
}

bool IsDocumentFile(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toUpper();
  return ext == "RTF" || ext == "PDF";
}

// The encoding of a text file written from the grid: the grid's own, UTF-8
// in place of UTF-16 for CSV files.
TEncodingType TextEncodingOf(const TXStringGrid& g, int tip) {
  TEncodingType enc = g.AllocIdxEnc >= etANSI && g.AllocIdxEnc <= etASCII ? TEncodingType(g.AllocIdxEnc)
                                                                          : etUnicode;
  if (tip == kTipCsv && (enc == etUnicode || enc == etBigEndianUnicode)) enc = etUTF8;
  return enc;
}

// The points of a point-list XML file in the layout the grid wants. Empty
// when the file is no such list, its layout does not fit or it has no points.
std::vector<TRowTexts> ReadXmlRows(const QString& fileName, int layout, const TCooTableOptions& opt) {
  std::vector<TRowTexts> rows;
  TXmlDoc doc;
  if (!XmlLoadFile(doc, fileName) || !XmlCheckRoot(doc, "points", "0", "1.0")) return rows;
  int count = 0;
  bool incompatible = false;
  if (!XmlPointsOpen(doc.document_element(), layout, opt.PlainUnits, count, incompatible)) return rows;
  TAngleConv& ang = SharedAngleConv();
  TCoordConv& conv = SharedCoordConv();
  const bool geo = layout <= 2;
  const bool swap = opt.CoordType == ctNEH && opt.UseInvertNE;
  for (int i = 0; i < count; ++i) {
    QString name, code, text;
    double c1 = 0, c2 = 0, c3 = 0;
    const bool isPoint = XmlPointsGet(opt.PlainUnits, i, name, c1, c2, c3, code);
    TRowTexts t;
    if (!isPoint || code.trimmed() == kInfoLine) {
      // A line of text among the points is carried as it stands.
      XmlPointsGetText(i, text);
      if (text.trimmed().isEmpty()) continue;
      t.name = text.trimmed();
      t.info = true;
    } else if (geo) {
      t.name = name;
      t.c1 = ang.GetValue(opt.UseInvertPL ? c2 : c1, !opt.UseInvertPL);
      t.c2 = ang.GetValue(opt.UseInvertPL ? c1 : c2, opt.UseInvertPL);
      t.h = conv.GetFixedValue(c3);
      t.code = code.trimmed();
    } else {
      t.name = name;
      t.c1 = conv.GetFixedValue(swap ? c2 : c1);
      t.c2 = conv.GetFixedValue(swap ? c1 : c2);
      t.h = conv.GetFixedValue(c3);
      t.code = code.trimmed();
    }
    rows.push_back(t);
  }
  return rows;
}

}  // namespace

int PointsLayoutOfGrid(const TXStringGrid& grid, TCoordType type) {
  const int n = grid.ColCount();
  if (type == ctGeo) return n == 4 ? 0 : n == 5 ? 1 : n == 6 ? 2 : 7;
  if (type == ctNEH) return n == 4 || n == 5 ? 3 : n == 6 ? 5 : 7;
  return 7;
}

int FirstFreeRow(const TXStringGrid& grid) {
  for (int r = grid.RowCount() - 1; r >= 1; --r)
    for (int c = 1; c < grid.ColCount(); ++c)
      if (!grid.Cells(c, r).isEmpty()) return r + 1;
  return 1;
}

void ResetGridRows(TXStringGrid& grid, int rowCount) {
  grid.ClearAllCells(false, false, true, true);
  grid.SetRowCount(rowCount);
  grid.SetCol(1);
  grid.SetRow(1);
  grid.viewport()->update();
}

void SelectLastRow(TXStringGrid& grid) { grid.SetRow(grid.RowCount() - 1); }

bool ReadPointRow(const TXStringGrid& g, int row, bool swap, bool checkZ, TRecCoo& rec) {
  rec.Clear();
  QString name, code;
  double v1 = 0, v2 = 0, v3 = 0;
  if (!ParsePointTexts(g.Cells(1, row), g.Cells(2, row), g.Cells(3, row), HeightText(g, row),
                       CodeText(g, row), swap, checkZ, name, v1, v2, v3, code)) {
    // An information line needs no coordinates.
    if (CodeText(g, row).trimmed() != kInfoLine || g.Cells(1, row).isEmpty()) return false;
    rec.codIsInfoLine = true;
    rec.InfoLine = g.Cells(1, row);
    rec.cod1 = kInfoLine;
    return true;
  }
  rec.dp = name;
  rec.x = v1;
  rec.y = v2;
  rec.z = v3;
  rec.cod1 = code;
  if (code == kInfoLine) {
    rec.codIsInfoLine = true;
    rec.InfoLine = g.Cells(1, row);
  }
  return true;
}

bool ReadGeoPointRow(const TXStringGrid& g, int row, bool invertPL, TRecGeoCoo& rec) {
  rec.Clear();
  QString name, code;
  double phi = 0, lam = 0, h = 0;
  if (!ParseGeoPointTexts(g.Cells(1, row), g.Cells(2, row), g.Cells(3, row), HeightText(g, row),
                          CodeText(g, row), invertPL, name, phi, lam, h, code)) {
    if (CodeText(g, row).trimmed() != kInfoLine || g.Cells(1, row).isEmpty()) return false;
    rec.codIsInfoLine = true;
    rec.InfoLine = g.Cells(1, row);
    rec.Cod = kInfoLine;
    return true;
  }
  rec.DP = name;
  rec.Phi = phi;
  rec.Lam = lam;
  rec.He = h;
  rec.Cod = code;
  if (code == kInfoLine) {
    rec.codIsInfoLine = true;
    rec.InfoLine = g.Cells(1, row);
  }
  return true;
}

bool LoadCooFileIntoGrid(const QString& fileNameIn, bool clearGrid, TXStringGrid* grid,
                         const TCooTableOptions& opt, bool goToLastRow, bool rememberFolder,
                         QString* loadedFileName, TProgressBarProc* progress) {
  if (!grid) return false;
  grid->ForceToStopCellEditing();
  QString fileName = fileNameIn;
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
    const frame::TCommonTexts& t = frame::CommonTexts();
    fileName = AskFileName(grid, false, FillDots(t.GridOpenTitle, {opt.StrCoordType}), CooLastFolder,
                           t.GridOpenFilter, OpenFilterIndex);
    if (fileName.isEmpty()) return false;
  }
  if (rememberFolder) CooLastFolder = QFileInfo(fileName).absolutePath();
  TAngleConv& ang = SharedAngleConv();
  TCoordConv& conv = SharedCoordConv();
  ang.SetWriteGrdDec(opt.UseAngInDec);
  conv.SetCoordType(opt.CoordType);

  // Read the whole file first; the grid changes only when points came.
  std::vector<TRowTexts> rows;
  const int tip = TipOfFile(fileName);
  try {
    if (tip == kTipXml) {
      rows = ReadXmlRows(fileName, PointsLayoutOfGrid(*grid, opt.CoordType), opt);
    } else if (opt.CoordType == ctGeo) {
      const QChar sep = tip == kTipCsv ? CooCsvSeparator : tip == kTipTab ? QChar(u'\t') : QChar();
      TGeoCoo geo(fileName, opt.UseAngInDec, sep, tip == kTipCsv, opt.UseInvertPL, true);
      geo.SetRecordInfoLine(true);
      if (geo.LoadFromFile() == 0) {
        for (int i = 0; i < geo.Size(); ++i) {
          const TRecGeoCoo r = geo.GetE(i);
          TRowTexts t;
          if (r.codIsInfoLine) {
            t.name = r.InfoLine;
            t.info = true;
          } else {
            t.name = r.DP;
            t.c1 = ang.GetValue(opt.UseInvertPL ? r.Lam : r.Phi, !opt.UseInvertPL);
            t.c2 = ang.GetValue(opt.UseInvertPL ? r.Phi : r.Lam, opt.UseInvertPL);
            t.h = conv.GetFixedValue(r.He);
            t.code = r.Cod;
          }
          rows.push_back(t);
        }
      }
    } else {
      const int dec = opt.CoordType == ctXYZ ? 9 : 8;
      TCoo coo(fileName, CooCsvSeparator, tip, 0, dec, conv.NrZec(), dec, conv.NrZec(), opt.PlainUnits,
               true, true);
      coo.SetRecordInfoLine(true);
      if (coo.LoadFromFile() == 0) {
        for (int i = 0; i < coo.Size(); ++i) {
          const TRecCoo r = coo.GetE(i);
          TRowTexts t;
          if (r.codIsInfoLine) {
            t.name = r.InfoLine;
            t.info = true;
          } else {
            t.name = r.dp;
            t.c1 = conv.GetFixedValue(r.x);
            t.c2 = conv.GetFixedValue(r.y);
            t.h = conv.GetFixedValue(r.z);
            t.code = r.cod1;
          }
          rows.push_back(t);
        }
      }
    }
  } catch (...) {
    MsgSink().ShowErrMsg(frame::CommonTexts().GridNoMemoryLoad, true, false, false);
    return false;
  }
  if (rows.empty()) {
    MsgSink().ShowErrMsg(frame::CommonTexts().GridNoPoints, true, false, false);
    return false;
  }
  // A table without a code column keeps information lines as points named by their text.
  if (grid->ColCount() < 5)
    for (TRowTexts& t : rows)
      if (t.info) {
        t.info = false;
        t.c1 = t.c2 = t.h = conv.GetFixedValue(0);
      }

  if (clearGrid) ResetGridRows(*grid, 2);
  const int fill = FirstFreeRow(*grid);
  int count = int(rows.size());
  if (grid->MaxRowCount() > 0 && fill + count > grid->MaxRowCount()) count = grid->MaxRowCount() - fill;
  if (count <= 0) return false;
  grid->SetRowCount(fill + count);
  const int scrollStep = std::max(30, count * 5 / 1000);
  bool testNames = opt.TestDblPts;
  const bool showProgress = progress && count > 100;
  if (showProgress) {
    progress->show();
    progress->InitProces(quint32(count), 0, false);
  }
  for (int i = 0; i < count; ++i) {
    if (showProgress) progress->CresteProces();
    const int row = fill + i;
    const TRowTexts& t = rows[size_t(i)];
    // A name that is already in the table is shown and the user may stop the warnings.
    for (int r = 1; testNames && !t.info && r < row; ++r) {
      if (grid->Cells(1, r) != t.name) continue;
      grid->SelectRow(r);
      bool stop = false;
      const int answer =
          MsgSink().ShowMsgCont(false, false, FillDots(frame::CommonTexts().GridPointTwice, {t.name}), false, stop);
      if (answer == mrYes && stop) testNames = false;
    }
    WriteRow(*grid, row, rows[size_t(i)], opt.UseWriteH,
             opt.CoordType != ctGeo || opt.UseWriteCod);
    if (row % scrollStep == 0) grid->SetRow(row);
  }
  if (showProgress) {
    progress->GoToFinalProces();
    progress->hide();
  }
  grid->SetCol(1);
  grid->DoEndUpdate();
  grid->SetRow(goToLastRow ? grid->RowCount() - 1 : 1);
  grid->AllocFileName = fileName;
  if (loadedFileName) *loadedFileName = fileName;
  return true;
}

namespace {
// The progress bar over a job of count rows: shown only for more than 100,
// run to its end and hidden when the job ends (also on an early return).
class TRowProgress {
 public:
  TRowProgress(TProgressBarProc* bar, int count) : FBar(bar && count > 100 ? bar : nullptr) {
    if (!FBar) return;
    FBar->show();
    FBar->InitProces(quint32(count), 0, false);
  }
  ~TRowProgress() {
    if (!FBar) return;
    FBar->GoToFinalProces();
    FBar->hide();
  }
  void Step() {
    if (FBar) FBar->CresteProces();
  }

 private:
  TProgressBarProc* FBar;
};
}  // namespace

bool SaveGridToXml(const QString& fileName, TXStringGrid* grid, const TCooTableOptions& opt,
                   int* skippedRows, TProgressBarProc* progress) {
  if (skippedRows) *skippedRows = 0;
  if (!grid || grid->IsEmpty()) return false;
  if (!CheckFileWritable(fileName, 1, false)) return false;
  const int layout = PointsLayoutOfGrid(*grid, opt.CoordType);
  auto doc = XmlNewDocRoot("points", "1.0");
  XmlPointsBegin(doc->document_element(), layout, opt.StrCoordSysName, opt.PlainUnits);
  const bool swap = opt.CoordType == ctNEH && opt.UseInvertNE;
  QStringList skipped;
  TRowProgress bar(progress, grid->RowCount() - 1);
  for (int r = 1; r < grid->RowCount(); ++r) {
    bar.Step();
    if (opt.CoordType == ctGeo) {
      TRecGeoCoo rec;
      if (!ReadGeoPointRow(*grid, r, opt.UseInvertPL, rec)) {
        if (!IsBlankRow(*grid, r)) skipped << QString::number(r);
      } else if (rec.codIsInfoLine) {
        XmlPointsAddText(layout, rec.InfoLine);
      } else {
        XmlPointsAdd(layout, rec.DP, rec.Phi, rec.Lam, rec.He, rec.Cod, -1, -1);
      }
    } else {
      TRecCoo rec;
      if (!ReadPointRow(*grid, r, swap, opt.CoordType == ctXYZ, rec)) {
        if (!IsBlankRow(*grid, r)) skipped << QString::number(r);
      } else if (rec.codIsInfoLine) {
        XmlPointsAddText(layout, rec.InfoLine);
      } else {
        XmlPointsAdd(layout, rec.dp, rec.x, rec.y, rec.z, rec.cod1, -1, -1);
      }
    }
  }
  if (!XmlSaveFile(*doc, fileName)) {
    MsgSink().ShowErrMsg(frame::CommonTexts().GridNoMemorySave, true, false, false);
    return false;
  }
  if (skippedRows) *skippedRows = int(skipped.size());
  if (!skipped.isEmpty()) {
    MsgSink().ShowErrMsg(FillDots(TxtCooRowsNotSaved, {skipped.join(", ")}), true, false, false);
    return false;
  }
  return true;
}

bool SaveGridToCooFileNamed(const QString& fileName, TXStringGrid* grid, const TCooTableOptions& opt,
                            int* skippedRows, TProgressBarProc* progress) {
  if (skippedRows) *skippedRows = 0;
  if (!grid || grid->IsEmpty()) return false;
  grid->ForceToStopCellEditing();
  SharedCoordConv().SetCoordType(opt.CoordType);
  if (IsDocumentFile(fileName)) {
    // The table document never becomes the grid's file.
    if (!GridTableExport) {
      MsgSink().ShowErrMsg(TxtCooNoExport, true, false, false);
      return false;
    }
    if (!CheckFileWritable(fileName, 1, false)) return false;
    if (!GridTableExport(fileName, *grid, opt)) MsgSink().ShowErrMsg(frame::CommonTexts().GridNoMemorySave, true, false, false);
    return false;
  }
  const int tip = TipOfFile(fileName);
  if (tip == kTipXml) {
    if (!SaveGridToXml(fileName, grid, opt, skippedRows, progress)) return false;
    grid->AllocFileName = fileName;
    return true;
  }
  if (!CheckFileWritable(fileName, 1, false)) return false;
  const TEncodingType enc = TextEncodingOf(*grid, tip);
  TRowProgress bar(progress, grid->RowCount() - 1);
  QStringList skipped;
  bool ok = false;
  QString why;
  try {
    if (opt.CoordType == ctGeo) {
      const QChar sep = tip == kTipCsv ? CooCsvSeparator : tip == kTipTab ? QChar(u'\t') : QChar(u' ');
      TGeoCoo geo(fileName, opt.UseAngInDec, sep, tip == kTipCsv, opt.UseInvertPL, true);
      geo.SetRecordInfoLine(true);
      geo.SetWriteCota(grid->ColCount() == 6);
      geo.SetSize(grid->RowCount() - 1);
      int n = 0;
      for (int r = 1; r < grid->RowCount(); ++r) {
        bar.Step();
        TRecGeoCoo rec;
        if (ReadGeoPointRow(*grid, r, opt.UseInvertPL, rec))
          geo.SetE(n++, rec);
        else if (!IsBlankRow(*grid, r))
          skipped << QString::number(r);
      }
      geo.SetSize(n);
      ok = geo.SaveToFile(&enc);
      if (!ok) why = geo.LastError();
    } else {
      const int dec = opt.CoordType == ctXYZ ? 9 : 8;
      TCoo coo(fileName, CooCsvSeparator, tip, 0, dec, SharedCoordConv().NrZec(), dec,
               SharedCoordConv().NrZec(), opt.PlainUnits, true, true);
      coo.SetRecordInfoLine(true);
      coo.SetWriteCota(grid->ColCount() == 6);
      coo.SetSize(grid->RowCount() - 1);
      int n = 0;
      for (int r = 1; r < grid->RowCount(); ++r) {
        bar.Step();
        TRecCoo rec;
        if (ReadPointRow(*grid, r, false, opt.CoordType == ctXYZ, rec))
          coo.SetE(n++, rec);
        else if (!IsBlankRow(*grid, r))
          skipped << QString::number(r);
      }
      coo.SetSize(n);
      ok = coo.SaveToTipFile(&enc);
      if (!ok) why = coo.LastError();
    }
  } catch (...) {
    ok = false;
  }
  if (!ok) {
    // The save's reason (a read-only file, a full disk ...); the old file is kept.
    if (why.isEmpty()) {
      MsgSink().ShowErrMsg(frame::CommonTexts().GridNoMemorySave, true, false, false);
    } else {
      const QFileInfo fi(fileName);
      MsgSink().ShowErrMsg(FillDots(TxtErrSaveFile, {fi.fileName(), fi.absolutePath()}) +
                               QLatin1Char('\n') + why,
                           true, false, false);
    }
    return false;
  }
  if (skippedRows) *skippedRows = int(skipped.size());
  if (!skipped.isEmpty()) {
    MsgSink().ShowErrMsg(FillDots(TxtCooRowsNotSaved, {skipped.join(", ")}), true, false, false);
    return false;
  }
  grid->AllocFileName = fileName;
  return true;
}

bool SaveGridToCooFile(QString& fileName, TXStringGrid* grid, const TCooTableOptions& opt) {
  if (!grid || grid->IsEmpty()) return false;
  // A table of common points goes only to a table document.
  const frame::TCommonTexts& t = frame::CommonTexts();
  int commonIndex = 1;
  const QString name = AskFileName(
      grid, true, FillDots(t.GridSaveTitle, {opt.StrCoordType}), fileName.isEmpty() ? CooLastFolder : fileName,
      opt.IsCommonPts ? t.GridRtfFilter + '|' + t.GridPdfFilter : t.GridSaveFilter,
      opt.IsCommonPts ? commonIndex : SaveFilterIndex);
  if (name.isEmpty()) return false;
  if (opt.IsCommonPts && !IsDocumentFile(name)) return false;
  CooLastFolder = QFileInfo(name).absolutePath();
  if (!SaveGridToCooFileNamed(name, grid, opt)) return false;
  fileName = name;
  return true;
}

bool SaveGridToFile(TXStringGrid* grid, const TCooTableOptions& opt) {
  if (!grid) return false;
  QString name = grid->AllocFileName;
  return SaveGridToCooFile(name, grid, opt);
}

bool RenumberGridColumn(TXStringGrid* grid, int col, int nCheck, int firstRow, int lastRow,
                        const QString& start) {
  if (!grid || (grid->IsEmpty() && nCheck > 0)) return false;
  if (start.trimmed().isEmpty() || col < grid->FixedCols() || col >= grid->ColCount() ||
      (nCheck > 0 && col + nCheck >= grid->ColCount()))
    return false;
  QString prefix, number, suffix;
  SplitNameNumber(start.trimmed(), prefix, number, suffix);
  bool isNum = false;
  qint64 counter = number.toLongLong(&isNum);
  if (number.isEmpty()) counter = 1;
  else if (!isNum) counter = 0;
  bool any = false;
  for (int r = firstRow; r <= lastRow && r < grid->RowCount(); ++r) {
    bool qualifies = true;
    for (int k = 1; k <= nCheck; ++k)
      if (grid->Cells(col + k, r).isEmpty()) qualifies = false;
    if (!qualifies) continue;
    grid->SetCell(col, r, prefix + QString::number(counter++) + suffix);
    any = true;
  }
  return any;
}

bool AskSwapGridColumns(TXStringGrid* grid, int col1, int col2, TProgressBarProc* progress) {
  if (!grid || grid->IsEmpty()) return false;
  const QString what = grid->Cells(col1, 0) + QString::fromUtf8(" ⇄ ") + grid->Cells(col2, 0);
  if (MsgSink().ShowConfirmMsg(FillDots(frame::CommonTexts().SwitchColumns, {what}), true, false, false, false) != mrYes)
    return false;
  TRowProgress bar(progress, grid->RowCount() - 1);
  grid->InvertColumns(col1, col2, false, [&bar](int) { bar.Step(); });
  return true;
}

bool SetGridRowCountChecked(TXStringGrid* grid, int n) {
  if (!grid || n <= 0) return false;
  const int last = grid->RowCount() - 1;
  if (!grid->IsEmpty() && n < last &&
      !grid->SelectionIsEmpty(grid->FixedCols(), n + 1, grid->ColCount() - 1, last) &&
      MsgSink().ShowConfirmMsg(frame::CommonTexts().FewerRows, true, false, false, false) != mrYes)
    return false;
  const int old = grid->RowCount();
  try {
    grid->SetRowCount(n + 1);
  } catch (const std::exception& e) {
    grid->SetRowCount(old);
    MsgSink().ShowErrMsg(QString::fromLocal8Bit(e.what()), true, false, false);
    return false;
  }
  return true;
}

void AskGridRowCount(QWidget* owner, TXStringGrid* grid) {
  if (!grid) return;
  QString value = QString::number(grid->RowCount() - 1);
  if (!InputQueryDlg(owner, frame::CommonTexts().InputCaption, frame::CommonTexts().RowsPrompt, value, 0, 38)) return;
  bool ok = false;
  const int n = value.trimmed().toInt(&ok);
  if (ok) SetGridRowCountChecked(grid, n);
}

bool AskRenumberGridRows(QWidget* owner, TXStringGrid* grid, int col) {
  if (!grid || grid->IsEmpty()) return false;
  QString start;
  if (!InputQueryDlg(owner, frame::CommonTexts().InputCaption, frame::CommonTexts().RenumberPrompt, start, 0, 38) ||
      start.trimmed().isEmpty())
    return false;
  return RenumberGridColumn(grid, col, 2, grid->FixedRows(), grid->RowCount() - 1, start);
}

// ---- find and replace ----------------------------------------------------------

namespace {
QPointer<TXStringGrid>& SearchedGrid() {
  static QPointer<TXStringGrid> g;
  return g;
}
}  // namespace

TXStringGrid* FindGrid() { return SearchedGrid().data(); }

void GridFindEvent(const QString& text, bool findNext, bool selectText, bool startFromFirstPos,
                   bool onlyAscii, bool caseSensitive, bool inSelection, bool& hasTextInside,
                   bool& textFinded) {
  hasTextInside = textFinded = false;
  TXStringGrid* g = FindGrid();
  if (!g || text.isEmpty()) return;
  const QPointer<QWidget> keepOwner = MsgOwnerForm;
  MsgOwnerForm = g->window();
  textFinded =
      g->FindText(text, hasTextInside, onlyAscii, caseSensitive, findNext, selectText, startFromFirstPos, inSelection);
  if (!textFinded && !hasTextInside) {
    const frame::TCommonTexts& t = frame::CommonTexts();
    ShowInfoMsg(FillDots(inSelection && g->HasCellsSelected() ? t.NotFoundInSelection : t.NotFound, {text}));
  } else if (!textFinded && MsgSink().ShowConfirmMsg(frame::CommonTexts().RestartSearch, true, false, false, false) == mrYes) {
    if (!(inSelection && g->HasCellsSelected())) {
      g->SetCol(g->FixedCols());
      g->SetRow(g->FixedRows());
    }
    textFinded = g->FindText(text, hasTextInside, onlyAscii, caseSensitive, false, selectText, startFromFirstPos,
                             inSelection);
  }
  if (textFinded)
    if (TFormFindReplace* d = FindReplaceDialog(); d && d->isVisible() && d->isEnabled()) d->activateWindow();
  MsgOwnerForm = keepOwner;
}

void GridReplaceInCell(const QString& text, const QString& replacement, bool caseSensitive, bool) {
  TXStringGrid* g = FindGrid();
  if (!g) return;
  int n = 0;
  g->ReplaceTextInCell(g->Col(), g->Row(), text, replacement, caseSensitive, false, n);
}

void GridReplaceAll(const QString& text, const QString& replacement, bool caseSensitive, bool inSelection) {
  TXStringGrid* g = FindGrid();
  if (!g) return;
  int n = 0;
  g->ReplaceTextInAllCells(text, replacement, caseSensitive, inSelection, n);
  ShowColorHint(g, "\n    " + FillDots(frame::CommonTexts().ReplacedPrompt, {QString::number(n)}) + "    \n", 0, true, false, 0);
}

bool GridHasSelection() {
  TXStringGrid* g = FindGrid();
  return g && g->HasCellsSelected();
}

void ShowGridFindDialog(TXStringGrid* grid, bool useFindAll,
                        std::function<void(const QString&, bool, bool, bool, bool&)> findAll) {
  if (!grid) return;
  SearchedGrid() = grid;
  ShowFindReplaceDialog(grid, true, useFindAll, true, QString(), GridFindEvent, std::move(findAll),
                        GridReplaceInCell, GridReplaceAll, GridHasSelection);
}

void ShowGridReplaceDialog(TXStringGrid* grid) {
  if (!grid) return;
  SearchedGrid() = grid;
  ShowFindReplaceDialog(grid, false, false, true, QString(), GridFindEvent, nullptr, GridReplaceInCell,
                        GridReplaceAll, GridHasSelection);
}

void GridFindNext(TXStringGrid* grid, bool useFindAll,
                  std::function<void(const QString&, bool, bool, bool, bool&)> findAll) {
  if (!grid) return;
  SearchedGrid() = grid;
  const TFindReplaceLast& l = FindReplaceLast();
  if (l.TextToFind.isEmpty()) {
    ShowGridFindDialog(grid, useFindAll, std::move(findAll));
    return;
  }
  bool has = false, found = false;
  GridFindEvent(l.TextToFind, true, true, false, l.OnlyAscii, l.CaseSensitive, l.InSelection, has, found);
}

bool CloseFindDialog() { return CloseFindReplaceDialog(); }

}  // namespace plovit::ui
