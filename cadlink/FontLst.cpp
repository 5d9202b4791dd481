#include "FontLst.h"

#include <QCollator>
#include <QColor>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QFont>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <optional>

namespace plovit {

namespace {

QString& CadFontFolderRef() {
  static QString folder;
  return folder;
}

// The file name part of a text that may name a folder too ("/" or "\").
QString FileNamePart(const QString& text) {
  const qsizetype p = std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'));
  return p < 0 ? text : text.mid(p + 1);
}

// The text up to its first ",": a substitute's character-set suffix dropped.
QString BeforeComma(const QString& text) {
  const qsizetype p = text.indexOf(u',');
  return p < 0 ? text : text.left(p);
}

// A registered name without the parenthesised kind that follows a blank.
QString WithoutKindSuffix(const QString& name) {
  const qsizetype p = name.indexOf(QStringLiteral(" ("));
  return p < 0 ? name : name.left(p);
}

// The shape-font partner of a name: "IC-" added, or taken off when present.
QString IcPartner(const QString& name) {
  if (name.startsWith(QStringLiteral("IC-"), Qt::CaseInsensitive)) return name.mid(3);
  return QStringLiteral("IC-") + name;
}

QCollator& UserCollator() {
  static QCollator collator = [] {
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator;
}

// ----- fontconfig ---------------------------------------------------------

QString FcText(FcPattern* p, const char* object, int index) {
  FcChar8* s = nullptr;
  if (FcPatternGetString(p, object, index, &s) != FcResultMatch || !s) return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(s));
}

// The fonts fontconfig lists for one string property, with the given objects.
// The caller destroys the set.
FcFontSet* FcList(const char* object, const QString& value, FcObjectSet* os) {
  FcPattern* pat = FcPatternCreate();
  if (object) {
    const QByteArray v = value.toUtf8();
    FcPatternAddString(pat, object, reinterpret_cast<const FcChar8*>(v.constData()));
  }
  FcFontSet* fs = FcFontList(nullptr, pat, os);
  FcPatternDestroy(pat);
  FcObjectSetDestroy(os);
  return fs;
}

// fontconfig compares family names without blanks and case.
QString FamilyKey(QString name) { return name.remove(u' ').toCaseFolded(); }

// The name of the first family listed for the face (its first 31 characters).
// The families are read from fontconfig once: the catalogue asks for every
// font, and one listing per font would grow with the square of their number.
std::optional<QString> FcFirstFamily(const QString& face) {
  static const QHash<QString, QString> families = [] {
    QHash<QString, QString> h;
    FcFontSet* fs = FcList(nullptr, {}, FcObjectSetBuild(FC_FAMILY, nullptr));
    if (!fs) return h;
    for (int i = 0; i < fs->nfont; ++i)
      for (int k = 0;; ++k) {
        // A font may carry its family in several languages.
        const QString name = FcText(fs->fonts[i], FC_FAMILY, k);
        if (name.isEmpty()) break;
        const QString key = FamilyKey(name);
        if (!h.contains(key)) h.insert(key, name);
      }
    FcFontSetDestroy(fs);
    return h;
  }();
  const QString f = face.left(kMaxFaceLen);
  if (f.trimmed().isEmpty()) return std::nullopt;
  const auto it = families.constFind(FamilyKey(f));
  if (it == families.constEnd()) return std::nullopt;
  return *it;
}

bool HasGlyphs(FcPattern* p) {
  FcCharSet* cs = nullptr;
  return FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) == FcResultMatch && cs && FcCharSetCount(cs) > 0;
}

class TFcFontSource final : public TFontSource {
 public:
  // fontconfig keeps no list of substitute names a program could read. The
  // one name every choice falls back to, the default font, gets the font that
  // fontconfig shows for it when no family of that name is installed, so that
  // the fall-backs end at a catalogued font.
  QList<TFontSubstitute> Substitutes() const override {
    const QString def = QStringLiteral("Arial");
    if (FcFirstFamily(def)) return {};
    const QByteArray d = def.toUtf8();
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(d.constData()));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (!match) return {};
    const QString target = FcText(match, FC_FULLNAME, 0);
    FcPatternDestroy(match);
    if (target.isEmpty()) return {};
    return {{def, target}};
  }

