#include "CooRows.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "FctStr.h"
#include "ModelSettings.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

TParcela* ParcelaCoo = nullptr;

namespace {

constexpr int kRowsYes = 6;

QString& ExchangeOverride() {
  static QString f;
  return f;
}

// The rows read into the parcel: the data row of each point kept, so that a
// fault found on the outline selects the row it came from.
struct TReadRows {
  QList<int> RowOfPoint;
  int Row(int point) const { return point >= 0 && point < RowOfPoint.size() ? RowOfPoint[point] : -1; }
};

void Select(const TCooSelect& select, bool zone, int row, int col) {
  if (select) select(TCooCell{zone, row, col});
}

bool ReadRows(const TCooRows& rows, TParcela& p, TReadRows& read, const TCooSelect& select) {
  for (int i = 0; i < rows.size(); ++i) {
    const TCooRow& r = rows[i];
    const bool hasName = !r.Name.trimmed().isEmpty(), hasN = !r.North.trimmed().isEmpty(),
               hasE = !r.East.trimmed().isEmpty();
    if (!hasName && !hasN && !hasE) continue;
    double n = 0, e = 0;
    if (hasName && hasN && hasE) {
      if (ReadCooNumber(r.North, kCooReadBound, n) != TCooNum::Ok) {
        Select(select, false, i, kCooColNorth);
        ShowMsgVUD(102);
        return false;
      }
      if (ReadCooNumber(r.East, kCooReadBound, e) != TCooNum::Ok) {
        Select(select, false, i, kCooColEast);
        ShowMsgVUD(103);
        return false;
      }
      TParcPoint pt;
      pt.FNoPt = r.Name.trimmed();
      pt.X = e;
      pt.Y = n;
      const int before = p.CountPoint();
      p.AddPoint(pt);
      if (p.CountPoint() > before) read.RowOfPoint.push_back(i);
      continue;
    }
    // Partly filled: the first cell that is missing or not a number.
    if (!hasName) {
      Select(select, false, i, kCooColName);
      ShowMsgVUD(101);
    } else if (ReadCooNumber(r.North, kCooColBound, n) != TCooNum::Ok) {
      Select(select, false, i, kCooColNorth);
      ShowMsgVUD(102);
    } else {
      Select(select, false, i, kCooColEast);
      ShowMsgVUD(103);
    }
    return false;
  }
  return true;
}

QString PointName(const TParcela& p, int index) {
  return index >= 0 && index < p.CountPoint() ? p.GetPoint(index).FNoPt : QString();
}

bool Ask(int number, const QString& a1 = QString(), const QString& a2 = QString()) {
  return AskQuestionVUD(number, a1, a2) == kRowsYes;
}

// Questions 331, 333 and 334 over the points read.
bool AskCooComune(const TParcela& p, const TReadRows& read, int interval, const TCooSelect& select) {
  int i1 = -1, i2 = -1;
  if (p.VerifCooComune(interval, i1, i2)) {
    Select(select, false, read.Row(i2), kCooColName);
    if (!Ask(331, PointName(p, i1), PointName(p, i2))) return false;
  }
  return true;
}

bool AskZeroAndCountry(const TParcela& p, const TReadRows& read, const TCooSelect& select) {
  int idx = -1;
  if (p.VerifCooZero(idx)) {
    Select(select, false, read.Row(idx), kCooColName);
    if (!Ask(333, PointName(p, idx))) return false;
  }
  idx = -1;
  if (!p.IsInsideRomania(idx)) {
    Select(select, false, read.Row(idx), kCooColName);
    if (!Ask(334, PointName(p, idx))) return false;
  }
  return true;
}

// The zone rows of an unchecked zone into the parcel's extent.
bool AcceptZone(const TCooParcOptions& o, TParcela& p, const TReadRows& read, const TCooSelect& select) {
  p.FUsePointsSize = o.UsePointsSize;
  if (o.UsePointsSize) {
    p.SetMinMaxForAllPoints();
    return true;
  }
  double n[2] = {0, 0}, e[2] = {0, 0};
  for (int z = 0; z < 2; ++z) {
    const TCooRow r = z < o.ZoneRows.size() ? o.ZoneRows[z] : TCooRow();
    if (ReadCooNumber(r.North, kCooColBound, n[z]) != TCooNum::Ok) {
      Select(select, true, z, kCooColNorth);
      ShowMsgVUD(102);
      return false;
    }
    if (ReadCooNumber(r.East, kCooColBound, e[z]) != TCooNum::Ok) {
      Select(select, true, z, kCooColEast);
      ShowMsgVUD(103);
      return false;
    }
  }
  p.FXmin = std::min(e[0], e[1]);
  p.FXmax = std::max(e[0], e[1]);
  p.FYmin = std::min(n[0], n[1]);
  p.FYmax = std::max(n[0], n[1]);
  for (int z = 0; z < 2; ++z) {
    TParcela corner;
    corner.AddPoint(e[z], n[z]);
    int idx = -1;
    if (!corner.IsInsideRomania(idx)) {
      Select(select, true, z, kCooColName);
      const QString caption = z < o.ZoneRows.size() && !o.ZoneRows[z].Name.isEmpty()
                                  ? o.ZoneRows[z].Name
                                  : QString::fromUtf8(z == 0 ? "Minim" : "Maxim");
      if (!Ask(334, caption)) return false;
    }
  }
  TParcela rect;
  rect.AddPoint(p.FXmin, p.FYmin);
  rect.AddPoint(p.FXmax, p.FYmin);
  rect.AddPoint(p.FXmax, p.FYmax);
  rect.AddPoint(p.FXmin, p.FYmax);
  int idx = -1;
  if (rect.PointOutsideFromParcela(&p, false, idx)) {
    Select(select, false, read.Row(idx), kCooColName);
    if (!Ask(339, PointName(p, idx))) return false;
  }
  return true;
}

}  // namespace

