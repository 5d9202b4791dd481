// One property of a cadastral work (module Imobil): TImobil — its kind, its
// identifiers (IE, land book, cadastral, topographic and lot numbers), legal
// areas, settings, address and parcels (the land "TEREN" and the buildings).
// Here: the data, the rules that tie identifiers to the operation type, the
// area queries, the descriptive texts and joined lists of the documents, the
// searches of the selection filters and the renaming of the scanned data
// sheet (Imobil.cpp); the blocking checks, the inside tests, the warning
// passes and the comparison (ImobilChecks.cpp); the exchange-XML land values,
// the stream, the CSV string of the grids, the clipboard, the copies and the
// DXF export inside a ZIP archive (ImobilForms.cpp).
//
// The checks, the warning passes and the writers change nothing in the
// property: the numbers that do not apply to a kind or an operation type are
// left out of what is written, never cleared in memory. The kind, the fence
// and the co-operative zone settings are bytes with 255 for "not chosen".
// Operation types are those of CodesVUD.h (0 UPDATE_DATA_LAND ... 14
// GENERAL_CADASTRE, 255 none).
#pragma once

#include "Parcele.h"

#include "ConstGen.h"

#include <functional>
#include <vector>

namespace plovit::cadastre {

inline const QString kClipFormatImobil = QStringLiteral("Memory Stream Imobil x64");

// Kinds of property.
inline constexpr uint8_t kImobVechi = 0;   // old property ("V")
inline constexpr uint8_t kImobNou = 1;     // new property ("N")
inline constexpr uint8_t kImobCadGen = 2;  // general-cadastre property ("CG")

// Operation types by their exchange codes.
enum TOperType : uint8_t {
  otUPDATE_DATA_LAND = 0, otUPDATE_DATA_UI, otAMALGAMATION, otDISMEMBER_AMALGAMATION_UI,
  otCREATE_UI, otDISMEMBER, otFIRST_REGISTRATION, otFIRST_REGISTRATION_UI, otRECREATE_UI,
  otTECH_APPROVAL, otJUDICIAL_EXPERTISE, otRECTIFY_BOUNDARIES, otRECTIFY_LAND, otTECH_WRITE_TP,
  otGENERAL_CADASTRE, otNone = 255
};

// ---- the rules tied to the operation type, in one place
// Lot numbers apply: DISMEMBER with a new property, AMALGAMATION with an old one.
bool ImobHasNrLot(uint8_t ImobilType, uint8_t OperType);
// IE, land-book, cadastral and topographic numbers apply: always to an old
// property; to any other kind only under FIRST_REGISTRATION or RECTIFY_BOUNDARIES.
bool ImobHasNrIeCfCadTopo(uint8_t ImobilType, uint8_t OperType);
// The unit operations (UPDATE_DATA_UI, DISMEMBER_AMALGAMATION_UI, FIRST_REGISTRATION_UI).
bool ImobIsOperOnUI(uint8_t OperType);
// A building is required: the three unit operations, CREATE_UI and RECREATE_UI.
bool ImobOperNeedsConstr(uint8_t OperType);

// The separator of the lines of an address description in the texts (one blank).
extern QString DescrSep;

// The outputs of the blocking checks: set at entry (indexes -1, numbers 0,
// texts empty) and then only at the first fault.
struct TImobErr {
  int ErrNo = 0;
  int32_t IdChkSum = 0;
  int IndexParc1 = -1, IndexParc2 = -1;
  int IndexRow1 = -1, IndexRow2 = -1;
  int IndexField = -1;  // 0 IE, 1 CF, 2 cadastral, 3 topographic, 4 notes, 5 lot; or a unit
  int IndexCol = -1;
  int IndexPoint1 = -1, IndexPoint2 = -1;
  int IndexIU = -1;
  QString StrErr1, StrErr2, StrErr3;
  void Reset() { *this = TImobErr(); }
};

// Callbacks of the warning passes.
using TShowAtentMsgParc = std::function<void(int IndexRow, int IndexImob, int IndexParc, int AtentNo,
                                             int32_t AIdChkSum, const QString& StrAtent1,
                                             const QString& StrAtent2)>;
using TShowAtentMsgCoo =
    std::function<void(int IndexRow, int IndexImob, int IndexParc, int IndexPoint1, int IndexPoint2,
                       int AtentNo, int32_t AIdChkSum, const QString& StrAtent1, const QString& StrAtent2)>;

// What the description of a property's place holds: the one option record
// of the description texts (TImobil::GetTextDescr, TImobile::GetPropIdent).
struct TImobilDescrOpts {
  bool AddCategFol = false;  // the use categories beside the parcel numbers
  bool AddTarPar = false;    // the tarla and parcel numbers
  bool AddExtrav = false;    // "Extravilan" for land outside the built-up area
  bool AddIntrav = false;    // "Intravilan" for land inside it
  bool UseShortLoc = false;  // the short form of the locality
  bool AddLoc = false;       // the locality
  bool AddUat = false;       // the administrative unit
  bool AddJud = false;       // the county
};

class TImobil {
 public:
  TImobil();
  TImobil(const TImobil&) = delete;
  TImobil& operator=(const TImobil&) = delete;

