// The Instrument page as the user works it: the tool buttons add, move and
// delete (after the question, "No" keeping everything), a blank name takes the
// old one back, a refused key in "Format date" tells message 119, and OK
// writes the edited table while Cancel gives the old one back.
#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "CfgPageKit.h"
#include "CfgWork.h"
#include "FisInstr.h"
#include "FisLay.h"
#include "FormCfgPlov.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::config;
using namespace plovit::config::gui;

namespace {

InstrRec Named(const char* n) {
  InstrRec r;
  r.Nume = QLatin1String(n);
  return r;
}

QStringList Names() {
  QStringList n;
  for (const InstrRec& r : InstrList()) n << r.Nume;
  return n;
}

// Answers every modal box: Yes (or the first button whose caption starts
// with "Da"/"Yes") when yes is set, else reject; counts them.
struct Answerer {
  bool yes = false;
  int count = 0;
  QTimer timer;
  Answerer() {
    QObject::connect(&timer, &QTimer::timeout, [this] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      ++count;
      if (yes)
        for (QPushButton* b : d->findChildren<QPushButton*>())
          if (b->text().remove(u'&').startsWith(QLatin1String("Yes")) || b->text().remove(u'&').startsWith(QLatin1String("Da"))) {
            b->click();
            return;
          }
      d->reject();
    });
    timer.start(20);
  }
};

struct InstrPage : ::testing::Test {
  QTemporaryDir dir;
  QString prog, cfgFile;
  void SetUp() override {
    prog = dir.path() + QLatin1Char('/');
    cfgFile = prog + QStringLiteral("Plovit.cfg");
    test::Touch(prog + QStringLiteral("Pnt.dwg"));
    test::Touch(prog + QStringLiteral("CartEx.dwg"));
    QDir(prog).mkdir(QStringLiteral("Symb1000"));
    InstrumentDefFileName() = prog + QStringLiteral("Instrument.def");
    InstrList() = {Named("A"), Named("B"), Named("C")};
    SaveInstrumentDefFile();
    LayTable().clear();
    LayTableLoaded() = false;
    frame::TPlovCfgFile cfg(prog);
    cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
    cfg.WriteCfgToFile(cfgFile);
    LoadLayFile(prog + QStringLiteral("Plovit.lay"));
    SaveLayFile(prog + QStringLiteral("Plovit.lay"));
    LayTableLoaded() = false;
    CfgReadFromFile = true;
    CfgRequestedPage = -1;
  }
};

TEST_F(InstrPage, ToolsNamesFormatAndCancel) {
  Answerer answer;
  TFormCfgPlov form(nullptr, prog, cfgFile, QString());
  QWidget* page = form.Page(cpInstrument);
  auto* list = page->findChild<QComboBox*>(QStringLiteral("ComboBoxListaInstr"));
  const auto tool = [&](const char* n) { return page->findChild<QToolButton*>(QLatin1String(n)); };
  const auto edit = [&](const char* n) { return page->findChild<QLineEdit*>(QLatin1String(n)); };
  ASSERT_EQ(list->count(), 3);
  list->setCurrentIndex(0);
  EXPECT_FALSE(tool("ToolButtonInstrUp")->isEnabled());
  EXPECT_TRUE(tool("ToolButtonInstrDown")->isEnabled());

  // Move down, then add: the new one last, selected, with its defaults.
  tool("ToolButtonInstrDown")->click();
  EXPECT_EQ(Names(), (QStringList{"B", "A", "C"}));
  EXPECT_EQ(list->currentIndex(), 1);
  tool("ToolButtonInstrAdd")->click();
  EXPECT_EQ(list->count(), 4);
  EXPECT_EQ(list->currentIndex(), 3);
  EXPECT_EQ(edit("EditInstrExt")->text(), QStringLiteral(".dat"));
  EXPECT_FALSE(tool("ToolButtonInstrDown")->isEnabled());

  // A blank name takes the old one back; a new name renames the entry.
  edit("EditInstrNume")->setText(QStringLiteral("   "));
  emit edit("EditInstrNume")->editingFinished();
  EXPECT_EQ(edit("EditInstrNume")->text(), QStringLiteral("New Instrument"));
  edit("EditInstrNume")->setText(QStringLiteral(" TS16 "));
  emit edit("EditInstrNume")->editingFinished();
  EXPECT_EQ(list->itemText(3), QStringLiteral("TS16"));

  // "Format date": X refused with a message, allowed characters typed.
  QLineEdit* format = edit("EditInstrFormatDate");
  format->setText(QString());
  for (const char* k : {"P", "X", ","}) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QLatin1String(k));
    QApplication::sendEvent(format, &press);
  }
  EXPECT_EQ(format->text(), QStringLiteral("P,"));
  EXPECT_EQ(answer.count, 1);
  format->setText(QStringLiteral("P;Q"));
  emit format->editingFinished();
  EXPECT_EQ(format->text(), QStringLiteral("P; "));

  // Delete: "No" keeps everything, "Yes" removes the last and selects the new last.
  tool("ToolButtonInstrDel")->click();
  EXPECT_EQ(list->count(), 4);
  answer.yes = true;
  tool("ToolButtonInstrDel")->click();
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentIndex(), 2);
  EXPECT_EQ(Names(), (QStringList{"B", "A", "C"}));

  // Cancel: the table in memory as it was read.
  form.reject();
  EXPECT_EQ(Names(), (QStringList{"A", "B", "C"}));
}

// The fields of an instrument carry the captions the surveyor knows them by,
// the flow-control list its three modes.
TEST_F(InstrPage, FieldCaptionsAndFlowModes) {
  TFormCfgPlov form(nullptr, prog, cfgFile, QString());
  QWidget* page = form.Page(cpInstrument);
  const auto text = [&](const char* n) -> QString {
    if (auto* l = page->findChild<QLabel*>(QLatin1String(n))) return l->text().remove(u'&');
    if (auto* b = page->findChild<QAbstractButton*>(QLatin1String(n))) return b->text().remove(u'&');
    return QStringLiteral("<none>");
  };
  const std::pair<const char*, const char*> captions[] = {
      {"CheckBoxInstrAcceptAlphaDenPct", "Instrumentul accepta caractere alfanumerice pentru denumirea punctelor"},
      {"LabelInstrFormatDate", "Format date"},
      {"LabelInstrMask1", "Text masca 1"},
      {"LabelInstrMask2", "Text masca 2"},
      {"CheckBoxInstrSupres0", "Suprima zerouri"},
      {"LabelInstrLinIniTx", "Text început transmisie"},
      {"LabelInstrLinFinTx", "Text finalizare transmisie"},
  };
  for (const auto& [name, caption] : captions) EXPECT_EQ(text(name), QString::fromUtf8(caption)) << name;
  auto* flow = page->findChild<QComboBox*>(QStringLiteral("ComboBoxListaInstr"))
                   ? page->findChild<QComboBox*>(QStringLiteral("ComComboBox6"))
                   : nullptr;
  ASSERT_NE(flow, nullptr);
  QStringList modes;
  for (int i = 0; i < flow->count(); ++i) modes << flow->itemText(i);
  EXPECT_EQ(modes, (QStringList{"None", "RTS/CTS", "Xon/Xoff"}));
}

}  // namespace
