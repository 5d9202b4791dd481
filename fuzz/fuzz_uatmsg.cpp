// The messages other programs send the UAT editor over the bus: the code
// (first byte, one of the editor's codes) and a text any program can write.
// A message is classified without a fault, and a sector-data answer is
// stored only into the record it names, each array keeping the size it had.
#include "FuzzKit.h"
#include "UATMessages.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  using namespace plovit::cadastre::gui;
  using plovit::WindowHandle;
  if (size < 2) return 0;
  static const quint64 kCodes[] = {kUATCodeAskUnsaved, kUATCodeUnsavedFile, kUATCodeSelectCell, kUATCodeFileLoaded,
                                   kUATCodeFormActive, kUATCodeFileSaved,   kUATCodeHoldsFile,  kUATCodeDocOptions,
                                   kUATCodeConfig,     kUATCodeReload,      kUATCodeAskFile,    kUATCodeFileRead,
                                   kUATCodeAskLocStr,  kUATCodeLocStr,      kUATCodeAskTarla,   kUATCodeTarla,
                                   kUATCodeAskFind,    kUATCodeFind,        1,                  0};
  const quint64 code = kCodes[data[0] % (sizeof(kCodes) / sizeof(kCodes[0]))];
  const uint8_t flags = data[1];
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

  TUATCopyState state;
  state.fileNameUAT = (flags & 1) ? QStringLiteral("/lucrari/Sat.UATxml") : QString();
  state.modified = flags & 2;
  state.fileExists = flags & 4;
  state.tableEmpty = flags & 8;
  state.cadWindow = (flags & 16) ? WindowHandle(7) : WindowHandle(0);
  (void)UATClassifyCopyData(code, text, WindowHandle((flags & 32) ? 7 : 9), state);
  (void)UATCadAnswerKind(text);

  const QStringList lines = UATDataLines(text);
  for (const QString& l : lines)
    if (l.contains(QLatin1Char('\n'))) std::abort();  // a line holds no line break

  TUATSectorData sd;
  sd.LocStr.resize(3);
  sd.Tarlale.resize(3);
  sd.Imob.resize(3);
  sd.FIndexData = int(flags >> 6) - 1;  // -1 .. 2
  UATStoreSectorData(sd, code, text);
  if (sd.LocStr.size() != 3 || sd.Tarlale.size() != 3 || sd.Imob.size() != 3) std::abort();
  return 0;
}
