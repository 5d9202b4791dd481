// The CP message window offscreen: a run's tree with its summary lines and
// the first error selected, the editor's list moved in, deleting with the
// groups re-captioned, the saved text read back by python3.
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QAction>
#include <QApplication>

#include <cmath>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "DragDock.h"
#include "FormCheckTabCP.h"
#include "ProgressBarProc.h"
#include "MsgSink.h"
#include "ProcessFlag.h"
#include "PlovitTest.h"
#include "MsgTreeDelegate.h"
#include "ToolPictures.h"
#include "UtilLstStr.h"

namespace plovit::cadastre::gui {
namespace {

inline QString U(const char* s) { return QString::fromUtf8(s); }

QStringList TopTexts(const QTreeWidget* t) {
  QStringList out;
  for (int i = 0; i < t->topLevelItemCount(); ++i) out << t->topLevelItem(i)->text(0);
  return out;
}

void RunEmptyWork(TFormCheckTabCP& f, int* goTo = nullptr) {
  if (goTo)
    f.GoToMsgEvent = [goTo](bool isClick, const TMsgItem* item) {
      if (isClick && item) *goTo = item->MsgNumber;
    };
  TPersonList pl;
  TDeedList dl;
  TImobile im;
  TInfoSuplLucr info;
  f.CheckCP(pl, dl, im, info, false);
  f.Checker().WaitForWorkers();
}

TEST(FormCheckTabCP, RunGivesSummaryAndSelectsTheFirstError) {
  TFormCheckTabCP f;
  int goTo = -1, beeps = 0;
  f.Beep = [&beeps] { ++beeps; };
  RunEmptyWork(f, &goTo);
  EXPECT_EQ(beeps, 1) << "a run with errors ends with the warning sound";
  EXPECT_FALSE(f.IsCheckStarted());
  const QStringList top = TopTexts(f.Tree());
  ASSERT_GE(top.size(), 10);
  EXPECT_EQ(top[0], U("VERIFICARE TITULARI / PERSOANE: [1]."));
  EXPECT_EQ(top[5], QString(60, QChar('_')));
  EXPECT_EQ(top[6], U("Date invalide"));
  EXPECT_EQ(top[7], U("     Număr mesaje de eroare: 3"));
  EXPECT_EQ(top[8], U("     Număr mesaje de atenţionare: 2"));
  EXPECT_EQ(top[9], QString());
  EXPECT_EQ(f.LabelContor()->text(), U("(5)"));
  EXPECT_TRUE(f.Tree()->topLevelItem(6)->font(0).bold());
  // The verdict over the list, wherever the list is scrolled; gone with the messages.
  EXPECT_FALSE(f.LabelVerdict()->isHidden());
  EXPECT_EQ(f.LabelVerdict()->text(),
            U("Date invalide   Număr mesaje de eroare: 3   Număr mesaje de atenţionare: 2"));
  // The first error is selected and went to the owner as a click.
  ASSERT_NE(f.Tree()->currentItem(), nullptr);
  EXPECT_EQ(f.Tree()->currentItem()->parent(), f.Tree()->topLevelItem(0));
  EXPECT_EQ(goTo, 12);
  EXPECT_FALSE(f.StopButton()->isEnabled());
}

// A run's lines show their kinds' pictures: the group captions, the errors
// and warnings under them, the summary's plain lines.
TEST(FormCheckTabCP, ARunsLinesShowTheirKindsPictures) {
  ui::GivePicturesToShownWindows(QCoreApplication::instance());
  TFormCheckTabCP f;
  f.show();
  RunEmptyWork(f);
  const auto face = [](const QIcon& i) { return i.pixmap(QSize(16, 16)).toImage(); };
  const auto kind = [&](TMsgNodeKind k) {
    return face(ui::ToolPicture(ui::TreeNodePictureName(f.Tree()->objectName(), k)));
  };
  QTreeWidgetItem* group = f.Tree()->topLevelItem(0);
  ASSERT_GT(group->childCount(), 0);
  EXPECT_EQ(face(group->icon(0)), kind(mnkCaption));
  int errors = 0, warnings = 0;
  for (int i = 0; i < f.Tree()->topLevelItemCount(); ++i) {
    QTreeWidgetItem* top = f.Tree()->topLevelItem(i);
    EXPECT_FALSE(top->icon(0).isNull()) << i << " " << top->text(0).toStdString();
    for (int c = 0; c < top->childCount(); ++c) {
      const QImage shown = face(top->child(c)->icon(0));
      errors += shown == kind(mnkError);
      warnings += shown == kind(mnkWarning);
      EXPECT_FALSE(shown.isNull()) << top->child(c)->text(0).toStdString();
    }
  }
  EXPECT_EQ(errors, 3);
  EXPECT_EQ(warnings, 2);
}

TEST(FormCheckTabCP, EditorListMovedInAndDeleteRecaptions) {
  TCheckGridCP editor;  // list mode
  editor.StartCheckAll(true, {});
  editor.WaitForWorkers();
  ASSERT_FALSE(editor.ListItems().empty());
  TFormCheckTabCP& f = *ShowFormCheckTabCP(true, true, {}, &editor);
  EXPECT_TRUE(editor.ListItems().empty());
  EXPECT_EQ(f.Tree()->topLevelItem(3)->text(0), U("VERIFICARE INFORMAŢII SUPLIMENTARE: [2]."));
  EXPECT_EQ(f.Tree()->topLevelItem(3)->childCount(), 2);
  f.Tree()->clearSelection();
  f.Tree()->topLevelItem(3)->child(0)->setSelected(true);
  f.DeleteSelectedNodes();
  EXPECT_EQ(f.Tree()->topLevelItem(3)->text(0), U("VERIFICARE INFORMAŢII SUPLIMENTARE:[1]"));
  EXPECT_EQ(f.Tree()->topLevelItem(0)->text(0), U("VERIFICARE TITULARI / PERSOANE:[1]"));
  EXPECT_EQ(f.LabelContor()->text(), U("(4)"));
  // A whole group with its children.
  f.Tree()->clearSelection();
  f.Tree()->topLevelItem(0)->setSelected(true);
  f.Tree()->topLevelItem(0)->child(0)->setSelected(true);
  f.DeleteSelectedNodes();
  EXPECT_EQ(f.Tree()->topLevelItem(0)->text(0), U("VERIFICARE ACTE:[1]"));
  EXPECT_EQ(f.LabelContor()->text(), U("(3)"));
  delete &f;
  EXPECT_EQ(FormCheckTabCP(), nullptr);
}

TEST(FormCheckTabCP, SavedTextIsUtf16WithATabPerLevel) {
  PLOVIT_REQUIRE_TOOL("python3");
  TFormCheckTabCP f;
  RunEmptyWork(f);
  QTemporaryDir dir;
  const QString file = dir.filePath(U("mesaje.txt"));
  ASSERT_TRUE(f.SaveMsgToFile(file));
  const test::ProcResult r = test::Run(
      U("python3"), {U("-c"), U("import sys\nt=open(sys.argv[1],encoding='utf-16',newline='').read().split('\\n')\n"
                                "print(repr(t[0]));print(repr(t[1]));print(len(t))"),
                     file});
  ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).split(QChar('\n'));
  EXPECT_EQ(lines[0], U("'VERIFICARE TITULARI / PERSOANE: [1].\\r'"));
  EXPECT_EQ(lines[1], U("'\\tEroare: Nu au fost introduse persoane! Introduceţi minim o persoană.\\r'"));
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

class TCountingSink : public TMsgSink {
 public:
  int Sleeps = 0;
  QStringList Errors;
  TCountingSink() { SetMsgSink(this); }
  ~TCountingSink() override { SetMsgSink(nullptr); }
  void ShowErrMsg(const QString& t, bool, bool, bool) override { Errors << t; }
  void Sleep(int) override { ++Sleeps; }
};

TEST(FormCheckTabCP, SortsAndCopy) {
  TFormCheckTabCP f;
  RunEmptyWork(f);
  QTreeWidgetItem* info = f.Tree()->topLevelItem(3);
  ASSERT_EQ(info->childCount(), 2);
  f.SortAllByText();
  EXPECT_LT(CompareLogical(info->child(0)->text(0), info->child(1)->text(0)), 0);
  f.SortAllByType();
  // Warnings 547 before 552.
  EXPECT_TRUE(info->child(0)->text(0).contains(U("termenul"))) << info->child(0)->text(0).toStdString();
  f.Tree()->clearSelection();
  info->setSelected(true);
  info->child(1)->setSelected(true);
  EXPECT_EQ(f.SelectedTexts(), info->text(0) + U("\r\n") + info->child(1)->text(0));
}

TEST(FormCheckTabCP, PlacementIsKeptAndAFailedSaveIsToldAfterAFewTries) {
  QTemporaryDir dir;
  const QString ini = dir.filePath(U("Plovit.ini"));
  {
    TFormCheckTabCP f;
    f.resize(500, 200);
    f.Position = QPoint(12, 34);
    f.Dockable = false;
    ASSERT_TRUE(f.WriteSettings(ini));
  }
  TFormCheckTabCP g;
  g.ReadSettings(ini);
  EXPECT_EQ(g.width(), 500);
  EXPECT_EQ(g.height(), 200);
  EXPECT_EQ(g.Position, QPoint(12, 34));
  EXPECT_FALSE(g.Dockable);
  TCountingSink sink;
  EXPECT_FALSE(g.WriteSettings(dir.filePath(U("no/such/folder/Plovit.ini")), 3));
  EXPECT_EQ(sink.Sleeps, 2);
  EXPECT_EQ(sink.Errors.size(), 1) << sink.Errors.join(U("|")).toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::gui

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace plovit::cadastre::gui {
namespace {

QAction* Item(TFormCheckTabCP& f, const char* name) {
  return f.PopupMenuList()->findChild<QAction*>(QString::fromLatin1(name));
}

TEST(FormCheckTabCP, PopupStatesAndCommands) {
  TFormCheckTabCP f;
  f.SetEnableMenuItems();
  for (const char* name : {"ShowMsg", "SaveMsg", "Expand", "Collapse", "DelNode", "CopyMsg", "ClearMsg"}) {
    ASSERT_NE(Item(f, name), nullptr) << name;
    EXPECT_FALSE(Item(f, name)->isEnabled()) << name;
  }
  EXPECT_TRUE(Item(f, "SortMsg")->isEnabled());
  RunEmptyWork(f);  // the first error is selected
  f.SetEnableMenuItems();
  for (const char* name : {"ShowMsg", "SaveMsg", "DelNode", "CopyMsg", "ClearMsg"})
    EXPECT_TRUE(Item(f, name)->isEnabled()) << name;
  Item(f, "CopyMsg")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), f.Tree()->currentItem()->text(0));
  // Nothing while a long process runs.
  ProcessRunning.store(true);
  Item(f, "ClearMsg")->trigger();
  EXPECT_GT(f.Tree()->topLevelItemCount(), 0);
  ProcessRunning.store(false);
  Item(f, "ClearMsg")->trigger();
  EXPECT_EQ(f.Tree()->topLevelItemCount(), 0);
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

TEST(FormCheckTabCP, StopEndsTheRunWithItsLine) {
  TFormCheckTabCP f;
  f.Checker().PollHook = [&f](int group, int) {
    if (group == pntPers) f.Checker().Stop();
  };
  TPersonList pl;
  pl.Add(TPerson());
  f.CheckCP(pl, TDeedList(), TImobile(), TInfoSuplLucr(), false);
  f.Checker().WaitForWorkers();
  QStringList top;
  for (int i = 0; i < f.Tree()->topLevelItemCount(); ++i) top << f.Tree()->topLevelItem(i)->text(0);
  EXPECT_TRUE(top.contains(U("Oprire forţată. Aşteptaţi ..."))) << top.join('|').toStdString();
  EXPECT_EQ(f.LabelVerdict()->text(), U("Oprire forţată. Aşteptaţi ..."));
  f.ClearAllMsg();
  EXPECT_TRUE(f.LabelVerdict()->isHidden());
  EXPECT_TRUE(f.LabelVerdict()->text().isEmpty());
  EXPECT_FALSE(top.contains(U("Date valide")));
  EXPECT_FALSE(top.contains(U("Date invalide")));
  EXPECT_FALSE(f.IsCheckStarted());
}

}  // namespace
}  // namespace plovit::cadastre::gui

#include <QFileInfo>

#include "LangFile.h"

namespace plovit::cadastre::gui {
namespace {

TEST(FormCheckTabCP, TextsFollowTheLanguageFile) {
  struct Case {
    const char* File;
    const char* Caption;
    const char* Copy;
  } cases[] = {{"Plovit-english.lng", "CP documentation messages", "Copy"},
               {"Plovit-romana.lng", "Mesaje documentaţie cadastrală", "Copiaţi"}};
  for (const Case& k : cases) {
    const QString path = test::BinDir() + QLatin1Char('/') + QLatin1String(k.File);
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    frame::LangFile().LoadLangFromFile(path);
    TFormCheckTabCP f;
    EXPECT_EQ(f.windowTitle(), U(k.Caption));
    QAction* copy = f.PopupMenuList()->findChild<QAction*>(QStringLiteral("CopyMsg"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), U(k.Copy));
  }
  frame::LangFile().LoadLangFromFile(QString());
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

TEST(FormCheckTabCP, FindAndFindNextGoToTheMessage) {
  TFormCheckTabCP f;
  f.SelFirstErr = false;
  int goTo = 0;
  RunEmptyWork(f, &goTo);
  // The empty work gives several errors.
  ASSERT_TRUE(f.FindMsg(U("Eroare: "), true));
  const QString first = f.Tree()->currentItem()->text(0);
  EXPECT_GT(goTo, 0);
  goTo = 0;
  ASSERT_TRUE(f.FindNextMsg());
  EXPECT_NE(f.Tree()->currentItem()->text(0), first);
  EXPECT_GT(goTo, 0);
  EXPECT_FALSE(f.FindMsg(U("no such text"), true));
  QAction* find = f.PopupMenuList()->findChild<QAction*>(QStringLiteral("FindMsg"));
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
}

TEST(FormCheckTabCP, ModuleInterfaceLinesCountersAndFileLines) {
  EXPECT_EQ(AddMsgLineCP(U("x"), false, false, false), nullptr);  // no window yet
  BeginProcessCP();
  EXPECT_TRUE(ProcessRunning.load());
  EndProcessCP();
  TFormCheckTabCP* f = ShowFormCheckTabCP(true, true, {}, nullptr);
  ClearAllMsgCP();
  QTreeWidgetItem* head = AddMsgLineCP(U("Fişiere"), false, false, true);
  EXPECT_TRUE(f->Tree()->selectedItems().isEmpty());  // shown, then the selection cleared
  for (int i = 1; i <= 25; ++i) {
    AddMsgLineFileCP(QStringLiteral("/d/f%1.pdf").arg(i), true, true, head, i % 2 == 0);
    if (i == 20) { EXPECT_EQ(f->LabelContor()->text(), U("(20)")); }
  }
  EXPECT_TRUE(head->isExpanded());
  EXPECT_EQ(head->childCount(), 25);
  EXPECT_EQ(GetLastMsgNodeCP()->text(0), U("/d/f25.pdf"));
  EXPECT_EQ(SelectLastMsgCP(), GetLastMsgNodeCP());
  EXPECT_TRUE(GetLastMsgNodeCP()->isSelected());
  SetMsgCountCP(7);
  EXPECT_EQ(f->LabelContor()->text(), U("(7)"));
  BeginProcessCP();
  EXPECT_TRUE(f->StopButton()->isEnabled());
  StopProcessCP();
  EXPECT_FALSE(ProcessRunning.load());
  delete f;
}

TEST(FormCheckTabCP, ALargeResultIsKnownAndTheDockingToggleIsKept) {
  TFormCheckTabCP f;
  for (int i = 0; i < 40001; ++i) f.AddLineTextMsg(U("l"), false, false, false);
  RunEmptyWork(f);
  // The run cleared the tree first; its own result is small.
  EXPECT_FALSE(f.HasManyMessages());
  for (int i = 0; i < 40001; ++i) f.AddLineTextMsg(U("l"), false, false, false);
  f.FinalizeCheckCP(nullptr);
  EXPECT_TRUE(f.HasManyMessages());
  f.ClearAllMsg();
  EXPECT_FALSE(f.HasManyMessages());
  EXPECT_EQ(f.Tree()->topLevelItemCount(), 0);
  QAction* dock = f.PopupMenuList()->findChild<QAction*>(QStringLiteral("Dockable"));
  ASSERT_NE(dock, nullptr);
  dock->setChecked(false);
  EXPECT_FALSE(f.Dockable);
}

}  // namespace
}  // namespace plovit::cadastre::gui

#include "CheckTabHint.h"

namespace plovit::cadastre::gui {
namespace {

// A line longer than the tree is shown whole over it; a short one is not;
// a selection or a command hides it.
TEST(FormCheckTabCP, LongLinesGetTheirHint) {
  TFormCheckTabCP f;
  f.resize(300, 200);
  f.show();
  QTreeWidgetItem* shortLine = f.AddLineTextMsg(U("scurt"), false, false, false);
  const QString longText = QString(U("un mesaj foarte lung ")).repeated(8);
  QTreeWidgetItem* longLine = f.AddLineTextMsg(longText, false, false, false);
  QCoreApplication::processEvents();
  gui::TLongTextHint* hint = f.LongTextHint();
  EXPECT_FALSE(hint->ShowFor(shortLine));
  EXPECT_FALSE(hint->Visible());
  EXPECT_TRUE(hint->ShowFor(longLine));
  EXPECT_TRUE(hint->Visible());
  EXPECT_EQ(hint->Text(), longText);
  f.Tree()->setCurrentItem(shortLine);
  EXPECT_FALSE(hint->Visible());
  EXPECT_TRUE(hint->ShowFor(longLine));
  f.ClearAllMsg();
  EXPECT_FALSE(hint->Visible());
  EXPECT_EQ(hint->Node(), nullptr);
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The close button: shown only while the window is docked (a floating window
// has its title bar); a click closes the docked window. The line under the
// top bar only while floating; the top bar's menu toggles docking as the
// tree's menu does.
TEST(FormCheckTabCP, CloseButtonWhileDockedAndTheTopBarMenu) {
  QWidget panel;
  panel.resize(500, 200);
  panel.show();
  TFormCheckTabCP f;
  f.show();
  ASSERT_NE(f.CloseButton(), nullptr);
  EXPECT_FALSE(f.CloseButton()->isVisible()) << "floating";
  ASSERT_TRUE(f.SetDocking(&panel));
  EXPECT_TRUE(f.CloseButton()->isVisible()) << "docked";
  EXPECT_TRUE(f.CloseButton()->isEnabled());
  f.CloseButton()->click();
  EXPECT_FALSE(f.isVisible()) << "closed by its button";
  f.show();
  f.SetUndocking();
  EXPECT_FALSE(f.CloseButton()->isVisible()) << "floating again";
  auto* bevel = f.findChild<QWidget*>(QStringLiteral("BevelTop"));
  ASSERT_NE(bevel, nullptr);
  EXPECT_TRUE(bevel->isVisible()) << "floating";
  ASSERT_TRUE(f.SetDocking(&panel));
  EXPECT_FALSE(bevel->isVisible()) << "docked";
  auto* win = f.findChild<QMenu*>(QStringLiteral("PopupMenuWin"));
  ASSERT_NE(win, nullptr);
  QAction* dock1 = win->findChild<QAction*>(QStringLiteral("Dockable1"));
  QAction* dock = f.PopupMenuList()->findChild<QAction*>(QStringLiteral("Dockable"));
  ASSERT_TRUE(dock1 && dock);
  dock1->setChecked(true);
  dock1->setChecked(false);
  EXPECT_FALSE(f.Dockable);
  EXPECT_FALSE(dock->isChecked());
  EXPECT_FALSE(f.IsDocked()) << "floated by the top bar's toggle";
}

}  // namespace
}  // namespace plovit::cadastre::gui

// The key's way through the shortcuts of the application, as the windowing
// system's key presses take it (QtGui's own entry).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace plovit::cadastre::gui {
namespace {

// Docked into an editor whose window saves on Ctrl+S, Ctrl+S with the focus
// in the list saves the work (one shortcut of the key in the window, not
// two that cancel each other); floating again, the list's keys are its own.
TEST(FormCheckTabCP, DockedTheWindowsKeysWorkInTheList) {
  QMainWindow host;
  auto* panel = new QWidget(&host);
  host.setCentralWidget(panel);
  host.resize(600, 300);
  int saved = 0;
  auto* save = new QAction(&host);
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  host.addAction(save);
  QObject::connect(save, &QAction::triggered, [&] { ++saved; });
  TFormCheckTabCP& f = *new TFormCheckTabCP;
  ASSERT_TRUE(f.SetDocking(panel));
  host.show();
  host.activateWindow();
  QElapsedTimer t;
  t.start();
  while (QApplication::activeWindow() != &host && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(QApplication::activeWindow(), &host);
  f.Tree()->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(f.Tree()->hasFocus());
  const auto press = [&](int key) {
    return qt_sendShortcutOverrideEvent(f.Tree(), 0, key, Qt::ControlModifier, QString(), false, 1);
  };
  EXPECT_TRUE(press(Qt::Key_S));
  EXPECT_EQ(saved, 1);
  // The list's Ctrl+F, which the window does not use, stays the list's.
  EXPECT_EQ(Item(f, "FindMsg")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  EXPECT_EQ(Item(f, "SaveMsg")->shortcut(), QKeySequence());
  f.SetUndocking();
  EXPECT_EQ(Item(f, "SaveMsg")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  delete &f;
}

}  // namespace
}  // namespace plovit::cadastre::gui

#include <QImage>

namespace plovit::cadastre::gui {
namespace {

struct TInk {
  int Dark = 0;    // pixels darker than the background
  int Right = -1;  // the rightmost of them
};
TInk InkOfRow(const QImage& img, const QRect& r) {
  TInk ink;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right() && x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        ++ink.Dark;
        ink.Right = std::max(ink.Right, x);
      }
  return ink;
}

// A line with bold parts is drawn from its marked text: wider and darker
// than the same words plain, and without the marks themselves.
TEST(FormCheckTabCP, PartBoldLinesAreDrawnInParts) {
  TFormCheckTabCP f;
  f.resize(500, 200);
  f.show();
  const QString words = U("Lucrarea MMMM WWWW are documente");
  QTreeWidgetItem* plain = f.AddLineTextMsg(words, false, false, nullptr, false);
  QTreeWidgetItem* part = f.AddLineTextMsg(words, false, false, nullptr, false,
                                           U("Lucrarea <b>MMMM WWWW</b> are documente"), true);
  QTreeWidgetItem* marks = f.AddLineTextMsg(U("Lucrarea <b>MMMM WWWW</b> are documente"), false, false, nullptr, false);
  f.Tree()->clearSelection();
  f.Tree()->setCurrentItem(nullptr);
  QCoreApplication::processEvents();
  const QImage img = f.Tree()->viewport()->grab().toImage();
  const TInk a = InkOfRow(img, f.Tree()->visualItemRect(plain));
  const TInk b = InkOfRow(img, f.Tree()->visualItemRect(part));
  const TInk c = InkOfRow(img, f.Tree()->visualItemRect(marks));
  ASSERT_GT(a.Dark, 0);
  EXPECT_GT(b.Dark, a.Dark);    // the bold part has more ink
  EXPECT_GE(b.Right, a.Right);  // and is at least as wide
  EXPECT_LT(b.Right, c.Right);  // the marks are not drawn
  // The module interface writes such lines too.
  ShowFormCheckTabCP(true, true, {}, nullptr);
  ClearAllMsgCP();
  QTreeWidgetItem* n = AddMsgLineFileCP(words, false, false, nullptr, false, U("<b>Lucrarea</b> x"), true);
  ASSERT_NE(n, nullptr);
  delete FormCheckTabCP();
}

}  // namespace
}  // namespace plovit::cadastre::gui

#include <QMouseEvent>

namespace plovit::cadastre::gui {
namespace {

void SendMouse(QWidget* w, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}
// A drag of the window by its top bar from one screen point to another.
void DragBar(QWidget* w, const QPoint& from, const QPoint& to) {
  SendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
  SendMouse(w, QEvent::MouseMove, from + (to - from) / 2, Qt::LeftButton);
  SendMouse(w, QEvent::MouseMove, to, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
  QCoreApplication::processEvents();
}

// Dragged by its top bar, the docked window floats under the pointer;
// dropped elsewhere it stays floating, dropped over the owner's panel it
// docks there again, and not while the docking toggle is off.
TEST(FormCheckTabCP, DraggingOutOfThePanelAndBackIntoIt) {
  QWidget owner;
  owner.setGeometry(100, 100, 800, 600);
  auto* panel = new QWidget(&owner);
  panel->setGeometry(0, 300, 800, 300);
  owner.show();
  TFormCheckTabCP f;
  ASSERT_TRUE(f.SetDocking(panel));
  QCoreApplication::processEvents();
  const QPoint grip = f.mapToGlobal(QPoint(4, 4));
  const QPoint away = grip + QPoint(-60, -250);  // above the panel
  DragBar(&f, grip, away);
  EXPECT_FALSE(f.IsDocked());
  EXPECT_TRUE(f.isWindow());
  EXPECT_EQ(f.pos(), away - QPoint(4, 4));  // the bar stays under the pointer
  const QPoint inPanel = panel->mapToGlobal(QPoint(400, 150));
  DragBar(&f, f.mapToGlobal(QPoint(4, 4)), inPanel);
  EXPECT_TRUE(f.IsDocked());
  EXPECT_EQ(f.parentWidget(), panel);
  // A short move is a click, not a drag.
  DragBar(&f, f.mapToGlobal(QPoint(4, 4)), f.mapToGlobal(QPoint(5, 4)));
  EXPECT_TRUE(f.IsDocked());
  DragBar(&f, f.mapToGlobal(QPoint(4, 4)), away);
  ASSERT_FALSE(f.IsDocked());
  f.Dockable = false;
  DragBar(&f, f.mapToGlobal(QPoint(4, 4)), inPanel);
  EXPECT_FALSE(f.IsDocked());
  EXPECT_EQ(f.OwnerPanel(), panel);
}

// A floating window moved by the window manager's title bar: the moves while
// the button is held and settled with it up and the pointer over the owner's
// panel dock the window; a drop elsewhere, a move of the program's own (no
// button held) and a drop while the toggle is off leave it floating.
TEST(FormCheckTabCP, DroppedByTheTitleBarOverThePanelItDocks) {
  QWidget owner;
  owner.setGeometry(100, 100, 800, 600);
  auto* panel = new QWidget(&owner);
  panel->setGeometry(0, 300, 800, 300);
  owner.show();
  TFormCheckTabCP f;
  ASSERT_TRUE(f.SetDocking(panel));
  f.SetUndocking();
  ASSERT_TRUE(f.isWindow());
  bool held = false;
  const auto saved = TDragDock::PointerButtonDown();
  TDragDock::PointerButtonDown() = [&held] { return held; };
  const QPoint inPanel = panel->mapToGlobal(QPoint(400, 150)), away = owner.mapToGlobal(QPoint(400, 100));
  const auto settle = [] {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3 * TDragDock::kSettleMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  };
  struct Case {
    const char* what;
    bool button, dockable;
    QPoint drop;
    bool docks;
    QPoint pointerOff = {};  // the pointer that far from the title bar at the drop
  };
  const Case cases[] = {{"moved by the program", false, true, inPanel, false},
                        {"dropped beside the panel", true, true, away, false},
                        {"docking toggle off", true, false, inPanel, false},
                        {"the pointer not on the title bar", true, true, inPanel, false, QPoint(0, 60)},
                        {"dropped over the panel", true, true, inPanel, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.Dockable = c.dockable;
    held = c.button;
    // The window follows the pointer on its title bar to the drop point.
    const QRect frame = f.frameGeometry(), inner = f.geometry();
    const QPoint onTitle(frame.width() / 2, std::max(0, (inner.top() - frame.top()) / 2));
    const QPoint target = c.drop - onTitle;
    for (int step = 0; step <= 3; ++step) {
      f.move(target + QPoint(30, 20) * (3 - step));
      QCoreApplication::processEvents();
    }
    QCursor::setPos(c.drop + c.pointerOff);
    if (c.button) {
      settle();  // held still: not dropped yet
      EXPECT_FALSE(f.IsDocked());
    }
    held = false;
    settle();
    EXPECT_EQ(f.IsDocked(), c.docks);
    if (f.IsDocked()) break;
    EXPECT_EQ(QCursor::pos(), c.drop + c.pointerOff) << "the platform keeps the pointer";
  }
  EXPECT_EQ(f.parentWidget(), panel);
  TDragDock::PointerButtonDown() = saved;
}

// The owner's progress bar is a marquee while the window's run goes on and
// ends hidden; the line height follows the resolution, docked at the
// panel's; hiding is told to the owner.
TEST(FormCheckTabCP, ProgressBarResolutionAndHiding) {
  ui::TProgressBarProc bar;
  bar.show();
  bar.hide();
  TFormCheckTabCP f;
  f.ProgressBarProc = &bar;
  bool shownDuring = false;
  f.GoToMsgEvent = [&](bool, const TMsgItem*) { shownDuring = shownDuring || bar.isVisible(); };
  int hidden = 0;
  f.AfterHideEvent = [&hidden] { ++hidden; };
  f.show();
  RunEmptyWork(f);
  EXPECT_FALSE(bar.isVisible()) << "ended and hidden after the run";
  const int at96 = f.ItemHeight();
  EXPECT_GT(at96, 10);
  f.SetSizesToScreenDpi(144);
  EXPECT_EQ(f.ItemHeight(), int(std::lround(at96 * 1.5)));
  EXPECT_EQ(f.Tree()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(f.Tree()->visualItemRect(f.Tree()->topLevelItem(0)).height(), f.ItemHeight());
  QWidget panel;
  panel.show();
  ASSERT_TRUE(f.SetDocking(&panel));
  EXPECT_EQ(f.ItemHeight(), at96) << "at the panel's resolution";
  f.SetUndocking();
  f.hide();
  EXPECT_EQ(hidden, 1);
  // Closing during a run ends the bar too.
  bar.show();
  f.close();
  EXPECT_FALSE(bar.isVisible());
}

}  // namespace
}  // namespace plovit::cadastre::gui

#include <QKeyEvent>
#include <QTimer>

#include "FrmFindReplace.h"

namespace plovit::cadastre::gui {
namespace {

// "Căutaţi ..." opens the tree's find window, "Căutaţi următorul ..."
// repeats the last search without it, and closing the message window
// closes the find window.
TEST(FormCheckTabCP, TheTreesFindWindowRepeatsAndClosesWithTheWindow) {
  auto findOpen = [] { return ui::FindReplaceDialog() && ui::FindReplaceDialog()->isVisible(); };
  // A modal text box in place of the find window would block: closed after a while.
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (QWidget* m = QApplication::activeModalWidget()) m->close();
  });
  guard.start(300);
  TFormCheckTabCP f;
  f.SelFirstErr = false;
  RunEmptyWork(f);
  f.show();
  QAction* find = f.PopupMenuList()->findChild<QAction*>(QStringLiteral("FindMsg"));
  QAction* next = f.PopupMenuList()->findChild<QAction*>(QStringLiteral("FindNextMsg"));
  ASSERT_TRUE(find && next);
  ui::CloseFindReplaceDialog();
  find->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(findOpen());
  ui::CloseFindReplaceDialog();
  ui::TFindReplaceLast& last = ui::FindReplaceLast();
  last.TextToFind = QStringLiteral("Eroare: "), last.OnlyAscii = last.CaseSensitive = last.InSelection = false;
  f.Tree()->setCurrentItem(f.Tree()->topLevelItem(0));
  next->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(findOpen());
  ASSERT_TRUE(f.Tree()->currentItem());
  EXPECT_TRUE(f.Tree()->currentItem()->text(0).contains(QStringLiteral("Eroare: ")));
  find->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(findOpen());
  f.close();
  EXPECT_FALSE(findOpen());
  last.TextToFind.clear();
}

// The keys of the tree: Enter narrows the selection to the current line and
// goes to its message; Escape narrows the selection and, while a process
// runs, presses Stop; without a process it stops nothing.
TEST(FormCheckTabCP, EnterGoesToTheMessageAndEscapePressesStop) {
  auto key = [](QWidget* w, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  };
  TFormCheckTabCP f;
  f.SelFirstErr = false;
  RunEmptyWork(f);
  int went = 0;
  f.GoToMsgEvent = [&went](bool, const TMsgItem* item) { went += item != nullptr; };
  QTreeWidget* t = f.Tree();
  f.show();
  t->expandAll();
  QTreeWidgetItem* group = nullptr;
  for (int i = 0; i < t->topLevelItemCount() && !group; ++i)
    if (t->topLevelItem(i)->childCount() >= 2) group = t->topLevelItem(i);
  ASSERT_TRUE(group) << "a group with two messages";
  t->setSelectionMode(QAbstractItemView::ExtendedSelection);
  t->setCurrentItem(group->child(0));
  group->child(1)->setSelected(true);
  went = 0;
  key(t, Qt::Key_Return);
  EXPECT_EQ(t->selectedItems().size(), 1);
  EXPECT_EQ(t->selectedItems().value(0), group->child(0));
  EXPECT_EQ(went, 1) << "Enter goes to the message";
  // Without a process Escape only narrows the selection.
  group->child(1)->setSelected(true);
  key(t, Qt::Key_Escape);
  EXPECT_EQ(t->selectedItems().size(), 1);
  EXPECT_TRUE(f.isVisible());
  // During a process it presses Stop.
  BeginProcessCP();
  f.StopButton()->setEnabled(true);
  ASSERT_TRUE(ProcessRunning.load());
  key(t, Qt::Key_Escape);
  EXPECT_FALSE(ProcessRunning.load()) << "Escape pressed Stop";
  EndProcessCP();
}

// Alt with a left click on a line shows its message in the box of its kind.
TEST(FormCheckTabCP, AltClickShowsTheMessage) {
  struct TShown : TMsgSink {
    QStringList shown;
    void ShowErrMsg(const QString& t, bool, bool, bool) override { shown << t; }
    void ShowAtentMsg(const QString& t, bool, bool) override { shown << t; }
  } sink;
  SetMsgSink(&sink);
  TFormCheckTabCP f;
  f.SelFirstErr = false;
  RunEmptyWork(f);
  f.show();
  QTreeWidget* t = f.Tree();
  t->expandAll();
  QTreeWidgetItem* line = nullptr;
  for (int i = 0; i < t->topLevelItemCount() && !line; ++i)
    if (t->topLevelItem(i)->childCount() > 0) line = t->topLevelItem(i)->child(0);
  ASSERT_TRUE(line);
  QApplication::processEvents();
  const QPoint at = t->visualItemRect(line).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, t->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::AltModifier);
  QApplication::sendEvent(t->viewport(), &press);
  EXPECT_EQ(t->currentItem(), line);
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(sink.shown[0], line->text(0));
  SetMsgSink(nullptr);
}

}  // namespace
}  // namespace plovit::cadastre::gui
