// Session: the LISP functions over the drawing (entmake and the entity
// lists, tables, selection sets, textbox, LISP data, system variables).
#include "Session.h"

#include "DxfPair.h"
#include "FontMeasure.h"

#include <QRegularExpression>

#include <cmath>

namespace plovit::cadsim {

namespace {

bool SessionEntLayerNameOk(const QString& n) {
  static const QString bad = QStringLiteral("<>/\\\":;?*|=`");
  if (n.isEmpty() || n.size() > 255) return false;
  for (const QChar c : n)
    if (bad.contains(c) || c.unicode() < 32) return false;
  return true;
}

uint64_t SessionEntHandleOf(Interp& in, const V& v, const char* fn) {
  if (!v || v->t != VT::Ename) in.BadType(QStringLiteral("lentityp"), v);
  (void)fn;
  return v->h;
}

V SessionEntNewSet(std::vector<uint64_t> items) {
  auto v = std::make_shared<Value>();
  v->t = VT::PickSet;
  v->ss = std::make_shared<std::vector<uint64_t>>(std::move(items));
  return v;
}

// One group's value checked and normalised by the kind of its code; false
// with why for a value of the wrong kind.
bool SessionEntGroupValue(const V& g, V& val, QString& why) {
  switch (KindOfCode(g->car->i)) {
    case GroupKind::Str:
      if (!val || val->t != VT::Str) {
        why = QStringLiteral("bad DXF group: ") + Printed(g, true);
        return false;
      }
      val = MkStr(DxfUnescapeUnicode(val->s));
      break;
    case GroupKind::Point: {
      double pt[3];
      if (!ToPoint(val, pt)) {
        why = QStringLiteral("bad DXF group: ") + Printed(g, true);
        return false;
      }
      val = MkPoint(pt[0], pt[1], pt[2]);
      break;
    }
    case GroupKind::Real:
      if (!IsNumber(val)) {
        why = QStringLiteral("bad DXF group: ") + Printed(g, true);
        return false;
      }
      val = MkReal(Num(val));
      break;
    case GroupKind::Int:
      if (!val || val->t != VT::Int) {
        why = QStringLiteral("bad DXF group: ") + Printed(g, true);
        return false;
      }
      break;
    default: break;
  }
  return true;
}

// The groups a type carries that its writer may leave out: the fourth corner,
// the polyface counts as unsigned, a lightweight polyline's count and widths.
void SessionEntFilled(const QString& type, V& data) {
  auto has = [&](int code) { return Drawing::Group(data, code) != nullptr; };
  if ((type == QLatin1String("3DFACE") || type == QLatin1String("TRACE") || type == QLatin1String("SOLID")) && !has(13)) {
    double p[3];
    Drawing::GroupPoint(data, 12, p);
    data = Drawing::WithGroup(data, 13, MkPoint(p[0], p[1], p[2]));
  }
  // A polyface mesh header holds its vertex and face counts (71, 72) as
  // unsigned 16-bit numbers, as the CAD hosts do: a writer that passes a
  // count above 32767 as a signed 16-bit number gets it back as it meant it.
  if (type == QLatin1String("POLYLINE") && (Drawing::GroupInt(data, 70) & 64)) {
    for (int code : {71, 72}) {
      const V g = Drawing::Group(data, code);
      if (g && g->t == VT::Int && g->i < 0 && g->i >= -32768) data = Drawing::WithGroup(data, code, MkInt(g->i + 65536));
    }
  }
  if (type == QLatin1String("LWPOLYLINE")) {
    int n = 0;
    for (const V& g : ToVector(data))
      if (g->car->i == 10) ++n;
    data = Drawing::WithGroup(data, 90, MkInt(n));
    // Each vertex carries its widths and bulge, as the CAD's entget gives them.
    std::vector<V> out;
    const std::vector<V> gs = ToVector(data);
    const double width = Drawing::GroupReal(data, 43, 0);
    for (size_t i = 0; i < gs.size(); ++i) {
      out.push_back(gs[i]);
      if (gs[i]->car->i != 10) continue;
      bool has[3] = {false, false, false};
      size_t j = i + 1;
      for (; j < gs.size() && gs[j]->car->i != 10; ++j)
        if (gs[j]->car->i >= 40 && gs[j]->car->i <= 42) has[gs[j]->car->i - 40] = true;
      for (int k = 0; k < 3; ++k)
        if (!has[k]) out.push_back(MkCons(MkInt(40 + k), MkReal(k < 2 ? width : 0.0)));
    }
    data = MkList(out);
  }
}

}  // namespace

// ---------------------------------------------------------------- entity lists

// The extended data of a -3 group: each application registered, its names
// and values read as the group codes say; false with why for a bad one.
bool Session::NormalizeXData(const V& val, V& xdata, QString& why) {
  std::vector<V> apps;
  for (const V& app : ToVector(val)) {
    if (!app || app->t != VT::Cons || !app->car || app->car->t != VT::Str) {
      why = QStringLiteral("bad extended data: ") + Printed(app, true);
      return false;
    }
    const QString name = DxfUnescapeUnicode(app->car->s);
    if (!dwg.FindRec(QStringLiteral("APPID"), name)) {
      why = QStringLiteral("application \"%1\" is not registered").arg(name);
      return false;
    }
    std::vector<V> items{MkStr(name.toUpper())};
    for (const V& x : ToVector(app->cdr)) {
      if (!x || x->t != VT::Cons || !x->car || x->car->t != VT::Int || x->car->i < 1000 || x->car->i > 1071) {
        why = QStringLiteral("bad extended data group: ") + Printed(x, true);
        return false;
      }
      V xv = x->cdr;
      const GroupKind k = KindOfCode(x->car->i);
      if (k == GroupKind::Str && xv && xv->t == VT::Str) xv = MkStr(DxfUnescapeUnicode(xv->s));
      else if (k == GroupKind::Real && IsNumber(xv)) xv = MkReal(Num(xv));
      else if (k == GroupKind::Point) {
        double pt[3];
        if (!ToPoint(xv, pt)) {
          why = QStringLiteral("bad extended data group: ") + Printed(x, true);
          return false;
        }
        xv = MkPoint(pt[0], pt[1], pt[2]);
      } else if ((k == GroupKind::Int && (!xv || xv->t != VT::Int)) || (k == GroupKind::Str && (!xv || xv->t != VT::Str))) {
        why = QStringLiteral("bad extended data group: ") + Printed(x, true);
        return false;
      }
      items.push_back(MkCons(x->car, xv));
    }
    apps.push_back(MkList(items));
  }
  xdata = MkList(apps);
  return true;
}

// The layer (the current one, or the polyline's for its vertices), linetype,
// colour, text style and block an entity names, checked and defaulted.
bool Session::NormalizeNames(const QString& type, V& data, QString& why) {
  auto has = [&](int code) { return Drawing::Group(data, code) != nullptr; };
  if (type != QLatin1String("BLOCK") && type != QLatin1String("ENDBLK")) {
    if (!has(8)) {
      QString layer = GetVar(QStringLiteral("CLAYER"))->s;
      if (type == QLatin1String("VERTEX") || type == QLatin1String("SEQEND") || type == QLatin1String("ATTRIB")) {
        if (seq_.active) layer = Drawing::GroupStr(seq_.main.data, 8, layer);
      }
      data = MkCons(MkCons(MkInt(8), MkStr(layer)), data);
    }
    const QString layer = Drawing::GroupStr(data, 8);
    if (!SessionEntLayerNameOk(layer)) {
      why = QStringLiteral("invalid layer name \"%1\"").arg(layer);
      return false;
    }
  }
  const QString lt = Drawing::GroupStr(data, 6);
  if (has(6) && !dwg.FindRec(QStringLiteral("LTYPE"), lt)) {
    why = QStringLiteral("linetype \"%1\" is not loaded").arg(lt);
    return false;
  }
  if (has(62)) {
    const V c = Drawing::Group(data, 62);
    if (c->i < 0 || c->i > 256) {
      why = QStringLiteral("colour %1 is out of range").arg(c->i);
      return false;
    }
  }
  const bool texty = type == QLatin1String("TEXT") || type == QLatin1String("MTEXT") || type == QLatin1String("ATTRIB") ||
                     type == QLatin1String("ATTDEF");
  if (texty) {
    if (!has(7)) data = Drawing::WithGroup(data, 7, MkStr(GetVar(QStringLiteral("TEXTSTYLE"))->s));
    const QString st = Drawing::GroupStr(data, 7);
    if (!dwg.FindRec(QStringLiteral("STYLE"), st)) {
      why = QStringLiteral("text style \"%1\" does not exist").arg(st);
      return false;
    }
    if (!has(40) && type == QLatin1String("MTEXT")) data = Drawing::WithGroup(data, 40, GetVar(QStringLiteral("TEXTSIZE")));
  }
  if (type == QLatin1String("INSERT")) {
    const QString b = Drawing::GroupStr(data, 2);
    if (!dwg.FindBlock(b) || dwg.FindBlock(b)->layout) {
      why = QStringLiteral("block \"%1\" is not defined").arg(b);
      return false;
    }
  }
  return true;
}

// The groups each type needs and their values' limits (not checked for
// entmod where a group may be left out).
bool Session::NormalizeRequired(const QString& type, const V& data, QString& why, bool forMod) {
  auto has = [&](int code) { return Drawing::Group(data, code) != nullptr; };
  static const std::map<QString, std::vector<int>> required = {
      {"LINE", {10, 11}}, {"CIRCLE", {10, 40}}, {"ARC", {10, 40, 50, 51}}, {"POINT", {10}}, {"LWPOLYLINE", {10}},
      {"VERTEX", {10}},   {"3DFACE", {10, 11, 12}}, {"TEXT", {10, 40, 1}}, {"MTEXT", {10, 1}}, {"INSERT", {2, 10}},
      {"ATTRIB", {10, 40, 1, 2}}, {"ATTDEF", {10, 40, 1, 2}}, {"BLOCK", {2, 10}}, {"ELLIPSE", {10, 11, 40}},
      {"IMAGE", {10, 11, 12, 13, 340}}, {"TRACE", {10, 11, 12}}, {"SOLID", {10, 11, 12}}, {"XLINE", {10, 11}},
      {"RAY", {10, 11}}};
  const auto req = required.find(type);
  if (req != required.end() && !forMod) {
    for (int code : req->second)
      if (!has(code)) {
        why = QStringLiteral("group %1 is missing").arg(code);
        return false;
      }
  }
  if ((type == QLatin1String("CIRCLE") || type == QLatin1String("ARC")) && !(Drawing::GroupReal(data, 40) > 0)) {
    why = QStringLiteral("the radius is not above 0");
    return false;
  }
  if (type == QLatin1String("SPLINE")) {
    int control = 0, fit = 0;
    for (const V& g : ToVector(data)) {
      if (g->car->i == 10) ++control;
      if (g->car->i == 11) ++fit;
    }
    if (control < 2 && fit < 2 && !forMod) {
      why = QStringLiteral("a spline needs two control or fit points");
      return false;
    }
  }
  if (type == QLatin1String("IMAGE")) {
    const V def = Drawing::Group(data, 340);
    const Entity* d = def && def->t == VT::Ename ? dwg.Find(def->h) : nullptr;
    if (!d || d->deleted || d->type != QLatin1String("IMAGEDEF")) {
      why = QStringLiteral("group 340 is not an image definition");
      return false;
    }
  }
  return true;
}

bool Session::Normalize(const QString& type, const V& list, Entity& out, QString& why, bool forMod) {
  out.type = type;
  std::vector<V> groups;
  V xdata;
  bool xdataGiven = false;
  for (V p = list; p; p = p->cdr) {
    if (p->t != VT::Cons) {
      why = QStringLiteral("the entity list is not a list");
      return false;
    }
    const V g = p->car;
    if (!g || g->t != VT::Cons || !g->car || g->car->t != VT::Int) {
      why = QStringLiteral("bad DXF group: ") + Printed(g, true);
      return false;
    }
    const int code = g->car->i;
    V val = g->cdr;
    if (code == -1 || code == 0 || code == 5 || code == 100 || code == 102 || code == 330 || code == 410 || code == 67)
      continue;
    if (code == -3) {
      xdataGiven = true;
      if (!NormalizeXData(val, xdata, why)) return false;
      continue;
    }
    if (!SessionEntGroupValue(g, val, why)) return false;
    groups.push_back(MkCons(MkInt(code), val));
  }
  V data = MkList(groups);
  if (!NormalizeNames(type, data, why) || !NormalizeRequired(type, data, why, forMod)) return false;
  SessionEntFilled(type, data);
  if (type != QLatin1String("BLOCK") && type != QLatin1String("ENDBLK")) dwg.EnsureLayer(Drawing::GroupStr(data, 8));
  out.data = data;
  if (xdataGiven) out.xdata = xdata;
  if (type == QLatin1String("MTEXT")) out.data = Drawing::WithGroup(out.data, 43, MkReal(MTextHeight(out)));
  return true;
}

void Session::CommitEntity(Entity e) {
  std::vector<Entity> subs;
  if (seq_.active && seq_.main.type == e.type && seq_.main.data == e.data) {
    subs = std::move(seq_.subs);
    seq_ = Pending{};
  }
  e.h = dwg.NewHandle();
  for (Entity& s : subs) {
    s.h = dwg.NewHandle();
    s.owner = e.h;
    e.subs.push_back(s.h);
    dwg.Entities()[s.h] = s;
  }
  if (blk_.active) {
    e.owner = 0;
    blk_.block.ents.push_back(e.h);
    dwg.Entities()[e.h] = e;
  } else {
    const bool model = GetVar(QStringLiteral("CTAB"))->s.compare(QLatin1String("Model"), Qt::CaseInsensitive) == 0;
    dwg.Add(e, model ? dwg.ModelSpace() : dwg.Blocks()[1]);
  }
}

V Session::Entmake(const V& list) {
  auto refuse = [&](const QString& why) -> V {
    Log(QStringLiteral("%1:%2: entmake refused: %3").arg(lisp.currentFile()).arg(lisp.currentLine()).arg(why));
    return nullptr;
  };
  if (!list) {
    if (seq_.active || blk_.active) Log(QStringLiteral("entmake: the sequence in progress is dropped"));
    seq_ = Pending{};
    if (blk_.active)
      for (uint64_t h : blk_.block.ents) dwg.Entities().erase(h);
    blk_ = PendingBlock{};
    return nullptr;
  }
  if (list->t != VT::Cons) lisp.BadType(QStringLiteral("listp"), list);
  const V t = Drawing::Group(list, 0);
  if (!t || t->t != VT::Str) return refuse(QStringLiteral("no entity type (group 0)"));
  const QString type = t->s.toUpper();
  if (type == QLatin1String("LAYER") || type == QLatin1String("STYLE") || type == QLatin1String("LTYPE") || type == QLatin1String("APPID")) {
    // A table record: its name must be new.
    const QString name = DxfUnescapeUnicode(Drawing::GroupStr(list, 2));
    if (!SessionEntLayerNameOk(name)) return refuse(QStringLiteral("invalid %1 name \"%2\"").arg(type, name));
    if (dwg.FindRec(type, name)) return refuse(QStringLiteral("%1 \"%2\" exists").arg(type, name));
    std::vector<V> keep;
    for (const V& g : ToVector(list)) {
      if (!g || g->t != VT::Cons || !g->car || g->car->t != VT::Int) return refuse(QStringLiteral("bad DXF group: ") + Printed(g, true));
      const int c = g->car->i;
      if (c == 0 || c == 2 || c == 5 || c == 100 || c == -1 || c == 330) continue;
      keep.push_back(g->cdr && g->cdr->t == VT::Str ? MkCons(g->car, MkStr(DxfUnescapeUnicode(g->cdr->s))) : g);
    }
    if (!Drawing::Group(MkList(keep), 70)) keep.insert(keep.begin(), MkCons(MkInt(70), MkInt(0)));
    dwg.AddRec(type, name, MkList(keep));
    return list;
  }
  if (type == QLatin1String("IMAGEDEF")) {
    // An image definition: an object of the named dictionary, not drawn.
    const QString file = DxfUnescapeUnicode(Drawing::GroupStr(list, 1));
    if (file.isEmpty()) return refuse(QStringLiteral("the image definition has no file name (group 1)"));
    Entity def;
    def.type = type;
    std::vector<V> keep{MkCons(MkInt(1), MkStr(file))};
    double size[3] = {1, 1, 0};
    Drawing::GroupPoint(list, 10, size);
    keep.push_back(MkCons(MkInt(10), MkPoint(size[0], size[1], 0)));
    def.data = MkList(keep);
    def.h = dwg.NewHandle();
    def.owner = dwg.namedDict;
    dwg.Entities()[def.h] = def;
    return list;
  }
  if (!IsEntityType(type)) return refuse(QStringLiteral("unknown entity type \"%1\"").arg(t->s));
  // A hatch is drawn by the HATCH command over its boundaries; entmake has no
  // boundary data to make one from.
  if (type == QLatin1String("HATCH")) return refuse(QStringLiteral("a HATCH is made by the HATCH command"));
  Entity e;
  QString why;
  if (type == QLatin1String("ENDBLK")) {
    if (!blk_.active) return refuse(QStringLiteral("ENDBLK without BLOCK"));
    if (seq_.active) return refuse(QStringLiteral("a sequence is not ended"));
    Block b = blk_.block;
    if (b.name.startsWith(u'*')) b.name = dwg.NextAnonymousName();
    b.recH = dwg.NewHandle();
    b.beginH = dwg.NewHandle();
    b.endH = dwg.NewHandle();
    for (uint64_t h : b.ents)
      if (Entity* x = dwg.Find(h)) x->owner = b.recH;
    if (Block* old = dwg.FindBlock(b.name)) *old = b;
    else dwg.Blocks().push_back(b);
    blk_ = PendingBlock{};
    return MkStr(b.name);
  }
  if (!Normalize(type, list, e, why, false)) return refuse(why);
  if (type == QLatin1String("BLOCK")) {
    if (blk_.active) return refuse(QStringLiteral("a block definition is in progress"));
    blk_.active = true;
    blk_.block = Block{};
    blk_.block.name = Drawing::GroupStr(e.data, 2);
    Drawing::GroupPoint(e.data, 10, blk_.block.base);
    blk_.block.flags = Drawing::GroupInt(e.data, 70);
    if (blk_.block.name.startsWith(u'*')) blk_.block.flags |= 1;
    return list;
  }
  if (type == QLatin1String("VERTEX") || type == QLatin1String("ATTRIB")) {
    const QString want = type == QLatin1String("VERTEX") ? QStringLiteral("POLYLINE") : QStringLiteral("INSERT");
    if (!seq_.active || seq_.main.type != want) return refuse(type + QStringLiteral(" without its ") + want);
    seq_.subs.push_back(e);
    return list;
  }
  if (type == QLatin1String("SEQEND")) {
    if (!seq_.active) return refuse(QStringLiteral("SEQEND without POLYLINE or INSERT"));
    e.data = Drawing::WithGroup(e.data, 8, MkStr(Drawing::GroupStr(seq_.main.data, 8)));
    seq_.subs.push_back(e);
    CommitEntity(seq_.main);
    return list;
  }
  if (seq_.active) return refuse(QStringLiteral("the %1 sequence is not ended").arg(seq_.main.type));
  if (type == QLatin1String("POLYLINE") || (type == QLatin1String("INSERT") && Drawing::GroupInt(e.data, 66) == 1)) {
    seq_.active = true;
    seq_.main = e;
    seq_.subs.clear();
    return list;
  }
  CommitEntity(e);
  return list;
}

V Session::EntgetRec(const TableRec& r) {
  std::vector<V> out{MkCons(MkInt(-1), MkEname(r.h)), MkCons(MkInt(0), MkStr(r.table)), MkCons(MkInt(5), MkStr(QString::number(r.h, 16).toUpper())),
                     MkCons(MkInt(2), MkStr(r.name))};
  for (const V& g : ToVector(r.data)) out.push_back(g);
  return MkList(out);
}

V Session::Entget(uint64_t h, const V& apps) {
  Entity* e = dwg.Find(h);
  if (!e) {
    TableRec* r = dwg.FindRecByHandle(h);
    return r ? EntgetRec(*r) : nullptr;
  }
  if (e->deleted) return nullptr;
  std::vector<V> out{MkCons(MkInt(-1), MkEname(e->h)), MkCons(MkInt(0), MkStr(e->type))};
  if (e->owner) out.push_back(MkCons(MkInt(330), MkEname(e->owner)));
  out.push_back(MkCons(MkInt(5), MkStr(QString::number(e->h, 16).toUpper())));
  if (e->xdict) {
    out.push_back(MkCons(MkInt(102), MkStr(QStringLiteral("{ACAD_XDICTIONARY"))));
    out.push_back(MkCons(MkInt(360), MkEname(e->xdict)));
    out.push_back(MkCons(MkInt(102), MkStr(QStringLiteral("}"))));
  }
  out.push_back(MkCons(MkInt(100), MkStr(QStringLiteral("AcDbEntity"))));
  const Entity* m = dwg.Find(e->owner);
  const uint64_t space = m ? m->owner : e->owner;
  if (space == dwg.ModelSpace().recH || space == dwg.Blocks()[1].recH) {
    const bool paper = space == dwg.Blocks()[1].recH;
    out.push_back(MkCons(MkInt(67), MkInt(paper ? 1 : 0)));
    out.push_back(MkCons(MkInt(410), MkStr(paper ? QStringLiteral("Layout1") : QStringLiteral("Model"))));
  }
  for (const V& g : ToVector(e->data)) out.push_back(g);
  if (apps && e->xdata) {
    std::vector<V> chosen;
    for (const V& app : ToVector(e->xdata))
      for (const V& pat : ToVector(apps))
        if (pat && pat->t == VT::Str && WcMatch(app->car->s, pat->s, true)) {
          chosen.push_back(app);
          break;
        }
    if (!chosen.empty()) out.push_back(MkCons(MkInt(-3), MkList(chosen)));
  }
  return MkList(out);
}

bool Session::Entmod(const V& list) {
  const V en = Drawing::Group(list, -1);
  if (!en || en->t != VT::Ename) return false;
  auto refuse = [&](const QString& why) {
    Log(QStringLiteral("%1:%2: entmod refused: %3").arg(lisp.currentFile()).arg(lisp.currentLine()).arg(why));
    return false;
  };
  if (TableRec* r = dwg.FindRecByHandle(en->h)) {
    std::vector<V> keep;
    for (const V& g : ToVector(list)) {
      if (!g || g->t != VT::Cons || !g->car || g->car->t != VT::Int) return refuse(QStringLiteral("bad DXF group: ") + Printed(g, true));
      const int c = g->car->i;
      if (c == -1 || c == 0 || c == 5 || c == 2 || c == 100 || c == 330) continue;
      keep.push_back(g);
    }
    if (r->table == QLatin1String("LAYER")) {
      const QString lt = Drawing::GroupStr(MkList(keep), 6);
      if (!lt.isEmpty() && !dwg.FindRec(QStringLiteral("LTYPE"), lt)) return refuse(QStringLiteral("linetype \"%1\" is not loaded").arg(lt));
    }
    r->data = MkList(keep);
    return true;
  }
  Entity* e = dwg.Find(en->h);
  if (!e || e->deleted) return refuse(QStringLiteral("no such entity"));
  const QString type = Drawing::GroupStr(list, 0, e->type).toUpper();
  if (type != e->type) return refuse(QStringLiteral("the entity type cannot change"));
  Entity n;
  QString why;
  if (!Normalize(type, list, n, why, true)) return refuse(why);
  e->data = n.data;
  if (Drawing::Group(list, -3) || n.xdata) e->xdata = n.xdata;
  return true;
}

// ---------------------------------------------------------------- selection

std::vector<uint64_t> Session::LiveEntities() {
  std::vector<uint64_t> out = LiveModelEntities();
  for (uint64_t h : dwg.Blocks()[1].ents)
    if (Entity* e = dwg.Find(h); e && !e->deleted) out.push_back(h);
  std::sort(out.begin(), out.end());  // the order they were made in
  return out;
}

std::vector<uint64_t> Session::LiveModelEntities() {
  std::vector<uint64_t> out;
  for (uint64_t h : dwg.ModelSpace().ents)
    if (Entity* e = dwg.Find(h); e && !e->deleted) out.push_back(h);
  return out;
}

void Session::DeleteEntity(uint64_t h, bool del) {
  Entity* e = dwg.Find(h);
  if (!e) return;
  e->deleted = del;
  for (uint64_t s : e->subs)
    if (Entity* x = dwg.Find(s)) x->deleted = del;
}

bool Session::Matches(const Entity& e, const V& filter) {
  for (const V& f : ToVector(filter)) {
    if (!f || f->t != VT::Cons || !f->car || f->car->t != VT::Int) lisp.BadType(QStringLiteral("ssget filter"), f);
    const int code = f->car->i;
    const V want = f->cdr;
    if (code == -4) lisp.Fail(QStringLiteral("ssget: the -4 filter operators are not supported"));
    if (code == -3) {
      for (const V& app : ToVector(want)) {
        const QString pat = app && app->t == VT::Cons && app->car && app->car->t == VT::Str ? app->car->s : QString();
        bool found = false;
        for (const V& x : ToVector(e.xdata))
          if (WcMatch(x->car->s, pat, true)) found = true;
        if (!found) return false;
      }
      continue;
    }
    if (code == 0) {
      if (!want || want->t != VT::Str || !WcMatch(e.type, want->s, true)) return false;
      continue;
    }
    const V have = Drawing::Group(e.data, code);
    if (want && want->t == VT::Str) {
      if (!have || have->t != VT::Str || !WcMatch(have->s, DxfUnescapeUnicode(want->s), true)) return false;
    } else if (code == 62) {
      if ((have ? have->i : 256) != (want && want->t == VT::Int ? want->i : -1)) return false;
    } else if (!Equal(have, want, 1e-9)) {
      return false;
    }
  }
  return true;
}

std::vector<uint64_t> Session::SelectAll(const V& filter) {
  std::vector<uint64_t> out;
  for (uint64_t h : LiveEntities())
    if (Matches(*dwg.Find(h), filter)) out.push_back(h);
  return out;
}

void Session::ViewRect(double& x0, double& y0, double& x1, double& y1) const {
  double c[3], scr[3];
  ToPoint(GetVar(QStringLiteral("VIEWCTR")), c);
  ToPoint(GetVar(QStringLiteral("SCREENSIZE")), scr);
  const double h = Num(GetVar(QStringLiteral("VIEWSIZE")));
  const double w = h * scr[0] / scr[1];
  x0 = c[0] - w / 2;
  x1 = c[0] + w / 2;
  y0 = c[1] - h / 2;
  y1 = c[1] + h / 2;
}

void Session::ZoomTo(double x0, double y0, double x1, double y1) {
  double scr[3];
  ToPoint(GetVar(QStringLiteral("SCREENSIZE")), scr);
  const double w = std::max(std::fabs(x1 - x0), 1e-9), h = std::max(std::fabs(y1 - y0), 1e-9);
  vars_[QStringLiteral("VIEWCTR")] = MkPoint((x0 + x1) / 2, (y0 + y1) / 2, 0);
  vars_[QStringLiteral("VIEWSIZE")] = MkReal(std::max(h, w * scr[1] / scr[0]));
}

void Session::ZoomExtents() {
  std::vector<std::array<double, 3>> pts;
  for (uint64_t h : LiveModelEntities()) dwg.Extents(*dwg.Find(h), pts);
  double x0, y0, x1, y1;
  if (!Drawing::Bounds(pts, x0, y0, x1, y1)) return;
  vars_[QStringLiteral("EXTMIN")] = MkPoint(x0, y0, 0);
  vars_[QStringLiteral("EXTMAX")] = MkPoint(x1, y1, 0);
  ZoomTo(x0, y0, x1, y1);
}

namespace {

bool SessionEntInPolygon(const std::vector<std::array<double, 3>>& poly, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    if ((poly[i][1] > y) != (poly[j][1] > y) &&
        x < (poly[j][0] - poly[i][0]) * (y - poly[i][1]) / (poly[j][1] - poly[i][1]) + poly[i][0])
      in = !in;
  }
  return in;
}

}  // namespace

