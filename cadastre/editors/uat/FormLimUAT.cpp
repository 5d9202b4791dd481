#include "FormLimUAT.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <cstdio>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "UATCadAsk.h"
#include "CellEditor.h"
#include "DragDock.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "InfoSuplExch.h"
#include "Parcele.h"
#include "VudGlobals.h"
#include "WindowBus.h"
#include "WorkDocument.h"
#include "CellEditorDate.h"
#include "CodesVUD.h"
#include "CooRows.h"
#include "CaptionWrap.h"
#include "FormVecUAT.h"
#include "FormViewLim.h"
#include "FctStr.h"
#include "FilterImob.h"
#include "FormFilterImobTarla.h"
#include "FrmDlgCheckItem.h"
#include "FrmDlgSelItem.h"
#include "FrmIntCooParc.h"
#include "Imobile.h"
#include "PlovCfgFile.h"
#include "ProgramCfg.h"
#include "StrList.h"
#include "HintWindows.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "OptVUDLang.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "SirutaVUD.h"
#include "UATDrawAnswers.h"
#include "UATLimitChecks.h"
#include "UATRowCmds.h"
#include "UtilComp.h"
#include "WorkGridStore.h"
#include "WorkGridView.h"
#include "VclStyles.h"
#include "WorkUndo.h"
#include "XStringGrid.h"
#include "ToolPictures.h"

namespace plovit::cadastre::gui {

namespace {

constexpr char16_t kLimSection[] = u"FormLimUAT setting";
constexpr int kDesignWidths[6] = {29, 50, 100, 70, 130, 70};

int32_t SirutaLocOf(int32_t uat, const QString& loc) { return ObjSiruta().GetSirutaLoc(uat, loc); }

}  // namespace

TFormLimUAT::TFormLimUAT(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("FormLimUAT"));
  setWindowTitle(UATText(9414, "Limite UAT"));
  // The window font of the program's font settings, before the controls.
  {
    QFont f = font();
    frame::IniFonts().SetFontToWin(f);
    setFont(f);
  }
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(2, 2, 2, 2);
  lay->setSpacing(2);

  // The title strip shown while docked.
  PanelTop = NewNamed<QWidget>("PanelTop", this);
  auto* top = new QHBoxLayout(PanelTop);
  top->setContentsMargins(4, 0, 0, 0);
  LabelTitle = new QLabel(windowTitle(), PanelTop);
  top->addWidget(LabelTitle, 1);
  auto* close = NewNamed<QToolButton>("SpeedButtonClose", PanelTop);
  close->setText(QStringLiteral("×"));
  close->setToolTip(UATText(9415, "Închideţi"));
  close->setAutoRaise(true);
  connect(close, &QToolButton::clicked, this, [this] { SpeedButtonCloseClick(); });
  top->addWidget(close);
  lay->addWidget(PanelTop);

  // The table.
  XStringGridParc = NewNamed<TXStringGrid>("XStringGridParc", this);
  TXStringGrid* g = XStringGridParc;
  SetupUATGrid(g, 6, true);
  // The table fonts of the font settings; rows of 19 pixels and one at 96 dpi.
  frame::IniFonts().SetXStringGridFonts(g, false);
  g->SetDefaultRowHeight(ui::ScaleToFormDpi(this, 19) + 1);
  const char* caps[6] = {"", "Identif. entitate polilinie", "Descriere", "Suprafaţa\n(mp)", "Tip limita",
                         "Vecinătăţi/ Localitatea/ Tarlaua"};
  for (int c = 0; c < 6; ++c) {
    SetUATGridHeader(g, c, c ? UATText(9415 + c, caps[c]) : QString());
    g->SetColWidths(c, ui::ScaleToFormDpi(this, kDesignWidths[c] + (c == 1 || c == 5 ? 40 : 0)));
  }
  g->Columns(1)->Alignment = plovit::taCenter;
  g->Columns(3)->Alignment = plovit::taRightJustify;
  g->Columns(3)->SpaceRight = 4;
  g->Columns(3)->SetLockedForChanges(true);
  WrapUATGridHeaders(g, false);
  g->SetRowHeights(0, 3 * QFontMetrics(g->Columns(1)->HeaderFont).lineSpacing() + 4);
  auto* e = AddUATColumnEditor<TEditCellEditor>(FCellEditors, this, g, 1, QStringLiteral("EditCellEditorIdEnt"));
  // An entity handle: hexadecimal, at most 20 characters, kept as formatted.
  e->CellFormat().CellType = ctHexa;
  e->CellFormat().MaxLengthStr = 20;
  e->SetMaxLength(20);
  g->Columns(1)->KeepFormatedText = true;
  e->hasElipsis = true;
  e->ElipsisCaption = QStringLiteral("°");
  e->ElipsisHint = UATText(9421, "Selectaţi o polilinie din desenul CAD");
  e->OnElipsisClick = [this](QObject*) {
    QMetaObject::invokeMethod(this, [this] { EditCellEditorIdEntElipsisClick(); }, Qt::QueuedConnection);
  };
  e->OnEnterEdit = [this](QObject*, int col, int row, int, QString& text) {
    CellEnterEdit(col, row, text);
    EditCellEditorIdEntEnterEdit(col, row, text);
  };
  const auto enterEdit = [this](QObject*, int col, int row, int, QString& text) { CellEnterEdit(col, row, text); };
  const auto exitEdit = [this](QObject*, int col, int row, int, bool changed, QString& text) {
    TextCellExitEdit(col, row, changed, text);
  };
  e->OnExitEdit = exitEdit;
  auto* desc = AddUATColumnEditor<TEditCellEditor>(FCellEditors, this, g, 2, QStringLiteral("EditCellEditorDescLim"));
  desc->OnEnterEdit = enterEdit;
  desc->OnExitEdit = exitEdit;
  // The area: a real with the program's area decimals (the column is locked).
  EditCellEditorSupLim =
      AddUATColumnEditor<TEditCellEditor>(FCellEditors, this, g, 3, QStringLiteral("EditCellEditorSupLim"));
  SetNrZecSup(NrZecSup);
  auto* k = AddUATColumnEditor<TComboCellEditor>(FCellEditors, this, g, 4, QStringLiteral("ComboCellEditorTipLim"));
  k->SetItems(LimitKindNamesUAT());
  k->OnEnterEdit = enterEdit;
  k->OnExitEdit = [this](QObject*, int col, int row, int, bool changed, QString& text) {
    ComboCellEditorTipLimExitEdit(col, row, changed, text);
  };
  auto* b = AddUATColumnEditor<TButtonCellEditor>(FCellEditors, this, g, 5, QStringLiteral("ButtonCellEditorVec"));
  b->Caption = QStringLiteral("···");
  b->ButtonHint = UATText(9422, "Editaţi ...");
  b->OnClick = [this](QObject*) {
    QMetaObject::invokeMethod(this, [this] { ButtonCellEditorVecClick(); }, Qt::QueuedConnection);
  };
  FLimitRows = std::make_unique<TMemRowStore>();
  FGridView = std::make_unique<TWorkGridView>(g, *FLimitRows);
  FStore = FLimitRows.get();
  // Tab, Right or Down at the table's end: the new row is one step of the
  // history, as the row button's.
  g->OnAppendRowByKey = [this](TXStringGrid*) {
    if (ProcessRunning) return false;
    const int last = FStore->RowCount() - 1;
    return UATRowAdd(*FStore, {last, last, last}).Changed;
  };
  g->OnCellSelected = [this](TXStringGrid*, int col, int row) { XStringGridParcSelectCell(col, row); };
  g->OnSelectionMoved = [this](TXStringGrid*, const TGridRect&, const TGridRect&) { XStringGridParcChanged(); };
  g->OnSizeChanged = [this](TXStringGrid*, int, int) { XStringGridParcChanged(); };
  g->OnDrawCell = [this](TXStringGrid*, int col, int row, const QRect& r, QPainter& p) { DrawLimCell(col, row, r, p); };
  g->viewport()->setMouseTracking(true);
  g->viewport()->installEventFilter(this);
  g->installEventFilter(this);
  lay->addWidget(g, 1);
  BuildMenusLim();
  BuildButtonsLim(lay);
  BuildDialogHooksLim();
  // Taken by its title strip, the docked window floats out; dropped over its
  // panel it docks again.
  FSite = std::make_unique<TPanelDock>(this, TPanelDock::TParams{.KindName = objectName(),
                                                                 .FloatsAlone = false,
                                                                 .CanDock = [this] { return FDockable; },
                                                                 .Docked = [this](QWidget* panel) { Docked(panel); },
                                                                 .Floated = [this] { SetBorderIcons(); }});
  FDragObject = new TDragDock(this, PanelTop,
                              {.IsDocked = [this] { return IsDocked(); },
                               .CanDock = [this] { return FDockable; },
                               .Panel = [this] { return FOwnerPanel.data(); },
                               .PanelAt =
                                   [this](const QPoint& at) {
                                     return DockPanelAt ? DockPanelAt(at) : TPanelDock::PanelUnder(FOwnerPanel, at);
                                   },
                               .Undock = [this] { SetUndocking(); },
                               .Dock = [this](QWidget* panel) { return SetDocking(panel); },
                               .DragStarted = [this] { FormStartDock(); },
                               .DragEnded = [this] { FormEndDock(); },
                               .DragMoved = [this](const QPoint& at) {
                                 if (DockDragMoved) DockDragMoved(at);
                               }});
  FBus = BusWindow::Register(QStringLiteral("TFormLimUAT"), windowTitle());
  if (FBus) FBus->SetHandler([this](const CopyDataMessage& m) { return OnBusMessage(m); });
  resize(ui::ScaleToFormDpi(this, 620), ui::ScaleToFormDpi(this, 320));
  SetBorderIcons();
  SetEnableToolButtons(1);
  ui::GiveToolButtonsPictures(this);
}

