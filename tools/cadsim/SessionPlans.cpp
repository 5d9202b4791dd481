// Session: the commands and product routines the plan scripts of a work use
// on a drawing the CAD opened (the copy of a base drawing given at start):
// named views (VIEW / -VIEW: save, restore, delete; a view name holds only
// ASCII letters, digits, "_", "-" and "$"; under ZWCAD the dialog form VIEW
// cannot be scripted), HATCH in its command-line forms over the HPNAME,
// HPANG, HPSCALE and HPSPACE variables (a HATCH entity on the current layer
// round the outlines of the selection, logged with its pattern, scale,
// angle and object count), DELAY, the late Yes or No of a CLOSE, OPEN of
// another drawing in the same window, and the
// product's DrawARR2 (recorded; draws a small table of the outline's
// vertices beside it and returns its selection and its corners).
#include "Session.h"

#include <QRegularExpression>

#include <cmath>

namespace plovit::cadsim {

namespace {

QString PlansKey(const V& v) {
  if (!v || v->t != VT::Str) return {};
  QString k = v->s.toUpper();
  if (k.startsWith(u'_')) k.remove(0, 1);
  return k;
}

bool PlansViewNameOk(const QString& name) {
  static const QRegularExpression ok(QStringLiteral("^[A-Za-z0-9_$-]{1,255}$"));
  return ok.match(name).hasMatch();
}

}  // namespace

void Session::MarkClosed() {
  closed = true;
  if (onClosed) onClosed();
}

bool Session::IsPlansCommand(const QString& name) const {
  static const QStringList names = {"VIEW", "-VIEW", "HATCH", "DELAY", "CLOSE", "OPEN"};
  if (names.contains(name)) return true;
  // The answer to the save question of a drawing that closed already.
  return closed && (name == QLatin1String("Y") || name == QLatin1String("YES") || name == QLatin1String("N") ||
                    name == QLatin1String("NO"));
}

// The inputs of a plans command: its tokens, read from pos on, and the
// refusal of one the prompt does not take.
struct PlansInputs {
  Interp& lisp;
  const QString& name;
  const std::vector<V>& t;
  size_t& pos;

