// Session: the drawing as a text DXF 2007 file (AC1021: its texts in UTF-8,
// so every letter is written as itself), its reading back (older versions in
// their code page) and the one-line-per-entity dump.
#include "Session.h"

#include "DxfPair.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <set>

namespace plovit::cadsim {

namespace {

constexpr double kDxfDeg = 180.0 / M_PI;

bool DxfAngleInDegrees(const QString& type, int code) {
  return (code == 50 || code == 51) &&
         (type == QLatin1String("ARC") || type == QLatin1String("TEXT") || type == QLatin1String("INSERT") || type == QLatin1String("ATTRIB") ||
          type == QLatin1String("ATTDEF"));
}

// Writes the value of one group of an entity's data.
void DxfWriteGroup(TDxfPairWriter& w, const QString& type, int code, const V& v, bool twoD = false) {
  if (!v) return;
  switch (KindOfCode(code)) {
    case GroupKind::Point: {
      double p[3];
      if (!ToPoint(v, p)) return;
      if (twoD) w.Point2(code, p[0], p[1]);
      else w.Point(code, p[0], p[1], p[2]);
      return;
    }
    case GroupKind::Real: w.Real(code, DxfAngleInDegrees(type, code) ? Num(v) * kDxfDeg : Num(v)); return;
    case GroupKind::Int: w.Int(code, v->i); return;
    case GroupKind::Ename: w.Handle(code, v->h); return;
    default:
      if (v->t == VT::Str) w.Str(code, v->s);
      else if (IsNumber(v)) w.Real(code, Num(v));
      return;
  }
}

class DxfWriter {
 public:
  DxfWriter(Session& s) : s_(s), d_(s.dwg) {}

  QByteArray Text() {
    Header();
    w_.Str(0, QStringLiteral("SECTION"));
    w_.Str(2, QStringLiteral("CLASSES"));
    w_.Str(0, QStringLiteral("ENDSEC"));
    Tables();
    Blocks();
    w_.Str(0, QStringLiteral("SECTION"));
    w_.Str(2, QStringLiteral("ENTITIES"));
    for (uint64_t h : d_.ModelSpace().ents) Ent(h, d_.ModelSpace().recH);
    for (uint64_t h : d_.Blocks()[1].ents) Ent(h, d_.Blocks()[1].recH);
    w_.Str(0, QStringLiteral("ENDSEC"));
    Objects();
    w_.Str(0, QStringLiteral("EOF"));
    return w_.Bytes();
  }

 private:
  uint64_t Handle(const QString& key) {
    auto it = d_.fixedHandles.find(key);
    if (it != d_.fixedHandles.end()) return it->second;
    return d_.fixedHandles[key] = d_.NewHandle();
  }

  void Header() {
    w_.Str(0, QStringLiteral("SECTION"));
    w_.Str(2, QStringLiteral("HEADER"));
    w_.Str(9, QStringLiteral("$ACADVER"));
    w_.Str(1, QStringLiteral("AC1021"));
    w_.Str(9, QStringLiteral("$DWGCODEPAGE"));
    w_.Str(3, QStringLiteral("ANSI_1250"));
    w_.Str(9, QStringLiteral("$INSBASE"));
    w_.Point(10, 0, 0, 0);
    double a[3], b[3];
    s_.ZoomExtents();
    ToPoint(s_.GetVar(QStringLiteral("EXTMIN")), a);
    ToPoint(s_.GetVar(QStringLiteral("EXTMAX")), b);
    w_.Str(9, QStringLiteral("$EXTMIN"));
    w_.Point(10, a[0], a[1], a[2]);
    w_.Str(9, QStringLiteral("$EXTMAX"));
    w_.Point(10, b[0], b[1], b[2]);
    w_.Str(9, QStringLiteral("$CLAYER"));
    w_.Str(8, s_.GetVar(QStringLiteral("CLAYER"))->s);
    w_.Str(9, QStringLiteral("$TEXTSTYLE"));
    w_.Str(7, s_.GetVar(QStringLiteral("TEXTSTYLE"))->s);
    w_.Str(9, QStringLiteral("$INSUNITS"));
    w_.Int(70, s_.GetVar(QStringLiteral("INSUNITS"))->i);
    w_.Str(9, QStringLiteral("$MEASUREMENT"));
    w_.Int(70, s_.GetVar(QStringLiteral("MEASUREMENT"))->i);
    // The seed is written after every handle of this file is known.
    w_.Str(9, QStringLiteral("$HANDSEED"));
    seedAt_ = w_.Bytes().size();
    w_.Str(5, QStringLiteral("FFFFFFFF"));
    w_.Str(0, QStringLiteral("ENDSEC"));
  }

  void TableHead(const QString& name, int count) {
    w_.Str(0, QStringLiteral("TABLE"));
    w_.Str(2, name);
    w_.Handle(5, Handle(QStringLiteral("TABLE ") + name));
    w_.Handle(330, 0);
    w_.Str(100, QStringLiteral("AcDbSymbolTable"));
    w_.Int(70, count);
  }
  void RecHead(const QString& type, uint64_t h, const QString& table, const char* subclass) {
    w_.Str(0, type);
    w_.Handle(5, h);
    w_.Handle(330, Handle(QStringLiteral("TABLE ") + table));
    w_.Str(100, QStringLiteral("AcDbSymbolTableRecord"));
    w_.Str(100, QLatin1String(subclass));
  }

