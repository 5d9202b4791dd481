// libCoordix.so as a caller sees it: loaded with dlopen, driven only through
// coordix.h. The dynamic symbol table holds exactly the interface; points go
// through the shipped national model and meet the agency's check points;
// errors come back as the triple with the message file's texts; entities are
// written as KML and KMZ; a draw hands its file to the desktop opener (a stub
// on PATH here) and the once-only message is remembered per user.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QDate>

#include <cmath>
#include <cstring>

#include "PlovitTest.h"
#include "ZipArchive.h"
#include "coordix.h"

namespace {

QString U(const char16_t* p, int32_t n) { return QString::fromUtf16(p, n); }

// The library, and every export looked up by name with the header's type.
class Cx {
 public:
  Cx() {
    const QByteArray path = (plovit::test::BinDir() + "/libCoordix.so").toLocal8Bit();
    h = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
  }
  ~Cx() {
    if (h) dlclose(h);
  }
  template <class F>
  F* Get(const char* name) {
    return reinterpret_cast<F*>(dlsym(h, name));
  }
  void* h = nullptr;
};
// The header gives the type only: the test never refers to the symbol itself.
#define CX(lib, fn) (*lib.Get<decltype(::fn)>(#fn))

const char* const kExports[] = {
    "SetErrMsgFileName", "GetErrMsgFileName", "ModelFileIsCompatible", "ModelHasCooOperations",
    "ModelIsReversible", "ModelIsCompatibleToDrawInGoogleEarth", "GetModelDescriptionFromFile",
    "GetCountModels", "InitTrPntModel", "DoneTrPntModel", "GetTrPntModelDescription",
    "SetTrPntEpochT0", "SetTrPntEpochT0_64bit", "SetTrPntEpochT", "SetTrPntEpochT_64bit",
    "GetTrPntEpochT0", "GetTrPntEpochT0_64bit", "GetTrPntEpochT", "GetTrPntEpochT_64bit",
    "AddPoint", "AddPoint64bit", "SetPoint", "SetPoint64bit", "GetPoint", "GetPoint64bit",
    "GetPointFormated", "DeletePoint", "DeleteAllPoints", "GetCountPoints", "LoadPointsFromFile",
    "SavePointsToFile", "TransformPoints", "ClearGEEntities", "DoneTrGEModel", "InitTrGEModel",
    "GetTrGEModelDescription", "SetTrGEEpochT0", "SetTrGEEpochT0_64bit", "SetTrGEEpochT",
    "SetTrGEEpochT_64bit", "GetTrGEEpochT0", "GetTrGEEpochT0_64bit", "GetTrGEEpochT",
    "GetTrGEEpochT_64bit", "AddGEEntity", "SetGEEntity", "DeleteGEEntity", "GetGEEntity",
    "GetCountGEEntites", "AddPointToGEEntity", "AddPointToGEEntity64bit", "SetPointToGEEntity",
    "SetPointToGEEntity64bit", "GetPointFromGEEntity", "GetPointFromGEEntity64bit",
    "GetPointFromGEEntityFormated", "GetCountPointsOfGEEntity", "DeleteAllPointsOfGEEntity",
    "CalculateAreaAndLengthToGEEntity", "LoadGEEntitiesFromFile", "SaveGEEntitiesToFile",
    "DrawGEEntitiesToGoogleEarth", "SaveGEZoomToFile", "DrawGEZoomToGoogleEarth",
    "ClearTempFilesGE", "TransformPointsOfAllGEEntities"};

QString Model() { return plovit::test::SourceDir() + "/data/Transformations/Romania.xml"; }

struct Triple {
  uint32_t code = 99;
  const char16_t* text = nullptr;
  int32_t len = -1;
  QString Text() const { return U(text, len); }
};

template <std::size_t N>
void Put(char16_t (&dst)[N], const char16_t* s) {
  std::size_t i = 0;
  for (; s[i] && i < N; ++i) dst[i] = s[i];
  if (i < N) dst[i] = 0;
}

}  // namespace

