// Land-title extracts as a user chooses one: any file given to TddaptDB,
// read in this process (the reader the helper process runs, here where the
// fuzzer sees it); Connect must end with true or with false and a reason
// (no crash, no hang), and a connected copy must answer the whole-table
// reads and a search. Seeds are written by tools/mkmdb.
#include "DdaptDB.h"
#include "DdaptFoundRows.h"
#include "FuzzKit.h"
#include "FuzzSink.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::cadastre;
  plovit::fuzz::FuzzSetUp();
  plovit::fuzz::FuzzQuietSink();
  const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("extract.mdb"));
  TddaptDB db(path);
  db.SetReadInProcess(true);
  if (!db.Connect()) {
    if (db.LastError().isEmpty()) {
      std::fprintf(stderr, "Connect failed without a reason: %s\n", qPrintable(db.LastError()));
      std::abort();
    }
    return 0;
  }
  TInfoTitleList titles;
  db.GetAllInfoTitles(&titles, false, false);
  TLocalitatiList locs;
  db.GetAllLocalitati(&locs);
  db.LoadAllPersons();
  TDdaptFoundRows rows;
  TddaptDB::TFindFilter f;
  const QStringList tarla{QStringLiteral("1")};
  f.LstNrTarla = &tarla;
  f.InclDerivTarla = true;
  db.LoadFindedQueryTitlu(f, &rows);
  return 0;
}
