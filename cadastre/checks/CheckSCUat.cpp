// The sector-file test of a UAT run (group 6, on the user-interface thread):
// every row names its sector and an existing, loadable sector file of this
// UAT, the authorised person's signature file is in place when the UAT's
// documents are signed, and the land identifiers of the sectors follow each
// other. What it reads of each sector file is kept for the later UAT tests.
#include <QFileInfo>

#include <algorithm>
#include <climits>

#include "CheckGridSC.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "MsgVUD.h"
#include "SirutaVUD.h"
#include "WorkFileFormat.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre::sc {

namespace {

// A whole number from 1 to 2147483647, once trimmed.
bool IsCount(const QString& cell) {
  bool ok = false;
  const qlonglong v = cell.trimmed().toLongLong(&ok);
  return ok && v >= 1 && v <= INT_MAX;
}

// A zipped sector file read whole (the quick reader takes plain files only).
TReadResult LoadZipped(TFileDocCad& doc, const QString& fileName, int32_t& rowCount) {
  int32_t ver = 0;
  rowCount = 0;
  TReadResult r = doc.LoadFromSCxmlFileToStrArray(fileName, false, ver);
  if (r) rowCount = std::max(0, doc.Rows().RowCount() - doc.Rows().FixedRows());
  return r;
}

qlonglong NumberOr0(const QString& cell) {
  bool ok = false;
  const qlonglong v = cell.trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

}  // namespace

bool TCheckGridSC::StopAtError() {
  if (!FStopAtFirstError) return false;
  Stop();
  UpdatePntNodeLocked(pntDateExist, false, false);
  return true;
}

void TCheckGridSC::AddSectFileFault(TPrincNodeType group, int row, const QString& file, const TReadResult* read) {
  if (!read)
    AddMsgCell(group, mtError, colUatFile, row, 2971, 0, file);
  else if (read->msgNo == kErrWorkEmpty)
    AddMsgCell(group, mtError, colUatFile, row, kErrWorkEmpty, 0, file);
  else if (read->msgNo > 0 && read->msgNo != kErrWorkUnreadable)
    AddMsgCell(group, mtError, colUatFile, row, read->msgNo, 0, file);  // the version messages
  else
    AddMsgCell(group, mtError, colUatFile, row, kErrWorkUnreadable, 0, file,
               read->reason.isEmpty() ? QStringLiteral(" ") : read->reason, QStringLiteral(" "));
}

void TCheckGridSC::CheckSectUAT() {
  if (!MayRun() || FModeVUD != tmUAT) return;
  const TPrincNodeType g = pntDateExist;
  const auto leave = [&] {
    if (Poll(g, 6)) return false;
    UpdatePntNodeLocked(g, false, false);
    return true;
  };
  FSectFiles.assign(size_t(std::max(0, FTable.RowCount)), {});
  // 1. Sector numbers and files named.
  if (FTable.ColIsEmpty(colUatFile)) {
    AddMsg(g, mtError, colUatFile, 0, 1, 0, 0, 160, 0, FTable.Caption(colUatFile));
    if (StopAtError()) return;
    EndGroup(g, MayRun());
    return;
  }
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (leave()) return;
    if (FTable.RowIsEmpty(r)) continue;
    if (FTable.Cell(colUatNrSect, r).isEmpty()) {
      AddMsgCell(g, mtError, colUatNrSect, r, 1611, 0, RowText(r));
      if (StopAtError()) return;
    }
    if (FTable.Cell(colUatFile, r).isEmpty()) {
      AddMsgCell(g, mtError, colUatFile, r, 1401, 0, RowText(r));
      if (StopAtError()) return;
    }
  }
  // 2. The sector files.
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (leave()) return;
    const QString named = FTable.Cell(colUatFile, r);
    if (FTable.RowIsEmpty(r) || named.isEmpty()) continue;
    TSectFileData& data = FSectFiles[size_t(r)];
    data.FileName = ExpandSectorFileName(named);
    data.Exists = QFileInfo(data.FileName).isFile();
    // A missing file is named here and the walk goes on: had the run's start
    // ended the run at it, every sector after it would stay unchecked while
    // the unit looked checked up to its first missing file.
    if (!data.Exists) {
      AddSectFileFault(g, r, data.FileName, nullptr);
      if (StopAtError()) return;
      continue;
    }
    TFileDocCad doc(true);
    TReadResult res;
    // An open sector editor keeps its file locked.
    if (IsFileHeld(data.FileName))
      res = TReadResult::Failed(kErrWorkSectorHeld, QString());
    else if (GetWorkFileKind(data.FileName) == wfkSCxmz)
      res = LoadZipped(doc, data.FileName, data.RowCount);
    else
      res = doc.CheckLoadSCxmlFile(data.FileName, data.RowCount);
    if (!res && res.msgNo == kErrWorkSectorHeld) {
      Stop();
      ShowMsgVUD(kErrWorkSectorHeld, ExtractFileName(data.FileName));
      UpdatePntNodeLocked(g, false, false);
      return;
    }
    if (!res) {
      AddSectFileFault(g, r, data.FileName, &res);
      if (StopAtError()) return;
      continue;
    }
    data.Loaded = true;
    data.Info = doc.Info();
    if (data.RowCount <= 0) {
      AddMsgCell(g, mtError, colUatFile, r, 27, 0);
      if (StopAtError()) return;
      continue;
    }
    const int32_t siruta = data.Info.Siruta;
    if (siruta == 0) {
      AddMsgCell(g, mtError, colUatNrSect, r, 733, 0, data.Info.SectNr);
      if (StopAtError()) return;
    } else if (ObjSiruta().GetSirSupUAT(siruta) != FSiruta) {
      AddMsgCell(g, mtError, colUatNrSect, r, 734, 0, data.Info.SectNr);
      if (StopAtError()) return;
    }
    if (FAddSemn) {
      const TPersAut& pa = data.Info.PersAut;
      if (!pa.FisSemn.isEmpty()) {
        if (!QFileInfo(pa.FisSemn).isFile()) {
          AddMsgCell(g, mtError, colUatNrSect, r, 1291, 0, data.Info.SectNr, pa.FisSemn);
          if (StopAtError()) return;
        }
      } else if (!pa.IsSamePers(FPersAut)) {
        AddMsgCell(g, mtError, colUatNrSect, r, 1292, 0, data.Info.SectNr,
                   (pa.Nume + QLatin1Char(' ') + pa.Prenume).trimmed());
        if (StopAtError()) return;
      }
    }
  }
  // 3. Numbers of properties.
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (leave()) return;
    const QString n = FTable.Cell(colUatCountImob, r);
    if (FTable.RowIsEmpty(r) || n.isEmpty() || IsCount(n)) continue;
    AddMsgCell(g, mtError, colUatCountImob, r, 1580, 0, RowText(r));
    if (StopAtError()) return;
  }
  // 4. Each sector's count against its range of land identifiers.
  struct TRange {
    qlonglong First, Last;
    int Row;
  };
  std::vector<TRange> ranges;
  for (int r = FFromRow; r <= FToRow; ++r) {
    if (leave()) return;
    const QString n = FTable.Cell(colUatCountImob, r), f = FTable.Cell(colUatFirstId, r),
                  l = FTable.Cell(colUatLastId, r);
    if (FTable.RowIsEmpty(r) || n.isEmpty() || f.isEmpty() || l.isEmpty()) continue;
    const qlonglong first = NumberOr0(f), last = NumberOr0(l);
    if (NumberOr0(n) != last - first + 1) AddMsg(g, mtWarning, colUatCountImob, r, 3, r, 0, 550, 0, RowText(r));
    ranges.push_back({first, last, r});
  }
  // 5. Continuity between sectors: the next one starts one above the last
  // identifier of the previous one.
  if (ranges.size() >= 2) {
    std::stable_sort(ranges.begin(), ranges.end(), [](const TRange& a, const TRange& b) { return a.First < b.First; });
    for (size_t i = 0; i + 1 < ranges.size(); ++i) {
      if (ranges[i + 1].First == ranges[i].Last + 1) continue;
      const int r = ranges[i].Row, s = ranges[i + 1].Row;
      AddMsg(g, mtWarning, colUatFirstId, r, 2, s, 0, 551, 0, FTable.Cell(colUatNrSect, r),
             FTable.Cell(colUatNrSect, s));
    }
  }
  EndGroup(g, MayRun());
}

}  // namespace plovit::cadastre::sc
