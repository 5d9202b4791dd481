#include "DrawToGE.h"

#include <cstring>

#include "MyIniFis.h"

namespace plovit::app {

namespace {

// A colour is a plain copy of at most eight digits.
void Colour(const QString& c, char16_t (&dst)[8]) {
  const int n = qMin<int>(8, int(c.size()));
  for (int i = 0; i < n; ++i) dst[i] = char16_t(c[i].unicode());
  if (n < 8) dst[n] = 0;
}
template <std::size_t N>
void Text(const QString& t, char16_t (&dst)[N]) {
  FitToCharArray(t, dst, int(N));
}

}  // namespace

void TOptDrawGE::Init() {
#define X(name, key, def) name = QString::fromUtf8(def);
  PLOVIT_GE_TEXTS(X)
#undef X
#define X(name, key, def) name = def;
  PLOVIT_GE_REALS(X)
  PLOVIT_GE_BOOLS(X)
  PLOVIT_GE_INTS(X)
#undef X
}

void TOptDrawGE::ReadFromIniFile(const TIniFis& ini, const QString& s) {
  Init();
#define X(name, key, def) name = ini.ReadString(s, QStringLiteral(key), name);
  PLOVIT_GE_TEXTS(X)
#undef X
#define X(name, key, def) name = ini.ReadFloat(s, QStringLiteral(key), name);
  PLOVIT_GE_REALS(X)
#undef X
#define X(name, key, def) name = ini.ReadBool(s, QStringLiteral(key), name);
  PLOVIT_GE_BOOLS(X)
#undef X
#define X(name, key, def) name = ini.ReadInteger(s, QStringLiteral(key), name);
  PLOVIT_GE_INTS(X)
#undef X
}

void TOptDrawGE::WriteToIniFile(TIniFis& ini, const QString& s) const {
#define X(name, key, def) ini.WriteString(s, QStringLiteral(key), name);
  PLOVIT_GE_TEXTS(X)
#undef X
#define X(name, key, def) ini.WriteFloat(s, QStringLiteral(key), name);
  PLOVIT_GE_REALS(X)
#undef X
#define X(name, key, def) ini.WriteBool(s, QStringLiteral(key), name);
  PLOVIT_GE_BOOLS(X)
#undef X
#define X(name, key, def) ini.WriteInteger(s, QStringLiteral(key), name);
  PLOVIT_GE_INTS(X)
#undef X
}

void TOptDrawGE::DeleteKeysTromIniFile(TIniFis& ini, const QString& s) const {
#define X(name, key, def) ini.DeleteKey(s, QStringLiteral(key));
  PLOVIT_GE_TEXTS(X)
  PLOVIT_GE_REALS(X)
  PLOVIT_GE_BOOLS(X)
  PLOVIT_GE_INTS(X)
#undef X
  for (const char* old : {"PlgHtmlColor", "PlgLinWidth", "AddInfo2"})
    ini.DeleteKey(s, QString::fromLatin1(old));
}

TGEDrawOptions TOptDrawGE::GetGEDrawOptions(bool DrawNrPost) const {
  TGEDrawOptions o;
  std::memset(&o, 0, sizeof o);
  Colour(PlgEtiHtmlColor, o.PlgLabelsHtmlColor);
  Colour(PlgLinHtmlColor, o.PlgLinesHtmlColor);
  o.PlgDrawLabels = PlgDrawEti ? -1 : 0;
  o.LabelsDistToViewKm = EtiDistToView;
  Text(FoldPlg, o.FoldPlg);
  Colour(DrawNrPost ? NrPostEtiHtmlColor : PtsEtiHtmlColor, o.PtsLabelsHtmlColor);
  Text(DrawNrPost ? FoldNrPost : FoldGrpPts, o.FoldGrpPts);
  return o;
}

TGEEntityProperties TOptDrawGE::GetParcGEEntityProperties(
    TDrawImobType kind, const QString& NrParc, const QString& NrSectLucr, const QString& IdCad,
    const QString& NmPers, const QString& TextTitlu, const QString& TextTarla,
    const QString& TextParcela, const QString& SupActe, const QString& SupParc,
    const QString& PerParc, const QString& TextAdr, const QString& DestTeren,
    const QString& CategFol, const QString& IdCategFol, const QString& SubFolder, bool IsConstr,
    bool IsIntravilan) const {
  TGEEntityProperties p;
  std::memset(&p, 0, sizeof p);
  p.EntityType = cxPolygon;
  if (IsConstr) {
    Colour(PlgConstrHtmlColor, p.HtmlColor);
    Colour(PlgConstrLinHtmlColor, p.HtmlLineColor);
    p.LinesWidth = PlgConstrLinWidth;
    p.DrawLabel = PlgConstrDrawEti ? cxLabelDraw : cxLabelNotDraw;
    Colour(PlgConstrEtiHtmlColor, p.HtmlLabelColor);
    p.LabelScale = PlgConstrEtiScale;
  } else {
    const QString cat = IdCategFol.trimmed().toUpper();
    const QString& fill = cat == "DR" ? PlgDrHtmlColor
                          : cat == "PD" ? PlgPdHtmlColor
                          : (cat == "HB" || cat == "HR") ? PlgApeHtmlColor
                          : IsIntravilan ? PlgIntravHtmlColor
                                         : PlgExtravHtmlColor;
    Colour(fill, p.HtmlColor);
    p.LinesWidth = PlgLinWidth;
    p.LabelScale = PlgEtiScale;
    p.DrawLabel = cxLabelDefault;
  }
  p.IdxImgSymb = 0, p.SymbolScale = 1.0;
  Text(NrParc, p.Info1);
  p.UseAddBox = AddBox ? -1 : 0;
  if (AddBox) {
    const bool info2 = (kind == ditDrawCP || kind == ditDrawCM) ? AddInfo22 : AddInfo21;
    p.UseAddInfo1 = AddInfo1 ? -1 : 0, p.UseAddInfo2 = info2 ? -1 : 0;
    p.UseAddInfoA = AddInfoS ? -1 : 0, p.UseAddInfoL = AddInfoL ? -1 : 0;
    p.UseAddAdr = AddAdr ? -1 : 0, p.UseAddDest = AddDst ? -1 : 0;
    p.UseAddUsage = AddFol ? -1 : 0, p.UseAddLnk = AddLnk ? -1 : 0;
    if (info2) Text(NrSectLucr, p.Info2);
    if (AddInfoAd1) Text(IdCad, p.InfoAd1);
    if (AddInfoAd2) Text(NmPers, p.InfoAd2);
    if (AddInfoAd3) Text(TextTitlu, p.InfoAd3);
    if (AddInfoAd4) Text(TextTarla, p.InfoAd4);
    if (AddInfoAd5) Text(TextParcela, p.InfoAd5);
    if (AddInfoAd6 && !SupActe.isEmpty()) Text(SupActe, p.InfoAd6);
    if (AddInfoS) Text(SupParc, p.InfoA);
    if (AddInfoL) Text(PerParc, p.InfoL);
    if (AddAdr) Text(TextAdr, p.AddAdr);
    if (AddDst) Text(DestTeren, p.AddDest);
    if (AddFol) Text(CategFol, p.AddUsage);
    if (AddLnk) Text(LnkNum, p.AddLinkName), Text(LnkURL, p.AddLinkURL);
  }
  Text(SubFolder, p.SubFolder);
  return p;
}

TGEEntityProperties TOptDrawGE::GetGrpPtsGEEntityProperties(const QString& GrpName,
                                                            const QString& SubFolder,
                                                            bool DrawNrPost) const {
  TGEEntityProperties p;
  std::memset(&p, 0, sizeof p);
  p.EntityType = cxGrpPts;
  if (DrawNrPost) {
    p.IdxImgSymb = NrPostIdxImgSymb;
    Colour(NrPostHtmlColor, p.HtmlColor);
    p.LabelScale = NrPostEtiScale, p.SymbolScale = NrPostSymbScale;
    Text(GrpName, p.Info1);
  } else {
    p.IdxImgSymb = PtsIdxImgSymb;
    Colour(PtsHtmlColor, p.HtmlColor);
    p.LabelScale = PtsEtiScale, p.SymbolScale = PtsSymbScale;
  }
  p.UseAddBox = AddBox ? -1 : 0, p.UseAddInfo1 = AddInfo1 ? -1 : 0, p.UseAddLnk = AddLnk ? -1 : 0;
  if (AddBox) {
    if (AddInfo1) Text(GrpName, p.Info1);
    if (AddLnk) Text(LnkNum, p.AddLinkName), Text(LnkURL, p.AddLinkURL);
  }
  Text(SubFolder, p.SubFolder);
  return p;
}

void InitDrawGEDefaults(int kind, QString& ModelFile, int& ModelIndex, bool& UseReversed) {
  SelectLibraryMsgFile();
  if (ModelFile.isEmpty()) {
    ModelFile = QStringLiteral("Modele de transformare pentru Romania.mtrs");
    ModelIndex = 2;
    UseReversed = true;
  }
  TGEUnitTexts& t = GEUnitTexts();
  FitToCharArray(QStringLiteral("Locul meu"), t.DefaultNames.PlaceName, 32);
  FitToCharArray(QString::fromUtf8("Poligon - Fără nume"), t.DefaultNames.PolygonName, 32);
  FitToCharArray(QString::fromUtf8("Cale - Fără nume"), t.DefaultNames.PathName, 32);
  FitToCharArray(QString::fromUtf8("Grup puncte - Fără nume"), t.DefaultNames.GroupName, 32);
  const QString caps[18] = {
      kind == 2 ? QStringLiteral("Identificator teren") : kind == 3 ? QStringLiteral("Sector cadastral")
                                                                     : QStringLiteral("Parcela"),
      QStringLiteral("Start"), QStringLiteral("Final"), QStringLiteral("Nume grup"),
      kind <= 1 ? QString::fromUtf8("Număr lucrare") : QStringLiteral("Sector cadastral"),
      QString::fromUtf8("Suprafaţa"), QStringLiteral("Perimetrul"), QStringLiteral("Lungimea"),
      QStringLiteral("Descriere"), QStringLiteral("Titulari"), QStringLiteral("Titlu"),
      QStringLiteral("Tarla"), QStringLiteral("Parcela"), QString::fromUtf8("Suprafaţa din acte"),
      QString::fromUtf8("Informaţii"), QStringLiteral("Adresa"), QString::fromUtf8("Destinaţie"),
      kind == 3 ? QStringLiteral("Localitate") : QString::fromUtf8("Folosinţă")};
  for (int i = 0; i < 18; ++i) FitToCharArray(caps[i], t.Captions.Labels[i], 32);
  t.FoldPlg = QStringLiteral("Poligoane"), t.FoldPath = QString::fromUtf8("Căi");
  t.FoldGrpPts = QStringLiteral("Grupuri puncte");
  t.OperationName = QString::fromUtf8("Operaţie cu coordonate");
}

}  // namespace plovit::app
