// The results of a parcel search as the search window shows them, without
// the window: the display text of each field, the description of the
// current parcel with the owners of its title (rebuilt only when the title
// or parcel key changes), and the search among the results for the parcel of
// a taken-over row.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace plovit::cadastre {

class TddaptDB;
class TDdaptFoundRows;

// The text a results field shows: the destination, title type, acquisition
// mode, state and duplicate flag by their display texts, the date in the
// short date format, the area in the program's number format, the others as
// they are.
QString FoundRowDisplayText(const TDdaptFoundRows& rows, int row, int column);
// The title and parcel keys of a result (0 when there is none or it is empty).
double FoundRowIdNrTitlu(const TDdaptFoundRows& rows, int row);
double FoundRowIdNrParc(const TDdaptFoundRows& rows, int row);

// One row of the description list: its caption (indented by level) and value.
struct TDescrLine {
  QString Caption, Value;
  int Level = 0;
};

struct TParcDescr {
  std::vector<TDescrLine> Lines;
  QString Owners;  // the owners joined by ", "
  bool Built = false;
};

// The description of the current parcel: fields 0 to 12 and 14 (not the
// remarks), then "Titulari" and one row per owner at level 1.
class TParcDescrState {
 public:
  // Rebuilds the description of row when its title or parcel key differs by
  // 0.001 or more from the last one described (false: nothing rebuilt); a
  // result without either key gives an empty description.
  bool Show(const TDdaptFoundRows& rows, int row, TddaptDB* db, const QString& firstNameSep, bool sortOwners);
  // Forgets the keys (the search button, "Sortează alfabetic persoanele"), so
  // that the next Show rebuilds.
  void Reset() { FLastIdNrTitlu = FLastIdNrParc = 0; }
  const TParcDescr& Descr() const { return FDescr; }
  int Builds() const { return FBuilds; }

 private:
  double FLastIdNrTitlu = 0, FLastIdNrParc = 0;
  TParcDescr FDescr;
  int FBuilds = 0;
};
// A description line's caption: three blanks per level, "- " above level 0.
QString DescrCaption(const QString& text, int level);

// The first result whose tarla, parcel, title number (trimmed) and area
// equal a taken-over row's cells, the area as the cell shows it (a whole
// number) or as the field's text; -1 when none (the caller goes back to the
// first result) or when all four cells are empty (-2: the cursor stays).
int LocateSavedParcel(const TDdaptFoundRows& rows, const QString& tarla, const QString& parcela,
                      const QString& nrTitlu, const QString& sup);

}  // namespace plovit::cadastre
