// The neighbourhood report: neighbour persons and sides.
#include <QBuffer>
#include <algorithm>
#include <new>

#include "FctStr.h"
#include "InfoSupl.h"
#include "InfoSuplKit.h"
#include "ModelStream.h"
#include "Parcela.h"
#include "PersIdVUD.h"
#include "RecordOps.h"
#include "TextNormVUD.h"
#include "UtilClipbrd.h"

namespace plovit::cadastre {

using infosupl::PutQ;
using infosupl::TakeCount;
using infosupl::TakeQ;
using infosupl::U;

namespace {

QString PvNth(const char* text, size_t i) { return U(text) + QString::number(i + 1); }

// A side's person index as read: kept only when it names a person of the
// list (an index outside it would put the first neighbour on that side).
void PvAddIndex(TIntegerArray& idx, const QString& text, int countPers) {
  int32_t v = 0;
  if (TryStrToInt(text.trimmed(), v) && v >= 0 && v < countPers) idx.append(v);
}

}  // namespace

bool TVecPers::IsEmpty() const {
  return Nume.isEmpty() && Prenume.isEmpty() && Cnp.isEmpty() && Calitate.isEmpty() && Cui.isEmpty() &&
         Obs.isEmpty();
}
bool TVecPers::IsEqualWith(const TVecPers& o) const {
  return Nume == o.Nume && Prenume == o.Prenume && Cnp == o.Cnp && Calitate == o.Calitate && Cui == o.Cui &&
         Obs == o.Obs;
}
bool TVecLat::IsEqualWith(const TVecLat& o) const {
  return IndexFrom == o.IndexFrom && IndexTo == o.IndexTo && FelMat == o.FelMat && IndexPers == o.IndexPers &&
         IdentVec == o.IdentVec && Obs == o.Obs;
}

void TInfoSuplPV::Clear() {
  FLstVecPers.clear();
  FLstVecLat.clear();
  FNrPag = 2;
}
void TInfoSuplPV::SetCountVecPers(int n) { FLstVecPers.resize(size_t(std::max(n, 0))); }
void TInfoSuplPV::SetCountVecLat(int n) { FLstVecLat.resize(size_t(std::max(n, 0))); }
TVecPers TInfoSuplPV::GetVecPers(int index) const { return recordops::Get(FLstVecPers, index); }
TVecLat TInfoSuplPV::GetVecLat(int index) const { return recordops::Get(FLstVecLat, index); }
void TInfoSuplPV::SetVecPers(int index, const TVecPers& v) { recordops::Set(FLstVecPers, index, v); }
void TInfoSuplPV::SetVecLat(int index, const TVecLat& v) { recordops::Set(FLstVecLat, index, v); }

QString TInfoSuplPV::GetNumePrenVecPers(int index) const {
  if (!recordops::InRange(FLstVecPers, index)) return {};
  const TVecPers& p = FLstVecPers[size_t(index)];
  return p.Prenume.isEmpty() ? p.Nume : p.Nume + u' ' + p.Prenume;
}

int TInfoSuplPV::IndexOf(const QString& numePrenume) const {
  for (int i = 0; i < GetCountVecPers(); ++i)
    if (GetNumePrenVecPers(i) == numePrenume) return i;
  return -1;
}

bool TInfoSuplPV::HasValue(uint8_t operType) const {
  return (operType == 0 || operType == 6 || operType == 13) && HasVecPersOrLat();
}

bool TInfoSuplPV::IsEqualWith(const TInfoSuplPV& o) const {
  if (FLstVecPers.size() != o.FLstVecPers.size() || FLstVecLat.size() != o.FLstVecLat.size()) return false;
  for (size_t i = 0; i < FLstVecPers.size(); ++i)
    if (!FLstVecPers[i].IsEqualWith(o.FLstVecPers[i])) return false;
  for (size_t i = 0; i < FLstVecLat.size(); ++i)
    if (!FLstVecLat[i].IsEqualWith(o.FLstVecLat[i])) return false;
  return true;
}

void TInfoSuplPV::AddElemDifWith(const TInfoSuplPV& o) const {
  infosupl::AddDif(FLstVecPers.size() != o.FLstVecPers.size(), U("numărul de persoane"));
  infosupl::AddDif(FLstVecLat.size() != o.FLstVecLat.size(), U("numărul de laturi"));
  for (size_t i = 0; i < FLstVecPers.size(); ++i) {
    const TVecPers& a = FLstVecPers[i];
    const TVecPers b = o.GetVecPers(int(i));
    infosupl::AddDif(a.Nume != b.Nume, PvNth("numele persoanei numărul ", i));
    infosupl::AddDif(a.Prenume != b.Prenume, PvNth("prenumele persoanei numărul ", i));
    infosupl::AddDif(a.Cnp != b.Cnp, PvNth("CNP-ul persoanei numărul ", i));
    infosupl::AddDif(a.Calitate != b.Calitate, PvNth("calitatea persoanei numărul ", i));
    infosupl::AddDif(a.Cui != b.Cui, PvNth("CUI-ul persoanei numărul ", i));
    infosupl::AddDif(a.Obs != b.Obs, PvNth("observaţiile persoanei numărul ", i));
  }
  for (size_t i = 0; i < FLstVecLat.size(); ++i) {
    const TVecLat& a = FLstVecLat[i];
    const TVecLat b = o.GetVecLat(int(i));
    infosupl::AddDif(a.IndexFrom != b.IndexFrom, PvNth("de la punctul laturii cu numărul ", i));
    infosupl::AddDif(a.IndexTo != b.IndexTo, PvNth("la punctul laturii cu numărul ", i));
    infosupl::AddDif(a.FelMat != b.FelMat, PvNth("felul materializării laturii cu numărul ", i));
    infosupl::AddDif(a.IndexPers != b.IndexPers, PvNth("persoana vecină a laturii cu numărul ", i));
    infosupl::AddDif(a.IdentVec != b.IdentVec, PvNth("identificatorul persoanei vecine a laturii cu numărul ", i));
    infosupl::AddDif(a.Obs != b.Obs, PvNth("observaţiile laturii cu numărul ", i));
  }
}

// ------------------------------------------------------------ texts
QString TInfoSuplPV::GetStrPersList(const TIntegerArray& indexPers, const QString& sep) const {
  ClearJoinList2();
  for (int32_t i : indexPers) AddToJoinList2(GetNumePrenVecPers(i), false, false);
  const QString out = GetJoinList2Text(sep, sep);
  ClearJoinList2();
  return out;
}

QString TInfoSuplPV::GetStrLatSemn(const TParcela* parc) const {
  const QString sign = U(" (semnătura) ") + infosupl::Dots(18);
  if (FLstVecLat.empty()) return QStringLiteral("Latura ") + infosupl::Dots(14) + sign;
  QString out;
  for (const TVecLat& l : FLstVecLat) {
    QString side = parc ? parc->GetSirLat(l.IndexFrom, l.IndexTo) : QString();
    if (side.isEmpty()) side = infosupl::Dots(14);
    out += QStringLiteral("Latura ") + side + sign + QStringLiteral("\\n");
  }
  out.chop(2);
  return out;
}

QString TInfoSuplPV::GetRtfRowsTabVec() const {
  QString out;
  for (const TVecPers& p : FLstVecPers)
    out += GetRtfRowPersObs(p.Nume, p.Prenume, p.Calitate, p.Cnp, p.Cui, p.Obs) + QStringLiteral("\r\n");
  return out;
}

QString TInfoSuplPV::GetRtfRowsTabLat(const TParcela* parc, int nrZecDist) const {
  // The row template takes real line breaks and tabs for the "\n" and "\t"
  // marks of the texts.
  if (FLstVecLat.empty()) return GetRtfRowVecin({}, {}, {}, {}, {}, {}) + QStringLiteral("\r\n");
  QString out;
  for (const TVecLat& l : FLstVecLat) {
    QString side, length;
    if (parc) {
      side = parc->GetSirLat(l.IndexFrom, l.IndexTo);
      const double d = parc->GetDistLat(l.IndexFrom, l.IndexTo);
      if (d > 0) length = RealToStrFix(d, nrZecDist);
    }
    out += GetRtfRowVecin(side, length, RestoreCtrlChars(l.FelMat),
                          RestoreCtrlChars(GetStrPersList(l.IndexPers, QStringLiteral("\\n"))),
                          RestoreCtrlChars(l.IdentVec), RestoreCtrlChars(l.Obs)) +
           QStringLiteral("\r\n");
  }
  return out;
}

// ------------------------------------------------------------ CSV
QString TInfoSuplPV::SaveLstVecPersToCsvString(QChar chCsv) const {
  QString s = QString::number(FLstVecPers.size()) + chCsv;
  for (const TVecPers& p : FLstVecPers)
    s += PutQ(p.Nume, chCsv) + PutQ(p.Prenume, chCsv) + PutQ(p.Cnp, chCsv) + PutQ(p.Calitate, chCsv) +
         PutQ(p.Cui, chCsv) + PutQ(p.Obs, chCsv);
  return s;
}

QString TInfoSuplPV::SaveLstVecLatToCsvString(QChar chCsv) const {
  QString s = QString::number(FLstVecLat.size()) + chCsv;
  for (const TVecLat& l : FLstVecLat) {
    s += QString::number(l.IndexFrom) + chCsv + QString::number(l.IndexTo) + chCsv + PutQ(l.FelMat, chCsv) +
         QString::number(l.IndexPers.size()) + chCsv;
    for (int32_t i : l.IndexPers) s += QString::number(i) + chCsv;
    s += PutQ(l.IdentVec, chCsv) + PutQ(l.Obs, chCsv);
  }
  return s;
}

bool TInfoSuplPV::LoadLstVecPersFromCsvString(QString& str, QChar chCsv, const QString& sid) {
  FLstVecPers.clear();
  const bool ext = IsInfoSuplMarkerExt(sid);
  try {
    const int32_t n = TakeCount(str, chCsv);
    for (int32_t i = 0; i < n && !str.isEmpty(); ++i) {
      TVecPers p;
      p.Nume = TakeQ(str, chCsv);
      p.Prenume = TakeQ(str, chCsv);
      p.Cnp = TakeQ(str, chCsv);
      if (ext) {
        p.Calitate = TakeQ(str, chCsv);
        p.Cui = TakeQ(str, chCsv);
        p.Obs = TakeQ(str, chCsv);
      }
      FLstVecPers.push_back(p);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool TInfoSuplPV::LoadLstVecLatFromCsvString(QString& str, QChar chCsv, const QString& sid) {
  FLstVecLat.clear();
  const bool ext = IsInfoSuplMarkerExt(sid);
  const int countPers = GetCountVecPers();
  try {
    const int32_t n = TakeCount(str, chCsv);
    for (int32_t i = 0; i < n && !str.isEmpty(); ++i) {
      TVecLat l;
      l.IndexFrom = StrToIntOr0(infosupl::TakeP(str, chCsv));
      l.IndexTo = StrToIntOr0(infosupl::TakeP(str, chCsv));
      l.FelMat = TakeQ(str, chCsv);
      const int32_t k = TakeCount(str, chCsv);
      for (int32_t j = 0; j < k && !str.isEmpty(); ++j) PvAddIndex(l.IndexPers, infosupl::TakeP(str, chCsv), countPers);
      if (ext) {
        l.IdentVec = TakeQ(str, chCsv);
        l.Obs = TakeQ(str, chCsv);
      }
      FLstVecLat.push_back(l);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

QString TInfoSuplPV::SaveToCsvString(QChar chCsv) const {
  return SaveLstVecPersToCsvString(chCsv) + SaveLstVecLatToCsvString(chCsv) + QString::number(FNrPag) + chCsv;
}

bool TInfoSuplPV::LoadFromCsvString(QString& str, QChar chCsv, const QString& sid) {
  Clear();
  if (str.isEmpty()) return false;
  if (!LoadLstVecPersFromCsvString(str, chCsv, sid) || !LoadLstVecLatFromCsvString(str, chCsv, sid)) return false;
  if (IsInfoSuplMarkerExt(sid)) FNrPag = StrToIntDefRange(infosupl::TakeP(str, chCsv), 1, 2147483647, 2);
  return true;
}

// ------------------------------------------------------------ stream
void TInfoSuplPV::Write(TRecWriter& w) const {
  w.I32(int32_t(FLstVecPers.size()));
  for (const TVecPers& p : FLstVecPers) {
    w.Str(p.Nume), w.Str(p.Prenume), w.Str(p.Cnp), w.Str(p.Calitate), w.Str(p.Cui), w.Str(p.Obs);
  }
  w.I32(int32_t(FLstVecLat.size()));
  for (const TVecLat& l : FLstVecLat) {
    w.I32(l.IndexFrom), w.I32(l.IndexTo);
    w.Str(l.FelMat);
    w.I32(int32_t(l.IndexPers.size()));
    for (int32_t i : l.IndexPers) w.I32(i);
    w.Str(l.IdentVec), w.Str(l.Obs);
  }
  w.I32(FNrPag);
}

bool TInfoSuplPV::LoadFromStream(TRecReader& r) {
  TRecScope scope(r, "TInfoSuplPV");
  int32_t n = 0;
  // A person takes at least its six text lengths, a side 24 bytes.
  if (!r.Count(n, 24, "CountVecPers")) return false;
  TLstVecPers pers(static_cast<size_t>(n));
  for (TVecPers& p : pers)
    if (!(r.Str(p.Nume, "Nume") && r.Str(p.Prenume, "Prenume") && r.Str(p.Cnp, "Cnp") &&
          r.Str(p.Calitate, "Calitate") && r.Str(p.Cui, "Cui") && r.Str(p.Obs, "Obs")))
      return false;
  if (!r.Count(n, 24, "CountVecLat")) return false;
  TLstVecLat lats(static_cast<size_t>(n));
  for (TVecLat& l : lats) {
    int32_t k = 0;
    if (!(r.I32(l.IndexFrom, "IndexFrom") && r.I32(l.IndexTo, "IndexTo") && r.Str(l.FelMat, "FelMat") &&
          r.Count(k, 4, "CountIndexPers")))
      return false;
    for (int32_t j = 0; j < k; ++j) {
      int32_t v = 0;
      if (!r.I32(v, "IndexPers")) return false;
      l.IndexPers.append(v);
    }
    if (!(r.Str(l.IdentVec, "IdentVec") && r.Str(l.Obs, "Obs"))) return false;
  }
  int32_t pag = 2;
  if (!r.I32(pag, "NrPag")) return false;
  FLstVecPers = std::move(pers);
  FLstVecLat = std::move(lats);
  FNrPag = pag;
  return true;
}

void TInfoSuplPV::SaveToStream(QIODevice& s) const { infosupl::WriteRecord(*this, s); }
bool TInfoSuplPV::LoadFromStream(QIODevice& s, bool& outOfMem) { return LoadRecordFromDevice(*this, &s, outOfMem); }

void TInfoSuplPV::CopyToClipboard() const {
  recordops::CopyStreamToClipboard(*this, QString::fromUtf16(kClipFormatInfoPV), SaveToCsvString(u','));
}
bool TInfoSuplPV::PasteFromClipboard() {
  return infosupl::PasteRecord(*this, kClipFormatInfoPV, [&](QString& text) { return LoadFromCsvString(text, u',', QString::fromUtf16(kInfoSuplMarkerCur)); });
}

// ------------------------------------------------------------ Address row
void TInfoSuplPV::SaveToAddrValues(int32_t addrId, TAddrValues& v) const {
  infosupl::AddrMarkerRow(v, addrId, "MICRO", "PSJ");
  v[cpaEntry] = QString::fromUtf16(kInfoSuplMarkerCur);
  v[cpaDescription] = SaveLstVecPersToCsvString(u',');
  v[cpaSection] = SaveLstVecLatToCsvString(u',');
  v[cpaApNo] = QString::number(FNrPag);
}

void TInfoSuplPV::LoadFromAddress(const TAddress& a) {
  QString pers = a.Description, lats = a.Section;
  LoadLstVecPersFromCsvString(pers, u',', a.Entry);
  LoadLstVecLatFromCsvString(lats, u',', a.Entry);
  FNrPag = StrToIntDefRange(a.ApNo.trimmed(), 1, 2147483647, 2);
}

// ------------------------------------------------------------ XML
void TInfoSuplPV::SaveToXmlNode(TXmlNode node) const {
  if (!node) return;
  XmlAddChildInt(node, QStringLiteral("CountPers"), int64_t(FLstVecPers.size()));
  for (size_t i = 0; i < FLstVecPers.size(); ++i) {
    const TVecPers& p = FLstVecPers[i];
    TXmlNode e = infosupl::XmlNewElem(node, QStringLiteral("VecPers") + QString::number(i));
    XmlAddChildText(e, QStringLiteral("Nume"), p.Nume);
    XmlAddChildText(e, QStringLiteral("Prenume"), p.Prenume);
    XmlAddChildText(e, QStringLiteral("Cnp"), p.Cnp);
    XmlAddChildText(e, QStringLiteral("Calitate"), p.Calitate);
    XmlAddChildText(e, QStringLiteral("Cui"), p.Cui);
    XmlAddChildText(e, QStringLiteral("Obs"), p.Obs);
  }
  XmlAddChildInt(node, QStringLiteral("CountLat"), int64_t(FLstVecLat.size()));
  for (size_t i = 0; i < FLstVecLat.size(); ++i) {
    const TVecLat& l = FLstVecLat[i];
    TXmlNode e = infosupl::XmlNewElem(node, QStringLiteral("VecLat") + QString::number(i));
    XmlAddChildInt(e, QStringLiteral("IndexFrom"), l.IndexFrom);
    XmlAddChildInt(e, QStringLiteral("IndexTo"), l.IndexTo);
    XmlAddChildText(e, QStringLiteral("FelMat"), l.FelMat);
    XmlAddChildReal(e, QStringLiteral("CountIndexPers"), double(l.IndexPers.size()), false);
    for (int j = 0; j < l.IndexPers.size(); ++j)
      XmlAddChildInt(e, QStringLiteral("IndexPers") + QString::number(j), l.IndexPers[j]);
    XmlAddChildText(e, QStringLiteral("IdentVec"), l.IdentVec);
    XmlAddChildText(e, QStringLiteral("Obs"), l.Obs);
  }
}

void TInfoSuplPV::LoadFromXmlNode(const TXmlNode& node) {
  Clear();
  if (!node) return;
  // No list is longer than the element has children.
  const int bound = infosupl::XmlElemCount(node);
  const int np = std::clamp(XmlChildInt(node, QStringLiteral("CountPers")), 0, bound);
  FLstVecPers.resize(size_t(np));
  for (int i = 0; i < np; ++i) {
    const TXmlNode e = infosupl::XmlChildElem(node, QStringLiteral("VecPers") + QString::number(i));
    if (!e) continue;
    TVecPers& p = FLstVecPers[size_t(i)];
    p.Nume = XmlChildText(e, QStringLiteral("Nume"));
    p.Prenume = XmlChildText(e, QStringLiteral("Prenume"));
    p.Cnp = XmlChildText(e, QStringLiteral("Cnp"));
    p.Calitate = XmlChildText(e, QStringLiteral("Calitate"));
    p.Cui = XmlChildText(e, QStringLiteral("Cui"));
    p.Obs = XmlChildText(e, QStringLiteral("Obs"));
  }
  const int nl = std::clamp(XmlChildInt(node, QStringLiteral("CountLat")), 0, bound);
  FLstVecLat.resize(size_t(nl));
  for (int i = 0; i < nl; ++i) {
    const TXmlNode e = infosupl::XmlChildElem(node, QStringLiteral("VecLat") + QString::number(i));
    if (!e) continue;
    TVecLat& l = FLstVecLat[size_t(i)];
    l.IndexFrom = XmlChildInt(e, QStringLiteral("IndexFrom"));
    l.IndexTo = XmlChildInt(e, QStringLiteral("IndexTo"));
    l.FelMat = XmlChildText(e, QStringLiteral("FelMat"));
    const double k = XmlChildReal(e, QStringLiteral("CountIndexPers"));
    const int nk = k >= 1 ? int(std::min(k, double(infosupl::XmlElemCount(e)))) : 0;
    for (int j = 0; j < nk; ++j)
      PvAddIndex(l.IndexPers, XmlChildText(e, QStringLiteral("IndexPers") + QString::number(j)), np);
    l.IdentVec = XmlChildText(e, QStringLiteral("IdentVec"));
    l.Obs = XmlChildText(e, QStringLiteral("Obs"));
  }
}

}  // namespace plovit::cadastre
