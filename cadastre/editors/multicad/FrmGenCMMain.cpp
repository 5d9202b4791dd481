#include "FrmGenCMParts.h"
#include "FiltruAutAct.h"
#include "EditorGridVUD.h"
#include "WindowActivation.h"
#include "ToolPictures.h"
#include "MsgBoxes.h"
#include "LangFile.h"

#include "FormReplaceStr.h"
#include "RegLucrMenu.h"
#include "GenCMCadReplies.h"
#include "GenCMEditorSteps.h"

#include "CMButtonRow.h"
#include "FlowLayout.h"
#include "AskModeVUD.h"
#include "DlgTextsVUD.h"
#include "FormFilterDelActe.h"
#include "FormFilterVUD.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QComboBox>
#include <QDesktopServices>
#include <QMenu>
#include <QUrl>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QStyle>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPropertyAnimation>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QAction>

#include "CadCmdSender.h"
#include "CodesVUD.h"
#include "UtilComps.h"
#include "CellEditorDate.h"
#include "FormDescImob.h"
#include "WorkRowStore.h"
#include "CadWindow.h"
#include "CoordixLib.h"
#include "ShellOpen.h"
#include "FormCheckTabCM.h"
#include "FrmFindDBT.h"
#include "CommandTable.h"
#include "FontLst.h"
#include "IniFonts.h"
#include "ImageUtils.h"
#include "FormPlace.h"
#include "WindowFrame.h"
#include "FrmDlgSelItem.h"
#include "GenCMAnswer.h"
#include "GenCMPanelRead.h"
#include "GenCMRecords.h"
#include "GenCMRows.h"
#include "GenCMSync.h"
#include "ModelSettings.h"
#include "VudGlobals.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "OptVUDLang.h"
#include "ProcessFlag.h"
#include "ProgramPaths.h"
#include "SendMsg.h"
#include "RunMainForm.h"
#include "SirutaVUD.h"
#include "WinFctSys.h"
#include "WorkDocument.h"
#include "WorkGridStore.h"
#include "WorkGridView.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

QString CMEntitiesLspFile(const TCMEditorFiles& files) {
  if (!files.lspFile.isEmpty()) return files.lspFile;
  return frame::DerivePaths(QCoreApplication::applicationFilePath()).entitiesLspFileName;
}

namespace {

// The keys of a path edit: a character a file name cannot hold is refused
// with a beep and a hint beside the edit; Escape closes the options panel.
class TPathKeys : public QObject {
 public:
  TPathKeys(QObject* parent, std::function<void()> escape) : QObject(parent), FEscape(std::move(escape)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
      FEscape();
      return true;
    }
    const QString t = k->text();
    if (t.size() == 1 && t.at(0).isPrint() && !CMPathCharAccepted(t.at(0))) {
      QApplication::beep();
      ui::ShowColorHint(static_cast<QWidget*>(o), CMText(7353, "Caracter neacceptat!"), 0, false, false, 0);
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> FEscape;
};

// The default land-use category list: each item's code, then its name
// after "- " in a column of its own past the widest code.
class TCategFolDelegateCM : public QStyledItemDelegate {
 public:
  TCategFolDelegateCM(QComboBox* box, QWidget* form) : QStyledItemDelegate(box), FBox(box), FForm(form) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString item = index.data(Qt::DisplayRole).toString();
    const int dash = item.indexOf(u'-');
    const QString code = (dash < 0 ? item : item.left(dash)).trimmed();
    const QString name = dash < 0 ? QString() : item.mid(dash + 1).trimmed();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->save();
    painter->setFont(option.font);
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    painter->setPen(selected ? QColor(Qt::white) : option.palette.text().color());
    const QFontMetrics fm(option.font);
    const QRect& r = option.rect;
    const int left = r.left() + 2;
    painter->drawText(QRect(left, r.top(), std::max(0, r.width() - 2), r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      code);
    int codeW = 0;
    for (int i = 0; i < FBox->count(); ++i)
      codeW = std::max(codeW, fm.horizontalAdvance(FBox->itemText(i).section(u'-', 0, 0).trimmed()));
    const int nameX = left + codeW + ui::ScaleToFormDpi(FForm, 20);
    if (!name.isEmpty())
      painter->drawText(QRect(nameX, r.top(), std::max(0, r.right() - nameX), r.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("- ") + name);
    painter->restore();
  }
  // The width that shows the widest code and name.
  int ListWidth(const QFont& font) const {
    const QFontMetrics fm(font);
    int codeW = 0, nameW = 0;
    for (int i = 0; i < FBox->count(); ++i) {
      const QString item = FBox->itemText(i);
      codeW = std::max(codeW, fm.horizontalAdvance(item.section(u'-', 0, 0).trimmed()));
      nameW = std::max(nameW, fm.horizontalAdvance(QStringLiteral("- ") + item.section(u'-', 1).trimmed()));
    }
    return 2 + codeW + ui::ScaleToFormDpi(FForm, 20) + nameW + ui::ScaleToFormDpi(FForm, 8);
  }

 private:
  QComboBox* FBox;
  QWidget* FForm;
};

}  // namespace

namespace {

constexpr quint64 kCMCodeStarted = 113;  // the CAD's waiting start returns
constexpr quint64 kCMCodeClosed = 112;   // sent to the CAD when the editor closes

QString DestName(int index) {
  switch (index) {
    case kDestExtravilan: return CMText(6830, "Extravilan");
    case kDestIntravilan: return CMText(6831, "Intravilan");
    case kDestMixt: return CMText(6832, "Mixt");
  }
  return {};
}

}  // namespace

QString CMText(int line, const char* romanian) { return cadastre::LangLineOr(line, romanian); }

// The table's header of a column in the window's language; its language line
// holds "\n" where the header breaks.
QString CMHeaderText(int col) {
  const QString own = CMHeaderCaption(col);
  if (col <= 0 || own.isEmpty()) return own;
  return CMText(6949 + col, own.toUtf8().constData()).replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
}

TFormGenCM::TFormGenCM(const TCMEditorFiles& files, const QString& code, const QString& cmdFile, QWidget* parent)
    : QMainWindow(parent), FCode(code), FCmdFile(cmdFile) {
  setObjectName(QStringLiteral("FormGenCM"));
  CadX = std::make_unique<TCMCadExchange>(static_cast<TCMCadExchangeHost&>(*this));
  OptCmds = std::make_unique<TCMOptionsCmds>(static_cast<TCMOptionsCmdsHost&>(*this));
  OptPanel = std::make_unique<TCMOptionsPanel>(static_cast<TCMOptionsPanelHost&>(*this));
  Docks = std::make_unique<TCMDockPanels>(static_cast<TCMDocksHost&>(*this));
  FileCmds = std::make_unique<TCMFileCmds>(static_cast<TCMFileCmdsHost&>(*this));
  GridCmds = std::make_unique<TCMGridMenuPart>(static_cast<TCMGridMenuHost&>(*this));
  RowCmds = std::make_unique<TCMRowMenuPart>(static_cast<TCMRowMenuHost&>(*this));
  DdaptTools = std::make_unique<TCMDdaptTools>(static_cast<TCMDdaptHost&>(*this));
  AuditTools = std::make_unique<TCMAuditTools>(static_cast<TCMWindowServices&>(*this));
  DocBatches = std::make_unique<TCMDocBatches>(static_cast<TCMDocBatchesHost&>(*this));
  CadBatches = std::make_unique<TCMCadBatches>(static_cast<TCMCadBatchesHost&>(*this));
  // The common dialogs (pick lists, questions, find) in Romanian.
  InitDlgTextsVUD();
  std::fill(std::begin(FLastRowHint), std::end(FLastRowHint), -1);
  FElapsed = std::make_unique<QElapsedTimer>();
  FElapsed->start();
  BuildControls();
  FDoc = std::make_unique<TWorkDocument>(TWorkKind::MultiCad);
  FGridView = std::make_unique<TWorkGridView>(XStringGridParc, FDoc->Rows());
  FStore = &FDoc->Rows();
  FEditor = std::make_unique<TCMEditor>(files, *FDoc);
  ReadOptionsAtStart();
  BuildTextCellEditorsCM();
  FileCmds->SetRegLucrFileCM(FEditor->ReadFileRegLucrSetting());
  // The work file's long loops (open, save) show their progress on the editor's bar.
  FProgressFileCM = std::make_unique<TWorkProgressBar>(ProgressBarProcOper);
  FEditor->Document().WorkFile().SetProgress(FProgressFileCM.get());
  FAddress = std::make_unique<TCMAddress>();
  BuildDrawCM();
  RowCmds->BuildRowMenuCM();
  ConnectRowMenuCM();
  GridCmds->BuildGridMenuCM();
  ConnectGridMenuCM();
  BuildWindowButtonsCM();
  InstallRunCursorsCM();
  OptCmds->BuildOptVUDControlsCM();
  FEditor->CaptionChanged = [this](const QString& c) {
    setWindowTitle(c);
    if (FBus) FBus->SetTitle(c);
  };
  FEditor->ShowHint = [this](const QString& h) { ui::ShowColorHint(XStringGridParc, h, 0, true, false, 0); };
  FEditor->ChooseSaveFile = [this](const QString& dir, const QString& proposed) {
    if (SaveDialog) return SaveDialog(dir, proposed);
    const QStringList filters{CMText(6841, "Fişier cadastre multiple") + QStringLiteral(" (*.CMxml)"),
                              CMText(6847, "Fişier cadastre multiple comprimat") + QStringLiteral(" (*.CMxmz)")};
    QFileDialog dlg(this, CMText(6840, "Salvează cadastrele multiple în fişier"), dir);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setNameFilters(filters);
    dlg.selectNameFilter(filters.value(CMSaveFilterIndex(FLayout.cmLastSaveFilterIdx, proposed) - 1));
    if (!proposed.isEmpty()) dlg.selectFile(QDir(dir).filePath(proposed));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
    FLayout.cmLastSaveFilterIdx = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
    QString f = dlg.selectedFiles().first();
    // A name without its ending takes the one of the chosen filter.
    if (QFileInfo(f).suffix().isEmpty()) f += FLayout.cmLastSaveFilterIdx == 2 ? QStringLiteral(".CMxmz") : QStringLiteral(".CMxml");
    return f;
  };
  FEditor->SetInfoLucr = [this](const TInfo& i) { OptPanel->ShowPanelFromInfo(i); };
  FEditor->CadWindowThere = [this] { return CadWindowIsAvailable(BusHandle()); };
  FEditor->SaveToDrawing = [this] {
    if (CadX) CadX->SizeButtonSaveDrawCMClick();
  };
  FEditor->StartDetached = [](const QString& program, const QStringList& args) {
    return QProcess::startDetached(program, args);
  };
  FEditor->GetInfoLucr = [this](TInfo& i) { OptPanel->PanelToInfo(i); };
  FEditor->ReadCfgAgain = [this] { ApplyCfgFileToReportsCM(BatchCfgFile()); };
  FileCmds->OpenFilesDialog = [this](const QString& title, const QString& dir, const QString& filter) {
    return QFileDialog::getOpenFileNames(this, title, dir, filter, nullptr, QFileDialog::DontUseNativeDialog);
  };
  ChooseFolderDialog = [this](const QString& dir) {
    const QString title =
        FFolderDialogTitle.isEmpty() ? CMText(7399, "Alegeţi directorul fişierelor CPxml") : FFolderDialogTitle;
    return QFileDialog::getExistingDirectory(this, title, dir,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  };
  FileCmds->LoadModeDialog = [this](bool lockDesc) { return AskAddUpdateMode(this, 1, font().family(), lockDesc); };
  FileCmds->DelActeFilterDialog = [this](TFilterDelActe& f) { return ShowFormFilterDelActe(this, f); };
  FileCmds->AttachFilterDialog = [this](TFilterAttDeed& f) {
    return ShowFormFilterAttachDeed(this, QStringLiteral("Filter AttachDeed CM"), f);
  };
  setWindowTitle(FEditor->BaseCaption());
  OptPanel->FillAddressBoxes();
  ApplyFontsCM();
  FLayout = FEditor->ReadLayout(ui::FormDpi(this));
  OptPanel->FDbInitialDir = FLayout.dbInitialDir;
  OptPanel->RememberedFindSiruta = FLayout.lastFindSiruta;
  // The font lists of the plans and descriptions take the CAD's fonts of
  // the folder an earlier run kept, when this run loaded no catalogue.
  if (!FontLst().FontLoaded() && !FLayout.fontCaleCad.trimmed().isEmpty())
    FontLst().LoadFonts(FLayout.fontCaleCad.trimmed(), true, false, 31);
  FLastDirCPxml = FLayout.lastDirCPxml.isEmpty() ? QString() : DirWithSlash(FLayout.lastDirCPxml);
  ApplyLayout(FLayout);
  ToolButtonAutoSortParc->setChecked(FLayout.autoSortParc);
  if (ToolButtonUseZoomSel) ToolButtonUseZoomSel->setChecked(FLayout.useZoomSelParc);
  if (RowCmds->ViewTitleButton()) RowCmds->ViewTitleButton()->setChecked(FLayout.viewTP);
  FBus = BusWindow::Register(QStringLiteral("TFormGenCM"), windowTitle());
  if (FBus) {
    FBus->SetHandler([this](const CopyDataMessage& m) { return WMCopyData(m); });
    FBus->SetActivateHandler([this] {
      showNormal();
      raise();
      activateWindow();
    });
  }
  ui::CreateColorHintWindow(this);
  // "GCM" only: the CAD side's lines in the exchange file (a "/CM" start
  // never reads it, so that another waiting start keeps its data).
  if (FCode == QStringLiteral("GCM")) {
    FCadLines = FEditor->TakeExchangeLines();
    const QStringList args = QCoreApplication::arguments();
    FCadStart = CMCadStartFromArgs(args);
    // The save dialog of the drawing's rows starts in the drawing's folder.
    FEditor->StartDrawingFile = FCadStart.drawingFile;
    FEditor->StartCadWindow = args.value(2).trimmed().toLongLong();
  }
  // The CAD's waiting start returns, and the CAD that started the editor
  // comes forward before the editor shows.
  SendCodeToCad(QString(), kCMCodeStarted);
  if (GetCadWnd()) WinCadBringToTop();
  UpdateTitle();
  centralWidget()->setEnabled(false);
  ui::GiveToolButtonsPictures(this);
}

void TFormGenCM::ReadOptionsAtStart() {
  // Read even when the file is missing: the options then take the defaults
  // of their keys (an undo history of 2048 MB), not a cleared record's zeros.
  TGenValueOptVUD opt;
  if (!FEditor->Files().optFile.isEmpty()) opt.ReadFromIniFile(FEditor->Files().optFile);
  // The deed-authority filters of an older version, offered for taking over
  // at the first activation and in the filters' window.
  CheckOldGridFilterAutActInFile(FEditor->Files().optFile);
  GenValueOptVUD = opt;
  GenValueOptVUD.SetToGeneralUse(tmCM);
  if (TWorkUndoStack* u = FStore->UndoStack()) u->SetMaxMemSizeInMB(uint64_t(std::max(GenValueOptVUD.SpMemHist, 0)));
  // The checks leave out what the options' message filter omits from the first run on.
  SetLstOmitErrCM(GenValueOptVUD.OptCadMulti.LstOmitErr);
}

TFormGenCM::~TFormGenCM() {
  // Nothing calls into the window while its widgets are destroyed.
  delete FDrawFilter;
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  DocBatches->FreePdfListsTmp();
  // The focus leaving a panel control as the children go must not reach the
  // panel's undo bracket: the row store goes first.
  OptPanel->StopFollowingFocus();
  // Nor does a panel edit that loses the focus as the window closes.
  for (QLineEdit* e : OptPanel->Edits()) QObject::disconnect(e, nullptr, this, nullptr);
  // The table outlives the editor objects below: its focus events call nothing more.
  if (XStringGridParc) XStringGridParc->OnEnter = XStringGridParc->OnExit = nullptr;
  if (XStringGridParc) XStringGridParc->OnAppendRowByKey = nullptr;
  // The record cells' buttons go before the table that shows them. A cell
  // still being typed was taken by the close; here its editor is only let go,
  // for taking it would call into the parts being destroyed.
  if (XStringGridParc && XStringGridParc->EditorMode()) XStringGridParc->SetEditorMode(false);
  std::exchange(FButtonCellEditorsCM, {}).clear();
  std::exchange(FTextCellEditorsCM, {}).clear();
  ui::FreeColorHintWindow();
  FEditor->Document().WorkFile().SetProgress(nullptr);
  // The message window belongs to the process and may outlive this window's bar.
  if (TFormCheckTabCM* chk = FormCheckTabCM(); chk && chk->ProgressBarProc == ProgressBarProcOper)
    chk->ProgressBarProc = nullptr;
  // Nor may it reach this window's table, button or callbacks afterwards.
  if (TFormCheckTabCM* chk = FormCheckTabCM(); chk && chk->Rows() == FStore) {
    chk->AfterHideEvent = nullptr;
    chk->CloseSplitView = nullptr;
    chk->DockPanelAt = nullptr;
    chk->DockByDrag = nullptr;
    chk->UndockedByDrag = nullptr;
    chk->SetXStringGridParc(nullptr, nullptr);
    if (chk->ToolButtonCheckData == ToolButtonCheckDataCM) chk->ToolButtonCheckData = nullptr;
  }
  FEditor.reset();
  FGridView.reset();
  FStore = nullptr;
  FDoc.reset();
}

namespace {
// The keys of the panel's default combos: Backspace or Delete clears the
// choice; Escape on a closed list closes the panel.
class TCMPanelComboKeys : public QObject {
 public:
  TCMPanelComboKeys(QObject* parent, TCMOptionsPanelHost& host) : QObject(parent), FHost(host) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* combo = qobject_cast<QComboBox*>(o);
    if (!combo || e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
      ui::ComboClearOnDeleteKey(combo, key, -1);
      return true;
    }
    if (key == Qt::Key_Escape && !combo->view()->isVisible() && FHost.OptPanelOpen()) {
      FHost.SetOptPanelOpen(false);
      return true;
    }
    return false;
  }

 private:
  TCMOptionsPanelHost& FHost;
};
}  // namespace

void TFormGenCM::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* top = new QVBoxLayout(central);
  top->setContentsMargins(4, 4, 4, 4);
  top->setSpacing(4);
  BuildToolBarCM(central, top);

