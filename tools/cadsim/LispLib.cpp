// Lisp: the list, string, conversion and arithmetic functions.
#include "Lisp.h"

#include "FctStr.h"

#include <cmath>

namespace plovit::cadsim {

namespace {

V LispLibNth(V list, int n) {
  for (; list && n > 0; --n) list = list->cdr;
  return list && list->t == VT::Cons ? list->car : nullptr;
}

// car/cdr chains named by their letters between C and R ("ADR" of CADR).
V LispLibCxr(Interp& in, const QString& path, V v) {
  for (qsizetype k = path.size() - 1; k >= 0; --k) {
    if (!v) return nullptr;
    if (v->t != VT::Cons) in.BadType(QStringLiteral("consp"), v);
    v = path.at(k) == u'A' ? v->car : v->cdr;
  }
  return v;
}

bool LispLibWcOne(const QString& s, qsizetype si, const QString& p, qsizetype pi, bool ci) {
  auto same = [&](QChar a, QChar b) { return ci ? a.toUpper() == b.toUpper() : a == b; };
  while (pi < p.size()) {
    const QChar c = p.at(pi);
    if (c == u'*') {
      for (qsizetype k = si; k <= s.size(); ++k)
        if (LispLibWcOne(s, k, p, pi + 1, ci)) return true;
      return false;
    }
    if (si >= s.size()) return false;
    const QChar t = s.at(si);
    if (c == u'?') {
    } else if (c == u'#') {
      if (!t.isDigit()) return false;
    } else if (c == u'@') {
      if (!t.isLetter()) return false;
    } else if (c == u'.') {
      if (t.isLetterOrNumber()) return false;
    } else if (c == u'`' && pi + 1 < p.size()) {
      ++pi;
      if (!same(t, p.at(pi))) return false;
    } else if (c == u'[') {
      qsizetype e = p.indexOf(u']', pi + 2);
      if (e < 0) return false;
      qsizetype k = pi + 1;
      bool neg = false;
      if (p.at(k) == u'~') {
        neg = true;
        ++k;
      }
      bool hit = false;
      for (; k < e; ++k) {
        if (k + 2 < e && p.at(k + 1) == u'-') {
          const QChar lo = p.at(k), hi = p.at(k + 2);
          if ((t >= lo && t <= hi) || (ci && t.toUpper() >= lo.toUpper() && t.toUpper() <= hi.toUpper())) hit = true;
          k += 2;
        } else if (same(t, p.at(k))) {
          hit = true;
        }
      }
      if (hit == neg) return false;
      pi = e;
    } else if (!same(t, c)) {
      return false;
    }
    ++pi;
    ++si;
  }
  return si == s.size();
}

int32_t LispLibWrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

int LispLibSysInt(Interp& in, const char* name, int def) {
  if (!in.sysvar) return def;
  const V v = in.sysvar(QLatin1String(name));
  return v && v->t == VT::Int ? v->i : def;
}

QString LispLibRtos(Interp& in, double x, int mode, int prec) {
  if (prec < 0 || prec > 16) in.Fail(QStringLiteral("bad argument value: precision %1").arg(prec));
  QString s;
  if (mode == 2) {
    s = RealToStrFix(x, prec);
  } else if (mode == 1) {
    int e = x == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(x))));
    QString m = RealToStrFix(x / std::pow(10.0, e), prec);
    if (m.startsWith(QLatin1String("10")) || m.startsWith(QLatin1String("-10"))) {
      ++e;
      m = RealToStrFix(x / std::pow(10.0, e), prec);
    }
    return m + (e < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + QString::number(std::abs(e)).rightJustified(2, u'0');
  } else {
    in.Fail(QStringLiteral("rtos: unit mode %1 is not supported").arg(mode));
  }
  if ((LispLibSysInt(in, "DIMZIN", 0) & 8) && s.contains(u'.')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  return s;
}

// The leading number of a text as atof/atoi read it.
double LispLibLeadingReal(const QString& t, bool integer) {
  QString s = t.trimmed();
  qsizetype k = 0;
  if (k < s.size() && (s.at(k) == u'-' || s.at(k) == u'+')) ++k;
  while (k < s.size() && s.at(k).isDigit()) ++k;
  if (!integer && k < s.size() && s.at(k) == u'.') {
    ++k;
    while (k < s.size() && s.at(k).isDigit()) ++k;
  }
  if (!integer && k < s.size() && (s.at(k) == u'e' || s.at(k) == u'E')) {
    qsizetype j = k + 1;
    if (j < s.size() && (s.at(j) == u'-' || s.at(j) == u'+')) ++j;
    if (j < s.size() && s.at(j).isDigit()) {
      while (j < s.size() && s.at(j).isDigit()) ++j;
      k = j;
    }
  }
  return s.left(k).toDouble();
}

}  // namespace

