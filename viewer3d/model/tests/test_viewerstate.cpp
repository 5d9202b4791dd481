// The viewer window's state without a window: loading by mode with the
// exchange file's emptying, closing files, the volume report, the settings
// section, the size dialog's arithmetic and the properties' texts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include "MyIniFis.h"
#include "PlovitTest.h"
#include "TestDataDir.h"
#include "ViewerState.h"

using namespace plovit::viewer3d;
using plovit::test::TestDataDir;

namespace {
QString Fixture(const char* name) { return TestDataDir() + QStringLiteral("/data/") + QLatin1String(name); }
QByteArray Bytes(const QString& f) {
  QFile q(f);
  return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray("<missing>");
}
QString CopyTo(const QTemporaryDir& d, const char* fixture, const char* as) {
  const QString to = d.filePath(QLatin1String(as));
  QFile::remove(to);
  EXPECT_TRUE(QFile::copy(Fixture(fixture), to));
  QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return to;
}
}  // namespace

TEST(ViewerLoad, ModelViewModesEmptyTheExchangeFileOnlyAfterAGoodRead) {
  QTemporaryDir dir;
  for (int mode : {2, 3}) {
    SCOPED_TRACE(mode);
    const QString xf = CopyTo(dir, "every_code.m3d", "Plovit.$$$");
    T3DModel m;
    const TViewerLoadResult r = LoadForViewerMode(m, mode, QString(), xf, nullptr);
    ASSERT_TRUE(r.Ok) << r.Reason.toStdString();
    EXPECT_GT(m.ObjectCount(), 0);
    EXPECT_EQ(QFileInfo(xf).size(), 0);
    // The second reading finds the emptied file and says so, naming it.
    T3DModel again;
    const TViewerLoadResult r2 = LoadForViewerMode(again, mode, QString(), xf, nullptr);
    EXPECT_FALSE(r2.Ok);
    EXPECT_TRUE(r2.Reason.contains(xf)) << r2.Reason.toStdString();
    EXPECT_TRUE(r2.Reason.contains("VIEWFILE"));
  }
  // Break lines are named only in mode 3 (for "Hide BreakLines").
  const QString xf = CopyTo(dir, "every_code.m3d", "Plovit.$$$");
  T3DModel m2, m3;
  LoadForViewerMode(m2, 2, QString(), xf, nullptr);
  CopyTo(dir, "every_code.m3d", "Plovit.$$$");
  LoadForViewerMode(m3, 3, QString(), xf, nullptr);
  auto named = [](const T3DModel& m) {
    for (int i = 0; i < m.ObjectCount(); ++i)
      if (m.Object(i)->ObjectName.startsWith("BreakLines")) return true;
    return false;
  };
  EXPECT_FALSE(named(m2));
  EXPECT_TRUE(named(m3));
}

TEST(ViewerLoad, FailuresKeepTheFileAndGiveTheReason) {
  QTemporaryDir dir;
  const QString wrong = dir.filePath("Plovit.$$$");
  {
    QFile f(wrong);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("VOLVIEW\r\n1\r\n");
  }
  const QByteArray before = Bytes(wrong);
  const struct {
    int mode;
    QString file3ds, exchange, expect;
  } cases[] = {
      {1, dir.filePath("none.3ds"), QString(), "does not exist"},
      {1, Fixture("every_code.m3d"), QString(), "3DS"},
      {2, QString(), dir.filePath("none.$$$"), "does not exist"},
      {2, QString(), wrong, "VIEWFILE"},  // a VOLVIEW list is no model view list
      {3, QString(), wrong, "VIEWFILE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    T3DModel m;
    const TViewerLoadResult r = LoadForViewerMode(m, c.mode, c.file3ds, c.exchange, nullptr);
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Reason.contains(c.expect)) << r.Reason.toStdString();
    EXPECT_TRUE(r.Reason.contains(QFileInfo(c.mode == 1 ? c.file3ds : c.exchange).fileName()));
  }
  EXPECT_EQ(Bytes(wrong), before);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("none.$$$")));
  // A file another program holds is neither read nor emptied.
  const QString held = CopyTo(dir, "every_code.m3d", "held.$$$");
  const int fd = ::open(held.toLocal8Bit().constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  T3DModel m;
  const TViewerLoadResult r = LoadForViewerMode(m, 2, QString(), held, nullptr);
  ::close(fd);
  EXPECT_FALSE(r.Ok);
  EXPECT_TRUE(r.InUse);
  EXPECT_EQ(m.ObjectCount(), 0);
  EXPECT_EQ(Bytes(held), Bytes(Fixture("every_code.m3d")));
}