void TFormLimUAT::SetNrZecSup(int decimals) {
  EditCellEditorSupLim->CellFormat().SetCellFormatReal(std::clamp(decimals, 0, 15), 0, 3.4e38);
  XStringGridParc->viewport()->update();
}

// The table's menu and the window menu of the title strip and the button bar.
void TFormLimUAT::BuildMenusLim() {
  TXStringGrid* g = XStringGridParc;
  PopupMenuGrid = NewNamed<QMenu>("PopupMenuGrid", this);
  const auto item = [](const char* name, QAction* a) {
    a->setObjectName(QLatin1String(name));
    return a;
  };
  // The table's entries (no name: a separator); an entry with a key has it
  // in the table too.
  const struct {
    const char* name;
    int line;
    const char* text;
    void (TFormLimUAT::*run)();
    QKeySequence key;
  } entries[] = {{"Undo1", 9423, "Anulaţi modificarea", &TFormLimUAT::UndoClick, {}},
                 {"Redo1", 9424, "Refaceţi modificarea", &TFormLimUAT::RedoClick, {}},
                 {},
                 {"SelPolyFromCAD", 9486, "Selectaţi o polilinie din programul CAD", &TFormLimUAT::SelectPolyFromCad, {}},
                 {},
                 {"DelSelEntFromDwg", 9487, "Ştergeţi entităţile selectate din desen", &TFormLimUAT::DelSelEntFromDwgClick,
                  QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
                 {},
                 {"AutoFitToWindow1", 8664, "Potrivire automată în fereastră", &TFormLimUAT::AutoFitToWindow1Click, {}},
                 {},
                 {"CutGrid", 9481, "Decupaţi", &TFormLimUAT::CutGridClick, QKeySequence::Cut},
                 {"CopyGrid", 9482, "Copiaţi", &TFormLimUAT::CopyGridClick, QKeySequence::Copy},
                 {"PasteGrid", 9483, "Inseraţi", &TFormLimUAT::PasteGridClick, QKeySequence::Paste},
                 {},
                 {"DeleteGrid", 9484, "Ştergeţi", &TFormLimUAT::DeleteGridClick, QKeySequence(Qt::Key_Delete)},
                 {},
                 {"SelectallGrid", 9425, "Selectaţi tot", &TFormLimUAT::SelectallGridClick, QKeySequence::SelectAll},
                 {}};
  for (const auto& en : entries) {
    if (!en.name) {
      PopupMenuGrid->addSeparator();
      continue;
    }
    QAction* a = item(en.name, PopupMenuGrid->addAction(UATText(en.line, en.text), this,
                                                        [this, run = en.run] { (this->*run)(); }));
    if (en.key.isEmpty()) continue;
    a->setShortcut(en.key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    XStringGridParc->addAction(a);
  }
  // The window's dockable mark, in both menus.
  const auto dockable = [&](QMenu* m, const char* name) {
    QAction* a = item(name, m->addAction(UATText(9426, "Fereastră ancorabilă")));
    a->setCheckable(true);
    a->setChecked(true);
    connect(a, &QAction::triggered, this, [this](bool on) { SetDockable(on); });
    return a;
  };
  ActionDockable = dockable(PopupMenuGrid, "Dockable2");
  g->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(g, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // A cell still being typed is taken before the entries are judged.
    TakeCellEdit();
    SetEnableMenuGrid();
    PopupMenuGrid->popup(XStringGridParc->mapToGlobal(at));
  });
  // The window menu of the title strip and the button bar: its only entry.
  PopupMenuWin = NewNamed<QMenu>("PopupMenuWin", this);
  ActionDockableWin = dockable(PopupMenuWin, "Dockable1");
  PanelTop->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(PanelTop, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenuWin->popup(PanelTop->mapToGlobal(at)); });
  PanelTop->installEventFilter(this);
}

