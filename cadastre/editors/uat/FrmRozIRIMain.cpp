#include "FrmRozIRI.h"
#include "CoordixLib.h"
#include "FiltruAutAct.h"
#include "FrmFindDBT.h"
#include "ToolPictures.h"
#include "RozIRIOpts.h"
#include "CellEditor.h"
#include "RozIRICells.h"
#include "RozIRIStatus.h"
#include "RozIRIDock.h"
#include "RozIRILimits.h"
#include "RozIRISync.h"
#include "RozIRICheck.h"
#include "RozIRIReports.h"
#include "RozIRIRenum.h"
#include "RozIRIRegister.h"
#include "RozIRIDocs.h"
#include "RozIRIDraw.h"
#include "UATRowCmds.h"

#include "FlowLayout.h"
#include "DeliveryUAT.h"
#include "DlgTextsVUD.h"
#include "SirutaVUD.h"

#include <QPointer>
#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QSplitter>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CoordixLib.h"
#include "FontLst.h"
#include "FrmFindReplace.h"
#include "CellEditor.h"
#include "CellEditorDate.h"
#include "AskModeVUD.h"
#include "CommandTable.h"
#include "FisUtil.h"
#include "FctStr.h"
#include "FormAboutBox.h"
#include "FormPlace.h"
#include "WindowFrame.h"
#include "HintWindows.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "OptVUDLang.h"
#include "ProcessFlag.h"
#include "ProgramPaths.h"
#include "RegLucrMenu.h"
#include "RapTP.h"
#include "RecentFiles.h"
#include "RunMainForm.h"
#include "SendMsg.h"
#include "GenValueOptVUD.h"
#include "WorkDocument.h"
#include "WorkGridStore.h"
#include "WorkGridView.h"
#include "UATPanelVisit.h"
#include "UATWorkSteps.h"
#include "PanelKit.h"
#include "XStringGrid.h"
#include "WindowActivation.h"

namespace plovit::cadastre::gui {

namespace {

constexpr quint64 kCodeStarted = 113;      // the CAD's waiting start returns
constexpr quint64 kCodeClosed = 112;       // sent to the CAD when the editor closes
constexpr quint64 kMsgNewFileLoaded = 10011;
constexpr quint64 kMsgNewMainForm = 10012;
constexpr quint64 kMsgIsFileOpen = 10018;
constexpr quint64 kAnswerFileOpen = 10014;
constexpr int kBroadcastMs = 1000;
constexpr int kSettingsTries = 5;

plovit::TAlignment GridAlign(TUATColAlign a) {
  switch (a) {
    case uaCenter: return plovit::taCenter;
    case uaRight: return plovit::taRightJustify;
    default: return plovit::taLeftJustify;
  }
}

}  // namespace

namespace {

QString SameFileKey(const QString& f) { return QDir::cleanPath(QFileInfo(f).absoluteFilePath()); }

}  // namespace

// The window's parts, each reaching the window through the host interface of
// its own that the window implements.
void TFormRozIRI::BuildParts() {
  FOpts = std::make_unique<TRozIRIOpts>(static_cast<TRozIRIOptsHost&>(*this));
  FCells = std::make_unique<TRozIRICells>(static_cast<TRozIRICellsHost&>(*this));
  FStatus = std::make_unique<TRozIRIStatus>(static_cast<TRozIRIStatusHost&>(*this));
  FDock = std::make_unique<TRozIRIDock>(static_cast<TRozIRIDockHost&>(*this));
  FLimits = std::make_unique<TRozIRILimits>(static_cast<TRozIRILimitsHost&>(*this));
  FSync = std::make_unique<TRozIRISync>(static_cast<TRozIRISyncHost&>(*this));
  FCheck = std::make_unique<TRozIRICheck>(static_cast<TRozIRICheckHost&>(*this));
  FReports = std::make_unique<TRozIRIReports>(static_cast<TRozIRIReportsHost&>(*this));
  FRenum = std::make_unique<TRozIRIRenum>(static_cast<TRozIRIRenumHost&>(*this));
  FRegister = std::make_unique<TRozIRIRegister>(static_cast<TRozIRIRegisterHost&>(*this));
  FDocs = std::make_unique<TRozIRIDocs>(static_cast<TRozIRIDocsHost&>(*this));
  FDraw = std::make_unique<TRozIRIDraw>(static_cast<TRozIRIDrawHost&>(*this));
}

TFormRozIRI::TFormRozIRI(const TUATEditorFiles& files, const TUATStart& start, QWidget* parent)
    : QMainWindow(parent), FStart(start), FFiles(files) {
  BuildParts();
  setObjectName(QStringLiteral("FormRozIRI"));
  // The common dialogs (pick lists, questions, find) in Romanian.
  InitDlgTextsVUD();
  ProcessRunning = true;  // until the first activation
  // The window font of the program's font settings before the controls are
  // made, so that what they measure as they are made is measured in it.
  {
    QFont f = font();
    frame::IniFonts().SetFontToWin(f);
    setFont(f);
  }
  BuildControls();
  ApplyFontSettingsUAT();
  FDoc = std::make_unique<TWorkDocument>(TWorkKind::UAT);
  FGridView = std::make_unique<TWorkGridView>(XStringGridParc, FDoc->Rows());
  FStore = &FDoc->Rows();
  FLimits->BuildFormLimUAT();
  FFormLim->ShowRows(&FDoc->Limits());
  FEditor = std::make_unique<TUATEditor>(files, *FDoc);
  FHistoryObserver = FDoc->UndoStack().AddObserver([this] { UpdateHistoryButtons(); });
  // The drawing's data changed: asked first whether they go back into it.
  FEditor->CadWindowExists = [this] { return CadWindowIsAvailable(BusHandle()); };
  FEditor->SaveIntoDrawing = [this] { return FDraw->SizeButtonSaveDrawUATClick(); };
  FIniTimeElapsed = std::make_unique<QElapsedTimer>();
  FIniTimeElapsed->start();
  ElapsedMs = [this] { return FIniTimeElapsed->elapsed(); };
  FAddress = std::make_unique<TCMAddress>();
  FVisit = std::make_unique<TUATPanelVisit>(
      *FStore->UndoStack(), [this](const QString& c, const QString& t) { SetControlValueText(c, t); },
      [this](int32_t code) {
        UATChooseOfCode(*FAddress, code);
        FillAddressBoxes();
      },
      // A choice in the panel is the visit's step, which marks the work.
      std::function<void()>());
  FEditor->GatherInfo = [this] { PanelToInfo(); };
  // Every save of the work, also the one asked for before the table is
  // replaced or the window closes, goes into the works register when asked.
  FEditor->AfterSave = [this] { FRegister->RegLucrAfterSave(); };
  FDraw->AfterScriptWritten = [this] { FRegister->RegLucrAfterSave(); };
  FEditor->PrepareSave = [this] {
    // As one step before the work is written: the paths made relative and
    // the rows whose sector file changed read again; a row whose file is out
    // of reach or does not read keeps what it holds, so that the work
    // written never loses a row's data to a file it could not read.
    FCells->UpdateRowsOfChangedFilesUAT(false, true);
    ApplyCfgFileToGlobalsUAT(FFiles);
  };
  FEditor->InfoChanged = [this] { InfoToPanel(); };
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* a, QWidget* b) { FocusChanged(a, b); });
  FSectorFiles = std::make_unique<TUATSectorFiles>(*FStore, [this](int r) { return FEditor->GetFileSC(r); });
  FSectorFiles->SetHeldOnUndo([](const QStringList& held) {
    MsgSink().ShowErrMsg(UATText(7791, "Fişierele următoare sunt deschise în alt editor şi nu au fost modificate:") +
                             QStringLiteral("\n") + held.join(QStringLiteral("\n")),
                         true, false, true);
  });
  FHintCache = std::make_unique<TUATHintCache>();
  XStringGridParc->viewport()->installEventFilter(this);
  XStringGridParc->installEventFilter(this);
  XStringGridParc->viewport()->setMouseTracking(true);
  XStringGridParc->setContextMenuPolicy(Qt::CustomContextMenu);
  PopupMenuGridParc = NewNamed<QMenu>("PopupMenuGridParc", this);
  FRenum->AddRenumMenu(*PopupMenuGridParc);
  {
    QMenu& m = *PopupMenuGridParc;
    const auto item = [this, &m](const char* name, const QString& text, const QKeySequence& key, auto&& run) {
      QAction* a = m.addAction(text, this, std::forward<decltype(run)>(run));
      a->setObjectName(QLatin1String(name));
      // Shown in the menu; the table and the window already answer these keys.
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetShortcut);
      return a;
    };
    m.addSeparator();
    item("Find", UATText(2050, "Căutaţi ..."), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { ShowFindReplace(false); });
    item("FindNext", UATText(2051, "Căutaţi următorul ..."), QKeySequence(Qt::Key_F3), [this] { FindNextUAT(); });
    item("Replace", UATText(2052, "Înlocuiţi ..."), QKeySequence(Qt::CTRL | Qt::Key_H), [this] { ShowFindReplace(true); });
    m.addSeparator();
    item("AutoFitToWindow1", UATText(8664, "Potrivire automată în fereastră"), QKeySequence(), [this] { AutoFitToWindowUAT(); });
    m.addSeparator();
    item("CutGrid", UATText(9481, "Decupaţi"), QKeySequence::Cut, [this] { CopyCells(true); });
    item("CopyGrid", UATText(9482, "Copiaţi"), QKeySequence::Copy, [this] { CopyCells(false); });
    item("PasteGrid", UATText(9483, "Inseraţi"), QKeySequence::Paste, [this] { PasteCells(); });
    item("DeleteGrid", UATText(9484, "Ştergeţi"), QKeySequence(Qt::Key_Delete), [this] { DeleteCells(); });
    item("SelectallGrid", UATText(9425, "Selectaţi tot"), QKeySequence::SelectAll, [this] {
      if (!IsBusy()) XStringGridParc->SelectAllCells();
    });
    m.addSeparator();
    item("Undo1", UATText(9423, "Anulaţi modificarea"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { UndoClickUAT(); });
    item("Redo1", UATText(9424, "Refaceţi modificarea"), QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { RedoClickUAT(); });
  }
  connect(XStringGridParc, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    int col = -1, row = -1;
    if (!XStringGridParc->MouseToCell(p, col, row) || row < XStringGridParc->FixedRows()) return;
    XStringGridParc->SetRow(row);
    QMenu m(this);
    const QString name = QFileInfo(FStore->Cell(kUATColFile, row).trimmed().replace(u'\\', u'/')).fileName();
    QAction* open = m.addAction(UATText(7792, "Deschideţi fişierul ...").replace(QStringLiteral("..."), name.isEmpty() ? QStringLiteral("...") : name));
    open->setObjectName(QStringLiteral("OpenRowSectorFile"));
    // The works register's entries again (the same actions as beside the work number).
    if (QToolButton* regButton = FRegister->RegLucrButton(); regButton && regButton->menu()) {
      QMenu* reg = m.addMenu(UATText(9651, "Registru lucrări"));
      reg->setObjectName(QStringLiteral("RegLucr"));
      reg->addActions(regButton->menu()->actions());
    }
    m.addSeparator();
    SetEnabledMenuGrid();
    m.addActions(PopupMenuGridParc->actions());
    if (m.exec(XStringGridParc->viewport()->mapToGlobal(p)) == open) OpenRowSectorFile(row);
  });
  FillAddressBoxes();
  FEditor->CaptionChanged = [this](const QString& c) {
    setWindowTitle(c);
    if (FBus) FBus->SetTitle(c);
    if (ActionCloseFile) ActionCloseFile->setEnabled(FEditor && FEditor->HasOpenFN());
  };
  FEditor->ShowHint = [this](const QString& h) { ui::ShowColorHint(XStringGridParc, h, 0, true, false, 0); };
  StartProgram = [](const QStringList& args) {
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), args);
  };
  FEditor->SetClean();
  setWindowTitle(FEditor->Caption());
  const bool firstStart = ReadSettings();
  FBus = BusWindow::Register(QStringLiteral("TFormRozIRI"), windowTitle());
  if (FBus) {
    FBus->SetActivateHandler([this] {
      showNormal();
      raise();
      activateWindow();
    });
    FBus->SetHandler([this](const CopyDataMessage& m) { return WMCopyData(m); });
  }
  ui::CreateColorHintWindow(this);
  if (FStart.code == QStringLiteral("GUA")) FLstStrFromTmp = FEditor->TakeExchangeLines();
  ApplyCfgFileToGlobalsUAT(FFiles);
  FOpts->ReadOptionsAtStart();
  SendCodeToCad(QString(), kCodeStarted);
  // The CAD that started the editor comes forward before the editor shows.
  if (GetCadWnd()) WinCadBringToTop();
  setAcceptDrops(true);
  ui::GiveToolButtonsPictures(this);
  // A first start keeps its settings at once, so that the next start finds
  // the placement and the companion windows as this one will show them.
  if (firstStart) WriteSettings(true);
}

