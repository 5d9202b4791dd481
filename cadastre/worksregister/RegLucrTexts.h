// The texts of the works register: the reports of an allocation and a save,
// the offer to copy a read-only register and the errors of every kind. They
// are lines 3500 to 3539 of the language file; the windows install the
// language file as their source (the built-in texts stand when none is
// installed or a line is empty). "..." placeholders are filled in order.
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

namespace plovit::cadastre {

inline constexpr int kRegLucrLangFirst = 3500;

enum TRegLucrText : int {
  rltAllocated = 0,  // the hint after an allocation
  rltAdded,
  rltUpdated,
  rltUnchanged,
  rltReadOnlyOffer,
  rltCopied,
  rltNotAKind,
  rltReadOnlyCreate,
  rltNoUsedColumn,
  rltNewUnreadable,
  rltCannotOpen,
  rltCannotLock,
  rltHeld,
  rltCannotRead,
  rltMissing,
  rltNotAKindRead,
  rltOfficeNoConvert,
  rltReaderNoStart,
  rltReadTooLong,
  rltReadFailed,
  rltNoTable,
  rltTargetKept,
  rltCannotWrite,
  rltNoColumns,
  rltCannotMake,
  rltNotXlsx,
  rltNotXlsxNoWorkbook,
  rltSheetUnreadable,
  rltSheetNoCells,
  rltSheetNoHeader,
  rltWorkbookCannotMake,
  rltBadSheetName,
  rltWorkbookCannotWrite,
  rltColumnOrderHint,
  rltNotACsvRegister,
  rltNotACsvRegisterLine,
  rltNumberNotKept,
  rltBadByte,
  rltForeignHeader,
  rltCannotEncode,
  rltOpenQuote,
  rltBadChar,
  rltDamagedNumber,
  rltTextCount
};

// The language-file line of a text: 3500 on; the texts after the 40th take
// the lines from 3545, the lines between being the menu's.
int RegLucrTextLine(TRegLucrText id);

// The caption of a language-file line (empty when the file has none).
using TRegLucrTextSource = std::function<QString(int line)>;
void SetRegLucrTextSource(TRegLucrTextSource source);

// The text with its "..." filled from args in order: from the installed
// source, else from the interface language (LangLine), else built in.
QString RegLucrText(TRegLucrText id, std::initializer_list<QString> args = {});
// The built-in text (Romanian for the reports, English for the errors).
QString RegLucrBuiltInText(TRegLucrText id);

}  // namespace plovit::cadastre
