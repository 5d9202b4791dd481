// The UAT windows' common pieces: the hourglass over a step, a control made
// with its name, a dialog's place kept in the settings, the tables'
// setup and their column headers, broken into lines that fit their columns.
#pragma once

#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

#include "ProcessFlag.h"
#include "XStringGrid.h"

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre::gui {

// The hourglass for as long as the scope lasts, whatever way it ends.
struct TUATWaitCursor {
  TUATWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TUATWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  TUATWaitCursor(const TUATWaitCursor&) = delete;
  TUATWaitCursor& operator=(const TUATWaitCursor&) = delete;
};
// A step that holds the window busy under the hourglass: no other command
// starts while it goes; the busy mark is as before once it ends.
struct TUATBusyStep {
  TUATBusyStep() : Was(ProcessRunning.exchange(true)) {}
  ~TUATBusyStep() { ProcessRunning = Was; }
  TUATBusyStep(const TUATBusyStep&) = delete;
  TUATBusyStep& operator=(const TUATBusyStep&) = delete;
  const TUATWaitCursor Wait;
  const bool Was;
};
// f's result, made under the hourglass.
template <class F>
auto WithWaitCursor(F&& f) {
  const TUATWaitCursor wait;
  return f();
}

// A control (a widget, a layout, a menu) of kind W made from args, named.
template <class W, class... A>
W* NewNamed(const char* name, A&&... args) {
  auto* w = new W(std::forward<A>(args)...);
  w->setObjectName(QLatin1String(name));
  return w;
}

// The dialog where the section of the settings placed it, else at its
// design size scaled from the main form's resolution and centred on it (on
// its owner when the program has no main form); whether the settings (none:
// no file) held the section.
bool UATReadPlacement(QWidget* form, TIniFis* ini, const QString& section, QSize design);
// The dialog's place and state written into the section.
void UATWritePlacement(const QWidget* form, TIniFis& ini, const QString& section);

// An editable table of cols columns: one header row, the first column
// numbering the rows; multiLineHeader lets only the header wrap.
void SetupUATGrid(TXStringGrid* g, int cols, bool multiLineHeader);
// Column c's header: its caption, centred.
void SetUATGridHeader(TXStringGrid* g, int c, const QString& caption);

// The header captions of columns 1 on broken into lines that fit their
// columns (widened first to their longest word when widen), measured in
// their header fonts; the most lines.
int WrapUATGridHeaders(TXStringGrid* g, bool widen);

// A cell editor of kind E of the window owner, named, made the editor of
// column col and kept among the window's editors.
template <class E>
E* AddUATColumnEditor(std::vector<std::unique_ptr<TCellEditor>>& kept, QWidget* owner, TXStringGrid* g, int col,
                      const QString& name) {
  auto e = std::make_unique<E>(owner);
  e->Name = name;
  E* made = e.get();
  g->Columns(col)->SetEditor(made);
  kept.push_back(std::move(e));
  return made;
}

}  // namespace plovit::cadastre::gui
