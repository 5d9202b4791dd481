// One look at both report windows under a real X server (Xvfb) at their
// default size, at 96 dpi and at a scale of 1.5 (144 dpi), on the fixture
// extract: the test runs its own program again under xvfb-run as the probe,
// which shows the windows with their reports, keeps their pictures in
// tests/rap-shots/ of the build for a person to look at, and checks every
// control of rap_controls.txt: visible, inside its window, its text whole.
#include <gtest/gtest.h>

#include "DdaptDB.h"
#include "FormRapSpcDB.h"
#include "FormRapTP.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QImage>
#include <QTreeWidget>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace test = plovit::test;

namespace {

class FormRapScreens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir();
    const QString runDir = dir_->path() + QStringLiteral("/run");
    QDir().mkpath(runDir);
    QFile::setPermissions(runDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PLOVIT_RUNTIME_DIR", runDir.toUtf8());
    if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
      qputenv("PLOVIT_MDBREAD", (test::BinDir() + QStringLiteral("/plovit-mdbread")).toUtf8());
    const QString mdb = dir_->path() + QStringLiteral("/reports.mdb");
    const auto r = test::Run(QStringLiteral("python3"),
                             {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"),
                              test::SourceDir() + QStringLiteral("/cadastre/titles/tests/data/reports.json"), mdb});
    if (r.finished && r.exitCode == 0) {
      db_ = new TddaptDB(mdb);
      db_->Connect();
    }
  }
  static void TearDownTestSuite() {
    delete db_;
    delete dir_;
  }
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("python3");
    ASSERT_TRUE(db_ && db_->Connected());
  }
  static void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  static QTemporaryDir* dir_;
  static TddaptDB* db_;
};
QTemporaryDir* FormRapScreens::dir_ = nullptr;
TddaptDB* FormRapScreens::db_ = nullptr;

}  // namespace

namespace {

// "CTL window name visible inside whole" lines for the listed controls.
QStringList CheckControls(QWidget* window, const QString& windowName) {
  QStringList out;
  QFile f(test::SourceDir() + QStringLiteral("/cadastre/gui/titles/tests/rap_controls.txt"));
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("no list")};
  for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    const QStringList p = raw.simplified().split(QLatin1Char(' '));
    if (raw.startsWith(QLatin1Char('#')) || p.size() != 2 || p[0] != windowName) continue;
    QWidget* w = window->findChild<QWidget*>(p[1]);
    bool visible = w && w->isVisible() && w->width() > 0 && w->height() > 0;
    bool inside = false, whole = visible;
    if (w) {
      const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
      inside = window->rect().contains(r);
      QString text;
      if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text().remove(QLatin1Char('&'));
      if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
      if (!text.isEmpty()) whole = w->fontMetrics().horizontalAdvance(text) <= w->width();
    }
    out << QStringLiteral("CTL %1 %2 %3 %4 %5").arg(windowName, p[1]).arg(int(visible)).arg(int(inside)).arg(int(whole));
  }
  return out;
}

}  // namespace

TEST_F(FormRapScreens, Probe) {
  const QString shots = qEnvironmentVariable("PLOVIT_RAP_SHOTS");
  if (shots.isEmpty()) GTEST_SKIP() << "the probe runs only under the screen test";
  TDdaptReportSource src(db_);
  TFormRapTP tp(nullptr, &src);
  tp.SetUatName([](int32_t) { return QStringLiteral("Bălteni"); });
  tp.show();
  Settle();
  for (int i = 0; i < 20 && tp.RunCount() == 0; ++i) Settle();
  tp.TreeViewMsg->expandAll();
  Settle();
  tp.grab().save(shots + QStringLiteral("-FormRapTP.png"));
  for (const QString& l : CheckControls(&tp, QStringLiteral("FormRapTP"))) std::printf("%s\n", qPrintable(l));
  tp.hide();
  TFormRapSpcDB spc(nullptr, &src);
  spc.show();
  Settle();
  for (int i = 0; i < 20 && spc.RunCount() == 0; ++i) Settle();
  Settle();
  spc.grab().save(shots + QStringLiteral("-FormRapSpcDB.png"));
  for (const QString& l : CheckControls(&spc, QStringLiteral("FormRapSpcDB"))) std::printf("%s\n", qPrintable(l));
  std::fflush(stdout);
}

TEST_F(FormRapScreens, BothWindowsWholeUnderXvfb) {
  if (!qEnvironmentVariableIsEmpty("PLOVIT_RAP_SHOTS")) GTEST_SKIP();
  PLOVIT_REQUIRE_TOOL("xvfb-run");
  const QString dir = QDir::cleanPath(test::BinDir() + QStringLiteral("/../tests/rap-shots"));
  QDir().mkpath(dir);
  const QString self = QCoreApplication::applicationFilePath();
  for (const char* scale : {"1", "1.5"}) {
    const QString prefix = dir + QStringLiteral("/ro-") + QLatin1String(scale);
    const auto r = test::Run(QStringLiteral("xvfb-run"),
                             {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1920x1200x24"),
                              self, QStringLiteral("--gtest_filter=FormRapScreens.Probe")},
                             {}, 90000,
                             {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("QT_SCALE_FACTOR=") + QLatin1String(scale),
                              QStringLiteral("PLOVIT_RAP_SHOTS=") + prefix});
    ASSERT_TRUE(r.finished) << r.err.constData();
    ASSERT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();
    int seen = 0;
    for (const QString& l : QString::fromUtf8(r.out).split(QLatin1Char('\n'))) {
      if (!l.startsWith(QStringLiteral("CTL "))) continue;
      ++seen;
      const QStringList p = l.split(QLatin1Char(' '));
      EXPECT_EQ(p[3], QStringLiteral("1")) << "not visible: " << l.toStdString() << " at " << scale;
      EXPECT_EQ(p[4], QStringLiteral("1")) << "outside its window: " << l.toStdString() << " at " << scale;
      EXPECT_EQ(p[5], QStringLiteral("1")) << "text cut: " << l.toStdString() << " at " << scale;
    }
    EXPECT_EQ(seen, 12) << r.out.constData();
    EXPECT_FALSE(QImage(prefix + QStringLiteral("-FormRapTP.png")).isNull());
    EXPECT_FALSE(QImage(prefix + QStringLiteral("-FormRapSpcDB.png")).isNull());
  }
}
