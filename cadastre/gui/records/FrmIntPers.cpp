#include "FrmIntPers.h"
#include "ShellOpen.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScreen>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ConstState.h"
#include "FavPick.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "FrmIntAdr.h"
#include "HintWindows.h"
#include "RecordsKit.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre::gui {

bool FormIntPersIsOpen = false;

namespace {

void SetEditText(QLineEdit* e, const QString& t) {
  if (e->text() != t) {
    e->setText(t);
    e->setCursorPosition(0);
  }
}

QDate DaysToDate(double days) { return days == 0 ? QDate::currentDate() : QDate(1899, 12, 30).addDays(qint64(days)); }
double DateToDays(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

QDateEdit* MakeDate(QWidget* owner, const char* name) {
  auto* d = new QDateEdit(owner);
  d->setObjectName(QLatin1String(name));
  d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  d->setCalendarPopup(true);
  d->setDate(QDate::currentDate());
  return d;
}

QStringList IdDocTypes() {
  return {RecTxt(3391, "Buletin de identitate"), RecTxt(3392, "Carte de identitate"), RecTxt(3393, "Paşaport")};
}

const char* const kKindTexts[5] = {"Persoană fizică", "Persoană juridică", "Instituţie de stat",
                                   "Proprietar neidentificat", "UAT (proprietar neidentificat)"};

}  // namespace

TFormIntPers::TFormIntPers(QWidget* owner) : QDialog(ui::OwnerOrApplication(owner)) {
  setObjectName(QStringLiteral("FormIntPers"));
  RecSetOptionsFont(this);
  Build();
  ui::CreateColorHintWindow(this);
  // A notice beside a control goes when a field of the dialog is entered.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && isAncestorOf(now)) ui::HideColorHint();
  });
}

TFormIntPers::~TFormIntPers() {
  ui::HideColorHint();
  ui::FreeColorHintWindow();
}

// An identity document's group: its type (with its clear button), series,
// number, issuer and date, added to the form's column.
void TFormIntPers::AddIdGroup(QWidget* box, QVBoxLayout* v, QGroupBox*& g, const char* gname, int line, const char* text,
                              QComboBox*& type, QToolButton*& clear, const char* clearName, QLineEdit*& series,
                              QLineEdit*& number, QLineEdit*& issued, QDateEdit*& date, QLabel*& lType,
                              QLabel*& lSeries, QLabel*& lNumber, QLabel*& lIssued, QLabel*& lDate,
                              const char* prefix) {
  g = new QGroupBox(RecTxt(line, text), box);
  g->setObjectName(QLatin1String(gname));
  auto* gl = new QGridLayout(g);
  const QString p = QLatin1String(prefix);
  type = new QComboBox(g);
  type->setObjectName(QStringLiteral("ComboBox%1TipAct").arg(p));
  type->addItems(IdDocTypes());
  clear = RecToolButton(g, clearName, QStringLiteral("\u2715"), 3387, "Şterge tipul actului de identitate");
  series = RecEdit(g, ("Edit" + p.toStdString() + "Serie").c_str(), 50);
  number = RecEdit(g, ("Edit" + p.toStdString() + "Numar").c_str(), 50);
  issued = RecEdit(g, ("Edit" + p.toStdString() + "Emis").c_str(), 50);
  date = MakeDate(g, ("Date" + p.toStdString() + "Emit").c_str());
  lType = RecLabel(g, ("Label" + p.toStdString() + "TipAct").c_str(), RecTxt(3362, "&Tip"), type);
  lSeries = RecLabel(g, ("Label" + p.toStdString() + "Serie").c_str(), RecTxt(3363, "&Serie"), series);
  lNumber = RecLabel(g, ("Label" + p.toStdString() + "Numar").c_str(), RecTxt(3364, "N&umăr"), number);
  lIssued = RecLabel(g, ("Label" + p.toStdString() + "Emis").c_str(), RecTxt(3365, "Emis de"), issued);
  lDate = RecLabel(g, ("Label" + p.toStdString() + "DataEmit").c_str(), RecTxt(3366, "&Data emiterii"), date);
  auto* t = new QHBoxLayout;
  t->setContentsMargins(0, 0, 0, 0);
  t->addWidget(type, 1);
  t->addWidget(clear);
  gl->addWidget(lType, 0, 0);
  gl->addWidget(lSeries, 0, 1);
  gl->addWidget(lNumber, 0, 2);
  gl->addLayout(t, 1, 0);
  gl->addWidget(series, 1, 1);
  gl->addWidget(number, 1, 2);
  gl->addWidget(lIssued, 2, 0, 1, 2);
  gl->addWidget(lDate, 2, 2);
  gl->addWidget(issued, 3, 0, 1, 2);
  gl->addWidget(date, 3, 2);
  // The type takes half the width, the series 18 %, the number the rest.
  gl->setColumnStretch(0, 50);
  gl->setColumnStretch(1, 18);
  gl->setColumnStretch(2, 32);
  type->installEventFilter(this);
  connect(clear, &QToolButton::clicked, this, [this, type] {
    type->hidePopup();
    type->setCurrentIndex(-1);
  });
  connect(issued, &QLineEdit::textChanged, this, [date](const QString& s) { date->setEnabled(!s.trimmed().isEmpty()); });
  v->addWidget(g);
}

