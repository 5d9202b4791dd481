// FavLists: the favourite localities and the favourite persons in "VUD.ini".
//
// Each list is a list section with "Count" and one item section per item,
// named by a prefix and the item's number from 0 ("Loc favorites" with
// "LocFav<n>", "Persons favorites" with "PersonFav<n>"); the highest number is
// the newest. Adding refuses a record already in the list; picking offers the
// items newest first through a chooser, where items may be deleted and moved,
// and an edited list is written back oldest first, numbered from 0.
//
// A "VUD.ini" that cannot be opened (its error shown by TIniFis) or cannot be
// written back (the error shown here) is left as it was: nothing is added,
// and an edited pick list is not written.
#pragma once

#include <QString>

#include <functional>

#include "AddressVUD.h"
#include "Person.h"
#include "StrList.h"

namespace plovit::cadastre {

inline constexpr char16_t kFavLocSection[] = u"Loc favorites";
inline constexpr char16_t kFavLocPrefix[] = u"LocFav";

// The pick-one-item chooser: the item word, the list (each item's object is
// its record's position), the chosen position in the list as it comes back,
// and whether the list was edited; true for OK. The widgets pass the
// pick-one-item dialog; tests pass a function.
using TFavChooser = std::function<bool(const QString& itemWord, TStringList& items, int& selected, bool& changed)>;

// True when the record was added; msg is the notice to show beside a control
// (framed as a message block), empty when the record may not be added or the
// file could not be used.
bool AddLocToFav(const TLocalitate& loc, QString& msg);
bool AddPersToFav(const TPerson& person, QString& msg);

// True when an item was chosen and copied into out (cleared first); count is
// the number of items in the list afterwards.
bool LoadLocFromFav(const TFavChooser& chooser, bool isForPerson, TLocalitate& out, int& count);
bool LoadPersFromFav(const TFavChooser& chooser, TPerson& out, int& count);

// "Count" of a list section (default 0), for the load buttons.
int FavLocCount();
int FavPersCount();

}  // namespace plovit::cadastre
