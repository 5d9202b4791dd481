// The search of the message windows' trees: the next line (in the order the
// tree shows them, children after their parent) whose text holds the text,
// ignoring case, becomes the only selected and the current line.
#pragma once

#include <QString>

class QTreeWidget;

namespace plovit::cadastre::gui {

// From the first line, or from the one after the current line; false when no
// line after it holds the text.
bool FindTreeItemText(QTreeWidget* tree, const QString& text, bool fromStart);

}  // namespace plovit::cadastre::gui
