#include "SignInfoVUD.h"
#include "SignPdfToken.h"

#include <QIODevice>

#include <cmath>
#include <new>

#include "MyIniFis.h"
#include "UtilStream.h"
#include "VudStream.h"

namespace plovit::documents {

namespace {

constexpr uint32_t kSignWhite = 0xFFFFFF;

// The one-byte enumerations of the stream and settings forms: false for a
// value the enumeration does not have.
template <typename E>
bool SignEnumFrom(int v, int count, E& out) {
  if (v < 0 || v >= count) return false;
  out = E(v);
  return true;
}

template <typename E>
bool SignReadEnum(QIODevice& s, int count, E& out) {
  uint8_t b = 0;
  return cadastre::VudReadLE(s, b) && SignEnumFrom(int(b), count, out);
}

bool SignReadBool(QIODevice& s, bool& out) {
  uint8_t b = 0;
  if (!cadastre::VudReadLE(s, b)) return false;
  out = b != 0;
  return true;
}

void SignWriteBool(QIODevice& s, bool v) { cadastre::VudWriteLE<uint8_t>(s, v ? 1 : 0); }

QString SignKey(const char* field, TTypeDocSign kind) { return QLatin1String(field) + QString::number(int(kind)); }

}  // namespace

TSignLabelTexts& SignLabelTexts() {
  static TSignLabelTexts texts;
  return texts;
}

// ---------------------------------------------------------------- signer

void TPersSignInfo::Clear() { *this = TPersSignInfo(NoInit{}); }

void TPersSignInfo::Init() {
  Clear();
  const TSignLabelTexts& l = SignLabelTexts();
  LabelName = l.Name, LabelQuality = l.Quality, LabelLocation = l.Location, LabelDate = l.Date;
  UseCurrTime = AddLabels = AddName = AddQuality = AddLocation = AddDate = BkgTransp = true;
  AddHour = false;
  BkgColor = kSignWhite;
  FontText.Name = QStringLiteral("Arial Narrow");
  FontText.Size = 11;
  ImgRes = 300;
  TranspColor = kSignWhite;
  TypeAlignImg = tapBottomRight;
  OverlayText = true;
}

bool TPersSignInfo::IsEmpty() const {
  if (TypeOperSign == tosTokenUSB) return CertName.isEmpty() || CertTextTKN.isEmpty();
  if (TypeOperSign == tosFilePFX) return FilePFX.isEmpty() || CertTextPFX.isEmpty();
  return true;
}

bool TPersSignInfo::IsEqualWith(const TPersSignInfo& o) const {
  const TFontProp& f = FontText;
  const TFontProp& g = o.FontText;
  return TypeOperSign == o.TypeOperSign && CertName == o.CertName && CertTextTKN == o.CertTextTKN &&
         FilePFX == o.FilePFX && CertTextPFX == o.CertTextPFX && LabelName == o.LabelName &&
         LabelQuality == o.LabelQuality && LabelLocation == o.LabelLocation && LabelDate == o.LabelDate &&
         Quality == o.Quality && Location == o.Location && UseCurrTime == o.UseCurrTime &&
         AddLabels == o.AddLabels && AddName == o.AddName && AddQuality == o.AddQuality &&
         AddLocation == o.AddLocation && AddDate == o.AddDate && AddHour == o.AddHour &&
         BkgTransp == o.BkgTransp && BkgColor == o.BkgColor && f.Name == g.Name && f.Size == g.Size &&
         f.IsBold == g.IsBold && f.IsItalic == g.IsItalic && f.Color == g.Color && AddImage == o.AddImage &&
         ImgFile == o.ImgFile && ImgRes == o.ImgRes && TranspColor == o.TranspColor &&
         TypeAlignImg == o.TypeAlignImg && OverlayText == o.OverlayText &&
         std::fabs(BoxWidth - o.BoxWidth) <= 0.00001 && std::fabs(BoxHeight - o.BoxHeight) <= 0.00001;
}

void TPersSignInfo::SaveToStream(QIODevice* stream) const {
  if (!stream) return;
  QIODevice& s = *stream;
  cadastre::VudWriteLE<uint8_t>(s, uint8_t(TypeOperSign));
  for (const QString* t : {&CertName, &CertTextTKN, &FilePFX, &CertTextPFX, &LabelName, &LabelQuality,
                           &LabelLocation, &LabelDate, &Quality, &Location})
    StreamWriteStr(s, *t);
  for (bool b : {UseCurrTime, AddLabels, AddName, AddQuality, AddLocation, AddDate, AddHour, BkgTransp})
    SignWriteBool(s, b);
  cadastre::VudWriteLE<uint32_t>(s, BkgColor);
  StreamWriteStr(s, FontText.Name);
  cadastre::VudWriteLE<int32_t>(s, FontText.Size);
  cadastre::VudWriteLE<uint32_t>(s, FontText.Color);
  SignWriteBool(s, FontText.IsBold);
  SignWriteBool(s, FontText.IsItalic);
  SignWriteBool(s, AddImage);
  StreamWriteStr(s, ImgFile);
  cadastre::VudWriteLE<int32_t>(s, ImgRes);
  cadastre::VudWriteLE<uint32_t>(s, TranspColor);
  cadastre::VudWriteLE<uint8_t>(s, uint8_t(TypeAlignImg));
  SignWriteBool(s, OverlayText);
  cadastre::VudWriteLE<double>(s, BoxWidth);
  cadastre::VudWriteLE<double>(s, BoxHeight);
}

bool TPersSignInfo::LoadFromStream(QIODevice* stream, bool& outOfMemory) {
  outOfMemory = false;
  if (!stream || stream->bytesAvailable() <= 0) return false;
  Clear();
  try {
    QIODevice& s = *stream;
    if (!SignReadEnum(s, 3, TypeOperSign)) return false;
    for (QString* t : {&CertName, &CertTextTKN, &FilePFX, &CertTextPFX, &LabelName, &LabelQuality, &LabelLocation,
                       &LabelDate, &Quality, &Location})
      if (!StreamReadStr(s, *t)) return false;
    for (bool* b : {&UseCurrTime, &AddLabels, &AddName, &AddQuality, &AddLocation, &AddDate, &AddHour, &BkgTransp})
      if (!SignReadBool(s, *b)) return false;
    return cadastre::VudReadLE(s, BkgColor) && StreamReadStr(s, FontText.Name) &&
           cadastre::VudReadLE(s, FontText.Size) && cadastre::VudReadLE(s, FontText.Color) &&
           SignReadBool(s, FontText.IsBold) && SignReadBool(s, FontText.IsItalic) && SignReadBool(s, AddImage) &&
           StreamReadStr(s, ImgFile) && cadastre::VudReadLE(s, ImgRes) && cadastre::VudReadLE(s, TranspColor) &&
           SignReadEnum(s, 9, TypeAlignImg) && SignReadBool(s, OverlayText) && cadastre::VudReadLE(s, BoxWidth) &&
           cadastre::VudReadLE(s, BoxHeight);
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
    return false;
  }
}

// The signer's keys in the surveyor's section, described once for reading
// and writing. The password of a PFX file has none: it is asked for at each
// signing run.
namespace {

struct SignQuoted {
  QString& Text;  // stored between double quotes: outer blanks survive
};
struct SignColour {
  uint32_t& Value;
};

template <typename F>
void SignIniFields(TPersSignInfo& s, F&& f) {
  f("SignCertName", s.CertName), f("SignCertTextTKN", s.CertTextTKN);
  f("SignFilePFX", s.FilePFX), f("SignCertTextPFX", s.CertTextPFX);
  f("SignLabelName", SignQuoted{s.LabelName}), f("SignLabelQuality", SignQuoted{s.LabelQuality});
  f("SignLabelLocation", SignQuoted{s.LabelLocation}), f("SignLabelDate", SignQuoted{s.LabelDate});
  f("SignQuality", SignQuoted{s.Quality}), f("SignLocation", SignQuoted{s.Location});
  f("SignUseCurrTime", s.UseCurrTime), f("SignAddLabels", s.AddLabels), f("SignAddName", s.AddName);
  f("SignAddQuality", s.AddQuality), f("SignAddLocation", s.AddLocation), f("SignAddDate", s.AddDate);
  f("SignAddHour", s.AddHour), f("SignBkgTransp", s.BkgTransp);
  f("SignBkgColor", SignColour{s.BkgColor});
  f("SignFontName", s.FontText.Name), f("SignFontSize", s.FontText.Size);
  f("SignFontBold", s.FontText.IsBold), f("SignFontItalic", s.FontText.IsItalic);
  f("SignFontColor", SignColour{s.FontText.Color});
  f("SignAddImage", s.AddImage), f("SignImgFile", s.ImgFile), f("SignImgRes", s.ImgRes);
  f("SignTranspColor", SignColour{s.TranspColor});
  f("SignOverlayText", s.OverlayText);
  f("SignBoxWidth", s.BoxWidth), f("SignBoxHeight", s.BoxHeight);
}

struct SignIniWriter {
  TIniFis& Ini;
  const QString& Sec;
  void operator()(const char* k, QString& v) const { Ini.WriteString(Sec, QLatin1String(k), v); }
  void operator()(const char* k, SignQuoted v) const { Ini.WriteStringGhili(Sec, QLatin1String(k), v.Text); }
  void operator()(const char* k, SignColour v) const { Ini.WriteInteger(Sec, QLatin1String(k), int32_t(v.Value)); }
  void operator()(const char* k, int32_t& v) const { Ini.WriteInteger(Sec, QLatin1String(k), v); }
  void operator()(const char* k, bool& v) const { Ini.WriteBool(Sec, QLatin1String(k), v); }
  void operator()(const char* k, double& v) const { Ini.WriteFloat(Sec, QLatin1String(k), v); }
};

struct SignIniReader {
  const TIniFis& Ini;
  const QString& Sec;
  void operator()(const char* k, QString& v) const { v = Ini.ReadString(Sec, QLatin1String(k), v); }
  void operator()(const char* k, SignQuoted v) const { v.Text = Ini.ReadStringGhili(Sec, QLatin1String(k), v.Text); }
  void operator()(const char* k, SignColour v) const {
    v.Value = uint32_t(Ini.ReadInteger(Sec, QLatin1String(k), int32_t(v.Value)));
  }
  void operator()(const char* k, int32_t& v) const { v = Ini.ReadInteger(Sec, QLatin1String(k), v); }
  void operator()(const char* k, bool& v) const { v = Ini.ReadBool(Sec, QLatin1String(k), v); }
  void operator()(const char* k, double& v) const { v = Ini.ReadFloat(Sec, QLatin1String(k), v); }
};

}  // namespace

void TPersSignInfo::WriteToIniFile(TIniFis* ini, const QString& sec) const {
  if (!ini) return;
  ini->WriteInteger(sec, QStringLiteral("SignTypeOper"), TypeOperSign);
  ini->WriteInteger(sec, QStringLiteral("SignAlignImg"), TypeAlignImg);
  // The PKCS#11 module file of the user's device, a setting of the signing
  // back end for the whole program.
  ini->WriteString(sec, QStringLiteral("SignTokenModule"), SignTokenModule());
  TPersSignInfo copy = *this;
  SignIniFields(copy, SignIniWriter{*ini, sec});
}

void TPersSignInfo::ReadFromIniFile(const TIniFis* p, const QString& sec) {
  if (!p) return;
  Init();
  SignEnumFrom(p->ReadInteger(sec, QStringLiteral("SignTypeOper"), TypeOperSign), 3, TypeOperSign);
  SignEnumFrom(p->ReadInteger(sec, QStringLiteral("SignAlignImg"), TypeAlignImg), 9, TypeAlignImg);
  SignTokenSetModule(p->ReadString(sec, QStringLiteral("SignTokenModule"), SignTokenModule()));
  SignIniFields(*this, SignIniReader{*p, sec});
}

// ---------------------------------------------------------------- placements

void TDatePosSignInfo::SaveToStream(QIODevice* stream) const {
  if (!stream) return;
  QIODevice& s = *stream;
  cadastre::VudWriteLE<uint8_t>(s, uint8_t(TypeSign));
  cadastre::VudWriteLE<uint8_t>(s, uint8_t(TypePageSign));
  cadastre::VudWriteLE<uint8_t>(s, uint8_t(TypePosSign));
  StreamWriteStr(s, FindText1);
  StreamWriteStr(s, FindText2);
  cadastre::VudWriteLE<double>(s, SubText);
  SignWriteBool(s, ForceSetPos);
  for (double v : {SpHoriz, SpVert, PosX, PosY}) cadastre::VudWriteLE<double>(s, v);
  cadastre::VudWriteLE<uint8_t>(s, uint8_t(TypeAlignPos));
}

bool TDatePosSignInfo::LoadFromStream(QIODevice* stream, bool& outOfMemory) {
  outOfMemory = false;
  if (!stream || stream->bytesAvailable() <= 0) return false;
  Clear();
  try {
    QIODevice& s = *stream;
    return SignReadEnum(s, 3, TypeSign) && SignReadEnum(s, 3, TypePageSign) && SignReadEnum(s, 6, TypePosSign) &&
           StreamReadStr(s, FindText1) && StreamReadStr(s, FindText2) && cadastre::VudReadLE(s, SubText) &&
           SignReadBool(s, ForceSetPos) && cadastre::VudReadLE(s, SpHoriz) && cadastre::VudReadLE(s, SpVert) &&
           cadastre::VudReadLE(s, PosX) && cadastre::VudReadLE(s, PosY) && SignReadEnum(s, 9, TypeAlignPos);
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
    return false;
  }
}

void TDatePosSignInfo::WriteToIniFile(TIniFis* ini, const QString& sec, TTypeDocSign kind) const {
  if (!ini) return;
  ini->WriteInteger(sec, SignKey("TypeSign", kind), TypeSign);
  ini->WriteInteger(sec, SignKey("TypePageSign", kind), TypePageSign);
  ini->WriteInteger(sec, SignKey("TypePosSign", kind), TypePosSign);
  // The searched texts are plain strings, as other readers of the section
  // expect them; a value between double quotes is read without them.
  ini->WriteString(sec, SignKey("FindText1", kind), FindText1);
  ini->WriteString(sec, SignKey("FindText2", kind), FindText2);
  ini->WriteFloat(sec, SignKey("SubText", kind), SubText);
  ini->WriteBool(sec, SignKey("ForceSetPos", kind), ForceSetPos);
  ini->WriteFloat(sec, SignKey("SpHoriz", kind), SpHoriz);
  ini->WriteFloat(sec, SignKey("SpVert", kind), SpVert);
  ini->WriteFloat(sec, SignKey("PosX", kind), PosX);
  ini->WriteFloat(sec, SignKey("PosY", kind), PosY);
  ini->WriteInteger(sec, SignKey("TypeAlignPos", kind), TypeAlignPos);
}

void TDatePosSignInfo::ReadFromIniFile(const TIniFis* p, const QString& sec, TTypeDocSign kind) {
  if (!p) return;
  const TIniFis& ini = *p;
  SignEnumFrom(ini.ReadInteger(sec, SignKey("TypeSign", kind), TypeSign), 3, TypeSign);
  SignEnumFrom(ini.ReadInteger(sec, SignKey("TypePageSign", kind), TypePageSign), 3, TypePageSign);
  SignEnumFrom(ini.ReadInteger(sec, SignKey("TypePosSign", kind), TypePosSign), 6, TypePosSign);
  FindText1 = ini.ReadStringGhili(sec, SignKey("FindText1", kind), FindText1);
  FindText2 = ini.ReadStringGhili(sec, SignKey("FindText2", kind), FindText2);
  SubText = ini.ReadFloat(sec, SignKey("SubText", kind), SubText);
  ForceSetPos = ini.ReadBool(sec, SignKey("ForceSetPos", kind), ForceSetPos);
  SpHoriz = ini.ReadFloat(sec, SignKey("SpHoriz", kind), SpHoriz);
  SpVert = ini.ReadFloat(sec, SignKey("SpVert", kind), SpVert);
  PosX = ini.ReadFloat(sec, SignKey("PosX", kind), PosX);
  PosY = ini.ReadFloat(sec, SignKey("PosY", kind), PosY);
  SignEnumFrom(ini.ReadInteger(sec, SignKey("TypeAlignPos", kind), TypeAlignPos), 9, TypeAlignPos);
}

void TDocsSignInfo::Clear() {
  for (TDatePosSignInfo& p : DatePosSignInfo) p.Clear();
}

void TDocsSignInfo::SaveToStream(QIODevice* stream) const {
  if (!stream) return;
  for (const TDatePosSignInfo& p : DatePosSignInfo) p.SaveToStream(stream);
}

bool TDocsSignInfo::LoadFromStream(QIODevice* stream, bool& outOfMemory) {
  for (TDatePosSignInfo& p : DatePosSignInfo) {
    if (!p.LoadFromStream(stream, outOfMemory)) {
      Clear();
      return false;
    }
  }
  return true;
}

void TDocsSignInfo::WriteToIniFile(TIniFis* ini, const QString& section) const {
  for (int k = 0; k < kCountDocSign; ++k) DatePosSignInfo[k].WriteToIniFile(ini, section, TTypeDocSign(k));
}

void TDocsSignInfo::ReadFromIniFile(const TIniFis* ini, const QString& section) {
  for (int k = 0; k < kCountDocSign; ++k) DatePosSignInfo[k].ReadFromIniFile(ini, section, TTypeDocSign(k));
}

void TDocsSignInfo::ReadFromIniFile(const QString& fileName, const QString& section) {
  const TIniFis ini(fileName, true);
  ReadFromIniFile(&ini, section);
}

bool TDocsSignInfo::WriteToIniFile(const QString& fileName, const QString& section, QString* why) const {
  TIniFis ini(fileName, false);
  WriteToIniFile(&ini, section);
  if (ini.UpdateFile()) return true;
  if (why) *why = ini.LastSaveResult().Reason;
  return false;
}

void InitSignatureFieldsOptions(TDocsSignInfo& info) {
  struct Row {
    TTypeDocSign Kind;
    TTypePageSign Page;
    TTypePosSign Pos;
    const char16_t* Text1;
    const char16_t* Text2;
    double Sub;
    bool Force;
    double SpH, SpV;
  };
  static const Row rows[] = {
      {tdsPAD, tpsFirstPage, tpzSubText, u"Semn\u0103tura", u"", 0, true, 5, 5},
      {tdsDocSporadic, tpsAllPages, tpzSubText, u"Semn\u0103tur\u0103 persoan\u0103 autorizat\u0103",
       u"Persoana autorizat\u0103", 18, false, 5, 5},
      {tdsFisaDate, tpsAllPages, tpzSubText, u"Reprezentantul Prestatorului", u"", 2, false, 5, 5},
      {tdsOpisAlfa, tpsAllPages, tpzCornerRightBottom, u"", u"", 2, false, 5, 10},
      {tdsRegCad, tpsAllPages, tpzCornerRightBottom, u"", u"", 2, false, 5, 10},
      {tdsAlteDoc, tpsAllPages, tpzCornerRightBottom, u"", u"", 2, false, 5, 10},
  };
  for (const Row& r : rows) {
    TDatePosSignInfo& p = info.DatePosSignInfo[r.Kind];
    p.TypeSign = tsVisible, p.TypePageSign = r.Page, p.TypePosSign = r.Pos;
    p.FindText1 = QString::fromUtf16(r.Text1), p.FindText2 = QString::fromUtf16(r.Text2);
    p.SubText = r.Sub, p.ForceSetPos = r.Force, p.SpHoriz = r.SpH, p.SpVert = r.SpV;
  }
}

}  // namespace plovit::documents
