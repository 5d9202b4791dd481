// The multiple-cadastre editor's window against the table of the controls,
// frames, menus and menu items it is built of (tests/data/cm_window_controls.txt,
// read by testsupport/ControlTable.h), and the window commands added to its
// bars: undo and redo from the row commands, the renaming of the PAD drawings
// as the face of its menu item, the logo, help and exit; the tool bar goes on
// in another row so that the window fits a screen of 1366 pixels.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QDir>
#include <QTimer>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "CMTestKit.h"
#include "CodesVUD.h"
#include "GenCMPanelRead.h"
#include "MyIniFis.h"
#include "ControlTable.h"
#include "ToolPictures.h"
#include "FrmFindReplace.h"
#include "FormPlace.h"
#include "DistinctFonts.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "FormCfgPlov.h"
#include "FrmGenCMParts.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "UtilStream.h"
#include "WorkRowStore.h"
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

// No caption line of the header lies under its column's sort button: a line
// level with one stands beside it.
TEST_F(FormGenCMControls, NoHeaderCaptionLiesUnderItsSortButton) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  TXStringGrid* g = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_TRUE(g);
  ASSERT_TRUE(g->HeaderCovered) << "the header's texts know nothing of the buttons drawn over them";
  int buttons = 0;
  for (int c = 1; c < g->ColCount(); ++c) {
    const QRect button = g->HeaderCovered(c, g->CellRect(c, 0));
    buttons += !button.isEmpty();
    for (const auto& line : g->HeaderLayout(c, 0))
      EXPECT_FALSE(line.Rect.intersects(button)) << "column " << c << ": " << line.Text.toStdString();
  }
  EXPECT_EQ(buttons, 16);
}

// With the English language file the window's bars and the table's column
// headers speak English: the tool buttons and the headers take their lines,
// no header keeps a Romanian letter; without a file they are Romanian.
TEST_F(FormGenCMControls, TheEnglishFileGivesTheBarsAndHeadersTheirLines) {
  const QString lng = test::BinDir() + QStringLiteral("/Plovit-english.lng");
  ASSERT_TRUE(QFileInfo::exists(lng)) << lng.toStdString();
  static const QRegularExpression romanian(QString::fromUtf8("[ăâîşţșțĂÂÎŞŢȘȚ]"));
  const std::pair<const char*, const char*> faces[] = {
      {"ToolButtonUndo", "Undo"},          {"ToolButtonRedo", "Redo"},
      {"ToolButtonRenameDwgPAD", "Rename PAD"}, {"SizeButtonHelp", "Help"},
      {"SizeButtonExit", "Exit"},          {"ToolButtonUpdateDescImob", "Update description"},
      {"ToolButtonUpdateFromDescImob", "Update cells"}, {"ToolButtonOptVUD", "Documentation options"},
      {"ToolButtonCfgOpt", "Configuration"}};
  {
    struct TLangBack {
      ~TLangBack() { frame::LangFile() = frame::TLangFile(); }
    } back;
    frame::LangFile().LoadLangFromFile(lng);
    TFormGenCM form(files, QStringLiteral("/CM"), QString());
    form.show();
    form.FirstActivation();
    for (const auto& [name, face] : faces) {
      const QToolButton* b = Btn(form, name);
      ASSERT_NE(b, nullptr) << name;
      EXPECT_EQ(b->text(), QLatin1String(face)) << name;
      EXPECT_FALSE(b->toolTip().contains(romanian)) << name << ": " << b->toolTip().toStdString();
    }
    auto* g = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
    ASSERT_TRUE(g);
    for (int c = 1; c < g->ColCount(); ++c) {
      EXPECT_FALSE(g->Cells(c, 0).isEmpty()) << c;
      EXPECT_FALSE(g->Cells(c, 0).contains(romanian)) << c << ": " << g->Cells(c, 0).toStdString();
    }
    EXPECT_EQ(g->Cells(2, 0), QStringLiteral("Work\r\nnumber"));
  }
  // Without a language file: the window's own Romanian.
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  EXPECT_EQ(Btn(form, "ToolButtonUndo")->text(), QStringLiteral("Anulare"));
  EXPECT_EQ(form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"))->Cells(2, 0),
            QString::fromUtf8("Număr\r\nlucrare"));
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
  EXPECT_TRUE(form.OptCmds->ToolButtonCfgOptClick());
  EXPECT_EQ(frame::ReadCfgPlanScale(form.CfgFileCM), 2000);
  answer("5000", false);
  EXPECT_FALSE(form.OptCmds->ToolButtonCfgOptClick());
  EXPECT_EQ(frame::ReadCfgPlanScale(form.CfgFileCM), 2000) << "cancelled";
  ProcessRunning = true;
  EXPECT_FALSE(form.OptCmds->ToolButtonCfgOptClick());
  ProcessRunning = false;
  EXPECT_EQ(shown, 2) << "no dialog while busy";
  config::gui::SetCfgModalRunner({});
}

