// The exported entry points of libCoordix.so. Nothing else of the library is
// visible outside it; no exception crosses this boundary.
#include "coordix.h"

extern "C" COORDIX_API int32_t CoordixVersion(void) {
  return COORDIX_VERSION_MAJOR * 10000 + COORDIX_VERSION_MINOR * 100 +
         COORDIX_VERSION_RELEASE;
}
