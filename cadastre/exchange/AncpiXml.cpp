// The writing side of the exchange XML: child names and emission rules of
// every element kind, the document and its save, and SetAllData.
#include "AncpiXml.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <functional>
#include <set>

#include "CodesVUD.h"
#include "Contested.h"
#include "Deed.h"
#include "DeedList.h"
#include "FctStr.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "PersAutVUD.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "SafeSave.h"
#include "UtilStream.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

int64_t AncpiXmlMaxFileSize = kAncpiXmlMaxFileSizeDefault;

namespace {

// When a child is written.
enum TAncpiRule : uint8_t {
  arAlways,          // always, empty or not
  arNonEmpty,        // only with a value
  arNot0,            // left out only for exactly "0"
  arNonEmptyNot0,    // only with a value other than "0"
  arCG,              // CGXML only, always
  arCGNonEmpty,      // CGXML only, with a value
  arCPNonEmpty,      // CPXML only, with a value
  arCGAlwaysCPNonEmpty,
};

constexpr TAncpiRule kAncpiAddrRules[kCPAddrCount] = {
    arAlways, arAlways, arAlways, arNonEmpty, arAlways, arAlways, arAlways, arAlways,
    arAlways, arAlways, arAlways, arAlways,   arAlways, arAlways, arAlways, arAlways};
constexpr TAncpiRule kAncpiLandRules[ltCount] = {
    arAlways, arCG,     arNot0,       arNonEmpty, arAlways,     arNonEmpty,   arAlways,
    arNonEmpty, arCG,   arCGNonEmpty, arCGNonEmpty, arCGAlwaysCPNonEmpty, arAlways, arCG,
    arAlways, arNonEmpty, arCG,       arCPNonEmpty, arCPNonEmpty, arCPNonEmpty, arCPNonEmpty};
constexpr TAncpiRule kAncpiParcelRules[ptCount] = {
    arAlways, arAlways, arAlways, arAlways, arAlways, arAlways, arNot0, arAlways,
    arAlways, arAlways, arAlways, arCG,     arCG,     arCG,     arAlways, arCG};
constexpr TAncpiRule kAncpiBuildingRules[btCount] = {
    arAlways, arAlways, arNot0,   arAlways,   arAlways,     arNonEmpty, arAlways,
    arAlways, arNonEmpty, arNonEmpty, arAlways, arAlways,   arAlways,   arNonEmpty,
    arCPNonEmpty, arAlways, arAlways, arAlways, arAlways};
constexpr TAncpiRule kAncpiCommonPartRules[bcptCount] = {arAlways, arAlways, arAlways};
constexpr TAncpiRule kAncpiIURules[iutCount] = {
    arAlways, arAlways, arAlways, arAlways, arAlways, arAlways, arNonEmptyNot0,
    arAlways, arAlways, arAlways, arAlways, arAlways, arAlways, arAlways,
    arNonEmpty, arAlways, arAlways, arAlways, arAlways, arAlways, arCG};
constexpr TAncpiRule kAncpiPersonRules[cppCount] = {
    arAlways, arNot0,   arAlways, arAlways, arAlways, arCG,     arCG,
    arAlways, arAlways, arAlways, arAlways, arAlways, arAlways, arAlways,
    arAlways, arAlways, arAlways, arAlways, arCG};
constexpr TAncpiRule kAncpiPointRules[pntCount] = {arAlways, arNot0, arNot0, arAlways, arAlways, arAlways};
constexpr TAncpiRule kAncpiDeedRules[dtCount] = {arAlways, arAlways, arNonEmpty,   arAlways,     arAlways,
                                                 arCGNonEmpty, arAlways, arCGNonEmpty, arCGNonEmpty, arNonEmpty};
constexpr TAncpiRule kAncpiRegRules[rgCount] = {
    arAlways, arAlways, arAlways, arAlways, arNonEmpty, arAlways, arAlways, arAlways,
    arAlways, arNonEmpty, arNonEmpty, arAlways, arAlways, arAlways, arNonEmpty, arNonEmpty};
constexpr TAncpiRule kAncpiRegXRules[rxCount] = {arAlways, arAlways, arNonEmpty, arNonEmpty, arNonEmpty};
constexpr TAncpiRule kAncpiContestedRules[ctvCount] = {arAlways, arAlways, arAlways, arAlways, arAlways};
constexpr TAncpiRule kAncpiContestedXRules[cxeCount] = {arAlways,   arAlways,   arNonEmpty,
                                                        arNonEmpty, arNonEmpty, arNonEmpty};
constexpr TAncpiRule kAncpiFileDescRules[fdCount] = {arAlways, arAlways, arAlways, arAlways, arAlways, arAlways};

const char* const kAncpiFileDescNames[fdCount] = {"FILENAME",     "FILEVERSION",   "OPERATIONTYPE",
                                                  "LICENSEDNAME", "LICENSENUMBER", "FILEID"};
const char* const kAncpiRegNames[rgCount] = {
    "REGISTRATIONID", "REGISTRATIONTYPE", "RIGHTTYPE", "RIGHTCOMMENT", "NOTES",    "DEEDID",
    "TITLE",          "QUOTATYPE",        "ACTUALQUOTA", "VALUECURRENCY", "VALUEAMOUNT", "COMMENTS",
    "LBPARTNO",       "POSITION",         "APPNO",     "APPDATE"};
const char* const kAncpiRegXNames[rxCount] = {"REGISTRATIONXENTITYID", "REGISTRATIONID", "LANDID", "BUILDINGID",
                                              "IUID"};
const char* const kAncpiContestedNames[ctvCount] = {"CONTESTEDID", "CONTESTEDNUMBER", "CONTESTEDDATE",
                                                    "SOLUTIONNUMBER", "SOLUTIONDATE"};
const char* const kAncpiContestedXNames[cxeCount] = {"CONTESTEDXENTITYID", "CONTESTEDID", "LANDID",
                                                     "BUILDINGID",         "IUID",        "NOTES"};

bool AncpiWrites(TAncpiRule rule, bool isCPxml, const QString& value) {
  switch (rule) {
    case arAlways: return true;
    case arNonEmpty: return !value.isEmpty();
    case arNot0: return value != QLatin1String("0");
    case arNonEmptyNot0: return !value.isEmpty() && value != QLatin1String("0");
    case arCG: return !isCPxml;
    case arCGNonEmpty: return !isCPxml && !value.isEmpty();
    case arCPNonEmpty: return isCPxml && !value.isEmpty();
    case arCGAlwaysCPNonEmpty: return !isCPxml || !value.isEmpty();
  }
  return true;
}

const char* AncpiAddrName(int i) {
  static const std::array<QByteArray, kCPAddrCount> names = [] {
    std::array<QByteArray, kCPAddrCount> n;
    for (int k = 0; k < kCPAddrCount; ++k) n[size_t(k)] = CPAddrTagName(TCPAddrType(k)).toLatin1();
    return n;
  }();
  return names[size_t(i)].constData();
}

QString AncpiInt(int64_t n) { return QString::number(n); }

}  // namespace

