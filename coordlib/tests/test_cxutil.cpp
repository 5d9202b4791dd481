// The coordinate library's own utilities: web addresses, byte-order marks,
// scales and angle folding, the CSV table, two-coordinate point lists and the
// text archives.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>

#include "CxUtil.h"
#include "LstExtended.h"
#include "PlovitTest.h"

using namespace coordix;

namespace {

void Write(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(CxUtilWeb, WebAddressRules) {
  const struct {
    const char* text;
    bool web;
  } cases[] = {
      {"www.example.ro", true},
      {"www.example.ro.", false},           // reserved last character
      {"http://grids:8080/ro.gsb", false},  // one host part only
      {"https://cdn.example.org:8080/grids/ro.gsb", true},
      {"https://cdn.example.org:80x/ro.gsb", false},  // port not a number
      {"http://a..b/ro.gsb", false},                  // empty part
      {"HTTP://WWW.Example.Ro/x", true},
      {"ftp://example.org/x", false},
      {"www.exa mple.ro", false},
      {"", false},
      {"C:\\grids\\ro.gsb", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWebAddress(QString::fromUtf8(c.text)), c.web) << c.text;
  EXPECT_EQ(UrlFileName("https://cdn.example.org/grids/ro.gsb"), "ro.gsb");
  EXPECT_EQ(UrlFileName("ro.gsb"), "ro.gsb");
}

TEST(CxUtilFiles, MarksPlainTextAndFirstLine) {
  const struct {
    QByteArray bytes;
    TBomEncoding enc;
  } marks[] = {
      {QByteArray("\xEF\xBB\xBF" "a", 4), beUtf8},
      {QByteArray("\xEF\xBB" "a", 3), beAnsi},  // only the whole mark counts
      {QByteArray("\xFF\xFE" "a\0", 4), beUtf16LE},
      {QByteArray("\xFE\xFF\0a", 4), beUtf16BE},
      {QByteArray("ab"), beAnsi},
      {QByteArray("a"), beNone},
  };
  for (const auto& m : marks) {
    QBuffer b;
    b.setData(m.bytes);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(StreamEncodingFromBom(b), m.enc) << m.bytes.toHex().toStdString();
    EXPECT_EQ(b.pos(), 0);
  }

  QTemporaryDir dir;
  const QString plain = dir.filePath("a.grd"), binary = dir.filePath("b.grd"),
                marked = dir.filePath("c.txt"), late = dir.filePath("d.grd");
  Write(plain, "NORTH 44.0\r\nSOUTH 43.0\r\n");
  Write(binary, QByteArray("GR\x00\x81\x02", 5));
  // UTF-16 with its mark, a second line and diacritics.
  Write(marked, QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(u"Iași\r\nDoi"), 18));
  // A high byte past the first 1002 bytes is not looked at.
  Write(late, QByteArray(1002, 'a') + "\xC8");
  EXPECT_TRUE(FileIsPlainText(plain));
  EXPECT_FALSE(FileIsPlainText(binary));
  EXPECT_TRUE(FileIsPlainText(marked));
  EXPECT_TRUE(FileIsPlainText(late));
  EXPECT_FALSE(FileIsPlainText(dir.filePath("missing.grd")));

  EXPECT_EQ(ReadFirstTextLine(plain, 0), "NORTH 44.0");
  EXPECT_EQ(ReadFirstTextLine(marked, 0), QString::fromUtf8("Iași"));
  EXPECT_EQ(ReadFirstTextLine(marked, 4), "Ia");  // bytes after the mark
  EXPECT_EQ(ReadFirstTextLine(dir.filePath("missing"), 0), "");
}

TEST(CxUtilFiles, FolderWritableFollowsTheRights) {
  QTemporaryDir dir;
  EXPECT_TRUE(FolderIsWritable(dir.path() + "/"));
  EXPECT_TRUE(FolderIsWritable(dir.path() + "\\"));
  EXPECT_FALSE(FolderIsWritable(dir.filePath("missing")));
  EXPECT_EQ(EffectiveAccess(dir.filePath("missing"), kFileGenericRead), 0u);
  const QString ro = dir.filePath("ro");
  ASSERT_TRUE(QDir().mkdir(ro));
  const QByteArray roN = QFile::encodeName(ro);
  ::chmod(roN.constData(), 0555);
  // Mode bits do not stop root: for root the folder becomes a file system
  // mounted read-only, in a child with a mount table of its own, so no mount
  // outlives the test or is seen by another process.
  const auto checks = [&] {
    int bad = 0;
    if (FolderIsWritable(ro)) bad |= 1;
    if (EffectiveAccess(ro, kFileGenericRead) != kFileGenericRead) bad |= 2;
    if (EffectiveAccess(ro, kFileGenericWrite) != 0u) bad |= 4;
    return bad;
  };
  if (::geteuid() != 0) {
    EXPECT_EQ(checks(), 0);
  } else {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (::unshare(CLONE_NEWNS) != 0) ::_exit(100);
      if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(101);
      if (::mount("cxutil-ro", roN.constData(), "tmpfs", MS_RDONLY, "mode=0555") != 0) ::_exit(102);
      ::_exit(checks());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    if (code >= 100) {
      ::chmod(roN.constData(), 0755);
      GTEST_SKIP() << "running as root without the right to mount a read-only folder (step "
                   << code - 100 << "), so the read-only half cannot be checked";
    }
    EXPECT_EQ(code, 0) << "1: writable, 2: not readable, 4: write access granted";
  }
  ::chmod(roN.constData(), 0755);
}

TEST(CxUtilNumbers, ScalesAndAngles) {
  EXPECT_NEAR(PpmFromScale(1.0000125), 12.5, 1e-9);
  EXPECT_NEAR(PpmFromScale(0.9996), -400, 1e-9);
  EXPECT_DOUBLE_EQ(ScaleFromPpm(12.5), 1.0000125);
  EXPECT_EQ(InverseScale(0), 1);
  EXPECT_EQ(InverseScale(4), 0.25);

  const struct {
    double in, norm180, fold;
  } angles[] = {
      {190, -170, -10}, {-1540, -1540, -1540}, {100, 100, 80}, {-95, -95, -85},
      {540, 180, 0},  {45, 45, 45},          {-190, 170, 10},
  };
  for (const auto& a : angles) {
    EXPECT_DOUBLE_EQ(Norm180(a.in), a.norm180) << a.in;
    EXPECT_DOUBLE_EQ(FoldLatitude(a.in), a.fold) << a.in;
  }
  EXPECT_NEAR(NormPi(3 * M_PI / 2), -M_PI / 2, 1e-15);
  EXPECT_DOUBLE_EQ(ShiftNearMeridian(-175, 170), 185);
  EXPECT_DOUBLE_EQ(ShiftNearMeridian(175, -170), -185);
  double lat = 0, lon = 0;
  EXPECT_DOUBLE_EQ(NormalizeGeo(95, 200, lat, lon), 85);
  EXPECT_DOUBLE_EQ(lon, -160);
  NormalizeGeoRef(10, -175, 170, lat, lon);
  EXPECT_DOUBLE_EQ(lon, -175);  // shifted to 185, then back into range
  EXPECT_DOUBLE_EQ(MeanLongitude(350, 10), 0);
  EXPECT_DOUBLE_EQ(MeanLongitude(20, 40), 30);
  EXPECT_DOUBLE_EQ(LongitudeSpan(350, 10), 20);
  EXPECT_DOUBLE_EQ(LongitudeSpan(100, 300), 200);

  double f = 0;
  EXPECT_TRUE(AreaFactor(plovit::puKilometer, auHectares, f));
  EXPECT_DOUBLE_EQ(f, 100);
  EXPECT_TRUE(AreaFactor(plovit::puMeter, auSqMeter, f));
  EXPECT_DOUBLE_EQ(f, 1);
  EXPECT_FALSE(AreaFactor(plovit::puMeter, 24, f));
  EXPECT_EQ(f, 1);
}

TEST(CxUtilText, SmallTextRoutines) {
  TCharSet256 set;
  set.set('#');
  EXPECT_TRUE(HasCharInSet(set, "a#b"));
  EXPECT_FALSE(HasCharInSet(set, QString::fromUtf8("aș")));
  EXPECT_TRUE(HasCharOf(";,", "a,b"));
  EXPECT_EQ(TextAfterEither("name= value ", '=', ':'), "value");
  EXPECT_EQ(TextAfterEither("name: value", '=', ':'), "value");
  EXPECT_EQ(TextAfterEither("name", '=', ':'), "");
  EXPECT_EQ(TextAfterNth("a,b,c", ',', 2), "c");
  EXPECT_EQ(TextAfterNth("a,b,c", ',', 0), "a,b,c");
  EXPECT_EQ(TextAfterNth("a,b,c", ',', 3), "");
  QString f[11];
  SplitFields11(" p1 ; 1.5 ;x", ';', f);
  EXPECT_EQ(f[0], "p1");
  EXPECT_EQ(f[1], "1.5");
  EXPECT_EQ(f[2], "x");
  EXPECT_EQ(f[10], "");
}

TEST(CxUtilCsv, CellsByColumnName) {
  const TCsvArray t(QStringList{"NAME,X,\"NOTE, long\",N", "p1,1.5,\"a, b\",7", "p2", "p3,2,c,x"}, u',');
  EXPECT_EQ(t.RowCount(), 3);
  EXPECT_EQ(t.ColCount(), 4);
  EXPECT_EQ(t.GetStrCell(0, "name"), "p1");
  EXPECT_EQ(t.GetStrCell(0, "note, long"), "a, b");
  EXPECT_DOUBLE_EQ(t.GetExtCell(0, "x"), 1.5);
  EXPECT_EQ(t.GetIntCell(0, "N"), 7);
  EXPECT_EQ(t.GetStrCell(1, "X"), "");  // short line: empty cells
  EXPECT_EQ(t.GetIntCell(2, "N"), 0);   // not a number
  EXPECT_EQ(t.GetStrCell(3, "NAME"), "");
  EXPECT_EQ(t.GetStrCell(0, "missing"), "");
  EXPECT_EQ(TCsvArray(QStringList{"NAME"}, u',').RowCount(), 0);

  QTemporaryDir dir;
  const QString file = dir.filePath("t.csv");
  Write(file, QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("Loc;Județ\r\nIași;IS\r\n").toUtf8());
  const TCsvArray u(file, u';');
  EXPECT_EQ(u.GetStrCell(0, QString::fromUtf8("JUDEȚ")), "IS");
  EXPECT_EQ(u.GetStrCell(0, "loc"), QString::fromUtf8("Iași"));
}

TEST(CxUtilXml, TwoCoordinatePoints) {
  auto doc = plovit::XmlNewDoc();
  plovit::TXmlNode root = doc->append_child("points");
  plovit::XmlPointsBegin(root, 0, "ETRS89", plovit::puMeter);
  plovit::XmlPointsAdd(0, "p1", 45.5, 25.25, 0, "", -1, -1);
  plovit::XmlPointsAddText(0, "bad,north,east");
  int count = 0;
  ASSERT_TRUE(XmlOpenPointList(root, 0, plovit::puMeter, count));
  ASSERT_EQ(count, 2);
  QString name;
  double a = 1, b = 1;
  EXPECT_TRUE(XmlReadPoint2D(0, name, a, b));
  EXPECT_EQ(name, "p1");
  EXPECT_DOUBLE_EQ(a, 45.5);
  EXPECT_DOUBLE_EQ(b, 25.25);
  EXPECT_FALSE(XmlReadPoint2D(1, name, a, b));
  EXPECT_EQ(name, "");
  EXPECT_EQ(a, 0);

  XmlSetAttrIfChanged(root, "units", true, "m", "m");  // the default: not written
  XmlSetAttrIfChanged(root, "zone", false, "35", "");  // condition false
  XmlSetAttrIfChanged(root, "epoch", true, "2025.5", "");
  bool found = true;
  EXPECT_EQ(XmlGetAttrText(root, "units", found), "");
  EXPECT_FALSE(found);
  EXPECT_EQ(XmlGetAttrText(root, "zone", found), "");
  EXPECT_EQ(XmlGetAttrText(root, "epoch", found), "2025.5");
  EXPECT_TRUE(found);
}

TEST(CxUtilPoints, ThreeDimensionalListFind) {
  plovit::TExtPoints3DList l;
  EXPECT_EQ(l.FindPoint(0, 0, 0.1), -1);
  l.Add(1, 2, 3);
  l.Add(5, 6, 7);
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.FindPoint(5.05, 5.95, 0.1), 1);
  EXPECT_EQ(l.FindPoint(5.2, 6, 0.1), -1);
  EXPECT_DOUBLE_EQ(l.Point(1).Z, 7);
}

}  // namespace
