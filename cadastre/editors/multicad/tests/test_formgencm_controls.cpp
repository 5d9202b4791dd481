// The multiple-cadastre editor's window against the table of the controls,
// frames, menus and menu items it is built of (tests/data/cm_window_controls.txt,
// read by testsupport/ControlTable.h), and the window commands added to its
// bars: undo and redo from the row commands, the renaming of the PAD drawings
// as the face of its menu item, the logo, help and exit; the tool bar goes on
// in another row so that the window fits a screen of 1366 pixels.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "CMTestKit.h"
#include "ControlTable.h"
#include "FrmFindReplace.h"
#include "FormCfgPlov.h"
#include "FrmGenCM.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

using FormGenCMControls = cmtest::CMFixture;

QToolButton* Btn(QWidget& w, const char* name) { return w.findChild<QToolButton*>(QString::fromLatin1(name)); }

TEST_F(FormGenCMControls, TheWindowHoldsEveryControlOfItsTable) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  const QString table = test::SourceDir() + QStringLiteral("/cadastre/editors/multicad/tests/data/cm_window_controls.txt");
  const QStringList missing = test::controls::Missing(&form, table, QStringLiteral("TFormGenCM"), QStringLiteral("TFormGenCM"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the window:\n" << missing.join(u'\n').toStdString();
}

// Undo and redo from the row commands step the table's history; the PAD
// renaming button is its menu item's face; the logo shows the about box
// unless busy; Exit closes an open find dialog first, then the window.
TEST_F(FormGenCMControls, TheWindowCommandsOfTheBars) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  auto* g = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_TRUE(g);
  const int rows = g->RowCount();
  Btn(form, "ToolButtonParcAdd")->click();
  ASSERT_EQ(g->RowCount(), rows + 1);
  Btn(form, "ToolButtonUndo")->click();
  EXPECT_EQ(g->RowCount(), rows);
  Btn(form, "ToolButtonRedo")->click();
  EXPECT_EQ(g->RowCount(), rows + 1);

  QToolButton* rename = Btn(form, "ToolButtonRenameDwgPAD");
  QAction* item = form.findChild<QMenu*>(QStringLiteral("PopupMenuSaveDocsCM"))->findChild<QAction*>(QStringLiteral("RenameDwgPAD"));
  ASSERT_TRUE(rename && item);
  EXPECT_EQ(rename->defaultAction(), item);
  EXPECT_LT(rename->text().size(), item->text().size()) << "a short face";

  int about = 0;
  form.ShowAboutBoxCM = [&] { ++about; };
  form.ImageSiglaClick();
  EXPECT_EQ(about, 1);
  ProcessRunning = true;
  form.ImageSiglaClick();
  EXPECT_EQ(about, 1) << "busy";
  ProcessRunning = false;

  form.findChild<QMenu*>(QStringLiteral("PopupMenuGridCM"))->findChild<QAction*>(QStringLiteral("Find"))->trigger();
  ui::TFormFindReplace* find = ui::FindReplaceDialog();
  ASSERT_TRUE(find && find->isVisible());
  Btn(form, "SizeButtonExit")->click();
  EXPECT_FALSE(find->isVisible());
  EXPECT_TRUE(form.isVisible()) << "the first click closes the find dialog only";
  sink.answers = {mrNo, mrNo};
  Btn(form, "SizeButtonExit")->click();
  EXPECT_FALSE(form.isVisible());
}

// The configuration: OK writes the dialog's values into the configuration
// file; Cancel leaves it as it was; nothing opens while a command runs.
TEST_F(FormGenCMControls, TheConfigurationButtonWritesTheAcceptedValues) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  form.CfgFileCM = Path(QStringLiteral("Plovit.cfg"));
  {
    // The blocks the configuration names, beside it; no code, line or shape
    // definition files.
    for (const char* name : {"Pnt.dwg", "CartEx.dwg", "Plovit.lay"}) test::Touch(Path(QLatin1String(name)));
    QDir(tmp.path()).mkdir(QStringLiteral("Symb1000"));
    frame::TPlovCfgFile cfg(tmp.path() + u'/');
    cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
    ASSERT_TRUE(cfg.WriteCfgToFile(form.CfgFileCM));
  }
  int shown = 0;
  const auto answer = [&](const char* scale, bool ok) {
    config::gui::SetCfgModalRunner([&shown, scale, ok](config::gui::TFormCfgPlov& f) {
      ++shown;
      if (auto* e = f.findChild<QLineEdit*>(QStringLiteral("EditRealScara"))) e->setText(QString::fromLatin1(scale));
      f.findChild<QPushButton*>(QString::fromLatin1(ok ? "ButtonOK" : "ButtonCancel"))->click();
      return f.result();
    });
  };
  answer("2000", true);
  EXPECT_TRUE(Btn(form, "ToolButtonCfgOpt") != nullptr);
  EXPECT_TRUE(form.ToolButtonCfgOptClick());
  EXPECT_EQ(frame::ReadCfgPlanScale(form.CfgFileCM), 2000);
  answer("5000", false);
  EXPECT_FALSE(form.ToolButtonCfgOptClick());
  EXPECT_EQ(frame::ReadCfgPlanScale(form.CfgFileCM), 2000) << "cancelled";
  ProcessRunning = true;
  EXPECT_FALSE(form.ToolButtonCfgOptClick());
  ProcessRunning = false;
  EXPECT_EQ(shown, 2) << "no dialog while busy";
  config::gui::SetCfgModalRunner({});
}

// On 1366 pixels every button of the tool bar stays in sight: its buttons go
// on in a second row.
TEST_F(FormGenCMControls, TheToolBarFitsTheScreenWidth) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  EXPECT_LE(form.minimumSizeHint().width(), 1366);
  form.resize(1300, 700);
  QApplication::processEvents();
  QWidget* bar = form.findChild<QWidget*>(QStringLiteral("PanelToolbar"));
  for (QToolButton* b : bar->findChildren<QToolButton*>()) {
    if (!b->isVisibleTo(&form)) continue;
    EXPECT_TRUE(form.rect().contains(QRect(b->mapTo(&form, QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui
