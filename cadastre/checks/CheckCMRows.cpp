// Groups 1 to 5 of the multiple-cadastre checker: each row on its own (the
// property against its operation type and the row's plain cells, persons,
// deeds, supplementary information, the presence and form of the plain
// cells), over the rows of the run's range, empty rows skipped.
#include <cfloat>
#include <limits>

#include "CheckGridCM.h"
#include "CheckGridCP.h"
#include "CodesVUD.h"
#include "DeedList.h"
#include "FctStr.h"
#include "Imobile.h"
#include "ImobileStreet.h"
#include "InfoSuplLucr.h"
#include "ModelSettings.h"
#include "PersonList.h"

namespace plovit::cadastre::cm {

namespace {

QString OperName(int op) { return CodeText(ctOperType, op, 0); }

// A real number once trimmed, within [lo, DBL_MAX].
bool IsRealFrom(const QString& cell, double lo) {
  bool ok = false;
  const double v = cell.trimmed().toDouble(&ok);
  return ok && v >= lo && v <= DBL_MAX;
}

}  // namespace

void TCheckGridCM::CheckImob() {
  if (!MayRun()) return;
  TCheckStreet streets([this](int r1, int r2, int no, const QString& t1, const QString& t2, const QString& t3,
                              intptr_t) { AddMsg(pntImob, mtWarning, colStrada, r1, 1, r2, 0, no, 0, t1, t2, t3); });
  if (FTable.ColIsEmpty(colImobile)) {
    AddMsg(pntImob, mtError, colImobile, 0, 1, 0, 0, 158, 0, FTable.Caption(colImobile));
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

void TCheckGridCM::CheckImobRow(int r, TCheckStreet& streets) {
  const auto err = [&](int nr, int32_t chk = 0, const QString& v1 = {}, const QString& v2 = {},
                       const QString& v3 = {}) { AddMsgCell(pntImob, mtError, colImobile, r, nr, chk, v1, v2, v3); };
  const QString text = FTable.Cell(colImobile, r);
  if (text.isEmpty()) {
    err(78, 0, RowText(r));
    return;
  }
  TImobile im;
  TCsvFault fault;
  if (!FTable.Rows->ReadPropertyList(r, im, nullptr, &fault)) {
    AddMsgCell(pntImob, mtError, colImobile, r, 77, 0, RowText(r), FTable.Caption(colImobile), QString(), QString(),
               false, fault.Text);
    return;
  }
  if (im.Count() == 0) {
    err(30);
    return;
  }
  const int op = uint8_t(im.FOperType);
  const int cv = im.GetCountVechi(), cn = im.GetCountNou();
  int tested = 0;  // properties tested: 0 none, 1 the first, 2 all
  bool known = true;
  switch (op) {
    case 255: err(18); known = false; break;
    case 5:
      if (cv == 0) err(63);
      else if (cv >= 2) err(65);
      else if (cn <= 1) err(66);
      else tested = 2;
      break;
    case 6:
    case 13:
      if (cv > 0) err(61);
      else if (cn >= 2) err(64);
      else tested = 1;
      break;
    case 9:
      if (cv == 0) err(63);
      else tested = 2;
      break;
    case 0: case 1: case 4: case 7: case 8: case 12:
      if (cn > 0) err(60);
      else if (cv >= 2) err(65);
      else tested = 1;
      break;
    default: err(256); known = false; break;
  }
  if (tested > 0) {
    TImobileErr e;
    if (!im.IsValidAll(e))
      err(e.ErrNo, e.IdChkSum, e.IndexImob1 >= 0 ? im.GetStrNrImob(e.IndexImob1) : QString(),
          e.IndexImob2 >= 0 ? im.GetStrNrImob(e.IndexImob2) : QString());
    e.Reset();
    if (!im.IsValidCoordParcele(e)) {
      if (e.ErrNo == 55) {
        err(55, e.IdChkSum, e.StrErr1, QStringLiteral("de pe rândul ") + RowText(r));
      } else if (e.ErrNo == 265) {
        const TImobil* pi = im.GetImobil(e.IndexImob1);
        const TParcela* pc = pi ? pi->GetParcela(e.IndexParc1) : nullptr;
        auto item = std::make_unique<TMsgItem>(pntImob, mtError, 265, colImobile, r, 1, r, colImobile, e.IdChkSum);
        if (pc && e.IndexPoint1 >= 0 && e.IndexPoint1 < pc->CountPoint() && e.IndexPoint2 >= 0 &&
            e.IndexPoint2 < pc->CountPoint()) {
          item->UseMark = item->IsLine = true;
          item->PX1 = pc->GetPoint(e.IndexPoint1).X, item->PY1 = pc->GetPoint(e.IndexPoint1).Y;
          item->PX2 = pc->GetPoint(e.IndexPoint2).X, item->PY2 = pc->GetPoint(e.IndexPoint2).Y;
        }
        item->RowIdNrLucr = item->RowNextIdNrLucr = FTable.Cell(colNrLucr, r);
        item->RowIdEnt = item->RowNextIdEnt = FTable.Cell(colIdEnt, r);
        AddItem(std::move(item), e.StrErr1, e.StrErr2, e.StrErr3);
      } else {
        err(e.ErrNo, e.IdChkSum, e.StrErr1, e.StrErr2, e.StrErr3);
      }
    }
    e.Reset();
    if (im.VerifNumeComune(e)) err(e.ErrNo, e.IdChkSum, e.StrErr1, e.StrErr2, e.StrErr3);
    const int n = tested == 2 ? im.Count() : 1;
    for (int i = 0; i < n; ++i) {
      const TImobil* p = im.GetImobil(i);
      TImobErr ie;
      if (!p || p->IsValidAll(uint8_t(op), true, 0, ie)) continue;
      const int nr = ie.ErrNo;
      if (nr == 31 || nr == 32) continue;
      QString v1;
      if ((nr >= 212 && nr <= 219) || nr == 260 || nr == 2131)
        v1 = QString::number(ie.IndexIU + 1);
      else if (nr == 200 || nr == 203 || nr == 204 || nr == 205 || nr == 228 || nr == 2030 || nr == 2040 ||
               nr == 2041 || (nr >= 2120 && nr <= 2125))
        v1.clear();
      else
        v1 = im.GetStrNrImob(i);
      err(nr, ie.IdChkSum, v1, ie.StrErr1, ie.StrErr2);
    }
  }
  if (op == 5 && cv == 1 && cn >= 1) {
    const double sumNew = im.GetCalcSmasAll(kImobNou);
    const TImobil* old = im.FindFirst(kImobVechi);
    const double oldArea = old ? old->GetCalcSmas() : 0;
    const double diff = std::abs(sumNew - oldArea);
    if (diff >= 0.001) err(sumNew > oldArea ? 70 : 71, 0, RealToStrFix(diff, 4));
    TImobileErr e;
    if (!im.IsValidSupSubparc(e)) err(e.ErrNo, 0, e.StrErr1, e.StrErr2);
  }
  if (known) {
    if (!Omit(oetAtentImob)) {
      const int8_t dest = (op == 6 || op == 13) ? int8_t(FDestTerenType) : int8_t(-1);
      im.AtentDateParcele(r, dest, [this](int row, int imob, int third, int no, int32_t chk, const QString& t1,
                                          const QString& t2) {
        if (no == 517)
          AddMsgCell(pntImob, mtWarning, colImobile, row, no, chk, QString::number(imob + 1), QString::number(third), t1);
        else if (no == 534)
          AddMsgCell(pntImob, mtWarning, colImobile, row, no, chk, t1, QString::number(imob + 1));
        else
          AddMsgCell(pntImob, mtWarning, colImobile, row, no, chk, QString::number(imob + 1), t1, t2);
      });
    }
    if (!Omit(oetAtentCoo))
      im.AtentCoordParcele(r, [this](int row, int, int, int, int, int no, int32_t chk, const QString& t1,
                                     const QString& t2) { AddMsgCell(pntImob, mtWarning, colImobile, row, no, chk, t1, t2); });
  }
  const TImobil* first = im.GetImobil(0);
  const TAddress& adr = first->FAddress;
  if (adr.IsIntravilan() && adr.StreetType >= 0 && !adr.StreetName().isEmpty())
    streets.SetStr(adr.StreetName(), uint8_t(adr.StreetType), r);
  if (!Omit(oetAtentImob) && FSirsup != 0 && adr.GetAddressSirutaUAT() != FSirsup)
    AddMsgCell(pntImob, mtWarning, colImobile, r, 540, 0, QStringLiteral("1"));
  ConfirmPlainCells(r, first);
}

// The plain cells against the first property: a confirmation proposing the property's value.
void TCheckGridCM::ConfirmPlainCells(int r, const TImobil* first) {
  const TAddress& adr = first->FAddress;
  const auto conf = [&](int col, int nr, const QString& value) {
    AddMsgCell(pntImob, mtConfirmation, col, r, nr, 0, QStringLiteral("1"), {}, {}, value, true);
  };
  const auto areaText = [](const QString& cell) {
    bool ok = false;
    const double v = cell.trimmed().toDouble(&ok);
    return SupToStr(ok ? v : 0.0);
  };
  if (!FTable.HasOutline[size_t(r)]) {
    const double smas = first->GetSmasTeren();
    if (SupToStr(smas) != areaText(FTable.Cell(colSupMas, r))) conf(colSupMas, 390, RealToStrGen(smas));
  }
  if (SupToStr(first->FSlegTeren) != areaText(FTable.Cell(colSupActe, r)))
    conf(colSupActe, 391, SupToStr(first->FSlegTeren));
  if (adr.IsIntravilan()) {
    if (adr.GetTextStrada() != FTable.Cell(colStrada, r)) conf(colStrada, 392, adr.GetTextStrada());
    if (adr.PostalNumber != FTable.Cell(colNrPostal, r)) conf(colNrPostal, 393, adr.PostalNumber);
  }
  if (const TParcela* teren = first->GetParcelaTeren()) {
    const bool hasSub = teren->SubParceleList.Count() > 0;
    const TSubParcela sp0 = hasSub ? teren->GetSubParcela(0) : TSubParcela();
    if (first->GetAllNrTarla() != FTable.Cell(colTarla, r)) conf(colTarla, 394, sp0.FNrTarla);
    if (first->GetAllNrParcela(false, QStringLiteral(" ")) != FTable.Cell(colParcela, r))
      conf(colParcela, 395, sp0.FNrParcela);
    if (first->GetAllTitlu() != FTable.Cell(colNrTitlu, r)) conf(colNrTitlu, 396, sp0.FTitluProp);
  }
}

void TCheckGridCM::CheckPers() {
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
      if (no == 125) {
        // Tolerated ("accepted errors"): shown as an accepted error, never left out.
        AddMsgCell(pntPers, GetMsgErrType(Omit(oetNoScanFile) || Omit(oetAcceptedErrors)), colPersoane, r, no, chk, s1,
                   s2);
      } else {
        AddMsgCell(pntPers, mtError, colPersoane, r, no, chk, s1, s2);
      }
    }
    if (!Omit(oetAtentAdrPers))
      for (int i = 0; i < list.Count(); ++i) {
        const TPerson p = list.GetPerson(i);
        if (p.Address.IsOutRomania)
          AddMsgCell(pntPers, mtWarning, colPersoane, r, 538, p.GetIdChkSum(), RowText(r), p.GetTextNume());
        else if (p.PersType != pkNeident && p.Address.IsLocNeident)
          AddMsgCell(pntPers, mtWarning, colPersoane, r, 539, p.GetIdChkSum(), RowText(r), p.GetTextNume());
      }
  }
  EndGroup(pntPers, true);
}

void TCheckGridCM::CheckActe() {
  if (!MayRun()) return;
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (!Poll(pntActe, 3)) {
      EndGroup(pntActe, false);
      return;
    }
    if (FTable.RowIsEmpty(r)) continue;
    const int op = OperTypeOfRow(r);
    const QString text = FTable.Cell(colActe, r);
    if (text.isEmpty()) {
      if (op != 2 && op != 5) AddMsgCell(pntActe, mtError, colActe, r, 123, 0, RowText(r));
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
    if (!list.IsValidAll(uint8_t(op), true, i1, i2, errCol, no, chk, s1, s2)) {
      if (no == 126) {
        AddMsgCell(pntActe, GetMsgErrType(Omit(oetNoScanFile) || Omit(oetAcceptedErrors)), colActe, r, no, chk, s1,
                   s2);
      } else {
        AddMsgCell(pntActe, mtError, colActe, r, no, chk, s1, s2);
      }
    }
    if (!Omit(oetAtentActe))
      list.AtentDate(true, colActe, r, [this](int no, int col, int row, int, int, int32_t chk, const QString& t) {
        AddMsgCell(pntActe, mtWarning, col, row, no, chk, t);
      });
  }
  EndGroup(pntActe, true);
}

void TCheckGridCM::CheckInfoSupl() {
  if (!MayRun()) return;
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (!Poll(pntInfoSupl, 4)) {
      EndGroup(pntInfoSupl, false);
      return;
    }
    const QString text = FTable.Cell(colInfoSupl, r);
    if (FTable.RowIsEmpty(r) || text.isEmpty()) continue;
    TInfoSuplLucr info;
    if (!FTable.Rows->ReadInfoSupl(r, info)) {
      AddMsgCell(pntInfoSupl, mtError, colInfoSupl, r, 259, -1, RowText(r));
      continue;
    }
    const int op = OperTypeOfRow(r);
    const auto warn = [&](int nr, int32_t chk, const QString& v1 = {}) {
      AddMsgCell(pntInfoSupl, mtWarning, colInfoSupl, r, nr, chk, v1);
    };
    if (info.NrContrServ.isEmpty()) warn(552, 0);
    if (info.TermenZile.isEmpty()) warn(547, 0);
    if (op == 9) {
      if (!info.InfoSuplRT.HasValue(uint8_t(op))) warn(553, 7, OperName(op));
    } else if ((op == 1 || op == 3 || op == 7) && !info.InfoSuplUI1.HasValue(uint8_t(op))) {
      warn(553, 6, OperName(op));
    }
    if ((op == 0 || op == 1) && info.ObiectAct.IsEmpty()) warn(558, 5);
  }
  EndGroup(pntInfoSupl, true);
}

