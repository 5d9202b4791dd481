// Deed exchange values (module DeedValues): the ten child texts of a Deed
// element of the exchange XML, and the import scope that owns the two deed
// normalisers (FiltruNrAct.h, FiltruAutAct.h) while exchange files are read.
// TDeed::SaveToDeedValues and TDeed::LoadFromDeedValues (Deed.h, Deed.cpp) fill
// and read the array. User-interface thread only.
#pragma once

#include <QString>
#include <array>
#include <memory>

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

class TFiltruAutAct;
class TFiltruNrAct;

enum TCPDeedType : int {
  dtDEEDID, dtDEEDNUMBER, dtDEEDDATE, dtDEEDTYPE, dtAUTHORITY, dtNOTES, dtFILEID, dtVALUECURRENCY,
  dtVALUEAMOUNT, dtSPECIFICDEEDTYPE, dtCount
};
using TDeedValues = std::array<QString, dtCount>;

// The element names ("DEEDID" ...), indexed like the enumeration.
const char* DeedElementName(TCPDeedType e);

// Creates both normalisers (tables from ini, or the built-in ones for a null
// ini) and makes them the program-wide instances for its lifetime; an inner
// scope uses the instances of the outer one. The scope of an import made by
// the user takes the tables kept in the documentation settings file
// (VudIniFileName), where the filter editor writes them; without that file,
// or without their sections in it, the built-in tables.
class TDeedImportScope {
 public:
  TDeedImportScope();
  explicit TDeedImportScope(const TIniFis* ini);
  ~TDeedImportScope();
  TDeedImportScope(const TDeedImportScope&) = delete;
  TDeedImportScope& operator=(const TDeedImportScope&) = delete;

 private:
  std::unique_ptr<TFiltruNrAct> FNr;
  std::unique_ptr<TFiltruAutAct> FAut;
};

// The instances of the scope in force; null outside any scope.
TFiltruNrAct* FiltruNrActObj();
TFiltruAutAct* FiltruAutActObj();

}  // namespace plovit::cadastre
