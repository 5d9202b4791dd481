// PluginHost: the drawing behind the host interface. Data lists pass as
// chains of DXF group buffers (the group code as the buffer's type, extended
// data flat after -3 with each application's 1001), entity walks include the
// VERTEXes and ATTRIBs of complex entities, an anonymous block's ENDBLK
// answers kRtKeyword and leaves its name for GetInput, selection sets are
// made from filters, and texts are measured as the LISP textbox measures them.
#include "PluginHost.h"

namespace plovit::cadsim {

namespace {

QString PheText(const char16_t* s) {
  return s ? QString::fromUtf16(s, qsizetype(cadhost::Len16(s))) : QString();
}

// The value of one buffer as cadsim keeps a group's value.
V PheValue(const cadhost::ResBuf* rb) {
  switch (cadhost::GroupValueOf(rb->restype)) {
    case cadhost::GroupValue::Text:
      return MkStr(PheText(rb->resval.rstring));
    case cadhost::GroupValue::Point:
      return MkPoint(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    case cadhost::GroupValue::Real:
      return MkReal(rb->resval.rreal);
    case cadhost::GroupValue::Short:
      return MkInt(rb->resval.rint);
    case cadhost::GroupValue::Long:
      return MkInt(rb->resval.rlong);
    case cadhost::GroupValue::Name:
      return MkEname(uint64_t(rb->resval.rlname[0]));
    default:
      return nullptr;
  }
}

// Appends one group (code . value) to a chain; false for a value the code cannot hold.
bool PheAppend(cadhost::Chain& c, int code, const V& v) {
  switch (cadhost::GroupValueOf(code)) {
    case cadhost::GroupValue::Text:
      return v && v->t == VT::Str && c.AddGroupText(int16_t(code), v->s.toStdU16String());
    case cadhost::GroupValue::Point: {
      double p[3] = {0, 0, 0};
      return ToPoint(v, p) && c.AddGroupPoint(int16_t(code), p[0], p[1], p[2]);
    }
    case cadhost::GroupValue::Real:
      return IsNumber(v) && c.AddGroupReal(int16_t(code), Num(v));
    case cadhost::GroupValue::Short:
      return v && v->t == VT::Int && c.AddGroupShort(int16_t(code), int16_t(v->i));
    case cadhost::GroupValue::Long:
      return v && v->t == VT::Int && c.AddGroupLong(int16_t(code), v->i);
    case cadhost::GroupValue::Name: {
      if (!v || v->t != VT::Ename) return false;
      const int64_t id[2] = {int64_t(v->h), 0};
      return c.AddGroupName(int16_t(code), id);
    }
    default:
      return false;
  }
}

}  // namespace

V PluginHost::DataListOf(const cadhost::ResBuf* chain) {
  std::vector<V> groups;
  std::vector<V> apps;
  std::vector<V> app;
  bool inXData = false;
  for (const cadhost::ResBuf* rb = chain; rb; rb = rb->next) {
    const int code = rb->restype;
    if (code == -3) {
      inXData = true;
      continue;
    }
    if (inXData) {
      if (code == 1001) {
        if (!app.empty()) apps.push_back(MkList(app));
        app = {MkStr(PheText(rb->resval.rstring))};
      } else if (!app.empty()) {
        app.push_back(MkCons(MkInt(code), PheValue(rb)));
      }
      continue;
    }
    groups.push_back(MkCons(MkInt(code), PheValue(rb)));
  }
  if (!app.empty()) apps.push_back(MkList(app));
  if (inXData) groups.push_back(MkCons(MkInt(-3), MkList(apps)));
  return MkList(groups);
}

cadhost::ResBuf* PluginHost::ChainOfDataList(const V& list) {
  cadhost::Chain c;
  for (const V& g : ToVector(list)) {
    if (!g || g->t != VT::Cons || !g->car || g->car->t != VT::Int) continue;
    const int code = g->car->i;
    if (code == -3) {
      c.Add(cadhost::NewRb(-3));
      for (const V& app : ToVector(g->cdr)) {
        if (!app || app->t != VT::Cons || !app->car || app->car->t != VT::Str) continue;
        c.AddGroupText(1001, app->car->s.toStdU16String());
        for (const V& x : ToVector(app->cdr))
          if (x && x->t == VT::Cons && x->car && x->car->t == VT::Int) PheAppend(c, x->car->i, x->cdr);
      }
      continue;
    }
    PheAppend(c, code, g->cdr);
  }
  return c.Failed() ? nullptr : c.Take();
}

std::vector<uint64_t> PluginHost::WalkOrder() {
  std::vector<uint64_t> out;
  for (uint64_t h : s_.LiveEntities()) {
    out.push_back(h);
    if (const Entity* e = s_.dwg.Find(h))
      for (uint64_t sub : e->subs) out.push_back(sub);
  }
  return out;
}

cadhost::ResBuf* PluginHost::EntGet(const int64_t ename[2], const cadhost::ResBuf* apps) noexcept {
  try {
    if (!ename) return nullptr;
    std::vector<V> names;
    for (const cadhost::ResBuf* rb = apps; rb; rb = rb->next)
      if (rb->restype == cadhost::kRtStr) names.push_back(MkStr(PheText(rb->resval.rstring)));
    const V list = s_.Entget(uint64_t(ename[0]), names.empty() ? nullptr : MkList(names));
    return list ? ChainOfDataList(list) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

int PluginHost::EntMake(const cadhost::ResBuf* list) noexcept {
  try {
    if (!list) {
      s_.Entmake(nullptr);
      return cadhost::kRtNorm;
    }
    const V r = s_.Entmake(DataListOf(list));
    if (!r) return cadhost::kRtError;
    if (r->t == VT::Str && r->s.startsWith(u'*')) {
      // an anonymous block ended: its name waits for the input call
      lastInput_ = r->s;
      return cadhost::kRtKeyword;
    }
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::EntMod(const cadhost::ResBuf* list) noexcept {
  try {
    return list && s_.Entmod(DataListOf(list)) ? cadhost::kRtNorm : cadhost::kRtError;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::GetInput(std::u16string& text) noexcept {
  try {
    text = lastInput_.toStdU16String();
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::EntNext(const int64_t ename[2], int64_t next[2]) noexcept {
  try {
    const std::vector<uint64_t> all = WalkOrder();
    auto it = all.begin();
    if (ename && ename[0]) {
      it = std::find(all.begin(), all.end(), uint64_t(ename[0]));
      if (it != all.end()) ++it;
    }
    if (it == all.end()) return cadhost::kRtError;
    next[0] = int64_t(*it);
    next[1] = 0;
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

// The last main entity made: in model or paper space, or in a block being defined.
int PluginHost::EntLast(int64_t ename[2]) noexcept {
  try {
    const uint64_t model = s_.dwg.ModelSpace().recH, paper = s_.dwg.Blocks()[1].recH;
    auto& ents = s_.dwg.Entities();
    for (auto it = ents.rbegin(); it != ents.rend(); ++it) {
      const Entity& e = it->second;
      if (e.deleted || !(e.owner == 0 || e.owner == model || e.owner == paper)) continue;
      ename[0] = int64_t(e.h);
      ename[1] = 0;
      return cadhost::kRtNorm;
    }
    return cadhost::kRtError;
  } catch (...) {
    return cadhost::kRtError;
  }
}

cadhost::ResBuf* PluginHost::TblSearch(const char16_t* table, const char16_t* name, bool) noexcept {
  try {
    TableRec* r = s_.dwg.FindRec(PheText(table).toUpper(), PheText(name));
    return r ? ChainOfDataList(s_.EntgetRec(*r)) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

int PluginHost::SSGet(const char16_t* mode, const void*, const void*, const cadhost::ResBuf* filter,
                      int64_t ss[2]) noexcept {
  try {
    const QString m = PheText(mode).toUpper();
    if (m != QLatin1String("X") && m != QLatin1String("_X")) return cadhost::kRtError;
    std::vector<uint64_t> found = s_.SelectAll(filter ? DataListOf(filter) : nullptr);
    if (found.empty()) return cadhost::kRtError;
    auto v = std::make_shared<Value>();
    v->t = VT::PickSet;
    v->ss = std::make_shared<std::vector<uint64_t>>(std::move(found));
    pickSets_.push_back(v);
    ss[0] = int64_t(pickSets_.size());
    ss[1] = 0;
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::TextBox(const cadhost::ResBuf* entity, double lowerLeft[3], double upperRight[3]) noexcept {
  try {
    const V box = s_.TextBox(DataListOf(entity));
    const std::vector<V> corners = ToVector(box);
    if (corners.size() != 2 || !ToPoint(corners[0], lowerLeft) || !ToPoint(corners[1], upperRight))
      return cadhost::kRtError;
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

}  // namespace plovit::cadsim
