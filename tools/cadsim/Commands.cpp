// Session: the command line. Built-in commands take their inputs in the
// order the CAD prompts for them; an input a prompt cannot take is an error.
#include "Session.h"

#include "DxfPair.h"
#include "FisUtil.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace plovit::cadsim {

namespace {

struct CmdNeedMore {};

}  // namespace

// The inputs of one command, read in prompt order.
class CmdInputs {
 public:
  CmdInputs(Session& s, const std::vector<V>& t) : s_(s), t_(t) {}
  size_t pos = 1;

  V Next() {
    if (pos >= t_.size()) throw CmdNeedMore{};
    return t_[pos++];
  }
  bool AtEnd() const { return pos >= t_.size(); }
  // A keyword or text input; numbers are taken as their text.
  QString Text() {
    const V v = Next();
    if (!v) return {};
    if (v->t == VT::Str) return DxfUnescapeUnicode(v->s);
    if (v->t == VT::Int) return QString::number(v->i);
    if (v->t == VT::Real) return RealPrinted(v->r);
    Bad(v);
  }
  // A keyword: upper-cased, without its "_" (global) prefix.
  QString Key() {
    QString k = Text().toUpper();
    if (k.startsWith(u'_')) k.remove(0, 1);
    return k;
  }
  bool Point(double p[3], bool allowEmpty = false) {
    V v = Next();
    // An object snap override before the point ("_NONE": snaps off for it).
    if (v && v->t == VT::Str) {
      QString k = v->s.toUpper();
      if (k.startsWith(u'_')) k.remove(0, 1);
      if (k == QLatin1String("NON") || k == QLatin1String("NONE")) v = Next();
    }
    if (v && v->t == VT::Str) {
      if (v->s.isEmpty() && allowEmpty) return false;
      const QStringList parts = v->s.split(u',');
      bool ok = parts.size() == 2 || parts.size() == 3;
      for (int k = 0; k < 3; ++k) p[k] = 0;
      for (int k = 0; ok && k < parts.size(); ++k) p[k] = parts[k].trimmed().toDouble(&ok);
      if (ok) return true;
    } else if (ToPoint(v, p)) {
      return true;
    }
    Bad(v, QStringLiteral("a point"));
  }
  // A number; "" gives def when allowed.
  double Real(double def, bool allowEmpty) {
    const V v = Next();
    if (IsNumber(v)) return Num(v);
    if (v && v->t == VT::Str) {
      if (v->s.isEmpty() && allowEmpty) return def;
      bool ok = false;
      const double d = v->s.trimmed().toDouble(&ok);
      if (ok) return d;
    }
    Bad(v, QStringLiteral("a number"));
  }
  // Objects up to the Enter that ends the selection (one input when single).
  std::vector<uint64_t> Selection(bool single) {
    std::vector<uint64_t> out;
    for (;;) {
      const V v = Next();
      if (v && v->t == VT::Str && v->s.isEmpty()) {
        if (single && out.empty()) continue;
        break;
      }
      if (v && v->t == VT::Ename) {
        Entity* e = s_.dwg.Find(v->h);
        if (!e || e->deleted || (e->owner != s_.dwg.ModelSpace().recH && e->owner != s_.dwg.Blocks()[1].recH))
          Bad(v, QStringLiteral("an object of the drawing"));
        out.push_back(v->h);
      } else if (v && v->t == VT::PickSet) {
        for (uint64_t h : *v->ss)
          if (s_.dwg.IsLive(h)) out.push_back(h);
      } else if (v && v->t == VT::Str) {
        QString k = v->s.toUpper();
        if (k.startsWith(u'_')) k.remove(0, 1);
        if (k == QLatin1String("L") || k == QLatin1String("LAST")) {
          const auto live = s_.LiveEntities();
          if (!live.empty()) out.push_back(live.back());
        } else if (k == QLatin1String("P") || k == QLatin1String("PREVIOUS")) {
          if (s_.lastSelection && s_.lastSelection->ss)
            for (uint64_t h : *s_.lastSelection->ss)
              if (s_.dwg.IsLive(h)) out.push_back(h);
        } else if (k == QLatin1String("ALL")) {
          for (uint64_t h : s_.LiveEntities()) out.push_back(h);
        } else {
          Bad(v, QStringLiteral("objects"));
        }
      } else {
        Bad(v, QStringLiteral("objects"));
      }
      if (single) break;
    }
    return out;
  }
  [[noreturn]] void Bad(const V& v, const QString& want = QStringLiteral("this input")) {
    QString name = t_[0]->s.toUpper();
    while (name.startsWith(u'.') || name.startsWith(u'_')) name.remove(0, 1);
    s_.lisp.Fail(QStringLiteral("%1: the prompt wants %2, not %3").arg(name, want, Printed(v, true)));
  }

 private:
  Session& s_;
  const std::vector<V>& t_;
};

namespace {

QString CmdName(QString n) {
  n = n.toUpper();
  while (n.startsWith(u'.') || n.startsWith(u'_')) n.remove(0, 1);
  return n;
}

// Applies a map to every point of an entity (and its sub-entities), with the
// angle added to its rotation groups and the factor to its sizes.
void CmdTransform(Drawing& d, Entity& e, const std::function<void(double*)>& map, double addAngle, double factor) {
  std::vector<V> out;
  for (const V& g : ToVector(e.data)) {
    const int code = g->car->i;
    V v = g->cdr;
    double p[3];
    if (code >= 10 && code <= 13 && ToPoint(v, p) && !(e.type == QLatin1String("VERTEX") && (Drawing::GroupInt(e.data, 70) & 128))) {
      map(p);
      v = MkPoint(p[0], p[1], p[2]);
    } else if ((code == 50 || code == 51) && IsNumber(v) && e.type != QLatin1String("MTEXT")) {
      v = MkReal(std::fmod(Num(v) + addAngle + 4 * M_PI, 2 * M_PI));
    } else if (factor != 1 && IsNumber(v) &&
               ((code == 40 && e.type != QLatin1String("VERTEX")) || code == 41 || code == 42 || code == 43 || code == 38) &&
               !(e.type == QLatin1String("TEXT") && code == 41) && !(e.type == QLatin1String("LWPOLYLINE") && code == 42) &&
               !(e.type == QLatin1String("MTEXT") && code == 43)) {
      v = MkReal(Num(v) * factor);
    }
    out.push_back(MkCons(g->car, v));
  }
  e.data = MkList(out);
  for (uint64_t s : e.subs)
    if (Entity* x = d.Find(s)) CmdTransform(d, *x, map, addAngle, factor);
}

}  // namespace

void Session::CancelCommand() {
  if (!cmdTokens_.empty()) Log(QStringLiteral("*Cancel* ") + CmdName(cmdTokens_[0]->s));
  cmdTokens_.clear();
  productLine_.clear();
  productArgs_.clear();
}

