#include "FormIntReg.h"
#include "ShellOpen.h"
#include "DateEditSections.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDoubleValidator>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "EditReal.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "FontLst.h"
#include "IniFonts.h"
#include "XStringGrid.h"
#include "FormPlace.h"
#include "FrmDlgCheckItem.h"
#include "FrmDlgSelItem.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "OptVUDLang.h"
#include "PLVDataModule.h"
#include "RecordsKit.h"
#include "StrList.h"
#include "VudGlobals.h"

namespace plovit::cadastre::gui {

bool FormIntRegIsOpen = false;

QString RegTxt(int line, const char* romanian) { return RecTxt(line, romanian); }

QString RegCodeWord(TCodeTable table, int value) {
  if (value < 0 || value >= CodeTableSize(table)) return {};
  const int base = table == ctRegType ? kLstRegLangRegType : table == ctRightType2 ? kLstRegLangRight2 : kLstRegLangRight3;
  const QString t = RecTxt(base + value, "");
  return t.isEmpty() ? CodeText(table, value, 0) : t;
}

QStringList RegCodeWords(TCodeTable table) {
  QStringList l;
  for (int i = 0; i < CodeTableSize(table); ++i) l << RegCodeWord(table, i);
  return l;
}

QIcon ScanPdfPicture(int dpi) {
  gridmenu::TDataModulePLV* dm = gridmenu::DataModulePLV();
  if (!dm) dm = gridmenu::CreateDataModulePLV();
  const gridmenu::TImageCollection& c =
      gridmenu::TProcAssocVIL::StyleIsDark()() ? dm->ImageCollect_DK : dm->ImageCollect_LT;
  const int side = ui::MulDivScale(16, 96, dpi > 0 ? dpi : 96);
  return QIcon(c.Render(QStringLiteral("PDF"), side, side));
}

namespace intregw {

// The kind of a referenced property is kept as its data word; the list shows
// it in the interface language.
QString RefKindText(const QString& kind) {
  if (kind == QLatin1String("Teren")) return RegTxt(kRegLangRefKindLand, "Teren");
  if (kind == QString::fromUtf8("Construcţie")) return RegTxt(kRegLangRefKindBuilding, "Construcţie");
  return kind;
}

std::function<int(TFormIntReg&)>& Exec() {
  static std::function<int(TFormIntReg&)> exec;
  return exec;
}

std::function<std::vector<int>(QWidget*, const QStringList&)>& PersChooser() {
  static std::function<std::vector<int>(QWidget*, const QStringList&)> c;
  return c;
}

void SetBoxItems(QComboBox* c, const QStringList& items) {
  if (c->count() == items.size()) {
    bool same = true;
    for (int i = 0; same && i < items.size(); ++i) same = c->itemText(i) == items.at(i);
    if (same) return;
  }
  c->clear();
  c->addItems(items);
  c->setMaxVisibleItems(std::max<int>(int(items.size()), 1));
}

void SetIndex(QComboBox* c, int i) {
  if (c->currentIndex() != i) c->setCurrentIndex(i);
}

void SetText(QLineEdit* e, const QString& t) {
  if (e->text() != t) e->setText(t);
}

void SetMemo(QPlainTextEdit* m, const QString& t) {
  if (m->toPlainText() != QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
    m->setPlainText(QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString MemoText(QPlainTextEdit* m) { return m->toPlainText().replace(u'\n', QStringLiteral("\r\n")); }

// A list that asks for its minimum height only: the dialog's default size
// leaves the rest to the groups' stretch.
class TRegList : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  QSize sizeHint() const override { return {QTreeWidget::sizeHint().width(), minimumHeight()}; }
};

QTreeWidget* MakeList(QWidget* owner, const char* name, const QStringList& captions, const QList<int>& widths) {
  auto* l = new TRegList(owner);
  l->setObjectName(QLatin1String(name));
  l->setRootIsDecorated(false);
  l->setHeaderLabels(captions);
  l->setSelectionBehavior(QAbstractItemView::SelectRows);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setEditTriggers(QAbstractItemView::NoEditTriggers);
  l->setAllColumnsShowFocus(true);
  const int dpi = owner->logicalDpiX() > 0 ? owner->logicalDpiX() : 96;
  for (int i = 0; i < widths.size(); ++i) l->setColumnWidth(i, widths[i] * dpi / 96);
  l->setMinimumHeight(110 * dpi / 96);
  return l;
}

QLabel* Label(QWidget* owner, const char* name, int line, const char* ro, QWidget* buddy) {
  return RecLabel(owner, name, RegTxt(line, ro), buddy);
}

}  // namespace intregw


void SetFormIntRegExec(std::function<int(TFormIntReg&)> exec) { intregw::Exec() = std::move(exec); }
void TFormIntReg::SetPersonsChooser(std::function<std::vector<int>(QWidget*, const QStringList&)> chooser) {
  intregw::PersChooser() = std::move(chooser);
}

// The tool bar: the clipboard, the file, clearing and the favourites.
QHBoxLayout* TFormIntReg::BuildToolBar() {
  // tool bar
  auto* bar = new QHBoxLayout;
  FClip = RecToolButton(this, "ButtonClip", QStringLiteral("\u2702"), 4452, "Decupaţi, copiaţi, inseraţi");
  auto* menu = new QMenu(FClip);
  menu->addAction(RegTxt(4442, "Decupaţi"));
  menu->addAction(RegTxt(4443, "Copiaţi"));
  menu->addAction(RegTxt(4444, "Inseraţi"));
  FClip->setMenu(menu);
  FClip->setPopupMode(QToolButton::InstantPopup);
  FFromFile = RecToolButton(this, "ButtonFromFile", QStringLiteral("\u21E9"), 4445, "Preluaţi înscrierea din fişier");
  FClear = RecToolButton(this, "ButtonClear", QStringLiteral("\u2715"), 4446, "Curăţaţi câmpurile cu datele înscrierii");
  FAddFav = RecToolButton(this, "ButtonAddFav", QStringLiteral("\u2606"), 4447,
                          "Adăugaţi înscrierea la lista cu înscrierile favorite");
  FLoadFav = RecToolButton(this, "ButtonLoadFav", QStringLiteral("\u2605"), 4448,
                           "Preluaţi o înscriere din lista cu înscrierile favorite");
  FAddFav->setEnabled(false);
  FLoadFav->setEnabled(FavRegCount() > 0);
  for (QToolButton* b : {FClip, FFromFile, FClear, FAddFav, FLoadFav}) bar->addWidget(b);
  bar->addStretch();
  return bar;
}

// The request's number and date.
void TFormIntReg::BuildRequest(QWidget* inner, QVBoxLayout* col) {
  // request
  auto* gReq = new QGroupBox(RegTxt(4402, "Cerere înscriere"), inner);
  gReq->setObjectName(QStringLiteral("GroupBoxCerere"));
  auto* lr = new QGridLayout(gReq);
  FAppNo = RecEdit(gReq, "EditAppNo", 10);
  FAppDate = new QDateEdit(gReq);
  FAppDate->setObjectName(QStringLiteral("DateTimePickerAppDate"));
  FAppDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  FAppDate->setCalendarPopup(true);
  ui::TypeDatesOverSections(FAppDate);
  lr->addWidget(intregw::Label(gReq, "LabelAppNo", 4403, "Număr &cerere", FAppNo), 0, 0);
  lr->addWidget(FAppNo, 0, 1);
  lr->addWidget(intregw::Label(gReq, "LabelAppDate", 4404, "Dată c&erere", FAppDate), 0, 2);
  lr->addWidget(FAppDate, 0, 3);
  col->addWidget(gReq);
}

// The deed registered.
void TFormIntReg::BuildDeed(QWidget* inner, QVBoxLayout* col) {
  // deed
  auto* gDeed = new QGroupBox(RegTxt(4405, "Actul ce se înscrie"), inner);
  gDeed->setObjectName(QStringLiteral("GroupBoxAct"));
  RecSetBold(gDeed, true);
  auto* ld = new QHBoxLayout(gDeed);
  FDeed = new QComboBox(gDeed);
  FDeed->setObjectName(QStringLiteral("ComboBoxRefAct"));
  {
    // The options font; "Verdana" for the program's default family where it
    // is installed.
    QFont f = font();
    if (f.family().compare(QLatin1String("MS Reference Sans Serif"), Qt::CaseInsensitive) == 0 &&
        FontFamilyExists(QStringLiteral("Verdana")))
      f.setFamily(QStringLiteral("Verdana"));
    FDeed->setFont(f);
  }
  FDeed->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  FDeed->setMinimumContentsLength(30);
  FOpenScan = RecToolButton(gDeed, "ButtonOpenScan", QStringLiteral("\u2197"), 4406, "Deschideţi fişierul asociat");
  FOpenScan->setEnabled(false);
  ld->addWidget(FDeed, 1);
  ld->addWidget(FOpenScan);
  col->addWidget(gDeed);
}

// The properties referred to.
void TFormIntReg::BuildReferences(QWidget* inner, QVBoxLayout* col) {
  // references
  auto* gRef = new QGroupBox(RegTxt(4407, "Referinţe imobile (Partea a 1-a)"), inner);
  gRef->setObjectName(QStringLiteral("GroupBoxRefParc"));
  RecSetBold(gRef, true);
  auto* lref = new QVBoxLayout(gRef);
  FRefs = intregw::MakeList(gRef, "ListViewRefParc",
                   {RegTxt(4408, "Imobil"), RegTxt(4409, "Descriere imobil"), RegTxt(4410, "Tip imobil")}, {90, 215, 90});
  RecSetBold(FRefs, false);
  FCheckAll = new QCheckBox(RegTxt(4411, "&Bifaţi totul"), gRef);
  FCheckAll->setObjectName(QStringLiteral("CheckBoxRefParcAll"));
  RecSetBold(FCheckAll, false);
  lref->addWidget(FRefs);
  lref->addWidget(FCheckAll);
  col->addWidget(gRef, 1);
}

// The registration's details.
void TFormIntReg::BuildDetails(QWidget* inner, QVBoxLayout* col) {
  // details
  auto* gDet = new QGroupBox(RegTxt(4412, "Detalii înscriere"), inner);
  gDet->setObjectName(QStringLiteral("GroupBoxDetalii"));
  auto* g = new QGridLayout(gDet);
  FPart2 = new QRadioButton(RegTxt(4413, "CF Partea a &2-a"), gDet);
  FPart2->setObjectName(QStringLiteral("RadioButtonPart2"));
  FPart3 = new QRadioButton(RegTxt(4414, "CF Partea a &3-a"), gDet);
  FPart3->setObjectName(QStringLiteral("RadioButtonPart3"));
  RecSetBold(FPart2, true);
  FPos = new QSpinBox(gDet);
  FPos->setObjectName(QStringLiteral("SpinEditPosition"));
  FPos->setRange(1, 10000);
  FType = new QComboBox(gDet);
  FType->setObjectName(QStringLiteral("ComboBoxRegType"));
  FRight = new QComboBox(gDet);
  FRight->setObjectName(QStringLiteral("ComboBoxRightType"));
  FRightComment = new QPlainTextEdit(gDet);
  FRightComment->setObjectName(QStringLiteral("MemoRightComment"));
  FAcq = new QComboBox(gDet);
  FAcq->setObjectName(QStringLiteral("ComboBoxTitleType"));
  FDivision = new QComboBox(gDet);
  FDivision->setObjectName(QStringLiteral("ComboBoxQuotaParts"));
  FQuotaType = new QComboBox(gDet);
  FQuotaType->setObjectName(QStringLiteral("ComboBoxQuotaType"));
  FQuota = RecEdit(gDet, "SymbEditQuota", 300);
  FQuotaUnit = new QLabel(gDet);
  FQuotaUnit->setObjectName(QStringLiteral("LabelQuotaUnit"));
  FCurrency = new QComboBox(gDet);
  FCurrency->setObjectName(QStringLiteral("ComboBoxCurrency"));
  // The value: 2 decimals, whole numbers shown without them, empty for none.
  FValue = new TEditReal(gDet);
  FValue->setObjectName(QStringLiteral("EditValue"));
  FValue->SetOptValue(QString(), 2, 0, 1.6e306, 0);
  FValue->Options().SetPossibleInt(true);
  FValue->Options().SetAcceptClear(true);
  FValue->SetMaxLength(40);
  FValue->SetValueReal(0);
  FValue->clear();
  FNotes = new QPlainTextEdit(gDet);
  FNotes->setObjectName(QStringLiteral("MemoNotes"));
  FAddNote = new QToolButton(gDet);
  FAddNote->setObjectName(QStringLiteral("ButtonAddNote"));
  FAddNote->setText(RegTxt(4425, "Adaugă notă"));
  auto* notesMenu = new QMenu(FAddNote);
  notesMenu->addAction(RegTxt(4426, "Proprietar neidentificat"));
  notesMenu->addAction(RegTxt(4427, "Rezerva comisiei locale"));
  notesMenu->addAction(RegTxt(4428, "Posesie faptică"));
  FAddNote->setMenu(notesMenu);
  FAddNote->setPopupMode(QToolButton::InstantPopup);
  FComments = new QPlainTextEdit(gDet);
  FComments->setObjectName(QStringLiteral("MemoComments"));
  for (QPlainTextEdit* m : {FRightComment, FNotes, FComments}) {
    m->setMaximumHeight(m->fontMetrics().lineSpacing() * 3 + 12);
    m->setTabChangesFocus(true);
  }
  FPosLabel = intregw::Label(gDet, "LabelPosition", 4415, "&Poziţia", FPos);
  FTypeLabel = intregw::Label(gDet, "LabelRegType", 4416, "&Tip înscriere", FType);
  FRightLabel = intregw::Label(gDet, "LabelRightType", 4417, "Tip &drept", FRight);
  for (QLabel* l : {FPosLabel, FTypeLabel, FRightLabel}) RecSetBold(l, true);
  FRightCommentLabel = intregw::Label(gDet, "LabelRightComment", 4418, "Detalii drept:", FRightComment);
  FAcqLabel = intregw::Label(gDet, "LabelTitleType", 4419, "&Mod de dobândire", FAcq);
  FQuotaTypeLabel = intregw::Label(gDet, "LabelQuotaType", 4420, "T&ip cotă", FQuotaType);
  FQuotaLabel = intregw::Label(gDet, "LabelQuota", 4421, "&Cota", FQuota);
  FCurrencyLabel = intregw::Label(gDet, "LabelCurrency", 4422, "Mon&eda", FCurrency);
  FValueLabel = intregw::Label(gDet, "LabelValue", 4423, "&Valoare", FValue);
  FNotesLabel = intregw::Label(gDet, "LabelNotes", 4424, "&Nota:", FNotes);
  FCommentsLabel = intregw::Label(gDet, "LabelComments", 4429, "&Observaţii:", FComments);
  g->addWidget(FPart2, 0, 0, 1, 2);
  g->addWidget(FPart3, 0, 2, 1, 2);
  g->addWidget(FPosLabel, 1, 0);
  g->addWidget(FPos, 1, 1);
  g->addWidget(FTypeLabel, 1, 2);
  g->addWidget(FType, 1, 3);
  g->addWidget(FRightLabel, 2, 0);
  g->addWidget(FRight, 2, 1, 1, 3);
  g->addWidget(FRightCommentLabel, 3, 0);
  g->addWidget(FRightComment, 3, 1, 1, 3);
  g->addWidget(FAcqLabel, 4, 0);
  auto* acqRow = new QHBoxLayout;
  acqRow->addWidget(FAcq, 1);
  acqRow->addWidget(FDivision, 1);
  g->addLayout(acqRow, 4, 1, 1, 3);
  g->addWidget(FQuotaTypeLabel, 5, 0);
  g->addWidget(FQuotaType, 5, 1);
  g->addWidget(FQuotaLabel, 5, 2);
  auto* qRow = new QHBoxLayout;
  qRow->addWidget(FQuota, 1);
  qRow->addWidget(FQuotaUnit);
  g->addLayout(qRow, 5, 3);
  g->addWidget(FCurrencyLabel, 6, 0);
  g->addWidget(FCurrency, 6, 1);
  g->addWidget(FValueLabel, 6, 2);
  g->addWidget(FValue, 6, 3);
  auto* nCol = new QVBoxLayout;
  nCol->addWidget(FNotesLabel);
  nCol->addWidget(FAddNote);
  nCol->addStretch();
  g->addLayout(nCol, 7, 0);
  g->addWidget(FNotes, 7, 1, 1, 3);
  g->addWidget(FCommentsLabel, 8, 0);
  g->addWidget(FComments, 8, 1, 1, 3);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  col->addWidget(gDet);
}

// The persons of the registration.
void TFormIntReg::BuildPersons(QWidget* inner, QVBoxLayout* col) {
  // persons
  auto* gPers = new QGroupBox(RegTxt(4430, "Persoane"), inner);
  gPers->setObjectName(QStringLiteral("GroupBoxPersoane"));
  RecSetBold(gPers, true);
  auto* lp = new QHBoxLayout(gPers);
  FPers = intregw::MakeList(gPers, "ListViewRefPers",
                   {RegTxt(4431, "Nume / Denumire"), RegTxt(4432, "CNP / CUI"), RegTxt(4433, "Tip persoană")},
                   {280, 120, 175});
  RecSetBold(FPers, false);
  auto* pb = new QVBoxLayout;
  FAddPers = RecToolButton(gPers, "ButtonAddPers", QStringLiteral("+"), 4434, "Adăugaţi una sau mai multe persoane");
  FDelPers = RecToolButton(gPers, "ButtonDelPers", QStringLiteral("\u2212"), 4435, "Ştergeţi persoana selectată");
  FUp = RecToolButton(gPers, "ButtonUp", QStringLiteral("\u25B2"), 4436, "Mutaţi rândul în sus");
  FDown = RecToolButton(gPers, "ButtonDown", QStringLiteral("\u25BC"), 4437, "Mutaţi rândul în jos");
  FSort = RecToolButton(gPers, "ButtonSort", QStringLiteral("A\u2193"), 4438, "Ordonaţi alfabetic persoanele");
  for (QToolButton* b : {FAddPers, FDelPers, FUp, FDown, FSort}) pb->addWidget(b);
  pb->addStretch();
  lp->addWidget(FPers, 1);
  lp->addLayout(pb);
  col->addWidget(gPers, 1);
}

// The dialog's events.
void TFormIntReg::ConnectWindow() {
  // ---- handlers: each one updates the controller, then the controls follow it
  auto after = [this] {
    if (!FSyncing) Sync();
  };
  connect(FAppNo, &QLineEdit::textEdited, this, [this, after](const QString& t) {
    if (FCtl.AppNoChanged(t)) {
      ui::HideColorHint();
      bool dont = false;
      const int r = MsgSink().ShowMsgCont(false, false, GetWarningVUD(521), false, dont);
      FCtl.AppNoWarningAnswered(r == mrOk || r == mrYes, dont);
    }
    after();
  });
  connect(FAppNo, &QLineEdit::editingFinished, this, [this, after] {
    if (!FCtl.LeaveAppNo()) {
      QApplication::beep();
      ui::ShowColorHint(FAppNo, GetMsgVUD(200), ui::MulDivScale(400, logicalDpiX(), 96), false, false, 0);
    }
    after();
  });
  connect(FAppDate, &QDateEdit::dateChanged, this, [this](const QDate& d) { FCtl.AppDate = d; });
  connect(FDeed, &QComboBox::currentIndexChanged, this, [this, after](int i) {
    if (FSyncing) return;
    FCtl.SelectDeed(i);
    after();
  });
  connect(FOpenScan, &QToolButton::clicked, this, [this] {
    const QString f = FCtl.SelectedScanFile();
    if (!f.isEmpty()) plovit::OpenLocalPath(f);
  });
  connect(FRefs, &QTreeWidget::itemChanged, this, [this, after](QTreeWidgetItem* it, int) {
    if (FSyncing) return;
    const int row = FRefs->indexOfTopLevelItem(it);
    FCtl.SetRefChecked(row, it->checkState(0) == Qt::Checked);
    FRefs->setCurrentItem(it);
    after();
  });
  connect(FCheckAll, &QCheckBox::clicked, this, [this, after](bool on) {
    FCheckAll->setTristate(false);
    FCtl.SetCheckAll(on);
    after();
  });
  connect(FPart2, &QRadioButton::toggled, this, [this, after](bool on) {
    if (on && !FSyncing) FCtl.SelectPart(2), after();
  });
  connect(FPart3, &QRadioButton::toggled, this, [this, after](bool on) {
    if (on && !FSyncing) FCtl.SelectPart(3), after();
  });
  connect(FPos, &QSpinBox::valueChanged, this, [this](int v) {
    if (!FSyncing && !FCtl.ModelMode()) FCtl.Position = v;
  });
  connect(FType, &QComboBox::currentIndexChanged, this, [this, after](int i) {
    if (!FSyncing) FCtl.SelectRegType(i), after();
  });
  connect(FRight, &QComboBox::currentIndexChanged, this, [this, after](int i) {
    if (!FSyncing) FCtl.SelectRight(i), after();
  });
  connect(FAcq, &QComboBox::currentIndexChanged, this, [this, after](int i) {
    if (!FSyncing) FCtl.Acq = i, after();
  });
  connect(FQuotaType, &QComboBox::currentIndexChanged, this, [this, after](int i) {
    if (!FSyncing) FCtl.SelectQuotaType(i), after();
  });
  connect(FQuota, &QLineEdit::textEdited, this, [this, after](const QString& t) {
    FCtl.QuotaTextChanged(t);
    after();
  });
  connect(FQuota, &QLineEdit::editingFinished, this, [this, after] {
    const int err = FCtl.LeaveQuota();
    after();
    if (err >= 0) {
      QApplication::beep();
      ui::ShowColorHint(FQuota, GetMsgVUD(err), ui::MulDivScale(400, logicalDpiX(), 96), false, false, 0);
    }
  });
  connect(FDivision, &QComboBox::currentIndexChanged, this, [this, after](int i) {
    if (FSyncing) return;
    FCtl.Division = i;
    const QString h = TIntRegCtl::DivisionHint(i);
    FDivision->setToolTip(h);
    if (!h.isEmpty()) ui::ShowColorHint(FDivision, h, ui::MulDivScale(600, logicalDpiX(), 96), false, false, 0);
    after();
  });
  connect(FCurrency, &QComboBox::currentIndexChanged, this, [this, after](int i) {
    if (!FSyncing) FCtl.Currency = i, after();
  });
  connect(FValue, &QLineEdit::textEdited, this, [this] { FCtl.Value = FValue->ValueReal(); });
  // Left: the value as the edit shows it, rounded to its decimals.
  connect(FValue, &QLineEdit::editingFinished, this, [this, after] {
    FCtl.Value = FValue->ValueReal();
    after();
  });
  connect(FRightComment, &QPlainTextEdit::textChanged, this, [this] {
    if (!FSyncing) FCtl.RightComment = intregw::MemoText(FRightComment);
  });
  connect(FNotes, &QPlainTextEdit::textChanged, this, [this] {
    if (!FSyncing) FCtl.Notes = intregw::MemoText(FNotes);
  });
  connect(FComments, &QPlainTextEdit::textChanged, this, [this] {
    if (!FSyncing) FCtl.Comments = intregw::MemoText(FComments);
  });
  ConnectToolsAndPersons();
}

// The notes' menu, the persons' buttons, the clipboard, the tool bar and the
// dialog's buttons.
void TFormIntReg::ConnectToolsAndPersons() {
  auto after = [this] {
    if (!FSyncing) Sync();
  };
  QMenu* menu = FClip->menu();
  const QList<QAction*> clip = menu->actions();
  QAction *cut = clip.value(0), *copy = clip.value(1), *paste = clip.value(2);
  const QList<QAction*> notes = FAddNote->menu()->actions();
  QAction *nUnid = notes.value(0), *nRes = notes.value(1), *nPos = notes.value(2);
  connect(nUnid, &QAction::triggered, this, [this, after] { FCtl.AddNoteUnidentified(), after(); });
  connect(nRes, &QAction::triggered, this, [this, after] { FCtl.AddNoteReserve(), after(); });
  connect(nPos, &QAction::triggered, this, [this, after] {
    FCtl.AddNotePossession([this] { return AskPersons(); });
    after();
  });
  connect(FPers, &QTreeWidget::currentItemChanged, this, [this, after](QTreeWidgetItem* it) {
    if (FSyncing) return;
    FCtl.PersSel = it ? FPers->indexOfTopLevelItem(it) : -1;
    after();
  });
  connect(FAddPers, &QToolButton::clicked, this, [this] { ChoosePersons(); });
  connect(FDelPers, &QToolButton::clicked, this, [this, after] { FCtl.DeletePerson(), after(); });
  connect(FUp, &QToolButton::clicked, this, [this, after] { FCtl.MovePerson(false), after(); });
  connect(FDown, &QToolButton::clicked, this, [this, after] { FCtl.MovePerson(true), after(); });
  connect(FSort, &QToolButton::clicked, this, [this, after] { FCtl.SortPersons(), after(); });
  connect(menu, &QMenu::aboutToShow, this, [this, cut, copy, paste] {
    cut->setEnabled(FCtl.HasRegData());
    copy->setEnabled(FCtl.HasRegData());
    TRegistration probe;
    paste->setEnabled(probe.PasteFromClipboard());
  });
  connect(copy, &QAction::triggered, this, [this] { FCtl.GetRegFromControls().CopyToClipboard(); });
  connect(cut, &QAction::triggered, this, [this, after] {
    FCtl.GetRegFromControls().CopyToClipboard();
    FCtl.ClearRegControls();
    after();
  });
  connect(paste, &QAction::triggered, this, [this, after] {
    TRegistration r;
    if (!r.PasteFromClipboard()) return;
    FCtl.ShowRegistration(r, true);
    after();
    UnresolvedNotice();
  });
  connect(FFromFile, &QToolButton::clicked, this, [this] { ImportFile(); });
  connect(FClear, &QToolButton::clicked, this, [this, after] {
    if (!FCtl.HasRegData()) return;
    ui::HideColorHint();
    if (AskQuestionVUD(325) != mrYes) return;
    FCtl.ClearRegControls();
    after();
  });
  connect(FAddFav, &QToolButton::clicked, this, [this] { AddToFav(); });
  connect(FLoadFav, &QToolButton::clicked, this, [this] { LoadFromFav(); });
  connect(FOk, &QPushButton::clicked, this, [this] { Accept(); });
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
  for (QPlainTextEdit* m : {FRightComment, FNotes, FComments}) m->installEventFilter(this);
  FPers->installEventFilter(this);
}

TFormIntReg::TFormIntReg(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormIntReg"));
  RecSetOptionsFont(this);
  setWindowTitle(RegTxt(4400, "Introduceţi înscrierea"));
  auto* top = new QVBoxLayout(this);

  top->addLayout(BuildToolBar());

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ScrollBox"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(scroll);
  auto* col = new QVBoxLayout(inner);
  col->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(inner);
  top->addWidget(scroll, 1);

  BuildRequest(inner, col);
  BuildDeed(inner, col);
  BuildReferences(inner, col);
  BuildDetails(inner, col);
  BuildPersons(inner, col);

  // button bar
  auto* bb = new QHBoxLayout;
  auto* note = new QLabel(RegTxt(4439, "Notă: Câmpurile îngroşate sunt obligatorii."), this);
  note->setObjectName(QStringLiteral("LabelNote"));
  {
    QFont f = note->font();
    f.setFamily(frame::IniFonts().winFontName);
    note->setFont(f);
  }
  FOk = new QPushButton(RegTxt(4440, "Ok"), this);
  FOk->setObjectName(QStringLiteral("ButtonOK"));
  FOk->setDefault(true);
  FCancel = new QPushButton(RegTxt(4441, "Anulaţi"), this);
  FCancel->setObjectName(QStringLiteral("ButtonCancel"));
  bb->addWidget(note, 1);
  bb->addWidget(FOk);
  bb->addWidget(FCancel);
  top->addLayout(bb);

  // The lists show the words in the interface language; the choice is an index.
  intregw::SetBoxItems(FType, RegCodeWords(ctRegType).size() == RegTypeNames().size() ? RegCodeWords(ctRegType)
                                                                                      : RegTypeNames());
  intregw::SetBoxItems(FAcq, RegAcqNames());
  intregw::SetBoxItems(FQuotaType, RegQuotaTypeNames());
  intregw::SetBoxItems(FDivision, RegDivisionNames());
  intregw::SetBoxItems(FCurrency, RegCurrencyCodes());
  FDivision->hide();

  ConnectWindow();
}

TFormIntReg::~TFormIntReg() = default;

bool TFormIntReg::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == FPers && k->key() == Qt::Key_Delete) {
      FCtl.DeletePerson();
      Sync();
      return true;
    }
    if (k->key() == Qt::Key_Escape && qobject_cast<QPlainTextEdit*>(o)) {
      reject();
      return true;
    }
  }
  if (e->type() == QEvent::FocusIn) ui::HideColorHint();
  return QDialog::eventFilter(o, e);
}

