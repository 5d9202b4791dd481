// The configuration dialog's readers of outside text: a level file (".pal")
// in any encoding and an instrument block pasted from the clipboard. The
// first byte chooses the reader, the rest is its input.
#include "CfgInstr.h"
#include "CfgLevels.h"
#include "FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::config;
  plovit::fuzz::FuzzSetUp();
  if (size < 1) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  if (data[0] % 2 == 0) {
    const QByteArray levels = ParsePalText(bytes);
    for (char c : levels)
      if (quint8(c) < 1) __builtin_trap();
    // What is written reads back the same.
    if (ParsePalText(PalFileBytes(levels)) != levels) __builtin_trap();
    TLevelRows rows;
    rows.LoadAt(int(size % 40), levels);
    rows.Reverse();
    (void)rows.Levels();
  } else {
    const QString text = QString::fromUtf8(bytes);
    QList<plovit::InstrRec> list;
    TInstrTable t(list, -1);
    if (t.Paste(text)) {
      // A pasted instrument copies back to a block that pastes the same.
      const QString again = InstrClipboardText(list[0]);
      if (!t.Paste(again) || InstrClipboardText(list[1]) != again) __builtin_trap();
    }
    (void)CleanFormatDate(text);
  }
  return 0;
}
