// A combo box over a long list that narrows its list while the user types:
// a letter or digit makes it an editable drop-down showing only the stored
// items that contain the typed text (ignoring case and the diacritics of the
// Romanian letters); when the list closes or the focus leaves, it returns to
// its own style with the full list and the chosen item selected.
#pragma once

#include <QComboBox>

#include "StrList.h"

namespace plovit::ui {

// The box's list drops down below it with the box's drop-down count of
// rows, each one whole, not as a menu as tall as the screen over the box
// (the style's way for lists that cannot be typed into): the row under the
// pointer is the one a click takes, and the click that opens the list does
// not land on one of its rows.
void DropListBelowBox(QComboBox* box);
// A list dropped below its box is as wide as the box (the style's menu-like
// list widens itself to its items, this one does not): at least as wide as
// its widest item (`widest`, the text's width in the list's font) with the
// list's frame, the item margins and, when the list scrolls, its scroll bar.
// Asked before the list opens.
void WidenListToItems(QComboBox* box, int widest);
// The widest item's text in the list's font.
int WidestItemText(const QComboBox* box);

class TComboBoxSmart : public QComboBox {
  Q_OBJECT
 public:
  explicit TComboBoxSmart(QWidget* parent = nullptr);

  // The full list (texts with their objects, kept in the items' user data).
  const TStringList& StoredItems() const { return FStoredItems; }
  void SetStoredItems(const TStringList& items);
  // Takes the items filled by code as the stored list.
  void LoadItemsToStoredItems();
  bool InWriteMode() const { return FInWriteMode; }
  void FilterItems();
  void EndWriteMode();
  void hidePopup() override;

  // The text folded for the search: Romanian letters and other letters
  // with diacritics to their base letters, "?" for what has no 7-bit form, upper case.
  static QString FoldForSearch(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void CopyStoredToItems();
  // An ASCII letter or digit: the keys that start the filtering.
  static bool StartsWriteMode(const QKeyEvent* e);
  TStringList FStoredItems;
  bool FEditableIni = false;
  bool FInWriteMode = false;
  bool FFiltering = false;
};

}  // namespace plovit::ui
