#include "WorkRecord.h"

#include "FileDocCad.h"
#include "ModelSettings.h"

namespace plovit::cadastre {

int TWorkRecord::Column(TPart part) {
  switch (part) {
    case rpImobil: return wcImobil;
    case rpPersons: return wcPersoane;
    case rpDeeds: return wcActe;
    case rpRegistrations: return wcInscrieri;
    case rpCount: break;
  }
  return -1;
}

QString TWorkRecord::PartText(TPart part) const {
  switch (part) {
    case rpImobil: return Imobil.SaveToCsvString(ChCsvGrid);
    case rpPersons: return Persons.SaveToCsvString(ChCsvGrid);
    case rpDeeds: return Deeds.SaveToCsvString(ChCsvGrid);
    case rpRegistrations: return HasRegistrations ? Registrations.SaveToCsvString(ChCsvGrid) : QString();
    case rpCount: break;
  }
  return {};
}

void TWorkRecord::ReadPart(TPart part, const QString& text) {
  bool ok = true;
  switch (part) {
    case rpImobil:
      ReadProperty(text);
      if (!HasRegistrations) ReadPropertyList(text);
      return;
    case rpPersons:
      Persons.Clear();
      ok = text.isEmpty() || Persons.LoadFromCsvString(text, ChCsvGrid);
      break;
    case rpDeeds:
      Deeds = TDeedList();
      ok = text.isEmpty() || Deeds.LoadFromCsvString(text, ChCsvGrid);
      break;
    case rpRegistrations:
      Registrations = TRegistrationList();
      ok = !HasRegistrations || text.isEmpty() || Registrations.LoadFromCsvString(text, ChCsvGrid);
      break;
    case rpCount: return;
  }
  Unread[size_t(part)] = !ok;
}

void TWorkRecord::ReadProperty(const QString& text) {
  Unread[rpImobil] = !(text.isEmpty() || Imobil.LoadFromCsvString(text, ChCsvGrid));
}

void TWorkRecord::ReadPropertyList(const QString& text) {
  ImobileWhy.clear();
  ImobileRead = Imobile.LoadFromCsvString(text, ChCsvGrid, &ImobileWhy);
}

}  // namespace plovit::cadastre