TFormRozIRI::~TFormRozIRI() {
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  // The table outlives this window's members: the focus leaving it, its
  // painting and its moves as the children go call nothing of the window.
  delete findChild<QObject*>(QStringLiteral("TableMoveWatch"), Qt::FindDirectChildrenOnly);
  TXStringGrid* g = XStringGridParc;
  g->OnEnter = nullptr;
  g->OnExit = nullptr;
  g->OnCellTextChanged = nullptr;
  g->OnAppendRowByKey = nullptr;
  g->OnCheckPaste = nullptr;
  g->OnCellSelected = nullptr;
  g->OnSelectionMoved = nullptr;
  g->OnScrollHorizontal = g->OnScrollVertical = g->OnColWidthsChanged = g->OnRowHeightsChanged = nullptr;
  g->OnDrawCell = nullptr;
  g->OnSizeChanged = nullptr;
  if (FFormCheck) {
    // Its closing (the hide of a destroyed check window) reaches nothing of
    // this window.
    TFormCheckTabSC* check = FFormCheck;
    FFormCheck = nullptr;
    check->StopCheck();
    check->removeEventFilter(this);
    if (!check->parent() || check->window() != this) delete check;
  }
  // Going: a cell still being typed is dropped (the close has taken it; the work goes now).
  if (XStringGridParc->EditorMode()) XStringGridParc->SetEditorMode(false);
  for (int c = 0; c < XStringGridParc->ColCount(); ++c) XStringGridParc->Columns(c)->SetEditor(nullptr);
  FCellEditors.clear();
  ui::FreeColorHintWindow();
  FEditor.reset();
  FGridView.reset();
  if (FFormLim) FFormLim->ShowRows(nullptr);
  FStore = nullptr;
  FDoc->UndoStack().RemoveObserver(FHistoryObserver);
  FDoc.reset();
}

namespace {

// Tells of the moves and resizes of the widgets it watches.
class TMoveWatch : public QObject {
 public:
  TMoveWatch(QObject* parent, std::function<void()> moved) : QObject(parent), FMoved(std::move(moved)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Move || e->type() == QEvent::Resize) FMoved();
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> FMoved;
};

}  // namespace

QToolButton* UATTextTool(QWidget* parent, QLayout* lay, const char* name, const QString& text, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(text);
  b->setToolTip(hint);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  lay->addWidget(b);
  return b;
}

void UATAddMenuItems(QMenu* m, QWidget* win, std::initializer_list<TUATMenuItem> items) {
  for (const TUATMenuItem& i : items) {
    if (!i.name) {
      m->addSeparator();
      continue;
    }
    QAction* a = m->addAction(UATText(i.line, i.text), win, i.run);
    a->setObjectName(QLatin1String(i.name));
    if (i.key == Qt::Key_unknown) continue;
    a->setShortcut(QKeySequence(Qt::CTRL | i.key));
    a->setShortcutContext(Qt::WindowShortcut);
    win->addAction(a);
  }
}

QMenu* UATButtonMenu(QToolButton* b, const char* menuName, QWidget* win, std::initializer_list<TUATMenuItem> items,
                     std::function<void()> click) {
  auto* m = new QMenu(b);
  m->setObjectName(QLatin1String(menuName));
  UATAddMenuItems(m, win, items);
  b->setMenu(m);
  b->setPopupMode(QToolButton::MenuButtonPopup);
  QObject::connect(b, &QToolButton::clicked, win, std::move(click));
  return m;
}

void TFormRozIRI::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* top = new QVBoxLayout(central);
  top->setContentsMargins(4, 4, 4, 4);
  top->setSpacing(3);
  BuildToolBarUAT(central, top);
  BuildGridPanelsUAT(central, top);
  BuildStatusAreaUAT(central, top);

  // The work panel slides in over the left side.
  SplitViewOptLucr = plovit::ui::MakeSlideInArea(central, "SplitViewOptLucr");
  SplitViewOptLucr->setWidget(BuildOptionsPanel(SplitViewOptLucr));
  SplitViewOptLucr->hide();
  FSlide = new QPropertyAnimation(SplitViewOptLucr, "geometry", this);
  FSlide->setDuration(150);
  BuildShortcutsUAT();
  // The design size, fitted to the screen's work area with room for the
  // window manager's frame (not known before the window is shown).
  const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
  const int frameW = ui::ScaleToFormDpi(this, 12), frameH = ui::ScaleToFormDpi(this, 40);
  resize(std::min(ui::ScaleToFormDpi(this, 1040), work.width() - frameW),
         std::min(ui::ScaleToFormDpi(this, 600), work.height() - frameH));
  move(work.x() + std::max(0, (work.width() - width() - frameW) / 2),
       work.y() + std::max(0, (work.height() - height() - frameH) / 2));
}

// The search box and the total in the grid font, the captions of the work
// panel in the options font, the elapsed time two points under it, the
// button of the identifier cells in the table font's name.
void TFormRozIRI::ApplyFontSettingsUAT() {
  const frame::TIniFonts& fonts = frame::IniFonts();
  for (QWidget* w : std::initializer_list<QWidget*>{EditSelSectNr, LabelNrTotImob}) {
    QFont f = w->font();
    fonts.SetFontToGrid(f);
    w->setFont(f);
  }
  QFont opt = font();
  fonts.SetFontToOpt(opt);
  for (QLabel* l : SplitViewOptLucr->findChildren<QLabel*>()) l->setFont(opt);
  if (QLabel* elapsed = FStatus->TimeElapsedLabel()) {
    QFont f = opt;
    f.setPointSize(std::max(1, fonts.optFontSize - 2));
    elapsed->setFont(f);
  }
  if (auto* e = dynamic_cast<TEditCellEditor*>(XStringGridParc->Columns(kUATColHandle)->Editor())) {
    QFont f = e->ElipsisFont();
    f.setFamily(fonts.tabFontName);
    e->SetElipsisFont(f);
  }
}

