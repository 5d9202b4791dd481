#include "PageAutorizat.h"
#include "ShellOpen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

#include "ColorBtn.h"
#include "FctStr.h"
#include "FrmDlgSelItem.h"
#include "ImageIO.h"
#include "MyIniFis.h"
#include "OptBind.h"
#include "PersAutVUD.h"
#include "SafeSave.h"
#include "OptSignImage.h"
#include "ScreenProvider.h"
#include "StrList.h"

#include "OptPagesLang.h"

namespace plovit::cadastre::gui {

namespace {

const QString kFavSection = QStringLiteral("Authorized favorites");
QString FavItem(int i) { return QStringLiteral("AuthorizedFav%1").arg(i); }

// Writes the favourites once. A file that cannot be written has been
// reported by the writer itself (or, unreadable, when it was opened); the
// end of the object must not try, and tell, again.
bool WriteFavoritesFile(TIniFis& ini) {
  const bool ok = !ini.MemoryOnly() && ini.UpdateFile();
  ini.SetOnlyRead(true);
  return ok;
}

TEditAddress& AddressEditor() {
  static TEditAddress e;
  return e;
}

const QStringList& PersonCategories() {
  static const QStringList c{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
  return c;
}
const QStringList& CompanyClasses() {
  static const QStringList c{QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III")};
  return c;
}

QDateEdit* MakeDate(QWidget* parent, const char* name) {
  auto* d = new QDateEdit(parent);
  d->setObjectName(QString::fromLatin1(name));
  d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  d->setCalendarPopup(true);
  d->setDate(QDate::currentDate());
  return d;
}

QComboBox* MakeIssuerCombo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

bool IsImageKind(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  return QStringList{QStringLiteral("bmp"), QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("png"),
                     QStringLiteral("jpg"), QStringLiteral("jpeg")}
      .contains(ext);
}

}  // namespace

int CatClsIndexAfterSwitch(int remembered, bool toCompany) {
  static const int toClass[4] = {1, 2, 2, 0};   // A->II, B->III, C->III, D->I
  static const int toCateg[4] = {3, 0, 1, -1};  // I->D, II->A, III->B
  if (remembered < 0 || remembered > 3) return -1;
  return toCompany ? toClass[remembered] : toCateg[remembered];
}

QDate DaysToDate(double days) { return QDate(1899, 12, 30).addDays(qint64(std::floor(days))); }
double DateToDays(const QDate& date) { return double(QDate(1899, 12, 30).daysTo(date)); }

void SetOptAddressEditor(TEditAddress edit) { AddressEditor() = std::move(edit); }

// The kind of the authorised person: natural or legal.
void TOptPageAutorizat::BuildKind(QGridLayout* top) {
  auto* gKind = new QGroupBox(QStringLiteral("Tip persoană"), this);
  gKind->setObjectName(QStringLiteral("RadioGroupAutTipPers"));
  auto* lk = new QHBoxLayout(gKind);
  RadioGroupAutTipPers = new QButtonGroup(this);
  const char* kinds[] = {"Persoană fizică autorizată", "Persoană juridică autorizată"};
  for (int i = 0; i < 2; ++i) {
    auto* rb = new QRadioButton(QString::fromUtf8(kinds[i]), gKind);
    rb->setObjectName(QStringLiteral("RadioAutTipPers%1").arg(i));
    RadioGroupAutTipPers->addButton(rb, i);
    lk->addWidget(rb);
  }
  top->addWidget(gKind, 0, 0, 1, 2);
}

// The person's name, code, trade register number, telephone and e-mail.
void TOptPageAutorizat::BuildPerson(QGridLayout* top) {
  auto* gp = new QGridLayout;
  int r = 0;
  EditAutNume = MakeEdit("EditAutNume", 40);
  GridRow(gp, r++, QStringLiteral("&Nume"), EditAutNume);
  EditAutPrenume = MakeEdit("EditAutPrenume", 40);
  GridRow(gp, r++, QStringLiteral("&Prenume"), EditAutPrenume);
  FLabelPrenume = LabelsOf(EditAutPrenume).first();
  EditAutCnpCui = MakeEdit("EditAutCnpCui", 13);
  EditAutCnpCui->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
  GridRow(gp, r++, QStringLiteral("&CNP / CUI"), EditAutCnpCui);
  FLabelCnpCui = LabelsOf(EditAutCnpCui).first();
  EditAutNrORC = MakeEdit("EditAutNrORC", 30);
  GridRow(gp, r++, QStringLiteral("Nr. Oficiul Registrul Comerţului"), EditAutNrORC);
  EditAutTel = MakeEdit("EditAutTel", 20);
  EditAutTel->installEventFilter(this);
  GridRow(gp, r++, QStringLiteral("&Telefon"), EditAutTel);
  EditAutEmail = MakeEdit("EditAutEmail", 40);
  GridRow(gp, r++, QStringLiteral("E-mai&l"), EditAutEmail);
  top->addLayout(gp, 1, 0);
}

// The home or seat address and its editing button.
void TOptPageAutorizat::BuildAddress(QGridLayout* top) {
  auto* gAdr = new QGroupBox(QStringLiteral("Adresă domiciliu / sediu"), this);
  auto* la = new QGridLayout(gAdr);
  MemoAutAdr = new QPlainTextEdit(gAdr);
  MemoAutAdr->setObjectName(QStringLiteral("MemoAutAdr"));
  MemoAutAdr->setReadOnly(true);
  MemoAutAdr->setMaximumHeight(70);
  MemoAutAdr->viewport()->installEventFilter(this);
  ToolButtonAutAdrEdit = new QToolButton(gAdr);
  ToolButtonAutAdrEdit->setObjectName(QStringLiteral("ToolButtonAutAdrEdit"));
  ToolButtonAutAdrEdit->setText(QStringLiteral("Editaţi adresa"));
  ToolButtonAutAdrEdit->setToolButtonStyle(Qt::ToolButtonTextOnly);
  la->addWidget(MemoAutAdr, 0, 0);
  la->addWidget(ToolButtonAutAdrEdit, 0, 1, Qt::AlignTop);
  top->addWidget(gAdr, 2, 0);
}

// The identity document.
void TOptPageAutorizat::BuildIdentityAct(QGridLayout* top) {
  FGroupActId = new QGroupBox(QStringLiteral("Act de identitate"), this);
  FGroupActId->setObjectName(QStringLiteral("GroupBoxAutActId"));
  auto* li = new QGridLayout(FGroupActId);
  ComboBoxAutTipActId = new QComboBox(FGroupActId);
  ComboBoxAutTipActId->setObjectName(QStringLiteral("ComboBoxAutTipActId"));
  ComboBoxAutTipActId->addItems({QStringLiteral("Buletin de identitate"), QStringLiteral("Carte de identitate"),
                                 QStringLiteral("Paşaport")});
  SpeedButtonClearAutLegalTipActId = new QToolButton(FGroupActId);
  SpeedButtonClearAutLegalTipActId->setObjectName(QStringLiteral("SpeedButtonClearAutLegalTipActId"));
  SpeedButtonClearAutLegalTipActId->setText(QStringLiteral("×"));
  SpeedButtonClearAutLegalTipActId->setToolTip(QStringLiteral("Şterge tipul actului de identitate"));
  GridRow(li, 0, QStringLiteral("&Tip"), ComboBoxAutTipActId);
  li->addWidget(SpeedButtonClearAutLegalTipActId, 0, 2);
  EditAutActIdSer = MakeEdit("EditAutActIdSer", 32767);
  GridRow(li, 1, QStringLiteral("&Serie"), EditAutActIdSer);
  EditAutActIdNr = MakeEdit("EditAutActIdNr", 32767);
  EditAutActIdNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
  GridRow(li, 2, QStringLiteral("N&umăr"), EditAutActIdNr);
  EditAutActIdEmit = MakeEdit("EditAutActIdEmit", 32767);
  GridRow(li, 3, QStringLiteral("Emis de"), EditAutActIdEmit);
  DateTimePickerAutActIdData = MakeDate(this, "DateTimePickerAutActIdData");
  GridRow(li, 4, QStringLiteral("&Data emiterii"), DateTimePickerAutActIdData);
  top->addWidget(FGroupActId, 1, 1);
}

// The authorisation: series and number, category, issuer and date.
void TOptPageAutorizat::BuildAuthorisation(QGridLayout* top) {
  auto* gAut = new QGroupBox(QStringLiteral("Autorizaţie"), this);
  auto* lz = new QGridLayout(gAut);
  EditAutSer = MakeEdit("EditAutSer", 10);
  EditAutNr = MakeEdit("EditAutNr", 10);
  auto* serNr = new QHBoxLayout;
  serNr->addWidget(EditAutSer);
  serNr->addWidget(EditAutNr);
  QLabel* serNrLabel = AddLabel(EditAutSer, QStringLiteral("Serie şi număr &autorizaţie"));
  serNrLabel->setWordWrap(true);
  lz->addWidget(serNrLabel, 0, 0);
  lz->addLayout(serNr, 0, 1);
  ComboBoxAutCatCls = new QComboBox(gAut);
  ComboBoxAutCatCls->setObjectName(QStringLiteral("ComboBoxAutCatCls"));
  GridRow(lz, 1, QStringLiteral("&Categoria / Clasa"), ComboBoxAutCatCls);
  FLabelCatCls = LabelsOf(ComboBoxAutCatCls).first();
  ComboBoxAutEmit = MakeIssuerCombo(gAut, "ComboBoxAutEmit");
  GridRow(lz, 2, QStringLiteral("Autorizaţie &eliberată de"), ComboBoxAutEmit);
  DateTimePickerAutDataEmit = MakeDate(this, "DateTimePickerAutDataEmit");
  GridRow(lz, 3, QStringLiteral("la &data"), DateTimePickerAutDataEmit);
  top->addWidget(gAut, 2, 1);
}

// The legal representative's authorisation.
void TOptPageAutorizat::BuildLegalRepresentative(QGridLayout* top) {
  FGroupRL = new QGroupBox(QStringLiteral("Autorizaţie reprezentant legal"), this);
  FGroupRL->setObjectName(QStringLiteral("GroupBoxAutRL"));
  auto* lr = new QGridLayout(FGroupRL);
  EditAutSerRL = MakeEdit("EditAutSerRL", 10);
  EditAutNrRL = MakeEdit("EditAutNrRL", 10);
  auto* serNrRL = new QHBoxLayout;
  serNrRL->addWidget(EditAutSerRL);
  serNrRL->addWidget(EditAutNrRL);
  QLabel* serNrLabelRL = AddLabel(EditAutSerRL, QStringLiteral("Serie şi număr"));
  serNrLabelRL->setWordWrap(true);
  lr->addWidget(serNrLabelRL, 0, 0);
  lr->addLayout(serNrRL, 0, 1);
  ComboBoxAutCatRL = new QComboBox(FGroupRL);
  ComboBoxAutCatRL->setObjectName(QStringLiteral("ComboBoxAutCatRL"));
  ComboBoxAutCatRL->addItems(PersonCategories());
  GridRow(lr, 1, QStringLiteral("Categoria"), ComboBoxAutCatRL);
  ComboBoxAutEmitRL = MakeIssuerCombo(FGroupRL, "ComboBoxAutEmitRL");
  GridRow(lr, 2, QStringLiteral("Eliberată de"), ComboBoxAutEmitRL);
  DateTimePickerAutDataEmitRL = MakeDate(FGroupRL, "DateTimePickerAutDataEmitRL");
  GridRow(lr, 3, QStringLiteral("la data"), DateTimePickerAutDataEmitRL);
  ToolButtonLoadAutFromFavRL = new QToolButton(FGroupRL);
  ToolButtonLoadAutFromFavRL->setObjectName(QStringLiteral("ToolButtonLoadAutFromFavRL"));
  ToolButtonLoadAutFromFavRL->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  ToolButtonLoadAutFromFavRL->setToolTip(
      QStringLiteral("Preluaţi o persoană autorizată din lista cu autorizaţii favoriţi"));
  lr->addWidget(ToolButtonLoadAutFromFavRL, 0, 2);
  top->addWidget(FGroupRL, 3, 1);
}

// The scanned signature's file, resolution, size and transparency.
void TOptPageAutorizat::BuildSignatureFile(QGridLayout* top) {
  auto* gSemn = new QGroupBox(QStringLiteral("Fişierul cu semnătura scanată pentru cadastru general"), this);
  auto* ls = new QGridLayout(gSemn);
  ButtonedEditFisSemnAut = MakeEdit("ButtonedEditFisSemnAut", 32767);
  QAction* open = ButtonedEditFisSemnAut->addAction(style()->standardIcon(QStyle::SP_FileIcon),
                                                    QLineEdit::TrailingPosition);
  open->setObjectName(QStringLiteral("ButtonedEditFisSemnAutRightButton"));
  open->setToolTip(QStringLiteral("Deschideţi fişierul"));
  ButtonedEditFisSemnAut->installEventFilter(this);
  WatchFileEdit(ButtonedEditFisSemnAut, open);
  ButtonSelFisSemnAut = new QPushButton(QStringLiteral("..."), gSemn);
  ButtonSelFisSemnAut->setObjectName(QStringLiteral("ButtonSelFisSemnAut"));
  ButtonSelFisSemnAut->setToolTip(QStringLiteral("Selectaţi fişierul"));
  GridRow(ls, 0, QStringLiteral("Fişierul cu semnătura"), ButtonedEditFisSemnAut);
  ls->addWidget(ButtonSelFisSemnAut, 0, 2);
  SpinEditImgResSemnAut = MakeSpin("SpinEditImgResSemnAut", 72, 4000);
  GridRow(ls, 1, QStringLiteral("Rezoluţia imaginii"), SpinEditImgResSemnAut, QStringLiteral("dpi"));
  LabelImgSizeValSemnAut = new QLabel(QStringLiteral("... x ... mm"), gSemn);
  LabelImgSizeValSemnAut->setObjectName(QStringLiteral("LabelImgSizeValSemnAut"));
  ls->addWidget(new QLabel(QStringLiteral("Dimensiunea imaginii (L x Î):"), gSemn), 2, 0);
  ls->addWidget(LabelImgSizeValSemnAut, 2, 1);
  ColorBtnCulTranspAut = MakeColorBtn("ColorBtnCulTranspAut");
  GridRow(ls, 3, QStringLiteral("Culoarea de transparenţă"), ColorBtnCulTranspAut);
  ButtonClearFundImg = new QPushButton(QStringLiteral("Curăţă fundalul imaginii"), gSemn);
  ButtonClearFundImg->setObjectName(QStringLiteral("ButtonClearFundImg"));
  ls->addWidget(ButtonClearFundImg, 3, 2);
  top->addWidget(gSemn, 3, 0);
}

// The favourites' buttons.
void TOptPageAutorizat::BuildFavourites(QGridLayout* top) {
  auto* favs = new QHBoxLayout;
  ToolButtonAddAutToFav = new QToolButton(this);
  ToolButtonAddAutToFav->setObjectName(QStringLiteral("ToolButtonAddAutToFav"));
  ToolButtonAddAutToFav->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  ToolButtonAddAutToFav->setToolTip(
      QStringLiteral("Adăugaţi persoana autorizată la lista cu autorizaţii favoriţi"));
  ToolButtonLoadAutFromFav = new QToolButton(this);
  ToolButtonLoadAutFromFav->setObjectName(QStringLiteral("ToolButtonLoadAutFromFav"));
  ToolButtonLoadAutFromFav->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  ToolButtonLoadAutFromFav->setToolTip(
      QStringLiteral("Preluaţi o persoană autorizată din lista cu autorizaţii favoriţi"));
  favs->addWidget(ToolButtonAddAutToFav);
  favs->addWidget(ToolButtonLoadAutFromFav);
  favs->addStretch(1);
  top->addLayout(favs, 4, 0, 1, 2);
}

// The page's events.
void TOptPageAutorizat::ConnectWindow() {
  connect(RadioGroupAutTipPers, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) RadioGroupAutTipPersClick();
  });
  connect(EditAutNume, &QLineEdit::textChanged, this, [this] { UpdatePersAssocLabel(); });
  connect(EditAutPrenume, &QLineEdit::textChanged, this, [this] { UpdatePersAssocLabel(); });
  for (QLineEdit* e : {EditAutNume, EditAutPrenume, EditAutCnpCui, EditAutNrORC, EditAutSer, EditAutNr, EditAutSerRL,
                       EditAutNrRL})
    connect(e, &QLineEdit::editingFinished, this, [this] { UpdateAddAutToFavButton(); });
  connect(ComboBoxAutCatCls, &QComboBox::currentIndexChanged, this, [this] { UpdateAddAutToFavButton(); });
  connect(ComboBoxAutCatRL, &QComboBox::currentIndexChanged, this, [this] { UpdateAddAutToFavButton(); });
  connect(EditAutActIdSer, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int pos = EditAutActIdSer->cursorPosition();
    EditAutActIdSer->setText(t.toUpper());
    EditAutActIdSer->setCursorPosition(pos);
  });
  connect(EditAutActIdEmit, &QLineEdit::textChanged, this, [this] { UpdateDatePickers(); });
  connect(ComboBoxAutEmit, &QComboBox::editTextChanged, this, [this] { UpdateDatePickers(); });
  connect(ComboBoxAutEmitRL, &QComboBox::editTextChanged, this, [this] { UpdateDatePickers(); });
  connect(SpeedButtonClearAutLegalTipActId, &QToolButton::clicked, this,
          [this] { SpeedButtonClearAutLegalTipActIdClick(); });
  connect(ToolButtonAutAdrEdit, &QToolButton::clicked, this, [this] { ToolButtonAutAdrEditClick(); });
  connect(ToolButtonAddAutToFav, &QToolButton::clicked, this, [this] { ToolButtonAddAutToFavClick(); });
  connect(ToolButtonLoadAutFromFav, &QToolButton::clicked, this, [this] { ToolButtonLoadAutFromFavClick(); });
  connect(ToolButtonLoadAutFromFavRL, &QToolButton::clicked, this, [this] { ToolButtonLoadAutFromFavRLClick(); });
  connect(SpinEditImgResSemnAut, &QSpinBox::valueChanged, this, [this] { ShowSignImageSize(); });
  // The signature file's open button in its edit.
  QAction* open = ButtonedEditFisSemnAut->findChild<QAction*>(QStringLiteral("ButtonedEditFisSemnAutRightButton"));
  connect(open, &QAction::triggered, this, [this] { ButtonedEditFisSemnAutRightButtonClick(); });
  connect(ButtonClearFundImg, &QPushButton::clicked, this, [this] { ButtonClearFundImgClick(); });
  connect(ButtonSelFisSemnAut, &QPushButton::clicked, this, [this] {
    const QFileInfo fi(ButtonedEditFisSemnAut->text());
    const QString dir = fi.path() != QLatin1String(".") && QFileInfo(fi.path()).isDir() ? fi.path() : QString();
    const QString chosen = QFileDialog::getOpenFileName(
        window(), OptPageText(QStringLiteral("Alege fişierul cu semnătura şi ştampila scanate")), QDir(dir).filePath(fi.fileName()),
        QStringLiteral("Toate fişierele cunoscute (*.bmp *.tif *.tiff *.png);;Imagini Windows Bitmap (*.bmp);;"
                       "Imagini TIFF (*.tif *.tiff);;Imagini PNG (*.png)"));
    if (chosen.isEmpty()) return;
    FLastTextEdit = ButtonedEditFisSemnAut->text();
    ButtonedEditFisSemnAut->setText(chosen);
    ButtonedEditFisSemnAutExit();
  });
}

