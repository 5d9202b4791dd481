// The remembered values of the value-of-services report: the contract values
// in the documentation options file ("VUD.ini", section "FormRapCalcVal
// setting"; the penalties are not remembered) and the preview's zoom text.
#pragma once

#include <QString>

#include "ValDoc.h"

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

inline constexpr const char* kValSection = "FormRapCalcVal setting";

struct TValSettings {
  TValContract Contract;
  int32_t FilterIdx = 1;  // file type of the save dialog (1 RTF, 2 PDF)
  double DataPV = 0;      // date of the reception report (days, as the settings file keeps dates)
};

// Each key defaults to the value already in s; "DataPV" is read only when
// "NrPV" is not empty; the money decimals are kept within 0..2.
void ReadValSettings(const TIniFis& ini, TValSettings& s);
void WriteValSettings(TIniFis& ini, const TValSettings& s);
// Writes the values into the file (UTF-16 like the other options) through
// the safe save in a bounded number of tries; a file that cannot be written
// is reported once and the result is false.
bool SaveValSettings(const QString& fileName, const TValSettings& s, int tries = 3);

// The zoom of a box text: blanks trimmed, one trailing "%" dropped, an
// integer from 1 to 1000; anything else gives 100.
int ParseZoomText(const QString& text);

}  // namespace plovit::cadastre
