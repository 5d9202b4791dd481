#include "WorkRecord.h"

#include "Contested.h"
#include "WorkCols.h"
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
    case rpImobil: return Text(Imobil);
    case rpPersons: return Text(*Persons);
    case rpDeeds: return Text(*Deeds);
    case rpRegistrations: return HasRegistrations ? Text(*Registrations) : QString();
    case rpCount: break;
  }
  return {};
}

QString TWorkRecord::HolderNames(const QString& sep) const {
  if (Unread[rpPersons] || Persons->Count() == 0) return {};
  return Persons->GetAllNames(sep);
}

QString TWorkRecord::Text(const TImobil& v) { return v.SaveToCsvString(ChCsvGrid); }
QString TWorkRecord::Text(const TPersonList& v) { return v.SaveToCsvString(ChCsvGrid); }
QString TWorkRecord::Text(const TDeedList& v) { return v.SaveToCsvString(ChCsvGrid); }
QString TWorkRecord::Text(const TRegistrationList& v) { return v.SaveToCsvString(ChCsvGrid); }
QString TWorkRecord::Text(const TImobile& v) { return v.SaveToCsvString(ChCsvGrid); }
QString TWorkRecord::Text(const TContestedList& v) { return v.SaveToCsvString(ChCsvGrid); }
// Without the work's number and date, which are the row's own cells.
QString TWorkRecord::Text(const TInfoSuplLucr& v) { return v.SaveToCsvString(ChCsvGrid, false); }
QString TWorkRecord::Text(const TInfoDosar& v) { return v.SaveToCsvString(ChCsvGrid); }

void TWorkRecord::ReadPart(TPart part, const QString& text) {
  bool ok = true;
  switch (part) {
    case rpImobil:
      ReadProperty(text);
      if (!HasRegistrations) ReadPropertyList(text);
      return;
    // An empty cell makes no storage (a part read before is emptied).
    case rpPersons:
      if (text.isEmpty() && !Persons.Made()) break;
      Persons->Clear();
      ok = text.isEmpty() || Persons->LoadFromCsvString(text, ChCsvGrid);
      break;
    case rpDeeds:
      if (text.isEmpty() && !Deeds.Made()) break;
      *Deeds = TDeedList();
      ok = text.isEmpty() || Deeds->LoadFromCsvString(text, ChCsvGrid);
      break;
    case rpRegistrations:
      if (!HasRegistrations) break;
      *Registrations = TRegistrationList();
      ok = text.isEmpty() || Registrations->LoadFromCsvString(text, ChCsvGrid);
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
  ImobileRead = Imobile->LoadFromCsvString(text, ChCsvGrid, &ImobileWhy);
}

int TWorkRecord::ReadingColumn(int reading) {
  switch (reading) {
    case rdImobil: case rdImobile: return wcImobil;
    case rdPersons: return wcPersoane;
    case rdDeeds: return wcActe;
    case rdRegistrations: case rdInfoSupl: return wcInscrieri;
    case rdDosar: return wcContestatii;
    default: return -1;
  }
}

bool TWorkRecord::HasReading(int reading, bool registrations) {
  switch (reading) {
    // The list is read from any row asked for it (a multiple-cadastre
    // work's gathered table can have the sector's columns).
    case rdImobil: case rdPersons: case rdDeeds: case rdImobile: return true;
    case rdRegistrations: return registrations;
    case rdInfoSupl: case rdDosar: return !registrations;
    default: return false;
  }
}

void TWorkRecord::Read(int reading, const QString& text) {
  switch (reading) {
    case rdImobil: ReadProperty(text); return;
    case rdImobile: ReadPropertyList(text); return;
    case rdPersons: case rdDeeds: case rdRegistrations: ReadPart(TPart(reading), text); return;
    case rdInfoSupl:
      InfoSupl->Clear(true);
      InfoSuplRead = !text.isEmpty() && InfoSupl->LoadFromCsvString(text, ChCsvGrid, false);
      return;
    case rdDosar:
      Dosar->Clear();
      DosarRead = !text.isEmpty() && Dosar->LoadFromCsvString(text, ChCsvGrid);
      return;
    default: return;
  }
}

}  // namespace plovit::cadastre
