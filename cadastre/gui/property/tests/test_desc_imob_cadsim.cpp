// The multiple-cadastre description window with the simulated CAD: with two
// rows' windows open, the polyline picked for the parcel selected in one of
// them ("POLY_SAVED") fills that window's parcel, not the other window's.
#include "CadsimTest.h"

#include <QApplication>
#include <QElapsedTimer>

#include "../../../vocab/tests/RecordingSink.h"
#include "CadWindow.h"
#include "FormDescImob.h"
#include "FrameImob.h"
#include "FrameImobCoo.h"
#include "FrameImobCooCtl.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "RecordsKit.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

template <class Pred>
bool PumpUntil(Pred done, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) PumpCadMessages(20);
  return done();
}

TEST(DescImobCadsim, PickedOutlineFillsTheSelectedParcelOfThatWindow) {
  ResetVudGlobals();
  ResetModelSettings();
  GWorkWithPts = true;
  qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
  cadsimtest::CadsimProcess cad;
  vocabtest::TRecordingSink sink;
  RecordsSettingsFileOverride() = cad.dir.filePath("plovit.ini");
  cadsimtest::Sim sim;
  ASSERT_TRUE(sim.Run("(entmake '((0 . \"LWPOLYLINE\")(8 . \"CONTUR\")(90 . 4)(70 . 1)(10 400011.0 500011.0)"
                      "(10 400011.0 500019.0)(10 400019.0 500019.0)(10 400019.0 500011.0)))"));
  const QString handle = cadsimtest::LastHandle(sim);
  const QString drawing = cad.dir.filePath("start.dxf");
  QString why;
  ASSERT_TRUE(sim.s.SaveDxf(drawing, &why)) << why.toStdString();
  const QString exchange = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start(("pick +SelEntPoly " + handle + "\nreply +SelEntPoly POLY_SAVED after 300\n").toUtf8(),
                        {"--drawing", drawing, "--exchange", exchange}));
  SetCooExchangeFile(exchange);
  CadWndParam = cad.handle;

  TXStringGrid grid;
  grid.SetColCount(15);
  grid.SetRowCount(3);
  grid.SetCells(2, 1, "11");
  grid.SetCells(2, 2, "12");
  TDescImobOpen open;
  open.DefCategFol = "CC";
  TFormDescImobCM* a = ShowFormDescImobCM(&grid, open, 1, {});
  TFormDescImobCM* b = ShowFormDescImobCM(&grid, open, 2, {});
  ASSERT_TRUE(a && b && a != b);
  a->FrameImob1->SelectParcela(0, 0);
  b->FrameImob1->SelectParcela(0, 0);
  ASSERT_EQ(a->FrameImob1->SelectedParcel(), a->FrameImob1->Imobile().GetImobil(0)->GetParcelaTeren());
  a->FrameImob1->FrameImobCoo1->SelPolyFromCad();
  const TParcela* landA = a->FrameImob1->Imobile().GetImobil(0)->GetParcelaTeren();
  ASSERT_TRUE(PumpUntil([&] { return landA->CountPoint() == 4; })) << "no outline came";
  EXPECT_DOUBLE_EQ(landA->GetPoint(1).X, 400011.0);
  EXPECT_DOUBLE_EQ(landA->GetPoint(1).Y, 500019.0);
  EXPECT_EQ(landA->FCadHnd.toUpper(), handle.toUpper());
  EXPECT_TRUE(a->FrameImob1->Modificat());
  EXPECT_EQ(b->FrameImob1->Imobile().GetImobil(0)->GetParcelaTeren()->CountPoint(), 0) << "the other window untouched";
  EXPECT_FALSE(b->FrameImob1->Modificat());
  ASSERT_TRUE(a->Save());
  EXPECT_FALSE(grid.Cells(3, 1).isEmpty()) << "the measured area of the picked outline";
  delete b;
  delete a;
  ASSERT_TRUE(cad.Stop());
  CadWndParam = 0;
  SetCooExchangeFile(QString());
  RecordsSettingsFileOverride().clear();
  qunsetenv("PLOVIT_REGISTRY_FILE");
  ResetVudGlobals();
}

}  // namespace
