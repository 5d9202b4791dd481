// Reading a KML or KMZ file into polylines and points, and the script that
// draws the polylines and their labels in the CAD.
//
// The reader walks the document depth first: styles (Style and StyleMap
// under Document) give the line colours, each top-level Folder names the
// layer of the polylines read after it, and every Placemark gives points,
// lines (LineString), polygons (the outer ring of Polygon) and, inside a
// MultiGeometry, a centre point for the polygon's label. Vertices are held as
// (latitude, longitude, altitude) until a transformation replaces them with
// grid coordinates.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include "Geometry.h"
#include "UtilXml.h"

namespace plovit::documents {
class TLspContainer;
}

namespace plovit::imagery {

// The largest "doc.kml" taken out of a KMZ archive.
inline constexpr int64_t kKmzDocMaxBytes = int64_t(64) << 20;

inline constexpr std::uint32_t kKmlWhite = 0xFFFFFF;

struct TStyleMapRec {
  QString id;        // without a leading "#"
  QString styleUrl;  // the style giving the colours, without "#"
  std::uint32_t LabelColor = kKmlWhite;
  std::uint32_t LinesColor = kKmlWhite;  // 0x00BBGGRR
};

struct TKmlPoly {
  std::vector<Point3DRec> pts;  // X latitude, Y longitude, Z altitude (grid X, Y, Z once transformed)
  bool closed = false;
  std::uint32_t color = kKmlWhite;
  QString layer;
  bool hasCen = false;
  Point3DRec cen;
  bool hasHeights = false;
  QString name;
};

struct TKmlPoint {
  QString name;  // the placemark's name, or its 1-based position among the points
  double lat = 0, lon = 0, alt = 0;
  bool hasAlt = false;
};

class TKmlReader {
 public:
  std::vector<TStyleMapRec> styles;
  std::vector<TKmlPoly> polys;
  std::vector<TKmlPoint> points;

  void Clear();
  // Reads the styles and placemarks of a loaded document; false when the
  // document is empty, its root has no children or nothing was found.
  bool ReadDocument(const TXmlDoc& doc);
  int FindStyleById(const QString& id) const;
  int FindStyleByUrl(const QString& url) const;

 private:
  QString FFolderName;
  void ReadKmlStyles(const TXmlNode& docNode);
  void ReadKmlNode(const TXmlNode& node, bool& skip);
  void ReadPlacemark(const TXmlNode& pm);
  void AddKmlPolyline(const QString& coords, const QString& name, const Point3DRec& cen, std::uint32_t color,
                      bool closed, bool hasCen);
  void AddKmlPoint(const QString& name, double lat, double lon, double alt);
};

// The numbered messages of the KML drawing: the file cannot be read (a KML
// that is no XML document, a KMZ without a readable "doc.kml"), and the file
// holds nothing to draw. Their added text is the file's name.
inline constexpr int kKmlErrCannotRead = 224, kKmlErrNothingToDraw = 225;

// Loads a ".kml" file, or the entry "doc.kml" (any folder, any case; the last
// such entry wins) of a ".kmz" archive, bounded by kKmzDocMaxBytes. False with
// the reason in error on any failure, and kKmlErrCannotRead in errNo when
// given; a file or archive that exists but cannot be opened or parsed has
// also shown the program's access message. Another extension is refused
// (errNo 0).
bool LoadKmlDocument(const QString& fileName, TXmlDoc& doc, QString& error, int* errNo = nullptr);

// Replaces each polyline's vertices and centre, in the order the program sends
// them (centre first, then the vertices), by the transformed coordinates;
// transform gets the (latitude, longitude, altitude) list and returns the grid
// (first, second, third) list of the same length, or false. Heights are
// zeroed for polylines without them and repeated vertices removed. pmin/pmax
// get the extent of the polylines and of the points.
bool TransformKmlEntities(TKmlReader& r, const std::function<bool(std::vector<Point3DRec>&)>& transform,
                          Point2DRec& pmin, Point2DRec& pmax);

struct TKmlLspOptions {
  QString regApp = QStringLiteral("PLOVIT");
  double textHeight = 2.0;
  QString fontName;  // empty: no text style is made
  QString fontFile;
  bool shx = false;
};

// A point inside a closed ring for a label: the centre when it lies strictly
// inside, else the area centroid when inside, else the middle of the first
// edge's bounding cross-section.
Point2DRec KmlLabelPoint(const TKmlPoly& p);

// The script drawing the transformed polylines: layers in the lines' true
// colours (white and black as colour 7), 2D or 3D polylines, labels of
// polygons with a centre, a zoom to the extent and one "(qqcp)" per polyline.
// Without polylines only the zoom is written.
void WriteKmlEntities(documents::TLspContainer& w, const std::vector<TKmlPoly>& polys, const Point2DRec& pmin,
                      const Point2DRec& pmax, const TKmlLspOptions& o);

}  // namespace plovit::imagery

namespace plovit::imagery {

// Transforms (latitude, longitude, altitude) points through the model of a
// model file (1-based index) in metres; the result holds the library's first,
// second and third coordinate. False with the library's reason in error.
// A time-dependent model takes the epochs t0 and t (decimal years).
bool TransformThroughModel(const QString& modelFile, int modelIndex, bool reversed, const QString& gridFolder,
                           std::vector<Point3DRec>& pts, QString& error, bool timeDependent = false,
                           double epochT0 = 0, double epochT = 0);

}  // namespace plovit::imagery

namespace plovit::imagery {

struct TKmlDrawJob {
  QString kmlFile;
  QString modelFile;  // the model file's full name
  int modelIndex = 1;
  bool reversed = false;
  QString gridFolder;
  QString lspFile;  // "Entities.lsp"
  TKmlLspOptions lsp;
};

// The whole drawing of a KML or KMZ file: the script file is emptied first
// (so a failed run never leaves an old script to be run), then the file is
// read, transformed through the model and the script saved. False with the
// reason in error, and in errNo (when given) the numbered message that
// stands for it (kKmlErrCannotRead, kKmlErrNothingToDraw; 0 for the others);
// the reader keeps the transformed points for the caller.
bool DrawKmlFile(const TKmlDrawJob& job, TKmlReader& r, QString& error, int* errNo = nullptr);

}  // namespace plovit::imagery
