// Property passes over the rows of one sector (unit QuerySC): the search by
// criteria and the passes that mark properties against limits (the UAT
// boundary, built-up areas, corridors, selected limits).
//
// A pass reads either the sector editor's table (through its row store, the
// land of a row drawn in the CAD held as the outline of the row) or a sector
// file held in memory by a TFileDocCad (its own table, the drawn outlines in
// LstPoly()). A pass never opens, locks or saves a file: the caller does.
// The lines go to the sector message list (MsgListSC.h); the group lines and
// the run counters belong to the caller, which keeps them over every file
// of one run. Every pass polls the continue flag before each row and still
// finishes its lines with their counts after a stop.
// User-interface thread only.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

#include "MsgListSC.h"

namespace plovit::cadastre {
class TFileDocCad;
class TFilterImob;
class TImobil;
class TRegistrationList;
class TImobile;
class TParcela;
class TPreparedLimit;
class TWorkProgress;
class TWorkRowStore;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

using sc::TMsgNodeSC;

// ---- masks
// Upper case with the Romanian diacritics folded and line breaks as blanks.
QByteArray FoldTextSC(const QString& text);
// A lone "*" matches any non-empty text; "*x*" contains x, "x*" begins with
// x, "*x" ends with x, otherwise equal. noCase compares the folded texts. An
// empty mask matches nothing.
bool MatchMaskSC(const QString& mask, const QString& text, bool noCase);
// The words joined with the documentation separators (", " and " şi ").
QString JoinWordsSC(const QStringList& words);

// ---- classification of a land parcel against a limit
enum class TPosSC { None, Inside, Cut, Outside };
struct TClassifySC {
  bool In = false, Out = false;
  TPosSC Pos() const {
    if (In && !Out) return TPosSC::Inside;
    if (In && Out) return TPosSC::Cut;
    if (Out) return TPosSC::Outside;
    return TPosSC::None;
  }
};
// in: a vertex of the parcel inside the limit (on its boundary too with
// margin); out: a vertex strictly outside; when out and not in, in follows
// from the sides crossing or from a vertex of the limit inside the parcel
// (a parcel that encloses a small limit overlaps it); refineOut: when in and
// not out, out follows from the sides crossing. A limit of fewer than three
// vertices, or a parcel without points, gives neither in nor out. Both
// bounding boxes must be current.
TClassifySC ClassifyParcelSC(const TParcela& parcel, const TParcela& limit, bool withMargin, bool refineOut);
// The same against a prepared limit: for many parcels against one limit.
TClassifySC ClassifyParcelSC(const TParcela& parcel, const TPreparedLimit& limit, bool withMargin, bool refineOut);
// Whether a limit can classify anything (three vertices at least).
bool LimitUsableSC(const TParcela* limit);

// ---- row sources
// One of the two: the editor's table (Grid) or a sector file in memory.
struct TRowSourceSC {
  TWorkRowStore* Grid = nullptr;
  TFileDocCad* File = nullptr;
  int RowCount() const;  // header included; 0 without rows
  QString GetCellSC(int col, int row) const;
  // A part of the row into the file's table only, written through the
  // row's record; the editor's table is never written.
  void SetPartFileSC(int row, const TImobil& part) const;
  void SetPartFileSC(int row, const TRegistrationList& part) const;
  // The drawn outline of the row as a parcel with its bounding box (file:
  // the outline polygon; table: a copy of the row's outline); none without
  // points.
  std::unique_ptr<TParcela> DrawnParcel(int row) const;
  // The table the rows are read from (the editor's, else the file's); its
  // typed records are read once and kept while the rows stay as they are.
  const TWorkRowStore* Store() const;
};

// Where the lines of one file bind (the UAT editor's row of the file and its
// path); the sector editor leaves them as they are.
struct TFileBindSC {
  bool SendToFileSC = false;
  int RowUAT = -1;
  QString FileSC;
};

// Stepped once per row; may be null.
using TProgressSC = TWorkProgress;

// The heading of a property: "Imobilul cu ID teren: …, Tarla: „…”, …".
QString ImobHeadTextSC(const TImobil& im);
// The same heading naming the land ID given (the row's own cell).
QString ImobHeadTextSC(const TImobil& im, const QString& idTeren);

// ---- the search by criteria
// The keys of the plain property criteria, row by row (the land's tarla,
// parcel and title items in capitals, its measured area and sub-parcel
// count, the land ID, whether the property was read): a search over these
// criteria compares them and goes through the whole row only for a property
// it lists. While the table's stamp (TWorkRowStore::RowsStamp) is the one
// the keys were checked at, they are taken as they are; otherwise each row's
// keys are read again once its cells are no longer the texts they were read
// from. So one index serves any number of searches over the same rows (and,
// read again, over other rows). A search given none makes its own.
class TCriteriaIndexSC {
 public:
  TCriteriaIndexSC();
  ~TCriteriaIndexSC();
  TCriteriaIndexSC(const TCriteriaIndexSC&) = delete;
  TCriteriaIndexSC& operator=(const TCriteriaIndexSC&) = delete;

