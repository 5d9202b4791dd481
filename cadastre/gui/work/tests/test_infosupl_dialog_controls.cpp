// The supplementary-information dialog against the table of the controls it
// is built of (tests/data/infosupl_dialog_controls.txt, read by
// testsupport/ControlTable.h), in the modal and the per-row form; its ten
// pages carry their captions in their order.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ControlTable.h"
#include "FormInfoSupl.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(InfoSuplDialogControls, TheDialogHoldsEveryControlOfItsTable) {
  QTemporaryDir dir;
  InfoSuplFiles() = {dir.filePath("Plovit.ini"), dir.filePath("Plovit.$$$"), dir.path(), {dir.path()}};
  for (const bool perRow : {false, true}) {
    TFormInfoSupl f(nullptr, perRow);
    EXPECT_TRUE(
        test::controls::HoldsItsTable(&f, QStringLiteral("cadastre/gui/work/tests/data/infosupl_dialog_controls.txt"),
                                      QStringLiteral("TFormInfoSupl")))
        << (perRow ? "per-row" : "modal");
    const char* pages[] = {"Lucrare",  "Cerere informaţii", "Declaraţie",        "Descriere operaţiuni",
                           "Proces verbal vecinătate", "Actualizare", "Operaţiuni cu UI", "Recepţie tehnică",
                           "Rectificare", "CU"};
    ASSERT_EQ(f.PageControlOpt->count(), 10);
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(test::controls::Plain(f.PageControlOpt->tabText(i)), QString::fromUtf8(pages[i])) << i;
  }
  InfoSuplFiles() = {};
}

}  // namespace
}  // namespace plovit::cadastre::gui