  void Tables() {
    w_.Str(0, QStringLiteral("SECTION"));
    w_.Str(2, QStringLiteral("TABLES"));
    // VPORT: the active view.
    TableHead(QStringLiteral("VPORT"), 1);
    RecHead(QStringLiteral("VPORT"), Handle(QStringLiteral("VPORT *Active")), QStringLiteral("VPORT"), "AcDbViewportTableRecord");
    w_.Str(2, QStringLiteral("*Active"));
    w_.Int(70, 0);
    w_.Point2(10, 0, 0);
    w_.Point2(11, 1, 1);
    double c[3], scr[3];
    ToPoint(s_.GetVar(QStringLiteral("VIEWCTR")), c);
    ToPoint(s_.GetVar(QStringLiteral("SCREENSIZE")), scr);
    w_.Point2(12, c[0], c[1]);
    w_.Point2(13, 0, 0);
    w_.Point2(14, 10, 10);
    w_.Point2(15, 10, 10);
    w_.Point(16, 0, 0, 1);
    w_.Point(17, 0, 0, 0);
    w_.Real(40, Num(s_.GetVar(QStringLiteral("VIEWSIZE"))));
    w_.Real(41, scr[0] / scr[1]);
    w_.Real(42, 50);
    w_.Real(43, 0);
    w_.Real(44, 0);
    w_.Real(50, 0);
    w_.Real(51, 0);
    for (int code : {71, 72, 73, 74, 75, 76, 77, 78}) w_.Int(code, code == 72 ? 100 : (code == 73 || code == 74) ? 1 : 0);
    w_.Str(0, QStringLiteral("ENDTAB"));

    auto& ltypes = d_.Table(QStringLiteral("LTYPE"));
    TableHead(QStringLiteral("LTYPE"), static_cast<int>(ltypes.size()));
    for (const TableRec& r : ltypes) {
      RecHead(QStringLiteral("LTYPE"), r.h, QStringLiteral("LTYPE"), "AcDbLinetypeTableRecord");
      w_.Str(2, r.name);
      w_.Int(70, Drawing::GroupInt(r.data, 70));
      w_.Str(3, Drawing::GroupStr(r.data, 3));
      w_.Int(72, 65);
      std::vector<double> dashes;
      for (const V& g : ToVector(r.data))
        if (g->car->i == 49 && IsNumber(g->cdr)) dashes.push_back(Num(g->cdr));
      w_.Int(73, static_cast<int>(dashes.size()));
      double total = 0;
      for (double x : dashes) total += std::fabs(x);
      w_.Real(40, total);
      for (double x : dashes) {
        w_.Real(49, x);
        w_.Int(74, 0);
      }
    }
    w_.Str(0, QStringLiteral("ENDTAB"));

    auto& layers = d_.Table(QStringLiteral("LAYER"));
    TableHead(QStringLiteral("LAYER"), static_cast<int>(layers.size()));
    for (const TableRec& r : layers) {
      RecHead(QStringLiteral("LAYER"), r.h, QStringLiteral("LAYER"), "AcDbLayerTableRecord");
      w_.Str(2, r.name);
      w_.Int(70, Drawing::GroupInt(r.data, 70));
      w_.Int(62, Drawing::GroupInt(r.data, 62, 7));
      w_.Str(6, Drawing::GroupStr(r.data, 6, QStringLiteral("Continuous")));
      if (Drawing::Group(r.data, 420)) w_.Int(420, Drawing::GroupInt(r.data, 420));
      if (Drawing::Group(r.data, 290)) w_.Int(290, Drawing::GroupInt(r.data, 290));
      w_.Int(370, Drawing::GroupInt(r.data, 370, -3));
      w_.Handle(390, Handle(QStringLiteral("PLOTSTYLE Normal")));
    }
    w_.Str(0, QStringLiteral("ENDTAB"));

    auto& styles = d_.Table(QStringLiteral("STYLE"));
    TableHead(QStringLiteral("STYLE"), static_cast<int>(styles.size()));
    for (const TableRec& r : styles) {
      RecHead(QStringLiteral("STYLE"), r.h, QStringLiteral("STYLE"), "AcDbTextStyleTableRecord");
      w_.Str(2, r.name);
      w_.Int(70, Drawing::GroupInt(r.data, 70));
      w_.Real(40, Drawing::GroupReal(r.data, 40));
      w_.Real(41, Drawing::GroupReal(r.data, 41, 1));
      w_.Real(50, Drawing::GroupReal(r.data, 50) * kDxfDeg);
      w_.Int(71, 0);
      w_.Real(42, 2.5);
      w_.Str(3, Drawing::GroupStr(r.data, 3, QStringLiteral("arial.ttf")));
      w_.Str(4, QString());
    }
    w_.Str(0, QStringLiteral("ENDTAB"));

    TableHead(QStringLiteral("VIEW"), 0);
    w_.Str(0, QStringLiteral("ENDTAB"));
    TableHead(QStringLiteral("UCS"), 0);
    w_.Str(0, QStringLiteral("ENDTAB"));

    auto& apps = d_.Table(QStringLiteral("APPID"));
    TableHead(QStringLiteral("APPID"), static_cast<int>(apps.size()));
    for (const TableRec& r : apps) {
      RecHead(QStringLiteral("APPID"), r.h, QStringLiteral("APPID"), "AcDbRegAppTableRecord");
      w_.Str(2, r.name);
      w_.Int(70, 0);
    }
    w_.Str(0, QStringLiteral("ENDTAB"));

    TableHead(QStringLiteral("DIMSTYLE"), 1);
    w_.Str(100, QStringLiteral("AcDbDimStyleTable"));
    w_.Str(0, QStringLiteral("DIMSTYLE"));
    w_.Handle(105, Handle(QStringLiteral("DIMSTYLE Standard")));
    w_.Handle(330, Handle(QStringLiteral("TABLE DIMSTYLE")));
    w_.Str(100, QStringLiteral("AcDbSymbolTableRecord"));
    w_.Str(100, QStringLiteral("AcDbDimStyleTableRecord"));
    w_.Str(2, QStringLiteral("Standard"));
    w_.Int(70, 0);
    w_.Str(0, QStringLiteral("ENDTAB"));

    TableHead(QStringLiteral("BLOCK_RECORD"), static_cast<int>(d_.Blocks().size()));
    for (const Block& b : d_.Blocks()) {
      RecHead(QStringLiteral("BLOCK_RECORD"), b.recH, QStringLiteral("BLOCK_RECORD"), "AcDbBlockTableRecord");
      w_.Str(2, b.name);
      if (b.layout) w_.Handle(340, Handle(QStringLiteral("LAYOUT ") + b.name));
    }
    w_.Str(0, QStringLiteral("ENDTAB"));
    w_.Str(0, QStringLiteral("ENDSEC"));
  }

