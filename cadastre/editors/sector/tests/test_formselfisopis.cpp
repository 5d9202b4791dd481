// The owners-index file choice: each file listed once whatever its letter
// case, only sector files taken from a drop, a file deleted after it was
// listed refused with 100; the question to the sector editor windows: the
// opener's own modified file (answered through the same-process path while
// the question is delivered) refused with 280, a clean one passing, and a
// peer that does not answer named after its time-out and refused until it
// answers; the same with two sector editors in processes of their own.
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QMimeData>
#include <QPushButton>
#include <QKeyEvent>
#include <QToolButton>
#include <QElapsedTimer>
#include <QUrl>
#include <csignal>

#include "BusTestPeer.h"
#include "FileDocCad.h"
#include "FrmRidAV.h"
#include "FrmSelFisOpisSC.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "SCEditorProcess.h"
#include "SCOpisFiles.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::gui {
namespace {

class SelFisOpisTest : public sctest::SCFixture {
 protected:
  QString Sector(const QString& name) {
    TFileDocCad w(true);
    wftest::FillWork(w, 2);
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path(name), false, false, h));
    ReleaseFileLock(h);
    return Path(name);
  }
  std::unique_ptr<TFormRidAV> Editor(const QString& file) { return Form(file); }
  test::PrivateRuntime runtime;
};

TEST_F(SelFisOpisTest, EachFileOnceDropsOfTheSectorKindAndAMissingFile) {
  const QString a = Sector(QStringLiteral("S1.SCxml")), b = Sector(QStringLiteral("S2.SCxml"));
  QFile(Path(QStringLiteral("note.txt"))).open(QIODevice::WriteOnly);
  TFormSelFisOpis d(files.iniFile, QString());
  d.show();
  QApplication::processEvents();
  EXPECT_TRUE(d.AddFile(a));
  EXPECT_FALSE(d.AddFile(a));  // the same name again
  // A drop on the list: the sector file only.
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(b), QUrl::fromLocalFile(Path(QStringLiteral("note.txt")))});
  auto* list = d.findChild<QListWidget*>(QStringLiteral("ListBoxSelFis"));
  ASSERT_NE(list, nullptr);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &drop);
  EXPECT_EQ(d.List().Files(), (QStringList{a, b}));
  EXPECT_EQ(list->count(), 2);
  // Deleted on disk after it was listed: 100 with it selected.
  ASSERT_TRUE(QFile::remove(b));
  EXPECT_FALSE(d.CheckAndAccept());
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_EQ(sink.errors.last(), GetMsgVUD(100, b));
  EXPECT_TRUE(list->item(1)->isSelected());
  EXPECT_FALSE(list->item(0)->isSelected());
}

// The dialog opens where it was closed the last time, whatever way it was
// closed; the first time at its designed size.
TEST_F(SelFisOpisTest, TheDialogOpensWhereItWasLastClosed) {
  QRect first;
  {
    TFormSelFisOpis d(files.iniFile, QString());
    EXPECT_GE(d.width(), 500) << "the designed size";
    d.show();
    QApplication::processEvents();
    d.setGeometry(QRect(40, 50, 610, 330));
    QApplication::processEvents();
    first = d.geometry();
    d.reject();
  }
  TIniFis ini(files.iniFile, true);
  EXPECT_TRUE(ini.SectionExists(QString::fromUtf16(kSelFisOpisSection)));
  TFormSelFisOpis again(files.iniFile, QString());
  again.show();
  QApplication::processEvents();
  EXPECT_EQ(again.geometry().size(), first.size());
  EXPECT_EQ(again.geometry().topLeft(), first.topLeft());
}

// A double click on the list, on an item or below the items, adds files as
// the add button; a listed name's hint is its full text only when the list
// is too narrow to show it.
TEST_F(SelFisOpisTest, ADoubleClickAddsFilesAndOnlyACutNameHasItsHint) {
  const QString a = Sector(QStringLiteral("S1.SCxml"));
  const QString longName = Sector(QStringLiteral("S2_") + QString(120, u'x') + QStringLiteral(".SCxml"));
  TFormSelFisOpis d(files.iniFile, QString());
  d.resize(500, 300);
  d.show();
  QApplication::processEvents();
  int asked = 0;
  d.OpenFilesDialog = [&](const QString&) { return ++asked, QStringList(); };
  auto* list = d.findChild<QListWidget*>(QStringLiteral("ListBoxSelFis"));
  ASSERT_NE(list, nullptr);
  d.WMDropFiles({a, longName});
  ASSERT_EQ(list->count(), 2);
  const QPoint onItem = list->visualItemRect(list->item(0)).center();
  const QPoint below(5, list->visualItemRect(list->item(1)).bottom() + 20);
  ASSERT_LT(below.y(), list->viewport()->height());
  for (const QPoint at : {onItem, below}) {
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &dbl);
  }
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(d.ItemHint(0), QString()) << "shown whole";
  EXPECT_EQ(d.ItemHint(1), longName);
}

