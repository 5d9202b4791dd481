// The list texts shared by the attribute groups of the interpreter: items in
// order with empty ones skipped, joined with the documentation separators or
// written one per line behind the list marker, and a text that resets RTF's
// Unicode fall-back count kept inside a group of its own.
#pragma once

#include <QString>
#include <QStringList>

namespace plovit::cadastre::attribint {

// Items in order, empty ones skipped and repeats dropped unless kept.
QStringList Items(const QStringList& items, bool keepRepeats);
// Joined with sep and, before the last, the final enumeration separator.
QString JoinWith(const QStringList& items, bool keepRepeats, const QString& sep);
// The plain list: the enumeration separator, the final one before the last.
QString Join(const QStringList& items);
QString JoinKept(const QStringList& items);
// The marked list of holders and deeds: each item on its own line behind the
// marker, as RTF; "\par " in front when not empty.
QString Marked(const QStringList& items);
// A text whose "\uc" stands outside any group is put inside one, so the
// fall-back count it sets ends with it and the model's next letters show.
QString KeepUcInGroup(const QString& rtf);

}  // namespace plovit::cadastre::attribint
