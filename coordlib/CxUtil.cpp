#include "CxUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "AnsiCodec.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "UtilAng.h"
#include "UtilStream.h"
#include "ZipArchive.h"

namespace coordix {

// ---- files and web addresses ---------------------------------------------------------

uint32_t EffectiveAccess(const QString& path, uint32_t desired) {
  if (path.isEmpty()) return 0;
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (::stat(native.constData(), &st) != 0) return 0;
  uint32_t granted = 0;
  if (::access(native.constData(), R_OK) == 0) granted |= kFileGenericRead;
  if (::access(native.constData(), W_OK) == 0) granted |= kFileGenericWrite;
  if (::access(native.constData(), X_OK) == 0) granted |= kFileGenericExecute;
  // Deleting, and changing owner or rights, belong to the owner.
  if ((granted & (kFileGenericRead | kFileGenericWrite | kFileGenericExecute)) ==
          (kFileGenericRead | kFileGenericWrite | kFileGenericExecute) &&
      (st.st_uid == ::geteuid() || ::geteuid() == 0))
    granted |= kFileAllAccess;
  return desired != 0 && (granted & desired) == desired ? desired : 0;
}

bool FolderIsWritable(QString folder) {
  while (folder.size() > 1 && (folder.endsWith(u'\\') || folder.endsWith(u'/'))) folder.chop(1);
  if (!QFileInfo(folder).isDir()) return false;
  return EffectiveAccess(folder, kFileGenericWrite) == kFileGenericWrite;
}

namespace {

const QString kReservedChars = QStringLiteral(" :?#[]@!$&()*+,;=.'");

bool HasControlOrBlank(const QString& t) {
  return std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() <= 32; });
}

}  // namespace

bool IsWebAddress(const QString& text) {
  if (text.isEmpty() || HasControlOrBlank(text) || kReservedChars.contains(text.back())) return false;
  static const char* const kPrefixes[] = {"https://www.", "http://www.", "https://", "http://", "www."};
  const QString lower = text.toLower();
  int prefix = -1;
  for (const char* p : kPrefixes)
    if (lower.startsWith(QLatin1String(p))) {
      prefix = int(qstrlen(p));
      break;
    }
  if (prefix < 0) return false;
  QString host = text.mid(prefix, 255 - prefix);
  const qsizetype slash = host.indexOf(u'/');
  if (slash >= 0) host.truncate(slash);
  const qsizetype colon = host.lastIndexOf(u':');
  if (colon >= 0) {
    const QString port = host.mid(colon + 1);
    if (port.isEmpty() || !std::all_of(port.begin(), port.end(), [](QChar c) { return c.isDigit(); }))
      return false;
    host.truncate(colon);
  }
  const QStringList parts = host.split(u'.');
  if (parts.size() < 2) return false;
  for (const QString& p : parts) {
    if (p.isEmpty()) return false;
    if (std::any_of(p.begin(), p.end(), [](QChar c) { return kReservedChars.contains(c); }))
      return false;
  }
  return true;
}

QString UrlFileName(const QString& text) { return text.mid(text.lastIndexOf(u'/') + 1); }

TBomEncoding EncodingFromBom(const QByteArray& b, int* markLen) {
  int len = 0;
  TBomEncoding enc = beAnsi;
  if (b.size() >= 3 && uchar(b[0]) == 0xEF && uchar(b[1]) == 0xBB && uchar(b[2]) == 0xBF)
    enc = beUtf8, len = 3;
  else if (b.size() >= 2 && uchar(b[0]) == 0xFF && uchar(b[1]) == 0xFE)
    enc = beUtf16LE, len = 2;
  else if (b.size() >= 2 && uchar(b[0]) == 0xFE && uchar(b[1]) == 0xFF)
    enc = beUtf16BE, len = 2;
  if (markLen) *markLen = len;
  return enc;
}

TBomEncoding StreamEncodingFromBom(QIODevice& stream) {
  if (!stream.isReadable()) return beNone;
  const QByteArray head = stream.peek(3);
  if (head.size() < 2) return beNone;
  return EncodingFromBom(head);
}

