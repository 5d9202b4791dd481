// The drawing and Google Earth side of the sector editor's window: the
// table saved into the CAD's drawing and read back from it, the numbers, the
// contour and the table of assigned numbers drawn there, the zoom to a row's
// entity, the identifier cell's polyline pick, and the rows shown in Google
// Earth.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "CadCmdSender.h"
#include "FrmRidAV.h"
#include "SCCadAnswers.h"
#include "SCWinDrawHost.h"

namespace plovit::cadastre::gui {

class TSCWinDraw {
 public:
  explicit TSCWinDraw(TSCDrawHost& host) : H(host) {}
  // The Google Earth file's save dialog a test puts in place (empty: the
  // system's); it gets the proposed name.
  std::function<QString(const QString& proposed)> GESaveDialog;
  // The CAD's command sender (made when first needed), the window's too.
  std::unique_ptr<TSendCadCmd> SendCad;
  // From a "+SaveImob " request until its "DONE": a save into the drawing
  // waits for its answer.
  bool EntAreDrawn = false;
  // The row an outline request was sent for; -1 while none is pending.
  TSCPolyRequest PolyRequest;

  // The sector number, the contour's and the label's layers, the labels'
  // scale and the editor's script and exchange files given to the message
  // window before it draws the contour.
  void CheckWindowDrawParams();
  // The drawing's data of a "GSC" start into the table (at the first
  // activation): true when records were read.
  bool LoadImobFromCadData();
  bool SaveDrawSCClick();
  // The numbers drawn in the CAD through Entities.lsp and "+DrawEnts ":
  // the current numbers, or the postal numbers of column 6 (message 155
  // when no row has one). False when nothing was sent.
  bool DrawNrCrtClick();
  bool DrawNrPostClick();
  // The postal numbers or all the properties for Google Earth: shown there
  // (save false) or saved into a KMZ file chosen in GESaveDialog. False
  // when nothing was written.
  bool ImobTotToGE(bool save);
  // The proposed name of a Google Earth file: the sector file's base name
  // (else the drawing's) with ".kmz", "NrPost - " before it for the postal
  // numbers; empty without either.
  QString ProposedGEFile(bool nrPost) const;
  // "+SelPlns " with the main form's and the editor's handles in the
  // exchange file (the CAD answers "PLNS_SAVED"); message 145 without a CAD.
  bool IdentCadPlnClick();
  // The sector's outer contour and the sector-number dialog over it (140
  // without a sector number, 100 without the block file, 141 without a
  // contour).
  bool DrawPlnsNrSCClick();
  // The table of assigned numbers written into Entities.lsp and "+drawtab "
  // (78 / 77 name the first row whose description is empty or does not
  // read, 729 without sub-parcels).
  bool DrawTabNCAClick();
  void UpdateDrawMenuStates();
  // The button of the identifier cell (column 1): the coordinates of the
  // row's outline in a view-only window; without an outline the drawing is
  // asked for a polyline ("+SelEntPoly ", the request in the exchange file;
  // 145 without a CAD). True when the request was sent.
  bool IdEntElipsisClickSC(int row);
  // The zoom in the drawing to the entity of a selected identifier cell
  // (column 1) while the drawing menu's zoom item is on; one zoom skipped
  // after the wheel moved the row. True when the zoom was sent.
  bool ZoomToRowEntitySC(int col, int row);
  void SetZoomSelSC(bool on);
  bool ZoomSelSC() const { return H.RememberedLayout().useZoomSelParc; }
  const QString& LastSelEntIdSC() const { return FLastSelEntId; }
  bool ToGE(bool nrPost, bool save);

 private:
  bool DrawNrSC(bool post);
  TSCDrawHost& H;
  QString FLastSelEntId;  // the entity last zoomed to
  QString FLastGEFile;
};

}  // namespace plovit::cadastre::gui
