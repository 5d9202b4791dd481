// The CP editor's window and the dialogs its frames open against the table
// of the controls, frames, menus and menu items they are built of
// (tests/data/cp_window_controls.txt, read by testsupport/ControlTable.h):
// each entry is looked for in the live widget tree of a window that has a
// work open, by object name and text.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>
#include <QWindow>

#include <functional>

#include "CPTestKit.h"
#include "ControlTable.h"
#include "ToolPictures.h"
#include "FormCheckTabCP.h"
#include "FormIntDeed.h"
#include "FrameActe.h"
#include "FrameImob.h"
#include "FrameViewPnt.h"
#include "FormPlace.h"
#include "IniFonts.h"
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

// The window's enabling by its state: before the first activation the two
// panels are off; with a work read from its file they are on, with the
// file's menu items; each operation type shows and enables what it allows,
// the drawing items follow the type and the outlines; a closed work leaves
// nothing to close, show or document.
TEST_F(FormGenCPControls, TheEnablingFollowsTheWorkAndTheOperationType) {
  QDir().mkpath(Path(QStringLiteral("w")));
  const QString work = WriteCpWork(QStringLiteral("w/Lucrare.cpxml"));
  const QString saved = VudIniFileName;
  VudIniFileName = files.optFile;
  {
    TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
    const auto widget = [&](const char* name) {
      auto* w = form.findChild<QWidget*>(QLatin1String(name));
      EXPECT_TRUE(w) << name;
      return w;
    };
    const auto item = [&](const char* menu, const char* text) -> QAction* {
      auto* m = form.findChild<QMenu*>(QLatin1String(menu));
      if (!m) return nullptr;
      emit m->aboutToShow();
      for (QAction* a : m->actions())
        if (a->text().remove(u'&') == QString::fromUtf8(text)) return a;
      return nullptr;
    };
    const auto enabled = [&](const char* menu, const char* text) {
      QAction* a = item(menu, text);
      EXPECT_TRUE(a) << menu << " / " << text;
      return a && a->isEnabled();
    };
    // Not yet activated: nothing to work on.
    EXPECT_FALSE(widget("PanelStg")->isEnabled());
    EXPECT_FALSE(widget("PanelDre")->isEnabled());
    EXPECT_FALSE(enabled("PopupMenuOpenCP", "Închide fişier"));
    form.show();
    form.FirstActivation();
    EXPECT_TRUE(widget("PanelStg")->isEnabled());
    EXPECT_TRUE(widget("PanelDre")->isEnabled());
    EXPECT_TRUE(enabled("PopupMenuOpenCP", "Închide fişier"));
    EXPECT_TRUE(enabled("PopupMenuOpenCP", "Arată în dosar"));
    EXPECT_TRUE(enabled("PopupMenuSave", "Salvaţi documentaţia"));
    EXPECT_TRUE(enabled("PopupMenuDraw", "Desenaţi parcele şi text titulari")) << "the work has outlines";
    EXPECT_TRUE(enabled("PopupMenuDraw", "Desenaţi PIT"));

    auto* type = form.findChild<QComboBox*>(QStringLiteral("ComboBoxTipOperCad"));
    auto* lotIni = form.findChild<QCheckBox*>(QStringLiteral("CheckBoxLotIniAlip"));
    auto* note = form.findChild<QLabel*>(QStringLiteral("LabelOperNote"));
    ASSERT_TRUE(type && lotIni && note);
    struct Case {
      int type;
      bool noteShown, lotIniShown, lotIniOn, releveu;
    } cases[] = {{0, false, true, false, false}, {1, false, true, false, true}, {2, false, true, true, false},
                 {3, false, true, false, true},  {7, false, true, false, true}, {8, false, true, false, false},
                 {10, true, false, false, false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.type);
      type->setCurrentIndex(c.type);
      EXPECT_EQ(note->isVisibleTo(&form), c.noteShown);
      EXPECT_EQ(lotIni->isVisibleTo(&form), c.lotIniShown);
      EXPECT_EQ(lotIni->isEnabled(), c.lotIniOn);
      EXPECT_EQ(enabled("PopupMenuDraw", "Desenaţi planşă releveu"), c.releveu);
    }

    // Closed: the properties gone, nothing to close, show, document or draw.
    form.CloseFileClick();
    EXPECT_FALSE(enabled("PopupMenuOpenCP", "Închide fişier"));
    EXPECT_FALSE(enabled("PopupMenuOpenCP", "Arată în dosar"));
    EXPECT_FALSE(enabled("PopupMenuSave", "Salvaţi documentaţia"));
    EXPECT_FALSE(enabled("PopupMenuDraw", "Desenaţi parcele şi text titulari"));
    EXPECT_FALSE(enabled("PopupMenuDraw", "Desenaţi PIT"));
    form.close();
  }
  VudIniFileName = saved;
}

