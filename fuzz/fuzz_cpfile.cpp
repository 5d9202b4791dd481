// The binary CP documentation file, as a user opens a .CP file received
// from a colleague: read (bounded by the file's size), its property copied
// into the model, and, when it was read, written again and read back: the
// second reading must give the same bytes (a read and a write agree).
#include <cstdlib>

#include "FisAncpiCP.h"
#include "FuzzKit.h"
#include "FuzzSink.h"
#include "Imobile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::cadastre;
  plovit::fuzz::FuzzSetUp();
  plovit::fuzz::FuzzQuietSink();
  const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("doc.cp"));
  TObjCP cp;
  if (cp.LoadFromCPFile(path) != cpOk) return 0;
  TImobile imobile;
  cp.SaveValuesTo(&imobile);
  (void)cp.GetNameSupByIdxSup(cp.CountIdxSup() - 1);
  QByteArray once, twice;
  if (!cp.SaveToBytes(once)) return 0;
  TObjCP again;
  if (again.LoadFromBytes(once) != cpOk || !again.SaveToBytes(twice) || twice != once) std::abort();
  return 0;
}
