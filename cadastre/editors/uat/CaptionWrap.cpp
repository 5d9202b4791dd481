#include "CaptionWrap.h"

#include <QStringList>

#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void SetupUATGrid(TXStringGrid* g, int cols, bool multiLineHeader) {
  g->SetColCount(cols);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->Options |= goEditing;
  g->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExHilightColTitle | goExHilightRow |
                 (multiLineHeader ? goExMultiLineOnlyForHeader : 0);
  g->SetNumberingForCol(0);
}

void SetUATGridHeader(TXStringGrid* g, int c, const QString& caption) {
  g->SetCells(c, 0, caption);
  g->Columns(c)->SetCaption(caption);
  g->Columns(c)->HeaderAlignment = plovit::taCenter;
}

QString WrapCaption(const QString& caption, const QFontMetrics& fm, int width) {
  QStringList out;
  for (const QString& given : caption.split(u'\n')) {
    QString line;
    for (const QString& word : given.split(u' ', Qt::SkipEmptyParts)) {
      const QString next = line.isEmpty() ? word : line + u' ' + word;
      if (!line.isEmpty() && fm.horizontalAdvance(next) > width) {
        out << line;
        line = word;
      } else {
        line = next;
      }
    }
    out << line;
  }
  return out.join(u'\n');
}

}  // namespace plovit::cadastre::gui
