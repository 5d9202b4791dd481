// Deed normalisers over a sector-sized deed list with repeats: one shared
// pair of normalisers (with their memory) beside a plain python script doing
// the same normalisation (deednorm_peer.py, the same rules over the same
// built-in tables, with its own memory). Every deed's result must be the same
// on both sides, and the same as a fresh pair per deed gives, before the
// ratio is printed.
#include <QFile>
#include <algorithm>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "BenchTable.h"
#include "FiltruAutAct.h"
#include "FiltruNrAct.h"
#include "VudGlobals.h"

namespace {

struct BenchDeed {
  QString number, authority;
  int16_t type;
};

// About 1,200 deeds of a sector: 120 distinct deeds, each on many properties.
std::vector<BenchDeed> BenchDeedList() {
  const char* kinds[] = {"TP ", "Titlu de proprietate nr. ", "C.V.C. ", "CONTRACT DE VANZARE CUMPARARE AUT. NR. ",
                         "S.C. ", "HCL ", "TESTAMENT ", "CERTIFICAT DE MOSTENITOR ", "EXTRAS ", "DECIZIA "};
  const char* auts[] = {"BNP POPESCU ION", "PRIMARIA COMUNEI FLORESTI", "Comisia Judeteana Cluj", "OCPI CLUJ",
                        "JUDECATORIA CLUJ NAPOCA", "B.N.P. POP", "CONSILIUL LOCAL AL COM. FLORESTI",
                        "TRIBUNALUL CLUJ", "C.J. CLUJ", "SPN ASOCIATI"};
  std::vector<BenchDeed> out;
  // Spellings each rule meets: diacritics, copies, dashes and separators,
  // courts, notaries, plain numbers, an empty authority.
  const BenchDeed odd[] = {
      {QStringLiteral("Copie xerox TP 12/2003"), QStringLiteral("Comisia Judeţeană Cluj"), 0},
      {QStringLiteral("copie fidelă C.V.C. nr. 45 din 2001"), QStringLiteral("B.N.P. Ionescu – Pop"), 2},
      {QStringLiteral("Sentinţa civilă nr.1234/2010"), QStringLiteral("Judecătoria Cluj-Napoca"), 5},
      {QStringLiteral("decizia  nr 7;8,,9"), QStringLiteral("Tribunalul Cluj ; secţia civilă"), 5},
      {QStringLiteral("1234/2001"), QStringLiteral("OCPI Cluj"), 0},
      {QStringLiteral("  /  extras CF 556 - 2"), QString(), 0},
      {QStringLiteral("Testament aut. 88"), QStringLiteral("BNP Mureşan"), 2},
      {QStringLiteral("HCL  12 din 05.03.2020"), QStringLiteral("Consiliul Local al Comunei Floreşti judeţul Cluj"), 1},
      {QStringLiteral("certificat de moştenitor (suplimentar) 3"), QStringLiteral("S.P.N. Asociaţi"), 2},
      {QStringLiteral("contract de donaţie 19/1999"), QStringLiteral("notariat de stat"), 2},
      {QStringLiteral("act"), QStringLiteral("Primăria Floreşti"), 0},
      {QStringLiteral("T.P. 77 + 78"), QStringLiteral("c.j. cluj"), 0},
  };
  for (int rep = 0; rep < 10; ++rep) {
    for (int i = 0; i < 120; ++i)
      out.push_back({QString::fromUtf8(kinds[i % 10]) + QString::number(100 + i * 7) + QStringLiteral("/2001"),
                     QString::fromUtf8(auts[(i / 10) % 10]), static_cast<int16_t>(i % 3 == 0 ? 2 : 0)});
    for (const BenchDeed& d : odd) out.push_back(d);
  }
  return out;
}

QString BenchNormalise(plovit::cadastre::TFiltruNrAct& nr, plovit::cadastre::TFiltruAutAct& aut, const BenchDeed& d) {
  QString n = d.number;
  const QString a = aut.FilterAuthority(d.authority, QStringLiteral("Floreşti"));
  const int16_t t = nr.FindFirstNameDeedType(n, a, d.type, n);
  return n + u'|' + QString::number(t) + u'|' + a;
}

}  // namespace

int main() {
  using namespace plovit;
  cadastre::ResetVudGlobals();
  const std::vector<BenchDeed> deeds = BenchDeedList();
  std::vector<QString> shared, fresh;
  const bench::TRounds tShared = bench::TimeRounds(3, [&] {
    shared.clear();
    cadastre::TFiltruNrAct nr(nullptr);
    cadastre::TFiltruAutAct aut(nullptr);
    for (const BenchDeed& d : deeds) shared.push_back(BenchNormalise(nr, aut, d));
  });
  // The last repetition, answered from memory by the shared pair, again
  // with a fresh pair per deed: the memory changes no result.
  const size_t lastRep = deeds.size() - deeds.size() / 10;
  for (size_t i = lastRep; i < deeds.size(); ++i) {
    cadastre::TFiltruNrAct nr(nullptr);
    cadastre::TFiltruAutAct aut(nullptr);
    fresh.push_back(BenchNormalise(nr, aut, deeds[i]));
  }
  std::printf("deeds %zu: shared normalisers %s\n", deeds.size(), tShared.Text().c_str());
  const std::string measure = "deed normalisers, " + std::to_string(deeds.size()) + " deeds with repeats";
  if (!std::equal(fresh.begin(), fresh.end(), shared.begin() + std::ptrdiff_t(lastRep))) {
    bench::TableDisagree(measure, "the memory changed a result");
    return 1;
  }
  // The script gets the same deeds, one a line: number, authority, type.
  QTemporaryDir tmp;
  QFile in(tmp.filePath("deeds.tsv"));
  if (!in.open(QIODevice::WriteOnly)) return 1;
  for (const BenchDeed& d : deeds)
    in.write((d.number + u'\t' + d.authority + u'\t' + QString::number(d.type) + u'\n').toUtf8());
  in.close();
  QProcess py;
  py.start(QString::fromLatin1(plovit::bench::PeerPython()), {PLOVIT_BENCH_DIR "/deednorm_peer.py", in.fileName(), QStringLiteral("Floreşti")});
  if (!py.waitForFinished(600000) || py.exitStatus() != QProcess::NormalExit || py.exitCode() != 0) {
    bench::TableDisagree(measure, "the python normalisers did not run: " + py.readAllStandardError().toStdString());
    return 1;
  }
  QStringList lines = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n');
  const bench::TRounds tPeer = bench::ParseRounds(lines.value(0).toStdString());
  lines = lines.mid(1, qsizetype(deeds.size()));
  int differ = 0;
  for (size_t i = 0; i < deeds.size(); ++i)
    if (lines.value(qsizetype(i)) != shared[i] && differ++ < 5)
      std::printf("deed %zu differs: ours \"%s\", python \"%s\"\n", i, qPrintable(shared[i]),
                  qPrintable(lines.value(qsizetype(i))));
  if (differ > 0 || lines.size() != qsizetype(deeds.size()) || tPeer.s.size() != 3) {
    bench::TableDisagree(measure, std::to_string(differ) + " deeds normalised otherwise by the python script");
    return 1;
  }
  std::printf("python normalisers %s, every deed the same\n", tPeer.Text().c_str());
  bench::TableRow(measure, tShared, "python script, one normaliser pair with the same tables", tPeer);
  return 0;
}