// The tool bar: the work panel, the title strip, the check window and the
// placement of the window.
void TFormRozIRI::BuildToolBarUAT(QWidget* central, QVBoxLayout* top) {
  const auto tool = UATTextTool;
  PanelToolbar = NewNamed<QWidget>("PanelToolbar", central);
  // Its buttons go on in a second row on a narrow window.
  auto* bar = new ui::TFlowLayout(PanelToolbar, 6, 2);
  ImageMenu = tool(PanelToolbar, bar, "ImageMenu", UATText(7733, "&Informaţii lucrare"),
                   UATText(7734, "Deschide sau închide panoul cu informaţiile lucrării"));
  ImageMenu->setCheckable(true);
  connect(ImageMenu, &QToolButton::clicked, this, [this](bool on) { SetOptPanelOpen(on); });
  EditSelSectNr = NewNamed<QLineEdit>("EditSelSectNr", PanelToolbar);
  EditSelSectNr->setPlaceholderText(UATText(7803, "Nr. sector"));
  EditSelSectNr->setToolTip(UATText(7804, "Căutaţi sectorul cadastral după număr (Ctrl+G)"));
  EditSelSectNr->installEventFilter(this);
  connect(EditSelSectNr, &QLineEdit::textChanged, this, [this](const QString& t) { SelSectNrChanged(t); });
  // Above the table: the search edit over column 2, the total over column 3
  // (AlignToolbarToColumns), then the area, the row buttons and the title strip.
  auto* above = new QHBoxLayout;
  above->setSpacing(6);
  auto* overCols = new QHBoxLayout;
  overCols->setSpacing(0);
  PanelSelSectNr = NewNamed<QWidget>("PanelSelSectNr", PanelToolbar);
  auto* selLay = new QHBoxLayout(PanelSelSectNr);
  selLay->setContentsMargins(0, 0, 0, 0);
  selLay->addStretch(1);
  selLay->addWidget(EditSelSectNr);
  overCols->addWidget(PanelSelSectNr);
  PanelNrTotImob = NewNamed<QWidget>("PanelNrTotImob", PanelToolbar);
  auto* totLay = new QHBoxLayout(PanelNrTotImob);
  totLay->setContentsMargins(0, 0, 0, 0);
  LabelNrTotImob = NewNamed<QLabel>("LabelNrTotImob", PanelNrTotImob);
  LabelNrTotImob->setToolTip(UATText(7805, "Numărul total de imobile din sectoarele cadastrale"));
  LabelNrTotImob->setAlignment(Qt::AlignCenter);
  totLay->addWidget(LabelNrTotImob);
  overCols->addWidget(PanelNrTotImob);
  above->addLayout(overCols);
  {
    auto* st = new QLabel(QStringLiteral("ST="), PanelToolbar);
    above->addWidget(st);
    EditRealStot = NewNamed<QLineEdit>("EditRealStot", PanelToolbar);
    EditRealStot->setReadOnly(true);
    EditRealStot->setAlignment(Qt::AlignRight);
    EditRealStot->setToolTip(UATText(9698, "Suprafaţa totală a sectoarelor cadastrale (mp)"));
    EditRealStot->setFixedWidth(ui::ScaleToFormDpi(this, 90));
    st->setBuddy(EditRealStot);
    above->addWidget(EditRealStot);
  }
  // The row buttons of the table.
  {
    const std::pair<const char*, QString> rowButtons[] = {
        {"ToolButtonParcAdd", UATText(9603, "Adăugaţi un rând")},
        {"ToolButtonParcDel", UATText(9604, "Ştergeţi rânduri")},
        {"ToolButtonParcMoveUp", UATText(9605, "Mutaţi rândul în sus")},
        {"ToolButtonParcMoveDown", UATText(9606, "Mutaţi rândul în jos")}};
    const QString marks[] = {QStringLiteral("+"), QString::fromUtf8("\u2212"), QString::fromUtf8("\u2191"),
                             QString::fromUtf8("\u2193")};
    for (int k = 0; k < 4; ++k) {
      auto* b = new QToolButton(PanelToolbar);
      b->setObjectName(QLatin1String(rowButtons[k].first));
      b->setText(marks[k]);
      b->setToolTip(rowButtons[k].second);
      b->setAutoRaise(true);
      above->addWidget(b);
      FRowButtons[k] = b;
      connect(b, &QToolButton::clicked, this, [this, k] { RowButtonClick(k); });
    }
    // Undo and redo of the work's history, as in the table's menu.
    const std::pair<const char*, QString> historyButtons[] = {
        {"ToolButtonUndo", UATText(9423, "Anulaţi modificarea")}, {"ToolButtonRedo", UATText(9424, "Refaceţi modificarea")}};
    const QString historyMarks[] = {QString::fromUtf8("\u21b6"), QString::fromUtf8("\u21b7")};
    for (int k = 0; k < 2; ++k) {
      auto* b = new QToolButton(PanelToolbar);
      b->setObjectName(QLatin1String(historyButtons[k].first));
      b->setText(historyMarks[k]);
      b->setToolTip(historyButtons[k].second);
      b->setAutoRaise(true);
      b->setEnabled(false);
      above->addWidget(b);
      FHistoryButtons[k] = b;
      connect(b, &QToolButton::clicked, this, [this, k] { k == 0 ? UndoClickUAT() : RedoClickUAT(); });
    }
    // The sector files loaded into rows beside them (the table menu's entry).
    auto* load = NewNamed<QToolButton>("ToolButtonRowsLoadFiles", PanelToolbar);
    load->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    load->setToolTip(UATText(9711, "Încărcaţi fişiere cu sectoare cadastrale (Ctrl+I)"));
    load->setAutoRaise(true);
    above->addWidget(load);
    connect(load, &QToolButton::clicked, this, [this] { FCells->ToolButtonRowsLoadFilesClick(); });
  }
  LabelTitluDateLucr = NewNamed<QLabel>("LabelTitluDateLucr", PanelToolbar);
  QFont bf = LabelTitluDateLucr->font();
  bf.setBold(true);
  LabelTitluDateLucr->setFont(bf);
  LabelTitluDateLucr->setAlignment(Qt::AlignCenter);
  LabelTitluDateLucr->setMinimumWidth(10);
  // The title strip gives way on a narrow screen (the window must fit it):
  // its text is cut to its width, the whole text in its hint.
  LabelTitluDateLucr->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  LabelTitluDateLucr->installEventFilter(this);
  // The checks of the unit beside the row buttons (the tool bar row is full).
  FCheck->BuildCheckButtonUAT(PanelToolbar, above);
  above->addWidget(LabelTitluDateLucr, 1);
  ToolButtonMsg = tool(PanelToolbar, bar, "ToolButtonMsg", UATText(7735, "&Mesaje"),
                       UATText(7736, "Fereastra cu mesajele verificărilor UAT-ului"));
  BuildMsgMenuUAT(bar);
  BuildViewButtonsUAT(bar);
  BuildTableButtonsUAT(PanelToolbar, bar);
  // The configuration and the documentation options in the rows of the tool
  // bar, which go on as far as the window needs: the row above the table
  // keeps its room for the title strip.
  {
    auto* cfg = tool(PanelToolbar, bar, "ToolButtonCfgOpt", UATText(8317, "Configurare"),
                     UATText(8318, "Alegeţi opţiuni"));
    connect(cfg, &QToolButton::clicked, this, [this] { FOpts->ToolButtonCfgOptClick(); });
    auto* vud = tool(PanelToolbar, bar, "ToolButtonOptVUD", UATText(8319, "Opţiuni documente"),
                     UATText(8320, "Alegeţi opţiuni generare documente cadastrale"));
    connect(vud, &QToolButton::clicked, this, [this] { FOpts->ToolButtonOptVUDClick(); });
  }
  BuildPlacementButtons(PanelToolbar, bar);
  top->addWidget(PanelToolbar);
  top->addLayout(above);
}

// The check window's menu on its button: the docking places, the commands
// over sector files, the reports and searches, the limits; the tool buttons
// that are faces of its items.
void TFormRozIRI::BuildMsgMenuUAT(QLayout* bar) {
  // The check window opened and docked into a panel (none: floating).
  const auto dock = [this](int kind) {
    return [this, kind] {
      OpenCheckWindow();
      if (kind == pkNone) FDock->UndockCheckWindow();
      else FDock->DockCheckWindow(FDock->CheckPanel(kind));
    };
  };
  QMenu* m = UATButtonMenu(
      ToolButtonMsg, "PopupMenuMsg", this,
      {{"DockLeftChk", 7737, "Andocată în &stânga", dock(pkLeft)},
       {"DockRightChk", 7738, "Andocată în &dreapta", dock(pkRight)},
       {"DockBottomChk", 7739, "Andocată &jos", dock(pkBottom)},
       {"UndockChk", 7740, "&Flotantă", dock(pkNone)},
       {"OpenSelSectInNewWindow", 7801, "Deschideţi sectoarele marcate într-o fereastră nouă",
        [this] { OpenSelSectInNewWindowClick(); }},
       {"OpenSelImobInNewWindow", 7825, "Deschideţi imobilele identificate într-o fereastră nouă",
        [this] { OpenSelImobInNewWindowClick(); }},
       {"UpdateFromFiles", 9404, "Actualizaţi toate sectoarele cadastrale", [this] { FSync->UpdateFromFilesClick(); }},
       {"UpdateRow", 9413, "Actualizaţi sectorul de pe rândul curent", [this] { FSync->UpdateRowClick(); }},
       {"IdentCadPln", 9407, "Identificaţi şi completaţi numere planşe", [this] { FSync->IdentCadPlnClick(); }},
       {"AddContestFromFile", 9412, "Adaugă contestaţii din fişier după ID teren",
        [this] { FSync->AddContestFromFileClick(); }},
       {}},
      [this] { OpenCheckWindow(); });
  auto* files = m->addMenu(UATText(7741, "Fişierele cu actele ataşate"));
  files->setObjectName(QStringLiteral("MenuFisAtas"));
  UATAddMenuItems(files, this, {{"RapFisAtas", 7742, "Raport fişiere ataşate", [this] { RapFisAtasClick(); }}});
  UATAddMenuItems(
      m, this,
      {{},
       {"RapStr", 9600, "Raport verificare străzi şi numere poştale", [this] { FReports->ToolButtonRapStrClick(); }},
       {"CompareInDB", 9601, "Comparaţi suprafeţele cu titlurile din baza de date DDAPT",
        [this] { FReports->ToolButtonCompareInDBClick(); }},
       {"FindDB", 8665, "Căutaţi în baza de date extrasă din DDAPT", [this] { FReports->ToolButtonFindDBClick(); }},
       {"FiltreUAT", 9602, "Căutaţi imobile folosind criterii de căutare", [this] { FReports->ToolButtonFiltreUATClick(); }},
       {},
       {"VisibleLimUAT", 9478, "Fereastra cu limite UAT", [this] { VisibleLimUATClick(); }},
       {"VisibleLimUATFloat", 9479, "Limite UAT (fereastră flotantă)", [this] { FLimits->OpenFormLimUAT(false); }}});
  // The tick says whether the limits window shows: hiding it (its own close
  // button, a docked panel closed) unticks the entry for the next opening.
  if (QAction* lim = m->findChild<QAction*>(QStringLiteral("VisibleLimUAT"))) {
    lim->setCheckable(true);
    connect(m, &QMenu::aboutToShow, this, [this, lim] { lim->setChecked(FFormLim && FFormLim->isVisible()); });
  }
  m->findChild<QAction*>(QStringLiteral("RapStr"))
      ->setToolTip(UATText(9654, "Creeaţi raportul de verificare a străzilor şi a numerelor poştale"));
  m->findChild<QAction*>(QStringLiteral("CompareInDB"))
      ->setToolTip(
          UATText(9655, "Comparaţi suprafeţele imobilelor cu cele din titlurile din baza de date extrasă din DDAPT"));
  // The tool buttons of the sector files, the reports and the searches:
  // each the face of its item of the menu above (one command, one enabled
  // state), with a short word.
  const struct {
    const char* name;
    const char* item;
    int line;
    const char* face;
  } faces[] = {{"ToolButtonUpdateFromFiles", "UpdateFromFiles", 9690, "Actualizare"},
               {"ToolButtonUpdateRow", "UpdateRow", 9691, "Actualizare rând"},
               {"ToolButtonRapStr", "RapStr", 9692, "Străzi"},
               {"ToolButtonCompareInDB", "CompareInDB", 9693, "Comparare DDAPT"},
               {"ToolButtonFindDB", "FindDB", 9694, "DDAPT"},
               {"ToolButtonFiltreUAT", "FiltreUAT", 9695, "Căutare"}};
  for (const auto& f : faces) {
    QAction* a = m->findChild<QAction*>(QLatin1String(f.item));
    if (!a) continue;
    a->setIconText(UATText(f.line, f.face));
    auto* b = new QToolButton(PanelToolbar);
    b->setObjectName(QLatin1String(f.name));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setDefaultAction(a);
    bar->addWidget(b);
  }
}

