// The layer table: parsing and cleaning of layer lines, the file's load and
// save, the copy of a language's default layers, the built-in on/off sets and
// the lookups by kind.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "FisLay.h"
#include "PlovitTest.h"

using namespace plovit;

namespace {
void FisLayTestWrite(const QString& path, const QString& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text.toUtf8());
}

// Loads the file as the first LoadLayFile of a run would.
void FisLayTestLoadFresh(const QString& path) {
  LayTableLoaded() = false;
  LayTable().clear();
  LoadLayFile(path);
}

std::vector<LayRec> StdLayers() {
  std::vector<LayRec> t;
  for (const QString& l : StdLayerLines()) {
    t.push_back(ParseLayLine(l));
    t.back().Util = true;
  }
  return t;
}

class FisLayTest : public ::testing::Test {
 protected:
  void SetUp() override { LayTableLoaded() = false; }
  void TearDown() override { LayTableLoaded() = false; }
  QTemporaryDir dir;
};

TEST_F(FisLayTest, LinesParseAndClean) {
  struct Case {
    const char* line;
    LayRec want;
  } cases[] = {
      {"car,yes,Parcels,300,y,n", {"CAR", true, "Parcels", 7, true, false}},
      {"XYZ,Y,Roads,2,Y,Y", {"OTHER", true, "Roads", 2, true, true}},
      {" dim , N , Quotes , 255 , n , Y ,extra,more", {"DIM", false, "Quotes", 255, false, true}},
      {"PLAN,Y,A/B:C*D,x,Y,Y", {"PLAN", true, "A_B-C\u00B7D", 7, true, true}},
      {"CNT-M3D,Y,Contours,0,Y", {"CNT-M3D", true, "Contours", 7, true, false}},
      {"PAGE,Y,a<b>c|d\"e`f=g?h\\i,5,Y,Y", {"PAGE", true, "a\u00ABb\u00BBc\u00A6d'e'f_g_h_i", 5, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParseLayLine(c.line), c.want);
  }
  EXPECT_EQ(ParseLayLine("PCT,Y," + QString(40, 'n') + ",1,Y,Y").Nume, QString(31, 'n'));
  EXPECT_EQ(LayRecToLine(ParseLayLine(" car , yes , A/B , 300 , y , n ")), "CAR,Y,A_B,7,Y,N");
}

TEST_F(FisLayTest, FlagsColoursAndNames) {
  for (const char* yes : {"Y", "y", "yes", "Yn"}) EXPECT_TRUE(IsYesFlag(yes) && IsYesFlagText(yes) && IsYesText(yes));
  for (const char* no : {"", "N", " Y", "1", "true"}) EXPECT_FALSE(IsYesFlag(no) || IsYesFlagText(no));
  EXPECT_EQ(BoolToYNText(true), "Y");
  EXPECT_EQ(BoolToYNText(false), "N");
  struct {
    int color;
    const char* name;
  } names[] = {{0, "white"}, {256, "white"}, {-1, "white"}, {1, "red"}, {7, "white"}, {8, "8"}, {255, "255"}};
  for (auto& n : names) EXPECT_EQ(CadColorName(n.color), n.name) << n.color;
  EXPECT_EQ(CadColorToRGB(7), 0u);
  EXPECT_EQ(CadColorToRGB(1), 0x0000FFu);  // pure red: 255 in the low byte
  EXPECT_FALSE(FileExistsNotEmptyName(""));
  EXPECT_FALSE(FileExistsNotEmptyName(dir.filePath("none.lay")));
  FisLayTestWrite(dir.filePath("a.lay"), "");
  EXPECT_TRUE(FileExistsNotEmptyName(dir.filePath("a.lay")));
}

TEST_F(FisLayTest, FileReplacesStandardLayersAndAddsOthers) {
  const QString lay = dir.filePath("one.lay");
  FisLayTestWrite(lay, "PCT,N,My points,3,Y,N\n");
  FisLayTestLoadFresh(lay);
  std::vector<LayRec> want = StdLayers();
  want[0] = {"PCT", true, "My points", 3, true, false};  // in use is forced
  EXPECT_EQ(LayTable(), want);

  // Blank third field, comment lines, seventh PCT line: none is a layer.
  FisLayTestWrite(lay,
                  "; CAR,Y,Commented,3,Y,Y\n\nCAR,Y,  ,3,Y,Y\n"
                  "PCT,Y,p1,1,Y,Y\nPCT,Y,p2,1,Y,Y\nPCT,Y,p3,1,Y,Y\nPCT,Y,p4,1,Y,Y\nPCT,Y,p5,1,Y,Y\nPCT,Y,p6,1,Y,Y\n"
                  "PCT,Y,p7,1,Y,Y\nARR,N,Arrows,4,N,N\n");
  FisLayTestLoadFresh(lay);
  ASSERT_EQ(LayTable().size(), 7u);
  EXPECT_EQ(LayTable()[5].Nume, "p6");
  EXPECT_EQ(LayTable()[6], (LayRec{"ARR", false, "Arrows", 4, false, false}));

  // Loaded once per run: another file changes nothing.
  FisLayTestWrite(dir.filePath("two.lay"), "CAR,Y,Other,1,Y,Y\n");
  LoadLayFile(dir.filePath("two.lay"));
  EXPECT_EQ(LayTable().size(), 7u);

  // A missing or unnamed file: the six standard layers.
  for (const QString& name : {QString(), dir.filePath("none.lay")}) {
    FisLayTestLoadFresh(name);
    EXPECT_EQ(LayTable(), StdLayers());
  }
}

TEST_F(FisLayTest, SavedTableReadsBackEqual) {
  const QString lay = dir.filePath("in.lay"), out = dir.filePath("out.lay");
  FisLayTestWrite(lay, "PCT,N,A/B:C*D,300,Y,N\ncar,y,Parcels;x,12,n,y\nxyz,n,  Roads  ,250,Y,Y\n");
  FisLayTestLoadFresh(lay);
  const std::vector<LayRec> saved = LayTable();
  ASSERT_TRUE(SaveLayFile(out));
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("\xFF\xFE"));
  FisLayTestLoadFresh(out);
  EXPECT_EQ(LayTable(), saved);
  EXPECT_EQ(LayTable()[6].Nume, QString::fromUtf8("Parcels\u00B8x"));
  EXPECT_EQ(LayTable()[7].Nume, "Roads");
}

