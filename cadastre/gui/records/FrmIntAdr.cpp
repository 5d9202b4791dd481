#include "FrmIntAdr.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "CodesVUD.h"
#include "FavPick.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "RecordsKit.h"
#include "SirutaVUD.h"
#include "TextNormVUD.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"

namespace plovit::cadastre::gui {

namespace {

QComboBox* MakeCombo(QWidget* owner, const char* name) {
  auto* c = new QComboBox(owner);
  c->setObjectName(QLatin1String(name));
  c->setMaxVisibleItems(16);
  // Long names do not widen the form; the list shows them whole.
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(8);
  return c;
}

void SetText(QLineEdit* e, const QString& t) {
  if (e->text() != t) e->setText(t);
}

void SetItems(QComboBox* c, const QStringList& items) {
  QStringList now;
  for (int i = 0; i < c->count(); ++i) now << c->itemText(i);
  if (now == items) return;
  c->clear();
  c->addItems(items);
}

QString KindWord(TAddressType kind) {
  switch (kind) {
    case atPerson: return RecTxt(3341, "persoanei");
    case atBuilding: return RecTxt(3342, "construcţiei");
    case atLand: return RecTxt(3343, "imobilului");
    case atApartment: return RecTxt(3344, "apartamentului");
    default: return QString();
  }
}

}  // namespace

TFormIntAdr::TFormIntAdr(QWidget* owner) : QDialog(ui::OwnerOrApplication(owner)) {
  setObjectName(QStringLiteral("FormIntAdr"));
  RecSetOptionsFont(this);
  Build();
  ui::CreateColorHintWindow(this);
  // A notice beside a control goes when a field of the dialog is entered.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && isAncestorOf(now)) ui::HideColorHint();
  });
}

TFormIntAdr::~TFormIntAdr() {
  ui::HideColorHint();
  ui::FreeColorHintWindow();
}

// The tool bar: the file, the last work, SIRUTA, clearing, the favourites and the clipboard.
QHBoxLayout* TFormIntAdr::BuildToolBar() {
  auto* bar = new QHBoxLayout;
  ToolButtonLoadFile = RecToolButton(this, "ToolButtonLoadFile", QStringLiteral("\u21E9"), 3319,
                                     "Preluaţi adresa din fişier");
  ToolButtonLastWork = RecToolButton(this, "ToolButtonLastWork", QStringLiteral("\u21BA"), 3320,
                                     "Preluaţi adresa de la ultima lucrare salvată");
  ToolButtonFindSiruta = RecToolButton(this, "ToolButtonFindSiruta", QStringLiteral("#"), 3321,
                                       "Căutaţi o localitate după codul SIRUTA");
  ToolButtonClear = RecToolButton(this, "ToolButtonClear", QStringLiteral("\u2715"), 3322, "Curăţaţi câmpurile adresei");
  ToolButtonAddFav = RecToolButton(this, "ToolButtonAddFav", QStringLiteral("\u2606+"), 3323,
                                   "Adăugaţi localitatea la lista cu localităţile favorite");
  ToolButtonLoadFav = RecToolButton(this, "ToolButtonLoadFav", QStringLiteral("\u2605"), 3324,
                                    "Preluaţi o localitate din lista cu localităţile favorite");
  ToolButtonClipboard = RecToolButton(this, "ToolButtonClipboard", QStringLiteral("\u2702"), 3340,
                                      "Decupaţi, copiaţi sau inseraţi adresa");
  auto* menu = new QMenu(ToolButtonClipboard);
  menu->setObjectName(QStringLiteral("PopupMenuClipboard"));
  ActionCut = menu->addAction(RecTxt(3327, "Decupaţi"));
  ActionCopy = menu->addAction(RecTxt(3328, "Copiaţi"));
  ActionPaste = menu->addAction(RecTxt(3329, "Inseraţi"));
  ActionCut->setShortcut(QKeySequence::Cut);
  ActionCopy->setShortcut(QKeySequence::Copy);
  ActionPaste->setShortcut(QKeySequence::Paste);
  ToolButtonClipboard->setMenu(menu);
  ToolButtonClipboard->setPopupMode(QToolButton::InstantPopup);
  connect(menu, &QMenu::aboutToShow, this, [this] { UpdateClipboardMenu(); });
  for (QToolButton* b : {ToolButtonLoadFile, ToolButtonLastWork, ToolButtonFindSiruta, ToolButtonClear})
    bar->addWidget(b);
  bar->addSpacing(12);
  bar->addWidget(ToolButtonAddFav);
  bar->addWidget(ToolButtonLoadFav);
  bar->addSpacing(12);
  bar->addWidget(ToolButtonClipboard);
  bar->addStretch(1);
  return bar;
}