// "Fereastra cu limite UAT" ticked: the limits window shown again where it was
// (docked in its remembered panel); unticked: closed through its own close
// button.
void TFormRozIRI::VisibleLimUATClick() {
  QAction* lim = findChild<QAction*>(QStringLiteral("VisibleLimUAT"));
  if (!lim || !FFormLim) return;
  if (IsBusy()) {
    lim->setChecked(FFormLim->isVisible());
    return;
  }
  if (lim->isChecked()) FLimits->OpenFormLimUAT(true);
  else FFormLim->SpeedButtonCloseClick();
  lim->setChecked(FFormLim->isVisible());
}

// The coordinates, zoom and street replacement buttons of the tool bar.
void TFormRozIRI::BuildViewButtonsUAT(QLayout* bar) {
  connect(UATTextTool(PanelToolbar, bar, "ToolButtonViewAllCoo", UATText(7806, "Coordonate"),
                      UATText(7807, "Vizualizaţi tabelul cu coordonatele punctelor UAT-ului")),
          &QToolButton::clicked, this, [this] { ViewAllCooClick(); });
  bar->addWidget(FCells->MakeZoomButton(PanelToolbar));
  connect(UATTextTool(PanelToolbar, bar, "ToolButtonReplaceStr", UATText(8700, "Înlocuire străzi"),
                      UATText(8701, "Înlocuiţi numele străzilor pentru imobile, construcţii şi persoane în toate "
                                    "sectoarele cadastrale")),
          &QToolButton::clicked, this, [this] { ToolButtonReplaceStrClick(); });
}

// The table with the check window's three docking panels around it.
void TFormRozIRI::BuildGridPanelsUAT(QWidget* central, QVBoxLayout* top) {
  PanelGen = NewNamed<QWidget>("PanelGen", central);
  auto* genLay = new QHBoxLayout(PanelGen);
  genLay->setContentsMargins(0, 0, 0, 0);
  // The two families of docking panels nest: the check window's left panel
  // is left of the grid area, its right one inside it and its bottom one
  // below it; the limits window's left and bottom panels are inside the grid
  // area (the bottom one under the table), its right one right of it.
  FSplitGen = NewNamed<QSplitter>("SplitterGen", Qt::Horizontal, PanelGen);
  FDock->MakePanels();
  FSplitGenGrid = NewNamed<QSplitter>("PanelGenGrid", Qt::Vertical);
  FSplitGridParc = NewNamed<QSplitter>("PanelGridParc", Qt::Horizontal);
  FSplitTable = NewNamed<QSplitter>("PanelTableParc", Qt::Vertical);
  XStringGridParc = NewNamed<TXStringGrid>("XStringGridParc");
  // Five whole rows stay in view: the panels around the table give way first.
  XStringGridParc->SetMinWholeRows(5);
  FSplitTable->addWidget(XStringGridParc);
  FSplitTable->addWidget(FDock->LimPanel(pkBottom));
  FSplitGridParc->addWidget(FDock->LimPanel(pkLeft));
  FSplitGridParc->addWidget(FSplitTable);
  FSplitGridParc->addWidget(FDock->CheckPanel(pkRight));
  FSplitGenGrid->addWidget(FSplitGridParc);
  FSplitGenGrid->addWidget(FDock->CheckPanel(pkBottom));
  FSplitGen->addWidget(FDock->CheckPanel(pkLeft));
  FSplitGen->addWidget(FSplitGenGrid);
  FSplitGen->addWidget(FDock->LimPanel(pkRight));
  // Each panel's splitter by its name: the handle on the panel's table side.
  const auto nameHandle = [](QSplitter* s, int index, const char* name) {
    if (QSplitterHandle* h = s->handle(index)) h->setObjectName(QLatin1String(name));
  };
  nameHandle(FSplitGen, 1, "SplitterLeftChk");
  nameHandle(FSplitGen, 2, "SplitterRightLim");
  nameHandle(FSplitGenGrid, 1, "SplitterBottomChk");
  nameHandle(FSplitGridParc, 1, "SplitterLeftLim");
  nameHandle(FSplitGridParc, 2, "SplitterRightChk");
  nameHandle(FSplitTable, 1, "SplitterBottomLim");
  for (QSplitter* s : {FSplitGen, FSplitGenGrid, FSplitGridParc, FSplitTable}) {
    s->setChildrenCollapsible(false);
    // Moving a splitter closes the work panel.
    connect(s, &QSplitter::splitterMoved, this, [this] { SetOptPanelOpen(false); });
  }
  // The table moved (a panel shown or hidden left of it) or resized: the
  // strip above it follows its columns once the layouts have run.
  auto* watch = new TMoveWatch(this, [this] {
    if (FIsActivated) QTimer::singleShot(0, this, [this] { AlignToolbarToColumns(); });
  });
  watch->setObjectName(QStringLiteral("TableMoveWatch"));
  for (QWidget* moved : {static_cast<QWidget*>(XStringGridParc), static_cast<QWidget*>(FSplitTable),
                         static_cast<QWidget*>(FSplitGenGrid)})
    moved->installEventFilter(watch);
  FSplitTable->setStretchFactor(0, 1);
  FSplitGridParc->setStretchFactor(1, 1);
  FSplitGenGrid->setStretchFactor(0, 1);
  FSplitGen->setStretchFactor(1, 1);
  genLay->addWidget(FSplitGen);
  top->addWidget(PanelGen, 1);
  BuildGridColumns();
}

// The keys of the window: open, save, find, the attachments report, find and
// replace, undo and redo.
void TFormRozIRI::BuildShortcutsUAT() {
  const std::pair<Qt::Key, std::function<void()>> keys[] = {
      {Qt::Key_O, [this] { OpenClick(); }},
      {Qt::Key_S, [this] { SaveClick(); }},
      {Qt::Key_G,
       [this] {
         if (!EditSelSectNr->isVisible()) return;
         EditSelSectNr->setFocus();
         EditSelSectNr->selectAll();
       }},
      {Qt::Key_K, [this] { RapFisAtasClick(); }},
      {Qt::Key_F, [this] { ShowFindReplace(false); }},
      {Qt::Key_H, [this] { ShowFindReplace(true); }},
      // Undo and redo of the work's history (the panel's visits, sorts, the
      // sector numbers with their files); an edit keeps its own Ctrl+Z.
      {Qt::Key_Z, [this] { UndoClickUAT(); }},
      {Qt::Key_Y, [this] { RedoClickUAT(); }}};
  for (const auto& [key, run] : keys) {
    auto* a = new QAction(this);
    a->setShortcut(QKeySequence(Qt::CTRL | key));
    connect(a, &QAction::triggered, this, run);
    addAction(a);
  }
  {
    auto* a = new QAction(this);
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    connect(a, &QAction::triggered, this, [this] { RedoClickUAT(); });
    addAction(a);
  }
  // F3 in the table (and its cell editors) only: the docked check window
  // keeps its own F3 for its messages.
  auto* f3 = new QAction(XStringGridParc);
  f3->setShortcut(QKeySequence(Qt::Key_F3));
  f3->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(f3, &QAction::triggered, this, [this] { FindNextUAT(); });
  XStringGridParc->addAction(f3);
}

bool TFormRozIRI::LeaveCellForHistoryUAT() {
  TXStringGrid* g = XStringGridParc;
  if (!g->EditorMode()) return true;
  // Typing: the editor holds the focus in its edit mode.
  const TCellEditor* e = g->CellEditor();
  if (e && e->IsInEditMode && QApplication::focusWidget() != g) return false;
  g->SetEditorMode(false);
  return true;
}

void TFormRozIRI::UndoClickUAT() {
  if (IsBusy() || !FDoc || !FDoc->CanUndo() || !LeaveCellForHistoryUAT()) return;
  SetOptPanelOpen(false, false);
  bool allUndone = false;
  FDoc->Undo(&allUndone);
  if (allUndone)
    ui::ShowColorHint(XStringGridParc, MsgBlock1(UATText(7800, "Toate modificările au fost anulate"), {}, {}), 0, true,
                      false, 0);
}

void TFormRozIRI::RedoClickUAT() {
  if (IsBusy() || !FDoc || !FDoc->CanRedo() || !LeaveCellForHistoryUAT()) return;
  SetOptPanelOpen(false, false);
  FDoc->Redo();
}

void TFormRozIRI::UpdateHistoryButtons() {
  if (FHistoryButtons[0]) FHistoryButtons[0]->setEnabled(FDoc && FDoc->CanUndo());
  if (FHistoryButtons[1]) FHistoryButtons[1]->setEnabled(FDoc && FDoc->CanRedo());
}