bool Session::IsProductCommand(const QString& name, int& argCount) const {
  static const std::pair<const char*, int> known[] = {{"+SAVECFG", 0},  {"+LOADCFG", 0},   {"PLOVCFG", 0},  {"+SELENTPOLY", 0},
                                                      {"+GETAREAPOLY", 0}, {"+SELZONA", 0}, {"+MARKPNT", 1}, {"+MARKLINE", 2},
                                                      {"+DRAWENTS", 0}};
  for (const auto& [n, c] : known)
    if (name.toUpper() == QLatin1String(n)) {
      argCount = c;
      return true;
    }
  if (scenario_->FindCommand(name)) {
    argCount = 0;
    return true;
  }
  return false;
}

void Session::CommandToken(const V& token) {
  if (!productLine_.isEmpty()) {
    productArgs_ << (token && token->t == VT::Str ? token->s : Printed(token, false));
    if (productArgs_.size() >= productArgCount_) {
      const QString name = productLine_;
      const QStringList args = productArgs_;
      productLine_.clear();
      productArgs_.clear();
      RunProductCommand(name, args);
    }
    return;
  }
  if (cmdTokens_.empty()) {
    if (!token || token->t != VT::Str) lisp.Fail(QStringLiteral("a command name is expected, not %1").arg(Printed(token, true)));
    if (token->s.isEmpty()) return;
    const QString name = token->s;
    int argCount = 0;
    if (IsProductCommand(name, argCount)) {
      lastCommand_ = name;
      if (argCount == 0) {
        RunProductCommand(name, {});
      } else {
        productLine_ = name;
        productArgCount_ = argCount;
      }
      return;
    }
    const QString fn = QStringLiteral("C:") + CmdName(name);
    const V f = lisp.Get(fn);
    if (f && f->t == VT::Func) {
      Log(QStringLiteral("command: ") + name);
      lastCommand_ = name;
      Args none;
      lisp.Apply(f, none);
      return;
    }
  }
  cmdTokens_.push_back(token);
  TryRunCommand();
}

bool Session::TryRunCommand() {
  // The built-in commands, each with its handler (none: the command is
  // taken and does nothing here).
  using Handler = void (Session::*)(const QString& name, CmdInputs& in);
  static const std::vector<std::pair<QString, Handler>> kCommands = {
      {QStringLiteral("UNDO"), &Session::RunCmdUndo},
      {QStringLiteral("ZOOM"), &Session::RunCmdZoom},
      {QStringLiteral("ERASE"), &Session::RunCmdErase},
      {QStringLiteral("SELECT"), &Session::RunCmdSelect},
      {QStringLiteral("INSERT"), &Session::RunCmdInsert},
      {QStringLiteral("-INSERT"), &Session::RunCmdInsert},
      {QStringLiteral("LAYER"), &Session::RunCmdLayer},
      {QStringLiteral("-LAYER"), &Session::RunCmdLayer},
      {QStringLiteral("MOVE"), &Session::RunCmdMoveRotateScale},
      {QStringLiteral("ROTATE"), &Session::RunCmdMoveRotateScale},
      {QStringLiteral("SCALE"), &Session::RunCmdMoveRotateScale},
      {QStringLiteral("EXPLODE"), &Session::RunCmdExplode},
      {QStringLiteral("REGENALL"), &Session::RunCmdRegen},
      {QStringLiteral("REGEN"), &Session::RunCmdRegen},
      {QStringLiteral("UCS"), &Session::RunCmdUcs},
      {QStringLiteral("PLAN"), &Session::RunCmdPlan},
      {QStringLiteral("QSAVE"), &Session::RunCmdQSave},
      {QStringLiteral("CLOSE"), nullptr},
      {QStringLiteral("-PLOT"), &Session::RunCmdPlot},
      {QStringLiteral("EXTRUDE"), &Session::RunCmdExtrude},
      {QStringLiteral("SLICE"), &Session::RunCmdSlice},
      {QStringLiteral("REDRAW"), &Session::RunCmdRegen},
      {QStringLiteral("DXFOUT"), &Session::RunCmdDxfOut},
  };
  const auto find = [](const QString& n) {
    return std::find_if(kCommands.begin(), kCommands.end(), [&n](const auto& c) { return c.first == n; });
  };
  while (!cmdTokens_.empty()) {
    const QString name = CmdName(cmdTokens_[0]->s);
    const auto command = find(name);
    if (command == kCommands.end() && !IsPlansCommand(name)) {
      const QString typed = cmdTokens_[0]->s;
      cmdTokens_.clear();
      lisp.Fail(QStringLiteral("Unknown command \"%1\".").arg(typed));
    }
    CmdInputs in(*this, cmdTokens_);
    try {
      if (IsPlansCommand(name)) {
        if (!RunPlansCommand(name, cmdTokens_, in.pos)) throw CmdNeedMore{};
      } else if (command->second) {
        (this->*command->second)(name, in);
      }
    } catch (const CmdNeedMore&) {
      return false;
    } catch (...) {
      cmdTokens_.clear();
      throw;
    }
    QStringList shown;
    for (size_t k = 0; k < in.pos; ++k) shown << Printed(cmdTokens_[k], true);
    Log(QStringLiteral("command: ") + shown.join(u' '));
    lastCommand_ = cmdTokens_[0]->s;
    cmdTokens_.erase(cmdTokens_.begin(), cmdTokens_.begin() + static_cast<long>(in.pos));
    if (!cmdTokens_.empty() && cmdTokens_[0] && cmdTokens_[0]->t == VT::Str && cmdTokens_[0]->s.isEmpty())
      cmdTokens_.erase(cmdTokens_.begin());
    if (!cmdTokens_.empty()) {
      // The inputs after a finished command start the next one.
      std::vector<V> rest;
      rest.swap(cmdTokens_);
      for (const V& t : rest) CommandToken(t);
      return true;
    }
  }
  return true;
}


// ---------------------------------------------------------------- built-in commands

// UNDO
void Session::RunCmdUndo(const QString&, CmdInputs& in) {
  static const QStringList ok = {"BE", "BEGIN", "E", "END", "M", "MARK", "B", "BACK", "1"};
  const QString k = in.Key();
  if (k == QLatin1String("A") || k == QLatin1String("AUTO") || k == QLatin1String("C") || k == QLatin1String("CONTROL")) {
    in.Key();
  } else if (!ok.contains(k) && !(k.toInt() > 0)) {
    in.Bad(cmdTokens_[1], QStringLiteral("an UNDO option"));
  }
}

