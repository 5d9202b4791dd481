// The point-code table: field codes with their description, drawing level and
// symbol, loaded from a ".cod" file ("code=description=level=kind=symbol=size"
// per line), and the interpretation of the code text of a point.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace plovit {

inline constexpr int kMaxCodes = 1000;
inline constexpr int kMaxPointCodes = 16;

enum TCodeKind : uint8_t { ckNone = 0, ckBlock = 1, ckShape = 2, ckLinetype = 3, ckInfo = 4 };

struct TCodeEntry {
  QString Code;
  QString Descr;
  uint8_t Level = 0;
  uint8_t Kind = ckNone;
  QString Symbol;
  double Size = 0;
};

struct TCodeTable {
  std::vector<TCodeEntry> Entries;  // CodeCount entries in use
  uint8_t CodeMaxLevel = 1;
  int32_t MaxCodeDescrWidth = 0;
  int32_t MaxPointNameWidth = 0;
  int32_t CoordDigits = 0;
  int32_t HeightDigits = 0;
  int CodeCount() const { return int(Entries.size()); }
};

// The program's one table.
TCodeTable& CodeTable();

// Results of LoadCodFile.
inline constexpr int kCodOk = 0;
inline constexpr int kCodFileMissing = 109;
inline constexpr int kCodNoCode = 110;

int LoadCodFile(const QString& fileName);
QString TrimCodeSeparators(const QString& text);
QString NormalizeCodeSeparators(const QString& text);
QStringList SplitCodes(const QString& text);
void InterpretPointCode(const QString& codeText, QString& descr, uint8_t& level);
bool CodeInCodeList(const QString& code, const QString& codeList);
QString GetCodePart(const QString& codeText, int n);
QString JoinCodes(const QString& a, const QString& b);
bool CodeHasSymbol(const QString& code);
void GetCodeSymbols(const QString& codeText, QString& blockName, QString& shapeName, QString& infoText,
                    double& size);

}  // namespace plovit
