// The configuration file: reading with defaults, writing back byte for byte,
// the colour levels, the model names with "¡" and the refusal of "," in texts.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "CommandTable.h"
#include "PlovCfgFile.h"
#include "ProgramCfg.h"
#include "ProgramPaths.h"
#include "VarGen.h"
#include "WinFct.h"

using namespace plovit::frame;

namespace {

QByteArray Utf16(const QString& text) {
  QByteArray out("\xFF\xFE", 2);
  out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  return out;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// The lines of a UTF-16 file with its byte-order mark.
QStringList Utf16Lines(const QByteArray& bytes) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
      .split("\r\n");
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}

class CfgFile : public ::testing::Test {
 protected:
  void SetUp() override { plovit::SetProgramFormat(); }
  QTemporaryDir dir;
  QString Prog() const { return dir.path() + '/'; }
};

TEST_F(CfgFile, TableHasEveryPositionOnce) {
  const int counts[18] = {0, 0, 0, 0, 0, 0, 14, 4, 18, 9, 10, 48, 7, 24, 15, 26, 22, 14};
  int seen[18] = {};
  int lastPos[18] = {};
  for (const CfgField& f : CfgFields()) {
    ASSERT_GE(f.line, 6);
    ASSERT_LE(f.line, 17);
    EXPECT_EQ(f.pos, lastPos[f.line] + 1) << f.field;
    lastPos[f.line] = f.pos;
    ++seen[f.line];
  }
  for (int l = 6; l <= 17; ++l) EXPECT_EQ(seen[l], counts[l]) << l;
}

TEST_F(CfgFile, DefaultsWriteTheSixteenColourLevels) {
  TPlovCfgFile cfg(Prog());
  const QString a = dir.filePath("defaults.cfg");
  ASSERT_TRUE(cfg.WriteCfgToFile(a));
  const QStringList lines = Utf16Lines(ReadAll(a));
  ASSERT_GE(lines.size(), 18);
  // 160, 150, ... 10 as two hexadecimal digits each.
  EXPECT_EQ(lines[17], "A0968C82786E645A50463C32281E140A");
  TPlovCfgFile back(Prog());
  back.ReadCfgFromFile(a, true);
  EXPECT_EQ(back.palNivCul, cfg.palNivCul);
  EXPECT_EQ(back.palNivCul.size(), 16);
}

TEST_F(CfgFile, InitialValuesWriteAndReadBackByteForByte) {
  TPlovCfgFile cfg(Prog());
  EXPECT_DOUBLE_EQ(cfg.Real("CfgPlan", "scpl"), 1000);
  EXPECT_EQ(cfg.caleBlk, "Symb1000/");
  cfg.SetReal("CfgPlan", "scpl", 500);
  cfg.palNivCul = QByteArray("\x0A\x14\xFF", 3);
  const QString a = dir.filePath("a.cfg"), b = dir.filePath("b.cfg");
  ASSERT_TRUE(cfg.WriteCfgToFile(a));
  const QByteArray bytes = ReadAll(a);
  EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
  EXPECT_TRUE(bytes.endsWith(QByteArray("\r\0\n\0", 4)));
  const QStringList lines = Utf16Lines(bytes);
  ASSERT_GE(lines.size(), 18);
  EXPECT_TRUE(lines[6].startsWith("500.0,")) << lines[6].toStdString();
  EXPECT_EQ(lines[17], "0A14FF");

  TPlovCfgFile back(Prog());
  back.ReadCfgFromFile(a, true);
  ASSERT_TRUE(back.WriteCfgToFile(b));
  EXPECT_EQ(ReadAll(b), bytes);
  EXPECT_DOUBLE_EQ(back.Real("CfgPlan", "scpl"), 500);
  EXPECT_EQ(back.palNivCul, cfg.palNivCul);
}

TEST_F(CfgFile, InvalidAndMissingValuesTakeTheirDefault) {
  const QString f = dir.filePath("c.cfg");
  // Blanks around commas, no final comma, a scale out of range, and short lines.
  Write(f, Utf16("a.cod\r\nb.lay\r\nc.lin\r\nd.shx\r\n\r\n1 , .xyz ,,.r\r\n-5,abc\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n0A14\r\n0A1\r\n00\r\n"));
  TPlovCfgFile cfg(Prog());
  cfg.ReadCfgFromFile(f, true);
  EXPECT_EQ(cfg.Int("CfgFile", "tipnez"), 1);
  EXPECT_EQ(cfg.Text("CfgFile", "ExtCoo"), ".xyz");
  EXPECT_EQ(cfg.Text("CfgFile", "ExtRad"), ".r");
  // A missing separator is the locale's list separator.
  EXPECT_EQ(cfg.Int("CfgFile", "BChCsv"), LocaleListSeparator().at(0).unicode());
  EXPECT_DOUBLE_EQ(cfg.Real("CfgPlan", "scpl"), 1000);
  EXPECT_EQ(cfg.caleBlk, "");
  EXPECT_EQ(cfg.palNivCul, QByteArray("\x0A\x14\x0A", 3));
  EXPECT_TRUE(cfg.CfgLoaded());

  // An empty file changes nothing; a file read once is not read again.
  TPlovCfgFile keep(Prog());
  keep.palNivCul = "\x05";
  Write(f, QByteArray());
  keep.ReadCfgFromFile(f, false);
  EXPECT_EQ(keep.palNivCul, QByteArray("\x05"));
  EXPECT_DOUBLE_EQ(ReadCfgPlanScale(dir.filePath("none.cfg")), 1000);
}

TEST_F(CfgFile, CommasInTexts) {
  TPlovCfgFile cfg(Prog());
  EXPECT_TRUE(cfg.SetText("CfgInstrTran", "MtrFileDGE", "Model,A.grd"));
  EXPECT_FALSE(cfg.SetText("CfgPuncte", "CodGrf", "a,b"));  // refused: it would shift the line
  EXPECT_EQ(cfg.Text("CfgPuncte", "CodGrf"), "Grf");
  const QString f = dir.filePath("m.cfg");
  ASSERT_TRUE(cfg.WriteCfgToFile(f));
  const QByteArray bytes = ReadAll(f);
  EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
                  .contains(QString::fromUtf8("Model¡A.grd,")));
  TPlovCfgFile back(Prog());
  back.ReadCfgFromFile(f, true);
  EXPECT_EQ(back.Text("CfgInstrTran", "MtrFileDGE"), "Model,A.grd");
}

