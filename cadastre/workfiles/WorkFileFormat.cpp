#include "WorkFileFormat.h"

#include "FctMat.h"
#include "FisUtil.h"
#include "Geometry.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LangLine.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "ModelSettings.h"
#include "PersAutVUD.h"
#include "PrivateDir.h"
#include "Parcela.h"
#include "RingArea.h"
#include "SafeSave.h"
#include "VudGlobals.h"
#include "ZipArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace plovit::cadastre {

namespace {

struct TWorkKindRow {
  const char16_t* Ext;
  const char16_t* Name;
};
constexpr TWorkKindRow kWorkKinds[] = {
    {u".CP", u"CP"},         {u".CPXML", u"CPxml"},   {u".CMXML", u"CMxml"},
    {u".CMXMZ", u"CMxmz"},   {u".SCXML", u"SCxml"},   {u".SCXMZ", u"SCxmz"},
    {u".UATXML", u"UATxml"}, {u".UATXMZ", u"UATxmz"},
};

QString WorkFileExtUpper(const QString& fileName) {
  const QString name = QFileInfo(fileName).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? QString() : name.mid(dot).toUpper();
}

double WorkRoundHalfAway(double x, int decimals) {
  // The exact powers of ten from a table: a large work rounds millions of
  // coordinates.
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const double f = decimals >= 0 && decimals < int(std::size(kPow10)) ? kPow10[decimals] : std::pow(10.0, decimals);
  const double r = std::round(x * f) / f;  // std::round takes halves away from zero
  return std::isfinite(r) ? r : x;
}

}  // namespace

uint8_t GetWorkFileKind(const QString& fileName) {
  const QString ext = WorkFileExtUpper(fileName);
  for (size_t i = 0; i < std::size(kWorkKinds); ++i)
    if (ext == QString::fromUtf16(kWorkKinds[i].Ext)) return uint8_t(i + 1);
  return wfkNone;
}

QString GetWorkFileKindName(const QString& fileName) {
  const uint8_t k = GetWorkFileKind(fileName);
  return k == wfkNone ? QString() : QString::fromUtf16(kWorkKinds[k - 1].Name);
}