// ---------------------------------------------------------------- text measures

QString Session::FaceOfStyle(const QString& style) {
  TableRec* r = dwg.FindRec(QStringLiteral("STYLE"), style);
  QString font = r ? Drawing::GroupStr(r->data, 3) : QString();
  if (font.isEmpty()) font = QStringLiteral("arial.ttf");
  font = font.section(u'/', -1).section(u'\\', -1);
  const qsizetype dot = font.lastIndexOf(u'.');
  return dot > 0 ? font.left(dot) : font;
}

V Session::TextBox(const V& list) {
  const V t = Drawing::Group(list, 1);
  if (!t || t->t != VT::Str) lisp.BadType(QStringLiteral("textbox: group 1"), t);
  const double h = IsNumber(Drawing::Group(list, 40)) ? Num(Drawing::Group(list, 40)) : Num(GetVar(QStringLiteral("TEXTSIZE")));
  const double wf = IsNumber(Drawing::Group(list, 41)) ? Num(Drawing::Group(list, 41)) : 1.0;
  const QString style = Drawing::GroupStr(list, 7, GetVar(QStringLiteral("TEXTSTYLE"))->s);
  if (!dwg.FindRec(QStringLiteral("STYLE"), style)) return nullptr;
  const QString text = DxfUnescapeUnicode(t->s);
  if (text.isEmpty()) return MkList({MkPoint(0, 0, 0), MkPoint(0, 0, 0)});
  double left = 0, right = 0, descent = 0;
  const double width = MeasureTextWithFont(nullptr, text, FaceOfStyle(style), left, right, descent);
  return MkList({MkPoint(0, -descent * h, 0), MkPoint(width * h * wf, h, 0)});
}

