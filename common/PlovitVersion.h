// The program's own version, taken from the build: the version of the
// top-level CMake project (major.minor.release, and the build number as its
// fourth part, 0 when it has none), handed to the compiler as
// PLOVIT_VERSION_MAJOR, _MINOR, _RELEASE and _BUILD.
#pragma once

#if !defined(PLOVIT_VERSION_MAJOR) || !defined(PLOVIT_VERSION_MINOR) || \
    !defined(PLOVIT_VERSION_RELEASE) || !defined(PLOVIT_VERSION_BUILD)
#error "the build defines PLOVIT_VERSION_MAJOR, _MINOR, _RELEASE and _BUILD"
#endif

namespace plovit {
inline constexpr int kVersionMajor = PLOVIT_VERSION_MAJOR;
inline constexpr int kVersionMinor = PLOVIT_VERSION_MINOR;
inline constexpr int kVersionRelease = PLOVIT_VERSION_RELEASE;
inline constexpr int kVersionBuild = PLOVIT_VERSION_BUILD;
}  // namespace plovit
