// The colour levels editor on the offscreen platform: the levels given in
// shown as colour names, the row tools, a level file loaded at the current
// row and saved, "Ok" handing back the rows' levels and Cancel the old ones.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTableWidget>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

#include "CfgLevels.h"
#include "FileDialogAnswer.h"
#include "FormNivCul.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::config;
using namespace plovit::config::gui;

TEST(FormNivCul, RowsFilesOkAndCancel) {
  QByteArray down;
  for (int v = 160; v >= 10; v -= 10) down.append(char(v));
  {
    TFormNivCul f(nullptr);
    f.SetLevels(QByteArray("\x01\x05\x08", 3));
    EXPECT_EQ(f.Grid()->rowCount(), 16);
    EXPECT_EQ(f.Grid()->item(0, 0)->text(), QStringLiteral("red"));
    EXPECT_EQ(f.Grid()->item(2, 0)->text(), QStringLiteral("8"));
    // Cancel keeps nothing of the edits.
    f.Reverse();
    f.reject();
    EXPECT_TRUE(f.Levels().isEmpty());
  }
  TFormNivCul f(nullptr);
  f.SetLevels(down);
  f.Reverse();
  f.Grid()->setCurrentCell(0, 0);
  f.RowMove(1);
  f.Grid()->setCurrentCell(5, 0);
  f.RowAdd();
  f.Grid()->item(5, 0)->setText(QStringLiteral("not a colour"));
  f.AcceptLevels();
  QByteArray want;
  want.append(char(20)).append(char(10));
  for (int v = 30; v <= 160; v += 10) want.append(char(v));
  EXPECT_EQ(f.Levels(), want);

  // Saved and loaded at row 5 of a 16-row grid: 20 levels fill rows 5..24.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("l.pal"));
  QByteArray twenty;
  for (int i = 1; i <= 20; ++i) twenty.append(char(i));
  ASSERT_TRUE(WritePalFile(file, twenty).isEmpty());
  TFormNivCul g(nullptr);
  g.SetLevels(down);
  g.Grid()->setCurrentCell(4, 0);
  EXPECT_TRUE(g.LoadFile(file).isEmpty());
  EXPECT_EQ(g.Grid()->rowCount(), 24);
  g.AcceptLevels();
  EXPECT_EQ(g.Levels(), down.left(4) + twenty);
  EXPECT_FALSE(g.LoadFile(dir.filePath(QStringLiteral("none.pal"))).isEmpty());
  const QString saved = dir.filePath(QStringLiteral("s.pal"));
  EXPECT_TRUE(g.SaveFile(saved).isEmpty());
  EXPECT_EQ(ReadPalFile(saved), down.left(4) + twenty);
}

