// The elevation colour levels of the 3D model without widgets: one CAD colour
// (1..255) per level, first level first, as the configuration keeps them (one
// byte per level); the level files ".pal" (one decimal colour per line, written
// UTF-16 little-endian with a byte-order mark, read leniently); the grid's
// rows of colour names and the list they hand back.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace plovit::config {

// The colours of a level file's text: the encoding follows its byte-order mark
// (UTF-16 either way, UTF-8; none: the local 8-bit code page); each line is
// trimmed, and empty lines and lines that are not whole numbers 1..255 are
// skipped.
QByteArray ParsePalText(const QByteArray& fileBytes);
// The bytes of a level file for the levels.
QByteArray PalFileBytes(const QByteArray& levels);
// Reads a level file; nothing when it cannot be read.
std::optional<QByteArray> ReadPalFile(const QString& file);
// Writes a level file through the safe save; the reason when it cannot.
QString WritePalFile(const QString& file, const QByteArray& levels);

// The 255 names of the colour list (item k-1 names CAD colour k).
const QStringList& LevelColorNames();
// A cell's level: the position of its text in the list plus 1; 0 for a text
// that is no colour name.
int LevelOfName(const QString& text);

// The grid of the level editor: one text per level row (row 1 first).
class TLevelRows {
 public:
  static constexpr int kInitialRows = 16;
  TLevelRows() { Clear(); }
  // The grid as at creation: 16 empty rows.
  void Clear();
  // The levels given in: one row per level, at least 16 rows.
  void SetLevels(const QByteArray& levels);
  // What "Ok" hands back: the rows whose text is a colour name, in order.
  QByteArray Levels() const;
  // A level file loaded from row (1-based) downward, one row per level,
  // growing the grid as needed; the rows after it keep their texts.
  void LoadAt(int row, const QByteArray& levels);
  void Reverse();
  void InsertRow(int row);
  void DeleteRow(int row);
  void Swap(int a, int b);

  int Count() const { return int(FRows.size()); }
  QString& Row(int row) { return FRows[row - 1]; }
  const QStringList& Rows() const { return FRows; }

 private:
  QStringList FRows;
};

}  // namespace plovit::config
