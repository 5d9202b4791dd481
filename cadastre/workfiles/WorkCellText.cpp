#include "WorkCellText.h"

#include "Contested.h"
#include "ModelSettings.h"

namespace plovit::cadastre {

bool ReadContestedText(const QString& text, TContestedList& out) {
  return !text.isEmpty() && out.LoadFromCsvString(text, ChCsvGrid);
}

}  // namespace plovit::cadastre
