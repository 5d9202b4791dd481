// The program path recorded in the product's LISP file by the set-up.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "MyIniFis.h"
#include "OptUpgrade.h"
#include "PostInstall.h"

using namespace plovit;
using namespace plovit::install;
using namespace plovit::install;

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
  QStringList lines(1189, QString());  // a language file has lines 0 to 1188
  lines[1174] = "PCT,Y,0_pnt_coduri,6,N,Y;X";
  lines[1175] = "; a comment";
  lines[1176] = "CAR,Y,grid_lines,3,Y,N";
  QString text = lines.join("\r\n") + "\r\n";
  QByteArray bytes("\xFF\xFE", 2);
  bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  const QString lng = dir.filePath("Plovit-romana.lng"), lay = dir.filePath("Plovit.lay");
  Write(lng, bytes);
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

  // A file that ends inside the range gives the standard layers only.
  Write(lng, bytes.left(2 + 2 * (lines.mid(0, 1180).join("\r\n").size() + 2)));
  ASSERT_TRUE(CopyLayFile(lng, lay, 1174, 14));
  ASSERT_EQ(LayTable().size(), 6u);
  EXPECT_EQ(LayTable()[0].Nume, "0_pnt_codes");
}

// The options file records the version and loses what no version reads any
// more; the settings file loses its former section names.
TEST(PostInstall, OptionsUpgradeRemovesObsoleteSettings) {
  QTemporaryDir dir;
  const QString opt = dir.filePath("VUD.ini"), ini = dir.filePath("Plovit.ini");
  Write(opt,
        "[VUD options]\nFootnote=1\nDecCoo=3\n[GridFile0]\na=1\n[GridFile1]\na=1\n[GridFile3]\na=1\n[GridFileProg]\na=1\n"
        "[GridFilesGenProg]\nNrAnexa0=1\nTitluLin2CU13=2\nNrAnexa14=3\n[VUD SC options]\nSminInfoSupl=1\nKeep=2\n");
  Write(ini, "[FormRozIRI setting]\nLeft=1\n[FormRozIRI_setting]\nLeft=2\n[FormCfgPlov setting]\nGroupBoxGridDB=1\nTop=3\n");
  plovit::cadastre::UpgradeOptVUDFile(opt, ini, 2107);
  {
    const plovit::TIniFis o(opt, true);
    EXPECT_EQ(o.ReadInteger("VUD options", "Version", 0), 2107);
    EXPECT_FALSE(o.ValueExists("VUD options", "Footnote"));
    EXPECT_EQ(o.ReadInteger("VUD options", "DecCoo", 0), 3);
    // Numbered sections go from 0 up to the first number missing.
    EXPECT_FALSE(o.SectionExists("GridFile0"));
    EXPECT_FALSE(o.SectionExists("GridFile1"));
    EXPECT_TRUE(o.SectionExists("GridFile3"));
    EXPECT_FALSE(o.SectionExists("GridFileProg"));
    EXPECT_FALSE(o.ValueExists("GridFilesGenProg", "NrAnexa0"));
    EXPECT_FALSE(o.ValueExists("GridFilesGenProg", "TitluLin2CU13"));
    EXPECT_TRUE(o.ValueExists("GridFilesGenProg", "NrAnexa14"));
    EXPECT_FALSE(o.ValueExists("VUD SC options", "SminInfoSupl"));
    EXPECT_TRUE(o.ValueExists("VUD SC options", "Keep"));
    const plovit::TIniFis s(ini, true);
    EXPECT_FALSE(s.SectionExists("FormRozIRI setting"));
    EXPECT_EQ(s.ReadInteger("FormRozIRI_setting", "Left", 0), 2);
    EXPECT_FALSE(s.ValueExists("FormCfgPlov setting", "GroupBoxGridDB"));
    EXPECT_EQ(s.ReadInteger("FormCfgPlov setting", "Top", 0), 3);
  }
  // No options file: nothing is created.
  plovit::cadastre::UpgradeOptVUDFile(dir.filePath("none.ini"), dir.filePath("none2.ini"), 2107);
  EXPECT_FALSE(QFile::exists(dir.filePath("none.ini")));
}