  void Blocks() {
    w_.Str(0, QStringLiteral("SECTION"));
    w_.Str(2, QStringLiteral("BLOCKS"));
    for (const Block& b : d_.Blocks()) {
      const bool paper = b.name == QLatin1String("*Paper_Space");
      w_.Str(0, QStringLiteral("BLOCK"));
      w_.Handle(5, b.beginH);
      w_.Handle(330, b.recH);
      w_.Str(100, QStringLiteral("AcDbEntity"));
      if (paper) w_.Int(67, 1);
      w_.Str(8, QStringLiteral("0"));
      w_.Str(100, QStringLiteral("AcDbBlockBegin"));
      w_.Str(2, b.name);
      w_.Int(70, b.flags);
      w_.Point(10, b.base[0], b.base[1], b.base[2]);
      w_.Str(3, b.name);
      w_.Str(1, QString());
      if (!b.layout)
        for (uint64_t h : b.ents) Ent(h, b.recH);
      w_.Str(0, QStringLiteral("ENDBLK"));
      w_.Handle(5, b.endH);
      w_.Handle(330, b.recH);
      w_.Str(100, QStringLiteral("AcDbEntity"));
      if (paper) w_.Int(67, 1);
      w_.Str(8, QStringLiteral("0"));
      w_.Str(100, QStringLiteral("AcDbBlockEnd"));
    }
    w_.Str(0, QStringLiteral("ENDSEC"));
  }

  void Opt(const Entity& e, int code) {
    const V v = Drawing::Group(e.data, code);
    if (v) DxfWriteGroup(w_, e.type, code, v);
  }
  void Req(const Entity& e, int code, const V& def) {
    const V v = Drawing::Group(e.data, code);
    DxfWriteGroup(w_, e.type, code, v ? v : def);
  }

