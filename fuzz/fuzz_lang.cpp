// Language files.
#include "FuzzKit.h"
#include "LangFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("Plovit.lng"));
  plovit::frame::TLangFile lang;
  lang.LoadLangFromFile(path);
  return 0;
}
