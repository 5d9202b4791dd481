// The bytes an instrument sends the receiving window over the serial port,
// in the pieces they arrive in (the first byte sets the piece length): every
// ended line is kept as the bytes that came, carriage returns dropped; its
// shown text turns back into those bytes; and a save of the shown lines
// writes the received bytes, each line closed by CR LF.
#include "FuzzKit.h"
#include "RecComDoc.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  using namespace plovit::survey;
  if (size < 1) return 0;
  const qsizetype piece = 1 + data[0] % 16;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  TRecComDoc doc;
  QStringList shown;
  for (qsizetype at = 0; at < bytes.size(); at += piece) shown += doc.Receive(bytes.mid(at, piece));
  if (shown.size() != doc.CountLines()) std::abort();
  // The lines are the bytes up to each line feed, without carriage returns.
  const qsizetype lastLf = bytes.lastIndexOf('\n');
  QByteArray ended = lastLf < 0 ? QByteArray() : bytes.left(lastLf + 1);
  QByteArray expected;
  for (const QByteArray& l : doc.Lines()) {
    if (l.contains('\n') || l.contains('\r')) std::abort();
    expected += l + "\n";
  }
  if (ended.replace('\r', QByteArray()) != expected) std::abort();
  QByteArray saved;
  for (int i = 0; i < doc.CountLines(); ++i) {
    if (UnrenderRxLine(RenderRxLine(doc.Lines()[i])) != doc.Lines()[i]) std::abort();
    saved += doc.Lines()[i] + "\r\n";
  }
  if (doc.SaveBytes(shown) != saved) std::abort();
  return 0;
}