TWorkReadResult WorkReadDocument(const QString& fileName, bool zipped, TXmlDoc& doc, bool embedText) {
  TWorkReadResult r;
  auto fail = [&](TWorkReadFault f, const QString& why) {
    r.Fault = f;
    r.Reason = why;
    return r;
  };
  const QFileInfo fi(fileName);
  // A folder under a work file's name is named as a folder.
  if (fi.isDir())
    return fail(TWorkReadFault::Missing,
                LangLine(kLineWorkIsFolder, "\"%1\" is a folder, not a work file.").arg(fileName));
  if (!fi.exists() || !fi.isFile())
    return fail(TWorkReadFault::Missing, LangLine(kLineWorkMissing, "The file \"%1\" does not exist.").arg(fileName));
  // What killed saves left in the work's folder goes when the work is opened
  // (the folder listed at the process's first look there, then the new files
  // kept by then looked at again by their names).
  RemoveStaleSaveFilesOnOpen(fi.absoluteFilePath());
  // The size just looked at: only a file of a few bytes can be empty (a
  // byte-order mark alone).
  if (fi.size() <= 4 && IsFileEmpty(fileName))
    return fail(TWorkReadFault::Empty, LangLine(kLineWorkEmpty, "The file \"%1\" is empty.").arg(fileName));
  // The text is parsed in place in a buffer the document takes over, so a
  // file costs about its own size (and a damaged one no more before the
  // parse stops at its first error).
  void* buffer = nullptr;
  size_t length = 0;
  if (zipped) {
    TZipReader zip(fileName);
    if (!zip.IsOpen())
      return fail(TWorkReadFault::Unreadable,
                  LangLine(kLineWorkNotZip, "The file \"%1\" is not a readable ZIP archive.").arg(fileName));
    int found = -1;
    for (int i = 0; i < zip.Count(); ++i) {
      QString name = zip.Name(i);
      name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
      if (name.compare(QLatin1String("DOC.XML"), Qt::CaseInsensitive) == 0) found = i;
    }
    if (found < 0)
      return fail(TWorkReadFault::NoDocEntry,
                  LangLine(kLineWorkNoDocEntry, "The archive \"%1\" holds no entry \"doc.xml\".").arg(fileName));
    const int64_t size = zip.Size(found);
    if (size > kWorkDocMaxBytes)
      return fail(TWorkReadFault::TooLarge,
                  LangLine(kLineWorkEntryTooLarge, "The entry \"doc.xml\" of \"%1\" is too large (%2 bytes).")
                      .arg(fileName)
                      .arg(size));
    // Checked on the sizes the archive declares, before anything is
    // inflated; the reading below stops at the declared size.
    const int64_t packed = zip.CompressedSize(found);
    if (size < 0 || packed < 0 || (size > kWorkDocPackedFreeBytes && size > packed * kWorkDocMaxRatio))
      return fail(TWorkReadFault::TooLarge,
                  LangLine(kLineWorkEntryExplodes, "The entry \"doc.xml\" of \"%1\" unpacks to %2 bytes from %3: the "
                           "archive is not a work file.")
                      .arg(fileName)
                      .arg(size)
                      .arg(packed));
    QByteArray bytes;
    if (!zip.Read(found, bytes, kWorkDocMaxBytes))
      return fail(TWorkReadFault::Unreadable,
                  LangLine(kLineWorkEntryUnreadable, "The entry \"doc.xml\" of \"%1\" cannot be read: the archive is "
                                           "damaged or the entry is too large.")
                      .arg(fileName));
    length = size_t(bytes.size());
    buffer = std::malloc(std::max<size_t>(length, 1));
    if (buffer) std::memcpy(buffer, bytes.constData(), length);
  } else {
    if (fi.size() > kWorkDocMaxBytes)
      return fail(TWorkReadFault::TooLarge,
                  LangLine(kLineWorkTooLargeBytes, "The file \"%1\" is too large (%2 bytes).").arg(fileName).arg(fi.size()));
    // A large file is looked at in pieces first: a damaged one is refused
    // without being held whole.
    if (fi.size() > kWorkDocScanFirstBytes) {
      const TXmlTextFault bad = XmlScanFileForDamage(fileName);
      if (bad.Found())
        return fail(TWorkReadFault::NotXml, LangLine(kLineWorkDamaged, "The file \"%1\" is damaged: %2, line %3.")
                                                .arg(fileName, bad.What)
                                                .arg(bad.Line));
    }
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
      return fail(TWorkReadFault::Unreadable,
                  LangLine(kLineWorkUnreadable, "The file \"%1\" cannot be read: %2.").arg(fileName, f.errorString()));
    // The size was bounded above; the buffer is that size, and a file that
    // changed meanwhile is refused.
    length = size_t(f.size());
    buffer = std::malloc(std::max<size_t>(length, 1));
    if (!buffer)
      return fail(TWorkReadFault::TooLarge, LangLine(kLineWorkTooLarge, "The file \"%1\" is too large.").arg(fileName));
    size_t got = 0;
    while (got < length) {
      const qint64 n = f.read(static_cast<char*>(buffer) + got, qint64(length - got));
      if (n <= 0) break;
      got += size_t(n);
    }
    char extra = 0;
    if (got != length || length == 0 || f.read(&extra, 1) != 0 || f.error() != QFileDevice::NoError) {
      std::free(buffer);
      return fail(TWorkReadFault::Unreadable,
                  LangLine(kLineWorkUnreadable, "The file \"%1\" cannot be read: %2.")
                      .arg(fileName, f.error() != QFileDevice::NoError ? f.errorString()
                                                                         : LangLine(kLineWorkChanged, "it changed while it was read")));
    }
  }
  if (!buffer) return fail(TWorkReadFault::TooLarge, LangLine(kLineWorkTooLarge, "The file \"%1\" is too large.").arg(fileName));
  // A work in UTF-16 or in a declared code page is read as it is written:
  // turned into UTF-8 here (a byte that does not decode refuses it with its
  // place), then judged as a UTF-8 one.
  bool transcoded = false;
  if (!XmlBytesAreUtf8(static_cast<const char*>(buffer), length)) {
    QByteArray utf8;
    TXmlTextFault bad;
    const bool ok = XmlBytesToUtf8(static_cast<const char*>(buffer), length, utf8, bad);
    std::free(buffer);
    buffer = nullptr;
    if (!ok)
      return fail(TWorkReadFault::NotXml, LangLine(kLineWorkDamaged, "The file \"%1\" is damaged: %2, line %3.")
                                              .arg(fileName, bad.What)
                                              .arg(bad.Line));
    length = size_t(utf8.size());
    buffer = std::malloc(std::max<size_t>(length, 1));
    if (!buffer) return fail(TWorkReadFault::TooLarge, LangLine(kLineWorkTooLarge, "The file \"%1\" is too large.").arg(fileName));
    std::memcpy(buffer, utf8.constData(), length);
    transcoded = true;
  }
  // Bytes that are no UTF-8, or control characters, are damage: the file is
  // refused with the place named rather than read with the damaged letters
  // replaced (and saved so afterwards).
  // What the parser would take although the text says otherwise (an entity
  // it does not know kept as text) is looked for before the parse, which
  // works in the buffer; a text the parser refuses keeps its refusal.
  // Every other fault the look names the parser refuses too, so a text
  // without a "&" (most works) holds nothing only the look would find.
  const TXmlTextFault structural = std::memchr(buffer, '&', length)
                                       ? XmlFindStructFault(static_cast<const char*>(buffer), length)
                                       : TXmlTextFault();
  {
    const TXmlTextFault bad = XmlFindTextFault(static_cast<const char*>(buffer), length);
    if (bad.Found()) {
      std::free(buffer);
      return fail(TWorkReadFault::NotXml, LangLine(kLineWorkDamaged, "The file \"%1\" is damaged: %2, line %3.")
                                              .arg(fileName, bad.What)
                                              .arg(bad.Line));
    }
  }
  bool parsed = false;
  try {
    parsed = XmlLoadOwnedBuffer(doc, buffer, length, transcoded, embedText);
  } catch (const std::bad_alloc&) {
    parsed = false;
  }
  if (!parsed) {
    doc.reset();
    return fail(TWorkReadFault::NotXml,
                LangLine(kLineWorkNotXml, "The file \"%1\" is not a well-formed XML document.").arg(fileName));
  }
  if (structural.Found()) {
    doc.reset();
    return fail(TWorkReadFault::NotXml, LangLine(kLineWorkDamaged, "The file \"%1\" is damaged: %2, line %3.")
                                            .arg(fileName, structural.What)
                                            .arg(structural.Line));
  }
  return r;
}

