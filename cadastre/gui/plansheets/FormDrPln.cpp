#include "FormDrPln.h"

#include <algorithm>

#include "CadCmdSender.h"
#include "CellEditor.h"
#include "GridCooFiles.h"
#include "SGUndoRedo.h"
#include "XStringGrid.h"
#include "CadWindow.h"
#include "CommandTable.h"
#include "Draw2D.h"
#include "EditReal.h"
#include "FisLay.h"
#include "FisUtil.h"
#include "FontLst.h"
#include "FormPlace.h"
#include "FormCfgPlov.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "LspContainer.h"
#include "MyIniFis.h"
#include "OptVUDLang.h"
#include "PlnsDrawLsp.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "ToolPictures.h"

#include <QHash>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace plovit::cadastre::gui {

namespace {

enum : int {
  dpTitle = kDrPlnFirstLine,
  dpDraw, dpPage0, dpPage1, dpPage2, dpExit, dpCancel, dpPrinter, dpOrientation, dpPaper, dpPrintArea,
  dpDrawChen, dpGrChen, dpMgChen, dpMgLeft, dpMgRight, dpMgTop, dpMgBottom, dpCol1, dpCol2, dpCol3, dpCol4,
  dpCol5, dpCol6, dpCol7, dpCol8, dpAddRow, dpDelRow, dpFormPag, dpDimChen, dpOrgChen, dpSetOrgMidCJ,
  dpSelPolyZona, dpAddPolyCut, dpClearCut, dpModAranj, dpModGrid, dpModBricks, dpModRows, dpMakeNr, dpFontTxt,
  dpHtxt, dpNrStart, dpPosNr, dpPosMid, dpPosTop, dpPosBottom, dpKeepNr, dpSaveView, dpNota1, dpNota2,
  dpViewPln, dpViewChen, dpScPlan, dpOptions, dpBlkTabCart, dpPozIns
};
// The row moves of the page-format table take the shared lines of the
// taken-over parcels' table.
constexpr int kLineMoveUp = 3288, kLineMoveDown = 3289;

constexpr TColor kOrange = 0x0000A5FF;    // RGB 255, 165, 0
constexpr TColor kRed = 0x000000FF;       // RGB 255, 0, 0
constexpr TColor kLightBlue = 0x00FACE87;  // RGB 135, 206, 250

TEditReal* RealEdit(QWidget* parent, const QString& unit, int dec, double vmin, double vmax, double vini) {
  auto* e = new TEditReal(parent);
  e->SetOptValue(unit, dec, vmin, vmax, vini);
  e->SetValueReal(vini);
  return e;
}

// The hint of a language line, or the built-in text.
QString Hint(int line, const QString& def) {
  const QString t = OptHint(line);
  return t.isEmpty() || t == QLatin1String("X") ? def : t;
}

}  // namespace

QString TFormDrPln::Text(int i, const QString& def) const {
  const QString t = OptCapt(i);
  return t.isEmpty() ? def : t;
}

// The three pages of choices.
void TFormDrPln::BuildPages() {
  PageControlSel = new QTabWidget(this);
  PageControlSel->setObjectName(QStringLiteral("PageControlSel"));
  const std::pair<QWidget*, QString> pages[] = {
      {MakePage0(), Text(dpPage0, QStringLiteral("Plansa asociata unei imprimante"))},
      {MakePage1(), Text(dpPage1, QStringLiteral("Formate de pagina"))},
      {MakePage2(), Text(dpPage2, QStringLiteral("Chenare multiple"))}};
  for (int i = 0; i < 3; ++i) {
    pages[i].first->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
    PageControlSel->addTab(pages[i].first, pages[i].second);
  }
}

// The preview: its title over the drawing.
QWidget* TFormDrPln::BuildPreview() {
  auto* frameView = new QWidget(this);
  frameView->setObjectName(QStringLiteral("FrameViewPnt1"));
  LabelVizParc = new QLabel(frameView);
  LabelVizParc->setObjectName(QStringLiteral("LabelVizParc"));
  LabelVizParc->setAlignment(Qt::AlignCenter);
  Preview = new TDraw2D(frameView);
  Preview->setObjectName(QStringLiteral("Draw2DView"));
  Preview->setMinimumSize(360, 360);
  Preview->SetColor(0x00FFFFFF);
  Preview->SetMinPixHtxt(2);
  auto* viewLay = new QVBoxLayout(frameView);
  viewLay->setContentsMargins(0, 0, 0, 0);
  viewLay->addWidget(LabelVizParc);
  viewLay->addWidget(Preview, 1);
  return frameView;
}

// The bar under the preview: the plan scale, the options, drawing and exit.
QHBoxLayout* TFormDrPln::BuildBottomBar() {
  // The plan scale: "1:" and the scale number on one panel after its label.
  auto* labelSc = new QLabel(Text(dpScPlan, QStringLiteral("Scara planului")), this);
  labelSc->setObjectName(QStringLiteral("LabelScPlan"));
  auto* panelSc = new QWidget(this);
  panelSc->setObjectName(QStringLiteral("PanelScPlan"));
  auto* scLay = new QHBoxLayout(panelSc);
  scLay->setContentsMargins(0, 0, 0, 0);
  scLay->setSpacing(0);
  EditScaraTmp = new QLineEdit(QStringLiteral("1:"), panelSc);
  EditScaraTmp->setObjectName(QStringLiteral("EditScaraTmp"));
  EditScaraTmp->setReadOnly(true);
  EditScaraTmp->setFocusPolicy(Qt::ClickFocus);
  EditScaraTmp->setAlignment(Qt::AlignRight);
  EditScaraTmp->setMaximumWidth(EditScaraTmp->fontMetrics().horizontalAdvance(QStringLiteral("1:")) + 12);
  EditRealScara = RealEdit(panelSc, QString(), 0, 1, 1e7, FCfg->Real("CfgPlan", "scpl"));
  EditRealScara->setObjectName(QStringLiteral("EditRealScara"));
  scLay->addWidget(EditScaraTmp);
  scLay->addWidget(EditRealScara);
  labelSc->setBuddy(EditRealScara);
  // Enter in "1:" goes on to the scale number.
  connect(EditScaraTmp, &QLineEdit::returnPressed, this, [this] { EditRealScara->setFocus(); });
  ButtonDraw = new QPushButton(Text(dpDraw, QStringLiteral("Desenati")), this);
  ButtonDraw->setObjectName(QStringLiteral("ButtonDraw"));
  ButtonExit = new QPushButton(FSBtnExit, this);
  ButtonExit->setObjectName(QStringLiteral("ButtonExit"));
  ToolButtonCfgOpt = new QPushButton(QStringLiteral("..."), this);
  ToolButtonCfgOpt->setObjectName(QStringLiteral("ToolButtonCfgOpt"));
  ToolButtonCfgOpt->setMaximumWidth(ToolButtonCfgOpt->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
  ToolButtonCfgOpt->setToolTip(Text(dpOptions, QStringLiteral("Optiuni")));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(labelSc);
  bottom->addWidget(panelSc);
  bottom->addWidget(ToolButtonCfgOpt);
  bottom->addStretch();
  bottom->addWidget(ButtonDraw);
  bottom->addWidget(ButtonExit);
  return bottom;
}

// The window's events: every change of a field refreshes the preview.
void TFormDrPln::ConnectWindow() {
  const auto refresh = [this] { UpdateView(); };
  for (TEditReal* e : {EditRealPlnGrChen, EditRealPlnMgChenStg, EditRealPlnMgChenDre, EditRealPlnMgChenSus,
                       EditRealPlnMgChenJos, EditRealChenW, EditRealChenH, EditRealChenGr, EditRealOrgChenX,
                       EditRealOrgChenY, EditRealHtxt})
    connect(e, &QLineEdit::textChanged, this, refresh);
  connect(EditNrStart, &QLineEdit::textChanged, this, refresh);
  connect(EditNrStart, &QLineEdit::editingFinished, this, [this] { EditNrStart->setText(EditNrStart->text().trimmed()); });
  connect(ComboBoxFontTxt, &QComboBox::currentTextChanged, this, refresh);
  connect(PageControlSel, &QTabWidget::currentChanged, this, [this](int) {
    UpdateView();
    UpdateBtnDraw();
  });
  connect(CheckBoxPlnDrawChen, &QCheckBox::toggled, this, [this] {
    ApplyRules();
    UpdateView();
  });
  connect(CheckBoxMakeNrPlns, &QCheckBox::toggled, this, [this] {
    ApplyRules();
    UpdateView();
  });
  connect(CheckBoxKeepNr, &QCheckBox::toggled, this, [this] {
    ApplyRules();
    if (!FOutlines.Cuts.empty()) UpdateView();
  });
  connect(SpinEditKeepNr, qOverload<int>(&QSpinBox::valueChanged), this, [this](int) {
    if (!FOutlines.Cuts.empty()) UpdateView();
  });
  connect(CheckBoxSaveView, &QCheckBox::toggled, this, [this] { ApplyRules(); });
  connect(CheckBoxSetOrgMidCJ, &QCheckBox::toggled, this, [this] {
    SetOrgChen();
    UpdateView();
  });
  connect(RadioGroupModAranjChen, &QButtonGroup::idClicked, this, [this](int) {
    ApplyRules();
    UpdateView();
  });
  connect(RadioGroupPosNrPlns, &QButtonGroup::idClicked, this, refresh);
  connect(ComboBoxFormPag, qOverload<int>(&QComboBox::activated), this, [this](int i) { TakeFormat(i); });
  for (TEditReal* e : {EditRealChenW, EditRealChenH})
    connect(e, &QLineEdit::editingFinished, this, [this] { CheckChosenFormat(); });
  connect(EditViewName, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString clean = CleanViewName(t).toUpper();
    if (clean != t) {
      if (clean.size() < t.size()) QApplication::beep();
      const int pos = EditViewName->cursorPosition() - int(t.size() - clean.size());
      EditViewName->setText(clean);
      EditViewName->setCursorPosition(std::max(0, pos));
    }
  });
  connect(EditRealScara, &QLineEdit::editingFinished, this, [this] {
    FIsActivated = false;
    SetOrgChen();
    FIsActivated = true;
    UpdateView();
  });
  connect(ButtonSelPolyZona, &QPushButton::clicked, this, [this] { RequestPoly(true); });
  connect(ButtonAddPolyCut, &QPushButton::clicked, this, [this] { RequestPoly(false); });
  connect(ButtonClearCutZona, &QPushButton::clicked, this, [this] { ClearCutZones(); });
  connect(ToolButtonAddRow, &QToolButton::clicked, this, [this] {
    // An empty row below the current one.
    TXStringGrid* g = XStringGridFP;
    g->ForceToStopCellEditing();
    if (FDesignRow && GridRows().empty()) FDesignRow = false;  // the design row becomes a format
    g->InsertRow(std::max(g->Row(), g->FixedRows() - 1) + 1);
    g->SetCol(g->FixedCols());
    SetRowButtons();
    UpdateView();
  });
  connect(ToolButtonDelRow, &QToolButton::clicked, this, [this] {
    // The current row is selected whole and cut, the clipboard untouched.
    TXStringGrid* g = XStringGridFP;
    g->ForceToStopCellEditing();
    g->FixSelectionToAllCols();
    g->CutSelection(false, true);
    g->SetCol(g->FixedCols());
    if (g->RowCount() - g->FixedRows() == 1 && g->RowIsEmpty(g->FixedRows())) FDesignRow = true;
    FillFormatCombo();
    SetRowButtons();
    UpdateView();
  });
  connect(ToolButtonMoveUpRow, &QToolButton::clicked, this, [this] { MoveFormatRow(false); });
  connect(ToolButtonMoveDownRow, &QToolButton::clicked, this, [this] { MoveFormatRow(true); });
  connect(ButtonDraw, &QPushButton::clicked, this, [this] { DrawCurrentPage(); });
  connect(ToolButtonCfgOpt, &QPushButton::clicked, this, [this] { ToolButtonCfgOptClick(); });
  connect(ButtonExit, &QPushButton::clicked, this, [this] {
    if (LayoutRunning()) {
      StopCalcPlns();
      QApplication::beep();
      return;
    }
    close();
  });
  EditRealScara->installEventFilter(this);
  ButtonExit->installEventFilter(this);
}

