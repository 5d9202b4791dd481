#include "UATLimits.h"

#include "GenUATTable.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>

#include "CodesVUD.h"
#include "GenUATClip.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ModelStream.h"
#include "FctMat.h"
#include "FctStr.h"
#include "Geometry.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

TPoly2D PolyOf(const TParcela& p) {
  TPoly2D poly;
  for (const TParcPoint& pt : p.LstPoint()) poly.AddPoint(pt.X, pt.Y);
  poly.SetClosed(true);
  return poly;
}

bool StrictlyInside(const TPoly2D& poly, double x, double y) { return poly.PointIsInside(x, y, false, 1e-9); }

// The bisector direction at vertex i pointing away from the outline.
double OuterBisector(const TParcela& limit, const TPoly2D& poly, int i) {
  double a = limit.GetOrientBisPoint(i);
  const TParcPoint v = limit.GetPoint(i);
  if (StrictlyInside(poly, PolarX(v.X, a, 1), PolarY(v.Y, a, 1))) a += M_PI;
  return a;
}

bool ValidVertex(const TParcela& limit, int i) { return i >= 0 && i < limit.CountPoint(); }

QString Trimmed(const TWorkRowStore& rows, int col, int row) { return rows.Cell(col, row).trimmed(); }

}  // namespace

QStringList LimitKindNamesUAT() {
  QStringList names;
  for (int i = 0; i <= 4; ++i) names << CodeText(ctLimitType, i, 0);
  return names;
}

int GetTipLimUAT(const TWorkRowStore& rows, int row) {
  if (row < rows.FixedRows() || row >= rows.RowCount()) return -1;
  const uint8_t k = GetLimitTypeIndex(rows.Cell(kLimColKind, row));
  return k <= 4 ? int(k) : -1;
}

bool HasLstParcPoint(const TWorkRowStore& rows, int row) {
  return row >= rows.FixedRows() && row < rows.RowCount() && rows.Outline(row) != nullptr;
}

bool HasLimitPoints(const TWorkRowStore& rows, int row) {
  return HasLstParcPoint(rows, row) && rows.Outline(row)->CountPoint() > 0;
}

bool IsHandleWithoutOutline(const TWorkRowStore& rows, int col, int row) {
  return col == kLimColHandle && row >= rows.FixedRows() && row < rows.RowCount() && !rows.Cell(col, row).isEmpty() &&
         !HasLstParcPoint(rows, row);
}

QString LimCellHintUAT(const TWorkRowStore& rows, int col, int row, const std::function<bool(const QString&)>& fits,
                       const QString& noCoords) {
  if (row < rows.FixedRows() || row >= rows.RowCount()) return {};
  const QString t = rows.Cell(col, row);
  switch (col) {
    case kLimColHandle: return IsHandleWithoutOutline(rows, col, row) ? noCoords : QString();
    case kLimColDesc:
    case kLimColKind: return !t.isEmpty() && fits && !fits(t) ? t : QString();
    case kLimColArea: return UATAreaHint(t);
    default: return {};
  }
}

TVecLimUAT ReadVecLimCellUAT(const QString& cell) {
  TVecLimUAT v;
  if (cell.trimmed().isEmpty() || !v.LoadFromCsvString(cell, u',')) return TVecLimUAT();
  return v;
}

QString WriteVecLimCellUAT(const TVecLimUAT& vec) { return vec.HasValue() ? vec.SaveToCsvString(u',') : QString(); }

TLimToolStateUAT LimToolStateUAT(const TWorkRowStore& rows, int row) {
  TLimToolStateUAT s;
  const int k = GetTipLimUAT(rows, row);
  const bool h = HasLstParcPoint(rows, row);
  bool anyOutline = false, anyIntravOutline = false;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (!HasLstParcPoint(rows, r)) continue;
    anyOutline = true;
    if (GetTipLimUAT(rows, r) == tluIntravilan) anyIntravOutline = true;
  }
  s.AddObs = s.AddNotare = h && k != tluSelectie;
  s.RapIntrav = s.ChgAdrIntrav = h && k == tluIntravilan;
  s.ChkOutIntrav = k == tluIntravilan ||
                   (row >= rows.FixedRows() && row < rows.RowCount() && !Trimmed(rows, kLimColKind, row).isEmpty() &&
                    anyIntravOutline);
  s.SelImob = h || anyOutline;
  s.SelTarla = k == tluTarla;
  return s;
}