// ZOOM
void Session::RunCmdZoom(const QString&, CmdInputs& in) {
  const V first = in.Next();
  in.pos--;
  double p[3], q[3];
  if (first && (first->t == VT::Cons || (first->t == VT::Str && first->s.contains(u',')))) {
    in.Point(p);
    in.Point(q);
    ZoomTo(p[0], p[1], q[0], q[1]);
  } else {
    const QString k = in.Key();
    if (k == QLatin1String("E") || k == QLatin1String("EXTENTS") || k == QLatin1String("A") || k == QLatin1String("ALL")) {
      ZoomExtents();
    } else if (k == QLatin1String("W") || k == QLatin1String("WINDOW")) {
      in.Point(p);
      in.Point(q);
      ZoomTo(p[0], p[1], q[0], q[1]);
    } else if (k == QLatin1String("C") || k == QLatin1String("CENTER")) {
      in.Point(p);
      const double h = in.Real(Num(GetVar(QStringLiteral("VIEWSIZE"))), true);
      if (!(h > 0)) in.Bad(cmdTokens_.back(), QStringLiteral("a positive height"));
      double scr[3];
      ToPoint(GetVar(QStringLiteral("SCREENSIZE")), scr);
      const double w = h * scr[0] / scr[1];
      ZoomTo(p[0] - w / 2, p[1] - h / 2, p[0] + w / 2, p[1] + h / 2);
    } else if (k == QLatin1String("O") || k == QLatin1String("OBJECT")) {
      const auto sel = in.Selection(false);
      std::vector<std::array<double, 3>> pts;
      for (uint64_t h : sel) dwg.Extents(*dwg.Find(h), pts);
      double x0, y0, x1, y1;
      if (Drawing::Bounds(pts, x0, y0, x1, y1)) ZoomTo(x0, y0, x1, y1);
    } else if (k == QLatin1String("P") || k == QLatin1String("PREVIOUS")) {
    } else if (k.endsWith(u'X') && k.chopped(1).toDouble() > 0) {
      vars_[QStringLiteral("VIEWSIZE")] = MkReal(Num(GetVar(QStringLiteral("VIEWSIZE"))) / k.chopped(1).toDouble());
    } else {
      in.Bad(cmdTokens_[1], QStringLiteral("a ZOOM option"));
    }
  }
}

// ERASE
void Session::RunCmdErase(const QString&, CmdInputs& in) {
  const auto sel = in.Selection(false);
  for (uint64_t h : sel) DeleteEntity(h, true);
}

// SELECT
void Session::RunCmdSelect(const QString&, CmdInputs& in) {
  const auto sel = in.Selection(false);
  auto v = std::make_shared<Value>();
  v->t = VT::PickSet;
  v->ss = std::make_shared<std::vector<uint64_t>>(sel);
  lastSelection = v;
}

// INSERT, -INSERT
void Session::RunCmdInsert(const QString&, CmdInputs& in) {
  QString block = in.Text();
  QString file;
  if (block.contains(u'=')) {
    file = block.section(u'=', 1);
    block = block.section(u'=', 0, 0);
  } else if (block.contains(u'/') || block.contains(u'\\') || block.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive) ||
             block.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive)) {
    // A drawing file: the block is named after it. cadsim reads the
    // file as DXF text whatever its extension (it has no DWG reader).
    file = block;
    block = QFileInfo(QString(block).replace(u'\\', u'/')).completeBaseName();
  }
  if (block.isEmpty()) in.Bad(cmdTokens_[1], QStringLiteral("a block name"));
  double p[3];
  in.Point(p);
  const double sx = in.Real(1, true);
  const double sy = in.Real(sx, true);
  const double rot = in.Real(0, true);
  if (!dwg.FindBlock(block) || !file.isEmpty()) {
    QString path = lisp.FindFile(file.isEmpty() ? block : file);
    if (path.isEmpty()) path = lisp.FindFile((file.isEmpty() ? block : file) + QStringLiteral(".dwg"));
    if (path.isEmpty()) path = lisp.FindFile((file.isEmpty() ? block : file) + QStringLiteral(".dxf"));
    if (path.isEmpty()) lisp.Fail(QStringLiteral("INSERT: block \"%1\" is not defined and no file holds it").arg(block));
    Session other;
    QString why;
    if (!other.LoadDxf(path, &why)) lisp.Fail(QStringLiteral("INSERT: %1").arg(why));
    Block b;
    b.name = block;
    b.recH = dwg.NewHandle();
    b.beginH = dwg.NewHandle();
    b.endH = dwg.NewHandle();
    for (uint64_t h : other.LiveModelEntities()) {
      Entity e = *other.dwg.Find(h);
      std::vector<Entity> subs;
      for (uint64_t s : e.subs) subs.push_back(*other.dwg.Find(s));
      e.subs.clear();
      e.h = dwg.NewHandle();
      e.owner = b.recH;
      for (Entity& s : subs) {
        s.h = dwg.NewHandle();
        s.owner = e.h;
        e.subs.push_back(s.h);
        dwg.EnsureLayer(Drawing::GroupStr(s.data, 8, QStringLiteral("0")));
        dwg.Entities()[s.h] = s;
      }
      dwg.EnsureLayer(Drawing::GroupStr(e.data, 8, QStringLiteral("0")));
      if (e.type == QLatin1String("TEXT") || e.type == QLatin1String("MTEXT")) {
        const QString st = Drawing::GroupStr(e.data, 7);
        if (!dwg.FindRec(QStringLiteral("STYLE"), st))
          if (TableRec* r = other.dwg.FindRec(QStringLiteral("STYLE"), st)) dwg.AddRec(QStringLiteral("STYLE"), r->name, r->data);
      }
      b.ents.push_back(e.h);
      dwg.Entities()[e.h] = e;
    }
    if (Block* old = dwg.FindBlock(block)) *old = b;
    else dwg.Blocks().push_back(b);
  }
  Entity e;
  e.type = QStringLiteral("INSERT");
  const QString insLayer = GetVar(QStringLiteral("CLAYER"))->s;
  e.data = MkList({MkCons(MkInt(8), MkStr(insLayer)), MkCons(MkInt(2), MkStr(dwg.FindBlock(block)->name)),
                   MkCons(MkInt(10), MkPoint(p[0], p[1], p[2])), MkCons(MkInt(41), MkReal(sx)), MkCons(MkInt(42), MkReal(sy)),
                   MkCons(MkInt(43), MkReal(sx)), MkCons(MkInt(50), MkReal(rot * M_PI / 180))});
  // The block's attribute definitions become attributes with their
  // default values (the scripts keep ATTREQ at 0: no prompts), placed
  // as the block is; one defined on layer 0 takes the insert's layer.
  std::vector<Entity> attribs;
  const Block* def = dwg.FindBlock(block);
  const double a = rot * M_PI / 180;
  for (uint64_t h : def->ents) {
    const Entity* d = dwg.Find(h);
    if (!d || d->deleted || d->type != QLatin1String("ATTDEF")) continue;
    double q[3] = {0, 0, 0};
    Drawing::GroupPoint(d->data, 10, q);
    const double lx = (q[0] - def->base[0]) * sx, ly = (q[1] - def->base[1]) * sy;
    const double wx = p[0] + lx * std::cos(a) - ly * std::sin(a), wy = p[1] + lx * std::sin(a) + ly * std::cos(a);
    QString lay = Drawing::GroupStr(d->data, 8, QStringLiteral("0"));
    if (lay == QLatin1String("0")) lay = insLayer;
    Entity at;
    at.type = QStringLiteral("ATTRIB");
    at.data = MkList({MkCons(MkInt(8), MkStr(lay)), MkCons(MkInt(10), MkPoint(wx, wy, p[2] + q[2] * sx)),
                      MkCons(MkInt(40), MkReal(Drawing::GroupReal(d->data, 40, 1) * std::fabs(sy))),
                      MkCons(MkInt(1), MkStr(Drawing::GroupStr(d->data, 1))), MkCons(MkInt(2), MkStr(Drawing::GroupStr(d->data, 2))),
                      MkCons(MkInt(70), MkInt(Drawing::GroupInt(d->data, 70) & ~(2 | 8))),
                      MkCons(MkInt(41), MkReal(Drawing::GroupReal(d->data, 41, 1))),
                      MkCons(MkInt(50), MkReal(Drawing::GroupReal(d->data, 50) + a)),
                      MkCons(MkInt(7), MkStr(Drawing::GroupStr(d->data, 7, QStringLiteral("Standard"))))});
    attribs.push_back(at);
  }
  if (!attribs.empty()) {
    e.data = Drawing::WithGroup(e.data, 66, MkInt(1));
    Entity seqend;
    seqend.type = QStringLiteral("SEQEND");
    seqend.data = MkList({MkCons(MkInt(8), MkStr(insLayer))});
    attribs.push_back(seqend);
  }
  Entity& added = dwg.Add(e, dwg.ModelSpace());
  for (Entity& at : attribs) {
    at.h = dwg.NewHandle();
    at.owner = added.h;
    added.subs.push_back(at.h);
    dwg.Entities()[at.h] = at;
  }
}