// The link to the CAD: its commands, its codes, the options dialog and the
// messages of the bus.
void TFormDrPln::ConnectCad() {
  SendCmd = [this](const QString& cmd) {
    TSendCadCmd c(BusHandle());
    c.WinCadBringToTop();
    c.AddCmd(cmd);
    c.Execute();
  };
  SendCode = [](const QString& text, quint64 code) { SendCodeToCad(text, code); };
  HaveCad = [] { return GetCadWnd() != 0; };
  RunCfgDialog = [this](frame::TPlovCfgFile& cfg, bool& styleChanged) {
    return config::gui::ShowFormCfgPlov(this, styleChanged, cfg, true, FFiles.CaleProg, FFiles.CfgFile, FFiles.IniFile);
  };
  FBus = BusWindow::Register(QStringLiteral("TFormDrPln"), windowTitle());
  if (FBus) FBus->SetHandler([this](const CopyDataMessage& m) { return OnCopyData(m.text, qint64(m.code)); });
}

TFormDrPln::TFormDrPln(const TDrPlnFiles& files, QWidget* parent) : QDialog(parent), FFiles(files) {
  setObjectName(QStringLiteral("FormDrPln"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") +
                 Text(dpTitle, QStringLiteral("Desenare planşe")));
  FCfg = std::make_unique<frame::TPlovCfgFile>(FFiles.CaleProg);
  FCfg->InitValCfg();
  FCfg->ReadCfgFromFile(FFiles.CfgFile);
  FFileCfgTime = QFileInfo(FFiles.CfgFile).lastModified().toMSecsSinceEpoch();
  FUnit = FCfg->Int("CfgUnits", "TipSysUnits") == 1 ? 1 : 0;
  FSViewPln = Text(dpViewPln, QStringLiteral("Vizualizare planşă ..."));
  FSViewChen = Text(dpViewChen, QStringLiteral("Vizualizare chenare"));
  FSBtnExit = Text(dpExit, QStringLiteral("Ieşire"));
  FSBtnCancel = Text(dpCancel, QStringLiteral("Anulare"));

  BuildPages();                              // the choices
  QWidget* frameView = BuildPreview();       // the drawing
  QHBoxLayout* bottom = BuildBottomBar();    // the scale and the buttons
  auto* right = new QVBoxLayout;
  right->addWidget(frameView, 1);
  right->addLayout(bottom);
  auto* lay = new QHBoxLayout(this);
  lay->addWidget(PageControlSel);
  lay->addLayout(right, 1);

  FFrames = TRectRealList();
  FillFormatsGrid();
  FillFormatCombo();
  ReadSettings();
  ShowPrnPaperInfo();
  ApplyRules();
  EnableCutButtons();
  // The pages are never squeezed below what their fields need.
  int pagesHeight = 0;
  for (int i = 0; i < PageControlSel->count(); ++i)
    pagesHeight = std::max(pagesHeight, PageControlSel->widget(i)->minimumSizeHint().height());
  PageControlSel->setMinimumHeight(pagesHeight + PageControlSel->tabBar()->sizeHint().height() + 12);
  resize(1000, 640);

  ConnectWindow();
  ConnectCad();

  FLastValCsvCM = ChangeKey();
  FIsActivated = true;
  UpdateView();
  UpdateBtnDraw();
  SetRowButtons();
  ui::GiveToolButtonsPictures(this);
}

TFormDrPln::~TFormDrPln() {
  StopCalcPlns();
  // The grid outlives this part of the form and still sends its focus and
  // selection events while it goes: none may reach here. Its cell editors
  // and undo history go first, while it stands.
  TXStringGrid* g = XStringGridFP;
  g->OnCellSelected = nullptr;
  g->OnSelectionMoved = nullptr;
  g->OnEnter = nullptr;
  g->OnExit = nullptr;
  g->OnCellTextChanged = nullptr;
  g->viewport()->removeEventFilter(this);
  g->SetSGUndoRedo(nullptr);
  EditCellEditorNF.reset();
  EditCellEditorPD.reset();
  EditCellEditorMG.reset();
}

QWidget* TFormDrPln::MakePage0() {
  auto* p = new QWidget;
  auto* g = new QGridLayout(p);
  const QString um = FUnit == 1 ? QStringLiteral("inch") : QStringLiteral("mm");
  const int dec = PageUnitDecimals(FUnit);
  const auto named = [p](const char* name, const QString& text) {
    auto* l = new QLabel(text, p);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  LabelPlnInfo1 = named("LabelPlnInfo1", QString());
  LabelPlnInfo2 = named("LabelPlnInfo2", QString());
  LabelPlnInfo3 = named("LabelPlnInfo3", QString());
  LabelPlnInfo4 = named("LabelPlnInfo4", QString());
  g->addWidget(named("LabelPlnInfoPrinter", Text(dpPrinter, QStringLiteral("Imprimanta:"))), 0, 0);
  g->addWidget(LabelPlnInfo1, 0, 1);
  g->addWidget(named("LabelPlnOrPag", Text(dpOrientation, QStringLiteral("Orientare pagina"))), 1, 0);
  g->addWidget(LabelPlnInfo2, 1, 1);
  g->addWidget(named("LabelPlnDimPag", Text(dpPaper, QStringLiteral("Dimensiune pagina"))), 2, 0);
  g->addWidget(LabelPlnInfo3, 2, 1);
  g->addWidget(named("LabelPlnPrintArea", Text(dpPrintArea, QStringLiteral("Zona de printare"))), 3, 0);
  g->addWidget(LabelPlnInfo4, 3, 1);
  // The frame: the check box and the thickness, then the margins.
  auto* gc = new QGroupBox(p);
  gc->setObjectName(QStringLiteral("GroupBoxPlnDrawChen"));
  auto* gcl = new QGridLayout(gc);
  CheckBoxPlnDrawChen = new QCheckBox(Text(dpDrawChen, QStringLiteral("Deseneaza chenarul")), gc);
  CheckBoxPlnDrawChen->setObjectName(QStringLiteral("CheckBoxPlnDrawChen"));
  gcl->addWidget(CheckBoxPlnDrawChen, 0, 0, 1, 2);
  EditRealPlnGrChen = RealEdit(gc, um, dec, 0, 5, 0.5);
  EditRealPlnGrChen->setObjectName(QStringLiteral("EditRealPlnGrChen"));
  LabelPlnGrChen = new QLabel(Text(dpGrChen, QStringLiteral("Grosime chenar")), gc);
  LabelPlnGrChen->setObjectName(QStringLiteral("LabelPlnGrChen"));
  gcl->addWidget(LabelPlnGrChen, 1, 0);
  auto* h = new QHBoxLayout;
  h->addWidget(EditRealPlnGrChen);
  h->addWidget(EditRealPlnGrChen->EditLabel());
  h->addStretch();
  gcl->addLayout(h, 1, 1);
  gcl->setColumnStretch(1, 1);
  g->addWidget(gc, 4, 0, 1, 2);
  auto* mg = new QGroupBox(Text(dpMgChen, QStringLiteral("Margini chenar")) + QStringLiteral(" (") + um + u')', p);
  mg->setObjectName(QStringLiteral("GroupBoxMgChen"));
  auto* gm = new QGridLayout(mg);
  EditRealPlnMgChenStg = RealEdit(mg, QString(), dec, 0, 1000, 20);
  EditRealPlnMgChenDre = RealEdit(mg, QString(), dec, 0, 1000, 5);
  EditRealPlnMgChenSus = RealEdit(mg, QString(), dec, 0, 1000, 5);
  EditRealPlnMgChenJos = RealEdit(mg, QString(), dec, 0, 1000, 5);
  const std::tuple<int, QString, const char*, const char*> caps[] = {
      {dpMgLeft, QStringLiteral("Stanga"), "LabelPlnChenStg", "EditRealPlnMgChenStg"},
      {dpMgRight, QStringLiteral("Dreapta"), "LabelPlnChenDre", "EditRealPlnMgChenDre"},
      {dpMgTop, QStringLiteral("Sus"), "LabelPlnChenSus", "EditRealPlnMgChenSus"},
      {dpMgBottom, QStringLiteral("Jos"), "LabelPlnChenJos", "EditRealPlnMgChenJos"}};
  TEditReal* edits[] = {EditRealPlnMgChenStg, EditRealPlnMgChenDre, EditRealPlnMgChenSus, EditRealPlnMgChenJos};
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(Text(std::get<0>(caps[i]), std::get<1>(caps[i])), mg);
    l->setObjectName(QLatin1String(std::get<2>(caps[i])));
    edits[i]->setObjectName(QLatin1String(std::get<3>(caps[i])));
    l->setBuddy(edits[i]);
    gm->addWidget(l, i / 2, (i % 2) * 2);
    gm->addWidget(edits[i], i / 2, (i % 2) * 2 + 1);
  }
  g->addWidget(mg, 5, 0, 1, 2);
  // The title block: its file and where it is inserted, with a picture of
  // the place.
  LabelPlnBlocCartus = named("LabelPlnBlocCartus", QString());
  LabelPlnBlocCartus->setWordWrap(true);
  g->addWidget(LabelPlnBlocCartus, 6, 0, 1, 2);
  auto* ins = new QHBoxLayout;
  ins->addWidget(named("LabelPlnPozIns", Text(dpPozIns, QStringLiteral("Pozitie inserare cartus"))));
  ImagePlnPozCartus = named("ImagePlnPozCartus", QString());
  ImagePlnPozCartus->setFixedSize(ui::ScaleToFormDpi(this, 64), ui::ScaleToFormDpi(this, 48));
  ImagePlnPozCartus->setFrameShape(QFrame::Box);
  ins->addWidget(ImagePlnPozCartus);
  ins->addStretch();
  g->addLayout(ins, 7, 0, 1, 2);
  g->setRowStretch(8, 1);
  g->setColumnStretch(1, 1);
  return p;
}

QWidget* TFormDrPln::MakePage1() {
  auto* p = new QWidget;
  auto* v = new QVBoxLayout(p);
  MakeFormatsGrid(p);
  v->addWidget(XStringGridFP, 1);
  auto* h = new QHBoxLayout;
  const auto tool = [p, h](const char* name, const QString& glyph, const QString& hint) {
    auto* b = new QToolButton(p);
    b->setText(glyph);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    h->addWidget(b);
    return b;
  };
  ToolButtonAddRow = tool("ToolButtonAddRow", QStringLiteral("+"), Text(dpAddRow, QStringLiteral("Adaugati un rand")));
  ToolButtonDelRow = tool("ToolButtonDelRow", QStringLiteral("−"), Text(dpDelRow, QStringLiteral("Stergeti un rand")));
  ToolButtonMoveUpRow =
      tool("ToolButtonMoveUpRow", QStringLiteral("↑"), Hint(kLineMoveUp, QStringLiteral("Mutati randul in sus")));
  ToolButtonMoveDownRow =
      tool("ToolButtonMoveDownRow", QStringLiteral("↓"), Hint(kLineMoveDown, QStringLiteral("Mutati randul in jos")));
  h->addStretch();
  v->addLayout(h);
  return p;
}

void TFormDrPln::MakeFormatsGrid(QWidget* parent) {
  XStringGridFP = new TXStringGrid(parent);
  TXStringGrid* g = XStringGridFP;
  g->setObjectName(QStringLiteral("XStringGridFP"));
  g->SetColCount(kFormPlnsFields + 1);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->Options |= goEditing;
  g->OptionsEx = goExImmediateEditMode | goExMultiLine | goExMultiLineOnlyForHeader | goExUsePasteDelimCharTab |
                 goExUsePasteDelimCharComma | goExHilightColTitle | goExHilightRow;
  g->SetNumberingForCol(0);
  const QString um = QStringLiteral(" (") + (FUnit == 1 ? QStringLiteral("inch") : QStringLiteral("mm")) + u')';
  const QString defs[] = {"Nume format", "Latime", "Înălţime", "Grosime chenar", "Margine stanga",
                          "Margine dreapta", "Margine sus", "Margine jos"};
  const std::vector<int> widths = DrPlnDesignWidths();
  for (int c = 0; c <= kFormPlnsFields; ++c) {
    const QString head = c == 0 ? QString() : Text(dpCol1 + c - 1, defs[c - 1]) + (c > 1 ? um : QString());
    g->SetCells(c, 0, head);
    g->Columns(c)->SetCaption(head);
    g->Columns(c)->HeaderAlignment = taCenter;
    g->Columns(c)->Alignment = c == 0 ? taCenter : c == 1 ? taLeftJustify : taRightJustify;
    if (c < int(widths.size())) g->SetColWidths(c, ui::ScaleToFormDpi(this, widths[size_t(c)]));
  }
  g->Columns(0)->SetLockedForChanges(true);
  g->SetDefaultRowHeight(ui::ScaleToFormDpi(this, 19) + 1);
  g->SetFirstRowHeight(g->Columns(1)->HeaderFont, 3);

  EditCellEditorNF = std::make_unique<TEditCellEditor>(this);
  EditCellEditorNF->Name = QStringLiteral("EditCellEditorNF");
  EditCellEditorNF->SetMaxLength(32);
  EditCellEditorNF->CellFormat().MaxLengthStr = 32;
  EditCellEditorPD = std::make_unique<TEditCellEditor>(this);
  EditCellEditorPD->Name = QStringLiteral("EditCellEditorPD");
  EditCellEditorMG = std::make_unique<TEditCellEditor>(this);
  EditCellEditorMG->Name = QStringLiteral("EditCellEditorMG");
  SetCellEditorsUnit(FUnit);
  // A page is never 0 wide or high; a frame or margin may be 0.
  EditCellEditorPD->CellFormat().IncludeMin = false;
  g->Columns(1)->SetEditor(EditCellEditorNF.get());
  for (int c = 2; c <= kFormPlnsFields; ++c)
    g->Columns(c)->SetEditor(c <= 3 ? EditCellEditorPD.get() : EditCellEditorMG.get());
  for (TEditCellEditor* e : {EditCellEditorPD.get(), EditCellEditorMG.get()})
    e->OnExitEdit = [this](QObject*, int, int, int, bool, QString&) {
      // The cell takes the text after this call.
      QTimer::singleShot(0, this, [this] { FormatCellsChanged(); });
    };
  EditCellEditorNF->OnExitEdit = [this](QObject*, int, int, int, bool, QString&) {
    QTimer::singleShot(0, this, [this] { FormatCellsChanged(); });
  };
  g->OnCellTextChanged = [this](TXStringGrid*, int, int, const QString&) {
    QTimer::singleShot(0, this, [this] { FormatCellsChanged(); });
  };

  // Undo and redo of the table's edits.
  FGridUndo = std::make_unique<TSGUndoRedoManager>();
  FGridUndo->SetXStringGrid(g);
  FGridUndo->SetMaxMemSizeInMB(TSGUndoRedoManager::kDefaultMaxMemSizeInMB);
  g->SetSGUndoRedo(FGridUndo.get());
  FGridUndo->StopRecord = false;
  for (auto [key, redo] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Z), false},
                           std::pair{QKeySequence(Qt::CTRL | Qt::Key_Y), true}}) {
    auto* a = new QAction(g);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetShortcut);
    connect(a, &QAction::triggered, this, [this, g, redo = redo] {
      if (redo ? !FGridUndo->CanRedo() : !FGridUndo->CanUndo()) return;
      redo ? FGridUndo->DoRedo() : FGridUndo->DoUndo();
      g->Modified = true;
      g->viewport()->update();
      FormatCellsChanged();
    });
    g->addAction(a);
  }
  CreateGridMenu();

  g->OnCellSelected = [this](TXStringGrid*, int, int) { SetRowButtons(); };
  g->OnSelectionMoved = [this](TXStringGrid*, const TGridRect&, const TGridRect&) { UpdateView(); };
  g->OnEnter = [this](TXStringGrid*) { SetGridMenuState(); };
  g->OnExit = [this](TXStringGrid*) { FillFormatCombo(); };
  // The name hint follows the mouse.
  g->viewport()->setMouseTracking(true);
  g->viewport()->installEventFilter(this);
}

