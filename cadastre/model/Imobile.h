// The properties of one cadastral work (module Imobile): TImobile — the list
// of TImobil objects (owned), the operation type of the work, whether the
// initial lots of a merge are adjacent, the coordinate inventory, the drawing
// flags of the preview and the common extent of all parcels. Here: the list
// operations, the queries the editors ask, the CSV string of the whole work,
// comparison and copying, and the renaming of all points. Painting lives in
// view/ImobileView.
//
// Order of the properties: a merge (2) lists the initial lots first and the
// resulting property last; a split (5) the old property first, then the lots.
#pragma once

#include "Imobil.h"
#include "StrList.h"


#include <memory>
#include <vector>

namespace plovit::cadastre {

// The two-letter code of an operation type in the work's CSV string; empty
// for none. "Alipire/Dezlipire UI" is written as "DU" so that it reads back as
// itself (the code table gives it the "AD" of "Actualizare date imobil").
QString ImobileOperCode(int8_t OperType);
// Back: "DU" gives 3, a code of the table its type ("AD" 0), anything else -1.
int8_t ImobileOperTypeFromCode(const QString& Code);

// The outputs of the checks of the list: set to "not set" (indexes -1,
// numbers 0, texts empty) at entry and filled at the first finding.
struct TImobileErr {
  int IndexImob1 = -1, IndexImob2 = -1;
  int IndexParc1 = -1, IndexParc2 = -1;
  int IndexPoint1 = -1, IndexPoint2 = -1;
  int ErrNo = 0;
  int32_t IdChkSum = 0;
  QString StrErr1, StrErr2, StrErr3;
  void Reset() { *this = TImobileErr(); }
};

class TImobile {
 public:
  TImobile();
  ~TImobile();
  TImobile(const TImobile&) = delete;
  TImobile& operator=(const TImobile&) = delete;

  int8_t FOperType = -1;
  bool FLotIniAlip = true;
  int32_t FFixedIndex = 0;
  bool FDrawOnlyParc = false;
  bool FDrawTextRotated = false;
  bool FSameColorToText = false;
  TStringList* FLstAllTP = nullptr;  // owned; name=value items of the documents

  // ---- list
  int Count() const { return int(FItems.size()); }
  void Clear();
  void CopyFrom(const TImobile* Imobile);
  void Add(TImobil* Value);                 // takes it over; null ignored
  void Add(const TImobile* Imobile);        // copies of every property
  void AddNew(const TImobil* Value);        // a copy; the caller keeps its own
  void Delete(int Index);
  void Delete(TImobil* Value);
  void Swap(int Index1, int Index2);
  int Find(const TImobil* Value) const;
  TImobil* FindFirst(uint8_t ImobilType) const;
  TImobil* FindLast(uint8_t ImobilType) const;
  TImobil* GetImobil(int Index) const;
  TImobil* operator[](int Index) const { return GetImobil(Index); }
  // Stores the reference; what stood there now belongs to the caller (returned).
  TImobil* SetImobil(int Index, TImobil* Value);

  // ---- coordinate inventory
  int CountPoint() const { return int(FLstInvPoint.size()); }
  const TLstParcPoint& LstInvPoint() const { return FLstInvPoint; }
  void SetCountPoint(int N);
  TParcPoint GetInvPoint(int Index) const;
  void SetInvPoint(int Index, const TParcPoint& Value);
  void AddInvPoint(const TParcPoint& Value);
  void SetLstInvPoint(const TLstParcPoint& Value);

  // ---- numbers and names
  int GetNrImob(int Index) const;
  QString GetStrNrImob(int Index) const;
  QString GetImobilListName(int Index) const;
  QString DenAxa1() const;
  QString DenAxa2() const;

  // ---- queries
  int GetConstrID(int32_t LandID, const QString& ConstrName) const;
  int GetIUID(int32_t LandID, const QString& UIname) const;
  TParcela* GetSelectedParc() const;
  void ClearSelectedForAll();
  int GetCountVechi() const;
  int GetCountNou() const;
  int GetCountConstr(uint8_t ImobilType) const;
  int GetCountConstrValid(uint8_t OperType, uint8_t ImobilType) const;
  int GetCountSubParceleTeren(uint8_t ImobilType) const;
  bool HasParcele() const;
  bool HasParceleTeren() const;
  bool HasConstr() const;
  bool HasPoints() const;
  bool HasLimZonaForAll() const;
  bool GetLastImobilWithAddress(TAddress& AAddress) const;
  bool GetLastConstrWithAddress(TAddress& AAddress) const;
  void SetMinMaxForAll(double AXmin, double AYmin, double AXmax, double AYmax);
  void SetMinMaxForAll();
  double Xmin() const { return FXmin; }
  double Ymin() const { return FYmin; }
  double Xmax() const { return FXmax; }
  double Ymax() const { return FYmax; }
  void FormatTextChanged();
  void AddPointsToCoo(TCoo* ACoo) const;