// The row buttons and the action buttons, in rows below the table.
void TFormLimUAT::BuildButtonsLim(QVBoxLayout* lay) {
  auto* bottom = NewNamed<QWidget>("PanelBtnGridLim", this);
  PanelBtnGridLim = bottom;
  bottom->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(bottom, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenuWin->popup(PanelBtnGridLim->mapToGlobal(at)); });
  bottom->installEventFilter(this);
  auto* bl = new QVBoxLayout(bottom);
  bl->setContentsMargins(0, 0, 0, 0);
  bl->setSpacing(1);
  auto* row1 = new QHBoxLayout;
  auto* row2 = new QHBoxLayout;
  auto* row3 = new QHBoxLayout;
  bl->addLayout(row1);
  bl->addLayout(row2);
  bl->addLayout(row3);
  const auto button = [&](QHBoxLayout* l, const char* name, int line, const char* caption, int hintLine,
                          const char* hint, std::function<void()> click) {
    auto* b = new QToolButton(bottom);
    b->setObjectName(QLatin1String(name));
    b->setText(UATText(line, caption));
    b->setToolTip(UATText(hintLine, hint));
    // Its picture shows, its caption and hint in the tip (words while a
    // picture is missing).
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, [this, click] {
      if (FCloseSplitView) FCloseSplitView();
      if (ProcessRunning) return;
      TakeCellEdit();
      click();
    });
    l->addWidget(b);
    FButtons.push_back(b);
    return b;
  };
  button(row1, "ToolButtonAddRowLim", 9427, "+", 9428, "Adăugaţi un rând", [this] { RowCommand(0); });
  button(row1, "ToolButtonDelRowLim", 9429, "−", 9430, "Ştergeţi rândul", [this] { RowCommand(1); });
  button(row1, "ToolButtonMoveUpLim", 9431, "▲", 9432, "Mutaţi rândul în sus", [this] { RowCommand(2); });
  button(row1, "ToolButtonMoveDownLim", 9433, "▼", 9434, "Mutaţi rândul în jos", [this] { RowCommand(3); });
  row1->addSpacing(8);
  button(row2, "ToolButtonDelAllImobObs", 9435, "Şterge obs.", 9436,
         "Ştergeţi observaţiile imobilelor de la toate imobilele", [this] { ToolButtonDelAllImobObsClick(); });
  button(row2, "ToolButtonDelImobObsWithText", 9437, "Şterge obs. text", 9438,
         "Ştergeţi observaţiile imobilelor pentru imobilele ce conţin un anumit text în textul obervaţiei, căutarea "
         "se face în toate imobilele UAT-ului",
         [this] { ToolButtonDelImobObsWithTextClick(); });
  button(row2, "ToolButtonAddObs", 9439, "Adaugă obs.", 9440,
         "Adăugaţi observaţii imobilelor pentru imobilele afectate de limita de pe rândul selectat din tabelul cu "
         "limtele UAT-ului",
         [this] { AddNotationsForLimit(nltObs); });
  button(row3, "ToolButtonDelImobNotareWithText", 9441, "Şterge notări", 9442,
         "Ştergeţi notările de la încrierile în CF pentru imobilele ce conţin un anumit text în textul notării, "
         "căutarea se face în toate imobilele UAT-ului",
         [this] { ToolButtonDelImobNotareWithTextClick(); });
  button(row3, "ToolButtonAddNotare", 9443, "Adaugă notări", 9444,
         "Adăugaţi notări la înscrierile în CF pentru imobilele afectate de limita de pe rândul selectat din "
         "tabelul cu limtele UAT-ului",
         [this] { AddNotationsForLimit(nltNotare); });
  row2->addStretch(1);
  button(row3, "ToolButtonChkOutIntrav", 9445, "În afară", 9446,
         "Identificaţi imobilele cu adresa în intravilan ce sunt poziţionate integral în afara tuturor limitelor "
         "localităţilor",
         [this] { CheckIntravLimits(lciChkOutIntrav, false); });
  button(row3, "ToolButtonChkRapIntrav", 9447, "Raport", 9448,
         "Creeaţi un raport cu situaţia imobilelor din intravilanul unei localităţi",
         [this] { CheckIntravLimits(lciChkRapIntrav, true); });
  button(row3, "ToolButtonChgAdrIntrav", 9449, "Adrese", 9450,
         "Căutaţi imobilele ce sunt atinse de limita unei localităţi şi dacă este cazul schimbă la adresa "
         "imobilului destinaţia terenului şi numele localităţii",
         [this] { CheckIntravLimits(lciChgAdrIntrav, true); });
  button(row1, "ToolButtonLimSelTarla", 8515, "Tarla", 8516,
         "Selectaţi imobilele după număr tarla şi număr parcelă şi creeaţi o limită prin unirea acestora",
         [this] { ToolButtonLimSelTarlaClick(); });
  button(row1, "ToolButtonLimSelImob", 9451, "Selecţie", 9452,
         "Selectaţi imobilele ce sunt poziţionate în limitele de pe rândul sau rândurile selectate",
         [this] { ToolButtonLimSelImobClick(); });
  button(row1, "ToolButtonViewLim", 9453, "Vizualizare", 9454, "Vizualizaţi limitele",
         [this] { ToolButtonViewLimClick(); });
  row1->addStretch(1);
  row3->addStretch(1);
  lay->addWidget(bottom);
}

// The dialogs the limit commands ask through, each owned by the editor's
// window while this one is docked.
void TFormLimUAT::BuildDialogHooksLim() {
  ShowVecDialog = [this](QWidget* owner, const QString& uat, const TParcela* outline, QString& csv) {
    return ShowFormVecUAT(IsDocked() ? window() : owner, uat, outline, csv, ExchFile, MainHandle, IniFile);
  };
  AskText = [this](const QString& prompt, QString& value, int width) {
    return ui::InputQueryDlg(IsDocked() ? window() : this, UATText(9455, "Introduceţi"), prompt, value, 0, width);
  };
  PickItem = [this](const QString& word, const QStringList& items, int preselect) {
    int sel = preselect;
    const int r = ui::DlgSelItemFromArray(IsDocked() ? window() : this, QString(), word, QString(), items, {}, sel);
    return r == mrOk && sel >= 0 && sel < items.size() ? sel : -1;
  };
  AskTarlaFilter = [this](TFilterImobTarla& f) { return ShowFormFilterImobTarla(IsDocked() ? window() : this, f); };
  ShowParcView = [this](const TImobile& found, const TTarlaJoinUAT& join) {
    return ShowFormViewParc(IsDocked() ? window() : this, found, join, FCulBkgDraw, IniFile);
  };
  TickItems = [this](const QString& word, const QStringList& items, std::vector<bool>& ticks) {
    TStringList list;
    for (int i = 0; i < items.size(); ++i) list.Add(items[i], size_t(i) < ticks.size() && ticks[size_t(i)] ? 1 : 0);
    const int r = ui::DlgCheckItems(IsDocked() ? window() : this, font().family(), word,
                                    UATText(8517, "Selectaţi din listă ..."), false, list, false, true, false, true,
                                    true, -1, true, true, -1, -1);
    if (r != 1) return false;
    // The dialog keeps the list's order (no move buttons); ticks by position.
    for (int i = 0; i < list.Count() && size_t(i) < ticks.size(); ++i) ticks[size_t(i)] = list.Objects(i) != 0;
    return true;
  };
  ShowCooDialog = [this](TParcela& copy, const QString& name, bool editable) {
    return UATShowCooDialog(IsDocked() ? window() : this, copy, name, editable);
  };
  AskAttention = [this](const QString& notice) {
    bool silence = false;
    const int a = MsgSink().ShowMsgCont(true, false, notice, true, silence);
    if (silence) FShowMsgAtentOper = false;
    return a == mrYes;
  };
}

TFormLimUAT::~TFormLimUAT() = default;

void TFormLimUAT::TakeCellEdit() { XStringGridParc->ForceToStopCellEditing(); }

bool UATShowCooDialog(QWidget* owner, TParcela& outline, const QString& name, bool editable) {
  // The coordinates dialog reads the program-wide parcel, given back however
  // the dialog ends.
  struct TRestoreParcel {
    TParcela* saved;
    ~TRestoreParcel() { ParcelaCoo = saved; }
  } restoreParcel{ParcelaCoo};
  ParcelaCoo = &outline;
  frame::TPlovCfgFile cfg = frame::ReadProgramCfg();
  bool modified = false, accepted = false;
  if (editable)
    accepted = ShowFormIntCooParcEdit(owner, &cfg, &name, false, true, false, modified);
  else
    ShowFormIntCooParc(owner, &cfg, name, true);
  return accepted && modified;
}

void TFormLimUAT::ShowRows(TMemRowStore* rows) {
  TMemRowStore* to = rows ? rows : FLimitRows.get();
  if (to == FStore) return;
  // Only at the window's start and end: a cell being typed belongs to the rows left, dropped.
  if (XStringGridParc->EditorMode()) XStringGridParc->SetEditorMode(false);
  // The new view takes the header texts from the grid as the old one shows them.
  auto view = std::make_unique<TWorkGridView>(XStringGridParc, *to);
  FGridView = std::move(view);
  FStore = to;
}