TReadResult WorkReadFailure(const TWorkReadResult& r) {
  switch (r.Fault) {
    case TWorkReadFault::None: return {};
    case TWorkReadFault::Missing: return TReadResult::Failed(kMsgWorkRefused, r.Reason);
    case TWorkReadFault::Empty: return TReadResult::Failed(kErrWorkEmpty, r.Reason);
    default: return TReadResult::Failed(kErrWorkUnreadable, r.Reason);
  }
}

bool WorkCheckRoot(const TXmlDoc& doc, const QString& rootName, int32_t& version) {
  int64_t v = 0;
  const bool ok = XmlCheckRootVersion(doc, rootName, QString(), QString(), v);
  version = v > 0 && v < INT32_MAX ? int32_t(v) : 0;
  if (!ok || version <= 0) return false;
  const TXmlNode root = doc.document_element();
  return bool(root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; }));
}

void WorkReadInfoHeader(const TXmlNode& root, cadastre::TPersAut& persAut, QString& lucrNr, QString& lucrData) {
  if (const TXmlNode n = root.child("InfoAutorizat")) persAut.LoadFromXmlNode(n);
  if (const TXmlNode n = root.child("InfoLucrare")) {
    lucrNr = WorkChildText(n, "Numar");
    lucrData = WorkChildText(n, "Data");
  }
}

void WorkWriteFolder(TXmlNode node, const char* name, const char* relName, const QString& folder,
                     const QString& base) {
  XmlAddChildText(node, QLatin1String(name), folder);
  if (!folder.isEmpty()) XmlAddChildText(node, QLatin1String(relName), RelPathInDir(base, folder));
}

int WorkCountChildren(const TXmlNode& parent) {
  int n = 0;
  for (TXmlNode c = parent.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) ++n;
  return n;
}

int WorkCoordDecimals() { return cadastre::RoundCoo ? NrZecCoo : -1; }

namespace {

// The attributes the writer gives an outline's point list, in its order.
using TWffAttributes = std::vector<std::pair<std::string, std::string>>;
const TWffAttributes& WffOutlineAttributes() {
  static const TWffAttributes attrs = [] {
    TXmlDoc scratch;
    TXmlNode list = scratch.append_child("EntPoly");
    XmlPointsBegin(list, 4, QStringLiteral("Stereo'70"), puMeter);
    TWffAttributes v;
    for (const pugi::xml_attribute a : list.attributes()) v.emplace_back(a.name(), a.value());
    // The module lets the scratch list go.
    XmlPointsBegin(TXmlNode(), 4, QString(), puMeter);
    return v;
  }();
  return attrs;
}

// Whether a point list carries the writer's attributes, and only those, in
// the writer's order.
bool WffListAttributesAsWritten(const TXmlNode& list) {
  const TWffAttributes& want = WffOutlineAttributes();
  size_t k = 0;
  for (const pugi::xml_attribute a : list.attributes()) {
    if (k >= want.size() || want[k].first != a.name() || want[k].second != a.value()) return false;
    ++k;
  }
  return k == want.size();
}

bool WffIsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether [b, e) is the text the writer gives its value with decimals
// places: "-" only before a value that is not zero, the whole part without
// a leading zero, exactly decimals places, at most 15 digits in all (so
// that the value read from it is written back as the same text).
bool WffFixedAsWritten(const char* b, const char* e, int decimals) {
  const char* p = b;
  const bool negative = p < e && *p == '-';
  if (negative) ++p;
  const char* whole = p;
  while (p < e && WffIsDigit(*p)) ++p;
  const ptrdiff_t wholeDigits = p - whole;
  if (wholeDigits == 0 || (wholeDigits > 1 && *whole == '0')) return false;
  bool nonZero = std::any_of(whole, p, [](char c) { return c != '0'; });
  ptrdiff_t places = 0;
  if (decimals > 0) {
    if (p == e || *p != '.') return false;
    const char* frac = ++p;
    while (p < e && WffIsDigit(*p)) ++p;
    places = p - frac;
    nonZero = nonZero || std::any_of(frac, p, [](char c) { return c != '0'; });
  }
  return p == e && places == decimals && wholeDigits + places <= 15 && (nonZero || !negative);
}

// The longest name a point keeps as it was read (the outline cuts a longer
// one while points carry names).
constexpr ptrdiff_t kWffNameKept = 50;
// The most decimals whose distinct texts always give points farther apart
// than the outline's tolerance (two points one text apart are then two).
constexpr int kWffDistinctDecimals = 7;

// Whether the point's text at line (ended by '\0') is "name,X,Y," as the
// writer gives a point: the name printable ASCII without the list's
// separators, quotes or blanks (written as it stands and read back the same),
// of at most kWffNameKept characters, the coordinates with decimals places.
// Its length goes to len, the name's to nameLen.
bool WffPointAsWritten(const char* line, int decimals, size_t& len, size_t& nameLen) {
  const char* p = line;
  for (; *p != ','; ++p)
    if (*p < '!' || *p > '~' || *p == ';' || *p == '"') return false;
  if (p == line || p - line > kWffNameKept) return false;
  nameLen = size_t(p - line);
  for (int k = 0; k < 2; ++k) {
    const char* b = ++p;
    while (*p && *p != ',') ++p;
    if (*p != ',' || !WffFixedAsWritten(b, p, decimals)) return false;
  }
  if (p[1] != '\0') return false;
  len = size_t(p + 1 - line);
  return true;
}

// Whether the name is the decimal number place, as the writer names a point
// by its place.
bool WffNameIsPlace(const char* name, size_t len, size_t place) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, place);
  return ec == std::errc() && size_t(end - digits) == len && std::memcmp(digits, name, len) == 0;
}

