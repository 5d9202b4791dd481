#include "CheckSCRowCmds.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <QFileInfo>

#include "CheckCMRowCmds.h"
#include "CheckGridCP.h"
#include "FctStr.h"
#include "Imobil.h"
#include "LstInteger.h"
#include "MsgSink.h"
#include "StrList.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::sc {

int AcceptedColSC(TModeVUD mode) { return mode == tmUAT ? int(colUatMsgAccept) : int(colMsgAccept); }

namespace {

bool IsDataRow(const TWorkRowStore& table, int row) { return row >= table.FixedRows() && row < table.RowCount(); }

// The expected row when it still holds id, else the first other row holding
// it (avoid: a row already taken by the message's other row).
int FindRowOfIdTeren(const TWorkRowStore& table, const QString& id, int expected, int avoid = -1) {
  if (colIdTeren >= table.ColCount()) return -1;
  if (IsDataRow(table, expected) && expected != avoid && table.Cell(colIdTeren, expected) == id) return expected;
  for (int r = table.FixedRows(); r < table.RowCount(); ++r)
    if (r != avoid && table.Cell(colIdTeren, r) == id) return r;
  return -1;
}

int ResolveRow(const TWorkRowStore& table, int row, const QString& id, int avoid = -1) {
  if (!id.isEmpty()) return FindRowOfIdTeren(table, id, row, avoid);
  return IsDataRow(table, row) ? row : -1;
}

}  // namespace

void StampMsgRowIdsSC(TMsgItem& item, const std::function<QString(int row)>& idTerenOfRow) {
  item.RowIdTeren = item.Row > 0 ? idTerenOfRow(item.Row) : QString();
  item.RowNextIdTeren = item.RowNext > 0 ? idTerenOfRow(item.RowNext) : QString();
}

void StampMsgRowIdsSC(TMsgItem& item, const TWorkRowStore& table) {
  StampMsgRowIdsSC(item, [&](int r) { return IsDataRow(table, r) ? table.Cell(colIdTeren, r) : QString(); });
}

int MsgRowSC(const TWorkRowStore& table, const TMsgItem& item) {
  if (item.RowIdTeren.isEmpty()) return IsDataRow(table, item.Row) ? item.Row : -1;
  return FindRowOfIdTeren(table, item.RowIdTeren, item.Row);
}

int MsgRowNextSC(const TWorkRowStore& table, const TMsgItem& item) {
  if (item.RowNext == item.Row) return MsgRowSC(table, item);
  // Two rows of one land identifier (a doubled identifier) stay two rows.
  const int avoid = item.RowNextIdTeren == item.RowIdTeren ? MsgRowSC(table, item) : -1;
  return ResolveRow(table, item.RowNext, item.RowNextIdTeren, avoid);
}

TMsgItem ResolvedMsgSC(const TWorkRowStore& table, const TMsgItem& item) {
  TMsgItem out = item;
  if (item.Row > 0) out.Row = MsgRowSC(table, item);
  if (item.RowNext > 0) out.RowNext = MsgRowNextSC(table, item);
  return out;
}

bool IsAcceptableWarningSC(const TMsgItem& item, const TWorkRowStore& table) {
  return item.MsgDlgType == mtWarning && !item.OnlyTextInList && item.MsgNumber >= 500 && item.MsgNumber <= 562 &&
         MsgRowSC(table, item) >= 0;
}

int AcceptWarningsSC(TWorkRowStore& table, TModeVUD mode, const std::vector<const TMsgItem*>& items) {
  const int col = AcceptedColSC(mode);
  if (col >= table.ColCount()) return 0;
  int n = 0;
  table.BeginUndoStep();
  try {
    for (const TMsgItem* m : items) {
      if (!m || !IsAcceptableWarningSC(*m, table)) continue;
      const int r = MsgRowSC(table, *m);
      const QString old = table.Cell(col, r);
      const QString now = cm::AddAcceptedNumber(old, m->MsgNumber);
      if (now != old) table.SetCellRecorded(col, r, now);
      ++n;
    }
  } catch (...) {
    // The changes made so far stay one step.
    table.EndUndoStep();
    throw;
  }
  table.EndUndoStep();
  return n;
}

std::vector<const TMsgItem*> WarningsNumbered(const std::vector<const TMsgItem*>& items, int number,
                                              const TWorkRowStore& table) {
  std::vector<const TMsgItem*> out;
  for (const TMsgItem* m : items)
    if (m && m->MsgNumber == number && IsAcceptableWarningSC(*m, table)) out.push_back(m);
  return out;
}

int MarkMsgRowsSC(TWorkRowStore& table, const std::vector<const TMsgItem*>& items) {
  cm::ClearMarks(table);
  for (const TMsgItem* m : items)
    if (m && !m->OnlyTextInList)
      if (const int r = MsgRowSC(table, *m); r >= 0) table.SetCellTag(0, r, 1);
  int n = 0;
  for (int r = table.FixedRows(); r < table.RowCount(); ++r)
    if (table.CellTag(0, r) == 1) ++n;
  return n;
}

