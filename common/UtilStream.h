// UtilStream: stream strings, encoded text files and raw byte files.
//
// A stream string is how record texts are stored in the program's binary
// streams and private clipboard formats: a signed 32-bit little-endian byte
// count, then the UTF-16 LE bytes, no terminator; a count below 1 reads as an
// empty text.
//
// Text files are read by their byte-order mark (EF BB BF UTF-8, FF FE UTF-16
// LE, FE FF UTF-16 BE). A file without one is UTF-8 when it is valid UTF-8 and
// holds a non-ASCII byte, otherwise ANSI (Windows-1250). Files are written
// with the mark of their encoding (none for ANSI and ASCII). SaveTextFileEnc
// writes an ANSI or ASCII text as UTF-8 with its mark when it holds a
// character above U+00FF or one the code page cannot hold, instead of losing
// characters; lists of lines (FisUtil) keep the code page and fold. Files are written beside the target and
// renamed over it, so a failed save leaves the old file as it was.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace plovit {
struct TSaveResult;
}

namespace plovit {

// The encodings of saved text files; 0 to 3 are the encoding index of the
// save dialogs.
enum TEncodingType : int { etANSI = 0, etUTF8 = 1, etUnicode = 2, etBigEndianUnicode = 3, etASCII = 4 };

// The byte-order mark of an encoding (empty for ANSI and ASCII).
QByteArray EncodingBom(TEncodingType enc);
// The text in the encoding, without mark. For ANSI and ASCII, lossless is set
// false when some character has no code in the code page (it becomes "?").
QByteArray EncodeText(const QString& text, TEncodingType enc, bool* lossless = nullptr);
// Decodes bytes (without mark); false when they are not valid in the encoding
// (only UTF-8 can fail).
bool DecodeText(const QByteArray& bytes, TEncodingType enc, QString& text);
// Finds the encoding of a file's bytes by its mark (and, without a mark, by
// UTF-8 validity); bomLen gets the mark's length.
TEncodingType DetectEncoding(const QByteArray& bytes, int& bomLen);
// The whole text of a file's bytes, with the encoding found as in LoadTextFileEnc.
QString DecodeFileBytes(const QByteArray& bytes, TEncodingType& enc);
// A file's text read in exactly one encoding, for a file that is written
// back in the encoding it was read in. The mark decides; without one, bytes
// that hold UTF-8 sequences are UTF-8 (a byte among them that is not UTF-8 is
// an error, never a reason to read the whole file in another encoding), bytes
// without any are ANSI (Windows-1250), plain ASCII is UTF-8.
struct TDecodedFile {
  TEncodingType Enc = etUTF8;
  bool Bom = false;
  QString Text;
  // The first byte that does not decode (invalid UTF-8, a lone UTF-16
  // surrogate or a last odd byte, a byte Windows-1250 leaves undefined): its
  // offset in the file and its line, counted from 1; -1 and 0 when none.
  qsizetype BadOffset = -1;
  int BadLine = 0;
};
// False with BadOffset and BadLine set when a byte does not decode; Text is
// then empty.
bool DecodeFileBytesExact(const QByteArray& bytes, TDecodedFile& out);
// The name of an encoding in messages ("UTF-8", "UTF-16", "Windows-1250").
QString EncodingName(TEncodingType enc);
// The bytes of a saved text with the mark of its encoding in front. With
// keepAll, a text that ANSI or ASCII cannot hold is written as UTF-8 (enc
// tells); without it, such characters are folded by the code page.
QByteArray EncodeFileBytes(const QString& text, TEncodingType& enc, bool keepAll);

// Writes the stream string of text at the device's position.
void StreamWriteStr(QIODevice& stream, const QString& text);
// Reads a stream string; false (and an empty text) when the stream ends
// before the announced bytes.
bool StreamReadStr(QIODevice& stream, QString& text);
// Reads byteCount bytes and decodes them; with trim, blanks and control
// characters at both ends are removed. False when the stream ends early.
bool StreamReadText(QIODevice& stream, qint64 byteCount, bool trim, TEncodingType enc,
                    QString& text);

// The whole file as a text; enc gets the encoding read (left as it was for
// a missing file). Empty for a missing or unreadable file.
QString LoadTextFileEnc(const QString& fileName, TEncodingType& enc);
// True when written; false with createFailed when the file cannot be created.
bool SaveTextFileEnc(const QString& fileName, const QString& text, TEncodingType enc,
                     bool& createFailed, TSaveResult* result = nullptr);
// SaveTextFileEnc, telling the user (ShowErrSaveFile) when the file cannot be created.
bool SaveTextFileMsg(const QString& fileName, const QString& text, TEncodingType enc);
bool SaveBytesToFile(const QString& fileName, const QByteArray& bytes, bool& createFailed);
// Every byte of the buffer as two upper-case hexadecimal digits; the
// device's position is set to 0 first.
QString StreamToHex(QIODevice* stream);

// Writes bytes through the safe-save routine (SafeSave.h): the old file stays
// as it was when anything fails. createFailed: the save could not begin (a
// read-only target, a folder, a folder that cannot take a new file); result
// gets the reason.
bool WriteFileSafely(const QString& fileName, const QByteArray& bytes, bool& createFailed,
                     TSaveResult* result = nullptr);

}  // namespace plovit
