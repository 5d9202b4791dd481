// Groups 1 to 6 of the sector checker: each row's property, holders, deeds,
// registrations and contestations, then the presence and form of the plain
// cells and the access of built-up properties to their streets, over the
// rows of the run's range, empty rows skipped.
#include <cfloat>
#include <cmath>
#include <limits>

#include "CheckGridCP.h"
#include "CheckGridSC.h"
#include "Contested.h"
#include "DeedList.h"
#include "FctStr.h"
#include "Imobil.h"
#include "ImobileStreet.h"
#include "ModelSettings.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "WorkPoints.h"

namespace plovit::cadastre::sc {

namespace {

// The operation of a sector property (a first registration of the systematic work).
constexpr uint8_t kSectorOper = 255;

bool IsRealFrom(const QString& cell, double lo) {
  bool ok = false;
  const double v = cell.trimmed().toDouble(&ok);
  return ok && std::isfinite(v) && v >= lo && v <= DBL_MAX;
}

QString AreaText(double v) { return SupToStr(v); }

QString AreaCellText(const QString& cell) {
  bool ok = false;
  const double v = cell.trimmed().toDouble(&ok);
  return SupToStr(ok ? v : 0.0);
}

// Plain ASCII capitals: diacritics taken off, then upper-cased.
QString StreetKey(const QString& s) {
  const QString d = s.normalized(QString::NormalizationForm_D);
  QString out;
  out.reserve(d.size());
  for (QChar c : d)
    if (c.category() != QChar::Mark_NonSpacing) out += c;
  return out.toUpper();
}

bool NeedsStreet(int c) { return c == 0 || c == 2 || c == 5 || c == 8 || c == 10 || c == 11 || c == 12; }

}  // namespace

void TCheckGridSC::CheckImob() {
  if (!MayRun()) return;
  TCheckStreet streets([this](int r1, int r2, int no, const QString& t1, const QString& t2, const QString& t3,
                              intptr_t) { AddMsg(pntImob, mtWarning, colStrada, r1, 1, r2, 0, no, 0, t1, t2, t3); });
  if (FTable.ColIsEmpty(colImobil)) {
    AddMsg(pntImob, mtError, colImobil, 0, 1, 0, 0, 158, 0, FTable.Caption(colImobil));
    EndGroup(pntImob, true);
    return;
  }
  streets.SetCount(FTable.RowCount);
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (!Poll(pntImob, 1)) {
      EndGroup(pntImob, false);
      return;
    }
    if (FTable.RowIsEmpty(r)) continue;
    CheckImobRow(r, streets);
  }
  if (!Omit(oetAtentImob) && FFromRow < FToRow) {
    streets.CheckDblWithDiacritice(FFromRow, FToRow, 555, false);
    streets.CheckDifOneChar(FFromRow, FToRow, 556, false);
    streets.CheckInversWord(FFromRow, FToRow, 561, false);
    streets.CheckDblStrType(FFromRow, FToRow, 509);
  }
  EndGroup(pntImob, MayRun());
}

