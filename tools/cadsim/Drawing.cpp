// Drawing: tables, blocks, entities and handles.
#include "Drawing.h"

#include <array>
#include <cmath>

namespace plovit::cadsim {

GroupKind KindOfCode(int code) {
  if (code == -1 || code == -2 || (code >= 330 && code <= 369)) return GroupKind::Ename;
  if ((code >= 0 && code <= 9) || code == 100 || code == 102 || code == 105 || (code >= 300 && code <= 309) ||
      (code >= 390 && code <= 399) || code == 410 || (code >= 1000 && code <= 1009))
    return GroupKind::Str;
  if ((code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 || (code >= 1010 && code <= 1013))
    return GroupKind::Point;
  if ((code >= 38 && code <= 59) || (code >= 140 && code <= 149) || (code >= 460 && code <= 469) ||
      (code >= 1040 && code <= 1042))
    return GroupKind::Real;
  if ((code >= 60 && code <= 79) || (code >= 90 && code <= 99) || (code >= 170 && code <= 179) ||
      (code >= 270 && code <= 289) || (code >= 370 && code <= 389) || (code >= 400 && code <= 409) ||
      (code >= 1060 && code <= 1071))
    return GroupKind::Int;
  return GroupKind::Other;
}

bool IsEntityType(const QString& type) {
  static const QStringList t = {"LINE", "CIRCLE", "ARC", "POINT", "LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND", "3DFACE",
                                "TEXT", "MTEXT", "INSERT", "ATTRIB", "ATTDEF", "3DSOLID", "BLOCK", "ENDBLK",
                                "SPLINE", "ELLIPSE", "IMAGE", "TRACE", "SOLID", "XLINE", "RAY", "HATCH"};
  return t.contains(type);
}

Drawing::Drawing() {
  Block model;
  model.name = QStringLiteral("*Model_Space");
  model.layout = true;
  Block paper;
  paper.name = QStringLiteral("*Paper_Space");
  paper.layout = true;
  for (Block* b : {&model, &paper}) {
    b->recH = NewHandle();
    b->beginH = NewHandle();
    b->endH = NewHandle();
    blocks_.push_back(*b);
  }
  namedDict = NewHandle();
  groupDict = NewHandle();
  auto rec = [&](const char* t, const char* n, std::vector<V> groups) { AddRec(QLatin1String(t), QLatin1String(n), MkList(groups)); };
  rec("LTYPE", "ByBlock", {MkCons(MkInt(70), MkInt(0))});
  rec("LTYPE", "ByLayer", {MkCons(MkInt(70), MkInt(0))});
  rec("LTYPE", "Continuous", {MkCons(MkInt(70), MkInt(0)), MkCons(MkInt(3), MkStr(QStringLiteral("Solid line")))});
  rec("LAYER", "0", {MkCons(MkInt(70), MkInt(0)), MkCons(MkInt(62), MkInt(7)), MkCons(MkInt(6), MkStr(QStringLiteral("Continuous"))),
                     MkCons(MkInt(290), MkInt(1)), MkCons(MkInt(370), MkInt(-3))});
  rec("STYLE", "Standard", {MkCons(MkInt(70), MkInt(0)), MkCons(MkInt(40), MkReal(0)), MkCons(MkInt(41), MkReal(1)),
                            MkCons(MkInt(3), MkStr(QStringLiteral("arial.ttf")))});
  rec("APPID", "ACAD", {MkCons(MkInt(70), MkInt(0))});
}

TableRec* Drawing::FindRec(const QString& table, const QString& name) {
  auto& t = tables_[table];
  for (TableRec& r : t)
    if (r.name.compare(name, Qt::CaseInsensitive) == 0) return &r;
  return nullptr;
}

TableRec& Drawing::AddRec(const QString& table, const QString& name, const V& data) {
  TableRec r;
  r.h = NewHandle();
  r.table = table;
  r.name = name;
  r.data = data;
  tables_[table].push_back(r);
  return tables_[table].back();
}

TableRec* Drawing::FindRecByHandle(uint64_t h) {
  for (auto& [name, t] : tables_)
    for (TableRec& r : t)
      if (r.h == h) return &r;
  return nullptr;
}

Block* Drawing::FindBlock(const QString& name) {
  for (Block& b : blocks_)
    if (b.name.compare(name, Qt::CaseInsensitive) == 0) return &b;
  return nullptr;
}

QString Drawing::NextAnonymousName() {
  for (;;) {
    const QString n = QStringLiteral("*U%1").arg(++anon_);
    if (!FindBlock(n)) return n;
  }
}

Entity* Drawing::Find(uint64_t h) {
  const auto it = ents_.find(h);
  return it == ents_.end() ? nullptr : &it->second;
}

bool Drawing::IsLive(uint64_t h) {
  const Entity* e = Find(h);
  if (e) return !e->deleted;
  return FindRecByHandle(h) != nullptr;
}

Entity& Drawing::Add(Entity e, Block& into) {
  if (!e.h) e.h = NewHandle();
  e.owner = into.recH;
  into.ents.push_back(e.h);
  const uint64_t h = e.h;
  ents_[h] = std::move(e);
  return ents_[h];
}

V Drawing::Group(const V& data, int code) {
  for (V p = data; p && p->t == VT::Cons; p = p->cdr) {
    const V& g = p->car;
    if (g && g->t == VT::Cons && g->car && g->car->t == VT::Int && g->car->i == code) return g->cdr;
  }
  return nullptr;
}

QString Drawing::GroupStr(const V& data, int code, const QString& def) {
  const V v = Group(data, code);
  return v && v->t == VT::Str ? v->s : def;
}

double Drawing::GroupReal(const V& data, int code, double def) {
  const V v = Group(data, code);
  return IsNumber(v) ? Num(v) : def;
}

int Drawing::GroupInt(const V& data, int code, int def) {
  const V v = Group(data, code);
  return v && v->t == VT::Int ? v->i : def;
}

bool Drawing::GroupPoint(const V& data, int code, double p[3]) { return ToPoint(Group(data, code), p); }

V Drawing::WithGroup(const V& data, int code, const V& value) {
  std::vector<V> items = ToVector(data);
  bool done = false;
  for (V& g : items) {
    if (!done && g && g->t == VT::Cons && g->car && g->car->t == VT::Int && g->car->i == code) {
      g = MkCons(MkInt(code), value);
      done = true;
    }
  }
  if (!done) items.push_back(MkCons(MkInt(code), value));
  return MkList(items);
}

TableRec& Drawing::EnsureLayer(const QString& name) {
  if (TableRec* r = FindRec(QStringLiteral("LAYER"), name)) return *r;
  return AddRec(QStringLiteral("LAYER"), name,
                MkList({MkCons(MkInt(70), MkInt(0)), MkCons(MkInt(62), MkInt(7)), MkCons(MkInt(6), MkStr(QStringLiteral("Continuous"))),
                        MkCons(MkInt(290), MkInt(1)), MkCons(MkInt(370), MkInt(-3))}));
}

bool Drawing::Bounds(const std::vector<std::array<double, 3>>& pts, double& x0, double& y0, double& x1, double& y1) {
  if (pts.empty()) return false;
  x0 = x1 = pts[0][0];
  y0 = y1 = pts[0][1];
  for (const auto& p : pts) {
    x0 = std::min(x0, p[0]);
    x1 = std::max(x1, p[0]);
    y0 = std::min(y0, p[1]);
    y1 = std::max(y1, p[1]);
  }
  return true;
}

void Drawing::Extents(const Entity& e, std::vector<std::array<double, 3>>& pts, int depth) {
  if (depth > 8) return;
  double p[3];
  if (e.type == QLatin1String("CIRCLE") || e.type == QLatin1String("ARC")) {
    if (GroupPoint(e.data, 10, p)) {
      const double r = GroupReal(e.data, 40);
      pts.push_back({p[0] - r, p[1] - r, p[2]});
      pts.push_back({p[0] + r, p[1] + r, p[2]});
    }
    return;
  }
  if (e.type == QLatin1String("INSERT")) {
    Block* b = FindBlock(GroupStr(e.data, 2));
    if (!GroupPoint(e.data, 10, p)) return;
    if (!b) {
      pts.push_back({p[0], p[1], p[2]});
      return;
    }
    const double sx = GroupReal(e.data, 41, 1), sy = GroupReal(e.data, 42, 1), rot = GroupReal(e.data, 50);
    std::vector<std::array<double, 3>> inner;
    for (uint64_t h : b->ents)
      if (Entity* c = Find(h)) Extents(*c, inner, depth + 1);
    if (inner.empty()) inner.push_back({b->base[0], b->base[1], b->base[2]});
    for (const auto& q : inner) {
      const double x = (q[0] - b->base[0]) * sx, y = (q[1] - b->base[1]) * sy;
      pts.push_back({p[0] + x * std::cos(rot) - y * std::sin(rot), p[1] + x * std::sin(rot) + y * std::cos(rot), p[2]});
    }
    return;
  }
  for (V g = e.data; g && g->t == VT::Cons; g = g->cdr) {
    const V& pair = g->car;
    if (!pair || pair->t != VT::Cons || !pair->car || pair->car->t != VT::Int) continue;
    const int code = pair->car->i;
    if (code >= 10 && code <= 13 && ToPoint(pair->cdr, p)) {
      if (e.type == QLatin1String("TEXT") && code == 11) continue;
      pts.push_back({p[0], p[1], p[2]});
    }
  }
  if (e.type == QLatin1String("LWPOLYLINE")) {
    const double elev = GroupReal(e.data, 38);
    for (auto& q : pts) q[2] = elev;
  }
  for (uint64_t s : e.subs)
    if (Entity* c = Find(s)) {
      if (c->type == QLatin1String("VERTEX") && (GroupInt(c->data, 70) & 128)) continue;  // face records
      Extents(*c, pts, depth + 1);
    }
}

}  // namespace plovit::cadsim
