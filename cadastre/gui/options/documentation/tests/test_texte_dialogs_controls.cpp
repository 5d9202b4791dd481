// The two table-text dialogs against the table of the controls they are
// built of (tests/data/texte_dialogs_controls.txt, read by
// testsupport/ControlTable.h), with their captions, the grid's two column
// titles and one row per text under the header.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "ControlTable.h"
#include "FormTextePAD.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

TEST(TexteDialogsControls, BothDialogsHoldEveryControlOfTheirTable) {
  QTemporaryDir dir;
  FormTexteOptionsFile() = dir.filePath(QStringLiteral("VUD.ini"));
  const struct {
    const char* cls;
    std::unique_ptr<TFormTexte> dlg;
    const char* caption;
    int rows;
  } cases[] = {
      {"TFormTextePAD", std::make_unique<TFormTextePAD>(nullptr), "Editează textele tabelelor din PAD", 43},
      {"TFormTextePlnsRel", std::make_unique<TFormTextePlnsRel>(nullptr),
       "Editează textele tabelelor din planşa cu releveul apartament", 13},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(test::controls::HoldsItsTable(
        c.dlg.get(), QStringLiteral("cadastre/gui/options/documentation/tests/data/texte_dialogs_controls.txt"),
        QString::fromLatin1(c.cls), QStringLiteral("TFormTextePAD")))
        << c.cls;
    EXPECT_EQ(c.dlg->windowTitle(), QString::fromUtf8(c.caption)) << c.cls;
    const TXStringGrid* g = c.dlg->findChild<TXStringGrid*>(QStringLiteral("XStringGridTexte"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->RowCount(), c.rows) << c.cls;
    EXPECT_EQ(g->Cells(0, 0), QStringLiteral("Textele tabelelor")) << c.cls;
    EXPECT_EQ(g->Cells(1, 0), QStringLiteral("Text")) << c.cls;
  }
  FormTexteOptionsFile().clear();
}

}  // namespace
}  // namespace plovit::cadastre::gui