// A coordinate of a point's text kept as read ("-ddd.ddd" with decimals
// places, at most 15 digits, as WffFixedAsWritten found it) as the list's
// reader reads it, rounded as the reader rounds it. The digits make an
// integer below 2^53 and 10^decimals is exact, so their one division is the
// double nearest the text, as a reader of the decimal text gives it.
double WffCoord(const char* b, const char* e, int decimals) {
  static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
  static_assert(std::size(kPow10) == size_t(kWffDistinctDecimals) + 1);
  const bool negative = b < e && *b == '-';
  uint64_t digits = 0;
  for (const char* p = b + (negative ? 1 : 0); p < e; ++p)
    if (*p != '.') digits = digits * 10 + uint64_t(*p - '0');
  const double v = double(digits) / kPow10[decimals];
  return WorkRoundHalfAway(negative ? -v : v, decimals);
}

// One point's text "name,X,Y," (as WorkReadOutlineTexts found it) as the
// outline is made of it; the text's end goes to end.
struct TWffPointText {
  QLatin1StringView Name;
  double X = 0, Y = 0;
};
TWffPointText WffPointOfText(const char* line, int decimals, const char*& end) {
  const char* e = line + std::strlen(line);
  const char* c1 = std::find(line, e, ',');
  const char* c2 = std::find(c1 + 1, e, ',');
  const char* c3 = std::find(c2 + 1, e, ',');
  end = e;
  return {QLatin1StringView(line, qsizetype(c1 - line)), WffCoord(c1 + 1, c2, decimals), WffCoord(c2 + 1, c3, decimals)};
}

// Whether the outline holds the points its texts are made into: as many,
// the same coordinates, bit for bit, and the names the save writes the same
// (the texts being as the writer gives such points, they are what a new
// formatting would write): while points carry names, the names; while they
// go by their place, the places.
bool WffStillAsRead(const TParcela& outline, const TOutlineRead& read) {
  const TLstParcPoint& points = outline.LstPoint();
  const bool named = cadastre::GWorkWithPts;
  qsizetype i = 0;
  for (const char* line = read.Lines.c_str(); *line; ++i) {
    if (i >= points.size()) return false;
    const char* end = nullptr;
    const TWffPointText t = WffPointOfText(line, read.Decimals, end);
    const TParcPoint& p = points[i];
    if (std::bit_cast<uint64_t>(p.X) != std::bit_cast<uint64_t>(t.X) ||
        std::bit_cast<uint64_t>(p.Y) != std::bit_cast<uint64_t>(t.Y))
      return false;
    if (named ? p.FNoPt != t.Name : p.FIdxTab != i + 1) return false;
    line = end + 1;
  }
  return i == points.size();
}

}  // namespace

bool WorkOutlineReadServes(const TOutlineRead& read, int decimals) {
  return decimals >= 0 && read.Decimals == decimals && (cadastre::GWorkWithPts || read.NamesArePlaces);
}

void WorkWriteOutline(TXmlNode row, const TParcela* outline, int decimals, const TOutlineRead* asRead) {
  if (asRead && WorkOutlineReadServes(*asRead, decimals) && (!outline || WffStillAsRead(*outline, *asRead))) {
    // Left as read: the list's attributes and texts read are those the
    // points would be given.
    TXmlNode list = row.append_child("EntPoly");
    for (const auto& [name, value] : WffOutlineAttributes()) list.append_attribute(name.c_str()).set_value(value.c_str());
    for (const char* line = asRead->Lines.c_str(); *line; line += std::strlen(line) + 1)
      list.append_child("pnt").text().set(line);
    return;
  }
  if (!outline || outline->CountPoint() <= 0) return;
  TXmlNode list = row.append_child("EntPoly");
  XmlPointsBegin(list, 4, QStringLiteral("Stereo'70"), puMeter);
  for (const TParcPoint& p : outline->LstPoint())
    XmlPointsAdd(4, p.GetStrNoPt(), p.X, p.Y, 0, QString(), decimals, decimals);
}

TMinMaxRec WorkLimImob(const TImobil& imob, const TParcela* outline) {
  // The property's own extent (its land parcel's stored box, or the box of
  // the land parcel's points when that is no box); without either, the box
  // of the row's outline (a sector keeps it with the row).
  const TMinMaxRec own = imob.GetLimImob();
  if (own.Xmin != 0 || own.Ymin != 0 || own.Xmax != 0 || own.Ymax != 0) return own;
  if (!outline || outline->CountPoint() <= 0) return {};
  TParcela t;
  t.SetLstPoint(outline->LstPoint());
  t.SetMinMaxForAllPoints();
  t.SetCentroid(false);
  return TMinMaxRec{t.FXmin, t.FYmin, t.FXmax, t.FYmax, t.FXcen, t.FYcen, t.FOcen};
}

