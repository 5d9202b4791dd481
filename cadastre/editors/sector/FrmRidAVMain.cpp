#include "EditorPlacement.h"
#include "FiltruAutAct.h"
#include "WindowActivation.h"
#include "ToolPictures.h"
#include "ElidedLabel.h"
#include "FrmRidAV.h"
#include "SCWinHints.h"
#include "SCWinOptions.h"
#include "SCWinStatus.h"
#include "SCWinCfg.h"
#include "SCWinChecks.h"
#include "SCWinRows.h"
#include "SCWinExchange.h"
#include "SCWinCells.h"
#include "SCWinBatches.h"
#include "SCWinRowMenu.h"
#include "SCWinDraw.h"
#include "SCWinDocks.h"

#include "CommandTable.h"
#include "FlowLayout.h"
#include "DlgTextsVUD.h"
#include "FormAboutBox.h"
#include "FrmFindReplace.h"
#include "FrmFindDBT.h"
#include "SCScanAttach.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QPainter>
#include <QAbstractItemView>
#include <QTimer>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <memory>

#include "CadCmdSender.h"
#include "CellEditorDate.h"
#include "CadWindow.h"
#include "CoordixLib.h"
#include "CellEditor.h"
#include "EditReal.h"
#include "FctStr.h"
#include "ModelSettings.h"
#include "CommandTable.h"
#include "EditorGridVUD.h"
#include "FisUtil.h"
#include "GenCMRecords.h"
#include "WorkLsp.h"
#include "BulkRows.h"
#include "FormBulk.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "WindowFrame.h"
#include "FormReplaceStr.h"
#include "GenValueOptVUD.h"
#include "GenCMClip.h"
#include "HintWindows.h"
#include "ImageUtils.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "RecentFiles.h"
#include "MsgVUD.h"
#include "OptVUDLang.h"
#include "PolyCellEditor.h"
#include "ProcessFlag.h"
#include "PlovCfgFile.h"
#include "PLVDataModule.h"
#include "ProgressBarProc.h"
#include "ProgramPaths.h"
#include "CfgReportGlobals.h"
#include "SendMsg.h"
#include "ShellOpen.h"
#include "RunMainForm.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"
#include "WorkDocument.h"
#include "WorkGridStore.h"
#include "WorkGridView.h"
#include "PanelKit.h"
#include "XStringGrid.h"
#include "WorkUndo.h"
#include "MsgListSC.h"
#include "SCBarRun.h"
#include "FisUtilDlg.h"

