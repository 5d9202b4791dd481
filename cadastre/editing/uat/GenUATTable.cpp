#include "GenUATTable.h"

#include <QStringList>

#include <vector>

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

namespace {

class TSectNrCellsCommand : public TWorkCommand {
 public:
  struct TCell {
    int Row;
    QString Old, New;
  };
  TSectNrCellsCommand(TWorkRowStore& rows, std::vector<TCell> cells) : FRows(rows), FCells(std::move(cells)) {}
  void Redo() override {
    for (const TCell& c : FCells) FRows.SetCell(kUATColSectNr, c.Row, c.New);
  }
  void Undo() override {
    for (const TCell& c : FCells) FRows.SetCell(kUATColSectNr, c.Row, c.Old);
  }

 private:
  TWorkRowStore& FRows;
  std::vector<TCell> FCells;
};

}  // namespace

std::unique_ptr<TWorkCommand> UATSectNrCellsCommand(TWorkRowStore& rows, const QStringList& before) {
  std::vector<TSectNrCellsCommand::TCell> cells;
  if (before.size() == rows.RowCount())
    for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
      if (before.value(r) != rows.Cell(kUATColSectNr, r))
        cells.push_back({r, before.value(r), rows.Cell(kUATColSectNr, r)});
  if (cells.empty()) return nullptr;
  return std::make_unique<TSectNrCellsCommand>(rows, std::move(cells));
}

}  // namespace plovit::cadastre::editing
