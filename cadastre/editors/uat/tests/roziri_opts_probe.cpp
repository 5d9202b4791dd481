// The UAT editor's configuration and documentation-options buttons under a
// real X server, driven as a user does (xdotool): "Configurare" clicked, the
// dialog pictured at its default size and its controls checked for cuts, a
// new plan scale typed, OK clicked; then "Opţiuni documente" clicked, the
// dialog pictured and checked, Escape closes it; the find dialog opened with
// Ctrl+F, "Ieşire" clicked twice (the dialog closes, then the editor).
//   roziri_opts_probe PROGDIR WORK.UATxml CFG.png OPT.png RESULT.txt LANG.lng
// RESULT.txt: "cfg NAME", "cfgcut ...", "cfgok 0|1", "opt NAME", "optcut ...",
// "optok 0|1", "exit FCSE" (find shown, find closed, editor stayed, editor
// closed: 0|1 each).
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

#include "FrmFindReplace.h"
#include "FrmRozIRI.h"
#include "LangFile.h"
#include "UATProbeStart.h"
#include "WindowProbe.h"

using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;
namespace up = plovit::cadastre::gui::uatprobe;

namespace {

void OptsKey(QWidget* w, const char* key) { up::Key(w, QString::fromLatin1(key)); }

// The page that holds w made the current one of its page holders, as the
// user does by choosing that page.
void ShowPageOf(QWidget* w) {
  for (QWidget* child = w, *p = w->parentWidget(); p; child = p, p = p->parentWidget()) {
    if (auto* s = qobject_cast<QStackedWidget*>(p)) s->setCurrentWidget(child);
    if (auto* t = qobject_cast<QTabWidget*>(p)) t->setCurrentWidget(child);
  }
}

// Controls inside a scrolling page are not cut: the page scrolls to them.
bool InScrollArea(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<QScrollArea*>(p)) return true;
  return false;
}

// A click on a button placed by its own window (xdotool's window-relative
// move, right even when the toolkit's idea of the window's place lags behind
// the window manager's); a click the button never saw (its window still
// being activated) is given again, up to three times. Whether it was seen.
bool OptsClickInWindow(QToolButton* w) {
  QWidget* top = w->window();
  int pressed = 0, clicked = 0;
  const auto onPress = QObject::connect(w, &QToolButton::pressed, [&] { ++pressed; });
  const auto onClick = QObject::connect(w, &QToolButton::clicked, [&] { ++clicked; });
  for (int attempt = 0; attempt < 3 && clicked == 0; ++attempt) {
    top->activateWindow();
    probe::WaitUntil([&] { return top->isActiveWindow(); }, 10000);
    const QPoint at = (QPointF(w->mapTo(top, w->rect().center())) * w->devicePixelRatioF()).toPoint();
    probe::XdoNow(QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(top->winId())} +
                  probe::MoveSync(w, w->rect().center()) + QStringList{QString::number(at.x()), QString::number(at.y())});
    probe::XdoNow({QStringLiteral("click"), QStringLiteral("1")});
    probe::WaitUntil([&] { return clicked > 0; }, 3000);
    if (clicked == 0)
      std::fprintf(stderr, "the click on %s was not seen (pressed %d)\n", qPrintable(w->objectName()), pressed);
  }
  QObject::disconnect(onPress);
  QObject::disconnect(onClick);
  return clicked > 0;
}

