#include "FrmGenCP.h"
#include "CPWorkBar.h"
#include "FiltruAutAct.h"
#include "WindowActivation.h"
#include "ToolPictures.h"
#include "FloorWidget.h"

#include <algorithm>
#include <set>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include "FormRapAtrib.h"
#include "DlgTextsVUD.h"
#include "CodesVUD.h"
#include "CooRows.h"
#include "FormInfoSupl.h"
#include "FormMsgIniGE.h"
#include "FormDrawImobPIT.h"
#include "ShellOpen.h"
#include "MsgVUD.h"
#include "FrameImob.h"
#include "FrameActe.h"
#include "ProgressBarProc.h"
#include "FramePers.h"
#include "Imobil.h"
#include "SirutaVUD.h"
#include "XStringGrid.h"
#include "CellEditor.h"
#include "FrameImobCoo.h"
#include "FrameViewPnt.h"
#include "Draw2D.h"
#include "WinFctSys.h"
#include "ScreenProvider.h"
#include "FormOptVUD.h"
#include "PlovCfgFile.h"
#include "CadWindow.h"
#include "FormCfgPlov.h"
#include "FormAboutBox.h"
#include "FctStr.h"
#include "FrmDlgSelItem.h"
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <utility>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>
#include <QVBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>
#include <cstdio>

#include "CadCmdSender.h"
#include "CommandTable.h"
#include "CoordixLib.h"
#include "FisUtilDlg.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "WindowFrame.h"
#include "FormCheckTabCP.h"
#include "GenCPLang.h"
#include "HintWindows.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "ProgramPaths.h"
#include "RecentFiles.h"
#include "RunMainForm.h"
#include "RegLucr.h"
#include "RegLucrMenu.h"

namespace plovit::cadastre::gui {

// ------------------------------------------------------------- the property frame

TImobile& TCPFrameImobSeam::Imobile() { return FFrame->Imobile(); }

void TCPFrameImobSeam::LoadImobileInTreeView() {
  FFrame->LoadImobileInTreeView();
  FFrame->SetTreeViewToIni();
  FFrame->SetImobileMinMax();
}

void TCPFrameImobSeam::ClearAll() {
  FFrame->ClearAll();
  FFrame->SetTreeViewToIni();
  FFrame->SetImobileMinMax();
}

// The answers land where the coordinates panel asked for them (it knows the
// parcel and the land row); it reads the exchange file of the process.
bool TCPFrameImobSeam::LoadPolyFromTmpFile(const QString& exchFile) {
  SetCooExchangeFile(exchFile);
  return FFrame->FrameImobCoo1->Ctl().LoadPolyFromTmpFile();
}

bool TCPFrameImobSeam::LoadAreaFromTmpFile(const QString& exchFile) {
  SetCooExchangeFile(exchFile);
  return FFrame->FrameImobCoo1->Ctl().LoadAreaFromTmpFile();
}

void TCPFrameImobSeam::SetOperType(int type) { FFrame->SetOperType(int8_t(type)); }
void TCPFrameImobSeam::SetLotIniAlip(bool value) { FFrame->SetLotIniAlip(value); }
bool TCPFrameImobSeam::GetModificat() const { return FFrame->Modificat(); }
void TCPFrameImobSeam::SetModificat(bool value) { FFrame->SetModificat(value); }
bool TCPFrameImobSeam::ValidateProperties() {
  bool areaFault = false;
  return FFrame->IsValidDate(false, areaFault);
}

// ------------------------------------------------------------- the window

namespace {

QString T(int line, const char* romanian) { return CPText(line, QString::fromUtf8(romanian)); }

// A box whose panels scroll up and down when the window is lower than they
// need and which is never made narrower than they are with the scroll bar
// beside them: they never scroll sideways.
class TColumnScrollBox : public QScrollArea {
 public:
  TColumnScrollBox() {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
  }
  QSize minimumSizeHint() const override {
    const int w = widget() ? widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() : 0;
    return {w, QScrollArea::minimumSizeHint().height()};
  }
  // Its panels' least width changed (a panel in them folded or unfolded):
  // the layout around the box learns it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
  }
  // As wide as its panels ask to be, with the scroll bar beside them.
  QSize sizeHint() const override {
    const int w = widget() ? std::max(widget()->sizeHint().width(), widget()->minimumSizeHint().width()) +
                                 verticalScrollBar()->sizeHint().width()
                           : 0;
    return {w, QScrollArea::sizeHint().height()};
  }
};

QLabel* OptLabel(const QString& text, QWidget* buddy) {
  auto* l = new QLabel(text);
  l->setBuddy(buddy);
  return l;
}

}  // namespace

TFormGenCP::TFormGenCP(const TCPEditorFiles& files, const QString& code, const QString& cmdFile,
                       const QString& drawing, QWidget* parent)
    : QMainWindow(parent), FCode(code), FCmdFile(cmdFile), FDrawing(drawing) {
  setObjectName(QStringLiteral("FormGenCP"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The common dialogs (pick lists, questions, find) in Romanian.
  InitDlgTextsVUD();
  BuildControls();
  SetCooExchangeFile(files.exchFile);
  FSeam = std::make_unique<TCPFrameImobSeam>(FrameImob1);
  FDoc = std::make_unique<TWorkDocument>(TWorkKind::Documentation);
  FEditor = std::make_unique<TCPEditor>(files, FSeam.get(), *FDoc);
  // The property frame: its layout keys in the window's section, the 2D view
  // of the left panel as its view, the configuration of its dialogs.
  FPlovCfgFile = std::make_unique<frame::TPlovCfgFile>(files.progDir);
  if (!files.cfgFile.isEmpty() && QFileInfo::exists(files.cfgFile)) FPlovCfgFile->ReadCfgFromFile(files.cfgFile);
  InitFontsCP();
  FrameImob1->ReadIniFileGen(files.iniFile, QString::fromUtf16(kFormGenCPSection), false, 100, 100, 0);
  // A county chosen in a property's address: the county of the deeds'
  // dialog.
  FrameImob1->InitFrame(false, false, FrameViewPnt1, nullptr, [this](const QString& numeJud) {
    if (!numeJud.isEmpty() && FrameActe1) FrameActe1->FNumeJud = numeJud;
  });
  FrameImob1->SetCfgFile(FPlovCfgFile.get());
  FrameImob1->SetGenValueOptVUD(FEditor->Options());
  FrameImob1->ShowInventoryButton(true);
  // The 2D view on the background colour of the options.
  FrameViewPnt1->Draw2D1->SetColor(TColor(FEditor->Options().CulBkgDraw));
  // The holders without the address and scan-file columns.
  // Before a person is edited: the county and SIRUTA of the first
  // property's address, when it is valid, as the dialog's defaults.
  FramePers1->InitFrame(false, false, -1, 0, [this] {
    const TImobile& im = FrameImob1->Imobile();
    if (im.Count() == 0 || !im.GetImobil(0) || !im.GetImobil(0)->FAddress.IsValid()) return;
    const int32_t siruta = im.GetImobil(0)->FAddress.Siruta();
    FramePers1->SetDefaultJudSiruta(ObjSiruta().GetIndexJudet(siruta), siruta);
  });
  // The deeds without the scanned-file column.
  FrameActe1->InitFrame(0);
  // An edit becomes a step of the documentation's history as the frame that
  // made it tells it: its commands (marked modified), the end of an edit in
  // one of its cells. A property's value merges by the cell that has the
  // focus as it is changed, a holder's or deed's cell by the cell edited.
  FramePers1->OnModified = [this] { PostRecordEdits(TCPEditor::epHolders, QString()); };
  FrameActe1->OnModified = [this] { PostRecordEdits(TCPEditor::epDeeds, QString()); };
  FrameImob1->Ctl().OnModified = [this] { PostRecordEdits(TCPEditor::epProperties, EditKey()); };
  WatchCellEdits(FramePers1->XStringGridPers, TCPEditor::epHolders);
  WatchCellEdits(FrameActe1->XStringGridActe, TCPEditor::epDeeds);
  // Five whole rows stay in view in each table: the panels around the
  // tables scroll first.
  for (TXStringGrid* g : {FramePers1->XStringGridPers, FrameActe1->XStringGridActe, FrameImob1->FrameImobCoo1->XStringGridCoo,
                          FrameImob1->XStringGridTeren, FrameImob1->XStringGridConstr})
    g->SetMinWholeRows(5);
  // The window back from a dialog (of a frame, opened by a click in a grid):
  // what the dialog changed is a step of its own, and a record held while it
  // was open is made.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
    if (w && w == windowHandle()) PostRecordEdits(TCPEditor::epHolders | TCPEditor::epDeeds, QString());
  });
  ItemSavePdf->setChecked(FEditor->SavePdfPAD);
  FEditor->DrawingFile = drawing;
  FEditor->CaptionChanged = [this](const QString& c) {
    setWindowTitle(c);
    if (FBus) FBus->SetTitle(c);
  };
  FEditor->DataChanged = [this] { ShowData(); };
  FEditor->ClearCheckMsgs = [this] {
    if (FFormCheckTabCP) FFormCheckTabCP->ClearAllMsg();
  };
  // The header field a refused command needs: the surveyor's fields point
  // at the options that fill them, the work number takes the focus, the
  // operation list drops down.
  FEditor->WorkDataRefused = [this](int msg) {
    const auto pointAt = [](QWidget* w) {
      if (GMutaMouse && w->isVisible()) QCursor::setPos(w->mapToGlobal(w->rect().center()));
    };
    switch (msg) {
      case 7:
      case 8:
        (msg == 7 ? EditNumePrenumeAut : EditSerNrAut)->selectAll();
        pointAt(ToolButtonOptVUD);
        break;
      case 24:
        EditNrLucr->selectAll();
        EditNrLucr->setFocus();
        pointAt(EditNrLucr);
        break;
      case 18:
        ComboBoxTipOperCad->setFocus();
        if (ComboBoxTipOperCad->isVisible()) ComboBoxTipOperCad->showPopup();
        break;
      default: break;
    }
  };
  ConnectSaveProgress();
  // A check run of the window or of the save holds every command.
  FEditor->ExtraBusy = [this] {
    return FSaveRunning || (ButtonValidAll && !ButtonValidAll->isEnabled()) ||
           (FFormCheckTabCP && FFormCheckTabCP->IsCheckStarted());
  };
  FEditor->ChooseSaveFile = [this](const QString& dir, const QString& proposed) {
    if (SaveDialog) return SaveDialog(dir, proposed);
    return QFileDialog::getSaveFileName(this, T(cplSaveTitle, "Salvaţi fişierul CPxml"),
                                        QDir(dir).filePath(proposed), T(cplFileFilter, "Fişiere CPxml (*.cpxml)"),
                                        nullptr, QFileDialog::DontUseNativeDialog);
  };
  setWindowTitle(FEditor->Caption());
  BuildMenus();
  FLayout = FEditor->ReadLayout(ui::FormDpi(this));
  ApplyLayout(FLayout);
  // The register associated with the process.
  {
    QString reg;
    bool useAtSave = false;
    if (QFileInfo::exists(files.optFile)) {
      const TIniFis ini(files.optFile, true);
      // The deed-authority filters of an older version, offered for taking
      // over at the first activation and in the filters' window.
      CheckOldGridFilterAutAct(&ini);
      reg = ini.ReadString(QStringLiteral("VUD RE options"), QStringLiteral("FileRegLucr"), QString());
      useAtSave = ini.ReadBool(QStringLiteral("VUD RE options"), QStringLiteral("UseAtSaveLucr"), false);
      FEditor->BazaDwgPIT = ini.ReadString(QStringLiteral("VUD CP options"), QStringLiteral("BazaDwgPIT"), QString());
    }
    SetRegLucrFileMenu(ItemRegOpen, ItemRegExplorer, reg);
    ItemUseAtSaveLucr->setChecked(useAtSave);
  }
  FBus = BusWindow::Register(QStringLiteral("TFormGenCP"), windowTitle());
  if (FBus) {
    FBus->SetHandler([this](const CopyDataMessage& m) { return OnCopyData(m); });
    // Another instance handed its file over: this window comes to the front.
    FBus->SetActivateHandler([this] {
      showNormal();
      raise();
      activateWindow();
    });
  }
  ui::CreateColorHintWindow(this);
  ShowData();
  // Disabled until the first activation has loaded the documentation.
  PanelStg->setEnabled(false);
  PanelDre->setEnabled(false);
  ui::GiveToolButtonsPictures(this);
}