TEST(CoordixExport, DynamicSymbolsAreExactlyTheInterface) {
  PLOVIT_REQUIRE_TOOL("nm");
  const auto r = plovit::test::Run("nm", {"-D", "--defined-only", plovit::test::BinDir() + "/libCoordix.so"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  QStringList got;
  for (const QByteArray& line : r.out.split('\n')) {
    const QList<QByteArray> f = line.simplified().split(' ');
    // Absolute symbols and the reserved names a sanitizer build adds are not ours.
    if (f.size() == 3 && f[1] != "A" && !f[2].startsWith("__")) got << QString::fromLatin1(f[2]);
  }
  got.sort();
  QStringList want;
  for (const char* n : kExports) want << QString::fromLatin1(n);
  want.sort();
  EXPECT_EQ(want.size(), 66);
  EXPECT_EQ(got, want);
}

TEST(CoordixExport, PointModelThroughTheHeader) {
  Cx lib;
  ASSERT_NE(lib.h, nullptr) << dlerror();
  const QString msgFile = plovit::test::BinDir() + "/Coordix-english.err";
  const std::u16string msg16 = msgFile.toStdU16String();
  ASSERT_EQ(CX(lib, SetErrMsgFileName)(msg16.c_str()), 1);
  const char16_t* t = nullptr;
  int32_t n = 0;
  EXPECT_EQ(CX(lib, GetErrMsgFileName)(&t, &n), int32_t(msgFile.size()));
  EXPECT_EQ(U(t, n), msgFile);
  // A missing message file keeps the previous one.
  EXPECT_EQ(CX(lib, SetErrMsgFileName)(u"/nonexistent/x.err"), 0);
  CX(lib, GetErrMsgFileName)(&t, &n);
  EXPECT_EQ(U(t, n), msgFile);

  const std::u16string model = Model().toStdU16String();
  EXPECT_EQ(CX(lib, GetCountModels)(model.c_str()), 5);
  EXPECT_EQ(CX(lib, ModelFileIsCompatible)(model.c_str()), 1);
  Triple e;
  EXPECT_EQ(CX(lib, ModelIsCompatibleToDrawInGoogleEarth)(model.c_str(), 1, &e.code, &e.text, &e.len), 1);
  EXPECT_EQ(CX(lib, ModelIsCompatibleToDrawInGoogleEarth)(model.c_str(), 5, &e.code, &e.text, &e.len), 0);
  EXPECT_EQ(e.code, 0u);
  // Model 9 does not exist: message 191 (line 93) with the file and index.
  EXPECT_EQ(CX(lib, ModelHasCooOperations)(model.c_str(), 9, &e.code, &e.text, &e.len), 0);
  EXPECT_EQ(e.code, 93u);
  EXPECT_EQ(e.Text(), "The file " + Model() + " has no transformation model number 9");
  TModelDescription d;
  std::memset(&d, 0, sizeof d);
  ASSERT_EQ(CX(lib, GetModelDescriptionFromFile)(model.c_str(), 1, &d, &e.code, &e.text, &e.len), 1);
  EXPECT_EQ(d.CooSysIniType, uint32_t(cxNEH));
  EXPECT_EQ(d.CooSysFinType, uint32_t(cxGeo));

  // A missing model file: message 186 (line 88); nothing is built.
  EXPECT_EQ(CX(lib, InitTrPntModel)(u"/nonexistent/m.xml", u"", 1, 1, 0, &e.code, &e.text, &e.len), 0);
  EXPECT_EQ(e.code, 88u);
  EXPECT_EQ(e.Text(), "The transformation model file /nonexistent/m.xml does not exist.");
  EXPECT_EQ(CX(lib, GetCountPoints)(), 0);
  CX(lib, AddPoint)(u"ignored", 1, 2, 3, u"");  // inert without a model
  EXPECT_EQ(CX(lib, GetCountPoints)(), 0);

  ASSERT_EQ(CX(lib, InitTrPntModel)(model.c_str(), u"/nonexistent/grids\\", 1, 1, 0, &e.code, &e.text, &e.len), 1)
      << e.Text().toStdString();
  double t0 = 0;
  ASSERT_EQ(CX(lib, GetTrPntEpochT0)(&t0), 1);
  EXPECT_NEAR(t0, QDate::currentDate().year() + QDate::currentDate().dayOfYear() / 366.0, 0.01);
  EXPECT_EQ(CX(lib, SetTrPntEpochT_64bit)(2020.5), 2020.5);
  double tt = 0;
  CX(lib, GetTrPntEpochT_64bit)(&tt);
  EXPECT_EQ(tt, 2020.5);

  // Nothing to transform: message 256.
  EXPECT_EQ(CX(lib, TransformPoints)(nullptr, u"Op", &e.code, &e.text, &e.len), 0);
  EXPECT_EQ(e.code, 158u);
  // The agency's first check point, as (E, N, H).
  CX(lib, AddPoint)(u"P1", 310723.518, 693771.731, 122.714, u"C1");
  CX(lib, AddPoint64bit)(u"P2", 641283.450, 721361.806, 217.451, u"");
  CX(lib, AddPoint)(u"gone", 0, 0, 0, u"");
  CX(lib, DeletePoint)(2);
  ASSERT_EQ(CX(lib, GetCountPoints)(), 2);
  ASSERT_EQ(CX(lib, TransformPoints)(nullptr, u"Op", &e.code, &e.text, &e.len), 1) << e.Text().toStdString();
  const char16_t *name, *code;
  int32_t nl, cl;
  double a, b, c;
  ASSERT_EQ(CX(lib, GetPoint)(0, &name, &nl, &a, &b, &c, &code, &cl), 1);
  EXPECT_EQ(U(name, nl), "P1");
  EXPECT_EQ(U(code, cl), "C1");
  const double arcsec = 1 / 3600.0;
  EXPECT_NEAR(a, 47 + 42 / 60.0 + 56.4 / 3600, 0.00003 * arcsec);
  EXPECT_NEAR(b, 22 + 28 / 60.0 + 31.99998 / 3600, 0.00003 * arcsec);
  EXPECT_NEAR(c, 162.087, 0.003);
  // A missing model file leaves the loaded model and its points.
  EXPECT_EQ(CX(lib, InitTrPntModel)(u"/nonexistent/m.xml", u"", 1, 1, 0, &e.code, &e.text, &e.len), 0);
  EXPECT_EQ(CX(lib, GetCountPoints)(), 2);
  EXPECT_EQ(CX(lib, GetPoint64bit)(2, &name, &nl, &a, &b, &c, &code, &cl), 0);
  EXPECT_EQ(nl, 0);
  EXPECT_NE(name, nullptr);

  // Formatted after the transformation: the final (geographic) kind.
  TCooFormatRec f{};
  f.UseDecDeg = 0, f.UseNSEW = -1, f.ChDeg = 0x00B0, f.ChMin = u'\'', f.ChSec = u'"', f.DecNoSec = 5;
  const char16_t *s1, *s2, *s3;
  int32_t l1, l2, l3;
  ASSERT_EQ(CX(lib, GetPointFormated)(0, &name, &nl, &s1, &l1, &s2, &l2, &s3, &l3, &code, &cl, &f, 4, 3, 3), 1);
  EXPECT_EQ(U(s1, l1), QString::fromUtf8("47°42'56.40000\"N"));
  EXPECT_EQ(U(s2, l2), QString::fromUtf8("22°28'31.99998\"E"));
  EXPECT_EQ(U(s3, l3), "162.087");
  f.UseDecDeg = -1, f.DecNoSec = 2;
  CX(lib, GetPointFormated)(0, &name, &nl, &s1, &l1, &s2, &l2, &s3, &l3, &code, &cl, &f, 4, 3, 3);
  EXPECT_EQ(U(s1, l1).size(), QString("47.71566667").size());

  // Save and load a point file: the saved file holds the final system.
  QTemporaryDir dir;
  const std::u16string out = (dir.path() + "/pts.csv").toStdU16String();
  ASSERT_EQ(CX(lib, SavePointsToFile)(out.c_str(), 0, 0, &f, 1, u',', 4, 3, 3, cxUTF8), 1);
  QFile saved(dir.path() + "/pts.csv");
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().contains("P1,47.71566666"));
  // A point file must be read in the initial system: a grid file of
  // (name, N, E, H) with the axes as the model reads them.
  const QString grid = dir.path() + "/grid.txt";
  QFile g(grid);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.write("P1 693771.731 310723.518 122.714\r\nnot a point line\r\n");
  g.close();
  const std::u16string grid16 = grid.toStdU16String();
  ASSERT_EQ(CX(lib, LoadPointsFromFile)(grid16.c_str(), 0, &f, 1, u',', &e.code, &e.text, &e.len), 1);
  EXPECT_EQ(CX(lib, GetCountPoints)(), 2);  // the information line is kept
  CX(lib, GetPointFormated)(0, &name, &nl, &s1, &l1, &s2, &l2, &s3, &l3, &code, &cl, &f, 4, 3, 3);
  EXPECT_EQ(U(s1, l1), "310723.518");  // the initial kind until transformed
  // A missing relative file: message 188 with the full path.
  EXPECT_EQ(CX(lib, LoadPointsFromFile)(u"no-such-points.txt", 0, &f, 1, u',', &e.code, &e.text, &e.len), 0);
  EXPECT_EQ(e.code, 90u);
  EXPECT_TRUE(e.Text().contains(QDir::currentPath() + "/no-such-points.txt"));
  CX(lib, DeleteAllPoints)();
  EXPECT_EQ(CX(lib, GetCountPoints)(), 0);
  CX(lib, DoneTrPntModel)();
  EXPECT_EQ(CX(lib, GetTrPntModelDescription)(&d), 0);
}

// A point the grids refuse: the triple carries the message file's line for
// it with the point put in, after the caller's operation name and the step
// that failed; failure after failure (a longer name, then a shorter one) each
// text is whole and alone, an operation name ends at its zero unit, a caller
// that takes no text still gets the code, and a run that succeeds after one
// that failed leaves the triple empty.
TEST(CoordixExport, APointOutsideTheGridsIsNamedWithItsStep) {
  Cx lib;
  ASSERT_NE(lib.h, nullptr) << dlerror();
  const QString msgFile = plovit::test::BinDir() + "/Coordix-english.err";
  ASSERT_EQ(CX(lib, SetErrMsgFileName)(msgFile.toStdU16String().c_str()), 1);
  QFile f(msgFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QRegularExpression("\r?\n"));
  const qsizetype at = lines.indexOf("The point lies outside the grid (...).");
  ASSERT_GE(at, 0);
  const std::u16string model = Model().toStdU16String();
  Triple e;
  ASSERT_EQ(CX(lib, InitTrPntModel)(model.c_str(), u"", 1, 1, 1, &e.code, &e.text, &e.len), 1) << e.Text().toStdString();
  const QString step = QString::fromUtf8("Black Sea 1975 (H) \u2190 ETRS89 (h)");
  struct Case {
    const char16_t* op;
    const char16_t* name;
    QString opText, nameText;
  };
  const char16_t cut[] = {u'O', u'p', 0, u'X', 0};
  for (const Case& c : {Case{u"Coordinate Operation", u"A-rather-long-point-name-outside", "Coordinate Operation",
                             "A-rather-long-point-name-outside"},
                        Case{u"Op", u"OUT", "Op", "OUT"}, Case{cut, u"Q", "Op", "Q"}}) {
    SCOPED_TRACE(c.nameText.toStdString());
    CX(lib, DeleteAllPoints)();
    CX(lib, AddPoint)(u"IN", 47.7156666655, 22.4755555489, 162.087, u"");
    CX(lib, AddPoint)(c.name, 41.1, 21.1, 100, u"");
    e = Triple{};
    ASSERT_EQ(CX(lib, TransformPoints)(nullptr, c.op, &e.code, &e.text, &e.len), 0);
    EXPECT_EQ(e.code, uint32_t(at + 1));
    EXPECT_EQ(e.Text(), c.opText + ": " + step + "\r\n\r\nThe point lies outside the grid (" + c.nameText +
                            "; h=*Error*).");
    EXPECT_EQ(e.text[e.len], u'\0');
  }
  uint32_t code = 0;
  CX(lib, DeleteAllPoints)();
  CX(lib, AddPoint)(u"OUT", 41.1, 21.1, 100, u"");
  EXPECT_EQ(CX(lib, TransformPoints)(nullptr, u"Op", &code, nullptr, nullptr), 0);
  EXPECT_EQ(code, uint32_t(at + 1));
  CX(lib, DeleteAllPoints)();
  CX(lib, AddPoint)(u"IN", 47.7156666655, 22.4755555489, 162.087, u"");
  e = Triple{};
  EXPECT_EQ(CX(lib, TransformPoints)(nullptr, u"Op", &e.code, &e.text, &e.len), 1);
  EXPECT_EQ(e.code, 0u);
  EXPECT_EQ(e.len, 0);
  CX(lib, DoneTrPntModel)();
}

TEST(CoordixExport, EntitiesTransformedAndWrittenAsKmlAndKmz) {
  Cx lib;
  ASSERT_NE(lib.h, nullptr) << dlerror();
  QTemporaryDir dir;
  const std::u16string msg16 = (plovit::test::BinDir() + "/Coordix-english.err").toStdU16String();
  CX(lib, SetErrMsgFileName)(msg16.c_str());
  const std::u16string model = Model().toStdU16String();
  Triple e;
  TGEDefaultNames names{};
  Put(names.PlaceName, u"Locul meu"), Put(names.PolygonName, u"Poligon");
  Put(names.PathName, u"Cale"), Put(names.GroupName, u"Grup");
  TGEEntityProperties p{};
  CX(lib, AddGEEntity)(&p);  // no model: nothing happens
  EXPECT_EQ(CX(lib, GetCountGEEntites)(), 0);
  // A grid-to-grid model cannot draw: message 242 and no model.
  EXPECT_EQ(CX(lib, InitTrGEModel)(model.c_str(), u"", 5, 1, 0, &names, &e.code, &e.text, &e.len), 0);
  EXPECT_EQ(e.code, 144u);
  ASSERT_EQ(CX(lib, InitTrGEModel)(model.c_str(), u"", 1, 1, 0, &names, &e.code, &e.text, &e.len), 1)
      << e.Text().toStdString();
  EXPECT_EQ(CX(lib, SaveGEEntitiesToFile)(u"/tmp/x.kml", u"", u"", u"", u"", 0, nullptr, u',', nullptr,
                                          nullptr, 0, &e.code, &e.text, &e.len),
            0);
  EXPECT_EQ(e.code, 159u);  // no entity

  p.EntityType = cxPolygon;
  Put(p.Info1, u"12 <&> ]]>");
  Put(p.HtmlColor, u"7f00ff00");  // 8 units, no terminator
  p.LinesWidth = 2, p.LabelScale = 1, p.SymbolScale = 1;
  p.UseAddBox = -1, p.UseAddInfo1 = -1;
  p.AddAtoName = 12345;
  CX(lib, AddGEEntity)(&p);
  // A 60 m square of Stereo 70 points (E, N).
  const double e0 = 310723.518, n0 = 693771.731;
  CX(lib, AddPointToGEEntity)(0, u"A", e0, n0);
  CX(lib, AddPointToGEEntity)(0, u"B", e0 + 60, n0);
  CX(lib, AddPointToGEEntity64bit)(0, u"C", e0 + 60, n0 + 60);
  CX(lib, AddPointToGEEntity)(0, u"D_with_a_name_longer_than_thirty_nine_units", e0, n0 + 60);
  CX(lib, CalculateAreaAndLengthToGEEntity)(0, 6, 2, 1, 1);
  TGEEntityProperties back{};
  back.AddAtoName = 777;
  ASSERT_EQ(CX(lib, GetGEEntity)(0, &back), 1);
  EXPECT_EQ(QString::fromUtf16(back.InfoA), "0.36ha");
  EXPECT_EQ(QString::fromUtf16(back.InfoL), "240.0m");
  EXPECT_EQ(QString::fromUtf16(back.HtmlColor, 8), "7f00ff00");
  EXPECT_EQ(back.UseAddBox, -1);
  EXPECT_EQ(back.UseAddAdr, 0);
  EXPECT_EQ(back.AddAtoName, 777);  // never touched by the library
  EXPECT_EQ(CX(lib, GetGEEntity)(1, &back), 0);
  // A path with one point and a point group.
  p.EntityType = cxPath;
  Put(p.Info1, u"Start");
  CX(lib, AddGEEntity)(&p);
  CX(lib, AddPointToGEEntity)(1, u"S", e0 + 10, n0 + 10);
  p.EntityType = cxGrpPts;
  Put(p.Info1, u"");
  Put(p.SubFolder, u"Sub A");
  CX(lib, AddGEEntity)(&p);
  CX(lib, AddPointToGEEntity)(2, u"", e0 + 20, n0 + 20);
  CX(lib, SetPointToGEEntity)(2, 0, u"G1", e0 + 30, n0 + 30);
  EXPECT_EQ(CX(lib, GetCountGEEntites)(), 3);
  EXPECT_EQ(CX(lib, GetCountPointsOfGEEntity)(0), 4);

  ASSERT_EQ(CX(lib, TransformPointsOfAllGEEntities)(nullptr, u"Op", &e.code, &e.text, &e.len), 1)
      << e.Text().toStdString();
  const char16_t* name;
  int32_t nl;
  double phi, lam;
  ASSERT_EQ(CX(lib, GetPointFromGEEntity)(0, 0, &name, &nl, &phi, &lam), 1);
  EXPECT_NEAR(phi, 47 + 42 / 60.0 + 56.4 / 3600, 1e-8);
  EXPECT_NEAR(lam, 22 + 28 / 60.0 + 31.99998 / 3600, 1e-8);
  CX(lib, GetPointFromGEEntity64bit)(0, 3, &name, &nl, &phi, &lam);
  EXPECT_EQ(nl, 39);
  const char16_t *s1, *s2;
  int32_t l1, l2;
  TCooFormatRec f{};
  f.UseDecDeg = -1, f.DecNoSec = 0;
  CX(lib, GetPointFromGEEntityFormated)(2, 0, &name, &nl, &s1, &l1, &s2, &l2, 1, &f, 3);
  EXPECT_EQ(U(name, nl), "G1");
  EXPECT_EQ(U(s1, l1).section('.', 1).size(), 6);

  TGEDrawOptions o{};
  Put(o.FoldPlg, u"Parcele"), Put(o.FoldPath, u"Căi"), Put(o.FoldGrpPts, u"Puncte");
  Put(o.PlgLinesHtmlColor, u"ff00ffff");
  o.PlgDrawLabels = -1, o.LabelsDistToViewKm = 10;
  TGECaptionBlock caps{};
  for (auto& l : caps.Labels) Put(l, u"Cap");
  const QString kml = dir.path() + "/e.kml", kmz = dir.path() + "/e.kmz";
  for (const QString& file : {kml, kmz}) {
    const std::u16string f16 = file.toStdU16String();
    ASSERT_EQ(CX(lib, SaveGEEntitiesToFile)(f16.c_str(), u"Plovit", u"1.2", u"https://example.org", u"Loc & co",
                                            0, &f, u',', &o, &caps, cxUnicode, &e.code, &e.text, &e.len),
              1);
  }
  QFile k(kml);
  ASSERT_TRUE(k.open(QIODevice::ReadOnly));
  const QByteArray bytes = k.readAll();
  ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                          (bytes.size() - 2) / 2);
  EXPECT_TRUE(text.contains("<name>Loc &amp; co</name>"));
  EXPECT_TRUE(text.contains("<name>12 &lt;&amp;&gt; ]]&gt;</name>"));
  EXPECT_TRUE(text.contains("Plovit V1.2"));
  EXPECT_TRUE(text.contains("<name>Sub A</name>"));
  EXPECT_TRUE(text.contains("\r\n"));
  // The KMZ holds one entry, doc.kml, the same bytes.
  PLOVIT_REQUIRE_TOOL("python3");
  const auto r = plovit::test::Run(
      "python3", {"-c",
                  "import sys,zipfile;z=zipfile.ZipFile(sys.argv[1]);"
                  "print(z.namelist(), z.getinfo('doc.kml').compress_type, z.read('doc.kml')==open(sys.argv[2],'rb').read())",
                  kmz, kml});
  EXPECT_EQ(r.out.trimmed(), "['doc.kml'] 8 True") << r.err.toStdString();

  // A KMZ that cannot be written: message 232 (line 134).
  EXPECT_EQ(CX(lib, SaveGEEntitiesToFile)(u"/nonexistent/dir/e.kmz", u"", u"", u"", u"", 0, &f, u',', &o,
                                          &caps, cxUnicode, &e.code, &e.text, &e.len),
            0);
  EXPECT_EQ(e.code, 134u);
  EXPECT_EQ(e.Text(), "The KMZ file was not written.");
  // A zoom file only for ".kml".
  EXPECT_EQ(CX(lib, SaveGEZoomToFile)(u"/tmp/zoom.kmz", u"", 45, 25, 46, 25.5), 0);
  CX(lib, DeleteGEEntity)(1);
  EXPECT_EQ(CX(lib, GetCountGEEntites)(), 2);
  CX(lib, DeleteAllPointsOfGEEntity)(0);
  EXPECT_EQ(CX(lib, GetCountPointsOfGEEntity)(0), 0);
  double t0 = 0;
  CX(lib, SetTrGEEpochT0)(2010);
  EXPECT_EQ(CX(lib, GetTrGEEpochT0_64bit)(&t0), 1);
  EXPECT_EQ(t0, 2010);
  EXPECT_EQ(CX(lib, SetTrGEEpochT0_64bit)(2011), 2011);
  EXPECT_EQ(CX(lib, SetTrGEEpochT_64bit)(2012), 2012);
  CX(lib, SetTrGEEpochT)(2013);
  EXPECT_EQ(CX(lib, GetTrGEEpochT)(&t0), 1);
  EXPECT_EQ(t0, 2013);
  CX(lib, GetTrGEEpochT0)(&t0);
  EXPECT_EQ(t0, 2011);
  TModelDescription d{};
  EXPECT_EQ(CX(lib, GetTrGEModelDescription)(&d), 1);
  CX(lib, SetGEEntity)(0, &p);
  CX(lib, GetGEEntity)(0, &back);
  EXPECT_EQ(back.EntityType, uint32_t(cxGrpPts));
  CX(lib, ClearGEEntities)();
  EXPECT_EQ(CX(lib, GetCountGEEntites)(), 0);
  CX(lib, DoneTrGEModel)();
  EXPECT_EQ(CX(lib, GetTrGEModelDescription)(&d), 0);
}

