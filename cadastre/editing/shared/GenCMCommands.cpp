#include "GenCMCommands.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "AddressVUD.h"
#include "Deed.h"
#include "DeedList.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "GenCMRows.h"
#include "GenCMSync.h"
#include "InfoSuplLucr.h"
#include "LstInteger.h"
#include "MsgVUD.h"
#include "Person.h"
#include "PersonList.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

constexpr QChar kChCsvCmd = u',';
constexpr int kColInfoSupl = 13;
constexpr int kColNrPostal = 6;

bool ColEmpty(const TWorkRowStore& rows, int col) {
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
    if (!rows.Cell(col, r).isEmpty()) return false;
  return true;
}

void ClampRows(const TWorkRowStore& rows, int& top, int& bottom) {
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
}

// A path re-expressed against the bases; counts a change.
void Rebase(QString& path, const QString& base1, const QString& base2, int& n) {
  if (path.isEmpty()) return;
  const QString now = RelPath2(path, base1, base2);
  if (now != path) path = now, ++n;
}

// The scan file of every entry of a list (persons, deeds) rebased; an entry
// is written back only when its path moved.
template <class TList, class Get, class Set>
void RebaseEntryScans(TList& l, Get get, Set set, const QString& base1, const QString& base2, int& n) {
  for (int i = 0; i < l.Count(); ++i) {
    auto e = get(l, i);
    const int k = n;
    Rebase(e.ScanFile, base1, base2, n);
    if (n != k) set(l, i, e);
  }
}

}  // namespace

int RenumSelCellsCM(TWorkRowStore& rows, int col, int top, int bottom, const QString& start) {
  if (start.trimmed().isEmpty() || col < rows.FixedCols() || col >= rows.ColCount()) return 0;
  ClampRows(rows, top, bottom);
  if (top > bottom) return 0;
  QString prefix, number, suffix;
  SplitNameNumber(start.trimmed(), prefix, number, suffix);
  bool isNum = false;
  qint64 counter = number.toLongLong(&isNum);
  if (number.isEmpty()) counter = 1;
  else if (!isNum) counter = 0;
  TCMUndoStep step(rows);
  int n = 0;
  for (int r = top; r <= bottom; ++r) {
    const QString text = prefix + QString::number(counter++) + suffix;
    if (rows.Cell(col, r) == text) continue;
    rows.SetCellRecorded(col, r, text);
    ++n;
  }
  if (n) UpdateDescInRectCM(rows, col, top, col, bottom);
  return n;
}

int RenumContrServCM(TWorkRowStore& rows, int top, int bottom, const QString& start) {
  constexpr int kColInfo = 13;
  if (start.trimmed().isEmpty() || kColInfo >= rows.ColCount()) return 0;
  ClampRows(rows, top, bottom);
  if (top > bottom) return 0;
  QString prefix, number, suffix;
  SplitNameNumber(start.trimmed(), prefix, number, suffix);
  bool isNum = false;
  qint64 counter = number.toLongLong(&isNum);
  if (number.isEmpty() || !isNum) counter = 1;
  TCMUndoStep step(rows);
  int n = 0;
  for (int r = top; r <= bottom; ++r) {
    const TWorkRecord& rec = rows.Record(r);
    const QString cell = rows.Cell(kColInfo, r);
    // A record that does not read is left as it is, without a number.
    if (!cell.isEmpty() && !rec.InfoSuplRead) continue;
    TInfoSuplLucr info = *rec.InfoSupl;
    info.NrContrServ = prefix + QString::number(counter++) + suffix;
    if (rows.SetPartRecorded(r, info)) ++n;
  }
  return n;
}

bool CanRenumSelCM(const TCMSel& sel, bool colLocked, bool colHasButton) {
  return sel.bottom > sel.top && sel.left != wcHandle && !colLocked && !colHasButton;
}

bool HasEntInSelCM(const TWorkRowStore& rows, const TCMSel& sel) {
  if (sel.left != wcHandle || sel.right != wcHandle) return false;
  for (int r = std::max(sel.top, rows.FixedRows()); r <= sel.bottom && r < rows.RowCount(); ++r)
    if (!rows.Cell(wcHandle, r).isEmpty()) return true;
  return false;
}

int CMPersSelFault(const TWorkRowStore& rows, const TCMSel& sel) {
  if (ColEmpty(rows, wcPersoane)) return 155;
  if (sel.left != wcPersoane || sel.right != wcPersoane) return 185;
  for (int r = std::max(sel.top, rows.FixedRows()); r <= sel.bottom && r < rows.RowCount(); ++r)
    if (!rows.Cell(wcPersoane, r).isEmpty()) return 0;
  return 247;
}

