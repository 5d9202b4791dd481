// What the tests of the table dialogs and the model-file pages share: the
// program's fonts set for one test, and a model list of named files.
#pragma once

#include "DocModels.h"
#include "IniFonts.h"

#include <QStringList>

namespace pages2test {

// The program's fonts for one test: the window font DejaVu Sans at the
// options size, the table font DejaVu Serif at its row and header sizes; the
// fonts as they were come back at the end.
struct TFontsSet {
  plovit::frame::TIniFonts& fonts = plovit::frame::IniFonts();
  const plovit::frame::TIniFonts keep = fonts;
  TFontsSet(int optSize, int tabSize, int headSize) {
    fonts.winFontName = QStringLiteral("DejaVu Sans");
    fonts.optFontSize = optSize;
    fonts.tabFontName = QStringLiteral("DejaVu Serif");
    fonts.tabFontSize = tabSize;
    fonts.tabHeadSize = headSize;
  }
  ~TFontsSet() { fonts = keep; }
  TFontsSet(const TFontsSet&) = delete;
  TFontsSet& operator=(const TFontsSet&) = delete;
};

// A model list of the folder path (relative to the program folder), one row
// a file.
inline plovit::cadastre::TItemModel ModelList(const QString& path, const QStringList& files) {
  plovit::cadastre::TItemModel m;
  m.Path = path;
  m.LstFileModel.resize(files.size());
  for (int i = 0; i < files.size(); ++i) m.LstFileModel[i].FileName = files[i];
  return m;
}

}  // namespace pages2test
