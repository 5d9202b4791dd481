// The plug-in's file utilities that no LISP function reaches alone: the
// creation-time text and the first-line replacement that keeps the old file
// when the new one cannot be written.
#include "PluginText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

using namespace plovit::plugin;

TEST(PluginFiles, FileTimeTextHasThreeDigitMilliseconds) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.txt");
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-2);
  ASSERT_TRUE(WriteTextLines(path.toStdString(), {u"x"}, TextEncoding::Utf16, false));
  const QString text = QString::fromStdU16String(FileTimeText(path.toStdString()));
  ASSERT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$)").match(text).hasMatch()) << text.toStdString();
  const QDateTime utc = QDateTime::fromString(text + u'Z', Qt::ISODateWithMs);
  ASSERT_TRUE(utc.isValid()) << text.toStdString();
  EXPECT_GE(utc, before);
  EXPECT_LE(utc, QDateTime::currentDateTimeUtc().addSecs(2));
  EXPECT_TRUE(FileTimeText(dir.filePath("missing").toStdString()).empty());
}

TEST(PluginFiles, ReplaceFirstLineKeepsTheFileWhenItCannotWrite) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("list.txt").toStdString();
  ASSERT_TRUE(WriteTextLines(path, {u"old", u"rest"}, TextEncoding::Utf16, false));
  ASSERT_TRUE(ReplaceFirstLine(path, u"new"));
  std::vector<std::u16string> lines;
  ASSERT_TRUE(ReadTextLines(path, lines, TextEncoding::Utf16));
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"new", u"rest"}));
  if (geteuid() != 0) {  // root writes into a read-only folder
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(ReplaceFirstLine(path, u"lost"));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(ReadTextLines(path, lines, TextEncoding::Utf16));
    EXPECT_EQ(lines.front(), u"new");
  }
  EXPECT_FALSE(ReplaceFirstLine(dir.filePath("missing.txt").toStdString(), u"x"));
  EXPECT_FALSE(QFile::exists(dir.filePath("missing.txt")));
}

TEST(PluginFiles, FileUtilitiesReadFindAndListTheirFiles) {
  QTemporaryDir dir;
  const std::string lines = dir.filePath("lines.txt").toStdString();
  ASSERT_TRUE(WriteTextLines(lines, {u"abc", u"defghijk", u"xy"}, TextEncoding::Utf16, false));
  EXPECT_EQ(ReadFirstLine(lines), u"abc");
  // A line that would reach the maximum is passed over; later ones are still taken.
  EXPECT_EQ(ReadAllText(lines, 10), u"abcxy");
  EXPECT_EQ(ReadAllText(lines, 100), u"abcdefghijkxy");
  const std::string missing = dir.filePath("missing.txt").toStdString();
  EXPECT_EQ(ReadFirstLine(missing), u"");
  EXPECT_EQ(ReadAllText(missing, 100), u"");

  EXPECT_TRUE(FileExists(lines));
  EXPECT_TRUE(FileExists(dir.path().toStdString()));
  EXPECT_FALSE(FileExists(missing));
  EXPECT_FALSE(FileExists(""));
  EXPECT_EQ(FileInFolderOf(u"/lucrari/plan/a.dwg", u"a.lst"), u"/lucrari/plan/a.lst");
  EXPECT_EQ(FileInFolderOf(u"a.dwg", u"a.lst"), u"a.lst");

  for (const char* name : {"a.DWG", "b.dwg", "c.txt"}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir(dir.path()).mkdir("d.dwg"));  // a folder is no file
  const std::u16string folder = dir.path().toStdU16String() + u"/";
  std::vector<std::u16string> found{u"kept"};
  ListFilesInFolder(folder, u"*.dwg", found);
  std::sort(found.begin() + 1, found.end());
  EXPECT_EQ(found, (std::vector<std::u16string>{u"kept", folder + u"a.DWG", folder + u"b.dwg"}));

  // The birth time the text shows, and the current time for a file not there.
  const auto made = GetFileCreationTime(lines);
  const QString text = QString::fromStdU16String(FileTimeText(lines));
  const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(made.time_since_epoch()).count();
  EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs), text + u'Z');
  const auto now = std::chrono::system_clock::now();
  EXPECT_LE(std::chrono::abs(GetFileCreationTime(missing) - now), std::chrono::seconds(2));
}
