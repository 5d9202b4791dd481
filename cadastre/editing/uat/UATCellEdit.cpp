#include "UATCellEdit.h"

#include <QStringList>

#include "FileUAT.h"
#include "GenUATRules.h"
#include "MsgVUD.h"

namespace plovit::cadastre::editing {

bool TUATZoomSel::EnterEdit(const QString& text) {
  if (text == FLastSelEntId) return false;
  FStopSelect = false;
  return true;
}

uint32_t TUATZoomSel::Zoom(bool buttonDown, int col, const QString& text) {
  if (!buttonDown || col != kUATColHandle) return 0;
  if (FStopSelect) {
    FStopSelect = false;
    return 0;
  }
  bool ok = false;
  const qulonglong v = text.trimmed().toULongLong(&ok, 16);
  if (!ok || v == 0 || v > 0x7FFFFFFFull) return 0;
  FLastSelEntId = text;
  return uint32_t(v);
}

namespace {
QStringList MsgNumbers(const QString& cell) {
  QStringList out;
  for (const QString& part : cell.split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (!part.trimmed().isEmpty()) out << part.trimmed();
  return out;
}
}  // namespace

TStringList UATMsgAcceptItems(const QString& cell) {
  TStringList items;
  const QStringList nrs = MsgNumbers(cell);
  const QString dots = QStringLiteral("...");
  for (int i = 0; i < nrs.size(); ++i) {
    bool ok = false;
    const int nr = nrs[i].toInt(&ok);
    items.Add(ok ? GetWarningVUD(nr, dots, dots, dots) : nrs[i], i);
  }
  return items;
}

QString UATMsgAcceptFromItems(const QString& cell, const TStringList& items) {
  const QStringList nrs = MsgNumbers(cell);
  QStringList out;
  for (int i = 0; i < items.Count(); ++i) {
    const int pos = items.ObjectInt(i);
    if (pos >= 0 && pos < nrs.size()) out << nrs[pos];
  }
  return out.join(QLatin1Char(','));
}

int UATSectFileFilterIndex(int remembered, const QString& fileName) {
  if (fileName.isEmpty() || remembered == 1) return remembered;
  const QString up = fileName.toUpper();
  if (up.endsWith(QStringLiteral(".SCXML"))) return 2;
  if (up.endsWith(QStringLiteral(".SCXMZ"))) return 3;
  return remembered;
}

TUATCellMarks UATCellMarks(int col, int row, bool selected, bool currentRow, const QString& text, bool hasOutline,
                           bool lastColVisible) {
  TUATCellMarks m;
  if (!selected) {
    m.LeftLine = col == kUATColSectNr || col == 8;
    m.RightLine = col == kUATColFile || col == 10 || col == kUATColMsgAccept;
  }
  if (row <= 0) return m;
  if (col == kUATColMsgAccept) {
    m.MsgIcon = !text.isEmpty();
    if (m.MsgIcon) m.MsgPicture = selected ? 41 : 40;
    m.RowMenuButton = currentRow && lastColVisible;
  }
  if (col == kUATColHandle && !selected) m.DimText = !text.isEmpty() && !hasOutline;
  return m;
}

}  // namespace plovit::cadastre::editing