void TFormGenCP::InitFontsCP() {
  const frame::TIniFonts& fonts = frame::IniFonts();
  // The window font on the window, and with it on the titles of the
  // operation and work data bars.
  QFont w = font();
  fonts.SetFontToWin(w);
  setFont(w);
  // The work data bar's captions and the kind of its date in the options
  // font, its fields in the window's.
  QFont o = font();
  fonts.SetFontToOpt(o);
  for (QLabel* l : PanelAllOpt->findChildren<QLabel*>()) l->setFont(o);
  ComboTxtColTipData->setFont(o);
  // The note a point under the options font, in italic.
  QFont n = o;
  if (n.pointSize() > 1) n.setPointSize(n.pointSize() - 1);
  n.setItalic(true);
  LabelOperNote->setFont(n);
  FrameImob1->InitFonts();
  FrameViewPnt1->InitFonts();
}

void TFormGenCP::SetScreenFontsCP() {
  frame::IniFonts().SetScreenFontsAt(ui::FormDpi(this));
}

// The save's report in the message list and its files counted on the bar
// of the button row.
void TFormGenCP::ConnectSaveProgress() {
  // The full save tells the clearing of the old outputs in the message list.
  FEditor->OldFilesClearing = [this] {
    if (!FFormCheckTabCP) return;
    QTreeWidgetItem* line =
        FFormCheckTabCP->AddLineTextMsg(T(8442, "Şterge fişierele vechi ..."), false, false, false);
    if (line) FFormCheckTabCP->Tree()->scrollToItem(line);
    FFormCheckTabCP->AddLineTextMsg(QString(), false, false, false);
  };
  // The files of a save counted on the bar of the button row.
  FEditor->ProgressInit = [this](int count) {
    ProgressBarProcOper->show();
    // No count (the signing): the bar runs its marquee.
    if (count <= 0)
      ProgressBarProcOper->Circular(true, false);
    else
      ProgressBarProcOper->InitProces(quint32(count), 0, false);
  };
  FEditor->ProgressStep = [this] { ProgressBarProcOper->CresteProces(); };
  FEditor->ProgressEnd = [this] {
    ProgressBarProcOper->GoToFinalProces();
    ProgressBarProcOper->hide();
  };
}

TFormGenCP::~TFormGenCP() {
  if (FramePers1) FramePers1->OnModified = nullptr;
  if (FrameActe1) FrameActe1->OnModified = nullptr;
  if (FrameImob1) FrameImob1->Ctl().OnModified = nullptr;
  if (FrameImob1) FrameImob1->DoneFrame();
  ui::FreeColorHintWindow();
  FEditor.reset();
}

