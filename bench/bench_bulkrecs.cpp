// The model registration added to every row of a 10,000-row sector (one
// registration per person at 1/N, after the last position of part II) and
// the persons sorted by name with every registration re-pointed, beside
// python3's sqlite3 doing the same insert and re-pointing over the same rows,
// read from their texts into tables and written out again within its clock
// (as ours reads and writes the rows' cells). The row is printed only when both sides give the same
// registration count per row and the same person named by every
// registration.
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchTable.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "Imobil.h"
#include "Parcela.h"
#include "PersonList.h"
#include "QuotaVUD.h"
#include "RegistrationList.h"
#include "SCBulkRecs.h"
#include "VudGlobals.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct TRowCells {
  QString imob, pers, deeds, regs;
};

// What each registration of a row names, by index and checksum, in order.
QString Named(const TWorkRowStore& rows, int r) {
  const TWorkRecord& rec = rows.Record(r);
  const TPersonList& p = rec.Persons;
  const TRegistrationList& l = rec.Registrations;
  QStringList out;
  for (const TRegistration& g : l.Items()) {
    QStringList names;
    for (size_t e = 0; e < g.LstRefPersIndex.size(); ++e) {
      const int i = g.LstRefPersIndex[e];
      names << (i >= 0 && i < p.Count() && p.GetPerson(i).GetIdChkSum() == g.LstRefPersChkSum[e]
                    ? p.GetPerson(i).LastName()
                    : QStringLiteral("?"));
    }
    out << QString::number(g.Position) + u':' + names.join(u'+');
  }
  out.sort();
  return out.join(u' ');
}

}  // namespace

