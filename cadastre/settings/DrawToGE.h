// What the user's Google Earth drawing options (OptDrawGE, kept in
// the documentation options file) make for the coordinate library: the
// drawing options and the properties of a parcel, a building or a point group.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QString>

#include "CoordixLib.h"
#include "OptDrawGE.h"

namespace plovit::cadastre {

enum TDrawImobType { ditDrawCP, ditDrawCM, ditDrawSC, ditDrawUAT };


// The records that cross into the coordinate library: the drawing-wide
// options, and the properties of a parcel or building and of a point group.
TGEDrawOptions GetGEDrawOptions(const TOptDrawGE& o, bool DrawNrPost);
TGEEntityProperties GetParcGEEntityProperties(
    const TOptDrawGE& o, TDrawImobType DrawImobType, const QString& NrParc,
    const QString& NrSectLucr, const QString& IdCad, const QString& NmPers,
    const QString& TextTitlu, const QString& TextTarla, const QString& TextParcela,
    const QString& SupActe, const QString& SupParc, const QString& PerParc,
    const QString& TextAdr, const QString& DestTeren, const QString& CategFol,
    const QString& IdCategFol, const QString& SubFolder, bool IsConstr, bool IsIntravilan);
TGEEntityProperties GetGrpPtsGEEntityProperties(const TOptDrawGE& o, const QString& GrpName,
                                                const QString& SubFolder, bool DrawNrPost);

// The Romanian defaults of a cadastral drawing: model, default names,
// captions by the kind of work (0 CP, 1 CM, 2 sector, 3 UAT) and folders.
void InitDrawGEDefaults(int kind, QString& ModelFile, int& ModelIndex, bool& UseReversed);

}  // namespace plovit::cadastre