  QList<TRegisteredFont> RegisteredFonts(bool userRoot) const override {
    QList<TRegisteredFont> out;
    FcFontSet* fs = FcList(nullptr, {}, FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_FILE, nullptr));
    if (!fs) return out;
    const QString home = QDir::homePath() + u'/';
    QSet<QString> seen;
    for (int i = 0; i < fs->nfont; ++i) {
      FcPattern* p = fs->fonts[i];
      const QString file = FcText(p, FC_FILE, 0);
      if (file.isEmpty() || file.startsWith(home) != userRoot) continue;
      QString name = FcText(p, FC_FULLNAME, 0);
      if (name.isEmpty()) {
        name = FcText(p, FC_FAMILY, 0);
        const QString style = FcText(p, FC_STYLE, 0);
        if (!style.isEmpty() && style.compare(u"Regular", Qt::CaseInsensitive) != 0 &&
            style.compare(u"Book", Qt::CaseInsensitive) != 0)
          name += u' ' + style;
      }
      // A name is registered once per root, like a value of a registry key.
      if (name.isEmpty() || seen.contains(name.toCaseFolded())) continue;
      seen.insert(name.toCaseFolded());
      out.push_back({name, file});
    }
    FcFontSetDestroy(fs);
    return out;
  }

  QString FontFamilyOfFace(const QString& face) const override {
    return FcFirstFamily(face).value_or(face);
  }

  bool FontHasUnicodeGlyphs(const QString& face) const override {
    const QString f = face.left(kMaxFaceLen);
    bool found = false, has = false;
    for (const char* object : {FC_FAMILY, FC_FULLNAME}) {
      FcFontSet* fs = FcList(object, f, FcObjectSetBuild(FC_CHARSET, nullptr));
      if (!fs) continue;
      for (int i = 0; i < fs->nfont && !has; ++i) {
        found = true;
        has = HasGlyphs(fs->fonts[i]);
      }
      FcFontSetDestroy(fs);
      if (found) return has;
    }
    // A face that is not installed is shown in the system's substitute for it.
    const QByteArray fu = f.toUtf8();
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(fu.constData()));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (!match) return false;
    has = HasGlyphs(match);
    FcPatternDestroy(match);
    return has;
  }
};

}  // namespace

const TFontSource& SystemFontSource() {
  static const TFcFontSource source;
  return source;
}

bool FontFamilyExists(const QString& face) {
  const std::optional<QString> family = FcFirstFamily(face);
  return family && family->compare(face, Qt::CaseInsensitive) == 0;
}

// ----- TFontProp ----------------------------------------------------------

void AssignFontProp(const TFontProp& prop, QFont& font, QColor* color) {
  font.setFamily(prop.Name);
  if (prop.Size > 0) font.setPointSize(prop.Size);
  font.setBold(prop.IsBold);
  font.setItalic(prop.IsItalic);
  if (prop.HasColor && color)
    *color = QColor(prop.Color & 0xFF, (prop.Color >> 8) & 0xFF, (prop.Color >> 16) & 0xFF);
}

TFontProp FontPropFromFont(const QFont* font, const QColor& color) {
  TFontProp p;
  if (!font) return p;
  p.Name = font->family();
  p.Size = font->pointSize() > 0 ? font->pointSize() : qRound(font->pointSizeF());
  p.IsBold = font->bold();
  p.IsItalic = font->italic();
  p.HasColor = true;
  p.Color = static_cast<uint32_t>(color.red()) | static_cast<uint32_t>(color.green()) << 8 |
            static_cast<uint32_t>(color.blue()) << 16;
  return p;
}

// ----- TFontLst -----------------------------------------------------------

TFontLst::TFontLst() = default;
TFontLst::~TFontLst() = default;

TFontRec TFontLst::FontItems(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  return FItems[Index];
}

void TFontLst::SetFontItems(int Index, const TFontRec& rec) {
  if (Index < 0 || Index >= Count()) return;
  FItems[Index] = rec;
}

void TFontLst::Clear() {
  FItems.clear();
  FFontLoaded = false;
}

void TFontLst::AddFont(const QString& name, const QString& file, const QString& draw, const QString& famy,
                       TFontType type) {
  FItems.push_back({name, file, draw, famy, type});
}

void TFontLst::AddFontRec(const TFontRec& rec) { FItems.push_back(rec); }

