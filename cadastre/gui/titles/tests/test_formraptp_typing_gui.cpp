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
#include <QPushButton>
#include <QTimer>

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace test = plovit::test;

namespace {

class FormRapTpTyping : public plovit::cadastre::gui::testkit::RapReportsDbTest {};

}  // namespace

TEST_F(FormRapTpTyping, Probe) {
  const QString out = qEnvironmentVariable("PLOVIT_RAP_TYPE");
  if (out.isEmpty()) GTEST_SKIP() << "the probe runs only under the typing test";
  using namespace plovit::test::probe;
  namespace probe = plovit::test::probe;
  plovit::ui::InstallMsgBoxSink();
  const QString csv = out + QStringLiteral(".csv"), ini = out + QStringLiteral(".ini");
  ShowMsgSort = true;
  bool done = false;
  QTimer::singleShot(0, [&] {
    TFormRapTP* form = nullptr;
    for (int i = 0; i < 200 && !form; ++i) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TFormRapTP*>(w); f && f->isVisible()) form = f;
      probe::Settle(20);
    }
    if (!form || !WaitFramed(form)) return;
    form->OptionsFile = out + QStringLiteral(".vud.ini");
    for (int i = 0; i < 200 && form->RunCount() == 0; ++i) probe::Settle(20);
    form->activateWindow();
    probe::Settle(300);
    std::printf("ROWS %d\n", form->XStringGridRap->RowCount() - 1);
    ClickAt(form->CheckBoxNoAddAnulateTP, QPoint(8, form->CheckBoxNoAddAnulateTP->height() / 2));
    for (int i = 0; i < 200 && form->RunCount() < 2; ++i) probe::Settle(20);
    std::printf("ROWS %d\n", form->XStringGridRap->RowCount() - 1);
    // The question comes up in a window of its own: Enter answers it.
    QTimer::singleShot(1500, [] { Xdo({QStringLiteral("key"), QStringLiteral("Return")}); });
    form->XStringGridRap->SetLeftCol(1);
    probe::Settle(100);
    ClickAt(form->XStringGridRap->viewport(), form->GetSortBtnRect(1).center());
    probe::Settle(300);
    std::printf("MARK %d\n", int(form->SortMark(1)));
    ClickAt(form->XStringGridRap->viewport(), form->XStringGridRap->CellRect(2, 3).center());
    // Ctrl+S opens the save dialog; the file's name is typed into it.
    QTimer::singleShot(2000, [csv] {
      Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), csv});
      Xdo({QStringLiteral("key"), QStringLiteral("Return")});
    });
    Xdo({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    probe::Settle(300);
    ClickAt(form->ButtonClose, form->ButtonClose->rect().center());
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