TOptPageAutorizat::TOptPageAutorizat(QWidget* parent) : TOptPageBase(parent) {
  setObjectName(QStringLiteral("TabAutorizat"));
  auto* top = new QGridLayout(this);

  BuildKind(top);
  BuildPerson(top);
  BuildAddress(top);
  BuildIdentityAct(top);
  BuildAuthorisation(top);
  BuildLegalRepresentative(top);
  BuildSignatureFile(top);
  BuildFavourites(top);
  top->setRowStretch(5, 1);

  ConnectWindow();

  GetPersSignInfo = [this] { return FPersSign; };
  SetPersSignInfo = [this](const documents::TPersSignInfo& s) { FPersSign = s; };
  ShowWarnHint = [](const QString& t) { std::fprintf(stderr, "%s\n", t.toLocal8Bit().constData()); };
  ShowError = ShowWarnHint;
  OpenImageFile = [](const QString& f) { plovit::OpenLocalPath(f); };
  AskThreshold = [this](QString* answer) {
    bool ok = false;
    *answer = QInputDialog::getText(window(), OptPageText(QStringLiteral("Introduceţi")),
                                    OptPageText(QStringLiteral("Nivelul culorii gri minime (valoare între 0 şi 255):")),
                                    QLineEdit::Normal, QStringLiteral("200"), &ok);
    return ok;
  };
  PickFavorite = [this](QWidget* owner, const QStringList& items, int preselected, bool editable) {
    TPickResult r;
    TStringList list;
    for (int i = 0; i < items.size(); ++i) list.Add(items[i], i);
    int sel = preselected;
    bool changed = false;
    const int res = ui::DlgSelItem(owner ? owner : window(), QString(), OptPageText(QStringLiteral("o persoană autorizată")),
                                   QString(), false, editable, false, editable, list, {}, sel, changed);
    r.Accepted = res == 1;
    r.Changed = changed;
    for (int i = 0; i < list.Count(); ++i) r.Order << int(list.Objects(i));
    // The chosen entry by its place in the list given (the dialog answers its place after moves).
    r.Chosen = sel >= 0 && sel < list.Count() ? int(list.Objects(sel)) : -1;
    return r;
  };
  ToolButtonAutAdrEdit->setEnabled(bool(AddressEditor()));
  ApplyOptPagesLang(this);
  LoadDefaults();
}

