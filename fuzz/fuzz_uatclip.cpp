// The UAT table's private clipboard payload, which any program can put on
// the clipboard beside any text: the first two bytes give the pasted text's
// columns and rows, the third the format it came in, the rest is the
// payload. A refusal says why; a payload that reads fits the text's area and
// writes back into one that reads to a block of the same size.
#include "FuzzKit.h"
#include "GenUATClip.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  using namespace plovit::cadastre;
  using namespace plovit::cadastre::gui;
  if (size < 3) return 0;
  const int cols = 1 + data[0] % 16, rows = 1 + data[1] % 16;
  const TClipMemType kind = TClipMemType(1 + data[2] % 4);
  const QByteArray bytes(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
  TUATClipPayload p;
  QString why;
  if (!ReadUATClipPayload(kind, bytes, cols, rows, p, &why)) {
    if (why.isEmpty() || !p.Cells.empty()) std::abort();  // a refusal says why and gives nothing
    return 0;
  }
  if (p.Width > cols || p.Height > rows || p.Cells.size() != size_t(p.Width) * size_t(p.Height)) std::abort();
  std::vector<TUATClipSource> cells;
  for (const auto& c : p.Cells) cells.push_back({c.Outline.get(), c.Stamp});
  const QByteArray again = WriteUATClipPayload(1, p.Width, p.Height, cells);
  TUATClipPayload q;
  if (!ReadUATClipPayload(cmtUAT, again, cols, rows, q, &why) || q.Width != p.Width || q.Height != p.Height)
    std::abort();
  return 0;
}
