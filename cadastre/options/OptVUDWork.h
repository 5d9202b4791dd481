// The working copy of the documentation options dialog (module OptVUDWork):
// everything the dialog edits, without widgets — the options record, the
// collective sheet, the dialog's own grids and keys (attribute names, PDF
// print settings, generated files, model lists, PAD and survey-sheet values),
// the warning flags the pages show, the favourites lists and the pending reset
// of the two table-text sections — with the full load and the full save of an
// options file ("VUD.ini" or a ".GDCcfg" configuration). The dialog's pages
// move this copy to and from their controls (OptVUDPageHook in the ui part).
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "AttribTable.h"
#include "DocModels.h"
#include "GenValueOptVUD.h"
#include "PropPADVUD.h"

namespace plovit::cadastre {

inline constexpr int kOptVUDPageCount = 38;
inline constexpr int kOperTypeCount = 14;   // cadastral operation types 0..13
inline constexpr int kDefTipOperCad = 6;    // "Prima înregistrare imobil"

// One row of the generated-files grids ("FileType", "Dir", "Format", "Save" + row).
struct TFileGenRow {
  QString FileType, Dir, Format, Save;
  bool operator==(const TFileGenRow&) const = default;
};

// A favourites list as the file holds it: its count section (or, for the two
// mention lists, its one section) and its item sections, each with its keys
// in file order. Empty means "not changed in this dialog".
struct TFavSection {
  QString Name;
  QList<QPair<QString, QString>> Keys;
  bool operator==(const TFavSection&) const = default;
};
struct TFavList {
  QList<TFavSection> Sections;
  bool IsEmpty() const { return Sections.isEmpty(); }
  bool operator==(const TFavList&) const = default;
};

// The eleven favourites lists, in the order of the dialog's table.
inline constexpr int kFavListCount = 11;
struct TFavListDef {
  const char* CountSection;  // "Authorized favorites" ...
  const char* ItemPrefix;    // "AuthorizedFav" ...; nullptr for a mentions list (keys "Ment" + i)
};
const std::array<TFavListDef, kFavListCount>& FavListDefs();

// The 22 warning flags of the section "ShowMsg", in file order.
inline constexpr int kShowMsgCount = 22;
const std::array<const char*, kShowMsgCount>& ShowMsgKeys();

inline bool operator==(const TItemModel& a, const TItemModel& b) {
  return a.Path == b.Path && a.LstFileModel == b.LstFileModel;
}
inline bool operator==(const TItemTextePAD& a, const TItemTextePAD& b) {
  return a.NrAnexa == b.NrAnexa && a.TitluLin1 == b.TitluLin1 && a.TitluLin2 == b.TitluLin2 &&
         a.TitluLin2CU == b.TitluLin2CU;
}

struct TOptVUDWork {
  // The record: direct options and the option groups. The footnote holds real
  // TAB, LF and CR here (the file and the returned record hold escapes).
  TGenValueOptVUD Rec;
  TOptFoaiaCol FoaiaCol;

  // Page "Documentaţie cadastrală" and "Atribute".
  QString BlkNord = QStringLiteral("Nord1.dwg");
  double ScBlkNord = 0.25;
  std::array<QString, kAtribCount> Atrib;  // the names used in the models
  bool AtribModified = false;
  std::array<QString, 4> PrintPdf;  // DriverPdf, FormatA4, FormatA3, StilPrint

  // Page "Fişiere": generated files and model lists of types 0..13, parcel plan.
  std::array<TFileGenRow, 10> FisGenProg;
  bool FisGenProgModified = false;
  std::array<TItemModel, kOperTypeCount> Models;
  TItemModel ModelsPP;

  // Pages "PAD" and "Planşă releveu".
  int VAlignPAD = 3;
  std::array<QString, 3> FontsPAD;
  bool FontsPADModified = false;
  TPropPADValues PropsPAD = kPropPADDefaults;
  bool PropsPADModified = false;
  std::array<QString, 2> FontsPlnsRel;
  bool FontsPlnsRelModified = false;
  std::array<double, 11> PropsPlnsRel{};
  bool PropsPlnsRelModified = false;
  std::array<TItemTextePAD, kOperTypeCount> TextePAD;
  std::array<TFileGenRow, 2> FisPdfDxfPAD;
  bool FisPdfDxfPADModified = false;
  double ProcMinDes = 85, FactMinText = 0.85, MentWtxt = 0.9;
  int AlTxtColMent = 3, AlTxtDataV = 1;
  bool EvitDrawCar = false, DrawChenar = true, DrawNord = true, SplitOrizSemn = true, MergeMent = true,
       AvoidSacteZero = false, AddSerNrAutor = true, AddPfa = true, CentrLot = true;
  int SpLib_TabSup = 0, PozSp_TabSup = 1;
  bool UseFiltrExpDxf = true;
  double FactMinTextPlnsRel = 0.85, AutWtxtPlnsRel = 0.95;
  bool DrawChenPlnsRel = false, AddSerNrAutPlnsRelev = true, AddPfaPlnsRelev = true;
  QString NrAnexaPlnsRelev = QStringLiteral("18"), TitluLinPlnsRelev;

