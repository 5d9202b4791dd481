// The neighbourhood report while it is edited (module InfoSuplPVEdit): the
// point labels and side lengths of the work's parcel, the length of a side
// around the outline, the first-name rule and the display names of the
// neighbours, and the edited neighbours and sides themselves.
//
// A side names its neighbours by the identity of their rows, not by their
// display names: renaming a neighbour keeps it on its sides, two neighbours
// of one name stay two, and a side whose neighbour row was deleted keeps the
// name, marked, until the user picks again (the record cannot hold it, so
// Unresolved() lists what "Ok" would drop).
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "InfoSupl.h"

namespace plovit::cadastre {

class TParcela;

// The labels of the parcel's points and the lengths from each point to the
// next, the last closing on the first; "1" .. "1000" and zeros for a parcel of
// two points or fewer.
struct TPVPointList {
  QStringList labels;
  std::vector<double> dist;
  void Build(const TParcela* parc);
};

// The length from point a to point b (past the last point to the first when
// b < a), written with nrZec fixed decimals; empty when an index is outside.
QString GetSideLength(int a, int b, const TPVPointList& pts, int nrZec);

// "/", "\", "_", "," and ";" become blanks, runs of blanks collapse, trimmed.
QString NormalizeNumeVec(const QString& text);
// The same, then with a separator every blank becomes it, doubled ones
// collapse, and a separator at the second character is a blank again.
QString NormalizePrenume(const QString& text, const QString& chPrenume);
QString GetVecDisplayName(const QString& nume, const QString& prenume, const QString& chPrenume);

// The mark in front of a side's neighbour name that no neighbour row holds.
inline constexpr char16_t kUnresolvedMark[] = u"(?) ";

class TPVEdit {
 public:
  struct Ref {
    int persId = -1;  // the neighbour row's identity; -1: only the name is known
    QString name;
  };
  struct Side {
    int from = -1, to = -1;
    QString felMat, identVec, obs;
    std::vector<Ref> refs;
    bool IsEmpty() const;
  };

  QString chPrenume;
  std::vector<TVecPers> pers;
  std::vector<int> persIds;  // one per row of pers
  std::vector<Side> sides;
  int32_t nrPag = 2;

  void Load(const TInfoSuplPV& pv);
  // The record as "Ok" stores it: no persons when the only row is empty, no
  // sides likewise; unresolved names dropped (see Unresolved).
  TInfoSuplPV Read() const;

  // Rows of the neighbours' grid.
  int AddPers(int at);  // a new empty row at that position; its identity
  void DeletePers(int row);
  void MovePers(int from, int to);
  QString DisplayName(int row) const;
  int RowOfId(int persId) const;

  // Column 5 of a side: the names joined by ", ", unresolved ones marked.
  QString SideNames(int side) const;
  // The neighbour picker: the rows with a display name, and which of them the
  // side ticks; SetSideNeighbours takes the ticked rows (by position in Pick).
  struct Pick {
    QStringList names;
    std::vector<int> persIds;
    std::vector<bool> ticked;
  };
  Pick PickFor(int side) const;
  void SetSideNeighbours(int side, const std::vector<int>& tickedIds);

  // Names of the sides that "Ok" cannot keep, "side n: name".
  QStringList Unresolved() const;

 private:
  int FNextId = 1;
};

// "Numărul de pagini": 1 .. 2147483647, else 2.
int32_t ReadNrPag(const QString& text);

}  // namespace plovit::cadastre
