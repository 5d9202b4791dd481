// ZIP volumes of bounded size, read back by python3's zipfile: the volume and
// entry names, partners together, the compressed sums within the limit, a
// lone oversized pair, and a stopped run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "ZipFiles.h"
#include "ZipVolumesVUD.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

// Incompressible files: kib KiB of random bytes each.
void ZipVolRandomFiles(const QTemporaryDir& dir, const QStringList& names, int kib) {
  QStringList args{QStringLiteral("-c"),
                   QStringLiteral("import os,sys\nfor n in sys.argv[2:]:\n"
                                  "    open(n,'wb').write(os.urandom(int(sys.argv[1])*1024))\n"),
                   QString::number(kib)};
  for (const QString& n : names) args << dir.filePath(n);
  const auto r = test::Run(QStringLiteral("python3"), args);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
}

// "volume: entry,entry,... sum" per archive of the folder, in name order.
QString ZipVolListing(const QTemporaryDir& dir) {
  const auto r = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import glob,os,sys,zipfile\n"
                      "for z in sorted(glob.glob(os.path.join(sys.argv[1],'*.zip'))):\n"
                      "    with zipfile.ZipFile(z) as f:\n"
                      "        assert f.testzip() is None\n"
                      "        i=f.infolist()\n"
                      "        print(os.path.basename(z)+': '+','.join(x.filename for x in i)+' '+"
                      "str(sum(x.compress_size for x in i)))\n"),
       dir.path()});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QString::fromUtf8(r.out).trimmed();
}

QStringList ZipVolSums(const QString& listing) {
  QStringList sums;
  for (const QString& line : listing.split(u'\n')) sums << line.section(u' ', -1);
  return sums;
}

struct ZipVolRunning {
  ZipVolRunning() { ProcessRunning = true; }
  ~ZipVolRunning() { ProcessRunning = false; }
};

}  // namespace

TEST(ZipVolumes, PairsTravelTogetherWithinTheLimit) {
  PLOVIT_REQUIRE_TOOL("python3");
  ZipVolRunning running;
  QTemporaryDir dir;
  QStringList files, partners;
  for (int i = 1; i <= 6; ++i) {
    files << QStringLiteral("p%1.cgxml").arg(i);
    partners << QStringLiteral("p%1.pdf").arg(i);
  }
  ZipVolRandomFiles(dir, files + partners, 240);
  QStringList full, fullPartners;
  for (int i = 0; i < 6; ++i) full << dir.filePath(files[i]), fullPartners << dir.filePath(partners[i]);
  fullPartners[4].clear();  // a property without its partner
  QFile(fullPartners[5]).remove();  // a partner that does not exist
  const QString zip = dir.filePath(QStringLiteral("Sector 3.zip"));
  QFile stale(zip);
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  QString why;
  ASSERT_TRUE(SaveFilesToZip(zip, 1, full, fullPartners, &why)) << why.toStdString();
  const QString listing = ZipVolListing(dir);
  const QStringList lines = listing.split(u'\n');
  ASSERT_EQ(lines.size(), 3) << listing.toStdString();
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Sector 3 (1).zip: p1.cgxml,p1.pdf,p2.cgxml,p2.pdf "))) << listing.toStdString();
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Sector 3 (2).zip: p3.cgxml,p3.pdf,p4.cgxml,p4.pdf "))) << listing.toStdString();
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Sector 3 (3).zip: p5.cgxml,p6.cgxml "))) << listing.toStdString();
  for (const QString& s : ZipVolSums(listing)) EXPECT_LE(s.toLongLong(), 1048576) << listing.toStdString();
  EXPECT_FALSE(QFileInfo::exists(zip)) << "no stale archive of the plain name";

  // Without a limit: one archive of the plain name.
  QTemporaryDir one;
  const QString zip1 = one.filePath(QStringLiteral("all.zip"));
  ASSERT_TRUE(SaveFilesToZip(zip1, 0, full, fullPartners));
  EXPECT_TRUE(ZipVolListing(one).startsWith(QStringLiteral("all.zip: p1.cgxml,p1.pdf,p2.cgxml")));
}

