// The per-page hook of the documentation options dialog (module
// OptVUDPageHook): a group of pages built by a page library gives the frame
// its page widgets, shows the working copy on them and takes it back. The
// page libraries register a factory; the frame creates one hook of each at
// its creation, places each page widget into the page's scrolled area, loads
// every hook after the full load and saves every hook before the checks and
// the save. A page no hook provides shows that it keeps its stored values
// (page 28 that it only groups the pages below).
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "OptVUDWork.h"

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre::gui {

class TFormOptVUD;

class TOptVUDPageHook {
 public:
  virtual ~TOptVUDPageHook();
  // The page indexes (0 .. 37) this hook provides.
  virtual QList<int> Pages() const = 0;
  // The page's content; the frame takes it into the page's scrolled area.
  virtual QWidget* PageWidget(int page) = 0;
  // Shows the working copy on one of its pages, or on all (-1), then applies
  // the pages' enabling rules.
  virtual void Load(const TOptVUDWork& w, int page) = 0;
  // Takes every control of its pages, disabled ones included, into the copy.
  virtual void Save(TOptVUDWork& w) = 0;
  // The dialog's first activation (confirmations may be asked from then on).
  virtual void Activated(TFormOptVUD&) {}
  // The pages' own layout keys (grid column widths ...) in the settings
  // file's section of the dialog, read at creation and written at closing.
  virtual void ReadLayout(const TIniFis&, const QString& /*section*/) {}
  virtual void WriteLayout(TIniFis&, const QString& /*section*/) {}
};

using TOptVUDPageHookFactory = std::function<std::unique_ptr<TOptVUDPageHook>(TFormOptVUD& form)>;
// Registers a page library's hook (the program registers them before the
// dialog is created); tests clear the list.
void RegisterOptVUDPageHook(TOptVUDPageHookFactory factory);
void ClearOptVUDPageHooks();
const QList<TOptVUDPageHookFactory>& OptVUDPageHooks();

}  // namespace plovit::cadastre::gui
