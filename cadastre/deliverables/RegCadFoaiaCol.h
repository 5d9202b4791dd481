// RegCadFoaiaCol: the collective sheet of a condominium (annex 19), written
// for one building parcel with individual units: the collective land-book
// heading, the building's address, cadastral number and land area, one row
// per unit with the section, staircase and level cells merged over the
// units that share them, the totals row, the common parts and the signature
// block of the surveyor and of the receiving inspector.
//
// The merge rule and the signature widths are shared with the collective
// sheet page of the register of individual units (RegCadUI).
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <vector>

#include "FctMat.h"

namespace plovit::cadastre {
class TFileDocCad;
class TParcela;
struct TIUinfo;
}  // namespace plovit::cadastre

namespace plovit::cadastre {

struct TOptFoaiaCol;

namespace regcad {

// The vertical merges of the section, staircase and level columns of one
// unit row: First opens a merged block (the cell keeps its text), Cols
// merges (a merged cell that does not open a block continues the block
// above and carries no text). A staircase merges only inside a merged
// section, a level only inside a merged staircase; the last unit never
// opens a block.
struct TUnitMerge {
  std::vector<bool> First, Cols;
  // Whether column c (0 to 2) continues a block and so carries no text.
  bool Continues(int c) const { return Cols[size_t(c)] && !First[size_t(c)]; }
};
std::vector<TUnitMerge> UnitMerges(const QList<cadastre::TIUinfo>& units);

// The three columns of the signature table: 78 mm, the rest and 68 mm of
// the table's width, no wider than the usable width of the page; when that
// leaves less than 146 mm, the three shares of 78, 37 and 68 mm of it, so
// the table never passes the right margin and no column is of negative width.
TExtendedArray SignatureWidths(double tableWidth, double usableWidth);

}  // namespace regcad

// Writes the collective sheet of parcC as an RTF file. True when written or
// when there is nothing to write (no building, a land parcel or a building
// without units: no file). False when the layout CfgTabAnxFC does not have
// its ten columns (the user is told; no file) or the file could not be
// written (reported by the writer; no half file). supTeren is the land area
// already formatted.
bool SaveFoaiaColectiva(const cadastre::TFileDocCad& work, const QString& nrCad, const QString& supTeren,
                        const QString& fileNameRtf, const QDate& dataLucr, const TOptFoaiaCol& opt,
                        const cadastre::TParcela* parcC);

}  // namespace plovit::cadastre
