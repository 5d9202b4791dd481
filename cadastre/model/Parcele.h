// The parcels of one property (module Parcele): by convention the land
// "TEREN" first and then the buildings "C1", "C2", ...; the list owns its
// parcels. Searches by number, handle and checksum, counts of buildings and
// units, areas, the common bounding box, the unit check against the
// operation type, and the stream and CSV forms (units read from CSV are
// numbered in one sequence over the whole property, in the read's own context).
#pragma once

#include "Parcela.h"

#include <memory>
#include <vector>

namespace plovit::cadastre {

class TParcele {
 public:
  TParcele() = default;
  TParcele(const TParcele&) = delete;
  TParcele& operator=(const TParcele&) = delete;

  int Count() const { return int(FItems.size()); }
  double Xmin() const { return FXmin; }
  double Ymin() const { return FYmin; }
  double Xmax() const { return FXmax; }
  double Ymax() const { return FYmax; }

  void Clear();
  void ClearPoints();
  void SetCount(int Value);
  TParcela* GetParcela(int Index) const;
  // The list owns Value from now on; a parcel that stood at Index is released
  // to the caller (returned), never freed here.
  TParcela* SetParcela(int Index, TParcela* Value);
  void Add(TParcela* Value);
  void Insert(int Index, TParcela* Value);
  void Delete(int Index);
  void Delete(TParcela* Value);
  void Swap(int Index1, int Index2);
  void CopyFrom(const TParcele* Parcele);

  TParcela* Find(int32_t Numar) const;
  int Find(const TParcela* Value) const;
  int FindConstrCadHnd(const QString& CadHnd) const;
  int FindParcIdChkSum(int32_t IdChkSum) const;
  TParcela* GetParcelaTeren() const;
  bool HasTeren() const { return GetParcelaTeren() != nullptr; }
  bool IsTeren(int Index) const;
  TParcela* GetParcelaConstr(int Index) const;
  int GetOrdConstr(int Index) const;
  TParcela* GetFirstParcWithUI() const;
  TIUinfo GetFirstIUinfo() const;
  bool HasPoints() const;
  bool HasConstrActe(int32_t& AIdChkSum) const;
  bool HasConstrNoActe(int32_t& AIdChkSum) const;

  int CountConstr() const;
  int CountConstrUI() const;
  int CountConstrTotalUI() const;
  int GetCountConstrValid(uint8_t OperType) const;
  bool IsConsecutivNr() const;
  int32_t MaxNumar() const;
  int32_t GetNumar(int Index) const;
  void SetNumar(int Index, int32_t Numar);

  double GetArea(int Index) const;
  double GetAreaTeren() const;
  double GetTotalAreaConstr(bool IsOperCadUI) const;
  double GetTotalAreaLegConstr() const;
  bool AllHasDestTeren(int8_t Dest) const;
  bool IsMixtDestTeren() const;

  void SetLstCadHndTeren(const QString& CadHnd);
  void SetLstCadHndConstr(const TStringList* LstCadHnd);
  bool GetLstCadHnd(TStringList* LstCadHnd) const;
  bool ClearAllCadHnd();

  void SetMinMaxForAll();
  void SaveToStream(QIODevice* Stream) const;
  void SaveToStream(TRecWriter& w) const;
  bool LoadFromStream(QIODevice* Stream, bool& OutOfMem, QString* Why = nullptr);
  bool LoadFromStream(TRecReader& r);
  QString SaveToCsvString(QChar ChCsv, const TCsvContext& ctx = ProgramCsvContext()) const;
  // The same text put at the end of out (a property's text built in one piece).
  void AppendCsv(QString& out, QChar ChCsv, const TCsvContext& ctx = ProgramCsvContext()) const;
  // About as many characters as that text takes (room made ahead for it).
  qsizetype CsvRoom() const;
  bool LoadFromCsv(TCsvReader& r, TCsvContext& ctx);
  // Reads from the front of Str; the units are numbered from 1 in ctx.
  bool LoadFromCsvString(QString& Str, QChar ChCsv, TCsvContext& ctx, QString* Why = nullptr);
  bool LoadFromCsvString(QString& Str, QChar ChCsv, QString* Why = nullptr);
  bool IsValidAllConstrUI(uint8_t OperType, int& Row, int& MsgNo, int32_t& IdChkSum) const;

 private:
  std::vector<std::unique_ptr<TParcela>> FItems;
  double FXmin = 0, FYmin = 0, FXmax = 0, FYmax = 0;
};

// LoadParcelaFromPolyFile: reads the outline record the CAD side writes into
// the exchange file ("ENT_POLY", the entity handle, one point per line, a
// closing line) into a land parcel (created when Parcela is null; an existing
// one keeps everything but its points), rounding to NrZecCoo decimals when
// RoundCoo is on. The file is emptied as soon as it was read, an answer
// that is not an outline record too, so no later request reads it again; a
// missing or unreadable file gives false with the file and the parcel as
// they were. True when the parcel ends with at least one point.
bool LoadParcelaFromPolyFile(const QString& FileName, bool ForceOrientCW, QString& EntityHandle,
                             TParcela*& Parcela, QString* Why = nullptr);

}  // namespace plovit::cadastre
