#include "ItemFileModelGrid.h"

#include <QFileInfo>

#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void ItemFileModelLoadFromGrid(TItemFileModel& item, int aRow, const TXStringGrid& grid) {
  item.FileName = grid.Cells(1, aRow).trimmed();
  item.Folder = grid.Cells(2, aRow).trimmed();
  item.Format = grid.Cells(3, aRow);
  item.Save = grid.Cells(4, aRow);
}

void ItemFileModelSaveToGrid(const TItemFileModel& item, int aRow, TXStringGrid& grid) {
  QString name = item.FileName;
  name.replace(u'\\', u'/');
  const QString ext = QFileInfo(name).suffix();
  grid.SetCells(0, aRow, ext.isEmpty() ? QString() : u'.' + ext.toUpper());
  grid.SetCells(1, aRow, item.FileName);
  grid.SetCells(2, aRow, item.Folder);
  grid.SetCells(3, aRow, item.Format);
  grid.SetCells(4, aRow, item.Save);
}

}  // namespace plovit::cadastre::gui
