// The options dialog's hook of the multiple-cadastre, sector and UAT pages:
// gives the frame pages 13 to 27, 29 to 37, shows the working copy's records
// on them and takes them back, and hands the pages the frame's hint window,
// questions, table, font and page dialogs.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <memory>

#include "OptVUDPageHook.h"

namespace plovit::cadastre::gui {

class TModelGridBox;

class TOptPagesCM;
class TOptPagesSC;
class TOptPagesUAT;

class TPages3Hook : public TOptVUDPageHook {
 public:
  explicit TPages3Hook(TFormOptVUD* form);
  ~TPages3Hook() override;
  QList<int> Pages() const override;
  QWidget* PageWidget(int page) override;
  void Load(const TOptVUDWork& w, int page) override;
  void Save(TOptVUDWork& w) override;
  void Activated(TFormOptVUD&) override;

  TOptPagesCM& CM() { return *cm_; }
  TOptPagesSC& SC() { return *sc_; }
  TOptPagesUAT& UAT() { return *uat_; }

 private:
  // The groups own their pages until the frame takes them.
  std::unique_ptr<TOptPagesCM> cm_;
  std::unique_ptr<TOptPagesSC> sc_;
  std::unique_ptr<TOptPagesUAT> uat_;
  // The parcel plan's document models on page 29 (the grid of the CP
  // documentation page, second instance); owned by the page.
  TModelGridBox* ppModels_ = nullptr;
};

// Registers the hook with the options dialog (the program does it once).
void RegisterPages3Hook();

}  // namespace plovit::cadastre::gui
