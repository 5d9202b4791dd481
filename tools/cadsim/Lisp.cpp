// Lisp: values, the reader and the evaluator with its special forms.
#include "Lisp.h"

#include "AnsiCodec.h"
#include "DxfPair.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sys/resource.h>

namespace plovit::cadsim {

// ---------------------------------------------------------------- values

namespace {
V LispNew(VT t) {
  auto v = std::make_shared<Value>();
  v->t = t;
  return v;
}
}  // namespace

V MkInt(int32_t i) {
  V v = LispNew(VT::Int);
  v->i = i;
  return v;
}
V MkReal(double r) {
  V v = LispNew(VT::Real);
  v->r = r;
  return v;
}
V MkStr(const QString& s) {
  V v = LispNew(VT::Str);
  v->s = s;
  return v;
}
V MkSym(const QString& name) {
  V v = LispNew(VT::Sym);
  v->s = name.toUpper();
  return v;
}
V MkCons(const V& car, const V& cdr) {
  V v = LispNew(VT::Cons);
  v->car = car;
  v->cdr = cdr;
  return v;
}
V MkEname(uint64_t h) {
  V v = LispNew(VT::Ename);
  v->h = h;
  return v;
}
V MkT() {
  static const V t = MkSym(QStringLiteral("T"));
  return t;
}
V MkList(const std::vector<V>& items) {
  V out;
  for (auto it = items.rbegin(); it != items.rend(); ++it) out = MkCons(*it, out);
  return out;
}
bool IsSym(const V& v, const char* name) { return v && v->t == VT::Sym && v->s == QLatin1String(name); }
bool IsNumber(const V& v) { return v && (v->t == VT::Int || v->t == VT::Real); }
double Num(const V& v) { return v->t == VT::Int ? v->i : v->r; }
std::vector<V> ToVector(const V& list) {
  std::vector<V> out;
  for (V p = list; p && p->t == VT::Cons; p = p->cdr) out.push_back(p->car);
  return out;
}
bool ToPoint(const V& v, double p[3]) {
  p[0] = p[1] = p[2] = 0;
  int n = 0;
  V q = v;
  for (; q && q->t == VT::Cons && n < 3; q = q->cdr, ++n) {
    if (!IsNumber(q->car)) return false;
    p[n] = Num(q->car);
  }
  return !q && n >= 2;
}
V MkPoint(double x, double y, double z) { return MkList({MkReal(x), MkReal(y), MkReal(z)}); }
V MkPoint2(double x, double y) { return MkList({MkReal(x), MkReal(y)}); }

Value::~Value() {
  // Each cons this one alone holds is taken apart here, one at a time, so
  // that freeing a list of a million items or nested a million deep does not
  // recurse once per cons.
  std::vector<V> pending;
  auto take = [&pending](V& p) {
    if (p && p.use_count() == 1) pending.push_back(std::move(p));
    else p.reset();
  };
  take(car);
  take(cdr);
  while (!pending.empty()) {
    V v = std::move(pending.back());
    pending.pop_back();
    take(v->car);
    take(v->cdr);
  }
}

namespace {
[[noreturn]] void LispNestingError(const char* what) {
  TLispError e;
  e.message = QStringLiteral("%1 nested deeper than %2 levels").arg(QLatin1String(what)).arg(kLispMaxNesting);
  throw e;
}

bool LispEqual(const V& a0, const V& b0, double fuzz, int depth) {
  if (depth > kLispMaxNesting) LispNestingError("a value to compare");
  V a = a0, b = b0;
  for (;;) {
    if (a == b) return true;
    if (!a || !b) return false;
    if (a->t != VT::Cons || b->t != VT::Cons) break;
    if (!LispEqual(a->car, b->car, fuzz, depth + 1)) return false;
    a = a->cdr;
    b = b->cdr;
  }
  return Equal(a, b, fuzz);
}
}  // namespace

bool Equal(const V& a, const V& b, double fuzz) {
  if (a == b) return true;
  if (a && b && a->t == VT::Cons && b->t == VT::Cons) return LispEqual(a, b, fuzz, 0);
  if (!a || !b) return false;
  if (IsNumber(a) && IsNumber(b)) {
    if (a->t == VT::Int && b->t == VT::Int) return a->i == b->i;
    return std::fabs(Num(a) - Num(b)) <= fuzz;
  }
  if (a->t != b->t) return false;
  switch (a->t) {
    case VT::Str:
    case VT::Sym: return a->s == b->s;
    case VT::Ename: return a->h == b->h;
    case VT::PickSet: return a->ss == b->ss;
    case VT::Subr: return a->subr == b->subr;
    case VT::Func: return a->fn == b->fn;
    case VT::Vla: return a->s == b->s && a->h == b->h;
    default: return false;
  }
}

QString RealPrinted(double r) {
  if (std::isnan(r)) return QStringLiteral("1.#QNAN");
  if (std::isinf(r)) return r > 0 ? QStringLiteral("1.#INF") : QStringLiteral("-1.#INF");
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::general, 6);
  QString s = QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
  const qsizetype e = s.indexOf(u'e');
  if (e < 0) {
    if (!s.contains(u'.')) s += QStringLiteral(".0");
  } else if (!s.left(e).contains(u'.')) {
    s.insert(e, QStringLiteral(".0"));
  }
  return s;
}

