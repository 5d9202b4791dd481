// IntDeedCtl: the state of the deed dialog without widgets, and the deed
// favourites kept in "VUD.ini".
//
// The controller holds what the dialog's controls hold — number, date with
// its "no date" box, the selected row of the type list, authority, currency,
// value, notes and scanned file — builds the type list by mode, runs "+CJ" and
// "+NP" (the notary picker injected), the checks in order with the field to
// focus, and reads the accepted deed. Opening and confirming never changes a
// deed: a field the user left as shown comes back as the caller gave it, the
// fields the dialog does not show (and the identity fields) too, and a
// specific type shown under its group stays unless the user picks another.
#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

#include "Deed.h"
#include "FavLists.h"
#include "ScanFiles.h"

namespace plovit::cadastre {

enum class TDeedField : uint8_t { None, Number, Date, Type, Authority, Currency, Value, Notes, ScanFile, ScanBrowse };

// One row of the type list. Object: -(group + 1) for a group, type + 1 for a
// specific type. Groups are bold; specific types are indented with "- " and
// those of the marked set are bold in the highlight colour.
struct TDeedTypeRow {
  QString Name;
  int Object = 0;
  bool Group() const { return Object < 0; }
  bool Marked = false;
  int Type() const { return (Object < 0 ? -Object : Object) - 1; }
  QString Shown() const { return Group() ? Name : QStringLiteral("- ") + Name; }
};

// Systematic mode: the groups without 8, each followed by its specific types
// when specific types are in use (11 rows shown and plain without them);
// otherwise every group with its types, 20 rows shown, drawn by the dialog.
std::vector<TDeedTypeRow> DeedTypeRows(bool systematic, bool specificTypes, int& dropDownRows, bool& ownerDrawn);

// The 16 currency codes of the currency list, by index.
QStringList DeedCurrencyCodes();

// The dialog's notary picker: the authority text in, the chosen notary out
// (empty: nothing chosen).
using TNotarPicker = std::function<QString(const QString& authority)>;

class TIntDeedCtl {
 public:
  // The modes in force (CadSistematic, UseSpecificDeedTypes) and the county
  // name "+CJ" uses; the list is built here.
  void Init(bool systematic, bool specificTypes, const QString& numeJud);
  void SetDeed(const TDeed& deed, bool accNoData);

  // ---- the controls
  QString Number;
  QDate Date;
  bool AccNoData = false;
  QString Authority;
  int Currency = -1;  // row of DeedCurrencyCodes, -1 none
  double Value = 0;   // shown only above 1e-4; 0 when cleared
  QString Notes;
  QString ScanFile;
  QString AttachDir1, AttachDir2;  // the folders the scanned file is kept relative to

  const std::vector<TDeedTypeRow>& TypeRows() const { return FRows; }
  int TypeRow() const { return FRow; }
  int DropDownRows() const { return FDropRows; }
  bool OwnerDrawn() const { return FOwnerDrawn; }
  // The user picked a row (-1 clears).
  void SelectTypeRow(int row);
  // -1 without a selection, else the row's type (a group row gives the group).
  int SelectedDeedType() const;
  // The group's name for a specific type, empty for a group.
  QString TypeHint() const;

  bool Systematic() const { return FSystematic; }
  bool DateEnabled() const { return !AccNoData; }
  bool CjEnabled() const;
  bool NpEnabled() const;
  bool HasDeedData() const;

  // ---- actions
  void AddComJud();
  void AddNotPub(const TNotarPicker& pick);
  void Clear();
  void MakeScanFileRelative();
  // The scanned file resolved against the folders; empty when none.
  QString ScanFileName() const;
  // The resolved file when it may be opened: an existing file of a scan kind.
  QString OpenableScanFile() const;

  TDeed GetDeed() const;
  // Messages 16, 206, 207, 126 and 261 in that order; the field to focus.
  bool ValidateDeed();
  // ValidateDeed, then the accepted deed in Deed().
  bool Accept();
  const TDeed& Deed() const { return FDeed; }
  TDeedField FocusField() const { return FFocus; }
  bool PointerMoved() const { return FPointerMoved; }

 private:
  bool Fail(TDeedField f, int number, const QString& a1 = QString(), const QString& a2 = QString());
  int RowOfType(int type) const;

  std::vector<TDeedTypeRow> FRows;
  int FRow = -1;
  int FDropRows = 0;
  bool FOwnerDrawn = false;
  bool FSystematic = false, FSpecific = true;
  QString FNumeJud;
  TDeed FDeed;         // the caller's deed, then the accepted one
  TDeed FShown;        // what the controls were given, to tell the user's changes
  bool FTypeTouched = false;
  TDeedField FFocus = TDeedField::None;
  bool FPointerMoved = false;
};

// The deed favourites: "Documents favorites" with "Count", one section
// "DocumentsFav<n>" per deed. A new favourite follows the highest section
// found; an empty deed or one already there is refused (msg says which).
bool AddDeedToFavorites(const TDeed& deed, QString& msg);
// Newest first through the chooser; an edited list is written back oldest
// first from 0 ("Count" only while some remain). count: the list's size after.
bool SelectDeedFromFavorites(const TFavChooser& chooser, TDeed& out, int& count);
int FavDeedCount();

}  // namespace plovit::cadastre
