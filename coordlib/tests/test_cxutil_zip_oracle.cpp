// The library's text archives against archives written by python3's zipfile.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "CxUtil.h"
#include "PlovitTest.h"

using namespace coordix;

namespace {

TEST(CxUtilZip, TextEntriesByMaskAndName) {
  QTemporaryDir dir;
  const QString zip = dir.filePath("m.zip");
  QString error;
  ASSERT_TRUE(ZipAddStream("a,b\r\n1,2\r\n", "grids/b10.csv", zip, &error)) << error.toStdString();
  EXPECT_EQ(ZipEntryName(zip, 0), "grids\\b10.csv");
  EXPECT_EQ(ZipEntryName(zip, 1), "");
  // A failed write keeps the old archive and says why.
  EXPECT_FALSE(ZipAddStream("x", "a.txt", dir.filePath("no/such/dir/a.zip"), &error));
  EXPECT_TRUE(error.startsWith("Error: ")) << error.toStdString();

  // Several entries, written by python3's zipfile (an independent writer).
  const QString many = dir.filePath("many.zip");
  PLOVIT_REQUIRE_TOOL("python3");
  const QString script = QStringLiteral(
      "import zipfile,sys\n"
      "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
      "z.writestr('x/B10.csv','h\\nb10\\n')\n"
      "z.writestr('x/b2.csv','h\\nb2\\n')\n"
      "z.writestr('x/readme.txt','r\\n')\n"
      "z.writestr('y/utf16.csv','\\ufeffh\\r\\nIa\\u0219i\\r\\n'.encode('utf-16-le'))\n"
      "z.close()\n");
  ASSERT_EQ(plovit::test::Run("python3", {"-c", script, many}).exitCode, 0);
  TLstZipFiles list;
  ASSERT_TRUE(ZipReadTextEntries(many, true, plovit::etANSI, list, ".csv"));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].FileName, "x\\b2.csv");  // natural order
  EXPECT_EQ(list[1].FileName, "x\\B10.csv");
  EXPECT_EQ(list[2].StringList, (QStringList{"h", QString::fromUtf8("Iași")}));
  EXPECT_FALSE(list[0].IsUsed);
  EXPECT_EQ(ZipFindEntry(list, "b10.CSV"), 1);
  EXPECT_EQ(ZipFindEntry(list, "x"), -1);  // a folder part is not a file name
  ASSERT_TRUE(ZipReadTextEntries(many, false, plovit::etANSI, list, "*"));
  EXPECT_EQ(list.size(), 4u);
  EXPECT_FALSE(ZipReadTextEntries(dir.filePath("missing.zip"), false, plovit::etANSI, list, "*"));
}

}  // namespace
