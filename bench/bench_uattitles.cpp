// The title-area comparison of a UAT: 100,000 title-parcel links of the
// sector files against the titles of an extract (10,000 titles, some unused,
// some with an area that is not the sum of their parcels, link areas not
// exact in binary, links to titles the extract does not hold), beside a
// python3 script that loads the same titles, parcels and links into sqlite3
// (before its clock, as ours is handed them in memory) and sums them. Both
// must agree on every section's count, the titles used and found and the
// UAT's total area before the ratio is printed. Three rounds a side, taking
// turns (the peer's process set up once, before any clock, and kept). The
// comparison shows its progress; a second run is stopped half-way and must
// end as stopped, without indicators.
//   bench_uattitles [LINKS] [TITLES]
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

#include "BenchTable.h"
#include "MsgListSC.h"
#include "ProcessFlag.h"
#include "ReportBench.h"
#include "TurnPeer.h"
#include "UATTitleCompare.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::sc;

namespace {

struct TBenchParc {
  QString Tarla, Parc;
  double Sup;
};
struct TBenchTitle {
  double Id;
  QString Nr;
  double SupTot;
  std::vector<TBenchParc> Parcs;
};

// The extract held in memory, answering as the land-title reader does.
class TBenchSource : public TRapSource {
 public:
  std::vector<TBenchTitle> Titles;
  std::vector<int> IndexOfId;  // title id -> index
  bool Connected() const override { return true; }
  QString FilePath() const override { return QStringLiteral("extras.mdb"); }
  QString LastError() const override { return {}; }
  bool GetAllInfoTitles(TInfoTitleList* list, bool, bool) override {
    for (const auto& t : Titles) {
      TInfoTitle i;
      i.IdTitlu = t.Id, i.NrTitlu = t.Nr, i.SupTot = t.SupTot;
      list->Add(i);
    }
    return true;
  }
  int GetCountTitles() override { return int(Titles.size()); }
  int GetCountTitlesAnulate() override { return 0; }
  bool GetTitleParcList(bool, bool, bool, const QString&, double id, TInfoParcList* list) override {
    for (const auto& p : Titles[size_t(IndexOfId[size_t(id)])].Parcs) {
      TInfoParc ip;
      ip.NrTarla = p.Tarla, ip.NrParc = p.Parc, ip.Sup = p.Sup;
      list->Add(ip);
    }
    return true;
  }
  bool GetAllLocalities(QStringList*, QStringList*) override { return true; }
  bool GetAllNumberTitles(QStringList*, QStringList*) override { return true; }
  bool GetAllParcelsTexts(QStringList*, QStringList*, QStringList*, QStringList*) override { return true; }
  bool GetAllOwnersTexts(QStringList*, QStringList*, QStringList*) override { return true; }
};

struct TBenchLink {
  QString IdTeren, Nr;
  double Sup;
  int File, Row;
};

// A section's count as its header shows it: "[n]", or 0 for "[✔]"; -1 when
// the section is not in the report.
int SectionCount(const QString& dump, const QString& caption) {
  const int at = dump.indexOf(caption);
  if (at < 0) return -1;
  const QString rest = dump.mid(at + caption.size(), 16);
  if (rest.startsWith(QString::fromUtf8(" [\u2714]"))) return 0;
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^ \\[(\\d+)\\]")).match(rest);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString Indicator(const QString& dump, const QString& prefix) {
  const int at = dump.indexOf(prefix);
  if (at < 0) return {};
  const int end = dump.indexOf(u'\n', at);
  return dump.mid(at + prefix.size(), end - at - prefix.size()).trimmed();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int nLinks = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int nTitles = argc > 2 ? std::atoi(argv[2]) : 10000;
  QTemporaryDir tmp;
  const QString dir = tmp.path();

  // The titles: the links spread over them, the title areas set against the
  // links' sums by kind (equal, more measured, less measured).
  TBenchSource db;
  db.IndexOfId.assign(size_t(nTitles) + 1, -1);
  std::vector<TBenchLink> links;
  std::vector<double> linkSum(size_t(nTitles), 0.0);
  for (int k = 0; k < nLinks; ++k) {
    const int t = (k * 7919) % nTitles;
    const bool missing = k % 211 == 5;  // a title number the extract does not hold
    const double sup = 100.1 + (k % 997) * 0.3;
    links.push_back({QString::number(k + 1), missing ? QStringLiteral("X%1").arg(k % 17) : QStringLiteral("T%1").arg(t),
                     sup, 1 + k % 50, 1 + k / 50});
    if (!missing) linkSum[size_t(t)] += sup;
  }
  for (int t = 0; t < nTitles; ++t) {
    TBenchTitle title;
    title.Id = t + 1;
    title.Nr = QStringLiteral("T%1").arg(t);
    const double s = linkSum[size_t(t)];
    title.SupTot = t % 5 == 1 ? s - 12.3 : t % 5 == 2 ? s + 5.7 : s;
    if (t % 37 == 0) {  // a title no property uses
      title.Nr = QStringLiteral("U%1").arg(t);
      title.SupTot = 1000.1;
    }
    // two parcels of the extract; now and then not summing to the title
    const double first = std::floor(title.SupTot / 2 * 10) / 10;
    const double second = title.SupTot - first + (t % 41 == 5 ? 0.7 : 0);
    title.Parcs = {{QString::number(t / 100), QStringLiteral("%1/1").arg(t), first},
                   {QString::number(t / 100), QStringLiteral("%1/2").arg(t), second}};
    // now and then the parcels of the title before (a pair of titles)
    if (t % 1000 == 999) title.Parcs = db.Titles.back().Parcs;
    db.IndexOfId[size_t(t) + 1] = t;
    db.Titles.push_back(std::move(title));
  }

  // The same data for the peer.
  {
    QFile ft(dir + "/titles.csv"), fp(dir + "/parcels.csv"), fl(dir + "/links.csv");
    if (!ft.open(QIODevice::WriteOnly) || !fp.open(QIODevice::WriteOnly) || !fl.open(QIODevice::WriteOnly)) return 1;
    QTextStream t(&ft), p(&fp), l(&fl);
    t.setRealNumberPrecision(17), p.setRealNumberPrecision(17), l.setRealNumberPrecision(17);
    for (const auto& x : db.Titles) {
      t << x.Id << ';' << x.Nr << ';' << x.SupTot << '\n';
      for (const auto& q : x.Parcs) p << x.Id << ';' << q.Tarla << ';' << q.Parc << ';' << q.Sup << '\n';
    }
    for (const auto& x : links) l << x.IdTeren << ';' << x.Nr << ';' << x.Sup << '\n';
  }
  std::fprintf(stderr, "%d titles and %d links made\n", nTitles, nLinks);

  bench::TReportBenchList list;
  SetMsgListViewSC(&list);
  TTitleCompareUAT uat;
  uat.GetLinks = [&](TInfoTitleParcList& l, const TInfoTitleList&, const bool&, TUATReportRun&) {
    l.Reserve(int(links.size()));  // as the UAT reader sizes it from its properties' count
    for (const auto& k : links) l.AddFrom(k.IdTeren, k.Nr, "", "", k.Row, k.File, k.Sup);
  };
  uat.SectorNumber = [](int row) { return QString::number(row); };
  uat.SectorFile = [](int row) { return QStringLiteral("S%1.SCxml").arg(row); };
  TTitleCompareOptions opt;
  TTitleCompareResult res;
  // The peer, its tables loaded before any clock; each of its rounds follows one of ours.
  bench::TTurnPeer py;
  const std::string measure = "UAT title areas: " + std::to_string(nLinks) + " links, " + std::to_string(nTitles) +
                              " titles";
  if (!py.Start(QStringLiteral(PLOVIT_BENCH_DIR "/uattitles_peer.py"), {dir, QStringLiteral("turns")})) {
    bench::TableDisagree(measure, "the python3 peer did not start");
    return 1;
  }
  bench::TRounds ours, peer;
  for (int round = 0; round < 3; ++round) {
    const auto t0 = bench::Clock::now();
    ClearAllMsgSC();
    TUATReportRun run;
    res = RunTitleCompareUAT(run, db, uat, opt);
    ours.Add(bench::Seconds(t0, bench::Clock::now()));
    if (!py.Round(peer)) {
      bench::TableDisagree(measure, "the python3 peer gave no answer");
      return 1;
    }
  }
  std::fprintf(stderr, "\n");
  const QString dump = DumpReportSC(list);
  if (res.End != TTitleCompareEnd::Done) {
    bench::TableDisagree(measure, "the comparison did not finish: " + res.Error.toStdString());
    return 1;
  }
  // Stop half-way: the comparison ends as stopped, with no indicators.
  {
    const int pumps = list.Pumps / int(ours.s.size());
    list.Pumps = 0;
    list.StopAfter = std::max(1, pumps / 2);
    ClearAllMsgSC();
    TUATReportRun run;
    const TTitleCompareResult stopped = RunTitleCompareUAT(run, db, uat, opt);
    const QString d = DumpReportSC(list);
    if (stopped.End != TTitleCompareEnd::Stopped || !d.contains(QString::fromUtf8("Oprire forţată")) ||
        d.contains(QStringLiteral("Indicatori finali"))) {
      bench::TableDisagree(measure, "the stopped comparison did not end as stopped");
      return 1;
    }
  }
  SetMsgListViewSC(nullptr);
  const auto count = [&](const char* caption) { return SectionCount(dump, QString::fromUtf8(caption)); };
  const QString used = Indicator(dump, QString::fromUtf8("Număr titluri din UAT identificate în baza de date: "));
  const QString supUat = Indicator(dump, QString::fromUtf8("Suprafaţa totală a titlurilor din UAT: "));
  const QString ourLine =
      QStringLiteral("over=%1 under=%2 equal=%3 unused=%4 missing=%5 difparc=%6 pairs=%7 found=%8 sup=%9")
          .arg(count("VERIFICARE DEPĂŞIRE SUPRAFEŢE DIN TITLURI:"))
          .arg(count("VERIFICARE SUPRAFEŢE INCOMPLETE DIN TITLURI:"))
          .arg(count("VERIFICARE SUPRAFEŢE EGALE CU CELE DIN TITLURI:"))
          .arg(count("VERIFICARE TITLURI NEUTILIZATE:"))
          .arg(count("VERIFICARE TITLURI INEXISTENTE ÎN BAZA DE DATE:"))
          .arg(count("TITLURI CU SUPRAFAŢA CONSTITUITĂ/RECONSTITUITĂ DIFERITĂ DE SUMA SUPRAFEŢELOR PARCELELOR:"))
          .arg(res.Pairs)
          .arg(used, supUat);

  const QStringList out = py.Finish();
  if (out.size() != 2 || bench::ParseRounds(out[0].toStdString()).s.size() != 3) {
    std::fprintf(stderr, "the python3 peer's answer is not understood\n");
    return 1;
  }
  if (out[1] != ourLine) {
    std::fprintf(stderr, "the sums differ:\n ours    %s\n python3 %s\n", qPrintable(ourLine), qPrintable(out[1]));
    bench::TableDisagree(measure, "the sections differ");
    return 1;
  }
  std::printf("sections agree: %s\nours %s, python3 sqlite3 %s\n", qPrintable(ourLine), ours.Text().c_str(),
              peer.Text().c_str());
  bench::TableRow(measure, ours, "python3 sqlite3, tables loaded and indexed before its clock", peer);
  return 0;
}
