// What the property information balloon shows: the "IMOB_DATA" records of the
// exchange file turned into a title and labelled lines, by record kind (a UAT
// sector, a multiple-cadastre work, a sector property).
#pragma once

#include <QString>
#include <QStringList>

namespace plovit::cadastre::gui {

enum class TInfoImobKind { None, SectorProperty, CadMultiWork, UatSector };

struct TInfoImobText {
  QString title;        // of the last record read
  QStringList labels;   // in display order
  QStringList values;   // one per label
  TInfoImobKind kind = TInfoImobKind::None;  // of the last record read
  int designHeight = 550;  // the window height of that kind at 96 DPI
};

// Walks the lines as the CAD writes them. True when the lines were read to
// their end (none, or records all whole); false with why for a record whose
// second line is not "T", whose count is not a number of 2..1000, or that is
// cut short: the labels of the records before it stay, the title is emptied.
// A compressed field (10..14 ending in TAB) that does not inflate within the
// bound counts as empty.
bool ReadInfoImobLines(const QStringList& lines, TInfoImobText& out, QString* why);

// The exchange file read (and emptied) and walked; false with why when the
// file is refused or a record is damaged.
bool ReadInfoImobFile(const QString& path, TInfoImobText& out, QString* why);

// The balloon's rich text: the title (bold, 11 pt), the heading (centred, bold,
// underlined, 9 pt), then per label "label = value" (label bold), every text
// escaped for HTML, a "<br>" of any case in it kept as a line break and an
// empty value shown as "-".
QString InfoImobHtml(const QString& title, const QString& heading, const QStringList& labels,
                     const QStringList& values);

}  // namespace plovit::cadastre::gui