// LAYER, -LAYER
void Session::RunCmdLayer(const QString&, CmdInputs& in) {
  for (;;) {
    const QString k = in.Key();
    if (k.isEmpty()) break;
    auto names = [&](bool mustExist) {
      const QString t = in.Text();
      QStringList out;
      if (t.isEmpty()) {
        out << GetVar(QStringLiteral("CLAYER"))->s;
        return out;
      }
      for (const QString& n : t.split(u',')) {
        if (n.contains(u'*') || n.contains(u'?')) {
          for (TableRec& r : dwg.Table(QStringLiteral("LAYER")))
            if (WcMatch(r.name, n, true)) out << r.name;
        } else {
          if (mustExist && !dwg.FindRec(QStringLiteral("LAYER"), n)) lisp.Fail(QStringLiteral("LAYER: cannot find layer \"%1\"").arg(n));
          out << n;
        }
      }
      return out;
    };
    if (k == QLatin1String("M") || k == QLatin1String("MAKE")) {
      const QString n = in.Text();
      dwg.EnsureLayer(n);
      vars_[QStringLiteral("CLAYER")] = MkStr(dwg.FindRec(QStringLiteral("LAYER"), n)->name);
    } else if (k == QLatin1String("S") || k == QLatin1String("SET")) {
      const QString n = in.Text();
      if (!n.isEmpty()) {
        TableRec* r = dwg.FindRec(QStringLiteral("LAYER"), n);
        if (!r) lisp.Fail(QStringLiteral("LAYER: cannot find layer \"%1\"").arg(n));
        vars_[QStringLiteral("CLAYER")] = MkStr(r->name);
      }
    } else if (k == QLatin1String("N") || k == QLatin1String("NEW")) {
      for (const QString& n : in.Text().split(u',', Qt::SkipEmptyParts)) dwg.EnsureLayer(n);
    } else if (k == QLatin1String("C") || k == QLatin1String("COLOR")) {
      QString c = in.Text();
      if (c.compare(QLatin1String("_T"), Qt::CaseInsensitive) == 0 || c.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0 ||
          c.compare(QLatin1String("TRUECOLOR"), Qt::CaseInsensitive) == 0) {
        // A true colour: "R,G,B", each 0 to 255 (group 420).
        const QStringList rgb = in.Text().split(u',');
        int v[3] = {-1, -1, -1};
        for (int j = 0; j < 3 && rgb.size() == 3; ++j) {
          bool ok = false;
          v[j] = rgb[j].trimmed().toInt(&ok);
          if (!ok || v[j] < 0 || v[j] > 255) v[j] = -1;
        }
        if (v[0] < 0 || v[1] < 0 || v[2] < 0) lisp.Fail(QStringLiteral("LAYER: true colour \"%1\" is not R,G,B").arg(rgb.join(u',')));
        for (const QString& n : names(true)) {
          TableRec* r = dwg.FindRec(QStringLiteral("LAYER"), n);
          r->data = Drawing::WithGroup(r->data, 420, MkInt((v[0] << 16) | (v[1] << 8) | v[2]));
        }
        continue;
      }
      bool ok = false;
      const int colour = c.toInt(&ok);
      if (!ok || colour < 1 || colour > 255) lisp.Fail(QStringLiteral("LAYER: colour \"%1\" is not 1 to 255").arg(c));
      for (const QString& n : names(true)) {
        TableRec* r = dwg.FindRec(QStringLiteral("LAYER"), n);
        const int old = Drawing::GroupInt(r->data, 62, 7);
        r->data = Drawing::WithGroup(r->data, 62, MkInt(old < 0 ? -colour : colour));
      }
    } else if (k == QLatin1String("LT") || k == QLatin1String("LTYPE")) {
      const QString lt = in.Text();
      TableRec* l = dwg.FindRec(QStringLiteral("LTYPE"), lt);
      if (!l) lisp.Fail(QStringLiteral("LAYER: linetype \"%1\" is not loaded").arg(lt));
      for (const QString& n : names(true)) {
        TableRec* r = dwg.FindRec(QStringLiteral("LAYER"), n);
        r->data = Drawing::WithGroup(r->data, 6, MkStr(l->name));
      }
    } else if (k == QLatin1String("ON") || k == QLatin1String("OFF")) {
      for (const QString& n : names(true)) {
        TableRec* r = dwg.FindRec(QStringLiteral("LAYER"), n);
        const int c = std::abs(Drawing::GroupInt(r->data, 62, 7));
        r->data = Drawing::WithGroup(r->data, 62, MkInt(k == QLatin1String("ON") ? c : -c));
      }
    } else if (k == QLatin1String("F") || k == QLatin1String("FREEZE") || k == QLatin1String("T") || k == QLatin1String("THAW") ||
               k == QLatin1String("LO") || k == QLatin1String("LOCK") || k == QLatin1String("U") || k == QLatin1String("UNLOCK")) {
      const int bit = k.startsWith(u'L') || k.startsWith(u'U') ? 4 : 1;
      const bool set = k.startsWith(u'F') || k == QLatin1String("LO") || k == QLatin1String("LOCK");
      for (const QString& n : names(true)) {
        TableRec* r = dwg.FindRec(QStringLiteral("LAYER"), n);
        if (set && bit == 1 && r->name.compare(GetVar(QStringLiteral("CLAYER"))->s, Qt::CaseInsensitive) == 0)
          lisp.Fail(QStringLiteral("LAYER: cannot freeze the current layer"));
        const int f = Drawing::GroupInt(r->data, 70);
        r->data = Drawing::WithGroup(r->data, 70, MkInt(set ? (f | bit) : (f & ~bit)));
      }
    } else if (k == QLatin1String("P") || k == QLatin1String("PLOT")) {
      const QString yes = in.Key();
      if (yes != QLatin1String("PLOT") && yes != QLatin1String("NO") && yes != QLatin1String("P") && yes != QLatin1String("N"))
        in.Bad(cmdTokens_[in.pos - 1], QStringLiteral("Plot or No plot"));
      const bool plot = yes.startsWith(u'P');
      for (const QString& n : names(true)) {
        TableRec* r = dwg.FindRec(QStringLiteral("LAYER"), n);
        r->data = Drawing::WithGroup(r->data, 290, MkInt(plot ? 1 : 0));
      }
    } else {
      in.Bad(cmdTokens_[in.pos - 1], QStringLiteral("a LAYER option"));
    }
  }
}

