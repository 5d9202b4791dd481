// The simulated CAD's DXF reader: the input loaded as a drawing; a drawing it
// takes is saved, and its own reader must take the saved file again (no
// handle written twice, nothing it cannot read back).
#include "FuzzKit.h"
#include "Session.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  const QString in = plovit::fuzz::FuzzFile(data, size, QStringLiteral("in.dxf"));
  plovit::cadsim::Session s({}, nullptr);
  QString why;
  if (!s.LoadDxf(in, &why)) return 0;
  (void)s.Dump();
  const QString out = plovit::fuzz::FuzzFolder() + QStringLiteral("/out.dxf");
  if (!s.SaveDxf(out, &why)) return 0;
  plovit::cadsim::Session back({}, nullptr);
  if (!back.LoadDxf(out, &why)) {
    std::fprintf(stderr, "the saved drawing does not read back: %s\n", qPrintable(why));
    std::abort();
  }
  return 0;
}
