#include "FormDrawWebImg.h"

#include "ImgPreviewPanels.h"

#include <QTimer>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "CellEditor.h"
#include "CoordixLib.h"
#include "ColorBtn.h"
#include "CommonTexts.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FormDrawKml.h"
#include "FormPlace.h"
#include "FormTrimImg.h"
#include "ImgJobStart.h"
#include "ProcDataModule.h"
#include "ToolPictures.h"
#include "ImgTexts.h"
#include "ImgTransform.h"
#include "IniFonts.h"
#include "KmlDraw.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "ProgramPaths.h"
#include "RunMainForm.h"
#include "SafeSave.h"
#include "SendMsg.h"
#include "UMconst.h"
#include "UtilComps.h"
#include "VclStyles.h"
#include "WebMosaic.h"
#include "XStringGrid.h"

namespace plovit::imagery::gui {

namespace {

constexpr const char* kWebSection = "FormDrawWebImg setting";
constexpr int kWebAccuracyLine = 220;

// The window's own lines, from kWebImgLang.
enum : int {
  wlCaption = 0,
  wlConex,
  wlColServer,
  wlColUrl,
  wlColMin,
  wlColMax,
  wlColBase,
  wlColSelected,
  wlAddRow,
  wlDelRow,
  wlMoveUp,
  wlMoveDown,
  wlDefaults,
  wlResTiles,
  wlPixels,
  wlLevel,
  wlPixelRes,
  wlGrid,
  wlShowPoints,
  wlOptions,
  wlBackground,
  wlImgExt,
  wlCompress,
  wlImageClip,
  wlPreview,
  wlDownload,
  wlStopDownload,
  wlDraw,
  wlEpochT0,
  wlEpochT,
  wlActGridPts,
  wlActDownload,
  wlModel,
  wlSysIni,
  wlSysFin,
  wlReversed,
  wlEstimate,
  wlCancel,
  wlJobLeaving,
};

QString WebT(int offset, const char* builtin) { return ImgCapt(kWebImgLang + offset, builtin); }
QString WebH(int offset, const char* builtin) { return ImgHint(kWebImgLang + offset, builtin); }

struct TWebMsgText {
  int nr;
  const char* text;
};
// The messages' built-in texts ("..." takes the added text).
const TWebMsgText kWebMessages[] = {
    {msgWebNoConnection, "Nu există conexiune la internet. Verificaţi conexiunea şi încercaţi din nou!"},
    {msgWebNoSelectedRow, "Nu este selectată nicio conexiune!"},
    {msgWebNoServerName, "Conexiunea selectată nu are numele serverului!"},
    {msgWebNoUrl, "Conexiunea selectată nu are adresa URL!"},
    {msgWebBadUrl, "Adresa URL trebuie să conţină ..."},
    {msgWebLevelOutside, "Nivelul de detalii trebuie să fie în intervalul ..."},
    {msgWebNoModel, "Nu este ales niciun model de transformare!"},
    {msgWebCornersToGeo, "Colţurile zonei nu pot fi transformate în coordonate geografice!"},
    {msgWebMosaicSize, "Imaginea de această mărime nu poate fi creată: ..."},
    {msgWebTileFailed, "Descărcarea unei dale a eşuat: ..."},
    {msgWebNeedsEpochs, "Modelul depinde de timp: introduceţi epocile."},
    {msgWebLoadDefaults, "Înlocuiţi conexiunile cu valorile implicite?"},
    {msgWebDeleteRow, "Ştergeţi conexiunea?"},
    {errUnexpected, "Eroare neaşteptată: ..."},
};

QString WebMsgText(int nr, const QString& added) {
  const int line = WebImgMsgLine(nr);
  QString text;
  for (const TWebMsgText& m : kWebMessages)
    if (m.nr == nr) text = ImgCapt(line, m.text);
  if (added.isEmpty()) return text.replace(QStringLiteral(" ..."), QString()).replace(QStringLiteral("..."), QString());
  const int at = text.indexOf(QStringLiteral("..."));
  return at >= 0 ? text.left(at) + added + text.mid(at + 3) : text + QLatin1Char(' ') + added;
}

// The common pictures of the selected connection's cell off and on, and of
// the download button's two states.
constexpr int kPicCellOff = 42, kPicCellOn = 43, kPicDownload = 44, kPicStopDownload = 45;
// The download button's image margins (pixels at 96 DPI).
constexpr int kDownloadImgLeftMargin = 3, kDownloadImgRightMargin = 0;

}  // namespace

int WebImgMsgLine(int nr) {
  switch (nr) {
    case msgWebNoConnection: return kWebImgMsgLang;
    case msgWebNoSelectedRow: case msgWebNoServerName: case msgWebNoUrl: case msgWebBadUrl:
    case msgWebLevelOutside: case msgWebNoModel: case msgWebCornersToGeo: case msgWebMosaicSize:
    case msgWebTileFailed:
      return kWebImgMsgLang + 1 + (nr - msgWebNoSelectedRow);
    case msgWebNeedsEpochs: return kWebImgMsgLang + 10;
    case msgWebLoadDefaults: return kWebImgMsgLang + 11;
    case msgWebDeleteRow: return kWebImgMsgLang + 12;
    case errUnexpected: return kWebImgMsgLang + 13;
    default: return 0;
  }
}

TFormDrawWebImg::TFormDrawWebImg(const TDrawWebImgSetup& setup, QWidget* parent)
    : QDialog(parent), FSetup(setup), FCfg(setup.CaleProg) {
  setObjectName(QStringLiteral("FormDrawWebImg"));
  ApplyImgWindowStyle(this, setup.IniFile);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint);
  // A number of the window's own block comes with its text; any other (the
  // job's) with its added text, shown through the program's message lines.
  ShowMessage = [](int nr, const QString& text) {
    if (nr == 0 || WebImgMsgLine(nr) > 0) ui::ShowErrMsg(text);
    else frame::ShowLangErrMsg(nr, text);
  };
  AskConfirm = [](int, const QString& text) { return ui::ShowConfirmMsg(text) == ui::mrYes; };
  AskValue = [this](const QString& prompt, QString& value) {
    return ui::InputQueryDlg(this, frame::CommonTexts().InputCaption, prompt, value, 0, 38);
  };
  // The area and the drawing's images; without an area there is no window.
  if (QFileInfo(setup.ExchFile).isFile() && !IsFileInUse(setup.ExchFile, faSharedRead, true)) {
    QStringList lines;
    if (LoadListFromFile(setup.ExchFile, &lines)) FHasArea = ReadWebImgZone(lines, FPolyZona, FLstAvoidImgName);
  }
  // The coordinate library speaks the program's language in its messages.
  if (FHasArea) frame::SelectLibraryMsgFile();
  ResultFileName = setup.ExchFile;
  if (FHasArea && !SaveFileSafely(setup.ExchFile, QByteArray()).Ok())
    std::fprintf(stderr, "Plovit IMD: the exchange file %s was not emptied\n", qPrintable(setup.ExchFile));
  LoadImgStepTexts();
  if (QFileInfo(setup.CfgFile).isFile()) FCfg.ReadCfgFromFile(setup.CfgFile, true);
  FWebMapImage.Getter().timeoutMs = kHttpDefaultTimeoutMs;
  FPanelColor = palette().color(QPalette::Button);
  BuildWindow();
  ApplyDpiAndStyle();
  // A falling resolution sets the sizes before the window shrinks.
  ui::SetBeforeFormDpiFalls(this, [this] { ApplyDpiAndStyle(); });
  FModels.Fill(config::TransModelsFolder(setup.CaleProg), true);
  ComboBoxSelMtr_DI->addItems(ShownModelNames(FModels.Texts()));
  if (FModels.Count() > 0) {
    const QString file = FCfg.Text("CfgInstrTran", "MtrFileDGE");
    if (!file.isEmpty()) FModels.SelectByRef(file, FCfg.Int("CfgInstrTran", "MtrIndexDGE"));
    if (FModels.Selected() < 0) FModels.Select(0);
  }
  CheckBoxUseReversed_DI->setChecked(!FCfg.Bool("CfgInstrTran", "UseReversedDGE"));
  SizeCheckBoxMakeImgClip->setEnabled(FPolyZona.Count() > 0 && FPolyZona.IsRectangle());
  ReadSettings();
  ComboBoxSelMtr_DI->setCurrentIndex(FModels.Selected());
  SelectModel();
  connect(ComboBoxSelMtr_DI, &QComboBox::currentIndexChanged, this, [this](int i) {
    FModels.Select(i);
    FHasCalcLatMed = false;
    SelectModel();
  });
  EnableControls(true);
  if (FHasArea && setup.CadWindow && IsWindow(setup.CadWindow)) {
    FBusWindow = BusWindow::Register(QStringLiteral("TFormDrawWebImg"), windowTitle());
    SendCopyDataStr(setup.CadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    if (FBusWindow) frame::MakeRunMainForm(this, QStringLiteral("TFormDrawWebImg"), FBusWindow->Handle());
  }
}

TFormDrawWebImg::~TFormDrawWebImg() {
  FWebMapImage.StopDownload();
  {
    // A job the user stopped earlier may still be leaving: it is waited for too.
    TProcesareSeparata* job = FJob;
    FJob = nullptr;
    FLeavingJob = nullptr;
    StopJobAndWait(job, CloseWaitMs);
  }
  if (XStringGridConex) {
    XStringGridConex->OnCellSelected = nullptr;
    XStringGridConex->OnExit = nullptr;
  }
}

void TFormDrawWebImg::BuildGrid(QWidget* parent) {
  XStringGridConex = new TXStringGrid(parent);
  TXStringGrid* g = XStringGridConex;
  g->setObjectName(QStringLiteral("XStringGridConex"));
  g->SetColCount(7);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->Options |= goEditing;
  g->OptionsEx = goExImmediateEditMode | goExMultiLine | goExMultiLineOnlyForHeader | goExUsePasteDelimCharTab |
                 goExHilightColTitle | goExHilightRow;
  g->SetNumberingForCol(0);
  const QString captions[] = {QString(),
                              WebT(wlColSelected, "Selectat"),
                              WebT(wlColServer, "Nume server"),
                              WebT(wlColUrl, "URL"),
                              WebT(wlColMin, "Nivel minim detalii"),
                              WebT(wlColMax, "Nivel maxim detalii"),
                              WebT(wlColBase, "Numele fişierului salvat")};
  const int widths[] = {28, 66, 190, 300, 68, 68, 150};
  for (int c = 0; c < 7; ++c) {
    g->SetCells(c, 0, captions[c]);
    g->Columns(c)->SetCaption(captions[c]);
    g->SetColWidths(c, ui::ScaleToFormDpi(this, widths[c]));
  }
  g->Columns(wcSelected)->ImagesStrings = {QStringLiteral("N"), QStringLiteral("Y")};
  g->Columns(wcSelected)->SetLockedForChanges(true);
  g->Columns(wcSelected)->DrawTextCol = false;
  const auto text = [this](std::unique_ptr<TEditCellEditor>& e, const char* name, int col) {
    e = std::make_unique<TEditCellEditor>(this);
    e->Name = QLatin1String(name);
    XStringGridConex->Columns(col)->SetEditor(e.get());
  };
  text(FEditName, "EditCellEditorServer", wcServer);
  text(FEditUrl, "EditCellEditorUrl", wcUrl);
  text(FEditBase, "EditCellEditorBase", wcBaseName);
  const auto level = [this](std::unique_ptr<TUpDownCellEditor>& e, const char* name, int col) {
    e = std::make_unique<TUpDownCellEditor>(this);
    e->Name = QLatin1String(name);
    e->Min = 0;
    e->Max = 23;
    XStringGridConex->Columns(col)->SetEditor(e.get());
  };
  level(FEditMin, "UpDownCellEditorMin", wcMinLevel);
  level(FEditMax, "UpDownCellEditorMax", wcMaxLevel);
  // Enter that ends a cell's edit chooses that row's server too.
  for (TCellEditor* e : std::initializer_list<TCellEditor*>{FEditName.get(), FEditUrl.get(), FEditBase.get(),
                                                            FEditMin.get(), FEditMax.get()})
    e->OnEditKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers, bool& endEdit) {
      if (endEdit && (key == Qt::Key_Return || key == Qt::Key_Enter)) MarkSelectedServer(XStringGridConex->Row());
    };
  // A header of three text lines.
  g->SetFirstRowHeight(g->Columns(1)->HeaderFont, 3);
  g->OnCellSelected = [this](TXStringGrid*, int, int) { UpdateRowButtons(); };
  g->OnExit = [this](TXStringGrid*) {
    MarkSelectedServer(FSelectedRowConex);
    UpdateRowButtons();
  };
  g->installEventFilter(this);
  g->viewport()->installEventFilter(this);
  g->viewport()->setMouseTracking(true);
  const auto capt = [](int line, const char* builtin) {
    const QString t = frame::LangFile().Loaded() ? frame::LangFile().GetLangCapt(line) : QString();
    return t.isEmpty() || t == QLatin1String("X") ? QString::fromUtf8(builtin) : t;
  };
  FGridMenu.Build(this, g, capt, [this] { UpdateRowButtons(); });
  QAction* fit = FGridMenu.Add(capt(142, "Potrivire la fereastră"), true, [g] {
    g->AutoFitToWindow(g->viewport()->width(), 0);
    g->viewport()->update();
  });
  fit->setObjectName(QStringLiteral("AutoFitToWindow"));
}

