#include "GenCMAnswer.h"

#include <QRegularExpression>

#include "FileDocCad.h"
#include "GenCMRows.h"
#include "GenCMSync.h"
#include "Parcela.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {
namespace {

// Far more rows and handles than a table holds: a longer answer is not one.
constexpr int kMaxAnswerRecords = 1000000;
constexpr int kMaxHandlesPerList = 10000;

bool IsHandle(const QString& s) {
  static const QRegularExpression re(QStringLiteral("^[0-9A-Fa-f]{1,16}$"));
  return re.match(s).hasMatch();
}

}  // namespace

bool ParseDrawAnswerCM(const QStringList& lines, TCMDrawAnswer& out, QString* why) {
  TCMDrawAnswer a;
  const auto fail = [&](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  qsizetype i = 0;
  if (lines.size() >= 2 && lines[0].trimmed() == QLatin1String("DWG_FILE")) {
    a.hasDwg = true;
    a.dwgFile = lines[1].trimmed();
    i = 2;
  }
  while (i < lines.size()) {
    if (lines[i++].trimmed() != QLatin1String("PARC_IMOB")) continue;
    if (int(a.records.size()) >= kMaxAnswerRecords) return fail(QStringLiteral("too many records"));
    TCMAnswerRecord r;
    if (i < lines.size()) {
      r.handle = lines[i++].trimmed();
      if (!r.handle.isEmpty() && !IsHandle(r.handle))
        return fail(QStringLiteral("line %1: \"%2\" is not an entity handle").arg(i).arg(r.handle.left(40)));
    }
    if (i < lines.size()) {
      const QString n = lines[i++].trimmed();
      bool ok = false;
      r.row = n.toInt(&ok);
      if (!ok && !n.isEmpty()) return fail(QStringLiteral("line %1: \"%2\" is not a row number").arg(i).arg(n.left(40)));
      if (!ok) r.row = 0;
    }
    // The three lists, each up to its end marker; a record cut short by the
    // end of the file ends there.
    QStringList* lists[] = {&r.constr, &r.teren, &r.constrOther};
    const char* ends[] = {"ENDC", "ENDS", "ENDU"};
    for (int k = 0; k < 3 && i < lines.size(); ++k) {
      while (i < lines.size()) {
        const QString h = lines[i++].trimmed();
        if (h == QLatin1String(ends[k])) break;
        if (h.isEmpty()) continue;
        if (!IsHandle(h)) return fail(QStringLiteral("line %1: \"%2\" is not an entity handle").arg(i).arg(h.left(40)));
        if (lists[k]->size() >= kMaxHandlesPerList) return fail(QStringLiteral("line %1: too many handles").arg(i));
        lists[k]->append(h);
      }
    }
    a.records.push_back(std::move(r));
  }
  out = std::move(a);
  return true;
}

TCMAnswerApplied ApplyDrawAnswerCM(TWorkRowStore& rows, const TCMDrawAnswer& answer, const QString& currentDwg,
                                   bool clearLabels) {
  TCMAnswerApplied res;
  if (answer.hasDwg && answer.dwgFile != currentDwg) res.dwgChanged = res.changed = true;
  {
    TCMUndoStep step(rows);
    for (const TCMAnswerRecord& r : answer.records) {
      if (r.row < rows.FixedRows() || r.row >= rows.RowCount()) continue;
      ++res.rowsWritten;
      if (rows.Cell(wcHandle, r.row) != r.handle) {
        rows.SetCellRecorded(wcHandle, r.row, r.handle);
        res.changed = true;
      }
      const QString before = rows.Cell(wcImobil, r.row);
      UpdateDescFromRowCM(rows, r.row, false, false, &r.constr, &r.teren, &r.constrOther);
      if (rows.Cell(wcImobil, r.row) != before) res.changed = true;
    }
  }
  if (clearLabels)
    for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
      if (TParcela* p = rows.Outline(r)) p->FHasXYeti = false;
  return res;
}

bool CMModifiedAfterDrawing(bool modifiedBefore, bool changed, bool dataIsFromCad) {
  if (dataIsFromCad) return false;
  return changed || modifiedBefore;
}

}  // namespace plovit::cadastre::gui
