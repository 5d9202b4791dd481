// The two file editors against the table of the controls, frames and menus
// they are built of (tests/data/cod_lay_controls.txt, read by
// testsupport/ControlTable.h), each with a file open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

#include <functional>
#include <QFile>
#include <QTemporaryDir>

#include "CellEditor.h"
#include "ControlTable.h"
#include "FisLay.h"
#include "FormEditCod.h"
#include "FormEditLay.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

namespace plovit::fileeditors {
namespace {

class FileEditorControls : public ::testing::Test {
 protected:
  void SetUp() override {
    EditCod() = TEditCodState{};
    EditLay() = TEditLayState{};
    LayTable().clear();
    LayTableLoaded() = false;
    EditorsIniFile() = dir.filePath(QStringLiteral("Plovit.ini"));
  }
  QString Write(const char* name, const QByteArray& text) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(text);
    return path;
  }
  QStringList Missing(QWidget& w, const char* window) {
    w.show();
    QApplication::processEvents();
    return test::controls::Missing(&w, test::SourceDir() + QStringLiteral("/fileeditors/tests/data/cod_lay_controls.txt"),
                                   QLatin1String(window), QStringLiteral("TFormEditCod"));
  }
  QTemporaryDir dir;
};

TEST_F(FileEditorControls, TheCodeEditorHoldsEveryControlOfItsTable) {
  EditCod().fileName = Write("p.cod", "A1=Alpha=3=blk=tree=0\nGROUP>Trees\nT1=Tree=1=info=oak=\n");
  TFormEditCod form;
  const QStringList missing = Missing(form, "TFormEditCod");
  EXPECT_TRUE(missing.isEmpty()) << "not in the window:\n" << missing.join(u'\n').toStdString();
}

TEST_F(FileEditorControls, TheLayerEditorHoldsEveryControlOfItsTableAndItsCellEditors) {
  EditLay().fileName = Write("p.lay", "");
  TFormEditLay form;
  const QStringList missing = Missing(form, "TFormEditLay");
  EXPECT_TRUE(missing.isEmpty()) << "not in the window:\n" << missing.join(u'\n').toStdString();
  // The columns' editors: a list for the allocation, the use and the
  // colour, a text box for the layer's name.
  auto* g = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridLay"));
  ASSERT_NE(g, nullptr);
  const struct {
    int col;
    bool combo;
    const char* part;
  } cols[] = {{0, true, "ComboCellEditorAlocare"},
              {1, true, "ComboCellEditorUtilizat"},
              {2, false, "EditCellEditorDenLay"},
              {3, true, "ComboCellEditorCuloare"}};
  for (const auto& c : cols) {
    TCellEditor* e = g->Columns(c.col)->Editor();
    const bool kind = c.combo ? dynamic_cast<TComboCellEditor*>(e) != nullptr : dynamic_cast<TEditCellEditor*>(e) != nullptr;
    EXPECT_TRUE(kind) << c.part << " is not the editor of column " << c.col;
  }
}

// With the Romanian language file both editors take their texts from it.
TEST_F(FileEditorControls, BothEditorsShowTheRomanianLines) {
  frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
  ASSERT_TRUE(frame::LangFile().Loaded());
  InitTextsEditCod(QStringLiteral("Plovit"), QString());
  InitTextsEditLay(QStringLiteral("Plovit"), QString());
  EditCod().fileName = Write("p.cod", "A1=Alpha=3=blk=tree=0\n");
  EditLay().fileName = Write("p.lay", "");
  {
    TFormEditCod cod;
    const QStringList missing = Missing(cod, "TFormEditCod/ro");
    EXPECT_TRUE(missing.isEmpty()) << "the code editor lacks:\n" << missing.join(u'\n').toStdString();
  }
  {
    TFormEditLay lay;
    const QStringList missing = Missing(lay, "TFormEditLay/ro");
    EXPECT_TRUE(missing.isEmpty()) << "the layer editor lacks:\n" << missing.join(u'\n').toStdString();
  }
  frame::LangFile() = frame::TLangFile();
}

// The sink answers every question Yes.
struct YesSink : TMsgSink {
  void ShowErrMsg(const QString&, bool, bool, bool) override {}
  int ShowConfirmMsg(const QString&, bool, bool, bool, bool) override { return mrYes; }
  void Sleep(int) override {}
};

// The enabling of the five table menu items as the menu opens: Cut, Copy,
// Paste, Delete, Select all.
std::vector<bool> MenuEnabling(QMenu* menu, QAction* const* items) {
  emit menu->aboutToShow();
  std::vector<bool> on;
  for (int i = 0; i < 5; ++i) on.push_back(items[i]->isEnabled());
  return on;
}

// The code editor in each state its groups and its table take: the group
// buttons by the selected group, the table and its buttons by the group on
// screen and its current row, the menu by the clipboard.
TEST_F(FileEditorControls, TheCodeEditorsEnablingFollowsItsGroupsAndItsTable) {
  YesSink sink;
  SetMsgSink(&sink);
  EditCod().fileName = Write("p.cod", "GROUP>Trees\nT1=Tree=1=info=oak=\nT2=Bush=1=info=oak=\nGROUP>Roads\nR1=Road=2=info=x=\n");
  QApplication::clipboard()->setText(QStringLiteral("X9\tNine"));
  {
    TFormEditCod form;
    form.show();
    QApplication::processEvents();
    TXStringGrid* g = form.XStringGridCod;
    // group add, del, up, down; grid; table add, del, up, down
    struct State {
      const char* name;
      std::function<void()> set;
      bool on[9];
    } states[] = {
        {"the first group, its first code", [] {}, {true, true, false, true, true, true, true, false, true}},
        {"the first group, its last code", [&] { g->SetRow(2); },
         {true, true, false, true, true, true, true, true, false}},
        {"the last group, its only code", [&] { form.SelectGroup(1); },
         {true, true, true, false, true, true, true, false, false}},
        {"no group left", [&] {
           form.DeleteGroup();
           form.DeleteGroup();
         },
         {true, false, false, false, false, false, false, false, false}},
        {"a new group, its table empty", [&] { form.AddGroup(); },
         {true, true, false, false, true, true, false, false, false}},
    };
    QToolButton* const buttons[] = {form.ToolButtonListaAdd, form.ToolButtonListaDel, form.ToolButtonListaMoveUp,
                                    form.ToolButtonListaMoveDown};
    QToolButton* const table[] = {form.ToolButtonTabelAdd, form.ToolButtonTabelDel, form.ToolButtonTabelMoveUp,
                                  form.ToolButtonTabelMoveDown};
    for (State& s : states) {
      SCOPED_TRACE(s.name);
      s.set();
      std::vector<bool> now;
      for (QToolButton* b : buttons) now.push_back(b->isEnabled());
      now.push_back(g->isEnabled());
      for (QToolButton* b : table) now.push_back(b->isEnabled());
      EXPECT_EQ(now, std::vector<bool>(s.on, s.on + 9));
    }
    EXPECT_EQ(form.ListBoxGrup->count(), 1);
    // The menu: Paste only with text on the clipboard.
    EXPECT_EQ(MenuEnabling(form.PopupMenuGrid, form.MenuItems), (std::vector<bool>{true, true, true, true, true}));
    QApplication::clipboard()->clear();
    EXPECT_EQ(MenuEnabling(form.PopupMenuGrid, form.MenuItems), (std::vector<bool>{true, true, false, true, true}));
  }
  SetMsgSink(nullptr);
}

// The layer editor's row buttons by the current row, its menu by the
// clipboard.
TEST_F(FileEditorControls, TheLayerEditorsEnablingFollowsItsCurrentRow) {
  YesSink sink;
  SetMsgSink(&sink);
  EditLay().fileName = Write("p.lay", "DIM,Y,Dims,3,Y,N\nOTHER,Y,Road,3,Y,Y\nOTHER,Y,Misc,7,N,Y\n");
  {
    TFormEditLay form;
    form.show();
    QApplication::processEvents();
    TXStringGrid* g = form.XStringGridLay;
    ASSERT_GE(g->RowCount(), 4);
    struct State {
      const char* name;
      std::function<void()> set;
      bool on[4];  // add, delete, up, down
    } states[] = {
        {"the first row", [&] { g->SetRow(1); }, {true, true, false, true}},
        {"a middle row", [&] { g->SetRow(2); }, {true, true, true, true}},
        {"the last row", [&] { g->SetRow(g->RowCount() - 1); }, {true, true, true, false}},
        {"every row deleted but an empty one", [&] {
           while (g->RowCount() > 2) {
             g->SetRow(1);
             form.ToolButtonRowDel->click();
           }
           g->SetRow(1);
           form.ToolButtonRowDel->click();
           for (int c = g->FixedCols(); c < g->ColCount(); ++c) g->SetCells(c, 1, QString());
           g->SetRow(1);
           g->OnCellSelected(g, g->Col(), 1);
         },
         {true, false, false, false}},
    };
    for (State& s : states) {
      SCOPED_TRACE(s.name);
      s.set();
      const std::vector<bool> now{form.ToolButtonRowAdd->isEnabled(), form.ToolButtonRowDel->isEnabled(),
                                  form.ToolButtonRowMoveUp->isEnabled(), form.ToolButtonRowMoveDown->isEnabled()};
      EXPECT_EQ(now, std::vector<bool>(s.on, s.on + 4));
    }
    QApplication::clipboard()->setText(QStringLiteral("DIM"));
    EXPECT_EQ(MenuEnabling(form.PopupMenuGrid, form.MenuItems), (std::vector<bool>{true, true, true, true, true}));
    QApplication::clipboard()->clear();
    EXPECT_EQ(MenuEnabling(form.PopupMenuGrid, form.MenuItems), (std::vector<bool>{true, true, false, true, true}));
  }
  SetMsgSink(nullptr);
}

}  // namespace
}  // namespace plovit::fileeditors