namespace plovit::cadastre::gui {

namespace {

constexpr quint64 kSCCodeStarted = 113;  // the CAD's waiting start returns
constexpr quint64 kSCCodeClosed = 112;   // sent to the CAD when the editor closes

plovit::TAlignment GridAlign(TSCColAlign a) {
  switch (a) {
    case caCenter: return plovit::taCenter;
    case caRight: return plovit::taRightJustify;
    default: return plovit::taLeftJustify;
  }
}

}  // namespace

QString SCText(int line, const char* romanian) { return cadastre::LangLineOr(line, romanian); }

QStringList SCFileOpenFilters() {
  return {SCText(7815, "Toate fişierele SC cunoscute") + QStringLiteral(" (*.SCxml *.SCxmz)"),
          SCText(7360, "Fişier sector cadastral") + QStringLiteral(" (*.SCxml)"),
          SCText(7817, "Fişier sector cadastral comprimat") + QStringLiteral(" (*.SCxmz)")};
}

TFormRidAV::TFormRidAV(const TSCEditorFiles& files, const TSCStart& start, QWidget* parent)
    : QMainWindow(parent), FCreateFilesSC(files), FStart(start) {
  setObjectName(QStringLiteral("FormRidAV"));
  FChecks = std::make_unique<TSCWinChecks>(static_cast<TSCChecksHost&>(*this));
  FRows = std::make_unique<TSCWinRows>(static_cast<TSCRowsHost&>(*this));
  FExchange = std::make_unique<TSCWinExchange>(static_cast<TSCExchangeHost&>(*this));
  FCells = std::make_unique<TSCWinCells>(static_cast<TSCCellsHost&>(*this));
  FBatches = std::make_unique<TSCWinBatches>(static_cast<TSCBatchesHost&>(*this));
  FRowMenu = std::make_unique<TSCWinRowMenu>(static_cast<TSCRowMenuHost&>(*this));
  FDraw = std::make_unique<TSCWinDraw>(static_cast<TSCDrawHost&>(*this));
  FDocks = std::make_unique<TSCWinDocks>(static_cast<TSCDocksHost&>(*this));
  FOptions = std::make_unique<TSCWinOptions>(static_cast<TSCOptionsHost&>(*this));
  FStatus = std::make_unique<TSCWinStatus>(*this);
  // The common dialogs (pick lists, questions, find) in Romanian.
  InitDlgTextsVUD();
  FormCreate();
  ui::GiveToolButtonsPictures(this);
}

void TFormRidAV::FormCreate() {
  const TSCEditorFiles& files = FCreateFilesSC;
  // The operation flag is on until the first activation.
  ProcessRunning = true;
  // The window font of the program's font settings before the controls are
  // made, so that what they measure as they are made is measured in it.
  {
    QFont f = font();
    frame::IniFonts().SetFontToWin(f);
    setFont(f);
  }
  // The form's image lists, on the collection of the style and sized for the screen.
  BuildImageListsSC();
  BuildControls();
  BuildLookSC();
  ApplyFontSettingsSC();
  FDoc = std::make_unique<TWorkDocument>(TWorkKind::Sector);
  FGridView = std::make_unique<TWorkGridView>(XStringGridParc, FDoc->Rows());
  FStore = &FDoc->Rows();
  // The script the CAD runs: the files' own, else "Entities.lsp" beside the program.
  TSCEditorFiles own = files;
  if (own.lspFile.isEmpty())
    own.lspFile = frame::DerivePaths(QCoreApplication::applicationFilePath()).entitiesLspFileName;
  FEditor = std::make_unique<TSCEditor>(own, *FDoc);
  FEditor->Document().WorkFile().SetProgress(FStatus->WorkBar());
  FAddress = std::make_unique<TCMAddress>();
  // The table's checker, in sector mode; its runs take the table when they start.
  FCheckGridSC = std::make_unique<sc::TCheckGridSC>(tmSC);
  FEditor->AddressPointChanged = [this](int32_t siruta, int dest) {
    FOptions->SGUndoRedoManagerParcControlPointChanged(FOptions->TeritAdmBox(), QPoint(siruta, dest));
  };
  FEditor->CaptionChanged = [this](const QString& c) {
    setWindowTitle(c);
    if (FBus) FBus->SetTitle(c);
  };
  FEditor->ShowHint = [this](const QString& h) { ui::ShowColorHint(XStringGridParc, h, 0, true, false, 0); };
  FEditor->GetInfoLucr = [this](TInfo& i) { FOptions->GetInfoSC(i); };
  FEditor->ShowMsgNotIdStrada = [&] {
    if (files.optFile.isEmpty() || !QFileInfo::exists(files.optFile)) return true;
    const TIniFis ini(files.optFile, true);
    return ini.ReadBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgNotIdStrada"), true);
  }();
  // The settings and the saved placement.
  FLayout = FEditor->ReadLayout(ui::FormDpi(this), ui::ScaleToFormDpi(this, 1180), ui::ScaleToFormDpi(this, 720));
  FFirstRun = !FLayout.HasBounds();
  FEditor->AutoSortParc = FLayout.autoSortParc;
  ToolButtonAutoSortParc->setChecked(FLayout.autoSortParc);
  if (ActionUseZoomSel) ActionUseZoomSel->setChecked(FLayout.useZoomSelParc);
  if (ToolButtonViewTP) {
    const QSignalBlocker quiet(ToolButtonViewTP);  // the saved state shows no title yet
    ToolButtonViewTP->setChecked(FLayout.viewTP);
  }
  FDocks->State.DockedChk = FLayout.winIsDockedChk;
  FVisibleFormChk = FLayout.visibleFormChk;
  FDocks->State.DockedPdf = FLayout.winIsDockedPdf;
  FVisibleFormPdf = FLayout.visibleFormPdf;
  FLastDirCPxml = FLayout.lastDirCPxml;
  RestoreFormBoundsSC();
  ReadOptionsAtStartSC(files.optFile);
  // The area decimals of the options on the area cells.
  ApplySupDecimals();
  // The program's configuration into the settings the reports and the
  // property model share.
  ApplyCfgToReports();
  setWindowTitle(FEditor->BaseCaption());
  FOptions->PanelFromData();
  // A first run (no saved rectangle) writes the settings at once.
  if (FFirstRun) FEditor->WriteLayout(CurrentLayout());
  FBus = BusWindow::Register(QString::fromLatin1(kEdClassSC), windowTitle());
  FProto = std::make_unique<TSCProtocol>(*FEditor);
  FProto->Self = BusHandle();
  // The window is on the bus before its start file is open: an ask for that
  // file waits for the opening instead of hearing "not open".
  if (FStart.code == QStringLiteral("/SC") && TSCEditor::IsSectorFileName(FStart.file) &&
      QFileInfo(FStart.file).isFile()) {
    FProto->OpeningFile = FStart.file;
    FProto->AwaitOpening = [this](int timeoutMs) {
      QElapsedTimer t;
      t.start();
      while (!FProto->OpeningFile.isEmpty() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
  }
  FProto->SelectCell = [this](int col, int row) {
    ui::HideColorHint();
    FOptions->SetOptPanelOpen(false, false);
    TakeCellEditSC(*XStringGridParc);
    if (XStringGridParc->isVisible() && XStringGridParc->isEnabled()) XStringGridParc->setFocus();
    if (EdCellSelection(col, row, kSectorColCount, FEditor->Rows().FixedRows(), FEditor->Rows().RowCount() - 1).Kind !=
        TEdCellSel::None)
      SelectGridCellRow(*XStringGridParc, col, row);
  };
  FProto->AskSave = [this] { return AskSaveModifiedSC(true); };
  FProto->BeforeReload = [this] {
    if (FFormCheck) FFormCheck->StopCheck();
    if (XStringGridParc->EditorMode()) XStringGridParc->SetEditorMode(false);
    FChecks->CloseOpenEditForms();
    CloseFormFindDBT();
  };
  FProto->AfterReload = [this] { AfterOpenSC(FEditor->CurFileSC()); };
  FProto->ShowHint = [this](const QString& h) { ui::ShowColorHint(XStringGridParc, h, 0, true, true, 0); };
  FProto->CadAnswer = [this](TSCAnswer a) { OnCadAnswer(a); };
  FEditor->SavedInPlace = [this](const QString& file) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FProto->TellUATWindowsSaved(file);
    QApplication::restoreOverrideCursor();
  };
  FEditor->FileOpened = [this](const QString&) { FProto->TellFileLoaded(); };
  if (FBus) {
    FBus->SetActivateHandler([this] {
      showNormal();
      raise();
      activateWindow();
    });
    FBus->SetHandler([this](const CopyDataMessage& m) { return FProto->Handle(m); });
  }
  ui::CreateColorHintWindow(this);
  FEditor->SetClean();
  // "GSC" only takes the CAD side's lines; a "/SC" start never reads the
  // exchange file, so that the data of another waiting start stays.
  if (FStart.code == QStringLiteral("GSC")) FLstStrFromTmp = FEditor->TakeExchangeLines();
  // The table's geometry and the form laid out for its resolution.
  ApplyStoredColWidthsSC();
  // The layout for the form's current resolution, tool buttons resized.
  ApplyLayoutSC(ui::FormDpi(this), true);
  // The table takes dropped files.
  XStringGridParc->viewport()->setAcceptDrops(true);
  XStringGridParc->viewport()->installEventFilter(this);
  XStringGridParc->installEventFilter(this);
  SendCodeToCad(QString(), kSCCodeStarted);
  // The CAD that started the editor comes forward before the editor shows.
  if (GetCadWnd()) WinCadBringToTop();
  FEditor->StartHistory(TWorkHistoryStart::Clean);
  EnableMainPanels(false);
  UpdateTitleLabel();
  FOptions->FollowFocusSC(true);
}

// The documentation options: the authorised person, the sector options
// and the values the program's grids and models take from them.
void TFormRidAV::ReadOptionsAtStartSC(const QString& optFile) {
  // Read even when the file is missing: the options then take the
  // defaults of their keys, not a cleared record's zeros.
  TGenValueOptVUD opts;
  if (!optFile.isEmpty()) opts.ReadFromIniFile(optFile);
  opts.SetToGeneralUse(tmSC);
  // The deed-authority filters of an older version, offered for taking
  // over at the first activation and in the filters' window.
  CheckOldGridFilterAutActInFile(optFile);
  FOptions->SetPanelPersAut(opts.PersAut);
  FEditor->Document().WorkFile().SetPersAut(opts.PersAut);
  TakeOptionsSC(opts);
}

void TFormRidAV::TakeOptionsSC(const TGenValueOptVUD& opts) {
  FOptVUD = opts;
  FEditor->Document().WorkFile().OptSectCad() = opts.OptSectCad;
  FEditor->RenFilesFise = opts.OptSectCad.RenFilesFise;
  // The undo history's memory limit (0 keeps no history).
  if (TWorkUndoStack* u = FStore->UndoStack()) u->SetMaxMemSizeInMB(uint64_t(std::max(opts.SpMemHist, 0)));
  sc::SetLstOmitErrSC(tmSC, opts.OptSectCad.LstOmitErr, opts.OptSectCad.OmitMsgDblTP);
}

TFormRidAV::~TFormRidAV() { FormDestroy(); }

void TFormRidAV::FormDestroy() {
  // The focus moves while the children go, after the objects below: the
  // panel's entering and leaving call nothing more.
  FOptions->FollowFocusSC(false);
  // The table outlives the editor objects below: its events call nothing more.
  XStringGridParc->OnExit = nullptr;
  XStringGridParc->OnCellSelected = nullptr;
  XStringGridParc->OnSelectionMoved = nullptr;
  XStringGridParc->OnSizeChanged = nullptr;
  XStringGridParc->OnAppendRowByKey = nullptr;
  if (XStringGridParc->EditorMode()) XStringGridParc->SetEditorMode(false);
  for (int c = 0; c < XStringGridParc->ColCount(); ++c) XStringGridParc->Columns(c)->SetEditor(nullptr);
  ui::FreeColorHintWindow();
  // The table takes no more dropped files.
  XStringGridParc->viewport()->setAcceptDrops(false);
  // The message window goes before the checker it uses (its run stopped).
  delete std::exchange(FFormCheck, nullptr);
  FCellEditors.clear();
  // A button's control sends events as it goes: this window no longer
  // filters them, and its list is empty before the editors are destroyed.
  for (const auto& b : FButtonCellEditors)
    if (b->Inplace()) b->Inplace()->removeEventFilter(this);
  std::exchange(FButtonCellEditors, {}).clear();
  if (FEditor) FEditor->Document().WorkFile().SetProgress(nullptr);
  FEditor.reset();
  FGridView.reset();
  FStore = nullptr;
  FDoc.reset();
  FCheckGridSC.reset();
  FAssocVIL.reset();
}

namespace {

// A text button of the window's bars.
QToolButton* SCTextTool(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(text);
  b->setToolTip(hint);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

}  // namespace

void TFormRidAV::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* top = new QVBoxLayout(central);
  top->setContentsMargins(4, 4, 4, 4);
  top->setSpacing(3);
  BuildToolBarSC(central, top);
  BuildAboveGridSC(central, top);
  BuildGridPanelsSC(central, top);
  BuildBottomBarSC(central, top);
  BuildOpenSaveMenusSC();

  // The options panel slides in over the left side.
  FOptions->BuildSlideInSC(central);
  BuildShortcutsSC();
  // The previews of the current row; the table's own menu.
  FRowMenu->BuildPrevDocMenuSC();
  FRowMenu->BuildGridMenuSC();
  FBatches->AddRegLucrTwins(FRowMenu->GridMenuSC());
}

// The tool bar: the options panel, the table's commands, the placement
// beside the CAD. Its buttons go on in a second row when the window is
// narrower than they are (a side-by-side arrangement, a large scale).
void TFormRidAV::BuildToolBarSC(QWidget* central, QVBoxLayout* top) {
  const auto tool = SCTextTool;
  PanelToolbar = new QWidget(central);
  PanelToolbar->setObjectName(QStringLiteral("PanelToolbar"));
  auto* bar = new ui::TFlowLayout(PanelToolbar, 4, 2);
  ImageMenu = tool(PanelToolbar, "ImageMenu", SCText(7301, "Opţiuni luc&rare"),
                   SCText(7302, "Deschide sau închide panoul cu opţiunile lucrării"));
  ImageMenu->setCheckable(true);
  connect(ImageMenu, &QToolButton::clicked, this, [this] { ImageMenuClick(); });
  bar->addWidget(ImageMenu);
  ToolButtonCfgOpt = tool(PanelToolbar, "ToolButtonCfgOpt", SCText(7462, "Configurare"), SCText(7463, "Alegeţi opţiuni"));
  ToolButtonOptVUD = tool(PanelToolbar, "ToolButtonOptVUD", SCText(7464, "Opţiuni documente"),
                          SCText(7465, "Alegeţi opţiuni generare documente cadastrale"));
  connect(ToolButtonCfgOpt, &QToolButton::clicked, this, [this] { ToolButtonCfgOptClick(); });
  connect(ToolButtonOptVUD, &QToolButton::clicked, this, [this] { ToolButtonOptVUDClick(); });
  bar->addWidget(ToolButtonCfgOpt);
  bar->addWidget(ToolButtonOptVUD);
  // Down: the rows taken from the drawing are sorted by land identifier.
  ToolButtonAutoSortParc = tool(PanelToolbar, "ToolButtonAutoSortParc", SCText(8418, "Sortare automată"),
                                SCText(8419, "Sortează imobilele după identificatorul teren la preluarea datelor din desen"));
  ToolButtonAutoSortParc->setCheckable(true);
  connect(ToolButtonAutoSortParc, &QToolButton::toggled, this, [this](bool on) {
    FLayout.autoSortParc = on;
    if (FEditor) FEditor->AutoSortParc = on;
  });
  bar->addWidget(ToolButtonAutoSortParc);
  {
    // The bulk windows over the whole table.
    struct {
      const char* name;
      int caption;
      const char* ro;
      const char* hint;
    } const bulk[] = {
        {"ToolButtonDelDeed", 8702, "Ştergere acte", "Ştergeţi un act din toate rândurile"},
        {"ToolButtonReplaceDeed", 8704, "Înlocuire acte", "Înlocuiţi datele actelor unor imobile în tot tabelul"},
        {"ToolButtonReplacePers", 8706, "Înlocuire persoane", "Înlocuiţi datele unor persoane în tot tabelul"},
        {"ToolButtonReplaceStr", 8708, "Înlocuire străzi",
         "Înlocuiţi numele străzilor pentru imobile, construcţii şi persoane în tot tabelul"},
    };
    // One button with the four in its menu: the tool bar stays narrower than
    // the screen, so that the editor can share it with the CAD.
    QToolButton* b = tool(PanelToolbar, "ToolButtonBulkSC", SCText(8711, "Înlocuiri în tabel"),
                          SCText(8712, "Ştergeţi sau înlocuiţi acte, persoane şi străzi în tot tabelul"));
    b->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(b);
    for (int k = 0; k < 4; ++k) {
      QAction* a = menu->addAction(SCText(bulk[k].caption, bulk[k].ro), this, [this, k] { BulkWindowSC(k); });
      a->setObjectName(QLatin1String(bulk[k].name));
      a->setToolTip(SCText(bulk[k].caption + 1, bulk[k].hint));
    }
    FCells->BuildRecsMenuSC(menu);
    menu->setToolTipsVisible(true);
    b->setMenu(menu);
    bar->addWidget(b);
  }
  {
    auto* query = new QWidget(PanelToolbar);
    query->setObjectName(QStringLiteral("ToolBarQuery"));
    auto* lay = new QHBoxLayout(query);
    lay->setContentsMargins(0, 0, 0, 0);
    QToolButton* b = tool(query, "ToolButtonFiltreSC", SCText(9300, "Căutare"),
                          SCText(9301, "Căutaţi imobile folosind criterii de căutare"));
    connect(b, &QToolButton::clicked, this, [this] { FExchange->ToolButtonFiltreSCClick(); });
    lay->addWidget(b);
    bar->addWidget(query);
  }
  FChecks->BuildDescButtonSC(PanelToolbar, bar);
  FRows->BuildFilesButton(PanelToolbar, bar);
  FExchange->BuildExchangeItemsSC();
  FRows->BuildGridToolBarsSC(PanelToolbar, bar);
  FExchange->BuildCompareButtonSC(PanelToolbar, bar);
  BuildPlacementButtons(PanelToolbar, bar);
  top->addWidget(PanelToolbar);
}

// Above the table: the search box, the count, the title strip and the total
// area.
void TFormRidAV::BuildAboveGridSC(QWidget* central, QVBoxLayout* top) {
  auto* above = new QHBoxLayout;
  EditSelIdTeren = new QLineEdit(central);
  EditSelIdTeren->setObjectName(QStringLiteral("EditSelIdTeren"));
  EditSelIdTeren->setToolTip(SCText(7312, "Căutaţi identificatorul teren (Ctrl+G)"));
  EditSelIdTeren->setPlaceholderText(SCText(7314, "ID teren"));
  EditSelIdTeren->installEventFilter(this);
  connect(EditSelIdTeren, &QLineEdit::textChanged, this, [this](const QString& t) { SelIdTerenChanged(t); });
  LabelNrTotImob = new QLabel(central);
  LabelNrTotImob->setObjectName(QStringLiteral("LabelNrTotImob"));
  LabelTitluDateLucr = new ui::TElidedLabel(central);
  LabelTitluDateLucr->setObjectName(QStringLiteral("LabelTitluDateLucr"));
  QFont bf = LabelTitluDateLucr->font();
  bf.setBold(true);
  LabelTitluDateLucr->setFont(bf);
  LabelTitluDateLucr->setAlignment(Qt::AlignCenter);
  // The title strip gives way on a narrow screen (the window must fit it);
  // its whole text is then in its hint.
  LabelTitluDateLucr->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  SpacerSelIdTeren = new QWidget(central);
  above->setSpacing(0);
  above->addWidget(SpacerSelIdTeren);
  above->addWidget(EditSelIdTeren);
  above->addWidget(LabelNrTotImob);
  above->addWidget(LabelTitluDateLucr, 1);
  // The total area at the right of the title strip: the tool bar keeps its
  // room for the buttons (a side-by-side arrangement shares the screen).
  auto* supLabel = new QLabel(SCText(7310, "Suprafaţa totală"), central);
  supLabel->setObjectName(QStringLiteral("LabelSupTot"));
  EditRealStot = new TEditReal(central);
  EditRealStot->setObjectName(QStringLiteral("EditRealStot"));
  // Two decimals more than the areas' (ApplySupDecimals); no bound, so that
  // the sum is never shown clamped.
  EditRealStot->SetOptValue(QString(), NrZecSup + 2, -3.4e38, 3.4e38, 0);
  EditRealStot->setReadOnly(true);
  EditRealStot->setAlignment(Qt::AlignRight);
  // The total's hint in the display unit of areas.
  connect(EditRealStot, &QLineEdit::textChanged, this,
          [this] { EditRealStot->setToolTip(StrSupToStrUnit(EditRealStot->text())); });
  EditRealStot->setMinimumWidth(QFontMetrics(EditRealStot->font()).horizontalAdvance(QStringLiteral("0000000000.00")) + 12);
  EditRealStot->setMaximumWidth(EditRealStot->minimumWidth());
  above->addWidget(supLabel);
  above->addSpacing(6);
  above->addWidget(EditRealStot);
  above->addSpacing(4);
  above->addWidget(new QLabel(SCText(7311, "mp"), central));
  top->addLayout(above);
}

// The table with the six docking panels around it.
void TFormRidAV::BuildGridPanelsSC(QWidget* central, QVBoxLayout* top) {
  PanelGen = new QWidget(central);
  PanelGen->setObjectName(QStringLiteral("PanelGen"));
  auto* genLay = new QHBoxLayout(PanelGen);
  genLay->setContentsMargins(0, 0, 0, 0);
  const auto dockPanel = [](const char* name, int kind) { return plovit::ui::MakeDockPanel(name, kind); };
  FSplitGen = new QSplitter(Qt::Horizontal, PanelGen);
  FSplitGen->setObjectName(QStringLiteral("SplitterGen"));
  PanelLeftChk = dockPanel("PanelLeftChk", pkLeft);
  PanelRightPdf = dockPanel("PanelRightPdf", pkRight);
  FSplitGenGrid = new QSplitter(Qt::Vertical);
  FSplitGenGrid->setObjectName(QStringLiteral("PanelGenGrid"));
  PanelBottomChk = dockPanel("PanelBottomChk", pkBottom);
  FSplitGridParc = new QSplitter(Qt::Horizontal);
  FSplitGridParc->setObjectName(QStringLiteral("PanelGridParc"));
  PanelLeftPdf = dockPanel("PanelLeftPdf", pkLeft);
  PanelRightChk = dockPanel("PanelRightChk", pkRight);
  FSplitGridPdf = new QSplitter(Qt::Vertical);
  PanelBottomPdf = dockPanel("PanelBottomPdf", pkBottom);
  XStringGridParc = new TXStringGrid;
  // Five whole rows stay in view: the panels around the table give way first.
  XStringGridParc->SetMinWholeRows(5);
  XStringGridParc->setObjectName(QStringLiteral("XStringGridParc"));
  FSplitGridPdf->addWidget(XStringGridParc);
  FSplitGridPdf->addWidget(PanelBottomPdf);
  FSplitGridParc->addWidget(PanelLeftPdf);
  FSplitGridParc->addWidget(FSplitGridPdf);
  FSplitGridParc->addWidget(PanelRightChk);
  FSplitGenGrid->addWidget(FSplitGridParc);
  FSplitGenGrid->addWidget(PanelBottomChk);
  FSplitGen->addWidget(PanelLeftChk);
  FSplitGen->addWidget(FSplitGenGrid);
  FSplitGen->addWidget(PanelRightPdf);
  // The splitter beside each docking panel.
  SplitterLeftChk = FSplitGen->handle(1);
  SplitterRightPdf = FSplitGen->handle(2);
  SplitterBottomChk = FSplitGenGrid->handle(1);
  SplitterLeftPdf = FSplitGridParc->handle(1);
  SplitterRightChk = FSplitGridParc->handle(2);
  SplitterBottomPdf = FSplitGridPdf->handle(1);
  SplitterLeftChk->setObjectName(QStringLiteral("SplitterLeftChk"));
  SplitterRightPdf->setObjectName(QStringLiteral("SplitterRightPdf"));
  SplitterBottomChk->setObjectName(QStringLiteral("SplitterBottomChk"));
  SplitterLeftPdf->setObjectName(QStringLiteral("SplitterLeftPdf"));
  SplitterRightChk->setObjectName(QStringLiteral("SplitterRightChk"));
  SplitterBottomPdf->setObjectName(QStringLiteral("SplitterBottomPdf"));
  for (QSplitter* s : {FSplitGen, FSplitGenGrid, FSplitGridParc, FSplitGridPdf}) {
    s->setChildrenCollapsible(false);
    // Moving a splitter closes the options panel (a bottom one keeps its
    // panel at the bottom by the splitter's own layout).
    connect(s, &QSplitter::splitterMoved, this, [this] { FOptions->SetOptPanelOpen(false); });
  }
  FSplitGridPdf->setStretchFactor(0, 1);
  FSplitGridParc->setStretchFactor(1, 1);
  FSplitGenGrid->setStretchFactor(0, 1);
  FSplitGen->setStretchFactor(1, 1);
  genLay->addWidget(FSplitGen);
  top->addWidget(PanelGen, 1);
  BuildGridColumns();
}

// The bottom bar: file buttons, the middle part with the elapsed time, the
// commands beside them.
void TFormRidAV::BuildBottomBarSC(QWidget* central, QVBoxLayout* top) {
  const auto tool = SCTextTool;
  PanelBtn = new QWidget(central);
  PanelBtn->setObjectName(QStringLiteral("PanelBtnDreResize"));
  auto* btn = new QHBoxLayout(PanelBtn);
  btn->setContentsMargins(0, 0, 0, 0);
  PanelBtnFiles = new QWidget(PanelBtn);
  auto* files = new QHBoxLayout(PanelBtnFiles);
  files->setContentsMargins(0, 0, 0, 0);
  SizeButtonOpenSC = tool(PanelBtnFiles, "SizeButtonOpenSC", SCText(7303, "Deschide fisier SC"),
                          SCText(7304, "Deschideţi un fişier sector cadastral (Ctrl+O)"));
  SizeButtonSaveSC = tool(PanelBtnFiles, "SizeButtonSaveSC", SCText(7305, "Salvează în fişier"),
                          SCText(7306, "Salvaţi sectorul cadastral în fişier (Ctrl+S)"));
  SizeButtonSaveDrawSC = tool(PanelBtn, "SizeButtonSaveDrawSC", SCText(7450, "Salvează în desen"),
                              SCText(7451, "Salvaţi datele din tabel în desenul CAD"));
  SizeButtonSaveDrawSC->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  SizeButtonHelp = tool(PanelBtnFiles, "SizeButtonHelp", SCText(7307, "Ajutor"), QString());
  SizeButtonExit = tool(PanelBtnFiles, "SizeButtonExit", SCText(7308, "Ieşire"), QString());
  for (QToolButton* b : {SizeButtonOpenSC, SizeButtonSaveSC, SizeButtonHelp, SizeButtonExit}) files->addWidget(b);
  {
    auto* draw = new QMenu(SizeButtonSaveDrawSC);
    draw->setObjectName(QStringLiteral("PopupMenuDrawSC"));
    draw->addAction(SCText(7452, "Desenaţi numerele &poştale"), this, [this] { FDraw->DrawNrPostClick(); })
        ->setObjectName(QStringLiteral("DrawNrPost"));
    draw->addAction(SCText(7459, "Desenaţi număr sector în planşe"), this, [this] { FDraw->DrawPlnsNrSCClick(); })
        ->setObjectName(QStringLiteral("DrawPlnsNrSC"));
    draw->addAction(SCText(7460, "Desenaţi tabel cu nr. cad. atribuite"), this, [this] { FDraw->DrawTabNCAClick(); })
        ->setObjectName(QStringLiteral("DrawTabNCA"));
    draw->addAction(SCText(7461, "Identificaţi şi completaţi numere planşe"), this, [this] { FDraw->IdentCadPlnClick(); })
        ->setObjectName(QStringLiteral("IdentCadPln"));
    QMenu* plan = draw->addMenu(SCText(7453, "Elemente plan parcelar"));
    plan->setObjectName(QStringLiteral("ElemPlanParc"));
    plan->addAction(SCText(7454, "Desenaţi numerele &curente"), this, [this] { FDraw->DrawNrCrtClick(); })
        ->setObjectName(QStringLiteral("DrawNrCrt"));
    QMenu* show = draw->addMenu(SCText(7455, "Desenaţi în Google Earth"));
    show->setObjectName(QStringLiteral("DrawToGE"));
    show->addAction(SCText(7456, "Numere poştale"), this, [this] { FDraw->ToGE(true, false); })
        ->setObjectName(QStringLiteral("DrawNrPostToGE"));
    show->addAction(SCText(7457, "Toate imobilele"), this, [this] { FDraw->ImobTotToGE(false); })
        ->setObjectName(QStringLiteral("DrawImobTotToGE"));
    QMenu* save = draw->addMenu(SCText(7458, "Salvaţi în fişier Google Earth"));
    save->setObjectName(QStringLiteral("SaveToFileGE"));
    save->addAction(SCText(7456, "Numere poştale"), this, [this] { FDraw->ToGE(true, true); })
        ->setObjectName(QStringLiteral("SaveNrPostToGE"));
    save->addAction(SCText(7457, "Toate imobilele"), this, [this] { FDraw->ImobTotToGE(true); })
        ->setObjectName(QStringLiteral("SaveImobTotToGE"));
    draw->addSeparator();
    ActionUseZoomSel = draw->addAction(SCText(8512, "Zoom în desen la imobilul selectat"));
    ActionUseZoomSel->setObjectName(QStringLiteral("ActionUseZoomSel"));
    ActionUseZoomSel->setCheckable(true);
    connect(ActionUseZoomSel, &QAction::toggled, this, [this](bool on) { FDraw->SetZoomSelSC(on); });
    connect(draw, &QMenu::aboutToShow, this, [this] { FDraw->UpdateDrawMenuStates(); });
    SizeButtonSaveDrawSC->setMenu(draw);
    SizeButtonSaveDrawSC->setPopupMode(QToolButton::MenuButtonPopup);
  }
  QWidget* status = FStatus->BuildStatusArea(PanelBtn, PanelBtnFiles);
  // The file buttons keep their place at the bottom edge when the buttons
  // beside them take two rows.
  btn->addWidget(PanelBtnFiles, 0, Qt::AlignBottom);
  // The drawing's, the documents' and the check's buttons beside the file
  // buttons, which keep their places; on a narrow window they go on in a
  // second row.
  auto* cmds = new QWidget(PanelBtn);
  cmds->setObjectName(QStringLiteral("PanelBtnCmds"));
  FBottomCmds = new ui::TFlowLayout(cmds, 4, 2);
  SizeButtonSaveDrawSC->setParent(cmds);
  FBottomCmds->addWidget(SizeButtonSaveDrawSC);
  FBottomCmds->addWidget(FChecks->BuildCheckButtonSC(cmds));
  // Down: a selected title cell shows its scanned title.
  ToolButtonViewTP = tool(PanelBtn, "ToolButtonViewTP", SCText(8042, "Vizualizare titlu"),
                          SCText(8043, "Când butonul are starea apăsat se vizualizează titlul la selectarea unei "
                                       "căsuţe de pe coloana cu titlurile de proprietate"));
  ToolButtonViewTP->setCheckable(true);
  ToolButtonViewTP->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(ToolButtonViewTP, &QToolButton::toggled, this, [this](bool down) { ToolButtonViewTPClick(down); });
  ToolButtonViewTP->setParent(cmds);
  FBottomCmds->addWidget(ToolButtonViewTP);
  btn->addWidget(cmds, 2);
  btn->addWidget(status, 1);
  top->addWidget(PanelBtn);
  connect(SizeButtonOpenSC, &QToolButton::clicked, this, [this] { OpenClick(); });
  connect(SizeButtonSaveSC, &QToolButton::clicked, this, [this] { SaveClick(); });
  connect(SizeButtonSaveDrawSC, &QToolButton::clicked, this, [this] { FDraw->SaveDrawSCClick(); });
}

// The open and save buttons' menus, the help and exit buttons.
void TFormRidAV::BuildOpenSaveMenusSC() {
  // The open button's menu: the file browser, the recent files, the close.
  PopupMenuOpenSC = new QMenu(SizeButtonOpenSC);
  PopupMenuOpenSC->setObjectName(QStringLiteral("PopupMenuOpenSC"));
  ActionShowInExplorerSC =
      PopupMenuOpenSC->addAction(SCText(8039, "Arată în dosar"), this, [this] { ShowInExplorerSCClick(); });
  ActionShowInExplorerSC->setObjectName(QStringLiteral("ShowInExplorer"));
  MenuOpenRecentSC = PopupMenuOpenSC->addMenu(SCText(8040, "Deschise recent"));
  MenuOpenRecentSC->setObjectName(QStringLiteral("PopupMenuOpenRecent"));
  MenuOpenRecentSC->menuAction()->setObjectName(QStringLiteral("OpenRecent"));
  PopupMenuOpenSC->addSeparator();
  PopupMenuOpenSC->addAction(SCText(8041, "Închide fişier"), this, [this] { CloseFileClick(); })
      ->setObjectName(QStringLiteral("CloseOpenFile"));
  connect(PopupMenuOpenSC, &QMenu::aboutToShow, this, [this] { FillOpenMenuSC(); });
  SizeButtonOpenSC->setMenu(PopupMenuOpenSC);
  SizeButtonOpenSC->setPopupMode(QToolButton::MenuButtonPopup);
  auto* save = new QMenu(SizeButtonSaveSC);
  save->setObjectName(QStringLiteral("PopupMenuSaveSC"));
  save->addAction(SCText(7376, "Salvaţi &ca ..."), this, [this] { SaveAsClick(); })->setObjectName(QStringLiteral("SaveAs"));
  save->addAction(SCText(7377, "Salvaţi imobile în fişier C&Pxml ..."), this, [this] { SaveCPxmlClick(); })
      ->setObjectName(QStringLiteral("SaveAllImobToCPxml"));
  save->addAction(SCText(7466, "Salvaţi &selectat ..."), this, [this] { SaveSelectedClick(); })
      ->setObjectName(QStringLiteral("SaveSelected"));
  save->addAction(SCText(8416, "Salvaţi imobile în fişiere SC&xml ..."), this, [this] { FBatches->SaveMultiSCClick(); })
      ->setObjectName(QStringLiteral("SaveMultiSC"));
  save->addSeparator();
  save->addAction(SCText(8810, "Raport calcul valoare servicii cadastrale"), this, [this] { FBatches->RapCalcValClick(); })
      ->setObjectName(QStringLiteral("RapCalcVal"));
  save->addAction(SCText(9200, "Salvaţi contestaţii pentru eTerra ..."), this, [this] { FBatches->SaveContestCsvClick(); })
      ->setObjectName(QStringLiteral("SaveContestCsv"));
  save->addAction(SCText(8315, "Exportaţi tabelul parcelar în Excel"), this, [this] { FBatches->ExportTabParcToXLClick(); })
      ->setObjectName(QStringLiteral("ExportTabParcToXL"));
  save->addAction(SCText(8316, "Exportaţi tabel date identificare în Excel"), this,
                  [this] { FBatches->ExportTabIdentToXLClick(); })
      ->setObjectName(QStringLiteral("ExportTabIdentToXL"));
  save->addAction(SCText(9209, "Exportaţi registru contestaţii în Excel"), this, [this] { FBatches->ExpRegContestToXLClick(); })
      ->setObjectName(QStringLiteral("ExpRegContestToXL"));
  QAction* opisMult =
      save->addAction(SCText(9203, "Salvaţi opis sectoare cadastrale ..."), this, [this] { FBatches->SaveOpisMultSCClick(); });
  opisMult->setObjectName(QStringLiteral("SaveOpisMultSC"));
  FBatches->WireSaveDocsPlanParcSC(save, opisMult);
  save->addSeparator();
  save->addAction(SCText(7378, "Închide &fişier"), this, [this] { CloseFileClick(); })
      ->setObjectName(QStringLiteral("CloseOpenFile"));
  FBatches->WireSaveDocsSC(save);
  SizeButtonSaveSC->setMenu(save);
  SizeButtonSaveSC->setPopupMode(QToolButton::MenuButtonPopup);
  // After the drawing's button.
  FBottomCmds->InsertWidget(1, FBatches->BuildSaveDocsButtonSC(FBottomCmds->parentWidget(), save));
  connect(SizeButtonHelp, &QToolButton::clicked, this, [this] {
    TakeCellEditSC(*XStringGridParc);
    frame::ShowHelp(frame::GetRomanianChmFile(frame::LangFile().FileName()), QStringLiteral("RidAV"),
                    QStringLiteral(".htm"));
  });
  connect(SizeButtonExit, &QToolButton::clicked, this, [this] { SizeButtonExitClick(); });
}

// Ctrl with a letter, wherever the focus is in the window.
void TFormRidAV::BuildShortcutsSC() {
  const auto ctrl = [&](int key, std::function<void()> f) {
    auto* s = new QShortcut(QKeySequence(Qt::CTRL | key), this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, std::move(f));
  };
  ctrl(Qt::Key_O, [this] { OpenClick(); });
  ctrl(Qt::Key_F, [this] { FindClick(); });
  ctrl(Qt::Key_H, [this] { ReplaceClick(); });
  {
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    f3->setContext(Qt::WindowShortcut);
    connect(f3, &QShortcut::activated, this, [this] { FindNextClick(); });
  }
  ctrl(Qt::Key_S, [this] { SaveClick(); });
  // The commands of the menus, found by the names of their items.
  for (const auto& [key, name] : std::initializer_list<std::pair<int, const char*>>{
           {Qt::Key_K, "RapFisAtas"}, {Qt::Key_L, "ImobDrawToGE1"}, {Qt::Key_P, "RenumPoints"},
           {Qt::Key_T, "RenumIdTeren"}, {Qt::Key_E, "PrevDocPagRegistru1"}, {Qt::Key_Q, "PrevTitlu1"},
           {Qt::Key_W, "PrevDocFisaImob1"}})
    ctrl(key, [this, name = name] { TriggerMenuItemSC(QLatin1String(name)); });
  ctrl(Qt::Key_G, [this] {
    EditSelIdTeren->setFocus();
    EditSelIdTeren->selectAll();
  });
}

void TFormRidAV::BuildGridColumns() {
  TXStringGrid* g = XStringGridParc;
  g->SetColCount(kSectorColCount);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->Options |= goEditing;
  g->OptionsEx = goExImmediateEditMode | goExMultiLineOnlyForHeader | goExUsePasteDelimCharTab |
                 goExHilightColTitle | goExHilightRow;
  g->SetNumberingForCol(0);
  for (int c = 0; c < kSectorColCount; ++c) {
    const TSCColumn& col = SCColumn(c);
    g->SetCells(c, 0, SCColHeader(c));
    g->Columns(c)->SetCaption(SCColHeader(c));
    g->Columns(c)->Alignment = GridAlign(col.Align);
    g->Columns(c)->HeaderAlignment = plovit::taCenter;
    // The record cells are written by their windows only.
    g->Columns(c)->SetLockedForChanges(col.Edit == ceNone || col.Edit == ceButton);
    if (col.Edit == ceReal) g->Columns(c)->SpaceRight = 4;
    if (c == wcParcela) g->Columns(c)->SpaceLeft = 4;
    if (col.Edit == ceButton) {
      static const struct {
        int col;
        const char* name;
      } kButtonCellsSC[] = {
          {wcImobil, "ButtonCellEditorDescImob"},   {wcPersoane, "ButtonCellEditorTitlPers"},
          {wcActe, "ButtonCellEditorActe"},         {wcInscrieri, "ButtonCellEditorInscrieri"},
          {wcContestatii, "ButtonCellEditorContest"}, {kSCColMsgAccept, "ButtonCellEditorMsgAccept"},
      };
      for (const auto& k : kButtonCellsSC) {
        if (k.col != c) continue;
        auto b = std::make_unique<TButtonCellEditor>(this);
        b->Name = QString::fromLatin1(k.name);
        b->Caption = QStringLiteral("···");
        b->ButtonHint = SCText(8450, "Editaţi ...");
        // A small button at the cell's right end: the rest of the cell
        // still takes the double click.
        b->SetAlignMode(amAbsolute);
        b->SetWidth(20);
        b->SetHeight(0);
        const int click = k.col;
        b->OnClick = [this, click](QObject*) { FCells->QueueButtonCellClickSC(click); };
        g->Columns(c)->SetEditor(b.get());
        b->Init();
        // The table's keys reach the form from the button too.
        if (b->Inplace()) b->Inplace()->installEventFilter(this);
        FButtonCellEditors.push_back(std::move(b));
      }
      continue;
    }
    if (col.Edit != ceText && col.Edit != ceHex && col.Edit != ceReal) continue;
    auto e = std::make_unique<TEditCellEditor>(this);
    e->Name = QStringLiteral("EditCellEditor%1").arg(c);
    if (col.MaxLen > 0) e->SetMaxLength(col.MaxLen);
    if (col.Edit == ceReal) e->CellFormat().SetCellFormatReal(0, 0, 3.4e38);
    using namespace std::placeholders;
    e->OnEnterEdit = std::bind(&TFormRidAV::CellEditorEnterSC, this, _1, _2, _3, _4, _5);
    // The text columns' own editors and events.
    // Each exit normalises the text as its column says (the columns without
    // an exit handler of their own straight through CellExitSC).
    using TExitSC = void (TFormRidAV::*)(QObject*, int, int, int, bool, QString&);
    static const struct {
      int col;
      const char* name;
      TEditCellEditor* TFormRidAV::*editor;
      TExitSC exit;
    } kTextCellsSC[] = {
        {wcIdTeren, "EditCellEditorIdTeren", &TFormRidAV::EditCellEditorIdTeren,
         &TFormRidAV::EditCellEditorIdTerenExitEdit},
        {wcSupMas, "EditCellEditorSupMas", &TFormRidAV::EditCellEditorSupMas,
         &TFormRidAV::EditCellEditorSupMasExitEdit},
        {wcSupActe, "EditCellEditorSupActe", &TFormRidAV::EditCellEditorSupActe,
         &TFormRidAV::EditCellEditorSupActeExitEdit},
        {wcStrada, "EditCellEditorStrada", &TFormRidAV::EditCellEditorStrada,
         &TFormRidAV::EditCellEditorStradaExitEdit},
        {wcNrPostal, "EditCellEditorNrPost", &TFormRidAV::EditCellEditorNrPost, nullptr},
        {wcTarla, "EditCellEditorTarla", &TFormRidAV::EditCellEditorTarla, nullptr},
        {wcParcela, "EditCellEditorParcela", &TFormRidAV::EditCellEditorParcela, nullptr},
        {wcNrTitlu, "EditCellEditorNrTitlu", &TFormRidAV::EditCellEditorNrTitlu, nullptr},
        {wcPlansa, "EditCellEditorPlansa", &TFormRidAV::EditCellEditorPlansa, nullptr},
        {kSCColObsLucru, "EditCellEditorObsLucr", &TFormRidAV::EditCellEditorObsLucr, nullptr},
    };
    for (const auto& k : kTextCellsSC) {
      if (k.col != c) continue;
      e->Name = QString::fromLatin1(k.name);
      this->*k.editor = e.get();
      if (k.col == wcNrTitlu)
        e->OnEnterEdit = [this](QObject* s, int col, int row, int key, QString& t) {
          CellEditorEnterSC(s, col, row, key, t);
          // The row's scanned title shown while the title button is down,
          // without taking the focus from the cell.
          FStopSelectTP = false;
          ShowTitleSC(col, row, true);
        };
      const TExitSC exit = k.exit;
      e->OnExitEdit = [this, exit](QObject* s, int col, int row, int key, bool changed, QString& t) {
        if (exit)
          (this->*exit)(s, col, row, key, changed, t);
        else
          CellExitSC(s, col, row, changed, t);
      };
    }
    if (c == wcHandle) {
      // After the click has ended: the outline's points, or a polyline asked
      // of the drawing for the current row.
      SetUpPolyCellEditor(*e, this, SCText(8511, "Selectaţi o polilinie din desenul CAD"),
                          SCText(7353, "Caracter neacceptat!"),
                          [this] { FDraw->IdEntElipsisClickSC(XStringGridParc->Row()); });
      e->OnEnterEdit = std::bind(&TFormRidAV::EditCellEditorIdEntEnterEdit, this, _1, _2, _3, _4, _5);
      e->OnExitEdit = std::bind(&TFormRidAV::EditCellEditorIdEntExitEdit, this, _1, _2, _3, _4, _5, _6);
    }
    g->Columns(c)->SetEditor(e.get());
    FCellEditors.push_back(std::move(e));
  }
  g->OnCellSelected = [this](TXStringGrid*, int col, int row) {
    ShowButtonCellSC();
    FDraw->ZoomToRowEntitySC(col, row);
    FRowMenu->UpdatePrevDocItems(row);
    SyncSelIdTeren();
  };
  g->OnSelectionMoved = [this](TXStringGrid*, const TGridRect&, const TGridRect&) { FRows->UpdateRenumButtons(); };
  // Rows come and go (a file read, rows added or deleted): the commands that need rows follow.
  g->OnSizeChanged = [this](TXStringGrid*, int, int) {
    if (FRows) FRows->UpdateRenumButtons();
  };
  // Tab, Right or Down at the table's end: the new row is one step of the
  // history, as the row button's.
  g->OnAppendRowByKey = [this](TXStringGrid*) { return FRows && FRows->AppendRowByKeySC(); };
  g->OnColWidthsChanged = [this](TXStringGrid*) { XStringGridParcColWidthsChanged(); };
  g->OnExit = [this](TXStringGrid*) {
    FEditor->CalcSupTotal();
    ShowSupTotalSC();
    FEditor->NormalizeAdrCols(true);
  };
}


QString TFormRidAV::TitleText() const { return LabelTitluDateLucr->text(); }

void TFormRidAV::UpdateTitleLabel() {
  if (!LabelTitluDateLucr || !FAddress) return;
  const QString uat = FAddress->Uat() >= 0 ? FAddress->UatItems().value(FAddress->Uat()) : QString();
  const QString loc = FAddress->Loc() >= 0 ? FAddress->LocItems().value(FAddress->Loc()) : QString();
  const QString dest = SCDestItems().value(FAddress->Dest());
  LabelTitluDateLucr->setText(SCTitleText(FOptions->NumePrenumeAutEdit() ? FOptions->NumePrenumeAutEdit()->text() : QString(), uat, dest,
                                          FAddress->Dest() == kDestIntravilan, loc,
                                          FOptions->NrSectCadEdit() ? FOptions->NrSectCadEdit()->text() : QString()));
  LabelTitluDateLucr->setToolTip(LabelTitluDateLucr->text());
}

void TFormRidAV::CellEditorEnterSC(QObject*, int, int, int, QString& text) {
  FCellOnEnter = text;
  FIniCellEmpty = text.isEmpty();
}

void TFormRidAV::ShowButtonCellSC() {
  // A record cell shows its "···" button while it is current; leaving for
  // another column ends that button's edit state, so a text cell is not
  // entered in editing.
  TXStringGrid* g = XStringGridParc;
  const bool button = dynamic_cast<TButtonCellEditor*>(g->Columns(g->Col())->Editor()) != nullptr;
  if (button && g->hasFocus() && g->Row() >= g->FixedRows()) {
    FButtonCellModeSC = true;
    if (g->EditorMode()) g->SetEditorMode(false);
    g->SetEditorMode(true);
  } else if (!button && FButtonCellModeSC) {
    FButtonCellModeSC = false;
    if (g->EditorMode()) g->ForceToStopCellEditing();
  }
}

void TFormRidAV::EditCellEditorIdEntEnterEdit(QObject* sender, int col, int row, int key, QString& text) {
  CellEditorEnterSC(sender, col, row, key, text);
  // Entering the identifier zooms to it unless it was the last one.
  if (text != FDraw->LastSelEntIdSC()) {
    XStringGridParc->StopSelectAux = false;
    FDraw->ZoomToRowEntitySC(col, row);
  }
}

void TFormRidAV::EditCellEditorIdEntExitEdit(QObject* sender, int col, int row, int /*key*/, bool changed,
                                             QString& text) {
  // The handle written as one step with the row's description.
  CellExitSC(sender, col, row, changed, text);
}

void TFormRidAV::ImageSiglaClick() {
  if (IsProcessBusy()) return;
  HideHintsSC();
  XStringGridParc->ForceToStopCellEditing();
  if (ShowAboutBoxSC) ShowAboutBoxSC();
  else frame::ShowAboutBox(this);
}

void TFormRidAV::SizeButtonExitClick() {
  // The table's find dialog is closed first; only the next click leaves.
  if (ui::TFormFindReplace* d = ui::FindReplaceDialog(); d && d->isVisible()) {
    d->close();
    return;
  }
  close();
}

bool TFormRidAV::eventFilter(QObject* o, QEvent* e) {
  if (o == FStatus->Logo() && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    ImageSiglaClick();
    return true;
  }
  if (o == XStringGridParc && GridKeyEventSC(e)) return true;
  for (const auto& b : FButtonCellEditors)
    if (o == b->Inplace() && GridButtonKeyEventSC(e)) return true;
  if (o == XStringGridParc->viewport()) {
    if (GridViewportEventSC(e)) return true;
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      auto* d = static_cast<QDragMoveEvent*>(e);
      if (d->mimeData() && d->mimeData()->hasUrls()) d->acceptProposedAction();
      return true;
    }
    if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      QStringList names;
      if (d->mimeData())
        for (const QUrl& u : d->mimeData()->urls())
          if (u.isLocalFile()) names << u.toLocalFile();
      d->acceptProposedAction();
      DropFilesOnGrid(names);
      return true;
    }
  }
  if (o == EditSelIdTeren && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Down) {
      XStringGridParc->SetCol(wcIdTeren);
      XStringGridParc->setFocus();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (XStringGridParc->Col() != wcIdTeren)
        SelIdTerenChanged(EditSelIdTeren->text());
      else if (XStringGridParc->Cells(wcIdTeren, XStringGridParc->Row()) == EditSelIdTeren->text())
        XStringGridParc->setFocus();
      return true;
    }
    return false;
  }
  if (FOptions->ControlEventSC(o, e)) return true;
  return QMainWindow::eventFilter(o, e);
}