// A screen of 1366 by 768 at scale 1.5 is 910 by 512 logical pixels: the
// window narrows to it, and every button of the tool bar and of the bottom
// bar stays in sight, the bars going on in further rows.
TEST_F(FormGenCMControls, TheWindowFitsAScreenOf1366AtScaleOneAndAHalf) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  const int width = 1366 * 2 / 3, height = 768 * 2 / 3;
  EXPECT_LE(form.minimumSizeHint().width(), width - 10);
  form.resize(width - 10, height - 40);
  QApplication::processEvents();
  EXPECT_LE(form.width(), width - 10);
  for (const char* panel : {"PanelToolbar", "PanelBtnBottom"}) {
    QWidget* bar = form.findChild<QWidget*>(QLatin1String(panel));
    ASSERT_TRUE(bar) << panel;
    int shown = 0;
    for (QToolButton* b : bar->findChildren<QToolButton*>()) {
      if (!b->isVisibleTo(&form)) continue;
      ++shown;
      EXPECT_TRUE(form.rect().contains(QRect(b->mapTo(&form, QPoint(0, 0)), b->size())))
          << panel << ' ' << b->objectName().toStdString();
    }
    EXPECT_GT(shown, 5) << panel;
  }
  // The bottom bar's buttons overlap neither one another nor the table.
  QWidget* bottom = form.findChild<QWidget*>(QStringLiteral("PanelBtnBottom"));
  const QList<QToolButton*> low = bottom->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
  for (int i = 0; i < low.size(); ++i)
    for (int j = i + 1; j < low.size(); ++j)
      if (low[i]->isVisibleTo(&form) && low[j]->isVisibleTo(&form)) {
        EXPECT_FALSE(low[i]->geometry().intersects(low[j]->geometry()))
            << low[i]->objectName().toStdString() << ' ' << low[j]->objectName().toStdString();
      }
  QWidget* grid = form.findChild<QWidget*>(QStringLiteral("XStringGridParc"));
  // The window's fitting after a resize runs from its event queue: its final
  // geometry is waited for (a busy machine runs the queue later).
  const auto gridAboveBar = [&] {
    return grid->mapTo(&form, QPoint(0, grid->height())).y() <= bottom->mapTo(&form, QPoint(0, 0)).y();
  };
  QElapsedTimer settle;
  settle.start();
  while (!gridAboveBar() && settle.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_LE(grid->mapTo(&form, QPoint(0, grid->height())).y(), bottom->mapTo(&form, QPoint(0, 0)).y());
}