std::unique_ptr<TParcela> WorkReadOutline(const TXmlNode& row, int roundDecimals) {
  const TXmlNode list = row.child("EntPoly");
  if (!list) return nullptr;
  int count = 0;
  bool incompatible = false;
  if (!XmlPointsOpen(list, 4, puMeter, count, incompatible)) return nullptr;
  auto parcel = std::make_unique<TParcela>();
  parcel->ReservePoints(count);
  for (int i = 0; i < count; ++i) {
    QString name, code;
    double x = 0, y = 0, z = 0;
    if (!XmlPointsGet(puMeter, i, name, x, y, z, code)) continue;
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    if (roundDecimals >= 0) {
      x = WorkRoundHalfAway(x, roundDecimals);
      y = WorkRoundHalfAway(y, roundDecimals);
    }
    TParcPoint p;
    p.SetNoPt(name);
    p.X = x;
    p.Y = y;
    parcel->AddPoint(std::move(p));
  }
  if (parcel->CountPoint() == 0) return nullptr;
  parcel->SetCentroid(false);
  return parcel;
}

namespace {

// The polygon of a point list whose attributes and texts are as the writer
// gives them (as WorkReadOutlineTexts takes them), each coordinate read from
// its text where it stands; false, with poly emptied, for any other list.
bool WffPolyOfTexts(const TXmlNode& list, int roundDecimals, TPoly2D& poly) {
  if (roundDecimals < 0 || roundDecimals > kWffDistinctDecimals || !list.first_child()) return false;
  if (!WffListAttributesAsWritten(list)) return false;
  // Room for every point at once, not grown point by point.
  int points = 0;
  for (TXmlNode c = list.first_child(); c; c = c.next_sibling()) ++points;
  poly.Reserve(points);
  const char* before = nullptr;
  size_t beforeLen = 0;
  for (TXmlNode c = list.first_child(); c; c = c.next_sibling()) {
    const char* line = c.type() == pugi::node_element && std::strcmp(c.name(), "pnt") == 0 ? c.text().get() : nullptr;
    size_t n = 0, name = 0;
    if (!line || !WffPointAsWritten(line, roundDecimals, n, name)) {
      poly.Clear();
      return false;
    }
    // A point at the place of the one before: the general reader drops it.
    const char* at = line + name + 1;
    const size_t atLen = n - name - 1;
    if (before && atLen == beforeLen && std::memcmp(at, before, atLen) == 0) {
      poly.Clear();
      return false;
    }
    before = at;
    beforeLen = atLen;
    // The commas the look above found: after the name, between the
    // coordinates, at the end (as WffPointOfText finds them again).
    const char* x = line + name + 1;
    const char* last = line + n - 1;
    const char* y = std::find(x, last, ',');
    poly.AddPoint(WffCoord(x, y, roundDecimals), WffCoord(y + 1, last, roundDecimals), 0);
  }
  return true;
}

}  // namespace

std::unique_ptr<TPoly2D> WorkReadOutlinePoly(const TXmlNode& row, int roundDecimals) {
  const TXmlNode list = row.child("EntPoly");
  if (!list) return nullptr;
  if (auto poly = std::make_unique<TPoly2D>(); WffPolyOfTexts(list, roundDecimals, *poly)) {
    poly->SetColor(kColorBlue);  // a new TParcela's colour
    poly->SetClosed(true);
    return poly;
  }
  int count = 0;
  bool incompatible = false;
  if (!XmlPointsOpen(list, 4, puMeter, count, incompatible)) return nullptr;
  auto poly = std::make_unique<TPoly2D>();
  poly->Reserve(count);
  QString name, code;
  for (int i = 0; i < count; ++i) {
    double x = 0, y = 0, z = 0;
    if (!XmlPointsGet(puMeter, i, name, x, y, z, code)) continue;
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    if (roundDecimals >= 0) {
      x = WorkRoundHalfAway(x, roundDecimals);
      y = WorkRoundHalfAway(y, roundDecimals);
    }
    // As TParcela::AddPoint: a point at the place of the one before is none.
    if (poly->Count() > 0) {
      const TPt2DRec last = poly->GetPoint(poly->Count() - 1);
      if (SameReal(x, last.X, kPointTol) && SameReal(y, last.Y, kPointTol)) continue;
    }
    poly->AddPoint(x, y, 0);
  }
  if (poly->Count() == 0) return nullptr;
  poly->SetColor(kColorBlue);  // a new TParcela's colour
  poly->SetClosed(true);
  return poly;
}

std::shared_ptr<const TOutlineRead> WorkReadOutlineTexts(const TXmlNode& row, int roundDecimals) {
  if (roundDecimals < 0 || roundDecimals > kWffDistinctDecimals) return nullptr;
  const TXmlNode list = row.child("EntPoly");
  if (!list || !list.first_child()) return nullptr;
  if (!WffListAttributesAsWritten(list)) return nullptr;
  auto kept = std::make_shared<TOutlineRead>();
  kept->Lines.reserve(256);
  bool places = true;
  // The coordinates' text of the point before ("X,Y,"): a point at the same
  // place is no point of the outline, so its texts are not kept.
  const char* before = nullptr;
  size_t beforeLen = 0, place = 0;
  for (TXmlNode c = list.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element || std::strcmp(c.name(), "pnt") != 0) return nullptr;
    const char* line = c.text().get();
    size_t n = 0, name = 0;
    if (!WffPointAsWritten(line, roundDecimals, n, name)) return nullptr;
    const char* at = line + name + 1;
    const size_t atLen = n - name - 1;
    if (before && atLen == beforeLen && std::memcmp(at, before, atLen) == 0) return nullptr;
    before = at;
    beforeLen = atLen;
    places = places && WffNameIsPlace(line, name, ++place);
    kept->Lines.append(line, n + 1);
  }
  // Kept for the row's life: no room beyond the texts.
  kept->Lines.shrink_to_fit();
  kept->Decimals = roundDecimals;
  kept->NamesArePlaces = places;
  return kept;
}