// The last search again, from the current cell on; none yet: the dialog.
void TFormRozIRI::FindNextUAT() {
  if (IsBusy()) return;
  const ui::TFindReplaceLast& l = ui::FindReplaceLast();
  if (l.TextToFind.isEmpty()) {
    ShowFindReplace(false);
    return;
  }
  SetOptPanelOpen(false, false);
  XStringGridParc->ForceToStopCellEditing();
  bool inside = false;
  XStringGridParc->FindText(l.TextToFind, inside, l.OnlyAscii, l.CaseSensitive, true, true, false, l.InSelection);
}

// The columns share the table's width; the row menu button keeps its room
// right of the last column.
void TFormRozIRI::AutoFitToWindowUAT() {
  if (IsBusy()) return;
  PrepareAction();
  const auto* menuButton = XStringGridParc->viewport()->findChild<QToolButton*>(QStringLiteral("ButtonRowMenu"));
  const int room = ui::ScaleToFormDpi(this, 10) + (menuButton ? menuButton->sizeHint().width() : 0) - 4;
  XStringGridParc->AutoFitToWindow(XStringGridParc->viewport()->width(), room);
}

void TFormRozIRI::BuildGridColumns() {
  TXStringGrid* g = XStringGridParc;
  SetupUATGrid(g, kUATSectorColCount, true);
  // The table font of the font settings in the rows, the header at the
  // table header's size; rows of 19 pixels and one at 96 dpi.
  const frame::TIniFonts& fonts = frame::IniFonts();
  g->SetFontInGrid(fonts.tabFontName, fonts.tabFontSize, fonts.tabHeadSize, 0);
  g->SetDefaultRowHeight(ui::ScaleToFormDpi(this, 19) + 1);
  for (int c = 0; c < kUATSectorColCount; ++c) {
    const TUATColumn& col = UATColumn(c);
    SetUATGridHeader(g, c, UATText(7720 + c, col.Caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    g->Columns(c)->Alignment = GridAlign(col.Align);
    g->Columns(c)->SetLockedForChanges(col.Locked);
    if (col.Align == uaRight) g->Columns(c)->SpaceRight = 4;
    g->SetColWidths(c, ui::ScaleToFormDpi(this, col.Width));
    if (col.Locked) continue;
    if (c == kUATColFile || c == kUATColMsgAccept) {
      auto* b = AddUATColumnEditor<TButtonCellEditor>(
          FCellEditors, this, g, c,
          c == kUATColFile ? QStringLiteral("ButtonCellEditorFileSC") : QStringLiteral("ButtonCellEditorMsgAccept"));
      b->Caption = QStringLiteral("···");
      b->ButtonHint = c == kUATColFile ? UATText(7812, "Alegeţi fişierul cu sectorul cadastral")
                                       : UATText(7813, "Editaţi mesajele de atenţionare acceptate");
      if (c == kUATColFile)
        b->OnClick = [this](QObject*) { QTimer::singleShot(0, this, [this] { FCells->FileSCButtonClick(); }); };
      else
        b->OnClick = [this](QObject*) { QTimer::singleShot(0, this, [this] { FCells->MsgAcceptButtonClick(); }); };
      continue;
    }
    auto* e = AddUATColumnEditor<TEditCellEditor>(FCellEditors, this, g, c, QStringLiteral("EditCellEditor%1").arg(c));
    // A typed cell is one step of the work's history: the grid has put the
    // text in already, it is put back and written as the step (the grid then
    // writes the same text, no change); the accepted warnings keep their
    // stored form. A sector number is written by the step that takes it into
    // the sector's file, once the edit has ended: the grid writes the old
    // text back meanwhile.
    e->OnExitEdit = [this](QObject*, int c2, int r2, int, bool changed, QString& text) {
      if (c2 == kUATColMsgAccept) text = FilterMsgAccept(text);
      if (c2 == kUATColSectNr) text = text.trimmed();
      if (c2 == kUATColSectNr && changed && FCellOnEnter.first == QPoint(c2, r2)) {
        FStore->SetCell(c2, r2, FCellOnEnter.second);
        FTypedSectNr = {r2, text};
        text = FCellOnEnter.second;
      } else if (changed && FCellOnEnter.first == QPoint(c2, r2)) {
        FStore->SetCell(c2, r2, FCellOnEnter.second);
        FStore->SetCellRecorded(c2, r2, text);
      } else if (changed) {
        // The grid wrote a text its editor was not entered for: no step
        // keeps it.
        FEditor->MarkChangedWithoutStep();
      }
      // The number reaches the sector file once the cell holds it.
      if (c2 == kUATColSectNr && changed && !FSectNrPending) {
        FSectNrPending = true;
        QTimer::singleShot(0, this, [this] { SectNrChanged(); });
      }
    };
    if (c == kUATColHandle) {
      e->hasElipsis = true;
      e->ElipsisCaption = QStringLiteral("°");
      e->ElipsisHint = UATText(7814, "Selectaţi o polilinie din desenul CAD");
      e->OnElipsisClick = [this](QObject*) { QTimer::singleShot(0, this, [this] { FCells->IdEntElipsisClick(); }); };
    }
    // The cell's text as the edit found it (the step's old text).
    e->OnEnterEdit = [this, c](QObject*, int c2, int row, int, QString& text) {
      FCellOnEnter = {QPoint(c2, row), FStore->Cell(c2, row)};
      if (c == kUATColHandle) FCells->HandleEnterEdit(c2, row, text);
      if (c == kUATColSectNr && FSectorFiles && !FSectNrPending) FSnapSectNr = FSectorFiles->SaveColSectNr();
    };
  }
  // The header texts wrapped to their columns, the header row as high as
  // the longest of them.
  const int lines = WrapUATGridHeaders(g, true);
  g->SetRowHeights(0, lines * QFontMetrics(g->Columns(1)->HeaderFont).lineSpacing() + ui::ScaleToFormDpi(this, 8));
  // A paste of the grid's own (the window pastes through its own command,
  // one step of the history, so none comes today): the cells follow.
  g->OnCellTextChanged = [this](TXStringGrid*, int col, int row, const QString&) {
    if (col == kUATColMsgAccept) FEditor->FilterMsgAcceptRows(row, row);
    if (FHintCache) FHintCache->Reset();
    UpdateTotals();
    if (col == kUATColSectNr && !FSectNrPending) {
      FSectNrPending = true;
      QTimer::singleShot(0, this, [this] { SectNrChanged(); });
    }
  };
  // Tab, Right or Down at the table's end: the new row is one step of the
  // history, as the row button's.
  g->OnAppendRowByKey = [this](TXStringGrid*) {
    if (IsBusy() || !FStore) return false;
    const int last = FStore->RowCount() - 1;
    return UATRowAdd(*FStore, {last, last, last}).Changed;
  };
  // Before a paste: the sector numbers as they were.
  g->OnCheckPaste = [this](TXStringGrid*, int, int, const std::vector<QStringList>&) {
    if (FSectorFiles && !FSectNrPending) FSnapSectNr = FSectorFiles->SaveColSectNr();
    return true;
  };
  g->OnSelectionMoved = [this](TXStringGrid*, const TGridRect&, const TGridRect&) { UpdateFillSelButton(); };
  g->OnEnter = [this](TXStringGrid*) { SetEnabledMenuGrid(); };
  g->OnCellSelected = [this](TXStringGrid*, int col, int row) {
    SetEnabledRowButtons(row);
    UpdateFillSelButton();
    FCells->ZoomToSectEnt(col, row);
    ShowSectNrOfRow(row);
    FCells->PlaceRowMenuButton();
  };
  g->OnScrollHorizontal = g->OnScrollVertical = g->OnRowHeightsChanged = [this](TXStringGrid*) {
    FCells->PlaceRowMenuButton();
  };
  g->OnColWidthsChanged = [this](TXStringGrid*) {
    FCells->PlaceRowMenuButton();
    if (FIsActivated) AlignToolbarToColumns();
  };
  FCells->MakeRowMenuButton(g->viewport());
  g->OnDrawCell = [this](TXStringGrid*, int col, int row, const QRect& r, QPainter& p) { FCells->DrawCellMarks(col, row, r, p); };
  BuildSortButtonsUAT();
  g->OnSizeChanged = [this](TXStringGrid*, int, int) { UpdateTotals(); };
  // Leaving the table: the sector-file paths typed or pasted into it become
  // relative to the sector folder (one undo step), and the totals follow.
  g->OnExit = [this](TXStringGrid*) {
    if (!FStore || IsBusy()) return;
    FCells->SetRelativeFilePathsUAT();
    UpdateTotals();
  };
}

// A long command or a check run going.
bool TFormRozIRI::IsBusy() const { return ProcessRunning || FCheck->CheckRunGoing(); }

void TFormRozIRI::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Back from a dialog closed over a popup of its own, the window holds the
  // desktop's focus without its controls hearing of focus moves: the work
  // date's and the folders' changes, taken when their edit is left, would
  // be missed.
  ui::KeepActiveWithInputFocus(this);
  // Opening the work holds the event loop: it waits until the window is
  // framed and placed, so that it does not stand off the screen meanwhile.
  if (!FIsActivated) ui::CallWhenPlaced(this, QStringLiteral("firstActivation"), [this] { FirstActivation(); });
}

void TFormRozIRI::FirstActivation() {
  if (FIsActivated) return;
  FIsActivated = true;
  raise();
  activateWindow();
  XStringGridParc->setFocus();
  ProcessRunning = false;
  // Installed in another language: the cadastral commands may not all work.
  if (frame::TLangFile::InstallLanguageIsOther(FFiles.iniFile)) ShowMsgVUD(588);
  // The deed-authority filters an older version kept: taken over or not
  // as the user answers, asked when the window first becomes active (asked
  // at every activation, the question would come back as soon as its own
  // box closed; the filters' window offers them again while they stay).
  ConvertOldGridFilterAutAct(FFiles.optFile, false);
  if (FStart.code == QStringLiteral("/UA") && !FStart.file.isEmpty()) {
    const QFileInfo fi(FStart.file);
    if (fi.isFile()) {
      OpenFile(FStart.file);
    } else if (fi.exists()) {
      // A folder, or anything else that is no file, under a work's name.
      const QString why = UATText(7746, "„...” nu este un fişier: este un director sau alt obiect al sistemului de "
                                        "fişiere. Alegeţi fişierul cadastrului UAT.")
                              .replace(QStringLiteral("..."), QDir::toNativeSeparators(fi.absoluteFilePath()));
      std::fprintf(stderr, "%s\n", qPrintable(why));
      MsgSink().ShowErrMsg(why, true, false, true);
    } else if (!QFileInfo(fi.absolutePath()).isDir()) {
      ShowMissingFileVUD(FStart.file);  // not even its folder is there
    } else {
      // A new work: it is made in this file at its first save.
      FNewWorkFile = fi.absoluteFilePath();
      FUATInitialDir = fi.absolutePath();
      ui::ShowColorHint(XStringGridParc,
                        UATText(7747, "Lucrare nouă: cadastrul UAT va fi salvat în fişierul „...”.")
                            .replace(QStringLiteral("..."), QDir::toNativeSeparators(FNewWorkFile)),
                        0, true, false, 0);
    }
  } else if (!FLstStrFromTmp.isEmpty()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (FStart.wholeWork) {
      FEditor->LoadWholeWorkFromTmp(FLstStrFromTmp);
    } else {
      if (FStart.sectCount > 0)
        ui::ShowColorHint(XStringGridParc,
                          QStringLiteral("Încarcă %1 sectoare cadastrale în tabel ...").arg(FStart.sectCount), 0,
                          true, false, 0);
      FClearHint = false;
      // Sectors taken from the drawing come sorted by their number while
      // the toggle is down.
      if (FEditor->LoadFromTmpData(FLstStrFromTmp)) {
        // The drawing the data came from, in the work panel.
        if (const QString dwg = FStart.dwgFile.trimmed(); !dwg.isEmpty()) {
          FFilling = true;
          ButtonedEditFisDwg->setText(QDir::toNativeSeparators(QFileInfo(dwg).absoluteFilePath()));
          FFilling = false;
          FPanel.DwgFile = ButtonedEditFisDwg->text();
        }
        if (ToolButtonAutoSortSectNr->isChecked()) SortRowsUAT(kUATColSectNr, true);
        // Rows that carry their file's time: those whose file changed since
        // the drawing kept them are read again from the file.
        if (FEditor->HandOverFileTimes) FCells->UpdateRowsOfChangedFilesUAT(false, true);
      }
      FClearHint = true;
      ui::HideColorHint();
      SetEnabledMenuGrid();
    }
    QApplication::restoreOverrideCursor();
    FLstStrFromTmp.clear();
  }
  // The totals of what the table holds now ("(0)" for an empty one).
  UpdateTotals();
  // The limits window and the check window as they were left.
  if (FDock->LimShownAtStart()) FLimits->OpenFormLimUAT(FDock->LimDockedAtStart());
  // (It opens into its remembered panel; left floating, it floats.)
  if (FDock->CheckShownAtStart()) {
    OpenCheckWindow();
    if (!FDock->CheckDockedAtStart()) FDock->UndockCheckWindow();
  }
  // Laid out for its screen now, and again after a move to another screen
  // (Qt scales fonts and layouts; the sizes fixed in pixels follow here).
  SetSizesToFormDpi();
  if (windowHandle())
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen*) { SetSizesToFormDpi(); });
  // The start's own steps go; the work stays as modified as it is.
  FEditor->StartHistory(FDoc->PresentState());
  SendTextToWindowsOfClass(BusHandle(), QStringLiteral("TFormRozIRI"), kMsgNewMainForm, QString(), kBroadcastMs);
}

