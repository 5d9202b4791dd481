#include "SCGridCmds.h"

#include <QStringList>
#include <cmath>

#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "GenCMCommands.h"
#include "GenSCRows.h"
#include "Imobil.h"
#include "LstInteger.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "TextNormVUD.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

constexpr QChar kGridSep = u',';
// The sector table's columns that differ from the other tables'.
constexpr int kColObsLucr = 16, kColMsgAcc = 17;
// The multiple-cadastre table's: supplementary and file information, work
// notes, accepted messages; the UAT table's work notes.
constexpr int kCMColInfoSupl = 13, kCMColInfoDosar = 14, kCMColObs = 15, kCMColMsg = 16;
constexpr int kUATColObs = 11;

bool GridSpans(int left, int right, int col) { return left <= col && right >= col; }

void GridPut(TWorkRowStore& rows, int col, int row, const QString& text, int& changed) {
  if (col >= rows.ColCount() || rows.Cell(col, row) == text) return;
  rows.SetCellRecorded(col, row, text);
  ++changed;
}

}  // namespace

QString SCCellHint(const TWorkRowStore& rows, int col, int row, int currentRow,
                   const std::function<bool(const QString&)>& fits) {
  if (row < rows.FixedRows() || row >= rows.RowCount() || col < 0 || col >= rows.ColCount()) return {};
  const QString t = rows.Cell(col, row);
  const bool current = row == currentRow && !t.isEmpty();
  switch (col) {
    case wcHandle:
    case wcSupMas: return LandCellHint(rows, col, row);
    case wcStrada:
    case kColObsLucr: return !t.isEmpty() && fits && !fits(t) ? t : QString();
    case wcImobil: {
      if (!current) return {};
      TImobil im;
      return rows.ReadProperty(row, im) ? im.GetTextNrIdAll() : QString();
    }
    case wcPersoane: {
      if (!current) return {};
      TWorkRecord rec;
      rows.ReadRecordParts(row, {TWorkRecord::rpPersons}, rec);
      return !rec.Unread[TWorkRecord::rpPersons] ? rec.Persons->GetAllNamesWithInfo() : QString();
    }
    case wcActe: {
      if (!current) return {};
      TWorkRecord rec;
      rows.ReadRecordParts(row, {TWorkRecord::rpDeeds}, rec);
      return !rec.Unread[TWorkRecord::rpDeeds] ? rec.Deeds->GetAllTexts() : QString();
    }
    case wcInscrieri: {
      if (!current) return {};
      TWorkRecord rec;
      rows.ReadRecordParts(row, {TWorkRecord::rpRegistrations}, rec);
      return rec.HasRegistrations && !rec.Unread[TWorkRecord::rpRegistrations] ? rec.Registrations->GetAllTexts()
                                                                                : QString();
    }
    case wcContestatii: {
      if (!current) return {};
      TContestedList l;
      return rows.ReadContested(row, l) ? l.GetAllTexts() : QString();
    }
    case kColMsgAcc: {
      if (t.isEmpty()) return {};
      TIntegerList l;
      l.LoadFromCsvString(t, kGridSep, false, true);
      if (l.Values().isEmpty()) return {};
      const QString dots = QStringLiteral("...");
      QString h = QString::fromUtf8("Mesaje de atenţionare acceptate:\r\n");
      for (int32_t n : l.Values()) h += QString::fromUtf8("• ") + GetWarningVUD(n, dots, dots, dots) + QStringLiteral("\r\n");
      h.chop(2);
      return h;
    }
  }
  return {};
}

int AdaptPastedRowsSC(TWorkRowStore& rows, TClipMemType kind, int left, int top, int right, int bottom) {
  int changed = 0;
  if (kind != cmtCM && kind != cmtUAT) return 0;
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  for (int r = top; r <= bottom; ++r) {
    if (kind == cmtCM) {
      if (GridSpans(left, right, wcImobil))
        if (const auto one = SectorPropertyOfRow(rows, r); one && rows.SetPartRecorded(r, *one)) ++changed;
      if (GridSpans(left, right, kCMColInfoSupl)) {
        const QString t = rows.Cell(kCMColInfoSupl, r);
        if (!t.isEmpty() && IsDeedCodePrivate(t)) GridPut(rows, kCMColInfoSupl, r, QString(), changed);
      }
      if (GridSpans(left, right, kCMColMsg)) {
        GridPut(rows, kColMsgAcc, r, rows.Cell(kCMColMsg, r), changed);
        GridPut(rows, kCMColMsg, r, QString(), changed);
      }
      if (GridSpans(left, right, kCMColObs)) {
        GridPut(rows, kColObsLucr, r, rows.Cell(kCMColObs, r), changed);
        GridPut(rows, kCMColObs, r, QString(), changed);
      }
      if (GridSpans(left, right, kCMColInfoDosar)) GridPut(rows, kCMColInfoDosar, r, QString(), changed);
    } else if (GridSpans(left, right, kUATColObs)) {
      GridPut(rows, kColObsLucr, r, rows.Cell(kUATColObs, r), changed);
      GridPut(rows, kUATColObs, r, QString(), changed);
    }
  }
  return changed;
}

int PasteTextBlockSC(TWorkRowStore& rows, int col, int row, const QString& text, int& right, int& bottom) {
  right = col - 1;
  bottom = row - 1;
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (t.endsWith(u'\n')) t.chop(1);
  if (t.isEmpty() || col < rows.FixedCols() || row < rows.FixedRows()) return 0;
  const QStringList lines = t.split(u'\n');
  int changed = 0;
  for (int i = 0; i < lines.size(); ++i) {
    const int r = row + i;
    while (r >= rows.RowCount()) rows.InsertRowRecorded(rows.RowCount());
    const QStringList cells = lines[i].split(u'\t');
    for (int j = 0; j < cells.size(); ++j) {
      const int c = col + j;
      if (c >= rows.ColCount()) break;
      right = std::max(right, c);
      if (rows.ColEditable(c)) GridPut(rows, c, r, cells[j], changed);
    }
    bottom = r;
  }
  return changed;
}

int FilterAcceptedMsgsSC(TWorkRowStore& rows, int top, int bottom) {
  int changed = 0;
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  for (int r = top; r <= bottom; ++r) {
    const QString t = rows.Cell(kColMsgAcc, r);
    if (t.isEmpty()) continue;
    TIntegerList l;
    l.LoadFromCsvString(t, kGridSep, false, true);
    QStringList kept;
    for (int32_t n : l.Values())
      if (n >= 500 && n <= 562) kept << QString::number(n);
    const QString out = kept.join(kGridSep);
    if (out != t) GridPut(rows, kColMsgAcc, r, out, changed);
  }
  return changed;
}

}  // namespace plovit::cadastre::editing
