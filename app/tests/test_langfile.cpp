// The language file: lines, "caption;hint", "X", the cursor, language kinds,
// the choice through the settings file and numbered messages, on small
// fixtures and on the language files the build writes.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "LangFile.h"
#include "MyIniFis.h"
#include "PlovitTest.h"

using namespace plovit::app;

namespace {

QString WriteUtf16(const QString& path, const QStringList& lines) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write("\xFF\xFE", 2);
  const QString text = lines.join("\r\n") + "\r\n";
  f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  return path;
}

}  // namespace

TEST(LangFile, LinesCaptionsHintsAndX) {
  QTemporaryDir dir;
  QStringList lines(12, QString());
  lines[0] = "Header;of the file";
  lines[5] = QString::fromUtf8("Salvare ; Salvează datele ; remark");
  lines[6] = " X ; x ";
  lines[7] = "XY;X";
  lines[8] = "only a caption";
  lines[9] = "X-ray;Xenon";
  TLangFile lf(-1);
  lf.LoadLangFromFile(WriteUtf16(dir.filePath("t-romana.lng"), lines));
  EXPECT_EQ(lf.GetLangCapt(0), "");
  EXPECT_EQ(lf.GetLangCapt(5), "Salvare");
  EXPECT_EQ(lf.GetLangHint(5), QString::fromUtf8("Salvează datele"));
  EXPECT_EQ(lf.GetLangCapt(6), "");
  EXPECT_EQ(lf.GetLangHint(6), "");
  EXPECT_EQ(lf.GetLangCapt(7), "XY");
  EXPECT_EQ(lf.GetLangHint(7), "");
  EXPECT_EQ(lf.GetLangCapt(8), "only a caption");
  EXPECT_EQ(lf.GetLangHint(9), "Xenon");
  EXPECT_EQ(lf.GetLangCapt(100), "");
  EXPECT_EQ(lf.LangId(), "ro");

  // A missing file keeps what was loaded.
  const QString before = lf.FileName();
  lf.LoadLangFromFile(dir.filePath("none.lng"));
  EXPECT_EQ(lf.FileName(), before);
  EXPECT_EQ(lf.GetLangCapt(5), "Salvare");
}

TEST(LangFile, LineLimitAndCursor) {
  QTemporaryDir dir;
  QStringList lines;
  for (int i = 0; i < 1200; ++i) lines << QStringLiteral("L%1;H%1").arg(i);
  TLangFile lf(kLangFileLines);
  lf.LoadLangFromFile(WriteUtf16(dir.filePath("big.lng"), lines));
  EXPECT_EQ(lf.GetLangCapt(1188), "L1188");
  EXPECT_EQ(lf.GetLangCapt(1189), "");
  lf.SetPosition(1188);
  EXPECT_EQ(lf.NextLangCapt(), "L1188");
  EXPECT_EQ(lf.NextLangCapt(), "L1188");
  lf.SetPosition(-5);
  EXPECT_EQ(lf.Position(), 0);
  QStringList three(3);
  lf.SetPosition(10);
  lf.SetNextCaptArray(three);
  EXPECT_EQ(three, (QStringList{"L11", "L12", "L13"}));
  QString joined;
  lf.AddMultCapt(joined, 2, 3);
  EXPECT_EQ(joined, "L2L3L4");

  TLangFile empty;
  empty.SetPosition(3);
  EXPECT_EQ(empty.Position(), -1);
  EXPECT_EQ(empty.NextLangCapt(), "");
}

TEST(LangFile, LanguageKinds) {
  const struct {
    const char* name;
    int kind;
    const char* id;
  } cases[] = {
      {"/x/Plovit-Français.lng", 3, "fr"}, {"Plovit-español.lng", 255, ""}, {"PLOVIT-ENGLISH.LNG", 1, "en"},
      {"a-portugues.lng", 5, "po"},         {"Plovit-româna.lng", 6, "ro"}, {"german-english.lng", 0, "de"},
  };
  for (const auto& c : cases) {
    const int kind = TLangFile::LangIndexOfFile(QString::fromUtf8(c.name));
    EXPECT_EQ(kind, c.kind) << c.name;
    EXPECT_EQ(TLangFile::LangIdOfIndex(kind), QString::fromLatin1(c.id)) << c.name;
  }
}