TEST_F(CfgFile, ColourLevelsAreCutAt1016) {
  TPlovCfgFile cfg(Prog());
  cfg.palNivCul = QByteArray(1017, '\x07');
  const QString f = dir.filePath("p.cfg");
  ASSERT_TRUE(cfg.WriteCfgToFile(f));
  TPlovCfgFile back(Prog());
  back.ReadCfgFromFile(f, true);
  EXPECT_EQ(back.palNivCul.size(), 1016);
}

// The colour-level lines: pairs of hexadecimal digits from the first
// character on; a pair that is not two hexadecimal digits (a sign, a blank)
// reads as 0 and stores nothing, as "00" does; a lone digit is read alone,
// the odd last digit of a longer line is dropped.
TEST_F(CfgFile, ColourLevelPairsOnlyOfHexadecimalDigits) {
  const struct {
    const char* line;
    QByteArray levels;
  } cases[] = {
      {"0A14", QByteArray("\x0a\x14")}, {"0A1", QByteArray("\x0a")}, {"00", QByteArray()},
      {"F", QByteArray("\x0f")},        {"-1", QByteArray()},          {" A", QByteArray()},
      {"+A0C", QByteArray("\x0c")},     {"0x", QByteArray()},          {"1 ", QByteArray()},
      {"ff", QByteArray("\xff")},       {"-", QByteArray()},
  };
  for (const auto& c : cases) {
    TPlovCfgFile cfg(Prog());
    QStringList lines;
    for (int i = 0; i < 17; ++i) lines << QString();
    lines << QString::fromLatin1(c.line);
    cfg.ParseCfgLines(lines);
    EXPECT_EQ(cfg.palNivCul, c.levels) << c.line;
  }
}

