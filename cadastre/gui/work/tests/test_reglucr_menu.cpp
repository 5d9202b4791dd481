// The editors' register menu: the associated file and the captions of its two
// items, the association check with messages 3029 and 3030 and the pointer
// moved onto the register button, the create command with its start-number
// prompt (a cancelled dialog, an empty number or a refused overwrite changes
// nothing), opening the associated file, and the register's texts following
// the language file.
#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "../../../vocab/tests/RecordingSink.h"
#include "LangFile.h"
#include "OptVUDLang.h"
#include "PlovitTest.h"
#include "RegLucr.h"
#include "RegLucrMenu.h"
#include "RegLucrTexts.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre::gui;

namespace {

struct MenuFixture : ::testing::Test {
  QTemporaryDir dir;
  vocabtest::TRecordingSink sink;
  QAction open{nullptr}, explorer{nullptr};
  TRegLucrMenuHooks saved = RegLucrMenuHooks();
  QStringList opened;
  void SetUp() override {
    RegLucrMenuHooks().openFile = [this](const QString& f) {
      opened << f;
      return true;
    };
  }
  void TearDown() override {
    RegLucrMenuHooks() = saved;
    SetRegLucrFileMenu(nullptr, nullptr, QString());
  }
  // The create command with the file chooser and the input box answering.
  bool Create(const QString& file, bool confirm, const QString& typed, QString& workNr, QString* prompt = nullptr) {
    RegLucrMenuHooks().chooseFile = [file](QWidget*, const QString&) { return file; };
    RegLucrMenuHooks().input = [=](QWidget*, const QString&, const QString& p, QString& value) {
      if (prompt) *prompt = p + u'|' + value;
      value = typed;
      return confirm;
    };
    return CreateRegLucrFile(nullptr, &open, &explorer, workNr, cadastre::TOptRegLucr().RegLucrCols,
                             QStringLiteral("Registru_lucrari"), u';');
  }
};

TEST_F(MenuFixture, TheItemsNameTheAssociatedFile) {
  SetRegLucrFileMenu(&open, &explorer, QStringLiteral("/lucrari/2026/registru.sqlite"));
  EXPECT_EQ(RegLucrFile(), QStringLiteral("/lucrari/2026/registru.sqlite"));
  EXPECT_EQ(open.text(), QString::fromUtf8("Deschide fişierul asociat „registru.sqlite”"));
  EXPECT_EQ(explorer.text(), QString::fromUtf8("Arată în dosar „registru.sqlite”"));
  SetRegLucrFileMenu(&open, &explorer, QString());
  EXPECT_TRUE(RegLucrFile().isEmpty());
  EXPECT_EQ(open.text(), QString::fromUtf8("Deschide fişierul asociat „...”"));
}

TEST_F(MenuFixture, TheCheckSaysWhatIsMissingAndPointsAtTheButton) {
  QPushButton button(QStringLiteral("Registru"));
  button.setGeometry(200, 150, 120, 30);
  button.show();
  cadastre::GMutaMouse = true;
  // No file: 3029 for the menu commands, nothing for the save of a work.
  EXPECT_FALSE(CheckRegLucrFile(&button, false));
  EXPECT_TRUE(sink.shown.isEmpty());
  QCursor::setPos(0, 0);
  EXPECT_FALSE(CheckRegLucrFile(&button, true));
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_TRUE(sink.shown[0].text.contains(QString::fromUtf8("Nu a fost asociat un fişier"))) << sink.shown[0].text.toStdString();
  EXPECT_EQ(QCursor::pos(), button.mapToGlobal(QPoint(button.width() / 2, button.height() / 2)));
  // A file that is gone: 3030 with its name, even for the automatic save.
  const QString gone = dir.filePath(QStringLiteral("gone.csv"));
  SetRegLucrFileMenu(&open, &explorer, gone);
  EXPECT_FALSE(CheckRegLucrFile(&button, false));
  ASSERT_EQ(sink.shown.size(), 2);
  EXPECT_TRUE(sink.shown[1].text.contains(gone));
  EXPECT_FALSE(OpenRegLucrFile(&button));
  EXPECT_TRUE(opened.isEmpty());
  // Without pointer guidance the pointer stays.
  cadastre::GMutaMouse = false;
  QCursor::setPos(5, 5);
  CheckRegLucrFile(&button, true);
  EXPECT_EQ(QCursor::pos(), QPoint(5, 5));
  cadastre::GMutaMouse = true;
}

TEST_F(MenuFixture, CreateAsksTheStartNumberAndAssociatesOnlyWhatItMade) {
  const QString file = dir.filePath(QStringLiteral("registru.csv"));
  QString workNr = QStringLiteral("2026/014"), prompt;
  // Cancelled chooser, cancelled or empty number: nothing at all.
  EXPECT_FALSE(Create(QString(), true, QStringLiteral("7"), workNr));
  EXPECT_FALSE(Create(file, false, QStringLiteral("7"), workNr));
  EXPECT_FALSE(Create(file, true, QStringLiteral("  "), workNr));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(RegLucrFile().isEmpty());
  EXPECT_EQ(workNr, QStringLiteral("2026/014"));
  // The prompt is prefilled with the editor's work number.
  ASSERT_TRUE(Create(file, true, QStringLiteral("2026/100"), workNr, &prompt));
  EXPECT_EQ(prompt, QString::fromUtf8("Numărul de start al lucrărilor:|2026/014"));
  EXPECT_EQ(workNr, QStringLiteral("2026/100"));
  EXPECT_EQ(RegLucrFile(), file);
  EXPECT_EQ(open.text(), QString::fromUtf8("Deschide fişierul asociat „registru.csv”"));
  EXPECT_EQ(cadastre::AllocNrLucrInRegLucr(file, cadastre::TOptRegLucr().RegLucrCols,
                                            QStringLiteral("Registru_lucrari"), u';', 1)
                .NrLucr,
            QStringLiteral("2026/100"));
  // Over an existing register the overwrite question is asked; No keeps the
  // register and the association of before.
  const QString other = dir.filePath(QStringLiteral("alt.csv"));
  {
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep");
  }
  sink.answers = {mrNo};
  EXPECT_FALSE(Create(other, true, QStringLiteral("1"), workNr));
  EXPECT_EQ(RegLucrFile(), file);
  EXPECT_EQ(workNr, QStringLiteral("2026/100"));
  QFile f(other);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("keep"));
  // Opening the associated file hands it to the desktop's program.
  EXPECT_TRUE(OpenRegLucrFile(nullptr));
  EXPECT_EQ(opened, QStringList{file});
  RegLucrMenuHooks().openFile = [](const QString&) { return false; };
  const int before = int(sink.shown.size());
  EXPECT_FALSE(OpenRegLucrFile(nullptr));
  ASSERT_EQ(sink.shown.size(), before + 1);
  EXPECT_EQ(sink.shown.last().kind, QStringLiteral("error"));
  EXPECT_TRUE(sink.shown.last().text.contains(file));
}

