#include "SectorDescSync.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "GenCMRows.h"
#include "GenSCEditor.h"
#include "Imobil.h"
#include "PersonList.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {

namespace {

constexpr QChar kSep = u',';

bool Touches(int left, int right, int from, int to) { return left <= to && right >= from; }

}  // namespace

int UpdateDescImobInRect(TSCEditor& editor, int left, int top, int right, int bottom) {
  if (editor.StopUpdate) return 0;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (!Touches(left, right, wcHandle, wcHandle) && !Touches(left, right, wcSupActe, wcNrTitlu)) return 0;
  TWorkRowStore& rows = editor.Rows();
  int n = 0;
  TCMUndoStep step(rows);
  for (int r = std::max(top, rows.FixedRows()); r <= std::min(bottom, rows.RowCount() - 1); ++r)
    if (!rows.RowIsEmpty(r) && editor.UpdateDescFromRow(r)) ++n;
  return n;
}

int RefreshPersFormatAllRows(TSCEditor& editor) {
  if (editor.StopUpdate) return 0;
  TWorkRowStore& rows = editor.Rows();
  int n = 0;
  TCMUndoStep step(rows);
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    const QString old = rows.Cell(wcPersoane, r);
    if (old.isEmpty()) continue;
    TPersonList l;
    if (!l.LoadFromCsvString(old, kSep)) continue;
    l.CheckPersType();
    l.FormatTextChanged();
    const QString now = l.SaveToCsvString(kSep);
    if (now == old) continue;
    rows.SetCellRecorded(wcPersoane, r, now);
    ++n;
  }
  if (n > 0) editor.SetModifiedSC(true);
  return n;
}

int CountAttachedFiles(const TWorkRowStore& rows, const QString& base1, const QString& base2) {
  QSet<QString> names;
  const auto add = [&](const QString& f) {
    if (f.trimmed().isEmpty()) return;
    const QString full = ResolveInDirs(base1, base2, QString(f).replace(u'\\', u'/'));
    const QString canon = QFileInfo(full).canonicalFilePath();
    names.insert(canon.isEmpty() ? QDir::cleanPath(full) : canon);
  };
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (rows.RowIsEmpty(r)) continue;
    if (const QString t = rows.Cell(wcImobil, r); !t.isEmpty()) {
      TImobil p;
      if (p.LoadFromCsvString(t, kSep)) add(p.FScanFileFisaDate);
    }
    if (const QString t = rows.Cell(wcPersoane, r); !t.isEmpty()) {
      TPersonList l;
      if (l.LoadFromCsvString(t, kSep))
        for (int i = 0; i < l.Count(); ++i) add(l.GetPerson(i).ScanFile);
    }
    if (const QString t = rows.Cell(wcActe, r); !t.isEmpty()) {
      TDeedList l;
      if (l.LoadFromCsvString(t, kSep)) {
        for (int i = 0; i < l.Count(); ++i) add(l.GetDeed(i).ScanFile);
        add(l.FScanFileExtrCF);
        add(l.FScanFileActeTot);
      }
    }
    if (const QString t = rows.Cell(wcContestatii, r); !t.isEmpty()) {
      TContestedList l;
      if (l.LoadFromCsvString(t, kSep))
        for (int i = 0; i < l.Count(); ++i) {
          const TContested c = l.GetContested(i);
          add(c.ScanFileContest);
          add(c.ScanFileSolution);
        }
    }
  }
  return int(names.size());
}

}  // namespace plovit::cadastre::gui
