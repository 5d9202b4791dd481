// The entity access layer: making entities, polylines, splines, anonymous
// blocks, text frames and the extended data of "PLOVIT".
#include "EntityAccess.h"

#include <cmath>
#include <memory>

namespace plovit::plugin {

namespace {

struct EmState {
  int drawError = 0;
  int blockOpen = 1;
  bool inBlock = false;  // a BLOCK was made and its ENDBLK not yet
  std::unique_ptr<cadhost::Chain> lw;
  std::unique_ptr<cadhost::Chain> spline;
  double splineElevation = 0;
  bool polyObj = false;
  bool polyObjClosed = false;
  std::vector<cadhost::PolyVertex> polyObjVertices;
};

EmState& Em() {
  static EmState state;
  return state;
}

Host* EmHost() { return Module().host; }

// Makes the list; a refusal raises the drawing-error flag.
bool EmMake(const cadhost::Chain& c) {
  Host* h = EmHost();
  if (!h || c.Failed() || h->EntMake(c.Head()) != cadhost::kRtNorm) {
    Em().drawError = 1;
    return false;
  }
  return true;
}

void EmEndUnfinished() {
  if (Host* h = EmHost()) h->EntMake(nullptr);
}

WText EmLayer(const WText& layer) { return layer.empty() ? GetVarText(u"CLAYER") : layer; }
WText EmStyle(const WText& style) { return style.empty() ? GetVarText(u"TEXTSTYLE") : style; }
WText EmLinetype(const WText& lt) { return LineTypeExists(lt) ? lt : WText(u"BYLAYER"); }

bool EmScaleWritten(double s) { return s > 1e-8 && std::fabs(s - 1) > 1e-8; }

// The groups every line and circle starts with.
void EmStart(cadhost::Chain& c, const char16_t* type, const WText& layer, const WText& linetype, int colour) {
  c.AddGroupText(0, type);
  c.AddGroupText(8, EmLayer(layer));
  c.AddGroupText(6, EmLinetype(linetype));
  c.AddGroupShort(62, int16_t(ResolveColor(colour, layer)));
}

}  // namespace

void DrawErrorRaise() { Em().drawError = 1; }
int DrawErrorState() { return Em().drawError; }
void DrawErrorClear() { Em().drawError = 0; }

void LineMake(double x1, double y1, double z1, double x2, double y2, double z2, int colour, const WText& layer,
              const WText& linetype) {
  if (Em().drawError) return;
  cadhost::Chain c;
  EmStart(c, u"LINE", layer, linetype, colour);
  c.AddGroupPoint(10, x1, y1, z1);
  c.AddGroupPoint(11, x2, y2, z2);
  EmMake(c);
}

void CircleMake(double x, double y, double z, double radius, int colour, const WText& layer, const WText& linetype) {
  if (Em().drawError || !(radius > 0)) return;
  cadhost::Chain c;
  EmStart(c, u"CIRCLE", layer, linetype, colour);
  c.AddGroupPoint(10, x, y, z);
  c.AddGroupReal(40, radius);
  EmMake(c);
}

void TextMake(const WText& style, int colour, int hJust, int vJust, double x, double y, double z, double height,
              double rotation, double widthFactor, const WText& text, const WText& layer) {
  if (Em().drawError || text.empty()) return;
  cadhost::Chain c;
  c.AddGroupText(0, u"TEXT");
  c.AddGroupText(8, EmLayer(layer));
  c.AddGroupShort(62, int16_t(ResolveColor(colour, layer)));
  c.AddGroupPoint(10, x, y, z);
  c.AddGroupReal(40, height);
  c.AddGroupText(1, text);
  c.AddGroupReal(50, rotation);
  c.AddGroupReal(41, widthFactor);
  c.AddGroupText(7, EmStyle(style));
  c.AddGroupShort(72, int16_t(hJust));
  c.AddGroupPoint(11, x, y, z);
  c.AddGroupShort(73, int16_t(vJust));
  EmMake(c);
}

void MTextMake(const WText& style, int colour, int attachment, double x, double y, double z, double height,
               double rotation, double widthFactor, double refWidth, const WText& text, const WText& layer) {
  if (Em().drawError || text.empty()) return;
  WText body = text;
  if (std::fabs(widthFactor - 1) > 1e-8) body = u"\\W" + RealToTextTrim(widthFactor, 8, true) + u";" + text;
  cadhost::Chain c;
  c.AddGroupText(0, u"MTEXT");
  c.AddGroupText(100, u"AcDbEntity");
  c.AddGroupText(8, EmLayer(layer));
  c.AddGroupShort(62, int16_t(ResolveColor(colour, layer)));
  c.AddGroupText(100, u"AcDbMText");
  c.AddGroupPoint(10, x, y, z);
  c.AddGroupReal(40, height);
  c.AddGroupText(1, body);
  c.AddGroupReal(50, rotation);
  c.AddGroupReal(41, refWidth);
  c.AddGroupText(7, EmStyle(style));
  c.AddGroupShort(71, int16_t(attachment));
  EmMake(c);
}

void PolyHeaderMake(const WText& layer, const WText& linetype, double ltScale, int colour, double elevation,
                    double width, double thickness, bool closed, bool is3D, bool plinegen, int smoothing) {
  // The empty request ends an unfinished complex entity; inside an open block
  // definition it would discard the block drawn so far.
  if (!Em().inBlock) EmEndUnfinished();
  int flags = (closed ? 1 : 0) | (smoothing == 2 || smoothing == 3 ? 4 : 0) | (is3D ? 8 : 0) | (plinegen ? 128 : 0);
  if (is3D) elevation = width = 0;
  cadhost::Chain c;
  c.AddGroupText(0, u"POLYLINE");
  if (!layer.empty()) c.AddGroupText(8, layer);
  if (LineTypeExists(linetype)) c.AddGroupText(6, linetype);
  if (EmScaleWritten(ltScale)) c.AddGroupReal(48, ltScale);
  c.AddGroupShort(62, int16_t(ResolveColor(colour, layer)));
  c.AddGroupShort(66, 1);
  c.AddGroupPoint(10, 0, 0, elevation);
  c.AddGroupShort(70, int16_t(flags));
  c.AddGroupReal(39, thickness);
  c.AddGroupReal(40, width);
  c.AddGroupReal(41, width);
  c.AddGroupShort(75, int16_t(smoothing == 2 ? 5 : smoothing == 3 ? 6 : 0));
  EmMake(c);
}

void PolyVertexMake(double x, double y, double z, double bulge, double width, int flags) {
  if (Em().drawError) return;
  cadhost::Chain c;
  c.AddGroupText(0, u"VERTEX");
  c.AddGroupPoint(10, x, y, z);
  c.AddGroupReal(40, width);
  c.AddGroupReal(41, width);
  c.AddGroupReal(42, bulge);
  c.AddGroupShort(70, int16_t(flags));
  EmMake(c);
}

void SeqEndMake() {
  if (Em().drawError) return;
  cadhost::Chain c;
  c.AddGroupText(0, u"SEQEND");
  EmMake(c);
}

// ---- lightweight polyline --------------------------------------------------------------

void LwPolyBegin(int count, const WText& layer, const WText& linetype, double ltScale, int colour, double elevation,
                 double width, double thickness, bool plinegen, bool closed) {
  auto c = std::make_unique<cadhost::Chain>();
  c->AddGroupText(0, u"LWPOLYLINE");
  c->AddGroupText(100, u"AcDbEntity");
  if (!layer.empty()) c->AddGroupText(8, layer);
  if (LineTypeExists(linetype)) c->AddGroupText(6, linetype);
  if (EmScaleWritten(ltScale)) c->AddGroupReal(48, ltScale);
  c->AddGroupShort(62, int16_t(ResolveColor(colour, layer)));
  c->AddGroupText(100, u"AcDbPolyline");
  c->AddGroupLong(90, count);
  c->AddGroupShort(70, int16_t((closed ? 1 : 0) | (plinegen ? 128 : 0)));
  c->AddGroupReal(43, width);
  c->AddGroupReal(38, elevation);
  c->AddGroupReal(39, thickness);
  Em().lw = std::move(c);
}

void LwPolyAddVertex(double x, double y, double bulge, double width) {
  cadhost::Chain* c = Em().lw.get();
  if (!c) return;
  c->AddGroupPoint(10, x, y, 0);
  c->AddGroupReal(40, width);
  c->AddGroupReal(41, width);
  c->AddGroupReal(42, bulge);
}

void LwPolyAddXDataLinks(const WText& h1, const WText& h2, const WText& h3, const WText& h4) {
  cadhost::Chain* c = Em().lw.get();
  if (!c) return;
  c->Add(cadhost::NewRb(-3));
  c->AddGroupText(1001, u"PLOVIT");
  for (const WText* h : {&h1, &h2, &h3, &h4}) c->AddGroupText(1005, *h);
}

void LwPolyAddXDataKind(int kind) {
  cadhost::Chain* c = Em().lw.get();
  if (!c) return;
  c->Add(cadhost::NewRb(-3));
  c->AddGroupText(1001, u"PLOVIT");
  c->AddGroupShort(1070, int16_t(kind));
}

void LwPolyMake() {
  std::unique_ptr<cadhost::Chain> c = std::move(Em().lw);
  if (c && !Em().drawError) EmMake(*c);
}

// ---- spline --------------------------------------------------------------------------------

void SplineBegin(int fitCount, int controlCount, int degree, int colour, double elevation, bool closed) {
  auto c = std::make_unique<cadhost::Chain>();
  const int flags = 8 | (closed ? 3 : 0) | (controlCount == 2 || fitCount == 2 ? 16 : 0);
  c->AddGroupText(0, u"SPLINE");
  c->AddGroupText(100, u"AcDbEntity");
  c->AddGroupShort(62, int16_t(colour > 256 ? 256 : colour));
  c->AddGroupText(100, u"AcDbSpline");
  c->AddGroupShort(70, int16_t(flags));
  c->AddGroupShort(71, int16_t(degree));
  c->AddGroupShort(72, int16_t(degree + controlCount + 1));
  c->AddGroupShort(73, int16_t(controlCount));
  c->AddGroupShort(74, int16_t(fitCount));
  c->AddGroupReal(42, 1e-7);
  c->AddGroupReal(43, 1e-7);
  c->AddGroupReal(44, 1e-10);
  Em().spline = std::move(c);
  Em().splineElevation = elevation;
}

void SplineAddKnot(double knot) {
  if (cadhost::Chain* c = Em().spline.get()) c->AddGroupReal(40, knot);
}

void SplineAddControlPoint(double x, double y) {
  if (cadhost::Chain* c = Em().spline.get()) c->AddGroupPoint(10, x, y, Em().splineElevation);
}

void SplineAddFitPoint(double x, double y) {
  if (cadhost::Chain* c = Em().spline.get()) c->AddGroupPoint(11, x, y, Em().splineElevation);
}

void SplineMake() {
  std::unique_ptr<cadhost::Chain> c = std::move(Em().spline);
  if (c && !Em().drawError) EmMake(*c);
}

// ---- anonymous block ---------------------------------------------------------------------------

void BlockBegin() {
  EmState& s = Em();
  s.drawError = 0;
  s.blockOpen = 1;
  EmEndUnfinished();
  cadhost::Chain c;
  c.AddGroupText(0, u"BLOCK");
  c.AddGroupText(2, u"*U");
  c.AddGroupPoint(10, 0, 0, 0);
  c.AddGroupShort(70, 1);
  if (!EmMake(c)) s.blockOpen = 0;
  s.inBlock = s.blockOpen == 1;
}

void BlockEndInsert() {
  EmState& s = Em();
  Host* h = EmHost();
  if (s.blockOpen != 1 || !h) return;
  s.blockOpen = 0;
  s.inBlock = false;
  if (s.drawError) {
    // A run that failed leaves no open block behind for later entities.
    EmEndUnfinished();
    return;
  }
  cadhost::Chain end;
  end.AddGroupText(0, u"ENDBLK");
  std::u16string name;
  if (end.Failed() || h->EntMake(end.Head()) != cadhost::kRtKeyword || h->GetInput(name) != cadhost::kRtNorm ||
      name.empty() || name.size() > 20) {
    s.drawError = 1;
    return;
  }
  cadhost::Chain ins;
  ins.AddGroupText(0, u"INSERT");
  ins.AddGroupText(2, name);
  ins.AddGroupPoint(10, 0, 0, 0);
  EmMake(ins);
}

// ---- frame round a text -----------------------------------------------------------------------

void TextFrameMake(bool rounded, double a, double w, double m) {
  Host* h = EmHost();
  EntName last;
  if (!h || h->EntLast(last.id) != cadhost::kRtNorm) return;
  Vec3 box[4];
  if (!EntityTextBox(last, box)) return;
  const double length = std::hypot(box[1].x - box[0].x, box[1].y - box[0].y);
  double b = a;
  if (m > 1e-8 && length < m) b = (m - length) / 2 + a;
  Vec3 c[4];
  BoxExpand(box, a, b, c);
  DataList text(h->EntGet(last.id, nullptr));
  const WText layer = ListText(text.Head(), 8);
  const int colour = ListColor(text.Head());
  const double elevation = ListPoint(text.Head(), 10, false).z;
  if (!rounded) {
    LwPolyBegin(4, layer, WText(), 1, colour, elevation, w, 0, false, true);
    for (const Vec3& p : c) LwPolyAddVertex(p.x, p.y, 0, w);
  } else {
    const double len = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
    const Vec3 u = len > 0 ? Vec3{(c[1].x - c[0].x) / len, (c[1].y - c[0].y) / len, 0} : Vec3{1, 0, 0};
    const Vec3 v{-u.y, u.x, 0};
    const double q = std::sqrt(2.0) - 1;
    struct {
      const Vec3& p;
      double su, sv, bulge;
    } rows[] = {{c[0], a, 0, 0}, {c[1], -a, 0, q}, {c[1], 0, a, 0},  {c[2], 0, -a, q},
                {c[2], -a, 0, 0}, {c[3], a, 0, q}, {c[3], 0, -a, 0}, {c[0], 0, a, q}};
    LwPolyBegin(8, layer, WText(), 1, colour, elevation, w, 0, false, true);
    for (const auto& r : rows)
      LwPolyAddVertex(r.p.x + r.su * u.x + r.sv * v.x, r.p.y + r.su * u.y + r.sv * v.y, r.bulge, w);
    LwPolyAddXDataKind(2);
  }
  LwPolyMake();
}

// ---- the in-memory polyline ---------------------------------------------------------------------

void PolyObjCreate(int capacity, bool closed) {
  EmState& s = Em();
  s.polyObj = true;
  s.polyObjClosed = closed;
  s.polyObjVertices.clear();
  if (capacity > 0) s.polyObjVertices.reserve(size_t(capacity));
}

void PolyObjAddVertex(int index, double x, double y, double bulge) {
  EmState& s = Em();
  if (!s.polyObj || index < 0) return;
  const size_t at = std::min(size_t(index), s.polyObjVertices.size());
  s.polyObjVertices.insert(s.polyObjVertices.begin() + long(at), cadhost::PolyVertex{x, y, bulge});
}

bool PolyObjOffset(double distance, PolyObjCurve& curve) {
  EmState& s = Em();
  if (!s.polyObj) return false;
  std::vector<cadhost::PolyVertex> vertices = std::move(s.polyObjVertices);
  const bool closed = s.polyObjClosed;
  s.polyObj = false;
  s.polyObjVertices.clear();
  Host* h = EmHost();
  std::vector<std::vector<cadhost::PolyVertex>> curves;
  if (!h || h->OffsetPolyline(vertices, closed, distance, curves) != cadhost::kRtNorm || curves.size() != 1)
    return false;
  curve.vertices.clear();
  for (const auto& v : curves[0]) curve.vertices.push_back({v.x, v.y, v.bulge});
  curve.closed = closed;
  return true;
}

void ResetEntityLayerMaking() {
  EmState& s = Em();
  s.drawError = 0;
  s.blockOpen = 1;
  s.inBlock = false;
  s.lw.reset();
  s.spline.reset();
  s.polyObj = false;
  s.polyObjVertices.clear();
}

void ResetEntityLayerReading();

void ResetEntityLayer() {
  ResetEntityLayerReading();
  ResetEntityLayerMaking();
}

}  // namespace plovit::plugin
