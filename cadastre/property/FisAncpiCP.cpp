#include "FisAncpiCP.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>

#include "CodesVUD.h"
#include "ConvVal.h"
#include "FctStr.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LangLine.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "SafeSave.h"
#include "SubParcela.h"

namespace plovit::cadastre {

namespace {

// A cursor over the file's bytes; every take checks the bytes left first.
class TCPReader {
 public:
  explicit TCPReader(const QByteArray& bytes) : FData(bytes) {}
  bool Bytes(int n, QByteArray& out) {
    if (n < 0 || n > FData.size() - FPos) return Fail(n);
    out = FData.mid(FPos, n);
    FPos += n;
    return true;
  }
  bool U8(uint8_t& v) {
    if (FData.size() - FPos < 1) return Fail(1);
    v = uint8_t(FData[FPos]);
    FPos += 1;
    return true;
  }
  bool U16(uint16_t& v) {
    if (FData.size() - FPos < 2) return Fail(2);
    v = qFromLittleEndian<quint16>(FData.constData() + FPos);
    FPos += 2;
    return true;
  }
  bool I32(int32_t& v) {
    if (FData.size() - FPos < 4) return Fail(4);
    v = qFromLittleEndian<qint32>(FData.constData() + FPos);
    FPos += 4;
    return true;
  }
  bool F64(double& v) {
    if (FData.size() - FPos < 8) return Fail(8);
    const quint64 bits = qFromLittleEndian<quint64>(FData.constData() + FPos);
    std::memcpy(&v, &bits, 8);
    FPos += 8;
    return true;
  }
  bool Str(QByteArray& out) {
    uint16_t n = 0;
    return U16(n) && Bytes(n, out);
  }
  qsizetype Pos() const { return FPos; }
  const QString& Why() const { return FWhy; }

 private:
  bool Fail(int n) {
    FWhy = QStringLiteral("%1 bytes were expected at offset %2, the file ends after %3 bytes")
               .arg(n)
               .arg(FPos)
               .arg(FData.size());
    return false;
  }
  const QByteArray& FData;
  qsizetype FPos = 0;
  QString FWhy;
};

class TCPWriter {
 public:
  void U8(uint8_t v) { FOut.append(char(v)); }
  void U16(uint16_t v) {
    char b[2];
    qToLittleEndian<quint16>(v, b);
    FOut.append(b, 2);
  }
  void I32(int32_t v) {
    char b[4];
    qToLittleEndian<qint32>(v, b);
    FOut.append(b, 4);
  }
  void F64(double v) {
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    char b[8];
    qToLittleEndian<quint64>(bits, b);
    FOut.append(b, 8);
  }
  // The caller checked the length.
  void Str(const QByteArray& s) {
    U16(uint16_t(s.size()));
    FOut.append(s);
  }
  QByteArray& Out() { return FOut; }

