// The cell format of a grid column: what kind of text the cells hold and how a
// text is checked (0 valid, 1 not a value, 2 out of range), marked when invalid
// ("#NUM", "#RANGE", "#CADCOLOR", "#COLOR", "#DATE") and normalised for display.
// A format never changes a stored text by itself.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

#include "WinFct.h"

class QObject;

namespace plovit {

enum TCellType { ctString, ctReal, ctAngle, ctInteger, ctHexa, ctCadColor, ctColor, ctOnOff, ctDate };
enum TStringCase { scNormal, scUpperCase, scLowerCase };
enum TStringType { stNormal, stLayer, stCodPct, stNrPct };

class TCellFormat {
 public:
  explicit TCellFormat(QObject* component = nullptr);

  int IsValidFormat(const QString& text) const;
  bool IsValidFormatAndSetText(QString& text) const;
  QString FormatText(const QString& text) const;
  void SetCellFormatReal(int nrZec, double minRl, double maxRl);
  void SetCellFormatAngle(bool useAsReal, bool isLatitude, bool useNSEW, int nrZecGrd,
                          int nrZecSec, QChar chGrd, QChar chMin, QChar chSec, double minAng,
                          double maxAng);
  // Copies every published property (not the date settings) into dest.
  void AssignTo(TCellFormat& dest) const;
  QObject* Component() const { return FComponent; }

  TCellType CellType = ctString;
  TStringCase StringCase = scNormal;
  TStringType StringType = stNormal;
  bool DelSpIniFin = true;
  int32_t MaxLengthStr = 0;
  int32_t MinInteger = 0;
  int32_t MaxInteger = 2147483647;
  int32_t IniInteger = 0;
  double MinReal = 0;
  double MaxReal = 0;
  double IniReal = 0;
  uint8_t NrZecReal = 3;
  bool UseShortZero = false;
  bool ClearLastZero = false;
  bool IncludeMin = true;
  bool IncludeMax = true;
  int32_t IniCadColor = 7;
  uint32_t IniColor = 0;
  bool DrawTxtColor = false;
  bool DrawBoxColor = false;
  bool AngUsePlusMinus = true;
  QChar AngSignPlus = QLatin1Char('+');
  QChar AngSignMinus = QLatin1Char('-');
  QChar AngCharGrd = QChar(0x00B0);
  QChar AngCharMin = QLatin1Char('\'');
  QChar AngCharSec = QLatin1Char('"');
  TFormatSettings FSForDate;

 private:
  double EffMinReal() const;
  double EffMaxReal() const;
  int64_t EffMinInt() const;
  int64_t EffMaxInt() const;
  QObject* FComponent;
};

// Filters one typed character for a cell of the given type: the character to
// insert (possibly changed) or U+0000 to drop it.
QChar CellKeyFilter(QChar key, const QString& editorText, QChar chGrd, QChar chMin, QChar chSec,
                    TCellType cellType, TStringCase stringCase);

}  // namespace plovit
