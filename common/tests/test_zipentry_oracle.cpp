// An archive of one entry written while its bytes are made: python3's
// zipfile and unzip find it sound and read back the very bytes written in
// many pieces (more than the writer's buffer at once, single bytes, nothing
// at all), at the fastest and the smallest level and under a UTF-8 name; a
// save that fails or is not committed leaves the old archive as it was and
// no file of its own behind.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "PlovitTest.h"
#include "ZipArchive.h"

#include <sys/stat.h>

using namespace plovit;

namespace {

QByteArray ReadAll(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What python3 makes of the archive: "NAMES|TESTZIP|COMPRESS-TYPE|SHA-OF-THE-ENTRY".
QString PyView(const QString& zip) {
  const auto r = plovit::test::Run(
      "python3", {"-c",
                  "import sys, zipfile, hashlib\n"
                  "z = zipfile.ZipFile(sys.argv[1]); n = z.namelist()\n"
                  "print('%s|%s|%d|%s' % (','.join(n), z.testzip(), z.getinfo(n[0]).compress_type,"
                  " hashlib.sha256(z.read(n[0])).hexdigest()))",
                  zip});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QString::fromUtf8(r.out).trimmed();
}

QString Sha(const QByteArray& b) {
  return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

}  // namespace

TEST(ZipEntryWriter, PeersReadBackEveryPieceWritten) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_TOOL("unzip");
  QTemporaryDir dir;
  // Text that packs well and noise that does not, past the writer's buffer.
  QByteArray data;
  for (int i = 0; i < 60000; ++i) data += "<Placemark>" + QByteArray::number(i) + "</Placemark>\r\n";
  QByteArray noise(3 << 20, '\0');
  QRandomGenerator gen(7);
  for (char& c : noise) c = char(gen.bounded(256));
  data += noise;
  struct Case {
    const char* file;
    QString entry;
    int level;
    std::vector<qsizetype> pieces;  // cut into these sizes, the rest at once
  };
  const Case cases[] = {
      {"fast.kmz", "doc.kml", 1, {1, 1, 0, 7, 300000, 1}},
      {"small.kmz", "doc.kml", 9, {}},
      {"name.zip", QStringLiteral("Lucrare ţ/doc.kml"), 6, {5 << 20}},
  };
  for (const Case& c : cases) {
    const QString zip = dir.filePath(c.file);
    TZipEntryWriter w(zip, c.entry, c.level);
    ASSERT_TRUE(w.Open()) << c.file;
    qsizetype at = 0;
    for (const qsizetype n : c.pieces) {
      ASSERT_TRUE(w.Write(data.constData() + at, std::min(n, data.size() - at))) << c.file;
      at += std::min(n, data.size() - at);
    }
    ASSERT_TRUE(w.Write(data.mid(at))) << c.file;
    EXPECT_EQ(w.Size(), uint64_t(data.size())) << c.file;
    const TSaveResult done = w.Commit();
    ASSERT_TRUE(done) << c.file << ": " << done.Reason.toStdString();
    EXPECT_EQ(PyView(zip), c.entry + "|None|8|" + Sha(data)) << c.file;
    const auto t = plovit::test::Run("unzip", {"-tq", zip});
    EXPECT_EQ(t.exitCode, 0) << c.file << ": " << t.out.toStdString();
    // Our own reader too (libzip, checking the sum as it reads).
    const TZipReader r(zip);
    QByteArray back;
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(r.Name(0), c.entry);
    EXPECT_TRUE(r.Read(0, back, data.size()));
    EXPECT_EQ(back == data, true) << c.file;
  }
  EXPECT_LT(QFileInfo(dir.filePath("small.kmz")).size(), QFileInfo(dir.filePath("fast.kmz")).size());

  // An entry with nothing in it.
  const QString empty = dir.filePath("empty.zip");
  TZipEntryWriter e(empty, "a.txt", 1);
  ASSERT_TRUE(e.Open());
  ASSERT_TRUE(e.Commit());
  EXPECT_EQ(PyView(empty), "a.txt|None|8|" + Sha({}));
}

TEST(ZipEntryWriter, AFailedOrUnfinishedSaveLeavesTheOldArchive) {
  QTemporaryDir dir;
  const QString zip = dir.filePath("old.kmz");
  ASSERT_TRUE(ZipAddStream("the old document", "doc.kml", zip));
  const QByteArray before = ReadAll(zip);
  auto onlyTheArchive = [&] {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System) == QStringList{"old.kmz"};
  };
  {
    TZipEntryWriter w(zip, "doc.kml", 1);
    ASSERT_TRUE(w.Open());
    ASSERT_TRUE(w.Write(QByteArray(1 << 20, 'x')));
    // Given up before its end (the writer goes without a commit).
  }
  EXPECT_EQ(ReadAll(zip), before);
  EXPECT_TRUE(onlyTheArchive());
  // A read-only archive is refused before anything is written.
  ASSERT_EQ(::chmod(QFile::encodeName(zip).constData(), 0444), 0);
  {
    TZipEntryWriter w(zip, "doc.kml", 1);
    const TSaveResult r = w.Open();
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.Reason.isEmpty());
    EXPECT_FALSE(w.Write("x", 1));
    EXPECT_FALSE(w.Commit());
  }
  EXPECT_EQ(ReadAll(zip), before);
  EXPECT_TRUE(onlyTheArchive());
  ::chmod(QFile::encodeName(zip).constData(), 0644);
  // A folder that does not exist.
  TZipEntryWriter w(dir.filePath("no/such/folder/a.kmz"), "doc.kml", 1);
  EXPECT_FALSE(w.Open());
  EXPECT_FALSE(w.Commit());
}