const char* FileDescElementName(TCPFileDescType e) { return e >= 0 && e < fdCount ? kAncpiFileDescNames[e] : ""; }
const char* RegistrationElementName(TCGRegistrationType e) { return e >= 0 && e < rgCount ? kAncpiRegNames[e] : ""; }
const char* RegistrationXEntityElementName(TCGRegistrationXEntity e) {
  return e >= 0 && e < rxCount ? kAncpiRegXNames[e] : "";
}
const char* ContestedElementName(TCGContestedType e) { return e >= 0 && e < ctvCount ? kAncpiContestedNames[e] : ""; }
const char* ContestedXEntityElementName(TCGContestedXEntity e) {
  return e >= 0 && e < cxeCount ? kAncpiContestedXNames[e] : "";
}

bool AncpiIsCPxmlName(const QString& fileName) {
  return QFileInfo(fileName).suffix().toUpper() == QLatin1String("CPXML");
}

// ------------------------------------------------------------------ object

TAncpiXmlFile::TAncpiXmlFile() : FXMLDoc(std::make_unique<TXmlDoc>()) {
  TXmlNode decl = FXMLDoc->append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("standalone") = "yes";
}
TAncpiXmlFile::~TAncpiXmlFile() = default;

void TAncpiXmlFile::NewRoot(const QString& rootName) {
  // A new document: whatever was built or loaded before goes.
  FXMLDoc->reset();
  TXmlNode decl = FXMLDoc->append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("standalone") = "yes";
  FXmlNode = FXMLDoc->append_child(rootName.toLatin1().constData());
}