void TFormDrPln::CreateGridMenu() {
  TXStringGrid* g = XStringGridFP;
  PopupMenuGrid = new QMenu(this);
  PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGrid"));
  // The items on the lines the editors' grid menus read.
  static const QHash<QString, int> kLines = {{"Find", 8268},     {"FindNext", 8269},   {"CutGrid", 8272},
                                             {"CopyGrid", 8273}, {"PasteGrid", 8274},  {"DeleteGrid", 8275},
                                             {"SelectallGrid", 8276}};
  const auto add = [this](const char* name, const char* text, QKeySequence key, std::function<void()> run) {
    const int line = kLines.value(QLatin1String(name));
    QAction* a = PopupMenuGrid->addAction(line ? frame::LangLineOr(line, text) : QString::fromUtf8(text));
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, std::move(run));
    return a;
  };
  Find = add("Find", "Căutaţi ...", QKeySequence(Qt::CTRL | Qt::Key_F), [g] { coordtables::ShowGridFindDialog(g); });
  FindNext = add("FindNext", "Căutaţi următorul ...", QKeySequence(Qt::Key_F3), [g] { coordtables::GridFindNext(g); });
  PopupMenuGrid->addSeparator();
  CutGrid = add("CutGrid", "Decupaţi", QKeySequence(Qt::CTRL | Qt::Key_X), [this, g] {
    g->CutSelection(true, false);
    PasteGrid->setEnabled(true);
    g->viewport()->update();
    FormatCellsChanged();
  });
  CopyGrid = add("CopyGrid", "Copiaţi", QKeySequence(Qt::CTRL | Qt::Key_C), [this, g] {
    g->CopySelectionToClipBoard();
    PasteGrid->setEnabled(true);
  });
  PasteGrid = add("PasteGrid", "Inseraţi", QKeySequence(Qt::CTRL | Qt::Key_V), [g] {
    g->PasteAndSelect(std::function<void(TXStringGrid*)>{});
    g->viewport()->update();
  });
  PopupMenuGrid->addSeparator();
  DeleteGrid = add("DeleteGrid", "Ştergeţi", QKeySequence(Qt::Key_Delete), [this, g] {
    g->ClearSelection(false);
    g->viewport()->update();
    FormatCellsChanged();
  });
  PopupMenuGrid->addSeparator();
  SelectallGrid = add("SelectallGrid", "Selectaţi tot", QKeySequence(Qt::CTRL | Qt::Key_A), [g] { g->SelectAllCells(); });
  // Find, find next and Delete run from the grid's own keys; the clipboard
  // keys and select-all go to the menu's items once the grid has a menu.
  g->PopupMenu = PopupMenuGrid;
  g->addActions({CutGrid, CopyGrid, PasteGrid, SelectallGrid});
  g->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& pos) {
    g->ForceToStopCellEditing();
    SetGridMenuState();
    PopupMenuGrid->popup(g->mapToGlobal(pos));
  });
}

