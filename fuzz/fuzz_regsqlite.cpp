// A SQLite works register as a user picks one: any file named .sqlite,
// numbered (two works), saved into and read again. Whatever the file holds,
// each operation ends; a number handed out is in the register when it is
// read again, and the work saved under it finds its row.
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#include "FuzzKit.h"
#include "FuzzSink.h"
#include "RegLucr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::cadastre;
  plovit::fuzz::FuzzSetUp();
  plovit::fuzz::FuzzQuietSink();
  const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("registru.sqlite"));
  const TOptRegLucr opt;
  const TRegLucrAlloc a = AllocNrLucrInRegLucr(path, opt.RegLucrCols, opt.NumeTab, u';', 2);
  if (a.Allocated && !a.TableFound) std::abort();
  QList<QStringList> rows;
  bool found = false;
  QString err;
  const bool read = ReadRegLucrRows(path, opt.RegLucrCols, opt.NumeTab, rows, found, err);
  if (a.Allocated) {
    bool there = false;
    for (const QStringList& r : rows) there = there || r.value(0) == a.NrLucr;
    if (!read || !there) {
      std::fprintf(stderr, "number %s handed out but not read back (%s)\n", qPrintable(a.NrLucr), qPrintable(err));
      std::abort();
    }
    const TRegLucrSave s =
        SaveLucrInRegLucr(path, a.NrLucr, QStringList(27, QStringLiteral("v")), opt.RegLucrCols, opt.NumeTab, u';');
    if (!s.Failed && s.Result == 0) {
      std::fprintf(stderr, "the row of number %s was not found to save into\n", qPrintable(a.NrLucr));
      std::abort();
    }
  } else {
    (void)SaveLucrInRegLucr(path, QStringLiteral("1"), QStringList(27, QStringLiteral("v")), opt.RegLucrCols,
                            opt.NumeTab, u';');
  }
  return 0;
}
