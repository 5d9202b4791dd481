// The cadastre agency's exchange XML, as a user opens a file received from
// the agency or a colleague: loaded and read into a whole work (persons,
// deeds, registrations, contestations, the property with its parcels,
// buildings and units, the coordinate inventory and the work information).
// The first byte picks the extension (CPXML or CGXML), the rest is the file.
#include "AncpiXml.h"
#include "Contested.h"
#include "DeedList.h"
#include "DeedValues.h"
#include "FuzzKit.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "FuzzSink.h"
#include "PersAutVUD.h"
#include "PersonList.h"
#include "RegistrationList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::cadastre;
  plovit::fuzz::FuzzSetUp();
  plovit::fuzz::FuzzQuietSink();
  // The deed normalisers (the built-in tables) are built once, as an outer
  // import scope, not again for every input.
  static const TDeedImportScope deedScope(nullptr);
  const size_t k = plovit::fuzz::FuzzPick(data, size, 2);
  const QString path = plovit::fuzz::FuzzFile(data, size, k ? QStringLiteral("w.cgxml") : QStringLiteral("w.cpxml"));
  TAncpiXmlFile f;
  if (!f.LoadFromFile(path)) return 0;
  plovit::cadastre::TPersAut aut;
  TPersonList persons;
  TDeedList deeds;
  TRegistrationList regs;
  TContestedList contested;
  TImobile imobile;
  TInfoSuplLucr info;
  f.GetAllData(aut, &persons, &deeds, &regs, &contested, &imobile, &info, 1000);
  (void)f.GetFileDescValues();
  (void)f.GetBuildingCommonPartsValuesList();
  return 0;
}