void TCheckGridSC::CheckImobRow(int r, TCheckStreet& streets) {
  const auto err = [&](TMsgDlgType kind, int nr, int32_t chk = 0, const QString& v1 = {}, const QString& v2 = {},
                       const QString& v3 = {}) { return AddMsgCell(pntImob, kind, colImobil, r, nr, chk, v1, v2, v3); };
  const QString text = FTable.Cell(colImobil, r);
  if (text.isEmpty()) {
    err(mtError, 78, 0, RowText(r));
    return;
  }
  TImobil im;
  TCsvFault fault;
  if (!FTable.Rows->ReadProperty(r, im, nullptr, &fault)) {
    AddItem(std::make_unique<TMsgItem>(pntImob, mtError, 77, colImobil, r, 1, r, 0, 0), RowText(r),
            FTable.Caption(colImobil), QString(), fault.Text);
    return;
  }
  const QString idTeren = FTable.Cell(colIdTeren, r);
  TImobErr e;
  if (!im.IsValidCoordParcele(kSectorOper, idTeren, e)) {
    auto item = std::make_unique<TMsgItem>(pntImob, mtError, e.ErrNo, colImobil, r, 1, r, 0, e.IdChkSum);
    const TParcela* pc = e.ErrNo == 265 ? im.GetParcela(e.IndexParc1) : nullptr;
    if (pc && e.IndexPoint1 >= 0 && e.IndexPoint1 < pc->CountPoint() && e.IndexPoint2 >= 0 &&
        e.IndexPoint2 < pc->CountPoint()) {
      // The segment between the two points too close to each other.
      item->UseMark = item->IsLine = true;
      item->PX1 = pc->GetPoint(e.IndexPoint1).X, item->PY1 = pc->GetPoint(e.IndexPoint1).Y;
      item->PX2 = pc->GetPoint(e.IndexPoint2).X, item->PY2 = pc->GetPoint(e.IndexPoint2).Y;
    }
    AddItem(std::move(item), e.StrErr1, e.StrErr2, e.StrErr3);
  }
  e.Reset();
  if (im.VerifNumeComune(idTeren, e)) err(mtError, e.ErrNo, e.IdChkSum, e.StrErr1, e.StrErr2, e.StrErr3);
  e.Reset();
  if (!im.IsValidAll(kSectorOper, true, FSirsup, e)) {
    const int nr = e.ErrNo;
    if (nr == 126) {
      TMsgDlgType kind;
      if (AcceptedKind(oetNoScanFile, kind)) err(kind, nr, e.IdChkSum, e.StrErr1);
    } else {
      QString v1;
      if ((nr >= 212 && nr <= 219) || nr == 260 || nr == 2131) v1 = QString::number(e.IndexIU + 1);
      err(mtError, nr, e.IdChkSum, v1, e.StrErr1, e.StrErr2);
    }
  }
  if (!Omit(oetAtentImob)) {
    im.AtentDateParcele(kSectorOper, true, r, 0, int8_t(FDestTerenType), im.FNrTopo,
                        [&](int row, int, int parc, int no, int32_t chk, const QString& t1, const QString& t2) {
                          const QString id = FTable.Cell(colIdTeren, row);
                          if (no == 517)
                            AddMsgCell(pntImob, mtWarning, colImobil, row, no, chk, id, QString::number(parc), t1);
                          else if (no == 534)
                            AddMsgCell(pntImob, mtWarning, colImobil, row, no, chk, t1, id);
                          else
                            AddMsgCell(pntImob, mtWarning, colImobil, row, no, chk, id, t1, t2);
                        });
  }
  if (!Omit(oetAtentCoo))
    im.AtentCoordParcele(r, 0, [this](int row, int, int, int, int, int no, int32_t chk, const QString& t1,
                                      const QString& t2) { AddMsgCell(pntImob, mtWarning, colImobil, row, no, chk, t1, t2); });
  // The plain cells against the record: a confirmation proposing the record's value.
  const auto conf = [&](int col, int nr, const QString& value) {
    AddMsgCell(pntImob, mtConfirmation, col, r, nr, 0, idTeren, {}, {}, value, true);
  };
  const TAddress& adr = im.FAddress;
  if (!FTable.HasOutline[size_t(r)]) {
    const double smas = im.GetSmasTeren();
    if (AreaText(smas) != AreaCellText(FTable.Cell(colSupMas, r))) conf(colSupMas, 350, RealToStrGen(smas));
  }
  if (AreaText(im.FSlegTeren) != AreaCellText(FTable.Cell(colSupActe, r)))
    conf(colSupActe, 351, AreaText(im.FSlegTeren));
  if (adr.IsIntravilan()) {
    if (adr.GetTextStrada() != FTable.Cell(colStrada, r)) conf(colStrada, 352, adr.GetTextStrada());
    if (adr.PostalNumber != FTable.Cell(colNrPostal, r)) conf(colNrPostal, 353, adr.PostalNumber);
  }
  if (const TParcela* teren = im.GetParcelaTeren()) {
    const bool hasSub = teren->SubParceleList.Count() > 0;
    const TSubParcela sp0 = hasSub ? teren->GetSubParcela(0) : TSubParcela();
    if (im.GetAllNrTarla() != FTable.Cell(colTarla, r)) conf(colTarla, 354, sp0.FNrTarla);
    if (im.GetAllNrParcela(false, QStringLiteral(" ")) != FTable.Cell(colParcela, r))
      conf(colParcela, 355, sp0.FNrParcela);
    if (im.GetAllTitlu() != FTable.Cell(colNrTitlu, r)) conf(colNrTitlu, 356, sp0.FTitluProp);
  }
  if (adr.IsIntravilan() && adr.StreetType >= 0 && !adr.StreetName().isEmpty())
    streets.SetStr(adr.StreetName(), uint8_t(adr.StreetType), r);
}

