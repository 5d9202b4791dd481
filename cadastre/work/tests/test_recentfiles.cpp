// The recent-file lists: the order after opening files, no path twice, the
// twenty earlier, deleted files dropped, letter case; the settings file read
// back by python3's configparser.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "../../vocab/tests/RecordingSink.h"
#include "PlovitTest.h"
#include "RecentFiles.h"
#include "MyIniFis.h"
#include "SaveFaults.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

const QString kSec = QStringLiteral("OpenRecent CP");

struct Fixture {
  QTemporaryDir dir;
  QString ini = dir.filePath(QStringLiteral("Plovit.ini"));
  Fixture() { test::FaultWriteFile(ini, QByteArray("\xff\xfe", 2)); }
  QString Work(const QString& name) {
    const QString p = dir.filePath(name);
    if (!QFile::exists(p)) test::Touch(p);
    return p;
  }
  QStringList Menu(const QString& open) {
    QStringList l;
    EXPECT_TRUE(LoadRecentFiles(ini, kSec, open, &l));
    return l;
  }
};

}  // namespace

TEST(RecentFiles, OpeningFilesOrdersTheSectionAndTheMenu) {
  PLOVIT_REQUIRE_TOOL("python3");
  Fixture f;
  const QString a = f.Work("A.CPxml"), b = f.Work("B.CPxml"), c = f.Work("C.CPxml");
  for (const QString& x : {a, b, c}) AddRecentFile(f.ini, kSec, x);
  QString sec = test::PyIniSection(f.ini, kSec);
  EXPECT_TRUE(sec.contains(QStringLiteral("LastFile=") + c)) << sec.toStdString();
  EXPECT_TRUE(sec.contains(QStringLiteral("File0=") + b));
  EXPECT_TRUE(sec.contains(QStringLiteral("File1=") + a));
  EXPECT_TRUE(sec.contains(QStringLiteral("File2=\n")) || sec.contains(QStringLiteral("File2=\r\n"))) << sec.toStdString();
  EXPECT_TRUE(sec.contains(QStringLiteral("File19=")));
  EXPECT_EQ(f.Menu(c), (QStringList{b, a}));
  EXPECT_EQ(RecentMenuCaptions(f.Menu(c)), (QStringList{QStringLiteral("&0 ") + b, QStringLiteral("&1 ") + a}));
  AddRecentFile(f.ini, kSec, a);
  EXPECT_EQ(f.Menu(QString()), (QStringList{a, c, b})) << "no path is listed twice";
  // Letter case counts: another file.
  const QString upper = f.Work("a.CPxml");
  AddRecentFile(f.ini, kSec, upper);
  EXPECT_EQ(f.Menu(QString()), (QStringList{upper, a, c, b}));
  // A deleted file is not offered and drops out at the next update.
  QFile::remove(c);
  EXPECT_EQ(f.Menu(QString()), (QStringList{upper, a, b}));
  AddRecentFile(f.ini, kSec, b);
  sec = test::PyIniSection(f.ini, kSec);
  EXPECT_FALSE(sec.contains(c));
}

TEST(RecentFiles, TwentySlotsAndTenMenuItems) {
  Fixture f;
  QStringList works;
  for (int i = 0; i < 23; ++i) {
    works << f.Work(QStringLiteral("W%1.CPxml").arg(i));
    AddRecentFile(f.ini, kSec, works.last());
  }
  QStringList menu = f.Menu(QString());
  ASSERT_EQ(menu.size(), 10);
  EXPECT_EQ(menu.first(), works[22]);
  EXPECT_EQ(menu.last(), works[13]);
  TIniFis ini(f.ini, true);
  const QStringList earlier = ReadRecentFilesSection(ini, kSec);
  ASSERT_EQ(earlier.size(), 20);
  EXPECT_EQ(earlier.first(), works[21]);
  EXPECT_EQ(earlier.last(), works[2]) << "the oldest are dropped";
}

TEST(RecentFiles, NothingIsDoneWithoutSettingsFileSectionOrFile) {
  Fixture f;
  vocabtest::TRecordingSink sink;
  const QByteArray before = test::FaultReadFile(f.ini);
  AddRecentFile(f.ini, kSec, f.dir.filePath(QStringLiteral("missing.CPxml")));
  AddRecentFile(f.ini, QString(), f.Work("A.CPxml"));
  EXPECT_EQ(test::FaultReadFile(f.ini), before);
  AddRecentFile(f.dir.filePath(QStringLiteral("none.ini")), kSec, f.Work("A.CPxml"));
  EXPECT_FALSE(QFile::exists(f.dir.filePath(QStringLiteral("none.ini"))));
  QStringList keep{QStringLiteral("x")};
  EXPECT_FALSE(LoadRecentFiles(f.dir.filePath(QStringLiteral("none.ini")), kSec, QString(), &keep));
  EXPECT_EQ(keep, QStringList{QStringLiteral("x")});
  EXPECT_TRUE(f.Menu(QString()).isEmpty()) << "a missing section gives an empty list";
  // A settings file that cannot be written stays as it was, without a word.
  ASSERT_TRUE(QFile::setPermissions(f.ini, QFileDevice::ReadOwner));
  AddRecentFile(f.ini, kSec, f.Work("B.CPxml"));
  EXPECT_EQ(test::FaultReadFile(f.ini), before);
  EXPECT_TRUE(sink.shown.isEmpty());
}