std::unique_ptr<TParcela> WorkOutlineOfRead(const TOutlineRead& read) {
  auto parcel = std::make_unique<TParcela>();
  const char* const begin = read.Lines.c_str();
  int count = 0;
  for (const char* line = begin; *line; line += std::strlen(line) + 1) ++count;
  parcel->ReservePoints(count);
  for (const char* line = begin; *line;) {
    const char* end = nullptr;
    const TWffPointText t = WffPointOfText(line, read.Decimals, end);
    TParcPoint p;
    p.SetNoPt(QString(t.Name));
    p.X = t.X;
    p.Y = t.Y;
    parcel->AddPoint(std::move(p));
    line = end + 1;
  }
  parcel->SetCentroid(false);
  return parcel;
}

double WorkOutlineReadArea(const TOutlineRead& read) {
  struct TXY {
    double X, Y;
  };
  // One list for the rows a thread measures (a total goes over every row).
  thread_local std::vector<TXY> points;
  points.clear();
  for (const char* line = read.Lines.c_str(); *line;) {
    // The point as WorkOutlineOfRead reads it.
    const char* end = nullptr;
    const TWffPointText t = WffPointOfText(line, read.Decimals, end);
    const TXY p{t.X, t.Y};
    // A point at the place of the one before is none (TParcela::AddPoint).
    if (points.empty() || !SameReal(p.X, points.back().X, kPointTol) || !SameReal(p.Y, points.back().Y, kPointTol))
      points.push_back(p);
    line = end + 1;
  }
  // The list is the thread's own, not the call's: the lambda names it
  // without capturing it.
  return RingArea(int(points.size()), [](int i) -> const TXY& { return points[size_t(i)]; });
}

QString WorkChildText(const TXmlNode& node, const char* name) {
  const TXmlNode c = node.child(name);
  return c ? XmlUtf8Text(c.text().get()) : QString();
}

bool WorkRowProperty(const QString& csv, QChar sep, bool isList, TImobil& out) {
  if (csv.isEmpty()) return false;
  if (isList) {
    // A list's text also reads as one property, of the wrong fields: the
    // list is read first.
    TImobile list;
    if (list.LoadFromCsvString(csv, sep)) {
      if (list.Count() == 0 || !list.GetImobil(0)) return false;
      out.CopyFrom(list.GetImobil(0));
      return true;
    }
  }
  return out.LoadFromCsvString(csv, sep);
}

const char* WorkColName(int col) {
  static const auto names = [] {
    std::array<std::array<char, 8>, 64> n{};
    for (int i = 0; i < 64; ++i) std::snprintf(n[size_t(i)].data(), 8, "Col%d", i);
    return n;
  }();
  return col >= 0 && col < 64 ? names[size_t(col)].data() : "";
}

QString WorkBackupName(const QString& fileName, const QString& ext) {
  // A packed work ("...xmz") keeps its backup under its whole name, apart
  // from the plain file of the same name.
  if (fileName.endsWith(QLatin1String("xmz"), Qt::CaseInsensitive)) return fileName + ext;
  return ChangeFileExt(fileName, ext);
}

QString WorkReadOnlyCaptionMark() { return QString::fromUtf8(" (doar pentru citire)"); }

QString WorkReadOnlySaveRefusal(const QString& fileName) {
  return QString::fromUtf8("Fişierul „%1” este doar pentru citire şi nu poate fi suprascris. "
                           "Salvaţi lucrarea în alt fişier („Salvaţi ca ...”).")
      .arg(fileName);
}

bool WorkFileIsReadOnly(const QString& fileName) {
  const QFileInfo fi(fileName);
  return fi.isFile() && (!fi.isWritable() || !QFileInfo(fi.absolutePath()).isWritable());
}

namespace {

// The work's text goes to the file in pieces of about this size.
constexpr size_t kWorkWriteChunk = size_t(1) << 20;

// The text pugixml makes, gathered into pieces for the file (or, for a
// packed work, into the one text that is packed).
class TWorkTextSink : public pugi::xml_writer {
 public:
  TWorkTextSink(TSafeSave* save, QByteArray* all) : FSave(save), FAll(all) {
    if (FSave) FBuf.reserve(qsizetype(kWorkWriteChunk));
  }
  // Nothing but a text holds a carriage return (the writer's own line ends
  // are LF): it is written as a reference, which a reader keeps as CR.
  void write(const void* data, size_t size) override {
    const char* p = static_cast<const char*>(data);
    const char* const end = p + size;
    while (p < end) {
      const char* cr = static_cast<const char*>(std::memchr(p, '\r', size_t(end - p)));
      if (!cr) {
        Add(p, size_t(end - p));
        break;
      }
      Add(p, size_t(cr - p));
      Add("&#13;", 5);
      p = cr + 1;
    }
  }
  void Add(const char* data, size_t size) {
    if (FAll) {
      FAll->append(data, qsizetype(size));
      return;
    }
    FBuf.append(data, qsizetype(size));
    if (size_t(FBuf.size()) >= kWorkWriteChunk) Flush();
  }
  void Flush() {
    if (FSave && !FBuf.isEmpty()) FSave->Write(FBuf);
    FBuf.clear();
  }

