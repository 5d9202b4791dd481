#include "FilterDelReg.h"

#include "ConvVal.h"
#include "FilterImob.h"
#include "MyIniFis.h"
#include "Registration.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

QStringList FilterDelRegTypeNames() {
  return {QString::fromUtf8("Intabulare"), QString::fromUtf8("Notare"), QString::fromUtf8("Înscrierea posesiei"),
          QString::fromUtf8("Înscrierea provizorie")};
}

QStringList FilterDelRegRightNames(int lbPart) {
  if (lbPart == 3)
    return {QString::fromUtf8("Comodat"),         QString::fromUtf8("Concesiune"),
            QString::fromUtf8("Folosinţă"),       QString::fromUtf8("Folosinţă specială"),
            QString::fromUtf8("Habitaţie"),       QString::fromUtf8("Închiriere"),
            QString::fromUtf8("Ipotecă"),         QString::fromUtf8("Ipotecă legală"),
            QString::fromUtf8("Leasing imobiliar"), QString::fromUtf8("Privilegiu imobiliar"),
            QString::fromUtf8("Servitute"),       QString::fromUtf8("Superficie"),
            QString::fromUtf8("Uz"),              QString::fromUtf8("Uzufruct"),
            QString::fromUtf8("Uzufruct viager")};
  return {QString::fromUtf8("Administrare"), QString::fromUtf8("Concesiune"),
          QString::fromUtf8("Folosinţă cu titlu gratuit"), QString::fromUtf8("Proprietate"),
          QString::fromUtf8("Servitute"), QString::fromUtf8("Superficie")};
}

TFilterDelReg::TFilterDelReg() : KeepDateIni(FilterImobToday()), KeepDateFin(KeepDateIni) {}

void TFilterDelReg::ReadFromIniFile(const TIniFis* ini, const QString& s) {
  if (!ini) return;
  Clear();
  LBPartType = uint8_t(ini->ReadInteger(s, "LBPartType", LBPartType));
  RegType = int8_t(ini->ReadInteger(s, "RegType", RegType));
  RightIndex = ini->ReadInteger(s, "RightIndex", RightIndex);
  RightComment = ini->ReadStringRestoreCtrlChar(s, "RightComment", RightComment);
  Notes = ini->ReadStringRestoreCtrlChar(s, "Notes", Notes);
  Comments = ini->ReadStringRestoreCtrlChar(s, "Comments", Comments);
  DelRefAct = ini->ReadBool(s, "DelRefAct", DelRefAct);
  SortRenumPos = ini->ReadBool(s, "SortRenumPos", SortRenumPos);
  KeepLastPos = ini->ReadBool(s, "KeepLastPos", KeepLastPos);
  KeepIntvDate = ini->ReadBool(s, "KeepIntvDate", KeepIntvDate);
  KeepDateIni = ini->ReadDate(s, "KeepDateIni", KeepDateIni);
  KeepDateFin = ini->ReadDate(s, "KeepDateFin", KeepDateFin);
}

void TFilterDelReg::WriteToIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  ini->WriteInteger(s, "LBPartType", LBPartType);
  ini->WriteInteger(s, "RegType", RegType);
  ini->WriteInteger(s, "RightIndex", RightIndex);
  ini->WriteStringReplaceCtrlChar(s, "RightComment", RightComment);
  ini->WriteStringReplaceCtrlChar(s, "Notes", Notes);
  ini->WriteStringReplaceCtrlChar(s, "Comments", Comments);
  ini->WriteBool(s, "DelRefAct", DelRefAct);
  ini->WriteBool(s, "SortRenumPos", SortRenumPos);
  ini->WriteBool(s, "KeepLastPos", KeepLastPos);
  ini->WriteBool(s, "KeepIntvDate", KeepIntvDate);
  ini->WriteDate(s, "KeepDateIni", KeepDateIni);
  ini->WriteDate(s, "KeepDateFin", KeepDateFin);
}

bool FilterDelRegContains(const QString& text, const QString& piece) {
  if (piece.isEmpty()) return true;
  return QString::fromLatin1(UnicodeToAscii(text)).toUpper().contains(QString::fromLatin1(UnicodeToAscii(piece)).toUpper());
}

bool FilterDelRegMatches(const TFilterDelReg& f, const cadastre::TRegistration& r) {
  if (r.LBPartType != f.LBPartType) return false;
  if (f.RegType == -1) return true;
  if (f.RegType < 0 || int(r.RegType) != f.RegType) return false;
  if (f.RegType == 1) return FilterDelRegContains(r.Notes, f.Notes) && FilterDelRegContains(r.Comments, f.Comments);
  if (f.RightIndex == -1) return true;
  return f.RightIndex >= 0 && r.RightIndex == f.RightIndex && FilterDelRegContains(r.RightComment, f.RightComment) &&
         FilterDelRegContains(r.Comments, f.Comments);
}