  struct TRowKeys;
  // One tarla, parcel or title item of a row's land, in capitals; the items
  // of every row lie in one pool, row after row (their hashes in another).
  struct TItem {
    QString Text;
  };
  // The cells a row's keys were read from.
  struct TRowCells;
  // What the heading line of a listed row shows, read with its keys (the
  // land's title, tarla and parcel texts, its deed area and its box), so
  // that a search its keys decide lists the row without its whole record.
  struct TRowShown;
  // A row's keys as read from its property, before they enter the index.
  struct TRead;
  // Sized to the rows (the keys of rows beyond them are dropped); true when
  // every row's keys were checked at the rows' present stamp.
  bool Fit(const TWorkRowStore& rows);
  // The keys of the row of rows, read again when its cells changed.
  const TRowKeys& Keys(const TWorkRowStore& rows, int row);
  // The keys of every row from row from on read again where their cells
  // changed; many rows are read side by side on workers.
  void ReadRows(const TWorkRowStore& rows, int from);
  // The keys of the row as kept (after Fit said they are current).
  const TRowKeys& Kept(int row) const;
  // What the row's heading shows, read with the keys kept.
  const TRowShown& Shown(int row) const;
  // Every row's keys were checked while the rows' stamp was stamp.
  void CheckedAt(uint64_t stamp) { FStamp = stamp; }
  // How many rows' keys were read (again) so far.
  int ReadCount() const { return FReads; }
  const TItem* Items() const { return FItems.data(); }
  // The low halves of the items' hashes, item by item.
  const uint32_t* Hashes() const { return FHashes.data(); }
  // The land ID the row's keys were checked at.
  const QString& IdCell(int row) const;

  // Lookups over the kept keys of rows 1… (while every row's keys are
  // current): the rows of an item's hash in a field, of an area within
  // [lo, hi] (with every row whose area no range can bound), each ascending
  // and appended to out; how many rows before row were counted.
  struct TLookup;
  // The lookups made again when the keys were checked at another stamp.
  const TLookup& Lookup();
  void RowsWithHash(const TLookup& l, int field, uint32_t hash, std::vector<int32_t>& out) const;
  void RowsWithArea(const TLookup& l, double lo, double hi, std::vector<int32_t>& out) const;
  int CountedBefore(const TLookup& l, int row) const;

