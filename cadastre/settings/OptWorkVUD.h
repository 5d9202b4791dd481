// The option records of the documentation kinds, each with its defaults
// (Init, the one place where they live), its settings-file section of
// "VUD.ini" and its derived values: the multiple-cadastre and UAT works
// (TOptCadMulti, TOptUAT), the sector works with their annexes and table
// layouts (TOptSectCad), the annex documents (TOptTabParc, TOptTabIdent,
// TOptFoaiaCol, TOptContest), the works register, postal and current numbers
// and the CP documentation (TOptRegLucr, TOptNrPost, TOptNrCrt, TOptDocCadCP).
//
// Scheme of every record: ReadFromIniFile calls Init and then reads each key
// with the current value as its default (a missing or unreadable key keeps
// the default; nothing is clamped unless said); WriteToIniFile writes the same
// keys and does not erase the section; both do nothing without a settings
// object. Text forms: plain, quoted (leading and trailing blanks kept) and
// escaped (TAB, LF, CR as "\t", "\n", "\r").
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

#include "CfgTabVUD.h"
#include "ConstGen.h"
#include "FontProp.h"
#include "LayDrawVUD.h"
#include "VudGlobals.h"

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

// ---- check messages to hide, "OmitErr" + 0..19

enum TOmitErrType : int32_t {
  oetDblNmPts, oetNoScanFile, oetDblScanFile, oetPersNoReg, oetDblContest, oetDblPVsolut,
  oetEmptyPVsolut, oetAtentCoo, oetAtentNoNumeStr, oetAtentNoNrPost, oetAtentDblPostNr,
  oetAtentImob, oetAtentNoNrParc, oetAtentDblParcNr, oetAtentDblTitlProp, oetAtentAdrPers,
  oetAtentRegistration, oetAtentActe, oetAtentFileScan, oetAcceptedErrors
};
inline constexpr int kOmitErrCount = 20;
using TLstOmitErr = std::array<bool, kOmitErrCount>;

enum TTipZoomCad : int32_t { tzcMinMax = 0, tzcCentr = 1 };

// The program folder: PLOVIT_HOME when set, else the executable's folder.
QString OptProgramFolder();

// The block-file getters of a block setting: its folder (the program folder
// when it names none; a stored "\" reads as "/"), its full file name, and
// the block name (the file name without extension; empty when the file does
// not exist).
QString OptBlkPath(const QString& blk);
QString OptBlkFileName(const QString& blk);
QString OptBlkName(const QString& blk);

// ---- what the multiple-cadastre and sector works share

// The general and message settings the multiple-cadastre and the sector
// works have alike: their fields, defaults and keys are described here once
// (the keys in two runs, OptWorkHeadKeys and OptWorkCheckKeys of
// OptIniKeys.h, since each record keeps keys of its own between them).
struct TOptWorkShared {
  bool WorkWithPts = false;
  bool SaveFileBak = true;
  bool ExtAllNode = true;
  bool SelFirstErr = true;
  bool OrdMsgErrTip = true;
  bool EvitSelImobErr = false;
  bool UseAcroPdf = true;
  bool ShowAcroTB = false;
  int32_t PriorityChk = 5;
  int32_t PriorityPdf = 5;
  TLstOmitErr LstOmitErr{};
  void InitShared() { *this = TOptWorkShared(); }
  bool GetShowAcroTB() const { return UseAcroPdf && ShowAcroTB; }
  // The shared keys, in file order.
  static QStringList KeyNames();
  bool operator==(const TOptWorkShared&) const = default;
};

// ---- multiple-cadastre works ("VUD CM options")

