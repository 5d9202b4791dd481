// The limits of a UAT without widgets: the rules of the limits table (the
// kind of a row, its outline, the toolbar state, the consistency check
// before drawing or documents), the neighbours record of a UAT limit read
// from its cell (always with the comma, as it is stored), the side polygons
// built outside each boundary side from the bisectors of the outline, the
// place of each neighbour's name outside its side, and the default texts of
// the notations a limit adds.
//
// The limits table is the UAT work's limit store (TFileUAT::Limits()):
// column 1 the polyline handle with the outline as the row's outline,
// 2 the description, 3 the area, 4 the kind name, 5 the neighbours / the
// locality / the tarla numbers.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>

#include "MsgVUD.h"
#include "QuerySC.h"
#include "VecLimUAT.h"

class TPoly2D;

namespace plovit::cadastre {
class TImobile;
class TParcela;
class TWorkRowStore;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

inline constexpr int kLimColHandle = 1;
inline constexpr int kLimColDesc = 2;
inline constexpr int kLimColArea = 3;
inline constexpr int kLimColKind = 4;
inline constexpr int kLimColVec = 5;

// The five kind names, index 0..4.
QStringList LimitKindNamesUAT();
// The kind of a row: 0..4, -1 for an empty or unknown text ("Limită
// intavilan" of old files reads as 1).
int GetTipLimUAT(const TWorkRowStore& rows, int row);
// The row holds an outline (whatever its point count).
bool HasLstParcPoint(const TWorkRowStore& rows, int row);
// The row holds an outline with at least one point.
bool HasLimitPoints(const TWorkRowStore& rows, int row);
// A handle written in the limits table without its outline: drawn dimmed
// and explained by its hint.
bool IsHandleWithoutOutline(const TWorkRowStore& rows, int col, int row);
// The mouse hint over a data cell of the limits table (empty: none): for a
// handle without outline noCoords; a description or a kind that does not
// show whole (fits false) in full; an area with the area decimals plus two
// and in the display unit in brackets.
QString LimCellHintUAT(const TWorkRowStore& rows, int col, int row, const std::function<bool(const QString&)>& fits,
                       const QString& noCoords);

// The neighbours record of a UAT limit's cell: the stored CSV text, always
// with ",". An empty or unreadable text gives an empty record.
TVecLimUAT ReadVecLimCellUAT(const QString& cell);
QString WriteVecLimCellUAT(const TVecLimUAT& vec);

// ---- toolbar state for a row
struct TLimToolStateUAT {
  bool AddObs = false, AddNotare = false;      // H and K != 3
  bool RapIntrav = false, ChgAdrIntrav = false;  // H and K = 1
  bool ChkOutIntrav = false;                   // K = 1, or a kind set and some intravilan row with an outline
  bool SelImob = false;                        // H, or some row with an outline
  bool SelTarla = false;                       // K = 2
};
TLimToolStateUAT LimToolStateUAT(const TWorkRowStore& rows, int row);

// ---- the consistency check of the table before the limits are drawn or
// written into documents
struct TLimCheckUAT {
  bool Ok = true;
  int MsgNo = 0;   // the message shown
  QString Text;    // its text, the placeholders filled
  int Col = 0, Row = 0;  // the cell made current
};
// localityOf: the SIRUTA code of a locality of the UAT by its name (0: not
// of the UAT); null, or a UAT of unknown code (sirutaUAT 0), skips that test.
TLimCheckUAT IsValidDrawDate(const TWorkRowStore& rows, int32_t sirutaUAT,
                             const std::function<int32_t(int32_t, const QString&)>& localityOf);

// ---- side polygons of a UAT limit
// One polygon per side of the record, in its order: the band outside the
// side from the outer bisector point of its first vertex (at five times the
// larger extent of the outline), along the outline to its last vertex, to
// that vertex's outer bisector point. Its handle text is the neighbour's name
// (empty for an index outside the name list). A side whose first vertex is
// not on the outline gives an empty polygon.
std::vector<std::unique_ptr<TParcela>> BuildSidePolygonsUAT(const TParcela& limit, const TVecLimUAT& vec);
// The zones the marking pass takes (pointing into polys).
std::vector<TZoneSC> ZonesOfSidesUAT(const std::vector<std::unique_ptr<TParcela>>& polys);

// ---- the limits table's private clipboard payload ("Memory Stream GridLIM
// x64"): the block's width and height (signed 32-bit), then per cell, rows
// outer, a byte 1 and the outline in its stream form for a cell of column 1
// holding one, else 0.
struct TLimClipBlock {
  QString Text;        // the cells' texts, tabs between cells, line breaks after rows
  QByteArray Payload;
};
TLimClipBlock CopyLimBlock(const TWorkRowStore& rows, int left, int top, int right, int bottom);
// The block pasted with its top-left cell at (col, row) as one undo step: the
// texts, and from a payload of kind (cmtLim, cmtCM, cmtSC; cmtUAT with its
// file stamps read and left out) the outlines landing in column 1, their
// centroids computed. Cells beyond the table are left out. A payload that
// does not read pastes nothing and gives false with why set.
bool PasteLimBlock(TWorkRowStore& rows, int col, int row, const QString& text, TClipMemType kind,
                   const QByteArray& payload, QString* why = nullptr);
// The outlines of a pasted block (a multiple-cadastre, sector, UAT or limits
// payload read) put into the handle cells of the nRows pasted from (col, row),
// inside the caller's undo step; a cell without an outline empties its row's.
struct TUATClipPayload;
void AddObjectsFromClipboard(TWorkRowStore& rows, int col, int row, int nRows, TClipMemType kind,
                             const TUATClipPayload& objects);

// ---- the default texts a limit's notations start from ("..." filled per
// property for a UAT limit). kind 0: uatName; 1: the locality; 4: the
// description. Other kinds: both empty.
struct TLimTextsUAT {
  QString Part, Whole;  // text 1 (partly / one neighbour), text 2 (wholly / two)
};
TLimTextsUAT DefaultLimitTextsUAT(int kind, const QString& uatName, const QString& locality, const QString& desc);

// ---- a tarla limit joined from the land parcels of the properties found by
// tarla and parcel
struct TTarlaJoinUAT {
  std::vector<std::pair<double, double>> Outline;  // the joined outer ring, clockwise
  int Parcels = 0;  // land parcels of three points or more taken
  int ErrCode = 0;  // the outline routine's error (parcels that do not touch ...)
  // Joined without an error and into an outline of three points at least.
  bool Joined() const { return ErrCode == 0 && Outline.size() >= 3; }
};
// The land parcel (parcel 0) of every property, adjacent parcels merged into
// one outer outline.
TTarlaJoinUAT JoinTarlaParcelsUAT(const TImobile& found);
// The joined outline taken as a row's limit, one undo step: handle "0" (no
// drawing entity), the outline, its area.
void SetJoinedTarlaOutlineUAT(TWorkRowStore& rows, int row, const TTarlaJoinUAT& join);

// ---- the limits view: each row with points as a property of out, its
// land parcel the limit's outline in its kind's colour (a colour of its own,
// picked at random, for a selection), labelled along the X axis with the
// row's description ("T: " and the tarlale for a tarla), twice as high for a
// UAT limit; neighbours gets the parcel of each UAT limit whose neighbours
// cell names its sides.
void LimitsAsPropertiesUAT(const TWorkRowStore& limits, TImobile& out,
                           const std::function<void(const TParcela&, const TVecLimUAT&)>& neighbours);

// ---- the tarla cell: the tarlale of list it names (the cell split by the
// enumeration separator, blanks trimmed), and the cell written back from the
// ticks, in list order, joined by sep.
std::vector<bool> TarlaTicksUAT(const QStringList& list, const QString& cell, const QString& sep);
QString TarlaCellFromTicksUAT(const QStringList& list, const std::vector<bool>& ticks, const QString& sep);

}  // namespace plovit::cadastre::editing
