// The parcel search window used as a user would, in a real window: Xvfb with
// a window manager (openbox), pointer and keys sent by xdotool. The user
// types a tarla number into its filter, searches, takes the current parcel
// over, saves the taken-over parcels typing the file's name into the save
// dialog, and closes the window. The test reads back what was saved: the CSV
// file by python3's csv and the filter section by configparser. The test
// runs its own program again under xvfb-run as the probe.
#include <gtest/gtest.h>

#include "DdaptDB.h"
#include "FrmFindDBT.h"
#include "MsgBoxSink.h"
#include "RapReportsDbFixture.h"
#include "SavedParcGrid.h"
#include "WindowProbe.h"
#include "WindowManagerRun.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace test = plovit::test;

namespace {

class FrmFindDbtTyping : public plovit::cadastre::gui::testkit::RapReportsDbTest {};

TEST_F(FrmFindDbtTyping, Probe) {
  const QString out = qEnvironmentVariable("PLOVIT_FIND_TYPE");
  if (out.isEmpty()) GTEST_SKIP() << "the probe runs only under the typing test";
  namespace probe = plovit::test::probe;
  plovit::ui::InstallMsgBoxSink();
  const QString csv = out + QStringLiteral(".csv");
  TFormFindDBT* form = ShowFormFindDBT(db_->mdbFilePath(), QString(), QString(), QLatin1Char(';'), out + QStringLiteral(".ini"));
  ASSERT_TRUE(probe::WaitFramed(form));
  form->activateWindow();
  ASSERT_TRUE(probe::WaitReady(form));
  probe::XClickIn(form->MemoNrTarla, form->MemoNrTarla->rect().center());
  ASSERT_TRUE(probe::WaitFor("the tarla filter to have the focus", [&] { return form->MemoNrTarla->hasFocus(); }));
  probe::XTypeFocused(form, QStringLiteral("3"), 80);
  ASSERT_TRUE(probe::WaitFor("the typed tarla number", [&] { return form->MemoNrTarla->toPlainText() == QStringLiteral("3"); }));
  const int all = form->ResultCount();
  probe::XClickIn(form->ButtonSearch, form->ButtonSearch->rect().center());
  probe::WaitFor("the filtered results", [&] { return form->ResultCount() != all; });
  std::printf("RESULTS %d\n", form->ResultCount());
  probe::XClickIn(form->SizeBitBtnAddParcToGrid, form->SizeBitBtnAddParcToGrid->rect().center());
  probe::WaitFor("the parcel taken over", [&] { return !form->Saved()->IsEmpty() && !form->Saved()->Running(); });
  std::printf("TAKEN %d\n", form->Saved()->IsEmpty() ? 0 : form->Saved()->DataRows());
  // The save dialog: the file's name typed into it once it is the active
  // modal window with the focus inside it.
  probe::TModalSteps steps;
  steps.Push([csv](QWidget* m) {
    auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    probe::XTypeFocused(m, csv, 30);
    if (name) probe::WaitFor("the file's name typed", [&] { return name->text() == csv; });
    probe::XKeyFocused(m, QStringLiteral("Return"));
  });
  probe::XClickIn(form->SizeButtonSaveToFile, form->SizeButtonSaveToFile->rect().center());
  probe::WaitFor("the parcels saved", [&] { return steps.Idle() && QFileInfo(csv).size() > 0; });
  std::printf("CHANGED %d\n", int(form->Saved()->Modificat));
  QEventLoop loop;
  QObject::connect(form, &TFormFindDBT::Closed, &loop, &QEventLoop::quit);
  QTimer::singleShot(0, [form] { probe::XClickIn(form->SizeButtonClose, form->SizeButtonClose->rect().center()); });
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  std::printf("LASTCSV %s\n", qPrintable(form->DBCsvLastFile));
  std::printf(form->isVisible() ? "NOT CLOSED\n" : "CLOSED\n");
  std::fflush(stdout);
  delete form;
}

TEST_F(FrmFindDbtTyping, TypedFilterSearchTakeOverAndSave) {
  if (!qEnvironmentVariableIsEmpty("PLOVIT_FIND_TYPE")) GTEST_SKIP();
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString base = dir.filePath(QStringLiteral("typed"));
  const QString script = QStringLiteral("pl_openbox || exit 1; \"%1\" --gtest_filter=FrmFindDbtTyping.Probe; "
                                        "rc=$?; kill $wm 2>/dev/null; exit $rc")
                             .arg(QCoreApplication::applicationFilePath());
  const auto r = test::RunScriptUnderX(QStringLiteral("-screen 0 1600x1200x24"), script,
                           {}, 120000, {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("PLOVIT_FIND_TYPE=") + base});
  ASSERT_TRUE(r.finished) << r.err.constData();
  const QString outText = QString::fromUtf8(r.out);
  ASSERT_TRUE(outText.contains(QStringLiteral("\nCLOSED\n"))) << r.out.constData() << r.err.constData();
  EXPECT_TRUE(outText.contains(QStringLiteral("RESULTS 2\n"))) << r.out.constData();
  EXPECT_TRUE(outText.contains(QStringLiteral("TAKEN 1\n"))) << r.out.constData();
  EXPECT_TRUE(outText.contains(QStringLiteral("CHANGED 0\n"))) << r.out.constData();
  const auto py = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import csv,sys\n"
                      "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline=''),delimiter=';'))\n"
                      "print(len(rows), len(rows[0]), rows[0][2], rows[0][4])\n"),
       base + QStringLiteral(".csv")});
  ASSERT_EQ(py.exitCode, 0) << py.err.constData();
  EXPECT_EQ(QString::fromUtf8(py.out).trimmed(), QStringLiteral("1 9 3 12"));
  const QString filter = test::PyIniSection(base + QStringLiteral(".ini"), QStringLiteral("FilterDBT"));
  EXPECT_TRUE(filter.contains(QStringLiteral("LstNrTarla=3"))) << filter.toStdString();
  // Opened as an editor opens it: the last CSV file is the editor's to keep,
  // the placement lies in the editor's section.
  EXPECT_TRUE(outText.contains(QStringLiteral("LASTCSV ") + base + QStringLiteral(".csv\n"))) << r.out.constData();
  const QString win = test::PyIniSection(base + QStringLiteral(".ini"), QStringLiteral("FormFindDBTall setting"));
  EXPECT_TRUE(win.contains(QStringLiteral("Left="))) << win.toStdString();
}

}  // namespace
