#include "GenCMSync.h"

#include <algorithm>
#include <cstdio>

#include "FctStr.h"
#include "FileDocCad.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoDosar.h"
#include "GenCMRows.h"
#include "LstInteger.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Person.h"
#include "PersonList.h"
#include "Parcela.h"
#include "StrList.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

constexpr QChar kChCsvSync = u',';
constexpr int kColMsgAcceptCM = 16;  // "Mesaje acceptate"

// The row's description cell read fresh as a property list; a cell of one
// property record ("CG…") is wrapped into a list of one.
std::unique_ptr<TImobile> LoadDescCell(const TWorkRowStore& rows, int row, bool& loaded) {
  auto list = std::make_unique<TImobile>();
  loaded = rows.ReadPropertyList(row, *list);
  if (loaded) return list;
  if (rows.Cell(wcImobil, row).startsWith(QLatin1String("CG"))) {
    auto one = std::make_unique<TImobil>();
    if (rows.ReadProperty(row, *one)) {
      one->FImobilType = 255;
      list = std::make_unique<TImobile>();
      list->Add(one.release());
      loaded = true;
    }
  }
  return list;
}

TStringList ToStrList(const QStringList& l) {
  TStringList out;
  for (const QString& s : l) out.Add(s);
  return out;
}

bool InDescCols(int c) { return c >= wcSupActe && c <= wcNrTitlu; }

// The rows whose description could not be read, said once (and on stderr).
void SayUnreadable(const QList<int>& bad) {
  if (bad.isEmpty()) return;
  QStringList nrs;
  for (int r : bad) nrs << QString::number(r);
  const QString text =
      bad.size() == 1
          ? QString::fromUtf8("Rândul %1: descrierea imobilelor nu poate fi citită; nu a fost actualizată, "
                              "textul ei a rămas cum era.")
                .arg(nrs[0])
          : QString::fromUtf8("Descrierea imobilelor nu poate fi citită în rândurile %1; nu a fost actualizată, "
                              "textul ei a rămas cum era.")
                .arg(nrs.join(QStringLiteral(", ")));
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  MsgSink().ShowAtentMsg(text, true, false);
}

}  // namespace

bool SetFirstDescFromCells(TWorkRowStore& rows, int row, TImobil& p, bool setAllTarla, bool setAllTP) {
  bool changed = false;
  const QString sup = rows.Cell(wcSupActe, row).trimmed();
  p.FHasSlegTeren = !sup.isEmpty();
  p.FSlegTeren = sup.isEmpty() ? 0 : StrToRealOr0(sup);
  p.FAddress.SetStreet(rows.Cell(wcStrada, row));
  p.FAddress.SetPostalNumber(rows.Cell(wcNrPostal, row));
  if (p.FAddress.ZipCode.isEmpty()) p.FAddress.FindAndSetZipCode();
  if (TParcela* land = p.GetParcelaTeren()) {
    if (const TParcela* outline = rows.Outline(row)) {
      land->SetLstPoint(outline->LstPoint());
      land->FCadHnd = rows.Cell(wcHandle, row);
      land->FHasXYeti = outline->FHasXYeti;
      land->FXeti = outline->FXeti;
      land->FYeti = outline->FYeti;
      land->FOeti = outline->FOeti;
      // The box follows the points the land now has (also a box of its
      // own, which stays stored with the land).
      const bool ownBox = !land->FUsePointsSize;
      land->FUsePointsSize = true;
      land->SetMinMaxForAllPoints();
      land->FUsePointsSize = !ownBox;
    }
    land->SubParceleList.SetAllTitluTarlaParc(rows.Cell(wcNrTitlu, row), rows.Cell(wcTarla, row),
                                              rows.Cell(wcParcela, row), setAllTarla, setAllTP);
    if (setAllTarla) {
      const QString t = land->SubParceleList.GetAllTarla();
      if (t != rows.Cell(wcTarla, row)) rows.SetCellRecorded(wcTarla, row, t), changed = true;
    }
    if (setAllTP) {
      const QString t = land->SubParceleList.GetAllTitlu();
      if (t != rows.Cell(wcNrTitlu, row)) rows.SetCellRecorded(wcNrTitlu, row, t), changed = true;
    }
  }
  return changed;
}

