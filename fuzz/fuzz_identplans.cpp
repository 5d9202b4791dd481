// The plan sheets the CAD side writes into the exchange file, read and
// sorted, and a parcel's sheet numbers asked of them.
#include "FuzzKit.h"
#include "IdentPlnsVUD.h"
#include "Parcela.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit;
  fuzz::FuzzSetUp();
  const QString path = fuzz::FuzzFile(data, size, QStringLiteral("plns.txt"));
  cadastre::TIdentPlns sheets;
  QString why;
  if (!sheets.LoadFromFile(path, &why)) return 0;
  sheets.SetMinMaxForAll();
  cadastre::TParcela parcel;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {0.0, 100.0}}) parcel.AddPoint(x, y);
  (void)sheets.GetImobNrPlns(&parcel);
  return 0;
}
