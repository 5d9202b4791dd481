// The file dialogs get the program's filters, default extension and names.
#include <QFile>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QGuiApplication>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FakeSink.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"

using namespace plovit;

TEST(FileDialogs, SetupFromProgramFilters) {
  QTemporaryDir tmp;
  QFileDialog save;
  SetupFileDialog(save, true, false, "Save plan", tmp.path() + "/Plan: A?.dxf", tmp.path(),
                  "Drawing (*.dxf)|*.dxf|All|*.*", 1);
  EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(save.windowTitle(), "Save plan");
  EXPECT_EQ(save.nameFilters(), QStringList({"Drawing (*.dxf)", "All (*)"}));
  EXPECT_EQ(save.defaultSuffix(), "dxf");
  EXPECT_EQ(save.selectedNameFilter(), "Drawing (*.dxf)");
  ASSERT_EQ(save.selectedFiles().size(), 1);
  EXPECT_EQ(ExtractFileName(save.selectedFiles().first()), "Plan. A..dxf");

  QFileDialog open;
  SetupFileDialog(open, false, true, "Open", "", "", "", 1);
  EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFiles);
  EXPECT_EQ(open.nameFilters(), QStringList{"(*)"});
  EXPECT_EQ(open.defaultSuffix(), "");
}

// The masks in brackets once, whether the description already names them or
// not; the dialog filters by the masks of the entry.
// The save dialogs that add an extension to a typed name do so inside the
// dialog, so its question before replacing a file sees the whole name: the
// given extension, else the chosen filter's.
TEST(FileDialogs, ANameTypedWithoutExtensionGetsItBeforeTheReplaceQuestion) {
  QTemporaryDir tmp;
  QFileDialog levels;
  SetupSaveFileWithExt(levels, tmp.filePath("culori"), "Nivele culoare (*.pal)", "pal");
  EXPECT_EQ(levels.acceptMode(), QFileDialog::AcceptSave);
  EXPECT_FALSE(levels.testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(levels.defaultSuffix(), "pal");
  ASSERT_EQ(levels.selectedFiles().size(), 1);
  EXPECT_EQ(levels.selectedFiles().first(), tmp.filePath("culori.pal"));

  QFileDialog table;
  SetupSaveFileWithExt(table, tmp.path(), "Fişier csv (*.csv);;Text (*.txt)", QString());
  EXPECT_EQ(table.defaultSuffix(), "csv");
  table.selectNameFilter("Text (*.txt)");
  emit table.filterSelected("Text (*.txt)");
  EXPECT_EQ(table.defaultSuffix(), "txt");
  table.selectFile("mesaje");
  EXPECT_EQ(table.selectedFiles().value(0), tmp.filePath("mesaje.txt"));
}

// In the real dialog: a name typed without its extension, naming a file that
// exists with it, is asked about before it is replaced; No keeps the file.
TEST(FileDialogs, ATypedNameOfAnExistingFileIsAskedAboutBeforeItIsReplaced) {
  QTemporaryDir tmp;
  {
    QFile f(tmp.filePath("culori.pal"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("5\n");
  }
  bool asked = false;
  QTimer::singleShot(0, [&] {
    QPointer<QFileDialog> d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!d) {
      ADD_FAILURE() << "no file dialog";
      return;
    }
    auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) {
      ADD_FAILURE() << "no file name edit";
      d->reject();
      return;
    }
    name->setText(QStringLiteral("culori"));
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        asked = true;
        box->button(QMessageBox::No)->click();
      }
    });
    QMetaObject::invokeMethod(d.data(), "accept", Qt::DirectConnection);  // as the Save button does
    if (d && d->isVisible()) d->reject();
  });
  const QString chosen = AskSaveFileWithExt(nullptr, "Salvează", tmp.path(), "Nivele culoare (*.pal)", "pal");
  EXPECT_TRUE(asked);
  EXPECT_TRUE(chosen.isEmpty()) << chosen.toStdString();
}

