// The page "Autorizat": the authorised surveyor (a natural person or a
// company) with identity document, authorisation, the legal representative's
// authorisation, contact data, address and the scanned signature; the
// favourite surveyors kept in the options file (added once, taken back,
// deleted and reordered through the pick dialog, numbered again from 0).
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QList>
#include <QStringList>

#include <functional>

#include "OptPageKit.h"
#include "PersAutVUD.h"

class QButtonGroup;
class QGridLayout;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace plovit::cadastre::gui {

// The category/class index after switching the kind of person: a natural
// person's category (A, B, C, D) to a company's class (I, II, III) and back;
// -1 for no selection.
int CatClsIndexAfterSwitch(int remembered, bool toCompany);

// Days since 30 December 1899 and dates.
QDate DaysToDate(double days);
double DateToDays(const QDate& date);

// The address editor, filled by the part that owns it: edits the address
// (true when accepted). Until one is set the address button is disabled.
using TEditAddress = std::function<bool(QWidget* owner, cadastre::TAddress& address)>;
void SetOptAddressEditor(TEditAddress edit);

// The pick dialog: the item texts, the position preselected (-1 none);
// true when accepted, with the chosen position in the list given and, when
// the list may be edited, the positions left in their new order.
struct TPickResult {
  bool Accepted = false;
  int Chosen = -1;
  bool Changed = false;
  QList<int> Order;  // the original positions of the entries left
};
using TPickFavorite =
    std::function<TPickResult(QWidget* owner, const QStringList& items, int preselected, bool editable)>;

class TOptPageAutorizat : public TOptPageBase {
  Q_OBJECT
 public:
  explicit TOptPageAutorizat(QWidget* parent = nullptr);

  // The options file holding the favourites.
  void SetOptFile(const QString& fileName);
  // The issuer lists: "ANCPI" and "OCPI " + each county (the register from
  // its second entry on, proper case), sorted.
  void SetIssuerCounties(const QStringList& counties);

  TPersAut GetPersAut() const;
  void SetPersAut(const TPersAut& p);
  // The page's defaults: a cleared person.
  void LoadDefaults() { SetPersAut(TPersAut()); }

  // The electronic-signature part of the person lives on its own page.
  std::function<documents::TPersSignInfo()> GetPersSignInfo;
  std::function<void(const documents::TPersSignInfo&)> SetPersSignInfo;
  // The associated person the signature page shows.
  QString PersAssocText() const;
  std::function<void(const QString&)> OnPersAssocChanged;
  // A hint over the page (warnings of the favourites).
  std::function<void(const QString&)> ShowWarnHint;
  // The favourites held in memory (a loaded configuration's); empty: the file.
  TPersAutArray LstPersAutFav;
  TPickFavorite PickFavorite;
  // Asks the threshold of the background cleaning (false: cancelled).
  std::function<bool(QString* answer)> AskThreshold;
  std::function<void(const QString&)> ShowError;
  // Opens an existing image file with the desktop's opener.
  std::function<void(const QString&)> OpenImageFile;

  // The take-a-favourite buttons follow whether favourites exist.
  void SetFavoritesAvailable(bool on);

  void RadioGroupAutTipPersClick();
  void UpdateAddAutToFavButton();
  void UpdateLoadAutFavRLButton();
  void UpdatePersAssocLabel();
  void ShowAutAddress();
  void ToolButtonAutAdrEditClick();
  void ToolButtonAddAutToFavClick();
  void ToolButtonLoadAutFromFavClick();
  void ToolButtonLoadAutFromFavRLClick();
  void SpeedButtonClearAutLegalTipActIdClick();
  void LoadSignImageInfo();
  void ShowSignImageSize();
  void ButtonedEditFisSemnAutRightButtonClick();
  void ButtonClearFundImgClick();
  void ButtonedEditFisSemnAutExit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The page's parts, built in this order by the constructor.
  void BuildKind(QGridLayout* top);
  void BuildPerson(QGridLayout* top);
  void BuildAddress(QGridLayout* top);
  void BuildIdentityAct(QGridLayout* top);
  void BuildAuthorisation(QGridLayout* top);
  void BuildLegalRepresentative(QGridLayout* top);
  void BuildSignatureFile(QGridLayout* top);
  void BuildFavourites(QGridLayout* top);
  void ConnectWindow();
  TPersAutArray FavoritesFromFile() const;
  int FavoriteCountInFile() const;
  void UpdateDatePickers();

  QButtonGroup* RadioGroupAutTipPers;
  QLineEdit *EditAutNume, *EditAutPrenume, *EditAutCnpCui, *EditAutTel, *EditAutEmail, *EditAutNrORC;
  QLabel *FLabelPrenume, *FLabelCnpCui, *FLabelCatCls;
  QGroupBox* FGroupActId;
  QPlainTextEdit* MemoAutAdr;
  QToolButton* ToolButtonAutAdrEdit;
  QComboBox* ComboBoxAutTipActId;
  QToolButton* SpeedButtonClearAutLegalTipActId;
  QLineEdit *EditAutActIdSer, *EditAutActIdNr, *EditAutActIdEmit;
  QDateEdit* DateTimePickerAutActIdData;
  QLineEdit *EditAutSer, *EditAutNr;
  QComboBox *ComboBoxAutCatCls, *ComboBoxAutEmit;
  QDateEdit* DateTimePickerAutDataEmit;
  QGroupBox* FGroupRL;
  QLineEdit *EditAutSerRL, *EditAutNrRL;
  QComboBox *ComboBoxAutCatRL, *ComboBoxAutEmitRL;
  QDateEdit* DateTimePickerAutDataEmitRL;
  QLineEdit* ButtonedEditFisSemnAut;
  QPushButton* ButtonSelFisSemnAut;
  QSpinBox* SpinEditImgResSemnAut;
  QLabel* LabelImgSizeValSemnAut;
  ui::TColorBtn* ColorBtnCulTranspAut;
  QPushButton* ButtonClearFundImg;
  QToolButton *ToolButtonAddAutToFav, *ToolButtonLoadAutFromFav, *ToolButtonLoadAutFromFavRL;

  cadastre::TAddress FAutAddress;
  documents::TPersSignInfo FPersSign;  // kept while no signature page is attached
  int FFileWidthIS = 0, FFileHeightIS = 0;
  bool FFileHasSizeIS = false;
  QString FLastTextEdit;
  QString FOptFile;
};

}  // namespace plovit::cadastre::gui
