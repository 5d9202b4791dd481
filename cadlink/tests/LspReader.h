// A small reader of the AutoLISP text the builders write, for the tests: it
// checks that parentheses balance, strings close and escapes are ones the CAD
// knows, and gives the forms as a tree to look into. 'x is read as (quote x).
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace lsptest {

struct Node {
  enum Kind { List, Atom, Str } kind = Atom;
  QString text;  // an atom's text, a string's value (escapes resolved)
  std::vector<Node> items;

  bool IsAtom(const char* t) const { return kind == Atom && text == QLatin1String(t); }
  const Node& operator[](size_t i) const { return items.at(i); }
  size_t size() const { return items.size(); }
};

class Reader {
 public:
  explicit Reader(const QString& src) : s_(src) {}

  // Every top-level form; false with error() set when the text is not LISP.
  bool ReadAll(std::vector<Node>& out) {
    for (;;) {
      SkipBlanks();
      if (i_ >= s_.size()) return true;
      if (s_.at(i_) == u')') return Fail("unbalanced )");
      Node n;
      if (!ReadForm(n)) return false;
      out.push_back(std::move(n));
    }
  }
  const QString& error() const { return err_; }

 private:
  bool Fail(const QString& what) {
    err_ = what + QStringLiteral(" at ") + QString::number(i_);
    return false;
  }
  void SkipBlanks() {
    while (i_ < s_.size() && s_.at(i_).isSpace()) ++i_;
  }
  bool ReadForm(Node& n) {
    SkipBlanks();
    if (i_ >= s_.size()) return Fail("form expected");
    const QChar c = s_.at(i_);
    if (c == u'(') {
      ++i_;
      n.kind = Node::List;
      for (;;) {
        SkipBlanks();
        if (i_ >= s_.size()) return Fail("missing )");
        if (s_.at(i_) == u')') {
          ++i_;
          return true;
        }
        Node k;
        if (!ReadForm(k)) return false;
        n.items.push_back(std::move(k));
      }
    }
    if (c == u'\'') {
      ++i_;
      n.kind = Node::List;
      Node q;
      q.text = QStringLiteral("quote");
      Node x;
      if (!ReadForm(x)) return false;
      n.items = {q, x};
      return true;
    }
    if (c == u'"') return ReadString(n);
    if (c == u')') return Fail("unexpected )");
    n.kind = Node::Atom;
    const qsizetype b = i_;
    while (i_ < s_.size() && !s_.at(i_).isSpace() && s_.at(i_) != u'(' && s_.at(i_) != u')' &&
           s_.at(i_) != u'"' && s_.at(i_) != u'\'')
      ++i_;
    n.text = s_.mid(b, i_ - b);
    return true;
  }
  bool ReadString(Node& n) {
    n.kind = Node::Str;
    ++i_;
    while (i_ < s_.size()) {
      const QChar c = s_.at(i_++);
      if (c == u'"') return true;
      if (c == u'\r' || c == u'\n') return Fail("line break in a string");
      if (c != u'\\') {
        n.text += c;
        continue;
      }
      if (i_ >= s_.size()) break;
      const QChar e = s_.at(i_++);
      switch (e.unicode()) {
        case u'\\': n.text += u'\\'; break;
        case u'"': n.text += u'"'; break;
        case u'n': n.text += u'\n'; break;
        case u'r': n.text += u'\r'; break;
        case u't': n.text += u'\t'; break;
        case u'e': n.text += QChar(27); break;
        default: return Fail(QStringLiteral("unknown escape \\") + e);
      }
    }
    return Fail("string not closed");
  }

  QString s_;
  qsizetype i_ = 0;
  QString err_;
};

// The forms of a text, or a test failure naming the reader's complaint.
inline std::vector<Node> Read(const QString& src, QString* error = nullptr) {
  std::vector<Node> out;
  Reader r(src);
  if (!r.ReadAll(out)) {
    if (error) *error = r.error();
    out.clear();
  } else if (error) {
    error->clear();
  }
  return out;
}

// A real or an integer as the CAD's reader takes it: digits before and after
// the point, an exponent allowed.
inline bool IsLispNumber(const QString& t) {
  static const QRegularExpression re(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?$"));
  return re.match(t).hasMatch();
}

// A group of an entity list: (code . value) or (code v1 v2 ...).
struct Group {
  int code = 0;
  bool dotted = false;
  std::vector<Node> values;
};

// The groups of (entmake '(...)) or (setq name '(...)); empty when the form is
// neither.
inline std::vector<Group> Groups(const Node& form) {
  std::vector<Group> out;
  if (form.kind != Node::List || form.size() < 2) return out;
  const Node* quoted = nullptr;
  if (form[0].IsAtom("entmake") && form.size() == 2) quoted = &form[1];
  if (form[0].IsAtom("setq") && form.size() == 3) quoted = &form[2];
  if (!quoted || quoted->kind != Node::List || quoted->size() != 2 || !(*quoted)[0].IsAtom("quote"))
    return out;
  for (const Node& g : (*quoted)[1].items) {
    Group r;
    if (g.kind != Node::List || g.size() < 2 || g[0].kind != Node::Atom) return {};
    r.code = g[0].text.toInt();
    size_t from = 1;
    if (g[1].IsAtom(".")) {
      if (g.size() != 3) return {};
      r.dotted = true;
      from = 2;
    }
    r.values.assign(g.items.begin() + from, g.items.end());
    out.push_back(std::move(r));
  }
  return out;
}

inline QList<int> Codes(const std::vector<Group>& gs) {
  QList<int> c;
  for (const auto& g : gs) c << g.code;
  return c;
}

}  // namespace lsptest
