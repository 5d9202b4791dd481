// The file dialogs get the program's filters, default extension and names.
#include <QFileDialog>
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
// the user in the interface's language, not left to the console.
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
  const bool opened = OpenFolder(dir.path(), true);
  qputenv("PATH", path);
  OpenFolderFailedText() = saved;
  EXPECT_FALSE(opened);
  ASSERT_EQ(sink.warnings.size(), 1);
  EXPECT_EQ(sink.warnings[0], QString::fromUtf8("Dosarul „%1” nu a putut fi deschis.").arg(dir.path()));
}
