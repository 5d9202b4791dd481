// The TCO and DGE actions over the coordinate library in a program folder of
// their own: TCO rewrites a Stereo 70 file with ETRS89 coordinates that meet
// the agency's check point, keeps the file's encoding and leaves the file
// alone when the model is missing; DGE with "save to file" writes the KML it
// would hand to the viewer and empties the exchange file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CommandTable.h"
#include "CoordixLib.h"
#include "CoordixRunners.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "UtilStream.h"

using namespace plovit::app;

namespace {

struct RecordingSink : plovit::TMsgSink {
  QStringList shown;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { shown << text; }
};

class Runners : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    const QString bin = plovit::test::BinDir();
    ASSERT_TRUE(QFile::link(bin + "/libCoordix.so", dir.path() + "/libCoordix.so"));
    ASSERT_TRUE(QFile::link(plovit::test::SourceDir() + "/data/Transformations", dir.path() + "/Transformations"));
    ASSERT_TRUE(QFile::copy(plovit::test::SourceDir() + "/data/Coordix-english.err", dir.path() + "/Coordix-english.err"));
    plovit::frame::SetCoordixProgramFolder(dir.path());
    plovit::SetMsgSink(&sink);
  }
  void TearDown() override {
    plovit::SetMsgSink(nullptr);
    plovit::frame::SetCoordixProgramFolder(QString());
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    QFile f(dir.path() + "/" + name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  }
  static QByteArray Read(const QString& file) {
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  QTemporaryDir dir;
  RecordingSink sink;
};

TEST_F(Runners, TcoRewritesTheFileInPlaceKeepingItsEncoding) {
  // (name, E, N, H) as the CAD side writes Stereo 70 points; a name that the
  // ANSI code page cannot hold.
  const QString file = Write("pts.txt", "\xEF\xBB\xBFP1 310723.518 693771.731 122.714\r\n"
                                        "\xD0\x96-2 641283.450 721361.806 217.451\r\n");
  plovit::frame::RunValues v;
  v.modelFileName = "Romania.xml", v.modelNumber = 1, v.cmdFile2 = file;
  RunTco(v);
  EXPECT_TRUE(sink.shown.isEmpty()) << sink.shown.join("|").toStdString();
  const QByteArray out = Read(file);
  ASSERT_TRUE(out.startsWith("\xEF\xBB\xBF")) << out.toStdString();
  const QStringList lines = QString::fromUtf8(out.mid(3)).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  const QStringList f = lines[0].split(QRegularExpression("[\\t ]+"));
  ASSERT_EQ(f.size(), 4) << out.toHex().toStdString();
  const double arcsec = 1 / 3600.0;
  EXPECT_NEAR(f[1].toDouble(), 47 + 42 / 60.0 + 56.4 / 3600, 0.0001 * arcsec);
  EXPECT_NEAR(f[2].toDouble(), 22 + 28 / 60.0 + 31.99998 / 3600, 0.0001 * arcsec);
  EXPECT_NEAR(f[3].toDouble(), 162.087, 0.003);
  EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8("\xD0\x96-2\t47.97588"))) << lines[1].toStdString();
  // Nothing is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList({"*.tco-new.*"}, QDir::Files | QDir::Hidden).size(), 0);
}

// A Windows-1250 file (no mark, bytes that are not UTF-8) stays Windows-1250:
// its names with ă ş ţ î come back as the same bytes, and one that ends the
// file on a lead byte of UTF-8 is not taken for UTF-8 either.
TEST_F(Runners, TcoKeepsAWindows1250File) {
  for (const QByteArray& tail : {QByteArray("\r\n"), QByteArray()}) {
    SCOPED_TRACE(tail.toHex().toStdString());
    sink.shown.clear();
    const QString file = Write("pts1250.txt", "\xBAt\xFE\xE3 310723.518 693771.731 122.714\r\n"
                                              "\xEEnv\xE3\xFE 641283.450 721361.806 217.451 cas\xE3" + tail);
    plovit::frame::RunValues v;
    v.modelFileName = "Romania.xml", v.modelNumber = 1, v.cmdFile2 = file;
    EXPECT_EQ(RunTco(v), 0);
    EXPECT_TRUE(sink.shown.isEmpty()) << sink.shown.join("|").toStdString();
    const QByteArray out = Read(file);
    EXPECT_FALSE(out.startsWith("\xEF\xBB\xBF")) << out.toStdString();
    const QStringList lines = QString::fromLatin1(out).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << out.toHex().toStdString();
    EXPECT_TRUE(lines[0].startsWith(QString::fromLatin1("\xBAt\xFE\xE3\t47."))) << out.toHex().toStdString();
    EXPECT_TRUE(lines[1].startsWith(QString::fromLatin1("\xEEnv\xE3\xFE\t47.97588"))) << out.toHex().toStdString();
    EXPECT_TRUE(lines[1].endsWith(QString::fromLatin1("cas\xE3"))) << out.toHex().toStdString();
  }
}