// The window in the options font (the window font's name at the options
// size), the levels in the table font.
TEST(FormNivCul, TheWindowTakesTheOptionsFontAndTheLevelsTheTableFont) {
  plovit::frame::TIniFonts& fonts = plovit::frame::IniFonts();
  const plovit::frame::TIniFonts before = fonts;
  fonts.winFontName = QStringLiteral("Liberation Serif");
  fonts.winFontSize = 12;
  fonts.optFontSize = 13;
  fonts.tabFontName = QStringLiteral("Liberation Mono");
  fonts.tabFontSize = 11;
  {
    TFormNivCul f(nullptr);
    EXPECT_EQ(f.font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(f.font().pointSize(), 13);
    auto* grid = f.findChild<QTableWidget*>(QStringLiteral("XStringGridNivCul"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->font().family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(grid->font().pointSize(), 11);
  }
  fonts = before;
}

// The grid's menu: copy and paste at the current row (the pasted rows
// selected, the grid growing, a line naming no colour left empty), cut,
// delete and select all; every change, a row tool's too, undone and redone
// in order.
TEST(FormNivCul, ClipboardMenuWithUndoAndRedo) {
  TFormNivCul f(nullptr);
  f.SetLevels(QByteArray("\x01\x05\x08", 3));
  QTableWidget* g = f.Grid();
  auto item = [&](const char* name) { return f.GridMenu()->findChild<QAction*>(QLatin1String(name)); };
  auto col = [&] {
    QStringList t;
    for (int r = 0; r < g->rowCount(); ++r) t << (g->item(r, 0) ? g->item(r, 0)->text() : QString());
    return t;
  };
  for (const char* n : {"Cut1", "Copy1", "Paste1", "Delete1", "Selectall1"}) ASSERT_TRUE(item(n)) << n;
  const QStringList start = col();
  g->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 0), true);
  item("Copy1")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "red\r\nblue");
  // Pasted at the last row: the grid grows by one.
  g->clearSelection();
  g->setCurrentCell(15, 0);
  item("Paste1")->trigger();
  QStringList want = start;
  want[15] = "red";
  want << "blue";
  EXPECT_EQ(col(), want);
  EXPECT_EQ(g->selectedRanges().value(0).topRow(), 15);
  EXPECT_EQ(g->selectedRanges().value(0).bottomRow(), 16);
  // Text that names no colour leaves its row empty.
  QApplication::clipboard()->setText("no colour\t1\ngreen\n");
  g->setCurrentCell(3, 0);
  item("Paste1")->trigger();
  EXPECT_EQ(col()[3], "");
  EXPECT_EQ(col()[4], "green");
  // Cut: copied, then emptied.
  g->clearSelection();
  g->setRangeSelected(QTableWidgetSelectionRange(4, 0, 4, 0), true);
  item("Cut1")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "green");
  EXPECT_EQ(col()[4], "");
  f.RowAdd();
  const QStringList afterAdd = col();
  item("Selectall1")->trigger();
  EXPECT_EQ(g->selectedItems().size(), g->rowCount());  // the colour cells; the swatches take no selection
  item("Delete1")->trigger();
  EXPECT_EQ(col().join(""), "");
  // Back step by step to the start, then forward again.
  ASSERT_TRUE(f.Undo());
  EXPECT_EQ(col(), afterAdd);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(f.Undo()) << i;  // the row, the cut, two pastes
  EXPECT_EQ(col(), start);
  EXPECT_FALSE(f.Undo());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(f.Redo()) << i;
  EXPECT_EQ(col().join(""), "");
  EXPECT_FALSE(f.Redo());
}

// The row buttons by the grid's rules at the current row after each row
// tool and each move of the cursor: up not on the first row, down not on
// the last, delete not on a lone empty row.
TEST(FormNivCul, TheRowButtonsFollowTheCurrentRow) {
  TFormNivCul f(nullptr);
  f.SetLevels(QByteArray("\x01\x05\x08", 3));
  const auto on = [&](const char* n) { return f.findChild<QToolButton*>(QLatin1String(n))->isEnabled(); };
  struct State {
    const char* name;
    std::function<void()> set;
    // add, delete, up, down
    std::vector<bool> on;
  } states[] = {
      {"the first row", [&] { f.Grid()->setCurrentCell(0, 0); }, {true, true, false, true}},
      {"the second row", [&] { f.Grid()->setCurrentCell(1, 0); }, {true, true, true, true}},
      {"the last row", [&] { f.Grid()->setCurrentCell(f.Grid()->rowCount() - 1, 0); }, {true, true, true, false}},
      {"moved up from the last", [&] { f.RowMove(-1); }, {true, true, true, true}},
      {"every row but one deleted", [&] {
         while (f.Grid()->rowCount() > 1) {
           f.Grid()->setCurrentCell(f.Grid()->rowCount() - 1, 0);
           f.RowDel();
         }
       },
       {true, true, false, false}},
      {"that row emptied", [&] {
         ASSERT_EQ(f.Grid()->item(0, 0)->text(), QStringLiteral("red"));
         f.Grid()->item(0, 0)->setText(QString());
         f.Grid()->setCurrentCell(0, 1);
       },
       {true, false, false, false}},
      {"a row added", [&] { f.RowAdd(); }, {true, true, false, true}},
  };
  for (State& s : states) {
    SCOPED_TRACE(s.name);
    s.set();
    const std::vector<bool> now{on("ToolButtonRowAdd"), on("ToolButtonRowDel"), on("ToolButtonRowMoveUp"),
                                on("ToolButtonRowMoveDown")};
    EXPECT_EQ(now, s.on);
  }
}

