// The work's own records in a CPXML file: the marked Address elements of
// the work information, its supplements and descriptions.
#include "AncpiXml.h"

#include "InfoSuplLucr.h"

namespace plovit::cadastre {

void TAncpiXmlFile::AddWorkInfoAddresses(const TInfoSuplLucr* info, int8_t operType, int32_t& nextId) {
  if (!info) return;
  const uint8_t op = uint8_t(operType);
  TAddrValues v;
  auto add = [&](auto&& save) {
    v.fill(QString());
    save(nextId++, v);
    AddAddress(v);
  };
  if (info->IsValid(true)) add([&](int32_t id, TAddrValues& a) { info->SaveToAddrValues(id, a); });
  if (info->InfoSuplRT.HasValue(op)) add([&](int32_t id, TAddrValues& a) { info->InfoSuplRT.SaveToAddrValues(id, a); });
  if (info->InfoSuplUI1.HasValue(op))
    add([&](int32_t id, TAddrValues& a) { info->InfoSuplUI1.SaveToAddrValues(id, a); });
  if (info->InfoSuplPV.HasValue(op)) add([&](int32_t id, TAddrValues& a) { info->InfoSuplPV.SaveToAddrValues(id, a); });
  if (info->InfoSuplDM.HasValue()) add([&](int32_t id, TAddrValues& a) { info->InfoSuplDM.SaveToAddrValues(id, a); });
}

void TAncpiXmlFile::ClearWorkInfo(TInfoSuplLucr* info) const {
  if (info) info->Clear(true);
}

bool TAncpiXmlFile::ReadWorkInfoAddress(const TAddress& address, TInfoSuplLucr* info, double planScale) const {
  // The first mark that matches decides.
  if (address.IsSuplimentarInfo()) {
    if (info) info->LoadFromAddress(address, planScale);
  } else if (address.IsSuplimentarInfoRT()) {
    if (info) info->InfoSuplRT.LoadFromAddress(address);
  } else if (address.IsSuplimentarInfoUI1()) {
    if (info) info->InfoSuplUI1.LoadFromAddress(address);
  } else if (address.IsSuplimentarInfoPV()) {
    if (info) info->InfoSuplPV.LoadFromAddress(address);
  } else if (address.IsSuplimentarInfoDM()) {
    if (info) info->InfoSuplDM.LoadFromAddress(address);
  } else {
    return false;
  }
  return true;
}

}  // namespace plovit::cadastre
