// The named object dictionary of the simulated CAD: namedobjdict, dictsearch
// and dictadd over XRECORD objects that entmakex makes (groups kept as
// given, without 0 and 100), and entdel of such a record. Entities still
// go through entmake; the DATE system variable is the Julian date.
#include "Session.h"

#include <QDateTime>

#include <map>
#include <memory>

namespace plovit::cadsim {

namespace {

struct SessionDictState {
  uint64_t root = 0;
  std::map<QString, uint64_t> entries;  // key (upper case) -> record
  std::map<uint64_t, V> records;        // live XRECORD objects and their groups
};

bool SessionDictIsXrecord(const V& list) {
  for (const V& g : ToVector(list))
    if (g && g->t == VT::Cons && g->car && g->car->t == VT::Int && g->car->i == 0)
      return g->cdr && g->cdr->t == VT::Str && g->cdr->s.compare(QLatin1String("XRECORD"), Qt::CaseInsensitive) == 0;
  return false;
}

}  // namespace

// The Julian date with the fraction of the day, as the DATE variable holds it.
double SessionJulianDate() {
  const QDateTime now = QDateTime::currentDateTime();
  const double day = now.time().msecsSinceStartOfDay() / 86400000.0;
  return double(now.date().toJulianDay()) + day;
}

void SessionDefineDictionary(Session& s) {
  auto st = std::make_shared<SessionDictState>();
  Interp& L = s.lisp;
  auto root = [st, &s]() {
    if (!st->root) st->root = s.dwg.namedDict ? s.dwg.namedDict : s.dwg.NewHandle();
    return st->root;
  };
  L.Define("NAMEDOBJDICT", 0, 0, [root](Interp&, Args&) { return MkEname(root()); });
  auto checkDict = [root](Interp& in, const V& d, const char* fn) {
    if (!d || d->t != VT::Ename) in.BadType(QStringLiteral("lentityp"), d);
    if (d->h != root()) in.Fail(QStringLiteral("%1: not a dictionary").arg(QLatin1String(fn)));
  };
  L.Define("DICTSEARCH", 2, 3, [st, checkDict](Interp& in, Args& a) -> V {
    checkDict(in, a[0], "dictsearch");
    const auto it = st->entries.find(ArgStr(in, a, 1, "dictsearch").toUpper());
    if (it == st->entries.end()) return nullptr;
    const auto rec = st->records.find(it->second);
    if (rec == st->records.end()) return nullptr;
    std::vector<V> out{MkCons(MkInt(-1), MkEname(rec->first)), MkCons(MkInt(0), MkStr(QStringLiteral("XRECORD"))),
                       MkCons(MkInt(5), MkStr(QString::number(rec->first, 16).toUpper())),
                       MkCons(MkInt(100), MkStr(QStringLiteral("AcDbXrecord")))};
    for (const V& g : ToVector(rec->second)) out.push_back(g);
    return MkList(out);
  });
  L.Define("DICTADD", 3, 3, [st, checkDict](Interp& in, Args& a) -> V {
    checkDict(in, a[0], "dictadd");
    const QString key = ArgStr(in, a, 1, "dictadd").toUpper();
    if (!a[2] || a[2]->t != VT::Ename) in.BadType(QStringLiteral("lentityp"), a[2]);
    if (!st->records.count(a[2]->h)) return nullptr;
    const auto it = st->entries.find(key);
    if (it != st->entries.end() && st->records.count(it->second)) return nullptr;  // the key is taken
    st->entries[key] = a[2]->h;
    return a[2];
  });
  // entmakex and entdel keep their work for entities and learn the records.
  const SubrFn oldMakex = L.FindSubr(QStringLiteral("ENTMAKEX"))->fn;
  const SubrFn oldDel = L.FindSubr(QStringLiteral("ENTDEL"))->fn;
  L.Define("ENTMAKEX", 0, 1, [st, &s, oldMakex](Interp& in, Args& a) -> V {
    const V list = a.empty() ? nullptr : a[0];
    if (list && list->t == VT::Cons && SessionDictIsXrecord(list)) {
      std::vector<V> groups;
      for (const V& g : ToVector(list)) {
        if (!g || g->t != VT::Cons || !g->car || g->car->t != VT::Int) return nullptr;
        if (g->car->i != 0 && g->car->i != 100) groups.push_back(g);
      }
      const uint64_t h = s.dwg.NewHandle();
      st->records[h] = MkList(groups);
      return MkEname(h);
    }
    return oldMakex(in, a);
  });
  L.Define("ENTDEL", 1, 1, [st, oldDel](Interp& in, Args& a) -> V {
    if (a[0] && a[0]->t == VT::Ename && st->records.erase(a[0]->h)) {
      for (auto it = st->entries.begin(); it != st->entries.end();)
        it = it->second == a[0]->h ? st->entries.erase(it) : std::next(it);
      return a[0];
    }
    return oldDel(in, a);
  });
}

}  // namespace plovit::cadsim
