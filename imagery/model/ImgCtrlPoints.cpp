#include "ImgCtrlPoints.h"

#include "FctStr.h"
#include "LangLine.h"
#include "ImgTransform.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace plovit::imagery {

namespace {

const QString kError = QStringLiteral("*Error*");

QString Coord(double v, int decimals) { return TrimBlanks(FormatRealFix(v, 1, decimals)); }

// The value, then in pixels with two decimals: a residual under a pixel is
// not shown as none.
QString WithPixels(double v, double dpix, int decimals) {
  return Coord(v, decimals) + QLatin1Char('=') + Coord(v / dpix, 2) + LangLine(9290, "pixels");
}

bool Number(const QString& field, double& v) {
  bool ok = false;
  v = field.toDouble(&ok);
  return ok && std::isfinite(v);
}

// A coordinate with the decimals it has (the shortest text that reads back
// as the same number, 585011.565 as typed), one at least.
QString PointText(double v) {
  QString t = QString::number(v == 0 ? 0.0 : v, 'f', QLocale::FloatingPointShortest);
  if (!t.contains(QLatin1Char('.'))) t += QStringLiteral(".0");
  return t;
}

}  // namespace

int LeastCtrlPoints(int option) {
  static const int least[6] = {1, 4, 3, 4, 3, 5};
  return option >= 0 && option < 6 ? least[option] : 1;
}

TFitTexts ComputeCoefficients(int option, int decimals) {
  TImgTranRec& r = ImgTranRec;
  TFitTexts out;
  const int t = option == 1 ? 2 : option;
  RotateImgTranRec();
  SelectUsedPct();
  const int n = r.CountPctUtl();
  bool ok = n > 0 && !(option == 1 && n < 4);
  TCalcCoefTransf fit(std::max(n, 1), uint8_t(t));
  if (ok) ok = PreparePctForTransf(t);
  if (ok) {
    for (int k = 0; k < n; ++k) fit.SetPoint(k, r.FPs->GetPoint(k), r.FPd->GetPoint(k));
    ok = fit.CalcCoefTransf();
  }
  const double dpix = r.dpixU > 0 ? r.dpixU : 1;
  bool outside = false;
  int k = 0;
  for (int i = 0; i < r.CountPctTot(); ++i) {
    const bool used = i < r.PctUtilizat->Count() && r.PctUtilizat->GetBool(i);
    if (!used) {
      out.Residual << QString();
      continue;
    }
    if (!ok) {
      out.Residual << kError;
    } else if (t != 0) {
      out.Residual << WithPixels(fit.GetPointVxy(k), dpix, decimals);
    } else if (PctInsideImg(i)) {
      out.Residual << WithPixels(0, dpix, decimals);
    } else {
      out.Residual << kError;
      outside = true;
    }
    ++k;
  }
  out.So = ok && !outside ? WithPixels(fit.AbStand(), dpix, decimals) : kError;
  out.Ok = ok;
  return out;
}

QString FindDuplicateSourcePoints(int option) {
  const TImgTranRec& r = ImgTranRec;
  if (option != 0 && option != 1) return {};
  std::vector<int> used;
  for (int i = 0; i < r.CountPctTot(); ++i)
    if (i < r.PctUtilizat->Count() && r.PctUtilizat->GetBool(i)) used.push_back(i);
  for (size_t a = 0; a < used.size(); ++a)
    for (size_t b = a + 1; b < used.size(); ++b) {
      const TRealPoint2D p = r.Ps->GetPoint(used[a]), q = r.Ps->GetPoint(used[b]);
      if (std::fabs(p.X - q.X) < 1e-8 && std::fabs(p.Y - q.Y) < 1e-8)
        return QStringLiteral("%1,%2").arg(used[a] + 1).arg(used[b] + 1);
    }
  return {};
}

int StartCheck(int option, bool fitOk, QString& text) {
  text.clear();
  int used = 0;
  const TImgTranRec& r = ImgTranRec;
  for (int i = 0; i < r.CountPctTot(); ++i)
    if (i < r.PctUtilizat->Count() && r.PctUtilizat->GetBool(i)) ++used;
  if (fitOk && used > 0) return 0;
  if (used < LeastCtrlPoints(option)) {
    text = QString::number(LeastCtrlPoints(option));
    return 141;
  }
  return 140;
}