void TCheckGridCM::CheckDateExist() {
  if (!MayRun()) return;
  const auto stopped = [this] {
    if (Poll(pntDateExist, 5)) return false;
    EndGroup(pntDateExist, false);
    return true;
  };
  // 1. Work numbers, read as written (not trimmed).
  if (FTable.ColIsEmpty(colNrLucr)) {
    AddMsg(pntDateExist, mtError, colNrLucr, 0, 1, 0, 0, 160, 0, FTable.Caption(colNrLucr));
  } else {
    for (int r = FFromRow; r <= FToRow; ++r) {
      if (stopped()) return;
      if (FTable.RowIsEmpty(r)) continue;
      const QString s = FTable.Cell(colNrLucr, r);
      bool ok = false;
      const qlonglong v = s.toLongLong(&ok);
      if (s.isEmpty())
        AddMsgCell(pntDateExist, mtError, colNrLucr, r, 1610, 0, RowText(r));
      else if (!ok || v < 1 || s.trimmed() != s || s.startsWith(QLatin1Char('+')))
        AddMsgCell(pntDateExist, mtError, colNrLucr, r, 1810, 0, RowText(r));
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
  const auto intravilan = [this](int r) { return FLstDestTeren[size_t(r - 1)] == 1; };
  const auto categ = [this](int r) { return int(FLstCategFol[size_t(r - 1)]); };
  // Use categories: 0 A, 2 CC, 3 CF, 4 DR, 5 F, 8 L, 10 P, 11 PD, 12 V.
  const auto streetCateg = [](int c) { return c == 0 || c == 2 || c == 5 || c == 8 || c == 10 || c == 11 || c == 12; };
  // 3. Street.
  if (FTable.StreetColsEnabled && !Omit(oetAtentNoNumeStr) && !FTable.ColIsEmpty(colStrada))
    for (int r = FFromRow; r <= FToRow; ++r) {
      if (stopped()) return;
      if (FTable.RowIsEmpty(r) || !intravilan(r) || !streetCateg(categ(r))) continue;
      if (FTable.Cell(colStrada, r).trimmed().isEmpty())
        AddMsgCell(pntDateExist, mtWarning, colStrada, r, 518, 0, RowText(r));
    }
  // 4. Postal number.
  if (FTable.StreetColsEnabled && !Omit(oetAtentNoNrPost) && !FTable.ColIsEmpty(colNrPostal))
    for (int r = FFromRow; r <= FToRow; ++r) {
      if (stopped()) return;
      if (FTable.RowIsEmpty(r) || !intravilan(r) || categ(r) != 2) continue;
      if (FTable.Cell(colNrPostal, r).trimmed().isEmpty())
        AddMsgCell(pntDateExist, mtWarning, colNrPostal, r, 519, 0, RowText(r));
    }
  // 5. Parcel number.
  if (!Omit(oetAtentNoNrParc) && !FTable.ColIsEmpty(colParcela))
    for (int r = FFromRow; r <= FToRow; ++r) {
      if (stopped()) return;
      if (FTable.RowIsEmpty(r) || categ(r) == 3 || categ(r) == 4) continue;
      if (!FTable.Cell(colParcela, r).trimmed().isEmpty()) continue;
      if (intravilan(r) && !FTable.Cell(colNrPostal, r).trimmed().isEmpty()) continue;
      AddMsgCell(pntDateExist, mtWarning, colParcela, r, 520, 0, RowText(r));
    }
  EndGroup(pntDateExist, true);
}

}  // namespace plovit::cadastre::cm
