// Table layouts of the documentation: TCfgTab (title, three header lines per
// column, widths, alignments, descriptive header groups and closing rows) and
// TCfgTabNCA (a layout drawn in the CAD with its text and line settings), with
// their settings-file forms, and the nineteen default layouts the option
// records start from (built once, on first use, and never changed).
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

#include "CodesVUD.h"
#include "FctMat.h"

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {


struct TCfgTab {
  // The most columns a stored layout may ask for; a larger "NrCol" is ignored.
  static constexpr int kMaxCol = 256;

  bool HasTitle = false, HasDescColPartAB = false, HasRandFin1 = false, HasRandFin2 = false;
  int32_t IndexColDescA1 = 0, IndexColDescA2 = 0, IndexColDescB1 = 0, IndexColDescB2 = 0;
  QString Titlu, DescColPartA, DescColPartB, DescRandFin1, DescRandFin2;
  bool ScaleCol = true;
  int32_t NrCol = 0;
  QStringList HeadLin1, HeadLin2, HeadLin3;
  TExtendedArray DimCol;
  QList<TAlignment> AlignHead, Align;
  int32_t IndexColDescC1 = 0, IndexColDescC2 = 0;
  QString DescColPartC;

  // Every field 0, false or empty, ScaleCol true, then SetSize(nCols).
  void Clear(int nCols);
  // NrCol becomes n (0 for a negative n) and every column is reset: empty
  // header lines, width 0, both alignments centred.
  void SetSize(int n);
  // Everything but the group C bounds and text, which keep their values.
  void CopyFrom(const TCfgTab& other);
  // Removes a column; the group A and B bounds follow when the header has
  // its groups. An index outside the columns changes nothing.
  void DeleteCol(int index);
  // The sum of the column widths.
  double TotalWidth() const;
  // Nothing without a settings object or (reading) without the section. The
  // column count is read ("NrCol", default the layout's own) but never
  // written; the flags, group bounds and group C are not stored.
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  bool operator==(const TCfgTab&) const = default;
};

// What a data column of the drawn table of cadastral numbers shows.
enum TColDataType : int32_t { cdtNrCrt = 0, cdtNrCadIe = 1, cdtIdTeren = 2 };

struct TCfgTabNCA {
  TCfgTab CfgTab;
  TColDataType ColData1 = cdtNrCrt, ColData2 = cdtNrCadIe;  // stored as read
  QString Font;
  double Htxt = 0, Wcap = 0, Wtxt = 0, MgTxtV = 0, Glin = 0;
  bool UseHmax = false;
  double Hmax = 0;

  // Copies DefCfgTabNCA().
  void Init();
  // Hmax when above 0, else height + Hmax.
  double GetTabHmax(double height) const;
  void CopyFrom(const TCfgTabNCA& other);
  // Init, then (when the section exists) the layout and the keys.
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  // Erases the section, then writes the layout and the keys.
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  bool operator==(const TCfgTabNCA&) const = default;
};

// The default layouts, built once on first use.
const TCfgTab& DefCfgTab1Anx2();
const TCfgTab& DefCfgTab1UIAnx2();
const TCfgTab& DefCfgTabFC1Anx2();
const TCfgTab& DefCfgTabFC2Anx2();
const TCfgTab& DefCfgTab2Anx2();
const TCfgTab& DefCfgTab3Anx2();
const TCfgTab& DefCfgTab45Anx2();
const TCfgTab& DefCfgTabOpisAnx3();
const TCfgTab& DefCfgTab1Anx4();
const TCfgTab& DefCfgTab2Anx4();
const TCfgTab& DefCfgTab3Anx4();
const TCfgTabNCA& DefCfgTabNCA();
const TCfgTab& DefCfgTabAnxTP();
const TCfgTab& DefCfgTabAnxTI();
const TCfgTab& DefCfgTabAnxEC();
const TCfgTab& DefCfgTabAnxFC();
const TCfgTab& DefCfgTabValImob();
const TCfgTab& DefCfgTabValLivr();
const TCfgTab& DefCfgTabValSubLivr();

}  // namespace plovit::cadastre
