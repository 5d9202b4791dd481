#include "FrmRapCalcVal.h"

#include "ProgressBarProc.h"

#include "EditReal.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "VclStyles.h"
#include "ConvVal.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FormCfgPlov.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "OptVUDLang.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "ReportParamsFromCfg.h"
#include "RtfToPdf.h"
#include "VarMSO.h"
#include "WinFct.h"
#include "WorkRowStore.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPdfSelection>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <QPdfDocument>
#include <QPdfView>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QUuid>
#include <QDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace plovit::cadastre::gui {

namespace {

const QString kSection = QString::fromLatin1(kValSection);

enum : int {
  rvTitle = kRapCalcValFirstLine,
  rvNrLivr, rvNrPV, rvTVA, rvProcNeident, rvProcDispCL, rvNrZec, rvPageImob, rvPageHa, rvPretExtrav,
  rvPretIntrav, rvLeiFaraTVA, rvProcLivrImob, rvPenalit, rvLei, rvPretHa, rvProcLivr, rvProcSubLivr, rvSetPag,
  rvZoom, rvGenRap, rvPretTot, rvLeiCuTVA, rvSave, rvClose, rvSaveTitle, rvRtfFiles, rvPdfFiles, rvNoConverter,
  rvPreviewFailed, rvMixedNoArea, rvNothingCounted, rvStopped, rvStop, rvPageText
};
enum : int { rvmUndo = kRapCalcValMenuFirstLine, rvmCut, rvmCopy, rvmPaste, rvmDelete, rvmSelectall };

// The design size of the window at 96 DPI.
constexpr int kRapCalcValDesignW = 820, kRapCalcValDesignH = 760;

// Dates as the settings file keeps them: days from 30 December 1899.
const QDate kDayZero(1899, 12, 30);

// What the count shows while it runs: the bar, and the events of the window
// (its stop button) between the rows.
class TBarProgress : public TWorkProgress {
 public:
  explicit TBarProgress(ui::TProgressBarProc* bar) : FBar(bar) {}
  void Start(int count) override {
    FBar->InitProces(quint32(std::max(count, 0)), 0, false);
    FBar->show();
    QApplication::processEvents();
  }
  void Step() override {
    FBar->CresteProces();
    QApplication::processEvents();
  }
  void Finish() override {
    FBar->ClearPosition();
    FBar->hide();
  }

 private:
  ui::TProgressBarProc* FBar;
};

TEditReal* RealEdit(QWidget* parent, const QString& unit, double vmax, double vini) {
  auto* e = new TEditReal(parent);
  e->SetOptValue(unit, 2, 0, vmax, vini);
  e->SetValueReal(vini);
  return e;
}

}  // namespace

QString TFormRapCalcVal::Text(int i, const QString& def) const {
  const QString t = OptCapt(i);
  return t.isEmpty() ? def : t;
}

// The values common to both contract kinds: delivery, reception report, VAT, payment shares and decimals.
QGridLayout* TFormRapCalcVal::BuildCommon() {
  const QString pct = QStringLiteral("%");
  EditNrLivr = new QLineEdit(QStringLiteral("1"), this);
  EditNrLivr->setMaxLength(10);
  EditNrSubLivr = new QLineEdit(this);
  EditNrSubLivr->setMaxLength(10);
  EditNrPV = new QLineEdit(this);
  EditNrPV->setMaxLength(20);
  DateTimePickerDataPV = new QDateEdit(QDate::currentDate(), this);
  DateTimePickerDataPV->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  DateTimePickerDataPV->setCalendarPopup(true);
  EditRealCotaTVA = RealEdit(this, pct, 100, 19);
  EditRealProcNeident = RealEdit(this, pct, 100, 10);
  EditRealProcDispCL = RealEdit(this, pct, 100, 50);
  EditRealProcDispCL->setToolTip(OptHint(rvProcDispCL).isEmpty()
                                     ? QStringLiteral("Identificarea imobilelor este făcută conform instrucţiunilor ANCPI "
                                                      "pentru punerea în aplicare a prevederilor art. 13 alin. (14) şi "
                                                      "(15) din Legea nr. 7/1996")
                                     : OptHint(rvProcDispCL));
  SpinEditNrZecLei = new QSpinBox(this);
  SpinEditNrZecLei->setRange(0, 2);
  SpinEditNrZecLei->setValue(2);

  auto* common = new QGridLayout;
  int row = 0;
  const auto addRow = [&](const QString& caption, QWidget* a, QWidget* b = nullptr) {
    auto* l = new QLabel(caption, this);
    l->setWordWrap(true);
    l->setBuddy(a);
    common->addWidget(l, row, 0);
    auto* h = new QHBoxLayout;
    h->addWidget(a);
    if (auto* e = qobject_cast<TEditReal*>(a); e && e->EditLabel()) h->addWidget(e->EditLabel());
    if (b) h->addWidget(b);
    h->addStretch();
    common->addLayout(h, row, 1);
    ++row;
  };
  addRow(Text(rvNrLivr, QStringLiteral("Număr livrare / sublivrare:")), EditNrLivr, EditNrSubLivr);
  addRow(Text(rvNrPV, QStringLiteral("Număr proces verbal de recepţie cantitativă şi calitativă emis de OCPI:")), EditNrPV,
         DateTimePickerDataPV);
  addRow(Text(rvTVA, QStringLiteral("TVA:")), EditRealCotaTVA);
  addRow(Text(rvProcNeident, QStringLiteral("Procent de plată pentru imobilele cu proprietari neidentificaţi:")),
         EditRealProcNeident);
  addRow(Text(rvProcDispCL, QStringLiteral("Procent de plată pentru imobilele rămase la dispoziţia comisiei locale:")),
         EditRealProcDispCL);
  addRow(Text(rvNrZec, QStringLiteral("Număr de zecimale lei")), SpinEditNrZecLei);
  common->setColumnStretch(1, 1);
  return common;
}

