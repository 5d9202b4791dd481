#include "FormFilterImob.h"
#include "WindowFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QWindow>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FiltersKit.h"
#include "FisUtil.h"
#include "FisSel.h"
#include "FormPlace.h"
#include "FormFilterImobTarla.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "UtilComps.h"
#include "VclStyles.h"
#include "VudGlobals.h"

namespace plovit::cadastre::gui {

namespace {

constexpr double kImobEps = 1e-8;
constexpr double kSupMax = 1.6e306;
const QDate kImobDayZero(1899, 12, 30);
// The separator of locality and street in the work's list and the filter.
constexpr char kSepCsvData = ',';

QString IU(const char* s) { return QString::fromUtf8(s); }
QString IT(int line, const char* def) { return FiltersText(line, IU(def)); }
QStringList IItems(int line, const char* def) { return IT(line, def).split(u'|'); }

QDate FiDaysToDate(double days) { return kImobDayZero.addDays(qint64(std::floor(days))); }
double FiDateToDays(const QDate& d) { return double(kImobDayZero.daysTo(d)); }

int FiNonEmptyLines(const QPlainTextEdit* memo) {
  int n = 0;
  for (const QString& l : memo->toPlainText().split(u'\n'))
    if (!l.trimmed().isEmpty()) ++n;
  return n;
}

// Every line of the memo, the empty ones too (no line for an empty memo,
// none after a last line break).
int FiAllLines(const QPlainTextEdit* memo) {
  const QString t = memo->toPlainText();
  if (t.isEmpty()) return 0;
  return int(t.count(u'\n')) + (t.endsWith(u'\n') ? 0 : 1);
}

int FiTicked(const QListWidget* list) {
  int n = 0;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) ++n;
  return n;
}

void FiSetBold(QWidget* w, bool bold) {
  QFont f = w->font();
  if (f.bold() == bold) return;
  f.setBold(bold);
  w->setFont(f);
}

void FiLstBoolToCheckList(const TLstBool& l, QListWidget* list) {
  const bool fits = l.Count() == list->count();
  int first = -1;
  for (int i = 0; i < list->count(); ++i) {
    const bool on = fits && l.GetBool(i);
    list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    if (on && first < 0) first = i;
  }
  if (first >= 0) list->scrollToItem(list->item(first));
}

void FiCheckListToLstBool(const QListWidget* list, TLstBool& l) {
  l.Clear();
  for (int i = 0; i < list->count(); ++i) l.AddBool(list->item(i)->checkState() == Qt::Checked);
}

void FiDisableItem(QListWidget* list, int i) {
  if (i >= list->count()) return;
  QListWidgetItem* it = list->item(i);
  it->setCheckState(Qt::Unchecked);
  it->setFlags(it->flags() & ~Qt::ItemIsEnabled);
}

}  // namespace

struct TFormFilterImob::TGroup {
  QString key;
  QGroupBox* box = nullptr;
  QLabel* count = nullptr;
  QToolButton* clear = nullptr;
  QPlainTextEdit* memo = nullptr;
  QListWidget* list = nullptr;
  QVBoxLayout* body = nullptr;
  bool general = false;  // a general check list: cleared by "clear all" only
  std::function<int()> countFn;
  std::function<void()> clearFn;
};

QLabel* TFormFilterImob::AddColumnTitle(int col, int line, const char* text) {
  auto* l = new QLabel(IT(line, text), FColumns[col]);
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Raised);
  FiSetBold(l, true);
  l->setAutoFillBackground(true);
  static_cast<QVBoxLayout*>(FColumns[col]->layout())->addWidget(l);
  FTitles << l;
  return l;
}

// The property column.
void TFormFilterImob::BuildPropertyColumn() {
  AddColumnTitle(0, 3401, "Descrierea imobilului");
  AddMemoGroup(FColumns[0], "LstNrCadIE", 3408, "Numere IE, CF sau cadastrale");
  AddMemoGroup(FColumns[0], "LstNrTarla", 2683, "Numere de tarla");
  CheckBoxInclDerivTarla = new QCheckBox(IT(2684, "Include tarlalele derivate"));
  CheckBoxInclDerivTarla->setObjectName(QStringLiteral("CheckBoxInclDerivTarla"));
  FGroupByKey["LstNrTarla"]->body->addWidget(CheckBoxInclDerivTarla);
  AddMemoGroup(FColumns[0], "LstNrParc", 2685, "Numere de parcelă");
  CheckBoxInclDerivParc = new QCheckBox(IT(2686, "Include parcelele derivate"));
  CheckBoxInclDerivParc->setObjectName(QStringLiteral("CheckBoxInclDerivParc"));
  FGroupByKey["LstNrParc"]->body->addWidget(CheckBoxInclDerivParc);
  {
    TGroup& g = AddGroup(FColumns[0], "Sup", 3409, "Suprafaţa parcelei (mp)");
    const QStringList mm = IItems(3447, "Min.|Max.");
    auto* row = new QHBoxLayout;
    EditSupMin = new QLineEdit(QStringLiteral("0"));
    EditSupMax = new QLineEdit(QStringLiteral("0"));
    EditSupMin->setObjectName(QStringLiteral("EditSupMin"));
    EditSupMax->setObjectName(QStringLiteral("EditSupMax"));
    for (QLineEdit* e : {EditSupMin, EditSupMax}) {
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,307}")), e));
      e->setAlignment(Qt::AlignRight);
    }
    row->addWidget(new QLabel(mm.value(0)));
    row->addWidget(EditSupMin, 1);
    row->addWidget(new QLabel(mm.value(1)));
    row->addWidget(EditSupMax, 1);
    g.body->addLayout(row);
    g.countFn = [this] {
      return std::fabs(SupValue(EditSupMin)) >= kImobEps || std::fabs(SupValue(EditSupMax)) >= kImobEps ? 1 : 0;
    };
    g.clearFn = [this] {
      EditSupMin->setText(QStringLiteral("0"));
      EditSupMax->setText(QStringLiteral("0"));
      SupChanged(true);
    };
    connect(EditSupMin, &QLineEdit::textEdited, this, [this] { SupChanged(true); });
    connect(EditSupMax, &QLineEdit::textEdited, this, [this] { SupChanged(false); });
    connect(EditSupMax, &QLineEdit::editingFinished, this, [this] {
      // "Max." accepts nothing below "Min.".
      if (SupValue(EditSupMax) < SupValue(EditSupMin)) {
        EditSupMax->setText(EditSupMin->text());
        SupChanged(false);
      }
    });
  }
  AddMemoGroup(FColumns[0], "LstNrTitlu", 3410, "Numere de titlu de proprietate");
  AddListGroup(FColumns[0], "ImobGen", 3411, "Caută imobilele:", 3454,
               "cu număr IE, CF sau cadastral|fără număr IE, CF sau cadastral|din intravilan cu stradă|din intravilan "
               "fără stradă|din intravilan cu număr poştal|din intravilan fără număr poştal|doar din intravilan|doar din "
               "extravilan|mixt din intravilan şi din extravilan|cu construcţii|fără construcţii|cu construcţii cu "
               "acte|cu construcţii fără acte|cu unităţi individuale (apartamente)|fără unităţi individuale "
               "(apartamente)|împrejmuite|neîmprejmuite|cu observaţii despre imobil|cu menţiuni la parcelele "
               "imobilului|cu suprafaţă din acte pentru teren|fără suprafaţă din acte pentru teren|cu fişier ataşat cu "
               "fişă semnată|fără fişier ataşat cu fişă semnată",
               false);
  {
    TGroup& g = AddGroup(FColumns[0], "Subparc", 3412, "Număr subparcele TEREN");
    const QStringList mm = IItems(3447, "Min.|Max.");
    auto* row = new QHBoxLayout;
    SpinSubparcMin = new QSpinBox;
    SpinSubparcMax = new QSpinBox;
    SpinSubparcMin->setObjectName(QStringLiteral("SpinSubparcMin"));
    SpinSubparcMax->setObjectName(QStringLiteral("SpinSubparcMax"));
    SpinSubparcMin->setRange(-1, 50);
    SpinSubparcMax->setRange(-1, 51);
    SpinSubparcMin->setValue(-1);
    SpinSubparcMax->setValue(-1);
    row->addWidget(new QLabel(mm.value(0)));
    row->addWidget(SpinSubparcMin, 1);
    row->addWidget(new QLabel(mm.value(1)));
    row->addWidget(SpinSubparcMax, 1);
    g.body->addLayout(row);
    g.countFn = [this] { return SpinSubparcMin->value() < 0 && SpinSubparcMax->value() < 0 ? 0 : 1; };
    g.clearFn = [this] {
      SpinSubparcMax->setMinimum(-1);
      SpinSubparcMin->setValue(-1);
      SpinSubparcMax->setValue(-1);
      SubparcChanged(true);
    };
    connect(SpinSubparcMin, &QSpinBox::valueChanged, this, [this] { SubparcChanged(true); });
    connect(SpinSubparcMax, &QSpinBox::valueChanged, this, [this] { SubparcChanged(false); });
  }
  {
    TGroup& g = AddGroup(FColumns[0], "LocStr", 3413, "Străzi");
    TreeLocStr = new QTreeWidget;
    TreeLocStr->setObjectName(QStringLiteral("TreeLocStr"));
    TreeLocStr->setHeaderHidden(true);
    TreeLocStr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeLocStr->setMinimumHeight(90);
    g.body->addWidget(TreeLocStr);
    g.countFn = [this] {
      int n = 0;
      for (int i = 0; i < TreeLocStr->topLevelItemCount(); ++i) {
        QTreeWidgetItem* loc = TreeLocStr->topLevelItem(i);
        for (int k = 0; k < loc->childCount(); ++k)
          if (loc->child(k)->checkState(0) == Qt::Checked) ++n;
      }
      return n;
    };
    g.clearFn = [this] {
      FStopNodeCheckState = true;
      for (int i = 0; i < TreeLocStr->topLevelItemCount(); ++i) {
        QTreeWidgetItem* loc = TreeLocStr->topLevelItem(i);
        loc->setCheckState(0, Qt::Unchecked);
        loc->setData(0, Qt::UserRole, int(Qt::Unchecked));
        for (int k = 0; k < loc->childCount(); ++k) loc->child(k)->setCheckState(0, Qt::Unchecked);
      }
      FStopNodeCheckState = false;
    };
    connect(TreeLocStr, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it, int) { TreeItemChanged(it); });
  }
  AddMemoGroup(FColumns[0], "LstNrPost", 3414, "Numere poştale");
  AddListGroup(FColumns[0], "TipCatFol", 3415, "Cu parcele cu categoriile de folosinţă", 3453,
               "A - arabil|ALTELE - alte terenuri|CC - curţi construcţiii|CF - căi ferate|DR - drum|F - fâneaţă|HB - ape "
               "stătătoare|HR - ape curgătoare|L - livadă|N - neproductiv|P - păşune|PD - pădure|V - vie",
               true);
}