// The table's command rows on a window too low for all of them scroll in
// their box, which shows only whole rows (no button cut across), the last
// button reached by scrolling; on a tall window every row is shown at once.
TEST_F(FormGenCMControls, TheCommandRowsScrollInWholeRowsOnALowWindow) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  auto* box = form.findChild<QScrollArea*>(QStringLiteral("ScrollBoxCommands"));
  ASSERT_TRUE(box);
  const auto buttons = [box] {
    QList<QToolButton*> out;
    for (QToolButton* b : box->widget()->findChildren<QToolButton*>())
      if (b->isVisibleTo(box->widget())) out << b;
    return out;
  };
  ASSERT_GT(buttons().size(), 10);
  const auto inView = [box](const QWidget* b) {
    const QRect r(b->mapTo(box->viewport(), QPoint(0, 0)), b->size());
    return box->viewport()->rect().contains(r) ? 1 : box->viewport()->rect().intersects(r) ? 0 : -1;
  };
  for (const QSize size : {QSize(900, 470), QSize(800, 420)}) {
    SCOPED_TRACE(size.width());
    form.resize(size);
    QApplication::processEvents();
    ASSERT_GT(box->verticalScrollBar()->maximum(), 0) << "all rows in " << box->height();
    for (const int at : {box->verticalScrollBar()->minimum(), box->verticalScrollBar()->maximum()}) {
      box->verticalScrollBar()->setValue(at);
      QApplication::processEvents();
      int whole = 0;
      for (QToolButton* b : buttons()) {
        EXPECT_NE(inView(b), 0) << b->objectName().toStdString() << " cut at " << at;
        whole += inView(b) == 1;
      }
      EXPECT_GT(whole, 0) << at;
    }
    EXPECT_EQ(inView(buttons().last()), 1) << buttons().last()->objectName().toStdString();
  }
  form.resize(1300, 900);
  QApplication::processEvents();
  EXPECT_EQ(box->verticalScrollBar()->maximum(), 0);
  for (QToolButton* b : buttons()) EXPECT_EQ(inView(b), 1) << b->objectName().toStdString();
}

