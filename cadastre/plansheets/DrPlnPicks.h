// The outlines of the plan sheets dialog picked in the CAD: the request lines
// written to the exchange file before "+SelEntPoly " is sent, and the taking
// of the "POLY_SAVED" answer's outline record into the zone or the cut zones.
// Each pick gets a new tag, so the change key sees a picked-again outline.
#pragma once

#include "Geometry.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <vector>

namespace plovit::cadastre {

// The main form's and the dialog's window handles as decimal numbers, then
// "F" and "T".
QStringList PolyPickRequestLines(quint64 mainFormHandle, quint64 dialogHandle);

struct TDrPlnOutlines {
  TPoly2D Zona;
  QUuid ZonaTag;
  std::vector<std::unique_ptr<TPoly2D>> Cuts;
  std::vector<QUuid> CutTags;

  // The answer to a pick. For the zone: when the record was read, a zone of
  // fewer than three vertices is emptied, its extents are recomputed and it
  // gets a new tag. For a cut zone: appended with a new tag when read with
  // more than two vertices, otherwise dropped. True when something changed.
  // The caller cancels a running layout first.
  bool TakePolySaved(bool forZone, const QString& exchangeFile);
  void ClearCuts();
  TLstPoly2D CutList() const;
};

}  // namespace plovit::cadastre
