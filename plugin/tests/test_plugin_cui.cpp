// The customization writer's pieces: button captions split or cut, the XML
// escaping, and the ZIP utilities (an entry never lands outside its folder).
#include "CuiWriter.h"

#include "../../tools/cadsim/tests/CadsimTest.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

QByteArray CuiRead(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(PluginCui, ButtonCaptionsAndTheZipUtilities) {
  // the blank nearest the middle: 9, 10, 8, 11 looked at in turn
  EXPECT_EQ(plovit::plugin::CuiButtonCaption(u"Three word caption", u"SPLTEXT"), u"Three word&#xD; caption");
  EXPECT_EQ(plovit::plugin::CuiButtonCaption(u"abcde fghij klmnop", u"SPLTEXT"), u"abcde fghij&#xD; klmnop");
  EXPECT_EQ(plovit::plugin::CuiButtonCaption(u"abcde fghij klmnop", u"CUTTEXT"), u"abcde\u2026");
  EXPECT_EQ(plovit::plugin::CuiButtonCaption(u"single", u"SPLTEXT"), u"single");
  EXPECT_EQ(plovit::plugin::CuiXmlEscape(u"a&b<c>\"d\""), u"a&amp;b&lt;c&gt;&quot;d&quot;");
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("tree/sub");
  QFile f(dir.filePath("tree/sub/a.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("alpha");
  f.close();
  const std::string zip = dir.filePath("t.zip").toStdString();
  ASSERT_TRUE(plovit::plugin::ZipOneItem(dir.filePath("tree").toStdString(), zip));
  ASSERT_TRUE(plovit::plugin::UnzipToFolder(zip, dir.filePath("out").toStdString()));
  EXPECT_EQ(CuiRead(dir.filePath("out/tree/sub/a.txt")), "alpha");
  // an entry that would land outside the folder is refused
  const auto r = plovit::test::Run(cadsimtest::Python(),
                                   {"-c", "import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1],'w')\nz.writestr('../evil.txt','x')\nz.close()",
                                    dir.filePath("evil.zip")});
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_FALSE(plovit::plugin::UnzipToFolder(dir.filePath("evil.zip").toStdString(), dir.filePath("out2").toStdString()));
  EXPECT_FALSE(QFile::exists(dir.filePath("evil.txt")));
}
