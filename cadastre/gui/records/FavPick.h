// FavPick: the favourite localities and persons picked in the pick-one-item
// dialog (delete and move shown, no edit, no abandon), centred over owner and
// in the caller's font; a refused repeat beeps. The lists themselves are
// cadastre/records' FavLists.
#pragma once

#include <QString>

#include "FavLists.h"

class QWidget;

namespace plovit::cadastre::gui {

bool LoadLocFromFav(QWidget* owner, const QString& fontName, bool isForPerson, TLocalitate& out, int& count);
bool LoadPersFromFav(QWidget* owner, const QString& fontName, TPerson& out, int& count);
// AddLocToFav / AddPersToFav with the beep of a record already in the list.
bool AddLocToFavBeep(const TLocalitate& loc, QString& msg);
bool AddPersToFavBeep(const TPerson& person, QString& msg);

}  // namespace plovit::cadastre::gui
