// RleEncDec: the run-length coders of the program's PCX and TGA classes.
//
// PCX (TPcxRleEncDec): the whole image is one byte stream coded in blocks of
// 1024 bytes. A byte below C0 is itself; C0 + k followed by a byte repeats
// the byte k times (k is at most 48 here). A run never reaches past its
// block: a run of 2 to 47 bytes that ends a full block starts the next one.
//
// TGA (TTgaRleEncDec): one scan line at a time, in whole pixels of 1, 2, 3
// or 4 bytes. A packet header h gives (h & 7F) + 1 pixels: h >= 80 one pixel
// repeated, else that many pixels stored. The decoder never writes beyond
// the pixels asked for nor reads beyond the bytes given; a packet that runs
// past the end of a row continues into the next row (as other readers do).
#pragma once

#include <QByteArray>

#include <cstdint>

namespace plovit::documents {

class TPcxRleEncDec {
 public:
  static QByteArray Encode(const QByteArray& source);
  // At most maxOut bytes come out (negative: no limit); a count byte that
  // ends the data is dropped.
  static QByteArray Decode(const QByteArray& source, qint64 maxOut = -1);
};

class TTgaRleEncDec {
 public:
  // colorDepth: bits per pixel, 8, 15, 16, 24 or 32 (any other decodes and
  // encodes nothing).
  explicit TTgaRleEncDec(unsigned colorDepth);
  unsigned ColorDepth() const { return FColorDepth; }
  int PixelBytes() const { return FPixelBytes; }

  // Decodes until unpackedSize pixels are in dest or the packedSize bytes at
  // source are used up; source is left after the last byte used. Returns the
  // pixels written.
  int Decode(const uint8_t*& source, int packedSize, uint8_t* dest, int unpackedSize);
  // Codes count pixels; dest must hold twice count pixels' bytes.
  void Encode(const uint8_t* source, uint8_t* dest, int count, int& bytesStored);
  // Forgets the rest of a packet carried over from the last row.
  void ResetCarry() { FCarryLeft = 0; }

 private:
  unsigned FColorDepth = 0;
  int FPixelBytes = 0;
  // The rest of a packet that crossed the end of the last row.
  int FCarryLeft = 0;
  bool FCarryRun = false;
  uint8_t FCarryPixel[4] = {0, 0, 0, 0};
};

}  // namespace plovit::documents
