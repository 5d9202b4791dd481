// The editors' windows in a fresh program folder under a real X server with
// a window manager, as a user meets them.
// "wheel": the mouse wheel rolled over the panels of every editor (CP,
// multiple cadastre, sector, UAT), as a user scrolls a panel with the
// pointer over its controls: the pointer put over each list box, date, spin
// and number edit in turn (none of them holding the keyboard focus) and the
// wheel turned there. No value may change. The wheel guard is installed as
// the program's start installs it.
// "rows": the UAT, sector, multiple-cadastre and CP editors opened with
// their messages window under the tables (the CP one over the shipped sample
// work: its holders, deeds, coordinates, land and buildings tables); how many
// whole rows each table has room for once the panels around it are scrolled
// to it, whether it is then wholly shown, and whether the window lies on the
// screen. PLOVIT_SCREENSHOTS=folder keeps a picture of the screen per table.
//   editor_panels_probe wheel|rows PROG_DIR WORK_DIR RESULT.txt
// RESULT.txt: "step NAME ok|FAILED", "rolled EDITOR COUNT" (controls rolled
// over), "changed EDITOR CONTROL BEFORE -> AFTER", "rows EDITOR COUNT",
// "window EDITOR X Y W H SCREEN-W SCREEN-H", "cut EDITOR SHOWN of SIZE",
// "sideways EDITOR AREA by PIXELS" (a scroll area round the table scrolls
// sideways), "commands cut N unused PIXELS view H of ALL" (the multiple
// cadastre's command rows), "commandswheel ok|FAILED cut N", "box TEXT".
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>

#include "FrmGenCM.h"
#include "FrmGenCP.h"
#include "FrmRidAV.h"
#include "FrmRozIRI.h"
#include "FormCheckTabCM.h"
#include "FormCheckTabCP.h"
#include "FormCheckTabSC.h"
#include "MsgBoxSink.h"
#include "SCWinOptions.h"
#include "SirutaVUD.h"
#include "SpinEditReal.h"
#include "VudGlobals.h"
#include "WheelGuard.h"
#include "WholeDocProbeKit.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;
using namespace plovit::test::wholedoc;

namespace {

bool IsValueControl(const QWidget* w) {
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const TSpinEditReal*>(w);
}

QString ValueOf(const QWidget* w) {
  if (const auto* c = qobject_cast<const QComboBox*>(w)) return QString::number(c->currentIndex()) + u'|' + c->currentText();
  if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  return QString();
}

QString NameOf(const QWidget* w, int i) {
  return w->objectName().isEmpty() ? QStringLiteral("%1#%2").arg(QLatin1String(w->metaObject()->className())).arg(i)
                                   : w->objectName();
}

// Every value control of the window, shown or not.
QList<QWidget*> ValueControls(QWidget* window) {
  QList<QWidget*> out;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (IsValueControl(w) && w->window() == window) out << w;
  return out;
}

QMap<QString, QString> Values(const QList<QWidget*>& controls) {
  QMap<QString, QString> m;
  for (int i = 0; i < controls.size(); ++i) m.insert(NameOf(controls[i], i), ValueOf(controls[i]));
  return m;
}

// Seen by the program: the wheel's turns that reached it.
int gTurns = 0;
class TTurnCount : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Wheel && o->isWindowType()) ++gTurns;
    return false;
  }
};