QToolButton* TFormLimUAT::Button(const QString& name) const {
  for (QToolButton* b : FButtons)
    if (b->objectName() == name) return b;
  return nullptr;
}

bool TFormLimUAT::eventFilter(QObject* o, QEvent* e) {
  // Copy, paste and cut are the window's shortcuts, done on the key's press;
  // the grid's own ones act on the release, which therefore goes no further.
  if (o == XStringGridParc && e->type() == QEvent::KeyRelease && !XStringGridParc->EditorMode()) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->modifiers() == Qt::ControlModifier &&
        (k->key() == Qt::Key_C || k->key() == Qt::Key_V || k->key() == Qt::Key_X))
      return true;
  }
  if (o == XStringGridParc->viewport() && e->type() == QEvent::Wheel) XStringGridParcMouseWheel();
  if (o == XStringGridParc->viewport() && e->type() == QEvent::MouseMove) {
    auto* me = static_cast<QMouseEvent*>(e);
    int col = -1, row = -1;
    const QString hint = XStringGridParc->MouseToCell(me->position().toPoint(), col, row) ? CellHint(col, row) : QString();
    // Shown at the mouse when the text changes.
    if (hint != FShownHint) {
      FShownHint = hint;
      if (hint.isEmpty()) QToolTip::hideText();
      else QToolTip::showText(me->globalPosition().toPoint(), hint, XStringGridParc->viewport());
    }
  }
  if (o == XStringGridParc->viewport() && e->type() == QEvent::Leave) {
    FShownHint.clear();
    QToolTip::hideText();
  }
  if (o == XStringGridParc->viewport() && e->type() == QEvent::MouseButtonDblClick &&
      XStringGridParcDblClick(static_cast<QMouseEvent*>(e)->position().toPoint()))
    return true;
  if (o == XStringGridParc->viewport() && e->type() == QEvent::MouseButtonPress && FCloseSplitView) FCloseSplitView();
  if (o == XStringGridParc && e->type() == QEvent::FocusIn) XStringGridParcEnter();
  if (o == XStringGridParc && e->type() == QEvent::FocusOut) XStringGridParcChanged();
  // A click on the title strip or the button bar closes the editor's work panel.
  if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
      (o == PanelTop || o == PanelBtnGridLim) && FCloseSplitView)
    FCloseSplitView();
  return QWidget::eventFilter(o, e);
}

void TFormLimUAT::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  // Moving between the panel and the screen hides it for a moment.
  if (!e->spontaneous() && !MovingSite() && !IsDocked() && isWindow() && FXStringGridSect)
    FPosition = ui::GetFormOffsetFromControl(this, FXStringGridSect);
  if (!e->spontaneous() && FAfterHideEvent) FAfterHideEvent(this);
}

// ---- docking

bool TFormLimUAT::SetDocking(QWidget* panel) { return FDockable && FSite->Dock(panel); }

void TFormLimUAT::Docked(QWidget* panel) {
  panel->setMinimumSize(std::max(minimumSizeHint().width(), ui::ScaleToFormDpi(this, 200)),
                        ui::ScaleToFormDpi(this, 120));
  SetBorderIcons();
}

void TFormLimUAT::SetUndocking() { FSite->Float(); }

void TFormLimUAT::SetDockable(bool on) {
  FDockable = on;
  if (ActionDockable && ActionDockable->isChecked() != on) ActionDockable->setChecked(on);
  if (ActionDockableWin && ActionDockableWin->isChecked() != on) ActionDockableWin->setChecked(on);
  if (on) return;
  // The host panel's size when docked, else the client size, kept as the
  // floating window's.
  const QSize keep = IsDocked() ? FSite->Panel()->size() : size();
  SetUndocking();
  resize(keep);
}


void TFormLimUAT::FormStartDock() {
  if (FDockingPanelChk) FDockingPanelChk->setEnabled(false);
}

void TFormLimUAT::FormEndDock() {
  if (FDockingPanelChk) FDockingPanelChk->setEnabled(true);
  SetBorderIcons();
  // The owner shows its panel only while the window is docked in it.
  if (DockStateChanged) DockStateChanged(IsDocked());
}

void TFormLimUAT::SetBorderIcons() {
  PanelTop->setVisible(IsDocked());
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormLimUAT::SpeedButtonCloseClick() {
  if (FCloseSplitView) FCloseSplitView();
  hide();
}

// ---- the table's events

void TFormLimUAT::EditCellEditorIdEntEnterEdit(int col, int row, QString& text) {
  if (FZoomSel.EnterEdit(text)) ZoomToLimEnt(col, row);
}

void TFormLimUAT::CellEnterEdit(int col, int row, const QString& text) { FCellOnEnter = {QPoint(col, row), text}; }

// A typed cell is one step of the history: the grid has put the text in
// already, it is put back and written as the step (the grid then writes the
// same text, no change).
void TFormLimUAT::TextCellExitEdit(int col, int row, bool changed, const QString& text) {
  if (!changed || FCellOnEnter.first != QPoint(col, row)) return;
  FStore->SetCell(col, row, FCellOnEnter.second);
  FStore->SetCellRecorded(col, row, text);
  Modified(true);
}

void TFormLimUAT::ComboCellEditorTipLimExitEdit(int col, int row, bool changed, const QString& text) {
  TextCellExitEdit(col, row, changed, text);
  SetEnableToolButtons(row);
}

void TFormLimUAT::XStringGridParcSelectCell(int col, int row) {
  SetEnableToolButtons(row);
  ZoomToLimEnt(col, row);
}

bool TFormLimUAT::XStringGridParcDblClick(const QPoint& at) {
  // On the current cell of an open column: the cell's button; on a handle
  // only when the row has an outline to show.
  TXStringGrid* g = XStringGridParc;
  int col = -1, row = -1;
  if (!g->MouseToCell(at, col, row) || row < g->FixedRows() || col != g->Col() || row != g->Row() ||
      g->Columns(col)->LockedForChanges())
    return false;
  if (col == kLimColVec) {
    QMetaObject::invokeMethod(this, [this] { ButtonCellEditorVecClick(); }, Qt::QueuedConnection);
    return true;
  }
  if (col == kLimColHandle && HasLstParcPoint(*FStore, row)) {
    QMetaObject::invokeMethod(this, [this] { EditCellEditorIdEntElipsisClick(); }, Qt::QueuedConnection);
    return true;
  }
  return false;
}

void TFormLimUAT::XStringGridParcEnter() { SetEnableMenuGrid(); }

QString TFormLimUAT::CellHint(int col, int row) const {
  const TXStringGrid* g = XStringGridParc;
  const QFontMetrics fm(g->font());
  return LimCellHintUAT(
      *FStore, col, row, [&](const QString& t) { return fm.horizontalAdvance(t) <= g->ColWidths(col) - 4; },
      QString::fromUtf8("Entitatea nu are coordonate"));
}

// A handle without its outline, in a cell not selected: dimmed, centred on
// one line.
void TFormLimUAT::DrawLimCell(int col, int row, const QRect& rect, QPainter& p) {
  if (!IsHandleWithoutOutline(*FStore, col, row) || XStringGridParc->CellIsSelected(col, row)) return;
  const int d = ui::ScaleToFormDpi(this, 2);
  const QRect r = rect.adjusted(d, d, -d, -d);
  p.save();
  p.fillRect(r, XStringGridParc->palette().base());
  // Silver, or the visual style's dimmed text colour under a style.
  p.setPen(ui::StyleServicesEnabled() ? ui::GetStyleDimTextColor() : QColor(192, 192, 192));
  p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, FStore->Cell(col, row));
  p.restore();
}

