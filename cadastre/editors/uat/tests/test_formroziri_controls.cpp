// The UAT editor's window against the table of the controls, frames, menus
// and menu items it is built of (tests/data/uat_window_controls.txt, read by
// testsupport/ControlTable.h), and its logo: a click shows the about box,
// unless a command runs.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QMenu>
#include <QToolButton>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <tuple>

#include "ControlTable.h"
#include "HintWindows.h"
#include "LangFile.h"
#include "GenUATEditor.h"
#include "GenUATRules.h"
#include "ToolPictures.h"
#include "FrmRozIRI.h"
#include "GenValueOptVUD.h"
#include "XStringGrid.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct FormRozIRIControls : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    Files.iniFile = Tmp.filePath("Plovit.ini");
    Files.optFile = Tmp.filePath("VUD.ini");
  }
  std::unique_ptr<TFormRozIRI> Form() {
    TUATStart s;
    s.code = "/UA";
    auto f = std::make_unique<TFormRozIRI>(Files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    return f;
  }
  QTemporaryDir Tmp;
  TUATEditorFiles Files;
};

TEST_F(FormRozIRIControls, TheWindowHoldsEveryControlOfItsTable) {
  auto f = Form();
  const QString table = test::SourceDir() + QStringLiteral("/cadastre/editors/uat/tests/data/uat_window_controls.txt");
  const QStringList missing = test::controls::Missing(f.get(), table, QStringLiteral("TFormRozIRI"), QStringLiteral("TFormRozIRI"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the window:\n" << missing.join(u'\n').toStdString();
}

// The tool buttons of the sector files, the reports and the searches are
// the faces of their menu items: a short word, the item's enabled state; and
// the tool bar goes on in another row so the window fits 1366 pixels at a
// scale of 1.5 (910 logical pixels).
TEST_F(FormRozIRIControls, TheToolButtonsAreTheirMenuItemsFacesAndTheBarFlows) {
  auto f = Form();
  const std::pair<const char*, const char*> faces[] = {
      {"ToolButtonUpdateFromFiles", "UpdateFromFiles"}, {"ToolButtonUpdateRow", "UpdateRow"},
      {"ToolButtonRapStr", "RapStr"},                   {"ToolButtonCompareInDB", "CompareInDB"},
      {"ToolButtonFindDB", "FindDB"},                   {"ToolButtonFiltreUAT", "FiltreUAT"}};
  auto* menu = f->findChild<QMenu*>(QStringLiteral("PopupMenuMsg"));
  ASSERT_TRUE(menu);
  for (const auto& [button, item] : faces) {
    SCOPED_TRACE(button);
    auto* b = f->findChild<QToolButton*>(QLatin1String(button));
    QAction* a = menu->findChild<QAction*>(QLatin1String(item));
    ASSERT_TRUE(b && a);
    EXPECT_EQ(b->defaultAction(), a);
    EXPECT_LT(b->text().size(), a->text().size()) << "a short face";
    a->setEnabled(false);
    EXPECT_FALSE(b->isEnabled());
    a->setEnabled(true);
  }
  EXPECT_LE(f->minimumSizeHint().width(), 910);
  f->resize(900, 500);
  QApplication::processEvents();
  QWidget* bar = f->findChild<QWidget*>(QStringLiteral("PanelToolbar"));
  for (QToolButton* b : bar->findChildren<QToolButton*>()) {
    if (!b->isVisibleTo(f.get())) continue;
    EXPECT_TRUE(f->rect().contains(QRect(b->mapTo(f.get(), QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
  }
}

TEST_F(FormRozIRIControls, AClickOnTheLogoShowsTheAboutBoxUnlessBusy) {
  auto f = Form();
  int about = 0;
  f->ShowAboutBoxUAT = [&] { ++about; };
  QWidget* logo = f->findChild<QWidget*>(QStringLiteral("ImageSigla"));
  ASSERT_TRUE(logo);
  const auto click = [&] {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, logo->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, logo->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(logo, &press);
    QApplication::sendEvent(logo, &release);
  };
  click();
  EXPECT_EQ(about, 1);
  ProcessRunning = true;
  click();
  ProcessRunning = false;
  EXPECT_EQ(about, 1) << "busy";
}

// The table's menu and the fill button by the selection: a selection of
// locked columns only (the area, the totals) leaves nothing to fill, and the
// button and its menu entry go off together; cut, paste and delete follow
// the table's open columns and the clipboard.
TEST_F(FormRozIRIControls, TheTableMenuFollowsTheSelectionTheColumnsAndTheClipboard) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  auto* fill = f->findChild<QToolButton*>(QStringLiteral("ToolButtonCompletSelRub"));
  auto* menu = f->findChild<QMenu*>(QStringLiteral("PopupMenuGridParc"));
  ASSERT_TRUE(g && fill && menu);
  const auto action = [&](const char* name) {
    QAction* a = menu->findChild<QAction*>(QLatin1String(name));
    EXPECT_TRUE(a) << name;
    return a;
  };
  const bool pts = GenValueOptVUD.OptUAT.WorkWithPts;
  struct Case {
    const char* what;
    TGridRect sel;       // columns 5 to 10 and 3 are locked
    bool clipText;
    bool workWithPts;
    bool fill, paste;
  } cases[] = {
      {"an open column", {2, 1, 2, 1}, true, true, true, true},
      {"locked columns only", {5, 1, 8, 1}, true, false, false, true},
      {"the area column only", {3, 1, 3, 1}, false, true, false, false},
      {"a locked and an open column", {3, 1, 4, 1}, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.clipText) QApplication::clipboard()->setText(QStringLiteral("12"));
    else QApplication::clipboard()->clear();
    GenValueOptVUD.OptUAT.WorkWithPts = c.workWithPts;
    g->SetSelection(c.sel);
    EXPECT_EQ(fill->isEnabled(), c.fill) << "the button follows the selection";
    f->SetEnabledMenuGrid();
    EXPECT_EQ(action("CompletSelRub")->isEnabled(), c.fill);
    EXPECT_EQ(action("RenumPoints")->isEnabled(), c.workWithPts);
    EXPECT_TRUE(action("Replace")->isEnabled());
    EXPECT_TRUE(action("CutGrid")->isEnabled());
    EXPECT_TRUE(action("CopyGrid")->isEnabled());
    EXPECT_TRUE(action("DeleteGrid")->isEnabled());
    EXPECT_EQ(action("PasteGrid")->isEnabled(), c.paste);
    EXPECT_TRUE(action("SelectallGrid")->isEnabled());
  }
  // Every column locked: nothing to cut, delete or paste into; copying
  // and selecting stay.
  QApplication::clipboard()->setText(QStringLiteral("12"));
  std::vector<int> opened;
  for (int c = g->FixedCols(); c < g->ColCount(); ++c)
    if (!g->Columns(c)->LockedForChanges()) {
      opened.push_back(c);
      g->Columns(c)->SetLockedForChanges(true);
    }
  g->SetSelection({1, 1, 4, 1});
  f->SetEnabledMenuGrid();
  EXPECT_FALSE(fill->isEnabled());
  for (const char* off : {"CompletSelRub", "CutGrid", "PasteGrid", "DeleteGrid"}) EXPECT_FALSE(action(off)->isEnabled()) << off;
  for (const char* on : {"CopyGrid", "SelectallGrid"}) EXPECT_TRUE(action(on)->isEnabled()) << on;
  // A table that cannot be edited offers no replacing.
  g->Options &= ~unsigned(goEditing);
  f->SetEnabledMenuGrid();
  EXPECT_FALSE(action("Replace")->isEnabled());
  g->Options |= goEditing;
  for (int c : opened) g->Columns(c)->SetLockedForChanges(false);
  GenValueOptVUD.OptUAT.WorkWithPts = pts;
}

// Refreshing the table's menu hides a colour hint left shown, except while a
// work is being loaded: the load's own hint stays until the load ends.
TEST_F(FormRozIRIControls, AWorkLoadingKeepsItsHintAndTurnsThePanelsOff) {
  auto f = Form();
  TXStringGrid* g = f->Grid();
  ASSERT_TRUE(g);
  const auto shown = [] { return ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible(); };
  ui::ShowColorHint(g, QStringLiteral("Toate modificările au fost anulate"), 0, true, true, 0);
  ASSERT_TRUE(shown());
  f->SetEnabledMenuGrid();
  EXPECT_FALSE(shown());
  // The table taking the focus refreshes the menu too.
  QWidget* other = nullptr;
  for (QWidget* w : f->findChildren<QWidget*>())
    if (w != g && !g->isAncestorOf(w) && w->isVisible() && w->focusPolicy() != Qt::NoFocus) other = w;
  ASSERT_TRUE(other);
  f->activateWindow();
  other->setFocus();
  QApplication::processEvents();
  ui::ShowColorHint(g, QStringLiteral("Toate modificările au fost anulate"), 0, true, true, 0);
  g->setFocus();
  QDeadlineTimer until(5000);
  while (shown() && !until.hasExpired()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_FALSE(shown()) << "the focused table left the hint shown";
  // A work file loaded: a menu refresh in the middle of the load leaves the
  // load's hint, its end hides it.
  g->SetRowCount(2);
  g->SetCells(kUATColSectNr, 1, QStringLiteral("1"));
  const QString file = Tmp.filePath(QStringLiteral("w.UATxml"));
  ASSERT_TRUE(f->Editor().SaveToFileUAT(file));
  bool keptDuringLoad = false, called = false;
  int panelsOffDuringLoad = 0;
  const auto caption = f->Editor().CaptionChanged;
  f->Editor().CaptionChanged = [&](const QString& c) {
    called = true;
    ui::ShowColorHint(g, QStringLiteral("Încarcă 1 sectoare cadastrale în tabel ..."), 0, true, true, 0);
    f->SetEnabledMenuGrid();
    keptDuringLoad = shown();
    panelsOffDuringLoad = 0;
    for (const char* p : {"PanelToolbar", "PanelGen", "PanelBtnDre"})
      if (QWidget* w = f->findChild<QWidget*>(QLatin1String(p))) panelsOffDuringLoad += !w->isEnabled();
    if (caption) caption(c);
  };
  f->OpenFile(file);
  f->Editor().CaptionChanged = caption;
  ASSERT_TRUE(called);
  EXPECT_TRUE(keptDuringLoad);
  EXPECT_FALSE(shown());
  // The tool bar, the table's panel and the buttons are off while the work
  // is read, and on again after it.
  EXPECT_EQ(panelsOffDuringLoad, 3);
  for (const char* p : {"PanelToolbar", "PanelGen", "PanelBtnDre"}) EXPECT_TRUE(f->findChild<QWidget*>(QLatin1String(p))->isEnabled()) << p;
}

// Every tool button of the bars shows a picture (a captioned one its words).
TEST_F(FormRozIRIControls, EveryToolButtonShowsAPicture) {
  auto f = Form();
  const QStringList bare = ui::ToolButtonsWithoutPicture(f.get());
  EXPECT_TRUE(bare.isEmpty()) << bare.join(u' ').toStdString();
}

// Every named item of the window's menus shows a picture once its menu is
// about to show: the table's menu, the file, save, check, drawing, documents
// and register menus (an item that is a tool button's face shows the
// button's).
TEST_F(FormRozIRIControls, EveryMenuItemWithAPictureShowsIt) {
  static const QStringList kPictured{
      QStringLiteral("AddContestFromFile"), QStringLiteral("AlocaNrLucr1"), QStringLiteral("AsocRegLucr1"),
      QStringLiteral("AutoFitToWindow1"), QStringLiteral("CheckOnlyGeom"), QStringLiteral("CheckOnlyGeomSect"),
      QStringLiteral("CloseOpenFile"), QStringLiteral("CompareInDB"), QStringLiteral("CompletSelRub"),
      QStringLiteral("CopyGrid"), QStringLiteral("CreateFisRegLucr1"), QStringLiteral("CutGrid"),
      QStringLiteral("DelAsocRegLucr1"), QStringLiteral("DeleteGrid"), QStringLiteral("DelSelEntFromDwg"),
      QStringLiteral("DockBottomChk"), QStringLiteral("DockLeftChk"), QStringLiteral("DockRightChk"),
      QStringLiteral("DrawImobExtravToGE"), QStringLiteral("DrawImobIntravToGE"), QStringLiteral("DrawImobTotToGE"),
      QStringLiteral("DrawNrPost"), QStringLiteral("DrawNrPostToGE"), QStringLiteral("DrawPlnsNrSC"),
      QStringLiteral("DrawSectToGE"), QStringLiteral("ExpRegContestToXL"), QStringLiteral("FiltreUAT"),
      QStringLiteral("FindDB"), QStringLiteral("FindIdTeren"), QStringLiteral("FindTP"),
      QStringLiteral("IdentCadPln"), QStringLiteral("LucrExpToXL1"), QStringLiteral("MakeUAT"),
      QStringLiteral("MenuDocsContest"), QStringLiteral("MenuDrawGE"), QStringLiteral("MenuFisAtas"),
      QStringLiteral("MenuRenum"), QStringLiteral("MenuSaveGE"), QStringLiteral("OpenFisRegLucrAsoc1"),
      QStringLiteral("OpenRecent"), QStringLiteral("OpenSelImobInNewWindow"),
      QStringLiteral("OpenSelSectInNewWindow"), QStringLiteral("PasteGrid"), QStringLiteral("RapCalcVal"),
      QStringLiteral("RapFisAtas"), QStringLiteral("RapStr"), QStringLiteral("Redo1"), QStringLiteral("RenIdTeren"),
      QStringLiteral("RenumCadSect"), QStringLiteral("RenumFiles"), QStringLiteral("RenumPoints"),
      QStringLiteral("Replace"), QStringLiteral("RowsLoadFiles"), QStringLiteral("SaveAllCGxml"),
      QStringLiteral("SaveAllImobToCAD"), QStringLiteral("SaveAllImobToSCxml"), QStringLiteral("SaveAs"),
      QStringLiteral("SaveContestCsv"), QStringLiteral("SaveCsvRens"), QStringLiteral("SaveDocsAllSectors"),
      QStringLiteral("SaveImobExtravToGE"), QStringLiteral("SaveImobIntravToGE"), QStringLiteral("SaveImobTotToGE"),
      QStringLiteral("SaveLucrInRegLucr1"), QStringLiteral("SaveNrPostToGE"), QStringLiteral("SaveOpisMultSC"),
      QStringLiteral("SaveRectifFromMsg"), QStringLiteral("SaveSectToFileGE"), QStringLiteral("SelectallGrid"),
      QStringLiteral("SelPolyFromCAD"), QStringLiteral("ShowFisAsocInExplorer1"), QStringLiteral("ShowInExplorer"),
      QStringLiteral("Undo1"), QStringLiteral("UndockChk"), QStringLiteral("UpdateFromFiles"),
      QStringLiteral("UpdateRow"), QStringLiteral("VisibleLimUATFloat")};  // VisibleLimUAT shows its tick
  auto f = Form();
  EXPECT_TRUE(test::controls::MenuItemsShowPictures(f.get(), kPictured));
}

// The narrowest editor beside the CAD keeps the status area (the file
// buttons and the clock) at its own narrowest: the window made that narrow
// shows it whole, and that is as narrow as the window goes, so the editor
// put at the screen's right edge ends there.
TEST_F(FormRozIRIControls, TheNarrowestWidthBesideTheCadKeepsTheStatusAreaWhole) {
  auto f = Form();
  f->resize(1350, 700);
  QApplication::processEvents();
  auto* dre = f->findChild<QWidget*>(QStringLiteral("PanelBtnDre"));
  ASSERT_NE(dre, nullptr);
  const int narrowest = f->Placement()->MinWidthBeside();
  const int frame = f->frameGeometry().width() - f->width();
  f->resize(narrowest - frame, 700);
  QApplication::processEvents();
  EXPECT_EQ(f->frameGeometry().width(), narrowest);
  EXPECT_EQ(dre->width(), dre->minimumSizeHint().width());
  // The width does not depend on the width the window had.
  f->resize(1200, 700);
  QApplication::processEvents();
  EXPECT_EQ(f->Placement()->MinWidthBeside(), narrowest);
}

// A literal \n (or \r\n) in a line of the language file is a line break in
// the UAT windows' texts, as everywhere else; an empty line keeps the
// Romanian text. The documents button shows its line so.
TEST_F(FormRozIRIControls, TheLanguageFilesLineBreaksShowAsBreaks) {
  QStringList lines;
  for (int i = 0; i <= 9700; ++i) lines << QString();
  lines[9416] = QStringLiteral("Polyline\\nid;hint");
  lines[9417] = QStringLiteral("Two\\r\\nlines");
  lines[9700] = QString::fromUtf8("Save\\ndocuments;Save the documents");
  const QString lng = Tmp.filePath("Plovit-test.lng");
  QFile out(lng);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
  out.close();
  struct TLangBack {
    ~TLangBack() { frame::LangFile() = frame::TLangFile(); }
  } back;
  frame::LangFile().LoadLangFromFile(lng);
  ASSERT_EQ(frame::LangFile().FileName(), lng);
  for (const auto& [line, romanian, shown] :
       {std::tuple{9416, "Identif. entitate polilinie", "Polyline\nid"}, std::tuple{9417, "x", "Two\r\nlines"},
        std::tuple{9418, "Suprafaţa\n(mp)", "Suprafaţa\n(mp)"}})
    EXPECT_EQ(UATText(line, romanian), QString::fromUtf8(shown)) << line;
  auto f = Form();
  auto* docs = f->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDocsCG"));
  ASSERT_NE(docs, nullptr);
  EXPECT_EQ(docs->text(), QStringLiteral("Save\ndocuments"));
}

// With the English language file every caption, hint and menu text of the
// window is English: none keeps a Romanian letter, and the tool buttons'
// faces are the file's lines.
TEST_F(FormRozIRIControls, TheEnglishFileLeavesNoRomanianText) {
  const QString lng = test::BinDir() + QStringLiteral("/Plovit-english.lng");
  ASSERT_TRUE(QFileInfo::exists(lng)) << lng.toStdString();
  struct TLangBack {
    ~TLangBack() { frame::LangFile() = frame::TLangFile(); }
  } back;
  frame::LangFile().LoadLangFromFile(lng);
  auto f = Form();
  static const QRegularExpression romanian(QString::fromUtf8("[ăâîşţșțĂÂÎŞŢȘȚ]"));
  QStringList found;
  const auto look = [&](const QObject* o, const QString& what, const QString& text) {
    if (text.contains(romanian)) found << o->objectName() + u' ' + what + QStringLiteral(": ") + text;
  };
  for (const QAbstractButton* b : f->findChildren<QAbstractButton*>()) {
    look(b, QStringLiteral("text"), b->text());
    look(b, QStringLiteral("hint"), b->toolTip());
  }
  for (const QLabel* l : f->findChildren<QLabel*>()) {
    look(l, QStringLiteral("label"), l->text());
    // The check panel's caption has no Romanian letter of its own.
    if (l->text() == QLatin1String("Mesaje")) found << QStringLiteral("the check panel's caption: Mesaje");
  }
  for (const QAction* a : f->findChildren<QAction*>()) {
    look(a, QStringLiteral("item"), a->text());
    look(a, QStringLiteral("face"), a->iconText());
    look(a, QStringLiteral("hint"), a->toolTip());
  }
  for (const QWidget* w : f->findChildren<QWidget*>()) look(w, QStringLiteral("hint"), w->toolTip());
  found.removeDuplicates();
  EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
  for (const auto& [name, face] :
       {std::pair{"ToolButtonAutoSortSectNr", "Automatic sorting"}, std::pair{"ToolButtonRenumCadSect", "Renumber sectors"},
        std::pair{"ToolButtonSaveAllCGxml", "Save CGxml"}, std::pair{"ToolButtonUpdateFromFiles", "Update"},
        std::pair{"ToolButtonFiltreUAT", "Search"}}) {
    const auto* b = f->findChild<QToolButton*>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->text(), QLatin1String(face)) << name;
  }
}

}  // namespace