// The pointer over each shown control of the window in turn and the wheel
// turned there, the keyboard focus elsewhere (on keep): every value the
// window shows stays as it was.
void RollOver(QWidget* window, QWidget* keep, const QString& editor) {
  window->activateWindow();
  probe::WaitUntil([window] { return window->isActiveWindow(); }, 10000);
  if (keep) {
    keep->setFocus();
    probe::WaitUntil([keep] { return keep->hasFocus(); }, 5000);
  }
  const QList<QWidget*> controls = ValueControls(window);
  const QMap<QString, QString> before = Values(controls);
  int rolled = 0;
  for (int round = 0; round < 2; ++round)
    for (QWidget* w : controls) {
      if (!w->isVisible() || !w->isEnabled() || w->hasFocus() || w->visibleRegion().isEmpty()) continue;
      const QRect shown = w->visibleRegion().boundingRect();
      // The wheel turned down on the first pass, up on the second.
      const int turns = gTurns;
      probe::XButtonIn(w, shown.center(), round == 0 ? 5 : 4);
      probe::WaitUntil([turns] { return gTurns > turns; }, 5000);
      ++rolled;
      const QMap<QString, QString> now = Values(controls);
      for (auto it = before.begin(); it != before.end(); ++it)
        if (now.value(it.key()) != it.value())
          Note(QStringLiteral("changed"), editor + u' ' + it.key() + u' ' + it.value() + QStringLiteral(" -> ") + now.value(it.key()));
      if (now != before) {
        Step(qPrintable(editor), false);
        return;
      }
    }
  Note(QStringLiteral("rolled"), editor + u' ' + QString::number(rolled));
  Step(qPrintable(editor), rolled > 0);
}

// The part of w its window shows: its rectangle clipped by each of its
// ancestors' and by the window's.
QRect ShownRect(const QWidget* w) {
  const QWidget* top = w->window();
  QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
    r &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
  return r & top->rect();
}