// Every change of the table raises the modified event itself (in the command
// that makes it); the grid's own flag is not the work's (a load sets it too),
// so leaving the table, a moved selection or a new size only refreshes the
// buttons.
void TFormLimUAT::XStringGridParcChanged() { SetEnableToolButtons(XStringGridParc->Row()); }

// Scrolling through the handles with the wheel, either way, does not move the CAD.
void TFormLimUAT::XStringGridParcMouseWheel() {
  if (XStringGridParc->Col() == kLimColHandle) FZoomSel.WheelTurned();
}

void TFormLimUAT::SetEnableMenuGrid() {
  TXStringGrid* g = XStringGridParc;
  const int row = g->Row();
  const TGridRect sel = g->SelRect();
  const bool cells = sel.Left >= 1 && sel.Top >= 1;
  const auto en = [this](const char* name, bool on) {
    if (auto* a = PopupMenuGrid->findChild<QAction*>(QLatin1String(name))) a->setEnabled(on);
  };
  // Without an outline the handle cell's button takes the polyline.
  en("SelPolyFromCAD", HasLstParcPoint(*FStore, row));
  en("CutGrid", cells);
  en("CopyGrid", cells);
  const QMimeData* md = QApplication::clipboard()->mimeData();
  en("PasteGrid", cells && md && md->hasText());
  en("DeleteGrid", cells);
  en("SelectallGrid", true);
  SetEnableToolButtons(row);
}

// ---- state

void TFormLimUAT::Modified(bool on) {
  if (FModificatEvent) FModificatEvent(on);
}

void TFormLimUAT::SetEnableToolButtons(int row) {
  FToolState = LimToolStateUAT(*FStore, row);
  const auto en = [this](const char* n, bool on) {
    if (QToolButton* b = Button(QLatin1String(n))) b->setEnabled(on);
  };
  en("ToolButtonAddRowLim", XStringGridParc->GetPossibleToAddRow(row));
  en("ToolButtonDelRowLim", XStringGridParc->GetPossibleToDelRow(row));
  en("ToolButtonMoveUpLim", UATRowCanMove(*FStore, row, true));
  en("ToolButtonMoveDownLim", UATRowCanMove(*FStore, row, false));
  en("ToolButtonAddObs", FToolState.AddObs);
  en("ToolButtonAddNotare", FToolState.AddNotare);
  en("ToolButtonChkRapIntrav", FToolState.RapIntrav);
  en("ToolButtonChgAdrIntrav", FToolState.ChgAdrIntrav);
  en("ToolButtonChkOutIntrav", FToolState.ChkOutIntrav);
  en("ToolButtonLimSelImob", FToolState.SelImob);
  en("ToolButtonLimSelTarla", FToolState.SelTarla);
}

void TFormLimUAT::Clear() {
  XStringGridParc->ClearAllCells(false, false, true, false);
  XStringGridParc->SetRowCount(2);
  XStringGridParc->SetCol(1);
  XStringGridParc->SetRow(1);
  SetEnableMenuGrid();
}

void TFormLimUAT::UpdateRows() { RefreshLimAreasUAT(*FStore); }

int32_t TFormLimUAT::SirutaUAT(int& idxJud) const {
  idxJud = -1;
  int32_t siruta = 0;
  if (FGetSirutaForLim) FGetSirutaForLim(idxJud, siruta);
  return siruta;
}

void TFormLimUAT::CellError(int col, int row) {
  XStringGridParc->SetCol(col);
  XStringGridParc->SetRow(row);
  XStringGridParc->setFocus();
}

bool TFormLimUAT::IsValidDrawDate() {
  int idx = -1;
  const int32_t siruta = SirutaUAT(idx);
  const TLimCheckUAT r = gui::IsValidDrawDate(*FStore, siruta, SirutaLocOf);
  if (r.Ok) return true;
  CellError(r.Col, r.Row);
  MsgSink().ShowErrMsg(r.Text, true, false, false);
  // The table to mend, with the pointer on it when the options ask for it.
  ui::FocusControlWithMouse(XStringGridParc, GMutaMouse, 2);
  return false;
}

bool TFormLimUAT::SectorsEmpty() const { return SectorTableEmpty && SectorTableEmpty(); }
bool TFormLimUAT::SectorsGiven() const {
  if (!SectorsEmpty()) return true;
  ShowMsgVUD(730);
  return false;
}

TLimSelUAT TFormLimUAT::Sel() const {
  const TGridRect s = XStringGridParc->Selection();
  return {s.Left, s.Top, s.Right, s.Bottom, XStringGridParc->Row(), XStringGridParc->ColCount()};
}

bool TFormLimUAT::Refused(const TLimVerdictUAT& v) {
  if (v.Ok()) return false;
  if (v.Row > 0) CellError(v.Col, v.Row);
  ShowMsgVUD(v.MsgNo, v.Arg1, v.Arg2);
  return true;
}

bool TFormLimUAT::CheckLimSelection(bool needRow) {
  if (!SectorsGiven()) return false;
  const TLimVerdictUAT v = LimRowActionVerdictUAT(*FStore, Sel(), needRow);
  if (!Refused(v)) return true;
  // A limit without its kind: the kind is chosen in the table, the pointer
  // on it when the options ask for it.
  if (v.Col == kLimColKind) ui::FocusControlWithMouse(XStringGridParc, GMutaMouse, 2);
  return false;
}

// ---- the action buttons

void TFormLimUAT::ToolButtonDelAllImobObsClick() {
  if (!SectorsGiven()) return;
  if (FClearImobsFilter && AskQuestionVUD(399) == mrYes) FClearImobsFilter(QString(), nltObs);
}

void TFormLimUAT::ToolButtonDelImobObsWithTextClick() { ClearWithText(nltObs); }

void TFormLimUAT::ToolButtonDelImobNotareWithTextClick() { ClearWithText(nltNotare); }

void TFormLimUAT::ClearWithText(TLimNotationType type) {
  if (!SectorsGiven()) return;
  if (!FClearImobsFilter) return;
  const bool obs = type == nltObs;
  QString text;
  if (!AskText(obs ? UATText(9456, "Textul conţinut în textul observaţiei pentru identificarea imobilelor:")
                   : UATText(9457, "Textul conţinut în notările înscrierilor pentru identificarea imobilelor:"),
               text, 38))
    return;
  // No text: the observations of every property, but no notation at all.
  if (text.isEmpty()) {
    if (obs)
      ToolButtonDelAllImobObsClick();
    else
      QApplication::beep();
    return;
  }
  if (AskQuestionVUD(obs ? 400 : 401, text, obs ? QString() : text) == mrYes) FClearImobsFilter(text, type);
}

