// The UAT windows' tables: their common setup, their column headers and a
// caption broken into lines that fit its width.
#pragma once

#include <QFontMetrics>
#include <QString>

namespace plovit {
class TXStringGrid;
}

namespace plovit::cadastre::gui {

// An editable table of cols columns: one header row, the first column
// numbering the rows; multiLineHeader lets only the header wrap.
void SetupUATGrid(TXStringGrid* g, int cols, bool multiLineHeader);
// Column c's header: its caption, centred.
void SetUATGridHeader(TXStringGrid* g, int c, const QString& caption);

// A caption broken at blanks into lines that fit the width (a word longer
// than the width stands on a line of its own).
QString WrapCaption(const QString& caption, const QFontMetrics& fm, int width);

}  // namespace plovit::cadastre::gui