TEST(RegLucrTexts, TheReportsAndErrorsFollowTheLanguageFile) {
  using namespace plovit::cadastre;
  // Built in: the reports in Romanian, the errors in English.
  SetRegLucrTextSource({});
  // The reports end with a full stop after the number.
  const struct {
    int result;
    const char* text;
  } saves[] = {{1, "În registrul de lucrări a fost adăugată lucrarea cu numărul: 15."},
               {2, "În registrul de lucrări a fost actualizată lucrarea cu numărul: 15."},
               {3, "În registrul de lucrări nu necesită actualizare lucrarea cu numărul: 15."}};
  for (const auto& c : saves)
    EXPECT_EQ(cadastre::RegLucrSaveText(c.result, QStringLiteral("15")), QString::fromUtf8(c.text)) << c.result;
  EXPECT_EQ(cadastre::RegLucrAllocText(QStringLiteral("2026/100")),
            QString::fromUtf8("Pentru această lucrare a fost alocat în registrul de lucrări numărul nou de lucrare: 2026/100."));
  EXPECT_EQ(RegLucrText(rltHeld, {QStringLiteral("/r.csv")}), QStringLiteral("the register /r.csv is held by another program"));
  for (const char* lng : {"english", "romana"}) {
    frame::LangFile().LoadLangFromFile(test::BinDir() + QStringLiteral("/Plovit-%1.lng").arg(QLatin1String(lng)));
    ASSERT_TRUE(frame::LangFile().Loaded());
    InstallRegLucrLangTexts();
    const bool en = QLatin1String(lng) == QLatin1String("english");
    EXPECT_EQ(cadastre::RegLucrAllocText(QStringLiteral("2026/100")),
              en ? QStringLiteral("The new work number allocated in the works register for this work: 2026/100.")
                 : QString::fromUtf8("Pentru această lucrare a fost alocat în registrul de lucrări numărul nou de "
                                     "lucrare: 2026/100."));
    EXPECT_EQ(cadastre::RegLucrSaveText(2, QStringLiteral("7")),
              en ? QStringLiteral("The work with the number 7 was updated in the works register.")
                 : QString::fromUtf8("În registrul de lucrări a fost actualizată lucrarea cu numărul: 7."));
    const QString offer = RegLucrText(rltReadOnlyOffer, {QStringLiteral("r.mdb"), QStringLiteral("r.sqlite")});
    EXPECT_TRUE(offer.contains(QStringLiteral("\r\n"))) << offer.toStdString();
    EXPECT_TRUE(offer.contains(en ? QStringLiteral("Copy it into a new SQLite register „r.sqlite”")
                                  : QString::fromUtf8("Copiem registrul într-un registru SQLite nou „r.sqlite”")))
        << offer.toStdString();
    EXPECT_EQ(RegLucrText(rltHeld, {QStringLiteral("/r.csv")}),
              en ? QStringLiteral("the register /r.csv is held by another program")
                 : QString::fromUtf8("registrul /r.csv este ţinut de un alt program"));
    // Every line of the register has a text in the file.
    for (int id = 0; id < rltTextCount; ++id)
      EXPECT_FALSE(cadastre::OptCapt(kRegLucrLangFirst + id).isEmpty()) << lng << " line " << kRegLucrLangFirst + id;
  }
  SetRegLucrTextSource({});
  frame::LangFile() = frame::TLangFile();
}

}  // namespace
