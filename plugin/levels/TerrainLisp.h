// The terrain model's LISP functions: loading the faces of a selection set
// and the model's lowest and highest level, drawing its level lines, and
// draping lines and points onto it.
#pragma once

#include "PluginCore.h"

namespace plovit::plugin {

int QqLf(Host&, ArgReader&);
int QqGm(Host&, ArgReader&);
int QqGz(Host&, ArgReader&);
int QqPf(Host&, ArgReader&);
int QqPm(Host&, ArgReader&);

}  // namespace plovit::plugin
