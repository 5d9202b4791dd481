/* Coordix: the coordinate library of Plovit. Flat C interface; texts are
   UTF-16 (char16_t), Booleans one byte, records at the natural alignment.
   The library converts coordinates between geodetic and grid systems through
   transformation models; this header grows with its exported operations. */
#ifndef COORDIX_H
#define COORDIX_H

#include <stdint.h>

#if defined(COORDIX_BUILDING)
#define COORDIX_API __attribute__((visibility("default")))
#else
#define COORDIX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The library's version as major * 10000 + minor * 100 + release. */
COORDIX_API int32_t CoordixVersion(void);

#ifdef __cplusplus
}
#endif

#endif /* COORDIX_H */
