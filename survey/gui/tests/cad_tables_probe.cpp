// The probe of the small CAD tables' real-window tests (JNP, TDS, RPL), run
// under a real X server with a window manager:
//   cad_tables_probe shots tds|rpl|jnp LANGUAGE_FILE PNG WORK
//     the window at its default size; each named control reported as
//     "CTL name visible inside fits text", the picture saved to PNG;
//   cad_tables_probe tds LANGUAGE_FILE WORK
//     two rows typed into the table with xdotool, OK clicked; "ASK n" for
//     each question (answered Yes), "CLOSED text" with the closing call;
//   cad_tables_probe rpl LANGUAGE_FILE WORK
//     a new text typed into the first row, Replace clicked; "CLOSED text";
//   cad_tables_probe esc tds|rpl|jnp LANGUAGE_FILE WORK
//     Escape pressed until the window closes (bounded); "CLOSED text", for
//     JNP "RUNNING 1" when the join was still running at the key.
// WORK holds the program's files (Plovit.det, Plovit.$$$, Entities.lsp).
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <cstdio>
#include <functional>
#include <memory>

#include "FormJoinPct.h"
#include "FormReplTxt.h"
#include "FormTabDet.h"
#include "LangFile.h"
#include "ProgramPaths.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::survey::gui;
using namespace plovit::test::probe;

namespace {

QString TextOf(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  return {};
}

bool Fits(QWidget* w) {
  if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) return w->width() >= w->sizeHint().width();
  if (auto* e = qobject_cast<QLineEdit*>(w))
    return e->fontMetrics().horizontalAdvance(e->text()) + 8 <= e->width();
  return w->width() > 0 && w->height() > 0;
}

void Report(QWidget& form) {
  const QRect inside = form.rect();
  for (QWidget* w : form.findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(u"qt_")) continue;
    const QRect r(w->mapTo(&form, QPoint(0, 0)), w->size());
    std::printf("CTL %s %d %d %d %s\n", qPrintable(name), w->isVisibleTo(&form) ? 1 : 0, inside.contains(r) ? 1 : 0,
                Fits(w) ? 1 : 0, qPrintable(TextOf(w)));
  }
  std::fflush(stdout);
}

frame::ProgramPaths Paths(const QString& work) {
  frame::ProgramPaths p;
  p.caleProg = work + QStringLiteral("/");
  p.cfgFileName = work + QStringLiteral("/Plovit.cfg");
  p.iniFileName = work + QStringLiteral("/Plovit.ini");
  p.exchFileName = work + QStringLiteral("/Plovit.$$$");
  p.entitiesLspFileName = work + QStringLiteral("/Entities.lsp");
  return p;
}

TTabDetSetup TabDetSetup(const QString& work) {
  TTabDetSetup s;
  s.Opt.ShowOpening = true;
  s.Opt.MaxArea = 1000;
  s.Opt.MaxOpening = 20;
  s.AreaUnit = QStringLiteral("mp");
  s.LengthUnit = QStringLiteral("m");
  s.ResultFile = work + QStringLiteral("/Plovit.det");
  s.IniFile = work + QStringLiteral("/Plovit.ini");
  return s;
}

TReplTxtSetup ReplSetup(const QString& work) {
  return {work + QStringLiteral("/Plovit.$$$"), work + QStringLiteral("/Plovit.ini"), 0};
}

void Show(QWidget* form) {
  form->show();
  // A loaded machine starts the window manager late: one more bounded wait.
  if (!WaitFramed(form) && !WaitFramed(form)) std::printf("NOFRAME\n");
  form->activateWindow();
  WaitReady(form);
}

// Keys and text go to the grid's window once it holds the input focus; the
// program takes them in order, so a key that moves the cell is awaited only
// where the next step reads where it went.
void Type(TXStringGrid* g, const QString& text) { XTypeFocused(g->window(), text); }
void Key(QWidget* w, const char* key) { XKeyFocused(w->window(), QString::fromLatin1(key)); }
bool InGrid(TXStringGrid* g) { return g->hasFocus() || g->isAncestorOf(QApplication::focusWidget()); }
// The key, and the current cell moved from where it was.
void KeyMoves(TXStringGrid* g, const char* key) {
  const int c = g->Col(), r = g->Row();
  KeyUntil(g->window(), QString::fromLatin1(key), [=] { return g->Col() != c || g->Row() != r; }, "the cell moved");
}

void ClickCell(TXStringGrid* g, int col, int row) {
  ClickAt(g->viewport(), g->CellRect(col, row).center());
  WaitUntil([=] { return g->Col() == col && g->Row() == row && InGrid(g); }, 10000);
}

int Shots(const QString& which, const QString& png, const QString& work) {
  std::unique_ptr<QWidget> form;
  if (which == QLatin1String("tds")) {
    auto f = std::make_unique<TFormTabDet>(TabDetSetup(work));
    f->XStringGridSup->SetCells(1, 1, QStringLiteral("12A"));
    f->XStringGridSup->SetCells(2, 1, QStringLiteral("Popescu Ion"));
    f->XStringGridSup->SetCells(3, 1, QStringLiteral("600.00"));
    f->XStringGridSup->SetCells(4, 1, QStringLiteral("12.000"));
    f->UpdateRemainders();
    form = std::move(f);
  } else if (which == QLatin1String("rpl")) {
    form = std::make_unique<TFormReplTxt>(ReplSetup(work));
  } else {
    auto f = std::make_unique<TFormJoinPct>(nullptr, Paths(work), false);
    form = std::move(f);
  }
  Show(form.get());
  Report(*form);
  form->grab().save(png);
  if (auto* j = dynamic_cast<TFormJoinPct*>(form.get())) {
    std::printf("RUNNING %d\n", j->JobRunning() ? 1 : 0);
    j->reject();
    j->WaitForStoppedJob();
  }
  std::fflush(stdout);
  return 0;
}