QString CtrlPointFileName(const QString& imageFile) {
  const QFileInfo fi(imageFile);
  const QString dir = fi.path();
  const QString base = fi.completeBaseName();
  const QString name = base + QStringLiteral(" (TransfPnt).csv");
  return dir == QLatin1String(".") && !imageFile.startsWith(QLatin1String("./"))
             ? name
             : dir + QLatin1Char('/') + name;
}

QStringList CtrlPointLines(const TImgTranRec& r, QChar sep) {
  QStringList lines;
  for (int i = 0; i < r.CountPctTot(); ++i) {
    if (!(i < r.PctUtilizat->Count() && r.PctUtilizat->GetBool(i))) continue;
    const TRealPoint2D s = r.Ps->GetPoint(i), d = r.Pd->GetPoint(i);
    QString l;
    for (double v : {s.X, s.Y, d.X, d.Y}) l += PointText(v) + sep;
    lines << l;
  }
  return lines;
}

QChar CtrlPointSeparator(const QString& file, QChar csvSep) {
  return QFileInfo(file).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0 ? csvSep
                                                                                           : QLatin1Char(' ');
}

bool ParseCtrlPointLine(const QString& line, QChar sep, TCtrlPoint& p) {
  static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
  QStringList f = sep == QLatin1Char(' ') || sep == QLatin1Char('\t')
                      ? line.trimmed().split(blanks, Qt::SkipEmptyParts)
                      : line.split(sep);
  for (QString& x : f) x = x.trimmed();
  while (!f.isEmpty() && f.last().isEmpty()) f.removeLast();
  double v[5];
  if (f.size() < 4) return false;
  // A leading name: a field that is no number, or a point number before four
  // coordinates.
  int from = 0;
  if (!Number(f[0], v[0])) {
    from = 1;
  } else if (f.size() == 5) {
    bool all = true;
    for (int i = 1; i < 5 && all; ++i) all = Number(f[i], v[i]);
    if (all) from = 1;
  }
  if (f.size() - from < 4) return false;
  for (int i = 0; i < 4; ++i)
    if (!Number(f[from + i], v[i])) return false;
  p.S = {v[0], v[1]};
  p.D = {v[2], v[3]};
  return true;
}

std::vector<TCtrlPoint> ParseCtrlPointText(const QString& text, QChar sep) {
  std::vector<TCtrlPoint> out;
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    TCtrlPoint p;
    if (ParseCtrlPointLine(line, sep, p)) out.push_back(p);
  }
  return out;
}

QStringList RecordWithCtrlPoints(const QStringList& record, const std::vector<TCtrlPoint>& points,
                                 bool replace) {
  if (record.size() <= 18) return record;
  TImgTranRec r;
  r.Read(record);
  if (replace) {
    r.Ps->Clear();
    r.Pd->Clear();
    r.PctUtilizat->Clear();
  }
  for (const TCtrlPoint& p : points) {
    r.Ps->AddPoint(p.S);
    r.Pd->AddPoint(p.D);
    r.PctUtilizat->AddBool(true);
  }
  const int nc = StrToIntDefRange(record[16], 0, 2147483647, 0);
  const int np = StrToIntDefRange(record[17], 0, 2147483647, 0);
  QStringList out = record.mid(0, 19);
  out[17] = QString::number(r.CountPctTot());
  // The clip lines as they were, then the points, then the rest.
  const qsizetype clipEnd = std::min<qsizetype>(19 + nc, record.size());
  out += record.mid(19, clipEnd - 19);
  for (int i = 0; i < r.CountPctTot(); ++i) {
    const TRealPoint2D s = r.Ps->GetPoint(i), d = r.Pd->GetPoint(i);
    out << QString(r.PctUtilizat->GetBool(i) ? QStringLiteral("T") : QStringLiteral("F")) +
               QLatin1Char(' ') + PointText(s.X) + QLatin1Char(' ') + PointText(s.Y) +
               QLatin1Char(' ') + PointText(d.X) + QLatin1Char(' ') + PointText(d.Y);
  }
  const qsizetype pointsEnd = std::min<qsizetype>(clipEnd + np, record.size());
  out += record.mid(pointsEnd);
  return out;
}

}  // namespace plovit::imagery
