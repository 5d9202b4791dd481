// The classification of a sector's land parcels against a limit: 20,000
// parcels on a grid, a limit of 2,000 vertices winding through them, each
// parcel wholly inside, cut or wholly outside, beside GEOS's prepared
// geometry deciding the same (covers / intersects); and a criteria search
// over a sector file of 20,000 properties (a tarla OR a range of areas)
// beside python3's sqlite3 with the same WHERE over the same rows, indexed
// on both searched columns as ours keeps its criteria index. A row is
// printed only when both sides give the same lists.
#include "BenchTable.h"
#include "Parcela.h"
#include "PreparedLimit.h"
#include "QuerySC.h"
#include "VudGlobals.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <atomic>
#include <set>

#include "FileDocCad.h"
#include "FilterImob.h"
#include "Imobil.h"
#include "Imobile.h"
#include <cmath>
#include <cstdio>
#include <geos_c.h>
#include <memory>
#include <vector>

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using Pts = std::vector<std::pair<double, double>>;

namespace {

GEOSGeometry* Geos(GEOSContextHandle_t h, const Pts& pts) {
  GEOSCoordSequence* cs = GEOSCoordSeq_create_r(h, unsigned(pts.size() + 1), 2);
  for (size_t i = 0; i <= pts.size(); ++i)
    GEOSCoordSeq_setXY_r(h, cs, unsigned(i), pts[i % pts.size()].first, pts[i % pts.size()].second);
  return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, cs), nullptr, 0);
}

std::unique_ptr<TParcela> Parcel(const Pts& pts) {
  auto p = std::make_unique<TParcela>();
  for (auto [x, y] : pts) p->AddPoint(x, y);
  p->SetMinMaxForAllPoints();
  return p;
}

// The criteria search over 20,000 rows beside sqlite3.
int SearchBench() {
  const int n = 20000;
  TFileDocCad file(true);
  file.SetStringsGridRowsSize(n + 1);
  QTemporaryDir tmp;
  QFile csv(tmp.filePath("rows.csv"));
  if (!csv.open(QIODevice::WriteOnly)) return 1;
  QRandomGenerator gen(128);
  for (int r = 1; r <= n; ++r) {
    TImobil im;
    im.FImobilType = kImobCadGen;
    auto* land = new TParcela;
    land->SetIsTeren(true);
    TSubParcela sp;
    sp.FNrTarla = QStringLiteral("T%1").arg(gen.bounded(200));
    sp.FNrParcela = QString::number(r);
    sp.Smas = double(gen.bounded(2000));
    land->SubParceleList.Add(sp);
    im.Parcele.Add(land);
    file.Rows().SetCell(wcIdTeren, r, QString::number(r));
    file.Rows().SetCell(wcImobil, r, im.SaveToCsvString(u','));
    csv.write(QStringLiteral("%1;%2;%3\n").arg(r).arg(sp.FNrTarla).arg(sp.Smas, 0, 'f', 2).toUtf8());
  }
  csv.close();
  TFilterImob f;
  f.Clear();
  f.LstNrTarla = {QStringLiteral("T7")};
  f.SupMin = 500;
  f.SupMax = 520;
  std::atomic<bool> cont{true};
  std::set<int> ours;
  // As the sector editor searches: its criteria index kept from one search
  // to the next (the first search reads every row's keys and what a listed
  // row's heading shows), no copy of the listed lands asked for. The lands'
  // IDs compared with sqlite3's come from the searches that copy them (as
  // the UAT editor's search does), timed apart.
  TCriteriaIndexSC index;
  auto search = [&] {
    TImobile sel;
    int found = 0, all = 0;
    BuildPropertyCriteria(QString(), &f, nullptr, &file, nullptr, {}, found, all, &sel, cont, &index);
    ours.clear();
    for (int i = 0; i < sel.Count(); ++i) ours.insert(sel.GetImobil(i)->FIdTeren.section(u',', 0, 0).toInt());
  };
  int editorFound = -1;
  auto editorSearch = [&] {
    int found = 0, all = 0;
    BuildPropertyCriteria(QString(), &f, nullptr, &file, nullptr, {}, found, all, nullptr, cont, &index);
    editorFound = found;
  };
  const double tFirst = plovit::bench::BestOf(1, search);
  const double tSel = plovit::bench::BestOf(3, search);
  // The peer keeps what ours keeps: an index over the two searched columns,
  // built before its clock as ours is built by the first search. Five rounds
  // a side, the median counts.
  const plovit::bench::TRounds ours5 = plovit::bench::TimeRounds(5, editorSearch);
  const char* script =
      "import sys,time,sqlite3\n"
      "db=sqlite3.connect(':memory:')\n"
      "db.execute('create table r(id integer, tarla text, sup real)')\n"
      "rows=[l.rstrip('\\n').split(';') for l in open(sys.argv[1],encoding='utf-8')]\n"
      "db.executemany('insert into r values(?,?,?)',[(int(a),b,float(c)) for a,b,c in rows])\n"
      "db.execute('create index r_tarla on r(tarla)')\n"
      "db.execute('create index r_sup on r(sup)')\n"
      "db.execute('analyze')\n"
      "q='select id from r where tarla=? or (sup>=? and sup<=?) order by id'\n"
      "times=[]\n"
      "for _ in range(5):\n"
      "  t=time.perf_counter()\n"
      "  ids=[x[0] for x in db.execute(q,('T7',500,520))]\n"
      "  times.append(time.perf_counter()-t)\n"
      "print(' '.join(map(str,times)))\n"
      "print(' '.join(map(str,ids)))\n"
      "print(' '.join(r[3] for r in db.execute('explain query plan '+q,('T7',500,520))))\n";
  QProcess py;
  py.start(QString::fromLatin1(plovit::bench::PeerPython()), {"-c", script, csv.fileName()});
  const std::string measure = "criteria search, 20,000 properties (tarla or area range)";
  if (!py.waitForFinished(600000) || py.exitCode() != 0) {
    plovit::bench::TableDisagree(measure, "python3 sqlite3 did not run");
    return 1;
  }
  const QList<QByteArray> out = py.readAllStandardOutput().split('\n');
  std::set<int> peer;
  for (const QByteArray& id : out.value(1).split(' '))
    if (!id.isEmpty()) peer.insert(id.toInt());
  std::printf("criteria search: %zu properties found by ours (%d as the sector editor searches), %zu by sqlite3 "
              "(plan: %s); ours %s (with a copy of each listed land %.4f s; the first search, which reads every "
              "row, %.4f s)\n",
              ours.size(), editorFound, peer.size(), out.value(2).constData(), ours5.Text().c_str(), tSel, tFirst);
  if (ours != peer || ours.empty() || editorFound != int(ours.size())) {
    plovit::bench::TableDisagree(measure, "the lists of properties differ");
    return 1;
  }
  plovit::bench::TableRow(measure, ours5, "python3 sqlite3, indexed on tarla and area",
                          plovit::bench::ParseRounds(out.value(0).toStdString()));
  return 0;
}

}  // namespace

