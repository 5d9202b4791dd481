// The page "Numere poştale": the postal numbers' CSV for the street register
// and the placement of their attribute blocks.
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

// The attribute tag as the page leaves it: "NRPOST" for an empty one, else
// "," and ";" made "_" and the blanks around it removed.
QString NormalizeAtribNrPost(const QString& text);
// The block file as stored: a file inside the program folder relative to it.
QString BlkNrPostRelative(const QString& chosen, const QString& programFolder);

// Chooses a file: (title, initial folder, proposed name, filter) -> the
// chosen path or empty. The default is the platform's open dialog.
using TOpenFileDialog =
    std::function<QString(const QString& title, const QString& dir, const QString& file, const QString& filter)>;

class TOptPageNrPost : public TOptPageBase {
  Q_OBJECT
 public:
  explicit TOptPageNrPost(QWidget* parent = nullptr);
  void LoadOptNrPost(const TOptNrPost& o);
  void SaveOptNrPost(TOptNrPost& o) const;

  void RadioGroupTipPozNrPostClick();
  void ButtonedEditBlkNrPostRightButtonClick();
  void EditAtribNrPostExit();
  // The CSV decimals changed: the frame runs the area-decimals notice.
  std::function<void()> OnCsvNrZecChange;
  TOpenFileDialog OpenFileDialog;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSpinBox* SpinEditNrZecNrPostCsv;
  QComboBox* ComboBoxTipFormatTextCsvNrPost;
  QLineEdit *EditChCsvNrPost, *EditForNoTextNrPost, *ButtonedEditBlkNrPost, *EditAtribNrPost;
  QCheckBox* CheckBoxAddDenColNrPost;
  QButtonGroup* RadioGroupTipPozNrPost;
  TEditReal *EditRealProcDistEtiNrPost, *EditRealDistLimNrPost, *EditRealLngMaxAtrNrPost;
};

}  // namespace plovit::cadastre::gui
