#include "ValEntry.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "WorkRowStore.h"

namespace plovit::cadastre {

TValReportStart PrepareValReportArgs(const TValReportArgs& args) {
  TValReportStart s;
  s.Args = args;
  if (s.Args.TipCopie.isEmpty()) s.Args.TipCopie = QStringLiteral(". . . . . . . . . . . . . . . .");
  if (s.Args.NrSect.isEmpty()) s.Args.NrSect = QStringLiteral(". . . . . . .");
  if (!args.FileName.isEmpty()) {
    const QFileInfo fi(args.FileName);
    const QString base = fi.suffix().isEmpty() ? fi.fileName() : fi.completeBaseName();
    const QString dir = fi.path();
    s.ReportName = (args.FileName.contains(u'/') ? dir + u'/' : QString()) + base + QStringLiteral(" - Raport calcul valori");
  }
  s.PerHectarePage = args.Mode == tmUAT;
  return s;
}

QString UatSectorRange(const TWorkRowStore& grid) {
  std::optional<qlonglong> lo, hi;
  for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
    bool ok = false;
    const qlonglong v = grid.Cell(2, r).trimmed().toLongLong(&ok);
    // Only the whole numbers a sector may carry: a negative one would also
    // make the range text unreadable ("-5-9").
    if (!ok || v < 0 || v > 2147483647) continue;
    lo = lo ? std::min(*lo, v) : v;
    hi = hi ? std::max(*hi, v) : v;
  }
  if (!lo) return {};
  return *lo == *hi ? QString::number(*lo) : QString::number(*lo) + u'-' + QString::number(*hi);
}

}  // namespace plovit::cadastre