void TAncpiXmlFile::AddChildValue(TXmlNode element, const char* name, const QString& value) {
  TXmlNode c = element.append_child(name);
  // The text as it stands: a character XML cannot hold refuses the whole
  // document at its end (SetAllData), with its place.
  if (value.isEmpty()) return;
  const QByteArray utf8 = XmlTextUtf8(value);
  c.text().set(utf8.constData(), size_t(utf8.size()));
}

namespace {

template <typename Values, typename NameFn>
void AncpiAppend(TXmlNode root, bool isCPxml, const char* element, const Values& v, const TAncpiRule* rules,
                 NameFn name, const std::function<void(TXmlNode, const char*, const QString&)>& add) {
  if (!root) return;
  TXmlNode e = root.append_child(element);
  for (size_t i = 0; i < v.size(); ++i)
    if (AncpiWrites(rules[i], isCPxml, v[i])) add(e, name(int(i)), v[i]);
}

}  // namespace

#define ANCPI_ADD(Fn, Element, Values, Rules, NameExpr)                                                     \
  void TAncpiXmlFile::Fn(const Values& v) {                                                                  \
    AncpiAppend(FXmlNode, FIsCPxml, Element, v, Rules, [](int i) { return NameExpr; },                       \
                [this](TXmlNode e, const char* n, const QString& t) { AddChildValue(e, n, t); });           \
  }
ANCPI_ADD(AddAddress, "Address", TAddrValues, kAncpiAddrRules, AncpiAddrName(i))
ANCPI_ADD(AddBuilding, "Building", TBuildingValues, kAncpiBuildingRules, BuildingElementName(TCPBuildingType(i)))
ANCPI_ADD(AddBuildingCommonParts, "BuildingCommonParts", TBuildingCommonPartsValues, kAncpiCommonPartRules,
          CommonPartElementName(TCPBuildingCommonPartsType(i)))
ANCPI_ADD(AddDeed, "Deed", TDeedValues, kAncpiDeedRules, DeedElementName(TCPDeedType(i)))
ANCPI_ADD(AddFileDesc, "FileDescription", TFileDescValues, kAncpiFileDescRules,
          FileDescElementName(TCPFileDescType(i)))
ANCPI_ADD(AddLand, "Land", TLandValues, kAncpiLandRules, LandElementName(TCPLandType(i)))
ANCPI_ADD(AddIU, "IU", TIUValues, kAncpiIURules, IUElementName(TCPIUType(i)))
ANCPI_ADD(AddParcel, "Parcel", TParcelValues, kAncpiParcelRules, ParcelElementName(TCPParcelType(i)))
ANCPI_ADD(AddPerson, "Person", TPersonValues, kAncpiPersonRules, PersonElementName(TCPPersonType(i)))
ANCPI_ADD(AddPoint, "Points", TPointsValues, kAncpiPointRules, PointElementName(TCPPointsType(i)))
ANCPI_ADD(AddRegistration, "Registration", TRegistrationValues, kAncpiRegRules,
          RegistrationElementName(TCGRegistrationType(i)))
ANCPI_ADD(AddRegistrationXEntityValues, "RegistrationXEntity", TRegistrationXEntityValues, kAncpiRegXRules,
          RegistrationXEntityElementName(TCGRegistrationXEntity(i)))
ANCPI_ADD(AddContested, "Contested", TContestedValues, kAncpiContestedRules,
          ContestedElementName(TCGContestedType(i)))
ANCPI_ADD(AddContestedXEntityValues, "ContestedxEntity", TContestedXEntityValues, kAncpiContestedXRules,
          ContestedXEntityElementName(TCGContestedXEntity(i)))
#undef ANCPI_ADD

// ------------------------------------------------------------------ saving

QByteArray TAncpiXmlFile::SaveToBytes() const {
  if (!FBuildError.isEmpty()) return QByteArray();  // a refused document has no bytes
  return XmlSaveBytes(*FXMLDoc);
}