  void Ent(uint64_t h, uint64_t owner) {
    Entity* p = d_.Find(h);
    if (!p || p->deleted) return;
    const Entity& e = *p;
    const QString& t = e.type;
    w_.Str(0, t);
    w_.Handle(5, e.h);
    if (e.xdict && !e.ldata.empty()) {
      w_.Str(102, QStringLiteral("{ACAD_XDICTIONARY"));
      w_.Handle(360, e.xdict);
      w_.Str(102, QStringLiteral("}"));
      xdicts_.push_back(e.h);
    }
    w_.Handle(330, owner);
    w_.Str(100, QStringLiteral("AcDbEntity"));
    const Entity* main = d_.Find(owner);
    if ((main ? main->owner : owner) == d_.Blocks()[1].recH) w_.Int(67, 1);
    w_.Str(8, Drawing::GroupStr(e.data, 8, QStringLiteral("0")));
    for (int code : {6, 62, 48, 60, 370}) Opt(e, code);
    const V zero = MkPoint(0, 0, 0);
    const int flags = Drawing::GroupInt(e.data, 70);
    if (t == QLatin1String("LINE")) {
      w_.Str(100, QStringLiteral("AcDbLine"));
      Opt(e, 39);
      Req(e, 10, zero);
      Req(e, 11, zero);
    } else if (t == QLatin1String("CIRCLE") || t == QLatin1String("ARC")) {
      w_.Str(100, QStringLiteral("AcDbCircle"));
      Opt(e, 39);
      Req(e, 10, zero);
      Req(e, 40, MkReal(1));
      Opt(e, 210);
      if (t == QLatin1String("ARC")) {
        w_.Str(100, QStringLiteral("AcDbArc"));
        Req(e, 50, MkReal(0));
        Req(e, 51, MkReal(0));
      }
    } else if (t == QLatin1String("POINT")) {
      w_.Str(100, QStringLiteral("AcDbPoint"));
      Req(e, 10, zero);
      Opt(e, 39);
      Opt(e, 210);
    } else if (t == QLatin1String("LWPOLYLINE")) {
      w_.Str(100, QStringLiteral("AcDbPolyline"));
      Req(e, 90, MkInt(0));
      w_.Int(70, flags);
      Opt(e, 43);
      Opt(e, 38);
      Opt(e, 39);
      for (const V& g : ToVector(e.data)) {
        const int code = g->car->i;
        if (code == 10) DxfWriteGroup(w_, t, 10, g->cdr, true);
        else if (code == 40 || code == 41 || code == 42) DxfWriteGroup(w_, t, code, g->cdr);
      }
      Opt(e, 210);
    } else if (t == QLatin1String("POLYLINE")) {
      w_.Str(100, flags & 64 ? QStringLiteral("AcDbPolyFaceMesh") : flags & 16 ? QStringLiteral("AcDbPolygonMesh")
                  : flags & 8 ? QStringLiteral("AcDb3dPolyline") : QStringLiteral("AcDb2dPolyline"));
      w_.Int(66, 1);
      double p[3] = {0, 0, 0};
      Drawing::GroupPoint(e.data, 10, p);
      w_.Point(10, 0, 0, p[2]);
      w_.Int(70, flags);
      for (int code : {39, 40, 41, 71, 72, 73, 74, 75}) Opt(e, code);
      Opt(e, 210);
    } else if (t == QLatin1String("VERTEX")) {
      if (flags == 128) {
        w_.Str(100, QStringLiteral("AcDbFaceRecord"));
      } else {
        w_.Str(100, QStringLiteral("AcDbVertex"));
        w_.Str(100, (flags & 192) == 192 ? QStringLiteral("AcDbPolyFaceMeshVertex") : flags & 32 ? QStringLiteral("AcDb3dPolylineVertex")
                    : flags & 64 ? QStringLiteral("AcDbPolygonMeshVertex") : QStringLiteral("AcDb2dVertex"));
      }
      Req(e, 10, zero);
      for (int code : {40, 41, 42}) Opt(e, code);
      w_.Int(70, flags);
      for (int code : {71, 72, 73, 74}) Opt(e, code);
    } else if (t == QLatin1String("3DFACE")) {
      w_.Str(100, QStringLiteral("AcDbFace"));
      for (int code : {10, 11, 12, 13}) Req(e, code, zero);
      Opt(e, 70);
    } else if (t == QLatin1String("TEXT") || t == QLatin1String("ATTRIB") || t == QLatin1String("ATTDEF")) {
      w_.Str(100, QStringLiteral("AcDbText"));
      Req(e, 10, zero);
      Req(e, 40, MkReal(1));
      Req(e, 1, MkStr(QString()));
      for (int code : {50, 41}) Opt(e, code);
      Req(e, 7, MkStr(QStringLiteral("Standard")));
      Opt(e, 71);
      Opt(e, 72);
      if (Drawing::Group(e.data, 11)) Opt(e, 11);
      if (t == QLatin1String("TEXT")) {
        w_.Str(100, QStringLiteral("AcDbText"));
        Opt(e, 73);
      } else if (t == QLatin1String("ATTDEF")) {
        w_.Str(100, QStringLiteral("AcDbAttributeDefinition"));
        Req(e, 3, MkStr(QString()));
        Req(e, 2, MkStr(QStringLiteral("TAG")));
        w_.Int(70, flags);
        Opt(e, 74);
      } else {
        w_.Str(100, QStringLiteral("AcDbAttribute"));
        Req(e, 2, MkStr(QStringLiteral("TAG")));
        w_.Int(70, flags);
        Opt(e, 74);
      }
    } else if (t == QLatin1String("MTEXT")) {
      w_.Str(100, QStringLiteral("AcDbMText"));
      Req(e, 10, zero);
      Req(e, 40, MkReal(2.5));
      Req(e, 41, MkReal(0));
      Req(e, 71, MkInt(1));
      Req(e, 72, MkInt(1));
      QString text;
      for (const V& g : ToVector(e.data))
        if (g->car->i == 3 && g->cdr->t == VT::Str) text += g->cdr->s;
      text += Drawing::GroupStr(e.data, 1);
      while (text.size() > 250) {
        w_.Str(3, text.left(250));
        text.remove(0, 250);
      }
      w_.Str(1, text);
      Req(e, 7, MkStr(QStringLiteral("Standard")));
      Opt(e, 50);
      Opt(e, 43);
    } else if (t == QLatin1String("INSERT")) {
      w_.Str(100, QStringLiteral("AcDbBlockReference"));
      if (!e.subs.empty()) w_.Int(66, 1);
      Req(e, 2, MkStr(QString()));
      Req(e, 10, zero);
      for (int code : {41, 42, 43, 50}) Opt(e, code);
    } else if (t == QLatin1String("SPLINE")) {
      w_.Str(100, QStringLiteral("AcDbSpline"));
      Opt(e, 210);
      w_.Int(70, flags);
      for (int code : {71, 72, 73, 74, 42, 43, 44}) Opt(e, code);
      for (const V& g : ToVector(e.data)) {
        const int code = g->car->i;
        if (code == 40 || code == 10 || code == 11) DxfWriteGroup(w_, t, code, g->cdr);
      }
    } else if (t == QLatin1String("ELLIPSE")) {
      // centre and major axis in world coordinates, as stored
      w_.Str(100, QStringLiteral("AcDbEllipse"));
      Req(e, 10, zero);
      Req(e, 11, MkPoint(1, 0, 0));
      Opt(e, 210);
      Req(e, 40, MkReal(1));
      Req(e, 41, MkReal(0));
      Req(e, 42, MkReal(2 * M_PI));
    } else if (t == QLatin1String("TRACE") || t == QLatin1String("SOLID")) {
      w_.Str(100, QStringLiteral("AcDbTrace"));
      for (int code : {10, 11, 12, 13}) Req(e, code, zero);
      Opt(e, 39);
      Opt(e, 210);
    } else if (t == QLatin1String("XLINE") || t == QLatin1String("RAY")) {
      w_.Str(100, t == QLatin1String("RAY") ? QStringLiteral("AcDbRay") : QStringLiteral("AcDbXline"));
      Req(e, 10, zero);
      Req(e, 11, MkPoint(1, 0, 0));
    } else if (t == QLatin1String("IMAGE")) {
      w_.Str(100, QStringLiteral("AcDbRasterImage"));
      w_.Int(90, 0);
      for (int code : {10, 11, 12}) Req(e, code, zero);
      double size[3] = {1, 1, 0};
      Drawing::GroupPoint(e.data, 13, size);
      w_.Point2(13, size[0], size[1]);
      Req(e, 340, nullptr);
      w_.Int(70, Drawing::GroupInt(e.data, 70, 3));
      w_.Int(280, Drawing::GroupInt(e.data, 280, 0));
      w_.Int(281, 50);
      w_.Int(282, 50);
      w_.Int(283, 0);
      // The clip boundary: its kind (1 rectangle, 2 polygon) and vertices in
      // pixel coordinates.
      if (Drawing::Group(e.data, 71)) {
        w_.Int(71, Drawing::GroupInt(e.data, 71, 1));
        std::vector<std::pair<double, double>> clip;
        for (const V& g : ToVector(e.data)) {
          double p[3] = {0, 0, 0};
          if (g->car->i == 14 && ToPoint(g->cdr, p)) clip.push_back({p[0], p[1]});
        }
        w_.Int(91, int(clip.size()));
        for (const auto& [cx, cy] : clip) w_.Point2(14, cx, cy);
      }
    } else if (t == QLatin1String("HATCH")) {
      // Elevation and normal, then the groups as SessionPlans keeps them.
      w_.Str(100, QStringLiteral("AcDbHatch"));
      w_.Point(10, 0, 0, 0);
      w_.Point(210, 0, 0, 1);
      for (const V& g : ToVector(e.data)) {
        const int code = g->car->i;
        if (code != 8 && code != 6 && code != 62 && code != 48 && code != 60 && code != 370)
          DxfWriteGroup(w_, t, code, g->cdr, code == 10);
      }
    } else if (t == QLatin1String("3DSOLID")) {
      w_.Str(100, QStringLiteral("AcDbModelerGeometry"));
      w_.Int(70, 1);
    }
    for (const V& app : ToVector(e.xdata)) {
      w_.Str(1001, app->car->s);
      for (const V& g : ToVector(app->cdr)) DxfWriteGroup(w_, t, g->car->i, g->cdr);
    }
    for (uint64_t s : e.subs) Ent(s, e.h);
  }

