// The UAT editor's reader of the drawing's hand-over: any lines, with and
// without rounding; the tables it gives are walked to the end.
#include "FileUAT.h"
#include "FuzzKit.h"
#include "GenUATHandOver.h"
#include "Parcela.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::cadastre;
  plovit::fuzz::FuzzSetUp();
  if (size < 1) return 0;
  const int dec = data[0] % 2 ? 3 : -1;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  auto h = gui::ParseUATHandOver(text.split(u'\n'), dec);
  for (const TMemRowStore* t : {&h->Sectors, &h->Limits})
    for (int r = 1; r < t->RowCount(); ++r) {
      for (int c = 0; c < t->ColCount(); ++c) (void)t->Cell(c, r);
      if (const TParcela* o = t->Outline(r)) (void)o->Area();
    }
  return 0;
}
