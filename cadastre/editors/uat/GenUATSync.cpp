#include "GenUATSync.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimeZone>

#include <memory>
#include <vector>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "FisUtil.h"
#include "GenUATRules.h"
#include "WorkUndo.h"

namespace plovit::cadastre::gui {

int64_t UATFileStamp(const QString& fileName) {
  const QFileInfo info(fileName);
  const QDateTime local = info.exists() ? info.lastModified() : QDateTime::currentDateTime();
  // The wall-clock fields of the local time, read as if they were UTC.
  const QDateTime asUtc(local.date(), local.time(), QTimeZone::utc());
  return asUtc.toSecsSinceEpoch();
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

}  // namespace plovit::cadastre::gui
