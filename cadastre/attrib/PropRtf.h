// The RTF texts made of the property model (module PropRtf), beside the
// attribute interpreter that fills them into the documents: the row of the
// table of areas by destination and use category of a property, the table of
// a parcel's points, the area-calculation and coordinate-inventory reports of
// a work, and the ticked lists of the supplementary information. The model
// itself writes no document.
#pragma once

#include "InfoSupl.h"
#include "SubParcela.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace plovit::documents { class TRtfWriter; }
namespace plovit { class TStringList; }

namespace plovit::cadastre {
class TImobil;
class TImobile;
class TParcela;
}  // namespace plovit::cadastre

namespace plovit::cadastre {

// The table row of the property's land: ten cells, each escaped, ";" a new
// paragraph; empty without land.
QString GetRtfRowTabDestCat(const cadastre::TImobil& imob, const TStringList* LstAllTP);

// The points of the parcel with their side lengths, the area and the
// perimeter (column widths Wcol, at least four).
void SaveToRtfWriter(const cadastre::TParcela& parc, documents::TRtfWriter* W, const QString& DenAxa1, const QString& DenAxa2,
                     bool WriteHeaderTab, bool FillHeaderTab, const QList<double>& Wcol, double SpUpDown);

// The reports of a work. Numbers take the locale's separators with
// UseThousSep for the report only: the program format is back on every way
// out. Nothing is written for an empty list.
void SaveCalcSupToRtfWriter(const cadastre::TImobile& list, const QString& SysCooName,
                            const cadastre::TLstParcPoint& LstPointZonaRT, bool WriteHeaderTab, bool FillHeaderTab,
                            bool AddCategFol, bool AddTarPar, bool AddExtrav, bool AddIntrav, documents::TRtfWriter* W);
bool SaveCalcSupToRtfFile(const cadastre::TImobile& list, const QString& FileName, const QString& SysCooName,
                          const cadastre::TLstParcPoint& LstPointZonaRT, bool WriteHeaderTab, bool FillHeaderTab,
                          bool AddCategFol, bool AddTarPar, bool AddExtrav, bool AddIntrav);
// The coordinate inventory: the distinct points of the inventory and of
// every parcel (same place and label kept once).
void SaveInvCooToRtfWriter(const cadastre::TImobile& list, const QString& SysCooName, bool WriteHeaderTab,
                           bool FillHeaderTab, bool AddCategFol, bool AddTarPar, bool AddExtrav, bool AddIntrav,
                           bool OnlyTable, documents::TRtfWriter* W);
bool SaveInvCooToRtfFile(const cadastre::TImobile& list, const QString& FileName, const QString& SysCooName,
                         bool WriteHeaderTab, bool FillHeaderTab, bool AddCategFol, bool AddTarPar, bool AddExtrav,
                         bool AddIntrav);

// The ticked lists of the supplementary information.
QString GetRtfListObiecte(const cadastre::TObiectAct& o);
QString GetRtfListObiecte(const cadastre::TObiectInscr& o, uint8_t operType, const QString& notaText);
QString GetRtfText(const cadastre::TObiectDecl& o, cadastre::TObiectDeclType t);

}  // namespace plovit::cadastre
