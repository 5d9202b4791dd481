// ZIP entries are read by what they really hold: a declared size is never
// the size of a buffer, and entries beyond the stated limit are refused.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ZipArchive.h"

using namespace plovit;

namespace {

// The archive with the entry's uncompressed size in both headers replaced.
QByteArray ZipLimitsDeclare(QByteArray zip, quint32 size) {
  auto put = [&](qsizetype at) {
    for (int i = 0; i < 4; ++i) zip[at + i] = char((size >> (8 * i)) & 0xFF);
  };
  const qsizetype local = zip.indexOf(QByteArray("PK\x03\x04", 4));
  const qsizetype central = zip.indexOf(QByteArray("PK\x01\x02", 4));
  if (local < 0 || central < 0) return {};
  put(local + 22);
  put(central + 24);
  return zip;
}

QString ZipLimitsWrite(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
  QFile f(dir.filePath(QString::fromLatin1(name)));
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
  return f.fileName();
}

}  // namespace

TEST(ZipLimits, DeclaredSizesAreNotTrusted) {
  QTemporaryDir dir;
  const QString good = dir.filePath("good.zip");
  ASSERT_TRUE(ZipAddStream(QByteArray(3000, 'a'), "a.txt", good));
  QFile in(good);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray zip = in.readAll();
  {
    const TZipReader r(good);
    QByteArray out;
    ASSERT_TRUE(r.Read(0, out));
    EXPECT_EQ(out, QByteArray(3000, 'a'));
    EXPECT_FALSE(r.Read(0, out, 100));  // beyond the caller's limit
    EXPECT_TRUE(out.isEmpty());
  }
  struct Case {
    const char* name;
    quint32 declared;
  };
  // 2 GiB declared (beyond the limit), 100 MiB declared (within it, the
  // data ends long before), and a size smaller than the data.
  for (const Case& c : {Case{"big.zip", 0x7FFFFFFFu}, Case{"mid.zip", 100u << 20}, Case{"small.zip", 10u}}) {
    const QString path = ZipLimitsWrite(dir, c.name, ZipLimitsDeclare(zip, c.declared));
    ASSERT_FALSE(path.isEmpty());
    const TZipReader r(path);
    ASSERT_TRUE(r.IsOpen()) << c.name;
    QByteArray out;
    EXPECT_FALSE(r.Read(0, out)) << c.name;
    EXPECT_TRUE(out.isEmpty()) << c.name;
    EXPECT_LT(out.capacity(), 1 << 20) << c.name;
  }
  EXPECT_EQ(kZipEntryMaxBytes, int64_t(512) << 20);
}