bool TAncpiXmlFile::SaveToFile(const QString& fileName, bool keepLocked, TFileHandle& lock, QString* why) {
  lock.Init();
  if (!FBuildError.isEmpty()) {  // the work was refused: no file is written
    MsgSink().ShowErrMsg(FBuildError, true, false, true);
    if (why) *why = FBuildError;
    return false;
  }
  bool createFailed = false;
  TSaveResult r;
  if (!WriteFileSafely(fileName, SaveToBytes(), createFailed, &r)) {
    ShowErrSaveResult(fileName, r);
    if (why) *why = r.Reason;
    return false;
  }
  if (!AcquireFileLock(fileName, keepLocked, lock)) {
    if (why) *why = QStringLiteral("The file \"%1\" was saved but cannot be locked.").arg(fileName);
    return false;
  }
  return true;
}

bool TAncpiXmlFile::SaveToFile(const QString& fileName) {
  TFileHandle lock;
  return SaveToFile(fileName, false, lock);
}

// ------------------------------------------------------------------ SetAllData

namespace {

// An address that holds nothing (no locality, no text).
bool AncpiAddressBlank(const TAddress& a) {
  return a.Siruta() == 0 && !a.IsOutRomania && a.DistrictName().isEmpty() && a.StreetName().isEmpty() &&
         a.PostalNumber.isEmpty() && a.Block.isEmpty() && a.Entry.isEmpty() && a.Floor.isEmpty() &&
         a.ApNo.isEmpty() && a.Description.isEmpty() && a.Section.isEmpty();
}

}  // namespace

bool TAncpiXmlFile::Refuse(const QString& why) {
  FBuildError = why;
  FXMLDoc->reset();
  FXmlNode = TXmlNode();
  return false;
}

bool TAncpiXmlFile::SetAllData(const QString& fileName, const cadastre::TPersAut& persAut,
                               const TPersonList* persons, const TDeedList* deeds, TRegistrationList* registrations,
                               const TContestedList* contested, TImobile* imobile, const TInfoSuplLucr* info) {
  FBuildError.clear();
  // 1. the root
  FIsCPxml = AncpiIsCPxmlName(fileName);
  NewRoot(FIsCPxml ? QStringLiteral("CPXML") : QStringLiteral("CGXML"));
  const uint8_t operType = imobile ? uint8_t(imobile->FOperType) : uint8_t(otNone);
  // 2. the working persons
  TPersonList work;
  if (persons) work.Add(persons, false);
  const bool withRegs = !FIsCPxml && registrations && registrations->Count() > 0;
  // 3. - 15.
  if (!WriteRegistrationRefs(withRegs ? registrations : nullptr, deeds, work)) return false;
  if (!WriteAddresses(persAut, work, imobile, info, operType)) return false;
  WriteBuildings(imobile);
  WriteCommonParts(imobile);
  WriteDeeds(deeds);
  WriteFileDescription(fileName, persAut, imobile, operType);
  WriteLands(imobile, operType);
  WriteUnits(imobile);
  WriteParcels(imobile);
  WritePersons(work);
  WritePoints(imobile, operType);
  if (withRegs) WriteRegistrations(registrations, imobile);
  if (!FIsCPxml && contested && contested->Count() > 0) WriteContestations(contested, imobile);
  // A text the file cannot hold is named before anything is saved: the
  // agency's readers refuse the file, and this program's too.
  if (const TXmlBadText bad = XmlFindBadText(*FXMLDoc); bad.Found())
    return Refuse(XmlBadTextSaveRefusal(bad, fileName));
  return true;
}