  void Objects() {
    w_.Str(0, QStringLiteral("SECTION"));
    w_.Str(2, QStringLiteral("OBJECTS"));
    auto dict = [&](uint64_t h, uint64_t owner, const std::vector<std::pair<QString, uint64_t>>& entries) {
      w_.Str(0, QStringLiteral("DICTIONARY"));
      w_.Handle(5, h);
      w_.Handle(330, owner);
      w_.Str(100, QStringLiteral("AcDbDictionary"));
      w_.Int(281, 1);
      for (const auto& [k, v] : entries) {
        w_.Str(3, k);
        w_.Handle(350, v);
      }
    };
    const uint64_t layoutDict = Handle(QStringLiteral("DICT ACAD_LAYOUT"));
    const uint64_t styleDict = Handle(QStringLiteral("DICT ACAD_PLOTSTYLENAME"));
    std::vector<std::pair<QString, uint64_t>> named{{QStringLiteral("ACAD_GROUP"), d_.groupDict},
                                                    {QStringLiteral("ACAD_LAYOUT"), layoutDict},
                                                    {QStringLiteral("ACAD_PLOTSTYLENAME"), styleDict}};
    // Image definitions live in their own dictionary, each under its file's base name.
    std::vector<std::pair<QString, uint64_t>> images;
    for (const auto& [h, x] : d_.Entities())
      if (x.type == QLatin1String("IMAGEDEF") && !x.deleted)
        images.push_back({QFileInfo(Drawing::GroupStr(x.data, 1)).completeBaseName() + u'_' + QString::number(h, 16).toUpper(), h});
    const uint64_t imageDict = images.empty() ? 0 : Handle(QStringLiteral("DICT ACAD_IMAGE_DICT"));
    if (imageDict) named.push_back({QStringLiteral("ACAD_IMAGE_DICT"), imageDict});
    dict(d_.namedDict, 0, named);
    dict(d_.groupDict, d_.namedDict, {});
    if (imageDict) {
      dict(imageDict, d_.namedDict, images);
      for (const auto& [name, h] : images) {
        const Entity& x = *d_.Find(h);
        double size[3] = {1, 1, 0};
        Drawing::GroupPoint(x.data, 10, size);
        w_.Str(0, QStringLiteral("IMAGEDEF"));
        w_.Handle(5, h);
        w_.Handle(330, imageDict);
        w_.Str(100, QStringLiteral("AcDbRasterImageDef"));
        w_.Int(90, 0);
        w_.Str(1, Drawing::GroupStr(x.data, 1));
        w_.Point2(10, size[0], size[1]);
        w_.Point2(11, 1, 1);
        w_.Int(280, 1);
        w_.Int(281, 0);
      }
    }
    const Block& model = d_.Blocks()[0];
    const Block& paper = d_.Blocks()[1];
    dict(layoutDict, d_.namedDict, {{QStringLiteral("Model"), Handle(QStringLiteral("LAYOUT *Model_Space"))},
                                    {QStringLiteral("Layout1"), Handle(QStringLiteral("LAYOUT *Paper_Space"))}});
    w_.Str(0, QStringLiteral("ACDBDICTIONARYWDFLT"));
    w_.Handle(5, styleDict);
    w_.Handle(330, d_.namedDict);
    w_.Str(100, QStringLiteral("AcDbDictionary"));
    w_.Int(281, 1);
    w_.Str(3, QStringLiteral("Normal"));
    w_.Handle(350, Handle(QStringLiteral("PLOTSTYLE Normal")));
    w_.Str(100, QStringLiteral("AcDbDictionaryWithDefault"));
    w_.Handle(340, Handle(QStringLiteral("PLOTSTYLE Normal")));
    w_.Str(0, QStringLiteral("ACDBPLACEHOLDER"));
    w_.Handle(5, Handle(QStringLiteral("PLOTSTYLE Normal")));
    w_.Handle(330, styleDict);
    int order = 0;
    for (const Block* b : {&model, &paper}) {
      w_.Str(0, QStringLiteral("LAYOUT"));
      w_.Handle(5, Handle(QStringLiteral("LAYOUT ") + b->name));
      w_.Handle(330, layoutDict);
      w_.Str(100, QStringLiteral("AcDbPlotSettings"));
      w_.Str(1, QString());
      w_.Str(2, QStringLiteral("none_device"));
      w_.Str(4, QString());
      w_.Str(6, QString());
      for (int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141}) w_.Real(code, 0);
      w_.Real(142, 1);
      w_.Real(143, 1);
      w_.Int(70, 688);
      w_.Int(72, 1);
      w_.Int(73, 0);
      w_.Int(74, 5);
      w_.Str(7, QString());
      w_.Int(75, 16);
      w_.Real(147, 1);
      w_.Real(148, 0);
      w_.Real(149, 0);
      w_.Str(100, QStringLiteral("AcDbLayout"));
      w_.Str(1, order == 0 ? QStringLiteral("Model") : QStringLiteral("Layout1"));
      w_.Int(70, 1);
      w_.Int(71, order++);
      w_.Point2(10, 0, 0);
      w_.Point2(11, 420, 297);
      w_.Point(12, 0, 0, 0);
      w_.Point(14, 0, 0, 0);
      w_.Point(15, 0, 0, 0);
      w_.Real(146, 0);
      w_.Point(13, 0, 0, 0);
      w_.Point(16, 1, 0, 0);
      w_.Point(17, 0, 1, 0);
      w_.Int(76, 0);
      w_.Handle(330, b->recH);
    }
    // LISP data: an extension dictionary per entity, one record per key with
    // the value as the CAD's LISP prints it.
    for (uint64_t h : xdicts_) {
      Entity* e = d_.Find(h);
      std::vector<std::pair<QString, uint64_t>> entries;
      for (const auto& [key, value] : e->ldata) {
        auto& rec = d_.xrecords[{e->xdict, key}];
        if (!rec) rec = d_.NewHandle();
        entries.emplace_back(key, rec);
      }
      dict(e->xdict, e->h, entries);
      for (const auto& [key, value] : e->ldata) {
        w_.Str(0, QStringLiteral("XRECORD"));
        w_.Handle(5, d_.xrecords[{e->xdict, key}]);
        w_.Handle(330, e->xdict);
        w_.Str(100, QStringLiteral("AcDbXrecord"));
        w_.Int(280, 1);
        QString text = Printed(value, true);
        do {
          w_.Str(300, text.left(250));
          text.remove(0, 250);
        } while (!text.isEmpty());
      }
    }
    w_.Str(0, QStringLiteral("ENDSEC"));
  }