// The address fields in their grid.
QGridLayout* TFormIntAdr::BuildAddressGrid() {
  auto* g = new QGridLayout;
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  ComboBoxJudet = MakeCombo(this, "ComboBoxJudet");
  ComboBoxUAT = MakeCombo(this, "ComboBoxUAT");
  ComboBoxDest = MakeCombo(this, "ComboBoxDest");
  ComboBoxLoc = MakeCombo(this, "ComboBoxLoc");
  ComboBoxTipDistrict = MakeCombo(this, "ComboBoxTipDistrict");
  ComboBoxTipStrada = MakeCombo(this, "ComboBoxTipStrada");
  ComboBoxDest->addItems({QStringLiteral("Extravilan"), QStringLiteral("Intravilan")});
  for (int i = 0; i < 4; ++i) ComboBoxTipDistrict->addItem(CodeText(ctDistrictType, i, 0));
  for (int i = 0; i < 16; ++i) ComboBoxTipStrada->addItem(CodeText(ctStreetType, i, 0));
  EditNumeDistrict = RecEdit(this, "EditNumeDistrict", 50);
  EditStrada = RecEdit(this, "EditStrada", 50);
  EditNrPostal = RecEdit(this, "EditNrPostal", 50);
  EditTronson = RecEdit(this, "EditTronson", 100);
  EditBloc = RecEdit(this, "EditBloc", 50);
  EditScara = RecEdit(this, "EditScara", 50);
  EditEtaj = RecEdit(this, "EditEtaj", 50);
  EditApartament = RecEdit(this, "EditApartament", 50);
  EditCodPostal = RecEdit(this, "EditCodPostal", 50);
  LabelJudet = RecLabel(this, "LabelJudet", RecTxt(3302, "&Judeţul"), ComboBoxJudet);
  LabelUAT = RecLabel(this, "LabelUAT", RecTxt(3303, "&Teritoriul administrativ"), ComboBoxUAT);
  LabelDest = RecLabel(this, "LabelDest", RecTxt(3304, "&Destinaţie teren"), ComboBoxDest);
  LabelLoc = RecLabel(this, "LabelLoc", RecTxt(3305, "&Localitatea"), ComboBoxLoc);
  LabelBcpi = RecLabel(this, "LabelBcpi", QString(), nullptr);
  RecSetWindowFont(LabelBcpi);
  LabelTipDistrict = RecLabel(this, "LabelTipDistrict", RecTxt(3306, "Tip &subunitate administrativă"),
                               ComboBoxTipDistrict);
  LabelNumeDistrict = RecLabel(this, "LabelNumeDistrict", RecTxt(3307, "Nume s&ubunitate administrativă"),
                                EditNumeDistrict);
  LabelTipStrada = RecLabel(this, "LabelTipStrada", RecTxt(3308, "Tip &arteră"), ComboBoxTipStrada);
  LabelStrada = RecLabel(this, "LabelStrada", RecTxt(3309, "Denu&mire arteră"), EditStrada);
  LabelNrPostal = RecLabel(this, "LabelNrPostal", RecTxt(3310, "&Număr poştal"), EditNrPostal);
  LabelTronson = RecLabel(this, "LabelTronson", RecTxt(3311, "Tr&onson"), EditTronson);
  LabelBloc = RecLabel(this, "LabelBloc", RecTxt(3312, "&Bloc"), EditBloc);
  LabelScara = RecLabel(this, "LabelScara", RecTxt(3313, "Sca&ra"), EditScara);
  LabelEtaj = RecLabel(this, "LabelEtaj", RecTxt(3314, "&Etaj"), EditEtaj);
  LabelApartament = RecLabel(this, "LabelApartament", RecTxt(3315, "A&partament"), EditApartament);
  LabelCodPostal = RecLabel(this, "LabelCodPostal", RecTxt(3316, "&Cod poştal"), EditCodPostal);
  ToolButtonFindZip = RecToolButton(this, "ToolButtonFindZip", QStringLiteral("\u00BB"), 3318,
                                    "Căutaţi codul poştal");
  ToolButtonFindZip->setAutoRaise(false);
  // The required fields' labels are bold.
  for (QLabel* l : {LabelJudet, LabelUAT, LabelDest, LabelLoc}) RecSetBold(l, true);
  // The required choices are bold; their dropped-down lists are not.
  for (QComboBox* c : {ComboBoxJudet, ComboBoxUAT, ComboBoxDest, ComboBoxLoc}) {
    RecSetBold(c, true);
    QFont normal = c->font();
    normal.setBold(false);
    c->view()->setFont(normal);
  }

  int row = 0;
  g->addWidget(LabelJudet, row, 0);
  g->addWidget(ComboBoxJudet, row, 1, 1, 3);
  ++row;
  g->addWidget(LabelUAT, row, 0);
  g->addWidget(ComboBoxUAT, row, 1, 1, 3);
  ++row;
  g->addWidget(LabelBcpi, row, 1, 1, 3);
  ++row;
  g->addWidget(LabelDest, row, 0);
  g->addWidget(ComboBoxDest, row, 1);
  ++row;
  g->addWidget(LabelLoc, row, 0);
  g->addWidget(ComboBoxLoc, row, 1, 1, 3);
  ++row;
  g->addWidget(LabelTipDistrict, row, 0);
  g->addWidget(ComboBoxTipDistrict, row, 1);
  g->addWidget(LabelNumeDistrict, row, 2);
  g->addWidget(EditNumeDistrict, row, 3);
  ++row;
  g->addWidget(LabelTipStrada, row, 0);
  g->addWidget(ComboBoxTipStrada, row, 1);
  g->addWidget(LabelStrada, row, 2);
  g->addWidget(EditStrada, row, 3);
  ++row;
  g->addWidget(LabelNrPostal, row, 0);
  g->addWidget(EditNrPostal, row, 1);
  g->addWidget(LabelTronson, row, 2);
  g->addWidget(EditTronson, row, 3);
  ++row;
  g->addWidget(LabelBloc, row, 0);
  g->addWidget(EditBloc, row, 1);
  g->addWidget(LabelScara, row, 2);
  g->addWidget(EditScara, row, 3);
  ++row;
  g->addWidget(LabelEtaj, row, 0);
  g->addWidget(EditEtaj, row, 1);
  g->addWidget(LabelApartament, row, 2);
  g->addWidget(EditApartament, row, 3);
  ++row;
  auto* zip = new QHBoxLayout;
  zip->setContentsMargins(0, 0, 0, 0);
  zip->addWidget(EditCodPostal, 1);
  zip->addWidget(ToolButtonFindZip);
  g->addWidget(LabelCodPostal, row, 0);
  g->addLayout(zip, row, 1);
  return g;
}