// Runs the click of a button that opens a modal dialog; step gets the
// dialog once it is framed. The name of the dialog seen.
QString DriveModal(QToolButton* button, const std::function<void(QWidget*)>& step) {
  QString seen = QStringLiteral("none");
  bool inStep = false, done = false;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (inStep || done) return;
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || !probe::Framed(w)) return;
    inStep = true;
    seen = w->objectName();
    probe::WaitReady(w);
    step(w);
    done = true;
    inStep = false;
  });
  look.start(100);
  up::Click(button);
  up::WaitFor("the dialog's steps and its close", [&] { return done && !QApplication::activeModalWidget(); }, 30000);
  look.stop();
  return seen;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 7) {
    std::fprintf(stderr, "usage: roziri_opts_probe PROGDIR WORK.UATxml CFG.png OPT.png RESULT.txt LANG.lng\n");
    return 2;
  }
  plovit::frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[6]));
  const QString prog = QString::fromLocal8Bit(argv[1]);
  TUATEditorFiles files;
  files.iniFile = prog + QStringLiteral("/Plovit.ini");
  files.optFile = prog + QStringLiteral("/VUD.ini");
  files.cfgFile = prog + QStringLiteral("/Plovit.cfg");
  files.progDir = prog + u'/';
  TUATStart start;
  start.code = QStringLiteral("/UA");
  start.file = QString::fromLocal8Bit(argv[2]);
  auto* form = new TFormRozIRI(files, start);
  form->StartProgram = [](const QStringList&) { return true; };
  if (!up::OpenEditor(form)) return 3;

  // ---- the configuration: a new plan scale typed, OK.
  QString cfgCut;
  bool cfgOk = false;
  auto* cfgButton = form->findChild<QToolButton*>(QStringLiteral("ToolButtonCfgOpt"));
  const QString cfg = !cfgButton ? QStringLiteral("none") : DriveModal(cfgButton, [&](QWidget* d) {
    cfgCut = probe::CutChildren(d, InScrollArea).join(u',');
    up::Shot(d, QString::fromLocal8Bit(argv[3]));
    auto* scale = d->findChild<QLineEdit*>(QStringLiteral("EditRealScara"));
    auto* ok = d->findChild<QPushButton*>(QStringLiteral("ButtonOK"));
    if (!scale || !ok) {
      OptsKey(d, "Escape");
      return;
    }
    ShowPageOf(scale);
    probe::WaitUntil([&] { return scale->isVisible(); }, 3000);
    up::Click(scale);
    up::WaitFor("the plan scale focused", [&] { return scale->hasFocus() && d->isActiveWindow(); }, 10000);
    OptsKey(d, "ctrl+a");
    up::WaitFor("the plan scale selected", [&] { return scale->selectedText() == scale->text(); }, 5000);
    up::Type(d, QStringLiteral("2000"), 60);
    probe::WaitUntil([&] { return scale->text() == QStringLiteral("2000"); }, 5000);
    std::fprintf(stderr, "scale typed: %s\n", qPrintable(scale->text()));
    cfgOk = scale->text() == QStringLiteral("2000");
    up::Click(ok);
  });
  std::fprintf(stderr, "configuration: %s, cut [%s]\n", qPrintable(cfg), qPrintable(cfgCut));
  up::WaitKeyFocus(form);

  // ---- the documentation options: pictured, Escape.
  QString optCut;
  auto* optButton = form->findChild<QToolButton*>(QStringLiteral("ToolButtonOptVUD"));
  const QString opt = !optButton ? QStringLiteral("none") : DriveModal(optButton, [&](QWidget* d) {
    optCut = probe::CutChildren(d, InScrollArea).join(u',');
    up::Shot(d, QString::fromLocal8Bit(argv[4]));
    QTimer::singleShot(0, [p = QPointer<QWidget>(d)] {
      if (p) OptsKey(p, "Escape");
    });
  });
  std::fprintf(stderr, "options: %s, cut [%s]\n", qPrintable(opt), qPrintable(optCut));
  if (QWidget* w = QApplication::activeModalWidget()) {
    OptsKey(w, "Escape");
    up::WaitFor("the dialog to close", [] { return !QApplication::activeModalWidget(); }, 10000);
  }
  form->Editor().SetClean();

  // ---- "Ieşire" with the find dialog (Ctrl+F) shown: the first click
  // closes the dialog only, the second the editor.
  up::WaitKeyFocus(form);
  OptsKey(form, "ctrl+f");
  probe::WaitUntil([] { return plovit::ui::FindReplaceDialog() && plovit::ui::FindReplaceDialog()->isVisible(); }, 10000);
  const bool findShown = plovit::ui::FindReplaceDialog() && plovit::ui::FindReplaceDialog()->isVisible();
  // Framed and placed, and the keys of Ctrl+F all served before the mouse
  // moves: the X server has the keys released (a key held on a loaded
  // machine repeats and would open the dialog again).
  if (findShown) probe::WaitReady(plovit::ui::FindReplaceDialog());
  up::WaitFor("the keys of Ctrl+F released", [] { return QApplication::queryKeyboardModifiers() == Qt::NoModifier; }, 10000);
  probe::SyncX();
  int shows = 0;
  struct TShowCount : QObject {
    int* n;
    explicit TShowCount(int* c) : n(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show) ++*n;
      return false;
    }
  } showCount(&shows);
  if (findShown) plovit::ui::FindReplaceDialog()->installEventFilter(&showCount);
  auto* exitButton = form->findChild<QToolButton*>(QStringLiteral("SizeButtonExit"));
  // The find dialog is moved clear of the exit button first: placed over it,
  // it would take the click meant for the button.
  if (findShown && exitButton) {
    QWidget* fd = plovit::ui::FindReplaceDialog();
    const QRect button(exitButton->mapToGlobal(QPoint(0, 0)), exitButton->size());
    const QRect screen = form->screen()->availableGeometry();
    const QSize size = fd->frameGeometry().size();
    const QPoint corners[] = {screen.topLeft(), QPoint(screen.right() - size.width(), screen.top()),
                              QPoint(screen.left(), screen.bottom() - size.height()),
                              QPoint(screen.right() - size.width(), screen.bottom() - size.height())};
    for (const QPoint& c : corners)
      if (!QRect(c, size).intersects(button.adjusted(-20, -20, 20, 20))) {
        fd->move(c);
        break;
      }
    probe::WaitUntil([&] { return !fd->frameGeometry().intersects(button); }, 5000);
    up::WaitStill(fd);
  }
  bool findClosed = false, stayed = false, closed = false;
  if (exitButton) {
    OptsClickInWindow(exitButton);
    probe::WaitUntil([] { return !plovit::ui::FindReplaceDialog() || !plovit::ui::FindReplaceDialog()->isVisible(); }, 10000);
    findClosed = !plovit::ui::FindReplaceDialog() || !plovit::ui::FindReplaceDialog()->isVisible();
    // A close of the editor asked by the same click would come with its events.
    probe::SyncX();
    stayed = form->isVisible();
    OptsClickInWindow(exitButton);
    probe::WaitUntil([&] { return !form->isVisible(); }, 10000);
    closed = !form->isVisible();
  }
  std::fprintf(stderr, "exit: find %d closed %d stayed %d, editor closed %d; the dialog shown again %d times\n",
               findShown, findClosed, stayed, closed, shows);
  if (plovit::ui::FindReplaceDialog()) plovit::ui::FindReplaceDialog()->removeEventFilter(&showCount);
  if (form->isVisible()) form->close();
  QFile out(QString::fromLocal8Bit(argv[5]));
  if (!out.open(QIODevice::WriteOnly)) return 4;
  out.write(QStringLiteral("cfg %1\ncfgcut %2\ncfgok %3\nopt %4\noptcut %5\nexit %6%7%8%9\n")
                .arg(cfg, cfgCut)
                .arg(cfgOk ? 1 : 0)
                .arg(opt, optCut)
                .arg(int(findShown))
                .arg(int(findClosed))
                .arg(int(stayed))
                .arg(int(closed))
                .toUtf8());
  return 0;
}
