// Names of generated files: every cleaning step, the attributes placed in
// number order with the first holder and deed, texts placed once, each file
// type's default name; the work number read back from names made by the
// program's format and by the form series, and from foreign names.
#include <gtest/gtest.h>

#include "DocWorkKit.h"
#include "AttribPlain.h"
#include "FileNames.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre::docwork;

namespace {

class FileNamesTest : public cadastre::perstest::PersonsTest {
 protected:
  void SetUp() override {
    PersonsTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    ini = dir.filePath(QStringLiteral("VUD.ini"));
    SetTextSeparators(QStringLiteral(","), QStringLiteral(","), QString::fromUtf8("şi"), QStringLiteral(" "),
                      QStringLiteral("-"));
  }
  QTemporaryDir dir;
  QString ini;
};

QString FnU(const char* s) { return QString::fromUtf8(s); }

TEST(FileNamesClean, EveryStep) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {" - a - ", "a"},
      {"a/b\\c", "a-b-c"},
      // Double blanks collapse three times over: eleven blanks leave two.
      {"x (-) ( - ) () [-] [ - ] [] {-} { - } {} y", "x  y"},
      {"a        b", "a b"},
      {"  - a -  ", "a"},
      {"- - a", "- a"},
      {"a:b?c*d\"e<f>g|h", "a.b.cxd'e[f]g-h"},
      {"(x)", "(x)"},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanGeneratedFileName(FnU(c.in)), FnU(c.out)) << c.in;
}

TEST_F(FileNamesTest, FormatsFilled) {
  TDocWork w(QStringLiteral("12/2024"), {QStringLiteral("P1/2"), QStringLiteral("P3")}, 2024, ini);
  const TAttribInterpret& a = *w.ai;
  QString parc = AtribRtfToPlain(a.GetStrAtrib(atTOT_PARC_FIS, {}, 0));
  parc.replace(u'/', u'-');
  EXPECT_TRUE(parc.contains(QStringLiteral("P1-2"))) << parc.toStdString();
  // An empty format gives the model file unchanged, not cleaned.
  EXPECT_EQ(GetFilteredFileName(a, QStringLiteral("a/b: c"), QString()), QStringLiteral("a/b: c"));
  EXPECT_EQ(GetFilteredFileName(a, {}, QStringLiteral("SER_TOT_AUT (NR_LUCR - AN_LUCR) - (TOT_PARC_FIS)")),
            QStringLiteral("RO-B-F 0123 (12-2024 - 2024) - (") + parc + u')');
  EXPECT_EQ(GetFilteredFileName(a, QStringLiteral("Memoriu"), QStringLiteral("NUME_MODEL ()")),
            QStringLiteral("Memoriu"));
  // The first holder and the first deed.
  EXPECT_EQ(GetFilteredFileName(a, {}, QStringLiteral("NUME_PREN_PERS_1 - ACT_1: x?")),
            QStringLiteral("Zamfir Ion - ") +
                CleanGeneratedFileName(cadastre::perstest::MakeDeed(2, QStringLiteral("20"), 45000, FnU("BNP Ionescu"))
                                           .GetText(true, false, true, false)) +
                QStringLiteral(". x."));
  // A format without names is only cleaned.
  EXPECT_EQ(GetFilteredFileName(a, {}, QStringLiteral(" - Plan () - ")), QStringLiteral("Plan"));
}

TEST_F(FileNamesTest, PlacedTextsAreNotSearchedAgainAndOrderHolds) {
  TDocWork w(QStringLiteral("7"), {}, 2024, ini);
  // A surveyor whose name holds attribute names, and RTF's own characters.
  TPersAut aut = w.aut;
  aut.Nume = QStringLiteral("NR_LUCR {x}\\y AN_LUCR");
  TAttribInterpret a(aut, nullptr, nullptr, nullptr, QStringLiteral("7"), {}, {}, 0, 0, false, false, false, false, 2,
                     w.info);
  a.SetIniFileName(ini);
  a.LoadAllAtribFromIniFile();
  EXPECT_EQ(GetFilteredFileName(a, {}, QStringLiteral("NR_LUCR NUME_AUT")), QStringLiteral("7 NR_LUCR {x}-y AN_LUCR"));
  // Names the user configured: the lower number is placed first, even inside a longer name.
  DocWorkWrite(ini, QByteArray("[GridAttrTextTypes]\r\nAtrib19=NR\r\nAtrib22=NR_AN\r\n"));
  w.ai->LoadAllAtribFromIniFile();
  EXPECT_EQ(GetFilteredFileName(*w.ai, {}, QStringLiteral("NR_AN")), QStringLiteral("7_AN"));
}

