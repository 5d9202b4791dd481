// The person dialog: one holder or person of a work — natural person,
// legal person, state institution, unidentified owner or the UAT standing
// for unidentified owners — over the headless TIntPersCtl; the address is
// entered through the address dialog. Cancel leaves the caller's record
// untouched; the placement is kept in the program settings file.
#pragma once

#include <QDialog>

#include "IntPersCtl.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QAction;

namespace plovit::cadastre::gui {

// On while the person dialog is shown (the persons grid reads it).
extern bool FormIntPersIsOpen;

inline constexpr char16_t kFormIntPersSection[] = u"FormIntPers setting";

class TFormIntPers : public QDialog {
  Q_OBJECT
 public:
  explicit TFormIntPers(QWidget* owner);
  ~TFormIntPers() override;

  void SetAllCfgValue(bool useScanFile, const QString& iniSectAdrPers, int idxJud, int32_t siruta,
                      const TPerson& person);
  const TPerson& Person() const { return FCtl.Person(); }
  TIntPersCtl& Ctl() { return FCtl; }
  QWidget* FieldWidget(TPersField f) const;

  void ButtonOkClick();
  void ButtonEditAdresaClick();
  void ToolButtonLoadFileClick();
  void ToolButtonLastWorkClick();
  void ToolButtonClearClick();
  void ToolButtonAddFavClick();
  void ToolButtonLoadFavClick();
  void ToolButtonOpenScanClick();
  void ToolButtonSelectScanClick();
  void CutClick();
  void CopyClick();
  void PasteClick();

  QScrollArea* ScrollBox;
  QGroupBox *GroupBoxTipPers, *GroupBoxActId, *GroupBoxContact, *GroupBoxObs, *GroupBoxAdresa, *GroupBoxLegal,
      *GroupBoxLegalAct;
  QRadioButton* RadioTipPers[5];
  QLabel *LabelNume, *LabelPrenume, *LabelInitTata, *LabelNumeAnt, *LabelCnpCui, *LabelCetatenie, *LabelTipAct,
      *LabelSerie, *LabelNumar, *LabelEmis, *LabelDataEmit, *LabelTelefon, *LabelEmail, *LabelScan, *LabelLegalNume,
      *LabelLegalPrenume, *LabelLegalCnp, *LabelLegalCalitate, *LabelLegalTipAct, *LabelLegalSerie, *LabelLegalNumar,
      *LabelLegalEmis, *LabelLegalDataEmit, *LabelNota;
  QLineEdit *EditNume, *EditPrenume, *EditInitTata, *EditNumeAnt, *EditCnpCui, *EditSerie, *EditNumar, *EditEmis,
      *EditTelefon, *EditEmail, *EditScan, *EditLegalNume, *EditLegalPrenume, *EditLegalCnp, *EditLegalSerie,
      *EditLegalNumar, *EditLegalEmis;
  QCheckBox *CheckBoxCnpCui, *CheckBoxDefunct;
  QComboBox *ComboBoxCetatenie, *ComboBoxTipAct, *ComboBoxLegalCalitate, *ComboBoxLegalTipAct;
  QDateEdit *DateEmit, *DateLegalEmit;
  QPlainTextEdit *MemoObs, *MemoAdresa;
  QPushButton *ButtonEditAdresa, *ButtonOk, *ButtonCancel;
  QToolButton *ToolButtonLoadFile, *ToolButtonLastWork, *ToolButtonClear, *ToolButtonAddFav, *ToolButtonLoadFav,
      *ToolButtonClipboard, *ToolButtonClearTipAct, *ToolButtonClearLegalTipAct, *ToolButtonOpenScan,
      *ToolButtonSelectScan;
  QAction *ActionCut, *ActionCopy, *ActionPaste;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void Build();
  void AddIdGroup(QWidget* box, QVBoxLayout* v, QGroupBox*& g, const char* gname, int line, const char* text,
                  QComboBox*& type, QToolButton*& clear, const char* clearName, QLineEdit*& series, QLineEdit*& number,
                  QLineEdit*& issued, QDateEdit*& date, QLabel*& lType, QLabel*& lSeries, QLabel*& lNumber,
                  QLabel*& lIssued, QLabel*& lDate, const char* prefix);
  // The form's parts, built in this order by Build.
  QHBoxLayout* BuildToolBar();
  void BuildKinds(QWidget* box, QVBoxLayout* v);
  void BuildNames(QWidget* box, QVBoxLayout* v);
  void BuildLegal(QWidget* box, QVBoxLayout* v);
  void BuildContactAndFiles(QWidget* box, QVBoxLayout* v);
  void ConnectWindow();
  void FormToCtl();
  void Refresh();
  void FocusFailed();
  void Left(TPersField f);
  void UpdateClipboardMenu();

  TIntPersCtl FCtl;
  QGridLayout* FNames = nullptr;
  QString FIniSectAdrPers;
  bool FUpdating = false;
  bool FPlaced = false;
};

// Shows the dialog modally for one person: whether scanned documents are
// used, the section of "VUD.ini" for the person's address, the work's county
// (-1 none) and a SIRUTA code of the work, a caption (empty: the dialog's
// own) and the record, which receives the accepted person; false and the
// record unchanged otherwise.
bool ShowFormIntPers(QWidget* owner, bool useScanFile, const QString& iniSectAdrPers, int idxJud, int32_t siruta,
                     const QString& caption, TPerson& person);

}  // namespace plovit::cadastre::gui
