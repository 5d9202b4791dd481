// MyIniFis: the settings-file class TIniFis and its one-shot routines.
//
// A TIniFis holds a whole ini file in memory: an ordered list of sections,
// each an ordered list of items (key=value, or a bare line kept as it stood).
// Sections and keys are found without regard to case through hash indexes;
// where a section holds a key twice the first one is read and changed. New
// sections go at the end of the file, new keys at the end of their section.
//
// Created on a file, it waits (at most 20 x 250 ms) while another program
// holds the file, then reads it whole: UTF-8, UTF-16 LE or BE by the
// byte-order mark, ANSI (Windows-1250) without one. Destroying a read-write
// object writes the whole file back as UTF-16 LE with its mark, changed or
// not (beside the old file, then renamed over it), after asking the user to
// close the file when another program holds it.
//
// Modes: normal (read-write), read-only (never written back) and memory-only:
// the file is held by another program or cannot be read, the user is told
// "Cannot open file „...”!" and the object starts empty and never writes. A
// file that can be read but not written (marked read-only, or a read-only
// folder or file system) is still read, so the user's settings are kept; it is
// not written back, and the user is told at destruction when changes are
// lost. A second section of a name already seen is kept in the model and
// written back as it stood, but never read or changed (the first one is the
// section of that name).
//
// Value kinds beyond plain strings: integers (decimal, or hexadecimal after
// "0x" or "$"), Booleans ("1"/"0"), reals in the program's number format,
// dates, texts with escaped control characters, quoted texts, characters,
// integer arrays and column widths scaled between screen resolutions with
// MulDiv, grid contents, ticked check-list items, Boolean lists and window
// positions with the resolution they were saved at. Stored counts are never
// taken beyond the number of keys their section holds.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>

#include "LstBool.h"
#include "SafeSave.h"
#include "UtilStream.h"

namespace plovit {

// value × numerator / denominator with a 64-bit intermediate, rounded to the
// nearest integer (halves away from zero); -1 for a zero denominator or a
// result outside 32 bits.
int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator);

// A window rectangle in screen pixels (right and bottom as stored).
struct TIniRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TIniRect&) const = default;
};

// What a TIniFis needs of the screens: the current screen resolution, and the
// resolution to assume when no window position is stored (the main form's, or
// that of the monitor of the CAD window). The user-interface layer installs
// one; the default answers 96 for both.
class TIniDpiProvider {
 public:
  virtual ~TIniDpiProvider();
  virtual int ScreenDpi();
  virtual int FallbackFormDpi();
};
void SetIniDpiProvider(TIniDpiProvider* provider);
TIniDpiProvider& IniDpiProvider();
inline constexpr int kDefaultDpi = 96;

// Columns whose widths are stored (a grid or a list view).
class TIniColumns {
 public:
  virtual ~TIniColumns();
  virtual int ColCount() const = 0;
  virtual int ColWidth(int col) const = 0;
  virtual void SetColWidth(int col, int width) = 0;
};

// A grid whose non-fixed cells are stored.
class TIniGrid : public TIniColumns {
 public:
  virtual int RowCount() const = 0;
  virtual void SetRowCount(int rows) = 0;
  virtual int FixedCols() const = 0;
  virtual int FixedRows() const = 0;
  virtual QString Cell(int col, int row) const = 0;
  virtual void SetCell(int col, int row, const QString& text) = 0;
};

// A check list whose ticked items are stored.
class TIniCheckList {
 public:
  virtual ~TIniCheckList();
  virtual int Count() const = 0;
  virtual QString Item(int index) const = 0;
  virtual bool Checked(int index) const = 0;
  virtual void SetChecked(int index, bool checked) = 0;
  // Disabled or grayed items keep their state when the list is read.
  virtual bool Enabled(int index) const = 0;
};

class TIniFis {
 public:
  TIniFis(const QString& fileName, bool onlyRead);
  ~TIniFis();
  TIniFis(const TIniFis&) = delete;
  TIniFis& operator=(const TIniFis&) = delete;

