// The taken-over parcels' CSV file read from outside (the first byte picks
// the separator): a file that reads is written again and reads back to the
// same rows.
#include <QByteArray>

#include <cstdlib>

#include "FuzzKit.h"
#include "SavedParc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  const size_t kind = plovit::fuzz::FuzzPick(data, size, 3);
  const QChar sep = kind == 0 ? QLatin1Char(';') : kind == 1 ? QLatin1Char(',') : QLatin1Char('\t');
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const plovit::cadastre::TSavedParcCsv read = plovit::cadastre::ParseSavedParcCsv(bytes, sep);
  if (!read.Ok()) {
    if (!read.Rows.empty()) std::abort();  // a refused file gives nothing
    return 0;
  }
  for (const auto& row : read.Rows)
    if (row.size() != plovit::cadastre::kSavedParcFields) std::abort();
  // Written and read again: the same rows, once the written form's own
  // changes (double primes, "<BR>") are made.
  const plovit::cadastre::TSavedParcCsv again =
      plovit::cadastre::ParseSavedParcCsv(plovit::cadastre::SavedParcCsvBytes(read.Rows, sep), sep);
  const plovit::cadastre::TSavedParcCsv third =
      plovit::cadastre::ParseSavedParcCsv(plovit::cadastre::SavedParcCsvBytes(again.Rows, sep), sep);
  if (!again.Ok() || !third.Ok() || again.Rows != third.Rows) std::abort();
  return 0;
}
