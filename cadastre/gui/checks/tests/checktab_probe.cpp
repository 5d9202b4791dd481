// Shows the CP message window after a run over a work that gives errors,
// warnings and geometry messages, and saves a picture of it: the look of
// the window under a real X server (Xvfb) at a given resolution.
//   checktab_probe OUT.png [floating|docked] [LANGUAGE.lng]
//   checktab_probe --type OUT.txt SAVED.txt
//   checktab_probe --drop
//     the window floats beside its owner; xdotool takes it by the window
//     manager's title bar, drops it first beside the owner's panel, then over
//     it; prints "AWAY docked x y" and "OVER docked" after each drop.
// The second form types into the window as a user does (xdotool, each key
// once the window answered the one before, its dialogs answered as they open): a click on
// the first line, Ctrl+F, the text typed into the find window, Enter and
// Escape, Ctrl+S with a file name and
// Enter; OUT.txt gets the messages the window went to and its current line.
#include <QApplication>
#include <QMainWindow>
#include <QDockWidget>
#include <QDialog>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QProcess>
#include <QTimer>
#include <QTreeWidget>

#include <QThread>

#include <cstdio>
#include <functional>

#include "FormCheckTabCP.h"
#include "FrmFindReplace.h"
#include "WindowFrame.h"
#include "WindowProbe.h"
#include "LangFile.h"

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

TImobil* Land(uint8_t kind, std::initializer_list<std::pair<double, double>> pts) {
  auto* im = new TImobil;
  im->FImobilType = kind;
  auto* t = new TParcela;
  t->SetIsTeren(true);
  int k = 0;
  for (auto [x, y] : pts) {
    TParcPoint p;
    p.FNoPt = QString::number(++k);
    p.X = x;
    p.Y = y;
    t->AddPoint(p);
  }
  t->SetMinMaxForAllPoints();
  im->Parcele.Add(t);
  return im;
}

