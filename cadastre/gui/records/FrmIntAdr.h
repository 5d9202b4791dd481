// The address dialog: one postal address entered by the SIRUTA register and
// the postal codes, or outside Romania as free text, over the headless
// TIntAdrCtl. The widgets copy their contents into the controller, run its
// operations and show what it holds; a failed check focuses the control it
// names. Cancel leaves the caller's record untouched.
#pragma once

#include <QDialog>

#include "IntAdrCtl.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QAction;

namespace plovit::cadastre::gui {

class TFormIntAdr : public QDialog {
  Q_OBJECT
 public:
  explicit TFormIntAdr(QWidget* owner);
  ~TFormIntAdr() override;

  void SetAllCfgValue(TAddressType kind, const QString& iniSect, const TAddress& address);
  const TAddress& Address() const { return FCtl.Address(); }
  TIntAdrCtl& Ctl() { return FCtl; }
  // The control of a field of the controller (nullptr for none).
  QWidget* FieldWidget(TAdrField f) const;

  // The commands, as the buttons run them.
  void ButtonOkClick();
  void ToolButtonLoadFileClick();
  void ToolButtonLastWorkClick();
  void ToolButtonFindSirutaClick();
  void ToolButtonClearClick();
  void ToolButtonAddFavClick();
  void ToolButtonLoadFavClick();
  void ToolButtonParseClick();
  void ToolButtonClearDescrClick();
  void ToolButtonFindZipClick();
  void CutClick();
  void CopyClick();
  void PasteClick();

  QCheckBox* CheckBoxOutRomania;
  QComboBox *ComboBoxJudet, *ComboBoxUAT, *ComboBoxDest, *ComboBoxLoc, *ComboBoxTipDistrict, *ComboBoxTipStrada;
  QLineEdit *EditNumeDistrict, *EditStrada, *EditNrPostal, *EditTronson, *EditBloc, *EditScara, *EditEtaj,
      *EditApartament, *EditCodPostal;
  QPlainTextEdit* MemoDescriere;
  QLabel *LabelJudet, *LabelUAT, *LabelDest, *LabelLoc, *LabelBcpi, *LabelTipDistrict, *LabelNumeDistrict,
      *LabelTipStrada, *LabelStrada, *LabelNrPostal, *LabelTronson, *LabelBloc, *LabelScara, *LabelEtaj,
      *LabelApartament, *LabelCodPostal, *LabelDescriere, *LabelNota;
  QToolButton *ToolButtonFindZip, *ToolButtonLoadFile, *ToolButtonLastWork, *ToolButtonFindSiruta, *ToolButtonClear,
      *ToolButtonAddFav, *ToolButtonLoadFav, *ToolButtonParse, *ToolButtonClearDescr, *ToolButtonClipboard;
  QAction *ActionCut, *ActionCopy, *ActionPaste;
  QPushButton *ButtonOk, *ButtonCancel;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Build();
  // The form's parts, built in this order by Build.
  QHBoxLayout* BuildToolBar();
  QGridLayout* BuildAddressGrid();
  void ConnectWindow();
  void FormToCtl();
  void Refresh();
  void FocusFailed();
  void ComboChanged(QComboBox* c, int index);
  void UpdateClipboardMenu();

  TIntAdrCtl FCtl;
  bool FUpdating = false;
  QString FNoRegisterHint;  // the county box's hint while the SIRUTA register is missing
};

// Shows the dialog modally for one address: kind, the section of "VUD.ini"
// for this use, a caption (empty: the dialog's own) and the record, which
// receives the accepted address; false and the record unchanged otherwise.
bool ShowFormIntAdr(QWidget* owner, TAddressType kind, const QString& iniSect, const QString& caption,
                    TAddress& address);

}  // namespace plovit::cadastre::gui
