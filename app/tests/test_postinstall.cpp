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

// The layer file of a language: its PCT lines replace the standard layers in
// order, other layers follow; comments, empty lines and the hint part of a
// language line are not layers.
TEST(PostInstall, LayerFileOfTheLanguage) {
  QTemporaryDir dir;
  QStringList lines(1180, QString());
  lines[1174] = "PCT,Y,0_pnt_coduri,6,N,Y;X";
  lines[1175] = "; a comment";
  lines[1176] = "CAR,Y,grid_lines,3,Y,N";
  QString text = lines.join("\r\n") + "\r\n";
  QByteArray bytes("\xFF\xFE", 2);
  bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  const QString lng = dir.filePath("Plovit-romana.lng"), lay = dir.filePath("Plovit.lay");
  Write(lng, bytes);
  // The file ends at line 1179: the rest of the range reads nothing.
  EXPECT_FALSE(CopyLayFile(dir.filePath("none.lng"), lay, 1174, 14));
  EXPECT_FALSE(QFile::exists(lay));
  ASSERT_TRUE(CopyLayFile(lng, lay, 1174, 14));
  const QByteArray out = ReadAll(lay);
  ASSERT_TRUE(out.startsWith("\xFF\xFE"));
  const QStringList got = QString::fromUtf16(reinterpret_cast<const char16_t*>(out.constData() + 2),
                                             (out.size() - 2) / 2).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(got.size(), 7);
  EXPECT_TRUE(got[0].startsWith("PCT,Y,0_pnt_coduri,6,")) << got[0].toStdString();
  EXPECT_TRUE(got[1].contains("0_pnt_elevations")) << got[1].toStdString();
  EXPECT_TRUE(got[6].startsWith("CAR,")) << got[6].toStdString();
  EXPECT_TRUE(got[6].contains("grid_lines"));
}
