// The web imagery window under a real X server, for the window test: shown
// over a prepared program folder at the size it opens with, its picture
// saved; with "keys" the level typed, a download from a stalling address
// started and stopped with the keyboard ("STOPPED"), then the download from
// the prepared tile server (its picture saved too) and Return pressed to
// draw: the output file printed ("DRAWN file"), or what stopped it.
#include <QApplication>
#include <QScreen>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <cstdio>

#include "CoordixLib.h"
#include "FormDrawWebImg.h"
#include "LangFile.h"
#include "ControlTable.h"
#include "LayoutCheck.h"
#include "LangTexts.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::test::probe;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: web_probe LNG SHOT PROGDIR TILEURL [keys STALLURL]\n");
    return 2;
  }
  frame::LangFile().LoadLangFromFile(args[0]);
  frame::LoadCommonLangTexts();
  const QString prog = args[2] + QLatin1Char('/');
  frame::SetCoordixProgramFolder(args[2]);
  imagery::gui::TDrawWebImgSetup s;
  s.CaleProg = prog;
  s.CfgFile = prog + QStringLiteral("Plovit.cfg");
  s.IniFile = prog + QStringLiteral("Plovit.ini");
  s.ExchFile = prog + QStringLiteral("Plovit.$$$");
  s.WorkFile = prog + QStringLiteral("lucrare.dwg");
  imagery::gui::TFormDrawWebImg form(s);
  if (!form.HasArea()) {
    std::printf("NOAREA\n");
    return 1;
  }
  form.ShowMessage = [](int nr, const QString& text) { std::printf("MESSAGE %d %s\n", nr, qPrintable(text)); };
  // The prepared server answers the connectivity probe too: no request
  // leaves the machine.
  form.ConnectionProbeUrl = args[3];
  // The prepared server in the last row, chosen.
  form.XStringGridConex->SetCells(imagery::wcUrl, 7, args[3]);
  form.MarkSelectedServer(7);
  form.show();
  if (!WaitFramed(&form)) {
    std::printf("NOTFRAMED\n");
    return 1;
  }
  form.activateWindow();
  WaitReady(&form);
  form.grab().save(args[1] + QStringLiteral("-webimg.png"));
  std::printf("SIZE %d %d\n", form.width(), form.height());
  SyncX();
  // A window moves onto its work area once framed.
  WaitOnWorkArea(&form);
  std::printf("WINDOW %s %s\n", "webimg", qPrintable(RectText(plovit::WindowFrameGeometry(&form))));
  for (const QString& p : LayoutProblems(&form)) std::printf("LAYOUT %s\n", qPrintable(p));
  // The read-only edits show their whole values, the servers' grid five rows.
  for (QLineEdit* e : {form.EditResTiles, form.EditRealPixelRes}) {
    const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
    const QMargins m = e->textMargins();
    const int need = e->fontMetrics().horizontalAdvance(e->text()) + 2 * frame + 4 + m.left() + m.right();
    if (e->width() < need)
      std::printf("LAYOUT CUT webimg %s %d wide, its text needs %d\n", qPrintable(e->objectName()), e->width(), need);
  }
  if (auto* g = form.XStringGridConex; g->viewport()->height() - g->RowHeights(0) < 5 * g->DefaultRowHeight())
    std::printf("LAYOUT ROWS webimg XStringGridConex shows %d rows under its header\n",
                (g->viewport()->height() - g->RowHeights(0)) / g->DefaultRowHeight());
  // The window against its control table (PLOVIT_CONTROLS names the file).
  if (const QString table = qEnvironmentVariable("PLOVIT_CONTROLS"); !table.isEmpty()) {
    const QString cls = QString::fromLatin1(form.metaObject()->className()).section(QStringLiteral("::"), -1);
    for (const QString& m : plovit::test::controls::Missing(&form, table, cls, cls))
      std::printf("MISSING %s %s\n", qPrintable(cls), qPrintable(m));
  }
  if (args.value(4) == QLatin1String("newrow")) {
    // A row added by a click on its button: the cursor on its first column,
    // the grid focused; one step right, the text typed goes into its server cell.
    TXStringGrid* g = form.XStringGridConex;
    // The focus elsewhere, as in a window just opened.
    form.SpinEditLevelDet->setFocus();
    WaitUntil([&] { return form.SpinEditLevelDet->hasFocus(); }, 5000);
    const int rows = g->RowCount(), at = g->Row() + 1;
    XClick(form.ToolButtonAddRow);
    if (!WaitUntil([&] { return g->RowCount() == rows + 1; }, 5000) || g->Row() != at || g->Col() != imagery::wcSelected) {
      std::printf("NOROW %d %d\n", g->Row(), g->Col());
      return 1;
    }
    XKey(QStringLiteral("Right"));
    WaitUntil([&] { return g->Col() == imagery::wcServer; }, 5000);
    XType(QStringLiteral("Harta mea"));
    XKey(QStringLiteral("Return"));
    WaitUntil([&] { return g->Cells(imagery::wcServer, at) == QLatin1String("Harta mea"); }, 5000);
    std::printf("NEWROW [%s]\n", qPrintable(g->Cells(imagery::wcServer, at)));
  }
  if (args.value(4) == QLatin1String("keys")) {
    QSpinBox* level = form.SpinEditLevelDet;
    level->setFocus();
    WaitUntil([level] { return level->hasFocus(); }, 5000);
    XKeyFocused(&form, QStringLiteral("ctrl+a"));
    XTypeFocused(&form, QStringLiteral("16"));
    WaitUntil([level] { return level->text().endsWith(QLatin1String("16")); }, 10000);
    KeyUntil(&form, QStringLiteral("Tab"), [level] { return !level->hasFocus(); }, "the focus past the level");
    if (form.SpinEditLevelDet->value() != 16) {
      std::printf("LEVEL %d\n", form.SpinEditLevelDet->value());
      return 1;
    }
    // Started and stopped: the second press ends the stalled request.
    form.XStringGridConex->SetCells(imagery::wcUrl, 7, args.value(5));
    form.SizeButtonDownload->setFocus();
    WaitUntil([&] { return form.SizeButtonDownload->hasFocus(); }, 5000);
    // The download runs inside the key's handler: the stop is pressed from
    // a timer that fires while the request waits.
    bool sawRunning = false, stopPressed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (stopPressed || !form.Downloading()) return;
      sawRunning = true;
      stopPressed = true;
      XKeyFocused(&form, QStringLiteral("space"));
    });
    watch.start(300);
    XKeyFocused(&form, QStringLiteral("space"));
    WaitUntil([&] { return stopPressed && !form.Downloading(); }, 15000);
    watch.stop();
    if (!sawRunning || form.Downloading() || form.ButtonDraw->isEnabled()) {
      std::printf("NOTSTOPPED %d %d\n", int(sawRunning), int(form.Downloading()));
      return 1;
    }
    std::printf("STOPPED\n");
    form.XStringGridConex->SetCells(imagery::wcUrl, 7, args[3]);
    form.SizeButtonDownload->setFocus();
    WaitUntil([&] { return form.SizeButtonDownload->hasFocus(); }, 5000);
    KeyUntil(&form, QStringLiteral("space"), [&] { return !form.Mosaic().isNull(); }, "the mosaic");
    WaitUntil([&] { return !form.Mosaic().isNull(); }, 10000);
    if (form.Mosaic().isNull()) {
      std::printf("NOMOSAIC\n");
      return 1;
    }
    // The mosaic shown (its paint events handled) before the picture.
    SyncX();
    std::printf("MOSAIC %d %d\n", form.Mosaic().width(), form.Mosaic().height());
    form.grab().save(args[1] + QStringLiteral("-webimg-mosaic.png"));
    form.ButtonDraw->setFocus();
    WaitUntil([&] { return form.ButtonDraw->hasFocus() && form.ButtonDraw->isEnabled(); }, 5000);
    XKeyFocused(&form, QStringLiteral("Return"));
    WaitUntil([&] { return !form.isVisible(); }, 30000);
    if (form.isVisible()) {
      std::printf("STILLOPEN\n");
      return 1;
    }
    std::printf("DRAWN %s\n", qPrintable(form.OutputName()));
  }
  std::fflush(stdout);
  return 0;
}