// The tool bar: the file, the last work, clearing, the favourites and the clipboard.
QHBoxLayout* TFormIntPers::BuildToolBar() {
  auto* bar = new QHBoxLayout;
  ToolButtonLoadFile = RecToolButton(this, "ToolButtonLoadFile", QStringLiteral("\u21E9"), 3382,
                                     "Preluaţi datele persoanei din fişier");
  ToolButtonLastWork = RecToolButton(this, "ToolButtonLastWork", QStringLiteral("\u21BA"), 3383,
                                     "Preluaţi datele persoanei de la ultima lucrare salvată");
  ToolButtonClear = RecToolButton(this, "ToolButtonClear", QStringLiteral("\u2715"), 3384,
                                  "Curăţaţi câmpurile cu datele persoanei");
  ToolButtonAddFav = RecToolButton(this, "ToolButtonAddFav", QStringLiteral("\u2606+"), 3385,
                                   "Adăugaţi persoana la lista cu persoanele favorite");
  ToolButtonLoadFav = RecToolButton(this, "ToolButtonLoadFav", QStringLiteral("\u2605"), 3386,
                                    "Preluaţi o persoană din lista cu persoanele favorite");
  ToolButtonClipboard = RecToolButton(this, "ToolButtonClipboard", QStringLiteral("\u2702"), 3390,
                                      "Decupaţi, copiaţi sau inseraţi persoana");
  auto* menu = new QMenu(ToolButtonClipboard);
  menu->setObjectName(QStringLiteral("PopupMenuClipboard"));
  ActionCut = menu->addAction(RecTxt(3327, "Decupaţi"));
  ActionCopy = menu->addAction(RecTxt(3328, "Copiaţi"));
  ActionPaste = menu->addAction(RecTxt(3329, "Inseraţi"));
  ToolButtonClipboard->setMenu(menu);
  ToolButtonClipboard->setPopupMode(QToolButton::InstantPopup);
  connect(menu, &QMenu::aboutToShow, this, [this] { UpdateClipboardMenu(); });
  for (QToolButton* b : {ToolButtonLoadFile, ToolButtonLastWork, ToolButtonClear}) bar->addWidget(b);
  bar->addSpacing(12);
  bar->addWidget(ToolButtonAddFav);
  bar->addWidget(ToolButtonLoadFav);
  bar->addSpacing(12);
  bar->addWidget(ToolButtonClipboard);
  bar->addStretch(1);
  return bar;
}

// The person's kind.
void TFormIntPers::BuildKinds(QWidget* box, QVBoxLayout* v) {
  GroupBoxTipPers = new QGroupBox(RecTxt(3346, "Tip persoană"), box);
  GroupBoxTipPers->setObjectName(QStringLiteral("GroupBoxTipPers"));
  auto* kinds = new QVBoxLayout(GroupBoxTipPers);
  for (int k = 0; k < 5; ++k) {
    RadioTipPers[k] = new QRadioButton(RecTxt(3347 + k, kKindTexts[k]), GroupBoxTipPers);
    RadioTipPers[k]->setObjectName(QStringLiteral("RadioTipPers%1").arg(k));
    kinds->addWidget(RadioTipPers[k]);
    connect(RadioTipPers[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (FUpdating || !on) return;
      ui::HideColorHint();
      FormToCtl();
      FCtl.SetKind(k);
      Refresh();
    });
  }
  v->addWidget(GroupBoxTipPers);
}

// The names, the CNP or CUI, the citizenship.
void TFormIntPers::BuildNames(QWidget* box, QVBoxLayout* v) {
  auto* names = FNames = new QGridLayout;
  EditNume = RecEdit(box, "EditNume", 255);
  EditPrenume = RecEdit(box, "EditPrenume", 255);
  EditInitTata = RecEdit(box, "EditInitTata", 50);
  EditNumeAnt = RecEdit(box, "EditNumeAnt", 50);
  EditCnpCui = RecEdit(box, "EditCnpCui", 50);
  LabelNume = RecLabel(box, "LabelNume", RecTxt(3352, "&Nume"), EditNume);
  LabelPrenume = RecLabel(box, "LabelPrenume", RecTxt(3354, "&Prenume"), EditPrenume);
  LabelInitTata = RecLabel(box, "LabelInitTata", RecTxt(3355, "&Iniţiala tatălui"), EditInitTata);
  LabelNumeAnt = RecLabel(box, "LabelNumeAnt", RecTxt(3356, "Nume &anterior"), EditNumeAnt);
  LabelCnpCui = RecLabel(box, "LabelCnpCui", RecTxt(3357, "&CNP"), EditCnpCui);
  CheckBoxCnpCui = new QCheckBox(QStringLiteral("CNP"), box);
  CheckBoxCnpCui->setObjectName(QStringLiteral("CheckBoxCnpCui"));
  CheckBoxDefunct = new QCheckBox(RecTxt(3360, "Defunct"), box);
  CheckBoxDefunct->setObjectName(QStringLiteral("CheckBoxDefunct"));
  ComboBoxCetatenie = new QComboBox(box);
  ComboBoxCetatenie->setObjectName(QStringLiteral("ComboBoxCetatenie"));
  for (const TCountryRec& c : CountryTable) ComboBoxCetatenie->addItem(QString::fromUtf16(c.Name));
  LabelCetatenie = RecLabel(box, "LabelCetatenie", RecTxt(3359, "C&etăţenie"), ComboBoxCetatenie);
  for (QWidget* w : {static_cast<QWidget*>(LabelNume), static_cast<QWidget*>(EditNume),
                     static_cast<QWidget*>(LabelPrenume), static_cast<QWidget*>(EditPrenume),
                     static_cast<QWidget*>(LabelCnpCui), static_cast<QWidget*>(EditCnpCui),
                     static_cast<QWidget*>(CheckBoxCnpCui)})
    RecSetBold(w, true);
  auto* cnpHead = new QHBoxLayout;
  cnpHead->setContentsMargins(0, 0, 0, 0);
  cnpHead->addWidget(LabelCnpCui);
  cnpHead->addWidget(CheckBoxCnpCui);
  cnpHead->addStretch(1);
  names->addWidget(LabelNume, 0, 0);
  names->addWidget(LabelPrenume, 0, 1);
  names->addWidget(EditNume, 1, 0);
  names->addWidget(EditPrenume, 1, 1);
  names->addWidget(LabelInitTata, 2, 0);
  names->addWidget(LabelNumeAnt, 2, 1);
  names->addWidget(EditInitTata, 3, 0);
  names->addWidget(EditNumeAnt, 3, 1);
  names->addLayout(cnpHead, 4, 0);
  names->addWidget(LabelCetatenie, 4, 1);
  names->addWidget(EditCnpCui, 5, 0);
  names->addWidget(ComboBoxCetatenie, 5, 1);
  names->addWidget(CheckBoxDefunct, 6, 0);
  names->setColumnStretch(0, 1);
  names->setColumnStretch(1, 1);
  v->addLayout(names);
}