bool WcMatch(const QString& text, const QString& pattern, bool ignoreCase) {
  // Commas not escaped separate patterns.
  QStringList parts;
  QString cur;
  for (qsizetype k = 0; k < pattern.size(); ++k) {
    if (pattern.at(k) == u'`' && k + 1 < pattern.size()) {
      cur += pattern.at(k);
      cur += pattern.at(++k);
    } else if (pattern.at(k) == u',') {
      parts << cur;
      cur.clear();
    } else {
      cur += pattern.at(k);
    }
  }
  parts << cur;
  for (QString p : parts) {
    bool neg = false;
    if (p.startsWith(u'~') && p.size() > 1) {
      neg = true;
      p.remove(0, 1);
    }
    if (LispLibWcOne(text, 0, p, 0, ignoreCase) != neg) return true;
  }
  return false;
}

void Interp::DefineLists() {
  Define("LIST", 0, -1, [](Interp&, Args& a) { return MkList(a); });
  Define("CONS", 2, 2, [](Interp&, Args& a) { return MkCons(a[0], a[1]); });
  for (const char* name : {"CAR", "CDR", "CAAR", "CADR", "CDAR", "CDDR", "CAADR", "CADDR", "CADAR", "CDDDR", "CDADR", "CADDDR"}) {
    const QString path = QString::fromLatin1(name).mid(1).chopped(1);
    Define(name, 1, 1, [path](Interp& in, Args& a) { return LispLibCxr(in, path, a[0]); });
  }
  Define("LAST", 1, 1, [](Interp& in, Args& a) -> V {
    if (a[0] && a[0]->t != VT::Cons) in.BadType("listp", a[0]);
    V p = a[0];
    while (p && p->cdr && p->cdr->t == VT::Cons) p = p->cdr;
    return p ? p->car : nullptr;
  });
  Define("NTH", 2, 2, [](Interp& in, Args& a) {
    const int n = ArgInt(in, a, 0, "nth");
    if (a[1] && a[1]->t != VT::Cons) in.BadType("listp", a[1]);
    return n < 0 ? nullptr : LispLibNth(a[1], n);
  });
  Define("LENGTH", 1, 1, [](Interp& in, Args& a) {
    if (a[0] && a[0]->t != VT::Cons) in.BadType("listp", a[0]);
    return MkInt(static_cast<int32_t>(ToVector(a[0]).size()));
  });
  Define("APPEND", 0, -1, [](Interp& in, Args& a) {
    std::vector<V> all;
    for (const V& l : a) {
      if (l && l->t != VT::Cons) in.BadType("listp", l);
      for (const V& x : ToVector(l)) all.push_back(x);
    }
    return MkList(all);
  });
  Define("REVERSE", 1, 1, [](Interp& in, Args& a) {
    if (a[0] && a[0]->t != VT::Cons) in.BadType("listp", a[0]);
    std::vector<V> v = ToVector(a[0]);
    std::reverse(v.begin(), v.end());
    return MkList(v);
  });
  Define("MEMBER", 2, 2, [](Interp& in, Args& a) -> V {
    if (a[1] && a[1]->t != VT::Cons) in.BadType("listp", a[1]);
    for (V p = a[1]; p && p->t == VT::Cons; p = p->cdr)
      if (Equal(p->car, a[0])) return p;
    return nullptr;
  });
  Define("ASSOC", 2, 2, [](Interp& in, Args& a) -> V {
    if (a[1] && a[1]->t != VT::Cons) in.BadType("listp", a[1]);
    for (V p = a[1]; p && p->t == VT::Cons; p = p->cdr)
      if (p->car && p->car->t == VT::Cons && Equal(p->car->car, a[0])) return p->car;
    return nullptr;
  });
  Define("SUBST", 3, 3, [](Interp& in, Args& a) {
    std::function<V(const V&)> walk = [&](const V& x) -> V {
      if (Equal(x, a[1])) return a[0];
      if (x && x->t == VT::Cons) return MkCons(walk(x->car), walk(x->cdr));
      return x;
    };
    (void)in;
    return walk(a[2]);
  });
  Define("VL-POSITION", 2, 2, [](Interp&, Args& a) -> V {
    int k = 0;
    for (V p = a[1]; p && p->t == VT::Cons; p = p->cdr, ++k)
      if (Equal(p->car, a[0])) return MkInt(k);
    return nullptr;
  });
  Define("VL-REMOVE", 2, 2, [](Interp&, Args& a) {
    std::vector<V> out;
    for (const V& x : ToVector(a[1]))
      if (!Equal(x, a[0])) out.push_back(x);
    return MkList(out);
  });
  Define("VL-CONSP", 1, 1, [](Interp&, Args& a) { return Bool(a[0] && a[0]->t == VT::Cons); });
  Define("LISTP", 1, 1, [](Interp&, Args& a) { return Bool(!a[0] || a[0]->t == VT::Cons); });
  Define("ATOM", 1, 1, [](Interp&, Args& a) { return Bool(!a[0] || a[0]->t != VT::Cons); });
  Define("NULL", 1, 1, [](Interp&, Args& a) { return Bool(!a[0]); });
  Define("NOT", 1, 1, [](Interp&, Args& a) { return Bool(!a[0]); });
  Define("EQ", 2, 2, [](Interp&, Args& a) {
    if (a[0] && a[1] && a[0]->t == a[1]->t && (a[0]->t == VT::Sym || a[0]->t == VT::Int || a[0]->t == VT::Ename))
      return Bool(Equal(a[0], a[1]));
    return Bool(a[0] == a[1]);
  });
  Define("EQUAL", 2, 3, [](Interp& in, Args& a) {
    const double fuzz = a.size() > 2 ? ArgNum(in, a, 2, "equal") : 0;
    return Bool(Equal(a[0], a[1], fuzz));
  });
}

