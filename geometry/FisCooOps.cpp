// Operations of the coordinate list on its loaded records: the processed
// positions written for the CAD side, code interpretation with the report
// widths, sorting by name, removal of common points and the bounding box.
#include "FisCoo.h"
#include "SafeSave.h"

#include "FctStr.h"
#include "FisCod.h"
#include "FisUtil.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>
#include <numeric>

namespace plovit {

namespace {

// Lets the window process its pending messages every hundred records when
// the operation runs on the user-interface thread.
void KeepResponsive(int i) {
  if (i % 100 != 0) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (app && QThread::currentThread() == app->thread()) QCoreApplication::processEvents();
}

QString NoBar(QString s) { return s.replace(u'|', u'-'); }

// Number of digits before the decimal point of the largest value: divided by
// ten while it is not strictly between -1 and 1.
int32_t IntegerDigits(double v) {
  int32_t n = 0;
  if (!std::isfinite(v)) return 0;
  while (!(v > -1 && v < 1)) {
    v /= 10;
    ++n;
  }
  return n;
}

}  // namespace

QString TCoo::GetLinCooPozProcesata(int i) const {
  const TRecCoo& r = E[i];
  QString name = r.dp;
  if (name.contains(u' ') || name.contains(u',') || name.contains(u';') || name.contains(FChCsv))
    name = u'"' + name + u'"';
  auto fix = [](double v, int d) { return QString::number(v, 'f', std::max(0, d)); };
  const QString scale = r.NmBlk.isEmpty() && r.NmShp.isEmpty() ? QString() : fix(r.SymbScale, 15);
  // A vertical bar inside a field would shift the fields after it.
  const QStringList f{NoBar(name),
                      fix(r.x, FNrZecCoo),
                      fix(r.y, FNrZecCoo),
                      fix(r.z, FNrZecCoo_Cota),
                      NoBar(r.cod1),
                      NoBar(r.cod2),
                      r.codSuprap ? QStringLiteral("D") : QStringLiteral("N"),
                      fix(r.xs, FNrZecCoo + 1),
                      fix(r.ys, FNrZecCoo + 1),
                      NoBar(r.NmBlk),
                      NoBar(r.NmShp),
                      scale,
                      NoBar(r.ValAttr)};
  return f.join(u'|');
}

bool TCoo::SaveToPozProcFile() {
  const QString name = FFileName.trimmed();
  if (name.isEmpty()) return true;
  QStringList lines;
  lines.reserve(E.size());
  for (int i = 0; i < E.size(); ++i) lines.append(GetLinCooPozProcesata(i));
  TSaveResult saved;
  const bool ok = SaveListToFile(lines, name, FDefaultEncoding, &saved);
  if (!ok) FLastError = saved.Reason;
  return ok;
}

void TCoo::TradCodAndSetMinMaxChar() {
  TCodeTable& t = CodeTable();
  t.MaxCodeDescrWidth = 0;
  t.CoordDigits = 0;
  t.HeightDigits = 0;
  if (E.isEmpty()) return;
  double maxXY = -kOpenBound, maxZ = -kOpenBound;
  for (TRecCoo& r : E) {
    t.MaxPointNameWidth = std::max<int32_t>(t.MaxPointNameWidth, int32_t(r.dp.size()));
    InterpretPointCode(r.cod1, r.cod2, r.gcod);
    t.MaxCodeDescrWidth = std::max<int32_t>(t.MaxCodeDescrWidth, int32_t(r.cod2.size()));
    // Values that are not finite take no part in the widths.
    for (double v : {r.x, r.y})
      if (std::isfinite(v)) maxXY = std::max(maxXY, v);
    if (std::isfinite(r.z)) maxZ = std::max(maxZ, r.z);
  }
  t.CoordDigits = IntegerDigits(maxXY);
  t.HeightDigits = IntegerDigits(maxZ);
}

void TCoo::ReordoneazaPcte() {
  if (E.isEmpty()) return;
  BeginProgress(int(E.size()));
  qsizetype w = 0;
  for (const TRecCoo& r : E) w = std::max(w, r.dp.size());
  QStringList keys;
  keys.reserve(E.size());
  for (int i = 0; i < E.size(); ++i) {
    StepProgress(i);
    KeepResponsive(i);
    QString prefix, number, suffix;
    SplitNameNumber(E[i].dp, prefix, number, suffix);
    // Names beginning with digits sort after every text prefix, empty names last.
    if (prefix.isEmpty()) prefix = QChar(number.isEmpty() ? char16_t(0xDBFF) : char16_t(0xDBFE));
    keys.append(prefix + number.rightJustified(w, u'0') + suffix);
  }
  if (!FTerminated) {
    std::vector<int> order(E.size());
    std::iota(order.begin(), order.end(), 0);
    // QString's ordering compares UTF-16 code units, case-sensitively.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    QList<TRecCoo> sorted;
    sorted.reserve(E.size());
    for (int k : order) sorted.append(E[k]);
    E = std::move(sorted);
  }
  EndProgress();
}

int TCoo::ElimPcteComune(double dmin, bool includeTestDP, const QString& strInfo,
                         const TChangeLabelEvent& onChangeLabel) {
  const int n = int(E.size());
  BeginProgress(n - 1);
  int removed = 0;
  for (int j = 0; j + 1 < n; ++j) {
    if (FTerminated) return removed;
    StepProgress(j);
    KeepResponsive(j);
    const TRecCoo& a = E[j];
    if (!a.codOn) continue;
    for (int k = j + 1; k < n; ++k) {
      TRecCoo& b = E[k];
      if (!b.codOn) continue;
      if (!(std::fabs(a.x - b.x) < dmin && std::fabs(a.y - b.y) < dmin && std::fabs(a.z - b.z) < dmin))
        continue;
      if (includeTestDP && a.dp != b.dp) continue;
      b.codOn = false;
      ++removed;
      if (onChangeLabel) {
        QString caption = strInfo;
        const qsizetype dots = caption.indexOf(QStringLiteral("..."));
        if (dots >= 0) caption.replace(dots, 3, QString::number(removed));
        onChangeLabel(this, caption);
      }
    }
  }
  if (removed > 0) {
    QList<TRecCoo> kept;
    kept.reserve(n - removed);
    for (const TRecCoo& r : E)
      if (r.codOn) kept.append(r);
    E = std::move(kept);
  }
  EndProgress();
  return removed;
}

int TCoo::ElimPcteComune(int nrZec, bool includeTestDP, const QString& strInfo,
                         const TChangeLabelEvent& onChangeLabel) {
  return ElimPcteComune(1.0 / std::pow(10.0, nrZec), includeTestDP, strInfo, onChangeLabel);
}

void TCoo::GetMinMax(double& xmin, double& ymin, double& xmax, double& ymax) const {
  xmin = ymin = xmax = ymax = 0;
  if (E.isEmpty()) return;
  xmin = xmax = E[0].x;
  ymin = ymax = E[0].y;
  for (const TRecCoo& r : E) {
    xmin = std::min(xmin, r.x);
    xmax = std::max(xmax, r.x);
    ymin = std::min(ymin, r.y);
    ymax = std::max(ymax, r.y);
  }
}

}  // namespace plovit