 private:
  QByteArray FOut;
};

QString Txt(const QByteArray& b) { return DecodeCodePage(b, kCodePageAnsi); }
QString TrimTxt(const QByteArray& b) { return TrimBlanks(Txt(b)); }

// The texts of a description, each with its field name, in file order.
struct TNamedText {
  const char* name;
  const QByteArray* text;
};

}  // namespace

int CPFileCodeMsgNo(int code) { return code >= cpEmpty && code <= cpReadError ? code : 0; }

void TObjCP::ClearFileDescription() { FFileDescription = CP_FileDescription(); }

void TObjCP::ClearAll() {
  ClearFileDescription();
  FLstOwner.clear();
  FLstParcel.clear();
  FLstBuilding.clear();
  FLstPoint.clear();
  FCountIdxSup = 0;
}

void TObjCP::RenumberSurfaces() {
  QList<QByteArray> names;
  for (CP_Point& p : FLstPoint) {
    qsizetype i = names.indexOf(p.Name);
    if (i < 0) {
      names.append(p.Name);
      i = names.size() - 1;
    }
    p.IdxSup = int32_t(i);
  }
  FCountIdxSup = int(names.size());
}

bool TObjCP::AddPoint(const CP_Point& v) {
  if (v.Name.isEmpty()) return false;
  CP_Point p = v;
  p.IdxSup = FCountIdxSup;
  for (const CP_Point& q : FLstPoint)
    if (q.Name == p.Name) {
      p.IdxSup = q.IdxSup;
      break;
    }
  if (p.IdxSup == FCountIdxSup) ++FCountIdxSup;
  FLstPoint.append(p);
  return true;
}

CP_Owner TObjCP::Owner(int i) const { return i >= 0 && i < FLstOwner.size() ? FLstOwner[i] : CP_Owner(); }
CP_Parcel TObjCP::Parcel(int i) const { return i >= 0 && i < FLstParcel.size() ? FLstParcel[i] : CP_Parcel(); }
CP_Building TObjCP::Building(int i) const {
  return i >= 0 && i < FLstBuilding.size() ? FLstBuilding[i] : CP_Building();
}
CP_Point TObjCP::Point(int i) const { return i >= 0 && i < FLstPoint.size() ? FLstPoint[i] : CP_Point(); }

void TObjCP::SetOwner(int i, const CP_Owner& v) {
  if (i < 0) return;
  if (i >= FLstOwner.size()) FLstOwner.resize(i + 1);
  FLstOwner[i] = v;
}
void TObjCP::SetParcel(int i, const CP_Parcel& v) {
  if (i < 0) return;
  if (i >= FLstParcel.size()) FLstParcel.resize(i + 1);
  FLstParcel[i] = v;
}
void TObjCP::SetBuilding(int i, const CP_Building& v) {
  if (i < 0) return;
  if (i >= FLstBuilding.size()) FLstBuilding.resize(i + 1);
  FLstBuilding[i] = v;
}
bool TObjCP::SetPoint(int i, const CP_Point& v) {
  if (i < 0 || v.Name.isEmpty()) return false;
  if (i >= FLstPoint.size()) FLstPoint.resize(i + 1);
  FLstPoint[i] = v;
  RenumberSurfaces();
  return true;
}

void TObjCP::SetCountOwner(int n) { FLstOwner.resize(qMax(0, n)); }
void TObjCP::SetCountParcel(int n) { FLstParcel.resize(qMax(0, n)); }
void TObjCP::SetCountBuilding(int n) { FLstBuilding.resize(qMax(0, n)); }
void TObjCP::SetCountPoint(int n) {
  if (n < 0) return;
  FLstPoint.resize(n);
  RenumberSurfaces();
}

QByteArray TObjCP::GetNameSupByIdxSup(int idx) const {
  if (idx < 0 || idx >= FCountIdxSup) return {};
  for (const CP_Point& p : FLstPoint)
    if (p.IdxSup == idx) return p.Name;
  return {};
}

void TObjCP::RefreshCounts() {
  if (IsApartament()) {
    FLstPoint.clear();
    FCountIdxSup = 0;
  }
  FFileDescription.OwnersNumber = uint16_t(qMin<qsizetype>(FLstOwner.size(), kCPMaxListCount));
  FFileDescription.ParcelsNumber = uint16_t(qMin<qsizetype>(FLstParcel.size(), kCPMaxListCount));
  FFileDescription.BuildingsNumber = uint16_t(qMin<qsizetype>(FLstBuilding.size(), kCPMaxListCount));
  FFileDescription.PointsNumber = uint16_t(qMin<qsizetype>(FLstPoint.size(), kCPMaxListCount));
}

void TObjCP::SetIsApartament(bool value) {
  FFileDescription.IsAp = value ? 0xFFFF : 0;
  RefreshCounts();
}

int TObjCP::LoadFromCPFile(const QString& fileName) {
  FLastError.clear();
  const QFileInfo fi(fileName);
  if (fileName.isEmpty() || !fi.exists() || !fi.isFile()) {
    // In the interface's language, on the line of the work files' readers.
    FLastError = LangLine(9900, "The file \"%1\" does not exist.").arg(fileName);
    return cpNoFile;
  }
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) {
    FLastError = QStringLiteral("The file \"%1\" cannot be opened: %2").arg(fileName, f.errorString());
    return cpReadError;
  }
  // A CP file is small; the whole of it is read into memory at once.
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    FLastError = QStringLiteral("The file \"%1\" cannot be read: %2").arg(fileName, f.errorString());
    return cpReadError;
  }
  const int code = LoadFromBytes(bytes);
  if (code == cpReadError) FLastError = QStringLiteral("%1: %2").arg(fileName, FLastError);
  return code;
}