// The panel's defaults: the operation type chooses the first property's type
// ("nou" for a first registration, "vechi" for an update, left as it was
// for none or a joining); the defaults go into the file's work information and come
// back from it; the land mentions lose their runs of blanks; a choice is one
// step of the history.
TEST_F(FormGenCMControls, ThePanelDefaultsOfNewProperties) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  // The panel's history follows the focus: the window is active, and every
  // focus change it posts is handled, before the first step.
  form.activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!form.isActiveWindow() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(form.isActiveWindow());
  QApplication::processEvents();
  auto* oper = form.findChild<QComboBox*>(QStringLiteral("ComboBoxTipOperCad"));
  auto* first = form.findChild<QComboBox*>(QStringLiteral("ComboBoxTipPrimImob"));
  auto* categ = form.findChild<QComboBox*>(QStringLiteral("ComboBoxCategFolImpl"));
  auto* ment = form.findChild<QLineEdit*>(QStringLiteral("EditMentTerenImpl"));
  auto* serNr = form.findChild<QLineEdit*>(QStringLiteral("EditSerNrAut"));
  ASSERT_TRUE(oper && first && categ && ment && serNr);
  EXPECT_EQ(categ->count(), 13);
  EXPECT_EQ(categ->itemText(0), QStringLiteral("A - arabil"));
  EXPECT_EQ(categ->itemText(12), QStringLiteral("V - vie"));
  EXPECT_TRUE(serNr->isReadOnly());
  EXPECT_EQ(serNr->maxLength(), 20);
  EXPECT_EQ(ment->maxLength(), 2000);
  EXPECT_EQ(first->currentIndex(), -1);

  const auto choose = [&](uint8_t type) {
    oper->setCurrentIndex(oper->findText(CodeText(ctOperType, type, 0)));
    ASSERT_GE(oper->currentIndex(), 0) << int(type);
  };
  const auto typeNamed = [](const char* name) { return GetOperTypeFromCaption(QString::fromUtf8(name)); };
  choose(typeNamed("Prima înregistrare imobil"));
  EXPECT_EQ(first->currentText(), QStringLiteral("nou"));
  oper->setCurrentIndex(-1);
  EXPECT_EQ(first->currentText(), QStringLiteral("nou")) << "no operation leaves the choice";
  choose(typeNamed("Actualizare date imobil"));
  EXPECT_EQ(first->currentText(), QStringLiteral("vechi"));
  choose(typeNamed("Recepţie PAD pentru scriere TP"));
  EXPECT_EQ(first->currentText(), QStringLiteral("nou"));
  choose(typeNamed("Actualizare date imobil"));
  // The joinings are not offered here; they would leave the choice too.
  EXPECT_EQ(oper->findText(QString::fromUtf8("Alipire imobile")), -1);
  EXPECT_EQ(CMFirstPropOfOper(typeNamed("Alipire imobile")), -1);
  EXPECT_EQ(CMFirstPropOfOper(typeNamed("Recepţie tehnică")), 1);
  EXPECT_EQ(CMFirstPropOfOper(typeNamed("Dezmembrare imobil")), 0);
  EXPECT_EQ(CMFirstPropOfOper(kCodeNone), -1);

  // Into the work information and back.
  categ->setCurrentIndex(categ->findText(QString::fromUtf8("CC - curţi construcţii")));
  ment->setFocus();
  ment->setText(QStringLiteral("  teren   împrejmuit  "));
  emit ment->editingFinished();
  EXPECT_EQ(ment->text(), QString::fromUtf8("teren împrejmuit"));
  TInfo info;
  form.Editor().GetInfoLucr(info);
  EXPECT_EQ(info.OperType, typeNamed("Actualizare date imobil"));
  EXPECT_EQ(info.CategFol, QStringLiteral("CC"));
  EXPECT_EQ(info.MentTeren, QString::fromUtf8("teren împrejmuit"));
  EXPECT_TRUE(form.Editor().Modified());

  TInfo other;
  other.OperType = typeNamed("Rectificare");
  other.CategFol = QStringLiteral("pd");
  other.MentTeren = QStringLiteral("pe deal");
  other.PersAut.SetNumePrenume(QStringLiteral("Pop Ion"));
  other.PersAut.SetSerAndNr(QStringLiteral("RO-B-F 1234"));
  form.Editor().SetInfoLucr(other);
  EXPECT_EQ(oper->currentText(), CodeText(ctOperType, other.OperType, 0));
  EXPECT_EQ(categ->currentText(), QString::fromUtf8("PD - pădure"));
  EXPECT_EQ(ment->text(), QStringLiteral("pe deal"));
  EXPECT_EQ(serNr->text(), other.PersAut.GetSerNr());
  EXPECT_FALSE(serNr->text().isEmpty());
  TInfo none;
  none.OperType = kCodeNone;
  none.PersAut.SetNumePrenume(QStringLiteral("Pop Ion"));
  form.Editor().SetInfoLucr(none);
  EXPECT_EQ(oper->currentIndex(), -1);
  EXPECT_EQ(categ->currentIndex(), -1);
  TInfo back;
  form.Editor().GetInfoLucr(back);
  EXPECT_EQ(back.OperType, kCodeNone);
  EXPECT_TRUE(back.CategFol.isEmpty());

  // A choice undone and done again, made with the focus outside the panel
  // (inside it, the panel's visit is the one step).
  form.findChild<QWidget*>(QStringLiteral("XStringGridParc"))->setFocus();
  QApplication::processEvents();
  categ->setCurrentIndex(0);
  Btn(form, "ToolButtonUndo")->click();
  EXPECT_EQ(categ->currentIndex(), -1);
  Btn(form, "ToolButtonRedo")->click();
  EXPECT_EQ(categ->currentText(), QStringLiteral("A - arabil"));

  // Delete clears a choice; Escape on a closed list closes the panel.
  form.SetOptPanelOpen(true, false);
  QApplication::processEvents();
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(categ, &del);
  EXPECT_EQ(categ->currentIndex(), -1);
  Btn(form, "ToolButtonUndo")->click();
  EXPECT_EQ(categ->currentText(), QStringLiteral("A - arabil")) << "the clearing is one step";
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(oper, &esc);
  EXPECT_FALSE(form.OptPanelOpen());
}