// The plan scale alone, from line 7: the value before its first comma,
// blanks around it as in a full reading; letters, an empty or a missing
// line 7 and no file give 1000.
TEST_F(CfgFile, PlanScaleAloneFromTheSeventhLine) {
  const QString f = dir.filePath("s.cfg");
  const QString head = "a.cod\r\nb.lay\r\nc.lin\r\nd.shx\r\n\r\n1,.xyz,\r\n";
  const struct {
    const char* line7;
    double scale;
  } cases[] = {{"500,2,", 500},       {" 500 ,2,", 500}, {"500", 500},  {"2500.5 , x", 2500.5},
               {"abc,500,", 1000},    {"", 1000},        {",500,", 1000}, {"0,", 1000}};
  for (const auto& c : cases) {
    Write(f, Utf16(head + QString::fromLatin1(c.line7) + "\r\n"));
    EXPECT_DOUBLE_EQ(ReadCfgPlanScale(f), c.scale) << c.line7;
    // A full reading of the file agrees.
    TPlovCfgFile cfg(Prog());
    cfg.ReadCfgFromFile(f, true);
    EXPECT_DOUBLE_EQ(cfg.Real("CfgPlan", "scpl"), c.scale) << c.line7;
  }
  Write(f, Utf16(head));
  EXPECT_DOUBLE_EQ(ReadCfgPlanScale(f), 1000);
}

TEST_F(CfgFile, NamesInTheProgramFolderAreRelative) {
  Write(dir.filePath("Plovit.cod"), "x");
  TPlovCfgFile cfg(Prog());
  EXPECT_EQ(cfg.dfCod, "Plovit.cod");
  EXPECT_EQ(cfg.RelativeFileName("/elsewhere/x.cod"), "/elsewhere/x.cod");
}

// In the imperial system the paper and ground sizes are read in inches and
// feet: their bounds and defaults are converted, other values are not.
TEST_F(CfgFile, ImperialBoundsAndDefaults) {
  const QString f = dir.filePath("i.cfg");
  QStringList lines(17, QString());
  lines[7] = "1,1,1,0.3,1,1,1,0.5,";       // Htxt 1 in, Dpct 0.3 in, Dmin 0.5 ft
  lines[8] = "1,60,1,1,1,";                // Htxt 60: out of range
  lines[14] = "1,1,1,1,1,1,1,1,1,1,,";     // Echi missing
  lines[16] = "0,1,";
  Write(f, Utf16(lines.join("\r\n") + "\r\n"));
  TPlovCfgFile cfg(Prog());
  cfg.ReadCfgFromFile(f, true);
  EXPECT_EQ(cfg.Int("CfgUnits", "TipSysUnits"), 1);
  EXPECT_DOUBLE_EQ(cfg.Real("CfgPuncte", "Htxt"), 1);
  EXPECT_DOUBLE_EQ(cfg.Real("CfgPuncte", "Dpct"), 0.3);    // above 10 mm = 0.39 in
  EXPECT_DOUBLE_EQ(cfg.Real("CfgPuncte", "Dmin"), 0.5);    // below 0.5 m = 1.64 ft
  EXPECT_NEAR(cfg.Real("CfgCar", "Htxt"), 1.8 / 25.4, 1e-12);
  EXPECT_NEAR(cfg.Real("CfgM3D", "Echi"), 0.25 / 0.3048, 1e-12);
  EXPECT_DOUBLE_EQ(plovit::PaperUnitsPerDrawingUnit, 1000);  // line 7 empty: scale not read

  // The same values in the metric system: 60 mm is out of range, the rest as read.
  lines[16] = "0,0,";
  lines[6] = "500,";
  Write(f, Utf16(lines.join("\r\n") + "\r\n"));
  TPlovCfgFile metric(Prog());
  metric.ReadCfgFromFile(f, true);
  EXPECT_DOUBLE_EQ(metric.Real("CfgCar", "Htxt"), 1.8);
  EXPECT_DOUBLE_EQ(metric.Real("CfgM3D", "Echi"), 0.25);
  lines[16] = "0,1,";
  Write(f, Utf16(lines.join("\r\n") + "\r\n"));
  TPlovCfgFile feet(Prog());
  feet.ReadCfgFromFile(f, true);
  EXPECT_DOUBLE_EQ(plovit::PaperUnitsPerDrawingUnit, 12);
  plovit::PaperUnitsPerDrawingUnit = 1000;
}

