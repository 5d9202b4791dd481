// The supplements of a work's information (module InfoSupl): the
// technical-report supplement (TInfoSuplRT), the individual-unit supplement
// (TInfoSuplUI1), the neighbourhood report with its neighbour persons and
// sides (TInfoSuplPV, TVecPers, TVecLat), the descriptions of the work
// (TInfoSuplDM) and the five small records of what the work asks of the
// land-book office and what the holders declare (TObiectAct, TObiectInscr,
// TObsImob, TObiectDecl, TObiectCU). They are members of TInfoSuplLucr
// (InfoSuplLucr.h) and travel inside its CSV string, XML element and
// exchange-XML Address rows.
//
// Conventions shared by all of them:
// - CSV: every field followed by the separator (the last one too); texts
//   through QuoteCsvField and read quote-aware; multi-line texts with their
//   line breaks escaped (ReplaceCtrlChars). Readers take their fields from the
//   front of the line and leave the rest for the next record. The layout
//   marker Sid of the enclosing work-information string selects old layouts
//   ("ISL", "ISI", "IST", "ISN" the current one, any other the oldest).
// - Counts read from any stored form are honoured only as far as the input
//   holds items: a text or element list stops at its end, a stream too short
//   for the count it announces gives false. A neighbour side's person index
//   outside the persons read is dropped.
// - Streams: little-endian, texts as a 32-bit byte count and UTF-16LE bytes,
//   integers 32-bit, reals 8-byte doubles, flags one byte; no header.
// - XML: one child per field named as the field; empty texts, false flags
//   (true is "yes") and zero reals are not written.
// - Exchange-XML Address rows: SIRUTA 1 with a district and street type that
//   mark the kind of row (TAddress::IsSuplimentarInfoRT and the others).
// - AddElemDifWith adds the Romanian wordings of the differing fields to the
//   second shared word list (duplicates allowed) and leaves joining it to the
//   caller.
// User-interface thread only (shared word lists, documentation separators).
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "AddressVUD.h"
#include "FctStr.h"
#include "SubParcela.h"

class QIODevice;

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

class TImobile;
class TParcela;
class TRecReader;
class TRecWriter;

inline constexpr char16_t kClipFormatInfoRT[] = u"Memory Stream Info RT x64";
inline constexpr char16_t kClipFormatInfoUI1[] = u"Memory Stream Info UI1 x64";
inline constexpr char16_t kClipFormatInfoPV[] = u"Memory Stream Info PV x64";
inline constexpr char16_t kClipFormatInfoDM[] = u"Memory Stream Info DM x64";

// The layout marker written in front of every work-information string.
inline constexpr char16_t kInfoSuplMarkerCur[] = u"ISN";

// A row of n dots for a value to be filled by hand: ". " n times without the
// final blank (n = 12 gives 23 characters); empty for n below 1.
QString InfoSuplDots(int n);

// ------------------------------------------------------------ technical report
class TInfoSuplRT {
 public:
  QString TipProi, TipLucr, ObiectLucr, ProiInv, TermenExec, CalitPers, LimGard, ConstrExist, ConstrVec,
      ConstrProi, RetExist;
  bool HasZonaStud = false;
  QString DescrZona;
  TLstParcPoint LstPointZS;

  void Clear() { *this = TInfoSuplRT(); }
  // ConstrProi and TermenExec of exactly "-" count as empty.
  bool IsEmpty() const;
  // Only for the operation "Recepţie tehnică" (type 9).
  bool HasValue(uint8_t operType) const;
  bool IsEqualWith(const TInfoSuplRT& o) const;
  void AddElemDifWith(const TInfoSuplRT& o) const;

  // ---- document texts: the field, or a row of dots when it is empty
  QString GetTipProi() const;
  QString GetTipLucr() const;
  QString GetObiectLucr() const;
  QString GetProiInv() const;
  QString GetCalitPers() const;
  QString GetLimGard() const;
  QString GetConstrExist() const;
  QString GetConstrVec() const;
  QString GetRetExist() const;
  // The study zone: its description, area and the properties of the work, with
  // the two-character marks "\n" and "\t" that the document writer expands.
  // Empty when the work has no study zone.
  QString GetDescrZonaStud(const TImobile* imobile, bool addCategFol, bool addAdrTarPar, bool addAdrExtrav,
                           bool addAdrIntrav) const;