struct TOptCadMulti : TOptWorkShared {
  bool SortPersImp = false;
  bool DrawNrParc = false;
  bool IncNrParc = false;
  bool DrawNrConstr = false;
  bool DrawSupConstr = false;
  bool DrawPers = false;
  bool OnlyFirstPers = false;
  bool DrawInfoSupl = false;
  bool DrawIdElectr = false;
  bool DrawNrCad = false;
  bool DrawNrCf = false;
  bool DrawNrTarla = false;
  bool DrawNrParcela = false;
  bool DrawTitluProp = false;
  bool DrawSupParc = false;
  QString FormatIdElectr;
  QString FormatNrCad;
  QString FormatNrCf;
  QString FormatNrTarla;
  QString FormatNrParcela;
  QString FormatTitluProp;
  QString FormatSupParc;
  bool DrawOrizEti = false;
  bool EvitEtiSmin = false;
  double EtiSmin = 0;
  bool DrawEtiDr = false;
  bool PozAutoEti = false;
  bool PozOutEti = false;
  TLstLayDraw LstLayDraw;
  bool SaveCPxml = false;
  bool SaveRTF = false;
  bool SavePDF = false;
  bool SaveDocFinPDF = false;
  bool AddActeDocFin = false;
  bool AddPadDocFin = false;
  int32_t NrPadDocFin = 0;
  int32_t IdxFisDovAchit = 0;
  int32_t IdxFisCertifFisc = 0;
  int32_t IdxFisActIdent = 0;
  int32_t IdxFisExtrasCf = 0;
  int32_t IdxFisOrgAct = 0;
  int32_t IdxFisAlteActe = 0;
  bool ClearCPxml = false;
  bool ClearRtf = false;
  bool ClearDxf = false;
  bool ClearZip = false;
  bool ClearBak = false;
  bool ClearLog = false;
  bool ClearPdf = false;
  bool ConfirmScr = false;
  QString DirFormatImob;
  QString FisFormatPIT;
  // A copy of the defaults, built once (a work opened for each file a UAT
  // reads makes one).
  TOptCadMulti() : TOptCadMulti(Defaults()) {}
  // Sets the defaults (a copy of that record).
  void Init();
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  // Every key of the section, in file order.
  static QStringList KeyNames();
  bool GetAddActeDocFin() const { return SaveDocFinPDF && AddActeDocFin; }
  bool GetAddPadDocFin() const { return SaveDocFinPDF && AddPadDocFin; }
  bool HasClearFiles() const {
    return ClearCPxml || ClearRtf || ClearDxf || ClearZip || ClearBak || ClearLog || ClearPdf;
  }
  QString GetLayName(int index, int32_t sirSupUAT, int32_t siruta, const QString& numeUAT) const;
  QString GetDirNameImob(int32_t sirSupUAT, int32_t siruta, const QString& numeUAT, const QString& nrLucr,
                         const QString& nrIE, const QString& nrParcImob, const QString& nrBlocApart,
                         const QString& obsLucr, const QDate& dataLucr) const;
  QString GetTextInfoSupl(const QString& nrIE, const QString& nrCad, const QString& nrCF,
                          const QString& nrTarla, const QString& catNrParc, const QString& nrTitlu,
                          double supParc) const;
  QString GetTextIdentCad(const QString& nrIE, const QString& nrCad, const QString& nrCF) const;
  bool operator==(const TOptCadMulti&) const = default;

 private:
  struct TBare {};
  explicit TOptCadMulti(TBare) {}
  static const TOptCadMulti& Defaults();
  void SetDefaults();
  template <class V, class Self>
  static void Keys(V& v, Self& o);
};

// ---- UAT works ("VUD UAT options")

