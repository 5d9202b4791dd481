#include "FormInfoSupl.h"
#include "ShellOpen.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDesktopServices>
#include <QUrl>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CheckSCRowCmds.h"
#include "CodesVUD.h"
#include "DescFav.h"
#include "EditReal.h"
#include "FisUtil.h"
#include "FormCalcTarif.h"
#include "FormPlace.h"
#include "FrmIntCooParc.h"
#include "CooRows.h"
#include "IniFonts.h"
#include "OptVUDShared.h"
#include "ScreenFollow.h"
#include "FrmDlgCheckItem.h"
#include "FrmDlgSelItem.h"
#include "HintWindows.h"
#include "InfoSuplTexts.h"
#include "ModelSettings.h"
#include "OptVUDWork.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "PersIdVUD.h"
#include "PersonList.h"
#include "ProgramPaths.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"
#include "WorkRecord.h"
#include "CellEditor.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

int InfoSuplTabToOpen = -1;
bool InfoSuplModalOpen = false;

namespace {

QString Tx(const char* s) { return QString::fromUtf8(s); }

// The study zone in the coordinates dialog of a parcel: a temporary parcel
// drawn in magenta, named "Zona studiată", its point numbers editable and
// allowed twice, no extent panel; the points come back on "Ok".
bool EditZoneInCooDialog(QWidget* owner, frame::TPlovCfgFile* cfg, TLstParcPoint& points) {
  TParcela zone;
  zone.LoadFromLstPoint(points, true, 0, 0xFF00FF);
  struct TRestoreParcel {
    TParcela* saved;
    ~TRestoreParcel() { ParcelaCoo = saved; }
  } restoreParcel{ParcelaCoo};
  ParcelaCoo = &zone;
  const QString name = QString::fromUtf8("Zona studiată");
  bool modified = false;
  if (!ShowFormIntCooParcEdit(owner, cfg, &name, true, false, false, modified)) return false;
  points = zone.LstPoint();
  return true;
}

TInfoSuplZoneEditor& ZoneEditor() {
  static TInfoSuplZoneEditor e = EditZoneInCooDialog;
  return e;
}

const char* const kInfoSuplSection = "FormInfoSuplLucr setting";

QString InfoSuplIni() {
  if (!InfoSuplFiles().iniFile.isEmpty()) return InfoSuplFiles().iniFile;
  return frame::DerivePaths(QCoreApplication::applicationFilePath()).iniFileName;
}

QString InfoSuplExch() {
  if (!InfoSuplFiles().exchFile.isEmpty()) return InfoSuplFiles().exchFile;
  return frame::DerivePaths(QCoreApplication::applicationFilePath()).exchFileName;
}

QString InfoSuplProgDir() {
  if (!InfoSuplFiles().progDir.isEmpty()) return InfoSuplFiles().progDir;
  return QCoreApplication::applicationDirPath();
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLen, bool digits = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  if (maxLen > 0) e->setMaxLength(maxLen);
  if (digits) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  return e;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(true);
  c->addItems(items);
  c->setCurrentIndex(-1);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(20);
  return c;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(QString::fromLatin1(name));
  m->setTabChangesFocus(true);
  m->setMinimumHeight(40);
  return m;
}

QStringList PickList(TCodeTable t) {
  QStringList l;
  for (int i = 0; i < CodeTableSize(t); ++i) l << CodeText(t, i, 0);
  return l;
}

QString ComboTextOf(const QComboBox* c) { return c->currentText(); }
void SetComboTextOf(QComboBox* c, const QString& t) { c->setEditText(t); }

QString MemoTextOf(const QPlainTextEdit* m) { return m->toPlainText(); }
void SetMemoTextOf(QPlainTextEdit* m, const QString& t) { m->setPlainText(t); }

void EnableAll(const QList<QWidget*>& l, bool on) {
  for (QWidget* w : l)
    if (w) w->setEnabled(on);
}

// A grid of data rows under one header row and a numbering column.
TXStringGrid* MakeGrid(QWidget* parent, const char* name, const QStringList& captions, bool editable) {
  auto* g = new TXStringGrid(parent);
  g->setObjectName(QString::fromLatin1(name));
  g->SetColCount(int(captions.size()) + 1);
  g->SetRowCount(2);
  g->SetFixedRows(1);
  g->SetFixedCols(1);
  for (int c = 0; c < captions.size(); ++c) {
    g->SetCells(c + 1, 0, captions[c]);
    // Wide enough for the caption and for a 13-digit code.
    const int code = g->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")) + 12;
    g->SetColWidths(c + 1, std::max({code, 60, g->fontMetrics().horizontalAdvance(captions[c]) + 16}));
  }
  g->SetColWidths(0, 28);
  if (editable) g->Options |= goEditing;
  g->setMinimumHeight(64);
  return g;
}

// The identifier of a document attribute: its default name, replaced by the
// user's name of it in the documentation settings ("GridAttrTextTypes",
// key "Atrib" and the attribute's index) when that section exists.
QString AtribId(const char* name) {
  const QString def = QString::fromLatin1(name);
  const auto defaults = DefaultAtribNames();
  int index = -1;
  for (int i = 0; i < int(defaults.size()); ++i)
    if (defaults[size_t(i)] == def) index = i;
  if (index < 0 || VudIniFileName.isEmpty()) return def;
  const TIniFis ini(VudIniFileName, true);
  const QString sec = QStringLiteral("GridAttrTextTypes");
  if (!ini.SectionExists(sec)) return def;
  const QString v = ini.ReadString(sec, QStringLiteral("Atrib%1").arg(index), def).trimmed();
  return v.isEmpty() ? def : v;
}

QLabel* BuddyLabel(const QString& text, QWidget* parent, QWidget* buddy) {
  auto* l = new QLabel(text, parent);
  l->setBuddy(buddy);
  return l;
}

void NumberRows(TXStringGrid* g) {
  for (int r = 1; r < g->RowCount(); ++r) g->SetCells(0, r, QString::number(r));
}

}  // namespace

TInfoSuplFiles& InfoSuplFiles() {
  static TInfoSuplFiles f;
  return f;
}

void SetInfoSuplZoneEditor(TInfoSuplZoneEditor editor) {
  ZoneEditor() = editor ? std::move(editor) : TInfoSuplZoneEditor(EditZoneInCooDialog);
}

// ---------------------------------------------------------------- building

TInfoSuplPages::TInfoSuplPages(QWidget* parent) : QWidget(parent) {
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  FList = new QListWidget(this);
  FList->setObjectName(QStringLiteral("ListPages"));
  FList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FStack = new QStackedWidget(this);
  h->addWidget(FList);
  h->addWidget(FStack, 1);
  connect(FList, &QListWidget::currentRowChanged, FStack, &QStackedWidget::setCurrentIndex);
}

void TInfoSuplPages::addTab(QWidget* page, const QString& caption) {
  // Every page scrolls rather than being cut when the window is small.
  if (!qobject_cast<QScrollArea*>(page)) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    page = scroll;
  }
  FStack->addWidget(page);
  FList->addItem(caption);
  int w = 0;
  for (int i = 0; i < FList->count(); ++i) w = std::max(w, FList->fontMetrics().horizontalAdvance(FList->item(i)->text()));
  FList->setFixedWidth(w + 2 * FList->frameWidth() + 16);
  if (FList->currentRow() < 0) FList->setCurrentRow(0);
}

int TInfoSuplPages::count() const { return FStack->count(); }
int TInfoSuplPages::currentIndex() const { return FStack->currentIndex(); }
void TInfoSuplPages::setCurrentIndex(int index) { FList->setCurrentRow(index); }
QString TInfoSuplPages::tabText(int index) const { return index >= 0 && index < FList->count() ? FList->item(index)->text() : QString(); }