void TFormGenCP::BuildControls() {
  // The window's client scrolls when the screen is smaller than what its
  // controls need: the window never has to be made smaller than its contents.
  // The button bar lies under the scrolling part, across the window, so that
  // its buttons are in view however small the screen or large its scale.
  auto* window = new QWidget(this);
  window->setObjectName(QStringLiteral("PanelWindow"));
  auto* windowLay = new QVBoxLayout(window);
  windowLay->setContentsMargins(0, 0, 0, 0);
  windowLay->setSpacing(0);
  auto* scroll = new QScrollArea(window);
  scroll->setObjectName(QStringLiteral("ScrollBoxClient"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  windowLay->addWidget(scroll, 1);
  setCentralWidget(window);
  auto* central = new QWidget;
  central->setObjectName(QStringLiteral("PanelClient"));
  scroll->setWidget(central);
  auto* top = new QVBoxLayout(central);
  top->setContentsMargins(4, 4, 4, 4);
  SplitterVert = new QSplitter(Qt::Horizontal, central);
  SplitterVert->setObjectName(QStringLiteral("SplitterVert"));
  SplitterVert->setChildrenCollapsible(false);
  top->addWidget(SplitterVert);
  BuildLeftPanelCP();

  // The right panel: work data bar, property frame, buttons.
  PanelDre = new ui::TFloorWidget;
  PanelDre->setObjectName(QStringLiteral("PanelDre"));
  ui::SetFloorWidth(PanelDre, 603);
  auto* right = new QVBoxLayout(PanelDre);
  right->setContentsMargins(0, 0, 0, 0);
  TCPWorkBar* optBar = BuildWorkBarCP(right);
  PanelAllOpt = optBar;
  PanelFrameImob = new QWidget;
  PanelFrameImob->setObjectName(QStringLiteral("PanelFrameImob"));
  auto* frameLay = new QVBoxLayout(PanelFrameImob);
  frameLay->setContentsMargins(0, 0, 0, 0);
  FrameImob1 = new TFrameImob(PanelFrameImob);
  FrameImob1->setObjectName(QStringLiteral("FrameImob1"));
  frameLay->addWidget(FrameImob1);
  TreeViewImobParc = FrameImob1->TreeViewImobParc;
  TreeViewImobParc->setAcceptDrops(true);
  TreeViewImobParc->viewport()->setAcceptDrops(true);
  TreeViewImobParc->viewport()->installEventFilter(this);
  // The property frame over the bottom docking panel (hidden until the check
  // window docks there).
  auto* bottomSplit = new QSplitter(Qt::Vertical);
  bottomSplit->setObjectName(QStringLiteral("SplitterBottomChk"));
  bottomSplit->setChildrenCollapsible(false);
  // The property frame scrolls within its share when the pane under it takes
  // room, so that the client never grows taller than the window for the pane.
  auto* frameScroll = new TColumnScrollBox;
  frameScroll->setObjectName(QStringLiteral("ScrollBoxFrameImob"));
  frameScroll->setWidget(PanelFrameImob);
  bottomSplit->addWidget(frameScroll);
  right->addWidget(bottomSplit, 1);
  QWidget* btns = BuildButtonBarCP(optBar);
  PanelBottomChk = new ui::TFloorWidget;
  PanelBottomChk->setObjectName(QStringLiteral("PanelBottomChk"));
  ui::SetFloorHeight(PanelBottomChk, kCPBottomPanelMinHeight);
  bottomSplit->addWidget(PanelBottomChk);
  bottomSplit->setStretchFactor(0, 1);
  bottomSplit->installEventFilter(this);
  btns->layout()->setContentsMargins(4, 0, 4, 4);
  windowLay->addWidget(btns);
  SplitterVert->addWidget(PanelDre);
  SplitterVert->setStretchFactor(2, 1);
  PanelRightChk = new QWidget;
  PanelRightChk->setObjectName(QStringLiteral("PanelRightChk"));
  SplitterVert->addWidget(PanelRightChk);
  SplitterVert->handle(1)->setObjectName(QStringLiteral("SplitterLeftChk"));
  SplitterVert->handle(3)->setObjectName(QStringLiteral("SplitterRightChk"));
  for (QWidget* p : {PanelLeftChk, PanelRightChk, PanelBottomChk}) {
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    p->hide();
  }
  ConnectControlsCP();
}

// The left panel: operation type, holders, deeds, the 2D view.
void TFormGenCP::BuildLeftPanelCP() {
  PanelStg = new ui::TFloorWidget;
  PanelStg->setObjectName(QStringLiteral("PanelStg"));
  ui::SetFloorWidth(PanelStg, 240);
  // Its panels scroll in the window's height when it is too low for their
  // tables' rows.
  auto* stgLay = new QVBoxLayout(PanelStg);
  stgLay->setContentsMargins(0, 0, 0, 0);
  auto* column = new TColumnScrollBox;
  column->setObjectName(QStringLiteral("ScrollBoxStg"));
  column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A click on a control of the column that takes no focus leaves it where it was.
  column->setFocusPolicy(Qt::NoFocus);
  stgLay->addWidget(column);
  auto* columnPanel = new QWidget;
  columnPanel->setObjectName(QStringLiteral("PanelStgColumn"));
  column->setWidget(columnPanel);
  auto* left = new QVBoxLayout(columnPanel);
  left->setContentsMargins(0, 0, 0, 0);
  auto* oper = new QGroupBox(T(cplTipOper, "Tip operaţiune cadastrală"));
  oper->setObjectName(QStringLiteral("PanelTipOperCad"));
  PanelTipOperCad = oper;
  auto* operLay = new QVBoxLayout(oper);
  // The list as wide as its longest operation; narrow margins beside it
  // leave the right panel its width on a small screen.
  {
    const QMargins m = operLay->contentsMargins();
    operLay->setContentsMargins(2, m.top(), 2, m.bottom());
  }
  ComboBoxTipOperCad = new QComboBox;
  ComboBoxTipOperCad->setObjectName(QStringLiteral("ComboBoxTipOperCad"));
  ComboBoxTipOperCad->addItems(CPOperTypeCaptions());
  ComboBoxTipOperCad->setCurrentIndex(-1);
  CheckBoxLotIniAlip = new QCheckBox(T(cplLotIniAlip, "Loturile iniţiale sunt alipite"));
  CheckBoxLotIniAlip->setObjectName(QStringLiteral("CheckBoxLotIniAlip"));
  CheckBoxLotIniAlip->setChecked(true);
  LabelOperNote = new QLabel(T(cplOperNote, "Notă: Această operaţiune nu este tratată de acest program."));
  LabelOperNote->setObjectName(QStringLiteral("LabelOperNote"));
  LabelOperNote->setWordWrap(true);
  LabelOperNote->hide();
  operLay->addWidget(ComboBoxTipOperCad);
  operLay->addWidget(CheckBoxLotIniAlip);
  operLay->addWidget(LabelOperNote);
  left->addWidget(oper);
  SplitterOrizPers = new QSplitter(Qt::Vertical);
  SplitterOrizPers->setObjectName(QStringLiteral("SplitterOrizPers"));
  SplitterOrizPers->setChildrenCollapsible(false);
  // The holders: the persons frame, each person edited in its dialog.
  FramePers1 = new TFramePers;
  FramePers1->setObjectName(QStringLiteral("FramePers1"));
  PanelPers = FramePers1;
  // The deeds: the deeds frame without the scanned-file column, each deed
  // edited in place or in its dialog.
  auto* acteBox = new ui::TFloorWidget;
  acteBox->setObjectName(QStringLiteral("PanelActe"));
  PanelActe = acteBox;
  ui::SetFloorHeight(acteBox, 138);
  auto* acteLay = new QVBoxLayout(acteBox);
  acteLay->setContentsMargins(0, 0, 0, 0);
  FrameActe1 = new TFrameActe;
  FrameActe1->setObjectName(QStringLiteral("FrameActe1"));
  // The deeds' check box does not hold the column wide: in a narrow column
  // the frame puts it under the deeds' buttons (the holders' frame keeps the
  // column wider than its caption).
  FrameActe1->CheckBoxAccNoData->setMinimumWidth(1);
  acteLay->addWidget(FrameActe1);
  SplitterOrizPers->addWidget(FramePers1);
  SplitterOrizPers->addWidget(acteBox);
  // The 2D view of the properties under the deeds, in its panel.
  auto* viz = new QWidget;
  viz->setObjectName(QStringLiteral("PanelVizParc"));
  auto* vizLay = new QVBoxLayout(viz);
  vizLay->setContentsMargins(0, 0, 0, 0);
  FrameViewPnt1 = new TFrameViewPnt;
  FrameViewPnt1->setObjectName(QStringLiteral("FrameViewPnt1"));
  FrameViewPnt1->setMinimumHeight(120);
  vizLay->addWidget(FrameViewPnt1);
  SplitterOrizPers->addWidget(viz);
  // The handle above the view is the deeds-and-view splitter.
  SplitterOrizPers->handle(2)->setObjectName(QStringLiteral("SplitterOrizView"));
  left->addWidget(SplitterOrizPers, 1);
  PanelStg->installEventFilter(this);
  PanelLeftChk = new QWidget;
  PanelLeftChk->setObjectName(QStringLiteral("PanelLeftChk"));
  SplitterVert->addWidget(PanelLeftChk);
  SplitterVert->addWidget(PanelStg);
}

// The work data bar at the top of the right panel: the authorised person,
// the work's number, date and scale, the supplementary information.
TCPWorkBar* TFormGenCP::BuildWorkBarCP(QVBoxLayout* right) {
  auto* opt = new TCPWorkBar(T(cplOptGen, "Opţiuni generale"));
  opt->setObjectName(QStringLiteral("PanelAllOpt"));
  QGridLayout* optLay = opt->Grid();
  optLay->setHorizontalSpacing(12);
  EditNumePrenumeAut = new QLineEdit;
  EditNumePrenumeAut->setObjectName(QStringLiteral("EditNumePrenumeAut"));
  EditNumePrenumeAut->setReadOnly(true);
  EditNumePrenumeAut->setMaxLength(40);
  EditSerNrAut = new QLineEdit;
  EditSerNrAut->setObjectName(QStringLiteral("EditSerNrAut"));
  EditSerNrAut->setReadOnly(true);
  EditSerNrAut->setMaxLength(20);
  EditNrLucr = new QLineEdit;
  EditNrLucr->setObjectName(QStringLiteral("EditNrLucr"));
  EditNrLucr->setMaxLength(16);
  ToolButtonMenuRegLucr = new QToolButton;
  ToolButtonMenuRegLucr->setObjectName(QStringLiteral("ToolButtonMenuRegLucr"));
  ToolButtonMenuRegLucr->setText(QStringLiteral("…"));
  ToolButtonMenuRegLucr->setToolTip(T(cplRegLucr, "Evidenţa lucrărilor din registrul de lucrări"));
  ToolButtonMenuRegLucr->setPopupMode(QToolButton::InstantPopup);
  ComboTxtColTipData = new QComboBox;
  ComboTxtColTipData->setObjectName(QStringLiteral("ComboTxtColTipData"));
  ComboTxtColTipData->addItems({T(cplDateKind0, "Dată lucrare"), T(cplDateKind1, "Dată provizorie")});
  DateTimePickerDataLucr = new QDateEdit;
  DateTimePickerDataLucr->setObjectName(QStringLiteral("DateTimePickerDataLucr"));
  DateTimePickerDataLucr->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  DateTimePickerDataLucr->setCalendarPopup(true);
  DateTimePickerDataLucr->setTimeSpec(Qt::LocalTime);
  EditRealScara = new QLineEdit;
  EditRealScara->setObjectName(QStringLiteral("EditRealScara"));
  auto* scaleValidator = new QDoubleValidator(1e-12, 3.4e38, 12, EditRealScara);
  scaleValidator->setLocale(QLocale::c());
  EditRealScara->setValidator(scaleValidator);
  auto* scalePanel = new QWidget;
  scalePanel->setObjectName(QStringLiteral("PanelScara"));
  auto* scaleLay = new QHBoxLayout(scalePanel);
  scaleLay->setContentsMargins(0, 0, 0, 0);
  scaleLay->addWidget(new QLabel(QStringLiteral("1:")));
  scaleLay->addWidget(EditRealScara, 1);
  SizeButtonInfoSuplLucr = new QPushButton(T(cplInfoSuplBtn, "Editează"));
  SizeButtonInfoSuplLucr->setObjectName(QStringLiteral("SizeButtonInfoSuplLucr"));
  opt->AddField(OptLabel(T(cplNumeAut, "Nume autorizat"), EditNumePrenumeAut), {EditNumePrenumeAut});
  opt->AddField(OptLabel(T(cplSerNrAut, "Serie şi număr autorizaţie"), EditSerNrAut), {EditSerNrAut});
  opt->AddField(OptLabel(T(cplNrLucr, "&Număr lucrare"), EditNrLucr), {EditNrLucr, ToolButtonMenuRegLucr});
  opt->AddField(ComboTxtColTipData, {DateTimePickerDataLucr});
  opt->AddField(OptLabel(T(cplScara, "&Scara"), EditRealScara), {scalePanel});
  opt->AddField(OptLabel(T(cplInfoSupl, "Informaţii suplimentare"), SizeButtonInfoSuplLucr), {SizeButtonInfoSuplLucr});
  optLay->setColumnStretch(0, 3);
  optLay->setColumnStretch(1, 2);
  optLay->setColumnStretch(2, 1);
  right->addWidget(opt);
  return opt;
}

// The button bar under the property frame (its option buttons go into the
// work data bar's last row).
QWidget* TFormGenCP::BuildButtonBarCP(TCPWorkBar* optBar) {
  auto* btns = new QWidget;
  btns->setObjectName(QStringLiteral("PanelAllBtn"));
  auto* btnLay = new QHBoxLayout(btns);
  btnLay->setContentsMargins(0, 4, 0, 0);
  ButtonHelp = new QPushButton(T(cplBtnHelp, "Ajutor"));
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  ButtonOpenCP = new QToolButton;
  ButtonOpenCP->setObjectName(QStringLiteral("ButtonOpenCP"));
  ButtonOpenCP->setText(T(cplBtnOpen, "Deschide fişier CP"));
  ButtonOpenCP->setPopupMode(QToolButton::MenuButtonPopup);
  ButtonSaveCP = new QToolButton;
  ButtonSaveCP->setObjectName(QStringLiteral("ButtonSaveCP"));
  ButtonSaveCP->setText(T(cplBtnSave, "Salvează fişiere"));
  ButtonSaveCP->setPopupMode(QToolButton::MenuButtonPopup);
  ButtonExit = new QPushButton(T(cplBtnExit, "Ieşire"));
  ButtonExit->setObjectName(QStringLiteral("ButtonExit"));
  for (QToolButton* b : {ButtonOpenCP, ButtonSaveCP}) {
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(ButtonHelp->sizeHint().height());
  }
  ButtonDrawPAD = new QToolButton;
  ButtonDrawPAD->setObjectName(QStringLiteral("ButtonDrawPAD"));
  ButtonDrawPAD->setText(T(cplBtnDrawPAD, "Desenează PAD"));
  ButtonDrawPAD->setPopupMode(QToolButton::MenuButtonPopup);
  ButtonDrawPAD->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ButtonDrawPAD->setMinimumHeight(ButtonHelp->sizeHint().height());
  PopupMenuDraw = new QMenu(this);
  PopupMenuDraw->setObjectName(QStringLiteral("PopupMenuDraw"));
  ItemDrawPlnsRel = PopupMenuDraw->addAction(T(cplMenuDrawPlnsRel, "Desenaţi planşă releveu"));
  ItemDrawParcTitl = PopupMenuDraw->addAction(T(cplMenuDrawParcTitl, "Desenaţi parcele şi text titulari"));
  ItemDrawPIT = PopupMenuDraw->addAction(T(cplMenuDrawPIT, "Desenaţi PIT"));
  PopupMenuDraw->addSeparator();
  ItemSavePdf = PopupMenuDraw->addAction(T(cplMenuSavePdf, "Se salvează fişierul PDF"));
  ItemSavePdf->setCheckable(true);
  PopupMenuDraw->addSeparator();
  ItemDrawGE = PopupMenuDraw->addAction(T(cplMenuDrawGE, "Desenaţi în Google Earth"));
  ItemSaveGE = PopupMenuDraw->addAction(T(cplMenuSaveGE, "Salvaţi în fişier Google Earth"));
  for (const auto& [a, name] : std::initializer_list<std::pair<QAction*, const char*>>{
           {ItemDrawPlnsRel, "DrawPlnsRel"}, {ItemDrawParcTitl, "DrawParcAndTitl"}, {ItemDrawPIT, "DrawPIT"},
           {ItemSavePdf, "SavePdf"}, {ItemDrawGE, "ImobDrawToGE"}, {ItemSaveGE, "ImobSaveToGE"}})
    a->setObjectName(QLatin1String(name));
  connect(PopupMenuDraw, &QMenu::aboutToShow, this, [this] {
    ItemDrawPlnsRel->setEnabled(CPOperTypeEffects(FEditor->OperType()).drawReleveuEnabled);
    // The parcels and the PIT need outlines to draw.
    const TImobile& im = FrameImob1->Imobile();
    const bool outlines = im.HasParcele() && im.HasPoints();
    ItemDrawParcTitl->setEnabled(outlines);
    ItemDrawPIT->setEnabled(outlines);
  });
  ButtonDrawPAD->setMenu(PopupMenuDraw);
  ToolButtonRapAtrib = new QToolButton;
  ToolButtonRapAtrib->setObjectName(QStringLiteral("ToolButtonRapAtrib"));
  ToolButtonRapAtrib->setText(T(cplBtnRapAtrib, "Raport atribute"));
  ToolButtonRapAtrib->setToolTip(CPHint(cplBtnRapAtrib, QStringLiteral("Generează raport verificare atribute")));
  ToolButtonRapAtrib->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ToolButtonRapAtrib->setMinimumHeight(ButtonHelp->sizeHint().height());
  ToolButtonCfgOpt = new QToolButton;
  ToolButtonCfgOpt->setObjectName(QStringLiteral("ToolButtonCfgOpt"));
  ToolButtonCfgOpt->setText(T(cplBtnCfgOpt, "Opţiuni"));
  ToolButtonCfgOpt->setToolTip(CPHint(cplBtnCfgOpt, QStringLiteral("Alegeţi opţiuni")));
  ToolButtonCfgOpt->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ToolButtonCfgOpt->setMinimumHeight(ButtonHelp->sizeHint().height());
  ToolButtonOptVUD = new QToolButton;
  ToolButtonOptVUD->setObjectName(QStringLiteral("ToolButtonOptVUD"));
  ToolButtonOptVUD->setText(T(cplBtnOptVUD, "Opţiuni documente"));
  ToolButtonOptVUD->setToolTip(CPHint(cplBtnOptVUD, QStringLiteral("Alegeţi opţiuni generare documente cadastrale")));
  ToolButtonOptVUD->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ToolButtonOptVUD->setMinimumHeight(ButtonHelp->sizeHint().height());
  // Tool buttons keep their whole text when the bar gets narrow.
  for (QToolButton* b : {ButtonOpenCP, ButtonSaveCP, ButtonDrawPAD, ToolButtonRapAtrib, ToolButtonCfgOpt, ToolButtonOptVUD})
    b->setMinimumWidth(b->sizeHint().width());
  btnLay->addWidget(ButtonHelp);
  btnLay->addWidget(ButtonOpenCP);
  // The option buttons and the report: a row of the work data bar under its fields.
  auto* optBtns = new QWidget;
  optBtns->setObjectName(QStringLiteral("PanelOptBtns"));
  auto* optBtnLay = new QHBoxLayout(optBtns);
  optBtnLay->setContentsMargins(0, 0, 0, 0);
  optBtnLay->addStretch(1);
  optBtnLay->addWidget(ToolButtonCfgOpt);
  optBtnLay->addWidget(ToolButtonOptVUD);
  optBtnLay->addWidget(ToolButtonRapAtrib);
  optBar->SetButtons(optBtns);
  optBar->Measure();
  // The middle of the bar: the program's logo, centred; a click shows the about box.
  PanelBtnMid = new QWidget;
  PanelBtnMid->setObjectName(QStringLiteral("PanelBtnMid"));
  ImageSigla = new frame::TImageSigla(PanelBtnMid);
  ImageSigla->setObjectName(QStringLiteral("ImageSigla"));
  ImageSigla->setCursor(Qt::PointingHandCursor);
  ImageSigla->installEventFilter(this);
  PanelBtnMid->setMinimumSize(ImageSigla->width(), ImageSigla->height());
  PanelBtnMid->installEventFilter(this);
  btnLay->addWidget(PanelBtnMid, 1);
  // The progress of a check run (the check window shows and hides it).
  ProgressBarProcOper = new ui::TProgressBarProc(btns);
  ProgressBarProcOper->setObjectName(QStringLiteral("ProgressBarProcOper"));
  ProgressBarProcOper->hide();
  btnLay->addWidget(ProgressBarProcOper, 1);
  btnLay->addWidget(ButtonDrawPAD);
  ButtonValidAll = new QPushButton(T(cplBtnValidAll, "Verificare date CP"));
  ButtonValidAll->setObjectName(QStringLiteral("ButtonValidAll"));
  btnLay->addWidget(ButtonValidAll);
  btnLay->addWidget(ButtonSaveCP);
  btnLay->addWidget(ButtonExit);
  return btns;
}

// The tab order and the controls' events.
void TFormGenCP::ConnectControlsCP() {
  QWidget* order[] = {ComboBoxTipOperCad, CheckBoxLotIniAlip, FramePers1->XStringGridPers,   FrameActe1->XStringGridActe,      EditNrLucr,
                      ToolButtonMenuRegLucr, ComboTxtColTipData, DateTimePickerDataLucr, EditRealScara,
                      SizeButtonInfoSuplLucr, ToolButtonCfgOpt,     ToolButtonOptVUD,    ToolButtonRapAtrib,
                      TreeViewImobParc,     ButtonHelp,          ButtonOpenCP,  ButtonDrawPAD,
                      ButtonValidAll,       ButtonSaveCP,        ButtonExit};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  EditNumePrenumeAut->setFocusPolicy(Qt::ClickFocus);
  EditSerNrAut->setFocusPolicy(Qt::ClickFocus);

  connect(ComboBoxTipOperCad, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (FEditor && i >= 0 && i != FEditor->OperType()) {
      OperTypeChanged(i);
      FEditor->MarkChangedWithoutStep();
    }
  });
  connect(CheckBoxLotIniAlip, &QCheckBox::toggled, this, [this](bool on) {
    if (FEditor && on != FEditor->LotIniAlip()) {
      FEditor->SetLotIniAlip(on);
      FEditor->MarkChangedWithoutStep();
    }
  });
  connect(EditNrLucr, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (FEditor) FEditor->SetNrLucr(t);
  });
  connect(ComboTxtColTipData, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (!FEditor) return;
    FEditor->SetDateKind(i);
    const QSignalBlocker b(DateTimePickerDataLucr);
    const QString t = CPDaysToText(FEditor->ShownDate());
    DateTimePickerDataLucr->setDate(QDate::fromString(t, QStringLiteral("dd.MM.yyyy")));
  });
  connect(DateTimePickerDataLucr, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    if (FEditor && d.isValid()) {
      FEditor->SetShownDate(CPDateToDays(d.year(), d.month(), d.day()));
      DateTimePickerDataLucr->setToolTip(QString());
    }
  });
  connect(EditRealScara, &QLineEdit::editingFinished, this, [this] { EditRealScaraExit(); });
  TrackHeader(EditNrLucr, [this] { return EditNrLucr->text(); });
  TrackHeader(DateTimePickerDataLucr, [this] { return HeaderDateText(); });
  TrackHeader(EditRealScara, [this] { return EditRealScara->text(); });
  TrackHeader(ComboTxtColTipData, [this] { return HeaderDateText(); });
  connect(ButtonHelp, &QPushButton::clicked, this, [] {
    ui::HideColorHint();
    frame::ShowHelp(frame::GetRomanianChmFile(frame::LangFile().FileName()), QStringLiteral("GenCP"),
                    QStringLiteral(".htm"));
  });
  connect(ButtonOpenCP, &QToolButton::clicked, this, [this] { OpenClick(); });
  connect(SizeButtonInfoSuplLucr, &QPushButton::clicked, this, [this] { SizeButtonInfoSuplLucrClick(); });
  connect(ButtonSaveCP, &QToolButton::clicked, this, [this] { StartCheckAndSave(); });
  connect(ButtonValidAll, &QPushButton::clicked, this, [this] { ButtonValidAllClick(); });
  connect(ButtonDrawPAD, &QToolButton::clicked, this, [this] { ButtonDrawPADClick(); });
  connect(ItemDrawParcTitl, &QAction::triggered, this, [this] { DrawParcAndTitlClick(); });
  connect(ItemDrawPlnsRel, &QAction::triggered, this, [this] {
    if (FEditor->IsBusy()) return;
    ui::HideColorHint();
    FrameImob1->StopAllEditing();
    TakeHeaderInputs();
    PrepareDrawHooks();
    FEditor->DrawPlnsRel();
  });
  connect(ItemDrawPIT, &QAction::triggered, this, [this] { DrawPITClick(); });
  connect(ItemDrawGE, &QAction::triggered, this, [this] { DrawOrSaveGEClick(true); });
  connect(ItemSaveGE, &QAction::triggered, this, [this] { DrawOrSaveGEClick(false); });
  connect(ItemSavePdf, &QAction::toggled, this, [this](bool on) { FEditor->SavePdfPAD = on; });
  connect(ToolButtonRapAtrib, &QToolButton::clicked, this, [this] { ToolButtonRapAtribClick(); });
  connect(ToolButtonCfgOpt, &QToolButton::clicked, this, [this] { ToolButtonCfgOptClick(); });
  connect(ToolButtonOptVUD, &QToolButton::clicked, this, [this] { ToolButtonOptVUDClick(); });
  connect(ButtonExit, &QPushButton::clicked, this, [this] {
    ui::HideColorHint();
    close();
  });
}

