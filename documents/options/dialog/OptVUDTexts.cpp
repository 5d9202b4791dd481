#include "OptVUDTexts.h"

#include "PADDrawLspTypes.h"

namespace plovit::documents {

std::array<QString, 42> DefaultTextsAnxPAD() {
  const auto t = ::plovit::DefaultTextePAD();
  std::array<QString, 42> a;
  for (size_t i = 0; i < a.size(); ++i) a[i] = t[i];
  return a;
}

std::array<QString, 12> DefaultTextsPlnsRel() {
  return {QStringLiteral("Scara"),
          QStringLiteral("Nr. Cadastral al terenului"),
          QStringLiteral("Adresa imobilului"),
          QStringLiteral("Carte Funciară colectivă nr."),
          QStringLiteral("Cod unitate individuală (UI)"),
          QStringLiteral("UAT"),
          QStringLiteral("CF individuală"),
          QStringLiteral("Executant:"),
          QString(),
          QStringLiteral("Data:"),
          QStringLiteral("Recepţionat:"),
          QString()};
}

}  // namespace plovit::documents