  LabelTitluDateLucr = new QLabel(central);
  LabelTitluDateLucr->setObjectName(QStringLiteral("LabelTitluDateLucr"));
  QFont bf = LabelTitluDateLucr->font();
  bf.setBold(true);
  LabelTitluDateLucr->setFont(bf);
  LabelTitluDateLucr->setAlignment(Qt::AlignCenter);
  // The table's commands give way to the table on a short window: their
  // rows scroll.
  auto* commands = FCommandsBox = new TCMButtonRowsBox(central);
  commands->setObjectName(QStringLiteral("ScrollBoxCommands"));
  top->addWidget(commands);
  BuildCommandBar(central, commands->Rows());

  // The options panel and the table side by side; the panel slides.
  auto* body = new QHBoxLayout;
  body->setSpacing(4);
  OptPanel->BuildOptionsPanelCM(central, body);

  XStringGridParc = new TXStringGrid(central);
  XStringGridParc->installEventFilter(this);
  XStringGridParc->viewport()->installEventFilter(this);
  // Tab, Right or Down at the table's end: the new row is one step of the
  // history, as the row button's.
  XStringGridParc->OnAppendRowByKey = [this](TXStringGrid*) { return AppendRowByKeyCM(); };
  XStringGridParc->viewport()->setAcceptDrops(true);
  XStringGridParc->setObjectName(QStringLiteral("XStringGridParc"));
  XStringGridParc->SetColCount(kCadMultiColCount);
  XStringGridParc->SetRowCount(2);
  XStringGridParc->SetFixedRows(1);
  XStringGridParc->Options |= goEditing;
  // Five whole rows stay in view: the panels around the table give way first.
  XStringGridParc->SetMinWholeRows(5);
  commands->SetTable(XStringGridParc);
  for (int c = 0; c < kCadMultiColCount; ++c) XStringGridParc->SetCells(c, 0, CMHeaderText(c));
  BuildButtonCellEditorsCM();
  Docks->BuildDockPanels(central, body, XStringGridParc);
  commands->WatchTablePanel();
  BuildGridFocusCM();
  BuildTopPanelsCM(central, top);
  top->addLayout(body, 1);
  top->addWidget(PanelBtnBottom);
  OptPanel->ConnectAddressBoxesCM();

