// A layer named with letters beyond ASCII: the scripts write them as
// \U+XXXX escapes, and every way of naming the layer finds the one layer
// (the LAYER command, tblsearch, the layers collection's vla-item).
#include "CadsimTest.h"

using cadsimtest::Sim;

TEST(CadsimLayerName, EscapedNamesFindTheLayer) {
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  Sim sim(so);
  ASSERT_TRUE(sim.Run("(command \"._LAYER\" \"_N\" \"Teren_\\U+015Fcoal\\U+0103\" \"\")")) << sim.Log().toStdString();
  EXPECT_NE(sim.Eval("(tblsearch \"LAYER\" \"Teren_\\U+015Fcoal\\U+0103\")"), "nil");
  EXPECT_EQ(sim.Eval("(vla-get-name (vla-item (vla-get-layers (vla-get-activedocument (vlax-get-acad-object))) "
                     "\"Teren_\\U+015Fcoal\\U+0103\"))"),
            sim.Eval("(cdr (assoc 2 (tblsearch \"LAYER\" \"Teren_\\U+015Fcoal\\U+0103\")))"));
  // a layer that is not there is still refused
  EXPECT_TRUE(sim.Eval("(vla-item (vla-get-layers (vla-get-activedocument (vlax-get-acad-object))) \"Nu\\U+0103\")")
                  .startsWith("ERROR: Automation Error. Key not found"));
}