TFormInfoSupl::TFormInfoSupl(QWidget* owner, bool perRow) : QDialog(owner), FPerRow(perRow) {
  setObjectName(QStringLiteral("FormInfoSupl"));
  // The program's window font, before the pages are built: their notes and
  // grids are made in it and measured with it.
  {
    QFont f = font();
    frame::IniFonts().SetFontToWin(f);
    setFont(f);
  }
  FCtl.perRow = perRow;
  FCtl.atribDescGen = AtribId("DESC_GEN_PREL");
  FCtl.atribDescConstr = AtribId("DESC_CONSTR");
  FCtl.atribDescCFveche = AtribId("DESC_CF_VECHE");
  FCtl.atribDescOper = AtribId("DESC_OPER_MAS");
  FCtl.atribNota = AtribId("NOTA_OB_ACT_IMOB");
  setWindowTitle(IsText(4640, "Informaţii suplimentare despre lucrarea cu numărul ..."));
  setSizeGripEnabled(true);
  auto* v = new QVBoxLayout(this);
  PageControlOpt = new TInfoSuplPages(this);
  PageControlOpt->setObjectName(QStringLiteral("PageControlOpt"));
  const struct {
    QWidget* (TFormInfoSupl::*build)();
    int line;
    const char* caption;
  } pages[] = {{&TFormInfoSupl::BuildLucrare, 4641, "Lucrare"},
               {&TFormInfoSupl::BuildCerInfo, 4642, "Cerere informaţii"},
               {&TFormInfoSupl::BuildDecl, 4643, "Declaraţie"},
               {&TFormInfoSupl::BuildDesc, 4644, "Descriere operaţiuni"},
               {&TFormInfoSupl::BuildPV, 4645, "Proces verbal vecinătate"},
               {&TFormInfoSupl::BuildAct, 4646, "Actualizare"},
               {&TFormInfoSupl::BuildUI, 4647, "Operaţiuni cu UI"},
               {&TFormInfoSupl::BuildRT, 4648, "Recepţie tehnică"},
               {&TFormInfoSupl::BuildRectif, 4649, "Rectificare"},
               {&TFormInfoSupl::BuildCU, 4650, "CU"}};
  for (const auto& p : pages) PageControlOpt->addTab((this->*p.build)(), IsText(p.line, p.caption));
  v->addWidget(PageControlOpt, 1);
  auto* bottom = new QHBoxLayout;
  LabelScaraPAD = new QLabel(this);
  LabelScaraPAD->setVisible(false);
  bottom->addWidget(LabelScaraPAD);
  bottom->addStretch(1);
  ButtonVerif = new QPushButton(IsText(4651, "&Verificare"), this);
  ButtonVerif->setObjectName(QStringLiteral("ButtonVerif"));
  ButtonOK = new QPushButton(IsText(4652, "Ok"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setDefault(true);
  ButtonCancel = new QPushButton(IsText(4653, "Anulaţi"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  bottom->addWidget(ButtonVerif);
  bottom->addWidget(ButtonOK);
  bottom->addWidget(ButtonCancel);
  v->addLayout(bottom);
  connect(ButtonVerif, &QPushButton::clicked, this, [this] { ButtonVerifClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { close(); });
  for (int i = 0; i < 3; ++i) RowFiles[size_t(i)]->setVisible(perRow);

  // Placement: the stored rectangle, else the designed size centred.
  RestorePlacement();
  {
    const TIniFis ini(InfoSuplIni(), true);
    // Column widths, scaled from the resolution they were stored at.
    const int dpi = ini.ReadInteger(QString::fromLatin1(kInfoSuplSection), QStringLiteral("DPI"), 0);
    for (TXStringGrid* g : {GridDenPctUtlDM, GridPropPV, GridVecPV, GridLatPV})
      for (int c = 0; c < g->ColCount(); ++c) {
        const int w = ini.ReadInteger(QString::fromLatin1(kInfoSuplSection), g->objectName() + QString::number(c), 0);
        if (w > 0 && w < 4000) g->SetColWidths(c, dpi > 0 ? w * logicalDpiX() / dpi : w);
      }
  }
  {
    const TIniFis ini(InfoSuplIni(), true);
    for (int k = tdtDescGen; k <= tdtDescMas; ++k) FFavCount[size_t(k - 1)] = DescFavCount(&ini, TDescType(k));
  }
  UpdateFavButtons();
  // Cut texts show whole as hints, recomputed on every change.
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    // Not the edits inside combo boxes, spin boxes and date pickers.
    if (!e->parentWidget() || qobject_cast<QComboBox*>(e->parentWidget()) ||
        qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
      continue;
    FLongHinted << e;
    connect(e, &QLineEdit::textChanged, this, [this, e] { LongTextHint(e); });
  }
  for (QComboBox* c : findChildren<QComboBox*>()) {
    if (c == EditInscr[oitNotare]) continue;  // its own hint (UpdateNotaHint)
    FLongHinted << c;
    connect(c, &QComboBox::currentTextChanged, this, [this, c] { LongTextHint(c); });
  }
  for (QWidget* w : FLongHinted) w->setProperty("plainHint", w->toolTip());
  if (InfoSuplTabToOpen >= 0) SelectTab(InfoSuplTabToOpen);
  FBus = BusWindow::Register(QStringLiteral("TFormInfoSupl"), windowTitle(), &FBusError);
  if (!FBus) std::fprintf(stderr, "supplementary-information dialog not on the window bus: %s\n", qPrintable(FBusError));
  if (FBus) FBus->SetHandler([this](const CopyDataMessage& m) -> qint64 { return OnCopyData(m.text, qint64(m.code)); });
}

TFormInfoSupl::~TFormInfoSupl() {
  // The window hides as its widgets go, and a line edit losing the focus then
  // would report its edit to the window's members already destroyed.
  for (QLineEdit* e : findChildren<QLineEdit*>()) QObject::disconnect(e, nullptr, this, nullptr);
}

QToolButton* TFormInfoSupl::ClipButton(QWidget* parent, TInfoSuplCtl::TSubRec k) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QStringLiteral("ButtonClip%1").arg(int(k)));
  b->setText(IsText(4654, "Memorie"));
  b->setPopupMode(QToolButton::InstantPopup);
  auto* m = new QMenu(b);
  QAction* cut = m->addAction(IsText(4655, "Decupaţi"));
  QAction* copy = m->addAction(IsText(4656, "Copiaţi"));
  QAction* paste = m->addAction(IsText(4657, "Inseraţi"));
  connect(m, &QMenu::aboutToShow, this, [this, k, cut, copy, paste] {
    FromControls();
    const bool has = FCtl.SubHasValue(k);
    cut->setEnabled(has);
    copy->setEnabled(has);
    static const char16_t* const formats[4] = {kClipFormatInfoDM, kClipFormatInfoPV, kClipFormatInfoUI1,
                                               kClipFormatInfoRT};
    paste->setEnabled(ClipboardHasFormat(RegisterClipboardFormat(QString::fromUtf16(formats[int(k)]))) ||
                      ClipboardHasText());
  });
  connect(cut, &QAction::triggered, this, [this, k] { CopySub(k, true); });
  connect(copy, &QAction::triggered, this, [this, k] { CopySub(k, false); });
  connect(paste, &QAction::triggered, this, [this, k] { PasteSub(k); });
  b->setMenu(m);
  return b;
}

// The object of the registration: a box and a text per kind.
QGroupBox* TFormInfoSupl::BuildInscrGroup(QWidget* page, QVBoxLayout* v) {
  auto* gInscr = new QGroupBox(IsText(4660, "Obiectul înscrierii"), page);
  gInscr->setObjectName(QStringLiteral("GroupInscr"));
  auto* gi = new QGridLayout(gInscr);
  const char* captions[kObiectInscrCount] = {"Intabularea:", "Înscrierea provizorie:", "Notarea:", "Radierea:",
                                            "Îndreptarea erorii materiale:"};
  const QStringList lists[4] = {PickList(ctInscrRight), PickList(ctInscrRight), PickList(ctInscrNote),
                                PickList(ctInscrDel)};
  for (int i = 0; i < kObiectInscrCount; ++i) {
    CheckInscr[size_t(i)] = new QCheckBox(IsText(4661 + i, captions[i]), gInscr);
    CheckInscr[size_t(i)]->setObjectName(QStringLiteral("CheckInscr%1").arg(i));
    if (i < 4) {
      auto* c = MakeCombo(gInscr, "", lists[i]);
      c->setObjectName(QStringLiteral("ComboInscr%1").arg(i));
      c->lineEdit()->setMaxLength(2048);
      if (i == oitNotare) connect(c, &QComboBox::editTextChanged, this, [this] { UpdateNotaHint(); });
      EditInscr[size_t(i)] = c;
    } else {
      EditInscr[size_t(i)] = MakeEdit(gInscr, "EditInscr4", 2048);
    }
    gi->addWidget(CheckInscr[size_t(i)], i, 0);
    gi->addWidget(EditInscr[size_t(i)], i, 1);
    connect(CheckInscr[size_t(i)], &QCheckBox::toggled, this, [this] { ApplyInnerEnabling(); });
  }
  gi->setColumnStretch(1, 1);
  GroupInscr = {gInscr};
  v->addWidget(gInscr);
  return gInscr;
}

// The remark on the property and its reason.
QGroupBox* TFormInfoSupl::BuildObsGroup(QWidget* page, QVBoxLayout* v) {
  auto* gObs = new QGroupBox(IsText(4666, "Observaţii despre imobil"), page);
  gObs->setObjectName(QStringLiteral("GroupObs"));
  auto* go = new QGridLayout(gObs);
  CheckObs = new QCheckBox(IsText(4667, "Observaţia:"), gObs);
  CheckObs->setObjectName(QStringLiteral("CheckObs"));
  ComboObs = MakeCombo(gObs, "ComboObs", PickList(ctObsImob));
  ComboObs->setToolTip(Tx("Atribut asociat: ") + AtribId("OBS_DESPRE_IMOB"));
  LabelObsMotiv = new QLabel(IsText(4668, "Motivul notării observaţiei:"), gObs);
  ComboObsMotiv = MakeCombo(gObs, "ComboObsMotiv", PickList(ctObsMotiv));
  ComboObsMotiv->setToolTip(Tx("Atribut asociat: ") + AtribId("MOTIV_OBS_IMOB"));
  go->addWidget(CheckObs, 0, 0);
  go->addWidget(ComboObs, 0, 1);
  go->addWidget(LabelObsMotiv, 1, 0);
  go->addWidget(ComboObsMotiv, 1, 1);
  go->setColumnStretch(1, 1);
  connect(CheckObs, &QCheckBox::toggled, this, [this] { ApplyInnerEnabling(); });
  connect(ComboObs, &QComboBox::editTextChanged, this, [this] { ApplyInnerEnabling(); });
  GroupObs = {gObs};
  v->addWidget(gObs);
  return gObs;
}

// The neighbours at the four cardinal points.
QGroupBox* TFormInfoSupl::BuildVecGroup(QWidget* page) {
  auto* gVec = new QGroupBox(IsText(4669, "Vecinătăţi parcelă la"), page);
  gVec->setObjectName(QStringLiteral("GroupVec"));
  auto* gv = new QGridLayout(gVec);
  EditNord = MakeEdit(gVec, "EditNord", 256);
  EditSud = MakeEdit(gVec, "EditSud", 256);
  EditVest = MakeEdit(gVec, "EditVest", 256);
  EditEst = MakeEdit(gVec, "EditEst", 256);
  const struct {
    QLineEdit* e;
    int line;
    const char* cap;
    const char* atrib;
    int row, col;
  } vec[] = {{EditNord, 4670, "&Nord", "VEC_NORD", 0, 1}, {EditVest, 4671, "&Vest", "VEC_VEST", 1, 0},
             {EditEst, 4672, "&Est", "VEC_EST", 1, 2}, {EditSud, 4673, "&Sud", "VEC_SUD", 2, 1}};
  for (const auto& x : vec) {
    auto* box = new QWidget(gVec);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    auto* l = new QLabel(IsText(x.line, x.cap), box);
    l->setBuddy(x.e);
    h->addWidget(l);
    h->addWidget(x.e, 1);
    x.e->setToolTip(Tx("Atribut asociat: ") + AtribId(x.atrib));
    gv->addWidget(box, x.row, x.col);
  }
  ButtonSelVec = new QPushButton(IsText(4674, "Selectaţi textele din desenul CAD"), gVec);
  ButtonSelVec->setObjectName(QStringLiteral("ButtonSelVec"));
  gv->addWidget(ButtonSelVec, 3, 1);
  connect(ButtonSelVec, &QPushButton::clicked, this, [this] { ButtonSelVecClick(); });
  return gVec;
}

// The contract, the services and the page count, with their buttons.
void TFormInfoSupl::BuildContrGroup(QWidget* page, QVBoxLayout* v) {
  auto* gContr = new QGroupBox(IsText(4675, "Contract / angajament de prestări servicii"), page);
  auto* gc = new QGridLayout(gContr);
  EditNrContrServ = MakeEdit(gContr, "EditNrContrServ", 12);
  EditNrContrServ->setToolTip(Tx("Atribut asociat: ") + AtribId("NR_CONTR_SERV"));
  DateContrServ = new QDateEdit(gContr);
  DateContrServ->setObjectName(QStringLiteral("DateContrServ"));
  DateContrServ->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  DateContrServ->setCalendarPopup(true);
  DateContrServ->setToolTip(Tx("Atribut asociat: ") + AtribId("DATA_CONTR_SERV"));
  EditTermenZile = MakeEdit(gContr, "EditTermenZile", 12, true);
  EditTermenZile->setToolTip(Tx("Atribut asociat: ") + AtribId("TERMEN_CONTR_SERV"));
  ButtonLastContr = new QToolButton(gContr);
  ButtonLastContr->setObjectName(QStringLiteral("ButtonLastContr"));
  ButtonLastContr->setText(QStringLiteral("L"));
  ButtonLastContr->setToolTip(IsText(4676, "Preia datele de la ultima lucrare salvată"));
  auto* lNr = new QLabel(IsText(4677, "N&umărul"), gContr);
  lNr->setBuddy(EditNrContrServ);
  gc->addWidget(lNr, 0, 0);
  gc->addWidget(EditNrContrServ, 0, 1);
  auto* lData = new QLabel(IsText(4678, "D&ata"), gContr);
  lData->setBuddy(DateContrServ);
  gc->addWidget(lData, 0, 2);
  gc->addWidget(DateContrServ, 0, 3);
  auto* lTerm = new QLabel(IsText(4679, "Termen de execuţie"), gContr);
  lTerm->setBuddy(EditTermenZile);
  gc->addWidget(lTerm, 0, 4);
  gc->addWidget(EditTermenZile, 0, 5);
  auto* lZile = new QLabel(IsText(4680, "zile"), gContr);
  lZile->setBuddy(EditTermenZile);
  gc->addWidget(lZile, 0, 6);
  gc->addWidget(ButtonLastContr, 0, 7);
  EditCodServRGI = MakeEdit(gContr, "EditCodServRGI", 32);
  EditCodServRGI->setToolTip(Tx("Atribut asociat: ") + AtribId("COD_SERV_RGI"));
  EditCodServRGI->installEventFilter(this);
  EditSumaServRGI = MakeEdit(gContr, "EditSumaServRGI", 12);
  EditSumaServRGI->setToolTip(Tx("Atribut asociat: ") + AtribId("SUMA_SERV_RGI"));
  ButtonLastRgi = new QToolButton(gContr);
  ButtonLastRgi->setObjectName(QStringLiteral("ButtonLastRgi"));
  ButtonLastRgi->setText(QStringLiteral("L"));
  ButtonLastRgi->setToolTip(IsText(4676, "Preia datele de la ultima lucrare salvată"));
  ButtonCalcTarif = new QPushButton(IsText(4681, "Calculaţi tariful"), gContr);
  ButtonCalcTarif->setObjectName(QStringLiteral("ButtonCalcTarif"));
  auto* lCod = new QLabel(IsText(4682, "Servicii RGI: C&od"), gContr);
  lCod->setBuddy(EditCodServRGI);
  gc->addWidget(lCod, 1, 0);
  gc->addWidget(EditCodServRGI, 1, 1);
  auto* lSuma = new QLabel(IsText(4683, "Su&ma"), gContr);
  lSuma->setBuddy(EditSumaServRGI);
  gc->addWidget(lSuma, 1, 2);
  gc->addWidget(EditSumaServRGI, 1, 3);
  gc->addWidget(ButtonCalcTarif, 1, 4, 1, 2);
  gc->addWidget(ButtonLastRgi, 1, 7);
  auto* tarife = new QToolButton(gContr);
  tarife->setObjectName(QStringLiteral("ButtonTarifeOcpi"));
  tarife->setText(QStringLiteral("PDF"));
  tarife->setToolTip(IsText(4689, "Deschideţi fişierul cu tarifele serviciilor furnizate de OCPI"));
  gc->addWidget(tarife, 1, 6);
  connect(tarife, &QToolButton::clicked, this, [] {
    const QString pdf = QDir(InfoSuplProgDir()).filePath(QStringLiteral("Tarife_servicii_OCPI.pdf"));
    if (!QFileInfo::exists(pdf)) {
      std::fprintf(stderr, "%s is missing\n", qPrintable(pdf));
      ShowMsgVUD(100, pdf);
      return;
    }
    plovit::OpenLocalPath(pdf);
  });
  EditNrTotPagDoc = MakeEdit(gContr, "EditNrTotPagDoc", 12, true);
  EditNrTotPagDoc->setToolTip(Tx("Atribut asociat: ") + AtribId("NR_TOT_PAG_DOC"));
  auto* lPag = new QLabel(IsText(4684, "Numărul &total de pagini documentaţie"), gContr);
  lPag->setBuddy(EditNrTotPagDoc);
  gc->addWidget(lPag, 2, 0, 1, 3);
  gc->addWidget(EditNrTotPagDoc, 2, 3);
  v->addWidget(gContr);
  connect(EditNrContrServ, &QLineEdit::textChanged, this, [this] { ApplyInnerEnabling(); });
  connect(ButtonLastContr, &QToolButton::clicked, this, [this] {
    const TIniFis ini(InfoSuplIni(), true);
    const QString sec = QString::fromUtf16(kContrServSection);
    const QString nr = ini.ReadString(sec, QStringLiteral("NrContrServ"), QString());
    if (nr.isEmpty()) return;
    EditNrContrServ->setText(nr);
    const QDate d = QDate::fromString(ini.ReadString(sec, QStringLiteral("DataContrServ"), QString()),
                                      QStringLiteral("dd.MM.yyyy"));
    DateContrServ->setDate(d.isValid() ? d : QDate::currentDate());
    EditTermenZile->setText(ini.ReadString(sec, QStringLiteral("TermenZile"), QString()));
  });
  connect(ButtonLastRgi, &QToolButton::clicked, this, [this] {
    const TIniFis ini(InfoSuplIni(), true);
    const QString sec = QString::fromUtf16(kContrServSection);
    EditCodServRGI->setText(ini.ReadString(sec, QStringLiteral("CodServRGI"), QString()));
    EditSumaServRGI->setText(ini.ReadString(sec, QStringLiteral("SumaServRGI"), QString()));
  });
  connect(ButtonCalcTarif, &QPushButton::clicked, this, [this] {
    QString codes = EditCodServRGI->text();
    double total = 0;
    if (!ShowFormCalcTarif(this, codes, total)) return;
    EditCodServRGI->setText(codes);
    EditSumaServRGI->setText(RealToStrFix(total, 0));
  });
}

// The scanned files of a table row.
void TFormInfoSupl::BuildFileRows(QWidget* page, QVBoxLayout* v) {
  const char* fileCaps[3] = {"Fişierul cu dovada achitării tarifului", "Fişierul cu certificatul fiscal",
                             "Fişierul cu alte acte adiţionale"};
  const char* fileNames[3] = {"EditFileDovAchit", "EditFileCertifFisc", "EditFileAlteActe"};
  std::array<QLabel*, 3> fileLabels{};
  for (int i = 0; i < 3; ++i) {
    auto* row = new QWidget(page);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    fileLabels[size_t(i)] = new QLabel(IsText(4685 + i, fileCaps[i]), row);
    h->addWidget(fileLabels[size_t(i)]);
    EditFiles[size_t(i)] = MakeEdit(row, fileNames[i], 0);
    // Characters a file name cannot hold are refused; "/" separates the folders.
    EditFiles[size_t(i)]->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"*<>?|]*")), EditFiles[size_t(i)]));
    h->addWidget(EditFiles[size_t(i)], 1);
    RowFiles[size_t(i)] = row;
    BuildFileRow(i, h);
    v->addWidget(row);
  }
  // The three rows' edits start at one column.
  int labelWidth = 0;
  for (QLabel* l : fileLabels) labelWidth = std::max(labelWidth, l->sizeHint().width());
  for (QLabel* l : fileLabels) l->setMinimumWidth(labelWidth);
  FFileLabels = fileLabels;
}

QWidget* TFormInfoSupl::BuildLucrare() {
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  QGroupBox* gInscr = BuildInscrGroup(page, v);  // the object of the registration
  QGroupBox* gObs = BuildObsGroup(page, v);      // the remark on the property
  QGroupBox* gVec = BuildVecGroup(page);         // the neighbours
  // The three boxes' menu pastes the four neighbours from the clipboard.
  for (QGroupBox* g : {gInscr, gObs, gVec}) {
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& at) {
      QMenu m;
      QAction* ins = m.addAction(IsText(4657, "Inseraţi"));
      ins->setEnabled(PasteVecEnabled());
      if (m.exec(g->mapToGlobal(at)) == ins) PasteVec();
    });
  }
  v->addWidget(gVec);
  BuildContrGroup(page, v);  // the contract, the services, the page count
  BuildFileRows(page, v);    // the scanned files
  v->addStretch(1);
  scroll->setWidget(page);
  return scroll;
}

QWidget* TFormInfoSupl::BuildCerInfo() {
  auto* page = new QWidget(this);
  auto* g = new QGridLayout(page);
  CheckComplCerInfo =
      new QCheckBox(IsText(4690, "Completează fişierul model cu cererea de solicitare informaţii (Anexa nr. 12)"), page);
  CheckComplCerInfo->setObjectName(QStringLiteral("CheckComplCerInfo"));
  EditNrCerSolInfo = MakeEdit(page, "EditNrCerSolInfo", 12);
  EditNrCerSolInfo->setToolTip(Tx("Atribut asociat: ") + AtribId("CER_SOL_INFO"));
  DateCerSolInfo = new QDateEdit(page);
  DateCerSolInfo->setObjectName(QStringLiteral("DateCerSolInfo"));
  DateCerSolInfo->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  DateCerSolInfo->setCalendarPopup(true);
  DateCerSolInfo->setToolTip(Tx("Atribut asociat: ") + AtribId("CER_SOL_INFO"));
  EditCodRgiCerInfo = MakeEdit(page, "EditCodRgiCerInfo", 32);
  EditCodRgiCerInfo->setToolTip(Tx("Atribut asociat: ") + AtribId("COD_RGI_CER_INFO"));
  EditSumaRgiCerInfo = MakeEdit(page, "EditSumaRgiCerInfo", 12);
  EditSumaRgiCerInfo->setToolTip(Tx("Atribut asociat: ") + AtribId("SUMA_RGI_CER_INFO"));
  MemoObiectCerInfo = MakeMemo(page, "MemoObiectCerInfo");
  MemoObiectCerInfo->setPlaceholderText(Tx("Exemplu:\nPrin prezenta vă solicit ..."));
  g->addWidget(CheckComplCerInfo, 0, 0, 1, 4);
  g->addWidget(BuddyLabel(IsText(4691, "Număru&l"), page, EditNrCerSolInfo), 1, 0);
  g->addWidget(EditNrCerSolInfo, 1, 1);
  g->addWidget(BuddyLabel(IsText(4692, "&Data"), page, DateCerSolInfo), 1, 2);
  g->addWidget(DateCerSolInfo, 1, 3);
  g->addWidget(BuddyLabel(IsText(4693, "Cod &RGI"), page, EditCodRgiCerInfo), 2, 0);
  g->addWidget(EditCodRgiCerInfo, 2, 1);
  g->addWidget(BuddyLabel(IsText(4694, "Sum&a"), page, EditSumaRgiCerInfo), 2, 2);
  g->addWidget(EditSumaRgiCerInfo, 2, 3);
  g->addWidget(BuddyLabel(IsText(4695, "O&biectul cererii de informaţii"), page, MemoObiectCerInfo), 3, 0, 1, 4);
  g->addWidget(MemoObiectCerInfo, 4, 0, 1, 4);
  g->setRowStretch(4, 1);
  connect(CheckComplCerInfo, &QCheckBox::toggled, this, [this] { ApplyInnerEnabling(); });
  connect(EditNrCerSolInfo, &QLineEdit::textChanged, this, [this] { ApplyInnerEnabling(); });
  return page;
}

