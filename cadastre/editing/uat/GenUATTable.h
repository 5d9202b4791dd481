// What the UAT table shows beside its cells, without widgets: the hover text
// of a cell (with the cache that builds a text once per column and row), the
// two totals above the table, the column names the sort messages use and
// the undo step of sector numbers typed into the table.
#pragma once

#include "EditingNames.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "WorkRowStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {

// The language texts the hover texts are made of.
struct TUATHintTexts {
  QString NoCoords = QStringLiteral("Entitatea nu are coordonate");
  QString MsgTitle = QStringLiteral("Mesaje de atenţionare acceptate:");
};

// Column 3: the area with the area decimals plus two, then the area in the
// display unit in brackets; an invalid number counts as 0. Empty for an
// empty text.
QString UATAreaHint(const QString& text);
// Column 12: the title, then one "• " line per warning of the list (its
// "..." kept); empty for an empty list.
QString UATMsgAcceptHint(const QString& list, const TUATHintTexts& texts = {});

// The column caption with every "-" before a line break removed, line
// breaks made blanks, trimmed.
QString UATColumnName(int col);

struct TUATTotals {
  double Area = 0;     // column 3
  int64_t Props = 0;   // column 8
};
// Over every data row; a text that is not a number is skipped.
TUATTotals UATTotals(const TWorkRowStore& rows);
// "(" + the number of properties + ")".
QString UATPropsLabel(const TUATTotals& t);

class TUATHintCache {
 public:
  // fits tells whether a text shows whole in the column (its width in the
  // column's font plus 4 within the column width).
  using TFits = std::function<bool(int col, const QString& text)>;
  explicit TUATHintCache(TUATHintTexts texts = {}) : FTexts(std::move(texts)) {}
  // The hover text of a data cell; columns 1, 4, 5, 7, 11 and 12 are built
  // once while the mouse stays in the same row of the column.
  QString Text(const TWorkRowStore& rows, int col, int row, const TFits& fits);
  // After a cut, paste or delete of cells.
  void Reset();
  int Builds() const { return FBuilds; }

 private:
  TUATHintTexts FTexts;
  int FLastRow[13] = {};
  QString FLastText[13];
  int FBuilds = 0;
};

// The sector numbers typed or pasted into their column, the cells already
// holding the new ones and before the column as it was (one text a row):
// the command whose Undo puts the old ones back and whose Redo the new;
// none when no number changed or the table's rows are no longer those of
// before.
std::unique_ptr<TWorkCommand> UATSectNrCellsCommand(TWorkRowStore& rows, const QStringList& before);

}  // namespace plovit::cadastre::editing