  auto* rapAtas = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
  connect(rapAtas, &QShortcut::activated, this, [this] { FileCmds->RapFisAtasClick(); });
  auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
  connect(find, &QShortcut::activated, this, [this] { FileCmds->FindClick(); });
  auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
  connect(open, &QShortcut::activated, this, [this] { OpenClick(); });
  auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
  connect(save, &QShortcut::activated, this, [this] { SaveClick(); });
}

// The tool bar: the file and row buttons, the window's own placement and the
// elapsed time.
void TFormGenCM::BuildToolBarCM(QWidget* central, QVBoxLayout* top) {
  PanelToolbar = new QWidget(central);
  PanelToolbar->setObjectName(QStringLiteral("PanelToolbar"));
  // Its buttons go on in a second row on a narrow window.
  auto* bar = new ui::TFlowLayout(PanelToolbar, 4, 2);
  const auto button = [&](const char* name, const QString& text, const QString& hint, bool toggle) {
    return AddTextToolButton(*bar, PanelToolbar, name, text, hint, toggle);
  };
  ToolButtonOptLucr = button("ImageMenu", CMText(6800, "Opţiuni luc&rare"),
                             CMText(6801, "Deschide panoul cu opţiunile lucrărilor"), true);
  connect(ToolButtonOptLucr, &QToolButton::toggled, this, [this](bool on) { SetOptPanelOpen(on); });
  SizeButtonOpenCM = button("SizeButtonOpenCM", CMText(6802, "Deschide"),
                            CMText(6803, "Deschide fişier cadastre multiple (Ctrl+O)"), false);
  connect(SizeButtonOpenCM, &QToolButton::clicked, this, [this] { OpenClick(); });
  {
    // The open button's menu: the folder of the open file, the recent files.
    auto* menu = new QMenu(SizeButtonOpenCM);
    menu->setObjectName(QStringLiteral("PopupMenuOpenCM"));
    ShowInExplorer = menu->addAction(CMText(6892, "Arată în dosar"));
    ShowInExplorer->setObjectName(QStringLiteral("ShowInExplorer"));
    connect(ShowInExplorer, &QAction::triggered, this, [this] {
      if (QFileInfo::exists(FEditor->CurFileCM()))
        plovit::OpenLocalPath(QFileInfo(FEditor->CurFileCM()).absolutePath());
    });
    FRecentMenu = menu->addMenu(CMText(6891, "Deschise recent"));
    FRecentMenu->setObjectName(QStringLiteral("OpenRecent"));
    connect(menu, &QMenu::aboutToShow, this, [this] {
      // The folder is shown while the open work file exists.
      const QString cur = FEditor->CurFileCM();
      ShowInExplorer->setEnabled(!cur.isEmpty() && QFileInfo::exists(cur));
      FillRecentMenu();
    });
    SizeButtonOpenCM->setMenu(menu);
    SizeButtonOpenCM->setPopupMode(QToolButton::MenuButtonPopup);
  }
  {
    QToolButton* save = button("SizeButtonSaveCM", CMText(6804, "Salvează"), CMText(6805, "Salvează în fişier (Ctrl+S)"), false);
    connect(save, &QToolButton::clicked, this, [this] { SaveClick(); });
    // The save button's menu: the rows of chosen kinds into another file.
    auto* menu = new QMenu(save);
    menu->setObjectName(QStringLiteral("PopupMenuSaveCM"));
    QAction* sel = menu->addAction(CMText(7466, "Salvaţi &selectat ..."));
    sel->setObjectName(QStringLiteral("SaveSelected"));
    connect(sel, &QAction::triggered, this, [this] { SaveSelectedClickCM(); });
    save->setMenu(menu);
    save->setPopupMode(QToolButton::MenuButtonPopup);
  }
  connect(button("SaveAs", CMText(6806, "Salvează ca ..."), CMText(6807, "Salvează într-un alt fişier"), false),
          &QToolButton::clicked, this, [this] { SaveAsClick(); });
  connect(button("CloseOpenFile", CMText(6808, "Închide fişier"), CMText(6809, "Închide fişierul deschis"), false),
          &QToolButton::clicked, this, [this] { CloseFileClick(); });
  ToolButtonLockColDesc = button("ToolButtonLockColDesc", CMText(6848, "Blocare descriere"),
                                 CMText(6849, "Blochează coloanele referitoare la descrierea imobilului pentru "
                                              "evitarea modificării acestora"),
                                 true);
  connect(ToolButtonLockColDesc, &QToolButton::toggled, this, [this](bool on) { LockColDescClick(on); });
  // Down: the works taken from the drawing come sorted by their number.
  ToolButtonAutoSortParc = button("ToolButtonAutoSortParc", CMText(8418, "Sortare automată"),
                                  CMText(6968, "Sortează imobilele după numărul lucrării la preluarea datelor "
                                         "din desen"),
                                  true);
  ToolButtonDelSelEntFromDwg = button("ToolButtonDelSelEntFromDwg", CMText(6854, "Ştergeţi din desen"),
                                      CMText(6855, "Ştergeţi entităţile selectate din tabel şi din desenul din "
                                                   "programul CAD"),
                                      false);
  connect(ToolButtonDelSelEntFromDwg, &QToolButton::clicked, this, [this] { CadX->DelSelEntFromDwgClick(); });
  connect(button("DelTypeImob", CMText(6850, "Ştergeţi imobile ..."),
                 CMText(6851, "Ştergeţi din tabel imobilele sau rândurile de un anumit tip"), false),
          &QToolButton::clicked, this, [this] { DelTypeImobClick(); });
  // The window's own placement: the group ToolBarStayOnTop.
  auto* place = new QWidget(PanelToolbar);
  place->setObjectName(QStringLiteral("ToolBarStayOnTop"));
  auto* placeLay = new QHBoxLayout(place);
  placeLay->setContentsMargins(0, 0, 0, 0);
  placeLay->setSpacing(2);
  bar->addWidget(place);
  const auto placeButton = [&](const char* name, const QString& text, const QString& hint) {
    QToolButton* b = button(name, text, hint, true);
    b->setParent(place);
    placeLay->addWidget(b);
    return b;
  };
  ToolButtonSetWinLeft = placeButton("ToolButtonSetWinLeft", CMText(6810, "Stânga"),
                                     CMText(6811, "Poziţionează fereastra în partea stângă a ecranului"));
  ToolButtonSetWinRight = placeButton("ToolButtonSetWinRight", CMText(6812, "Dreapta"),
                                      CMText(6813, "Poziţionează fereastra în partea dreaptă a ecranului"));
  ToolButtonStayOnTop = placeButton("ToolButtonStayOnTop", CMText(6814, "În faţă"), CMText(6815, "Menţine fereastra în faţă"));
  // Each shows the picture of its state beside its words.
  ui::FollowPlacementButtonsPictures(ToolButtonSetWinLeft, ToolButtonSetWinRight, ToolButtonStayOnTop);
  connect(ToolButtonSetWinLeft, &QToolButton::clicked, this,
          [this](bool on) { PlaceClick(TCMWindowPlacement::wpLeft, on); });
  connect(ToolButtonSetWinRight, &QToolButton::clicked, this,
          [this](bool on) { PlaceClick(TCMWindowPlacement::wpRight, on); });
  connect(ToolButtonStayOnTop, &QToolButton::clicked, this,
          [this](bool on) { PlaceClick(TCMWindowPlacement::wpFront, on); });
  LabelTimeElapsed = new QLabel(central);
  LabelTimeElapsed->setObjectName(QStringLiteral("LabelTimeElapsed"));
  bar->addWidget(LabelTimeElapsed);
  top->addWidget(PanelToolbar);
  // The time of the operation that runs, from its start; empty when none runs.
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, [this] {
    const QString text =
        ProcessRunning ? CMElapsedText(FElapsed->elapsed(), CMText(6816, "Timp scurs: ")) : QString();
    if (LabelTimeElapsed->text() != text) LabelTimeElapsed->setText(text);
  });
  timer->start(1000);
  LabelTimeElapsed->setMinimumWidth(
      LabelTimeElapsed->fontMetrics().horizontalAdvance(CMText(6816, "Timp scurs: ") + QStringLiteral("00:00:00")));
}

// The sliding options panel: its fields scroll inside it, in the groups of
// the work, its address, the default values and the paths.
void TCMOptionsPanel::BuildOptionsPanelCM(QWidget* central, QHBoxLayout* body) {
  PanelOptLucr = new QWidget(central);
  PanelOptLucr->setObjectName(QStringLiteral("PanelOptLucr"));
  // The options font of the program's font settings.
  {
    QFont f = PanelOptLucr->font();
    frame::IniFonts().SetFontToOpt(f);
    PanelOptLucr->setFont(f);
  }
  // The panel's fields scroll: its height never sets the window's least
  // height, so a window arranged into half the screen keeps its bottom
  // buttons on the screen.
  auto* optOuter = new QVBoxLayout(PanelOptLucr);
  optOuter->setContentsMargins(0, 0, 0, 0);
  auto* optScroll = new QScrollArea(PanelOptLucr);
  optScroll->setObjectName(QStringLiteral("ScrollBoxOptLucr"));
  optScroll->setFrameShape(QFrame::NoFrame);
  optScroll->setWidgetResizable(true);
  auto* optBody = new QWidget(optScroll);
  optBody->setObjectName(QStringLiteral("PanelOptLucrFields"));
  auto* form = new QVBoxLayout(optBody);
  form->setContentsMargins(0, 0, 0, 0);
  auto* gen = new QGroupBox(CMText(6817, "Date lucrare"), PanelOptLucr);
  auto* genLay = new QFormLayout(gen);
  genLay->setRowWrapPolicy(QFormLayout::WrapLongRows);
  // A long caption goes above its field rather than widening the panel.
  genLay->setRowWrapPolicy(QFormLayout::WrapLongRows);
  const auto edit = [&](const char* name) {
    auto* e = new QLineEdit(gen);
    e->setObjectName(QLatin1String(name));
    return e;
  };
  EditNumePrenumeAut = edit("EditNumePrenumeAut");
  EditNumePrenumeAut->setReadOnly(true);
  EditSerNrAut = edit("EditSerNrAut");
  EditSerNrAut->setReadOnly(true);
  EditSerNrAut->setMaxLength(20);
  EditNrLucr = edit("EditNrLucr");
  EditNrLucr->setReadOnly(true);
  EditDataLucr = edit("DateTimePickerDataLucr");
  EditDataLucr->setInputMask(QStringLiteral("99.99.9999"));
  genLay->addRow(CMText(7320, "Nume autorizat"), EditNumePrenumeAut);
  genLay->addRow(CMText(7321, "Serie şi număr autorizaţie"), EditSerNrAut);
  genLay->addRow(CMText(9509, "Număr total lucrări"), EditNrLucr);
  genLay->addRow(CMText(6820, "D&ata lucrărilor"), EditDataLucr);
  form->addWidget(gen);
  auto* adr = new QGroupBox(CMText(6821, "Adresa lucrărilor"), PanelOptLucr);
  auto* adrLay = new QFormLayout(adr);
  // A caption too long beside its box stands above it.
  adrLay->setRowWrapPolicy(QFormLayout::WrapLongRows);
  const auto combo = [&](const char* name) {
    auto* c = new QComboBox(adr);
    c->setObjectName(QLatin1String(name));
    c->setMinimumContentsLength(12);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
  };
  ComboBoxJud = combo("ComboBoxJud");
  ComboBoxTeritAdm = combo("ComboBoxTeritAdm");
  ComboBoxDestTeren = combo("ComboBoxDestTeren");
  ComboBoxDestTeren->addItems({DestName(0), DestName(1), DestName(2)});
  {
    QFont bold = ComboBoxDestTeren->font();
    bold.setBold(true);
    ComboBoxDestTeren->setFont(bold);
  }
  ComboBoxLoc = combo("ComboBoxLoc");
  EditBCPI = new QLineEdit(adr);
  EditBCPI->setObjectName(QStringLiteral("EditBCPI"));
  EditBCPI->setReadOnly(true);
  adrLay->addRow(CMText(7327, "&Judeţul"), ComboBoxJud);
  adrLay->addRow(CMText(7328, "&Teritoriul administrativ"), ComboBoxTeritAdm);
  // Alt+D and Alt+U are the window's "Salvează în &desen" and
  // "Salvează doc&umente": the destination and the works folder take other letters.
  adrLay->addRow(CMText(9756, "D&estinaţie teren"), ComboBoxDestTeren);
  adrLay->addRow(CMText(7330, "&Localitatea"), ComboBoxLoc);
  adrLay->addRow(CMText(7331, "&Biroul CF"), EditBCPI);
  // The lists of the unit, destination and locality stay in the plain font
  // whichever box stands in bold.
  for (QComboBox* box : {ComboBoxTeritAdm, ComboBoxDestTeren, ComboBoxLoc}) {
    QFont plain = box->view()->font();
    plain.setBold(false);
    box->view()->setFont(plain);
  }
  // The address found by its SIRUTA code, or emptied.
  auto* adrButtons = new QHBoxLayout;
  ToolButtonFindAdrSiruta = new QToolButton(adr);
  ToolButtonFindAdrSiruta->setObjectName(QStringLiteral("ToolButtonFindAdrSiruta"));
  ToolButtonFindAdrSiruta->setText(CMText(7349, "Caută localitate după codul SIRUTA"));
  ToolButtonClearAdr = new QToolButton(adr);
  ToolButtonClearAdr->setObjectName(QStringLiteral("ToolButtonClearAdr"));
  ToolButtonClearAdr->setText(CMText(7350, "Curăţă câmpurile adresei"));
  adrButtons->addWidget(ToolButtonFindAdrSiruta);
  adrButtons->addWidget(ToolButtonClearAdr);
  adrButtons->addStretch(1);
  adrLay->addRow(adrButtons);
  QObject::connect(ToolButtonFindAdrSiruta, &QToolButton::clicked, &W.Owner(), [this] { ToolButtonFindAdrSirutaClick(); });
  QObject::connect(ToolButtonClearAdr, &QToolButton::clicked, &W.Owner(), [this] { ToolButtonClearAdrClick(); });
  form->addWidget(adr);
  BuildOptDefaultsCM(form);
  BuildOptPathsCM(form);
  form->addStretch(1);
  optScroll->setWidget(optBody);
  optOuter->addWidget(optScroll);
  PanelOptLucr->setMaximumWidth(0);
  body->addWidget(PanelOptLucr);
  FSlide = new QPropertyAnimation(PanelOptLucr, "maximumWidth", &W.Owner());
  FSlide->setDuration(150);
}