// The holders and persons column.
void TFormFilterImob::BuildPersonsColumn() {
  AddColumnTitle(1, 3402, "Titulari / Persoane");
  AddMemoGroup(FColumns[1], "LstPers", 3416, "Persoane cu nume şi prenume");
  CheckBoxIgnorePrenume = new QCheckBox(IT(3446, "Ignoră prenumele persoanelor"));
  CheckBoxIgnorePrenume->setObjectName(QStringLiteral("CheckBoxIgnorePrenume"));
  FGroupByKey["LstPers"]->body->addWidget(CheckBoxIgnorePrenume);
  AddMemoGroup(FColumns[1], "LstPersCnpCui", 3417, "CNP/CUI");
  AddMemoGroup(FColumns[1], "LstPersLoc", 3418, "Persoanele domiciliate în localităţile:");
  AddListGroup(FColumns[1], "PersGen", 3419, "Caută persoanele:", 3456,
               "cu CNP|fără CNP|cu CUI|fără CUI|defunct|cu act de identitate|fără act de identitate|cu adresa în afara "
               "României|cu adresa în localitate neidentificată|fără adresă|cu observaţii|fără observaţii|cu fişier "
               "ataşat|fără fişier ataşat",
               false);
  AddMemoGroup(FColumns[1], "LstPersStr", 3420, "Persoanele domiciliate pe străzile:");
  AddListGroup(FColumns[1], "TipPers", 3421, "Tipul persoanei", 3455,
               "Persoană fizică|Persoană juridică|Instituţie de stat|Proprietar neidentificat|UAT (proprietar "
               "neidentificat)",
               true);
  AddMemoGroup(FColumns[1], "LstPersNrPost", 3422, "Persoane domiciliate la nr. poştale");
  AddMemoGroup(FColumns[1], "LstPersObs", 3423, "Persoane cu observaţiile:");
}

// The deeds column.
void TFormFilterImob::BuildDeedsColumn() {
  AddColumnTitle(2, 3403, "Acte");
  AddMemoGroup(FColumns[2], "LstDeedNr", 3424, "Acte cu numerele:");
  AddMemoGroup(FColumns[2], "LstDeedAuth", 3425, "Autoritatea din act");
  AddListGroup(FColumns[2], "DeedTip", 3426, "Tipul actului", 3457,
               "Act administrativ|Act normativ|Act notarial|Acţiune în instanţă|Certificat de grefă|Hotărâre "
               "judecatorească|Înscris sub semnătură privată|Ordonanţă|Registrul cadastral al proprietarilor|Registrul "
               "cadastral al imobilelor|Fişă de interviu|Somaţie",
               true);
  AddListGroup(FColumns[2], "DeedGen", 3427, "Caută actele:", 3458,
               "fără dată|cu observaţiil|fără observaţii|cu valoare|fără valoare|cu fişier ataşat|fără fişier "
               "ataşat|cu fişier cu extras CF ataşat|fără fişier cu extras CF ataşat|cu fişier cu toate actele "
               "ataşat|fără fişier cu toate actele ataşat",
               false);
  AddMemoGroup(FColumns[2], "LstDeedObs", 3428, "Acte cu observaţiile:");
}

// The registrations column.
void TFormFilterImob::BuildRegsColumn() {
  AddColumnTitle(3, 3404, "Înscrieri");
  AddListGroup(FColumns[3], "RegTip", 3429, "Tipul înscrierii", 3459,
               "Intabulare|Notare|Înscrierea posesiei|Înscrierea provizorie", true);
  AddMemoGroup(FColumns[3], "LstRegNota", 3430, "Înscrieri cu notările:");
  AddListGroup(FColumns[3], "RegGen", 3431, "Caută înscrierile:", 3461,
               "cu număr de cerere|fără număr de cerere|cu referinţă către parcela TEREN|cu referinţe către "
               "construcţii|cu referinţe către persoane|fără referinţe către persoane|cu detalii drept|cu "
               "observaţii|cu cotă 1/1|cu cota diferită de 1/1|cu valoare|fără valoare|în CF Partea a 2-a|în CF Partea "
               "a 3-a",
               false);
  AddMemoGroup(FColumns[3], "LstRegDetDr", 3432, "Înscrieri cu detalii drept:");
  AddMemoGroup(FColumns[3], "LstRegObs", 3433, "Înscrieri cu observaţiile:");
  AddListGroup(FColumns[3], "ModDob", 3434, "Modul de dobândire", 3460,
               "Accesiune|Constituire|Construire|Convenţie|Expropriere|Hotărâre judecătorească|Ieşire din "
               "indiviziune|Lege|Succesiune|Uzucapiune|Adjudecare|Reconstituire",
               true);
  {
    // The acquisition modes in two columns.
    QListWidget* l = CheckList("ModDob");
    l->setFlow(QListView::TopToBottom);
    l->setWrapping(true);
    l->setResizeMode(QListView::Adjust);
    l->viewport()->installEventFilter(this);
  }
}

