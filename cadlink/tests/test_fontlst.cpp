// The font catalogue over a font source of the test's own and a CAD font
// folder of tiny shape files: filters, names, substitutes, shape fonts and
// their screen fonts, the fall-backs of font choice texts.
#include "FontLst.h"

#include "PlovitTest.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace plovit;

namespace {

class FakeSource : public TFontSource {
 public:
  QList<TFontSubstitute> subs;
  QList<TRegisteredFont> machine, user;
  std::map<QString, QString> families;  // face -> family
  QStringList unicode;                  // faces with Unicode glyphs

  QList<TFontSubstitute> Substitutes() const override { return subs; }
  QList<TRegisteredFont> RegisteredFonts(bool userRoot) const override { return userRoot ? user : machine; }
  QString FontFamilyOfFace(const QString& face) const override {
    const auto it = families.find(face);
    return it == families.end() ? face : it->second;
  }
  bool FontHasUnicodeGlyphs(const QString& face) const override { return unicode.contains(face); }
};

const QString kLong = QStringLiteral("Very Long Font Name With Forty Chars 123");  // 40 characters

FakeSource Source() {
  FakeSource s;
  s.machine = {{"Arial Bold (TrueType)", "C:\\Windows\\Fonts\\arialbd.ttf"},
               {"Arial (TrueType)", "arial.ttf"},
               {"Courier (VGA res)", "COURE.FON"},
               {"Cambria & Cambria Math (TrueType)", "cambria.ttc"},
               {"IC-romans (TrueType)", "/usr/share/fonts/ic-romans.ttf"},
               {"Old Sans Bold (TrueType)", "oldsansbd.ttf"},
               {kLong + " (TrueType)", "long.ttf"}};
  s.user = {{"Zeta (TrueType)", "/home/u/.fonts/zeta.TTF"}};
  s.subs = {{"Helvetica", "Arial"}, {"Arial CE,238", "Arial,238"}, {"Old Sans", "Arial"}, {"Ghost", "Nowhere"}};
  s.families = {{"Arial Bold", "Arial"}, {"Old Sans Bold", "Old Sans"}};
  s.unicode = {"Arial", "Courier"};
  return s;
}

// A CAD font folder: two shape fonts, a file of another kind and a folder
// whose name looks like a shape font.
void MakeCadFolder(const QString& dir) {
  for (const char* name : {"romans.shx", "TXT.SHX", "notes.txt"}) {
    QFile f(dir + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("AutoCAD-86 shapes 1.0\r\n\x1a");
  }
  ASSERT_TRUE(QDir(dir).mkdir("sub.shx"));
}

int Index(const TFontLst& l, const QString& name) { return l.FontNames().indexOf(name); }

}  // namespace

TEST(FontLst, LoadsRegisteredSubstituteAndShapeFonts) {
  QTemporaryDir dir;
  MakeCadFolder(dir.path());
  const FakeSource src = Source();
  TFontLst l;
  l.LoadFonts(dir.path(), true, false, 31, &src);
  ASSERT_TRUE(l.FontLoaded());
  EXPECT_EQ(CadFontFolder(), dir.path());

  // Sorted by family, then name; the name list follows the items.
  const QStringList expected = {"Arial", "Arial Bold", "Arial CE", "Helvetica", "IC-romans", "Old Sans Bold",
                                "romans.shx", "TXT.SHX", kLong.left(31), "Zeta"};
  EXPECT_EQ(l.FontNames(), expected);
  ASSERT_EQ(l.Count(), expected.size());
  for (int i = 0; i < l.Count(); ++i) EXPECT_EQ(l.FontItems(i).FontName, expected[i]);

  struct Row {
    QString name, file, draw, famy;
    TFontType type;
  };
  for (const Row& r : {Row{"Arial Bold", "arialbd.ttf", "Arial Bold", "Arial", ftTTF},
                       // an alias of a font it stands for
                       Row{"Helvetica", "arial.ttf", "Arial", "Helvetica", ftTTF},
                       Row{"Arial CE", "arial.ttf", "Arial", "Arial CE", ftTTF},
                       // a name beginning with a substitute takes the file of the font it stands for
                       Row{"Old Sans Bold", "arialbd.ttf", "Arial Bold", "Old Sans", ftTTF},
                       // a shape font is shown in its look-alike, else in the default font
                       Row{"romans.shx", "romans.shx", "IC-romans", "romans.shx", ftSHX},
                       Row{"TXT.SHX", "TXT.SHX", "ARIAL", "TXT.SHX", ftSHX},
                       Row{"Zeta", "zeta.TTF", "Zeta", "Zeta", ftTTF}}) {
    const TFontRec rec = l.FontItems(Index(l, r.name));
    EXPECT_EQ(rec.FontFile, r.file) << r.name.toStdString();
    EXPECT_EQ(rec.FontDraw, r.draw) << r.name.toStdString();
    EXPECT_EQ(rec.FontFamy, r.famy) << r.name.toStdString();
    EXPECT_EQ(rec.FontType, r.type) << r.name.toStdString();
  }
  // The collection and the bitmap font are left out, as are "Old Sans" (names
  // began with it) and "Ghost" (its font is not catalogued).
  for (const char* absent : {"Courier", "Cambria & Cambria Math", "Old Sans", "Ghost", "notes.txt", "sub.shx"})
    EXPECT_FALSE(l.FindFont(absent)) << absent;

  // Loaded once: a second call with another folder changes nothing.
  QTemporaryDir other;
  QFile(other.path() + "/extra.shx").open(QIODevice::WriteOnly);
  l.LoadFonts(other.path(), false, false, 0, &src);
  EXPECT_EQ(l.FontNames(), expected);
  EXPECT_EQ(CadFontFolder(), dir.path());
}

TEST(FontLst, FiltersOfLoadingAndCopying) {
  const FakeSource src = Source();
  TFontLst all;
  all.LoadFonts(QStringLiteral("/no/such/folder"), false, false, 0, &src);
  EXPECT_EQ(all.GetSelectedFontType(Index(all, "Courier")), ftFON);
  EXPECT_EQ(all.GetSelectedFontType(Index(all, "Cambria & Cambria Math")), ftOther);
  EXPECT_TRUE(all.FindFont(kLong));  // no cut with 0

  TFontLst uni;
  uni.LoadFonts({}, true, true, 31, &src);  // the Unicode test alone decides
  EXPECT_EQ(uni.FontNames(), (QStringList{"Arial", "Arial CE", "Courier", "Helvetica", "Old Sans"}));

  // Copying: only ".ttf" files, names cut to 5 characters; shape fonts never
  // pass the Unicode filter.
  QTemporaryDir dir;
  MakeCadFolder(dir.path());
  TFontLst withShx;
  withShx.LoadFonts(dir.path(), false, false, 31, &src);
  TFontLst ttf;
  ttf.CopyFrom(withShx, true, false, 5, &src);
  EXPECT_TRUE(ttf.FontLoaded());
  EXPECT_FALSE(ttf.FontNames().contains("romans.shx"));
  EXPECT_FALSE(ttf.FontNames().contains("Couri"));
  EXPECT_TRUE(ttf.FontNames().contains("Arial"));
  EXPECT_TRUE(ttf.FontNames().contains("Very "));
  TFontLst u;
  u.CopyFrom(withShx, false, true, 0, &src);
  for (const QString& n : u.FontNames()) EXPECT_NE(TFontLst::GetFontTypeFromFile(n), ftSHX);
  EXPECT_TRUE(u.FindFont("Courier"));

  TFontLst none, empty;
  none.CopyFrom(empty, false, false, 31, &src);  // an unloaded catalogue gives nothing
  EXPECT_FALSE(none.FontLoaded());
  EXPECT_EQ(none.Count(), 0);
}

TEST(FontLst, SelectingFontsAndChoiceTexts) {
  QTemporaryDir dir;
  MakeCadFolder(dir.path());
  const FakeSource src = Source();
  TFontLst l;
  l.LoadFonts(dir.path(), true, false, 31, &src);
  const int arial = Index(l, "Arial"), romans = Index(l, "romans.shx"), ic = Index(l, "IC-romans");

  struct Row {
    const char* name;
    int expected;
  };
  for (const Row& r : {Row{"arial", arial}, Row{"ROMANS.SHX", romans},
                       // "IC-" taken off gives the shape font itself
                       Row{"IC-romans.shx", romans},
                       Row{"romand.shx", arial}, Row{"Unknown Face", arial}, Row{".shx", arial}})
    EXPECT_EQ(l.SelectFont(r.name), r.expected) << r.name;
  EXPECT_EQ(l.SearchFont("unknown"), "Arial");
  EXPECT_EQ(l.GetSelectedFontNameAndFontFile(arial), "ARIAL;ARIAL.TTF");
  EXPECT_EQ(l.GetSelectedFontNameAndFontFile(QStringLiteral("romans.shx")), "ROMANS.SHX;ROMANS.SHX");

  // Without the shape font, IC-romans.shx and romans.shx find the look-alike
  // through the name without extension.
  FakeSource noShx = Source();
  TFontLst w;
  w.LoadFonts({}, true, false, 31, &noShx);
  EXPECT_EQ(w.SelectFont("IC-romans.shx"), w.FontNames().indexOf("IC-romans"));
  EXPECT_EQ(w.SelectFont("ROMANS.SHX"), w.FontNames().indexOf("IC-romans"));
  EXPECT_GE(ic, 0);

  // Without the default font there is no fall-back.
  FakeSource bare;
  bare.machine = {{"Zeta (TrueType)", "zeta.ttf"}};
  TFontLst z;
  z.LoadFonts({}, true, false, 31, &bare);
  EXPECT_EQ(z.SelectFont("romans.shx"), -1);
  EXPECT_EQ(z.SearchFont("romans.shx"), "ARIAL");
  EXPECT_EQ(z.GetSelectedFontNameAndFontFile(QStringLiteral("romans.shx")), "");

  // Choice texts: the name first, then the file without folder.
  EXPECT_EQ(l.IndexOfFontNameAndFile("ARIAL;whatever.ttf"), arial);
  EXPECT_EQ(l.IndexOfFontNameAndFile("Renamed;D:\\Fonts\\ARIALBD.TTF"), Index(l, "Arial Bold"));
  EXPECT_EQ(l.IndexOfFontNameAndFile("ROMANS.SHX;ROMANS.SHX"), romans);
  EXPECT_EQ(l.IndexOfFontNameAndFile("Nothing;none.ttf"), -1);
  EXPECT_EQ(l.IndexOfFontNameAndFile("Nothing;"), -1);

  // Out of range.
  EXPECT_EQ(l.GetSelectedFontName(-1), "");
  EXPECT_EQ(l.GetSelectedFontFile(l.Count()), "");
  EXPECT_EQ(l.GetSelectedFontDraw(99), "ARIAL");
  EXPECT_EQ(l.GetSelectedFontType(-5), ftOther);
  EXPECT_EQ(l.GetSelectedFontNameAndFontFile(-1), "");
  EXPECT_EQ(l.FontItems(-1).FontName, "");
  l.SetFontItems(l.Count(), {"X", "x.ttf", "X", "X", ftTTF});
  EXPECT_FALSE(l.FindFont("X"));
  l.SetFontItems(arial, {"X", "x.ttf", "X", "X", ftTTF});
  EXPECT_EQ(l.GetSelectedFontFile(arial), "x.ttf");
}

TEST(FontLst, ChoiceTextParts) {
  EXPECT_EQ(TFontLst::GetFontNameFromNameAndFile("ROMANS.SHX;ROMANS.SHX"), "ROMANS");
  EXPECT_EQ(TFontLst::GetFontNameFromNameAndFile(" Arial ;ARIAL.TTF"), "Arial");
  EXPECT_EQ(TFontLst::GetFontNameFromNameAndFile("Times New Roman"), "Times New Roman");
  struct Row {
    const char* text;
    TFontType type;
  };
  for (const Row& r : {Row{"ROMANS.SHX", ftOther}, Row{"romans;romans.Shx", ftSHX}, Row{"Arial;arial.ttf", ftTTF},
                       Row{"Courier;C:\\W\\COURE.FON", ftFON}, Row{"Cambria;cambria.ttc", ftOther},
                       Row{"Arial;", ftOther}})
    EXPECT_EQ(TFontLst::GetFontTypeFromNameAndFile(r.text), r.type) << r.text;
  EXPECT_EQ(TFontLst::GetFontTypeFromFile("/usr/share/fonts/x.TTF"), ftTTF);
  EXPECT_EQ(TFontLst::GetFontTypeFromFile("noext"), ftOther);
}

TEST(FontLst, FontPropertiesToAndFromAFont) {
  TFontProp p{"DejaVu Serif", 14, true, true, true, 0x00FF8000};  // blue 255, green 128, red 0
  QFont f;
  QColor c(Qt::black);
  AssignFontProp(p, f, &c);
  EXPECT_EQ(f.family(), "DejaVu Serif");
  EXPECT_EQ(f.pointSize(), 14);
  EXPECT_TRUE(f.bold() && f.italic());
  EXPECT_EQ(c, QColor(0, 128, 255));
  const TFontProp back = FontPropFromFont(&f, c);
  EXPECT_EQ(back.Name, p.Name);
  EXPECT_EQ(back.Size, 14);
  EXPECT_TRUE(back.IsBold && back.IsItalic && back.HasColor);
  EXPECT_EQ(back.Color, p.Color);
  // Without the colour flag the colour stays; without a font the record is empty.
  p.HasColor = false;
  QColor keep(Qt::red);
  AssignFontProp(p, f, &keep);
  EXPECT_EQ(keep, QColor(Qt::red));
  const TFontProp none = FontPropFromFont(nullptr, keep);
  EXPECT_TRUE(none.Name.isEmpty());
  EXPECT_FALSE(none.HasColor);
}