void TFormRidAV::SelIdTerenChanged(const QString& text) {
  if (FStopFindIdTeren || text.isEmpty()) return;
  const int row = FindRowByIdTeren(*FStore, text);
  if (row < 0) return;
  FStopFindIdTeren = true;
  XStringGridParc->SetRow(row);
  XStringGridParc->SetCol(wcIdTeren);
  XStringGridParc->SetSelection(TGridRect{wcIdTeren, row, wcIdTeren, row});
  FStopFindIdTeren = false;
}

void TFormRidAV::SyncSelIdTeren() {
  if (EditSelIdTeren->hasFocus()) return;
  FStopFindIdTeren = true;
  EditSelIdTeren->setText(XStringGridParc->Cells(wcIdTeren, XStringGridParc->Row()));
  FStopFindIdTeren = false;
}

void TFormRidAV::UpdateCount() {
  int n = 0;
  for (int r = FStore->FixedRows(); r < FStore->RowCount(); ++r)
    if (!FStore->RowIsEmpty(r)) ++n;
  LabelNrTotImob->setText(SCText(7313, "Imobile:").trimmed() + QLatin1Char(' ') + QString::number(n));
}

void TFormRidAV::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  FStatus->LayoutStatusArea();
  if (FOptions->OptPanelOpen() && !FOptions->Sliding()) FOptions->PlaceOptPanel();
}