namespace {
QString LispPrintEscaped(const QString& s) {
  QString o = QStringLiteral("\"");
  for (const QChar c : s) {
    switch (c.unicode()) {
      case '"': o += QStringLiteral("\\\""); break;
      case '\\': o += QStringLiteral("\\\\"); break;
      case '\n': o += QStringLiteral("\\n"); break;
      case '\r': o += QStringLiteral("\\r"); break;
      case '\t': o += QStringLiteral("\\t"); break;
      case 27: o += QStringLiteral("\\e"); break;
      default: o += c;
    }
  }
  return o + u'"';
}
}  // namespace

namespace {
QString LispPrinted(const V& v, bool quote, int depth);
}

QString Printed(const V& v, bool quote) { return LispPrinted(v, quote, 0); }

namespace {
QString LispPrinted(const V& v, bool quote, int depth) {
  if (!v) return QStringLiteral("nil");
  switch (v->t) {
    case VT::Int: return QString::number(v->i);
    case VT::Real: return RealPrinted(v->r);
    case VT::Str: return quote ? LispPrintEscaped(v->s) : v->s;
    case VT::Sym: return v->s;
    case VT::Cons: {
      if (depth >= kLispMaxNesting) LispNestingError("a value to print");
      QString o = QStringLiteral("(");
      V p = v;
      bool first = true;
      for (; p && p->t == VT::Cons; p = p->cdr) {
        if (!first) o += u' ';
        o += LispPrinted(p->car, quote, depth + 1);
        first = false;
      }
      if (p) o += QStringLiteral(" . ") + LispPrinted(p, quote, depth + 1);
      return o + u')';
    }
    case VT::Ename: return QStringLiteral("<Entity name: %1>").arg(v->h, 0, 16);
    case VT::PickSet: return QStringLiteral("<Selection set: %1>").arg(reinterpret_cast<quintptr>(v->ss.get()) & 0xffff, 0, 16);
    case VT::Subr: return QStringLiteral("<Subr: #%1>").arg(v->subr->name);
    case VT::Func: return QStringLiteral("#<USUBR @%1 %2>").arg(reinterpret_cast<quintptr>(v->fn.get()) & 0xffff, 0, 16).arg(v->fn->name);
    case VT::Vla: return QStringLiteral("#<VLA-OBJECT %1 %2>").arg(v->s).arg(v->h);
  }
  return {};
}
}  // namespace

QString ArgStr(Interp& in, const Args& a, size_t i, const char* fn) {
  if (i >= a.size() || !a[i] || a[i]->t != VT::Str) in.BadType(QStringLiteral("stringp"), i < a.size() ? a[i] : nullptr);
  (void)fn;
  return a[i]->s;
}
int32_t ArgInt(Interp& in, const Args& a, size_t i, const char* fn) {
  if (i >= a.size() || !a[i] || a[i]->t != VT::Int) in.BadType(QStringLiteral("fixnump"), i < a.size() ? a[i] : nullptr);
  (void)fn;
  return a[i]->i;
}
double ArgNum(Interp& in, const Args& a, size_t i, const char* fn) {
  if (i >= a.size() || !IsNumber(a[i])) in.BadType(QStringLiteral("numberp"), i < a.size() ? a[i] : nullptr);
  (void)fn;
  return Num(a[i]);
}

// ---------------------------------------------------------------- reader

namespace {

class LispReader {
 public:
  LispReader(Interp& in, const QString& text, const QString& file) : in_(in), s_(text), file_(file) {}

  std::vector<V> All() {
    std::vector<V> out;
    for (;;) {
      Skip();
      if (i_ >= s_.size()) return out;
      if (s_.at(i_) == u')') Error(QStringLiteral("extra right paren on input"), line_);
      out.push_back(Form());
    }
  }

