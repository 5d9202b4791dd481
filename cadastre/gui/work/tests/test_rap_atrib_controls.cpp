// The text-attribute report against the table of the controls it is built of
// (tests/data/rap_atrib_controls.txt, read by testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ControlTable.h"
#include "FormRapAtrib.h"
#include "IniFonts.h"
#include "XStringGrid.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(RapAtribControls, TheReportHoldsEveryControlOfItsTable) {
  QTemporaryDir dir;
  RapAtribSettingsFile() = dir.filePath(QStringLiteral("Plovit.ini"));
  {
    TFormRapAtrib f(nullptr);
    EXPECT_TRUE(test::controls::HoldsItsTable(&f, QStringLiteral("cadastre/gui/work/tests/data/rap_atrib_controls.txt"),
                                              QStringLiteral("TFormRapAtrib")));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Raport atribute text"));
  }
  RapAtribSettingsFile().clear();
}

// The report in the options font of the program's font settings, its grid
// in the report font with the header a point larger.
TEST(RapAtribControls, TakesTheOptionsAndReportFonts) {
  QTemporaryDir dir;
  RapAtribSettingsFile() = dir.filePath(QStringLiteral("Plovit.ini"));
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts saved = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.optFontSize = 13;
  fonts.rapFontName = QStringLiteral("DejaVu Sans Mono");
  fonts.rapFontSize = 11;
  {
    TFormRapAtrib f(nullptr);
    fonts = saved;
    EXPECT_EQ(f.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(f.font().pointSize(), 13);
    const TXStringGrid* g = f.XStringGridAtrib;
    for (int c = 0; c < g->ColCount(); ++c) {
      EXPECT_EQ(g->Columns(c)->Font.family(), QStringLiteral("DejaVu Sans Mono")) << c;
      EXPECT_EQ(g->Columns(c)->Font.pointSize(), 11) << c;
      EXPECT_EQ(g->Columns(c)->HeaderFont.pointSize(), 12) << c;
    }
  }
  RapAtribSettingsFile().clear();
}

}  // namespace
}  // namespace plovit::cadastre::gui
