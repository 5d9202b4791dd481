// The property frame's test host under a real X server.
//   frame_imob_probe LANGUAGE_FILE plain|sys PNG_FILE
// Shows the host over the fixture work (a systematic work with "sys") at its
// default size and reports, for each named label, button and box, whether it
// is visible, inside the window and wide enough for its text, and the text
// ("CONTROL name visible inside fits text"), then "WINDOW w h"; saves the PNG.
//   frame_imob_probe --type OUT_FILE
// Under a window manager: clicks the tarla cell of the first land row, types
// "5;6" and Enter with xdotool, walks the focus with Tab from the tree, selects
// the second property with the Down key and adds a property with the add
// button; writes what the model holds into OUT_FILE.
//   frame_imob_probe --landuse [PNG_FILE]
// Under a window manager: clicks the land-use cell of the first land row,
// then its box with xdotool so that its list drops down, and prints, in
// screen pixels, the open list's width and place, the widest item's text
// width in the list's font and the screen ("LIST width left right
// widest screen"); saves a picture of the screen with the list open.
#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QProcess>
#include <QScreen>
#include <QTreeWidget>

#include <functional>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>

#include "FrameImobHostKit.h"
#include "LangFile.h"
#include "ModelSettings.h"
#include "VudGlobals.h"
#include "WindowProbe.h"
#include "CellEditor.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using namespace plovit::test::probe;

namespace {

void Report(QWidget* form, QWidget* w) {
  QString text;
  int need = 0, room = 0;
  const QFontMetrics fm(w->font());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    text = b->text();
    need = fm.horizontalAdvance(QString(text).remove(u'&'));
    room = need + b->width() - b->sizeHint().width();
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    text = l->text();
    need = fm.horizontalAdvance(QString(text).remove(u'&'));
    room = l->contentsRect().width();
  }
  const QRect inForm(w->mapTo(form, QPoint(0, 0)), w->size());
  std::printf("CONTROL %s %d %d %d %s\n", qPrintable(w->objectName()), w->isVisible() ? 1 : 0,
              form->rect().contains(inForm) ? 1 : 0, need <= room ? 1 : 0, qPrintable(text));
}

int Type(const QString& out) {
  hostkit::THostWindow host;
  host.show();
  if (!WaitFramed(&host)) return 3;
  if (!WaitReady(&host)) std::fprintf(stderr, "the host window did not become active\n");
  // Each click and key waits on its outcome (15 s at most, named on stderr).
  const auto wait = [](const char* what, const std::function<bool()>& done) {
    if (!WaitUntil(done, 15000)) std::fprintf(stderr, "TIMEOUT waiting for %s\n", what);
  };
  TFrameImob* f = host.Frame;
  TXStringGrid* g = f->XStringGridTeren;
  const QString before = g->Cells(lcTarla, 1);
  XClickIn(g->viewport(), g->CellRect(lcTarla, 1).center());
  wait("the tarla cell to be current after the click", [&] {
    QWidget* k = QApplication::focusWidget();
    return g->Col() == lcTarla && g->Row() == 1 && k && (k == g || g->isAncestorOf(k));
  });
  XType(QStringLiteral("5;6"));
  XKeyFocused(&host, QStringLiteral("Return"));
  wait("the typed tarla to be in its cell", [&] { return g->Cells(lcTarla, 1) != before; });
  const bool modAfterType = f->Modificat();
  const QString cell = g->Cells(lcTarla, 1);
  // Tab from the tree: the next controls in order.
  QTreeWidget* tree = f->TreeViewImobParc;
  XClickIn(tree->viewport(), tree->visualItemRect(tree->topLevelItem(0)).center());
  wait("the first node to be current after the click",
       [&] { return tree->currentItem() == tree->topLevelItem(0) && tree->hasFocus(); });
  QStringList chain;
  for (int i = 0; i < 3; ++i) {
    const QWidget* from = QApplication::focusWidget();
    XKeyFocused(&host, QStringLiteral("Tab"));
    wait("Tab to move the focus", [&] { return QApplication::focusWidget() != from; });
    chain << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("-"));
  }
  // The Down key in the tree moves the selection to the next node.
  XClickIn(tree->viewport(), tree->visualItemRect(tree->topLevelItem(1)).center());
  wait("the second node to be selected after the click", [&] { return f->SelectedImob() == f->Imobile().GetImobil(1); });
  const QString selected = f->SelectedImob() == f->Imobile().GetImobil(1) ? QStringLiteral("2") : QStringLiteral("?");
  const int count = f->Imobile().Count();
  XClick(f->ToolButtonAdd);
  wait("the added property", [&] { return f->Imobile().Count() > count; });
  QFile o(out);
  if (!o.open(QIODevice::WriteOnly)) return 2;
  o.write(("TARLA " + f->Imobile().GetImobil(0)->GetParcelaTeren()->GetSubParcela(0).FNrTarla + "\n").toUtf8());
  o.write(("CELL " + cell + "\n").toUtf8());
  o.write(QStringLiteral("MODIFIED %1\n").arg(modAfterType ? 1 : 0).toUtf8());
  o.write(("FOCUS " + chain.join(' ') + "\n").toUtf8());
  o.write(("SELECTED " + selected + "\n").toUtf8());
  o.write(QStringLiteral("COUNT %1\n").arg(f->Imobile().Count()).toUtf8());
  o.write(("CURRENT " + (f->TreeViewImobParc->currentItem() ? f->TreeViewImobParc->currentItem()->text(0) : QString()) +
           "\n").toUtf8());
  o.close();
  std::printf("DONE\n");
  std::fflush(stdout);
  return 0;
}

