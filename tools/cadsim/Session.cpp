// Session: system variables, scripts and typed input.
#include "Session.h"

#include "DxfPair.h"

#include <QDir>
#include <QFileInfo>

namespace plovit::cadsim {

namespace {

struct SessionVarDef {
  const char* name;
  char kind;  // i integer, r real, s string, p point
  bool readOnly;
};

const SessionVarDef kSessionVars[] = {
    {"CMDECHO", 'i', false},   {"OSMODE", 'i', false},   {"ATTDIA", 'i', false},      {"ATTREQ", 'i', false},
    {"DBMOD", 'i', true},    {"CECOLOR", 's', false},   {"CELTYPE", 's', false},  {"CLAYER", 's', false},      {"INSUNITS", 'i', false},
    {"INSUNITSDEFSOURCE", 'i', false}, {"INSUNITSDEFTARGET", 'i', false}, {"3DOSMODE", 'i', false},
    {"OSNAPZ", 'i', false},    {"PICKBOX", 'i', false},  {"PLINEWID", 'r', false},    {"LUNITS", 'i', false},
    {"LUPREC", 'i', false},    {"AUNITS", 'i', false},   {"AUPREC", 'i', false},      {"DIMZIN", 'i', false},
    {"TEXTSTYLE", 's', false}, {"TEXTSIZE", 'r', false}, {"CTAB", 's', false},        {"TILEMODE", 'i', false},
    {"VIEWCTR", 'p', true},    {"VIEWSIZE", 'r', true},  {"VIEWTWIST", 'r', true},    {"SCREENSIZE", 'p', true},
    {"PRODUCT", 's', true},    {"ACADVER", 's', true},   {"VERNUM", 's', true},       {"_VERNUM", 's', true},
    {"GCADVER", 's', true},    {"MEASUREMENT", 'i', false}, {"DWGPREFIX", 's', true}, {"DWGNAME", 's', true},
    {"CMDACTIVE", 'i', true},  {"EXTMIN", 'p', true},    {"EXTMAX", 'p', true},       {"UCSNAME", 's', true},
    {"PDMODE", 'i', false},    {"PDSIZE", 'r', false},   {"FILEDIA", 'i', false},     {"EXPERT", 'i', false},
    {"HIGHLIGHT", 'i', false}, {"BLIPMODE", 'i', false}, {"REGENMODE", 'i', false},   {"UCSFOLLOW", 'i', false},
    {"USERR1", 'r', false},    {"USERR2", 'r', false},   {"USERR3", 'r', false},
    {"HPNAME", 's', false},    {"HPANG", 'r', false},    {"HPSCALE", 'r', false},     {"HPSPACE", 'r', false},
};

const SessionVarDef* SessionVar(const QString& name) {
  for (const auto& d : kSessionVars)
    if (name == QLatin1String(d.name)) return &d;
  return nullptr;
}

}  // namespace

Session::Session(SessionOptions options, Scenario* scenario)
    : opt(std::move(options)), scenario_(scenario ? scenario : &emptyScenario_) {
  auto i = [](int v) { return MkInt(v); };
  auto s = [](const char* v) { return MkStr(QString::fromUtf8(v)); };
  vars_ = {{"CMDECHO", i(1)},        {"OSMODE", i(0)},          {"ATTDIA", i(0)},        {"ATTREQ", i(1)},
           {"CECOLOR", s("BYLAYER")}, {"CELTYPE", s("ByLayer")}, {"CLAYER", s("0")},       {"INSUNITS", i(6)},
           {"INSUNITSDEFSOURCE", i(6)}, {"INSUNITSDEFTARGET", i(6)}, {"3DOSMODE", i(0)},   {"OSNAPZ", i(0)},
           {"PICKBOX", i(3)},         {"PLINEWID", MkReal(0)},  {"LUNITS", i(2)},         {"LUPREC", i(4)},
           {"AUNITS", i(0)},          {"AUPREC", i(0)},         {"DIMZIN", i(0)},         {"TEXTSTYLE", s("Standard")},
           {"TEXTSIZE", MkReal(2.5)}, {"CTAB", s("Model")},     {"TILEMODE", i(1)},       {"VIEWCTR", MkPoint(0, 0, 0)},
           {"VIEWSIZE", MkReal(100)}, {"VIEWTWIST", MkReal(0)}, {"SCREENSIZE", MkPoint2(1600, 1000)},
           {"PRODUCT", MkStr(opt.product)}, {"ACADVER", MkStr(opt.version)}, {"VERNUM", MkStr(opt.version)},
           {"_VERNUM", MkStr(opt.version)}, {"GCADVER", MkStr(opt.version)}, {"MEASUREMENT", i(1)},
           {"DWGPREFIX", MkStr(QDir::currentPath() + u'/')}, {"DWGNAME", s("Drawing1.dwg")}, {"CMDACTIVE", i(0)},
           {"EXTMIN", MkPoint(0, 0, 0)}, {"EXTMAX", MkPoint(0, 0, 0)}, {"UCSNAME", s("")}, {"PDMODE", i(0)},
           {"PDSIZE", MkReal(0)},     {"FILEDIA", i(0)},        {"EXPERT", i(0)},         {"HIGHLIGHT", i(1)},
           {"BLIPMODE", i(0)},        {"REGENMODE", i(1)},      {"UCSFOLLOW", i(0)},
           {"USERR1", MkReal(0)},     {"USERR2", MkReal(0)},    {"USERR3", MkReal(0)},
           {"HPNAME", s("")},         {"HPANG", MkReal(0)},     {"HPSCALE", MkReal(1)},   {"HPSPACE", MkReal(1)}};
  for (const auto& [key, words] : scenario_->hostAnswers)
    if (key == QLatin1String("pickbox")) {
      vars_["PICKBOX"] = i(words[0].toInt());
      vars_["VIEWSIZE"] = MkReal(words[1].toDouble());
      vars_["SCREENSIZE"] = MkPoint2(1600, words[2].toDouble());
    }
  lisp.output = [this](const QString& t) { commandOutput += t; };
  lisp.log = [this](const QString& t) { Log(t); };
  lisp.sysvar = [this](const QString& n) { return GetVar(n); };
  DefineDrawing();
  DefineCommands();
  DefinePlugin();
  SessionDefineDictionary(*this);
  SessionDefineProduct(*this);
  SessionDefineImages(*this);
  SessionDefineOutputs(*this);
  SessionDefinePlans(*this);
  dbmodMark = dwg.NextHandle();
  if (opt.activeX) DefineActiveX();
}

void Session::Log(const QString& line) {
  if (logLine) logLine(line);
}

V Session::GetVar(const QString& name) const {
  const QString n = name.toUpper();
  if (n == QLatin1String("CMDACTIVE")) return MkInt(cmdTokens_.empty() ? 0 : 1);
  if (n == QLatin1String("DATE")) return MkReal(SessionJulianDate());
  if (n == QLatin1String("DBMOD")) return MkInt(dwg.NextHandle() != dbmodMark ? 1 : 0);
  const auto it = vars_.find(n);
  return it == vars_.end() ? nullptr : it->second;
}

void Session::SetVar(const QString& name, const V& value) {
  const QString n = name.toUpper();
  const SessionVarDef* d = SessionVar(n);
  if (!d) lisp.Fail(QStringLiteral("AutoCAD variable setting rejected: \"%1\"").arg(name));
  if (d->readOnly) lisp.Fail(QStringLiteral("AutoCAD variable setting rejected: \"%1\" is read-only").arg(n));
  V v = value;
  switch (d->kind) {
    case 'i':
      if (!v || v->t != VT::Int) lisp.Fail(QStringLiteral("AutoCAD variable setting rejected: \"%1\" %2").arg(n, Printed(v, true)));
      break;
    case 'r':
      if (!IsNumber(v)) lisp.Fail(QStringLiteral("AutoCAD variable setting rejected: \"%1\" %2").arg(n, Printed(v, true)));
      v = MkReal(Num(v));
      break;
    case 's':
      if (!v || v->t != VT::Str) lisp.Fail(QStringLiteral("AutoCAD variable setting rejected: \"%1\" %2").arg(n, Printed(v, true)));
      break;
    default: break;
  }
  if (n == QLatin1String("CLAYER")) {
    // A name reaches the drawing with its \U+XXXX escapes read, as in tblsearch.
    TableRec* r = dwg.FindRec(QStringLiteral("LAYER"), DxfUnescapeUnicode(v->s));
    if (!r) lisp.Fail(QStringLiteral("AutoCAD variable setting rejected: \"CLAYER\" %1").arg(Printed(v, true)));
    v = MkStr(r->name);
  } else if (n == QLatin1String("TEXTSTYLE")) {
    TableRec* r = dwg.FindRec(QStringLiteral("STYLE"), DxfUnescapeUnicode(v->s));
    if (!r) lisp.Fail(QStringLiteral("AutoCAD variable setting rejected: \"TEXTSTYLE\" %1").arg(Printed(v, true)));
    v = MkStr(r->name);
  } else if (n == QLatin1String("CELTYPE")) {
    if (!dwg.FindRec(QStringLiteral("LTYPE"), DxfUnescapeUnicode(v->s))) lisp.Fail(QStringLiteral("AutoCAD variable setting rejected: \"CELTYPE\" %1").arg(Printed(v, true)));
  } else if (n == QLatin1String("CECOLOR")) {
    bool ok = false;
    const int c = v->s.toInt(&ok);
    const QString u = v->s.toUpper();
    if (!(ok && c >= 0 && c <= 256) && u != QLatin1String("BYLAYER") && u != QLatin1String("BYBLOCK"))
      lisp.Fail(QStringLiteral("AutoCAD variable setting rejected: \"CECOLOR\" %1").arg(Printed(v, true)));
    // Colour numbers 0 and 256 are the CAD's ByBlock and ByLayer.
    if (ok && (c == 0 || c == 256)) v = MkStr(c == 0 ? QStringLiteral("BYBLOCK") : QStringLiteral("BYLAYER"));
  } else if (n == QLatin1String("CTAB")) {
    if (v->s.compare(QLatin1String("Model"), Qt::CaseInsensitive) != 0 && v->s.compare(QLatin1String("Layout1"), Qt::CaseInsensitive) != 0)
      lisp.Fail(QStringLiteral("AutoCAD variable setting rejected: \"CTAB\" %1").arg(Printed(v, true)));
    vars_[QStringLiteral("TILEMODE")] = MkInt(v->s.compare(QLatin1String("Model"), Qt::CaseInsensitive) == 0 ? 1 : 0);
  }
  vars_[n] = v;
}

bool Session::RunText(const QString& text, const QString& name) { return lisp.Run(text, name); }

bool Session::RunFile(const QString& path) {
  QString text;
  if (!lisp.ReadFileText(path, text)) {
    TLispError e;
    e.message = QStringLiteral("LOAD failed: \"%1\"").arg(path);
    e.file = path;
    e.line = 0;
    lisp.ReportError(e);
    return false;
  }
  return lisp.Run(text, path);
}

void Session::TypedInput(const QString& text) {
  QString token;
  bool afterForm = false;  // the blank after an expression submits it
  auto endToken = [&](bool enter) {
    if (!token.isEmpty()) {
      CommandToken(MkStr(token));
      token.clear();
    } else if (enter && !afterForm) {
      if (CommandActive() || !productLine_.isEmpty()) {
        CommandToken(MkStr(QString()));
      } else if (!lastCommand_.isEmpty()) {
        CommandToken(MkStr(lastCommand_));  // Enter at the prompt repeats the last command
      }
    }
    afterForm = false;
  };
  try {
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar c = text.at(i);
      if (c.unicode() == 27) {
        token.clear();
        afterForm = false;
        CancelCommand();
        continue;
      }
      if (c == u' ' || c == u'\r' || c == u'\n') {
        // Within a product command's text arguments only the line end ends an input.
        endToken(true);
        continue;
      }
      if (c == u'(' && token.isEmpty()) {
        // An expression: up to its closing parenthesis, strings kept whole.
        int depth = 0;
        bool inStr = false;
        qsizetype j = i;
        for (; j < text.size(); ++j) {
          const QChar d = text.at(j);
          if (inStr) {
            if (d == u'\\') ++j;
            else if (d == u'"') inStr = false;
          } else if (d == u'"') {
            inStr = true;
          } else if (d == u';') {
            while (j < text.size() && text.at(j) != u'\n') ++j;
          } else if (d == u'(') {
            ++depth;
          } else if (d == u')' && --depth == 0) {
            break;
          }
        }
        if (j >= text.size()) {
          lisp.Fail(inStr ? QStringLiteral("malformed string on input") : QStringLiteral("malformed list on input"));
        }
        const QString form = text.mid(i, j - i + 1);
        i = j;
        lisp.steps = 0;
        const V value = lisp.EvalText(form, QStringLiteral("<command line>"));
        if (CommandActive() || !productLine_.isEmpty()) CommandToken(value ? value : MkStr(QString()));
        afterForm = true;
        continue;
      }
      token += c;
      afterForm = false;
    }
    if (!token.isEmpty()) endToken(false);
  } catch (const TLispError& e) {
    CancelCommand();
    TLispError where = e;
    if (where.file.isEmpty()) where.file = QStringLiteral("<command line>");
    if (where.line < 1) where.line = 1;
    lisp.ReportError(where);
  }
}

}  // namespace plovit::cadsim