void TFormDrPln::SetGridMenuState() {
  const TXStringGrid* g = XStringGridFP;
  CutGrid->setEnabled(g->EnabledToCut());
  CopyGrid->setEnabled(g->EnabledToCopy());
  PasteGrid->setEnabled(g->EnabledToPaste());
  DeleteGrid->setEnabled(g->EnabledToDelete());
  SelectallGrid->setEnabled(true);
}

void TFormDrPln::SetCellEditorsUnit(int unit) {
  const int dec = PageUnitDecimals(unit);
  for (TEditCellEditor* e : {EditCellEditorPD.get(), EditCellEditorMG.get()}) {
    TCellFormat& f = e->CellFormat();
    const bool inclMin = f.IncludeMin;
    f.SetCellFormatReal(dec, 0, 3.4e38);
    f.IncludeMin = inclMin;
    f.ClearLastZero = true;
  }
  XStringGridFP->viewport()->update();
}

QString TFormDrPln::NameHintAt(const QPoint& pos) const {
  const TXStringGrid* g = XStringGridFP;
  int c = -1, r = -1;
  if (!g->MouseToCell(pos, c, r) || c != 1 || !g->IsWhiteRow(r)) return {};
  const QString t = g->Cells(1, r);
  return QFontMetrics(g->Columns(1)->Font).horizontalAdvance(t) > g->ColWidths(1) - 4 ? t : QString();
}

void TFormDrPln::FormatCellsChanged() {
  if (FClosed) return;
  CheckChosenFormat();
  UpdateView();
}

QWidget* TFormDrPln::MakePage2() {
  auto* p = new QWidget;
  auto* v = new QVBoxLayout(p);
  const QString um = FUnit == 1 ? QStringLiteral("inch") : QStringLiteral("mm");
  const int dec = PageUnitDecimals(FUnit);
  auto* hf = new QHBoxLayout;
  ComboBoxFormPag = new QComboBox(p);
  ComboBoxFormPag->setObjectName(QStringLiteral("ComboBoxFormPag"));
  ComboBoxFormPag->setMinimumContentsLength(14);
  auto* lf = new QLabel(Text(dpFormPag, QStringLiteral("Format pagina:")), p);
  lf->setObjectName(QStringLiteral("LabelFormPag"));
  lf->setBuddy(ComboBoxFormPag);
  hf->addWidget(lf);
  hf->addWidget(ComboBoxFormPag, 1);
  v->addLayout(hf);
  auto* gd = new QGroupBox(Text(dpDimChen, QStringLiteral("Dimensiuni chenar")) + QStringLiteral(" (") + um + u')', p);
  gd->setObjectName(QStringLiteral("GroupBoxDimChen"));
  auto* gdl = new QGridLayout(gd);
  EditRealChenW = RealEdit(gd, QString(), dec, 0, 1e6, 921);
  EditRealChenH = RealEdit(gd, QString(), dec, 0, 1e6, 821);
  EditRealChenGr = RealEdit(gd, QString(), dec, 0, 1000, 0);
  const auto label = [](QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    if (buddy) l->setBuddy(buddy);
    return l;
  };
  EditRealChenW->setObjectName(QStringLiteral("EditRealChenW"));
  EditRealChenH->setObjectName(QStringLiteral("EditRealChenH"));
  EditRealChenGr->setObjectName(QStringLiteral("EditRealChenGr"));
  gdl->addWidget(label(gd, "LabelChenW", Text(dpCol2, QStringLiteral("Latime")), EditRealChenW), 0, 0);
  gdl->addWidget(EditRealChenW, 0, 1);
  gdl->addWidget(label(gd, "LabelChenH", Text(dpCol3, QStringLiteral("Înălţime")), EditRealChenH), 0, 2);
  gdl->addWidget(EditRealChenH, 0, 3);
  gdl->addWidget(label(gd, "LabelChenGr", Text(dpCol4, QStringLiteral("Grosime chenar")), EditRealChenGr), 1, 0);
  gdl->addWidget(EditRealChenGr, 1, 1);
  v->addWidget(gd);
  auto* go = new QGroupBox(Text(dpOrgChen, QStringLiteral("Originea chenarelor")), p);
  go->setObjectName(QStringLiteral("GroupBoxOrgChen"));
  auto* gol = new QGridLayout(go);
  EditRealOrgChenX = RealEdit(go, QString(), 3, -1e12, 1e12, 0);
  EditRealOrgChenY = RealEdit(go, QString(), 3, -1e12, 1e12, 0);
  EditRealOrgChenX->setObjectName(QStringLiteral("EditRealOrgChenX"));
  EditRealOrgChenY->setObjectName(QStringLiteral("EditRealOrgChenY"));
  LabelOrgChenX = label(go, "LabelOrgChenX", QStringLiteral("X:"), EditRealOrgChenX);
  gol->addWidget(LabelOrgChenX, 0, 0);
  gol->addWidget(EditRealOrgChenX, 0, 1);
  gol->addWidget(label(go, "LabelOrgChenY", QStringLiteral("Y:"), EditRealOrgChenY), 0, 2);
  gol->addWidget(EditRealOrgChenY, 0, 3);
  CheckBoxSetOrgMidCJ =
      new QCheckBox(Text(dpSetOrgMidCJ, QStringLiteral("Seteaza originea in mijlocul celulei caroiajului")), go);
  CheckBoxSetOrgMidCJ->setObjectName(QStringLiteral("CheckBoxSetOrgMidCJ"));
  gol->addWidget(CheckBoxSetOrgMidCJ, 1, 0, 1, 4);
  v->addWidget(go);
  auto* hp = new QHBoxLayout;
  ButtonSelPolyZona = new QPushButton(Text(dpSelPolyZona, QStringLiteral("Selectati zona")), p);
  ButtonAddPolyCut = new QPushButton(Text(dpAddPolyCut, QStringLiteral("Adaugati zona decupata")), p);
  ButtonClearCutZona = new QPushButton(Text(dpClearCut, QStringLiteral("Stergeti zonele decupate")), p);
  ButtonSelPolyZona->setObjectName(QStringLiteral("ButtonSelPolyZona"));
  ButtonAddPolyCut->setObjectName(QStringLiteral("ButtonAddPolyCut"));
  ButtonClearCutZona->setObjectName(QStringLiteral("ButtonClearCutZona"));
  hp->addWidget(ButtonSelPolyZona);
  hp->addWidget(ButtonAddPolyCut);
  hp->addWidget(ButtonClearCutZona);
  v->addLayout(hp);
  auto* ga = new QGroupBox(Text(dpModAranj, QStringLiteral("Mod de aranjare")), p);
  ga->setObjectName(QStringLiteral("RadioGroupModAranjChen"));
  auto* gal = new QHBoxLayout(ga);
  RadioGroupModAranjChen = new QButtonGroup(ga);
  const std::pair<int, QString> modes[] = {{dpModGrid, QStringLiteral("caroiaj")},
                                           {dpModBricks, QStringLiteral("caramizi")},
                                           {dpModRows, QStringLiteral("randuri decalate")}};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(Text(modes[i].first, modes[i].second), ga);
    RadioGroupModAranjChen->addButton(r, i);
    gal->addWidget(r);
  }
  v->addWidget(ga);
  auto* gn = new QGroupBox(p);
  gn->setObjectName(QStringLiteral("GroupBoxNrPlns"));
  auto* gnl = new QGridLayout(gn);
  CheckBoxMakeNrPlns = new QCheckBox(Text(dpMakeNr, QStringLiteral("Numerotati plansele")), gn);
  CheckBoxMakeNrPlns->setObjectName(QStringLiteral("CheckBoxMakeNrPlns"));
  gnl->addWidget(CheckBoxMakeNrPlns, 0, 0, 1, 4);
  ComboBoxFontTxt = new QComboBox(gn);
  ComboBoxFontTxt->setObjectName(QStringLiteral("ComboBoxFontTxt"));
  gnl->addWidget(label(gn, "LabelFontTxt", Text(dpFontTxt, QStringLiteral("Font:")), ComboBoxFontTxt), 1, 0);
  gnl->addWidget(ComboBoxFontTxt, 1, 1);
  EditRealHtxt = RealEdit(gn, QString(), dec, 0.5, 50000, 5);
  EditRealHtxt->setObjectName(QStringLiteral("EditRealHtxt"));
  gnl->addWidget(label(gn, "LabelHtxt", Text(dpHtxt, QStringLiteral("Înălţime text:")), EditRealHtxt), 1, 2);
  gnl->addWidget(EditRealHtxt, 1, 3);
  EditNrStart = new QLineEdit(QStringLiteral("1"), gn);
  EditNrStart->setObjectName(QStringLiteral("EditNrStart"));
  gnl->addWidget(label(gn, "LabelNrStart", Text(dpNrStart, QStringLiteral("Numar start:")), EditNrStart), 2, 0);
  gnl->addWidget(EditNrStart, 2, 1);
  auto* gpos = new QWidget(gn);
  gpos->setObjectName(QStringLiteral("RadioGroupPosNrPlns"));
  auto* gposl = new QHBoxLayout(gpos);
  gposl->setContentsMargins(0, 0, 0, 0);
  RadioGroupPosNrPlns = new QButtonGroup(gpos);
  const std::pair<int, QString> pos[] = {{dpPosMid, QStringLiteral("in mijloc")}, {dpPosTop, QStringLiteral("sus centrat")},
                                         {dpPosBottom, QStringLiteral("jos centrat")}};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(Text(pos[i].first, pos[i].second), gpos);
    RadioGroupPosNrPlns->addButton(r, i);
    gposl->addWidget(r);
  }
  gnl->addWidget(label(gn, "LabelPosNrPlns", Text(dpPosNr, QStringLiteral("Pozitie numar")), nullptr), 3, 0);
  gnl->addWidget(gpos, 3, 1, 1, 3);
  CheckBoxKeepNr = new QCheckBox(Text(dpKeepNr, QStringLiteral("Pastreaza numarul pentru ultimele planse decupate:")), gn);
  CheckBoxKeepNr->setObjectName(QStringLiteral("CheckBoxKeepNr"));
  SpinEditKeepNr = new QSpinBox(gn);
  SpinEditKeepNr->setObjectName(QStringLiteral("SpinEditKeepNr"));
  SpinEditKeepNr->setRange(0, 1000);
  gnl->addWidget(CheckBoxKeepNr, 4, 0, 1, 3);
  gnl->addWidget(SpinEditKeepNr, 4, 3);
  CheckBoxSaveView = new QCheckBox(Text(dpSaveView, QStringLiteral("Salveaza vederi:")), gn);
  CheckBoxSaveView->setObjectName(QStringLiteral("CheckBoxSaveView"));
  EditViewName = new QLineEdit(gn);
  EditViewName->setObjectName(QStringLiteral("EditViewName"));
  EditViewName->setMaxLength(31);
  gnl->addWidget(CheckBoxSaveView, 5, 0, 1, 2);
  gnl->addWidget(EditViewName, 5, 2, 1, 2);
  v->addWidget(gn);
  for (const auto& [line, def] :
       {std::pair<int, QString>{dpNota1, QStringLiteral("Nota: Pentru o numerotare diferita, anulati aici efectuarea "
                                                        "numerotarii planselor si apoi folositi comanda FormPlns in "
                                                        "desenul CAD.")},
        {dpNota2, QStringLiteral("Nota: Pentru a aranja manual plansele folositi comenzile MOVE si FormPlns in desenul CAD.")}}) {
    auto* l = new QLabel(Text(line, def), p);
    l->setObjectName(line == dpNota1 ? QStringLiteral("LabelNota1") : QStringLiteral("LabelNota2"));
    l->setWordWrap(true);
    QFont f = l->font();
    f.setItalic(true);
    l->setFont(f);
    v->addWidget(l);
  }
  v->addStretch();
  return p;
}

