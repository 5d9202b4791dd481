// The CP editor's window and the dialogs its frames open against the table
// of the controls, frames, menus and menu items they are built of
// (tests/data/cp_window_controls.txt, read by testsupport/ControlTable.h):
// each entry is looked for in the live widget tree of a window that has a
// work open, by object name and text.
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>

#include "CPTestKit.h"
#include "ControlTable.h"
#include "FormCheckTabCP.h"
#include "FormIntDeed.h"
#include "FrameActe.h"
#include "FramePers.h"
#include "FrmGenCP.h"
#include "FrmIntPers.h"
#include "RecordsKit.h"
#include "PlovitTest.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

QStringList Missing(QWidget* top, const QString& table, const QString& window) {
  return test::controls::Missing(top, table, window, QStringLiteral("TFormGenCP"));
}

using FormGenCPControls = cptest::CPFixture;

// The options file is read when the window is made, and its values are the
// program-wide ones: without a file the keys' defaults (a building area with
// one decimal, an undo history of 2048 MB), a value changed in the file the
// one the window uses.
TEST_F(FormGenCPControls, TheOptionsFileIsAppliedWhenTheWindowIsMade) {
  QDir().mkpath(Path(QStringLiteral("w")));
  const QString work = WriteCpWork(QStringLiteral("w/Lucrare.cpxml"));
  NrZecSupConstr = 0;
  GAccGridTab = false;
  ASSERT_FALSE(QFileInfo::exists(files.optFile));
  {
    TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
    EXPECT_EQ(form.Editor().Options().SpMemHist, 2048);
    EXPECT_EQ(NrZecSupConstr, 1);
    EXPECT_FALSE(GAccGridTab);
  }
  {
    QFile ini(files.optFile);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[VUD options]\r\nNoZecConstr=3\r\nAccGridTab=1\r\n");
  }
  {
    TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
    EXPECT_EQ(form.Editor().Options().NoDecConstr, 3);
    EXPECT_EQ(NrZecSupConstr, 3);
    EXPECT_TRUE(GAccGridTab);
  }
}

TEST_F(FormGenCPControls, TheWindowHoldsEveryControlOfItsTable) {
  QDir().mkpath(Path(QStringLiteral("w")));
  const QString work = WriteCpWork(QStringLiteral("w/Lucrare.cpxml"));
  const QString saved = VudIniFileName;
  VudIniFileName = files.optFile;
  {
    TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
    form.show();
    form.FirstActivation();
    const QString table = test::SourceDir() + QStringLiteral("/cadastre/editors/cp/tests/data/cp_window_controls.txt");
    const QStringList missing = Missing(&form, table, QStringLiteral("TFormGenCP"));
    EXPECT_TRUE(missing.isEmpty()) << "not in the window:\n" << missing.join(u'\n').toStdString();
    // The deed dialog, as the deeds frame opens it.
    QStringList dialogMissing{QStringLiteral("the deed dialog did not open")};
    SetFormIntDeedExec([&](TFormIntDeed& d) {
      dialogMissing = Missing(&d, table, QStringLiteral("TFormIntDeed"));
      return int(QDialog::Rejected);
    });
    form.FrameActe()->ButtonAdd->click();
    SetFormIntDeedExec({});
    EXPECT_TRUE(dialogMissing.isEmpty()) << "not in the deed dialog:\n" << dialogMissing.join(u'\n').toStdString();
    // The person dialog, as the persons frame opens it.
    QStringList personMissing{QStringLiteral("the person dialog did not open")};
    RecordsHooks().Exec = [&](QDialog& d) {
      if (dynamic_cast<TFormIntPers*>(&d)) personMissing = Missing(&d, table, QStringLiteral("TFormIntPers"));
      return int(QDialog::Rejected);
    };
    form.FramePers()->XStringGridPers->SetRow(1);
    form.FramePers()->EditCurrentPerson();
    RecordsHooks().Exec = {};
    EXPECT_TRUE(personMissing.isEmpty()) << "not in the person dialog:\n" << personMissing.join(u'\n').toStdString();
    // The check window.
    TFormCheckTabCP check;
    const QStringList checkMissing = Missing(&check, table, QStringLiteral("TFormCheckTabCP"));
    EXPECT_TRUE(checkMissing.isEmpty()) << "not in the check window:\n" << checkMissing.join(u'\n').toStdString();
    // The progress bar of a check run is hidden while the window is idle.
    auto* progress = form.findChild<QWidget*>(QStringLiteral("ProgressBarProcOper"));
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible());
    form.close();
  }
  VudIniFileName = saved;
}

}  // namespace
}  // namespace plovit::cadastre::gui