// The form's events.
void TFormIntAdr::ConnectWindow() {
  // ---- reactions
  connect(CheckBoxOutRomania, &QCheckBox::toggled, this, [this](bool on) {
    if (FUpdating) return;
    ui::HideColorHint();
    FormToCtl();
    FCtl.SetOutRomania(on);
    Refresh();
  });
  for (QComboBox* c : {ComboBoxJudet, ComboBoxUAT, ComboBoxDest, ComboBoxLoc, ComboBoxTipDistrict, ComboBoxTipStrada}) {
    connect(c, &QComboBox::currentIndexChanged, this, [this, c](int i) { ComboChanged(c, i); });
    c->installEventFilter(this);
  }
  for (QLineEdit* e : {EditNumeDistrict, EditStrada, EditNrPostal, EditTronson, EditBloc, EditScara, EditEtaj,
                       EditApartament, EditCodPostal})
    connect(e, &QLineEdit::textEdited, this, [this] {
      if (FUpdating) return;
      FormToCtl();
      ToolButtonParse->setEnabled(!MemoDescriere->toPlainText().trimmed().isEmpty());
    });
  connect(MemoDescriere, &QPlainTextEdit::textChanged, this, [this] {
    if (FUpdating) return;
    FCtl.Description = MemoDescriere->toPlainText();
    ToolButtonParse->setEnabled(!MemoDescriere->toPlainText().trimmed().isEmpty());
  });
  connect(EditCodPostal, &QLineEdit::editingFinished, this, [this] {
    FormToCtl();
    FCtl.ZipCodeLeft();
    SetText(EditCodPostal, FCtl.ZipCode);
  });
  connect(EditStrada, &QLineEdit::editingFinished, this, [this] {
    if (EditStrada->text().isEmpty()) return;
    const QString t = NormAddressNameCase(EditStrada->text());
    if (t != EditStrada->text()) EditStrada->setText(t);
    EditStrada->setCursorPosition(0);
    FormToCtl();
  });
  connect(EditStrada, &QLineEdit::textChanged, this, [this](const QString& t) {
    EditStrada->setToolTip(EditStrada->fontMetrics().horizontalAdvance(t) > EditStrada->width() - 8 ? t : QString());
  });
  MemoDescriere->installEventFilter(this);
  connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ToolButtonLoadFile, &QToolButton::clicked, this, [this] { ToolButtonLoadFileClick(); });
  connect(ToolButtonLastWork, &QToolButton::clicked, this, [this] { ToolButtonLastWorkClick(); });
  connect(ToolButtonFindSiruta, &QToolButton::clicked, this, [this] { ToolButtonFindSirutaClick(); });
  connect(ToolButtonClear, &QToolButton::clicked, this, [this] { ToolButtonClearClick(); });
  connect(ToolButtonAddFav, &QToolButton::clicked, this, [this] { ToolButtonAddFavClick(); });
  connect(ToolButtonLoadFav, &QToolButton::clicked, this, [this] { ToolButtonLoadFavClick(); });
  connect(ToolButtonParse, &QToolButton::clicked, this, [this] { ToolButtonParseClick(); });
  connect(ToolButtonClearDescr, &QToolButton::clicked, this, [this] { ToolButtonClearDescrClick(); });
  connect(ToolButtonFindZip, &QToolButton::clicked, this, [this] { ToolButtonFindZipClick(); });
  connect(ActionCut, &QAction::triggered, this, [this] { CutClick(); });
  connect(ActionCopy, &QAction::triggered, this, [this] { CopyClick(); });
  connect(ActionPaste, &QAction::triggered, this, [this] { PasteClick(); });
}

