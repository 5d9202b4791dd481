// Mas: one survey job of total-station measurements in memory (TMas) — the
// known points, the stations with their backsight readings and measurements,
// and what the radiated-point calculation left: the computed points, the
// rejected determinations and a list of numbered messages (block 900 of the
// measurement messages, MasTexts.h).
//
// Angles are grads everywhere (400 to the circle): horizontal directions in
// [0, 400), zenith angles from the zenith (100 horizontal). Distances,
// heights and coordinates are in the job's length unit; the curvature and
// refraction constants of the calculation assume metres. Coordinates are N
// (north, the first plane axis) and E (east). Everything is computed in
// doubles; angles are brought into [0, 400) by NormGrad.
//
// The calculation (CalcRad, GetOmed, GetOmedForGrid) is in MasCalc.cpp, the
// program's measurement file ("Plovit50") and the raw instrument files of
// eight total-station families in MasFile.cpp and MasRaw*.cpp.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace plovit::survey {

// Names and coordinates within this are the same; pi for the angle sums.
inline constexpr double kMasSame = 1e-8;
inline constexpr double kMasPi = 3.14159265358979323846;

// A known point.
struct recnez {
  QString dp;
  double n = 0, e = 0, z = 0;
  QString cod;
};

// A backsight reading of a station; o is the orientation it gives (written
// by the mean orientation), id the index of its point among the known points
// (-1 while not resolved).
struct recviz {
  QString pv;
  double hz = 0, vt = 100, o = 0;
  int32_t id = -1;
};

// A measurement of a station; di 0 for a direction-only measurement.
struct recmas {
  QString pm;
  double di = 0, hz = 0, vt = 100, hr = 0;
  QString cod;
  bool IsCalc = false;
};

// A station: its name, instrument height, mean orientation, readings.
struct recstn {
  QString ST;
  double hs = 0, om = 0;
  int32_t id = -1;
  std::vector<recviz> Viz;
  std::vector<recmas> Mas;
};

// A computed point (idstn, idmas -1 for a copy of a known point); utl false
// once merged into an earlier point of the same name.
struct recrad {
  QString dp;
  double n = 0, e = 0, z = 0;
  QString cod;
  int32_t idstn = -1, idmas = -1;
  bool utl = false;
};

// A direction-only measurement awaiting its intersection.
struct recint {
  int32_t idst = -1, idms = -1;
  bool utl = false;
};

// A message of the list: its number and what it is about (-1 where nothing).
struct recatt {
  int32_t ErrMsgNr = -1, ErrPntNr = -1, ErrStnNr = -1, ErrVizNr = -1, ErrMasNr = -1;
  QString SubMsgT1, SubMsgT2;
};

// The codes that mark stations and backsights in raw instrument files (an
// empty one is ignored).
struct CodIdStnAndVizRec {
  QString IdSt1, IdSt2, IdSt3, IdVz1, IdVz2, IdVz3;
};

// The calculation options (MasCalc.cpp gives their meaning).
struct OptCalcRadRec {
  bool AddPtSt = true, CalcZ = true;
  double ColHz = 0, IdxVt = 0;
  bool RedCK = true;
  uint8_t OptRD = 0;  // how FactSc was entered: 0 factor, 1 cm/km, 2 feet/mile
  double FactSc = 1.0;
  bool DstStad = false;
  double TolHz = 0.02, TolNE = 0.15, TolZ = 0.2;
  bool operator==(const OptCalcRadRec&) const = default;
};

// The table and import options of the radiated-points dialog.
struct OptGenCalcRadRec {
  bool OnlySt = true;
  QString CodSt = QStringLiteral("ST");
  bool UseInc = true;
  int32_t IncRad = 1;
  QString IdSt1 = QStringLiteral("ST"), IdSt2 = QStringLiteral("0"), IdSt3;
  QString IdVz1 = QStringLiteral("V"), IdVz2 = QStringLiteral("1"), IdVz3 = QStringLiteral("ST");
};

// The kinds of measurement file, in this order.
enum TTipFisMas : int {
  tfmPlovit,
  tfmZeissDat,
  tfmZeissRec,
  tfmLeicaGsi,
  tfmGeodimeterGdm,
  tfmSokkiaSdr,
  tfmTopconGts,
  tfmNikonRaw,
  tfmPentaxDC1
};

class TMas {
 public:
  TMas();

  // ---- known points
  // Appends a point unless one of the same name lies within 1e-8 in N, E
  // and Z (then false and nothing added).
  bool AddPnt(const QString& ADP, double AN, double AE, double AZ, const QString& ACOD);
  bool AddPnt(const recnez& Epnt) { return AddPnt(Epnt.dp, Epnt.n, Epnt.e, Epnt.z, Epnt.cod); }
  recnez GetPnt(int Idx) const;
  int FindPnt(const QString& Name) const;
  void ClearPnts() { Fpnts.clear(); }
  int CountPnts() const { return int(Fpnts.size()); }