namespace {

// The update of one row; unreadable is set (nothing written) when its
// description cell does not load.
bool UpdateDescRow(TWorkRowStore& rows, int row, bool setAllTarla, bool setAllTP, const QStringList* cadHndConstr,
                   const QStringList* cadHndTeren, const QStringList* cadHndConstrOther, bool& unreadable) {
  unreadable = false;
  if (row < rows.FixedRows() || row >= rows.RowCount()) return false;
  const QString old = rows.Cell(wcImobil, row);
  if (old.isEmpty()) return false;
  bool changed = false;
  bool loaded = false;
  auto list = LoadDescCell(rows, row, loaded);
  // A list of no property is a description only when it is written as the
  // cell holds it (an operation's code alone); anything else would go back
  // as an empty description over the text the cell has.
  if (loaded && list->Count() == 0 && old != list->SaveToCsvString(kChCsvSync)) loaded = false;
  if (!loaded) {
    // Writing the list back would put an empty description over the one
    // the surveyor has: the cell stays as it is.
    unreadable = true;
    return false;
  }
  if (list->Count() > 0) {
    TImobil* p = list->GetImobil(0);
    if (SetFirstDescFromCells(rows, row, *p, setAllTarla, setAllTP)) changed = true;
    // Buildings that share their property's address follow it, the first
    // property's (whose street and number the row's cells just gave) too.
    for (int i = 0; i < list->Count(); ++i) {
      TImobil* other = list->GetImobil(i);
      if (!other || !other->FConstrSameAdr) continue;
      for (int k = 0; k < other->Parcele.Count(); ++k)
        if (TParcela* c = other->Parcele.GetParcela(k); c && !c->IsTeren()) c->EditAddress() = other->FAddress;
    }
    if (cadHndConstr) {
      const TStringList l = ToStrList(*cadHndConstr);
      p->Parcele.SetLstCadHndConstr(&l);
    }
    if (cadHndTeren && cadHndTeren->size() == list->Count() - 1)
      for (int i = 1; i < list->Count(); ++i)
        if (TParcela* land = list->GetImobil(i)->GetParcelaTeren()) land->FCadHnd = cadHndTeren->at(i - 1);
    if (cadHndConstrOther && !cadHndConstrOther->isEmpty()) {
      int next = 0;
      for (int i = 1; i < list->Count() && next < cadHndConstrOther->size(); ++i)
        for (int k = 0; k < list->GetImobil(i)->Parcele.Count() && next < cadHndConstrOther->size(); ++k)
          if (TParcela* c = list->GetImobil(i)->Parcele.GetParcela(k); c && !c->IsTeren())
            c->FCadHnd = cadHndConstrOther->at(next++);
    }
  }
  if (rows.SetPartRecorded(row, *list)) changed = true;
  return changed;
}

// The rows of a rebuild, the unreadable ones said once at the end.
int UpdateDescRows(TWorkRowStore& rows, int top, int bottom, const QList<int>& passOver = {},
                   bool sayUnreadable = true) {
  int n = 0;
  QList<int> bad;
  for (int r = std::max(top, rows.FixedRows()); r <= bottom && r < rows.RowCount(); ++r) {
    if (rows.RowIsEmpty(r) || passOver.contains(r)) continue;
    bool unreadable = false;
    if (UpdateDescRow(rows, r, false, false, nullptr, nullptr, nullptr, unreadable)) ++n;
    if (unreadable) bad << r;
  }
  if (sayUnreadable) SayUnreadable(bad);
  return n;
}

}  // namespace

bool UpdateDescFromRowCM(TWorkRowStore& rows, int row, bool setAllTarla, bool setAllTP, const QStringList* cadHndConstr,
                         const QStringList* cadHndTeren, const QStringList* cadHndConstrOther) {
  bool unreadable = false;
  const bool changed =
      UpdateDescRow(rows, row, setAllTarla, setAllTP, cadHndConstr, cadHndTeren, cadHndConstrOther, unreadable);
  if (unreadable) SayUnreadable({row});
  return changed;
}

int UpdateDescInRectCM(TWorkRowStore& rows, int left, int top, int right, int bottom) {
  if (!(InDescCols(left) || InDescCols(right) || left == wcHandle)) return 0;
  return UpdateDescRows(rows, top, bottom);
}

int UpdateDescAllRowsCM(TWorkRowStore& rows, const QList<int>& passOver, bool sayUnreadable) {
  return UpdateDescRows(rows, rows.FixedRows(), rows.RowCount() - 1, passOver, sayUnreadable);
}

