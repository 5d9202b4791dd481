// The two views of the limits window under a real X server, driven as a user
// does (xdotool): the limits window floating over a table of a UAT limit
// (with a described side) and a tarla limit without an outline; its
// "Vizualizare" button opens the limits view, whose "Măriţi" tool button and
// a click in the drawing zoom in, "Arată tot desenul" shows the whole drawing
// again and Escape shuts it; its "Tarla" button, with the properties of tarla
// 7 given as the editor's search gives them, opens the parcel view, zoomed
// out there with "Micşoraţi" and a click, and "Salvaţi limita" clicked: the
// tarla row takes the joined outline, and the limits are written to a UAT
// work for an independent reader.
//   viewlim_probe DIR SHOTS_PREFIX RESULT.txt
// RESULT.txt: "view 0|1", "viewtitle ...", "zoomin R" and "zoomall R" (the
// drawing's width over the first), "viewclosed 0|1", "parc 0|1",
// "parctitle ...", "buttons ...", "zoomout R", "saved 0|1", "cut ...".
#include <QApplication>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <functional>

#include "CodesVUD.h"
#include "Draw2D.h"
#include "FileUAT.h"
#include "FilterImob.h"
#include "FormLimUAT.h"
#include "FormViewLim.h"
#include "FrameViewPnt.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgBoxSink.h"
#include "Parcela.h"
#include "UATLimits.h"
#include "UATProbeStart.h"
#include "VecLimUAT.h"
#include "VudGlobals.h"
#include "WindowProbe.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;
namespace up = plovit::cadastre::gui::uatprobe;

namespace {

std::unique_ptr<TParcela> Rect(double x0, double y0, double x1, double y1) {
  auto p = std::make_unique<TParcela>();
  for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) p->AddPoint(x, y);
  p->SetMinMaxForAllPoints();
  return p;
}

TImobil* Land(const char* id, double x0, double y0, double x1, double y1) {
  auto* im = new TImobil;
  im->FIdTeren = QLatin1String(id);
  auto p = Rect(x0, y0, x1, y1);
  p->SetIsTeren(true);
  im->Parcele.Add(p.release());
  return im;
}

// The dialog framed, still for 300 ms, active, and loaded.
bool Ready(QWidget* w, const std::function<bool()>& loaded = {}) {
  QElapsedTimer still;
  still.start();
  QRect last;
  return up::WaitFor("the view to be framed, still and active", [&] {
    const QRect f = w->frameGeometry();
    if (f != last) last = f, still.restart();
    if (!w->isActiveWindow()) w->activateWindow();
    return probe::Framed(w) && still.elapsed() >= 300 && w->isActiveWindow() && (!loaded || loaded());
  }, 20000);
}

// The width of the drawing the view shows, in drawing units.
double Width(TFrameViewPnt* f) {
  const double k = f->Draw2D1->ScaleFactor();
  return k > 0 ? f->Draw2D1->width() / k : 0;
}

// A tool button of the floating bar clicked: the pointer brought over its
// place first (the bar shows itself again there once it has hidden).
void ClickTool(TFrameViewPnt* f, QToolButton* b) {
  up::MoveTo(f, b->geometry().center() + f->ToolBarView->pos());
  up::WaitFor("the tool bar to show", [b] { return b->isVisible(); }, 10000);
  up::Click(b);
}

// A tool checked, then a click in the middle of the drawing; the new width
// of the drawing over the old once it changed.
double ZoomByClick(TFrameViewPnt* f, QToolButton* tool) {
  const double before = Width(f);
  ClickTool(f, tool);
  up::WaitFor("the zoom mode", [f] { return f->Draw2D1->ViewMode() != plovit::vmReady; }, 10000);
  up::Click(f->Draw2D1, f->Draw2D1->rect().center());
  up::WaitFor("the drawing to zoom", [f, before] { return std::abs(Width(f) - before) > before * 0.01; }, 10000);
  return Width(f) / before;
}

// The mouse presses the program's widgets get: where a click went.
struct TPressWatch : QObject {
  TPressWatch() { qApp->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress && o->isWidgetType())
      Seen << (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
    return false;
  }
  QStringList Seen;
};

