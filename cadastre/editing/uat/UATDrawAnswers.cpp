#include "UATDrawAnswers.h"

#include "GenUATRules.h"
#include "Parcela.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace plovit::cadastre::editing {

namespace {

// One undo step of a table while it lives (none without a history).
struct TStep {
  explicit TStep(TWorkRowStore* rows) : Undo(rows ? rows->UndoStack() : nullptr) {
    if (Undo) Undo->BeginMacro();
  }
  ~TStep() {
    if (Undo) Undo->EndMacro();
  }
  TWorkUndoStack* Undo;
};

}  // namespace

QStringList UATDelEntRequest(uint64_t ownHandle, const TWorkRowStore& rows, int top, int bottom) {
  QStringList out{QString::number(ownHandle), QString::number(ownHandle)};
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  for (int r = top; r <= bottom; ++r) {
    const QString id = rows.Cell(kUATColHandle, r).trimmed();
    if (!id.isEmpty()) out << id;
  }
  return out;
}

TUATDoneResult LoadSavedSectEntities(const QStringList& lines, TWorkRowStore& sectors, TWorkRowStore* limits) {
  TUATDoneResult res;
  int k = 0;
  if (lines.size() >= 2 && lines[0].trimmed() == QLatin1String("DWG_FILE")) {
    res.HasDwg = true;
    res.DwgFile = lines[1].trimmed();
    k = 2;
  }
  TStep a(&sectors), b(limits);
  const int count = sectors.RowCount();
  for (; k < lines.size(); ++k) {
    if (lines[k].trimmed() != QLatin1String("PARC_IMOB")) continue;
    const QString handle = lines.value(k + 1).trimmed();
    bool ok = false;
    int row = lines.value(k + 2).trimmed().toInt(&ok);
    if (!ok) row = 0;
    while (k + 1 < lines.size() && lines[k].trimmed() != QLatin1String("ENDC")) ++k;
    TWorkRowStore* t = nullptr;
    if (row > 0 && row < count) {
      t = &sectors;
    } else if (row >= count && limits) {
      row -= count;
      if (row >= limits->FixedRows() && row < limits->RowCount()) t = limits;
    }
    if (!t || row < t->FixedRows()) continue;
    if (t->Cell(kUATColHandle, row) == handle) continue;
    t->SetCellRecorded(kUATColHandle, row, handle);
    res.Changed = true;
    ++res.Written;
  }
  return res;
}

int UATApplyDeleted(const QStringList& lines, TWorkRowStore& rows, int top, int bottom) {
  if (lines.size() < 2 || lines[0].trimmed() != QLatin1String("DEL_ENTS")) return 0;
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  int n = 0;
  TStep step(&rows);
  for (int i = 1; i < lines.size(); ++i) {
    const QString id = lines[i].trimmed();
    if (id.isEmpty()) continue;
    for (int r = top; r <= bottom; ++r) {
      if (rows.Cell(kUATColHandle, r) != id) continue;
      if (rows.Outline(r)) rows.SetOutlineRecorded(r, nullptr);
      rows.SetCellRecorded(kUATColHandle, r, QString());
      if (!rows.Cell(kUATColArea, r).isEmpty()) rows.SetCellRecorded(kUATColArea, r, QString());
      ++n;
      break;
    }
  }
  return n;
}

int8_t UATGEImobSelector(TUATGEKind kind) {
  switch (kind) {
    case TUATGEKind::Intravilan: return 1;
    case TUATGEKind::Extravilan: return 0;
    default: return -1;
  }
}

QString UATGEFileName(TUATGEKind kind, const QString& uatFile, const QString& dwgFile) {
  const QString from = !uatFile.trimmed().isEmpty() ? uatFile.trimmed() : dwgFile.trimmed();
  // A drawing named with "\" folders is taken by its last part as well.
  QString base = from.isEmpty() ? QString() : QFileInfo(QString(from).replace(u'\\', u'/')).completeBaseName();
  QString head;
  switch (kind) {
    case TUATGEKind::Sectors: break;
    case TUATGEKind::NrPost: head = QStringLiteral("NrPost"); break;
    case TUATGEKind::Intravilan: head = QStringLiteral("Intravilan"); break;
    case TUATGEKind::Extravilan: head = QStringLiteral("Extravilan"); break;
    case TUATGEKind::All: head = QStringLiteral("Tot"); break;
  }
  if (!head.isEmpty()) base = base.isEmpty() ? head : head + QStringLiteral(" - ") + base;
  return base.isEmpty() ? QString() : base + QStringLiteral(".kmz");
}

}  // namespace plovit::cadastre::editing