qint64 TFormRozIRI::WMCopyData(const CopyDataMessage& m) {
  switch (m.code) {
    case kMsgIsFileOpen:
      if (FEditor->HasOpenFN() && SameFileKey(m.text) == SameFileKey(FEditor->FileNameUAT())) {
        showNormal();
        raise();
        activateWindow();
        return qint64(kAnswerFileOpen);
      }
      return qint64(m.code);
    case kMsgNewFileLoaded:
      FNewFileIsLoaded = true;
      return qint64(m.code);
    case kMsgNewMainForm:
      FNewMainFormIsActive = true;
      return qint64(m.code);
    default:
      return FSync->OnInstanceMessage(m);
  }
}

QString TFormRozIRI::ChooseUATFile(bool save) {
  QString dir =
      NearestExistingDir(FEditor->HasOpenFN() ? QFileInfo(FEditor->FileNameUAT()).path() : FUATInitialDir);
  // The file offered in its folder: the open one; else the work file the
  // drawing's data name; else, to open, the last one opened; else, to save
  // the drawing's data, the drawing's folder.
  const QString fromDrawing = FEditor->DataIsFromCAD ? FPanel.XmlFromXrec : QString();
  const QString dwg = FStart.dwgFile.trimmed();
  if (FEditor->HasOpenFN()) {
    if (QFileInfo(FEditor->FileNameUAT()).isFile()) dir = FEditor->FileNameUAT();
  } else if (!fromDrawing.isEmpty() && QFileInfo(fromDrawing).isFile()) {
    dir = fromDrawing;
  } else if (!save && !FLastOpenFile.isEmpty() && QFileInfo(FLastOpenFile).isFile()) {
    dir = FLastOpenFile;
  } else if (save && !dwg.isEmpty() && FStart.cadWindow != 0) {
    dir = NearestExistingDir(QFileInfo(dwg).absolutePath());
  }
  // The first save of a new work proposes the file it was started for.
  if (save && !FEditor->HasOpenFN() && !FNewWorkFile.isEmpty()) dir = FNewWorkFile;
  const auto& replaced = save ? SaveDialog : OpenDialog;
  if (replaced) return replaced(dir);
  QFileDialog d(this, save ? UATText(7707, "Salvează cadastru UAT în fişier") : UATText(7710, "Alegeţi fişierul cu cadastru UAT"),
                dir);
  d.setOption(QFileDialog::DontUseNativeDialog);
  if (save) d.setAcceptMode(QFileDialog::AcceptSave);
  else d.setFileMode(QFileDialog::ExistingFile);
  QStringList filters = {UATText(7708, "Fişier cadastru UAT") + QStringLiteral(" (*.UATxml)"),
                         UATText(7709, "Fişier cadastru UAT comprimat") + QStringLiteral(" (*.UATxmz)")};
  if (!save) filters.prepend(UATText(7711, "Toate fişierele UAT cunoscute") + QStringLiteral(" (*.UATxml *.UATxmz)"));
  d.setNameFilters(filters);
  // The filter last chosen in this dialog; a file offered shows among the
  // files of its own kind (the open dialog keeps "all known" when that was
  // the last one), and a name typed without extension takes the kind shown.
  int& remembered = save ? FSaveFilterUAT : FOpenFilterUAT;
  int index = remembered;
  if (!QFileInfo(dir).isDir() && (save || remembered != 1)) {
    const QString up = dir.toUpper();
    if (up.endsWith(QStringLiteral(".UATXML"))) index = save ? 1 : 2;
    else if (up.endsWith(QStringLiteral(".UATXMZ"))) index = save ? 2 : 3;
  }
  index = std::clamp(index, 1, int(filters.size()));
  const auto suffixOf = [](const QString& filter) {
    return filter.endsWith(QStringLiteral("(*.UATxmz)")) ? QStringLiteral("UATxmz") : QStringLiteral("UATxml");
  };
  d.selectNameFilter(filters.at(index - 1));
  d.setDefaultSuffix(suffixOf(filters.at(index - 1)));
  connect(&d, &QFileDialog::filterSelected, &d, [&d, suffixOf](const QString& f) { d.setDefaultSuffix(suffixOf(f)); });
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
  remembered = std::max(1, int(filters.indexOf(d.selectedNameFilter())) + 1);
  return d.selectedFiles().first();
}

bool TFormRozIRI::AskSaveBeforeReplace() {
  TakeCellEdits();
  EndPanelVisit();
  return FEditor->AskSaveModif([this] { return ChooseUATFile(true); }) != mrCancel;
}

void TFormRozIRI::OpenClick() {
  if (!BeginWindowCommand()) return;
  if (!AskSaveBeforeReplace()) return;
  const QString f = ChooseUATFile(false);
  if (!f.isEmpty()) OpenFile(f);
}

void TFormRozIRI::OpenFile(const QString& file) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FClearHint = false;
  // Nothing of the window is used while the work is read; the control that
  // had the focus gets it back.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  SetEnabledPanels(false);
  const bool ok = FEditor->LoadFromFileUAT(file);
  SetEnabledPanels(true);
  if (focused && focused->window() == this && focused->isEnabled()) focused->setFocus();
  FClearHint = true;
  ui::HideColorHint();
  QApplication::restoreOverrideCursor();
  if (ok) AfterLoad();
}

void TFormRozIRI::AfterLoad() {
  if (ActionBlockUpdate) ActionBlockUpdate->setChecked(false);
  FUATInitialDir = QFileInfo(FEditor->FileNameUAT()).absolutePath();
  FLastOpenFile = FEditor->FileNameUAT();
  XStringGridParc->SetRow(std::min(1, XStringGridParc->RowCount() - 1));
  XStringGridParc->SetCol(std::min(2, XStringGridParc->ColCount() - 1));
  ClearSortMarksUAT();
  // The load's own steps go; a load that changed the work leaves it modified.
  FEditor->StartHistory(FDoc->PresentState());
  UpdateTotals();
  ShowSectNrOfRow(XStringGridParc->Row());
  XStringGridParc->setFocus();
  SetEnabledMenuGrid();
  SendTextToWindowsOfClass(BusHandle(), QStringLiteral("TFormRozIRI"), kMsgNewFileLoaded, QString(), kBroadcastMs);
}