QString Cut(QWidget* w) {
  return probe::CutChildren(w, [](QWidget* c) {
           return c->parentWidget()->inherits("QAbstractScrollArea") ||
                  c->objectName() == QLatin1String("qt_scrollarea_viewport");
         }).join(u',');
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plovit::ui::InstallMsgBoxSink();
  if (argc < 4) {
    std::fprintf(stderr, "usage: viewlim_probe DIR SHOTS_PREFIX RESULT.txt\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const QString prefix = QString::fromLocal8Bit(argv[2]);
  IsSystematicMode = true;

  TFormLimUAT lim;
  lim.IniFile = QDir(dir).filePath(QStringLiteral("Plovit.ini"));
  lim.UATName = QStringLiteral("Sat");
  lim.SectorTableEmpty = [] { return false; };
  lim.FGetSirutaForLim = [](int& j, int32_t& s) { j = 0, s = 0; };
  TMemRowStore& s = lim.Store();
  while (s.RowCount() < 3) s.InsertRow(s.RowCount());
  TVecLimUAT vec;
  vec.SetCountVecNumeUAT(1);
  vec.SetVecNumeUAT(0, QStringLiteral("Dej"));
  vec.SetCountVecLatUAT(1);
  vec.SetVecLatUAT(0, {0, 1, 0});
  s.SetCell(kLimColHandle, 1, QStringLiteral("1F"));
  s.SetCell(kLimColDesc, 1, QStringLiteral("Limita UAT"));
  s.SetCell(kLimColKind, 1, CodeText(ctLimitType, 0, 0));
  s.SetCell(kLimColVec, 1, WriteVecLimCellUAT(vec));
  s.SetOutline(1, Rect(0, 0, 10000, 10000));
  s.SetCell(kLimColDesc, 2, QStringLiteral("Tarla 7"));
  s.SetCell(kLimColKind, 2, CodeText(ctLimitType, 2, 0));
  s.SetCell(kLimColVec, 2, QStringLiteral("7"));
  // The criteria as the criteria dialog gives them, the properties as the
  // editor's search of its sectors finds them: two adjacent parcels.
  lim.AskTarlaFilter = [](TFilterImobTarla& f) {
    f.LstNrTarla = {QStringLiteral("7")};
    return true;
  };
  lim.FCheckFilterImob = [](const TFilterImobTarla&, TImobile& found) {
    found.Add(Land("101", 2000, 2000, 2030, 2040));
    found.Add(Land("102", 2030, 2000, 2080, 2040));
    return true;
  };

  plovit::test::probe::TProbeLog log(prefix + QStringLiteral("-failed.png"));
  if (!probe::ShowFramed(&lim)) return 3;
  probe::WaitReady(&lim);
  up::WaitStill(&lim);

  // The limits view from its button.
  up::Click(lim.Button(QStringLiteral("ToolButtonViewLim")));
  TFormViewLim* view = nullptr;
  probe::WaitUntil([&] {
    view = lim.findChild<TFormViewLim*>();
    return view != nullptr;
  }, 10000);
  const bool viewShown = view && Ready(view, [view] { return Width(view->FrameViewPnt1) > 0; });
  log << QStringLiteral("view %1").arg(int(viewShown));
  if (viewShown) {
    TFrameViewPnt* f = view->FrameViewPnt1;
    log << QStringLiteral("viewtitle ") + view->windowTitle();
    log << QStringLiteral("viewexit ") + view->ButtonExit->text();
    log << QStringLiteral("cut ") + Cut(view);
    up::Shot(view, prefix + QStringLiteral("-view.png"));
    const double first = Width(f);
    log << QStringLiteral("zoomin %1").arg(ZoomByClick(f, f->ZoomIn), 0, 'f', 3);
    up::Shot(view, prefix + QStringLiteral("-view-zoomed.png"));
    ClickTool(f, f->ZoomAll);
    up::WaitFor("the whole drawing", [f, first] { return std::abs(Width(f) - first) < first * 0.01; }, 10000);
    log << QStringLiteral("zoomall %1").arg(Width(f) / first, 0, 'f', 3);
    up::Key(view, QStringLiteral("Escape"));
    log << QStringLiteral("viewclosed %1")
               .arg(int(up::WaitFor("the view to close", [&lim] { return !lim.findChild<TFormViewLim*>(); }, 10000)));
  }

  // The parcel view of the tarla row runs its own loop: driven from a timer.
  lim.activateWindow();
  up::WaitFor("the limits window active", [&lim] { return lim.isActiveWindow(); }, 10000);
  bool parcDone = false;
  QTimer steps;
  QObject::connect(&steps, &QTimer::timeout, [&] {
    auto* parc = dynamic_cast<TFormViewParc*>(QApplication::activeModalWidget());
    if (!parc || parcDone) return;
    parcDone = true;
    steps.stop();
    const bool ready = Ready(parc, [parc] { return parc->HasContur() && Width(parc->FrameViewPnt1) > 0; });
    log << QStringLiteral("parc %1").arg(int(ready));
    if (!ready) {
      parc->reject();
      return;
    }
    TFrameViewPnt* f = parc->FrameViewPnt1;
    log << QStringLiteral("parctitle ") + parc->windowTitle();
    log << QStringLiteral("buttons %1|%2|%3")
               .arg(parc->ButtonSaveLim->text(), parc->ButtonExit->text())
               .arg(int(parc->ButtonSaveLim->isEnabled()));
    log << QStringLiteral("selecthidden %1").arg(int(f->EntSel->isHidden() && !f->SeparatorVisible()));
    log << QStringLiteral("cut ") + Cut(parc);
    up::Shot(parc, prefix + QStringLiteral("-parc.png"));
    log << QStringLiteral("zoomout %1").arg(ZoomByClick(f, f->ZoomOut), 0, 'f', 3);
    up::Click(parc->ButtonSaveLim);
  });
  steps.start(100);
  lim.Grid()->SetRow(2);
  lim.Grid()->SelectRow(2);
  TPressWatch presses;
  up::Click(lim.Button(QStringLiteral("ToolButtonLimSelTarla")));
  const bool taken = up::WaitFor("the tarla row to take the outline", [&s] { return s.Outline(2) != nullptr; }, 30000);
  steps.stop();
  if (!taken) {
    QToolButton* b = lim.Button(QStringLiteral("ToolButtonLimSelTarla"));
    std::fprintf(stderr, "  the button: enabled %d, at %d,%d; the limits window active %d; presses: %s\n", b->isEnabled(),
                 b->mapToGlobal(b->rect().center()).x(), b->mapToGlobal(b->rect().center()).y(), lim.isActiveWindow(),
                 qPrintable(presses.Seen.join(u',')));
  }
  if (!parcDone) log << QStringLiteral("parc 0");

  // The limits as a UAT work stores them.
  bool saved = false;
  if (taken) {
    TFileUAT u(nullptr, &s);
    plovit::TFileHandle h;
    saved = u.SaveToXmlFile(QDir(dir).filePath(QStringLiteral("Sat.UATxml")), false, false, h);
  }
  log << QStringLiteral("saved %1").arg(int(saved));
  return log.Write(QString::fromLocal8Bit(argv[3])) ? 0 : 4;
}