// The two contract kinds' pages: price per property and price per hectare.
void TFormRapCalcVal::BuildContractPages() {
  const QString pct = QStringLiteral("%");
  PageControlOptCntr = new QTabWidget(this);
  const QString leiFara = Text(rvLeiFaraTVA, QStringLiteral("lei (fără TVA)"));
  TabSheetPretImob = new QWidget;
  QWidget* pImob = TabSheetPretImob;
  auto* gImob = new QGridLayout(pImob);
  EditRealPretImobExtrav = RealEdit(pImob, leiFara, 10000000, 84);
  EditRealPretImobIntrav = RealEdit(pImob, leiFara, 10000000, 218.4);
  EditRealProcLivrImob = RealEdit(pImob, pct, 100, 100);
  EditRealValPenalit = RealEdit(pImob, Text(rvLei, QStringLiteral("lei")), 1.6e306, 0);
  const auto pageRow = [](QGridLayout* g, int r, QLabel* l, TEditReal* e) {
    l->setBuddy(e);
    g->addWidget(l, r, 0);
    auto* h = new QHBoxLayout;
    h->addWidget(e);
    if (e->EditLabel()) h->addWidget(e->EditLabel());
    h->addStretch();
    g->addLayout(h, r, 1);
  };
  pageRow(gImob, 0, new QLabel(Text(rvPretExtrav, QStringLiteral("Preţ per carte funciară imobil în extravilan:")), pImob),
          EditRealPretImobExtrav);
  pageRow(gImob, 1, new QLabel(Text(rvPretIntrav, QStringLiteral("Preţ per carte funciară imobil în intravilan:")), pImob),
          EditRealPretImobIntrav);
  pageRow(gImob, 2, new QLabel(Text(rvProcLivrImob, QStringLiteral("Procent de plată pentru livrare:")), pImob),
          EditRealProcLivrImob);
  pageRow(gImob, 3, new QLabel(Text(rvPenalit, QStringLiteral("Valoare penalităţi:")), pImob), EditRealValPenalit);
  gImob->setRowStretch(4, 1);
  gImob->setColumnStretch(1, 1);
  PageControlOptCntr->addTab(pImob, Text(rvPageImob, QStringLiteral("Contract cu preţ pe imobil")));

  TabSheetPretHa = new QWidget;
  QWidget* pHa = TabSheetPretHa;
  auto* gHa = new QGridLayout(pHa);
  EditRealPretPerHa = RealEdit(pHa, leiFara, 10000000, 69);
  EditRealProcLivr = RealEdit(pHa, pct, 100, 100);
  EditRealProcSubLivr = RealEdit(pHa, pct, 100, 100);
  LabelProcLivr = new QLabel(Text(rvProcLivr, QStringLiteral("Procent de plată pentru livrarea ...:")), pHa);
  LabelProcSubLivr = new QLabel(Text(rvProcSubLivr, QStringLiteral("Procent de plată pentru sublivrarea ...:")), pHa);
  pageRow(gHa, 0, new QLabel(Text(rvPretHa, QStringLiteral("Preţ per hectar:")), pHa), EditRealPretPerHa);
  pageRow(gHa, 1, LabelProcLivr, EditRealProcLivr);
  pageRow(gHa, 2, LabelProcSubLivr, EditRealProcSubLivr);
  gHa->setRowStretch(3, 1);
  gHa->setColumnStretch(1, 1);
  PageControlOptCntr->addTab(pHa, Text(rvPageHa, QStringLiteral("Contract cu preţ pe hectar")));
}

// The page setup, the zoom and the report's generation.
QHBoxLayout* TFormRapCalcVal::BuildToolsBar() {
  // Generation, zoom and the preview.
  ButtonSetPag = new QPushButton(Text(rvSetPag, QStringLiteral("&Aspectul în pagină")), this);
  ComboBoxZoom = new QComboBox(this);
  ComboBoxZoom->setEditable(true);
  ComboBoxZoom->setInsertPolicy(QComboBox::NoInsert);
  ComboBoxZoom->addItems({"500%", "200%", "175%", "150%", "125%", "100%", "75%", "50%", "25%", "10%"});
  ComboBoxZoom->setCurrentText(QStringLiteral("100%"));
  ComboBoxZoom->installEventFilter(this);
  ComboBoxZoom->lineEdit()->installEventFilter(this);
  auto* labelZoom = new QLabel(Text(rvZoom, QStringLiteral("Scara:")), this);
  labelZoom->setBuddy(ComboBoxZoom);
  ButtonGenRap = new QPushButton(Text(rvGenRap, QStringLiteral("&Generează raport")), this);
  auto* tools = new QHBoxLayout;
  tools->addWidget(ButtonSetPag);
  tools->addStretch();
  tools->addWidget(labelZoom);
  tools->addWidget(ComboBoxZoom);
  tools->addWidget(ButtonGenRap);
  return tools;
}

