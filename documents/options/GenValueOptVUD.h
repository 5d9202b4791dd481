// The documentation options record: every option of the cadastral
// documentation (authorised surveyor, signature placements, number formats,
// text separators, area and coordinate checks, layers, the behaviour of the
// editors) and one sub-record per documentation kind. The options live in the
// documentation options file "VUD.ini" in the program folder, in sections
// whose names begin with "VUD"; saved options configurations have the same
// layout. This module only reads them: the options dialog writes them.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

#include "OptDrawGE.h"
#include "PersAutVUD.h"
#include "SignInfoVUD.h"
#include "VudGlobals.h"

namespace plovit {
class TIniFis;
}

namespace plovit::documents {

// The documentation kind of a caller: sporadic cadastre of one property,
// multiple cadastre, cadastral sector, administrative-territorial unit.
enum TModeVUD { tmCP = 0, tmCM = 1, tmSC = 2, tmUAT = 3 };

inline constexpr const char* kFileOptVUD = "VUD.ini";

// ---- drawing layers

struct TItemLay {
  QString Nume;       // layer name
  int Cul = 7;        // CAD colour index
  double Gros = -1;   // line weight in mm, -1 the layer default
  QString Cont;       // what the layer holds
  bool operator==(const TItemLay&) const = default;
};

struct TLstLayDraw {
  QList<TItemLay> Items;
  // The list becomes a copy of the table's first highest + 1 entries.
  void Init(const TItemLay* table, int highest);
  // The numbered keys "LayNume", "LayCul", "LayGros" over the current items;
  // a missing key keeps the current value.
  void ReadFromIniFile(const TIniFis& ini, const QString& section);
  bool operator==(const TLstLayDraw&) const = default;
};

// The five layers of the sporadic-cadastre drawings.
extern const TItemLay kLayDrawCP[5];

// ---- signing and the authorised surveyor: SignInfoVUD.h, PersAutVUD.h

// ---- option groups of the documentation kinds

struct TOptNrPost {
  int TipPoz = 5;
  double ProcDistEti = 50, DistLim = 3;
  QString BlkNrPost, AtribNrPost;
  double LngMaxAtr = 5;
  QString NoText;
  TTextFormatType CsvTFT = tftTitle;
  int CsvNrZec = 0;
  QString ChCsv;
  bool AddDenCol = true;
  TOptNrPost() { Init(); }
  void Init();
  void ReadFromIniFile(const TIniFis& ini, const QString& section);
  bool operator==(const TOptNrPost&) const = default;
};

struct TOptDocCadCP {
  bool ExtAllNode = true, SelFirstErr = true, OrdMsgErrTip = false, ClearCPxml = true,
       ClearRtf = true, ClearDxf = true, ClearZip = true, ClearPdf = false, SavePdfPAD = false;
  void Init() { *this = TOptDocCadCP(); }
  void ReadFromIniFile(const TIniFis& ini, const QString& section);
  bool operator==(const TOptDocCadCP&) const = default;
};

// The works register: which columns it has, in which order, and the name of
// its table. TipInfo names what a column holds (0 none, 1 work number ... 27
// remarks).
struct TItemColRegLucr {
  QString ColName;
  int TipInfo = 0;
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
  // Init, then at most 27 columns of "NrColRegLucr" from "ColName<i>"
  // (quoted), "TipInfo<i>", "Utilizat<i>", and "NumeTab". A content number
  // outside 0..27 keeps the column's default.
  void ReadFromIniFile(const TIniFis& ini, const QString& section);
  // The program fills the column (contents 1 to 16 and 24 to 26).
  bool ItemIsUsedToCompl(int index) const;
  bool operator==(const TOptRegLucr&) const = default;
};

// The multiple-cadastre, UAT and sector groups hold here the options the
// shared routines read; their editors' own options come with those editors.
struct TOptCadMulti {
  bool WorkWithPts = false;
  void Init() { *this = TOptCadMulti(); }
  void ReadFromIniFile(const TIniFis& ini, const QString& section);
  bool operator==(const TOptCadMulti&) const = default;
};

struct TOptUAT {
  bool WorkWithPts = false;
  void Init() { *this = TOptUAT(); }
  void ReadFromIniFile(const TIniFis& ini, const QString& section);
  bool operator==(const TOptUAT&) const = default;
};

struct TOptSectCad {
  bool WorkWithPts = false, WorkTipActSpec = false, SaveTipActSpec = true, AddActObsCGxml = true,
       SortRegCGxml = true, CnpCuiNecCGxml = true, MutaObsPersCGxml = true,
       SetAnDataActCGxml = false;
  QString FiltrMentParc = QStringLiteral("localizare");  // lines separated by CR LF
  void Init() { *this = TOptSectCad(); }
  // The main section holds these options; the contest register, numbering,
  // table and identification sections belong to the sector editor.
  void ReadFromIniFile(const TIniFis& ini, const QString& mainSection, const QString& contestSection,
                       const QString& nrCrtSection, const QString& cfgTabNcaSection,
                       const QString& tabParcSection, const QString& tabIdentSection);
  bool operator==(const TOptSectCad&) const = default;
};

// ---- the record

struct TGenValueOptVUD {
  TPersAut PersAut;
  TDocsSignInfo DocsSign;
  int NoDecArea = 0, NoDecConstr = 0, NoDecUI = 0;
  bool ImpFixCoo = false;
  double DminPct = 0, ProcMaxRedSup = 0, ProcMaxMajSup = 0, ProcIntvSup = 0;
  QString FontHbDr;
  double HtxtHbDr = 0, WtxtHbDr = 0;
  QString ChAdr, ChEnum, ChsFinEnum, ChPrenume, ChMarc;
  int NumePersTFT = tftTitle, NumeStrTFT = tftTitle;  // stored as read, unchecked
  TLstLayDraw LstLayDrawCP;
  bool LockLayCarPAD = false;
  uint32_t CulBkgDraw = 0;
  bool MutaMouse = false, AccGridTab = false, AddAdrTarPar = false, AddCategFolCP = false,
       AddCategFolSC = false, AddAdrExtrav = false, AddAdrIntrav = false, AutoCodPost = false,
       PersCodPostNec = false, OpenDirSaved = false, VerDateExporXml = false,
       FiltruAutCGxml = false, FiltruNrActCGxml = false;
  int SpMemHist = 0;
  bool ConfirmScriePestePP = false, SaveFileBakCP = false, ComplSaveCP = false,
       ConfirmScriePesteCP = false, SaveFisGenProgCP = false, OpenPdfDocFinCP = false,
       SignPADCP = false, SignDocFinCP = false;
  QString FootnoteGDPR, FisDocFinCP, AccScPAD, AccScPlnsRel;
  TOptNrPost OptNrPost;
  TOptDrawGE OptDrawGE;
  TOptRegLucr OptRegLucr;
  TOptDocCadCP OptDocCadCP;
  TOptCadMulti OptCadMulti;
  TOptSectCad OptSectCad;
  TOptUAT OptUAT;

