// DxfPair: the group-code/value lines of a text DXF file, written and read.
// Every DXF this suite writes goes through TDxfPairWriter, so the numbers, the
// code page and the escapes are the same in all of them.
//
// The file is in the ANSI code page 1250 (the header says $DWGCODEPAGE
// ANSI_1250); a character that the code page has no byte for is written as
// \U+XXXX (four upper-case hex digits, one per UTF-16 unit). A writer made
// for a DXF 2007 file writes its texts in UTF-8 instead. A control
// character in a text is written as "^" and the character 64 places higher
// ("^J" for a line feed) and a caret as "^ ", as the CAD writes them. Group
// codes are right-aligned in three columns, lines end with CR LF, reals are
// the shortest text that reads back to the same double (always with a point
// or an exponent), handles are upper-case hex.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace plovit {

// The text of a DXF string value in the file's bytes. With utf8 (the files
// of DXF 2007 and later, whose texts are UTF-8 whatever $DWGCODEPAGE says)
// every character is written as itself in UTF-8, never as \U+XXXX; the caret
// forms stay.
QByteArray DxfEncodeText(const QString& text, bool utf8 = false);
// The bytes of a DXF string value back to text (code page 1250, or UTF-8
// with utf8, then the \U+XXXX escapes and the caret forms).
QString DxfDecodeText(const QByteArray& bytes, bool utf8 = false);
// Whether a file of the $ACADVER value keeps its texts in UTF-8 (AC1021,
// DXF 2007, and later).
bool DxfVersionIsUtf8(const QByteArray& acadver);
// Only the \U+XXXX escapes of a text, each replaced by its character.
QString DxfUnescapeUnicode(const QString& text);
// A real as the DXF writer writes it.
QByteArray DxfRealText(double value);

class TDxfPairWriter {
 public:
  // utf8: string values in UTF-8, for a file of DXF 2007 or later.
  explicit TDxfPairWriter(bool utf8 = false) : utf8_(utf8) {}
  void Str(int code, const QString& value);
  // An integer right-aligned in width characters; width -1: six for the
  // codes 60 to 79, none for the others.
  void Int(int code, int64_t value, int width = -1);
  void Real(int code, double value);
  // A real in the program's general form (up to 16 significant digits, "0.0"
  // for zero), as the R12 writer of the property export writes them.
  void RealGen(int code, double value);
  void Handle(int code, uint64_t handle);
  // Codes base, base+10 and base+20.
  void Point(int base, double x, double y, double z);
  void Point2(int base, double x, double y);
  const QByteArray& Bytes() const { return out_; }

 private:
  void Code(int code);
  bool utf8_ = false;
  QByteArray out_;
};

// One pair of a DXF file as read.
struct TDxfPair {
  int code = 0;
  QByteArray value;  // the value line without its line end
  int line = 0;      // line number of the code (from 1)
};

// Splits a DXF text into pairs; false with *error (naming the line) when a
// code line is not an integer or the last value is missing.
bool ReadDxfPairs(const QByteArray& text, std::vector<TDxfPair>& pairs, QString* error);

}  // namespace plovit