// The report's preview with its menu, the preview's and the warning's notes.
void TFormRapCalcVal::BuildPreview() {
  RichEditRaport = new QPdfView(this);
  RichEditRaport->setObjectName(QStringLiteral("RichEditRaport"));
  RichEditRaport->setPageMode(QPdfView::PageMode::MultiPage);
  RichEditRaport->setZoomMode(QPdfView::ZoomMode::Custom);
  RichEditRaport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEditRaport->setMinimumSize(550, 120);
  RichEditRaport->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenuRE = new QMenu(this);
  PopupMenuRE->setObjectName(QStringLiteral("PopupMenuRE"));
  const auto item = [this](int line, const QString& def, const QKeySequence& keys, void (TFormRapCalcVal::*fn)()) {
    QAction* a = PopupMenuRE->addAction(Text(line, def));
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WidgetShortcut);
    connect(a, &QAction::triggered, this, [this, fn] { (this->*fn)(); });
    return a;
  };
  Undo = item(rvmUndo, QStringLiteral("Anulaţi modificarea"), QKeySequence(QStringLiteral("Ctrl+Z")), &TFormRapCalcVal::UndoClick);
  PopupMenuRE->addSeparator();
  Cut = item(rvmCut, QStringLiteral("Decupaţi"), QKeySequence(QStringLiteral("Ctrl+X")), &TFormRapCalcVal::CutClick);
  Copy = item(rvmCopy, QStringLiteral("Copiaţi"), QKeySequence(QStringLiteral("Ctrl+C")), &TFormRapCalcVal::CopyClick);
  Paste = item(rvmPaste, QStringLiteral("Inseraţi"), QKeySequence(QStringLiteral("Ctrl+V")), &TFormRapCalcVal::PasteClick);
  PopupMenuRE->addSeparator();
  Delete = item(rvmDelete, QStringLiteral("Ştergeţi"), QKeySequence(), &TFormRapCalcVal::DeleteClick);
  PopupMenuRE->addSeparator();
  Selectall = item(rvmSelectall, QStringLiteral("Selectaţi tot"), QKeySequence(QStringLiteral("Ctrl+A")),
                   &TFormRapCalcVal::SelectallClick);
  // The keys work in the preview itself, as in an editor.
  for (QAction* a : {Copy, Selectall}) RichEditRaport->addAction(a);
  connect(RichEditRaport, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { RichEditRaportContextPopup(pos); });
  LabelPreview = new QLabel(this);
  LabelPreview->setWordWrap(true);
  LabelPreview->hide();
  LabelWarning = new QLabel(this);
  LabelWarning->setWordWrap(true);
  LabelWarning->setStyleSheet(QStringLiteral("color: #b00000"));
  LabelWarning->hide();
}

// The total price, the progress bar, saving and closing.
QHBoxLayout* TFormRapCalcVal::BuildBottomBar() {
  EditRealPretTot = RealEdit(this, Text(rvLeiCuTVA, QStringLiteral("lei (cu TVA)")), 1.6e306, 0);
  EditRealPretTot->setReadOnly(true);
  auto* labelTot = new QLabel(Text(rvPretTot, QStringLiteral("Preţ total:")), this);
  labelTot->setBuddy(EditRealPretTot);
  ProgressBarProcOper = new ui::TProgressBarProc(this);
  ProgressBarProcOper->hide();
  ButtonSave = new QPushButton(Text(rvSave, QStringLiteral("&Salvaţi raportul")), this);
  ButtonSave->setEnabled(false);
  ButtonClose = new QPushButton(Text(rvClose, QStringLiteral("Închideţi")), this);
  ButtonClose->setDefault(true);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(labelTot);
  bottom->addWidget(EditRealPretTot);
  if (EditRealPretTot->EditLabel()) bottom->addWidget(EditRealPretTot->EditLabel());
  bottom->addWidget(ProgressBarProcOper, 1);
  bottom->addStretch();
  bottom->addWidget(ButtonSave);
  bottom->addWidget(ButtonClose);
  return bottom;
}

// The dialog's events.
void TFormRapCalcVal::ConnectWindow() {
  connect(EditNrLivr, &QLineEdit::textChanged, this, [this] { EditNrLivrChange(); });
  connect(EditNrSubLivr, &QLineEdit::textChanged, this, [this] { EditNrSubLivrChange(); });
  connect(EditNrPV, &QLineEdit::textChanged, this, [this] { EditNrPVChange(); });
  connect(SpinEditNrZecLei, qOverload<int>(&QSpinBox::valueChanged), this, [this](int) { SpinEditNrZecLeiChange(); });
  connect(ComboBoxZoom, &QComboBox::currentTextChanged, this, [this](const QString&) { ComboBoxZoomChange(); });
  connect(ButtonSetPag, &QPushButton::clicked, this, [this] { ButtonSetPagClick(); });
  connect(ButtonGenRap, &QPushButton::clicked, this, [this] { ButtonGenRapClick(); });
  connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
  connect(ButtonClose, &QPushButton::clicked, this, [this] { close(); });
}