// MOVE, ROTATE, SCALE
void Session::RunCmdMoveRotateScale(const QString& name, CmdInputs& in) {
  const auto sel = in.Selection(false);
  double b[3], q[3];
  in.Point(b);
  if (name == QLatin1String("MOVE")) {
    double d[3] = {b[0], b[1], b[2]};
    if (in.Point(q, true)) {
      for (int k = 0; k < 3; ++k) d[k] = q[k] - b[k];
    }
    for (uint64_t h : sel)
      CmdTransform(dwg, *dwg.Find(h), [&](double* p) { for (int k = 0; k < 3; ++k) p[k] += d[k]; }, 0, 1);
  } else if (name == QLatin1String("ROTATE")) {
    // An angle in degrees, or "_R": the reference angle (degrees or two
    // points), then the new angle (degrees or a point seen from the
    // base point).
    double a = 0;
    const V first = in.Next();
    in.pos--;
    QString key;
    if (first && first->t == VT::Str) {
      key = first->s.toUpper();
      if (key.startsWith(u'_')) key.remove(0, 1);
    }
    if (key == QLatin1String("R") || key == QLatin1String("REFERENCE")) {
      in.pos++;
      auto angleInput = [&](const double* from) {
        const V v = in.Next();
        in.pos--;
        double r[3], r2[3];
        if (v && v->t == VT::Cons) {
          in.Point(r);
          const double* o = from;
          if (!o) {
            in.Point(r2);
            return std::atan2(r2[1] - r[1], r2[0] - r[0]);
          }
          return std::atan2(r[1] - o[1], r[0] - o[0]);
        }
        return in.Real(0, false) * M_PI / 180;
      };
      const double ref = angleInput(nullptr);
      a = angleInput(b) - ref;
    } else {
      a = in.Real(0, false) * M_PI / 180;
    }
    for (uint64_t h : sel)
      CmdTransform(dwg, *dwg.Find(h), [&](double* p) {
        const double x = p[0] - b[0], y = p[1] - b[1];
        p[0] = b[0] + x * std::cos(a) - y * std::sin(a);
        p[1] = b[1] + x * std::sin(a) + y * std::cos(a);
      }, a, 1);
  } else {
    const double f = in.Real(1, false);
    if (!(f > 0)) in.Bad(cmdTokens_.back(), QStringLiteral("a positive scale factor"));
    for (uint64_t h : sel)
      CmdTransform(dwg, *dwg.Find(h), [&](double* p) { for (int k = 0; k < 3; ++k) p[k] = b[k] + (p[k] - b[k]) * f; }, 0, f);
  }
}

// EXPLODE
void Session::RunCmdExplode(const QString&, CmdInputs& in) {
  for (uint64_t h : in.Selection(true)) {
    Entity src = *dwg.Find(h);
    std::vector<Entity> parts;
    auto line = [&](const double* p, const double* q, const QString& layer) {
      Entity l;
      l.type = QStringLiteral("LINE");
      l.data = MkList({MkCons(MkInt(8), MkStr(layer)), MkCons(MkInt(10), MkPoint(p[0], p[1], p[2])), MkCons(MkInt(11), MkPoint(q[0], q[1], q[2]))});
      parts.push_back(l);
    };
    const QString layer = Drawing::GroupStr(src.data, 8, QStringLiteral("0"));
    if (src.type == QLatin1String("INSERT")) {
      Block* b = dwg.FindBlock(Drawing::GroupStr(src.data, 2));
      double ip[3];
      Drawing::GroupPoint(src.data, 10, ip);
      const double sx = Drawing::GroupReal(src.data, 41, 1), sy = Drawing::GroupReal(src.data, 42, 1);
      const double rot = Drawing::GroupReal(src.data, 50);
      for (uint64_t c : b ? b->ents : std::vector<uint64_t>{}) {
        Entity e = *dwg.Find(c);
        e.h = 0;
        e.subs.clear();
        CmdTransform(dwg, e, [&](double* p) {
          const double x = (p[0] - b->base[0]) * sx, y = (p[1] - b->base[1]) * sy;
          p[0] = ip[0] + x * std::cos(rot) - y * std::sin(rot);
          p[1] = ip[1] + x * std::sin(rot) + y * std::cos(rot);
          p[2] += ip[2] - b->base[2];
        }, rot, sx);
        parts.push_back(e);
      }
    } else if (src.type == QLatin1String("LWPOLYLINE") || src.type == QLatin1String("POLYLINE")) {
      std::vector<std::array<double, 3>> pts;
      if (src.type == QLatin1String("LWPOLYLINE")) {
        const double z = Drawing::GroupReal(src.data, 38);
        for (const V& g : ToVector(src.data)) {
          double p[3];
          if (g->car->i == 10 && ToPoint(g->cdr, p)) pts.push_back({p[0], p[1], z});
        }
      } else {
        for (uint64_t s : src.subs) {
          Entity* v = dwg.Find(s);
          double p[3];
          if (v->type == QLatin1String("VERTEX") && Drawing::GroupPoint(v->data, 10, p)) pts.push_back({p[0], p[1], p[2]});
        }
      }
      const bool closed = Drawing::GroupInt(src.data, 70) & 1;
      for (size_t k = 0; k + 1 < pts.size(); ++k) line(pts[k].data(), pts[k + 1].data(), layer);
      if (closed && pts.size() > 2) line(pts.back().data(), pts.front().data(), layer);
    } else {
      lisp.Fail(QStringLiteral("EXPLODE: a %1 cannot be exploded").arg(src.type));
    }
    DeleteEntity(h, true);
    for (Entity& e : parts) dwg.Add(e, dwg.ModelSpace());
  }
}