double Session::MTextHeight(const Entity& e) {
  const double h = Drawing::GroupReal(e.data, 40, 2.5);
  const double box = Drawing::GroupReal(e.data, 41, 0);
  QString text = Drawing::GroupStr(e.data, 1);
  for (const V& g : ToVector(e.data))
    if (g->car->i == 3 && g->cdr && g->cdr->t == VT::Str) text = g->cdr->s + text;
  static const QRegularExpression codes(QStringLiteral("\\\\[ACFHQTWpL-Ol-o][^;\\\\]*;?|[{}]"));
  const QString face = FaceOfStyle(Drawing::GroupStr(e.data, 7, QStringLiteral("Standard")));
  // The width factor code \Wx; holds for its paragraph and those after it
  // (a braced group is not followed); a line feed breaks the line as \P.
  static const QRegularExpression widthCode(QStringLiteral("\\\\W([0-9.]+);"));
  double factor = 1.0;
  int lines = 0;
  // A backslash or a brace written literally (with a backslash in front) is
  // a character, no code: held aside while the codes are taken out.
  static const QString literal = QStringLiteral("\\{}");
  QString held;
  for (qsizetype k = 0; k < text.size(); ++k) {
    const bool escaped = text.at(k) == u'\\' && k + 1 < text.size() && literal.contains(text.at(k + 1));
    held += escaped ? QChar(char16_t(0xE000 + literal.indexOf(text.at(++k)))) : text.at(k);
  }
  text = held;
  text.replace(u'\n', QStringLiteral("\\P"));
  for (QString para : text.split(QStringLiteral("\\P"))) {
    for (auto it = widthCode.globalMatch(para); it.hasNext();) {
      const double f = it.next().captured(1).toDouble();
      if (f > 0) factor = f;
    }
    const double wf = factor;
    para.remove(codes);
    for (int k = 0; k < literal.size(); ++k) para.replace(QChar(char16_t(0xE000 + k)), literal.at(k));
    if (!(box > 0)) {
      ++lines;
      continue;
    }
    QString line;
    int n = 1;
    for (const QString& word : para.split(u' ', Qt::SkipEmptyParts)) {
      const QString tryLine = line.isEmpty() ? word : line + u' ' + word;
      if (!line.isEmpty() && TextWidthToDrawing(tryLine, face, h) * wf > box) {
        ++n;
        line = word;
      } else {
        line = tryLine;
      }
    }
    lines += n;
  }
  return h + (std::max(lines, 1) - 1) * h * 5.0 / 3.0;
}