// The values given to a new property or to the properties updated, each
// choice one step of the panel's undo.
void TCMOptionsPanel::BuildOptDefaultsCM(QVBoxLayout* form) {
  auto* def = new QGroupBox(CMText(7365, "Valori implicite"), PanelOptLucr);
  auto* defLay = new QFormLayout(def);
  defLay->setRowWrapPolicy(QFormLayout::WrapLongRows);
  const auto defCombo = [&](const char* name) {
    auto* c = new QComboBox(def);
    c->setObjectName(QLatin1String(name));
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(12);
    return c;
  };
  ComboBoxTipOperCad = defCombo("ComboBoxTipOperCad");
  FillComboTipOperCad(*ComboBoxTipOperCad);
  ComboBoxTipOperCad->setCurrentIndex(-1);
  ComboBoxTipPrimImob = defCombo("ComboBoxTipPrimImob");
  ComboBoxTipPrimImob->addItems({QStringLiteral("vechi"), QStringLiteral("nou")});
  ComboBoxTipPrimImob->setCurrentIndex(-1);
  ComboBoxCategFolImpl = defCombo("ComboBoxCategFolImpl");
  ComboBoxCategFolImpl->addItems(CMCategFolItems());
  ComboBoxCategFolImpl->setMaxVisibleItems(ComboBoxCategFolImpl->count());
  ComboBoxCategFolImpl->setCurrentIndex(-1);
  {
    auto* categ = new TCategFolDelegateCM(ComboBoxCategFolImpl, &W.Owner());
    ComboBoxCategFolImpl->setItemDelegate(categ);
    QAbstractItemView* list = ComboBoxCategFolImpl->view();
    list->setMinimumWidth(categ->ListWidth(list->font()) + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  }
  EditMentTerenImpl = new QLineEdit(def);
  EditMentTerenImpl->setObjectName(QStringLiteral("EditMentTerenImpl"));
  EditMentTerenImpl->setMaxLength(2000);
  defLay->addRow(CMText(6966, "Ti&p operaţiune cadastrală*"), ComboBoxTipOperCad);
  defLay->addRow(CMText(6967, "Tipul &primului imobil*"), ComboBoxTipPrimImob);
  defLay->addRow(CMText(7336, "&Categoria de folosinţă*"), ComboBoxCategFolImpl);
  defLay->addRow(CMText(7337, "&Menţiuni teren*"), EditMentTerenImpl);
  auto* note = new QLabel(CMText(7348, "(*) - valoare implicită folosită la completarea datelor despre teren "
                                        "pentru un imobil nou introdus sau la actualizarea datelor imobilelor."),
                          def);
  note->setObjectName(QStringLiteral("LabelNotaMentImpl"));
  note->setWordWrap(true);
  defLay->addRow(note);
  form->addWidget(def);
  QObject::connect(ComboBoxTipOperCad, &QComboBox::currentIndexChanged, &W.Owner(), [this] { ComboBoxTipOperCadChange(); });
  auto* comboKeys = new TCMPanelComboKeys(&W.Owner(), W);
  for (QComboBox* c : {ComboBoxTipOperCad, ComboBoxTipPrimImob, ComboBoxCategFolImpl}) c->installEventFilter(comboKeys);
  // Each choice is one step of the panel's undo.
  for (QComboBox* c : {ComboBoxTipOperCad, ComboBoxTipPrimImob, ComboBoxCategFolImpl}) {
    c->setProperty("LastText", c->currentText());
    QObject::connect(c, &QComboBox::currentIndexChanged, &W.Owner(), [this, c] {
      const QString old = c->property("LastText").toString();
      c->setProperty("LastText", c->currentText());
      if (!FFilling && !FUndoing) RecordPanelChoice(c, old);
    });
  }
  QObject::connect(EditMentTerenImpl, &QLineEdit::editingFinished, &W.Owner(), [this] {
    // Runs of blanks made one, the ends trimmed.
    EditMentTerenImpl->setText(EditMentTerenImpl->text().simplified());
    RecordPanelText(EditMentTerenImpl, FTextOnEnter);
    FTextOnEnter = EditMentTerenImpl->text();
  });
}

// The paths and files of the works, with the panel's undo over every field.
void TCMOptionsPanel::BuildOptPathsCM(QVBoxLayout* form) {
  auto* paths = new QGroupBox(CMText(6827, "Căi şi fişiere"), PanelOptLucr);
  auto* pathLay = new QFormLayout(paths);
  // The long captions stand above their fields: the panel keeps its width.
  pathLay->setRowWrapPolicy(QFormLayout::WrapLongRows);
  // Every character but those a file name cannot hold ("/" divides the
  // folders of a path).
  auto* validator =
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"*<>?|]*")), &W.Owner());
  const auto pathEdit = [&](const char* name, const QString& label, const QString& hint) {
    auto* e = new QLineEdit(paths);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(hint);
    e->setValidator(validator);
    e->installEventFilter(new TPathKeys(e, [this] { W.SetOptPanelOpen(false); }));
    if (label.isEmpty()) {
      // The scanned-deeds folder: its label named (its caption heads the
      // attachment report), Alt+S reaching the edit.
      LabelCaleActe = new QLabel(CMText(8842, "Calea actelor &scanate"), paths);
      LabelCaleActe->setObjectName(QStringLiteral("LabelCaleActe"));
      LabelCaleActe->setBuddy(e);
      pathLay->addRow(LabelCaleActe, e);
    } else {
      pathLay->addRow(label, e);
    }
    return e;
  };
  // The panel's undo: entering it opens one step, leaving it closes it; each
  // control's change inside is recorded.
  FPanelFocus = QObject::connect(qApp, &QApplication::focusChanged, &W.Owner(), [this](QWidget* from, QWidget* to) {
    const bool wasIn = from && PanelOptLucr->isAncestorOf(from), isIn = to && PanelOptLucr->isAncestorOf(to);
    if (isIn && qobject_cast<QLineEdit*>(to)) FTextOnEnter = static_cast<QLineEdit*>(to)->text();
    if (isIn && !wasIn) PanelUndoBegin();
    if (wasIn && !isIn) PanelUndoEnd();
  });
  ButtonedEditCaleActe = pathEdit("ButtonedEditCaleActe", QString(),
                                  CMText(6834, "Selectaţi calea de unde vor fi preluate actele scanate"));
  ButtonedEditFisDwg = pathEdit("ButtonedEditFisDwg", CMText(7344, "&Fişierul cu datele grafice"),
                                CMText(6836, "Fişierul dwg din care au fost preluate parcelele"));
  ButtonedEditFisMdb = pathEdit("ButtonedEditFisMdb", CMText(7346, "&Fişierul cu baza de date extrasă din DDAPT"),
                                CMText(6838, "Selectaţi fişierul cu baza de date DDAPT a UAT-ului lucrărilor"));
  ButtonedEditCaleLucr = pathEdit("ButtonedEditCaleLucr", CMText(9755, "Calea lucrăr&ilor"),
                                  CMText(6842, "Selectaţi calea unde vor fi salvate directoarele lucrărilor"));
  form->addWidget(paths);
  {
    const QIcon folder = W.Owner().style()->standardIcon(QStyle::SP_DirOpenIcon);
    for (QLineEdit* e : {ButtonedEditCaleActe, ButtonedEditCaleLucr}) {
      QAction* a = e->addAction(folder, QLineEdit::TrailingPosition);
      a->setObjectName(e->objectName() + QStringLiteral("RightButton"));
      a->setToolTip(e->toolTip());
      QObject::connect(a, &QAction::triggered, &W.Owner(), [this, e] { ButtonedEditCaleAllRightButtonClick(e); });
      e->installEventFilter(DblClickFilterCM(e, [this, e] { ButtonedEditCaleAllRightButtonClick(e); }));
    }
    QAction* open = ButtonedEditFisDwg->addAction(W.Owner().style()->standardIcon(QStyle::SP_DialogOpenButton),
                                                  QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("ButtonedEditFisDwgRightButton"));
    open->setToolTip(CMText(8293, "Deschideţi fişierul"));
    QObject::connect(open, &QAction::triggered, &W.Owner(), [this] { ButtonedEditFisDwgRightButtonClick(); });
    FActionFisDwg = open;
    FImagesFisDwg = std::make_shared<ui::TImageList>();
    QAction* a = ButtonedEditFisMdb->addAction(W.Owner().style()->standardIcon(QStyle::SP_FileDialogStart), QLineEdit::TrailingPosition);
    a->setObjectName(QStringLiteral("ButtonedEditFisMdbRightButton"));
    a->setToolTip(ButtonedEditFisMdb->toolTip());
    QObject::connect(a, &QAction::triggered, &W.Owner(), [this] { ButtonedEditFisMdbRightButtonClick(); });
    ButtonedEditFisMdb->installEventFilter(DblClickFilterCM(ButtonedEditFisMdb, [this] { ButtonedEditFisMdbRightButtonClick(); }));
  }
  // A folder edit left: its text trimmed, ended with "/" and relative to
  // the work file's folder when inside it, one step of the history; a new
  // works or scans folder: the attached files are expressed against the new
  // base folders.
  for (QLineEdit* e : {ButtonedEditCaleActe, ButtonedEditCaleLucr})
    QObject::connect(e, &QLineEdit::editingFinished, &W.Owner(), [this, e] {
      if (FFilling) return;
      const QString cur = W.Editor().CurFileCM();
      const QString t = CMFolderText(e->text(), cur.isEmpty() ? QString() : QFileInfo(cur).absolutePath());
      if (t != e->text()) e->setText(t);
      e->setCursorPosition(t.size());
      RecordPanelText(e, FTextOnEnter);
      FTextOnEnter = e->text();
      if (e == ButtonedEditCaleActe) SetScanFoldersCM(PanelStateCM(), false);
      if (e->property("LastText").toString() == e->text()) return;
      e->setProperty("LastText", e->text());
      RelinkAttachedFilesCM();
    });
  for (QLineEdit* e : {EditDataLucr, ButtonedEditFisDwg, ButtonedEditFisMdb})
    QObject::connect(e, &QLineEdit::editingFinished, &W.Owner(), [this, e] {
      RecordPanelText(e, FTextOnEnter);
      FTextOnEnter = e->text();
    });
  for (QLineEdit* e : {ButtonedEditCaleActe, ButtonedEditFisDwg, ButtonedEditFisMdb, ButtonedEditCaleLucr})
    QObject::connect(e, &QLineEdit::textChanged, &W.Owner(), [this, e] { ButtonedEditAllChange(e); });
}