  bool More() const { return pos < t.size(); }
  V Next() { return t[pos++]; }
  V Last() const { return t[pos - 1]; }
  void Bad(const V& v, const QString& want) {
    lisp.Fail(QStringLiteral("%1: the prompt wants %2, not %3").arg(name, want, Printed(v, true)));
  }
  QString Text(const V& v) {
    if (v && v->t == VT::Str) return v->s;
    Bad(v, QStringLiteral("a text"));
    return {};
  }
  // A number or "" for the default.
  double Real(const V& v, double def) {
    if (IsNumber(v)) return Num(v);
    if (v && v->t == VT::Str) {
      if (v->s.isEmpty()) return def;
      bool ok = false;
      const double d = v->s.trimmed().toDouble(&ok);
      if (ok) return d;
    }
    Bad(v, QStringLiteral("a number"));
    return def;
  }
};

// What a HATCH read: its pattern (upper case), the user-defined or solid
// form, the angle, scale and spacing, and the objects round its boundaries.
struct PlansHatch {
  QString up;
  double scale = 0, angle = 0, space = 0;
  bool user = false, solid = false, selectFirst = false;
  std::vector<uint64_t> sel;
};

bool Session::RunPlansCommand(const QString& name, const std::vector<V>& t, size_t& pos) {
  pos = 1;
  PlansInputs in{lisp, name, t, pos};
  if (name == QLatin1String("Y") || name == QLatin1String("YES") || name == QLatin1String("N") ||
      name == QLatin1String("NO")) {
    Log(QStringLiteral("CLOSE: the answer %1 reaches a closed drawing").arg(name));
    return true;
  }
  if (name == QLatin1String("DELAY")) {
    if (!in.More()) return false;
    const double ms = in.Real(in.Next(), -1);
    if (!(ms >= 0)) in.Bad(in.Last(), QStringLiteral("a delay in milliseconds"));
    Log(QStringLiteral("DELAY %1").arg(RealPrinted(ms)));
    return true;
  }
  if (name == QLatin1String("OPEN")) return RunPlansOpen(in);
  if (name == QLatin1String("CLOSE")) return RunPlansClose(in);
  if (name == QLatin1String("VIEW") || name == QLatin1String("-VIEW")) return RunPlansView(in);
  PlansHatch h;
  if (!ReadPlansHatch(in, h)) return false;
  MakePlansHatch(h);
  return true;
}

bool Session::RunPlansOpen(PlansInputs& in) {
  // The drawing read as at the start; one that cannot be read leaves the
  // open one as it was.
  if (!in.More()) return false;
  const QString file = in.Text(in.Next());
  Drawing kept = dwg;
  const uint64_t keptMark = dbmodMark;
  dwg = Drawing();
  QString why;
  if (!LoadDxf(file, &why)) {
    dwg = kept;
    dbmodMark = keptMark;
    lisp.Fail(QStringLiteral("OPEN: ") + why);
  }
  closed = false;
  views.clear();
  Log(QStringLiteral("OPEN ") + file);
  if (onOpened) onOpened(file);
  return true;
}

bool Session::RunPlansClose(PlansInputs& in) {
  // A modified drawing asks whether to save it first.
  if (Num(GetVar(QStringLiteral("DBMOD"))) == 0) {
    MarkClosed();
    Log(QStringLiteral("CLOSE"));
    return true;
  }
  if (!in.More()) return false;
  const QString k = PlansKey(in.Next());
  if (k == QLatin1String("Y") || k == QLatin1String("YES")) {
    QString why;
    if (dwg.path.isEmpty() || !SaveDxf(dwg.path, &why))
      lisp.Fail(QStringLiteral("CLOSE: the drawing cannot be saved: %1").arg(dwg.path.isEmpty() ? QStringLiteral("no file") : why));
    dbmodMark = dwg.NextHandle();
    Log(QStringLiteral("CLOSE: saved ") + dwg.path);
  } else if (k == QLatin1String("N") || k == QLatin1String("NO")) {
    Log(QStringLiteral("CLOSE: changes discarded"));
  } else {
    in.Bad(in.Last(), QStringLiteral("Yes or No (save changes)"));
  }
  MarkClosed();
  return true;
}

bool Session::RunPlansView(PlansInputs& in) {
  const QString& name = in.name;
  if (name == QLatin1String("VIEW") && opt.product.contains(QLatin1String("ZWCAD"), Qt::CaseInsensitive))
    lisp.Fail(QStringLiteral("VIEW: opens its dialog here; a script uses -VIEW"));
  if (in.t.size() < 3) return false;
  const QString k = PlansKey(in.t[1]);
  const QString view = in.Text(in.t[2]);
  in.pos = 3;
  if (!PlansViewNameOk(view)) lisp.Fail(QStringLiteral("%1: invalid view name \"%2\"").arg(in.name, view));
  const QString key = view.toUpper();
  if (k == QLatin1String("S") || k == QLatin1String("SAVE")) {
    double c[3] = {0, 0, 0};
    ToPoint(GetVar(QStringLiteral("VIEWCTR")), c);
    views[key] = {c[0], c[1], Num(GetVar(QStringLiteral("VIEWSIZE")))};
    Log(QStringLiteral("VIEW saved %1").arg(view));
  } else if (k == QLatin1String("W") || k == QLatin1String("WINDOW")) {
    // The view of the window between two corners.
    if (in.t.size() < 5) return false;
    double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
    ToPoint(in.t[3], a);
    ToPoint(in.t[4], b);
    in.pos = 5;
    views[key] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, std::fabs(a[1] - b[1])};
    Log(QStringLiteral("VIEW saved %1").arg(view));
  } else if (k == QLatin1String("R") || k == QLatin1String("RESTORE")) {
    const auto it = views.find(key);
    if (it == views.end()) lisp.Fail(QStringLiteral("%1: no view \"%2\"").arg(in.name, view));
    vars_[QStringLiteral("VIEWCTR")] = MkPoint(it->second[0], it->second[1], 0);
    vars_[QStringLiteral("VIEWSIZE")] = MkReal(it->second[2]);
    Log(QStringLiteral("VIEW restored %1").arg(view));
  } else if (k == QLatin1String("D") || k == QLatin1String("DELETE")) {
    if (!views.erase(key)) lisp.Fail(QStringLiteral("%1: no view \"%2\"").arg(in.name, view));
    Log(QStringLiteral("VIEW deleted %1").arg(view));
  } else {
    in.Bad(in.t[1], QStringLiteral("Save, Window, Restore or Delete"));
  }
  return true;
}