// The case files column.
void TFormFilterImob::BuildCaseFilesColumn() {
  AddColumnTitle(4, 3405, "Dosare eTerra");
  AddListGroup(FColumns[4], "DosGen", 3435, "Caută informaţii dosare:", 3462,
               "cu număr de dosar depus|fără număr de dosar depus|cu încheiere de respingere|fără încheiere de "
               "respingere|cu număr de dosar redepus|fără număr de dosar redepus|cu număr IE, CF sau cadastral|fără "
               "număr IE, CF sau cadastral|cu încheiere de intabulare|fără încheiere de intabulare",
               false);
  AddMemoGroup(FColumns[4], "LstNrDosDep", 3436, "Numere de dosare depuse:", 3450);
  AddMemoGroup(FColumns[4], "LstDosNrIeCfCad", 3408, "Numere IE, CF sau cadastrale", 3450);
  {
    TGroup& g = AddGroup(FColumns[4], "DataDep", 3437, "Data depunerii dosarului", true, 3450);
    const QStringList dd = IItems(3448, "Între data:|Şi data:");
    auto* grid = new QGridLayout;
    DateDepFrom = new QDateEdit(QDate::currentDate());
    DateDepTo = new QDateEdit(QDate::currentDate());
    DateDepFrom->setObjectName(QStringLiteral("DateDepFrom"));
    DateDepTo->setObjectName(QStringLiteral("DateDepTo"));
    for (QDateEdit* e : {DateDepFrom, DateDepTo}) {
      e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
      e->setCalendarPopup(true);
      e->setDateRange(QDate(1900, 1, 1), QDate(2999, 12, 31));
    }
    grid->addWidget(new QLabel(dd.value(0)), 0, 0);
    grid->addWidget(DateDepFrom, 0, 1);
    grid->addWidget(new QLabel(dd.value(1)), 1, 0);
    grid->addWidget(DateDepTo, 1, 1);
    g.body->addLayout(grid);
    g.countFn = [this] { return DateDepTo->date() > DateDepFrom->date() ? 1 : 0; };
    g.clearFn = [this] {
      const QSignalBlocker b1(DateDepFrom), b2(DateDepTo);
      DateDepFrom->setDate(QDate::currentDate());
      DateDepTo->setDate(QDate::currentDate());
      DatesChanged(true);
    };
    connect(DateDepFrom, &QDateEdit::dateChanged, this, [this] { DatesChanged(true); });
    connect(DateDepTo, &QDateEdit::dateChanged, this, [this] { DatesChanged(false); });
  }
}

// The other criteria and the contestations.
void TFormFilterImob::BuildOtherColumn() {
  AddColumnTitle(5, 3406, "Alte criterii imobile");
  AddMemoGroup(FColumns[5], "LstIdTeren", 3438, "Identificatori teren");
  AddMemoGroup(FColumns[5], "LstNrPlns", 3439, "Numere de planşe");
  AddMemoGroup(FColumns[5], "LstObsLucr", 3440, "Observaţii de lucru");
  {
    TGroup& g = AddGroup(FColumns[5], "SelGrf", 3441, "Identificare grafică imobile");
    auto* radios = new QButtonGroup(this);
    const QStringList kinds = IItems(3464,
                                    "ce se intersectează cu limita|situate în interiorul limitei|situate în interior şi "
                                    "pe limită|tăiate de limită|situate în exteriorul limitei|situate în exterior şi pe "
                                    "limită|cu eticheta în interiorul limitei");
    for (int i = 0; i < 7; ++i) {
      RadioSelGrf[i] = new QRadioButton(kinds.value(i));
      RadioSelGrf[i]->setObjectName(QStringLiteral("RadioSelGrf%1").arg(i));
      radios->addButton(RadioSelGrf[i], i);
      g.body->addWidget(RadioSelGrf[i]);
    }
    ButtonSelGrf = new QPushButton(IT(3449, "Selectaţi limita din desenul CAD"));
    ButtonSelGrf->setObjectName(QStringLiteral("ButtonSelGrf"));
    g.body->addWidget(ButtonSelGrf);
    g.countFn = [this] { return GetCountSelGrf(); };
    g.clearFn = [this] {
      FPolySelGrfFilter.Clear();
      SetSelGrfType(kSelGrfNone);
    };
    connect(radios, &QButtonGroup::idToggled, this, [this](int, bool on) {
      if (on) UpdateSelGrf();
    });
    connect(ButtonSelGrf, &QPushButton::clicked, this, [this] { ButtonSelGrfClick(); });
  }
  AddColumnTitle(5, 3407, "Contestaţii");
  AddMemoGroup(FColumns[5], "LstNrCerRectif", 3442, "Numere de cereri de rectificare");
  AddMemoGroup(FColumns[5], "LstNrPVsol", 3443, "Numere de P.V. de soluţionare");
  AddListGroup(FColumns[5], "ContestGen", 3444, "Caută contestaţiile:", 3463,
               "cu contestaţii|fără contestaţii|cu proces verbal de soluţionare|fără proces verbal de soluţionare|cu "
               "observaţii|fără observaţii|cu contestatar|fără contestatar|cu acte depuse|fără acte depuse|cu operaţii "
               "de rectificare|fără operaţii de rectificare|cu stare introdusă|cu stare soluţionată|cu stare "
               "respinsă|cu fişier ataşat cu cerere de rectificare|fără fişier ataşat cu cerere de rectificare|cu "
               "fişier ataşat cu P.V. de soluţionare|fără fişier ataşat cu P.V. de soluţionare",
               false);
  AddMemoGroup(FColumns[5], "LstObsContest", 3445, "Observaţii contestaţii");
}

// The bar under the criteria: the logic, the options, the count, the note
// and the buttons.
QHBoxLayout* TFormFilterImob::BuildBar() {
  auto* bar = new QHBoxLayout;
  auto* logic = new QGroupBox(IT(2687, "Condiţie logică"));
  logic->setObjectName(QStringLiteral("RadioGroupLogic"));
  auto* ll = new QHBoxLayout(logic);
  RadioLogicOr = new QRadioButton(IU(LogConditText[0]));
  RadioLogicAnd = new QRadioButton(IU(LogConditText[1]));
  RadioLogicOr->setObjectName(QStringLiteral("RadioLogicOr"));
  RadioLogicAnd->setObjectName(QStringLiteral("RadioLogicAnd"));
  RadioLogicOr->setChecked(true);
  ll->addWidget(RadioLogicOr);
  ll->addWidget(RadioLogicAnd);
  bar->addWidget(logic);
  auto* opts = new QVBoxLayout;
  CheckBoxClearMsgAnt = new QCheckBox(IT(2689, "Curăţă din listă mesajele anterioare"));
  CheckBoxKeepFilter = new QCheckBox(IT(2688, "Reţine filtrul"));
  CheckBoxClearMsgAnt->setObjectName(QStringLiteral("CheckBoxClearMsgAnt"));
  CheckBoxKeepFilter->setObjectName(QStringLiteral("CheckBoxKeepFilter"));
  CheckBoxClearMsgAnt->setChecked(true);
  CheckBoxKeepFilter->setChecked(true);
  opts->addWidget(CheckBoxClearMsgAnt);
  opts->addWidget(CheckBoxKeepFilter);
  bar->addLayout(opts);
  LabelCountAll = new QLabel(QStringLiteral("(0)"));
  LabelCountAll->setObjectName(QStringLiteral("LabelCountAll"));
  bar->addWidget(LabelCountAll);
  LabelNote = new QLabel(IT(3451, "Notă: Pentru extinderea căutarilor folosiţi caracterul * (oricare)."));
  LabelNote->setObjectName(QStringLiteral("LabelNote"));
  {
    QFont f = LabelNote->font();
    f.setItalic(true);
    LabelNote->setFont(f);
  }
  LabelNote->setWordWrap(true);
  bar->addWidget(LabelNote, 1);
  ButtonClearAll = new QPushButton(IT(3452, "Ştergeţi toate filtrele"));
  ButtonClearAll->setObjectName(QStringLiteral("ButtonClearAll"));
  ButtonClearAll->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
  ButtonSearch = new QPushButton(IT(2690, "Căutaţi"));
  ButtonSearch->setObjectName(QStringLiteral("ButtonSearch"));
  ButtonSearch->setDefault(true);
  ButtonCancel = new QPushButton(IT(2656, "Anulaţi"));
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  bar->addWidget(ButtonClearAll);
  bar->addWidget(ButtonSearch);
  bar->addWidget(ButtonCancel);
  return bar;
}

