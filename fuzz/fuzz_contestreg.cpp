// The register of rectification requests as another program may have left it
// (any encoding, quoting, separators, huge or negative numbers): a number is
// handed out and a request written; the number handed out is above every
// number the file held, and a refused file is left byte for byte. The first
// byte chooses the operation, the rest is the register.
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include "ContestRegister.h"
#include "FuzzKit.h"
#include "UtilStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit;
  using namespace plovit::cadastre;
  fuzz::FuzzSetUp();
  const size_t mode = fuzz::FuzzPick(data, size, 2);
  const QByteArray before(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString file = fuzz::FuzzFile(data, size, QStringLiteral("registru.csv"));
  const TRegEvidCols cols = TOptContest().RegEvidCols;
  TEncodingType enc = etANSI;
  const QStringList lines = DecodeFileBytes(before, enc).split(u'\n');
  auto readBack = [&file] {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  if (mode == 0) {
    const TContestRegOutcome r = AllocateContestRegNumber(file, cols, u';');
    if (r.Ok()) {
      for (const QString& l : lines) {
        QString t = l;
        if (t.endsWith(u'\r')) t.chop(1);
        if (ContestRegLineNumber(t, u';') >= r.Number) {
          std::fprintf(stderr, "number %lld handed out again\n", static_cast<long long>(r.Number));
          std::abort();
        }
      }
    } else if (readBack() != before) {
      std::fprintf(stderr, "a refused register was changed\n");
      std::abort();
    }
  } else {
    QStringList texts(13, QStringLiteral("=x;\"y\"\r\nz"));
    texts[0] = QStringLiteral("7");
    const TContestRegOutcome r = SaveContestRegLine(file, cols, u';', texts);
    if (!r.Ok() && readBack() != before) {
      std::fprintf(stderr, "a refused register was changed\n");
      std::abort();
    }
  }
  return 0;
}