TLimCheckUAT IsValidDrawDate(const TWorkRowStore& rows, int32_t sirutaUAT,
                             const std::function<int32_t(int32_t, const QString&)>& localityOf) {
  TLimCheckUAT res;
  const auto fail = [&](int no, int col, int row, const QString& a1 = QString(), const QString& a2 = QString()) {
    res.Ok = false;
    res.MsgNo = no;
    res.Col = col;
    res.Row = row;
    res.Text = GetMsgVUD(no, a1, a2);
    return res;
  };
  const int first = rows.FixedRows(), n = rows.RowCount();
  std::vector<int> used;
  for (int r = first; r < n; ++r)
    if (!rows.RowIsEmpty(r)) used.push_back(r);
  if (used.empty()) return res;
  // Duplicate handles; "0" (an outline joined from properties) and empty ones never clash.
  for (size_t i = 0; i < used.size(); ++i) {
    const QString a = Trimmed(rows, kLimColHandle, used[i]);
    if (a.isEmpty() || a == u"0") continue;
    for (size_t j = i + 1; j < used.size(); ++j)
      if (Trimmed(rows, kLimColHandle, used[j]).compare(a, Qt::CaseInsensitive) == 0)
        return fail(1492, kLimColHandle, used[j], QString::number(used[i]), QString::number(used[j]));
  }
  for (int r : used)
    if (Trimmed(rows, kLimColDesc, r).isEmpty()) return fail(1612, kLimColDesc, r, QString::number(r));
  for (size_t i = 0; i < used.size(); ++i)
    for (size_t j = i + 1; j < used.size(); ++j)
      if (Trimmed(rows, kLimColDesc, used[i]) == Trimmed(rows, kLimColDesc, used[j]))
        return fail(1663, kLimColDesc, used[j], QString::number(used[i]), QString::number(used[j]));
  for (int r : used)
    if (GetTipLimUAT(rows, r) == tluTarla && Trimmed(rows, kLimColVec, r).isEmpty())
      return fail(1613, kLimColVec, r, QString::number(r));
  for (int r : used) {
    if (GetTipLimUAT(rows, r) != tluIntravilan) continue;
    const QString loc = Trimmed(rows, kLimColVec, r);
    if (loc.isEmpty()) return fail(3022, kLimColVec, r, QString::number(r));
    if (sirutaUAT != 0 && localityOf && localityOf(sirutaUAT, loc) == 0)
      return fail(3023, kLimColVec, r, loc, QString::number(r));
  }
  return res;
}