TFormFilterImob::TFormFilterImob(QWidget* owner, int mode, const QString& iniSection)
    : QDialog(owner), FMode(mode), FIniSection(iniSection) {
  setObjectName(QStringLiteral("FormFilterImob"));
  setWindowTitle(IT(3400, "Introduceţi criteriile de căutare a imobilelor"));
  setSizeGripEnabled(true);
  const bool sc = mode == fimSC || mode == fimUAT;

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ScrollBoxFilter"));
  scroll->setWidgetResizable(true);
  // A click on an empty part of a group gives it the focus.
  scroll->setFocusPolicy(Qt::StrongFocus);
  FScrollBox = scroll;
  auto* area = new QWidget;
  auto* columns = new QHBoxLayout(area);
  columns->setContentsMargins(4, 4, 4, 4);
  static const char* const kColNames[6] = {"PanelColImob", "PanelColPers", "PanelColDeed",
                                           "PanelColReg",  "PanelColDos",  "PanelColOther"};
  for (int i = 0; i < 6; ++i) {
    FColumns[i] = new QWidget(area);
    FColumns[i]->setObjectName(QString::fromLatin1(kColNames[i]));
    auto* v = new QVBoxLayout(FColumns[i]);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
  }
  BuildPropertyColumn();

  BuildPersonsColumn();

  BuildDeedsColumn();

  BuildRegsColumn();

  BuildCaseFilesColumn();

  BuildOtherColumn();

  // Visibility by mode.
  Group("LstDeedObs")->setVisible(sc);
  FColumns[3]->setVisible(sc);
  FColumns[5]->setVisible(sc);
  FColumns[4]->setVisible(mode == fimCM);
  for (int i : {21, 22}) {
    QListWidgetItem* it = CheckList("ImobGen")->item(i);
    it->setFlags(sc ? it->flags() | Qt::ItemIsEnabled : it->flags() & ~Qt::ItemIsEnabled);
  }
  // Side by side: the property column a fifth of the width in the sector
  // modes, else a quarter, the other columns as wide.
  for (QWidget* c : FColumns) columns->addWidget(c, 1);
  for (QWidget* c : FColumns) static_cast<QVBoxLayout*>(c->layout())->addStretch(1);
  scroll->setWidget(area);

  // The bar.
  QHBoxLayout* bar = BuildBar();

  auto* main = new QVBoxLayout(this);
  main->addWidget(scroll, 1);
  main->addLayout(bar);

  for (QCheckBox* b : {CheckBoxInclDerivTarla, CheckBoxInclDerivParc, CheckBoxIgnorePrenume})
    connect(b, &QCheckBox::toggled, this, [this] { UpdateCountAll(); });
  connect(ButtonClearAll, &QPushButton::clicked, this, [this] { ButtonClearAllClick(); });
  connect(ButtonSearch, &QPushButton::clicked, this, [this] { ButtonSearchClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  // The database-window font on the form, its titles and the italic note;
  // the streets read better in Verdana where the font is the program's
  // default family and Verdana is installed.
  ApplyFiltersDbwFont(this);
  if (TreeLocStr->font().family().compare(QLatin1String("MS Reference Sans Serif"), Qt::CaseInsensitive) == 0 &&
      QFontDatabase::hasFamily(QStringLiteral("Verdana"))) {
    QFont f = TreeLocStr->font();
    f.setFamily(QStringLiteral("Verdana"));
    TreeLocStr->setFont(f);
  }

  // The size when no placement is stored: every group at its natural
  // height up to the screen, the columns side by side.
  {
    area->adjustSize();
    const QMargins m = main->contentsMargins();
    const QSize want = area->sizeHint() + QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                                    2 * scroll->frameWidth() + m.left() + m.right() + 8,
                                                0);
    const QRect avail = (owner ? owner->screen() : screen())->availableGeometry();
    resize(std::min(want.width(), avail.width() - 40),
           std::min(want.height() + bar->sizeHint().height() + 24, avail.height() - 60));
    if (owner)
      move(WindowFrameGeometry(owner).center() - rect().center());
    else
      move(avail.center() - rect().center());
  }
  RestoreFiltersPlacement(this, FIniSection);

  // The wheel scrolls the criteria area: the bounds and dates change by it
  // only once they have the focus.
  for (QAbstractSpinBox* b : area->findChildren<QAbstractSpinBox*>()) {
    b->setFocusPolicy(Qt::StrongFocus);
    b->installEventFilter(this);
  }
  for (QCheckBox* b : area->findChildren<QCheckBox*>()) b->installEventFilter(this);
  for (QRadioButton* b : area->findChildren<QRadioButton*>()) b->installEventFilter(this);

  FStopSetBtnClearAll = false;
  ApplyDpiAndStyle();
  UpdateAllCounts();

  FBus = BusWindow::Register(QStringLiteral("TFormFilterImob"), windowTitle(), &FBusError);
  if (!FBus) std::fprintf(stderr, "property criteria dialog not on the window bus: %s\n", qPrintable(FBusError));
  if (FBus) FBus->SetHandler([this](const CopyDataMessage& m) -> qint64 { return OnCopyData(m.text, qint64(m.code)); });
}

TFormFilterImob::~TFormFilterImob() = default;

WindowHandle TFormFilterImob::BusHandle() const { return FBus ? FBus->Handle() : 0; }

TFormFilterImob::TGroup& TFormFilterImob::AddGroup(QWidget* column, const QString& key, int line,
                                                   const char* caption, bool withClear, int clearHintLine) {
  auto g = std::make_unique<TGroup>();
  g->key = key;
  g->box = new QGroupBox(IT(line, caption), column);
  g->box->setObjectName(QStringLiteral("GroupBox") + key);
  g->box->installEventFilter(this);
  auto* v = new QVBoxLayout(g->box);
  v->setContentsMargins(4, 2, 4, 4);
  v->setSpacing(2);
  auto* head = new QHBoxLayout;
  head->addStretch(1);
  g->count = new QLabel(QStringLiteral(" (0) "), g->box);
  g->count->setObjectName(QStringLiteral("LabelCount") + key);
  head->addWidget(g->count);
  if (withClear) {
    g->clear = new QToolButton(g->box);
    g->clear->setObjectName(QStringLiteral("ButtonClear") + key);
    g->clear->setText(QStringLiteral("X"));
    g->clear->setToolTip(clearHintLine == 3450 ? IT(3450, "Şterge valorile introduse")
                                               : IT(2682, "Ştergeţi valorile introduse"));
    g->clear->setEnabled(false);
    head->addWidget(g->clear);
    TGroup* raw = g.get();
    connect(g->clear, &QToolButton::clicked, this, [this, raw] {
      ClearGroup(*raw);
      UpdateGroupCount(*raw);
      UpdateCountAll();
    });
  }
  v->addLayout(head);
  g->body = v;
  static_cast<QVBoxLayout*>(column->layout())->addWidget(g->box);
  FGroupByKey.insert(key, g.get());
  FGroups.push_back(std::move(g));
  return *FGroups.back();
}

void TFormFilterImob::AddMemoGroup(QWidget* column, const QString& key, int line, const char* caption,
                                   int clearHintLine) {
  TGroup& g = AddGroup(column, key, line, caption, true, clearHintLine);
  g.memo = new QPlainTextEdit(g.box);
  g.memo->setObjectName(QStringLiteral("Memo") + key);
  g.memo->setMinimumHeight(48);
  g.memo->setMaximumHeight(90);
  g.memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  g.memo->installEventFilter(this);
  g.body->addWidget(g.memo);
  QPlainTextEdit* memo = g.memo;
  g.countFn = [memo] { return FiNonEmptyLines(memo); };
  g.clearFn = [this, memo, key] {
    memo->clear();
    if (key == QLatin1String("LstNrTarla")) CheckBoxInclDerivTarla->setChecked(false);
    if (key == QLatin1String("LstNrParc")) CheckBoxInclDerivParc->setChecked(false);
    if (key == QLatin1String("LstPers")) CheckBoxIgnorePrenume->setChecked(false);
  };
  TGroup* raw = &g;
  connect(g.memo, &QPlainTextEdit::textChanged, this, [this, raw] {
    UpdateGroupCount(*raw);
    UpdateCountAll();
  });
}

void TFormFilterImob::AddListGroup(QWidget* column, const QString& key, int line, const char* caption, int itemsLine,
                                   const char* itemsDef, bool withClear) {
  TGroup& g = AddGroup(column, key, line, caption, withClear);
  g.general = !withClear;
  g.list = new QListWidget(g.box);
  g.list->setObjectName(QStringLiteral("CheckList") + key);
  for (const QString& text : IItems(itemsLine, itemsDef)) {
    auto* it = new QListWidgetItem(text, g.list);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    it->setCheckState(Qt::Unchecked);
  }
  // Cut item texts show whole in their hints (CheckListHintAt).
  g.list->viewport()->installEventFilter(this);
  g.list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g.list->setTextElideMode(Qt::ElideRight);
  // The general lists as tall as the persons' one, which shows its 14 items.
  const int rows = g.general ? 14 : std::min(g.list->count(), 6);
  g.list->setFixedHeight(g.list->sizeHintForRow(0) * rows + 2 * g.list->frameWidth() + 2);
  g.body->addWidget(g.list);
  QListWidget* list = g.list;
  g.countFn = [list] { return FiTicked(list); };
  g.clearFn = [list] {
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
  };
  TGroup* raw = &g;
  connect(g.list, &QListWidget::itemChanged, this, [this, raw] {
    UpdateGroupCount(*raw);
    UpdateCountAll();
  });
}

QPlainTextEdit* TFormFilterImob::Memo(const QString& key) const {
  const TGroup* g = FGroupByKey.value(key);
  return g ? g->memo : nullptr;
}
QListWidget* TFormFilterImob::CheckList(const QString& key) const {
  const TGroup* g = FGroupByKey.value(key);
  return g ? g->list : nullptr;
}
QLabel* TFormFilterImob::CountLabel(const QString& key) const {
  const TGroup* g = FGroupByKey.value(key);
  return g ? g->count : nullptr;
}
QToolButton* TFormFilterImob::ClearButton(const QString& key) const {
  const TGroup* g = FGroupByKey.value(key);
  return g ? g->clear : nullptr;
}
QGroupBox* TFormFilterImob::Group(const QString& key) const {
  const TGroup* g = FGroupByKey.value(key);
  return g ? g->box : nullptr;
}
QStringList TFormFilterImob::MemoKeys() const {
  QStringList k;
  for (const auto& g : FGroups)
    if (g->memo) k << g->key;
  return k;
}
QStringList TFormFilterImob::CheckListKeys() const {
  QStringList k;
  for (const auto& g : FGroups)
    if (g->list) k << g->key;
  return k;
}

void TFormFilterImob::UpdateGroupCount(TGroup& g) {
  const int n = g.countFn ? g.countFn() : 0;
  if (g.key == QLatin1String("SelGrf")) {
    ShowFiltersCount(g.count, nullptr, n);
    g.clear->setEnabled(GetSelGrfType() != kSelGrfNone || FPolySelGrfFilter.Count() >= 1);
  } else {
    ShowFiltersCount(g.count, g.clear, n);
  }
}

int TFormFilterImob::GetCountAll() const {
  int n = 0;
  for (const auto& g : FGroups) n += g->memo ? FiAllLines(g->memo) : g->countFn ? g->countFn() : 0;
  return n;
}

void TFormFilterImob::UpdateCountAll() {
  if (FStopSetBtnClearAll) return;
  const int n = GetCountAll();
  LabelCountAll->setText(QStringLiteral("(%1)").arg(n));
  FiSetBold(LabelCountAll, n > 0);
  LabelCountAll->setStyleSheet(n > 0 ? QStringLiteral("color: rgb(221,85,85);") : QString());
  if (!ButtonSearch->isEnabled() && n > 0) ButtonSearch->setEnabled(true);
  ButtonClearAll->setEnabled(n > 0 || CheckBoxInclDerivTarla->isChecked() || CheckBoxInclDerivParc->isChecked() ||
                             CheckBoxIgnorePrenume->isChecked());
}

void TFormFilterImob::UpdateAllCounts() {
  const bool held = FStopSetBtnClearAll;
  FStopSetBtnClearAll = true;
  for (auto& g : FGroups) UpdateGroupCount(*g);
  const bool supSet = FGroupByKey["Sup"]->countFn() > 0;
  FiSetBold(EditSupMin, supSet && (SupValue(EditSupMin) > 0 || SupValue(EditSupMax) >= SupValue(EditSupMin)));
  FiSetBold(EditSupMax, EditSupMin->font().bold());
  const bool range = DateDepTo->date() > DateDepFrom->date();
  FiSetBold(DateDepFrom, range);
  FiSetBold(DateDepTo, range);
  const bool sub = !(SpinSubparcMin->value() < 0 && SpinSubparcMax->value() < 0);
  FiSetBold(SpinSubparcMin, sub);
  FiSetBold(SpinSubparcMax, sub);
  FStopSetBtnClearAll = held;
  UpdateCountAll();
}

void TFormFilterImob::ClearGroup(TGroup& g) {
  if (g.clearFn) g.clearFn();
}

void TFormFilterImob::ButtonClearAllClick() {
  FStopSetBtnClearAll = true;
  for (auto& g : FGroups) {
    ClearGroup(*g);
    UpdateGroupCount(*g);
  }
  FStopSetBtnClearAll = false;
  UpdateAllCounts();
  ButtonClearAll->setEnabled(false);
}

QString TFormFilterImob::CheckListHintAt(const QListWidget* list, const QPoint& pos) const {
  const QListWidgetItem* it = list->itemAt(pos);
  if (!it) return {};
  // The room the view leaves the text: the item's cell less the check box
  // and the text margins.
  const QStyle* st = list->style();
  const int margin = st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
  const QRect cell = list->visualItemRect(it);
  const int shown = std::min(cell.width(), list->viewport()->width() - cell.left());
  const int room = shown - st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list) - 4 * margin;
  return list->fontMetrics().horizontalAdvance(it->text()) > room ? it->text() : QString();
}