void TCMOptionsPanel::ButtonedEditAllChange(QLineEdit* sender) {
  if (!sender) return;
  if (sender == ButtonedEditFisDwg && FActionFisDwg) {
    // The drawing named relative to the work file's folder.
    const QString t = sender->text().trimmed();
    const QString cur = W.Editor().CurFileCM();
    const QString work = cur.isEmpty() ? QString() : QFileInfo(cur).absolutePath();
    const QString abs = t.isEmpty() || QDir::isAbsolutePath(t) || work.isEmpty() ? t : QDir(work).filePath(t);
    ui::SetEditFileIcon(abs, sender, FActionFisDwg, FImagesFisDwg.get());
    // Without the file the button stays: it still brings forward a CAD
    // window that shows the drawing.
    if (!FActionFisDwg->isVisible()) FActionFisDwg->setIcon(W.Owner().style()->standardIcon(QStyle::SP_DialogOpenButton));
    FActionFisDwg->setVisible(true);
  }
  // The whole path as the hint when the edit cannot show it beside its
  // button.
  const int buttonW = sender->actions().isEmpty() ? 0 : ui::ScaleToFormDpi(&W.Owner(), 20);
  const int room = sender->width() - buttonW - ui::ScaleToFormDpi(&W.Owner(), 6);
  const bool cut = QFontMetrics(sender->font()).horizontalAdvance(sender->text()) > room;
  sender->setToolTip(cut ? sender->text() : QString());
}

namespace {

// The work file's folder, with its delimiter; empty for an untitled work.
QString WorkFolderCM(const QString& workFile) {
  return workFile.isEmpty() ? QString() : DirWithSlash(QFileInfo(workFile).absolutePath());
}

QString AbsoluteInWork(const QString& text, const QString& workDir) {
  if (text.isEmpty() || QDir::isAbsolutePath(text) || workDir.isEmpty()) return text;
  return QDir(workDir).filePath(text);
}

}  // namespace

void TCMOptionsPanel::ButtonedEditCaleAllRightButtonClick(QLineEdit* edit) {
  if (ProcessRunning || W.IsBusyCM()) return;
  ui::HideColorHint();
  W.Grid().ForceToStopCellEditing();
  const QString old = edit->text();
  const QString work = WorkFolderCM(W.Editor().CurFileCM());
  const QString own = AbsoluteInWork(old.trimmed(), work);
  const QString start = !own.isEmpty() && QFileInfo(own).isDir() ? own
                        : !work.isEmpty() && QFileInfo(work).isDir() ? work
                                                                     : QString();
  const QString chosen =
      W.ChooseFolderCM(CMText(8290, "Selectaţi directorul de unde vor fi preluate actele scanate"), start);
  if (chosen.isEmpty()) return;
  QString text = DirWithSlash(chosen);
  if (!work.isEmpty()) text = DelPathPrefix(work, text);
  if (text == old) return;
  edit->setText(text);
  edit->setCursorPosition(text.size());
  RecordPanelText(edit, old);
  if (QApplication::focusWidget() == edit) FTextOnEnter = text;
  if (edit == ButtonedEditCaleActe) SetScanFoldersCM(PanelStateCM(), false);
  if (edit->property("LastText").toString() != text) {
    edit->setProperty("LastText", text);
    RelinkAttachedFilesCM();
  }
}

void TCMOptionsPanel::SetScanFolderCM(const QString& dir) {
  const QString old = ButtonedEditCaleActe->text();
  const QString cur = W.Editor().CurFileCM();
  const QString text = CMFolderText(dir, cur.isEmpty() ? QString() : QFileInfo(cur).absolutePath());
  if (text == old) return;
  ButtonedEditCaleActe->setText(text);
  ButtonedEditCaleActe->setCursorPosition(text.size());
  // The references follow the new folder already: no relinking.
  ButtonedEditCaleActe->setProperty("LastText", text);
  RecordPanelText(ButtonedEditCaleActe, old);
  if (QApplication::focusWidget() == ButtonedEditCaleActe) FTextOnEnter = text;
  SetScanFoldersCM(PanelStateCM(), false);
}

void TCMOptionsPanel::ButtonedEditFisMdbRightButtonClick() {
  if (ProcessRunning || W.IsBusyCM()) return;
  ui::HideColorHint();
  W.Grid().ForceToStopCellEditing();
  const QString old = ButtonedEditFisMdb->text();
  const QString work = WorkFolderCM(W.Editor().CurFileCM());
  const QString cur = AbsoluteInWork(old.trimmed(), work);
  const QString start = !cur.isEmpty() ? QFileInfo(cur).absolutePath() : FDbInitialDir;
  const QString title = CMText(8291, "Alegeţi fişierul cu baza de date extrasă din DDAPT a UAT-ului ...")
                            .replace(QStringLiteral("..."), ComboBoxTeritAdm->currentText());
  const QString f = ChooseMdbFileDialog ? ChooseMdbFileDialog(title, start)
                                        : QFileDialog::getOpenFileName(
                                              &W.Owner(), title, start,
                                              CMText(8292, "Fişier bază de date Access (*.mdb)"),
                                              nullptr, QFileDialog::DontUseNativeDialog);
  if (f.isEmpty()) return;
  FDbInitialDir = QFileInfo(f).absolutePath();
  const QString text = work.isEmpty() ? f : DelPathPrefix(work, f);
  if (text == old) return;
  ButtonedEditFisMdb->setText(text);
  ButtonedEditFisMdb->setCursorPosition(text.size());
  RecordPanelText(ButtonedEditFisMdb, old);
  if (QApplication::focusWidget() == ButtonedEditFisMdb) FTextOnEnter = text;
}

void TCMOptionsPanel::ButtonedEditFisDwgRightButtonClick() {
  const QString text = ButtonedEditFisDwg->text().trimmed();
  if (text.isEmpty()) return;
  const QString dwg = AbsoluteInWork(text, WorkFolderCM(W.Editor().CurFileCM()));
  if (const WindowHandle cad = FindCadWindowOfFile(W.BusHandle(), dwg)) {
    CadMainWnd = cad;
    ui::RestoreIfMinimized(cad);
    ActivateWindow(cad);
    return;
  }
  if (QFileInfo(dwg).isFile()) {
    CadMainWnd = 0;
    OpenLocalPath(dwg);
  }
}

// The address boxes' cascade: county, unit, destination and locality.
void TCMOptionsPanel::ConnectAddressBoxesCM() {
  QObject::connect(ComboBoxJud, &QComboBox::currentIndexChanged, &W.Owner(), [this](int i) {
    if (FFilling) return;
    W.PanelAddressCM().ChooseJud(i);
    FillAddressBoxes();
  });
  QObject::connect(ComboBoxTeritAdm, &QComboBox::currentIndexChanged, &W.Owner(), [this](int i) {
    if (FFilling) return;
    W.PanelAddressCM().ChooseUat(i);
    FillAddressBoxes();
  });
  QObject::connect(ComboBoxDestTeren, &QComboBox::currentIndexChanged, &W.Owner(), [this](int i) {
    if (FFilling) return;
    W.PanelAddressCM().ChooseDest(i);
    W.Editor().Document().WorkFile().Info().DestTerenType = W.PanelAddressCM().SelDestTeren();
    FillAddressBoxes();
  });
  QObject::connect(ComboBoxLoc, &QComboBox::currentIndexChanged, &W.Owner(), [this](int i) {
    if (FFilling) return;
    W.PanelAddressCM().ChooseLoc(i);
    FillAddressBoxes();
  });
}

void TCMOptionsPanel::ToolButtonFindAdrSirutaClick() {
  if (ProcessRunning || W.IsBusyCM()) return;
  ui::HideColorHint();
  W.Grid().ForceToStopCellEditing();
  TCMAddress& a = W.PanelAddressCM();
  const int oldSiruta = a.SelSiruta(), oldDest = a.SelDestTeren();
  const int32_t proposed = a.ProposedSiruta() > 0 ? a.ProposedSiruta() : RememberedFindSiruta;
  QString text = proposed > 0 ? QString::number(proposed) : QString();
  const QString caption = CMText(7351, "Caută localitate"), prompt = CMText(7352, "Introduceţi codul SIRUTA:");
  if (!(SirutaQueryDialog ? SirutaQueryDialog(caption, prompt, text)
                          : ui::InputQueryDlg(&W.Owner(), caption, prompt, text, 0, 38)))
    return;
  bool ok = false;
  const qlonglong code = text.trimmed().toLongLong(&ok);
  if (!ok || code < 1 || code > 2147483647LL) {
    ShowMsgVUD(168);
    return;
  }
  // A code the register does not know leaves the address as it was.
  if (!TCMAddress::Knows(int32_t(code))) {
    ShowMsgVUD(22, text.trimmed());
    return;
  }
  int msg = 0;
  a.FindSiruta(text, &msg);
  RememberedFindSiruta = a.LastFindSiruta();
  W.Editor().Document().WorkFile().Info().DestTerenType = a.SelDestTeren();
  FillAddressBoxes();
  // While the panel holds the focus its own step takes the new place.
  if (!FPanelUndoOpen) RecordPlaceChangeCM(oldSiruta, oldDest);
}