// The legal representative.
void TFormIntPers::BuildLegal(QWidget* box, QVBoxLayout* v) {
  GroupBoxLegal = new QGroupBox(RecTxt(3376, "Reprezentantul legal"), box);
  GroupBoxLegal->setObjectName(QStringLiteral("GroupBoxLegal"));
  {
    auto* gl = new QGridLayout(GroupBoxLegal);
    EditLegalNume = RecEdit(GroupBoxLegal, "EditLegalNume", 255);
    EditLegalPrenume = RecEdit(GroupBoxLegal, "EditLegalPrenume", 255);
    EditLegalCnp = RecEdit(GroupBoxLegal, "EditLegalCnp", 50);
    ComboBoxLegalCalitate = new QComboBox(GroupBoxLegal);
    ComboBoxLegalCalitate->setObjectName(QStringLiteral("ComboBoxLegalCalitate"));
    ComboBoxLegalCalitate->setEditable(true);
    ComboBoxLegalCalitate->addItems({QStringLiteral("administrator"), QString::fromUtf8("împuternicit"),
                                     QStringLiteral("director general"),
                                     QString::fromUtf8("presedinte al consiliului de administraţie"),
                                     QStringLiteral("lichidator"), QStringLiteral("primar")});
    ComboBoxLegalCalitate->setCurrentIndex(-1);
    ComboBoxLegalCalitate->lineEdit()->setMaxLength(50);
    LabelLegalNume = RecLabel(GroupBoxLegal, "LabelLegalNume", RecTxt(3377, "Nu&me"), EditLegalNume);
    LabelLegalPrenume = RecLabel(GroupBoxLegal, "LabelLegalPrenume", RecTxt(3378, "P&renume"), EditLegalPrenume);
    LabelLegalCnp = RecLabel(GroupBoxLegal, "LabelLegalCnp", RecTxt(3379, "CNP"), EditLegalCnp);
    LabelLegalCalitate = RecLabel(GroupBoxLegal, "LabelLegalCalitate", RecTxt(3380, "Calitatea"), ComboBoxLegalCalitate);
    gl->addWidget(LabelLegalNume, 0, 0);
    gl->addWidget(LabelLegalPrenume, 0, 1);
    gl->addWidget(EditLegalNume, 1, 0);
    gl->addWidget(EditLegalPrenume, 1, 1);
    gl->addWidget(LabelLegalCnp, 2, 0);
    gl->addWidget(LabelLegalCalitate, 2, 1);
    gl->addWidget(EditLegalCnp, 3, 0);
    gl->addWidget(ComboBoxLegalCalitate, 3, 1);
    gl->setColumnStretch(0, 1);
    gl->setColumnStretch(1, 1);
  }
  v->addWidget(GroupBoxLegal);
}

