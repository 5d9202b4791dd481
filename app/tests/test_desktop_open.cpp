// Every road that opens a local file or folder in the desktop, with a
// desktop that cannot open it: the user is told in a box, in the language of
// the program folder's language file (both shipped files), naming the file
// or folder; nothing is said when it opens.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FisUtilDlg.h"
#include "FreshProgramFolder.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "ShellOpen.h"

namespace {

struct BoxSink : plovit::TMsgSink {
  QStringList boxes;
  BoxSink() { plovit::SetMsgSink(this); }
  ~BoxSink() override { plovit::SetMsgSink(nullptr); }
  void ShowErrMsg(const QString& text, bool, bool, bool) override { boxes << text; }
  void ShowAtentMsg(const QString& text, bool, bool) override { boxes << text; }
  void ShowInfoMsg(const QString& text, bool, bool, bool) override { boxes << text; }
  bool TakesFormlessMessages() const override { return true; }
};

TEST(DesktopOpen, EveryRoadSaysTheDesktopCouldNotOpenInTheFoldersLanguage) {
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  const QString folder = dir.filePath("Lucrări"), file = QDir(folder).filePath("Plan.pdf");
  ASSERT_TRUE(QDir().mkpath(folder));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
  }
  const struct {
    const char* lng;
    const char* folderWords;
    const char* fileWords;
  } languages[] = {{"Plovit-romana.lng", "Dosarul", "Fişierul"}, {"Plovit-english.lng", "The folder", "The file"}};
  for (const auto& lang : languages) {
    SCOPED_TRACE(lang.lng);
    plovit::frame::LangFile().LoadLangFromFile(QDir(prog).filePath(QLatin1String(lang.lng)));
    plovit::frame::LoadCommonLangTexts();
    // The platform's opener, the one the editors, dialogs and documents use.
    auto previous = plovit::SetShellOpener(std::make_unique<plovit::RecordingShellOpener>(false));
    BoxSink sink;
    EXPECT_FALSE(plovit::OpenLocalPath(folder));
    EXPECT_FALSE(plovit::OpenLocalPath(file));
    plovit::SetShellOpener(std::make_unique<plovit::RecordingShellOpener>(true));
    EXPECT_TRUE(plovit::OpenLocalPath(file));
    plovit::SetShellOpener(std::move(previous));
    // The file routines' folder and file roads (the offscreen desktop opens nothing).
    EXPECT_FALSE(plovit::OpenFolder(folder, true));
    EXPECT_FALSE(plovit::OpenFileFolder(file, true));
    EXPECT_FALSE(plovit::ShowFolderInExplorer(folder, true));
    ASSERT_EQ(sink.boxes.size(), 5) << sink.boxes.join('\n').toStdString();
    const QString shown = QDir::toNativeSeparators(folder);
    for (int i : {0, 2, 3, 4}) {
      EXPECT_TRUE(sink.boxes[i].startsWith(QString::fromUtf8(lang.folderWords))) << sink.boxes[i].toStdString();
      // Shown in its folder: the folder that holds it is opened.
      EXPECT_TRUE(sink.boxes[i].contains(i == 4 ? QDir::toNativeSeparators(dir.path()) : shown)) << sink.boxes[i].toStdString();
    }
    EXPECT_TRUE(sink.boxes[1].startsWith(QString::fromUtf8(lang.fileWords))) << sink.boxes[1].toStdString();
    EXPECT_TRUE(sink.boxes[1].contains(QDir::toNativeSeparators(file))) << sink.boxes[1].toStdString();
  }
}

}  // namespace
