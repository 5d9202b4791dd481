#include "GridFileNZGD.h"

#include "CxUtil.h"
#include "ZipArchive.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <new>

namespace coordix::geogrid {

namespace {

constexpr double kA = 6378137.0, kRf = 298.257222101;

QByteArrayList SplitLines(const QByteArray& text) {
  QByteArrayList l = text.split('\n');
  for (QByteArray& s : l)
    if (s.endsWith('\r')) s.chop(1);
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

bool Real(const QByteArray& t, double& v) {
  bool ok = false;
  v = t.trimmed().toDouble(&ok);
  return ok && std::isfinite(v);
}

QString FolderOf(const QString& entry) {
  const qsizetype k = entry.lastIndexOf('/');
  return k < 0 ? QString() : entry.left(k);
}
QString FileOf(const QString& entry) { return entry.mid(entry.lastIndexOf('/') + 1); }

// The component table: a heading row and comma-separated cells (blank lines
// are not rows).
TCsvArray ComponentTable(const QByteArrayList& lines) {
  QStringList text;
  for (const QByteArray& l : lines)
    if (!l.trimmed().isEmpty()) text << QString::fromUtf8(l);
  return TCsvArray(text, u',');
}

}  // namespace

int ReadZipTextEntries(const QString& path, const QString& ext, std::vector<TZipTextEntry>& out,
                       std::int64_t maxEntry, std::int64_t maxTotal) {
  out.clear();
  const plovit::TZipReader z(path);
  if (!z.IsOpen()) return kGridRead;
  std::vector<std::pair<QString, int>> names;
  for (int i = 0; i < z.Count(); ++i) {
    const QString s = z.Name(i);
    if (s.isEmpty()) return kGridRead;
    if (s.endsWith(ext, Qt::CaseInsensitive)) names.emplace_back(s, i);
  }
  std::sort(names.begin(), names.end());
  std::int64_t total = 0;
  for (const auto& [name, idx] : names) {
    const std::int64_t size = z.Size(idx);
    if (size < 0) return kGridRead;
    // Declared sizes are checked before anything is read; the reader itself
    // never reads more than the entry's limit.
    if (size > maxEntry || (total += size) > maxTotal) return kGridMemory;
    QByteArray data;
    if (!z.Read(idx, data, maxEntry)) return kGridRead;
    out.push_back({name, SplitLines(data)});
  }
  return 0;
}

bool TGridFileNZGDcsv::ReadNodeValues(const QByteArrayList& f, double& dE, double& dN, double& dU) const {
  switch (FGridDimension) {
    case gd1D: return Real(f.value(2), dU);
    case gd2D: return Real(f.value(2), dE) && Real(f.value(3), dN);
    case gd3D:
      if (!Real(f.value(2), dE) || !Real(f.value(3), dN)) return false;
      if (f.size() > 4 && !f[4].trimmed().isEmpty()) return Real(f[4], dU);
      dU = 0;
      return true;
    default: return false;
  }
}

void TGridFileNZGDcsv::InitGridFile(const QString& FileName) {
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) {
    ClearCounts();
    MsgErr = kGridRead;
    return;
  }
  InitGridFile(SplitLines(f.readAll()), QFileInfo(FileName).completeBaseName());
}

void TGridFileNZGDcsv::InitGridFile(const QByteArrayList& lines, const QString& GridName) {
  ClearCounts();
  FCache.Reset();
  FPoints.clear();
  Name = GridName;
  minX = minY = 1.6e306;
  maxX = maxY = -1.6e306;
  std::int64_t rows = 0, cols = 0;
  double pLon = 0, pLat = 0, e = 0, n = 0, u = 0;
  bool firstLine = true;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArrayList f = lines[i].split(',');
    double lon, lat;
    if (!Real(f.value(0), lon) || !Real(f.value(1), lat)) continue;
    if (ReadNodeValues(f, e, n, u)) FPoints.push_back({e, n, u});
    minX = std::min(minX, lon); maxX = std::max(maxX, lon);
    minY = std::min(minY, lat); maxY = std::max(maxY, lat);
    if (firstLine || std::abs(lat - pLat) > 1e-11) ++rows;
    if (firstLine || std::abs(lon - pLon) > 1e-11) ++cols;
    firstLine = false;
    pLon = lon;
    pLat = lat;
  }
  const std::int64_t count = std::int64_t(FPoints.size());
  if (count == 0) {
    MsgErr = kGridRead;
    return;
  }
  if (count / rows < 2) rows = count / std::max<std::int64_t>(cols, 1);
  else cols = count / rows;
  if (rows * cols != count || rows < 2 || cols < 2) {
    MsgErr = kGridBSize;
    FPoints.clear();
    return;
  }
  ColCount = int(cols);
  RowCount = int(rows);
  ElemCount = count;
  stepX = (maxX - minX) / double(cols - 1);
  stepY = (maxY - minY) / double(rows - 1);
  SetLimits(FInterpolMeth);
}