void TFormFilterImob::ApplyDpiAndStyle() {
  FDpi = logicalDpiX();
  // Clear buttons as wide as a vertical scroll bar plus 2, never narrower
  // than their mark.
  const int clearWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2;
  for (const auto& g : FGroups)
    if (g->clear) {
      g->clear->setMinimumWidth(0);
      g->clear->setMaximumWidth(QWIDGETSIZE_MAX);
      g->clear->setFixedWidth(std::max(clearWidth, g->clear->sizeHint().width()));
    }
  for (QDateEdit* d : {DateDepFrom, DateDepTo}) d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  // The general lists as tall as the persons' one, showing its items.
  for (const auto& g : FGroups)
    if (g->list) {
      const int rows = g->general ? 14 : std::min(g->list->count(), 6);
      g->list->setFixedHeight(g->list->sizeHintForRow(0) * rows + 2 * g->list->frameWidth() + 2);
    }
  // With a visual style the title panels and the count labels take its
  // colours; without one the window's own.
  const bool styled = ui::StyleServicesEnabled();
  for (QLabel* t : FTitles) {
    QPalette p = t->palette();
    p.setColor(QPalette::Window, styled ? ui::GetStyleColorTitlePanelBkg() : palette().color(QPalette::Button));
    t->setPalette(p);
  }
  for (const auto& g : FGroups) {
    g->count->setAutoFillBackground(styled);
    QPalette p = g->count->palette();
    p.setColor(QPalette::Window, styled ? ui::GetStyleBtnFaceColor(g->count) : palette().color(QPalette::Window));
    p.setColor(QPalette::WindowText, styled ? ui::GetStyledFontColor(g->count, true, true)
                                            : palette().color(QPalette::WindowText));
    g->count->setPalette(p);
  }
  // Kept inside its monitor's work area.
  if (const QScreen* sc = screen()) {
    const QRect avail = sc->availableGeometry();
    QRect r = WindowFrameGeometry(this);
    if (r.width() > avail.width() || r.height() > avail.height())
      resize(std::min(width(), avail.width() - (r.width() - width())),
             std::min(height(), avail.height() - (r.height() - height())));
    r = WindowFrameGeometry(this);
    const QPoint at(std::clamp(r.left(), avail.left(), std::max(avail.left(), avail.right() - r.width() + 1)),
                    std::clamp(r.top(), avail.top(), std::max(avail.top(), avail.bottom() - r.height() + 1)));
    if (at != r.topLeft()) move(at);
  }
}

