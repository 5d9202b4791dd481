#include "KmlDraw.h"

#include "AuxProcess.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "FctStr.h"
#include "FisKmlGE.h"
#include "FisLay.h"
#include "FisUtil.h"
#include "LspContainer.h"
#include "MsgSink.h"
#include "ZipArchive.h"

namespace plovit::imagery {

namespace {

QString NoHash(QString s) {
  s = s.trimmed();
  if (s.startsWith(u'#')) s.remove(0, 1);
  return s;
}

QString Attr(const TXmlNode& n, const char* name) { return QString::fromUtf8(n.attribute(name).value()); }

TXmlNode Child(const TXmlNode& n, const QString& name) {
  for (TXmlNode c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && XmlLocalName(c) == name) return c;
  return {};
}

bool HasChildren(const TXmlNode& n) { return static_cast<bool>(n.first_child()); }

// A KML "coordinates" text "lon,lat[,alt]" as (latitude, longitude, altitude).
bool ReadXYZ(const TXmlNode& n, Point3DRec& p) {
  double lon = 0, lat = 0, alt = 0;
  if (!XmlGetChildXYZ(n, QStringLiteral("coordinates"), u',', lon, lat, alt)) return false;
  p = {lat, lon, alt};
  return true;
}

bool InsideStrict(const std::vector<Point3DRec>& r, double x, double y) {
  const size_t n = r.size();
  bool in = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = r[i].X, yi = r[i].Y, xj = r[j].X, yj = r[j].Y;
    // On an edge (within the tolerance) counts as outside.
    const double cross = (xj - xi) * (y - yi) - (yj - yi) * (x - xi);
    const double len = std::hypot(xj - xi, yj - yi);
    if (len > 0 && std::fabs(cross) / len <= 1e-8 && x >= std::min(xi, xj) - 1e-8 && x <= std::max(xi, xj) + 1e-8 &&
        y >= std::min(yi, yj) - 1e-8 && y <= std::max(yi, yj) + 1e-8)
      return false;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

}  // namespace

void TKmlReader::Clear() {
  styles.clear();
  polys.clear();
  points.clear();
  FFolderName.clear();
}

int TKmlReader::FindStyleById(const QString& id) const {
  for (size_t i = 0; i < styles.size(); ++i)
    if (styles[i].id == id) return static_cast<int>(i);
  return -1;
}

int TKmlReader::FindStyleByUrl(const QString& url) const {
  for (size_t i = 0; i < styles.size(); ++i)
    if (styles[i].styleUrl == url) return static_cast<int>(i);
  return -1;
}

bool TKmlReader::ReadDocument(const TXmlDoc& doc) {
  Clear();
  const TXmlNode root = doc.document_element();
  if (!root || !HasChildren(root)) return false;
  TXmlNode d = Child(root, QStringLiteral("Document"));
  if (!d && XmlLocalName(root) == QStringLiteral("Document")) d = root;
  if (d) ReadKmlStyles(d);
  XmlWalk(root, [this](TXmlNode n, bool& skip) { ReadKmlNode(n, skip); });
  return !polys.empty() || !points.empty();
}

void TKmlReader::ReadKmlStyles(const TXmlNode& d) {
  for (TXmlNode c = d.first_child(); c; c = c.next_sibling()) {
    if (XmlLocalName(c) != QStringLiteral("StyleMap") || !HasChildren(c)) continue;
    const QString id = NoHash(Attr(c, "id"));
    if (id.isEmpty() || FindStyleById(id) >= 0) continue;
    TStyleMapRec e;
    e.id = id;
    const TXmlNode pair = XmlFindByChildText(c, QStringLiteral("Pair"), QStringLiteral("key"), QStringLiteral("normal"));
    e.styleUrl = pair ? NoHash(XmlChildText(pair, QStringLiteral("styleUrl"))) : id;
    styles.push_back(e);
  }
  for (TXmlNode c = d.first_child(); c; c = c.next_sibling()) {
    if (XmlLocalName(c) != QStringLiteral("Style") || !HasChildren(c)) continue;
    const QString id = NoHash(Attr(c, "id"));
    if (id.isEmpty()) continue;
    int f = FindStyleByUrl(id);
    if (f < 0) {
      styles.push_back({id, id});
      f = static_cast<int>(styles.size()) - 1;
    }
    if (const TXmlNode l = Child(c, QStringLiteral("LabelStyle")))
      styles[f].LabelColor = coordix::KmlHexToColor(XmlChildText(l, QStringLiteral("color")));
    if (const TXmlNode l = Child(c, QStringLiteral("LineStyle")))
      styles[f].LinesColor = coordix::KmlHexToColor(XmlChildText(l, QStringLiteral("color")));
  }
}

void TKmlReader::ReadKmlNode(const TXmlNode& n, bool& skip) {
  if (n.type() != pugi::node_element) return;
  const QString name = XmlLocalName(n);
  if (name == QStringLiteral("StyleMap")) {
    skip = true;
  } else if (name == QStringLiteral("Style") && !Attr(n, "id").isEmpty()) {
    skip = true;
  } else if (name == QStringLiteral("Folder")) {
    if (XmlLocalName(n.parent()) != QStringLiteral("Folder")) FFolderName = XmlChildText(n, QStringLiteral("name"));
  } else if (name == QStringLiteral("Placemark")) {
    skip = true;
    if (HasChildren(n)) ReadPlacemark(n);
  }
}

void TKmlReader::ReadPlacemark(const TXmlNode& pm) {
  const QString name = XmlChildText(pm, QStringLiteral("name"));
  const int si = FindStyleById(NoHash(XmlChildText(pm, QStringLiteral("styleUrl"))));
  const std::uint32_t color = si >= 0 ? styles[si].LinesColor : kKmlWhite;
  auto ring = [](const TXmlNode& poly) {
    return XmlChildText(Child(Child(poly, QStringLiteral("outerBoundaryIs")), QStringLiteral("LinearRing")),
                        QStringLiteral("coordinates"));
  };
  for (TXmlNode g = pm.first_child(); g; g = g.next_sibling()) {
    if (g.type() != pugi::node_element || !HasChildren(g)) continue;
    Point3DRec cen;
    const QString gn = XmlLocalName(g);
    if (gn == QStringLiteral("MultiGeometry")) {
      const TXmlNode pt = Child(g, QStringLiteral("Point"));
      const bool hasCen = pt && ReadXYZ(pt, cen);
      if (!hasCen) cen = {};
      for (TXmlNode c = g.first_child(); c; c = c.next_sibling()) {
        if (!HasChildren(c)) continue;
        const QString cn = XmlLocalName(c);
        if (cn == QStringLiteral("Polygon"))
          AddKmlPolyline(ring(c), name, cen, color, true, hasCen);
        else if (cn == QStringLiteral("LineString"))
          AddKmlPolyline(XmlChildText(c, QStringLiteral("coordinates")), name, cen, color, false, hasCen);
      }
    } else if (gn == QStringLiteral("Polygon")) {
      AddKmlPolyline(ring(g), name, cen, color, true, false);
    } else if (gn == QStringLiteral("LineString")) {
      AddKmlPolyline(XmlChildText(g, QStringLiteral("coordinates")), name, cen, color, false, false);
    } else if (gn == QStringLiteral("Point")) {
      Point3DRec p;
      if (ReadXYZ(g, p)) AddKmlPoint(name, p.X, p.Y, p.Z);
    }
  }
}

void TKmlReader::AddKmlPolyline(const QString& coords, const QString& name, const Point3DRec& cen,
                                std::uint32_t color, bool closed, bool hasCen) {
  QString t = coords;
  t.remove(u'\n').remove(u'\r').replace(u'\t', u' ');
  t = t.trimmed();
  TStringsArray tokens;
  if (t.isEmpty() || SplitCsvLine(t, u' ', tokens) == 0) return;
  TKmlPoly p;
  p.color = color;
  p.closed = closed;
  p.layer = FFolderName;
  p.hasCen = hasCen;
  p.cen = cen;
  p.name = name;
  for (const QString& tok : tokens) {
    if (tok.trimmed().isEmpty()) continue;
    QString f1, f2, f3;
    SplitFields3(tok, u',', f1, f2, f3);
    const Point3DRec v{StrToRealOr0(f2), StrToRealOr0(f1), StrToRealOr0(f3)};
    if (std::fabs(v.Z) >= 1e-8) p.hasHeights = true;
    p.pts.push_back(v);
  }
  if (p.pts.size() < 2) return;
  polys.push_back(std::move(p));
}

void TKmlReader::AddKmlPoint(const QString& name, double lat, double lon, double alt) {
  TKmlPoint p;
  p.name = name.isEmpty() ? QString::number(points.size() + 1) : name;
  p.lat = lat;
  p.lon = lon;
  p.alt = alt;
  p.hasAlt = std::fabs(alt) >= 1e-8;
  points.push_back(p);
}

bool LoadKmlDocument(const QString& fileName, TXmlDoc& doc, QString& error, int* errNo) {
  doc.reset();
  int unused = 0;
  int& nr = errNo ? *errNo : unused;
  nr = 0;
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QStringLiteral("kml")) {
    // XmlLoadFile shows the access message itself for a file that is there.
    if (XmlLoadFile(doc, fileName)) return true;
    error = QStringLiteral("File „%1” cannot be accessed!").arg(fileName);
    nr = kKmlErrCannotRead;
    return false;
  }
  if (suffix != QStringLiteral("kmz")) {
    error = QStringLiteral("„%1” is neither a KML nor a KMZ file.").arg(fileName);
    return false;
  }
  nr = kKmlErrCannotRead;
  TZipReader z(fileName);
  if (!z.IsOpen()) {
    error = QStringLiteral("File „%1” cannot be accessed!").arg(fileName);
    if (QFileInfo(fileName).isFile()) MsgSink().ShowErrMsg(FillDots(TxtAccessError, {fileName}), true, true, true);
    return false;
  }
  int found = -1;
  for (int i = 0; i < z.Count(); ++i) {
    const QString n = z.Name(i).section(u'/', -1).section(u'\\', -1);
    if (n.compare(QStringLiteral("doc.kml"), Qt::CaseInsensitive) == 0) found = i;
  }
  if (found < 0) {
    error = QStringLiteral("The archive „%1” holds no doc.kml.").arg(fileName);
    return false;
  }
  QByteArray bytes;
  if (!z.Read(found, bytes, kKmzDocMaxBytes)) {
    error = QStringLiteral("The doc.kml of „%1” cannot be read whole (damaged or larger than %2 MiB).")
                .arg(fileName)
                .arg(kKmzDocMaxBytes >> 20);
    return false;
  }
  if (!XmlLoadBytes(doc, bytes)) {
    error = QStringLiteral("The doc.kml of „%1” is not a valid XML document.").arg(fileName);
    return false;
  }
  nr = 0;
  return true;
}

bool TransformKmlEntities(TKmlReader& r, const std::function<bool(std::vector<Point3DRec>&)>& transform,
                          Point2DRec& pmin, Point2DRec& pmax) {
  if (r.polys.empty() && r.points.empty()) return false;
  std::vector<Point3DRec> all;
  for (const TKmlPoly& p : r.polys) {
    if (p.hasCen) all.push_back(p.cen);
    all.insert(all.end(), p.pts.begin(), p.pts.end());
  }
  for (const TKmlPoint& p : r.points) all.push_back({p.lat, p.lon, p.alt});
  const size_t n = all.size();
  if (!transform(all) || all.size() != n) return false;
  pmin = {1.6e306, 1.6e306};
  pmax = {-1.6e306, -1.6e306};
  auto widen = [&](double x, double y) {
    pmin.x = std::min(pmin.x, x);
    pmin.y = std::min(pmin.y, y);
    pmax.x = std::max(pmax.x, x);
    pmax.y = std::max(pmax.y, y);
  };
  size_t k = 0;
  for (TKmlPoly& p : r.polys) {
    if (p.hasCen) {
      p.cen = all[k++];
      if (!p.hasHeights) p.cen.Z = 0;
    }
    std::vector<Point3DRec> v;
    for (size_t j = 0; j < p.pts.size(); ++j) {
      Point3DRec q = all[k++];
      if (!p.hasHeights) q.Z = 0;
      if (!v.empty() && v.back().X == q.X && v.back().Y == q.Y && v.back().Z == q.Z) continue;
      v.push_back(q);
      widen(q.X, q.Y);
    }
    p.pts = std::move(v);
  }
  for (TKmlPoint& p : r.points) {
    const Point3DRec& q = all[k++];
    p.lat = q.X;  // now the grid coordinates: first, second, third
    p.lon = q.Y;
    p.alt = p.hasAlt ? q.Z : 0;
    widen(q.X, q.Y);
  }
  return true;
}

Point2DRec KmlLabelPoint(const TKmlPoly& p) {
  if (p.hasCen && InsideStrict(p.pts, p.cen.X, p.cen.Y)) return {p.cen.X, p.cen.Y};
  double a = 0, cx = 0, cy = 0;
  const size_t n = p.pts.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double c = p.pts[j].X * p.pts[i].Y - p.pts[i].X * p.pts[j].Y;
    a += c;
    cx += (p.pts[j].X + p.pts[i].X) * c;
    cy += (p.pts[j].Y + p.pts[i].Y) * c;
  }
  if (std::fabs(a) > 1e-12) {
    cx /= 3 * a;
    cy /= 3 * a;
    if (InsideStrict(p.pts, cx, cy)) return {cx, cy};
  }
  // A concave ring whose centroid falls outside: the middle of the widest
  // inside stretch of the horizontal line through the ring's middle height.
  double ymin = p.pts[0].Y, ymax = ymin;
  for (const auto& q : p.pts) ymin = std::min(ymin, q.Y), ymax = std::max(ymax, q.Y);
  const double y = (ymin + ymax) / 2;
  std::vector<double> xs;
  for (size_t i = 0, j = n - 1; i < n; j = i++)
    if ((p.pts[i].Y > y) != (p.pts[j].Y > y))
      xs.push_back((p.pts[j].X - p.pts[i].X) * (y - p.pts[i].Y) / (p.pts[j].Y - p.pts[i].Y) + p.pts[i].X);
  std::sort(xs.begin(), xs.end());
  double best = -1, bx = p.pts[0].X;
  for (size_t i = 0; i + 1 < xs.size(); i += 2)
    if (xs[i + 1] - xs[i] > best) best = xs[i + 1] - xs[i], bx = (xs[i] + xs[i + 1]) / 2;
  return {bx, y};
}

