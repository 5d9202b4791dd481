// TEntityGE: one object shown in Google Earth (a polygon, a path or a group of
// points) with its texts, style and points; its CSV, XML and stream forms; the
// KML writer of an entity list and the zoom document; the KML colour texts.
// Points are (phi, lam): the source system's first and second coordinates
// until the entities are transformed, then latitude and longitude on WGS84.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "PntList.h"

class QStringEncoder;

namespace pugi {
class xml_node;
class xml_document;
}  // namespace pugi

namespace coordix {

// ------------------------------------------------------------ KML colours
// "aabbggrr": opacity byte, then the colour 0x00BBGGRR as six digits.
QString ColorToKmlHex(int OpacityProcent, std::uint32_t Color);
std::uint32_t KmlHexToColor(const QString& Text);
int KmlHexToOpacity(const QString& Text);

enum TEntityType : std::uint8_t { etPolygon, etPath, etGrpPts };
enum TDrawLabelType : std::uint8_t { dltDefault, dltNotDraw, dltDraw };

struct TPlgPoint {
  char16_t nrp[40] = {};
  double phi = 0;
  double lam = 0;
  QString Name() const;
};

// Texts the module keeps: the default names and the twenty caption slots.
struct TGETexts {
  QString PlaceName = QStringLiteral("My Place");
  QString PolygonName = QStringLiteral("Polygon - No name");
  QString PathName = QStringLiteral("Path - No name");
  QString GroupName = QStringLiteral("Group points - No name");
  // Captions of the description table.
  QString Info1Plg = QStringLiteral("Number"), Info1Path = QStringLiteral("Start"),
          Info1Grp = QStringLiteral("Group name");
  QString Info2Plg = QStringLiteral("Description"), Info2Path = QStringLiteral("End"),
          Info2Grp = QStringLiteral("Description");
  QString Area = QStringLiteral("Area");
  QString InfoLPlg = QStringLiteral("Perimeter"), InfoLPath = QStringLiteral("Length"),
          InfoLGrp = QStringLiteral("Length");
  QString InfoAd[6] = {QStringLiteral("Additional information"), QStringLiteral("Additional information"),
                       QStringLiteral("Additional information"), QStringLiteral("Additional information"),
                       QStringLiteral("Additional information"), QStringLiteral("Additional information")};
  QString Heading = QStringLiteral("Information");
  QString Address = QStringLiteral("Address"), Destination = QStringLiteral("Destination"),
          Usage = QStringLiteral("Usage");
};
TGETexts& GETexts();
// The label of the coordinate system of entity files.
QString GESystemLabel();

class TEntityGE {
 public:
  TEntityGE() = default;

  TEntityType EntityType = etPolygon;
  QString Info1, Info2, InfoS, InfoL;
  QString InfoAd[6];
  std::int32_t IdxImgSymb = 0;
  QString HtmlColor = QStringLiteral("ffffffff");
  QString HtmlLineColor;
  double LineWidth = 2.0;
  TDrawLabelType DrawLabel = dltDefault;
  QString HtmlLabelColor;
  double LabelScale = 1.0;
  double SymbolScale = 1.0;
  bool UseAddBox = true;
  bool UseAddInfo1 = true, UseAddInfo2 = true, UseAddInfoS = true, UseAddInfoL = true;
  bool UseAddAdr = true, UseAddDst = true, UseAddFol = true, UseAddLnk = true;
  QString AddAdr, AddDst, AddFol, AddLnkNum;
  QString AddLnkURL = QStringLiteral("http://");
  QString SubFolder;

  int Count() const { return int(FPoints.size()); }
  const TPlgPoint& Point(int i) const { return FPoints[std::size_t(i)]; }

  void ClearPoints();
  void CopyFromEntity(const TEntityGE& e);
  // The fill colour as a colour (0x00BBGGRR) and an opacity percentage; the
  // setter writes both into HtmlColor.
  void SetHtmlColor(std::uint32_t AColor, int AOpacityProcent);
  std::uint32_t GetColor() const;
  int GetOpacityProcent() const;
  void AddPoint(const QString& Anrp, double Aphi, double Alam);
  void AddPoint(const TPlgPoint& Pnt);
  // Replaces point Index (nothing outside the range); the quadrant marks are
  // worked out again from all points, so a replaced point leaves no mark.
  void SetPoint(int Index, const QString& Anrp, double Aphi, double Alam);
  bool HasPointsInCadrIIandIII() const { return FCadr[1] && FCadr[2]; }
  bool Quadrant(int k) const { return FCadr[k]; }
  void GetMinMax(double& PhiMin, double& LamMin, double& PhiMax, double& LamMax) const;
  void GetAreaAndLenght(double& Area, double& Length) const;
  void GetPtInside(double& Iphi, double& Ilam) const;
  void ReadPointsFromPntList(const TPntList& PntListGeo);
  bool IsEqualWith(const TEntityGE& e) const;

  QString GetName(bool AddDescToName, bool PlgAddStoName, bool PathAddLtoName) const;
  // The description table as HTML in a CDATA section; the values and captions
  // are HTML-escaped, so no text can close the section or open a tag.
  QString GetBoxPrez(const QString& AntInfo, const QString& TxtInfo1, const QString& TxtInfo2,
                     const QString& TxtInfoS, const QString& TxtInfoL, const QString* TxtInfoAd,
                     const QString& TxtAdr, const QString& TxtDst, const QString& TxtFol) const;
  void LoadInfoInLst(const QString& TxtInfo1, const QString& TxtInfo2, const QString& TxtInfoS,
                     const QString& TxtInfoL, const QString* TxtInfoAd, const QString& TxtAdr,
                     const QString& TxtDst, const QString& TxtFol, QStringList& LstName,
                     QStringList& LstInfo, QString& LnkName) const;