void TFormDrPln::FillFormatsGrid() {
  TXStringGrid* g = XStringGridFP;
  const TFormPlnsRows rows = LoadFormPlnsFile(FFiles.CaleProg + QStringLiteral("FormPlns.csv"));
  // Without formats the grid keeps its empty design row.
  FDesignRow = rows.empty();
  if (rows.empty()) return;
  const bool rec = FGridUndo->StopRecord;
  FGridUndo->StopRecord = true;
  g->SetRowCount(g->FixedRows() + int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < kFormPlnsFields; ++c) g->SetCells(c + 1, g->FixedRows() + r, rows[size_t(r)].value(c));
  g->RenumColumn(0);
  FGridUndo->StopRecord = rec;
  FGridUndo->Clear();
}

TFormPlnsRows TFormDrPln::GridRows() const {
  const TXStringGrid* g = XStringGridFP;
  TFormPlnsRows rows;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r) {
    QStringList row;
    for (int c = 1; c <= kFormPlnsFields; ++c) row << g->Cells(c, r);
    rows.push_back(row);
  }
  if (FDesignRow && rows.size() == 1 && g->RowIsEmpty(g->FixedRows())) rows.clear();
  return rows;
}

void TFormDrPln::SetGridRows(const TFormPlnsRows& rows) {
  TXStringGrid* g = XStringGridFP;
  for (int r = 0; r < int(rows.size()) && g->FixedRows() + r < g->RowCount(); ++r)
    for (int c = 0; c < kFormPlnsFields; ++c) g->SetCells(c + 1, g->FixedRows() + r, rows[size_t(r)].value(c));
  g->viewport()->update();
}

int TFormDrPln::CurrentFormat() const {
  const int i = XStringGridFP->Row() - XStringGridFP->FixedRows();
  return i >= 0 && i < int(GridRows().size()) ? i : -1;
}

void TFormDrPln::FillFormatCombo() {
  const QSignalBlocker b(ComboBoxFormPag);
  const QString keep = ComboBoxFormPag->currentText();
  const bool chosen = ComboBoxFormPag->currentIndex() >= 0;
  ComboBoxFormPag->clear();
  for (const QStringList& row : GridRows()) ComboBoxFormPag->addItem(row.value(0));
  ComboBoxFormPag->setCurrentIndex(chosen ? ComboBoxFormPag->findText(keep) : -1);
}

void TFormDrPln::TakeFormat(int index) {
  const TFormPlnsRows rows = GridRows();
  if (index < 0 || index >= int(rows.size())) return;
  const TInnerFrame f = InnerFrameOfRow(rows[size_t(index)]);
  FIsActivated = false;
  EditRealChenW->SetValueReal(f.W);
  EditRealChenH->SetValueReal(f.H);
  EditRealChenGr->SetValueReal(f.Gr);
  XStringGridFP->SetSelection({1, XStringGridFP->FixedRows() + index, 1, XStringGridFP->FixedRows() + index});
  FIsActivated = true;
  UpdateView();
}

void TFormDrPln::CheckChosenFormat() {
  const int i = ComboBoxFormPag->currentIndex();
  const TFormPlnsRows rows = GridRows();
  if (i >= 0 && i < int(rows.size()) &&
      !InnerFrameMatches(rows[size_t(i)], EditRealChenW->ValueReal(), EditRealChenH->ValueReal()))
    ComboBoxFormPag->setCurrentIndex(-1);
}

void TFormDrPln::ReadSettings() {
  const TIniFis ini(FFiles.IniFile, true);
  const TDrPlnValues v = ReadDrPlnValues(ini, FUnit, logicalDpiX() > 0 ? logicalDpiX() : 96);
  const double k = PageUnitFactor(v.TipUM, FUnit);
  // The stored widths (the numbering column keeps its own).
  for (int c = 1; c <= kFormPlnsFields && c < int(v.GridFP.size()); ++c)
    XStringGridFP->SetColWidths(c, v.GridFP[size_t(c)]);
  PageControlSel->setCurrentIndex(v.PageTabIndex);
  EditRealChenW->SetValueReal(v.ChenW * k);
  EditRealChenH->SetValueReal(v.ChenH * k);
  EditRealChenGr->SetValueReal(v.ChenGr * k);
  CheckBoxSetOrgMidCJ->setChecked(v.SetOrgMidCJ);
  RadioGroupModAranjChen->button(v.ModAranjChen)->setChecked(true);
  CheckBoxMakeNrPlns->setChecked(v.MakeNrPlns);
  // The fonts the CAD can draw with: the catalogue, loaded once per run with
  // the shape fonts of the CAD font folder the set-up dialog keeps.
  if (!FontLst().FontLoaded())
    FontLst().LoadFonts(ini.ReadString(QStringLiteral("FormCfgPlov setting"), QStringLiteral("FontCaleCad"), QString()), true,
                        false, 31);
  ComboBoxFontTxt->clear();
  ComboBoxFontTxt->addItems(FontLst().FontNames());
  // A stored font the catalogue lacks gives way to its nearest catalogued one.
  int font = ComboBoxFontTxt->findText(v.FontTxt, Qt::MatchFixedString);
  if (font < 0) font = ComboBoxFontTxt->findText(FontLst().SearchFont(v.FontTxt), Qt::MatchFixedString);
  ComboBoxFontTxt->setCurrentIndex(font);
  EditRealHtxt->SetValueReal(v.Htxt * k);
  EditNrStart->setText(v.NrStart);
  RadioGroupPosNrPlns->button(v.PosNrPlns)->setChecked(true);
  CheckBoxKeepNr->setChecked(v.KeepNr);
  SpinEditKeepNr->setValue(v.KeepNrValue);
  CheckBoxSaveView->setChecked(v.SaveView);
  EditViewName->setText(v.ViewName);
  if (v.IndexFormPag < ComboBoxFormPag->count()) ComboBoxFormPag->setCurrentIndex(v.IndexFormPag);
  // The stored row is the grid's (the header is row 0).
  if (XStringGridFP->IsWhiteRow(v.GridRow)) XStringGridFP->SetSelection({1, v.GridRow, 1, v.GridRow});
  if (v.TipUM != FUnit) {
    TFormPlnsRows rows = GridRows();
    ConvertFormPlnsUnit(rows, v.TipUM, FUnit);
    SetGridRows(rows);
  }
  const int l = ini.ReadInteger(kDrPlnSection, QStringLiteral("Left"), 0), t = ini.ReadInteger(kDrPlnSection, QStringLiteral("Top"), 0);
  const int r = ini.ReadInteger(kDrPlnSection, QStringLiteral("Right"), 0), b = ini.ReadInteger(kDrPlnSection, QStringLiteral("Bottom"), 0);
  if (r > l + 100 && b > t + 100) setGeometry(QRect(QPoint(l, t), QPoint(r, b)));
}