TEST(ViewerLoad, VolumeModeAnd3DSKeepTheirFiles) {
  QTemporaryDir dir;
  const QString xf = CopyTo(dir, "vol_both.vol", "Plovit.$$$");
  T3DModel m;
  ASSERT_TRUE(LoadForViewerMode(m, 4, QString(), xf, nullptr).Ok);
  EXPECT_TRUE(m.ObjectExists("VOL+"));
  EXPECT_TRUE(m.ObjectExists("VOL-"));
  EXPECT_EQ(Bytes(xf), Bytes(Fixture("vol_both.vol")));
  T3DModel s;
  ASSERT_TRUE(LoadForViewerMode(s, 1, Fixture("two_objects.3ds"), xf, nullptr).Ok);
  EXPECT_EQ(s.ObjectCount(), 2);
  EXPECT_EQ(Bytes(xf), Bytes(Fixture("vol_both.vol")));
}

TEST(ViewerClose, CancelRemovesWhatTheTerrainJobLeftInModes3And4) {
  const struct {
    int mode;
    bool ok, err, entitiesStay, exchangeStays;
  } cases[] = {
      {3, false, false, false, true}, {3, true, false, true, true},  {3, false, true, true, true},
      {4, false, false, false, false}, {4, true, false, true, true}, {4, false, true, true, true},
      {1, false, false, true, true},  {2, false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << c.ok << c.err);
    QTemporaryDir dir;
    const QString ent = dir.filePath("Entities.lsp"), xf = dir.filePath("Plovit.$$$");
    for (const QString& f : {ent, xf}) {
      QFile q(f);
      ASSERT_TRUE(q.open(QIODevice::WriteOnly));
      q.write("x");
    }
    ApplyCloseFiles(c.mode, c.ok, c.err, ent, xf);
    EXPECT_EQ(QFileInfo::exists(ent), c.entitiesStay);
    EXPECT_EQ(QFileInfo(xf).size() == 1, c.exchangeStays);
  }
}

TEST(VolumeReport, LinesPerCaseWithUnitsFactorsAndAlignedSigns) {
  TVolumeResults r;
  r.VolPrismsPlus = 2;
  r.VolPrismsMinus = 1;
  r.VolResults = {12.5, -3, 5, 1, 5.1, 1, 5.2, 1.25};
  TVolumeReportParams p;
  p.VolDec = 1;
  p.AreaDec = 3;
  p.VolFactor = 2;
  p.AreaFactor = 0.5;
  p.VolUnit = "mc";
  p.AreaUnit = "mp";
  TVolumeReportLabels lb;
  lb.Volum = "Vol";
  r.VolCase = 1;
  const auto two = VolumeReportLines(r, lb, p);
  ASSERT_EQ(two.size(), 9u);
  EXPECT_TRUE(two[0].Text.startsWith("Number of prisms: 3"));
  EXPECT_EQ(two[0].Kind, TReportLineKind::Header);
  const QString pad = QString(lb.SinclSus.size() - 3, u' ');
  EXPECT_EQ(two[1].Text, "Vol" + pad + " (+) = +25.0 mc");
  EXPECT_EQ(two[3].Text, lb.SinclSus + " (+) =  2.550 mp");
  EXPECT_EQ(two[4].Text, lb.SinclJos + " (+) =  2.600 mp");
  EXPECT_EQ(two[5].Text, "Vol" + pad + " (-) = -6.0 mc");
  EXPECT_EQ(two[8].Text, lb.SinclJos + " (-) =  0.625 mp");
  for (size_t i = 1; i < two.size(); ++i) {
    EXPECT_EQ(two[i].Kind, i <= 4 ? TReportLineKind::Cut : TReportLineKind::Fill);
    EXPECT_EQ(two[i].Text.indexOf(u'='), two[1].Text.indexOf(u'=')) << i;
  }
  qsizetype longest = 0;
  for (const auto& l : two) longest = std::max(longest, l.Text.size());
  EXPECT_EQ(two[0].Text.size(), longest);
  r.VolCase = 2;
  const auto one = VolumeReportLines(r, lb, p);
  ASSERT_EQ(one.size(), 7u);
  EXPECT_EQ(one[3].Text, lb.Sinclin + " (+) =  2.550 mp");
  EXPECT_EQ(one[6].Text, lb.Sinclin + " (-) =  0.500 mp");
  EXPECT_EQ(one[0].Text.size(), 32);  // short lines: the header keeps 32 characters
}