// An ASCII file (no mark) is replaced by the library itself: ASCII results
// without a mark, its text lines and codes kept, in the form its extension
// names.
TEST_F(Runners, TcoKeepsAnAsciiFileAscii) {
  struct Case {
    const char* name;
    QByteArray text;
    const char* sep;
  };
  for (const Case& c : {Case{"ascii.txt", "# survey of the lot\r\nP1 310723.518 693771.731 122.714 COD\r\n", "\t"},
                        Case{"ascii.csv", "# survey of the lot\r\nP1;310723.518;693771.731;122.714;COD", ";"},
                        Case{"ascii.pts", "# survey of the lot\nP1\t310723.518\t693771.731\t122.714\tCOD\n", " "}}) {
    SCOPED_TRACE(c.name);
    sink.shown.clear();
    const QString file = Write(c.name, c.text);
    plovit::frame::RunValues v;
    v.modelFileName = "Romania.xml", v.modelNumber = 1, v.cmdFile2 = file, v.cmdListSep = ";";
    EXPECT_EQ(RunTco(v), 0);
    EXPECT_TRUE(sink.shown.isEmpty()) << sink.shown.join("|").toStdString();
    const QByteArray out = Read(file);
    const QList<QByteArray> lines = out.split('\n');
    ASSERT_EQ(lines.size(), 3) << out.toStdString();
    EXPECT_EQ(lines[0], "# survey of the lot\r");
    EXPECT_TRUE(lines[1].startsWith(QByteArray("P1") + c.sep + "47.71566")) << out.toStdString();
    EXPECT_TRUE(lines[1].endsWith(QByteArray(c.sep) + "COD\r")) << out.toStdString();
    EXPECT_EQ(lines[2], "");
  }
}

TEST_F(Runners, TcoWithAMissingModelShowsTheLibraryErrorAndLeavesTheFile) {
  const QByteArray text = "P1 310723.518 693771.731 122.714\r\n";
  const QString file = Write("pts.txt", text);
  plovit::frame::RunValues v;
  v.modelFileName = "NoSuchModels.xml", v.cmdFile2 = file;
  RunTco(v);
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(sink.shown[0], "The transformation model file " + dir.path() +
                               "/Transformations/NoSuchModels.xml does not exist.");
  EXPECT_EQ(Read(file), text);
  // Without a model name the shipped model set is taken: a folder without it
  // is told by that file's name.
  sink.shown.clear();
  v.modelFileName.clear();
  QTemporaryDir bare;
  ASSERT_TRUE(QFile::link(plovit::test::BinDir() + "/libCoordix.so", bare.path() + "/libCoordix.so"));
  plovit::frame::SetCoordixProgramFolder(bare.path());
  EXPECT_EQ(RunTco(v), 1);
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(sink.shown[0], "The transformation model file " + bare.path() + "/Transformations/Romania.xml does not exist.");
  EXPECT_FALSE(sink.shown[0].contains("...")) << sink.shown[0].toStdString();
  EXPECT_EQ(Read(file), text);
  // Where it is, the run transforms with it.
  sink.shown.clear();
  plovit::frame::SetCoordixProgramFolder(dir.path());
  EXPECT_EQ(RunTco(v), 0) << sink.shown.join('|').toStdString();
  EXPECT_TRUE(Read(file).startsWith("P1\t47.71566")) << Read(file).toStdString();
}