struct TOptUAT {
  bool WorkWithPts = false;
  bool SaveFileBak = false;
  bool UseTipLoc = false;
  bool EvitaTpAnulat = false;
  bool SelMsgFile = false;
  bool ExtAllNodeDBT = false;
  bool ExtAllNodeRapStr = false;
  bool ExtAllNodeFind = false;
  bool ExtAllNodeCreate = false;
  bool ExtAllNodeCheck = false;
  bool SelFirstErr = false;
  bool OrdMsgErrTip = false;
  bool EvitSelSectErr = false;
  TTipZoomCad TipZoomCad = tzcMinMax;  // stored as read
  int32_t PriorityChk = 0;
  TLstOmitErr LstOmitErr{};
  bool DrawBlkSectNr = false;
  bool DrawBlkNrTarla = false;
  bool EvitDrawPtsGE = false;
  bool EvitDrawEtiImobGE = false;
  QString BlkNumeLoc;
  QString AtribNumeLoc;
  TLstLayDraw LstLayDraw;
  bool SaveShp = false;
  bool SaveNrPostShp = false;
  bool MakeSCdir = false;
  QString SCdirPrefix;
  bool ClearDir = false;
  bool ConfirmScr = false;
  TOptUAT() { Init(); }
  void Init();
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  // Deletes every key of the section that the record stores.
  void DeleteKeysTromIniFile(TIniFis* ini, const QString& section) const;
  static QStringList KeyNames();
  // The zoom kind where it is used: a stored value outside the enumeration
  // acts as tzcMinMax.
  TTipZoomCad GetTipZoomCad() const { return TipZoomCad == tzcCentr ? tzcCentr : tzcMinMax; }
  QString GetBlkNameNumeLoc() const { return OptBlkName(BlkNumeLoc); }
  QString GetBlkPathNumeLoc() const { return OptBlkPath(BlkNumeLoc); }
  QString GetBlkFileNameNumeLoc() const { return OptBlkFileName(BlkNumeLoc); }
  QString GetLayName(int index, int32_t sirUAT, const QString& numeUAT) const;
  bool operator==(const TOptUAT&) const = default;

 private:
  template <class V, class Self>
  static void Keys(V& v, Self& o);
};

// ---- postal numbers ("VUD NP options"), current numbers ("VUD NCRT options")

struct TOptNrPost {
  int32_t TipPoz = 0;
  double ProcDistEti = 0;
  double DistLim = 0;
  QString BlkNrPost;
  QString AtribNrPost;
  double LngMaxAtr = 0;
  QString NoText;
  TTextFormatType CsvTFT = tftTitle;  // stored as read
  int32_t CsvNrZec = 0;
  QString ChCsv;
  bool AddDenCol = false;
  TOptNrPost() { Init(); }
  void Init();
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  static QStringList KeyNames();
  // The letter case where it is used: a stored value outside the
  // enumeration acts as tftNone.
  TTextFormatType GetCsvTFT() const;
  QString GetBlkNameNrPost() const { return OptBlkName(BlkNrPost); }
  QString GetBlkPathNrPost() const { return OptBlkPath(BlkNrPost); }
  QString GetBlkFileNameNrPost() const { return OptBlkFileName(BlkNrPost); }
  bool operator==(const TOptNrPost&) const = default;

 private:
  template <class V, class Self>
  static void Keys(V& v, Self& o);
};

struct TOptNrCrt {
  int32_t TipPoz = 0;
  double ProcDistEti = 0;
  QString BlkNrCrt;
  QString AtribNrCrt;
  double LngMaxAtr = 0;
  TOptNrCrt() { Init(); }
  void Init();
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  static QStringList KeyNames();
  QString GetBlkNameNrCrt() const { return OptBlkName(BlkNrCrt); }
  QString GetBlkPathNrCrt() const { return OptBlkPath(BlkNrCrt); }
  QString GetBlkFileNameNrCrt() const { return OptBlkFileName(BlkNrCrt); }
  bool operator==(const TOptNrCrt&) const = default;

 private:
  template <class V, class Self>
  static void Keys(V& v, Self& o);
};

// ---- works register ("VUD RE options")

// What a column of the works register holds.
enum TTipInfoRegLucr : int32_t {
  tirlNone, tirlNrLucr, tirlDataLucr, tirlBeneficiari, tirlContrServ, tirlUAT, tirlAdrImob,
  tirlTarla, tirlParcela, tirlActeLucr, tirlOCPI_BCPI, tirlNrCerOCPI, tirlCodLucr, tirlObiect,
  tirlDataCer, tirlDataSol, tirlTaxe, tirlStare, tirlSolutie, tirlInspector, tirlAsistReg,
  tirlRegistrator, tirlDeponent, tirlModComunic, tirlNrIE_Cad_CF, tirlExecutant, tirlFisLucr,
  tirlObservatii
};

