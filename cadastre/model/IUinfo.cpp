#include "IUinfo.h"

#include "CodesVUD.h"
#include "FctMat.h"
#include "FctStr.h"
#include "QuotaVUD.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"

#include <cmath>

namespace plovit::cadastre {

QString QuotaShortCode(int8_t kind) {
  return kind < 0 ? QString() : GetItemShRec(ctQuotaType, kind).idSh;
}
QString QuotaExchangeCode(int8_t kind) {
  return kind < 0 ? QString() : GetItemShRec(ctQuotaType, kind).id;
}

namespace {
int8_t IUinfoKind(uint8_t k) { return k <= 2 ? int8_t(k) : int8_t(-1); }
uint8_t IUinfoKindByte(int8_t k) { return k < 0 ? kQuotaNone : uint8_t(k); }
QString IUinfoArea(double v) { return RealToStrNoZeros(v, cadastre::NrZecSupUI); }
}  // namespace

bool TIUinfo::IsEmpty() const {
  return Identifier == 0 && NrCfVeche.isEmpty() && NrCadVechi.isEmpty() && NrTopo.isEmpty() &&
         Tronson.isEmpty() && Sc.isEmpty() && Et.isEmpty() && NrAp.isEmpty() &&
         CotaPartCom.isEmpty() && CotaTerenIndiv.isEmpty() && Mentiuni.isEmpty() &&
         std::fabs(Sconstr) < kAreaTol && std::fabs(Sutila) < kAreaTol && TipCota == -1 &&
         NrCamere == 0;
}

bool TIUinfo::IsEqualWith(const TIUinfo& o) const {
  return Identifier == o.Identifier && NrCfVeche == o.NrCfVeche && NrCadVechi == o.NrCadVechi &&
         NrTopo == o.NrTopo && Tronson == o.Tronson && Sc == o.Sc && Et == o.Et && NrAp == o.NrAp &&
         CotaPartCom == o.CotaPartCom && CotaTerenIndiv == o.CotaTerenIndiv &&
         Mentiuni == o.Mentiuni && TipCota == o.TipCota && NrCamere == o.NrCamere &&
         SameReal(Sconstr, o.Sconstr, kAreaTol) && SameReal(Sutila, o.Sutila, kAreaTol);
}

bool TIUinfo::IsValid(uint8_t OperType, int& MsgNo, QString& Text1, QString& Text2) {
  MsgNo = 0;
  Text1.clear();
  Text2.clear();
  for (QString* s : {&NrTopo, &Tronson, &Sc, &Et, &NrAp, &CotaPartCom, &CotaTerenIndiv, &Mentiuni,
                     &NrCadVechi, &NrCfVeche})
    *s = TrimBlanks(*s);
  Sconstr = std::fabs(Sconstr);
  Sutila = std::fabs(Sutila);
  auto fail = [&MsgNo](int n) {
    MsgNo = n;
    return false;
  };
  if (OperType != 7 && Identifier <= 0) return fail(2131);
  if (NrAp.isEmpty()) return fail(213);
  if (Sutila <= kAreaTol) return fail(215);
  if (Sconstr > kAreaTol && !(Sutila < Sconstr)) return fail(228);
  if ((!CotaPartCom.isEmpty() || !CotaTerenIndiv.isEmpty()) && TipCota == -1) return fail(216);
  if (CotaPartCom.isEmpty()) return fail(217);
  int err = -1;
  if (!CheckQuotaStr(CotaPartCom, IUinfoKindByte(TipCota), false, err, kQuotaNone)) return fail(err);
  if (!CotaTerenIndiv.isEmpty() &&
      !CheckQuotaStr(CotaTerenIndiv, IUinfoKindByte(TipCota), true, err, kQuotaNone))
    return fail(err);
  if (Mentiuni.isEmpty()) return fail(219);
  struct Limit {
    const QString* field;
    const char16_t* caption;
    int max;
  };
  const Limit limits[] = {{&NrCfVeche, u"Număr CF veche", 200},
                          {&NrCadVechi, u"Număr cadastral vechi", 200},
                          {&NrTopo, u"Număr topografic", 200},
                          {&Tronson, u"Tronson", 50},
                          {&Sc, u"Scara", 50},
                          {&Et, u"Etaj", 50},
                          {&NrAp, u"Număr apartament", 50},
                          {&CotaPartCom, u"Cotă părţi comune", 50},
                          {&CotaTerenIndiv, u"Cotă teren indiviză", 50},
                          {&Mentiuni, u"Menţiuni / Descriere unitate individuală", 2000}};
  for (const Limit& l : limits)
    if (l.field->size() > l.max) {
      Text1 = QString::fromUtf16(l.caption);
      Text2 = QString::number(l.max);
      return fail(260);
    }
  return true;
}
bool TIUinfo::IsValid(uint8_t OperType) {
  int msg = 0;
  QString t1, t2;
  return IsValid(OperType, msg, t1, t2);
}

QString TIUinfo::GetName() const { return u'U' + QString::number(Identifier); }
QString TIUinfo::GetConstrName() const {
  return u'C' + QString::number(BuidingID) + u'-' + GetName();
}
QString TIUinfo::GetImobName(const QString& IdTeren) const {
  return IdTeren.isEmpty() ? QString() : IdTeren + u'-' + GetConstrName();
}
QString TIUinfo::CotaPartComFrac() const {
  return ConvertQuotaStr(CotaPartCom, IUinfoKindByte(TipCota), kQuotaFraction, 0);
}
QString TIUinfo::CotaTerenIndivFrac() const {
  return ConvertQuotaStr(CotaTerenIndiv, GetQuotaType(CotaTerenIndiv, IUinfoKindByte(TipCota)),
                         kQuotaFraction, 0);
}
QString TIUinfo::GetTextCotaPartCom(const QString& NullChar) const {
  return FormatQuotaStr(CotaPartCom, UMSup, IUinfoKindByte(TipCota), NullChar);
}
QString TIUinfo::GetTextCotaTerenIndiv(const QString& NullChar) const {
  return FormatQuotaStr(CotaTerenIndiv, UMSup, GetQuotaType(CotaTerenIndiv, IUinfoKindByte(TipCota)),
                        NullChar);
}

void TIUinfo::SaveToStream(TRecWriter& w) const {
  w.I32(BuidingID);
  w.I32(Identifier);
  for (const QString* s : {&NrCadVechi, &NrCfVeche, &NrTopo, &Tronson, &Sc, &Et, &NrAp}) w.Str(*s);
  w.F64(Sconstr);
  w.F64(Sutila);
  w.U8(IUinfoKindByte(TipCota));
  w.U8(0);
  w.U8(0);
  w.U8(0);
  w.Str(CotaPartCom);
  w.Str(CotaTerenIndiv);
  w.Str(Mentiuni);
  w.I32(NrCamere);
}

bool TIUinfo::LoadFromStream(TRecReader& r) {
  Clear();
  TRecScope scope(r, "TIUinfo");
  uint8_t kind = 0, pad = 0;
  if (r.I32(BuidingID, "BuidingID") && r.I32(Identifier, "Identifier") &&
      r.Str(NrCadVechi, "NrCadVechi") && r.Str(NrCfVeche, "NrCfVeche") && r.Str(NrTopo, "NrTopo") &&
      r.Str(Tronson, "Tronson") && r.Str(Sc, "Sc") && r.Str(Et, "Et") && r.Str(NrAp, "NrAp") &&
      r.F64(Sconstr, "Sconstr") && r.F64(Sutila, "Sutila") && r.U8(kind, "TipCota") &&
      r.U8(pad, "TipCota") && r.U8(pad, "TipCota") && r.U8(pad, "TipCota") &&
      r.Str(CotaPartCom, "CotaPartCom") && r.Str(CotaTerenIndiv, "CotaTerenIndiv") &&
      r.Str(Mentiuni, "Mentiuni") && r.I32(NrCamere, "NrCamere")) {
    TipCota = IUinfoKind(kind);
    return true;
  }
  Clear();
  return false;
}
bool TIUinfo::LoadFromStream(QIODevice* stream, bool& OutOfMem) {
  return LoadRecordFromDevice(*this, stream, OutOfMem);
}

QString TIUinfo::SaveToCsvString(QChar c, const TCsvContext& ctx) const {
  auto q = [c](const QString& s) { return QuoteCsvField(s, c) + c; };
  QString r;
  if (ctx.DataVersion > kCsvVersionOldIU) {
    r = QString::number(Identifier) + c + q(NrCfVeche) + q(NrCadVechi) + q(NrTopo) + q(Tronson) +
        q(Sc) + q(Et) + q(NrAp) + IUinfoArea(Sconstr) + c + QString::number(NrCamere) + c +
        IUinfoArea(Sutila) + c + QuotaShortCode(TipCota) + c + q(CotaPartCom) +
        q(CotaTerenIndiv) + q(Mentiuni) + c + c + c;
  } else {
    r = q(NrTopo) + q(Tronson) + q(Sc) + q(Et) + q(NrAp) + IUinfoArea(Sconstr) + c +
        IUinfoArea(Sutila) + c + QuotaShortCode(TipCota) + c + q(CotaPartCom) +
        q(CotaTerenIndiv) + q(Mentiuni) + QString::number(NrCamere) + c + q(NrCadVechi) +
        q(NrCfVeche);
  }
  return r;
}

bool TIUinfo::LoadFromCsv(TCsvReader& r, int32_t ABuidingID, int32_t AIdentifier,
                          const TCsvContext& ctx) {
  Clear();
  TCsvScope scope(r, "TIUinfo");
  if (r.Empty()) return r.Ended("Identifier");
  BuidingID = ABuidingID;
  QString kind, id, reserved;
  bool ok;
  if (ctx.DataVersion > kCsvVersionOldIU) {
    ok = r.Plain(id, "Identifier") && r.Quoted(NrCfVeche, "NrCfVeche") &&
         r.Quoted(NrCadVechi, "NrCadVechi") && r.Quoted(NrTopo, "NrTopo") &&
         r.Quoted(Tronson, "Tronson") && r.Quoted(Sc, "Sc") && r.Quoted(Et, "Et") &&
         r.Quoted(NrAp, "NrAp") && r.Real(Sconstr, "Sconstr") && r.Int(NrCamere, "NrCamere") &&
         r.Real(Sutila, "Sutila") && r.Plain(kind, "TipCota") &&
         r.Quoted(CotaPartCom, "CotaPartCom") && r.Quoted(CotaTerenIndiv, "CotaTerenIndiv") &&
         r.Quoted(Mentiuni, "Mentiuni") && r.Quoted(reserved, "reserved1") &&
         r.Quoted(reserved, "reserved2") && r.Quoted(reserved, "reserved3");
    Identifier = StrToIntD(id, AIdentifier);
  } else {
    ok = r.Quoted(NrTopo, "NrTopo") && r.Quoted(Tronson, "Tronson") && r.Quoted(Sc, "Sc") &&
         r.Quoted(Et, "Et") && r.Quoted(NrAp, "NrAp") && r.Real(Sconstr, "Sconstr") &&
         r.Real(Sutila, "Sutila") && r.Plain(kind, "TipCota") &&
         r.Quoted(CotaPartCom, "CotaPartCom") && r.Quoted(CotaTerenIndiv, "CotaTerenIndiv") &&
         r.Quoted(Mentiuni, "Mentiuni") && r.Int(NrCamere, "NrCamere") &&
         r.Quoted(NrCadVechi, "NrCadVechi") && r.Quoted(NrCfVeche, "NrCfVeche");
    Identifier = AIdentifier;
  }
  if (!ok) {
    Clear();
    return false;
  }
  TipCota = IUinfoKind(QuotaTypeFromShort(kind));
  return true;
}
bool TIUinfo::LoadFromCsvString(QString& Str, QChar ChCsv, int32_t ABuidingID, int32_t AIdentifier,
                                const TCsvContext& ctx) {
  return ReadCsvFront(Str, ChCsv, nullptr,
                      [&](TCsvReader& r) { return LoadFromCsv(r, ABuidingID, AIdentifier, ctx); });
}

void TIUinfo::SaveToIUValues(bool IsCPxml, const QString& NrIEUI, const QString& CadGenNo,
                             TIUValues& v) const {
  v[iutIUID] = QString::number(IUid);
  v[iutBUILDINGID] = QString::number(BuidingID);
  v[iutIDENTIFIER] = QString::number(Identifier);
  v[iutTOPONO] = NrTopo;
  v[iutSECTION] = Tronson;
  v[iutENTRY] = Sc;
  v[iutFLOOR] = Et;
  v[iutAPNO] = NrAp;
  v[iutMEASUREDAREA] = IUinfoArea(Sconstr);
  v[iutTOTALAREA] = IUinfoArea(Sutila);
  const bool asFraction = !IsCPxml && (TipCota == 1 || TipCota == 2);
  const QString kind = asFraction ? QStringLiteral("FRACTION_QUOTA") : QuotaExchangeCode(TipCota);
  v[iutCOMMONPARTSTYPE] = kind;
  v[iutLANDDIVISIONTYPE] = kind;
  v[iutCOMMONPARTSAREA] = asFraction ? CotaPartComFrac() : TrimBlanks(CotaPartCom);
  v[iutLANDINDIVISIONAREA] = asFraction ? CotaTerenIndivFrac() : TrimBlanks(CotaTerenIndiv);
  v[iutNOTES] = Mentiuni;
  v[iutROOMNO] = QString::number(NrCamere);
  v[iutE2IDENTIFIER] = NrIEUI;
  v[iutPAPERCADNO] = NrCadVechi;
  v[iutPAPERLBNO] = NrCfVeche;
  if (!IsCPxml) v[iutCADGENNO] = CadGenNo;
}

void TIUinfo::LoadFromIUValues(bool /*IsCPxml*/, const TIUValues& v) {
  const int32_t id = IUid, building = BuidingID;
  Clear();
  IUid = id;
  BuidingID = building;
  Identifier = StrToIntOr0(v[iutIDENTIFIER]);
  NrTopo = CompactListText(v[iutTOPONO]);
  Tronson = v[iutSECTION];
  Sc = v[iutENTRY];
  Et = v[iutFLOOR];
  NrAp = v[iutAPNO];
  Sconstr = StrToRealOr0(v[iutMEASUREDAREA]);
  Sutila = StrToRealOr0(v[iutTOTALAREA]);
  uint8_t k = QuotaTypeFromCode(v[iutLANDDIVISIONTYPE]);
  if (k == kQuotaNone) k = QuotaTypeFromCode(v[iutCOMMONPARTSTYPE]);
  TipCota = IUinfoKind(k);
  CotaPartCom = v[iutCOMMONPARTSAREA];
  CotaTerenIndiv = v[iutLANDINDIVISIONAREA];
  Mentiuni = CollapseSpaces(v[iutNOTES]);
  NrCamere = StrToIntOr0(v[iutROOMNO]);
  NrCadVechi = CompactListText(v[iutPAPERCADNO]);
  NrCfVeche = CompactListText(v[iutPAPERLBNO]);
}

// ---------------------------------------------------------------- TPartiComInfo

bool TPartiComInfo::LoadFromStream(TRecReader& r) {
  Clear();
  TRecScope scope(r, "TPartiComInfo");
  if (r.Str(TipParteCom, "TipParteCom")) return true;
  Clear();
  return false;
}
bool TPartiComInfo::LoadFromStream(QIODevice* stream, bool& OutOfMem) {
  return LoadRecordFromDevice(*this, stream, OutOfMem);
}
QString TPartiComInfo::SaveToCsvString(QChar c) const { return QuoteCsvField(TipParteCom, c) + c; }
bool TPartiComInfo::LoadFromCsv(TCsvReader& r) {
  Clear();
  TCsvScope scope(r, "TPartiComInfo");
  if (r.Empty()) return r.Ended("TipParteCom");
  return r.Quoted(TipParteCom, "TipParteCom");
}
bool TPartiComInfo::LoadFromCsvString(QString& Str, QChar ChCsv) {
  return ReadCsvFront(Str, ChCsv, nullptr, [&](TCsvReader& r) { return LoadFromCsv(r); });
}

}  // namespace plovit::cadastre
