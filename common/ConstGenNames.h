// Built-in name tables of module ConstGen: CAD colour names, the program
// languages, the point block and its attribute tags by language, and the
// three-letter drawing-entity codes. In the language tables a language's entry
// is at its LanguageIndex + 1; entry 0 is empty.
#pragma once

#include <QString>

namespace plovit {

extern const QString CadColorNames[7];  // CAD colours 1..7
extern const QString LangNames[8];
extern const QString LangCodes[8];
extern const QString PointBlockNames[8];
extern const QString PointNumberTags[8];
extern const QString PointElevTags[8];
extern const QString PointCodeTags[8];
extern const QString EntityCodes[19];  // "NON", then "TEX" .. "3DF"

// 0 for "Deutsch" .. 6 for "Română" (exact comparison); 255 otherwise.
int LanguageIndex(const QString& name);
// 1..18 for "TEX" .. "3DF" (exact comparison); 0 otherwise, "NON" included.
int EntityCodeIndex(const QString& code);

}  // namespace plovit