  // The four warning flags the general pages and the checks show.
  bool ShowMsgZec = true, ShowMsgProcMaxRedSup = true, ShowMsgProcMaxMajSup = true, ShowMsgAtribCom = true;

  // Favourites (FavListDefs order).
  std::array<TFavList, kFavListCount> Fav;

  // The defaults of pages 10 and 11 reset the two table-text sections of the
  // options file; the reset waits for OK (SaveAllOptVUD into the options file).
  bool ResetTextsPAD = false, ResetTextsPlnsRel = false;

  // Dialog-only values: the operation type the CP pages show, the box that
  // resets the silenced messages at OK, the switches for working with points
  // that OK of the command VUD writes into the configuration file.
  int TipOperCad = kDefTipOperCad;
  bool ResetMsg = false;

  // The design values of the dialog (equal to the defaults of every page).
  TOptVUDWork();
  bool operator==(const TOptVUDWork&) const = default;
};

// The attribute names of the built-in table.
std::array<QString, kAtribCount> DefaultAtribNames();
// The generated-files table, the PAD files table, the PAD and survey-sheet
// fonts and survey-sheet dimensions.
std::array<TFileGenRow, 10> DefaultFisGenProg();
std::array<TFileGenRow, 2> DefaultFisPdfDxfPAD();
std::array<QString, 3> DefaultFontsPAD();
std::array<QString, 2> DefaultFontsPlnsRel();
std::array<double, 11> DefaultPropsPlnsRel();
// The PDF print settings of a CAD kind (0..4; another kind is 4).
std::array<QString, 4> DefaultPrintPdf(int cadKind);
// The default models folder of an operation type (relative to the program
// folder, ends with "/"); of the parcel plan.
QString DefaultModelsPath(int operType);
QString DefaultModelsPathPP();

// The CAD kind the PDF print defaults use (4 while undetermined). Set by the
// runner from the CAD window it was started for; tests set it.
extern int OptVUDCadKind;
// The program folder the options dialog works against (relative model folders,
// block files, "VUD.ini"). Set by the runner and by ShowOptVUD's caller.
extern QString OptVUDProgFolder;
QString FileOptVUDPath();  // OptVUDProgFolder + "VUD.ini"

// The module state of the dialog.
extern bool OptVUDModal;
extern bool OptVUDUpdateCfg;
extern QString OptVUDCaleBlkSymb;
extern double OptVUDPagHchen;
// The page and the item the next dialog opens on (taken once, then -1 again;
// a negative value leaves the dialog's own choice).
extern int OptVUDStartPage, OptVUDStartItem;

// The outcome of a load: the version the file carries, whether it exists, and
// whether the version warning 594 is due (a file older than the program's
// version minus 1).
struct TOptVUDLoadInfo {
  int Version = 0;
  bool Exists = false;
  bool OldVersion = false;
};

// Reads an options file into the working copy (read-only; a missing file
// gives the read defaults). Keys marked "current" keep the working copy's
// value when missing. withFavorites merges the favourites of a configuration
// with those of the options file (nothing for the options file itself).
TOptVUDLoadInfo LoadAllOptVUD(TOptVUDWork& w, const QString& fileName, bool withFavorites,
                              int appVersion);

// Writes the working copy into an options file. saveAll writes the grids also
// when they were not modified; copyFavorites makes a configuration carry the
// favourites of the options file; saveFavorites writes the changed lists. The
// file is replaced only by a complete new one: false (and *why) when it could
// not be written, the old file then left as it was. freshFile builds the file
// from nothing (a configuration), else the other sections of the file stay.
// reported (when given) tells whether a failure was already shown to the
// user by the file's own error box, so that the caller does not show a second.
bool SaveAllOptVUD(const TOptVUDWork& w, const QString& fileName, bool saveAll, bool copyFavorites,
                   bool saveFavorites, int appVersion, QString* why, bool freshFile = false,
                   bool* reported = nullptr);

// A configuration file: refused onto the options file itself (canonical
// paths compared), built fresh, written beside and renamed.
bool SaveOptVUDConfig(const TOptVUDWork& w, const QString& fileName, bool copyFavorites, int appVersion,
                      QString* why, bool* reported = nullptr);

// A path against a folder: one with a drive or a root stays as it is, any
// other is taken inside base ("\\" read as "/").
QString OptAbsPath(const QString& path, const QString& base);

// The same file by canonical absolute paths (a missing file by its absolute path).
bool SameOptFile(const QString& a, const QString& b);

// Whether a file holds favourites (a "Count" above 0 in one of the 11 sections).
bool OptFileHasFavorites(const QString& fileName);

// The 22 process-wide show flags (true at start) and their reset: every flag
// true, the 22 keys written true into the options file (a failure ignored).
extern std::array<bool, kShowMsgCount> ShowMsgFlags;
void ResetHiddenMessages(const QString& optFile);
// Writes one flag at once ("ShowMsg"/key := value).
bool WriteShowMsgFlag(const QString& optFile, const QString& key, bool value);

// The record the dialog returns after OK: the working copy's record with the
// footnote escaped and the final-file name trimmed.
TGenValueOptVUD OptVUDResult(const TOptVUDWork& w);

}  // namespace plovit::cadastre
