// TPntList: the points the coordinate library transforms, each a point with a
// name, three coordinates and a code, or an information line kept in its
// place; read from and written to point files (point-list XML, CSV, text).
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "ModelRec.h"

namespace coordix {

struct PtCoorec {
  std::int32_t GridPos = 1;
  QString DP;
  double X = 0, Y = 0, Z = 0;
  QString Cod;
  bool codIsInfoLine = false;
  QString InfoLine;
};

class TPntList {
 public:
  int Count() const { return int(FItems.size()); }
  int CountInfoLines() const { return FCountInfoLines; }
  void Clear();
  void AddPoint(std::int32_t AGridPos, const QString& ADP, double AX, double AY, double AZ,
                const QString& ACod, bool AIsInfoLine, const QString& AInfoLine);
  void InsertPoint(int Index, std::int32_t AGridPos, const QString& ADP, double AX, double AY,
                   double AZ, const QString& ACod);
  void DeletePoint(int Index);
  PtCoorec GetPoint(int Index) const;
  // Read-only access for the calculator's loop (no copy); Index must be valid.
  const PtCoorec& At(int Index) const { return *FItems[std::size_t(Index)]; }
  void SetPoint(std::int32_t AGridPos, const QString& ADP, double AX, double AY, double AZ,
                const QString& ACod, int Index);
  void SetXYZ(int Index, double AX, double AY, double AZ);
  void SetPointDP(const QString& ADP, int Index);

  // Point files by extension: ".XML" the point-list XML, ".CSV" fields
  // separated by ChCsv, ".TXT" tab-separated, anything else blank-separated.
  bool LoadFromCooFile(const QString& FileName, TCoordType CoordType, TPlainUnits PlainUnits,
                       QChar ChCsv, bool ClearLst, bool InvCoo, bool& ErrMemOut);
  // TipEncIdx: 0 ANSI, 1 UTF-8, 3 UTF-16 BE, other UTF-16 LE (CSV: UTF-8
  // above 1).
  bool SaveToCooFile(const QString& FileName, const QString& StrCoordSysName,
                     TCoordType CoordType, TPlainUnits PlainUnits, QChar ChCsv, bool UseGrdDec,
                     bool InvCoo, bool WriteCota, bool FixCoo, int TipEncIdx);

 private:
  std::vector<std::unique_ptr<PtCoorec>> FItems;
  int FCountInfoLines = 0;
};

}  // namespace coordix