  // ---- stored forms
  QString SaveToCsvString(QChar chCsv) const;
  bool LoadFromCsvString(QString& str, QChar chCsv);
  // The oldest layout ("IS"), stored in two pieces: read only.
  bool LoadFromCsvStringOld1(QString& str, QChar chCsv);
  bool LoadFromCsvStringOld2(QString& str, QChar chCsv);
  void SaveToStream(QIODevice& s) const;
  bool LoadFromStream(QIODevice& s, bool& outOfMem);
  void Write(TRecWriter& w) const;
  bool LoadFromStream(TRecReader& r);
  void CopyToClipboard() const;
  bool PasteFromClipboard();
  void SaveToAddrValues(int32_t addrId, TAddrValues& values) const;
  // Overwrites the fields the row carries; the others stay.
  void LoadFromAddress(const TAddress& address);
  void SaveToXmlNode(TXmlNode node) const;
  void LoadFromXmlNode(const TXmlNode& node);
};

// ------------------------------------------------------------ individual units
class TInfoSuplUI1 {
 public:
  QString LocAmpl, FelApartBloc, ModNrApartBloc, NrNivBloc;
  int32_t NrScBloc = 0;
  int32_t NrBalc = 0;
  double SupBalc = 0;
  bool AreDepend = false;
  QString Obs;  // may hold line breaks and tabs

  void Clear() { *this = TInfoSuplUI1(); }
  bool IsEmpty() const;
  // Only for the operations on individual units (types 1, 3, 7).
  bool HasValue(uint8_t operType) const;
  bool IsEqualWith(const TInfoSuplUI1& o) const;
  void AddElemDifWith(const TInfoSuplUI1& o) const;
  QString GetLocAmpl() const;

  QString SaveToCsvString(QChar chCsv) const;
  bool LoadFromCsvString(QString& str, QChar chCsv);
  void SaveToStream(QIODevice& s) const;
  bool LoadFromStream(QIODevice& s, bool& outOfMem);
  void Write(TRecWriter& w) const;
  bool LoadFromStream(TRecReader& r);
  void CopyToClipboard() const;
  bool PasteFromClipboard();
  void SaveToAddrValues(int32_t addrId, TAddrValues& values) const;
  void LoadFromAddress(const TAddress& address);
  void SaveToXmlNode(TXmlNode node) const;
  void LoadFromXmlNode(const TXmlNode& node);
};

// ------------------------------------------------------------ neighbourhood report
// A neighbour person. The codes are kept as typed: they are not checked.
struct TVecPers {
  QString Nume, Prenume, Cnp, Calitate, Cui, Obs;
  void Clear() { *this = TVecPers(); }
  bool IsEmpty() const;
  bool IsEqualWith(const TVecPers& o) const;
};
using TLstVecPers = std::vector<TVecPers>;

// A side of the land parcel from vertex IndexFrom to vertex IndexTo (past the
// last vertex to the first when needed), with the neighbours that border it
// (positions in the report's person list).
struct TVecLat {
  int32_t IndexFrom = 0;
  int32_t IndexTo = 0;
  QString FelMat;
  TIntegerArray IndexPers;
  QString IdentVec, Obs;
  void Clear() { *this = TVecLat(); }
  bool IsEqualWith(const TVecLat& o) const;
};
using TLstVecLat = std::vector<TVecLat>;