// The contact, notes, address and the scanned document.
void TFormIntPers::BuildContactAndFiles(QWidget* box, QVBoxLayout* v) {
  GroupBoxContact = new QGroupBox(RecTxt(3367, "Date de contact"), box);
  GroupBoxContact->setObjectName(QStringLiteral("GroupBoxContact"));
  {
    auto* gl = new QGridLayout(GroupBoxContact);
    EditTelefon = RecEdit(GroupBoxContact, "EditTelefon", 50);
    EditEmail = RecEdit(GroupBoxContact, "EditEmail", 50);
    LabelTelefon = RecLabel(GroupBoxContact, "LabelTelefon", RecTxt(3368, "Tele&fon"), EditTelefon);
    LabelEmail = RecLabel(GroupBoxContact, "LabelEmail", RecTxt(3369, "E-mai&l"), EditEmail);
    gl->addWidget(LabelTelefon, 0, 0);
    gl->addWidget(LabelEmail, 0, 1);
    gl->addWidget(EditTelefon, 1, 0);
    gl->addWidget(EditEmail, 1, 1);
    gl->setColumnStretch(0, 1);
    gl->setColumnStretch(1, 1);
    EditTelefon->installEventFilter(this);
  }
  v->addWidget(GroupBoxContact);

  GroupBoxObs = new QGroupBox(RecTxt(3370, "Observaţii"), box);
  GroupBoxObs->setObjectName(QStringLiteral("GroupBoxObs"));
  {
    auto* gl = new QVBoxLayout(GroupBoxObs);
    MemoObs = new QPlainTextEdit(GroupBoxObs);
    MemoObs->setObjectName(QStringLiteral("MemoObs"));
    MemoObs->setTabChangesFocus(true);
    MemoObs->setFixedHeight(fontMetrics().height() * 3 + 12);
    gl->addWidget(MemoObs);
  }
  v->addWidget(GroupBoxObs);

  GroupBoxAdresa = new QGroupBox(RecTxt(3371, "Adresa"), box);
  GroupBoxAdresa->setObjectName(QStringLiteral("GroupBoxAdresa"));
  {
    auto* gl = new QVBoxLayout(GroupBoxAdresa);
    MemoAdresa = new QPlainTextEdit(GroupBoxAdresa);
    MemoAdresa->setObjectName(QStringLiteral("MemoAdresa"));
    MemoAdresa->setReadOnly(true);
    MemoAdresa->setTabChangesFocus(true);
    MemoAdresa->setFixedHeight(fontMetrics().height() * 3 + 12);
    MemoAdresa->installEventFilter(this);
    MemoAdresa->viewport()->installEventFilter(this);
    ButtonEditAdresa = new QPushButton(RecTxt(3372, "Editaţi adresa"), GroupBoxAdresa);
    ButtonEditAdresa->setObjectName(QStringLiteral("ButtonEditAdresa"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ButtonEditAdresa);
    gl->addWidget(MemoAdresa);
    gl->addLayout(row);
  }
  v->addWidget(GroupBoxAdresa);

  {
    EditScan = RecEdit(box, "EditScan", 32767);
    LabelScan = RecLabel(box, "LabelScan", RecTxt(3373, "Fişierul cu actul scanat"), EditScan);
    ToolButtonOpenScan = RecToolButton(box, "ToolButtonOpenScan", QStringLiteral("\u25B6"), 3374, "Deschideţi fişierul");
    ToolButtonSelectScan = RecToolButton(box, "ToolButtonSelectScan", QStringLiteral("\u2026"), 3375, "Selectaţi fişierul");
    auto* row = new QHBoxLayout;
    row->addWidget(EditScan, 1);
    row->addWidget(ToolButtonOpenScan);
    row->addWidget(ToolButtonSelectScan);
    v->addWidget(LabelScan);
    v->addLayout(row);
    EditScan->installEventFilter(this);
    // The file's own icon while the name resolves to an existing file.
    auto* icon = EditScan->addAction(QIcon(), QLineEdit::LeadingPosition);
    connect(EditScan, &QLineEdit::textChanged, icon, [this, icon] {
      FCtl.ScanFile = EditScan->text();
      const QFileInfo f(FCtl.ScanFileName());
      icon->setIcon(f.isFile() ? QFileIconProvider().icon(f) : QIcon());
      icon->setVisible(f.isFile());
    });
    icon->setVisible(false);
  }
}

// The form's events.
void TFormIntPers::ConnectWindow() {
  // ---- reactions
  const std::pair<QLineEdit*, TPersField> leaving[] = {
      {EditNume, TPersField::Name},          {EditPrenume, TPersField::FirstName},
      {EditInitTata, TPersField::FatherIni}, {EditNumeAnt, TPersField::PrevName},
      {EditCnpCui, TPersField::CnpCui},      {EditSerie, TPersField::IdSeries},
      {EditNumar, TPersField::IdNumber},     {EditEmis, TPersField::IdIssued},
      {EditTelefon, TPersField::Phone},      {EditEmail, TPersField::Email},
      {EditScan, TPersField::ScanFile},      {EditLegalNume, TPersField::LegalName},
      {EditLegalPrenume, TPersField::LegalFirstName}, {EditLegalCnp, TPersField::LegalCnp},
      {EditLegalSerie, TPersField::LegalIdSeries},    {EditLegalNumar, TPersField::LegalIdNumber},
      {EditLegalEmis, TPersField::LegalIdIssued}};
  for (const auto& [e, f] : leaving) {
    const TPersField field = f;
    connect(e, &QLineEdit::editingFinished, this, [this, field] { Left(field); });
    connect(e, &QLineEdit::textEdited, this, [this] {
      if (!FUpdating) ToolButtonAddFav->setEnabled((FormToCtl(), FCtl.HasPersonData()));
    });
  }
  // A text wider than its edit is the edit's hint.
  for (QLineEdit* e : {EditNume, EditPrenume, EditNumeAnt, EditEmail, EditLegalNume, EditLegalPrenume, EditScan})
    connect(e, &QLineEdit::textChanged, e, [e](const QString& t) {
      e->setToolTip(e->fontMetrics().horizontalAdvance(t) > e->contentsRect().width() - 8 ? t : QString());
    });
  connect(CheckBoxCnpCui, &QCheckBox::toggled, this, [this](bool on) {
    if (FUpdating) return;
    FormToCtl();
    FCtl.SetCnpChecked(on);
    Refresh();
  });
  connect(ComboBoxCetatenie, &QComboBox::currentIndexChanged, this, [this] {
    if (FUpdating) return;
    FormToCtl();
    Refresh();
  });
  connect(ButtonEditAdresa, &QPushButton::clicked, this, [this] { ButtonEditAdresaClick(); });
  connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ToolButtonLoadFile, &QToolButton::clicked, this, [this] { ToolButtonLoadFileClick(); });
  connect(ToolButtonLastWork, &QToolButton::clicked, this, [this] { ToolButtonLastWorkClick(); });
  connect(ToolButtonClear, &QToolButton::clicked, this, [this] { ToolButtonClearClick(); });
  connect(ToolButtonAddFav, &QToolButton::clicked, this, [this] { ToolButtonAddFavClick(); });
  connect(ToolButtonLoadFav, &QToolButton::clicked, this, [this] { ToolButtonLoadFavClick(); });
  connect(ToolButtonOpenScan, &QToolButton::clicked, this, [this] { ToolButtonOpenScanClick(); });
  connect(ToolButtonSelectScan, &QToolButton::clicked, this, [this] { ToolButtonSelectScanClick(); });
  connect(ActionCut, &QAction::triggered, this, [this] { CutClick(); });
  connect(ActionCopy, &QAction::triggered, this, [this] { CopyClick(); });
  connect(ActionPaste, &QAction::triggered, this, [this] { PasteClick(); });
}

