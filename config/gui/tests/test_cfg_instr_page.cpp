// The Instrument page as the user works it: the tool buttons add, move and
// delete (after the question, "No" keeping everything), a blank name takes the
// old one back, a refused key in "Format date" tells message 119, and OK
// writes the edited table while Cancel gives the old one back.
#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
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

// The leftmost column holding ink of the text in the middle rows of a
// control's picture, in window coordinates (-1: none), from x0 on.
int FirstInkX(QWidget* w, int x0) {
  const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal ratio = img.devicePixelRatio();
  for (int x = int(x0 * ratio); x < img.width(); ++x)
    for (int y = img.height() / 4; y < img.height() * 3 / 4; ++y)
      if (qGray(img.pixel(x, y)) < 110) return w->mapTo(w->window(), QPoint(int(x / ratio), 0)).x();
  return -1;
}

// The typed formats in a fixed-pitch font 11 pixels high under a column
// ruler whose digits stand over the characters of the data format; the baud
// rates reach 256000, so an instrument set to it shows its rate; the list
// drops down four names high.
TEST_F(InstrPage, FixedPitchFormatsUnderAColumnRulerAndEveryBaudRate) {
  InstrList()[1].Baudrate = 14;
  SaveInstrumentDefFile();
  TFormCfgPlov form(nullptr, prog, cfgFile, QString());
  form.resize(900, 640);
  form.show();
  form.SelectCfgPage(cpInstrument);
  QApplication::processEvents();
  QWidget* page = form.Page(cpInstrument);
  auto* list = page->findChild<QComboBox*>(QStringLiteral("ComboBoxListaInstr"));
  auto* baud = page->findChild<QComboBox*>(QStringLiteral("ComComboBox2"));
  ASSERT_TRUE(list && baud);
  EXPECT_EQ(baud->count(), 15);
  EXPECT_EQ(list->maxVisibleItems(), 4);
  list->setCurrentIndex(1);
  EXPECT_EQ(baud->currentText(), QStringLiteral("256000"));

  for (const char* n : {"EditInstrFormatDate", "EditInstrMask1", "EditInstrMask2", "EditInstrLinIniTx", "EditInstrLinFinTx"}) {
    auto* e = page->findChild<QLineEdit*>(QLatin1String(n));
    ASSERT_TRUE(e) << n;
    EXPECT_TRUE(QFontInfo(e->font()).fixedPitch()) << n << " " << QFontInfo(e->font()).family().toStdString();
    EXPECT_EQ(e->font().pixelSize(), 11) << n;
  }
  auto* tens = page->findChild<QLabel*>(QStringLiteral("LabelInstrRuler1"));
  auto* digits = page->findChild<QLabel*>(QStringLiteral("LabelInstrRuler2"));
  auto* format = page->findChild<QLineEdit*>(QStringLiteral("EditInstrFormatDate"));
  ASSERT_TRUE(tens && digits && format);
  EXPECT_TRUE(digits->isVisible());
  // As many columns as the field shows, at least 20 at this size.
  const QString d = digits->text();
  ASSERT_GE(d.size(), 20) << d.toStdString();
  EXPECT_TRUE(d.startsWith(QStringLiteral("12345678901234567890")));
  EXPECT_EQ(tens->text().size(), d.size());
  EXPECT_TRUE(tens->text().startsWith(QStringLiteral("         1         2"))) << tens->text().toStdString();
  const QFontMetrics fm(format->font());
  EXPECT_LE(fm.horizontalAdvance(d), format->width());
  EXPECT_GT(fm.horizontalAdvance(d + QStringLiteral("1234567890")), format->width());
  // The first digit of the ruler over the first character typed.
  format->setText(QStringLiteral("1234567890"));
  QApplication::processEvents();
  const int typed = FirstInkX(format, 3), ruler = FirstInkX(digits, 0);
  ASSERT_GE(typed, 0);
  ASSERT_GE(ruler, 0);
  EXPECT_LE(std::abs(typed - ruler), 1) << typed << " " << ruler;
  form.reject();
}

}  // namespace