void FillWork(TPersonList& pl, TImobile& im) {
  TPerson p;
  p.PersType = pkFizica;
  p.SetLastName(QStringLiteral("Pop"));
  pl.Add(p);
  im.FOperType = 11;
  im.Add(Land(kImobNou, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  im.Add(Land(kImobNou, {{8, 8}, {8, 12}, {12, 12}, {12, 8}}));
}

int TypeIntoWindow(QApplication& app, const QString& out, const QString& saved) {
  namespace probe = plovit::test::probe;
  TPersonList pl;
  TDeedList dl;
  TImobile im;
  FillWork(pl, im);
  TFormCheckTabCP form;
  form.SelFirstErr = false;
  QStringList went;
  form.GoToMsgEvent = [&](bool, const TMsgItem* item) {
    if (item) went << QStringLiteral("GOTO %1").arg(item->MsgNumber);
  };
  form.show();
  form.CheckCP(pl, dl, im, TInfoSuplLucr(), false);
  form.Checker().WaitForWorkers();
  QTreeWidget* tree = form.Tree();
  tree->collapseAll();
  const auto asking = [](const char* cls) {
    QWidget* m = QApplication::activeModalWidget();
    return m && m->isActiveWindow() && m->inherits(cls) ? m : nullptr;
  };
  // Each key is sent once the one before it was answered: the window framed,
  // placed and active, the first line clicked (at its place in the window as
  // the X server has it), Ctrl+F's question answered, the text found, Ctrl+S's
  // file dialog answered; each wait is bounded and names what it waited for.
  const auto failed = [&](const char* what) {
    std::fprintf(stderr, "TIMEOUT waiting for %s\n", what);
    if (QWidget* m = QApplication::activeModalWidget())
      if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
    return false;
  };
  probe::TModalSteps modal;
  const auto run = [&]() -> bool {
    if (!probe::ShowFramed(&form) || !probe::WaitReady(&form)) return failed("the message window to be active");
    const QRect line = tree->visualItemRect(tree->topLevelItem(0));
    probe::XClickIn(tree->viewport(), line.center());
    if (!probe::WaitUntil([&] { return tree->currentItem() == tree->topLevelItem(0) && tree->hasFocus(); }, 15000))
      return failed("the first line to be current after the click");
    // Ctrl+F: the tree's find window; the text typed into it, Enter finds
    // the line, Escape closes the window and gives the message window back.
    probe::XKeyFocused(&form, QStringLiteral("ctrl+f"));
    const auto findWindow = [] { return plovit::ui::FindReplaceDialog(); };
    if (!probe::WaitUntil([&] {
          return findWindow() && findWindow()->isVisible() && findWindow()->isActiveWindow() &&
                 findWindow()->LabeledEditTextToFind->hasFocus();
        }, 20000))
      return failed("the find window with the focus in its text");
    probe::XTypeFocused(findWindow()->LabeledEditTextToFind, QStringLiteral("interiorul"));
    if (!probe::WaitUntil([&] { return findWindow()->LabeledEditTextToFind->text() == QStringLiteral("interiorul"); },
                          15000))
      return failed("the typed text in the find window");
    probe::XKeyFocused(findWindow(), QStringLiteral("Return"));
    if (!probe::WaitUntil([&] {
          return tree->currentItem() && tree->currentItem()->text(0).contains(QStringLiteral("interiorul"));
        }, 20000))
      return failed("the found line after Enter");
    probe::XKeyFocused(findWindow(), QStringLiteral("Escape"));
    if (!probe::WaitUntil([&] { return !findWindow()->isVisible(); }, 15000))
      return failed("the find window closed by Escape");
    form.activateWindow();
    if (!probe::WaitUntil([&] { return form.isActiveWindow(); }, 15000))
      return failed("the message window active again");
    modal.Push([&](QWidget* m) {
      probe::XType(saved);
      probe::XKeyFocused(m, QStringLiteral("Return"));
    }, [](QWidget* m) { return m->inherits("QFileDialog"); });
    probe::XKeyFocused(&form, QStringLiteral("ctrl+s"));
    if (!probe::WaitUntil([&] { return modal.Idle() && QFileInfo::exists(saved) && !asking("QDialog"); }, 20000))
      return failed("the saved list");
    return true;
  };
  (void)app;
  run();
  QFile f(out);
  if (!f.open(QIODevice::WriteOnly)) return 2;
  for (const QString& w : went) f.write((w + QLatin1Char('\n')).toUtf8());
  if (tree->currentItem()) f.write((QStringLiteral("CURRENT ") + tree->currentItem()->text(0) + QLatin1Char('\n')).toUtf8());
  f.close();
  std::printf(QFileInfo::exists(saved) ? "SAVED\n" : "NOT SAVED\n");
  std::fflush(stdout);
  return 0;
}

// Waits (processing events) until done() or the time is up.
bool WaitFor(QApplication& app, const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    app.processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return done();
}

int DropByTitleBar(QApplication& app) {
  QWidget owner;
  owner.setWindowTitle(QStringLiteral("Owner"));
  owner.setGeometry(40, 40, 900, 700);
  auto* panel = new QWidget(&owner);
  panel->setObjectName(QStringLiteral("PanelMsg"));
  panel->setGeometry(0, 400, 900, 300);
  panel->setAutoFillBackground(true);
  owner.show();
  TFormCheckTabCP form;
  if (!form.SetDocking(panel)) return 3;
  form.SetUndocking();
  form.move(1000, 300);
  form.resize(500, 250);
  form.show();
  WaitFor(app, [&] { return form.isVisible() && plovit::WindowFrameGeometry(&form).size() != form.geometry().size(); }, 5000);
  // Placed: the window manager's moves are over when the frame holds still.
  QRect last;
  QElapsedTimer still;
  still.start();
  WaitFor(app, [&] {
    const QRect now = plovit::WindowFrameGeometry(&form);
    if (now != last) last = now, still.restart();
    return still.elapsed() >= 300;
  }, 5000);
  const auto drag = [&](const QPoint& to) {
    const QRect frame = plovit::WindowFrameGeometry(&form), inner = form.geometry();
    const QPoint title(frame.left() + frame.width() / 2, frame.top() + std::max(2, (inner.top() - frame.top()) / 2));
    // One xdotool command at a time (30 s at most), the window answering
    // its events meanwhile; each move awaited: the frame following the
    // pointer (5 s at most), the button let go once it is at its last place.
    const auto xdo = [&](const QStringList& args) {
      QProcess p;
      p.start(QStringLiteral("xdotool"), args);
      if (!WaitFor(app, [&] { return p.state() == QProcess::NotRunning; }, 30000)) {
        std::fprintf(stderr, "TIMEOUT after 30 s: xdotool %s\n", qPrintable(args.join(u' ')));
        p.kill();
        p.waitForFinished(5000);
      }
    };
    // The window's place as the X server has it now (the window hears of
    // the window manager's moves only once they are over).
    const WId id = form.winId();
    const auto place = [&] {
      QProcess p;
      p.start(QStringLiteral("timeout"), {QStringLiteral("10"), QStringLiteral("xdotool"),
                                          QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                                          QString::number(id)});
      p.waitForFinished(15000);
      QPoint at(-1, -1);
      for (const QByteArray& l : p.readAllStandardOutput().split('\n')) {
        if (l.startsWith("X=")) at.setX(l.mid(2).toInt());
        if (l.startsWith("Y=")) at.setY(l.mid(2).toInt());
      }
      return at;
    };
    const QPoint start = place();
    const auto follows = [&](const QPoint& at) {
      if (!form.isWindow() || !form.isVisible()) return true;
      return (place() - (start + at - title)).manhattanLength() <= 3;
    };
    // "--sync" waits for the pointer to move: where it stands already (the
    // last drag left it on the title bar) it would wait out xdotool's own
    // deadline.
    QStringList to0{QStringLiteral("mousemove")};
    if ((QCursor::pos() - title).manhattanLength() > 1) to0 << QStringLiteral("--sync");
    xdo(to0 + QStringList{QString::number(title.x()), QString::number(title.y())});
    xdo({QStringLiteral("mousedown"), QStringLiteral("1")});
    // The window manager takes the first motion past its threshold as the
    // start of the move; the frame follows the motions after it.
    xdo({QStringLiteral("mousemove"), QString::number(title.x() + 12), QString::number(title.y())});
    for (int k = 1; k <= 8; ++k) {
      const QPoint p = title + (to - title) * k / 8;
      xdo({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
      if (!WaitFor(app, [&] { return follows(p); }, 5000)) {
        std::fprintf(stderr, "the frame did not follow the pointer to %d,%d (move %d)\n", p.x(), p.y(), k);
        break;
      }
    }
    xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    WaitFor(app, [&] { return form.IsDocked(); }, 1500);
  };
  const QPoint away = owner.mapToGlobal(QPoint(450, 150));  // over the owner, above its panel
  drag(away);
  std::printf("AWAY %d %d %d\n", form.IsDocked() ? 1 : 0, plovit::WindowFrameGeometry(&form).center().x(),
              plovit::WindowFrameGeometry(&form).center().y());
  drag(panel->mapToGlobal(QPoint(450, 150)));
  std::printf("OVER %d\n", form.IsDocked() && form.parentWidget() == panel ? 1 : 0);
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc >= 2 && QByteArray(argv[1]) == "--drop") return DropByTitleBar(app);
  if (argc >= 4 && QByteArray(argv[1]) == "--type")
    return TypeIntoWindow(app, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  if (argc < 2) {
    std::fprintf(stderr, "usage: checktab_probe OUT.png [floating|docked]\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const bool docked = argc > 2 && QByteArray(argv[2]) == "docked";
  if (argc > 3) plovit::frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[3]));
  TPersonList pl;
  TDeedList dl;
  TImobile im;
  FillWork(pl, im);
  TInfoSuplLucr info;
  QMainWindow main;
  auto* form = new plovit::cadastre::gui::TFormCheckTabCP;
  if (docked) {
    main.resize(900, 500);
    auto* dock = new QDockWidget(form->windowTitle(), &main);
    dock->setWidget(form);
    main.addDockWidget(Qt::BottomDockWidgetArea, dock);
    main.show();
  } else {
    form->show();
  }
  form->CheckCP(pl, dl, im, info, false);
  form->Checker().WaitForWorkers();
  QTimer::singleShot(500, [&] {
    const QPixmap shot = docked ? main.grab() : form->grab();
    const bool ok = shot.save(out);
    if (!ok) std::fprintf(stderr, "checktab_probe: cannot write %s\n", argv[1]);
    app.exit(ok ? 0 : 1);
  });
  return app.exec();
}