// A long ASCII file goes by pieces of lines: its bytes come out as the
// library's own writer gives them for the whole file (read, transformed and
// saved in one go), both ways, with codes, in each text form, across the
// pieces' borders, with or without a last line end.
TEST_F(Runners, TcoByPiecesWritesTheLibrarysBytes) {
  struct Case {
    const char* name;
    bool reversed;
    int option;
    char sep;
    bool lastEnd;
  };
  for (const Case& c : {Case{"long.txt", false, 0, ' ', true}, Case{"long.csv", false, 0, ';', false},
                        Case{"long.pts", true, 0, '\t', true}, Case{"long2.txt", true, 1, ' ', false}}) {
    SCOPED_TRACE(c.name);
    QByteArray text;
    for (int i = 0; i < 60000; ++i) {
      // Stereo 70 (E, N, H) forward, ETRS89 (φ, λ, h) in reverse; every
      // seventh point with a code, every thousandth line blank.
      const double f = double(i % 997) / 997, g = double(i % 991) / 991;
      text += "P" + QByteArray::number(i + 1) + c.sep;
      if (c.reversed)
        text += QByteArray::number(44.5 + 3 * f, 'f', 9) + c.sep + QByteArray::number(22.5 + 4 * g, 'f', 9) + c.sep +
                QByteArray::number(100 + i % 300, 'f', 3);
      else
        text += QByteArray::number(300000 + 300000 * f, 'f', 3) + c.sep + QByteArray::number(350000 + 300000 * g, 'f', 3) +
                c.sep + QByteArray::number(100 + i % 300, 'f', 3);
      if (i % 7 == 0) text += c.sep + QByteArray("C") + QByteArray::number(i % 5);
      if (c.lastEnd || i + 1 < 60000) text += i % 2 ? "\r\n" : "\n";
      if (i % 1000 == 999) text += "\n";
    }
    ASSERT_GT(text.size(), 2 << 20);  // more than one piece
    sink.shown.clear();
    const QString file = Write(c.name, text);
    plovit::frame::RunValues v;
    v.modelFileName = "Romania.xml", v.modelNumber = 1, v.cmdFile2 = file, v.cmdListSep = ";";
    v.modelReverse = c.reversed, v.tcoOption = c.option;
    ASSERT_EQ(RunTco(v), 0) << sink.shown.join('|').toStdString();
    // The library's writer on the whole file.
    const QString whole = Write(QStringLiteral("whole.") + QFileInfo(file).suffix(), text);
    {
      plovit::frame::TTransformPoints tp(plovit::frame::GetTransformationsFilePath("Romania.xml"), 1, 1, c.reversed, dir.path() + "/Transformations/Grids");
      ASSERT_TRUE(tp.ModelIsLoaded());
      tp.ChCsv = u';';
      tp.InvertAxes12 = tp.ModelDescription().CooSysIniType == cxNEH;
      ASSERT_TRUE(tp.LoadCooPointsFromFile(whole));
      ASSERT_TRUE(tp.ApplyTransformation(nullptr, true));
      tp.InvertAxes12 = tp.ModelDescription().CooSysFinType == cxNEH && c.option == 1;
      tp.UseDecDeg = true;  // as TCO writes its results
      ASSERT_TRUE(tp.SaveCooPointsToFile(whole, false, plovit::etANSI));
    }
    const QByteArray ours = Read(file), theirs = Read(whole);
    EXPECT_EQ(ours.size(), theirs.size());
    EXPECT_TRUE(ours == theirs) << ours.left(200).toStdString() << "\n--\n" << theirs.left(200).toStdString();
  }
  // A point outside the grids in the last piece: nothing is written, the
  // point is named as for a short file.
  QByteArray text;
  for (int i = 0; i < 60000; ++i) text += "P" + QByteArray::number(i + 1) + " 310723.518 693771.731 122.714\n";
  text += "OUT 100.5 200.25 0\n";
  sink.shown.clear();
  plovit::frame::RunValues v;
  v.modelFileName = "Romania.xml", v.modelNumber = 1, v.cmdFile2 = Write("late.txt", text);
  EXPECT_EQ(RunTco(v), 1);
  EXPECT_TRUE(Read(v.cmdFile2) == text);
  EXPECT_TRUE(sink.shown.join('|').contains(QLatin1String("OUT (100.5"))) << sink.shown.join('|').toStdString();
}