std::vector<std::unique_ptr<TParcela>> BuildSidePolygonsUAT(const TParcela& limitIn, const TVecLimUAT& vec) {
  std::vector<std::unique_ptr<TParcela>> out;
  const TParcela& limit = limitIn;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  for (int i = 0; i < limit.CountPoint(); ++i) {
    const TParcPoint p = limit.GetPoint(i);
    xmin = i ? std::min(xmin, p.X) : p.X;
    xmax = i ? std::max(xmax, p.X) : p.X;
    ymin = i ? std::min(ymin, p.Y) : p.Y;
    ymax = i ? std::max(ymax, p.Y) : p.Y;
  }
  const double d = 5 * std::max(xmax - xmin, ymax - ymin);
  const TPoly2D poly = PolyOf(limit);
  for (int s = 0; s < vec.GetCountVecLatUAT(); ++s) {
    const TVecLatUAT side = vec.GetVecLatUAT(s);
    auto p = std::make_unique<TParcela>();
    if (side.IndexVec >= 0 && side.IndexVec < vec.GetCountVecNumeUAT()) p->FCadHnd = vec.GetVecNumeUAT(side.IndexVec);
    if (limit.CountPoint() >= 3 && ValidVertex(limit, side.IndexFrom)) {
      const TParcPoint f = limit.GetPoint(side.IndexFrom);
      const double af = OuterBisector(limit, poly, side.IndexFrom);
      p->AddPoint(PolarX(f.X, af, d), PolarY(f.Y, af, d));
      if (ValidVertex(limit, side.IndexTo)) {
        limit.AddPointToParcela(side.IndexFrom, side.IndexTo, p.get());
        const TParcPoint t = limit.GetPoint(side.IndexTo);
        const double at = OuterBisector(limit, poly, side.IndexTo);
        p->AddPoint(PolarX(t.X, at, d), PolarY(t.Y, at, d));
      }
    }
    p->SetMinMaxForAllPoints();
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<TZoneSC> ZonesOfSidesUAT(const std::vector<std::unique_ptr<TParcela>>& polys) {
  std::vector<TZoneSC> zones;
  for (const auto& p : polys) zones.push_back({p.get(), p->FCadHnd});
  return zones;
}

TLimClipBlock CopyLimBlock(const TWorkRowStore& rows, int left, int top, int right, int bottom) {
  TLimClipBlock b;
  if (left > right || top > bottom) return b;
  QBuffer dev(&b.Payload);
  dev.open(QIODevice::WriteOnly);
  TRecWriter w(dev);
  w.I32(right - left + 1);
  w.I32(bottom - top + 1);
  QStringList lines;
  for (int r = top; r <= bottom; ++r) {
    QStringList line;
    for (int c = left; c <= right; ++c) {
      line << rows.Cell(c, r);
      const TParcela* o = c == kLimColHandle ? rows.Outline(r) : nullptr;
      w.U8(o ? 1 : 0);
      if (o) o->SaveToStream(w);
    }
    lines << line.join(QLatin1Char('\t'));
  }
  b.Text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  return b;
}

void AddObjectsFromClipboard(TWorkRowStore& rows, int col, int row, int nRows, TClipMemType kind,
                             const TUATClipPayload& objects) {
  if (kind == cmtNone) return;
  const int j = kLimColHandle - col;  // the payload's column that lands on the handles
  if (j < 0 || j >= objects.Width) return;
  for (int i = 0; i < nRows && i < objects.Height; ++i) {
    const int r = row + i;
    if (r < rows.FixedRows() || r >= rows.RowCount()) continue;
    // The outline of the pasted cell; the stamps of a UAT table's rows are not the limits'.
    const TParcela* o = objects.At(j, i).Outline.get();
    if (!o && !rows.Outline(r)) continue;
    std::unique_ptr<TParcela> copy;
    if (o) {
      copy = std::make_unique<TParcela>();
      copy->CopyFrom(o);
      copy->SetCentroid(false);
      copy->SetMinMaxForAllPoints();
    }
    rows.SetOutlineRecorded(r, std::move(copy));
  }
}

bool PasteLimBlock(TWorkRowStore& rows, int col, int row, const QString& text, TClipMemType kind,
                   const QByteArray& payload, QString* why) {
  int cols = 0, nrows = 0;
  UATClipTextArea(text, cols, nrows);
  TUATClipPayload objects;
  if (kind != cmtNone && !ReadUATClipPayload(kind, payload, cols, nrows, objects, why)) return false;
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (t.endsWith(u'\n')) t.chop(1);
  const QStringList lines = t.split(u'\n');
  rows.BeginUndoStep();
  int handleLines = 0;  // the pasted lines that reach the handle column
  for (int i = 0; i < lines.size(); ++i) {
    const int r = row + i;
    if (r < rows.FixedRows() || r >= rows.RowCount()) continue;
    const QStringList cells = lines[i].split(u'\t');
    for (int j = 0; j < cells.size(); ++j) {
      const int c = col + j;
      if (c < rows.FixedCols() || c >= rows.ColCount()) continue;
      if (rows.Cell(c, r) != cells[j]) rows.SetCellRecorded(c, r, cells[j]);
      if (c == kLimColHandle) handleLines = i + 1;
    }
  }
  AddObjectsFromClipboard(rows, col, row, handleLines, kind, objects);
  rows.EndUndoStep();
  return true;
}

TLimTextsUAT DefaultLimitTextsUAT(int kind, const QString& uatName, const QString& locality, const QString& desc) {
  TLimTextsUAT t;
  const QString q1 = QString::fromUtf8("\u201E"), q2 = QString::fromUtf8("\u201D");
  switch (kind) {
    case tluUAT:
      t.Part = QString::fromUtf8("Imobil traversat de limita dintre unităţile administrativ-teritoriale ") + q1 +
               uatName + q2 + QString::fromUtf8(" şi ") + q1 + "..." + q2 + ".";
      t.Whole = QString::fromUtf8("Imobil traversat de limita dintre unităţile administrativ-teritoriale ") + q1 +
                uatName + q2 + QString::fromUtf8(" şi ") + q1 + "..." + q2 + " " +
                QString::fromUtf8("şi de limita dintre unităţile administrativ-teritoriale ") + q1 + uatName + q2 +
                QString::fromUtf8(" şi ") + q1 + "..." + q2 + " .";
      break;
    case tluIntravilan:
      t.Part = QString::fromUtf8("Imobil aflat parţial în intravilanul localităţii ") +
               (locality.isEmpty() ? QStringLiteral("...") : locality);
      t.Whole = QString::fromUtf8("Imobil aflat în intravilanul localităţii ") +
                (locality.isEmpty() ? QStringLiteral("...") : locality);
      break;
    case tluCoridor: {
      const QString d = desc.isEmpty() ? QStringLiteral("...") : desc;
      t.Part = QString::fromUtf8("Se notează suprapunerea parţială cu coridorul de expropriere ") + q1 + d + q2 + ".";
      t.Whole = QString::fromUtf8("Se notează suprapunerea integrală cu coridorul de expropriere ") + q1 + d + q2 + ".";
      break;
    }
    default: break;
  }
  return t;
}

// ---- the tarla limit joined from parcels

namespace {

void SplitSidesAtVerticesUAT(std::vector<std::unique_ptr<TPoly2D>>& polys) {
  constexpr double kTol = 1e-6;
  struct TBox {
    double x0, y0, x1, y1;
  };
  std::vector<TBox> boxes;
  for (const auto& p : polys) {
    TBox b{1e300, 1e300, -1e300, -1e300};
    for (int i = 0; i < p->Count(); ++i) {
      const TPt2DRec v = p->GetPoint(i);
      b.x0 = std::min(b.x0, v.X), b.y0 = std::min(b.y0, v.Y), b.x1 = std::max(b.x1, v.X), b.y1 = std::max(b.y1, v.Y);
    }
    boxes.push_back(b);
  }
  for (size_t i = 0; i < polys.size(); ++i) {
    TPoly2D& p = *polys[i];
    TPoly2D out;
    out.SetClosed(true);
    const int n = p.Count();
    for (int k = 0; k < n; ++k) {
      const TPt2DRec a = p.GetPoint(k), b = p.GetPoint((k + 1) % n);
      out.AddPoint(a.X, a.Y);
      const double dx = b.X - a.X, dy = b.Y - a.Y, len2 = dx * dx + dy * dy;
      if (len2 <= kTol * kTol) continue;
      std::vector<std::pair<double, TPt2DRec>> on;
      for (size_t j = 0; j < polys.size(); ++j) {
        if (j == i) continue;
        const TBox& bj = boxes[j];
        if (bj.x0 > std::max(a.X, b.X) + kTol || bj.x1 < std::min(a.X, b.X) - kTol ||
            bj.y0 > std::max(a.Y, b.Y) + kTol || bj.y1 < std::min(a.Y, b.Y) - kTol)
          continue;
        for (int m = 0; m < polys[j]->Count(); ++m) {
          const TPt2DRec v = polys[j]->GetPoint(m);
          const double t = ((v.X - a.X) * dx + (v.Y - a.Y) * dy) / len2;
          if (t <= 0 || t >= 1) continue;
          const double cx = a.X + t * dx - v.X, cy = a.Y + t * dy - v.Y;
          if (cx * cx + cy * cy > kTol * kTol) continue;
          const double len = std::sqrt(len2);
          if (t * len <= kTol || (1 - t) * len <= kTol) continue;
          on.push_back({t, v});
        }
      }
      std::sort(on.begin(), on.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
      for (size_t q = 0; q < on.size(); ++q) {
        if (q > 0 && std::fabs(on[q].second.X - on[q - 1].second.X) <= kTol &&
            std::fabs(on[q].second.Y - on[q - 1].second.Y) <= kTol)
          continue;
        out.AddPoint(on[q].second.X, on[q].second.Y);
      }
    }
    if (out.Count() != n) p.CopyFrom(&out);
  }
}

}  // namespace

TTarlaJoinUAT JoinTarlaParcelsUAT(const TImobile& found) {
  TTarlaJoinUAT res;
  std::vector<std::unique_ptr<TPoly2D>> polys;
  TLstPoly2D list;
  for (int i = 0; i < found.Count(); ++i) {
    const TImobil* im = found[i];
    const TParcela* land = im ? im->GetParcela(0) : nullptr;
    if (!land || land->CountPoint() < 3) continue;
    auto poly = std::make_unique<TPoly2D>(PolyOf(*land));
    if (poly->NeedReversedOrientCW()) poly->Reverse();
    list.push_back(poly.get());
    polys.push_back(std::move(poly));
  }
  res.Parcels = int(polys.size());
  if (polys.empty()) return res;
  // A neighbour's vertex lying on a side (a T-junction) becomes a vertex of
  // that side too: the outline routine joins parcels along shared vertices.
  SplitSidesAtVerticesUAT(polys);
  TPoly2D out;
  int errIndex = 0;
  if (polys.size() == 1) {
    out.CopyFrom(polys.front().get());
  } else {
    MakeOutlinePoly(list, &out, true, false, res.ErrCode, errIndex);
  }
  if (out.Count() >= 3 && out.NeedReversedOrientCW()) out.Reverse();
  for (int i = 0; i < out.Count(); ++i) res.Outline.push_back({out.GetPoint(i).X, out.GetPoint(i).Y});
  return res;
}

void SetJoinedTarlaOutlineUAT(TWorkRowStore& rows, int row, const TTarlaJoinUAT& join) {
  if (row < rows.FixedRows() || row >= rows.RowCount() || join.Outline.size() < 3) return;
  auto outline = std::make_unique<TParcela>();
  for (auto [x, y] : join.Outline) outline->AddPoint(x, y);
  outline->SetMinMaxForAllPoints();
  outline->SetCentroid(false);
  const QString area = RealToStrGen(outline->Area());
  rows.BeginUndoStep();
  rows.SetCellRecorded(kLimColHandle, row, QStringLiteral("0"));
  rows.SetOutlineRecorded(row, std::move(outline));
  rows.SetCellRecorded(kLimColArea, row, area);
  rows.EndUndoStep();
}

// ---- the tarla cell

std::vector<bool> TarlaTicksUAT(const QStringList& list, const QString& cell, const QString& sep) {
  std::vector<bool> ticks(size_t(list.size()), false);
  const QString s = sep.trimmed().isEmpty() ? sep : sep.trimmed();
  if (s.isEmpty()) return ticks;
  for (const QString& part : cell.split(s, Qt::SkipEmptyParts)) {
    const int i = list.indexOf(part.trimmed());
    if (i >= 0) ticks[size_t(i)] = true;
  }
  return ticks;
}

QString TarlaCellFromTicksUAT(const QStringList& list, const std::vector<bool>& ticks, const QString& sep) {
  QStringList out;
  for (int i = 0; i < list.size() && size_t(i) < ticks.size(); ++i)
    if (ticks[size_t(i)]) out << list[i];
  return out.join(sep);
}

namespace {

// The outline colour of a limit kind (0x00BBGGRR); -1 for a colour of its own.
int64_t KindColor(int kind) {
  switch (kind) {
    case tluUAT: return 0x000000FF;
    case tluIntravilan: return 0x00ED9564;  // RGB (100, 149, 237)
    case tluTarla: return 0x00007FFF;       // RGB (255, 127, 0)
    case tluCoridor: return 0x00EE82EE;     // RGB (238, 130, 238)
    default: return -1;
  }
}

}  // namespace

void LimitsAsPropertiesUAT(const TWorkRowStore& limits, TImobile& out,
                           const std::function<void(const TParcela&, const TVecLimUAT&)>& neighbours) {
  for (int r = limits.FixedRows(); r < limits.RowCount(); ++r) {
    const TParcela* o = limits.Outline(r);
    if (!o || o->CountPoint() == 0) continue;
    const int kind = GetTipLimUAT(limits, r);
    auto* im = new TImobil;
    auto* p = new TParcela;
    p->CopyFrom(o);
    p->SetIsTeren(true);
    p->FHasXYeti = false;
    p->SetCentroid(false);
    p->FOcen = p->FOeti = 0;  // the label along the X axis, whatever the outline's
    const int64_t color = KindColor(kind);
    if (color < 0)
      p->SetRandomColor();
    else
      p->FColor = int32_t(color);
    p->FTextColor = p->FColor;
    im->FIdTeren = limits.Cell(kLimColDesc, r);
    const QString tarla = limits.Cell(kLimColVec, r).trimmed();
    if (kind == tluTarla && !tarla.isEmpty()) im->FIdTeren = QStringLiteral("T: ") + tarla;
    im->FHtxteti = kind == tluUAT ? 200 : 100;
    im->FIdxTab = r;
    im->Parcele.Add(p);
    out.Add(im);
    if (kind == tluUAT && !tarla.isEmpty() && neighbours) {
      const TVecLimUAT vec = ReadVecLimCellUAT(limits.Cell(kLimColVec, r));
      if (vec.GetCountVecLatUAT() > 0 && vec.GetCountVecNumeUAT() > 0) neighbours(*p, vec);
    }
  }
}

}  // namespace plovit::cadastre::editing
