// The CP message window offscreen: a run's tree with its summary lines and
// the first error selected, the editor's list moved in, deleting with the
// groups re-captioned, the saved text read back by python3.
#include <QLabel>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "FormCheckTabCP.h"
#include "MsgSink.h"
#include "ProcessFlag.h"
#include "PlovitTest.h"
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
  int goTo = -1;
  RunEmptyWork(f, &goTo);
  EXPECT_FALSE(f.IsCheckStarted());
  const QStringList top = TopTexts(f.Tree());
  ASSERT_GE(top.size(), 10);
  EXPECT_EQ(top[0], U("VERIFICARE TITULARI / PERSOANE: [1]"));
  EXPECT_EQ(top[5], QString(60, QChar('_')));
  EXPECT_EQ(top[6], U("Date invalide"));
  EXPECT_EQ(top[7], U("     Număr mesaje de eroare: 3"));
  EXPECT_EQ(top[8], U("     Număr mesaje de atenţionare: 2"));
  EXPECT_EQ(top[9], QString());
  EXPECT_EQ(f.LabelContor()->text(), U("(5)"));
  EXPECT_TRUE(f.Tree()->topLevelItem(6)->font(0).bold());
  // The first error is selected and went to the owner as a click.
  ASSERT_NE(f.Tree()->currentItem(), nullptr);
  EXPECT_EQ(f.Tree()->currentItem()->parent(), f.Tree()->topLevelItem(0));
  EXPECT_EQ(goTo, 12);
  EXPECT_FALSE(f.StopButton()->isEnabled());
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
  EXPECT_EQ(lines[0], U("'VERIFICARE TITULARI / PERSOANE: [1]\\r'"));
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
