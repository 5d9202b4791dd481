#include "OcpiInfoVUD.h"

#include <memory>

#include "FctStr.h"
#include "RegisterLines.h"

namespace plovit::cadastre {

namespace {
std::unique_ptr<TObjOcpiInfo>& OcpiInstance() {
  static std::unique_ptr<TObjOcpiInfo> inst = std::make_unique<TObjOcpiInfo>();
  return inst;
}
}  // namespace

TObjOcpiInfo& ObjOcpiInfo() { return *OcpiInstance(); }
void ResetOcpiInfoRegister() { OcpiInstance() = std::make_unique<TObjOcpiInfo>(); }

bool TObjOcpiInfo::LoadOcpiInfoFromFile(const QString& fileName, QChar chCsv) {
  if (FLoaded) return true;
  Clear();
  QStringList lines;
  LoadRegisterLines(fileName, lines);
  for (const QString& line : lines) {
    const TStringsArray f = SplitFieldsN(line, chCsv, 9);
    OcpiInfoRec r;
    const int code = StrToIntDefRange(TrimBlanks(f.at(0)), 1, 1000, 0);
    if (code > 0) {
      r.SirutaJud = code;
      r.Judet = f.at(1), r.Ocpi = f.at(2), r.Tel = f.at(3), r.Fax = f.at(4);
      r.Email = f.at(5), r.RpdEmail = f.at(6), r.Adr = f.at(7), r.Web = f.at(8);
    }
    FLstOcpiInfo.append(r);
  }
  if (FLstOcpiInfo.size() < 2) return false;
  FLoaded = true;
  return true;
}

int TObjOcpiInfo::FindJudWithSiruta(int32_t sirutaJud) const {
  if (sirutaJud <= 0) return -1;
  for (int i = 0; i < FLstOcpiInfo.size(); ++i)
    if (FLstOcpiInfo.at(i).SirutaJud == sirutaJud) return i;
  return -1;
}

OcpiInfoRec TObjOcpiInfo::Row(int index) const {
  if (index < 0 || index >= FLstOcpiInfo.size()) return {};
  return FLstOcpiInfo.at(index);
}

}  // namespace plovit::cadastre