void TFormIntAdr::Build() {
  setWindowTitle(RecTxt(3300, "Introduceţi adresa ..."));
  auto* top = new QVBoxLayout(this);

  top->addLayout(BuildToolBar());

  CheckBoxOutRomania = new QCheckBox(RecTxt(3301, "Adresa este în afara României"), this);
  CheckBoxOutRomania->setObjectName(QStringLiteral("CheckBoxOutRomania"));
  top->addWidget(CheckBoxOutRomania);

  top->addLayout(BuildAddressGrid());

  auto* descrBar = new QHBoxLayout;
  MemoDescriere = new QPlainTextEdit(this);
  MemoDescriere->setObjectName(QStringLiteral("MemoDescriere"));
  MemoDescriere->setTabChangesFocus(true);
  MemoDescriere->setMinimumHeight(fontMetrics().height() * 4);
  LabelDescriere = RecLabel(this, "LabelDescriere", RecTxt(3317, "Descr&iere suplimentară"), MemoDescriere);
  ToolButtonParse = RecToolButton(this, "ToolButtonParse", QStringLiteral("\u2191"), 3325,
                                  "Preluaţi adresa din descrierea suplimentară");
  ToolButtonClearDescr = RecToolButton(this, "ToolButtonClearDescr", QStringLiteral("\u2715"), 3326,
                                       "Curăţaţi textul descrierii suplimentare");
  descrBar->addWidget(LabelDescriere);
  descrBar->addStretch(1);
  descrBar->addWidget(ToolButtonParse);
  descrBar->addWidget(ToolButtonClearDescr);
  top->addLayout(descrBar);
  top->addWidget(MemoDescriere, 1);

  auto* bottom = new QHBoxLayout;
  LabelNota = RecLabel(this, "LabelNota", RecTxt(3332, "Notă: Câmpurile îngroşate sunt obligatorii."), nullptr);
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

  setTabOrder(CheckBoxOutRomania, ComboBoxJudet);
  QWidget* order[] = {ComboBoxJudet,    ComboBoxUAT,    ComboBoxDest,  ComboBoxLoc,    ComboBoxTipDistrict,
                      EditNumeDistrict, ComboBoxTipStrada, EditStrada, EditNrPostal,   EditTronson,
                      EditBloc,         EditScara,      EditEtaj,      EditApartament, EditCodPostal,
                      ToolButtonFindZip, MemoDescriere, ButtonOk,      ButtonCancel};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  ConnectWindow();
}

