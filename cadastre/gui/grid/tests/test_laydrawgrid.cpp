// A layer list of the documentation options shown in its grid and read back:
// names, colours and weights survive, names are cleaned, unknown weights and
// colours fall back.
#include <gtest/gtest.h>

#include <QWidget>

#include "CellEditor.h"
#include "FisLay.h"
#include "LayDrawGrid.h"
#include "LayDrawVUD.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::gui;

TEST(LayDrawGrid, ListsGoIntoTheGridAndBack) {
  QWidget owner;
  TXStringGrid grid(&owner);
  grid.SetColCount(4);
  grid.SetFixedRows(1);
  TComboCellEditor cul(&owner), gros(&owner);
  QStringList colours;
  for (int c = 1; c <= 255; ++c) colours << CadColorName(c);
  cul.SetItems(colours);
  gros.SetItems({"Implicit", "0.00 mm", "0.20 mm", "0.40 mm", "1.00 mm"});

  for (const cadastre::TLstItemsLay* def : {&cadastre::DefLayCP(), &cadastre::DefLayCM(), &cadastre::DefLaySC(), &cadastre::DefLayUAT()}) {
    cadastre::TLstLayDraw l;
    l.Init(*def);
    SaveLstLayDrawToGrid(l, grid, gros);
    ASSERT_EQ(grid.RowCount(), def->size() + 1);
    cadastre::TLstLayDraw back;
    back.Init(*def);
    for (cadastre::TItemLay& it : back.LstItems) it = {QString(), 0, 0, it.Cont};
    LoadLstLayDrawFromGrid(back, grid, cul, gros);
    for (int i = 0; i < def->size(); ++i) {
      EXPECT_EQ(back.LstItems[i].Nume, CleanLayerName((*def)[i].Nume)) << i;
      EXPECT_EQ(back.LstItems[i].Cul, (*def)[i].Cul) << i;
      EXPECT_EQ(back.LstItems[i].Gros, (*def)[i].Gros) << i;
    }
  }
  cadastre::TLstLayDraw l;
  l.Init(cadastre::DefLayCM());
  SaveLstLayDrawToGrid(l, grid, gros);
  EXPECT_EQ(grid.Cells(0, 1), "Parcele_teren_poly");
  EXPECT_EQ(grid.Cells(1, 1), "green");
  EXPECT_EQ(grid.Cells(2, 1), "0.40 mm");
  EXPECT_EQ(grid.Cells(2, 2), "Implicit");
  EXPECT_EQ(grid.Cells(1, 3), "8");
  EXPECT_EQ(grid.Cells(3, 7), cadastre::DefLayCM()[6].Cont);
  l.LstItems[0].Gros = 0.35;  // not in the list: the default weight
  SaveLstLayDrawToGrid(l, grid, gros);
  EXPECT_EQ(grid.Cells(2, 1), "Implicit");
  // Typed cells: a name with blanks and forbidden characters, an unknown
  // colour, the default weight and an unknown one.
  grid.SetCells(0, 1, "  Lay:er/1?  ");
  grid.SetCells(1, 1, "mov");
  grid.SetCells(2, 2, "Implicit");
  grid.SetCells(2, 3, "7 mm");
  grid.SetCells(2, 4, "0.00 mm");
  LoadLstLayDrawFromGrid(l, grid, cul, gros);
  EXPECT_EQ(l.LstItems[0].Nume, "Lay-er_1_");
  EXPECT_EQ(l.LstItems[0].Cul, 0);
  EXPECT_EQ(l.LstItems[1].Gros, -1);
  EXPECT_EQ(l.LstItems[2].Gros, -1);
  EXPECT_EQ(l.LstItems[3].Gros, 0);
  EXPECT_EQ(l.LstItems[6].Cont, cadastre::DefLayCM()[6].Cont) << "descriptions are not read back";
}