 private:
  [[noreturn]] void Error(const QString& msg, int line) {
    TLispError e;
    e.message = msg;
    e.file = file_;
    e.line = line;
    throw e;
  }
  void Skip() {
    while (i_ < s_.size()) {
      const QChar c = s_.at(i_);
      if (c == u'\n') {
        ++line_;
        ++i_;
      } else if (c.isSpace()) {
        ++i_;
      } else if (c == u';') {
        if (i_ + 1 < s_.size() && s_.at(i_ + 1) == u'|') {
          const int start = line_;
          i_ += 2;
          while (i_ + 1 < s_.size() && !(s_.at(i_) == u'|' && s_.at(i_ + 1) == u';')) {
            if (s_.at(i_) == u'\n') ++line_;
            ++i_;
          }
          if (i_ + 1 >= s_.size()) Error(QStringLiteral("malformed comment on input"), start);
          i_ += 2;
        } else {
          while (i_ < s_.size() && s_.at(i_) != u'\n') ++i_;
        }
      } else {
        return;
      }
    }
  }
  V Form() {
    Skip();
    if (i_ >= s_.size()) Error(QStringLiteral("malformed list on input"), line_);
    // a list or quote inside another one level deeper
    struct Level {
      int& d;
      explicit Level(int& depth) : d(depth) { ++d; }
      ~Level() { --d; }
    } level(depth_);
    if (depth_ > kLispMaxNesting)
      Error(QStringLiteral("input nested deeper than %1 levels").arg(kLispMaxNesting), line_);
    const QChar c = s_.at(i_);
    if (c == u'(') return List();
    if (c == u'\'') {
      const int line = line_;
      ++i_;
      V q = MkCons(MkSym(QStringLiteral("QUOTE")), MkCons(Form(), nullptr));
      q->line = line;
      return q;
    }
    if (c == u'"') return String();
    return Atom();
  }
  V List() {
    const int start = line_;
    ++i_;
    std::vector<V> items;
    V tail;
    for (;;) {
      Skip();
      if (i_ >= s_.size()) Error(QStringLiteral("malformed list on input"), start);
      if (s_.at(i_) == u')') {
        ++i_;
        break;
      }
      if (s_.at(i_) == u'.' && i_ + 1 < s_.size() && (s_.at(i_ + 1).isSpace() || s_.at(i_ + 1) == u'(' || s_.at(i_ + 1) == u'"')) {
        if (items.empty()) Error(QStringLiteral("misplaced dot on input"), line_);
        ++i_;
        tail = Form();
        Skip();
        if (i_ >= s_.size()) Error(QStringLiteral("malformed list on input"), start);
        if (s_.at(i_) != u')') Error(QStringLiteral("misplaced dot on input"), line_);
        ++i_;
        break;
      }
      items.push_back(Form());
    }
    if (items.empty()) return nullptr;
    V out = tail;
    for (auto it = items.rbegin(); it != items.rend(); ++it) out = MkCons(*it, out);
    out->line = start;
    return out;
  }
  V String() {
    const int start = line_;
    ++i_;
    QString t;
    while (i_ < s_.size()) {
      const QChar c = s_.at(i_++);
      if (c == u'"') return MkStr(t);
      if (c == u'\n') ++line_;
      if (c != u'\\') {
        t += c;
        continue;
      }
      if (i_ >= s_.size()) break;
      const QChar e = s_.at(i_++);
      switch (e.unicode()) {
        case 'n': t += u'\n'; break;
        case 'r': t += u'\r'; break;
        case 't': t += u'\t'; break;
        case 'e': t += QChar(27); break;
        case '\\': t += u'\\'; break;
        case '"': t += u'"'; break;
        default:
          if (e >= u'0' && e <= u'7') {
            int v = e.unicode() - '0';
            for (int k = 0; k < 2 && i_ < s_.size() && s_.at(i_) >= u'0' && s_.at(i_) <= u'7'; ++k)
              v = v * 8 + (s_.at(i_++).unicode() - '0');
            t += QChar(static_cast<char16_t>(v));
          } else {
            t += e;  // an unknown escape stands for the character itself
          }
      }
    }
    Error(QStringLiteral("malformed string on input"), start);
  }
  V Atom() {
    const qsizetype b = i_;
    while (i_ < s_.size()) {
      const QChar c = s_.at(i_);
      if (c.isSpace() || c == u'(' || c == u')' || c == u'"' || c == u'\'' || c == u';') break;
      ++i_;
    }
    const QString tok = s_.mid(b, i_ - b);
    if (tok == QLatin1String(".")) Error(QStringLiteral("misplaced dot on input"), line_);
    const QByteArray a = tok.toLatin1();
    // Integers, reals (a point or an exponent).
    static const auto isNum = [](const QByteArray& x) {
      qsizetype k = 0;
      if (k < x.size() && (x[k] == '+' || x[k] == '-')) ++k;
      bool digits = false, point = false, exp = false;
      for (; k < x.size(); ++k) {
        const char ch = x[k];
        if (ch >= '0' && ch <= '9') digits = true;
        else if (ch == '.' && !point && !exp) point = true;
        else if ((ch == 'e' || ch == 'E') && digits && !exp) {
          exp = true;
          if (k + 1 < x.size() && (x[k + 1] == '+' || x[k + 1] == '-')) ++k;
          if (k + 1 >= x.size()) return 0;
        } else return 0;
      }
      if (!digits) return 0;
      return (point || exp) ? 2 : 1;
    };
    const int kind = isNum(a);
    if (kind == 1) {
      bool ok = false;
      const qlonglong n = a.toLongLong(&ok);
      if (ok && n >= INT32_MIN && n <= INT32_MAX) return MkInt(static_cast<int32_t>(n));
      return MkReal(a.toDouble());
    }
    if (kind == 2) {
      QByteArray x = a;
      if (x.startsWith('+')) x.remove(0, 1);
      double d = 0;
      const char* beg = x.constData();
      std::from_chars(beg, beg + x.size(), d);
      return MkReal(d);
    }
    if (tok.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0) return nullptr;
    return MkSym(tok);
  }