// The left panel: connections, level, grid, model and options.
void TFormDrawWebImg::BuildLeftPanel() {
  // The left panel: connections, level, grid, model and options.
  auto* left = new QWidget(Splitter);
  left->setObjectName(QStringLiteral("PanelStg"));
  auto* lv = new QVBoxLayout(left);
  lv->setContentsMargins(0, 0, 0, 0);
  auto* tools = new QHBoxLayout;
  auto* lc = new QLabel(WebT(wlConex, "Conexiuni la servere de imagini:"), left);
  tools->addWidget(lc, 1);
  const auto tool = [&](QToolButton*& b, const char* name, QStyle::StandardPixmap pic, const QString& hint) {
    b = new QToolButton(left);
    b->setObjectName(QLatin1String(name));
    b->setIcon(style()->standardIcon(pic));  // until the listed picture comes
    b->setToolTip(hint);
    b->setAutoRaise(true);
    tools->addWidget(b);
  };
  tool(ToolButtonAddRow, "ToolButtonAddRow", QStyle::SP_FileDialogNewFolder, WebH(wlAddRow, "Adaugă un rând"));
  tool(ToolButtonDelRow, "ToolButtonDelRow", QStyle::SP_TrashIcon, WebH(wlDelRow, "Şterge rândul"));
  tool(ToolButtonMoveUp, "ToolButtonMoveUp", QStyle::SP_ArrowUp, WebH(wlMoveUp, "Mută rândul în sus"));
  tool(ToolButtonMoveDown, "ToolButtonMoveDown", QStyle::SP_ArrowDown, WebH(wlMoveDown, "Mută rândul în jos"));
  tool(ToolButtonLoadDefMercator, "ToolButtonLoadDefMercator", QStyle::SP_BrowserReload,
       WebH(wlDefaults, "Încarcă valorile implicite"));
  lv->addLayout(tools);
  BuildGrid(left);
  lv->addWidget(XStringGridConex, 1);

  auto* g = new QGridLayout;
  int r = 0;
  const auto label = [&](const QString& text, QWidget* buddy, int row, int col, int span = 1) {
    auto* l = new QLabel(text, left);
    l->setBuddy(buddy);
    g->addWidget(l, row, col, 1, span);
    return l;
  };
  EditResTiles = new QLineEdit(QStringLiteral("256 x 256"), left);
  EditResTiles->setObjectName(QStringLiteral("EditResTiles"));
  EditResTiles->setReadOnly(true);
  label(WebT(wlResTiles, "Rezoluţie dale:"), EditResTiles, r, 0);
  g->addWidget(EditResTiles, r, 1);
  g->addWidget(new QLabel(WebT(wlPixels, "pixeli"), left), r, 2);
  SpinEditLevelDet = new QSpinBox(left);
  SpinEditLevelDet->setObjectName(QStringLiteral("SpinEditLevelDet"));
  SpinEditLevelDet->setRange(0, 23);
  SpinEditLevelDet->setValue(19);
  label(WebT(wlLevel, "Nivel detalii:"), SpinEditLevelDet, r, 3);
  g->addWidget(SpinEditLevelDet, r, 4);
  ++r;
  EditRealPixelRes = new QLineEdit(left);
  EditRealPixelRes->setObjectName(QStringLiteral("EditRealPixelRes"));
  EditRealPixelRes->setReadOnly(true);
  label(WebT(wlPixelRes, "Rezoluţie pixel:"), EditRealPixelRes, r, 0);
  g->addWidget(EditRealPixelRes, r, 1);
  g->addWidget(new QLabel(QStringLiteral("m/pixel"), left), r, 2);
  ComboBoxGridSize = new QComboBox(left);
  ComboBoxGridSize->setObjectName(QStringLiteral("ComboBoxGridSize"));
  ComboBoxGridSize->addItems({QStringLiteral("32 x 32"), QStringLiteral("64 x 64"), QStringLiteral("128 x 128"),
                              QStringLiteral("256 x 256")});
  ComboBoxGridSize->setCurrentIndex(1);
  label(WebT(wlGrid, "Grilă reproiectare:"), ComboBoxGridSize, r, 3);
  g->addWidget(ComboBoxGridSize, r, 4);
  ++r;
  SizeCheckBoxShowPtGrid = new QCheckBox(FSShowPoints, left);
  SizeCheckBoxShowPtGrid->setObjectName(QStringLiteral("SizeCheckBoxShowPtGrid"));
  g->addWidget(SizeCheckBoxShowPtGrid, r, 3, 1, 2);
  ++r;
  ComboBoxSelMtr_DI = new QComboBox(left);
  ComboBoxSelMtr_DI->setObjectName(QStringLiteral("ComboBoxSelMtr_DI"));
  // The model and the two systems each under its caption across the panel:
  // the first column stays as narrow as the short captions above.
  label(WebT(wlModel, "Selectaţi modelul de transformare:"), ComboBoxSelMtr_DI, r, 0, 5);
  ++r;
  g->addWidget(ComboBoxSelMtr_DI, r, 0, 1, 5);
  ++r;
  // The reverse check box on its own panel right under the model list.
  PanelReversed_DI = new QWidget(left);
  PanelReversed_DI->setObjectName(QStringLiteral("PanelReversed_DI"));
  auto* rl = new QHBoxLayout(PanelReversed_DI);
  rl->setContentsMargins(0, 0, 0, 0);
  CheckBoxUseReversed_DI = new QCheckBox(WebT(wlReversed, "Utilizează transformarea inversă"), PanelReversed_DI);
  CheckBoxUseReversed_DI->setObjectName(QStringLiteral("CheckBoxUseReversed_DI"));
  CheckBoxUseReversed_DI->setEnabled(false);
  rl->addWidget(CheckBoxUseReversed_DI, 0, Qt::AlignLeft | Qt::AlignVCenter);
  g->addWidget(PanelReversed_DI, r, 0, 1, 5);
  ++r;
  const auto sys = [&](const QString& caption, QLineEdit*& name, const char* nameObj, QLineEdit*& kind,
                       const char* kindObj) {
    name = new QLineEdit(left);
    name->setObjectName(QLatin1String(nameObj));
    name->setReadOnly(true);
    kind = new QLineEdit(left);
    kind->setObjectName(QLatin1String(kindObj));
    kind->setReadOnly(true);
    label(caption, name, r, 0, 5);
    ++r;
    g->addWidget(name, r, 0, 1, 4);
    g->addWidget(kind, r, 4);
    ++r;
  };
  sys(WebT(wlSysIni, "Sistem de coordonate iniţial"), EditDenSysIni_DI, "EditDenSysIni_DI", EditTipCooIni_DI,
      "EditTipCooIni_DI");
  sys(WebT(wlSysFin, "Sistem de coordonate final"), EditDenSysFin_DI, "EditDenSysFin_DI", EditTipCooFin_DI,
      "EditTipCooFin_DI");
  g->setColumnStretch(1, 1);
  g->setColumnStretch(4, 1);
  lv->addLayout(g);
}