 public:
  QByteArray Finish() {
    QByteArray out = Text();
    const QByteArray seed = QByteArray::number(static_cast<qulonglong>(d_.HandleSeed()), 16).toUpper();
    // "  5\r\nFFFFFFFF\r\n" at seedAt_: the value starts after the code line.
    const qsizetype valueAt = seedAt_ + 5;
    out.replace(valueAt, 8, seed);
    return out;
  }

 private:
  Session& s_;
  Drawing& d_;
  TDxfPairWriter w_{true};
  std::vector<uint64_t> xdicts_;
  qsizetype seedAt_ = 0;
};

}  // namespace

QByteArray Session::DxfText() {
  DxfWriter w(*this);
  return w.Finish();
}

bool Session::SaveDxf(const QString& path, QString* error) {
  const QByteArray text = DxfText();
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) {
    if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, f.errorString());
    return false;
  }
  dwg.path = path;
  return true;
}

// ---------------------------------------------------------------- reading

namespace {

struct DxfRawEnt {
  QString type;
  std::vector<TDxfPair> pairs;
};

}  // namespace

bool Session::LoadDxf(const QString& path, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("cannot read %1").arg(path);
    return false;
  }
  std::vector<TDxfPair> pairs;
  QString why;
  if (!ReadDxfPairs(f.readAll(), pairs, &why)) {
    if (error) *error = path + QStringLiteral(": ") + why;
    return false;
  }
  auto fail = [&](const QString& msg, int line) {
    if (error) *error = QStringLiteral("%1: line %2: %3").arg(path).arg(line).arg(msg);
    return false;
  };
  // The texts of DXF 2007 and later are UTF-8; older files are in the code page.
  bool utf8 = false;
  for (size_t k = 0; k + 1 < pairs.size(); ++k)
    if (pairs[k].code == 9 && pairs[k].value.trimmed() == "$ACADVER" && pairs[k + 1].code == 1) {
      utf8 = DxfVersionIsUtf8(pairs[k + 1].value);
      break;
    }
  const auto text = [utf8](const QByteArray& raw) { return DxfDecodeText(raw, utf8); };
  // Groups of one object: from a 0 pair to the next.
  std::vector<DxfRawEnt> objs;
  QString section;
  std::vector<std::pair<QString, std::vector<DxfRawEnt>>> sections;
  for (size_t k = 0; k < pairs.size(); ++k) {
    const TDxfPair& p = pairs[k];
    if (p.code == 0) {
      DxfRawEnt r;
      r.type = QString::fromLatin1(p.value.trimmed());
      objs.push_back(r);
    } else {
      if (objs.empty()) return fail(QStringLiteral("a group before the first 0 group"), p.line);
      objs.back().pairs.push_back(p);
    }
  }
  if (objs.empty() || objs.back().type != QLatin1String("EOF")) return fail(QStringLiteral("the file does not end with 0/EOF"), pairs.empty() ? 0 : pairs.back().line);
  uint64_t maxHandle = dwg.HandleSeed();
  // Handles made while reading (for an object without one, or in place of a
  // handle the file gives twice) come after every handle the file names.
  for (const TDxfPair& p : pairs)
    if (p.code == 5 || p.code == 105) maxHandle = std::max<uint64_t>(maxHandle, p.value.trimmed().toULongLong(nullptr, 16) + 1);
  dwg.SetHandleSeed(maxHandle);
  // The handles taken so far: a handle given again is renumbered, as a CAD
  // renumbers on loading, so that no two objects are saved under one.
  std::set<uint64_t> taken;
  auto own = [&](uint64_t h) {
    if (!h || !taken.insert(h).second) {
      h = dwg.NewHandle();
      taken.insert(h);
    }
    return h;
  };
  auto toData = [&](const DxfRawEnt& r, uint64_t& h, uint64_t& owner, V& xdata, uint64_t& xdict) {
    std::vector<V> groups;
    std::vector<V> apps;
    std::vector<V> appItems;
    QString app;
    bool inXdict = false;
    for (size_t k = 0; k < r.pairs.size(); ++k) {
      const int code = r.pairs[k].code;
      const QByteArray& raw = r.pairs[k].value;
      if (code == 5 || code == 105) {
        h = raw.trimmed().toULongLong(nullptr, 16);
        maxHandle = std::max(maxHandle, h + 1);
        continue;
      }
      if (code == 102) {
        inXdict = raw.startsWith("{ACAD_XDICTIONARY");
        continue;
      }
      if (code == 360 && inXdict) {
        xdict = raw.trimmed().toULongLong(nullptr, 16);
        continue;
      }
      if (code == 330) {
        owner = raw.trimmed().toULongLong(nullptr, 16);
        continue;
      }
      if (code == 100) continue;
      if (code == 1001) {
        if (!app.isEmpty()) apps.push_back(MkList(appItems));
        app = text(raw);
        appItems = {MkStr(app)};
        continue;
      }
      V v;
      const GroupKind kind = KindOfCode(code);
      if (kind == GroupKind::Point) {
        double p[3] = {raw.trimmed().toDouble(), 0, 0};
        if (k + 1 < r.pairs.size() && r.pairs[k + 1].code == code + 10) p[1] = r.pairs[++k].value.trimmed().toDouble();
        if (k + 1 < r.pairs.size() && r.pairs[k + 1].code == code + 20) p[2] = r.pairs[++k].value.trimmed().toDouble();
        v = MkPoint(p[0], p[1], p[2]);
      } else if (kind == GroupKind::Real) {
        double x = raw.trimmed().toDouble();
        if (DxfAngleInDegrees(r.type, code)) x /= kDxfDeg;
        v = MkReal(x);
      } else if (kind == GroupKind::Int) {
        v = MkInt(raw.trimmed().toInt());
      } else if (kind == GroupKind::Ename) {
        v = MkEname(raw.trimmed().toULongLong(nullptr, 16));
      } else {
        v = MkStr(text(raw));
      }
      if (!app.isEmpty()) appItems.push_back(MkCons(MkInt(code), v));
      else groups.push_back(MkCons(MkInt(code), v));
    }
    if (!app.isEmpty()) apps.push_back(MkList(appItems));
    xdata = MkList(apps);
    return MkList(groups);
  };

  // Walk the sections.
  size_t k = 0;
  std::map<uint64_t, std::vector<std::pair<QString, uint64_t>>> dicts;
  std::map<uint64_t, QString> xrecs;
  std::vector<std::pair<uint64_t, uint64_t>> entXdicts;
  auto readEntities = [&](size_t& i, Block* into, const char* endType) -> bool {
    Entity* main = nullptr;
    while (i < objs.size() && objs[i].type != QLatin1String(endType)) {
      const DxfRawEnt& r = objs[i++];
      Entity e;
      e.type = r.type;
      uint64_t owner = 0, xd = 0;
      e.data = toData(r, e.h, owner, e.xdata, xd);
      e.h = own(e.h);
      if (xd) entXdicts.emplace_back(e.h, xd);
      if (!IsEntityType(e.type)) return fail(QStringLiteral("entity type %1 is not one of cadsim's").arg(e.type), r.pairs.empty() ? 0 : r.pairs[0].line);
      if (e.type == QLatin1String("HATCH")) {
        // The elevation point and the normal are written anew on saving.
        std::vector<V> keep;
        bool elevation = true;
        for (const V& g : ToVector(e.data)) {
          if (g->car->i == 210 || (g->car->i == 10 && elevation)) {
            if (g->car->i == 10) elevation = false;
            continue;
          }
          keep.push_back(g);
        }
        e.data = MkList(keep);
      }
      if (e.type == QLatin1String("VERTEX") || e.type == QLatin1String("ATTRIB") || e.type == QLatin1String("SEQEND")) {
        if (!main) return fail(QStringLiteral("%1 outside a POLYLINE or INSERT").arg(e.type), r.pairs.empty() ? 0 : r.pairs[0].line);
        e.owner = main->h;
        main->subs.push_back(e.h);
        const uint64_t mh = main->h;
        dwg.Entities()[e.h] = e;
        main = e.type == QLatin1String("SEQEND") ? nullptr : &dwg.Entities()[mh];
        continue;
      }
      dwg.EnsureLayer(Drawing::GroupStr(e.data, 8, QStringLiteral("0")));
      const bool paper = Drawing::GroupInt(e.data, 67) == 1;
      std::vector<V> groups;
      for (const V& g : ToVector(e.data))
        if (g->car->i != 67) groups.push_back(g);
      e.data = MkList(groups);
      if (into) {
        Entity& added = dwg.Add(e, paper && into == &dwg.ModelSpace() ? dwg.Blocks()[1] : *into);
        main = (e.type == QLatin1String("POLYLINE") || (e.type == QLatin1String("INSERT") && Drawing::GroupInt(e.data, 66) == 1)) ? &added : nullptr;
      }
    }
    return true;
  };
  while (k < objs.size()) {
    if (objs[k].type == QLatin1String("EOF")) break;
    if (objs[k].type != QLatin1String("SECTION") || objs[k].pairs.empty() || objs[k].pairs[0].code != 2)
      return fail(QStringLiteral("SECTION expected, found %1").arg(objs[k].type), objs[k].pairs.empty() ? 0 : objs[k].pairs[0].line);
    const QString name = QString::fromLatin1(objs[k].pairs[0].value.trimmed());
    ++k;
    if (name == QLatin1String("ENTITIES")) {
      if (!readEntities(k, &dwg.ModelSpace(), "ENDSEC")) return false;
      ++k;
    } else if (name == QLatin1String("TABLES")) {
      QString table;
      while (k < objs.size() && objs[k].type != QLatin1String("ENDSEC")) {
        const DxfRawEnt& r = objs[k++];
        if (r.type == QLatin1String("TABLE")) {
          table = r.pairs.empty() ? QString() : QString::fromLatin1(r.pairs[0].value.trimmed());
          continue;
        }
        if (r.type == QLatin1String("ENDTAB")) continue;
        if (r.type != QLatin1String("LAYER") && r.type != QLatin1String("LTYPE") && r.type != QLatin1String("STYLE") && r.type != QLatin1String("APPID"))
          continue;
        uint64_t h = 0, owner = 0, xd = 0;
        V xdata;
        V data = toData(r, h, owner, xdata, xd);
        const QString recName = Drawing::GroupStr(data, 2);
        // The groups the drawing keeps of each table (the rest is written anew).
        static const std::map<QString, std::set<int>> kept = {
            {"LAYER", {70, 62, 6, 290, 370, 420}}, {"LTYPE", {70, 3, 49}}, {"STYLE", {70, 40, 41, 3}}, {"APPID", {70}}};
        std::vector<V> keep;
        for (const V& g : ToVector(data)) {
          if (!kept.at(r.type).count(g->car->i)) continue;
          if (g->cdr && g->cdr->t == VT::Str && g->cdr->s.isEmpty()) continue;
          // flags, lineweight and true colour are numbers in the drawing
          bool isNumber = false;
          const int n = g->cdr && g->cdr->t == VT::Str && (g->car->i == 290 || g->car->i == 370 || g->car->i == 420)
                            ? g->cdr->s.trimmed().toInt(&isNumber)
                            : 0;
          keep.push_back(isNumber ? MkCons(g->car, MkInt(n)) : g);
        }
        if (TableRec* old = dwg.FindRec(r.type, recName)) old->data = MkList(keep);
        else dwg.AddRec(r.type, recName, MkList(keep));
      }
      ++k;
    } else if (name == QLatin1String("BLOCKS")) {
      while (k < objs.size() && objs[k].type != QLatin1String("ENDSEC")) {
        const DxfRawEnt& r = objs[k++];
        if (r.type != QLatin1String("BLOCK")) continue;
        uint64_t h = 0, owner = 0, xd = 0;
        V xdata;
        V data = toData(r, h, owner, xdata, xd);
        Block b;
        b.name = Drawing::GroupStr(data, 2);
        Drawing::GroupPoint(data, 10, b.base);
        b.flags = Drawing::GroupInt(data, 70);
        if (b.name.compare(QLatin1String("*Model_Space"), Qt::CaseInsensitive) == 0 || b.name.compare(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) == 0) {
          while (k < objs.size() && objs[k].type != QLatin1String("ENDBLK")) ++k;
          ++k;
          continue;
        }
        b.recH = own(owner);
        b.beginH = own(h);
        b.endH = dwg.NewHandle();
        if (Block* old = dwg.FindBlock(b.name)) *old = b;
        else dwg.Blocks().push_back(b);
        Block* into = dwg.FindBlock(b.name);
        if (!readEntities(k, into, "ENDBLK")) return false;
        ++k;
      }
      ++k;
    } else if (name == QLatin1String("OBJECTS")) {
      while (k < objs.size() && objs[k].type != QLatin1String("ENDSEC")) {
        const DxfRawEnt& r = objs[k++];
        uint64_t h = 0;
        for (const TDxfPair& p : r.pairs)
          if (p.code == 5) h = p.value.trimmed().toULongLong(nullptr, 16);
        maxHandle = std::max(maxHandle, h + 1);
        if (r.type == QLatin1String("DICTIONARY")) {
          QString key;
          for (const TDxfPair& p : r.pairs) {
            if (p.code == 3) key = text(p.value);
            if (p.code == 350) dicts[h].emplace_back(key, p.value.trimmed().toULongLong(nullptr, 16));
          }
        } else if (r.type == QLatin1String("XRECORD")) {
          for (const TDxfPair& p : r.pairs)
            if (p.code == 300) xrecs[h] += text(p.value);
        }
      }
      ++k;
    } else {
      while (k < objs.size() && objs[k].type != QLatin1String("ENDSEC")) {
        if (name == QLatin1String("HEADER"))
          for (size_t j = 0; j + 1 < objs[k].pairs.size(); ++j)
            if (objs[k].pairs[j].code == 9 && objs[k].pairs[j].value.trimmed() == "$HANDSEED")
              maxHandle = std::max<uint64_t>(maxHandle, objs[k].pairs[j + 1].value.trimmed().toULongLong(nullptr, 16));
        ++k;
      }
      ++k;
    }
  }
  for (const auto& [eh, xd] : entXdicts) {
    Entity* e = dwg.Find(eh);
    if (!e) continue;
    e->xdict = xd;
    for (const auto& [key, rec] : dicts[xd]) {
      const auto it = xrecs.find(rec);
      if (it == xrecs.end()) continue;
      std::vector<V> forms;
      try {
        forms = lisp.ReadAll(it->second, path);
      } catch (const TLispError& err) {
        return fail(QStringLiteral("LISP data of %1: %2").arg(key, err.message), 0);
      }
      e->ldata.emplace_back(key, forms.empty() ? nullptr : forms[0]);
      dwg.xrecords[{xd, key}] = rec;
    }
  }
  dwg.SetHandleSeed(std::max(maxHandle, dwg.HandleSeed()));
  dwg.path = path;
  dbmodMark = dwg.NextHandle();  // a drawing just opened is unmodified
  return true;
}