 private:
  TSafeSave* FSave;
  QByteArray* FAll;
  QByteArray FBuf;
};

// A text the file cannot hold, met in a part of the work while it is written.
struct TWorkBadTextFound {
  TXmlBadText Bad;
};
void RefuseBadText(const TXmlNode& node) {
  if (TXmlBadText bad = XmlFindBadText(node); bad.Found()) throw TWorkBadTextFound{std::move(bad)};
}

// What both writers share: the checks, the backup (copied in pieces), the
// save of the text write makes (into the new file, or packed), its commit.
TWorkSaveResult WorkWriteWith(const QString& fileName, bool zipped, const QString& backupName, bool keepOpen,
                              TFileHandle& handle, const TXmlNode& checkFirst,
                              const std::function<void(TWorkTextSink&)>& write) {
  TWorkSaveResult out;
  auto fail = [&](const TSaveResult& r) {
    out.Ok = false;
    out.Reason = r.Reason;
    ShowErrSaveResult(fileName, r);
    return out;
  };
  auto noMemory = [&] {
    return fail(TSaveResult::Failed(
        TSaveFault::Abandoned,
        QStringLiteral("Not enough memory to build \"%1\"; the file was left as it was.").arg(fileName)));
  };
  if (fileName.isEmpty())
    return fail(TSaveResult::Failed(TSaveFault::CannotCreate, QStringLiteral("No file name was given.")));
  if (const TSaveResult check = CheckSaveTarget(fileName); !check) return fail(check);
  // What the reader would refuse is never written: a text holding a
  // character the file cannot hold stops the save with its place named.
  // (The parts written later are looked at as they are made.)
  if (const TXmlBadText bad = XmlFindBadText(checkFirst); bad.Found())
    return fail(TSaveResult::Failed(TSaveFault::Refused, XmlBadTextSaveRefusal(bad, fileName)));
  const auto refused = [&](const TWorkBadTextFound& e) {
    return fail(TSaveResult::Failed(TSaveFault::Refused, XmlBadTextSaveRefusal(e.Bad, fileName)));
  };
  // A work another editor holds is not replaced under it (the lock this
  // save was given is ours).
  const bool ours = handle.Handle >= 0 && !handle.Name.isEmpty() &&
                    QFileInfo(handle.Name).canonicalFilePath() == QFileInfo(fileName).canonicalFilePath();
  if (!ours && IsFileHeld(fileName))
    return fail(TSaveResult::Failed(
        TSaveFault::Abandoned,
        QStringLiteral("The file \"%1\" is open in another window or program; it was left as it was.").arg(fileName)));
  // A packed work is made whole before anything is written.
  QByteArray archive;
  if (zipped) {
    try {
      QByteArray text;
      TWorkTextSink sink(nullptr, &text);
      write(sink);
      QString error;
      if (!ZipBuildOneEntry(text, QStringLiteral("doc.xml"), archive, &error))
        return fail(TSaveResult::Failed(
            TSaveFault::Abandoned, QStringLiteral("The archive \"%1\" could not be built: %2").arg(fileName, error)));
    } catch (const std::bad_alloc&) {
      return noMemory();
    } catch (const TWorkBadTextFound& e) {
      return refused(e);
    }
  }
  // The backup first: a work whose old state cannot be kept is not replaced.
  // It is copied in pieces; a backup that fails keeps the system's answer,
  // so its message names the cause (a full disk is no missing permission).
  if (!backupName.isEmpty() && QFileInfo(fileName).isFile()) {
    QFile old(fileName);
    if (!old.open(QIODevice::ReadOnly))
      return fail(TSaveResult::Failed(
          TSaveFault::Abandoned,
          QStringLiteral("The backup of \"%1\" cannot be made: the file cannot be read (%2); the "
                         "file was left as it was.")
              .arg(fileName, old.errorString())));
    TSafeSave b(backupName);
    TSaveResult br = b.Open();
    if (br) {
      QByteArray piece;
      while (!old.atEnd()) {
        piece = old.read(qint64(kWorkWriteChunk));
        if (old.error() != QFileDevice::NoError) break;
        if (!b.Write(piece)) break;
      }
      if (old.error() != QFileDevice::NoError) {
        b.Abandon(QStringLiteral("read"));
        return fail(TSaveResult::Failed(
            TSaveFault::Abandoned,
            QStringLiteral("The backup of \"%1\" cannot be made: the file cannot be read (%2); the "
                           "file was left as it was.")
                .arg(fileName, old.errorString())));
      }
      br = b.Commit();
    }
    if (!br)
      return fail(TSaveResult::Failed(
          TSaveFault::Abandoned,
          QStringLiteral("The backup \"%1\" cannot be written (%2); \"%3\" was left as it was.")
              .arg(backupName, br.Reason, fileName),
          br.Errno));
  }
  TSafeSave save(fileName);
  if (TSaveResult r = save.Open(); !r) return fail(r);
  if (zipped) {
    save.Write(archive);
    archive = QByteArray();
  } else {
    try {
      TWorkTextSink sink(&save, nullptr);
      write(sink);
      sink.Flush();
    } catch (const std::bad_alloc&) {
      save.Abandon(QStringLiteral("no memory"));
      return noMemory();
    } catch (const TWorkBadTextFound& e) {
      save.Abandon(QStringLiteral("a text the file cannot hold"));
      return refused(e);
    }
  }
  int fd = -1;
  const TSaveResult r = save.Commit(keepOpen ? &fd : nullptr);
  if (!r) return fail(r);
  // The new file has the name (and, when kept, its lock): the old lock goes.
  ReleaseFileLock(handle);
  if (keepOpen && fd >= 0) {
    handle.Name = fileName;
    handle.Handle = fd;
  }
  out.Ok = true;
  return out;
}

constexpr const char* kWorkIndent = "  ";

}  // namespace