void TFormFilterImob::HookScreen(QScreen* screen) {
  disconnect(FScreenDpi);
  if (!screen) return;
  FScreenDpi = connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { ApplyDpiAndStyle(); });
}

bool TFormFilterImob::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    ui::FollowMainFormOnTop(this);
    if (logicalDpiX() != FDpi) ApplyDpiAndStyle();
  }
  return QDialog::event(e);
}

bool TFormFilterImob::eventFilter(QObject* o, QEvent* e) {
  switch (e->type()) {
    case QEvent::ToolTip:
      if (auto* list = o->parent() ? qobject_cast<QListWidget*>(o->parent()) : nullptr; list && o == list->viewport()) {
        const auto* he = static_cast<QHelpEvent*>(e);
        const QString hint = CheckListHintAt(list, he->pos());
        if (hint.isEmpty())
          QToolTip::hideText();
        else
          QToolTip::showText(he->globalPos(), hint, list->viewport());
        return true;
      }
      if (auto* box = qobject_cast<QCheckBox*>(o))
        ui::SetCheckBoxHintIfCut(box);
      else if (auto* radio = qobject_cast<QRadioButton*>(o))
        radio->setToolTip(radio->width() < ui::ControlCaptionBoxWidth(radio) ? radio->text() : QString());
      break;
    case QEvent::Wheel:
      if (auto* spin = qobject_cast<QAbstractSpinBox*>(o); spin && !spin->hasFocus()) {
        QCoreApplication::sendEvent(FScrollBox->verticalScrollBar(), e);
        return true;
      }
      break;
    case QEvent::MouseButtonPress:
      if (qobject_cast<QGroupBox*>(o)) FScrollBox->setFocus(Qt::MouseFocusReason);
      break;
    default:
      break;
  }
  if (e->type() == QEvent::Resize && o == CheckList("ModDob")->viewport()) {
    // Two columns of half the list's width.
    QListWidget* l = CheckList("ModDob");
    l->setGridSize(QSize(l->viewport()->width() / 2, l->sizeHintForRow(0)));
  }
  if (e->type() == QEvent::FocusOut)
    if (auto* memo = qobject_cast<QPlainTextEdit*>(o)) CleanMemo(memo);
  return QDialog::eventFilter(o, e);
}

void TFormFilterImob::CleanMemo(QPlainTextEdit* memo) {
  const QString cleaned = CleanMemoLines(memo->toPlainText()).join(u'\n');
  if (cleaned != memo->toPlainText()) memo->setPlainText(cleaned);
}

void TFormFilterImob::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!FScreenHooked && windowHandle()) {
    // Moved to a monitor of another resolution, or its resolution changed:
    // the adjustments are applied again.
    FScreenHooked = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* s) {
      HookScreen(s);
      ApplyDpiAndStyle();
    });
    HookScreen(windowHandle()->screen());
  }
  ui::FollowMainFormOnTop(this);
  const bool any = GetCountAll() > 0;
  ButtonSearch->setEnabled(any);
  if (!any) ButtonCancel->setFocus();
}

void TFormFilterImob::done(int r) {
  if (isVisible()) SaveFiltersPlacement(this, FIniSection);
  QDialog::done(r);
}

double TFormFilterImob::SupValue(const QLineEdit* e) const {
  const double v = e->text().toDouble();
  return std::min(v, kSupMax);
}

void TFormFilterImob::SupChanged(bool minChanged) {
  const double mn = SupValue(EditSupMin), mx = SupValue(EditSupMax);
  bool bold;
  if (minChanged) {
    if (mx < mn) EditSupMax->setText(EditSupMin->text());
    bold = mn > 0 || (SupValue(EditSupMax) > 0 && SupValue(EditSupMax) >= mn);
  } else {
    bold = mx > 0 && !(mn > mx);
  }
  FiSetBold(EditSupMin, bold);
  FiSetBold(EditSupMax, bold);
  UpdateGroupCount(*FGroupByKey["Sup"]);
  UpdateCountAll();
}

void TFormFilterImob::SubparcChanged(bool minChanged) {
  const QSignalBlocker b1(SpinSubparcMin), b2(SpinSubparcMax);
  const int mn = SpinSubparcMin->value();
  bool bold;
  if (minChanged) {
    if (SpinSubparcMax->value() < mn) SpinSubparcMax->setValue(mn);
    SpinSubparcMax->setMinimum(mn > 0 ? mn : -1);
    if (mn < 0) SpinSubparcMax->setValue(mn);
    const int mx = SpinSubparcMax->value();
    bold = !(mn < 0 && (mx < 0 || mx < mn));
  } else {
    const int mx = SpinSubparcMax->value();
    if (mx <= 0) SpinSubparcMin->setValue(mx);
    bold = !(SpinSubparcMax->value() < 0 || SpinSubparcMax->value() < SpinSubparcMin->value());
  }
  FiSetBold(SpinSubparcMin, bold);
  FiSetBold(SpinSubparcMax, bold);
  UpdateGroupCount(*FGroupByKey["Subparc"]);
  UpdateCountAll();
}

void TFormFilterImob::DatesChanged(bool fromChanged) {
  {
    const QSignalBlocker b1(DateDepFrom), b2(DateDepTo);
    if (fromChanged && DateDepFrom->date() > DateDepTo->date()) DateDepTo->setDate(DateDepFrom->date());
    if (!fromChanged && DateDepTo->date() < DateDepFrom->date()) DateDepFrom->setDate(DateDepTo->date());
  }
  const bool range = DateDepTo->date() > DateDepFrom->date();
  FiSetBold(DateDepFrom, range);
  FiSetBold(DateDepTo, range);
  UpdateGroupCount(*FGroupByKey["DataDep"]);
  UpdateCountAll();
}

int TFormFilterImob::GetSelGrfType() const {
  for (int i = 0; i < 7; ++i)
    if (RadioSelGrf[i]->isChecked()) return i;
  return kSelGrfNone;
}

