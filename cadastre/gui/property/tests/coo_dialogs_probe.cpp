// Shows one of the coordinate windows under a real X server and reports, for
// each of its named controls, whether it is visible, inside the window and
// wide enough for its text, and the text; saves the window as a PNG.
//   coo_dialogs_probe LANGUAGE_FILE WINDOW PNG_FILE
// WINDOW: parc (the parcel dialog with its zone), parcview (its viewer), inv
// (the inventory dialog), invview (its viewer) or panel (the frame's
// coordinates panel over a small work). Output lines: "CONTROL name visible
// inside fits text", then "WINDOW w h".
//   coo_dialogs_probe --type NAME|NORTH|EAST...
// Opens the parcel dialog as ShowFormIntCooParcEdit does over an empty
// parcel, clicks each row's cells with xdotool and types the name, North and
// East (Tab between them, Enter after), clicks "Ok" and prints "POINT name x y"
// for each point of the parcel handed back, then "ACCEPTED" and "MODIFIED".
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "../../../property/tests/CooTestHost.h"
#include "FrameImobCoo.h"
#include "FrmIntCooInv.h"
#include "FrmIntCooParc.h"
#include "LangFile.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "VudGlobals.h"
#include "WindowProbe.h"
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
    room = l->wordWrap() ? need : l->contentsRect().width();
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    text = g->title();
    need = fm.horizontalAdvance(text);
    room = g->width() - 16;
  }
  const QRect inForm(w->mapTo(form, QPoint(0, 0)), w->size());
  std::printf("CONTROL %s %d %d %d %s\n", qPrintable(w->objectName()), w->isVisible() ? 1 : 0,
              form->rect().contains(inForm) ? 1 : 0, need <= room ? 1 : 0, qPrintable(text));
}

TParcela* SquareParcel() {
  auto* p = new TParcela;
  for (auto pt : {cootest::P("1", 400000, 500000), cootest::P("2", 400000, 500020.5), cootest::P("3", 400020, 500020.5),
                  cootest::P("4", 400020, 500000)})
    p->AddPoint(pt);
  return p;
}

// Messages printed instead of shown, so that a refused accept never blocks the run.
class TPrintSink : public TMsgSink {
 public:
  TPrintSink() { SetMsgSink(this); }
  ~TPrintSink() override { SetMsgSink(nullptr); }
  void ShowErrMsg(const QString& t, bool, bool, bool) override { std::printf("ERROR %s\n", qPrintable(t)); }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
    std::printf("QUESTION %s\n", qPrintable(t));
    return mrNo;
  }
};

int TypePoints(const QStringList& steps) {
  TPrintSink sink;
  TParcela parcel;
  ParcelaCoo = &parcel;
  // A dialog still open after a minute is closed: the run ends either way.
  QTimer::singleShot(60000, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = dynamic_cast<TFormIntCooParc*>(w)) f->done(QDialog::Rejected);
  });
  // The dialog is modal: it is typed into from inside its own loop, once it
  // is the active modal window; each key waits on the one before (the cell
  // current, its text in).
  TModalSteps modal;
  modal.Push([&](QWidget* m) {
    auto* shown = static_cast<TFormIntCooParc*>(m);
    TXStringGrid* grid = shown->XStringGridCoo;
    int row = 1;
    for (const QString& step : steps) {
      const QStringList f = step.split(u'|');
      if (f.size() != 3) continue;
      if (row >= grid->RowCount()) grid->SetRowCount(row + 1);
      for (int c = 0; c < 3; ++c) {
        const int col = kCooColName + c;
        const QString before = grid->Cells(col, row);
        XClickIn(grid->viewport(), grid->CellRect(col, row).center());
        if (!WaitUntil([&] {
              QWidget* k = QApplication::focusWidget();
              return grid->Col() == col && grid->Row() == row && k && (k == grid || grid->isAncestorOf(k));
            }, 15000))
          std::fprintf(stderr, "TIMEOUT waiting for cell %d,%d to be current after the click\n", col, row);
        XType(f[c]);
        XKeyFocused(shown, QStringLiteral("Return"));
        if (!WaitUntil([&] { return grid->Cells(col, row) != before; }, 15000))
          std::fprintf(stderr, "TIMEOUT waiting for the typed text in cell %d,%d\n", col, row);
      }
      ++row;
    }
    XClick(shown->ButtonOK);
  }, [](QWidget* m) { return dynamic_cast<TFormIntCooParc*>(m) != nullptr; });
  bool modified = false;
  const bool ok = ShowFormIntCooParcEdit(nullptr, nullptr, nullptr, false, false, false, modified);
  for (int i = 0; i < parcel.CountPoint(); ++i) {
    const TParcPoint p = parcel.GetPoint(i);
    std::printf("POINT %s %s %s\n", qPrintable(p.FNoPt), qPrintable(QString::number(p.X, 'f', 3)),
                qPrintable(QString::number(p.Y, 'f', 3)));
  }
  if (ok) std::printf("ACCEPTED\n");
  if (modified) std::printf("MODIFIED\n");
  std::fflush(stdout);
  ParcelaCoo = nullptr;
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ResetVudGlobals();
  ResetModelSettings();
  GWorkWithPts = true;
  if (argc >= 2 && QLatin1String(argv[1]) == QLatin1String("--type")) return TypePoints(app.arguments().mid(2));
  if (argc < 4) return 2;
  frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[1]));
  const QString which = QString::fromLocal8Bit(argv[2]);
  std::unique_ptr<TParcela> parcel(SquareParcel());
  ParcelaCoo = parcel.get();
  std::unique_ptr<QWidget> form;
  cootest::TTestCooHost host;
  if (which == QLatin1String("parc") || which == QLatin1String("parcview")) {
    auto* f = new TFormIntCooParc(nullptr, nullptr);
    f->Setup(nullptr, false, false, which == QLatin1String("parc"));
    f->FillFromParcela();
    if (which == QLatin1String("parcview")) f->MakeViewer();
    form.reset(f);
  } else if (which == QLatin1String("inv") || which == QLatin1String("invview")) {
    auto* f = new TFormIntCooInv(nullptr, nullptr);
    f->FillFromParcela();
    if (which == QLatin1String("invview")) f->MakeViewer(QStringLiteral("Sector cadastral 4"));
    form.reset(f);
  } else if (which == QLatin1String("panel")) {
    host.MakeTwoProperties();
    auto* p = new TFrameImobCoo(host, nullptr);
    p->ShowInventoryButton(true);
    p->LoadParcelaInGridCoo();
    p->resize(p->sizeHint().expandedTo(QSize(p->XStringGridCoo->S(340), p->XStringGridCoo->S(320))));
    form.reset(p);
  } else {
    return 2;
  }
  // Measured once the server shows the window and what its showing queued
  // (layouts, the grid's column widths) is handled.
  form->show();
  if (!WaitFramed(form.get())) return 3;
  HandleQueued();
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty()) continue;
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w))
      Report(form.get(), w);
  }
  std::printf("WINDOW %d %d\n", form->width(), form->height());
  std::fflush(stdout);
  form->grab().save(QString::fromLocal8Bit(argv[3]));
  ParcelaCoo = nullptr;
  return 0;
}