bool TOptPageAutorizat::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditAutTel && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const QString t = k->text();
    const bool editKey = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Left ||
                         k->key() == Qt::Key_Right || k->key() == Qt::Key_Home || k->key() == Qt::Key_End ||
                         k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
    const bool clip = k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Paste) ||
                      k->matches(QKeySequence::Cut);
    const bool allowed = t.size() == 1 && (t[0].isDigit() || t[0] == u'+');
    if (!editKey && !clip && !allowed) {
      Beep();
      return true;
    }
  } else if (watched == ButtonedEditFisSemnAut && event->type() == QEvent::FocusIn) {
    FLastTextEdit = ButtonedEditFisSemnAut->text();
  } else if (watched == ButtonedEditFisSemnAut && event->type() == QEvent::FocusOut) {
    ButtonedEditFisSemnAutExit();
  } else if (watched == MemoAutAdr->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    ToolButtonAutAdrEditClick();
    return true;
  }
  return TOptPageBase::eventFilter(watched, event);
}

void TOptPageAutorizat::SetOptFile(const QString& fileName) {
  FOptFile = fileName;
  ToolButtonLoadAutFromFav->setEnabled(FavoriteCountInFile() > 0);
  UpdateLoadAutFavRLButton();
}

void TOptPageAutorizat::SetFavoritesAvailable(bool on) {
  ToolButtonLoadAutFromFav->setEnabled(on);
  UpdateLoadAutFavRLButton();
}

