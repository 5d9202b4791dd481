// The favourite descriptions of a work's descriptions tab (module DescFav):
// four lists in the program's settings file, one per kind of description
// (general, buildings, old land book, measurements), each a list section with
// "Count" and one item section per item ("DescGenFav0", ...), oldest first.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "InfoSupl.h"

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

QString DescFavSection(TDescType kind);
QString DescFavPrefix(TDescType kind);
// The kind's name in the list dialog and its two messages.
QString DescFavListName(TDescType kind);
QString DescFavAddedMsg(TDescType kind);
QString DescFavExistsMsg(TDescType kind);
// The text of a description of that kind as the list shows it.
QString DescFavText(const TInfoSuplDM& dm, TDescType kind);
bool DescFavHasText(const TInfoSuplDM& dm, TDescType kind);

// "Count" of the kind's list section.
int DescFavCount(const TIniFis* ini, TDescType kind);

// Adds the description: false with an empty message for an empty one, false
// with the "already in the list" message for one equal to an item (the file
// unchanged), else true with the "added" message. The new item takes the index
// after the highest item section present, so that an item is never
// overwritten when sections are missing.
bool AddDescToFav(TIniFis* ini, const TInfoSuplDM& dm, TDescType kind, QString& msg);

// The list dialog: the entries (newest first, each with its place in that
// first order) are shown and may be edited, deleted and moved; it returns
// false for cancel, else the entries as they remain, the chosen one's position
// among them (-1 none) and whether the list changed.
struct TDescFavEntry {
  int place = -1;
  QString text;
};
using TDescFavChooser = std::function<bool(std::vector<TDescFavEntry>& entries, int& chosen, bool& changed)>;
// Shows the kind's list through the chooser; true with the chosen record.
// count is the number of items the list holds afterwards.
bool LoadDescFromFav(TIniFis* ini, TDescType kind, const TDescFavChooser& chooser, TInfoSuplDM& out, int& count);

}  // namespace plovit::cadastre
