// The outline reader and the LISP functions that measure outlines, narrow
// selection sets, find and delete point blocks, and divide a parcel outline
// through the one area divider.
#pragma once

#include "EntityAccess.h"
#include "VertexList.h"

namespace plovit::plugin {

// A POLYLINE, LWPOLYLINE or CIRCLE as a closed list in world coordinates
// with the entity's properties; the target is left as it was for any other
// entity (the caller tests its vertex count).
void ReadEntityOutline(const EntName& name, VertexList& target);

int QqFe(Host&, ArgReader&);
int QqAd(Host&, ArgReader&);
int QqEe(Host&, ArgReader&);
int QqKe(Host&, ArgReader&);
int QqFp(Host&, ArgReader&);
int QqDp(Host&, ArgReader&);
int QqCa(Host&, ArgReader&);
int QqDi(Host&, ArgReader&);
int QqDm(Host&, ArgReader&);
int QqDc(Host&, ArgReader&);

}  // namespace plovit::plugin
