// The title-check window used as a user would, in a real window: Xvfb with a
// window manager (openbox), the pointer and keys sent by xdotool through the
// X server. The user unticks "Evită adăugarea titlurilor anulate" (the
// report runs again with the cancelled title), clicks the sort button of the
// title numbers and answers the question with Enter, clicks a cell, saves the
// table with Ctrl+S typing the file's name into the save dialog, and closes
// the window. The test reads back what was saved: the CSV file by python3's
// csv (the rows in the sorted order) and the settings section by configparser.
// The test runs its own program again under xvfb-run as the probe.
#include <gtest/gtest.h>

#include "DdaptDB.h"
#include "FormRapTP.h"
#include "MsgBoxSink.h"
#include "RapReportsDbFixture.h"
#include "WindowProbe.h"
#include "WindowManagerRun.h"
#include "XStringGrid.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace test = plovit::test;

namespace {

class FormRapTpTyping : public plovit::cadastre::gui::testkit::RapReportsDbTest {};

TEST_F(FormRapTpTyping, Probe) {
  const QString out = qEnvironmentVariable("PLOVIT_RAP_TYPE");
  if (out.isEmpty()) GTEST_SKIP() << "the probe runs only under the typing test";
  using namespace plovit::test::probe;
  namespace probe = plovit::test::probe;
  plovit::ui::InstallMsgBoxSink();
  const QString csv = out + QStringLiteral(".csv"), ini = out + QStringLiteral(".ini");
  ShowMsgSort = true;
  bool done = false;
  // The question and the save dialog, each answered once it is the active
  // modal window, framed and placed, with the focus inside it.
  TModalSteps steps;
  QTimer::singleShot(0, [&] {
    TFormRapTP* form = nullptr;
    probe::WaitFor("the title check window", [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TFormRapTP*>(w); f && f->isVisible()) form = f;
      return form != nullptr;
    });
    if (!form || !WaitFramed(form)) return;
    form->OptionsFile = out + QStringLiteral(".vud.ini");
    const auto runs = [form](int n) { return form->RunCount() >= n && !form->Running(); };
    probe::WaitFor("the report's first run", [&] { return runs(1); });
    form->activateWindow();
    if (!WaitReady(form)) return;
    std::printf("ROWS %d\n", form->XStringGridRap->RowCount() - 1);
    XClickIn(form->CheckBoxNoAddAnulateTP, QPoint(8, form->CheckBoxNoAddAnulateTP->height() / 2));
    probe::WaitFor("the report run again", [&] { return runs(2); });
    std::printf("ROWS %d\n", form->XStringGridRap->RowCount() - 1);
    // The question comes up in a window of its own: Enter answers it.
    // (The report window is modal itself: the steps are for the windows
    // above it.)
    bool answered = false, named = false;
    steps.Push(
        [&answered](QWidget* m) {
          XKeyFocused(m, QStringLiteral("Return"));
          answered = true;
        },
        [form](QWidget* m) { return m != form && !qobject_cast<QFileDialog*>(m); });
    form->XStringGridRap->SetLeftCol(1);
    probe::WaitFor("the first column in view", [&] { return form->XStringGridRap->LeftCol() == 1; });
    SyncX();
    XClickIn(form->XStringGridRap->viewport(), form->GetSortBtnRect(1).center());
    probe::WaitFor("the question answered and the table sorted", [&] { return answered && form->SortMark(1); });
    std::printf("MARK %d\n", int(form->SortMark(1)));
    XClickIn(form->XStringGridRap->viewport(), form->XStringGridRap->CellRect(2, 3).center());
    probe::WaitFor("the clicked row to be the current one", [&] { return form->XStringGridRap->Row() == 3; });
    // Ctrl+S opens the save dialog; the file's name is typed into it.
    steps.Push(
        [csv, &named](QWidget* m) {
          auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
          XTypeFocused(m, csv, 30);
          if (name) probe::WaitFor("the file's name typed", [&] { return name->text() == csv; });
          XKeyFocused(m, QStringLiteral("Return"));
          named = true;
        },
        [](QWidget* m) { return qobject_cast<QFileDialog*>(m) != nullptr; });
    XKeyFocused(form, QStringLiteral("ctrl+s"));
    probe::WaitFor("the table saved", [&] { return named && QFileInfo(csv).size() > 0; });
    XClickIn(form->ButtonClose, form->ButtonClose->rect().center());
    done = true;
  });
  ShowFormRapTP(nullptr, db_, QString(), QString(), QLatin1Char(';'), ini);
  std::printf(done ? "CLOSED\n" : "NOT CLOSED\n");
  std::fflush(stdout);
}

TEST_F(FormRapTpTyping, SortedTableSavedAndSettingsWritten) {
  if (!qEnvironmentVariableIsEmpty("PLOVIT_RAP_TYPE")) GTEST_SKIP();
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString base = dir.filePath(QStringLiteral("typed"));
  const QString self = QCoreApplication::applicationFilePath();
  const QString script = QStringLiteral("pl_openbox || exit 1; \"%1\" --gtest_filter=FormRapTpTyping.Probe; "
                                        "rc=$?; kill $wm 2>/dev/null; exit $rc")
                             .arg(self);
  const auto r = test::RunScriptUnderX(QStringLiteral("-screen 0 1600x1200x24"), script,
                           {}, 120000, {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("PLOVIT_RAP_TYPE=") + base});
  ASSERT_TRUE(r.finished) << r.err.constData();
  const QString outText = QString::fromUtf8(r.out);
  ASSERT_TRUE(outText.contains(QStringLiteral("CLOSED\n")) && !outText.contains(QStringLiteral("NOT CLOSED")))
      << r.out.constData() << r.err.constData();
  EXPECT_TRUE(outText.contains(QStringLiteral("ROWS 16\n"))) << r.out.constData();
  EXPECT_TRUE(outText.contains(QStringLiteral("ROWS 17\n"))) << r.out.constData();
  EXPECT_TRUE(outText.contains(QStringLiteral("MARK 1\n"))) << r.out.constData();

  // The file as python3's csv reads it: 17 rows of 13 fields (the table's
  // columns without the numbering), the title numbers in natural order.
  const auto py = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import csv,sys\n"
                      "rows=list(csv.reader(open(sys.argv[1],encoding='utf-16',newline=''),delimiter=';'))\n"
                      "print(len(rows), set(len(r) for r in rows))\n"
                      "print('|'.join(r[0] for r in rows))\n"),
       base + QStringLiteral(".csv")});
  ASSERT_EQ(py.exitCode, 0) << py.err.constData();
  const QStringList lines = QString::fromUtf8(py.out).split(QLatin1Char('\n'));
  EXPECT_EQ(lines.value(0), QStringLiteral("17 {13}"));
  EXPECT_EQ(lines.value(1), QStringLiteral("1|2|3|9A|9b|12|15|20|21|30|31|40|40|100|101||")) << py.out.constData();

  const QString settings = test::PyIniSection(base + QStringLiteral(".ini"), QStringLiteral("FormRapTP setting"));
  EXPECT_TRUE(settings.contains(QStringLiteral("NoAnulate=0"))) << settings.toStdString();
  EXPECT_TRUE(settings.contains(QStringLiteral("TPCsvLastFile=") + base + QStringLiteral(".csv"))) << settings.toStdString();
  EXPECT_TRUE(settings.contains(QStringLiteral("GridRapTP1="))) << settings.toStdString();
}

}  // namespace