// The works taken from the drawing come sorted by their number as text with
// numbers while the toggle is down, in the drawing's order while it is up;
// the toggle's state is kept in the settings.
TEST_F(FormGenCMControls, TheAutoSortToggleOrdersTheDrawingsWorks) {
  const auto start = [&](bool sorted) {
    IniWriteValue(files.iniFile, QStringLiteral("FormGenCM setting"), QStringLiteral("AutoSortParc"), sorted);
    QStringList lines{"PLOVIT_CM", "17.3", "PF", "Pop", "Ion"};
    while (lines.size() < 36) lines << QString();
    lines[11] = QStringLiteral("03.04.2026");
    for (const char* nr : {"10", "2", "1B", "1A"})
      lines << QStringList{"IMOB_DATA", "X 0 0", "T", "8", QString(), QString::fromLatin1(nr), QString(), QString(),
                           QString(), QString(), QString(), QString(), "V,17300", "END", "0", "0", "0"};
    EXPECT_TRUE(SaveListToFile(lines, files.exchFile, etUnicode));
    cmtest::WriteOptionsForForm(files.optFile);
    auto form = std::make_unique<TFormGenCM>(files, QStringLiteral("GCM"), QString());
    form->show();
    form->FirstActivation();
    QStringList got;
    TWorkRowStore& rows = form->Editor().Rows();
    for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) got << rows.Cell(wcIdTeren, r);
    EXPECT_EQ(Btn(*form, "ToolButtonAutoSortParc")->isChecked(), sorted);
    const bool kept = form->CurrentLayout().autoSortParc;
    EXPECT_EQ(kept, sorted);
    form->Editor().DataIsFromCAD = false;
    form->Editor().SetClean();
    form->close();
    return got;
  };
  EXPECT_EQ(start(true), QStringList({"1A", "1B", "2", "10"}));
  EXPECT_EQ(start(false), QStringList({"10", "2", "1B", "1A"}));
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

// The selection's buttons by the selection: renumbering needs more than one
// row in a column open to changes without a button (the description columns
// closed while their lock is down); deleting from the drawing needs column 1
// alone with a handle in it. Each menu item of the same command follows its
// button.
TEST_F(FormGenCMControls, TheSelectionButtonsFollowTheSelectionAndTheLock) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  auto* g = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_TRUE(g);
  while (g->RowCount() < 4) Btn(form, "ToolButtonParcAdd")->click();
  g->SetCells(wcHandle, 2, QStringLiteral("1A"));
  QToolButton* renum = Btn(form, "ToolButtonRenumSelRub");
  QToolButton* del = Btn(form, "ToolButtonDelSelEntFromDwg");
  QToolButton* lock = Btn(form, "ToolButtonLockColDesc");
  ASSERT_TRUE(renum && del && lock);
  struct Case {
    const char* what;
    TGridRect sel;
    bool locked;
    bool renum, del;
  } cases[] = {
      {"one row", {wcIdTeren, 1, wcIdTeren, 1}, false, false, false},
      {"rows of an open column", {wcIdTeren, 1, wcIdTeren, 3}, false, true, false},
      {"rows of a locked description column", {wcIdTeren, 1, wcIdTeren, 3}, true, false, false},
      {"rows of the handles", {wcHandle, 1, wcHandle, 3}, false, false, true},
      {"handles without a handle", {wcHandle, 3, wcHandle, 3}, false, false, false},
      {"handles and more", {wcHandle, 1, wcIdTeren, 3}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lock->setChecked(c.locked);
    g->SetSelection({0, 1, 0, 1});
    g->SetSelection(c.sel);
    form.UpdateCommandStates();
    EXPECT_EQ(renum->isEnabled(), c.renum);
    EXPECT_EQ(del->isEnabled(), c.del);
    for (QAction* a : form.findChildren<QAction*>(QStringLiteral("RenumSelRub"))) EXPECT_EQ(a->isEnabled(), c.renum);
    for (QAction* a : form.findChildren<QAction*>(QStringLiteral("DelSelEntFromDwg"))) EXPECT_EQ(a->isEnabled(), c.del);
  }
  lock->setChecked(false);
}

