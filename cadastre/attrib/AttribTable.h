// The document attributes (module AttribTable): the 285 names that stand for
// a work's data in document models, their default names, descriptions,
// groups and group colours; the title texts of the PAD annex by operation
// type; the contestation names; the small text routines of attribute texts.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace plovit::cadastre {

enum TAtribType : int {
#define PLOVIT_ATRIB(name, desc) at##name,
#include "AttribTable.def"
#undef PLOVIT_ATRIB
};

inline constexpr int kAtribCount = 285;
inline constexpr int kAtribGrupCount = 25;

// One attribute: its description, the name written in models, the colour of
// its group (red lowest byte, then green, then blue) and its group.
struct TItemColorGrupRec {
  QString Name;
  QString id;
  uint32_t Color = 0;
  int32_t idxGrp = 0;
};

using TLstTipAtrib = std::array<TItemColorGrupRec, kAtribCount>;

// The built-in table: default names and descriptions, groups and colours.
const TLstTipAtrib& DefaultLstTipAtrib();
// The 25 group names.
const std::array<QString, kAtribGrupCount>& AtribGrupNames();
// The group of an attribute (groups are contiguous ranges).
int AtribGrup(int at);
// The colour of a group as red | green << 8 | blue << 16.
uint32_t AtribGrupColor(int grup);
// Whether the default name ends in "_XX" (one item of a list).
bool IsIndexedAtrib(int at);

// The title texts of the PAD annex of one operation type.
struct TItemTextePAD {
  QString NrAnexa, TitluLin1, TitluLin2, TitluLin2CU;
};
// The defaults of operation types -1 to 14 (index type + 1).
using TTextePAD = std::array<TItemTextePAD, 16>;
const TTextePAD& DefaultTextePAD();
// The defaults of one type (empty texts outside -1..14).
TItemTextePAD DefaultItemTextePAD(int operType);
// The texts of one type with the overrides of section "OperAnxTitle" of the
// documentation-options file (read-only; a missing file gives the defaults).
TItemTextePAD ReadItemTextePAD(const QString& iniFileName, int operType);

// The names a rectification request of a contestation fills.
struct TItemStrRec {
  QString Name, Value;
  // Value is RTF text (its breaks and tabs already control words), not
  // plain text.
  bool Rtf = false;
};
using TContestAtribs = std::array<TItemStrRec, 11>;
const TContestAtribs& ContestAtribs();

// Name with its first "XX" replaced by index in decimal.
QString GetIndexedAtribName(const QString& name, int index);
// The stored escapes "\t", "\n", "\r" turned back into TAB, LF and CR.
QString GetAtribPlainText(const QString& text);
// GetAtribPlainText, then plain text to RTF with doubled tabs: backslash to
// "/", braces escaped, line breaks to "\par ", TAB to "\tab " twice.
QString GetAtribRtfText(const QString& text);
bool IsCharInArray(QChar ch, const QString& chars);

// A user text placed as stored into an RTF text: "\", "{" and "}" escaped.
QString AtribRtfStored(const QString& text);
// Stored escapes to RTF control words ("\r\n" and "\n" to "\par ", "\t" to
// "\tab "); braces escaped and any other backslash written "/".
QString AtribEscapesToRtf(const QString& text);
// Stored escapes restored, then plain text to RTF with single tabs.
QString AtribPlainToRtf(const QString& text);
// ". " repeated n times, trimmed.
QString AtribDots(int n);
// n in digits and, for 0..999, " (" the Romanian words ")".
QString AtribWords(int n);

}  // namespace plovit::cadastre