// Every tool button of the bars shows a picture (a captioned one its words).
TEST_F(FormGenCPControls, EveryToolButtonShowsAPicture) {
  QDir().mkpath(Path(QStringLiteral("w")));
  const QString work = WriteCpWork(QStringLiteral("w/Lucrare.cpxml"));
  const QString saved = VudIniFileName;
  VudIniFileName = files.optFile;
  {
    TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
    form.show();
    form.FirstActivation();
    const QStringList bare = ui::ToolButtonsWithoutPicture(&form);
    EXPECT_TRUE(bare.isEmpty()) << bare.join(u' ').toStdString();
    form.close();
  }
  VudIniFileName = saved;
}

// Every named item of the window's menus shows a picture once its menu is
// about to show: the table's menu, the file, save, check, drawing, documents
// and register menus (an item that is a tool button's face shows the
// button's).
TEST_F(FormGenCPControls, EveryMenuItemWithAPictureShowsIt) {
  static const QStringList kPictured{
      QStringLiteral("ActeAutoFit"), QStringLiteral("ActeAutoFitToContents"),
      QStringLiteral("ActeAutoFitToWindow"), QStringLiteral("ActeCopy"), QStringLiteral("ActeCut"),
      QStringLiteral("ActeDelete"), QStringLiteral("ActeEdit"), QStringLiteral("ActeFind"),
      QStringLiteral("ActeFindNext"), QStringLiteral("ActePaste"), QStringLiteral("ActeReplace"),
      QStringLiteral("ActeSelectAll"), QStringLiteral("ActeViewFile"), QStringLiteral("AlocaNrLucr1"),
      QStringLiteral("AsocRegLucr1"), QStringLiteral("ClearMsg"), QStringLiteral("CloseOpenFile"),
      QStringLiteral("Collapse"), QStringLiteral("CopyMsg"), QStringLiteral("CreateFisRegLucr1"),
      QStringLiteral("DelAsocRegLucr1"), QStringLiteral("DelNode"), QStringLiteral("DrawPIT"),
      QStringLiteral("DrawParcAndTitl"), QStringLiteral("DrawPlnsRel"), QStringLiteral("Expand"),
      QStringLiteral("FindMsg"), QStringLiteral("FindNextMsg"), QStringLiteral("ImobDrawToGE"),
      QStringLiteral("ImobSaveToGE"), QStringLiteral("LucrExpToXL1"), QStringLiteral("MenuAdrConstr"),
      QStringLiteral("MenuAdrImob"), QStringLiteral("MenuCopy"), QStringLiteral("MenuCopyAdr"),
      QStringLiteral("MenuCut"), QStringLiteral("MenuDelete"), QStringLiteral("MenuEditAdr"),
      QStringLiteral("MenuPaste"), QStringLiteral("MenuPasteAdr"), QStringLiteral("MenuRenumLot"),
      QStringLiteral("OpenFisRegLucrAsoc1"), QStringLiteral("OpenRecent"), QStringLiteral("PersAutoFit"),
      QStringLiteral("PersAutoFitToContents"), QStringLiteral("PersAutoFitToWindow"),
      QStringLiteral("PersCopy"), QStringLiteral("PersCut"), QStringLiteral("PersDelete"),
      QStringLiteral("PersEdit"), QStringLiteral("PersFind"), QStringLiteral("PersFindNext"),
      QStringLiteral("PersPaste"), QStringLiteral("PersSelectAll"), QStringLiteral("PersSortAlpha"),
      QStringLiteral("PersSortCota"), QStringLiteral("PersViewFile"), QStringLiteral("SaveAs"),
      QStringLiteral("SaveCPxml"), QStringLiteral("SaveDocFin"), QStringLiteral("SaveLucrInRegLucr1"),
      QStringLiteral("SaveMsg"), QStringLiteral("SaveSelected"), QStringLiteral("SelectAllMsg"),
      QStringLiteral("ShowFisAsocInExplorer1"), QStringLiteral("ShowInExplorer"), QStringLiteral("ShowMsg"),
      QStringLiteral("SortByMsgType"), QStringLiteral("SortMsg")};
  QDir().mkpath(Path(QStringLiteral("w")));
  const QString work = WriteCpWork(QStringLiteral("w/Lucrare.cpxml"));
  const QString saved = VudIniFileName;
  VudIniFileName = files.optFile;
  {
    TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
    form.show();
    form.FirstActivation();
    EXPECT_TRUE(test::controls::MenuItemsShowPictures(&form, kPictured));
    form.close();
  }
  VudIniFileName = saved;
}