// ---------------------------------------------------------------- the functions

void Session::DefineDrawing() {
  DefineEntityLists();
  DefineTables();
  DefineSelectionSets();
  DefineLispData();
}

// Entity lists: making, reading, changing, deleting and walking entities.
void Session::DefineEntityLists() {
  Interp& L = lisp;
  L.Define("ENTMAKE", 0, 1, [this](Interp&, Args& a) { return Entmake(a.empty() ? nullptr : a[0]); });
  L.Define("ENTMAKEX", 0, 1, [this](Interp&, Args& a) -> V {
    const V r = Entmake(a.empty() ? nullptr : a[0]);
    if (!r || r->t != VT::Cons || seq_.active || blk_.active) return nullptr;
    return MkEname(dwg.HandleSeed() - 1);
  });
  L.Define("ENTGET", 1, 2, [this](Interp& in, Args& a) {
    return Entget(SessionEntHandleOf(in, a[0], "entget"), a.size() > 1 ? a[1] : nullptr);
  });
  L.Define("ENTMOD", 1, 1, [this](Interp& in, Args& a) -> V {
    if (!a[0] || a[0]->t != VT::Cons) in.BadType(QStringLiteral("listp"), a[0]);
    return Entmod(a[0]) ? a[0] : nullptr;
  });
  L.Define("ENTUPD", 1, 1, [](Interp& in, Args& a) {
    SessionEntHandleOf(in, a[0], "entupd");
    return a[0];
  });
  L.Define("ENTDEL", 1, 1, [this](Interp& in, Args& a) -> V {
    Entity* e = dwg.Find(SessionEntHandleOf(in, a[0], "entdel"));
    if (!e || (e->owner && dwg.Find(e->owner))) return nullptr;  // sub-entities go with their entity
    DeleteEntity(e->h, !e->deleted);
    return a[0];
  });
  L.Define("ENTNEXT", 0, 1, [this](Interp& in, Args& a) -> V {
    const std::vector<uint64_t> live = LiveEntities();
    if (a.empty() || !a[0]) return live.empty() ? nullptr : MkEname(live.front());
    Entity* e = dwg.Find(SessionEntHandleOf(in, a[0], "entnext"));
    if (!e) return nullptr;
    if (!e->subs.empty()) return MkEname(e->subs.front());
    if (Entity* m = dwg.Find(e->owner)) {
      const auto it = std::find(m->subs.begin(), m->subs.end(), e->h);
      if (it != m->subs.end() && it + 1 != m->subs.end()) return MkEname(*(it + 1));
      e = m;
    }
    const auto it = std::find(live.begin(), live.end(), e->h);
    if (it == live.end() || it + 1 == live.end()) return nullptr;
    return MkEname(*(it + 1));
  });
  L.Define("ENTLAST", 0, 0, [this](Interp&, Args&) -> V {
    const std::vector<uint64_t> live = LiveEntities();
    return live.empty() ? nullptr : MkEname(live.back());
  });
  L.Define("HANDENT", 1, 1, [this](Interp& in, Args& a) -> V {
    bool ok = false;
    const uint64_t h = ArgStr(in, a, 0, "handent").toULongLong(&ok, 16);
    return ok && dwg.IsLive(h) ? MkEname(h) : nullptr;
  });
  L.Define("REDRAW", 0, 2, [](Interp&, Args&) -> V { return nullptr; });
  // Temporary vectors: two points, a colour (-255 to 255, negative drawn
  // highlighted) and an optional highlight mode; nothing stays in the drawing.
  L.Define("GRDRAW", 3, 4, [](Interp& in, Args& a) -> V {
    double p[3], q[3];
    if (!ToPoint(a[0], p)) in.BadType(QStringLiteral("point"), a[0]);
    if (!ToPoint(a[1], q)) in.BadType(QStringLiteral("point"), a[1]);
    const int c = ArgInt(in, a, 2, "grdraw");
    if (c < -255 || c > 256) in.Fail(QStringLiteral("grdraw: bad colour %1").arg(c));
    if (a.size() > 3 && a[3]) ArgInt(in, a, 3, "grdraw");
    return nullptr;
  });
}

// Symbol tables, applications, system variables and text extents.
void Session::DefineTables() {
  Interp& L = lisp;
  auto tableName = [](Interp& in, Args& a) {
    const QString t = ArgStr(in, a, 0, "tblsearch").toUpper();
    static const QStringList known = {"LAYER", "LTYPE", "STYLE", "BLOCK", "APPID", "VIEW", "UCS", "DIMSTYLE", "VPORT"};
    if (!known.contains(t)) in.Fail(QStringLiteral("bad argument value: table name \"%1\"").arg(a[0]->s));
    return t;
  };
  L.Define("TBLSEARCH", 2, 3, [this, tableName](Interp& in, Args& a) -> V {
    const QString t = tableName(in, a);
    const QString name = DxfUnescapeUnicode(ArgStr(in, a, 1, "tblsearch"));
    if (t == QLatin1String("BLOCK")) {
      Block* b = dwg.FindBlock(name);
      if (!b || b->layout) return nullptr;
      std::vector<V> out{MkCons(MkInt(0), MkStr(QStringLiteral("BLOCK"))), MkCons(MkInt(2), MkStr(b->name)),
                         MkCons(MkInt(70), MkInt(b->flags)), MkCons(MkInt(10), MkPoint(b->base[0], b->base[1], b->base[2]))};
      if (!b->ents.empty()) out.push_back(MkCons(MkInt(-2), MkEname(b->ents.front())));
      return MkList(out);
    }
    TableRec* r = dwg.FindRec(t, name);
    if (!r) return nullptr;
    std::vector<V> out{MkCons(MkInt(0), MkStr(t)), MkCons(MkInt(2), MkStr(r->name))};
    for (const V& g : ToVector(r->data)) out.push_back(g);
    return MkList(out);
  });
  L.Define("TBLOBJNAME", 2, 2, [this, tableName](Interp& in, Args& a) -> V {
    const QString t = tableName(in, a);
    const QString name = DxfUnescapeUnicode(ArgStr(in, a, 1, "tblobjname"));
    if (t == QLatin1String("BLOCK")) {
      Block* b = dwg.FindBlock(name);
      return b && !b->layout ? MkEname(b->recH) : nullptr;
    }
    TableRec* r = dwg.FindRec(t, name);
    return r ? MkEname(r->h) : nullptr;
  });
  L.Define("REGAPP", 1, 1, [this](Interp& in, Args& a) -> V {
    const QString name = DxfUnescapeUnicode(ArgStr(in, a, 0, "regapp"));
    if (!SessionEntLayerNameOk(name)) return nullptr;
    if (dwg.FindRec(QStringLiteral("APPID"), name)) return nullptr;
    dwg.AddRec(QStringLiteral("APPID"), name.toUpper(), MkList({MkCons(MkInt(70), MkInt(0))}));
    return MkStr(name);
  });
  L.Define("GETVAR", 1, 1, [this](Interp& in, Args& a) { return GetVar(ArgStr(in, a, 0, "getvar")); });
  L.Define("SETVAR", 2, 2, [this](Interp& in, Args& a) {
    SetVar(ArgStr(in, a, 0, "setvar"), a[1]);
    return GetVar(a[0]->s);
  });
  L.Define("TEXTBOX", 1, 1, [this](Interp& in, Args& a) {
    if (!a[0] || a[0]->t != VT::Cons) in.BadType(QStringLiteral("listp"), a[0]);
    return TextBox(a[0]);
  });
}

