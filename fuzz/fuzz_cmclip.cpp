// The multiple-cadastre table's private clipboard payload, which any program
// can put on the clipboard: a payload that reads must write back into one
// that reads to the same block.
#include "FuzzKit.h"
#include "GenCMClip.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  using namespace plovit::cadastre::gui;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  TCMClipPayload p;
  QString why;
  if (!ReadCMClipPayload(bytes, p, &why)) {
    if (why.isEmpty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::vector<const plovit::cadastre::TParcela*> cells;
  for (const auto& c : p.Cells) cells.push_back(c.get());
  const QByteArray again = WriteCMClipPayload(p.Width, p.Height, cells);
  TCMClipPayload q;
  if (!ReadCMClipPayload(again, q, &why) || q.Width != p.Width || q.Height != p.Height ||
      q.Cells.size() != p.Cells.size())
    std::abort();
  for (size_t i = 0; i < q.Cells.size(); ++i)
    if (bool(q.Cells[i]) != bool(p.Cells[i])) std::abort();
  return 0;
}