void TFormDrPln::WriteSettings() {
  TIniFis ini(FFiles.IniFile, false);
  TDrPlnValues v;
  for (int c = 0; c <= kFormPlnsFields; ++c) v.GridFP.push_back(XStringGridFP->ColWidths(c));
  v.PageTabIndex = PageControlSel->currentIndex();
  v.TipUM = FUnit;
  v.IndexFormPag = ComboBoxFormPag->currentIndex();
  v.ChenW = EditRealChenW->ValueReal();
  v.ChenH = EditRealChenH->ValueReal();
  v.ChenGr = EditRealChenGr->ValueReal();
  v.SetOrgMidCJ = CheckBoxSetOrgMidCJ->isChecked();
  v.ModAranjChen = std::max(0, RadioGroupModAranjChen->checkedId());
  v.MakeNrPlns = CheckBoxMakeNrPlns->isChecked();
  v.FontTxt = ComboBoxFontTxt->currentText();
  v.Htxt = EditRealHtxt->ValueReal();
  v.NrStart = EditNrStart->text();
  v.PosNrPlns = std::max(0, RadioGroupPosNrPlns->checkedId());
  v.KeepNr = CheckBoxKeepNr->isChecked();
  v.KeepNrValue = SpinEditKeepNr->value();
  v.SaveView = CheckBoxSaveView->isChecked();
  v.ViewName = EditViewName->text();
  v.GridRow = XStringGridFP->Row();
  WriteDrPlnValues(ini, v, logicalDpiX() > 0 ? logicalDpiX() : 96);
  const QRect g = geometry();
  ini.WriteInteger(kDrPlnSection, QStringLiteral("Left"), g.left());
  ini.WriteInteger(kDrPlnSection, QStringLiteral("Top"), g.top());
  ini.WriteInteger(kDrPlnSection, QStringLiteral("Right"), g.right());
  ini.WriteInteger(kDrPlnSection, QStringLiteral("Bottom"), g.bottom());
  ini.UpdateFile();  // a failed write is ignored, as for every placement
}

void TFormDrPln::SetRowButtons() {
  const TXStringGrid* g = XStringGridFP;
  const int r = g->Row();
  ToolButtonAddRow->setEnabled(g->GetPossibleToAddRow(r));
  ToolButtonDelRow->setEnabled(g->GetPossibleToDelRow(r));
  ToolButtonMoveUpRow->setEnabled(g->GetPossibleToMoveUpRow(r));
  ToolButtonMoveDownRow->setEnabled(g->GetPossibleToMoveDownRow(r));
}

void TFormDrPln::MoveFormatRow(bool down) {
  TXStringGrid* g = XStringGridFP;
  g->ForceToStopCellEditing();
  const int r = g->Row(), to = down ? r + 1 : r - 1;
  if (!g->IsWhiteRow(r) || !g->IsWhiteRow(to)) return;
  g->SwapRows(r, to, true);
  g->RenumColumn(0);
  FillFormatCombo();
  SetRowButtons();
  UpdateView();
}

void TFormDrPln::DrawPozCartus() {
  const int w = ImagePlnPozCartus->width(), h = ImagePlnPozCartus->height();
  const qreal dpr = ImagePlnPozCartus->devicePixelRatioF();
  QPixmap pic(QSize(w, h) * dpr);
  pic.setDevicePixelRatio(dpr);
  pic.fill(Qt::white);
  QPainter p(&pic);
  const int d = w / 10;
  const QRect r(d + w / 20, d, w - 2 * d - w / 20, h - 2 * d);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
  const int pos = FCfg->Int("CfgPlanse", "PozInsCartus");
  const QPoint at[8] = {r.topLeft(),     QPoint(r.center().x(), r.top()),    r.topRight(),
                        QPoint(r.right(), r.center().y()), r.bottomRight(), QPoint(r.center().x(), r.bottom()),
                        r.bottomLeft(),  QPoint(r.left(), r.center().y())};
  if (pos >= 0 && pos < 8) {
    const int side = 2 * d + 1;
    const QRect m(at[pos].x() - side / 2, at[pos].y() - side / 2, side, side);
    p.fillRect(m, Qt::white);
    p.setPen(QPen(Qt::red, ui::ScaleToFormDpi(this, 1)));
    p.drawLine(m.topLeft(), m.bottomRight());
    p.drawLine(m.topRight(), m.bottomLeft());
  }
  p.end();
  ImagePlnPozCartus->setPixmap(pic);
}

void TFormDrPln::ShowPrnPaperInfo() {
  const TPrnPaper p = FCfg->Paper("PrnPaperPlan");
  LabelPlnInfo1->setText(QStringLiteral(": ") + p.PrinterName);
  LabelPlnInfo2->setText(p.Orientation != 0 ? QStringLiteral(": Landscape") : QStringLiteral(": Portrait"));
  LabelPlnInfo3->setText(QStringLiteral(": ") + p.PaperName);
  LabelPlnInfo4->setText(QStringLiteral(": ") + p.PrintArea);
  FIsActivated = false;
  CheckBoxPlnDrawChen->setChecked(FCfg->Bool("CfgPlanse", "DrawChen of PrnPaperPlan"));
  EditRealPlnGrChen->SetValueReal(FCfg->Real("CfgPlanse", "GrChen of PrnPaperPlan"));
  EditRealPlnMgChenStg->SetValueReal(p.MgChenStg);
  EditRealPlnMgChenDre->SetValueReal(p.MgChenDre);
  EditRealPlnMgChenSus->SetValueReal(p.MgChenSus);
  EditRealPlnMgChenJos->SetValueReal(p.MgChenJos);
  DrawPozCartus();
  LabelPlnBlocCartus->setText(Text(dpBlkTabCart, QStringLiteral("Bloc tabel cartus")) + QStringLiteral(": ") +
                              QFileInfo(FCfg->Text("CfgPlanse", "BlocCartus").replace(u'\\', u'/')).fileName());
}

void TFormDrPln::ApplyRules() {
  // The controls of the frame's two boxes follow its check box (the box
  // itself and the check box stay enabled).
  const bool chen = CheckBoxPlnDrawChen->isChecked();
  for (const char* box : {"GroupBoxPlnDrawChen", "GroupBoxMgChen"})
    for (QWidget* w : findChild<QGroupBox*>(QLatin1String(box))->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w != CheckBoxPlnDrawChen) w->setEnabled(chen);
  const bool offset = RadioGroupModAranjChen->checkedId() == 2;
  LabelOrgChenX->setEnabled(!offset);
  EditRealOrgChenX->setEnabled(!offset);
  const bool nr = CheckBoxMakeNrPlns->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxFontTxt, EditRealHtxt, EditNrStart, CheckBoxKeepNr,
                                                    CheckBoxSaveView})
    w->setEnabled(nr);
  for (QAbstractButton* b : RadioGroupPosNrPlns->buttons()) b->setEnabled(nr);
  SpinEditKeepNr->setEnabled(CheckBoxKeepNr->isEnabled() && CheckBoxKeepNr->isChecked() && !FOutlines.Cuts.empty());
  EditViewName->setEnabled(CheckBoxSaveView->isEnabled() && CheckBoxSaveView->isChecked());
}

void TFormDrPln::EnableCutButtons() {
  const bool zone = FOutlines.Zona.Count() > 2;
  ButtonAddPolyCut->setEnabled(zone);
  ButtonClearCutZona->setEnabled(zone && !FOutlines.Cuts.empty());
  ApplyRules();
}

void TFormDrPln::UpdateBtnDraw() {
  const int page = PageControlSel->currentIndex();
  ButtonDraw->setEnabled(page < 2 || (FFrames.Count() > 0 && !LayoutRunning()));
}

double TFormDrPln::ScaleFactor() const { return EditRealScara->ValueReal() / (FUnit == 1 ? 12.0 : 1000.0); }

QString TFormDrPln::ChangeKey() const {
  TDrPlnKeyInput k;
  k.PageIndex = PageControlSel->currentIndex();
  k.Scara = EditRealScara->text();
  k.ChenW = EditRealChenW->text();
  k.ChenH = EditRealChenH->text();
  k.ChenGr = EditRealChenGr->text();
  k.OrgX = EditRealOrgChenX->text();
  k.OrgY = EditRealOrgChenY->text();
  k.SetOrgMidCJ = CheckBoxSetOrgMidCJ->isChecked();
  k.ModAranjChen = RadioGroupModAranjChen->checkedId();
  k.MakeNrPlns = CheckBoxMakeNrPlns->isChecked();
  k.FontTxt = ComboBoxFontTxt->currentText();
  k.Htxt = EditRealHtxt->text();
  k.NrStart = EditNrStart->text();
  k.PosNrPlns = RadioGroupPosNrPlns->checkedId();
  k.KeepNr = CheckBoxKeepNr->isChecked();
  k.KeepNrValue = SpinEditKeepNr->value();
  k.ZonaCount = FOutlines.Zona.Count();
  k.ZonaTag = FOutlines.ZonaTag;
  for (size_t i = 0; i < FOutlines.Cuts.size(); ++i) k.Cuts.emplace_back(FOutlines.Cuts[i]->Count(), FOutlines.CutTags[i]);
  return DrPlnChangeKey(k);
}

QString TFormDrPln::PreviewTitle() const { return LabelVizParc->text(); }

void TFormDrPln::DrawCorners(double w, double h, double d, uint32_t c) {
  TContainer2D& g = Preview->Container2D();
  const double xs[2] = {0, w}, ys[2] = {0, -h};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const double x = xs[i], y = ys[j], dx = i == 0 ? d : -d, dy = j == 0 ? -d : d;
      g.AddPolyStart(x + dx, y, 0, c, psSolid);
      g.AddPolyVx(x, y);
      g.AddPolyVx(x, y + dy);
    }
}