// REGENALL, REGEN, REDRAW: nothing to do here.
void Session::RunCmdRegen(const QString&, CmdInputs&) {}

// UCS
// "_3POINT" takes the origin, a point on the X axis and one on the Y axis;
// the simulated drawing keeps world coordinates, so only the input is checked.
void Session::RunCmdUcs(const QString&, CmdInputs& in) {
  const QString k = in.Key();
  if (k == QLatin1String("3POINT") || k == QLatin1String("3")) {
    double o[3], x[3], y[3];
    in.Point(o);
    in.Point(x);
    in.Point(y);
    Log(QStringLiteral("UCS 3POINT (%1 %2) (%3 %4) (%5 %6)")
            .arg(RealPrinted(o[0]), RealPrinted(o[1]), RealPrinted(x[0]), RealPrinted(x[1]),
                 RealPrinted(y[0]), RealPrinted(y[1])));
    return;
  }
  if (!k.isEmpty() && k != QLatin1String("W") && k != QLatin1String("WORLD") && k != QLatin1String("P") && k != QLatin1String("PREVIOUS"))
    in.Bad(cmdTokens_[1], QStringLiteral("World, Previous or 3point"));
}

// PLAN
void Session::RunCmdPlan(const QString&, CmdInputs& in) {
  const QString k = in.Key();
  if (!k.isEmpty() && k != QLatin1String("W") && k != QLatin1String("WORLD") && k != QLatin1String("C") && k != QLatin1String("CURRENT"))
    in.Bad(cmdTokens_[1], QStringLiteral("World or Current"));
  ZoomExtents();
}

// QSAVE
void Session::RunCmdQSave(const QString&, CmdInputs&) {
  QString path = dwg.path;
  if (path.isEmpty()) {
    path = GetVar(QStringLiteral("DWGPREFIX"))->s + GetVar(QStringLiteral("DWGNAME"))->s;
    path = path.left(path.lastIndexOf(u'.')) + QStringLiteral(".dxf");
  }
  QString why;
  // A save the CAD cannot make ends the command with its message; the
  // script goes on and the drawing stays modified (DBMOD).
  if (!SaveDxf(path, &why)) {
    Log(QStringLiteral("QSAVE: ") + why);
    if (lisp.output) lisp.output(QStringLiteral("\nQSAVE: ") + why + u'\n');
  } else {
    dbmodMark = dwg.NextHandle();
    Log(QStringLiteral("saved ") + path);
  }
}

// -PLOT
void Session::RunCmdPlot(const QString&, CmdInputs& in) {
  const QString detailed = in.Key();
  QString layout, device, paper, units, orient, area, scale, offset, style, file, setup;
  double p[3] = {0, 0, 0}, q[3] = {0, 0, 0};
  auto yesNo = [&](const char* what) {
    const QString k = in.Key();
    if (k != QLatin1String("Y") && k != QLatin1String("YES") && k != QLatin1String("N") && k != QLatin1String("NO") && !k.isEmpty())
      in.Bad(cmdTokens_[in.pos - 1], QLatin1String(what));
    return k.startsWith(u'Y');
  };
  auto checkDevice = [&]() {
    if (device.isEmpty() || scenario_->devices.empty()) return;
    for (const auto& [d, papers] : scenario_->devices)
      if (d.compare(device, Qt::CaseInsensitive) == 0) {
        if (!paper.isEmpty() && !papers.isEmpty() && !papers.contains(paper, Qt::CaseInsensitive))
          lisp.Fail(QStringLiteral("-PLOT: paper \"%1\" is not offered by \"%2\"").arg(paper, device));
        return;
      }
    lisp.Fail(QStringLiteral("-PLOT: no plot device \"%1\"").arg(device));
  };
  if (detailed == QLatin1String("Y") || detailed == QLatin1String("YES")) {
    layout = in.Text();
    device = in.Text();
    paper = in.Text();
    checkDevice();
    if (!layout.isEmpty() && layout.compare(QLatin1String("Model"), Qt::CaseInsensitive) != 0) {
      // A paper-space layout: orientation, upside down, area, scale,
      // offset, plot styles and their table, lineweights, their scale,
      // paper space first, hide, file, save, proceed. The plot makes
      // its file.
      orient = in.Key();
      if (!orient.startsWith(u'L') && !orient.startsWith(u'P'))
        in.Bad(cmdTokens_[in.pos - 1], QStringLiteral("Portrait or Landscape"));
      yesNo("upside down: Yes or No");
      area = in.Key();
      if (area != QLatin1String("L") && area != QLatin1String("LAYOUT") && area != QLatin1String("E") &&
          area != QLatin1String("EXTENTS") && area != QLatin1String("D") && area != QLatin1String("DISPLAY"))
        in.Bad(cmdTokens_[in.pos - 1], QStringLiteral("a layout plot area"));
      scale = in.Text();
      offset = in.Key();
      if (!offset.contains(u',') && offset != QLatin1String("C") && offset != QLatin1String("CENTER"))
        in.Bad(cmdTokens_[in.pos - 1], QStringLiteral("Center or an offset"));
      const bool styles = yesNo("plot with plot styles: Yes or No");
      style = in.Text();
      if (styles && !style.isEmpty() && !scenario_->styleTables.isEmpty() &&
          !scenario_->styleTables.contains(style, Qt::CaseInsensitive))
        lisp.Fail(QStringLiteral("-PLOT: no plot style table \"%1\"").arg(style));
      yesNo("plot lineweights: Yes or No");
      yesNo("scale lineweights: Yes or No");
      yesNo("plot paper space first: Yes or No");
      yesNo("hide paper space objects: Yes or No");
      file = in.Text();
      if (file.toUpper() == QLatin1String("_N") || file.toUpper() == QLatin1String("N")) file.clear();
      yesNo("save changes: Yes or No");
      if (yesNo("proceed: Yes or No")) {
        plotLog << QStringLiteral("plot layout=\"%1\" device=\"%2\" paper=\"%3\" orient=%4 area=%5 scale=%6 style=\"%7\" file=\"%8\"")
                       .arg(layout, device, paper, orient, area, scale, style, file);
        Log(plotLog.back());
        if (!file.isEmpty()) {
          QFile out(file);
          if (!out.open(QIODevice::WriteOnly) || out.write(plotLog.back().toUtf8()) < 0)
            lisp.Fail(QStringLiteral("-PLOT: cannot write \"%1\"").arg(file));
        }
      }
    } else {
    units = in.Key();
    if (!units.isEmpty() && units != QLatin1String("M") && units != QLatin1String("I") && units != QLatin1String("MILLIMETERS") && units != QLatin1String("INCHES"))
      in.Bad(cmdTokens_[in.pos - 1], QStringLiteral("Inches or Millimeters"));
    orient = in.Key();
    if (!orient.isEmpty() && !orient.startsWith(u'L') && !orient.startsWith(u'P'))
      in.Bad(cmdTokens_[in.pos - 1], QStringLiteral("Portrait or Landscape"));
    yesNo("upside down: Yes or No");
    area = in.Key();
    if (area == QLatin1String("W") || area == QLatin1String("WINDOW")) {
      in.Point(p);
      in.Point(q);
    } else if (!area.isEmpty() && area != QLatin1String("E") && area != QLatin1String("L") && area != QLatin1String("D") &&
               area != QLatin1String("V") && area != QLatin1String("EXTENTS") && area != QLatin1String("LIMITS") &&
               area != QLatin1String("DISPLAY")) {
      in.Bad(cmdTokens_[in.pos - 1], QStringLiteral("a plot area"));
    }
    scale = in.Text();
    offset = in.Key();
    if (!offset.isEmpty() && offset != QLatin1String("C") && offset != QLatin1String("CENTER") && !offset.contains(u','))
      in.Bad(cmdTokens_[in.pos - 1], QStringLiteral("Center or an offset"));
    const bool styles = yesNo("plot with plot styles: Yes or No");
    if (styles) {
      style = in.Text();
      if (!style.isEmpty() && !scenario_->styleTables.isEmpty() && !scenario_->styleTables.contains(style, Qt::CaseInsensitive))
        lisp.Fail(QStringLiteral("-PLOT: no plot style table \"%1\"").arg(style));
    }
    yesNo("plot lineweights: Yes or No");
    in.Text();  // shade plot setting
    file = in.Text();
    if (file.toUpper() == QLatin1String("_N") || file.toUpper() == QLatin1String("N")) file.clear();
    yesNo("save changes: Yes or No");
    const bool proceed = yesNo("proceed: Yes or No");
    if (proceed) {
      plotLog << QStringLiteral("plot device=\"%1\" paper=\"%2\" units=%3 orient=%4 area=%5 (%6,%7)-(%8,%9) scale=%10 style=\"%11\" file=\"%12\"")
                     .arg(device, paper, units, orient, area)
                     .arg(RealPrinted(p[0]), RealPrinted(p[1]), RealPrinted(q[0]), RealPrinted(q[1]))
                     .arg(scale, style, file);
      Log(plotLog.back());
      PlotView view;
      view.paper = paper, view.orient = orient, view.area = area, view.scale = scale, view.offset = offset;
      view.inches = units.startsWith(u'I');
      view.p[0] = p[0], view.p[1] = p[1], view.q[0] = q[0], view.q[1] = q[1];
      lastPlot = view;
      if (!file.isEmpty()) WritePlotFile(file, view);
    }
    }
  } else if (detailed == QLatin1String("N") || detailed == QLatin1String("NO")) {
    layout = in.Text();
    setup = in.Text();
    device = in.Text();
    checkDevice();
    file = in.Text();
    if (file.toUpper() == QLatin1String("_N") || file.toUpper() == QLatin1String("N")) file.clear();
    yesNo("save changes: Yes or No");
    if (yesNo("proceed: Yes or No")) {
      plotLog << QStringLiteral("plot setup=\"%1\" device=\"%2\" file=\"%3\"").arg(setup, device, file);
      Log(plotLog.back());
      // The previous plot's settings, else the extents fitted to the paper.
      PlotView view;
      view.scale = QStringLiteral("F");
      if (setup.compare(QLatin1String("PREVIOUS PLOT"), Qt::CaseInsensitive) == 0 && lastPlot) view = *lastPlot;
      if (!file.isEmpty()) WritePlotFile(file, view);
    }
  } else {
    in.Bad(cmdTokens_[1], QStringLiteral("Yes or No (detailed plot configuration)"));
  }
}