int TabDet(const QString& work) {
  TFormTabDet form(TabDetSetup(work));
  form.Ask = [](int m) {
    std::printf("ASK %d\n", m);
    return true;
  };
  Show(&form);
  TXStringGrid* g = form.XStringGridSup;
  ClickCell(g, 1, 1);
  Type(g, QStringLiteral("12A"));
  KeyMoves(g, "Tab");
  Type(g, QStringLiteral("Pop; Ana"));
  KeyMoves(g, "Tab");
  Type(g, QStringLiteral("600"));
  KeyMoves(g, "Tab");
  Type(g, QStringLiteral("12"));
  KeyMoves(g, "Tab");  // wraps to the next row
  Type(g, QStringLiteral("7"));
  KeyMoves(g, "Tab");
  Type(g, QStringLiteral("Ion"));
  KeyMoves(g, "Tab");
  Type(g, QStringLiteral("400.02"));
  const int ac = g->Col(), ar = g->Row();
  KeyUntil(&form, QStringLiteral("Return"), [=] { return g->Cells(ac, ar).startsWith(QLatin1String("400.0")); },
           "the area in its cell");
  // The remainder is worked out from the stored cell.
  SyncX();
  std::printf("REST %s %d\n", qPrintable(form.EditRestArea->text()), form.AreaRed() ? 1 : 0);
  ClickAt(form.ButtonOK, form.ButtonOK->rect().center());
  WaitUntil([&] { return !form.isVisible(); }, 5000);
  std::printf("CLOSED %s\n", qPrintable(form.ClosingText()));
  std::fflush(stdout);
  return form.isVisible() ? 2 : 0;
}

int ReplTxt(const QString& work) {
  TFormReplTxt form(ReplSetup(work));
  Show(&form);
  TXStringGrid* g = form.XStringGridTxt;
  // The table opens on the old text of the last row; the keys reach the
  // new text of the first.
  ClickCell(g, 2, 2);
  KeyMoves(g, "Up");
  KeyMoves(g, "Right");
  std::printf("AT %d %d\n", g->Col(), g->Row());
  const int ac = g->Col(), ar = g->Row();
  KeyUntil(&form, QStringLiteral("F2"), [g] { return QApplication::focusWidget() && QApplication::focusWidget() != g; },
           "the cell's editor");
  Key(g, "ctrl+a");
  Type(g, QStringLiteral("Nou"));
  KeyUntil(&form, QStringLiteral("Return"), [=] { return g->Cells(ac, ar) == QLatin1String("Nou"); }, "Nou in its cell");
  WaitUntil([&] { return form.ButtonReplace->isEnabled(); }, 5000);
  std::printf("REPLACE %d\n", form.ButtonReplace->isEnabled() ? 1 : 0);
  ClickAt(form.ButtonReplace, form.ButtonReplace->rect().center());
  WaitUntil([&] { return !form.isVisible(); }, 5000);
  std::printf("CLOSED %s\n", qPrintable(form.ClosingText()));
  std::fflush(stdout);
  return form.isVisible() ? 2 : 0;
}

int Escape(const QString& which, const QString& work) {
  std::unique_ptr<QDialog> form;
  if (which == QLatin1String("tds"))
    form = std::make_unique<TFormTabDet>(TabDetSetup(work));
  else if (which == QLatin1String("rpl"))
    form = std::make_unique<TFormReplTxt>(ReplSetup(work));
  else
    form = std::make_unique<TFormJoinPct>(nullptr, Paths(work), false);
  Show(form.get());
  auto* join = dynamic_cast<TFormJoinPct*>(form.get());
  if (join) std::printf("RUNNING %d\n", join->JobRunning() ? 1 : 0);
  for (int i = 0; i < 3 && form->isVisible(); ++i) {
    // To the window that is active: the form, or a question it asks.
    Key(QApplication::activeWindow() ? QApplication::activeWindow() : form.get(), "Escape");
    WaitUntil([&] { return !form->isVisible(); }, 15000);
  }
  if (join) join->WaitForStoppedJob();
  QString closing;
  if (auto* t = dynamic_cast<TFormTabDet*>(form.get())) closing = t->ClosingText();
  if (auto* r = dynamic_cast<TFormReplTxt*>(form.get())) closing = r->ClosingText();
  if (join) closing = join->Written() ? QStringLiteral("written") : QString();
  std::printf("CLOSED %d %s\n", form->isVisible() ? 0 : 1, qPrintable(closing));
  std::fflush(stdout);
  return form->isVisible() ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() >= 6 && a[1] == QLatin1String("shots")) {
    frame::LangFile().LoadLangFromFile(a[3]);
    return Shots(a[2], a[4], a[5]);
  }
  if (a.size() >= 4 && (a[1] == QLatin1String("tds") || a[1] == QLatin1String("rpl"))) {
    frame::LangFile().LoadLangFromFile(a[2]);
    return a[1] == QLatin1String("tds") ? TabDet(a[3]) : ReplTxt(a[3]);
  }
  if (a.size() >= 5 && a[1] == QLatin1String("esc")) {
    frame::LangFile().LoadLangFromFile(a[3]);
    return Escape(a[2], a[4]);
  }
  std::fprintf(stderr,
               "usage: cad_tables_probe shots tds|rpl|jnp LNG PNG WORK | tds LNG WORK | rpl LNG WORK | "
               "esc tds|rpl|jnp LNG WORK\n");
  return 1;
}