// The table height limit and the sheet page of line 13 alone.
TEST_F(CfgFile, TableHeightAndSheetPage) {
  TPlovCfgFile cfg(Prog());
  // A4 plan page 11.6929 in high, frame margins 5 mm top and bottom, Hmax -10.
  EXPECT_NEAR(cfg.GetTabHmax(), 11.6929 * 25.4 - 10 - 10, 1e-9);
  cfg.SetReal("CfgTab", "Hmax", 150);
  EXPECT_DOUBLE_EQ(cfg.GetTabHmax(), 150);
  cfg.SetReal("CfgTab", "Hmax", 0);
  cfg.SetInt("CfgPlanse", "FPageUM of PrnPaperPlan", 1);   // margins in inches
  cfg.SetReal("CfgPlanse", "MgChenSus of PrnPaperPlan", 1);
  cfg.SetReal("CfgPlanse", "MgChenJos of PrnPaperPlan", 0.5);
  cfg.SetInt("CfgUnits", "TipSysUnits", 1);
  EXPECT_NEAR(cfg.GetTabHmax(), 11.6929 - 1.5, 1e-9);

  const QString f = dir.filePath("s.cfg");
  QStringList lines(13, QString());
  lines[12] = "\"Printer, 2nd floor\",1,16.5,11.7,0.1,0.2,0.3,0.4,20,6,7,8,0.35,Cart.dwg,4,";
  Write(f, Utf16(lines.join("\r\n") + "\r\n"));
  const plovit::TPrnPaper p = ReadCfgSheetPaper(f);
  EXPECT_EQ(p.PrinterName, "Printer, 2nd floor");
  EXPECT_EQ(p.Orientation, 1);
  EXPECT_DOUBLE_EQ(p.WpagInch, 16.5);
  EXPECT_DOUBLE_EQ(p.MgPrinJosInch, 0.4);
  EXPECT_DOUBLE_EQ(p.MgChenDre, 6);
  EXPECT_DOUBLE_EQ(p.GrChen, 0.35);
  EXPECT_EQ(p.PaperName, "A4");  // not on the line's first 13 positions
  // Fewer than 13 values, or no such line: the page defaults of a map plan.
  lines[12] = "P,1,16.5,";
  Write(f, Utf16(lines.join("\r\n") + "\r\n"));
  EXPECT_EQ(ReadCfgSheetPaper(f).PrinterName, "None");
  EXPECT_DOUBLE_EQ(ReadCfgSheetPaper(dir.filePath("none.cfg")).MgChenStg, 20);
}

// A new configuration names the CAD fonts that the run's catalogue holds
// (the first of each list, else its last name), the program's own names
// without a catalogue, and the report fonts of the font settings for its
// exported tables; an empty table font read back is the font settings' one.
TEST_F(CfgFile, NewConfigurationTakesTheCatalogueAndTheReportFonts) {
  TCfgLangDefaults& d = CfgLangDefaults();
  const TCfgLangDefaults saved = d;
  struct Case {
    QStringList catalogue;  // empty: no catalogue loaded
    const char *point, *grid, *contour;
  };
  const Case cases[] = {
      {{}, "ROMANS.SHX", "ROMAND.SHX", "ITALICC.SHX"},
      {{"ic-romans.shx", "ic-txt.shx", "Arial"}, "IC-ROMANS.SHX", "IC-TXT.SHX", "IC-TXT.SHX"},
      {{"dim.shx", "romand.shx", "ic-italicc.shx"}, "DIM.SHX", "ROMAND.SHX", "IC-ITALICC.SHX"},
      {{"Arial"}, "ROMANS", "ROMAND", "ITALICC"},
  };
  for (const Case& c : cases) {
    d.CadFontKnown = nullptr;
    if (!c.catalogue.isEmpty())
      d.CadFontKnown = [list = c.catalogue](const QString& n) { return list.contains(n, Qt::CaseInsensitive); };
    TPlovCfgFile cfg(Prog());
    const std::string what = c.catalogue.join(' ').toStdString();
    EXPECT_EQ(cfg.Text("CfgPuncte", "Font"), c.point) << what;
    EXPECT_EQ(cfg.Text("CfgCar", "Font"), c.grid) << what;
    EXPECT_EQ(cfg.Text("CfgDim", "Font"), c.grid) << what;
    EXPECT_EQ(cfg.Text("CfgM3D", "Font"), c.contour) << what;
  }
  d.CadFontKnown = nullptr;

  // The built-in font settings, then the ones the language chose.
  {
    TPlovCfgFile cfg(Prog());
    EXPECT_EQ(cfg.Text("CfgTab", "Name of FontTabWriteMSO"), "Courier New");
    EXPECT_EQ(cfg.Int("CfgTab", "Size of FontTabWriteMSO"), 9);
    EXPECT_EQ(cfg.Text("CfgTab", "Name of FontFooterWriteMSO"), "Times New Roman");
    EXPECT_EQ(cfg.Int("CfgTab", "Size of FontFooterWriteMSO"), 9);
  }
  d.ReportFontName = "Consolas";
  d.ReportFontSize = 8;
  d.FooterFontName = "Georgia";
  TPlovCfgFile cfg(Prog());
  EXPECT_EQ(cfg.Text("CfgTab", "Name of FontTabWriteMSO"), "Consolas");
  EXPECT_EQ(cfg.Int("CfgTab", "Size of FontFooterWriteMSO"), 8);
  EXPECT_EQ(cfg.Text("CfgTab", "Name of FontFooterWriteMSO"), "Georgia");
  const QString f = dir.filePath("tab.cfg");
  ASSERT_TRUE(cfg.WriteCfgToFile(f));
  // Line 11 with the table fonts emptied and their sizes not numbers.
  QStringList lines = Utf16Lines(ReadAll(f));
  QStringList tab = lines[10].split(',');
  ASSERT_GE(tab.size(), 27);
  tab[19] = "";
  tab[20] = "x";
  tab[23] = "";
  tab[24] = "";
  lines[10] = tab.join(',');
  Write(f, Utf16(lines.join("\r\n")));
  TPlovCfgFile back(Prog());
  back.ReadCfgFromFile(f, true);
  EXPECT_EQ(back.Text("CfgTab", "Name of FontTabWriteMSO"), "Consolas");
  EXPECT_EQ(back.Int("CfgTab", "Size of FontTabWriteMSO"), 8);
  EXPECT_EQ(back.Text("CfgTab", "Name of FontFooterWriteMSO"), "Georgia");
  EXPECT_EQ(back.Int("CfgTab", "Size of FontFooterWriteMSO"), 8);
  d = saved;
}

TEST_F(CfgFile, TheProgramsConfigurationBesideItsFile) {
  const ProgramPaths paths = DerivePaths(dir.filePath("Plovit"));
  const TPlovCfgFile none = ReadProgramCfg(paths);
  EXPECT_TRUE(none.CfgLoaded()) << "no file: the initial values, read";
  const bool initial = none.Bool("CfgFile", "WorkWithPtsCM");
  TPlovCfgFile written(Prog());
  written.SetBool("CfgFile", "WorkWithPtsCM", !initial);
  written.dfCod = Prog() + "Coduri.cod";
  ASSERT_TRUE(written.WriteCfgToFile(paths.cfgFileName));
  const TPlovCfgFile read = ReadProgramCfg(paths);
  EXPECT_EQ(read.Bool("CfgFile", "WorkWithPtsCM"), !initial);
  EXPECT_EQ(read.dfCod, "Coduri.cod") << "a name in the program folder is read relative to it";
}

}  // namespace
