// The configuration dialog and its colour levels editor against the table
// of the controls, frames, menus and menu items they are built of
// (tests/data/cfg_controls.txt, read by testsupport/ControlTable.h).
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "FisInstr.h"
#include "FormCfgPlov.h"
#include "FormNivCul.h"
#include "LangFile.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::config::gui;

TEST(CfgControls, EachWindowHoldsEveryControlOfItsTable) {
  frame::LangFile() = frame::TLangFile();
  QTemporaryDir dir;
  const QString prog = dir.path() + QLatin1Char('/');
  test::Touch(prog + QStringLiteral("Pnt.dwg"));
  test::Touch(prog + QStringLiteral("CartEx.dwg"));
  QDir(prog).mkdir(QStringLiteral("Symb1000"));
  InstrumentDefFileName() = prog + QStringLiteral("Instrument.def");
  InstrList().clear();
  CfgReadFromFile = true;
  CfgRequestedPage = -1;
  TFormCfgPlov cfg(nullptr, prog, prog + QStringLiteral("Plovit.cfg"), prog + QStringLiteral("Plovit.ini"));
  TFormNivCul levels(nullptr);
  const std::pair<QWidget*, const char*> windows[] = {{&cfg, "TFormCfgPlov"}, {&levels, "TFormNivCul"}};
  for (const auto& [w, name] : windows) {
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(test::controls::HoldsItsTable(w, QStringLiteral("config/gui/tests/data/cfg_controls.txt"),
                                              QLatin1String(name), QStringLiteral("TFormCfgPlov")))
        << name;
  }
}
