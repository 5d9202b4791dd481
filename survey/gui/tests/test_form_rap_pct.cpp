// The points report window offscreen: dropped files load into the grid, the
// code edit refuses the characters a path may not hold, equal names select
// their rows and keep the window open, a good report ends with
// "(InsPlovPct)"; reception from the instrument simulator over a pty pair
// fills the grid, "Stop receptie" closes the port, a missing port is named
// and the controls come back.
#include <gtest/gtest.h>

#include "FisInstr.h"
#include "FormRapPct.h"
#include "InstrSim.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QCheckBox>
#include <QKeyEvent>

#include "SerialLink.h"

using namespace plovit;
using namespace plovit::survey::gui;
namespace test = plovit::test;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

void Drop(QWidget* target, const QStringList& files) {
  QMimeData mime;
  QList<QUrl> urls;
  for (const QString& f : files) urls << QUrl::fromLocalFile(f);
  mime.setUrls(urls);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

}  // namespace

TEST(FormRapPct, DroppedFilesLoadAndEqualNamesSelectTheirRows) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("a.coo"), "1 4500.500 3200.250 98.100 GARD\r\n7 4510.000 3210.000 97.000 X\r\n");
  WriteFile(dir.filePath("b.coo"), "3 4520.000 3220.000 96.000 X\r\n7 4530.000 3230.000 95.000 X\r\n");
  TRapPctSetup s;
  s.OutFile = dir.filePath("Plovit.$$$");
  TFormRapPct form(s);
  QList<std::pair<int, QString>> errors;
  form.ShowError = [&](int nr, const QString& t) { errors << std::make_pair(nr, t); };
  form.findChild<QCheckBox*>("CheckBoxInterpCod")->setChecked(false);
  form.findChild<QCheckBox*>("CheckBoxVerDen")->setChecked(false);
  form.show();
  Drop(form.Grid()->viewport(), {dir.filePath("a.coo"), dir.filePath("b.coo")});
  ASSERT_EQ(form.FilledRows(), 4);
  EXPECT_EQ(form.Grid()->Cells(1, 4), "7");

  // Ordered and checked: 1, 3, 7, 7 — rows 3 and 4 selected, window open.
  form.findChild<QCheckBox*>("CheckBoxOrdonarePcte")->setChecked(true);
  form.findChild<QCheckBox*>("CheckBoxVerDen")->setChecked(true);
  ASSERT_TRUE(form.Draw());
  ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); }, 30000));
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0].first, 120);
  EXPECT_EQ(errors[0].second, "3 - 4");
  EXPECT_EQ(form.Grid()->Cells(1, 1), "1");
  EXPECT_EQ(form.Grid()->Cells(1, 3), "7");
  EXPECT_EQ(form.Grid()->Selection(), (TGridRect{1, 3, 1, 4}));
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.ClosingText().isEmpty());
  EXPECT_FALSE(QFile::exists(s.OutFile));

  // A good report closes with "(InsPlovPct)".
  form.Grid()->SetCells(1, 4, "8");
  ASSERT_TRUE(form.Draw());
  ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); }, 30000));
  EXPECT_EQ(form.ClosingText(), "(InsPlovPct)");
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(test::ReadAllOf(s.OutFile).startsWith("\xFF\xFE"));
}

TEST(FormRapPct, TheCodeEditRefusesWhatAPathMayNotHold) {
  for (const QChar c : QStringLiteral("\"*/<>?|")) EXPECT_FALSE(CodeFileCharAllowed(c)) << QString(c).toStdString();
  EXPECT_TRUE(CodeFileCharAllowed(u'ş'));
  TFormRapPct form({});
  auto* e = form.findChild<QLineEdit*>("EditDFcod");
  ASSERT_NE(e, nullptr);
  e->clear();
  e->setFocus();
  for (const QChar c : QStringLiteral("cod*uri?.cod")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(e, &press);
  }
  EXPECT_EQ(e->text(), "coduri.cod");
}