int TFontLst::IndexOfFontName(const QString& name) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[i].FontName.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int TFontLst::IndexOfFontFile(const QString& file) const {
  const QString f = FileNamePart(file);
  for (int i = 0; i < Count(); ++i)
    if (FileNamePart(FItems[i].FontFile).compare(f, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void TFontLst::RebuildFontNames(int MaxLenName) {
  FFontNames.clear();
  for (TFontRec& r : FItems) {
    if (MaxLenName > 0 && r.FontName.size() > MaxLenName) r.FontName.truncate(MaxLenName);
    FFontNames << r.FontName;
  }
}

void TFontLst::Sort() {
  FFontNames.clear();
  const QCollator& c = UserCollator();
  std::stable_sort(FItems.begin(), FItems.end(), [&c](const TFontRec& a, const TFontRec& b) {
    const int f = c.compare(a.FontFamy, b.FontFamy);
    if (f != 0) return f < 0;
    return c.compare(a.FontName, b.FontName) < 0;
  });
}

void TFontLst::LoadFonts(const QString& CaleCadFont, bool KeepOnlyTTF, bool KeepOnlyUnicode, int MaxLenName,
                         const TFontSource* source) {
  if (FFontLoaded) return;
  const TFontSource& src = source ? *source : SystemFontSource();

  QList<TFontSubstitute> subs;
  for (const TFontSubstitute& s : src.Substitutes()) {
    const QString name = BeforeComma(s.Name), target = BeforeComma(s.Target);
    if (!name.isEmpty() && !target.isEmpty()) subs.push_back({name, target});
  }

  // The registered fonts, the machine's and then the user's, each by name.
  for (const bool userRoot : {false, true}) {
    QList<TRegisteredFont> fonts = src.RegisteredFonts(userRoot);
    const QCollator& c = UserCollator();
    std::stable_sort(fonts.begin(), fonts.end(),
                     [&c](const TRegisteredFont& a, const TRegisteredFont& b) { return c.compare(a.Name, b.Name) < 0; });
    for (const TRegisteredFont& f : fonts) {
      const QString file = FileNamePart(f.File);
      // Only ".ttf" and ".fon" files have a kind of their own here.
      const TFontType type = GetFontTypeFromFile(file);
      const TFontType kind = (type == ftTTF || type == ftFON) ? type : ftOther;
      const QString name = WithoutKindSuffix(f.Name);
      if (name.isEmpty()) continue;
      // With KeepOnlyUnicode the Unicode test alone decides.
      if (KeepOnlyUnicode ? !src.FontHasUnicodeGlyphs(name) : KeepOnlyTTF && kind != ftTTF) continue;
      AddFont(name, file, name, src.FontFamilyOfFace(name), kind);
    }
  }

  // Substitute names as aliases of the fonts they stand for.
  if (Count() > 0) {
    for (const TFontSubstitute& s : subs) {
      const int n = Count();
      bool begun = false;
      for (int i = 0; i < n; ++i) {
        if (!FItems[i].FontName.startsWith(s.Name, Qt::CaseInsensitive)) continue;
        begun = true;
        const int j = IndexOfFontName(s.Target + FItems[i].FontName.mid(s.Name.size()));
        if (j < 0) continue;
        FItems[i].FontFile = FItems[j].FontFile;
        FItems[i].FontDraw = FItems[j].FontDraw;
        FItems[i].FontType = FItems[j].FontType;
      }
      if (!begun) {
        const int j = IndexOfFontName(s.Target);
        if (j >= 0) {
          TFontRec r = FItems[j];
          r.FontName = s.Name;
          r.FontFamy = s.Name;
          AddFontRec(r);
        }
      }
    }
  }

  // The shape fonts of the CAD font folder, shown on screen by their system
  // look-alike when one is catalogued.
  if (!CaleCadFont.isEmpty() && QDir(CaleCadFont).exists()) {
    QDir dir(CaleCadFont);
    const QStringList files =
        dir.entryList({QStringLiteral("*.shx")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& n : files) {
      QString draw = FDefaultFontName;
      if (n.size() > 4) {
        const QString b = n.left(n.size() - 4);
        int j = IndexOfFontName(b);
        if (j < 0 || FItems[j].FontType == ftSHX) j = IndexOfFontName(IcPartner(b));
        if (j >= 0 && FItems[j].FontType != ftSHX) draw = FItems[j].FontDraw;
      }
      AddFont(n, n, draw, n, ftSHX);
    }
    CadFontFolderRef() = CaleCadFont;
  }

  Sort();
  RebuildFontNames(MaxLenName);
  FFontLoaded = true;
}

void TFontLst::CopyFrom(const TFontLst& AFontLst, bool KeepOnlyTTF, bool KeepOnlyUnicode, int MaxLenName,
                        const TFontSource* source) {
  if (!AFontLst.FFontLoaded || AFontLst.Count() == 0) return;
  const TFontSource& src = source ? *source : SystemFontSource();
  const QList<TFontRec> items = AFontLst.FItems;  // a copy: the source may be this catalogue
  for (const TFontRec& r : items) {
    if (KeepOnlyUnicode) {
      if (GetFontTypeFromFile(r.FontFile) == ftSHX || !src.FontHasUnicodeGlyphs(r.FontName)) continue;
    } else if (KeepOnlyTTF && GetFontTypeFromFile(r.FontFile) != ftTTF) {
      continue;
    }
    AddFontRec(r);
  }
  RebuildFontNames(MaxLenName);
  FFontLoaded = Count() > 0;
}

bool TFontLst::FindFont(const QString& FontName) const { return IndexOfFontName(FontName) >= 0; }

int TFontLst::SelectFont(const QString& FontName) const {
  const QString u = FontName.toUpper();
  int j = IndexOfFontName(u);
  if (j >= 0) return j;
  if (u.size() > 4 && u.endsWith(QStringLiteral(".SHX"))) {
    j = IndexOfFontName(IcPartner(u));
    if (j >= 0) return j;
    const QString b = u.left(u.size() - 4);
    j = IndexOfFontName(b);
    if (j >= 0) return j;
    j = IndexOfFontName(IcPartner(b));
    if (j >= 0) return j;
  }
  return IndexOfFontName(FDefaultFontName);
}

QString TFontLst::SearchFont(const QString& FontName) const {
  const int j = SelectFont(FontName);
  return j < 0 ? FDefaultFontName : FItems[j].FontName;
}

int TFontLst::IndexOfFontNameAndFile(const QString& FontNameAndFile) const {
  const qsizetype p = FontNameAndFile.indexOf(u';');
  const QString name = p < 0 ? FontNameAndFile : FontNameAndFile.left(p);
  const int j = IndexOfFontName(name);
  if (j >= 0 || p < 0) return j;
  const QString file = FontNameAndFile.mid(p + 1);
  return file.isEmpty() ? -1 : IndexOfFontFile(file);
}

QString TFontLst::GetSelectedFontName(int Index) const {
  return Index < 0 || Index >= Count() ? QString() : FItems[Index].FontName;
}

QString TFontLst::GetSelectedFontFile(int Index) const {
  return Index < 0 || Index >= Count() ? QString() : FItems[Index].FontFile;
}

QString TFontLst::GetSelectedFontDraw(int Index) const {
  return Index < 0 || Index >= Count() ? FDefaultFontName : FItems[Index].FontDraw;
}

TFontType TFontLst::GetSelectedFontType(int Index) const {
  return Index < 0 || Index >= Count() ? ftOther : FItems[Index].FontType;
}

QString TFontLst::GetSelectedFontNameAndFontFile(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  return (FItems[Index].FontName + u';' + FItems[Index].FontFile).toUpper();
}

QString TFontLst::GetSelectedFontNameAndFontFile(const QString& FontName) const {
  return GetSelectedFontNameAndFontFile(SelectFont(FontName));
}

QString TFontLst::GetFontNameFromNameAndFile(const QString& FontNameAndFile) {
  const qsizetype p = FontNameAndFile.indexOf(u';');
  const QString name = (p < 0 ? FontNameAndFile : FontNameAndFile.left(p)).trimmed();
  const qsizetype dot = name.lastIndexOf(u'.');
  const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  return dot > slash ? name.left(dot) : name;
}

TFontType TFontLst::GetFontTypeFromNameAndFile(const QString& FontNameAndFile) {
  const qsizetype p = FontNameAndFile.indexOf(u';');
  return p < 0 ? ftOther : GetFontTypeFromFile(FontNameAndFile.mid(p + 1));
}

TFontType TFontLst::GetFontTypeFromFile(const QString& FontFile) {
  const QString f = FileNamePart(FontFile.trimmed());
  const qsizetype dot = f.lastIndexOf(u'.');
  if (dot < 0) return ftOther;
  const QString ext = f.mid(dot + 1);
  if (ext.compare(u"ttf", Qt::CaseInsensitive) == 0) return ftTTF;
  if (ext.compare(u"fon", Qt::CaseInsensitive) == 0) return ftFON;
  if (ext.compare(u"shx", Qt::CaseInsensitive) == 0) return ftSHX;
  return ftOther;
}

TFontLst& FontLst() {
  static TFontLst list;
  return list;
}

QString CadFontFolder() { return CadFontFolderRef(); }

}  // namespace plovit