void TGridFileNZGDcsv::InitGridFile(const QByteArrayList& lines, const QString& GridName, double AminX,
                                    double AminY, double AmaxX, double AmaxY, int AColCount, int ARowCount) {
  ClearCounts();
  FCache.Reset();
  FPoints.clear();
  Name = GridName;
  minX = AminX; minY = AminY; maxX = AmaxX; maxY = AmaxY;
  double e = 0, n = 0, u = 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArrayList f = lines[i].split(',');
    if (f.value(0).trimmed().isEmpty() || f.value(1).trimmed().isEmpty()) continue;
    if (ReadNodeValues(f, e, n, u)) FPoints.push_back({e, n, u});
  }
  const std::int64_t count = std::int64_t(FPoints.size());
  if (count == 0) {
    MsgErr = kGridRead;
    return;
  }
  if (AColCount < 2 || ARowCount < 2 || std::int64_t(AColCount) * ARowCount != count || !(AmaxX > AminX) ||
      !(AmaxY > AminY)) {
    MsgErr = kGridBSize;
    FPoints.clear();
    return;
  }
  ColCount = AColCount;
  RowCount = ARowCount;
  ElemCount = count;
  stepX = (maxX - minX) / double(ColCount - 1);
  stepY = (maxY - minY) / double(RowCount - 1);
  SetLimits(FInterpolMeth);
}

bool TGridFileNZGDcsv::GetNodeValue(int Icol, int Jrow, double& dX, double& dY, double& dH) {
  dX = dY = dH = 0;
  const std::int64_t k = NodeIndex(gdXsdYjs, Icol, Jrow);
  if (!IndexIsInside(Icol, Jrow) || k >= std::int64_t(FPoints.size())) return true;
  dX = FPoints[size_t(k)][0];
  dY = FPoints[size_t(k)][1];
  dH = FGridDimension == gd2D ? 0 : FPoints[size_t(k)][2];
  return true;
}

double TGridFileNZGDcsv::TimeFactor(double t) const {
  switch (Ftime_func) {
    case tftVelocity: return t - Ftime0;
    case tftStep: return t < Ftime0 ? Ffactor0 : Ffactor1;
    case tftRamp: {
      if (t <= Ftime0) return Ffactor0;
      if (t >= Ftime1) return Ffactor1;
      const double s = Ftime1 > Ftime0 ? (Ffactor1 - Ffactor0) / (Ftime1 - Ftime0) : 0;
      return Ffactor0 + (t - Ftime0) * s;
    }
    case tftDecay: {
      if (Fdecay <= 0) return 1;
      if (std::abs(Ftime1) < 1e-8)
        return t <= Ftime0 ? Ffactor0 : Ffactor0 + (Ffactor1 - Ffactor0) * (1 - std::exp(Fdecay * (Ftime0 - t)));
      if (t <= Ftime0) return Ffactor0;
      if (t >= Ftime1) return Ffactor1;
      const double c = 1 - std::exp(Fdecay * (Ftime0 - Ftime1));
      return c == 0 ? 1 : Ffactor0 + (Ffactor1 - Ffactor0) * (1 - std::exp(Fdecay * (Ftime0 - t))) / c;
    }
  }
  return 1;
}

void TGridFileNZGDcsv::CalcNEtoBL(double Y, double& dE, double& dN) {
  const double b = kA * (1 - 1 / kRf), ab2 = (kA * b) * (kA * b);
  const double phi = Y / kDeg;
  const double w = std::sqrt(std::pow(b * std::sin(phi), 2) + std::pow(kA * std::cos(phi), 2));
  dE = dE * w / (kA * kA * std::cos(phi)) * kDeg;
  dN = dN * w * w * w / ab2 * kDeg;
}

bool TGridFileNZGDcsv::doInterpolationTimeFunc(double X, double Y, double Epoch, double& dX, double& dY,
                                               double& dH, bool ConvertNEtoBL) {
  dX = dY = dH = 0;
  // The factor follows the epoch of each call.
  const double ft = TimeFactor(Epoch);
  if (std::abs(ft) < 1e-16) return true;
  const int before = MsgErr;
  doInterpolation(X, Y, dX, dY, dH);
  if (MsgErr != before) return false;
  dX *= -ft;
  dY *= -ft;
  dH *= -ft;
  if (ConvertNEtoBL && (FGridDimension == gd2D || FGridDimension == gd3D)) CalcNEtoBL(Y, dX, dY);
  return true;
}