  uint8_t FImobilType = kImobVechi;
  QString FSectCad;
  QString FIdTeren;
  QString FNrParcTitlu;
  QString FNrIE, FNrCF, FNrCad, FNrTopo, FNrLot;
  QString FObservatii;  // may hold TAB, LF and CR
  double FValImpozit = 0;
  uint8_t FImobNeimprej = 255;  // 0 fenced, 1 unfenced
  uint8_t FZonaCoop = 255;      // 0 in a formerly co-operativized zone, 1 not
  double FSlegTeren = 0;
  bool FHasSlegTeren = false;
  double FSlegConstr = 0;
  TAddress FAddress;
  int32_t FIdxTab = 0;
  QString FScanFileFisaDate;
  double FHtxteti = 10.0;
  bool FConstrSameAdr = true;
  bool FConstrSameCadCF = true;
  TParcele Parcele;

  // ---- life cycle
  void Clear();
  void FormatTextChanged();
  TParcela* GetParcela(int Index) const { return Parcele.GetParcela(Index); }
  TParcela* SetParcela(int Index, TParcela* Value) { return Parcele.SetParcela(Index, Value); }

  // ---- rules
  bool HasNrLot(uint8_t OperType) const { return ImobHasNrLot(FImobilType, OperType); }
  bool HasNrIeCfCadTopo(uint8_t OperType) const { return ImobHasNrIeCfCadTopo(FImobilType, OperType); }
  // The destination of the land: the address's (0, 1, 2), -1 when not set.
  int8_t DestTeren() const;

  // ---- queries
  bool HasTeren() const { return Parcele.HasTeren(); }
  TParcela* GetParcelaTeren() const { return Parcele.GetParcelaTeren(); }
  int IndexTeren() const;  // list index of the land, -1 without
  bool HasPoints() const { return Parcele.HasPoints(); }
  void ClearPoints() { Parcele.ClearPoints(); }
  int GetCountSubparceleTeren() const;
  TIUinfo GetFirstIUinfo() const { return Parcele.GetFirstIUinfo(); }
  bool GetLstCadHnd(TStringList* LstCadHnd) const { return Parcele.GetLstCadHnd(LstCadHnd); }
  bool ClearAllCadHnd() { return Parcele.ClearAllCadHnd(); }
  int FindConstrCadHnd(const QString& CadHnd) const { return Parcele.FindConstrCadHnd(CadHnd); }
  int FindConstrParc(const TParcela* ParcC) const;
  bool FindConstrIU(const QString& IUname, TIUinfo& IUinfo) const;
  bool FindNrIeCfCad(const QString& Value, QList<bool>& LstFind) const;
  bool HasTarla(const QString& Value, bool IncludeDeriv, int32_t& AIdChkSum) const;
  bool HasParcela(const QString& Value, bool IncludeDeriv, int32_t& AIdChkSum) const;
  bool HasTitlu(const QString& Value, int32_t& AIdChkSum) const;
  bool HasMentParc(int32_t& AIdChkSum) const;
  bool HasCategFol(uint8_t CategFol) const;
  bool HasSubParcDifDestTeren() const;
  bool HasLocStr(const QString& LocStrName, const QString& StrNameFromCol) const;
  bool HasNrPost(const QString& NrPost, const QString& NrPostFromCol) const;
  bool AllConstrHasSameAdr() const;
  bool AllConstrHasSameCadCF() const;