  // ---- stations
  void AddStn(const QString& AST);
  void DelStn(int Idx);
  void MoveStn(int FromIdx, int ToIdx);  // exchanges the two
  void StnSetST(int IdxSt, const QString& AST);
  void StnSetHs(int IdxSt, double Ahs);
  void StnAddViz(int IdxSt, const QString& APV, double AHz, double AVt);
  void StnAddViz(int IdxSt, const recviz& Eviz);
  void StnAddMas(int IdxSt, const QString& APM, double Adi, double AHz, double AVt, double Ahr, const QString& ACOD);
  void StnAddMas(int IdxSt, const recmas& Emas);
  void ClearStnViz(int IdxSt);
  void ClearStnMas(int IdxSt);
  QString StnGetST(int IdxSt) const;
  double StnGetHs(int IdxSt) const;
  double StnGetOm(int IdxSt) const;
  int StnGetCountViz(int IdxSt) const;
  int StnGetCountMas(int IdxSt) const;
  recviz StnGetViz(int IdxSt, int IdxViz) const;
  recmas StnGetMas(int IdxSt, int IdxMas) const;
  int CountStns() const { return int(Fstns.size()); }

  // ---- results and messages
  void AddRad(const recrad& Erad) { Frads.push_back(Erad); }
  void AddRadErr(const recrad& Erad) { Frerr.push_back(Erad); }
  recrad GetRad(int Idx) const;
  recrad GetRadErr(int Idx) const;
  int CountRads() const { return int(Frads.size()); }
  int CountRErr() const { return int(Frerr.size()); }
  int CountErr() const { return int(FErrMsg.size()); }
  int GetErrMsgNr(int Index) const;
  int GetErrPntNr(int Index) const;
  int GetErrStnNr(int Index) const;
  int GetErrVizNr(int Index) const;
  int GetErrMasNr(int Index) const;
  QString GetSubMsgT1(int Index) const;
  QString GetSubMsgT2(int Index) const;
  bool IsEmpty() const { return Fpnts.empty() && Fstns.empty() && Frads.empty(); }

  // ---- lookups and renumbering
  // Find-next over every name of the job (per station: its name, its
  // backsights, its measurements), ignoring case, from position PosStart.
  bool FindPntInAllMas(const QString& PntName, int& PosStart, int& PosStn, int& PosViz, int& PosMas) const;
  // The measured points numbered from ValIni on (stations and backsights
  // keep their names; directions of one intersected point keep one name).
  void RenumPtRad(int ValIni);

  // ---- the calculation (MasCalc.cpp)
  bool CalcRad();
  bool GetOmed(int IdxSt, int IdxPt, bool PuneErr, bool TryToFind, double& Omed);
  bool GetOmedForGrid(int IdxSt, double& Omed);
  // The same, and when it fails, the messages that say why (number and the
  // two texts of each, as the calculation records them) in why.
  bool GetOmedForGrid(int IdxSt, double& Omed, std::vector<recatt>& why);

  // ---- files (MasFile.cpp): the program's measurement file and the raw files
  // Writes the job as a "Plovit50" file through the safe save; false, with
  // the reason, when it could not be written (the old file then stays).
  bool SaveToFile(const QString& FileName, QString* why = nullptr) const;
  // Appends what the file holds to the job.
  bool LoadFromFile(const QString& FileName, TTipFisMas TipFisMas);
  // Lines of the last load that no rule of its format took.
  int SkippedLines() const { return FSkippedLines; }
  // The first line of the last load that was not taken (its number from 1,
  // 0 when every line was taken) and its text.
  int FirstSkippedLine() const { return FFirstSkippedNr; }
  QString FirstSkippedText() const { return FFirstSkippedText; }

  // Options and settings of the job.
  OptCalcRadRec FOptCalcRad;
  CodIdStnAndVizRec FCodIdStVz;
  int32_t FNrZecDist = 3, FNrZecCota = 3;
  bool FPuneErr = false;
  int32_t NrCalcRad() const { return FNrCalcRad; }
  int32_t LastPtRad() const { return FLastPtRad; }
  void SetLastPtRad(int32_t v) { FLastPtRad = v; }

  // The line forms of the measurement file.
  QString PntToText(int i) const;
  QString VizToText(int IdxSt, int IdxViz) const;
  QString MasToText(int IdxSt, int IdxMas) const;

 private:
  friend class TMasCalc;
  friend class TMasReader;
  void AddErrMsg(int Nr, int Pnt, int Stn, int Viz, int Mas, const QString& T1 = {}, const QString& T2 = {});
  void ClearErrMsgs() { FErrMsg.clear(); }
  void ClearRads() {
    Frads.clear();
    FNrCalcRad = 0;
  }
  void ClearRadErrs() { Frerr.clear(); }
  void DropLastPnts(int N);
  // Line index (from 0) of the file read was not taken; counted when count.
  void SkipLine(int index, const QString& text, bool count = true);
  void ResetCalcFlags();
  void ResolvePntIdx();
  static recrad NezToRad(const recnez& p);
  bool IsStnOrVizName(const QString& Name) const;
  bool FindNextDirMas(const QString& Name, int StartStn, int FirstMas, int& IdxSt, int& IdxMas) const;
  bool ValidStn(int i) const { return i >= 0 && i < int(Fstns.size()); }
  bool ReadPlovit(const QStringList& lines);

  std::vector<recnez> Fpnts;
  std::vector<recstn> Fstns;
  std::vector<recrad> Frads;
  std::vector<recrad> Frerr;
  std::vector<recatt> FErrMsg;
  int32_t FNrCalcRad = 0;
  int32_t FLastPtRad = 0;
  int FSkippedLines = 0;
  int FFirstSkippedNr = 0;
  QString FFirstSkippedText;
};

// A measured name read as an integer in [0, 2147483647]; 0 when it is not one.
int32_t MasNameNumber(const QString& name);

}  // namespace plovit::survey