// A long file with points outside the grids in several pieces is refused
// with the message the whole file read, transformed and named at once gives:
// the first point that fails, its coordinates as the first line of its name
// reads (here an earlier point of the same name), the library's own text.
// Nothing is written; with a blank line between, the same.
TEST_F(Runners, TcoNamesTheFailingPointOfALongFileAsTheWholeFileDoes) {
  for (const char* end : {"\n", "\r\n"}) {
    SCOPED_TRACE(end);
    QByteArray text;
    for (int i = 0; i < 60000; ++i) {
      const double f = double(i % 997) / 997, g = double(i % 991) / 991;
      QByteArray name = "P" + QByteArray::number(i + 1);
      if (i == 100) name = "OUT1";
      text += name + ' ' + QByteArray::number(300000 + 300000 * f, 'f', 3) + ' ' +
              QByteArray::number(350000 + 300000 * g, 'f', 3) + " 100.000" + end;
      if (i == 20000) text += QByteArray("OUT1 100.5 200.25 0") + end;
      if (i == 30000) text += end;
      if (i == 40000) text += QByteArray("OUT2 100.75 200.5 0") + end;
    }
    text += QByteArray("OUT3 101.5 201.25 0") + end;
    ASSERT_GT(text.size(), 2 << 20);  // more than one piece
    const QString file = Write("outside-long.txt", text);
    // The oracle: the library on the whole file.
    QString expected;
    {
      plovit::frame::TTransformPoints tp(plovit::frame::GetTransformationsFilePath("Romania.xml"), 1, 1, false,
                                         dir.path() + "/Transformations/Grids");
      ASSERT_TRUE(tp.ModelIsLoaded());
      tp.InvertAxes12 = tp.ModelDescription().CooSysIniType == cxNEH;
      ASSERT_TRUE(tp.LoadCooPointsFromFile(file));
      QString name, code, a, b, c;
      ASSERT_TRUE(tp.GetCooPointFormated(100, name, a, b, c, code));
      ASSERT_EQ(name, "OUT1");
      ASSERT_FALSE(tp.ApplyTransformation(nullptr, true));
      ASSERT_TRUE(tp.LastError().contains("OUT1;")) << tp.LastError().toStdString();
      expected = QStringLiteral("The point OUT1 (%1; %2; %3) cannot be transformed (outside the model's grids?): %4 "
                                "\"%5\" was left as it was.")
                     .arg(a, b, c, tp.LastError(), file);
    }
    sink.shown.clear();
    plovit::frame::RunValues v;
    v.modelFileName = "Romania.xml", v.modelNumber = 1, v.cmdFile2 = file;
    EXPECT_EQ(RunTco(v), 1);
    EXPECT_TRUE(Read(file) == text);
    EXPECT_EQ(sink.shown, QStringList{expected}) << sink.shown.join('|').toStdString();
    EXPECT_EQ(plovit::test::FaultLeftovers(dir.path()), QStringList());
  }
}

// The failing point of a long file is named with the coordinates of the
// first line of its name, wherever that line is: earlier in the failing
// piece, in the first piece, or the failing line itself when the name's bytes
// only occur before inside other fields (a longer name, a code); in a CSV
// file with blanks around the name. The message is the whole file's.
TEST_F(Runners, TcoNamesTheFirstLineOfTheFailingPointsName) {
  struct Case {
    const char* file;
    char sep;
    int same;     // the line before which a good point of the name stands (-1: none)
    int failing;  // the line before which the failing point stands
    bool decoys;  // the name's bytes inside other fields before it
  };
  for (const Case& c : {Case{"inpiece.txt", ' ', 40010, 40020, false}, Case{"first.txt", ' ', -1, 50, false},
                        Case{"decoys.txt", ' ', -1, 45000, true}, Case{"blanks.csv", ';', 70, 41000, true}}) {
    SCOPED_TRACE(c.file);
    const bool csv = c.sep == ';';
    auto line = [&](const QByteArray& name, const QByteArray& a, const QByteArray& b, const QByteArray& h,
                    const QByteArray& code = QByteArray()) {
      QByteArray l = csv ? " " + name + " ;" + a + ";" + b + ";" + h : name + c.sep + a + c.sep + b + c.sep + h;
      if (!code.isEmpty()) l += c.sep + code;
      return l + "\r\n";
    };
    QByteArray text;
    for (int i = 0; i < 60000; ++i) {
      if (i == c.same) text += line("OUT1", "300123.456", "350654.321", "99.500");
      if (i == c.failing) text += line("OUT1", "100.5", "200.25", "0");
      if (c.decoys && i == 10) text += line("XOUT1", "300000.000", "350000.000", "1.000");
      if (c.decoys && i == 20) text += line("OUT10", "300000.000", "350000.000", "1.000");
      if (c.decoys && i == 30) text += line("P0", "300000.000", "350000.000", "1.000", "OUT1");
      const double f = double(i % 997) / 997, g = double(i % 991) / 991;
      text += line("P" + QByteArray::number(i + 1), QByteArray::number(300000 + 300000 * f, 'f', 3),
                   QByteArray::number(350000 + 300000 * g, 'f', 3), "100.000");
    }
    ASSERT_GT(text.size(), 2 << 20);  // more than one piece
    const QString file = Write(c.file, text);
    // The oracle: the library on the whole file, the first point of the name.
    QString expected;
    {
      plovit::frame::TTransformPoints tp(plovit::frame::GetTransformationsFilePath("Romania.xml"), 1, 1, false,
                                         dir.path() + "/Transformations/Grids");
      ASSERT_TRUE(tp.ModelIsLoaded());
      tp.ChCsv = u';';
      tp.InvertAxes12 = tp.ModelDescription().CooSysIniType == cxNEH;
      ASSERT_TRUE(tp.LoadCooPointsFromFile(file));
      QString where;
      for (int i = 0; i < tp.CountCooPoints() && where.isEmpty(); ++i) {
        QString name, code, a, b, cc;
        ASSERT_TRUE(tp.GetCooPointFormated(i, name, a, b, cc, code));
        if (name == "OUT1") where = QStringLiteral("(%1; %2; %3)").arg(a, b, cc);
      }
      ASSERT_FALSE(where.isEmpty());
      ASSERT_FALSE(tp.ApplyTransformation(nullptr, true));
      ASSERT_TRUE(tp.LastError().contains("OUT1;")) << tp.LastError().toStdString();
      expected = QStringLiteral("The point OUT1 %1 cannot be transformed (outside the model's grids?): %2 "
                                "\"%3\" was left as it was.")
                     .arg(where, tp.LastError(), file);
    }
    sink.shown.clear();
    plovit::frame::RunValues v;
    v.modelFileName = "Romania.xml", v.modelNumber = 1, v.cmdFile2 = file, v.cmdListSep = ";";
    EXPECT_EQ(RunTco(v), 1);
    EXPECT_TRUE(Read(file) == text);
    EXPECT_EQ(sink.shown, QStringList{expected}) << sink.shown.join('|').toStdString();
  }
}

