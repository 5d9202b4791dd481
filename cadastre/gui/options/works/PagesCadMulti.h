// The four option pages of the multiple-cadastre editor (13 "Cadastre
// multiple", 14 "Filtru mesaje", 15 "Salvare în desen", 16 "Salvare
// documente") over one TOptCadMulti: the controls, their enabling rules and
// the loader and saver.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QWidget>

#include "OptWorkVUD.h"
#include "WorkPageGroup.h"

namespace plovit::documents {

class TOptPagesCM : public TWorkPageGroup {
 public:
  static constexpr int kFirstPage = 13, kLastPage = 16;
  explicit TOptPagesCM(QWidget* parent = nullptr);
  // Sets the controls of one page (13..16) or of all four (-1) from the
  // record, then applies the pages' rules.
  void LoadOptCadMulti(const TOptCadMulti& rec, int page);
  // Init, then every field from the controls, disabled ones included.
  void SaveOptCadMulti(TOptCadMulti& rec) const;
  // The decimals of the small-parcel area (the general page's area decimals + 1).
  void SetAreaDecimals(int decimals);

  // The rules, run by the clicks and after a load.
  void EnableIncNrParcCM();
  void EnableOrizEtiCM();
  void ApplyRules();

 private:
};

}  // namespace plovit::documents