// DXFOUT
void Session::RunCmdDxfOut(const QString&, CmdInputs& in) {
  // File, an optional version, objects (selected up to the Enter), decimals.
  const QString file = in.Text();
  QString version, k = in.Key();
  if (k == QLatin1String("V") || k == QLatin1String("VERSION")) version = in.Text(), k = in.Key();
  if (k != QLatin1String("O") && k != QLatin1String("OBJECTS")) in.Bad(cmdTokens_[in.pos - 1], QStringLiteral("Objects"));
  const auto sel = in.Selection(false);
  DxfOutSelection(file, version, sel, in.Text());
}

// EXTRUDE
void Session::RunCmdExtrude(const QString&, CmdInputs& in) {
  const auto sel = in.Selection(false);
  const V first = in.Next();
  in.pos--;
  QString how;
  if (IsNumber(first)) {
    how = QStringLiteral("height ") + RealPrinted(in.Real(0, false));
  } else {
    const QString k = in.Key();
    double p[3], q[3];
    if (k == QLatin1String("D") || k == QLatin1String("DIRECTION")) {
      in.Point(p);
      in.Point(q);
      how = QStringLiteral("direction");
    } else if (k == QLatin1String("P") || k == QLatin1String("PATH")) {
      const V path = in.Next();
      if (!path || path->t != VT::Ename || !dwg.IsLive(path->h)) in.Bad(path, QStringLiteral("a path object"));
      how = QStringLiteral("path");
    } else {
      bool ok = false;
      k.toDouble(&ok);
      if (!ok) in.Bad(cmdTokens_[in.pos - 1], QStringLiteral("a height, Direction or Path"));
      how = QStringLiteral("height ") + k;
    }
  }
  for (uint64_t h : sel) {
    Entity src = *dwg.Find(h);
    if (src.type != QLatin1String("LWPOLYLINE") && src.type != QLatin1String("POLYLINE") && src.type != QLatin1String("CIRCLE"))
      lisp.Fail(QStringLiteral("EXTRUDE: a %1 is not a closed profile").arg(src.type));
    Entity solid;
    solid.type = QStringLiteral("3DSOLID");
    solid.data = MkList({MkCons(MkInt(8), MkStr(Drawing::GroupStr(src.data, 8, QStringLiteral("0"))))});
    DeleteEntity(h, true);
    Entity& made = dwg.Add(solid, dwg.ModelSpace());
    Log(QStringLiteral("EXTRUDE: placeholder solid %1 from %2 (%3)").arg(QString::number(made.h, 16).toUpper(), QString::number(h, 16).toUpper(), how));
  }
}

