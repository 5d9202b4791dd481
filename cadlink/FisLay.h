// FisLay: the layer table and the layer file.
//
// One process-wide table of layers: entries 0 to 5 are the six standard
// point layers (kind "PCT"), the entries from 6 on the user's layers in file
// order. The layer file holds one layer a line: kind tag, used, name, colour,
// on, plot, joined by ","; it is written as UTF-16 LE with a byte-order mark.
// The table is loaded once per run; callers that want the file read again
// clear the loaded mark. The lookups by kind search only the user's layers
// (from index 6 on) of the table already loaded.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace plovit {

struct TSaveResult;

struct LayRec {
  QString Aloc;  // kind tag, upper case
  bool Util = false;
  QString Nume;
  int LCul = 7;
  bool OnOff = true;
  bool PrnOnOff = true;
  bool operator==(const LayRec&) const = default;
};

std::vector<LayRec>& LayTable();
// The file's comment lines, each with the name of the layer it stood before
// (upper case; empty: the end of the file). They are written back in front of
// the same layer; a comment whose layer is gone goes to the end.
struct LayComment {
  QString text, beforeLayer;
};
std::vector<LayComment>& LayComments();
bool& LayTableLoaded();

// The built-in lines of the six standard layers (the start-up may replace them
// by the language file's lines).
QStringList& StdLayerLines();

QString NormalizeLayerKind(const QString& text);  // also LayKindTag
inline QString LayKindTag(const QString& text) { return NormalizeLayerKind(text); }
QChar CadLayerChar(QChar c);
QString CleanLayerName(const QString& text);
LayRec ParseLayLine(const QString& line);
QString LayRecToLine(const LayRec& rec);

// True when the text begins with "Y" or "y".
bool IsYesText(const QString& text);
inline bool IsYesFlag(const QString& text) { return IsYesText(text); }
inline bool IsYesFlagText(const QString& text) { return IsYesText(text); }
inline QString BoolToYN(bool flag) { return flag ? QStringLiteral("Y") : QStringLiteral("N"); }
inline QString BoolToYNText(bool flag) { return BoolToYN(flag); }
inline QString BoolToYesNoLay(bool flag) { return flag ? QStringLiteral("Yes") : QStringLiteral("No"); }
// True when the name is not empty and names an existing file.
bool FileExistsNotEmptyName(const QString& fileName);

// Colour 1 to 255 as 0xBBGGRR (red in the low byte); colour 7 is black.
unsigned CadColorToRGB(int color);
QString CadColorName(int color);
QString LayerColorText(int color);
int LayerColorFromText(const QString& text);

// Builds the table once per run (see the file's comment); a missing file
// leaves the six standard layers.
void LoadLayFile(const QString& fileName);
// Builds the table again from the standard layers and the lines first ..
// first + count - 1 of the file only (comment lines there are skipped, not
// kept). A range that does not lie inside the file leaves the standard
// layers alone. The loaded mark is neither read nor set.
void LoadLayFileFrom(const QString& fileName, int first, int count);
// Writes the whole table; false when the file could not be written (a file
// that cannot be created is reported to the user).
// With result the failure is handed back there instead of told.
bool SaveLayFile(const QString& fileName, TSaveResult* result = nullptr);
// When the source file exists: LoadLayFileFrom on the range, SaveLayFile to
// the target and the loaded mark cleared, so that the next LoadLayFile reads
// the new file. False when the source is missing or the target not written.
bool CopyLayFile(const QString& sourceFile, const QString& layFile, int firstLine, int count,
                 TSaveResult* result = nullptr);

// The on flags of the six standard layers from built-in set 0, 1 or 2 (the
// point report's plan type); nothing for another number or a table of fewer
// than six entries.
void SetStdLayersOnFlags(int set);
// The name of the first user layer (index 6 on) of exactly this kind; empty
// when none.
QString FindLayerByKind(const QString& kind);
// Colour of that layer; 7 when none.
int LayerColorByName(const QString& kind);
// CadColorToRGB of LayerColorByName.
unsigned LayerRGBByName(const QString& kind);
// On flag of that layer; true when none.
bool LayerIsOnByName(const QString& kind);

}  // namespace plovit
