#include "VecLimUAT.h"

#include <QBuffer>
#include <algorithm>
#include <new>

#include "InfoSuplKit.h"
#include "ModelStream.h"
#include "RecordOps.h"
#include "UtilClipbrd.h"

namespace plovit::cadastre {

void TVecLimUAT::Clear() {
  FLstVecNumeUAT.clear();
  FLstVecLatUAT.clear();
}

void TVecLimUAT::SetCountVecNumeUAT(int n) {
  n = std::max(n, 0);
  while (FLstVecNumeUAT.size() > n) FLstVecNumeUAT.removeLast();
  while (FLstVecNumeUAT.size() < n) FLstVecNumeUAT.append(QString());
}
void TVecLimUAT::SetCountVecLatUAT(int n) { FLstVecLatUAT.resize(size_t(std::max(n, 0))); }
QString TVecLimUAT::GetVecNumeUAT(int index) const {
  return index >= 0 && index < FLstVecNumeUAT.size() ? FLstVecNumeUAT[index] : QString();
}
TVecLatUAT TVecLimUAT::GetVecLatUAT(int index) const { return recordops::Get(FLstVecLatUAT, index); }
void TVecLimUAT::SetVecNumeUAT(int index, const QString& name) {
  if (index >= 0 && index < FLstVecNumeUAT.size()) FLstVecNumeUAT[index] = name;
}
void TVecLimUAT::SetVecLatUAT(int index, const TVecLatUAT& side) { recordops::Set(FLstVecLatUAT, index, side); }

bool TVecLimUAT::IsEqualWith(const TVecLimUAT& o) const {
  return FLstVecNumeUAT == o.FLstVecNumeUAT && FLstVecLatUAT == o.FLstVecLatUAT;
}

QString TVecLimUAT::SaveVecNumeToCsv(QChar chCsv) const {
  QString s = QString::number(FLstVecNumeUAT.size()) + chCsv;
  for (const QString& n : FLstVecNumeUAT) s += infosupl::PutQ(n, chCsv);
  return s;
}

// Counts are honoured only as far as the text holds fields; a negative
// count reads no entry.
void TVecLimUAT::LoadVecNumeFromCsv(QString& str, QChar chCsv) {
  FLstVecNumeUAT.clear();
  const int32_t n = StrToIntD(infosupl::TakeP(str, chCsv), 0);
  for (int32_t i = 0; i < n && !str.isEmpty(); ++i) FLstVecNumeUAT.append(infosupl::TakeQ(str, chCsv));
}

QString TVecLimUAT::SaveVecLatToCsv(QChar chCsv) const {
  QString s = QString::number(FLstVecLatUAT.size()) + chCsv;
  for (const TVecLatUAT& l : FLstVecLatUAT)
    s += QString::number(l.IndexFrom) + chCsv + QString::number(l.IndexTo) + chCsv + QString::number(l.IndexVec) +
         chCsv;
  return s;
}

void TVecLimUAT::LoadVecLatFromCsv(QString& str, QChar chCsv) {
  FLstVecLatUAT.clear();
  const int32_t n = StrToIntD(infosupl::TakeP(str, chCsv), 0);
  for (int32_t i = 0; i < n && !str.isEmpty(); ++i) {
    TVecLatUAT l;
    l.IndexFrom = StrToIntD(infosupl::TakeP(str, chCsv), 0);
    l.IndexTo = StrToIntD(infosupl::TakeP(str, chCsv), 0);
    l.IndexVec = StrToIntD(infosupl::TakeP(str, chCsv), 0);
    FLstVecLatUAT.push_back(l);
  }
}

QString TVecLimUAT::SaveToCsvString(QChar chCsv) const {
  return SaveVecNumeToCsv(chCsv) + SaveVecLatToCsv(chCsv) + QString::number(FParcPointChkSum) + chCsv;
}

bool TVecLimUAT::LoadFromCsvString(const QString& text, QChar chCsv) {
  Clear();
  if (text.isEmpty()) return false;
  QString str = text;
  try {
    LoadVecNumeFromCsv(str, chCsv);
    LoadVecLatFromCsv(str, chCsv);
    FParcPointChkSum = int32_t(uint32_t(uint64_t(StrToInt64Or0(infosupl::TakeP(str, chCsv)))));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void TVecLimUAT::Write(TRecWriter& w) const {
  w.I32(int32_t(FLstVecNumeUAT.size()));
  for (const QString& n : FLstVecNumeUAT) w.Str(n);
  w.I32(int32_t(FLstVecLatUAT.size()));
  for (const TVecLatUAT& l : FLstVecLatUAT) w.I32(l.IndexFrom), w.I32(l.IndexTo), w.I32(l.IndexVec);
  w.I32(FParcPointChkSum);
}

bool TVecLimUAT::LoadFromStream(TRecReader& r) {
  TRecScope scope(r, "TVecLimUAT");
  int32_t n = 0;
  // A name takes at least its 4-byte length, a side 12 bytes; a negative
  // count reads no entry.
  if (!r.Count(n, 4, "CountVecNumeUAT", true)) return false;
  TStringsArray names;
  for (int32_t i = 0; i < n; ++i) {
    QString s;
    if (!r.Str(s, "VecNumeUAT")) return false;
    names.append(s);
  }
  if (!r.Count(n, 12, "CountVecLatUAT", true)) return false;
  TLstVecLatUAT sides(size_t(std::max(n, 0)));
  for (TVecLatUAT& l : sides)
    if (!(r.I32(l.IndexFrom, "IndexFrom") && r.I32(l.IndexTo, "IndexTo") && r.I32(l.IndexVec, "IndexVec")))
      return false;
  int32_t chk = 0;
  if (!r.I32(chk, "ParcPointChkSum")) return false;
  FLstVecNumeUAT = names;
  FLstVecLatUAT = std::move(sides);
  FParcPointChkSum = chk;
  return true;
}

void TVecLimUAT::SaveToStream(QIODevice& s) const { infosupl::WriteRecord(*this, s); }
bool TVecLimUAT::LoadFromStream(QIODevice& s, bool& outOfMem) { return LoadRecordFromDevice(*this, &s, outOfMem); }

void TVecLimUAT::CopyToClipboard() const {
  recordops::CopyStreamToClipboard(*this, QString::fromUtf16(kClipFormatVecLimUAT), SaveToCsvString(u','));
}
bool TVecLimUAT::PasteFromClipboard() {
  const QString fmt = QString::fromUtf16(kClipFormatVecLimUAT);
  if (ClipboardHasFormat(RegisterClipboardFormat(fmt))) return recordops::PasteStreamFromClipboard(*this, fmt);
  return LoadFromCsvString(ClipboardGetText(), u',');
}

}  // namespace plovit::cadastre