void TFormIntAdr::SetAllCfgValue(TAddressType kind, const QString& iniSect, const TAddress& address) {
  FCtl.SetAllCfgValue(kind, iniSect, address);
  // The postal code is required in a systematic work.
  RecSetBold(LabelCodPostal, IsSystematicMode);
  RecSetBold(EditCodPostal, IsSystematicMode);
  const QString caption = windowTitle();
  if (caption.contains(QStringLiteral("...")) && kind != atAll) setWindowTitle(FillMsg(caption, KindWord(kind)));
  CheckBoxOutRomania->setVisible(kind == atPerson);
  FUpdating = true;
  SetItems(ComboBoxJudet, FCtl.Counties);
  FUpdating = false;
  // Without the register the county list would stand empty: the box says
  // which file is missing and where it goes.
  if (FCtl.Counties.isEmpty()) {
    QString file = ObjSiruta().FileName();
    if (file.isEmpty())
      file = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf16(kSirutaFileName));
    ComboBoxJudet->setPlaceholderText(RecTxt(3394, "Lipseşte registrul „...” din dosarul programului")
                                          .replace(QStringLiteral("..."), QFileInfo(file).fileName()));
    FNoRegisterHint = RecTxt(3395, "Lista judeţelor este goală: copiaţi registrul SIRUTA în „...”")
                          .replace(QStringLiteral("..."), QDir::toNativeSeparators(file));
  } else {
    FNoRegisterHint.clear();
  }
  Refresh();
}

QWidget* TFormIntAdr::FieldWidget(TAdrField f) const {
  switch (f) {
    case TAdrField::OutRomania: return CheckBoxOutRomania;
    case TAdrField::County: return ComboBoxJudet;
    case TAdrField::Uat: return ComboBoxUAT;
    case TAdrField::Dest: return ComboBoxDest;
    case TAdrField::Locality: return ComboBoxLoc;
    case TAdrField::DistrictType: return ComboBoxTipDistrict;
    case TAdrField::DistrictName: return EditNumeDistrict;
    case TAdrField::StreetType: return ComboBoxTipStrada;
    case TAdrField::StreetName: return EditStrada;
    case TAdrField::PostalNumber: return EditNrPostal;
    case TAdrField::Section: return EditTronson;
    case TAdrField::Block: return EditBloc;
    case TAdrField::Entry: return EditScara;
    case TAdrField::Floor: return EditEtaj;
    case TAdrField::ApNo: return EditApartament;
    case TAdrField::ZipCode: return EditCodPostal;
    case TAdrField::Description: return MemoDescriere;
    default: return nullptr;
  }
}

