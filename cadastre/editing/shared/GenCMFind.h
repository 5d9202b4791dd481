// The hits of a search of the multiple-cadastre table shown in the message
// window: every occurrence in a cell's text wrapped in "<b>" and "</b>".
#pragma once

#include "EditingNames.h"

#include "GenCMFromFiles.h"

#include <QString>

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// The text with every occurrence of sub marked bold. Occurrences are found
// in a copy folded like the search (7-bit folding when asciiFold, upper case
// unless matchCase), one after the other without overlapping, and the marks
// go around the letters as they are written. The text unchanged when sub is
// empty or not found.
QString CMMarkFoundText(const QString& text, const QString& sub, bool asciiFold, bool matchCase);

// Every occurrence of sub in the data cells of the rectangle whose column is
// editable replaced by with (letter case as asked; occurrences do not
// overlap), then the descriptions of the rows rebuilt from their cells: one
// undo step. The number of occurrences replaced (0: nothing changed).
int ReplaceAllCM(TWorkRowStore& rows, const QString& sub, const QString& with, bool matchCase, int left, int top,
                 int right, int bottom);

struct TCMFindHit {
  int col = 0, row = 0;
  QString text;  // the cell's text
};
// The report of a search ("CAUTĂ TEXT"): the text searched, then per hit the
// line of its cell and, for a cell that is not empty, its text with the hits
// marked bold; the count after 60 "_".
TCMReport CMFindReport(const QString& sub, const QList<TCMFindHit>& hits, bool asciiFold, bool matchCase);

}  // namespace plovit::cadastre::editing