// A document of many parts goes out in many pieces: the KMZ's one entry is
// the KML's bytes, the KML is well-formed with a placemark per polygon, and
// saving over an archive replaces it whole.
TEST(CoordixExport, ALargeDocumentInPiecesIsTheSameInTheKmlAndTheKmz) {
  for (const char* tool : {"python3", "xmllint"}) PLOVIT_REQUIRE_TOOL(tool);
  Cx lib;
  ASSERT_NE(lib.h, nullptr) << dlerror();
  QTemporaryDir dir;
  const std::u16string model = Model().toStdU16String();
  Triple e;
  TGEDefaultNames names{};
  ASSERT_EQ(CX(lib, InitTrGEModel)(model.c_str(), u"", 1, 1, 0, &names, &e.code, &e.text, &e.len), 1)
      << e.Text().toStdString();
  const double e0 = 310723.518, n0 = 693771.731;
  const int count = 400;  // far more lines than one piece holds
  for (int i = 0; i < count; ++i) {
    TGEEntityProperties p{};
    p.EntityType = cxPolygon;
    const std::u16string info = (QStringLiteral("Imobil ţ %1").arg(i)).toStdU16String();
    Put(p.Info1, info.c_str());
    Put(p.SubFolder, i % 3 ? u"Sub" : u"");
    p.LinesWidth = 1, p.LabelScale = 1, p.SymbolScale = 1;
    CX(lib, AddGEEntity)(&p);
    const double x = e0 + 30 * (i % 20), y = n0 + 30 * (i / 20);
    CX(lib, AddPointToGEEntity)(i, u"1", x, y);
    CX(lib, AddPointToGEEntity)(i, u"2", x + 20, y);
    CX(lib, AddPointToGEEntity)(i, u"3", x + 20, y + 20);
  }
  ASSERT_EQ(CX(lib, TransformPointsOfAllGEEntities)(nullptr, u"Op", &e.code, &e.text, &e.len), 1)
      << e.Text().toStdString();
  TCooFormatRec f{};
  f.UseDecDeg = -1, f.DecNoSec = 8;
  TGEDrawOptions o{};
  Put(o.FoldPlg, u"Parcele");
  o.PlgDrawLabels = -1, o.LabelsDistToViewKm = 10;
  const QString kml = dir.path() + "/big.kml", kmz = dir.path() + "/big.kmz";
  ASSERT_TRUE(plovit::ZipAddStream("an older archive", "old.txt", kmz));
  for (const QString& file : {kml, kmz}) {
    const std::u16string f16 = file.toStdU16String();
    ASSERT_EQ(CX(lib, SaveGEEntitiesToFile)(f16.c_str(), u"Plovit", u"1", u"", u"Loc", 0, &f, u',', &o, nullptr,
                                            cxUnicode, &e.code, &e.text, &e.len),
              1)
        << file.toStdString();
  }
  const auto x = plovit::test::Run("xmllint", {"--noout", kml});
  EXPECT_EQ(x.exitCode, 0) << x.err.toStdString();
  const auto r = plovit::test::Run(
      "python3", {"-c",
                  "import sys, zipfile, xml.etree.ElementTree as E\n"
                  "z = zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None\n"
                  "doc = open(sys.argv[2], 'rb').read()\n"
                  "K = '{http://www.opengis.net/kml/2.2}'\n"
                  "n = sum(1 for p in E.fromstring(doc).iter(K + 'Placemark') if p.find('.//' + K + 'Polygon') is not None)\n"
                  "print(z.namelist(), z.read('doc.kml') == doc, len(doc) > 1000000, n)",
                  kmz, kml});
  EXPECT_EQ(r.out.trimmed(), "['doc.kml'] True True " + QByteArray::number(count)) << r.err.toStdString();
  CX(lib, DoneTrGEModel)();
}