int AddAdrPersCM(TWorkRowStore& rows, int top, int bottom, const TAddress& address) {
  ClampRows(rows, top, bottom);
  if (address.IsEmpty()) return 0;
  TCMUndoStep step(rows);
  int added = 0;
  for (int r = top; r <= bottom; ++r) {
    const QString old = rows.Cell(wcPersoane, r);
    if (old.isEmpty()) continue;
    TWorkRecord rec;
    rows.ReadRecordParts(r, {TWorkRecord::rpPersons}, rec);
    if (rec.Unread[TWorkRecord::rpPersons]) continue;
    TPersonList& l = *rec.Persons;
    bool changed = false;
    for (int i = 0; i < l.Count(); ++i) {
      if (!l.GetPerson(i).Address.IsEmpty()) continue;
      TAddress a = address;
      a.IsForPerson = true;
      l.SetAddress(i, a);
      changed = true;
      ++added;
    }
    if (!changed) continue;
    l.CheckPersType();
    rows.SetPartRecorded(r, l);
  }
  return added;
}

int SortPersAZCM(TWorkRowStore& rows, int top, int bottom, QList<int>* changedRows, TWorkProgress* progress) {
  ClampRows(rows, top, bottom);
  TWorkProgressRun bar(progress, bottom - top + 1);
  TCMUndoStep step(rows);
  int n = 0;
  for (int r = top; r <= bottom; ++r) {
    if (progress) progress->Step();
    const QString old = rows.Cell(wcPersoane, r);
    if (old.isEmpty()) continue;
    TWorkRecord rec;
    rows.ReadRecordParts(r, {TWorkRecord::rpPersons}, rec);
    if (rec.Unread[TWorkRecord::rpPersons] || rec.Persons->Count() < 2) continue;
    TPersonList& l = *rec.Persons;
    l.SortByCompletName(true);
    if (!rows.SetPartRecorded(r, l)) continue;
    ++n;
    if (changedRows) changedRows->append(r);
  }
  return n;
}

int AddDeedCM(TWorkRowStore& rows, int top, int bottom, const TDeed& deed, bool accNoData,
              const std::function<void(int row)>& eachRow) {
  ClampRows(rows, top, bottom);
  TCMUndoStep step(rows);
  int n = 0;
  for (int r = top; r <= bottom; ++r) {
    if (eachRow) eachRow(r);
    const QString old = rows.Cell(wcActe, r);
    TWorkRecord rec;
    rows.ReadRecordParts(r, {TWorkRecord::rpDeeds}, rec);
    TDeedList l;
    if (!rec.Unread[TWorkRecord::rpDeeds]) l = rec.Deeds;
    l.Add(deed, false);
    if (accNoData) l.FAccNoData = true;
    if (!rows.SetPartRecorded(r, l)) continue;
    ++n;
  }
  return n;
}

int UpdateAttachPathsCM(TWorkRowStore& rows, const QString& base1, const QString& base2) {
  TCMUndoStep step(rows);
  int n = 0;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    // A list its reader refused is taken as far as it was read, and written
    // back so when a path in it changes.
    const TWorkRecord& rec = rows.Record(r);
    TPersonList persons = rec.Persons;
    const int beforePersons = n;
    RebaseEntryScans(
        persons, [](const TPersonList& pl, int i) { return pl.GetPerson(i); },
        [](TPersonList& pl, int i, const TPerson& p) { pl.SetPerson(i, p); }, base1, base2, n);
    const bool personsChanged = n != beforePersons;
    TDeedList deeds = rec.Deeds;
    const int beforeDeeds = n;
    RebaseEntryScans(
        deeds, [](const TDeedList& dl, int i) { return dl.GetDeed(i); },
        [](TDeedList& dl, int i, const TDeed& d) { dl.SetDeed(i, d); }, base1, base2, n);
    Rebase(deeds.FScanFileExtrCF, base1, base2, n);
    Rebase(deeds.FScanFileActeTot, base1, base2, n);
    const bool deedsChanged = n != beforeDeeds;
    TInfoSuplLucr info;
    bool infoChanged = false;
    if (rec.InfoSuplRead) {
      info = *rec.InfoSupl;
      const int before = n;
      Rebase(info.FileDovAchit, base1, base2, n);
      Rebase(info.FileCertifFisc, base1, base2, n);
      Rebase(info.FileAlteActe, base1, base2, n);
      infoChanged = n != before;
    }
    // rec is not used past here: the writes below change the row.
    // Each changed part goes back through the row's record.
    if (personsChanged) rows.SetPartRecorded(r, persons);
    if (deedsChanged) rows.SetPartRecorded(r, deeds);
    if (infoChanged) rows.SetPartRecorded(r, info);
  }
  return n;
}

