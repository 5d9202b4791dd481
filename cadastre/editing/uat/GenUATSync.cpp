#include "GenUATSync.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimeZone>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <thread>
#include <memory>
#include <vector>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "FisUtil.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "GenUATRules.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {

int64_t UATFileStamp(const QString& fileName) {
  // One stat and the C library's local time: the same fields the file's
  // local date and time hold.
  struct stat st {};
  if (!fileName.isEmpty() && ::stat(QFile::encodeName(fileName).constData(), &st) == 0 && st.st_mtim.tv_sec >= 0) {
    const time_t secs = st.st_mtim.tv_sec;
    struct tm local {};
    if (::localtime_r(&secs, &local)) return int64_t(::timegm(&local));
  }
  const QFileInfo info(fileName);
  const QDateTime local = info.exists() ? info.lastModified() : QDateTime::currentDateTime();
  // The wall-clock fields of the local time, read as if they were UTC.
  const QDateTime asUtc(local.date(), local.time(), QTimeZone::utc());
  return asUtc.toSecsSinceEpoch();
}

void SetRowFileStampUAT(TWorkRowStore& rows, int row, const QString& fileName) {
  const int64_t old = rows.CellTag(kUATColFile, row), now = UATFileStamp(fileName);
  rows.SetCellTagRecorded(kUATColFile, row, old < 0 ? -now : now);
}

namespace {

enum TUATFileValue { fvSectNr, fvDataLucr };

struct TFileEdit {
  int Row = 0;
  QString File, OldValue, NewValue;
};

bool ReadFileValue(const QString& file, TUATFileValue what, QString& value) {
  TFileDocCad doc(true);
  int32_t count = 0;
  if (!doc.LoadColsFromSCxmlFile(file, TFileDocCad::TSectorColumns{}, count)) return false;
  value = what == fvSectNr ? doc.Info().SectNr : doc.Info().LucrData;
  return true;
}

bool WriteFileValue(const QString& file, TUATFileValue what, const QString& value, QString* reason) {
  TFileDocCad doc(true);
  return what == fvSectNr ? doc.ChangeSectNrInSCxmlFile(file, value, reason)
                          : doc.ChangeSectDataLucrSCxmlFile(file, value, reason);
}

// The rewrite of a set of files: Redo writes the new values, Undo the old
// ones; each run skips held files and refreshes the stamps of the rows it
// wrote.
class TUATFileValueCommand : public TWorkCommand {
 public:
  TUATFileValueCommand(TWorkRowStore& rows, TUATFileValue what, std::vector<TFileEdit> edits, TUATRewrite& first,
                       TUATSectorFiles::THeldReport heldOnUndo)
      : FRows(rows), FWhat(what), FEdits(std::move(edits)), FFirst(&first), FHeldOnUndo(std::move(heldOnUndo)) {}

  void Redo() override { Run(false); }
  void Undo() override { Run(true); }

 private:
  void Run(bool back) {
    TUATRewrite res;
    for (const TFileEdit& e : FEdits) {
      if (IsFileHeld(e.File)) {
        res.Held << e.File;
        continue;
      }
      QString reason;
      // A file that already holds the value is left untouched.
      QString now;
      const QString& value = back ? e.OldValue : e.NewValue;
      if (ReadFileValue(e.File, FWhat, now) && now == value) continue;
      if (WriteFileValue(e.File, FWhat, value, &reason)) {
        ++res.Written;
      } else {
        res.Failed << e.File;
        continue;
      }
      FRows.SetCellTag(kUATColFile, e.Row, UATFileStamp(e.File));
    }
    if (FFirst) {
      *FFirst = res;
      FFirst = nullptr;
    } else if (!res.Held.isEmpty() && FHeldOnUndo && *FHeldOnUndo) {
      (*FHeldOnUndo)(res.Held);
    }
  }

  TWorkRowStore& FRows;
  TUATFileValue FWhat;
  std::vector<TFileEdit> FEdits;
  TUATRewrite* FFirst;
  TUATSectorFiles::THeldReport FHeldOnUndo;
};

TUATRewrite RunEdits(TWorkRowStore& rows, TUATFileValue what, std::vector<TFileEdit> edits,
                     const TUATSectorFiles::THeldReport& heldOnUndo) {
  TUATRewrite res;
  if (edits.empty()) return res;
  auto cmd = std::make_unique<TUATFileValueCommand>(rows, what, std::move(edits), res, heldOnUndo);
  if (TWorkUndoStack* stack = rows.UndoStack()) {
    stack->Push(std::move(cmd));
  } else {
    cmd->Redo();
  }
  return res;
}

}  // namespace

TUATSectorFiles::TUATSectorFiles(TWorkRowStore& rows, std::function<QString(int)> fileOf)
    : FRows(rows), FFileOf(std::move(fileOf)) {}

QStringList TUATSectorFiles::SaveColSectNr() const {
  QStringList snap{QString()};
  for (int r = 1; r < FRows.RowCount(); ++r) snap << FRows.Cell(kUATColSectNr, r);
  return snap;
}

