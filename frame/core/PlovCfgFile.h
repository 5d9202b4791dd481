// The configuration file of the program: five names, twelve lines of
// positional values (one line per record group, each value followed by ","),
// then the colour levels of the terrain model, two hexadecimal digits each.
// Written as UTF-16 LE with a byte-order mark and CR LF line ends.
//
// Values are addressed by record group and field name ("CfgPlan", "scpl");
// each position knows its reader (bounds, default for an invalid value), its
// initial value and its written form, so a file read and written again comes
// back byte for byte when its values are valid.
//
// A text value cannot hold ",": the two transformation-model file names store
// it as "¡"; every other text refuses a value with "," (SetText returns false
// and keeps the previous value), so no later value of the line shifts.
#pragma once

#include "UMconst.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "SafeSave.h"
#include "ConstGen.h"

namespace plovit::frame {

enum class CfgKind { None, Int, PdMode, Bool, Real, Text, TextElse, TextModel, TextTrim, TextOpt13 };

struct CfgField {
  int line;  // 6 to 17
  int pos;   // 1-based position in the line
  const char* record;
  const char* field;
  CfgKind kind;
  double lo, hi, def;   // bounds and default of numbers
  const char* emptyText;  // TextElse: the value of an empty text
  const char* initial;    // the initial value, in its written form
  int decimals;           // reals: decimals written
  int units = 0;          // which of lo, hi and def are sizes of the unit system
};

// Sizes of the unit system: a bound or default given in millimetres of paper
// (or metres of ground) is read in inches (feet) in the imperial system.
inline constexpr int kUnitPage = 0, kUnitLo = 1, kUnitHi = 2, kUnitDef = 4, kUnitGround = 8;

// Defaults that depend on the language: the layer texts kept in a DXF copy,
// the point block, the attribute names, the cartouche block and its place,
// and the point layers of a new layer file. The language file replaces them
// at start-up.
struct TCfgLangDefaults {
  QString TineLay[5];
  QString PointBlock = QStringLiteral("Pnt.dwg");
  QString ScaleAttribute = QStringLiteral("SCALE");
  QString ObjectAttributeBlock;
  QString CartoucheBlock = QStringLiteral("CartEx.dwg");
  QChar CartouchePlace = QLatin1Char('4');
  QString PointLayers[6];
  // The report and footer fonts of the font settings (the footer takes the
  // report size): the fonts of a new configuration's exported tables.
  QString ReportFontName = QStringLiteral("Courier New");
  int ReportFontSize = 9;
  QString FooterFontName = QStringLiteral("Times New Roman");
  // Whether the CAD's font catalogue of this run holds a font of the name;
  // unset while no catalogue was loaded.
  std::function<bool(const QString&)> CadFontKnown;
  TCfgLangDefaults();
};
TCfgLangDefaults& CfgLangDefaults();


// Every position of lines 6 to 17 (211 positions), in line and position order.
const std::vector<CfgField>& CfgFields();

class TPlovCfgFile {
 public:
  explicit TPlovCfgFile(const QString& caleProg);

  bool CfgLoaded() const { return loaded_; }
  void SetCfgLoaded(bool value) { loaded_ = value; }
  void InitValCfg();
  // Copies the record groups (not the loaded flag nor the program folder).
  void CopyFrom(const TPlovCfgFile& value);
  void ReadCfgFromFile(const QString& fisCfg, bool reinitCfg = true);
  // False when the file cannot be written (result, when given, says why);
  // the file is saved through the safe-save routine.
  bool WriteCfgToFile(const QString& fisCfg, TSaveResult* result = nullptr) const;
  void ParseCfgLines(QStringList lines);
  static void SplitCfgLine(const QString& line, QStringList& values);
  QString RelativeFileName(const QString& fileName) const;
  // The CAD's shape file the configuration names by default when the
  // program folder holds it (the program does not ship it).
  static QString ShapeFileName() { return QStringLiteral("Plovit.shx"); }
  QString RelativeFolderName(const QString& folder) const;

  // Lines 1 to 5.
  QString dfCod, dfLay, dfLin, dfShp, caleBlk;
  // The colour levels of the terrain model.
  QByteArray palNivCul;

  // Values by record group and field; unknown names give 0 or empty.
  int Int(const char* record, const char* field) const;
  bool Bool(const char* record, const char* field) const;
  double Real(const char* record, const char* field) const;
  QString Text(const char* record, const char* field) const;
  void SetInt(const char* record, const char* field, int value);
  void SetBool(const char* record, const char* field, bool value);
  void SetReal(const char* record, const char* field, double value);
  bool SetText(const char* record, const char* field, const QString& value);

  // Drawing units per paper millimetre (metric) or inch (imperial).
  double mmpl() const;
  // The length unit of coordinates and distances: metres in the metric
  // system, international feet in the imperial one.
  TPlainUnits LengthUnits() const { return Int("CfgUnits", "TipSysUnits") == 1 ? puIntlFoot : puMeter; }
  // The maximum height of a drawn table in the page unit: Hmax when positive,
  // else the inner height of the sheet page plus Hmax.
  double GetTabHmax() const;
  // A page of the file as a page record: "PrnPaperMSO" (line 11) or
  // "PrnPaperPlan" (line 13).
  plovit::TPrnPaper Paper(const char* which) const;

 private:
  struct Value {
    double number = 0;
    QString text;
  };
  int IndexOf(const char* record, const char* field) const;
  void ReadValue(int index, const QString& text);
  QString WriteValue(int index) const;

  QString caleProg_;
  bool loaded_ = false;
  std::vector<Value> values_;
};

// The plan scale of a configuration file's line 7 alone (1000 when absent or invalid).
double ReadCfgPlanScale(const QString& fileName);

// The sheet page of a configuration file's line 13 alone, over the page
// defaults of a map plan in millimetres.
plovit::TPrnPaper ReadCfgSheetPaper(const QString& fileName);

}  // namespace plovit::frame