void TCheckGridSC::CheckPers() {
  if (!MayRun()) return;
  if (FTable.ColIsEmpty(colPersoane)) {
    AddMsg(pntPers, mtError, colPersoane, 0, 1, 0, 0, 160, 0, FTable.Caption(colPersoane));
    EndGroup(pntPers, true);
    return;
  }
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (!Poll(pntPers, 2)) {
      EndGroup(pntPers, false);
      return;
    }
    if (FTable.RowIsEmpty(r)) continue;
    const QString text = FTable.Cell(colPersoane, r);
    if (text.isEmpty()) {
      AddMsgCell(pntPers, mtError, colPersoane, r, 79, 0, RowText(r));
      continue;
    }
    TWorkRecord rec;
    FTable.ReadRecord(r, {TWorkRecord::rpPersons}, rec);
    const TPersonList& list = rec.Persons;
    if (rec.Unread[TWorkRecord::rpPersons]) {
      AddMsgCell(pntPers, mtError, colPersoane, r, 77, 0, RowText(r), FTable.Caption(colPersoane));
      continue;
    }
    int i1 = -1, i2 = -1;
    int32_t no = 0, chk = 0;
    QString s1, s2;
    if (!list.IsValidAll(true, i1, i2, no, chk, s1, s2)) {
      TMsgDlgType kind = mtError;
      if (no != 125 || AcceptedKind(oetNoScanFile, kind)) AddMsgCell(pntPers, kind, colPersoane, r, no, chk, s1, s2);
    }
    if (!Omit(oetAtentAdrPers))
      for (int i = 0; i < list.Count(); ++i) {
        const TPerson p = list.GetPerson(i);
        if (p.Address.IsOutRomania)
          AddMsgCell(pntPers, mtWarning, colPersoane, r, 538, p.GetIdChkSum(), RowText(r), p.GetTextNume());
        if (p.PersType != 3 && p.Address.IsLocNeident)
          AddMsgCell(pntPers, mtWarning, colPersoane, r, 539, p.GetIdChkSum(), RowText(r), p.GetTextNume());
      }
  }
  EndGroup(pntPers, true);
}

void TCheckGridSC::CheckActe() {
  if (!MayRun()) return;
  if (FTable.ColIsEmpty(colActe)) {
    AddMsg(pntActe, mtError, colActe, 0, 1, 0, 0, 160, 0, FTable.Caption(colActe));
    EndGroup(pntActe, true);
    return;
  }
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (!Poll(pntActe, 3)) {
      EndGroup(pntActe, false);
      return;
    }
    if (FTable.RowIsEmpty(r)) continue;
    const QString text = FTable.Cell(colActe, r);
    if (text.isEmpty()) {
      AddMsgCell(pntActe, mtError, colActe, r, 123, 0, RowText(r));
      continue;
    }
    TWorkRecord rec;
    FTable.ReadRecord(r, {TWorkRecord::rpDeeds}, rec);
    const TDeedList& list = rec.Deeds;
    if (rec.Unread[TWorkRecord::rpDeeds]) {
      AddMsgCell(pntActe, mtError, colActe, r, 77, 0, RowText(r), FTable.Caption(colActe));
      continue;
    }
    int i1 = -1, i2 = -1, errCol = -1;
    int32_t no = 0, chk = 0;
    QString s1, s2;
    if (!list.IsValidAll(kSectorOper, true, i1, i2, errCol, no, chk, s1, s2)) {
      TMsgDlgType kind = mtError;
      if (no != 126 || AcceptedKind(oetNoScanFile, kind)) AddMsgCell(pntActe, kind, colActe, r, no, chk, s1, s2);
    }
    if (!Omit(oetAtentActe))
      list.AtentDate(true, colActe, r, [this](int no, int col, int row, int, int, int32_t chk, const QString& t) {
        AddMsgCell(pntActe, mtWarning, col, row, no, chk, t);
      });
  }
  EndGroup(pntActe, true);
}

