// LspLib: the embedded LISP library, one defun per line, emitted in the
// order of the calls.
#include "LspLib.h"

#include "FctStr.h"
#include "LispText.h"

#include <QRegularExpression>

#include <functional>

namespace plovit {

QString LspOneLine(const QString& source) {
  QString out;
  out.reserve(source.size());
  bool blank = false;
  for (qsizetype i = 0; i < source.size(); ++i) {
    const QChar c = source.at(i);
    if (c == u'"') {
      if (blank && !out.isEmpty() && !out.endsWith(u'(')) out += u' ';
      blank = false;
      out += c;
      for (++i; i < source.size(); ++i) {
        out += source.at(i);
        if (source.at(i) == u'\\' && i + 1 < source.size()) {
          out += source.at(++i);
        } else if (source.at(i) == u'"') {
          break;
        }
      }
      continue;
    }
    if (c == u';') {
      while (i + 1 < source.size() && source.at(i + 1) != u'\n') ++i;
      blank = true;
      continue;
    }
    if (c.isSpace()) {
      blank = true;
      continue;
    }
    if (blank && !out.isEmpty() && !out.endsWith(u'(') && c != u')') out += u' ';
    blank = false;
    out += c;
  }
  return out;
}

bool LspSubstitute(QString& text, const QMap<QString, QString>& args) {
  static const QRegularExpression place(QStringLiteral("\\{\\{([snui]):([A-Za-z0-9_]+)\\}\\}"));
  static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  static const QRegularExpression number(QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?$"));
  QString out;
  qsizetype from = 0;
  for (auto it = place.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    const auto value = args.constFind(m.captured(2));
    if (value == args.constEnd()) return false;
    QString put;
    const QString kind = m.captured(1);
    if (kind == QLatin1String("s")) {
      put = LispEscape(*value);
    } else if (kind == QLatin1String("u")) {
      put = LispEscape(value->toUpper());
    } else if (kind == QLatin1String("i")) {
      if (!ident.match(*value).hasMatch() || value->compare(QLatin1String("T"), Qt::CaseInsensitive) == 0 ||
          value->compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0)
        return false;
      put = *value;
    } else {
      if (!number.match(*value).hasMatch()) return false;
      put = *value;
    }
    out += text.mid(from, m.capturedStart() - from) + put;
    from = m.capturedEnd();
  }
  text = out + text.mid(from);
  return true;
}

namespace {

// The top-level defuns of one source with their "calls" lines.
void LspLibParse(const QString& file, const QString& src, std::vector<TLspLibFunction>& out) {
  static const QRegularExpression callsLine(QStringLiteral("^;;;\\s*(calls|needs|reads|text):(.*)$"));
  static const QRegularExpression head(QStringLiteral("^\\(defun\\s+([^\\s()]+)"), QRegularExpression::CaseInsensitiveOption);
  QStringList calls, needs, reads;
  QString textName;
  bool haveCalls = false;
  for (qsizetype i = 0; i < src.size();) {
    const QChar c = src.at(i);
    if (c.isSpace()) {
      ++i;
      continue;
    }
    if (c == u';') {
      qsizetype end = src.indexOf(u'\n', i);
      if (end < 0) end = src.size();
      const auto m = callsLine.match(src.mid(i, end - i).trimmed());
      if (m.hasMatch()) {
        const QStringList words = m.captured(2).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const QString what = m.captured(1);
        if (what == QLatin1String("calls")) {
          calls = words;
          haveCalls = true;
        } else if (what == QLatin1String("needs")) {
          needs = words;
        } else if (what == QLatin1String("reads")) {
          reads = words;
        } else {
          textName = words.value(0);
        }
      }
      i = end;
      continue;
    }
    // A form: to its closing parenthesis, past strings and comments.
    const qsizetype b = i;
    int depth = 0;
    for (; i < src.size(); ++i) {
      const QChar d = src.at(i);
      if (d == u'"') {
        for (++i; i < src.size() && src.at(i) != u'"'; ++i)
          if (src.at(i) == u'\\') ++i;
      } else if (d == u';') {
        while (i + 1 < src.size() && src.at(i + 1) != u'\n') ++i;
      } else if (d == u'(') {
        ++depth;
      } else if (d == u')' && --depth == 0) {
        ++i;
        break;
      }
    }
    TLspLibFunction f;
    f.file = file;
    f.text = LspOneLine(src.mid(b, i - b));
    const auto m = head.match(f.text);
    // A form that is neither a defun nor a named text, or one without its
    // calls line, is left out; the library's test names it.
    if ((m.hasMatch() || !textName.isEmpty()) && haveCalls) {
      f.isText = !m.hasMatch();
      f.name = f.isText ? textName : m.captured(1);
      f.calls = calls;
      f.needs = needs;
      f.reads = reads;
      out.push_back(std::move(f));
    }
    calls.clear();
    needs.clear();
    reads.clear();
    textName.clear();
    haveCalls = false;
  }
}

}  // namespace

const std::vector<TLspLibFunction>& LspLibFunctions() {
  static const std::vector<TLspLibFunction> all = [] {
    std::vector<TLspLibFunction> v;
    for (const TLspLibSource& s : LspLibSources())
      LspLibParse(QString::fromLatin1(s.file), QString::fromUtf8(s.text), v);
    return v;
  }();
  return all;
}

const TLspLibFunction* LspLibFind(const QString& name) {
  for (const TLspLibFunction& f : LspLibFunctions())
    if (f.name.compare(name, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

QString LspLibText(const QString& name, const QMap<QString, QString>& args) {
  const TLspLibFunction* f = LspLibFind(name);
  if (!f) return {};
  QString text = f->text;
  if (!LspSubstitute(text, args)) return {};
  return text;
}

QStringList LspLibOrder(const QStringList& names, QStringList* emitted) {
  QStringList done = emitted ? *emitted : QStringList{};
  QStringList out, visiting;
  std::function<void(const QString&)> visit = [&](const QString& n) {
    const TLspLibFunction* f = LspLibFind(n);
    if (!f || done.contains(f->name, Qt::CaseInsensitive) || visiting.contains(f->name)) return;
    visiting << f->name;
    for (const QString& c : f->needs) visit(c);
    for (const QString& c : f->calls) visit(c);
    visiting.removeLast();
    done << f->name;
    out << f->name;
  };
  for (const QString& n : names) visit(n);
  if (emitted) *emitted = done;
  return out;
}

QStringList LspLibLines(const QStringList& names, const QMap<QString, QString>& args, QStringList* emitted) {
  QStringList lines;
  for (const QString& n : LspLibOrder(names, emitted)) {
    const QString t = LspLibText(n, args);
    if (!t.isEmpty()) lines << t;
  }
  return lines;
}

QMap<QString, QString> LspLibArgMap(const TLspLibArgs& a) {
  return {{QStringLiteral("RegAppName"), a.regAppName},
          {QStringLiteral("key"), a.key},
          {QStringLiteral("mmpl"), RealToStrGen(a.mmpl)},
          {QStringLiteral("Dpct"), RealToStrGen(a.dpct)},
          {QStringLiteral("EpsPtDbl"), RealToStrGen0(a.epsPtDbl)},
          {QStringLiteral("SenderHandle"), QString::number(a.senderHandle)},
          {QStringLiteral("FileTmp"), a.fileTmp},
          {QStringLiteral("DenBlocPct"), a.denBlocPct},
          {QStringLiteral("NmLay"), a.nmLay},
          {QStringLiteral("DenBlk"), a.denBlk},
          {QStringLiteral("AtrPct1"), a.atrPct1},
          {QStringLiteral("AtrPct2"), a.atrPct2},
          {QStringLiteral("AtrPct3"), a.atrPct3},
          {QStringLiteral("VarLstName"), a.varLstName}};
}

QStringList LspLibGroup(const QString& name) {
  static const std::vector<std::pair<QString, QStringList>> groups = {
      {QStringLiteral("DesTabelFromLst"),
       {"EntMakeLine", "EntMakeLinePoly", "EntMakeBoxPoly", "ReplLstItem", "GetLstWuse", "GetHcell", "SetHcell", "DesTabelFromLst"}},
      {QStringLiteral("FindFreePosCirc"), {"GetLstPtHex", "HasTextEntsInside", "GetNrEntsInside", "FindFreePosCirc"}},
      {QStringLiteral("CheckPlot"),
       {"LspVlLoadCom", "GetActLay", "GetActivePlotDevice", "GetLayout", "RefreshPlotDeviceInfo", "SetActivePlotDevice",
        "GetActivePlotStyleTable", "GetPlotDeviceNamesList", "GetPlotStyleTableNamesList", "GetPaperSizeList", "PrinterExists",
        "PlotStyleTableExists", "PaperSizeExists"}},
  };
  for (const auto& [n, members] : groups)
    if (n.compare(name, Qt::CaseInsensitive) == 0) return members;
  return {};
}

QString LspLibGroupText(const QString& name, const QMap<QString, QString>& args) {
  const QStringList members = LspLibGroup(name);
  QStringList lines;
  for (const QString& m : members) {
    const QString t = LspLibText(m, args);
    if (t.isEmpty()) return {};
    lines << t;
  }
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace plovit
