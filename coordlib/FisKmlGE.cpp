#include "FisKmlGE.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <new>
#include <optional>
#include <sstream>

#include "AnsiCodec.h"
#include "CxUtil.h"
#include "FctConv.h"
#include "FctStr.h"
#include "Geometry.h"
#include "ProjConst.h"
#include "ProjFamTopocentric.h"
#include "SafeSave.h"
#include "UtilStream.h"
#include "UtilXml.h"

namespace coordix {

namespace {

constexpr double kWgs84A = 6378137.0;
constexpr double kWgs84InvF = 298.257223563;

const char16_t* const kIconNames[12] = {u"placemark_circle", u"placemark_square", u"triangle",
                                        u"open-diamond",     u"star",              u"polygon",
                                        u"shaded_dot",       u"donut",             u"target",
                                        u"square",           u"wht-blank",         u"wht-circle"};
const char kIconHost[] = "maps.google.com";

int IconIdx(int i) { return i < 0 || i > 11 ? 0 : i; }
QString IconName(int i) { return QString::fromUtf16(kIconNames[IconIdx(i)]); }
QString IconHref(int i) {
  const int k = IconIdx(i);
  return QStringLiteral("http://") + kIconHost +
         (k >= 10 ? QStringLiteral("/mapfiles/kml/paddle/") : QStringLiteral("/mapfiles/kml/shapes/")) +
         IconName(k) + QStringLiteral(".png");
}


// 14 decimals, trailing zeros removed, at least one decimal.
QString Num14(double v) { return plovit::TrimDecZerosMin(plovit::RealToStrFix(v, 14), 1); }
QString Num1(double v) { return plovit::RealToStrFix(v, 1); }
QString Scale1(double v) { return Num1(v < 0.01 ? 1.0 : v); }

double FoldLat(double v) {
  const double in = v;
  for (int i = 0; i < 4 && (v < -90 || v > 90); ++i) v = v < -90 ? -180 - v : 180 - v;
  return (v < -90 || v > 90) ? in : v;
}
double WrapLon(double v) {
  const double in = v;
  int n = 0;
  while (v < -180 && n < 4) v += 360, ++n;
  while (v > 180 && n < 4) v -= 360, ++n;
  return (v < -180 || v > 180) ? in : v;
}
double Norm360(double v) {
  v = std::fmod(v, 360.0);
  if (v < 0) v += 360;
  return v;
}

QString Tabs(int n) { return QString(n, u'\t'); }

void LookAt(QStringList& L, int ind, double lat, double lon, double range) {
  const QString t = Tabs(ind);
  L << t + QStringLiteral("<LookAt>");
  L << t + QStringLiteral("\t<longitude>") + Num14(lon) + QStringLiteral("</longitude>");
  L << t + QStringLiteral("\t<latitude>") + Num14(lat) + QStringLiteral("</latitude>");
  L << t + QStringLiteral("\t<altitude>0</altitude>");
  L << t + QStringLiteral("\t<range>") + Num14(range) + QStringLiteral("</range>");
  L << t + QStringLiteral("\t<tilt>0</tilt>");
  L << t + QStringLiteral("\t<heading>0</heading>");
  L << t + QStringLiteral("\t<altitudeMode>relativeToGround</altitudeMode>");
  L << t + QStringLiteral("\t<gx:altitudeMode>relativeToSeaFloor</gx:altitudeMode>");
  L << t + QStringLiteral("</LookAt>");
}

void BoxCentre(double PhiMin, double LamMin, double PhiMax, double LamMax, double& lat,
               double& lon) {
  lat = (PhiMin + PhiMax) / 2;
  const double a = Norm360(LamMin), b = Norm360(LamMax);
  double m = std::fabs(a - b) > 180 ? (a + b + 360) / 2 : (a + b) / 2;
  m = Norm360(m);
  if (m > 180) m -= 360;
  lon = m;
}

void Head(QStringList& L, const QString& docName, const QString& ProgName, const QString& ProgVer,
          const QString& WebPage) {
  L << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>");
  L << QStringLiteral(
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\" "
      "xmlns:kml=\"http://www.opengis.net/kml/2.2\" xmlns:atom=\"http://www.w3.org/2005/Atom\">");
  L << QStringLiteral("<Document>");
  L << QStringLiteral("\t<name>") + plovit::XmlEscapeText(docName) + QStringLiteral("</name>");
  L << QStringLiteral("\t<open>1</open>");
  if (!ProgName.isEmpty()) {
    QString text = ProgName;
    const QString ver = ProgVer.trimmed();
    if (!ver.isEmpty())
      text += u' ' + ((ver.startsWith(u'V') || ver.startsWith(u'v')) ? ver : u'V' + ver);
    QString anchor = plovit::XmlEscapeText(text);
    if (!WebPage.isEmpty())
      anchor = QStringLiteral("<a href=\"") + plovit::XmlEscapeText(WebPage) + QStringLiteral("\">") + anchor +
               QStringLiteral("</a>");
    L << QStringLiteral("\t<description><![CDATA[Created with ") + anchor +
             QStringLiteral("]]></description>");
  }
}

void IconStyleSet(QStringList& L, int icon, int n, const QString& iconColor, double iconScale,
                  const QString& labelColor, double labelScale) {
  const QString id = IconName(icon) + QString::number(n);
  for (const char* pre : {"sn_", "sh_"}) {
    L << QStringLiteral("\t<Style id=\"") + pre + id + QStringLiteral("\">");
    L << QStringLiteral("\t\t<IconStyle>");
    L << QStringLiteral("\t\t\t<color>") + plovit::XmlEscapeText(iconColor) + QStringLiteral("</color>");
    L << QStringLiteral("\t\t\t<scale>") + Scale1(iconScale) + QStringLiteral("</scale>");
    L << QStringLiteral("\t\t\t<Icon>");
    L << QStringLiteral("\t\t\t\t<href>") + IconHref(icon) + QStringLiteral("</href>");
    L << QStringLiteral("\t\t\t</Icon>");
    if (IconIdx(icon) >= 10)
      L << QStringLiteral(
          "\t\t\t<hotSpot x=\"32\" y=\"1\" xunits=\"pixels\" yunits=\"pixels\"/>");
    L << QStringLiteral("\t\t</IconStyle>");
    L << QStringLiteral("\t\t<LabelStyle>");
    L << QStringLiteral("\t\t\t<color>") + plovit::XmlEscapeText(labelColor) + QStringLiteral("</color>");
    L << QStringLiteral("\t\t\t<scale>") + Scale1(labelScale) + QStringLiteral("</scale>");
    L << QStringLiteral("\t\t</LabelStyle>");
    L << QStringLiteral("\t</Style>");
  }
  L << QStringLiteral("\t<StyleMap id=\"msn_") + id + QStringLiteral("\">");
  for (const char* key : {"normal", "highlight"}) {
    L << QStringLiteral("\t\t<Pair>");
    L << QStringLiteral("\t\t\t<key>") + key + QStringLiteral("</key>");
    L << QStringLiteral("\t\t\t<styleUrl>#") + (key[0] == 'n' ? "sn_" : "sh_") + id +
             QStringLiteral("</styleUrl>");
    L << QStringLiteral("\t\t</Pair>");
  }
  L << QStringLiteral("\t</StyleMap>");
}

void PushpinStyleSet(QStringList& L, int n, bool polygon, const QString& labelColor,
                     double labelScale, const QString& lineColor, double width,
                     const QString& fillColor) {
  const QString id = QStringLiteral("ylw-pushpin") + QString::number(n);
  for (int k = 0; k < 2; ++k) {
    L << QStringLiteral("\t<Style id=\"") + (k == 0 ? "sn_" : "sh_") + id + QStringLiteral("\">");
    if (polygon) {
      L << QStringLiteral("\t\t<IconStyle>");
      L << QStringLiteral("\t\t\t<Icon>");
      L << QStringLiteral("\t\t\t</Icon>");
      L << QStringLiteral("\t\t</IconStyle>");
      L << QStringLiteral("\t\t<LabelStyle>");
      L << QStringLiteral("\t\t\t<color>") + plovit::XmlEscapeText(labelColor) + QStringLiteral("</color>");
      L << QStringLiteral("\t\t\t<scale>") + Scale1(labelScale) + QStringLiteral("</scale>");
      L << QStringLiteral("\t\t</LabelStyle>");
    }
    const double w = k == 0 ? width : width * 2;
    L << QStringLiteral("\t\t<LineStyle>");
    L << QStringLiteral("\t\t\t<color>") + plovit::XmlEscapeText(lineColor) + QStringLiteral("</color>");
    L << QStringLiteral("\t\t\t<width>") + (k == 0 ? Num1(w) : Scale1(w)) + QStringLiteral("</width>");
    L << QStringLiteral("\t\t</LineStyle>");
    if (polygon) {
      L << QStringLiteral("\t\t<PolyStyle>");
      L << QStringLiteral("\t\t\t<color>") + plovit::XmlEscapeText(fillColor) + QStringLiteral("</color>");
      L << QStringLiteral("\t\t</PolyStyle>");
    }
    L << QStringLiteral("\t</Style>");
  }
  L << QStringLiteral("\t<StyleMap id=\"msn_") + id + QStringLiteral("\">");
  for (int k = 0; k < 2; ++k) {
    L << QStringLiteral("\t\t<Pair>");
    L << QStringLiteral("\t\t\t<key>") + (k == 0 ? "normal" : "highlight") + QStringLiteral("</key>");
    L << QStringLiteral("\t\t\t<styleUrl>#") + (k == 0 ? "sn_" : "sh_") + id +
             QStringLiteral("</styleUrl>");
    L << QStringLiteral("\t\t</Pair>");
  }
  L << QStringLiteral("\t</StyleMap>");
}

void FolderOpen(QStringList& L, int ind, const QString& name, const QString& descr,
                bool listStyle) {
  L << Tabs(ind) + QStringLiteral("<Folder>");
  L << Tabs(ind + 1) + QStringLiteral("<name>") + plovit::XmlEscapeText(name) + QStringLiteral("</name>");
  L << Tabs(ind + 1) + QStringLiteral("<description>") + descr + QStringLiteral("</description>");
  if (listStyle) {
    const QString t = Tabs(ind + 1);
    L << t + QStringLiteral("<Style>") << t + QStringLiteral("\t<ListStyle>")
      << t + QStringLiteral("\t\t<listItemType>check</listItemType>")
      << t + QStringLiteral("\t\t<bgColor>00ffffff</bgColor>")
      << t + QStringLiteral("\t\t<maxSnippetLines>2</maxSnippetLines>")
      << t + QStringLiteral("\t</ListStyle>") << t + QStringLiteral("</Style>");
  }
}

void PointPlacemark(QStringList& L, int ind, const QString& name, double lat, double lon,
                    double range, int icon, int styleNo) {
  const QString t = Tabs(ind);
  L << t + QStringLiteral("<Placemark>");
  L << t + QStringLiteral("\t<name>") + plovit::XmlEscapeText(name) + QStringLiteral("</name>");
  LookAt(L, ind + 1, lat, lon, range);
  L << t + QStringLiteral("\t<styleUrl>#msn_") + IconName(icon) + QString::number(styleNo) +
           QStringLiteral("</styleUrl>");
  L << t + QStringLiteral("\t<Point>");
  L << t + QStringLiteral("\t\t<coordinates>") + Num14(lon) + u',' + Num14(lat) +
           QStringLiteral(",0</coordinates>");
  L << t + QStringLiteral("\t</Point>");
  L << t + QStringLiteral("</Placemark>");
}


// AutoCAD colour index to RGB (the standard 255-colour palette).
std::uint32_t AciToRgb(int i) {
  static const std::uint32_t base[10] = {0,        0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                         0x0000FF, 0xFF00FF, 0x000000, 0x808080, 0xC0C0C0};
  if (i < 1 || i > 255) i = 7;
  if (i <= 9) return base[i];
  if (i >= 250) {
    static const int g[6] = {51, 91, 132, 173, 214, 255};
    const int v = g[i - 250];
    return std::uint32_t(v << 16 | v << 8 | v);
  }
  // Rows 10..249: hue every 10 indexes (24 hues), then five value/saturation
  // steps for the even and odd (half-saturated) entries.
  const int hueIdx = (i - 10) / 10, sub = (i - 10) % 10;
  static const double val[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
  const double v = val[sub / 2];
  const double s = (sub % 2) ? 0.5 : 1.0;
  const double h = hueIdx * 15.0 / 60.0;
  const int hi = int(std::floor(h)) % 6;
  const double f = h - std::floor(h);
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r = 0, g = 0, b = 0;
  switch (hi) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
  }
  auto c = [](double x) { return std::uint32_t(std::lround(x * 255)); };
  return c(r) << 16 | c(g) << 8 | c(b);
}

// TColor (0x00BBGGRR) of an RGB value with red in bits 16..23.
std::uint32_t RgbToTColor(std::uint32_t rgb) {
  return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// An element's text as typed: every character as it stands, so that a
// character XML cannot hold is named by XmlFindBadText before the save
// rather than dropped or written into a file no reader takes.
void SetXmlText(pugi::xml_node node, const QString& text) {
  const QByteArray utf8 = plovit::XmlTextUtf8(text);
  node.text().set(utf8.constData(), size_t(utf8.size()));
}

QString XmlChildText(const pugi::xml_node& n, const char* name) {
  return plovit::XmlUtf8Text(n.child(name).text().get());
}
bool XmlYes(const pugi::xml_node& n, const char* name) {
  const QString t = XmlChildText(n, name).trimmed();
  return !t.isEmpty() && (t[0] == u'Y' || t[0] == u'y');
}
double XmlReal(const pugi::xml_node& n, const char* name) {
  double v = 0;
  if (!plovit::TryStrToReal(XmlChildText(n, name).trimmed(), v) || std::fabs(v) > 1.6e306) v = 0;
  return v;
}
int XmlInt(const pugi::xml_node& n, const char* name) {
  std::int32_t v = 0;
  if (!plovit::TryStrToInt(XmlChildText(n, name).trimmed(), v)) v = 0;
  return v;
}

QString QuoteName(const QString& name, QChar sep) {
  if (name.contains(u' ') || name.contains(u',') || name.contains(sep))
    return u'"' + name + u'"';
  return name;
}

}  // namespace

// ---------------------------------------------------------------- colours

QString ColorToKmlHex(int OpacityProcent, std::uint32_t Color) {
  const int alpha = (OpacityProcent * 255 / 100) & 0xFF;
  return (QStringLiteral("%1").arg(alpha, 2, 16, QLatin1Char('0')) +
          QStringLiteral("%1").arg(Color, 6, 16, QLatin1Char('0')))
      .toLower();
}

std::uint32_t KmlHexToColor(const QString& Text) {
  if (Text.isEmpty()) return 0xFFFFFF;
  bool ok = false;
  const std::uint32_t v = Text.mid(2, 6).toUInt(&ok, 16);
  return ok ? v : 0xFFFFFF;
}

int KmlHexToOpacity(const QString& Text) {
  if (Text.isEmpty()) return 100;
  bool ok = false;
  const int v = Text.left(2).toInt(&ok, 16);
  if (!ok || Text.size() < 2) return 100;
  return int(std::lround(v * 100.0 / 255.0));
}

TGETexts& GETexts() {
  static TGETexts t;
  return t;
}

QString GESystemLabel() {
  return QStringLiteral(
      "Geographic coordinates on the ellipsoid \"WGS84\" (\"ETRS89\"), Prime Meridian \"Greenwich\"");
}

QString TPlgPoint::Name() const {
  int n = 0;
  while (n < 40 && nrp[n]) ++n;
  return QString::fromUtf16(nrp, n);
}

// ----------------------------------------------------------------- points

void TEntityGE::ClearPoints() {
  FPoints.clear();
  for (bool& b : FCadr) b = false;
}

void TEntityGE::MarkQuadrant(double lam) {
  double x = lam;
  if (x < 0) x += 360;
  if (x >= 0 && x < 90) FCadr[0] = true;
  else if (x >= 90 && x < 180) FCadr[1] = true;
  else if (x >= 180 && x < 270) FCadr[2] = true;
  else if (x >= 270 && x < 360) FCadr[3] = true;
}

void TEntityGE::AddPoint(const QString& Anrp, double Aphi, double Alam) {
  TPlgPoint p;
  const int n = std::min<int>(int(Anrp.size()), 39);
  std::copy_n(reinterpret_cast<const char16_t*>(Anrp.utf16()), n, p.nrp);
  p.phi = Aphi, p.lam = Alam;
  FPoints.push_back(p);
  MarkQuadrant(Alam);
}

void TEntityGE::AddPoint(const TPlgPoint& Pnt) {
  FPoints.push_back(Pnt);
  FPoints.back().nrp[39] = 0;
  MarkQuadrant(Pnt.lam);
}

void TEntityGE::SetPoint(int Index, const QString& Anrp, double Aphi, double Alam) {
  if (Index < 0 || Index >= Count()) return;
  TPlgPoint& p = FPoints[std::size_t(Index)];
  p = TPlgPoint();
  const int n = std::min<int>(int(Anrp.size()), 39);
  std::copy_n(reinterpret_cast<const char16_t*>(Anrp.utf16()), n, p.nrp);
  p.phi = Aphi, p.lam = Alam;
  for (bool& b : FCadr) b = false;
  for (const auto& q : FPoints) MarkQuadrant(q.lam);
}

void TEntityGE::SetHtmlColor(std::uint32_t AColor, int AOpacityProcent) {
  HtmlColor = ColorToKmlHex(AOpacityProcent, AColor);
}

std::uint32_t TEntityGE::GetColor() const { return KmlHexToColor(HtmlColor); }

int TEntityGE::GetOpacityProcent() const { return KmlHexToOpacity(HtmlColor); }

void TEntityGE::CopyFromEntity(const TEntityGE& e) {
  if (&e == this) return;
  std::vector<TPlgPoint> pts = e.FPoints;
  EntityType = e.EntityType;
  Info1 = e.Info1, Info2 = e.Info2, InfoS = e.InfoS, InfoL = e.InfoL;
  for (int i = 0; i < 6; ++i) InfoAd[i] = e.InfoAd[i];
  IdxImgSymb = e.IdxImgSymb;
  HtmlColor = e.HtmlColor, HtmlLineColor = e.HtmlLineColor;
  LineWidth = e.LineWidth, DrawLabel = e.DrawLabel, HtmlLabelColor = e.HtmlLabelColor;
  LabelScale = e.LabelScale, SymbolScale = e.SymbolScale;
  UseAddBox = e.UseAddBox, UseAddInfo1 = e.UseAddInfo1, UseAddInfo2 = e.UseAddInfo2;
  UseAddInfoS = e.UseAddInfoS, UseAddInfoL = e.UseAddInfoL, UseAddAdr = e.UseAddAdr;
  UseAddDst = e.UseAddDst, UseAddFol = e.UseAddFol, UseAddLnk = e.UseAddLnk;
  AddAdr = e.AddAdr, AddDst = e.AddDst, AddFol = e.AddFol, AddLnkNum = e.AddLnkNum;
  AddLnkURL = e.AddLnkURL, SubFolder = e.SubFolder;
  ClearPoints();
  for (const auto& p : pts) AddPoint(p);
}

void TEntityGE::GetMinMax(double& PhiMin, double& LamMin, double& PhiMax, double& LamMax) const {
  if (FPoints.empty()) {
    PhiMin = LamMin = PhiMax = LamMax = 0;
    return;
  }
  PhiMin = PhiMax = FPoints[0].phi;
  auto l360 = [](double l) { return l < 0 ? l + 360 : l; };
  LamMin = LamMax = l360(FPoints[0].lam);
  for (const auto& p : FPoints) {
    PhiMin = std::min(PhiMin, p.phi), PhiMax = std::max(PhiMax, p.phi);
    LamMin = std::min(LamMin, l360(p.lam)), LamMax = std::max(LamMax, l360(p.lam));
  }
  if (LamMin > 180) LamMin -= 360;
  if (LamMax > 180) LamMax -= 360;
}

void TEntityGE::GetAreaAndLenght(double& Area, double& Length) const {
  Area = Length = 0;
  if (FPoints.empty()) return;
  plovit::TPoly2D poly;
  for (const auto& p : FPoints) poly.AddPoint(p.phi, p.lam);
  poly.SetClosed(EntityType == etPolygon);
  Area = std::fabs(poly.Area());
  Length = poly.Length();
}

void TEntityGE::MeanPoint(double& phi, double& lam) const {
  phi = lam = 0;
  if (FPoints.empty()) return;
  double shift = 0;
  if (FCadr[0] && FCadr[3] && !FCadr[2]) shift = 90;
  else if (FCadr[0] && FCadr[3] && FCadr[2] && !FCadr[1]) shift = -180;
  double sp = 0, sl = 0;
  for (const auto& p : FPoints) {
    sp += p.phi;
    double l = (p.lam < 0 ? p.lam + 360 : p.lam) + shift;
    l = Norm360(l);
    sl += l;
  }
  phi = sp / Count();
  double m = Norm360(sl / Count() - shift);
  if (m > 180) m -= 360;
  lam = m;
}

void TEntityGE::GetPtInside(double& Iphi, double& Ilam) const {
  Iphi = Ilam = 0;
  if (FPoints.empty()) return;
  MeanPoint(Iphi, Ilam);
  if (Count() <= 3) return;
  TElemProj ep;
  ep.Porigin = Iphi, ep.Lorigin = Ilam, ep.ElipHo = 0;
  bool err = false;
  TProjTopocentric topo(kWgs84A, kWgs84InvF, ep, err);
  if (err) return;
  plovit::TPoly2D poly;
  bool failed = false;
  for (const auto& p : FPoints) {
    double n = 0, e = 0, u = 0;
    bool perr = false;
    topo.CalcPLtoNE(p.phi, p.lam, 0, n, e, u, perr);
    if (perr || !std::isfinite(n) || !std::isfinite(e)) {
      failed = true;
      continue;
    }
    poly.AddPoint(e, n);
  }
  if (failed) return;
  poly.SetClosed(true);
  double x = 0, y = 0, orient = 0;
  poly.CalcCentroid(x, y, orient);
  double phi = 0, lam = 0, h = 0;
  bool berr = false;
  topo.CalcNEtoPL(y, x, 0, phi, lam, h, berr);
  if (berr || !std::isfinite(phi) || !std::isfinite(lam)) return;
  Iphi = phi, Ilam = lam;
}

void TEntityGE::ReadPointsFromPntList(const TPntList& PntListGeo) {
  ClearPoints();
  FPoints.reserve(std::size_t(PntListGeo.Count()));
  for (int i = 0; i < PntListGeo.Count(); ++i) {
    const PtCoorec r = PntListGeo.GetPoint(i);
    AddPoint(r.DP.trimmed(), r.X, r.Y);
  }
}

bool TEntityGE::IsEqualWith(const TEntityGE& e) const {
  auto near = [](double a, double b) { return std::fabs(a - b) < 0.01; };
  for (int i = 0; i < 6; ++i)
    if (InfoAd[i] != e.InfoAd[i]) return false;
  return EntityType == e.EntityType && Info1 == e.Info1 && Info2 == e.Info2 && InfoS == e.InfoS &&
         InfoL == e.InfoL && IdxImgSymb == e.IdxImgSymb && HtmlColor == e.HtmlColor &&
         HtmlLineColor == e.HtmlLineColor && DrawLabel == e.DrawLabel &&
         HtmlLabelColor == e.HtmlLabelColor && UseAddBox == e.UseAddBox &&
         UseAddInfo1 == e.UseAddInfo1 && UseAddInfo2 == e.UseAddInfo2 &&
         UseAddInfoS == e.UseAddInfoS && UseAddInfoL == e.UseAddInfoL &&
         UseAddAdr == e.UseAddAdr && UseAddDst == e.UseAddDst && UseAddFol == e.UseAddFol &&
         UseAddLnk == e.UseAddLnk && AddAdr == e.AddAdr && AddDst == e.AddDst &&
         AddFol == e.AddFol && AddLnkNum == e.AddLnkNum && AddLnkURL == e.AddLnkURL &&
         SubFolder == e.SubFolder && (EntityType == etGrpPts || near(LineWidth, e.LineWidth)) &&
         near(LabelScale, e.LabelScale) && near(SymbolScale, e.SymbolScale);
}

// ------------------------------------------------------------------ texts

QString TEntityGE::GetName(bool AddDescToName, bool PlgAddStoName, bool PathAddLtoName) const {
  const QString n = Info1.trimmed(), d = Info2.trimmed();
  QString r;
  if (!n.isEmpty() || !d.isEmpty()) {
    r = n;
    if (AddDescToName && !n.isEmpty() && !d.isEmpty()) r = n + QStringLiteral(" - ") + d;
    if (n.isEmpty()) r = d;
  } else {
    const TGETexts& t = GETexts();
    r = EntityType == etPolygon ? t.PolygonName : EntityType == etPath ? t.PathName : t.GroupName;
  }
  if (!r.isEmpty()) {
    if (EntityType == etPolygon && PlgAddStoName && !InfoS.trimmed().isEmpty())
      r += QStringLiteral(" (") + InfoS.trimmed() + u')';
    else if (EntityType == etPath && PathAddLtoName && !InfoL.trimmed().isEmpty())
      r += QStringLiteral(" (") + InfoL.trimmed() + u')';
  }
  return r;
}

void TEntityGE::LoadInfoInLst(const QString& TxtInfo1, const QString& TxtInfo2,
                              const QString& TxtInfoS, const QString& TxtInfoL,
                              const QString* TxtInfoAd, const QString& TxtAdr,
                              const QString& TxtDst, const QString& TxtFol, QStringList& LstName,
                              QStringList& LstInfo, QString& LnkName) const {
  if (!UseAddBox) return;
  auto row = [&](bool cond, const QString& cap, const QString& val) {
    if (cond && !val.trimmed().isEmpty()) LstName << cap, LstInfo << val.trimmed();
  };
  row(UseAddInfo1, TxtInfo1, Info1);
  row(UseAddInfo2, TxtInfo2, Info2);
  for (int i = 0; i < 6; ++i) row(true, TxtInfoAd[i], InfoAd[i]);
  row(UseAddInfoS && EntityType == etPolygon, TxtInfoS, InfoS);
  row(UseAddInfoL && EntityType != etGrpPts, TxtInfoL, InfoL);
  row(UseAddAdr, TxtAdr, AddAdr);
  row(UseAddDst, TxtDst, AddDst);
  row(UseAddFol, TxtFol, AddFol);
  LnkName.clear();
  const QString url = AddLnkURL.trimmed();
  if (UseAddLnk && url.size() > 7 && url != QStringLiteral("http://"))
    LnkName = AddLnkNum.trimmed().isEmpty() ? url : AddLnkNum.trimmed();
}

QString TEntityGE::GetBoxPrez(const QString& AntInfo, const QString& TxtInfo1,
                              const QString& TxtInfo2, const QString& TxtInfoS,
                              const QString& TxtInfoL, const QString* TxtInfoAd,
                              const QString& TxtAdr, const QString& TxtDst,
                              const QString& TxtFol) const {
  if (!UseAddBox) return QString();
  QStringList names, values;
  QString lnk;
  LoadInfoInLst(TxtInfo1, TxtInfo2, TxtInfoS, TxtInfoL, TxtInfoAd, TxtAdr, TxtDst, TxtFol, names,
                values, lnk);
  if (names.isEmpty() && lnk.isEmpty()) return QString();
  QString r = QStringLiteral("<![CDATA[<center><B><u>") + plovit::XmlEscapeText(AntInfo) +
              QStringLiteral("</u></B></center><BR>");
  for (int i = 0; i < names.size(); ++i)
    r += QStringLiteral("<B>") + plovit::XmlEscapeText(names[i]) + QStringLiteral("</B> = ") +
         plovit::XmlEscapeText(values[i]) + QStringLiteral("<BR><BR>");
  if (!lnk.isEmpty())
    r += QStringLiteral("<a href=\"") + plovit::XmlEscapeText(AddLnkURL.trimmed()) + QStringLiteral("\">") +
         plovit::XmlEscapeText(lnk) + QStringLiteral("</a>");
  if (r.endsWith(QStringLiteral("<BR><BR>"))) r.chop(8);
  return r + QStringLiteral("]]>");
}

// -------------------------------------------------------------------- CSV

void TEntityGE::SaveToCsvStringList(QStringList& Lines, QChar chCSV, bool InvPL) const {
  const QString s(chCSV);
  auto q = [&](const QString& t) { return plovit::QuoteCsvField(t, chCSV); };
  auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
  const bool grp = EntityType == etGrpPts;
  QStringList f;
  f << (EntityType == etPolygon ? QStringLiteral("ENT_POLYGON")
        : EntityType == etPath  ? QStringLiteral("ENT_PATHLIN")
                                : QStringLiteral("ENT_GRP_PTS"));
  f << q(Info1) << q(Info2) << (grp ? QString() : q(InfoS)) << (grp ? QString() : q(InfoL));
  f << HtmlColor << plovit::RealToStrFix(LineWidth, 1)
    << QString::number(grp ? IdxImgSymb : 0);
  f << b(UseAddBox) << b(UseAddInfo1) << b(UseAddInfo2) << b(UseAddInfoS) << b(UseAddInfoL)
    << b(UseAddAdr) << b(UseAddDst) << b(UseAddFol) << b(UseAddLnk);
  f << q(AddAdr) << q(AddDst) << q(AddFol) << q(AddLnkNum) << q(AddLnkURL);
  for (int i = 0; i < 6; ++i) f << q(InfoAd[i]);
  f << q(SubFolder) << HtmlLineColor << QString::number(int(DrawLabel)) << HtmlLabelColor
    << plovit::RealToStrFix(LabelScale, 1) << plovit::RealToStrFix(SymbolScale, 1);
  Lines << f.join(s);
  plovit::TAngleConv& ac = plovit::SharedAngleConv();
  for (int i = 0; i < Count(); ++i) {
    const TPlgPoint& p = FPoints[std::size_t(i)];
    QString name = p.Name().trimmed();
    if (name.isEmpty()) name = QString::number(i + 1);
    const QString la = ac.GetValue(p.phi, true), lo = ac.GetValue(p.lam, false);
    Lines << QuoteName(name, chCSV) + s + (InvPL ? lo : la) + s + (InvPL ? la : lo);
  }
}

bool TEntityGE::LoadFromCsvStringList(const QStringList& Lines, int& StartIndex, QChar Cfg_ChCsv,
                                      bool Cfg_InvPL, const QString& LastColor, bool& OutOfMem) {
  if (Lines.isEmpty() || StartIndex < 0 || StartIndex >= Lines.size()) return false;
  try {
    ClearPoints();
    if (Lines[StartIndex].startsWith(QStringLiteral("PLACES_NAME"))) {
      ++StartIndex;
      if (StartIndex >= Lines.size()) return false;
    }
    bool result = false;
    const QString head = Lines[StartIndex].left(11);
    bool record = true;
    if (head == QStringLiteral("ENT_POLYGON")) EntityType = etPolygon;
    else if (head == QStringLiteral("ENT_PATHLIN")) EntityType = etPath;
    else if (head == QStringLiteral("ENT_GRP_PTS")) EntityType = etGrpPts;
    else record = false;
    if (record) {
      const QString line = Lines[StartIndex];
      QChar sep;
      plovit::DetectSeparator(line, Cfg_ChCsv, sep);
      QString rest = line.mid(12);
      const QString ssep(sep);
      int k = 2;
      auto fl = [](const QString& t) {
        double v = 0;
        return plovit::TryStrToReal(t.trimmed(), v) ? std::optional<double>(v) : std::nullopt;
      };
      auto flag = [](const QString& t, bool def) {
        return t == QStringLiteral("0") ? false : t == QStringLiteral("1") ? true : def;
      };
      while (!rest.isEmpty() && k <= 34) {
        const QString v = plovit::TakeField(rest, ssep, true, true);
        switch (k) {
          case 2: Info1 = v; break;
          case 3: Info2 = v; break;
          case 4: InfoS = v; break;
          case 5: InfoL = v; break;
          case 6: {
            const QString t = v.trimmed();
            const int op = EntityType == etPath ? 100 : KmlHexToOpacity(LastColor);
            if (t.size() > 1 && (t[0] == u'o' || t[0] == u'O')) {
              std::int32_t idx = 7;
              if (!plovit::TryStrToInt(t.mid(1), idx) || idx < 1 || idx > 255) idx = 7;
              HtmlColor = ColorToKmlHex(op, RgbToTColor(AciToRgb(idx)));
            } else if (t.size() > 1 && (t[0] == u'x' || t[0] == u'X')) {
              std::int32_t rgb = 0;
              if (!plovit::TryStrToInt(t.mid(1), rgb)) rgb = 0;
              HtmlColor = ColorToKmlHex(op, RgbToTColor(std::uint32_t(rgb) & 0xFFFFFF));
            } else if (!t.isEmpty() && t.size() <= 8) {
              HtmlColor = t;
            } else {
              HtmlColor = LastColor;
            }
            HtmlColor = HtmlColor.toLower();
            break;
          }
          case 7: {
            auto w = fl(v);
            LineWidth = (w && *w >= 0 && *w <= 10) ? *w : 2.0;
            break;
          }
          case 8: {
            std::int32_t i = 0;
            IdxImgSymb = (plovit::TryStrToInt(v.trimmed(), i) && i >= 0 && i <= 11) ? i : 0;
            break;
          }
          case 9: UseAddBox = v == QStringLiteral("1"); break;
          case 10: UseAddInfo1 = flag(v, true); break;
          case 11: UseAddInfo2 = flag(v, true); break;
          case 12: UseAddInfoS = flag(v, true); break;
          case 13: UseAddInfoL = flag(v, true); break;
          case 14: UseAddAdr = flag(v, true); break;
          case 15: UseAddDst = flag(v, true); break;
          case 16: UseAddFol = flag(v, true); break;
          case 17: UseAddLnk = flag(v, true); break;
          case 18: AddAdr = v; break;
          case 19: AddDst = v; break;
          case 20: AddFol = v; break;
          case 21: AddLnkNum = v; break;
          case 22: AddLnkURL = v; break;
          case 23: case 24: case 25: case 26: case 27: case 28: InfoAd[k - 23] = v; break;
          case 29: SubFolder = v; break;
          case 30: HtmlLineColor = v.toLower(); break;
          case 31: {
            std::int32_t d = 1;
            if (!plovit::TryStrToInt(v.trimmed(), d)) d = 1;
            DrawLabel = d == 0 ? dltDefault : d == 2 ? dltDraw : dltNotDraw;
            break;
          }
          case 32: HtmlLabelColor = v.toLower(); break;
          case 33: LabelScale = fl(v).value_or(1.0); break;
          case 34: SymbolScale = fl(v).value_or(1.0); break;
          default: break;
        }
        ++k;
      }
      ++StartIndex;
      result = true;
    }
    bool first = true;
    while (StartIndex < Lines.size()) {
      const QString& line = Lines[StartIndex];
      QChar sep = Cfg_ChCsv;
      plovit::DetectSeparator(line, Cfg_ChCsv, sep);
      QString name, code;
      double phi = 0, lam = 0, h = 0;
      // The CAD sends its entities in its plane system: any finite pair is
      // a point here.
      if (!plovit::ParseGeoPointLine(line, sep, name, phi, lam, h, code, Cfg_InvPL, true, nullptr,
                                     false))
        break;
      if (!record && first) {
        EntityType = etGrpPts;
        HtmlColor = QStringLiteral("ffffffff");
      }
      first = false;
      AddPoint(name, phi, lam);
      ++StartIndex;
      if (!record) result = true;
    }
    return result;
  } catch (const std::bad_alloc&) {
    OutOfMem = true;
    ClearPoints();
    return false;
  }
}

// -------------------------------------------------------------------- XML

void TEntityGE::SaveToXmlNode(pugi::xml_node& root) const {
  pugi::xml_node e = root.append_child("entity");
  auto put = [&](const char* name, const QString& text) {
    if (!text.isEmpty()) SetXmlText(e.append_child(name), text);
  };
  auto yes = [&](const char* name, bool v) {
    if (v) e.append_child(name).text().set("yes");
  };
  auto real = [&](const char* name, double v) {
    if (v != 0) e.append_child(name).text().set(plovit::RealToStrGen(v).toUtf8().constData());
  };
  if (Count() > 0) {
    e.append_attribute("points_contain").set_value("name,\xCF\x86,\xCE\xBB");
    e.append_attribute("system_name").set_value(GESystemLabel().toUtf8().constData());
  }
  e.append_child("entity_type")
      .text()
      .set(EntityType == etPolygon ? "polygon" : EntityType == etPath ? "path" : "points_group");
  if (EntityType == etPolygon) {
    put("number", Info1), put("description", Info2), put("area", InfoS), put("perimeter", InfoL);
    real("line_width", LineWidth);
  } else if (EntityType == etPath) {
    put("start", Info1), put("end", Info2), put("length", InfoL);
    real("line_width", LineWidth);
  } else {
    put("group_name", Info1), put("description", Info2);
    e.append_child("image_index").text().set(IdxImgSymb);
  }
  for (int i = 0; i < 6; ++i) put(("info_ad" + std::to_string(i + 1)).c_str(), InfoAd[i]);
  put("color", HtmlColor);
  if (UseAddBox) {
    yes("add_box", true);
    if (EntityType == etPolygon) {
      yes("add_number", UseAddInfo1), yes("add_description", UseAddInfo2);
      yes("add_area", UseAddInfoS), yes("add_perimeter", UseAddInfoL);
    } else if (EntityType == etPath) {
      yes("add_start", UseAddInfo1), yes("add_end", UseAddInfo2), yes("add_length", UseAddInfoL);
    } else {
      yes("add_group_name", UseAddInfo1), yes("add_description", UseAddInfo2);
    }
    if (UseAddAdr) put("address", AddAdr);
    if (UseAddDst) put("destination", AddDst);
    if (UseAddFol) put("add_usage", AddFol);
    if (UseAddLnk) {
      put("link_name", AddLnkNum);
      if (AddLnkURL != QStringLiteral("http://")) put("url_link", AddLnkURL);
    }
    put("sub_folder", SubFolder);
  }
  put("line_color", HtmlLineColor);
  e.append_child("draw_label").text().set(int(DrawLabel));
  put("label_color", HtmlLabelColor);
  real("label_scale", LabelScale);
  real("symbol_scale", SymbolScale);
  for (int i = 0; i < Count(); ++i) {
    const TPlgPoint& p = FPoints[std::size_t(i)];
    QString name = p.Name().trimmed();
    if (name.isEmpty()) name = QString::number(i + 1);
    if (name.contains(u' ') || name.contains(u',')) name = u'"' + name + u'"';
    const QString txt = name + u',' + plovit::RealToStrGen0(p.phi) + u',' +
                        plovit::RealToStrGen0(p.lam);
    SetXmlText(e.append_child("pnt"), txt);
  }
}

bool TEntityGE::ReadDataFromXmlNode(const pugi::xml_node& n) {
  try {
    if (!n.first_child()) return false;
    ClearPoints();
    const QString kind = XmlChildText(n, "entity_type").trimmed();
    if (kind == QStringLiteral("polygon")) EntityType = etPolygon;
    else if (kind == QStringLiteral("path")) EntityType = etPath;
    else if (kind == QStringLiteral("points_group")) EntityType = etGrpPts;
    else return false;
    if (EntityType == etPolygon) {
      Info1 = XmlChildText(n, "number"), Info2 = XmlChildText(n, "description");
      InfoS = XmlChildText(n, "area"), InfoL = XmlChildText(n, "perimeter");
      LineWidth = XmlReal(n, "line_width");
    } else if (EntityType == etPath) {
      Info1 = XmlChildText(n, "start"), Info2 = XmlChildText(n, "end");
      InfoL = XmlChildText(n, "length");
      LineWidth = XmlReal(n, "line_width");
    } else {
      Info1 = XmlChildText(n, "group_name"), Info2 = XmlChildText(n, "description");
      IdxImgSymb = XmlInt(n, "image_index");
    }
    for (int i = 0; i < 6; ++i)
      InfoAd[i] = XmlChildText(n, ("info_ad" + std::to_string(i + 1)).c_str());
    HtmlColor = XmlChildText(n, "color");
    if (n.child("add_box")) {
      UseAddBox = XmlYes(n, "add_box");
      if (EntityType == etPolygon) {
        UseAddInfo1 = XmlYes(n, "add_number"), UseAddInfo2 = XmlYes(n, "add_description");
        UseAddInfoS = XmlYes(n, "add_area"), UseAddInfoL = XmlYes(n, "add_perimeter");
      } else if (EntityType == etPath) {
        UseAddInfo1 = XmlYes(n, "add_start"), UseAddInfo2 = XmlYes(n, "add_end");
        UseAddInfoL = XmlYes(n, "add_length");
      } else {
        UseAddInfo1 = XmlYes(n, "add_group_name"), UseAddInfo2 = XmlYes(n, "add_description");
      }
      AddAdr = XmlChildText(n, "address"), UseAddAdr = !AddAdr.isEmpty();
      AddDst = XmlChildText(n, "destination"), UseAddDst = !AddDst.isEmpty();
      AddFol = XmlChildText(n, "add_usage"), UseAddFol = !AddFol.isEmpty();
      AddLnkNum = XmlChildText(n, "link_name"), UseAddLnk = !AddLnkNum.isEmpty();
      AddLnkURL = XmlChildText(n, "url_link");
      SubFolder = XmlChildText(n, "sub_folder");
    } else {
      UseAddBox = false;
    }
    HtmlLineColor = XmlChildText(n, "line_color");
    DrawLabel = TDrawLabelType(std::clamp(XmlInt(n, "draw_label"), 0, 2));
    HtmlLabelColor = XmlChildText(n, "label_color");
    LabelScale = XmlReal(n, "label_scale");
    SymbolScale = XmlReal(n, "symbol_scale");
    const QString layout = QString::fromUtf8(n.attribute("points_contain").value());
    if (layout == QStringLiteral("name,\u03C6,\u03BB") ||
        layout == QStringLiteral("name,\u03C6,\u03BB,code") ||
        layout == QStringLiteral("name,\u03C6,\u03BB,h,code")) {
      for (pugi::xml_node c = n.child("pnt"); c; c = c.next_sibling("pnt")) {
        QString line = QString::fromUtf8(c.text().get());
        QString name = plovit::TakeField(line, QStringLiteral(","), true, false).trimmed();
        if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
          name = name.mid(1, name.size() - 2);
        const QString sphi = plovit::TakeField(line, QStringLiteral(","), false, false);
        const QString slam = plovit::TakeField(line, QStringLiteral(","), false, false);
        double phi = 0, lam = 0;
        if (!plovit::TryStrToReal(sphi.trimmed(), phi) || !plovit::TryStrToReal(slam.trimmed(), lam))
          continue;
        AddPoint(name, phi, lam);
      }
    }
    return true;
  } catch (...) {
    return false;
  }
}

QString TEntityGE::SaveToXmlText() const {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = doc.append_child("coordix_entities");
  root.append_attribute("version") = "1.0";
  SaveToXmlNode(root);
  // A text no XML holds gives no XML form (the stream form carries the
  // entity); never a document its readers refuse.
  if (plovit::XmlFindBadText(root).Found()) return QString();
  std::ostringstream os;
  doc.save(os, "  ", pugi::format_default, pugi::encoding_utf8);
  return QString::fromStdString(os.str());
}

bool TEntityGE::LoadFromXmlText(const QString& Text) {
  if (Text.trimmed().isEmpty()) return false;
  pugi::xml_document doc;
  const QByteArray u = Text.toUtf8();
  if (!doc.load_buffer(u.constData(), std::size_t(u.size()), pugi::parse_default,
                       pugi::encoding_utf8))
    return false;
  pugi::xml_node root = doc.document_element();
  pugi::xml_node e = QString::fromUtf8(root.name()) == QStringLiteral("entity") ? root : root.child("entity");
  if (!e) return false;
  return ReadDataFromXmlNode(e);
}

// ----------------------------------------------------------------- stream

namespace {
void WriteI32(QIODevice& s, std::int32_t v) {
  char b[4];
  for (int i = 0; i < 4; ++i) b[i] = char((std::uint32_t(v) >> (8 * i)) & 0xFF);
  s.write(b, 4);
}
void WriteF64(QIODevice& s, double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, 8);
  char b[8];
  for (int i = 0; i < 8; ++i) b[i] = char((u >> (8 * i)) & 0xFF);
  s.write(b, 8);
}
void WriteB(QIODevice& s, bool v) {
  const char c = v ? 1 : 0;
  s.write(&c, 1);
}
void WriteStr(QIODevice& s, const QString& t) {
  WriteI32(s, std::int32_t(t.size() * 2));
  for (QChar c : t) {
    const char b[2] = {char(c.unicode() & 0xFF), char(c.unicode() >> 8)};
    s.write(b, 2);
  }
}
bool Left(QIODevice& s, qint64 n) { return n >= 0 && s.size() - s.pos() >= n; }
bool ReadBytes(QIODevice& s, char* b, qint64 n) { return Left(s, n) && s.read(b, n) == n; }
bool ReadI32(QIODevice& s, std::int32_t& v) {
  unsigned char b[4];
  if (!ReadBytes(s, reinterpret_cast<char*>(b), 4)) return false;
  v = std::int32_t(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                   std::uint32_t(b[3]) << 24);
  return true;
}
bool ReadF64(QIODevice& s, double& v) {
  unsigned char b[8];
  if (!ReadBytes(s, reinterpret_cast<char*>(b), 8)) return false;
  std::uint64_t u = 0;
  for (int i = 7; i >= 0; --i) u = u << 8 | b[i];
  std::memcpy(&v, &u, 8);
  return true;
}
bool ReadB(QIODevice& s, bool& v) {
  char c;
  if (!ReadBytes(s, &c, 1)) return false;
  v = c != 0;
  return true;
}
// The byte count is checked against the bytes left before the text is made.
bool ReadStr(QIODevice& s, QString& t) {
  std::int32_t n = 0;
  if (!ReadI32(s, n)) return false;
  t.clear();
  if (n < 1) return true;
  if (!Left(s, n)) return false;
  const QByteArray b = s.read(n);
  QStringDecoder dec(QStringDecoder::Utf16LE);
  t = dec(b);
  return true;
}
}  // namespace

void TEntityGE::SaveToStream(QIODevice& S) const {
  for (bool b : FCadr) WriteB(S, b);
  WriteI32(S, EntityType);
  for (const QString* t : {&Info1, &Info2, &InfoS, &InfoL}) WriteStr(S, *t);
  for (int i = 0; i < 6; ++i) WriteStr(S, InfoAd[i]);
  WriteI32(S, IdxImgSymb);
  WriteStr(S, HtmlColor), WriteStr(S, HtmlLineColor);
  WriteF64(S, LineWidth);
  WriteI32(S, DrawLabel);
  WriteStr(S, HtmlLabelColor);
  WriteF64(S, LabelScale), WriteF64(S, SymbolScale);
  for (bool b : {UseAddBox, UseAddInfo1, UseAddInfo2, UseAddInfoS, UseAddInfoL, UseAddAdr,
                 UseAddDst, UseAddFol, UseAddLnk})
    WriteB(S, b);
  for (const QString* t : {&AddAdr, &AddDst, &AddFol, &AddLnkNum, &AddLnkURL, &SubFolder})
    WriteStr(S, *t);
  WriteI32(S, Count());
  for (const auto& p : FPoints) {
    char b[80];
    for (int i = 0; i < 40; ++i) b[2 * i] = char(p.nrp[i] & 0xFF), b[2 * i + 1] = char(p.nrp[i] >> 8);
    S.write(b, 80);
    WriteF64(S, p.phi), WriteF64(S, p.lam);
  }
}

bool TEntityGE::LoadFromStream(QIODevice& S, bool& OutOfMem) {
  try {
    if (S.size() - S.pos() <= 0) return false;
    ClearPoints();
    bool cadr[4];
    for (bool& b : cadr)
      if (!ReadB(S, b)) return false;
    std::int32_t v = 0;
    if (!ReadI32(S, v)) return false;
    EntityType = TEntityType(std::clamp(v, 0, 2));
    for (QString* t : {&Info1, &Info2, &InfoS, &InfoL})
      if (!ReadStr(S, *t)) return false;
    for (int i = 0; i < 6; ++i)
      if (!ReadStr(S, InfoAd[i])) return false;
    if (!ReadI32(S, IdxImgSymb)) return false;
    if (!ReadStr(S, HtmlColor) || !ReadStr(S, HtmlLineColor)) return false;
    if (!ReadF64(S, LineWidth)) return false;
    if (!ReadI32(S, v)) return false;
    DrawLabel = TDrawLabelType(std::clamp(v, 0, 2));
    if (!ReadStr(S, HtmlLabelColor)) return false;
    if (!ReadF64(S, LabelScale) || !ReadF64(S, SymbolScale)) return false;
    for (bool* b : {&UseAddBox, &UseAddInfo1, &UseAddInfo2, &UseAddInfoS, &UseAddInfoL,
                    &UseAddAdr, &UseAddDst, &UseAddFol, &UseAddLnk})
      if (!ReadB(S, *b)) return false;
    for (QString* t : {&AddAdr, &AddDst, &AddFol, &AddLnkNum, &AddLnkURL, &SubFolder})
      if (!ReadStr(S, *t)) return false;
    std::int32_t n = 0;
    if (!ReadI32(S, n) || n < 0) return false;
    // Every point takes 96 bytes: a count the data cannot hold is refused
    // before the points are sized.
    if (!Left(S, qint64(n) * 96)) return false;
    FPoints.resize(std::size_t(n));
    for (auto& p : FPoints) {
      unsigned char b[80];
      if (!ReadBytes(S, reinterpret_cast<char*>(b), 80)) return false;
      bool end = false;
      for (int i = 0; i < 40; ++i) {
        const char16_t c = char16_t(b[2 * i] | b[2 * i + 1] << 8);
        if (c == 0) end = true;
        p.nrp[i] = end ? 0 : c;
      }
      p.nrp[39] = 0;
      if (!ReadF64(S, p.phi) || !ReadF64(S, p.lam)) return false;
    }
    for (int i = 0; i < 4; ++i) FCadr[i] = cadr[i];
    return true;
  } catch (const std::bad_alloc&) {
    OutOfMem = true;
    ClearPoints();
    return false;
  }
}

void TEntityGE::ClipboardData(QByteArray& StreamBytes, QString& XmlText) const {
  StreamBytes.clear();
  QBuffer buf(&StreamBytes);
  buf.open(QIODevice::WriteOnly);
  SaveToStream(buf);
  buf.close();
  XmlText = SaveToXmlText();
}

bool TEntityGE::FromClipboardData(const QByteArray& StreamBytes, const QString& XmlText) {
  if (!StreamBytes.isEmpty()) {
    QByteArray copy = StreamBytes;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    bool oom = false;
    return LoadFromStream(buf, oom);
  }
  return LoadFromXmlText(XmlText);
}

// -------------------------------------------------------------------- KML

void TEntityGE::SaveToKmlFormat(QStringList& L, int EntNo, double CorPhi, double CorLam,
                                double EtiDistToView, bool AddDescToName, bool PlgDrawEti,
                                bool PlgAddStoName, bool PathDrawTxt, bool PathAddLToName,
                                int PathIdxSymbIcon) const {
  const int n = EntNo + 1;
  const TGETexts& tx = GETexts();
  const bool wrap360 = HasPointsInCadrIIandIII();
  auto lat = [&](double p) { return FoldLat(p + CorPhi); };
  auto lon = [&](double l, bool inShape) {
    double v = WrapLon(l + CorLam);
    if (inShape && wrap360) v = Norm360(v);
    return v;
  };
  auto tuple = [&](const TPlgPoint& p) {
    return Num14(lon(p.lam, true)) + u',' + Num14(lat(p.phi)) + QStringLiteral(",0 ");
  };
  const QString name = GetName(AddDescToName, PlgAddStoName, PathAddLToName);
  if (EntityType == etPolygon) {
    const bool drawn = DrawLabel == dltDefault ? PlgDrawEti : DrawLabel == dltDraw;
    const QString box = GetBoxPrez(tx.Heading, tx.Info1Plg, tx.Info2Plg, tx.Area, tx.InfoLPlg,
                                   tx.InfoAd, tx.Address, tx.Destination, tx.Usage);
    L << QStringLiteral("\t\t\t<Placemark>");
    L << QStringLiteral("\t\t\t\t<name>") + plovit::XmlEscapeText(name) + QStringLiteral("</name>");
    L << QStringLiteral("\t\t\t\t<description>") + box + QStringLiteral("</description>");
    L << QStringLiteral("\t\t\t\t<styleUrl>#msn_ylw-pushpin") + QString::number(n) +
             QStringLiteral("</styleUrl>");
    QString ind = QStringLiteral("\t\t\t\t");
    if (drawn) {
      double ip = 0, il = 0;
      GetPtInside(ip, il);
      L << ind + QStringLiteral("<MultiGeometry>");
      ind += u'\t';
      L << ind + QStringLiteral("<Point>");
      L << ind + QStringLiteral("\t<coordinates>") + Num14(lon(il, false)) + u',' +
               Num14(lat(ip)) + QStringLiteral(",0</coordinates>");
      L << ind + QStringLiteral("</Point>");
    }
    QString coords;
    int written = 0;
    for (const auto& p : FPoints) coords += tuple(p), ++written;
    if (!FPoints.empty()) {
      const TPlgPoint& f = FPoints.front();
      const TPlgPoint& b = FPoints.back();
      if (std::fabs(b.phi - f.phi) > 1e-11 || std::fabs(b.lam - f.lam) > 1e-11)
        coords += tuple(f), ++written;
      while (written < 3) coords += tuple(f), ++written;
    }
    L << ind + QStringLiteral("<Polygon>");
    L << ind + QStringLiteral("\t<tessellate>1</tessellate>");
    L << ind + QStringLiteral("\t<outerBoundaryIs>");
    L << ind + QStringLiteral("\t\t<LinearRing>");
    L << ind + QStringLiteral("\t\t\t<coordinates>") + coords + QStringLiteral("</coordinates>");
    L << ind + QStringLiteral("\t\t</LinearRing>");
    L << ind + QStringLiteral("\t</outerBoundaryIs>");
    L << ind + QStringLiteral("</Polygon>");
    if (drawn) L << QStringLiteral("\t\t\t\t</MultiGeometry>");
    L << QStringLiteral("\t\t\t</Placemark>");
  } else if (EntityType == etPath) {
    if (PathDrawTxt && !FPoints.empty()) {
      const double range = EtiDistToView * 1000;
      if (!Info1.trimmed().isEmpty())
        PointPlacemark(L, 3, Info1.trimmed(), lat(FPoints.front().phi),
                       lon(FPoints.front().lam, false), range, PathIdxSymbIcon, 0);
      if (!Info2.trimmed().isEmpty())
        PointPlacemark(L, 3, Info2.trimmed(), lat(FPoints.back().phi),
                       lon(FPoints.back().lam, false), range, PathIdxSymbIcon, 0);
    }
    const QString box = GetBoxPrez(tx.Heading, tx.Info1Path, tx.Info2Path, tx.Area, tx.InfoLPath,
                                   tx.InfoAd, tx.Address, tx.Destination, tx.Usage);
    QString coords;
    for (const auto& p : FPoints) coords += tuple(p);
    if (FPoints.size() == 1) coords += tuple(FPoints.front());
    L << QStringLiteral("\t\t\t<Placemark>");
    L << QStringLiteral("\t\t\t\t<name>") + plovit::XmlEscapeText(name) + QStringLiteral("</name>");
    L << QStringLiteral("\t\t\t\t<description>") + box + QStringLiteral("</description>");
    L << QStringLiteral("\t\t\t\t<styleUrl>#msn_ylw-pushpin") + QString::number(n) +
             QStringLiteral("</styleUrl>");
    L << QStringLiteral("\t\t\t\t<LineString>");
    L << QStringLiteral("\t\t\t\t\t<tessellate>1</tessellate>");
    L << QStringLiteral("\t\t\t\t\t<coordinates>") + coords + QStringLiteral("</coordinates>");
    L << QStringLiteral("\t\t\t\t</LineString>");
    L << QStringLiteral("\t\t\t</Placemark>");
  } else {
    const QString box = GetBoxPrez(tx.Heading, tx.Info1Grp, tx.Info2Grp, tx.Area, tx.InfoLGrp,
                                   tx.InfoAd, tx.Address, tx.Destination, tx.Usage);
    FolderOpen(L, 3, GetName(AddDescToName, false, false), box, true);
    for (int i = 0; i < Count(); ++i) {
      const TPlgPoint& p = FPoints[std::size_t(i)];
      QString pn = p.Name().trimmed();
      if (pn.isEmpty()) pn = QStringLiteral("PntNoName") + QString::number(i + 1);
      PointPlacemark(L, 4, pn, lat(p.phi), lon(p.lam, false), 70, IdxImgSymb, n);
    }
    L << QStringLiteral("\t\t\t</Folder>");
  }
}

double ViewRangeOfBox(double PhiMin, double LamMin, double PhiMax, double LamMax,
                      double DefaultKm) {
  double a = Norm360(LamMin), b = Norm360(LamMax);
  if (a > b) std::swap(a, b);
  const double lonSpan = (b >= 270 && b < 360 && a >= 0 && a < 90) ? 360 - b + a : b - a;
  const double latSpan = PhiMax - PhiMin;
  double s, k;
  if (latSpan > lonSpan) s = latSpan, k = 1.153;
  else s = lonSpan, k = 0.8685;
  double range = std::sin(1.3 * s * M_PI / 360.0) * 12756274.0 * k;
  if (range < 10) range = DefaultKm * 1000;
  return range;
}

QStringList BuildEntityKml(const QString& ProgName, const QString& ProgVer,
                           const QString& WebPage, const QString& PlaceName,
                           const TGEDrawOpts& Opt, const TGEEntityList& List) {
  QStringList lines;
  WriteEntityKml(ProgName, ProgVer, WebPage, PlaceName, Opt, List, [&](QStringList& L, bool) {
    if (lines.isEmpty()) lines.swap(L);
    else lines += std::exchange(L, {});
    return true;
  });
  return lines;
}

namespace {

// The place in a KML document of its first line that holds a character XML
// cannot hold: part (the head, a style or a placemark of the list) and the
// element the line opens; not found when every line can be written.
plovit::TXmlBadText KmlBadText(const QStringList& lines, qsizetype from, const QString& part) {
  for (qsizetype i = from; i < lines.size(); ++i) {
    const plovit::TXmlBadChar ch = plovit::XmlFindBadChar(lines[i]);
    if (!ch.Found()) continue;
    const QString line = lines[i].trimmed();
    QString element;
    if (line.startsWith(u'<')) {
      qsizetype end = 1;
      while (end < line.size() && !line.at(end).isSpace() && line.at(end) != u'/' && line.at(end) != u'>') ++end;
      element = line.mid(1, end - 1);
    }
    return {element.isEmpty() ? part : part + u'/' + element, ch};
  }
  return {};
}

}  // namespace

bool WriteEntityKml(const QString& ProgName, const QString& ProgVer, const QString& WebPage,
                    const QString& PlaceName, const TGEDrawOpts& Opt, const TGEEntityList& List,
                    const TKmlFlush& WriteOut, QString* Error) {
  // Every piece is looked at before it goes: a text no XML holds refuses
  // the document with its place named (the rule of every XML the program
  // writes), never a file its readers refuse.
  qsizetype looked = 0;
  QString part = QStringLiteral("kml/Document");
  const auto Flush = [&](QStringList& L, bool last) {
    if (const plovit::TXmlBadText bad = KmlBadText(L, looked, part); bad.Found()) {
      if (Error) *Error = plovit::XmlBadTextSaveRefusal(bad, QString());
      return false;
    }
    const bool go = WriteOut(L, last);
    looked = L.size();
    return go;
  };
  QString docName = PlaceName.trimmed();
  if (docName.isEmpty()) docName = GETexts().PlaceName;
  if (docName.isEmpty()) docName = QStringLiteral("My Place");
  double pmin = 1.6e306, lmin = 1.6e306, pmax = -1.6e306, lmax = -1.6e306;
  bool any = false;
  for (const auto& item : List) {
    const TEntityGE& e = *item.second;
    if (e.Count() == 0) continue;
    any = true;
    double a, b, c, d;
    e.GetMinMax(a, b, c, d);
    for (auto [p, l] : {std::pair{a, b}, std::pair{c, d}}) {
      if (l < 0) l += 360;
      pmin = std::min(pmin, p), pmax = std::max(pmax, p);
      lmin = std::min(lmin, l), lmax = std::max(lmax, l);
    }
    if (lmin > 180) lmin -= 360;
    if (lmax > 180) lmax -= 360;
  }
  double clat = 0, clon = 0, range = Opt.LabelsDistToViewKm * 1000;
  if (any) {
    BoxCentre(pmin, lmin, pmax, lmax, clat, clon);
    range = ViewRangeOfBox(pmin, lmin, pmax, lmax, Opt.LabelsDistToViewKm);
  }
  clat = FoldLat(clat + Opt.CorPhi);
  clon = WrapLon(clon + Opt.CorLam);
  QStringList L;
  Head(L, docName, ProgName, ProgVer, WebPage);
  LookAt(L, 1, clat, clon, range);
  IconStyleSet(L, Opt.PathIdxSymbIcon, 0, Opt.PathLabelsHtmlColor, 1.0, Opt.PathLabelsHtmlColor,
               1.0);
  if (!Flush(L, false)) return false;
  for (std::size_t i = 0; i < List.size(); ++i) {
    const TEntityGE& e = *List[i].second;
    if (e.Count() == 0) continue;
    const int n = int(i) + 1;
    part = QStringLiteral("kml/Document/Style (%1)").arg(n);
    if (e.EntityType == etPolygon)
      PushpinStyleSet(L, n, true,
                      e.HtmlLabelColor.isEmpty() ? Opt.PlgLabelsHtmlColor : e.HtmlLabelColor,
                      e.LabelScale,
                      e.HtmlLineColor.isEmpty() ? Opt.PlgLinesHtmlColor : e.HtmlLineColor,
                      e.LineWidth, e.HtmlColor);
    else if (e.EntityType == etPath)
      PushpinStyleSet(L, n, false, QString(), 1, e.HtmlColor, e.LineWidth, QString());
    else
      IconStyleSet(L, e.IdxImgSymb, n, e.HtmlColor, e.SymbolScale,
                   e.HtmlLabelColor.isEmpty() ? Opt.PtsLabelsHtmlColor : e.HtmlLabelColor,
                   e.LabelScale);
    if (!Flush(L, false)) return false;
  }
  const TEntityType kinds[3] = {etPolygon, etPath, etGrpPts};
  const QString* folds[3] = {&Opt.FoldPlg, &Opt.FoldPath, &Opt.FoldGrpPts};
  for (int k = 0; k < 3; ++k) {
    bool has = false;
    for (const auto& item : List) has = has || item.second->EntityType == kinds[k];
    if (!has) continue;
    FolderOpen(L, 1, *folds[k], QString(), false);
    // The sub-folders in the order they first appear, each with its entities
    // in the list's order; the entities of no sub-folder last.
    QStringList subs;
    QHash<QString, qsizetype> subOf;
    std::vector<std::vector<std::size_t>> members;
    for (std::size_t i = 0; i < List.size(); ++i) {
      const TEntityGE& e = *List[i].second;
      if (e.EntityType != kinds[k] || e.Count() == 0) continue;
      auto it = subOf.constFind(e.SubFolder);
      if (it == subOf.cend()) {
        it = subOf.insert(e.SubFolder, qsizetype(members.size()));
        members.emplace_back();
        if (!e.SubFolder.isEmpty()) subs << e.SubFolder;
      }
      members[size_t(*it)].push_back(i);
    }
    subs << QString();
    for (const QString& sub : subs) {
      if (!sub.isEmpty()) FolderOpen(L, 2, sub, QString(), false);
      const auto at = subOf.constFind(sub);
      const std::vector<std::size_t> none;
      for (const std::size_t i : at == subOf.cend() ? none : members[size_t(*at)]) {
        const TEntityGE& e = *List[i].second;
        part = QStringLiteral("kml/Document/Placemark (%1)").arg(i + 1);
        e.SaveToKmlFormat(L, int(i), Opt.CorPhi, Opt.CorLam, Opt.LabelsDistToViewKm,
                          Opt.AddDescrToName, Opt.PlgDrawLabels, Opt.PlgAddAreaToName,
                          Opt.PathDrawLabels, Opt.PathAddLengthToName, Opt.PathIdxSymbIcon);
        if (!Flush(L, false)) return false;
      }
      if (!sub.isEmpty()) L << QStringLiteral("\t\t</Folder>");
    }
    L << QStringLiteral("\t</Folder>");
  }
  L << QStringLiteral("</Document>") << QStringLiteral("</kml>");
  return Flush(L, true);
}

TKmlBytes::TKmlBytes()
    : FEncoder(std::make_unique<QStringEncoder>(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)) {}
TKmlBytes::~TKmlBytes() = default;

QByteArray TKmlBytes::Encode(const QStringList& Lines) {
  qsizetype size = 0;
  for (const QString& l : Lines) size += l.size() + 2;
  QString text;
  text.reserve(size);
  for (const QString& l : Lines) text.append(l).append(QLatin1String("\r\n"));
  return (*FEncoder)(text);
}

QByteArray KmlLinesToBytes(const QStringList& Lines) { return TKmlBytes().Encode(Lines); }

QStringList BuildZoomKml(const QString& FolderName, double PhiMin, double LamMin, double PhiMax,
                         double LamMax) {
  QString name = FolderName.trimmed();
  if (name.isEmpty()) name = QStringLiteral("Last zoom");
  double clat = 0, clon = 0;
  BoxCentre(PhiMin, LamMin, PhiMax, LamMax, clat, clon);
  QStringList L;
  Head(L, name, QString(), QString(), QString());
  LookAt(L, 1, clat, clon, ViewRangeOfBox(PhiMin, LamMin, PhiMax, LamMax, 10));
  L << QStringLiteral("</Document>") << QStringLiteral("</kml>");
  return L;
}

TEntityFileKind EntityFileKindFromExt(const QString& FileName) {
  const QString ext = QFileInfo(FileName).suffix().toLower();
  if (ext == QStringLiteral("kml")) return TEntityFileKind::Kml;
  if (ext == QStringLiteral("kmz")) return TEntityFileKind::Kmz;
  if (ext == QStringLiteral("xml")) return TEntityFileKind::Xml;
  return TEntityFileKind::Csv;
}

// ------------------------------------------------------------ entity files

namespace {
bool FisKmlSaveBytes(const QString& FileName, const QByteArray& bytes, QString* Error) {
  const plovit::TSaveResult saved = plovit::SaveFileSafely(FileName, bytes);
  if (!saved && Error) *Error = saved.Reason;
  return saved.Ok();
}
}  // namespace

bool SaveEntityListCsv(const QString& FileName, const QString& PlaceName, int EncodingType,
                       QChar ChCsv, bool InvPL, const TGEEntityList& List, QString* Error) {
  QString place = PlaceName.trimmed();
  if (place.isEmpty()) place = GETexts().PlaceName;
  if (place.isEmpty()) place = QStringLiteral("My Place");
  place.replace(ChCsv, u' ');
  QStringList L;
  L << QStringLiteral("PLACES_NAME") + ChCsv + place;
  for (const auto& item : List) item.second->SaveToCsvStringList(L, ChCsv, InvPL);
  QString text;
  for (const QString& l : L) text += l + QStringLiteral("\r\n");
  const QByteArray bytes = (EncodingType & 0xFF) == 0 ? plovit::AnsiEncode(text, nullptr)
                                                      : "\xEF\xBB\xBF" + text.toUtf8();
  return FisKmlSaveBytes(FileName, bytes, Error);
}

bool SaveEntityListXml(const QString& FileName, const TGEEntityList& List, QString* Error) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = doc.append_child("coordix_entities");
  root.append_attribute("version") = "1.0";
  for (const auto& item : List) item.second->SaveToXmlNode(root);
  // The rule of every XML the program writes: kept as typed, or refused
  // with the place and the character named (nothing is written).
  if (const plovit::TXmlBadText bad = plovit::XmlFindBadText(root); bad.Found()) {
    if (Error) *Error = plovit::XmlBadTextSaveRefusal(bad, FileName);
    return false;
  }
  std::ostringstream os;
  doc.save(os, "  ", pugi::format_default, pugi::encoding_utf8);
  const std::string s = os.str();
  return FisKmlSaveBytes(FileName, QByteArray(s.data(), qsizetype(s.size())), Error);
}