int CleanMsgAcceptCM(TWorkRowStore& rows, int top, int bottom) {
  int n = 0;
  for (int r = std::max(top, rows.FixedRows()); r <= bottom && r < rows.RowCount(); ++r) {
    const QString old = rows.Cell(kColMsgAcceptCM, r);
    if (old.isEmpty()) continue;
    TIntegerList l;
    l.LoadFromCsvString(old, QLatin1Char(','), false, true);
    l.ClearOutside(500, 562);
    const QString now = l.SaveToCsvString(QLatin1Char(','), 0);
    if (now != old) rows.SetCellRecorded(kColMsgAcceptCM, r, now), ++n;
  }
  return n;
}

namespace {

bool ColIsEmpty(const TWorkRowStore& rows, int col) {
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
    if (!rows.Cell(col, r).isEmpty()) return false;
  return true;
}

}  // namespace

int NormalizePersColCM(TWorkRowStore& rows, bool keepUnread) {
  if (ColIsEmpty(rows, wcPersoane)) return 0;
  int n = 0;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    const QString old = rows.Cell(wcPersoane, r);
    if (old.isEmpty()) continue;
    // The holders as far as they read (a refused text: what was read of it).
    TWorkRecord rec;
    rows.ReadRecordParts(r, {TWorkRecord::rpPersons}, rec);
    if (keepUnread && rec.Unread[TWorkRecord::rpPersons]) continue;
    TPersonList& l = *rec.Persons;
    l.CheckPersType();
    l.FormatTextChanged();
    if (rows.SetPartRecorded(r, l)) ++n;
  }
  return n;
}

int UpdatePersInOtherRowsCM(TWorkRowStore& rows, const TPerson& person, int row, QList<int>* replacedRows,
                            TCMPersCarry* carry) {
  if (person.IsEmpty() || ColIsEmpty(rows, wcPersoane)) return 0;
  bool ask = true, noToAll = false, stop = false;
  int replaced = 0;
  TCMUndoStep step(rows);
  for (int r = rows.FixedRows(); r < rows.RowCount() && !stop; ++r) {
    if (r == row || rows.Cell(wcPersoane, r).isEmpty()) continue;
    TPersonList l = rows.Record(r).Persons;
    bool rowChanged = false;
    for (int i = 0; i < l.Count() && !stop; ++i) {
      const TPerson q = l.GetPerson(i);
      const bool sameName = q.HasSameNameWith(person);
      const bool sameCnp = !sameName && person.HasCnpCui() && q.CnpCui == person.CnpCui;
      if (!(sameName || sameCnp) || q.IsEqualWith(person)) continue;
      if (carry) {
        ++carry->Offered;
        if (carry->goRow) carry->goRow(r);
      }
      int answer = mrYes;
      if (ask) {
        const QString text = GetQuestionVUD(sameName ? 318 : 319, QString::number(r), q.GetTextNume(), q.CnpCui);
        bool checked = false;
        answer = MsgSink().ShowMsgCont(false, true, text, true, checked);
        if (checked && answer != mrCancel) {
          ask = false;
          noToAll = answer == mrNo;
        }
      } else {
        answer = noToAll ? mrNo : mrYes;
      }
      if (answer == mrCancel) {
        stop = true;
        break;
      }
      if (answer != mrYes) continue;
      l.SetPerson(i, person);
      rowChanged = true;
      ++replaced;
    }
    if (rowChanged) {
      rows.SetPartRecorded(r, l);
      if (replacedRows) replacedRows->append(r);
      if (carry && carry->rowWritten) carry->rowWritten(r);
    }
  }
  if (carry) carry->Replaced += replaced;
  return replaced;
}

int FillSelCellsCM(TWorkRowStore& rows, int left, int top, int right, int bottom, const QString& text) {
  left = std::max(left, rows.FixedCols());
  right = std::min(right, rows.ColCount() - 1);
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.LastRow());
  int n = 0;
  TCMUndoStep step(rows);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c)
      if (rows.ColEditable(c) && rows.Cell(c, r) != text) rows.SetCellRecorded(c, r, text), ++n;
  UpdateDescInRectCM(rows, left, top, right, bottom);
  return n;
}

}  // namespace plovit::cadastre::editing