// SLICE
void Session::RunCmdSlice(const QString&, CmdInputs& in) {
  const auto sel = in.Selection(false);
  double p[3];
  const V first = in.Next();
  in.pos--;
  if (first && first->t == VT::Str && !first->s.contains(u',')) {
    const QString k = in.Key();
    if (k != QLatin1String("3") && k != QLatin1String("3POINTS")) in.Bad(first, QStringLiteral("3points or a point"));
  }
  in.Point(p);
  in.Point(p);
  in.Point(p);
  const V side = in.Next();
  if (!(side && side->t == VT::Str && (side->s.toUpper() == QLatin1String("_B") || side->s.toUpper() == QLatin1String("B")))) {
    in.pos--;
    in.Point(p);
  }
  for (uint64_t h : sel)
    if (dwg.Find(h)->type != QLatin1String("3DSOLID")) lisp.Fail(QStringLiteral("SLICE: only solids can be sliced"));
  Log(QStringLiteral("SLICE: %1 placeholder solid(s) kept").arg(sel.size()));
}

// ---------------------------------------------------------------- product commands

quint64 Session::ExchangeWindow() {
  if (opt.exchangeFile.isEmpty()) return 0;
  QFile f(opt.exchangeFile);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  QString first = QString::fromLatin1(f.readLine());
  if (first.startsWith(QStringLiteral("\xFF\xFE")) || first.startsWith(QChar(0xFEFF))) first = first.mid(1);
  return first.trimmed().remove(QChar(0)).remove(QChar(0xFF)).remove(QChar(0xFE)).toULongLong();
}

void Session::WriteExchange(const QStringList& lines) {
  if (opt.exchangeFile.isEmpty()) {
    Log(QStringLiteral("no exchange file for the record"));
    return;
  }
  if (!SaveListToFile(lines, opt.exchangeFile, etANSI)) {
    ++lisp.errors;
    Log(QStringLiteral("cannot write the exchange file ") + opt.exchangeFile);
  }
}

bool Session::RunProductCommand(const QString& name, const QStringList& args) {
  Log(QStringLiteral("product command: ") + (QStringList{name} + args).join(u' '));
  const QString up = name.toUpper();
  if (up == QLatin1String("+DRAWENTS")) {
    if (opt.drawEntsScript.isEmpty()) lisp.Fail(QStringLiteral("+DrawEnts: no script is set (--drawents)"));
    return RunFile(opt.drawEntsScript);
  }
  if (up == QLatin1String("+MARKPNT") || up == QLatin1String("+MARKLINE")) return true;
  const Scenario::Command* c = scenario_->FindCommand(name);
  if (!c) {
    for (const QString& other : {QStringLiteral("+SaveCfg"), QStringLiteral("+LoadCfg"), QStringLiteral("PlovCfg"), QStringLiteral("+SelEntPoly"),
                                 QStringLiteral("+GetAreaPoly"), QStringLiteral("+SelZona")})
      if (other.compare(name, Qt::CaseInsensitive) == 0) c = scenario_->FindCommand(other);
  }
  if (!c) {
    Log(QStringLiteral("%1: the scenario has no answer").arg(name));
    return true;
  }
  // The product's script for the command: it draws, writes its answer
  // into the exchange file and sends its own message to the asking window.
  if (!c->script.isEmpty() && !RunFile(c->script)) return false;
  // The sheets go to the dialog of the second line; a limit and the
  // neighbour texts go there too when the request names a dialog (the
  // property filter, the supplementary information), else to the window of
  // the first line.
  quint64 window = up == QLatin1String("+SELPLNS") ? ExchangeWindowOnLine(1) : ExchangeWindow();
  if ((up == QLatin1String("+SELENTPOLY") || up == QLatin1String("+SELVECIMOB")) && ExchangeWindowOnLine(1) != 0)
    window = ExchangeWindowOnLine(1);
  if (!c->pick.isEmpty()) {
    bool ok = false;
    const uint64_t h = c->pick.toULongLong(&ok, 16);
    Entity* e = ok ? dwg.Find(h) : nullptr;
    if (!e || e->deleted) lisp.Fail(QStringLiteral("%1: the scenario picks \"%2\", which is not in the drawing").arg(name, c->pick));
    std::vector<std::array<double, 3>> pts;
    if (e->type == QLatin1String("LWPOLYLINE")) {
      for (const V& g : ToVector(e->data)) {
        double p[3];
        if (g->car->i == 10 && ToPoint(g->cdr, p)) pts.push_back({p[0], p[1], p[2]});
      }
    } else {
      dwg.Extents(*e, pts);
    }
    if (up == QLatin1String("+GETAREAPOLY")) {
      double area = 0;
      for (size_t k = 0; k < pts.size(); ++k) {
        const auto& a = pts[k];
        const auto& b = pts[(k + 1) % pts.size()];
        area += a[0] * b[1] - b[0] * a[1];
      }
      WriteExchange({QStringLiteral("AREA_POLY"), QString::fromLatin1(DxfRealText(std::fabs(area) / 2))});
    } else {
      QStringList rec{QStringLiteral("ENT_POLY"), QString::number(h, 16).toUpper()};
      int k = 0;
      for (const auto& p : pts)
        rec << QStringLiteral("%1 %2 %3").arg(++k).arg(QString::fromLatin1(DxfRealText(p[0])), QString::fromLatin1(DxfRealText(p[1])));
      rec << QStringLiteral("END");
      WriteExchange(rec);
    }
  } else if (!c->record.isEmpty()) {
    WriteExchange(c->record);
  }
  if (!c->imageList.isEmpty()) WriteImageList(*this, c->imageList);
  if (!c->answer.isEmpty()) {
    const int delay = c->TakeDelay();
    Log(delay < 0 ? QStringLiteral("answer %1 to %2 when script %3 comes").arg(c->answer).arg(window).arg(-delay)
                  : QStringLiteral("answer %1 to %2 after %3 ms").arg(c->answer).arg(window).arg(delay));
    if (sendAnswer && window)
      sendAnswer(window, c->answer, delay, name);
    else if (sendText && window)
      sendText(window, c->answer, std::max(delay, 0));
  }
  return true;
}

void Session::DefineCommands() {
  auto cmd = [this](Interp&, Args& a) -> V {
    if (a.empty()) {
      CancelCommand();
      return nullptr;
    }
    for (const V& v : a) {
      if (!v) continue;
      if (v->t == VT::Str || IsNumber(v) || v->t == VT::Cons || v->t == VT::Ename || v->t == VT::PickSet) {
        CommandToken(v);
      } else {
        lisp.Fail(QStringLiteral("command: bad argument %1").arg(Printed(v, true)));
      }
    }
    // A CLOSE whose save question this call leaves unanswered closes as before.
    if (cmdTokens_.size() == 1 && CmdName(cmdTokens_[0]->s) == QLatin1String("CLOSE")) {
      cmdTokens_.clear();
      MarkClosed();
      Log(QStringLiteral("CLOSE: the save question left unanswered"));
    }
    return nullptr;
  };
  lisp.Define("COMMAND", 0, -1, cmd);
  lisp.Define("VL-CMDF", 0, -1, [cmd](Interp& in, Args& a) {
    cmd(in, a);
    return MkT();
  });
}

}  // namespace plovit::cadsim