TEST_F(FisLayTest, LoadFromALineRange) {
  const QString src = dir.filePath("src.txt");
  FisLayTestWrite(src, "CAR,Y,Before,1,Y,Y\nPCT,Y,pc,2,Y,Y\n; note\nDIM,Y,Dims,3,N,Y\nCAR,Y,After,1,Y,Y\n");
  struct {
    int first, count;
    std::vector<QString> names;  // names of the entries after the standard ones
    QString first0;              // name of entry 0
  } cases[] = {
      {1, 3, {"Dims"}, "pc"},
      {0, 5, {"Before", "Dims", "After"}, "pc"},
      {4, 1, {"After"}, "0_pnt_codes"},
      {0, 0, {}, "0_pnt_codes"},
      {4, 2, {}, "0_pnt_codes"},  // runs past the end of the file
      {-1, 2, {}, "0_pnt_codes"},
      {6, 1, {}, "0_pnt_codes"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "+" << c.count);
    LayTableLoaded() = true;
    LoadLayFileFrom(src, c.first, c.count);
    EXPECT_TRUE(LayTableLoaded());  // neither read nor set
    ASSERT_EQ(LayTable().size(), 6 + c.names.size());
    EXPECT_EQ(LayTable()[0].Nume, c.first0);
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(LayTable()[6 + i].Nume, c.names[i]);
    EXPECT_TRUE(LayComments().empty());
  }
  LayTableLoaded() = false;
  LoadLayFileFrom(dir.filePath("none.txt"), 0, 1);
  EXPECT_EQ(LayTable(), StdLayers());
  EXPECT_FALSE(LayTableLoaded());
}

