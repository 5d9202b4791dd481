// The sector editor's window against the table of the controls, frames,
// menus and menu items it is built of (tests/data/sector_window_controls.txt,
// read by testsupport/ControlTable.h), and what the tool bars' buttons do:
// each is the face of its menu item (one command, one enabled and checked
// state), the undo buttons step the table's history, the documents button
// and its menu, the logo and the exit, and the window narrow enough for a
// screen of 1366 pixels at a scale of 1.5 with every button in sight, and
// the buttons' faces and hints from the English language file.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>

#include <utility>

#include "ControlTable.h"
#include "ToolPictures.h"
#include "FrmFindReplace.h"
#include "FrmRidAV.h"
#include "LangFile.h"
#include "SCWinBatches.h"
#include "SCWinRowMenu.h"
#include "SCWinRows.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

using FormRidAVControls = sctest::SCFixture;

QToolButton* Btn(QWidget& w, const char* name) { return w.findChild<QToolButton*>(QString::fromLatin1(name)); }
QAction* Act(QWidget& w, const char* name) { return w.findChild<QAction*>(QString::fromLatin1(name)); }

TEST_F(FormRidAVControls, TheWindowHoldsEveryControlOfItsTable) {
  auto form = Form();
  const QString table = test::SourceDir() + QStringLiteral("/cadastre/editors/sector/tests/data/sector_window_controls.txt");
  const QStringList missing = test::controls::Missing(form.get(), table, QStringLiteral("TFormRidAV"),
                                                      QStringLiteral("TFormRidAV"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the window:\n" << missing.join(u'\n').toStdString();
}

// The row buttons are their menu items' faces: a click runs the item's
// command, a disabled item disables its button, a checked one checks it.
TEST_F(FormRidAVControls, EachToolButtonRunsAndFollowsItsMenuItem) {
  auto form = Form();
  const struct {
    const char* button;
    const char* item;
  } faces[] = {{"ToolButtonParcAdd", "ParcAdd"},
               {"ToolButtonParcDel", "ParcDel"},
               {"ToolButtonParcMoveUp", "ParcMoveUp"},
               {"ToolButtonParcMoveDown", "ParcMoveDown"},
               {"ToolButtonRenumCadImob", "RenumCadImob"},
               {"ToolButtonRenumSelRub", "RenumSelRub"},
               {"ToolButtonCompletSelRub", "CompletSelRub"},
               {"ToolButtonLockColDesc", "LockColDesc"},
               {"ToolButtonDelSelEntFromDwg", "DelSelEntFromDwg"},
               {"ToolButtonUpdateDescImob", "UpdateDescImob"},
               {"ToolButtonUpdateFromDescImob", "UpdateFromDescImob"},
               {"ToolButtonAddNewReg", "AddNewRegFromRows"},
               {"ToolButtonDelReg", "DelRegs"},
               {"ToolButtonAddAdrPers", "AddAdrPers"},
               {"ToolButtonAddDeed", "AddDeed"},
               {"ToolButtonViewAllCoo", "ViewAllCoo"},
               {"ToolButtonRowLoadFile", "RowLoadFile"},
               {"ToolButtonRowsLoadFiles", "RowsLoadFiles"},
               {"ToolButtonAttachScanFiles", "AttachScanFiles"}};
  for (const auto& f : faces) {
    SCOPED_TRACE(f.button);
    QToolButton* b = Btn(*form, f.button);
    QAction* a = Act(*form, f.item);
    ASSERT_TRUE(b && a);
    EXPECT_EQ(b->defaultAction(), a);
    EXPECT_FALSE(b->text().isEmpty());
    EXPECT_LT(b->text().size(), a->text().size()) << "a short face";
    a->setEnabled(false);
    EXPECT_FALSE(b->isEnabled());
    a->setEnabled(true);
    EXPECT_TRUE(b->isEnabled());
  }

  // A click on the add button adds a row, as the item does.
  const int rows = form->Grid()->RowCount();
  Btn(*form, "ToolButtonParcAdd")->click();
  EXPECT_EQ(form->Grid()->RowCount(), rows + 1);
  // The lock: the button and the item one state, the street replacement
  // following it.
  QToolButton* lock = Btn(*form, "ToolButtonLockColDesc");
  ASSERT_TRUE(lock->isCheckable());
  lock->click();
  EXPECT_TRUE(form->Rows().LockColDescAction()->isChecked());
  EXPECT_FALSE(Act(*form, "ToolButtonReplaceStr")->isEnabled()) << "street replacement off while locked";
  form->Rows().LockColDescAction()->setChecked(false);
  EXPECT_FALSE(lock->isChecked());
  EXPECT_TRUE(Act(*form, "ToolButtonReplaceStr")->isEnabled());
}

// Undo and redo from the tool bar step the table's history; the zoom switch
// and the drawing menu's item are one setting.
TEST_F(FormRidAVControls, UndoRedoButtonsAndTheZoomSwitch) {
  auto form = Form();
  TXStringGrid* g = form->Grid();
  const int rows = g->RowCount();
  Btn(*form, "ToolButtonParcAdd")->click();
  ASSERT_EQ(g->RowCount(), rows + 1);
  Btn(*form, "ToolButtonUndo")->click();
  EXPECT_EQ(g->RowCount(), rows);
  Btn(*form, "ToolButtonRedo")->click();
  EXPECT_EQ(g->RowCount(), rows + 1);

  QToolButton* zoom = Btn(*form, "ToolButtonUseZoomSel");
  QAction* item = Act(*form, "ActionUseZoomSel");
  ASSERT_TRUE(zoom && item);
  for (bool on : {!zoom->isChecked(), zoom->isChecked()}) {
    zoom->setChecked(on);
    EXPECT_EQ(item->isChecked(), on);
  }
  item->setChecked(!zoom->isChecked());
  EXPECT_EQ(zoom->isChecked(), item->isChecked());
}

// "Salvează documente": the click is the documents run (an empty table
// refused, nothing asked); its menu holds the documents and exports, no
// longer the save menu; Escape on it is its key.
TEST_F(FormRidAVControls, TheDocumentsButtonAndItsMenu) {
  auto form = Form();
  QToolButton* docs = Btn(*form, "SizeButtonSaveDocsCG");
  ASSERT_TRUE(docs && docs->menu());
  EXPECT_EQ(docs->menu()->objectName(), QStringLiteral("PopupMenuSaveDocsCG"));
  auto* save = form->findChild<QMenu*>(QStringLiteral("PopupMenuSaveSC"));
  ASSERT_TRUE(save);
  for (const char* name : {"SaveDocsCG", "SaveRectifFromMsg", "SaveOpisMultSC", "RapCalcVal", "SaveContestCsv",
                           "ExportTabParcToXL", "ExportTabIdentToXL", "ExpRegContestToXL"}) {
    EXPECT_TRUE(docs->menu()->findChild<QAction*>(QLatin1String(name))) << name;
    EXPECT_FALSE(save->actions().contains(Act(*form, name))) << name << " left in the save menu";
  }
  QAction* prev = nullptr;
  for (QAction* a : save->actions()) {
    EXPECT_FALSE(a->isSeparator() && (!prev || prev->isSeparator())) << "an empty group in the save menu";
    prev = a;
  }
  int folderAsked = 0;
  form->Batches().Dialogs.SaveDocsFolder = [&](const QString&) { return ++folderAsked, QString(); };
  sink.errors.clear();
  docs->click();
  EXPECT_EQ(folderAsked, 0);
  EXPECT_FALSE(sink.errors.isEmpty()) << "the empty table refused with a message";
}

// The logo shows the about box unless a command runs; Exit closes an open
// find dialog of the table first, and the window at the next click.
TEST_F(FormRidAVControls, TheLogoAndTheExit) {
  auto form = Form();
  int about = 0;
  form->ShowAboutBoxSC = [&] { ++about; };
  QWidget* logo = form->findChild<QWidget*>(QStringLiteral("ImageSigla"));
  ASSERT_TRUE(logo);
  form->ImageSiglaClick();
  EXPECT_EQ(about, 1);
  ProcessRunning = true;
  form->ImageSiglaClick();
  EXPECT_EQ(about, 1) << "busy";
  ProcessRunning = false;

  form->findChild<QMenu*>(QStringLiteral("PopupMenuGridParc"))->findChild<QAction*>(QStringLiteral("Find"))->trigger();
  ui::TFormFindReplace* find = ui::FindReplaceDialog();
  ASSERT_TRUE(find && find->isVisible());
  Btn(*form, "SizeButtonExit")->click();
  EXPECT_FALSE(find->isVisible());
  EXPECT_TRUE(form->isVisible()) << "the first click closes the find dialog only";
  Btn(*form, "SizeButtonExit")->click();
  EXPECT_FALSE(form->isVisible());
}

// Every button stays in sight on 1366 pixels at a scale of 1.5 (910 logical
// pixels): the tool bar and the bottom bar go on in more rows.
TEST_F(FormRidAVControls, TheWindowFitsANarrowScreenWithEveryButtonShown) {
  auto form = Form();
  EXPECT_LE(form->minimumSizeHint().width(), 910);
  form->resize(900, 500);
  QApplication::processEvents();
  QWidget* bar = form->findChild<QWidget*>(QStringLiteral("PanelToolbar"));
  QWidget* bottom = form->findChild<QWidget*>(QStringLiteral("PanelBtnDreResize"));
  for (QWidget* holder : {bar, bottom})
    for (QToolButton* b : holder->findChildren<QToolButton*>()) {
      if (!b->isVisibleTo(form.get())) continue;
      const QRect r(b->mapTo(form.get(), QPoint(0, 0)), b->size());
      EXPECT_TRUE(form->rect().contains(r)) << b->objectName().toStdString() << " cut";
    }
  EXPECT_GT(bar->height(), Btn(*form, "ToolButtonParcAdd")->height() * 2) << "the tool bar in more rows";
}

// The table's menu and the tool bars by the table's state: an empty table
// has nothing to renumber or delete by kind; the description lock turns off
// both description commands; points renumbering only with the points option;
// replacing only while the cells are editable; paste only with text on the
// clipboard.
TEST_F(FormRidAVControls, TheTableMenuFollowsTheRowsTheLockAndTheOptions) {
  auto form = Form();
  TXStringGrid* g = form->Grid();
  const auto on = [&](const char* name) {
    QAction* a = Act(*form, name);
    EXPECT_TRUE(a) << name;
    return a && a->isEnabled();
  };
  const auto update = [&] { form->RowMenu().UpdateGridMenuSC(); };
  QApplication::clipboard()->clear();
  update();
  EXPECT_FALSE(on("RenumCadImob")) << "an empty table";
  EXPECT_FALSE(Btn(*form, "ToolButtonRenumCadImob")->isEnabled());
  EXPECT_FALSE(on("DelTypeImob"));
  EXPECT_FALSE(on("PasteGrid")) << "nothing on the clipboard";
  EXPECT_TRUE(on("CopyGrid"));
  EXPECT_TRUE(on("SelectallGrid"));
  g->SetCells(2, 1, QStringLiteral("77"));
  QApplication::clipboard()->setText(QStringLiteral("5"));
  update();
  EXPECT_TRUE(on("RenumCadImob"));
  EXPECT_TRUE(Btn(*form, "ToolButtonRenumCadImob")->isEnabled());
  EXPECT_TRUE(on("DelTypeImob"));
  EXPECT_TRUE(on("PasteGrid"));
  EXPECT_TRUE(on("Replace"));

  struct Case {
    const char* what;
    bool locked, points;
  } cases[] = {{"open", false, false}, {"locked", true, false}, {"points", false, true}, {"locked, points", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form->Rows().LockColDescClick(c.locked);
    form->Editor().Document().WorkFile().OptSectCad().WorkWithPts = c.points;
    update();
    EXPECT_EQ(on("UpdateDescImob"), !c.locked);
    EXPECT_EQ(on("UpdateFromDescImob"), !c.locked);
    EXPECT_EQ(Btn(*form, "ToolButtonUpdateDescImob")->isEnabled(), !c.locked);
    EXPECT_EQ(on("RenumPoints"), c.points);
  }
  form->Rows().LockColDescClick(false);
  g->Options &= ~unsigned(goEditing);
  update();
  EXPECT_FALSE(on("Replace")) << "cells not editable";
  g->Options |= goEditing;
  QApplication::clipboard()->clear();
}

// Every tool button of the bars shows a picture (a captioned one its words).
TEST_F(FormRidAVControls, EveryToolButtonShowsAPicture) {
  auto form = Form();
  const QStringList bare = ui::ToolButtonsWithoutPicture(form.get());
  EXPECT_TRUE(bare.isEmpty()) << bare.join(u' ').toStdString();
}

// Every named item of the window's menus shows a picture once its menu is
// about to show: the table's menu, the file, save, check, drawing, documents
// and register menus (an item that is a tool button's face shows the
// button's).
TEST_F(FormRidAVControls, EveryMenuItemWithAPictureShowsIt) {
  static const QStringList kPictured{
      QStringLiteral("AddAdrPers"), QStringLiteral("AddContestFromFile"), QStringLiteral("AddDeed"),
      QStringLiteral("AddNewRegFromRows"), QStringLiteral("AddObsSelImob"), QStringLiteral("AlocaNrLucr1"),
      QStringLiteral("AsocRegLucr1"), QStringLiteral("AttachScanFiles"), QStringLiteral("AutoFitToWindow"),
      QStringLiteral("CheckOnlyGeom"), QStringLiteral("ClearMsg"), QStringLiteral("CloseOpenFile"),
      QStringLiteral("Collapse"), QStringLiteral("CompareSConIDteren"), QStringLiteral("CompareSConNrIE"),
      QStringLiteral("CompletSelRub"), QStringLiteral("CopyFisAtas"), QStringLiteral("CopyGrid"),
      QStringLiteral("CopyMsg"), QStringLiteral("CreateFisRegLucr1"), QStringLiteral("CutGrid"),
      QStringLiteral("DelAsocRegLucr1"), QStringLiteral("DeleteGrid"), QStringLiteral("DelFisAtas"),
      QStringLiteral("DelNode"), QStringLiteral("DelObsSelImob"), QStringLiteral("DelRegs"),
      QStringLiteral("DelSelEntFromDwg"), QStringLiteral("DelTypeImob"), QStringLiteral("DocsPlanParc"),
      QStringLiteral("DrawImobTotToGE"), QStringLiteral("DrawNrCrt"), QStringLiteral("DrawNrPost"),
      QStringLiteral("DrawNrPostToGE"), QStringLiteral("DrawPlnsNrSC"), QStringLiteral("DrawTabNCA"),
      QStringLiteral("DrawToGE"), QStringLiteral("ElemPlanParc"), QStringLiteral("Expand"),
      QStringLiteral("ExportTabIdentToXL"), QStringLiteral("ExportTabParcToXL"), QStringLiteral("ExpRegContestToXL"),
      QStringLiteral("Find"), QStringLiteral("FindNext"), QStringLiteral("IdentCadPln"),
      QStringLiteral("ImobDrawToGE1"), QStringLiteral("ImobDrawToGE2"), QStringLiteral("LockColDesc"),
      QStringLiteral("LucrExpToXL1"), QStringLiteral("MenuDescImob"), QStringLiteral("MenuFisAtas"),
      QStringLiteral("MenuRenum"), QStringLiteral("MoveFisAtas"), QStringLiteral("OpenFisRegLucrAsoc1"),
      QStringLiteral("OpenRecent"), QStringLiteral("ParcAdd"), QStringLiteral("ParcDel"),
      QStringLiteral("ParcMoveDown"), QStringLiteral("ParcMoveUp"), QStringLiteral("PasteGrid"),
      QStringLiteral("PopupMenuExchSC"), QStringLiteral("PopupMenuRowsSC"), QStringLiteral("PrevDocFisaImob1"),
      QStringLiteral("PrevDocFisaImob2"), QStringLiteral("PrevDocFisaImobSemn1"),
      QStringLiteral("PrevDocFisaImobSemn2"), QStringLiteral("PrevDocPagRegistru1"),
      QStringLiteral("PrevDocPagRegistru2"), QStringLiteral("PrevDocRow2"), QStringLiteral("PrevTitlu1"),
      QStringLiteral("PrevTitlu2"), QStringLiteral("RapCalcVal"), QStringLiteral("RapFisAtas"),
      QStringLiteral("Redo"), QStringLiteral("RenumCadImob"), QStringLiteral("RenumIdTeren"),
      QStringLiteral("RenumPoints"), QStringLiteral("RenumSelRub"), QStringLiteral("Replace"),
      QStringLiteral("RowLoadFile"), QStringLiteral("RowsLoadFiles"), QStringLiteral("RowsSaveFilesCGxml"),
      QStringLiteral("SaveAllImobToCPxml"), QStringLiteral("SaveAs"), QStringLiteral("SaveContestCsv"),
      QStringLiteral("SaveDocsCG"), QStringLiteral("SaveDocsPlanParc"), QStringLiteral("SaveImobTotToGE"),
      QStringLiteral("SaveLucrInRegLucr1"), QStringLiteral("SaveMsg"), QStringLiteral("SaveMultiSC"),
      QStringLiteral("SaveNrPostToGE"), QStringLiteral("SaveOpisMultSC"), QStringLiteral("SaveRectifFromMsg"),
      QStringLiteral("SaveSelected"), QStringLiteral("SaveToFileGE"), QStringLiteral("SelectallGrid"),
      QStringLiteral("SelectAllMsg"), QStringLiteral("ShowFisAsocInExplorer1"), QStringLiteral("ShowInExplorer"),
      QStringLiteral("ShowMsg"), QStringLiteral("SortByMsgType"), QStringLiteral("SortMsg"),
      QStringLiteral("SortPersAZ"), QStringLiteral("SortPersCota"), QStringLiteral("SortRegs"),
      QStringLiteral("ToolBarDB"), QStringLiteral("ToolButtonCompareInDB"), QStringLiteral("ToolButtonDelDeed"),
      QStringLiteral("ToolButtonFindDB"), QStringLiteral("ToolButtonImportDB"),
      QStringLiteral("ToolButtonReplaceDeed"), QStringLiteral("ToolButtonReplacePers"),
      QStringLiteral("ToolButtonReplaceStr"), QStringLiteral("ToolButtonSelFindDBT"), QStringLiteral("Undo"),
      QStringLiteral("UpdateDescImob"), QStringLiteral("UpdateFromDescImob"), QStringLiteral("ViewAllCoo"),
      QStringLiteral("WarnAccepted"), QStringLiteral("WarnAcceptedForAll")};
  auto form = Form();
  EXPECT_TRUE(test::controls::MenuItemsShowPictures(form.get(), kPictured));
}

// With the English language file the table's tool buttons and the row file
// buttons show the file's lines: no face or hint keeps a Romanian letter
// (outside the quoted column titles a hint names, which are the table's own).
TEST_F(FormRidAVControls, TheEnglishFileGivesTheTableButtonsTheirLines) {
  const QString lng = test::BinDir() + QStringLiteral("/Plovit-english.lng");
  ASSERT_TRUE(QFileInfo::exists(lng)) << lng.toStdString();
  struct TLangBack {
    ~TLangBack() { frame::LangFile() = frame::TLangFile(); }
  } back;
  frame::LangFile().LoadLangFromFile(lng);
  auto form = Form();
  static const QRegularExpression romanian(QString::fromUtf8("[ăâîşţșțĂÂÎŞŢȘȚ]"));
  static const QRegularExpression quoted(QString::fromUtf8("\"[^\"]*\"|“[^”]*”"));
  QStringList found;
  const auto look = [&](const QToolButton* b) {
    for (QString text : {b->text(), b->toolTip()})
      if (text.remove(quoted).contains(romanian)) found << b->objectName() + QStringLiteral(": ") + text;
  };
  for (const char* group : {"ToolBarBtnGrid1", "ToolBarViewAllCoo"})
    for (const QToolButton* b : form->findChild<QWidget*>(QLatin1String(group))->findChildren<QToolButton*>()) look(b);
  for (const char* name : {"ToolButtonRowLoadFile", "ToolButtonRowsLoadFiles", "ToolButtonAttachScanFiles"}) {
    const QToolButton* b = Btn(*form, name);
    ASSERT_NE(b, nullptr) << name;
    look(b);
  }
  EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
  for (const auto& [name, face] : {std::pair{"ToolButtonCompletSelRub", "Fill"}, std::pair{"ToolButtonLockColDesc", "Lock"},
                                   std::pair{"ToolButtonAddNewReg", "+Reg."}, std::pair{"ToolButtonAttachScanFiles", "Scanned deeds"},
                                   std::pair{"ToolButtonRenumCadImob", "Cad. no."}, std::pair{"ToolButtonUseZoomSel", "Zoom"}}) {
    const QToolButton* b = Btn(*form, name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->text(), QLatin1String(face)) << name;
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui
