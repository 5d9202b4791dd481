// The input of the make-UAT dialog without its widgets: its checks in their
// order (each with the field it points at, its message line and the path
// its "..." names; the CGXML files counted only once both folders are
// good), the folders kept with one closing "/", and the prefix and
// switches of "Section MakeUAT" written and read back (read by python3 too);
// then header captions broken into lines by a measure.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "UATMakeInput.h"
#include "UATWrapCaption.h"

namespace plovit::cadastre::editing {
namespace {

bool Touch(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

TEST(UatMakeInput, TheChecksInTheirOrder) {
  QTemporaryDir tmp;
  const QDir d(tmp.path());
  for (const char* sub : {"sc", "cg", "cg/deep", "empty", "acte"}) ASSERT_TRUE(d.mkpath(QString::fromLatin1(sub)));
  ASSERT_TRUE(Touch(d.filePath("cg/a.CGXML")));
  ASSERT_TRUE(Touch(d.filePath("cg/deep/b.cgxml")));
  ASSERT_TRUE(Touch(d.filePath("db.mdb")));
  const QString sc = d.filePath("sc"), cg = d.filePath("cg"), acte = d.filePath("acte"), mdb = d.filePath("db.mdb");
  const QString missing = d.filePath("none");
  struct TCase {
    const char* what;
    QString sc, cg, acte, mdb;
    TMakeUATField field;
    int line;
    QString path;
  };
  const std::vector<TCase> cases = {
      {"no sector folder", "  ", cg, acte, mdb, TMakeUATField::DirSC, 9627, {}},
      {"the sector folder missing", missing, cg, acte, mdb, TMakeUATField::DirSC, 9628, missing},
      {"a file for the sector folder", mdb, cg, acte, mdb, TMakeUATField::DirSC, 9628, mdb},
      {"no CGXML folder", sc, "", acte, mdb, TMakeUATField::DirCG, 9629, {}},
      {"the CGXML folder missing", sc, missing, acte, mdb, TMakeUATField::DirCG, 9630, missing},
      {"no CGXML file in it", sc, d.filePath("empty"), acte, mdb, TMakeUATField::DirCG, 9631, d.filePath("empty")},
      {"the deeds folder missing", sc, cg, missing, mdb, TMakeUATField::DirActe, 9632, missing},
      {"the database file missing", sc, cg, acte, missing, TMakeUATField::FisMdb, 9633, missing},
      {"a folder for the database file", sc, cg, acte, acte, TMakeUATField::FisMdb, 9633, acte},
      {"no deeds and no database: good", sc, cg, "", " ", TMakeUATField::None, 0, {}},
      {"all given: good, paths trimmed", " " + sc + " ", cg + " ", acte, mdb, TMakeUATField::None, 0, {}},
  };
  for (const TCase& c : cases) {
    TMakeUATIn in;
    in.DirSC = c.sc, in.DirCG = c.cg, in.DirActe = c.acte, in.FisMdb = c.mdb;
    const TMakeUATFault f = CheckMakeUATInput(in, nullptr);
    EXPECT_EQ(f.Field, c.field) << c.what;
    EXPECT_EQ(f.Line, c.line) << c.what;
    EXPECT_EQ(f.Path, c.path) << c.what;
    EXPECT_EQ(f.Field == TMakeUATField::None, QString::fromUtf8(f.Romanian).isEmpty()) << c.what;
  }
  // The count asked only once both folders are good, and its answer taken.
  TMakeUATIn in;
  in.DirSC = missing, in.DirCG = cg;
  int counted = 0;
  const auto count = [&](int n) {
    return [&counted, n] {
      ++counted;
      return n;
    };
  };
  EXPECT_EQ(CheckMakeUATInput(in, count(3)).Line, 9628);
  EXPECT_EQ(counted, 0);
  in.DirSC = sc;
  EXPECT_EQ(CheckMakeUATInput(in, count(0)).Line, 9631);
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(CheckMakeUATInput(in, count(2)).Field, TMakeUATField::None);
  // Listed without a count: the subfolders only when asked for.
  in.DirCG = d.filePath("cg/deep");
  in.IncludeSubdir = false;
  EXPECT_EQ(CheckMakeUATInput(in, nullptr).Field, TMakeUATField::None);
  in.DirCG = d.path();
  EXPECT_EQ(CheckMakeUATInput(in, nullptr).Line, 9631);
  in.IncludeSubdir = true;
  EXPECT_EQ(CheckMakeUATInput(in, nullptr).Field, TMakeUATField::None);
}

TEST(UatMakeInput, FoldersKeepOneClosingSlash) {
  const std::vector<std::pair<QString, QString>> cases = {
      {"", ""}, {"   ", ""}, {"/w/sc", "/w/sc/"}, {" /w/sc/ ", "/w/sc/"}, {"/", "/"}};
  for (const auto& [given, kept] : cases) EXPECT_EQ(UATFolderWithSlash(given), kept) << given.toStdString();
}

TEST(UatMakeInput, TheSectionsSwitchesWrittenAndReadBack) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir tmp;
  const QString ini = tmp.filePath(QStringLiteral("VUD.ini"));
  const TMakeUATIn defaults = ReadMakeUATOptions(ini);
  EXPECT_EQ(defaults.PrefixSC, QStringLiteral("S"));
  EXPECT_TRUE(defaults.IncludeSubdir && defaults.EvitaImobDbl && defaults.AddActe);
  EXPECT_FALSE(defaults.IncNrLucr);
  EXPECT_FALSE(WriteMakeUATOptions(QString(), defaults));

  TMakeUATIn in;
  in.PrefixSC = QStringLiteral(" Sect ");
  in.IncludeSubdir = false, in.EvitaImobDbl = false, in.AddActe = false, in.IncNrLucr = true;
  in.DirSC = QStringLiteral("/not/kept");
  ASSERT_TRUE(WriteMakeUATOptions(ini, in));
  const QString section = test::PyIniSection(ini, QStringLiteral("Section MakeUAT"));
  EXPECT_TRUE(section.contains(QStringLiteral("PrefixSC=Sect\n"))) << section.toStdString();
  EXPECT_FALSE(section.contains(QStringLiteral("not/kept"))) << section.toStdString();
  const TMakeUATIn back = ReadMakeUATOptions(ini);
  EXPECT_EQ(back.PrefixSC, QStringLiteral("Sect"));
  EXPECT_FALSE(back.IncludeSubdir || back.EvitaImobDbl || back.AddActe);
  EXPECT_TRUE(back.IncNrLucr);
  EXPECT_TRUE(back.DirSC.isEmpty());
}

TEST(UatWrapCaption, WordsFillLinesWithinTheWidth) {
  // Ten units a character.
  const auto measure = [](const QString& s) { return int(s.size()) * 10; };
  struct TCase {
    QString caption;
    int width;
    QString lines;
  };
  const std::vector<TCase> cases = {
      {"Suprafaţa din acte", 200, "Suprafaţa din acte"},
      {"Suprafaţa din acte", 130, "Suprafaţa din\nacte"},
      {"Suprafaţa din acte", 50, "Suprafaţa\ndin\nacte"},
      {"Nr.  cadastral\nvechi  al imobilului", 130, "Nr. cadastral\nvechi al\nimobilului"},
      {"", 100, ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(WrapCaptionUAT(c.caption, measure, c.width), c.lines) << c.caption.toStdString() << " in " << c.width;
}

}  // namespace
}  // namespace plovit::cadastre::editing
