// The cadastral renumbering dialog without its widgets: a working copy of
// the caller's outlines and identifiers (one property per drawable row),
// the bands over it, the start number, the search of an identifier, and the
// list of new identifiers the caller writes into its table on Save.
//
// The caller's table is read when loading and written only by
// ApplyRenCadSave: the working copy may be numbered, turned and searched any
// number of times without touching it.
#pragma once

#include "EditingNames.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

#include "BandRenumber.h"
#include "GenValueOptVUD.h"

namespace plovit::cadastre {
class TImobile;
class TWorkRowStore;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

inline constexpr int kRenCadOutlineColor = 0x00FF0000;  // blue (red in the lowest byte)
inline constexpr int kRenCadBuiltUpColor = 0x00D30094;  // violet, RGB 148, 0, 211

// The text colour of an outline over a background: the average of the
// outline colour and the inverse background colour, averaged with white,
// channel by channel.
int32_t RenCadTextColor(int32_t outline, int32_t background);

// One row's new identifier, as Save writes it.
struct TRenCadSave {
  int row = 0;
  QString oldId, newId;
};

// What the start-number prompt answered.
struct TRenCadRun {
  int Message = 0;    // 168: not a whole number from 1 on; nothing numbered
  int Numbered = 0;   // properties that took a number
  bool Stopped = false;
  bool Overflow = false;
};

class TRenCadSCModel {
 public:
  explicit TRenCadSCModel(TModeVUD mode = tmSC, int colId = 2);
  ~TRenCadSCModel();
  TRenCadSCModel(const TRenCadSCModel&) = delete;
  TRenCadSCModel& operator=(const TRenCadSCModel&) = delete;

  TModeVUD Mode() const { return FMode; }
  int ColId() const { return FColId; }
  // The view's background colour (for the text colours and the arrow).
  void SetBackground(int32_t bk) { FBackground = bk; }
  int32_t Background() const { return FBackground; }

  // The working copy from the rows: in mode tmSC a row's description
  // (column 10) when it reads with a land parcel of points, else the
  // row's outline (column 1); rows with neither are left out. The copy is
  // moved to its extent's centre and the rotation starts at 0. The number
  // of properties loaded.
  int Load(const TWorkRowStore& rows);
  TImobile& WorkingCopy() { return *FImobile; }
  const TImobile& WorkingCopy() const { return *FImobile; }
  int Count() const;

  TBandParams Params;
  // Bands rebuilt from Params over the working copy's extent.
  void BuildBands();
  const TBandDisplay& Bands() const { return FBands; }
  // The renumber button: at least one property and a band width above 0.
  bool CanRenumber() const;
  // Rotation field's value (cumulative on the working copy).
  void SetRotation(double deg);
  double Rotation() const { return FRotation.Last(); }

  // The numbering from a typed start text (kept as LastStartNr, cleared
  // when invalid: message 168).
  TRenCadRun Renumber(const QString& startText, const std::atomic_bool* stop = nullptr,
                      const std::function<void(int, int)>& progress = {});
  const QString& LastStartNr() const { return FLastStartNr; }
  bool HasNumbered() const { return FHasNumbered; }

  // The properties whose identifier equals text, letters a to z in any
  // case (working-copy indices); empty for a blank text.
  QList<int> Find(const QString& text) const;
  // The message when nothing is found (3019, tmUAT 3020).
  int NotFoundMessage() const { return FMode == tmUAT ? 3020 : 3019; }
  // Where the view goes for a found property: the label position, else the
  // centroid; the width the smaller of the parcel's diagonal and shown.
  void FindTarget(int index, double shownWidth, double& x, double& y, double& width) const;

  // Every land parcel's centroid recomputed (point order kept).
  void RepositionLabels();

  // Every loaded row with its identifier, changed or not.
  QList<TRenCadSave> SavePlan() const;

  // The prompts and messages of the mode.
  QString StartPrompt() const;
  QString FindCaption() const;
  QString FindPrompt() const;
  QString NotFoundText(const QString& typed) const;

  // What the dialog remembers for the rest of the process.
  static double RememberedWidth();
  static int RememberedCorner();
  static void Remember(double width, int corner);

 private:
  TModeVUD FMode;
  int FColId;
  int32_t FBackground = 0x00FFFFFF;
  std::unique_ptr<TImobile> FImobile;
  TBandDisplay FBands;
  TBandRotation FRotation;
  QString FLastStartNr;
  bool FHasNumbered = false;
  QStringList FOldIds;  // the identifiers as loaded, per property
};

struct TRenCadApply {
  int Cells = 0;           // identifier cells written
  int Renamed = 0;         // data sheets renamed on disk
  QStringList NotRenamed;  // "row: why" for a sheet left as it was
};
// The plan written into the rows: each identifier cell through a recorded
// change; in mode tmSC with renFiles the data sheet of each row renamed
// after its new identifier and the description taking the new name. The
// renames are recorded in the undo step the caller holds open, so that its
// undo renames every file back; a rename that fails leaves the file and the
// description as they were and is reported (also on stderr).
// afterRow runs for every row whose identifier changed, once its cells are
// written (the sector editor rebuilds the row's description there).
TRenCadApply ApplyRenCadSave(TWorkRowStore& rows, int colId, const QList<TRenCadSave>& plan, bool renFiles,
                             TModeVUD mode = tmSC, const std::function<void(int row)>& afterRow = {});

}  // namespace plovit::cadastre::editing