TEST(ViewerSettings, RoundTripAndReadDefaults) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Plovit.ini");
  {
    plovit::TIniFis empty(dir.filePath("none.ini"), true);
    TViewModelSettings s;
    s.Read(empty);
    EXPECT_TRUE(s.ShowOptPanel);
    EXPECT_FALSE(s.ViewWorkspace);
    EXPECT_EQ(s.TextureQuality, 2);
    EXPECT_EQ(s.TileFactor0, 10);
    EXPECT_FALSE(s.HasViewMatrix);
  }
  TViewModelSettings w;
  std::array<float, 16> mx{};
  for (int i = 0; i < 16; ++i) mx[size_t(i)] = 0.5f * float(i) - 1;
  w.SetFirstRun(mx, 0x64697678);
  w.ShowOptPanel = false;
  w.BackgroundColor = 0x123456;
  w.RenderMode0 = 2;
  w.TextureFolders[0] = "/prog/Textures/";
  w.TextureFolders[3] = "/tex/three";
  {
    plovit::TIniFis ini(file, false);
    w.Write(ini, 3);
    ASSERT_TRUE(ini.UpdateFile());
  }
  const QString py = plovit::test::PyIniSection(file, kViewModelSection);
  for (const char* line : {"ShowOptPanel=0", "View workspace=1", "Light intensity=50", "Render mode 0=2",
                           "Avi compression quality=7500", "Background color=1193046"})
    EXPECT_TRUE(py.contains(QLatin1String(line))) << line << "\n" << py.toStdString();
  EXPECT_TRUE(plovit::test::PyIniSection(file, kTexFoldersSection).contains("Folder0=/prog/Textures/"));
  TViewModelSettings r;
  {
    plovit::TIniFis ini(file, true);
    r.Read(ini);
  }
  EXPECT_FALSE(r.ShowOptPanel);
  EXPECT_EQ(r.BackgroundColor, 0x123456u);
  EXPECT_TRUE(r.ViewWorkspace && r.ViewAxes && r.Smoth);
  EXPECT_EQ(r.LightIntensity, 50);
  EXPECT_EQ(r.RenderMode0, 2);
  EXPECT_EQ(r.ViewMatrix, mx);
  EXPECT_EQ(r.AviHandler, 0x64697678);
  EXPECT_TRUE(r.TextureFolders[0].isEmpty());  // the program's own folder is never read back
  EXPECT_EQ(r.TextureFolders[3], "/tex/three");
  // Mode 4 leaves the panel's key alone; only mode 3 writes the terrain object's keys.
  const QString f4 = dir.filePath("four.ini");
  {
    plovit::TIniFis ini(f4, false);
    w.Write(ini, 4);
    ini.WriteInteger(kViewModelSection, "Projection", 5);
    ASSERT_TRUE(ini.UpdateFile());
  }
  const QString py4 = plovit::test::PyIniSection(f4, kViewModelSection);
  EXPECT_FALSE(py4.contains("ShowOptPanel"));
  EXPECT_FALSE(py4.contains("Render mode 0"));
  plovit::TIniFis ini(f4, true);
  r.Read(ini);
  EXPECT_EQ(r.Projection, 0);  // outside the range
  EXPECT_DOUBLE_EQ(LightFromSlider(0), -1);
  EXPECT_DOUBLE_EQ(LightFromSlider(100), 1);
}

