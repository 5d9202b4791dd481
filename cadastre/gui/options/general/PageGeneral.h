// The page "General": working habits of the editors, decimals of areas, the
// undo memory, the drawing background, the text style of roads and waters,
// the legal area tolerances with their notices, the CGXML import filters.
// The pages "Format texte" and "Numere poştale" have files of their own
// (PageTextFormat, PagePostalNumbers), included here for their users.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include "PagePostalNumbers.h"
#include "PageTextFormat.h"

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

namespace plovit {
class TFontLst;
}

namespace plovit::cadastre::gui {

// The notices the area settings show while they are pending: 901 (decimals
// of parcel areas), 911 (largest reduction), 912 (largest increase). The
// flags belong to the process; the loading of all options sets them from the
// section "ShowMsg" of the options file.
struct TOptAreaNotices {
  bool ShowMsgZec = true, ShowMsgProcMaxRedSup = true, ShowMsgProcMaxMajSup = true;
};
TOptAreaNotices& OptAreaNotices();

// Asks a notice (OK and Cancel with the box that silences it): true for OK,
// *silence the box's tick. The default shows the message form, and without
// a display asks nothing (the notice stays pending) and says it on stderr.
using TAskNotice = std::function<bool(int nrMsg, const QString& text, bool* silence)>;
void SetAskNotice(TAskNotice ask);
// The text of a notice: the language file's 900 block, else the built-in one.
QString AreaNoticeText(int nrMsg);

// The filter editors of the CGXML import ("aut": deed authority, "nract":
// deed number) and the address editor are opened through this registry,
// filled by the parts that own them; a button whose editor is not there is
// disabled.
using TOpenEditor = std::function<void(QWidget* owner)>;
void RegisterOptEditor(const QString& name, TOpenEditor open);
TOpenEditor OptEditor(const QString& name);

class TOptPageGeneral : public TOptPageBase {
  Q_OBJECT
 public:
  explicit TOptPageGeneral(QWidget* parent = nullptr);

  // The font catalogue the font combo lists (nullptr: none; the stored value
  // is then kept as it is).
  void SetFontCatalogue(const TFontLst* fonts);
  // The "..." of the fixed-coordinates caption becomes the coordinate decimals.
  void SetCoordDecimals(int decimals);
  // The options file a silenced notice is written into.
  void SetOptFile(const QString& fileName) { FOptFile = fileName; }

  void Load(const TGenValueOptVUD& o);
  void Save(TGenValueOptVUD& o) const;
  // The page's defaults (the box that shows silenced messages unticked).
  void LoadDefaults();
  bool ResetMsg() const;

  // The area-decimals notice (also for the undo memory and the CSV decimals)
  // and the decimals of the minimum-area edits of other pages (the value + 1).
  void SpinEditUMNrZecSuprChange();
  std::function<void(int decimals)> OnMinAreaDecimals;
  void SpinEditRealProcMaxRedSupChange();
  void SpinEditRealProcMaxMajSupChange();
  void CheckBoxFiltruAutCGxmlClick();
  void CheckBoxFiltruNrActCGxmlClick();
  // The box "after an error move the mouse onto the field that fixes it" is ticked.
  bool MovesMouse() const;

 private:
  void AskAreaNotice(int nrMsg, bool& pending, const char* key);

  QCheckBox *CheckBoxMutaMouse, *CheckBoxOpenDirSaved, *CheckBoxAccGridTab, *CheckBoxResetMsg;
  QSpinBox *SpinEditUMNrZecSupr, *SpinEditUMNrZecUI, *SpinEditUMNrZecConstr, *SpinEditSpMemHist;
  ui::TColorBtn* ColorBtnCulBkgDraw;
  QComboBox* ComboBoxFontHbDr;
  TEditReal *EditRealHtxtHbDr, *EditRealWtxtHbDr, *EditRealDminPct;
  TSpinEditReal *SpinEditRealProcMaxRedSup, *SpinEditRealProcMaxMajSup, *SpinEditRealProcIntvSup;
  QCheckBox *CheckBoxImpFixCoo, *CheckBoxFiltruAutCGxml, *CheckBoxFiltruNrActCGxml, *CheckBoxVerDateExporXml;
  QPushButton *ButtonEditFiltruAutCGxml, *ButtonEditFiltruNrActCGxml;
  const TFontLst* FFonts = nullptr;
  QString FFontHbDr;  // the stored value while no catalogue item is chosen
  QString FOptFile;
  QString FImpFixCooCaption;
};

}  // namespace plovit::cadastre::gui
