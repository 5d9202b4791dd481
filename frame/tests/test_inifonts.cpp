// The fonts of the language from the font-association file.
#include <gtest/gtest.h>

#include <QFont>
#include <QTemporaryDir>

#include <QApplication>

#include "FrmFindReplace.h"
#include "FrmMsgCont.h"
#include "IniFonts.h"
#include "MsgBoxes.h"
#include "XStringGrid.h"
#include "MyIniFis.h"

using namespace plovit::frame;

TEST(IniFonts, SectionOfTheLanguageOrOthersAndSmallDesktops) {
  QTemporaryDir dir;
  const QString afl = dir.filePath("Plovit.afl");
  {
    plovit::TIniFis f(afl, false);
    f.WriteString("Plovit-english.lng", "WinFontName", "DejaVu Sans");
    f.WriteString("Plovit-english.lng", "WinFontSize", "12");
    f.WriteString("Plovit-english.lng", "DBWFontSize", "10");
    f.WriteString("Others", "WinFontName", "");
    f.WriteString("Others", "TabFontSize", "x");
    f.UpdateFile();
  }
  TIniFonts wide;
  wide.ReadAsocFontNamesFromFile(afl, "/p/Plovit-english.lng", 1367);
  EXPECT_EQ(wide.winFontName, "DejaVu Sans");
  EXPECT_EQ(wide.winFontSize, 12);
  TIniFonts narrow;
  narrow.ReadAsocFontNamesFromFile(afl, "/p/Plovit-english.lng", 1366);
  EXPECT_EQ(narrow.winFontSize, 8);
  EXPECT_EQ(narrow.dbwFontSize, 10);  // not reduced

  TIniFonts other;
  other.ReadAsocFontNamesFromFile(afl, "/p/Plovit-deutsch.lng", 1920);
  EXPECT_EQ(other.winFontName, "");
  EXPECT_EQ(other.tabFontSize, 9);  // invalid: the key's default
  QFont font("Serif", 11);
  other.SetFontToWin(font);  // empty name: the font stays as designed
  EXPECT_EQ(font.family(), "Serif");
  EXPECT_EQ(font.pointSize(), 11);

  TIniFonts none;
  none.ReadAsocFontNamesFromFile(dir.filePath("none.afl"), "Plovit-english.lng", 1280);
  EXPECT_EQ(none.winFontSize, 10);
  EXPECT_EQ(TIniFonts::SetWinFontSize(7), 8);
  EXPECT_EQ(TIniFonts::SetWinFontSize(9), 9);
}

// The shared dialogs take the window and option fonts; a string grid takes
// the table font, with the header size unless the header is like the rows.
TEST(IniFonts, SharedDialogsScreenFontsAndGrids) {
  TIniFonts& f = IniFonts();
  f.winFontName = "DejaVu Sans";
  f.winFontSize = 11;
  f.optFontSize = 9;
  f.tabFontName = "DejaVu Serif";
  f.tabFontSize = 9;
  f.tabHeadSize = 12;
  f.SetFontInUsualForms();
  EXPECT_EQ(plovit::ui::MsgTexts().FontName, "DejaVu Sans");
  EXPECT_EQ(plovit::ui::MsgContTexts().FontSize, 11);
  EXPECT_EQ(plovit::ui::FindReplaceTexts().FontSize, 9);
  EXPECT_EQ(QApplication::font("QMenu").family(), "DejaVu Sans");

  plovit::TXStringGrid grid;
  grid.SetColCount(2);
  f.SetXStringGridFonts(&grid, false);
  EXPECT_EQ(grid.font().family(), "DejaVu Serif");
  EXPECT_EQ(grid.font().pointSize(), 9);
  EXPECT_EQ(grid.Columns(1)->HeaderFont.pointSize(), 12);
  f.SetXStringGridFonts(&grid, true);
  EXPECT_EQ(grid.Columns(1)->HeaderFont.pointSize(), 9);
}

// A new application font resets the menu and hint fonts; with the change
// handlers installed their names go back to the window font, sizes stay.
TEST(IniFonts, ScreenFontNamesFollowTheWindowFont) {
  TIniFonts& f = IniFonts();
  const QFont before = QApplication::font();
  f.winFontName = "DejaVu Sans";
  f.SetFontInUsualForms();
  f.SetEventChangeScreenFonts();
  f.SetEventChangeScreenFonts();  // a dialog installing again changes nothing
  QApplication::setFont(QFont("Liberation Mono", 13));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::font("QMenu").family(), "DejaVu Sans");
  EXPECT_EQ(QApplication::font("QMenu").pointSize(), 13);
  EXPECT_EQ(QApplication::font("QTipLabel").family(), "DejaVu Sans");

  f.ResetEventChangeScreenFonts();
  QApplication::setFont(QFont("Liberation Serif", 12));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::font("QMenu").family(), "Liberation Serif");
  QApplication::setFont(before);
}