TEST(CoordixExport, DrawHandsTheFileToTheOpenerAndTellsOncePerUser) {
  Cx lib;
  ASSERT_NE(lib.h, nullptr) << dlerror();
  QTemporaryDir dir;
  // Stubs of the desktop's opener and of its association query.
  const QString bin = dir.path() + "/bin", log = dir.path() + "/opened.txt";
  QDir().mkpath(bin);
  auto stub = [&](const QString& name, const QByteArray& body) {
    QFile s(bin + "/" + name);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("#!/bin/sh\n" + body);
    s.close();
    s.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  };
  stub("xdg-open", "printf '%s|%s\\n' \"$#\" \"$1\" >> '" + log.toLocal8Bit() + "'\n");
  stub("xdg-mime", "echo other-viewer.desktop\n");
  const QByteArray oldPath = qgetenv("PATH"), oldCfg = qgetenv("XDG_CONFIG_HOME"),
                   oldRun = qgetenv("XDG_RUNTIME_DIR");
  qputenv("PATH", bin.toLocal8Bit() + ":" + oldPath);
  qputenv("XDG_CONFIG_HOME", (dir.path() + "/cfg").toLocal8Bit());
  QDir().mkpath(dir.path() + "/run");
  QFile::setPermissions(dir.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", (dir.path() + "/run").toLocal8Bit());

  // The message file is a copy, so that nothing is written into the shipped one.
  const QString msg = dir.path() + "/Coordix-english.err";
  QFile::copy(plovit::test::BinDir() + "/Coordix-english.err", msg);
  const QByteArray before = [&] { QFile f(msg); f.open(QIODevice::ReadOnly); return f.readAll(); }();
  const std::u16string msg16 = msg.toStdU16String();
  CX(lib, SetErrMsgFileName)(msg16.c_str());
  const std::u16string model = Model().toStdU16String();
  Triple e;
  ASSERT_EQ(CX(lib, InitTrGEModel)(model.c_str(), u"", 1, 1, 0, nullptr, &e.code, &e.text, &e.len), 1);
  TGEEntityProperties p{};
  p.EntityType = cxPolygon;
  CX(lib, AddGEEntity)(&p);
  CX(lib, AddPointToGEEntity)(0, u"A", 310723.518, 693771.731);
  CX(lib, AddPointToGEEntity)(0, u"B", 310783.518, 693771.731);
  CX(lib, AddPointToGEEntity)(0, u"C", 310783.518, 693831.731);
  ASSERT_EQ(CX(lib, TransformPointsOfAllGEEntities)(nullptr, u"Op", &e.code, &e.text, &e.len), 1);
  TGEDrawOptions o{};
  o.LabelsDistToViewKm = 10;
  ASSERT_EQ(CX(lib, DrawGEEntitiesToGoogleEarth)(u"Plo/vit", u"1", u"", u"", u"", &o, nullptr, &e.code, &e.text, &e.len), 1);
  EXPECT_EQ(e.code, 162u);  // not the desktop's KML viewer: told once
  EXPECT_TRUE(e.Text().contains("opens kml files")) << e.Text().toStdString();
  const QString first = dir.path() + "/run/plovit/Coordix/Plo_vit_EntitiesDGE.kml";
  EXPECT_TRUE(QFileInfo(first).isFile());
  ASSERT_EQ(CX(lib, DrawGEZoomToGoogleEarth)(u"", u"Zoom", 45, 25, 46, 25.5, &e.code, &e.text, &e.len), 1);
  EXPECT_EQ(e.code, 0u);  // already told this user
  const QString zoom = dir.path() + "/run/plovit/Coordix/CRDX_EntitiesDGE.kml";
  EXPECT_TRUE(QFileInfo(zoom).isFile());
  // The opener got each file as its single argument.
  for (int i = 0; i < 50 && QFileInfo(log).size() < 10; ++i) QThread::msleep(100);
  QThread::msleep(300);
  QFile l(log);
  ASSERT_TRUE(l.open(QIODevice::ReadOnly));
  const QString opened = QString::fromLocal8Bit(l.readAll());
  EXPECT_TRUE(opened.contains("1|" + first)) << opened.toStdString();
  EXPECT_TRUE(opened.contains("1|" + zoom)) << opened.toStdString();
  // The installation's message file is unchanged; the mark is the user's.
  QFile m(msg);
  m.open(QIODevice::ReadOnly);
  EXPECT_EQ(m.readAll(), before);
  EXPECT_TRUE(QFileInfo(dir.path() + "/cfg/Coordix/shown-messages.txt").isFile());
  CX(lib, ClearTempFilesGE)();
  EXPECT_FALSE(QFileInfo(first).exists());
  EXPECT_FALSE(QFileInfo(zoom).exists());
  CX(lib, ClearTempFilesGE)();  // nothing left: no error
  // A private folder that others may enter, or that is a symbolic link to
  // someone else's folder, is refused: nothing is drawn and nothing written.
  const QString open = dir.path() + "/open", elsewhere = dir.path() + "/elsewhere";
  QDir().mkpath(open);
  QDir().mkpath(elsewhere);
  QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
  for (const QString& runtime : {open, dir.path() + "/link"}) {
    if (runtime.endsWith("link")) {
      ASSERT_TRUE(QFile::link(elsewhere, runtime));
    }
    qputenv("PLOVIT_RUNTIME_DIR", runtime.toLocal8Bit());
    EXPECT_EQ(CX(lib, DrawGEZoomToGoogleEarth)(u"", u"Zoom", 45, 25, 46, 25.5, &e.code, &e.text, &e.len), 0)
        << runtime.toStdString();
  }
  qunsetenv("PLOVIT_RUNTIME_DIR");
  EXPECT_EQ(QDir(open).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  EXPECT_EQ(QDir(elsewhere).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  CX(lib, DoneTrGEModel)();
  qputenv("PATH", oldPath);
  qputenv("XDG_CONFIG_HOME", oldCfg);
  qputenv("XDG_RUNTIME_DIR", oldRun);
}
