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