  Interp& in_;
  int depth_ = 0;
  QString s_;
  QString file_;
  qsizetype i_ = 0;
  int line_ = 1;
};

}  // namespace

// ---------------------------------------------------------------- evaluator

Interp::Interp() {
  DefineCore();
  DefineLists();
  DefineStrings();
  DefineMath();
  Set(QStringLiteral("T"), MkT());
  Set(QStringLiteral("PI"), MkReal(M_PI));
}

void Interp::Define(const QString& name, int minArgs, int maxArgs, SubrFn fn) {
  auto d = std::make_unique<SubrDef>();
  d->name = name.toUpper();
  d->minArgs = minArgs;
  d->maxArgs = maxArgs;
  d->fn = std::move(fn);
  subrs_[d->name] = std::move(d);
}

const SubrDef* Interp::FindSubr(const QString& name) const {
  const auto it = subrs_.find(name.toUpper());
  return it == subrs_.end() ? nullptr : it->second.get();
}

bool Interp::IsDefined(const QString& name) const {
  const QString n = name.toUpper();
  const auto v = vars_.find(n);
  if (v != vars_.end()) return v->second && (v->second->t == VT::Func || v->second->t == VT::Subr);
  return subrs_.count(n) > 0;
}

void Interp::Undefine(const QString& name) { subrs_.erase(name.toUpper()); }

V Interp::Get(const QString& name) const {
  const auto v = vars_.find(name);
  if (v != vars_.end()) return v->second;
  const auto s = subrs_.find(name);
  if (s != subrs_.end()) {
    auto f = std::make_shared<Value>();
    f->t = VT::Subr;
    f->subr = s->second.get();
    return f;
  }
  return nullptr;
}

void Interp::Set(const QString& name, const V& value) {
  if (value) vars_[name] = value;
  else vars_.erase(name);
}

void Interp::Fail(const QString& message) const {
  TLispError e;
  e.message = message;
  e.file = file_;
  e.line = line_;
  throw e;
}

void Interp::BadType(const QString& fn, const V& got) const {
  Fail(QStringLiteral("bad argument type: %1: %2").arg(fn, Printed(got, true)));
}

std::vector<V> Interp::ReadAll(const QString& text, const QString& file) {
  LispReader r(*this, text, file);
  return r.All();
}

namespace {
// The stack an evaluation may take: half the thread's stack limit, at most 4 MiB.
size_t LispStackBudget() {
  static const size_t budget = [] {
    rlimit r{};
    size_t limit = 8u << 20;
    if (getrlimit(RLIMIT_STACK, &r) == 0 && r.rlim_cur != RLIM_INFINITY) limit = size_t(r.rlim_cur);
    return std::clamp<size_t>(limit / 2, 256u << 10, 4u << 20);
  }();
  return budget;
}
}  // namespace

struct InterpFrame {
  Interp& in;
  int line;
  explicit InterpFrame(Interp& i) : in(i), line(i.line_) {
    const char probe = 0;
    if (!in.stackBase_) in.stackBase_ = &probe;
    const bool deep = in.stackBase_ > &probe && size_t(in.stackBase_ - &probe) > LispStackBudget();
    if (++in.depth_ > 3000 || deep) {
      // no destructor runs for a frame that is not made
      if (--in.depth_ == 0) in.stackBase_ = nullptr;
      in.Fail(QStringLiteral("LISP stack overflow"));
    }
  }
  ~InterpFrame() {
    if (--in.depth_ == 0) in.stackBase_ = nullptr;
  }
  void Restore() { in.line_ = line; }
};

