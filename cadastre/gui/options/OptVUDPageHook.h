// The page hook of the documentation options dialog (module OptVUDPageHook):
// the one way a page library gives the dialog its pages. A hook gives the
// pages of one subject by their keys (the dialog's page keys: "general",
// "cp_pad", "sc_anx_fisa", …; TFormOptVUD::PageKey): one page, or the pages
// of one record that share their enabling rules (a work group: the
// multiple-cadastre, sector and UAT pages). It shows the working copy on them
// and takes it back. The page libraries register their hooks; the frame
// creates each hook at its creation, places each page widget into the
// scrolled area of its key, ties the pages together (Joined), loads every hook
// after the full load and saves every hook, in the order they were
// registered, before the checks and the save. A page no hook provides shows
// that it keeps its stored values ("sc_pp_planparc"'s parent that it only
// groups the pages below).
//
// A single page is registered through RegisterOptPage with its moves of the
// working copy; it ties its plain controls to the fields through a binding
// table (OptBind.h).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

#include "OptVUDWork.h"

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {
struct TOptCheckFail;
}

namespace plovit::cadastre::gui {

class TFormOptVUD;

class TOptVUDPageHook {
 public:
  virtual ~TOptVUDPageHook();
  // The keys of the pages this hook gives.
  virtual QStringList Keys() const = 0;
  // The page's content; the frame takes it into the page's scrolled area.
  virtual QWidget* PageWidget(const QString& key) = 0;
  // Shows the working copy on the page of a key, or on all its pages (an
  // empty key), then applies the pages' enabling rules.
  virtual void Load(const TOptVUDWork& w, const QString& key) = 0;
  // Takes every control of its pages, disabled ones included, into the copy.
  virtual void Save(TOptVUDWork& w) = 0;
  // Every hook made and its pages placed: the ties to the dialog and to the
  // pages of other hooks (found by key, TFormOptVUD::PageWidget).
  virtual void Joined(TFormOptVUD&) {}
  // The dialog's first activation (confirmations may be asked from then on).
  virtual void Activated(TFormOptVUD&) {}
  // A failed check that one of the hook's pages tells itself (its page shown,
  // its message, the focus and the pointer where its own errors put them):
  // true when it did, false to leave it to the dialog.
  virtual bool ReportCheckFail(const TOptCheckFail&) { return false; }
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

// What a single page does with the working copy: shows it (Load), takes it
// back (Save), and, when given, ties itself to the dialog and to other pages
// once every page is placed (Joined), acts at the first activation and tells
// the failed checks it tells itself (Report: true when it told one).
template <class P>
struct TOptPageMoves {
  std::function<void(P&, const TOptVUDWork&)> Load;
  std::function<void(P&, TOptVUDWork&)> Save;
  std::function<void(P&, TFormOptVUD&)> Joined = {};
  std::function<void(P&, TFormOptVUD&)> Activated = {};
  std::function<bool(P&, const TOptCheckFail&)> Report = {};
};

// The hook of one page widget P, made (without a parent) with the dialog.
template <class P>
class TOptPageHook : public TOptVUDPageHook {
 public:
  TOptPageHook(QString key, TOptPageMoves<P> moves)
      : key_(std::move(key)), own_(std::make_unique<P>()), moves_(std::move(moves)) {}
  ~TOptPageHook() override {
    // A page the dialog took into its scrolled area is freed with the dialog.
    if (own_ && own_->parent()) (void)own_.release();
  }
  P& Page() const { return *page_; }
  QStringList Keys() const override { return {key_}; }
  QWidget* PageWidget(const QString& key) override { return key == key_ ? page_ : nullptr; }
  void Load(const TOptVUDWork& w, const QString&) override {
    if (moves_.Load) moves_.Load(*page_, w);
  }
  void Save(TOptVUDWork& w) override {
    if (moves_.Save) moves_.Save(*page_, w);
  }
  void Joined(TFormOptVUD& form) override {
    if (moves_.Joined) moves_.Joined(*page_, form);
  }
  void Activated(TFormOptVUD& form) override {
    if (moves_.Activated) moves_.Activated(*page_, form);
  }
  bool ReportCheckFail(const TOptCheckFail& f) override { return moves_.Report && moves_.Report(*page_, f); }

 private:
  QString key_;
  std::unique_ptr<P> own_;
  P* page_ = own_.get();
  TOptPageMoves<P> moves_;
};

// Registers the hook of the page widget P under its key.
template <class P>
void RegisterOptPage(const QString& key, TOptPageMoves<P> moves) {
  RegisterOptVUDPageHook([key, moves](TFormOptVUD&) { return std::make_unique<TOptPageHook<P>>(key, moves); });
}

}  // namespace plovit::cadastre::gui
