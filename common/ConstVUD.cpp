#include "ConstVUD.h"

namespace plovit {

const TFormatSettings& FormatSettingsVUD() {
  static const TFormatSettings copy;  // the load-time program format
  return copy;
}

}  // namespace plovit
