#include "DrPlnPicks.h"

#include "FisSel.h"

namespace plovit::cadastre {

QStringList PolyPickRequestLines(quint64 mainFormHandle, quint64 dialogHandle) {
  return {QString::number(mainFormHandle), QString::number(dialogHandle), QStringLiteral("F"),
          QStringLiteral("T")};
}

bool TDrPlnOutlines::TakePolySaved(bool forZone, const QString& exchangeFile) {
  QString id;
  if (forZone) {
    TPoly2D p;
    if (!LoadEntPolyFromFile(exchangeFile, false, 0, id, p)) return false;
    if (p.Count() < 3) p.Clear();
    p.SetMinMax(false);
    Zona.CopyFrom(&p);
    Zona.SetMinMax(false);
    ZonaTag = QUuid::createUuid();
    return true;
  }
  auto p = std::make_unique<TPoly2D>();
  if (!LoadEntPolyFromFile(exchangeFile, false, 0, id, *p) || p->Count() <= 2) return false;
  p->SetMinMax(false);
  Cuts.push_back(std::move(p));
  CutTags.push_back(QUuid::createUuid());
  return true;
}

void TDrPlnOutlines::ClearCuts() {
  Cuts.clear();
  CutTags.clear();
}

TLstPoly2D TDrPlnOutlines::CutList() const {
  TLstPoly2D r;
  for (const auto& c : Cuts) r.push_back(c.get());
  return r;
}

}  // namespace plovit::cadastre
