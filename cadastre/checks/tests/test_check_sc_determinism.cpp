// The same large sector checked again and again, its workers running as the
// threads happen to run: one message list, in one order, with one count.
#include "SectorTestKit.h"

namespace plovit::cadastre::sc {
namespace {

using namespace test;

// Every line of a list with its place, for comparing runs.
QStringList Fingerprint(const TCheckGridSC& c) {
  QStringList out;
  for (const auto& e : c.ListItems()) {
    QString s = e.Text;
    if (e.Item) {
      const auto* m = static_cast<const TMsgItem*>(e.Item.get());
      s += QStringLiteral(" |%1 %2 %3 %4 %5 %6").arg(m->MsgNumber).arg(m->Row).arg(m->RowNext).arg(m->Col).arg(m->PX1, 0, 'f', 6).arg(m->PY1, 0, 'f', 6);
    }
    out << s;
  }
  out << QStringLiteral("counts %1 %2 %3").arg(c.CountMsgErr()).arg(c.CountMsgAtent()).arg(c.CountMsg());
  return out;
}

TEST(SectorRunDeterminism, FiftyRunsOfALargeSectorGiveOneList) {
  // 50 x 40 parcels of a plain grid; a few overlap their neighbours, one
  // crosses itself, one folds back.
  std::vector<TPts> cells;
  for (int i = 0; i < 50; ++i)
    for (int j = 0; j < 40; ++j) {
      const double x = 585000 + 10.0 * i, y = 412000 + 10.0 * j;
      TPts c{{x, y}, {x, y + 10}, {x + 10, y + 10}, {x + 10, y}};
      if ((i * 40 + j) % 97 == 5) c[2] = {x + 11, y + 10.5};
      if (i * 40 + j == 777) c = {{x, y}, {x + 10, y + 10}, {x + 10, y}, {x, y + 10}};
      if (i * 40 + j == 1500) c = {{x, y}, {x, y + 10}, {x + 10, y + 10}, {x + 10, y}, {x + 12, y}, {x + 10, y}};
      cells.push_back(c);
    }
  ASSERT_EQ(cells.size(), 2000u);
  TDrawnTable t(cells);
  QStringList first;
  for (int run = 0; run < 50; ++run) {
    TCheckGridSC c(tmSC);
    ASSERT_EQ(RunGeom(c, t.Rows), 1);
    const QStringList now = Fingerprint(c);
    if (run == 0) {
      first = now;
      ASSERT_GT(first.size(), 20);
      continue;
    }
    ASSERT_EQ(now, first) << "run " << run;
  }
}

}  // namespace
}  // namespace plovit::cadastre::sc