void TFormGenCP::SyncPersons() {
  SyncFrames(true);
  TakeHeaderInputs();
}

void TFormGenCP::EditRealScaraExit() {
  if (!FEditor) return;
  bool ok = false;
  const double v = EditRealScara->text().toDouble(&ok);
  if (!ok) return;
  if (EditRealScara->hasFocus()) FEditor->HeaderExit(EditRealScara->text());
  FEditor->SetScale(v);
}

void TFormGenCP::TakeHeaderInputs() {
  if (!FEditor) return;
  // The tool buttons take no focus, so the scale edit may still hold a
  // scale typed and not yet left: the command works with what it shows.
  EditRealScaraExit();
  FEditor->SaveRegisterFile = RegLucrFile();
  FEditor->SaveInRegisterAtSave = ItemUseAtSaveLucr->isChecked();
}

void TFormGenCP::UndoRedo(bool redo) {
  if (!FEditor || FEditor->IsBusy()) return;
  FrameImob1->StopAllEditing();
  SyncFrames(true);
  bool allUndone = false;
  const bool done = redo ? FEditor->Redo() : FEditor->Undo(&allUndone);
  if (!done) plovit::Beep();
  if (allUndone) ui::ShowColorHint(this, T(cplAllUndone, "Toate modificările au fost anulate"), 0, true, false, 0);
}

void TFormGenCP::PostRecordEdits(unsigned parts, const QString& key) {
  if (parts) {
    // Two cells, or a cell and a command, in one event: no merge.
    if (key.isEmpty() || (!FRecordKey.isEmpty() && FRecordKey != key) || (FRecordPosted && FRecordKey.isEmpty()))
      FRecordMayMerge = false;
    if (FRecordMayMerge) FRecordKey = key;
  }
  if (FRecordPosted) return;
  FRecordPosted = true;
  QMetaObject::invokeMethod(this, [this] { RecordFrameEdits(); }, Qt::QueuedConnection);
}

