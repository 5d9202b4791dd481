// The survey windows the CAD starts against the table of the controls,
// frames and menus they are built of (tests/data/cad_windows_controls.txt,
// read by testsupport/ControlTable.h). The two progress windows start their
// job when first activated, so they are read without being shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "FormJoinPct.h"
#include "FormMakeRap.h"
#include "FormPlace.h"
#include "FormRecCom.h"
#include "FormReplTxt.h"
#include "FormTabDet.h"
#include "FormTxCoo.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "ProgramPaths.h"

namespace plovit::survey::gui {
namespace {

void CheckEachWindow() {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("Plovit.ini"));
  TMakeRapSetup rap;
  rap.InFile = dir.filePath(QStringLiteral("in.coo"));
  rap.CaleProg = dir.path() + u'/';
  rap.CfgFile = dir.filePath(QStringLiteral("Plovit.cfg"));
  TFormMakeJob tab(rap, true);
  TFormMakeJob redraw(rap, false);
  EXPECT_EQ(redraw.findChild<QObject*>(QStringLiteral("LabelInfo1")), nullptr) << "the redraw counts no removed points";
  TTxCooSetup tx;
  tx.ExchFile = dir.filePath(QStringLiteral("Plovit.$$$"));
  tx.IniFile = ini;
  tx.CfgFile = rap.CfgFile;
  tx.CaleProg = rap.CaleProg;
  TFormTxCoo txCoo(tx);
  TFormRecCom rec(TRecComSetup{dir.path(), ini});
  TTabDetSetup det;
  det.Opt.ShowOpening = true;
  det.Opt.MaxArea = 1000;
  det.ResultFile = dir.filePath(QStringLiteral("Plovit.det"));
  det.IniFile = ini;
  TFormTabDet tabDet(det);
  TFormReplTxt repl(TReplTxtSetup{tx.ExchFile, ini, 0});
  frame::ProgramPaths paths;
  paths.caleProg = rap.CaleProg;
  paths.cfgFileName = rap.CfgFile;
  paths.iniFileName = ini;
  paths.exchFileName = tx.ExchFile;
  paths.entitiesLspFileName = dir.filePath(QStringLiteral("Entities.lsp"));
  TFormJoinPct join(nullptr, paths, false);
  const struct {
    QWidget* w;
    bool show;
    const char* window;
  } cases[] = {{&tab, false, "TFormMakeTab"}, {&redraw, false, "TFormMakeRap"}, {&txCoo, true, "TFormTxCoo"},
               {&rec, true, "TFormRecCom"},   {&tabDet, true, "TFormTabDet"},   {&repl, true, "TFormReplTxt"},
               {&join, false, "TFormJoinPct"}};
  for (const auto& c : cases) {
    if (c.show) c.w->show();
    QApplication::processEvents();
    EXPECT_TRUE(test::controls::HoldsItsTable(c.w, QStringLiteral("survey/gui/tests/data/cad_windows_controls.txt"),
                                              QLatin1String(c.window), QStringLiteral("TFormMakeTab")));
  }
}

TEST(SurveyCadWindowControls, EachWindowHoldsEveryControlOfItsTable) {
  {
    SCOPED_TRACE("built-in texts");
    CheckEachWindow();
  }
  frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  ASSERT_TRUE(frame::LangFile().Loaded());
  {
    SCOPED_TRACE("the Romanian language file");
    CheckEachWindow();
  }
  frame::LangFile() = frame::TLangFile();
}

// The two progress windows are fixed at 374 by 81 (scaled) and stand over
// the CAD's centre.
TEST(SurveyCadWindowControls, TheProgressWindowsAreFixedAndCentredOverTheCad) {
  QTemporaryDir dir;
  TMakeRapSetup rap;
  rap.InFile = dir.filePath(QStringLiteral("in.coo"));
  rap.CaleProg = dir.path() + u'/';
  const QPoint cad(400, 300);
  ui::SetCadCentre(true, cad);
  for (const bool table : {false, true}) {
    SCOPED_TRACE(table ? "table" : "redraw");
    TFormMakeJob form(rap, table);
    const QSize size(ui::ScaleToFormDpi(&form, 374), ui::ScaleToFormDpi(&form, 81));
    EXPECT_EQ(form.minimumSize(), size);
    EXPECT_EQ(form.maximumSize(), size);
    EXPECT_LE((ui::FormBounds(&form).CenterPoint() - cad).manhattanLength(), 2);
  }
  ui::SetCadCentre(false, {});
}

}  // namespace
}  // namespace plovit::survey::gui

namespace plovit::survey::gui {
namespace {

// Escape is the close button's key: the window closes as through the
// button, so the chosen destination is kept in the settings.
TEST(SurveyCadWindowControls, EscapeClosesTheSendingWindowAsItsCloseButtonDoes) {
  QTemporaryDir dir;
  TTxCooSetup tx;
  tx.ExchFile = dir.filePath(QStringLiteral("Plovit.$$$"));
  tx.IniFile = dir.filePath(QStringLiteral("Plovit.ini"));
  tx.CfgFile = dir.filePath(QStringLiteral("Plovit.cfg"));
  tx.CaleProg = dir.path() + u'/';
  TFormTxCoo form(tx);
  form.show();
  form.SetDestination(0);
  QApplication::processEvents();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&form, &esc);
  QApplication::processEvents();
  EXPECT_FALSE(form.isVisible());
  TIniFis ini(tx.IniFile, true);
  EXPECT_EQ(ini.ReadIntegerI(QStringLiteral("FormTxCoo setting"), QStringLiteral("RadioGroupTx_Idx"), 1, 0, 1), 0);
}

// Escape in the receiving window closes as its close button does: text not
// yet saved is asked about first, and Cancel keeps the window and the text.
TEST(SurveyCadWindowControls, EscapeAsksAboutUnsavedReceivedTextFirst) {
  QTemporaryDir dir;
  TFormRecCom rec(TRecComSetup{dir.path(), dir.filePath(QStringLiteral("Plovit.ini"))});
  int asked = 0;
  rec.Ask = [&](int nr) { return asked = nr, int(mrCancel); };
  rec.show();
  auto* memo = rec.findChild<QPlainTextEdit*>(QStringLiteral("MemoRcv"));
  ASSERT_NE(memo, nullptr);
  memo->setPlainText(QStringLiteral("P1 100 200\nP2 110 210"));
  QApplication::processEvents();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&rec, &esc);
  QApplication::processEvents();
  EXPECT_EQ(asked, 514);
  EXPECT_TRUE(rec.isVisible());
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("P1 100 200\nP2 110 210"));
  rec.Ask = [&](int nr) { return asked = nr, int(mrNo); };
  QApplication::sendEvent(&rec, &esc);
  QApplication::processEvents();
  EXPECT_FALSE(rec.isVisible());
}

}  // namespace
}  // namespace plovit::survey::gui