// "Salvaţi opisul" only with a file listed, deleting only with a selection;
// both follow every add, drop, selection and delete.
TEST_F(SelFisOpisTest, TheButtonsFollowTheListAndItsSelection) {
  const QString a = Sector(QStringLiteral("S1.SCxml")), b = Sector(QStringLiteral("S2.SCxml"));
  TFormSelFisOpis d(files.iniFile, QString());
  d.show();
  QApplication::processEvents();
  auto* list = d.findChild<QListWidget*>(QStringLiteral("ListBoxSelFis"));
  auto* save = d.findChild<QPushButton*>(QStringLiteral("ButtonSave"));
  auto* add = d.findChild<QToolButton*>(QStringLiteral("ToolButtonAddFis"));
  auto* del = d.findChild<QToolButton*>(QStringLiteral("ToolButtonDelFis"));
  ASSERT_TRUE(list && save && add && del);
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(del->isEnabled());
  EXPECT_TRUE(add->isEnabled());
  d.WMDropFiles({Path(QStringLiteral("note.txt"))});
  EXPECT_FALSE(save->isEnabled());
  d.WMDropFiles({a, b});
  EXPECT_TRUE(save->isEnabled());
  EXPECT_FALSE(del->isEnabled());
  list->item(0)->setSelected(true);
  EXPECT_TRUE(del->isEnabled());
  // Ctrl+A selects both, "-" deletes them: nothing left to save.
  QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
  QApplication::sendEvent(list, &ctrlA);
  EXPECT_EQ(list->selectedItems().size(), 2);
  QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
  QApplication::sendEvent(list, &minus);
  EXPECT_EQ(list->count(), 0);
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(del->isEnabled());
  EXPECT_TRUE(add->isEnabled());
}

TEST_F(SelFisOpisTest, SameNameInAnotherLetterCaseIsListedOnce) {
  TSCOpisFileList l;
  const QString a = Sector(QStringLiteral("S1.SCxml"));
  ASSERT_TRUE(QFile::copy(a, Path(QStringLiteral("S1.scxml"))));
  EXPECT_TRUE(l.AddFile(a));
  EXPECT_FALSE(l.AddFile(Path(QStringLiteral("S1.scxml"))));
  EXPECT_FALSE(l.AddFile(Path(QStringLiteral("gone.SCxml"))));
  EXPECT_EQ(l.AddDropped({QString(2000, u'a') + QStringLiteral(".SCxml")}), 0);
  EXPECT_EQ(l.Files().size(), 1);
  EXPECT_EQ(l.FIniDirFilesSC, tmp.path());
}

TEST_F(SelFisOpisTest, TheOpenersModifiedFileIsRefusedAndACleanOnePasses) {
  const QString a = Sector(QStringLiteral("S1.SCxml")), b = Sector(QStringLiteral("S2.SCxml"));
  auto opener = Editor(a);
  TFormSelFisOpis d(files.iniFile, QLatin1String(kEdClassSC), opener.get());
  ASSERT_NE(d.BusHandle(), 0u);
  d.AddFile(b);
  d.AddFile(a);
  EXPECT_TRUE(d.CheckAndAccept());  // clean: nothing held
  opener->Editor().MarkModified();
  EXPECT_FALSE(d.CheckAndAccept());
  EXPECT_EQ(d.LastAnswers().Unsaved, QStringList{a});
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_EQ(sink.errors.last(), GetMsgVUD(280, a));
  auto* list = d.findChild<QListWidget*>(QStringLiteral("ListBoxSelFis"));
  EXPECT_TRUE(list->item(1)->isSelected());
}

TEST_F(SelFisOpisTest, ASilentEditorIsNamedAndRefusedUntilItAnswers) {
  const QString a = Sector(QStringLiteral("S1.SCxml"));
  test::Peer peer;
  const QString hello = peer.Start({QStringLiteral("window"), QLatin1String(kEdClassSC)});
  ASSERT_TRUE(hello.startsWith(QStringLiteral("HANDLE "))) << hello.toStdString();
  ASSERT_EQ(::kill(pid_t(peer.Pid()), SIGSTOP), 0);
  TFormSelFisOpis d(files.iniFile, QLatin1String(kEdClassSC));
  d.AddFile(a);
  EXPECT_FALSE(d.CheckAndAccept());
  ASSERT_EQ(d.LastAnswers().Silent.size(), 1u);
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().contains(QStringLiteral("nu a răspuns"))) << sink.errors.last().toStdString();
  ::kill(pid_t(peer.Pid()), SIGCONT);
  EXPECT_TRUE(d.CheckAndAccept());
}