void TCheckGridSC::CheckReg() {
  if (!MayRun()) return;
  if (FTable.ColIsEmpty(colInscrieri)) {
    if (!FCheckRegOnlyIfExist)
      AddMsg(pntReg, mtError, colInscrieri, 0, 1, 0, 0, 160, 0, FTable.Caption(colInscrieri));
    EndGroup(pntReg, true);
    return;
  }
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (!Poll(pntReg, 4)) {
      EndGroup(pntReg, false);
      return;
    }
    if (FTable.RowIsEmpty(r)) continue;
    const QString text = FTable.Cell(colInscrieri, r);
    if (text.isEmpty()) {
      if (!FCheckRegOnlyIfExist) AddMsgCell(pntReg, mtError, colInscrieri, r, 124, 0, RowText(r));
      continue;
    }
    TWorkRecord rec;
    FTable.ReadRecord(r, {TWorkRecord::rpRegistrations}, rec);
    TRegistrationList& list = *rec.Registrations;
    if (rec.Unread[TWorkRecord::rpRegistrations]) {
      AddMsgCell(pntReg, mtError, colInscrieri, r, 77, 0, RowText(r), FTable.Caption(colInscrieri));
      continue;
    }
    FTable.ReadRecord(r, {TWorkRecord::rpImobil, TWorkRecord::rpPersons, TWorkRecord::rpDeeds}, rec);
    list.SetAllLists(rec.PropertyIfRead(), rec.PersonsIfRead(), rec.DeedsIfRead());
    int i1 = -1, i2 = -1, no = 0;
    int32_t chk = 0;
    QString s1, s2;
    if (!list.IsValidAll(i1, i2, no, chk, s1, s2)) {
      if (no == 167) {
        // A holder used in no registration: a category the user may accept.
        // Accepted, it stays shown (the holder is named by the checksum).
        const int col = chk != 0 ? int(colPersoane) : int(colInscrieri);
        AddMsgCell(pntReg, GetMsgErrType(Omit(oetPersNoReg)), col, r, no, chk, s1, s2);
      } else {
        AddMsgCell(pntReg, mtError, colInscrieri, r, no, chk, s1, s2);
      }
    }
    if (!Omit(oetAtentRegistration))
      list.AtentDate(colInscrieri, r, [this](int no, int col, int row, int, int, int32_t chk, const QString& t) {
        AddMsgCell(pntReg, mtWarning, no == 515 && chk != 0 ? int(colActe) : col, row, no, chk, t);
      });
  }
  EndGroup(pntReg, true);
}

void TCheckGridSC::CheckContest() {
  if (!MayRun()) return;
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (!Poll(pntContest, 5)) {
      EndGroup(pntContest, false);
      return;
    }
    const QString text = FTable.Cell(colContest, r);
    if (FTable.RowIsEmpty(r) || text.isEmpty()) continue;
    TContestedList list;
    if (!FTable.Rows->ReadContested(r, list)) {
      AddMsgCell(pntContest, mtError, colContest, r, 77, 0, RowText(r), FTable.Caption(colContest));
      continue;
    }
    TWorkRecord rec;
    FTable.ReadRecord(r, {TWorkRecord::rpImobil}, rec);
    list.SetImobList(rec.PropertyIfRead());
    int i1 = -1, i2 = -1, no = 0;
    int32_t chk = 0;
    QString s1, s2;
    if (list.IsValidAll(true, i1, i2, no, chk, s1, s2)) continue;
    TMsgDlgType kind = mtError;
    if (no == 126) {
      if (AcceptedKind(oetNoScanFile, kind)) AddMsgCell(pntContest, kind, colContest, r, no, chk, s1);
    } else if (no == 233) {
      if (AcceptedKind(oetEmptyPVsolut, kind)) AddMsgCell(pntContest, kind, colContest, r, no, chk, s1, s2);
    } else {
      AddMsgCell(pntContest, mtError, colContest, r, no, chk, s1, s2);
    }
  }
  EndGroup(pntContest, true);
}