void TOptPageAutorizat::SetIssuerCounties(const QStringList& counties) {
  QStringList items{QStringLiteral("ANCPI")};
  for (int i = 1; i < counties.size(); ++i) items << QStringLiteral("OCPI ") + ProperCase(counties[i]);
  items.sort();
  for (QComboBox* c : {ComboBoxAutEmit, ComboBoxAutEmitRL}) {
    const QString text = c->currentText();
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(items);
    c->setEditText(text);
  }
}

namespace {

// A text saved without its surrounding blanks.
#define AUT_TRIMMED(ctl, field)                            \
  {                                                        \
    "autorizat", ctl, [](R& r, QObject* c, bool s) {    \
      Xfer(c, r.field, s);                                 \
      if (s) r.field = r.field.trimmed();                  \
    }                                                      \
  }

// The surveyor's plain texts; the kind, the identity and authorisation
// combos and dates, the address, the signature picture and the legal
// representative's authorisation follow the page's rules in code.
const std::vector<TBind<TPersAut>>& BindsAutorizat() {
  using R = TPersAut;
  static const std::vector<TBind<R>> b = {
      AUT_TRIMMED("EditAutNume", Nume),
      AUT_TRIMMED("EditAutPrenume", Prenume),
      AUT_TRIMMED("EditAutActIdSer", IdSeries),
      AUT_TRIMMED("EditAutActIdNr", IdNumber),
      AUT_TRIMMED("EditAutActIdEmit", IdIssued),
      OPT_BIND("autorizat", "EditAutCnpCui", CnpCui),
      AUT_TRIMMED("EditAutNrORC", NrORC),
      AUT_TRIMMED("EditAutSer", SerAut),
      AUT_TRIMMED("EditAutNr", NrAut),
      AUT_TRIMMED("EditAutTel", Tel),
      AUT_TRIMMED("EditAutEmail", Email),
  };
  return b;
}

#undef AUT_TRIMMED

}  // namespace