V Interp::Eval(const V& x) {
  if (++steps > stepLimit) Fail(QStringLiteral("step limit of %1 evaluations reached").arg(stepLimit));
  if (!x) return nullptr;
  switch (x->t) {
    case VT::Sym: {
      if (x->s == QLatin1String("T")) return MkT();
      return Get(x->s);
    }
    case VT::Cons: {
      InterpFrame frame(*this);
      if (x->line) line_ = x->line;
      V r = EvalCons(x);
      frame.Restore();
      return r;
    }
    default: return x;
  }
}

V Interp::Progn(V body) {
  V r;
  for (; body && body->t == VT::Cons; body = body->cdr) r = Eval(body->car);
  return r;
}

namespace {
std::shared_ptr<FuncDef> LispMakeFunc(Interp& in, const QString& name, const V& form) {
  auto f = std::make_shared<FuncDef>();
  f->name = name;
  if (!form || form->t != VT::Cons) {
    if (form) in.Fail(QStringLiteral("bad argument list of %1").arg(name));
    return f;
  }
  V params = form->car;
  f->body = form->cdr;
  bool locals = false;
  for (V p = params; p; p = p->cdr) {
    if (p->t != VT::Cons || !p->car || p->car->t != VT::Sym) in.Fail(QStringLiteral("bad argument list of %1").arg(name));
    if (p->car->s == QLatin1String("/")) {
      locals = true;
      continue;
    }
    (locals ? f->locals : f->params) << p->car->s;
  }
  return f;
}
}  // namespace

V Interp::EvalCons(const V& x) {
  const V head = x->car;
  if (head && head->t == VT::Sym) {
    const QString& n = head->s;
    const std::vector<V> form = ToVector(x->cdr);
    auto need = [&](size_t min, size_t max) {
      if (form.size() < min) Fail(QStringLiteral("too few arguments"));
      if (form.size() > max) Fail(QStringLiteral("too many arguments"));
    };
    if (n == QLatin1String("QUOTE") || n == QLatin1String("FUNCTION")) {
      need(1, 1);
      if (n == QLatin1String("FUNCTION") && form[0] && form[0]->t == VT::Sym) return Get(form[0]->s);
      if (n == QLatin1String("FUNCTION") && form[0] && form[0]->t == VT::Cons && IsSym(form[0]->car, "LAMBDA")) return Eval(form[0]);
      return form[0];
    }
    if (n == QLatin1String("SETQ")) {
      if (form.empty() || form.size() % 2) Fail(QStringLiteral("too few arguments"));
      V r;
      for (size_t k = 0; k < form.size(); k += 2) {
        if (!form[k] || form[k]->t != VT::Sym || form[k]->s == QLatin1String("T")) BadType(QStringLiteral("symbolp"), form[k]);
        r = Eval(form[k + 1]);
        Set(form[k]->s, r);
      }
      return r;
    }
    if (n == QLatin1String("DEFUN")) {
      if (form.size() < 2) Fail(QStringLiteral("too few arguments"));
      if (!form[0] || form[0]->t != VT::Sym) BadType(QStringLiteral("symbolp"), form[0]);
      auto fv = std::make_shared<Value>();
      fv->t = VT::Func;
      fv->fn = LispMakeFunc(*this, form[0]->s, x->cdr->cdr);
      Set(form[0]->s, fv);
      return MkSym(form[0]->s);
    }
    if (n == QLatin1String("LAMBDA")) {
      if (form.empty()) Fail(QStringLiteral("too few arguments"));
      auto fv = std::make_shared<Value>();
      fv->t = VT::Func;
      fv->fn = LispMakeFunc(*this, QStringLiteral("lambda"), x->cdr);
      return fv;
    }
    if (n == QLatin1String("IF")) {
      need(2, 3);
      if (Eval(form[0])) return Eval(form[1]);
      return form.size() > 2 ? Eval(form[2]) : nullptr;
    }
    if (n == QLatin1String("COND")) {
      for (const V& clause : form) {
        if (!clause || clause->t != VT::Cons) BadType(QStringLiteral("listp"), clause);
        V t = Eval(clause->car);
        if (t) return clause->cdr ? Progn(clause->cdr) : t;
      }
      return nullptr;
    }
    if (n == QLatin1String("WHILE")) {
      need(1, SIZE_MAX);
      V r;
      while (Eval(form[0])) r = Progn(x->cdr->cdr);
      return r;
    }
    if (n == QLatin1String("REPEAT")) {
      need(1, SIZE_MAX);
      const V c = Eval(form[0]);
      if (!c || c->t != VT::Int) BadType(QStringLiteral("fixnump"), c);
      V r;
      for (int32_t k = 0; k < c->i; ++k) r = Progn(x->cdr->cdr);
      return r;
    }
    if (n == QLatin1String("FOREACH")) {
      need(2, SIZE_MAX);
      if (!form[0] || form[0]->t != VT::Sym) BadType(QStringLiteral("symbolp"), form[0]);
      const V list = Eval(form[1]);
      if (list && list->t != VT::Cons) BadType(QStringLiteral("listp"), list);
      const QString var = form[0]->s;
      const V old = vars_.count(var) ? vars_[var] : nullptr;
      V r;
      try {
        for (V p = list; p && p->t == VT::Cons; p = p->cdr) {
          Set(var, p->car);
          r = Progn(x->cdr->cdr->cdr);
        }
      } catch (...) {
        Set(var, old);
        throw;
      }
      Set(var, old);
      return r;
    }
    if (n == QLatin1String("PROGN")) return Progn(x->cdr);
    if (n == QLatin1String("AND")) {
      for (const V& f : form)
        if (!Eval(f)) return nullptr;
      return MkT();
    }
    if (n == QLatin1String("OR")) {
      for (const V& f : form)
        if (Eval(f)) return MkT();
      return nullptr;
    }
  }
  V fn;
  if (head && head->t == VT::Sym) {
    fn = Get(head->s);
    if (!fn || (fn->t != VT::Subr && fn->t != VT::Func)) Fail(QStringLiteral("no function definition: ") + head->s);
  } else {
    fn = Eval(head);
    if (!fn || (fn->t != VT::Subr && fn->t != VT::Func)) BadType(QStringLiteral("function"), fn);
  }
  Args args;
  for (V p = x->cdr; p; p = p->cdr) {
    if (p->t != VT::Cons) Fail(QStringLiteral("bad function call: dotted argument list"));
    args.push_back(Eval(p->car));
  }
  return Apply(fn, args);
}

