// The sector editor beside a simulated CAD under a real X server: each
// arrangement button pressed with the mouse puts the CAD window (its normal
// rectangle as the bus tells it) and the editor at the rectangles the tiling
// computes, its release puts both back, and closing the editor while
// arranged gives the CAD its rectangle back.
//   ridav_place_probe WORKDIR RESULT.txt CAD-WINDOW
// RESULT.txt: one "key value" line per step ("1" when as expected, else
// what was seen).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>

#include "CadWindow.h"
#include "EditorPlacement.h"
#include "FrmRidAV.h"
#include "MsgBoxSink.h"
#include "ScreenProvider.h"
#include "UtilStream.h"
#include "WindowBus.h"
#include "WindowFrame.h"
#include "SCProbeStart.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using scprobe::Note;

QString RectText(const QRect& r) {
  return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void Click(QWidget* w) { probe::XClickIn(w, w->rect().center()); }

// Waits (bounded) until the condition holds.

QRect CadRect(WindowHandle cad) {
  const auto info = BusWindowInfo(cad);
  return info ? info->normalRect : QRect();
}

// "1" when both windows are where they should be, else what they are.
QString Where(WindowHandle cad, QWidget* form, const QRect& wantCad, const QRect& wantForm) {
  const bool ok = probe::WaitUntil([&] { return CadRect(cad) == wantCad && form->frameGeometry() == wantForm; }, 8000);
  if (ok) return QStringLiteral("1");
  return QStringLiteral("cad %1 (want %2) form %3 (want %4)")
      .arg(RectText(CadRect(cad)), RectText(wantCad), RectText(form->frameGeometry()), RectText(wantForm));
}

// The button clicked until it shows the state wanted (bounded).
bool Press(QWidget* form, QToolButton* b, bool want) {
  for (int i = 0; i < 3; ++i) {
    form->raise();
    form->activateWindow();
    probe::XdoNow({"windowactivate", QString::number(form->winId())});
    probe::WaitUntil([&] { return form->isActiveWindow(); }, 2000);
    Click(b);
    if (probe::WaitUntil([&] { return b->isChecked() == want; }, 3000)) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: ridav_place_probe WORKDIR RESULT.txt CAD-WINDOW\n");
    return 2;
  }
  const QString resultFile = QString::fromLocal8Bit(argv[2]);
  scprobe::StartCommon(resultFile, 60000);
  const auto write = [](const QString& tail) { scprobe::WriteResult(tail); };
  const QDir work(QString::fromLocal8Bit(argv[1]));
  const TSCEditorFiles files = scprobe::FilesIn(work);
  QStringList lines;
  lines << "IMOB_DATA" << "X 0 0" << "T" << "3" << "1A" << "101" << "4" << "202,17300"
        << "1 500000 400000" << "2 500020 400000" << "3 500020 400020" << "4 500000 400020" << "END" << "0";
  if (!SaveListToFile(lines, files.exchFile, etUnicode)) return 4;
  SetCadWndFromParam(QString::fromLocal8Bit(argv[3]));
  const WindowHandle cad = GetCadWnd();
  TSCStart start;
  start.code = QStringLiteral("GSC");
  auto* form = new TFormRidAV(files, start);
  // A window whose least width is above half the screen (its tool bars
  // flow into more rows, so they set no such width): beside the CAD the
  // editor keeps that width and the CAD gives way.
  form->findChild<QWidget*>(QStringLiteral("PanelBtnDreResize"))->setMinimumWidth(1000);
  form->resize(700, 500);
  form->show();
  if (!probe::WaitFramed(form)) {
    write(QStringLiteral("unframed\n"));
    return 3;
  }
  form->FormActivate();
  probe::WaitReady(form);
  TEditorPlacement* place = form->WinPlacement();
  // The CAD window where its user left it, wider than the editor (its owner
  // moves it and the bus records the rectangle).
  const QRect cadStart(100, 50, 900, 700);
  if (cad) RequestPlaceWindow(cad, cadStart);
  probe::WaitUntil([&] { return cad && CadRect(cad) == cadStart; }, 8000);
  const QRect cad0 = CadRect(cad);
  Note("cad", cad ? RectText(cad0) : QStringLiteral("none"));
  if (!cad || cad0.isEmpty()) {
    write(QStringLiteral("nocad\n"));
    return 6;
  }
  const auto tiling = [&](bool upDown) {
    const QRect before = form->frameGeometry();
    const QRect wa = Screens().MonitorOf(before).workArea;
    const int formFrame = (WindowFrameGeometry(form).width() - form->geometry().width()) / 2;
    return upDown ? TileFormBelowCad(wa, cad0, CadHasWideFrame(cad), 0, before, false, formFrame)
                  : TileFormBesideCad(wa, cad0, CadHasWideFrame(cad), 0, before, false, formFrame,
                                      place->MinWidthBeside());
  };
  for (bool upDown : {true, false}) {
    const QString name = upDown ? QStringLiteral("updown") : QStringLiteral("side");
    QToolButton* b = upDown ? place->ButtonAranjWinUpDown() : place->ButtonAranjWinLeftRight();
    QToolButton* other = upDown ? place->ButtonAranjWinLeftRight() : place->ButtonAranjWinUpDown();
    const QRect before = form->frameGeometry();
    const CadTiling want = tiling(upDown);
    Note(name + "want", RectText(want.cad) + u' ' + RectText(want.form));
    if (!Press(form, b, true)) Note(name, QStringLiteral("notpressed"));
    Note(name, Where(cad, form, want.cad, want.form));
    Note(name + "locked", other->isEnabled() || place->ButtonSetWinLeft()->isEnabled() ? "0" : "1");
    if (!Press(form, b, false)) Note(name + "back", QStringLiteral("notreleased"));
    Note(name + "back", Where(cad, form, cad0, before));
  }
  // Closing while arranged: the CAD back where it was.
  const CadTiling want = tiling(true);
  if (!Press(form, place->ButtonAranjWinUpDown(), true)) Note("closearranged", QStringLiteral("notpressed"));
  Note("closearranged", Where(cad, form, want.cad, want.form));
  bool closed = false;
  QObject::connect(form, &TFormRidAV::Closed, [&] { closed = true; });
  form->close();
  probe::WaitUntil([&] { return closed; }, 5000);
  Note("closed", closed ? "1" : "0");
  const bool back = probe::WaitUntil([&] { return CadRect(cad) == cad0; }, 8000);
  Note("closecad", back ? QStringLiteral("1") : RectText(CadRect(cad)));
  write(QString());
  return 0;
}
