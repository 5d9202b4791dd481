#include "GridFileSID.h"

#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <new>

namespace coordix::geogrid {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool ParseReal(const char* b, const char* e, double& v) {
  if (b < e && *b == '+') ++b;
  const auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

bool ParseReal(const QByteArray& t, double& v) {
  const QByteArray s = t.trimmed();
  return ParseReal(s.constData(), s.constData() + s.size(), v);
}

// An angle written as degrees, minutes and seconds (45°30'00", the degree
// sign in UTF-8 or Latin-1), as ISG headers in "dms" units give them.
bool ParseDms(const QByteArray& t, double& v) {
  QByteArray s = t.trimmed();
  const bool neg = s.startsWith('-');
  if (neg || s.startsWith('+')) s = s.mid(1);
  s.replace("\xC2\xB0", " ").replace('\xB0', ' ').replace('\'', ' ').replace('"', ' ');
  const QByteArrayList f = s.simplified().split(' ');
  if (f.size() != 3) return false;
  double d, m, sec;
  if (!ParseReal(f[0], d) || !ParseReal(f[1], m) || !ParseReal(f[2], sec) || m >= 60 || sec >= 60) return false;
  v = (d + m / 60 + sec / 3600) * (neg ? -1 : 1);
  return true;
}

// A header line "key : value" or "key = value": the value after the first of
// the preferred separator, else after the other one.
QByteArray ValueAfter(const QByteArray& line, char first, char second) {
  qsizetype k = line.indexOf(first);
  if (k < 0) k = line.indexOf(second);
  return k < 0 ? QByteArray() : line.mid(k + 1).trimmed();
}

QByteArray Simplified(const QByteArray& line) { return line.simplified().toUpper(); }
}  // namespace

bool TTextScanner::Token(const char*& b, const char*& e) {
  const char* p = FText.constData();
  const qsizetype n = FText.size();
  while (FPos < n && IsSpace(p[FPos])) ++FPos;
  if (FPos >= n) return false;
  const qsizetype s = FPos;
  while (FPos < n && !IsSpace(p[FPos])) ++FPos;
  b = p + s;
  e = p + FPos;
  return true;
}

bool TTextScanner::ReadReal(double& v) {
  const char *b, *e;
  return Token(b, e) && ParseReal(b, e, v);
}

bool TTextScanner::ReadInt(std::int64_t& v) {
  const char *b, *e;
  if (!Token(b, e)) return false;
  if (b < e && *b == '+') ++b;
  const auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e;
}

bool TTextScanner::ReadLine(QByteArray& line) {
  const qsizetype n = FText.size();
  if (FPos >= n) return false;
  qsizetype e = FText.indexOf('\n', FPos);
  if (e < 0) e = n;
  line = FText.mid(FPos, e - FPos);
  if (line.endsWith('\r')) line.chop(1);
  FPos = e < n ? e + 1 : n;
  return true;
}

bool TGridFileSID::IsValidValue(double v) const {
  if (FGridFileExtType == gfeISG || FGridFileExtType == gfeASC) return std::abs(v - FNoData) >= 0.1;
  // Surfer marks a blank node with 1.70141e38.
  if (FGridFileExtType == gfeSURF) return std::abs(v) < 1.7e38;
  return true;
}

double TGridFileSID::GetNodeValue(int Icol, int Jrow) {
  if (!IndexIsInside(Icol, Jrow)) return 0;
  const std::int64_t k = NodeIndex(FGridDirection, Icol, Jrow);
  if (k < 0 || k >= std::int64_t(FValues.size())) return 0;
  return FValues[size_t(k)];
}

// Reads the header of the variant into the geometry; rows and cols are the
// node counts. Returns the grid code.
int TGridFileSID::ReadHeader(TTextScanner& s, std::int64_t& rows, std::int64_t& cols) {
  FGridDirection = gdXsdYsj;
  switch (FGridFileExtType) {
    case gfeSID: {
      double sLat, sLon;
      if (!s.ReadInt(rows) || !s.ReadInt(cols) || !s.ReadReal(maxY) || !s.ReadReal(minX) ||
          !s.ReadReal(sLat) || !s.ReadReal(sLon))
        return kGridRead;
      stepY = sLat / 60;
      stepX = sLon / 60;
      minY = maxY - double(rows - 1) * stepY;
      maxX = minX + double(cols - 1) * stepX;
      break;
    }
    case gfeGRD:
    case gfeGRI:
      if (!s.ReadReal(minY) || !s.ReadReal(maxY) || !s.ReadReal(minX) || !s.ReadReal(maxX) ||
          !s.ReadReal(stepY) || !s.ReadReal(stepX))
        return kGridRead;
      rows = AxisCount(minY, maxY, stepY);
      cols = AxisCount(minX, maxX, stepX);
      break;
    case gfeISG: {
      QByteArray line;
      bool begun = false;
      while (s.ReadLine(line))
        if (line.contains("begin_of_head")) { begun = true; break; }
      if (!begun) return kGridSignature;
      FUnitFactor = 1;
      rows = cols = 0;
      const char* numKeys[] = {"lat min", "lat max", "lon min", "lon max", "nrows",
                               "ncols",   "delta lat", "delta lon", "nodata"};
      while (s.ReadLine(line) && !line.contains("end_of_head")) {
        const QByteArray text = ValueAfter(line, ':', '=');
        if (line.contains("model name")) ModelName = QString::fromUtf8(text);
        if (line.contains("model type")) ModelType = QString::fromUtf8(text);
        if (line.contains("reference")) Reference = QString::fromUtf8(text);
        if (line.contains("format")) FormatVer = QString::fromUtf8(ValueAfter(line, '=', ':'));
        // The units of the values are on the "units" line (older files) or the
        // "data units" line; "coord units" gives the units of the positions.
        qsizetype sep = line.indexOf(':');
        if (sep < 0) sep = line.indexOf('=');
        const QByteArray key = sep < 0 ? QByteArray() : line.left(sep).trimmed().toLower();
        if (key == "units" || key == "data units") {
          Units = QString::fromUtf8(text);
          const QString u = Units.toLower();
          FUnitFactor = u == "feet" || u == "foot" || u == "ft" ? 0.3048 : 1;
        }
        for (int k = 0; k < 9; ++k) {
          if (!line.contains(numKeys[k])) continue;
          const QByteArray v = ValueAfter(line, '=', ':');
          double d;
          if (k == 4 || k == 5) {
            bool ok = false;
            const qlonglong n = v.toLongLong(&ok);
            if (!ok) return kGridRead;
            (k == 4 ? rows : cols) = n;
            break;
          }
          if (!ParseReal(v, d) && !(k < 8 && ParseDms(v, d))) return kGridRead;
          double* dst[] = {&minY, &maxY, &minX, &maxX, nullptr, nullptr, &stepY, &stepX, &FNoData};
          *dst[k] = d;
          break;
        }
      }
      // Nodes lie on the extent's edges (lat max = lat min + (nrows - 1) steps)
      // or, when the extent spans nrows whole cells, at the cells' centres.
      auto centred = [](double lo, double hi, double step, std::int64_t n) {
        return n > 0 && step > 0 && std::abs(lo + step * double(n) - hi) < 1e-6 * step &&
               std::abs(lo + step * double(n - 1) - hi) >= 1e-6 * step;
      };
      if (centred(minY, maxY, stepY, rows)) minY += stepY / 2;
      if (centred(minX, maxX, stepX, cols)) minX += stepX / 2;
      maxY = minY + stepY * double(rows - 1);
      maxX = minX + double(cols - 1) * stepX;
      break;
    }
    case gfeGSF: {
      std::int64_t ci, ri;
      if (!s.ReadReal(minY) || !s.ReadReal(minX) || !s.ReadReal(maxY) || !s.ReadReal(maxX) ||
          !s.ReadInt(ci) || !s.ReadInt(ri))
        return kGridRead;
      // The counts are of intervals.
      if (ci <= 0 || ri <= 0) return kGridRead;
      stepX = (maxX - minX) / double(ci);
      stepY = (maxY - minY) / double(ri);
      cols = ci + 1;
      rows = ri + 1;
      FGridDirection = gdXsdYjs;
      break;
    }
    case gfeASC: {
      // Up to six "KEY value" lines; the first line beginning with a number is
      // data, so a header without its NODATA_VALUE line loses no row.
      rows = cols = 0;
      double xll = 0, yll = 0;
      bool xCorner = false, yCorner = false;
      QByteArray line;
      for (int i = 0; i < 6; ++i) {
        const qsizetype at = s.Pos();
        if (!s.ReadLine(line)) break;
        const QByteArray l = Simplified(line);
        if (l.isEmpty() || !std::isalpha(static_cast<unsigned char>(l[0]))) {
          s.SetPos(at);
          break;
        }
        const QByteArray v = l.mid(l.indexOf(' ') + 1).trimmed();
        bool ok = true;
        if (l.contains("NCOLS")) cols = v.toLongLong(&ok);
        else if (l.contains("NROWS")) rows = v.toLongLong(&ok);
        else if (l.contains("XLLCORNER") || l.contains("XLLCENTER")) {
          ok = ParseReal(v, xll);
          xCorner = l.contains("XLLCORNER");
        } else if (l.contains("YLLCORNER") || l.contains("YLLCENTER")) {
          ok = ParseReal(v, yll);
          yCorner = l.contains("YLLCORNER");
        } else if (l.contains("CELLSIZE")) ok = ParseReal(v, stepX);
        else if (l.contains("NODATA_VALUE")) ok = ParseReal(v, FNoData);
        if (!ok) return kGridRead;
      }
      if (rows == 0 || cols == 0 || std::abs(xll) < 1e-8 || std::abs(yll) < 1e-8 ||
          std::abs(stepX) < 1e-8 || std::abs(FNoData) < 1e-8)
        return kGridSignature;
      stepY = stepX;
      // A corner is the outer corner of the lower-left cell, whose node lies
      // half a cell inside it.
      minX = xCorner ? xll + stepX / 2 : xll;
      minY = yCorner ? yll + stepY / 2 : yll;
      maxY = minY + stepY * double(rows - 1);
      maxX = minX + double(cols - 1) * stepX;
      break;
    }
    case gfeSURF: {
      QByteArray line;
      if (!s.ReadLine(line) || !line.contains("DSAA")) return kGridSignature;
      double zlo, zhi;
      if (!s.ReadInt(cols) || !s.ReadInt(rows) || !s.ReadReal(minX) || !s.ReadReal(maxX) ||
          !s.ReadReal(minY) || !s.ReadReal(maxY) || !s.ReadReal(zlo) || !s.ReadReal(zhi))
        return kGridRead;
      if (cols < 2 || rows < 2) return kGridRead;
      stepX = (maxX - minX) / double(cols - 1);
      stepY = (maxY - minY) / double(rows - 1);
      FGridDirection = gdXsdYjs;
      break;
    }
  }
  return 0;
}

void TGridFileSID::InitGridFile(const QString& FileName, TGridFileExtType AGridFileExtType,
                                bool ReadOnlyHeader) {
  FGridFileExtType = AGridFileExtType;
  FNoData = -9999;
  FUnitFactor = 1;
  FCache.Reset();
  FValues.clear();
  FValues.shrink_to_fit();
  ClearCounts();
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) {
    MsgErr = kGridRead;
    return;
  }
  std::int64_t rows = 0, cols = 0;
  try {
    TTextScanner s(f.readAll());
    f.close();
    const int rc = ReadHeader(s, rows, cols);
    if (rc) {
      MsgErr = rc;
      ClearCounts();
      return;
    }
    // Checked before anything is sized: positive finite steps, counts that
    // fit, and no more nodes than the rest of the text can hold (a number and
    // a separator at least).
    const std::int64_t nodes = rows > 0 && cols > 0 && rows < (1 << 30) && cols < (1 << 30)
                                   ? CheckedNodes(cols, rows, std::int64_t(1) << 31)
                                   : 0;
    if (nodes == 0 || !(stepX > 0) || !(stepY > 0) || !std::isfinite(stepX) ||
        !std::isfinite(stepY) || !std::isfinite(minX) || !std::isfinite(minY) ||
        !std::isfinite(maxX) || !std::isfinite(maxY)) {
      MsgErr = kGridRead;
      ClearCounts();
      return;
    }
    FIsAllLong = maxX - minX >= 359.99999999999;
    FIsAllLat = maxY - minY >= 179.99999999999;
    if (!ReadOnlyHeader) {
      if (nodes > (s.Remaining() + 1) / 2) {
        MsgErr = kGridRead;
        ClearCounts();
        return;
      }
      FValues.resize(size_t(nodes));
      for (auto& v : FValues) {
        if (!s.ReadReal(v)) {
          MsgErr = kGridRead;
          FValues.clear();
          ClearCounts();
          return;
        }
        // Feet are turned into metres; a no-data node stays no-data.
        if (FUnitFactor != 1 && std::abs(v - FNoData) >= 0.1) v *= FUnitFactor;
      }
    }
    RowCount = int(rows);
    ColCount = int(cols);
    ElemCount = nodes;
  } catch (const std::bad_alloc&) {
    MsgErr = kGridMemory;
    FValues.clear();
    ClearCounts();
    return;
  }
  Name = QFileInfo(FileName).completeBaseName();
  SetLimits(FInterpolMeth);
}

}  // namespace coordix::geogrid