void TFormDrPln::UpdateView() {
  if (!FIsActivated || FStopDrawPlns) return;
  const int page = PageControlSel->currentIndex();
  const TColor inv = Preview->BkgInversColor();
  TContainer2D& g = Preview->Container2D();
  if (page < 2) {
    StopCalcPlns();
    g.ClearAll();
    const double d = FUnit == 1 ? 10 / 25.4 : 10;
    const double f = FUnit == 1 ? 1 : 25.4;  // inches of the configuration to the page unit
    double w = 0, h = 0, l = 0, r = 0, t = 0, b = 0, gr = 0;
    bool frame = false;
    if (page == 0) {
      const TPrnPaper p = FCfg->Paper("PrnPaperPlan");
      LabelVizParc->setText(QString(FSViewPln).replace(QStringLiteral("..."), p.PaperName));
      w = p.WpagInch * f, h = p.HpagInch * f;
      frame = CheckBoxPlnDrawChen->isChecked();
      l = EditRealPlnMgChenStg->ValueReal(), r = EditRealPlnMgChenDre->ValueReal();
      t = EditRealPlnMgChenSus->ValueReal(), b = EditRealPlnMgChenJos->ValueReal();
      gr = EditRealPlnGrChen->ValueReal();
    } else {
      const TFormPlnsRows rows = GridRows();
      const int cur = CurrentFormat();
      const QStringList row = cur >= 0 ? rows[size_t(cur)] : QStringList();
      LabelVizParc->setText(QString(FSViewPln).replace(QStringLiteral("..."), row.value(0)));
      const auto num = [&](int c) { return QString(row.value(c)).replace(u',', u'.').toDouble(); };
      w = num(1), h = num(2), gr = num(3), l = num(4), r = num(5), t = num(6), b = num(7);
      frame = true;
    }
    if (w > 1e-8 && h > 1e-8) {
      DrawCorners(w, h, d, inv);
      if (frame && w - l - r > 0 && h - t - b > 0) g.AddChenRect(l, -t, w - r, -(h - b), gr, bsClear, inv, inv, psSolid);
      const double m = FUnit == 1 ? 5 / 25.4 : 5;
      Preview->DoZoomAll(-m, -h - m, w + m, m);
    }
    FLastValCsvCM = ChangeKey();
    Preview->Repaint();
    return;
  }
  const QString key = ChangeKey();
  if (key == FLastValCsvCM) return;
  StopCalcPlns();
  g.ClearAll();
  LabelVizParc->setText(FSViewChen);
  Preview->Repaint();
  if (FOutlines.Zona.Count() >= 3) StartLayout();
  else FLastValCsvCM = key;
  UpdateBtnDraw();
}

void TFormDrPln::StartLayout() {
  StopCalcPlns();
  const double f = ScaleFactor();
  const double W = EditRealChenW->ValueReal() * f, H = EditRealChenH->ValueReal() * f;
  if (std::abs(W) < 1e-8 || std::abs(H) < 1e-8) {
    FLastValCsvCM = ChangeKey();
    return;
  }
  ButtonExit->setText(FSBtnCancel);
  ButtonDraw->setEnabled(false);
  FFrames = TRectRealList();
  TContainer2D& g = Preview->Container2D();
  const auto drawPoly = [&g](const TPoly2D& p, TColor c) {
    if (p.Count() < 2) return;
    g.AddPolyStart(p.GetPoint(0).X, p.GetPoint(0).Y, 0, c, psDash);
    for (int i = 1; i < p.Count(); ++i) g.AddPolyVx(p.GetPoint(i).X, p.GetPoint(i).Y);
    if (p.Closed()) g.AddPolyClose();
  };
  for (const auto& c : FOutlines.Cuts) drawPoly(*c, kRed);
  drawPoly(FOutlines.Zona, kOrange);
  QString nr = EditNrStart->text().trimmed();
  const bool numbering = CheckBoxMakeNrPlns->isChecked() && !nr.isEmpty();
  if (nr.isEmpty()) nr = QStringLiteral("1");
  if (!PreparePlnsLayout(FOutlines.Zona, EditRealOrgChenX->ValueReal(), EditRealOrgChenY->ValueReal(), W, H, FPrep)) {
    FLastValCsvCM = ChangeKey();
    ButtonExit->setText(FSBtnExit);
    return;
  }
  LabelVizParc->setText(FSViewChen + QStringLiteral(" (max. %1x%2=%3)").arg(FPrep.nY).arg(FPrep.nX).arg(qint64(FPrep.nX) * FPrep.nY));
  TPlnsLayoutInput in;
  in.Mode = TModAranjChen(std::max(0, RadioGroupModAranjChen->checkedId()));
  in.W = W, in.H = H, in.nX = FPrep.nX, in.nY = FPrep.nY, in.Rtot = FPrep.Rtot;
  in.NrStart = nr;
  in.MakeNrPlns = numbering;
  in.UseKeepNr = CheckBoxKeepNr->isChecked();
  in.ValKeepNr = SpinEditKeepNr->value();
  FThread = std::make_unique<TCalcPlnsThread>(FOutlines.Zona, FOutlines.CutList(), in,
                                              [this](TCalcPlnsThread* t) { CalcPlnsComplete(t); });
  ++FLayoutsStarted;
  FThread->start();
}

void TFormDrPln::CalcPlnsComplete(TCalcPlnsThread* t) {
  ++FCompletions;
  const double f = ScaleFactor();
  const double gr = EditRealChenGr->ValueReal() * f, h = EditRealHtxt->ValueReal() * f;
  const TColor inv = Preview->BkgInversColor();
  TContainer2D& g = Preview->Container2D();
  const bool numbering = CheckBoxMakeNrPlns->isChecked() && !EditNrStart->text().trimmed().isEmpty();
  const int pos = RadioGroupPosNrPlns->checkedId();
  FFrames = t->WasCancelled() ? TRectRealList() : t->Result();
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  bool has = false;
  const auto widen = [&](double x, double y) {
    if (!has) xmin = xmax = x, ymin = ymax = y, has = true;
    xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y), ymax = std::max(ymax, y);
  };
  TPt2DRec a, b;
  if (FOutlines.Zona.Count() > 0) {
    FOutlines.Zona.GetMinMax(a, b);
    widen(a.X, a.Y), widen(b.X, b.Y);
  }
  Preview->SetStopPaint(true);
  for (int i = 0; i < FFrames.Count(); ++i) {
    const TRectReal r = FFrames.Get(i);
    g.AddPolyStart(r.Left, r.Top, gr, inv, psSolid);
    g.AddPolyVx(r.Right, r.Top);
    g.AddPolyVx(r.Right, r.Bottom);
    g.AddPolyVx(r.Left, r.Bottom);
    g.AddPolyClose();
    widen(r.Left, r.Bottom), widen(r.Right, r.Top);
    if (numbering && !r.id.isEmpty() && h > 0 && pos >= 0 && pos <= 2) {
      const double cx = (r.Left + r.Right) / 2;
      const double y = pos == 0 ? (r.Top + r.Bottom) / 2 : pos == 1 ? r.Top - h / 3 : r.Bottom + h / 3;
      const TTextAlign al = pos == 0 ? txMidCenter : pos == 1 ? txTopCenter : txCenter;
      g.AddText(cx, y, h, h * 0.6 * r.id.size(), 0, 0, al, ComboBoxFontTxt->currentText(), r.id, inv, false);
    }
  }
  if (FFrames.Count() > 0) {
    LabelVizParc->setText(FSViewChen + QStringLiteral(" (%1)").arg(FFrames.Count()));
    const double d = (xmax - xmin) / 60;
    const double ox = EditRealOrgChenX->ValueReal(), oy = EditRealOrgChenY->ValueReal();
    g.AddPoint(ox, oy, kLightBlue, true);
    g.AddLine(ox - d, oy - d, ox + d, oy + d, 0, kLightBlue, psSolid);
    g.AddLine(ox + d, oy - d, ox - d, oy + d, 0, kLightBlue, psSolid);
  } else {
    LabelVizParc->setText(FSViewChen);
  }
  if (!t->WasCancelled()) FLastValCsvCM = ChangeKey();
  Preview->SetStopPaint(false);
  if (has && xmax > xmin && ymax > ymin) Preview->DoZoomAll(xmin, ymin, xmax, ymax);
  Preview->Repaint();
  ButtonExit->setText(FSBtnExit);
  ButtonDraw->setEnabled(PageControlSel->currentIndex() < 2 || FFrames.Count() > 0);
  unsetCursor();
}

void TFormDrPln::StopCalcPlns() {
  if (!FThread) return;
  FThread->Cancel();
  FThread.reset();
  ButtonExit->setText(FSBtnExit);
  unsetCursor();
}

void TFormDrPln::SetOrgChen() {
  if (FOutlines.Zona.Count() <= 2) return;
  TPt2DRec a, b;
  FOutlines.Zona.GetMinMax(a, b);
  const double c = ScaleFactor() * FCfg->Real("CfgCar", "FrecvLin");
  const bool onGrid = CheckBoxSetOrgMidCJ->isEnabled() && CheckBoxSetOrgMidCJ->isChecked();
  const QPointF o = PlnsOriginOf((a.X + b.X) / 2, (a.Y + b.Y) / 2, c, onGrid);
  FStopDrawPlns = true;
  EditRealOrgChenX->SetValueReal(o.x());
  EditRealOrgChenY->SetValueReal(o.y());
  FStopDrawPlns = false;
}

void TFormDrPln::RequestPoly(bool forZone) {
  if (!HaveCad || !HaveCad()) return;
  FForZone = forZone;
  const QStringList lines = PolyPickRequestLines(CadLinkMainWindow() ? CadLinkMainWindow() : BusHandle(), BusHandle());
  if (!SaveListWhenFree(&lines, FFiles.ExchFile, etUnicode)) return;
  if (SendCmd) SendCmd(QStringLiteral("+SelEntPoly "));
}

qint64 TFormDrPln::OnCopyData(const QString& text, qint64 code) {
  if (text != QLatin1String("POLY_SAVED")) return code;
  StopCalcPlns();
  FIsActivated = false;
  const bool zone = FForZone;
  FForZone = false;
  if (FOutlines.TakePolySaved(zone, FFiles.ExchFile) && zone) SetOrgChen();
  EnableCutButtons();
  activateWindow();
  raise();
  FIsActivated = true;
  UpdateView();
  return code;
}

void TFormDrPln::ClearCutZones() {
  StopCalcPlns();
  FOutlines.ClearCuts();
  EnableCutButtons();
  UpdateView();
}