// ---------------------------------------------------------------- dump

namespace {

QString DumpValue(const V& v) {
  if (v && v->t == VT::Real) return QString::fromLatin1(DxfRealText(v->r));
  if (v && v->t == VT::Cons) {
    QStringList parts;
    V p = v;
    for (; p && p->t == VT::Cons; p = p->cdr) parts << DumpValue(p->car);
    QString s = u'(' + parts.join(u' ');
    if (p) s += QStringLiteral(" . ") + DumpValue(p);
    return s + u')';
  }
  if (v && v->t == VT::Ename) return QString::number(v->h, 16).toUpper();
  return Printed(v, true);
}

QString DumpEntity(Drawing& d, const Entity& e, const QString& indent) {
  QString s = indent + QString::number(e.h, 16).toUpper() + u' ' + e.type;
  for (const V& g : ToVector(e.data)) s += u' ' + QString::number(g->car->i) + u'=' + DumpValue(g->cdr);
  if (e.xdata) s += QStringLiteral(" -3=") + DumpValue(e.xdata);
  if (!e.ldata.empty()) {
    std::vector<V> items;
    for (const auto& [k, v] : e.ldata) items.push_back(MkCons(MkStr(k), v));
    s += QStringLiteral(" ldata=") + DumpValue(MkList(items));
  }
  s += u'\n';
  for (uint64_t h : e.subs)
    if (Entity* x = d.Find(h); x && !x->deleted) s += DumpEntity(d, *x, indent + QStringLiteral("  "));
  return s;
}

}  // namespace

