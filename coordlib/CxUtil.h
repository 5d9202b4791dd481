// Routines that only the coordinate library has: file and web-address tests,
// the encoding sniffing of grid and entity files, ppm scales, folding of
// geographic angles, a few text routines, a CSV table read by column names,
// area-unit factors, the two-coordinate point-list reading and the ZIP
// routines of its text archives.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>
#include <vector>

#include "UMconst.h"
#include "UtilStream.h"
#include "UtilXml.h"

namespace coordix {

// ---- files and web addresses ---------------------------------------------------------

// Access masks as the library's callers pass them.
inline constexpr uint32_t kFileGenericRead = 0x120089;
inline constexpr uint32_t kFileGenericWrite = 0x120116;
inline constexpr uint32_t kFileGenericExecute = 0x1200A0;
inline constexpr uint32_t kFileAllAccess = 0x1F01FF;

// The desired mask when the current user holds every access it asks for on
// the file or folder (read, write, execute as the system grants them; all
// access also needs ownership), else 0; 0 on any failure.
uint32_t EffectiveAccess(const QString& path, uint32_t desired);
// True when the current user may write into the folder (a trailing separator
// is ignored).
bool FolderIsWritable(QString folder);

bool IsWebAddress(const QString& text);
// The part after the last "/" (the whole text when there is none).
QString UrlFileName(const QString& text);

// Encodings a byte-order mark tells (the numbering of the library's encoding
// type): ANSI when there is no mark.
enum TBomEncoding : int { beNone = -1, beAnsi = 0, beUtf8 = 1, beUtf16LE = 2, beUtf16BE = 3 };
// The encoding by the first bytes and the mark's length; only the real marks
// count: EF BB BF, FF FE and FE FF.
TBomEncoding EncodingFromBom(const QByteArray& bytes, int* markLen = nullptr);
// The same read from the stream's current position (which is restored);
// beNone for a stream shorter than two bytes or one that cannot be read.
TBomEncoding StreamEncodingFromBom(QIODevice& stream);
// A text file's lines, decoded by its mark (the ANSI code page without one);
// Encoding gets the mark's encoding.
bool ReadTextLines(const QString& FileName, QStringList& Lines, int* Encoding = nullptr);
// False for a missing file; true with a byte-order mark; for a file without a
// mark, false as soon as one of the bytes after the first two (at most 1000)
// has its highest bit set.
bool FileIsPlainText(const QString& fileName);
// The first line of a text file decoded from at most maxBytes bytes after its
// mark (all of it when maxBytes <= 0); empty for a missing file.
QString ReadFirstTextLine(const QString& fileName, int maxBytes);

// ---- numbers and angles (degrees) ----------------------------------------------------

double PpmFromScale(double s);
double ScaleFromPpm(double p);
double InverseScale(double x);
double ShiftNearMeridian(double lon, double lon0);
// Into [-180, 180] by at most four steps of 360 in each direction; a value
// that needs all four steps comes back unchanged.
double Norm180(double lon);
double NormPi(double a);
// Into [-90, 90] by reflection at the poles; a value that does not come
// inside within three folds comes back unchanged.
double FoldLatitude(double lat);
double NormalizeGeoRef(double lat, double lon, double lon0, double& outLat, double& outLon);
double NormalizeGeo(double lat, double lon, double& outLat, double& outLon);
// The mean of two longitudes across the shorter arc, in [0, 360).
double MeanLongitude(double a, double b);
// The width of the arc between two longitudes.
double LongitudeSpan(double a, double b);

// The area units of the library's interface (the first 19 of the area table).
enum TAreaUnits : uint8_t {
  auSqKilometer, auSqMeter, auSqDeciMeter, auSqCentiMeter, auSqMilliMeter, auAres,
  auHectares, auIntlAcres, auSqIntlInch, auSqIntlFoot, auSqIntlYard, auSqIntlStatuteMile,
  auUSSurvAcres, auSqUSSurvInch, auSqUSSurvFoot, auSqUSSurvYard, auSqUSSurvStatuteMile,
  auSqIndianYard, auSqIndianFoot,
};
// The factor from square length units to the area unit; false with factor 1
// for an area unit past the table (or a length unit past its table).
bool AreaFactor(plovit::TPlainUnits lengthUnit, int areaUnit, double& factor);

inline double SignFactor(bool negative) { return negative ? -1.0 : 1.0; }
inline void Flip01(uint8_t& v) { v = v == 1 ? 0 : 1; }
inline void FlipBool(bool& b) { b = !b; }

// ---- text -------------------------------------------------------------------------------

using TCharSet256 = std::bitset<256>;
bool HasCharInSet(const TCharSet256& set, const QString& text);
bool HasCharOf(const QString& chars, const QString& text);
QString TextAfterEither(const QString& text, QChar a, QChar b);
QString TextAfterNth(const QString& text, QChar c, int n);
// The first eleven fields of a line, each blank-trimmed; missing ones empty.
void SplitFields11(const QString& line, QChar sep, QString (&fields)[11]);

// A table read from CSV text whose first line holds the column names; cells
// are found by column name without regard to case.
class TCsvArray {
 public:
  TCsvArray(const QStringList& lines, QChar chCsv);
  // Reads the file's lines first (encoding by its byte-order mark).
  TCsvArray(const QString& fileName, QChar chCsv);