void Interp::DefineStrings() {
  Define("STRCAT", 0, -1, [](Interp& in, Args& a) {
    QString s;
    for (size_t k = 0; k < a.size(); ++k) s += ArgStr(in, a, k, "strcat");
    return MkStr(s);
  });
  Define("STRLEN", 0, -1, [](Interp& in, Args& a) {
    int n = 0;
    for (size_t k = 0; k < a.size(); ++k) n += ArgStr(in, a, k, "strlen").size();
    return MkInt(n);
  });
  Define("SUBSTR", 2, 3, [](Interp& in, Args& a) {
    const QString s = ArgStr(in, a, 0, "substr");
    const int start = ArgInt(in, a, 1, "substr");
    if (start < 1) in.Fail(QStringLiteral("bad argument value: positive %1").arg(start));
    const int len = a.size() > 2 ? ArgInt(in, a, 2, "substr") : -1;
    if (a.size() > 2 && len < 0) in.Fail(QStringLiteral("bad argument value: non-negative %1").arg(len));
    return MkStr(s.mid(start - 1, len));
  });
  Define("STRCASE", 1, 2, [](Interp& in, Args& a) {
    const QString s = ArgStr(in, a, 0, "strcase");
    return MkStr(a.size() > 1 && a[1] ? s.toLower() : s.toUpper());
  });
  Define("ITOA", 1, 1, [](Interp& in, Args& a) { return MkStr(QString::number(ArgInt(in, a, 0, "itoa"))); });
  Define("ATOI", 1, 1, [](Interp& in, Args& a) {
    return MkInt(LispLibWrap(static_cast<int64_t>(LispLibLeadingReal(ArgStr(in, a, 0, "atoi"), true))));
  });
  Define("ATOF", 1, 1, [](Interp& in, Args& a) { return MkReal(LispLibLeadingReal(ArgStr(in, a, 0, "atof"), false)); });
  Define("DISTOF", 1, 2, [](Interp& in, Args& a) -> V {
    bool ok = false;
    const double d = ArgStr(in, a, 0, "distof").trimmed().toDouble(&ok);
    return ok ? MkReal(d) : nullptr;
  });
  Define("RTOS", 1, 3, [](Interp& in, Args& a) {
    const double x = ArgNum(in, a, 0, "rtos");
    const int mode = a.size() > 1 && a[1] ? ArgInt(in, a, 1, "rtos") : LispLibSysInt(in, "LUNITS", 2);
    const int prec = a.size() > 2 && a[2] ? ArgInt(in, a, 2, "rtos") : LispLibSysInt(in, "LUPREC", 4);
    return MkStr(LispLibRtos(in, x, mode, prec));
  });
  Define("ANGTOS", 1, 3, [](Interp& in, Args& a) {
    const double x = ArgNum(in, a, 0, "angtos");
    const int mode = a.size() > 1 && a[1] ? ArgInt(in, a, 1, "angtos") : LispLibSysInt(in, "AUNITS", 0);
    const int prec = a.size() > 2 && a[2] ? ArgInt(in, a, 2, "angtos") : LispLibSysInt(in, "AUPREC", 0);
    double r = std::fmod(x, 2 * M_PI);
    if (r < 0) r += 2 * M_PI;
    if (mode == 0) return MkStr(RealToStrFix(r * 180 / M_PI, prec));
    if (mode == 3) return MkStr(RealToStrFix(r, prec) + u'r');
    if (mode == 2) return MkStr(RealToStrFix(r * 200 / M_PI, prec) + u'g');
    in.Fail(QStringLiteral("angtos: unit mode %1 is not supported").arg(mode));
  });
  Define("CHR", 1, 1, [](Interp& in, Args& a) { return MkStr(QString(QChar(static_cast<char16_t>(ArgInt(in, a, 0, "chr"))))); });
  Define("ASCII", 1, 1, [](Interp& in, Args& a) {
    const QString s = ArgStr(in, a, 0, "ascii");
    return MkInt(s.isEmpty() ? 0 : s.at(0).unicode());
  });
  Define("WCMATCH", 2, 2, [](Interp& in, Args& a) {
    return Bool(WcMatch(ArgStr(in, a, 0, "wcmatch"), ArgStr(in, a, 1, "wcmatch"), false));
  });
  Define("VL-STRING-SEARCH", 2, 3, [](Interp& in, Args& a) -> V {
    const QString pat = ArgStr(in, a, 0, "vl-string-search"), s = ArgStr(in, a, 1, "vl-string-search");
    const int from = a.size() > 2 ? ArgInt(in, a, 2, "vl-string-search") : 0;
    const qsizetype k = s.indexOf(pat, from);
    return k < 0 ? nullptr : MkInt(static_cast<int32_t>(k));
  });
  Define("VL-STRING-SUBST", 3, 4, [](Interp& in, Args& a) {
    const QString nw = ArgStr(in, a, 0, "vl-string-subst"), old = ArgStr(in, a, 1, "vl-string-subst");
    QString s = ArgStr(in, a, 2, "vl-string-subst");
    const int from = a.size() > 3 ? ArgInt(in, a, 3, "vl-string-subst") : 0;
    const qsizetype k = s.indexOf(old, from);
    if (k >= 0) s.replace(k, old.size(), nw);
    return MkStr(s);
  });
  auto trimmer = [](bool left, bool right) {
    return [=](Interp& in, Args& a) {
      const QString set = ArgStr(in, a, 0, "vl-string-trim");
      QString s = ArgStr(in, a, 1, "vl-string-trim");
      while (left && !s.isEmpty() && set.contains(s.front())) s.remove(0, 1);
      while (right && !s.isEmpty() && set.contains(s.back())) s.chop(1);
      return MkStr(s);
    };
  };
  Define("VL-STRING-TRIM", 2, 2, trimmer(true, true));
  Define("VL-STRING-LEFT-TRIM", 2, 2, trimmer(true, false));
  Define("VL-STRING-RIGHT-TRIM", 2, 2, trimmer(false, true));
  Define("VL-PRINC-TO-STRING", 1, 1, [](Interp&, Args& a) { return MkStr(Printed(a[0], false)); });
  Define("VL-PRIN1-TO-STRING", 1, 1, [](Interp&, Args& a) { return MkStr(Printed(a[0], true)); });
  Define("VL-STRING->LIST", 1, 1, [](Interp& in, Args& a) {
    std::vector<V> out;
    for (const QChar c : ArgStr(in, a, 0, "vl-string->list")) out.push_back(MkInt(c.unicode()));
    return MkList(out);
  });
  Define("VL-LIST->STRING", 1, 1, [](Interp& in, Args& a) {
    QString s;
    for (const V& c : ToVector(a[0])) {
      if (!c || c->t != VT::Int) in.BadType("fixnump", c);
      s += QChar(static_cast<char16_t>(c->i));
    }
    return MkStr(s);
  });
  Define("VL-SYMBOL-NAME", 1, 1, [](Interp& in, Args& a) {
    if (!a[0] || a[0]->t != VT::Sym) in.BadType("symbolp", a[0]);
    return MkStr(a[0]->s);
  });
  Define("VL-SYMBOLP", 1, 1, [](Interp&, Args& a) { return Bool(a[0] && a[0]->t == VT::Sym); });
}