// The right panel: estimate, preview, progress and buttons.
void TFormDrawWebImg::BuildRightPanel() {
  // The right panel: estimate, preview, progress and buttons.
  auto* right = new QWidget(Splitter);
  PanelDre = right;
  right->setObjectName(QStringLiteral("PanelDre"));
  auto* rv = new QVBoxLayout(right);
  rv->setContentsMargins(0, 0, 0, 0);
  rv->addWidget(new QLabel(WebT(wlPreview, "Previzualizare:"), right));
  ImagePrev = new QLabel(right);
  ImagePrev->setObjectName(QStringLiteral("ImagePrev"));
  ImagePrev->setAlignment(Qt::AlignCenter);
  ImagePrev->setFrameShape(QFrame::StyledPanel);
  ImagePrev->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  rv->addWidget(ImagePrev, 1);
  LabelEstimate = new QLabel(right);
  LabelEstimate->setObjectName(QStringLiteral("LabelEstimate"));
  LabelEstimate->setWordWrap(true);
  rv->addWidget(LabelEstimate);
  LabelAct = new QLabel(right);
  LabelAct->setObjectName(QStringLiteral("LabelAct"));
  LabelAct->setWordWrap(true);
  LabelAct->hide();
  rv->addWidget(LabelAct);
  // The image options under the preview: the left side keeps its height
  // for the servers' grid on a low screen.
  auto* opt = new QGroupBox(WebT(wlOptions, "Opţiuni imagine"), right);
  GroupBoxOptions = opt;
  opt->setObjectName(QStringLiteral("GroupBoxOptions"));
  auto* og = new QGridLayout(opt);
  ColorBtnCulFund = new ui::TColorBtn(opt);
  ColorBtnCulFund->setObjectName(QStringLiteral("ColorBtnCulFund"));
  ColorBtnCulFund->SetSelectedColor(Qt::black);
  auto* lb = new QLabel(WebT(wlBackground, "Culoare fundal:"), opt);
  lb->setBuddy(ColorBtnCulFund);
  og->addWidget(lb, 0, 0);
  og->addWidget(ColorBtnCulFund, 0, 1);
  ComboBoxImgExt = new QComboBox(opt);
  ComboBoxImgExt->setObjectName(QStringLiteral("ComboBoxImgExt"));
  ComboBoxImgExt->addItems(WebImgExts());
  ComboBoxImgExt->setCurrentIndex(1);
  auto* le = new QLabel(WebT(wlImgExt, "Tip fişier:"), opt);
  le->setBuddy(ComboBoxImgExt);
  og->addWidget(le, 0, 2);
  og->addWidget(ComboBoxImgExt, 0, 3);
  SizeCheckBoxImgCompr = new QCheckBox(WebT(wlCompress, "Dacă este posibil comprimă"), opt);
  SizeCheckBoxImgCompr->setObjectName(QStringLiteral("SizeCheckBoxImgCompr"));
  SizeCheckBoxImgCompr->setChecked(true);
  og->addWidget(SizeCheckBoxImgCompr, 1, 0, 1, 4);
  SizeCheckBoxMakeImgClip = new QCheckBox(WebT(wlImageClip, "Creează ImageClip pe dreptunghiul selectat"), opt);
  SizeCheckBoxMakeImgClip->setObjectName(QStringLiteral("SizeCheckBoxMakeImgClip"));
  SizeCheckBoxMakeImgClip->setChecked(true);
  og->addWidget(SizeCheckBoxMakeImgClip, 2, 0, 1, 4);
  og->setColumnStretch(4, 1);
  rv->addWidget(opt);
  ProgressBarProcAct = new QProgressBar(right);
  ProgressBarProcAct->setObjectName(QStringLiteral("ProgressBarProcAct"));
  ProgressBarProcAct->setTextVisible(false);
  ProgressBarProcAct->setValue(0);
  rv->addWidget(ProgressBarProcAct);
  // The download button takes the room left of the panel of Draw and
  // Cancel, up to its own width (set for the resolution).
  auto* buttons = new QHBoxLayout;
  SizeButtonDownload = new QPushButton(ui::CommonPicture(kPicDownload), FSDownloadImg, right);
  SizeButtonDownload->setObjectName(QStringLiteral("SizeButtonDownload"));
  SizeButtonDownload->setAutoDefault(false);
  SizeButtonDownload->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  PanelBtns = new QWidget(right);
  PanelBtns->setObjectName(QStringLiteral("PanelBtns"));
  auto* bl = new QHBoxLayout(PanelBtns);
  bl->setContentsMargins(0, 0, 0, 0);
  ButtonDraw = new QPushButton(FDrawCaption, PanelBtns);
  ButtonDraw->setObjectName(QStringLiteral("ButtonDraw"));
  ButtonDraw->setDefault(true);
  ButtonDraw->setEnabled(false);
  ButtonCancel = new QPushButton(frame::LangFile().Loaded() ? frame::LangFile().GetBtnCapt(1) : WebT(wlCancel, "Renunţă"),
                                 PanelBtns);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonCancel->setAutoDefault(false);
  bl->addWidget(ButtonDraw);
  bl->addWidget(ButtonCancel);
  buttons->addWidget(SizeButtonDownload);
  buttons->addWidget(PanelBtns, 0, Qt::AlignRight);
  rv->addLayout(buttons);
}

