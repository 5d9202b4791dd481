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
  const QString table = test::SourceDir() + QStringLiteral("/cadastre/gui/work/tests/data/infosupl_dialog_controls.txt");
  QTemporaryDir dir;
  InfoSuplFiles() = {dir.filePath("Plovit.ini"), dir.filePath("Plovit.$$$"), dir.path(), {dir.path()}};
  for (const bool perRow : {false, true}) {
    TFormInfoSupl f(nullptr, perRow);
    const QStringList missing =
        test::controls::Missing(&f, table, QStringLiteral("TFormInfoSupl"), QStringLiteral("TFormInfoSupl"));
    EXPECT_TRUE(missing.isEmpty()) << (perRow ? "per-row" : "modal") << " dialog lacks:\n"
                                   << missing.join(u'\n').toStdString();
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
