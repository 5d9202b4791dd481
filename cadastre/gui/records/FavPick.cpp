#include "FavPick.h"

#include <QApplication>

#include "FrmDlgSelItem.h"

namespace plovit::cadastre::gui {

namespace {

TFavChooser DialogChooser(QWidget* owner, const QString& fontName) {
  return [owner, fontName](const QString& itemWord, TStringList& items, int& selected, bool& changed) {
    selected = -1;
    return ui::DlgSelItem(owner, fontName, itemWord, QString(), false, true, false, true, items, {}, selected,
                          changed) == 1;
  };
}

}  // namespace

bool LoadLocFromFav(QWidget* owner, const QString& fontName, bool isForPerson, TLocalitate& out, int& count) {
  return LoadLocFromFav(DialogChooser(owner, fontName), isForPerson, out, count);
}

bool LoadPersFromFav(QWidget* owner, const QString& fontName, TPerson& out, int& count) {
  return LoadPersFromFav(DialogChooser(owner, fontName), out, count);
}

bool AddLocToFavBeep(const TLocalitate& loc, QString& msg) {
  const bool added = AddLocToFav(loc, msg);
  if (!added && !msg.isEmpty()) QApplication::beep();
  return added;
}

bool AddPersToFavBeep(const TPerson& person, QString& msg) {
  const bool added = AddPersToFav(person, msg);
  if (!added && !msg.isEmpty()) QApplication::beep();
  return added;
}

}  // namespace plovit::cadastre::gui
