// UtilXml: a thin typed layer over pugixml for the program's XML files, and
// the point-list XML.
//
// Documents are XML 1.0 in UTF-8. Typed child elements hold their value as
// text: integers in decimal, reals in the program's general form ("0.0" for
// zero), Booleans "yes"/"no" (read by their first letter), texts without
// control characters other than tab, line feed and carriage return. Nodes are
// matched by their local name (without a namespace prefix), exactly. Loading
// never processes a document type definition: entity references other than
// the five predefined ones and character references stay as they stand.
//
// A point list is one element whose attributes say what its points hold
// ("points_contain": one of eight layouts, "system_name", and for layouts 2 to
// 7 "length_units" and "scale_to_meter") and whose "pnt" children hold one
// point each as a comma-separated line: name, two or three coordinates and,
// for layouts 1 to 7, the code (name and code in double quotes when they hold
// a ","). One list is written or read at a time; the module keeps its element
// and header between XmlPointsBegin/XmlPointsOpen and the last call on it.
#pragma once

#include <QString>
#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "UMconst.h"

namespace plovit {

struct TSaveResult;

using TXmlDoc = pugi::xml_document;
using TXmlNode = pugi::xml_node;
using TIXMLNodeArray = std::vector<pugi::xml_node>;

// ---- the characters an XML document holds ---------------------------------------
// The one rule of the characters an XML 1.0 document can hold, which its
// writers, its readers and the checks of typing and pasting share: tab, line
// feed, carriage return, and from U+0020 on every character but the
// surrogates (in UTF-16 a pair is one character; one alone is none) and
// U+FFFE, U+FFFF. No escape carries another: a reference to such a character
// is refused as the character is.
bool IsXmlChar(uint32_t c);
// The first character of a text that XML cannot hold: its index in the text
// (UTF-16 units), its place as a user counts it (the characters before it,
// plus one) and its code; At -1 when every character is held.
struct TXmlBadChar {
  qsizetype At = -1;
  qsizetype Position = 0;
  uint32_t Code = 0;
  bool Found() const { return At >= 0; }
};
TXmlBadChar XmlFindBadChar(QStringView text);
// "the character U+FFFE at position 4", in the user's language.
QString XmlBadCharText(const TXmlBadChar& bad);
// The text as an element's text is given to the document: UTF-8, every
// character as it stands (a surrogate alone in the three bytes of its code,
// a NUL as C0 80, so that XmlFindBadText names them rather than a "?" taking
// the place of one and the other ending the text).
QByteArray XmlTextUtf8(QStringView text);
// An element's or attribute's text as read: UTF-8 to text with a leading
// U+FEFF kept (it is the text's own, not a byte-order mark).
QString XmlUtf8Text(const char* utf8, qsizetype size = -1);
// The first text under node (element text and attribute values) holding a
// character XML cannot hold, with its place: the elements from below node
// down to it, each with its number among the siblings of its name when it
// has any ("Imobile/Imobil[12]/Col3"), an attribute after "@".
struct TXmlBadText {
  QString Place;
  TXmlBadChar Char;
  bool Found() const { return Char.Found(); }
};
TXmlBadText XmlFindBadText(const TXmlNode& node);
// The refusal of a save that would have written such a text: the file, the
// place, the character; nothing was written.
QString XmlBadTextSaveRefusal(const TXmlBadText& bad, const QString& fileName);

// ---- documents and roots ------------------------------------------------------
std::unique_ptr<TXmlDoc> XmlNewDoc();
std::unique_ptr<TXmlDoc> XmlNewDocRoot(const QString& rootName, const QString& version);
// False for a missing file; an unreadable or malformed file is reported with
// the access error and gives false.
bool XmlLoadFile(TXmlDoc& doc, const QString& fileName);
// Parses a UTF-8 (or marked) document held in memory; false when malformed.
bool XmlLoadBytes(TXmlDoc& doc, const QByteArray& bytes);
// Parses a buffer allocated with malloc that the document takes over (and
// frees, also on failure) in place, so no copy of a large text is made; the
// parse stops at the first error.
// With utf8 the bytes are UTF-8 whatever their declaration names.
// embedText: the text an element opens with is kept as the element's own
// value instead of as a child node; text() and child_value() read it the
// same, a walk over the children no longer meets it, and a document of many
// small text elements takes half the nodes.
// An element whose only content is white space (blanks, TABs, line breaks)
// keeps it as its text: a value typed so reads back as it was written; the
// white space between elements stays out.
bool XmlLoadOwnedBuffer(TXmlDoc& doc, void* buffer, size_t size, bool utf8 = false, bool embedText = false);
// The first place where the bytes of a UTF-8 document are not UTF-8 (a
// stray or missing continuation byte, an overlong form, a surrogate, a value
// beyond U+10FFFF) or give a character XML 1.0 does not allow (the control
// characters other than tab, line feed and carriage return): its offset, the
// line it is on and what is wrong there ("The text is not UTF-8 (byte 0xE3 at
// offset 120)", "A character XML does not allow (U+0001)"). A UTF-8
// byte-order mark may open the text; references ("&#1;") are looked at by
// XmlFindStructFault.
struct TXmlTextFault {
  int64_t Offset = -1;
  int Line = 0;
  QString What;
  bool Found() const { return Offset >= 0; }
};
TXmlTextFault XmlFindTextFault(const char* data, size_t size);
// True when the bytes are to be read as UTF-8: no UTF-16 or UTF-32 form and
// no declaration naming another encoding.
bool XmlBytesAreUtf8(const char* data, size_t size);
// A document that is not UTF-8 as UTF-8: UTF-16 (by its mark, or by the zero
// bytes of its first character), or a declared windows-1250, ISO-8859-2 or
// ISO-8859-1 decoded as declared. False with the fault (its place and line)
// for a lone UTF-16 surrogate, a last odd byte, a byte the code page leaves
// without a character, or a declared encoding no reader here knows.
bool XmlBytesToUtf8(const char* data, size_t size, QByteArray& utf8, TXmlTextFault& fault);
// A look at a UTF-8 document file in pieces of a few megabytes, so that a
// file too large to be read whole before it is known to be damaged is
// refused at the cost of a piece: the faults XmlFindTextFault names, and the
// faults of its structure that the parser refuses too (an end tag that closes
// another element than the one open, or none; the text ending inside an
// element, a tag, a comment, a CDATA section, a processing instruction or
// the document type; an attribute value without quotes; a "<" that begins no
// markup; a document type declaration never closed), and a reference to an
// entity other than the five predefined ones and the numbered characters,
// which the parser would keep as text, and a reference to a character XML
// does not allow ("&#1;", "&#xFFFE;"), which the parser would take. Markup it does not follow ends the
// look with nothing found: the parser judges the rest. A file that is not
// UTF-8 (XmlBytesAreUtf8) is not looked into. Offset is the byte at which the
// fault was seen.
TXmlTextFault XmlScanFileForDamage(const QString& fileName);
// The faults of the element structure that XmlScanFileForDamage names, found
// in a UTF-8 text held whole (nothing found where the look gives up).
TXmlTextFault XmlFindStructFault(const char* data, size_t size);
// The document as UTF-8 text, indented; a carriage return of a text as the
// reference "&#13;", which a reader's line-end normalisation keeps. The
// texts are taken as they stand: a writer checks them with XmlFindBadText
// first.
QByteArray XmlSaveBytes(const TXmlDoc& doc);
// Writes the document beside the file and renames it over it; a document
// holding a text XML cannot hold (XmlFindBadText) is refused with the place
// named and nothing is written.
bool XmlSaveFile(const TXmlDoc& doc, const QString& fileName, TSaveResult* result = nullptr);
bool XmlCheckRootVersion(const TXmlDoc& doc, const QString& rootName, const QString& minVersion,
                         const QString& maxVersion, int64_t& version);
bool XmlCheckRoot(const TXmlDoc& doc, const QString& rootName, const QString& minVersion,
                  const QString& maxVersion);
TXmlNode XmlFindElement(const TXmlDoc& doc, const QString& name);

// ---- node lists (the children of a node) ------------------------------------------
QString XmlLocalName(const TXmlNode& node);
int XmlCountNamed(const TXmlNode& parent, const QString& name);
TIXMLNodeArray XmlNodesNamed(const TXmlNode& parent, const QString& name);
TXmlNode XmlFindByChildText(const TXmlNode& parent, const QString& name, const QString& childName,
                            const QString& text);
// Calls the visitor for every child in document order, depth first; a
// visitor that sets skip keeps the walk out of that child's children.
void XmlWalk(const TXmlNode& node, const std::function<void(TXmlNode child, bool& skip)>& visitor);

// ---- text written into markup by hand ---------------------------------------------
// The one escaping routine of a text placed into XML or HTML by hand (element
// text or an attribute value in double or single quotes): "&", "<", ">", '"'
// and "'" as entity references, every other character as it stands.
QString XmlEscapeText(const QString& text);

// ---- child elements -------------------------------------------------------------
QString XmlNodeText(const TXmlNode& node);
// A child element holding the text as it stands (XmlTextUtf8); none for an
// empty text.
void XmlAddChildText(TXmlNode node, const QString& name, const QString& text);
// The same with the element's name in UTF-8.
void XmlAddChildText(TXmlNode node, const char* name, const QString& text);
void XmlAddChildInt(TXmlNode node, const QString& name, int64_t n);
void XmlAddChildReal(TXmlNode node, const QString& name, double x, bool always);
void XmlAddChildBool(TXmlNode node, const QString& name, bool b, bool always);
bool XmlGetChildText(const TXmlNode& node, const QString& name, QString& text);
bool XmlGetChildIntDef(const TXmlNode& node, const QString& name, int32_t& n, int32_t def);
bool XmlGetChildInt(const TXmlNode& node, const QString& name, int32_t& n);
bool XmlGetChildReal(const TXmlNode& node, const QString& name, double& x);
bool XmlGetChildXYZ(const TXmlNode& node, const QString& name, QChar sep, double& x, double& y,
                    double& z);
bool XmlGetChildBool(const TXmlNode& node, const QString& name, bool& b);
bool XmlGetChildBool2(const TXmlNode& node, const QString& name1, const QString& name2, bool& b);
QString XmlChildText(const TXmlNode& node, const QString& name);
int32_t XmlChildInt(const TXmlNode& node, const QString& name);
double XmlChildReal(const TXmlNode& node, const QString& name);
bool XmlChildBool(const TXmlNode& node, const QString& name);

// ---- point lists -------------------------------------------------------------------
inline constexpr int kPointLayoutCount = 8;
// "name,φ,λ", "name,φ,λ,code", "name,φ,λ,h,code", "name,N,E,code",
// "name,E,N,code", "name,N,E,H,code", "name,E,N,H,code", "name,X,Y,Z,code".
extern const char16_t* const PointLayoutTexts[kPointLayoutCount];

int PointsLayoutFromStr(const QString& text);
void XmlPointsBegin(TXmlNode listElement, int layout, const QString& systemName,
                    TPlainUnits lengthUnit);
// Decimals < 0: coordinates in the general form; heightDecimals likewise.
void XmlPointsAdd(int layout, const QString& name, double c1, double c2, double c3,
                  const QString& code, int decimals, int heightDecimals);
void XmlPointsAddText(int layout, const QString& text);
bool XmlPointsOpen(TXmlNode listElement, int wantedLayout, TPlainUnits wantedUnit, int& count,
                   bool& incompatible);
bool XmlPointsGet(TPlainUnits wantedUnit, int index, QString& name, double& c1, double& c2,
                  double& c3, QString& code);
bool XmlPointsGetOrZero(TPlainUnits wantedUnit, int index, QString& name, double& c1, double& c2,
                        double& c3, QString& code);
bool XmlPointsGetText(int index, QString& text);

}  // namespace plovit