// HATCH's pattern or User form, its angle and scale or spacing, and the
// objects; false while it still needs inputs.
bool Session::ReadPlansHatch(PlansInputs& in, PlansHatch& h) {
  const bool brics = opt.product.contains(QLatin1String("BRICSCAD"), Qt::CaseInsensitive);
  if (!in.More()) return false;
  QString pattern = GetVar(QStringLiteral("HPNAME"))->s;
  h.scale = Num(GetVar(QStringLiteral("HPSCALE")));
  h.angle = Num(GetVar(QStringLiteral("HPANG")));
  h.space = Num(GetVar(QStringLiteral("HPSPACE")));
  const V first = in.Next();
  QString k = PlansKey(first);
  if (brics && (k == QLatin1String("S") || k == QLatin1String("SELECT"))) {
    h.selectFirst = true;  // the current pattern over the objects
  } else if (k == QLatin1String("U") || k == QLatin1String("USER")) {
    h.user = true;
  } else if (k.isEmpty() && first && first->t == VT::Str) {
    // The current pattern.
  } else if (first && first->t == VT::Str && !brics) {
    pattern = k;
  } else {
    in.Bad(first, brics ? QStringLiteral("Select objects (\"_S\")") : QStringLiteral("a pattern name, User or \"\""));
  }
  h.up = pattern.toUpper();
  if (!h.user && !h.selectFirst && (h.up.isEmpty() || h.up == QLatin1String("U") || h.up.startsWith(QLatin1String("U,"))))
    h.user = true;
  h.solid = !h.user && h.up == QLatin1String("SOLID");
  if (!h.selectFirst) {
    if (h.user) {
      if (!in.More()) return false;
      h.angle = in.Real(in.Next(), h.angle);
      if (!in.More()) return false;
      h.space = in.Real(in.Next(), h.space);
      if (!in.More()) return false;
      const QString dbl = PlansKey(in.Next());
      if (!dbl.isEmpty() && dbl != QLatin1String("Y") && dbl != QLatin1String("N") && dbl != QLatin1String("YES") &&
          dbl != QLatin1String("NO"))
        in.Bad(in.Last(), QStringLiteral("Yes or No (double hatch)"));
    } else if (!h.solid) {
      if (!in.More()) return false;
      h.scale = in.Real(in.Next(), h.scale);
      if (!in.More()) return false;
      h.angle = in.Real(in.Next(), h.angle);
    }
  }
  for (;;) {
    if (!in.More()) return false;
    const V v = in.Next();
    if (v && v->t == VT::Str && v->s.isEmpty()) break;
    if (v && v->t == VT::PickSet) {
      for (uint64_t id : *v->ss)
        if (dwg.IsLive(id)) h.sel.push_back(id);
    } else if (v && v->t == VT::Ename && dwg.IsLive(v->h)) {
      h.sel.push_back(v->h);
    } else {
      in.Bad(v, QStringLiteral("objects"));
    }
  }
  if (h.selectFirst) {
    // The second Enter accepts the hatch.
    if (!in.More()) return false;
    const V v = in.Next();
    if (!(v && v->t == VT::Str && v->s.isEmpty())) in.Bad(v, QStringLiteral("Enter"));
  }
  return true;
}

// The HATCH entity over the closed outlines of the selection, logged.
void Session::MakePlansHatch(const PlansHatch& h) {
  if (h.sel.empty()) lisp.Fail(QStringLiteral("HATCH: no objects selected"));
  if (!h.user && !h.solid && !(h.scale > 0)) lisp.Fail(QStringLiteral("HATCH: the scale must be above 0"));
  if (h.user && !(h.space > 0)) lisp.Fail(QStringLiteral("HATCH: the spacing must be above 0"));
  // One boundary path per closed outline of the selection; texts are islands
  // the CAD leaves out, not boundaries.
  std::vector<V> g = {MkCons(MkInt(8), GetVar(QStringLiteral("CLAYER"))),
                      MkCons(MkInt(2), MkStr(h.user ? QStringLiteral("_USER") : h.up)),
                      MkCons(MkInt(70), MkInt(h.solid ? 1 : 0)), MkCons(MkInt(71), MkInt(0))};
  std::vector<V> paths;
  int count = 0;
  for (uint64_t id : h.sel) {
    const Entity& e = *dwg.Find(id);
    if (e.type != QLatin1String("LWPOLYLINE") || !(Drawing::GroupInt(e.data, 70) & 1)) continue;
    std::vector<V> verts;
    for (const V& p : ToVector(e.data)) {
      double q[3];
      if (p->car->i == 10 && ToPoint(p->cdr, q)) verts.push_back(MkCons(MkInt(10), MkPoint(q[0], q[1], 0)));
    }
    if (verts.size() < 3) continue;
    ++count;
    paths.push_back(MkCons(MkInt(92), MkInt(2 | (count == 1 ? 1 : 16))));
    paths.push_back(MkCons(MkInt(72), MkInt(0)));
    paths.push_back(MkCons(MkInt(73), MkInt(1)));
    paths.push_back(MkCons(MkInt(93), MkInt(int(verts.size()))));
    paths.insert(paths.end(), verts.begin(), verts.end());
    paths.push_back(MkCons(MkInt(97), MkInt(0)));
  }
  if (count == 0) lisp.Fail(QStringLiteral("HATCH: no closed boundary in the selection"));
  g.push_back(MkCons(MkInt(91), MkInt(count)));
  g.insert(g.end(), paths.begin(), paths.end());
  g.push_back(MkCons(MkInt(75), MkInt(0)));
  g.push_back(MkCons(MkInt(76), MkInt(h.user ? 0 : 1)));
  if (!h.solid) {
    g.push_back(MkCons(MkInt(52), MkReal(h.angle)));
    g.push_back(MkCons(MkInt(41), MkReal(h.user ? h.space : h.scale)));
    g.push_back(MkCons(MkInt(77), MkInt(0)));
    g.push_back(MkCons(MkInt(78), MkInt(0)));
  }
  g.push_back(MkCons(MkInt(98), MkInt(0)));
  Entity e;
  e.type = QStringLiteral("HATCH");
  e.data = MkList(g);
  CommitEntity(e);
  Log(QStringLiteral("HATCH pattern=%1 scale=%2 angle=%3 objects=%4 boundaries=%5")
          .arg(h.user ? QStringLiteral("_USER") : h.up, RealPrinted(h.user ? h.space : h.scale), RealPrinted(h.angle))
          .arg(h.sel.size())
          .arg(count));
}