void TCMOptionsPanel::ToolButtonClearAdrClick() {
  if (ProcessRunning || W.IsBusyCM()) return;
  ui::HideColorHint();
  W.Grid().ForceToStopCellEditing();
  TCMAddress& a = W.PanelAddressCM();
  const int oldSiruta = a.SelSiruta(), oldDest = a.SelDestTeren();
  if (!a.HasChoice()) return;
  if (AskQuestionVUD(312) != mrYes) return;
  a.Clear();
  W.Editor().Document().WorkFile().Info().DestTerenType = a.SelDestTeren();
  FillAddressBoxes();
  if (!FPanelUndoOpen) RecordPlaceChangeCM(oldSiruta, oldDest);
}

void TCMOptionsPanel::FillAddressBoxes() {
  FFilling = true;
  const auto fill = [](QComboBox* c, const QStringList& items, int index, bool enabled) {
    if (c->count() != items.size() || (items.size() && c->itemText(0) != items[0])) {
      c->clear();
      c->addItems(items);
    }
    c->setCurrentIndex(index);
    c->setEnabled(enabled);
  };
  fill(ComboBoxJud, W.PanelAddressCM().JudItems(), W.PanelAddressCM().Jud(), true);
  fill(ComboBoxTeritAdm, W.PanelAddressCM().UatItems(), W.PanelAddressCM().Uat(), W.PanelAddressCM().UatEnabled());
  ComboBoxDestTeren->setCurrentIndex(W.PanelAddressCM().Dest());
  ComboBoxDestTeren->setEnabled(W.PanelAddressCM().DestEnabled());
  fill(ComboBoxLoc, W.PanelAddressCM().LocItems(), W.PanelAddressCM().Loc(), W.PanelAddressCM().LocEnabled());
  // Each box's caption is enabled with its box.
  for (QWidget* box : {static_cast<QWidget*>(ComboBoxJud), static_cast<QWidget*>(ComboBoxTeritAdm),
                       static_cast<QWidget*>(ComboBoxDestTeren), static_cast<QWidget*>(ComboBoxLoc)})
    if (auto* lay = box->parentWidget() ? qobject_cast<QFormLayout*>(box->parentWidget()->layout()) : nullptr)
      if (QWidget* caption = lay->labelForField(box)) caption->setEnabled(box->isEnabled());
  QFont f = ComboBoxTeritAdm->font();
  f.setBold(W.PanelAddressCM().UatBold());
  ComboBoxTeritAdm->setFont(f);
  f.setBold(W.PanelAddressCM().LocEnabled());
  ComboBoxLoc->setFont(f);
  ComboBoxJud->setToolTip(W.PanelAddressCM().HintJud());
  ComboBoxTeritAdm->setToolTip(W.PanelAddressCM().HintUat());
  ComboBoxLoc->setToolTip(W.PanelAddressCM().HintLoc());
  EditBCPI->setText(W.PanelAddressCM().Bcpi());
  FFilling = false;
  if (W.HasEditorCM()) {
    W.Editor().SelSiruta = W.PanelAddressCM().SelSiruta();
    W.Grid().update();
  }
  W.UpdateTitle();
}

QString TFormGenCM::TitleText() const { return LabelTitluDateLucr->text(); }

void TFormGenCM::UpdateTitle() {
  if (!LabelTitluDateLucr || !FAddress) return;
  const QString uat = FAddress->Uat() >= 0 ? FAddress->UatItems().value(FAddress->Uat()) : QString();
  const QString loc = FAddress->Loc() >= 0 ? FAddress->LocItems().value(FAddress->Loc()) : QString();
  LabelTitluDateLucr->setText(
      CMTitleText(OptPanel->PersAutName(), uat, DestName(FAddress->Dest()), loc));
}

void TCMOptionsPanel::ShowPanelFromInfo(const TInfo& info) {
  FFilling = true;
  EditNumePrenumeAut->setText(info.PersAut.GetNumePrenume(false));
  EditNumePrenumeAut->setToolTip(info.PersAut.GetTextHint());
  EditSerNrAut->setText(info.PersAut.GetSerNr());
  SetComboTipOperCad(*ComboBoxTipOperCad, info.OperType);
  ComboBoxTipOperCad->setProperty("LastText", ComboBoxTipOperCad->currentText());
  {
    const uint8_t categ = info.CategFol.trimmed().isEmpty() ? kCodeNone : GetCategFolIndexByCode(info.CategFol.trimmed());
    ComboBoxCategFolImpl->setCurrentIndex(categ < ComboBoxCategFolImpl->count() ? int(categ) : -1);
    ComboBoxCategFolImpl->setProperty("LastText", ComboBoxCategFolImpl->currentText());
  }
  EditMentTerenImpl->setText(info.MentTeren);
  EditNrLucr->setText(QString::number(W.HasEditorCM() ? W.Editor().CountWorks() : 0));
  EditDataLucr->setText(info.LucrData);
  const QString dir = W.HasEditorCM() && !W.Editor().CurFileCM().isEmpty() ? QFileInfo(W.Editor().CurFileCM()).absolutePath() : QString();
  ButtonedEditCaleActe->setText(info.CaleActe);
  ButtonedEditFisDwg->setText(dir.isEmpty() ? info.DwgFile : DelPathPrefix(DirWithSlash(dir), info.DwgFile));
  ButtonedEditFisMdb->setText(info.MdbFile);
  ButtonedEditCaleLucr->setText(info.CaleDocs);
  ButtonedEditCaleActe->setProperty("LastText", info.CaleActe);
  ButtonedEditCaleLucr->setProperty("LastText", info.CaleDocs);
  FFilling = false;
  if (info.Siruta > 0)
    W.PanelAddressCM().SetAddrFromSirutaDest(info.Siruta, info.DestTerenType <= 2 ? info.DestTerenType : -1);
  else
    W.PanelAddressCM().Clear();
  FillAddressBoxes();
  if (W.HasEditorCM()) W.Editor().FileSiruta = W.Editor().SelSiruta = W.PanelAddressCM().SelSiruta();
}

void TCMOptionsPanel::PanelToInfo(TInfo& info) const {
  info.LucrData = EditDataLucr->text();
  info.OperType = GetTipOperCadFromCombo(*ComboBoxTipOperCad);
  info.CategFol = CMCategFolCode(ComboBoxCategFolImpl->currentIndex());
  info.MentTeren = EditMentTerenImpl->text();
  info.Siruta = W.PanelAddressCM().SelSiruta();
  info.DestTerenType = W.PanelAddressCM().SelDestTeren();
  const QString dir = QFileInfo(W.Editor().CurFileCM()).absolutePath();
  info.CaleActe = CMFolderText(ButtonedEditCaleActe->text(), dir);
  info.DwgFile = ButtonedEditFisDwg->text();
  info.MdbFile = ButtonedEditFisMdb->text();
  info.CaleDocs = CMFolderText(ButtonedEditCaleLucr->text(), dir);
  // The decimals the coordinates are kept with now (none when not rounded).
  info.FixNrZecCoo = RoundCoo ? NrZecCoo : -1;
}

void TFormGenCM::SetOptPanelOpen(bool open, bool animate) {
  if (open == FOptOpen) return;
  FOptOpen = open;
  if (ToolButtonOptLucr->isChecked() != open) ToolButtonOptLucr->setChecked(open);
  OptPanel->Slide(open, ui::ScaleToFormDpi(this, 330), animate);
  if (!open) UpdateTitle();
}

void TCMOptionsPanel::Slide(bool open, int width, bool animate) {
  FSlide->stop();
  if (!animate) {
    PanelOptLucr->setMaximumWidth(open ? width : 0);
    PanelOptLucr->setMinimumWidth(open ? width : 0);
  } else {
    PanelOptLucr->setMinimumWidth(0);
    FSlide->setStartValue(PanelOptLucr->width());
    FSlide->setEndValue(open ? width : 0);
    QObject::connect(FSlide, &QPropertyAnimation::finished, PanelOptLucr, [this, open, width] {
      PanelOptLucr->setMinimumWidth(open ? width : 0);
    }, Qt::SingleShotConnection);
    FSlide->start();
  }
}

void TFormGenCM::ApplyFontsCM() {
  const frame::TIniFonts& fonts = frame::IniFonts();
  // The window font on the window; its controls follow it.
  QFont win = font();
  fonts.SetFontToWin(win);
  setFont(win);
  // The elapsed time two points under the options font (the options panel's).
  QFont elapsed = LabelTimeElapsed->font();
  fonts.SetFontToOpt(elapsed);
  if (elapsed.pointSize() > 2) elapsed.setPointSize(elapsed.pointSize() - 2);
  LabelTimeElapsed->setFont(elapsed);
  LabelTimeElapsed->setMinimumWidth(
      LabelTimeElapsed->fontMetrics().horizontalAdvance(CMText(6816, "Timp scurs: ") + QStringLiteral("00:00:00")));
  // The table in the table fonts (its header at the header size), the
  // search box above it in the grid font.
  fonts.SetXStringGridFonts(XStringGridParc, false);
  if (EditSelNrLucr) {
    QFont grid = EditSelNrLucr->font();
    fonts.SetFontToGrid(grid);
    EditSelNrLucr->setFont(grid);
  }
}

void TFormGenCM::ApplyLayout(const TCMLayout& l) {
  const QFont head = XStringGridParc->ColCount() > 0 ? XStringGridParc->Columns(0)->HeaderFont : XStringGridParc->font();
  const QFontMetrics fm(head);
  for (int c = 0; c < kCadMultiColCount && c < l.gridParc.size(); ++c) {
    // Never narrower than the longest line of its caption: every caption whole.
    int need = 0;
    for (const QString& line : CMHeaderText(c).split(QStringLiteral("\r\n")))
      need = std::max(need, fm.horizontalAdvance(line.trimmed()) + 10);
    XStringGridParc->SetColWidths(c, std::max(l.gridParc[c], need));
  }
  // Rows of 19 pixels at the window's resolution and a line; the header holds
  // three lines of its captions.
  XStringGridParc->SetDefaultRowHeight(ui::ScaleToFormDpi(this, 19) + 1);
  XStringGridParc->SetRowHeights(0, fm.height() * 3 + 6);
  FEditor->CMInitialDir = l.cmInitialDir;
  if (l.HasBounds()) {
    // Kept in screen pixels, whatever scale it was closed at, and never
    // beyond the work area of the screen it opens on.
    // The rows of commands give way to the table first: the window grows
    // only for what they cannot give.
    ui::RestoreFormScreenRect(this, ui::TRect{l.left, l.top, l.right, l.bottom}, [this] {
      if (FCommandsBox && isVisible()) FCommandsBox->FitNow();
      return ui::FormClientNeed(this);
    });
  } else {
    // First start: the designed size fitted to the screen.
    // The window manager's frame is not known before the window is shown:
    // room is left for a title bar and borders, and the frame is centred.
    const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    const int frameW = ui::ScaleToFormDpi(this, 12), frameH = ui::ScaleToFormDpi(this, 40);
    resize(std::min(ui::ScaleToFormDpi(this, 1180), work.width() - frameW),
           std::min(ui::ScaleToFormDpi(this, 700), work.height() - frameH));
    move(work.x() + std::max(0, (work.width() - width() - frameW) / 2),
         work.y() + std::max(0, (work.height() - height() - frameH) / 2));
  }
}