TPersAut TOptPageAutorizat::GetPersAut() const {
  TPersAut p;
  p.Clear();
  p.TipPers = RadioGroupAutTipPers->checkedId() == 1 ? tpaJuridica : tpaFizica;
  SaveBinds(this, BindsAutorizat(), p);
  const int id = ComboBoxAutTipActId->currentIndex();
  p.IdType = id >= 0 ? uint8_t(id) : uint8_t(255);
  p.IdDate = p.IdIssued.isEmpty() ? 0 : DateToDays(DateTimePickerAutActIdData->date());
  // No item chosen keeps the cleared category (index 0, no text).
  if (ComboBoxAutCatCls->currentIndex() >= 0) {
    p.CatClsIdx = ComboBoxAutCatCls->currentIndex();
    p.CatCls = ComboBoxAutCatCls->currentText();
  }
  p.Emit = ComboBoxAutEmit->currentText().trimmed();
  p.DataEmit = p.Emit.isEmpty() ? 0 : DateToDays(DateTimePickerAutDataEmit->date());
  if (p.TipPers == tpaJuridica) {
    p.SerAutRL = EditAutSerRL->text().trimmed();
    p.NrAutRL = EditAutNrRL->text().trimmed();
    p.CatRL = ComboBoxAutCatRL->currentText();
    p.EmitRL = ComboBoxAutEmitRL->currentText().trimmed();
    p.DataEmitRL = p.EmitRL.isEmpty() ? 0 : DateToDays(DateTimePickerAutDataEmitRL->date());
  }
  p.Adresa = FAutAddress;
  p.FisSemn = ButtonedEditFisSemnAut->text();
  p.ResFis = SpinEditImgResSemnAut->value();
  p.CulTransp = QColorToTColor(ColorBtnCulTranspAut->SelectedColor());
  p.PersSign = GetPersSignInfo ? GetPersSignInfo() : FPersSign;
  return p;
}

