// The supplementary information of one cadastral work (module InfoSuplLucr):
// plan scale and page, the work's number and date, the four neighbours, the
// request for information and the service contract, the fees of the
// registration services, the attached files and, as members, the supplements
// of InfoSupl.h. A plain value, copied by assignment.
//
// Stored forms:
// - the CSV string, layout marker "ISN" (the only one written; "IS", "ISL",
//   "ISI" and "IST" are still read), one line with every field followed by
//   the separator; the members bring their own fields. UseLucrInfo says
//   whether the work's number and date belong to the string (writer and
//   reader of one string must agree). The number of the work and the
//   scale-and-page field are written through QuoteCsvField and read
//   quote-aware, so a separator inside them does not shift the later fields.
// - the values of one extra Address element of CPXML files (SIRUTA 1,
//   district type Careul, street type Stradela), several values packed into
//   one with "\" between them (two between the groups of DESCRIPTION); a
//   backslash inside a packed value is written as U+2216 and turned back on
//   reading. Dates there are year-month-day.
// - the children of an XML element (the work files name it "InfoSuplLucrPP").
//
// Also the last service-contract values in the settings file (section
// "ContrServ"). User-interface thread only.
#pragma once

#include <QString>
#include <cstdint>

#include "ConstGen.h"
#include "InfoSupl.h"

namespace plovit::cadastre {

// The program's preset pages for the page formats "A4" (portrait) and "A3"
// (landscape) of plans.
extern TPrnPaper PrnPaperPresetA4;
extern TPrnPaper PrnPaperPresetA3;

// The element the work files keep the record in, and the settings section of
// the last contract values.
inline constexpr char16_t kInfoSuplLucrElement[] = u"InfoSuplLucrPP";
inline constexpr char16_t kContrServSection[] = u"ContrServ";
// The character that stands for a backslash inside a packed Address value.
inline constexpr char16_t kAddrBackslashStandIn = 0x2216;

class TInfoSuplLucr {
 public:
  double ScaraPAD = 0;  // 500 for 1:500; 0 or less: no scale
  QString FormatPag;    // "A4", "A3" ...
  QString NrLucr;
  double DataLucr = 0;  // days since 30.12.1899; 0 no date
  QString VecNord, VecSud, VecVest, VecEst;
  QString NrCerSolInfo;
  double DataCerSolInfo = 0;
  QString NrContrServ;
  double DataContrServ = 0;
  QString TermenZile, NrTotPagDoc, CodServRGI, SumaServRGI;
  QString FileDovAchit, FileCertifFisc, FileAlteActe;
  bool HasVecDefined = false;  // derived: SetHasVecDefined
  TInfoSuplRT InfoSuplRT;
  TInfoSuplUI1 InfoSuplUI1;
  TInfoSuplPV InfoSuplPV;
  TInfoSuplDM InfoSuplDM;
  bool ComplCerInfo = false;
  QString CodServRGICerInfo, SumaServRGICerInfo;
  QString ObiectCerInfo;   // may hold line breaks
  QString MotivRepozImob;  // may hold line breaks
  TObiectAct ObiectAct;
  TObiectInscr ObiectInscr;
  TObsImob ObsImob;
  TObiectDecl ObiectDecl;
  TObiectCU ObiectCU;

  // Every field empty and every member cleared; without clearScaraPAD the
  // scale and the page format stay.
  void Clear(bool clearScaraPAD = true);
  bool SetHasVecDefined();
  // When DataLucr is not set: the date of the file's last change (local
  // time), today when that cannot be had.
  void SetDataLucrFromFile(const QString& fileName);
  bool HasScaraPAD() const { return ScaraPAD > 1e-8; }
  bool HasVecini() const;
  bool HasScanFile() const;
  // Information worth sending in the exchange XML (the members do not count).
  bool IsValid(bool useLucrInfo) const;
  bool IsEmpty(bool useLucrInfo) const;

  bool IsEqualWith(const TInfoSuplLucr& o) const;
  bool IsEqualVecValues(const TInfoSuplLucr& o) const;
  QString GetElemDifWith(const TInfoSuplLucr& o, bool useLucrInfo) const;

  // ---- document texts (dotted rows where a value is missing)
  QString GetTextCerSolInfo() const;
  QString GetTextNrContrServ() const;
  QString GetTextTermenContrServ() const;
  QString GetTextDataContrServ() const;
  QString GetTextContrServData() const;
  QString GetTextContrServ() const;
  QString GetTextNrTotPagDoc() const;
  QString GetTextAllCodServRGI(const QString& chDesp) const;
  QString GetVeciniText() const;
  QString GetScaraPaginaText() const;
  QString GetScaraPaginaVeciniText() const;
  // The preset A4 or A3 page for exactly "A4" or "A3", else prnPaperIni.
  TPrnPaper GetPrnPaper(const TPrnPaper& prnPaperIni) const;
  TLstParcPoint& GetLstPointInfoSuplRT() { return InfoSuplRT.LstPointZS; }

  // ---- settings file (the last contract and service values)
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  void WriteToIniFile(const QString& fileName, const QString& section) const;

  // ---- stored forms
  // Empty when IsEmpty(useLucrInfo).
  QString SaveToCsvString(QChar chCsv, bool useLucrInfo) const;
  // False for an empty text, an unknown marker (the record cleared), a read
  // error or exhausted memory (the fields read so far kept). With
  // readUntilFormatPag the reading stops after the scale and page.
  bool LoadFromCsvString(const QString& str, QChar chCsv, bool useLucrInfo, bool readUntilFormatPag = false);
  void SaveToAddrValues(int32_t addrId, TAddrValues& values) const;
  // Overwrites what the row carries (the members but the five objects not);
  // an invalid scale reads as scaraPlan.
  void LoadFromAddress(const TAddress& address, double scaraPlan);
  // Clears first, then reads the values as LoadFromAddress reads the address.
  void LoadFromAddrValues(const TAddrValues& values, double scaraPlan);
  void SaveToXmlNode(TXmlNode node) const;
  void LoadFromXmlNode(const TXmlNode& node, bool clearScaraPAD);
};

}  // namespace plovit::cadastre