// The plane coordinates a run writes (model 1 in reverse: ETRS89 to Stereo 70)
// come north first, as the action has always written them; with option 1 east
// first, the order in which a run from Stereo 70 reads them, so that the file
// goes back and forth.
TEST_F(Runners, TcoWritesPlaneCoordinatesNorthFirstOrWithOption1EastFirst) {
  const QByteArray stereo = "P1 310723.518 693771.731 122.714\r\n";
  for (int option : {0, 1}) {
    SCOPED_TRACE(option);
    sink.shown.clear();
    plovit::frame::RunValues v;
    v.modelFileName = "Romania.xml", v.cmdFile2 = Write("there.txt", stereo);
    ASSERT_EQ(RunTco(v), 0) << sink.shown.join('|').toStdString();
    v.modelReverse = true, v.tcoOption = option;
    ASSERT_EQ(RunTco(v), 0) << sink.shown.join('|').toStdString();
    const QStringList f = QString::fromLatin1(Read(v.cmdFile2)).trimmed().split(QRegularExpression("[\\t ]+"));
    ASSERT_EQ(f.size(), 4) << Read(v.cmdFile2).toStdString();
    const double east = option == 1 ? f[1].toDouble() : f[2].toDouble();
    const double north = option == 1 ? f[2].toDouble() : f[1].toDouble();
    EXPECT_NEAR(east, 310723.518, 0.001);
    EXPECT_NEAR(north, 693771.731, 0.001);
    EXPECT_NEAR(f[3].toDouble(), 122.714, 0.001);
  }
}

TEST_F(Runners, DgeSavesTheKmlItWouldDrawAndEmptiesTheExchangeFile) {
  const QString exch = Write("Plovit.$$$",
                             "PLACES_NAME,Comuna X\r\n"
                             "ENT_POLYGON,12,Forest\r\n"
                             "A,310723.518,693771.731\r\nB,310783.518,693771.731\r\nC,310783.518,693831.731\r\n");
  plovit::frame::RunValues v;
  v.modelFileName = "Romania.xml", v.modelNumber = 1, v.saveEntitiesToFile = true;
  v.cmdFile2 = dir.path() + "/out.kml";
  v.placeName = "Comuna X";
  EXPECT_EQ(RunDge(v), 0);
  EXPECT_TRUE(sink.shown.isEmpty()) << sink.shown.join("|").toStdString();
  const QByteArray kml = Read(v.cmdFile2);
  ASSERT_TRUE(kml.startsWith("\xFF\xFE"));
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(kml.constData() + 2), (kml.size() - 2) / 2);
  EXPECT_TRUE(text.contains("<name>Comuna X</name>"));
  EXPECT_TRUE(text.contains("<coordinates>22.4755555") || text.contains("<coordinates>22.47555")) << text.toStdString();
  EXPECT_EQ(QFileInfo(exch).size(), 0);
}

}  // namespace

// ------------------------------------------------ Google Earth drawing options

#include "DrawToGE.h"
#include "GenValueOptVUD.h"
#include "MyIniFis.h"