int TObjCP::LoadFromBytes(const QByteArray& bytes) {
  FLastError.clear();
  if (bytes.isEmpty()) return cpEmpty;
  // A file of one or two bytes holds no mark to test: the version is read
  // from its first byte and cannot be whole, so it is a damaged file.
  TCPReader r(bytes);
  QByteArray mark("CP"), version;
  if (bytes.size() > 2) {
    r.Bytes(2, mark);
    if (mark != "CP") return cpNotCP;
  }
  if (!r.Str(version)) {
    FLastError = r.Why();
    return cpReadError;
  }
  if (version != "1.0") return cpBadVersion;
  ClearAll();
  CP_FileDescription& d = FFileDescription;
  d.FileHeader = mark;
  d.Version = version;
  bool ok = r.Str(d.CadastralNo) && r.Str(d.CadastralOpType) && r.I32(d.SIRUTA) && r.U8(d.IE);
  for (QByteArray* s : {&d.StreetType, &d.StreetName, &d.StreetNo, &d.BuildNo, &d.EntranceNo, &d.TarlaNo,
                        &d.ParcelNo, &d.FloorNo, &d.ApartmentNo, &d.DistrictType, &d.DistrictName,
                        &d.AddressDescription})
    ok = ok && r.Str(*s);
  ok = ok && r.U16(d.IsAp) && r.U16(d.OwnersNumber) && r.U16(d.ParcelsNumber) && r.U16(d.BuildingsNumber) &&
       r.U16(d.PointsNumber);
  for (QByteArray* s : {&d.TotalParcelsLarea, &d.TotalParcelsMarea, &d.TotalBuildingsLarea,
                        &d.TotalBuildingsMarea, &d.SurveyorName, &d.SurveyorLicense, &d.Status, &d.Comment1,
                        &d.Comment2})
    ok = ok && r.Str(*s);
  // The counts only bound the loops; each record is taken from the bytes left.
  for (int i = 0; ok && i < d.OwnersNumber; ++i) {
    CP_Owner o;
    ok = r.Str(o.LastName) && r.Str(o.FirstName);
    if (ok) AddOwner(o);
  }
  for (int i = 0; ok && i < d.ParcelsNumber; ++i) {
    CP_Parcel p;
    ok = r.U16(p.No) && r.Str(p.LandUse) && r.Str(p.LandDestination) && r.Str(p.MeasuredArea) &&
         r.Str(p.QualityClass) && r.Str(p.LocalityZone) && r.Str(p.Comments);
    if (ok) AddParcel(p);
  }
  for (int i = 0; ok && i < d.BuildingsNumber; ++i) {
    CP_Building b;
    ok = r.Str(b.No) && r.Str(b.Description) && r.Str(b.MeasuredArea) && r.Str(b.BuildDestination) &&
         r.Str(b.Comments);
    if (ok) AddBuilding(b);
  }
  for (int i = 0; ok && i < d.PointsNumber; ++i) {
    CP_Point p;
    ok = r.Str(p.NoPt) && r.Str(p.Name) && r.F64(p.X) && r.F64(p.Y);
    if (ok && !AddPoint(p)) {
      FLastError = QStringLiteral("point %1 (\"%2\") names no surface").arg(i + 1).arg(Txt(p.NoPt));
      return cpReadError;
    }
  }
  if (!ok) {
    FLastError = r.Why();
    return cpReadError;
  }
  return cpOk;
}

