// Land-title extracts as a user chooses one: any file given to TddaptDB,
// which reads it in the helper process; Connect must end with true or with
// false and a reason (no crash, no hang), and a connected copy must answer
// the whole-table reads and a search. Seeds are written by tools/mkmdb.
#include "DdaptDB.h"
#include "DdaptFoundRows.h"
#include "FuzzKit.h"
#include "FuzzSink.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::cadastre;
  plovit::fuzz::FuzzSetUp();
  plovit::fuzz::FuzzQuietSink();
  // The helper of the build's program folder, beside tests/ and fuzz/.
  if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
    qputenv("PLOVIT_MDBREAD", (QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/plovit-mdbread")).toUtf8());
  const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("extract.mdb"));
  TddaptDB db(path);
  db.SetReadTimeout(20000);
  if (!db.Connect()) {
    if (db.LastError().isEmpty() || db.LastError().contains(QLatin1String("cannot be started"))) {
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