// The program's font settings on the window: the window font on the window
// and the titles of its bars, the work data bar's captions and date kind in
// the options font over fields in the window font, the operation's note a
// point under the options font in italic, the title of the 2D view under the
// deeds bold in the window font. Made active, the window sets the screen's
// menu and message fonts to the window size and the hint font to the options
// size for its resolution, and again when it moves to another screen.
TEST_F(FormGenCPControls, TheWindowTakesTheFontsOfTheFontSettings) {
  QDir().mkpath(Path(QStringLiteral("w")));
  const QString work = WriteCpWork(QStringLiteral("w/Lucrare.cpxml"));
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts savedFonts = fonts;
  const QFont menuFont = QApplication::font("QMenu"), boxFont = QApplication::font("QMessageBox"),
              tipFont = QApplication::font("QTipLabel");
  // The program's fonts as they were for the tests after this one.
  struct TRestore {
    std::function<void()> fn;
    ~TRestore() { fn(); }
  } const restore{[&] {
    fonts = savedFonts;
    QApplication::setFont(menuFont, "QMenu");
    QApplication::setFont(boxFont, "QMessageBox");
    QApplication::setFont(tipFont, "QTipLabel");
  }};
  // Without the check window, which sets the screen's fonts for itself.
  {
    QFile ini(files.iniFile);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[FormGenCP setting]\r\nVisibleFormChk=0\r\n");
  }
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.winFontSize = 13;
  fonts.optFontSize = 11;
  {
    TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
    const auto w = [&form](const char* name) { return form.findChild<QWidget*>(QLatin1String(name)); };
    const auto expectFont = [](const QWidget* x, const char* what, int size, bool italic = false, bool bold = false) {
      ASSERT_NE(x, nullptr) << what;
      EXPECT_EQ(x->font().family(), QStringLiteral("DejaVu Serif")) << what;
      EXPECT_EQ(x->font().pointSize(), size) << what;
      EXPECT_EQ(x->font().italic(), italic) << what;
      EXPECT_EQ(x->font().bold(), bold) << what;
    };
    expectFont(&form, "window", 13);
    expectFont(w("PanelTipOperCad"), "operation bar", 13);
    expectFont(w("ComboBoxTipOperCad"), "operation list", 13);
    expectFont(w("PanelAllOpt"), "work data bar", 13);
    expectFont(w("EditNrLucr"), "work number", 13);
    expectFont(w("ComboTxtColTipData"), "date kind", 11);
    int captions = 0;
    for (const QLabel* l : w("PanelAllOpt")->findChildren<QLabel*>()) {
      expectFont(l, qPrintable(l->text()), 11);
      ++captions;
    }
    EXPECT_GE(captions, 5);
    expectFont(w("LabelOperNote"), "note", 10, true);
    QWidget* viz = w("PanelVizParc");
    ASSERT_NE(viz, nullptr);
    auto* view = viz->findChild<TFrameViewPnt*>();
    ASSERT_NE(view, nullptr);
    expectFont(view->LabelVizParc, "view title", 13, false, true);
    expectFont(form.FrameImob(), "property frame", 13);

    for (const char* cls : {"QMenu", "QMessageBox", "QTipLabel"}) {
      QFont f = QApplication::font(cls);
      f.setPixelSize(5);
      QApplication::setFont(f, cls);
    }
    form.show();
    form.activateWindow();
    QElapsedTimer t;
    t.start();
    while (!form.isActiveWindow() && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(form.isActiveWindow());
    const int dpi = ui::FormDpi(&form);
    const auto expectScreenFonts = [dpi](const char* when) {
      EXPECT_EQ(QApplication::font("QMenu").pixelSize(), qRound(13 * dpi / 72.0)) << when;
      EXPECT_EQ(QApplication::font("QMessageBox").pixelSize(), qRound(13 * dpi / 72.0)) << when;
      EXPECT_EQ(QApplication::font("QTipLabel").pixelSize(), qRound(11 * dpi / 72.0)) << when;
    };
    expectScreenFonts("made active");
    // Moved to another screen (here: told so), the window sets them again.
    for (const char* cls : {"QMenu", "QMessageBox", "QTipLabel"}) {
      QFont f = QApplication::font(cls);
      f.setPixelSize(5);
      QApplication::setFont(f, cls);
    }
    ASSERT_NE(form.windowHandle(), nullptr);
    ASSERT_EQ(form.findChild<TFormCheckTabCP*>(), nullptr);
    emit form.windowHandle()->screenChanged(form.windowHandle()->screen());
    expectScreenFonts("on another screen");
    form.close();
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui
