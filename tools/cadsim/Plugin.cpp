// Session: the plug-in's LISP functions (cadsim's own until a loaded plug-in
// defines them) and the automation (ActiveX) subset the product's LISP uses.
#include "Session.h"

#include "AnsiCodec.h"

#include "DxfPair.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <algorithm>

namespace plovit::cadsim {

namespace {

V PluginVla(const QString& kind, const V& payload = nullptr, uint64_t id = 0) {
  auto v = std::make_shared<Value>();
  v->t = VT::Vla;
  v->s = kind;
  v->car = payload;
  v->h = id;
  return v;
}

const Value& PluginObj(Interp& in, const Args& a, size_t i, const char* kind) {
  if (i >= a.size() || !a[i] || a[i]->t != VT::Vla || (kind && a[i]->s != QLatin1String(kind)))
    in.BadType(QStringLiteral("VLA-OBJECT %1").arg(QLatin1String(kind ? kind : "")), i < a.size() ? a[i] : nullptr);
  return *a[i];
}

}  // namespace

void Session::CloseTextFile() {
  textOpen_ = false;
  textFile_.clear();
}

void Session::DefinePlugin() {
  Interp& L = lisp;
  L.Define("VL-LOAD-COM", 0, 0, [](Interp&, Args&) -> V { return nullptr; });
  L.Define("QQSM", 2, 2, [this](Interp& in, Args& a) -> V {
    const QString w = ArgStr(in, a, 0, "qqsm"), text = ArgStr(in, a, 1, "qqsm");
    Log(QStringLiteral("qqsm %1 %2").arg(w, text));
    if (sendText && w.toULongLong()) sendText(w.toULongLong(), text, 0);
    return nullptr;
  });
  L.Define("QQBF", 1, 1, [this](Interp& in, Args& a) -> V {
    Log(QStringLiteral("qqbf ") + ArgStr(in, a, 0, "qqbf"));
    return nullptr;
  });
  L.Define("QQMC", 4, 5, [this](Interp& in, Args& a) -> V {
    const QString caption = ArgStr(in, a, 0, "qqmc"), text = ArgStr(in, a, 1, "qqmc");
    for (size_t k : {size_t(2), size_t(3)})
      if (a[k] && !IsSym(a[k], "T")) in.BadType(QStringLiteral("T or nil"), a[k]);
    if (a[3] && (a.size() < 5 || !a[4] || a[4]->t != VT::Str)) in.BadType(QStringLiteral("stringp"), a.size() > 4 ? a[4] : nullptr);
    Scenario& sc = scenario();
    int answer = 6;
    if (sc.qqmcNext < sc.qqmcAnswers.size()) answer = sc.qqmcAnswers[sc.qqmcNext++];
    else if (!sc.qqmcAnswers.empty()) answer = sc.qqmcAnswers.back();
    Log(QStringLiteral("qqmc \"%1\" \"%2\" -> %3").arg(caption, text).arg(answer));
    return MkInt(answer);
  });
  L.Define("QQOW", 3, 3, [this](Interp& in, Args& a) -> V {
    // As the plug-in: "r" reads, "a" appends, any other mode writes anew; an
    // empty encoding is the ANSI code page (no mark), UTF-8 is UTF-8, any
    // other name UTF-16 (both with their byte-order mark).
    const QString path = ArgStr(in, a, 0, "qqow"), mode = ArgStr(in, a, 1, "qqow"), name = ArgStr(in, a, 2, "qqow").toUpper();
    CloseTextFile();
    if (path.isEmpty()) return nullptr;
    const QString enc = name.isEmpty() ? QStringLiteral("ANSI") : name == QLatin1String("UTF-8") ? name : QStringLiteral("UTF-16");
    const QString kind = mode == QLatin1String("r") || mode == QLatin1String("a") ? mode : QStringLiteral("w");
    QFile f(path);
    if (kind == QLatin1String("r")) {
      if (!f.open(QIODevice::ReadOnly)) return nullptr;
    } else {
      const bool fresh = kind == QLatin1String("w") || !f.exists() || f.size() == 0;
      if (!f.open(kind == QLatin1String("w") ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append)) return nullptr;
      if (fresh && enc != QLatin1String("ANSI"))
        f.write(enc == QLatin1String("UTF-8") ? QByteArray("\xEF\xBB\xBF") : QByteArray("\xFF\xFE", 2));
    }
    textFile_ = path;
    textMode_ = kind + u'|' + enc;
    textOpen_ = true;
    return MkT();
  });
  L.Define("QQLW", 2, 2, [this](Interp& in, Args& a) -> V {
    if (a[1] && a[1]->t != VT::Cons) in.BadType(QStringLiteral("listp"), a[1]);
    if (!textOpen_ || textMode_.startsWith(u'r')) return nullptr;
    QFile f(textFile_);
    if (!f.open(QIODevice::Append)) return nullptr;
    const bool utf8 = textMode_.endsWith(QLatin1String("UTF-8")), ansi = textMode_.endsWith(QLatin1String("ANSI"));
    for (const V& item : ToVector(a[1])) {
      if (!item || item->t != VT::Str) break;
      const QString line = item->s + QStringLiteral("\r\n");
      if (utf8) f.write(line.toUtf8());
      else if (ansi) f.write(AnsiEncode(line, nullptr));
      else f.write(reinterpret_cast<const char*>(line.utf16()), line.size() * 2);
    }
    return nullptr;
  });
  L.Define("QQCW", 0, 0, [this](Interp&, Args&) -> V {
    CloseTextFile();
    return nullptr;
  });
  L.Define("QQIP", 3, 3, [this](Interp& in, Args& a) -> V {
    ArgStr(in, a, 0, "qqip");
    ArgInt(in, a, 1, "qqip");
    progress_ = 0;
    return nullptr;
  });
  L.Define("QQCP", 0, 0, [this](Interp&, Args&) -> V {
    ++progress_;
    return nullptr;
  });
  L.Define("QQSP", 0, 0, [this](Interp&, Args&) -> V {
    progress_ = 0;
    return nullptr;
  });
  L.Define("QQFD", 1, 1, [](Interp& in, Args& a) -> V { return Bool(QFile::remove(ArgStr(in, a, 0, "qqfd"))); });
  L.Define("QQFR", 2, 2, [](Interp& in, Args& a) -> V {
    const QString from = ArgStr(in, a, 0, "qqfr"), to = ArgStr(in, a, 1, "qqfr");
    return Bool(QFile::rename(from, to));
  });
}

// A layout's plot settings, kept per layout name while the session runs.
struct Session::ActiveXLayout {
  QString device = QStringLiteral("None");
  QString styleSheet;
  QString media;
};

void Session::DefineActiveX() {
  auto layouts = std::make_shared<ActiveXLayouts>();
  (*layouts)[QStringLiteral("Model")] = {};
  (*layouts)[QStringLiteral("Layout1")] = {};
  DefineActiveXObjects(layouts);
  DefineActiveXLayerProps();
  DefineActiveXPlotSettings(layouts);
  DefineActiveXVariants();
}

// The application, its document, the layout and layer collections and their items.
void Session::DefineActiveXObjects(const std::shared_ptr<ActiveXLayouts>& layouts) {
  Interp& L = lisp;
  L.Define("VLAX-GET-ACAD-OBJECT", 0, 0, [](Interp&, Args&) { return PluginVla(QStringLiteral("Application")); });
  L.Define("VLA-GET-ACTIVEDOCUMENT", 1, 1, [](Interp& in, Args& a) {
    PluginObj(in, a, 0, "Application");
    return PluginVla(QStringLiteral("Document"));
  });
  L.Define("VLA-GET-LAYOUTS", 1, 1, [](Interp& in, Args& a) {
    PluginObj(in, a, 0, "Document");
    return PluginVla(QStringLiteral("Layouts"));
  });
  L.Define("VLA-GET-LAYERS", 1, 1, [](Interp& in, Args& a) {
    PluginObj(in, a, 0, "Document");
    return PluginVla(QStringLiteral("Layers"));
  });
  L.Define("VLA-GET-ACTIVELAYOUT", 1, 1, [this](Interp& in, Args& a) {
    PluginObj(in, a, 0, "Document");
    return PluginVla(QStringLiteral("Layout"), MkStr(GetVar(QStringLiteral("CTAB"))->s));
  });
  L.Define("VLA-ITEM", 2, 2, [this, layouts](Interp& in, Args& a) -> V {
    const Value& c = PluginObj(in, a, 0, nullptr);
    const QString key = ArgStr(in, a, 1, "vla-item");
    if (c.s == QLatin1String("Layouts")) {
      for (const auto& [n, st] : *layouts)
        if (n.compare(key, Qt::CaseInsensitive) == 0) return PluginVla(QStringLiteral("Layout"), MkStr(n));
      in.Fail(QStringLiteral("Automation Error. Key not found"));
    }
    if (c.s == QLatin1String("Layers")) {
      // the name with its \U+XXXX escapes read, as in tblsearch
      TableRec* r = dwg.FindRec(QStringLiteral("LAYER"), DxfUnescapeUnicode(key));
      if (!r) in.Fail(QStringLiteral("Automation Error. Key not found"));
      return PluginVla(QStringLiteral("Layer"), MkStr(r->name));
    }
    in.BadType(QStringLiteral("collection"), a[0]);
  });
  L.Define("VLA-ADD", 2, 2, [this](Interp& in, Args& a) {
    PluginObj(in, a, 0, "Layers");
    const QString name = ArgStr(in, a, 1, "vla-add");
    dwg.EnsureLayer(name);
    return PluginVla(QStringLiteral("Layer"), MkStr(dwg.FindRec(QStringLiteral("LAYER"), name)->name));
  });
  L.Define("VLA-GET-NAME", 1, 1, [](Interp& in, Args& a) {
    const Value& o = PluginObj(in, a, 0, nullptr);
    if (o.s != QLatin1String("Layout") && o.s != QLatin1String("Layer")) in.BadType(QStringLiteral("named object"), a[0]);
    return MkStr(o.car->s);
  });
  L.Define("VLA-GET-COLOR", 1, 1, [this](Interp& in, Args& a) {
    const Value& o = PluginObj(in, a, 0, "Layer");
    TableRec* r = dwg.FindRec(QStringLiteral("LAYER"), o.car->s);
    return MkInt(r ? std::abs(Drawing::GroupInt(r->data, 62, 7)) : 7);
  });
  L.Define("VLA-PUT-COLOR", 2, 2, [this](Interp& in, Args& a) -> V {
    const Value& o = PluginObj(in, a, 0, "Layer");
    const int c = ArgInt(in, a, 1, "vla-put-color");
    if (c < 1 || c > 255) in.Fail(QStringLiteral("Automation Error. Invalid colour %1").arg(c));
    TableRec* r = dwg.FindRec(QStringLiteral("LAYER"), o.car->s);
    if (r) r->data = Drawing::WithGroup(r->data, 62, MkInt(c));
    return nullptr;
  });
}

// Layer properties. Booleans are :vlax-true and :vlax-false only.
void Session::DefineActiveXLayerProps() {
  Interp& L = lisp;
  L.Set(QStringLiteral(":VLAX-TRUE"), MkSym(QStringLiteral(":VLAX-TRUE")));
  L.Set(QStringLiteral(":VLAX-FALSE"), MkSym(QStringLiteral(":VLAX-FALSE")));
  auto layerOf = [this](Interp& in, Args& a, const char* fn) -> TableRec& {
    const Value& o = PluginObj(in, a, 0, "Layer");
    TableRec* r = dwg.FindRec(QStringLiteral("LAYER"), o.car->s);
    if (!r) in.Fail(QStringLiteral("%1: Automation Error. Object was erased").arg(QLatin1String(fn)));
    return *r;
  };
  auto vlaxBool = [](Interp& in, Args& a, size_t i) {
    if (IsSym(a[i], ":VLAX-TRUE")) return true;
    if (IsSym(a[i], ":VLAX-FALSE")) return false;
    in.BadType(QStringLiteral(":vlax-true or :vlax-false"), a[i]);
  };
  auto isCurrent = [this](const TableRec& r) { return r.name.compare(GetVar(QStringLiteral("CLAYER"))->s, Qt::CaseInsensitive) == 0; };
  // Frozen (bit 1, never the current layer) and locked (bit 4) layers.
  for (const auto& [fn, bit] : {std::pair<const char*, int>{"VLA-PUT-FREEZE", 1}, {"VLA-PUT-LOCK", 4}}) {
    const QString name = QString::fromLatin1(fn).toLower();
    L.Define(fn, 2, 2, [layerOf, vlaxBool, isCurrent, name, bit = bit](Interp& in, Args& a) -> V {
      TableRec& r = layerOf(in, a, name.toLatin1().constData());
      const bool on = vlaxBool(in, a, 1);
      if (on && bit == 1 && isCurrent(r)) in.Fail(QStringLiteral("Automation Error. Invalid layer: the current layer cannot be frozen"));
      const int f = Drawing::GroupInt(r.data, 70);
      r.data = Drawing::WithGroup(r.data, 70, MkInt(on ? (f | bit) : (f & ~bit)));
      return nullptr;
    });
  }
  L.Define("VLA-PUT-LAYERON", 2, 2, [layerOf, vlaxBool](Interp& in, Args& a) -> V {
    TableRec& r = layerOf(in, a, "vla-put-layeron");
    const bool on = vlaxBool(in, a, 1);
    const int c = std::abs(Drawing::GroupInt(r.data, 62, 7));
    r.data = Drawing::WithGroup(r.data, 62, MkInt(on ? c : -c));
    return nullptr;
  });
  L.Define("VLA-PUT-PLOTTABLE", 2, 2, [layerOf, vlaxBool](Interp& in, Args& a) -> V {
    TableRec& r = layerOf(in, a, "vla-put-plottable");
    r.data = Drawing::WithGroup(r.data, 290, MkInt(vlaxBool(in, a, 1) ? 1 : 0));
    return nullptr;
  });
  // A layer's lineweight: a standard weight, or -3 (the default); -1
  // (BYLAYER) and -2 (BYBLOCK) mean the default for a layer.
  L.Define("VLA-PUT-LINEWEIGHT", 2, 2, [layerOf](Interp& in, Args& a) -> V {
    TableRec& r = layerOf(in, a, "vla-put-lineweight");
    int w = ArgInt(in, a, 1, "vla-put-lineweight");
    static const int valid[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    if (w == -1 || w == -2) w = -3;
    if (w != -3 && std::find(std::begin(valid), std::end(valid), w) == std::end(valid))
      in.Fail(QStringLiteral("Automation Error. Invalid lineweight %1").arg(w));
    r.data = Drawing::WithGroup(r.data, 370, MkInt(w));
    return nullptr;
  });
}

// A layout's plot device, style table and media, and the names to choose from.
void Session::DefineActiveXPlotSettings(const std::shared_ptr<ActiveXLayouts>& layouts) {
  Interp& L = lisp;
  auto layoutName = [](const Value& o) { return o.car ? o.car->s : QString(); };
  L.Define("VLA-GET-CONFIGNAME", 1, 1, [layouts, layoutName](Interp& in, Args& a) {
    return MkStr((*layouts)[layoutName(PluginObj(in, a, 0, "Layout"))].device);
  });
  L.Define("VLA-PUT-CONFIGNAME", 2, 2, [this, layouts, layoutName](Interp& in, Args& a) -> V {
    const QString n = layoutName(PluginObj(in, a, 0, "Layout"));
    const QString dev = ArgStr(in, a, 1, "vla-put-configname");
    bool known = dev.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0;
    for (const auto& d : scenario().devices)
      if (d.first.compare(dev, Qt::CaseInsensitive) == 0) known = true;
    if (!known) in.Fail(QStringLiteral("Automation Error. Invalid input: plot device \"%1\"").arg(dev));
    (*layouts)[n].device = dev;
    return nullptr;
  });
  L.Define("VLA-GET-STYLESHEET", 1, 1, [layouts, layoutName](Interp& in, Args& a) {
    return MkStr((*layouts)[layoutName(PluginObj(in, a, 0, "Layout"))].styleSheet);
  });
  L.Define("VLA-PUT-STYLESHEET", 2, 2, [layouts, layoutName](Interp& in, Args& a) -> V {
    (*layouts)[layoutName(PluginObj(in, a, 0, "Layout"))].styleSheet = ArgStr(in, a, 1, "vla-put-stylesheet");
    return nullptr;
  });
  L.Define("VLA-REFRESHPLOTDEVICEINFO", 1, 1, [this](Interp& in, Args& a) -> V {
    PluginObj(in, a, 0, "Layout");
    Log(QStringLiteral("vla-RefreshPlotDeviceInfo"));
    return nullptr;
  });
  auto names = [](const QStringList& l) {
    std::vector<V> items;
    for (const QString& s : l) items.push_back(MkStr(s));
    return PluginVla(QStringLiteral("Variant"), PluginVla(QStringLiteral("SafeArray"), MkList(items)));
  };
  L.Define("VLA-GETPLOTDEVICENAMES", 1, 1, [this, names](Interp& in, Args& a) {
    PluginObj(in, a, 0, "Layout");
    QStringList l;
    for (const auto& d : scenario().devices) l << d.first;
    return names(l);
  });
  L.Define("VLA-GETPLOTSTYLETABLENAMES", 1, 1, [this, names](Interp& in, Args& a) {
    PluginObj(in, a, 0, "Layout");
    return names(scenario().styleTables);
  });
  L.Define("VLA-GETCANONICALMEDIANAMES", 1, 1, [this, names, layouts, layoutName](Interp& in, Args& a) {
    const QString dev = (*layouts)[layoutName(PluginObj(in, a, 0, "Layout"))].device;
    for (const auto& d : scenario().devices)
      if (d.first.compare(dev, Qt::CaseInsensitive) == 0) return names(d.second);
    return names({});
  });
  L.Define("VLA-GETLOCALEMEDIANAME", 2, 2, [](Interp& in, Args& a) {
    PluginObj(in, a, 0, "Layout");
    return MkStr(ArgStr(in, a, 1, "vla-getlocalemedianame"));
  });
}

// Variants, safe arrays and the objects of entity names.
void Session::DefineActiveXVariants() {
  Interp& L = lisp;
  L.Define("VLAX-VARIANT-VALUE", 1, 1, [](Interp& in, Args& a) { return PluginObj(in, a, 0, "Variant").car; });
  L.Define("VLAX-SAFEARRAY->LIST", 1, 1, [](Interp& in, Args& a) { return PluginObj(in, a, 0, "SafeArray").car; });
  L.Define("VLAX-ENAME->VLA-OBJECT", 1, 1, [this](Interp& in, Args& a) {
    if (!a[0] || a[0]->t != VT::Ename || !dwg.Find(a[0]->h)) in.BadType(QStringLiteral("lentityp"), a[0]);
    return PluginVla(QStringLiteral("Entity"), nullptr, a[0]->h);
  });
  L.Define("VLAX-VLA-OBJECT->ENAME", 1, 1, [](Interp& in, Args& a) { return MkEname(PluginObj(in, a, 0, "Entity").h); });
  L.Define("VLAX-RELEASE-OBJECT", 1, 1, [](Interp& in, Args& a) -> V {
    PluginObj(in, a, 0, nullptr);
    return nullptr;
  });
}

}  // namespace plovit::cadsim