TUATRewrite TUATSectorFiles::ChangeSectNrInFiles(const QStringList& snapshot) {
  if (FRows.RowCount() <= 1 || snapshot.size() != FRows.RowCount()) return {};
  std::vector<TFileEdit> edits;
  for (int r = 1; r < FRows.RowCount(); ++r) {
    const QString nr = FRows.Cell(kUATColSectNr, r);
    if (snapshot[r] == nr || FRows.Cell(kUATColFile, r).trimmed().isEmpty()) continue;
    const QString file = FFileOf(r);
    if (file.isEmpty() || !QFileInfo::exists(file)) continue;
    TFileEdit e{r, file, QString(), nr};
    if (!ReadFileValue(file, fvSectNr, e.OldValue)) e.OldValue = snapshot[r];
    edits.push_back(std::move(e));
  }
  return RunEdits(FRows, fvSectNr, std::move(edits), FHeldOnUndo);
}

TUATRewrite TUATSectorFiles::ChangeDataLucrInFiles(const QString& date) {
  std::vector<TFileEdit> edits;
  for (int r = 1; r < FRows.RowCount(); ++r) {
    if (FRows.Cell(kUATColFile, r).trimmed().isEmpty()) continue;
    const QString file = FFileOf(r);
    if (file.isEmpty() || !QFileInfo::exists(file)) continue;
    TFileEdit e{r, file, QString(), date};
    if (!ReadFileValue(file, fvDataLucr, e.OldValue)) continue;
    edits.push_back(std::move(e));
  }
  return RunEdits(FRows, fvDataLucr, std::move(edits), FHeldOnUndo);
}

namespace {
constexpr int kUATColFileFirst = 5, kUATColFileLast = 10;

}

TUATSectorFiles::TReread TUATSectorFiles::UpdateRowsOfChangedFiles(const TRowReader& read, bool clearUnreadable,
                                                                   TWorkProgress* progress) {
  return Reread(read, nullptr, nullptr, clearUnreadable, progress);
}

TUATSectorFiles::TReread TUATSectorFiles::UpdateRowsOfChangedFiles(const TFileLoader& load, const TLoadedReader& apply,
                                                                   bool clearUnreadable, TWorkProgress* progress) {
  return Reread(nullptr, load, apply, clearUnreadable, progress);
}

