// The fonts of the program's dialogs, tables and reports, which depend on the
// language: built-in defaults, replaced at start-up by the section of the
// font-association file (".afl", a settings file) named like the loaded
// language file, or its "Others" section.
#pragma once

#include <QString>

class QFont;

namespace plovit {
class TXStringGrid;
}

namespace plovit::frame {

class TIniFonts {
 public:
  QString winFontName = QStringLiteral("MS Reference Sans Serif");
  QString tabFontName = QStringLiteral("MS Reference Sans Serif");
  QString dbgFontName = QStringLiteral("MS Reference Sans Serif");
  QString rapFontName = QStringLiteral("Courier New");
  QString footerFontName = QStringLiteral("Times New Roman");
  QString aboutFontName = QStringLiteral("MS Sans Serif");
  int winFontSize = 10, optFontSize = 9, dbwFontSize = 8, tabHeadSize = 10, tabFontSize = 9;
  int dbgFontSize = 8, rapFontSize = 9, aboutFontSize = 9;
  int pixelsPerInch = 0;

  // Reads the language file's section; desktopWidth < 0 asks the screens.
  // Desktops at most 1366 pixels wide get sizes of at most 8 points.
  void ReadAsocFontNamesFromFile(const QString& aflFileName, const QString& lngFileName, int desktopWidth = -1);
  // Screen-wide fonts (menus and message boxes, hints) and the fonts of the
  // shared dialogs (message forms, continuable message, find dialog, about).
  void SetFontInUsualForms() const;
  // The screen's menu and message-box fonts at the window size and the
  // hints' at the options size, for a window of that resolution.
  void SetScreenFontsAt(int dpi) const;
  // Keeps the names of the screen's menu and hint fonts at the window font:
  // when a change of the application's fonts (a new application font, a new
  // theme) gives either another name, the window font's name is put back;
  // sizes stay as they are. Installed once, again by every dialog that asks.
  void SetEventChangeScreenFonts();
  // Takes that handling away again.
  void ResetEventChangeScreenFonts();
  // A program string grid: table font, table size for the rows, the table or
  // the header size for the header row.
  void SetXStringGridFonts(TXStringGrid* grid, bool sameTextToHead) const;

  void SetFontToWin(QFont& font) const { Set(font, winFontName, winFontSize); }
  void SetFontToOpt(QFont& font) const { Set(font, winFontName, optFontSize); }
  void SetFontToTab(QFont& font) const { Set(font, tabFontName, tabFontSize); }
  void SetFontToGrid(QFont& font) const { Set(font, tabFontName, tabFontSize); }
  void SetFontToDBG(QFont& font) const { Set(font, dbgFontName, dbgFontSize); }
  void SetFontToDBW(QFont& font) const { Set(font, winFontName, dbwFontSize); }
  void SetFontToRap(QFont& font) const { Set(font, rapFontName, rapFontSize); }
  static int SetWinFontSize(int fontSize) { return fontSize < 8 ? 8 : fontSize; }

 private:
  // Nothing when the name is empty or the size not positive.
  static void Set(QFont& font, const QString& name, int size);
};

// The program's fonts.
TIniFonts& IniFonts();

}  // namespace plovit::frame
