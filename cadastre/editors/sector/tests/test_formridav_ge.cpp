// The sector for Google Earth from the window: all the properties saved
// into a KMZ file (one KML inside, read by xmllint, ogrinfo and python3),
// one polygon per property with the hostile text of a land identifier kept
// as text, the points within a millimetre of cct from Stereo 70; the
// proposed file names; a row without an outline writes nothing; the notice
// before each of the four commands; a chosen file held by another program.
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "FileDialogAnswer.h"
#include "CoordixLib.h"
#include "FormMsgIniGE.h"
#include "FrmRidAV.h"
#include "SCWinDraw.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "UtilStream.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class FormRidAVGETest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    sctest::SCFixture::SetUp();
    ASSERT_TRUE(prog.isValid());
    ASSERT_TRUE(QFile::link(test::BinDir() + "/libCoordix.so", prog.path() + "/libCoordix.so"));
    ASSERT_TRUE(QFile::link(test::SourceDir() + "/data/Transformations", prog.path() + "/Transformations"));
    ASSERT_TRUE(QFile::copy(test::SourceDir() + "/data/Coordix-english.err", prog.path() + "/Coordix-english.err"));
    frame::SetCoordixProgramFolder(prog.path());
    files.cfgFile = Path(QStringLiteral("Plovit.cfg"));
    frame::TPlovCfgFile cfg(prog.path());
    cfg.InitValCfg();
    ASSERT_TRUE(cfg.SetText("CfgInstrTran", "MtrFileDGE", QStringLiteral("Romania.xml")));
    cfg.SetInt("CfgInstrTran", "MtrIndexDGE", 2);
    ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
    // The Google Earth notice silenced, as a user who ticked its box.
    MsgIniGESettingsFile = Path(QStringLiteral("notice.ini"));
    SilenceNotice(true);
  }
  void TearDown() override {
    MsgIniGESettingsFile.clear();
    frame::SetCoordixProgramFolder(QString());
    sctest::SCFixture::TearDown();
  }
  // Three properties in Stereo 70 near Cluj, as the drawing gives them; the
  // second land identifier holds markup characters.
  std::unique_ptr<TFormRidAV> Form(bool withOutlines = true) {
    QStringList lines;
    const char* ids[] = {"101", "102 <b>&amp;", "103"};
    for (int k = 0; k < 3; ++k) {
      const double x = 585000 + 40 * k, y = 392000;
      lines << "IMOB_DATA" << "X 0 0" << "T" << "3" << QStringLiteral("%1A").arg(k + 1) << QString::fromUtf8(ids[k])
            << "4" << "202,17300";
      if (withOutlines || k != 1)
        lines << QStringLiteral("1 %1 %2").arg(x).arg(y) << QStringLiteral("2 %1 %2").arg(x + 20).arg(y)
              << QStringLiteral("3 %1 %2").arg(x + 20).arg(y + 20) << QStringLiteral("4 %1 %2").arg(x).arg(y + 20);
      lines << "END" << "0";
    }
    EXPECT_TRUE(SaveListToFile(lines, files.exchFile, etUnicode));
    TSCStart start;
    start.code = QStringLiteral("GSC");
    start.dwgFile = Path(QStringLiteral("Plan S12.dwg"));
    return ShowForm(start);
  }
  void SilenceNotice(bool silenced) {
    QFile f(MsgIniGESettingsFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(silenced ? "[FormMsgIniGE setting]\r\nMsgNoShowGE=1\r\n" : "[FormMsgIniGE setting]\r\nMsgNoShowGE=0\r\n");
  }
  QTemporaryDir prog;
};