// The controls carry the names of their fields.
void TFormRapCalcVal::NameControls() {
  // The controls carry the names of their fields.
  const std::pair<QObject*, const char*> named[] = {
      {EditNrLivr, "EditNrLivr"},
      {EditNrSubLivr, "EditNrSubLivr"},
      {EditNrPV, "EditNrPV"},
      {DateTimePickerDataPV, "DateTimePickerDataPV"},
      {EditRealCotaTVA, "EditRealCotaTVA"},
      {EditRealProcNeident, "EditRealProcNeident"},
      {EditRealProcDispCL, "EditRealProcDispCL"},
      {SpinEditNrZecLei, "SpinEditNrZecLei"},
      {PageControlOptCntr, "PageControlOptCntr"},
      {TabSheetPretImob, "TabSheetPretImob"},
      {EditRealPretImobExtrav, "EditRealPretImobExtrav"},
      {EditRealPretImobIntrav, "EditRealPretImobIntrav"},
      {EditRealProcLivrImob, "EditRealProcLivrImob"},
      {EditRealValPenalit, "EditRealValPenalit"},
      {TabSheetPretHa, "TabSheetPretHa"},
      {EditRealPretPerHa, "EditRealPretPerHa"},
      {EditRealProcLivr, "EditRealProcLivr"},
      {EditRealProcSubLivr, "EditRealProcSubLivr"},
      {LabelProcLivr, "LabelProcLivr"},
      {LabelProcSubLivr, "LabelProcSubLivr"},
      {ButtonSetPag, "ButtonSetPag"},
      {ComboBoxZoom, "ComboBoxZoom"},
      {ButtonGenRap, "ButtonGenRap"},
      {EditRealPretTot, "EditRealPretTot"},
      {ProgressBarProcOper, "ProgressBarProcOper"},
      {ButtonSave, "ButtonSave"},
      {ButtonClose, "ButtonClose"},
      {Undo, "Undo"},
      {Cut, "Cut"},
      {Copy, "Copy"},
      {Paste, "Paste"},
      {Delete, "Delete"},
      {Selectall, "Selectall"},
  };
  for (const auto& [o, name] : named) o->setObjectName(QLatin1String(name));
}

TFormRapCalcVal::TFormRapCalcVal(const TRapCalcValFiles& files, const TWorkRowStore& grid, frame::TPlovCfgFile& cfg,
                                 const TValReportStart& start, QWidget* parent)
    : QDialog(parent), FFiles(files), FXStringGridParc(grid), FPlovCfgFile(cfg) {
  setObjectName(QStringLiteral("FormRapCalcVal"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(Text(rvTitle, QStringLiteral("Raport privind calculul valorii serviciilor cadastrale prestate")));
  auto* common = BuildCommon();
  BuildContractPages();
  auto* tools = BuildToolsBar();
  BuildPreview();
  auto* bottom = BuildBottomBar();
  auto* lay = new QVBoxLayout(this);
  lay->addLayout(common);
  lay->addWidget(PageControlOptCntr);
  lay->addLayout(tools);
  lay->addWidget(LabelWarning);
  lay->addWidget(LabelPreview);
  lay->addWidget(RichEditRaport, 1);
  lay->addLayout(bottom);
  resize(kRapCalcValDesignW, kRapCalcValDesignH);

  ConnectWindow();
  NameControls();

  AskSaveName = [this](QString& fileName, int& filterIdx) {
    // The program's filter form: "description|masks|" per entry.
    const QStringList filters{Text(rvRtfFiles, QStringLiteral("Fişiere RTF")) + QStringLiteral(" (*.rtf)|*.rtf|"),
                              Text(rvPdfFiles, QStringLiteral("Fişiere PDF")) + QStringLiteral(" (*.pdf)|*.pdf|")};
    FActivateDue = true;
    return ExecFileDialog(nullptr, fileName, filterIdx, filters, Text(rvSaveTitle, QStringLiteral("Salvează raport în fişier")),
                          QFileInfo(fileName).path(), true, false);
  };
  RunPageSetup = [this](bool& styleChanged) {
    config::gui::CfgRequestedPage = 4;
    config::gui::CfgRequestedScrollVert = 1000;
    FActivateDue = true;
    const bool ok = config::gui::ShowFormCfgPlov(this, FImageSigla, styleChanged, FPlovCfgFile, true, FFiles.CaleProg,
                                                 FFiles.CfgFile, FFiles.IniFile);
    config::gui::CfgRequestedPage = -1;
    config::gui::CfgRequestedScrollVert = -1;
    return ok;
  };

  FormCreate();
  // What the caller hands over (ShowFormRapCalcVal's arguments).
  FOpenDirSaved = start.Args.OpenDirSaved;
  FImageSigla = start.Args.ImageSigla;
  FOnStyleChanged = start.Args.OnStyleChanged;
  FOnCfgWritten = start.Args.OnCfgWritten;
  FFileName = start.ReportName;
  FTipCopie = start.Args.TipCopie;
  FNumeJud = start.Args.NumeJud;
  FNumeUAT = start.Args.NumeUAT;
  FNrSect = start.Args.NrSect;
  FAutor = start.Args.Autor;
  FModeVUD = start.Args.Mode;
  frame::ApplyCfgTabToReport(FPlovCfgFile);
  PageControlOptCntr->setCurrentWidget(start.PerHectarePage ? TabSheetPretHa : TabSheetPretImob);
}

TFormRapCalcVal::~TFormRapCalcVal() { FormDestroy(); }

void TFormRapCalcVal::FormCreate() {
  // 1. Defaults of a first use.
  FRtfWriter.Clear();
  FFileName.clear();
  FTipCopie.clear(), FNumeJud.clear(), FNumeUAT.clear(), FNrSect.clear(), FAutor.clear();
  FOpenDirSaved = true;
  DateTimePickerDataPV->setDate(QDate::currentDate());
  FSProcPltLivr = LabelProcLivr->text();
  FSProcPltSubLivr = LabelProcSubLivr->text();
  FCounts.Reset();
  SetProgramFormat();
  // 2. and 3. The style, placement and zoom; the contract's values.
  ReadSettings();
  // 4.
  EditNrLivrChange();
  EditNrSubLivrChange();
  EditNrPVChange();
  SpinEditNrZecLeiChange();
  ComboBoxZoomChange();
  // 5. Fonts: the window's from the font settings, the percentages of payment bold.
  QFont f = font();
  frame::IniFonts().SetFontToOpt(f);
  setFont(f);
  for (TEditReal* e : {EditRealProcLivrImob, EditRealProcLivr, EditRealProcSubLivr}) {
    QFont b = e->font();
    b.setBold(true);
    e->setFont(b);
    e->SetFontStyleToEditLabel(true);
  }
  ApplyDpi(logicalDpiX() > 0 ? logicalDpiX() : 96);
  ui::BeginFormShowGuard(this, nullptr, nullptr, nullptr);
}

void TFormRapCalcVal::FormDestroy() {
  if (FPdfDoc) FPdfDoc->close();
  if (!FPreviewPdf.isEmpty()) QFile::remove(FPreviewPdf);
  FCounts.Reset();
  FRtfWriter.Clear();
}

void TFormRapCalcVal::ApplyDpi(int toPpi) {
  if (toPpi <= 0) return;
  FPpi = toPpi;
  frame::IniFonts().SetScreenFontsAt(toPpi);
  DateTimePickerDataPV->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  // The total is read-only: under a visual style it takes a light shade of
  // the style's disabled buttons, with their text colour.
  QPalette p = EditRealPretTot->parentWidget()->palette();
  if (ui::StyleServicesEnabled()) {
    p.setColor(QPalette::Base, palette().color(QPalette::Disabled, QPalette::Button).lighter(115));
    p.setColor(QPalette::Text, palette().color(QPalette::Disabled, QPalette::ButtonText));
  }
  EditRealPretTot->setPalette(p);
  // The sub-delivery number is never wider than the delivery number.
  EditNrSubLivr->setMaximumWidth(std::max(EditNrLivr->sizeHint().width(), EditNrLivr->width()));
}

void TFormRapCalcVal::WMActivate(bool active) {
  if (!active) return;
  DateTimePickerDataPV->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  frame::IniFonts().SetScreenFontsAt(logicalDpiX());
}

void TFormRapCalcVal::FormActivate() {
  ui::FollowMainFormOnTop(this);
  ApplyDpi(logicalDpiX());
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect r;
  ui::GetFormPlacement(this, state, r);
  FWindowState = state == ui::TWindowState::wsMaximized ? 2 : 0;
  FBoundsRect = r.ToQRect();
  ui::EndFormShowGuard(this, nullptr, nullptr, false);
  if (!ComboBoxZoom->currentText().isEmpty() && ComboBoxZoom->lineEdit()) ComboBoxZoom->lineEdit()->deselect();
  ButtonClose->setFocus();
}

void TFormRapCalcVal::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() != QEvent::ActivationChange) return;
  const bool active = isActiveWindow();
  WMActivate(active);
  if (active && FActivateDue) {
    FActivateDue = false;
    FormActivate();
  }
}

