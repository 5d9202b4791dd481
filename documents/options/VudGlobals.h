// The program-wide values that the shared routines of the cadastral
// documentation read (address and name texts, area and coordinate checks,
// grids, the exchange-file import and export). The documentation options set
// them (TGenValueOptVUD::SetToGeneralUse); the last caller wins. They are
// touched on the user-interface thread only.
#pragma once

#include <QList>
#include <QString>

namespace plovit::documents {

// Case format of a text: unchanged, upper case, every word capitalised,
// sentence case, lower case.
enum TTextFormatType { tftNone = 0, tftUpcase = 1, tftTitle = 2, tftSentence = 3, tftLowcase = 4 };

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
extern TTextFormatType GNumePersTFT, GNumeStrTFT;
extern bool GWorkWithPts, GWorkTipActSpec, GSaveTipActSpec;
extern bool GAddActObsCGxml, GSortRegCGxml, GCnpCuiNecCGxml, GMutaObsPersCGxml, GSetAnDataActCGxml;
extern QString GFiltrMentParc;
extern bool GAutoCodPost, GPersCodPostNec, GFiltruAutCGxml, GFiltruNrActCGxml;
extern QList<double> GLstScPAD, GLstScPlnsRel;  // accepted plan scale denominators, in text order

// The separators of address, enumeration and name texts: SepAdr is chAdr
// followed by a blank unless chAdr is one blank (SepEnum likewise); SepFinEnum
// is chsFinEnum trimmed between two blanks, or chsFinEnum itself when it trims
// to nothing; SepPrenume and SepMarc are taken as they are.
void SetSepTexte(const QString& chAdr, const QString& chEnum, const QString& chsFinEnum,
                 const QString& chPrenume, const QString& chMarc);

// Every value back to what it is when the program starts.
void ResetVudGlobals();

}  // namespace plovit::documents