  TGenValueOptVUD() { Clear(); }
  // Every field zero, empty or false (the surveyor too), the two case formats
  // tftTitle, the five default layers and each option group at its defaults.
  void Clear();
  // Reads every option from an open settings object; nullptr leaves the
  // record as it is.
  void ReadFromIniFile(const TIniFis* ini);
  // Reads the options file (read-only: the file is never written back).
  // A missing file gives the defaults; a failure while reading leaves what
  // was read up to there.
  void ReadFromIniFile(const QString& fileName);
  // Copies options into the program-wide values (VudGlobals.h) for the given
  // documentation kind.
  void SetToGeneralUse(int modeVUD) const;

  bool GetSignRegCad() const;
  bool GetSignOpisAlfa() const;
  bool GetSignFisaDate() const;
  bool GetSignFilesSC(bool signPdfSC) const;
  bool GetSignPadCP() const;
  bool GetSignDocCadCP() const;

  bool operator==(const TGenValueOptVUD&) const = default;

 private:
  struct NoInit {};
  explicit TGenValueOptVUD(NoInit) {}
};

// The built-in personal-data notice of the documents (real TAB and CR LF).
QString DefaultFootnoteGDPR();

// The last read found settings written before the Google Earth and sector
// options had sections of their own.
extern bool OptVUDOldLayout;

// The program-wide options value.
extern TGenValueOptVUD GenValueOptVUD;

// Before the drawing data are updated (code UPI): GenValueOptVUD is read from
// "VUD.ini" in programFolder and made current for the multiple-cadastre, UAT
// and sector kinds, in this order (the sector kind decides the kind-dependent
// values).
void LoadOptVUDForGeneralUse(const QString& programFolder);

}  // namespace plovit::documents
