#include "WorkCellText.h"

#include "Contested.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "RegistrationList.h"

namespace plovit::cadastre {

bool ReadContestedText(const QString& text, TContestedList& out) {
  return !text.isEmpty() && out.LoadFromCsvString(text, ChCsvGrid);
}

bool ReadPropertyText(const QString& text, TImobil& out) { return out.LoadFromCsvString(text, ChCsvGrid); }

bool ReadRegistrationsText(const QString& text, TRegistrationList& out) {
  return out.LoadFromCsvString(text, ChCsvGrid);
}

}  // namespace plovit::cadastre
