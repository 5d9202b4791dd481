// The CP editor without the CAD under a real X server, driven as a user does
// (xdotool): a property and its land added with the tree's "+", the land's
// outline typed into the coordinates dialog's grid (name, North, East, the
// arrow keys between cells and rows), "Ok", then Ctrl+S with the work's name
// typed into the save dialog.
//   gencp_coords_probe VUD.ini LANG.lng WORK.cpxml OUT.png RESULT.txt
// RESULT.txt: "step NAME ok|FAILED" lines (the screen of a failed step kept
// as OUT-NAME.png), then "point NAME N E" for each point of the land and
// "modified 0|1".
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <deque>
#include <functional>

#include "FrameImob.h"
#include "FrameImobCoo.h"
#include "FrmGenCP.h"
#include "FrmIntCooParc.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxSink.h"
#include "Parcela.h"
#include "VudGlobals.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

QStringList gLog;
QString gShots;

void Step(const char* name, bool ok) {
  gLog << QStringLiteral("step %1 %2").arg(QLatin1String(name), ok ? QStringLiteral("ok") : QStringLiteral("FAILED"));
  if (!ok) std::fprintf(stderr, "step %s failed\n", name);
  if (!ok && !gShots.isEmpty())
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral("%1-%2.png").arg(gShots, QLatin1String(name)));
}

void ClickIn(QWidget* w, const QPoint& local) {
  QWidget* top = w->window();
  const QPoint at = (QPointF(w->mapTo(top, local)) * w->devicePixelRatioF()).toPoint();
  probe::Xdo({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(top->winId()),
              QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())});
  probe::Xdo({QStringLiteral("click"), QStringLiteral("1")});
}

void Click(QWidget* w) { ClickIn(w, w->rect().center()); }

void Key(const char* key) { probe::Xdo({QStringLiteral("key"), QString::fromLatin1(key)}); }
void Type(const QString& text) { probe::Xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text}); }

std::deque<std::function<void(QWidget*)>> gModal;
bool gInModal = false;

void WatchModals() {
  auto* t = new QTimer(qApp);
  t->setInterval(100);
  QObject::connect(t, &QTimer::timeout, [] {
    if (gInModal || gModal.empty()) return;
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible() || !probe::Framed(m)) return;
    gInModal = true;
    probe::WaitUntil([m] { return m->isActiveWindow() && QApplication::focusWidget() && m->isAncestorOf(QApplication::focusWidget()); },
                     5000);
    auto step = std::move(gModal.front());
    gModal.pop_front();
    step(m);
    gInModal = false;
  });
  t->start();
}

struct TTyped {
  const char *name, *north, *east;
};
const TTyped kPoints[] = {{"P1", "585000", "392000"},
                          {"P2", "585000", "392025"},
                          {"P3", "585040", "392025,5"},
                          {"P4", "585040", "392000"}};