void TOptPageAutorizat::SetPersAut(const TPersAut& p) {
  if (QAbstractButton* b = RadioGroupAutTipPers->button(p.TipPers == tpaJuridica ? 1 : 0)) b->setChecked(true);
  RadioGroupAutTipPersClick();
  LoadBinds(this, BindsAutorizat(), p);
  ComboBoxAutTipActId->setCurrentIndex(p.IdType <= 2 ? p.IdType : -1);
  DateTimePickerAutActIdData->setDate(std::fabs(p.IdDate) < 1e-8 ? QDate::currentDate() : DaysToDate(p.IdDate));
  // A person without a category or class (a cleared record has index 0 and
  // no text) shows no item rather than the first one: shown as "A" (or "I"),
  // the category would be read back from the page and saved, making a person
  // whose category was never chosen valid with a category of our making.
  const bool hasCatCls = !p.CatCls.trimmed().isEmpty();
  ComboBoxAutCatCls->setCurrentIndex(hasCatCls && p.CatClsIdx >= 0 && p.CatClsIdx < ComboBoxAutCatCls->count()
                                         ? p.CatClsIdx
                                         : -1);
  ComboBoxAutEmit->setEditText(p.Emit);
  DateTimePickerAutDataEmit->setDate(p.Emit.isEmpty() || std::fabs(p.DataEmit) < 1e-8 ? QDate::currentDate()
                                                                                       : DaysToDate(p.DataEmit));
  EditAutSerRL->setText(p.SerAutRL);
  EditAutNrRL->setText(p.NrAutRL);
  ComboBoxAutCatRL->setCurrentIndex(ComboBoxAutCatRL->findText(p.CatRL));
  ComboBoxAutEmitRL->setEditText(p.EmitRL);
  DateTimePickerAutDataEmitRL->setDate(p.EmitRL.isEmpty() || std::fabs(p.DataEmitRL) < 1e-8
                                           ? QDate::currentDate()
                                           : DaysToDate(p.DataEmitRL));
  UpdateDatePickers();
  FAutAddress = p.Adresa;
  FAutAddress.IsForPerson = true;
  ShowAutAddress();
  FFileWidthIS = FFileHeightIS = 0;
  FFileHasSizeIS = true;
  ButtonedEditFisSemnAut->setText(p.FisSemn);
  ButtonedEditFisSemnAut->setCursorPosition(p.FisSemn.size());
  {
    const QSignalBlocker block(SpinEditImgResSemnAut);
    SpinEditImgResSemnAut->setValue(p.ResFis);
  }
  LoadSignImageInfo();
  {
    // The stored resolution wins over the one read from the file.
    const QSignalBlocker block(SpinEditImgResSemnAut);
    SpinEditImgResSemnAut->setValue(p.ResFis);
  }
  ShowSignImageSize();
  ColorBtnCulTranspAut->SetSelectedColor(TColorToQColor(p.CulTransp));
  FPersSign = p.PersSign;
  if (SetPersSignInfo) SetPersSignInfo(p.PersSign);
  UpdateAddAutToFavButton();
}

void TOptPageAutorizat::RadioGroupAutTipPersClick() {
  const bool company = RadioGroupAutTipPers->checkedId() == 1;
  FGroupRL->setEnabled(company);
  UpdateDatePickers();
  UpdateLoadAutFavRLButton();
  const int remembered = ComboBoxAutCatCls->currentIndex();
  const bool wasCompany = ComboBoxAutCatCls->count() == 3;
  {
    const QSignalBlocker block(ComboBoxAutCatCls);
    ComboBoxAutCatCls->clear();
    if (company) {
      FLabelPrenume->setText(OptPageText(QStringLiteral("Nume prenume reprezentant")));
      FLabelCnpCui->setText(QStringLiteral("CUI"));
      FLabelCatCls->setText(OptPageText(QStringLiteral("Clasa")));
      FGroupActId->setTitle(OptPageText(QStringLiteral("Act de identitate reprezentant legal")));
      ComboBoxAutCatCls->addItems(CompanyClasses());
    } else {
      FLabelPrenume->setText(OptPageText(QStringLiteral("&Prenume")));
      FLabelCnpCui->setText(QStringLiteral("CNP"));
      FLabelCatCls->setText(OptPageText(QStringLiteral("Categoria")));
      FGroupActId->setTitle(OptPageText(QStringLiteral("Act de identitate")));
      ComboBoxAutCatCls->addItems(PersonCategories());
    }
    // The selection carries over only when the kind really changed: the
    // mapping from one kind's items to the other's, applied to a click that
    // keeps the kind (or to showing a stored person of the kind on screen),
    // would turn category "A" into "D" and class "II" into "III".
    const int idx = wasCompany == company ? remembered : CatClsIndexAfterSwitch(remembered, company);
    ComboBoxAutCatCls->setCurrentIndex(idx < ComboBoxAutCatCls->count() ? idx : -1);
  }
  UpdatePersAssocLabel();
  UpdateAddAutToFavButton();
}