  double GetSmasTeren() const;
  double SmasTeren() const { return GetSmasTeren(); }
  double GetSmasTerenDest(int8_t Dest) const;
  double GetSmasConstr(bool IsOperCadUI) const { return Parcele.GetTotalAreaConstr(IsOperCadUI); }
  double GetCalcSmas() const;
  double GetDifSup() const;
  bool SupMasIsSmallerThanSupActe() const;
  bool SupMasIsBiggerThanSupActe() const;
  TMinMaxRec GetLimImob() const;
  TMinMaxRec LimImob() const { return GetLimImob(); }
  // The extent GetLimImob gives for a property whose land is t (null: none).
  static TMinMaxRec LandLimits(const TParcela* t);

  // ---- texts
  QString GetTextProp(const QString& ChsDesp) const;
  // The place of the property (AddCategFol of the options is not used: the
  // parcel numbers come ready).
  QString GetTextDescr(const QString& ChsDesp, const TImobilDescrOpts& Opts, const QString& SnrTarla,
                       const QString& SnrParcela, int CountTarla, int CountParcele) const;
  // The same with the property's own tarla and parcel numbers (SpaceCatFol
  // before a use category).
  QString GetTextDescr(const QString& ChsDesp, const QString& SpaceCatFol, const TImobilDescrOpts& Opts) const;
  // The positional forms of the two.
  QString GetTextDescr(const QString& ChsDesp, bool AddTarPar, bool AddExtrav, bool AddIntrav,
                       bool UseShortLoc, bool AddLoc, bool AddUat, bool AddJud, const QString& SnrTarla,
                       const QString& SnrParcela, int CountTarla, int CountParcele) const {
    return GetTextDescr(ChsDesp,
                        {.AddTarPar = AddTarPar, .AddExtrav = AddExtrav, .AddIntrav = AddIntrav,
                         .UseShortLoc = UseShortLoc, .AddLoc = AddLoc, .AddUat = AddUat, .AddJud = AddJud},
                        SnrTarla, SnrParcela, CountTarla, CountParcele);
  }
  QString GetTextDescr(const QString& ChsDesp, const QString& SpaceCatFol, bool AddCategFol,
                       bool AddTarPar, bool AddExtrav, bool AddIntrav, bool UseShortLoc, bool AddLoc,
                       bool AddUat, bool AddJud) const {
    return GetTextDescr(ChsDesp, SpaceCatFol,
                        {AddCategFol, AddTarPar, AddExtrav, AddIntrav, UseShortLoc, AddLoc, AddUat, AddJud});
  }
  QString GetTextAllDescr(int NrImob, const QString& ChsDesp, bool AddCategFol, bool AddTarPar,
                          bool AddExtrav, bool AddIntrav, bool UseShortLoc, bool AddLoc, bool AddUat,
                          bool AddJud) const;
  QString GetTextNrIdAll() const;
  QString GetTabSupName(uint8_t OperType, const QString& NrImob, int IndexParc, bool IsTeren) const;
  QString GetAllMent(const QString& ChSep) const;
  QString GetAllNrConstr(const QString& ChSep) const;
  QString GetAllTitlu() const;
  QString GetAllNrTarla(int& CountTarla) const;
  QString GetAllNrTarla() const;
  QString GetAllNrParcela(bool AddCategFol, const QString& Space, int& CountParcela) const;
  QString GetAllNrParcela(bool AddCategFol, const QString& Space) const;
  QString GetFirstNrTarla() const;
  QString GetFirstNrParcela(bool AddCategFol, const QString& Space) const;
  QString GetExistingAllTitluProp() const;
  QString GetExistingAllNrTarla() const;
  QString GetExistingAllNrParcela() const;
  QString GetStrPlusTarla() const;
  QString GetNrPostPlusParc(bool AddCategFol, const QString& Space) const;

  // ---- the scanned data sheet: renamed "FD <land identifier>.<ext>" in its
  // folder; false with the stored name unchanged on every failure (why says it).
  bool SetNewNameToScanFileFisaDate(const QString& IdTeren, QString* Why = nullptr);

  // ---- blocking checks (ImobilChecks.cpp)
  bool IsValid(uint8_t OperType) const;
  bool IsValidAll(uint8_t OperType, bool CheckTeren, int32_t SirutaUAT, TImobErr& E) const;
  bool IsValidParceleConstr(uint8_t OperType, int32_t Siruta, TImobErr& E) const;
  bool IsValidCoordParcele(uint8_t OperType, const QString& NrImob, TImobErr& E) const;
  // True when a fault was found; with point names off, false and E untouched.
  bool VerifNumeComune(const QString& NrImob, TImobErr& E) const;
  bool ConstrIsInsideTeren(int& IndexParcela, int& IndexPoint) const;
  bool ConstrIsInsideConstr(int& IndexParcela1, int& IndexParcela2, int& IndexPoint) const;
  bool TerenIsInsideTeren(const TImobil* Imob, bool OnlySameIsNew, int& IndexPoint) const;
  bool ConstrParcIsInsideTeren(const TParcela* ParcC) const;