QWidget* TFormInfoSupl::BuildDecl() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  v->addWidget(new QLabel(IsText(4696, "Selectaţi declaraţiile din anexa cu declaraţia pe propria raspundere a titularilor"),
                          page));
  ListDecl = new QListWidget(page);
  ListDecl->setObjectName(QStringLiteral("ListDecl"));
  ListDecl->setWordWrap(true);
  const char* items[kObiectDeclCount] = {
      "am indicat persoanei autorizate limitele şi vecinii imobilului, în vederea întocmirii documentaţiei cadastrale;",
      "am fost informat(ă) şi solicit înscrierea în evidenţele de cadastru şi carte funciară a suprafeţei rezultate din "
      "măsurători de ..., comunicată de persoana autorizată;",
      "am fost informat(ă) şi sunt de acord cu poziţionarea incertă a imobilului şi a consecinţelor ce decurg din acest lucru;",
      "am adus la cunoştinţa tuturor proprietarilor informaţiile mai sus menţionate, aceştia fiind de acord cu întocmirea "
      "documentaţiei şi înregistrarea ei la OCPI;",
      "imobilul nu se află în litigiu / se află în litigiu - cu imobilul ID ..........., nr. dosar ..........., instanţa "
      "..........., obiect ..........."};
  for (const char* t : items) {
    auto* it = new QListWidgetItem(Tx(t), ListDecl);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
    it->setToolTip(Tx(t));
  }
  v->addWidget(ListDecl, 1);
  auto* note = new QLabel(IsText(4697, "Notă: Sunt preluate doar bifările în ordine de la 1 la 5, textele câmpurilor de "
                                       "mai sus sunt ignorate"),
                          page);
  note->setWordWrap(true);
  v->addWidget(note);
  return page;
}

QWidget* TFormInfoSupl::BuildDesc() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  top->addWidget(ClipButton(page, TInfoSuplCtl::srDM));
  v->addLayout(top);
  const struct {
    QPlainTextEdit** memo;
    const char* name;
    int line;
    const char* cap;
    const char* atrib;
  } memos[] = {{&MemoDescGen, "MemoDescGen", 4700,
                "&Descrierea generală a operaţiunilor efectuate în faza de documentare a lucrării, localizarea şi "
                "identificarea imobilului, descrierea construcţiei, etc.",
                "DESC_GEN_PREL"},
               {&MemoDescConstr, "MemoDescConstr", 4701, "Descrierea &construcţiilor imobilului", "DESC_CONSTR"},
               {&MemoDescCFveche, "MemoDescCFveche", 4702, "Descriere identificare carte funciară veche / Alte informaţii",
                "DESC_CF_VECHE"}};
  for (int i = 0; i < 4; ++i) {
    auto* head = new QHBoxLayout;
    if (i < 3) {
      *memos[i].memo = MakeMemo(page, memos[i].name);
      (*memos[i].memo)->setToolTip(Tx("Atribut asociat: ") + AtribId(memos[i].atrib));
      auto* l = new QLabel(IsText(memos[i].line, memos[i].cap), page);
      l->setWordWrap(true);
      l->setBuddy(*memos[i].memo);
      head->addWidget(l, 1);
    } else {
      FLabelPct = new QLabel(IsText(4703, "&Puncte utilizate la efectuarea măsurătorilor"), page);
      head->addWidget(FLabelPct, 1);
    }
    ButtonAddFav[size_t(i)] = new QToolButton(page);
    ButtonAddFav[size_t(i)]->setObjectName(QStringLiteral("ButtonAddFav%1").arg(i + 1));
    ButtonAddFav[size_t(i)]->setText(QStringLiteral("+"));
    ButtonLoadFav[size_t(i)] = new QToolButton(page);
    ButtonLoadFav[size_t(i)]->setObjectName(QStringLiteral("ButtonLoadFav%1").arg(i + 1));
    ButtonLoadFav[size_t(i)]->setText(QStringLiteral("..."));
    const TDescType kind = TDescType(i + 1);
    static const char* const addHints[4] = {
        "Adăugaţi descrierea la lista cu descrieri generale favorite",
        "Adăugaţi descrierea la lista cu descrierile construcţiilor favorite",
        "Adăugaţi descrierea identificării carţii funciare vechi la lista cu descrierile favorite",
        "Adăugaţi descrierea la lista cu descrieri operaţiuni favorite"};
    static const char* const loadHints[4] = {
        "Preluaţi o descriere din lista cu descrieri generale favorite",
        "Preluaţi o descriere din lista cu descrierile construcţiilor favorite",
        "Preluaţi o descriere din lista cu descrierile de identificare carţilor funciare vechi favorite",
        "Preluaţi o descriere din lista cu descrieri operaţiuni favorite"};
    ButtonAddFav[size_t(i)]->setToolTip(IsText(4704 + i, addHints[i]));
    ButtonLoadFav[size_t(i)]->setToolTip(IsText(4708 + i, loadHints[i]));
    connect(ButtonAddFav[size_t(i)], &QToolButton::clicked, this, [this, kind] { AddFav(kind); });
    connect(ButtonLoadFav[size_t(i)], &QToolButton::clicked, this, [this, kind] { LoadFav(kind); });
    head->addWidget(ButtonAddFav[size_t(i)]);
    head->addWidget(ButtonLoadFav[size_t(i)]);
    v->addLayout(head);
    if (i < 3) {
      v->addWidget(*memos[i].memo, 1);
      connect(*memos[i].memo, &QPlainTextEdit::textChanged, this, [this] { UpdateFavButtons(); });
    }
  }
  auto* mas = new QHBoxLayout;
  GridDenPctUtlDM = MakeGrid(page, "GridDenPctUtlDM", {IsText(4712, "Denumire punct")}, true);
  GridDenPctUtlDM->setToolTip(Tx("Atribut asociat: ") + AtribId("LST_PCT_UTL_MAS"));
  FLabelPct->setBuddy(GridDenPctUtlDM);
  GridDenPctUtlDM->setMaximumWidth(220);
  GridDenPctUtlDM->OnExit = [this](TXStringGrid*) { UpdateFavButtons(); };
  GridDenPctUtlDM->OnCellTextChanged = [this](TXStringGrid*, int, int, const QString&) { UpdateFavButtons(); };
  mas->addWidget(GridDenPctUtlDM);
  {
    // The points grid's row tools.
    auto* tools = new QVBoxLayout;
    const struct {
      const char* name;
      int line;
      const char* hint;
    } kinds[4] = {{"ButtonAddPct", 4724, "Adăugaţi un rând"},
                  {"ButtonDelPct", 4725, "Ştergeţi rândul"},
                  {"ButtonUpPct", 4736, "Mutaţi rândul în sus"},
                  {"ButtonDownPct", 4737, "Mutaţi rândul în jos"}};
    for (int k = 0; k < 4; ++k) {
      auto* b = new QToolButton(page);
      b->setObjectName(QString::fromLatin1(kinds[k].name));
      b->setToolTip(IsText(kinds[k].line, kinds[k].hint));
      if (k == 0) b->setText(QStringLiteral("+"));
      if (k == 1) b->setText(QStringLiteral("-"));
      if (k == 2) b->setArrowType(Qt::UpArrow);
      if (k == 3) b->setArrowType(Qt::DownArrow);
      tools->addWidget(b);
      connect(b, &QToolButton::clicked, this, [this, k] { PctRowTool(k); });
    }
    tools->addStretch(1);
    mas->addLayout(tools);
  }
  auto* right = new QVBoxLayout;
  MemoDescOper = MakeMemo(page, "MemoDescOper");
  MemoDescOper->setToolTip(Tx("Atribut asociat: ") + AtribId("DESC_OPER_MAS"));
  right->addWidget(BuddyLabel(IsText(4713, "Descrierea &operaţiunilor topo-cadastrale efectuate"), page, MemoDescOper));
  right->addWidget(MemoDescOper, 1);
  connect(MemoDescOper, &QPlainTextEdit::textChanged, this, [this] { UpdateFavButtons(); });
  mas->addLayout(right, 1);
  v->addLayout(mas, 1);
  return page;
}

// The page's title, its page count and clipboard button, the note and the
// owners' grid.
QToolButton* TFormInfoSupl::BuildPVHead(QWidget* page, QVBoxLayout* v) {
  auto* title =
      new QLabel(IsText(4715, "Informaţii despre vecinătăţi necesare întocmirii procesului verbal de vecinătate"), page);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  title->setWordWrap(true);
  auto* top = new QHBoxLayout;
  top->addWidget(title, 1);
  auto* lPag = new QLabel(IsText(4716, "Numărul de pagini"), page);
  top->addWidget(lPag);
  EditNrPagPV = MakeEdit(page, "EditNrPagPV", 12, true);
  EditNrPagPV->setMaximumWidth(60);
  top->addWidget(EditNrPagPV);
  auto* clip = ClipButton(page, TInfoSuplCtl::srPV);
  top->addWidget(clip);
  v->addLayout(top);
  auto* note1 = new QLabel(IsText(4717, "Notă: Informaţiile sunt folosite la completarea procesului verbal de vecinătate "
                                        "pentru operaţiunile cadastrale de prima înregistrare a unui imobil, actualizare "
                                        "date imobil, rectificare hotar, rectificare sau recepţie PAD pentru scrierea "
                                        "titlului de proprietate."),
                           page);
  note1->setWordWrap(true);
  v->addWidget(note1);
  auto* lProp = new QLabel(IsText(4718, "Titulari imobil"), page);
  v->addWidget(lProp);
  GridPropPV = MakeGrid(page, "GridPropPV",
                    {IsText(4719, "Nume / Denumire"), IsText(4720, "Prenume"), IsText(4721, "Calitatea"),
                     QStringLiteral("CNP"), IsText(4722, "CUI / CIF")},
                    false);
  v->addWidget(GridPropPV, 24);
  PagePV = {title, lPag, EditNrPagPV, lProp, GridPropPV};
  return clip;
}

// The neighbours' grid with its tool bar and the bar's events.
void TFormInfoSupl::BuildPVNeighbours(QWidget* page, QVBoxLayout* v) {
  auto* vecHead = new QHBoxLayout;
  auto* lVec = new QLabel(IsText(4723, "&Vecini"), page);
  vecHead->addWidget(lVec, 1);
  auto* addVec = new QToolButton(page);
  addVec->setObjectName(QStringLiteral("ButtonAddVec"));
  addVec->setText(QStringLiteral("+"));
  addVec->setToolTip(IsText(4724, "Adăugaţi un rând"));
  auto* delVec = new QToolButton(page);
  delVec->setObjectName(QStringLiteral("ButtonDelVec"));
  delVec->setText(QStringLiteral("-"));
  delVec->setToolTip(IsText(4725, "Ştergeţi rândul"));
  auto* upVec = new QToolButton(page);
  upVec->setObjectName(QStringLiteral("ButtonUpVec"));
  upVec->setArrowType(Qt::UpArrow);
  upVec->setToolTip(IsText(4736, "Mutaţi rândul în sus"));
  auto* downVec = new QToolButton(page);
  downVec->setObjectName(QStringLiteral("ButtonDownVec"));
  downVec->setArrowType(Qt::DownArrow);
  downVec->setToolTip(IsText(4737, "Mutaţi rândul în jos"));
  vecHead->addWidget(addVec);
  vecHead->addWidget(delVec);
  vecHead->addWidget(upVec);
  vecHead->addWidget(downVec);
  for (auto [button, step] : {std::pair{upVec, -1}, std::pair{downVec, 1}})
    connect(button, &QToolButton::clicked, this, [this, step = step] {
      FromPVGrids();
      const int row = GridVecPV->Row() - 1;
      const int to = row + step;
      if (row < 0 || to < 0 || to >= int(FCtl.pv.pers.size())) return;
      FCtl.pv.MovePers(row, to);
      ShowPV();
      GridVecPV->SetRow(to + 1);
    });
  v->addLayout(vecHead);
  GridVecPV = MakeGrid(page, "GridVecPV",
                   {IsText(4719, "Nume / Denumire"), IsText(4720, "Prenume"), IsText(4721, "Calitatea"),
                    QStringLiteral("CNP"), IsText(4722, "CUI / CIF"), IsText(4726, "Observaţii")},
                   true);
  lVec->setBuddy(GridVecPV);
  v->addWidget(GridVecPV, 38);
  connect(addVec, &QToolButton::clicked, this, [this] {
    FromPVGrids();
    const int at = std::max(0, GridVecPV->Row());
    FCtl.pv.AddPers(std::min(at, int(FCtl.pv.pers.size())));
    ShowPV();
  });
  connect(delVec, &QToolButton::clicked, this, [this] {
    FromPVGrids();
    const int row = GridVecPV->Row() - 1;
    if (row < 0 || row >= int(FCtl.pv.pers.size())) return;
    if (!FCtl.pv.pers[size_t(row)].IsEmpty() && AskQ(302, QString(), false) != 6) return;
    FCtl.pv.DeletePers(row);
    ShowPV();
  });
  PagePV << lVec << addVec << delVec << upVec << downVec << GridVecPV;
}

