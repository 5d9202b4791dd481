// The hints the sector editor's window takes away when one of its commands
// starts: the colour hint beside the table and the title viewer's hint.
#pragma once

#include "FormViewPdf.h"
#include "HintWindows.h"

namespace plovit::cadastre::gui {

inline void HideHintsSC() {
  ui::HideColorHint();
  ReleaseViewPdfHint();
}

}  // namespace plovit::cadastre::gui