struct TItemColRegLucr {
  QString ColName;
  TTipInfoRegLucr TipInfo = tirlNone;  // stored as read
  bool Utilizat = true;
  bool operator==(const TItemColRegLucr&) const = default;
};

struct TOptRegLucr {
  static constexpr int kColCount = 27;
  std::array<TItemColRegLucr, kColCount> RegLucrCols;
  QString NumeTab;
  TOptRegLucr() { Init(); }
  // The 27 columns in the order of their contents (column i holds i + 1),
  // all used; the table "Registru_lucrari".
  void Init();
  // "NrColRegLucr" (default 0) columns, at most 27, then "NumeTab".
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  // "NrColRegLucr" = 27, every column and "NumeTab".
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  static QStringList KeyNames();
  int GetColCount() const;
  void GetCapTabCell(QStringList& cell) const;
  // The program fills the column (contents 1 to 16 and 24 to 26).
  bool ItemIsUsedToCompl(int index) const;
  bool operator==(const TOptRegLucr&) const = default;
};

// ---- CP documentation ("VUD CP options")

struct TOptDocCadCP {
  bool ExtAllNode = true, SelFirstErr = true, OrdMsgErrTip = false, ClearCPxml = true,
       ClearRtf = true, ClearDxf = true, ClearZip = true, ClearPdf = false;
  // Read from the PAD output's settings ("GridFilePdfDxfPAD"/"Save1"), never
  // written here; Init leaves it as it is.
  bool SavePdfPAD = true;
  void Init();
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  static QStringList KeyNames();
  bool operator==(const TOptDocCadCP&) const = default;

 private:
  template <class V, class Self>
  static void Keys(V& v, Self& o);
};

// ---- annex documents

// A page setting that compares by its values.
struct TOptPrnPaper : TPrnPaper {
  bool operator==(const TOptPrnPaper& o) const { return IsEqualWith(o); }
};

// The page and fonts common to the annex records.
struct TOptAnxPage {
  TOptPrnPaper PrnPaperAnx;
  std::array<TFontProp, 3> FontAnx;  // title, content, table
  // The page width in mm less the frame's left and right margins.
  double GetPageUtilWidth() const;
  // GetPageUtilWidth / wTot when scaleCol and wTot > 0, else 1.
  double GetFactScWidth(bool scaleCol, double wTot) const;
  bool operator==(const TOptAnxPage&) const = default;

 protected:
  void InitPage(bool landscape);
  void ReadPage(const TIniFis& ini, const QString& section);
  void WritePage(TIniFis& ini, const QString& section) const;
};

// The parcel table ("VUD TP options"; layout in "CfgTabAnxTP").
struct TOptTabParc : TOptAnxPage {
  QString TextNumeAnx;
  QString TextTitluAnx;
  bool AddSubTitlu = false;
  QString TextSubTitluAnx;
  QString TextSupTot;
  QString TextVizatCom;
  QString TextPresed;
  QString TextRecepOcpi;
  QString TextSemnInsp;
  QString TextStampOcpi;
  QString TextIntocmExec;
  QString TextSemnExec;
  QString TextData;
  QString TextNotaValab;
  bool ComplNoProp = false;
  QString TextComplNoProp;
  bool ComplNoActe = false;
  QString TextComplNoActe;
  bool PrescActe = false;
  bool ComplIdTeren = false;
  bool AddDestLaCatFol = false;
  bool OnlyPropPos = false;
  bool ActePropPos = false;
  bool AddSerNrAut = false;
  bool AddPfa = false;
  bool ScrNrPag = false;
  TCfgTab CfgTabAnxTP;
  TOptTabParc() { Init(); }
  void Init();
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  static QStringList KeyNames();
  bool operator==(const TOptTabParc&) const = default;

 private:
  template <class V, class Self>
  static void Keys(V& v, Self& o);
};

