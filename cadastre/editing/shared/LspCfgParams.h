// The drawing values a work's script for the CAD takes from the program
// configuration: the label and point fonts, the point block and sizes, the
// label sizes, the drawing-units factor, the plan scale and kinds; the layer
// file the configuration names is loaded for the script's layers.
#pragma once

#include <QString>

#include "WorkLsp.h"

namespace plovit::frame {
class TPlovCfgFile;
}

namespace plovit::cadastre::editing {

// The building-label font and sizes, which come from the documentation
// options (or are fixed by the editor).
struct TLspHbDrFont {
  QString FontNameAndFile;  // "name;file", empty for none
  double Htxt = 2.5, Wtxt = 1.2;
};

// A configuration font text "name;file": the catalogue name of the part
// before ";" and the trimmed file after it.
void SplitCfgFont(const QString& text, QString& name, QString& file);

// The drawing-units factor of the configuration's unit kind: 1000 metric,
// 12 imperial, another kind keeps the one set before.
double LspUnitsFactor(const frame::TPlovCfgFile& cfg);

// Fills p from the configuration (progDir: where a layer file without a
// folder is).
void FillLspParamsFromCfg(const frame::TPlovCfgFile& cfg, const QString& progDir, const TLspHbDrFont& hbDr,
                          TWorkLspParams& p);

}  // namespace plovit::cadastre::editing