void TFormRozIRI::SaveClick() {
  if (!BeginWindowCommand()) return;
  if (FEditor->IsReadOnly()) {
    // Refused with its reason; the work can go into another file.
    FEditor->SaveToFileUAT(FEditor->FileNameUAT());
    SaveAsClick();
    return;
  }
  const QString target = FEditor->HasOpenFN() ? FEditor->FileNameUAT() : ChooseUATFile(true);
  if (target.isEmpty()) return;
  if (FEditor->SaveToFileUAT(target)) {
    FLastOpenFile = FEditor->FileNameUAT();
  }
}

void TFormRozIRI::SaveAsClick() {
  if (!BeginWindowCommand()) return;
  const QString target = ChooseUATFile(true);
  if (target.isEmpty()) return;  // the open file's name stays
  if (FEditor->SaveToFileUAT(target)) {
    FLastOpenFile = FEditor->FileNameUAT();
    FUATInitialDir = QFileInfo(target).absolutePath();
  }
}

void TFormRozIRI::CloseOpenFileClick() {
  if (!BeginWindowCommand()) return;
  if (!AskSaveBeforeReplace()) return;
  FEditor->CloseFileUAT();
  ClearSortMarksUAT();
}

// No column of the work opened, or of the empty table after a close, is
// sorted yet.
void TFormRozIRI::ClearSortMarksUAT() {
  for (int c = 1; c < XStringGridParc->ColCount(); ++c) XStringGridParc->SetObjects(c, 0, TCellObject::Int(0));
  XStringGridParc->viewport()->update();
}

void TFormRozIRI::FillRecentMenu() {
  MenuRecent->clear();
  QStringList files;
  LoadRecentFiles(FFiles.optFile, QString::fromUtf16(kRecentUATSection), FEditor->FileNameUAT(), &files);
  const QStringList caps = RecentMenuCaptions(files);
  for (int i = 0; i < files.size(); ++i) {
    const QString f = files.at(i);
    MenuRecent->addAction(caps.value(i, f), this, [this, f] {
      if (IsBusy() || !QFileInfo(f).isFile()) return;  // a file gone does nothing
      if (!AskSaveBeforeReplace()) return;
      OpenFile(f);
    });
  }
  MenuRecent->setEnabled(!files.isEmpty());
}

void TFormRozIRI::DropFiles(const QStringList& paths) {
  if (IsBusy()) return;
  const TUATDropped dropped = UATDroppedFiles(paths);
  QStringList uat = dropped.Works;
  if (uat.isEmpty()) {
    // No work file among them: the sector files become rows.
    const QStringList& sect = dropped.Sectors;
    if (!sect.isEmpty()) {
      raise();
      activateWindow();
      const int mode = FCells->AskAddMode ? FCells->AskAddMode() : AskSectorAddMode(this, font().family());
      if (mode == 0) FCells->AddSectFromFilesUAT(sect);
      else if (mode == 1) FCells->LoadSectFromFilesIdentUAT(sect);
      XStringGridParc->setFocus();
    }
    return;
  }
  raise();
  activateWindow();
  if (!AskSaveBeforeReplace()) return;
  OpenFile(uat.takeFirst());
  // Each further file in a new editor; its broadcasts are waited for, the
  // messages of this window answered meanwhile.
  const bool started = !uat.isEmpty();
  for (const QString& f : uat) {
    FNewFileIsLoaded = FNewMainFormIsActive = false;
    if (!StartProgram || !StartProgram({QStringLiteral("/UA"), f})) {
      std::fprintf(stderr, "A new UAT editor for \"%s\" could not be started.\n", qPrintable(f));
      continue;
    }
    for (int step = 0; step < kUATStartWaitSteps && !(FNewFileIsLoaded && FNewMainFormIsActive); ++step) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
      QThread::msleep(100);
    }
  }
  // The new editors came up in front of this one: the user is given back the
  // window the files were dropped on.
  if (started) {
    raise();
    activateWindow();
  }
}

void TFormRozIRI::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TFormRozIRI::dropEvent(QDropEvent* e) {
  QStringList paths;
  for (const QUrl& u : e->mimeData()->urls())
    if (u.isLocalFile()) paths << u.toLocalFile();
  e->acceptProposedAction();
  QTimer::singleShot(0, this, [this, paths] { DropFiles(paths); });
}

void TFormRozIRI::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // During a run Esc is its Stop (the check's, or a report's).
    if (IsBusy()) FCheck->ToolButtonCheckDataUATClick();
    ProcessRunning = false;
    SetOptPanelOpen(false);
    e->accept();
    return;
  }
  QMainWindow::keyPressEvent(e);
}

bool TFormRozIRI::ReadSettings() {
  // The silenced warnings of the documentation options.
  if (!FFiles.optFile.isEmpty() && QFileInfo::exists(FFiles.optFile)) {
    const TIniFis opt(FFiles.optFile, true);
    // The deed-authority filters of an older version, offered for taking
    // over at the first activation and in the filters' window.
    CheckOldGridFilterAutAct(&opt);
    const QString m = QStringLiteral("ShowMsg");
    ShowMsgSort = opt.ReadBool(m, QStringLiteral("ShowMsgSort"), true);
    ShowMsgAtentChgSectNr = opt.ReadBool(m, QStringLiteral("ShowMsgAtentChgSectNrUAT"), true);
    ShowMsgAtentChgDataLucr = opt.ReadBool(m, QStringLiteral("ShowMsgAtentChgDataLucrUAT"), true);
    ShowMsgAtentNrLucr = opt.ReadBool(m, QStringLiteral("ShowMsgAtentNrLucrSC"), true);
    ShowMsgAtentCaleFisSC = opt.ReadBool(m, QStringLiteral("ShowMsgAtentCaleFisSC"), true);
    FRenum->ShowMsgAtentRenumIdUAT = opt.ReadBool(m, QStringLiteral("ShowMsgAtentRenumIdUAT"), true);
    FLimits->ShowMsgAtentLimRewrite = opt.ReadBool(m, QStringLiteral("ShowMsgAtentLimRewriteUAT"), true);
  }
  if (FFormLim) FFormLim->ReadSettings(FFiles.iniFile);
  // Zooming to the chosen sector and saving into the works register at every
  // UAT save are on until the user turns them off.
  FCells->ZoomButton()->setChecked(true);
  FRegister->ReadSettings(nullptr, QString());
  // The check window docks below the table until the settings say otherwise.
  FDock->ResetDockingPanelChk();
  if (FFiles.iniFile.isEmpty()) return false;
  if (!QFileInfo::exists(FFiles.iniFile)) {
    ui::FitFormToWorkArea(this);
    return true;
  }
  const TIniFis ini(FFiles.iniFile, true);
  const QString s = QString::fromUtf16(kFormRozIRISection);
  FCells->ZoomButton()->setChecked(ini.ReadBool(s, QStringLiteral("UseZoomSelParc"), true));
  FUATInitialDir = ini.ReadString(s, QStringLiteral("UATInitialDir"), QString());
  FRegister->ReadSettings(&ini, s);
  FLastOpenFile = ini.ReadString(s, QStringLiteral("LastOpenFile"), QString());
  FDock->ReadSettings(ini, s);
  ToolButtonAutoSortSectNr->setChecked(ini.ReadBool(s, QStringLiteral("AutoSortSectNr"), true));
  FDbInitialDir = ini.ReadString(QStringLiteral("FormOptVUD setting"), QStringLiteral("DBInitialDir"), QString());
  // The CAD's fonts, from the folder an earlier run kept, when this run
  // catalogued none yet.
  if (!FontLst().FontLoaded()) {
    const QString fonts = ini.ReadString(QStringLiteral("FormCfgPlov setting"), QStringLiteral("FontCaleCad"), QString()).trimmed();
    if (!fonts.isEmpty()) FontLst().LoadFonts(fonts, true, false, 31);
  }
  // The column widths, from the resolution they were kept at.
  const int keptDpi = ini.ReadInteger(s, QStringLiteral("DPI"), ui::FormDpi(this));
  for (int c = 1; c < kUATSectorColCount; ++c) {
    const int w = ini.ReadInteger(s, QStringLiteral("GridParc%1").arg(c), 0);
    if (w > 0 && keptDpi > 0)
      XStringGridParc->SetColWidths(c, std::max(ui::ScaleToFormDpi(this, 20), w * ui::FormDpi(this) / keptDpi));
  }
  const int l = ini.ReadInteger(s, QStringLiteral("Left"), 0), t = ini.ReadInteger(s, QStringLiteral("Top"), 0);
  const int r = ini.ReadInteger(s, QStringLiteral("Right"), 0), b = ini.ReadInteger(s, QStringLiteral("Bottom"), 0);
  // Stored in screen pixels: as large on the screen at any scale, and never
  // beyond the work area of the screen it opens on.
  if (r > l + 200 && b > t + 150) {
    ui::RestoreFormScreenRect(this, ui::TRect{l, t, r, b});
  }
  // No placement kept: the window's own rectangle, inside the work area.
  if (r - l == 0 && b - t == 0) {
    ui::FitFormToWorkArea(this);
    return true;
  }
  return false;
}