// The identification table of holders ("VUD TI options"; "CfgTabAnxTI").
struct TOptTabIdent : TOptAnxPage {
  QString TextNumeAnx;
  QString TextTitluAnx;
  QString TextVizatCom;
  QString TextPresed;
  QString TextData;
  bool ComplNoProp = false;
  QString TextComplNoProp;
  bool ComplNoActe = false;
  QString TextComplNoActe;
  bool PrescActe = false;
  bool ComplIdTeren = false;
  bool OnlyPropPos = false;
  bool ActePropPos = false;
  bool EvitPersAdrUat = false;
  bool ScrNrPag = false;
  TCfgTab CfgTabAnxTI;
  TOptTabIdent() { Init(); }
  void Init();
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  static QStringList KeyNames();
  bool operator==(const TOptTabIdent&) const = default;

 private:
  template <class V, class Self>
  static void Keys(V& v, Self& o);
};

// The collective sheet ("VUD FC options"; "CfgTabAnxFC").
struct TOptFoaiaCol : TOptAnxPage {
  QString TextNumeAnx;
  QString TextTitluAnx;
  QString TextCFcolUat;
  QString TextDescCondom;
  QString TextAdrConstr;
  QString TextNrCad;
  QString TextSuprTeren;
  QString TextIntocmExec;
  QString TextSemnExec;
  QString TextRecepInsp;
  QString TextSemnInsp;
  QString TextData;
  bool AddSerNrAut = false;
  bool AddPfa = false;
  bool ScrNrPag = false;
  TCfgTab CfgTabAnxFC;
  TOptFoaiaCol() { Init(); }
  void Init();
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  static QStringList KeyNames();
  bool operator==(const TOptFoaiaCol&) const = default;

 private:
  template <class V, class Self>
  static void Keys(V& v, Self& o);
};

// What a column of the register of contestations holds.
enum TTipInfoEvidContest : int32_t {
  tiecNone, tiecNrCerRectif, tiecDataCerRectif, tiecOraCerRectif, tiecNrPVsol, tiecDataPVsol,
  tiecObiectRectif, tiecStareContest, tiecNrSect, tiecIDteren, tiecPersContestNume,
  tiecPersContestPrenume, tiecPersContestCNP, tiecPersAut
};

struct TItemColEvidContest {
  QString ColName;
  TTipInfoEvidContest TipInfo = tiecNone;  // stored as read
  bool Utilizat = true;
  bool operator==(const TItemColEvidContest&) const = default;
};
inline constexpr int kEvidContestCols = 13;
using TRegEvidCols = std::array<TItemColEvidContest, kEvidContestCols>;

// Rectification requests and contestations ("VUD EC options"; "CfgTabAnxEC").
struct TOptContest : TOptAnxPage {
  QString TipOper;
  QString TipActe;
  QString TipConf;
  QString TipStare;
  bool ElimDiaStari = false;
  QString FisModelAnx8;
  QString DirCerRectif;
  bool SavePDF = false;
  bool ConfirmScr = false;
  QString FisReg;
  bool SaveModifToFis = false;
  TRegEvidCols RegEvidCols;
  QString TextNumeAnx;
  QString TextTitluAnx;
  QString TextNumeCom;
  QString TextPresed;
  QString TextSemnAut;
  QString TextData;
  bool AddSerNrAut = true, AddPfa = true, ScrNrPag = true;
  TCfgTab CfgTabAnxEC;
  TOptContest() { Init(); }
  // Sets the defaults (a copy of one record built once).
  void Init();
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  static QStringList KeyNames();
  int GetColCount() const { return GetColCount(RegEvidCols); }
  static int GetColCount(const TRegEvidCols& cols);
  void GetCapTabCell(QStringList& cell) const { GetCapTabCell(RegEvidCols, cell); }
  static void GetCapTabCell(const TRegEvidCols& cols, QStringList& cell);
  // One register row from the thirteen texts of the column kinds 1 to 13:
  // one cell per column; an unused column, or one of kind none or outside
  // 1..13, gets an empty cell.
  static QStringList GetRowEvidContest(const QStringList& texts, const TRegEvidCols& cols);
  bool operator==(const TOptContest&) const = default;

 private:
  struct TBare {};
  explicit TOptContest(TBare) {}
  void SetDefaults();
  template <class V, class Self>
  static void Keys(V& v, Self& o);
};

