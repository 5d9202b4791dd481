// Page "Foaia colectivă" of the documentation options: the collective
// sheet annex of an apartment building (fonts, page, table, texts,
// switches), moved between its record and the controls.
#pragma once

#include <array>

#include "OptWorkVUD.h"
#include "DocPagesLang.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace plovit::cadastre::gui {

class TTabFoaiaColPage : public TOptGridPage {
 public:
  explicit TTabFoaiaColPage(QWidget* parent = nullptr);

  void LoadOptFoaiaCol(const TOptFoaiaCol& rec);
  // Init first, then every field from the controls; the fonts come back
  // with their colour flag set.
  void SaveOptFoaiaCol(TOptFoaiaCol& rec) const;
  // The table button: the table dialog on the page's width and frame margins.
  void ButtonCfgTabAnxFCClick();
  void CheckBoxAddSerNrAutFCClick();

  std::array<TFontButton*, 3> FontButtons{};  // title, content, tables
  QPushButton *ButtonSetPagAnxFC = nullptr, *ButtonCfgTabAnxFC = nullptr;
  std::array<QLineEdit*, 12> Edits{};
  QCheckBox *CheckBoxAddSerNrAutFC = nullptr, *CheckBoxAddPfaFC = nullptr, *CheckBoxScrNrPagFC = nullptr;
  TPrnPaper FPrnPaperAnxFC;
  TCfgTab FCfgTabAnxFC;
};

}  // namespace plovit::cadastre::gui
