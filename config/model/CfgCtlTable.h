// The control table of the configuration dialog (module CfgCtlTable): one row
// per control of the thirteen pages — its page, the configuration field it
// holds, its kind, its range and decimals in the metric system (the English
// system converts them), the clean rule of its text and its length limit.
// Load, store, checks and the unit switch read this table, so they run
// without widgets; the pages bind their widgets to the same rows by name.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QString>

#include <vector>

namespace plovit::config {

inline constexpr int kCfgPageCount = 13;
enum TCfgPage : int {
  cpPlan = 0, cpPuncte, cpCaroiaj, cpSuprafete, cpTabele, cpCotari, cpPlanse, cpImagini, cpModel3D,
  cpFisiere, cpInstrument, cpTransformari, cpUnitati
};
// The key of a page ("Plan", "Points", … "Units": the word of its help topic)
// and the page of a key (-1 for an unknown key).
const char* PageKey(int page);
int PageOfKey(const QString& key);
// "PlovCfg" + the page word + ".htm"; "PlovCfg.htm" outside 0..12.
QString PageHelpTopic(int page);

enum class TCtlKind {
  Real,      // a real-number edit over a real field
  RealShow,  // a real-number edit that only shows a value (printer margins)
  Int,       // a spin edit or up-down over an integer field
  Bool,      // a check box
  Index,     // a radio group, a set of radio buttons, a list or colour box: the item index
  Text,      // a line edit
  Font,      // a font list: "NAME;FILE" of the catalogue
  ComboText, // a list whose text is the field (DXF version)
  Special,   // moved by its own code in the working copy
};

// Units of a real edit: how the unit switch converts it.
enum class TCtlUnit {
  None,       // a plain number, limits kept
  Page,       // mm / inch, 2 / 4 decimals, with the unit text
  PageLess1,  // as Page with one decimal fewer (the maximum table height)
  PageNoText, // as Page without the unit text (sheet margins)
  Ground,     // m / feet (the minimum distance)
  Scale,      // the plan scale: 1.2 to English and back, limits kept
  UnitOnly,   // only the unit text changes (the contour interval)
};

enum class TCtlClean {
  None,   // stored as it is (a number, a list)
  // "," and ";" become "_", blanks trimmed: every free text (the link address
  // and the kept DXF layers too), since the file's lines are split at every
  // comma and a comma kept would move the line's later values.
  Clean,
  Trim,   // blanks trimmed (file names of the first five lines)
};

inline constexpr int kDecFree = -1;

struct TCfgCtl {
  int Page;
  const char* Ctl;     // the control's name
  const char* Record;  // the record group of the configuration ("CfgPlan"); "" for the file names
  const char* Field;   // the field; nullptr when the control shows no field of its own
  TCtlKind Kind;
  double Lo = 0, Hi = 0, Init = 0;  // metric range and initial value (reals, integers, indexes)
  int Decimals = 0;                  // reals: decimals in the metric system, kDecFree
  TCtlUnit Unit = TCtlUnit::None;
  TCtlClean Clean = TCtlClean::None;
  int MaxLen = 0;                    // texts: 0 = no limit
  bool ShowOnly = false;             // shown from the field, stored by another control
  const char* Default = nullptr;     // the default as the page shows it (documentation of the row)
};

const std::vector<TCfgCtl>& CfgCtlTable();
// The row of a control; nullptr for a name not in the table.
const TCfgCtl* FindCfgCtl(const QString& ctl);

// The clean rule of free texts: "," and ";" become "_", line breaks blanks,
// leading and trailing blanks removed.
QString CleanCfgText(const QString& text);

// Real edits in a unit system (0 metric, 1 English): limits, initial value,
// decimals and unit text.
struct TRealRange {
  double Lo, Hi, Init;
  int Decimals;
  QString Unit;
};
TRealRange RealRangeOf(const TCfgCtl& row, int unitSystem);
// The factor a unit switch applies to the value (1 when it keeps it).
double UnitSwitchFactor(const TCfgCtl& row, int from, int to);
// The value as the edit shows it: fixed decimals, or as many as it needs.
QString ShownRealText(double value, int decimals);

// Point shapes: the CAD point-display modes 0..4, 32..36, 64..68, 96..100 and
// the pictures 0..19; any other mode gives kPdmodeUnlisted, any other picture 5.
inline constexpr int kPdmodeUnlisted = 32;
int PdmodeToImageIndex(int pdmode);
int ImageIndexToPdmode(int index);

}  // namespace plovit::config