TUATSectorFiles::TReread TUATSectorFiles::Reread(const TRowReader& read, const TFileLoader& load,
                                                 const TLoadedReader& apply, bool clearUnreadable,
                                                 TWorkProgress* progress) {
  TReread res;
  if (FRows.RowCount() <= 1) return res;
  bool idle = false;
  if (!ProcessRunning.compare_exchange_strong(idle, true)) return res;
  struct TLower {
    TWorkProgress* p;
    ~TLower() {
      if (p) p->Finish();
      ProcessRunning = false;
    }
  } lower{progress};
  if (progress) progress->Start(FRows.RowCount() - 1);
  // With a loader, the files of the rows ahead that changed are loaded on
  // workers a batch at a time, before the rows are filled in order.
  // The cores this process may run on (Qt counts its affinity): more
  // workers than that only take turns.
  const int workers = load ? std::clamp(QThread::idealThreadCount(), 1, 8) : 1;
  std::vector<std::unique_ptr<TLoaded>> loaded;
  std::vector<int> batchRows;
  // The rows from..loadedTo looked at for loading, with their files and stamps.
  int loadedFrom = 1, loadedTo = 1;
  std::vector<QString> aheadFiles;
  std::vector<int64_t> aheadStamps;
  auto loadAhead = [&](int from) {
    batchRows.clear();
    loaded.clear();
    aheadFiles.clear();
    aheadStamps.clear();
    int r = from;
    for (; r < FRows.RowCount() && int(batchRows.size()) < 2 * workers; ++r) {
      aheadFiles.emplace_back();
      aheadStamps.push_back(0);
      if (FRows.Cell(kUATColFile, r).trimmed().isEmpty()) continue;
      aheadFiles.back() = FFileOf(r);
      aheadStamps.back() = UATFileStamp(aheadFiles.back());
      const int64_t stored = FRows.CellTag(kUATColFile, r);
      if (aheadStamps.back() != (stored < 0 ? -stored : stored)) batchRows.push_back(r);
    }
    loadedFrom = from;
    loadedTo = r;
    loaded.resize(batchRows.size());
    std::vector<QString> files;
    for (int row : batchRows) files.push_back(aheadFiles[size_t(row - from)]);
    std::atomic<size_t> next{0};
    auto work = [&] {
      for (size_t i; (i = next.fetch_add(1)) < files.size();)
        // The row being filled is always loaded; those after it not once the
        // run is stopped (it then ends before them).
        // A missing file does not load: the row's turn tells it apart.
        if (i == 0 || ProcessRunning) loaded[i] = load(files[i]);
    };
    const int n = std::min(workers, int(files.size()));
    std::vector<std::thread> pool;
    for (int w = 1; w < n; ++w) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
  };
  // What was loaded ahead for row r (null when nothing was).
  auto loadedFor = [&](int r) -> std::unique_ptr<TLoaded>* {
    if (!load) return nullptr;
    const auto at = std::lower_bound(batchRows.begin(), batchRows.end(), r);
    if (at == batchRows.end() || *at != r) return nullptr;
    return &loaded[size_t(at - batchRows.begin())];
  };
  auto readRow = [&](int r, const QString& file, int64_t stamp, bool& changed) {
    if (read) return read(r, file, changed);
    std::unique_ptr<TLoaded>* ahead = loadedFor(r);
    const auto applyTo = [&](TLoaded& one) {
      one.Stamp = stamp;
      return apply(r, file, one, changed);
    };
    if (!ahead) {
      // Not loaded ahead (its file changed since): loaded now.
      std::unique_ptr<TLoaded> one = load(file);
      return one && applyTo(*one);
    }
    std::unique_ptr<TLoaded>& one = *ahead;
    const bool ok = one && applyTo(*one);
    one.reset();
    return ok;
  };
  for (int r = 1; r < FRows.RowCount(); ++r) {
    if (!ProcessRunning) {
      res.Stopped = true;
      break;
    }
    if (progress) progress->Step();
    if (FRows.Cell(kUATColFile, r).trimmed().isEmpty()) {
      const TParcela* outline = FRows.Outline(r);
      const QString area = outline ? QString::number(outline->Area(), 'g', 16) : QString();
      if (FRows.Cell(kUATColArea, r) != area) {
        FRows.SetCellRecorded(kUATColArea, r, area);
        res.Changed = true;
      }
      for (int c = kUATColFileFirst; c <= kUATColFileLast; ++c)
        if (!FRows.Cell(c, r).isEmpty()) {
          FRows.SetCellRecorded(c, r, QString());
          res.Changed = true;
        }
      continue;
    }
    if (load && r >= loadedTo) loadAhead(r);
    const bool ahead = load && r >= loadedFrom && r < loadedTo;
    const QString file = ahead ? aheadFiles[size_t(r - loadedFrom)] : FFileOf(r);
    const int64_t stored = FRows.CellTag(kUATColFile, r);
    const int64_t now = ahead ? aheadStamps[size_t(r - loadedFrom)] : UATFileStamp(file);
    if (now == (stored < 0 ? -stored : stored)) continue;
    bool changed = false;
    // A file loaded ahead was there: only one that did not load is looked for.
    const std::unique_ptr<TLoaded>* early = loadedFor(r);
    if (!(early && *early) && !QFileInfo::exists(file)) {
      // A file out of reach (moved, renamed, a share not mounted) is no
      // reason to lose what the row holds: the row stays as it was, its
      // stamp unknown, and the caller tells the user.
      ++res.Unreadable;
      res.Missing.push_back(r);
      FRows.SetCellTag(kUATColFile, r, 0);
    } else if ((read || (load && apply)) && readRow(r, file, now, changed)) {
      ++res.Read;
      // The stamp goes with the row's data read (undone, the row is read
      // again).
      FRows.SetCellTagRecorded(kUATColFile, r, now);
    } else {
      ++res.Unreadable;
      FRows.SetCellTag(kUATColFile, r, 0);
      if (clearUnreadable) changed = ClearRowFileData(r) || changed;
    }
    res.Changed = res.Changed || changed;
  }
  return res;
}

bool TUATSectorFiles::ClearRowFileData(int row) {
  bool changed = false;
  FRows.SetCellTag(kUATColFile, row, 0);
  if (FRows.Outline(row)) {
    FRows.SetOutlineRecorded(row, nullptr);
    changed = true;
    for (int c : {kUATColHandle, kUATColArea})
      if (!FRows.Cell(c, row).isEmpty()) FRows.SetCellRecorded(c, row, QString());
  }
  for (int c = kUATColArea; c <= kUATColFileLast; ++c) {
    if (c == kUATColFile || FRows.Cell(c, row).isEmpty()) continue;
    FRows.SetCellRecorded(c, row, QString());
    changed = true;
  }
  return changed;
}

int TUATSectorFiles::SetRelativeFilePaths(const QString& sectorDir) {
  if (FRows.RowCount() <= 1 || sectorDir.isEmpty()) return 0;
  int n = 0;
  for (int r = 1; r < FRows.RowCount(); ++r) {
    const QString cell = FRows.Cell(kUATColFile, r);
    if (!cell.startsWith(sectorDir, Qt::CaseSensitive)) continue;
    FRows.SetCellRecorded(kUATColFile, r, cell.mid(sectorDir.size()));
    ++n;
  }
  return n;
}

bool TUATSectorFiles::AllSectGeomChecked() const {
  if (FRows.RowCount() <= 1) return false;
  for (int r = 1; r < FRows.RowCount(); ++r)
    if (FRows.CellTag(kUATColFile, r) >= 0) return false;
  return true;
}

}  // namespace plovit::cadastre::editing
