#include "ImgGeoRef.h"

#include "ImageIO.h"
#include "SafeSave.h"

#include <QDir>
#include <QPainterPath>
#include <QPolygonF>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cmath>

namespace plovit::imagery {

namespace {

constexpr double kEps = 1e-8;

bool ToNumber(const QString& text, double& v) {
  bool ok = false;
  // A lower-case "e" is an exponent only inside a number QString reads whole.
  v = text.toDouble(&ok);
  return ok && std::isfinite(v);
}

}  // namespace

const QStringList& GeoRefExtensions() {
  static const QStringList ext{".blw", ".bpw", ".clw", ".c4w", ".dbw", ".e4w", ".eww",
                               ".fiw", ".fcw", ".g4w", ".gfw", ".i4w", ".isw", ".j2w",
                               ".jkw", ".jgw", ".mlw", ".miw", ".ptw", ".pxw", ".pgw",
                               ".rcw", ".rew", ".rtw", ".sdw", ".taw", ".tfw"};
  return ext;
}

QStringList OwnGeoRefExtensions(const QString& imageFile) {
  const QString ext = QFileInfo(imageFile).suffix().toLower();
  if (ext.size() < 2) return {};
  QStringList own{QLatin1Char('.') + ext.left(1) + ext.right(1) + QLatin1Char('w')};
  if (ext.size() == 4) own << QLatin1Char('.') + ext.left(1) + ext.mid(2, 1) + QLatin1Char('w');
  own << QLatin1Char('.') + ext + QLatin1Char('w');
  QStringList out;
  for (const QString& e : own)
    if (!out.contains(e)) out << e;
  return out;
}

bool ReadWorldFile(const QString& path, double v[6], TPoly2D& clip, bool& hasClip) {
  hasClip = false;
  clip.Clear();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.read(1 << 20);
  QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  if (lines.size() < 6) return false;
  for (int i = 0; i < 6; ++i)
    if (!ToNumber(lines[i].trimmed(), v[i])) v[i] = 0;
  std::vector<double> nums;
  for (qsizetype i = 6; i < lines.size(); ++i) {
    const QString l = lines[i].trimmed();
    double x;
    if (l.isEmpty() || l.startsWith(QLatin1Char(';')) || !ToNumber(l, x)) continue;
    nums.push_back(x);
  }
  if (nums.size() % 2) nums.pop_back();
  if (nums.size() == 4) {
    clip.AddPoint(nums[0], nums[1]);
    clip.AddPoint(nums[0], nums[3]);
    clip.AddPoint(nums[2], nums[3]);
    clip.AddPoint(nums[2], nums[1]);
  } else if (nums.size() > 4) {
    for (size_t i = 0; i + 1 < nums.size(); i += 2) {
      const int n = clip.Count();
      if (n > 0 && std::fabs(clip.GetPoint(n - 1).X - nums[i]) < kEps &&
          std::fabs(clip.GetPoint(n - 1).Y - nums[i + 1]) < kEps)
        continue;
      clip.AddPoint(nums[i], nums[i + 1]);
    }
    while (clip.Count() > 1 && std::fabs(clip.GetPoint(0).X - clip.GetPoint(clip.Count() - 1).X) < kEps &&
           std::fabs(clip.GetPoint(0).Y - clip.GetPoint(clip.Count() - 1).Y) < kEps)
      clip.DeletePoint(clip.Count() - 1);
  }
  if (clip.Count() > 0) {
    clip.SetClosed(true);
    hasClip = true;
  }
  return true;
}

bool ReadGeoRefFile(const QString& imageFile, TElemImg& e) {
  const QFileInfo fi(imageFile);
  // The folder's names by their lower-case form: a world file is found
  // whatever the letter case of either name.
  QHash<QString, QString> names;
  for (const QString& n : fi.absoluteDir().entryList(QDir::Files | QDir::Hidden))
    names.insert(n.toLower(), n);
  const QString base = fi.completeBaseName().toLower();
  QStringList order = OwnGeoRefExtensions(imageFile);
  for (const QString& x : GeoRefExtensions())
    if (!order.contains(x)) order << x;
  int w = 0, h = 0;
  if (!documents::GetImgSizeFromHeader(fi.absoluteFilePath(), w, h) || w <= 0 || h <= 0) return false;
  for (const QString& x : order) {
    const auto it = names.constFind(base + x);
    if (it == names.constEnd()) continue;
    const QString path = fi.absoluteDir().filePath(it.value());
    double v[6];
    TPoly2D clip;
    bool hasClip = false;
    if (!ReadWorldFile(path, v, clip, hasClip)) continue;
    e = TElemImg{};
    e.FileName = fi.absoluteFilePath();
    e.FileGeoRef = path;
    e.FileSize = fi.size();
    e.W = uint32_t(w);
    e.H = uint32_t(h);
    e.a1 = v[0];
    e.b1 = v[1];
    e.a2 = v[2];
    e.b2 = v[3];
    e.a0 = v[4];
    e.b0 = v[5];
    e.HasClip = hasClip;
    e.PolyImgClip = clip;
    const double p0x = e.a0 - e.a1 / 2 + e.a2 * (h - 0.5), p0y = e.b0 - e.b1 / 2 + e.b2 * (h - 0.5);
    const double p1x = p0x + w * e.a1, p1y = p0y + w * e.b1;
    const double p2x = p1x - h * e.a2, p2y = p1y - h * e.b2;
    const double p3x = p0x - h * e.a2, p3y = p0y - h * e.b2;
    e.PolyImgRect.AddPoint(p0x, p0y);
    e.PolyImgRect.AddPoint(p1x, p1y);
    e.PolyImgRect.AddPoint(p2x, p2y);
    e.PolyImgRect.AddPoint(p3x, p3y);
    e.PolyImgRect.SetClosed(true);
    return true;
  }
  return false;
}

bool ImgInRelation(const TPoly2D& r, const TPoly2D& z, int relation) {
  const bool sidesMeet = r.HaveSegsIntersWithPolySegs(&z);
  bool cornerIn = false, cornerOut = false;
  for (int i = 0; i < r.Count(); ++i) {
    const int where = z.PointIsInsideLim(r.GetPoint(i).X, r.GetPoint(i).Y, kEps);
    if (where >= 0) cornerIn = true;
    if (where <= 0) cornerOut = true;
  }
  // A boundary wholly inside the footprint lies in the image, not outside it.
  bool zoneInside = z.Count() > 0;
  for (int i = 0; i < z.Count() && zoneInside; ++i)
    zoneInside = r.PointIsInsideLim(z.GetPoint(i).X, z.GetPoint(i).Y, kEps) >= 0;
  const bool in = cornerIn || sidesMeet || zoneInside;
  const bool out = cornerOut || sidesMeet;
  switch (relation) {
    case 0: return in;
    case 1: return in && !out;
    case 2: return in;
    case 3: return in && out;
    case 4: return out && !in;
    case 5: return out;
    default: return false;
  }
}

bool ImgChecked(const TPoly2D& footprint, const TPoly2D& boundary, int relation) {
  return boundary.Count() < 2 || ImgInRelation(footprint, boundary, relation);
}

bool BoundaryToPixels(const TElemImg& e, const TPoly2D& z, TPoly2D& out) {
  out.Clear();
  const double d = e.a1 * e.b2 - e.b1 * e.a2;
  // Relative to the pixel size: an image in degrees has steps of 1e-6.
  if (!(std::fabs(d) >= 1e-12 * (std::fabs(e.a1 * e.b2) + std::fabs(e.b1 * e.a2))) || d == 0) return false;
  for (int i = 0; i < z.Count(); ++i) {
    const double X = z.GetPoint(i).X, Y = z.GetPoint(i).Y;
    const double c = (e.b2 * X - e.a2 * Y + e.a2 * e.b0 - e.b2 * e.a0) / d;
    const double r = (-e.b1 * X + e.a1 * Y + e.b1 * e.a0 - e.a1 * e.b0) / d;
    const int n = out.Count();
    if (n > 0 && std::fabs(out.GetPoint(n - 1).X - c) < kEps && std::fabs(out.GetPoint(n - 1).Y - r) < kEps)
      continue;
    out.AddPoint(c, r);
  }
  out.SetClosed(z.Closed());
  return true;
}

namespace {

double Area(const QPolygonF& p) {
  double a = 0;
  for (qsizetype i = 0; i < p.size(); ++i) {
    const QPointF& u = p[i];
    const QPointF& v = p[(i + 1) % p.size()];
    a += u.x() * v.y() - v.x() * u.y();
  }
  return a / 2;
}

QPainterPath PathOf(const TPoly2D& p) {
  QPolygonF q;
  for (int i = 0; i < p.Count(); ++i) q << QPointF(p.GetPoint(i).X, p.GetPoint(i).Y);
  QPainterPath path;
  path.addPolygon(q);
  path.closeSubpath();
  return path;
}

bool AllInside(const TPoly2D& pts, const TPoly2D& poly) {
  for (int i = 0; i < pts.Count(); ++i)
    if (poly.PointIsInsideLim(pts.GetPoint(i).X, pts.GetPoint(i).Y, kEps) < 0) return false;
  return pts.Count() > 0;
}

}  // namespace

void IntersectPolygons(const TPoly2D& a, const TPoly2D& b, TPoly2D& result) {
  result.Clear();
  if (a.Count() < 3 || b.Count() < 3) return;
  const QPainterPath cut = PathOf(a).intersected(PathOf(b));
  QPolygonF best;
  double bestArea = 0;
  for (QPolygonF piece : cut.toSubpathPolygons()) {
    if (piece.size() > 1 && piece.first() == piece.last()) piece.removeLast();
    const double area = std::fabs(Area(piece));
    if (area > bestArea) {
      bestArea = area;
      best = piece;
    }
  }
  for (const QPointF& p : best) {
    const int n = result.Count();
    if (n > 0 && std::fabs(result.GetPoint(n - 1).X - p.x()) < kEps &&
        std::fabs(result.GetPoint(n - 1).Y - p.y()) < kEps)
      continue;
    result.AddPoint(p.x(), p.y());
  }
  if (result.Count() > 0) result.SetClosed(true);
}

bool ImgDrawClip(const TElemImg& e, const TPoly2D& boundary, bool clipToBoundary, TPoly2D& clip) {
  clip.Clear();
  if (!clipToBoundary) {
    if (e.PolyImgClip.Count() > 2) clip = e.PolyImgClip;
    return true;
  }
  TPoly2D zone;
  if (!BoundaryToPixels(e, boundary, zone)) return false;
  const bool ownClip = e.PolyImgClip.Count() > 2;
  TPoly2D outline;
  if (ownClip) {
    outline = e.PolyImgClip;
  } else {
    outline.AddPoint(-0.5, -0.5);
    outline.AddPoint(-0.5, e.H - 0.5);
    outline.AddPoint(e.W - 0.5, e.H - 0.5);
    outline.AddPoint(e.W - 0.5, -0.5);
  }
  outline.SetClosed(true);
  if (!outline.HaveIntersWithPoly(&zone)) return false;
  if (AllInside(outline, zone)) {
    if (ownClip) clip = e.PolyImgClip;
    return true;
  }
  if (AllInside(zone, outline)) {
    clip = zone;
    return true;
  }
  if (!outline.HaveSegsIntersWithPolySegs(&zone)) return false;
  TPoly2D piece;
  IntersectPolygons(outline, zone, piece);
  QPolygonF q;
  for (int i = 0; i < piece.Count(); ++i) q << QPointF(piece.GetPoint(i).X, piece.GetPoint(i).Y);
  if (piece.Count() < 3 || !(std::fabs(Area(q)) > 0.0001)) return false;
  clip = piece;
  return true;
}

QStringList ImgBlockLines(const TElemImg& e, const TPoly2D* clip) {
  auto num = [](double v) { return QString::number(v, 'f', 12); };
  QStringList values{num(e.a1), num(e.b1), num(e.a2), num(e.b2), num(e.a0), num(e.b0)};
  if (clip && clip->Count() > 2) {
    if (clip->Count() == 4 && clip->IsRectangleParallelToAxes()) {
      values << num(clip->GetPoint(0).X) << num(clip->GetPoint(0).Y) << num(clip->GetPoint(2).X)
             << num(clip->GetPoint(2).Y);
    } else {
      for (int i = 0; i < clip->Count(); ++i)
        values << num(clip->GetPoint(i).X) << num(clip->GetPoint(i).Y);
    }
  }
  return QStringList{e.FileName, e.FileGeoRef, QString::number(values.size())} + values;
}

bool WriteImgBlocks(const QString& file, const QList<QStringList>& blocks) {
  if (blocks.isEmpty()) return true;
  QStringList lines{QString::number(blocks.size())};
  for (const QStringList& b : blocks) lines += b;
  const QString all = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  QByteArray bytes("\xFF\xFE", 2);
  bytes.append(reinterpret_cast<const char*>(all.utf16()), all.size() * 2);
  return SaveFileSafely(file, bytes).Ok();
}

}  // namespace plovit::imagery