// The sides' grid with its tool bar and the bar's events.
void TFormInfoSupl::BuildPVSides(QWidget* page, QVBoxLayout* v) {
  auto* latHead = new QHBoxLayout;
  auto* lLat = new QLabel(IsText(4727, "&Descrierea laturilor vecinătăţilor"), page);
  latHead->addWidget(lLat, 1);
  ButtonPickVec = new QPushButton(IsText(4728, "Editaţi vecinii ..."), page);
  ButtonPickVec->setObjectName(QStringLiteral("ButtonPickVec"));
  auto* addLat = new QToolButton(page);
  addLat->setObjectName(QStringLiteral("ButtonAddLat"));
  addLat->setText(QStringLiteral("+"));
  addLat->setToolTip(IsText(4724, "Adăugaţi un rând"));
  auto* delLat = new QToolButton(page);
  delLat->setObjectName(QStringLiteral("ButtonDelLat"));
  delLat->setText(QStringLiteral("-"));
  delLat->setToolTip(IsText(4725, "Ştergeţi rândul"));
  auto* upLat = new QToolButton(page);
  upLat->setObjectName(QStringLiteral("ButtonUpLat"));
  upLat->setArrowType(Qt::UpArrow);
  upLat->setToolTip(IsText(4736, "Mutaţi rândul în sus"));
  auto* downLat = new QToolButton(page);
  downLat->setObjectName(QStringLiteral("ButtonDownLat"));
  downLat->setArrowType(Qt::DownArrow);
  downLat->setToolTip(IsText(4737, "Mutaţi rândul în jos"));
  latHead->addWidget(ButtonPickVec);
  latHead->addWidget(addLat);
  latHead->addWidget(delLat);
  latHead->addWidget(upLat);
  latHead->addWidget(downLat);
  for (auto [button, step] : {std::pair{upLat, -1}, std::pair{downLat, 1}})
    connect(button, &QToolButton::clicked, this, [this, step = step] {
      FromPVGrids();
      const int row = GridLatPV->Row() - 1;
      const int to = row + step;
      if (row < 0 || to < 0 || to >= int(FCtl.pv.sides.size()) || row >= int(FCtl.pv.sides.size())) return;
      std::swap(FCtl.pv.sides[size_t(row)], FCtl.pv.sides[size_t(to)]);
      ShowSides();
      GridLatPV->SetRow(to + 1);
    });
  v->addLayout(latHead);
  GridLatPV = MakeGrid(page, "GridLatPV",
                   {IsText(4729, "De la punctul"), IsText(4730, "La punctul"), IsText(4731, "Lungimea (m)"),
                    IsText(4732, "Felul materializării limitei de proprietate"), IsText(4733, "Vecin"),
                    IsText(4734, "Nr.top/nr.cad./str. nr.tarla nr.parc./IE"), IsText(4726, "Observaţii")},
                   true);
  lLat->setBuddy(GridLatPV);
  // The two point columns choose among the labels of the parcel's points.
  for (int c : {1, 2}) {
    FPointEditors[size_t(c - 1)] = new TComboCellEditor(this);
    FPointEditors[size_t(c - 1)]->SetStyle(csDropDownList);
    GridLatPV->Columns(c)->SetEditor(FPointEditors[size_t(c - 1)]);
    FPointEditors[size_t(c - 1)]->OnExitEdit = [this](QObject*, int, int, int, bool, QString&) {
      QTimer::singleShot(0, this, [this] { RefreshSidePoints(); });
    };
  }
  GridLatPV->Columns(3)->SetLockedForChanges(true);
  GridLatPV->Columns(5)->SetLockedForChanges(true);
  v->addWidget(GridLatPV, 38);
  connect(addLat, &QToolButton::clicked, this, [this] {
    FromPVGrids();
    const int at = std::clamp(GridLatPV->Row(), 0, int(FCtl.pv.sides.size()));
    FCtl.pv.sides.insert(FCtl.pv.sides.begin() + at, TPVEdit::Side());
    ShowPV();
  });
  connect(delLat, &QToolButton::clicked, this, [this] {
    FromPVGrids();
    const int row = GridLatPV->Row() - 1;
    if (row < 0 || row >= int(FCtl.pv.sides.size())) return;
    if (!FCtl.pv.sides[size_t(row)].IsEmpty() && AskQ(302, QString(), false) != 6) return;
    FCtl.pv.sides.erase(FCtl.pv.sides.begin() + row);
    ShowPV();
  });
  connect(ButtonPickVec, &QPushButton::clicked, this, [this] { PickNeighbours(); });
  PagePV << lLat << ButtonPickVec << addLat << delLat << upLat << downLat << GridLatPV;
}

// The grids' events: the cells' texts, the selection and leaving the grid.
void TFormInfoSupl::ConnectPVGrids() {
  GridVecPV->OnCellTextChanged = [this](TXStringGrid*, int, int, const QString&) {
    if (!FFilling) FromPVGrids();
  };
  GridLatPV->OnCellTextChanged = [this](TXStringGrid*, int, int, const QString&) {
    if (!FFilling) RefreshSidePoints();
  };
  GridVecPV->OnCellSelected = [this](TXStringGrid*, int col, int row) {
    const QPoint left = FVecCell;
    FVecCell = QPoint(col, row);
    if (!FFilling && left != FVecCell) VecCellLeft(left.x(), left.y());
  };
  GridVecPV->OnExit = [this](TXStringGrid*) {
    VecCellLeft(FVecCell.x(), FVecCell.y());
    // The cells' rules when they are left.
    if (FFilling) return;
    FromPVGrids();
    for (TVecPers& p : FCtl.pv.pers) {
      p.Nume = NormalizeNumeVec(p.Nume);
      p.Prenume = NormalizePrenume(p.Prenume, FCtl.pv.chPrenume);
      p.Cnp = p.Cnp.trimmed();
      p.Cui = p.Cui.trimmed();
    }
    ShowPV();
  };
}

QWidget* TFormInfoSupl::BuildPV() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  QToolButton* clip = BuildPVHead(page, v);  // title, page count, owners
  BuildPVNeighbours(page, v);                // the neighbours
  BuildPVSides(page, v);                     // the sides
  auto* note2 = new QLabel(IsText(4735, "Notă: În cazul în care nu cunoaşteţi proprietarii vecini lăsaţi rânduri goale "
                                        "atât pentru vecini cât şi pentru laturi."),
                           page);
  note2->setWordWrap(true);
  v->addWidget(note2);
  PagePV << note2 << clip;
  BuildPVMenu();
  ConnectPVGrids();
  return page;
}

QWidget* TFormInfoSupl::BuildAct() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  auto* l = new QLabel(IsText(4738, "Obiectul actualizării imobilului:"), page);
  v->addWidget(l);
  ListObiectAct = new QListWidget(page);
  ListObiectAct->setObjectName(QStringLiteral("ListObiectAct"));
  for (int i = 0; i < kObiectActCount; ++i) {
    auto* it = new QListWidgetItem(ObiectActName(TObiectActType(i)), ListObiectAct);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
  }
  v->addWidget(ListObiectAct, 1);
  auto* gConstr = new QGroupBox(IsText(4739, "Actualizare construcţii"), page);
  auto* hc = new QHBoxLayout(gConstr);
  RadioExtConstr = new QRadioButton(IsText(4740, "extindere construcţii"), gConstr);
  RadioRadConstr = new QRadioButton(IsText(4741, "radiere construcţii"), gConstr);
  hc->addWidget(RadioExtConstr);
  hc->addWidget(RadioRadConstr);
  v->addWidget(gConstr);
  auto* gParc = new QGroupBox(IsText(4742, "Actualizare date parcele"), page);
  auto* hp = new QHBoxLayout(gParc);
  CheckActFol = new QCheckBox(IsText(4743, "actualizare categorii de folosinţă"), gParc);
  CheckActDest = new QCheckBox(IsText(4744, "actualizare destinaţii teren"), gParc);
  hp->addWidget(CheckActFol);
  hp->addWidget(CheckActDest);
  v->addWidget(gParc);
  auto* head = new QHBoxLayout;
  auto* lAlte = new QLabel(IsText(4745, "Obiecte referitoare la alte informaţii tehnice cu privire la imobil:"), page);
  head->addWidget(lAlte, 1);
  ButtonAddObiectAct = new QToolButton(page);
  ButtonAddObiectAct->setObjectName(QStringLiteral("ButtonAddObiectAct"));
  ButtonAddObiectAct->setText(QStringLiteral("+"));
  ButtonAddObiectAct->setToolTip(IsText(4746, "Adăugaţi din listă un obiect al actualizării imobilului"));
  head->addWidget(ButtonAddObiectAct);
  v->addLayout(head);
  MemoAlteObiectAct = MakeMemo(page, "MemoAlteObiectAct");
  lAlte->setBuddy(MemoAlteObiectAct);
  v->addWidget(MemoAlteObiectAct, 1);
  PageAct = {page};
  connect(ListObiectAct, &QListWidget::itemChanged, this, [this] {
    ApplyInnerEnabling();
    UpdateNotaHint();
  });
  connect(ButtonAddObiectAct, &QToolButton::clicked, this, [this] {
    TStringList items(QStringList{Tx("- Schimbare număr poştal;"), Tx("- Schimbare proprietar;"),
                                  Tx("- Modificare împrejmuire;")});
    int sel = -1;
    if (ui::DlgSelItemSimple(this, font().family(), Tx("unul din obiecte"), Tx("Selectaţi din listă ..."), items, {}, sel) !=
            1 ||
        sel < 0)
      return;
    const QString line = QStringLiteral("    ") + items.Strings(sel);
    if (!MemoAlteObiectAct->toPlainText().split(u'\n').contains(line)) MemoAlteObiectAct->appendPlainText(line);
  });
  return page;
}

QWidget* TFormInfoSupl::BuildUI() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  auto* clip = ClipButton(page, TInfoSuplCtl::srUI1);
  top->addWidget(clip);
  v->addLayout(top);
  auto* f = new QFormLayout;
  EditLocAmpl = MakeEdit(page, "EditLocAmpl", 1024);
  EditFelApart = MakeEdit(page, "EditFelApart", 1024);
  EditModNrApart = MakeEdit(page, "EditModNrApart", 256);
  EditNrNivBloc = MakeEdit(page, "EditNrNivBloc", 0);
  SpinNrScBloc = new QSpinBox(page);
  SpinNrScBloc->setObjectName(QStringLiteral("SpinNrScBloc"));
  SpinNrScBloc->setRange(0, 100);
  SpinNrBalc = new QSpinBox(page);
  SpinNrBalc->setObjectName(QStringLiteral("SpinNrBalc"));
  SpinNrBalc->setRange(0, 100);
  EditSupBalc = new TEditReal(page);
  EditSupBalc->setObjectName(QStringLiteral("EditSupBalc"));
  EditSupBalc->SetOptValue(QString(), 2, 0, 1e6, 0);
  auto* supBalc = new QWidget(page);
  auto* hs = new QHBoxLayout(supBalc);
  hs->setContentsMargins(0, 0, 0, 0);
  hs->addWidget(EditSupBalc, 1);
  hs->addWidget(new QLabel(QStringLiteral("mp"), supBalc));
  CheckAreDepend = new QCheckBox(IsText(4750, "Apartamentul are alte dependinţe (debara, cămară, vestibul, etc.)"), page);
  MemoObsUI = MakeMemo(page, "MemoObsUI");
  MemoObsUI->setToolTip(Tx("Atribut asociat: ") + AtribId("OBS_UI1"));
  const QString nl = Tx("Folosiţi caracterul \\n pentru a forţa trecerea la o linie nouă de text");
  EditFelApart->setToolTip(nl);
  EditModNrApart->setToolTip(nl);
  f->addRow(IsText(4751, "Locul unde este amplasat blocul în interiorul UAT-ului:"), EditLocAmpl);
  f->addRow(IsText(4752, "Felul apartamentelor din bloc (numărul de camere):"), EditFelApart);
  f->addRow(IsText(4753, "Modul de numerotare a apartamentelor pe scări:"), EditModNrApart);
  f->addRow(IsText(4754, "Descrierea nivelelor blocului:"), EditNrNivBloc);
  f->addRow(IsText(4755, "Numărul de scări a blocului:"), SpinNrScBloc);
  f->addRow(IsText(4756, "Numărul de balcoane a apartamentului:"), SpinNrBalc);
  f->addRow(IsText(4757, "Suprafaţa balconului / balcoanelor:"), supBalc);
  f->addRow(CheckAreDepend);
  f->addRow(IsText(4758, "Observaţii privind situaţia apartamentului (UI):"), MemoObsUI);
  v->addLayout(f, 1);
  PageUI = {page};
  connect(SpinNrBalc, &QSpinBox::valueChanged, this, [this] { ApplyInnerEnabling(); });
  return page;
}

QWidget* TFormInfoSupl::BuildRT() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  auto* clip = ClipButton(page, TInfoSuplCtl::srRT);
  top->addWidget(clip);
  v->addLayout(top);
  auto* f = new QFormLayout;
  ComboTipProi = MakeCombo(page, "ComboTipProi", {"PAC", "PUD", "PUZ", "PUG"});
  ComboTipLucr = MakeCombo(page, "ComboTipLucr",
                       {Tx("Suport topografic ..."), Tx("Documentaţie de autorizare a lucrărilor de construire"),
                        Tx("Documentaţie de autorizare a lucrărilor de desfiinţare")});
  EditObiectLucr = MakeEdit(page, "EditObiectLucr", 2048);
  EditProiInv = MakeEdit(page, "EditProiInv", 256);
  ComboTermenExec = MakeCombo(page, "ComboTermenExec",
                          {"-", "6 luni", "12 luni", "24 luni", "36 luni", "1 an", "2 ani", "3 ani", "5 ani"});
  ComboCalitPers = MakeCombo(page, "ComboCalitPers",
                         {"este proprietar", "nu este proprietar", "sunt proprietari", "nu sunt proprietari"});
  ComboLimGard = MakeCombo(page, "ComboLimGard", {Tx("împrejmuit"), Tx("neîmrejmuit"), Tx("împrejmuit parţial")});
  ComboConstrExist = MakeCombo(page, "ComboConstrExist", {"sunt", "nu sunt"});
  ComboConstrVec = MakeCombo(page, "ComboConstrVec", {"sunt", "nu sunt"});
  EditConstrProi = MakeEdit(page, "EditConstrProi", 2048);
  EditRetExist = MakeEdit(page, "EditRetExist", 512);
  ButtonAddRetea = new QToolButton(page);
  ButtonAddRetea->setObjectName(QStringLiteral("ButtonAddRetea"));
  ButtonAddRetea->setText(QStringLiteral("+"));
  auto* ret = new QWidget(page);
  auto* hr = new QHBoxLayout(ret);
  hr->setContentsMargins(0, 0, 0, 0);
  hr->addWidget(EditRetExist, 1);
  hr->addWidget(ButtonAddRetea);
  f->addRow(IsText(4760, "Tip proiect:"), ComboTipProi);
  f->addRow(IsText(4761, "Tipul lucrării:"), ComboTipLucr);
  f->addRow(IsText(4762, "Obiectul lucrării:"), EditObiectLucr);
  f->addRow(IsText(4763, "Proiectantul investiţiei:"), EditProiInv);
  f->addRow(IsText(4764, "Termenul de execuţie:"), ComboTermenExec);
  f->addRow(IsText(4765, "Calitatea titularului/titularilor:"), ComboCalitPers);
  f->addRow(IsText(4766, "Împejmuire teren:"), ComboLimGard);
  f->addRow(IsText(4767, "Construcţii existente pe teren:"), ComboConstrExist);
  f->addRow(IsText(4768, "Construcţii existente pe terenurile vecine:"), ComboConstrVec);
  f->addRow(IsText(4769, "Construcţiile propuse în proiect:"), EditConstrProi);
  f->addRow(IsText(4770, "Reţele existente în zona studiată:"), ret);
  v->addLayout(f);
  CheckZonaStud = new QCheckBox(IsText(4771, "Lucrarea conţine o zonă studiată"), page);
  CheckZonaStud->setObjectName(QStringLiteral("CheckZonaStud"));
  v->addWidget(CheckZonaStud);
  auto* z = new QHBoxLayout;
  auto* lDescr = new QLabel(IsText(4772, "Descrierea zonei studiate:"), page);
  EditDescrZona = MakeEdit(page, "EditDescrZona", 512);
  lDescr->setBuddy(EditDescrZona);
  z->addWidget(lDescr);
  z->addWidget(EditDescrZona, 1);
  v->addLayout(z);
  auto* zb = new QHBoxLayout;
  ButtonEditZona = new QPushButton(IsText(4773, "Editaţi coordonatele zonei studiate"), page);
  ButtonEditZona->setObjectName(QStringLiteral("ButtonEditZona"));
  ButtonSelZona = new QPushButton(IsText(4774, "Selectaţi o polilinie din desenul CAD"), page);
  ButtonSelZona->setObjectName(QStringLiteral("ButtonSelZona"));
  LabelZonaPct = new QLabel(page);
  LabelZonaPct->setObjectName(QStringLiteral("LabelZonaPct"));
  zb->addWidget(ButtonEditZona);
  zb->addWidget(ButtonSelZona);
  zb->addWidget(LabelZonaPct, 1);
  v->addLayout(zb);
  v->addStretch(1);
  PageRT = {page};
  connect(CheckZonaStud, &QCheckBox::toggled, this, [this] { ApplyInnerEnabling(); });
  connect(ButtonEditZona, &QPushButton::clicked, this, [this] { ButtonEditZonaClick(); });
  connect(ButtonSelZona, &QPushButton::clicked, this, [this] { ButtonSelZonaClick(); });
  ComboTipProi->installEventFilter(this);
  connect(ComboTipProi, &QComboBox::activated, this, [this] {
    const QString t = ComboTipLucr->currentText();
    if (t.contains(QStringLiteral("..."))) {
      QString n = t;
      n.replace(n.indexOf(QStringLiteral("...")), 3, ComboTipProi->currentText());
      ComboTipLucr->setEditText(n);
    }
  });
  connect(ButtonAddRetea, &QToolButton::clicked, this, [this] {
    const QStringList kinds{Tx("reţea de apă"), Tx("reţea de canalizare"), Tx("reţea de gaze"), Tx("reţea electrică"),
                            Tx("reţea de telefonie"), Tx("reţea fibră optică")};
    TStringList items(kinds);
    if (ui::DlgCheckItems(this, font().family(), Tx("tipurile de reţele existente în zona studiată"),
                          Tx("Selectaţi din listă ..."), false, items, false, false, false, true, true, -1, true, false, -1,
                          -1) != 1)
      return;
    QStringList ticked;
    for (int i = 0; i < items.Count(); ++i)
      if (items.Objects(i) == 1) ticked << items.Strings(i);
    QString text;
    for (int i = 0; i < ticked.size(); ++i) {
      if (i > 0) text += i == ticked.size() - 1 ? SepFinEnum : SepEnum;
      text += ticked[i];
    }
    EditRetExist->setText(text);
  });
  return page;
}

