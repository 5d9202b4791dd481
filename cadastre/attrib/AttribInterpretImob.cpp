// The attribute texts of the immovables: the first individual unit of a unit
// operation, the urbanism request's description and area, locations and
// address parts, descriptions, addresses, compositions of land and buildings,
// area sums and the coordinate tables (whole RTF documents).
#include "AttribInterpret.h"
#include "PropRtf.h"
#include "AttribInterpretLists.h"

#include "FisRtf.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "QuotaVUD.h"
#include "SirutaVUD.h"
#include "VarMSO.h"
#include "VudGlobals.h"

namespace plovit::cadastre {


namespace {

const QChar kAttribImobNnbsp(0x202F);
constexpr int kAttribImobAll = -1;

bool AttribImobIsType(const TImobil* im, int type) { return im && (type == kAttribImobAll || im->FImobilType == type); }

// An area with the area decimals (of land, or with building those of the
// buildings, as the grids and the exchange file write them), a blank and
// the unit.
QString AttribImobArea(double v, bool building = false) {
  return (building ? RealToStrFix(v, cadastre::NrZecSupConstr) : cadastre::SupToStr(v)) + u' ' +
         cadastre::UMSup;
}

// Area texts in order, then (more than one) the text of their sum: " + "
// between them and " = " before the sum.
QString AttribImobSumList(const QList<double>& values, bool building = false) {
  if (values.isEmpty()) return QString();
  double sum = 0;
  QStringList t;
  for (double v : values) {
    sum += v;
    t += AttribImobArea(v, building);
  }
  if (values.size() == 1) return t.first();
  return t.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + AttribImobArea(sum, building);
}

QString AttribImobSemicolon(const QStringList& items, bool keepRepeats) {
  return attribint::JoinWith(items, keepRepeats, QStringLiteral("; "));
}

QString AttribImobEndDot(QString t) {
  if (!t.isEmpty() && !t.endsWith(u'.')) t += u'.';
  return t;
}

// The marked item of the building and lot lists: TAB, marker, narrow blank, text.
QString AttribImobMarkItem(const QString& t) { return QStringLiteral("\\t") + SepMarc + kAttribImobNnbsp + t; }

// The land parcel when it has more than two points.
const TParcela* AttribImobLand3(const TImobil* im) {
  const TParcela* land = im ? im->GetParcelaTeren() : nullptr;
  return land && land->CountPoint() > 2 ? land : nullptr;
}

// The composition of the land's sub-parcels; empty without sub-parcels.
QString AttribImobComp(const TImobil* im, bool marked) {
  const TParcela* land = im ? im->GetParcelaTeren() : nullptr;
  if (!land || land->SubParceleList.Count() == 0) return QString();
  return land->SubParceleList.GetTextCompunereParc(marked);
}

}  // namespace

// ---- group 11: the first unit of the first building with units

QString TAttribInterpret::GetStrUnitUI1(TAtribType at) const {
  const TImobil* first = FImobile && FImobile->Count() > 0 ? FImobile->GetImobil(0) : nullptr;
  const TParcela* b = first ? first->Parcele.GetFirstParcWithUI() : nullptr;
  if (!b || b->ConstrInfo().LstIUinfo.isEmpty()) return QString();
  const cadastre::TIUinfo& u = b->ConstrInfo().LstIUinfo.first();
  const QString dash = QStringLiteral("-");
  const QString mp = u' ' + cadastre::UMSup;
  switch (at) {
    case atNR_CAD_VECHI_UI1:
      return AtribRtfStored(u.NrCadVechi);
    case atADR_UI1: {
      cadastre::TAddress a = b->Address();
      a.Section = u.Tronson;
      a.Entry = u.Sc;
      a.Floor = u.Et;
      a.ApNo = u.NrAp;
      a.IsForPerson = false;
      return AtribRtfStored(a.GetText());
    }
    case atNR_CF_VECHI_UI1:
      return AtribRtfStored(u.NrCfVeche);
    case atNR_BLOC_UI1:
      return AtribRtfStored(b->Address().Block);
    case atSC_UI1:
      return AtribRtfStored(u.Sc);
    case atET_UI1:
      return AtribRtfStored(u.Et);
    case atNR_AP_UI1:
      return AtribRtfStored(u.NrAp);
    case atCOTA_PC_UI1:
      return AtribRtfStored(u.GetTextCotaPartCom(dash));
    case atCOTA_TI_UI1:
      return AtribRtfStored(u.GetTextCotaTerenIndiv(dash));
    case atSUP_UTIL_UI1:
      return cadastre::RealToStrDec(u.Sutila, NrZecSupUI) + mp;
    case atSUP_CONSTR_UI1:
      return cadastre::RealToStrDec(u.Sconstr, NrZecSupUI) + mp;
    case atNR_CAM_UI1:
      return AtribWords(u.NrCamere);
    case atDESCR_UI1: {
      const cadastre::TInfoSuplUI1& ui = FInfoSuplLucr->InfoSuplUI1;
      QStringList items{QStringLiteral("Apartamentul este compus din ") + AtribWords(u.NrCamere) +
                        QStringLiteral(" camere")};
      const QString balc = cadastre::RealToStrDec(ui.SupBalc, NrZecSupUI) + mp;
      if (ui.NrBalc <= 0)
        items += QStringLiteral("nu are balcon");
      else if (ui.NrBalc == 1)
        items += QStringLiteral("are un balcon cu suprafaţa de ") + balc;
      else
        items +=
            QStringLiteral("are ") + AtribWords(ui.NrBalc) + QStringLiteral(" balcoane cu suprafaţa totală de ") + balc;
      if (ui.AreDepend) items += QStringLiteral("alte dependinţe");
      QString r = attribint::Join(items) + u'.';
      if (!b->ConstrInfo().LstPartiComInfo.isEmpty())
        r += QStringLiteral(" Părţile comune în indiviziune: ") + b->ConstrInfo().GetTextPartiCom() + u'.';
      if (!u.CotaPartCom.isEmpty())
        r += QStringLiteral(" Cota indiviză pentru părţile comune este ") +
             (u.TipCota == 2 ? QStringLiteral("în suprafaţă ") : QString()) + QStringLiteral("de ") +
             u.GetTextCotaPartCom(dash) + u'.';
      if (!u.CotaTerenIndiv.isEmpty())
        r += QStringLiteral(" Cota indiviză pentru teren este ") +
             (cadastre::GetQuotaType(u.CotaTerenIndiv, uint8_t(u.TipCota)) == cadastre::kQuotaArea
                  ? QStringLiteral("în suprafaţă ")
                  : QString()) +
             QStringLiteral("de ") + u.GetTextCotaTerenIndiv(dash) + u'.';
      return AtribRtfStored(r);
    }
    default:
      return QString();
  }
}

// ---- group 14: the immovable of the urbanism request

QString TAttribInterpret::GetStrImobCU(TAtribType at) const {
  if (at != atDESCR_IMOB_CU && at != atS_MAS_T_IMOB_CU) return QString();
  const bool rectif = FCadOperType == 11;
  const TImobil* first = nullptr;
  if (FImobile && FImobile->Count() > 0)
    first = FCadOperType == 2 || rectif ? FImobile->FindFirst(cadastre::kImobNou)
            : FCadOperType == 5         ? FImobile->FindFirst(cadastre::kImobVechi)
                                        : FImobile->GetImobil(0);
  // The old immovables from the second position on, for a boundary rectification.
  QList<const TImobil*> more;
  if (first && rectif)
    for (int i = 1; i < FImobile->Count(); ++i)
      if (const TImobil* im = FImobile->GetImobil(i); AttribImobIsType(im, cadastre::kImobVechi)) more += im;
  QString r;
  if (at == atDESCR_IMOB_CU) {
    const auto descr = [this](const TImobil* im) {
      return im->GetTextDescr(SepEnum, QStringLiteral(" "),
                              {.AddCategFol = FAddCategFol,
                               .AddTarPar = FAddAdrTarPar,
                               .AddExtrav = FAddAdrExtrav,
                               .AddIntrav = FAddAdrIntrav,
                               .AddLoc = true,
                               .AddUat = true,
                               .AddJud = true});
    };
    if (first && first->FAddress.IsValid()) {
      r = descr(first);
      for (const TImobil* im : more)
        if (im->FAddress.IsValid()) r += SepFinEnum + descr(im);
    }
    return r.isEmpty() ? AtribDots(120) : AtribRtfStored(r);
  }
  if (AttribImobLand3(first)) {
    r = AttribImobArea(first->GetSmasTeren());
    for (const TImobil* im : more)
      if (AttribImobLand3(im)) r += QStringLiteral(" + ") + AttribImobArea(im->GetSmasTeren());
  }
  return r.isEmpty() ? AtribDots(10) + u' ' + cadastre::UMSup : r;
}

// ---- group 17: file-name data, numbers, locations and address parts

namespace {

// One location field of an immovable (0 county ... 10 apartment, the order of
// the first-old attributes); anyAddress: tarla/street and parcel/number
// answered whatever the address.
QString AttribImobLocField(const TImobil* im, int field, bool anyAddress, bool addCategFol) {
  if (!im) return QString();
  const cadastre::TAddress& a = im->FAddress;
  const bool valid = a.IsValid();
  const bool intra = valid && a.IsIntravilan();
  const cadastre::TObjSiruta& reg = cadastre::ObjSiruta();
  switch (field) {
    case 0:
      return valid ? reg.GetNumeJudet(a.Siruta()).toUpper() : QString();
    case 1:
      return valid ? reg.GetBcpi(a.Siruta()).toUpper() : QString();
    case 2:
      return valid ? reg.GetTeritAdmin(a.Siruta()) : QString();
    case 3:
      return valid ? reg.GetTeritAdminCuTip(a.GetAddressSirutaUAT(), false, true) : QString();
    case 4:
      return intra ? reg.GetLocalitate(a.Siruta()) : QString();
    case 5:
      return valid || anyAddress ? im->GetStrPlusTarla() : QString();
    case 6:
      return valid || anyAddress ? im->GetNrPostPlusParc(addCategFol, QStringLiteral(" ")) : QString();
    case 7:
      return intra ? a.Block : QString();
    case 8:
      return intra ? a.Entry : QString();
    case 9:
      return intra ? a.Floor : QString();
    case 10:
      return intra ? a.ApNo : QString();
    default:
      return QString();
  }
}

}  // namespace

QString TAttribInterpret::GetStrLocImobile(TAtribType at, int index) const {
  if (!FImobile) return QString();
  const cadastre::TImobile& list = *FImobile;
  const uint8_t oper = uint8_t(list.FOperType);
  const cadastre::TObjSiruta& reg = cadastre::ObjSiruta();
  const auto each = [&](int type, const auto& fn) {
    for (int i = 0; i < list.Count(); ++i)
      if (const TImobil* im = list.GetImobil(i); AttribImobIsType(im, type)) fn(im);
  };
  QStringList items;
  // The lists of 146 to 152 and 167 to 172, 184 to 189: kind 0 tarla or
  // street, 1 parcel or number (repeats kept), 2 to 5 block ... apartment.
  const auto totList = [&](int kind, int type) {
    each(type, [&](const TImobil* im) { items += AttribImobLocField(im, kind + 5, true, FAddCategFol); });
    return AtribRtfStored(kind == 1 ? attribint::JoinKept(items) : attribint::Join(items));
  };
  const auto dotsIfEmpty = [&]() {
    return items.join(QString()).isEmpty() ? AtribDots(16) : AtribRtfStored(attribint::JoinKept(items));
  };
  if (at >= atJUD_IMOB_V && at <= atAP_IMOB_V)
    return AtribRtfStored(
        AttribImobLocField(list.FindFirst(cadastre::kImobVechi), at - atJUD_IMOB_V, false, FAddCategFol));
  if (at >= atJUD_IMOB_N && at <= atAP_IMOB_N)
    return AtribRtfStored(
        AttribImobLocField(list.FindFirst(cadastre::kImobNou), at - atJUD_IMOB_N, false, FAddCategFol));
  if (at >= atJUDIMOB_XX && at <= atAPIMOB_XX) {
    const TImobil* im = index >= 1 && index <= list.Count() ? list.GetImobil(index - 1) : nullptr;
    const int field = at - atJUDIMOB_XX;
    return AtribRtfStored(AttribImobLocField(im, field, field == 5 || field == 6, FAddCategFol));
  }
  if (at >= atTOT_TARLASTRIMOB_V && at <= atTOT_APIMOB_V)
    return totList(at - atTOT_TARLASTRIMOB_V, cadastre::kImobVechi);
  if (at >= atTOT_TARLASTRIMOB_N && at <= atTOT_APIMOB_N) return totList(at - atTOT_TARLASTRIMOB_N, cadastre::kImobNou);
  switch (at) {
    case atTOT_NUME_FIS: {
      if (list.Count() == 0) return QString();
      const auto add = [&](const QString& t, bool keep) {
        if (!t.isEmpty() && (keep || !items.contains(t))) items += t;
      };
      each(kAttribImobAll, [&](const TImobil* im) {
        const cadastre::TAddress& a = im->FAddress;
        if (!a.IsIntravilan()) return;
        if (!a.StreetName().isEmpty()) add(a.GetTextStrada(), false);
        if (!a.PostalNumber.isEmpty()) add(a.GetTextNrPostal(), false);
        if (a.Siruta() > 0) add(reg.GetLocalitate(a.Siruta()), false);
      });
      add(list.GetStrNrTotParc(true, FAddCategFol), true);
      each(kAttribImobAll, [&](const TImobil* im) {
        const cadastre::TAddress& a = im->FAddress;
        if (a.DestTerenType() == 0 && a.Siruta() > 0) add(reg.GetTeritAdmin(a.Siruta()), false);
      });
      return AtribRtfStored(items.join(SepEnum));
    }
    case atTOT_NR_CF:
    case atTOT_NR_TOPO:
      each(kAttribImobAll, [&](const TImobil* im) {
        if (im->HasNrIeCfCadTopo(oper)) items += at == atTOT_NR_CF ? im->FNrCF : im->FNrTopo;
      });
      return dotsIfEmpty();
    case atTOT_LOC_IMOB:
      each(kAttribImobAll, [&](const TImobil* im) { items += AttribImobLocField(im, 4, false, FAddCategFol); });
      return AtribRtfStored(attribint::Join(items));
    case atTOT_TARLA_STR_IMOB:
    case atTOT_PARC_NR_IMOB:
      return totList(at - atTOT_TARLA_STR_IMOB, kAttribImobAll);
    case atTOT_BL_IMOB:
    case atTOT_SC_IMOB:
    case atTOT_ET_IMOB:
    case atTOT_AP_IMOB:
      return totList(at - atTOT_BL_IMOB + 2, kAttribImobAll);
    case atTOT_LOC_UAT_JUD_IMOB: {
      QStringList loc, uat, jud, parts;
      each(kAttribImobAll, [&](const TImobil* im) {
        loc += AttribImobLocField(im, 4, false, FAddCategFol);
        if (im->FAddress.IsValid()) {
          uat += reg.GetTeritAdmin(im->FAddress.Siruta());
          jud += reg.GetNumeJudet(im->FAddress.Siruta());
        }
      });
      if (!attribint::Items(loc, false).isEmpty()) parts += QStringLiteral("Loc. ") + attribint::Join(loc);
      if (!attribint::Items(uat, false).isEmpty()) parts += QStringLiteral("UAT ") + attribint::Join(uat);
      if (!attribint::Items(jud, false).isEmpty()) parts += QStringLiteral("Jud. ") + attribint::Join(jud);
      return AtribRtfStored(parts.join(SepEnum));
    }
    case atTOT_PROP_IMOB_V:
    case atTOT_PROP_IMOB_N:
      each(at == atTOT_PROP_IMOB_V ? cadastre::kImobVechi : cadastre::kImobNou,
           [&](const TImobil* im) { items += im->GetTextProp(SepEnum); });
      return AtribRtfStored(attribint::JoinKept(items));
    case atPROP_IMOB_XX: {
      const TImobil* im = index >= 1 && index <= list.Count() ? list.GetImobil(index - 1) : nullptr;
      return im ? AtribRtfStored(im->GetTextProp(SepEnum)) : QString();
    }
    default:
      return QString();
  }
}

// ---- group 18: descriptions of the immovables and of their buildings

namespace {

// The description of an immovable with a valid address; empty otherwise.
QString AttribImobDescr(const TImobil* im, bool addCategFol, bool addTarPar, bool addExtrav, bool addIntrav) {
  if (!im || !im->FAddress.IsValid()) return QString();
  return im->GetTextDescr(SepEnum, QStringLiteral(" "),
                          {.AddCategFol = addCategFol,
                           .AddTarPar = addTarPar,
                           .AddExtrav = addExtrav,
                           .AddIntrav = addIntrav,
                           .AddLoc = true,
                           .AddUat = true,
                           .AddJud = true});
}

// The building texts of one immovable, in order: a building without points
// in a unit operation takes its auxiliary measured area.
QStringList AttribImobConstrTexts(const TImobil* im, uint8_t oper, bool addTextConstr) {
  QStringList texts;
  for (int j = 0; j < im->Parcele.Count(); ++j) {
    const TParcela* p = im->Parcele.GetParcela(j);
    if (!p || p->IsTeren()) continue;
    const double area =
        p->CountPoint() > 0 || !cadastre::ImobIsOperOnUI(oper) ? im->Parcele.GetArea(j) : p->ConstrInfo().GetSmasAux();
    texts += p->ConstrInfo().GetText(p->FNumar, addTextConstr, area);
  }
  return texts;
}

// The building texts of the immovables of a type, in order.
QStringList AttribImobConstrTexts(const cadastre::TImobile& list, int type, bool addTextConstr) {
  QStringList texts;
  for (int i = 0; i < list.Count(); ++i)
    if (const TImobil* im = list.GetImobil(i); AttribImobIsType(im, type))
      texts += AttribImobConstrTexts(im, uint8_t(list.FOperType), addTextConstr);
  return texts;
}

}  // namespace

QString TAttribInterpret::GetStrDescrImob(TAtribType at, int index) const {
  if (!FImobile) return QString();
  const cadastre::TImobile& list = *FImobile;
  const auto descr = [this](const TImobil* im) {
    return AttribImobDescr(im, FAddCategFol, FAddAdrTarPar, FAddAdrExtrav, FAddAdrIntrav);
  };
  if (at == atDESCR_IMOB_XX)
    return index <= list.Count() ? AtribRtfStored(descr(list.GetImobil(index - 1))) : QString();
  if (at <= atTOT_DESCR_IMOBILE) {
    const int type = at == atTOT_DESCR_IMOB_V   ? cadastre::kImobVechi
                     : at == atTOT_DESCR_IMOB_N ? cadastre::kImobNou
                                                : kAttribImobAll;
    QStringList items;
    for (int i = 0; i < list.Count(); ++i)
      if (const TImobil* im = list.GetImobil(i); AttribImobIsType(im, type)) items += descr(im);
    return AtribRtfStored(AttribImobSemicolon(items, true));
  }
  // The building description lists, 205 to 210.
  const bool isNew = at == atDESC_TOT_CONSTR_IMOB_N || at == atDESC_TOT_CONSTR_MARC_IMOB_N;
  const bool all = at == atDESC_TOT_CONSTR_IMOBILE || at == atDESC_TOT_CONSTR_MARC_IMOBILE;
  const bool marked = at >= atDESC_TOT_CONSTR_MARC_IMOB_V;
  const int k = list.GetCountConstrValid(uint8_t(list.FOperType), isNew ? cadastre::kImobNou : cadastre::kImobVechi);
  if (k < 1) return QString();
  const QStringList texts = AttribImobConstrTexts(list,
                                                  all     ? kAttribImobAll
                                                  : isNew ? cadastre::kImobNou
                                                          : cadastre::kImobVechi,
                                                  true);
  if (texts.isEmpty()) return QString();
  const QString intro = k == 1
                            ? QStringLiteral(
                                  "Pe teren este edificată o singură construcţie care are următoarele "
                                  "caracteristici: ")
                            : QStringLiteral("Pe teren sunt edificate construcţii ce au următoarele caracteristici: ");
  if (!marked) {
    QStringList items = texts;
    items.first().prepend(intro);
    return AtribRtfStored(AttribImobEndDot(AttribImobSemicolon(items, true)));
  }
  QStringList items;
  for (const QString& t : texts) items += AttribImobMarkItem(t);
  return AttribImobEndDot(AtribEscapesToRtf(intro + QStringLiteral("\\n") + items.join(QStringLiteral(";\\n"))));
}

// ---- group 19: addresses of the immovables and of their buildings

QString TAttribInterpret::GetStrAdrImob(TAtribType at, int index) const {
  if (!FImobile || FImobile->Count() == 0) return QString();
  const cadastre::TImobile& list = *FImobile;
  const auto adrAll = [&](uint8_t type) {
    return list.GetAdresaAll(type, FAddCategFol, FAddAdrExtrav, FAddAdrIntrav, false, true, true, true);
  };
  // The building parcels of all immovables, in order.
  QList<const TParcela*> constr;
  for (int i = 0; i < list.Count(); ++i)
    if (const TImobil* im = list.GetImobil(i))
      for (int j = 0; j < im->Parcele.Count(); ++j)
        if (const TParcela* p = im->Parcele.GetParcela(j); p && !p->IsTeren()) constr += p;
  QStringList items;
  switch (at) {
    case atADR_TOT_IMOB: {
      const bool ui = FCadOperType == 1 || FCadOperType == 3 || FCadOperType == 7;
      if (ui && list.GetImobil(0) && list.GetImobil(0)->Parcele.GetFirstParcWithUI()) return GetStrUnitUI1(atADR_UI1);
      return AtribRtfStored(attribint::Join({adrAll(cadastre::kImobVechi), adrAll(cadastre::kImobNou)}));
    }
    case atADRTOT_IMOB_V:
      return AtribRtfStored(adrAll(cadastre::kImobVechi));
    case atADRTOT_IMOB_N:
      return AtribRtfStored(adrAll(cadastre::kImobNou));
    case atADR_IMOB_XX:
      return index <= list.Count() ? AtribRtfStored(AttribImobDescr(list.GetImobil(index - 1), FAddCategFol,
                                                                    FAddAdrTarPar, FAddAdrExtrav, FAddAdrIntrav))
                                   : QString();
    case atTOT_ADR_CONSTR:
      for (const TParcela* p : constr)
        if (p->Address().IsValid()) items += p->Address().GetText();
      return AtribRtfStored(attribint::Join(items));
    case atADR_CONSTR_XX: {
      const TParcela* p = index <= constr.size() ? constr[index - 1] : nullptr;
      return p && p->Address().IsValid() ? AtribRtfStored(p->Address().GetText()) : QString();
    }
    default:
      return QString();
  }
}

// ---- group 20: compositions of the land

QString TAttribInterpret::GetStrCompParc(TAtribType at, int index) const {
  if (!FImobile) return QString();
  const cadastre::TImobile& list = *FImobile;
  switch (at) {
    case atCOMP_PARC_IMOB_XX:
    case atCOMP_PARC_MARC_IMOB_XX:
      return index <= list.Count()
                 ? AtribEscapesToRtf(AttribImobComp(list.GetImobil(index - 1), at == atCOMP_PARC_MARC_IMOB_XX))
                 : QString();
    case atCOMP_TOT_PARC_IMOB_V:
    case atCOMP_TOT_PARC_IMOB_N:
    case atCOMP_TOT_PARC_IMOBILE:
    case atCOMP_TOT_PARC_MARC_IMOB_V:
    case atCOMP_TOT_PARC_MARC_IMOB_N:
    case atCOMP_TOT_PARC_MARC_IMOBILE: {
      const bool marked = at >= atCOMP_TOT_PARC_MARC_IMOB_V;
      const int kind = marked ? at - atCOMP_TOT_PARC_MARC_IMOB_V : at - atCOMP_TOT_PARC_IMOB_V;
      const int type = kind == 0 ? cadastre::kImobVechi : kind == 1 ? cadastre::kImobNou : kAttribImobAll;
      // The emptiness test of all immovables counts the old ones.
      if (list.GetCountSubParceleTeren(kind == 1 ? cadastre::kImobNou : cadastre::kImobVechi) == 0) return QString();
      QStringList items;
      for (int i = 0; i < list.Count(); ++i)
        if (const TImobil* im = list.GetImobil(i); AttribImobIsType(im, type)) items += AttribImobComp(im, marked);
      if (!marked) return AtribRtfStored(AttribImobSemicolon(items, true));
      return AtribEscapesToRtf(attribint::Items(items, true).join(QStringLiteral("\\n")));
    }
    case atCOMP_PARC_LOTURI_ALIP:
    case atCOMP_PARC_LOTURI_DEZM:
    case atCOMP_PARC_MARC_LOTURI_ALIP:
    case atCOMP_PARC_MARC_LOTURI_DEZM: {
      const bool merge = at == atCOMP_PARC_LOTURI_ALIP || at == atCOMP_PARC_MARC_LOTURI_ALIP;
      const bool marked = at >= atCOMP_PARC_MARC_LOTURI_ALIP;
      if (list.FOperType != (merge ? 2 : 5)) return QString();
      const uint8_t type = merge ? cadastre::kImobVechi : cadastre::kImobNou;
      QStringList items;
      for (int i = 0; i < list.Count(); ++i) {
        const TImobil* im = list.GetImobil(i);
        if (!AttribImobIsType(im, type)) continue;
        const QString comp = AttribImobComp(im, marked);
        if (comp.isEmpty()) continue;
        const QString lot = QStringLiteral("Lotul nr. ") + im->FNrLot + QStringLiteral(" compus ") + comp;
        items += marked ? im->FNrLot + u'.' + kAttribImobNnbsp + lot : lot;
      }
      QString msg = merge ? QStringLiteral(
                                "Pentru operaţiunea cadastrală de alipire au fost utilizate ... loturi ce au "
                                "următoarea componenţă: ")
                          : QStringLiteral(
                                "Prin operaţiunea cadastrală de dezmembrare au rezultat ... loturi ce au "
                                "următoarea componenţă: ");
      msg.replace(QStringLiteral("..."), AtribWords(merge ? list.GetCountVechi() : list.GetCountNou()));
      if (!marked) return AtribRtfStored(AttribImobEndDot(msg + AttribImobSemicolon(items, true)));
      return AttribImobEndDot(AtribEscapesToRtf(msg + QStringLiteral("\\n") + items.join(QStringLiteral(";\\n"))));
    }
    case atCOMP_PARC_IMOBILE:
    case atCOMP_PARC_MARC_IMOBILE: {
      const bool marked = at == atCOMP_PARC_MARC_IMOBILE;
      QStringList items;
      for (int i = 0; i < list.Count(); ++i) {
        const TImobil* im = list.GetImobil(i);
        const QString comp = AttribImobComp(im, marked);
        if (comp.isEmpty()) continue;
        const QString label = IsSystematicMode && !im->FIdTeren.isEmpty() && im->FIdxTab == 0
                                  ? QStringLiteral("Imobilul cu ID teren ") + im->FIdTeren
                                  : QStringLiteral("Imobilul nr. ") + list.GetStrNrImob(i);
        items += (marked ? QString::number(i + 1) + u'.' + kAttribImobNnbsp : QString()) + label +
                 QStringLiteral(" compus ") + comp;
      }
      // No immovable with sub-parcels: no text (not a lone ".").
      if (items.isEmpty()) return QString();
      if (!marked) return AtribRtfStored(AttribImobEndDot(AttribImobSemicolon(items, true)));
      return AttribImobEndDot(AtribEscapesToRtf(QStringLiteral("\\n") + items.join(QStringLiteral(";\\n"))));
    }
    case atRTF_TAB_TOT_IMOB_DEST_CAT: {
      QString r;
      for (int i = 0; i < list.Count(); ++i)
        if (const TImobil* im = list.GetImobil(i))
          r += GetRtfRowTabDestCat(*im, list.FLstAllTP) + QStringLiteral("\r\n");
      return r;
    }
    default:
      return QString();
  }
}

// ---- group 21: compositions of the buildings

QString TAttribInterpret::GetStrCompConstr(TAtribType at, int index) const {
  if (!FImobile) return QString();
  const cadastre::TImobile& list = *FImobile;
  const uint8_t oper = uint8_t(list.FOperType);
  const bool marked = at >= atCOMP_CONSTR_MARC_IMOB_XX;
  const bool indexed = at == atCOMP_CONSTR_IMOB_XX || at == atCOMP_CONSTR_MARC_IMOB_XX;
  const bool isNew = at == atCOMP_TOT_CONSTR_IMOB_N || at == atCOMP_TOT_CONSTR_MARC_IMOB_N;
  int k = 0;
  QStringList texts;
  if (indexed) {
    const TImobil* im = index <= list.Count() ? list.GetImobil(index - 1) : nullptr;
    if (!im || im->Parcele.CountConstr() == 0) return QString();
    k = im->Parcele.GetCountConstrValid(oper);
    texts = AttribImobConstrTexts(im, oper, k > 1);
  } else {
    const uint8_t type = isNew ? cadastre::kImobNou : cadastre::kImobVechi;
    k = list.GetCountConstrValid(oper, type);
    if (k >= 1) texts = AttribImobConstrTexts(list, type, k > 1);
  }
  if (k < 1 || texts.isEmpty()) return QString();
  const QString start =
      k == 1 ? QStringLiteral("dintr-o singură construcţie: ") : QStringLiteral("din următoarele construcţii: ");
  if (!marked) {
    texts.first().prepend(start);
    return AtribRtfStored(AttribImobSemicolon(texts, true));
  }
  QStringList items;
  for (const QString& t : texts) items += AttribImobMarkItem(t);
  return AtribEscapesToRtf(start + QStringLiteral("\\n") + items.join(QStringLiteral(";\\n")));
}

// ---- group 22: areas

QString TAttribInterpret::GetStrSuprafete(TAtribType at, int index) const {
  const QString r = [&]() -> QString {
    if (at == atS_MAS_ZONA_STUD) {
      if (FCadOperType != 9) return QString();
      const cadastre::TInfoSuplRT& rt = FInfoSuplLucr->InfoSuplRT;
      if (rt.HasZonaStud && rt.LstPointZS.size() > 2) {
        TParcela zona;
        zona.LoadFromLstPoint(rt.LstPointZS, true, 0, cadastre::kColorMagenta);
        return AttribImobArea(zona.Area());
      }
    }
    if (!FImobile || FImobile->Count() == 0) return QString();
    const cadastre::TImobile& list = *FImobile;
    const bool ui = cadastre::ImobIsOperOnUI(uint8_t(list.FOperType));
    // 0 measured land, 1 legal land, 2 measured buildings, 3 legal buildings;
    // the value of one immovable when it counts.
    const auto value = [ui](const TImobil* im, int kind, double& v) {
      switch (kind) {
        case 0:
          v = im->GetSmasTeren();
          return AttribImobLand3(im) != nullptr;
        case 1:
          v = im->FSlegTeren;
          return im->FHasSlegTeren;
        case 2:
          v = im->GetSmasConstr(ui);
          return im->Parcele.CountConstr() > 0;
        default:
          v = im->FSlegConstr;
          return im->Parcele.CountConstr() > 0;
      }
    };
    const int kind = at == atS_MAS_ZONA_STUD ? 0 : (at - atS_MAS_T_IMOB_XX) / 7;
    const int pos = at == atS_MAS_ZONA_STUD ? 3 : (at - atS_MAS_T_IMOB_XX) % 7;
    double v = 0;
    if (pos == 0) {
      const TImobil* im = index <= list.Count() ? list.GetImobil(index - 1) : nullptr;
      return im && value(im, kind, v) ? AttribImobArea(v, kind >= 2) : QString();
    }
    const int type = (pos - 1) % 3 == 0   ? cadastre::kImobVechi
                     : (pos - 1) % 3 == 1 ? cadastre::kImobNou
                                          : kAttribImobAll;
    QList<double> values;
    for (int i = 0; i < list.Count(); ++i)
      if (const TImobil* im = list.GetImobil(i); AttribImobIsType(im, type) && value(im, kind, v)) values += v;
    if (pos <= 3) return AttribImobSumList(values, kind >= 2);
    double sum = 0;
    for (double x : values) sum += x;
    return AttribImobArea(sum, kind >= 2);
  }();
  return r.isEmpty() ? QStringLiteral(". ").repeated(14) + cadastre::UMSup : r;
}

// ---- group 23: coordinate tables, each a whole RTF document

namespace {

std::unique_ptr<documents::TRtfWriter> AttribImobWriter() {
  const documents::TReportSettings& rs = documents::ReportSettings();
  return std::make_unique<documents::TRtfWriter>(rs.FontTabWriteMSO, rs.FontTabWriteMSO, rs.FontTabWriteMSO, rs.FontFooterWriteMSO,
                                      rs.PrnPaperMSO);
}

QList<double> AttribImobColWidths() {
  const double sc = documents::ReportSettings().ScWtabMSO / 100;
  return {18 * sc, 30 * sc, 30 * sc, 22 * sc};
}

// A title line (or an empty one) at the left edge of the table, 2 points above and below.
void AttribImobTitle(documents::TRtfWriter* w, const QString& text) {
  const documents::TReportSettings& rs = documents::ReportSettings();
  double width = 0;
  for (double c : AttribImobColWidths()) width += c;
  const double indent = rs.AlignTabMSO == 0   ? rs.MgAlignLeftMSO
                        : rs.AlignTabMSO == 1 ? w->GetRemainsLeftMg_mm(width, documents::talRight)
                                              : w->GetRemainsLeftMg_mm(width, documents::talCenter);
  w->AddLineText(indent, documents::kRtfTwoPointsMm, documents::kRtfTwoPointsMm, documents::talLeft, text, false);
}

void AttribImobTable(documents::TRtfWriter* w, const TParcela* p, const cadastre::TImobile& list) {
  SaveToRtfWriter(*p, w, list.DenAxa1(), list.DenAxa2(), documents::ReportSettings().WriteHeaderTabMSO, false,
                     AttribImobColWidths(), documents::GetRapZoomCoef());
}

}  // namespace

QString TAttribInterpret::GetStrTabCoo(TAtribType at, int index) const {
  const documents::TReportSettings& rs = documents::ReportSettings();
  const auto w = AttribImobWriter();
  if (at == atRTF_TAB_SUP_ZONA_STUD) {
    const cadastre::TInfoSuplRT& rt = FInfoSuplLucr->InfoSuplRT;
    if (FCadOperType != 9 || !rt.HasZonaStud || rt.LstPointZS.isEmpty()) return QString();
    TParcela zona;
    zona.LoadFromLstPoint(rt.LstPointZS, true, 0, cadastre::kColorMagenta);
    w->AddAntet(QStringLiteral("1048"));
    AttribImobTitle(w.get(), QStringLiteral("Parcela: Zona studiată"));
    cadastre::TImobile axes;  // the axis names of the program's settings
    AttribImobTable(w.get(), &zona, FImobile ? *FImobile : axes);
    w->AddFinalPage();
    return w->GetText();
  }
  if (!FImobile || FImobile->Count() == 0) return QString();
  const cadastre::TImobile& list = *FImobile;
  if (at == atRTF_TAB_INV_COO_LUCR) {
    if (list.CountPoint() == 0 && !list.HasParcele()) return QString();
    SaveInvCooToRtfWriter(list, QStringLiteral("Sistem de proiecţie Stereo '70"), rs.WriteHeaderTabMSO,
                               rs.FillHeaderTabMSO, FAddCategFol, FAddAdrTarPar, FAddAdrExtrav, FAddAdrIntrav, true,
                               w.get());
    return w->GetText();
  }
  if (at == atRTF_TAB_SUP_T_IMOB_XX) {
    const TImobil* im = index <= list.Count() ? list.GetImobil(index - 1) : nullptr;
    const TParcela* land = im ? im->GetParcelaTeren() : nullptr;
    if (!land || land->CountPoint() == 0) return QString();
    w->AddAntet(QStringLiteral("1048"));
    AttribImobTable(w.get(), land, list);
    w->AddFinalPage();
    return w->GetText();
  }
  const bool landOnly = at <= atRTF_TOT_TAB_SUP_T_IMOBILE;
  const int kind = landOnly ? at - atRTF_TOT_TAB_SUP_T_IMOB_V : at - atRTF_TOT_TAB_SUP_IMOB_V;
  const int type = kind == 0 ? cadastre::kImobVechi : kind == 1 ? cadastre::kImobNou : kAttribImobAll;
  w->AddAntet(QStringLiteral("1048"));
  bool first = true;
  for (int i = 0; i < list.Count(); ++i) {
    const TImobil* im = list.GetImobil(i);
    if (!AttribImobIsType(im, type)) continue;
    const QString label =
        IsSystematicMode && !im->FIdTeren.isEmpty() && im->FIdxTab == 0 ? im->FIdTeren : QString::number(i + 1);
    for (int j = 0; j < im->Parcele.Count(); ++j) {
      const TParcela* p = im->Parcele.GetParcela(j);
      if (!p || p->CountPoint() == 0 || (landOnly && p != im->GetParcelaTeren())) continue;
      if (!first) AttribImobTitle(w.get(), QString());
      first = false;
      AttribImobTitle(w.get(),
                      AtribRtfStored(im->GetTabSupName(uint8_t(list.FOperType), label, landOnly ? 0 : j, landOnly)));
      AttribImobTable(w.get(), p, list);
    }
  }
  w->AddFinalPage();
  return w->GetText();
}

}  // namespace plovit::cadastre
