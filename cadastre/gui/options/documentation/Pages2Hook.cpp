#include "Pages2Hook.h"

#include "FormOptVUD.h"
#include "PageAttributes.h"
#include "PageDocCad.h"
#include "PageCollectiveSheet.h"
#include "PageFiles.h"
#include "PagePad.h"

namespace plovit::cadastre::gui {

TPages2Hook::TPages2Hook()
    : FDocCadOwn(std::make_unique<TTabDocCadPage>()),
      FAtributeOwn(std::make_unique<TTabAtributePage>()),
      FFoaiaColOwn(std::make_unique<TTabFoaiaColPage>()),
      FPadOwn(std::make_unique<TTabPadPage>()),
      FPlnsRelOwn(std::make_unique<TTabPlnsRelPage>()),
      FFisiereOwn(std::make_unique<TTabFisierePage>()) {
  FFisiere = FFisiereOwn.get();
  FPad = FPadOwn.get();
  FPlnsRel = FPlnsRelOwn.get();
  FDocCad = FDocCadOwn.get();
  FAtribute = FAtributeOwn.get();
  FFoaiaCol = FFoaiaColOwn.get();
  FDocCad->FCaleBlkSymb = OptVUDCaleBlkSymb;
}

TPages2Hook::~TPages2Hook() {
  // A page the dialog took into its scrolled area is freed with the dialog.
  if (FDocCadOwn && FDocCadOwn->parent()) (void)FDocCadOwn.release();
  if (FAtributeOwn && FAtributeOwn->parent()) (void)FAtributeOwn.release();
  if (FFoaiaColOwn && FFoaiaColOwn->parent()) (void)FFoaiaColOwn.release();
  if (FPadOwn && FPadOwn->parent()) (void)FPadOwn.release();
  if (FFisiereOwn && FFisiereOwn->parent()) (void)FFisiereOwn.release();
  if (FPlnsRelOwn && FPlnsRelOwn->parent()) (void)FPlnsRelOwn.release();
}

QList<int> TPages2Hook::Pages() const { return {kPageDocCad, kPageAtribute, kPageFisiere, kPagePad, kPagePlnsRel, kPageFoaiaCol}; }

QWidget* TPages2Hook::PageWidget(int page) {
  switch (page) {
    case kPageDocCad: return FDocCad;
    case kPageAtribute: return FAtribute;
    case kPageFoaiaCol: return FFoaiaCol;
    case kPagePad: return FPad;
    case kPageFisiere: return FFisiere;
    case kPagePlnsRel: return FPlnsRel;
    default: return nullptr;
  }
}

void TPages2Hook::Load(const TOptVUDWork& w, int page) {
  if (page < 0 || page == kPageDocCad) FDocCad->LoadPage(w);
  if (page < 0 || page == kPageAtribute) FAtribute->LoadPage(w);
  if (page < 0 || page == kPageFoaiaCol) FFoaiaCol->LoadOptFoaiaCol(w.FoaiaCol);
  if (page < 0 || page == kPagePad) FPad->LoadPage(w);
  if (page < 0 || page == kPageFisiere) FFisiere->LoadPage(w);
  if (page < 0 || page == kPagePlnsRel) FPlnsRel->LoadPage(w);
}

void TPages2Hook::Save(TOptVUDWork& w) {
  // The PAD page first: its files grid gives the CP page's SavePdfPAD.
  FPad->SavePage(w);
  FPlnsRel->SavePage(w);
  FFisiere->SavePage(w);
  FDocCad->SavePage(w);
  FAtribute->SavePage(w);
  FFoaiaCol->SaveOptFoaiaCol(w.FoaiaCol);
}

void RegisterPages2Hook() {
  RegisterOptVUDPageHook([](TFormOptVUD&) { return std::make_unique<TPages2Hook>(); });
}

}  // namespace plovit::cadastre::gui