TEST(FormRapPct, AnEmptyGridGivesError118AndAnInputFileRule) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("in.TMP"), "junk\r\n");
  TRapPctSetup s;
  s.InFile = dir.filePath("in.TMP");
  s.OutFile = dir.filePath("Plovit.$$$");
  TFormRapPct form(s);
  int err = 0;
  form.ShowError = [&](int nr, const QString&) { err = nr; };
  form.findChild<QCheckBox*>("CheckBoxInterpCod")->setChecked(false);
  form.show();
  ASSERT_TRUE(form.Draw());
  ASSERT_TRUE(test::WaitUntil([&] { return !form.Running(); }, 30000));
  EXPECT_EQ(err, 118);
  EXPECT_TRUE(form.isVisible());
  form.close();
  EXPECT_FALSE(QFile::exists(s.InFile)) << "a .TMP input goes at closing";
}

class FormRapPctPty : public ::testing::Test {
 protected:
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("socat");
    PLOVIT_REQUIRE_TOOL("python3");
    pair = std::make_unique<test::PtyPair>(dir.path());
    ASSERT_TRUE(pair->Ready()) << pair->Log().toStdString();
    InstrumentDefFileName() = dir.filePath("Instrument.def");
    InstrRec r;
    r.Nume = QStringLiteral("Statie");
    r.FormatData = QStringLiteral("P,N,E,Z,C/");
    r.AcceptAlphaChar = true;
    InstrList() = {r};
    ASSERT_TRUE(SaveInstrumentDefFile());
    ini = dir.filePath("Plovit.ini");
  }
  QTemporaryDir dir;
  std::unique_ptr<test::PtyPair> pair;
  QString ini;
};

TEST_F(FormRapPctPty, ReceptionFillsTheGridAndStopClosesThePort) {
  TRapPctSetup s;
  s.IniFile = ini;
  TFormRapPct form(s);
  form.EditCom = [&](survey::TComSettings& c) {
    c.PortName = pair->Near();
    return true;
  };
  form.findChild<QPushButton*>("ButtonSetCom")->click();
  QStringList errors;
  form.ShowError = [&](int, const QString& t) { errors << t; };
  form.show();
  ASSERT_EQ(form.findChild<QTabWidget*>("PageControlCooMode")->currentIndex(), 1) << "no input file: the station page";
  form.findChild<QPushButton*>("ButtonAddCoo")->click();
  ASSERT_TRUE(form.Receiving()) << errors.join('\n').toStdString();
  EXPECT_FALSE(form.findChild<QPushButton*>("ButtonDraw")->isEnabled());
  const QString job = dir.filePath("job.txt");
  WriteFile(job, "12,4500.5,3200.25,98.1,GARD\r\n13,4510,3210,97,X\r\n14,4520,3220,96,X\r\n");
  test::InstrSim sim(*pair, {"play", job, "--split", "5"});
  ASSERT_TRUE(sim.WaitFor("done"));
  ASSERT_TRUE(test::WaitUntil([&] { return form.FilledRows() == 3; })) << form.FilledRows();
  EXPECT_EQ(form.Grid()->Cells(1, 1), "12");
  EXPECT_EQ(form.Grid()->Cells(2, 1), "4500.500");
  EXPECT_EQ(form.Grid()->Cells(5, 3), "X");
  form.findChild<QPushButton*>("ButtonStopRecept")->click();
  EXPECT_FALSE(form.Receiving());
  EXPECT_TRUE(form.findChild<QPushButton*>("ButtonDraw")->isEnabled());
  // The port is free again.
  TSerialLink again;
  EXPECT_TRUE(again.Open(pair->Near(), 6, 3, 0, 0, 0)) << again.ErrorText().toStdString();
}

TEST_F(FormRapPctPty, AMissingPortIsNamedAndTheControlsComeBack) {
  TRapPctSetup s;
  s.IniFile = ini;
  TFormRapPct form(s);
  const QString missing = dir.filePath("ttyNone");
  form.EditCom = [&](survey::TComSettings& c) {
    c.PortName = missing;
    return true;
  };
  form.findChild<QPushButton*>("ButtonSetCom")->click();
  QStringList errors;
  form.ShowError = [&](int, const QString& t) { errors << t; };
  form.StartReceiving();
  EXPECT_FALSE(form.Receiving());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains(missing));
  EXPECT_TRUE(form.findChild<QPushButton*>("ButtonDraw")->isEnabled());
  EXPECT_TRUE(form.findChild<QPushButton*>("ButtonAddCoo")->isEnabled());
}