void TFormFilterImob::SetSelGrfType(int type) {
  QButtonGroup* group = RadioSelGrf[0]->group();
  group->setExclusive(false);
  for (int i = 0; i < 7; ++i) RadioSelGrf[i]->setChecked(i == type);
  group->setExclusive(true);
  UpdateSelGrf();
}

int TFormFilterImob::GetCountSelGrf() const {
  return GetSelGrfType() != kSelGrfNone && FPolySelGrfFilter.Count() >= 2 ? 1 : 0;
}

void TFormFilterImob::UpdateSelGrf() {
  UpdateGroupCount(*FGroupByKey["SelGrf"]);
  UpdateCountAll();
}

void TFormFilterImob::FillTreeLocStr(const QStringList& lstLocStr, const QStringList& ticked) {
  FStopNodeCheckState = true;
  TreeLocStr->clear();
  QTreeWidgetItem* loc = nullptr;
  QTreeWidgetItem* firstTicked = nullptr;
  QString lastLoc;
  for (const QString& line : lstLocStr) {
    if (line.trimmed().isEmpty()) continue;
    const qsizetype at = line.indexOf(QLatin1Char(kSepCsvData));
    if (at < 0) continue;
    const QString l = line.left(at).trimmed();
    const QString s = line.mid(at + 1).section(QLatin1Char(kSepCsvData), 0, 0).trimmed();
    if (l.isEmpty() || s.isEmpty()) continue;
    if (!loc || l != lastLoc) {
      loc = new QTreeWidgetItem(TreeLocStr, {l});
      loc->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      lastLoc = l;
    }
    auto* st = new QTreeWidgetItem(loc, {s});
    st->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    const bool on = ticked.contains(line);
    st->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    if (on) {
      loc->setExpanded(true);
      if (!firstTicked) firstTicked = st;
    }
  }
  for (int i = 0; i < TreeLocStr->topLevelItemCount(); ++i) {
    QTreeWidgetItem* l = TreeLocStr->topLevelItem(i);
    int on = 0;
    for (int k = 0; k < l->childCount(); ++k)
      if (l->child(k)->checkState(0) == Qt::Checked) ++on;
    const Qt::CheckState state = on == 0 ? Qt::Unchecked : on == l->childCount() ? Qt::Checked : Qt::PartiallyChecked;
    l->setCheckState(0, state);
    l->setData(0, Qt::UserRole, int(state));
  }
  if (firstTicked) TreeLocStr->scrollToItem(firstTicked);
  const bool any = TreeLocStr->topLevelItemCount() > 0;
  for (QWidget* w : Group("LocStr")->findChildren<QWidget*>()) w->setEnabled(any);
  FStopNodeCheckState = false;
}

void TFormFilterImob::TreeItemChanged(QTreeWidgetItem* item) {
  if (FStopNodeCheckState) return;
  FStopNodeCheckState = true;
  if (!item->parent()) {
    // A locality: a partial state clicked becomes unchecked; the state goes
    // to all its streets.
    Qt::CheckState state = item->checkState(0);
    if (Qt::CheckState(item->data(0, Qt::UserRole).toInt()) == Qt::PartiallyChecked) state = Qt::Unchecked;
    item->setCheckState(0, state);
    item->setData(0, Qt::UserRole, int(state));
    for (int k = 0; k < item->childCount(); ++k) item->child(k)->setCheckState(0, state);
  } else {
    QTreeWidgetItem* loc = item->parent();
    int on = 0;
    for (int k = 0; k < loc->childCount(); ++k)
      if (loc->child(k)->checkState(0) == Qt::Checked) ++on;
    const Qt::CheckState state =
        on == 0 ? Qt::Unchecked : on == loc->childCount() ? Qt::Checked : Qt::PartiallyChecked;
    loc->setCheckState(0, state);
    loc->setData(0, Qt::UserRole, int(state));
  }
  FStopNodeCheckState = false;
  UpdateGroupCount(*FGroupByKey["LocStr"]);
  UpdateCountAll();
}

QStringList TFormFilterImob::GetLstLocStrFromTree() const {
  QStringList out;
  for (int i = 0; i < TreeLocStr->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* loc = TreeLocStr->topLevelItem(i);
    for (int k = 0; k < loc->childCount(); ++k)
      if (loc->child(k)->checkState(0) == Qt::Checked)
        out << loc->text(0) + QLatin1Char(kSepCsvData) + loc->child(k)->text(0);
  }
  return out;
}

void TFormFilterImob::SetFilterToForm(const TFilterImob& f, const QStringList& lstLocStr) {
  const bool held = FStopSetBtnClearAll;
  FStopSetBtnClearAll = true;
  const std::pair<const char*, const QStringList*> memos[] = {
      {"LstNrCadIE", &f.LstNrCadIE},       {"LstNrTarla", &f.LstNrTarla},       {"LstNrParc", &f.LstNrParc},
      {"LstNrTitlu", &f.LstNrTitlu},       {"LstNrPost", &f.LstNrPost},         {"LstIdTeren", &f.LstIdTeren},
      {"LstNrPlns", &f.LstNrPlns},         {"LstObsLucr", &f.LstObsLucr},       {"LstPers", &f.LstPers},
      {"LstPersCnpCui", &f.LstPersCnpCui}, {"LstPersLoc", &f.LstPersLoc},       {"LstPersStr", &f.LstPersStr},
      {"LstPersNrPost", &f.LstPersNrPost}, {"LstPersObs", &f.LstPersObs},       {"LstDeedNr", &f.LstDeedNr},
      {"LstDeedAuth", &f.LstDeedAuth},     {"LstDeedObs", &f.LstDeedObs},       {"LstRegDetDr", &f.LstRegDetDr},
      {"LstRegNota", &f.LstRegNota},       {"LstRegObs", &f.LstRegObs},         {"LstNrDosDep", &f.LstNrDosDep},
      {"LstDosNrIeCfCad", &f.LstDosNrIeCfCad}, {"LstNrCerRectif", &f.LstNrCerRectif}, {"LstNrPVsol", &f.LstNrPVsol},
      {"LstObsContest", &f.LstObsContest}};
  for (const auto& [key, list] : memos) {
    QPlainTextEdit* m = Memo(QString::fromLatin1(key));
    m->setPlainText(list->join(u'\n'));
    m->moveCursor(QTextCursor::Start);
  }
  CheckBoxInclDerivTarla->setChecked(f.InclDerivTarla);
  CheckBoxInclDerivParc->setChecked(f.InclDerivParc);
  CheckBoxIgnorePrenume->setChecked(f.IgnorePrenume);
  auto supText = [](double v) { return QString::number(std::round(std::fabs(v)), 'f', 0); };
  EditSupMin->setText(supText(f.SupMin));
  EditSupMax->setText(supText(f.SupMax));
  {
    const QSignalBlocker b1(SpinSubparcMin), b2(SpinSubparcMax);
    SpinSubparcMax->setMinimum(-1);
    SpinSubparcMin->setValue(f.SubparcMin);
    SpinSubparcMax->setValue(f.SubparcMax);
  }
  {
    const QSignalBlocker b1(DateDepFrom), b2(DateDepTo);
    DateDepFrom->setDate(FiDaysToDate(f.DataDepFrom));
    DateDepTo->setDate(FiDaysToDate(f.DataDepTo));
  }
  const std::pair<const char*, const TLstBool*> lists[] = {
      {"TipCatFol", &f.LstBoolTipCatFol}, {"ImobGen", &f.LstBoolImobGen}, {"TipPers", &f.LstBoolTipPers},
      {"PersGen", &f.LstBoolPersGen},     {"DeedTip", &f.LstBoolDeedTip}, {"DeedGen", &f.LstBoolDeedGen},
      {"RegTip", &f.LstBoolRegTip},       {"ModDob", &f.LstBoolModDob},   {"RegGen", &f.LstBoolRegGen},
      {"DosGen", &f.LstBoolDosGen},       {"ContestGen", &f.LstBoolContestGen}};
  for (const auto& [key, l] : lists) FiLstBoolToCheckList(*l, CheckList(QString::fromLatin1(key)));
  FPolySelGrfFilter = f.PolySelGrf;
  SetSelGrfType(f.SelGrfType);
  (f.LogConditAND ? RadioLogicAnd : RadioLogicOr)->setChecked(true);
  CheckBoxClearMsgAnt->setChecked(f.ClearMsgAnt);
  CheckBoxKeepFilter->setChecked(f.KeepFilter);
  FillTreeLocStr(lstLocStr, f.LstLocStr);
  if (!IsSystematicMode) {
    FiDisableItem(CheckList("TipPers"), 3);
    FiDisableItem(CheckList("TipPers"), 4);
  } else {
    FiDisableItem(CheckList("TipPers"), 2);
    FiDisableItem(CheckList("DeedTip"), 8);
  }
  FStopSetBtnClearAll = held;
  UpdateAllCounts();
}

