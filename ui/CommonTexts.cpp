#include "CommonTexts.h"

namespace plovit::ui {

QString TCommonTexts::Line(int line) const {
  if (line >= kFirstTitleLine && line < kFirstTitleLine + kTitleCount) return Titles[line - kFirstTitleLine];
  if (line >= kFirstFilterLine && line < kFirstFilterLine + kFilterCount) return Filters[line - kFirstFilterLine];
  if (line >= kFirstMiscLine && line < kFirstMiscLine + kMiscCount) return Misc[line - kFirstMiscLine];
  return {};
}

TCommonTexts& CommonTexts() {
  static TCommonTexts texts;
  return texts;
}

}  // namespace plovit::ui