bool FilterDelRegKeptByDate(const TFilterDelReg& f, const cadastre::TRegistration& r) {
  if (!f.KeepIntvDate || r.AppDate == 0) return false;
  const double day = double(int64_t(r.AppDate));
  return day >= int64_t(f.KeepDateIni) && day <= int64_t(f.KeepDateFin);
}

QList<int> FilterDelRegSelect(const TFilterDelReg& f, const QList<const cadastre::TRegistration*>& regs) {
  QList<int> out;
  for (int i = 0; i < regs.size(); ++i)
    if (FilterDelRegMatches(f, *regs[i]) && !FilterDelRegKeptByDate(f, *regs[i])) out << i;
  if (f.KeepLastPos && !out.isEmpty()) {
    int best = 0;
    for (int k = 1; k < out.size(); ++k)
      if (regs[out[k]]->Position >= regs[out[best]]->Position) best = k;
    out.removeAt(best);
  }
  return out;
}

void TFilterDelActe::Clear() {
  WithNrIeCfCad = true;
  NoNrIeCfCad = !IsSystematicMode;
  TipFisaImob = TipActID = TipActProp = true;
  TipExtrasCF = TipActeTot = false;
  TipContestCer = TipContestPV = true;
  TipDovAchit = TipCertifFisc = TipAlteActe = true;
}

QString TFilterDelActe::Section() {
  return QLatin1String(IsSystematicMode ? kSecFilterDelActeSC : kSecFilterDelActeCM);
}

QStringList TFilterDelActe::KindCaptions() {
  if (IsSystematicMode)
    return {QString::fromUtf8("fişa de date a imobilului semnată"), QString::fromUtf8("actul de identitate"),
            QString::fromUtf8("actul de proprietate"), QString::fromUtf8("extrasul sau copia CF"),
            QString::fromUtf8("fişierul cu toate actele"), QString::fromUtf8("cererea de rectificare / contestaţie"),
            QString::fromUtf8("procesul verbal de soluţionare a contestaţiei")};
  return {QString::fromUtf8("actul de identitate"), QString::fromUtf8("actul de proprietate"),
          QString::fromUtf8("extrasul sau copia CF"), QString::fromUtf8("fişierul cu toate actele"),
          QString::fromUtf8("dovada achitării tarifului"), QString::fromUtf8("certificatul fiscal"),
          QString::fromUtf8("alte acte adiţionale")};
}

QList<bool*> TFilterDelActe::KindFields() {
  if (IsSystematicMode)
    return {&TipFisaImob, &TipActID, &TipActProp, &TipExtrasCF, &TipActeTot, &TipContestCer, &TipContestPV};
  return {&TipActID, &TipActProp, &TipExtrasCF, &TipActeTot, &TipDovAchit, &TipCertifFisc, &TipAlteActe};
}

namespace {
struct DelActeKey {
  const char* key;
  bool TFilterDelActe::*field;
};
QList<DelActeKey> DelActeKeys() {
  using F = TFilterDelActe;
  QList<DelActeKey> k = {{"WithNrIeCfCad", &F::WithNrIeCfCad}, {"NoNrIeCfCad", &F::NoNrIeCfCad}};
  if (IsSystematicMode)
    k << DelActeKey{"TipFisaImob", &F::TipFisaImob};
  k << DelActeKey{"TipActID", &F::TipActID} << DelActeKey{"TipActProp", &F::TipActProp}
    << DelActeKey{"TipExtrasCF", &F::TipExtrasCF} << DelActeKey{"TipActeTot", &F::TipActeTot};
  if (IsSystematicMode)
    k << DelActeKey{"TipContestCer", &F::TipContestCer} << DelActeKey{"TipContestPV", &F::TipContestPV};
  else
    k << DelActeKey{"TipDovAchit", &F::TipDovAchit} << DelActeKey{"TipCertifFisc", &F::TipCertifFisc}
      << DelActeKey{"TipAlteActe", &F::TipAlteActe};
  return k;
}
}  // namespace

void TFilterDelActe::ReadFromIniFile(const TIniFis* ini, const QString& s) {
  if (!ini) return;
  Clear();
  for (const DelActeKey& k : DelActeKeys()) this->*k.field = ini->ReadBool(s, k.key, this->*k.field);
}

void TFilterDelActe::WriteToIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  for (const DelActeKey& k : DelActeKeys()) ini->WriteBool(s, k.key, this->*k.field);
}

}  // namespace plovit::cadastre