void TFormRapCalcVal::HookScreen(QScreen* screen) {
  disconnect(FScreenDpi);
  if (!screen) return;
  FScreenDpi = connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                       [this](qreal dpi) { ScreenDpiChanged(int(std::lround(dpi))); });
}

void TFormRapCalcVal::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FScreenHooked || !windowHandle()) return;
  // Moved to a monitor of another resolution, or its resolution changed.
  FScreenHooked = true;
  connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* s) {
    HookScreen(s);
    if (s) ScreenDpiChanged(int(std::lround(s->logicalDotsPerInch())));
  });
  HookScreen(windowHandle()->screen());
}

void TFormRapCalcVal::ScreenDpiChanged(int newDpi) {
  const int oldDpi = FPpi;
  if (newDpi <= 0 || newDpi == oldDpi) return;
  FormBeforeMonitorDpiChanged(oldDpi, newDpi);
  FormAfterMonitorDpiChanged(oldDpi, newDpi);
}

void TFormRapCalcVal::FormBeforeMonitorDpiChanged(int oldDpi, int newDpi) {
  // Going to a lower resolution: laid out for it first, so nothing grows past the new screen.
  if (newDpi < oldDpi) ApplyDpi(newDpi);
}

void TFormRapCalcVal::FormAfterMonitorDpiChanged(int /*oldDpi*/, int newDpi) { ApplyDpi(newDpi); }

void TFormRapCalcVal::RichEditRaportContextPopup(const QPoint& pos) {
  // The preview is read-only: nothing to undo, cut, paste or delete.
  const bool hasText = PreviewShown();
  Undo->setEnabled(false);
  Cut->setEnabled(false);
  Copy->setEnabled(hasText && FSelAll);
  Paste->setEnabled(false);
  Delete->setEnabled(false);
  Selectall->setEnabled(hasText);
  PopupMenuRE->popup(RichEditRaport->mapToGlobal(pos));
}