void TFormIntAdr::FormToCtl() {
  FCtl.DistrictName = EditNumeDistrict->text();
  FCtl.StreetName = EditStrada->text();
  FCtl.PostalNumber = EditNrPostal->text();
  FCtl.Section = EditTronson->text();
  FCtl.Block = EditBloc->text();
  FCtl.Entry = EditScara->text();
  FCtl.Floor = EditEtaj->text();
  FCtl.ApNo = EditApartament->text();
  FCtl.ZipCode = EditCodPostal->text();
  FCtl.Description = MemoDescriere->toPlainText();
}

void TFormIntAdr::Refresh() {
  FUpdating = true;
  CheckBoxOutRomania->setChecked(FCtl.OutRomania);
  SetItems(ComboBoxUAT, FCtl.Uats);
  SetItems(ComboBoxLoc, FCtl.Localities);
  ComboBoxJudet->setCurrentIndex(FCtl.County);
  ComboBoxUAT->setCurrentIndex(FCtl.Uat);
  ComboBoxDest->setCurrentIndex(FCtl.Dest);
  ComboBoxLoc->setCurrentIndex(FCtl.Locality);
  ComboBoxTipDistrict->setCurrentIndex(FCtl.DistrictType);
  ComboBoxTipStrada->setCurrentIndex(FCtl.StreetType);
  SetText(EditNumeDistrict, FCtl.DistrictName);
  SetText(EditStrada, FCtl.StreetName);
  SetText(EditNrPostal, FCtl.PostalNumber);
  SetText(EditTronson, FCtl.Section);
  SetText(EditBloc, FCtl.Block);
  SetText(EditScara, FCtl.Entry);
  SetText(EditEtaj, FCtl.Floor);
  SetText(EditApartament, FCtl.ApNo);
  SetText(EditCodPostal, FCtl.ZipCode);
  if (MemoDescriere->toPlainText() != FCtl.Description) MemoDescriere->setPlainText(FCtl.Description);
  const std::pair<TAdrField, QLabel*> fields[] = {
      {TAdrField::County, LabelJudet},         {TAdrField::Uat, LabelUAT},
      {TAdrField::Dest, LabelDest},            {TAdrField::Locality, LabelLoc},
      {TAdrField::DistrictType, LabelTipDistrict}, {TAdrField::DistrictName, LabelNumeDistrict},
      {TAdrField::StreetType, LabelTipStrada}, {TAdrField::StreetName, LabelStrada},
      {TAdrField::PostalNumber, LabelNrPostal}, {TAdrField::Section, LabelTronson},
      {TAdrField::Block, LabelBloc},           {TAdrField::Entry, LabelScara},
      {TAdrField::Floor, LabelEtaj},           {TAdrField::ApNo, LabelApartament},
      {TAdrField::ZipCode, LabelCodPostal}};
  for (const auto& [f, label] : fields) {
    const bool on = FCtl.Enabled(f);
    FieldWidget(f)->setEnabled(on);
    label->setEnabled(on);
  }
  ToolButtonFindZip->setEnabled(FCtl.Enabled(TAdrField::ZipCode));
  RecSetBold(LabelDescriere, FCtl.DescriptionRequired());
  ComboBoxJudet->setToolTip(FNoRegisterHint.isEmpty() ? FCtl.SirutaHint(TAdrField::County) : FNoRegisterHint);
  ComboBoxUAT->setToolTip(FCtl.SirutaHint(TAdrField::Uat));
  ComboBoxLoc->setToolTip(FCtl.SirutaHint(TAdrField::Locality));
  LabelBcpi->setVisible(FCtl.OfficeShown());
  LabelBcpi->setText(FCtl.OfficeShown() ? FCtl.OfficeText() : QString());
  ToolButtonAddFav->setEnabled(FCtl.AddLocEnabled());
  ToolButtonLoadFav->setEnabled(FavLocCount() > 0);
  ToolButtonParse->setEnabled(!FCtl.Description.trimmed().isEmpty());
  FUpdating = false;
}