int main() {
  ResetVudGlobals();
  const int n = 10000;
  QRandomGenerator gen(125);
  QTemporaryDir tmp;
  QFile persFile(tmp.filePath("pers.csv")), regFile(tmp.filePath("regs.csv"));
  if (!persFile.open(QIODevice::WriteOnly) || !regFile.open(QIODevice::WriteOnly)) return 1;
  std::vector<TRowCells> cells(n + 1);
  const QStringList last = {"Pop", "Albu", "Zet", "Ionescu", "Marin", "Dinu", "Stan", "Radu"};
  TImobil im;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  im.Parcele.Add(land);
  const QString imob = im.SaveToCsvString(u',');
  TDeedList deeds;
  TDeed d;
  d.FDeedType = 1, d.Number = QStringLiteral("7"), d.Data = 45000;
  deeds.Add(d, false);
  const QString deedsCsv = deeds.SaveToCsvString(u',');
  for (int r = 1; r <= n; ++r) {
    TPersonList p;
    const int np = 1 + int(gen.bounded(4));
    for (int k = 0; k < np; ++k) {
      TPerson x;
      x.PersType = pkFizica;
      x.SetLastName(last[int(gen.bounded(last.size()))] + QString::number(gen.bounded(50)));
      x.SetFirstName(QStringLiteral("Ion"));
      p.Add(x);
      persFile.write(QStringLiteral("%1;%2;%3\n").arg(r).arg(k).arg(x.LastName()).toUtf8());
    }
    TRegistrationList l;
    int pos = 0;
    for (int k = 0, nr = int(gen.bounded(3)); k < nr; ++k) {
      TRegistration g;
      g.LBPartType = 2, g.RegType = kRegIntab, g.RightIndex = 3;
      pos += 1 + int(gen.bounded(3));  // gaps in the positions
      g.Position = pos;
      const int who = int(gen.bounded(np));
      g.AddRefPers(who, p.GetPerson(who).GetIdChkSum());
      l.Add(g);
      regFile.write(QStringLiteral("%1;%2;%3\n").arg(r).arg(pos).arg(who).toUtf8());
    }
    cells[size_t(r)] = {imob, p.SaveToCsvString(u','), deedsCsv, l.Count() ? l.SaveToCsvString(u',') : QString()};
  }
  persFile.close();
  regFile.close();

  TRegistration model;
  model.LBPartType = 2, model.RegType = kRegIntab, model.RightIndex = 3, model.QuotaPartsType = 1;
  model.RefDeedIndex = 0;
  model.LstRefParc << QStringLiteral("TEREN");
  plovit::bench::TRounds ours, adds, sorts;
  QStringList counts, named;
  for (int round = 0; round < 3; ++round) {
    TMemRowStore rows(kSectorColCount, n + 1);
    for (int r = 1; r <= n; ++r) {
      rows.SetCell(wcImobil, r, cells[size_t(r)].imob);
      rows.SetCell(wcPersoane, r, cells[size_t(r)].pers);
      rows.SetCell(wcActe, r, cells[size_t(r)].deeds);
      rows.SetCell(wcInscrieri, r, cells[size_t(r)].regs);
    }
    const auto t0 = plovit::bench::Clock::now();
    const TSCBulkCounts a = AddModelRegSC(rows, 1, n, model);
    const auto t1 = plovit::bench::Clock::now();
    const TSCBulkCounts s = SortPersSC(rows, 1, n, false);
    const auto t2 = plovit::bench::Clock::now();
    ours.Add(plovit::bench::Seconds(t0, t2));
    adds.Add(plovit::bench::Seconds(t0, t1));
    sorts.Add(plovit::bench::Seconds(t1, t2));
    if (round == 0) {
      std::printf("ours: %d registrations added over %d rows, %d rows sorted\n", a.Count, a.Rows, s.Count);
      for (int r = 1; r <= n; ++r) {
        counts << QString::number(rows.Record(r).Registrations->Count());
        named << Named(rows, r);
      }
    }
  }
  // The peer's clock covers what ours does: the rows read from their texts
  // into its tables, the insert and the re-pointing, and every row's persons
  // and registrations written out again as text.
  const char* script =
      "import sys,time,sqlite3\n"
      "def run():\n"
      "  t=time.perf_counter()\n"
      "  P=[l.rstrip('\\n').split(';') for l in open(sys.argv[1],encoding='utf-8')]\n"
      "  G=[l.rstrip('\\n').split(';') for l in open(sys.argv[2],encoding='utf-8')]\n"
      "  db=sqlite3.connect(':memory:')\n"
      "  db.execute('create table p(r integer, i integer, name text)')\n"
      "  db.execute('create table g(r integer, pos integer, who integer)')\n"
      "  db.executemany('insert into p values(?,?,?)',[(int(a),int(b),c) for a,b,c in P])\n"
      "  db.executemany('insert into g values(?,?,?)',[(int(a),int(b),int(c)) for a,b,c in G])\n"
      "  db.execute('create index pi on p(r,i)'); db.execute('create index gi on g(r)')\n"
      "  db.execute('insert into g select p.r, coalesce((select max(pos) from g where g.r=p.r),0)+1+p.i, p.i from p')\n"
      "  db.execute('create table o as select r, i, row_number() over (partition by r order by name||char(73,111,110), i)-1 as ni from p')\n"
      "  db.execute('create index oi on o(r,i)')\n"
      "  db.execute('update g set who=(select ni from o where o.r=g.r and o.i=g.who)')\n"
      "  db.execute('update p set i=(select ni from o where o.r=p.r and o.i=p.i)')\n"
      "  pers=[';'.join(str(v) for v in x) for x in db.execute('select r,i,name from p order by r,i')]\n"
      "  regs=[';'.join(str(v) for v in x) for x in db.execute('select r,pos,who from g order by r,pos')]\n"
      "  el=time.perf_counter()-t\n"
      "  return db,el,len(pers)+len(regs)\n"
      "times=[]\n"
      "for _ in range(3):\n"
      "  db,el,written=run(); times.append(el)\n"
      "print(' '.join('%.6f'%x for x in times))\n"
      "cnt=dict(db.execute('select r,count(*) from g group by r'))\n"
      "print(' '.join(str(cnt.get(r,0)) for r in range(1,int(sys.argv[3])+1)))\n"
      "names={(r,i):nm for r,i,nm in db.execute('select r,i,name from p')}\n"
      "rows={}\n"
      "for r,pos,who in db.execute('select r,pos,who from g'): rows.setdefault(r,[]).append('%d:%s'%(pos,names[(r,who)]))\n"
      "for r in range(1,int(sys.argv[3])+1): print(' '.join(sorted(rows.get(r,[]))))\n";
  QProcess py;
  py.start(QString::fromLatin1(plovit::bench::PeerPython()), {"-c", script, persFile.fileName(), regFile.fileName(), QString::number(n)});
  const std::string measure = "model registration on 10,000 rows and the person sort re-pointing them";
  if (!py.waitForFinished(600000) || py.exitCode() != 0) {
    plovit::bench::TableDisagree(measure, "python3 sqlite3 did not run");
    return 1;
  }
  const QList<QByteArray> out = py.readAllStandardOutput().split('\n');
  const QString peerCounts = QString::fromUtf8(out.value(1));
  if (peerCounts != counts.join(u' ')) {
    plovit::bench::TableDisagree(measure, "the registration counts per row differ");
    return 1;
  }
  for (int r = 1; r <= n; ++r)
    if (QString::fromUtf8(out.value(1 + r)) != named[r - 1]) {
      std::printf("row %d: ours %s, sqlite3 %s\n", r, qPrintable(named[r - 1]), out.value(1 + r).constData());
      plovit::bench::TableDisagree(measure, "a registration names another person");
      return 1;
    }
  const plovit::bench::TRounds peer = plovit::bench::ParseRounds(out.value(0).toStdString());
  if (peer.s.size() != 3) {
    plovit::bench::TableDisagree(measure, "python3 sqlite3 gave no round times");
    return 1;
  }
  std::printf("ours %s (registrations added %s, persons sorted %s)\n", ours.Text().c_str(), adds.Text().c_str(),
              sorts.Text().c_str());
  plovit::bench::TableRow(measure, ours, "python3 sqlite3, indexed tables, the rows read and written in its clock",
                          peer);
  return 0;
}