// Selection sets.
void Session::DefineSelectionSets() {
  Interp& L = lisp;
  L.Define("SSGET", 0, 4, [this](Interp& in, Args& a) -> V {
    if (a.empty() || !a[0] || a[0]->t != VT::Str) in.Fail(QStringLiteral("ssget: a selection by the user is not possible in the simulated CAD"));
    QString mode = a[0]->s.toUpper();
    if (mode.startsWith(u'_')) mode.remove(0, 1);
    std::vector<uint64_t> found;
    auto filterAt = [&](size_t k) -> V {
      if (a.size() <= k) return nullptr;
      if (a[k] && a[k]->t != VT::Cons) in.BadType(QStringLiteral("listp"), a[k]);
      if (a.size() > k + 1) in.Fail(QStringLiteral("too many arguments"));
      return a[k];
    };
    if (mode == QLatin1String("X")) {
      found = SelectAll(filterAt(1));
    } else if (mode == QLatin1String("W") || mode == QLatin1String("C") || mode == QLatin1String("CP") || mode == QLatin1String("WP")) {
      std::vector<std::array<double, 3>> poly;
      V filter;
      if (mode == QLatin1String("W") || mode == QLatin1String("C")) {
        double p[3], q[3];
        if (a.size() < 3 || !ToPoint(a[1], p) || !ToPoint(a[2], q)) in.Fail(QStringLiteral("ssget: two corner points expected"));
        poly = {{std::min(p[0], q[0]), std::min(p[1], q[1]), 0}, {std::max(p[0], q[0]), std::min(p[1], q[1]), 0},
                {std::max(p[0], q[0]), std::max(p[1], q[1]), 0}, {std::min(p[0], q[0]), std::max(p[1], q[1]), 0}};
        filter = filterAt(3);
      } else {
        for (const V& pt : ToVector(a.size() > 1 ? a[1] : nullptr)) {
          double p[3];
          if (!ToPoint(pt, p)) in.BadType(QStringLiteral("point list"), pt);
          poly.push_back({p[0], p[1], 0});
        }
        if (poly.size() < 3) in.Fail(QStringLiteral("ssget: a polygon needs three points"));
        filter = filterAt(2);
      }
      const bool window = mode == QLatin1String("W") || mode == QLatin1String("WP");
      double vx0, vy0, vx1, vy1;
      ViewRect(vx0, vy0, vx1, vy1);
      for (uint64_t h : LiveModelEntities()) {
        Entity& e = *dwg.Find(h);
        if (!Matches(e, filter)) continue;
        std::vector<std::array<double, 3>> pts;
        dwg.Extents(e, pts);
        if (pts.empty()) continue;
        // Only what the current view shows can be picked by a window.
        bool visible = true, inside = true, touches = false;
        for (const auto& p : pts) {
          if (p[0] < vx0 || p[0] > vx1 || p[1] < vy0 || p[1] > vy1) visible = false;
          const bool pin = SessionEntInPolygon(poly, p[0], p[1]);
          inside = inside && pin;
          touches = touches || pin;
        }
        if (!visible) continue;
        if (!touches && !window) {
          // Crossing: a polygon corner within the entity's extent also touches it.
          double x0, y0, x1, y1;
          Drawing::Bounds(pts, x0, y0, x1, y1);
          for (const auto& c : poly)
            if (c[0] >= x0 && c[0] <= x1 && c[1] >= y0 && c[1] <= y1) touches = true;
        }
        if (window ? inside : touches) found.push_back(h);
      }
    } else if (mode == QLatin1String("L")) {
      const std::vector<uint64_t> live = LiveEntities();
      if (!live.empty() && Matches(*dwg.Find(live.back()), filterAt(1))) found.push_back(live.back());
    } else if (mode == QLatin1String("P") || mode == QLatin1String("I")) {
      if (lastSelection && lastSelection->ss)
        for (uint64_t h : *lastSelection->ss)
          if (dwg.IsLive(h) && Matches(*dwg.Find(h), filterAt(1))) found.push_back(h);
    } else {
      in.Fail(QStringLiteral("ssget: selection mode \"%1\" is not supported").arg(a[0]->s));
    }
    if (found.empty()) return nullptr;
    lastSelection = SessionEntNewSet(found);
    return lastSelection;
  });
  L.Define("SSADD", 0, 2, [](Interp& in, Args& a) -> V {
    if (a.empty() || !a[0]) return SessionEntNewSet({});
    const uint64_t h = SessionEntHandleOf(in, a[0], "ssadd");
    if (a.size() < 2 || !a[1]) return SessionEntNewSet({h});
    if (a[1]->t != VT::PickSet) in.BadType(QStringLiteral("lselsetp"), a[1]);
    if (std::find(a[1]->ss->begin(), a[1]->ss->end(), h) == a[1]->ss->end()) a[1]->ss->push_back(h);
    return a[1];
  });
  L.Define("SSDEL", 2, 2, [](Interp& in, Args& a) -> V {
    const uint64_t h = SessionEntHandleOf(in, a[0], "ssdel");
    if (!a[1] || a[1]->t != VT::PickSet) in.BadType(QStringLiteral("lselsetp"), a[1]);
    auto it = std::find(a[1]->ss->begin(), a[1]->ss->end(), h);
    if (it == a[1]->ss->end()) return nullptr;
    a[1]->ss->erase(it);
    return a[1];
  });
  L.Define("SSLENGTH", 1, 1, [](Interp& in, Args& a) {
    if (!a[0] || a[0]->t != VT::PickSet) in.BadType(QStringLiteral("lselsetp"), a[0]);
    return MkInt(static_cast<int32_t>(a[0]->ss->size()));
  });
  L.Define("SSNAME", 2, 2, [](Interp& in, Args& a) -> V {
    if (!a[0] || a[0]->t != VT::PickSet) in.BadType(QStringLiteral("lselsetp"), a[0]);
    const int k = ArgInt(in, a, 1, "ssname");
    if (k < 0 || k >= static_cast<int>(a[0]->ss->size())) return nullptr;
    return MkEname((*a[0]->ss)[k]);
  });
  L.Define("SSMEMB", 2, 2, [](Interp& in, Args& a) -> V {
    const uint64_t h = SessionEntHandleOf(in, a[0], "ssmemb");
    if (!a[1] || a[1]->t != VT::PickSet) in.BadType(QStringLiteral("lselsetp"), a[1]);
    return std::find(a[1]->ss->begin(), a[1]->ss->end(), h) == a[1]->ss->end() ? nullptr : a[0];
  });
  L.Define("SSSETFIRST", 1, 2, [this](Interp& in, Args& a) -> V {
    if (a.size() > 1 && a[1]) {
      if (a[1]->t != VT::PickSet) in.BadType(QStringLiteral("lselsetp"), a[1]);
      lastSelection = a[1];
      QStringList hs;
      for (uint64_t h : *a[1]->ss) hs << QString::number(h, 16).toUpper();
      Log(QStringLiteral("selected: ") + hs.join(u' '));
    }
    return MkList({nullptr, a.size() > 1 ? a[1] : nullptr});
  });
}