// While a check or batch runs, the deletion of the drawing's entities, the
// deletion by kind and the lock of the description columns do nothing; the
// grid menu's deletion of entities is the button's command.
TEST_F(FormGenCMControls, TheDeletionsAndTheLockWaitForARunningCommand) {
  // A bus of its own: no CAD window of another run is found.
  const QByteArray oldBus = qgetenv("PLOVIT_BUS_DIR");
  qputenv("PLOVIT_BUS_DIR", Path(QStringLiteral("bus")).toLocal8Bit());
  struct Restore {
    QByteArray v;
    ~Restore() {
      v.isEmpty() ? qunsetenv("PLOVIT_BUS_DIR") : qputenv("PLOVIT_BUS_DIR", v);
      ProcessRunning = false;
    }
  } restore{oldBus};
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  QToolButton* lock = Btn(form, "ToolButtonLockColDesc");
  QAction* menuDel = form.findChild<QMenu*>(QStringLiteral("PopupMenuGridCM"))
                         ->findChild<QAction*>(QStringLiteral("DelSelEntFromDwg"));
  ASSERT_TRUE(lock && menuDel);
  // A handle selected: both deletions of entities are enabled.
  auto* g = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  ASSERT_TRUE(g);
  g->SetCells(wcHandle, 1, QStringLiteral("1A"));
  g->SetSelection({wcHandle, 1, wcHandle, 1});
  form.UpdateCommandStates();
  ASSERT_TRUE(menuDel->isEnabled());
  // Each dialog that opens is counted and closed.
  int dialogs = 0;
  QTimer closer;
  closer.setInterval(20);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ++dialogs;
      d->reject();
    }
  });
  closer.start();
  for (const bool busy : {true, false}) {
    SCOPED_TRACE(busy ? "busy" : "idle");
    ProcessRunning = busy;
    sink.errors.clear();
    dialogs = 0;
    menuDel->trigger();
    Btn(form, "ToolButtonDelSelEntFromDwg")->click();
    EXPECT_EQ(sink.errors.size(), busy ? 0 : 2) << "no CAD: 144 from the menu and the button";
    Btn(form, "DelTypeImob")->click();
    EXPECT_EQ(dialogs, busy ? 0 : 1);
    lock->click();
    EXPECT_EQ(lock->isChecked(), !busy);
    EXPECT_EQ(form.Editor().Rows().ColEditable(wcIdTeren), busy);
    ProcessRunning = false;
    if (lock->isChecked()) lock->click();
  }
}

// The receivers of an action's triggered signal (QObject keeps the count
// to its subclasses).
struct TSignalPeek : QObject {
  static int Triggered(const QAction& a) { return (a.*(&TSignalPeek::receivers))(SIGNAL(triggered(bool))); }
};

// Every named item of the table's menu and of the row menu runs a command,
// whichever part holds it (the window wires those its parts do not own): it
// has a receiver beyond those its menu gives every item.
TEST_F(FormGenCMControls, EveryItemOfTheTableAndRowMenusIsWired) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  QMenu bare;
  const int menuOwn = TSignalPeek::Triggered(*bare.addAction(QStringLiteral("none")));
  for (QMenu* menu : {form.GridCmds->GridMenuCM(), form.RowCmds->RowMenu()}) {
    ASSERT_TRUE(menu);
    QStringList idle;
    int named = 0;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || a->objectName().isEmpty()) continue;
      ++named;
      if (TSignalPeek::Triggered(*a) <= menuOwn) idle << a->objectName();
    }
    EXPECT_GT(named, 10) << menu->objectName().toStdString();
    EXPECT_TRUE(idle.isEmpty()) << menu->objectName().toStdString() << ": " << idle.join(u' ').toStdString();
  }
}

// Every tool button of the bars shows a picture (a captioned one its words).
TEST_F(FormGenCMControls, EveryToolButtonShowsAPicture) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  const QStringList bare = ui::ToolButtonsWithoutPicture(&form);
  EXPECT_TRUE(bare.isEmpty()) << bare.join(u' ').toStdString();
}

// The placement buttons show the common picture of their state (left 10
// down, 11 up; right 12 and 13; in front 8 and 9), also after the window gave
// its buttons the pictures listed for their names; a button released by
// another one shows its picture up again.
TEST_F(FormGenCMControls, PlacementButtonsShowThePictureOfTheirState) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  const auto shows = [](QToolButton* b, int index) {
    return b->icon().pixmap(QSize(16, 16)).toImage() == ui::CommonPicture(index).pixmap(QSize(16, 16)).toImage();
  };
  for (int i = 8; i <= 13; ++i) ASSERT_FALSE(ui::CommonPicture(i).isNull()) << i;
  QToolButton* left = Btn(form, "ToolButtonSetWinLeft");
  QToolButton* right = Btn(form, "ToolButtonSetWinRight");
  QToolButton* front = Btn(form, "ToolButtonStayOnTop");
  ASSERT_TRUE(left && right && front);
  const struct {
    QToolButton* click;  // nullptr: the buttons as built
    int left, right, front;
  } steps[] = {
      {nullptr, 11, 13, 9}, {left, 10, 13, 9}, {right, 11, 12, 9}, {front, 11, 13, 8}, {front, 11, 13, 9},
  };
  for (const auto& st : steps) {
    if (st.click) st.click->click();
    ui::GiveToolButtonsPictures(&form);
    const std::string at = st.click ? st.click->objectName().toStdString() : "built";
    EXPECT_EQ(left->isChecked(), st.left == 10) << at;
    EXPECT_TRUE(shows(left, st.left)) << at;
    EXPECT_TRUE(shows(right, st.right)) << at;
    EXPECT_TRUE(shows(front, st.front)) << at;
  }
}