void TFormFilterImob::GetFilterFromForm(TFilterImob& f) const {
  f.Clear();
  auto lines = [this](const char* key) {
    const QString t = Memo(QString::fromLatin1(key))->toPlainText();
    return t.isEmpty() ? QStringList() : t.split(u'\n');
  };
  f.LstNrCadIE = lines("LstNrCadIE");
  f.LstNrTarla = lines("LstNrTarla");
  f.InclDerivTarla = CheckBoxInclDerivTarla->isChecked();
  f.LstNrParc = lines("LstNrParc");
  f.InclDerivParc = CheckBoxInclDerivParc->isChecked();
  f.LstNrTitlu = lines("LstNrTitlu");
  f.LstLocStr = GetLstLocStrFromTree();
  f.LstNrPost = lines("LstNrPost");
  f.SupMin = SupValue(EditSupMin);
  f.SupMax = SupValue(EditSupMax);
  f.SubparcMin = SpinSubparcMin->value();
  f.SubparcMax = SpinSubparcMax->value();
  FiCheckListToLstBool(CheckList("TipCatFol"), f.LstBoolTipCatFol);
  FiCheckListToLstBool(CheckList("ImobGen"), f.LstBoolImobGen);
  f.LstIdTeren = lines("LstIdTeren");
  f.LstNrPlns = lines("LstNrPlns");
  f.LstObsLucr = lines("LstObsLucr");
  if (GetCountSelGrf() == 1) {
    f.SelGrfType = uint8_t(GetSelGrfType());
    f.PolySelGrf = FPolySelGrfFilter;
  }
  f.LstPers = lines("LstPers");
  f.IgnorePrenume = CheckBoxIgnorePrenume->isChecked();
  f.LstPersCnpCui = lines("LstPersCnpCui");
  f.LstPersLoc = lines("LstPersLoc");
  f.LstPersStr = lines("LstPersStr");
  f.LstPersNrPost = lines("LstPersNrPost");
  FiCheckListToLstBool(CheckList("TipPers"), f.LstBoolTipPers);
  f.LstPersObs = lines("LstPersObs");
  FiCheckListToLstBool(CheckList("PersGen"), f.LstBoolPersGen);
  f.LstDeedNr = lines("LstDeedNr");
  f.LstDeedAuth = lines("LstDeedAuth");
  FiCheckListToLstBool(CheckList("DeedTip"), f.LstBoolDeedTip);
  f.LstDeedObs = lines("LstDeedObs");
  FiCheckListToLstBool(CheckList("DeedGen"), f.LstBoolDeedGen);
  FiCheckListToLstBool(CheckList("RegTip"), f.LstBoolRegTip);
  f.LstRegDetDr = lines("LstRegDetDr");
  FiCheckListToLstBool(CheckList("ModDob"), f.LstBoolModDob);
  f.LstRegNota = lines("LstRegNota");
  f.LstRegObs = lines("LstRegObs");
  FiCheckListToLstBool(CheckList("RegGen"), f.LstBoolRegGen);
  f.LstNrDosDep = lines("LstNrDosDep");
  f.DataDepFrom = FiDateToDays(DateDepFrom->date());
  f.DataDepTo = FiDateToDays(DateDepTo->date());
  f.LstDosNrIeCfCad = lines("LstDosNrIeCfCad");
  FiCheckListToLstBool(CheckList("DosGen"), f.LstBoolDosGen);
  f.LstNrCerRectif = lines("LstNrCerRectif");
  f.LstNrPVsol = lines("LstNrPVsol");
  f.LstObsContest = lines("LstObsContest");
  FiCheckListToLstBool(CheckList("ContestGen"), f.LstBoolContestGen);
  f.LogConditAND = RadioLogicAnd->isChecked();
  f.ClearMsgAnt = CheckBoxClearMsgAnt->isChecked();
  f.KeepFilter = CheckBoxKeepFilter->isChecked();
}

bool TFormFilterImob::ButtonSearchClick() {
  // The memos as the user sees them once they are left: what is stored and
  // searched is what the counts count.
  for (const auto& g : FGroups)
    if (g->memo) CleanMemo(g->memo);
  GetFilterFromForm(FFilterImob);
  TIniFis ini(FiltersVudFile(), false);
  FFilterImob.WriteToIniFile(&ini, FIniSection);
  const bool ok = ini.UpdateFile();
  ini.SetOnlyRead(true);
  if (!ok) {
    // The settings object has told the user; the dialog stays open.
    std::fprintf(stderr, "property criteria not saved: %s\n", qPrintable(ini.FileName()));
    return false;
  }
  accept();
  return true;
}

void TFormFilterImob::ButtonSelGrfClick() {
  const WindowHandle own = BusHandle();
  if (!own) {
    // The CAD answers to the dialog's bus window: without one the outline
    // could never come back, so nothing is asked.
    std::fprintf(stderr, "graphic limit not requested: the dialog is not on the window bus: %s\n",
                 qPrintable(FBusError));
    ShowMsgVUD(0, FiltersText(3487, QString::fromUtf8("Limita grafică nu poate fi preluată din CAD: fereastra "
                                                      "nu a putut fi înregistrată pentru răspunsul lui (%1).")
                                        .arg(FBusError)));
    return;
  }
  if (!GetCadWnd()) CadWindowIsAvailable(own);
  if (!GetCadWnd()) {
    std::fprintf(stderr, "no CAD window for the graphic limit\n");
    ShowMsgVUD(145);
    return;
  }
  const QStringList lines{QString::number(CadLinkMainWindow()), QString::number(own), QStringLiteral("F"),
                          QStringLiteral("T")};
  if (!SaveListWhenFree(&lines, FiltersExchFile(), etUnicode)) return;
  TSendCadCmd cmd(own);
  cmd.WinCadBringToTop();
  cmd.AddCmd(QStringLiteral("+SelEntPoly "));
  cmd.Execute();
}

qint64 TFormFilterImob::OnCopyData(const QString& text, qint64 code) {
  if (text != QLatin1String("POLY_SAVED")) return code;
  FPolySelGrfFilter.Clear();
  TPoly2D poly;
  QString id;
  if (LoadEntPolyFromFile(FiltersExchFile(), false, 0, id, poly) && poly.Count() > 1) FPolySelGrfFilter = poly;
  UpdateSelGrf();
  return code;
}

bool ShowFormFilterImob(QWidget* owner, const QString& iniSection, int mode, const QStringList& lstLocStr,
                        TFilterImob& filter) {
  TFormFilterImob d(owner, mode, iniSection);
  {
    const TIniFis ini(FiltersVudFile(), true);
    TFilterImob stored;
    stored.ReadFromIniFile(&ini, iniSection);
    d.SetFilterToForm(stored, lstLocStr);
  }
  if (RunFiltersDialog(d) != QDialog::Accepted) return false;
  filter.CopyFrom(d.Filter());
  return true;
}

}  // namespace plovit::cadastre::gui
