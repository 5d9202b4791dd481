// The texts of a table layout (title, group descriptions, closing rows) as
// the layout dialog shows them and as the options file keeps them.
//
// The options file keeps those texts ready for the document writers: a
// backslash typed by the user becomes "/", a line break "\par ", a tab
// "\tab ", and a brace gets a backslash before it, so that a writer that
// places the stored text as it stands never opens or closes an RTF group.
// Letters are kept as typed. The writers that escape a text themselves read
// it back first with the registers' StoredToPlain, which is also how the
// dialog shows a stored text: loading a layout and pressing OK writes back
// what was stored.
#pragma once

#include <QString>

namespace plovit::cadastre::gui {

// A typed text in its stored form.
QString CfgTabTextToStored(const QString& text);
// A stored text as the user typed it (a backslash stays "/").
QString CfgTabStoredToText(const QString& stored);

}  // namespace plovit::cadastre::gui
