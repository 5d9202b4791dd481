// The documentation text globals (module VudGlobals): the constants and the
// program-wide values that the cadastral commands and the shared routines of the
// documentation read — separators of documentation texts, accepted plan scales,
// the documentation settings file, the systematic-cadastre and specific-deed-
// types switches, decimals and checks of areas and coordinates. InitVudGlobals
// sets them once at start, before any dialog; the documentation options replace
// several of them later (TGenValueOptVUD::SetToGeneralUse); the last caller
// wins. They are touched on the user-interface thread only.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace plovit::cadastre {

// Case format of a text: unchanged, upper case, every word capitalised,
// sentence case, lower case. The underlying type is fixed: a settings file
// may hold any number here, kept as stored and read through the getters.
enum TTextFormatType : int32_t { tftNone = 0, tftUpcase = 1, tftTitle = 2, tftSentence = 3, tftLowcase = 4 };

// ---- constants
inline constexpr char16_t ChSepBlank = u' ';        // default of the address separator
inline constexpr char16_t ChSepComma = u',';        // first list separator; scale lists
inline constexpr char16_t ChSepSemicolon = u';';    // second list separator; reference CSV files
inline constexpr char16_t ChSepBullet = u'\u2022';  // cells of a grid row stored as one value
inline constexpr char16_t ChSepEnDash = u'\u2013';  // default list mark
inline constexpr char16_t ChSepHyphen = u'-';
inline constexpr char16_t TxtSemicolonBlank[] = u"; ";
inline constexpr char16_t TxtCommaBlank[] = u", ";
inline constexpr char16_t TxtSi[] = u"\u015Fi";  // "şi", default final enumeration word
inline constexpr char16_t TxtHyphen[] = u"-";
// Replaces blanks where they may not stand (file names, search masks).
inline constexpr char16_t ChBlankReplacement = u'_';

// ---- properties and parcels
extern double DistMinPct;      // minimum distance between the points of a parcel, metres
extern int NrZecSup;           // decimals of parcel areas
extern int NrZecSupConstr;     // decimals of building areas
extern int NrZecSupUI;         // decimals of individual-unit areas
extern double ProcDifSupActe;  // allowed shortfall of the measured area against the deeds, %
extern double ProcMajSupActe;  // allowed excess of the measured area over the deeds, %
extern bool RoundCoo;          // coordinates read from files are rounded

// ---- documentation texts and editors
extern bool GMutaMouse;  // error messages move the mouse onto the control to fix
extern bool GAccGridTab; // grids created afterwards move between cells with Tab
extern QString SepAdr, SepEnum, SepFinEnum, SepPrenume, SepMarc;
// GNumeStrTFT is the letter case of street, district and place names.
extern TTextFormatType GNumePersTFT, GNumeStrTFT;
// GWorkTipActSpec is the specific-deed-types switch of the deed lookups: on for
// CP and multiple-cadastre works, the sector option for sector and UAT works.
extern bool GWorkWithPts, GWorkTipActSpec, GSaveTipActSpec;
extern bool GAddActObsCGxml, GSortRegCGxml, GCnpCuiNecCGxml, GMutaObsPersCGxml, GSetAnDataActCGxml;
// The ignored notes: lines of text; a parcel note containing one is dropped.
extern QString GFiltrMentParc;
extern bool GAutoCodPost, GPersCodPostNec, GFiltruAutCGxml, GFiltruNrActCGxml;
// Accepted plan scale denominators, in text order: the PAD plan (start 200,
// 500, 1000, 2000, 5000) and the building survey sheets (start 50, 100, 200, 500).
extern QList<double> AccScPADList, AccScPlnsRelList;
// A scale denominator within 1e-8 of an entry of AccScPADList (the PAD plan)
// or of AccScPlnsRelList (the building survey sheets).
bool IsAcceptedScale(double scale);
bool IsAcceptedReleveuScale(double scale);
// On while a sector or UAT editor runs, off in the CP and multiple-cadastre editors.
extern bool IsSystematicMode;
// The documentation settings file, opened in the program folder.
extern QString VudIniFileName;

// The separators of address, enumeration and name texts: SepAdr is chAdr
// followed by a blank unless chAdr is one blank (SepEnum likewise); SepFinEnum
// is chsFinEnum trimmed between two blanks, or chsFinEnum itself when it trims
// to nothing; SepPrenume and SepMarc are taken as they are.
void SetTextSeparators(const QString& chAdr, const QString& chEnum, const QString& chsFinEnum,
                       const QString& chPrenume, const QString& chMarc);

// Every value of this module back to what it is when the program starts.
void ResetVudGlobals();

// The start routine, called once by the program's start-up before any dialog:
// the values of ResetVudGlobals, the program number and date format ("."
// decimals, no grouping, dates dd.mm.yyyy), and the file-in-use prompts 3 to 6
// (rename, copy, move onto, move) from the questions 3040, 3031, 3032, 3033,
// which stay in Romanian whatever the language file says.
void InitVudGlobals();

}  // namespace plovit::cadastre