namespace {

QString DecodeByMark(const QByteArray& bytes, TBomEncoding* encoding) {
  int mark = 0;
  const TBomEncoding enc = EncodingFromBom(bytes, &mark);
  if (encoding) *encoding = enc;
  const QByteArray body = bytes.mid(mark);
  switch (enc) {
    case beUtf8: return QString::fromUtf8(body);
    case beUtf16LE: return QStringDecoder(QStringDecoder::Utf16LE)(body);
    case beUtf16BE: return QStringDecoder(QStringDecoder::Utf16BE)(body);
    default: return plovit::AnsiDecode(body);
  }
}

}  // namespace

bool ReadTextLines(const QString& FileName, QStringList& Lines, int* Encoding) {
  Lines.clear();
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  TBomEncoding enc = beAnsi;
  const QString text = DecodeByMark(f.readAll(), &enc);
  if (Encoding) *Encoding = enc;
  Lines = plovit::SplitTextLines(text);
  return true;
}

bool FileIsPlainText(const QString& fileName) {
  QFile f(fileName);
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(2 + 1000);
  if (head.size() < 2) return false;
  if (EncodingFromBom(head) != beAnsi) return true;
  return std::none_of(head.begin() + 2, head.end(), [](char c) { return uchar(c) & 0x80; });
}

QString ReadFirstTextLine(const QString& fileName, int maxBytes) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // A mark is at most three bytes: only what can be decoded is read.
  QByteArray all = maxBytes > 0 ? f.read(qint64(maxBytes) + 3) : f.readAll();
  int mark = 0;
  EncodingFromBom(all, &mark);
  if (maxBytes > 0 && maxBytes < all.size() - mark) all.truncate(mark + maxBytes);
  QString text = DecodeByMark(all, nullptr);
  for (const QString& end : {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n")}) {
    const qsizetype k = text.indexOf(end);
    if (k >= 0) text.truncate(k);
  }
  return text;
}

// ---- numbers and angles --------------------------------------------------------------

double PpmFromScale(double s) {
  int k = 0;
  double b = 1;
  for (; k < 16; ++k, b *= 10) {
    const double v = s * b;
    if (std::fabs(v - std::round(v)) < 1e-12) break;
  }
  return (s * b - b) / b * 1000000.0;
}

double ScaleFromPpm(double p) { return p / 1000000.0 + 1; }
double InverseScale(double x) { return x == 0 ? 1 : 1 / x; }

double ShiftNearMeridian(double lon, double lon0) {
  if (lon0 > 0 && lon - lon0 <= -180) return lon + 360;
  if (lon0 < 0 && lon - lon0 >= 180) return lon - 360;
  return lon;
}

namespace {

double NormRange(double v, double half) {
  const double in = v;
  int n = 0;
  while (v < -half && n < 4) v += 2 * half, ++n;
  if (n == 4) return in;
  n = 0;
  while (v > half && n < 4) v -= 2 * half, ++n;
  if (n == 4) return in;
  return v;
}

}  // namespace

double Norm180(double lon) { return NormRange(lon, 180); }
double NormPi(double a) { return NormRange(a, M_PI); }

double FoldLatitude(double lat) {
  const double in = lat;
  int folds = 0;
  while ((lat < -90 || lat > 90) && folds < 4) {
    lat = lat < -90 ? -180 - lat : 180 - lat;
    ++folds;
  }
  return lat >= -90 && lat <= 90 && folds <= 3 ? lat : in;
}

double NormalizeGeoRef(double lat, double lon, double lon0, double& outLat, double& outLon) {
  outLon = Norm180(ShiftNearMeridian(lon, lon0));
  outLat = FoldLatitude(lat);
  return outLat;
}

double NormalizeGeo(double lat, double lon, double& outLat, double& outLon) {
  outLon = Norm180(lon);
  outLat = FoldLatitude(lat);
  return outLat;
}

double MeanLongitude(double a, double b) {
  a = plovit::NormDeg(a);
  b = plovit::NormDeg(b);
  const double m = std::fabs(a - b) > 180 ? (a + b + 360) / 2 : (a + b) / 2;
  return plovit::NormDeg(m);
}