// 3. registrations: their deeds, and the persons once per registration; in
// CGXML every person then belongs to a registration of the file (the
// agency's schema has no form for one that belongs to none).
bool TAncpiXmlFile::WriteRegistrationRefs(TRegistrationList* registrations, const TDeedList* deeds,
                                          TPersonList& work) {
  if (registrations) {
    // Every registration names a deed the file holds.
    for (int r = 0; r < registrations->Count(); ++r) {
      TRegistration reg = registrations->GetRegistration(r);
      reg.DeedId = deeds && deeds->Count() > 0 ? deeds->FindDeedReg(reg.RefDeedIndex, reg.RefDeedChkSum) + 1 : 0;
      registrations->SetRegistration(r, reg);
      if (reg.DeedId < 1)
        return Refuse(QStringLiteral("The registration %1 (position %2 in the land book) has no deed of the work: "
                                     "a CGXML file holds the deed of every registration.")
                          .arg(r + 1)
                          .arg(reg.Position));
    }
    if (work.Count() > 0) {
      // Only the registration identifiers given here count: a person read
      // from a file already carries one and must not be doubled for it.
      std::vector<bool> given(size_t(work.Count()), false);
      const int original = work.Count();
      for (int r = 0; r < registrations->Count(); ++r) {
        const TRegistration reg = registrations->GetRegistration(r);
        for (size_t k = 0; k < reg.LstRefPersIndex.size() && k < reg.LstRefPersChkSum.size(); ++k) {
          const int i = work.FindPersonReg(reg.LstRefPersIndex[k], reg.LstRefPersChkSum[k]);
          if (i < 0 || i >= original) continue;
          TPerson p = work.GetPerson(i);
          if (given[size_t(i)]) {
            p.RegistId = r + 1;
            work.Add(p);
          } else {
            p.RegistId = r + 1;
            work.SetPerson(i, p);
            given[size_t(i)] = true;
          }
        }
      }
    }
  }
  if (!FIsCPxml) {
    const int written = registrations ? registrations->Count() : 0;
    for (int i = 0; i < work.Count(); ++i) {
      const TPerson p = work.GetPerson(i);
      if (p.RegistId < 1 || p.RegistId > written)
        return Refuse(QStringLiteral("The person \"%1\" belongs to no registration: a CGXML file holds only the "
                                     "persons of its registrations.")
                          .arg(p.GetTextNume()));
    }
  }
  return true;
}

// 4. addresses. A person names only an address the file holds: one without
// an address names none; one whose address cannot be written (a locality
// with no destination) refuses the file.
bool TAncpiXmlFile::WriteAddresses(const cadastre::TPersAut& persAut, TPersonList& work, TImobile* imobile,
                                   const TInfoSuplLucr* info, uint8_t operType) {
  const bool cp = FIsCPxml;
  TAddressList addrList;
  for (int i = 0; i < work.Count(); ++i) {
    TPerson p = work.GetPerson(i);
    if (!p.Address.IsValid()) {
      if (!AncpiAddressBlank(p.Address))
        return Refuse(QStringLiteral("The address of the person \"%1\" cannot be written in the exchange file: "
                                     "its locality (SIRUTA %2) has no known place in the SIRUTA register.")
                          .arg(p.GetTextNume(), QString::number(p.Address.Siruta())));
      p.AddrId = 0;
      p.Address.AddrId = 0;
      work.SetPerson(i, p);
      continue;
    }
    TAddress a = p.Address;
    addrList.AddNoDuplicate(a);
    work.SetAddress(i, a);
  }
  if (imobile)
    for (int r = 0; r < imobile->Count(); ++r) {
      TImobil* im = imobile->GetImobil(r);
      if (!im) continue;
      if (im->FAddress.IsValid()) addrList.AddNoDuplicate(im->FAddress);
      for (int j = 0; j < im->Parcele.Count(); ++j) {
        TParcela* p = im->Parcele.GetParcela(j);
        if (!p || p->IsTeren() || !p->Address().IsValid()) continue;
        if (!cp && p->Address().DestTerenType() == 0) p->EditAddress().ZipCode = QString::fromUtf16(kZipUnknown);
        addrList.AddNoDuplicate(p->EditAddress());
      }
    }
  TAddrValues av;
  for (int i = 0; i < addrList.Count(); ++i) {
    av.fill(QString());
    addrList.GetAddress(i).SaveToAddrValues(cp, av);
    AddAddress(av);
  }
  int32_t nextId = addrList.Count() + 1;
  for (int r = 0; r < work.Count(); ++r) {
    const TPerson p = work.GetPerson(r);
    if (!p.LegalPerson.IsValid()) continue;
    p.LegalPerson.SaveToAddrValues(nextId++, r + 1, av);
    AddAddress(av);
  }
  if (cp) {
    AddWorkInfoAddresses(info, int8_t(operType), nextId);
    if (persAut.IsValid()) {
      const int32_t ownId = nextId++;
      av.fill(QString());
      TAddress own = persAut.Adresa;
      own.SaveToAddrValues(cp, av);
      av[cpaAddressId] = AncpiInt(ownId);
      AddAddress(av);
      persAut.SaveToAddrValues(nextId++, ownId, av);
      AddAddress(av);
    }
  }
  return true;
}

