#include "DeedTypes.h"

#include <vector>

#include "FctStr.h"
#include "VocabData.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

using vocabdata::kDeedCount;
using vocabdata::kDeedRows;
using vocabdata::kOldDeedCount;
using vocabdata::kOldDeedRows;

// The first older code that the text begins with (case-sensitive), or null.
const vocabdata::TOldDeedRow* DeedTypesOldMatch(const QString& text) {
  if (text.isEmpty()) return nullptr;
  for (int i = 0; i < kOldDeedCount; ++i)
    if (text.startsWith(QStringView(kOldDeedRows[i].Name))) return &kOldDeedRows[i];
  return nullptr;
}

}  // namespace

TItemDeedShRec GetDeedTypeItem(int index) {
  if (index < 0 || index >= kDeedCount) return {};
  // The rows' texts made once (constant data): an item is then shared copies.
  static const std::vector<TItemDeedShRec> items = [] {
    std::vector<TItemDeedShRec> out;
    out.reserve(size_t(kDeedCount));
    for (int i = 0; i < kDeedCount; ++i) {
      const vocabdata::TDeedRow& r = kDeedRows[i];
      out.push_back({QString::fromUtf16(r.Name), QString::fromUtf16(r.idName), QString::fromUtf16(r.nmPresc),
                     QString::fromUtf16(r.id), QString::fromUtf16(r.idSh), QString::fromUtf16(r.nmPrescSh),
                     uint16_t(r.idDT), TTypeConj(r.TC)});
    }
    return out;
  }();
  return items[size_t(index)];
}

int OldDeedCodeCount() { return kOldDeedCount; }

TItemOldDeedRec GetOldDeedCode(int index) {
  if (index < 0 || index >= kOldDeedCount) return {QString(), kDeedNone, kDeedNone};
  const vocabdata::TOldDeedRow& r = kOldDeedRows[index];
  return {QString::fromUtf16(r.Name), uint16_t(r.idDT), uint16_t(r.idSDT)};
}

QString DeedConjText(TTypeConj tc) {
  switch (tc) {
    case tcjEmisa: return QStringLiteral("emis\u0103 de ");
    case tcjEmise: return QStringLiteral("emise de ");
    default: return QStringLiteral("emis de ");
  }
}

uint16_t GetDeedTypeIndex(const QString& caption) {
  if (caption.isEmpty()) return kDeedNone;
  for (int i = 0; i < kDeedCount; ++i)
    if (caption == QStringView(kDeedRows[i].Name)) return uint16_t(i);
  return kDeedNone;
}

uint16_t DeedTypeFromXmlCode(const QString& code) {
  const QString key = UpperAscii(code);
  if (!key.isEmpty())
    for (int i = 0; i < kDeedCount; ++i)
      if (key == UpperAscii(QString::fromUtf16(kDeedRows[i].id))) return uint16_t(i);
  const vocabdata::TOldDeedRow* old = DeedTypesOldMatch(key);
  if (!old) return kDeedNone;
  const bool specific = cadastre::GWorkTipActSpec || !cadastre::IsSystematicMode;
  return uint16_t(specific ? old->idSDT : old->idDT);
}

uint16_t DeedTypeFromOldCode(const QString& code) {
  const vocabdata::TOldDeedRow* old = DeedTypesOldMatch(code);
  return old ? uint16_t(old->idSDT) : kDeedNone;
}

uint16_t GetDeedTypeIndexByCode(const QString& shortCode) {
  QString key = UpperAscii(shortCode);
  if (key.isEmpty()) return kDeedNone;
  if (key == QLatin1String("CONVOCAT")) key = QStringLiteral("CNV");
  else if (key == QLatin1String("ORD_ADM")) key = QStringLiteral("ORM");
  else if (key == QLatin1String("CGR")) key = QStringLiteral("CG");
  for (int i = 0; i < kDeedCount; ++i)
    if (key == QStringView(kDeedRows[i].idSh)) return uint16_t(i);
  return kDeedNone;
}

bool IsDeedTypeInSpecialSet(int index) {
  for (int i : {19, 41, 45, 66, 108, 154, 275, 395, 438, 462, 466, 469})
    if (index == i) return true;
  return false;
}

}  // namespace plovit::cadastre
