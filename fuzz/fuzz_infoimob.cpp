// The information balloon's exchange file read from outside: any bytes give
// either a refusal with a reason or labels paired with values.
#include <QByteArray>
#include <QStringList>

#include <cstdlib>

#include "CadSideExchange.h"
#include "FuzzKit.h"
#include "InfoImobData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QStringList lines;
  QString why;
  if (!plovit::cadastre::gui::DecodeExchangeText(bytes, lines, &why)) {
    if (why.isEmpty() || !lines.isEmpty()) std::abort();
    return 0;
  }
  plovit::cadastre::gui::TInfoImobText t;
  const bool ok = plovit::cadastre::gui::ReadInfoImobLines(lines, t, &why);
  if (t.labels.size() != t.values.size()) std::abort();
  if (!ok && (why.isEmpty() || !t.title.isEmpty())) std::abort();
  return 0;
}
