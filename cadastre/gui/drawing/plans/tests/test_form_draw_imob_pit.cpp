// The batch PIT drawing dialog offscreen: the works grid of a range, the
// checks of "Desenaţi" (100, 3046, 3047, repeated drawings naming both rows)
// stopping at the right row, a sub-range's list with an entry per table row,
// the CP entry, the switches' enable rules as a table, the settings section
// read back by python3 configparser, the shared placement section, the open
// button that opens nothing but an existing drawing, the label-style hook,
// and what the works grid shares with the printing dialog (the table's
// current cell, the search edit, the grid menu, the help topics).
#include "FormDrawImobPIT.h"
#include "FormPrintImobPIT.h"

#include "HintWindows.h"

#include "LangFile.h"
#include "LangTexts.h"
#include "MyIniFis.h"
#include "PlanEditorLog.h"
#include "PlanEditorSeams.h"
#include "PitFormTestKit.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "RecordingSink.h"
#include "ShellOpen.h"
#include "XStringGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;

namespace {

struct DrawRun : pitformtest::PitRange {
  TPitDrawEnv env;
  planeditortest::TEditorLog editor;
  QString base = dir.filePath("Baza.dwg");
  vocabtest::TRecordingSink sink;
  DrawRun() {
    env.Editor = &editor;
    env.OptionsFile = dir.filePath("VUD.ini");
  }
  void MakeBase() const {
    QFile f(base);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
};

void Show(QDialog& f) {
  f.show();
  QApplication::processEvents();
}

void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(FormDrawImobPIT, TheWorksGridAndTheChecksOfDrawingStopAtTheRightRow) {
  DrawRun r;
  TFormDrawImobPIT f(nullptr, r.in, r.env, r.base);
  Show(f);
  ASSERT_EQ(f.XStringGridLucr->RowCount(), 5);
  EXPECT_EQ(f.XStringGridLucr->Cells(2, 1), QString::fromUtf8("Lucrarea L2 ș"));
  EXPECT_EQ(f.XStringGridLucr->Cells(3, 3), QString::fromUtf8("PIT L4 ș.dwg"));
  EXPECT_EQ(f.XStringGridLucr->Cells(1, 4), "L5");
  // No base drawing: message 100 with its name, the edit focused, nothing more.
  f.ButtonDrawClick();
  ASSERT_EQ(r.sink.shown.size(), 1);
  EXPECT_TRUE(r.sink.shown[0].text.contains(r.base)) << r.sink.shown[0].text.toStdString();
  EXPECT_TRUE(f.LstDwgFiles().isEmpty());
  EXPECT_NE(f.result(), QDialog::Accepted);
  r.MakeBase();
  // Every row: the unreadable fourth has no folder (3046 at grid row 4).
  r.sink.shown.clear();
  f.ButtonDrawClick();
  ASSERT_EQ(r.sink.shown.size(), 1);
  EXPECT_TRUE(r.sink.shown[0].text.contains("rândul 4")) << r.sink.shown[0].text.toStdString();
  EXPECT_EQ(f.XStringGridLucr->Row(), 4);
  EXPECT_EQ(f.XStringGridLucr->Col(), 2);
  EXPECT_TRUE(f.LstDwgFiles().isEmpty());
  // Whole rows 2-3 selected: an entry per table row, only theirs filled.
  f.XStringGridLucr->SetSelection({1, 2, 3, 3});
  ASSERT_TRUE(f.XStringGridLucr->HasRowsSelected());
  f.ButtonDrawClick();
  ASSERT_EQ(f.LstDwgFiles().size(), r.t->RowCount());
  const QString dwg3 = r.in.CaleLucr + QString::fromUtf8("Lucrarea L3 ș/PIT L3 ș.dwg");
  EXPECT_EQ(f.LstDwgFiles()[3], dwg3);
  EXPECT_EQ(f.LstDwgFiles()[4], r.in.CaleLucr + QString::fromUtf8("Lucrarea L4 ș/PIT L4 ș.dwg"));
  for (int i : {0, 1, 2, 5}) EXPECT_TRUE(f.LstDwgFiles()[i].isEmpty()) << i;
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST(FormDrawImobPIT, RepeatedDrawingsStopTheCheckNamingBothRows) {
  DrawRun r;
  r.MakeBase();
  // One folder and an empty name format: every work's DWG is "PIT/.dwg".
  r.in.Opt.OptCadMulti.DirFormatImob = "PIT";
  r.in.Opt.OptCadMulti.FisFormatPIT.clear();
  r.in.ToRow = 4;
  for (bool printing : {false, true}) {
    r.sink.shown.clear();
    std::unique_ptr<TFormPitBatch> f;
    if (printing) {
      auto* p = new TFormPrintImobPIT(nullptr, r.in);
      f.reset(p);
      Show(*f);
      QFile(r.in.CaleLucr + "PIT/.dwg").open(QIODevice::WriteOnly);
      p->ButtonPrintClick();
    } else {
      auto* d = new TFormDrawImobPIT(nullptr, r.in, r.env, r.base);
      f.reset(d);
      Show(*f);
      EXPECT_EQ(f->XStringGridLucr->Cells(3, 1), ".dwg");
      d->ButtonDrawClick();
    }
    ASSERT_EQ(r.sink.shown.size(), 1) << printing;
    const QString text = r.sink.shown[0].text;
    EXPECT_TRUE(text.contains(" 1 ") && text.contains(" 2 ") && text.contains("PIT/.dwg")) << text.toStdString();
    EXPECT_EQ(f->XStringGridLucr->Row(), 2);
    EXPECT_TRUE(f->LstDwgFiles().isEmpty());
    f->reject();
  }
}

TEST(FormDrawImobPIT, TheCpEntryTakesOneWorkAndItsFolderMayBeEmpty) {
  DrawRun r;
  r.MakeBase();
  cadastre::TPitBatchIn cp;
  cp.CaleLucr = r.in.CaleLucr;
  for (const auto& [folder, file, msg, want] :
       std::vector<std::tuple<QString, QString, bool, QString>>{
           {"", "PIT 7.dwg", false, r.in.CaleLucr + "PIT 7.dwg"},
           {"Lucrarea 7", "PIT 7.dwg", false, r.in.CaleLucr + "Lucrarea 7/PIT 7.dwg"},
           {"Lucrarea 7", "", true, ""}}) {
    r.sink.shown.clear();
    TFormDrawImobPIT f(nullptr, cp, r.env, r.base);
    f.SetSingleWork({"7", folder, file});
    Show(f);
    ASSERT_EQ(f.XStringGridLucr->RowCount(), 2);
    EXPECT_EQ(f.XStringGridLucr->Cells(2, 1), folder);
    f.ButtonDrawClick();
    if (msg) {
      ASSERT_EQ(r.sink.shown.size(), 1);
      EXPECT_TRUE(r.sink.shown[0].text.contains("fişier")) << r.sink.shown[0].text.toStdString();  // 3047
      EXPECT_TRUE(f.LstDwgFiles().isEmpty());
    } else {
      EXPECT_TRUE(r.sink.shown.isEmpty());
      EXPECT_EQ(f.LstDwgFiles(), QStringList{want});
      EXPECT_TRUE(QFileInfo(QFileInfo(want).path()).isDir());
    }
  }
  QStringList out{"x"};
  cadastre::TPitPlanArgs a;
  QString base = r.base;
  cadastre::TPitBatchIn none = r.in;
  none.Rows = nullptr;
  EXPECT_FALSE(ShowFormDrawImobPIT(nullptr, none, r.env, base, out, a));
  EXPECT_TRUE(out.isEmpty());
}

TEST(FormDrawImobPIT, TheSwitchesEnableTheirControlsAsTheRulesSay) {
  DrawRun r;
  plovit::frame::TPlovCfgFile cfg(r.dir.path());
  r.env.Cfg = &cfg;
  LabelStyleHooks().EditCfg = [](QWidget*, plovit::frame::TPlovCfgFile&, int, int, QWidget*, bool&) { return false; };
  TFormDrawImobPIT f(nullptr, r.in, r.env, r.base);
  // imob eti pers pts tab chg -> eti dim has oriz setEti persEdit opt tabBox tabEdit gros color
  struct Case {
    bool imob, eti, pers, pts, tab, chg;
    bool etiOn, dimOn, hasOn, orizOn, setEtiOn, persOn, optOn, tabBoxOn, tabEditOn, chgOn;
  } cases[] = {
      {true, true, true, true, true, false, true, true, true, true, true, true, true, true, true, false},
      // The property off: its label switches and the style button, not points, table or owners.
      {false, true, true, true, true, true, false, false, false, false, false, true, true, true, true, true},
      {true, false, false, true, true, false, true, true, true, false, false, false, true, true, true, false},
      // The points off: the table switch and its placeholder, whatever the switch.
      {true, true, true, false, true, false, true, true, true, true, true, true, false, false, false, false},
      {true, true, true, true, false, true, true, true, true, true, true, true, true, true, false, true},
  };
  for (const Case& c : cases) {
    f.CheckBoxDrawImob->setChecked(c.imob);
    f.CheckBoxDrawEti->setChecked(c.eti);
    f.CheckBoxDrawPers->setChecked(c.pers);
    f.CheckBoxDrawPts->setChecked(c.pts);
    f.CheckBoxDrawTabCoo->setChecked(c.tab);
    f.CheckBoxChgPolyImob->setChecked(c.chg);
    const std::string at = std::to_string(&c - cases);
    EXPECT_EQ(f.CheckBoxDrawEti->isEnabled(), c.etiOn) << at;
    EXPECT_EQ(f.CheckBoxDimPoly->isEnabled(), c.dimOn) << at;
    EXPECT_EQ(f.CheckBoxHasPoly->isEnabled(), c.hasOn) << at;
    EXPECT_EQ(f.CheckBoxDrawOriz->isEnabled(), c.orizOn) << at;
    EXPECT_EQ(f.ButtonSetEti->isEnabled(), c.setEtiOn) << at;
    EXPECT_EQ(f.EditTextIdPers->isEnabled(), c.persOn) << at;
    EXPECT_EQ(f.LabelTextIdPers->isEnabled(), c.persOn) << at;
    EXPECT_EQ(f.CheckBoxOptPts->isEnabled(), c.optOn) << at;
    EXPECT_EQ(f.CheckBoxDrawTabCoo->isEnabled(), c.tabBoxOn) << at;
    EXPECT_EQ(f.EditTextIdTabCoo->isEnabled(), c.tabEditOn) << at;
    EXPECT_EQ(f.LabelTextIdTabCoo->isEnabled(), c.tabEditOn) << at;
    EXPECT_EQ(f.EditRealGrosPoly->isEnabled(), c.chgOn) << at;
    EXPECT_EQ(f.ComboBoxColorPoly->isEnabled(), c.chgOn) << at;
    EXPECT_EQ(f.LabelColorPoly->isEnabled(), c.chgOn) << at;
  }
  // The label-style button waits for a configuration and for its hook.
  f.CheckBoxDrawImob->setChecked(true);
  f.CheckBoxDrawEti->setChecked(true);
  EXPECT_TRUE(f.ButtonSetEti->isEnabled());
  LabelStyleHooks() = {};
  f.ApplyEnableRules();
  EXPECT_FALSE(f.ButtonSetEti->isEnabled());
  TPitDrawEnv noCfg = r.env;
  noCfg.Cfg = nullptr;
  LabelStyleHooks().EditCfg = [](QWidget*, plovit::frame::TPlovCfgFile&, int, int, QWidget*, bool&) { return false; };
  TFormDrawImobPIT g(nullptr, r.in, noCfg, r.base);
  EXPECT_FALSE(g.ButtonSetEti->isEnabled());
  LabelStyleHooks() = {};
}

TEST(FormDrawImobPIT, TheSettingsAndThePlacementAreWrittenAtClosingAndReadBack) {
  PLOVIT_REQUIRE_TOOL("python3");
  DrawRun r;
  {
    TIniFis ini(r.env.OptionsFile, false);
    ini.WriteString(kDrawPitSection, "TextIdDesc", QString::fromUtf8("DESC ș"));
    ini.WriteBool(kDrawPitSection, "DrawOriz", true);
    ini.WriteBool(kDrawPitSection, "DrawPts", false);
    ini.WriteFloat(kDrawPitSection, "GrosPoly", 0.35);
    ini.WriteInteger(kDrawPitSection, "ColorPoly", 3);
    ini.WriteString("Other", "Key", "kept");
    ASSERT_TRUE(ini.UpdateFile());
  }
  QSize closedSize;
  {
    TFormDrawImobPIT f(nullptr, r.in, r.env, r.base);
    // Read into the controls, the others at their defaults; the rules applied.
    EXPECT_EQ(f.EditTextIdDesc->text(), QString::fromUtf8("DESC ș"));
    EXPECT_EQ(f.EditTextIdSupraf->text(), "SUPRAFATA_IMOBIL");
    EXPECT_TRUE(f.CheckBoxDrawOriz->isChecked());
    EXPECT_FALSE(f.CheckBoxDrawPts->isChecked());
    EXPECT_FALSE(f.CheckBoxDrawTabCoo->isEnabled());
    EXPECT_DOUBLE_EQ(f.EditRealGrosPoly->value(), 0.35);
    EXPECT_EQ(f.ComboBoxColorPoly->currentIndex(), 3);
    EXPECT_EQ(f.ComboBoxColorPoly->count(), 256);
    Show(f);
    f.EditTextIdExec->setText("EXEC_X");
    f.CheckBoxPurgeDwg->setChecked(true);
    f.CheckBoxChgPolyImob->setChecked(true);
    f.ComboBoxColorPoly->setCurrentIndex(255);
    f.XStringGridLucr->SetColWidths(2, 311);
    closedSize = f.frameGeometry().size();
    f.ButtonCloseClick();
    EXPECT_EQ(f.result(), QDialog::Rejected);
  }
  const QString s = test::PyIniSection(r.env.OptionsFile, kDrawPitSection);
  const QStringList want = {
      QString::fromUtf8("TextIdDesc=DESC ș"), "TextIdSupraf=SUPRAFATA_IMOBIL", "TextIdPers=TITULARI_IMOBIL",
      "TextIdTabCoo=TABEL_COORDONATE", "TextIdExec=EXEC_X", "TextIdDataLucr=DATA_LUCRARE", "DrawImob=1",
      "DrawEti=1", "DrawOriz=1", "DimPoly=1", "HasPoly=1", "DrawPers=1", "DrawPts=0", "OptPts=1", "DrawTabCoo=1",
      "PurgeDwg=1", "ChgPolyImob=1", "ColorPoly=255"};
  for (const QString& w : want) EXPECT_TRUE(s.split('\n').contains(w)) << w.toStdString() << "\n" << s.toStdString();
  EXPECT_TRUE(s.contains("GrosPoly=0.35")) << s.toStdString();
  EXPECT_EQ(test::PyIniSection(r.env.OptionsFile, "Other"), "Key=kept");
  // The placement section holds the grid's widths; the printing dialog reads them.
  const QString place = test::PyIniSection(PitDialogsSettingsFile(), kPitPlacementSection);
  EXPECT_TRUE(place.split('\n').contains("GridLucr2=311")) << place.toStdString();
  TFormPrintImobPIT p(nullptr, r.in);
  EXPECT_EQ(p.XStringGridLucr->ColWidths(2), 311);
  QMap<QString, int> bounds;
  for (const QString& line : place.split('\n')) bounds[line.section('=', 0, 0)] = line.section('=', 1).toInt();
  EXPECT_EQ(bounds.value("Right") - bounds.value("Left"), closedSize.width()) << place.toStdString();
  EXPECT_EQ(bounds.value("Bottom") - bounds.value("Top"), closedSize.height()) << place.toStdString();
}

TEST(FormDrawImobPIT, TheOpenButtonOpensNothingButAnExistingDrawing) {
  DrawRun r;
  auto* rec = new RecordingShellOpener();
  auto previous = SetShellOpener(std::unique_ptr<ShellOpener>(rec));
  TFormDrawImobPIT f(nullptr, r.in, r.env, r.base);
  Show(f);
  // Double clicks: a work's folder opens; a row without one opens nothing.
  f.CellDoubleClicked(2, 1);
  f.CellDoubleClicked(3, 2);
  f.CellDoubleClicked(2, 4);
  ASSERT_EQ(rec->opened.size(), 2);
  EXPECT_EQ(QDir(rec->opened[0].toLocalFile()).dirName(), QString::fromUtf8("Lucrarea L2 ș"));
  EXPECT_EQ(QDir(rec->opened[1].toLocalFile()).dirName(), QString::fromUtf8("Lucrarea L3 ș"));
  const QString script = r.dir.filePath("run.sh"), dxf = r.dir.filePath("Baza.DXF");
  for (const QString& name : {script, dxf}) QFile(name).open(QIODevice::WriteOnly);
  for (const auto& [name, opened] : std::vector<std::pair<QString, bool>>{
           {r.base, false}, {script, false}, {r.dir.path(), false}, {"", false}, {dxf, true}}) {
    rec->opened.clear();
    f.ButtonedEditFisBazaDwg->setText(name);
    f.OpenBaseDwg();
    EXPECT_EQ(rec->opened.size(), opened ? 1 : 0) << name.toStdString();
  }
  EXPECT_EQ(rec->opened.value(0).toLocalFile(), QFileInfo(dxf).absoluteFilePath());
  r.MakeBase();
  rec->opened.clear();
  f.ButtonedEditFisBazaDwg->setText(r.base);
  f.OpenBaseDwg();
  EXPECT_EQ(rec->opened.size(), 1);
  SetShellOpener(std::move(previous));
}

TEST(FormDrawImobPIT, TheEditsRefuseTheCharactersTheyCannotHold) {
  DrawRun r;
  TFormDrawImobPIT f(nullptr, r.in, r.env, r.base);
  Show(f);
  f.EditTextIdExec->clear();
  f.EditTextIdExec->insert("EX\"EC");
  EXPECT_EQ(f.EditTextIdExec->text(), "EXEC");
  ASSERT_NE(ui::ColorHintWindow(), nullptr);
  EXPECT_EQ(ui::ColorHintWindow()->Text(), QString::fromUtf8("Caracter neacceptat!"));
  // The path keeps its delimiter; the characters a file name cannot hold go.
  f.ButtonedEditFisBazaDwg->clear();
  f.ButtonedEditFisBazaDwg->insert("/tmp/a|b?c.dwg");
  EXPECT_EQ(f.ButtonedEditFisBazaDwg->text(), "/tmp/abc.dwg");
  // The icon of an existing drawing, one at a time.
  EXPECT_TRUE(f.ButtonedEditFisBazaDwg->actions().isEmpty());
  r.MakeBase();
  for (int i = 0; i < 2; ++i) f.ButtonedEditFisBazaDwg->setText(r.base + QString(i, ' '));
  f.ButtonedEditFisBazaDwg->setText(r.base);
  EXPECT_EQ(f.ButtonedEditFisBazaDwg->actions().size(), 1);
}

TEST(FormDrawImobPIT, TheLabelStyleButtonGoesThroughItsHooks) {
  DrawRun r;
  plovit::frame::TPlovCfgFile cfg(r.dir.path());
  r.env.Cfg = &cfg;
  QList<std::pair<int, int>> pages;
  int given = 0;
  bool ok = false;
  LabelStyleHooks().EditCfg = [&](QWidget*, plovit::frame::TPlovCfgFile& c, int page, int sub, QWidget*, bool& style) {
    EXPECT_EQ(&c, &cfg);
    pages << std::pair{page, sub};
    style = true;
    return ok;
  };
  LabelStyleHooks().GiveCfgToDescWindows = [&](plovit::frame::TPlovCfgFile&) { ++given; };
  LabelStyleHooks().CfgFile = r.dir.filePath("Plovit.cfg");
  {
    TFormDrawImobPIT f(nullptr, r.in, r.env, r.base);
    ASSERT_TRUE(f.ButtonSetEti->isEnabled());
    f.ButtonSetEtiClick();  // Cancel: nothing follows
    EXPECT_EQ(r.editor.styled, 0);
    EXPECT_EQ(given, 0);
    ok = true;
    f.ButtonSetEti->click();
    EXPECT_EQ(r.editor.styled, 1);
    EXPECT_EQ(given, 1);
    EXPECT_TRUE(QFileInfo(LabelStyleHooks().CfgFile).isFile());
    // While the configuration dialog is open elsewhere, nothing.
    LabelStyleHooks().CfgDialogOpen = [] { return true; };
    f.ButtonSetEtiClick();
    EXPECT_EQ(pages, (QList<std::pair<int, int>>{{3, 0}, {3, 0}}));
  }
  LabelStyleHooks() = {};
}

TEST(FormDrawImobPIT, TheWorksGridMovesTheTableSearchesAndOffersItsMenu) {
  DrawRun r;
  TFormDrawImobPIT f(nullptr, r.in, r.env, r.base);
  Show(f);
  // The table's current cell follows: column 2 of the row's table row.
  f.XStringGridLucr->SetRow(3);
  ASSERT_FALSE(r.editor.moves.isEmpty());
  EXPECT_EQ(r.editor.moves.back(), (std::pair{2, 4}));
  // Enter in the search edit: the first from the top, then the next one.
  f.EditSearch->setText(QString::fromUtf8("ș.dwg"));
  Key(f.EditSearch, Qt::Key_Return);
  EXPECT_EQ(f.XStringGridLucr->Row(), 1);
  EXPECT_EQ(f.XStringGridLucr->Col(), 3);
  Key(f.EditSearch, Qt::Key_F3);
  EXPECT_EQ(f.XStringGridLucr->Row(), 2);
  EXPECT_FALSE(f.result() == QDialog::Accepted);  // Enter did not press a button
  // The menu: the eight items of a read-only list; copy and select all only.
  f.UpdateGridMenu();
  QStringList shown, enabled;
  for (QAction* a : f.PopupMenuGrid->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    shown << a->objectName();
    if (a->isEnabled()) enabled << a->objectName();
  }
  EXPECT_EQ(shown, (QStringList{"Find1", "FindNext1", "Replace1", "Cut1", "Copy1", "Paste1", "Delete1", "Selectall1"}));
  EXPECT_EQ(enabled, (QStringList{"Find1", "FindNext1", "Copy1", "Selectall1"}));
  // The grid carries the menu's shortcuts: Ctrl+A selects every cell.
  for (QAction* a : f.XStringGridLucr->actions())
    if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_A)) a->trigger();
  EXPECT_EQ(f.XStringGridLucr->SelRect().Bottom, 4);
  EXPECT_EQ(f.XStringGridLucr->SelRect().Right, 3);
  // A long folder name is the hint of its cell.
  f.XStringGridLucr->SetColWidths(2, 20);
  EXPECT_EQ(f.CellHint(2, 1), QString::fromUtf8("Lucrarea L2 ș"));
  EXPECT_TRUE(f.CellHint(1, 1).isEmpty());
}

TEST(FormDrawImobPIT, F1OpensEachDialogsHelpTopic) {
  DrawRun r;
  const QString lng = r.dir.filePath("Plovit-romana.lng"), chm = r.dir.filePath("Plovit-romana.chm");
  for (const QString& f : {lng, chm}) QFile(f).open(QIODevice::WriteOnly);
  plovit::frame::LangFile().SetFileName(lng);  // no lines: the built-in texts
  QStringList help;
  plovit::frame::SetHelpViewer([&](const QString&, const QString& topic) { help << topic; });
  {
    TFormDrawImobPIT d(nullptr, r.in, r.env, r.base);
    TFormPrintImobPIT p(nullptr, r.in);
    Key(&d, Qt::Key_F1);
    Key(&p, Qt::Key_F1);
    // The caption's help button: the active dialog's topic.
    Show(p);
    p.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(p.isActiveWindow());
    QEvent whatsThis(QEvent::EnterWhatsThisMode);
    QApplication::sendEvent(qApp, &whatsThis);
  }
  plovit::frame::SetHelpViewer({});
  EXPECT_EQ(help, (QStringList{chm + "::/DrawImobPIT.htm", chm + "::/PrintImobPIT.htm", chm + "::/PrintImobPIT.htm"}));
}
