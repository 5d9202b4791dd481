// A sector work of 10,000 properties opened and saved while an editor's grid
// shows it: through the work document with the grid bound to its rows,
// beside the grid adapter that kept the rows in the grid's own cells. Both
// must save the same bytes before the ratios are printed.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "BenchTable.h"
#include "FileDocCad.h"
#include "Parcela.h"
#include "VudGlobals.h"
#include "WorkDocument.h"
#include "WorkGridStore.h"
#include "WorkGridView.h"
#include "XStringGrid.h"

namespace {

constexpr int kDocRows = 10000;
// Rounds of each side; the best counts.
constexpr int kDocRounds = 25;

void DocBenchFill(plovit::cadastre::TFileDocCad& w) {
  using namespace plovit::cadastre;
  TMemRowStore rows(kSectorColCount, kDocRows + 1);
  for (int r = 1; r <= kDocRows; ++r) {
    const double x = 500000 + (r % 100) * 20, y = 600000 + (r / 100) * 20;
    auto p = std::make_unique<TParcela>();
    for (int i = 0; i < 6; ++i) {
      TParcPoint pt;
      pt.SetNoPt(QString::number(r * 6 + i));
      pt.X = x + (i < 3 ? i * 5.0 : (5 - i) * 5.0);
      pt.Y = y + (i < 3 ? 0.0 : 12.345);
      p->AddPoint(pt);
    }
    rows.SetOutline(r, std::move(p));
    rows.SetCell(wcIdTeren, r, QString::number(10000 + r));
    rows.SetCell(wcSupMas, r, QStringLiteral("185.23"));
    rows.SetCell(wcStrada, r, QStringLiteral("Str. Lungă"));
    rows.SetCell(wcTarla, r, QString::number(r % 40));
    rows.SetCell(wcPersoane, r, QStringLiteral("1,POPESCU,ION,1800101221144,,,,,,,,,,,,,"));
  }
  w.Rows().TakeRows(rows);
}

void DocBenchGrid(plovit::TXStringGrid& g) {
  g.SetColCount(plovit::cadastre::kSectorColCount);
  g.SetRowCount(2);
  g.SetFixedCols(1);
  g.SetFixedRows(1);
  g.SetNumberingForCol(0);
}

QByteArray DocBenchRead(const QString& p) {
  QFile f(p);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace plovit;
  using namespace plovit::cadastre;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  cadastre::GWorkWithPts = true;
  QTemporaryDir tmp;
  const QString file = tmp.filePath("bench.SCxml");
  {
    TFileDocCad src(true);
    src.OptSectCad().SaveFileBak = false;
    DocBenchFill(src);
    TFileHandle h;
    if (!src.SaveToXmlFile(file, false, false, h)) {
      std::fprintf(stderr, "the bench file could not be written\n");
      return 1;
    }
  }
  // Before: the rows in the grid's cells through the adapter.
  TXStringGrid oldGrid;
  DocBenchGrid(oldGrid);
  gui::TWorkGridStore adapter(&oldGrid);
  TFileDocCad oldWork(true, &adapter);
  oldWork.OptSectCad().SaveFileBak = false;
  const QString oldSaved = tmp.filePath("old.SCxml");
  // Now: the document, the grid bound to its rows.
  TXStringGrid newGrid;
  DocBenchGrid(newGrid);
  TWorkDocument doc(TWorkKind::Sector);
  doc.Work()->OptSectCad().SaveFileBak = false;
  gui::TWorkGridView view(&newGrid, doc.Rows());
  // The two sides take turns round by round, so that a change of the
  // machine's load falls on both; each side's best round counts.
  double tOldOpen = 1e300, tNewOpen = 1e300, tOldSave = 1e300, tNewSave = 1e300;
  auto timed = [](double& best, auto&& f) {
    const auto t0 = bench::Clock::now();
    f();
    best = std::min(best, bench::Seconds(t0, bench::Clock::now()));
  };
  auto oldOpen = [&] {
    int32_t ver = 0;
    if (!oldWork.LoadFromXmlFile(file, ver)) std::fprintf(stderr, "the adapter's load failed\n");
  };
  auto newOpen = [&] {
    if (!doc.Open(file)) std::fprintf(stderr, "the document's open failed\n");
  };
  for (int round = 0; round < kDocRounds; ++round) {
    // Each side first in every other round (a save's writing back of the
    // disk cache, the heap's state, fall on both alike).
    if (round % 2 == 0) {
      timed(tOldOpen, oldOpen);
      timed(tNewOpen, newOpen);
    } else {
      timed(tNewOpen, newOpen);
      timed(tOldOpen, oldOpen);
    }
  }
  // The document saves into another file each time (its lock handed over),
  // two names in turn.
  QString newSaved;
  auto oldSave = [&] {
    TFileHandle h;
    if (!oldWork.SaveToXmlFile(oldSaved, false, false, h)) std::fprintf(stderr, "the adapter's save failed\n");
  };
  auto newSave = [&] {
    if (!doc.Save(newSaved)) std::fprintf(stderr, "the document's save failed\n");
  };
  for (int round = 0; round < kDocRounds; ++round) {
    newSaved = tmp.filePath(QStringLiteral("new%1.SCxml").arg(round % 2));
    if (round % 2 == 0) {
      timed(tOldSave, oldSave);
      timed(tNewSave, newSave);
    } else {
      timed(tNewSave, newSave);
      timed(tOldSave, oldSave);
    }
  }
  std::printf("%d rows shown; open %.3f s (adapter %.3f s), save %.3f s (adapter %.3f s)\n", newGrid.RowCount() - 1,
              tNewOpen, tOldOpen, tNewSave, tOldSave);
  const QByteArray a = DocBenchRead(oldSaved), b = DocBenchRead(newSaved);
  if (a.isEmpty() || a != b || newGrid.RowCount() != kDocRows + 1) {
    bench::TableDisagree("sector 10,000 rows shown: open and save", "the saved files differ");
    return 1;
  }
  bench::TableRow("sector 10,000 rows shown: open (document)", tNewOpen, "grid adapter open", tOldOpen);
  bench::TableRow("sector 10,000 rows shown: save (document)", tNewSave, "grid adapter save", tOldSave);
  return 0;
}