TEST(LangFile, ChoiceThroughSettingsFile) {
  QTemporaryDir prog;
  const QString caleProg = prog.path() + '/';
  WriteUtf16(prog.filePath("Plovit-english.lng"), {"h", "OK"});
  WriteUtf16(prog.filePath("Plovit-romana.lng"), {"h", "Bine"});
  const QString ini = prog.filePath("Plovit.ini");
  TLangFile lf;
  lf.SetDefaultFile(caleProg + "Plovit-english.lng");
  lf.ReadLangFileNameFromIni(ini, caleProg);  // no settings file: nothing decided
  EXPECT_EQ(lf.FileName(), "");

  lf.SetFileName(caleProg + "Plovit-romana.lng");
  lf.WriteLangFileToIni(ini, caleProg);
  {
    plovit::TIniFis f(ini, true);
    EXPECT_EQ(f.ReadString("Product info", "LanguageFile", ""), "Plovit-romana.lng");
  }
  TLangFile again;
  again.SetDefaultFile(caleProg + "Plovit-english.lng");
  again.ReadLangFileNameFromIni(ini, caleProg);
  EXPECT_EQ(again.GetLangCapt(1), "Bine");

  // A name that names no file falls back on the default.
  {
    plovit::TIniFis f(ini, false);
    f.WriteString("Product info", "LanguageFile", "Plovit-klingon.lng");
    f.UpdateFile();
  }
  again.ReadLangFileNameFromIni(ini, caleProg);
  EXPECT_EQ(again.FileName(), caleProg + "Plovit-english.lng");
  EXPECT_EQ(again.GetLangCapt(1), "OK");
}

TEST(LangFile, BuiltFilesGiveCaptionsHintsAndMessages) {
  const struct {
    const char* file;
    const char* ok;
    const char* cancelHint;
    const char* err212;
    const char* conf527;
  } cases[] = {
      {"Plovit-english.lng", "OK", "Close without saving the changes", "Cannot open file „a.txt”!",
       "The file „a.txt” is in use by another program.\r\nTry to open it again?"},
      {"Plovit-romana.lng", "OK", "Închide fără a salva modificările", "Fișierul „a.txt” nu poate fi deschis!",
       "Fișierul „a.txt” este folosit de alt program.\r\nÎncercați din nou deschiderea?"},
  };
  for (const auto& c : cases) {
    TLangFile lf;
    lf.LoadLangFromFile(plovit::test::BinDir() + '/' + c.file);
    ASSERT_GT(lf.LineCount(), 1000) << c.file;
    lf.SetNrlStartMessages(kNrlMsgInfo, kNrlMsgConf, kNrlMsgAtent, kNrlMsgErr);
    EXPECT_EQ(lf.GetBtnCapt(0), QString::fromUtf8(c.ok));
    EXPECT_EQ(lf.GetBtnHint(1), QString::fromUtf8(c.cancelHint));
    EXPECT_EQ(lf.GetTxtMsgErr(212, "a.txt"), QString::fromUtf8(c.err212));
    EXPECT_EQ(lf.GetTxtMsgConfirm(527, "a.txt"), QString::fromUtf8(c.conf527));
  }
}

TEST(LangFile, MessagePlaceholdersAndEnglishDefaultWithoutFile) {
  QTemporaryDir dir;
  QStringList lines(20, QString());
  lines[3] = "First ... and ...;... second";
  lines[4] = "Only ...;plain hint";
  TLangFile lf;
  lf.LoadLangFromFile(WriteUtf16(dir.filePath("m.lng"), lines));
  // A hint beginning with "..." takes the added text; the caption keeps its placeholders.
  EXPECT_EQ(lf.GetTxtMsg(3, 0, 0, "A"), "First ... and ...\r\nA second");
  EXPECT_EQ(lf.GetTxtMsg(3, 0, 0, ""), "First ... and ...\r\n second");
  EXPECT_EQ(lf.GetTxtMsg(4, 0, 0, "B"), "Only B\r\nplain hint");
  EXPECT_EQ(lf.GetTxtMsg(3, 0, 0, "1", "2"), "First 1 and 2\r\n... second");

  // No language file: the boxes still get a text.
  TLangFile none;
  EXPECT_EQ(none.GetTxtMsgErr(212, "a.txt"), "Error 212.\r\na.txt");
  EXPECT_FALSE(none.GetTxtMsgConfirm(507).isEmpty());
  EXPECT_FALSE(none.GetTxtMsgAtent(706).isEmpty());
}
