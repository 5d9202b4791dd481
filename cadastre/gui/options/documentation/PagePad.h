// Page "PAD" of the documentation options: the layout of the
// site-and-boundary plan annex (fonts, dimensions, annex numbers and titles,
// extracted files, alignment, switches, accepted scales), moved between the
// working copy and controls.
#pragma once

#include <QString>

#include <array>
#include <memory>

#include "OptVUDWork.h"
#include "PadGrids.h"
#include "DocPagesLang.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace plovit {
class TEditReal;
class TXStringGrid;
}  // namespace plovit

namespace plovit::cadastre::gui {

class TAccScalesEdit;

class TTabPadPage : public TOptGridPage {
 public:
  explicit TTabPadPage(QWidget* parent = nullptr);
  ~TTabPadPage() override;

  void LoadPage(const TOptVUDWork& w);
  void SavePage(TOptVUDWork& w);
  // The annex texts of the chosen operation type (11 empties and disables
  // them, the CU line only for 2 and 5).
  void ComboBoxTipOperPADChange();
  // An edit left: its text into the chosen type's slot.
  void AnnexEditExit();
  void EditRealFactMinTextPADChange();
  void CheckBoxAddSerNrAutPADClick();
  void RadioGroupSpLibTabSupPADClick();
  int VAlignPAD() const;
  void SetVAlignPAD(int v);

  std::unique_ptr<TFontGrid> FontsPAD;
  std::unique_ptr<TDimGrid> PropsPAD;
  TEditReal *EditRealProcMinDesPAD = nullptr, *EditRealFactMinTextPAD = nullptr, *EditRealMentWtxtPAD = nullptr;
  QComboBox *ComboBoxAlTxtColMent = nullptr, *ComboBoxAlTxtDataV = nullptr, *ComboBoxTipOperPAD = nullptr;
  QLineEdit *EditNrAnexaPAD = nullptr, *EditTitluLin1PAD = nullptr, *EditTitluLin2PAD = nullptr,
            *EditTitluLin2CUPAD = nullptr;
  QPushButton* ButtonEditTextePAD = nullptr;
  QCheckBox* CheckBoxUseFiltrExpDxfPAD = nullptr;
  TXStringGrid* XStringGridFisGenDxfPdfPAD = nullptr;
  std::array<QToolButton*, 5> AlignButtons{};
  enum { ckDrawNord, ckEvitDrawCj, ckDrawChen, ckSplitOrizSemn, ckMergeMent, ckAvoidSacte0, ckAddSerNrAut, ckAddPfa,
         ckCentrLot, ckCount };
  std::array<QCheckBox*, ckCount> Checks{};
  std::array<QRadioButton*, 3> RadioSpLib{};
  std::array<QRadioButton*, 4> RadioPozSp{};
  TAccScalesEdit* ButtonedEditAccScPAD = nullptr;
  std::array<TItemTextePAD, kOperTypeCount> FTextePAD;

 private:
  // The page's parts, built in this order by the constructor.
  void BuildFontsAndSizes(QGridLayout* g);
  void BuildDrawingAndTexts(QGridLayout* g);
  void BuildAnnexTitles(QGridLayout* g);
  void BuildFilesGrid(QGridLayout* g);
  void BuildAlignmentAndChecks(QGridLayout* g);
  void BuildAreaTable(QGridLayout* g);
  void ConnectWindow();
  QButtonGroup *FAlignGroup = nullptr, *FSpLibGroup = nullptr, *FPozSpGroup = nullptr;
  bool FFisModified = false;
};

}  // namespace plovit::cadastre::gui