  int RowCount() const { return FRowCount; }
  int ColCount() const { return FColCount; }
  const QStringList& HeadCells() const { return FHeadCells; }
  QString GetStrCell(int row, const QString& stringId) const;
  double GetExtCell(int row, const QString& stringId) const;
  int32_t GetIntCell(int row, const QString& stringId) const;

 private:
  void Build(const QStringList& lines);
  QStringList FHeadCells;
  std::vector<QStringList> FStrCells;
  QChar FChCsv;
  int FRowCount = 0;
  int FColCount = 0;
};

// ---- point-list XML with two coordinates ----------------------------------------------

void XmlSetAttrIfChanged(plovit::TXmlNode node, const QString& name, bool condition,
                         const QString& value, const QString& defaultValue);
QString XmlGetAttrText(const plovit::TXmlNode& node, const QString& name, bool& found);
bool XmlOpenPointList(plovit::TXmlNode root, int layout, plovit::TPlainUnits units, int& count);
// Point index of the opened list as name and two coordinates; false (empty
// name, zero coordinates) when the child is not a "pnt" or does not read.
bool XmlReadPoint2D(int index, QString& name, double& c1, double& c2);

// ---- ZIP archives -----------------------------------------------------------------------

struct TZipFileContent {
  bool IsUsed = false;
  QString FileName;  // entry name with "\" separators
  QStringList StringList;
};
using TLstZipFiles = std::vector<TZipFileContent>;

// The entry name at index with every "/" written as "\"; empty when missing.
QString ZipEntryName(const QString& zipFile, int index);
// A new archive holding the bytes as its only entry, deflated; nothing (and
// true) for empty bytes. The archive is written beside the target and renamed
// over it; a failure keeps the old archive and gives "Error: " and the reason.
bool ZipAddStream(const QByteArray& data, const QString& entryName, const QString& zipFile,
                  QString* error = nullptr);
// The text entries whose extension matches the mask ("*" for all), in archive
// order or natural order, each decoded with the given encoding (a byte-order
// mark wins); an archive without entries leaves the list as it was. False when
// the archive cannot be read.
bool ZipReadTextEntries(const QString& zipFile, bool sort, plovit::TEncodingType enc,
                        TLstZipFiles& list, const QString& extMask);
// The first item whose file name (without folders) equals the name, without
// regard to case; -1 when none.
int ZipFindEntry(const TLstZipFiles& list, const QString& fileName);

}  // namespace coordix
