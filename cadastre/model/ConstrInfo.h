// Building information (module ConstrInfo): TConstrInfo, the record every
// building parcel carries — old land-book and cadastral numbers, destination
// group, levels, developed and legal areas, deeds, tax value, notes, the
// topographic number with an optional auxiliary measured area, and its
// individual units and common parts (IUinfo.h). Its check, its descriptive
// sentence and share totals, and its stream, CSV and exchange-XML forms. The
// writers and the identity checksum change nothing in the record: the old
// numbers are written with " - " closed up to "-", and the number of
// registered units as 0 in a sector or UAT work.
#pragma once

#include "IUinfo.h"
#include "SubParcela.h"

namespace plovit::cadastre {

// The decimals a typed building area is written with: the options' decimals,
// or as many more (up to 6) as the value holds, so that a value typed with
// more decimals than the options give is kept as typed.
int KeptAreaDecimals(double value, int decimals);

struct TConstrInfo {
  QString FNrTopoSmasaux;  // topographic number, optionally "|" and an auxiliary area
  QString FMentiuni;
  int32_t BuildId = 0;
  int32_t LandId = 0;
  QString NrCfVeche;
  QString NrCadVechi;
  QString CodGrupDest;
  bool HasNrNiv = false;
  int32_t NrNiv = 0;
  double Sdesf = 0;
  bool HasAreActe = false;
  bool AreActe = false;
  double Sacte = 0;
  double ValImpozit = 0;
  int32_t NrUnitInscrise = 0;
  TLstIUinfo LstIUinfo;
  TLstPartiComInfo LstPartiComInfo;

  void Clear() { *this = TConstrInfo(); }
  void ClearLstIUinfo();
  QString GetNrTopo() const;
  void SetNrTopo(const QString& value);
  double GetSmasAux() const;
  void SetSmasAux(double area);
  void SetMentiuni(const QString& text);
  QString GetSacte() const;
  int GetCountIU() const { return int(LstIUinfo.size()); }
  bool IsEmpty() const;
  bool IsEqualWith(const TConstrInfo& o) const;
  void AddElemDifWith(const TConstrInfo& o, const QString& NrConstr, QStringList& words) const;
  bool IsValid(uint8_t OperType);
  // What keeps IsValid false for the operation: the captions of the fields
  // in the buildings table, in its order, with the table column of the
  // first in FirstCol (-1 when valid). Nothing is changed.
  QStringList InvalidFields(uint8_t OperType, int* FirstCol = nullptr) const;
  QString GetText(int32_t NrConstr, bool AddTextConstr, double Smas) const;
  QString GetTextPartiCom() const;
  QString GetSumTotPartComUI(const TLstIUinfo& units) const;
  QString GetSumTotPartComUI() const { return GetSumTotPartComUI(LstIUinfo); }
  QString GetSumTotTerenIndivUI(const TLstIUinfo& units) const;
  QString GetSumTotTerenIndivUI() const { return GetSumTotTerenIndivUI(LstIUinfo); }
  void GetNotEmtyUI(TLstIUinfo& units) const;
  // In a sector or UAT work the number of registered units is 0.
  void ResetNrUnitInscrise();
  int32_t NrUnitInscriseStored() const;

  void SaveToStream(TRecWriter& w) const;
  bool LoadFromStream(TRecReader& r);
  bool LoadFromStream(QIODevice* stream, bool& OutOfMem);
  QString SaveToCsvString(QChar ChCsv, const TCsvContext& ctx = ProgramCsvContext()) const;
  // The same text put at the end of out.
  void AppendCsv(QString& out, QChar ChCsv, const TCsvContext& ctx = ProgramCsvContext()) const;
  // Units read take ctx.NrCrtIU as their default identifier, which then counts on.
  bool LoadFromCsv(TCsvReader& r, int32_t ABuidingID, TCsvContext& ctx);
  bool LoadFromCsvString(QString& Str, QChar ChCsv, int32_t ABuidingID, TCsvContext& ctx);
  bool LoadFromCsvString(QString& Str, QChar ChCsv, int32_t ABuidingID);
  void SaveToBuildingValues(bool IsCPxml, const QString& CadGen, double Smas,
                            TBuildingValues& v) const;
  // UnitElements: how many unit elements the exchange file holds for this
  // building; a unit count they cannot fill is refused (false, record cleared).
  bool LoadFromBuildingValues(const TBuildingValues& v, int32_t UnitElements);
};

}  // namespace plovit::cadastre