void WriteKmlEntities(documents::TLspContainer& w, const std::vector<TKmlPoly>& polys, const Point2DRec& pmin,
                      const Point2DRec& pmax, const TKmlLspOptions& o) {
  if (polys.empty()) {
    w.AddZoomWin(pmin.x, pmin.y, pmax.x, pmax.y);
    return;
  }
  w.InitParamLisp(o.regApp,
                  QStringLiteral("(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 1))(qqip \"\" 100 T)"),
                  QStringLiteral("(qqsp)(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 0))"));
  w.AddFunctionGetValEnt();
  w.AddFunctionGetEntName();
  w.AddFunctionEntNameIs();
  w.AddFunctionEntGet2();
  w.AddFunctionEntGet3();
  w.AddFunctionGetValidLW();
  w.AddFunctionMakeLay();
  w.AddFunctionLayOn();
  w.AddFunctionSetLayTrueColor();
  w.WriteLnText(QStringLiteral("(SETVAR \"CECOLOR\" \"256\")"));
  QStringList layers, made;
  for (const TKmlPoly& p : polys) {
    const QString lay = CleanLayerName(p.layer);
    layers << lay;
    if (lay.isEmpty() || made.contains(lay)) continue;
    made << lay;
    const std::uint32_t c = p.color & 0xFFFFFFu;
    const bool trueColor = c != 0xFFFFFFu && c != 0;
    w.MakeSetLayer(lay, trueColor ? static_cast<int32_t>(c) : 7, 0, true, true, false, trueColor);
  }
  w.MakeCurrentLayerOn();
  if (!o.fontName.isEmpty()) w.MakeTextStyle(o.fontName, o.fontFile);
  w.AddZoomWin(pmin.x, pmin.y, pmax.x, pmax.y);
  // The CAD's progress meter counts to 100: a step on the first polyline,
  // then each time the count passes the next hundredth.
  TAuxProcess progress;
  progress.InitProces(quint32(polys.size()));
  for (size_t i = 0; i < polys.size(); ++i) {
    const TKmlPoly& p = polys[i];
    if (progress.CresteProces()) w.WriteLnText(QStringLiteral("(qqcp)"));
    if (p.hasHeights) {
      w.AddPoly3D(TPoint3DArray(p.pts.begin(), p.pts.end()), p.closed, 256, layers[i]);
    } else {
      TPoint2DArray a;
      for (const auto& q : p.pts) a.push_back({q.X, q.Y});
      w.AddPoly(a, 0, 0, p.closed, 256, true, layers[i], QString(), 1.0, false, QString(), 8);
    }
    if (p.closed && p.hasCen && !p.name.isEmpty() && p.pts.size() >= 3) {
      const Point2DRec at = KmlLabelPoint(p);
      // Without a font of its own a label takes the drawing's standard style.
      const QString style = o.fontName.isEmpty() ? QStringLiteral("Standard") : o.fontName;
      w.AddText(at.x, at.y, p.cen.Z, o.textHeight, 1.0, 0, 1, 2, 256, p.name, style, layers[i], o.shx);
    }
  }
  w.DoneParamLisp();
}

}  // namespace plovit::imagery
