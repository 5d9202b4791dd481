#include "GenUATTable.h"

#include <QStringList>

#include "FctStr.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "ModelSettings.h"
#include "VudGlobals.h"
#include "MsgVUD.h"

namespace plovit::cadastre::editing {

QString UATAreaHint(const QString& text) {
  if (text.isEmpty()) return QString();
  double area = 0;
  if (!TryStrToReal(text.trimmed(), area)) area = 0;
  return RealToStrFix(area, NrZecSup + 2) + QStringLiteral(" (") + SupToStrUnit(area) + QStringLiteral(")");
}

QString UATMsgAcceptHint(const QString& list, const TUATHintTexts& texts) {
  QStringList lines;
  for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int nr = part.trimmed().toInt(&ok);
    if (!ok) continue;
    const QString dots = QStringLiteral("...");
    lines << QStringLiteral("• ") + GetWarningVUD(nr, dots, dots, dots);
  }
  if (lines.isEmpty()) return QString();
  return texts.MsgTitle + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

QString UATColumnName(int col) {
  QString s = UATColCaption(col);
  s.remove(QStringLiteral("-\r\n"));
  s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s.trimmed();
}

TUATTotals UATTotals(const TWorkRowStore& rows) {
  TUATTotals t;
  for (int r = 1; r < rows.RowCount(); ++r) {
    double a = 0;
    if (TryStrToReal(rows.Cell(kUATColArea, r).trimmed(), a)) t.Area += a;
    int64_t n = 0;
    if (TryStrToInt64(rows.Cell(kUATColImobCount, r).trimmed(), n)) t.Props += n;
  }
  return t;
}

QString UATPropsLabel(const TUATTotals& t) { return QStringLiteral("(%1)").arg(t.Props); }

QString TUATHintCache::Text(const TWorkRowStore& rows, int col, int row, const TFits& fits) {
  if (row <= 0 || row >= rows.RowCount() || col < 0 || col >= 13) return QString();
  const QString text = rows.Cell(col, row);
  if (col == kUATColArea) return UATAreaHint(text);
  const bool cached = col == kUATColHandle || col == kUATColFile || col == 5 || col == 7 || col == kUATColObs ||
                      col == kUATColMsgAccept;
  if (!cached) return QString();
  if (FLastRow[col] == row) return FLastText[col];
  FLastRow[col] = row;
  FLastText[col].clear();
  ++FBuilds;
  QString built;
  if (!text.isEmpty()) {
    if (col == kUATColHandle) {
      if (!rows.Outline(row)) built = FTexts.NoCoords;
    } else if (col == kUATColMsgAccept) {
      built = UATMsgAcceptHint(text, FTexts);
    } else if (!fits || !fits(col, text)) {
      built = text;
    }
  }
  FLastText[col] = built;
  return built;
}

void TUATHintCache::Reset() {
  for (int& r : FLastRow) r = 0;
  for (QString& t : FLastText) t.clear();
}

}  // namespace plovit::cadastre::editing