bool TObjCP::SaveToBytes(QByteArray& out) {
  FLastError.clear();
  if (IsApartament()) {
    FLstPoint.clear();
    FCountIdxSup = 0;
  }
  // Refused before anything is written: what the layout cannot hold.
  const struct {
    const char* name;
    qsizetype count;
  } lists[] = {{"owners", FLstOwner.size()},
               {"parcels", FLstParcel.size()},
               {"buildings", FLstBuilding.size()},
               {"points", FLstPoint.size()}};
  for (const auto& l : lists)
    if (l.count > kCPMaxListCount) {
      FLastError = QStringLiteral("The file can hold at most %1 %2; there are %3.")
                       .arg(kCPMaxListCount)
                       .arg(QLatin1String(l.name))
                       .arg(l.count);
      return false;
    }
  const CP_FileDescription& d = FFileDescription;
  std::vector<TNamedText> texts = {
      {"the version", &d.Version},
      {"the cadastral number", &d.CadastralNo},
      {"the cadastral operation", &d.CadastralOpType},
      {"the street type", &d.StreetType},
      {"the street name", &d.StreetName},
      {"the street number", &d.StreetNo},
      {"the block", &d.BuildNo},
      {"the entrance", &d.EntranceNo},
      {"the tarla", &d.TarlaNo},
      {"the parcel number", &d.ParcelNo},
      {"the floor", &d.FloorNo},
      {"the apartment", &d.ApartmentNo},
      {"the district type", &d.DistrictType},
      {"the district name", &d.DistrictName},
      {"the address description", &d.AddressDescription},
      {"the legal land area", &d.TotalParcelsLarea},
      {"the measured land area", &d.TotalParcelsMarea},
      {"the legal building area", &d.TotalBuildingsLarea},
      {"the measured building area", &d.TotalBuildingsMarea},
      {"the surveyor's name", &d.SurveyorName},
      {"the surveyor's licence", &d.SurveyorLicense},
      {"the status", &d.Status},
      {"the first comment", &d.Comment1},
      {"the second comment", &d.Comment2}};
  for (const CP_Owner& o : FLstOwner) {
    texts.push_back({"an owner's last name", &o.LastName});
    texts.push_back({"an owner's first name", &o.FirstName});
  }
  for (const CP_Parcel& p : FLstParcel)
    for (const QByteArray* s : {&p.LandUse, &p.LandDestination, &p.MeasuredArea, &p.QualityClass,
                                &p.LocalityZone, &p.Comments})
      texts.push_back({"a parcel's text", s});
  for (const CP_Building& b : FLstBuilding)
    for (const QByteArray* s : {&b.No, &b.Description, &b.MeasuredArea, &b.BuildDestination, &b.Comments})
      texts.push_back({"a building's text", s});
  for (const CP_Point& p : FLstPoint) {
    texts.push_back({"a point's name", &p.NoPt});
    texts.push_back({"a point's surface name", &p.Name});
    if (p.Name.isEmpty()) {
      FLastError = QStringLiteral("The point \"%1\" names no surface.").arg(Txt(p.NoPt));
      return false;
    }
  }
  for (const TNamedText& t : texts)
    if (t.text->size() > kCPMaxTextBytes) {
      FLastError = QStringLiteral("The file can hold at most %1 bytes of text in %2; there are %3.")
                       .arg(kCPMaxTextBytes)
                       .arg(QLatin1String(t.name))
                       .arg(t.text->size());
      return false;
    }
  RefreshCounts();
  TCPWriter w;
  w.Out().append(d.FileHeader);
  w.Str(d.Version);
  w.Str(d.CadastralNo);
  w.Str(d.CadastralOpType);
  w.I32(d.SIRUTA);
  w.U8(d.IE);
  for (const QByteArray* s : {&d.StreetType, &d.StreetName, &d.StreetNo, &d.BuildNo, &d.EntranceNo, &d.TarlaNo,
                              &d.ParcelNo, &d.FloorNo, &d.ApartmentNo, &d.DistrictType, &d.DistrictName,
                              &d.AddressDescription})
    w.Str(*s);
  w.U16(d.IsAp);
  w.U16(d.OwnersNumber);
  w.U16(d.ParcelsNumber);
  w.U16(d.BuildingsNumber);
  w.U16(d.PointsNumber);
  for (const QByteArray* s : {&d.TotalParcelsLarea, &d.TotalParcelsMarea, &d.TotalBuildingsLarea,
                              &d.TotalBuildingsMarea, &d.SurveyorName, &d.SurveyorLicense, &d.Status,
                              &d.Comment1, &d.Comment2})
    w.Str(*s);
  for (const CP_Owner& o : FLstOwner) {
    w.Str(o.LastName);
    w.Str(o.FirstName);
  }
  for (const CP_Parcel& p : FLstParcel) {
    w.U16(p.No);
    for (const QByteArray* s : {&p.LandUse, &p.LandDestination, &p.MeasuredArea, &p.QualityClass,
                                &p.LocalityZone, &p.Comments})
      w.Str(*s);
  }
  for (const CP_Building& b : FLstBuilding)
    for (const QByteArray* s : {&b.No, &b.Description, &b.MeasuredArea, &b.BuildDestination, &b.Comments})
      w.Str(*s);
  for (const CP_Point& p : FLstPoint) {
    w.Str(p.NoPt);
    w.Str(p.Name);
    w.F64(p.X);
    w.F64(p.Y);
  }
  out = std::move(w.Out());
  return true;
}

int TObjCP::WriteToCPFile(const QString& fileName) {
  QByteArray bytes;
  if (!SaveToBytes(bytes)) {
    FLastError = QStringLiteral("%1 was not written: %2").arg(fileName, FLastError);
    MsgSink().ShowErrMsg(FLastError, true, false, true);
    return cpWriteError;
  }
  // The old file stays as it was when the save fails; the user is told.
  const TSaveResult res = SaveFileSafely(fileName, bytes);
  if (!res) {
    const QString cause = SaveFailureCause(res);
    FLastError = cause.isEmpty() ? res.Reason : res.Reason + QStringLiteral(" (") + cause + QStringLiteral(")");
    ShowErrSaveResult(fileName, res);
    return cpWriteError;
  }
  return cpOk;
}

