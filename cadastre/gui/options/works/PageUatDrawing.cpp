// The UAT page "uat_saveindwg": what the UAT works draw,
// its controls and their bind table.
#include "PagesUat.h"

#include "OptVUDShared.h"
#include "WorkPageTexts.h"
#include "WorkPageGroup.h"

namespace plovit::cadastre::gui {

using namespace optkit;

const std::vector<TBind<TOptUAT>>& TOptPagesUAT::BindsUatDrawing() {
  using R = TOptUAT;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("uat_saveindwg", "CheckBoxDrawBlkSectNrUAT", DrawBlkSectNr),
      OPT_BIND("uat_saveindwg", "CheckBoxEvitDrawPtsGeUAT", EvitDrawPtsGE),
      OPT_BIND("uat_saveindwg", "CheckBoxEvitDrawEtiImobGeUAT", EvitDrawEtiImobGE),
      OPT_BIND("uat_saveindwg", "CheckBoxDrawBlkNrTralaUAT", DrawBlkNrTarla),
      OPT_BIND("uat_saveindwg", "ButtonedEditBlkNumeLocUAT", BlkNumeLoc),
      OPT_BIND("uat_saveindwg", "EditAtribNumeLocUAT", AtribNumeLoc),
      LayerGridBind<R>("uat_saveindwg", "XStringGridLayUAT"),
  };
  return b;
}

void TOptPagesUAT::BuildUatDrawing(TFormOptVUD* form) {
  QWidget* p = PageSlot("uat_saveindwg") = NewPage(this, QStringLiteral("TabSaveToDwgUAT"));
  AddLayerGrid(p, "XStringGridLayUAT", U("Layer-ele alocate pentru desenare"));
  AddCheck(p, "CheckBoxDrawBlkSectNrUAT", U("Desenează blocul cu numărul sectorului cadastral"));
  AddCheck(p, "CheckBoxEvitDrawPtsGeUAT", U("Evită desenarea punctelor în Google Earth (recomandat)"));
  AddCheck(p, "CheckBoxEvitDrawEtiImobGeUAT",
           U("Evită desenarea etichetelor la desenarea imobilelor în Google Earth (recomandat)"));
  AddCheck(p, "CheckBoxDrawBlkNrTralaUAT", U("Desenează blocul cu numărul tarlalei"));
  QLineEdit* blk = AddPathEdit(p, "ButtonedEditBlkNumeLocUAT",
                               U("Blocul cu atribute alocat pentru numele localităţii"),
                               "ButtonBlkNumeLocUAT", QStringLiteral("..."));
  InstallPathCharFilter(blk, form);
  connect(Ctl<QPushButton>(this, "ButtonBlkNumeLocUAT"), &QPushButton::clicked, blk,
          [blk] { PickBlockDrawing(blk); });
  AddEdit(p, "EditAtribNumeLocUAT", U("Denumirea atributului text cu numele localităţii"), 10);
}

}  // namespace plovit::cadastre::gui