int LandUse(const QString& shot) {
  hostkit::THostWindow host;
  host.show();
  if (!WaitFramed(&host)) return 3;
  if (!WaitReady(&host)) std::fprintf(stderr, "the host window did not become active\n");
  TXStringGrid* g = host.Frame->XStringGridTeren;
  auto* ed = dynamic_cast<TComboCellEditor*>(g->Columns(lcCateg)->Editor());
  if (!ed) return 4;
  // The cell made current with a click, its box shown with F2, its list
  // opened with a click on the box.
  XClickIn(g->viewport(), g->CellRect(lcCateg, 1).center());
  if (!WaitUntil([&] {
        QWidget* k = QApplication::focusWidget();
        return g->Col() == lcCateg && g->Row() == 1 && k && (k == g || g->isAncestorOf(k));
      }, 15000))
    return 5;
  if (!(ed->Inplace() && ed->Inplace()->isVisible())) XKeyFocused(&host, QStringLiteral("F2"));
  if (!WaitUntil([&] { return ed->Inplace() && ed->Inplace()->isVisible() && ed->Inplace()->hasFocus(); }, 15000))
    return 5;
  TComboInplace* box = ed->Inplace();
  XClick(box);
  QWidget* list = box->view()->window();
  if (!WaitUntil([&] { return box->view()->isVisible() && list->isVisible(); }, 15000)) return 6;
  Settle(300);
  const qreal k = list->devicePixelRatioF();
  const QRect r = list->frameGeometry();
  const QFontMetrics fm(box->view()->font());
  int widest = 0;
  for (int i = 0; i < box->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(box->itemText(i)));
  std::printf("LIST %d %d %d %d %d\n", int(r.width() * k), int(r.left() * k), int((r.right() + 1) * k),
              int(widest * k), int(list->screen()->geometry().width() * k));
  if (!shot.isEmpty()) QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});
  std::printf("DONE\n");
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  VudIniFileName = dir.filePath(QStringLiteral("VUD.ini"));
  NrZecSup = 0;
  NrZecSupConstr = 1;
  if (argc >= 3 && QLatin1String(argv[1]) == QLatin1String("--type")) return Type(QString::fromLocal8Bit(argv[2]));
  if (argc >= 2 && QLatin1String(argv[1]) == QLatin1String("--landuse"))
    return LandUse(argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString());
  if (argc < 4) return 2;
  frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[1]));
  const bool sys = QLatin1String(argv[2]) == QLatin1String("sys");
  hostkit::THostWindow host(sys, sys ? int8_t(otGENERAL_CADASTRE) : int8_t(otUPDATE_DATA_LAND));
  // Measured once the server shows the window and what its showing queued
  // (layouts, column widths) is handled.
  host.show();
  if (!WaitFramed(&host)) return 3;
  HandleQueued();
  for (QWidget* w : host.findChildren<QWidget*>()) {
    if (w->objectName().isEmpty()) continue;
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) Report(&host, w);
  }
  std::printf("WINDOW %d %d\n", host.width(), host.height());
  std::fflush(stdout);
  host.grab().save(QString::fromLocal8Bit(argv[3]));
  return 0;
}