void TObjCP::SaveValuesTo(TImobile* imobile) const {
  if (!imobile) return;
  const CP_FileDescription& d = FFileDescription;
  imobile->Clear();
  imobile->FOperType = IsApartament() ? 8 : 0;
  auto* imob = new TImobil();
  imob->FHasSlegTeren = !d.TotalParcelsLarea.isEmpty();
  imob->FSlegTeren = StrToRealOr0(Txt(d.TotalParcelsLarea));
  imob->FSlegConstr = StrToRealOr0(Txt(d.TotalBuildingsLarea));

  TAddress adr;
  adr.SetAddressSiruta(d.SIRUTA);
  if (!d.DistrictName.isEmpty()) {
    adr.DistrictType = int8_t(DistrictTypeFromName(TrimTxt(d.DistrictType)));
    adr.SetDistrictName(TrimTxt(d.DistrictName));
  }
  if (!d.StreetName.isEmpty()) {
    adr.StreetType = int8_t(StreetTypeFromName(TrimTxt(d.StreetType)));
    adr.SetStreetName(TrimTxt(d.StreetName));
  }
  adr.SetPostalNumber(TrimTxt(d.StreetNo));
  adr.Block = TrimTxt(d.BuildNo);
  adr.Entry = TrimTxt(d.EntranceNo);
  adr.Floor = TrimTxt(d.FloorNo);
  adr.ApNo = TrimTxt(d.ApartmentNo);
  adr.FindAndSetZipCode();
  adr.Description = TrimTxt(d.AddressDescription);
  imob->FAddress.CopyFrom(adr);
  imobile->Add(imob);

  if (!IsApartament() && !FLstPoint.isEmpty() && FCountIdxSup > 0) {
    for (int s = 0; s < FCountIdxSup; ++s) {
      auto* parc = new TParcela();
      parc->SetIsTeren(s == 0);
      if (s != 0) parc->FNumar = ParcelNumberFromName(TrimTxt(GetNameSupByIdxSup(s)));
      parc->SetDefaultColor(false);
      for (const CP_Point& p : FLstPoint)
        if (p.IdxSup == s) {
          TParcPoint pt;
          pt.SetNoPt(TrimTxt(p.NoPt));
          pt.X = p.X;
          pt.Y = p.Y;
          parc->AddPoint(pt);
        }
      parc->ClearStartEndComune();
      parc->SetCentroid(false);
      imob->Parcele.Add(parc);
    }
  }

  for (int i = 0; i < FLstBuilding.size(); ++i) {
    const CP_Building& b = FLstBuilding[i];
    const int32_t n = ParcelNumberFromName(TrimTxt(b.No));
    TParcela* parc = imob->Parcele.Find(n);
    if (!parc || parc->IsTeren()) {
      parc = new TParcela();
      parc->SetDefaultColor(false);
      parc->SetIsTeren(false);
      parc->FNumar = n;
      imob->Parcele.Add(parc);
    }
    TConstrInfo ci;
    ci.Sacte = i == 0 ? imob->FSlegConstr : 0;
    ci.CodGrupDest = TrimTxt(b.BuildDestination);
    ci.HasAreActe = true;
    ci.AreActe = StrToRealOr0(Txt(d.TotalBuildingsLarea)) > 1e-8;
    // SetMentiuni writes TAB, LF and CR as their escapes.
    ci.SetMentiuni(TrimTxt(b.Description) + QLatin1Char(' ') + Txt(b.Comments));
    parc->EditConstrInfo() = ci;
    parc->EditAddress().CopyFrom(imob->FAddress);
  }

  if (!FLstParcel.isEmpty()) {
    TParcela* teren = imob->Parcele.GetParcelaTeren();
    if (!teren) {
      teren = new TParcela();
      teren->SetIsTeren(true);
      teren->SetDefaultColor(false);
      imob->Parcele.Add(teren);
    }
    teren->SubParceleList.SetCount(int(FLstParcel.size()));
    for (int i = 0; i < FLstParcel.size(); ++i) {
      const CP_Parcel& p = FLstParcel[i];
      TSubParcela sp;
      sp.Nr = QString::number(p.No);
      sp.Smas = StrToRealOr0(TrimTxt(p.MeasuredArea));
      sp.DestTerenType = int8_t(imob->FAddress.DestTerenType());
      sp.CategFol = TrimTxt(p.LandUse);
      sp.SetMentiuni(TrimTxt(p.Comments));
      teren->SetSubParcela(i, sp);
    }
  }
}

}  // namespace plovit::cadastre
