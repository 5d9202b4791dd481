// What a work asks of the land-book office and what the holders declare:
// objects of the update and of the registration, the remark on the
// property, the declaration and the urban-planning request.
#include <new>

#include "CodesVUD.h"
#include "FctStr.h"
#include "InfoSupl.h"
#include "InfoSuplKit.h"
#include "TextNormVUD.h"

namespace plovit::cadastre {

using infosupl::PutQ;
using infosupl::TakeP;
using infosupl::TakeQ;
using infosupl::U;

namespace {

const char* const kObjActNames[kObiectActCount] = {"înscriere construcţii",
                                                  "extindere/radiere construcţii",
                                                  "modificarea limitei de proprietate",
                                                  "modificarea suprafeţei imobilului",
                                                  "actualizare categorii de folosinţă/destinaţii",
                                                  "repoziţionare",
                                                  "anulare operaţiuni cadastrale",
                                                  "alte informaţii tehnice cu privire la imobil"};
const char* const kObjActCodes[kObiectActCount] = {"IC", "EC", "LP", "SI", "AF", "RP", "AO", "AI"};
const char* const kObjInscrNames[kObiectInscrCount] = {"intabularea", "înscrierea provizorie", "notarea", "radierea",
                                                      "îndreptarea erorii materiale"};
const char* const kObjInscrCodes[kObiectInscrCount] = {"IT", "IP", "NO", "RA", "EM"};
const char* const kObjDeclCodes[kObiectDeclCount] = {"IP", "IS", "IA", "AC", "FL"};

QString ObjUpperFirst(const QString& s) { return s.isEmpty() ? s : UpperStr(s.left(1)) + s.mid(1); }
QString ObjMark(bool set) { return set ? U("[√]") : QStringLiteral("[  ]"); }
const QString& ObjLineMark() {
  static const QString m = QStringLiteral("\\n");
  return m;
}
QString ObjChop(QString s, const QString& tail) {
  if (s.endsWith(tail)) s.chop(tail.size());
  return s;
}
// The leading count of a current layout, within 1 .. max; 0 outside.
int ObjCount(QString& str, QChar sep, int max) {
  const int32_t n = StrToIntOr0(TakeP(str, sep));
  return n >= 1 && n <= max ? n : 0;
}
bool ObjFlag(QString& str, QChar sep) { return StrToBoolTF(TakeP(str, sep), false); }

QString ObjConstrKindName(int32_t k) {
  return k == 0 ? U("Extindere construcţii") : k == 1 ? U("Radiere construcţii") : QString();
}
QString ObjParcKindName(int32_t k) {
  return k == 0 ? U("Actualizare categorii de folosinţă") : k == 1 ? U("Actualizare destinaţii parcele") : QString();
}

}  // namespace

QString ObiectActName(TObiectActType t) { return t < kObiectActCount ? U(kObjActNames[t]) : QString(); }
QString ObiectActCode(TObiectActType t) { return t < kObiectActCount ? U(kObjActCodes[t]) : QString(); }
QString ObiectInscrName(TObiectInscrType t) { return t < kObiectInscrCount ? U(kObjInscrNames[t]) : QString(); }
QString ObiectInscrCode(TObiectInscrType t) { return t < kObiectInscrCount ? U(kObjInscrCodes[t]) : QString(); }
QString ObiectDeclCode(TObiectDeclType t) { return t < kObiectDeclCount ? U(kObjDeclCodes[t]) : QString(); }

// ======================================================================= TObiectAct
bool TObiectAct::IsEmpty() const {
  for (bool b : ObiectActTypes)
    if (b) return false;
  return true;
}

bool TObiectAct::IsEqualWith(const TObiectAct& o) const {
  return ObiectActTypes == o.ObiectActTypes && TipActConstr == o.TipActConstr && TipActDateParc == o.TipActDateParc &&
         AlteObiectAct == o.AlteObiectAct;
}

void TObiectAct::AddElemDifWith(const TObiectAct& o) const {
  for (int i = 0; i < kObiectActCount; ++i) infosupl::AddDif(ObiectActTypes[i] != o.ObiectActTypes[i], "obiectul actualizării");
  infosupl::AddDif(ObiectActTypes[oatEC] && o.ObiectActTypes[oatEC] && TipActConstr != o.TipActConstr,
         "tipul actualizării construcţiilor");
  infosupl::AddDif(ObiectActTypes[oatAF] && o.ObiectActTypes[oatAF] && TipActDateParc != o.TipActDateParc,
         "tipul actualizării datelor parcelelor");
  infosupl::AddDif(ObiectActTypes[oatAI] && o.ObiectActTypes[oatAI] && AlteObiectAct != o.AlteObiectAct,
         "alte obiecte referitoare la datele tehnice");
}

std::vector<std::pair<bool, QString>> TObiectAct::ListItems() const {
  std::vector<std::pair<bool, QString>> out;
  for (int i = 0; i < kObiectActCount; ++i) out.emplace_back(ObiectActTypes[i], u' ' + U(kObjActNames[i]));
  return out;
}

QString TObiectAct::GetListObiecte() const {
  QString out;
  for (int i = 0; i < kObiectActCount; ++i)
    out += ObjMark(ObiectActTypes[i]) + QStringLiteral("  ") + U(kObjActNames[i]) + ObjLineMark();
  return ObjChop(out, ObjLineMark());
}

QString TObiectAct::GetTextObiecte() const {
  QString out;
  const QString end = u';' + ObjLineMark();
  for (int i = 0; i < kObiectActCount; ++i) {
    if (!ObiectActTypes[i]) continue;
    const QString name = ObjUpperFirst(U(kObjActNames[i]));
    QString t;
    if (i == oatEC)
      t = TipActConstr == 0 || TipActConstr == 1 ? ObjConstrKindName(TipActConstr) : name;
    else if (i == oatAF)
      t = TipActDateParc == 0 || TipActDateParc == 1 ? ObjParcKindName(TipActDateParc)
          : TipActDateParc == 2                      ? ObjParcKindName(0) + end + QStringLiteral("- ") + ObjParcKindName(1)
                                                     : name;
    else if (i == oatAI)
      t = AlteObiectAct.isEmpty() ? name : name + u':' + ObjLineMark() + AlteObiectAct;
    else
      t = name;
    out += QStringLiteral("- ") + t + end;
  }
  out = ObjChop(ObjChop(ObjChop(out, ObjLineMark()), QStringLiteral(";")), QStringLiteral("."));
  if (!out.isEmpty()) out += u'.';
  return out;
}

QString TObiectAct::GetNotaObiecte() const {
  QString out;
  const QString sep = QStringLiteral("; ");
  for (int i = 0; i < kObiectActCount; ++i) {
    if (!ObiectActTypes[i]) continue;
    const QString name = ObjUpperFirst(U(kObjActNames[i]));
    if (i == oatEC)
      out += (TipActConstr == 0 || TipActConstr == 1 ? ObjConstrKindName(TipActConstr) : name) + sep;
    else if (i == oatAF)
      out += (TipActDateParc == 0 || TipActDateParc == 1 ? ObjParcKindName(TipActDateParc)
              : TipActDateParc == 2                      ? ObjParcKindName(0) + sep + ObjParcKindName(1)
                                                         : name) +
             sep;
    else if (i == oatAI && !AlteObiectAct.isEmpty()) {
      QString lines;
      QString t = RestoreCtrlChars(AlteObiectAct);
      t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
      for (QString l : t.split(u'\n')) {
        for (QChar& c : l)
          if (c == u'-' || c == QChar(0x2013) || c == u';' || c == u'.') c = u' ';
        lines += l.trimmed() + sep;
      }
      out += ObjChop(lines, sep).trimmed() + sep;
    } else
      out += name + sep;
  }
  return ObjChop(out, sep).trimmed();
}

QString TObiectAct::SaveToCsvString(QChar chCsv) const {
  QString s = QString::number(kObiectActCount) + chCsv;
  for (bool b : ObiectActTypes) s += BoolToFT(b) + chCsv;
  return s + QString::number(TipActConstr) + chCsv + QString::number(TipActDateParc) + chCsv +
         PutQ(ReplaceCtrlChars(AlteObiectAct), chCsv);
}

bool TObiectAct::LoadFromCsvString(QString& str, QChar chCsv, const QString& sid) {
  Clear();
  if (str.isEmpty()) return false;
  try {
    if (IsInfoSuplMarkerExt(sid)) {
      const int n = ObjCount(str, chCsv, kObiectActCount);
      for (int i = 0; i < n; ++i) ObiectActTypes[size_t(i)] = ObjFlag(str, chCsv);
    } else {
      for (TObiectActType t : {oatIC, oatLP, oatSI, oatAF, oatRP, oatAI}) ObiectActTypes[t] = ObjFlag(str, chCsv);
    }
    TipActConstr = StrToIntD(TakeP(str, chCsv), -1);
    TipActDateParc = StrToIntD(TakeP(str, chCsv), -1);
    AlteObiectAct = RestoreCtrlChars(TakeQ(str, chCsv));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void TObiectAct::SaveToXmlNode(TXmlNode node) const {
  if (!node) return;
  for (int i = 0; i < kObiectActCount; ++i)
    XmlAddChildBool(node, QStringLiteral("ObiectAct") + QString::fromLatin1(kObjActCodes[i]), ObiectActTypes[i], false);
  XmlAddChildInt(node, QStringLiteral("TipActConstr"), TipActConstr);
  XmlAddChildInt(node, QStringLiteral("TipActDateParc"), TipActDateParc);
  infosupl::XmlAddEsc(node, QStringLiteral("AlteObiectAct"), AlteObiectAct);
}

void TObiectAct::LoadFromXmlNode(const TXmlNode& node) {
  Clear();
  if (!node) return;
  for (int i = 0; i < kObiectActCount; ++i)
    ObiectActTypes[size_t(i)] = XmlChildBool(node, QStringLiteral("ObiectAct") + QString::fromLatin1(kObjActCodes[i]));
  TipActConstr = XmlChildInt(node, QStringLiteral("TipActConstr"));
  TipActDateParc = XmlChildInt(node, QStringLiteral("TipActDateParc"));
  AlteObiectAct = infosupl::XmlGetEsc(node, QStringLiteral("AlteObiectAct"));
}

// ======================================================================= TObiectInscr
bool TObiectInscr::IsEmpty() const {
  for (int i = 0; i < kObiectInscrCount; ++i)
    if (ObiectInscrTypes[size_t(i)] && !ObiectInscrTexts[size_t(i)].isEmpty()) return false;
  return true;
}

bool TObiectInscr::IsEqualWith(const TObiectInscr& o) const {
  return ObiectInscrTypes == o.ObiectInscrTypes && ObiectInscrTexts == o.ObiectInscrTexts;
}

void TObiectInscr::AddElemDifWith(const TObiectInscr& o) const {
  for (size_t i = 0; i < size_t(kObiectInscrCount); ++i) {
    if (ObiectInscrTypes[i] != o.ObiectInscrTypes[i])
      infosupl::AddDif(true, "obiectul înscrierii");
    else
      infosupl::AddDif(ObiectInscrTexts[i] != o.ObiectInscrTexts[i], "textul înscrierii");
  }
}

void TObiectInscr::SetDefaultValues(uint8_t operType, const QString& notaText) {
  if (!IsOperTypeKeepImob(operType)) return;
  auto set = [&](TObiectInscrType t, const QString& text) {
    ObiectInscrTypes[t] = true;
    ObiectInscrTexts[t] = text;
  };
  if (operType == 0 || operType == 1)
    set(oitNotare, notaText);
  else if (operType == 6 || operType == 7)
    set(oitIntab, U("Dreptului de proprietate"));
  else if (operType == 11)
    set(oitNotare, U("Documentaţiei cadastrale de rectificare hotare"));
  else if (operType == 12)
    set(oitNotare, U("Documentaţiei cadastrale de rectificare"));
}

TObiectInscr TObiectInscr::ListCopy(uint8_t operType, const QString& notaText) const {
  TObiectInscr c = *this;
  if (IsEmpty())
    c.SetDefaultValues(operType, notaText);
  else if ((operType == 0 || operType == 1) && (!c.ObiectInscrTypes[oitNotare] || c.ObiectInscrTexts[oitNotare].isEmpty())) {
    c.ObiectInscrTypes[oitNotare] = true;
    c.ObiectInscrTexts[oitNotare] = notaText;
  }
  return c;
}

std::vector<std::pair<bool, QString>> TObiectInscr::ListItems(uint8_t operType, const QString& notaText) const {
  const TObiectInscr c = ListCopy(operType, notaText);
  std::vector<std::pair<bool, QString>> out;
  for (int i = 0; i < kObiectInscrCount; ++i)
    out.emplace_back(c.ObiectInscrTypes[size_t(i)],
                     u' ' + U(kObjInscrNames[i]) + QStringLiteral(": ") + c.ObiectInscrTexts[size_t(i)]);
  return out;
}

QString TObiectInscr::GetListObiecte(uint8_t operType, const QString& notaText) const {
  const TObiectInscr c = ListCopy(operType, notaText);
  QString out;
  for (int i = 0; i < kObiectInscrCount; ++i)
    out += ObjMark(c.ObiectInscrTypes[size_t(i)]) + QStringLiteral("  ") + U(kObjInscrNames[i]) +
           QStringLiteral(": ") + c.ObiectInscrTexts[size_t(i)] + ObjLineMark();
  return ObjChop(out, ObjLineMark());
}

QString TObiectInscr::SaveToCsvString(QChar chCsv) const {
  QString s = QString::number(kObiectInscrCount) + chCsv;
  for (size_t i = 0; i < size_t(kObiectInscrCount); ++i)
    s += BoolToFT(ObiectInscrTypes[i]) + chCsv + PutQ(ObiectInscrTexts[i], chCsv);
  return s;
}

bool TObiectInscr::LoadFromCsvString(QString& str, QChar chCsv, const QString& sid) {
  Clear();
  if (str.isEmpty()) return false;
  try {
    const int n = IsInfoSuplMarkerExt(sid) ? ObjCount(str, chCsv, kObiectInscrCount) : 4;
    for (int i = 0; i < n; ++i) {
      ObiectInscrTypes[size_t(i)] = ObjFlag(str, chCsv);
      ObiectInscrTexts[size_t(i)] = TakeQ(str, chCsv);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void TObiectInscr::SaveToXmlNode(TXmlNode node) const {
  if (!node) return;
  for (int i = 0; i < kObiectInscrCount; ++i)
    if (ObiectInscrTypes[size_t(i)])
      XmlAddChildText(node, QStringLiteral("ObiectInscrText") + QString::fromLatin1(kObjInscrCodes[i]),
                      ObiectInscrTexts[size_t(i)]);
}

void TObiectInscr::LoadFromXmlNode(const TXmlNode& node) {
  Clear();
  if (!node) return;
  for (int i = 0; i < kObiectInscrCount; ++i) {
    QString t;
    if (XmlGetChildText(node, QStringLiteral("ObiectInscrText") + QString::fromLatin1(kObjInscrCodes[i]), t)) {
      ObiectInscrTypes[size_t(i)] = true;
      ObiectInscrTexts[size_t(i)] = t;
    }
  }
}

// ======================================================================= TObsImob
bool TObsImob::IsEqualWith(const TObsImob& o) const {
  return HasObsValue() == o.HasObsValue() && Obs == o.Obs && GetMotiv() == o.GetMotiv();
}

void TObsImob::CopyFrom(const TObsImob& o) {
  FHasObs = o.HasObsValue();
  Obs = o.Obs;
  FMotiv = o.GetMotiv();
}

void TObsImob::AddElemDifWith(const TObsImob& o) const {
  infosupl::AddDif(HasObsValue() != o.HasObsValue(), "unul are observaţii");
  infosupl::AddDif(Obs != o.Obs, "textul observaţiei");
  infosupl::AddDif(GetMotiv() != o.GetMotiv(), "textul motivaţiei");
}

QString TObsImob::SaveToCsvString(QChar chCsv) const {
  return BoolToFT(FHasObs) + chCsv + PutQ(Obs, chCsv) + PutQ(FMotiv, chCsv);
}

bool TObsImob::LoadFromCsvString(QString& str, QChar chCsv, const QString& sid) {
  Clear();
  if (str.isEmpty()) return false;
  if (!IsInfoSuplMarkerExt(sid)) return true;
  try {
    FHasObs = ObjFlag(str, chCsv);
    Obs = TakeQ(str, chCsv);
    FMotiv = TakeQ(str, chCsv);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void TObsImob::SaveToXmlNode(TXmlNode node) const {
  if (!node) return;
  XmlAddChildBool(node, QStringLiteral("HasObs"), FHasObs, false);
  XmlAddChildText(node, QStringLiteral("Obs"), Obs);
  XmlAddChildText(node, QStringLiteral("Motiv"), GetMotiv());
}

void TObsImob::LoadFromXmlNode(const TXmlNode& node) {
  Clear();
  if (!node) return;
  FHasObs = XmlChildBool(node, QStringLiteral("HasObs"));
  Obs = XmlChildText(node, QStringLiteral("Obs"));
  SetMotiv(XmlChildText(node, QStringLiteral("Motiv")));
}

// ======================================================================= TObiectDecl
void TObiectDecl::Clear() {
  ObiectDeclTypes = {true, true, false, true, true};
}

bool TObiectDecl::IsEmpty() const { return ObiectDeclTypes == TObiectDecl().ObiectDeclTypes; }

void TObiectDecl::AddElemDifWith(const TObiectDecl& o) const {
  for (size_t i = 0; i < size_t(kObiectDeclCount); ++i)
    infosupl::AddDif(ObiectDeclTypes[i] != o.ObiectDeclTypes[i], "obiectul declaraţiei");
}

QString TObiectDecl::SaveToCsvString(QChar chCsv) const {
  QString s = QString::number(kObiectDeclCount) + chCsv;
  for (bool b : ObiectDeclTypes) s += BoolToFT(b) + chCsv;
  return s;
}

bool TObiectDecl::LoadFromCsvString(QString& str, QChar chCsv, const QString& sid) {
  Clear();
  if (str.isEmpty()) return false;
  if (!IsInfoSuplMarkerExt(sid)) return true;
  try {
    const int n = ObjCount(str, chCsv, kObiectDeclCount);
    for (int i = 0; i < n; ++i) ObiectDeclTypes[size_t(i)] = ObjFlag(str, chCsv);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void TObiectDecl::SaveToXmlNode(TXmlNode node) const {
  if (!node) return;
  for (int i = 0; i < kObiectDeclCount; ++i)
    XmlAddChildBool(node, QStringLiteral("ObiectDecl") + QString::fromLatin1(kObjDeclCodes[i]),
                    ObiectDeclTypes[size_t(i)], false);
}

void TObiectDecl::LoadFromXmlNode(const TXmlNode& node) {
  Clear();
  if (!node) return;
  for (int i = 0; i < kObiectDeclCount; ++i)
    ObiectDeclTypes[size_t(i)] = XmlChildBool(node, QStringLiteral("ObiectDecl") + QString::fromLatin1(kObjDeclCodes[i]));
}

// ======================================================================= TObiectCU
bool TObiectCU::IsEqualWith(const TObiectCU& o) const {
  return ComplCerCU == o.ComplCerCU && ComplCerEA == o.ComplCerEA && FScPlan == o.FScPlan &&
         FDescrIdImob == o.FDescrIdImob && FScopSol == o.FScopSol;
}

void TObiectCU::AddElemDifWith(const TObiectCU& o) const {
  infosupl::AddDif(ComplCerCU != o.ComplCerCU, "completarea fişierului model cu cererea certificatului de urbanism");
  infosupl::AddDif(ComplCerEA != o.ComplCerEA, "completarea fişierului model cu cererea de emitere a actelor");
  infosupl::AddDif(FScPlan != o.FScPlan, "scara planului topografic / cadastral");
  infosupl::AddDif(FDescrIdImob != o.FDescrIdImob, "descrierea identificării imobilului");
  infosupl::AddDif(FScopSol != o.FScopSol, "scopul solicitării");
}

QString TObiectCU::SaveToCsvString(QChar chCsv) const {
  return BoolToFT(ComplCerCU) + chCsv + BoolToFT(ComplCerEA) + chCsv + PutQ(FScPlan, chCsv) +
         PutQ(FDescrIdImob, chCsv) + PutQ(ReplaceCtrlChars(FScopSol), chCsv);
}

bool TObiectCU::LoadFromCsvString(QString& str, QChar chCsv, const QString& sid) {
  Clear();
  if (str.isEmpty()) return false;
  if (!IsInfoSuplMarkerExt(sid)) return true;
  try {
    ComplCerCU = ObjFlag(str, chCsv);
    ComplCerEA = ObjFlag(str, chCsv);
    FScPlan = TakeQ(str, chCsv);
    FDescrIdImob = TakeQ(str, chCsv);
    FScopSol = RestoreCtrlChars(TakeQ(str, chCsv));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void TObiectCU::SaveToXmlNode(TXmlNode node) const {
  if (!node) return;
  XmlAddChildBool(node, QStringLiteral("ComplCerCU"), ComplCerCU, false);
  XmlAddChildBool(node, QStringLiteral("ComplCerEA"), ComplCerEA, false);
  XmlAddChildText(node, QStringLiteral("ScPlan"), FScPlan);
  XmlAddChildText(node, QStringLiteral("DescrIdImob"), FDescrIdImob);
  infosupl::XmlAddEsc(node, QStringLiteral("ScopSol"), FScopSol);
}

void TObiectCU::LoadFromXmlNode(const TXmlNode& node) {
  Clear();
  if (!node) return;
  ComplCerCU = XmlChildBool(node, QStringLiteral("ComplCerCU"));
  ComplCerEA = XmlChildBool(node, QStringLiteral("ComplCerEA"));
  FScPlan = XmlChildText(node, QStringLiteral("ScPlan"));
  FDescrIdImob = XmlChildText(node, QStringLiteral("DescrIdImob"));
  FScopSol = infosupl::XmlGetEsc(node, QStringLiteral("ScopSol"));
}

}  // namespace plovit::cadastre
