// The four option pages of the UAT editor (34 "Cadastru UAT", 35 "Filtru
// mesaje", 36 "Salvare în desen", 37 "Salvare documente") over one TOptUAT:
// the controls, their enabling rules and the loader and saver.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QWidget>

#include "OptWorkVUD.h"
#include "WorkPageGroup.h"

namespace plovit::documents {

class TFormOptVUD;

class TOptPagesUAT : public TWorkPageGroup {
 public:
  static constexpr int kFirstPage = 34, kLastPage = 37;
  // form: the options dialog that shows the hint of a refused typed character.
  explicit TOptPagesUAT(QWidget* parent = nullptr, TFormOptVUD* form = nullptr);
  // One page (34..37) or all four (-1), then the pages' rules.
  void LoadOptUAT(const TOptUAT& rec, int page);
  // Init, then every field from the controls, disabled ones included;
  // SelMsgFile has no control and keeps its Init value.
  void SaveOptUAT(TOptUAT& rec) const;
  void ApplyRules();

 private:
};

}  // namespace plovit::documents