QString TFormGenCP::EditKey() const {
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (w == this) break;
    if (auto* g = dynamic_cast<TXStringGrid*>(w))
      return g->objectName() + u'/' + QString::number(g->Col()) + u'/' + QString::number(g->Row());
    if (auto* t = qobject_cast<QTableWidget*>(w))
      return t->objectName() + u'/' + QString::number(t->currentColumn()) + u'/' + QString::number(t->currentRow());
  }
  return QString();
}

void TFormGenCP::WatchCellEdits(TXStringGrid* g, unsigned part) {
  const auto cellKey = [g](int col, int row) {
    return g->objectName() + u'/' + QString::number(col) + u'/' + QString::number(row);
  };
  std::set<TCellEditor*> seen;
  for (int c = 0; c < g->ColCount(); ++c) {
    TCellEditor* e = g->Columns(c)->Editor();
    if (!e || !seen.insert(e).second) continue;
    e->OnExitEdit = [this, part, cellKey, frameExit = e->OnExitEdit](QObject* sender, int col, int row, int item,
                                                                      bool changed, QString& text) {
      const QString typed = text;
      if (frameExit) frameExit(sender, col, row, item, changed, text);
      if (changed || text != typed) PostRecordEdits(part, cellKey(col, row));
    };
  }
  g->OnEndReplaceText = [this, part, frameReplace = g->OnEndReplaceText](TXStringGrid* grid,
                                                                          const TGridCoordArray& cells) {
    if (frameReplace) frameReplace(grid, cells);
    if (!cells.empty()) PostRecordEdits(part, QString());
  };
}

void TFormGenCP::RecordFrameEdits() {
  const bool mayMerge = FRecordMayMerge;
  const QString key = FRecordKey;
  FRecordPosted = false;
  if (!FEditor) return;
  // Not while a dialog of a frame is open: its edit is whole only once it
  // closes (the window coming back makes the step), and merges with nothing.
  if (FEditor->IsBusy() || QApplication::activeModalWidget()) {
    FRecordMayMerge = false;
    return;
  }
  FRecordMayMerge = true;
  FRecordKey.clear();
  // The holders and deeds frames marked modified (by a command or by a mark
  // alone) are taken in whichever part told the edit.
  SyncFrames(false);
  FEditor->RecordEdits(mayMerge ? key : QString());
  if (FEditor->Modified() != FEditor->Caption().endsWith(QLatin1Char('*'))) FEditor->RefreshModifiedMark();
}

void TFormGenCP::SyncFrames(bool stopEditing) {
  SyncDeeds(stopEditing);
  if (!FramePers1 || !FEditor || !FramePers1->Modificat()) return;
  FramePers1->LoadPersonListFromGrid(FEditor->Persons());
  FramePers1->SetModificat(false);
  FEditor->MarkEdited(TCPEditor::epHolders);
}

void TFormGenCP::SyncDeeds(bool stopEditing) {
  if (!FrameActe1 || !FEditor) return;
  // Once the editing has ended a row that holds nothing is no deed: it would
  // reach the check as an incomplete deed and the file as an empty one.
  if (stopEditing) {
    FrameActe1->StopAllEditing();
    FrameActe1->DropEmptyRows();
  }
  if (!FrameActe1->Modificat()) return;
  FrameActe1->SaveDeedListFromGrid();
  FEditor->Deeds() = FrameActe1->GetDeedList();
  FrameActe1->SetModificat(false);
  FEditor->MarkEdited(TCPEditor::epDeeds);
}

QString TFormGenCP::HeaderDateText() const {
  return QString::number(ComboTxtColTipData->currentIndex()) + QLatin1Char(' ') +
         DateTimePickerDataLucr->date().toString(QStringLiteral("dd.MM.yyyy"));
}

void TFormGenCP::TrackHeader(QWidget* w, std::function<QString()> value) {
  w->installEventFilter(this);
  FHeaderValues.emplace(w, std::move(value));
}

void TFormGenCP::BuildMenus() {
  PopupMenuOpenCP = new QMenu(this);
  PopupMenuOpenCP->setObjectName(QStringLiteral("PopupMenuOpenCP"));
  ItemShowInExplorer = PopupMenuOpenCP->addAction(T(cplMenuExplorer, "Arată în dosar"));
  MenuRecent = PopupMenuOpenCP->addMenu(T(cplMenuRecent, "Deschise recent"));
  ItemCloseFile = PopupMenuOpenCP->addAction(T(cplMenuClose, "Închide fişier"));
  ItemCloseFile->setEnabled(false);
  ButtonOpenCP->setMenu(PopupMenuOpenCP);
  connect(PopupMenuOpenCP, &QMenu::aboutToShow, this, [this] {
    ItemShowInExplorer->setEnabled(QFileInfo(FEditor->CurFileCP()).isFile());
    FillRecentMenu();
  });
  connect(ItemShowInExplorer, &QAction::triggered, this, [this] { ShowInExplorerClick(); });
  connect(ItemCloseFile, &QAction::triggered, this, [this] { CloseFileClick(); });

  auto* save = new QMenu(this);
  save->setObjectName(QStringLiteral("PopupMenuSave"));
  QAction* saveAs = ItemSaveAs = save->addAction(T(cplMenuSaveAs, "Salvaţi ca ..."));
  ApplySaveAsCaption();
  ItemSaveSel = save->addAction(T(cplMenuSaveSel, "Salvaţi selectat"));
  ItemSaveSel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  QAction* saveCP = save->addAction(T(cplMenuSaveCPxml, "Salvaţi fişierul CPxml"));
  saveCP->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  ItemSaveDocFin = save->addAction(T(cplMenuSaveDocFin, "Salvaţi documentaţia"));
  ItemSaveDocFin->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  ButtonSaveCP->setMenu(save);
  // The final documentation is built from the folder of a saved work file.
  const auto docFinState = [this] { ItemSaveDocFin->setEnabled(QFileInfo(FEditor->CurFileCP()).isFile()); };
  connect(save, &QMenu::aboutToShow, this, docFinState);
  connect(saveAs, &QAction::triggered, this, [this] { SaveAsClick(); });
  connect(saveCP, &QAction::triggered, this, [this] { SaveCPxmlClick(); });
  connect(ItemSaveSel, &QAction::triggered, this, [this] { SaveSelectedClick(); });
  connect(ItemSaveDocFin, &QAction::triggered, this, [this] { SaveAllDocsClick(); });

  // The items' names, by which they take their pictures.
  for (const auto& [a, name] : std::initializer_list<std::pair<QAction*, const char*>>{
           {ItemShowInExplorer, "ShowInExplorer"}, {MenuRecent->menuAction(), "OpenRecent"},
           {ItemCloseFile, "CloseOpenFile"}, {saveAs, "SaveAs"}, {ItemSaveSel, "SaveSelected"},
           {saveCP, "SaveCPxml"}, {ItemSaveDocFin, "SaveDocFin"}})
    a->setObjectName(QLatin1String(name));
  BuildRegLucrMenu();

  // The keys of the form.
  auto* open = new QAction(this);
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(open, &QAction::triggered, this, [this] { OpenClick(); });
  addAction(open);
  addAction(saveCP);
  addAction(ItemSaveSel);
  addAction(ItemSaveDocFin);
  // F1: the help, as "Ajutor" shows it.
  auto* help = new QAction(this);
  help->setShortcut(QKeySequence(Qt::Key_F1));
  connect(help, &QAction::triggered, this, [this] { ButtonHelp->click(); });
  addAction(help);
  // Ctrl+Z and Ctrl+Y: one step of the documentation's history back or
  // forth, whichever frame made it (the property frame keeps none of its own).
  FrameImob1->SetOwnUndo(false);
  auto* undo = new QAction(this);
  undo->setObjectName(QStringLiteral("ActionUndo"));
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  connect(undo, &QAction::triggered, this, [this] { UndoRedo(false); });
  addAction(undo);
  auto* redo = new QAction(this);
  redo->setObjectName(QStringLiteral("ActionRedo"));
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(redo, &QAction::triggered, this, [this] { UndoRedo(true); });
  addAction(redo);
  // Each enabled while the history has a step to take back or to do again.
  const auto follow = [this, undo, redo] {
    undo->setEnabled(FEditor->CanUndo());
    redo->setEnabled(FEditor->CanRedo());
  };
  FEditor->HistoryChanged = follow;
  follow();
  auto* esc = new QAction(this);
  esc->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(esc, &QAction::triggered, this, [this] { close(); });
  addAction(esc);
}

