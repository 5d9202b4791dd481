// The page "Semnătura electronică": how the PDF documents are signed (not at
// all, a certificate of a USB device, a PFX file), the texts and look of the
// visible signature box with its optional image, and for each of the six
// kinds of documents whether and where the signature goes. The page has its
// node in the dialog's tree; /SF's settings button opens the dialog on it.
// The PFX password is asked only after the dialog is shown, goes
// to the signer for that one call as typed (UTF-8) and is wiped: it reaches
// no record, log or file.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <array>
#include <functional>

#include "OptPageKit.h"
#include "SignInfoVUD.h"

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace plovit::ui {
class TAlphaHintWindow;
}

namespace plovit::cadastre::gui {

// The signing operations the page uses; the defaults are the signer's.
struct TSignBackEnd {
  std::function<QStringList()> ListCertificates;
  std::function<QByteArray(const QString& certName, int& errNo, QString& errText)> CertTextTKN;
  // The password as typed, UTF-8; the caller wipes it after the call.
  std::function<QByteArray(const QString& filePfx, const QByteArray& password, int& errNo, QString& errText)>
      CertTextPFX;
};
TSignBackEnd DefaultSignBackEnd();

// The message of a signing error code (0: the error text itself); its "..."
// filled with the error text and then the person's label.
QString SignErrorMessage(int code, const QString& errText, const QString& persLabel);

// The first certificate whose name holds every word of the person's label
// as a whole word (case and diacritics ignored, "/\_,;." read as blanks);
// -1 when none does or the label is "...".
int MatchCertificate(const QStringList& names, const QString& persLabel);

class TOptPageSemnElectr : public TOptPageBase {
  Q_OBJECT
 public:
  explicit TOptPageSemnElectr(QWidget* parent = nullptr);
  ~TOptPageSemnElectr() override;

  void SetPersSignInfo(const documents::TPersSignInfo& s);
  documents::TPersSignInfo GetPersSignInfo() const;
  void SetDocsSignInfo(const documents::TDocsSignInfo& d);
  documents::TDocsSignInfo GetDocsSignInfo() const;
  // The page's defaults: TPersSignInfo.Init and the default placements.
  void LoadDefaults();

  // Certificate lookups and the password question wait for the first showing.
  void SetActivated(bool on) { FIsActivated = on; }
  void SetPersAssocLabel(const QString& text);
  QString PersAssocLabel() const;

  void RadioGroupTipOperSemnSEClick();
  void ComboBoxCertSEChange();
  void ButtonRefreshCertSEClick();
  void SetFilePFX(const QString& fileName);
  void ShowSignError(int code, const QString& errText);
  void CheckBoxAddEtitSEClick();
  void CheckBoxAddDataSEClick();
  void CheckBoxFundTranspSEClick();
  void CheckBoxAddImgSemnSEClick();
  // The image file of the box: its size label (300 dpi for PNG and BMP, else
  // the file's) read again when the name changed.
  void LoadSignImageInfoSE();
  void ButtonedEditFisSemnSEExit();
  void TabControlTipDocSEChanging();
  void TabControlTipDocSEChange();
  // The box size from the signature text in the font of the page; the box
  // shown beside its button until the next click in the dialog.
  void ButtonCalcBoxSEClick();
  void ButtonShowBoxSEClick();
  ui::TAlphaHintWindow* BoxWindow() const { return FHintWindowSign; }
  void ComboBoxTipSemnSEChange();
  void ComboBoxTipPozSemnSEChange();
  void ShowDatePosSignInfo(const documents::TDatePosSignInfo& d);
  documents::TDatePosSignInfo ReadDatePosSignInfo() const;