  // ---- warnings and comparison
  bool AtentDateParcele(uint8_t OperType, bool CheckTeren, int IndexRow, int IndexImob, int8_t DestSector,
                        const QString& NrTopo, const TShowAtentMsgParc& Show) const;
  bool AtentCoordParcele(int IndexRow, int IndexImob, const TShowAtentMsgCoo& Show) const;
  QString GetElemDifWith(const TImobil* Imobil) const;
  bool IsEqualWith(const TImobil* Imobil) const;

  // ---- stored forms (ImobilForms.cpp)
  void LoadFromLandValues(bool IsCPxml, const TLandValues& LandValues);
  void SaveToLandValues(bool IsCPxml, uint8_t OperType, TLandValues& LandValues) const;
  void SaveToStream(QIODevice* Stream) const;
  void SaveToStream(TRecWriter& w) const;
  bool LoadFromStream(QIODevice* Stream, bool& OutOfMem, QString* Why = nullptr);
  bool LoadFromStream(TRecReader& r);
  QString SaveToCsvString(QChar ChCsv, const TCsvContext& ctx = ProgramCsvContext()) const;
  bool LoadFromCsv(TCsvReader& r, TCsvContext& ctx);
  // The fields read leave the front of Str; on failure Str stays as it was,
  // Why gets the reader's reason and Fault the field and cause told to the user.
  bool LoadFromCsvStringVar(QString& Str, QChar ChCsv, QString* Why = nullptr, TCsvFault* Fault = nullptr);
  bool LoadFromCsvString(const QString& AStr, QChar ChCsv, QString* Why = nullptr, TCsvFault* Fault = nullptr);
  void CopyToClipboard() const;
  bool PasteFromClipboard(QString* Why = nullptr);
  void CopyFrom(const TImobil* Imob);
  // The property's address, then its parcels' in their order, whole: the
  // stream form keeps only an address's locality code, not what was read of
  // it (its destination and the code above it, which a locality missing
  // from the loaded register takes from the file). A picture kept as a
  // stream puts them back after reading (nothing when the parcels are not
  // as many).
  std::vector<TAddress> GetAddresses() const;
  void SetAddresses(const std::vector<TAddress>& Addresses);
  bool CopyImobAdrToConstrAdr();
  bool CopyImobNrCadCFtoConstrNrCadCF();
  void AddPointsToCoo(TCoo* ACoo) const;
  // The outlines as a DXF drawing (R12, code page 1250) added to the ZIP
  // archive named after FileName (other entries kept, an entry of the same
  // name replaced). False with the reason, the archive as it was, on failure.
  bool SaveToZipDxfFile(const QString& FileName, const QString& LayTeren, const QString& LayCladiri,
                        int CulTeren, int CulCladiri, double AScara, double AHtxt_mm, double ADpnt_mm,
                        bool SaveConstr, QString* Why = nullptr) const;
  // The DXF text alone (what SaveToZipDxfFile archives).
  QByteArray MakeDxfBytes(const QString& LayTeren, const QString& LayCladiri, int CulTeren, int CulCladiri,
                          double AScara, double AHtxt_mm, double ADpnt_mm, bool SaveConstr) const;
};

// The names of the elements in which two properties differ, in order, one
// for each difference (what GetElemDifWith joins).
QStringList ImobilElemDifWords(const TImobil* a, const TImobil* b);

// A property kept as a CSV text (separator ","): its data sheet renamed after
// the land identifier and the text written again; the input text when either
// is empty or a step fails.
QString SetScanFileNameInImobilCsv(const QString& ImobCsv, const QString& IdTeren);

// The CSV codes of the two settings (empty, "Î"/"N", "Co"/"Nco") and back
// (letters a to z compared in capitals; 255 for any other text).
QString ImobNeimprejCode(uint8_t v);
QString ZonaCoopCode(uint8_t v);
uint8_t ImobNeimprejFromCode(const QString& code);
uint8_t ZonaCoopFromCode(const QString& code);

}  // namespace plovit::cadastre