TEST_F(FileNamesTest, DefaultNamesOfEveryType) {
  TDocWork w(QStringLiteral("5"), {}, 2024, ini);
  const auto& t = FileGenTypes();
  const struct {
    int type;
    const char* in;
    const char* out;
  } cases[] = {
      {fgtCPxml, "Lucrare", "Lucrare.cpxml"},
      {fgtCPxml, "", "RO-B-F 0123 (5 - 2024).cpxml"},
      {fgtZipDxf, "", "Desen.zip"},
      {fgtZipDxf, "d", "d.zip"},
      {fgtCalcSupRtf, "", "Calcul analitic suprafete.rtf"},
      {fgtCalcSupCsv, "", "Calcul analitic suprafete.csv"},
      {fgtInvCooRtf, "", "Inventar de coordonate.rtf"},
      {fgtFoaiaColRtf, "", "Foaia colectivă ....rtf"},
      {fgtUiCsv, "", "UI-... eTerra3.csv"},
      {fgtUiCsv, "u", "u.csv"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetNameFisGenProg(*w.ai, QStringLiteral("/w/initial.cpxml"), t[size_t(c.type)], FnU(c.in)), FnU(c.out))
        << c.type << c.in;
  EXPECT_EQ(GetNameFisGenProg(*w.ai, {}, QStringLiteral("Altceva"), QStringLiteral("x")), QStringLiteral("x"));
  EXPECT_EQ(GetNameFisGenProg(*w.ai, {}, QStringLiteral("fişier cpxml"), QString()), QString());
  // Without a CPXML format the initial file's name is kept.
  DocWorkWrite(ini, QByteArray("[GridFilesGenProg]\r\nFormat0=\r\n"));
  w.ai->LoadAllAtribFromIniFile();
  EXPECT_EQ(GetNumeFisIniCPxml(*w.ai, QStringLiteral("/w/initial.cpxml")), QStringLiteral("initial.cpxml"));
  // The default table.
  EXPECT_EQ(DefaultFilesGenProg()[0].Format, QStringLiteral("SER_TOT_AUT (NR_LUCR - AN_LUCR) - (TOT_PARC_FIS)"));
  EXPECT_EQ(DefaultFilesGenProg()[8].FileType, t[fgtFoaiaColRtf]);
  EXPECT_EQ(DefaultFilesGenProg()[9].Folder, QStringLiteral("CD"));
  EXPECT_EQ(DefaultFilesGenProg()[3].Save, QStringLiteral("Nu"));
}

TEST_F(FileNamesTest, WorkNumbersReadBack) {
  const struct {
    const char* nr;
    int year;
    bool parcels;
  } works[] = {
      {"123", 2024, true}, {"123", 2024, false}, {"2024", 2024, true}, {"2024-15", 2024, true},
      {"15 2024", 2024, false}, {"9", 2010, true}, {"9", 2040, false}, {"A 1", 2030, true},
  };
  for (const auto& wk : works) {
    TDocWork w(FnU(wk.nr), wk.parcels ? QStringList{QStringLiteral("P1/2"), QStringLiteral("45")} : QStringList{},
               wk.year, ini);
    const QString name = QStringLiteral("/x/") + GetNumeFisIniCPxml(*w.ai, QString());
    TFileNameFormatType t = fnftNone;
    EXPECT_EQ(GetNrLucrFromFileName(*w.ai, name, t), FnU(wk.nr)) << name.toStdString();
    EXPECT_EQ(t, fnftPlovit) << name.toStdString();
    // The form series: series and number, "_", year, "_", number.
    EXPECT_EQ(GetNrLucrFromFileName(*w.ai, QStringLiteral("RO-B-F 0123_%1_77.cpxml").arg(wk.year), t),
              QStringLiteral("77"));
    EXPECT_EQ(t, fnftGenerareCP2);
  }
  TDocWork w(QStringLiteral("123"), {QStringLiteral("P1")}, 2041, ini);
  TFileNameFormatType t = fnftPlovit;
  // A year outside 2010..2040 is not recognised and stays in what is read back.
  EXPECT_TRUE(GetNrLucrFromFileName(*w.ai, GetNumeFisIniCPxml(*w.ai, {}), t).contains(QStringLiteral("2041")));
  EXPECT_EQ(GetNrLucrFromFileName(*w.ai, QStringLiteral("RO-B-F 0123_2041_77.cpxml"), t), QStringLiteral("2041_77"));
  // Foreign names.
  for (const char* foreign : {"", "Plan.cpxml", "Lucrare 123 din 2024.cpxml", "RO-B-F 0123.cpxml"}) {
    EXPECT_EQ(GetNrLucrFromFileName(*w.ai, FnU(foreign), t), QString()) << foreign;
    EXPECT_EQ(t, fnftNone) << foreign;
  }
  EXPECT_EQ(GetNrLucrFromFileName(*w.ai, QStringLiteral("RO-B-F 0123_2024_88")), QStringLiteral("88"));
}

}  // namespace