void TCheckGridSC::CheckDateExist() {
  if (!MayRun()) return;
  const auto stopped = [this] {
    if (Poll(pntDateExist, 6)) return false;
    EndGroup(pntDateExist, false);
    return true;
  };
  // 1. Land identifiers.
  if (FTable.ColIsEmpty(colIdTeren)) {
    AddMsg(pntDateExist, mtError, colIdTeren, 0, 1, 0, 0, 160, 0, FTable.Caption(colIdTeren));
  } else {
    for (int r = FFromRow; r <= FToRow; ++r) {
      if (stopped()) return;
      if (FTable.RowIsEmpty(r)) continue;
      const QString s = FTable.Cell(colIdTeren, r);
      bool ok = false;
      const qlonglong v = s.toLongLong(&ok);
      if (s.isEmpty())
        AddMsgCell(pntDateExist, mtError, colIdTeren, r, 161, 0, RowText(r));
      else if (!ok || v < 1)
        AddMsgCell(pntDateExist, mtError, colIdTeren, r, 181, 0, RowText(r));
    }
  }
  // 2. Areas, trimmed.
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (stopped()) return;
    if (FTable.RowIsEmpty(r)) continue;
    const QString m = FTable.Cell(colSupMas, r), a = FTable.Cell(colSupActe, r);
    if (!m.isEmpty() && !IsRealFrom(m, 0.0001)) AddMsgCell(pntDateExist, mtError, colSupMas, r, 182, 0, RowText(r));
    if (!a.isEmpty() && !IsRealFrom(a, -0.0001)) AddMsgCell(pntDateExist, mtError, colSupActe, r, 183, 0, RowText(r));
  }
  const bool streetCols = FTable.StreetColsEnabled;
  // 3. Streets.
  if (streetCols && !Omit(oetAtentNoNumeStr) && !FTable.ColIsEmpty(colStrada))
    for (int r = FFromRow; r <= FToRow; ++r) {
      if (stopped()) return;
      if (FTable.RowIsEmpty(r) || !IsIntravilan(r) || !NeedsStreet(CategOf(r))) continue;
      if (FTable.Cell(colStrada, r).trimmed().isEmpty())
        AddMsgCell(pntDateExist, mtWarning, colStrada, r, 518, 0, RowText(r));
    }
  // 4. Access to streets.
  if (!Omit(oetAtentNoNumeStr)) {
    if (stopped()) return;
    CheckStreetAccess();
  }
  // 5. Postal numbers.
  if (streetCols && !Omit(oetAtentNoNrPost) && !FTable.ColIsEmpty(colNrPostal))
    for (int r = FFromRow; r <= FToRow; ++r) {
      if (stopped()) return;
      if (FTable.RowIsEmpty(r) || !IsIntravilan(r) || CategOf(r) != 2) continue;
      if (FTable.Cell(colNrPostal, r).trimmed().isEmpty())
        AddMsgCell(pntDateExist, mtWarning, colNrPostal, r, 519, 0, RowText(r));
    }
  // 6. Parcel numbers.
  if (!Omit(oetAtentNoNrParc) && !FTable.ColIsEmpty(colParcela))
    for (int r = FFromRow; r <= FToRow; ++r) {
      if (stopped()) return;
      if (FTable.RowIsEmpty(r) || CategOf(r) == 3 || CategOf(r) == 4) continue;
      if (!FTable.Cell(colParcela, r).trimmed().isEmpty()) continue;
      if (IsIntravilan(r) && !FTable.Cell(colNrPostal, r).trimmed().isEmpty()) continue;
      AddMsgCell(pntDateExist, mtWarning, colParcela, r, 520, 0, RowText(r));
    }
  EndGroup(pntDateExist, MayRun());
}