// The preview shows the document read-only, as it will be printed: it has no
// edits to undo and takes no text, so these items stay disabled.
void TFormRapCalcVal::UndoClick() {}
void TFormRapCalcVal::CutClick() {}
void TFormRapCalcVal::PasteClick() {}
void TFormRapCalcVal::DeleteClick() {}

void TFormRapCalcVal::SelectallClick() { FSelAll = PreviewShown(); }

QString TFormRapCalcVal::SelectedText() const {
  if (!FSelAll || !PreviewShown()) return {};
  QStringList pages;
  for (int i = 0; i < FPdfDoc->pageCount(); ++i) pages << FPdfDoc->getAllText(i).text();
  return pages.join(u'\n');
}

void TFormRapCalcVal::CopyClick() {
  const QString t = SelectedText();
  if (!t.isEmpty()) QApplication::clipboard()->setText(t);
}

void TFormRapCalcVal::ReadSettings() {
  // The program's settings: style, placement, zoom.
  {
    TIniFis ini(FFiles.IniFile, true);
    ui::ApplyVclStyle(this, ini.ReadString(QStringLiteral("General setting"), QStringLiteral("VclStyle"), ui::ActiveStyleName()));
    TIniRect r;
    int32_t state = 0;
    if (ini.SectionExists(kSection)) ini.ReadFormBounds(kSection, r, state);
    ui::TRect rect{r.Left, r.Top, r.Right, r.Bottom};
    if (r.Right <= r.Left || r.Bottom <= r.Top) {
      // No saved place: the design size at the main form's resolution, centred on it.
      state = 0;
      rect = ui::CenterRectOnMainForm(
          ui::ScaleRectFromMainFormDpi(ui::TRect{}, ui::TRect::Bounds(0, 0, kRapCalcValDesignW, kRapCalcValDesignH)));
    }
    FWindowState = state;
    ui::RestoreFormBounds(this, rect);
    if (state == 2) setWindowState(windowState() | Qt::WindowMaximized);
    ComboBoxZoom->setCurrentText(ini.ReadString(kSection, QStringLiteral("ZoomScale"), QStringLiteral("100%")));
  }
  // The contract's values, each defaulting to what its field holds.
  TValSettings s;
  s.Contract = ContractOfFields();
  s.DataPV = kDayZero.daysTo(DateTimePickerDataPV->date());
  {
    const TIniFis vud(FFiles.VudFile, true);
    ReadValSettings(vud, s);
  }
  FFilterIdx = s.FilterIdx;
  const TValContract& k = s.Contract;
  EditNrLivr->setText(k.NL);
  EditNrSubLivr->setText(k.NSL);
  EditNrPV->setText(k.NPV);
  if (!k.NPV.isEmpty()) DateTimePickerDataPV->setDate(kDayZero.addDays(qint64(s.DataPV)));
  EditRealCotaTVA->SetValueReal(k.TVA);
  EditRealProcNeident->SetValueReal(k.PN);
  EditRealProcDispCL->SetValueReal(k.PD);
  EditRealPretImobIntrav->SetValueReal(k.F2);
  EditRealPretImobExtrav->SetValueReal(k.F1);
  EditRealProcLivrImob->SetValueReal(k.PL);
  EditRealPretPerHa->SetValueReal(k.PH);
  EditRealProcLivr->SetValueReal(k.PLH);
  EditRealProcSubLivr->SetValueReal(k.PSL);
  SpinEditNrZecLei->setValue(k.NZ);
}

TValContract TFormRapCalcVal::ContractOfFields() const {
  TValContract k;
  k.F1 = EditRealPretImobExtrav->ValueReal();
  k.F2 = EditRealPretImobIntrav->ValueReal();
  k.PN = EditRealProcNeident->ValueReal();
  k.PD = EditRealProcDispCL->ValueReal();
  k.PL = EditRealProcLivrImob->ValueReal();
  k.TVA = EditRealCotaTVA->ValueReal();
  k.H = EditRealValPenalit->ValueReal();
  k.PH = EditRealPretPerHa->ValueReal();
  k.PLH = EditRealProcLivr->ValueReal();
  k.PSL = EditRealProcSubLivr->ValueReal();
  k.NZ = SpinEditNrZecLei->value();
  k.NL = EditNrLivr->text();
  k.NSL = EditNrSubLivr->text();
  k.NPV = EditNrPV->text();
  k.DPV = k.NPV.isEmpty() ? QString() : DateTimePickerDataPV->date().toString(QStringLiteral("dd.MM.yyyy"));
  return k;
}

void TFormRapCalcVal::EditNrLivrChange() {
  const QString nr = EditNrLivr->text();
  LabelProcLivr->setText(nr.isEmpty() ? FSProcPltLivr : QString(FSProcPltLivr).replace(FSProcPltLivr.indexOf(QStringLiteral("...")), 3, nr));
}

void TFormRapCalcVal::EditNrSubLivrChange() {
  const QString nr = EditNrSubLivr->text();
  LabelProcSubLivr->setEnabled(!nr.isEmpty());
  EditRealProcSubLivr->setEnabled(!nr.isEmpty());
  LabelProcSubLivr->setText(nr.isEmpty() ? FSProcPltSubLivr
                                         : QString(FSProcPltSubLivr).replace(FSProcPltSubLivr.indexOf(QStringLiteral("...")), 3, nr));
}

void TFormRapCalcVal::EditNrPVChange() { DateTimePickerDataPV->setEnabled(!EditNrPV->text().isEmpty()); }

