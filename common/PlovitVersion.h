// The program's own version, taken from the build.
#pragma once

namespace plovit {
inline constexpr int kVersionMajor = 0;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionRelease = 0;
inline constexpr int kVersionBuild = 0;
}  // namespace plovit
