// Works registers read from outside: a CSV register and the sheet of an xlsx
// register (the first byte chooses), numbered and saved into.
#include <QStringList>

#include "FuzzKit.h"
#include "FuzzSink.h"
#include "RegLucr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  plovit::fuzz::FuzzQuietSink();
  const size_t kind = plovit::fuzz::FuzzPick(data, size, 2);
  const QString path = plovit::fuzz::FuzzFile(data, size, kind == 0 ? QStringLiteral("r.csv") : QStringLiteral("r.xlsx"));
  const plovit::cadastre::TOptRegLucr opt;
  QStringList values(27, QStringLiteral("x"));
  const plovit::cadastre::TRegLucrAlloc a =
      plovit::cadastre::AllocNrLucrInRegLucr(path, opt.RegLucrCols, opt.NumeTab, u';', 2);
  if (a.Allocated) plovit::cadastre::SaveLucrInRegLucr(path, a.NrLucr, values, opt.RegLucrCols, opt.NumeTab, u';');
  plovit::cadastre::SaveLucrInRegLucr(path, QStringLiteral("1"), values, opt.RegLucrCols, opt.NumeTab, u';');
  return 0;
}
