#include "DeedValues.h"

#include "FiltruAutAct.h"
#include "FiltruNrAct.h"

namespace plovit::cadastre {

namespace {

TFiltruNrAct* DeedValuesNrObj = nullptr;
TFiltruAutAct* DeedValuesAutObj = nullptr;

}  // namespace

const char* DeedElementName(TCPDeedType e) {
  static const char* const kNames[dtCount] = {"DEEDID",  "DEEDNUMBER", "DEEDDATE",      "DEEDTYPE",
                                              "AUTHORITY", "NOTES",    "FILEID",        "VALUECURRENCY",
                                              "VALUEAMOUNT", "SPECIFICDEEDTYPE"};
  return e >= 0 && e < dtCount ? kNames[e] : "";
}

TDeedImportScope::TDeedImportScope(const TIniFis* ini) {
  if (DeedValuesNrObj || DeedValuesAutObj) return;
  FNr = std::make_unique<TFiltruNrAct>(ini);
  FAut = std::make_unique<TFiltruAutAct>(ini);
  DeedValuesNrObj = FNr.get();
  DeedValuesAutObj = FAut.get();
}

TDeedImportScope::~TDeedImportScope() {
  if (!FNr) return;
  DeedValuesNrObj = nullptr;
  DeedValuesAutObj = nullptr;
}

TFiltruNrAct* FiltruNrActObj() { return DeedValuesNrObj; }
TFiltruAutAct* FiltruAutActObj() { return DeedValuesAutObj; }

}  // namespace plovit::cadastre
