#include "InfoDosar.h"

#include <new>

#include "FctMat.h"
#include "FctStr.h"
#include "RecordTexts.h"
#include "VudGlobals.h"
#include "WinFct.h"

namespace plovit::cadastre {

namespace {

bool InfoDosDateEmpty(double d) { return qAbs(d) < 1e-8; }
QString InfoDosDateText(double d) { return DateToStrOrEmpty(d, FormatSettings()); }
double InfoDosDateRead(const QString& s) { return StrToDateOr0(s, FormatSettings()); }

}  // namespace

bool TInfoDosar::IsEmpty() const {
  return NrDosDep.isEmpty() && NrIncResp.isEmpty() && NrDosRedep.isEmpty() && NrIE.isEmpty() && NrCF.isEmpty() &&
         NrCad.isEmpty() && NrIncIntab.isEmpty() && InfoDosDateEmpty(DataDosDep) && InfoDosDateEmpty(DataIncResp) &&
         InfoDosDateEmpty(DataDosRedep) && InfoDosDateEmpty(DataIncIntab);
}

bool TInfoDosar::IsEqualWith(const TInfoDosar& o) const { return GetElemDifWith(o).isEmpty(); }

QString TInfoDosar::GetElemDifWith(const TInfoDosar& o) const {
  ClearJoinList2();
  auto text = [](bool differs, const char* wording) {
    if (differs) AddToJoinList2(QString::fromUtf8(wording), true, false);
  };
  auto date = [&](double a, double b, const char* wording) { text(!SameReal(a, b, 1e-8), wording); };
  text(NrDosDep != o.NrDosDep, "numărul dosarului depus în eTerra");
  date(DataDosDep, o.DataDosDep, "data dosarului depus în eTerra");
  text(NrIncResp != o.NrIncResp, "numărul încheierii de respingere");
  date(DataIncResp, o.DataIncResp, "data încheierii de respingere");
  text(NrDosRedep != o.NrDosRedep, "numărul dosarului de redepunere în eTerra");
  date(DataDosRedep, o.DataDosRedep, "data dosarului de redepunere în eTerra");
  text(NrIE != o.NrIE, "numărul IE al dosarului final");
  text(NrCF != o.NrCF, "numărul CF al dosarului final");
  text(NrCad != o.NrCad, "numărul cadastral al dosarului final");
  text(NrIncIntab != o.NrIncIntab, "numărul încheierii de intabulare al dosarului final");
  date(DataIncIntab, o.DataIncIntab, "data încheierii de intabulare al dosarului final");
  const QString out = GetJoinList2Text(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList2();
  return out;
}

QString TInfoDosar::GetTextNrIEcadCF(const QString& sep) const {
  if (!NrIE.isEmpty() && NrCad == NrIE && NrCF == NrIE) return NrIE;
  if (NrIE.isEmpty() && NrCad.isEmpty() && NrCF.isEmpty()) return {};
  return NrIE + sep + NrCad + sep + NrCF;
}

bool TInfoDosar::FindNrDosDep(const QString& mask) const { return MatchMask(NrDosDep.toUpper(), mask.toUpper()); }

bool TInfoDosar::FindNrIeCfCad(const QString& mask) const {
  return MatchMask(NrIE, mask) || MatchMask(NrCF, mask) || MatchMask(NrCad, mask);
}

QString TInfoDosar::SaveToCsvString(QChar sep) const {
  if (IsEmpty()) return {};
  QString out = QStringLiteral("ID") + sep;
  auto text = [&](const QString& v) { out += QuoteCsvField(v, sep) + sep; };
  auto date = [&](double d) { out += InfoDosDateText(d) + sep; };
  text(NrDosDep), date(DataDosDep), text(NrIncResp), date(DataIncResp), text(NrDosRedep), date(DataDosRedep);
  text(NrIE), text(NrCF), text(NrCad), text(NrIncIntab), date(DataIncIntab);
  return out;
}

bool TInfoDosar::LoadFromCsvString(const QString& str, QChar sep) {
  Clear();
  if (str.isEmpty()) return false;
  try {
    QString line = str;
    if (TakeFieldChar(line, sep, false, false) == QStringLiteral("ID")) {
      auto text = [&](QString& v) { v = TakeCsvTextField(line, sep); };
      auto date = [&](double& d) { d = InfoDosDateRead(TakeFieldChar(line, sep, false, false)); };
      text(NrDosDep), date(DataDosDep), text(NrIncResp), date(DataIncResp), text(NrDosRedep), date(DataDosRedep);
      text(NrIE), text(NrCF), text(NrCad), text(NrIncIntab), date(DataIncIntab);
      return true;
    }
    if (str.contains(sep)) return false;
    // The older form: "number/date".
    QString rest = str;
    NrDosDep = TakeCsvTextField(rest, u'/');
    if (!rest.isEmpty()) DataDosDep = InfoDosDateRead(rest);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace plovit::cadastre
