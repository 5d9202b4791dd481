// The keyword records of entities and of terrain line work.
#include "EntityFiles.h"

#include "PluginText.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace plovit::plugin {

namespace {

constexpr double kRecTwoPi = 6.283185307179586476925286766559;

struct RecVertex {
  Vec3 p;
  double sw = 0, ew = 0, bulge = 0;
  int flags = 0;
  int16_t idx[4] = {0, 0, 0, 0};
  int colour = 256;
};

// The header values of the entity held by the cursor.
struct RecHeader {
  EntName name;
  WText type, layer;
  int colour = 256;
  double thickness = 0;
  Vec3 extrusion{0, 0, 1};
  int flags = 0;
};

RecHeader RecHeaderOf() {
  RecHeader h;
  h.name = CurEntName();
  h.type = CurEntType();
  h.layer = CurEntLayer();
  h.colour = CurEntHasData() ? CurEntColor(true) : 256;
  h.thickness = CurEntReal(39);
  if (ListFind(CurEntData(), 210)) h.extrusion = CurEntPoint(210);
  h.flags = CurEntShort(70);
  return h;
}

void RecPoint(const Vec3& p) {
  WriteRealLine(p.x);
  WriteRealLine(p.y);
  WriteRealLine(p.z);
}

void RecFixedExtrusion() {
  WriteRealLine(0);
  WriteRealLine(0);
  WriteRealLine(1);
}

// The keyword, the colour, the thickness when the record has one, and the extrusion.
void RecStart(const std::u16string& keyword, const RecHeader& h, bool thickness) {
  WriteTextLine(keyword);
  WriteIntLine(h.colour);
  if (thickness) WriteRealLine(h.thickness);
  RecPoint(h.extrusion);
}

// The VERTEX entities after the held POLYLINE (the walk ends at the first other entity).
std::vector<RecVertex> RecVertices(const EntName& polyline) {
  std::vector<RecVertex> out;
  CurEntRelease();
  CurEntSetName(polyline);
  while (CurEntNext() && CurEntIsType(u"VERTEX")) {
    RecVertex v;
    v.p = CurEntPoint(10);
    v.sw = CurEntReal(40);
    v.ew = CurEntReal(41);
    v.bulge = CurEntReal(42);
    v.flags = CurEntShort(70);
    for (int k = 0; k < 4; ++k) v.idx[k] = CurEntShort(71 + k);
    const ResBuf* c = ListFind(CurEntData(), 62);
    v.colour = c && c->resval.rint != 0 && c->resval.rint != 256 ? c->resval.rint : 256;
    out.push_back(v);
  }
  CurEntRelease();
  return out;
}

double RecPlanAngle(double dx, double dy) {
  double a = std::atan2(dy, dx);
  if (a < 0) a += kRecTwoPi;
  if (a >= kRecTwoPi) a -= kRecTwoPi;
  return a;
}

void RecWriteVertexLines(const std::vector<RecVertex>& vs, bool (*take)(const RecVertex&),
                         Vec3 (*place)(const RecVertex&, void*), void* ctx) {
  for (const RecVertex& v : vs) {
    if (!take(v)) continue;
    RecPoint(place(v, ctx));
    WriteRealLine(v.sw);
    WriteRealLine(v.ew);
    WriteRealLine(v.bulge);
  }
  WriteTextLine(u"END");
}

bool RecSplineFitVertex(const RecVertex& v) { return v.flags == 1 || v.flags == 8 || v.flags == 40; }
bool RecAnyVertex(const RecVertex&) { return true; }
Vec3 RecAsStored(const RecVertex& v, void*) { return v.p; }

// Polygon and smoothed meshes, polyface meshes: the records both writers share.
void RecMesh(const RecHeader& h, int kind, bool linework) {
  const bool smoothed = kind == 7;
  const int surface = CurEntShort(75);
  int m = uint16_t(CurEntShort(71)), n = uint16_t(CurEntShort(72));
  if (linework && smoothed) {
    m = uint16_t(CurEntShort(73));
    n = uint16_t(CurEntShort(74));
  }
  if (m == 0 || n == 0) return;
  if (Writer().plainEntities == 0 && CurEntXDataFlag()) return;
  const bool srf = !linework && (surface == 5 || surface == 6);
  const std::vector<RecVertex> vs = RecVertices(h.name);
  WriteTextLine(srf ? u"SRF" : u"PGM");
  WriteIntLine(h.colour);
  WriteIntLine(h.flags & 1 ? 1 : 0);
  WriteIntLine(h.flags & 32 ? 1 : 0);
  WriteUIntLine(uint16_t(m));
  WriteUIntLine(uint16_t(n));
  WriteIntLine(srf ? (surface == 5 ? 2 : 3) : 0);
  RecPoint(h.extrusion);
  for (const RecVertex& v : vs) {
    if (srf && v.flags != 80) continue;
    if (linework && smoothed && v.flags != 72) continue;
    RecPoint(v.p);
  }
  WriteTextLine(u"END");
}

void RecPolyface(const RecHeader& h) {
  const uint16_t nv = uint16_t(CurEntShort(71)), nf = uint16_t(CurEntShort(72));
  if (nv == 0 || nf == 0) return;
  const int layerColour = LayerColor(h.layer);
  const std::vector<RecVertex> vs = RecVertices(h.name);
  WriteTextLine(u"PFM");
  WriteUIntLine(nv);
  WriteUIntLine(nf);
  WriteIntLine(1);
  RecPoint(h.extrusion);
  for (const RecVertex& v : vs)
    if (v.flags == 192) RecPoint(v.p);
  WriteTextLine(u"END");
  for (const RecVertex& v : vs) {
    if (v.flags != 128) continue;
    for (int16_t i : v.idx) WriteIntLine(i);
    WriteIntLine(v.colour != 256 ? v.colour : layerColour);
  }
  WriteTextLine(u"END");
}

void RecLwVertices(const ResBuf* list, const std::function<void(const Vec3&, double, double, double)>& emit) {
  const double elevation = ListReal(list, 38);
  Vec3 p;
  double sw = 0, ew = 0;
  for (const ResBuf* rb = list; rb; rb = rb->next) {
    switch (rb->restype) {
      case 10:
        p = {rb->resval.rpoint[0], rb->resval.rpoint[1], elevation};
        sw = ew = 0;
        break;
      case 40: sw = rb->resval.rreal; break;
      case 41: ew = rb->resval.rreal; break;
      case 42: emit(p, sw, ew, rb->resval.rreal); break;
      default: break;
    }
  }
}

void RecPlyHead(const RecHeader& h, bool fixedExtrusion) {
  WriteTextLine(u"PLY");
  WriteIntLine(h.colour);
  WriteRealLine(h.thickness);
  WriteIntLine(h.flags & 1 ? 1 : 0);
  if (fixedExtrusion) RecFixedExtrusion();
  else RecPoint(h.extrusion);
}

void RecText(const RecHeader& h, const WText& style, const WText& font, const WText& text, const Vec3& lowerLeft,
             double z, double height, double boxHeight, double boxLength, double rotation, int flags) {
  WriteTextLine(u"TXT");
  WriteIntLine(h.colour);
  WriteRealLine(h.thickness);
  WriteTextLine(style);
  WriteTextLine(font);
  RecPoint(h.extrusion);
  WriteTextLine(text);
  WriteRealLine(lowerLeft.x);
  WriteRealLine(lowerLeft.y);
  WriteRealLine(z);
  WriteRealLine(height);
  WriteRealLine(boxHeight);
  WriteRealLine(boxLength);
  WriteRealLine(rotation);
  WriteIntLine(flags);
}

double RecDist(const Vec3& a, const Vec3& b) { return std::hypot(b.x - a.x, b.y - a.y); }

void RecImage(const RecHeader& h, bool texture) {
  Host* host = Module().host;
  const Vec3 p = CurEntPoint(10), u = CurEntPoint(11), v = CurEntPoint(12), size = CurEntPoint(13);
  WText stored;
  if (const ResBuf* def = ListFind(CurEntData(), 340)) {
    EntName dn;
    dn.id[0] = def->resval.rlname[0];
    dn.id[1] = def->resval.rlname[1];
    DataList d(host ? host->EntGet(dn.id, nullptr) : nullptr);
    stored = ListText(d.Head(), 1);
  }
  WText file;
  const bool found = host && FindImageFile(*host, stored, file);
  if (!found && texture) return;
  if (!found) file = stored;
  const Vec3 du{u.x * size.x, u.y * size.x, u.z * size.x}, dv{v.x * size.y, v.y * size.y, v.z * size.y};
  const Vec3 lr{p.x + du.x, p.y + du.y, p.z + du.z};
  const Vec3 ur{lr.x + dv.x, lr.y + dv.y, lr.z + dv.z};
  const Vec3 ul{p.x + dv.x, p.y + dv.y, p.z + dv.z};
  WriteTextLine(texture ? u"TEX" : u"IMG");
  WriteTextLine(file);
  WriteIntLine(h.colour);
  RecPoint(h.extrusion);
  for (const Vec3& c : {p, lr, ur, ul}) RecPoint(c);
  if (found) return;
  // The label of an image whose file is missing: its name across the image.
  const double width = std::sqrt(du.x * du.x + du.y * du.y + du.z * du.z);
  const double height = std::sqrt(dv.x * dv.x + dv.y * dv.y + dv.z * dv.z);
  const Vec3 at{p.x + 0.45 * dv.x + 0.05 * du.x, p.y + 0.45 * dv.y + 0.05 * du.y, p.z};
  RecHeader label = h;
  label.thickness = 0;
  RecText(label, u"Arial", u"Arial.ttf", ExtractFileName(stored), at, at.z, height / 10, height / 10, 0.9 * width,
          RecPlanAngle(u.x, u.y), 0);
}

void RecEllipse(const RecHeader& h) {
  // centre and major axis are world coordinates in the drawing: written as stored
  const Vec3 c = CurEntPoint(10), major = CurEntPoint(11);
  const double a = std::sqrt(major.x * major.x + major.y * major.y + major.z * major.z);
  const double b = a * CurEntReal(40);
  double start = CurEntReal(41), end = CurEntReal(42);
  if (std::fabs(end - start - kRecTwoPi) > 1e-10) {
    start = RecPlanAngle(a * std::cos(start), b * std::sin(start));
    end = RecPlanAngle(a * std::cos(end), b * std::sin(end));
  }
  RecStart(u"ELP", h, true);
  RecPoint(c);
  WriteRealLine(a);
  WriteRealLine(b);
  WriteRealLine(RecPlanAngle(major.x, major.y));
  WriteRealLine(start);
  WriteRealLine(end);
}

// The records both writers write alike; false for other kinds.
bool RecCommon(const RecHeader& h) {
  const WText& t = h.type;
  if (t == u"3DFACE") {
    RecStart(u"3DF", h, false);
    for (int code : {10, 11, 12, 13}) RecPoint(CurEntPoint(code));
  } else if (t == u"CIRCLE" || t == u"ARC") {
    RecStart(t == u"ARC" ? u"ARC" : u"CRC", h, true);
    RecPoint(CurEntPoint(10));
    WriteRealLine(CurEntReal(40));
    if (t == u"ARC") {
      WriteRealLine(CurEntReal(50));
      WriteRealLine(CurEntReal(51));
    }
  } else if (t == u"ELLIPSE") {
    RecEllipse(h);
  } else {
    return false;
  }
  return true;
}

// The point with its nearest survey point's plan position and height.
Vec3 RecNearest(Vec3 p) {
  PointTableNearest(p);
  return p;
}

// Opens the entity (with the "PLOVIT" data unless the writers read plain
// entities) and takes its header; false when it cannot be read.
bool RecOpen(const EntName& name, RecHeader& h) {
  CurEntRelease();
  CurEntOpen(name, Writer().plainEntities == 0);
  if (!CurEntHasData()) return false;
  h = RecHeaderOf();
  return true;
}

// The meshes both writers write: true when the polyline is one.
bool RecMeshes(const RecHeader& h, int kind, bool linework) {
  if (kind == 5 || kind == 7) RecMesh(h, kind, linework);
  else if (kind == 6) RecPolyface(h);
  else return false;
  return true;
}

}  // namespace

