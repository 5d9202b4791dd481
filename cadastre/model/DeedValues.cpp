#include "DeedValues.h"

#include "FiltruAutAct.h"
#include "FiltruNrAct.h"
#include "MyIniFis.h"
#include "VudGlobals.h"

#include <QFileInfo>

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

TDeedImportScope::TDeedImportScope() {
  if (DeedValuesNrObj || DeedValuesAutObj) return;
  const QString file = cadastre::VudIniFileName;
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    FNr = std::make_unique<TFiltruNrAct>(nullptr);
    FAut = std::make_unique<TFiltruAutAct>(nullptr);
  } else {
    const TIniFis ini(file, true);
    FNr = std::make_unique<TFiltruNrAct>(&ini);
    FAut = std::make_unique<TFiltruAutAct>(&ini);
  }
  DeedValuesNrObj = FNr.get();
  DeedValuesAutObj = FAut.get();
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
