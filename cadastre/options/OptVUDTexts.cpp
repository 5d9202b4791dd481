#include "OptVUDTexts.h"

#include "PADDrawLspTypes.h"

namespace plovit::cadastre {

std::array<QString, 42> DefaultTextsAnxPAD() {
  const auto t = ::plovit::cadastre::DefaultTextePADValues();
  std::array<QString, 42> a;
  for (size_t i = 0; i < a.size(); ++i) a[i] = t[i];
  return a;
}

std::array<QString, 12> DefaultTextsPlnsRel() { return ::plovit::cadastre::DefaultTextePlnsRel(); }

}  // namespace plovit::cadastre