// ---- sector works ("VUD SC options", older files "VUD options")

struct TOptSectCad : TOptWorkShared {
  bool WorkTipActSpec = false;
  bool SaveTipActSpec = false;
  bool AddActObsCGxml = false;
  bool SortRegCGxml = false;
  bool CnpCuiNecCGxml = false;
  bool MutaObsPersCGxml = false;
  bool SetAnDataActCGxml = false;
  QString FiltrMentParc;
  bool RenFilesFise = false;
  bool SchCnfNumePers = false;
  QString OmitMsgDblTP;
  bool DrawIdTeren = false;
  bool IncIdTeren = false;
  bool DrawNrConstr = false;
  bool ConAddIdTeren = false;
  bool DrawSupConstr = false;
  bool DrawPers = false;
  bool OnlyFirstPers = false;
  bool OnlyMaxSupPers = false;
  bool DrawInfoSupl = false;
  bool DrawSectCad = false;
  bool DrawIdElectr = false;
  bool DrawNrCad = false;
  bool DrawNrCf = false;
  bool DrawNrTarla = false;
  bool DrawNrParc = false;
  bool DrawTitluProp = false;
  bool DrawSupParc = false;
  QString FormatSectCad;
  QString FormatIdElectr;
  QString FormatNrCad;
  QString FormatNrCf;
  QString FormatNrTarla;
  QString FormatNrParc;
  QString FormatTitluProp;
  QString FormatSupParc;
  bool DrawOrizEti = false;
  bool EvitEtiSmin = false;
  double EtiSmin = 0;
  bool DrawEtiDr = false;
  bool DrawEtiHb = false;
  bool PozAutoEti = false;
  bool PozOutEti = false;
  QString BlkNrSC;
  QString AtribNrSC;
  double LngMaxAtr = 0;
  bool DrawContestCul = false;
  int32_t CulImobContest = 0;
  QString SelStareContest;
  TLstLayDraw LstLayDraw;
  bool SaveCGxml = false;
  bool SaveShp = false;
  bool SaveNrPostShp = false;
  bool SaveFiseDate = false;
  bool SaveOpis = false;
  bool SaveOpisXLS = false;
  bool SaveRegCad = false;
  bool OrdImobRegCad = false;
  bool SaveActeImob = false;
  bool SaveRTF = false;
  bool SavePDF = false;
  bool AddActeAnx4 = false;
  bool EvitPrevAddActe = false;
  bool SignPdf = false;
  bool SaveImobZIP = false;
  int32_t MaxSizeZIP = 0;
  bool ClearDir = false;
  bool ConfirmScr = false;
  bool AddSemn = false;
  bool WriteCnpCuiNec = false;
  bool ComplObsTitlDef = false;
  bool WriteIEtoCfCad = false;
  QString DirFormatAnx;
  QString AddRectifToDir;
  std::array<TOptPrnPaper, 3> PrnPaperAnx;
  std::array<TFontProp, 10> FontAnx;
  double SpLinTxtTab = 0;
  QString NotaSubCodDoc;
  QString NotaSubTipDoc;
  QString NotaSubInreg;
  QString NotaSubInregOpisUAT;
  QString TextNumeAnx2;
  QString TextTitluAnx2;
  QString TextTitluFCAnx2;
  QString TextNrSectAnx2;
  QString TextTipZonaAnx2;
  bool SortPersAnx2 = false;
  QString TextNumeAnx3;
  QString TextTitluAnx3;
  QString AccTextObsAnx3;
  QString TextNumeAnx4;
  QString TextTitluAnx4;
  QString TextNrSectAnx4;
  QString TextIdImobAnx4;
  QString TextTitluDeclAnx4;
  QString TextPosesorAnx4;
  QString TextTitularAnx4;
  QString TextReprezPrestAnx4;
  bool SortPersAnx4 = false;
  QString NotaDatePers;
  bool ScrNotaDatePers = false;
  QString TextDeclTitularAnx4;
  bool ScrDeclPropProcMax = false;
  bool ComplDeclProp = false;
  bool ComplDeclProcMax = false;
  std::array<TCfgTab, 11> CfgTabs;  // see the Cfg* accessors
  TOptContest OptContest;
  TOptNrCrt OptNrCrt;
  TCfgTabNCA CfgTabNCA;
  TOptTabParc OptTabParc;
  TOptTabIdent OptTabIdent;