QWidget* TFormInfoSupl::BuildRectif() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  auto* head = new QHBoxLayout;
  auto* l = new QLabel(IsText(4776, "Motivul rectificării imobilului:"), page);
  head->addWidget(l, 1);
  ButtonMotivRectif = new QToolButton(page);
  ButtonMotivRectif->setObjectName(QStringLiteral("ButtonMotivRectif"));
  ButtonMotivRectif->setText(QStringLiteral("..."));
  ButtonMotivRectif->setToolTip(IsText(4777, "Alegeţi din listă unul din motive"));
  head->addWidget(ButtonMotivRectif);
  v->addLayout(head);
  MemoMotivRectif = MakeMemo(page, "MemoMotivRectif");
  MemoMotivRectif->setToolTip(Tx("Atribut asociat: ") + AtribId("MOTIV_RECTIF_IMOB"));
  v->addWidget(MemoMotivRectif, 1);
  PageRectif = {page};
  connect(ButtonMotivRectif, &QToolButton::clicked, this, [this] {
    TStringList items(QStringList{Tx("există o suprapunere cu documentaţia nr. .../... conform Convocare nr. .../..."),
                                  Tx("aceasta a fost cerută prin referatul de completare nr. .../..."),
                                  Tx("există o suprapunere reală/virtuală cu nr. cadastral ..."),
                                  Tx("aceasta a fost cerută prin Procesul Verbal nr. .../..."),
                                  Tx("se doreşte integrarea în sistemul Sterografic 1970 în vederea realizării "
                                    "documentaţiei ...")});
    int sel = -1;
    if (ui::DlgSelItemSimple(this, font().family(), Tx("unul din motive"), Tx("Selectaţi din listă ..."), items, {}, sel) ==
            1 &&
        sel >= 0)
      MemoMotivRectif->setPlainText(items.Strings(sel));
  });
  return page;
}

QWidget* TFormInfoSupl::BuildCU() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  auto* g = new QGroupBox(IsText(4780, "Cererea de emitere a certificatului de urbanism sau cererea de emitere a actelor "
                                       "de către primărie"),
                          page);
  auto* gv = new QVBoxLayout(g);
  CheckComplCerCU =
      new QCheckBox(IsText(4781, "Completează fişierul model cu cererea de emitere a certificatului de urbanism"), g);
  CheckComplCerCU->setObjectName(QStringLiteral("CheckComplCerCU"));
  // The longest caption of the dialog wraps rather than widening its page.
  CheckComplCerEA = new TWrapCheckBox(IsText(4782, "Completează fişierul model cu cererea de emitere a actelor de "
                                                   "către primărie (în cazul primăriilor fără serviciu de urbanism)"),
                                      g);
  CheckComplCerEA->setObjectName(QStringLiteral("CheckComplCerEA"));
  gv->addWidget(CheckComplCerCU);
  gv->addWidget(CheckComplCerEA);
  auto* f = new QFormLayout;
  ComboScPlan = MakeCombo(g, "ComboScPlan", {"1:500", "1:1000", "1:2000", "1:5000", "1:10000", "1:25000", "1:50000"});
  EditDescrIdImob = MakeEdit(g, "EditDescrIdImob", 0);
  f->addRow(IsText(4783, "Scara planului topografic / cadastral"), ComboScPlan);
  f->addRow(IsText(4784, "Descriere identificare imobil (dacă este cazul)"), EditDescrIdImob);
  gv->addLayout(f);
  auto* head = new QHBoxLayout;
  auto* lScop = new QLabel(IsText(4785, "Scopul solicitării"), g);
  head->addWidget(lScop, 1);
  ButtonScopSol = new QToolButton(g);
  ButtonScopSol->setObjectName(QStringLiteral("ButtonScopSol"));
  ButtonScopSol->setText(QStringLiteral("..."));
  ButtonScopSol->setToolTip(IsText(4786, "Alegeţi din listă unul din scopuri"));
  head->addWidget(ButtonScopSol);
  gv->addLayout(head);
  MemoScopSol = MakeMemo(g, "MemoScopSol");
  lScop->setBuddy(MemoScopSol);
  gv->addWidget(MemoScopSol, 1);
  v->addWidget(g, 1);
  PageCU = {g};
  connect(CheckComplCerCU, &QCheckBox::toggled, this, [this] { ApplyInnerEnabling(); });
  connect(CheckComplCerEA, &QCheckBox::toggled, this, [this] { ApplyInnerEnabling(); });
  connect(ButtonScopSol, &QToolButton::clicked, this, [this] {
    static const char* const scopes[16] = {
        "eliberării certificatului de atestare a edificării construcţiei realizate cu autorizaţie de construire",
        "eliberării certificatului de atestare a extinderii construcţiei realizate cu autorizaţie de construire",
        "eliberării certificatului de atestare a edificării construcţiei realizate fără autorizaţie de construire",
        "eliberării certificatului de atestare a extinderii construcţiei realizate fără autorizaţie de construire",
        "eliberării adeverinţei despre adresa imobilului şi a numărului administrativ",
        "eliberării adeverinţei despre destinaţia imobilului",
        "eliberării adeverinţei despre categoria de folosinţă a terenului", "alipiri a ... imobile",
        "dezlipirii imobilului în ... loturi", "avizării planului de încadrare în tarla",
        "eliberării certificatului pentru intabularea în cartea funciară a dreptului de proprietate asupra terenului "
        "aferent casei de locuit şi a anexelor gospodăreşti precum curtea şi grădina",
        "eliberării adeverinţei pentru notarea posesiei în cartea funciară",
        "semnării procesului verbal de bună vecinătate",
        "eliberării certificatului de urbanism pentru alipire a ... imobile",
        "eliberării certificatului de urbanism pentru dezlipirea imobilului în ... loturi",
        "eliberării certificatului de atestare fiscală"};
    QStringList lines = MemoScopSol->toPlainText().split(u'\n');
    TStringList items;
    for (const char* s : scopes) items.Add(Tx(s), lines.contains(Tx(s)) ? 1 : 0);
    if (ui::DlgCheckItems(this, font().family(), Tx("unul sau mai multe scopuri"), Tx("Selectaţi din listă ..."), false,
                          items, false, false, false, true, true, -1, true, false, -1, -1) != 1)
      return;
    for (int i = 0; i < items.Count(); ++i)
      if (items.Objects(i) == 1 && !lines.contains(items.Strings(i))) MemoScopSol->appendPlainText(items.Strings(i));
  });
  return page;
}

// ---------------------------------------------------------------- values

void TFormInfoSupl::SetAllCfgValue(TXStringGrid* grid, uint8_t operType, const QString& parcCadHnd,
                                   const QString& nrLucr, int nrZecDist, const TPersonList* persons,
                                   const TParcela* parc, const TInfoSuplLucr& rec) {
  FGrid = grid;
  FParcCadHnd = parcCadHnd;
  FCtl.nrZecDist = nrZecDist;
  FCtl.Fill(rec, operType, nrLucr, parc, SepPrenume);
  for (TComboCellEditor* e : FPointEditors) e->SetItems(FCtl.points.labels);
  QString caption = IsText(4640, "Informaţii suplimentare despre lucrarea cu numărul ...");
  if (!nrLucr.isEmpty()) caption.replace(QStringLiteral("..."), nrLucr);
  setWindowTitle(caption);
  // The holders of the property, for the neighbourhood-report types only.
  GridPropPV->SetRowCount(2);
  for (int c = 1; c < GridPropPV->ColCount(); ++c) GridPropPV->SetCells(c, 1, QString());
  if (persons && ReadsPV(operType) && persons->Count() > 0) {
    GridPropPV->SetRowCount(persons->Count() + 1);
    for (int i = 0; i < persons->Count(); ++i) {
      const TPerson p = persons->GetPerson(i);
      GridPropPV->SetCells(1, i + 1, p.LastName());
      GridPropPV->SetCells(2, i + 1, p.FirstName());
      const bool legal = p.PersType == 1 || p.PersType == 2;
      GridPropPV->SetCells(3, i + 1, p.PersType == 0 ? Tx("Proprietar")
                                     : legal          ? Tx("Reprezentant legal al ") + p.GetTextNume()
                                                      : QString());
      GridPropPV->SetCells(4, i + 1, p.PersType == 0 ? p.CnpCui : legal ? p.LegalPerson.CNP : QString());
      GridPropPV->SetCells(5, i + 1, legal ? p.CnpCui : QString());
    }
  }
  NumberRows(GridPropPV);
  ToControls();
  ApplyTypeEnabling();
  ApplyInnerEnabling();
}

TInfoSuplLucr TFormInfoSupl::GetAllCfgValue() {
  FromControls();
  return FCtl.Read();
}

TInfoSuplLucr TFormInfoSupl::GetAllCfgValueWithLucr() {
  FromControls();
  return FCtl.ReadWithLucr();
}

void TFormInfoSupl::SelectTab(int index) {
  if (index >= 0 && index < PageControlOpt->count()) PageControlOpt->setCurrentIndex(index);
}

void TFormInfoSupl::SetUnitDecimals(int n) { EditSupBalc->SetOptValue(QString(), n, 0, 1e6, 0); }

void TFormInfoSupl::ToControls() {
  FFilling = true;
  const TInfoSuplShown& v = FCtl.v;
  for (int i = 0; i < kObiectInscrCount; ++i) {
    CheckInscr[size_t(i)]->setChecked(v.inscrOn[size_t(i)]);
    if (auto* c = qobject_cast<QComboBox*>(EditInscr[size_t(i)]))
      SetComboTextOf(c, v.inscrText[size_t(i)]);
    else
      static_cast<QLineEdit*>(EditInscr[size_t(i)])->setText(v.inscrText[size_t(i)]);
  }
  CheckObs->setChecked(v.obsOn);
  SetComboTextOf(ComboObs, v.obs);
  SetComboTextOf(ComboObsMotiv, v.obsMotiv);
  EditNord->setText(v.vecNord);
  EditSud->setText(v.vecSud);
  EditVest->setText(v.vecVest);
  EditEst->setText(v.vecEst);
  EditNrTotPagDoc->setText(v.nrTotPagDoc);
  EditNrContrServ->setText(v.nrContrServ);
  DateContrServ->setDate(v.dataContrServ);
  EditTermenZile->setText(v.termenZile);
  EditCodServRGI->setText(v.codServRGI);
  EditSumaServRGI->setText(v.sumaServRGI);
  EditFiles[0]->setText(v.fileDovAchit);
  EditFiles[1]->setText(v.fileCertifFisc);
  EditFiles[2]->setText(v.fileAlteActe);
  CheckComplCerInfo->setChecked(v.complCerInfo);
  EditNrCerSolInfo->setText(v.nrCerSolInfo);
  DateCerSolInfo->setDate(v.dataCerSolInfo);
  EditCodRgiCerInfo->setText(v.codServRGICerInfo);
  EditSumaRgiCerInfo->setText(v.sumaServRGICerInfo);
  SetMemoTextOf(MemoObiectCerInfo, v.obiectCerInfo);
  for (int i = 0; i < kObiectDeclCount; ++i)
    ListDecl->item(i)->setCheckState(v.decl[size_t(i)] ? Qt::Checked : Qt::Unchecked);
  for (int i = 0; i < kObiectActCount; ++i)
    ListObiectAct->item(i)->setCheckState(v.act[size_t(i)] ? Qt::Checked : Qt::Unchecked);
  RadioExtConstr->setAutoExclusive(false);
  RadioRadConstr->setAutoExclusive(false);
  RadioExtConstr->setChecked(v.tipActConstr == 0);
  RadioRadConstr->setChecked(v.tipActConstr == 1);
  RadioExtConstr->setAutoExclusive(true);
  RadioRadConstr->setAutoExclusive(true);
  CheckActFol->setChecked(v.actFolosinta);
  CheckActDest->setChecked(v.actDestinatii);
  SetMemoTextOf(MemoAlteObiectAct, v.alteObiectAct);
  SetMemoTextOf(MemoDescGen, v.descGen);
  SetMemoTextOf(MemoDescConstr, v.descConstr);
  SetMemoTextOf(MemoDescCFveche, v.descCFveche);
  SetMemoTextOf(MemoDescOper, v.descOper);
  GridDenPctUtlDM->SetRowCount(std::max(2, int(v.pctUtl.size()) + 1));
  for (int r = 1; r < GridDenPctUtlDM->RowCount(); ++r)
    GridDenPctUtlDM->SetCells(1, r, r - 1 < v.pctUtl.size() ? v.pctUtl[r - 1] : QString());
  NumberRows(GridDenPctUtlDM);
  EditLocAmpl->setText(v.ui1.LocAmpl);
  EditFelApart->setText(v.ui1.FelApartBloc);
  EditModNrApart->setText(v.ui1.ModNrApartBloc);
  EditNrNivBloc->setText(v.ui1.NrNivBloc);
  SpinNrScBloc->setValue(v.ui1.NrScBloc);
  SpinNrBalc->setValue(v.ui1.NrBalc);
  EditSupBalc->SetValueReal(v.ui1.SupBalc);
  CheckAreDepend->setChecked(v.ui1.AreDepend);
  SetMemoTextOf(MemoObsUI, v.ui1.Obs);
  SetComboTextOf(ComboTipProi, v.rt.TipProi);
  SetComboTextOf(ComboTipLucr, v.rt.TipLucr);
  EditObiectLucr->setText(v.rt.ObiectLucr);
  EditProiInv->setText(v.rt.ProiInv);
  SetComboTextOf(ComboTermenExec, v.rt.TermenExec);
  SetComboTextOf(ComboCalitPers, v.rt.CalitPers);
  SetComboTextOf(ComboLimGard, v.rt.LimGard);
  SetComboTextOf(ComboConstrExist, v.rt.ConstrExist);
  SetComboTextOf(ComboConstrVec, v.rt.ConstrVec);
  EditConstrProi->setText(v.rt.ConstrProi);
  EditRetExist->setText(v.rt.RetExist);
  CheckZonaStud->setChecked(v.rt.HasZonaStud);
  EditDescrZona->setText(v.rt.DescrZona);
  LabelZonaPct->setText(QStringLiteral("(%1)").arg(FCtl.zonaStud.size()));
  SetMemoTextOf(MemoMotivRectif, v.motivRepozImob);
  CheckComplCerCU->setChecked(v.complCerCU);
  CheckComplCerEA->setChecked(v.complCerEA);
  SetComboTextOf(ComboScPlan, v.scPlan);
  SetMemoTextOf(MemoScopSol, v.scopSol);
  EditDescrIdImob->setText(v.descrIdImob);
  EditNrPagPV->setText(QString::number(FCtl.pv.nrPag));
  FFilling = false;
  ShowPV();
  UpdateFavButtons();
}