void SessionDefinePlans(Session& s) {
  // (DrawARR2 ent mode): the analytic area table of a closed outline; here a
  // frame and one text per vertex to the right of the outline. Returns
  // (selection lower-left upper-right), or nil for no outline.
  s.lisp.Define("DRAWARR2", 2, 2, [&s](Interp&, Args& a) -> V {
    s.Log(QStringLiteral("DrawARR2 ") + Printed(a[0], true) + u' ' + Printed(a[1], true));
    if (!a[0] || a[0]->t != VT::Ename || !s.dwg.IsLive(a[0]->h)) return nullptr;
    const Entity& pl = *s.dwg.Find(a[0]->h);
    if (pl.type != QLatin1String("LWPOLYLINE")) return nullptr;
    std::vector<std::array<double, 2>> pts;
    double x1 = -1e300;
    for (const V& g : ToVector(pl.data)) {
      double q[3];
      if (g->car->i == 10 && ToPoint(g->cdr, q)) {
        pts.push_back({q[0], q[1]});
        x1 = std::max(x1, q[0]);
      }
    }
    if (pts.empty()) return nullptr;
    double ymax = -1e300;
    for (const auto& p : pts) ymax = std::max(ymax, p[1]);
    const double row = 5, w = 60, x0 = x1 + 10, top = ymax, bottom = top - row * double(pts.size() + 1);
    auto sel = std::make_shared<std::vector<uint64_t>>();
    const auto make = [&](const V& list) {
      if (s.Entmake(list)) sel->push_back(s.dwg.Entities().rbegin()->first);
    };
    make(MkList({MkCons(MkInt(0), MkStr("LWPOLYLINE")), MkCons(MkInt(100), MkStr("AcDbEntity")),
                 MkCons(MkInt(100), MkStr("AcDbPolyline")), MkCons(MkInt(90), MkInt(4)), MkCons(MkInt(70), MkInt(1)),
                 MkCons(MkInt(10), MkPoint2(x0, bottom)), MkCons(MkInt(10), MkPoint2(x0 + w, bottom)),
                 MkCons(MkInt(10), MkPoint2(x0 + w, top)), MkCons(MkInt(10), MkPoint2(x0, top))}));
    for (size_t i = 0; i < pts.size(); ++i)
      make(MkList({MkCons(MkInt(0), MkStr("TEXT")), MkCons(MkInt(10), MkPoint(x0 + 1, top - row * double(i + 2) + 1, 0)),
                   MkCons(MkInt(40), MkReal(2)),
                   MkCons(MkInt(1), MkStr(QStringLiteral("%1 %2 %3").arg(i + 1).arg(pts[i][0], 0, 'f', 3).arg(pts[i][1], 0, 'f', 3)))}));
    auto ss = std::make_shared<Value>();
    ss->t = VT::PickSet;
    ss->ss = sel;
    return MkList({ss, MkPoint2(x0, bottom), MkPoint2(x0 + w, top)});
  });
}

}  // namespace plovit::cadsim
