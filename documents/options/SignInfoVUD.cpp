#include "SignInfoVUD.h"

#include <QIODevice>

namespace plovit::documents {

void TPersSignInfo::SaveToStream(QIODevice* stream) const {
  if (!stream) return;
  const char kind = char(TypeOperSign);
  stream->write(&kind, 1);
}

bool TPersSignInfo::LoadFromStream(QIODevice* stream, bool& outOfMemory) {
  (void)outOfMemory;
  char kind = 0;
  if (!stream || stream->read(&kind, 1) != 1) return false;
  if (uint8_t(kind) > tosFilePFX) return false;
  TypeOperSign = TTypeOperSign(uint8_t(kind));
  return true;
}

void TPersSignInfo::WriteToIniFile(TIniFis*, const QString&) const {}

void TPersSignInfo::ReadFromIniFile(const TIniFis* ini, const QString&) {
  if (ini) Init();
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
