// The simulated CAD's LISP reader, evaluator and printer: the input read as
// a script and run with a small step budget; every value it ends with is
// printed. Nothing may crash or recurse past the stack, whatever the nesting.
#include "FuzzKit.h"
#include "Lisp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  plovit::cadsim::Interp in;
  in.Undefine(QStringLiteral("LOAD"));  // no files named by the input
  in.stepLimit = 200000;
  in.log = [](const QString&) {};
  in.output = [](const QString&) {};
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  in.Run(text, QStringLiteral("fuzz.lsp"));
  try {
    (void)plovit::cadsim::Printed(in.Get(QStringLiteral("X")), true);
  } catch (const plovit::cadsim::TLispError&) {
  }
  return 0;
}
