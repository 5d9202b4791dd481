// One look at both report windows under a real X server (Xvfb) at their
// default size, at 96 dpi and at a scale of 1.5 (144 dpi), in English and in
// Romanian, on the fixture extract: the test runs its own program again
// under xvfb-run as the probe, which loads the language file, shows the
// windows with their reports, keeps their pictures in tests/rap-shots/ of
// the build for a person to look at, and checks every control of
// rap_controls.txt: visible, inside its window, its text whole and the
// language line's text of that language; the window captions likewise.
#include <gtest/gtest.h>

#include "DdaptDB.h"
#include "WindowProbe.h"
#include "FormRapSpcDB.h"
#include "FormRapTP.h"
#include "FrmFindDBT.h"
#include "SavedParcGrid.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include "LangFile.h"
#include "PagesScreenCheck.h"
#include "XStringGrid.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "TestDataDir.h"
#include "RunPictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QImage>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QWindow>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace test = plovit::test;
namespace probe = plovit::test::probe;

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
  // Shown by the X server (exposed) and what showing it queued handled.
  static bool Shown(const QWidget& w) {
    return probe::EventsUntil("the window to be shown", [&w] { return w.windowHandle() && w.windowHandle()->isExposed(); }) &&
           probe::HandleQueued();
  }
  // A report window shown and its first run of the report over.
  template <class TForm>
  static bool ReportShown(const TForm& form) {
    return Shown(form) &&
           probe::EventsUntil("the report's run to be over", [&] { return form.RunCount() >= 1 && !form.Running(); });
  }
  static QTemporaryDir* dir_;
  static TddaptDB* db_;
};
QTemporaryDir* FormRapScreens::dir_ = nullptr;
TddaptDB* FormRapScreens::db_ = nullptr;

// "CTL window name visible inside whole text" lines for the listed controls.
QStringList CheckControls(QWidget* window, const QString& windowName) {
  QStringList out;
  for (const test::TListedControl& c :
       test::ListedControls(test::SourceDir() + QStringLiteral("/cadastre/gui/titles/tests/rap_controls.txt"))) {
    if (c.group != windowName) continue;
    QWidget* w = window->findChild<QWidget*>(c.id);
    bool visible = w && w->isVisible() && w->width() > 0 && w->height() > 0;
    bool inside = false, whole = visible;
    QString text;
    if (w) {
      const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
      inside = window->rect().contains(r);
      int room = w->width();
      if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        text = b->text().remove(QLatin1Char('&'));
        room = w->fontMetrics().horizontalAdvance(text) + b->width() - b->sizeHint().width();
      }
      if (auto* l = qobject_cast<QLabel*>(w)) text = l->text(), room = l->contentsRect().width();
      if (!text.isEmpty()) whole = w->fontMetrics().horizontalAdvance(text) <= room;
    }
    out << QStringLiteral("CTL %1 %2 %3 %4 %5 %6")
               .arg(windowName, c.id)
               .arg(int(visible))
               .arg(int(inside))
               .arg(int(whole))
               .arg(text);
  }
  return out;
}