// The works register's menu: allocate, create, associate, open, show, forget,
// save the work into it, export for it.
void TFormGenCP::BuildRegLucrMenu() {
  PopupMenuRegLucr = new QMenu(this);
  PopupMenuRegLucr->setObjectName(QStringLiteral("PopupMenuRegLucr"));
  QAction* alloc = PopupMenuRegLucr->addAction(T(cplMenuRegAlloc, "Alocaţi număr lucrare nouă în registru"));
  PopupMenuRegLucr->addSeparator();
  QAction* create = PopupMenuRegLucr->addAction(T(cplMenuRegCreate, "Creeaţi fişierul cu registrul de lucrări"));
  QAction* assoc = PopupMenuRegLucr->addAction(T(cplMenuRegAssoc, "Asociaţi fişierul cu registrul de lucrări"));
  ItemRegOpen = PopupMenuRegLucr->addAction(RegLucrLangText(kRegLucrLangMenuOpen, "Deschideţi fişierul asociat „...”"));
  ItemRegExplorer = PopupMenuRegLucr->addAction(RegLucrLangText(kRegLucrLangMenuExplorer, "Arată în dosar „...”"));
  PopupMenuRegLucr->addSeparator();
  QAction* forget = PopupMenuRegLucr->addAction(T(cplMenuRegForget, "Ştergeţi asocierea cu fişierul asociat"));
  PopupMenuRegLucr->addSeparator();
  QAction* saveReg = PopupMenuRegLucr->addAction(T(cplMenuRegSave, "Salvaţi lucrarea în registru"));
  ItemUseAtSaveLucr = PopupMenuRegLucr->addAction(T(cplMenuRegUseAtSave, "Salvează în registru la fiecare salvare CP"));
  ItemUseAtSaveLucr->setCheckable(true);
  PopupMenuRegLucr->addSeparator();
  QAction* exportReg = PopupMenuRegLucr->addAction(T(cplMenuRegExport, "Exportaţi în Excel date pentru registru"));
  ToolButtonMenuRegLucr->setMenu(PopupMenuRegLucr);
  // The items' names (as in the other editors), by which they take their
  // pictures.
  for (const auto& [a, name] : std::initializer_list<std::pair<QAction*, const char*>>{
           {alloc, "AlocaNrLucr1"}, {create, "CreateFisRegLucr1"}, {assoc, "AsocRegLucr1"}, {ItemRegOpen, "OpenFisRegLucrAsoc1"},
           {ItemRegExplorer, "ShowFisAsocInExplorer1"}, {forget, "DelAsocRegLucr1"},
           {saveReg, "SaveLucrInRegLucr1"}, {ItemUseAtSaveLucr, "UseAtSaveLucrInRegLucr1"},
           {exportReg, "LucrExpToXL1"}})
    a->setObjectName(QLatin1String(name));
  connect(exportReg, &QAction::triggered, this, [this] {
    ui::HideColorHint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FEditor->ExportRegisterRow();
    QApplication::restoreOverrideCursor();
  });
  connect(alloc, &QAction::triggered, this, [this] {
    if (FEditor->IsBusy() || !CheckRegLucrFile(ToolButtonMenuRegLucr, true)) return;
    if (FEditor->AllocNrLucr(RegLucrFile())) {
      EditNrLucr->setText(FEditor->NrLucr());
      FEditor->MarkChangedWithoutStep();
      ui::ShowColorHint(this, MsgBlock1(RegLucrAllocText(FEditor->NrLucr()), QString(), QString()), 0, true, false, 0);
    }
  });
  connect(create, &QAction::triggered, this, [this] {
    if (FEditor->IsBusy()) return;
    QString nr = EditNrLucr->text();
    const TOptRegLucr& reg = FEditor->Options().OptRegLucr;
    if (CreateRegLucrFile(this, ItemRegOpen, ItemRegExplorer, nr, reg.RegLucrCols, reg.NumeTab, QLatin1Char(';')))
      EditNrLucr->setText(nr);
  });
  connect(assoc, &QAction::triggered, this, [this] {
    if (FEditor->IsBusy()) return;
    // The present file proposed by its name, in its folder or the nearest
    // one that still exists.
    const QString proposal = ProposedFileOrDir(RegLucrFile(), QString());
    const QString f =
        RegLucrAssocDialog
            ? RegLucrAssocDialog(proposal)
            : QFileDialog::getOpenFileName(this, T(cplRegAssocTitle, "Asociaţi fişierul cu registrul de lucrări"), proposal,
                                           QStringLiteral("(*.accdb *.mdb *.xls *.xlsx *.csv *.sqlite)"), nullptr,
                                           QFileDialog::DontUseNativeDialog);
    if (!f.isEmpty()) SetRegLucrFileMenu(ItemRegOpen, ItemRegExplorer, f);
  });
  connect(ItemRegOpen, &QAction::triggered, this, [this] {
    if (!FEditor->IsBusy()) OpenRegLucrFile(ToolButtonMenuRegLucr);
  });
  connect(ItemRegExplorer, &QAction::triggered, this, [this] {
    if (!FEditor->IsBusy()) ShowRegLucrFileInExplorer(ToolButtonMenuRegLucr);
  });
  connect(forget, &QAction::triggered, this, [this] {
    if (!FEditor->IsBusy()) SetRegLucrFileMenu(ItemRegOpen, ItemRegExplorer, QString());
  });
  connect(saveReg, &QAction::triggered, this, [this] {
    if (FEditor->IsBusy() || FEditor->NrLucr().trimmed().isEmpty()) return;
    if (!CheckRegLucrFile(ToolButtonMenuRegLucr, true)) return;
    QString hint;
    if (FEditor->SaveWorkInRegister(RegLucrFile(), &hint) > 0) {
      ui::ShowColorHint(this, hint, 0, true, false, 0);
      return;
    }
    // The number the register could not take, ready to be mended.
    EditNrLucr->setFocus();
    if (GMutaMouse) QCursor::setPos(EditNrLucr->mapToGlobal(EditNrLucr->rect().center()));
  });
}

void TFormGenCP::ApplyLayout(const TCPLayout& l) {
  if (l.HasBounds()) {
    // The stored frame (title bar included), then clamped to the screen it
    // belongs to; once the window manager has framed the window it is
    // clamped again with its real frame (showEvent).
    // Stored in screen pixels: as large on the screen at any scale.
    // Its client as wide as its panels need (no sideways scrolling) where
    // the screen has room, whatever scale the rectangle was kept at.
    ui::RestoreFormScreenRect(this, ui::TRect{l.left, l.top, l.right, l.bottom}, [this] {
      return ui::FormClientNeed(this, findChild<QScrollArea*>(QStringLiteral("ScrollBoxClient")));
    });
    if (l.windowState == 2) setWindowState(Qt::WindowMaximized);
  } else {
    resize(1280, 860);
    ui::FitFormToWorkArea(this);
  }
  // On a narrow screen the left panel gives way first, down to its smallest
  // width, so that the property frame keeps what its controls need.
  // Where there is room it is as wide as its panels ask to be (nothing in it
  // folded), or as the user left it if wider.
  const int rightNeed = std::max(603, PanelDre->minimumSizeHint().width());
  const int leftNeed = PanelStg->minimumSizeHint().width();
  const int leftWidth = std::clamp(width() - rightNeed - SplitterVert->handleWidth() * 3, leftNeed,
                                   std::max({l.psWidth, PanelStg->sizeHint().width(), leftNeed}));
  SplitterVert->setSizes({0, leftWidth, std::max(rightNeed, width() - leftWidth), 0});
  FDockingIndexChk = l.dockingIndexChk;
  FDockingRectChk = QSize(l.dockingWidthChk, l.dockingHeightChk);
  // Holders, deeds (together the property-data height) and the view below.
  const int all = std::max(l.pdpHeight + 216, SplitterOrizPers->height());
  SplitterOrizPers->setSizes({std::max(100, l.pdpHeight - l.paHeight), l.paHeight, std::max(120, all - l.pdpHeight)});
}

TCPLayout TFormGenCP::CurrentLayout() const {
  TCPLayout l = FLayout;
  l.dpi = ui::FormDpi(this);
  // The frame's place and size, as they are given back at the next opening
  // (a client's rectangle put back as a frame moved the window down by its
  // title bar at every opening).
  const QRect g = isMaximized() ? normalGeometry() : plovit::WindowFrameGeometry(this);
  const ui::TRect px = ui::RectToScreenPixels(this, ui::TRect::FromQRect(g));
  l.left = px.Left;
  l.top = px.Top;
  l.right = px.Right;
  l.bottom = px.Bottom;
  l.windowState = isMaximized() ? 2 : 0;
  if (!isVisible() && !FFinished) return l;  // not laid out: the sizes read
  const QList<int> v = SplitterVert->sizes();
  if (v.size() > 1 && v.at(1) > 0) l.psWidth = v.at(1);
  if (FFormCheckTabCP) {
    l.visibleFormChk = FFormCheckTabCP->isVisible();
    l.winIsDockedChk = FFormCheckTabCP->IsDocked();
    l.dockingIndexChk = FDockingIndexChk;
    if (QWidget* p = DockPanel(FDockingIndexChk); p && p->isVisible()) {
      l.dockingWidthChk = p->width();
      l.dockingHeightChk = p->height();
    } else if (FDockingRectChk.isValid()) {
      l.dockingWidthChk = FDockingRectChk.width();
      l.dockingHeightChk = FDockingRectChk.height();
    }
  }
  const QList<int> h = SplitterOrizPers->sizes();
  if (h.size() >= 2 && h.at(0) > 0) {
    l.paHeight = h.at(1);
    l.pdpHeight = h.at(0) + h.at(1);
  }
  return l;
}

void TFormGenCP::OperTypeChanged(int index) {
  const TCPOperTypeEffects e = FEditor->SetOperType(index);
  LabelOperNote->setVisible(e.noteVisible);
  CheckBoxLotIniAlip->setVisible(e.lotIniVisible);
  CheckBoxLotIniAlip->setEnabled(e.lotIniEnabled);
}

void TFormGenCP::ShowPersAut() {
  const TPersAut& p = FEditor->PersAut();
  EditNumePrenumeAut->setText(p.GetNumePrenume(false));
  EditNumePrenumeAut->setToolTip(p.GetTextHint());
  EditSerNrAut->setText(p.GetSerNr());
}

void TFormGenCP::ShowData() {
  if (!FEditor) return;
  {
    const QSignalBlocker b1(ComboBoxTipOperCad), b2(CheckBoxLotIniAlip), b3(EditNrLucr), b4(ComboTxtColTipData),
        b5(DateTimePickerDataLucr);
    const int t = FEditor->OperType();
    ComboBoxTipOperCad->setCurrentIndex(t >= 0 && t < kCPOperTypeCount ? t : -1);
    CheckBoxLotIniAlip->setChecked(FEditor->LotIniAlip());
    EditNrLucr->setText(FEditor->NrLucr());
    ComboTxtColTipData->setCurrentIndex(FEditor->DateKind());
    DateTimePickerDataLucr->setDate(
        QDate::fromString(CPDaysToText(FEditor->ShownDate()), QStringLiteral("dd.MM.yyyy")));
    EditRealScara->setText(QString::number(FEditor->Scale(), 'g', 12));
    DateTimePickerDataLucr->setToolTip(
        FEditor->DateFromFile() ? T(cplFileDateHint, "Data când a fost creat fişierul selectat") : QString());
  }
  const TCPOperTypeEffects e = CPOperTypeEffects(FEditor->OperType());
  LabelOperNote->setVisible(e.noteVisible);
  CheckBoxLotIniAlip->setVisible(e.lotIniVisible);
  CheckBoxLotIniAlip->setEnabled(e.lotIniEnabled);
  ShowPersAut();
  // Emptied first: the grid's loader only ever adds rows, and a list taken
  // back by an undo may be shorter than the one shown.
  FramePers1->LoadPersonListInGrid(1, TPersonList());
  FramePers1->LoadPersonListInGrid(1, FEditor->Persons());
  FramePers1->SetModificat(false);
  FrameActe1->LoadDeedListInGrid(1, FEditor->Deeds(), true);
  FrameActe1->SaveDeedListFromGrid();
  FrameActe1->SetModificat(false);
  FrameViewPnt1->SetVecValues(FEditor->InfoSuplLucr());
  FrameViewPnt1->Repaint();
  if (ItemCloseFile) ItemCloseFile->setEnabled(FEditor->HasOpenFN());
}

void TFormGenCP::FillRecentMenu() {
  MenuRecent->clear();
  const QStringList files = FEditor->RecentFiles();
  const QStringList captions = RecentMenuCaptions(files);
  for (int i = 0; i < files.size(); ++i) {
    QAction* a = MenuRecent->addAction(captions.value(i));
    a->setObjectName(QStringLiteral("ItemOR%1").arg(i));
    const QString f = files.at(i);
    connect(a, &QAction::triggered, this, [this, f] {
      if (!FEditor->IsBusy() && QFileInfo(f).isFile()) OpenWithQuestion(f);
    });
  }
  MenuRecent->setEnabled(!files.isEmpty());
}

