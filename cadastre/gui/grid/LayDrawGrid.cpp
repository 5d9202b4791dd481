#include "LayDrawGrid.h"

#include "CellEditor.h"
#include "FctStr.h"
#include "FisLay.h"
#include "LayDrawVUD.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void SaveLstLayDrawToGrid(const cadastre::TLstLayDraw& list, TXStringGrid& grid,
                          const TComboCellEditor& grosEditor) {
  const int fixed = grid.FixedRows();
  grid.SetMaxRowCount(list.GetCountLay() + fixed);
  const QStringList& weights = grosEditor.Items();
  for (int i = 0; i < list.GetCountLay(); ++i) {
    const cadastre::TItemLay& it = list.LstItems[i];
    QString weight = weights.isEmpty() ? QString() : weights.first();
    if (it.Gros >= 0) {
      const QString text = RealToStrFix(it.Gros, 2) + QStringLiteral(" mm");
      if (weights.contains(text)) weight = text;
    }
    const int row = i + fixed;
    grid.SetCells(0, row, it.Nume);
    grid.SetCells(1, row, CadColorName(it.Cul));
    grid.SetCells(2, row, weight);
    grid.SetCells(3, row, it.Cont);
  }
}

void LoadLstLayDrawFromGrid(cadastre::TLstLayDraw& list, const TXStringGrid& grid,
                            const TComboCellEditor& culEditor, const TComboCellEditor& grosEditor) {
  const int fixed = grid.FixedRows();
  for (int i = 0; i < list.GetCountLay(); ++i) {
    const int row = i + fixed;
    if (row >= grid.RowCount()) break;
    cadastre::TItemLay& it = list.LstItems[i];
    it.Nume = CleanLayerName(grid.Cells(0, row));
    it.Cul = int(culEditor.Items().indexOf(grid.Cells(1, row))) + 1;
    const QString weight = grid.Cells(2, row);
    const qsizetype pos = grosEditor.Items().indexOf(weight);
    bool ok = false;
    const double g = weight.section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    it.Gros = pos > 0 && ok ? g : -1;
  }
}

}  // namespace plovit::cadastre::gui