int main() {
  ResetVudGlobals();
  const double x0 = 500000, y0 = 400000;
  // 200 x 100 parcels of 18 x 18 m on a 20 m grid.
  std::vector<Pts> parcels;
  for (int i = 0; i < 200; ++i)
    for (int j = 0; j < 100; ++j) {
      const double x = x0 + 20 * i + 1, y = y0 + 20 * j + 1;
      parcels.push_back({{x, y}, {x + 18, y}, {x + 18, y + 18}, {x, y + 18}});
    }
  // A wavy closed limit of 2,000 vertices around the middle of the grid.
  Pts limit;
  const double cx = x0 + 2000, cy = y0 + 1000;
  for (int k = 0; k < 2000; ++k) {
    const double a = 2 * M_PI * k / 2000;
    const double r = 700 + 150 * std::sin(7 * a) + 0.37;
    limit.push_back({cx + 1.6 * r * std::cos(a), cy + 0.8 * r * std::sin(a)});
  }
  auto lim = Parcel(limit);
  std::vector<std::unique_ptr<TParcela>> ours;
  for (const Pts& p : parcels) ours.push_back(Parcel(p));

  std::vector<int> a(parcels.size()), b(parcels.size());
  GEOSContextHandle_t h = GEOS_init_r();
  std::vector<GEOSGeometry*> gp;
  for (const Pts& p : parcels) gp.push_back(Geos(h, p));
  GEOSGeometry* gl = Geos(h, limit);
  // Three rounds, the sides taking turns, each side's geometries built
  // before. Ours as the sector's passes do: the limit prepared once, then
  // every parcel; GEOS the same way with its prepared geometry.
  plovit::bench::TRounds tOurs, tGeos;
  for (int round = 0; round < 3; ++round) {
    tOurs.Add(plovit::bench::BestOf(1, [&] {
      const TPreparedLimit prep(*lim);
      for (size_t i = 0; i < ours.size(); ++i) a[i] = int(ClassifyParcelSC(*ours[i], prep, true, true).Pos());
    }));
    tGeos.Add(plovit::bench::BestOf(1, [&] {
      const GEOSPreparedGeometry* prep = GEOSPrepare_r(h, gl);
      for (size_t i = 0; i < gp.size(); ++i) {
        const bool covered = GEOSPreparedCovers_r(h, prep, gp[i]) == 1;
        const bool meets = covered || GEOSPreparedIntersects_r(h, prep, gp[i]) == 1;
        b[i] = int(covered ? TPosSC::Inside : meets ? TPosSC::Cut : TPosSC::Outside);
      }
      GEOSPreparedGeom_destroy_r(h, prep);
    }));
  }
  int differ = 0, counts[4] = {};
  for (size_t i = 0; i < a.size(); ++i) {
    differ += a[i] != b[i];
    ++counts[a[i]];
  }
  for (GEOSGeometry* g : gp) GEOSGeom_destroy_r(h, g);
  GEOSGeom_destroy_r(h, gl);
  GEOS_finish_r(h);
  std::printf("classification of %zu parcels against %zu vertices: inside %d, cut %d, outside %d; ours %s, GEOS "
              "prepared %s\n",
              parcels.size(), limit.size(), counts[1], counts[2], counts[3], tOurs.Text().c_str(),
              tGeos.Text().c_str());
  const std::string measure = "classification, 20,000 parcels against a 2,000-vertex limit";
  if (differ) {
    plovit::bench::TableDisagree(measure, std::to_string(differ) + " parcels classified otherwise");
    return 1;
  }
  plovit::bench::TableRow(measure, tOurs,
                          "GEOS in process: the limit prepared inside its clock, covers then intersects per parcel, "
                          "the polygons built before",
                          tGeos);
  return SearchBench();
}
