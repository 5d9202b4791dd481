// The sector table's descriptions kept in step with the visible cells over a
// rectangle of cells, the persons texts formed again after the text options
// changed, and the count of the distinct attached files of the table. Each
// routine does nothing while the editor's StopUpdate is set; every change is
// a recorded edit inside one undo step.
#pragma once

#include <QString>

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::gui {

class TSCEditor;

// The descriptions of the non-empty rows top .. bottom rebuilt from their
// cells when the rectangle's columns left .. right touch column 1 or one of
// the columns 4 .. 9; one undo step. The rows whose cells changed.
int UpdateDescImobInRect(TSCEditor& editor, int left, int top, int right, int bottom);

// Column 11 of every row whose persons read: each person's kind computed
// from its data and its texts formed by the text options; one undo step. A
// text that does not read stays as it is. The rows changed.
int RefreshPersFormatAllRows(TSCEditor& editor);

// The distinct files the rows name (the data sheet, the persons' scans, the
// deeds' scans, the land-book extract, the file of all deeds, the contests'
// scans and their solutions' scans): relative names resolved against base1,
// else base2 where the file exists there; files told apart by their
// canonical path (names are case-sensitive).
int CountAttachedFiles(const TWorkRowStore& rows, const QString& base1, const QString& base2);

}  // namespace plovit::cadastre::gui