TEST(ZipVolumes, WithoutPartnersAndAnOversizedFileAlone) {
  PLOVIT_REQUIRE_TOOL("python3");
  ZipVolRunning running;
  QTemporaryDir dir;
  const QStringList names{QStringLiteral("a.x"), QStringLiteral("b.x"), QStringLiteral("c.x"), QStringLiteral("d.x"),
                          QStringLiteral("e.x")};
  ZipVolRandomFiles(dir, names, 300);
  ZipVolRandomFiles(dir, {QStringLiteral("big.x")}, 1500);
  QStringList full;
  for (const QString& n : {names[0], names[1], QStringLiteral("big.x"), names[2], names[3], names[4]})
    full << dir.filePath(n);
  QTemporaryDir out;
  ASSERT_TRUE(SaveFilesToZip(out.filePath(QStringLiteral("v.zip")), 1, full, {}));
  const QString listing = ZipVolListing(out);
  EXPECT_EQ(listing.section(u'\n', 0, 0).section(u' ', 0, 2), QStringLiteral("v (1).zip: a.x,b.x"));
  EXPECT_EQ(listing.section(u'\n', 1, 1).section(u' ', 0, 2), QStringLiteral("v (2).zip: big.x"));
  EXPECT_EQ(listing.section(u'\n', 2, 2).section(u' ', 0, 2), QStringLiteral("v (3).zip: c.x,d.x,e.x"));
  const QStringList sums = ZipVolSums(listing);
  ASSERT_EQ(sums.size(), 3);
  EXPECT_LE(sums[0].toLongLong(), 1048576);
  EXPECT_GT(sums[1].toLongLong(), 1048576) << "the oversized file alone";
  EXPECT_LE(sums[2].toLongLong(), 1048576);
  EXPECT_FALSE(SaveFilesToZip(out.filePath(QStringLiteral("none.zip")), 1, {}, {}));
  EXPECT_EQ(ZipVolumeName(QStringLiteral("/a/b.c/x.y.zip"), 12), QStringLiteral("/a/b.c/x.y (12).zip"));
  EXPECT_EQ(ZipVolumeName(QStringLiteral("x"), 2), QStringLiteral("x (2)"));
}

TEST(ZipVolumes, StopKeepsTheFinishedVolumes) {
  PLOVIT_REQUIRE_TOOL("python3");
  ZipVolRunning running;
  QTemporaryDir dir;
  QStringList names;
  for (int i = 0; i < 12; ++i) names << QStringLiteral("f%1.x").arg(i, 2, 10, QLatin1Char('0'));
  ZipVolRandomFiles(dir, names, 400);
  QStringList full;
  for (const QString& n : names) full << dir.filePath(n);
  // The run lets pending events through at files 0 and 10: the Stop button
  // is pressed at the second of them.
  QTimer::singleShot(0, [] { QTimer::singleShot(0, [] { ProcessRunning = false; }); });
  QTemporaryDir out;
  QString why;
  EXPECT_FALSE(SaveFilesToZip(out.filePath(QStringLiteral("s.zip")), 1, full, {}, &why));
  const QString listing = ZipVolListing(out);
  EXPECT_EQ(listing.count(u'\n') + 1, 5) << listing.toStdString();
  EXPECT_TRUE(listing.startsWith(QStringLiteral("s (1).zip: f00.x,f01.x "))) << listing.toStdString();
  EXPECT_TRUE(listing.contains(QStringLiteral("s (5).zip: f08.x,f09.x "))) << listing.toStdString();
  EXPECT_TRUE(QDir(out.path()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden).isEmpty())
      << "no half-written volume left";
}

TEST(ZipVolumes, AFailedArchiveLeavesTheOldOne) {
  QTemporaryDir dir;
  const QString zip = dir.filePath(QStringLiteral("old.zip"));
  QFile f(zip);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("old bytes");
  f.close();
  const QString src = dir.filePath(QStringLiteral("a.txt"));
  QFile a(src);
  ASSERT_TRUE(a.open(QIODevice::WriteOnly));
  a.write("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
  a.close();
  QString why;
  EXPECT_FALSE(ZipWriteFiles({{QStringLiteral("a.txt"), src}, {QStringLiteral("b.txt"), dir.filePath(QStringLiteral("gone"))}},
                             zip, nullptr, &why));
  EXPECT_FALSE(why.isEmpty());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old bytes"));
  f.close();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no new file left behind";
  std::vector<int64_t> sizes;
  ASSERT_TRUE(ZipWriteFiles({{QStringLiteral("a.txt"), src}}, zip, &sizes, &why)) << why.toStdString();
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0], ZipDeflatedSize(src)) << "the measure is what the archive takes";
  EXPECT_LT(sizes[0], 40);
}
