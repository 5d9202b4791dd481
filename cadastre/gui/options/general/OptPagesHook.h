// The pages of this library in the documentation options dialog: the hook
// that gives the dialog pages 0 ("General"), 1 ("Autorizat"), 2
// ("Semnătura electronică", kept out of the tree by the dialog), 3 ("Format
// texte"), 4 ("Numere poştale"), 5 ("Desene în Google Earth") and 6
// ("Registru lucrări") and moves the working copy to and from them.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <memory>

#include "OptVUDPageHook.h"
#include "PersAutVUD.h"

namespace plovit {
class TFontLst;
}

namespace plovit::cadastre::gui {

class TOptPageGeneral;
class TOptPageAutorizat;
class TOptPageSemnElectr;
class TOptPageFormatTexte;
class TOptPageNrPost;
class TOptPageDrawGE;
class TOptPageRegLucr;

inline constexpr int kPageGeneral = 0, kPageAutorizat = 1, kPageSemnElectr = 2, kPageFormatTexte = 3,
                     kPageNrPost = 4, kPageDrawGE = 5, kPageRegLucr = 6;

class TOptPagesHook : public TOptVUDPageHook {
 public:
  explicit TOptPagesHook(TFormOptVUD* form);
  ~TOptPagesHook() override;
  QList<int> Pages() const override;
  QWidget* PageWidget(int page) override;
  void Load(const TOptVUDWork& w, int page) override;
  void Save(TOptVUDWork& w) override;
  void Activated(TFormOptVUD& form) override;

  TOptPageGeneral* General() const { return FGeneral; }
  TOptPageAutorizat* Autorizat() const { return FAutorizat; }
  TOptPageSemnElectr* SemnElectr() const { return FSemnElectr; }
  TOptPageFormatTexte* FormatTexte() const { return FFormatTexte; }
  TOptPageNrPost* NrPost() const { return FNrPost; }
  TOptPageDrawGE* DrawGE() const { return FDrawGE; }
  TOptPageRegLucr* RegLucr() const { return FRegLucr; }

 private:
  // Owned here until the dialog takes each into its page.
  std::vector<std::unique_ptr<QWidget>> FOwn;
  TOptPageGeneral* FGeneral;
  TOptPageAutorizat* FAutorizat;
  TOptPageSemnElectr* FSemnElectr;
  TOptPageFormatTexte* FFormatTexte;
  TOptPageNrPost* FNrPost;
  TOptPageDrawGE* FDrawGE;
  TOptPageRegLucr* FRegLucr;
};

// Registers the hook with the options dialog (the program calls it once).
void RegisterOptPagesHook();

// The surveyors of a favourites list as the working copy holds it, and back.
TPersAutArray PersonsOfFavList(const TFavList& list);
TFavList FavListOfPersons(const TPersAutArray& persons);

// What the runner gives the pages before the dialog is created: the number
// of coordinate decimals of the program's configuration (the "..." of the
// fixed-coordinates caption). The font catalogue is the dialog's
// (OptVUDFontCatalogue, FormOptVUD.h).
extern int OptPagesCoordDecimals;

}  // namespace plovit::cadastre::gui
