// What the editor's steps read of the panel and the settings: the works'
// date both ways, the rows' folders input from the panel, the land-title
// extract's path, the folder a dialog starts in and the overwrite rule of
// the document batches; the panel's land-use categories and the first
// property an operation chooses.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CodesVUD.h"
#include "FisUtil.h"
#include "GenCMPanelRead.h"
#include "GenValueOptVUD.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "PlovitTest.h"

namespace plovit::cadastre::editing {
namespace {

TEST(CMPanelRead, TheWorksDateReadAndWrittenBack) {
  struct {
    const char* text;
    double serial;
  } const cases[] = {
      {"30.12.1899", 0}, {"01.01.1900", 2}, {"15.03.2024", 45366}, {" 15.03.2024 ", 45366},
      {"31.02.2024", 0}, {"2024-03-15", 0},  {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CMDateSerial(QString::fromLatin1(c.text)), c.serial) << c.text;
  EXPECT_EQ(CMDateText(45366), QStringLiteral("15.03.2024"));
  EXPECT_EQ(CMDateSerial(CMDateText(40000)), 40000);
}

TEST(CMPanelRead, TheRowsFoldersTakeThePanelsPlaceAndDate) {
  TCMPanel p;
  p.SirSup = 54975, p.Siruta = 55035;
  p.NumeUAT = QStringLiteral("Cluj-Napoca");
  p.DataLucr = 45366;
  TPersAut aut;
  aut.Nume = QStringLiteral("Pop");
  const TCMDocFoldersIn in = CMDocFoldersIn(p, aut, QStringLiteral("/o/VUD.ini"), QStringLiteral("/w/"));
  EXPECT_EQ(in.caleLucr, QStringLiteral("/w/"));
  EXPECT_EQ(in.sirSup, 54975);
  EXPECT_EQ(in.siruta, 55035);
  EXPECT_EQ(in.numeUAT, QStringLiteral("Cluj-Napoca"));
  EXPECT_EQ(in.dataLucr, 45366);
  EXPECT_EQ(in.aut.Nume, QStringLiteral("Pop"));
  EXPECT_EQ(in.iniFile, QStringLiteral("/o/VUD.ini"));
}

TEST(CMPanelRead, TheRowsFoldersTakeTheDocumentationOptionsInUse) {
  const TGenValueOptVUD saved = GenValueOptVUD;
  // Each switch against its neighbours, so that one read into another shows.
  for (int on = 0; on < 4; ++on) {
    GenValueOptVUD.FootnoteGDPR = QStringLiteral("nota %1").arg(on);
    GenValueOptVUD.AddCategFolCP = on == 0;
    GenValueOptVUD.AddAdrTarPar = on == 1;
    GenValueOptVUD.AddAdrExtrav = on == 2;
    GenValueOptVUD.AddAdrIntrav = on == 3;
    const TCMDocFoldersIn in = CMDocFoldersIn(TCMPanel{}, TPersAut{}, QString(), QStringLiteral("/w/"));
    EXPECT_EQ(in.doc.footnote, QStringLiteral("nota %1").arg(on));
    EXPECT_EQ(in.doc.addCategFol, on == 0) << on;
    EXPECT_EQ(in.doc.addTarPar, on == 1) << on;
    EXPECT_EQ(in.doc.addExtrav, on == 2) << on;
    EXPECT_EQ(in.doc.addIntrav, on == 3) << on;
  }
  // The footnote is a memo of paragraphs and tabs placed into RTF documents.
  GenValueOptVUD.FootnoteGDPR = QStringLiteral("\tPrima {nota}\r\nA doua");
  EXPECT_EQ(CMDocFoldersIn(TCMPanel{}, TPersAut{}, QString(), QStringLiteral("/w/")).doc.footnote,
            QStringLiteral("\\tab\\tab Prima \\{nota\\}\\par A doua"));
  GenValueOptVUD = saved;
}

TEST(CMPanelRead, TheExtractsPathAndTheDialogsFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString work = dir.filePath(QStringLiteral("lucrare.cm"));
  EXPECT_EQ(CMMdbPath(work, QStringLiteral(" extras.mdb ")), dir.path() + QStringLiteral("/extras.mdb"));
  EXPECT_EQ(CMMdbPath(work, QStringLiteral("/alt/extras.mdb")), QStringLiteral("/alt/extras.mdb"));
  EXPECT_EQ(CMMdbPath(QString(), QStringLiteral("extras.mdb")), QStringLiteral("extras.mdb"));

  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a")));
  EXPECT_EQ(CMNearestExistingDir(dir.filePath(QStringLiteral("a/b/c"))), dir.filePath(QStringLiteral("a")));
  EXPECT_EQ(CMNearestExistingDir(dir.filePath(QStringLiteral("a"))), dir.filePath(QStringLiteral("a")));
  EXPECT_EQ(CMNearestExistingDir(QString()), QString());
  EXPECT_EQ(CMNearestExistingDir(QString(), dir.filePath(QStringLiteral("a/x"))), dir.filePath(QStringLiteral("a")));
  EXPECT_EQ(CMNearestExistingDir(dir.filePath(QStringLiteral("a/b")), QStringLiteral("/")),
            dir.filePath(QStringLiteral("a")));
}

// The question's answers, counted.
class TAnswerSink : public TMsgSink {
 public:
  int Answer = mrYes, Asked = 0;
  int ShowMsgCont(bool, bool, const QString&, bool, bool& checked) override {
    ++Asked;
    checked = false;
    return Answer;
  }
  int ShowConfirmMsg(const QString&, bool, bool, bool, bool) override {
    ++Asked;
    return Answer;
  }
};

TEST(CMPanelRead, TheOverwriteRuleAsksOnlyWhenConfirmedAndThere) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TAnswerSink sink;
  SetMsgSink(&sink);
  ResetOverwriteAll();
  const QString missing = dir.filePath(QStringLiteral("nou.pdf")), there = dir.filePath(QStringLiteral("vechi.pdf"));
  {
    QFile f(there);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(AskOverwriteDocCM(missing, true), mrYes);
  EXPECT_EQ(AskOverwriteDocCM(there, false), mrYes);
  EXPECT_EQ(sink.Asked, 0);
  sink.Answer = mrNo;
  EXPECT_EQ(AskOverwriteDocCM(there, true), mrNo);
  EXPECT_EQ(sink.Asked, 1);
  sink.Answer = mrCancel;
  EXPECT_EQ(AskOverwriteDocCM(there, true), mrCancel);
  ResetOverwriteAll();
  SetMsgSink(nullptr);
}

TEST(CMPanelRead, TheCategoriesAndTheFirstPropertyOfAnOperation) {
  const QStringList items = CMCategFolItems();
  ASSERT_EQ(items.size(), CodeTableSize(ctCategFol));
  for (int i : {0, int(items.size()) - 1}) {
    EXPECT_TRUE(items[i].startsWith(CMCategFolCode(i) + QStringLiteral(" - "))) << items[i].toStdString();
    EXPECT_FALSE(CMCategFolCode(i).isEmpty());
  }
  EXPECT_TRUE(items.contains(QString::fromUtf8("CC - curţi construcţii")));
  EXPECT_TRUE(CMCategFolCode(-1).isEmpty());
  EXPECT_TRUE(CMCategFolCode(int(items.size())).isEmpty());

  struct {
    const char* oper;
    int first;
  } const cases[] = {
      {"Prima înregistrare imobil", 1}, {"Recepţie tehnică", 1},   {"Recepţie PAD pentru scriere TP", 1},
      {"Actualizare date imobil", 0},   {"Dezmembrare imobil", 0}, {"Rectificare", 0},
      {"Alipire imobile", -1},
  };
  for (const auto& c : cases) {
    const uint8_t type = GetOperTypeFromCaption(QString::fromUtf8(c.oper));
    ASSERT_NE(type, kCodeNone) << c.oper;
    EXPECT_EQ(CMFirstPropOfOper(type), c.first) << c.oper;
  }
  EXPECT_EQ(CMFirstPropOfOper(kCodeNone), -1);
}

TEST(CMPanelRead, TheFinalDocumentationsNameTemplate) {
  QTemporaryDir dir;
  const QString opt = dir.filePath(QStringLiteral("VUD.ini"));
  EXPECT_EQ(CMDocFinFormat(opt), QStringLiteral("Documentatie (TOT_NUME_FIS)"));
  IniWriteValue(opt, QStringLiteral("VUD options"), QStringLiteral("FisDocFin"), QStringLiteral("Doc NR_LUCR"));
  EXPECT_EQ(CMDocFinFormat(opt), QStringLiteral("Doc NR_LUCR"));
}

}  // namespace
}  // namespace plovit::cadastre::editing