TCMLayout TFormGenCM::CurrentLayout() const {
  TCMLayout l = FLayout;
  l.dpi = ui::FormDpi(this);
  l.dbInitialDir = OptPanel->FDbInitialDir;
  // The CAD font folder kept for the next run, once a catalogue was loaded.
  l.fontCaleCad = FontLst().FontLoaded() ? CadFontFolder() : QString();
  const QRect g = !FPlacement.LastRectSelf().isEmpty() ? FPlacement.LastRectSelf()
                 : !Docks->FLastRectSelfArr.isEmpty()         ? Docks->FLastRectSelfArr
                 : isMaximized()                               ? normalGeometry()
                                                               : plovit::WindowFrameGeometry(this);
  // The frame, in screen pixels: as large on the screen at any scale.
  const ui::TRect px = ui::RectToScreenPixels(this, ui::TRect::FromQRect(g));
  l.left = px.Left, l.top = px.Top, l.right = px.Right, l.bottom = px.Bottom;
  l.windowState = isMaximized() ? 2 : 0;
  l.lastDirCPxml = FLastDirCPxml;
  l.autoSortParc = ToolButtonAutoSortParc->isChecked();
  if (ToolButtonUseZoomSel) l.useZoomSelParc = ToolButtonUseZoomSel->isChecked();
  if (RowCmds->ViewTitleButton()) l.viewTP = RowCmds->ViewTitleButton()->isChecked();
  l.gridParc.clear();
  for (int c = 0; c < kCadMultiColCount; ++c) l.gridParc << XStringGridParc->ColWidths(c);
  l.lastOpenFile = FEditor->CurFileCM().isEmpty() ? FLayout.lastOpenFile : FEditor->CurFileCM();
  l.cmInitialDir = FEditor->CMInitialDir;
  l.lastFindSiruta = FAddress->LastFindSiruta() > 0 ? FAddress->LastFindSiruta() : OptPanel->RememberedFindSiruta;
  if (FFormCheckTabCM) {
    const int tag = Docks->CheckWindowTag();
    l.visibleFormChk = FFormCheckTabCM->isVisible();
    l.winIsDockedChk = tag >= 0;
    if (tag >= 0) {
      l.dockingIndexChk = tag;
      l.dockingWidthChk = Docks->FDockChk[tag]->width();
      l.dockingHeightChk = Docks->FDockChk[tag]->height();
    }
  }
  return l;
}

void TFormGenCM::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Back from a file dialog whose name was typed (its completion list was
  // open), the window holds the desktop's focus while its widgets count it
  // as inactive: no key typed into the table would reach it, nor would a
  // click give it back.
  ui::KeepActiveWithInputFocus(this);
  // Opening the work holds the event loop: it waits until the window is
  // framed and placed, so that it does not stand off the screen meanwhile.
  if (!FActivated) ui::CallWhenPlaced(this, QStringLiteral("firstActivation"), [this] { FirstActivation(); });
}

void TFormGenCM::FirstActivation() {
  if (FActivated) return;
  FActivated = true;
  centralWidget()->setEnabled(true);
  // Installed in another language: the cadastral commands may not all work.
  if (frame::TLangFile::InstallLanguageIsOther(FEditor->Files().iniFile)) ShowMsgVUD(588);
  // The deed-authority filters an older version kept: taken over or not
  // as the user answers, asked when the window first becomes active (asked
  // at every activation, the question would come back as soon as its own
  // box closed; the filters' window offers them again while they stay).
  ConvertOldGridFilterAutAct(FEditor->Files().optFile, false);
  ClearSortMarksCM();
  if (FCode == QStringLiteral("/CM") && !FCmdFile.isEmpty() && FEditor->StartFromFile(FCmdFile)) WorkFileOpenedCM();
  if (FCode == QStringLiteral("GCM")) LoadDataFromCad();
  SendTextToWindowsOfClass(BusHandle(), QStringLiteral("TFormGenCM"), kCMCodeFormActive, QString(), 1000);
  UpdateCommandStates();
  if (!FEditor->CurFileCM().isEmpty()) FLayout.lastOpenFile = FEditor->CurFileCM();
  raise();
  activateWindow();
  XStringGridParc->setFocus();
  ProcessRunning = false;
  if (FCloseAsked) QTimer::singleShot(0, this, [this] { close(); });
}

void TFormGenCM::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // The panel closes first; else a running operation is stopped.
    if (FOptOpen)
      SetOptPanelOpen(false);
    else
      ProcessRunning = false;
    e->accept();
    return;
  }
  QMainWindow::keyPressEvent(e);
}

void TFormGenCM::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange)
    WMActivate(isActiveWindow());
  else if (e->type() == QEvent::ThemeChange)
    WMSettingChange();
}

void TFormGenCM::WMActivate(bool active) {
  ui::HideColorHint();
  if (!active) {
    // What is typed into a cell is kept when the user goes to the CAD: the
    // edit ends through its cell editor, as Return ends it.
    if (XStringGridParc && XStringGridParc->EditorMode()) XStringGridParc->ForceToStopCellEditing();
    return;
  }
  // The companion windows (find, replace, the lists of persons and deeds)
  // may have changed rows meanwhile.
  if (FActivated) UpdateNrTotLucr();
}

void TFormGenCM::WMSettingChange() {
  // The taskbar combining every button shows the application's icon for
  // the editor's button too.
  if (IsTaskbarAlwaysCombine()) setWindowIcon(QApplication::windowIcon());
}

bool TFormGenCM::ApplicationMessage(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::Drop || !XStringGridParc || watched != XStringGridParc->viewport()) return false;
  WMDropFiles(static_cast<QDropEvent*>(e));
  return true;
}

void TFormGenCM::WMDropFiles(QDropEvent* e) {
  QStringList names;
  if (e->mimeData())
    for (const QUrl& u : e->mimeData()->urls())
      if (u.isLocalFile()) names << u.toLocalFile();
  e->acceptProposedAction();
  // Taken once the drop has returned to the program that dragged.
  QTimer::singleShot(0, this, [this, names] { DropFilesOnGrid(names); });
}

void TFormGenCM::closeEvent(QCloseEvent* e) {
  if (FFinished) {
    e->accept();
    return;
  }
  // Asked as the window opens, before its first work (the work and the CAD's
  // lines read into it, the table enabled): the close follows that work, and
  // is then asked about as any close is, instead of being lost.
  if (!FActivated) {
    FCloseAsked = true;
    e->ignore();
    return;
  }
  // Not while an operation runs (a check being set up keeps its button
  // disabled).
  if (ProcessRunning || (ToolButtonCheckDataCM && !ToolButtonCheckDataCM->isEnabled())) {
    e->ignore();
    return;
  }
  ui::HideColorHint();
  TakePendingEditCM();
  // A check running in the message window is stopped.
  if (FFormCheckTabCM && FFormCheckTabCM->IsCheckStarted()) StopProcessCM();
  // The land-title search window closes; one that stays open keeps the
  // editor open.
  CloseFormFindDBT();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<TFormFindDBT*>(w) && w->isVisible()) {
      e->ignore();
      return;
    }
  // The row windows close first; one that stays open (its own question
  // answered Cancel) keeps the editor open.
  for (QWidget* w : RowWindowsCM())
    if (w && !w->close()) {
      e->ignore();
      return;
    }
  const int a = FEditor->AskSaveChanges(false);
  if (a == mrCancel || (a == mrYes && !FEditor->DataIsFromCAD && FEditor->Modified())) {
    e->ignore();
    return;
  }
  // The arranged windows go back first, so that the layout kept is the
  // editor's own place.
  Docks->RestoreAtClose();
  const TCMLayout layout = CurrentLayout();
  hide();
  FFinished = true;
  FEditor->WriteLayout(layout);
  FEditor->SaveFileRegLucrSetting(RegLucrFile());
  // The script left for the CAD goes with the window.
  if (const QString lsp = CMEntitiesLspFile(FEditor->Files()); QFileInfo::exists(lsp)) QFile::remove(lsp);
  // So do the files the Google Earth views left for the viewer.
  frame::ClearTempFilesGEIfUsed();
  // A command the editor left on the CAD's command line is cleared before
  // the CAD is told the dialog closed.
  TellCadDialogClosed(BusHandle(), kCMCodeClosed);
  e->accept();
  emit Closed();
}

void TFormGenCM::TakePendingEditCM() {
  // A cell's editor ends as when the focus leaves it: its text is the cell's.
  if (XStringGridParc) XStringGridParc->ForceToStopCellEditing();
  // A panel field still being typed ends its step as well.
  if (OptPanel) OptPanel->EndPanelVisit();
}

void TFormGenCM::OpenClick() {
  if (ProcessRunning) return;
  ui::HideColorHint();
  TakePendingEditCM();
  if (FEditor->AskSaveChanges(true) == mrCancel) return;
  const TCMOpenProposal p =
      CMOpenProposal(FEditor->CurFileCM(), FEditor->CMInitialDir, FLayout.lastOpenFile, FEditor->WorkFileOfDrawingCM());
  QString f;
  if (OpenDialog) {
    f = OpenDialog(p.dir);
  } else {
    const QStringList filters{CMText(6844, "Toate fişierele CM cunoscute (*.CMxml *.CMxmz)"),
                              CMText(6841, "Fişier cadastre multiple") + QStringLiteral(" (*.CMxml)"),
                              CMText(6847, "Fişier cadastre multiple comprimat") + QStringLiteral(" (*.CMxmz)")};
    QFileDialog dlg(this, CMText(6843, "Alegeţi fişierul cu cadastrele multiple"), p.dir);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilters(filters);
    dlg.selectNameFilter(filters.value(CMOpenFilterIndex(FLayout.cmLastOpenFilterIdx, p.file) - 1));
    if (!p.file.isEmpty()) dlg.selectFile(p.file);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
      f = dlg.selectedFiles().first();
      FLayout.cmLastOpenFilterIdx = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
    }
  }
  if (f.isEmpty()) return;
  FLayout.lastOpenFile = f;
  SetOptPanelOpen(false, false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool opened = FEditor->OpenFileCM(f);
  QApplication::restoreOverrideCursor();
  if (opened) WorkFileOpenedCM();
  UpdateCommandStates();
}

void TFormGenCM::SaveClick() {
  if (ProcessRunning) return;
  ui::HideColorHint();
  TakePendingEditCM();
  FEditor->SaveCM(false);
}

void TFormGenCM::SaveAsClick() {
  if (ProcessRunning) return;
  ui::HideColorHint();
  TakePendingEditCM();
  FEditor->SaveCM(true);
}

void TFormGenCM::CloseFileClick() {
  if (ProcessRunning) return;
  ui::HideColorHint();
  TakePendingEditCM();
  if (FEditor->CloseOpenFile()) ClearSortMarksCM();
}