void TFormLimUAT::AddNotationsForLimit(TLimNotationType type) {
  if (!CheckLimSelection(true) || !FGetSirutaForLim) return;
  int idxJud = -1;
  const int32_t siruta = SirutaUAT(idxJud);
  const int row = XStringGridParc->Row();
  const TLimNotationPlanUAT p = LimNotationPlanUAT(*FStore, row, siruta, SirutaLocOf);
  if (Refused(p.Verdict) || !p.Takes || !FAddNotareToImobs) return;
  QString uat;
  if (idxJud >= 0 && siruta > 0) uat = ObjSiruta().GetLocalitate(siruta);
  const TLimTextsUAT t = DefaultLimitTextsUAT(p.Kind, uat, p.Locality, FStore->Cell(kLimColDesc, row).trimmed());
  // The questions of the two texts by the limit's kind (the kinds that take notations).
  const struct {
    int kind, line1;
    const char* text1;
    int line2;
    const char* text2;
  } asks[] = {{tluUAT, 9458, "Textul notării traversării imobilului de o singură limită vecină:", 9459,
               "Textul notării traversării imobilului de două limite vecine:"},
              {tluIntravilan, 9460, "Textul notării poziţionării parţiale în intravilanul unei localităţi:", 9461,
               "Textul notării poziţionării în interiorul intravilanului unei localităţi:"},
              {tluCoridor, 9462, "Textul notării suprapunerii parţiale cu un coridor de expropriere:", 9463,
               "Textul notării suprapunerii integrale cu un coridor de expropriere:"}};
  const auto* a = std::find_if(std::begin(asks), std::end(asks), [&](const auto& q) { return q.kind == p.Kind; });
  if (a == std::end(asks)) return;
  QString n1 = t.Part, n2 = t.Whole;
  if (!AskText(UATText(a->line1, a->text1), n1, 100) || n1.isEmpty()) return;
  if (!AskText(UATText(a->line2, a->text2), n2, 100) || n2.isEmpty()) return;
  FAddNotareToImobs(n1, n2, p.Kind == tluIntravilan ? p.Locality : QString(), p.Kind, p.Vec, p.Outline, type);
}

void TFormLimUAT::CheckIntravLimits(TLimCheckIntravType type, bool needRow) {
  if (!CheckLimSelection(needRow) || !FGetSirutaForLim) return;
  int idxJud = -1;
  const TLimIntravPlanUAT p = LimIntravPlanUAT(*FStore, XStringGridParc->Row(), type, SirutaUAT(idxJud), SirutaLocOf);
  if (Refused(p.Verdict) || p.Limits.empty()) return;
  const int32_t siruta = SirutaUAT(idxJud);
  if (idxJud < 0 || siruta <= 0) return;
  const int32_t sirLoc = p.IntravRow ? ObjSiruta().GetSirutaLoc(siruta, p.Locality) : 0;
  int mode = 0;
  if (type == lciChgAdrIntrav) {
    if (FShowMsgAtentOper && !AskAttention(GetAttentionVUD(913))) return;
    mode = PickItem(UATText(9464, "modul de selectare a imobilelor"),
                    {UATText(9465, "Doar imobilele suprapuse complet"),
                     UATText(9466, "Doar imobilele suprapuse parţial (nerecomandat)"),
                     UATText(9467, "Imobilele suprapuse complet sau parţial (nerecomandat)")},
                    0);
    if (mode < 0 || mode > 2) return;
  }
  if (FCheckLimIntrav) FCheckLimIntrav(p.Locality, sirLoc, TSelImobType(mode), p.Limits, type);
}

void TFormLimUAT::ToolButtonLimSelImobClick() {
  if (!SectorsGiven()) return;
  const TLimSelUAT s = Sel();
  if (!s.WholeRows()) {
    ShowMsgVUD(1541);
    return;
  }
  const auto lims = LimOutlinesUAT(*FStore, s.Top, s.Bottom);
  if (lims.empty()) return;
  const int mode = PickItem(UATText(9464, "modul de selectare a imobilelor"),
                            {UATText(9465, "Doar imobilele suprapuse complet"),
                             UATText(9468, "Doar imobilele suprapuse parţial"),
                             UATText(9469, "Imobilele suprapuse complet sau parţial"),
                             UATText(9470, "Imobilele aflate complet în afară"),
                             UATText(9471, "Imobilele aflate complet în afară sau parţial suprapuse")},
                            0);
  if (mode < 0 || mode > 4) return;
  if (FCheckLimSelect) FCheckLimSelect(TSelImobType(mode), lims);
}

void TFormLimUAT::ToolButtonViewLimClick() {
  if (FStore->IsEmpty()) {
    CellError(1, 1);
    ShowMsgVUD(735);
    return;
  }
  ShowFormViewLim(IsDocked() ? window() : this, *FStore, UATName, FCulBkgDraw, IniFile);
}

void TFormLimUAT::ButtonCellEditorVecClick() {
  if (ProcessRunning) return;
  const int row = XStringGridParc->Row();
  const int k = GetTipLimUAT(*FStore, row);
  const QString before = FStore->Cell(kLimColVec, row);
  switch (k) {
    case tluUAT:
      if (!HasLimitPoints(*FStore, row)) {
        ShowMsgVUD(3018, QString::number(row));
        CellError(kLimColHandle, row);
        return;
      }
      {
        QString csv = before;
        if (ShowVecDialog(this, UATName, FStore->Outline(row), csv)) {
          if (csv != before) FStore->SetCellRecorded(kLimColVec, row, csv);
          Modified(csv != before);
        }
      }
      break;
    case tluIntravilan: {
      int idx = -1;
      const int32_t siruta = SirutaUAT(idx);
      if (idx < 0 || siruta <= 0) break;
      TStringList list;
      ObjSiruta().LoadSelSirutaLoc(idx, siruta, false, &list);
      const QStringList items = list.ToStringList();
      // The locality the cell names comes chosen.
      const int i = PickItem(UATText(9472, "localitatea"), items, before.isEmpty() ? -1 : int(items.indexOf(before)));
      if (i >= 0) {
        FStore->SetCellRecorded(kLimColVec, row, items[i]);
        Modified(items[i] != before);
      }
      break;
    }
    case tluTarla: {
      const QStringList tarlale = FGetTarlaleForLim ? FGetTarlaleForLim() : QStringList();
      if (tarlale.isEmpty()) {
        ShowMsgVUD(SectorsEmpty() ? 730 : 3027);
        break;
      }
      const QString sep = SepEnum.isEmpty() ? QStringLiteral(", ") : SepEnum;
      std::vector<bool> ticks = TarlaTicksUAT(tarlale, before, sep);
      if (TickItems && TickItems(UATText(9473, "tarlaua sau tarlalele"), tarlale, ticks)) {
        const QString text = TarlaCellFromTicksUAT(tarlale, ticks, sep);
        if (text != before) FStore->SetCellRecorded(kLimColVec, row, text);
        Modified(text != before);
      }
      break;
    }
    case tluSelectie:
    case tluCoridor:
      ShowMsgVUD(3004);
      CellError(kLimColKind, row);
      break;
    default: break;
  }
  SetEnableToolButtons(row);
}

void TFormLimUAT::ToolButtonLimSelTarlaClick() {
  if (!SectorsGiven()) return;
  if (!Sel().OneWholeRow()) {
    ShowMsgVUD(1542);
    return;
  }
  const int row = XStringGridParc->Row();
  if (GetTipLimUAT(*FStore, row) != tluTarla) return;
  if (HasLimitPoints(*FStore, row) && AskQuestionVUD(328) != mrYes) return;
  TFilterImobTarla criteria;
  if (!AskTarlaFilter || !AskTarlaFilter(criteria) || criteria.CountFilter() == 0 || !FCheckFilterImob) return;
  TImobile found;
  if (!FCheckFilterImob(criteria, found)) return;
  if (found.Count() == 0) {
    ShowMsgVUD(292);
    return;
  }
  const TTarlaJoinUAT join = WithWaitCursor([&] { return JoinTarlaParcelsUAT(found); });
  if (!join.Joined()) {
    std::fprintf(stderr, "The land parcels of the %d properties found were not joined into one outline (code %d).\n",
                 found.Count(), join.ErrCode);
    ShowMsgVUD(3026);
  }
  if (!ShowParcView || !ShowParcView(found, join) || join.Outline.size() < 3) return;
  SetJoinedTarlaOutlineUAT(*FStore, row, join);
  Modified(true);
  SetEnableToolButtons(row);
}

