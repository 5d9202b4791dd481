// Deed normalisers over a sector-sized deed list with repeats: one shared
// pair of normalisers (with their memory) against a fresh pair per deed, as
// an import without memory would do. The results must agree before the ratio
// is printed.
#include <QString>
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
  for (int rep = 0; rep < 10; ++rep)
    for (int i = 0; i < 120; ++i)
      out.push_back({QString::fromUtf8(kinds[i % 10]) + QString::number(100 + i * 7) + QStringLiteral("/2001"),
                     QString::fromUtf8(auts[(i / 10) % 10]), static_cast<int16_t>(i % 3 == 0 ? 2 : 0)});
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
  const double tShared = bench::BestOf(3, [&] {
    shared.clear();
    cadastre::TFiltruNrAct nr(nullptr);
    cadastre::TFiltruAutAct aut(nullptr);
    for (const BenchDeed& d : deeds) shared.push_back(BenchNormalise(nr, aut, d));
  });
  const double tFresh = bench::BestOf(1, [&] {
    fresh.clear();
    for (const BenchDeed& d : deeds) {
      cadastre::TFiltruNrAct nr(nullptr);
      cadastre::TFiltruAutAct aut(nullptr);
      fresh.push_back(BenchNormalise(nr, aut, d));
    }
  });
  std::printf("deeds %zu: shared normalisers %.4f s, a fresh pair per deed %.4f s\n", deeds.size(), tShared,
              tFresh);
  const std::string measure = "deed normalisers, " + std::to_string(deeds.size()) + " deeds with repeats";
  if (shared != fresh) {
    bench::TableDisagree(measure, "the memory changed a result");
    return 1;
  }
  bench::TableRow(measure, tShared, "fresh per deed", tFresh);
  return 0;
}