// The window's events.
void TFormDrawWebImg::ConnectWindow() {
  connect(ToolButtonAddRow, &QToolButton::clicked, this, [this] { ToolButtonAddRowClick(); });
  connect(ToolButtonDelRow, &QToolButton::clicked, this, [this] { ToolButtonDelRowClick(); });
  connect(ToolButtonMoveUp, &QToolButton::clicked, this, [this] { ToolButtonMoveClick(false); });
  connect(ToolButtonMoveDown, &QToolButton::clicked, this, [this] { ToolButtonMoveClick(true); });
  connect(ToolButtonLoadDefMercator, &QToolButton::clicked, this, [this] { ToolButtonLoadDefClick(); });
  connect(SpinEditLevelDet, &QSpinBox::valueChanged, this, [this] { SpinEditLevelDetChange(); });
  connect(ComboBoxGridSize, &QComboBox::currentIndexChanged, this, [this] {
    if (FDownloading) return;
    UpdateGridPointsCaption();
    ShowPreviewAndGrid();
  });
  connect(SizeCheckBoxShowPtGrid, &QCheckBox::toggled, this, [this] {
    if (!FDownloading) ShowPreviewAndGrid();
  });
  connect(ComboBoxImgExt, &QComboBox::currentIndexChanged, this,
          [this](int i) { SizeCheckBoxImgCompr->setEnabled(i == 5); });
  ColorBtnCulFund->OnEndEditColor = [this](ui::TColorBtn*) { ClearMosaic(); };
  connect(SizeButtonDownload, &QPushButton::clicked, this, [this] { SizeButtonDownloadClick(); });
  connect(ButtonDraw, &QPushButton::clicked, this, [this] { ButtonDrawClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] {
    FWebMapImage.StopDownload();
    close();
  });
  SizeCheckBoxImgCompr->setEnabled(false);
  resize(ui::ScaleToFormDpi(this, 1100), ui::ScaleToFormDpi(this, 600));
}

void TFormDrawWebImg::ApplyDpiAndStyle() {
  frame::IniFonts().SetScreenFontsAt(ui::FormDpi(this));
  TXStringGrid* g = XStringGridConex;
  g->SetDefaultRowHeight(ui::ScaleToFormDpi(this, 18) + 1);
  // Five servers in sight under the header, on any screen.
  g->setMinimumHeight(g->RowHeights(0) + 5 * g->DefaultRowHeight() + g->horizontalScrollBar()->sizeHint().height() +
                      2 * g->frameWidth());
  // The read-only values are as wide as their longest value.
  const int valueW =
      EditResTiles->fontMetrics().horizontalAdvance(QStringLiteral("0000 x 0000")) + ui::ScaleToFormDpi(this, 12);
  EditResTiles->setMinimumWidth(valueW);
  EditRealPixelRes->setMinimumWidth(valueW);
  ImagePrev->setMinimumSize(ui::ScaleToFormDpi(this, 260), ui::ScaleToFormDpi(this, 220));
  SetLabelActMargin(FLabelActWraps);
  ApplyPictures();
  // The grid and the splitter in the active style's colours, the grid in
  // the style's drawing; the preview's panel in the style's colour.
  g->SetStyleColors();
  ui::SetGridDrawingStyle(g);
  if (ui::StyleServicesEnabled()) FPanelColor = ui::GetStyleBtnFaceColor(this);
  ui::SetSplittersStyleColour(this, {Splitter});
  // The reverse panel keeps its check box whole at this resolution.
  PanelReversed_DI->setFixedHeight(
      std::max(ui::ScaleToFormDpi(this, 21), CheckBoxUseReversed_DI->sizeHint().height()));
  // Every check box keeps room for its whole caption at this resolution.
  for (QCheckBox* c : {SizeCheckBoxShowPtGrid, CheckBoxUseReversed_DI, SizeCheckBoxImgCompr, SizeCheckBoxMakeImgClip})
    c->setMinimumWidth(std::max(ui::ControlCaptionBoxWidth(c), c->sizeHint().width()));
  // The splitter passes its panels' new minimums on to the window only with
  // a later event: the window's own minimum is to follow them at once.
  for (QWidget* w = Splitter; w && !w->isWindow(); w = w->parentWidget()) w->updateGeometry();
}

// The pictures at the size for the window's resolution, drawn for the style
// in force: the row buttons' listed pictures, the download button's picture
// of its state with its margin, and the selected connection's cell pictures.
void TFormDrawWebImg::ApplyPictures() {
  const int side = ui::ScaleToFormDpi(this, 16);
  for (QToolButton* b : {ToolButtonAddRow, ToolButtonDelRow, ToolButtonMoveUp, ToolButtonMoveDown,
                         ToolButtonLoadDefMercator}) {
    const QIcon icon = ui::ToolPicture(ui::ToolPictureName(b->objectName()));
    if (!icon.isNull()) b->setIcon(icon);
    b->setIconSize(QSize(side, side));
  }
  SizeButtonDownload->setIcon(ui::CommonPicture(FDownloading ? kPicStopDownload : kPicDownload));
  SizeButtonDownload->setIconSize(QSize(side, side));
  SizeButtonDownload->setMaximumWidth(ui::ScaleToFormDpi(this, 181));
  gridmenu::TProcDataModule::SetButtonImageMargin({SizeButtonDownload}, kDownloadImgLeftMargin,
                                                  kDownloadImgRightMargin);
  TXStringGrid* g = XStringGridConex;
  const int cell = std::min(side, g->DefaultRowHeight() - 2);
  const qreal dpr = devicePixelRatioF();
  const auto picture = [&](int index) {
    QPixmap p = ui::CommonPicture(index).pixmap(QSize(cell, cell), dpr);
    p.setDevicePixelRatio(dpr);
    return p;
  };
  g->Columns(wcSelected)->Images = {picture(kPicCellOff), picture(kPicCellOn)};
  g->viewport()->update();
}

void TFormDrawWebImg::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() != QEvent::ActivationChange) return;
  if (!isActiveWindow()) {
    // A message or input box of the program takes the activation (another
    // program leaves the program without an active window).
    const QWidget* now = QApplication::activeWindow();
    FLeftForOwnWindow = now && now != this;
    return;
  }
  ApplyDpiAndStyle();
  // Back from one of the program's boxes: the mosaic is discarded and Draw
  // waits for a new download (the tiles coming meanwhile and a running job
  // keep theirs).
  if (FLeftForOwnWindow && FActivated && !FDownloading && !FJob) SpinEditLevelDetChange();
  FLeftForOwnWindow = false;
}

void TFormDrawWebImg::BuildWindow() {
  QFont f = font();
  frame::IniFonts().SetFontToWin(f);
  setFont(f);
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") +
                 WebT(wlCaption, "Desenează imagini descărcate de pe servere online"));
  FSDownloadImg = WebT(wlDownload, "Descarcă imagine");
  FSStopDownload = WebT(wlStopDownload, "Opreşte descărcarea");
  FSShowPoints = WebT(wlShowPoints, "Arată punctele grilei");
  FSActDrawGridPts = WebT(wlActGridPts, "Desenare puncte grilă ...");
  FSActDownloadImg = WebT(wlActDownload, "Descărcare de pe ... imagine de ... x ... pixeli");
  FSEpocaT0 = WebT(wlEpochT0, "Epoca t0 (ani zecimali):");
  FSEpocaT = WebT(wlEpochT, "Epoca t (ani zecimali):");
  FDrawCaption = WebT(wlDraw, "Desenează");
  StartCaption = FDrawCaption;

  auto* main = new QVBoxLayout(this);
  Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->setObjectName(QStringLiteral("Splitter"));
  main->addWidget(Splitter, 1);

  BuildLeftPanel();

  BuildRightPanel();
  Splitter->setStretchFactor(0, 3);
  Splitter->setStretchFactor(1, 2);
  Splitter->setChildrenCollapsible(false);

  ConnectWindow();
}

// ---- connections grid ---------------------------------------------------------------

std::vector<TWebConexRow> TFormDrawWebImg::GridRows() const {
  std::vector<TWebConexRow> rows;
  const TXStringGrid* g = XStringGridConex;
  for (int r = 1; r < g->RowCount(); ++r)
    rows.push_back({g->Cells(wcSelected, r), g->Cells(wcServer, r), g->Cells(wcUrl, r), g->Cells(wcMinLevel, r),
                    g->Cells(wcMaxLevel, r), g->Cells(wcBaseName, r)});
  // A grid without data shows one empty row.
  if (rows.size() == 1 && rows[0].IsEmpty()) rows.clear();
  return rows;
}

void TFormDrawWebImg::SetGridRows(const std::vector<TWebConexRow>& rows) {
  TXStringGrid* g = XStringGridConex;
  g->SetRowCount(std::max<int>(2, int(rows.size()) + 1));
  for (int r = 1; r < g->RowCount(); ++r)
    for (int c = 1; c < 7; ++c) g->SetCells(c, r, QString());
  for (size_t i = 0; i < rows.size(); ++i) {
    const TWebConexRow& w = rows[i];
    const int r = int(i) + 1;
    g->SetCells(wcSelected, r, w.Selected);
    g->SetCells(wcServer, r, w.ServerName);
    g->SetCells(wcUrl, r, w.URL);
    g->SetCells(wcMinLevel, r, w.MinLevel);
    g->SetCells(wcMaxLevel, r, w.MaxLevel);
    g->SetCells(wcBaseName, r, w.BaseName);
  }
  g->RenumColumn(0);
}