TWorkSaveResult WorkWriteDocument(const TXmlDoc& doc, const QString& fileName, bool zipped,
                                  const QString& backupName, bool keepOpen, TFileHandle& handle) {
  return WorkWriteWith(fileName, zipped, backupName, keepOpen, handle, doc, [&doc](TWorkTextSink& sink) {
    doc.save(sink, kWorkIndent, pugi::format_default, pugi::encoding_utf8);
  });
}

TWorkSaveResult WorkWriteDocumentRows(TXmlDoc& frame, TXmlNode rowsParent, int count,
                                      const std::function<void(TXmlNode parent, int index)>& buildRow,
                                      const QString& fileName, bool zipped, const QString& backupName, bool keepOpen,
                                      TFileHandle& handle) {
  if (count <= 0 || !rowsParent || rowsParent.first_child())
    return WorkWriteDocument(frame, fileName, zipped, backupName, keepOpen, handle);
  return WorkWriteWith(fileName, zipped, backupName, keepOpen, handle, frame, [&](TWorkTextSink& sink) {
    // The frame's text with a mark in the rows' place: what comes before the
    // mark's line, the rows, then what follows it, are the whole document's
    // text (pugixml writes each child at its depth's indent, one a line).
    unsigned depth = 0;
    for (TXmlNode n = rowsParent; n.parent() && n.parent().type() != pugi::node_document; n = n.parent()) ++depth;
    ++depth;
    static constexpr char kMark[] = "PlovitRowsGoHere";
    TXmlNode mark = rowsParent.append_child(kMark);
    std::ostringstream text;
    frame.save(text, kWorkIndent, pugi::format_default, pugi::encoding_utf8);
    rowsParent.remove_child(mark);
    const std::string all = text.str();
    std::string markLine = "<";
    markLine.append(kMark).append(" />\n");
    const size_t at = all.find(markLine);
    const size_t indent = std::strlen(kWorkIndent) * depth;
    if (at == std::string::npos || at < indent) throw std::logic_error("the rows' place was not found");
    sink.Add(all.data(), at - indent);
    // A few hundred rows at a time as nodes.
    TXmlDoc part;
    constexpr int kRowsAPart = 256;
    for (int i = 0; i < count;) {
      part.reset();
      for (int k = 0; k < kRowsAPart && i < count; ++k, ++i) buildRow(part, i);
      RefuseBadText(part);
      for (TXmlNode row = part.first_child(); row; row = row.next_sibling())
        row.print(sink, kWorkIndent, pugi::format_default, pugi::encoding_utf8, depth);
    }
    const size_t tail = at + markLine.size();
    sink.Add(all.data() + tail, all.size() - tail);
  });
}

bool WorkLoadHandedOver(const QByteArray& bytes, uint8_t kind,
                        const std::function<bool(const QString& fileName, QString* why)>& load,
                        QString* reason) {
  auto fail = [&](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  if (kind < wfkCMxml || kind > wfkUATxmz || IsZippedWorkKind(kind))
    return fail(QStringLiteral("A work of this kind cannot be handed over."));
  QString error;
  const QString dir = PrivateSubDir(QStringLiteral("works"), &error);
  if (dir.isEmpty()) return fail(QStringLiteral("No private folder for the work handed over: %1").arg(error));
  static const char kAlnum[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QString name;
  for (int attempt = 0; attempt < 100 && name.isEmpty(); ++attempt) {
    QString suffix;
    for (int i = 0; i < 6; ++i) suffix += QLatin1Char(kAlnum[QRandomGenerator::global()->bounded(62)]);
    const QString candidate = dir + QStringLiteral("/PLV_temp-") + suffix + u'.' +
                              QString::fromUtf16(kWorkKinds[kind - 1].Name);
    if (!QFileInfo::exists(candidate)) name = candidate;
  }
  if (name.isEmpty()) return fail(QStringLiteral("No free name in \"%1\".").arg(dir));
  if (const TSaveResult r = SaveFileSafely(name, bytes); !r) return fail(r.Reason);
  QString why;
  if (!load(name, &why))
    return fail(QStringLiteral("The work handed over could not be loaded (%1); it was kept in \"%2\".")
                    .arg(why.isEmpty() ? QStringLiteral("no reason given") : why, name));
  QFile::remove(name);
  if (reason) reason->clear();
  return true;
}

}  // namespace plovit::cadastre