class TInfoSuplPV {
 public:
  void Clear();
  int GetCountVecPers() const { return int(FLstVecPers.size()); }
  int GetCountVecLat() const { return int(FLstVecLat.size()); }
  // A negative count empties the list; new entries are empty.
  void SetCountVecPers(int n);
  void SetCountVecLat(int n);
  TVecPers GetVecPers(int index) const;
  TVecLat GetVecLat(int index) const;
  void SetVecPers(int index, const TVecPers& v);
  void SetVecLat(int index, const TVecLat& v);
  void AddVecPers(const TVecPers& v) { FLstVecPers.push_back(v); }
  void AddVecLat(const TVecLat& v) { FLstVecLat.push_back(v); }
  const TLstVecPers& LstVecPers() const { return FLstVecPers; }
  const TLstVecLat& LstVecLat() const { return FLstVecLat; }
  int32_t GetNrPag() const { return FNrPag; }
  void SetNrPag(int32_t n) { FNrPag = n; }

  QString GetNumePrenVecPers(int index) const;
  int IndexOf(const QString& numePrenume) const;
  bool HasVecPersOrLat() const { return !FLstVecPers.empty() || !FLstVecLat.empty(); }
  bool IsEmpty() const { return !HasVecPersOrLat(); }
  // Operation types 0, 6 and 13 with at least one person or side.
  bool HasValue(uint8_t operType) const;
  // The page count is not compared.
  bool IsEqualWith(const TInfoSuplPV& o) const;
  void AddElemDifWith(const TInfoSuplPV& o) const;

  // ---- document texts
  // The names of the persons at those positions, each once, joined by sep.
  QString GetStrPersList(const TIntegerArray& indexPers, const QString& sep) const;
  // One signature line per side, joined by the two-character mark "\n".
  QString GetStrLatSemn(const TParcela* parc) const;
  // RTF rows of the neighbour table and of the sides table, each row
  // followed by CR LF.
  QString GetRtfRowsTabVec() const;
  QString GetRtfRowsTabLat(const TParcela* parc, int nrZecDist) const;

  // ---- stored forms
  QString SaveLstVecPersToCsvString(QChar chCsv) const;
  QString SaveLstVecLatToCsvString(QChar chCsv) const;
  bool LoadLstVecPersFromCsvString(QString& str, QChar chCsv, const QString& sid);
  bool LoadLstVecLatFromCsvString(QString& str, QChar chCsv, const QString& sid);
  QString SaveToCsvString(QChar chCsv) const;
  bool LoadFromCsvString(QString& str, QChar chCsv, const QString& sid);
  void SaveToStream(QIODevice& s) const;
  bool LoadFromStream(QIODevice& s, bool& outOfMem);
  void Write(TRecWriter& w) const;
  bool LoadFromStream(TRecReader& r);
  void CopyToClipboard() const;
  bool PasteFromClipboard();
  void SaveToAddrValues(int32_t addrId, TAddrValues& values) const;
  void LoadFromAddress(const TAddress& address);
  // The page count is not part of the XML form.
  void SaveToXmlNode(TXmlNode node) const;
  void LoadFromXmlNode(const TXmlNode& node);

 private:
  TLstVecPers FLstVecPers;
  TLstVecLat FLstVecLat;
  int32_t FNrPag = 2;
};

// ------------------------------------------------------------ descriptions
enum TDescType : uint8_t { tdtDescAll = 0, tdtDescGen, tdtDescConstr, tdtDescCFveche, tdtDescMas };

class TInfoSuplDM {
 public:
  QString DescGenPrel, DescConstr, DescCFveche, DescOperUtl;

  void Clear() { *this = TInfoSuplDM(); }
  bool IsEmpty() const;
  bool HasValue() const { return !IsEmpty(); }
  bool HasDescGen() const { return !DescGenPrel.isEmpty(); }
  bool HasDescConstr() const { return !DescConstr.isEmpty(); }
  bool HasDescCFveche() const { return !DescCFveche.isEmpty(); }
  bool HasDescMas() const { return !FLstPctUtl.isEmpty() || !DescOperUtl.isEmpty(); }
  bool IsPctUtlEqualWith(const TInfoSuplDM& o) const { return FLstPctUtl == o.FLstPctUtl; }
  bool IsEqualWith(const TInfoSuplDM& o) const;
  void AddElemDifWith(const TInfoSuplDM& o) const;
  void CopyPctUtlFrom(const TInfoSuplDM& o) { FLstPctUtl = o.FLstPctUtl; }