void TFormDrPln::DrawCurrentPage() {
  const int page = PageControlSel->currentIndex();
  const bool cad = HaveCad && HaveCad();
  const auto send = [&](const QString& cmd) {
    if (!cad) return;
    if (SendCmd) SendCmd(cmd);
    if (SendCode) SendCode(QStringLiteral("RedrawWin"), 111);
  };
  if (page == 0) {
    FCfg->SetReal("CfgPlanse", "MgChenStg of PrnPaperPlan", EditRealPlnMgChenStg->ValueReal());
    FCfg->SetReal("CfgPlanse", "MgChenDre of PrnPaperPlan", EditRealPlnMgChenDre->ValueReal());
    FCfg->SetReal("CfgPlanse", "MgChenSus of PrnPaperPlan", EditRealPlnMgChenSus->ValueReal());
    FCfg->SetReal("CfgPlanse", "MgChenJos of PrnPaperPlan", EditRealPlnMgChenJos->ValueReal());
    FCfg->SetBool("CfgPlanse", "DrawChen of PrnPaperPlan", CheckBoxPlnDrawChen->isChecked());
    FCfg->SetReal("CfgPlanse", "GrChen of PrnPaperPlan", EditRealPlnGrChen->ValueReal());
    TSaveResult why;
    if (!FCfg->WriteCfgToFile(FFiles.CfgFile, &why)) std::fprintf(stderr, "DRP: %s\n", qPrintable(why.Reason));
    send(QStringLiteral("+inspln "));
    return;
  }
  const double f = ScaleFactor();
  // The sheets' layers are those of the configured layer file's kinds PAGE
  // and PLAN; without that file the entities take the current layer.
  QString layPage, layPlan;
  {
    const QString lay = FCfg->dfLay.trimmed();
    const QString layFile = lay.isEmpty() || QDir::isAbsolutePath(lay) ? lay : QDir(FFiles.CaleProg).filePath(lay);
    if (!layFile.isEmpty() && QFileInfo(layFile).isFile()) {
      LoadLayFile(layFile);
      layPage = FindLayerByKind(QStringLiteral("PAGE"));
      layPlan = FindLayerByKind(QStringLiteral("PLAN"));
    }
  }
  documents::TLspContainer lsp;
  if (page == 1) {
    const TFormPlnsRows rows = GridRows();
    const int cur = CurrentFormat();
    if (cur < 0) return;
    const QStringList& row = rows[size_t(cur)];
    // An empty row draws nothing: the CAD is not asked to run the script of
    // an earlier sheet.
    if (std::all_of(row.begin(), row.end(), [](const QString& c) { return c.trimmed().isEmpty(); })) return;
    const auto num = [&](int c) { return QString(row.value(c)).replace(u',', u'.').toDouble() * f; };
    TPlnsPageDraw p;
    p.W = num(1), p.H = num(2), p.Gr = num(3), p.MgLeft = num(4), p.MgRight = num(5), p.MgTop = num(6),
    p.MgBottom = num(7);
    p.D = (FUnit == 1 ? 10 / 25.4 : 10) * f;
    p.LayPage = layPage, p.LayPlan = layPlan;
    if (p.W > 0 && p.H > 0) {
      lsp.OpenLspFile(FFiles.LspFile, false);
      if (WritePlnsPageScript(lsp, p) && !lsp.CloseLspFile()) return;
    }
    send(QStringLiteral("+DrawEnts "));
    return;
  }
  if (FFrames.Count() == 0) return;
  TPlnsFramesDraw p;
  p.Gr = EditRealChenGr->ValueReal() * f;
  p.Htxt = EditRealHtxt->ValueReal() * f;
  p.MakeNr = CheckBoxMakeNrPlns->isChecked();
  p.PosNr = RadioGroupPosNrPlns->checkedId();
  p.SaveView = CheckBoxSaveView->isChecked() && !EditViewName->text().isEmpty();
  p.ViewPrefix = EditViewName->text();
  // The numbers' font as the catalogue holds it: its name, its file (the part
  // after ";") and whether it is a shape font.
  if (!ComboBoxFontTxt->currentText().isEmpty()) {
    const QString nameAndFile = FontLst().GetSelectedFontNameAndFontFile(ComboBoxFontTxt->currentText());
    const qsizetype semi = nameAndFile.indexOf(u';');
    p.FontName = TFontLst::GetFontNameFromNameAndFile(nameAndFile);
    p.FontFile = semi < 0 ? QString() : nameAndFile.mid(semi + 1).trimmed();
    p.IsShx = TFontLst::GetFontTypeFromNameAndFile(nameAndFile) == ftSHX;
  }
  p.CadKind = FFiles.CadKind;
  p.ZoomXmin = Preview->WorldXMin(), p.ZoomYmin = Preview->WorldYMin();
  p.ZoomXmax = Preview->WorldXMax(), p.ZoomYmax = Preview->WorldYMax();
  p.LayPage = layPage, p.LayPlan = layPlan;
  lsp.OpenLspFile(FFiles.LspFile, false);
  if (WritePlnsFramesScript(lsp, FFrames, p) && !lsp.CloseLspFile()) return;
  send(QStringLiteral("+DrawEnts "));
}

void TFormDrPln::ApplyCfgChanges(int oldUnit) {
  const int unit = FCfg->Int("CfgUnits", "TipSysUnits") == 1 ? 1 : 0;
  FIsActivated = false;
  if (unit != oldUnit) {
    const double k = PageUnitFactor(oldUnit, unit);
    for (TEditReal* e : {EditRealChenW, EditRealChenH, EditRealChenGr, EditRealHtxt}) e->SetValueReal(e->ValueReal() * k);
    TFormPlnsRows rows = GridRows();
    ConvertFormPlnsUnit(rows, oldUnit, unit);
    SetGridRows(rows);
    FUnit = unit;
    const QString um = QStringLiteral(" (") + (unit == 1 ? QStringLiteral("inch") : QStringLiteral("mm")) + u')';
    for (int c = 2; c <= kFormPlnsFields; ++c) {
      QString head = XStringGridFP->Cells(c, 0);
      const int open = head.lastIndexOf(QStringLiteral(" ("));
      head = (open >= 0 ? head.left(open) : head) + um;
      XStringGridFP->SetCells(c, 0, head);
      XStringGridFP->Columns(c)->SetCaption(head);
    }
    SetCellEditorsUnit(unit);
  }
  ShowPrnPaperInfo();
  EditRealScara->SetValueReal(FCfg->Real("CfgPlan", "scpl"));
  SetOrgChen();
  ApplyRules();
  FIsActivated = true;
  UpdateView();
  UpdateBtnDraw();
}

void TFormDrPln::CheckCfgChanged() {
  const qint64 t = QFileInfo(FFiles.CfgFile).lastModified().toMSecsSinceEpoch();
  if (t == FFileCfgTime) return;
  FFileCfgTime = t;
  const int u0 = FUnit;
  FCfg->SetCfgLoaded(false);  // a forced read
  FCfg->ReadCfgFromFile(FFiles.CfgFile);
  ApplyCfgChanges(u0);
}

void TFormDrPln::ToolButtonCfgOptClick() {
  if (config::gui::CfgDialogRunning || !RunCfgDialog) return;
  const int u0 = FUnit;
  bool styleChanged = false;
  config::gui::CfgRequestedPage = 6;
  const bool ok = RunCfgDialog(*FCfg, styleChanged);
  config::gui::CfgRequestedPage = -1;
  if (!ok) return;
  FFileCfgTime = QFileInfo(FFiles.CfgFile).lastModified().toMSecsSinceEpoch();
  ApplyCfgChanges(u0);
}

void TFormDrPln::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) CheckCfgChanged();
}

bool TFormDrPln::eventFilter(QObject* o, QEvent* e) {
  // While a layout runs (the draw button off) the window waits, but over the
  // exit button, which cancels it, the pointer is the usual one.
  if (o == ButtonExit && e->type() == QEvent::Enter) setCursor(Qt::ArrowCursor);
  if (o == ButtonExit && e->type() == QEvent::Leave && !ButtonDraw->isEnabled()) setCursor(Qt::WaitCursor);
  if (o == XStringGridFP->viewport() && e->type() == QEvent::MouseMove) {
    const auto* m = static_cast<QMouseEvent*>(e);
    const QString hint = NameHintAt(m->position().toPoint());
    if (hint != FNameHint) {
      FNameHint = hint;
      QToolTip::hideText();
      if (!hint.isEmpty()) QToolTip::showText(m->globalPosition().toPoint(), hint, XStringGridFP->viewport());
    }
  }
  if (o == EditRealScara && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      emit EditRealScara->editingFinished();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFormDrPln::closeEvent(QCloseEvent* e) {
  if (!FClosed) {
    FClosed = true;
    StopCalcPlns();
    if (coordtables::FindGrid() == XStringGridFP) coordtables::CloseFindDialog();
    XStringGridFP->ForceToStopCellEditing();
    WriteSettings();
    const TSaveResult r = SaveFormPlnsFile(FFiles.CaleProg + QStringLiteral("FormPlns.csv"), GridRows(), FUnit);
    if (!r) std::fprintf(stderr, "DRP: %s\n", qPrintable(r.Reason));
    if (SendCode && HaveCad && HaveCad()) SendCode(QString(), 112);
  }
  QDialog::closeEvent(e);
}

void TFormDrPln::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("DrPln"), QStringLiteral(".htm"));
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    if (LayoutRunning()) {
      StopCalcPlns();
      QApplication::beep();
    } else {
      close();
    }
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;  // Enter never closes the dialog
  QDialog::keyPressEvent(e);
}

int RunDrPln(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TDrPlnFiles files{paths.caleProg, paths.cfgFileName, paths.iniFileName, paths.exchFileName,
                    paths.entitiesLspFileName, values.cadKind};
  SendCadCmd = std::make_unique<TSendCadCmd>();
  TFormDrPln form(files);
  SetCadLinkMainWindow(form.BusHandle());
  form.exec();
  SendCadCmd.reset();
  return 0;
}

}  // namespace plovit::cadastre::gui
