// The rules of the UAT editor that hold no state: the 13 columns of the
// sector-file table, the data versions of the drawing's hand-over (decimal
// texts read as whole thousandths, never as floating point), the accepted
// warnings of column 12 and the caption of the window.
#pragma once

#include "EditingNames.h"

#include <QString>

#include <cstdint>

namespace plovit::cadastre::editing {

inline constexpr char16_t kFormRozIRISection[] = u"FormRozIRI_setting";
inline constexpr char16_t kRecentUATSection[] = u"OpenRecent UAT";
inline constexpr char16_t kUATCaptionName[] = u"Cadastru UAT";

// The data versions the hand-over is accepted in (thousandths), and the one a
// block takes when no header came.
inline constexpr int32_t kUATVersionMin = 13000;
inline constexpr int32_t kUATVersionMax = 17300;
inline constexpr int32_t kUATVersionNoHeader = 14200;
// The messages of a hand-over made by an older or a newer version.
inline constexpr int kMsgUATOlder = 291;
inline constexpr int kMsgUATNewer = 2911;

inline constexpr int kUATColHandle = 1;
inline constexpr int kUATColSectNr = 2;
inline constexpr int kUATColArea = 3;
inline constexpr int kUATColObs = 11;
inline constexpr int kUATColMsgAccept = 12;

enum TUATColAlign : int { uaLeft, uaCenter, uaRight };

struct TUATColumn {
  const char* Caption;  // a line break is "\r\n"
  int Width;            // at 96 dpi
  bool Locked;
  TUATColAlign Align;
};
// Column col (0..12); outside the table an empty one.
const TUATColumn& UATColumn(int col);
QString UATColCaption(int col);

// A version text such as "17.3", "13" or "17.3004" in thousandths (17300),
// rounded to the nearest, a half to the even neighbour; false for anything
// else (a sign, letters). The fraction is read digit by digit, so "16.999"
// stays below "17" whatever a float would make of it.
bool UATVersionFromText(const QString& text, int32_t& version);

// Column 12 kept as the table stores and edits it: the numbers 500..562 of a
// comma-separated list ("a-b" standing for every number from a to b), once
// each, in their first order, joined by ",".
QString FilterMsgAccept(const QString& text);

// The caption: "Plovit - Cadastru UAT", " [file]" with a file, " - [Autorizat:
// name, serial]" when both are given, "*" when modified.
QString UATCaptionText(const QString& appName, const QString& file, const QString& name, const QString& serial,
                       bool modified);

}  // namespace plovit::cadastre::editing