void Interp::DefineMath() {
  DefineArithmetic();
  DefineComparisons();
  DefinePointMath();
}

// Arithmetic, the number functions and the bitwise ones.
void Interp::DefineArithmetic() {
  auto fold = [](int op) {
    return [op](Interp& in, Args& a) -> V {
      bool real = false;
      for (size_t k = 0; k < a.size(); ++k) {
        ArgNum(in, a, k, "+");
        real = real || a[k]->t == VT::Real;
      }
      if (a.empty()) return MkInt(op == 2 ? 1 : 0);
      if (a.size() == 1 && op == 1) return real ? MkReal(-a[0]->r) : MkInt(LispLibWrap(-int64_t(a[0]->i)));
      if (!real) {
        int64_t acc = a[0]->i;
        for (size_t k = 1; k < a.size(); ++k) {
          const int64_t b = a[k]->i;
          if (op == 0) acc = LispLibWrap(acc + b);
          else if (op == 1) acc = LispLibWrap(acc - b);
          else if (op == 2) acc = LispLibWrap(acc * b);
          else {
            if (b == 0) in.Fail(QStringLiteral("divide by zero"));
            acc = LispLibWrap(acc / b);
          }
        }
        return MkInt(static_cast<int32_t>(acc));
      }
      double acc = Num(a[0]);
      for (size_t k = 1; k < a.size(); ++k) {
        const double b = Num(a[k]);
        if (op == 0) acc += b;
        else if (op == 1) acc -= b;
        else if (op == 2) acc *= b;
        else {
          if (b == 0) in.Fail(QStringLiteral("divide by zero"));
          acc /= b;
        }
      }
      return MkReal(acc);
    };
  };
  Define("+", 0, -1, fold(0));
  Define("-", 0, -1, fold(1));
  Define("*", 0, -1, fold(2));
  Define("/", 0, -1, fold(3));
  Define("1+", 1, 1, [](Interp& in, Args& a) {
    ArgNum(in, a, 0, "1+");
    return a[0]->t == VT::Int ? MkInt(LispLibWrap(int64_t(a[0]->i) + 1)) : MkReal(a[0]->r + 1);
  });
  Define("1-", 1, 1, [](Interp& in, Args& a) {
    ArgNum(in, a, 0, "1-");
    return a[0]->t == VT::Int ? MkInt(LispLibWrap(int64_t(a[0]->i) - 1)) : MkReal(a[0]->r - 1);
  });
  Define("ABS", 1, 1, [](Interp& in, Args& a) {
    ArgNum(in, a, 0, "abs");
    return a[0]->t == VT::Int ? MkInt(LispLibWrap(std::abs(int64_t(a[0]->i)))) : MkReal(std::fabs(a[0]->r));
  });
  auto extreme = [](bool max) {
    return [max](Interp& in, Args& a) -> V {
      bool real = false;
      double best = 0;
      for (size_t k = 0; k < a.size(); ++k) {
        const double x = ArgNum(in, a, k, max ? "max" : "min");
        real = real || a[k]->t == VT::Real;
        if (k == 0 || (max ? x > best : x < best)) best = x;
      }
      if (a.empty()) return MkInt(0);
      return real ? MkReal(best) : MkInt(static_cast<int32_t>(best));
    };
  };
  Define("MAX", 0, -1, extreme(true));
  Define("MIN", 0, -1, extreme(false));
  Define("REM", 1, -1, [](Interp& in, Args& a) -> V {
    bool real = false;
    for (size_t k = 0; k < a.size(); ++k) {
      ArgNum(in, a, k, "rem");
      real = real || a[k]->t == VT::Real;
    }
    if (!real) {
      int32_t acc = a[0]->i;
      for (size_t k = 1; k < a.size(); ++k) {
        if (a[k]->i == 0) in.Fail(QStringLiteral("divide by zero"));
        acc %= a[k]->i;
      }
      return MkInt(acc);
    }
    double acc = Num(a[0]);
    for (size_t k = 1; k < a.size(); ++k) {
      if (Num(a[k]) == 0) in.Fail(QStringLiteral("divide by zero"));
      acc = std::fmod(acc, Num(a[k]));
    }
    return MkReal(acc);
  });
  Define("FIX", 1, 1, [](Interp& in, Args& a) { return MkInt(LispLibWrap(static_cast<int64_t>(std::trunc(ArgNum(in, a, 0, "fix"))))); });
  Define("FLOAT", 1, 1, [](Interp& in, Args& a) { return MkReal(ArgNum(in, a, 0, "float")); });
  Define("SQRT", 1, 1, [](Interp& in, Args& a) {
    const double x = ArgNum(in, a, 0, "sqrt");
    if (x < 0) in.Fail(QStringLiteral("function undefined for argument: %1").arg(RealPrinted(x)));
    return MkReal(std::sqrt(x));
  });
  Define("SIN", 1, 1, [](Interp& in, Args& a) { return MkReal(std::sin(ArgNum(in, a, 0, "sin"))); });
  Define("COS", 1, 1, [](Interp& in, Args& a) { return MkReal(std::cos(ArgNum(in, a, 0, "cos"))); });
  Define("ATAN", 1, 2, [](Interp& in, Args& a) {
    const double y = ArgNum(in, a, 0, "atan");
    return MkReal(a.size() > 1 ? std::atan2(y, ArgNum(in, a, 1, "atan")) : std::atan(y));
  });
  Define("EXP", 1, 1, [](Interp& in, Args& a) { return MkReal(std::exp(ArgNum(in, a, 0, "exp"))); });
  Define("LOG", 1, 1, [](Interp& in, Args& a) {
    const double x = ArgNum(in, a, 0, "log");
    if (x <= 0) in.Fail(QStringLiteral("function undefined for argument: %1").arg(RealPrinted(x)));
    return MkReal(std::log(x));
  });
  Define("EXPT", 2, 2, [](Interp& in, Args& a) {
    const double b = ArgNum(in, a, 0, "expt"), e = ArgNum(in, a, 1, "expt");
    if (a[0]->t == VT::Int && a[1]->t == VT::Int && a[1]->i >= 0) return MkInt(LispLibWrap(static_cast<int64_t>(std::pow(b, e))));
    return MkReal(std::pow(b, e));
  });
  Define("LOGAND", 0, -1, [](Interp& in, Args& a) {
    int32_t r = -1;
    for (size_t k = 0; k < a.size(); ++k) r &= ArgInt(in, a, k, "logand");
    return MkInt(a.empty() ? 0 : r);
  });
  Define("LOGIOR", 0, -1, [](Interp& in, Args& a) {
    int32_t r = 0;
    for (size_t k = 0; k < a.size(); ++k) r |= ArgInt(in, a, k, "logior");
    return MkInt(r);
  });
  Define("~", 1, 1, [](Interp& in, Args& a) { return MkInt(~ArgInt(in, a, 0, "~")); });
}