int CountAttachedFilesCM(const TWorkRowStore& rows, const QString& base1, const QString& base2) {
  QSet<QString> names;
  const auto add = [&](const QString& f) {
    if (!f.isEmpty()) names.insert(ResolveInDirs(base1, base2, f));
  };
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    // A list its reader refused counts as far as it was read.
    const TWorkRecord& rec = rows.Record(r);
    for (int i = 0; i < rec.Persons->Count(); ++i) add(rec.Persons->GetPerson(i).ScanFile);
    for (int i = 0; i < rec.Deeds->Count(); ++i) add(rec.Deeds->GetDeed(i).ScanFile);
    add(rec.Deeds->FScanFileExtrCF);
    add(rec.Deeds->FScanFileActeTot);
    if (rec.InfoSuplRead) {
      add(rec.InfoSupl->FileDovAchit);
      add(rec.InfoSupl->FileCertifFisc);
      add(rec.InfoSupl->FileAlteActe);
    }
  }
  return int(names.size());
}

TCMCheckStep CMCheckButtonStep(bool windowExists, bool stopEnabled, bool runFlagged, bool runningImage) {
  if (!windowExists) return csNothing;
  if (stopEnabled || runFlagged) return runningImage ? csStop : csNothing;
  return csStart;
}

TCMDrawMenuStates CMDrawMenuStates(const TWorkRowStore& rows) {
  TCMDrawMenuStates s;
  s.nrPost = !ColEmpty(rows, kColNrPostal);
  for (int r = rows.FixedRows(); r < rows.RowCount() && !s.imobTot; ++r)
    for (int c = rows.FixedCols(); c < rows.ColCount() && !s.imobTot; ++c)
      if (!rows.Cell(c, r).isEmpty()) s.imobTot = true;
  return s;
}

namespace {

class TRowOrderCommand : public TWorkCommand {
 public:
  TRowOrderCommand(TWorkRowStore& rows, std::vector<int> order) : FRows(rows), FOrder(std::move(order)) {}
  void Redo() override { Apply(FOrder); }
  void Undo() override {
    std::vector<int> inverse(FOrder.size());
    for (size_t i = 0; i < FOrder.size(); ++i) inverse[size_t(FOrder[i])] = int(i);
    Apply(inverse);
  }

 private:
  // Rows carry their identity while they move: at[k] is the row now at place k.
  void Apply(const std::vector<int>& order) {
    const int first = FRows.FixedRows();
    std::vector<int> at(order.size());
    std::iota(at.begin(), at.end(), 0);
    for (size_t i = 0; i < order.size(); ++i) {
      const int from = int(std::find(at.begin(), at.end(), order[i]) - at.begin());
      if (from == int(i)) continue;
      FRows.MoveRow(first + from, first + int(i));
      const int moved = at[size_t(from)];
      at.erase(at.begin() + from);
      at.insert(at.begin() + int(i), moved);
    }
  }
  TWorkRowStore& FRows;
  std::vector<int> FOrder;
};

}  // namespace

void ApplyRowOrder(TWorkRowStore& rows, std::vector<int> order) {
  if (rows.UndoStack())
    rows.UndoStack()->Push(std::make_unique<TRowOrderCommand>(rows, std::move(order)));
  else
    TRowOrderCommand(rows, std::move(order)).Redo();
}

QString LandCellHint(const TWorkRowStore& rows, int col, int row) {
  const QString t = rows.Cell(col, row);
  if (t.isEmpty()) return {};
  if (col == wcHandle) return !rows.Outline(row) ? QString::fromUtf8("Entitatea nu are coordonate") : QString();
  if (col != wcSupMas) return {};
  const QString leg = rows.Cell(wcSupActe, row);
  bool ok = false;
  const double v = leg.trimmed().toDouble(&ok);
  return !leg.isEmpty() && ok && std::fabs(v) < 0.0001 ? QString::fromUtf8("Suprafaţă în posesie fără acte") : QString();
}

QString CMCellHint(const TWorkRowStore& rows, int col, int row, int currentRow,
                   const std::function<bool(const QString&)>& fits) {
  if (row < rows.FixedRows() || row >= rows.RowCount()) return {};
  const QString t = rows.Cell(col, row);
  switch (col) {
    case wcHandle:
    case wcSupMas: return LandCellHint(rows, col, row);
    case wcStrada:
    case 15: return !t.isEmpty() && fits && !fits(t) ? t : QString();
    case wcPersoane:
      if (row != currentRow || t.isEmpty()) return {};
      return rows.Record(row).Persons->GetAllNamesWithInfo();
    case wcActe:
      if (row != currentRow || t.isEmpty()) return {};
      return rows.Record(row).Deeds->GetAllTexts();
    case kColInfoSupl:
      // The scale, the page and the neighbours are read as far as they go.
      if (row != currentRow || t.isEmpty()) return {};
      return rows.Record(row).InfoSupl->GetScaraPaginaVeciniText();
    case 16: {
      if (t.isEmpty()) return {};
      TIntegerList l;
      l.LoadFromCsvString(t, QLatin1Char(','), false, true);
      QString h = QString::fromUtf8("Mesaje de atenţionare acceptate:\r\n");
      for (int32_t n : l.Values()) h += QString::fromUtf8("• ") + GetWarningVUD(n) + QStringLiteral("\r\n");
      h.chop(2);
      return h;
    }
  }
  return {};
}

}  // namespace plovit::cadastre::editing
