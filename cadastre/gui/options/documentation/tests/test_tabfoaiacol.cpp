// Page "Foaia colectivă": a record off its defaults loaded and saved back
// equal (disabled controls included), the enabling rule, the defaults, and
// the table button through the table dialog (OK replaces, Cancel keeps).
#include "FormCfgTab.h"
#include "PlovitTest.h"
#include "PageCollectiveSheet.h"
#include "XStringGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::gui;

namespace {
cadastre::TOptFoaiaCol OffDefaults() {
  cadastre::TOptFoaiaCol r;
  r.PrnPaperAnx.MgChenStg = 25;
  r.PrnPaperAnx.MgChenDre = 12;
  r.FontAnx[0] = {QStringLiteral("DejaVu Serif"), 14, true, false, true, 0};
  r.FontAnx[1] = {QStringLiteral("DejaVu Sans"), 11, false, true, true, 0};
  r.FontAnx[2] = {QStringLiteral("Liberation Mono"), 8, false, false, true, 0};
  r.TextNumeAnx = QStringLiteral("Anexa nr. 19 bis");
  r.TextCFcolUat = QStringLiteral("  CF colectivă / UAT  ");  // kept untrimmed
  r.TextData = QStringLiteral("Dată:");
  r.AddSerNrAut = false;
  r.AddPfa = false;  // a disabled box keeps its value
  r.ScrNrPag = false;
  r.CfgTabAnxFC.Titlu = QStringLiteral("Alt titlu");
  return r;
}
}  // namespace

TEST(TabFoaiaCol, LoadedAndSavedBackEqual) {
  TTabFoaiaColPage page;
  const cadastre::TOptFoaiaCol r = OffDefaults();
  page.LoadOptFoaiaCol(r);
  EXPECT_FALSE(page.CheckBoxAddPfaFC->isEnabled());
  EXPECT_EQ(page.FontButtons[0]->text(), "DejaVu Serif");
  EXPECT_EQ(page.Edits[2]->text(), r.TextCFcolUat);
  cadastre::TOptFoaiaCol back;
  page.SaveOptFoaiaCol(back);
  EXPECT_EQ(back, r);
}

TEST(TabFoaiaCol, EnablingRuleAndDefaults) {
  TTabFoaiaColPage page;
  // The page starts with the record's defaults.
  cadastre::TOptFoaiaCol back;
  page.SaveOptFoaiaCol(back);
  cadastre::TOptFoaiaCol def;
  for (auto& f : def.FontAnx) f.HasColor = true;  // fonts come back with their colour flag
  EXPECT_EQ(back, def);
  EXPECT_EQ(page.Edits[1]->text(), QString::fromUtf8("FOAIA COLECTIVĂ"));
  struct Row {
    bool serNr;
    bool pfaEnabled;
  } rows[] = {{true, true}, {false, false}, {true, true}};
  for (const Row& row : rows) {
    page.CheckBoxAddSerNrAutFC->click();
    if (page.CheckBoxAddSerNrAutFC->isChecked() != row.serNr) page.CheckBoxAddSerNrAutFC->click();
    EXPECT_EQ(page.CheckBoxAddPfaFC->isEnabled(), row.pfaEnabled);
  }
  EXPECT_EQ(page.Edits[2]->maxLength(), 1024);
  EXPECT_EQ(page.Edits[3]->maxLength(), 256);
  EXPECT_EQ(page.Edits[0]->maxLength(), 128);
}

TEST(TabFoaiaCol, TableButtonOpensTheTableDialogOnThePage) {
  QTemporaryDir dir;
  Pages2SettingsFile() = dir.filePath("plovit.ini");
  TTabFoaiaColPage page;
  page.LoadOptFoaiaCol(OffDefaults());
  const cadastre::TCfgTab before = page.FCfgTabAnxFC;
  QString seenCaption, seenPage;
  FormCfgTabExec() = [&](TFormCfgTab& f) {
    seenCaption = f.windowTitle();
    seenPage = f.LabelMgStg->text() + u'|' + f.LabelMgDre->text();
    return int(QDialog::Rejected);
  };
  page.ButtonCfgTabAnxFCClick();
  EXPECT_EQ(page.FCfgTabAnxFC, before);
  EXPECT_TRUE(seenCaption.contains(QStringLiteral("Anexa nr. 19"))) << seenCaption.toStdString();
  EXPECT_EQ(seenPage, "25.0 mm|12.0 mm");
  // Accepted without an edit: the layout is still replaced (its structure
  // from the program's default).
  FormCfgTabExec() = [](TFormCfgTab& f) {
    f.XStringGridCfgTab->SetCells(1, TFormCfgTab::kRowHead3, QStringLiteral("Col {nou}"));
    return int(QDialog::Accepted);
  };
  page.ButtonCfgTabAnxFCClick();
  ASSERT_GT(page.FCfgTabAnxFC.NrCol, 0);
  EXPECT_EQ(page.FCfgTabAnxFC.HeadLin3[0], QStringLiteral("Col \\{nou\\}"));
  EXPECT_EQ(page.FCfgTabAnxFC.HasTitle, cadastre::DefCfgTabAnxFC().HasTitle);
  FormCfgTabExec() = nullptr;
  Pages2SettingsFile().clear();
}