// Comparisons of numbers, texts and symbols, and the number predicates.
void Interp::DefineComparisons() {
  auto compare = [](int op) {
    return [op](Interp& in, Args& a) -> V {
      auto cmp = [&](size_t k) -> int {
        const V& x = a[k];
        const V& y = a[k + 1];
        if (x && y && x->t == VT::Str && y->t == VT::Str) return QString::compare(x->s, y->s);
        // = and /= take symbols too, (= (type v) 'INT): the same symbol or not.
        const bool xSym = x && x->t == VT::Sym, ySym = y && y->t == VT::Sym;
        if ((op == 0 || op == 1) && (xSym || ySym)) return xSym && ySym && Equal(x, y) ? 0 : 1;
        const double p = ArgNum(in, a, k, "<"), q = ArgNum(in, a, k + 1, "<");
        return p < q ? -1 : (p > q ? 1 : 0);
      };
      if (a.size() == 1) {
        if (!IsNumber(a[0]) && !(a[0] && a[0]->t == VT::Str)) in.BadType("numberp", a[0]);
        return MkT();
      }
      if (op == 1) {  // /= : any neighbours differ
        for (size_t k = 0; k + 1 < a.size(); ++k)
          if (cmp(k) != 0) return MkT();
        return nullptr;
      }
      for (size_t k = 0; k + 1 < a.size(); ++k) {
        const int c = cmp(k);
        const bool ok = op == 0 ? c == 0 : op == 2 ? c < 0 : op == 3 ? c > 0 : op == 4 ? c <= 0 : c >= 0;
        if (!ok) return nullptr;
      }
      return MkT();
    };
  };
  Define("=", 1, -1, compare(0));
  Define("/=", 1, -1, compare(1));
  Define("<", 1, -1, compare(2));
  Define(">", 1, -1, compare(3));
  Define("<=", 1, -1, compare(4));
  Define(">=", 1, -1, compare(5));
  Define("ZEROP", 1, 1, [](Interp& in, Args& a) { return Bool(ArgNum(in, a, 0, "zerop") == 0); });
  Define("MINUSP", 1, 1, [](Interp& in, Args& a) { return Bool(ArgNum(in, a, 0, "minusp") < 0); });
  Define("NUMBERP", 1, 1, [](Interp&, Args& a) { return Bool(IsNumber(a[0])); });
}

