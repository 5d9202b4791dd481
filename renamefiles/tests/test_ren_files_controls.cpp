// The file renaming window against the table of the controls and menu it
// is built of (tests/data/ren_files_controls.txt, read by
// testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "CellEditor.h"
#include "ControlTable.h"
#include "FrmRenFiles.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

namespace plovit::renamefiles {
namespace {

TEST(FrmRenFilesControls, TheWindowHoldsEveryControlOfItsTable) {
  TFormRenFiles f;
  f.show();
  QApplication::processEvents();
  EXPECT_TRUE(test::controls::HoldsItsTable(&f, QStringLiteral("renamefiles/tests/data/ren_files_controls.txt"),
                                            QStringLiteral("TFormRenFiles")));
  // The new-name column is edited by the named text editor.
  auto* g = f.findChild<TXStringGrid*>(QStringLiteral("XStringGridFiles"));
  ASSERT_NE(g, nullptr);
  auto* e = dynamic_cast<TEditCellEditor*>(g->Columns(TFormRenFiles::colNew)->Editor());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Name, QStringLiteral("EditCellEditorNume"));
}

}  // namespace
}  // namespace plovit::renamefiles

namespace plovit::renamefiles {
namespace {

// Each state of the table sets the buttons and the table menu's commands:
// the row buttons follow the table's rows, the replace button the rows that
// ask for a new name, the menu what the locked columns and the clipboard
// allow.
TEST(FrmRenFilesControls, TheEnablingFollowsTheTable) {
  QTemporaryDir dir;
  for (const char* name : {"a.txt", "b.txt"}) {
    QFile f(dir.filePath(QLatin1String(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  // Paste follows the clipboard: an earlier case may have left text on it.
  QApplication::clipboard()->clear();
  TFormRenFiles form;
  form.show();
  QApplication::processEvents();
  TXStringGrid* g = form.Grid();
  const auto button = [&](const char* name) {
    auto* w = form.findChild<QAbstractButton*>(QLatin1String(name));
    EXPECT_TRUE(w) << name;
    return w;
  };
  enum { AddRow, DelRow, Prefix, Sufix, BtnReplace, MnReplace, Cut, Copy, Paste, Del, SelAll, N };
  struct State {
    const char* name;
    std::function<void()> set;
    bool on[N];
  } states[] = {
      {"an empty table", [] {}, {true, false, false, false, false, true, true, true, false, true, true}},
      {"two files, their names kept",
       [&] { form.AddFilesToGrid({dir.filePath("a.txt"), dir.filePath("b.txt")}); },
       {true, true, true, true, false, true, true, true, false, true, true}},
      {"a prefix given", [&] { form.AddPrefix(QStringLiteral("N-")); },
       {true, true, true, true, true, true, true, true, false, true, true}},
      {"text on the clipboard", [&] {
         QApplication::clipboard()->setText(QStringLiteral("c.txt"));
         form.UpdateGridMenu();
       },
       {true, true, true, true, true, true, true, true, true, true, true}},
      {"renamed", [&] {
         EXPECT_EQ(form.ButtonReplaceClick(), 2);
       },
       {true, true, true, true, false, true, true, true, true, true, true}},
      // An emptied new name renames nothing: the renaming gives it the old
      // name back.
      {"the new names cleared", [&] {
         form.SelectallGrid->trigger();
         form.DeleteGrid->trigger();
       },
       {true, true, true, true, false, true, true, true, true, true, true}},
      {"every row removed", [&] {
         QApplication::clipboard()->clear();
         form.SelectallGrid->trigger();
         button("ToolButtonDelRow")->click();
         form.UpdateGridMenu();
       },
       {true, false, false, false, false, true, true, true, false, true, true}},
  };
  for (State& s : states) {
    SCOPED_TRACE(s.name);
    s.set();
    const bool now[N] = {button("ToolButtonAddRow")->isEnabled(),    button("ToolButtonDelRow")->isEnabled(),
                         button("ToolButtonAddPrefix")->isEnabled(), button("ToolButtonAddSufix")->isEnabled(),
                         button("ButtonReplace")->isEnabled(),       form.Replace->isEnabled(),
                         form.CutGrid->isEnabled(),                  form.CopyGrid->isEnabled(),
                         form.PasteGrid->isEnabled(),                form.DeleteGrid->isEnabled(),
                         form.SelectallGrid->isEnabled()};
    for (int i = 0; i < N; ++i) EXPECT_EQ(now[i], s.on[i]) << "control " << i;
  }
  EXPECT_TRUE(QFile::exists(dir.filePath("N-a.txt")));
  EXPECT_TRUE(g->IsEmpty());
}

}  // namespace
}  // namespace plovit::renamefiles
