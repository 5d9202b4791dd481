// A sector table row's property without a window (module DescImobRows): the
// property a row's cells build when its description window opens (the row's
// own record wins), the bulk update of the editor's commands (the row's cells
// win) and the row texts a saved property gives back to the table.
//
// The row's columns: 1 the outline's entity identifier, 2 the land
// identifier, 3 measured area, 4 legal area, 5 street, 6 postal number, 7, 8,
// 9 the joined tarla, parcel and title numbers, 10 the property's CSV record.
#pragma once

#include <QString>

#include "SubParcela.h"

namespace plovit::cadastre {

class TImobil;
class TImobile;

// What a row and its sector give a property.
struct TRowSCInput {
  int IndexImprej = -1;   // the editor's fenced-property value, -1 none
  int IndexZonaCoop = -1; // the editor's cooperative-zone value, -1 none
  QString DefCategFol;    // the default land-use category code
  QString DefMentiuni;    // the default land note
  QString EntId;          // column 1
  QString SlegText;       // column 4
  QString Strada, NrPost; // columns 5, 6
  QString Tarla, Parcela, Titlu;  // columns 7, 8, 9
  QString Csv;            // column 10
  int32_t Siruta = 0;     // the sector's locality
  uint8_t DestSector = 0; // 0 extravilan, 1 intravilan, 2 mixed
  TLstParcPoint Outline;  // the row's outline points (none without one)
  QChar Sep = u',';       // the list separator of the records
};

// The row's property when its window opens; true when its CSV record now
// differs from the row's (the window then starts modified).
bool InitImobilFromRowSC(const TRowSCInput& row, TImobil& imob);
// The editor's bulk update of a row's property from the row's cells: the
// sector's address (in a mixed sector a property with a valid intravilan
// address of its own keeps its locality), the outline, the legal area, the
// rounding remainder of the total on the first arable, hayfield, orchard,
// vineyard, pasture or forest sub-parcel, the first sub-parcel's defaults.
void SetDescImobFromRowSC(const TRowSCInput& row, TImobil& imob);

// A multiple-cadastre row (the same columns, the description a whole work's
// CSV): the description completed where it lacks what the row gives (a
// property of imobType when it has none, the unit's address where a
// property's is not valid, the first property's land from the row) when its
// window opens; true when the record now differs from the row's.
bool CompleteDescImobFromRowCM(const TRowSCInput& row, uint8_t imobType, TImobile& work);
// The editor's bulk rebuild of a row's description from its cells, as the
// sector's (DestSector: the destination chosen in the editor); operType 255
// keeps the description's operation type.
void SetDescImobFromRowCM(const TRowSCInput& row, uint8_t operType, uint8_t imobType, TImobile& work);

// The texts a saved property writes into columns 3 to 9 of its row.
struct TRowSCTexts {
  QString Smas, Sleg, Strada, NrPost, Tarla, Parcela, Titlu;
};
TRowSCTexts RowTextsFromImobSC(const TImobil& imob);

}  // namespace plovit::cadastre