// The coordinates dialog: the first name cell clicked, each point typed
// cell by cell, Down to the next row; "Ok".
void TypeOutline(QWidget* m) {
  auto* d = dynamic_cast<TFormIntCooParc*>(m);
  if (!d) {
    Step("coo-dialog", false);
    return;
  }
  TXStringGrid* g = d->XStringGridCoo;
  ClickIn(g->viewport(), g->CellRect(1, 1).center());
  probe::WaitUntil([g] { return g->hasFocus() || g->isAncestorOf(QApplication::focusWidget()); }, 5000);
  int row = 1;
  for (const TTyped& p : kPoints) {
    if (row > 1) {
      Key("Down");
      probe::WaitUntil([g, row] { return g->Row() == row; }, 5000);
      Key("Home");
      probe::WaitUntil([g] { return g->Col() == 1; }, 5000);
    }
    Type(QString::fromLatin1(p.name));
    Key("Right");
    Type(QString::fromLatin1(p.north));
    Key("Right");
    Type(QString::fromLatin1(p.east));
    Key("Return");
    const int r = row;
    probe::WaitUntil([g, r] { return !g->Cells(3, r).isEmpty() && !g->EditorMode(); }, 5000);
    ++row;
  }
  Step("typed", g->Cells(1, 4) == QLatin1String("P4") && !g->Cells(3, 4).isEmpty());
  Click(d->ButtonOK);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 6) {
    std::fprintf(stderr, "usage: gencp_coords_probe VUD.ini LANG.lng WORK.cpxml OUT.png RESULT.txt\n");
    return 2;
  }
  ui::InstallMsgBoxSink();
  frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[2]));
  if (!frame::LangFile().Loaded()) {
    std::fprintf(stderr, "the language file %s was not read\n", argv[2]);
    return 2;
  }
  frame::LoadCommonLangTexts();
  const QString work = QString::fromLocal8Bit(argv[3]);
  gShots = QString::fromLocal8Bit(argv[4]);
  gShots.chop(4);
  QTemporaryDir prog;
  TCPEditorFiles files;
  files.progDir = prog.path() + u'/';
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = QString::fromLocal8Bit(argv[1]);
  files.exchFile = prog.filePath(QStringLiteral("Plovit.$$$"));
  files.entitiesLsp = prog.filePath(QStringLiteral("Entities.lsp"));
  VudIniFileName = files.optFile;
  auto* form = new TFormGenCP(files, QStringLiteral("GCP"), QString(), QString());
  bool closed = false;
  QObject::connect(form, &TFormGenCP::Closed, [&] { closed = true; });
  form->resize(1366 * 9 / 10, 768 * 9 / 10);
  form->show();
  if (!probe::WaitFramed(form)) {
    std::fprintf(stderr, "the window was not framed\n");
    return 3;
  }
  form->FirstActivation();
  probe::WaitUntil([form] { return form->isActiveWindow(); }, 5000);
  WatchModals();
  TFrameImob* f = form->FrameImob();
  const auto idle = [] { return !QApplication::activeModalWidget() && gModal.empty() && !gInModal; };

  // A property, then its land.
  Click(f->ToolButtonAdd);
  probe::WaitUntil([f] { return f->Imobile().Count() == 1; }, 5000);
  Click(f->ToolButtonAdd);
  probe::WaitUntil([f] { return f->Imobile().Count() == 1 && f->Imobile().GetImobil(0)->GetParcelaTeren(); }, 5000);
  TParcela* land = f->Imobile().Count() ? f->Imobile().GetImobil(0)->GetParcelaTeren() : nullptr;
  Step("land", land && f->FrameImobCoo1->ButtonEditCoo->isVisible() && f->FrameImobCoo1->ButtonEditCoo->isEnabled());
  if (land) {
    gModal.push_back(TypeOutline);
    Click(f->FrameImobCoo1->ButtonEditCoo);
    probe::WaitUntil(idle, 60000);
    probe::WaitUntil([land] { return land->CountPoint() == 4; }, 5000);
    Step("outline", land->CountPoint() == 4);
  }
  // The operation and the work's number a save needs, then Ctrl+S: a new
  // work asks for its name.
  form->findChild<QComboBox*>(QStringLiteral("ComboBoxTipOperCad"))->setCurrentIndex(6);
  form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"))->setText(QStringLiteral("77"));
  gModal.push_back([work](QWidget* m) {
    auto* fd = dynamic_cast<QFileDialog*>(m);
    QLineEdit* name = fd ? fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!name) {
      Step("save-dialog", false);
      std::fprintf(stderr, "instead of the save dialog: %s %s\n", m->metaObject()->className(), qPrintable(m->windowTitle()));
      probe::Xdo({QStringLiteral("key"), QStringLiteral("--window"), QString::number(m->winId()), QStringLiteral("Escape")});
      return;
    }
    probe::Xdo({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    Type(work);
    probe::WaitUntil([name, work] { return name->text() == work; }, 10000);
    Key("Return");
  });
  ClickIn(f->TreeViewImobParc->viewport(), QPoint(4, 4));
  probe::Xdo({QStringLiteral("key"), QStringLiteral("--window"), QString::number(form->winId()), QStringLiteral("ctrl+s")});
  probe::WaitUntil([&] { return idle() && !form->Editor().GetModificat(); }, 60000);
  Step("save", !form->Editor().GetModificat() && QFile::exists(work));
  QApplication::processEvents();
  form->grab().save(QString::fromLocal8Bit(argv[4]));
  if (land)
    for (int i = 0; i < land->CountPoint(); ++i) {
      const TParcPoint p = land->GetPoint(i);
      gLog << QStringLiteral("point %1 %2 %3").arg(p.FNoPt).arg(p.Y, 0, 'f', 3).arg(p.X, 0, 'f', 3);
    }
  gLog << QStringLiteral("modified %1").arg(form->Editor().GetModificat() ? 1 : 0);
  form->close();
  probe::WaitUntil([&] { return closed; }, 10000);
  QFile out(QString::fromLocal8Bit(argv[5]));
  if (!out.open(QIODevice::WriteOnly)) return 4;
  out.write((gLog.join(u'\n') + u'\n').toUtf8());
  return 0;
}