  TSignBackEnd BackEnd;
  // Asks the PFX password for the user shown read-only (false: cancelled).
  std::function<bool(const QString& user, QString& password)> AskPassword;
  std::function<void(const QString&)> ShowError;
  std::function<void(const QString&)> ShowWarnHint;
  // The dialog shows this page.
  std::function<void()> SelectPage;
  // The general page's box "move the mouse onto the field that fixes an
  // error" is ticked (none: the pointer stays).
  std::function<bool()> MoveMouse;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The page's parts, built in this order by the constructor.
  void BuildAssociation(QGridLayout* top);
  void BuildOperation(QGridLayout* top);
  void BuildLook(QGridLayout* top);
  void BuildImage(QGridLayout* top);
  void BuildBoxSize(QGridLayout* top);
  void BuildPosition(QGridLayout* top);
  void ConnectWindow();
  void FocusAndSelect(QWidget* w);

  QButtonGroup* RadioGroupTipOperSemnSE;
  QStackedWidget* PageControlTipOperSemnSE;
  QComboBox* ComboBoxCertSE;
  QToolButton* ButtonRefreshCertSE;
  QLineEdit* ButtonedEditFisPFX;
  QPushButton* ButtonSelFisPFX;
  QLineEdit* EditModulTokenSE;
  QPushButton* ButtonSelModulTokenSE;
  QLineEdit *EditEtiNumeSE, *EditNumeSE, *EditEtiLocSE, *EditLocSE, *EditEtiFunctiaSE, *EditFunctiaSE, *EditEtiDataSE;
  QCheckBox *CheckBoxUseTimpCurSE, *CheckBoxAddEtitSE, *CheckBoxAddNumeSE, *CheckBoxAddFunctiaSE, *CheckBoxAddLocSE,
      *CheckBoxAddDataSE, *CheckBoxAddOraSE, *CheckBoxFundTranspSE;
  ui::TColorBtn* ColorBtnCulFundSE;
  QPushButton* SizeButtonFontTextSE;
  TFontProp FFontText;
  QGroupBox* FGroupImg;
  QCheckBox* CheckBoxAddImgSemnSE;
  QLineEdit* ButtonedEditFisSemnSE;
  QPushButton* ButtonSelFisSemnSE;
  QSpinBox* SpinEditImgResSemnSE;
  QLabel* LabelImgSizeValSemnSE;
  QComboBox* ComboBoxTipAlignImgSE;
  ui::TColorBtn* ColorBtnCulTranspSE;
  QCheckBox* CheckBoxInFataTextSE;
  TEditReal *EditRealWboxSE, *EditRealHboxSE;
  QToolButton *ButtonCalcBoxSE, *ButtonShowBoxSE;
  QLabel* LabelPersAssocSE;
  QWidget* FPosArea = nullptr;  // the document tabs with the placement's controls
  QMetaObject::Connection FFocusWatch;
  QTabBar* TabControlTipDocSE;
  QComboBox *ComboBoxTipSemnSE, *ComboBoxTipPagSemnSE, *ComboBoxTipPozSemnSE, *ComboBoxTipAlignPosSE;
  QStackedWidget* PageControlDatePozSE;
  TEditReal *EditRealSubTextSE, *EditRealSpVertSE, *EditRealSpHorizSE, *EditRealPosYSE, *EditRealPosXSE;
  QLineEdit *EditFindText1SE, *EditFindText2SE;
  QCheckBox* CheckBoxForceSetPosSE;

  std::array<documents::TDatePosSignInfo, documents::kCountDocSign> FDatePosSignInfo{};
  int FShownTab = 0;
  QString FCertTextTKN, FCertTextPFX;
  int FFileWidthSE = 0, FFileHeightSE = 0;
  bool FFileHasSizeSE = false;
  QString FLastTextEdit, FLastTextEditSE;
  bool FIsActivated = false;
  ui::TAlphaHintWindow* FHintWindowSign = nullptr;
};

}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
class TOptPageAutorizat;
// The surveyor's page takes its signature settings from this page and gives
// it the associated person's name.
void JoinSignaturePage(TOptPageAutorizat& aut, TOptPageSemnElectr& semn);
}  // namespace plovit::cadastre::gui