QString CooCellText(double v) {
  if (RoundCoo) return RealToStrFix(v, NrZecCoo);
  return TrimDecZerosMin(RealToStrFix(v, 8), 1);
}

QString CooPanelText(double v, bool fixedDecimals) {
  const QString t = RealToStrFix(v, RoundCoo ? NrZecCoo : 8);
  return fixedDecimals ? t : TrimDecZerosMin(t, 1);
}

TCooRows CooRowsFromParcela(const TParcela& p) {
  TCooRows rows;
  for (int i = 0; i < p.CountPoint(); ++i) {
    const TParcPoint pt = p.GetPoint(i);
    rows.push_back({pt.GetStrNoPt(), CooCellText(pt.Y), CooCellText(pt.X)});
  }
  return rows;
}

TCooNum ReadCooNumber(const QString& text, double bound, double& value) {
  value = 0;
  QString t = text.trimmed();
  if (t.isEmpty()) return TCooNum::Empty;
  if (t.contains(u',')) {
    if (t.count(u',') != 1 || t.contains(u'.')) return TCooNum::Bad;
    t.replace(u',', u'.');
  }
  double v = 0;
  if (!TryStrToReal(t, v) || !std::isfinite(v) || std::fabs(v) > bound) return TCooNum::Bad;
  value = v;
  return TCooNum::Ok;
}

QString NormCooNumberText(const QString& text) {
  double v = 0;
  if (ReadCooNumber(text, kCooColBound, v) != TCooNum::Ok) return text;
  QString t = text.trimmed();
  t.replace(u',', u'.');
  return t;
}

bool PasteCooRows(const QString& text, TCooRows& rows, TCooPasteFault* fault) {
  TCooRows out;
  const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
  for (int li = 0; li < lines.size(); ++li) {
    QString line = lines[li];
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    const QStringList cells = line.split(u'\t');
    if (cells.size() != 2 && cells.size() != 3) {
      if (fault) *fault = {li, -1, int(cells.size()), line};
      return false;
    }
    TCooRow r;
    const int off = cells.size() == 3 ? 1 : 0;
    if (off) r.Name = cells[0].trimmed();
    QString* dst[2] = {&r.North, &r.East};
    for (int k = 0; k < 2; ++k) {
      const QString& c = cells[off + k];
      double v = 0;
      if (ReadCooNumber(c, kCooColBound, v) == TCooNum::Bad) {
        if (fault) *fault = {li, k == 0 ? kCooColNorth : kCooColEast, int(cells.size()), c.trimmed()};
        return false;
      }
      *dst[k] = NormCooNumberText(c);
    }
    out.push_back(r);
  }
  rows = out;
  return true;
}

TCooRows TCooZone::ToRows() const {
  return {{QString(), CooCellText(MinN), CooCellText(MinE)}, {QString(), CooCellText(MaxN), CooCellText(MaxE)}};
}

