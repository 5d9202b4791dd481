// The UAT editor in step with the sector editors: the bus messages, the
// rows' data gathered from their files (a held file asked of its editor), the
// rows read again, the plan sheets' numbers from the CAD and the contests
// added from files. The part reaches the window through TRozIRISyncHost
// alone.
#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "RozIRISyncHost.h"
#include "UATHeldWork.h"
#include "UATMessages.h"

namespace plovit::cadastre::gui {

class TRozIRISync {
 public:
  explicit TRozIRISync(TRozIRISyncHost& host) : W(host) {}

  // The lines of an update of the rows from their sector files written into
  // the check window (when it is open); when rows were updated the work is
  // modified and its geometry checked again; then the totals.
  void ShowRowsUpdateUAT(const TUATUpdateAll& r);
  // The rows' data gathered from their files, a held file asked of the
  // sector editor that holds it (a silent one named, its row's data kept).
  TUATGatherResult GatherSectorData(TUATGatherKind kind);
  // After a sector file was rewritten here: the editor holding it told to
  // reload it (10018, then 10017 to the holder). The holder (0: none).
  WindowHandle NotifySectWinReload(const QString& file, const std::vector<WindowHandle>& windows);
  std::vector<WindowHandle> SectorWindows() const;
  // Every row read again from its file, reported in the check window; held
  // and unreadable files leave their rows as they were.
  void UpdateFromFilesClick();
  // The current row read again from its file, reported the same way.
  void UpdateRowClick();
  // "Identificaţi şi completaţi numere planşe": the plan sheets asked of the
  // CAD ("+SelPlns "); its answer "PLNS_SAVED" writes the numbers into every
  // sector file (UpdateNrPlnsFromCad; false when the user stopped it).
  void IdentCadPlnClick();
  bool UpdateNrPlnsFromCad(WindowHandle sender);
  // "Adaugă contestaţii din fişier după ID teren": the contests of chosen
  // sector files added to the properties of the rows' files with the same
  // land identifier, reported in the check window; the dialog (replaced by
  // the tests) gets the folder and answers the chosen files.
  void AddContestFromFileClick();
  std::function<QStringList(const QString& dir)> ContestFilesDialog;

  // A file a sector editor holds read from that editor's own data (its
  // unsaved edits included); false with why when it could not be.
  bool ReadHeldFile(const QString& file, TFileDocCad& work, QString& why);

  // Used by the window and its other parts.
  qint64 OnInstanceMessage(const CopyDataMessage& m);

 private:
  TRozIRISyncHost& W;
  // The rows read again from their files as one undo step: row, else
  // (row 0) every row.
  TUATUpdateAll UpdateRows(int row);
  // Messages sent to another window from this one.
  std::function<SendResult(WindowHandle, quint64, const QString&, int)> SendHook();
};

}  // namespace plovit::cadastre::gui