int DeleteMarkedRowsSC(TWorkRowStore& table, TModeVUD mode, QStringList* handles, int* lastRow) {
  int n = 0, last = -1;
  table.BeginUndoStep();
  for (int r = table.FixedRows(); r < table.RowCount(); ++r) {
    if (table.CellTag(0, r) != 1) continue;
    if (handles) {
      const QString id = table.Cell(colIdEnt, r);
      if (!id.isEmpty()) *handles << id;
      // The property's handles as the row's record holds them (read before
      // the row is emptied).
      if (mode == tmSC && colImobil == TWorkRecord::Column(TWorkRecord::rpImobil) && colImobil < table.ColCount() &&
          !table.Cell(colImobil, r).isEmpty() && !table.Record(r).Unread[TWorkRecord::rpImobil]) {
        TStringList h;
        if (table.Record(r).Imobil.GetLstCadHnd(&h))
          for (int i = 0; i < h.Count(); ++i) *handles << h.Strings(i);
      }
    }
    for (int c = 1; c < table.ColCount(); ++c) {
      if (table.Cell(c, r).isEmpty()) continue;
      if (mode != tmUAT && !table.ColEditable(c)) continue;
      table.SetCellRecorded(c, r, QString());
    }
    if (table.Outline(r)) table.SetOutlineRecorded(r, nullptr);
    ++n;
    last = r;
  }
  cm::ClearMarks(table);
  table.EndUndoStep();
  if (lastRow) *lastRow = last;
  return n;
}

int MoveMarkedRowsToTopSC(TWorkRowStore& table) { return cm::MoveMarkedRowsToTop(table); }

QByteArray ExchangeListBytes(const QStringList& lines) {
  const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  QByteArray out("\xFF\xFE", 2);
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    out.append(char(u & 0xFF));
    out.append(char(u >> 8));
  }
  return out;
}

TCarryResult WriteCarriedValueSC(TWorkRowStore& table, TModeVUD mode, const TMsgItem& named) {
  const TMsgItem item = ResolvedMsgSC(table, named);
  if (!IsDataRow(table, item.Row) || item.Col < 1 || item.Col >= table.ColCount()) return crOutside;
  if (!table.ColEditable(item.Col)) return crLocked;
  TImobil im;
  bool writeProperty = false;
  if (mode == tmSC && item.Col == colSupActe && colImobil < table.ColCount()) {
    double area = 0;
    const QString text = table.Cell(colImobil, item.Row);
    if (!text.isEmpty() && TryStrToReal(item.CellValue.trimmed(), area) &&
        table.ReadProperty(item.Row, im)) {
      im.FSlegTeren = area;
      im.FHasSlegTeren = true;
      writeProperty = TWorkRecord::Text(im) != text;
    }
  }
  const bool writeCell = table.Cell(item.Col, item.Row) != item.CellValue;
  if (!writeCell && !writeProperty) return crUnchanged;
  table.BeginUndoStep();
  if (writeCell) table.SetCellRecorded(item.Col, item.Row, item.CellValue);
  if (writeProperty) table.SetPartRecorded(item.Row, im);
  table.EndUndoStep();
  return crWritten;
}