QString Session::Dump() {
  QString out;
  for (const char* t : {"LAYER", "LTYPE", "STYLE", "APPID"})
    for (const TableRec& r : dwg.Table(QLatin1String(t))) {
      out += QLatin1String(t) + u' ' + Printed(MkStr(r.name), true);
      for (const V& g : ToVector(r.data)) out += u' ' + QString::number(g->car->i) + u'=' + DumpValue(g->cdr);
      out += u'\n';
    }
  for (const auto& [h, x] : dwg.Entities())
    if (x.type == QLatin1String("IMAGEDEF") && !x.deleted) out += DumpEntity(dwg, x, QString());
  for (const Block& b : dwg.Blocks()) {
    if (b.layout) continue;
    out += QStringLiteral("BLOCK %1 base=%2\n").arg(Printed(MkStr(b.name), true), DumpValue(MkPoint(b.base[0], b.base[1], b.base[2])));
    for (uint64_t h : b.ents)
      if (Entity* e = dwg.Find(h); e && !e->deleted) out += DumpEntity(dwg, *e, QStringLiteral("  | "));
  }
  for (uint64_t h : dwg.ModelSpace().ents)
    if (Entity* e = dwg.Find(h); e && !e->deleted) out += DumpEntity(dwg, *e, QString());
  bool header = false;
  for (uint64_t h : dwg.Blocks()[1].ents)
    if (Entity* e = dwg.Find(h); e && !e->deleted) {
      if (!header) out += QStringLiteral("LAYOUT \"Layout1\"\n");
      header = true;
      out += DumpEntity(dwg, *e, QString());
    }
  return out;
}

}  // namespace plovit::cadsim
