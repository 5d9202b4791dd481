// The row tags a deeds grid finds on the clipboard ("Memory Stream GridActe
// x64"), which any process may have put there. The first two bytes give the
// pasted area's width and height (1..16), the rest is the clipboard's bytes.
// A read that succeeds has exactly the area's values and writes back to the
// same bytes.
#include <cstdlib>

#include "ActeGridRows.h"
#include "FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::cadastre;
  plovit::fuzz::FuzzSetUp();
  if (size < 2) return 0;
  const int w = 1 + data[0] % 16, h = 1 + data[1] % 16;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
  QVector<int32_t> values;
  QString why;
  if (ReadGridActeTags(bytes, w, h, values, &why)) {
    if (values.size() != w * h || WriteGridActeTags(w, h, values) != bytes) std::abort();
  } else if (!values.isEmpty() || why.isEmpty()) {
    std::abort();
  }
  return 0;
}
