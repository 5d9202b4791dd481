// The editors' table payloads on the clipboard (the sector and
// multiple-cadastre layout, and the UAT layout with a stamp after each
// cell), which any program can put there: the first byte chooses the
// layout. A refusal says why; a block that reads writes back into one that
// reads to the same cells.
#include "FuzzKit.h"
#include "GenCMClip.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  using namespace plovit::cadastre::gui;
  if (size < 1) return 0;
  const bool stamps = (data[0] & 1) != 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  TCMClipPayload p;
  QString why;
  if (!ReadCMClipPayload(bytes, p, &why, stamps)) {
    if (why.isEmpty()) std::abort();
    return 0;
  }
  if (p.Cells.size() != size_t(p.Width) * size_t(p.Height)) std::abort();
  std::vector<const plovit::cadastre::TParcela*> cells;
  for (const auto& c : p.Cells) cells.push_back(c.get());
  const QByteArray again = WriteCMClipPayload(p.Width, p.Height, cells);
  TCMClipPayload q;
  if (!ReadCMClipPayload(again, q, &why) || q.Cells.size() != p.Cells.size()) std::abort();
  for (size_t i = 0; i < q.Cells.size(); ++i)
    if (bool(q.Cells[i]) != bool(p.Cells[i])) std::abort();
  return 0;
}
