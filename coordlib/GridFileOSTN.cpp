#include "GridFileOSTN.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <new>

namespace coordix::geogrid {

namespace {

// Loads the node lines into lines; a first line that is a column heading
// (not beginning with a digit) is not a node. Returns the grid code.
int LoadLines(const QString& path, std::int64_t nodes, QByteArrayList& lines) {
  lines.clear();
  try {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return kGridRead;
    lines = f.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    if (!lines.isEmpty() && !(lines[0].trimmed().size() && std::isdigit(static_cast<unsigned char>(lines[0].trimmed()[0]))))
      lines.removeFirst();
  } catch (const std::bad_alloc&) {
    lines.clear();
    return kGridMemory;
  }
  if (lines.size() < nodes) {
    lines.clear();
    return kGridRead;
  }
  return 0;
}

// The n values and the flag of a line; false (no data) for a flag of 0 or
// below, a flag of 0 counting as data when a value is not zero.
bool ParseNode(const QByteArray& line, int n, double* v) {
  QByteArray rest = line;
  for (int k = 0; k < 3; ++k) {
    const qsizetype c = rest.indexOf(',');
    if (c >= 0) rest = rest.mid(c + 1);
  }
  const QByteArrayList f = rest.split(',');
  bool big = false;
  for (int k = 0; k < n; ++k) {
    v[k] = f.value(k).trimmed().toDouble();
    if (!std::isfinite(v[k])) v[k] = 0;
    big = big || std::abs(v[k]) >= 1e-4;
  }
  int flag = f.value(n).trimmed().toInt();
  if (flag == 0 && big) flag = 1;
  return flag > 0;
}

}  // namespace

bool OsGridGeometry(const QString& FileName, bool ostn, TGridBaseProp& g) {
  const QString name = QFileInfo(FileName).fileName().toUpper();
  int rows, cols;
  double x0, y0;
  if (ostn && (name.contains("OSTN02_OSGM02") || name.contains("OSTN15_OSGM15"))) {
    rows = 1251; cols = 701; x0 = 0; y0 = 0;
  } else if (!ostn && name == "OSGM02_NI.TXT") {
    rows = 201; cols = 251; x0 = 550000; y0 = 800000;
  } else if (!ostn && name == "OSGM02_ROI.TXT") {
    rows = 501; cols = 351; x0 = 400000; y0 = 500000;
  } else {
    return false;
  }
  g.RowCount = rows;
  g.ColCount = cols;
  g.ElemCount = std::int64_t(rows) * cols;
  g.minX = x0; g.maxX = x0 + 1000.0 * (cols - 1);
  g.minY = y0; g.maxY = y0 + 1000.0 * (rows - 1);
  g.stepX = g.stepY = 1000;
  return true;
}

void TGridFileOSTN::InitGridFile(const QString& FileName, bool ReadOnlyHeader) {
  ClearCounts();
  FCache.Reset();
  FLstLines.clear();
  if (!OsGridGeometry(FileName, true, *this)) return;
  if (!ReadOnlyHeader)
    if (const int rc = LoadLines(FileName, ElemCount, FLstLines)) {
      MsgErr = rc;
      ClearCounts();
      return;
    }
  Name = QFileInfo(FileName).completeBaseName();
  SetLimits(FInterpolMeth);
}

bool TGridFileOSTN::GetNodeValue(int Icol, int Jrow, double& dX, double& dY, double& dH) {
  dX = dY = 0;
  dH = 9999;
  const std::int64_t k = NodeIndex(gdXsdYjs, Icol, Jrow);
  if (!IndexIsInside(Icol, Jrow) || k >= FLstLines.size()) return true;
  double v[3];
  const bool data = ParseNode(FLstLines[qsizetype(k)], 3, v);
  dX = v[0];
  dY = v[1];
  dH = data ? v[2] : 9999;
  return true;
}

void TGridFileOSGM::InitGridFile(const QString& FileName, bool ReadOnlyHeader) {
  ClearCounts();
  FCache.Reset();
  FLstLines.clear();
  if (!OsGridGeometry(FileName, false, *this)) return;
  if (!ReadOnlyHeader)
    if (const int rc = LoadLines(FileName, ElemCount, FLstLines)) {
      MsgErr = rc;
      ClearCounts();
      return;
    }
  Name = QFileInfo(FileName).completeBaseName();
  SetLimits(FInterpolMeth);
}

double TGridFileOSGM::GetNodeValue(int Icol, int Jrow) {
  const std::int64_t k = NodeIndex(gdXsdYjs, Icol, Jrow);
  if (!IndexIsInside(Icol, Jrow) || k >= FLstLines.size()) return 9999;
  double v;
  return ParseNode(FLstLines[qsizetype(k)], 1, &v) ? v : 9999;
}

}  // namespace coordix::geogrid
