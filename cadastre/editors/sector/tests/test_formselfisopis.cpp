// The owners-index file choice: each file listed once whatever its letter
// case, only sector files taken from a drop, a file deleted after it was
// listed refused with 100; the question to the sector editor windows: the
// opener's own modified file (answered through the same-process path while
// the question is delivered) refused with 280, a clean one passing, and a
// peer that does not answer named after its time-out and refused until it
// answers.
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>
#include <csignal>

#include "BusTestPeer.h"
#include "FileDocCad.h"
#include "FrmRidAV.h"
#include "FrmSelFisOpisSC.h"
#include "MsgVUD.h"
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
  std::unique_ptr<TFormRidAV> Editor(const QString& file) {
    TSCStart s;
    s.code = QStringLiteral("/SC");
    s.file = file;
    auto f = std::make_unique<TFormRidAV>(files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    return f;
  }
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

TEST_F(SelFisOpisTest, SameNameInAnotherLetterCaseIsListedOnce) {
  TSCOpisFileList l;
  const QString a = Sector(QStringLiteral("S1.SCxml"));
  ASSERT_TRUE(QFile::copy(a, Path(QStringLiteral("S1.scxml"))));
  EXPECT_TRUE(l.AddFile(a));
  EXPECT_FALSE(l.AddFile(Path(QStringLiteral("S1.scxml"))));
  EXPECT_FALSE(l.AddFile(Path(QStringLiteral("gone.SCxml"))));
  EXPECT_EQ(l.AddDropped({QString(2000, u'a') + QStringLiteral(".SCxml")}), 0);
  EXPECT_EQ(l.Files().size(), 1);
  EXPECT_EQ(l.IniDir, tmp.path());
}

TEST_F(SelFisOpisTest, TheOpenersModifiedFileIsRefusedAndACleanOnePasses) {
  const QString a = Sector(QStringLiteral("S1.SCxml")), b = Sector(QStringLiteral("S2.SCxml"));
  auto opener = Editor(a);
  TFormSelFisOpis d(files.iniFile, QLatin1String(kEdClassSC), opener.get());
  ASSERT_NE(d.BusHandle(), 0u);
  d.AddFile(b);
  d.AddFile(a);
  EXPECT_TRUE(d.CheckAndAccept());  // clean: nothing held
  opener->Editor().SetModifiedSC(true);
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

}  // namespace
}  // namespace plovit::cadastre::gui