void TFormIntReg::ShowState(bool modelMode) {
  if (modelMode) {
    setWindowTitle(RegTxt(4401, "Introduceţi înscrierea model"));
    FPos->setRange(0, 10000);
    FPos->setSpecialValueText(RegTxt(4451, "Auto"));
    FPos->setEnabled(false);
    FPosLabel->setEnabled(false);
    FQuota->hide();
    FQuotaUnit->hide();
    FDivision->show();
    FQuotaLabel->setBuddy(FDivision);
    FPers->parentWidget()->setEnabled(false);
  }
  Sync();
  UnresolvedNotice();
}

void TFormIntReg::UnresolvedNotice() {
  const QString u = FCtl.Unresolved();
  if (u.isEmpty()) return;
  std::fprintf(stderr, "%s\n", u.toLocal8Bit().constData());
  ui::ShowColorHint(FDeed, u, ui::MulDivScale(400, logicalDpiX(), 96), false, false, 0);
}

void TFormIntReg::Sync() {
  FSyncing = true;
  const TIntRegCtl& c = FCtl;
  intregw::SetText(FAppNo, c.AppNoText);
  FAppDate->setDate(c.AppDate);
  FAppDate->setEnabled(c.AppDateEnabled());
  RecSetBold(FAppNo, false);
  FAppNo->setStyleSheet(c.AppNoInvalid() ? QStringLiteral("color: #b00000") : QString());
  intregw::SetBoxItems(FDeed, c.DeedItems);
  intregw::SetIndex(FDeed, c.DeedItem);
  FDeed->setToolTip(FDeed->fontMetrics().horizontalAdvance(FDeed->currentText()) > FDeed->width() - 4
                        ? FDeed->currentText()
                        : QString());
  const QString scan = c.SelectedScanFile();
  FOpenScan->setEnabled(!scan.isEmpty());
  // A scanned file other than a PDF shows the desktop's icon of it; a PDF, or
  // a file the desktop gives no icon, the PDF picture of the program's images.
  const QFileInfo scanInfo(scan);
  QIcon scanIcon;
  if (scanInfo.isFile() && scanInfo.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
    scanIcon = QFileIconProvider().icon(scanInfo);
  if (scanIcon.isNull()) scanIcon = ScanPdfPicture(logicalDpiX());
  const int side = ui::MulDivScale(16, 96, logicalDpiX() > 0 ? logicalDpiX() : 96);
  FOpenScan->setIconSize(QSize(side, side));
  FOpenScan->setIcon(scanIcon);
  if (FRefs->topLevelItemCount() != int(c.Refs.size())) {
    FRefs->clear();
    for (const TRegRefRow& r : c.Refs) {
      auto* it = new QTreeWidgetItem(FRefs, {r.Name, r.Descr, intregw::RefKindText(r.Kind)});
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      it->setTextAlignment(2, Qt::AlignCenter);
    }
  }
  for (int i = 0; i < int(c.Refs.size()); ++i)
    FRefs->topLevelItem(i)->setCheckState(0, c.Refs[size_t(i)].Checked ? Qt::Checked : Qt::Unchecked);
  if (c.RefSel >= 0 && c.RefSel < FRefs->topLevelItemCount()) FRefs->setCurrentItem(FRefs->topLevelItem(c.RefSel));
  FCheckAll->setTristate(c.CheckAll == 2);
  FCheckAll->setCheckState(c.CheckAll == 2 ? Qt::PartiallyChecked : (c.CheckAll == 1 ? Qt::Checked : Qt::Unchecked));
  FPart2->setAutoExclusive(false);
  FPart3->setAutoExclusive(false);
  FPart2->setChecked(c.Part == 2);
  FPart3->setChecked(c.Part == 3);
  FPart2->setAutoExclusive(true);
  FPart3->setAutoExclusive(true);
  RecSetBold(FPart2, c.Part != 3);
  RecSetBold(FPart3, c.Part == 3);
  if (!c.ModelMode()) FPos->setValue(c.Position);
  else FPos->setValue(0);
  intregw::SetIndex(FType, c.RegType);
  {
    const TCodeTable rights = c.Part == 3 ? ctRightType3 : ctRightType2;
    const QStringList words = RegCodeWords(rights);
    intregw::SetBoxItems(FRight, (c.Part == 2 || c.Part == 3) && words.size() == c.RightItems.size() ? words
                                                                                                     : c.RightItems);
  }
  intregw::SetIndex(FRight, c.Right);
  intregw::SetMemo(FRightComment, c.RightComment);
  intregw::SetIndex(FAcq, c.Acq);
  intregw::SetIndex(FQuotaType, c.QuotaType);
  intregw::SetText(FQuota, c.QuotaText);
  FQuota->setToolTip(c.QuotaHint());
  FQuota->setStyleSheet(c.QuotaError() >= 0 ? QStringLiteral("color: #b00000") : QString());
  FQuotaUnit->setText(c.QuotaType == 1 ? QStringLiteral("%") : (c.QuotaType == 2 ? QStringLiteral("mp") : QString()));
  intregw::SetIndex(FDivision, c.Division);
  intregw::SetIndex(FCurrency, c.Currency);
  if (FValue->text().isEmpty() ? c.Value > 1e-4 : FValue->ValueReal() != c.Value) {
    FValue->SetValueReal(c.Value);
    if (c.Value <= 1e-4) FValue->clear();
  }
  intregw::SetMemo(FNotes, c.Notes);
  intregw::SetMemo(FComments, c.Comments);
  FPers->clear();
  for (const TRegPersRow& p : c.Persons) {
    auto* it = new QTreeWidgetItem(FPers, {p.Name, p.Code, p.Kind});
    it->setTextAlignment(1, Qt::AlignCenter);
    it->setTextAlignment(2, Qt::AlignCenter);
  }
  if (c.PersSel >= 0 && c.PersSel < FPers->topLevelItemCount()) FPers->setCurrentItem(FPers->topLevelItem(c.PersSel));
  FDelPers->setEnabled(c.CanDeletePers());
  FUp->setEnabled(c.CanMoveUp());
  FDown->setEnabled(c.CanMoveDown());
  FSort->setEnabled(c.CanSort());

  const TRegFieldStates s = c.FieldStates();
  FType->setEnabled(s.RegType);
  FRight->setEnabled(s.Right);
  FRightComment->setEnabled(s.RightComment);
  FAcq->setEnabled(s.Acq);
  FQuotaType->setEnabled(s.QuotaType);
  FQuota->setEnabled(s.Quota);
  FDivision->setEnabled(s.Division);
  FCurrency->setEnabled(s.Currency);
  FValue->setEnabled(s.Value);
  FNotes->setEnabled(s.Notes);
  FComments->setEnabled(s.Comments);
  FAddNote->setEnabled(s.AddNote);
  const std::pair<QLabel*, QWidget*> labels[] = {
      {FTypeLabel, FType},         {FRightLabel, FRight},     {FRightCommentLabel, FRightComment},
      {FAcqLabel, FAcq},           {FQuotaTypeLabel, FQuotaType}, {FQuotaLabel, c.ModelMode() ? (QWidget*)FDivision : FQuota},
      {FCurrencyLabel, FCurrency}, {FValueLabel, FValue},     {FNotesLabel, FNotes},
      {FCommentsLabel, FComments}};
  for (const auto& [l, w] : labels) l->setEnabled(w->isEnabled());
  RecSetBold(FNotesLabel, s.BoldNotes);
  RecSetBold(FAcqLabel, s.BoldAcq);
  RecSetBold(FQuotaTypeLabel, s.BoldQuota);
  RecSetBold(FQuotaLabel, s.BoldQuota);
  RecSetBold(FCurrencyLabel, s.BoldCurrency);
  RecSetBold(FValueLabel, s.BoldCurrency);
  FAddFav->setEnabled(c.HasRegData());
  FSyncing = false;
}

void TFormIntReg::FocusField(TRegField f) {
  QWidget* w = nullptr;
  switch (f) {
    case TRegField::AppNo: w = FAppNo; break;
    case TRegField::Deed: w = FDeed; break;
    case TRegField::RefParc: w = FRefs; break;
    case TRegField::Part2: w = FPart2; break;
    case TRegField::Position: w = FPos; break;
    case TRegField::RegType: w = FType; break;
    case TRegField::Right: w = FRight; break;
    case TRegField::RightComment: w = FRightComment; break;
    case TRegField::Acq: w = FAcq; break;
    case TRegField::QuotaType: w = FQuotaType; break;
    case TRegField::Quota: w = FQuota; break;
    case TRegField::Division: w = FDivision; break;
    case TRegField::Currency: w = FCurrency; break;
    case TRegField::Value: w = FValue; break;
    case TRegField::Notes: w = FNotes; break;
    case TRegField::Comments: w = FComments; break;
    case TRegField::Persons: w = FPers; break;
    case TRegField::AddPers: w = FAddPers; break;
    case TRegField::None: break;
  }
  if (!w) return;
  w->setFocus();
  if (auto* c = qobject_cast<QComboBox*>(w); c && isVisible()) c->showPopup();
  // Persons missing: the list has the focus, the pointer goes to the button that adds them.
  QWidget* pointAt = f == TRegField::Persons ? static_cast<QWidget*>(FAddPers) : w;
  if (GMutaMouse) QCursor::setPos(pointAt->mapToGlobal(pointAt->rect().center()));
}

void TFormIntReg::Accept() {
  ui::HideColorHint();
  // The field being left is checked first, as leaving it would.
  FCtl.LeaveQuota();
  FCtl.LeaveAppNo();
  if (!FCtl.Accept()) {
    Sync();
    FocusField(FCtl.FocusField());
    return;
  }
  accept();
}

std::vector<int> TFormIntReg::AskPersons() {
  if (intregw::PersChooser()) return intregw::PersChooser()(this, FCtl.PersLines());
  TStringList items;
  for (const QString& l : FCtl.PersLines()) items.Add(l);
  std::vector<int> out;
  if (ui::DlgCheckItems(this, font().family(), RegTxt(4450, "persoana sau persoanele"),
                        RegTxt(4453, "Selectaţi din listă ..."), false, items, false, false, false, false, false, -1,
                        true, false, -1, -1) != 1)
    return out;
  for (int i = 0; i < items.Count(); ++i)
    if (items.ObjectInt(i) != 0) out.push_back(i);
  return out;
}

void TFormIntReg::ChoosePersons() {
  if (FCtl.PersLines().isEmpty()) return;
  FCtl.AddPersons(AskPersons());
  Sync();
  FPers->setFocus();
}

void TFormIntReg::ImportFile() {
  ui::HideColorHint();
  const QString title = RegTxt(4449, "Alegeţi fişierul CGxml");
  const QString file = RecordsOpenFile(this, title, NearestExistingDir(RecordsLastAncpiDir()),
                                       CGxmlFileFilter());
  if (file.isEmpty()) return;
  RecordsLastAncpiDir() = QFileInfo(file).absolutePath();
  const bool ok = FCtl.ImportFromFile(file, [this](const QString& word, const QStringList& items) {
    return RecordsPick(this, font().family(), word, QString(), items);
  });
  if (ok) Sync();
}

void TFormIntReg::AddToFav() {
  QString msg;
  const bool added = AddRegToFavorites(FCtl.GetRegFromControls(), msg);
  if (!added && !msg.isEmpty()) QApplication::beep();
  if (added) FLoadFav->setEnabled(true);
  if (!msg.isEmpty()) ui::ShowColorHint(FDeed, msg, 0, false, false, 0);
}

void TFormIntReg::LoadFromFav() {
  TRegistration r;
  int count = 0;
  const TFavChooser chooser = [this](const QString& word, TStringList& items, int& selected, bool& changed) {
    selected = -1;
    return ui::DlgSelItem(this, font().family(), word, QString(), false, true, false, true, items, {}, selected,
                          changed) == 1;
  };
  const bool picked = SelectRegFromFavorites(chooser, r, count);
  FLoadFav->setEnabled(count > 0);
  if (!picked) return;
  FCtl.ShowRegistration(r, false);
  Sync();
}

void TFormIntReg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FPlaced) return;
  FPlaced = true;
  std::vector<TRecordsColumns> cols = {{QString(), QStringLiteral("RefParcColumn"), {}},
                                       {QString(), QStringLiteral("RefPersColumn"), {}}};
  for (int i = 0; i < 3; ++i) cols[0].Widths << FRefs->columnWidth(i), cols[1].Widths << FPers->columnWidth(i);
  RestoreRecordsColumns(this, QString::fromUtf16(kFormIntRegSection), cols);
  for (int i = 0; i < 3; ++i) FRefs->setColumnWidth(i, cols[0].Widths[i]), FPers->setColumnWidth(i, cols[1].Widths[i]);
  if (!RestoreRecordsPlacement(this, QString::fromUtf16(kFormIntRegSection))) {
    // No placement saved: tall enough for every group, within the screen.
    const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    auto* scroll = findChild<QScrollArea*>(QStringLiteral("ScrollBox"));
    int h = layout()->sizeHint().height();
    if (scroll && scroll->widget()) h += scroll->widget()->sizeHint().height() - scroll->sizeHint().height() + 8;
    if (screen()) h = std::min(h, screen()->availableGeometry().height() - 40);
    resize(std::max(sizeHint().width(), ui::MulDivScale(640, dpi, 96)), std::max(h, ui::MulDivScale(480, dpi, 96)));
    if (QWidget* owner = parentWidget(); owner && owner->isVisible()) {
      const QPoint c = WindowFrameGeometry(owner).center();
      move(c.x() - width() / 2, c.y() - height() / 2);
    }
  }
  ui::FitFormToWorkArea(this);
  FDeed->setFocus();
}

