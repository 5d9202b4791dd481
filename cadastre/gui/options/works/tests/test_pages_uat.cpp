// The UAT pages: a record off its defaults through the four pages and back
// equal (configparser compares the sections), the enabling rules, the filter
// entries without an item, the zoom radio group, the typed-character filter
// and the block chooser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "PagesUat.h"
#include "WorkPageGroup.h"
#include "WorkPageTexts.h"
#include "Pages3TestUtil.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using pages3test::C;

namespace {

cadastre::TOptUAT OffDefaultsUAT() {
  cadastre::TOptUAT r;
  r.WorkWithPts = !r.WorkWithPts;
  r.SaveFileBak = !r.SaveFileBak;
  r.UseTipLoc = !r.UseTipLoc;
  r.EvitaTpAnulat = !r.EvitaTpAnulat;
  r.ExtAllNodeDBT = !r.ExtAllNodeDBT;
  r.ExtAllNodeRapStr = !r.ExtAllNodeRapStr;
  r.ExtAllNodeFind = !r.ExtAllNodeFind;
  r.ExtAllNodeCreate = !r.ExtAllNodeCreate;
  r.ExtAllNodeCheck = !r.ExtAllNodeCheck;
  r.SelFirstErr = !r.SelFirstErr;
  r.OrdMsgErrTip = !r.OrdMsgErrTip;
  r.EvitSelSectErr = !r.EvitSelSectErr;
  r.TipZoomCad = cadastre::tzcCentr;
  r.PriorityChk = 1;
  r.LstOmitErr[cadastre::oetDblNmPts] = true;
  r.LstOmitErr[cadastre::oetAcceptedErrors] = true;
  r.DrawBlkSectNr = !r.DrawBlkSectNr;
  r.DrawBlkNrTarla = !r.DrawBlkNrTarla;
  r.EvitDrawPtsGE = !r.EvitDrawPtsGE;
  r.EvitDrawEtiImobGE = !r.EvitDrawEtiImobGE;
  r.BlkNumeLoc = QStringLiteral("Blocuri/Localitate.dwg");
  r.AtribNumeLoc = QStringLiteral("NUMELOC");
  for (int i = 0; i < r.LstLayDraw.GetCountLay(); ++i) {
    cadastre::TItemLay& l = r.LstLayDraw.LstItems[i];
    l.Nume = QStringLiteral("[COD_SIRSUP]_S%1").arg(i);
    l.Cul = i + 9;
    l.Gros = i % 2 ? 2.11 : 0.0;
  }
  r.SaveShp = false;
  r.SaveNrPostShp = !r.SaveNrPostShp;
  r.MakeSCdir = false;
  r.SCdirPrefix = QStringLiteral("Sect_");
  r.ClearDir = false;
  r.ConfirmScr = !r.ConfirmScr;
  return r;
}

void Type(QWidget* w, Qt::Key key, const QString& text) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(OptPagesUAT, RecordOffItsDefaultsComesBackEqualAndWritesTheSameSection) {
  const cadastre::TOptUAT in = OffDefaultsUAT();
  TOptPagesUAT pages;
  pages.LoadOptUAT(in);
  EXPECT_FALSE(C<QWidget>(pages, "EditSCdirPrefixUAT")->isEnabled());
  EXPECT_FALSE(C<QWidget>(pages, "CheckBoxConfirmScrUAT")->isEnabled());
  EXPECT_FALSE(C<QWidget>(pages, "CheckBoxSaveNrPostShpUAT")->isEnabled());
  cadastre::TOptUAT out;
  out.SelMsgFile = false;
  pages.SaveOptUAT(out);
  EXPECT_TRUE(out == in);
  EXPECT_TRUE(out.SelMsgFile);

  QTemporaryDir dir;
  const QString a = dir.filePath("a.ini"), b = dir.filePath("b.ini");
  const QString sec = QStringLiteral("VUD UAT options");
  ASSERT_TRUE(pages3test::WriteIni(a, [&](TIniFis* ini) { in.WriteToIniFile(ini, sec); }));
  ASSERT_TRUE(pages3test::WriteIni(b, [&](TIniFis* ini) { out.WriteToIniFile(ini, sec); }));
  PLOVIT_REQUIRE_TOOL("python3");
  const auto r = pages3test::CompareSections(a, b, {sec});
  EXPECT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();
}

TEST(OptPagesUAT, FilterAndRulesAndDefaultsOfOnePage) {
  cadastre::TOptUAT in;
  in.LstOmitErr.fill(true);
  in.SelMsgFile = false;
  TOptPagesUAT pages;
  pages.LoadOptUAT(in);
  TOptUAT out;
  pages.SaveOptUAT(out);
  for (int e = 0; e < cadastre::kOmitErrCount; ++e)
    EXPECT_EQ(out.LstOmitErr[e], e == cadastre::oetDblNmPts || e == cadastre::oetAcceptedErrors) << e;
  EXPECT_TRUE(out.SelMsgFile);

  struct Case {
    const char* box;
    bool on;
    const char* dependant;
  };
  for (const Case& c : {Case{"CheckBoxMakeSCdirUAT", false, "LabelEditSCdirPrefixUAT"},
                        Case{"CheckBoxSaveShpUAT", false, "CheckBoxSaveNrPostShpUAT"},
                        Case{"CheckBoxClearDirUAT", false, "CheckBoxConfirmScrUAT"}}) {
    C<QCheckBox>(pages, c.box)->setChecked(c.on);
    EXPECT_EQ(C<QWidget>(pages, c.dependant)->isEnabled(), c.on) << c.box;
    C<QCheckBox>(pages, c.box)->setChecked(!c.on);
    EXPECT_EQ(C<QWidget>(pages, c.dependant)->isEnabled(), !c.on) << c.box;
  }
  // The confirmation keeps its value while disabled.
  C<QCheckBox>(pages, "CheckBoxConfirmScrUAT")->setChecked(true);
  C<QCheckBox>(pages, "CheckBoxClearDirUAT")->setChecked(false);
  C<QCheckBox>(pages, "CheckBoxClearDirUAT")->setChecked(true);
  EXPECT_TRUE(C<QCheckBox>(pages, "CheckBoxConfirmScrUAT")->isChecked());

  // The layers' defaults leave pages 34, 35 and 37.
  const cadastre::TOptUAT off = [] {
    cadastre::TOptUAT r;
    r.PriorityChk = 2;
    r.SCdirPrefix = QStringLiteral("X");
    r.LstOmitErr[cadastre::oetAcceptedErrors] = true;
    r.LstLayDraw.LstItems[0].Cul = 77;
    r.AtribNumeLoc = QStringLiteral("L2");
    return r;
  }();
  pages.LoadOptUAT(off);
  pages.LoadOptUAT(TOptUAT(), "uat_saveindwg");
  pages.SaveOptUAT(out);
  EXPECT_EQ(out.PriorityChk, 2);
  EXPECT_EQ(out.SCdirPrefix, QStringLiteral("X"));
  EXPECT_TRUE(out.LstOmitErr[cadastre::oetAcceptedErrors]);
  EXPECT_EQ(out.LstLayDraw.LstItems[0].Cul, cadastre::TOptUAT().LstLayDraw.LstItems[0].Cul);
  EXPECT_EQ(out.AtribNumeLoc, cadastre::TOptUAT().AtribNumeLoc);
}

TEST(OptPagesUAT, TypedPathCharactersAndTheBlockChooser) {
  TOptPagesUAT pages;
  pages.LoadOptUAT(TOptUAT());
  // The dialog's hint over a refused character: test_pages3_hook.
  auto* prefix = C<QLineEdit>(pages, "EditSCdirPrefixUAT");
  prefix->setText(QStringLiteral("S"));
  prefix->setCursorPosition(1);
  Type(prefix, Qt::Key_Colon, QStringLiteral(":"));
  Type(prefix, Qt::Key_Backslash, QStringLiteral("\\"));
  Type(prefix, Qt::Key_A, QStringLiteral("a"));
  EXPECT_EQ(prefix->text(), QStringLiteral("Sa"));
  // A path edit takes ":" and "\" but not "|".
  auto* blk = C<QLineEdit>(pages, "ButtonedEditBlkNumeLocUAT");
  blk->clear();
  Type(blk, Qt::Key_Colon, QStringLiteral(":"));
  Type(blk, Qt::Key_Bar, QStringLiteral("|"));
  EXPECT_EQ(blk->text(), QStringLiteral(":"));
  // Editing keys pass.
  Type(blk, Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(blk->text(), QString());

  // The chooser writes a file inside the program folder relative to it.
  QTemporaryDir prog;
  qputenv("PLOVIT_HOME", prog.path().toUtf8());
  QString startSeen;
  OptPageDialogs().OpenFile = [&](QWidget*, const QString&, const QString& start, const QString&) {
    startSeen = start;
    return prog.filePath("Blocuri/Loc.dwg");
  };
  blk->setText(QStringLiteral("NumeLoc.dwg"));
  C<QPushButton>(pages, "ButtonBlkNumeLocUAT")->click();
  EXPECT_EQ(startSeen, prog.filePath("NumeLoc.dwg"));
  EXPECT_EQ(blk->text(), QStringLiteral("Blocuri/Loc.dwg"));
  // Outside it, the full name.
  OptPageDialogs().OpenFile = [&](QWidget*, const QString&, const QString&, const QString&) {
    return QStringLiteral("/elsewhere/B.dwg");
  };
  C<QPushButton>(pages, "ButtonBlkNumeLocUAT")->click();
  EXPECT_EQ(blk->text(), QStringLiteral("/elsewhere/B.dwg"));
  OptPageDialogs() = {};
  qunsetenv("PLOVIT_HOME");
}
