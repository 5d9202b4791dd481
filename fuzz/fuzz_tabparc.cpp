// The parcel table's exchange file read from outside: rows of a file that
// reads give a total that is the sum of their displayed areas.
#include <QByteArray>
#include <QStringList>

#include <cmath>
#include <cstdlib>

#include "CadSideExchange.h"
#include "FuzzKit.h"
#include "TabParcData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  const size_t decimals = plovit::fuzz::FuzzPick(data, size, 9);
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QStringList lines;
  QString why;
  if (!plovit::cadastre::gui::DecodeExchangeText(bytes, lines, &why)) return 0;
  QList<plovit::cadastre::gui::TTabParcRow> rows;
  if (!plovit::cadastre::gui::ReadTabParcLines(lines, rows, &why)) {
    if (!rows.isEmpty() || why.isEmpty()) std::abort();
    return 0;
  }
  if (rows.size() != lines.size()) std::abort();
  double sum = 0;
  for (const auto& r : rows) {
    QList<plovit::cadastre::gui::TTabParcRow> one{r};
    sum += plovit::cadastre::gui::TotalDisplayedArea(one, int(decimals));
  }
  const double total = plovit::cadastre::gui::TotalDisplayedArea(rows, int(decimals));
  if (!std::isfinite(total) && std::isfinite(sum)) std::abort();
  if (std::isfinite(total) && total != sum) std::abort();
  (void)plovit::cadastre::gui::TabParcTextFile(rows, int(decimals), QLatin1Char(';'), QStringLiteral("T"));
  return 0;
}
