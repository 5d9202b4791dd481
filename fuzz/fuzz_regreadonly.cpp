// The works registers that are only read: an Access database (.accdb, .mdb)
// read by the register's table reader (the one its helper process runs, here
// in this process) into the SQLite file the register then reads, and the
// workbook a .xls register becomes once converted (read as xlsx). The first
// byte picks. The rows read are copied into a new SQLite register, as the
// offer of a copy does, and that register reads back the same rows.
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#include "FuzzKit.h"
#include "FuzzSink.h"
#include "MdbReader.h"
#include "RegLucr.h"
#include "RegLucrStores.h"

namespace {

using namespace plovit::cadastre;

// The rows of one store, read as ReadRegLucrRows reads a kind it may open.
bool StoreRows(int kind, const QString& path, const TOptRegLucr& opt, QList<QStringList>& rows) {
  std::unique_ptr<reglucr::TStore> store = reglucr::MakeStore(kind, path, opt.RegLucrCols, opt.NumeTab, u';');
  if (!store) std::abort();
  QString err;
  bool found = false;
  if (!store->Open(err, found)) return false;
  rows = store->Rows();
  store->Abort();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  plovit::fuzz::FuzzQuietSink();
  const size_t kind = plovit::fuzz::FuzzPick(data, size, 2);
  const TOptRegLucr opt;
  const QString dir = plovit::fuzz::FuzzFolder();
  QList<QStringList> rows;
  if (kind == 0) {
    const QString mdb = plovit::fuzz::FuzzFile(data, size, QStringLiteral("registru.accdb"));
    const QString copy = dir + QStringLiteral("/read.sqlite");
    QFile::remove(copy);
    QString why;
    if (!MdbTableToSqlite(mdb, opt.NumeTab, copy, &why)) {
      if (why.isEmpty()) std::abort();  // a refusal says why
      return 0;
    }
    if (!StoreRows(rlkSqlite, copy, opt, rows)) return 0;
  } else {
    const QString xlsx = plovit::fuzz::FuzzFile(data, size, QStringLiteral("registru.xlsx"));
    bool found = false;
    QString err;
    if (!ReadRegLucrRows(xlsx, opt.RegLucrCols, opt.NumeTab, rows, found, err)) return 0;
  }
  const QString target = dir + QStringLiteral("/copy.sqlite");
  QFile::remove(target);
  QString err;
  if (!reglucr::NewSqliteRegister(target, QString(), opt.RegLucrCols, opt.NumeTab, err, &rows)) return 0;
  QList<QStringList> again;
  if (!StoreRows(rlkSqlite, target, opt, again)) {
    std::fprintf(stderr, "the copy does not read\n");
    std::abort();
  }
  // Each row read comes back with its fields (as many as the copy has
  // columns, a NULL as an empty text); a row without fields is not copied.
  // The date and fee columns are SQL numbers and dates, whose text SQLite
  // may write in its own form ("1.50" as 1.5): their texts are not compared.
  const auto textColumn = [&](int i) {
    const TTipInfoRegLucr t = opt.RegLucrCols[size_t(i)].TipInfo;
    return t != tirlDataLucr && t != tirlDataCer && t != tirlDataSol && t != tirlTaxe;
  };
  int k = 0;
  for (const QStringList& r : rows) {
    if (r.isEmpty()) continue;
    if (k >= again.size()) std::abort();
    for (int i = 0; i < std::min<int>(TOptRegLucr::kColCount, int(r.size())); ++i)
      if (textColumn(i) && again[k].value(i) != r[i] && !(r[i].isNull() && again[k].value(i).isEmpty())) {
        std::fprintf(stderr, "row %d field %d: %s became %s\n", k, i, qPrintable(r[i]), qPrintable(again[k].value(i)));
        std::abort();
      }
    ++k;
  }
  if (k != again.size()) std::abort();
  return 0;
}