void TFormRozIRI::WriteSettings(bool atCreation) {
  if (FFiles.iniFile.isEmpty()) return;
  TIniFis ini(FFiles.iniFile, true);
  const QString s = QString::fromUtf16(kFormRozIRISection);
  // The frame's place and size (title bar included), as they are put back.
  const QRect g = isMaximized() && normalGeometry().isValid() ? normalGeometry() : plovit::WindowFrameGeometry(this);
  const ui::TRect px = ui::RectToScreenPixels(this, ui::TRect::FromQRect(g));
  ini.WriteFormBounds(s, ui::FormDpi(this), TIniRect{px.Left, px.Top, px.Right, px.Bottom}, isMaximized() ? 2 : 0);
  ini.WriteString(s, QStringLiteral("UATInitialDir"), FUATInitialDir);
  ini.WriteString(s, QStringLiteral("LastOpenFile"), FLastOpenFile);
  ini.WriteBool(s, QStringLiteral("UseZoomSelParc"), FCells->ZoomButton()->isChecked());
  FRegister->WriteSettings(ini, s);
  FDock->WriteSettings(ini, s, atCreation);
  ini.WriteBool(s, QStringLiteral("AutoSortSectNr"), ToolButtonAutoSortSectNr->isChecked());
  for (int c = 1; c < kUATSectorColCount; ++c)
    ini.WriteInteger(s, QStringLiteral("GridParc%1").arg(c), XStringGridParc->ColWidths(c));
  ini.WriteString(QStringLiteral("VUD RE options"), QStringLiteral("FileRegLucr"), RegLucrFile());
  ini.WriteString(QStringLiteral("FormOptVUD setting"), QStringLiteral("DBInitialDir"), FDbInitialDir);
  // The folder of the catalogued CAD fonts, for the next run.
  if (FontLst().FontLoaded() && !CadFontFolder().isEmpty() && QFileInfo(CadFontFolder()).isDir())
    ini.WriteString(QStringLiteral("FormCfgPlov setting"), QStringLiteral("FontCaleCad"), CadFontFolder());
  // A file that stays unwritable is named by the save (its message), after
  // a bounded number of tries.
  if (!SaveIniWithRetries(ini, kSettingsTries))
    std::fprintf(stderr, "The settings file \"%s\" could not be written after %d tries.\n",
                 qPrintable(FFiles.iniFile), kSettingsTries);
  // The limits window's section, after the editor's own write.
  // (Not at creation: the limits window has no size of its own yet.)
  if (FFormLim && !atCreation) FFormLim->WriteSettings(FFiles.iniFile);
  // So is the message window's, in the section of its mode.
  if (FFormCheck && !atCreation && !FFormCheck->WriteSettings(FFiles.iniFile))
    std::fprintf(stderr, "The settings file \"%s\" could not be written (the message window's section).\n",
                 qPrintable(FFiles.iniFile));
}

void TFormRozIRI::closeEvent(QCloseEvent* e) {
  if (FFinished) {
    e->accept();
    return;
  }
  if (IsBusy()) {
    e->ignore();
    return;
  }
  ui::HideColorHint();
  // The land-title search window closes first; one that stays open (its own
  // question about unsaved parcels answered Cancel) keeps the editor open.
  CloseFormFindDBT();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<TFormFindDBT*>(w) && w->isVisible()) {
      e->ignore();
      return;
    }
  // A cell's editor ends as when the focus leaves it: its text is the cell's.
  if (!AskSaveBeforeReplace()) {
    e->ignore();
    return;
  }
  // An arrangement with the CAD is undone: both windows back where they were
  // (and the editor's own rectangle is what the settings keep).
  FPlacement->RestoreAtClose();
  hide();
  FFinished = true;
  WriteSettings();
  // The script left for the CAD goes with the window.
  if (const QString lsp = UATLspFileOf(FFiles); QFileInfo::exists(lsp)) QFile::remove(lsp);
  // So do the files the Google Earth views left for the viewer.
  frame::ClearTempFilesGEIfUsed();
  // A command the editor left on the CAD's command line is cleared before
  // the CAD is told the dialog closed.
  TellCadDialogClosed(BusHandle(), kCodeClosed);
  e->accept();
  emit Closed();
}

int RunRozIRI(frame::RunValues& values) {
  return RunRozIRIIn(values, frame::DerivePaths(QCoreApplication::applicationFilePath()));
}

int RunRozIRIIn(frame::RunValues& values, const frame::ProgramPaths& paths) {
  TUATEditorFiles files;
  files.iniFile = paths.iniFileName;
  files.optFile = paths.caleProg + QLatin1String(kFileOptVUD);
  files.exchFile = paths.exchFileName;
  files.appName = QCoreApplication::applicationName();
  files.progDir = paths.caleProg;
  // The county and UAT lists come from the registers: a register that cannot
  // be read is named; the editor works without it.
  if (!ObjSiruta().IsLoaded()) LoadVocabRegisters(paths.caleProg);
  TUATStart start = UATStartOf(values.code, values.cmdFile, values.workFile, QCoreApplication::arguments());
  start.pendingCadCall = &values.pendingCadCall;
  TFormRozIRI form(files, start);
  SetCadLinkMainWindow(form.BusHandle());
  frame::ShowEditorUntilClosed(form, QStringLiteral("TFormRozIRI"));
  return 0;
}

void TFormRozIRI::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() != QEvent::ActivationChange) return;
  if (!isActiveWindow()) {
    EndClickWatch();
    return;
  }
  if (!FIsActivated || IsBusy()) return;
  // Another program may have changed the configuration meanwhile.
  ApplyCfgFileToGlobalsUAT(FFiles);
  WindowActivated();
}

namespace {

// Tells the first mouse or key press into one window, then stays silent.
class TFirstPressWatch : public QObject {
 public:
  TFirstPressWatch(QWidget* window, std::function<void(bool byMouse)> pressed)
      : QObject(window), FWindow(window), FPressed(std::move(pressed)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type t = e->type();
    const bool mouse = t == QEvent::MouseButtonPress || t == QEvent::NonClientAreaMouseButtonPress;
    if (FPressed && (mouse || t == QEvent::KeyPress)) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && w->window() == FWindow) {
        auto pressed = std::move(FPressed);
        FPressed = nullptr;
        pressed(mouse);
      }
    }
    return false;
  }

 private:
  QWidget* FWindow;
  std::function<void(bool)> FPressed;
};

}  // namespace

void TFormRozIRI::WindowActivated() {
  EndClickWatch();
  auto* watch = new TFirstPressWatch(this, [this](bool byMouse) {
    QTimer::singleShot(0, this, [this, byMouse] {
      EndClickWatch();
      if (!byMouse || IsBusy()) return;
      if (ActionBlockUpdate && ActionBlockUpdate->isChecked()) return;
      FCells->UpdateRowsOfChangedFilesUAT();
    });
  });
  FClickWatch = watch;
  qApp->installEventFilter(watch);
}

void TFormRozIRI::EndClickWatch() {
  if (!FClickWatch) return;
  qApp->removeEventFilter(FClickWatch);
  FClickWatch->deleteLater();
  FClickWatch = nullptr;
}

void TFormRozIRI::BuildStatusAreaUAT(QWidget* central, QVBoxLayout* top) {
  const auto tool = UATTextTool;
  PanelBtnDre = NewNamed<QWidget>("PanelBtnDre", central);
  auto* btn = new QHBoxLayout(PanelBtnDre);
  btn->setContentsMargins(0, 0, 0, 0);
  GridPanelBtnFiles = NewNamed<QWidget>("GridPanelBtnFiles", PanelBtnDre);
  // The file buttons go on in a second row on a narrow window or a large
  // screen scale rather than pushing the window past the screen.
  auto* files = new ui::TFlowLayout(GridPanelBtnFiles, 6, 2);
  ButtonOpen = tool(GridPanelBtnFiles, files, "SizeButtonOpenUAT", UATText(7700, "&Deschide"),
                    UATText(7701, "Deschideţi un fişier cu cadastru UAT (Ctrl+O)"));
  MenuOpen = NewNamed<QMenu>("PopupMenuOpenUAT", ButtonOpen);
  ActionShowInExplorer =
      MenuOpen->addAction(UATText(7810, "Arată în dosar"), this, [this] { FCells->ShowInExplorerClick(); });
  ActionShowInExplorer->setObjectName(QStringLiteral("ShowInExplorer"));
  MenuRecent = MenuOpen->addMenu(UATText(7702, "Deschise recent"));
  MenuRecent->menuAction()->setObjectName(QStringLiteral("OpenRecent"));
  ActionCloseFile = MenuOpen->addAction(UATText(7703, "Închide fişier"), this, [this] { CloseOpenFileClick(); });
  ActionCloseFile->setObjectName(QStringLiteral("CloseOpenFile"));
  ActionBlockUpdate = MenuOpen->addAction(UATText(7712, "Blochează actualizările fişierelor SCxml"));
  ActionBlockUpdate->setObjectName(QStringLiteral("BlockUpdate"));
  ActionBlockUpdate->setCheckable(true);
  UATAddMenuItems(MenuOpen, this,
                  {{}, {"MakeUAT", 9636, "Creeaţi cadastru UAT din fişiere CGxml", [this] { FRegister->MakeUATClick(); }}});
  ActionCloseFile->setEnabled(false);
  QObject::connect(MenuOpen, &QMenu::aboutToShow, this, [this] {
    ActionShowInExplorer->setEnabled(QFileInfo(FEditor->FileNameUAT()).isFile());
    FillRecentMenu();
  });
  ButtonOpen->setMenu(MenuOpen);
  ButtonOpen->setPopupMode(QToolButton::MenuButtonPopup);
  QObject::connect(ButtonOpen, &QToolButton::clicked, this, [this] { OpenClick(); });
  ButtonSave = tool(GridPanelBtnFiles, files, "SizeButtonSaveUAT", UATText(7704, "Sa&lvează"),
                    UATText(7705, "Salvaţi cadastrul UAT în fişier (Ctrl+S)"));
  UATButtonMenu(ButtonSave, "PopupMenuSaveUAT", this,
                {{"SaveAs", 7706, "Salvaţi ca ...", [this] { SaveAsClick(); }},
                 {"SaveAllImobToSCxml", 7811, "Salvaţi toate imobilele în fişier SCxml",
                  [this] { FCells->SaveAllImobToSCxmlClick(); }}},
                [this] { SaveClick(); });
  FDocs->BuildSaveDocsButton(GridPanelBtnFiles, files);
  FDraw->BuildSaveDrawButton(GridPanelBtnFiles, files);
  auto* help = tool(GridPanelBtnFiles, files, "SizeButtonHelp", UATText(8321, "Ajutor"), QString());
  QObject::connect(help, &QToolButton::clicked, this, [this] { FOpts->SizeButtonHelpClick(); });
  auto* exit = tool(GridPanelBtnFiles, files, "SizeButtonExit", UATText(7743, "Ieşire"),
                    UATText(7744, "Închideţi editorul (Alt+F4)"));
  QObject::connect(exit, &QToolButton::clicked, this, [this] { FOpts->SizeButtonExitClick(); });
  QWidget* mid = FStatus->BuildStatusMiddle(PanelBtnDre);
  btn->addWidget(GridPanelBtnFiles);
  btn->addWidget(mid, 1);
  top->addWidget(PanelBtnDre);
}

}  // namespace plovit::cadastre::gui