void TFormLimUAT::EditCellEditorIdEntElipsisClick() {
  if (ProcessRunning) return;
  const int row = XStringGridParc->Row();
  if (row < 1 || row >= FStore->RowCount()) return;
  if (const TParcela* outline = FStore->Outline(row)) {
    // Shown on a copy: the table's outline changes only through its undo
    // steps.
    TParcela copy;
    copy.CopyFrom(outline);
    const QString name = FStore->Cell(kLimColDesc, row).trimmed();
    if (ShowCooDialog && ShowCooDialog(copy, name, FWorkWithPts) && FWorkWithPts) {
      auto kept = std::make_unique<TParcela>();
      kept->CopyFrom(&copy);
      SetLimOutlineUAT(*FStore, row, std::move(kept));
      Modified(true);
    }
  } else {
    SelectPolyFromCad();
  }
  SetEnableToolButtons(row);
}

bool TFormLimUAT::ZoomToLimEnt(int col, int row) {
  if (!FToolButtonUseZoomSel || row < 1 || row >= FStore->RowCount()) return false;
  const uint32_t h = FZoomSel.Zoom(FToolButtonUseZoomSel->isChecked(), col, FStore->Cell(col, row));
  if (h == 0 || col != kLimColHandle) return false;
  if (SendZoom) {
    SendZoom(h);
    return true;
  }
  const quint64 own = BusHandle();
  if (!GetCadWnd() && !CadWindowIsAvailable(own)) return false;
  TSendCadCmd cmd(own);
  cmd.AddCmdZoomSelEnt(h);
  cmd.Execute();
  return true;
}

// ---- row commands



void TFormLimUAT::DelSelEntFromDwgClick() {
  if (ProcessRunning) return;
  DelSelEntFromDwg();
}

void TFormLimUAT::AutoFitToWindow1Click() {
  if (ProcessRunning) return;
  XStringGridParc->AutoFitToWindow(XStringGridParc->viewport()->width(), 0);
}

void TFormLimUAT::SelectallGridClick() {
  if (ProcessRunning) return;
  XStringGridParc->SelectAllCells();
}

// The row commands the UAT table shares: one undo step each.
void TFormLimUAT::RowCommand(int kind) {
  const TGridRect s = XStringGridParc->Selection();
  const TUATRowSel sel{std::max(1, s.Top), std::max(1, s.Bottom), XStringGridParc->Row()};
  TUATRowCmd r;
  switch (kind) {
    case 0: r = UATRowAdd(*FStore, sel); break;
    case 1: r = UATRowDelete(*FStore, sel, [](int no) { return AskQuestionVUD(no) == mrYes; }); break;
    default: r = UATRowMove(*FStore, sel, kind == 2); break;
  }
  XStringGridParc->SetCol(1);
  XStringGridParc->SetRow(std::clamp(r.Row, 1, FStore->RowCount() - 1));
  if (r.Changed) Modified(true);
  SetEnableToolButtons(XStringGridParc->Row());
}

// ---- the CAD

quint64 TFormLimUAT::BusHandle() const { return FBus ? FBus->Handle() : 0; }

void TFormLimUAT::SelectPolyFromCad() {
  const quint64 own = BusHandle();
  if (!UATCadWindowFor(own, "pick the limit's polyline in", 145)) return;
  if (!UATWriteExchange(SelEntPolyLines(MainHandle ? MainHandle() : own, own, GWorkWithPts), ExchFile)) return;
  FAsk = TAsk::Poly;
  FAskRow = XStringGridParc->Row();
  FAskCad = GetCadWnd();
  UATSendCad(own, QStringLiteral("+SelEntPoly "));
}

void TFormLimUAT::DelSelEntFromDwg() {
  const quint64 own = BusHandle();
  if (!UATCadWindowFor(own, "delete the limits' entities from", 144)) return;
  const TGridRect sel = XStringGridParc->SelRect();
  // The request of the editor's window, answered to this one.
  QStringList lines = UATDelEntRequest(own, *FStore, sel.Top, sel.Bottom);
  lines[0] = QString::number(MainHandle ? MainHandle() : own);
  if (!UATWriteExchange(lines, ExchFile)) return;
  FAsk = TAsk::Delete;
  FAskCad = GetCadWnd();
  UATSendCad(own, QStringLiteral("+DelEntImob "));
}

qint64 TFormLimUAT::OnBusMessage(const CopyDataMessage& m) {
  const QString text = m.text.trimmed();
  const bool poly = text == u"POLY_SAVED", del = text == u"DELETED";
  // Only the CAD window asked, and only for what it was asked.
  if ((!poly && !del) || m.sender != FAskCad || FAsk != (poly ? TAsk::Poly : TAsk::Delete)) return qint64(m.code);
  FAsk = TAsk::None;
  if (poly) {
    QString handle, why;
    TParcela* raw = nullptr;
    const bool ok = LoadParcelaFromPolyFile(ExchFile, false, handle, raw, &why);
    std::unique_ptr<TParcela> outline(raw);
    const int row = FAskRow;
    if (!ok || !outline || outline->CountPoint() == 0 || !SetLimOutlineUAT(*FStore, row, std::move(outline), &handle)) {
      std::fprintf(stderr, "The CAD's polyline for limit row %d was not taken: %s\n", row, qPrintable(why));
    } else {
      Modified(true);
      SetEnableToolButtons(row);
    }
  } else {
    const TGridRect sel = XStringGridParc->SelRect();
    QStringList lines;
    LoadListFromFile(ExchFile, &lines);
    if (ApplyDeletedLimitsUAT(lines, *FStore, sel.Top, sel.Bottom)) Modified(true);
    CreateEmptyFile(ExchFile);
  }
  if (QWidget* w = window()) {
    w->raise();
    w->activateWindow();
  }
  return qint64(m.code);
}

// ---- undo: every change of both tables undone is the unchanged work

void TFormLimUAT::SetAccGridTab() {
  if (GAccGridTab)
    XStringGridParc->Options |= goTabs;
  else
    XStringGridParc->Options &= ~unsigned(goTabs);
}

int TFormLimUAT::SpMemHist() const {
  const TWorkUndoStack* u = FStore->UndoStack();
  return u ? int(u->MaxMemSizeInMB()) : 0;
}

void TFormLimUAT::SetSpMemHist(int mb) {
  if (TWorkUndoStack* u = FStore->UndoStack()) u->SetMaxMemSizeInMB(uint64_t(std::max(mb, 0)));
  SetEnableToolButtons(XStringGridParc->Row());
}

void TFormLimUAT::UndoClick() {
  bool allUndone = false;
  if (WorkDoc && FStore == &WorkDoc->Limits()) {
    if (!WorkDoc->Undo(&allUndone, true)) return;
  } else {
    // Rows of the window's own, with no work behind them.
    TWorkUndoStack* u = FStore->UndoStack();
    if (!u || !u->CanUndo()) return;
    u->Undo();
  }
  UpdateRows();
  if (allUndone)
    ui::ShowColorHint(XStringGridParc,
                      QStringLiteral("\n    ") + UATText(9485, "Toate modificările au fost anulate") +
                          QStringLiteral("    \n"),
                      0, false, false, 0);
  SetEnableToolButtons(XStringGridParc->Row());
}