bool LoadEntityListFromFile(const QString& FileName, QChar Cfg_ChCsv, bool Cfg_InvPL,
                            bool AddDescToName, bool PlgAddStoName, bool PathAddLtoName,
                            const QString& LastColor, TGEEntityList& List, QString& PlaceName,
                            bool& AddedToNonEmpty, bool& OutOfMem) {
  OutOfMem = false;
  AddedToNonEmpty = false;
  const std::size_t before = List.size();
  const TEntityFileKind kind = EntityFileKindFromExt(FileName);
  if (kind == TEntityFileKind::Kml || kind == TEntityFileKind::Kmz) return false;
  try {
    if (kind == TEntityFileKind::Xml) {
      pugi::xml_document doc;
      QFile f(FileName);
      if (!f.open(QIODevice::ReadOnly)) return false;
      const QByteArray b = f.readAll();
      if (!doc.load_buffer(b.constData(), std::size_t(b.size()))) return false;
      pugi::xml_node root = doc.document_element();
      if (QString::fromUtf8(root.name()) != QStringLiteral("coordix_entities")) return false;
      double ver = 0;
      if (!plovit::TryStrToReal(QString::fromUtf8(root.attribute("version").value()).trimmed(), ver))
        return false;
      const long v = std::lround(ver * 1000);
      if (v < 1 || v > 1000) return false;
      for (pugi::xml_node c = root.child("entity"); c; c = c.next_sibling("entity")) {
        auto e = std::make_unique<TEntityGE>();
        if (!e->ReadDataFromXmlNode(c)) continue;
        QString name = e->GetName(AddDescToName, PlgAddStoName, PathAddLtoName);
        List.emplace_back(name, std::move(e));
      }
    } else {
      QStringList lines;
      ReadTextLines(FileName, lines);
      int i = 0;
      if (!lines.isEmpty() && lines[0].startsWith(QStringLiteral("PLACES_NAME"))) {
        QChar sep;
        plovit::DetectSeparator(lines[0], Cfg_ChCsv, sep);
        QString rest = lines[0];
        plovit::TakeField(rest, QString(sep), false, false);
        PlaceName = plovit::TakeField(rest, QString(sep), false, false).trimmed();
        i = 1;
      }
      while (i < lines.size() && !OutOfMem) {
        auto e = std::make_unique<TEntityGE>();
        const int at = i;
        if (e->LoadFromCsvStringList(lines, i, Cfg_ChCsv, Cfg_InvPL, LastColor, OutOfMem)) {
          QString name = e->GetName(AddDescToName, PlgAddStoName, PathAddLtoName);
          List.emplace_back(name, std::move(e));
        } else {
          i = at + 1;
        }
        if (i <= at) i = at + 1;
      }
    }
  } catch (const std::bad_alloc&) {
    OutOfMem = true;
  } catch (...) {
  }
  const bool grew = List.size() > before;
  AddedToNonEmpty = before > 0 && grew;
  return grew && !OutOfMem;
}

}  // namespace coordix