  // ---- comparison
  bool IsEqualWith(const TImobile* Imobile) const;
  QString GetElemDifWith(const TImobile* Imobile) const;

  // ---- the CSV string of the whole work: code, count, the properties
  QString SaveToCsvString(QChar ChCsv) const;
  // False with an empty list on an empty text, a bad property or a count
  // above the properties present; Why says which, Fault the field (counted
  // over the whole text) and the cause told to the user.
  bool LoadFromCsvString(const QString& AStr, QChar ChCsv, QString* Why = nullptr, TCsvFault* Fault = nullptr);

  // ---- checks between the properties (ImobileChecks.cpp); each stops at
  // the first finding. IsValidAll and IsValid: true when valid, else ErrNo
  // 31, 32, 33, 3301 (the property), 34, 35 or 3401 (the pair).
  bool IsValidAll(TImobileErr& E) const;
  bool IsValid(TImobileErr& E) const;
  // True when found: old properties sharing a cadastral number, lots sharing
  // a lot number, properties in different administrative units.
  bool VerifNrCadComune(int& IndexImob1, int& IndexImob2) const;
  bool VerifNrLotComune(int& IndexImob1, int& IndexImob2) const;
  bool VerifDifTeritAdm(int& IndexImob1, int& IndexImob2) const;
  // Merge or split: the lots' areas by use category and destination against
  // the whole property (3402 split, 3403 merge; StrErr1 the category code,
  // StrErr2 the difference). True when they agree.
  bool IsValidSupSubparc(TImobileErr& E) const;
  // True when the coordinates of every property are valid (false for an
  // empty list with ErrNo 0); the property in IndexImob1.
  bool IsValidCoordParcele(TImobileErr& E) const;
  // With point names in use: true when a name stands for different places
  // inside a property (its own numbers) or between two (1782 land, 1784
  // buildings). With point names off: false, E untouched.
  bool VerifNumeComune(TImobileErr& E) const;
  // The warnings of every property to Show (nothing without one).
  void AtentDateParcele(int IndexRow, int8_t DestTeren, const TShowAtentMsgParc& Show) const;
  void AtentCoordParcele(int IndexRow, const TShowAtentMsgCoo& Show) const;

  // ---- identification texts of the work (ImobileTexts.cpp); enumerations
  // joined with the documentation separators (SepEnum, SepFinEnum).
  QString GetStrTotNrIE() const;
  QString GetStrNrTotTarla(bool AddPrefix) const;
  // With UsedForFileName a merge or split of more than two lots gives the
  // first and the last lot's first parcel number as "first..last".
  QString GetStrNrTotParc(bool UsedForFileName, bool AddCategFol) const;
  QString GetNrCadAll() const;  // old properties, duplicates kept
  QString GetNrCFAll() const;
  QString GetNrBlocApart() const;
  QString GetTextNrIEcadCF(const QString& AChDesp) const;
  double GetCalcSmasAll(uint8_t ImobilType) const;
  QString GetSmasAllStr(uint8_t ImobilType) const;
  QString GetJudet() const;
  // The joint address of the properties of one kind: counties, units,
  // destination word, localities, streets with numbers, tarla and parcel
  // numbers and descriptions, as the flags ask, joined with SepEnum.
  QString GetAdresaAll(uint8_t ImobilType, bool AddCategFol, bool AddExtrav, bool AddIntrav, bool UseShortLoc,
                       bool AddLoc, bool AddUAT, bool AddJud) const;
  // The identification of the work for its documents (all empty for general
  // cadastre and for no type).
  struct TPropIdent {
    QString NrCad, NrCF, Smas, Adresa, UAT;
  };
  TPropIdent GetPropIdent(const TImobilDescrOpts& Opts) const;
  // The positional form.
  void GetPropIdent(QString& NrCad, QString& NrCF, QString& Smas, QString& Adresa, QString& UAT, bool AddCategFol,
                    bool AddTarPar, bool AddExtrav, bool AddIntrav, bool UseShortLoc, bool AddLoc, bool AddUAT,
                    bool AddJud) const {
    TPropIdent r = GetPropIdent({AddCategFol, AddTarPar, AddExtrav, AddIntrav, UseShortLoc, AddLoc, AddUAT, AddJud});
    NrCad = r.NrCad, NrCF = r.NrCF, Smas = r.Smas, Adresa = r.Adresa, UAT = r.UAT;
  }