V Interp::Apply(const V& fnIn, Args& args) {
  V fn = fnIn;
  if (!fn) Fail(QStringLiteral("no function definition: nil"));
  if (fn->t == VT::Cons && IsSym(fn->car, "LAMBDA")) fn = Eval(fn);  // a quoted lambda list
  if (fn->t == VT::Subr) {
    const SubrDef& d = *fn->subr;
    if (static_cast<int>(args.size()) < d.minArgs) Fail(QStringLiteral("too few arguments"));
    if (d.maxArgs >= 0 && static_cast<int>(args.size()) > d.maxArgs) Fail(QStringLiteral("too many arguments"));
    return d.fn(*this, args);
  }
  if (fn->t == VT::Func) return CallFunc(*fn->fn, args);
  BadType(QStringLiteral("function"), fn);
}

V Interp::CallFunc(const FuncDef& f, Args& args) {
  if (args.size() < static_cast<size_t>(f.params.size())) Fail(QStringLiteral("too few arguments"));
  if (args.size() > static_cast<size_t>(f.params.size())) Fail(QStringLiteral("too many arguments"));
  InterpFrame frame(*this);
  std::vector<std::pair<QString, V>> saved;
  saved.reserve(f.params.size() + f.locals.size());
  for (const QString& p : f.params) saved.emplace_back(p, vars_.count(p) ? vars_[p] : nullptr);
  for (const QString& p : f.locals) saved.emplace_back(p, vars_.count(p) ? vars_[p] : nullptr);
  for (int k = 0; k < f.params.size(); ++k) Set(f.params[k], args[k]);
  for (const QString& p : f.locals) Set(p, nullptr);
  V r;
  try {
    r = Progn(f.body);
  } catch (...) {
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) Set(it->first, it->second);
    throw;
  }
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) Set(it->first, it->second);
  frame.Restore();
  return r;
}

V Interp::EvalText(const QString& text, const QString& file) {
  const QString oldFile = file_;
  const int oldLine = line_;
  if (depth_ == 0) steps = 0;
  file_ = file;
  line_ = 1;
  V r;
  try {
    const std::vector<V> forms = ReadAll(text, file);
    for (const V& f : forms) {
      if (f && f->line) line_ = f->line;
      r = Eval(f);
    }
  } catch (TLispError& e) {
    // an error raised outside a form (a value too deep to print or compare)
    // is placed at the innermost form being evaluated
    if (e.file.isEmpty()) {
      e.file = file_;
      e.line = line_;
    }
    file_ = oldFile;
    line_ = oldLine;
    throw;
  } catch (...) {
    file_ = oldFile;
    line_ = oldLine;
    throw;
  }
  file_ = oldFile;
  line_ = oldLine;
  return r;
}