 private:
  void Compact();
  TRowCells& Slot(const TWorkRowStore& rows, int row);
  void Put(int row, const QString& imob, TRead& read);
  std::vector<TRowKeys> FRows;
  std::vector<TRowCells> FCells;
  std::vector<TRowShown> FShown;
  std::vector<TItem> FItems;
  std::vector<uint32_t> FHashes;
  size_t FLive = 0;  // the pool's items that belong to a row
  std::unique_ptr<TLookup> FLookup;
  uint64_t FLookupStamp = 0;
  uint64_t FStamp = 0;
  int FReads = 0;
};

// Lists every property of the rows that meets the filter's criteria (OR or
// AND per category), with the words of what it met; raises countFind per
// listed property and countAll per row whose property loaded. A non-empty
// sectNr lists under the sector line of the file (bound to the UAT editor's
// row and the file's cells). imobileSel (optional) receives a copy of the
// land of each listed property. index (optional) is the caller's kept keys
// of these rows. True when a property was listed.
bool BuildPropertyCriteria(const QString& sectNr, const TFilterImob* filterImob, TWorkRowStore* grid,
                           TFileDocCad* fileDocCad, TProgressSC* progress, const TFileBindSC& bind,
                           int& countFind, int& countAll, TImobile* imobileSel,
                           const std::atomic<bool>& continueFlag, TCriteriaIndexSC* index = nullptr);

// ---- marking passes over a sector file in memory (true: a property changed
// or, for the checks, was listed)
enum TLimNotationType { nltObs, nltNotare };
// The limit kinds of the UAT limit form.
enum TTipLimUAT { tluUAT = 0, tluIntravilan = 1, tluTarla = 2, tluSelectie = 3, tluCoridor = 4 };
enum TSelImobType { sitComplaAndPart, sitOnlySuprCompl, sitOnlySuprPart, sitOutAndPart, sitOutside };
enum TLimCheckIntravType { lciChkOutIntrav, lciChkRapIntrav, lciChgAdrIntrav };
// The limit polygons of a check (not owned), each with its bounding box.
using TLstParcele = std::vector<const TParcela*>;

// Clears the property observation containing containText (any observation
// when empty); lists each with the text removed.
bool ClearObsImobsInFileSC(const QString& containText, TFileDocCad& file, TProgressSC* progress,
                           const TFileBindSC& bind, int& countFind, int& countAll,
                           const std::atomic<bool>& continueFlag);
// Deletes every registration whose notes contain containText (nothing for
// an empty text).
bool ClearNotareImobsInFileSC(const QString& containText, TFileDocCad& file, TProgressSC* progress,
                              const TFileBindSC& bind, int& countFind, int& countAll,
                              const std::atomic<bool>& continueFlag);

// The groups of one marking run, kept by the caller over every file.
struct TGroupsSC {
  TMsgNodeSC Group = nullptr, GroupCut = nullptr, GroupOut = nullptr;
  int CountIn = 0, CountCut = 0, CountOut = 0;
  // A limit of fewer than three vertices was reported in this run (once).
  bool BadLimitNoted = false;
};
// A neighbour zone of the UAT limit: its polygon and the unit's name.
struct TZoneSC {
  const TParcela* Zone = nullptr;
  QString Name;
};
// Writes nota1/nota2 as an observation or a part-III notation into every
// property that the limit marks: the UAT limit (kind 0) where it crosses a
// property, the neighbours' names from the zones the property reaches; an
// intravilan limit (1) or a corridor (4) where it overlaps one (nota1 partly,
// nota2 wholly). Properties wholly outside the UAT limit are listed apart.
// A notation or observation already present is not written again.
bool AddNotareToImobsInFileSC(const QString& nota1, const QString& nota2, const QString& strLoc,
                              TLimNotationType notationType, int tipLimUAT, const std::vector<TZoneSC>& zones,
                              const TParcela* parcLim, TFileDocCad& file, TProgressSC* progress,
                              const TFileBindSC& bind, TGroupsSC& groups, int& countFind, int& countAll,
                              const std::atomic<bool>& continueFlag);
// The three intravilan checks against the limits of localities (the first
// limit only for the report and the address change).
bool CheckLimIntravInFileSC(const QString& strLoc, int32_t sirLoc, TSelImobType selImobType,
                            const TLstParcele& limits, TLimCheckIntravType checkType,
                            TFileDocCad& file, TProgressSC* progress, const TFileBindSC& bind, TGroupsSC& groups,
                            int& countFind, int& countAll, const std::atomic<bool>& continueFlag);
// Sorts the properties into wholly inside, cut and wholly outside the
// limits, listing those the mode asks for.
bool CheckLimSelectInFileSC(TSelImobType selImobType, const TLstParcele& limits,
                            TFileDocCad& file, TProgressSC* progress, const TFileBindSC& bind, TGroupsSC& groups,
                            int& countFind, int& countAll, const std::atomic<bool>& continueFlag);

}  // namespace plovit::cadastre::editing
