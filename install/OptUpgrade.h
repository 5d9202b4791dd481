// The set-up (code ENV) brings the documentation options file and the
// settings file up to the program's version; the upgrade lives with the
// documentation options.
#pragma once

#include "OptVUDUpgrade.h"