TEST_F(FormRidAVGETest, AllThePropertiesInAKmzReadByPeersWithinAMillimetreOfCct) {
  for (const char* tool : {"python3", "xmllint", "ogrinfo", "cct"}) PLOVIT_REQUIRE_TOOL(tool);
  auto f = Form();
  ASSERT_EQ(f->Grid()->RowCount(), 4);
  // The proposed names follow the drawing while no sector file is open.
  EXPECT_TRUE(f->Draw().ProposedGEFile(false).endsWith(QStringLiteral("Plan S12.kmz"))) << f->Draw().ProposedGEFile(false).toStdString();
  EXPECT_TRUE(f->Draw().ProposedGEFile(true).endsWith(QStringLiteral("NrPost - Plan S12.kmz")));
  const QString kmz = Path(QStringLiteral("Sector.kmz"));
  QStringList proposed;
  f->Draw().GESaveDialog = [&](const QString& p) {
    proposed << p;
    return kmz;
  };
  ASSERT_TRUE(f->Draw().ImobTotToGE(true)) << sink.errors.join(u'\n').toStdString();
  // A second save proposes the file chosen the first time.
  ASSERT_TRUE(f->Draw().ImobTotToGE(true));
  ASSERT_EQ(proposed.size(), 2);
  EXPECT_EQ(proposed[1], kmz);

  const test::ProcResult z = test::Run(
      "python3", {"-c",
                  "import zipfile,sys\n"
                  "z=zipfile.ZipFile(sys.argv[1]); n=z.namelist(); print(len(n))\n"
                  "open(sys.argv[2],'wb').write(z.read([x for x in n if x.endswith('.kml')][0]))\n",
                  kmz, Path(QStringLiteral("doc.kml"))});
  ASSERT_EQ(z.exitCode, 0) << z.err.toStdString();
  EXPECT_EQ(z.out.trimmed(), "1");
  const QString kml = Path(QStringLiteral("doc.kml"));
  EXPECT_EQ(test::Run("xmllint", {"--noout", kml}).exitCode, 0);
  const test::ProcResult o = test::Run("ogrinfo", {"-ro", "-al", "-so", kmz});
  EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
  // The polygons by name with their first point.
  const test::ProcResult p = test::Run(
      "python3",
      {"-c",
       "import sys, xml.etree.ElementTree as E\n"
       "K='{http://www.opengis.net/kml/2.2}'\n"
       "root=E.parse(sys.argv[1]).getroot()\n"
       "for pm in root.iter(K+'Placemark'):\n"
       "  n=pm.find(K+'name'); n=n.text if n is not None else ''\n"
       "  c=pm.find('.//'+K+'Polygon//'+K+'coordinates')\n"
       "  if c is not None: print(n.replace(' ','_'), *c.text.split()[0].split(',')[:2])\n",
       kml});
  ASSERT_EQ(p.exitCode, 0) << p.err.toStdString();
  const QStringList polys = QString::fromUtf8(p.out).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(polys.size(), 3) << p.out.toStdString();
  EXPECT_TRUE(polys[1].contains(QStringLiteral("102_<b>&amp;"))) << polys[1].toStdString();
  QByteArray in;
  for (int k = 0; k < 3; ++k) {
    const TParcela* o2 = f->Editor().Rows().Outline(k + 1);
    ASSERT_NE(o2, nullptr);
    in += QByteArray::number(o2->LstPoint().front().X, 'f', 4) + ' ' + QByteArray::number(o2->LstPoint().front().Y, 'f', 4) +
          " 0 0\n";
  }
  const test::ProcResult c = test::Run(
      "cct", {"-d", "10", "+proj=pipeline", "+step", "+inv", "+proj=sterea", "+lat_0=46", "+lon_0=25", "+k=0.99975",
              "+x_0=500000", "+y_0=500000", "+ellps=krass", "+step", "+proj=cart", "+ellps=krass", "+step",
              "+proj=helmert", "+x=2.3287", "+y=-147.0425", "+z=-92.0802", "+rx=0.3092483", "+ry=-0.32482185",
              "+rz=-0.49729934", "+s=5.68906266", "+convention=coordinate_frame", "+step", "+inv", "+proj=cart",
              "+ellps=GRS80"},
      in);
  ASSERT_EQ(c.exitCode, 0) << c.err.toStdString();
  const QStringList ref = QString::fromUtf8(c.out).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(ref.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const QStringList a = polys[i].split(u' '), b = ref[i].simplified().split(u' ');
    ASSERT_GE(a.size(), 3) << polys[i].toStdString();
    const double dLon = (a[1].toDouble() - b[0].toDouble()) * 111320 * std::cos(b[1].toDouble() * M_PI / 180);
    const double dLat = (a[2].toDouble() - b[1].toDouble()) * 111320;
    EXPECT_LT(std::hypot(dLon, dLat), 0.001) << polys[i].toStdString() << " / " << ref[i].toStdString();
  }
}