void TFormInfoSupl::FromControls() {
  TInfoSuplShown& v = FCtl.v;
  for (int i = 0; i < kObiectInscrCount; ++i) {
    v.inscrOn[size_t(i)] = CheckInscr[size_t(i)]->isChecked();
    if (auto* c = qobject_cast<QComboBox*>(EditInscr[size_t(i)]))
      v.inscrText[size_t(i)] = ComboTextOf(c);
    else
      v.inscrText[size_t(i)] = static_cast<QLineEdit*>(EditInscr[size_t(i)])->text();
  }
  v.obsOn = CheckObs->isChecked();
  v.obs = ComboTextOf(ComboObs);
  v.obsMotiv = ComboTextOf(ComboObsMotiv);
  v.vecNord = EditNord->text();
  v.vecSud = EditSud->text();
  v.vecVest = EditVest->text();
  v.vecEst = EditEst->text();
  v.nrTotPagDoc = EditNrTotPagDoc->text();
  v.nrContrServ = EditNrContrServ->text();
  v.dataContrServ = DateContrServ->date();
  v.termenZile = EditTermenZile->text();
  v.codServRGI = EditCodServRGI->text();
  v.sumaServRGI = EditSumaServRGI->text();
  v.fileDovAchit = EditFiles[0]->text();
  v.fileCertifFisc = EditFiles[1]->text();
  v.fileAlteActe = EditFiles[2]->text();
  v.complCerInfo = CheckComplCerInfo->isChecked();
  v.nrCerSolInfo = EditNrCerSolInfo->text();
  v.dataCerSolInfo = DateCerSolInfo->date();
  v.codServRGICerInfo = EditCodRgiCerInfo->text();
  v.sumaServRGICerInfo = EditSumaRgiCerInfo->text();
  v.obiectCerInfo = MemoTextOf(MemoObiectCerInfo);
  for (int i = 0; i < kObiectDeclCount; ++i) v.decl[size_t(i)] = ListDecl->item(i)->checkState() == Qt::Checked;
  for (int i = 0; i < kObiectActCount; ++i) v.act[size_t(i)] = ListObiectAct->item(i)->checkState() == Qt::Checked;
  v.tipActConstr = RadioExtConstr->isChecked() ? 0 : RadioRadConstr->isChecked() ? 1 : -1;
  v.actFolosinta = CheckActFol->isChecked();
  v.actDestinatii = CheckActDest->isChecked();
  v.alteObiectAct = MemoTextOf(MemoAlteObiectAct);
  v.descGen = MemoTextOf(MemoDescGen);
  v.descConstr = MemoTextOf(MemoDescConstr);
  v.descCFveche = MemoTextOf(MemoDescCFveche);
  v.descOper = MemoTextOf(MemoDescOper);
  v.pctUtl.clear();
  for (int r = 1; r < GridDenPctUtlDM->RowCount(); ++r) v.pctUtl << PctUtlCell(GridDenPctUtlDM->Cells(1, r));
  v.ui1.LocAmpl = EditLocAmpl->text();
  v.ui1.FelApartBloc = EditFelApart->text();
  v.ui1.ModNrApartBloc = EditModNrApart->text();
  v.ui1.NrNivBloc = EditNrNivBloc->text();
  v.ui1.NrScBloc = SpinNrScBloc->value();
  v.ui1.NrBalc = SpinNrBalc->value();
  v.ui1.SupBalc = EditSupBalc->ValueReal();
  v.ui1.AreDepend = CheckAreDepend->isChecked();
  v.ui1.Obs = MemoTextOf(MemoObsUI);
  v.rt.TipProi = ComboTextOf(ComboTipProi);
  v.rt.TipLucr = ComboTextOf(ComboTipLucr);
  v.rt.ObiectLucr = EditObiectLucr->text();
  v.rt.ProiInv = EditProiInv->text();
  v.rt.TermenExec = ComboTextOf(ComboTermenExec);
  v.rt.CalitPers = ComboTextOf(ComboCalitPers);
  v.rt.LimGard = ComboTextOf(ComboLimGard);
  v.rt.ConstrExist = ComboTextOf(ComboConstrExist);
  v.rt.ConstrVec = ComboTextOf(ComboConstrVec);
  v.rt.ConstrProi = EditConstrProi->text();
  v.rt.RetExist = EditRetExist->text();
  v.rt.HasZonaStud = CheckZonaStud->isChecked();
  v.rt.DescrZona = EditDescrZona->text();
  v.motivRepozImob = MemoTextOf(MemoMotivRectif);
  v.complCerCU = CheckComplCerCU->isChecked();
  v.complCerEA = CheckComplCerEA->isChecked();
  v.scPlan = ComboTextOf(ComboScPlan);
  v.scopSol = MemoTextOf(MemoScopSol);
  v.descrIdImob = EditDescrIdImob->text();
  FromPVGrids();
  FCtl.pv.nrPag = ReadNrPag(EditNrPagPV->text());
}

void TFormInfoSupl::ShowPV() {
  FFilling = true;
  const auto& pers = FCtl.pv.pers;
  GridVecPV->SetRowCount(std::max(2, int(pers.size()) + 1));
  for (int r = 1; r < GridVecPV->RowCount(); ++r) {
    const TVecPers p = r - 1 < int(pers.size()) ? pers[size_t(r - 1)] : TVecPers();
    const QString cells[6] = {p.Nume, p.Prenume, p.Calitate, p.Cnp, p.Cui, p.Obs};
    for (int c = 0; c < 6; ++c) GridVecPV->SetCells(c + 1, r, cells[c]);
  }
  NumberRows(GridVecPV);
  FFilling = false;
  ShowSides();
}

void TFormInfoSupl::ShowSides() {
  FFilling = true;
  const auto& sides = FCtl.pv.sides;
  const QStringList& labels = FCtl.points.labels;
  GridLatPV->SetRowCount(std::max(2, int(sides.size()) + 1));
  for (int r = 1; r < GridLatPV->RowCount(); ++r) {
    const int i = r - 1;
    const TPVEdit::Side s = i < int(sides.size()) ? sides[size_t(i)] : TPVEdit::Side();
    GridLatPV->SetCells(1, r, s.from >= 0 && s.from < labels.size() ? labels[s.from] : QString());
    GridLatPV->SetCells(2, r, s.to >= 0 && s.to < labels.size() ? labels[s.to] : QString());
    GridLatPV->SetCells(3, r, i < int(sides.size()) ? FCtl.SideLength(i) : QString());
    GridLatPV->SetCells(4, r, s.felMat);
    GridLatPV->SetCells(5, r, i < int(sides.size()) ? FCtl.pv.SideNames(i) : QString());
    GridLatPV->SetCells(6, r, s.identVec);
    GridLatPV->SetCells(7, r, s.obs);
  }
  NumberRows(GridLatPV);
  FFilling = false;
}

void TFormInfoSupl::VecCellLeft(int col, int row) {
  if (row < 1 || row >= GridVecPV->RowCount()) return;
  const QString raw = GridVecPV->Cells(col, row);
  QString t = raw;
  if (col == 1) t = NormalizeNumeVec(raw);
  if (col == 2) t = NormalizePrenume(raw, FCtl.pv.chPrenume);
  if (col == 4 || col == 5) t = raw.trimmed();
  if (t != raw) GridVecPV->SetCells(col, row, t);
  int kind = 0;
  // A code that fails its check is told at once; the text stays as typed.
  if (col == 4 && !t.isEmpty() && !IsValidCnp(t, true, kind)) ShowMsgVUD(0, CnpErrMsg(kind));
  if (col == 5 && !t.isEmpty() && !IsValidCui(t, true, kind))
    ShowMsgVUD(0, CuiErrMsg(kind).replace(QStringLiteral("..."), QStringLiteral("CUI")));
}

void TFormInfoSupl::RefreshSidePoints() {
  FromPVGrids();
  ShowSides();
}

void TFormInfoSupl::FromPVGrids() {
  auto& pers = FCtl.pv.pers;
  const int nVec = GridVecPV->RowCount() - 1;
  while (int(pers.size()) < nVec) FCtl.pv.AddPers(int(pers.size()));
  for (int r = 1; r <= nVec; ++r) {
    TVecPers& p = pers[size_t(r - 1)];
    p.Nume = GridVecPV->Cells(1, r);
    p.Prenume = GridVecPV->Cells(2, r);
    p.Calitate = GridVecPV->Cells(3, r);
    p.Cnp = GridVecPV->Cells(4, r);
    p.Cui = GridVecPV->Cells(5, r);
    p.Obs = GridVecPV->Cells(6, r);
  }
  auto& sides = FCtl.pv.sides;
  const int nLat = GridLatPV->RowCount() - 1;
  while (int(sides.size()) < nLat) sides.emplace_back();
  for (int r = 1; r <= nLat; ++r) {
    TPVEdit::Side& s = sides[size_t(r - 1)];
    // A point label typed or chosen is looked up among the labels; an
    // unknown one leaves the side without that point.
    s.from = int(FCtl.points.labels.indexOf(GridLatPV->Cells(1, r).trimmed()));
    s.to = int(FCtl.points.labels.indexOf(GridLatPV->Cells(2, r).trimmed()));
    s.felMat = GridLatPV->Cells(4, r);
    s.identVec = GridLatPV->Cells(6, r);
    s.obs = GridLatPV->Cells(7, r);
  }
}

// ---------------------------------------------------------------- enabling

void TFormInfoSupl::ApplyTypeEnabling() {
  const TInfoSuplEnable e = InfoSuplEnabling(FCtl.operType);
  ButtonVerif->setEnabled(e.verif);
  EnableAll(PagePV, e.pv);
  EnableAll(PageUI, e.ui);
  EnableAll(PageRT, e.rt);
  EnableAll(GroupInscr, e.inscr);
  EnableAll(GroupObs, e.obs);
  EnableAll(PageAct, e.act);
  EnableAll(PageRectif, e.rectif);
  EnableAll(PageCU, e.cu);
}

void TFormInfoSupl::ApplyInnerEnabling() {
  if (FFilling) return;
  for (int i = 0; i < kObiectInscrCount; ++i) EditInscr[size_t(i)]->setEnabled(CheckInscr[size_t(i)]->isChecked());
  ComboObs->setEnabled(CheckObs->isChecked());
  const bool motiv = CheckObs->isChecked() && !ComboObs->currentText().isEmpty();
  LabelObsMotiv->setEnabled(motiv);
  ComboObsMotiv->setEnabled(motiv);
  // A field and the labels that name it, enabled together.
  const QList<QLabel*> labels = findChildren<QLabel*>();
  const auto withLabels = [&labels](QWidget* w, bool on) {
    w->setEnabled(on);
    for (QLabel* l : labels)
      if (l->buddy() == w) l->setEnabled(on);
  };
  const bool contr = !EditNrContrServ->text().trimmed().isEmpty();
  withLabels(DateContrServ, contr);
  withLabels(EditTermenZile, contr);
  const bool cer = CheckComplCerInfo->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(EditNrCerSolInfo), static_cast<QWidget*>(EditCodRgiCerInfo),
                     static_cast<QWidget*>(EditSumaRgiCerInfo), static_cast<QWidget*>(MemoObiectCerInfo)})
    withLabels(w, cer);
  // The date's label goes with the box, the date itself wants a number too.
  withLabels(DateCerSolInfo, cer);
  DateCerSolInfo->setEnabled(cer && !EditNrCerSolInfo->text().isEmpty());
  if (InfoSuplEnabling(FCtl.operType).act) {
    const bool ec = ListObiectAct->item(oatEC)->checkState() == Qt::Checked;
    RadioExtConstr->parentWidget()->setEnabled(ec);
    if (!ec) {
      RadioExtConstr->setAutoExclusive(false);
      RadioRadConstr->setAutoExclusive(false);
      RadioExtConstr->setChecked(false);
      RadioRadConstr->setChecked(false);
      RadioExtConstr->setAutoExclusive(true);
      RadioRadConstr->setAutoExclusive(true);
    }
    const bool af = ListObiectAct->item(oatAF)->checkState() == Qt::Checked;
    CheckActFol->parentWidget()->setEnabled(af);
    if (!af) {
      CheckActFol->setChecked(false);
      CheckActDest->setChecked(false);
    }
    const bool ai = ListObiectAct->item(oatAI)->checkState() == Qt::Checked;
    withLabels(MemoAlteObiectAct, ai);
    ButtonAddObiectAct->setEnabled(ai);
  }
  // The area's row (the edit and its "mp") is what its label names.
  if (InfoSuplEnabling(FCtl.operType).ui) withLabels(EditSupBalc->parentWidget(), SpinNrBalc->value() > 0);
  if (InfoSuplEnabling(FCtl.operType).rt) {
    const bool z = CheckZonaStud->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(ButtonEditZona), static_cast<QWidget*>(ButtonSelZona),
                       static_cast<QWidget*>(EditDescrZona)})
      withLabels(w, z);
  }
  if (InfoSuplEnabling(FCtl.operType).cu) {
    const bool cu = CheckComplCerCU->isChecked() || CheckComplCerEA->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(ComboScPlan), static_cast<QWidget*>(MemoScopSol),
                       static_cast<QWidget*>(EditDescrIdImob), static_cast<QWidget*>(ButtonScopSol)})
      withLabels(w, cu);
  }
}

void TFormInfoSupl::UpdateFavButtons() {
  if (FFilling) return;
  const bool has[4] = {!MemoDescGen->toPlainText().trimmed().isEmpty(), !MemoDescConstr->toPlainText().trimmed().isEmpty(),
                       !MemoDescCFveche->toPlainText().trimmed().isEmpty(), [this] {
                         if (!MemoDescOper->toPlainText().trimmed().isEmpty()) return true;
                         for (int r = 1; r < GridDenPctUtlDM->RowCount(); ++r)
                           if (!GridDenPctUtlDM->Cells(1, r).trimmed().isEmpty()) return true;
                         return false;
                       }()};
  for (int i = 0; i < 4; ++i) {
    ButtonAddFav[size_t(i)]->setEnabled(has[i]);
    ButtonLoadFav[size_t(i)]->setEnabled(FFavCount[size_t(i)] > 0);
  }
}

// ---------------------------------------------------------------- checks, Ok, closing

QString TFormInfoSupl::ResolveFile(const QString& p) const {
  if (QFileInfo(p).isAbsolute()) return p;
  for (const QString& d : InfoSuplFiles().docFolders) {
    const QString f = QDir(d).filePath(p);
    if (QFileInfo::exists(f)) return f;
  }
  return InfoSuplFiles().docFolders.isEmpty() ? p : QDir(InfoSuplFiles().docFolders.first()).filePath(p);
}

QString TFormInfoSupl::RowNrLucr() const {
  if (!FGrid || FGridRow < FGrid->FixedRows() || FGridRow >= FGrid->RowCount()) return QString();
  const QString t = FGrid->Cells(2, FGridRow);
  return t.isNull() ? QStringLiteral("") : t;
}

int TFormInfoSupl::AskQ(int number, const QString& arg, bool withCancel) {
  if (Ask) return Ask(number, arg, withCancel);
  return AskQuestionVUD(number, arg, QString(), QString(), QString(), withCancel);
}

void TFormInfoSupl::ShowFault(const TInfoSuplFault& f) {
  if (f.tab >= 0) PageControlOpt->setCurrentIndex(f.tab);
  QWidget* w = f.control.isEmpty() ? nullptr : findChild<QWidget*>(f.control);
  if (f.family == 1)
    ShowMsgVUD(0, f.text);
  else
    ShowWarningVUD(f.msg, f.text);
  if (auto* g = dynamic_cast<TXStringGrid*>(w); g && f.row >= 0) {
    g->SetRow(f.row + 1);
    g->SetCol(f.col);
  }
  if (w) ui::FocusControlWithMouse(w, GMutaMouse, 0);
}