// Points: polar, distance, angle and intersection.
void Interp::DefinePointMath() {
  Define("POLAR", 3, 3, [](Interp& in, Args& a) {
    double p[3];
    if (!ToPoint(a[0], p)) in.BadType("2D/3D point", a[0]);
    const double ang = ArgNum(in, a, 1, "polar"), d = ArgNum(in, a, 2, "polar");
    const bool three = ToVector(a[0]).size() == 3;
    const double x = p[0] + d * std::cos(ang), y = p[1] + d * std::sin(ang);
    return three ? MkPoint(x, y, p[2]) : MkPoint2(x, y);
  });
  Define("DISTANCE", 2, 2, [](Interp& in, Args& a) {
    double p[3], q[3];
    if (!ToPoint(a[0], p)) in.BadType("2D/3D point", a[0]);
    if (!ToPoint(a[1], q)) in.BadType("2D/3D point", a[1]);
    const bool flat = ToVector(a[0]).size() == 2 || ToVector(a[1]).size() == 2;
    return MkReal(std::sqrt(std::pow(q[0] - p[0], 2) + std::pow(q[1] - p[1], 2) + (flat ? 0 : std::pow(q[2] - p[2], 2))));
  });
  Define("ANGLE", 2, 2, [](Interp& in, Args& a) {
    double p[3], q[3];
    if (!ToPoint(a[0], p)) in.BadType("2D/3D point", a[0]);
    if (!ToPoint(a[1], q)) in.BadType("2D/3D point", a[1]);
    double r = std::atan2(q[1] - p[1], q[0] - p[0]);
    if (r < 0) r += 2 * M_PI;
    return MkReal(r);
  });
  Define("INTERS", 4, 5, [](Interp& in, Args& a) -> V {
    double p[4][3];
    for (int k = 0; k < 4; ++k)
      if (!ToPoint(a[k], p[k])) in.BadType("2D/3D point", a[k]);
    const bool onSeg = a.size() < 5 || a[4];
    const double dx1 = p[1][0] - p[0][0], dy1 = p[1][1] - p[0][1], dx2 = p[3][0] - p[2][0], dy2 = p[3][1] - p[2][1];
    const double den = dx1 * dy2 - dy1 * dx2;
    if (std::fabs(den) < 1e-12) return nullptr;
    const double t = ((p[2][0] - p[0][0]) * dy2 - (p[2][1] - p[0][1]) * dx2) / den;
    const double u = ((p[2][0] - p[0][0]) * dy1 - (p[2][1] - p[0][1]) * dx1) / den;
    if (onSeg && (t < -1e-12 || t > 1 + 1e-12 || u < -1e-12 || u > 1 + 1e-12)) return nullptr;
    return MkPoint(p[0][0] + t * dx1, p[0][1] + t * dy1, p[0][2]);
  });
}

}  // namespace plovit::cadsim
