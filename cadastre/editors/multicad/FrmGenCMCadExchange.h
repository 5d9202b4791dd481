// The exchange of the multiple-cadastre window with the CAD and Google Earth:
// the table and the postal numbers drawn, the works shown or saved for Google
// Earth, the zipped parcels, the zoom to a row and its polyline asked. Made by
// the window, which it knows through TCMCadExchangeHost alone.
#pragma once

#include "FrmGenCM.h"

namespace plovit::cadastre::gui {

class TCMCadExchange {
 public:
  explicit TCMCadExchange(TCMCadExchangeHost& host) : W(host) {}

  // The selected rows' entities deleted from the drawing by the CAD side
  // ("+DelEntImob "); false (told) without a CAD or when the exchange file
  // could not be written.
  bool DelSelEntFromDwgClick();
  // The whole table drawn in the CAD's drawing: the script written for it,
  // then "+SaveImob " sent; false (told) without a CAD or when a check or
  // the script failed.
  bool SizeButtonSaveDrawCMClick();
  // ---- the drawing's commands and the table's own drawing (FrmGenCMDraw.cpp)
  // The postal numbers drawn in the CAD: the script written, "+DrawEnts " sent.
  bool DrawNrPostClick();
  // The works or their postal numbers shown in Google Earth, or saved into
  // the file GESaveDialog chooses; PrepareOutputGE is their common start
  // (the notice, the table's check with the land points when asked, the
  // work header refreshed): false when the command is not to go on.
  bool DrawImobTotToGEClick();
  bool DrawNrPostToGEClick();
  bool SaveImobTotToGEClick();
  bool SaveNrPostToGEClick();
  bool PrepareOutputGE(bool landPoints);
  std::function<QString(const QString& proposed)> GESaveDialog;
  // The land parcels of the selected whole rows (else of all rows) saved as
  // one zipped DXF into the file ZipDxfDialog (else the save dialog) names.
  bool SaveParcZipDxfClick();
  std::function<QString(const QString& proposed)> ZipDxfDialog;
  // A polyline of the drawing asked for the row ("+SelEntPoly "); its answer
  // ("POLY_SAVED", taken by the message handler) goes to that row.
  bool SelPolyFromCadCM(int row);
  // The CAD zoomed to the row's column-1 handle and the entity selected
  // while the zoom button is down; true when the command was sent.
  bool ZoomToRowEntity(int col, int row);
  bool CheckLandPointsCM(bool landPoints = true);
  // The works (nrPost false) or their postal numbers shown in Google Earth
  // (save false) or saved, after PrepareOutputGE.
  bool OutputToGECM(bool nrPost, bool save);
  QString FLastFileZipDxf;
  QString FLastGEFile;
  // What the CAD's answers settle, as the window's message handler takes
  // them: the table being drawn (until "DONE"), the row a polyline was asked
  // for (until "POLY_SAVED"), the rows a delete request named (until
  // "DELETED"; {-1, -1}: none asked, the answer takes the selection).
  bool FEntAreDrawn = false;
  TCMPolyRequest FPolyRequest;
  int FDelRequestTop = -1, FDelRequestBottom = -1;
  // The handle of the entity last zoomed to.
  QString LastSelEntId() const { return FLastSelEntId; }

 private:
  // The CAD brought forward and cmd sent to it (the sender made at its first use).
  void SendToCadCM(const QString& cmd);
  TCMCadExchangeHost& W;
  QString FLastSelEntId;
};

}  // namespace plovit::cadastre::gui