  int GetCountPctUtl() const { return int(FLstPctUtl.size()); }
  void SetCountPctUtl(int n);
  QString GetPctUtl(int index) const;
  void SetPctUtl(int index, const QString& v);

  // ---- document texts
  QString GetTextPctUtl() const;
  void SetTextPctUtl(const QString& text);
  QString GetTextDescGenPrel() const;
  QString GetTextDescOperUtl() const;
  QString GetTextDescGen() const;
  QString GetTextDescConstr() const;
  QString GetTextDescCFveche() const;
  QString GetTextDescMas() const;
  void SetTextDescMas(const QString& text);

  // ---- stored forms
  QString SavePctUtlToCsv(QChar chCsv) const;
  void LoadPctUtlFromCsv(QString& str, QChar chCsv);
  QString SaveToCsvString(QChar chCsv) const;
  bool LoadFromCsvString(QString& str, QChar chCsv, const QString& sid);
  void SaveToStream(QIODevice& s) const;
  bool LoadFromStream(QIODevice& s, bool& outOfMem);
  void Write(TRecWriter& w) const;
  bool LoadFromStream(TRecReader& r);
  void CopyToClipboard() const;
  bool PasteFromClipboard();
  void WriteToIniFile(TIniFis* ini, const QString& section, TDescType descType) const;
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(const QString& fileName, const QString& section, TDescType descType) const;
  void ReadFromIniFile(const QString& fileName, const QString& section);
  void SaveToXmlNode(TXmlNode node) const;
  void LoadFromXmlNode(const TXmlNode& node);
  void SaveToAddrValues(int32_t addrId, TAddrValues& values) const;
  void LoadFromAddress(const TAddress& address);

 private:
  TStringsArray FLstPctUtl;
};

// The favourite descriptions of one kind (1 to 4) in the settings file: the
// sections "DescGen favorites", "DescConstr favorites", "DescCFveche
// favorites" and "DescMas favorites"; any other kind does nothing.
void SaveDescFavorites(TIniFis* ini, const std::vector<TInfoSuplDM>& items, TDescType descType);
int IndexOfDescFav(const TInfoSuplDM& item, const std::vector<TInfoSuplDM>& items, TDescType descType);

// ------------------------------------------------------------ objects and statements
enum TObiectActType : uint8_t { oatIC = 0, oatEC, oatLP, oatSI, oatAF, oatRP, oatAO, oatAI };
inline constexpr int kObiectActCount = 8;
enum TObiectInscrType : uint8_t { oitIntab = 0, oitInscrProv, oitNotare, oitRadiere, oitIndrErrMat };
inline constexpr int kObiectInscrCount = 5;
enum TObiectDeclType : uint8_t {
  odtAmIndicPers = 0, odtAmFostInfoSol, odtAmFostInfoAcord, odtAmAdusCunost, odtImobFaraLitig
};
inline constexpr int kObiectDeclCount = 5;

QString ObiectActName(TObiectActType t);    // "înscriere construcţii" ...
QString ObiectActCode(TObiectActType t);    // "IC" ...
QString ObiectInscrName(TObiectInscrType t);
QString ObiectInscrCode(TObiectInscrType t);
QString ObiectDeclCode(TObiectDeclType t);

class TObiectAct {
 public:
  std::array<bool, kObiectActCount> ObiectActTypes{};
  int32_t TipActConstr = -1;    // 0 extension, 1 removal, -1 none
  int32_t TipActDateParc = -1;  // 0 use categories, 1 destinations, 2 both, -1 none
  QString AlteObiectAct;        // may hold line breaks

  void Clear() { *this = TObiectAct(); }
  bool IsEmpty() const;
  bool IsEqualWith(const TObiectAct& o) const;
  void AddElemDifWith(const TObiectAct& o) const;
  // The objects of the list, each with its mark and its text (the RTF list
  // is written beside the attribute interpreter, cadastre/attrib).
  std::vector<std::pair<bool, QString>> ListItems() const;
  QString GetListObiecte() const;
  QString GetTextObiecte() const;
  QString GetNotaObiecte() const;
  QString SaveToCsvString(QChar chCsv) const;
  bool LoadFromCsvString(QString& str, QChar chCsv, const QString& sid);
  void SaveToXmlNode(TXmlNode node) const;
  void LoadFromXmlNode(const TXmlNode& node);
};