QWidget* TFormRidAV::ExitButton() const { return SizeButtonExit; }
bool TFormRidAV::ReadyForFileCommand(const std::function<bool()>& rowsReady) {
  return ReadyForFileCommandSC(rowsReady, TSCPanelShut::AfterEditWindows);
}

TSCOptionsBars TFormRidAV::OptionsBars() const {
  TSCOptionsBars b;
  b.Toolbar = PanelToolbar, b.BottomBar = PanelBtn, b.MenuButton = ImageMenu;
  b.SearchBox = EditSelIdTeren, b.PropertyCount = LabelNrTotImob, b.TotalArea = EditRealStot;
  return b;
}

void TFormRidAV::AimCheckHintsAtTable() {
  if (FFormCheck) FFormCheck->HintControl = XStringGridParc;
}

void TFormRidAV::ActivateEditor() { activateWindow(); }

void TFormRidAV::ShowTableHint(const QString& text, int width, bool centred, bool keepShown, int offsetY,
                               const QColor& fontColor, int fontSize) {
  ui::ShowColorHint(XStringGridParc, text, width, centred, keepShown, offsetY, fontColor, fontSize);
}

void TFormRidAV::FilterSaveButtonKeys(QObject* filter) { SizeButtonSaveSC->installEventFilter(filter); }