void TFormIntPers::Build() {
  setWindowTitle(RecTxt(3345, "Introduceţi titularul / persoana"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(BuildToolBar());

  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
  ScrollBox->setWidgetResizable(true);
  ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* box = new QWidget(ScrollBox);
  box->setObjectName(QStringLiteral("ScrollBoxContents"));
  auto* v = new QVBoxLayout(box);
  ScrollBox->setWidget(box);
  top->addWidget(ScrollBox, 1);

  BuildKinds(box, v);

  BuildNames(box, v);

  AddIdGroup(box, v, GroupBoxActId, "GroupBoxActId", 3361, "Act de identitate", ComboBoxTipAct, ToolButtonClearTipAct,
          "ToolButtonClearTipAct", EditSerie, EditNumar, EditEmis, DateEmit, LabelTipAct, LabelSerie, LabelNumar,
          LabelEmis, LabelDataEmit, "");

  BuildLegal(box, v);
  AddIdGroup(box, v, GroupBoxLegalAct, "GroupBoxLegalAct", 3381, "Act de identitate reprezentant legal", ComboBoxLegalTipAct,
          ToolButtonClearLegalTipAct, "ToolButtonClearLegalTipAct", EditLegalSerie, EditLegalNumar, EditLegalEmis,
          DateLegalEmit, LabelLegalTipAct, LabelLegalSerie, LabelLegalNumar, LabelLegalEmis, LabelLegalDataEmit, "Legal");

  BuildContactAndFiles(box, v);
  // A click on an empty part of the form gives the keyboard to the scroll box.
  box->installEventFilter(this);
  v->addStretch(1);
  // Long country names and qualities do not widen the form.
  for (QComboBox* c : box->findChildren<QComboBox*>()) {
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(6);
  }

  auto* bottom = new QHBoxLayout;
  LabelNota = RecLabel(this, "LabelNota", RecTxt(3332, "Notă: Câmpurile îngroşate sunt obligatorii."), nullptr);
  LabelNota->setWordWrap(true);
  RecSetWindowFont(LabelNota);
  ButtonOk = new QPushButton(RecTxt(3330, "Ok"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(RecTxt(3331, "Anulaţi"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  bottom->addWidget(LabelNota, 1);
  bottom->addWidget(ButtonOk);
  bottom->addWidget(ButtonCancel);
  top->addLayout(bottom);

  ConnectWindow();
}

void TFormIntPers::SetAllCfgValue(bool useScanFile, const QString& iniSectAdrPers, int idxJud, int32_t siruta,
                                  const TPerson& person) {
  FIniSectAdrPers = iniSectAdrPers;
  // The attach folders as folder names ending in the separator.
  const auto folder = [](const QString& d) { return d.isEmpty() || d.endsWith(u'/') ? d : d + u'/'; };
  FCtl.AttachDir1 = folder(BaseDirAttach1);
  FCtl.AttachDir2 = folder(BaseDirAttach2);
  FCtl.SetAllCfgValue(useScanFile, iniSectAdrPers, idxJud, siruta, person);
  // Names in capitals in a systematic work or when the options write them so.
  if (IsSystematicMode || GNumePersTFT == tftUpcase)
    for (QLineEdit* e : {EditNume, EditPrenume, EditNumeAnt})
      connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t == t.toUpper()) return;
        const int at = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(at);
      });
  EditScan->setCursorPosition(EditScan->text().size());
  Refresh();
}

QWidget* TFormIntPers::FieldWidget(TPersField f) const {
  switch (f) {
    case TPersField::Kind: return RadioTipPers[0];
    case TPersField::Name: return EditNume;
    case TPersField::FirstName: return EditPrenume;
    case TPersField::FatherIni: return EditInitTata;
    case TPersField::PrevName: return EditNumeAnt;
    case TPersField::CnpCui: return EditCnpCui;
    case TPersField::Country: return ComboBoxCetatenie;
    case TPersField::IdType: return ComboBoxTipAct;
    case TPersField::IdSeries: return EditSerie;
    case TPersField::IdNumber: return EditNumar;
    case TPersField::IdIssued: return EditEmis;
    case TPersField::Phone: return EditTelefon;
    case TPersField::Email: return EditEmail;
    case TPersField::Obs: return MemoObs;
    case TPersField::Address: return ButtonEditAdresa;
    case TPersField::ScanFile: return EditScan;
    case TPersField::LegalName: return EditLegalNume;
    case TPersField::LegalFirstName: return EditLegalPrenume;
    case TPersField::LegalCnp: return EditLegalCnp;
    case TPersField::LegalQuality: return ComboBoxLegalCalitate;
    case TPersField::LegalIdType: return ComboBoxLegalTipAct;
    case TPersField::LegalIdSeries: return EditLegalSerie;
    case TPersField::LegalIdNumber: return EditLegalNumar;
    case TPersField::LegalIdIssued: return EditLegalEmis;
    default: return nullptr;
  }
}

void TFormIntPers::FormToCtl() {
  FCtl.Name = EditNume->text();
  FCtl.FirstName = EditPrenume->text();
  FCtl.FatherIni = EditInitTata->text();
  FCtl.PrevName = EditNumeAnt->text();
  FCtl.CnpCui = EditCnpCui->text();
  FCtl.Defunct = CheckBoxDefunct->isChecked();
  FCtl.Country = std::max(0, ComboBoxCetatenie->currentIndex());
  FCtl.Id.Type = ComboBoxTipAct->currentIndex();
  FCtl.Id.Series = EditSerie->text();
  FCtl.Id.Number = EditNumar->text();
  FCtl.Id.Issued = EditEmis->text();
  FCtl.Id.Date = DateToDays(DateEmit->date());
  FCtl.Phone = EditTelefon->text();
  FCtl.Email = EditEmail->text();
  FCtl.Obs = MemoObs->toPlainText();
  FCtl.ScanFile = EditScan->text();
  FCtl.LegalName = EditLegalNume->text();
  FCtl.LegalFirstName = EditLegalPrenume->text();
  FCtl.LegalCnp = EditLegalCnp->text();
  FCtl.LegalQuality = ComboBoxLegalCalitate->currentText();
  FCtl.LegalId.Type = ComboBoxLegalTipAct->currentIndex();
  FCtl.LegalId.Series = EditLegalSerie->text();
  FCtl.LegalId.Number = EditLegalNumar->text();
  FCtl.LegalId.Issued = EditLegalEmis->text();
  FCtl.LegalId.Date = DateToDays(DateLegalEmit->date());
}

void TFormIntPers::Refresh() {
  FUpdating = true;
  const bool sys = IsSystematicMode;
  for (int k = 0; k < 5; ++k) {
    RadioTipPers[k]->setVisible(sys ? k != pkInstitutie : k <= pkInstitutie);
  }
  if (FCtl.Kind >= 0 && FCtl.Kind < 5) {
    RadioTipPers[FCtl.Kind]->setChecked(true);
  } else {
    for (QRadioButton* r : RadioTipPers) {
      r->setAutoExclusive(false);
      r->setChecked(false);
      r->setAutoExclusive(true);
    }
  }
  const bool legal = FCtl.LegalLayout();
  LabelNume->setText(legal ? RecTxt(3353, "De&numire") : RecTxt(3352, "&Nume"));
  LabelCnpCui->setText(legal ? RecTxt(3358, "&CUI") : RecTxt(3357, "&CNP"));
  CheckBoxCnpCui->setText(legal ? QStringLiteral("CUI") : QStringLiteral("CNP"));
  LabelCnpCui->setVisible(!sys);
  CheckBoxCnpCui->setVisible(sys);
  CheckBoxCnpCui->setChecked(FCtl.CnpChecked);
  CheckBoxCnpCui->setEnabled(FCtl.Kind != pkNeident);
  CheckBoxDefunct->setVisible(FCtl.Kind == pkFizica && sys);
  CheckBoxDefunct->setChecked(FCtl.Defunct);
  SetEditText(EditNume, FCtl.Name);
  SetEditText(EditPrenume, FCtl.FirstName);
  SetEditText(EditInitTata, FCtl.FatherIni);
  SetEditText(EditNumeAnt, FCtl.PrevName);
  SetEditText(EditCnpCui, FCtl.CnpCui);
  ComboBoxCetatenie->setCurrentIndex(FCtl.Country);
  ComboBoxCetatenie->setToolTip(QString::fromUtf16(CountryTable[std::clamp(FCtl.Country, 0, kCountryCount - 1)].Nationality));
  ComboBoxTipAct->setCurrentIndex(FCtl.Id.Type);
  SetEditText(EditSerie, FCtl.Id.Series);
  SetEditText(EditNumar, FCtl.Id.Number);
  SetEditText(EditEmis, FCtl.Id.Issued);
  DateEmit->setDate(DaysToDate(FCtl.Id.Date));
  SetEditText(EditTelefon, FCtl.Phone);
  SetEditText(EditEmail, FCtl.Email);
  if (MemoObs->toPlainText() != FCtl.Obs) MemoObs->setPlainText(FCtl.Obs);
  const QString adr = FCtl.Address.GetText();
  if (MemoAdresa->toPlainText() != adr) MemoAdresa->setPlainText(adr);
  if (EditScan->text() != FCtl.ScanFile) {
    EditScan->setText(FCtl.ScanFile);
    EditScan->setCursorPosition(EditScan->text().size());
  }
  SetEditText(EditLegalNume, FCtl.LegalName);
  SetEditText(EditLegalPrenume, FCtl.LegalFirstName);
  SetEditText(EditLegalCnp, FCtl.LegalCnp);
  if (ComboBoxLegalCalitate->currentText() != FCtl.LegalQuality) ComboBoxLegalCalitate->setEditText(FCtl.LegalQuality);
  ComboBoxLegalTipAct->setCurrentIndex(FCtl.LegalId.Type);
  SetEditText(EditLegalSerie, FCtl.LegalId.Series);
  SetEditText(EditLegalNumar, FCtl.LegalId.Number);
  SetEditText(EditLegalEmis, FCtl.LegalId.Issued);
  DateLegalEmit->setDate(DaysToDate(FCtl.LegalId.Date));

  // Layout of the kind.
  const bool natural = !legal;
  LabelPrenume->setVisible(natural);
  EditPrenume->setVisible(natural);
  // "Denumire" over both columns.
  FNames->addWidget(EditNume, 1, 0, 1, natural ? 1 : 2);
  for (QWidget* w : {static_cast<QWidget*>(LabelInitTata), static_cast<QWidget*>(EditInitTata),
                     static_cast<QWidget*>(LabelNumeAnt), static_cast<QWidget*>(EditNumeAnt),
                     static_cast<QWidget*>(LabelCetatenie), static_cast<QWidget*>(ComboBoxCetatenie),
                     static_cast<QWidget*>(GroupBoxActId)})
    w->setVisible(natural);
  GroupBoxLegal->setVisible(legal);
  GroupBoxLegalAct->setVisible(legal);
  const bool issuer = FCtl.Visible(TPersField::IdIssued) || FCtl.Visible(TPersField::LegalIdIssued);
  for (QWidget* w : {static_cast<QWidget*>(LabelEmis), static_cast<QWidget*>(EditEmis),
                     static_cast<QWidget*>(LabelDataEmit), static_cast<QWidget*>(DateEmit),
                     static_cast<QWidget*>(LabelLegalEmis), static_cast<QWidget*>(EditLegalEmis),
                     static_cast<QWidget*>(LabelLegalDataEmit), static_cast<QWidget*>(DateLegalEmit)})
    w->setVisible(issuer);
  const bool scan = FCtl.Visible(TPersField::ScanFile) || (legal && issuer);
  for (QWidget* w : {static_cast<QWidget*>(LabelScan), static_cast<QWidget*>(EditScan),
                     static_cast<QWidget*>(ToolButtonOpenScan), static_cast<QWidget*>(ToolButtonSelectScan)})
    w->setVisible(scan);
  RecSetBold(GroupBoxAdresa, FCtl.Kind != pkNeident);

  // Which fields take input.
  const bool fixed = FCtl.NamesReadOnly();
  for (QLineEdit* e : {EditNume, EditPrenume}) e->setReadOnly(fixed);
  EditCnpCui->setReadOnly(fixed);
  EditCnpCui->setEnabled(FCtl.CnpChecked);
  for (const auto& [w, f] : {std::pair<QWidget*, TPersField>{EditInitTata, TPersField::FatherIni},
                             {EditNumeAnt, TPersField::PrevName}, {ComboBoxCetatenie, TPersField::Country},
                             {EditTelefon, TPersField::Phone}, {EditEmail, TPersField::Email},
                             {ComboBoxTipAct, TPersField::IdType}, {EditSerie, TPersField::IdSeries},
                             {EditNumar, TPersField::IdNumber}, {EditEmis, TPersField::IdIssued},
                             {EditScan, TPersField::ScanFile}})
    w->setEnabled(FCtl.Enabled(f));
  GroupBoxContact->setEnabled(!fixed);
  // Each label looks like its field.
  for (QLabel* l : {LabelInitTata, LabelNumeAnt, LabelCetatenie, LabelTipAct, LabelSerie, LabelNumar, LabelEmis,
                    LabelScan, LabelCnpCui})
    l->setEnabled(l->buddy() && l->buddy()->isEnabled());
  LabelDataEmit->setEnabled(FCtl.Enabled(TPersField::IdIssued));
  ToolButtonClearTipAct->setEnabled(FCtl.Enabled(TPersField::IdType));
  ToolButtonSelectScan->setEnabled(FCtl.Enabled(TPersField::ScanFile));
  ToolButtonOpenScan->setEnabled(!FCtl.OpenableScanFile().isEmpty());
  DateEmit->setEnabled(FCtl.Enabled(TPersField::IdIssued) && !EditEmis->text().trimmed().isEmpty());
  DateLegalEmit->setEnabled(!EditLegalEmis->text().trimmed().isEmpty());
  // The code is required except for a natural person of another citizenship.
  const bool cnpBold = !(FCtl.Kind == pkFizica && FCtl.Country != CountryIndex(QStringLiteral("RO"), 0));
  RecSetBold(LabelCnpCui, cnpBold);
  RecSetBold(EditCnpCui, cnpBold);
  RecSetBold(CheckBoxCnpCui, cnpBold);
  ToolButtonAddFav->setEnabled(FCtl.HasPersonData());
  ToolButtonLoadFav->setEnabled(FavPersCount() > 0);
  FUpdating = false;
}

void TFormIntPers::Left(TPersField f) {
  if (FUpdating) return;
  FormToCtl();
  FCtl.FieldLeft(f);
  Refresh();
}

void TFormIntPers::FocusFailed() {
  QWidget* w = FieldWidget(FCtl.FocusField());
  if (!w) return;
  ScrollBox->ensureWidgetVisible(w);
  w->setFocus(Qt::OtherFocusReason);
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEnabled() && !c->isEditable()) c->showPopup();
  QWidget* pointAt = w;
  if (FCtl.FocusField() == TPersField::ScanFile) {
    EditScan->selectAll();
    pointAt = ToolButtonSelectScan;
  }
  if (FCtl.PointerMoved()) QCursor::setPos(pointAt->mapToGlobal(pointAt->rect().center()));
}

void TFormIntPers::ButtonOkClick() {
  ui::HideColorHint();
  FormToCtl();
  if (!FCtl.Accept()) {
    Refresh();
    FocusFailed();
    return;
  }
  accept();
}

void TFormIntPers::ButtonEditAdresaClick() {
  FormToCtl();
  TAddress a = FCtl.Address;
  if (!ShowFormIntAdr(this, atPerson, FIniSectAdrPers, QString(), a)) return;
  FCtl.SetAddress(a);
  Refresh();
}

void TFormIntPers::ToolButtonLoadFileClick() {
  ui::HideColorHint();
  const QString file = RecordsOpenFile(this, RecTxt(3338, "Alegeţi fişierul cu formatul ANCPI"),
                                       NearestExistingDir(RecordsLastAncpiDir()), AncpiFileFilter(false));
  if (file.isEmpty()) return;
  RecordsLastAncpiDir() = QFileInfo(file).absolutePath();
  FormToCtl();
  const auto pick = [this](const QString& word, const QStringList& items) {
    return RecordsPick(this, font().family(), word, QString(), items);
  };
  if (FCtl.ImportFromFile(file, pick)) Refresh();
}

void TFormIntPers::ToolButtonLastWorkClick() {
  FormToCtl();
  if (FCtl.LoadFromLastWork()) Refresh();
}

void TFormIntPers::ToolButtonClearClick() {
  FormToCtl();
  if (FCtl.ClearAsked()) Refresh();
}

void TFormIntPers::ToolButtonAddFavClick() {
  ui::HideColorHint();
  FormToCtl();
  QString notice;
  const bool added = FCtl.AddToFavorites(notice);
  if (!added && !notice.isEmpty()) QApplication::beep();
  Refresh();
  if (!notice.isEmpty()) ui::ShowColorHint(GroupBoxTipPers, notice, 0, false, false, 0);
}

void TFormIntPers::ToolButtonLoadFavClick() {
  FormToCtl();
  int count = 0;
  FCtl.LoadFromFavorites(FavChooserDialog(this, font().family()), count);
  Refresh();
  ToolButtonLoadFav->setEnabled(count > 0);
}

void TFormIntPers::ToolButtonOpenScanClick() {
  FormToCtl();
  // Only an existing local file of a scan kind, never a program.
  const QString f = FCtl.OpenableScanFile();
  if (!f.isEmpty()) plovit::OpenLocalPath(f);
}

void TFormIntPers::ToolButtonSelectScanClick() {
  FormToCtl();
  const QString f = RecordsOpenScanFile(this, FCtl.ScanFileName(), FCtl.AttachDir1, FCtl.AttachDir2);
  if (f.isEmpty()) return;
  FCtl.ScanFile = f;
  FCtl.MakeScanFileRelative();
  Refresh();
}

void TFormIntPers::UpdateClipboardMenu() {
  FormToCtl();
  const bool has = FCtl.HasPersonData();
  ActionCut->setEnabled(has);
  ActionCopy->setEnabled(has);
  ActionPaste->setEnabled(ClipboardHasFormat(RegisterClipboardFormat(QString::fromUtf16(kClipFormatPerson))) ||
                          ClipboardHasText());
}

void TFormIntPers::CutClick() {
  FormToCtl();
  FCtl.CopyToClipboard(true);
  Refresh();
}

void TFormIntPers::CopyClick() {
  FormToCtl();
  FCtl.CopyToClipboard(false);
}

void TFormIntPers::PasteClick() {
  FormToCtl();
  if (FCtl.PasteFromClipboard()) Refresh();
}

bool TFormIntPers::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    if ((o == ComboBoxTipAct || o == ComboBoxLegalTipAct) &&
        (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)) {
      static_cast<QComboBox*>(o)->setCurrentIndex(-1);
      return true;
    }
    if (o == EditTelefon && !k->text().isEmpty() && !ctrl && k->key() != Qt::Key_Backspace) {
      const QChar c = k->text().at(0);
      if (!(c.isDigit() && c.unicode() < 128) && c != u'+' && c.isPrint()) {
        QApplication::beep();
        return true;
      }
    }
    if (o == EditScan && !k->text().isEmpty() && !ctrl && k->text().at(0).isPrint() &&
        !IsValidPathChar(k->text().at(0))) {
      QApplication::beep();
      ui::ShowColorHint(EditScan, RecTxt(3388, "Caracter neacceptat!"), 0, false, false, 0);
      return true;
    }
    if (o == MemoAdresa) {
      switch (k->key()) {
        case Qt::Key_Escape: reject(); return true;
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Delete: ButtonEditAdresaClick(); return true;
        default: break;
      }
    }
  }
  if (e->type() == QEvent::MouseButtonPress && o == ScrollBox->widget()) ScrollBox->setFocus(Qt::MouseFocusReason);
  if (e->type() == QEvent::MouseButtonDblClick && o == EditScan) {
    ToolButtonSelectScanClick();
    return true;
  }
  if (e->type() == QEvent::MouseButtonDblClick && o == MemoAdresa->viewport()) {
    ButtonEditAdresaClick();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void TFormIntPers::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FPlaced) return;
  FPlaced = true;
  if (RestoreRecordsPlacement(this, QString::fromUtf16(kFormIntPersSection))) return;
  // No placement saved: 426 × 779 at 96 dpi, scaled to the form's, centred on the owner.
  const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
  resize(ui::MulDivScale(426, 96, dpi), ui::MulDivScale(779, 96, dpi));
  if (QWidget* owner = parentWidget(); owner && owner->isVisible()) {
    const QPoint c = WindowFrameGeometry(owner).center();
    move(c.x() - width() / 2, c.y() - height() / 2);
  }
  ui::FitFormToWorkArea(this);
}

void TFormIntPers::done(int r) {
  ui::HideColorHint();
  SaveRecordsPlacement(this, QString::fromUtf16(kFormIntPersSection));
  QDialog::done(r);
}

bool ShowFormIntPers(QWidget* owner, bool useScanFile, const QString& iniSectAdrPers, int idxJud, int32_t siruta,
                     const QString& caption, TPerson& person) {
  FormIntPersIsOpen = true;
  bool accepted = false;
  {
    TFormIntPers form(owner);
    if (!caption.isEmpty()) form.setWindowTitle(caption);
    form.SetAllCfgValue(useScanFile, iniSectAdrPers, idxJud, siruta, person);
    if (RunRecordsDialog(form) == QDialog::Accepted) {
      person = form.Person();
      accepted = true;
    }
  }
  FormIntPersIsOpen = false;
  return accepted;
}

}  // namespace plovit::cadastre::gui
