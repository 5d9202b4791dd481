// The eight filter tables of the CGXML import normalisers as their editors
// hold them (modules FormFiltreAutAct, FormFiltreNrAct without the widgets):
// TFiltreAutActTables for the deed authority (two text columns, a title in
// filter 8, three switches) and TFiltreNrActTables for the deed number (deed
// types shown by name, stored by short code). The stored form is the one the
// normalisers read (FilterRowsIni.h): "GridFilterAutActV1" /
// "GridFilterNrActV1" of "VUD.ini", "FilterFia" in ".fia" and "FilterFina" in
// ".fina" files.
//
// A table is a list of rows of data cells (columns 1..n of the grid); it
// always holds at least one row, an empty one when the grid has no text.
#pragma once

#include <QList>
#include <QString>
#include <array>

#include "FctStr.h"
#include "FilterRowsIni.h"

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

inline constexpr char16_t kSectFilterFia[] = u"FilterFia";
inline constexpr char16_t kSectFilterFina[] = u"FilterFina";

enum class TTextCase { Upper, Lower, Title, NoDiacritics };

class TFiltreTables {
 public:
  using TRows = QList<TStringsArray>;
  virtual ~TFiltreTables() = default;

  // Data columns of a filter (1 to 8).
  virtual int ColCount(int filter) const = 0;
  const TRows& Rows(int filter) const { return FRows[filter - 1]; }
  // Replaces a table (cells padded or cut to its columns; one empty row at least).
  void SetRows(int filter, TRows rows);
  void SetCell(int filter, int row, int col, const QString& text);  // row, col from 1
  bool HasText(int filter) const;
  // Leaves one empty row.
  void ResetRows(int filter);

  // With more than one row, the rows whose first cell is empty are removed.
  void DelEmptyRows(int filter);
  static QString ChangeTextCase(const QString& text, TTextCase mode);
  // The last row (from 1) whose cell col equals text (trimmed of blanks
  // when trim is set); 0 when none.
  int FindRowByText(int filter, int col, const QString& text, bool trim) const;

  // Reads a section into the tables; every table is cleared first. False
  // (the tables untouched) when the section is missing or its "Count" is
  // negative; true when "Count" is above 0.
  virtual bool ReadFromIni(const TIniFis& ini, const QString& section);
  // Erases the section and writes it; with onlyWhenNotDefault the built-in
  // tables write nothing but the switches.
  virtual void WriteToIni(TIniFis& ini, const QString& section, bool onlyWhenNotDefault);
  virtual void LoadDefValues() = 0;
  virtual bool IsDefValues() const = 0;

  // The tables written into filterFile / read from it (whole-file settings
  // with its one section). Saving goes through the safe save; false with a
  // reason when the file was not written or cannot be read.
  bool SaveToFile(const QString& filterFile, QString* reason);
  bool LoadFromFile(const QString& filterFile, QString* reason);
  // Writes the tables into the documentation settings file; false with the
  // reason (the file left as it was) when it cannot be written.
  bool SaveToVud(const QString& vudFile, QString* reason);
  // Reads the documentation settings file; the built-in tables when it
  // holds nothing.
  void LoadFromVud(const QString& vudFile);

  virtual QString VudSection() const = 0;
  virtual QString FileSection() const = 0;

  // The first cell (row, col from 1) that the stored form cannot hold, or
  // false when every cell can be stored.
  bool FindUnstorableCell(int& filter, int& row, int& col) const;

 protected:
  TFiltreTables();
  virtual int MinFields() const = 0;
  virtual unsigned UnsizedFilters() const { return 0; }
  // Cells from the stored fields and back.
  virtual TStringsArray CellsFromFields(int filter, const TStringsArray& fields) const = 0;
  virtual TStringsArray FieldsFromCells(int filter, const TStringsArray& cells) const = 0;
  virtual void ReadSwitches(const TIniFis&, const QString&) {}
  virtual void WriteSwitches(TIniFis&, const QString&) const {}
  void ClearAll();
  bool SameRows(int filter, const QList<TStringsArray>& def) const;

  std::array<TRows, kFilterTableCount> FRows;
};

class TFiltreAutActTables : public TFiltreTables {
 public:
  TFiltreAutActTables();
  int ColCount(int filter) const override { return filter == 8 ? 3 : 2; }
  void LoadDefValues() override;  // filters 1 to 7; filter 8 untouched
  bool IsDefValues() const override;
  QString VudSection() const override;
  QString FileSection() const override;
  // The switches back to their designed states.
  void ResetSwitches();

  // A search text of filters 1 and 4: its first six characters, upper case,
  // without surrounding blanks.
  static QString NormAbbrevKey(const QString& text);
  // Every search text of a filter (1 or 4) in that form.
  void NormAbbrevKeys(int filter);

  // Filter 7: for each unit (longest name first) " NAME " -> " Name "; the
  // last row of the same search text takes the replacement, else a row is
  // appended. Returns the rows added.
  int AddUatNames(const TStringsArray& names);
  // Filter 8: names with their titles (titles may be shorter: empty); the
  // last row whose trimmed search text is the folded name is updated, else a
  // row is added after the last row with text. Returns the rows added.
  int AddNames(const TStringsArray& names, const TStringsArray& titles);

  bool AplicaNumeUAT = true;
  bool AddComisTP = true;
  bool ChgAutMaj = false;

 protected:
  int MinFields() const override { return 3; }
  TStringsArray CellsFromFields(int filter, const TStringsArray& fields) const override;
  TStringsArray FieldsFromCells(int filter, const TStringsArray& cells) const override;
  void ReadSwitches(const TIniFis& ini, const QString& section) override;
  void WriteSwitches(TIniFis& ini, const QString& section) const override;
};

class TFiltreNrActTables : public TFiltreTables {
 public:
  TFiltreNrActTables();
  int ColCount(int filter) const override;
  void LoadDefValues() override;
  bool IsDefValues() const override;
  void WriteToIni(TIniFis& ini, const QString& section, bool onlyWhenNotDefault) override;
  QString VudSection() const override;
  QString FileSection() const override;
  // Whether cell col (from 1) of a filter holds a deed-type name.
  static bool IsDeedTypeCol(int filter, int col);
  static QString DeedTypeName(const QString& shortCode);
  static QString DeedTypeCode(const QString& name);

 protected:
  int MinFields() const override { return 2; }
  unsigned UnsizedFilters() const override { return kNrUnsizedFilters; }
  TStringsArray CellsFromFields(int filter, const TStringsArray& fields) const override;
  TStringsArray FieldsFromCells(int filter, const TStringsArray& cells) const override;
};

}  // namespace plovit::cadastre