namespace {

TEST(DrawToGE, OptionsRecordsAndSettings) {
  plovit::cadastre::TOptDrawGE o;
  QTemporaryDir dir;
  {
    plovit::TIniFis ini(dir.path() + "/s.ini", false);
    o.WriteToIniFile(ini, "VUD GE options");
    EXPECT_EQ(ini.ReadString("VUD GE options", "PlgLinWidth1", ""), "1");
    EXPECT_EQ(ini.ReadString("VUD GE options", "PlgLinWidth", "none"), "none");
    plovit::cadastre::TOptDrawGE r;
    r.PlgLinWidth = 5;
    r.ReadFromIniFile(ini, "VUD GE options");
    EXPECT_EQ(r.PlgLinWidth, 1.0);
    EXPECT_EQ(r.FoldNrPost, QString::fromUtf8("Numere poştale"));
  }
  auto parc = [&](const char* cat, bool intrav, bool constr, plovit::cadastre::TDrawImobType kind = plovit::cadastre::ditDrawCP,
                  const QString& supActe = {}) {
    return plovit::cadastre::GetParcGEEntityProperties(o, kind, "12", "7", "", "", "", "", "", supActe, "100", "40", "",
                                       "", "", cat, "", constr, intrav);
  };
  EXPECT_EQ(QString::fromUtf16(parc("HR", true, false).HtmlColor, 8), o.PlgApeHtmlColor);
  EXPECT_EQ(QString::fromUtf16(parc("XX", false, false).HtmlColor, 8), o.PlgExtravHtmlColor);
  o.PlgConstrDrawEti = false;
  EXPECT_EQ(parc("XX", false, true).DrawLabel, uint32_t(cxLabelNotDraw));
  EXPECT_EQ(parc("XX", false, false, plovit::cadastre::ditDrawCP).UseAddInfo2, 0);
  EXPECT_EQ(parc("XX", false, false, plovit::cadastre::ditDrawSC).UseAddInfo2, -1);
  EXPECT_EQ(QString::fromUtf16(parc("XX", false, false, plovit::cadastre::ditDrawSC).Info2), "7");
  EXPECT_EQ(parc("XX", false, false, plovit::cadastre::ditDrawCP, "").InfoAd6[0], 0);
  o.FoldPlg = QString(40, 'f');
  const TGEDrawOptions d = plovit::cadastre::GetGEDrawOptions(o, false);
  EXPECT_EQ(QString::fromUtf16(d.FoldPlg), QString(30, 'f') + QChar(0x2026));
  EXPECT_EQ(QString::fromUtf16(d.PlgLinesHtmlColor, 8), "ff00aaff");

  QString model;
  int index = 0;
  bool rev = false;
  plovit::cadastre::InitDrawGEDefaults(3, model, index, rev);
  EXPECT_EQ(model, "Modele de transformare pentru Romania.mtrs");
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(rev);
  EXPECT_EQ(QString::fromUtf16(plovit::frame::GEUnitTexts().Captions.Labels[0]), "Sector cadastral");
  EXPECT_EQ(QString::fromUtf16(plovit::frame::GEUnitTexts().Captions.Labels[17]), "Localitate");
}

// The user's drawing options reach the library records from the section
// "VUD GE options" of the documentation options file; the same keys left in
// "VUD options" by older versions are not read once that section exists.
TEST(DrawToGE, DrawingOptionsComeFromTheirSectionOfTheOptionsFile) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/VUD.ini";
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QString text = "[VUD options]\r\nPlgDrHtmlColor=11111111\r\nFoldPlg=Vechi\r\n"
                         "[VUD GE options]\r\nPlgDrHtmlColor=7f0000ff\r\nFoldPlg=Loturi\r\nAddBox=0\r\n";
    f.write("\xFF\xFE", 2);
    f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  }
  plovit::cadastre::TGenValueOptVUD v;
  v.ReadFromIniFile(file);
  const TGEEntityProperties p = plovit::cadastre::GetParcGEEntityProperties(
      v.OptDrawGE, plovit::cadastre::ditDrawSC, "5", "2", "", "", "", "", "", "", "100", "40", "", "", "", "DR", "", false, false);
  EXPECT_EQ(QString::fromUtf16(p.HtmlColor, 8), "7f0000ff");
  EXPECT_EQ(p.UseAddBox, 0);
  EXPECT_EQ(QString::fromUtf16(plovit::cadastre::GetGEDrawOptions(v.OptDrawGE, false).FoldPlg), "Loturi");
}