void TFormLimUAT::RedoClick() {
  if (WorkDoc && FStore == &WorkDoc->Limits()) {
    if (!WorkDoc->Redo(true)) return;
  } else {
    TWorkUndoStack* u = FStore->UndoStack();
    if (!u || !u->CanRedo()) return;
    u->Redo();
  }
  UpdateRows();
  SetEnableToolButtons(XStringGridParc->Row());
}

// ---- the clipboard ("Memory Stream GridLIM x64" beside the cells' text)

void TFormLimUAT::CopySelToClipboard() {
  const TGridRect sel = XStringGridParc->SelRect();
  if (sel.Left < 1 || sel.Top < 1) return;
  const TLimClipBlock b = CopyLimBlock(*FStore, sel.Left, sel.Top, sel.Right, sel.Bottom);
  auto* md = new QMimeData;
  md->setText(b.Text);
  md->setData(GetClipFormatOfType(cmtLim), b.Payload);
  QApplication::clipboard()->setMimeData(md);
}

void TFormLimUAT::CopyGridClick() {
  if (ProcessRunning || XStringGridParc->EditorMode()) return;
  CopySelToClipboard();
}

void TFormLimUAT::CutGridClick() {
  if (ProcessRunning || XStringGridParc->EditorMode()) return;
  CopySelToClipboard();
  DeleteGridClick();
}

void TFormLimUAT::DeleteGridClick() {
  if (ProcessRunning || XStringGridParc->EditorMode()) return;
  const TGridRect sel = XStringGridParc->SelRect();
  if (sel.Left < 1 || sel.Top < 1) return;
  ClearLimBlockUAT(*FStore, sel.Left, sel.Top, sel.Right, sel.Bottom);
  Modified(true);
  SetEnableToolButtons(XStringGridParc->Row());
}

void TFormLimUAT::PasteGridClick() {
  if (ProcessRunning || XStringGridParc->EditorMode()) return;
  const QMimeData* md = QApplication::clipboard()->mimeData();
  if (!md || !md->hasText()) return;
  const TGridRect sel = XStringGridParc->SelRect();
  if (sel.Left < 1 || sel.Top < 1) return;
  const TClipMemType kind = GetClipMemType();
  const QByteArray payload = kind == cmtNone ? QByteArray() : md->data(GetClipFormatOfType(kind));
  QString why;
  if (!PasteLimBlock(*FStore, sel.Left, sel.Top, md->text(), kind, payload, &why)) {
    std::fprintf(stderr, "The clipboard's block was not pasted: %s\n", qPrintable(why));
    ShowMsgVUD(4, GetClipFormatOfType(kind), why);
    return;
  }
  UpdateRows();
  Modified(true);
  SetEnableToolButtons(XStringGridParc->Row());
}

// ---- settings

void TFormLimUAT::ReadSettings(const QString& iniFile) {
  if (iniFile.isEmpty()) return;
  const TIniFis ini(iniFile, true);
  const QString s = QString::fromUtf16(kLimSection);
  const int dpi = ini.ReadInteger(s, QStringLiteral("DPI"), ui::FormDpi(this));
  const int w = ini.ReadInteger(s, QStringLiteral("Width"), width());
  const int h = ini.ReadInteger(s, QStringLiteral("Height"), height());
  if (w > 100 && h > 80) resize(w, h);
  FPosition = QPoint(ini.ReadInteger(s, QStringLiteral("PositionX"), 0), ini.ReadInteger(s, QStringLiteral("PositionY"), 0));
  const QStringList widths = ini.ReadString(s, QStringLiteral("GridLim"), QString()).split(u',', Qt::SkipEmptyParts);
  for (int c = 0; c < widths.size() && c < 6; ++c) {
    const int v = widths[c].trimmed().toInt();
    if (v > 0 && dpi > 0) XStringGridParc->SetColWidths(c, v * ui::FormDpi(this) / dpi);
  }
  SetDockable(ini.ReadBool(s, QStringLiteral("Dockable"), true));
}

bool TFormLimUAT::WriteSettings(const QString& iniFile) const {
  if (iniFile.isEmpty()) return false;
  TIniFis ini(iniFile, true);
  const QString s = QString::fromUtf16(kLimSection);
  ini.WriteInteger(s, QStringLiteral("DPI"), ui::FormDpi(this));
  // A window still floating on screen is where it stands now.
  const QPoint at = isVisible() && !IsDocked() && isWindow() && FXStringGridSect
                        ? ui::GetFormOffsetFromControl(this, FXStringGridSect)
                        : FPosition;
  ini.WriteInteger(s, QStringLiteral("PositionX"), at.x());
  ini.WriteInteger(s, QStringLiteral("PositionY"), at.y());
  ini.WriteInteger(s, QStringLiteral("Width"), width());
  ini.WriteInteger(s, QStringLiteral("Height"), height());
  QStringList w;
  for (int c = 0; c < 6; ++c) w << QString::number(XStringGridParc->ColWidths(c));
  ini.WriteString(s, QStringLiteral("GridLim"), w.join(u','));
  ini.WriteBool(s, QStringLiteral("Dockable"), FDockable);
  return SaveIniWithRetries(ini, 5);
}

void TFormLimUAT::SetFormPosition(QWidget* userControl) {
  if (IsDocked() || !userControl) return;
  ui::PlaceFormBesideControl(this, userControl, FPosition);
}

TFormLimUAT* ShowFormLimUAT(TFormLimUAT*& form, QWidget* owner, const TLimUATShowArgs& a) {
  if (!form) {
    form = new TFormLimUAT(owner);
    form->hide();
  }
  TFormLimUAT* w = form;
  w->FFisDwgName = a.FisDwgName;
  w->FAfterHideEvent = a.AfterHide;
  w->FModificatEvent = a.Modificat;
  w->FClearImobsFilter = a.ClearImobsFilter;
  w->FAddNotareToImobs = a.AddNotareToImobs;
  w->FCheckLimIntrav = a.CheckLimIntrav;
  w->FCheckLimSelect = a.CheckLimSelect;
  w->FCheckFilterImob = a.CheckFilterImob;
  w->FGetSirutaForLim = a.GetSirutaForLim;
  w->FGetTarlaleForLim = a.GetTarlaleForLim;
  w->FCloseSplitView = a.CloseSplitView;
  w->FDockingPanelChk = a.DockingPanelChk;
  w->FOwnerPanel = a.DockingPanel;
  w->FWorkWithPts = a.WorkWithPts;
  w->FCulBkgDraw = a.CulBkgDraw;
  if (a.SpMemHist >= 0) w->SetSpMemHist(a.SpMemHist);
  w->UATName = a.UATName;
  w->FToolButtonUseZoomSel = a.UseZoomSel;
  if (a.SectorTable) w->FXStringGridSect = a.SectorTable;
  if (a.DockingPanel)
    a.DockingPanel->setMinimumSize(std::max(w->minimumSizeHint().width(), ui::ScaleToFormDpi(w, 200)),
                                   ui::ScaleToFormDpi(w, 120));
  if (!a.Show) return w;
  QWidget* place = nullptr;
  if (a.DockingPanel && w->Dockable()) {
    w->SetDocking(a.DockingPanel);
  } else {
    if (w->IsDocked()) {
      w->SetUndocking();
    } else if (!w->isVisible()) {
      // Floating again beside the editor's table, where it was last (once
      // more when shown: a first show gives the window its frame).
      place = a.SectorTable ? a.SectorTable : w->FXStringGridSect.data();
      w->SetFormPosition(place);
    }
  }
  w->SetEnableToolButtons(w->Grid()->Row());
  w->show();
  if (place) w->SetFormPosition(place);
  if (!w->IsDocked()) w->raise();
  return w;
}

}  // namespace plovit::cadastre::gui
