// A sector work of 10,000 properties opened and saved while the sector
// editor's grid shows it, by the editor's own commands (TSCEditor's open and
// save, through its work document, the grid bound to the document's rows),
// beside the grid adapter that kept the rows in the grid's own cells with a
// work object of its own. The open is the one the sector window runs: the
// file read, then the total area of the rows (each outline's area into its
// area cell, as the window's total does after every open), on both sides;
// points go by their place, the sector options' default. Both sides do the
// same file work: the file locked before it is read, a save into another
// file taking the lock over. Their totals and saved bytes are compared
// before anything is timed.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "BenchTable.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "GenSCEditor.h"
#include "MsgSink.h"
#include "OptWorkVUD.h"
#include "Parcela.h"
#include "VudGlobals.h"
#include "WorkDocument.h"
#include "WorkGridStore.h"
#include "WorkGridView.h"
#include "XStringGrid.h"

namespace {

constexpr int kDocRows = 10000;
// The outline of every row: a rectangle 10 by 12.345 with a point on each
// long side (the area cell holds its area, as the window's total writes it).
constexpr double kDocOutlineArea = 123.45;
// Rounds of each side; the median counts, with the spread.
constexpr int kDocRounds = 25;

void DocBenchFill(plovit::cadastre::TFileDocCad& w) {
  using namespace plovit;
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
    rows.SetCell(wcSupMas, r, RealToStrGen(p->Area()));
    rows.SetOutline(r, std::move(p));
    rows.SetCell(wcIdTeren, r, QString::number(10000 + r));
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

// The total area as the sector window computed it over the adapter's rows:
// each outline's area into its area cell, the area cell of a row without one.
double DocBenchAdapterTotal(plovit::cadastre::TWorkRowStore& rows) {
  using namespace plovit;
  using namespace plovit::cadastre;
  double sum = 0;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (const TParcela* o = rows.Outline(r)) {
      const double a = o->Area();
      const QString text = RealToStrGen(a);
      if (rows.Cell(wcSupMas, r) != text) rows.SetDerivedCell(wcSupMas, r, text);
      sum += a;
    } else {
      bool ok = false;
      const double v = rows.Cell(wcSupMas, r).trimmed().toDouble(&ok);
      if (ok) sum += v;
    }
  }
  return sum;
}

QByteArray DocBenchRead(const QString& p) {
  QFile f(p);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace plovit;
  using namespace plovit::cadastre;
  using editing::TSCEditor;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Points as the sector window has them unless its user changed it.
  cadastre::GWorkWithPts = TOptSectCad{}.WorkWithPts;
  TMsgSink quiet;
  SetMsgSink(&quiet);
  QTemporaryDir tmp;
  // One file for each side (each holds its file's lock), the same bytes.
  const QString file = tmp.filePath("bench.SCxml"), oldFile = tmp.filePath("bench-adapter.SCxml");
  {
    TFileDocCad src(true);
    src.OptSectCad().SaveFileBak = false;
    DocBenchFill(src);
    TFileHandle h;
    const bool ok = src.SaveToXmlFile(file, false, false, h);
    ReleaseFileLock(h);
    if (!ok || !QFile::copy(file, oldFile)) {
      std::fprintf(stderr, "the bench file could not be written\n");
      return 1;
    }
  }
  // The peer: the rows in the grid's cells through the adapter, its own
  // work object and lock.
  TXStringGrid oldGrid;
  DocBenchGrid(oldGrid);
  gui::TWorkGridStore adapter(&oldGrid);
  TFileDocCad oldWork(true, &adapter);
  oldWork.OptSectCad().SaveFileBak = false;
  TFileHandle oldLock;
  // Ours: the sector editor over its document, the grid bound to its rows.
  TXStringGrid newGrid;
  DocBenchGrid(newGrid);
  TWorkDocument doc(TWorkKind::Sector);
  doc.WorkFile().OptSectCad().SaveFileBak = false;
  gui::TWorkGridView view(&newGrid, doc.Rows());
  editing::TSCEditorFiles files;
  TSCEditor editor(files, doc);
  bool failed = false;
  double oldTotal = 0, newTotal = 0;
  auto oldOpen = [&] {
    ReleaseFileLock(oldLock);
    int32_t ver = 0;
    if (!AcquireFileLock(oldFile, true, oldLock) || !oldWork.LoadFromXmlFile(oldFile, ver)) {
      std::fprintf(stderr, "the adapter's open failed\n");
      failed = true;
    }
    oldTotal = DocBenchAdapterTotal(adapter);
  };
  auto newOpen = [&] {
    // Opened afresh each round, as the peer: the document lets its file go first.
    doc.Close();
    if (!editor.OpenFileSC(file)) {
      std::fprintf(stderr, "the editor's open failed: %s\n", qPrintable(editor.LastError()));
      failed = true;
    }
    newTotal = editor.CalcSupTotal();
  };
  // Each side saves into another file each time (its lock handed over), two
  // names in turn.
  QString oldSaved, newSaved;
  auto oldSave = [&] {
    // The editor's save asks first whether another file is free, as here.
    if (!CheckFileWritable(oldSaved, 1, false) || !oldWork.SaveToXmlFile(oldSaved, false, true, oldLock)) {
      std::fprintf(stderr, "the adapter's save failed\n");
      failed = true;
    }
  };
  auto newSave = [&] {
    if (!editor.SaveFileSC(newSaved)) {
      std::fprintf(stderr, "the editor's save failed: %s\n", qPrintable(editor.LastError()));
      failed = true;
    }
  };
  // First the outputs: one open and one save of each side, the same bytes
  // saved and every row shown, or nothing is timed.
  oldSaved = tmp.filePath(QStringLiteral("old-check.SCxml"));
  newSaved = tmp.filePath(QStringLiteral("new-check.SCxml"));
  oldOpen();
  newOpen();
  oldSave();
  newSave();
  // The work saved unchanged: both sides write the bytes they read; the
  // same total, every row's own.
  const QByteArray a = DocBenchRead(oldSaved), b = DocBenchRead(newSaved), read = DocBenchRead(file);
  const bool sameTotal = std::bit_cast<uint64_t>(oldTotal) == std::bit_cast<uint64_t>(newTotal) &&
                         std::fabs(newTotal - kDocRows * kDocOutlineArea) < 1e-3;
  if (failed || a.isEmpty() || a != b || b != read || newGrid.RowCount() != kDocRows + 1 ||
      oldGrid.RowCount() != kDocRows + 1 || !sameTotal) {
    std::fprintf(stderr, "saved %lld/%lld/%lld bytes (%s, %s), totals %.17g / %.17g\n", (long long)a.size(),
                 (long long)b.size(), (long long)read.size(), a == b ? "alike" : "differ",
                 b == read ? "as read" : "not as read", oldTotal, newTotal);
    bench::TableDisagree("sector 10,000 rows shown: the window's open and the editor's save",
                         failed ? "a side failed" : "the saved files, the file read, the rows shown or the totals differ");
    return 1;
  }
  // The two sides take turns round by round, so that a change of the
  // machine's load falls on both; the row compares the medians.
  bench::TRounds tOldOpen, tNewOpen, tOldSave, tNewSave;
  auto timed = [](bench::TRounds& rounds, auto&& f) {
    const auto t0 = bench::Clock::now();
    f();
    rounds.Add(bench::Seconds(t0, bench::Clock::now()));
  };
  for (int round = 0; round < kDocRounds; ++round) {
    // Each side first in every other round (the heap's state and the disk
    // cache fall on both alike).
    if (round % 2 == 0) {
      timed(tOldOpen, oldOpen);
      timed(tNewOpen, newOpen);
    } else {
      timed(tNewOpen, newOpen);
      timed(tOldOpen, oldOpen);
    }
  }
  for (int round = 0; round < kDocRounds; ++round) {
    oldSaved = tmp.filePath(QStringLiteral("old%1.SCxml").arg(round % 2));
    newSaved = tmp.filePath(QStringLiteral("new%1.SCxml").arg(round % 2));
    // The file saved two rounds before goes before either clock: every save
    // writes a new file on both sides.
    QFile::remove(oldSaved);
    QFile::remove(newSaved);
    if (round % 2 == 0) {
      timed(tOldSave, oldSave);
      timed(tNewSave, newSave);
    } else {
      timed(tNewSave, newSave);
      timed(tOldSave, oldSave);
    }
  }
  ReleaseFileLock(oldLock);
  SetMsgSink(nullptr);
  if (failed) {
    bench::TableDisagree("sector 10,000 rows shown: the window's open and the editor's save", "a timed round failed");
    return 1;
  }
  std::printf("%d rows shown, total area %.2f; open with the total %s (adapter %s), save %s (adapter %s)\n",
              newGrid.RowCount() - 1, newTotal, tNewOpen.Text().c_str(), tOldOpen.Text().c_str(),
              tNewSave.Text().c_str(), tOldSave.Text().c_str());
  bench::TableRow("sector 10,000 rows shown: the window's open (file and total area)", tNewOpen,
                  "grid adapter open and the window's total over its cells (rows into the grid's cells, its own "
                  "work object and lock, rounds in turn)",
                  tOldOpen);
  bench::TableRow("sector 10,000 rows shown: the editor's save", tNewSave,
                  "grid adapter save (from the grid's cells into a new file, lock handed over, rounds in turn)",
                  tOldSave);
  return 0;
}