// 5. buildings
void TAncpiXmlFile::WriteBuildings(TImobile* imobile) {
  if (!imobile) return;
  const bool cp = FIsCPxml;
  int32_t buildId = 1;
  for (int r = 0; r < imobile->Count(); ++r) {
    TImobil* im = imobile->GetImobil(r);
    if (!im) continue;
    for (int j = 0; j < im->Parcele.Count(); ++j) {
      TParcela* p = im->Parcele.GetParcela(j);
      if (!p || p->IsTeren()) continue;
      p->EditConstrInfo().BuildId = buildId++;
      p->EditConstrInfo().LandId = r + 1;
      TBuildingValues bv;
      const QString name = p->Nume();
      const QString cadGen = im->FIdTeren.isEmpty() ? QString() : im->FIdTeren + u'-' + name;
      p->ConstrInfo().SaveToBuildingValues(cp, cadGen, p->Area(), bv);
      bv[btADDRESSID] = AncpiInt(p->Address().IsValid() ? p->Address().AddrId : 0);
      bv[btBUILDNO] = AncpiInt(p->FNumar);
      bv[btE2IDENTIFIER] = !cp && !im->FNrIE.isEmpty() ? im->FNrIE + u'-' + name : QString();
      AddBuilding(bv);
    }
  }
}

// 6. common parts of the buildings with units
void TAncpiXmlFile::WriteCommonParts(const TImobile* imobile) {
  if (!imobile) return;
  int32_t partId = 1;
  for (int r = 0; r < imobile->Count(); ++r) {
    const TImobil* im = imobile->GetImobil(r);
    if (!im) continue;
    for (int j = 0; j < im->Parcele.Count(); ++j) {
      const TParcela* p = im->Parcele.GetParcela(j);
      if (!p || p->IsTeren() || p->ConstrInfo().GetCountIU() == 0) continue;
      for (const TPartiComInfo& pc : p->ConstrInfo().LstPartiComInfo) {
        TBuildingCommonPartsValues cv;
        pc.SaveToBuildingCommonPartsValues(cv);
        cv[bcptBUILDINGCOMMONPARTID] = AncpiInt(partId++);
        cv[bcptBUILDINGID] = AncpiInt(p->ConstrInfo().BuildId);
        AddBuildingCommonParts(cv);
      }
    }
  }
}

// 7. deeds
void TAncpiXmlFile::WriteDeeds(const TDeedList* deeds) {
  if (!deeds) return;
  for (int i = 0; i < deeds->Count(); ++i) {
    TDeedValues dv;
    deeds->GetDeed(i).SaveToDeedValues(FIsCPxml, i + 1, dv);
    AddDeed(dv);
  }
}

// 8. the file description
void TAncpiXmlFile::WriteFileDescription(const QString& fileName, const cadastre::TPersAut& persAut,
                                         const TImobile* imobile, uint8_t operType) {
  TFileDescValues fv;
  fv[fdFILENAME] = EllipsisCut(QFileInfo(fileName).fileName(), 50);
  fv[fdFILEVERSION] = QLatin1String(FIsCPxml ? kCPxmlFileVersion : kCGxmlFileVersion);
  QString code = operType == otNone ? QString() : CodeText(ctOperType, operType, 1);
  if (operType == otAMALGAMATION && imobile && !imobile->FLotIniAlip) code = code.toLower();
  fv[fdOPERATIONTYPE] = code;
  fv[fdLICENSEDNAME] = persAut.GetNumePrenume(false).left(255);
  fv[fdLICENSENUMBER] = persAut.GetSerNr().left(50);
  fv[fdFILEID] = QStringLiteral("1");
  AddFileDesc(fv);
}

// 9. lands; a new property keeps its identifiers, land-book, cadastral and
// topographic numbers only where the operation type gives it them
void TAncpiXmlFile::WriteLands(TImobile* imobile, uint8_t operType) {
  if (!imobile) return;
  for (int r = 0; r < imobile->Count(); ++r) {
    TImobil* im = imobile->GetImobil(r);
    if (!im) continue;
    if (im->FImobilType == kImobNou && !im->HasNrIeCfCadTopo(operType)) {
      im->FNrIE.clear();
      im->FNrCF.clear();
      im->FNrCad.clear();
      im->FNrTopo.clear();
    }
    TLandValues lv;
    im->SaveToLandValues(FIsCPxml, operType, lv);
    lv[ltLANDID] = AncpiInt(r + 1);
    lv[ltADDRESSID] = AncpiInt(im->FAddress.IsValid() ? im->FAddress.AddrId : 0);
    AddLand(lv);
  }
}

