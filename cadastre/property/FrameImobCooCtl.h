// The coordinates panel of the property frame without its widgets (module
// FrameImobCooCtl): the rows of the selected parcel's grid, the edited copy
// taken back, the points deleted, the outline and the land area asked of the
// CAD through the exchange file and their answers, all points renumbered and
// the point and segment marks of the views — over the frame's host interface.
//
// A request to the CAD remembers what it was for: the outline goes into the
// parcel that asked for it (not the one selected when the answer comes), the
// area into the land row that asked; when that parcel or row is gone, or the
// request was forgotten (the panel closed), the answer is dropped with a
// notice and nothing changes. A parcel whose points changed while the CAD
// was asked counts as gone.
#pragma once

#include <QString>
#include <functional>

#include "CooRows.h"
#include "FrameImobCooHost.h"

namespace plovit::cadastre {

class TImobile;

// True when the parcel is one of the work's parcels.
bool ParcelaIsInWork(const TImobile* work, const TParcela* parcela);

class TFrameImobCooCtl {
 public:
  explicit TFrameImobCooCtl(TFrameImobCooHost& host) : FHost(host) {}

  TFrameImobCooHost& Host() { return FHost; }

  // The grid of the selected parcel (empty without one).
  TCooRows GridRows(bool fixedDecimals) const;
  // The report label of the grid menu: "Parcela " or "Construcţia " and the
  // parcel's name; empty without a parcel.
  QString ReportLabel() const;

  bool CanDeletePoints() const;
  // Question 349; Yes empties the selected parcel's points.
  bool DeletePoints();
  // The accepted copy of the coordinates dialog into the selected parcel.
  void ApplyEditedParcela(const TParcela& edited, bool modified);
  // The inventory after its dialog accepted.
  void ApplyInventory(const TParcela& edited, bool modified);

  // "Renumerotaţi toate punctele lucrării": shown outside systematic mode,
  // enabled with named points and points in a parcel or the inventory.
  bool CanRenumberAll() const;
  // With a non-empty trimmed start name: every point renamed from it.
  bool RenumberAll(const QString& startName);

  // The requests: the exchange file gets the lines and the command goes to
  // the CAD. answerTo is the panel's own bus window, which stands for the
  // frame's window: the outline's lines are the application's main form
  // (answerTo when none is set), answerTo, named points "T"/"F" and "F"; the
  // area's answerTo twice and named points. The CAD answers an outline to the
  // second line and an area to the first, so both come back to answerTo.
  // Without a CAD window (searched from the owner's window), message 145 and
  // nothing else.
  bool RequestOutline(WindowHandle answerTo);
  bool RequestArea(WindowHandle answerTo);
  // The answer texts "POLY_SAVED" and "POLY_AREA"; the result is the code.
  qint64 OnCopyData(const QString& text, qint64 code);
  bool LoadPolyFromTmpFile();
  bool LoadAreaFromTmpFile();
  // The panel closes: answers still to come change nothing.
  void Forget();
  const TParcela* OutlineTarget() const { return FOutlineTarget; }
  bool AreaPending() const { return FAreaTarget != nullptr; }

  // Marks asked by check messages: a star of four segments through the
  // point (arms of half dLat) after a zoom to it; a segment after a zoom to it.
  void ZoomAndMarkTmpPoint(double x, double y, double dLat, double hecr, int32_t penColor);
  void ZoomAndMarkTmpLine(double x1, double y1, double x2, double y2, int32_t penColor);

  // What the widget shows: a notice that an answer was dropped (1 the
  // outline's parcel is gone, 2 the request was closed, 3 the area's row is
  // gone); the main form brought to the front after an answer.
  std::function<void(int)> OnDropped;
  std::function<void()> OnActivateMainForm;
  // Called right before the work's properties are changed (points edited,
  // deleted, renumbered, an outline or an area taken), so that the frame can
  // keep the change as one undo step.
  std::function<void()> OnBeforeChange;

 private:
  void BeforeChange() {
    if (OnBeforeChange) OnBeforeChange();
  }
  bool CadAvailable();
  bool Send(const QStringList& lines, const QString& command, WindowHandle answerTo);
  void AfterOutline(TParcela* p);
  TFrameImobCooHost& FHost;
  TParcela* FOutlineTarget = nullptr;
  // The target's points when it asked: a parcel in the same place of memory
  // with other points (the asking one deleted, another made) is not it.
  int32_t FOutlineChk = 0;
  bool FOutlineClosed = false;
  TParcela* FAreaTarget = nullptr;
  int FAreaRow = -1;
};

}  // namespace plovit::cadastre
