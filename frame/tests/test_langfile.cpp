// The language file: lines, "caption;hint", "X", the cursor, language kinds,
// the choice through the settings file and numbered messages, on small
// fixtures and on the language files the build writes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "CommonTexts.h"
#include "LangFile.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "SizeButton.h"

using namespace plovit::frame;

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
      {"Plovit-romana.lng", "OK", "Închide fără a salva modificările", "Fişierul „a.txt” nu poate fi deschis!",
       "Fişierul „a.txt” este folosit de alt program.\r\nÎncercaţi din nou deschiderea?"},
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
    // Questions that name what they are about keep the name: the two columns
    // swapped, the CAD program to be closed before the installer runs.
    EXPECT_TRUE(lf.GetTxtMsgConfirm(521, QString::fromUtf8("N ⇄ E")).contains(QString::fromUtf8("N ⇄ E"))) << c.file;
    EXPECT_TRUE(lf.GetTxtMsgConfirm(531, "BricsCAD").contains("BricsCAD")) << c.file;
  }
}

// The built-in texts, in force when no language file replaced them: the
// program's own wording, each placeholder where its value goes.
TEST(LangFile, BuiltInGridAndUpdateTexts) {
  const TCommonTexts t;
  const struct {
    const QString& text;
    const char* want;
  } cases[] = {
      {t.GridNoPoints, "Input file doesn't contain points or data format is incompatible!"},
      {t.GridNoMemoryLoad, "Insufficient memory! Unable to load data in table!"},
      {t.GridNoMemorySave, "Insufficient memory! Unable to save data from table!"},
      {t.NotFound, "Search string „...” was not found in the table."},
      {t.NotFoundInSelection, "Search string „...” was not found in the selected cells."},
      {t.SwitchColumns, "Switch columns ... from table?"},
      {t.FewerRows, "By reducing the number of rows data is lost!\r\nDelete this data?"},
      {t.RestartSearch, "Restart search from the beginning of the table?"},
      {t.UpdateCloseCad,
       "It has been identified that there is an open ... program window! To avoid blocking the installer please "
       "close this window.\rDo you continue?"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, QString::fromUtf8(c.want));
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

// The SetCurr and SetNext members: one move per call, the caption and hint
// of that line to every target of its kind.
TEST(LangFile, SetCurrAndSetNextFamily) {
  QTemporaryDir dir;
  const QStringList lines = {"h", "Cap1;Hint1", "Cap2;Hint2", "Cap3;Hint3", "Cap4;Hint4", "A very long caption of a box;H5"};
  TLangFile lf;
  lf.LoadLangFromFile(WriteUtf16(dir.filePath("f.lng"), lines));
  QWidget form;  // controls on a form; a control without one is a window
  QLabel a(&form), b(&form);
  QPushButton btn(&form);
  QString s1, s2, s3;
  QStringList list{"x", "y"};

  lf.SetPosition(0);
  lf.SetNextCapt(&a, &b, s1);  // line 1 to all three
  EXPECT_EQ(a.text(), "Cap1");
  EXPECT_EQ(b.text(), "Cap1");
  EXPECT_EQ(s1, "Cap1");
  lf.SetCurrHint(&btn, TLangFile::Item{list, 1});  // same line, no move
  EXPECT_EQ(btn.toolTip(), "Hint1");
  EXPECT_EQ(list, QStringList({"x", "Hint1"}));
  lf.SetNextCapt(list);  // line 2 appended
  EXPECT_EQ(list.last(), "Cap2");
  lf.SetNextCaptHint(&a, &b, &btn);  // line 3: caption to a, hint to b and the button
  EXPECT_EQ(a.text(), "Cap3");
  EXPECT_EQ(b.toolTip(), "Hint3");
  EXPECT_EQ(btn.toolTip(), "Hint3");
  lf.SetNextCaptHintToCapt(list, 0, 1);  // line 4: caption and hint into two items
  EXPECT_EQ(list.mid(0, 2), QStringList({"Cap4", "Hint4"}));
  lf.SetNextCaptCaptHint(s1, s2, s3);
  EXPECT_EQ(QStringList({s1, s2, s3}), QStringList({"A very long caption of a box", "A very long caption of a box", "H5"}));
  // Past the last line every further member hands out the last line again.
  lf.SetNextCaptPlusHint(s1, " / ");
  EXPECT_EQ(s1, "A very long caption of a box / H5");
  lf.SetNextCaptToHint(QList<QLabel*>{&a, &b});
  EXPECT_EQ(a.toolTip(), "A very long caption of a box");

  // Controls: a check box is fitted to its caption, a sized button keeps the
  // caption as its base; the standard button caption as hints.
  QCheckBox box(&form);
  box.resize(10, 20);
  lf.SetCurrCapt(&box);
  EXPECT_GT(box.width(), 100);
  plovit::ui::TSizeButton sized(&form);
  lf.SetPosition(1);
  lf.SetCurrCapt(&sized);
  EXPECT_EQ(sized.CaptionBase(), "Cap1");
  lf.SetBtnCaptToHint({&a, &btn}, 1);  // kind 1 is on line 2
  EXPECT_EQ(btn.toolTip(), "Cap2");
  EXPECT_EQ(lf.Position(), 1);
}

TEST(LangFile, InstallationLanguage) {
  QTemporaryDir dir;
  const QString ini = dir.filePath("Plovit.ini");
  EXPECT_FALSE(TLangFile::LanguageFromRegIsRomanian(ini));
  EXPECT_FALSE(TLangFile::InstallLanguageIsOther(ini)) << "no settings file records nothing";
  for (const auto& [value, romanian] : {std::pair{"ro", true}, {"RO", false}, {"en", false}}) {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("[Product info]\nInstallLanguage=") + value + "\n");
    f.close();
    EXPECT_EQ(TLangFile::LanguageFromRegIsRomanian(ini), romanian) << value;
    EXPECT_EQ(TLangFile::InstallLanguageIsOther(ini), !romanian) << value;
  }
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[Product info]\nLanguageFile=Plovit-romana.lng\n");
  f.close();
  EXPECT_FALSE(TLangFile::InstallLanguageIsOther(ini)) << "a file without the key records nothing";
}
