#include "RowBinding.h"

#include <memory>

#include "Contested.h"
#include "DeedList.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoDosar.h"
#include "InfoSuplLucr.h"
#include "MsgVUD.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "WorkCellText.h"
#include "WorkCols.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre {

namespace {

// The column each kind of part is kept in (as the store's part writers keep it).
int ColumnOf(const TImobil*) { return wcImobil; }
int ColumnOf(const TImobile*) { return wcImobil; }
int ColumnOf(const TPersonList*) { return wcPersoane; }
int ColumnOf(const TDeedList*) { return wcActe; }
int ColumnOf(const TRegistrationList*) { return wcInscrieri; }
int ColumnOf(const TContestedList*) { return wcContestatii; }
int ColumnOf(const TInfoSuplLucr*) { return wcInscrieri; }
int ColumnOf(const TInfoDosar*) { return wcContestatii; }

}  // namespace

int RowPartColumn(const TRowPart& part) {
  return std::visit([](auto* v) { return ColumnOf(v); }, part);
}

QString RowPartText(const TRowPart& part) {
  return std::visit([](auto* v) { return v ? TWorkRecord::Text(*v) : QString(); }, part);
}

bool WriteRowPartRecorded(TWorkRowStore& rows, int row, const TRowPart& part) {
  return std::visit([&](auto* v) { return v && rows.SetPartRecorded(row, *v); }, part);
}

TRowHost WorkRowsHost(std::function<TWorkRowStore*()> rows, std::function<void(int col, int row)> setCurrent,
                      std::function<void()> written, int hiddenCol) {
  TRowHost h;
  h.RowCount = [rows] {
    const TWorkRowStore* s = rows();
    return s ? s->RowCount() : 0;
  };
  h.Cell = [rows, hiddenCol](int c, int r) {
    const TWorkRowStore* s = rows();
    return s && c != hiddenCol && c < s->ColCount() && r < s->RowCount() ? s->Cell(c, r) : QString();
  };
  h.WriteCell = [rows, written, hiddenCol](int c, int r, const QString& t) {
    TWorkRowStore* s = rows();
    if (!s || c == hiddenCol || s->Cell(c, r) == t) return;
    s->SetCellRecorded(c, r, t);
    if (written) written();
  };
  h.WritePart = [rows, written, hiddenCol](int r, const TRowPart& part) {
    TWorkRowStore* s = rows();
    if (!s || RowPartColumn(part) == hiddenCol || r >= s->RowCount()) return;
    if (WriteRowPartRecorded(*s, r, part) && written) written();
  };
  h.SetCurrentCell = [rows, setCurrent](int c, int r) {
    if (rows() && setCurrent) setCurrent(c, r);
  };
  h.ReadParts = [rows, hiddenCol](int r, uint32_t parts, TWorkRecord& rec) {
    const TWorkRowStore* s = rows();
    if (!s || r < s->FixedRows() || r >= s->RowCount()) return false;
    for (int p = 0; p < TWorkRecord::rpCount; ++p)
      if ((parts & (1u << p)) && TWorkRecord::Column(TWorkRecord::TPart(p)) != hiddenCol) s->ReadRecordParts(r, {p}, rec);
    return true;
  };
  h.Group = [rows, depth = std::make_shared<int>(0)](bool open) {
    TWorkRowStore* s = rows();
    if (!s) return;
    if (open) {
      if ((*depth)++ == 0) s->BeginUndoStep();
    } else if (*depth > 0 && --*depth == 0) {
      s->EndUndoStep();
    }
  };
  return h;
}

TRowBinding::TRowBinding(TRowHost host, int col, int row) : FHost(std::move(host)), FCol(col), FRow(row) {
  if (FHost.Cell && FHost.RowCount && row > 0 && row < FHost.RowCount()) FIdTeren = FHost.Cell(kRowIdCol, row);
}

bool TRowBinding::StillBound() const {
  if (!FHost.Cell || !FHost.RowCount || FRow <= 0 || FRow >= FHost.RowCount()) return false;
  return FHost.Cell(kRowIdCol, FRow) == FIdTeren;
}

bool TRowBinding::Write(const QString& text) const {
  if (!CanWrite()) return true;
  if (!StillBound()) {
    ShowMsgVUD(FRefusalMsg);
    return false;
  }
  FHost.WriteCell(FCol, FRow, text);
  return true;
}

bool TRowBinding::WriteCells(const QList<QPair<int, QString>>& cells, const std::function<void()>& beforeWrite) const {
  if (!CanWrite()) return true;
  if (!StillBound()) {
    ShowMsgVUD(FRefusalMsg);
    return false;
  }
  if (FHost.Group) FHost.Group(true);
  if (beforeWrite) beforeWrite();
  for (const auto& [col, text] : cells) FHost.WriteCell(col, FRow, text);
  if (FHost.Group) FHost.Group(false);
  return true;
}

bool TRowBinding::WritePart(const TRowPart& part) const {
  if (!CanWrite()) return true;
  if (!StillBound()) {
    ShowMsgVUD(FRefusalMsg);
    return false;
  }
  if (FHost.Group) FHost.Group(true);
  if (FHost.WritePart)
    FHost.WritePart(FRow, part);
  else
    FHost.WriteCell(RowPartColumn(part), FRow, RowPartText(part));
  if (FHost.Group) FHost.Group(false);
  return true;
}

void TRowBinding::Activate() const {
  if (FHost.SetCurrentCell && FHost.RowCount && FRow > 0 && FRow < FHost.RowCount()) FHost.SetCurrentCell(FCol, FRow);
}

bool ReadRowCellText(const QString& text, TDeedList& out) {
  TWorkRecord rec;
  rec.ReadPart(TWorkRecord::rpDeeds, text);
  out = std::move(*rec.Deeds);
  return !text.isEmpty() && !rec.Unread[TWorkRecord::rpDeeds];
}

bool ReadRowCellText(const QString& text, TPersonList& out) {
  TWorkRecord rec;
  rec.ReadPart(TWorkRecord::rpPersons, text);
  out = std::move(*rec.Persons);
  return !text.isEmpty() && !rec.Unread[TWorkRecord::rpPersons];
}

bool ReadRowCellText(const QString& text, TInfoDosar& out) {
  TWorkRecord rec;
  rec.Read(TWorkRecord::rdDosar, text);
  out = std::move(*rec.Dosar);
  return rec.DosarRead;
}

bool ReadRowCellText(const QString& text, TRegistrationList& out) { return ReadRegistrationsText(text, out); }

}  // namespace plovit::cadastre
