// The pages of this library in the documentation options dialog: the hook
// that gives the dialog pages 7 ("Documentaţie cadastrală"), 8 ("Atribute"),
// 9 ("Fişiere"), 10 ("PAD"), 11 ("Planşă releveu") and 12 ("Foaia colectivă") and moves the
// working copy to and from them.
#pragma once

#include <memory>

#include "OptVUDPageHook.h"

namespace plovit::cadastre::gui {

class TTabDocCadPage;
class TTabAtributePage;
class TTabFoaiaColPage;
class TTabPadPage;
class TTabFisierePage;
class TTabPlnsRelPage;

inline constexpr int kPageDocCad = 7, kPageAtribute = 8, kPageFisiere = 9, kPagePad = 10, kPagePlnsRel = 11, kPageFoaiaCol = 12;

class TPages2Hook : public TOptVUDPageHook {
 public:
  TPages2Hook();
  ~TPages2Hook() override;
  QList<int> Pages() const override;
  QWidget* PageWidget(int page) override;
  void Load(const TOptVUDWork& w, int page) override;
  void Save(TOptVUDWork& w) override;

  TTabDocCadPage* DocCad() const { return FDocCad; }
  TTabAtributePage* Atribute() const { return FAtribute; }
  TTabFoaiaColPage* FoaiaCol() const { return FFoaiaCol; }
  TTabPadPage* Pad() const { return FPad; }
  TTabFisierePage* Fisiere() const { return FFisiere; }
  TTabPlnsRelPage* PlnsRel() const { return FPlnsRel; }

 private:
  // Owned by the hook until the dialog takes them into its pages.
  std::unique_ptr<TTabDocCadPage> FDocCadOwn;
  std::unique_ptr<TTabAtributePage> FAtributeOwn;
  std::unique_ptr<TTabFoaiaColPage> FFoaiaColOwn;
  std::unique_ptr<TTabPadPage> FPadOwn;
  std::unique_ptr<TTabFisierePage> FFisiereOwn;
  std::unique_ptr<TTabPlnsRelPage> FPlnsRelOwn;
  TTabDocCadPage* FDocCad = nullptr;
  TTabAtributePage* FAtribute = nullptr;
  TTabFoaiaColPage* FFoaiaCol = nullptr;
  TTabPadPage* FPad = nullptr;
  TTabFisierePage* FFisiere = nullptr;
  TTabPlnsRelPage* FPlnsRel = nullptr;
};

// Registers the hook with the options dialog (the program calls it once).
void RegisterPages2Hook();

}  // namespace plovit::cadastre::gui
