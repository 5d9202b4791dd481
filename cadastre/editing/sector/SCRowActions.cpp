#include "SCRowActions.h"

#include <algorithm>

#include "FctStr.h"
#include "FileDocCad.h"
#include "GenCMRows.h"
#include "GenSCEditor.h"
#include "Imobil.h"
#include "Parcela.h"
#include "SectorDescSync.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

QStringList SCRenumCellTexts(const QString& start, int count) {
  QStringList out;
  const QString s = start.trimmed();
  if (s.isEmpty() || count <= 0) return out;
  QString prefix, number, suffix;
  SplitNameNumber(s, prefix, number, suffix);
  bool isNum = false;
  qint64 counter = number.isEmpty() ? 1 : number.toLongLong(&isNum);
  if (!number.isEmpty() && !isNum) counter = 0;
  for (int i = 0; i < count; ++i) out << prefix + QString::number(counter++) + suffix;
  return out;
}

int RenumSelCellsSC(TSCEditor& editor, int col, int top, int bottom, const QString& start, const TSCColLocked& locked) {
  TWorkRowStore& rows = editor.Rows();
  if (col <= wcHandle || col >= rows.ColCount() || (locked && locked(col))) return 0;
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  const QStringList texts = SCRenumCellTexts(start, bottom - top + 1);
  if (texts.isEmpty()) return 0;
  int n = 0;
  {
    TCMUndoStep step(rows);
    for (int r = top; r <= bottom; ++r) {
      const QString& t = texts[r - top];
      if (rows.Cell(col, r) == t) continue;
      rows.SetCellRecorded(col, r, t);
      ++n;
    }
    if (n) {
      UpdateDescImobInRect(editor, col, top, col, bottom);
      editor.CalcSupTotal();
    }
  }
  return n;
}

int FillSelCellsSC(TSCEditor& editor, int left, int top, int right, int bottom, const QString& text,
                   const TSCColLocked& locked) {
  TWorkRowStore& rows = editor.Rows();
  left = std::max(left, wcHandle + 1);
  right = std::min(right, rows.ColCount() - 1);
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  if (left > right || top > bottom) return 0;
  int n = 0;
  {
    TCMUndoStep step(rows);
    for (int c = left; c <= right; ++c) {
      if (locked && locked(c)) continue;
      for (int r = top; r <= bottom; ++r) {
        if (rows.Cell(c, r) == text) continue;
        rows.SetCellRecorded(c, r, text);
        ++n;
      }
    }
    if (n) {
      UpdateDescImobInRect(editor, left, top, right, bottom);
      editor.CalcSupTotal();
    }
  }
  return n;
}

QStringList SCDelEntWords(const TWorkRowStore& rows, int top, int bottom, qint64 windowHandle) {
  QStringList out{QString::number(windowHandle), QString::number(windowHandle)};
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  for (int r = top; r <= bottom; ++r) {
    const QString id = rows.Cell(wcHandle, r).trimmed();
    if (!id.isEmpty()) out << id;
    TImobil im;
    if (rows.Cell(wcImobil, r).isEmpty() || !rows.ReadProperty(r, im)) continue;
    for (int k = 0; k < im.Parcele.Count(); ++k) {
      const TParcela* p = im.Parcele.GetParcela(k);
      if (p && !p->IsTeren() && !p->FCadHnd.trimmed().isEmpty()) out << p->FCadHnd.trimmed();
    }
  }
  return out;
}

QString SCViewCooTitle(const QString& nrSect, const QString& uat, const QString& jud, const QString& chEnum) {
  QString t = (QStringLiteral("Sector cadastral ") + nrSect.trimmed()).trimmed();
  if (uat.trimmed().isEmpty()) return t;
  const QString sep = chEnum == QLatin1String(" ") ? chEnum : chEnum + u' ';
  return t + sep + QStringLiteral("UAT ") + uat + sep + u' ' + QStringLiteral("Jud. ") + jud;
}

TSCDrawMenuStates SCDrawMenuStates(const TWorkRowStore& rows) {
  TSCDrawMenuStates s;
  for (int r = rows.FixedRows(); r < rows.RowCount() && !(s.NrPost && s.Any); ++r) {
    if (!rows.Cell(wcNrPostal, r).trimmed().isEmpty()) s.NrPost = true;
    if (!s.Any)
      for (int c = rows.FixedCols(); c < rows.ColCount(); ++c)
        if (!rows.Cell(c, r).isEmpty()) {
          s.Any = true;
          break;
        }
  }
  return s;
}

}  // namespace plovit::cadastre::editing