TEST_F(Runners, ZoomToABoxOfGridCoordinatesAndTheTemporaryFilesGo) {
  // The desktop opener is a stub that only records; the run folder is ours.
  const QString bin = dir.path() + "/stub", run = dir.path() + "/run";
  QDir().mkpath(bin), QDir().mkpath(run);
  QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  for (const char* name : {"xdg-open", "xdg-mime"}) {
    QFile s(bin + "/" + name);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("#!/bin/sh\necho google-earth-pro.desktop\n");
    s.close();
    s.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  const QByteArray oldPath = qgetenv("PATH"), oldRun = qgetenv("XDG_RUNTIME_DIR");
  qputenv("PATH", bin.toLocal8Bit() + ":" + oldPath);
  qputenv("XDG_RUNTIME_DIR", run.toLocal8Bit());
  plovit::frame::DrawGEZoomToBox("Romania.xml", 1, false, "", 310723.518, 693771.731, 641283.450, 721361.806, "Box");
  const QString kml = run + "/plovit/Coordix/GE_ZOOM.kml";
  const QByteArray bytes = Read(kml);
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
  EXPECT_TRUE(text.contains("<name>Box</name>")) << text.toStdString();
  // The centre of the box: latitude between the two check points.
  EXPECT_TRUE(text.contains("<latitude>47.84")) << text.toStdString();
  EXPECT_TRUE(sink.shown.isEmpty()) << sink.shown.join("|").toStdString();
  plovit::frame::ClearTempFilesGEIfUsed();
  EXPECT_FALSE(QFileInfo(kml).exists());
  qputenv("PATH", oldPath);
  qputenv("XDG_RUNTIME_DIR", oldRun);
}

TEST_F(Runners, TcoRefusesWhatItCannotDoAndWritesNothing) {
  const QByteArray good = "P1 310723.518 693771.731 122.714\r\n";
  struct Case {
    const char* file;
    QByteArray text;
    int model;
    const char* inMessage;
  };
  const Case cases[] = {
      {"nan.txt", good + "P2 nan 693771.731 1\r\n", 1, "line 2"},
      {"huge.txt", "P0 1e400 693771.731 3\r\n" + good, 1, "line 1"},
      {"letters.txt", good + "# header\r\nP3 31O723.5 693771.7 1\r\n", 1, "line 3"},
      {"comma.txt", good + "P4 310723,518 693771,731 1\r\n", 1, "line 2"},
      {"missing.txt", good + "P5 310723.518\r\n", 1, "line 2"},
      {"outside.txt", good + "P9 100.5 200.25 0\r\n", 1, "P9"},
      {"model0.txt", good, 0, "model number 0"},
      {"model-5.txt", good, -5, "model number -5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    sink.shown.clear();
    const QString file = Write(c.file, c.text);
    plovit::frame::RunValues v;
    v.modelFileName = "Romania.xml", v.modelNumber = c.model, v.cmdFile2 = file;
    EXPECT_EQ(RunTco(v), 1);
    EXPECT_EQ(Read(file), c.text);
    ASSERT_FALSE(sink.shown.isEmpty());
    EXPECT_TRUE(sink.shown.join('|').contains(QLatin1String(c.inMessage))) << sink.shown.join('|').toStdString();
  }
  // The point outside the grid is named with its coordinates, not "*Error*" alone.
  sink.shown.clear();
  plovit::frame::RunValues v;
  v.modelFileName = "Romania.xml", v.cmdFile2 = Write("outside2.txt", "P9 100.5 200.25 0\r\n");
  EXPECT_EQ(RunTco(v), 1);
  EXPECT_TRUE(sink.shown.join('|').contains(QLatin1String("100.5"))) << sink.shown.join('|').toStdString();
  // Also after points that were transformed before it: its coordinates as read.
  sink.shown.clear();
  v.cmdFile2 = Write("outside3.txt", good + good + "P9 100.5 200.25 0\r\n");
  EXPECT_EQ(RunTco(v), 1);
  EXPECT_TRUE(sink.shown.join('|').contains(QLatin1String("P9 (100.5"))) << sink.shown.join('|').toStdString();
  // A folder is a folder, not a missing file.
  sink.shown.clear();
  v.cmdFile2 = dir.path();
  EXPECT_EQ(RunTco(v), 1);
  EXPECT_TRUE(sink.shown.join('|').contains(QLatin1String("is a folder"))) << sink.shown.join('|').toStdString();
  // The reverse model reads latitude and longitude: a latitude beyond 90
  // degrees is refused by its line, and nothing is transformed or written.
  sink.shown.clear();
  const QByteArray geo = "G1 47.7 22.4 160\r\nG2 95.5 22.4 160\r\n";
  v.cmdFile2 = Write("geo.txt", geo), v.modelReverse = true;
  EXPECT_EQ(RunTco(v), 1);
  EXPECT_EQ(Read(v.cmdFile2), geo);
  EXPECT_TRUE(sink.shown.join('|').contains(QLatin1String("line 2: the latitude 95.5"))) << sink.shown.join('|').toStdString();
  // Lines that cannot be read refuse the file by themselves: the library's
  // reason for the same file (read meanwhile) is not said.
  sink.shown.clear();
  const QByteArray both = geo + "G3 4O.5 22.4 160\r\n";
  v.cmdFile2 = Write("geo2.txt", both);
  EXPECT_EQ(RunTco(v), 1);
  EXPECT_EQ(Read(v.cmdFile2), both);
  ASSERT_EQ(sink.shown.size(), 1) << sink.shown.join('|').toStdString();
  EXPECT_TRUE(sink.shown[0].contains(QLatin1String("line 3"))) << sink.shown[0].toStdString();
}

// A point-list XML is checked as a text file is: a point that does not read
// would keep its Stereo 70 numbers under the ETRS89 header, so the file is
// refused, left as it was, the point's line named; the same list without it
// is rewritten with the new system's header.
TEST_F(Runners, TcoRefusesAPointListXmlWithAnUnreadablePoint) {
  const auto list = [](const QByteArray& points) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<points version=\"1.0\" points_contain=\"name,E,N,H,code\" system_name=\"Stereo'70\" "
                      "length_units=\"m\">\n  <pnt>P1,310723.518,693771.731,122.714,</pnt>\n") +
           points + "</points>\n";
  };
  struct Case {
    const char* file;
    QByteArray points;
    const char* inMessage;
  };
  const Case cases[] = {
      {"letters.xml", "  <pnt>P2,58x000.000,693771.731,1,</pnt>\n", "line 4: \"P2,58x000.000"},
      {"nan.xml", "  <pnt>P3,nan,693771.731,1,</pnt>\n", "line 4: \"P3,nan"},
      {"comma.xml", "  <!-- later -->\n  <pnt>P4,310723.5,693771,7,1</pnt>\n  <pnt>P5,31O723.5,1,1,</pnt>\n",
       "line 6: \"P5,31O723.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    sink.shown.clear();
    const QByteArray text = list(c.points);
    const QString file = Write(c.file, text);
    plovit::frame::RunValues v;
    v.modelFileName = "Romania.xml", v.modelNumber = 1, v.cmdFile2 = file;
    EXPECT_EQ(RunTco(v), 1);
    EXPECT_EQ(Read(file), text);
    ASSERT_EQ(sink.shown.size(), 1) << sink.shown.join('|').toStdString();
    EXPECT_TRUE(sink.shown[0].contains(QLatin1String(c.inMessage))) << sink.shown[0].toStdString();
    EXPECT_TRUE(sink.shown[0].contains(QLatin1String("nothing was written"))) << sink.shown[0].toStdString();
  }
  // A comment-like text element stays a text; the points are transformed.
  sink.shown.clear();
  plovit::frame::RunValues v;
  v.modelFileName = "Romania.xml", v.modelNumber = 1,
  v.cmdFile2 = Write("good.xml", list("  <pnt>survey of the lot</pnt>\n"));
  EXPECT_EQ(RunTco(v), 0);
  EXPECT_TRUE(sink.shown.isEmpty()) << sink.shown.join('|').toStdString();
  const QByteArray out = Read(v.cmdFile2);
  EXPECT_TRUE(out.contains("survey of the lot")) << out.toStdString();
  EXPECT_TRUE(out.contains("P1,47.71566")) << out.toStdString();
  EXPECT_FALSE(out.contains("310723.518")) << out.toStdString();
}

TEST_F(Runners, TcoUnderSaveFaults) {
  const QByteArray text = "P1 310723.518 693771.731 122.714\r\nP2 641283.450 721361.806 217.451\r\n";
  const plovit::test::TWriterUnderTest w{"pts.txt", text, [this](const QString& path, QString* why) {
                                           sink.shown.clear();
                                           plovit::frame::RunValues v;
                                           v.modelFileName = "Romania.xml", v.modelNumber = 1, v.cmdFile2 = path;
                                           const int rc = RunTco(v);
                                           if (why) *why = sink.shown.join('|');
                                           return rc == 0;
                                         }};
  plovit::test::ExpectReadOnlyFileKept(w);
  plovit::test::ExpectMountFaultsHandled(w);
}

}  // namespace