void TFormRidAV::ShowWindowHint(const QString& text) { ui::ShowColorHint(this, text, 0, true, false, -height() / 4); }

QAction* TFormRidAV::WindowCommand(const QString& name) const { return findChild<QAction*>(name); }

QMenu* TFormRidAV::WindowMenu(const QString& name) const { return findChild<QMenu*>(name); }

void TFormRidAV::AddWindowShortcut(const QKeySequence& keys, std::function<void()> run) {
  auto* s = new QShortcut(keys, this);
  s->setContext(Qt::WindowShortcut);
  QObject::connect(s, &QShortcut::activated, this, std::move(run));
}

void TFormRidAV::EnableCommands(const QString& name, bool on) {
  for (QAction* a : findChildren<QAction*>(name)) a->setEnabled(on);
}

int TFormRidAV::ScaleToEditorDpi(int px) const { return ui::ScaleToFormDpi(this, px); }

bool TFormRidAV::TakeZoomSkip() { return std::exchange(XStringGridParc->StopSelectAux, false); }

QRect TFormRidAV::ClientArea() const {
  const QWidget* c = centralWidget();
  return c ? QRect(c->mapToGlobal(QPoint(0, 0)), c->size()) : QRect();
}

void TFormRidAV::FloatCheckWindow() {
  if (FFormCheck) FFormCheck->setParent(this, Qt::Tool);
}

TSCDockPanels TFormRidAV::DockPanels() const {
  TSCDockPanels p;
  p.LeftChk = PanelLeftChk, p.RightChk = PanelRightChk, p.BottomChk = PanelBottomChk;
  p.LeftPdf = PanelLeftPdf, p.RightPdf = PanelRightPdf, p.BottomPdf = PanelBottomPdf;
  p.SplitterLeftChk = SplitterLeftChk, p.SplitterRightChk = SplitterRightChk, p.SplitterBottomChk = SplitterBottomChk;
  p.SplitterLeftPdf = SplitterLeftPdf, p.SplitterRightPdf = SplitterRightPdf, p.SplitterBottomPdf = SplitterBottomPdf;
  p.SplitGen = FSplitGen, p.SplitGridParc = FSplitGridParc;
  return p;
}

void TFormRidAV::AlignSelIdTerenPanel() {
  // The search box stands over the land identifiers, the count over the measured areas.
  TXStringGrid* g = XStringGridParc;
  int lead = g->ColWidths(0) + g->ColWidths(1) + 1;
  if (PanelLeftChk->isVisible()) lead += PanelLeftChk->width() + FSplitGen->handleWidth();
  if (PanelLeftPdf->isVisible()) lead += PanelLeftPdf->width() + FSplitGridParc->handleWidth();
  SpacerSelIdTeren->setFixedWidth(std::max(0, lead));
  EditSelIdTeren->setFixedWidth(g->ColWidths(2) + 2);
  LabelNrTotImob->setMinimumWidth(g->ColWidths(3) + 1);
}

void TFormRidAV::ApplyLayoutSC(int dpi, bool resizeToolButtons) {
  // The menus', the message boxes' and the hints' fonts of the screen at
  // the window and options sizes of the font settings.
  frame::IniFonts().SetScreenFontsAt(dpi);
  ApplyLayoutLooksSC(dpi, resizeToolButtons);
  FStatus->ScaleToDpi();
  XStringGridParc->SetDefaultRowHeight(ui::ScaleToFormDpi(this, 19) + 1);
  // The header row as high as three lines of its captions' font.
  XStringGridParc->SetFirstRowHeight(XStringGridParc->Columns(wcHandle)->HeaderFont, 3);
  // Tab moves between the cells when the documentation option says so.
  ApplyAccGridTab();
  AlignSelIdTerenPanel();
  FStatus->LayoutStatusArea();
  if (FOptions->OptPanelOpen()) FOptions->PlaceOptPanel();
  if (FFormCheck) FFormCheck->SetSizesToScreenDpi(dpi);
  // The options panel over everything else.
  if (FOptions->PanelArea()->isVisible()) FOptions->PanelArea()->raise();
}

void TFormRidAV::ApplyStoredColWidthsSC() {
  // The captions in their header font, in a header row three lines of it high.
  const QFontMetrics fm(XStringGridParc->Columns(wcHandle)->HeaderFont);
  for (int c = 0; c < kSectorColCount && c < FLayout.gridParc.size(); ++c) {
    // Never narrower than the longest line of its header: every caption whole.
    // A line level with the sort button at the cell's bottom right (the third,
    // and the second too when the font is small beside the button) keeps the
    // button's width and margin clear on both sides, centred as it is.
    const int img = ui::ScaleToFormDpi(this, 16), button = img + 8;
    const int buttonTop = fm.height() * 3 + 2 * XStringGridParc->S(2) + 1 - (img + 6);
    const QStringList lines = SCColHeader(c).split(QStringLiteral("\r\n"));
    int need = 0;
    for (int i = 0; i < lines.size(); ++i) {
      const int w = fm.horizontalAdvance(lines[i].trimmed());
      const bool level = c >= 1 && 2 + i * fm.lineSpacing() + fm.height() > buttonTop;
      need = std::max(need, w + (level ? 2 * button + 4 : 10));
    }
    XStringGridParc->SetColWidths(c, std::max(FLayout.gridParc[c], need));
  }
}