// Every named item of the window's menus shows a picture once its menu is
// about to show: the table's menu, the file, save, check, drawing, documents
// and register menus (an item that is a tool button's face shows the
// button's).
TEST_F(FormGenCMControls, EveryMenuItemWithAPictureShowsIt) {
  static const QStringList kPictured{
      QStringLiteral("AddAdrPers"), QStringLiteral("AddDeed"), QStringLiteral("AlocaNrLucr"),
      QStringLiteral("AsocRegLucr"), QStringLiteral("AttachScanFiles"), QStringLiteral("AutoFitToWindow1"),
      QStringLiteral("CompareCMonNrIE"), QStringLiteral("CompareCMonNrLucr"), QStringLiteral("CompletSelRub"),
      QStringLiteral("CopyFisAtas"), QStringLiteral("CopyGrid"), QStringLiteral("CreateDirs"),
      QStringLiteral("CreateFisRegLucr"), QStringLiteral("CutGrid"), QStringLiteral("DelAsocRegLucr"),
      QStringLiteral("DelFisAtas"), QStringLiteral("DeleteDeed"), QStringLiteral("DeleteGrid"),
      QStringLiteral("DrawImobToDwg1"), QStringLiteral("DrawImobTotToGE"), QStringLiteral("DrawNrPost"),
      QStringLiteral("DrawNrPostToGE"), QStringLiteral("DrawPAD1"), QStringLiteral("DrawPADLotNr1"),
      QStringLiteral("DrawPIT1"), QStringLiteral("DrawParcAndTitl1"), QStringLiteral("DrawPlnsRel1"),
      QStringLiteral("DrawToGE"), QStringLiteral("ExpRegLucrXL"), QStringLiteral("Find"),
      QStringLiteral("FindNext"), QStringLiteral("ImobDrawToGE1"), QStringLiteral("MoveFisAtas"),
      QStringLiteral("OpenDirImob1"), QStringLiteral("OpenFisRegLucrAsoc"), QStringLiteral("OpenImobDwg1"),
      QStringLiteral("OpenRecent"), QStringLiteral("PasteGrid"), QStringLiteral("PrevDocFin1"),
      QStringLiteral("PrevPAD1"), QStringLiteral("PrevPlnsRel1"), QStringLiteral("PrevTitlu1"),
      QStringLiteral("PrintPIT"), QStringLiteral("RapFisAtas"), QStringLiteral("Redo"),
      QStringLiteral("RenNrCtrPrest"), QStringLiteral("RenameDwgPAD"), QStringLiteral("RenumNrLucr"),
      QStringLiteral("RenumPoints"), QStringLiteral("RenumSelRub"), QStringLiteral("Replace"),
      QStringLiteral("ReplaceDeed"), QStringLiteral("ReplacePers"), QStringLiteral("ReplaceStr"),
      QStringLiteral("RowLoadFile"), QStringLiteral("RowsLoadFiles"), QStringLiteral("RowsSaveFilesCPxml"),
      QStringLiteral("SaveAllImobToCPxml"), QStringLiteral("SaveDWG"), QStringLiteral("SaveDocsCM"),
      QStringLiteral("SaveImobDocs1"), QStringLiteral("SaveImobTotToGE"), QStringLiteral("SaveLucrInRegLucr"),
      QStringLiteral("SaveNrPostToGE"), QStringLiteral("SavePAD"), QStringLiteral("SavePIT"),
      QStringLiteral("SaveParcZipDxf"), QStringLiteral("SavePdfCer"), QStringLiteral("SavePdfDecl"),
      QStringLiteral("SaveToGE"), QStringLiteral("SelFindDBT"), QStringLiteral("SelectallGrid"),
      QStringLiteral("ShowFisAsocInExplorer"), QStringLiteral("ShowInExplorer"),
      QStringLiteral("ShowPathInExplorer"), QStringLiteral("SortPersAZ"),
      QStringLiteral("ToolButtonCompareInDB"), QStringLiteral("ToolButtonFindDB"),
      QStringLiteral("ToolButtonImportDB"), QStringLiteral("ToolButtonSelFindDBT"), QStringLiteral("Undo"),
      QStringLiteral("UpdateDescImob"), QStringLiteral("UpdateFromDescImob")};
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  EXPECT_TRUE(test::controls::MenuItemsShowPictures(&form, kPictured));
}