// The Google Earth file the coordinate library made for a view (the
// desktop's opener a recording stub) goes with the window.
TEST_F(FormRidAVGETest, TheGoogleEarthFilesLeftGoWithTheWindow) {
  const QString bin = Path(QStringLiteral("stub")), run = Path(QStringLiteral("run"));
  for (const QString& d : {bin, run}) ASSERT_TRUE(QDir().mkpath(d));
  QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  for (const char* name : {"xdg-open", "xdg-mime"}) {
    QFile stub(bin + "/" + name);
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    stub.write("#!/bin/sh\necho google-earth-pro.desktop\n");
    stub.close();
    stub.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  const QByteArray oldPath = qgetenv("PATH"), oldRun = qgetenv("XDG_RUNTIME_DIR");
  qputenv("PATH", bin.toLocal8Bit() + ":" + oldPath);
  qputenv("XDG_RUNTIME_DIR", run.toLocal8Bit());
  TSCStart start;
  start.code = QStringLiteral("GSC");
  auto f = ShowForm(start);
  frame::DrawGEZoomToBox("Romania.xml", 1, false, "", 310723.518, 693771.731, 641283.450, 721361.806, "Box");
  const QString kml = run + "/plovit/Coordix/GE_ZOOM.kml";
  EXPECT_TRUE(QFileInfo::exists(kml)) << sink.errors.join(u'|').toStdString();
  EXPECT_TRUE(f->close());
  EXPECT_FALSE(QFileInfo::exists(kml));
  frame::ClearTempFilesGEIfUsed();
  qputenv("PATH", oldPath);
  qputenv("XDG_RUNTIME_DIR", oldRun);
}

// What the desktop is asked to open, taken in place of the desktop.
class OpenedUrls : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void Open(const QUrl& u) { urls << u; }
};

// A Google Earth file saved with the option that shows what was saved (on by
// default) is shown in its folder; one shown in Google Earth only is not.
TEST_F(FormRidAVGETest, ASavedFileIsShownInItsFolder) {
  // No file manager on a session bus: the folder is opened by the desktop.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
  auto f = Form();
  OpenedUrls opened;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "Open");
  const QString kmz = Path(QStringLiteral("Arata/Sector.kmz"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(kmz).path()));
  f->Draw().GESaveDialog = [&](const QString&) { return kmz; };
  ASSERT_TRUE(f->Draw().ImobTotToGE(true)) << sink.errors.join(u'\n').toStdString();
  ASSERT_TRUE(QFileInfo::exists(kmz));
  ASSERT_EQ(opened.urls.size(), 1);
  EXPECT_EQ(QDir::cleanPath(opened.urls[0].toLocalFile()), QDir::cleanPath(QFileInfo(kmz).path()));
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

// Saved through the program's Google Earth dialog: its title and kinds, the
// proposed name in the sector files' folder, and a name typed without its
// extension saved as a compressed file.
TEST_F(FormRidAVGETest, TheSaveDialogIsTheProgramsAndAddsTheExtension) {
  auto f = Form();
  test::TFileDialogAnswer answer;
  answer.Typed = Path(QStringLiteral("Fara"));
  ASSERT_TRUE(f->Draw().ImobTotToGE(true)) << sink.errors.join(u'\n').toStdString();
  EXPECT_EQ(answer.Title, QString::fromUtf8("Salvează în fişier Google Earth"));
  EXPECT_EQ(answer.Filters, (QStringList{QStringLiteral("Google Earth (*.kml)"), QStringLiteral("Google Earth comprimat (*.kmz)")}));
  EXPECT_EQ(answer.Proposed, QStringLiteral("Plan S12.kmz"));
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("Fara.kmz"))).size() > 0);
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("Fara"))));
}