bool TFormInfoSupl::ConfirmLost() {
  const QStringList lost = FCtl.LostOnOk();
  if (lost.isEmpty()) return true;
  // Question 3814: the groups that the operation type does not keep.
  const QString list = lost.join(QStringLiteral(", "));
  return AskQ(3814, list, false) == 6;
}

bool TFormInfoSupl::ButtonOKClick() {
  FromControls();
  const TInfoSuplFault f = FCtl.Check([this](const QString& p) { return ResolveFile(p); },
                                      [this] { return RowNrLucr(); });
  if (f) {
    ShowFault(f);
    return false;
  }
  if (!ConfirmLost()) return false;
  if (FPerRow) {
    const TInfoSuplLucr rec = FCtl.Read();
    {
      TIniFis ini(InfoSuplIni(), false);
      rec.WriteToIniFile(&ini, QString::fromUtf16(kContrServSection));
      ini.UpdateFile();
    }
    const QString csv = rec.SaveToCsvString(ChCsvGrid, false);
    if (FFinalizeEvent) FFinalizeEvent(this, 13, FGridRow, csv);
  }
  FClosingAfterOk = true;
  WritePlacement();
  accept();
  // A table's window is freed when it closes.
  if (FPerRow) deleteLater();
  return true;
}

void TFormInfoSupl::ButtonVerifClick() {
  FromControls();
  TInfoSuplFault f = FCtl.Check([this](const QString& p) { return ResolveFile(p); }, [this] { return RowNrLucr(); });
  if (!f) f = FCtl.Verify();
  if (f) {
    ShowFault(f);
    return;
  }
  // The hint font at 130 per cent.
  const QFont hint = ui::ScreenHintFont();
  const double pt = hint.pointSizeF() > 0 ? hint.pointSizeF() : 9.0;
  ui::ShowColorHint(ButtonVerif, IsText(4658, "Datele introduse sunt valide"), 0, true, false, 0, QColor(),
                    int(std::lround(pt * 1.3)));
}

void TFormInfoSupl::reject() {
  // Escape and "Anulaţi" go through the close test.
  close();
}

void TFormInfoSupl::closeEvent(QCloseEvent* e) {
  ui::HideColorHint();
  if (!FClosingAfterOk) {
    FromControls();
    if (FCtl.Changed()) {
      raise();
      activateWindow();
      const int a = AskQ(3013, QString(), true);
      if (a == 2) {
        e->ignore();
        return;
      }
      if (a == 6) {
        // A refused save keeps the window open with its edits.
        if (!ButtonOKClick()) {
          e->ignore();
          return;
        }
        e->accept();
        WritePlacement();
        return;
      }
    }
  }
  WritePlacement();
  if (!FClosingAfterOk) setResult(QDialog::Rejected);
  QDialog::reject();
  e->accept();
  if (FPerRow) deleteLater();
}

void TFormInfoSupl::WritePlacement() {
  // A settings file that cannot be written is tried a few times, then given up
  // with the reason on stderr: the window closes in any case.
  for (int attempt = 0; attempt < 5; ++attempt) {
    TIniFis ini(InfoSuplIni(), false);
    const QString s = QString::fromLatin1(kInfoSuplSection);
    // The frame, as the placement reads it back (the client would make the
    // window smaller by its frame at every opening).
    const ui::TRect g = ui::FormBounds(this);
    ini.WriteInteger(s, QStringLiteral("DPI"), logicalDpiX());
    ini.WriteInteger(s, QStringLiteral("Left"), g.Left);
    ini.WriteInteger(s, QStringLiteral("Top"), g.Top);
    ini.WriteInteger(s, QStringLiteral("Right"), g.Right);
    ini.WriteInteger(s, QStringLiteral("Bottom"), g.Bottom);
    ini.WriteInteger(s, QStringLiteral("WindowState"), isMaximized() ? 2 : 0);
    for (TXStringGrid* g : {GridDenPctUtlDM, GridPropPV, GridVecPV, GridLatPV})
      for (int c = 0; c < g->ColCount(); ++c) ini.WriteInteger(s, g->objectName() + QString::number(c), g->ColWidths(c));
    if (ini.UpdateFile()) return;
    QThread::msleep(200);
  }
  std::fprintf(stderr, "placement of the supplementary-information dialog not saved: %s cannot be written\n",
               qPrintable(InfoSuplIni()));
}

void TFormInfoSupl::ApplyResolution(int dpi) {
  if (dpi <= 0) dpi = 96;
  if (FAppliedDpi > 0 && FAppliedDpi != dpi) {
    const int from = FAppliedDpi;
    if (!isMaximized() && !isFullScreen()) {
      resize(ui::MulDivScale(width(), from, dpi), ui::MulDivScale(height(), from, dpi));
      ui::FitFormToWorkArea(this);
    }
    for (TXStringGrid* g : {GridDenPctUtlDM, GridPropPV, GridVecPV, GridLatPV})
      for (int c = 0; c < g->ColCount(); ++c) g->SetColWidths(c, ui::MulDivScale(g->ColWidths(c), from, dpi));
  }
  FAppliedDpi = dpi;
  for (QDateEdit* d : {DateContrServ, DateCerSolInfo})
    if (d) d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  frame::IniFonts().SetScreenFontsAt(dpi);
  int labelWidth = 0;
  for (QLabel* l : FFileLabels)
    if (l) {
      l->setMinimumWidth(0);
      labelWidth = std::max(labelWidth, l->sizeHint().width());
    }
  for (QLabel* l : FFileLabels)
    if (l) l->setMinimumWidth(labelWidth);
}

void TFormInfoSupl::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ui::FollowScreenResolution(this, [this] { ApplyResolution(logicalDpiX()); });
  ApplyResolution(logicalDpiX());
  // Wholly on its screen: the designed size is larger than a small screen.
  // Once more when the window manager has framed it: the frame counts.
  ui::FitFormToWorkArea(this);
}

void TFormInfoSupl::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    // The first activation takes the main form's form style.
    if (!FActivated) ui::FollowMainFormOnTop(this);
    FActivated = true;
    ApplyResolution(logicalDpiX());
    ui::HideColorHint();
    // The table's current cell follows the window of its row.
    if (FPerRow && FGrid && FGridRow >= FGrid->FixedRows() && FGridRow < FGrid->RowCount() && FGrid->ColCount() > 13)
    {
      FGrid->SetRow(FGridRow);
      FGrid->SetCol(13);
    }
  }
  QDialog::changeEvent(e);
}

void TFormInfoSupl::UpdateNotaHint() {
  auto* c = static_cast<QComboBox*>(EditInscr[oitNotare]);
  QString t = c->currentText();
  if (!FCtl.atribNota.isEmpty() && t.contains(FCtl.atribNota)) {
    TObiectAct act;
    for (int i = 0; i < kObiectActCount; ++i) act.ObiectActTypes[size_t(i)] = ListObiectAct->item(i)->checkState() == Qt::Checked;
    t.replace(FCtl.atribNota, act.GetNotaObiecte());
  }
  c->setToolTip(t);
}

void TFormInfoSupl::TipProiLeft() {
  // The first item names the project type; the text typed stays.
  const QString keep = ComboTipLucr->currentText();
  const QString type = ComboTipProi->currentText().trimmed();
  QString first = Tx("Suport topografic ...");
  if (!type.isEmpty()) first.replace(QStringLiteral("..."), type);
  ComboTipLucr->setItemText(0, first);
  ComboTipLucr->setEditText(keep);
}

bool TFormInfoSupl::eventFilter(QObject* o, QEvent* e) {
  if (o == ComboTipProi && e->type() == QEvent::FocusOut) TipProiLeft();
  for (int i = 0; i < 3; ++i)
    if (o == EditFiles[size_t(i)] && e->type() == QEvent::MouseButtonDblClick) {
      SelectFileRow(i);
      return true;
    }
  // A right click names the grid the menu acts on.
  if (e->type() == QEvent::MouseButtonPress)
    for (TXStringGrid* g : {GridPropPV, GridVecPV, GridLatPV})
      if (g && o == g->viewport()) SetPVMenuGrid(g);
  if (o == EditCodServRGI && e->type() == QEvent::MouseButtonDblClick) {
    ButtonCalcTarif->click();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- placement

void TFormInfoSupl::RestorePlacement() {
  // The rectangle was stored at the resolution of its key "DPI": its size is
  // scaled to the resolution of the monitor that holds it, where it is placed
  // and fitted into the work area. Without one the designed size, scaled
  // from the main form's resolution, is centred on the main form.
  TIniFis ini(InfoSuplIni(), true);
  const QString sec = QString::fromLatin1(kInfoSuplSection);
  TIniRect r;
  int32_t state = 0;
  ini.ReadFormBounds(sec, r, state);
  if (r.Right > r.Left && r.Bottom > r.Top) {
    const ui::TMonitor m = ui::MonitorOfRect(ui::TRect{r.Left, r.Top, r.Right, r.Bottom});
    int stored = ini.ReadInteger(sec, QStringLiteral("DPI"), 0);
    if (stored <= 0) stored = m.PixelsPerInch > 0 ? m.PixelsPerInch : 96;
    const int dpi = m.PixelsPerInch > 0 ? m.PixelsPerInch : 96;
    ui::TRect rect = ui::TRect::Bounds(r.Left, r.Top, ui::MulDivScale(r.Right - r.Left, stored, dpi),
                                       ui::MulDivScale(r.Bottom - r.Top, stored, dpi));
    ui::PlaceFormAtRect(this, state == 2 ? ui::TWindowState::wsMaximized : ui::TWindowState::wsNormal, rect);
    return;
  }
  const QWidget* main = ui::MainForm();
  const int dpi = main && main->logicalDpiX() > 0 ? main->logicalDpiX() : (logicalDpiX() > 0 ? logicalDpiX() : 96);
  resize(ui::MulDivScale(980, 96, dpi), ui::MulDivScale(720, 96, dpi));
  if (main) {
    const QPoint c = main->geometry().center();
    move(c.x() - width() / 2, c.y() - height() / 2);
    ui::FitFormToWorkArea(this);
  }
}

// ---------------------------------------------------------------- long texts

void TFormInfoSupl::LongTextHint(QWidget* w) {
  QString text;
  int room = w->width() - ui::MulDivScale(6, 96, w->logicalDpiX() > 0 ? w->logicalDpiX() : 96);
  if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    text = c->currentText();
    // The registration-object combos leave room for their arrow.
    if (std::find(EditInscr.begin(), EditInscr.end(), w) != EditInscr.end())
      room = w->width() - ui::MulDivScale(20, 96, w->logicalDpiX() > 0 ? w->logicalDpiX() : 96);
  }
  const bool cut = !text.isEmpty() && w->fontMetrics().horizontalAdvance(text) > room;
  w->setToolTip(cut ? text : w->property("plainHint").toString());
}

void TFormInfoSupl::UpdateLongTextHints() {
  for (QWidget* w : FLongHinted) LongTextHint(w);
}

void TFormInfoSupl::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  UpdateLongTextHints();
  UpdateNotaHint();
}

// ---------------------------------------------------------------- file rows

void TFormInfoSupl::BuildFileRow(int i, QHBoxLayout* row) {
  QLineEdit* e = EditFiles[size_t(i)];
  FFileOpen[size_t(i)] = e->addAction(style()->standardIcon(QStyle::SP_FileIcon), QLineEdit::TrailingPosition);
  FFileOpen[size_t(i)]->setToolTip(IsText(kInfoSuplLangOpenFile, "Deschideţi fişierul"));
  FFileOpen[size_t(i)]->setEnabled(false);
  connect(FFileOpen[size_t(i)], &QAction::triggered, this, [this, i] { OpenFileRow(i); });
  auto* sel = new QToolButton(e->parentWidget());
  sel->setObjectName(e->objectName() + QStringLiteral("Select"));
  sel->setText(QStringLiteral("..."));
  sel->setToolTip(IsText(kInfoSuplLangSelectFile, "Alegeţi fişierul cu actul scanat"));
  row->addWidget(sel);
  FFileSelect[size_t(i)] = sel;
  connect(sel, &QToolButton::clicked, this, [this, i] { SelectFileRow(i); });
  connect(e, &QLineEdit::editingFinished, this, [this, i] { FileRowLeft(i); });
  // A character a file name cannot hold: refused with a beep and a hint.
  connect(e, &QLineEdit::inputRejected, this, [e] {
    QApplication::beep();
    ui::ShowColorHint(e, IsText(kInfoSuplLangBadChar, "Caracter neacceptat!"), 0, false, false, 0);
  });
  connect(e, &QLineEdit::textChanged, this, [this, i](const QString& t) {
    // The shell icon of the file the path names, while it exists.
    const QFileInfo fi(ResolveFile(t.trimmed()));
    const bool there = !t.trimmed().isEmpty() && fi.isFile();
    FFileOpen[size_t(i)]->setIcon(there ? QFileIconProvider().icon(fi) : style()->standardIcon(QStyle::SP_FileIcon));
    FFileOpen[size_t(i)]->setEnabled(there);
  });
  e->installEventFilter(this);
}

namespace {
QString RelativeToDocFolders(const QString& path) {
  const QStringList& d = InfoSuplFiles().docFolders;
  return RelPath2(QDir::cleanPath(path), d.value(0), d.value(1));
}
}  // namespace

void TFormInfoSupl::FileRowLeft(int i) {
  QLineEdit* e = EditFiles[size_t(i)];
  const QString t = e->text().trimmed();
  if (t.isEmpty()) return;
  const QString rel = QFileInfo(t).isAbsolute() ? RelativeToDocFolders(t) : t;
  if (rel != e->text()) e->setText(rel);
  e->setCursorPosition(int(e->text().size()));
}

void TFormInfoSupl::SelectFileRow(int i) {
  QLineEdit* e = EditFiles[size_t(i)];
  const QString current = e->text().trimmed();
  QString start = current.isEmpty() ? InfoSuplFiles().docFolders.value(0) : ResolveFile(current);
  const QString title = IsText(kInfoSuplLangSelectFile, "Alegeţi fişierul cu actul scanat");
  const QString chosen = FileChooser ? FileChooser(title, start) : QFileDialog::getOpenFileName(this, title, start);
  if (chosen.isEmpty()) return;
  e->setText(RelativeToDocFolders(chosen));
  e->setCursorPosition(int(e->text().size()));
  e->setFocus();
}

void TFormInfoSupl::OpenFileRow(int i) {
  const QString t = EditFiles[size_t(i)]->text().trimmed();
  if (t.isEmpty()) return;
  const QString f = ResolveFile(t);
  if (!QFileInfo(f).isFile()) {
    std::fprintf(stderr, "%s is missing\n", qPrintable(f));
    ShowMsgVUD(100, f);
    return;
  }
  // Documents and images open with their program; any other file is only
  // shown in its folder.
  const QUrl url = QUrl::fromLocalFile(sc::OpensWithDesktop(f) ? f : QFileInfo(f).absolutePath());
  // The one road to the desktop says a failure itself.
  if (OpenUrl) OpenUrl(url);
  else plovit::OpenLocalPath(url.toLocalFile());
}

void TFormInfoSupl::PctRowTool(int kind) {
  TXStringGrid* g = GridDenPctUtlDM;
  const int row = g->Row();
  if (row < 1 || row >= g->RowCount()) return;
  switch (kind) {
    case 0:  // a new row below the current one
      if (!g->GetPossibleToInsertRow()) return;
      g->InsertRow(row + 1);
      g->SetRow(row + 1);
      break;
    case 1:  // a row with a name only after question 302
      if (!g->Cells(1, row).trimmed().isEmpty() && AskQ(302, QString(), false) != 6) return;
      g->DeleteRow(row);
      break;
    default: {
      const int to = row + (kind == 2 ? -1 : 1);
      if (to < 1 || to >= g->RowCount()) return;
      g->MoveRow(row, to);
      g->SetRow(to);
      break;
    }
  }
  NumberRows(g);
  UpdateFavButtons();
}


// ---------------------------------------------------------------- grid menu