// 10. units. A unit's IUID is its own number; in CGXML, where links name a
// unit by IUID alone, a number an earlier unit of the file holds (units are
// numbered per building) or one below 1 gives the unit the next number above
// every unit number of the file, so that each link names one unit.
void TAncpiXmlFile::WriteUnits(TImobile* imobile) {
  if (!imobile) return;
  const bool cp = FIsCPxml;
  int64_t topIu = 0;
  if (!cp)
    for (int r = 0; r < imobile->Count(); ++r)
      if (const TImobil* im = imobile->GetImobil(r))
        for (int j = 0; j < im->Parcele.Count(); ++j)
          if (const TParcela* p = im->Parcele.GetParcela(j); p && !p->IsTeren())
            for (const TIUinfo& u : p->ConstrInfo().LstIUinfo) topIu = std::max<int64_t>(topIu, u.Identifier);
  int32_t nextIuId = int32_t(std::min<int64_t>(topIu + 1, INT32_MAX));
  QSet<int32_t> usedIuIds;
  for (int r = 0; r < imobile->Count(); ++r) {
    TImobil* im = imobile->GetImobil(r);
    if (!im) continue;
    for (int j = 0; j < im->Parcele.Count(); ++j) {
      TParcela* p = im->Parcele.GetParcela(j);
      if (!p || p->IsTeren() || p->ConstrInfo().GetCountIU() == 0) continue;
      for (TIUinfo& u : p->EditConstrInfo().LstIUinfo) {
        u.IUid = u.Identifier;
        if (!cp && (u.IUid < 1 || usedIuIds.contains(u.IUid))) u.IUid = nextIuId++;
        usedIuIds.insert(u.IUid);
        u.BuidingID = p->ConstrInfo().BuildId;
        TIUValues uv;
        u.SaveToIUValues(cp, u.GetImobName(im->FNrIE), u.GetImobName(im->FIdTeren), uv);
        AddIU(uv);
      }
    }
  }
}

// 11. parcels: the valid sub-parcels of every land parcel
void TAncpiXmlFile::WriteParcels(const TImobile* imobile) {
  if (!imobile) return;
  int32_t parcelId = 1;
  for (int r = 0; r < imobile->Count(); ++r) {
    const TImobil* im = imobile->GetImobil(r);
    const TParcela* t = im ? im->GetParcelaTeren() : nullptr;
    if (!t) continue;
    for (int k = 0; k < t->SubParceleList.Count(); ++k) {
      const TSubParcela s = t->GetSubParcela(k);
      if (!s.IsValid()) continue;
      TParcelValues pv;
      s.SaveToParcelValues(FIsCPxml, pv);
      pv[ptPARCELID] = AncpiInt(parcelId++);
      pv[ptLANDID] = AncpiInt(r + 1);
      AddParcel(pv);
    }
  }
}

// 12. persons
void TAncpiXmlFile::WritePersons(const TPersonList& work) {
  for (int i = 0; i < work.Count(); ++i) {
    TPersonValues pv;
    work.GetPerson(i).SaveToPersonValues(FIsCPxml, i + 1, pv);
    AddPerson(pv);
  }
}

// 13. points
void TAncpiXmlFile::WritePoints(const TImobile* imobile, uint8_t operType) {
  if (!imobile) return;
  int32_t pointId = 1;
  TPointsValues ptv;
  for (int r = 0; r < imobile->Count(); ++r) {
    const TImobil* im = imobile->GetImobil(r);
    if (!im || im->Parcele.Count() == 0) continue;
    if (const TParcela* t = im->GetParcelaTeren())
      for (const TParcPoint& pt : t->LstPoint()) {
        pt.SaveToPointsValues(AncpiInt(pointId++), AncpiInt(r + 1), true, ptv);
        AddPoint(ptv);
      }
    for (int j = 0; j < im->Parcele.Count(); ++j) {
      const TParcela* p = im->Parcele.GetParcela(j);
      if (!p || p->IsTeren()) continue;
      TConstrInfo check = p->ConstrInfo();  // the check tidies what it looks at
      if (!check.IsValid(operType)) continue;
      for (const TParcPoint& pt : p->LstPoint()) {
        pt.SaveToPointsValues(AncpiInt(pointId++), AncpiInt(p->ConstrInfo().BuildId), false, ptv);
        AddPoint(ptv);
      }
    }
  }
  if (FIsCPxml)
    for (const TParcPoint& pt : imobile->LstInvPoint()) {
      pt.SaveToPointsValues(AncpiInt(pointId++), AncpiInt(kInvPointBuildingId), false, ptv);
      AddPoint(ptv);
    }
}

