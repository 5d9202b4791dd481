// The batch plan dialogs against the table of the controls they are built of
// (tests/data/draw_plans_controls.txt, read by testsupport/ControlTable.h):
// the PAD drawing dialog, the PIT drawing dialog and the PIT printing
// dialog, each over a range of works of a small table.
#include <gtest/gtest.h>

#include "FormDrawImobPAD.h"
#include "FormDrawImobPIT.h"
#include "FormPrintImobPIT.h"
#include "ControlTable.h"
#include "PitFormTestKit.h"
#include "PlanEditorLog.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::cadastre::gui;

namespace {

QString Table() { return test::SourceDir() + QStringLiteral("/cadastre/gui/drawing/plans/tests/data/draw_plans_controls.txt"); }

std::string Lacks(const QStringList& missing) { return missing.join(u'\n').toStdString(); }

TEST(DrawPlansControls, TheBatchPlanDialogsHoldEveryControlOfTheirTable) {
  pitformtest::PitRange r;
  planeditortest::TEditorLog editor;
  {
    TPadBatchIn in;
    in.Rows = r.t.get();
    in.Editor = &editor;
    in.CaleLucr = r.in.CaleLucr;
    in.FromRow = 2;
    in.ToRow = 5;
    in.IniFile = r.dir.filePath("VUD.ini");
    in.SettingsFile = r.dir.filePath("Plovit.ini");
    TFormDrawImobPAD f(nullptr, in);
    const QStringList missing = test::controls::Missing(&f, Table(), QStringLiteral("TFormDrawImobPAD"), QStringLiteral("TFormDrawImobPAD"));
    EXPECT_TRUE(missing.isEmpty()) << "TFormDrawImobPAD lacks:\n" << Lacks(missing);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Desenare imobile pentru PAD în fişiere DWG"));
  }
  {
    TPitDrawEnv env;
    env.Editor = &editor;
    env.OptionsFile = r.dir.filePath("VUD.ini");
    TFormDrawImobPIT f(nullptr, r.in, env, r.dir.filePath("Baza.dwg"));
    const QStringList missing = test::controls::Missing(&f, Table(), QStringLiteral("TFormDrawImobPIT"), QStringLiteral("TFormDrawImobPAD"));
    EXPECT_TRUE(missing.isEmpty()) << "TFormDrawImobPIT lacks:\n" << Lacks(missing);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Desenare planuri de încadrare în tarla (PIT) imobile în fişiere DWG"));
  }
  {
    TFormPrintImobPIT f(nullptr, r.in, &editor);
    const QStringList missing = test::controls::Missing(&f, Table(), QStringLiteral("TFormPrintImobPIT"), QStringLiteral("TFormDrawImobPAD"));
    EXPECT_TRUE(missing.isEmpty()) << "TFormPrintImobPIT lacks:\n" << Lacks(missing);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Imprimare planuri de încadrare în tarla (PIT) imobile în fişiere PDF"));
  }
}

}  // namespace