  // ---- the lots of a merge or split tile the whole property (ImobileLots.cpp):
  // true with the first problem in E (1791, 2481, 1711, 1721, 1731, 1801,
  // 1741, 1751, 1891, 176, 1792, 1793; 299 when memory runs out).
  bool VerifGeomParc(TImobileErr& E) const;

  // ---- the exchange file the CAD side writes before the CP editor starts
  // (ImobileCoo.cpp): the operation type, the property blocks with their
  // land and building outlines and identifiers, the four neighbour texts and
  // the coordinate inventory. The texts are emptied first. A missing file or
  // one of fewer than two lines leaves the list as it was (true); a file that
  // cannot be read leaves it as it was too, with false and the reason.
  bool LoadFromCooFile(const QString& FileName, QString& VecNord, QString& VecSud, QString& VecVest,
                       QString& VecEst, QString* Why = nullptr);

  // ---- reports (ImobileReports.cpp). Numbers take the locale's separators
  // with UseThousSep for the report only: the program format is back on every
  // way out. Nothing is written for an empty list.
  // The area calculation as CSV (ChCsvRap, UTF-8 with a mark, CR LF); false
  // when the file cannot be written (reported through ShowErrSaveFile).
  bool SaveCalcSupToCsvFile(const QString& FileName, const QString& SysCooName, bool AddCategFol, bool AddTarPar,
                            bool AddExtrav, bool AddIntrav) const;
  // The RTF reports (area calculation, coordinate inventory) are written
  // beside the attribute interpreter (cadastre/attrib, PropRtf.h).

  // ---- exports (ImobileExport.cpp)
  // The outline archives beside FileName (B = folder + base name): per lot
  // "B - Lot <lot>.zip" (lot number with the characters not allowed in file
  // names blanked), "B - Rezultat.zip", "B - Initial.zip" or "B - Nou <n>.zip"
  // by operation type, and the common archive of all outlines ("B.zip" with
  // "B.dxf", or "B - Loturi.dxf" for a split). An archive that fails stays as
  // it was; false with the reasons of the failures (the others are written).
  bool SaveToZipDxfFile(const QString& FileName, const QString& LayTeren, const QString& LayCladiri, int CulTeren,
                        int CulCladiri, double AScara, double AHtxt_mm, double ADpnt_mm,
                        QString* Why = nullptr) const;
  // The common archive's drawing: the outlines of the whole work (the old
  // property and the buildings of a split left out).
  QByteArray MakeDxfBytes(const QString& LayTeren, const QString& LayCladiri, int CulTeren, int CulCladiri,
                          double AScara, double AHtxt_mm, double ADpnt_mm) const;
  // Creating or re-creating units (4, 8): one CSV file (UTF-8 with a mark)
  // per building with units, FileName's first "..." replaced by its name (a
  // name another immovable already wrote gets "_" and the cadastral number,
  // then "_2", "_3"… while still taken). A file that cannot be created is
  // reported (ShowErrSaveFile) and skipped.
  void SaveAllUItoCsvFiles(const QString& FileName, QChar ChCsv, int& CountFiles,
                           TStringList* LstSavedFiles) const;

  // ---- all points renamed from StartNr (prefix, number, suffix); true when
  // any parcel or the inventory had points renamed.
  bool RenumPoints(const QString& StartNr);

 private:
  std::vector<std::unique_ptr<TImobil>> FItems;
  TLstParcPoint FLstInvPoint;
  double FXmin = 0, FYmin = 0, FXmax = 0, FYmax = 0;
};

// What the reports of a work share (ImobileReports.cpp): the locale's
// separators with UseThousSep for the life of the guard, the program format
// back on every way out; the kind of a property as the reports name it; the
// description line of a property.
struct TImobileReportFormat {
  TImobileReportFormat();
  ~TImobileReportFormat();
  TImobileReportFormat(const TImobileReportFormat&) = delete;
  TImobileReportFormat& operator=(const TImobileReportFormat&) = delete;
};
QString ImobileReportKind(uint8_t kind);
QString ImobileReportDescr(const TImobil* im, const QString& sep, bool AddCategFol, bool AddTarPar, bool AddExtrav,
                           bool AddIntrav);

}  // namespace plovit::cadastre