// The window takes the program's font settings: the window font on the
// window and its bars (the work's title in bold), the options font on the
// options panel (the land destination in bold) and, two points smaller, on
// the elapsed time; the table in the table fonts with rows of 19 pixels and
// a line and a header of three lines of its captions; the search box above
// it in the grid font.
TEST_F(FormGenCMControls, TheWindowTakesTheFontsOfTheFontSettings) {
  const test::TFontsKept kept(frame::IniFonts());
  frame::TIniFonts& fonts = frame::IniFonts();
  fonts.winFontName = QStringLiteral("Liberation Serif");
  fonts.winFontSize = 12;
  fonts.optFontSize = 13;
  fonts.tabFontName = QStringLiteral("Liberation Mono");
  fonts.tabFontSize = 11;
  fonts.tabHeadSize = 14;
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  const auto expectFont = [](const QWidget* w, const char* family, int size, bool bold) {
    ASSERT_TRUE(w);
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_EQ(w->font().family(), QLatin1String(family));
    EXPECT_EQ(w->font().pointSize(), size);
    EXPECT_EQ(w->font().bold(), bold);
  };
  expectFont(&form, "Liberation Serif", 12, false);
  expectFont(Btn(form, "SizeButtonOpenCM"), "Liberation Serif", 12, false);
  expectFont(form.findChild<QLabel*>(QStringLiteral("LabelTitluDateLucr")), "Liberation Serif", 12, true);
  QWidget* panel = form.findChild<QWidget*>(QStringLiteral("PanelOptLucr"));
  ASSERT_TRUE(panel);
  expectFont(panel->findChild<QLabel*>(), "Liberation Serif", 13, false);
  expectFont(form.findChild<QComboBox*>(QStringLiteral("ComboBoxJud")), "Liberation Serif", 13, false);
  expectFont(form.findChild<QComboBox*>(QStringLiteral("ComboBoxDestTeren")), "Liberation Serif", 13, true);
  expectFont(form.findChild<QLabel*>(QStringLiteral("LabelTimeElapsed")), "Liberation Serif", 11, false);
  expectFont(form.findChild<QLineEdit*>(QStringLiteral("EditSelNrLucr")), "Liberation Mono", 11, false);
  auto* g = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"));
  expectFont(g, "Liberation Mono", 11, false);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->Columns(2)->Font.pointSize(), 11);
  EXPECT_EQ(g->Columns(2)->HeaderFont.pointSize(), 14);
  EXPECT_EQ(g->DefaultRowHeight(), ui::ScaleToFormDpi(&form, 19) + 1);
  EXPECT_EQ(g->RowHeights(1), g->DefaultRowHeight());
  EXPECT_EQ(g->RowHeights(0), QFontMetrics(g->Columns(2)->HeaderFont).height() * 3 + 6);
  // Every caption whole in the header's font.
  for (int c = 1; c < g->ColCount(); ++c)
    for (const QString& line : g->Cells(c, 0).split(QStringLiteral("\r\n")))
      EXPECT_LE(QFontMetrics(g->Columns(c)->HeaderFont).horizontalAdvance(line.trimmed()), g->ColWidths(c)) << c;
}

}  // namespace
}  // namespace plovit::cadastre::gui
