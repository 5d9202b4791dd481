// The program's catalogue of the fonts that texts drawn into the CAD may use:
// the CAD shape fonts (the ".shx" files of the CAD font folder) and the
// system's fonts, each with the file that holds it, the system font that shows
// it on screen, its family and its kind. Dialogs fill their font lists from it
// and keep a choice as an upper-cased "name;file" text; the drawing code turns
// such a text back into an entry, falling back to related names and finally to
// the default font "ARIAL".
//
// On Linux the system's fonts come from fontconfig: every font it lists is a
// registered font under its full name with its file. fontconfig has no table
// of substitute names that a program can list; the only substitute is the
// default font "Arial", when no such family is installed, standing for the
// font fontconfig shows in its place.
#pragma once

#include "FontProp.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class QColor;
class QFont;

namespace plovit {

enum TFontType { ftOther = 0, ftFON = 1, ftTTF = 2, ftSHX = 3 };

struct TFontRec {
  QString FontName;  // catalogue name (a shape font's file name with ".shx")
  QString FontFile;  // font file name without folder
  QString FontDraw;  // the system font face that shows this font on screen
  QString FontFamy;  // the font's family (sort key)
  TFontType FontType = ftOther;
};

// Name, point size, bold and italic of the record to the font; with HasColor
// and a colour target, the colour to it as well.
void AssignFontProp(const TFontProp& prop, QFont& font, QColor* color = nullptr);

// The record of a font and its colour, HasColor set; an empty record without a font.
TFontProp FontPropFromFont(const QFont* font, const QColor& color);

// A font the system has registered: Name is the registered name (a name may
// end in a parenthesised kind such as " (TrueType)"), File the text naming
// its file (a folder may precede the file name).
struct TRegisteredFont {
  QString Name;
  QString File;
};

// A substitute name S for the font T; either may carry a ",charset" suffix.
struct TFontSubstitute {
  QString Name;
  QString Target;
};

// Where the catalogue's system fonts come from. Tests give their own.
class TFontSource {
 public:
  virtual ~TFontSource() = default;
  // The substitutes, in the system's order.
  virtual QList<TFontSubstitute> Substitutes() const = 0;
  // The fonts registered for every user of the machine (userRoot false) or
  // for the current user only (true), in any order.
  virtual QList<TRegisteredFont> RegisteredFonts(bool userRoot) const = 0;
  // The name of the first family the system enumerates for the face name
  // (only its first 31 characters used); the face itself when there is none.
  virtual QString FontFamilyOfFace(const QString& face) const = 0;
  // True when the face's font maps Unicode characters and has at least one glyph.
  virtual bool FontHasUnicodeGlyphs(const QString& face) const = 0;
};

// The system's fonts through fontconfig (fonts under the home folder are the
// user's, the others the machine's).
const TFontSource& SystemFontSource();

// True when the first family the system enumerates for the face (first 31
// characters) has exactly that name, case ignored.
bool FontFamilyExists(const QString& face);

class TFontLst {
 public:
  TFontLst();
  ~TFontLst();
  TFontLst(const TFontLst&) = delete;
  TFontLst& operator=(const TFontLst&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  // A copy of the item; an empty record when out of range.
  TFontRec FontItems(int Index) const;
  // Replaces the item; ignored when out of range.
  void SetFontItems(int Index, const TFontRec& rec);
  // The FontName of every item in item order (rebuilt by loading and copying).
  const QStringList& FontNames() const { return FFontNames; }
  bool FontLoaded() const { return FFontLoaded; }
  const QString& DefaultFontName() const { return FDefaultFontName; }

  // Frees every item (the name list stays); the catalogue is filled again at
  // the next LoadFonts.
  void Clear();
  // Fills the catalogue once per catalogue (later calls do nothing): the
  // system's fonts and their substitutes, then the shape fonts of the CAD font
  // folder CaleCadFont (skipped when empty or missing); sorts, cuts the names
  // to MaxLenName characters (when above 0) and marks the catalogue loaded.
  // The program calls it with true, false, 31. Without a source, the system's.
  void LoadFonts(const QString& CaleCadFont, bool KeepOnlyTTF, bool KeepOnlyUnicode, int MaxLenName,
                 const TFontSource* source = nullptr);
  // Appends the items of a loaded catalogue that pass the filters.
  void CopyFrom(const TFontLst& AFontLst, bool KeepOnlyTTF, bool KeepOnlyUnicode, int MaxLenName,
                const TFontSource* source = nullptr);
  // Orders the items by family, then name (case ignored, the user's locale);
  // leaves the name list empty.
  void Sort();

  // True when an item is named so (case ignored).
  bool FindFont(const QString& FontName) const;
  // The index of the best item for a name: the name itself, for a shape font
  // name the "IC-" form and the name without ".shx", else the default font;
  // -1 only when even that is not catalogued.
  int SelectFont(const QString& FontName) const;
  // The catalogue name of SelectFont's item; the default font name when none.
  QString SearchFont(const QString& FontName) const;
  // The item named by the part before ";", else the item whose file is the
  // part after ";" (without folder, case ignored), else -1.
  int IndexOfFontNameAndFile(const QString& FontNameAndFile) const;

  QString GetSelectedFontName(int Index) const;  // empty when out of range
  QString GetSelectedFontFile(int Index) const;  // empty when out of range
  QString GetSelectedFontDraw(int Index) const;  // the default font name when out of range
  TFontType GetSelectedFontType(int Index) const;  // ftOther when out of range
  // The upper-cased "name;file" of the item; empty when out of range.
  QString GetSelectedFontNameAndFontFile(int Index) const;
  // The same for SelectFont's item of the name.
  QString GetSelectedFontNameAndFontFile(const QString& FontName) const;

  // The trimmed part before ";" without its file extension.
  static QString GetFontNameFromNameAndFile(const QString& FontNameAndFile);
  // The kind from the extension of the part after ";" (ftOther without one).
  static TFontType GetFontTypeFromNameAndFile(const QString& FontNameAndFile);
  static TFontType GetFontTypeFromFile(const QString& FontFile);

 private:
  void AddFont(const QString& name, const QString& file, const QString& draw, const QString& famy,
               TFontType type);
  void AddFontRec(const TFontRec& rec);
  int IndexOfFontName(const QString& name) const;
  int IndexOfFontFile(const QString& file) const;
  void RebuildFontNames(int MaxLenName);

  QList<TFontRec> FItems;
  QStringList FFontNames;
  bool FFontLoaded = false;
  QString FDefaultFontName = QStringLiteral("ARIAL");
};

// The process-wide catalogue (empty until loaded).
TFontLst& FontLst();
// The CAD font folder whose shape fonts were catalogued; empty until then.
QString CadFontFolder();

}  // namespace plovit
