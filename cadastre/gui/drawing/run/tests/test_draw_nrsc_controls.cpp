// The dialog that draws the sector numbers against the table of the
// controls it is built of (tests/data/draw_nrsc_controls.txt, read by
// testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ControlTable.h"
#include "FormDrawNrSC.h"
#include "Parcela.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(DrawNrSCControls, TheDialogHoldsEveryControlOfItsTable) {
  QTemporaryDir dir;
  const QString exch = dir.filePath("Plovit.exch"), ini = dir.filePath("VUD.ini"), lsp = dir.filePath("NrSC.lsp");
  TPoly2D sector;
  for (auto [x, y] : {std::pair{50.0, 20.0}, {100.0, 20.0}, {100.0, 60.0}, {50.0, 60.0}}) sector.AddPoint(x, y);
  sector.SetClosed(true);
  TFormDrawNrSC f(nullptr, cadastre::tmSC, &sector, nullptr, "7", dir.filePath("NRSC.dwg"), "N-COO", 0, "", 256, 0,
                  255, 1000, {ini, exch, lsp});
  EXPECT_TRUE(
      test::controls::HoldsItsTable(&f, QStringLiteral("cadastre/gui/drawing/run/tests/data/draw_nrsc_controls.txt"),
                                    QStringLiteral("TFormDrawNrSC")));
}

}  // namespace
}  // namespace plovit::cadastre::gui
