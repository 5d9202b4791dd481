// The four option pages of the multiple-cadastre editor ("cm_cadmulti"
// "Cadastre multiple", "cm_filtrmsg" "Filtru mesaje", "cm_saveindwg" "Salvare
// în desen", "cm_savedocs" "Salvare documente") over one TOptCadMulti: the controls, their enabling rules and
// the loader and saver.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QWidget>

#include "OptWorkVUD.h"
#include "WorkPageGroup.h"

namespace plovit::cadastre::gui {

class TOptPagesCM : public TWorkPageGroup {
 public:
  explicit TOptPagesCM(QWidget* parent = nullptr);
  // Sets the controls of the page of a key or of all four (none) from the
  // record, then applies the pages' rules.
  void LoadOptCadMulti(const TOptCadMulti& rec, const char* page = nullptr);
  // Init, then every field from the controls, disabled ones included.
  void SaveOptCadMulti(TOptCadMulti& rec) const;
  // The decimals of the small-parcel area (the general page's area decimals + 1).
  void SetAreaDecimals(int decimals);

  // The rules, run by the clicks and after a load.
  void EnableIncNrParcCM();
  void EnableOrizEtiCM();
  void ApplyRules();

  // The bind table of each page, in the page's file (the group's table is all
  // of them in page order).
  static const std::vector<TBind<TOptCadMulti>>& BindsCadMultiGeneral();
  static const std::vector<TBind<TOptCadMulti>>& BindsCadMultiMessageFilter();
  static const std::vector<TBind<TOptCadMulti>>& BindsCadMultiDrawing();
  static const std::vector<TBind<TOptCadMulti>>& BindsCadMultiDocuments();

 private:
  // One builder per page, in the page's file.
  void BuildCadMultiGeneral();
  void BuildCadMultiMessageFilter();
  void BuildCadMultiDrawing();
  void BuildCadMultiDocuments();
};

}  // namespace plovit::cadastre::gui
