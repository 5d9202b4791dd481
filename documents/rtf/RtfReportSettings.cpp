#include "RtfReportSettings.h"

namespace plovit {

TRtfReportSettings::TRtfReportSettings() { PrnPaper.Init(puMM, false); }

double TRtfReportSettings::ZoomSpacingMM() const {
  const double s = ScWtab;
  if (s <= 50) return 0;
  if (s <= 65) return 0.035277777777777776;
  if (s <= 80) return 0.17638888888888887;
  if (s <= 95) return 0.35277777777777775;
  if (s <= 105) return 0.7055555555555555;
  return s * 0.7055555555555555 / 100;
}

TRtfReportSettings& RtfReportSettings() {
  static TRtfReportSettings settings;
  return settings;
}

}  // namespace plovit