  const QString& FileName() const { return FFileName; }
  bool OnlyRead() const { return FOnlyRead; }
  void SetOnlyRead(bool v) { FOnlyRead = v; }
  int FormDPI() const { return FFormDPI; }
  void SetFormDPI(int dpi) { FFormDPI = dpi; }
  TEncodingType Encoding() const { return FEncoding; }
  void SetEncoding(TEncodingType e) { FEncoding = e; }
  // The file could not be opened: empty, never written back.
  bool MemoryOnly() const { return FMemoryOnly; }
  // The file was read but cannot be written back.
  bool NotWritable() const { return FNotWritable; }
  bool Modified() const { return FModified; }

  // ---- the in-memory ini model
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& ident) const;
  QString ReadString(const QString& section, const QString& ident, const QString& def) const;
  void WriteString(const QString& section, const QString& ident, const QString& value);
  int32_t ReadInteger(const QString& section, const QString& ident, int32_t def) const;
  void WriteInteger(const QString& section, const QString& ident, int32_t value);
  int64_t ReadInt64(const QString& section, const QString& ident, int64_t def) const;
  void WriteInt64(const QString& section, const QString& ident, int64_t value);
  bool ReadBool(const QString& section, const QString& ident, bool def) const;
  void WriteBool(const QString& section, const QString& ident, bool value);
  // Dates are days since 30 December 1899, in the program's short date format.
  double ReadDate(const QString& section, const QString& ident, double def) const;
  void WriteDate(const QString& section, const QString& ident, double value);
  // Bytes as upper-case hexadecimal digits.
  QByteArray ReadBinary(const QString& section, const QString& ident) const;
  void WriteBinary(const QString& section, const QString& ident, const QByteArray& bytes);
  double ReadFloat(const QString& section, const QString& ident, double def) const {
    return ReadExtended(section, ident, def);
  }
  void WriteFloat(const QString& section, const QString& ident, double value) {
    WriteExtended(section, ident, value);
  }
  void ReadSection(const QString& section, QStringList& keys) const;
  void ReadSections(QStringList& names) const;
  void ReadSectionValues(const QString& section, QStringList& lines) const;
  void EraseSection(const QString& section);
  void DeleteKey(const QString& section, const QString& ident);
  // Writes the file now (as the destructor does); false when it was not written.
  bool UpdateFile();
  // What the last write of the file gave (its reason when it failed).
  const TSaveResult& LastSaveResult() const { return FLastSave; }
  // The whole model as the lines written back.
  QStringList ModelLines() const;

  // ---- typed values
  QString ReadStringRestoreCtrlChar(const QString& section, const QString& ident,
                                    const QString& def) const;
  void WriteStringReplaceCtrlChar(const QString& section, const QString& ident, const QString& value);
  QString ReadStringGhili(const QString& section, const QString& ident, const QString& def) const;
  void WriteStringGhili(const QString& section, const QString& ident, const QString& value);
  QChar ReadChar(const QString& section, const QString& name, QChar def) const;
  void WriteChar(const QString& section, const QString& name, QChar value);
  int32_t ReadIntegerI(const QString& section, const QString& name, int32_t def, int32_t valueMin,
                       int32_t valueMax) const;
  double ReadExtended(const QString& section, const QString& name, double def) const;
  void WriteExtended(const QString& section, const QString& name, double value);
  int32_t ReadIntegerScaled(const QString& section, const QString& name, int32_t def,
                            int32_t numerator, int32_t denominator) const;
  void ChangeIntegerScale(const QString& section, const QString& name, int32_t numerator,
                          int32_t denominator);
  void ChangeIntegerScale(const QString& section, const QString& baseName, int fromIndex,
                          int toIndex, int32_t numerator, int32_t denominator);

  // ---- arrays, lists and controls
  void ReadIntItems(const QString& section, const QString& baseName, int32_t numerator,
                    int32_t denominator, QList<int32_t>& items) const;
  void ReadIntItems(const QString& section, const QString& baseName, int32_t numerator,
                    int32_t denominator, TIniColumns& columns, int avoidCol = -1) const;
  void WriteIntItems(const QString& section, const QString& baseName, const QList<int32_t>& items);
  void WriteIntItems(const QString& section, const QString& baseName, const TIniColumns& columns);
  void ReadValueGrid(const QString& section, const QString& baseName, TIniGrid& grid) const;
  void WriteValueGrid(const QString& section, const QString& baseName, const TIniGrid& grid);
  void ReadValueItems(const QString& section, const QString& baseName, bool useStrItems,
                      TIniCheckList& list) const;
  void WriteValueItems(const QString& section, const QString& baseName, bool useStrItems,
                       const TIniCheckList& list);
  void ReadBoolItems(const QString& section, const QString& baseName, TLstBool& list) const;
  void WriteBoolItems(const QString& section, const QString& baseName, const TLstBool& list);

  // ---- sections and whole values
  void GetSectionsLike(const QString& pattern, QStringList& list) const;
  void ReadValuesWithPrefix(const QString& section, const QString& prefix, bool noDuplicates,
                            QStringList& list) const;
  void CopySection(const QString& source, const QString& target, bool eraseTarget);
  void CopySectionTo(TIniFis* other, const QString& section, bool eraseTarget) const;
  void CopyListSectionsTo(TIniFis* other, const QString& section, const QString& countKey,
                          const QString& prefix, bool eraseTarget) const;
  bool AnySectionHasKey(const QStringList& sections, const QString& key) const;
  // Integers of every width are stored whole (64-bit ones as 64-bit), reals
  // in the program format, dates, Booleans and strings; other types write nothing.
  void WriteVariant(const QString& section, const QString& key, const QVariant& value);
  QVariant ReadVariant(const QString& section, const QString& key, const QVariant& def) const;
  void ReadFormBounds(const QString& section, TIniRect& rect, int32_t& windowState);
  void ReadFormBoundsDef(const QString& section, bool useDefault, int32_t defaultState,
                         const TIniRect& defaultRect, int32_t step, TIniRect& rect,
                         int32_t& windowState);
  void WriteFormBounds(const QString& section, int32_t dpi, const TIniRect& rect,
                       int32_t windowState);

 private:
  struct Item {
    QString key;    // empty for a bare line
    QString value;  // the bare line itself for a bare item
    bool bare = false;
  };
  struct Section {
    QString name;
    QList<Item> items;
    QHash<QString, int> index;  // folded key -> first item
    bool shadow = false;        // a later section of a name already seen
    void Reindex();
  };

  void Load(const QString& text);
  const Section* Find(const QString& section) const;
  Section* Find(const QString& section);
  Section& FindOrAdd(const QString& section);
  const Item* FindItem(const QString& section, const QString& ident) const;
  // The stored count of a value family, never more than the keys of its section.
  int32_t StoredCount(const QString& section, const QString& countKey) const;
  void DeleteNumbered(const QString& section, const QString& prefix, int32_t below);
  void ReindexSections();
  QList<int32_t> NumberedSections(const QString& prefix, int32_t n) const;

  QString FFileName;
  bool FOnlyRead = false;
  bool FMemoryOnly = false;
  bool FNotWritable = false;
  bool FModified = false;
  int FFormDPI = kDefaultDpi;
  TEncodingType FEncoding = etUnicode;
  QList<Section> FSections;
  TSaveResult FLastSave;
  QHash<QString, int> FIndex;  // folded name -> section (the first of that name)
};

// ---- one-shot routines ----------------------------------------------------
void IniGetSectionsLike(const QString& fileName, const QString& pattern, QStringList& list);
bool IniAnySectionHasKey(const QString& fileName, const QStringList& sections, const QString& key);
void IniEraseSection(const QString& fileName, const QString& section);
void IniWriteValue(const QString& fileName, const QString& section, const QString& key,
                   const QVariant& value);
void IniWriteValue2(const QString& fileName, const QString& section, const QString& key1,
                    const QString& key2, const QVariant& value1, const QVariant& value2);
QVariant IniReadValue(const QString& fileName, const QString& section, const QString& key,
                      const QVariant& def);

int CheckListCountChecked(const TIniCheckList& list);

// Writes a settings file's text through the safe save, tried up to `tries`
// times 200 ms apart while it fails, then shows the failure once; true when
// written. A window's settings go this way, so closing never waits for long.
bool SaveIniWithRetries(const TIniFis& ini, int tries = 3);

}  // namespace plovit
