// Small routines that the work-information modules share (module
// InfoSuplKit): field taking from CSV lines, the marker values of the
// exchange-XML Address rows, XML child elements by name and the date texts
// of the program's date format. Internal to the cadastral model.
#pragma once

#include <QString>
#include <cstdint>

#include "AddressVUD.h"
#include "FctStr.h"
#include "ModelStream.h"
#include "RecordOps.h"
#include "UtilClipbrd.h"
#include "UtilXml.h"

namespace plovit::cadastre::infosupl {

inline QString U(const char* s) { return QString::fromUtf8(s); }

// The next field of a CSV line: quote-aware and unquoted, or as it stands.
QString TakeQ(QString& str, QChar sep);
QString TakeP(QString& str, QChar sep);
// A count field: an integer from 0 to 2147483647, else 0.
int32_t TakeCount(QString& str, QChar sep);

// A field written through QuoteCsvField and followed by the separator.
inline QString PutQ(const QString& v, QChar sep) { return QuoteCsvField(v, sep) + sep; }
inline QString PutP(const QString& v, QChar sep) { return v + sep; }

// The program's date format: empty for no date, 0 for an invalid text.
QString DateText(double date);
double DateRead(const QString& text);

// Empties the sixteen values and sets the identifier and the marker values
// of an extra Address row (SIRSUP and SIRUTA "1", not intravilan).
void AddrMarkerRow(TAddrValues& values, int32_t addrId, const char* districtType, const char* streetType);

// The first child element with that local name; an empty node when none.
TXmlNode XmlChildElem(const TXmlNode& node, const QString& name);
// A new child element (an empty node for an empty parent).
TXmlNode XmlNewElem(TXmlNode node, const QString& name);
// The number of child elements: no list read from an element is longer.
int XmlElemCount(const TXmlNode& node);

// A text child of a multi-line text: line breaks escaped.
void XmlAddEsc(TXmlNode node, const QString& name, const QString& text);
QString XmlGetEsc(const TXmlNode& node, const QString& name);

// A row of n dots: ". " n times without the last blank.
QString Dots(int n);

// Adds the wording of a differing field to the second shared word list.
void AddDif(bool differs, const QString& wording);
inline void AddDif(bool differs, const char* wording) { AddDif(differs, U(wording)); }

// A record's stream form written by its Write.
template <class Rec>
void WriteRecord(const Rec& rec, QIODevice& s) {
  TRecWriter w(s);
  rec.Write(w);
}

// A record pasted from its private format when the clipboard holds it
// (read into a cleared record), else from the clipboard text by readText.
template <class Rec, class ReadText>
bool PasteRecord(Rec& rec, const char16_t* format, ReadText readText) {
  const QString fmt = QString::fromUtf16(format);
  if (ClipboardHasFormat(RegisterClipboardFormat(fmt))) {
    rec.Clear();
    return recordops::PasteStreamFromClipboard(rec, fmt);
  }
  QString text = ClipboardGetText();
  return readText(text);
}

}  // namespace plovit::cadastre::infosupl
