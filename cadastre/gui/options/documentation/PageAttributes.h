// Page "Atribute" of the documentation options: the names under which the
// 285 document attributes are written into document models, one row per
// attribute, tinted by the colour of its group.
#pragma once

#include "OptVUDWork.h"
#include "DocPagesLang.h"

namespace plovit {
class TXStringGrid;
class TEditCellEditor;
}  // namespace plovit

namespace plovit::cadastre::gui {

// The tint of a row: its group colour at 32 of 255, none (invalid) for white.
QColor AtribRowTint(int atrib);

class TTabAtributePage : public TOptGridPage {
 public:
  explicit TTabAtributePage(QWidget* parent = nullptr);
  void LoadPage(const TOptVUDWork& w);
  // The names, trimmed when the copy writes them; marked changed only when
  // the grid was edited.
  void SavePage(TOptVUDWork& w) const;

  TXStringGrid* XStringGridAtrib = nullptr;
  TEditCellEditor* NameEditor = nullptr;
};

}  // namespace plovit::cadastre::gui
