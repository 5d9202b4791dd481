// The program path recorded in the product's LISP file by the set-up.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "PostInstall.h"

using namespace plovit::app;

namespace {
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}
void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}
}  // namespace

TEST(PostInstall, LispStringEscapesQuotesAndBackslashes) {
  EXPECT_EQ(LispString("C:\\Prog\\Plovit.exe"), "\"C:\\\\Prog\\\\Plovit.exe\"");
  EXPECT_EQ(LispString("/opt/a \"b\"/Plovit"), "\"/opt/a \\\"b\\\"/Plovit\"");
}

TEST(PostInstall, SetqGoesInFrontOnceAndKeepsTheEncoding) {
  QTemporaryDir dir;
  const QString lsp = dir.filePath("Plovit.lsp");
  Write(lsp, QByteArray("\xEF\xBB\xBF(defun c:x () (princ))\r\n"));
  ASSERT_TRUE(AddSetqLineToLsp("/opt/p\"q\\r/Plovit", "DEXE", lsp));
  const QByteArray once = ReadAll(lsp);
  EXPECT_EQ(once, QByteArray("\xEF\xBB\xBF(SETQ DEXE\"/opt/p\\\"q\\\\r/Plovit\")(defun c:x () (princ))\r\n"));
  ASSERT_TRUE(AddSetqLineToLsp("/opt/p\"q\\r/Plovit", "DEXE", lsp));
  EXPECT_EQ(ReadAll(lsp), once);  // a second run replaces its own text
  ASSERT_TRUE(AddSetqLineToLsp("/new/Plovit", "DEXE", lsp));
  EXPECT_EQ(ReadAll(lsp), QByteArray("\xEF\xBB\xBF(SETQ DEXE\"/new/Plovit\")(defun c:x () (princ))\r\n"));

  // A missing or empty file is neither created nor filled.
  EXPECT_FALSE(AddSetqLineToLsp("/x", "DEXE", dir.filePath("none.lsp")));
  EXPECT_FALSE(QFile::exists(dir.filePath("none.lsp")));
  Write(dir.filePath("empty.lsp"), QByteArray());
  EXPECT_FALSE(AddSetqLineToLsp("/x", "DEXE", dir.filePath("empty.lsp")));
  EXPECT_EQ(ReadAll(dir.filePath("empty.lsp")), QByteArray());
}
