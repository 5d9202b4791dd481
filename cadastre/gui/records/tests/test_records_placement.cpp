// The deed and contestation dialogs keep their placement (and the
// contestation dialog its two lists' column widths) in the program settings
// file: written on close, read back by python3's configparser, restored on
// the next open; a settings file that cannot be written is told once and the
// dialog still closes.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "FormIntContest.h"
#include "FormIntDeed.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "RecordsKit.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct TCountSink : TMsgSink {
  QStringList errors;
  int sleeps = 0;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  void Sleep(int ms) override { sleeps += ms == 200; }
  bool TakesFormlessMessages() const override { return true; }
};

class RecordsPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = VudIniFileName;
    VudIniFileName = dir.filePath(QStringLiteral("VUD.ini"));
    ini = dir.filePath(QStringLiteral("Plovit.ini"));
    RecordsSettingsFileOverride() = ini;
    SetMsgSink(&sink);
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    RecordsSettingsFileOverride().clear();
    VudIniFileName = saved;
  }
  // The sections as python3's configparser reads them: {section: {key: value}}.
  QJsonObject ReadBack() const {
    const test::ProcResult r = test::Run(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import configparser,json,sys\nc=configparser.ConfigParser()\nc.optionxform=str\n"
                        "b=open(sys.argv[1],'rb').read()\n"
                        "c.read_string(b.decode('utf-16' if b[:2] in (b'\\xff\\xfe',b'\\xfe\\xff') else 'utf-8-sig'))\n"
                        "print(json.dumps({s:dict(c[s]) for s in c.sections()}))"),
         ini});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out).object();
  }
  QTemporaryDir dir;
  QString saved, ini;
  TCountSink sink;
};

TEST_F(RecordsPlacement, DeedDialogPlacementIsWrittenOnCloseAndRestored) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QRect placed(10, 12, 680, 450);
  {
    TFormIntDeed f(nullptr, true);
    f.show();
    f.setGeometry(placed);
    f.reject();
  }
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'\n').toStdString();
  const QJsonObject s = ReadBack().value(QString::fromUtf16(kFormIntDeedSection)).toObject();
  ASSERT_FALSE(s.isEmpty()) << "no section FormIntDeed_setting";
  for (const char* k : {"DPI", "WindowState", "Left", "Right", "Top", "Bottom"})
    EXPECT_TRUE(s.contains(QLatin1String(k))) << k;
  EXPECT_EQ(s.value("WindowState").toString(), "0");
  const int left = s.value("Left").toString().toInt(), right = s.value("Right").toString().toInt();
  const int top = s.value("Top").toString().toInt(), bottom = s.value("Bottom").toString().toInt();
  EXPECT_GT(right - left, 600);
  EXPECT_GT(bottom - top, 400);
  TFormIntDeed again(nullptr, true);
  again.show();
  EXPECT_EQ(again.frameGeometry().width(), right - left);
  EXPECT_EQ(again.frameGeometry().height(), bottom - top);
  EXPECT_EQ(again.frameGeometry().topLeft(), QPoint(left, top));
  again.reject();
}

TEST_F(RecordsPlacement, ContestDialogKeepsPlacementAndBothListsColumns) {
  PLOVIT_REQUIRE_TOOL("python3");
  // The registration dialog's section holds its own resolution: the
  // contestant widths written there follow it (192 dpi: twice the form's).
  {
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[FormIntReg setting]\r\nDPI=192\r\nLeft=5\r\n");
  }
  TOptContest opt;
  int formDpi = 0;
  {
    TFormIntContest f(nullptr, TStrLstInfoImob(), opt);
    formDpi = f.logicalDpiX();
    f.show();
    f.setGeometry(QRect(10, 12, 740, 540));
    f.ParcelList()->setColumnWidth(0, 111);
    f.ParcelList()->setColumnWidth(1, 77);  // the last one stretches
    f.ContestantList()->setColumnWidth(1, 90);
    f.reject();
  }
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'\n').toStdString();
  const QJsonObject all = ReadBack();
  const QJsonObject own = all.value(QString::fromUtf16(kFormIntContestSection)).toObject();
  const QJsonObject reg = all.value(QString::fromUtf16(kFormIntRegSection)).toObject();
  ASSERT_FALSE(own.isEmpty());
  EXPECT_EQ(own.value("RefParcColumn0").toString(), "111");
  EXPECT_EQ(own.value("RefParcColumn1").toString(), "77");
  EXPECT_FALSE(own.contains("RefPersColumn0"));
  EXPECT_EQ(reg.value("RefPersColumn1").toString(), QString::number(90 * 192 / formDpi));
  EXPECT_EQ(reg.value("DPI").toString(), "192") << "the other dialog's resolution is kept";
  EXPECT_EQ(reg.value("Left").toString(), "5") << "the other dialog's placement is kept";
  const int w = own.value("Right").toString().toInt() - own.value("Left").toString().toInt();
  TFormIntContest again(nullptr, TStrLstInfoImob(), opt);
  again.show();
  EXPECT_EQ(again.frameGeometry().width(), w);
  EXPECT_EQ(again.ParcelList()->columnWidth(0), 111);
  EXPECT_EQ(again.ParcelList()->columnWidth(1), 77);
  EXPECT_EQ(again.ContestantList()->columnWidth(1), 90);
  again.reject();
}

TEST_F(RecordsPlacement, ReadOnlySettingsFileIsToldOnceAndTheDialogsStillClose) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "deed" : "contestation");
    sink.errors.clear();
    sink.sleeps = 0;
    {
      QFile f(ini);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("[Other]\r\nA=1\r\n");
    }
    ASSERT_TRUE(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray before = [&] { QFile f(ini); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    bool closed = false;
    if (which == 0) {
      TFormIntDeed f(nullptr, true);
      f.show();
      f.reject();
      closed = !f.isVisible() && f.result() == QDialog::Rejected;
    } else {
      TFormIntContest f(nullptr, TStrLstInfoImob(), TOptContest());
      f.show();
      f.reject();
      closed = !f.isVisible() && f.result() == QDialog::Rejected;
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(sink.errors.size(), 1) << sink.errors.join(u'\n').toStdString();
    EXPECT_EQ(sink.sleeps, 2) << "three tries, 200 ms apart";
    const QByteArray after = [&] { QFile f(ini); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    EXPECT_EQ(after, before);
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

}  // namespace