void TFormIntAdr::ComboChanged(QComboBox* c, int index) {
  if (FUpdating) return;
  ui::HideColorHint();
  FormToCtl();
  if (c == ComboBoxJudet) FCtl.SetCounty(index);
  else if (c == ComboBoxUAT) FCtl.SetUat(index);
  else if (c == ComboBoxDest) FCtl.SetDest(index);
  else if (c == ComboBoxLoc) FCtl.SetLocality(index);
  else if (c == ComboBoxTipDistrict) FCtl.SetDistrictType(index);
  else if (c == ComboBoxTipStrada) FCtl.SetStreetType(index);
  Refresh();
}

void TFormIntAdr::FocusFailed() {
  QWidget* w = FieldWidget(FCtl.FocusField());
  if (!w) return;
  w->setFocus(Qt::OtherFocusReason);
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEnabled()) c->showPopup();
  if (w == EditCodPostal) EditCodPostal->selectAll();
  if (FCtl.PointerMoved()) {
    const QPoint at = w == EditCodPostal ? QPoint(w->width() - 4, w->height() / 2) : w->rect().center();
    QCursor::setPos(w->mapToGlobal(at));
  }
}

void TFormIntAdr::ButtonOkClick() {
  ui::HideColorHint();
  FormToCtl();
  if (!FCtl.Accept()) {
    Refresh();
    FocusFailed();
    return;
  }
  accept();
}

void TFormIntAdr::ToolButtonLoadFileClick() {
  ui::HideColorHint();
  const QString file = RecordsOpenFile(this, RecTxt(3338, "Alegeţi fişierul cu formatul ANCPI"),
                                       NearestExistingDir(RecordsLastAncpiDir()), AncpiFileFilter(true));
  if (file.isEmpty()) return;
  RecordsLastAncpiDir() = QFileInfo(file).absolutePath();
  FormToCtl();
  const auto pick = [this](const QString& word, const QStringList& items) {
    return RecordsPick(this, font().family(), word, QString(), items);
  };
  if (FCtl.ImportFromFile(file, pick)) Refresh();
}

void TFormIntAdr::ToolButtonLastWorkClick() {
  ui::HideColorHint();
  FormToCtl();
  if (FCtl.LoadFromLastWork()) Refresh();
}

void TFormIntAdr::ToolButtonFindSirutaClick() {
  ui::HideColorHint();
  QString text = FCtl.SelSiruta() > 0 ? IntStr(FCtl.SelSiruta()) : QString();
  if (!RecordsInput(this, RecTxt(3333, "Caută localitate"), RecTxt(3334, "Introduceţi codul SIRUTA:"), text)) return;
  FormToCtl();
  FCtl.SearchBySirutaText(text);
  Refresh();
}

void TFormIntAdr::ToolButtonClearClick() {
  ui::HideColorHint();
  FormToCtl();
  if (FCtl.ClearAsked()) Refresh();
}

void TFormIntAdr::ToolButtonAddFavClick() {
  ui::HideColorHint();
  FormToCtl();
  QString notice;
  const bool added = FCtl.AddLocToFavorites(notice);
  if (!added && FCtl.FocusField() != TAdrField::None && notice.isEmpty()) {
    FocusFailed();
    return;
  }
  if (!added && !notice.isEmpty()) QApplication::beep();
  Refresh();
  if (!notice.isEmpty()) ui::ShowColorHint(ComboBoxJudet, notice, 0, false, false, 0);
}

void TFormIntAdr::ToolButtonLoadFavClick() {
  ui::HideColorHint();
  FormToCtl();
  const TFavChooser chooser = FavChooserDialog(this, font().family());
  int count = 0;
  FCtl.LoadLocFromFavorites(chooser, count);
  Refresh();
  ToolButtonLoadFav->setEnabled(count > 0);
}

void TFormIntAdr::ToolButtonParseClick() {
  ui::HideColorHint();
  FormToCtl();
  QString remaining;
  const bool parsed = FCtl.ParseDescription(remaining);
  Refresh();
  MemoDescriere->setFocus();
  MemoDescriere->selectAll();
  if (parsed && !remaining.trimmed().isEmpty()) {
    QApplication::beep();
    ui::ShowColorHint(MemoDescriere, RecTxt(3339, "Atenţie au rămas texte nepreluate!"), 0, false, false, 0);
  }
}