TEST(SizeSetup, MatchingRoundingAndMonitorFit) {
  const struct {
    int w, h, match;
  } m[] = {{800, 600, 7}, {801, 600, kCustomSize}, {720, 576, 26}, {720, 486, 25}, {320, 200, 0}, {5120, 2880, 32}};
  for (const auto& c : m) EXPECT_EQ(MatchStandardSize(c.w, c.h), c.match) << c.w << "x" << c.h;
  const struct {
    int block, w, h, ew, eh;
  } b[] = {{1, 1001, 755, 1001, 755}, {2, 1001, 755, 1000, 754}, {4, 1001, 755, 1000, 752},
           {8, 1001, 755, 1000, 752}, {8, 7, 9, 0, 8}};
  for (const auto& c : b) {
    int w = c.w, h = c.h;
    RoundToBlock(c.block, w, h);
    EXPECT_EQ(w, c.ew) << c.block;
    EXPECT_EQ(h, c.eh) << c.block;
  }
  std::vector<int> off;
  for (int i = 0; i < kStandardSizeCount; ++i)
    if (!StandardSizeFits(i, 1920, 1080)) off.push_back(i);
  EXPECT_EQ(off, (std::vector<int>{16, 17, 18, 31, 32}));
  EXPECT_EQ(SizeFromText(""), 0);
  EXPECT_EQ(SizeFromText("12a"), 0);
  EXPECT_EQ(SizeFromText("640"), 640);
}

TEST(ModelProp, SumsAndOpenGLPage) {
  TObjProp a{3, 1, 0, 0, "a.png"}, b{4, 2, 5, 1, ""}, c{1, 1, 1, 1, "c.jpg"};
  const TObjSums s = SumObjProps({&a, &b, &c});
  EXPECT_EQ(s.Pct, 8);
  EXPECT_EQ(s.Tri, 4);
  EXPECT_EQ(s.Lin, 6);
  EXPECT_EQ(s.Ctr, 2);
  EXPECT_EQ(s.TexFiles, (QStringList{"a.png", "c.jpg"}));
  TGLCaps caps;
  caps.Vendor = "V";
  caps.MaxTexSize = 8192;
  caps.PointSize[0] = 1;
  caps.PointSize[1] = 255.5;
  caps.PointGran = 0.125;
  caps.LineGran = 0.5;
  caps.MaxViewport[0] = 16383.6;
  caps.MaxViewport[1] = 16384;
  const QStringList l = OpenGLInfoLines(caps);
  ASSERT_EQ(l.size(), 24);
  EXPECT_EQ(l[0], "Vendor  : V");
  EXPECT_EQ(l[4], QString("Max. texture size").leftJustified(32) + QString::fromUtf8("8192 \u00d7 8192"));
  EXPECT_EQ(l[10].mid(32), "1.0 to 255.5");
  EXPECT_EQ(l[11].mid(32), "0.125");
  EXPECT_EQ(l[13].mid(32), "0.5");
  EXPECT_EQ(l[22].mid(32), QString::fromUtf8("16384 \u00d7 16384"));
  EXPECT_TRUE(l[3].isEmpty() && l[14].isEmpty() && l[20].isEmpty());
  // The twelve counts: totals then the visible ones.
  T3DModel m;
  T3DObject* o = m.AddObject();
  o->AddVertex(0, 0, 0);
  o->AddVertex(1, 0, 0);
  o->AddVertex(0, 1, 0);
  o->AddFace3(0, 1, 2, {});
  m.AddObject()->Visible = false;
  const TModelCounts n = CountModel(m);
  EXPECT_EQ(n.N[0], 2);
  EXPECT_EQ(n.N[6], 1);
  EXPECT_EQ(n.N[2], m.GetNoOfFaces(false));
}