// LISP data in the extension dictionary of an entity or in a named dictionary.
void Session::DefineLispData() {
  Interp& L = lisp;
  auto ldataOf = [this](Interp& in, const V& owner, bool create) -> std::vector<std::pair<QString, V>>* {
    if (owner && owner->t == VT::Str) return &dwg.namedLdata[owner->s.toUpper()];
    uint64_t h = 0;
    if (owner && owner->t == VT::Ename) h = owner->h;
    else if (owner && owner->t == VT::Vla && owner->s == QLatin1String("Entity")) h = owner->h;
    else in.BadType(QStringLiteral("ldata owner"), owner);
    Entity* e = dwg.Find(h);
    if (!e || e->deleted) in.Fail(QStringLiteral("bad argument value: erased entity"));
    if (create && !e->xdict) e->xdict = dwg.NewHandle();
    return &e->ldata;
  };
  L.Define("VLAX-LDATA-PUT", 3, 4, [ldataOf](Interp& in, Args& a) {
    auto* d = ldataOf(in, a[0], true);
    const QString key = ArgStr(in, a, 1, "vlax-ldata-put");
    for (auto& kv : *d)
      if (kv.first == key) {
        kv.second = a[2];
        return a[2];
      }
    d->emplace_back(key, a[2]);
    return a[2];
  });
  L.Define("VLAX-LDATA-GET", 2, 4, [ldataOf](Interp& in, Args& a) -> V {
    auto* d = ldataOf(in, a[0], false);
    const QString key = ArgStr(in, a, 1, "vlax-ldata-get");
    for (auto& kv : *d)
      if (kv.first == key) return kv.second;
    return a.size() > 2 ? a[2] : nullptr;
  });
  L.Define("VLAX-LDATA-DELETE", 2, 3, [ldataOf](Interp& in, Args& a) -> V {
    auto* d = ldataOf(in, a[0], false);
    const QString key = ArgStr(in, a, 1, "vlax-ldata-delete");
    for (auto it = d->begin(); it != d->end(); ++it)
      if (it->first == key) {
        d->erase(it);
        return MkT();
      }
    return nullptr;
  });
  L.Define("VLAX-LDATA-LIST", 1, 2, [ldataOf](Interp& in, Args& a) {
    std::vector<V> out;
    for (auto& kv : *ldataOf(in, a[0], false)) out.push_back(MkCons(MkStr(kv.first), kv.second));
    return MkList(out);
  });
}

}  // namespace plovit::cadsim
