// The four option pages of the UAT editor ("uat_caduat" "Cadastru UAT",
// "uat_filtrmsg" "Filtru mesaje", "uat_saveindwg" "Salvare în desen",
// "uat_savedocs" "Salvare documente") over one TOptUAT:
// the controls, their enabling rules and the loader and saver.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QWidget>

#include "OptWorkVUD.h"
#include "WorkPageGroup.h"

namespace plovit::cadastre::gui {

class TFormOptVUD;

class TOptPagesUAT : public TWorkPageGroup {
 public:
  // form: the options dialog that shows the hint of a refused typed character.
  explicit TOptPagesUAT(QWidget* parent = nullptr, TFormOptVUD* form = nullptr);
  // The page of a key or all four (none), then the pages' rules.
  void LoadOptUAT(const TOptUAT& rec, const char* page = nullptr);
  // Init, then every field from the controls, disabled ones included;
  // SelMsgFile has no control and keeps its Init value.
  void SaveOptUAT(TOptUAT& rec) const;
  void ApplyRules();

  // The bind table of each page, in the page's file (the group's table is all
  // of them in page order).
  static const std::vector<TBind<TOptUAT>>& BindsUatGeneral();
  static const std::vector<TBind<TOptUAT>>& BindsUatMessageFilter();
  static const std::vector<TBind<TOptUAT>>& BindsUatDrawing();
  static const std::vector<TBind<TOptUAT>>& BindsUatDocuments();

 private:
  // One builder per page, in the page's file.
  void BuildUatGeneral();
  void BuildUatMessageFilter();
  void BuildUatDrawing(TFormOptVUD* form);
  void BuildUatDocuments(TFormOptVUD* form);
};

}  // namespace plovit::cadastre::gui