void TFormDrawWebImg::LoadDefaultServers() { SetGridRows(DefaultWebConexRows()); }

void TFormDrawWebImg::MarkSelectedServer(int row) {
  TXStringGrid* g = XStringGridConex;
  FSelectedRowConex = row >= 1 && row < g->RowCount() ? row : 1;
  for (int r = 1; r < g->RowCount(); ++r)
    g->SetCells(wcSelected, r, r == FSelectedRowConex ? QStringLiteral("Y") : QStringLiteral("N"));
  g->viewport()->update();
}

void TFormDrawWebImg::UpdateRowButtons() {
  TXStringGrid* g = XStringGridConex;
  const int row = g->Row();
  ToolButtonAddRow->setEnabled(g->GetPossibleToAddRow(row));
  ToolButtonDelRow->setEnabled(g->GetPossibleToDelRow(row));
  ToolButtonMoveUp->setEnabled(g->GetPossibleToMoveUpRow(row));
  ToolButtonMoveDown->setEnabled(g->GetPossibleToMoveDownRow(row));
}

void TFormDrawWebImg::ToolButtonAddRowClick() {
  TXStringGrid* g = XStringGridConex;
  const int row = std::max(1, g->Row());
  if (!g->GetPossibleToAddRow(row)) return;
  g->InsertRow(row + 1);
  g->SetCells(wcSelected, row + 1, QStringLiteral("N"));
  g->RenumColumn(0);
  // The cursor on the new row's first column, the grid focused for the keys.
  g->SetRow(row + 1);
  g->SetCol(wcSelected);
  g->setFocus(Qt::OtherFocusReason);
  UpdateRowButtons();
}

void TFormDrawWebImg::ToolButtonDelRowClick() {
  TXStringGrid* g = XStringGridConex;
  const int row = g->Row();
  if (row < 1 || !g->GetPossibleToDelRow(row)) return;
  bool empty = true;
  for (int c = wcServer; c <= wcBaseName; ++c) empty = empty && g->Cells(c, row).trimmed().isEmpty();
  if (!empty && !Confirm(msgWebDeleteRow)) return;
  g->DeleteRow(row);
  g->RenumColumn(0);
  UpdateRowButtons();
}

void TFormDrawWebImg::ToolButtonMoveClick(bool down) {
  TXStringGrid* g = XStringGridConex;
  const int row = g->Row();
  if (down ? !g->GetPossibleToMoveDownRow(row) : !g->GetPossibleToMoveUpRow(row)) return;
  const int to = down ? row + 1 : row - 1;
  g->MoveRow(row, to);
  g->RenumColumn(0);
  g->SetRow(to);
  UpdateRowButtons();
}

void TFormDrawWebImg::ToolButtonLoadDefClick() {
  if (!GridRows().empty() && !Confirm(msgWebLoadDefaults)) return;
  LoadDefaultServers();
  MarkSelectedServer(1);
  UpdateRowButtons();
}

void TFormDrawWebImg::ShowHelp() {
  frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("WebImg"), QStringLiteral(".htm"));
}

bool TFormDrawWebImg::event(QEvent* e) {
  // The caption's help button opens the window's topic in place of the
  // pointer mode (every window of the program is told; the active one acts).
  if (e->type() == QEvent::EnterWhatsThisMode) {
    QWhatsThis::leaveWhatsThisMode();
    if (isActiveWindow()) ShowHelp();
    return true;
  }
  return QDialog::event(e);
}