  TCfgTab& CfgTab1Anx2() { return CfgTabs[0]; }
  TCfgTab& CfgTab1UIAnx2() { return CfgTabs[1]; }
  TCfgTab& CfgTabFC1Anx2() { return CfgTabs[2]; }
  TCfgTab& CfgTabFC2Anx2() { return CfgTabs[3]; }
  TCfgTab& CfgTab2Anx2() { return CfgTabs[4]; }
  TCfgTab& CfgTab3Anx2() { return CfgTabs[5]; }
  TCfgTab& CfgTab45Anx2() { return CfgTabs[6]; }
  TCfgTab& CfgTabOpisAnx3() { return CfgTabs[7]; }
  TCfgTab& CfgTab1Anx4() { return CfgTabs[8]; }
  TCfgTab& CfgTab2Anx4() { return CfgTabs[9]; }
  TCfgTab& CfgTab3Anx4() { return CfgTabs[10]; }
  // The sections of the eleven layouts, in the order of CfgTabs.
  static const QStringList& CfgTabSections();

  TOptSectCad() : TOptSectCad(Defaults()) {}
  // Sets the defaults (a copy of one record built once).
  void Init();
  void ReadFromIniFile(const TIniFis* ini, const QString& section, const QString& sectionEC,
                       const QString& sectionNCRT, const QString& sectionNCA, const QString& sectionTP,
                       const QString& sectionTI);
  void WriteToIniFile(TIniFis* ini, const QString& section, const QString& sectionEC,
                      const QString& sectionNCRT, const QString& sectionNCA, const QString& sectionTP,
                      const QString& sectionTI) const;
  // Deletes every key the main section holds (and the old "NotaSubTipCopie");
  // sub-sections and the embedded records' sections stay.
  void DeleteKeysTromIniFile(TIniFis* ini, const QString& section) const;
  static QStringList KeyNames();

  bool GetSignPdfSC() const { return SavePDF && SignPdf; }
  double GetPageUtilWidth(int indexAnx) const;
  double GetFactScWidth(int indexAnx, bool scaleCol, double wTot) const;
  QString FilterObsPers(const QString& value) const;
  // excelAvailable: the spreadsheet application can be driven.
  int GetCountProces(int countImob, int countPers, bool saveShp, bool saveNrPostShp, bool signPdfSC,
                     bool signAnx2, bool signAnx3, bool signAnx4, bool excelAvailable = false) const;
  QString GetBlkNameNrSC() const { return OptBlkName(BlkNrSC); }
  QString GetBlkPathNrSC() const { return OptBlkPath(BlkNrSC); }
  QString GetBlkFileNameNrSC() const { return OptBlkFileName(BlkNrSC); }
  QString GetLayName(int index, int32_t sirSupUAT, int32_t siruta, const QString& numeUAT,
                     const QString& nrSect) const;
  QString GetDirNameAnx(int32_t sirSupUAT, int32_t siruta, const QString& numeUAT, const QString& nrSect,
                        const QString& tipAnexa, const QDate& dataLucr, bool addRectif) const;
  QString GetTextInfoSupl(const QString& sectNr, const QString& nrIE, const QString& nrCad,
                          const QString& nrCF, const QString& nrTarla, const QString& catNrParc,
                          const QString& nrTitlu, double supParc) const;
  QString GetTextIdentCad(const QString& nrIE, const QString& nrCad, const QString& nrCF) const;
  bool operator==(const TOptSectCad&) const = default;

 private:
  struct TBare {};
  explicit TOptSectCad(TBare) {}
  static const TOptSectCad& Defaults();
  void SetDefaults();
  template <class V, class Self>
  static void Keys(V& v, Self& o);
};

}  // namespace plovit::cadastre