void EntityRecordWrite(const EntName& name, bool texture) {
  RecHeader h;
  if (!RecOpen(name, h)) return;
  const WText& t = h.type;
  if (t == u"POLYLINE") {
    const int kind = PolylineKind(h.flags);
    if (!RecMeshes(h, kind, false)) {
      const double elevation = CurEntPoint(10).z;
      const bool twoD = kind == 0 || kind == 1;
      const bool fit = kind == 2 || kind == 3;
      const std::vector<RecVertex> vs = RecVertices(h.name);
      RecPlyHead(h, false);
      struct Ctx {
        bool twoD;
        double elevation;
      } ctx{twoD, elevation};
      RecWriteVertexLines(vs, fit ? RecSplineFitVertex : RecAnyVertex,
                          [](const RecVertex& v, void* c) {
                            const Ctx& x = *static_cast<Ctx*>(c);
                            return x.twoD ? Vec3{v.p.x, v.p.y, x.elevation} : v.p;
                          },
                          &ctx);
    }
  } else if (t == u"LWPOLYLINE") {
    RecPlyHead(h, false);
    RecLwVertices(CurEntData(), [](const Vec3& p, double sw, double ew, double bulge) {
      RecPoint(p);
      WriteRealLine(sw);
      WriteRealLine(ew);
      WriteRealLine(bulge);
    });
    WriteTextLine(u"END");
  } else if (t == u"POINT") {
    WriteTextLine(u"PNT");
    WriteIntLine(h.colour);
    RecFixedExtrusion();
    RecPoint(CurEntPoint(10));
  } else if (t == u"INSERT") {
    if (!CurEntIsFilterBlock()) return;
    const Vec3 p = CurEntPoint(10);
    EntName walk = h.name;
    const double z = NextAttribReal(walk);
    const WriterSettings& w = Writer();
    if (w.skipElevation == 1 && std::fabs(z - w.elevation) <= 1e-8) return;
    WriteTextLine(u"PNT");
    WriteIntLine(h.colour);
    RecPoint(h.extrusion);
    RecPoint({p.x, p.y, z});
  } else if (t == u"SPLINE") {
    const int degree = CurEntShort(71);
    const uint16_t knots = uint16_t(CurEntShort(72)), control = uint16_t(CurEntShort(73));
    if (degree <= 0 || knots == 0 || control == 0) return;
    WriteTextLine(u"SPL");
    WriteIntLine(h.colour);
    WriteIntLine(degree);
    WriteUIntLine(knots);
    WriteUIntLine(control);
    RecPoint(h.extrusion);
    for (const ResBuf* rb = CurEntData(); rb; rb = rb->next) {
      if (rb->restype == 40) WriteRealLine(rb->resval.rreal);
      else if (rb->restype == 10) RecPoint({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
    }
    WriteTextLine(u"END");
  } else if (t == u"LINE") {
    WriteTextLine(u"LIN");
    WriteIntLine(h.colour);
    WriteRealLine(h.thickness);
    RecFixedExtrusion();
    RecPoint(CurEntPoint(10));
    RecPoint(CurEntPoint(11));
  } else if (t == u"TEXT") {
    Vec3 box[4];
    if (!EntityTextBox(h.name, box)) return;
    const WText style = CurEntText(7);
    WText font = style;
    if (Host* host = Module().host) {
      DataList rec(host->TblSearch(u"STYLE", style.c_str(), false));
      if (!rec.Empty()) font = ListText(rec.Head(), 3);
    }
    RecText(h, style, font, CurEntText(1), box[0], CurEntPoint(10).z, CurEntReal(40), RecDist(box[0], box[3]),
            RecDist(box[0], box[1]), CurEntReal(50), CurEntShort(71));
  } else if (t == u"IMAGE") {
    RecImage(h, texture);
  } else if (t == u"TRACE" || t == u"SOLID") {
    RecStart(t == u"TRACE" ? u"TRC" : u"SLD", h, true);
    for (int code : {10, 11, 12, 13}) RecPoint(CurEntPoint(code));
  } else if (t == u"XLINE" || t == u"RAY") {
    RecStart(t == u"XLINE" ? u"XLN" : u"RAY", h, false);
    RecPoint(CurEntPoint(10));
    RecPoint(CurEntPoint(11));
  } else {
    RecCommon(h);
  }
  CurEntRelease();
}

void LineworkRecordWrite(const EntName& name) {
  RecHeader h;
  if (!RecOpen(name, h)) return;
  const WText& t = h.type;
  if (t == u"POLYLINE") {
    const int kind = PolylineKind(h.flags);
    if (RecMeshes(h, kind, true)) {
    } else if (kind == 2 || kind == 3) {
      const std::vector<RecVertex> vs = RecVertices(h.name);
      RecPlyHead(h, false);
      RecWriteVertexLines(vs, RecSplineFitVertex, RecAsStored, nullptr);
    } else {
      // OCS axes of the header (kept through the vertex walk)
      struct Ctx {
        bool twoD;
        double elevation;
        Vec3 x, y, z;
      } ctx{kind == 0 || kind == 1, CurEntPoint(10).z, {}, {}, {}};
      CurEntOcsAxes(ctx.x, ctx.y, ctx.z);
      const bool ocs = CurEntHasOcs();
      const std::vector<RecVertex> vs = RecVertices(h.name);
      RecPlyHead(h, true);
      if (!ocs) ctx.x = {1, 0, 0}, ctx.y = {0, 1, 0}, ctx.z = {0, 0, 1};
      RecWriteVertexLines(vs, RecAnyVertex,
                          [](const RecVertex& v, void* c) {
                            const Ctx& x = *static_cast<Ctx*>(c);
                            Vec3 p = v.p;
                            if (x.twoD) p.z = x.elevation;
                            p = AxesTransformInverse(x.x, x.y, x.z, p);
                            return x.twoD ? RecNearest(p) : p;
                          },
                          &ctx);
    }
  } else if (t == u"LWPOLYLINE") {
    RecPlyHead(h, true);
    RecLwVertices(CurEntData(), [](const Vec3& p, double sw, double ew, double bulge) {
      RecPoint(RecNearest(CurEntOcsToWcs(p)));
      WriteRealLine(sw);
      WriteRealLine(ew);
      WriteRealLine(bulge);
    });
    WriteTextLine(u"END");
  } else if (t == u"LINE") {
    Vec3 a = CurEntPoint(10), b = CurEntPoint(11);
    if (std::fabs(a.z) <= 1e-8 && std::fabs(b.z) <= 1e-8) {
      a = RecNearest(a);
      b = RecNearest(b);
    }
    WriteTextLine(u"LIN");
    WriteIntLine(h.colour);
    WriteRealLine(h.thickness);
    RecFixedExtrusion();
    RecPoint(a);
    RecPoint(b);
  } else {
    RecCommon(h);
  }
  CurEntRelease();
}

// ---- value lines ---------------------------------------------------------------------

WText Real13g(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 13);
  if (r.ec != std::errc()) return u"0";
  return WText(buf, r.ptr);
}

bool WriteRealLine(double v) { return OutFileWrite(Real13g(v)); }
bool WriteIntLine(int v) { return OutFileWrite(WIntToStr(v)); }
bool WriteUIntLine(uint16_t v) { return OutFileWrite(WIntToStr(long(v))); }
bool WriteTextLine(const WText& text) { return OutFileWrite(text); }

int WritePointInsertLine(const EntName& name) {
  WText pointName, code;
  Vec3 p;
  if (!ReadPointInsert(name, pointName, p, code)) return 0;
  OutFileWrite(CoordLineFormat(p, pointName, code));
  return 1;
}

void WritePointLine(const Vec3& p, const WText& name, const WText& code) { OutFileWrite(CoordLineFormat(p, name, code)); }

void ZoomWindow(const Vec3& a, const Vec3& b) {
  Host* h = Module().host;
  if (DrawErrorState() || !h) return;
  cadhost::Chain c;
  c.AddStr(u"._ZOOM");
  c.AddStr(u"_W");
  c.AddPoint(a.x, a.y, a.z);
  c.AddPoint(b.x, b.y, b.z);
  c.AddType(cadhost::kRtNone);
  if (c.Failed() || h->CommandS(c.Head()) != cadhost::kRtNorm) DrawErrorRaise();
}

}  // namespace plovit::plugin
