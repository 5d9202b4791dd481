// A layer list of the documentation options shown in a grid of four columns
// (name, colour name, line weight, what the layer holds) and read back.
#pragma once

namespace plovit {
class TXStringGrid;
class TComboCellEditor;
}  // namespace plovit

namespace plovit::cadastre { struct TLstLayDraw; }

namespace plovit::cadastre::gui {

// One row per layer after the fixed rows (the grid's row count fixed to
// them): the name, the CAD colour name, the weight item of the weight
// editor's list (its first item, the default weight, for a negative weight or
// one the list does not hold) and the description.
void SaveLstLayDrawToGrid(const cadastre::TLstLayDraw& list, TXStringGrid& grid,
                          const TComboCellEditor& grosEditor);

// Back from the rows: the name trimmed and cleaned as a CAD layer name, the
// colour 1 + its position in the colour editor's list (0 when absent), the
// weight the number of its item (-1 for the first item or an unknown text).
// The descriptions are not read.
void LoadLstLayDrawFromGrid(cadastre::TLstLayDraw& list, const TXStringGrid& grid,
                            const TComboCellEditor& culEditor, const TComboCellEditor& grosEditor);

}  // namespace plovit::cadastre::gui