void TFormGenCM::PlaceClick(TCMWindowPlacement::TButton b, bool down) {
  ui::HideColorHint();
  const QScreen* s = screen();
  if (!s) return;
  const QRect r = FPlacement.Toggle(b, down, geometry(), s->geometry(), s->availableGeometry());
  ToolButtonSetWinLeft->setChecked(FPlacement.Down(TCMWindowPlacement::wpLeft));
  ToolButtonSetWinRight->setChecked(FPlacement.Down(TCMWindowPlacement::wpRight));
  ToolButtonStayOnTop->setChecked(FPlacement.Down(TCMWindowPlacement::wpFront));
  const auto hint = [](bool d, const QString& up) { return d ? CMText(6845, "Revenire la poziţia iniţială") : up; };
  ToolButtonSetWinLeft->setToolTip(hint(ToolButtonSetWinLeft->isChecked(),
                                        CMText(6811, "Poziţionează fereastra în partea stângă a ecranului")));
  ToolButtonSetWinRight->setToolTip(hint(ToolButtonSetWinRight->isChecked(),
                                         CMText(6813, "Poziţionează fereastra în partea dreaptă a ecranului")));
  ToolButtonStayOnTop->setToolTip(ToolButtonStayOnTop->isChecked()
                                      ? CMText(6846, "Revenire la vizualizare normală")
                                      : CMText(6815, "Menţine fereastra în faţă"));
  if (b == TCMWindowPlacement::wpFront) {
    setWindowFlag(Qt::WindowStaysOnTopHint, down);
    show();
  }
  if (!r.isNull()) setGeometry(r);
}

void TFormGenCM::ReleasePlacement(bool buttonsEnabled) {
  FPlacement.Release();
  for (QToolButton* b : {ToolButtonSetWinLeft, ToolButtonSetWinRight, ToolButtonStayOnTop}) {
    b->setChecked(false);
    b->setEnabled(buttonsEnabled);
  }
}

int RunGenCM(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TCMEditorFiles files;
  files.iniFile = paths.iniFileName;
  files.optFile = paths.caleProg + QLatin1String(kFileOptVUD);
  files.exchFile = paths.exchFileName;
  files.lspFile = paths.entitiesLspFileName;
  files.exePath = QCoreApplication::applicationFilePath();
  files.appName = QCoreApplication::applicationName();
  if (!ObjSiruta().IsLoaded()) LoadVocabRegisters(paths.caleProg);
  TFormGenCM form(files, values.code.toUpper(), values.cmdFile);
  SetCadLinkMainWindow(form.BusHandle());
  frame::ShowEditorUntilClosed(form, QStringLiteral("TFormGenCM"));
  return 0;
}

void TFormGenCM::LockColDescClick(bool locked) {
  // No lock while a check or batch runs; the unlocking that commands do
  // before their work (a check's button too, while its run stops) goes on.
  if (locked && IsBusyCM()) {
    const QSignalBlocker quiet(ToolButtonLockColDesc);
    ToolButtonLockColDesc->setChecked(false);
    return;
  }
  ui::HideColorHint();
  SetOptPanelOpen(false, false);
  XStringGridParc->ForceToStopCellEditing();
  SetDescColsLockedCM(*FStore, locked, FEditor->ColsAdrEnabled());
  XStringGridParc->viewport()->update();
  OptCmds->UpdateDescButtonsCM();
  UpdateReplaceStrEnabled();
}

void TFormGenCM::UpdateReplaceStrEnabled() {
  const bool on = !ToolButtonLockColDesc || !ToolButtonLockColDesc->isChecked();
  if (auto* b = findChild<QToolButton*>(QStringLiteral("ToolButtonReplaceStr"))) b->setEnabled(on);
  if (auto* a = findChild<QAction*>(QStringLiteral("ReplaceStr"))) a->setEnabled(on);
  if (!on) CloseFormReplaceStr();
}

void TFormGenCM::DelTypeImobClick() {
  if (!CommandFrame()) return;
  QStringList kinds;
  for (int k = 0; k < kCMDelKindCount; ++k) kinds << CMDelKindText(k);
  int idx = -1;
  if (ui::DlgSelItemFromArray(this, font().family(), CMText(6852, "criteriul de ştergere"),
                              CMText(6853, "Ştergeţi din tabel:"), kinds, {}, idx) != 1 ||
      idx < 0)
    return;
  // The description columns are unlocked first.
  if (ToolButtonLockColDesc->isChecked()) ToolButtonLockColDesc->setChecked(false);
  if (DelRowsByTypeCM(*FStore, idx, FProgressFileCM.get(), XStringGridParc->Col()) > 0) {
    UpdateTitle();
    OptPanel->SetWorkNr(QString::number(FEditor->CountWorks()));
  }
}

void TCMCadExchange::SendToCadCM(const QString& cmd) {
  if (!W.CadSenderCM()) W.CadSenderCM() = std::make_unique<TSendCadCmd>(W.BusHandle());
  W.CadSenderCM()->WinCadBringToTop();
  W.CadSenderCM()->AddCmd(cmd);
  W.CadSenderCM()->Execute();
}

bool TFormGenCM::LoadDataFromCad() {
  const QStringList lines = std::exchange(FCadLines, {});
  if (lines.isEmpty()) return false;
  if (FCadStart.documentMode) {
    // A work document from another editor window.
    if (FEditor->OpenDocumentAsUntitled(FEditor->ExchangeBytes())) {
      FEditor->CMInitialDir = QFileInfo(FLayout.lastOpenFile).path();
      OptPanel->SetWorkNr(QString::number(FEditor->CountWorks()));
    }
    return false;
  }
  if (FCadStart.announced > 0)
    FEditor->ShowHint(CMText(6898, "Încarcă ") + QString::number(FCadStart.announced) +
                      CMText(6899, " imobile în tabel ..."));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ProcessRunning = true;
  TMemRowStore fresh(kCadMultiColCount, 1);
  TCMRecordDefaults d;
  d.roundCoo = RoundCoo;
  d.nrZecCoo = NrZecCoo;
  TCMRecordsRead res = ReadCadRecordsCM(lines, fresh, d);
  ProcessRunning = false;
  QApplication::restoreOverrideCursor();
  if (res.refusedMsg) ShowMsgVUD(res.refusedMsg);
  if (!res.Any()) return false;
  // Sorted by the work numbers when the automatic sort is on.
  std::function<std::vector<int>(const TWorkRowStore&)> order;
  if (ToolButtonAutoSortParc->isChecked())
    order = [](const TWorkRowStore& r) { return SortedRowOrder(r, wcIdTeren, CMColSortKind, true, false); };
  FEditor->TakeCadRecords(fresh, res, order);
  OptPanel->SetSourceDrawing(FCadStart.drawingFile);
  OptPanel->SetWorkNr(QString::number(FEditor->CountWorks()));
  for (const QPoint& c : res.inflateFailed) {
    XStringGridParc->SetCol(c.x());
    XStringGridParc->SetRow(c.y());
    ShowMsgVUD(2752);
  }
  // The rows whose description did not inflate or read are asked about.
  FEditor->EndCadRecords(res);
  ui::HideColorHint();
  XStringGridParc->SetSelection({wcIdTeren, XStringGridParc->FixedRows(), wcIdTeren, XStringGridParc->FixedRows()});
  XStringGridParc->SetCol(wcIdTeren);
  XStringGridParc->SetRow(XStringGridParc->FixedRows());
  const int cur = RoundCoo ? NrZecCoo : -1;
  if (FEditor->CountWorks() > 0 && res.info.FixNrZecCoo >= 0 && cur >= 0 && cur < res.info.FixNrZecCoo)
    ShowWarningVUD(590, QString::number(res.info.FixNrZecCoo), QString::number(cur));
  return true;
}

qint64 TFormGenCM::WMCopyData(const CopyDataMessage& m) {
  TCMCopyState st;
  st.fileName = FEditor->CurFileCM();
  st.modified = FEditor->Modified();
  st.fileExists = !st.fileName.isEmpty() && QFileInfo::exists(st.fileName);
  const TCMCopyAction a = CMClassifyCopyData(m.code, m.text, st);
  // An answer set aside: said in the batch window and on stderr (once while
  // the same window repeats it).
  const auto sayIgnored = [this](const QString& why) {
    if (!CMSayOnce(FIgnoredAnswerSaid, why)) return;
    BatchReportLineCM(QStringLiteral("     ") + why);
    std::fprintf(stderr, "%s\n", qPrintable(why));
  };
  switch (a.kind) {
    case ckDone: {
      CadX->FEntAreDrawn = false;
      const TCMDrawAnswerTaken t = FEditor->TakeDrawAnswer(OptPanel->SourceDrawing(), GenValueOptVUD.OptCadMulti.PozAutoEti);
      if (t.Read && !t.Refused && t.Applied.dwgChanged) OptPanel->SetSourceDrawing(t.DwgFile);
      raise();
      activateWindow();
      break;
    }
    case ckPolySaved:
      // The polyline goes to the row that asked for it, wherever it is now.
      if (FEditor->TakePolySaved(std::exchange(CadX->FPolyRequest, {}))) XStringGridParc->viewport()->update();
      raise();
      activateWindow();
      break;
    case ckDeleted: {
      // The rows the request named, not the ones selected since.
      const TGridRect sel = XStringGridParc->SelRect();
      const bool asked = CadX->FDelRequestTop >= 0;
      FEditor->TakeDeletedAnswer(asked ? CadX->FDelRequestTop : sel.Top, asked ? CadX->FDelRequestBottom : sel.Bottom);
      CadX->FDelRequestTop = CadX->FDelRequestBottom = -1;
      raise();
      activateWindow();
      break;
    }
    case ckCfgSaved:
    case ckCfgLoaded:
    case ckCmdCancel: NoteCadReply(m.text); break;
    case ckFileSaved: {
      QString why;
      if (!CadBatches->FSavedAnswers.Take(m.sender, a.request, &why)) {
        sayIgnored(why);
        break;
      }
      CadBatches->FFileSavedReply = true;
      const QString lsp = CMEntitiesLspFile(FEditor->Files());
      if (QFileInfo::exists(lsp)) QFile::remove(lsp);
      break;
    }
    case ckFileClosed: {
      QString why;
      if (TakeFileClosedCM(CadBatches->FClosedAnswers, m.sender, a.request, CadBatches->FFileSavedReply, &why))
        CadBatches->FFileClosedReply = true;
      else sayIgnored(why);
      break;
    }
    case ckAskModified:
      // Bounded: a peer that does not answer costs at most the bus's limit.
      if (a.sendModified) SendCopyDataText(st.fileName, kCMCodeIsModified, m.sender, BusHandle());
      break;
    case ckSelectCell: SelectGridCellCM(a.col, a.row); break;
    case ckFileLoaded: FNewFileIsLoaded = true; break;
    case ckFormActive: FNewMainFormIsActive = true; break;
    default: break;
  }
  return qint64(a.result);
}

void TCMOptionsPanel::ComboBoxTipOperCadChange() {
  if (FFilling || FUndoing) return;
  const int first = CMFirstPropOfOper(GetTipOperCadFromCombo(*ComboBoxTipOperCad));
  if (first >= 0) ComboBoxTipPrimImob->setCurrentIndex(first);
}

}  // namespace plovit::cadastre::gui