void TFormIntAdr::ToolButtonClearDescrClick() {
  MemoDescriere->clear();
  FCtl.Description.clear();
  ToolButtonParse->setEnabled(false);
}

void TFormIntAdr::ToolButtonFindZipClick() {
  ui::HideColorHint();
  EditCodPostal->setFocus();
  FormToCtl();
  const auto chooser = [this](const QStringList& candidates, bool widened) {
    const QString prompt =
        widened ? RecTxt(3336, "Nu a fost identificat un cod poştal cu aceste date ale adresei!") + u'\n' +
                      RecTxt(3337, "Coduri poştale ce se potrivesc folosind o căutare extinsă:")
                : RecTxt(3335, "Coduri poştale identificate:");
    return RecordsPick(this, font().family(), QString::fromUtf8("un cod poştal"), prompt, candidates);
  };
  const auto overwrite = [](const QString& found) {
    // "ShowMsgWriCodPost" under "ShowMsg" silences the question once ticked.
    if (!TIniFis(VudIniFileName, true).ReadBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgWriCodPost"), true))
      return true;
    bool silence = false;
    const bool yes = MsgSink().ShowMsgCont(false, false, GetAttentionVUD(906, found), false, silence) == mrYes;
    if (yes && silence) {
      TIniFis ini(VudIniFileName, false);
      if (!ini.MemoryOnly() && !ini.NotWritable())
        ini.WriteBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgWriCodPost"), false);
      else
        ini.SetOnlyRead(true);
    }
    return yes;
  };
  const bool written = FCtl.SearchZipCode(chooser, overwrite);
  if (!written && FCtl.FocusField() != TAdrField::ZipCode && FCtl.FocusField() != TAdrField::None) {
    Refresh();
    FocusFailed();
    return;
  }
  Refresh();
  if (written) {
    EditCodPostal->setFocus();
    EditCodPostal->selectAll();
  }
}

void TFormIntAdr::UpdateClipboardMenu() {
  FormToCtl();
  const bool has = FCtl.HasAddressData();
  ActionCut->setEnabled(has);
  ActionCopy->setEnabled(has);
  ActionPaste->setEnabled(ClipboardHasFormat(RegisterClipboardFormat(QString::fromUtf16(kClipFormatAddress))));
}

void TFormIntAdr::CutClick() {
  FormToCtl();
  if (FCtl.CopyToClipboard(true)) Refresh();
  else FocusFailed();
}

void TFormIntAdr::CopyClick() {
  FormToCtl();
  if (!FCtl.CopyToClipboard(false)) {
    Refresh();
    FocusFailed();
  }
}

void TFormIntAdr::PasteClick() {
  FormToCtl();
  if (FCtl.PasteFromClipboard()) Refresh();
}

bool TFormIntAdr::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (auto* c = qobject_cast<QComboBox*>(o); c && (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)) {
      // Backspace and Delete clear the choice.
      c->setCurrentIndex(-1);
      return true;
    }
    if (o == MemoDescriere && k->key() == Qt::Key_Escape) {
      reject();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFormIntAdr::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ui::FitFormToWorkArea(this);
}

void TFormIntAdr::closeEvent(QCloseEvent* e) {
  ui::HideColorHint();
  QDialog::closeEvent(e);
}

bool ShowFormIntAdr(QWidget* owner, TAddressType kind, const QString& iniSect, const QString& caption,
                    TAddress& address) {
  TFormIntAdr form(owner);
  if (!caption.isEmpty()) form.setWindowTitle(caption);
  form.SetAllCfgValue(kind, iniSect, address);
  if (RunRecordsDialog(form) != QDialog::Accepted) return false;
  address.CopyFrom(form.Address());
  address.AddrId = form.Address().AddrId;
  return true;
}

}  // namespace plovit::cadastre::gui