class TObiectInscr {
 public:
  std::array<bool, kObiectInscrCount> ObiectInscrTypes{};
  std::array<QString, kObiectInscrCount> ObiectInscrTexts;

  void Clear() { *this = TObiectInscr(); }
  void CopyFrom(const TObiectInscr& o) { *this = o; }
  bool IsEmpty() const;
  bool IsEqualWith(const TObiectInscr& o) const;
  void AddElemDifWith(const TObiectInscr& o) const;
  void SetDefaultValues(uint8_t operType, const QString& notaText);
  std::vector<std::pair<bool, QString>> ListItems(uint8_t operType, const QString& notaText) const;
  QString GetListObiecte(uint8_t operType, const QString& notaText) const;
  QString SaveToCsvString(QChar chCsv) const;
  bool LoadFromCsvString(QString& str, QChar chCsv, const QString& sid);
  void SaveToXmlNode(TXmlNode node) const;
  void LoadFromXmlNode(const TXmlNode& node);

 private:
  TObiectInscr ListCopy(uint8_t operType, const QString& notaText) const;
};

class TObsImob {
 public:
  bool FHasObs = false;
  QString FMotiv;
  QString Obs;

  void Clear() { *this = TObsImob(); }
  bool HasObsValue() const { return FHasObs && !Obs.isEmpty(); }
  QString GetMotiv() const { return HasObsValue() ? FMotiv : QString(); }
  void SetMotiv(const QString& v) { FMotiv = HasObsValue() ? v : QString(); }
  bool IsEmpty() const { return !HasObsValue(); }
  bool IsEqualWith(const TObsImob& o) const;
  void CopyFrom(const TObsImob& o);
  void AddElemDifWith(const TObsImob& o) const;
  QString SaveToCsvString(QChar chCsv) const;
  bool LoadFromCsvString(QString& str, QChar chCsv, const QString& sid);
  void SaveToXmlNode(TXmlNode node) const;
  void LoadFromXmlNode(const TXmlNode& node);
};

class TObiectDecl {
 public:
  TObiectDecl() { Clear(); }
  std::array<bool, kObiectDeclCount> ObiectDeclTypes{};

  // Four statements set, odtAmFostInfoAcord not set.
  void Clear();
  bool IsEmpty() const;
  bool IsEqualWith(const TObiectDecl& o) const { return ObiectDeclTypes == o.ObiectDeclTypes; }
  void AddElemDifWith(const TObiectDecl& o) const;
  QString SaveToCsvString(QChar chCsv) const;
  bool LoadFromCsvString(QString& str, QChar chCsv, const QString& sid);
  void SaveToXmlNode(TXmlNode node) const;
  void LoadFromXmlNode(const TXmlNode& node);
};

class TObiectCU {
 public:
  QString FScPlan, FDescrIdImob, FScopSol;  // FScopSol may hold line breaks
  bool ComplCerCU = false;
  bool ComplCerEA = false;

  void Clear() { *this = TObiectCU(); }
  bool HasComplCer() const { return ComplCerCU || ComplCerEA; }
  QString GetScPlan() const { return HasComplCer() ? FScPlan : QString(); }
  QString GetDescrIdImob() const { return HasComplCer() ? FDescrIdImob : QString(); }
  QString GetScopSol() const { return HasComplCer() ? FScopSol : QString(); }
  bool IsEmpty() const { return !HasComplCer(); }
  bool IsEqualWith(const TObiectCU& o) const;
  void CopyFrom(const TObiectCU& o) { *this = o; }
  void AddElemDifWith(const TObiectCU& o) const;
  QString SaveToCsvString(QChar chCsv) const;
  bool LoadFromCsvString(QString& str, QChar chCsv, const QString& sid);
  void SaveToXmlNode(TXmlNode node) const;
  void LoadFromXmlNode(const TXmlNode& node);
};

}  // namespace plovit::cadastre
