// The scanned signature of the authorised surveyor: what the page says of an
// image file (its size in millimetres at a resolution, or why it cannot be
// shown) and the cleaning of its background — every light pixel given the
// transparency colour, the resolution written, a PNG written with that
// colour as its colour key. The original always stays: it is copied to the
// first free " - Original (n)" name, and a JPEG is never overwritten (the
// cleaned image goes to the same name as a PNG).
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace plovit::cadastre::gui {

struct TSignImageInfo {
  bool Exists = false;    // the file is there
  bool Readable = false;  // and its image could be read
  int Width = 0, Height = 0;
  int Res = 0;  // the resolution the page takes: 300 for BMP and PNG, else the file's
};
// Reads the size and resolution of an image file (defaultRes where the file
// has none). An empty name does not exist.
TSignImageInfo ReadSignImageInfo(const QString& fileName, int defaultRes);

// "25.4 x 12.7 mm": the size at the resolution, one decimal; empty when a
// side is 0 or less, or the resolution is.
QString SignImageSizeText(int width, int height, int dpi);

// The threshold as typed: a whole number from 0 to 255 (blanks around it
// allowed); false for anything else.
bool ParseGrayThreshold(const QString& text, int* value);

// The file's folder, its name without extension, " - Original (n)" and its
// extension, for the first n from 1 on that names no file.
QString SignImageBackupName(const QString& fileName);

struct TCleanSignResult {
  bool Ok = false;
  QString FileName;  // the cleaned image (a JPEG's name with ".png")
  QString Backup;    // the copy of the original
  QString Why;       // the reason of a failure; the files are then as they were
};
// Cleans the background of the image file: pixels whose red, green and blue
// are all at or above the threshold take the transparency colour; the image
// gets the resolution; PNG, BMP and TIFF keep their kind, a JPEG becomes a
// PNG beside it. The new file is written beside its name and renamed.
TCleanSignResult CleanSignImageBackground(const QString& fileName, int threshold, const QColor& transparent,
                                          int dpi);

// Writes an image as a PNG: 8-bit RGB with `key` as its colour key (tRNS)
// when the image has no alpha channel, else RGBA; the resolution in pHYs.
// Written beside the file and renamed over it; false and *why on failure.
bool WritePngWithColorKey(const QImage& image, const QColor& key, int dpi, const QString& fileName,
                          QString* why);

}  // namespace plovit::cadastre::gui