// The language files' default layers, copied into a layer file, read back as
// the table they define; the copy clears the loaded mark.
TEST_F(FisLayTest, LanguageDefaultsCopiedReadBackEqual) {
  const QString src = plovit::test::SourceDir() + "/lang/";
  const auto made = plovit::test::Run("python3", {src + "make_lng.py", src + "lines.tsv", dir.path()});
  ASSERT_TRUE(made.finished && made.exitCode == 0) << made.err.toStdString();
  for (const char* name : {"Plovit-english.lng", "Plovit-romana.lng"}) {
    SCOPED_TRACE(name);
    const QString lng = dir.filePath(name), lay = dir.filePath("Plovit.lay");
    ASSERT_TRUE(QFile::exists(lng));
    LayTableLoaded() = true;
    ASSERT_TRUE(CopyLayFile(lng, lay, 1174, 14));
    EXPECT_FALSE(LayTableLoaded());
    const std::vector<LayRec> copied = LayTable();
    ASSERT_GE(copied.size(), 6u);
    for (const LayRec& r : copied) EXPECT_FALSE(r.Nume.contains(u';')) << r.Nume.toStdString();
    FisLayTestLoadFresh(lay);
    EXPECT_EQ(LayTable(), copied);
  }
  EXPECT_FALSE(CopyLayFile(dir.filePath("none.lng"), dir.filePath("x.lay"), 1174, 14));
  EXPECT_FALSE(QFile::exists(dir.filePath("x.lay")));
}

TEST_F(FisLayTest, StandardOnSetsAndLookupsByKind) {
  const QString lay = dir.filePath("k.lay");
  FisLayTestWrite(lay, "PAGE,Y,Sheet,3,Y,Y\nDIM,Y,Dims,2,N,Y\nDIM,Y,Dims2,4,Y,Y\nCNT-M3D,Y,Cont,1,Y,Y\nwhat,Y,Misc,6,N,N\n");
  FisLayTestLoadFresh(lay);
  const bool sets[3][6] = {{false, false, true, false, true, false},
                           {false, true, false, false, true, false},
                           {false, true, true, true, true, false}};
  for (int s = 0; s < 3; ++s)
    for (int i = 0; i < 6; ++i) {
      SetStdLayersOnFlags(s);
      EXPECT_EQ(LayTable()[size_t(i)].OnOff, sets[s][i]) << s << "," << i;
    }
  SetStdLayersOnFlags(3);  // no such set: unchanged
  EXPECT_TRUE(LayTable()[3].OnOff);

  struct {
    const char* kind;
    const char* name;
    int color;
    bool on;
  } lookups[] = {
      {"PAGE", "Sheet", 3, true}, {"DIM", "Dims", 2, false}, {"CNT-M3D", "Cont", 1, true},
      {"OTHER", "Misc", 6, false}, {"PCT", "", 7, true},     {"page", "", 7, true},
      {"PLAN", "", 7, true},
  };
  for (auto& l : lookups) {
    SCOPED_TRACE(l.kind);
    EXPECT_EQ(FindLayerByKind(l.kind), l.name);
    EXPECT_EQ(LayerColorByName(l.kind), l.color);
    EXPECT_EQ(LayerIsOnByName(l.kind), l.on);
    EXPECT_EQ(LayerRGBByName(l.kind), CadColorToRGB(l.color));
  }

  // A table of fewer than six entries is left alone.
  LayTable().resize(3);
  SetStdLayersOnFlags(0);
  EXPECT_EQ(LayTable().size(), 3u);
}

}  // namespace