// ------------------------------------------------------------- activation and closing

void TFormGenCP::ApplySaveAsCaption() {
  if (!ItemSaveAs) return;
  const int scale = qRound(ui::FormDpi(this) * devicePixelRatioF() * 100.0 / ui::DefaultDpi);
  ItemSaveAs->setText(SaveAsCaptionAtScale(T(cplMenuSaveAs, "Salvaţi ca ..."), scale));
}

void TFormGenCP::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  ApplySaveAsCaption();
  if (!FSaveAsFollowsScreen && windowHandle()) {
    FSaveAsFollowsScreen = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this] {
      ApplySaveAsCaption();
      SetScreenFontsCP();
    });
  }
  // Back from a file dialog whose name was typed (its completion list was
  // open), the window holds the desktop's focus while its widgets count it
  // as inactive: no key typed into it would reach it, nor would a click give
  // it back.
  ui::KeepActiveWithInputFocus(this);
  if (!FActivated) {
    // Framed, the window lies wholly on its work area, title bar included.
    if (!e->spontaneous()) ui::FitFormToWorkAreaWhenFramed(this);
    // Reading the work holds the event loop: it waits until the window is
    // framed and fitted, so that it does not stand off the screen meanwhile.
    ui::CallWhenPlaced(this, QStringLiteral("firstActivation"), [this] { FirstActivation(); });
  }
}

// Made active: the screen's fonts for this window's resolution (another
// window may have set them for its own).
void TFormGenCP::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) SetScreenFontsCP();
}

void TFormGenCP::FirstActivation() {
  if (FActivated) return;
  FActivated = true;
  PanelStg->setEnabled(true);
  PanelDre->setEnabled(true);
  // Installed in another language: the cadastral commands may not all work.
  if (frame::TLangFile::InstallLanguageIsOther(FEditor->Files().iniFile)) ShowMsgVUD(588);
  // The deed-authority filters an older version kept: taken over or not
  // as the user answers, asked when the window first becomes active (asked
  // at every activation, the question would come back as soon as its own
  // box closed; the filters' window offers them again while they stay).
  ConvertOldGridFilterAutAct(FEditor->Files().optFile, false);
  // A first start: the fitted layout is written at once.
  if (!FLayout.HasBounds()) {
    FrameImob1->WriteIniFileGen(FEditor->Files().iniFile, QString::fromUtf16(kFormGenCPSection), false);
    FEditor->WriteIniFileGen(CurrentLayout());
  }
  if (FCode == QLatin1String("/CP"))
    FEditor->StartFromFile(FCmdFile);
  else
    FEditor->StartFromExchangeFile(FDrawing);
  ShowData();
  // The check window comes back where it was docked when the editor closed.
  if (FLayout.visibleFormChk && FLayout.winIsDockedChk && FDockingIndexChk >= 0)
    ShowCheckWindow(FEditor->Options().OptDocCadCP.SelFirstErr, nullptr);
  ComboBoxTipOperCad->setFocus();
}

void TFormGenCP::closeEvent(QCloseEvent* e) {
  SyncPersons();
  if (FFinished) {
    e->accept();
    return;
  }
  ui::HideColorHint();
  setFocus();
  if (!FEditor->CanClose()) {
    e->ignore();
    return;
  }
  const TCPLayout layout = CurrentLayout();
  hide();
  FFinished = true;
  FEditor->WriteIniOptVUD(RegLucrFile(), ItemUseAtSaveLucr->isChecked());
  // The property frame's keys first: the window's section is written over them.
  FrameImob1->WriteIniFileGen(FEditor->Files().iniFile, QString::fromUtf16(kFormGenCPSection), false);
  FEditor->Finish(layout);
  // The KML files the Google Earth drawings left for the viewer go with the editor.
  frame::ClearTempFilesGEIfUsed();
  e->accept();
  emit Closed();
}

// ------------------------------------------------------------- messages and drops

qint64 TFormGenCP::OnCopyData(const CopyDataMessage& m) {
  const qint64 r = FEditor->HandleCopyData(m.code, m.text);
  FEditor->RefreshModifiedMark();
  return r;
}