void TFormInfoSupl::BuildPVMenu() {
  FPVMenu = new QMenu(this);
  FPVMenu->setObjectName(QStringLiteral("PopupMenuGridPV"));
  QMenu* fit = FPVMenu->addMenu(IsText(kInfoSuplLangFit, "Potrivire automată"));
  connect(fit->addAction(IsText(kInfoSuplLangFit + 1, "Potrivire automată după conţinut")), &QAction::triggered, this,
          [this] {
            if (FPVMenuGrid) FPVMenuGrid->AutoFitToContents(1);
          });
  connect(fit->addAction(IsText(kInfoSuplLangFit + 2, "Potrivire automată în fereastră")), &QAction::triggered, this,
          [this] {
            if (FPVMenuGrid) FPVMenuGrid->AutoFitToWindow(FPVMenuGrid->viewport()->width(), 0);
          });
  FPVMenu->addSeparator();
  auto item = [this](int line, const char* ro, const QKeySequence& key, std::function<void()> run) {
    QAction* a = FPVMenu->addAction(IsText(line, ro));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, std::move(run));
    return a;
  };
  FPVCut = item(kInfoSuplLangFit + 3, "Decupaţi", QKeySequence::Cut, [this] {
    if (!FPVMenuGrid || !FPVMenuGrid->EnabledToCut()) return;
    FPVMenuGrid->CutSelection(true, false);
    AfterPVMenuEdit();
  });
  FPVCopy = item(kInfoSuplLangFit + 4, "Copiaţi", QKeySequence::Copy, [this] {
    if (FPVMenuGrid) FPVMenuGrid->CopySelectionToClipBoard();
    UpdatePVMenu();
  });
  FPVPaste = item(kInfoSuplLangFit + 5, "Inseraţi", QKeySequence::Paste, [this] {
    if (!FPVMenuGrid || !FPVMenuGrid->EnabledToPaste()) return;
    FPVMenuGrid->PasteAndSelect();
    AfterPVMenuEdit();
  });
  FPVMenu->addSeparator();
  FPVDelete = item(kInfoSuplLangFit + 6, "Ştergeţi", QKeySequence::Delete, [this] {
    if (!FPVMenuGrid || !FPVMenuGrid->EnabledToDelete()) return;
    FPVMenuGrid->ClearSelection(false);
    AfterPVMenuEdit();
  });
  FPVMenu->addSeparator();
  FPVSelectAll = item(kInfoSuplLangFit + 7, "Selectaţi tot", QKeySequence::SelectAll, [this] {
    if (FPVMenuGrid) FPVMenuGrid->SelectAllCells();
  });
  connect(FPVMenu, &QMenu::aboutToShow, this, [this] { UpdatePVMenu(); });
  for (TXStringGrid* g : {GridPropPV, GridVecPV, GridLatPV}) {
    g->PopupMenu = FPVMenu;
    g->addActions({FPVCut, FPVCopy, FPVPaste, FPVDelete, FPVSelectAll});
    auto entered = g->OnEnter;
    g->OnEnter = [this, entered](TXStringGrid* gr) {
      if (entered) entered(gr);
      SetPVMenuGrid(gr);
    };
    g->viewport()->installEventFilter(this);
  }
  FPVMenuGrid = GridVecPV;
}

void TFormInfoSupl::SetPVMenuGrid(TXStringGrid* g) {
  FPVMenuGrid = g;
  UpdatePVMenu();
}

void TFormInfoSupl::UpdatePVMenu() {
  TXStringGrid* g = FPVMenuGrid;
  // The holders come from the property: they are only copied.
  const bool editable = g && g != GridPropPV;
  FPVCut->setEnabled(editable && g->EnabledToCut());
  FPVPaste->setEnabled(editable && g->EnabledToPaste());
  FPVDelete->setEnabled(editable && g->EnabledToDelete());
  FPVCopy->setEnabled(g && g->EnabledToCopy());
  FPVSelectAll->setEnabled(true);
}

void TFormInfoSupl::AfterPVMenuEdit() {
  if (FPVMenuGrid == GridVecPV) FromPVGrids();
  if (FPVMenuGrid == GridLatPV) RefreshSidePoints();
  if (FPVMenuGrid) FPVMenuGrid->viewport()->update();
  UpdatePVMenu();
}

// ---------------------------------------------------------------- drawing exchange

void TFormInfoSupl::ButtonSelVecClick() {
  const WindowHandle own = BusHandle();
  if (!own) {
    std::fprintf(stderr, "neighbour texts not requested: the dialog is not on the window bus: %s\n",
                 qPrintable(FBusError));
    ShowMsgVUD(145);
    return;
  }
  if (!GetCadWnd()) CadWindowIsAvailable(own);
  if (!GetCadWnd()) {
    std::fprintf(stderr, "no CAD window for the neighbour texts\n");
    ShowMsgVUD(145);
    return;
  }
  const QStringList lines = SelVecImobLines(CadLinkMainWindow(), own, FParcCadHnd);
  if (!SaveListWhenFree(&lines, InfoSuplExch(), etUnicode)) return;
  TSendCadCmd cmd(own);
  cmd.WinCadBringToTop();
  cmd.AddCmd(QStringLiteral("+SelVecImob "));
  cmd.Execute();
}

void TFormInfoSupl::ButtonSelZonaClick() {
  const WindowHandle own = BusHandle();
  if (!own) {
    std::fprintf(stderr, "study zone not requested: the dialog is not on the window bus: %s\n", qPrintable(FBusError));
    ShowMsgVUD(145);
    return;
  }
  if (!GetCadWnd()) CadWindowIsAvailable(own);
  if (!GetCadWnd()) {
    std::fprintf(stderr, "no CAD window for the study zone\n");
    ShowMsgVUD(145);
    return;
  }
  const QStringList lines = SelEntPolyLines(CadLinkMainWindow(), own, GWorkWithPts);
  if (!SaveListWhenFree(&lines, InfoSuplExch(), etUnicode)) return;
  TSendCadCmd cmd(own);
  cmd.WinCadBringToTop();
  cmd.AddCmd(QStringLiteral("+SelEntPoly "));
  cmd.Execute();
}

qint64 TFormInfoSupl::OnCopyData(const QString& text, qint64 code) {
  if (text == QLatin1String("TEXTS_SAVED")) {
    TVecTexts t;
    if (ReadTextsSavedFile(InfoSuplExch(), t)) {
      QLineEdit* edits[4] = {EditNord, EditSud, EditEst, EditVest};
      for (int d = 0; d < 4; ++d)
        if (t[size_t(d)]) edits[d]->setText(*t[size_t(d)]);
    }
    if (CadLinkMainWindow()) ui::ActivateWindow(CadLinkMainWindow());
  } else if (text == QLatin1String("POLY_SAVED")) {
    TLstParcPoint pts;
    if (ReadPolySavedFile(InfoSuplExch(), pts)) {
      FCtl.zonaStud = pts;
      LabelZonaPct->setText(QStringLiteral("(%1)").arg(pts.size()));
    }
    if (CadLinkMainWindow()) ui::ActivateWindow(CadLinkMainWindow());
  }
  return code;
}

void TFormInfoSupl::ButtonEditZonaClick() {
  TLstParcPoint pts = FCtl.zonaStud;
  if (ZoneEditor()(this, FPlovCfgFile, pts)) {
    FCtl.zonaStud = pts;
    LabelZonaPct->setText(QStringLiteral("(%1)").arg(pts.size()));
  }
}

bool TFormInfoSupl::PasteVecEnabled() const {
  bool hasText = false;
  if (!ClipboardOpenText(hasText)) return false;
  const QString t = hasText ? ClipboardGetText() : QString();
  ClipboardAccess().Close();
  return hasText && HasVecWords(t);
}

void TFormInfoSupl::PasteVec() {
  bool hasText = false;
  if (!ClipboardOpenText(hasText)) return;
  const QString t = hasText ? ClipboardGetText() : QString();
  ClipboardAccess().Close();
  const TVecTexts v = ParseVecPaste(t);
  QLineEdit* edits[4] = {EditNord, EditSud, EditEst, EditVest};
  for (int d = 0; d < 4; ++d)
    if (v[size_t(d)]) edits[d]->setText(*v[size_t(d)]);
}

// ---------------------------------------------------------------- favourites, clipboard, picker

void TFormInfoSupl::AddFav(TDescType kind) {
  FromControls();
  const TInfoSuplDM dm = FCtl.Read().InfoSuplDM;
  QString msg;
  bool added = false;
  {
    TIniFis ini(InfoSuplIni(), false);
    added = AddDescToFav(&ini, dm, kind, msg);
    if (added) ini.UpdateFile();
  }
  if (added) FFavCount[size_t(kind - 1)] += 1;
  if (!added && !msg.isEmpty()) QApplication::beep();
  UpdateFavButtons();
  if (!msg.isEmpty()) ui::ShowColorHint(ButtonAddFav[size_t(kind - 1)], msg, 0, false, false, 0, QColor(), 0);
}

void TFormInfoSupl::LoadFav(TDescType kind) {
  TInfoSuplDM out;
  int count = 0;
  bool got = false;
  {
    TIniFis ini(InfoSuplIni(), false);
    auto chooser = [this, kind](std::vector<TDescFavEntry>& entries, int& chosen, bool& changed) {
      if (FavChooser) return FavChooser(entries, chosen, changed, kind);
      TStringList items;
      for (const TDescFavEntry& e : entries) items.Add(e.text, e.place);
      int sel = -1;
      if (ui::DlgSelItem(this, font().family(), DescFavListName(kind), Tx("Selectaţi din listă ..."), false, true, true,
                         true, items, {}, sel, changed) != 1 && !changed)
        return false;
      entries.clear();
      for (int i = 0; i < items.Count(); ++i) entries.push_back({items.ObjectInt(i), items.Strings(i)});
      chosen = sel;
      return true;
    };
    got = LoadDescFromFav(&ini, kind, chooser, out, count);
    ini.UpdateFile();
  }
  FFavCount[size_t(kind - 1)] = count;
  if (got) {
    FromControls();
    switch (kind) {
      case tdtDescGen: FCtl.v.descGen = out.DescGenPrel; break;
      case tdtDescConstr: FCtl.v.descConstr = out.DescConstr; break;
      case tdtDescCFveche: FCtl.v.descCFveche = out.DescCFveche; break;
      case tdtDescMas: {
        FCtl.v.descOper = out.DescOperUtl;
        FCtl.v.pctUtl.clear();
        for (int i = 0; i < out.GetCountPctUtl(); ++i) FCtl.v.pctUtl << out.GetPctUtl(i);
        break;
      }
      default: break;
    }
    ToControls();
  }
  UpdateFavButtons();
}

void TFormInfoSupl::CopySub(TInfoSuplCtl::TSubRec k, bool cut) {
  FromControls();
  if (cut)
    FCtl.CutSub(k);
  else
    FCtl.CopySub(k);
  if (cut) ToControls();
}

void TFormInfoSupl::PasteSub(TInfoSuplCtl::TSubRec k) {
  FromControls();
  if (FCtl.PasteSub(k)) ToControls();
}

void TFormInfoSupl::PickNeighbours() {
  FromPVGrids();
  const int side = GridLatPV->Row() - 1;
  if (side < 0 || side >= int(FCtl.pv.sides.size())) return;
  TPVEdit::Pick pick = FCtl.pv.PickFor(side);
  if (pick.names.isEmpty()) {
    ShowMsgVUD(3008);
    return;
  }
  bool ok = false;
  if (NeighbourChooser) {
    ok = NeighbourChooser(pick);
  } else {
    TStringList items;
    for (int i = 0; i < pick.names.size(); ++i) items.Add(pick.names[i], pick.ticked[size_t(i)] ? 1 : 0);
    ok = ui::DlgCheckItems(this, font().family(), Tx("vecinii"), Tx("Selectaţi din listă ..."), false, items, false,
                           false, false, true, true, -1, true, false, -1, -1) == 1;
    for (int i = 0; ok && i < items.Count(); ++i) pick.ticked[size_t(i)] = items.Objects(i) == 1;
  }
  if (!ok) return;
  std::vector<int> ids;
  for (size_t i = 0; i < pick.persIds.size(); ++i)
    if (pick.ticked[i]) ids.push_back(pick.persIds[i]);
  FCtl.pv.SetSideNeighbours(side, ids);
  ShowSides();
}

// ---------------------------------------------------------------- entry points

bool ShowFormInfoSupl(QWidget* owner, uint8_t operType, const QString& nrLucr, int nrZecUI, int nrZecDist,
                      const TPersonList* persons, const TParcela* parc, frame::TPlovCfgFile* cfg,
                      TInfoSuplLucr& rec) {
  InfoSuplModalOpen = true;
  bool ok = false;
  {
    TFormInfoSupl f(owner ? owner : QApplication::activeWindow(), false);
    f.FPlovCfgFile = cfg;
    for (QWidget* w : f.RowFiles) w->setVisible(false);
    f.SetUnitDecimals(nrZecUI);
    f.SetAllCfgValue(nullptr, operType, QString(), nrLucr, nrZecDist, persons, parc, rec);
    if (InfoSuplTabToOpen >= 0) f.SelectTab(InfoSuplTabToOpen);
    if (f.exec() == QDialog::Accepted) {
      rec = f.Ctl().ReadWithLucr();
      ok = true;
    }
  }
  InfoSuplModalOpen = false;
  return ok;
}

namespace {

// The one-window-per-row bookkeeping of the table's windows: the open window
// of a row, and the rectangle a new one cascades from.
struct TRowWindows {
  QList<QPointer<TFormInfoSupl>> open;
  TFormInfoSupl* Find(const TXStringGrid* grid, int row) {
    open.removeAll(nullptr);
    for (const auto& w : open)
      if (w && w->FGrid == grid && w->GridRow() == row) return w;
    return nullptr;
  }
  QRect CascadeRect() {
    open.removeAll(nullptr);
    for (const auto& w : open)
      if (w && w->isVisible()) {
        const int step = ui::WindowCascadeStep();
        return w->geometry().translated(step, step);
      }
    return {};
  }
};

TRowWindows& RowWindows() {
  static TRowWindows r;
  return r;
}

}  // namespace

TFormInfoSupl* ShowFormInfoSuplCM(TXStringGrid* grid, uint8_t operType, const QString& parcCadHnd,
                                  const QString& csvInfoSupl, const QString& nrLucr, int row, int nrZecUI,
                                  int nrZecDist, const TPersonList* persons, const TParcela* parc,
                                  frame::TPlovCfgFile* cfg, TSetEditEvent finalizeEvent, int tab) {
  if (TFormInfoSupl* w = RowWindows().Find(grid, row)) {
    if (tab != 255) w->SelectTab(tab);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
  }
  const QRect rect = RowWindows().CascadeRect();
  auto* f = new TFormInfoSupl(nullptr, true);
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->FPlovCfgFile = cfg;
  f->SetUnitDecimals(nrZecUI);
  // The row's extra information, read as the row's record reads it.
  TWorkRecord read;
  read.Read(TWorkRecord::rdInfoSupl, csvInfoSupl);
  const TInfoSuplLucr& rec = *read.InfoSupl;
  if (rec.HasScaraPAD()) {
    f->LabelScaraPAD->setText(QStringLiteral("Scara PAD: 1:%1   Format pagină: %2")
                                  .arg(RealToStrFix(rec.ScaraPAD, 0), rec.FormatPag));
    f->LabelScaraPAD->setVisible(true);
  }
  f->SetAllCfgValue(grid, operType, parcCadHnd, nrLucr, nrZecDist, persons, parc, rec);
  f->FGridRow = row;
  f->FFinalizeEvent = std::move(finalizeEvent);
  if (!rect.isEmpty()) f->setGeometry(rect);
  if (tab != 255) f->SelectTab(tab);
  f->setModal(false);
  f->show();
  RowWindows().open.append(f);
  return f;
}

}  // namespace plovit::cadastre::gui