void TOptPageAutorizat::UpdateDatePickers() {
  DateTimePickerAutActIdData->setEnabled(!EditAutActIdEmit->text().isEmpty());
  DateTimePickerAutDataEmit->setEnabled(!ComboBoxAutEmit->currentText().isEmpty());
  DateTimePickerAutDataEmitRL->setEnabled(RadioGroupAutTipPers->checkedId() == 1 &&
                                          !ComboBoxAutEmitRL->currentText().isEmpty());
}

void TOptPageAutorizat::UpdateAddAutToFavButton() { ToolButtonAddAutToFav->setEnabled(GetPersAut().IsValid()); }

void TOptPageAutorizat::UpdateLoadAutFavRLButton() {
  ToolButtonLoadAutFromFavRL->setEnabled(ToolButtonLoadAutFromFav->isEnabled() &&
                                         RadioGroupAutTipPers->checkedId() == 1);
}

QString TOptPageAutorizat::PersAssocText() const {
  QString t;
  if (RadioGroupAutTipPers->checkedId() == 1) {
    t = EditAutPrenume->text();
  } else {
    t = EditAutNume->text();
    if (!t.isEmpty() && !EditAutPrenume->text().isEmpty()) t += u' ' + EditAutPrenume->text();
  }
  t = t.trimmed();
  return t.isEmpty() ? QStringLiteral("...") : t;
}

void TOptPageAutorizat::UpdatePersAssocLabel() {
  if (OnPersAssocChanged) OnPersAssocChanged(PersAssocText());
}

void TOptPageAutorizat::ShowAutAddress() { MemoAutAdr->setPlainText(RestoreCtrlChars(FAutAddress.GetText())); }

void TOptPageAutorizat::ToolButtonAutAdrEditClick() {
  if (!AddressEditor()) return;
  cadastre::TAddress a = FAutAddress;
  if (!AddressEditor()(window(), a)) return;
  FAutAddress = a;
  FAutAddress.IsForPerson = true;
  ShowAutAddress();
}

void TOptPageAutorizat::SpeedButtonClearAutLegalTipActIdClick() {
  ComboBoxAutTipActId->hidePopup();
  ComboBoxAutTipActId->setCurrentIndex(-1);
}

int TOptPageAutorizat::FavoriteCountInFile() const {
  if (FOptFile.isEmpty() || !QFileInfo(FOptFile).isFile()) return 0;
  return TIniFis(FOptFile, true).ReadInteger(kFavSection, QStringLiteral("Count"), 0);
}

TPersAutArray TOptPageAutorizat::FavoritesFromFile() const {
  TPersAutArray list;
  if (FOptFile.isEmpty()) return list;
  TIniFis ini(FOptFile, true);
  const int n = ini.ReadInteger(kFavSection, QStringLiteral("Count"), 0);
  for (int i = 0; i < n; ++i) {
    TPersAut p;
    p.ReadFromIniFile(ini, FavItem(i));
    list.push_back(p);
  }
  return list;
}

void TOptPageAutorizat::ToolButtonAddAutToFavClick() {
  const TPersAut p = GetPersAut();
  if (!p.IsValid() || FOptFile.isEmpty()) return;
  TIniFis ini(FOptFile, false);
  const int n = ini.ReadInteger(kFavSection, QStringLiteral("Count"), 0);
  for (int i = 0; i < n; ++i) {
    TPersAut f;
    f.ReadFromIniFile(ini, FavItem(i));
    if (f.IsEqualWith(p, true)) {
      Beep();
      ShowWarnHint(OptPageText(QStringLiteral("Persoana autorizată există deja salvată în lista cu autorizaţii favoriţi!")));
      return;
    }
  }
  p.WriteToIniFile(&ini, FavItem(n));
  ini.WriteInteger(kFavSection, QStringLiteral("Count"), n + 1);
  if (!WriteFavoritesFile(ini)) return;
  ToolButtonLoadAutFromFav->setEnabled(true);
  UpdateLoadAutFavRLButton();
  ShowWarnHint(OptPageText(QStringLiteral("Persoana autorizată a fost adăugată în lista cu autorizaţii favoriţi.")));
  if (!LstPersAutFav.empty() && IndexOfPersAut(LstPersAutFav, p, true) < 0) LstPersAutFav.push_back(p);
}