TCooZone ZoneFromRows(const TCooRows& rows) {
  TCooZone z;
  bool anyN = false, anyE = false;
  for (const TCooRow& r : rows) {
    double v = 0;
    if (ReadCooNumber(r.North, kCooColBound, v) == TCooNum::Ok) {
      z.MinN = anyN ? std::min(z.MinN, v) : v;
      z.MaxN = anyN ? std::max(z.MaxN, v) : v;
      anyN = true;
    }
    if (ReadCooNumber(r.East, kCooColBound, v) == TCooNum::Ok) {
      z.MinE = anyE ? std::min(z.MinE, v) : v;
      z.MaxE = anyE ? std::max(z.MaxE, v) : v;
      anyE = true;
    }
  }
  return z;
}

TCooZone ZoneFromLine(double x1, double y1, double x2, double y2) {
  return {std::min(y1, y2), std::min(x1, x2), std::max(y1, y2), std::max(x1, x2)};
}

bool AcceptCooParc(const TCooRows& rows, const TCooParcOptions& o, TParcela& target, const TCooSelect& select) {
  TParcela p;
  p.CopyFrom(&target);
  const bool usePts = target.FUsePointsSize;
  const double xmin = target.FXmin, ymin = target.FYmin, xmax = target.FXmax, ymax = target.FYmax;
  p.ClearAll(false);  // the CAD handle and the colour stay
  if (!o.IsTeren) p.FNumar = o.NrConstr;
  TReadRows read;
  if (!ReadRows(rows, p, read, select)) return false;
  if (p.CountPoint() == 0) {
    ShowMsgVUD(104);
    return false;
  }
  if (p.CountPoint() <= 2) {
    ShowMsgVUD(105);
    return false;
  }
  if (std::fabs(p.Area()) < 1e-8) {
    ShowMsgVUD(106);
    return false;
  }
  int i1 = -1, i2 = -1;
  if (p.VerifNumeComune(i1, i2)) {
    Select(select, false, read.Row(i2), kCooColName);
    if (!o.AllowDblNr) {
      ShowMsgVUD(107, PointName(p, i2));
      return false;
    }
    if (!Ask(330, PointName(p, i2))) return false;
  }
  if (!AskCooComune(p, read, 2, select)) return false;
  QString s1, s2;
  if (p.VerifAutoIntersect(s1, s2)) {
    Select(select, false, 0, kCooColName);
    if (!Ask(332, s1, s2)) return false;
  }
  if (!AskZeroAndCountry(p, read, select)) return false;
  if (o.ShowZone) {
    if (!AcceptZone(o, p, read, select)) return false;
  } else {
    // Without the zone panel the parcel keeps its zone as it was.
    p.FUsePointsSize = usePts;
    if (usePts)
      p.SetMinMaxForAllPoints();
    else
      p.FXmin = xmin, p.FYmin = ymin, p.FXmax = xmax, p.FYmax = ymax;
  }
  target.CopyFrom(&p);
  return true;
}

bool AcceptCooInv(const TCooRows& rows, TParcela& target, const TCooSelect& select) {
  TParcela p;
  p.FColor = target.FColor;
  TReadRows read;
  if (!ReadRows(rows, p, read, select)) return false;
  int i1 = -1, i2 = -1;
  if (p.VerifNumeComune(i1, i2)) {
    Select(select, false, read.Row(i2), kCooColName);
    if (!Ask(330, PointName(p, i2))) return false;
  }
  if (!AskCooComune(p, read, 0, select)) return false;
  if (!AskZeroAndCountry(p, read, select)) return false;
  target.ClearAll(true);
  target.CopyFrom(&p);
  return true;
}

QStringList CooRequestLines(WindowHandle answerTo, WindowHandle requester, const QString& flag1,
                            const QString& flag2) {
  QStringList l{QString::number(answerTo), QString::number(requester)};
  if (!flag1.isEmpty()) {
    l << flag1;
    if (!flag2.isEmpty()) l << flag2;
  }
  return l;
}

QString CooExchangeFile() {
  if (!ExchangeOverride().isEmpty()) return ExchangeOverride();
  const QFileInfo fi(QCoreApplication::applicationFilePath());
  return fi.absolutePath() + u'/' + fi.completeBaseName() + QStringLiteral(".$$$");
}

void SetCooExchangeFile(const QString& fileName) { ExchangeOverride() = fileName; }

}  // namespace plovit::cadastre