double LongitudeSpan(double a, double b) {
  a = plovit::NormDeg(a);
  b = plovit::NormDeg(b);
  if (a > b) std::swap(a, b);
  if (a >= 0 && a < 90 && b >= 270 && b < 360) return 360 - b + a;
  return b - a;
}

bool AreaFactor(plovit::TPlainUnits lengthUnit, int areaUnit, double& factor) {
  factor = 1;
  if (areaUnit < 0 || areaUnit > 23 || int(lengthUnit) >= plovit::kPlainUnitCount) return false;
  const double f = plovit::PlainUnitTable[lengthUnit].Scale;
  factor = f * f * plovit::AreaUnitTable[auSqMeter].Scale / plovit::AreaUnitTable[areaUnit].Scale;
  return true;
}

// ---- text -------------------------------------------------------------------------------

bool HasCharInSet(const TCharSet256& set, const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [&](QChar c) { return c.unicode() <= 255 && set.test(c.unicode()); });
}

bool HasCharOf(const QString& chars, const QString& text) {
  return std::any_of(text.begin(), text.end(), [&](QChar c) { return chars.contains(c); });
}

QString TextAfterEither(const QString& text, QChar a, QChar b) {
  qsizetype k = text.indexOf(a);
  if (k < 0) k = text.indexOf(b);
  return k < 0 ? QString() : plovit::TrimBlanks(text.mid(k + 1));
}

QString TextAfterNth(const QString& text, QChar c, int n) {
  if (n <= 0) return text;
  qsizetype k = -1;
  for (int i = 0; i < n; ++i) {
    k = text.indexOf(c, k + 1);
    if (k < 0) return {};
  }
  return text.mid(k + 1);
}

void SplitFields11(const QString& line, QChar sep, QString (&fields)[11]) {
  const plovit::TStringsArray parts = plovit::SplitFieldsN(line, sep, 11);
  for (int i = 0; i < 11; ++i) fields[i] = parts[i];
}

// ---- CSV table ----------------------------------------------------------------------------

TCsvArray::TCsvArray(const QStringList& lines, QChar chCsv) : FChCsv(chCsv) { Build(lines); }

TCsvArray::TCsvArray(const QString& fileName, QChar chCsv) : FChCsv(chCsv) {
  QStringList lines;
  if (ReadTextLines(fileName, lines)) Build(lines);
}

void TCsvArray::Build(const QStringList& lines) {
  if (lines.size() <= 1) return;
  plovit::SplitCsvLine(lines[0], FChCsv, FHeadCells);
  FColCount = int(FHeadCells.size());
  if (FColCount == 0) return;
  FRowCount = int(lines.size()) - 1;
  FStrCells.resize(size_t(FRowCount));
  for (int r = 0; r < FRowCount; ++r) {
    QStringList& row = FStrCells[size_t(r)];
    plovit::SplitCsvLine(lines[r + 1], FChCsv, row);
    while (row.size() < FColCount) row << QString();
    row = row.mid(0, FColCount);
  }
}

QString TCsvArray::GetStrCell(int row, const QString& stringId) const {
  if (row < 0 || row >= FRowCount || FColCount == 0) return {};
  for (int c = 0; c < FColCount; ++c)
    if (FHeadCells[c].compare(stringId, Qt::CaseInsensitive) == 0) return FStrCells[size_t(row)][c];
  return {};
}

double TCsvArray::GetExtCell(int row, const QString& stringId) const {
  return plovit::StrToRealOr0(GetStrCell(row, stringId));
}

int32_t TCsvArray::GetIntCell(int row, const QString& stringId) const {
  int32_t v = 0;
  return plovit::TryStrToInt(GetStrCell(row, stringId).trimmed(), v) ? v : 0;
}

// ---- point-list XML -------------------------------------------------------------------------

