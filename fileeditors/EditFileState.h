// What the code and layer file editors keep between their runs: the file,
// the program's name and help file, the fonts the frame gives them, and how
// they were started.
#pragma once

#include <QString>

namespace plovit::fileeditors {

struct TEditFileState {
  QString fileName, appName, helpFile;
  QString formFontName, gridFontName;
  int formFontSize = 0, gridHeaderSize = 0, gridRowSize = 0, optionFontSize = 0;
  bool startedByCommand = false;
  bool fileSaved = false;
  quint64 cadWindow = 0;  // the CAD main window of the command line

  void SetFonts(const QString& windowFont, const QString& tableFont, int windowSize, int headerSize,
                int rowSize, int optionSize) {
    formFontName = windowFont;
    gridFontName = tableFont;
    formFontSize = windowSize;
    gridHeaderSize = headerSize;
    gridRowSize = rowSize;
    optionFontSize = optionSize;
  }
};

}  // namespace plovit::fileeditors