void TFormRidAV::RestoreFormBoundsSC() {
  // The window manager's frame is not known before the window is shown:
  // room is left for a title bar and borders.
  const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
  const int frameW = ui::ScaleToFormDpi(this, 12), frameH = ui::ScaleToFormDpi(this, 40);
  if (FLayout.HasBounds()) {
    // A stored place (of another, larger screen perhaps) kept on this one:
    // the frame's (title bar included), in screen pixels, as large on the
    // screen at any scale, fitted onto the work area once it is framed.
    ui::RestoreFormScreenRect(this, ui::TRect{FLayout.left, FLayout.top, FLayout.right, FLayout.bottom});
  } else {
    // First start: the designed size fitted to the screen, the frame
    // centred; grown, as a kept place is, to what the layout needs (whole
    // rows of the table under a tool bar that wraps), so that the place kept
    // at closing is as large as a later opening makes it.
    resize(std::min(ui::ScaleToFormDpi(this, 1180), work.width() - frameW),
           std::min(ui::ScaleToFormDpi(this, 720), work.height() - frameH));
    move(work.x() + std::max(0, (work.width() - width() - frameW) / 2),
         work.y() + std::max(0, (work.height() - height() - frameH) / 2));
    ui::KeepFormToNeed(this);
  }
}

TSCLayout TFormRidAV::CurrentLayout() const {
  TSCLayout l = FLayout;
  l.dpi = ui::FormDpi(this);
  const QRect g = isMaximized() && normalGeometry().isValid() && !normalGeometry().isEmpty()
                      ? normalGeometry()
                      : plovit::WindowFrameGeometry(this);
  // The frame, in screen pixels: as large on the screen at any scale.
  const ui::TRect px = ui::RectToScreenPixels(this, ui::TRect::FromQRect(g));
  l.left = px.Left, l.top = px.Top, l.right = px.Right, l.bottom = px.Bottom;
  l.windowState = isMaximized() ? 2 : 0;
  l.gridParc.clear();
  for (int c = 0; c < kSectorColCount; ++c) l.gridParc << XStringGridParc->ColWidths(c);
  l.visibleFormChk = FFormCheck && FFormCheck->isVisible();
  l.winIsDockedChk = FDocks->State.PanelChk && FFormCheck && FFormCheck->parent() == FDocks->State.PanelChk;
  l.dockingIndexChk = FDocks->GetPanelKindChk(FDocks->State.PanelChk);
  if (FDocks->State.PanelChk && FDocks->State.PanelChk->isVisible()) {
    l.dockingWidthChk = FDocks->State.PanelChk->width();
    l.dockingHeightChk = FDocks->State.PanelChk->height();
  }
  l.visibleFormPdf = FFormViewPdf && FFormViewPdf->isVisible();
  l.winIsDockedPdf = FFormViewPdf && FFormViewPdf->IsDocked();
  l.dockingIndexPdf = l.winIsDockedPdf ? FDocks->GetPanelKindPdf(FDocks->State.PanelPdf) : pkNone;
  if (FDocks->State.PanelPdf && FDocks->State.PanelPdf->isVisible()) {
    l.dockingWidthPdf = FDocks->State.PanelPdf->width();
    l.dockingHeightPdf = FDocks->State.PanelPdf->height();
  }
  l.lastDirCPxml = FLastDirCPxml;
  l.lastOpenFile = FEditor->CurFileSC().isEmpty() ? FLayout.lastOpenFile : FEditor->CurFileSC();
  l.lastFindSiruta = FAddress->LastFindSiruta() > 0 ? FAddress->LastFindSiruta() : FLayout.lastFindSiruta;
  return l;
}


void TFormRidAV::OpenCheckWindow() {
  FFormCheck = new TFormCheckTabSC(tmSC);
  FFormCheck->setObjectName(QStringLiteral("FormCheckTabSC"));
  FFormCheck->UseChecker(FCheckGridSC.get());
  FFormCheck->RidAVClassName = QStringLiteral("TFormRidAV");
  FFormCheck->SetTable(FStore, this);
  FFormCheck->setWindowTitle(SCText(7371, "Mesaje sector cadastral"));
  // The drawing of the contour and of the uncovered zones, and the deletion
  // of the named properties' entities, through the editor's files.
  FFormCheck->LspFile = FEditor->LspFile();
  FFormCheck->ExchFile = FEditor->Files().exchFile;
  FFormCheck->CloseSplitView = [this] { FOptions->SetOptPanelOpen(false, false); };
  FFormCheck->GetLayDate = [this] { FDraw->CheckWindowDrawParams(); };
  // The properties its messages name, marked by the window, in a new editor
  // of the drawing (a failure names itself).
  FFormCheck->OpenSelImobToFileEvent = [this] {
    if (IsProcessBusy()) return;
    HideHintsSC();
    TakeCellEditSC(*XStringGridParc);
    const QString program = EditorProgram.isEmpty() ? QCoreApplication::applicationFilePath() : EditorProgram;
    if (!FEditor->OpenSelImobToNewEditor(
            program, {QString::number(quint64(GetCadWnd())), frame::CmdLineFileNames().cadFontDir, FOptions->FisDwgEdit()->text().trimmed(),
                      QString::number(CadKind), QString::number(CadVersion)}))
      std::fprintf(stderr, "%s\n", qPrintable(FEditor->LastError()));
  };
  // Its switches, its size and its docking toggle as the last run left them
  // ("FormCheckTabSC setting"); a window not dockable stays out of the panels.
  FFormCheck->ReadSettings(FEditor->Files().iniFile);
  if (FDocks->TakeCheckWindow(FFormCheck)) return;
  // Floating below the editor, or beside it, where the screen has room; a
  // window that would cover the table docks into its panel instead.
  const QRect work = screen() ? screen()->availableGeometry() : QRect();
  const QRect f = frameGeometry();
  const int below = work.bottom() - f.bottom(), right = work.right() - f.right();
  const int minH = ui::ScaleToFormDpi(this, 150), minW = ui::ScaleToFormDpi(this, 300);
  // The frames the window manager adds are not known yet: room for them.
  const int gap = ui::ScaleToFormDpi(this, 60);
  FFormCheck->setParent(this, Qt::Tool);
  if (below >= minH + gap) {
    FFormCheck->setGeometry(f.left(), f.bottom() + gap, f.width(),
                            std::min(below - gap, std::max(minH, FLayout.dockingHeightChk)));
  } else if (right >= minW + gap) {
    FFormCheck->setGeometry(f.right() + gap, f.top() + gap, std::min(right - gap, std::max(minW, FLayout.dockingWidthPdf)),
                            f.height() - gap);
  } else if (FFormCheck->Dockable) {
    FFormCheck->setParent(nullptr);
    QWidget* panel = FDocks->GetPanelChkOfKind(FLayout.dockingIndexChk);
    if (!panel) panel = PanelBottomChk;
    FDocks->State.PanelChk = panel;
    FDocks->ShowDockPanel(panel, true, FFormCheck);
    return;
  }
  FFormCheck->show();
}

void TFormRidAV::RescaleToDpi(int dpi) {
  if (dpi <= 0 || dpi == FLastDpi) return;
  const int old = FLastDpi > 0 ? FLastDpi : 96;
  FLastDpi = dpi;
  for (int c = 0; c < kSectorColCount; ++c)
    XStringGridParc->SetColWidths(c, SCScaleDpi(XStringGridParc->ColWidths(c), dpi, old));
  XStringGridParc->SetDefaultRowHeight(ui::ScaleToFormDpi(this, 19) + 1);
  XStringGridParc->SetFirstRowHeight(XStringGridParc->Columns(wcHandle)->HeaderFont, 3);
  FStatus->LayoutStatusArea();
  if (FOptions->OptPanelOpen()) FOptions->PlaceOptPanel();
}

void TFormRidAV::OpenViewPdf() {
  FFormViewPdf = new TFormViewPdf(this);
  FFormViewPdf->FRidAVClassName = QStringLiteral("TFormRidAV");
  FFormViewPdf->SetShowAcroToolBar(FEditor->Document().WorkFile().OptSectCad().GetShowAcroTB());
  FDocks->TakeViewPdf(FFormViewPdf);
}

void TFormRidAV::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Back from a file dialog whose name was typed (its completion list was
  // open), the window holds the desktop's focus while its widgets count it
  // as inactive: no key typed into it would reach it, nor would a click give
  // it back.
  ui::KeepActiveWithInputFocus(this);
  if (FLastDpi == 0 && windowHandle()) {
    FLastDpi = ui::FormDpi(this);
    connect(windowHandle(), &QWindow::screenChanged, this, [this] {
      const int oldDpi = FLastDpi > 0 ? FLastDpi : 96, newDpi = ui::FormDpi(this);
      if (newDpi == oldDpi) return;
      FormBeforeMonitorDpiChanged(oldDpi, newDpi);
      FormAfterMonitorDpiChanged(oldDpi, newDpi);
    });
  }
  // Opening the sector file holds the event loop: it waits until the window
  // is framed and placed, so that it does not stand off the screen meanwhile.
  if (!IsActivated()) ui::CallWhenPlaced(this, QStringLiteral("firstActivation"), [this] { FormActivate(); });
}

void TFormRidAV::FormActivate() {
  // A message box shown on the way activates the window again: the first
  // activation runs once.
  if (FActivation != TFirstActivation::NotYet) return;
  FActivation = TFirstActivation::Running;
  // The stored widths again with the shown window's fonts: every caption whole.
  ApplyStoredColWidthsSC();
  // The layout for the form's current resolution, tool buttons resized.
  ApplyLayoutSC(ui::FormDpi(this), true);
  if (FVisibleFormPdf && !FFormViewPdf) OpenViewPdf();
  if (FVisibleFormChk && !FFormCheck) FChecks->OpenFormCheckTabSC(FEditor->Document().WorkFile().OptSectCad().SelFirstErr);
  RestoreFormBoundsSC();
  EnableMainPanels(true);
  raise();
  activateWindow();
  XStringGridParc->setFocus();
  // The cadastre commands assume a Romanian installation.
  if (frame::TLangFile::InstallLanguageIsOther(FEditor->Files().iniFile)) ShowMsgVUD(588);
  // The deed-authority filters an older version kept: taken over or not
  // as the user answers, asked when the window first becomes active (asked
  // at every activation, the question would come back as soon as its own
  // box closed; the filters' window offers them again while they stay).
  ConvertOldGridFilterAutAct(FEditor->Files().optFile, false);
  // A sector file of the "/SC" start is opened; its cell selected.
  if (FStart.code == QStringLiteral("/SC") && TSCEditor::IsSectorFileName(FStart.file) && QFileInfo(FStart.file).isFile()) {
    FStatus->StartTimeElapsed();
    if (OpenFileInWindowSC(FStart.file)) {
      FLayout.lastOpenFile = FStart.file;
      FOptions->SetInfoSC(FEditor->Document().WorkFile().Info());
      FEditor->StartHistory(FEditor->OpenedState());
      FProto->FHandleFormUAT = FStart.askerWindow;
      if (FEditor->IsDataRow(FStart.row)) {
        if (FStart.col < 0)
          XStringGridParc->SelectRow(FStart.row);
        else if (FStart.col < kSectorColCount) {
          XStringGridParc->SetRow(FStart.row);
          XStringGridParc->SetCol(std::max(1, FStart.col));
        }
      }
    }
    FStatus->StopTimeElapsed();
    FProto->OpeningFile.clear();
  } else if (FStart.code == QStringLiteral("/SC") && !FStart.file.isEmpty() && !QFileInfo::exists(FStart.file)) {
    ShowMissingFileVUD(FStart.file);
  } else if (FStart.code == QStringLiteral("GSC")) {
    if (!FStart.dwgFile.isEmpty()) FOptions->FisDwgEdit()->setText(FStart.dwgFile);
    // The drawing the CAD started from is the work's, whatever drawing the
    // records name; taking it is no change of the user's.
    if (FDraw->LoadImobFromCadData() && !FStart.dwgFile.isEmpty()) {
      FOptions->FisDwgEdit()->setText(FStart.dwgFile);
      FEditor->TakePanelInfo();
      FEditor->SetClean();
    }
  } else if (!FStart.dwgFile.isEmpty()) {
    FOptions->FisDwgEdit()->setText(FStart.dwgFile);
  }
  ClearHeaderObjects(-1);
  FRowMenu->ForgetPrevDocRow();
  FEditor->CalcSupTotal();
  ShowSupTotalSC();
  UpdateCount();
  SyncSelIdTeren();
  AlignSelIdTerenPanel();
  UpdateTitleLabel();
  FActivation = TFirstActivation::Done;
  ProcessRunning = false;
  // The start's own steps go; the work stays as modified as it is (an
  // upgraded file, a work no file holds).
  FEditor->StartHistory(FEditor->Document().PresentState());
  // Recording starts when the options allow a history.
  FStore->UndoStack()->SetMaxMemSizeInMB(uint64_t(std::max(FOptVUD.SpMemHist, 0)));
  FProto->TellFormActive();
}

