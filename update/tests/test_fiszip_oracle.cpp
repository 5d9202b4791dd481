// Our archives read by python3's zipfile, and packages written by python3
// (a parent-folder entry, a link) refused by the update routine.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../../common/tests/FakeSink.h"
#include "FisZip.h"
#include "ZipArchive.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::update;
using namespace plovit::update;

TEST(FisZipOracle, PythonReadsOurOneEntryArchive) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString zipFile = dir.filePath("work.zip");
  QByteArray bytes;
  for (int i = 0; i < 100000; ++i) bytes.append(char((i * 13) & 0xFF));
  ASSERT_TRUE(plovit::ZipAddStream(bytes, "Lucrare ț.vud", zipFile));
  const auto r = test::Run("python3", {"-c", R"(
import sys, zipfile, hashlib
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
for i in z.infolist():
    print(i.filename, i.compress_type == zipfile.ZIP_DEFLATED, hashlib.sha256(z.read(i)).hexdigest())
)", zipFile});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QByteArray sha = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
  EXPECT_EQ(QString::fromUtf8(r.out).trimmed(), "Lucrare ț.vud True " + QString::fromLatin1(sha));
}

TEST(FisZipOracle, PackagesWrittenByPythonWithUnsafeEntriesAreRefused) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog/");
  QDir().mkpath(prog);
  QFile a(prog + "a.txt");
  ASSERT_TRUE(a.open(QIODevice::WriteOnly));
  a.write("old a");
  a.close();
  const char* script = R"(
import sys, zipfile, stat
kind, out = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(out, 'w') as z:
    z.writestr('a.txt', 'new a')
    if kind == 'parent':
        z.writestr('../evil', 'x')
    elif kind == 'absolute':
        z.writestr('/tmp/evil', 'x')
    else:
        info = zipfile.ZipInfo('a.txt.lnk')
        info.create_system = 3
        info.external_attr = (stat.S_IFLNK | 0o777) << 16
        z.writestr(info, '/etc/passwd')
        z.writestr('b.txt', 'b')
)";
  test::FakeSink sink;
  for (const char* kind : {"parent", "absolute", "link"}) {
    const QString pkg = dir.filePath(QString("%1.zip").arg(kind));
    const auto r = test::Run("python3", {"-c", script, kind, pkg});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    bool restart = false;
    QString lsp;
    EXPECT_FALSE(UpdateFilesFromZip(pkg, prog, false, "Plovit", restart, ".lng", ".lsp", ".MDB", lsp)) << kind;
    EXPECT_FALSE(ZipPackageIsSound(pkg)) << kind;
    QFile f(prog + "a.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old a") << kind;
    EXPECT_FALSE(QFile::exists(dir.filePath("evil"))) << kind;
    EXPECT_FALSE(QFile::exists(prog + "a.txt.lnk")) << kind;
  }
}