void TGridFileNZGD2000::InitGridFile(const QString& FileName) {
  FElemCount = 0;
  FTotNoOfGrids = 0;
  FLstComponentId.clear();
  FLstComponentName.clear();
  FGrids.clear();
  std::vector<TZipTextEntry> entries;
  if (const int rc = ReadZipTextEntries(FileName, ".csv", entries)) {
    FMsgErr = rc;
    return;
  }
  if (entries.empty()) {
    FMsgErr = kGridRead;
    return;
  }
  for (const TZipTextEntry& table : entries) {
    if (FileOf(table.Name).toUpper() != "COMPONENT.CSV" || table.Lines.isEmpty()) continue;
    const TCsvArray t = ComponentTable(table.Lines);
    if (t.RowCount() == 0) continue;
    FLstComponentName << FolderOf(table.Name);
    const int compIndex = int(FLstComponentName.size()) - 1;
    for (int r = 0; r < t.RowCount(); ++r) {
      if (t.GetStrCell(r, QStringLiteral("version_revoked")).trimmed() != "0") continue;
      const QString file1 = t.GetStrCell(r, QStringLiteral("file1")).trimmed();
      const auto grid = std::find_if(entries.begin(), entries.end(), [&](const TZipTextEntry& e) {
        return FileOf(e.Name).compare(file1, Qt::CaseInsensitive) == 0;
      });
      if (file1.isEmpty() || grid == entries.end()) continue;
      const QString type = t.GetStrCell(r, QStringLiteral("displacement_type")).trimmed().toUpper();
      const TGridDimension dim = type == "3D" ? gd3D : type == "HORIZONTAL" ? gd2D : type == "VERTICAL" ? gd1D : gdNone;
      auto g = std::make_unique<TGridFileNZGDcsv>(FInterpolMeth, dim);
      QString base = FileOf(grid->Name);
      base = base.left(base.lastIndexOf('.'));
      g->InitGridFile(grid->Lines, FolderOf(grid->Name) + "\\" + base, t.GetExtCell(r, QStringLiteral("min_lon")), t.GetExtCell(r, QStringLiteral("min_lat")),
                      t.GetExtCell(r, QStringLiteral("max_lon")), t.GetExtCell(r, QStringLiteral("max_lat")), t.GetIntCell(r, QStringLiteral("npoints1")),
                      t.GetIntCell(r, QStringLiteral("npoints2")));
      g->Fcompindex = compIndex;
      g->Fcomponent = t.GetIntCell(r, QStringLiteral("component"));
      g->Fpriority = t.GetIntCell(r, QStringLiteral("priority"));
      const QString tf = t.GetStrCell(r, QStringLiteral("time_function")).trimmed().toLower();
      g->Ftime_func = tf == "step" ? tftStep : tf == "ramp" ? tftRamp : tf == "decay" ? tftDecay : tftVelocity;
      g->Ftime0 = StrToDecimalYear(t.GetStrCell(r, QStringLiteral("time0")).trimmed());
      g->Ftime1 = StrToDecimalYear(t.GetStrCell(r, QStringLiteral("time1")).trimmed());
      g->Ffactor0 = t.GetExtCell(r, QStringLiteral("factor0"));
      g->Ffactor1 = t.GetExtCell(r, QStringLiteral("factor1"));
      // Decay rates are real numbers (per year).
      g->Fdecay = t.GetExtCell(r, QStringLiteral("decay"));
      if (std::find(FLstComponentId.begin(), FLstComponentId.end(), g->Fcomponent) == FLstComponentId.end())
        FLstComponentId.push_back(g->Fcomponent);
      ++FTotNoOfGrids;
      FElemCount += g->ElemCount;
      const int err = g->MsgErr;
      FGrids.push_back(std::move(g));
      if (err) {
        FMsgErr = err;
        return;
      }
    }
  }
  std::sort(FLstComponentId.begin(), FLstComponentId.end());
}

void TGridFileNZGD2000::doInterpolation(double X, double Y, double Epoch, double& dX, double& dY, double& dH) {
  if (FGrids.empty() || FLstComponentId.empty() || FLstComponentName.isEmpty()) return;
  double sE = 0, sN = 0, sU = 0;
  auto add = [&](TGridFileNZGDcsv& g) {
    double e, n, u;
    if (g.doInterpolationTimeFunc(X, Y, Epoch, e, n, u, false)) {
      sE += e; sN += n; sU += u;
    }
    g.MsgErr = 0;  // a grid that cannot give a value contributes nothing
  };
  for (int i = 0; i < int(FLstComponentName.size()); ++i)
    for (int c : FLstComponentId) {
      if (c != 0) {
        TGridFileNZGDcsv* best = nullptr;
        for (auto& g : FGrids)
          if (g->Fcompindex == i && g->Fcomponent == c && g->PointInLimits(X, Y) &&
              (!best || g->Fpriority > best->Fpriority))
            best = g.get();
        for (auto& g : FGrids) g->MsgErr = 0;
        if (best) add(*best);
      } else {
        for (auto& g : FGrids) {
          if (g->Fcompindex == i && g->Fcomponent == 0 && g->PointInLimits(X, Y)) add(*g);
          g->MsgErr = 0;
        }
      }
    }
  dX = dY = dH = 0;
  if (FGridDimension == gd1D) dH = sU;
  if (FGridDimension == gd2D || FGridDimension == gd3D) {
    dX = sE;
    dY = sN;
    TGridFileNZGDcsv::CalcNEtoBL(Y, dX, dY);
  }
  if (FGridDimension == gd3D) dH = sU;
}

}  // namespace coordix::geogrid
