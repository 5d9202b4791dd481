// Page "Planşă releveu" of the documentation options: the layout of the
// apartment survey sheet (fonts, dimensions, annex number and title,
// switches, accepted scales), moved between the working copy and controls.
#pragma once

#include <QString>

#include <memory>

#include "OptVUDWork.h"
#include "PadGrids.h"
#include "DocPagesLang.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace plovit {
class TEditReal;
}  // namespace plovit

namespace plovit::cadastre::gui {

class TAccScalesEdit;

class TTabPlnsRelPage : public TOptGridPage {
 public:
  explicit TTabPlnsRelPage(QWidget* parent = nullptr);
  ~TTabPlnsRelPage() override;
  void LoadPage(const TOptVUDWork& w);
  void SavePage(TOptVUDWork& w);
  void CheckBoxAddSerNrAutPlnsRelClick();

  std::unique_ptr<TFontGrid> FontsPlnsRel;
  std::unique_ptr<TDimGrid> PropsPlnsRel;
  TEditReal *EditRealFactMinTextPlnsRel = nullptr, *EditRealAutWtxtPlnsRel = nullptr;
  QLineEdit *EditNrAnexaPlnsRel = nullptr, *EditTitluLinPlnsRel = nullptr;
  QPushButton* ButtonEditTextePlnsRel = nullptr;
  QCheckBox *CheckBoxDrawChenPlnsRel = nullptr, *CheckBoxAddSerNrAutPlnsRel = nullptr,
            *CheckBoxAddPfaPlnsRel = nullptr;
  TAccScalesEdit* ButtonedEditAccScPlnsRel = nullptr;
};

}  // namespace plovit::cadastre::gui
