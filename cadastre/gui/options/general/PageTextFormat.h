// The page "Format texte": the separators, words and letter case of composed
// texts (addresses, enumerations, names) and the address parts they take.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <functional>

#include "GenValueOptVUD.h"
#include "OptPageKit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QSpinBox;

namespace plovit::cadastre::gui {

class TOptPageFormatTexte : public TOptPageBase {
  Q_OBJECT
 public:
  explicit TOptPageFormatTexte(QWidget* parent = nullptr);
  void Load(const TGenValueOptVUD& o);
  void Save(TGenValueOptVUD& o) const;
  void LoadDefaults();
  void CheckBoxAddAdrTarParClick();
  void CheckBoxAutoCodPostClick();

 private:
  QLineEdit *EditChAdr, *EditChEnum, *EditChsFinEnum, *EditChPrenume;
  QComboBox* ComboBoxChMarc;
  QCheckBox *CheckBoxAddAdrExtrav, *CheckBoxAddAdrIntrav, *CheckBoxAutoCodPost, *CheckBoxAddAdrTarPar,
      *CheckBoxAddCategFolCP, *CheckBoxAddCategFolSC, *CheckBoxPersCodPostNec;
  QComboBox *ComboBoxTipFormatTextPers, *ComboBoxTipFormatTextStr;
};

}  // namespace plovit::cadastre::gui