void TOptPageAutorizat::ToolButtonLoadAutFromFavClick() {
  const TPersAutArray list = LstPersAutFav.empty() ? FavoritesFromFile() : LstPersAutFav;
  if (list.empty()) return;
  QStringList items;
  for (const TPersAut& f : list) items << f.GetTextWithFis();
  const int pre = IndexOfPersAut(list, GetPersAut(), true);
  const TPickResult r = PickFavorite(window(), items, pre, true);
  if (!r.Accepted) return;
  if (r.Chosen >= 0 && r.Chosen < int(list.size()) && list[size_t(r.Chosen)].IsValid()) {
    SetPersAut(list[size_t(r.Chosen)]);
    UpdateAddAutToFavButton();
  }
  if (!r.Changed || FOptFile.isEmpty()) return;
  TPersAutArray left;
  for (int pos : r.Order)
    if (pos >= 0 && pos < int(list.size())) left.push_back(list[size_t(pos)]);
  TIniFis ini(FOptFile, false);
  SaveAuthorizedFavorites(&ini, left);
  if (!WriteFavoritesFile(ini)) return;  // the file keeps the list it had
  ToolButtonLoadAutFromFav->setEnabled(!left.empty());
  UpdateLoadAutFavRLButton();
  LstPersAutFav.clear();
}

void TOptPageAutorizat::ToolButtonLoadAutFromFavRLClick() {
  const TPersAutArray all = LstPersAutFav.empty() ? FavoritesFromFile() : LstPersAutFav;
  TPersAutArray cands;
  for (const TPersAut& f : all)
    if (f.TipPers == tpaFizica) cands.push_back(f);
  if (cands.empty() || RadioGroupAutTipPers->checkedId() != 1) return;
  const TPersAut me = GetPersAut();
  QStringList items;
  int pre = -1;
  for (size_t i = 0; i < cands.size(); ++i) {
    items << cands[i].GetTextWithFis();
    if (pre < 0 && me.IsAutorizRLSameAutoriz(cands[i])) pre = int(i);
  }
  const TPickResult r = PickFavorite(window(), items, pre, false);
  if (!r.Accepted || r.Chosen < 0 || r.Chosen >= int(cands.size())) return;
  const TPersAut& c = cands[size_t(r.Chosen)];
  if (!c.IsValid()) return;
  EditAutSerRL->setText(c.SerAut);
  EditAutNrRL->setText(c.NrAut);
  ComboBoxAutCatRL->setCurrentIndex(ComboBoxAutCatRL->findText(c.CatCls));
  ComboBoxAutEmitRL->setEditText(c.Emit);
  DateTimePickerAutDataEmitRL->setDate(c.Emit.isEmpty() || std::fabs(c.DataEmit) < 1e-8 ? QDate::currentDate()
                                                                                        : DaysToDate(c.DataEmit));
  UpdateDatePickers();
  FPersSign = c.PersSign;
  if (SetPersSignInfo) SetPersSignInfo(c.PersSign);
}

void TOptPageAutorizat::LoadSignImageInfo() {
  FFileWidthIS = FFileHeightIS = 0;
  FFileHasSizeIS = true;
  const QString f = ButtonedEditFisSemnAut->text();
  const TSignImageInfo i = ReadSignImageInfo(f, SpinEditImgResSemnAut->value());
  if (i.Readable) {
    FFileWidthIS = i.Width;
    FFileHeightIS = i.Height;
    {
      const QSignalBlocker block(SpinEditImgResSemnAut);
      SpinEditImgResSemnAut->setValue(i.Res);
    }
    LabelImgSizeValSemnAut->setEnabled(true);
    ShowSignImageSize();
  } else {
    LabelImgSizeValSemnAut->setText(i.Exists ? OptPageText(QStringLiteral("Imagine incompatibilă"))
                                             : (f.isEmpty() ? QString() : OptPageText(QStringLiteral("Fişier inexistent"))));
    LabelImgSizeValSemnAut->setEnabled(false);
    FFileHasSizeIS = false;
  }
  ButtonClearFundImg->setEnabled(LabelImgSizeValSemnAut->isEnabled());
}

void TOptPageAutorizat::ShowSignImageSize() {
  if (!FFileHasSizeIS) return;
  LabelImgSizeValSemnAut->setText(SignImageSizeText(FFileWidthIS, FFileHeightIS, SpinEditImgResSemnAut->value()));
}

void TOptPageAutorizat::ButtonedEditFisSemnAutExit() {
  const QString t = ButtonedEditFisSemnAut->text();
  if (t != FLastTextEdit && !t.trimmed().isEmpty()) LoadSignImageInfo();
  FLastTextEdit = t;
  ButtonedEditFisSemnAut->setCursorPosition(t.size());
}

void TOptPageAutorizat::ButtonedEditFisSemnAutRightButtonClick() {
  const QString f = ButtonedEditFisSemnAut->text();
  // Only an existing image goes to the desktop's opener.
  if (QFileInfo(f).isFile() && IsImageKind(f)) OpenImageFile(QFileInfo(f).absoluteFilePath());
}

void TOptPageAutorizat::ButtonClearFundImgClick() {
  const QString f = ButtonedEditFisSemnAut->text();
  if (!QFileInfo(f).isFile()) return;
  QString answer;
  if (!AskThreshold(&answer) || answer.trimmed().isEmpty()) return;
  int threshold = 0;
  if (!ParseGrayThreshold(answer, &threshold)) {
    ShowError(OptPageText(QStringLiteral("Introduceţi o valoare întreagă între 0 şi 255!")));
    return;
  }
  const TCleanSignResult r = CleanSignImageBackground(f, threshold, ColorBtnCulTranspAut->SelectedColor(),
                                                      SpinEditImgResSemnAut->value());
  if (!r.Ok) {
    ShowError(r.Why);
    return;
  }
  ButtonedEditFisSemnAut->setText(r.FileName);
  LoadSignImageInfo();
}

}  // namespace plovit::cadastre::gui