// "HEAD window column whole" lines: each header caption's words fit their
// column (the captions wrap at blanks only).
QStringList CheckHeader(plovit::TXStringGrid* g, const QString& windowName) {
  QStringList out;
  for (int c = 1; c < g->ColCount(); ++c) {
    const QFontMetrics fm(g->Columns(c)->HeaderFont);
    int widest = 0;
    for (const QString& word : g->Columns(c)->Caption().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      widest = std::max(widest, fm.horizontalAdvance(word));
    out << QStringLiteral("HEAD %1 %2 %3").arg(windowName).arg(c).arg(int(widest + 4 <= g->ColWidths(c)));
  }
  return out;
}

TEST_F(FormRapScreens, Probe) {
  const QString shots = qEnvironmentVariable("PLOVIT_RAP_SHOTS");
  if (shots.isEmpty()) GTEST_SKIP() << "the probe runs only under the screen test";
  plovit::frame::LangFile().LoadLangFromFile(qEnvironmentVariable("PLOVIT_RAP_LANG"));
  TDdaptReportSource src(db_);
  TFormRapTP tp(nullptr, &src);
  tp.SetUatName([](int32_t) { return QStringLiteral("Bălteni"); });
  tp.show();
  ASSERT_TRUE(ReportShown(tp));
  tp.TreeViewMsg->expandAll();
  probe::HandleQueued();
  tp.grab().save(shots + QStringLiteral("-FormRapTP.png"));
  for (const QString& l : CheckControls(&tp, QStringLiteral("FormRapTP"))) std::printf("%s\n", qPrintable(l));
  for (const QString& l : CheckHeader(tp.XStringGridRap, QStringLiteral("FormRapTP"))) std::printf("%s\n", qPrintable(l));
  std::printf("TITLE FormRapTP %s\n", qPrintable(tp.windowTitle()));
  tp.hide();
  TFormRapSpcDB spc(nullptr, &src);
  spc.show();
  ASSERT_TRUE(ReportShown(spc));
  probe::HandleQueued();
  spc.grab().save(shots + QStringLiteral("-FormRapSpcDB.png"));
  for (const QString& l : CheckControls(&spc, QStringLiteral("FormRapSpcDB"))) std::printf("%s\n", qPrintable(l));
  std::printf("TITLE FormRapSpcDB %s\n", qPrintable(spc.windowTitle()));
  spc.hide();
  // The search window at its default size: a search and a parcel taken over.
  QTemporaryDir settings;
  TFormFindDBT find(settings.filePath(QStringLiteral("Plovit.ini")));
  find.OpenExtract(db_->mdbFilePath());
  find.show();
  ASSERT_TRUE(Shown(find));
  find.MemoNrTarla->setPlainText(QStringLiteral("3"));
  find.ButtonSearch->click();
  find.SizeBitBtnAddParcToGrid->click();
  ASSERT_TRUE(probe::EventsUntil("the parcel taken over", [&] { return !find.Saved()->IsEmpty() && !find.Saved()->Running(); }));
  probe::HandleQueued();
  find.grab().save(shots + QStringLiteral("-FormFindDBT.png"));
  for (const QString& l : CheckControls(&find, QStringLiteral("FormFindDBT"))) std::printf("%s\n", qPrintable(l));
  std::printf("TITLE FormFindDBT %s\n", qPrintable(find.windowTitle()));
  find.Saved()->Modificat = false;
  find.close();
  std::fflush(stdout);
}

TEST_F(FormRapScreens, BothWindowsWholeUnderXvfb) {
  if (!qEnvironmentVariableIsEmpty("PLOVIT_RAP_SHOTS")) GTEST_SKIP();
  PLOVIT_REQUIRE_TOOL("Xvfb");
  const plovit::test::TRunPictures runPictures(QStringLiteral("rap-shots"));  // this run's own
  const QString dir = runPictures.path();
  const QString self = QCoreApplication::applicationFilePath();
  const QList<test::TListedControl> listed =
      test::ListedControls(test::SourceDir() + QStringLiteral("/cadastre/gui/titles/tests/rap_controls.txt"));
  ASSERT_EQ(listed.size(), 33);
  for (const auto& [lng, column, other] : {std::tuple{"english", 2, 3}, std::tuple{"romana", 3, 2}}) {
    const QHash<int, QString> mine = test::LangCaptions(column), theirs = test::LangCaptions(other);
    for (const char* scale : {"1", "1.5"}) {
      const QString where = QStringLiteral("%1 at %2").arg(QLatin1String(lng), QLatin1String(scale));
      const QString prefix = dir + QLatin1Char('/') + QLatin1String(lng) + QLatin1Char('-') + QLatin1String(scale);
      const auto r = test::RunUnderX(QStringLiteral("-screen 0 1920x1200x24"), self, {QStringLiteral("--gtest_filter=FormRapScreens.Probe")},
                               {}, 90000,
                               {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("QT_SCALE_FACTOR=") + QLatin1String(scale),
                                QStringLiteral("PLOVIT_RAP_SHOTS=") + prefix,
                                QStringLiteral("PLOVIT_RAP_LANG=") + test::BinDir() + QStringLiteral("/Plovit-") +
                                    QLatin1String(lng) + QStringLiteral(".lng")});
      ASSERT_TRUE(r.finished) << r.err.constData();
      ASSERT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();
      int seen = 0, heads = 0;
      for (const QString& l : QString::fromUtf8(r.out).split(QLatin1Char('\n'))) {
        if (l.startsWith(QStringLiteral("HEAD "))) {
          ++heads;
          EXPECT_TRUE(l.endsWith(QStringLiteral(" 1"))) << "header word cut: " << l.toStdString() << ", " << where.toStdString();
        }
        if (l.startsWith(QStringLiteral("TITLE "))) {
          const QString window = l.section(QLatin1Char(' '), 1, 1), title = l.section(QLatin1Char(' '), 2);
          const int line = window == QLatin1String("FormRapTP") ? 3200 : window == QLatin1String("FormFindDBT") ? 3280 : 3260;
          EXPECT_TRUE(title.startsWith(mine.value(line))) << title.toStdString() << ", " << where.toStdString();
        }
        if (!l.startsWith(QStringLiteral("CTL "))) continue;
        ++seen;
        const QStringList p = l.split(QLatin1Char(' '));
        const QString text = l.section(QLatin1Char(' '), 6);
        EXPECT_EQ(p[3], QStringLiteral("1")) << "not visible: " << l.toStdString() << ", " << where.toStdString();
        EXPECT_EQ(p[4], QStringLiteral("1")) << "outside its window: " << l.toStdString() << ", " << where.toStdString();
        EXPECT_EQ(p[5], QStringLiteral("1")) << "text cut: " << l.toStdString() << ", " << where.toStdString();
        for (const test::TListedControl& c : listed) {
          if (c.group != p[1] || c.id != p[2] || c.line == 0) continue;
          EXPECT_EQ(text, QString(mine.value(c.line)).remove(QLatin1Char('&'))) << l.toStdString() << ", " << where.toStdString();
          if (mine.value(c.line) != theirs.value(c.line)) {
            EXPECT_NE(text, QString(theirs.value(c.line)).remove(QLatin1Char('&'))) << "other language: " << l.toStdString();
          }
        }
      }
      EXPECT_EQ(seen, 33) << r.out.constData();
      EXPECT_EQ(heads, 13) << r.out.constData();
      EXPECT_FALSE(QImage(prefix + QStringLiteral("-FormRapTP.png")).isNull());
      EXPECT_FALSE(QImage(prefix + QStringLiteral("-FormRapSpcDB.png")).isNull());
      const QImage find(prefix + QStringLiteral("-FormFindDBT.png"));
      ASSERT_FALSE(find.isNull());
      // The window fits the screen at both resolutions.
      EXPECT_LE(find.width(), 1920) << where.toStdString();
      EXPECT_LE(find.height(), 1200) << where.toStdString();
    }
  }
}

}  // namespace