QString ColCaptionOneLineSC(const QString& caption) {
  QString s = caption;
  s.replace(QRegularExpression(QStringLiteral("-[ \\t]*(\\r\\n|\\r|\\n)")), QString());
  s.replace(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")), QStringLiteral(" "));
  return s.simplified();
}

bool HasExtentSC(TModeVUD mode, const TMsgItem& item) {
  if (mode != tmUAT) return false;
  for (const double v : {item.PX1, item.PX2, item.PY1, item.PY2})
    if (std::fabs(v) < 1e-8) return false;
  return true;
}

TMinMaxRec GEZoomBoxSC(const TMsgItem& item) {
  TMinMaxRec r{};
  if (std::fabs(item.PX1 - item.PX2) < 1e-8 && std::fabs(item.PY1 - item.PY2) < 1e-8) {
    r.Xmin = item.PX1 - 10, r.Xmax = item.PX1 + 10;
    r.Ymin = item.PY1 - 10, r.Ymax = item.PY1 + 10;
    return r;
  }
  r.Xmin = std::min(item.PX1, item.PX2), r.Xmax = std::max(item.PX1, item.PX2);
  r.Ymin = std::min(item.PY1, item.PY2), r.Ymax = std::max(item.PY1, item.PY2);
  return r;
}

QString GEZoomFolderSC() { return QString::fromUtf8("Ultimul imobil căutat"); }

QString CanonicalFileSC(const QString& fileName) {
  if (fileName.isEmpty()) return {};
  const QFileInfo fi(fileName);
  const QString canonical = fi.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

QString CellOfFileText(int col, int row, const QString& fileName) {
  return QString::number(col) + QLatin1Char(';') + QString::number(row) + QLatin1Char(';') + fileName;
}

bool ReadCellOfFileText(const QString& text, int& col, int& row, QString& fileName) {
  // The file may hold ";": only the first two separators count.
  const int a = text.indexOf(QLatin1Char(';'));
  const int b = a < 0 ? -1 : text.indexOf(QLatin1Char(';'), a + 1);
  if (b < 0) return false;
  bool okC = false, okR = false;
  col = text.left(a).trimmed().toInt(&okC);
  row = text.mid(a + 1, b - a - 1).trimmed().toInt(&okR);
  fileName = text.mid(b + 1);
  return okC && okR && col >= 0 && row >= 0 && !fileName.isEmpty();
}

QStringList NewSectorEditorArgs(const QString& fileName, int col, int row, quint64 ownerWindow) {
  return {QStringLiteral("/SC"), fileName, QString::number(col), QString::number(row), QString::number(ownerWindow)};
}

bool OpensWithDesktop(const QString& fileName) {
  static const QStringList kinds = {
      QStringLiteral("pdf"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
      QStringLiteral("tif"),  QStringLiteral("tiff"), QStringLiteral("bmp"),  QStringLiteral("gif"),
      QStringLiteral("webp"), QStringLiteral("txt"),  QStringLiteral("rtf"),  QStringLiteral("doc"),
      QStringLiteral("docx"), QStringLiteral("odt"),  QStringLiteral("xls"),  QStringLiteral("xlsx"),
      QStringLiteral("ods"),  QStringLiteral("csv")};
  return kinds.contains(QFileInfo(fileName).suffix().toLower());
}

QString ElapsedTextSC(qint64 ms) {
  if (ms < 0) ms = 0;
  const qint64 h = ms / 3600000, m = ms / 60000 % 60, s = ms / 1000 % 60, z = ms % 1000;
  return QStringLiteral("%1:%2:%3.%4")
      .arg(h, 2, 10, QChar('0'))
      .arg(m, 2, 10, QChar('0'))
      .arg(s, 2, 10, QChar('0'))
      .arg(z, 3, 10, QChar('0'));
}

std::vector<TSummaryLine> RunSummaryLinesSC(const TRunSummarySC& run) {
  std::vector<TSummaryLine> out;
  out.push_back({TextSC(tscSeparator), false});
  if (run.AllDone) {
    out.push_back({TextSC(run.HasMessagesErr ? tscInvalid : tscValid), true});
    const std::pair<int, TTextSC> counts[] = {{run.CountMsgErr, tscCountErr},
                                              {run.CountMsgErrAccept, tscCountErrAccept},
                                              {run.CountMsgConfirm, tscCountConfirm},
                                              {run.CountMsgAtent, tscCountAtent},
                                              {run.CountMsgAtentAccept, tscCountAtentAccept}};
    for (const auto& [n, id] : counts)
      if (n > 0) out.push_back({QStringLiteral("     ") + FillDots(TextSC(id), {QString::number(n)}), false});
  } else {
    const bool invalid = run.StopAtFirstError && run.HasMessagesErr;
    out.push_back({TextSC(invalid ? tscInvalid : tscStopped), true});
  }
  out.push_back({FillDots(TextSC(tscElapsed), {ElapsedTextSC(run.ElapsedMs)}), false});
  out.push_back({QString(), false});
  return out;
}

// ---- texts

namespace {

std::function<QString(int)>& Reader() {
  static std::function<QString(int)> r;
  return r;
}

}  // namespace

QString BuiltInTextSC(TTextSC id) {
  static const char* const kTexts[tscCount] = {
      "____________________________________________________________",
      "Date valide",
      "Date invalide",
      "Oprire forţată. Aşteptaţi ...",
      "Număr mesaje de eroare: ...",
      "Număr mesaje de eroare acceptate: ...",
      "Număr mesaje de confirmare: ...",
      "Număr mesaje de atenţionare: ...",
      "Număr mesaje de atenţionare acceptate: ...",
      "Timp scurs: ...",
      "Sector cadastral ...",
      "Imobilul cu ID teren: ..., Sector cadastral ...",
      "Fişiere de sector neverificate: ...",
  };
  return id >= 0 && id < tscCount ? QString::fromUtf8(kTexts[id]) : QString();
}

QString TextSC(TTextSC id) {
  if (const auto& r = Reader()) {
    const QString t = r(kTextsSCLangFirst + int(id));
    if (!t.isEmpty()) return t;
  }
  return BuiltInTextSC(id);
}

void SetTextsReaderSC(std::function<QString(int line)> reader) { Reader() = std::move(reader); }

}  // namespace plovit::cadastre::sc
