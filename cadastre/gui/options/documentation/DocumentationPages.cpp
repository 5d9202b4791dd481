#include "DocumentationPages.h"

#include "FormOptVUD.h"
#include "PageAttributes.h"
#include "PageCollectiveSheet.h"
#include "PageDocCad.h"
#include "PageFiles.h"
#include "PagePad.h"
#include "PageSurveySheet.h"

namespace plovit::cadastre::gui {

namespace {

// The moves of a page that shows and takes the whole working copy.
template <class P>
TOptPageMoves<P> WorkMoves() {
  return {.Load = [](P& p, const TOptVUDWork& w) { p.LoadPage(w); },
          .Save = [](P& p, TOptVUDWork& w) { p.SavePage(w); }};
}

}  // namespace

void RegisterDocumentationPages() {
  // The pages are saved in this order: the PAD page's files grid gives the
  // CP documentation page its SavePdfPAD, so it comes first.
  RegisterOptPage<TTabPadPage>(QStringLiteral("cp_pad"), WorkMoves<TTabPadPage>());
  RegisterOptPage<TTabPlnsRelPage>(QStringLiteral("cp_plns_rel"), WorkMoves<TTabPlnsRelPage>());
  RegisterOptPage<TTabFisierePage>(QStringLiteral("cp_fisiere"), WorkMoves<TTabFisierePage>());
  TOptPageMoves<TTabDocCadPage> docCad = WorkMoves<TTabDocCadPage>();
  docCad.Joined = [](TTabDocCadPage& p, TFormOptVUD&) { p.FCaleBlkSymb = OptVUDCaleBlkSymb; };
  RegisterOptPage<TTabDocCadPage>(QStringLiteral("cp_doccad"), docCad);
  RegisterOptPage<TTabAtributePage>(QStringLiteral("cp_atribute"), WorkMoves<TTabAtributePage>());
  RegisterOptPage<TTabFoaiaColPage>(
      QStringLiteral("cp_foaia_col"),
      {.Load = [](TTabFoaiaColPage& p, const TOptVUDWork& w) { p.LoadOptFoaiaCol(w.FoaiaCol); },
       .Save = [](TTabFoaiaColPage& p, TOptVUDWork& w) { p.SaveOptFoaiaCol(w.FoaiaCol); }});
}

}  // namespace plovit::cadastre::gui
