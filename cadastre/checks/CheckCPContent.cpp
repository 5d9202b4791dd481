// The content groups of the CP checker: persons, deeds, properties,
// supplementary information and duplicate data, one after the other on the
// general worker. Every loop polls the run flag before each element.
#include <QLocale>

#include "CheckGridCP.h"
#include "FctStr.h"
#include "PersIdVUD.h"
#include "TextNormVUD.h"

namespace plovit::cadastre {

namespace {

struct TLenRule {
  const char16_t* Label;
  int Limit;
};

QString RowNr(int index) { return QString::number(index + 1); }

bool IsIdCard(uint8_t kind) { return kind == 0 || kind == 1; }

}  // namespace

void TCheckGridCP::CheckPers() {
  if (!MayRun()) return;
  const auto err = [this](int nr, int i, const QString& v1 = {}, const QString& v2 = {}) {
    AddMsgImob(pntPers, mtError, nr, i, v1, v2);
  };
  if (FPersonList.Count() == 0) {
    err(12, -1);
    UpdatePntNodeLocked(pntPers, false, true);
    return;
  }
  for (int i = 0; i < FPersonList.Count(); ++i) {
    if (!Poll(pntPers, 1)) {
      UpdatePntNodeLocked(pntPers, false, false);
      return;
    }
    const TPerson p = FPersonList.GetPerson(i);
    int32_t errNo = -1;
    QString s1, s2;
    if (p.PersType == pkNeident) {
      if (!p.Address.IsValidAll(atPerson, false, errNo, s1, s2)) err(errNo, i, s1, s2);
      continue;
    }
    if (p.IsEmpty()) err(109, i);
    if (p.PersType > pkUatNeident) err(110, i);
    if (p.LastName().trimmed().isEmpty()) {
      switch (p.PersType) {
        case pkFizica: err(111, i); break;
        case pkJuridica: err(112, i); break;
        case pkInstitutie: err(113, i); break;
        // A UAT of unidentified owners is named like a legal person.
        case pkUatNeident: err(112, i); break;
        default: err(110, i); break;
      }
    }
    int kind = 0;
    const auto idDoc = [&](uint8_t type, const QString& series, const QString& number) {
      if (type == 255 && (!series.trimmed().isEmpty() || !number.trimmed().isEmpty())) err(117, i);
      if (IsIdCard(type) && series.trimmed().isEmpty()) err(121, i);
      if (type != 255 && number.trimmed().isEmpty()) err(122, i);
    };
    if (p.PersType == pkFizica) {
      if (p.FirstName().trimmed().isEmpty()) err(114, i);
      if (p.CnpCui.trimmed().isEmpty()) err(115, i);
      if (!IsValidCnp(p.CnpCui.trimmed(), p.GetIdCountry() == QStringLiteral("RO"), kind))
        err(0, i, CnpErrMsg(kind));
      idDoc(p.ActIdentType, p.IdSeries, p.IdNumber);
      if (!IsValidEmail(p.Email.trimmed(), kind)) err(0, i, EmailErrMsg(kind));
      if (!p.Address.IsValidAll(atPerson, false, errNo, s1, s2)) err(errNo, i, s1, s2);
    } else if (p.PersType == pkJuridica || p.PersType == pkUatNeident) {
      if (p.CnpCui.trimmed().isEmpty()) err(116, i);
      if (!IsValidCui(p.CnpCui.trimmed(), true, kind)) err(0, i, CuiErrMsg(kind).replace(QStringLiteral("..."), QStringLiteral("CUI")));
      if (!p.Address.IsValidAll(atPerson, false, errNo, s1, s2)) err(errNo, i, s1, s2);
    }
    const TLegalPerson& lp = p.LegalPerson;
    if ((p.PersType == pkJuridica || p.PersType == pkInstitutie || p.PersType == pkUatNeident) && !FModeSC &&
        !lp.LastName().trimmed().isEmpty() && !lp.FirstName().trimmed().isEmpty()) {
      // An empty code is told the validator's text too, as a natural person's is.
      if (lp.CNP.trimmed().isEmpty()) err(119, i);
      if (!IsValidCnp(lp.CNP.trimmed(), true, kind)) err(0, i, CnpErrMsg(kind));
      if (lp.Quality.trimmed().isEmpty()) err(120, i);
      idDoc(lp.ActIdentType, lp.IdSeries, lp.IdNumber);
    }
    const struct {
      const QString& Text;
      TLenRule Rule;
    } lens[] = {
        {p.LastName(), {u"Nume", 255}},
        {p.FirstName(), {u"Prenume", 255}},
        {p.FatherIniStored(), {u"Iniţiala tatălui", 50}},
        {p.PrevName, {u"Nume anterior", 50}},
        {p.CnpCui, {u"CNP", 50}},
        {p.GetIdCountry(), {u"Cetăţenie", 50}},
        {p.IdSeries, {u"Seria actului de identitate", 50}},
        {p.IdNumber, {u"Numărul actului de identitate", 50}},
        {p.IdIssued, {u"Emitentul actului de identitate", 50}},
        {p.Phone, {u"Telefon", 50}},
        {p.Email, {u"E-mail", 50}},
        {lp.LastName(), {u"Numele reprezentantului legal", 255}},
        {lp.FirstName(), {u"Prenumele reprezentantului legal", 255}},
        {lp.CNP, {u"CNP-ul reprezentantului legal", 50}},
        {lp.Quality, {u"Calitatea reprezentantului legal", 50}},
        {lp.IdSeries, {u"Seria actului de identitate a reprezentantului legal", 50}},
        {lp.IdNumber, {u"Numărul actului de identitate a reprezentantului legal", 50}},
        {lp.IdIssued, {u"Emitentul actului de identitate a reprezentantului legal", 50}},
        {p.Obs(), {u"Observaţii", 2000}},
    };
    for (const auto& l : lens)
      if (l.Text.size() > l.Rule.Limit)
        err(261, i, QString::fromUtf16(l.Rule.Label), QString::number(l.Rule.Limit));
  }
  UpdatePntNodeLocked(pntPers, false, true);
}

void TCheckGridCP::CheckActe() {
  if (!MayRun()) return;
  const int op = OperType();
  if (FDeedList.Count() == 0) {
    if (op != 2 && op != 5) AddMsgImob(pntActe, mtError, 15, -1);
    UpdatePntNodeLocked(pntActe, false, true);
    return;
  }
  const auto err = [this](int nr, int i, int col, const QString& v1 = {}, const QString& v2 = {}) {
    AddMsg(pntActe, mtError, nr, i, -1, -1, -1, -1, -1, -1, col, v1, v2);
  };
  for (int i = 0; i < FDeedList.Count(); ++i) {
    if (!Poll(pntActe, 1)) {
      UpdatePntNodeLocked(pntActe, false, false);
      return;
    }
    const TDeed d = FDeedList.GetDeed(i);
    if (!d.IsValid(false, FDeedList.FAccNoData)) {
      if (!d.HasDate() && !FDeedList.FAccNoData)
        err(16, i, 2, QStringLiteral("data sau bifaţi câmpul \"Acceptă actele fără dată\" din fereastra cu lista de acte"));
      if (d.GetBaseDeedType() < 0) err(16, i, 3, QStringLiteral("tipul actului"));
      if (d.Authority.isEmpty()) err(16, i, 4, QStringLiteral("autoritatea emitentă"));
      // The value of the property and its currency: sector and UAT works only.
      if (FModeSC && d.CurrencyAmount > 0.0001 && d.CurrencyType == 255) err(206, i, 5);
      if (FModeSC && d.CurrencyAmount < 0.0001 && d.CurrencyType != 255) err(207, i, 6);
    }
    if (d.Number.size() > 50) err(261, i, 1, QStringLiteral("Număr act"), QStringLiteral("50"));
    if (d.Authority.size() > 50) err(261, i, 4, QStringLiteral("Autoritatea emitentă a actului"), QStringLiteral("50"));
    if (d.Notes.size() > 4000) err(261, i, 7, QStringLiteral("Observaţii (Acte adiţionale)"), QStringLiteral("4000"));
  }
  FDeedList.AtentDate(false, -1, -1,
                      [this](int warnNo, int, int, int index1, int index2, int32_t, const QString& text) {
                        AddMsg(pntImob, mtWarning, warnNo, -1, -1, -1, -1, index1, index2, -1, -1, text);
                      });
  UpdatePntNodeLocked(pntActe, false, true);
}

void TCheckGridCP::CheckImobValidate(bool all) {
  TImobileErr e;
  if (!FImobile.IsValidAll(e))
    AddMsg(pntImob, mtError, e.ErrNo, e.IndexImob1, e.IndexImob2, -1, -1, -1, -1, -1, -1,
           e.IndexImob1 >= 0 ? FImobile.GetStrNrImob(e.IndexImob1) : QString(),
           e.IndexImob2 >= 0 ? FImobile.GetStrNrImob(e.IndexImob2) : QString());
  e.Reset();
  if (!FImobile.IsValidCoordParcele(e)) {
    SetHasGeometryErr();
    bool mark = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (e.ErrNo == 265) {
      const TImobil* im = FImobile.GetImobil(e.IndexImob1);
      const TParcela* pc = im ? im->GetParcela(e.IndexParc1) : nullptr;
      if (pc && e.IndexPoint1 >= 0 && e.IndexPoint1 < pc->CountPoint() && e.IndexPoint2 >= 0 &&
          e.IndexPoint2 < pc->CountPoint()) {
        mark = true;
        x1 = pc->GetPoint(e.IndexPoint1).X;
        y1 = pc->GetPoint(e.IndexPoint1).Y;
        x2 = pc->GetPoint(e.IndexPoint2).X;
        y2 = pc->GetPoint(e.IndexPoint2).Y;
      }
    }
    auto item = std::make_unique<TMsgItem>(pntImob, mtError, e.ErrNo, e.IndexImob1, -1, e.IndexParc1, -1,
                                           e.IndexPoint1, e.IndexPoint2);
    item->UseMark = mark;
    item->IsLine = mark;
    item->PX1 = x1, item->PY1 = y1, item->PX2 = x2, item->PY2 = y2;
    AddCP(std::move(item), e.StrErr1, e.StrErr2, e.StrErr3);
  }
  const int n = all ? FImobile.Count() : std::min(1, FImobile.Count());
  for (int i = 0; i < n; ++i) {
    if (!Poll(pntImob, 1)) return;
    const TImobil* im = FImobile.GetImobil(i);
    TImobErr ie;
    if (!im || im->IsValidAll(uint8_t(OperType()), true, 0, ie)) continue;
    const int nr = ie.ErrNo;
    if (nr == 31 || nr == 32) continue;
    QString v1;
    if ((nr >= 212 && nr <= 219) || nr == 260 || nr == 2131)
      v1 = RowNr(ie.IndexIU);
    else if (nr == 200 || nr == 203 || nr == 204 || nr == 205 || nr == 228 || nr == 2030 || nr == 2040 ||
             nr == 2041 || (nr >= 2120 && nr <= 2125))
      v1.clear();
    else
      v1 = FImobile.GetStrNrImob(i);
    AddMsg(pntImob, mtError, nr, i, -1, ie.IndexParc1, ie.IndexParc2, ie.IndexRow1, ie.IndexRow2, ie.IndexIU,
           ie.IndexCol, v1, ie.StrErr1, ie.StrErr2);
  }
}

// Buildings of the merged (or split) lot that the other side does not hold
// although they lie inside its land: questions 403-406.
void TCheckGridCP::CheckImobConstr(bool merger) {
  const int n = FImobile.Count();
  const auto buildings = [](const TImobil* im) {
    std::vector<int> out;
    for (int k = 0; im && k < im->Parcele.Count(); ++k)
      if (!im->GetParcela(k)->IsTeren()) out.push_back(k);
    return out;
  };
  const auto missing = [](const TImobil* holder, const TParcela* b) {
    return holder->FindConstrParc(b) < 0 && holder->ConstrParcIsInsideTeren(b);
  };
  const auto conf = [this](int nr, int imob1, int imob2, int building, const QString& v1, const QString& v2,
                           const QString& v3) {
    AddMsg(pntImob, mtConfirmation, nr, imob1, imob2, building, -1, -1, -1, -1, -1, v1, v2, v3);
  };
  if (merger) {
    if (n < 2 || FImobile.GetImobil(n - 1)->FImobilType != kImobNou) return;
    const TImobil* merged = FImobile.GetImobil(n - 1);
    for (int i = 0; i < n - 1; ++i) {
      if (!Poll(pntImob, 1)) return;
      const TImobil* old = FImobile.GetImobil(i);
      for (int k : buildings(old))
        if (missing(merged, old->GetParcela(k)))
          conf(403, i, n - 1, k, FImobile.GetStrNrImob(n - 1), old->GetParcela(k)->Nume(), old->FNrLot);
    }
    for (int k : buildings(merged))
      for (int i = 0; i < n - 1; ++i) {
        if (!Poll(pntImob, 1)) return;
        const TImobil* old = FImobile.GetImobil(i);
        if (missing(old, merged->GetParcela(k)))
          conf(404, n - 1, i, k, old->FNrLot, merged->GetParcela(k)->Nume(), old->FNrLot);
      }
    return;
  }
  if (n < 2 || FImobile.GetImobil(0)->FImobilType != kImobVechi) return;
  const TImobil* old = FImobile.GetImobil(0);
  for (int k : buildings(old))
    for (int i = 1; i < n; ++i) {
      if (!Poll(pntImob, 1)) return;
      const TImobil* lot = FImobile.GetImobil(i);
      if (lot->FImobilType == kImobNou && missing(lot, old->GetParcela(k)))
        conf(405, 0, i, k, FImobile.GetStrNrImob(i), lot->FNrLot, old->GetParcela(k)->Nume());
    }
  for (int i = 1; i < n; ++i) {
    const TImobil* lot = FImobile.GetImobil(i);
    if (lot->FImobilType != kImobNou) continue;
    for (int k : buildings(lot)) {
      if (!Poll(pntImob, 1)) return;
      if (missing(old, lot->GetParcela(k)))
        conf(406, i, 0, k, FImobile.GetStrNrImob(0), lot->GetParcela(k)->Nume(), lot->FNrLot);
    }
  }
}

// The exchange file holds a building's points only when its information is
// complete for the operation: every building whose outline would be left out
// is named, with the fields it lacks.
void TCheckGridCP::CheckImobOutlines() {
  const uint8_t op = uint8_t(OperType());
  for (int i = 0; i < FImobile.Count(); ++i) {
    if (!Poll(pntImob, 1)) return;
    const TImobil* im = FImobile.GetImobil(i);
    for (int k = 0; im && k < im->Parcele.Count(); ++k) {
      const TParcela* p = im->GetParcela(k);
      if (!p || p->IsTeren() || p->CountPoint() == 0) continue;
      int col = -1;
      const QStringList fields = p->ConstrInfo().InvalidFields(op, &col);
      if (fields.isEmpty()) continue;
      AddMsg(pntImob, mtError, 3602, i, -1, k, -1, -1, -1, -1, col, FImobile.GetStrNrImob(i), p->Nume(),
             fields.join(QStringLiteral(", ")));
    }
  }
}

void TCheckGridCP::CheckImob() {
  if (!MayRun()) return;
  const auto err = [this](int nr) { AddMsgImob(pntImob, mtError, nr, -1); };
  if (FImobile.Count() == 0) {
    err(30);
    UpdatePntNodeLocked(pntImob, false, true);
    return;
  }
  const int op = OperType();
  const int cv = FImobile.GetCountVechi(), cn = FImobile.GetCountNou();
  bool warnings = true;
  const auto areaRule = [&](bool merger) {
    if (merger ? (cn != 1 || cv < 1) : (cv != 1 || cn < 1)) return;
    const double sumLots = FImobile.GetCalcSmasAll(merger ? kImobVechi : kImobNou);
    const TImobil* whole = FImobile.FindFirst(merger ? kImobNou : kImobVechi);
    const double wholeArea = whole ? whole->GetCalcSmas() : 0;
    const double diff = std::abs(sumLots - wholeArea);
    const QString d = RealToStrFix(diff, 4);
    if (diff < 0.001) {
      // Equal totals still leave the areas by use category to compare.
    } else if (merger) {
      if (FImobile.FLotIniAlip) {
        SetHasGeometryErr();
        AddMsgImob(pntImob, mtError, sumLots >= wholeArea ? 72 : 73, -1, d, GetHintErrAlipire(uint8_t(op)));
      } else {
        AddMsgImob(pntImob, mtWarning, sumLots >= wholeArea ? 596 : 597, -1, d);
      }
    } else {
      SetHasGeometryErr();
      AddMsgImob(pntImob, mtError, sumLots >= wholeArea ? 70 : 71, -1, d);
    }
    TImobileErr e;
    if (!FImobile.IsValidSupSubparc(e)) {
      if (!merger || FImobile.FLotIniAlip) {
        SetHasGeometryErr();
        AddMsgImob(pntImob, mtError, e.ErrNo, -1, e.StrErr1, e.StrErr2);
      } else {
        AddMsgImob(pntImob, mtWarning, 593, -1, e.StrErr1, e.StrErr2);
      }
    }
  };
  switch (op) {
    case 2:
      if (cn == 0) err(62);
      else if (cn >= 2) err(64);
      else if (cv <= 1) err(67);
      else CheckImobValidate(true);
      areaRule(true);
      break;
    case 5:
      if (cv == 0) err(63);
      else if (cv >= 2) err(65);
      else if (cn <= 1) err(66);
      else CheckImobValidate(true);
      areaRule(false);
      break;
    case 6:
    case 13:
      if (cv > 0) err(61);
      else if (cn >= 2) err(64);
      else CheckImobValidate(false);
      break;
    case 9:
      if (cv == 0) err(63);
      else CheckImobValidate(true);
      break;
    case 10: warnings = false; break;
    case 11:
      if (cv > 0) err(61);
      else if (cn <= 1) err(68);
      else CheckImobValidate(true);
      break;
    case -1:
    case 255:
      err(18);
      warnings = false;
      break;
    case 0: case 1: case 3: case 4: case 7: case 8: case 12:
      if (cn > 0) err(60);
      else if (cv >= 2) err(65);
      else CheckImobValidate(false);
      break;
    default:
      err(256);
      warnings = false;
      break;
  }
  if (op == 2 || op == 5) CheckImobConstr(op == 2);
  if (warnings && MayRun()) CheckImobOutlines();
  if (warnings && MayRun()) {
    FImobile.AtentDateParcele(-1, 1, [this](int row, int imob, int parc, int no, int32_t, const QString& s1,
                                            const QString& s2) {
      if (no == 517)
        AddMsg(pntImob, mtWarning, no, imob, -1, -1, -1, row, -1, -1, -1, RowNr(imob), RowNr(row), s1);
      else if (no == 534)
        AddMsg(pntImob, mtWarning, no, imob, -1, -1, -1, row, -1, -1, -1, s1, RowNr(imob));
      else
        AddMsg(pntImob, mtWarning, no, imob, -1, parc, -1, -1, -1, -1, -1, RowNr(imob), s1, s2);
    });
    FImobile.AtentCoordParcele(-1, [this](int, int imob, int parc, int p1, int p2, int no, int32_t,
                                          const QString& s1, const QString& s2) {
      AddMsg(pntImob, mtWarning, no, imob, -1, parc, -1, p1, p2, -1, -1, s1, s2);
    });
  }
  if (!MayRun()) {
    UpdatePntNodeLocked(pntImob, false, false);
    return;
  }
  UpdatePntNodeLocked(pntImob, false, true);
}

void TCheckGridCP::CheckInfoSupl() {
  if (!MayRun()) return;
  if (!Poll(pntInfoSupl, 1)) return;
  const auto warn = [this](int nr, int imob, const QString& v1 = {}) { AddMsgImob(pntInfoSupl, mtWarning, nr, imob, v1); };
  const int op = OperType();
  if (FInfoSuplLucr.NrContrServ.trimmed().isEmpty()) warn(552, 0);
  if (FInfoSuplLucr.TermenZile.trimmed().isEmpty()) warn(547, 0);
  if (op == 9) {
    if (!FInfoSuplLucr.InfoSuplRT.HasValue(uint8_t(op))) warn(553, 7, QStringLiteral("Recepţie tehnică"));
  } else if (op == 1 || op == 3 || op == 7) {
    static const char16_t* names[] = {u"", u"Actualizare date UI", u"", u"Alipire/Dezlipire UI", u"", u"", u"",
                                      u"Prima înregistrare UI"};
    if (!FInfoSuplLucr.InfoSuplUI1.HasValue(uint8_t(op))) warn(553, 6, QString::fromUtf16(names[op]));
  }
  if ((op == 0 || op == 1) && FInfoSuplLucr.ObiectAct.IsEmpty()) warn(558, 5);
  UpdatePntNodeLocked(pntInfoSupl, false, true);
}

void TCheckGridCP::CheckDateDuble() {
  if (!MayRun()) return;
  const auto err = [this](int nr, int i, int j, int p1 = -1, int p2 = -1, int sp1 = -1, int sp2 = -1,
                          const QString& v1 = {}, const QString& v2 = {}, const QString& v3 = {}) {
    AddMsg(pntDateDuble, mtError, nr, i, j, p1, p2, sp1, sp2, -1, -1, v1, v2, v3);
  };
  const auto stopped = [this] {
    if (Poll(pntDateDuble, 1)) return false;
    UpdatePntNodeLocked(pntDateDuble, false, false);
    return true;
  };
  const int np = FPersonList.Count();
  if (np >= 2) {
    std::vector<TPerson> ps;
    for (int i = 0; i < np; ++i) ps.push_back(FPersonList.GetPerson(i));
    const auto usable = [&](int i) { return ps[i].PersType != pkNeident && ps[i].IsValid(); };
    for (int i = 0; i < np; ++i) {
      if (stopped()) return;
      if (!usable(i)) continue;
      for (int j = i + 1; j < np; ++j)
        if (usable(j) && ps[i].GetTextNume().toUpper() == ps[j].GetTextNume().toUpper() &&
            ps[i].CnpCui == ps[j].CnpCui && ps[i].GetFatherIni() == ps[j].GetFatherIni())
          err(ps[i].Obs() != ps[j].Obs() ? 1311 : 13, i, j);
    }
    for (int i = 0; i < np; ++i) {
      if (stopped()) return;
      if (!usable(i)) continue;
      for (int j = i + 1; j < np; ++j)
        if (usable(j) && !ps[i].CnpCui.isEmpty() && ps[i].CnpCui == ps[j].CnpCui &&
            ps[i].CnpCui != QString::fromUtf16(kCnpUnknown))
          err(26, i, j);
    }
  }
  const int nd = FDeedList.Count();
  if (nd >= 2) {
    std::vector<QString> texts;
    std::vector<bool> valid;
    for (int i = 0; i < nd; ++i) {
      const TDeed d = FDeedList.GetDeed(i);
      valid.push_back(d.IsValid(false, FDeedList.FAccNoData));
      texts.push_back(QLocale::c().toUpper(d.GetText(true, true, true, true)));
    }
    for (int i = 0; i < nd; ++i) {
      if (stopped()) return;
      if (!valid[i]) continue;
      for (int j = i + 1; j < nd; ++j)
        if (valid[j] && texts[i] == texts[j]) err(17, i, j);
    }
  }
  // Points of one name.
  const int ni = FImobile.Count();
  const auto terrain = [&](int i) -> const TParcela* {
    const TImobil* im = FImobile.GetImobil(i);
    return im ? im->GetParcelaTeren() : nullptr;
  };
  for (int i = 0; i < ni; ++i) {
    if (stopped()) return;
    const TParcela* t = terrain(i);
    int a = -1, b = -1;
    if (t && t->VerifNumeComune(a, b))
      err(1771, i, -1, 0, -1, a, b, t->GetPoint(a).GetStrNoPt(), FImobile.GetStrNrImob(i));
  }
  if (ni >= 2)
    for (int i = 0; i < ni; ++i) {
      if (stopped()) return;
      const TParcela* ti = terrain(i);
      if (!ti) continue;
      for (int j = i + 1; j < ni; ++j) {
        if (stopped()) return;
        const TParcela* tj = terrain(j);
        int a = -1, b = -1;
        if (tj && ti->VerifNumeComune(tj, a, b))
          err(1782, i, j, 0, 0, a, b, FImobile.GetStrNrImob(i), FImobile.GetStrNrImob(j), ti->GetPoint(a).GetStrNoPt());
      }
    }
  // Points of one name in the buildings.
  for (int i = 0; i < ni; ++i) {
    const TImobil* im = FImobile.GetImobil(i);
    if (!im) continue;
    std::vector<int> bs;
    for (int k = 0; k < im->Parcele.Count(); ++k)
      if (!im->GetParcela(k)->IsTeren()) bs.push_back(k);
    for (int k : bs) {
      if (stopped()) return;
      const TParcela* b = im->GetParcela(k);
      int a = -1, c = -1;
      if (b->VerifNumeComune(a, c))
        err(1772, i, -1, k, -1, a, c, b->GetPoint(a).GetStrNoPt(), b->Nume(), FImobile.GetStrNrImob(i));
    }
    for (size_t x = 0; x < bs.size(); ++x)
      for (size_t y = x + 1; y < bs.size(); ++y) {
        if (stopped()) return;
        const TParcela* b1 = im->GetParcela(bs[x]);
        int a = -1, c = -1;
        if (b1->VerifNumeComune(im->GetParcela(bs[y]), a, c))
          err(1783, i, i, bs[x], bs[y], a, c, FImobile.GetStrNrImob(i), b1->GetPoint(a).GetStrNoPt());
      }
  }
  if (ni >= 2)
    for (int i = 0; i < ni; ++i)
      for (int j = i + 1; j < ni; ++j) {
        const TImobil* mi = FImobile.GetImobil(i);
        const TImobil* mj = FImobile.GetImobil(j);
        if (!mi || !mj) continue;
        for (int k = 0; k < mi->Parcele.Count(); ++k) {
          if (mi->GetParcela(k)->IsTeren()) continue;
          for (int m = 0; m < mj->Parcele.Count(); ++m) {
            if (mj->GetParcela(m)->IsTeren()) continue;
            if (stopped()) return;
            const TParcela* b1 = mi->GetParcela(k);
            int a = -1, c = -1;
            if (b1->VerifNumeComune(mj->GetParcela(m), a, c))
              err(1784, i, j, k, m, a, c, FImobile.GetStrNrImob(i), FImobile.GetStrNrImob(j),
                  b1->GetPoint(a).GetStrNoPt());
          }
        }
      }
  UpdatePntNodeLocked(pntDateDuble, false, true);
}

}  // namespace plovit::cadastre
