#include "PlovitVersion.h"
