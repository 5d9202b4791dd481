#include "ConstVUD.h"

namespace plovit {

const TFormatSettings& FmtSetVUD() {
  static const TFormatSettings copy;  // the load-time program format
  return copy;
}

}  // namespace plovit