void Interp::ReportError(const TLispError& e) {
  ++errors;
  const QString where = (e.file.isEmpty() ? QStringLiteral("<input>") : e.file) + u':' + QString::number(e.line);
  if (log) log(where + QStringLiteral(": error: ") + e.message);
  const V handler = Get(QStringLiteral("*ERROR*"));
  if (handler && handler->t == VT::Func) {
    Args a{MkStr(e.message)};
    const int64_t oldSteps = steps;
    steps = 0;
    try {
      Apply(handler, a);
    } catch (const TLispError& inner) {
      if (log) log(where + QStringLiteral(": error in *error*: ") + inner.message);
    }
    steps = oldSteps;
  } else if (output) {
    output(QStringLiteral("; error: ") + e.message + u'\n');
  }
}

bool Interp::Run(const QString& text, const QString& file) {
  steps = 0;
  depth_ = 0;
  stackBase_ = nullptr;
  try {
    EvalText(text, file);
    return true;
  } catch (const TLispError& e) {
    depth_ = 0;
    stackBase_ = nullptr;
    ReportError(e);
    return false;
  }
}

bool Interp::ReadFileText(const QString& path, QString& text) const {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray b = f.readAll();
  if (b.startsWith("\xEF\xBB\xBF")) text = QString::fromUtf8(b.mid(3));
  else if (b.startsWith("\xFF\xFE")) text = QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2);
  else text = AnsiDecode(b);
  return true;
}

QString Interp::FindFile(const QString& name) const {
  // the CAD decodes the \U+XXXX escapes of a 7-bit script in file names too
  QString n = DxfUnescapeUnicode(name);
  n.replace(u'\\', u'/');
  if (n.isEmpty()) return {};
  if (QFileInfo(n).isAbsolute()) return QFileInfo(n).isFile() ? n : QString();
  QStringList dirs;
  if (!file_.isEmpty() && !file_.startsWith(u'<')) dirs << QFileInfo(file_).absolutePath();
  dirs << QDir::currentPath() << searchPath;
  for (const QString& d : dirs) {
    const QString p = QDir(d).filePath(n);
    if (QFileInfo(p).isFile()) return p;
  }
  return {};
}

// ---------------------------------------------------------------- core functions