void XmlSetAttrIfChanged(plovit::TXmlNode node, const QString& name, bool condition,
                         const QString& value, const QString& defaultValue) {
  if (!condition || value.isEmpty() || value == defaultValue) return;
  const QByteArray n = name.toUtf8(), v = value.toUtf8();
  pugi::xml_attribute a = node.attribute(n.constData());
  if (!a) a = node.append_attribute(n.constData());
  a.set_value(v.constData());
}

QString XmlGetAttrText(const plovit::TXmlNode& node, const QString& name, bool& found) {
  const pugi::xml_attribute a = node.attribute(name.toUtf8().constData());
  found = bool(a);
  return found ? QString::fromUtf8(a.value()) : QString();
}

bool XmlOpenPointList(plovit::TXmlNode root, int layout, plovit::TPlainUnits units, int& count) {
  bool incompatible = false;
  return plovit::XmlPointsOpen(root, layout, units, count, incompatible);
}

bool XmlReadPoint2D(int index, QString& name, double& c1, double& c2) {
  name.clear();
  c1 = c2 = 0;
  QString text;
  if (!plovit::XmlPointsGetText(index, text)) return false;
  const QStringList f = text.split(u',');
  double a = 0, b = 0;
  if (f.size() < 3 || !plovit::TryStrToReal(f[1].trimmed(), a) || !plovit::TryStrToReal(f[2].trimmed(), b))
    return false;
  name = f[0].trimmed();
  c1 = a;
  c2 = b;
  return true;
}

// ---- ZIP archives ----------------------------------------------------------------------------

QString ZipEntryName(const QString& zipFile, int index) {
  return plovit::ZipEntryNameBackslashed(zipFile, index);
}

bool ZipAddStream(const QByteArray& data, const QString& entryName, const QString& zipFile,
                  QString* error) {
  QString why;
  if (plovit::ZipAddStream(data, entryName, zipFile, &why)) return true;
  if (error) *error = QStringLiteral("Error: ") + why;
  return false;
}

namespace {

QString FileNamePart(QString entry) {
  entry.replace(u'\\', u'/');
  return entry.mid(entry.lastIndexOf(u'/') + 1);
}

}  // namespace

bool ZipReadTextEntries(const QString& zipFile, bool sort, plovit::TEncodingType enc,
                        TLstZipFiles& list, const QString& extMask) {
  const plovit::TZipReader r(zipFile);
  if (!r.IsOpen()) return false;
  if (r.Count() == 0) return true;
  const QString mask = extMask.toUpper();
  std::vector<std::pair<QString, int>> names;
  for (int i = 0; i < r.Count(); ++i) names.emplace_back(r.Name(i).replace(u'/', u'\\'), i);
  if (sort) {
    QStringList order;
    for (const auto& n : names) order << n.first;
    plovit::SortListLogical(order);
    std::vector<std::pair<QString, int>> sorted;
    for (const QString& n : order) {
      const auto it = std::find_if(names.begin(), names.end(), [&](const auto& p) { return p.first == n; });
      sorted.push_back(*it);
      names.erase(it);
    }
    names = std::move(sorted);
  }
  list.clear();
  for (const auto& [name, index] : names) {
    if (mask != QStringLiteral("*")) {
      const QString file = FileNamePart(name);
      const qsizetype dot = file.lastIndexOf(u'.');
      const QString ext = dot < 0 ? QString() : file.mid(dot).toUpper();
      if (ext != mask && ext.mid(1) != mask) continue;
    }
    QByteArray bytes;
    if (!r.Read(index, bytes)) return false;
    int mark = 0;
    const TBomEncoding bom = EncodingFromBom(bytes, &mark);
    QString text;
    if (bom != beAnsi) {
      plovit::DecodeText(bytes.mid(mark), plovit::TEncodingType(int(bom)), text);
    } else if (!plovit::DecodeText(bytes, enc, text)) {
      plovit::DecodeText(bytes, plovit::etANSI, text);
    }
    list.push_back({false, name, plovit::SplitTextLines(text)});
  }
  return true;
}

int ZipFindEntry(const TLstZipFiles& list, const QString& fileName) {
  for (size_t i = 0; i < list.size(); ++i)
    if (FileNamePart(list[i].FileName).compare(fileName, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

}  // namespace coordix