bool TFormDrawWebImg::eventFilter(QObject* o, QEvent* e) {
  TXStringGrid* g = XStringGridConex;
  if (g && o == g->viewport() && e->type() == QEvent::MouseMove) {
    // A server name or URL wider than its column shows whole in the hint.
    int col = -1, row = -1;
    QString hint;
    if (g->MouseToCell(static_cast<QMouseEvent*>(e)->position().toPoint(), col, row) && row >= 1 &&
        (col == wcServer || col == wcUrl)) {
      const QString text = g->Cells(col, row);
      if (g->fontMetrics().horizontalAdvance(text) > g->ColWidths(col) - 4) hint = text;
    }
    if (g->toolTip() != hint) g->setToolTip(hint);
  } else if (g && o == g->viewport() && e->type() == QEvent::MouseButtonRelease) {
    int col = -1, row = -1;
    if (g->MouseToCell(static_cast<QMouseEvent*>(e)->position().toPoint(), col, row) && col == wcSelected && row >= 1)
      MarkSelectedServer(row);
  } else if (g && o == g && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Enter chooses the current row's server in any column; in the others
    // the grid goes on (it opens the cell's editor).
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      MarkSelectedServer(g->Row());
      if (g->Col() == wcSelected) return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

// ---- messages ------------------------------------------------------------------------

void TFormDrawWebImg::Message(int nr, const QString& added) {
  FLastMsg = nr;
  const QString text = WebImgMsgLine(nr) > 0 ? WebMsgText(nr, added) : added;
  std::fprintf(stderr, "Plovit IMD: %s\n", qPrintable(text));
  if (ShowMessage) ShowMessage(nr, text);
}

bool TFormDrawWebImg::Confirm(int nr) {
  FLastMsg = nr;
  return AskConfirm && AskConfirm(nr, WebMsgText(nr, {}));
}

// ---- level, model, mosaic --------------------------------------------------------------

void TFormDrawWebImg::ClearMosaic() {
  FMosaic = QImage();
  FMosaicBmp.reset();
  ImagePrev->clear();
  ButtonDraw->setEnabled(false);
  UpdateGridPointsCaption();
}

void TFormDrawWebImg::SpinEditLevelDetChange() {
  const double res = GroundResolutionAt(GetZoneMeanLatitude(), SpinEditLevelDet->value());
  EditRealPixelRes->setText(RealToStrFix(res, 2));
  ClearMosaic();
  UpdateEstimate();
}

void TFormDrawWebImg::SelectModel() {
  ClearMosaic();
  const int i = FModels.Selected();
  if (i < 0) {
    CheckBoxUseReversed_DI->setChecked(false);
    for (QLineEdit* e : {EditDenSysIni_DI, EditTipCooIni_DI, EditDenSysFin_DI, EditTipCooFin_DI}) e->clear();
    ComboBoxSelMtr_DI->setToolTip(QString());
  } else {
    const coordix::TElemModel& m = FModels.At(i);
    QString accuracy = frame::CommonTexts().Line(kWebAccuracyLine);
    if (accuracy.isEmpty()) accuracy = QStringLiteral("Precizie");
    ComboBoxSelMtr_DI->setToolTip((m.DescTrans.isEmpty() ? QString() : ShownModelInfo(m.DescTrans) + QStringLiteral("\n\n")) +
                                  accuracy + QStringLiteral(": ") + RealToStrFix(m.AcurTot, 3) + QStringLiteral("m"));
    // Geographic to national: the KML drawing's direction rule.
    const bool reversed = KmlModelNeedsReverse(m);
    CheckBoxUseReversed_DI->setChecked(reversed);
    const QString kIni = CoordKindCaption(int(m.CoordTypeIni), m.CoordDimIni == coordix::cd3D, true);
    const QString kFin = CoordKindCaption(int(m.CoordTypeFin), m.CoordDimFin == coordix::cd3D, true);
    EditDenSysIni_DI->setText(reversed ? m.DenSysFin : m.DenSysIni);
    EditTipCooIni_DI->setText(reversed ? kFin : kIni);
    EditDenSysFin_DI->setText(reversed ? m.DenSysIni : m.DenSysFin);
    EditTipCooFin_DI->setText(reversed ? kIni : kFin);
    for (QLineEdit* e : {EditDenSysIni_DI, EditTipCooIni_DI, EditDenSysFin_DI, EditTipCooFin_DI})
      e->setCursorPosition(0);
  }
  SpinEditLevelDetChange();
}

bool TFormDrawWebImg::AreaToGeo(bool silent, double& north, double& west, double& south, double& east) {
  const int sel = FModels.Selected();
  if (sel < 0 || FPolyZona.Count() == 0) return false;
  TPt2DRec mn, mx;
  FPolyZona.SetMinMax(true);
  mn = FPolyZona.Pmin();
  mx = FPolyZona.Pmax();
  const config::TModelRef ref = FModels.Ref(sel);
  // The national side to geographic: against the window's direction.
  std::vector<Point3DRec> pts{{mn.X, mn.Y, 0}, {mx.X, mx.Y, 0}, {mn.X, mx.Y, 0}, {mx.X, mn.Y, 0}};
  QString error;
  if (!TransformThroughModel(config::TransModelsFolder(FSetup.CaleProg) + ref.File, ref.Index,
                             !CheckBoxUseReversed_DI->isChecked(), config::TransGridsFolder(FSetup.CaleProg), pts,
                             error, ref.TimeDependent, FEpochT0, FEpochT)) {
    if (!silent) std::fprintf(stderr, "Plovit IMD: %s\n", qPrintable(error));
    return false;
  }
  north = -1e300, south = 1e300, west = 1e300, east = -1e300;
  for (const Point3DRec& p : pts) {
    north = std::max(north, p.X), south = std::min(south, p.X);
    east = std::max(east, p.Y), west = std::min(west, p.Y);
  }
  return true;
}

double TFormDrawWebImg::GetZoneMeanLatitude() {
  if (FHasCalcLatMed || FPolyZona.Count() == 0 || FModels.Selected() < 0) return FLastLatMed;
  const config::TModelRef ref = FModels.Ref(FModels.Selected());
  const TPt2DRec c = FPolyZona.GetPtMed();
  std::vector<Point3DRec> pts{{c.X, c.Y, 0}};
  QString error;
  FLastLatMed = TransformThroughModel(config::TransModelsFolder(FSetup.CaleProg) + ref.File, ref.Index,
                                      !CheckBoxUseReversed_DI->isChecked(), config::TransGridsFolder(FSetup.CaleProg),
                                      pts, error, ref.TimeDependent, FEpochT0, FEpochT)
                    ? pts[0].X
                    : 0;
  FHasCalcLatMed = true;
  return FLastLatMed;
}

void TFormDrawWebImg::UpdateEstimate() {
  double n, w, s, e;
  if (!AreaToGeo(true, n, w, s, e)) {
    LabelEstimate->clear();
    return;
  }
  const TMosaicEstimate m = EstimateMosaic(TilesOfRect(n, w, s, e, SpinEditLevelDet->value()));
  QString text = WebT(wlEstimate, "De descărcat: ... dale, imagine de ... x ... pixeli (... MB)");
  const QStringList v{QString::number(m.Tiles), QString::number(m.W), QString::number(m.H),
                      QString::number(double(m.Bytes) / (1024.0 * 1024.0), 'f', 1)};
  for (const QString& a : v) {
    const int at = text.indexOf(QStringLiteral("..."));
    if (at >= 0) text = text.left(at) + a + text.mid(at + 3);
  }
  LabelEstimate->setText(text);
}

void TFormDrawWebImg::UpdateGridPointsCaption() {
  const int n = WebGridPointCount(FMosaic.width(), FMosaic.height(), WebGridCellSize(ComboBoxGridSize->currentIndex()));
  SizeCheckBoxShowPtGrid->setText(n > 0 ? FSShowPoints + QStringLiteral(" (%1)").arg(n) : FSShowPoints);
}

void TFormDrawWebImg::ShowPreviewAndGrid() {
  if (FMosaic.width() == 0 || FMosaic.height() == 0 || FJob) return;
  if (FDrawingGrid) {
    // A resize while the marks are drawn: they are drawn again afterwards.
    FRedrawGrid = true;
    return;
  }
  // The marks go onto a copy, never into the mosaic.
  if (!SizeCheckBoxShowPtGrid->isChecked()) {
    ImagePrev->setPixmap(
        QPixmap::fromImage(FMosaic).scaled(ImagePrev->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return;
  }
  // The window shows that it works and takes no input meanwhile; the
  // control that had the focus gets it back.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  FDrawingGrid = true;
  do {
    FRedrawGrid = false;
    EnableControls(false);
    LabelAct->setText(FSActDrawGridPts);
    LabelAct->show();
    QCoreApplication::processEvents();
    if (FMosaic.isNull() || FClosed) break;
    QImage marked = FMosaic.copy();
    const int c = WebGridCellSize(ComboBoxGridSize->currentIndex());
    const QSize box = ImagePrev->size();
    const double shown = std::min(double(box.width()) / marked.width(), double(box.height()) / marked.height());
    const int W = marked.width();
    const int wp = std::max(1, int(W * shown));
    const int w = int(double(W) * std::max(1, int(ui::ScaleToFormDpi(this, 1) * double(wp) / W)) / wp) + 1;
    const int t = int(double(W) * std::max(ui::ScaleToFormDpi(this, 4), int(ui::ScaleToFormDpi(this, 4) * double(wp) / W)) / wp) + 1;
    QPainter p(&marked);
    p.setPen(QPen(Qt::red, w));
    const int nx = int(std::lround(double(marked.width()) / c)), ny = int(std::lround(double(marked.height()) / c));
    ProgressInit(ny);
    for (int i = 0; i < ny; ++i) {
      for (int j = 0; j < nx; ++j) {
        const int L = j * c, Tp = i * c, R = L + c, B = Tp + c;
        p.drawLine(L, Tp, L + t, Tp), p.drawLine(L, Tp, L, Tp + t);
        p.drawLine(R, Tp, R - t, Tp), p.drawLine(R, Tp, R, Tp + t);
        p.drawLine(R, B, R - t, B), p.drawLine(R, B, R, B - t);
        p.drawLine(L, B, L + t, B), p.drawLine(L, B, L, B - t);
      }
      ProgressPosition(100 * (i + 1) / std::max(1, ny));
    }
    p.end();
    ImagePrev->setPixmap(
        QPixmap::fromImage(marked).scaled(ImagePrev->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  } while (FRedrawGrid);
  FDrawingGrid = false;
  ProgressClear();
  LabelAct->clear();
  EnableControls(true);
  if (focused) focused->setFocus();
}

// Both panels and Cancel; Draw stays usable while a job runs, as its stop.
void TFormDrawWebImg::EnableControls(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{Splitter->widget(0), GroupBoxOptions, SizeButtonDownload,
                                                    ImagePrev, ButtonCancel})
    w->setEnabled(on);
  ButtonDraw->setEnabled(on ? !FMosaic.isNull() : FJob != nullptr);
  if (on) {
    LabelAct->hide();
    ProgressBarProcAct->reset();
  }
}

// The connection, the level, the model and the background make the mosaic
// that is coming, and the output options wait for it as for a job.
void TFormDrawWebImg::HoldForDownload() {
  Splitter->widget(0)->setEnabled(false);
  GroupBoxOptions->setEnabled(false);
  ButtonDraw->setEnabled(false);
}

void TFormDrawWebImg::SetLabelActMargin(bool wraps) {
  FLabelActWraps = wraps;
  LabelAct->setContentsMargins(0, ui::ScaleToFormDpi(this, wraps ? 3 : 13), 0, 0);
}

void TFormDrawWebImg::ResetDownloadButton() {
  FDownloading = false;
  SizeButtonDownload->setText(FSDownloadImg);
  SizeButtonDownload->setIcon(ui::CommonPicture(kPicDownload));
  SetLabelActMargin(false);
  LabelAct->clear();
  EnableControls(true);
}

// ---- download ------------------------------------------------------------------------

// The probe has a getter of its own: a press during a download must not
// take the place of the tile request in flight, which a stop aborts.
bool TFormDrawWebImg::CheckInternetConnection() {
  TWebGet probe;
  probe.timeoutMs = FWebMapImage.Getter().timeoutMs;
  probe.userAgent = FWebMapImage.Getter().userAgent;
  QString why;
  if (probe.CheckConnection(ConnectionProbeUrl, why)) return true;
  std::fprintf(stderr, "Plovit IMD: %s: %s\n", qPrintable(ConnectionProbeUrl), qPrintable(why));
  return false;
}

void TFormDrawWebImg::SizeButtonDownloadClick() {
  // Online or not comes first, for a stop too.
  if (!CheckInternetConnection()) {
    Message(msgWebNoConnection);
    return;
  }
  // A press in the stop state only stops; the request in flight is aborted.
  if (FDownloading) {
    FWebMapImage.StopDownload();
    ButtonDraw->setEnabled(false);
    return;
  }
  ClearMosaic();
  if (FPolyZona.Count() == 0) return;
  const TWebConexCheck c = CheckWebConex(GridRows(), FSelectedRowConex, SpinEditLevelDet->value());
  if (c.Msg) {
    Message(c.Msg, c.Added);
    if (c.FocusCol > 0) {
      XStringGridConex->SetRow(FSelectedRowConex);
      XStringGridConex->SetCol(c.FocusCol);
      XStringGridConex->setFocus();
    }
    if (c.FocusLevel) SpinEditLevelDet->setFocus();
    return;
  }
  const int sel = FModels.Selected();
  if (sel < 0) {
    Message(msgWebNoModel);
    ComboBoxSelMtr_DI->setFocus();
    if (ComboBoxSelMtr_DI->count() > 0) ComboBoxSelMtr_DI->showPopup();
    return;
  }
  const config::TModelRef ref = FModels.Ref(sel);
  const auto ask = [&](const QString& prompt, double& v) {
    QString s = RealToStrFix(v, 4);
    if (!AskValue || !AskValue(prompt, s) || s.trimmed().isEmpty()) return false;
    v = StrToRealOr0(s);
    return true;
  };
  if (!ref.TimeDependent) {
    FEpochT0 = FEpochT = 0;
  } else {
    Message(msgWebNeedsEpochs);
    if (ref.UseTimeEpochT0) {
      if (!ask(FSEpocaT0, FEpochT0) || !ask(FSEpocaT, FEpochT)) return;
    } else {
      FEpochT0 = 0;
      if (!ask(FSEpocaT, FEpochT)) return;
    }
    FHasCalcLatMed = false;
    SpinEditLevelDetChange();
  }
  double north, west, south, east;
  if (!AreaToGeo(false, north, west, south, east)) {
    Message(msgWebCornersToGeo);
    ComboBoxSelMtr_DI->setFocus();
    return;
  }
  if (east - west <= 1e-10 || north - south <= 1e-10) return;
  const int level = SpinEditLevelDet->value();
  const TTileRect tiles = TilesOfRect(north, west, south, east, level);
  const TMosaicEstimate est = EstimateMosaic(tiles);
  if (!est.Ok) {
    Message(msgWebMosaicSize, QStringLiteral("%1 x %2 = %3").arg(est.W).arg(est.H).arg(qint64(est.W) * est.H));
    return;
  }
  FWebMapImage.SetPropValues(c.ServerName, c.BaseName, c.URL, level, north, west, south, east);
  FWebMapImage.Getter().ClearStop();
  QString act = FSActDownloadImg;
  for (const QString& a : {c.ServerName, QString::number(est.W), QString::number(est.H)}) {
    const int at = act.indexOf(QStringLiteral("..."));
    if (at >= 0) act = act.left(at) + a + act.mid(at + 3);
  }
  LabelAct->setText(act);
  SetLabelActMargin(LabelAct->fontMetrics().horizontalAdvance(act) > PanelDre->contentsRect().width());
  LabelAct->show();
  FDownloading = true;
  // The control that had the focus gets it back once the tiles are in.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  HoldForDownload();
  SizeButtonDownload->setText(FSStopDownload);
  SizeButtonDownload->setIcon(ui::CommonPicture(kPicStopDownload));
  SizeCheckBoxShowPtGrid->setText(FSShowPoints);
  ProgressInit(est.Tiles);
  int nrErr = 0;
  QString strErr;
  const TMosaicPreview preview{ImagePrev->contentsRect().size(),
                               [this](const QImage& canvas) { ImagePrev->setPixmap(QPixmap::fromImage(canvas)); }};
  const bool ok = FWebMapImage.LoadImagesFromURL(
      ColorBtnCulFund->SelectedColor(), FPanelColor, nrErr, strErr,
      [this](int done, int total, const QImage&) { ProgressPosition(100 * done / std::max(1, total)); }, preview);
  const bool stopped = FWebMapImage.Stopped();
  // The window takes the mosaic over: the image is a view of the bitmap.
  const QImage mosaic = FWebMapImage.WholeBitmap();
  std::shared_ptr<TBitmap> bmp = FWebMapImage.MosaicBitmap();
  FWebMapImage.ReleaseMosaic();
  ResetDownloadButton();
  if (FClosed) return;
  if (focused && focused->isEnabled()) focused->setFocus();
  if (ok) {
    if (!stopped && bmp && mosaic.width() > 0 && mosaic.height() > 0) {
      FMosaicBmp = std::move(bmp);
      FMosaic = mosaic;
      FTiles = tiles;
      FLevel = level;
      FFileBase = c.BaseName;
      ShowPreviewAndGrid();
      ButtonDraw->setEnabled(true);
    } else {
      // Stopped: the tiles drawn so far stay in the preview; nothing to draw.
      ImagePrev->setPixmap(QPixmap::fromImage(mosaic).scaled(ImagePrev->size(), Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation));
    }
    UpdateGridPointsCaption();
  } else {
    ButtonDraw->setEnabled(false);
    Message(nrErr == kMosaicTileFailed ? msgWebTileFailed : msgWebMosaicSize, strErr);
  }
}

// ---- the reprojection ----------------------------------------------------------------

void TFormDrawWebImg::ButtonDrawClick() {
  if (FJob) {
    StopProcessing();
    return;
  }
  if (FMosaic.isNull() || FModels.Selected() < 0) return;
  // One job at a time: the job record, the option and the result file are
  // the process's, and a stopped job still leaving uses them until it ends.
  if (!MayStartImageJob("IMD", [this](const QString& why) {
        if (ShowMessage) ShowMessage(0, why);
      }))
    return;
  const int c = WebGridCellSize(ComboBoxGridSize->currentIndex());
  const int W = FMosaic.width(), Hh = FMosaic.height();
  const std::vector<TGeoPoint> geo = WebGridGeoPoints(FTiles, FLevel, W, Hh, c);
  std::vector<Point3DRec> nat;
  nat.reserve(geo.size());
  for (const TGeoPoint& g : geo) nat.push_back({g.lat, g.lon, 0});
  const config::TModelRef ref = FModels.Ref(FModels.Selected());
  QString error;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = TransformThroughModel(config::TransModelsFolder(FSetup.CaleProg) + ref.File, ref.Index,
                                        CheckBoxUseReversed_DI->isChecked(), config::TransGridsFolder(FSetup.CaleProg),
                                        nat, error, ref.TimeDependent, FEpochT0, FEpochT);
  QApplication::restoreOverrideCursor();
  if (!ok) {
    std::fprintf(stderr, "Plovit IMD: %s\n", qPrintable(error));
    if (ShowMessage) ShowMessage(0, error);
    return;
  }
  const QString folder = FSetup.WorkFile.isEmpty() ? QFileInfo(FSetup.ExchFile).absolutePath()
                                                   : QFileInfo(FSetup.WorkFile).absolutePath();
  FLastOutput = MakeWebImgOutputName(folder, FFileBase, ComboBoxImgExt->currentText(), FLstAvoidImgName);
  if (!FillWebImgTranRec(geo, nat, W, Hh, FPolyZona, FLastOutput)) return;
  ImgTransfOption = 1;
  TJobOptions o;
  o.PixelFormatOut = pfCustom;
  o.OutsideColor = FromQColor(ColorBtnCulFund->SelectedColor());
  o.BkPrevColor = 0;
  o.ExtOut = ComboBoxImgExt->currentText();
  o.TipOperatie = toTransform;
  o.MakeImageClip = SizeCheckBoxMakeImgClip->isEnabled() && SizeCheckBoxMakeImgClip->isChecked();
  o.CompressTiff = SizeCheckBoxImgCompr->isEnabled() && SizeCheckBoxImgCompr->isChecked();
  o.DistToCut = 0.0;
  // The job works on the mosaic's own pixels; no view of them stays in the
  // window while it may change them (the preview keeps its picture).
  FMosaic = QImage();
  FJob = new TProcesareTransf(this, o, FMosaicBmp);
  // A job that outlives the window's wait at its close ends without it.
  FJob->ThreadDone = [self = QPointer<TFormDrawWebImg>(this)](TProcesareSeparata* job) {
    if (self) self->ThreadDone(job);
  };
  EnableControls(false);
  ButtonDraw->setText(StopCaption);
  FJob->Start();
}

void TFormDrawWebImg::StopProcessing() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  StopGdiPlusDrawing();
  TProcesareSeparata* job = FJob;
  FJob = nullptr;
  if (job) {
    job->TerminaThread();
    if (job->isRunning()) {
      // It may yet change the mosaic: Draw waits until it has left.
      FLeavingJob = job;
      FLeavingBmp = FMosaicBmp.get();
    } else if (job->ModifBmpIn()) {
      ClearMosaic();
    } else {
      FMosaic = ImageOverBitmap(FMosaicBmp);
    }
  }
  QApplication::restoreOverrideCursor();
  ButtonDraw->setText(FDrawCaption);
  EnableControls(true);
}

void TFormDrawWebImg::ThreadDone(TProcesareSeparata* job) {
  if (job != FJob) {
    // A stopped job has left (another may run by now): the mosaic it had
    // comes back unless it was changed, or was replaced meanwhile.
    if (job != FLeavingJob) return;
    FLeavingJob = nullptr;
    if (FClosed || !FMosaicBmp || FMosaicBmp.get() != FLeavingBmp) return;
    if (job->ModifBmpIn()) ClearMosaic();
    else FMosaic = ImageOverBitmap(FMosaicBmp);
    ButtonDraw->setEnabled(!FMosaic.isNull());
    return;
  }
  FJob = nullptr;
  // The mosaic comes back to the window unless the job changed it.
  if (job->ModifBmpIn()) ClearMosaic();
  else FMosaic = ImageOverBitmap(FMosaicBmp);
  ButtonDraw->setText(FDrawCaption);
  EnableControls(true);
  if (ImgErrCode > 0) {
    Message(ImgErrCode, ImgErrText);
    return;
  }
  if (ImgErrCode == -1) Message(errUnexpected, ImgErrText);
  close();
}

// ---- TJobView ----------------------------------------------------------------------------

void TFormDrawWebImg::ShowStep(bool visible, const QString& caption) {
  LabelAct->setVisible(visible);
  LabelAct->setText(caption);
}
void TFormDrawWebImg::SetButtonCaption(const QString& caption) { ButtonDraw->setText(caption); }
void TFormDrawWebImg::ProgressInit(int count) { ProgressBarProcAct->setRange(0, std::max(1, count)); }
void TFormDrawWebImg::ProgressMarquee() { ProgressBarProcAct->setRange(0, 0); }
void TFormDrawWebImg::ProgressPosition(int percent) {
  ProgressBarProcAct->setRange(0, 100);
  ProgressBarProcAct->setValue(percent);
}
void TFormDrawWebImg::ProgressClear() { ProgressBarProcAct->reset(); }

// ---- settings and life ---------------------------------------------------------------------

void TFormDrawWebImg::ReadSettings() {
  std::vector<TWebConexRow> rows;
  int selected = 1;
  if (!FSetup.IniFile.isEmpty()) {
    const QString sec = QLatin1String(kWebSection);
    // The placement with its state: a window closed maximised opens so.
    ReadImgWindowPlacement(this, FSetup.IniFile, sec);
    const TIniFis ini(FSetup.IniFile, true);
    if (ini.SectionExists(sec)) {
      const QStringList widths = ini.ReadString(sec, "GridConex", QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
      for (int c = 0; c < std::min<int>(7, int(widths.size())); ++c)
        if (widths[c].toInt() > 0) XStringGridConex->SetColWidths(c, ui::ScaleToFormDpi(this, widths[c].toInt()));
      const int panel = ini.ReadInteger(sec, "PanelLeftW", 0);
      if (panel > 0) Splitter->setSizes({ui::ScaleToFormDpi(this, panel), width() - ui::ScaleToFormDpi(this, panel)});
      rows = WebConexRowsFromText(ini.ReadStringRestoreCtrlChar(sec, "ConexValues", QString()));
      selected = ini.ReadInteger(sec, "SelectedRowConex", 1);
      SpinEditLevelDet->setValue(std::clamp(ini.ReadInteger(sec, "LevelDet", 19), 0, 23));
      ComboBoxGridSize->setCurrentIndex(std::clamp(ini.ReadInteger(sec, "IndexGridSize", 1), 0, 3));
      SizeCheckBoxShowPtGrid->setChecked(ini.ReadBool(sec, "ShowPtGrid", false));
      const int index = ini.ReadInteger(sec, "MtrIndex", FModels.Selected());
      if (index >= 0 && index < FModels.Count()) FModels.Select(index);
      CheckBoxUseReversed_DI->setChecked(ini.ReadBool(sec, "UseReversed", CheckBoxUseReversed_DI->isChecked()));
      ColorBtnCulFund->SetSelectedColor(ToQColor(TColor(ini.ReadInteger(sec, "BackgroundColor", 0))));
      ComboBoxImgExt->setCurrentIndex(std::clamp(ini.ReadInteger(sec, "IndexImgExt", 1), 0, 5));
      SizeCheckBoxImgCompr->setChecked(ini.ReadBool(sec, "ImgComprima", true));
      SizeCheckBoxMakeImgClip->setChecked(ini.ReadBool(sec, "MakeImgClip", true));
    }
  }
  if (rows.empty()) rows = DefaultWebConexRows();
  SetGridRows(rows);
  MarkSelectedServer(selected);
  XStringGridConex->SetRow(FSelectedRowConex);
  SizeCheckBoxImgCompr->setEnabled(ComboBoxImgExt->currentIndex() == 5);
  UpdateRowButtons();
}

void TFormDrawWebImg::WriteSettings() {
  if (FSetup.IniFile.isEmpty()) return;
  TIniFis ini(FSetup.IniFile, false);
  const QString sec = QLatin1String(kWebSection);
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect rect;
  ui::GetFormPlacement(this, state, rect);
  const int dpi = ui::FormDpi(this);
  const auto at96 = [dpi](int v) { return int(std::lround(double(v) * 96 / std::max(1, dpi))); };
  ini.WriteInteger(sec, "DPI", dpi);
  ini.WriteInteger(sec, "WindowState", int(state));
  ini.WriteInteger(sec, "Left", rect.Left);
  ini.WriteInteger(sec, "Right", rect.Right);
  ini.WriteInteger(sec, "Top", rect.Top);
  ini.WriteInteger(sec, "Bottom", rect.Bottom);
  QStringList widths;
  for (int c = 0; c < 7; ++c) widths << QString::number(at96(XStringGridConex->ColWidths(c)));
  ini.WriteString(sec, "GridConex", widths.join(QLatin1Char(',')));
  ini.WriteInteger(sec, "PanelLeftW", at96(Splitter->sizes().value(0)));
  ini.WriteStringReplaceCtrlChar(sec, "ConexValues", WebConexRowsToText(GridRows()));
  ini.WriteInteger(sec, "SelectedRowConex", FSelectedRowConex);
  ini.WriteInteger(sec, "LevelDet", SpinEditLevelDet->value());
  ini.WriteInteger(sec, "IndexGridSize", ComboBoxGridSize->currentIndex());
  ini.WriteBool(sec, "ShowPtGrid", SizeCheckBoxShowPtGrid->isChecked());
  ini.WriteInteger(sec, "MtrIndex", FModels.Selected());
  ini.WriteBool(sec, "UseReversed", CheckBoxUseReversed_DI->isChecked());
  ini.WriteInteger(sec, "BackgroundColor", int(FromQColor(ColorBtnCulFund->SelectedColor())));
  ini.WriteInteger(sec, "IndexImgExt", ComboBoxImgExt->currentIndex());
  ini.WriteBool(sec, "ImgComprima", SizeCheckBoxImgCompr->isChecked());
  ini.WriteBool(sec, "MakeImgClip", SizeCheckBoxMakeImgClip->isChecked());
  SaveIniWithRetries(ini);
}

void TFormDrawWebImg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Once framed, the whole window, title bar included, stands on its work
  // area (after the placement that waited for the frame too).
  ui::FitFormToWorkAreaWhenFramed(this);
  // The first showing only: a return from another program keeps the mosaic.
  // Its first preview waits until the window is framed and fitted.
  if (FActivated) return;
  ui::CallWhenPlaced(this, QStringLiteral("activate"), [this] {
    if (FActivated) return;
    FActivated = true;
    SpinEditLevelDetChange();
  });
}

void TFormDrawWebImg::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (!FMosaic.isNull() && !FDownloading) ShowPreviewAndGrid();
}

void TFormDrawWebImg::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ShowHelp();
    return;
  }
  if (e->key() == Qt::Key_Escape && FJob) return;
  QDialog::keyPressEvent(e);
}

void TFormDrawWebImg::FinishClose() {
  if (FClosed) return;
  FClosed = true;
  FWebMapImage.StopDownload();
  {
    // A job the user stopped earlier may still be leaving: it is waited for too.
    TProcesareSeparata* job = FJob;
    FJob = nullptr;
    FLeavingJob = nullptr;
    StopJobAndWait(job, CloseWaitMs);
  }
  WriteSettings();
  if (FClosingCall.isEmpty()) FClosingCall = QStringLiteral("(SetImgTransform)");
}

void TFormDrawWebImg::closeEvent(QCloseEvent* e) {
  FinishClose();
  QDialog::closeEvent(e);
}

void TFormDrawWebImg::reject() {
  FinishClose();
  QDialog::reject();
}

int RunDrawWebImg(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TDrawWebImgSetup s;
  s.CaleProg = paths.caleProg;
  s.CfgFile = paths.cfgFileName;
  s.IniFile = paths.iniFileName;
  s.ExchFile = paths.exchFileName;
  s.WorkFile = values.workFile;
  s.CadWindow = values.cadWindow;
  TFormDrawWebImg form(s);
  if (!form.HasArea()) {
    std::fprintf(stderr, "Plovit IMD: the exchange file %s holds no area outline (ENT_POLY)\n",
                 qPrintable(s.ExchFile));
    return 1;
  }
  form.exec();
  values.pendingCadCall = form.ClosingText();
  return 0;
}

}  // namespace plovit::imagery::gui