// The whole rows the editor's table has room for, with the messages window
// under it, once the panels around the table are scrolled to it as a user
// scrolls them; whether the table is then wholly shown, and the window's
// place against the screen's.
void NoteRows(QWidget* window, TXStringGrid* grid, const QString& editor) {
  if (!grid) {
    Note(QStringLiteral("missing"), editor);
    Step(qPrintable(editor), false);
    return;
  }
  probe::WaitUntil([grid] { return grid->isVisible() && grid->height() > 0; }, 10000);
  // The window's client does not scroll sideways: the window was given the
  // width its panels need (as far as the screen has it).
  for (QWidget* p = grid->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p); area && area->horizontalScrollBar()->maximum() > 0)
      Note(QStringLiteral("sideways"), QStringLiteral("%1 %2 by %3")
                                           .arg(editor, area->objectName())
                                           .arg(area->horizontalScrollBar()->maximum()));
  for (QWidget* p = grid->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(grid)) {
      area->ensureWidgetVisible(grid, 0, 0);
      QApplication::processEvents();
    }
  // The window's fitting runs from its event queue (later on a loaded
  // machine): the table is measured once it has settled.
  probe::WaitUntil([&] { return ShownRect(grid).size() == grid->size(); }, 3000);
  probe::SyncX();
  Note(QStringLiteral("rows"), editor + u' ' + QString::number(grid->WholeRowsRoom()));
  const QRect frame = window->frameGeometry();
  const QRect screen = window->screen()->availableGeometry();
  Note(QStringLiteral("window"), QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                     .arg(editor)
                                     .arg(frame.x())
                                     .arg(frame.y())
                                     .arg(frame.width())
                                     .arg(frame.height())
                                     .arg(screen.width())
                                     .arg(screen.height()));
  // The table wholly shown in its window.
  const QRect shown = ShownRect(grid);
  if (shown.size() != grid->size())
    Note(QStringLiteral("cut"), QStringLiteral("%1 %2x%3 of %4x%5")
                                    .arg(editor)
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(grid->width())
                                    .arg(grid->height()));
  Step(qPrintable(editor), shown.size() == grid->size());
  if (const QString shots = qEnvironmentVariable("PLOVIT_SCREENSHOTS"); !shots.isEmpty())
    window->screen()->grabWindow(0).save(QStringLiteral("%1/rows-%2-%3.png")
                                             .arg(shots, editor, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"))));
}

// The multiple cadastre's command rows over the table: how many of their
// buttons are cut by the box's edge at the top of the rows and once the
// wheel has turned over a button, the blank strip the box keeps under its
// rows, and whether the wheel scrolls the rows.
void NoteCommandRows(QWidget* window) {
  auto* box = window->findChild<QScrollArea*>(QStringLiteral("ScrollBoxCommands"));
  if (!box) {
    Note(QStringLiteral("missing"), QStringLiteral("ScrollBoxCommands"));
    return;
  }
  const auto buttons = [box] {
    QList<QToolButton*> out;
    for (QToolButton* b : box->widget()->findChildren<QToolButton*>())
      if (b->isVisibleTo(box->widget())) out << b;
    return out;
  };
  const auto cut = [&] {
    int n = 0;
    const QRect view = box->viewport()->rect();
    for (QToolButton* b : buttons()) {
      const QRect r(b->mapTo(box->viewport(), QPoint(0, 0)), b->size());
      if (view.intersects(r) && !view.contains(r)) ++n;
    }
    return n;
  };
  probe::SyncX();
  QScrollBar* bar = box->verticalScrollBar();
  Note(QStringLiteral("commands"), QStringLiteral("cut %1 unused %2 view %3 of %4")
                                       .arg(cut())
                                       .arg(box->height() - box->viewport()->height())
                                       .arg(box->viewport()->height())
                                       .arg(box->widget()->height()));
  if (bar->maximum() <= 0) return;
  // The wheel turned down over the first button in view.
  QToolButton* over = nullptr;
  for (QToolButton* b : buttons())
    if (!over && box->viewport()->rect().contains(QRect(b->mapTo(box->viewport(), QPoint(0, 0)), b->size()))) over = b;
  if (!over) return;
  probe::XButtonIn(over, over->rect().center(), 5);
  const bool moved = probe::WaitUntil([bar] { return bar->value() > bar->minimum(); }, 5000);
  probe::SyncX();
  // The rows come to rest at a line's top (a wheel's turn may arrive in steps).
  probe::WaitUntil([&] { return cut() == 0; }, 3000);
  Note(QStringLiteral("commandswheel"), QStringLiteral("%1 cut %2").arg(moved ? QStringLiteral("ok") : QStringLiteral("FAILED")).arg(cut()));
  Note(QStringLiteral("commandsat"), QStringLiteral("%1 of %2 view %3").arg(bar->value()).arg(bar->maximum()).arg(box->viewport()->height()));
}

void Close(QWidget* w);

void RowsOfTables(const QDir& prog, const QDir& work, const TCPEditorFiles& cpFiles) {
  {
    TUATEditorFiles files;
    files.progDir = prog.absolutePath() + u'/';
    files.iniFile = cpFiles.iniFile;
    files.optFile = cpFiles.optFile;
    files.exchFile = cpFiles.exchFile;
    files.cfgFile = cpFiles.cfgFile;
    TUATStart start;
    start.code = QStringLiteral("/UA");
    auto* form = new TFormRozIRI(files, start);
    if (!probe::ShowFramed(form, [form] { form->FirstActivation(); })) return;
    probe::WaitReady(form);
    form->OpenCheckWindow();
    probe::WaitUntil([form] { return form->FormCheck() && form->FormCheck()->isVisible(); }, 10000);
    NoteRows(form, form->Grid(), QStringLiteral("uat"));
    Close(form);
  }
  {
    const QString sample = work.filePath(QStringLiteral("Sector rows.SCxml"));
    QFile::copy(prog.filePath(QStringLiteral("Samples/Sector exemplu.SCxml")), sample);
    TSCEditorFiles files;
    files.iniFile = cpFiles.iniFile;
    files.optFile = cpFiles.optFile;
    files.exchFile = cpFiles.exchFile;
    TSCStart start;
    start.code = QStringLiteral("/SC");
    start.file = sample;
    auto* sc = new TFormRidAV(files, start);
    if (!probe::ShowFramed(sc, [sc] { probe::WaitPlacedWork(sc); })) return;
    probe::WaitUntil([sc] { return sc->FormCheck() && sc->FormCheck()->isVisible(); }, 10000);
    NoteRows(sc, sc->Grid(), QStringLiteral("sector"));
    Close(sc);
  }
  {
    TCMEditorFiles files;
    files.iniFile = cpFiles.iniFile;
    files.optFile = cpFiles.optFile;
    files.exchFile = cpFiles.exchFile;
    auto* cm = new TFormGenCM(files, QStringLiteral("/CM"), QString());
    if (!probe::ShowFramed(cm, [cm] { cm->FirstActivation(); })) return;
    probe::WaitReady(cm);
    cm->OpenCheckWindowCM();
    probe::WaitUntil([cm] { return cm->CheckWindow() && cm->CheckWindow()->isVisible(); }, 10000);
    NoteRows(cm, cm->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc")), QStringLiteral("multicad"));
    NoteCommandRows(cm);
    Close(cm);
  }
  {
    auto* cp = new TFormGenCP(cpFiles, QStringLiteral("/CP"), prog.filePath(QStringLiteral("Samples/Lucrare CP exemplu.cpxml")),
                              QString());
    if (!probe::ShowFramed(cp, [cp] { probe::WaitPlacedWork(cp); })) return;
    cp->ShowCheckWindow(false, nullptr);
    probe::WaitUntil([cp] { return cp->CheckWindow() && cp->CheckWindow()->isVisible(); }, 10000);
    for (const char* name : {"XStringGridPers", "XStringGridActe", "XStringGridCoo", "XStringGridTeren", "XStringGridConstr"})
      NoteRows(cp, cp->findChild<TXStringGrid*>(QLatin1String(name)), QStringLiteral("cp-") + QLatin1String(name));
    Close(cp);
  }
}

void Close(QWidget* w) {
  Note(QStringLiteral("closing"), w->windowTitle());
  w->close();
  probe::WaitUntil([w] { return !w->isVisible(); }, 10000);
  delete w;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 5) {
    std::fprintf(stderr, "usage: editor_panels_probe wheel|rows PROG_DIR WORK_DIR RESULT.txt\n");
    return 2;
  }
  const bool rows = QString::fromLocal8Bit(argv[1]) == QStringLiteral("rows");
  const QDir prog(QString::fromLocal8Bit(argv[2]));
  const QDir work(QString::fromLocal8Bit(argv[3]));
  probe::TProbeLog log(QString::fromLocal8Bit(argv[4]).replace(QStringLiteral(".txt"), QStringLiteral(".png")));
  gLog = &log;
  const auto finish = [&](int rc) {
    log.Write(QString::fromLocal8Bit(argv[4]));
    std::fflush(stderr);
    std::_Exit(rc);
  };
  QTimer::singleShot(240000, [&] {
    Note(QStringLiteral("timeout"), QStringLiteral("240 s"));
    finish(5);
  });
  // As the program's start: its message boxes, the wheel guard.
  ui::InstallMsgBoxSink();
  ui::GuardWheelOfValueControls(qApp);
  app.installEventFilter(new TTurnCount);
  QDir::setCurrent(prog.path());
  if (!probe::StartLanguage(prog.filePath(QStringLiteral("Plovit-romana.lng")))) return 2;
  const TCPEditorFiles cpFiles = SetUpFiles(prog, 0);
  if (!LoadVocabRegisters(prog.absolutePath())) Note(QStringLiteral("registers"), QStringLiteral("missing"));
  // The UAT picked is a change of the work: not kept when the window closes.
  const TBoxWatch watch({{{QString::fromUtf8("Salvăm în fişier?")}, "save-question", {QStringLiteral("Nu"), QStringLiteral("No")}, {}}});

  if (rows) {
    RowsOfTables(prog, work, cpFiles);
    finish(0);
  }
  // The UAT work panel, the county and the UAT picked from their lists.
  {
    TUATEditorFiles files;
    files.progDir = prog.absolutePath() + u'/';
    files.iniFile = cpFiles.iniFile;
    files.optFile = cpFiles.optFile;
    files.exchFile = cpFiles.exchFile;
    files.cfgFile = cpFiles.cfgFile;
    TUATStart start;
    start.code = QStringLiteral("/UA");
    auto* form = new TFormRozIRI(files, start);
    if (!probe::ShowFramed(form, [form] { form->FirstActivation(); })) finish(3);
    probe::WaitReady(form);
    form->SetOptPanelOpen(true, false);
    auto* county = form->findChild<QComboBox*>(QStringLiteral("ComboBoxJud"));
    auto* uat = form->findChild<QComboBox*>(QStringLiteral("ComboBoxTeritAdm"));
    probe::WaitUntil([county] { return county && county->isVisible(); }, 10000);
    const bool picked = county && PickFromList(county, QStringLiteral("CLUJ")) && uat &&
                        probe::WaitUntil([uat] { return uat->count() > 1; }, 5000) &&
                        PickFromList(uat, QString::fromUtf8("FLOREŞTI"));
    Step("uat-picked", picked);
    RollOver(form, form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr")), QStringLiteral("uat"));
    form->Editor().SetClean();
    Close(form);
  }
  // The sector's work panel over a copy of the shipped sample.
  {
    const QString sample = work.filePath(QStringLiteral("Sector exemplu.SCxml"));
    QFile::copy(prog.filePath(QStringLiteral("Samples/Sector exemplu.SCxml")), sample);
    TSCEditorFiles files;
    files.iniFile = cpFiles.iniFile;
    files.optFile = cpFiles.optFile;
    files.exchFile = cpFiles.exchFile;
    TSCStart start;
    start.code = QStringLiteral("/SC");
    start.file = sample;
    auto* sc = new TFormRidAV(files, start);
    if (!probe::ShowFramed(sc, [sc] { probe::WaitPlacedWork(sc); })) finish(3);
    sc->Options().SetOptPanelOpen(true, false);
    probe::WaitUntil([sc] { return sc->Options().OptPanelOpen(); }, 10000);
    RollOver(sc, sc->findChild<QLineEdit*>(QStringLiteral("EditNrLucr")), QStringLiteral("sector"));
    Close(sc);
  }
  // The multiple cadastre's work panel.
  {
    TCMEditorFiles files;
    files.iniFile = cpFiles.iniFile;
    files.optFile = cpFiles.optFile;
    files.exchFile = cpFiles.exchFile;
    auto* cm = new TFormGenCM(files, QStringLiteral("/CM"), QString());
    if (!probe::ShowFramed(cm, [cm] { cm->FirstActivation(); })) finish(3);
    probe::WaitReady(cm);
    if (!cm->OptPanelOpen()) XClick(cm->findChild<QToolButton*>(QStringLiteral("ImageMenu")));
    probe::WaitUntil([cm] { return cm->OptPanelOpen(); }, 10000);
    RollOver(cm, cm->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc")), QStringLiteral("multicad"));
    Close(cm);
  }
  // The CP editor over the shipped sample work: its property's panels.
  {
    auto* cp = new TFormGenCP(cpFiles, QStringLiteral("/CP"), prog.filePath(QStringLiteral("Samples/Lucrare CP exemplu.cpxml")),
                              QString());
    if (!probe::ShowFramed(cp, [cp] { probe::WaitPlacedWork(cp); })) finish(3);
    QLineEdit* keep = nullptr;
    for (QLineEdit* e : cp->findChildren<QLineEdit*>())
      if (!keep && e->isVisible() && e->isEnabled() && !IsValueControl(e->parentWidget())) keep = e;
    RollOver(cp, keep, QStringLiteral("cp"));
    Close(cp);
  }
  finish(0);
}