int TFormRidAV::AskSaveModifiedSC(bool waitDrawing) {
  FOptions->EndPanelVisit();
  if (FEditor->FDataIsFromCAD && FEditor->FIsModifDataCAD && CadWindowIsAvailable(BusHandle())) {
    const int a = MsgSink().ShowConfirmMsg(GetQuestionVUD(3012), true, false, true, false);
    if (a == mrCancel) return mrCancel;
    if (a == mrYes) {
      if (!FDraw->SaveDrawSCClick()) return mrCancel;
      if (!waitDrawing) return mrYes;
      // The script and the answer file stay until the drawing answered.
      ui::ShowColorHint(XStringGridParc, QStringLiteral("Se aşteaptă salvarea datelor în desenul CAD ..."), 0, true, true, 0);
      QElapsedTimer t;
      t.start();
      while (FDraw->EntAreDrawn && t.elapsed() < DrawAnswerWaitMs) {
        PumpCadMessages(20);
        QApplication::processEvents(QEventLoop::AllEvents, 20);
      }
      ui::HideColorHint();
      if (FDraw->EntAreDrawn) {
        const QString why = QStringLiteral("Programul CAD nu a confirmat în %1 s salvarea datelor în desen; "
                                           "fereastra rămâne deschisă.")
                                .arg(DrawAnswerWaitMs / 1000.0, 0, 'f', 1);
        std::fprintf(stderr, "Plovit: %s\n", qPrintable(why));
        MsgSink().ShowErrMsg(why, true, false, true);
        return mrCancel;
      }
      return mrYes;
    }
  }
  return FEditor->AskSaveChanges([this] { return ChooseSaveFile(); });
}

void TFormRidAV::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    if (FOptions->OptPanelOpen())
      FOptions->SetOptPanelOpen(false);
    else
      ProcessRunning = false;
    e->accept();
    return;
  }
  QMainWindow::keyPressEvent(e);
}

QString TFormRidAV::ChooseSaveFile(bool folderOnly) {
  // The sector file the drawing's data name, else the open file, else for a
  // start with a drawing from a CAD the drawing's folder; the folder alone
  // for the marked rows.
  TCMOpenProposal p;
  if (folderOnly)
    p.dir = FLayout.scInitialDir;
  else
    p = CMSaveProposal(FLayout.scInitialDir, FEditor->CurFileSC(), FOptions->Panel().FXmlFromXrec, FStart.dwgFile,
                       CadWindowIsAvailable(BusHandle()) ? 1 : 0);
  QString f;
  if (SaveDialog) {
    f = SaveDialog(p.dir);
  } else {
    const QStringList filters{SCText(7360, "Fişier sector cadastral") + QStringLiteral(" (*.SCxml)"),
                              SCText(7817, "Fişier sector cadastral comprimat") + QStringLiteral(" (*.SCxmz)")};
    QFileDialog d(this, SCText(7822, "Salvează sectorul cadastral în fişier"), NearestExistingDir(p.dir));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setNameFilters(filters);
    d.selectNameFilter(filters.value(SCSaveFilterIndex(FLayout.scLastSaveFilterIdx, p.file) - 1));
    if (!p.file.isEmpty()) d.selectFile(QDir(p.dir).filePath(p.file));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
    FLayout.scLastSaveFilterIdx = int(filters.indexOf(d.selectedNameFilter())) + 1;
    f = d.selectedFiles().first();
    // A name typed without an ending takes the chosen filter's.
    if (QFileInfo(f).suffix().isEmpty())
      f += FLayout.scLastSaveFilterIdx == 2 ? QStringLiteral(".SCxmz") : QStringLiteral(".SCxml");
  }
  if (!f.isEmpty()) FLayout.scInitialDir = QFileInfo(f).absolutePath();
  return f;
}

void TFormRidAV::closeEvent(QCloseEvent* e) {
  if (FFinished) {
    e->accept();
    return;
  }
  if (IsProcessBusy()) {
    e->ignore();
    return;
  }
  HideHintsSC();
  // A cell's editor ends as when the focus leaves it: its text is the cell's.
  XStringGridParc->ForceToStopCellEditing();
  if (FFormCheck) FFormCheck->StopCheck();
  const int a = AskSaveModifiedSC(true);
  if (a == mrCancel || (a == mrYes && !FEditor->FDataIsFromCAD && FEditor->Modified())) {
    e->ignore();
    return;
  }
  // An arrangement with the CAD is undone and a window kept in front goes
  // back: the settings keep the position from before the placement.
  FWinPlace->RestoreAtClose();
  const TSCLayout layout = CurrentLayout();
  hide();
  FFinished = true;
  FEditor->WriteLayout(layout);
  if (FFormCheck && !FEditor->Files().iniFile.isEmpty() && !FFormCheck->WriteSettings(FEditor->Files().iniFile))
    std::fprintf(stderr, "The settings file \"%s\" could not be written (the message window's section).\n",
                 qPrintable(FEditor->Files().iniFile));
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  QFile::remove(FEditor->LspFile());
  // The script left for the CAD, the files the Google Earth views left for
  // the viewer and the window's other temporary files go with the window.
  frame::ClearTempFilesGEIfUsed();
  for (const QString& f : FLstTmpFiles)
    if (QFileInfo::exists(f)) QFile::remove(f);
  // A command the editor left on the CAD's command line is cleared before
  // the CAD is told the dialog closed.
  TellCadDialogClosed(BusHandle(), kSCCodeClosed);
  e->accept();
  emit Closed();
}

bool TFormRidAV::ReadyForFileCommandSC(const std::function<bool()>& rowsReady, TSCPanelShut panel) {
  if (IsProcessBusy()) return false;
  HideHintsSC();
  XStringGridParc->ForceToStopCellEditing();
  FOptions->EndPanelVisit();
  if (panel == TSCPanelShut::BeforeEditWindows) FOptions->SetOptPanelOpen(false, false);
  if (rowsReady && !rowsReady()) return false;
  if (FCells->EditWindowsAreOpenSC()) return false;
  if (panel == TSCPanelShut::AfterEditWindows) FOptions->SetOptPanelOpen(false, false);
  return true;
}

void TFormRidAV::OpenClick() {
  if (!ReadyForFileCommandSC()) return;
  if (AskSaveModifiedSC(true) == mrCancel) return;
  // The open file, else the sector file the drawing's data name, else the
  // last one opened, in the folder of sector files.
  const TCMOpenProposal p = CMOpenProposal(FEditor->CurFileSC(), FLayout.scInitialDir, FLayout.lastOpenFile,
                                           FOptions->Panel().FXmlFromXrec);
  QString f;
  if (OpenDialog) {
    f = OpenDialog(p.dir);
  } else {
    const QStringList filters = SCFileOpenFilters();
    QFileDialog d(this, SCText(9121, "Alegeţi fişierul cu sectorul cadastral"), p.dir);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setNameFilters(filters);
    d.selectNameFilter(filters.value(SCOpenFilterIndex(FLayout.scLastOpenFilterIdx, p.file) - 1));
    if (!p.file.isEmpty()) d.selectFile(p.file);
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) {
      f = d.selectedFiles().first();
      FLayout.scLastOpenFilterIdx = int(filters.indexOf(d.selectedNameFilter())) + 1;
    }
  }
  if (f.isEmpty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FStatus->StartTimeElapsed();
  if (OpenFileInWindowSC(f)) AfterOpenSC(f);
  FStatus->StopTimeElapsed();
  QApplication::restoreOverrideCursor();
}

void TFormRidAV::AfterOpenSC(const QString& f) {
  FLayout.scInitialDir = QFileInfo(f).absolutePath();
  FLayout.lastOpenFile = f;
  FOptions->SetInfoSC(FEditor->Document().WorkFile().Info());
  FEditor->StartHistory(FEditor->OpenedState());
  FRowMenu->ForgetPrevDocRow();
  FEditor->CalcSupTotal();
  ShowSupTotalSC();
  UpdateCount();
}

bool TFormRidAV::DropDataFilesSC(const QStringList& others) {
  const auto ext = [](const QString& f) { return QFileInfo(f).suffix().toLower(); };
  static const QStringList exch = {QStringLiteral("cp"), QStringLiteral("cpxml"), QStringLiteral("cgxml")};
  QStringList files;
  for (const QString& f : others)
    if (exch.contains(ext(f)) || IsSCScanFile(f)) files << f;
  if (files.isEmpty()) return false;
  raise();
  activateWindow();
  QStringList data, rest;
  for (const QString& f : files) (exch.contains(ext(f)) ? data : rest) << f;
  if (!data.isEmpty()) {
    // A scan named as a CGxml file of the drop is that file's own copy.
    if (files.size() > 1) {
      QStringList cgxml;
      for (const QString& f : data)
        if (ext(f) == QLatin1String("cgxml")) cgxml << QFileInfo(f).completeBaseName().toLower();
      rest.erase(std::remove_if(rest.begin(), rest.end(),
                                [&](const QString& f) {
                                  return ext(f) == QLatin1String("pdf") &&
                                         cgxml.contains(QFileInfo(f).completeBaseName().toLower());
                                }),
                 rest.end());
    }
    if (!FExchange->LoadRowsFromFilesSC(data)) rest.clear();
  }
  if (!rest.isEmpty() && !FStore->IsEmpty()) FRows->AttachScanFilesToImob(rest, false);
  XStringGridParc->setFocus();
  return true;
}

void TFormRidAV::DropFilesOnGrid(const QStringList& names) {
  if (IsProcessBusy()) return;
  const TSCDropFiles drop = SCDropFileList(names);
  if (drop.Sector.isEmpty() && DropDataFilesSC(drop.Others)) return;
  if (drop.Sector.isEmpty()) {
    // Neither sector files nor exchange files and scans.
    std::fprintf(stderr, "Plovit: no sector file was dropped; nothing was opened.\n");
    ui::ShowColorHint(XStringGridParc, SCText(7372, "Nu s-a primit niciun fişier sector cadastral (*.SCxml, *.SCxmz)."),
                      0, true, false, 0);
    return;
  }
  raise();
  activateWindow();
  HideHintsSC();
  FOptions->SetOptPanelOpen(false, false);
  XStringGridParc->ForceToStopCellEditing();
  if (AskSaveModifiedSC(true) == mrCancel) return;
  const QString first = drop.Sector.first();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (OpenFileInWindowSC(first)) AfterOpenSC(first);
  QApplication::restoreOverrideCursor();
  QStringList rest = drop.Sector.mid(1);
  if (rest.isEmpty()) return;
  // A folder tree may hold many sector files: a bounded number of new
  // editors, and only after the user agreed to that number.
  const int count = std::min<int>(rest.size(), std::max(0, MaxDropProcesses));
  const QString q = rest.size() > count
                        ? SCText(7374, "Se vor deschide încă %1 fişiere sector cadastral, fiecare în fereastra lui, "
                                       "din cele %2 primite (cel mult %1). Continuaţi?")
                              .arg(count)
                              .arg(rest.size())
                        : SCText(7373, "Se vor deschide încă %1 fişiere sector cadastral, fiecare în fereastra lui. "
                                       "Continuaţi?")
                              .arg(count);
  if (count == 0 || MsgSink().ShowConfirmMsg(q, true, false, false, false) != mrYes) return;
  rest = rest.mid(0, count);
  const QString program = EditorProgram.isEmpty() ? QCoreApplication::applicationFilePath() : EditorProgram;
  FProto->StartEditorsFor(rest, program, [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); },
                          DropWaitPasses);
  raise();
  activateWindow();
}

void TFormRidAV::SaveClick() {
  if (!ReadyForFileCommandSC()) return;
  if (FEditor->IsReadOnly()) {
    // Refused with its reason; the work can go into another file.
    FEditor->SaveFileSC(FEditor->CurFileSC());
    SaveAsClick();
    return;
  }
  const QString target = FEditor->CurFileSC().isEmpty() ? ChooseSaveFile() : FEditor->CurFileSC();
  if (target.isEmpty()) return;
  ApplyCfgToReports();
  AfterSaveSC(FEditor->SaveFileSC(target));
}