void TFormRapCalcVal::SpinEditNrZecLeiChange() {
  EditRealPretTot->SetOptValue(EditRealPretTot->UMtext(), SpinEditNrZecLei->value(), 0, 1.6e306, 0);
  ShowTotal();
}

void TFormRapCalcVal::ShowTotal() { EditRealPretTot->SetValueReal(FTotal); }

void TFormRapCalcVal::ComboBoxZoomExit() { ComboBoxZoom->setCurrentText(QString::number(FZoom) + u'%'); }

void TFormRapCalcVal::ComboBoxZoomChange() {
  FZoom = ParseZoomText(ComboBoxZoom->currentText());
  RichEditRaport->setZoomFactor(FZoom / 100.0);
}

void TFormRapCalcVal::ClearReport() {
  FRtfWriter.Clear();
  FSelAll = false;
  FTotal = 0;
  ShowTotal();
  if (FPdfDoc) FPdfDoc->close();
  RichEditRaport->setDocument(nullptr);
  ButtonSave->setEnabled(false);
}

bool TFormRapCalcVal::GenerateReport() {
  ClearReport();
  LabelWarning->hide();
  if (!FCounts.FSumIsCalc) {
    TBarProgress bar(ProgressBarProcOper);
    TValCountRun run;
    run.Progress = &bar;
    FStopAsked = false;
    run.KeepGoing = [this] { return !FStopAsked; };
    FCounting = true;
    const QString genText = ButtonGenRap->text();
    ButtonGenRap->setText(Text(rvStop, QStringLiteral("&Opriţi")));
    // Only the stop and the closing stay open to the user while the count runs.
    ButtonSetPag->setEnabled(false);
    PageControlOptCntr->setEnabled(false);
    const bool done = CalcSums(FCounts, FXStringGridParc, FModeVUD, run);
    ButtonSetPag->setEnabled(true);
    PageControlOptCntr->setEnabled(true);
    ButtonGenRap->setText(genText);
    FCounting = false;
    if (!done) {
      LabelWarning->setText(Text(rvStopped, QStringLiteral("Numărarea a fost oprită; nu s-a scris niciun raport.")));
      LabelWarning->show();
      return false;
    }
  }
  if (FCounts.FA + FCounts.FB + FCounts.FC + FCounts.FD == 0) {
    LabelWarning->setText(Text(rvNothingCounted, QStringLiteral("Nu s-a numărat niciun imobil: raportul nu are conţinut.")));
    LabelWarning->show();
    return false;
  }
  const QStringList noArea = FCounts.MixedWithoutArea();
  if (!noArea.isEmpty() && PageControlOptCntr->currentIndex() == 0) {
    const QString w = Text(rvMixedNoArea, QStringLiteral("Imobile mixte fără suprafeţe ale subparcelelor (trecute cu 0 %):")) +
                      QChar(' ') + noArea.join(QStringLiteral(", "));
    LabelWarning->setText(w);
    LabelWarning->show();
    std::fprintf(stderr, "%s\n", qPrintable(w));
  }

  SetProgramFormat();
  frame::ApplyCfgTabToReport(FPlovCfgFile);
  const documents::TReportSettings& rs = documents::ReportSettings();
  TFontProp title = rs.FontTextsMSO, tab = rs.FontTextsMSO;
  title.Size += 1;
  tab.Size = std::max(1, tab.Size - 1);
  FRtfWriter.SetFonts(title, rs.FontTextsMSO, tab, rs.FontFooterWriteMSO);
  const TPrnPaper paper = rs.PrnPaperMSO;
  FRtfWriter.SetPrnPaper(paper);
  FRtfWriter.AddAntet(QStringLiteral("1048"));
  FRtfWriter.AddFormatPage();
  const QString titleRtf = EscapeRtfText(windowTitle(), rbBlank);
  FRtfWriter.AddPropDoc(titleRtf, EscapeRtfText(FAutor, rbBlank), QString(), QString());
  FRtfWriter.AddFooter(rs.WriteFootNoteMSO, rs.WritePagesMSO, true, false, true, titleRtf, QString(),
                       EscapeRtfText(Text(rvPageText, QStringLiteral("Pagina ... din ...")), rbBlank), true);
  const TValContract k = ContractOfFields();
  const TValWork work{FNumeJud, FNumeUAT, FNrSect, FTipCopie};
  FTotal = PageControlOptCntr->currentIndex() == 1 ? MakeRapPretHa(FRtfWriter, FCounts, k, work, paper)
                                            : MakeRapPretImob(FRtfWriter, FCounts, k, work, paper);
  FRtfWriter.AddFinalPage();
  ShowTotal();
  ButtonSave->setEnabled(!FRtfWriter.IsEmpty());
  MakePreview();
  return true;
}

