// The drawing scripts of the plan sheets: one page format as an anonymous
// block that the user places, and the frames of a layout with their numbers
// and a named view per numbered sheet. Lengths are in drawing units (page
// lengths already multiplied by the scale factor). Every text goes through
// the script writer, which escapes it for LISP.
#pragma once

#include "FctRect.h"
#include "LspContainer.h"

#include <QString>

namespace plovit::cadastre {

// The named view of a sheet: the prefix and the number padded with "0" on
// the left to three characters.
QString PlnsViewName(const QString& prefix, const QString& number);

struct TPlnsPageDraw {
  double W = 0, H = 0;  // page
  double D = 0;         // arm of the corner marks
  double Gr = 0;        // frame thickness
  double MgLeft = 0, MgRight = 0, MgTop = 0, MgBottom = 0;
  QString LayPage, LayPlan;  // empty: the entities take the current layer
};
// False (nothing written) when the page is not positive.
bool WritePlnsPageScript(documents::TLspContainer& lsp, const TPlnsPageDraw& p);

struct TPlnsFramesDraw {
  double Gr = 0;    // frame thickness
  double Htxt = 0;  // number height; 0 writes no numbers
  bool MakeNr = true;
  int PosNr = 0;  // 0 centre, 1 top, 2 bottom; other values no text
  bool SaveView = true;
  QString ViewPrefix = QStringLiteral("PLAN_EXTRAV_");
  QString FontName, FontFile;  // empty name: no text style is made
  bool IsShx = false;
  int CadKind = 0;  // 2 uses "._-VIEW"
  double ZoomXmin = 0, ZoomYmin = 0, ZoomXmax = 0, ZoomYmax = 0;
  QString LayPage, LayPlan;
};
// False (nothing written) when there are no frames.
bool WritePlnsFramesScript(documents::TLspContainer& lsp, const TRectRealList& frames,
                           const TPlnsFramesDraw& p);

}  // namespace plovit::cadastre