void TFormRidAV::AfterSaveSC(bool saved) {
  if (saved && FLayout.useAtSaveLucr)
    FEditor->SaveInRegLucrSC(FLayout.fileRegLucr, FOptVUD.OptRegLucr, FOptions->FisDwgEdit()->text(), false, false);
}

void TFormRidAV::OpenRecentClick(const QString& f) {
  if (!ReadyForFileCommandSC()) return;
  if (AskSaveModifiedSC(true) == mrCancel) return;
  if (!QFileInfo(f).isFile()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (OpenFileInWindowSC(f)) AfterOpenSC(f);
  QApplication::restoreOverrideCursor();
}

void TFormRidAV::SaveAsClick() {
  if (!ReadyForFileCommandSC()) return;
  const QString target = ChooseSaveFile();
  if (target.isEmpty()) return;
  ApplyCfgToReports();
  AfterSaveSC(FEditor->SaveFileSC(target));
}

void TFormRidAV::SaveCPxmlClick() {
  if (!ReadyForFileCommandSC()) return;
  const int last = FEditor->Rows().RowCount() - 1;
  if (last < FEditor->Rows().FixedRows() || FEditor->Rows().RowIsEmpty(FEditor->Rows().FixedRows())) {
    ShowMsgVUD(30);
    return;
  }
  // A selection of whole rows, else the whole table.
  const TGridRect sel = XStringGridParc->Selection();
  int top = FEditor->Rows().FixedRows(), bottom = last;
  if (sel.Left <= 1 && sel.Right >= kSectorColCount - 1) {
    top = std::max(top, sel.Top);
    bottom = std::min(bottom, sel.Bottom);
  }
  // The program's CPxml save dialog, in the last folder with the last name.
  const QString dir = NearestExistingDir(FLastDirCPxml);
  const QString start = FLastFileCPxml.isEmpty() ? dir : QDir(dir).filePath(FLastFileCPxml);
  gridmenu::TDataModulePLV* dm = gridmenu::CreateDataModulePLV();
  const QString f = SaveCPxmlDialog ? SaveCPxmlDialog(start)
                                    : gridmenu::TDataModulePLV::Execute(dm->SaveDialogCPxmlFile, true, this, start);
  if (f.isEmpty()) return;
  FLastDirCPxml = QFileInfo(f).absolutePath();
  FLastFileCPxml = QFileInfo(f).fileName();
  // The work as it is now: the panel shut, the configuration read again and
  // the address cells in their clean form (one undo step).
  FOptions->SetOptPanelOpen(false, false);
  ApplyCfgToReports();
  FEditor->NormalizeAdrCols(true);
  int saved = 0;
  QStringList notSaved;
  bool ok = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  sc::BeginProcessSC(nullptr, tmSC, 1);
  {
    TSCBarRun bar(FStatus->ProgressBar(), bottom - top + 1);
    int done = 0;
    // A step a row; every 100 rows the events run, so that Stop is seen.
    ok = FEditor->SaveRowsToCPxmlSC(f, top, bottom, saved, notSaved, [&] {
      bar.Step();
      if (++done % 100 == 0) QApplication::processEvents();
      return sc::ProcessRunningSC().load();
    });
  }
  sc::EndProcessSC(nullptr, tmSC, 0);
  QApplication::restoreOverrideCursor();
  if (ok && saved > 0 && FOptVUD.OpenDirSaved) {
    QPointer<TFormRidAV> self(this);
    QTimer::singleShot(3000, this, [self, f] {
      if (self) ShowInExplorer(f, true);
    });
  }
}

void TFormRidAV::CloseFileClick() {
  if (!ReadyForFileCommandSC()) return;
  const int a = AskSaveModifiedSC(true);
  if (a == mrCancel || (a == mrYes && !FEditor->FDataIsFromCAD && FEditor->Modified())) return;
  FEditor->CloseFileSC();
  FOptions->SetInfoSC(FEditor->Document().WorkFile().Info());
  FEditor->SetClean();
  FRowMenu->ForgetPrevDocRow();
  FEditor->CalcSupTotal();
  ShowSupTotalSC();
  UpdateCount();
  if (XStringGridParc->isVisible() && XStringGridParc->isEnabled()) XStringGridParc->setFocus();
}

void TFormRidAV::GoToCell(int col, int row, int colWidth) {
  TXStringGrid* g = XStringGridParc;
  if (row == 0 && col > 0 && col < kSectorColCount) {
    // A place of a whole column: the column (or the block of columns) over every data row.
    if (g->RowCount() <= g->FixedRows()) return;
    const int right = std::min(kSectorColCount - 1, col + std::max(1, colWidth) - 1);
    g->MarkSelection(right, g->RowCount() - 1, right, g->RowCount() - 1);
    g->MarkSelection(col, g->FixedRows(), right, g->RowCount() - 1);
    g->setFocus();
    return;
  }
  if (!FEditor->IsDataRow(row) || col < 0 || col >= kSectorColCount) return;
  XStringGridParc->SetRow(row);
  XStringGridParc->SetCol(std::max(1, col));
  if (colWidth > 1)
    XStringGridParc->SetSelection(TGridRect{col, row, std::min(kSectorColCount - 1, col + colWidth - 1), row});
  XStringGridParc->setFocus();
}

void TFormRidAV::SetHasValidGeom(bool) {}

void TFormRidAV::SelectRows(int firstRow, int lastRow) {
  XStringGridParc->SetSelection(TGridRect{1, firstRow, kSectorColCount - 1, lastRow});
}

bool TFormRidAV::ColumnEnabled(int col) const {
  return col < 0 || col >= XStringGridParc->ColCount() || XStringGridParc->Columns(col)->Enabled();
}

QString TFormRidAV::ColumnCaption(int col) const {
  return col >= 0 && col < XStringGridParc->ColCount() ? XStringGridParc->Columns(col)->Caption() : QString();
}

int RunRidAV(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TSCEditorFiles files;
  files.iniFile = paths.iniFileName;
  files.optFile = paths.caleProg + QLatin1String(kFileOptVUD);
  files.exchFile = paths.exchFileName;
  files.appName = QCoreApplication::applicationName();
  // A register that cannot be read is named; the editor works without it.
  if (!ObjSiruta().IsLoaded()) LoadVocabRegisters(paths.caleProg);
  TSCStart start;
  start.code = values.code.toUpper();
  start.file = values.cmdFile;
  start.col = values.gridCol;
  start.row = values.gridRow;
  start.askerWindow = values.uatWindowHandle;
  start.dwgFile = values.workFile;
  if (start.code == QStringLiteral("GSC")) {
    const TCMCadStart cad = CMCadStartFromArgs(QCoreApplication::arguments());
    start.announced = cad.announced;
    start.wholeFile = cad.documentMode;
    if (start.dwgFile.isEmpty()) start.dwgFile = cad.drawingFile;
  }
  TFormRidAV form(files, start);
  SetCadLinkMainWindow(form.BusHandle());
  frame::ShowEditorUntilClosed(form, QStringLiteral("TFormRidAV"));
  return 0;
}

void TFormRidAV::OnCadAnswer(TSCAnswer a) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  switch (a) {
    case TSCAnswer::Done: {
      const TSCDoneResult r = ReadSaveImobAnswerSC(*FEditor, FOptions->FisDwgEdit()->text());
      if (r.read && r.dwgFile != FOptions->FisDwgEdit()->text()) FOptions->FisDwgEdit()->setText(r.dwgFile);
      FDraw->EntAreDrawn = false;
      activateWindow();
      for (const QString& f : std::as_const(FLstTmpFiles))
        if (QFileInfo::exists(f) && !QFile::remove(f))
          MsgSink().ShowErrMsg(QStringLiteral("Fişierul temporar „%1” nu poate fi şters.").arg(f), true, false, false);
      FLstTmpFiles.clear();
      break;
    }
    case TSCAnswer::PlnsSaved: {
      const int n = ApplyPlnsSavedSC(*FEditor);
      activateWindow();
      ui::ShowColorHint(XStringGridParc,
                        QStringLiteral("Număr imobile pentru care a fost schimbat numărul planşei: %1").arg(n), 0, true,
                        true, 0);
      break;
    }
    case TSCAnswer::PolySaved:
      ApplyPolySavedSC(*FEditor, FDraw->PolyRequest);
      FDraw->PolyRequest = {};
      activateWindow();
      break;
    case TSCAnswer::Deleted: {
      // The rows of the request; without one, the rows chosen now.
      const TGridRect sel = XStringGridParc->Selection();
      const bool asked = FRows->DelRequestRows[0] >= 0;
      ApplyDeletedSC(*FEditor, asked ? FRows->DelRequestRows[0] : sel.Top, asked ? FRows->DelRequestRows[1] : sel.Bottom);
      FRows->DelRequestRows = {-1, -1};
      activateWindow();
      break;
    }
    case TSCAnswer::FileSaved:
      QFile::remove(FEditor->LspFile());
      break;
    case TSCAnswer::None:
      break;
  }
  XStringGridParc->viewport()->update();
}


QWidget* TFormRidAV::BulkWindowSC(int kind) {
  if (!FRows->RowCommandPrologue()) return nullptr;
  const auto anyIn = [this](int col) {
    for (int r = FStore->FixedRows(); r < FStore->RowCount(); ++r)
      if (!FStore->Cell(col, r).trimmed().isEmpty()) return true;
    return false;
  };
  const auto noData = [this, &anyIn](int col) {
    if (anyIn(col)) return false;
    ShowMsgVUD(155, XStringGridParc->Cells(col, 0).replace(u'\n', u' '));
    return true;
  };
  QPointer<TFormRidAV> self = this;
  // Every write a step of the work's history (or of the group around it).
  const auto host = [self] {
    return WorkRowsHost([self]() -> TWorkRowStore* { return self ? self->FStore : nullptr; },
                        [self](int c, int r) {
                          self->XStringGridParc->SetCol(c);
                          self->XStringGridParc->SetRow(r);
                        },
                        {});
  };
  // A window shown is bound to the work's rows and read from them.
  const auto bound = [&host](auto* f) -> QWidget* {
    if (f) f->TableHost = host, f->Reload();
    return f;
  };
  switch (kind) {
    case 0:
      if (noData(kBulkColDeeds)) return nullptr;
      // The deeds' scans are named against the attached files' folders, a
      // missing deeds folder told.
      FChecks->GuardsSC().SetAttachBaseDirs(FChecks->WorkDataSC(), true);
      return bound(ShowFormDelDeed(XStringGridParc));
    case 1:
      if (noData(kBulkColDeeds)) return nullptr;
      FChecks->GuardsSC().SetAttachBaseDirs(FChecks->WorkDataSC(), true);
      return bound(ShowFormReplaceDeed(XStringGridParc, FOptions->JudBox()->currentText()));
    case 2:
      if (noData(kBulkColPers)) return nullptr;
      FChecks->GuardsSC().SetAttachBaseDirs(FChecks->WorkDataSC(), true);  // a missing deeds folder told
      return bound(ShowFormReplacePers(XStringGridParc, true, FOptions->JudBox()->currentIndex(), FAddress->SelSiruta()));
    case 3:
      if (FStore->IsEmpty()) {
        ShowMsgVUD(30);
        return nullptr;
      }
      return ShowFormReplaceStr(XStringGridParc, TStreetTable::Sector, FAddress->SelSirsup(), false, false,
                                [host](TFormReplaceStr* w) {
                                  w->TableHost = host;
                                  w->ReloadStrFromGrid();
                                });
    default:
      return nullptr;
  }
}

bool TFormRidAV::TriggerMenuItemSC(const QString& name) {
  TakeCellEditSC(*XStringGridParc);  // the items' states and commands read the rows
  for (QAction* a : findChildren<QAction*>(name)) {
    // The menus that hold it bring their items' states up to date first.
    for (QObject* o = a->parent(); o; o = o->parent())
      if (auto* m = qobject_cast<QMenu*>(o)) emit m->aboutToShow();
    if (!a->isEnabled()) return false;
    a->trigger();
    return true;
  }
  return false;
}

void TFormRidAV::ApplyCfgToReports() {
  const TSCCfgRead cfgRead(FEditor->Files());
  if (!cfgRead.read) return;
  const frame::TPlovCfgFile& cfg = cfgRead.cfg;
  ApplyCfgToReportGlobals(cfg);
}

}  // namespace plovit::cadastre::gui