void TCheckGridSC::CheckStreetAccess() {
  // 4.1 The sides each pair of land polygons shares (by their end points).
  const int n = int(FLstPoly.size());
  TOverlapLat lat;
  for (int i = 0; i < n; ++i) lat.AddPolyCount(FLstPoly[size_t(i)] ? FLstPoly[size_t(i)]->Count() : 0);
  lat.SetCountFromPolyCount();
  const auto same = [](const TPt2DRec& a, const TPt2DRec& b) {
    return std::abs(a.X - b.X) < 1e-6 && std::abs(a.Y - b.Y) < 1e-6;
  };
  for (int i = 0; i < n; ++i) {
    const TPoly2D* p = FLstPoly[size_t(i)].get();
    if (!p || p->Count() < 2) continue;
    const int pc = p->Count();
    for (int j = 0; j < n; ++j) {
      const TPoly2D* q = FLstPoly[size_t(j)].get();
      if (j == i || !q || q->Count() < 2) continue;
      if (!p->IsMinMaxRectIntersectWith(*q)) continue;
      const int qc = q->Count();
      for (int k = 0; k < pc; ++k) {
        if (lat.IsLatOverlap(i, k)) continue;
        const TPt2DRec a = p->GetPoint(k), b = p->GetPoint((k + 1) % pc);
        for (int m = 0; m < qc; ++m) {
          const TPt2DRec c = q->GetPoint(m), d = q->GetPoint((m + 1) % qc);
          if ((same(a, c) && same(b, d)) || (same(a, d) && same(b, c))) {
            lat.SetLatIndex(i, k, j, m);
            break;
          }
        }
      }
    }
  }
  const auto rowOf = [this](int slot) { return slot + FTable.FixedRows; };
  const auto shares = [&](int i, int j) { return lat.IsPolyOverlap(i, j) || lat.IsPolyOverlap(j, i); };
  // 4.2 Built-up properties that border roads, but none of their own street.
  if (FTable.StreetColsEnabled && !FTable.ColIsEmpty(colStrada))
    for (int r = FFromRow; r <= FToRow; ++r) {
      if (!Poll(pntDateExist, 6)) return;
      const int i = Slot(r);
      const QString street = FTable.Cell(colStrada, r).trimmed();
      if (FTable.RowIsEmpty(r) || !IsIntravilan(r) || !NeedsStreet(CategOf(r)) || street.isEmpty() ||
          !FLstPoly[size_t(i)])
        continue;
      const QString key = StreetKey(FTable.Cell(colStrada, r));
      QString text = FTable.Cell(colStrada, r);
      if (!FTable.Cell(colNrPostal, r).trimmed().isEmpty())
        text += QStringLiteral(" Nr. ") + FTable.Cell(colNrPostal, r);
      bool found = false, fine = false;
      QString lastRoad;
      for (int j = 0; j < n && !fine; ++j) {
        const int s = rowOf(j);
        if (j == i || CategOf(s) != 4 || !FLstPoly[size_t(j)]) continue;
        const QString roadStreet = FTable.Cell(colStrada, s).trimmed();
        if (roadStreet.isEmpty() || !shares(i, j)) continue;
        found = true;
        lastRoad = FTable.Cell(colStrada, s);
        if (StreetKey(FTable.Cell(colStrada, s)) == key) fine = true;
      }
      if (!fine && found) AddMsg(pntDateExist, mtWarning, colStrada, r, 1, r, 0, 532, 0, RowText(r), text, lastRoad);
    }
  // 4.3 Properties that border other properties but no road.
  if (FFromRow < FToRow)
    for (int r = FFromRow; r <= FToRow; ++r) {
      if (!Poll(pntDateExist, 6)) return;
      const int i = Slot(r);
      if (FTable.RowIsEmpty(r) || !FLstPoly[size_t(i)] || CategOf(r) == 3 || CategOf(r) == 7) continue;
      bool road = false, other = false;
      for (int j = 0; j < n; ++j) {
        if (j == i || !FLstPoly[size_t(j)] || !shares(i, j)) continue;
        other = true;
        if (CategOf(rowOf(j)) == 4) road = true;
      }
      if (other && !road)
        AddMsgCell(pntDateExist, mtWarning, colIdTeren, r, 533, 0, RowText(r), FTable.Cell(colIdTeren, r));
    }
}

}  // namespace plovit::cadastre::sc
