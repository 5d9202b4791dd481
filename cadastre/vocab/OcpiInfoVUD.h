// The register of the county cadastre offices (module OcpiInfoVUD): one row
// per line of "OCPI-info (2019).csv" in the program folder — county SIRUTA
// (1 to 1000), county, office, telephone, fax, e-mail, second e-mail, postal
// address, web page — split at the separator without quotes, fields trimmed.
// A line whose first field is no county code (the header, an empty line) is an
// empty row, so row indices equal line indices. Read once; encodings as the
// SIRUTA register. One program-wide instance (ObjOcpiInfo()); user-interface
// thread only.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace plovit::cadastre {

inline constexpr char16_t kOcpiInfoFileName[] = u"OCPI-info (2019).csv";

struct OcpiInfoRec {
  int32_t SirutaJud = 0;
  QString Judet, Ocpi, Tel, Fax, Email, RpdEmail, Adr, Web;
};

class TObjOcpiInfo {
 public:
  void Clear() { FLstOcpiInfo.clear(); }
  // True at once once loaded; false for a missing file or fewer than two
  // lines (the caller shows error 19 with the file name).
  bool LoadOcpiInfoFromFile(const QString& fileName, QChar chCsv = u';');
  bool IsLoaded() const { return FLoaded; }
  int CountJudete() const { return int(FLstOcpiInfo.size()); }
  int FindJudWithSiruta(int32_t sirutaJud) const;
  QString GetJudet(int index) const { return Row(index).Judet; }
  QString GetOcpi(int index) const { return Row(index).Ocpi; }
  QString GetTel(int index) const { return Row(index).Tel; }
  QString GetFax(int index) const { return Row(index).Fax; }
  QString GetEmail(int index) const { return Row(index).Email; }
  QString GetRpdEmail(int index) const { return Row(index).RpdEmail; }
  QString GetAdr(int index) const { return Row(index).Adr; }
  QString GetWeb(int index) const { return Row(index).Web; }

 private:
  OcpiInfoRec Row(int index) const;
  QList<OcpiInfoRec> FLstOcpiInfo;
  bool FLoaded = false;
};

TObjOcpiInfo& ObjOcpiInfo();
// A fresh empty register (through ResetVocabRegisters, SirutaVUD.h).
void ResetOcpiInfoRegister();

}  // namespace plovit::cadastre
