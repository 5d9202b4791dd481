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
  EXPECT_EQ(save.nameFilters(), QStringList({"Drawing (*.dxf) (*.dxf)", "All (*)"}));
  EXPECT_EQ(save.defaultSuffix(), "dxf");
  EXPECT_EQ(save.selectedNameFilter(), "Drawing (*.dxf) (*.dxf)");
  ASSERT_EQ(save.selectedFiles().size(), 1);
  EXPECT_EQ(ExtractFileName(save.selectedFiles().first()), "Plan. A..dxf");

  QFileDialog open;
  SetupFileDialog(open, false, true, "Open", "", "", "", 1);
  EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFiles);
  EXPECT_EQ(open.nameFilters(), QStringList{"(*.*) (*)"});
  EXPECT_EQ(open.defaultSuffix(), "");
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