TEST(ViewerObjectList, NamesMadeUniqueAndTextureFilesListed) {
  T3DModel m;
  for (const char* n : {"A", "B", "A", "A#0", "A", "B"}) {
    m.Objects.push_back(std::make_unique<T3DObject>());
    m.Objects.back()->ObjectName = QLatin1String(n);
  }
  MakeObjectNamesUnique(m);
  QStringList names;
  for (int i = 0; i < m.ObjectCount(); ++i) names << m.Object(i)->ObjectName;
  // "A#0" exists already, so the second "A" takes "A#1"; the later "A#0" stays as it was named.
  EXPECT_EQ(names, (QStringList{"A", "B", "A#1", "A#0", "A#2", "B#0"}));

  QTemporaryDir dir;
  for (const char* f : {"b.JPG", "a.bmp", "c.tga", "d.png", ".hidden.bmp"}) plovit::test::Touch(dir.filePath(f));
  QDir(dir.path()).mkdir("e.bmp");
  EXPECT_EQ(TextureFileList(dir.path()), (QStringList{"a.bmp", "b.JPG", "c.tga"}));
  EXPECT_TRUE(TextureFileList(QString()).isEmpty());
}

// The terrain object's texture as stored and as given back: the listed index
// (case-insensitive, without folder), 0 for no active texture, -1 unlisted;
// a stored index outside the list applies nothing, coordinates need an image.
TEST(ViewerTerrainLook, StoredTextureIndexBothWays) {
  const QStringList list{"*None*", "*From Object*", "Grass.bmp", "rock.jpg"};
  TMaterial m;
  EXPECT_EQ(TerrainTextureIndex(m, list), 0);
  m.HasTexture = true;
  m.MaterialFile = "/some/folder/ROCK.JPG";
  EXPECT_EQ(TerrainTextureIndex(m, list), 3);
  m.MaterialFile = "/some/folder/sand.bmp";
  EXPECT_EQ(TerrainTextureIndex(m, list), -1);
  m.DisableTexture = true;
  EXPECT_EQ(TerrainTextureIndex(m, list), 0);

  struct Case {
    int index, mode;
    bool useColor;
    int wantIndex, wantMode;
    bool wantUseColor;
  } cases[] = {
      {2, tgTile, false, 2, tgTile, false},             // a file: its colour source kept
      {3, tgCoordinates, false, 3, tgSpherical, false},  // no image attached: spherical
      {1, tgStretch, false, 1, tgStretch, true},         // "*From Object*": model colour
      {0, tgCenter, false, 0, tgCenter, true},
      {4, tgTile, false, -1, tgTile, false},             // past the list's end: nothing applied
      {-1, 9, false, -1, tgSpherical, true},  // unlisted; a mode past the last is coordinates
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    TViewModelSettings s;
    s.TextureFile0 = c.index;
    s.TextureMode0 = c.mode;
    s.UseColor0 = c.useColor;
    s.TileFactor0 = 7;
    const TTerrainLook l = StoredTerrainLook(s, int(list.size()));
    EXPECT_EQ(l.TextureIndex, c.wantIndex);
    EXPECT_EQ(int(l.TexGeneration), c.wantMode);
    EXPECT_EQ(l.UseModelColor, c.wantUseColor);
    EXPECT_EQ(l.TileFactor, 7);
  }
}

TEST(ViewerTerrainLook, PanelAndToolButtonsScaleWithTheDpi) {
  EXPECT_EQ(ViewerPanelWidth(96), 319);
  EXPECT_EQ(ViewerPanelWidth(144), 2 * 6 + 9 * 50 + 10);  // 49.5 rounds up
  EXPECT_EQ(ViewerToolButtonSize(96, false, 10), QSize(33, 29));
  EXPECT_EQ(ViewerToolButtonSize(96, true, 313), QSize(33, 29));  // 9 x 33 + 12 + 4 fits exactly
  EXPECT_EQ(ViewerToolButtonSize(96, true, 312), QSize(23, 22));
  EXPECT_EQ(ViewerToolButtonSize(144, true, 313), QSize(35, 33));
}
