// ZIP routines: one-entry archives, XML from an entry, zlib data and the
// update package applied to a program folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include "../../common/tests/FakeSink.h"
#include "FisZip.h"
#include "ZipArchive.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::update;
using namespace plovit::update;

namespace {

struct TEntry {
  QByteArray name, data;
  bool link = false;
};

// Writes an archive with libzip directly (names as given, links as Unix links).
void MakeZip(const QString& file, const std::vector<TEntry>& entries) {
  int err = 0;
  zip_t* z = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_TRUE(z);
  for (const TEntry& e : entries) {
    zip_source_t* s = zip_source_buffer(z, e.data.constData(), zip_uint64_t(e.data.size()), 0);
    const zip_int64_t i = zip_file_add(z, e.name.constData(), s, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(i, 0) << e.name.constData();
    if (e.link)
      zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX,
                                       zip_uint32_t(S_IFLNK | 0777) << 16);
  }
  ASSERT_EQ(zip_close(z), 0);
}

QByteArray ReadAll(const QString& f) {
  QFile file(f);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& f, const QByteArray& data) {
  QFile file(f);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}

}  // namespace

TEST(FisZip, OneEntryArchiveKeepsBytesAndReplacesOnlyWhenWritten) {
  QTemporaryDir dir;
  const QString zipFile = dir.filePath("work.zip");
  QByteArray bytes;
  for (int i = 0; i < 256; ++i) bytes.append(char(i));  // every byte value, no code page
  bytes = bytes.repeated(50);
  QString error;
  ASSERT_TRUE(plovit::ZipAddStream(bytes, "work.vud", zipFile, &error)) << error.toStdString();
  ASSERT_TRUE(plovit::ZipAddStream(bytes + "x", "Lucrare ț.vud", zipFile, &error));
  EXPECT_EQ(plovit::ZipEntryNames(zipFile), QStringList{"Lucrare ț.vud"});
  EXPECT_TRUE(QFileInfo(zipFile).permissions() & QFileDevice::ReadOther);  // not a private temporary
  EXPECT_EQ(plovit::ZipEntryNameBackslashed(zipFile, 0), "Lucrare ț.vud");

  // Empty data changes nothing.
  const QByteArray before = ReadAll(zipFile);
  EXPECT_TRUE(plovit::ZipAddStream({}, "x", zipFile));
  EXPECT_EQ(ReadAll(zipFile), before);

  // A target that cannot be replaced (a folder of that name) is a reported failure.
  QDir().mkpath(dir.filePath("taken.zip/inner"));
  error.clear();
  EXPECT_FALSE(plovit::ZipAddStream("abc", "a.txt", dir.filePath("taken.zip"), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFileInfo(dir.filePath("taken.zip/inner")).isDir());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left

  // A folder that refuses the new file: failure reported, old archive intact.
  QDir().mkdir(dir.filePath("ro"));
  const QString roZip = dir.filePath("ro/a.zip");
  ASSERT_TRUE(plovit::ZipAddStream("abc", "a.txt", roZip));
  const QByteArray roBefore = ReadAll(roZip);
  QFile::setPermissions(dir.filePath("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  if (::geteuid() != 0) {
    error.clear();
    EXPECT_FALSE(plovit::ZipAddStream("other", "b.txt", roZip, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(roZip), roBefore);
  }
  QFile::setPermissions(dir.filePath("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner);
}

TEST(FisZip, LoadFromZipEntryByFileNameIgnoringCase) {
  QTemporaryDir dir;
  test::FakeSink sink;
  const QString zipFile = dir.filePath("doc.kmz");
  MakeZip(zipFile, {{"other.xml", "<a/>"}, {"sub/doc.xml", "<first/>"}, {"x/DOC.xml", "<second/>"}});
  TXmlDoc doc;
  ASSERT_TRUE(LoadFromZipEntry(zipFile, "DOC.XML", doc));
  EXPECT_STREQ(doc.document_element().name(), "second");  // the later entry wins
  EXPECT_FALSE(LoadFromZipEntry(dir.filePath("none.zip"), "doc.xml", doc));
  EXPECT_TRUE(sink.errors.isEmpty());

  // A damaged document or archive is reported.
  MakeZip(zipFile, {{"doc.xml", "<a>"}});
  EXPECT_FALSE(LoadFromZipEntry(zipFile, "doc.xml", doc));
  WriteFile(dir.filePath("bad.zip"), "PK not an archive");
  EXPECT_FALSE(LoadFromZipEntry(dir.filePath("bad.zip"), "doc.xml", doc));
  ASSERT_EQ(sink.errors.size(), 2);
  EXPECT_TRUE(sink.errors[1].contains("bad.zip"));
}

TEST(FisZip, ZDecompressStringBytesAndErrors) {
  QByteArray plain;
  for (int i = 0; i < 3 << 20; ++i) plain.append(char((i * 7) & 0xFF));  // above the 1 MiB buffer
  uLongf len = compressBound(uLong(plain.size()));
  QByteArray packed(qsizetype(len), 0);
  ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &len,
                     reinterpret_cast<const Bytef*>(plain.constData()), uLong(plain.size())),
            Z_OK);
  packed.resize(qsizetype(len));
  bool failed = true;
  EXPECT_EQ(ZDecompressString(packed, failed), plain);
  EXPECT_FALSE(failed);
  for (const QByteArray& bad : {QByteArray("garbage"), packed.left(packed.size() / 2), QByteArray()}) {
    EXPECT_TRUE(ZDecompressString(bad, failed).isEmpty());
    EXPECT_TRUE(failed);
  }
}

TEST(FisZip, SafeEntryNames) {
  for (const char* ok : {"a.txt", "sub/a.txt", "sub/", "a..b.txt", "sub\\a.txt"})
    EXPECT_TRUE(IsSafeEntryName(ok)) << ok;
  for (const char* bad : {"../evil", "sub/../../evil", "/etc/passwd", "\\evil", "C:evil", "..",
                          "sub\\..\\..\\evil", "a//b", ""})
    EXPECT_FALSE(IsSafeEntryName(bad)) << bad;
}

class UpdateFromZip : public ::testing::Test {
 protected:
  QTemporaryDir tmp;
  QString prog, pkg;
  test::FakeSink sink;
  void SetUp() override {
    prog = tmp.filePath("prog/");
    pkg = tmp.filePath("pkg.zip");
    QDir().mkpath(prog + "sub");
    WriteFile(prog + "Plovit", "old program");
    WriteFile(prog + "a.txt", "old a");
    WriteFile(prog + "sub/b.txt", "old b");
    WriteFile(prog + "Plovit-english.lng", "old en");
    WriteFile(prog + "Plovit-romana.lng", "old ro");
    WriteFile(prog + "keep.dat", "keep");
  }
  bool Apply(bool& restart, QString& lsp) {
    return UpdateFilesFromZip(pkg, prog, true, "/opt/x/Plovit", restart, ".lng", ".lsp", ".MDB", lsp);
  }
};

TEST_F(UpdateFromZip, ReplacesInstalledFilesAndKeepsProgramAsBak) {
  MakeZip(pkg, {{"Plovit", "new program"},
                {"a.txt", "new a"},
                {"sub/b.txt", "new b"},
                {"notinstalled.txt", "x"},
                {"data/base.mdb", "db"},
                {"Plovit-romana.lng", "new ro"},
                {"tools/plovit.lsp", "(lisp)"}});
  bool restart = false;
  QString lsp;
  ASSERT_TRUE(Apply(restart, lsp));
  EXPECT_TRUE(restart);
  EXPECT_EQ(ReadAll(prog + "Plovit"), "new program");
  EXPECT_EQ(ReadAll(prog + "Plovit.bak"), "old program");
  EXPECT_EQ(ReadAll(prog + "a.txt"), "new a");
  EXPECT_EQ(ReadAll(prog + "sub/b.txt"), "new b");
  EXPECT_EQ(ReadAll(prog + "data/base.mdb"), "db");  // databases come even when missing
  EXPECT_FALSE(QFile::exists(prog + "notinstalled.txt"));
  EXPECT_FALSE(QFile::exists(prog + "Plovit-english.lng"));  // language files renewed as a set
  EXPECT_EQ(ReadAll(prog + "Plovit-romana.lng"), "new ro");
  EXPECT_EQ(ReadAll(prog + "keep.dat"), "keep");
  EXPECT_TRUE(lsp.isEmpty());  // the LISP file was not installed, so it was dropped
  // No staged copies are left behind.
  EXPECT_EQ(QDir(prog).entryList(QDir::Files | QDir::Hidden).filter(".Plovit").size(), 0);
}

TEST_F(UpdateFromZip, UnsafeOrBrokenPackagesChangeNothing) {
  struct {
    const char* what;
    std::vector<TEntry> entries;
  } cases[] = {
      {"parent", {{"a.txt", "new a"}, {"../evil", "x"}, {"Plovit-romana.lng", "n"}}},
      {"nested parent", {{"a.txt", "new a"}, {"sub/../../evil", "x"}}},
      {"absolute", {{"a.txt", "new a"}, {"/tmp/evil", "x"}}},
      {"link", {{"a.txt", "new a"}, {"sub/b.txt", "/etc/passwd", true}}},
  };
  for (const auto& c : cases) {
    MakeZip(pkg, c.entries);
    bool restart = true;
    QString lsp;
    EXPECT_FALSE(Apply(restart, lsp)) << c.what;
    EXPECT_FALSE(restart);
    EXPECT_EQ(ReadAll(prog + "a.txt"), "old a") << c.what;
    EXPECT_EQ(ReadAll(prog + "Plovit-english.lng"), "old en") << c.what;
    EXPECT_FALSE(QFile::exists(tmp.filePath("evil"))) << c.what;
  }
  // A folder of the installation that is a link to elsewhere is not written through.
  QDir().mkpath(tmp.filePath("elsewhere"));
  QFile::link(tmp.filePath("elsewhere"), prog + "linked");
  MakeZip(pkg, {{"a.txt", "new a"}, {"linked/x.txt", "x"}});
  bool linkRestart = false;
  QString linkLsp;
  EXPECT_FALSE(UpdateFilesFromZip(pkg, prog, false, "Plovit", linkRestart, ".lng", ".lsp", ".MDB", linkLsp));
  EXPECT_FALSE(QFile::exists(tmp.filePath("elsewhere/x.txt")));
  EXPECT_EQ(ReadAll(prog + "a.txt"), "old a");

  // A corrupted entry (the data damaged after writing) is found before anything changes.
  MakeZip(pkg, {{"a.txt", QByteArray(5000, 'a')}, {"Plovit-romana.lng", "n"}});
  QByteArray raw = ReadAll(pkg);
  raw[raw.indexOf("a.txt") + 20] = char(raw[raw.indexOf("a.txt") + 20] ^ 0x55);
  WriteFile(pkg, raw);
  bool restart = false;
  QString lsp;
  EXPECT_FALSE(Apply(restart, lsp));
  EXPECT_EQ(ReadAll(prog + "Plovit-english.lng"), "old en");
  EXPECT_EQ(ReadAll(prog + "a.txt"), "old a");
}

TEST_F(UpdateFromZip, FileInUseRefusedBeforeLanguageFilesGo) {
  MakeZip(pkg, {{"a.txt", "new a"}, {"sub/b.txt", "new b"}, {"Plovit-romana.lng", "new ro"}});
  QFile::setPermissions(prog + "sub/b.txt", QFileDevice::ReadOwner);  // cannot be written
  sink.answers = {mrNo};  // the user gives up
  bool restart = false;
  QString lsp;
  EXPECT_FALSE(Apply(restart, lsp));
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(ReadAll(prog + "a.txt"), "old a");
  EXPECT_EQ(ReadAll(prog + "Plovit-english.lng"), "old en");
  EXPECT_EQ(ReadAll(prog + "Plovit-romana.lng"), "old ro");
}
