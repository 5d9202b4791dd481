// The thirteen pages of the configuration dialog, one file each by subject,
// and the hook that registers them by key (RegisterCfgPages).
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include "CfgPageKit.h"

namespace plovit::config::gui {

TCfgPage* MakePagePlan();
TCfgPage* MakePagePoints();
TCfgPage* MakePageGraticule();
TCfgPage* MakePageAreas();
TCfgPage* MakePageTables();
TCfgPage* MakePageDimensions();
TCfgPage* MakePagePlanes();
TCfgPage* MakePageImages();
TCfgPage* MakePageModel3D();
TCfgPage* MakePageFiles();
TCfgPage* MakePageInstrument();
TCfgPage* MakePageTransformations();
TCfgPage* MakePageUnits();

// The text-height and width-factor captions and hints of the Points page,
// which four other pages copy.
void CopyTextSizeTexts(TCfgPage* to, const char* hLabel, const char* hEdit, const char* wLabel, const char* wEdit);

}  // namespace plovit::config::gui
