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
#include "OptWorkVUD.h"
#include "PersAutVUD.h"
#include "SignInfoVUD.h"
#include "VudGlobals.h"

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

// The documentation kind of a caller: sporadic cadastre of one property,
// multiple cadastre, cadastral sector, administrative-territorial unit.
enum TModeVUD { tmCP = 0, tmCM = 1, tmSC = 2, tmUAT = 3 };

inline constexpr const char* kFileOptVUD = "VUD.ini";

// ---- drawing layers: LayDrawVUD.h; option records: OptWorkVUD.h
// ---- signing and the authorised surveyor: SignInfoVUD.h, PersAutVUD.h

// ---- the record

struct TGenValueOptVUD {
  TPersAut PersAut;
  documents::TDocsSignInfo DocsSign;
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
  // record as it is. The sector options come from "VUD SC options", or from
  // "VUD options" when the file has no "VUD GE options" (OptVUDOldLayout).
  void ReadFromIniFile(const TIniFis* ini);
  // Writes the option records of the documentation kinds to their sections
  // (the Google Earth options, the CP layer list and options, the works
  // register, the postal numbers, the multiple-cadastre, sector and UAT
  // records with their sub-sections); after a read from the old layout the
  // sector and Google Earth keys leave "VUD options" first. nullptr writes
  // nothing.
  void WriteRecordsToIniFile(TIniFis* ini) const;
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

// Saves the option records (WriteRecordsToIniFile), the collective sheet to
// "VUD FC options" and "VUD options"/"Version" into the options file, keeping
// its other sections. The file is replaced only by a complete new one: on
// failure it is left as it was and false comes back with the reason in *why.
bool SaveOptVUDRecords(const QString& fileName, const TGenValueOptVUD& options,
                       const TOptFoaiaCol& foaiaCol, int version, QString* why);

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

}  // namespace plovit::cadastre