// The folder of the level files is kept in the settings file between runs,
// however the editor closes.
TEST(FormNivCul, TheLevelFileFolderIsKeptInTheSettings) {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("Plovit.ini"));
  const QString folder = dir.filePath(QStringLiteral("palete"));
  auto writeIni = [&](const QByteArray& text) {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
  };
  writeIni("[FormNivCul setting]\r\nIniDirNivCul=" + folder.toUtf8() + "\r\n");
  {
    TFormNivCul f(nullptr, ini);
    EXPECT_EQ(f.IniDir(), folder);
    // Another section only: the closing writes the folder back.
    writeIni("[General setting]\r\nVclStyle=Windows\r\n");
    f.reject();
  }
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // The settings file is written with its byte-order mark.
  const auto enc = QStringConverter::encodingForData(bytes);
  ASSERT_TRUE(enc.has_value());
  const QString text = QStringDecoder(*enc).decode(bytes);
  EXPECT_TRUE(text.contains(QStringLiteral("[FormNivCul setting]"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("IniDirNivCul=") + folder)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("VclStyle=Windows"))) << text.toStdString();
}

// The caption, the colour column's title, the buttons and the hints come from
// the language file in either language.
TEST(FormNivCul, TheWindowSpeaksTheLanguageOfItsFile) {
  struct Case {
    const char* file;
    QString title, column;
  };
  const Case cases[] = {
      {"Plovit-romana.lng", QStringLiteral("Nivele de culoare"), QStringLiteral("Culori")},
      {"Plovit-english.lng", QStringLiteral("Colour levels"), QStringLiteral("Colours")},
  };
  for (const Case& c : cases) {
    const QString lng = test::BinDir() + QLatin1Char('/') + QLatin1String(c.file);
    ASSERT_TRUE(QFile::exists(lng)) << lng.toStdString();
    frame::LangFile().LoadLangFromFile(lng);
    {
      TFormNivCul f(nullptr);
      EXPECT_EQ(f.windowTitle(), c.title) << c.file;
      ASSERT_TRUE(f.Grid()->horizontalHeaderItem(0)) << c.file;
      EXPECT_EQ(f.Grid()->horizontalHeaderItem(0)->text(), c.column) << c.file;
      auto* add = f.findChild<QToolButton*>(QStringLiteral("ToolButtonRowAdd"));
      ASSERT_TRUE(add) << c.file;
      EXPECT_FALSE(add->toolTip().isEmpty()) << c.file;
    }
    frame::LangFile() = frame::TLangFile();
  }
}

// The open dialog takes a name typed without an extension as the ".pal"
// level file of that name, loaded at the current row.
TEST(FormNivCul, TheOpenDialogTakesANameWithoutExtensionAsALevelFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(WritePalFile(dir.filePath(QStringLiteral("relief.pal")), QByteArray("\x05\x07", 2)).isEmpty());
  TFormNivCul f(nullptr);
  f.Grid()->setCurrentCell(0, 0);
  test::TFileDialogAnswer user;
  user.Typed = dir.filePath(QStringLiteral("relief"));
  auto* open = f.findChild<QToolButton*>(QStringLiteral("ToolButtonOpen"));
  ASSERT_TRUE(open);
  open->click();
  EXPECT_EQ(user.Shown, 1);
  EXPECT_FALSE(user.Refused);
  f.AcceptLevels();
  EXPECT_EQ(f.Levels(), QByteArray("\x05\x07", 2));
}