void TFormRapCalcVal::MakePreview() {
  FPreviewMsg.clear();
  LabelPreview->hide();
  if (!documents::TOfficeConverter::IsAvailable()) {
    FPreviewMsg = Text(rvNoConverter, QStringLiteral("Previzualizarea cere LibreOffice, care nu a fost găsit; raportul "
                                                     "se poate salva ca RTF."));
  } else {
    if (FPreviewPdf.isEmpty())
      FPreviewPdf = GetTempDir(QDir::tempPath() + u'/') + QStringLiteral("RapCalcVal-") +
                    QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".pdf");
    bool createError = false;
    QString why;
    if (FPdfDoc) FPdfDoc->close();
    if (!documents::RtfBufferToPdf(FRtfWriter.Bytes(), FPreviewPdf, false, {}, createError, &why)) {
      FPreviewMsg = Text(rvPreviewFailed, QStringLiteral("Previzualizarea nu s-a putut face.")) + QChar(' ') + why;
    } else {
      if (!FPdfDoc) FPdfDoc = std::make_unique<QPdfDocument>();
      if (FPdfDoc->load(FPreviewPdf) != QPdfDocument::Error::None || FPdfDoc->pageCount() < 1)
        FPreviewMsg = Text(rvPreviewFailed, QStringLiteral("Previzualizarea nu s-a putut face."));
      else {
        RichEditRaport->setDocument(FPdfDoc.get());
        ComboBoxZoomChange();
      }
    }
  }
  if (!FPreviewMsg.isEmpty()) {
    LabelPreview->setText(FPreviewMsg);
    LabelPreview->show();
    std::fprintf(stderr, "%s\n", qPrintable(FPreviewMsg));
  }
}

QString TFormRapCalcVal::PreviewMessage() const { return FPreviewMsg; }
QString TFormRapCalcVal::WarningText() const { return LabelWarning->isVisible() || !LabelWarning->isHidden() ? LabelWarning->text() : QString(); }
bool TFormRapCalcVal::PreviewShown() const { return RichEditRaport->document() && FPdfDoc && FPdfDoc->pageCount() > 0; }

void TFormRapCalcVal::ButtonGenRapClick() {
  if (FCounting) {
    FStopAsked = true;
    return;
  }
  GenerateReport();
}

bool TFormRapCalcVal::SaveReportTo(const QString& fileName) {
  if (FRtfWriter.IsEmpty() || fileName.isEmpty()) return false;
  if (QFileInfo::exists(fileName) && !CheckFileWritable(fileName, 0, false)) return false;
  const bool ok = fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? FRtfWriter.SaveToFilePdf(fileName, false)
                                                                                : FRtfWriter.SaveToFile(fileName);
  if (ok && FOpenDirSaved) ShowInExplorer(fileName, true);
  return ok;
}

void TFormRapCalcVal::ButtonSaveClick() {
  if (FRtfWriter.IsEmpty()) return;
  QString name = FFileName;
  int idx = FFilterIdx;
  if (!AskSaveName || !AskSaveName(name, idx)) return;
  FFileName = name;
  FFilterIdx = idx;
  SaveReportTo(name);
}

void TFormRapCalcVal::ButtonSetPagClick() {
  if (!RunPageSetup) return;
  bool styleChanged = false;
  if (!RunPageSetup(styleChanged)) return;
  if (styleChanged) {
    ApplyDpi(logicalDpiX());
    if (FOnStyleChanged) FOnStyleChanged();
  }
  TSaveResult why;
  const bool written = FPlovCfgFile.WriteCfgToFile(FFiles.CfgFile, &why);
  if (!written) std::fprintf(stderr, "%s\n", qPrintable(why.Reason));
  ClearReport();
  frame::ApplyCfgTabToReport(FPlovCfgFile);
  if (written && FOnCfgWritten) FOnCfgWritten();
}

void TFormRapCalcVal::FormClose() {
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect g;
  ui::GetFormPlacement(this, state, g);
  FWindowState = state == ui::TWindowState::wsMaximized ? 2 : 0;
  FBoundsRect = g.ToQRect();
  TIniFis ini(FFiles.IniFile, false);
  ini.WriteFormBounds(kSection, FPpi, TIniRect{g.Left, g.Top, g.Right, g.Bottom}, FWindowState);
  ini.WriteString(kSection, QStringLiteral("ZoomScale"), ComboBoxZoom->currentText());
  ini.UpdateFile();  // a failed write of the placement is not worth a message
  TValSettings s;
  s.Contract = ContractOfFields();
  s.FilterIdx = FFilterIdx;
  s.DataPV = kDayZero.daysTo(DateTimePickerDataPV->date());
  SaveValSettings(FFiles.VudFile, s);
}

void TFormRapCalcVal::closeEvent(QCloseEvent* e) {
  if (FCounting) {
    // The count ends at its next row; the window closes after it.
    FStopAsked = true;
    e->ignore();
    QTimer::singleShot(50, this, [this] { close(); });
    return;
  }
  if (!FClosed) {
    FClosed = true;
    FormClose();
  }
  QDialog::closeEvent(e);
}

void TFormRapCalcVal::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool TFormRapCalcVal::eventFilter(QObject* o, QEvent* e) {
  // Return in the zoom box applies the zoom (it does not close the dialog);
  // leaving the box shows the zoom in use.
  if (o == ComboBoxZoom || o == ComboBoxZoom->lineEdit()) {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ComboBoxZoomChange();
        ComboBoxZoomExit();
        return true;
      }
    } else if (e->type() == QEvent::FocusOut) {
      ComboBoxZoomExit();
    }
  }
  return QDialog::eventFilter(o, e);
}

void ShowFormRapCalcVal(QWidget* owner, const TWorkRowStore& grid, frame::TPlovCfgFile& cfg,
                        const TRapCalcValFiles& files, const TValReportArgs& args) {
  TFormRapCalcVal form(files, grid, cfg, PrepareValReportArgs(args), owner);
  form.exec();
}

}  // namespace plovit::cadastre::gui
