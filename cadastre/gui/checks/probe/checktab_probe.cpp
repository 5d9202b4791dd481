// Shows the CP message window after a run over a work that gives errors,
// warnings and geometry messages, and saves a picture of it: the look of
// the window under a real X server (Xvfb) at a given resolution.
//   checktab_probe OUT.png [floating|docked] [LANGUAGE.lng]
//   checktab_probe --type OUT.txt SAVED.txt
//   checktab_probe --drop
//     the window floats beside its owner; xdotool takes it by the window
//     manager's title bar, drops it first beside the owner's panel, then over
//     it; prints "AWAY docked x y" and "OVER docked" after each drop.
// The second form types into the window as a user does (xdotool, from a
// script of its own so that the window's dialogs run meanwhile): a click on
// the first line, Ctrl+F with a text and Enter, Ctrl+S with a file name and
// Enter; OUT.txt gets the messages the window went to and its current line.
#include <QApplication>
#include <QMainWindow>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QTreeWidget>

#include <QThread>

#include <cstdio>
#include <functional>

#include "FormCheckTabCP.h"
#include "WindowFrame.h"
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
  QElapsedTimer t;
  t.start();
  while ((!form.isVisible() || plovit::WindowFrameGeometry(&form).size() == form.geometry().size()) && t.elapsed() < 5000) {
    app.processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  form.activateWindow();
  QTreeWidget* tree = form.Tree();
  tree->collapseAll();
  const QPoint first = tree->viewport()->mapToGlobal(tree->visualItemRect(tree->topLevelItem(0)).center());
  const QString script =
      QStringLiteral("sleep 1; xdotool mousemove --sync %1 %2 click 1; sleep 0.5; xdotool key ctrl+f; sleep 1.5; "
                     "xdotool type --delay 80 interiorul; xdotool key Return; sleep 1; xdotool key ctrl+s; "
                     "sleep 2; xdotool type --delay 30 '%3'; sleep 0.5; xdotool key Return")
          .arg(first.x())
          .arg(first.y())
          .arg(QString(saved).replace(QLatin1Char('\''), QStringLiteral("'\\''")));
  QProcess typist;
  typist.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
  // Runs until the list is saved (or 60 s).
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if ((QFileInfo::exists(saved) && typist.state() == QProcess::NotRunning) || t.elapsed() > 60000) app.exit(0);
  });
  poll.start(200);
  app.exec();
  typist.waitForFinished(5000);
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
  WaitFor(app, [] { return false; }, 500);
  const auto drag = [&](const QPoint& to) {
    const QRect frame = plovit::WindowFrameGeometry(&form), inner = form.geometry();
    const QPoint title(frame.left() + frame.width() / 2, frame.top() + std::max(2, (inner.top() - frame.top()) / 2));
    QString script = QStringLiteral("xdotool mousemove --sync %1 %2; sleep 0.3; xdotool mousedown 1; sleep 0.3")
                         .arg(title.x())
                         .arg(title.y());
    for (int k = 1; k <= 8; ++k) {
      const QPoint p = title + (to - title) * k / 8;
      script += QStringLiteral("; xdotool mousemove %1 %2; sleep 0.1").arg(p.x()).arg(p.y());
    }
    script += QStringLiteral("; sleep 0.6; xdotool mouseup 1");
    QProcess mover;
    mover.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    WaitFor(app, [&] { return mover.state() == QProcess::NotRunning; }, 20000);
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
