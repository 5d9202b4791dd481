// The terrain model's LISP functions: loading the faces of a selection set
// and the model's lowest and highest level, and drawing its level lines.
#pragma once

#include "PluginCore.h"

namespace plovit::plugin {

int QqLf(Host&, ArgReader&);
int QqGm(Host&, ArgReader&);
int QqGz(Host&, ArgReader&);
int QqPf(Host&, ArgReader&);

}  // namespace plovit::plugin