TEST_F(FormRidAVGETest, ARowWithoutAnOutlineWritesNothing) {
  auto f = Form(false);
  const QString kmz = Path(QStringLiteral("Sector.kmz"));
  f->Draw().GESaveDialog = [&](const QString&) { return kmz; };
  sink.errors.clear();
  EXPECT_FALSE(f->Draw().ImobTotToGE(true));
  EXPECT_FALSE(QFileInfo::exists(kmz));
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().contains(QStringLiteral("Rândul 2"))) << sink.errors.last().toStdString();
  EXPECT_EQ(f->Grid()->Row(), 2);
}

// Each of the four commands for Google Earth shows the notice of what it
// needs before anything else (here before the table's check stops it),
// unless the user silenced it.
TEST_F(FormRidAVGETest, TheNoticeBeforeEachOfTheFourCommandsUnlessSilenced) {
  auto f = Form(false);
  f->Draw().GESaveDialog = [&](const QString&) { return QString(); };
  QStringList notices;
  QTimer closer;
  closer.setInterval(20);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      notices << (dynamic_cast<TFormMsgIniGE*>(m) ? QStringLiteral("notice") : QString(m->metaObject()->className()));
      m->close();
    }
  });
  closer.start();
  const struct {
    bool nrPost, save;
  } commands[] = {{true, false}, {false, false}, {true, true}, {false, true}};
  for (bool silenced : {false, true}) {
    SilenceNotice(silenced);
    for (const auto& c : commands) {
      notices.clear();
      sink.errors.clear();
      EXPECT_FALSE(f->Draw().ToGE(c.nrPost, c.save));
      EXPECT_EQ(notices, silenced ? QStringList() : QStringList{QStringLiteral("notice")})
          << "post " << c.nrPost << " save " << c.save;
      // The notice came first: the table's check still ran after it.
      ASSERT_FALSE(sink.errors.isEmpty());
      EXPECT_TRUE(sink.errors.last().contains(QStringLiteral("Rândul 2"))) << sink.errors.last().toStdString();
    }
  }
}

// A chosen file that another program holds is not written over: the user
// is asked to close it; given up, the file stays as it was; closed and
// retried, the sector is saved into it.
TEST_F(FormRidAVGETest, AChosenFileHeldByAnotherProgramIsAskedForAndKeptOnGivingUp) {
  auto f = Form();
  const QString kmz = Path(QStringLiteral("Ocupat.kmz"));
  {
    QFile o(kmz);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write("old");
  }
  int fd = ::open(QFile::encodeName(kmz).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  f->Draw().GESaveDialog = [&](const QString&) { return kmz; };
  sink.answers = {mrNo};
  EXPECT_FALSE(f->Draw().ImobTotToGE(true));
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(kmz)) << sink.questions[0].toStdString();
  {
    QFile r(kmz);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAll(), QByteArray("old"));
  }
  // The second time the user closes the file and answers Yes.
  sink.questions.clear();
  sink.answers = {mrYes};
  sink.onQuestion = [&] {
    ::close(fd);
    fd = -1;
  };
  EXPECT_TRUE(f->Draw().ImobTotToGE(true)) << sink.errors.join(u'\n').toStdString();
  sink.onQuestion = nullptr;
  if (fd >= 0) ::close(fd);
  EXPECT_EQ(sink.questions.size(), 1);
  QFile r(kmz);
  ASSERT_TRUE(r.open(QIODevice::ReadOnly));
  EXPECT_TRUE(r.read(2) == "PK") << "a KMZ (a ZIP) written once the file was free";
}

}  // namespace
}  // namespace plovit::cadastre::gui

#include "test_formridav_ge.moc"
