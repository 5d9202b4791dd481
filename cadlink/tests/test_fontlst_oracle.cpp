// The catalogue of the system's fonts compared with fontconfig's own listing
// (fc-list): every font under its full name with its file, nothing more.
#include "FontLst.h"

#include "PlovitTest.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace plovit;

namespace {

// Full name (case folded) -> file names, from fc-list.
std::map<QString, std::set<QString>> FcListed(bool* allNamed) {
  const auto r = plovit::test::Run("fc-list", {"-f", "%{fullname[0]}\t%{file}\n"});
  EXPECT_EQ(r.exitCode, 0);
  std::map<QString, std::set<QString>> out;
  *allNamed = true;
  for (const QString& line : QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts)) {
    const QStringList f = line.split('\t');
    if (f.size() != 2) continue;
    if (f[0].isEmpty()) {
      *allNamed = false;
      continue;
    }
    out[f[0].toCaseFolded()].insert(QFileInfo(f[1]).fileName());
  }
  return out;
}

// The full name and the file of the font fontconfig shows for "Arial".
QStringList FcMatchArial() {
  const auto r = plovit::test::Run("fc-match", {"-f", "%{fullname[0]}\t%{file}", "Arial"});
  EXPECT_EQ(r.exitCode, 0);
  return QString::fromUtf8(r.out).split('\t');
}

}  // namespace

TEST(FontLstOracle, SystemFontsAsFcListShowsThem) {
  PLOVIT_REQUIRE_TOOL("fc-list");
  PLOVIT_REQUIRE_TOOL("fc-match");
  bool allNamed = true;
  const auto listed = FcListed(&allNamed);
  ASSERT_FALSE(listed.empty());

  TFontLst all;
  all.LoadFonts({}, false, false, 0);
  for (const auto& [name, files] : listed) {
    int found = -1;
    for (int k = 0; k < all.Count() && found < 0; ++k)
      if (all.FontItems(k).FontName.toCaseFolded() == name) found = k;
    ASSERT_GE(found, 0) << name.toStdString();
    const TFontRec r = all.FontItems(found);
    EXPECT_TRUE(files.count(r.FontFile)) << name.toStdString();
    const QString ext = QFileInfo(r.FontFile).suffix().toLower();
    EXPECT_EQ(r.FontType, ext == "ttf" ? ftTTF : ext == "fon" ? ftFON : ftOther) << name.toStdString();
  }
  // Nothing else is catalogued, but for the default font's stand-in.
  std::set<QString> names;
  for (const QString& n : all.FontNames()) names.insert(n.toCaseFolded());
  const bool arialInstalled = listed.count("arial") > 0;
  if (allNamed) {
    EXPECT_EQ(names.size(), listed.size() + (arialInstalled ? 0 : 1));
  }

  // The program's catalogue: TrueType files only, names cut to 31 characters.
  TFontLst ttf;
  ttf.LoadFonts({}, true, false, 31);
  std::set<QString> ttfListed, ttfNames;
  for (const auto& [name, files] : listed)
    for (const QString& f : files)
      if (f.endsWith(".ttf", Qt::CaseInsensitive)) ttfListed.insert(name.left(31));
  // The default font's stand-in, when it is a ".ttf" font.
  if (!arialInstalled && FcMatchArial().value(1).endsWith(".ttf", Qt::CaseInsensitive)) ttfListed.insert("arial");
  EXPECT_GT(ttf.Count(), 0);
  for (int k = 0; k < ttf.Count(); ++k) {
    const TFontRec r = ttf.FontItems(k);
    EXPECT_EQ(r.FontType, ftTTF) << r.FontName.toStdString();
    EXPECT_LE(r.FontName.size(), 31);
    ttfNames.insert(r.FontName.toCaseFolded());
  }
  if (allNamed) {
    EXPECT_EQ(ttfNames, ttfListed);
  }
}

TEST(FontLstOracle, FamilyOfAFaceAsFcListShowsIt) {
  PLOVIT_REQUIRE_TOOL("fc-list");
  for (const char* face : {"dejavu sans", "DEJAVU SERIF", "DejaVu Sans Mono"}) {
    const auto r = plovit::test::Run("fc-list", {"-f", "%{family[0]}\n", QStringLiteral(":family=%1").arg(face)});
    ASSERT_EQ(r.exitCode, 0);
    const QString first = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts).value(0);
    ASSERT_FALSE(first.isEmpty()) << face;
    EXPECT_EQ(SystemFontSource().FontFamilyOfFace(face), first) << face;
    EXPECT_TRUE(FontFamilyExists(face)) << face;
  }
}

TEST(FontLstOracle, DefaultFontIsWhatFcMatchShowsForIt) {
  PLOVIT_REQUIRE_TOOL("fc-match");
  const QStringList m = FcMatchArial();
  ASSERT_EQ(m.size(), 2);
  TFontLst l;
  l.LoadFonts({}, true, false, 31);
  if (!m[1].endsWith(".ttf", Qt::CaseInsensitive)) GTEST_SKIP() << "fontconfig shows Arial in a font that is not .ttf";
  const int i = l.SelectFont("No Such Face");
  ASSERT_GE(i, 0);
  EXPECT_EQ(i, l.SelectFont("romans.shx"));
  EXPECT_EQ(l.GetSelectedFontName(i).toUpper(), "ARIAL");
  EXPECT_EQ(l.GetSelectedFontFile(i), QFileInfo(m[1]).fileName());
  EXPECT_EQ(l.GetSelectedFontDraw(i), m[0]);
}