void TFormIntReg::done(int r) {
  ui::HideColorHint();
  std::vector<TRecordsColumns> cols = {{QString(), QStringLiteral("RefParcColumn"), {}},
                                       {QString(), QStringLiteral("RefPersColumn"), {}}};
  for (int i = 0; i < 3; ++i) cols[0].Widths << FRefs->columnWidth(i), cols[1].Widths << FPers->columnWidth(i);
  SaveRecordsPlacement(this, QString::fromUtf16(kFormIntRegSection), cols);
  QDialog::done(r);
}

namespace {
struct TOpenFlag {
  TOpenFlag() { FormIntRegIsOpen = true; }
  ~TOpenFlag() { FormIntRegIsOpen = false; }
};
}  // namespace

bool ShowFormIntReg(QWidget* owner, int defPos2, int defPos3, const QString& idTeren, const QStringList& scanFiles,
                    const QStringList& refs, const QStringList& areaTexts, const std::vector<double>& areas,
                    const TDeedList& deeds, const QStringList& persLines, const std::vector<int32_t>& persChk,
                    TRegistration& reg) {
  TOpenFlag flag;
  TFormIntReg form(owner ? owner : QApplication::activeWindow());
  form.Ctl().SetLists(defPos2, defPos3, idTeren, refs, areaTexts, areas, deeds, scanFiles, persLines, persChk);
  form.Ctl().SetAllCfgValue(reg);
  form.ShowState(false);
  const int r = intregw::Exec() ? (form.show(), intregw::Exec()(form)) : form.exec();
  if (r != QDialog::Accepted) return false;
  reg = form.Ctl().Registration();
  return true;
}

bool ShowFormIntRegModel(QWidget* owner, const QStringList& refs, TRegistration& reg) {
  TOpenFlag flag;
  TFormIntReg form(owner ? owner : QApplication::activeWindow());
  form.Ctl().SetModelMode(refs);
  form.Ctl().SetAllCfgValue(reg);
  form.ShowState(true);
  const int r = intregw::Exec() ? (form.show(), intregw::Exec()(form)) : form.exec();
  if (r != QDialog::Accepted) return false;
  reg = form.Ctl().Registration();
  return true;
}

}  // namespace plovit::cadastre::gui