bool TFormGenCP::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PanelBtnMid || watched == PanelStg) {
    if (event->type() == QEvent::Resize) watched == PanelBtnMid ? PanelBtnMidResize() : PanelDatePropResize();
    return false;
  }
  // The window made smaller: the property frame's share shrank first; the
  // bottom pane gives back what the frame needs, down to its own least height.
  if (PanelBottomChk && watched == PanelBottomChk->parentWidget()) {
    if (event->type() == QEvent::Resize && PanelBottomChk->isVisible())
      QTimer::singleShot(0, this, [this] { FitBottomPanel(PanelBottomChk->height()); });
    return false;
  }
  if (watched == ImageSigla) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* m = static_cast<QMouseEvent*>(event);
    if (m->button() != Qt::LeftButton || !ImageSigla->rect().contains(m->position().toPoint())) return false;
    ImageSiglaClick();
    return true;
  }
  if (watched == TreeViewImobParc->viewport()) {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      auto* d = static_cast<QDropEvent*>(event);
      if (d->mimeData()->hasUrls()) {
        d->acceptProposedAction();
        return true;
      }
    } else if (event->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(event);
      QStringList names;
      for (const QUrl& u : d->mimeData()->urls())
        if (u.isLocalFile()) names << u.toLocalFile();
      d->acceptProposedAction();
      DropFiles(names);
      return true;
    }
  }
  if (FFormCheckTabCP && watched == FFormCheckTabCP) {
    // Dragged by its top bar: the drag helper acts on the release first.
    if (event->type() == QEvent::MouseButtonRelease) {
      const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      QTimer::singleShot(0, this, [this, at] { CheckWindowDropped(at); });
    } else if (event->type() == QEvent::Move && event->spontaneous() && FDropSettle && FFormCheckTabCP->isWindow()) {
      FDropSettle->start();
    }
  }
  const auto it = FHeaderValues.find(static_cast<QWidget*>(watched));
  if (it != FHeaderValues.end()) {
    if (event->type() == QEvent::FocusIn) FEditor->HeaderEnter(it->second());
    if (event->type() == QEvent::FocusOut) FEditor->HeaderExit(it->second());
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TFormGenCP::OpenWithQuestion(const QString& fileName) {
  const int a = FEditor->AskSaveChanges();
  if (a == mrCancel) return false;
  FEditor->SetCPInitialDir(QFileInfo(fileName).absolutePath());
  FEditor->SetLastOpenFile(fileName);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = FEditor->OpenFile(fileName);
  QApplication::restoreOverrideCursor();
  return ok;
}

bool TFormGenCP::DropFiles(const QStringList& names) {
  SyncPersons();
  if (FEditor->IsBusy()) return false;
  const QString first = FirstCPDropFile(names);
  if (first.isEmpty()) return false;
  ui::HideColorHint();
  const bool ok = OpenWithQuestion(first);
  activateWindow();
  return ok;
}

// ------------------------------------------------------------- commands

void TFormGenCP::OpenClick() {
  SyncPersons();
  if (FEditor->IsBusy()) return;
  ui::HideColorHint();
  if (FEditor->AskSaveChanges() == mrCancel) return;
  // The open file, else the last one opened, proposed by name in the
  // nearest folder that is still there.
  QString dir = FEditor->CPInitialDir();
  QString proposed;
  if (FEditor->HasOpenFN()) {
    dir = QFileInfo(FEditor->CurFileCP()).path();
    proposed = FEditor->CurFileCP();
  } else if (QFileInfo(FEditor->LastOpenFile()).isFile()) {
    dir = QFileInfo(FEditor->LastOpenFile()).path();
    proposed = FEditor->LastOpenFile();
  }
  dir = NearestExistingDir(dir);
  const QString start = !proposed.isEmpty() && QFileInfo(proposed).absolutePath() == QFileInfo(dir).absoluteFilePath()
                            ? QDir(dir).filePath(QFileInfo(proposed).fileName())
                            : dir;
  const QString f = OpenDialog ? OpenDialog(start)
                               : QFileDialog::getOpenFileName(this, T(cplOpenTitle, "Deschide fişier CP"), start,
                                                              QStringLiteral("(*.cp *.cpxml *.cgxml)"), nullptr,
                                                              QFileDialog::DontUseNativeDialog);
  if (f.isEmpty()) return;
  FEditor->SetCPInitialDir(QFileInfo(f).absolutePath());
  FEditor->SetLastOpenFile(f);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FEditor->OpenFile(f);
  QApplication::restoreOverrideCursor();
}

void TFormGenCP::SaveCPxmlClick() {
  SyncPersons();
  if (FEditor->IsBusy()) return;
  ui::HideColorHint();
  if (FEditor->SaveCPxml(false)) ShowSavedHint();
}

// The file written, told as a block beside the window, a quarter of its
// height above its middle.
void TFormGenCP::ShowSavedHint() {
  ui::ShowColorHint(this, MsgBlock1(T(cplSavedHint, "Datele au fost savate în fişierul „...”"), FEditor->CurFileCP(), QString()),
                    0, true, false, -height() / 4);
}

void TFormGenCP::SaveAsClick() {
  SyncPersons();
  if (FEditor->IsBusy()) return;
  ui::HideColorHint();
  if (FEditor->SaveCPxml(true)) ShowSavedHint();
}

void TFormGenCP::CloseFileClick() {
  SyncPersons();
  if (FEditor->IsBusy()) return;
  ui::HideColorHint();
  FEditor->CloseOpenFile();
}

void TFormGenCP::SizeButtonInfoSuplLucrClick() {
  if (FEditor->IsBusy() || InfoSuplModalOpen) return;
  ui::HideColorHint();
  FrameImob1->StopAllEditing();
  TInfoSuplLucr& work = FEditor->InfoSuplLucr();
  work.NrLucr = EditNrLucr->text();
  work.DataLucr = std::floor(FEditor->DataLucr(0));
  // The land parcel goes with the operations on one property.
  const TParcela* parc = nullptr;
  const TImobile& im = FrameImob1->Imobile();
  const int oper = FEditor->OperType();
  if (oper >= 0 && IsOperTypeOneImob(uint8_t(oper)) && im.Count() > 0 && im.GetImobil(0))
    parc = im.GetImobil(0)->GetParcelaTeren();
  TInfoSuplLucr rec = work;
  bool ok = false;
  if (InfoSuplDialog) {
    ok = InfoSuplDialog(rec, parc);
  } else {
    if (!FEditor->Files().cfgFile.isEmpty() && QFileInfo::exists(FEditor->Files().cfgFile))
      FPlovCfgFile->ReadCfgFromFile(FEditor->Files().cfgFile);
    ok = ShowFormInfoSupl(this, uint8_t(std::max(0, oper)), work.NrLucr, FEditor->Options().NoDecUI,
                          FPlovCfgFile->Int("CfgDim", "nrzec"), &FEditor->Persons(), parc, FPlovCfgFile.get(), rec);
  }
  InfoSuplTabToOpen = -1;
  if (!ok) return;
  // An unchanged record leaves the modified state as it was (a frame's
  // unsaved edit keeps its mark); the work's supplementary information keeps
  // no history.
  const bool changed = !rec.IsEqualWith(work);
  work = rec;
  if (changed) FEditor->MarkChangedWithoutStep();
  FrameViewPnt1->SetVecValues(work);
  FrameViewPnt1->SetImobileMinMax();
  FrameViewPnt1->Repaint();
}

void TFormGenCP::ShowInExplorerClick() {
  if (!FEditor->IsBusy() && QFileInfo(FEditor->CurFileCP()).isFile()) ShowInExplorer(FEditor->CurFileCP(), true);
}

// ------------------------------------------------------------- the run

int RunGenCP(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TCPEditorFiles files;
  files.progDir = paths.caleProg;
  files.iniFile = paths.iniFileName;
  files.optFile = paths.caleProg + QLatin1String(kFileOptVUD);
  files.exchFile = paths.exchFileName;
  files.entitiesLsp = paths.entitiesLspFileName;
  files.cfgFile = paths.cfgFileName;
  files.appName = QCoreApplication::applicationName();
  // The registers of the address dialogs (counties, UATs, localities, postal
  // codes, offices): one that cannot be read is named; the editor works
  // without it.
  if (!ObjSiruta().IsLoaded()) LoadVocabRegisters(paths.caleProg);
  TFormGenCP form(files, values.code.toUpper(), values.cmdFile, values.workFile);
  SetCadLinkMainWindow(form.BusHandle());
  // The editor owns the run: its sender takes the commands to the CAD.
  const bool ownsSender = !SendCadCmd;
  if (ownsSender) SendCadCmd = std::make_unique<TSendCadCmd>(form.BusHandle());
  // The CAD kept right behind the editor while a CAD window is known.
  if (!frame::MakeRunMainForm(&form, QStringLiteral("TFormGenCP"), form.BusHandle())) {
    ui::SetMainForm(&form);
    ui::SetMainFormWindow(form.BusHandle());
  }
  QEventLoop loop;
  QObject::connect(&form, &TFormGenCP::Closed, &loop, &QEventLoop::quit);
  form.show();
  loop.exec();
  if (ownsSender) SendCadCmd.reset();
  if (ui::MainForm() == &form) {
    ui::SetMainForm(nullptr);
    ui::SetMainFormWindow(0);
  }
  return 0;
}

// ------------------------------------------------------------- drawings and report

void TFormGenCP::PrepareDrawHooks() {
  FEditor->ChooseDrawDir = [this](const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(this, title, start, QFileDialog::DontUseNativeDialog);
  };
}

void TFormGenCP::DrawPITClick() {
  SyncPersons();
  if (FEditor->IsBusy()) return;
  ui::HideColorHint();
  FrameImob1->StopAllEditing();
  PrepareDrawHooks();
  FEditor->PickPit = [this](QString& base, QString& target, TPitPlanArgs& args) {
    if (PitDialog) return PitDialog(base, target, args);
    TPitDrawEnv env;
    env.Cfg = FPlovCfgFile.get();
    env.OptionsFile = FEditor->Files().optFile;
    QStringList dwgs;
    const QString dir = FEditor->DrawDir();
    if (!ShowFormDrawImobPITCP(this, env, dir, FEditor->NrLucr(), QString(), FEditor->PitDrawingName(), base, dwgs,
                               args))
      return false;
    target = dwgs.value(0);
    return !target.isEmpty();
  };
  // The drawing opened by the desktop's program for it (the CAD), then the
  // CAD window that holds it awaited within the CAD limit: that window gets
  // the configuration exchanges and the script.
  FEditor->OpenDrawingInCad = [this](const QString& dwg) {
    if (!OpenLocalPath(dwg)) return false;
    WindowHandle found = 0;
    const TCPWaitEnd end = FEditor->WaitCadReply(CPText(cplPitOpenStep, QStringLiteral("deschiderea desenului")), dwg, [&] {
      return (found = FindCadWindowOfFile(BusHandle(), dwg)) != 0;
    });
    if (end != TCPWaitEnd::Answered) return false;
    CadMainWnd = found;
    return true;
  };
  if (!FEditor->DrawPIT()) return;
  // The drawing made: the program in front again, the drawing shown in its folder when asked.
  raise();
  activateWindow();
  if (!FEditor->LastPitDwg().isEmpty() && FEditor->Options().OpenDirSaved) ShowInExplorer(FEditor->LastPitDwg(), true);
}

void TFormGenCP::DrawOrSaveGEClick(bool draw) {
  SyncPersons();
  if (FEditor->IsBusy()) return;
  ui::HideColorHint();
  FrameImob1->StopAllEditing();
  if (!FEditor->CheckWorkData(false, false)) return;
  if (FrameImob1->Imobile().Count() == 0) {
    ShowMsgVUD(30);
    return;
  }
  ShowFormMsgIniGE(this, true);
  QString file;
  if (!draw) {
    const QString proposed = FEditor->ProposedGEFile();
    const QString start = proposed.isEmpty() ? FEditor->CPInitialDir() : proposed;
    file = SaveGEDialog ? SaveGEDialog(start)
                        : QFileDialog::getSaveFileName(this, T(cplMenuSaveGE, "Salvaţi în fişier Google Earth"), start,
                                                       QStringLiteral("Google Earth (*.kmz *.kml)"), nullptr,
                                                       QFileDialog::DontUseNativeDialog);
    if (file.isEmpty()) return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FEditor->DrawOrSaveGE(draw, file);
  QApplication::restoreOverrideCursor();
}

void TFormGenCP::ButtonDrawPADClick() {
  SyncPersons();
  if (FEditor->IsBusy()) return;
  ui::HideColorHint();
  FEditor->PickPad = [this](const QList<TCPPadChoice>& choices, const QString& itemName) {
    QStringList texts;
    for (const TCPPadChoice& c : choices) texts << c.Text;
    if (PickPadDialog) return PickPadDialog(texts, itemName);
    // The program's list of one choice, in the window's font.
    int picked = 0;
    if (ui::DlgSelItemFromArray(this, font().family(), itemName, QString(), texts, {}, picked) != mrOk) return -1;
    return picked >= 0 && picked < texts.size() ? picked : -1;
  };
  PrepareDrawHooks();
  FEditor->ButtonDrawPAD();
}

void TFormGenCP::DrawParcAndTitlClick() {
  SyncPersons();
  if (FEditor->IsBusy()) return;
  ui::HideColorHint();
  FEditor->DrawParcAndTitl();
}

void TFormGenCP::ToolButtonRapAtribClick() {
  SyncPersons();
  if (FEditor->IsBusy()) return;
  ui::HideColorHint();
  const TCPRapAtribRows r = FEditor->AttribReportRows();
  ShowFormRapAtrib(this, r.Indexes, r.Descriptions, r.Names, r.Values, r.Colors);
}

void TFormGenCP::PanelBtnMidResize() {
  ImageSigla->move((PanelBtnMid->width() - ImageSigla->width()) / 2,
                   std::max(0, (PanelBtnMid->height() - ImageSigla->height()) / 2));
}

int TFormGenCP::ActeMaxHeight() const {
  QLayout* column = PanelTipOperCad->parentWidget()->layout();
  const int spacing = column ? std::max(0, column->spacing()) : 0;
  // Under the deeds the 2D view keeps its smallest height too.
  const int below = FrameViewPnt1->minimumHeight() + 2 * SplitterOrizPers->handleWidth();
  return std::max(PanelActe->minimumSizeHint().height(), PanelStg->height() - PanelTipOperCad->height() - spacing -
                                                   PanelPers->minimumSizeHint().height() - below);
}

void TFormGenCP::PanelDatePropResize() { PanelActe->setMaximumHeight(ActeMaxHeight()); }

void TFormGenCP::ImageSiglaClick() {
  if (FEditor->IsBusy()) return;
  ui::HideColorHint();
  if (AboutDialog) {
    AboutDialog();
    return;
  }
  frame::ShowAboutBox(this);
}

void TFormGenCP::ToolButtonCfgOptClick() {
  if (FEditor->IsBusy() || config::gui::CfgDialogRunning) return;
  ui::HideColorHint();
  TakeHeaderInputs();
  const TCPEditorFiles& f = FEditor->Files();
  frame::TPlovCfgFile cfg(f.progDir);
  if (!f.cfgFile.isEmpty()) cfg.ReadCfgFromFile(f.cfgFile);
  const TCPCfgCadValues before = CPCfgCadValues(cfg);
  bool styleChanged = false;
  const bool ok = config::gui::ShowFormCfgPlov(this, ImageSigla, styleChanged, cfg, true, f.progDir, f.cfgFile, f.iniFile);
  config::gui::CfgRequestedPage = -1;
  if (!ok) return;
  FEditor->CfgAcceptedToCad(before, cfg);
  ShowData();
}

void TFormGenCP::ToolButtonOptVUDClick() {
  if (FEditor->IsBusy() || cadastre::OptVUDModal) return;
  ui::HideColorHint();
  const TCPEditorFiles& f = FEditor->Files();
  frame::TPlovCfgFile cfg(f.progDir);
  if (!f.cfgFile.isEmpty()) cfg.ReadCfgFromFile(f.cfgFile);
  const QString blk = QDir::isAbsolutePath(cfg.caleBlk) ? cfg.caleBlk : QDir(f.progDir).filePath(cfg.caleBlk);
  TGenValueOptVUD options = FEditor->Options();
  if (!ShowOptVUD(this, FEditor->OperType(), blk, cfg.Paper("PrnPaperPlan").HchenUM(), options, f.iniFile,
                  GetAppVersionNum()))
    return;
  FEditor->OptionsAccepted(options);
  ShowPersAut();
  ItemSavePdf->setChecked(FEditor->SavePdfPAD);
  // Tab moves between the cells of the grids or leaves them, as the options say.
  const bool accTab = FEditor->Options().AccGridTab;
  FramePers1->SetAccGridTab(accTab);
  FrameActe1->SetAccGridTab(accTab);
  FrameImob1->SetAccGridTab(accTab);
  FrameImob1->RefreshAll();
  if (FFormCheckTabCP) FFormCheckTabCP->OpenDirSaved = FEditor->Options().OpenDirSaved;
  FrameViewPnt1->Draw2D1->SetColor(TColor(FEditor->Options().CulBkgDraw));
  FrameViewPnt1->Repaint();
  // The property frame takes the new options and their numbers of decimals.
  FrameImob1->SetGenValueOptVUD(FEditor->Options());
  FrameImob1->SetCfgNoDecOpt(true);
}

}  // namespace plovit::cadastre::gui