void Interp::DefineCore() {
  Define("EVAL", 1, 1, [](Interp& in, Args& a) { return in.Eval(a[0]); });
  Define("APPLY", 2, 2, [](Interp& in, Args& a) {
    if (a[1] && a[1]->t != VT::Cons) in.BadType("listp", a[1]);
    Args b = ToVector(a[1]);
    V f = a[0];
    if (f && f->t == VT::Sym) f = in.Get(f->s);
    return in.Apply(f, b);
  });
  Define("MAPCAR", 2, -1, [](Interp& in, Args& a) {
    V f = a[0];
    if (f && f->t == VT::Sym) f = in.Get(f->s);
    std::vector<std::vector<V>> lists;
    size_t n = SIZE_MAX;
    for (size_t k = 1; k < a.size(); ++k) {
      if (a[k] && a[k]->t != VT::Cons) in.BadType("listp", a[k]);
      lists.push_back(ToVector(a[k]));
      n = std::min(n, lists.back().size());
    }
    std::vector<V> out;
    for (size_t k = 0; k < n; ++k) {
      Args b;
      for (auto& l : lists) b.push_back(l[k]);
      out.push_back(in.Apply(f, b));
    }
    return MkList(out);
  });
  Define("EXIT", 0, 0, [](Interp& in, Args&) -> V {
    TLispError e;
    e.message = QStringLiteral("quit / exit abort");
    e.file = in.currentFile();
    e.line = in.line_;
    e.exit = true;
    throw e;
  });
  Define("QUIT", 0, 0, [](Interp& in, Args& a) { return in.Apply(in.Get("EXIT"), a); });
  Define("BOUNDP", 1, 1, [](Interp& in, Args& a) {
    if (!a[0] || a[0]->t != VT::Sym) in.BadType("symbolp", a[0]);
    return Bool(in.Get(a[0]->s) != nullptr);
  });
  Define("SET", 2, 2, [](Interp& in, Args& a) {
    if (!a[0] || a[0]->t != VT::Sym) in.BadType("symbolp", a[0]);
    in.Set(a[0]->s, a[1]);
    return a[1];
  });
  Define("TYPE", 1, 1, [](Interp&, Args& a) -> V {
    if (!a[0]) return nullptr;
    // The plug-in's functions (the "qq" names, stand-ins or a loaded build)
    // are external subroutines, as an ObjectARX application's are.
    if (a[0]->t == VT::Subr && a[0]->subr && a[0]->subr->name.startsWith(QLatin1String("QQ")))
      return MkSym(QStringLiteral("EXRXSUBR"));
    static const char* names[] = {"INT", "REAL", "STR", "SYM", "LIST", "ENAME", "PICKSET", "SUBR", "USUBR", "VLA-OBJECT"};
    return MkSym(QLatin1String(names[static_cast<int>(a[0]->t)]));
  });
  auto printer = [](bool quote, const char* tail, const char* head) {
    return [=](Interp& in, Args& a) -> V {
      const V v = a.empty() ? nullptr : a[0];
      if (a.size() > 1) return v;  // written to a file handle: files are not opened by scripts here
      if (in.output && !a.empty()) in.output(QLatin1String(head) + Printed(v, quote) + QLatin1String(tail));
      if (a.empty() && in.output) in.output(QString());
      return a.empty() ? MkStr(QString()) : v;
    };
  };
  Define("PRINC", 0, 2, printer(false, "", ""));
  Define("PRIN1", 0, 2, printer(true, "", ""));
  Define("PRINT", 0, 2, printer(true, " ", "\n"));
  Define("PROMPT", 1, 1, [](Interp& in, Args& a) -> V {
    const QString s = ArgStr(in, a, 0, "prompt");
    if (in.output) in.output(s);
    return nullptr;
  });
  Define("TERPRI", 0, 0, [](Interp& in, Args&) -> V {
    if (in.output) in.output(QStringLiteral("\n"));
    return nullptr;
  });
  Define("ALERT", 1, 1, [](Interp& in, Args& a) -> V {
    const QString s = ArgStr(in, a, 0, "alert");
    if (in.log) in.log(QStringLiteral("alert: ") + s);
    return nullptr;
  });
  Define("LOAD", 1, 2, [](Interp& in, Args& a) -> V {
    const QString name = ArgStr(in, a, 0, "load");
    QString path = in.FindFile(name);
    if (path.isEmpty() && !name.contains(u'.')) path = in.FindFile(name + QStringLiteral(".lsp"));
    QString text;
    if (path.isEmpty() || !in.ReadFileText(path, text)) {
      if (a.size() > 1) return a[1];
      in.Fail(QStringLiteral("LOAD failed: \"%1\"").arg(name));
    }
    return in.EvalText(text, path);
  });
  Define("FINDFILE", 1, 1, [](Interp& in, Args& a) -> V {
    const QString p = in.FindFile(ArgStr(in, a, 0, "findfile"));
    return p.isEmpty() ? nullptr : MkStr(p);
  });
  Define("READ", 0, 1, [](Interp& in, Args& a) -> V {
    if (a.empty()) return nullptr;
    const std::vector<V> forms = in.ReadAll(ArgStr(in, a, 0, "read"), in.currentFile());
    return forms.empty() ? nullptr : forms[0];
  });
  Define("VL-CATCH-ALL-APPLY", 2, 2, [](Interp& in, Args& a) -> V {
    if (a[1] && a[1]->t != VT::Cons) in.BadType("listp", a[1]);
    Args b = ToVector(a[1]);
    V f = a[0];
    if (f && f->t == VT::Sym) f = in.Get(f->s);
    try {
      return in.Apply(f, b);
    } catch (const TLispError& e) {
      if (e.exit) throw;
      auto err = std::make_shared<Value>();
      err->t = VT::Vla;
      err->s = QStringLiteral("ERROR:") + e.message;
      return err;
    }
  });
  Define("VL-CATCH-ALL-ERROR-P", 1, 1, [](Interp&, Args& a) {
    return Bool(a[0] && a[0]->t == VT::Vla && a[0]->s.startsWith(QLatin1String("ERROR:")));
  });
  Define("VL-CATCH-ALL-ERROR-MESSAGE", 1, 1, [](Interp& in, Args& a) -> V {
    if (!a[0] || a[0]->t != VT::Vla || !a[0]->s.startsWith(QLatin1String("ERROR:"))) in.BadType("error-object", a[0]);
    return MkStr(a[0]->s.mid(6));
  });
}

}  // namespace plovit::cadsim