namespace {

// Where a parcel name of a registration or contestation points to: "TEREN"
// the land 1, a building of the first property by its BUILDINGID, a unit
// "C<building number>-U<unit number>" of it by the IUID the units' step gave.
void AncpiTarget(const TImobile* imobile, const QString& name, int32_t& land, int32_t& building, int32_t& unit) {
  land = building = unit = 0;
  if (name == QLatin1String("TEREN")) {
    land = 1;
    return;
  }
  if (!imobile) return;
  building = imobile->GetConstrID(1, name);
  if (building >= 1) return;
  building = 0;
  const TImobil* first = imobile->Count() > 0 ? imobile->GetImobil(0) : nullptr;
  for (int j = 0; first && j < first->Parcele.Count(); ++j) {
    const TParcela* p = first->Parcele.GetParcela(j);
    if (!p || p->IsTeren() || !name.startsWith(p->Nume() + u'-')) continue;
    for (const TIUinfo& u : p->ConstrInfo().LstIUinfo)
      if (p->Nume() + u'-' + u.GetName() == name) {
        unit = std::max(0, u.IUid);
        return;
      }
  }
}

// One link per parcel a record names (a target named twice is linked once),
// numbered from 1: addLink(identifier, record, land, building, unit).
void AncpiWriteLinks(const TImobile* imobile, int count, const std::function<QStringList(int)>& names,
                const std::function<void(int32_t, int, int32_t, int32_t, int32_t)>& addLink) {
  int32_t xId = 1;
  for (int r = 0; r < count; ++r) {
    std::set<std::array<int32_t, 3>> linked;
    for (const QString& name : names(r)) {
      int32_t land = 0, building = 0, unit = 0;
      AncpiTarget(imobile, name, land, building, unit);
      if (land || building || unit) {
        if (!linked.insert({land, building, unit}).second) continue;
      }
      addLink(xId++, r, land, building, unit);
    }
  }
}

}  // namespace

// 14. registrations and their parcels
void TAncpiXmlFile::WriteRegistrations(const TRegistrationList* registrations, const TImobile* imobile) {
  for (int r = 0; r < registrations->Count(); ++r) {
    TRegistrationValues rv;
    registrations->GetRegistration(r).SaveToRegistrationValues(FIsCPxml, r + 1, rv);
    AddRegistration(rv);
  }
  AncpiWriteLinks(
      imobile, registrations->Count(), [&](int r) { return registrations->GetRegistration(r).LstRefParc; },
      [&](int32_t id, int r, int32_t land, int32_t building, int32_t unit) {
        TRegistrationXEntity x;
        x.Id = id, x.RegistrationId = r + 1, x.LandId = land, x.BuildingId = building, x.IuId = unit;
        TRegistrationXEntityValues xv;
        x.SaveToRegistrationXEntityValues(xv);
        AddRegistrationXEntityValues(xv);
      });
}

// 15. contestations and their parcels
void TAncpiXmlFile::WriteContestations(const TContestedList* contested, const TImobile* imobile) {
  for (int r = 0; r < contested->Count(); ++r) {
    TContestedValues cv;
    contested->GetContested(r).SaveToContestedValues(FIsCPxml, r + 1, cv);
    AddContested(cv);
  }
  AncpiWriteLinks(
      imobile, contested->Count(), [&](int r) { return contested->GetContested(r).LstRefParc; },
      [&](int32_t id, int r, int32_t land, int32_t building, int32_t unit) {
        TContestedXEntity x;
        x.Id = id, x.ContestId = r + 1, x.LandId = land, x.BuildingId = building, x.IuId = unit;
        x.Notes = contested->GetContested(r).Notes;
        TContestedXEntityValues xv;
        x.SaveToContestedXEntityValues(xv);
        AddContestedXEntityValues(xv);
      });
}

}  // namespace plovit::cadastre
