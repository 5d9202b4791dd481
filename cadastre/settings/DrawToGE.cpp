#include "DrawToGE.h"

#include <cstring>

namespace plovit::cadastre {

using frame::FitToCharArray;
using frame::GEUnitTexts;
using frame::TGEUnitTexts;
using frame::SelectLibraryMsgFile;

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

TGEDrawOptions GetGEDrawOptions(const TOptDrawGE& g, bool DrawNrPost) {
  TGEDrawOptions o;
  std::memset(&o, 0, sizeof o);
  Colour(g.PlgEtiHtmlColor, o.PlgLabelsHtmlColor);
  Colour(g.PlgLinHtmlColor, o.PlgLinesHtmlColor);
  o.PlgDrawLabels = g.PlgDrawEti ? -1 : 0;
  o.LabelsDistToViewKm = g.EtiDistToView;
  Text(g.FoldPlg, o.FoldPlg);
  Colour(DrawNrPost ? g.NrPostEtiHtmlColor : g.PtsEtiHtmlColor, o.PtsLabelsHtmlColor);
  Text(DrawNrPost ? g.FoldNrPost : g.FoldGrpPts, o.FoldGrpPts);
  return o;
}

TGEEntityProperties GetParcGEEntityProperties(
    const TOptDrawGE& g, TDrawImobType kind, const QString& NrParc, const QString& NrSectLucr, const QString& IdCad,
    const QString& NmPers, const QString& TextTitlu, const QString& TextTarla,
    const QString& TextParcela, const QString& SupActe, const QString& SupParc,
    const QString& PerParc, const QString& TextAdr, const QString& DestTeren,
    const QString& CategFol, const QString& IdCategFol, const QString& SubFolder, bool IsConstr,
    bool IsIntravilan) {
  TGEEntityProperties p;
  std::memset(&p, 0, sizeof p);
  p.EntityType = cxPolygon;
  if (IsConstr) {
    Colour(g.PlgConstrHtmlColor, p.HtmlColor);
    Colour(g.PlgConstrLinHtmlColor, p.HtmlLineColor);
    p.LinesWidth = g.PlgConstrLinWidth;
    p.DrawLabel = g.PlgConstrDrawEti ? cxLabelDraw : cxLabelNotDraw;
    Colour(g.PlgConstrEtiHtmlColor, p.HtmlLabelColor);
    p.LabelScale = g.PlgConstrEtiScale;
  } else {
    const QString cat = IdCategFol.trimmed().toUpper();
    const QString& fill = cat == "DR" ? g.PlgDrHtmlColor
                          : cat == "PD" ? g.PlgPdHtmlColor
                          : (cat == "HB" || cat == "HR") ? g.PlgApeHtmlColor
                          : IsIntravilan ? g.PlgIntravHtmlColor
                                         : g.PlgExtravHtmlColor;
    Colour(fill, p.HtmlColor);
    p.LinesWidth = g.PlgLinWidth;
    p.LabelScale = g.PlgEtiScale;
    p.DrawLabel = cxLabelDefault;
  }
  p.IdxImgSymb = 0, p.SymbolScale = 1.0;
  Text(NrParc, p.Info1);
  p.UseAddBox = g.AddBox ? -1 : 0;
  if (g.AddBox) {
    const bool info2 = (kind == ditDrawCP || kind == ditDrawCM) ? g.AddInfo22 : g.AddInfo21;
    p.UseAddInfo1 = g.AddInfo1 ? -1 : 0, p.UseAddInfo2 = info2 ? -1 : 0;
    p.UseAddInfoA = g.AddInfoS ? -1 : 0, p.UseAddInfoL = g.AddInfoL ? -1 : 0;
    p.UseAddAdr = g.AddAdr ? -1 : 0, p.UseAddDest = g.AddDst ? -1 : 0;
    p.UseAddUsage = g.AddFol ? -1 : 0, p.UseAddLnk = g.AddLnk ? -1 : 0;
    if (info2) Text(NrSectLucr, p.Info2);
    if (g.AddInfoAd1) Text(IdCad, p.InfoAd1);
    if (g.AddInfoAd2) Text(NmPers, p.InfoAd2);
    if (g.AddInfoAd3) Text(TextTitlu, p.InfoAd3);
    if (g.AddInfoAd4) Text(TextTarla, p.InfoAd4);
    if (g.AddInfoAd5) Text(TextParcela, p.InfoAd5);
    if (g.AddInfoAd6 && !SupActe.isEmpty()) Text(SupActe, p.InfoAd6);
    if (g.AddInfoS) Text(SupParc, p.InfoA);
    if (g.AddInfoL) Text(PerParc, p.InfoL);
    if (g.AddAdr) Text(TextAdr, p.AddAdr);
    if (g.AddDst) Text(DestTeren, p.AddDest);
    if (g.AddFol) Text(CategFol, p.AddUsage);
    if (g.AddLnk) Text(g.LnkNum, p.AddLinkName), Text(g.LnkURL, p.AddLinkURL);
  }
  Text(SubFolder, p.SubFolder);
  return p;
}

TGEEntityProperties GetGrpPtsGEEntityProperties(const TOptDrawGE& g, const QString& GrpName,
                                                const QString& SubFolder, bool DrawNrPost) {
  TGEEntityProperties p;
  std::memset(&p, 0, sizeof p);
  p.EntityType = cxGrpPts;
  if (DrawNrPost) {
    p.IdxImgSymb = g.NrPostIdxImgSymb;
    Colour(g.NrPostHtmlColor, p.HtmlColor);
    p.LabelScale = g.NrPostEtiScale, p.SymbolScale = g.NrPostSymbScale;
    Text(GrpName, p.Info1);
  } else {
    p.IdxImgSymb = g.PtsIdxImgSymb;
    Colour(g.PtsHtmlColor, p.HtmlColor);
    p.LabelScale = g.PtsEtiScale, p.SymbolScale = g.PtsSymbScale;
  }
  p.UseAddBox = g.AddBox ? -1 : 0, p.UseAddInfo1 = g.AddInfo1 ? -1 : 0, p.UseAddLnk = g.AddLnk ? -1 : 0;
  if (g.AddBox) {
    if (g.AddInfo1) Text(GrpName, p.Info1);
    if (g.AddLnk) Text(g.LnkNum, p.AddLinkName), Text(g.LnkURL, p.AddLinkURL);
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

}  // namespace plovit::cadastre