// The script of a sector editor under a real X server, its file given an
// unsaved edit with the keys as a user would (a street typed into the first
// row's "Tarla" cell, where the editor's start puts the cursor): "ready"
// holds the window's title once it shows the modified mark;
// at "done" the editor is ended without saving.
QString EditedEditorScript(const QString& prog, const QString& file, const QString& dir) {
  return QStringLiteral(
             "\"%1/Plovit\" /SC \"%2\" 7 1 > \"%3/edited.out\" 2>&1 & p=$!; echo $p >> \"%3/pids\"; w=; "
             "pl_win 'Edited.SCxml' 120; "
             "{ echo \"w=$w\"; xdotool search --name . getwindowname %@ 2>&1 | head -20; } > \"%3/diag\" 2>&1; "
             "pl_focus \"$w\"; pl_still \"$w\"; "
             "xdotool type --delay 40 'strada noua'; xdotool key Return; "
             "pl_title \"$w\" '*\\*' 90; echo \"$(xdotool getwindowname \"$w\")\" > \"%3/ready\"; "
             "pl_until 180 'the file %3/done' [ -f \"%3/done\" ]; kill -9 $p 2>/dev/null")
      .arg(prog, file, dir);
}

// Two sector editors in processes of their own, one holding a file with an
// unsaved edit and one a clean file, a window that never answers, and the
// opener's own editor in this process: every window is asked, the other
// process's reply arrives while its question still waits, its modified file
// is refused with 280, the silent window is named after its time-out (the
// check costs at most its limits), and the opener's own file is found
// through the same-process path once it is modified.
TEST_F(SelFisOpisTest, EditorsInOtherProcessesAnswerWhileAsked) {
  for (const char* tool : {"python3", "Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString prog = Path("prog");
  QString why;
  ASSERT_TRUE(sctest::MakeProgramDir(prog, &why)) << why.toStdString();
  const QString own = Sector(QStringLiteral("Own.SCxml")), clean = Sector(QStringLiteral("Clean.SCxml"));
  const QString modified = Sector(QStringLiteral("Edited.SCxml"));
  auto opener = Editor(own);
  TFormSelFisOpis d(files.iniFile, QLatin1String(kEdClassSC), opener.get());
  ASSERT_NE(d.BusHandle(), 0u);
  sctest::TXvfbScript pm;
  ASSERT_TRUE(pm.Start(EditedEditorScript(prog, modified, tmp.path()), tmp.path()));
  ASSERT_TRUE(pm.WaitFile("ready", 240000).endsWith('*'))
      << pm.Output().toStdString() << wftest::ReadBytes(Path("edited.out")).constData()
      << wftest::ReadBytes(Path("diag")).constData();
  sctest::TSCEditorProcess pc;
  ASSERT_NE(pc.Start(prog, clean, d.BusHandle(), &why), 0u) << why.toStdString();
  test::Peer silent;
  ASSERT_TRUE(silent.Start({QStringLiteral("window"), QLatin1String(kEdClassSC)}).startsWith(QStringLiteral("HANDLE ")));
  ASSERT_EQ(::kill(pid_t(silent.Pid()), SIGSTOP), 0);
  for (const QString& f : {clean, modified, own}) d.AddFile(f);

  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(d.CheckAndAccept());
  EXPECT_LT(t.elapsed(), 4 * kSelFisOpisAnswerMs + 15000);
  EXPECT_EQ(d.LastAnswers().Unsaved, QStringList{modified});
  ASSERT_EQ(d.LastAnswers().Silent.size(), 1u);
  EXPECT_FALSE(sink.errors.isEmpty());

  // The silent window answers again: the modified file alone is refused.
  ::kill(pid_t(silent.Pid()), SIGCONT);
  sink.errors.clear();
  EXPECT_FALSE(d.CheckAndAccept());
  EXPECT_TRUE(d.LastAnswers().Silent.empty());
  EXPECT_EQ(d.LastAnswers().Unsaved, QStringList{modified});
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_EQ(sink.errors.last(), GetMsgVUD(280, modified));

  // The opener's own edits are found too, through the same-process path.
  opener->Editor().MarkModified();
  EXPECT_FALSE(d.CheckAndAccept());
  QStringList unsaved = d.LastAnswers().Unsaved;
  unsaved.sort();
  QStringList want{modified, own};
  want.sort();
  EXPECT_EQ(unsaved, want);
  pm.Stop();
  pc.Stop();
}

}  // namespace
}  // namespace plovit::cadastre::gui