  // CSV form (record line and point lines).
  void SaveToCsvStringList(QStringList& Lines, QChar chCSV, bool InvPL) const;
  bool LoadFromCsvStringList(const QStringList& Lines, int& StartIndex, QChar Cfg_ChCsv,
                             bool Cfg_InvPL, const QString& LastColor, bool& OutOfMem);
  // XML form.
  void SaveToXmlNode(pugi::xml_node& root) const;
  bool ReadDataFromXmlNode(const pugi::xml_node& node);
  QString SaveToXmlText() const;
  bool LoadFromXmlText(const QString& Text);
  // Stream form. Every count read is checked against the bytes left before
  // anything is allocated.
  void SaveToStream(QIODevice& Stream) const;
  bool LoadFromStream(QIODevice& Stream, bool& OutOfMem);
  // What a copy puts on the clipboard: the stream bytes under the private
  // format and the XML document as text; and the paste that reads either.
  static QString ClipboardFormatName() { return QStringLiteral("Memory Stream Entities GE x64"); }
  void ClipboardData(QByteArray& StreamBytes, QString& XmlText) const;
  bool FromClipboardData(const QByteArray& StreamBytes, const QString& XmlText);

  // Appends the placemarks of this entity (EntNo: its 0-based list position).
  void SaveToKmlFormat(QStringList& Lines, int EntNo, double CorPhi, double CorLam,
                       double EtiDistToView, bool AddDescToName, bool PlgDrawEti,
                       bool PlgAddStoName, bool PathDrawTxt, bool PathAddLToName,
                       int PathIdxSymbIcon) const;

 private:
  void MarkQuadrant(double lam);
  void MeanPoint(double& phi, double& lam) const;
  std::vector<TPlgPoint> FPoints;
  bool FCadr[4] = {false, false, false, false};
};

using TGEEntityList = std::vector<std::pair<QString, std::unique_ptr<TEntityGE>>>;

struct TGEDrawOpts {
  QString PlgLabelsHtmlColor, PlgLinesHtmlColor;
  bool PlgDrawLabels = true, PlgAddAreaToName = false;
  QString PathLabelsHtmlColor;
  bool PathDrawLabels = true, PathAddLengthToName = true;
  int PathIdxSymbIcon = 0;
  QString PtsLabelsHtmlColor;
  bool AddDescrToName = true;
  double LabelsDistToViewKm = 10;
  QString FoldPlg, FoldPath, FoldGrpPts;
  double CorPhi = 0, CorLam = 0;
};

enum class TEntityFileKind { Kml, Kmz, Xml, Csv };
TEntityFileKind EntityFileKindFromExt(const QString& FileName);

// The KML document of the list as lines (written as UTF-16 LE with BOM, CR LF).
QStringList BuildEntityKml(const QString& ProgName, const QString& ProgVer,
                           const QString& WebPage, const QString& PlaceName,
                           const TGEDrawOpts& Opt, const TGEEntityList& List);
// The same lines in pieces: Lines is handed to Flush after the head, after
// each style and each entity and at the end; Flush takes what it wants out
// of it (the lines left stay at its front for the next call) and answers
// false to end the writing, which then answers false too. A text that no
// XML holds (a control, U+FFFE, U+FFFF, half of a surrogate pair) ends the
// writing before its piece is handed on, with the place and the character
// in Error.
using TKmlFlush = std::function<bool(QStringList& Lines, bool Last)>;
bool WriteEntityKml(const QString& ProgName, const QString& ProgVer, const QString& WebPage,
                    const QString& PlaceName, const TGEDrawOpts& Opt, const TGEEntityList& List,
                    const TKmlFlush& Flush, QString* Error = nullptr);
QByteArray KmlLinesToBytes(const QStringList& Lines);
// The bytes of a document whose lines come in pieces, each piece's bytes as
// KmlLinesToBytes makes them of the whole (the mark of the byte order
// before the first piece only).
class TKmlBytes {
 public:
  TKmlBytes();
  ~TKmlBytes();
  QByteArray Encode(const QStringList& Lines);

 private:
  std::unique_ptr<QStringEncoder> FEncoder;
};
QStringList BuildZoomKml(const QString& FolderName, double PhiMin, double LamMin, double PhiMax,
                         double LamMax);
// View range (metres) of a box, as the LookAt writer takes it.
double ViewRangeOfBox(double PhiMin, double LamMin, double PhiMax, double LamMax,
                      double DefaultKm);

// The CSV and XML entity files (the KML kinds are written by the library).
// Both save through the safe-save routine; Error gets the reason of a failure.
bool SaveEntityListCsv(const QString& FileName, const QString& PlaceName, int EncodingType,
                       QChar ChCsv, bool InvPL, const TGEEntityList& List,
                       QString* Error = nullptr);
bool SaveEntityListXml(const QString& FileName, const TGEEntityList& List,
                       QString* Error = nullptr);
bool LoadEntityListFromFile(const QString& FileName, QChar Cfg_ChCsv, bool Cfg_InvPL,
                            bool AddDescToName, bool PlgAddStoName, bool PathAddLtoName,
                            const QString& LastColor, TGEEntityList& List, QString& PlaceName,
                            bool& AddedToNonEmpty, bool& OutOfMem);


}  // namespace coordix