TEST(FileDialogs, NameFiltersShowTheMasksOnce) {
  const struct {
    const char* filter;
    QStringList shown;
  } cases[] = {
      // Descriptions that name their masks, as the language files have them.
      {"Drawing files (*.dwg)|*.dwg|", {"Drawing files (*.dwg)"}},
      {"Fişiere desen (*.dwg)|*.dwg|", {"Fişiere desen (*.dwg)"}},
      {"Shape files (*.shx,*.shp)|*.shx,*.shp|", {"Shape files (*.shx *.shp)"}},
      {"Text (*.csv; *.txt)|*.txt;*.csv|", {"Text (*.txt *.csv)"}},
      {"Modele (*.CFG)|*.cfg|", {"Modele (*.cfg)"}},
      {"All files (*.*)|*.*|", {"All files (*)"}},
      {"(*.*)|*.*", {"(*)"}},
      {"A (*.a)|*.a|B (*.b)|*.b|", {"A (*.a)", "B (*.b)"}},
      // Descriptions without their masks keep their text and get them added.
      {"Drawing|*.dwg;*.dxf|", {"Drawing (*.dwg *.dxf)"}},
      {"All|*.*", {"All (*)"}},
      {"Plan (final)|*.dwg|", {"Plan (final) (*.dwg)"}},
      {"Drawing (*.dwg)|*.dwg;*.dxf|", {"Drawing (*.dwg) (*.dwg *.dxf)"}},
      {"Drawing (*.dxf)|*.dwg|", {"Drawing (*.dxf) (*.dwg)"}},
      {"", {}},
      {"Drawing (*.dwg)", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(QtNameFilters(QString::fromUtf8(c.filter)), c.shown) << c.filter;
}

TEST(FileDialogs, ShellOpeningOnlyWhenAskedAndPresent) {
  plovit::test::FakeSink sink;
  EXPECT_TRUE(ShowInExplorer("/no/such/file", false));
  EXPECT_FALSE(ShowInExplorer("/no/such/file", true));
  EXPECT_TRUE(OpenFolder("/no/such/dir", false));
  EXPECT_FALSE(OpenFolder("/no/such/dir", true));
  EXPECT_FALSE(OpenFileFolder("/no/such/dir/f.txt", true));
  ShowAndOpenFile("/no/such/file", false, true);  // missing: nothing waits
  EXPECT_EQ(sink.sleptMs, 0);
}

// A folder the desktop cannot open (no program to open it with) is told to
// the user in the interface's language: on stderr, and in a box on a screen
// (or to a sink that takes a formless run's messages).
TEST(FileDialogs, AFolderTheDesktopCannotOpenIsTold) {
  struct TWarnings : plovit::test::FakeSink {
    QStringList warnings;
    void ShowAtentMsg(const QString& text, bool, bool) override { warnings << text; }
  } sink;
  QTemporaryDir dir;
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", "/nonexistent");  // no xdg-open to find
  const QString saved = OpenFolderFailedText();
  OpenFolderFailedText() = QString::fromUtf8("Dosarul „%1” nu a putut fi deschis.");
  // Standard error into a file while it runs.
  const QString errFile = dir.filePath("stderr.txt");
  std::fflush(stderr);
  const int keep = ::dup(2);
  const int to = ::open(QFile::encodeName(errFile).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(to, 2);
  const bool opened = OpenFolder(dir.path(), true);
  std::fflush(stderr);
  ::dup2(keep, 2);
  ::close(keep);
  ::close(to);
  qputenv("PATH", path);
  OpenFolderFailedText() = saved;
  EXPECT_FALSE(opened);
  const QString expected = QString::fromUtf8("Dosarul „%1” nu a putut fi deschis.").arg(dir.path());
  QFile err(errFile);
  ASSERT_TRUE(err.open(QIODevice::ReadOnly));
  const QString said = QString::fromLocal8Bit(err.readAll());
  // On standard error always; in the box of a screen, or of a sink that
  // takes a formless run's messages (this one does).
  EXPECT_TRUE(said.contains(expected)) << said.toStdString();
  ASSERT_EQ(sink.warnings.size(), 1);
  EXPECT_EQ(sink.warnings[0], expected);
}
