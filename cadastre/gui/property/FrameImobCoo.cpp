#include "FrameImobCoo.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "CadCmdSender.h"
#include "CooDlgKit.h"
#include "FctStr.h"
#include "FormPlace.h"
#include "FrmIntCooInv.h"
#include "FrmIntCooParc.h"
#include "HintWindows.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "MsgBoxes.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PlovCfgFile.h"
#include "ProcDataModule.h"
#include "ReportParamsFromCfg.h"
#include "VudGlobals.h"
#include "XStringGrid.h"
#include "MsgSink.h"

namespace plovit::cadastre::gui {

namespace {
QPushButton* Button(QWidget* owner, const char* name, int line, const char* text, const char* hint = nullptr) {
  auto* b = new QPushButton(CooTxt(line, text), owner);
  b->setObjectName(QLatin1String(name));
  if (hint) b->setToolTip(CooHint(line, hint));
  return b;
}
}  // namespace

TFrameImobCoo::TFrameImobCoo(TFrameImobCooHost& host, const frame::TPlovCfgFile* cfg, QWidget* parent)
    : QWidget(parent), FCtl(host), FCfg(cfg) {
  setObjectName(QStringLiteral("FrameImobCoo"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  LabelProjSys = new QLabel(CooTxt(4202, "Sistem de proiecţie Stereo '70"), this);
  LabelProjSys->setObjectName(QStringLiteral("LabelProjSys"));
  v->addWidget(LabelProjSys);
  XStringGridCoo = new TXStringGrid(this);
  TXStringGrid* g = XStringGridCoo;
  g->setObjectName(QStringLiteral("XStringGridCoo"));
  g->SetColCount(4);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->SetNumberingForCol(0);
  g->SetCells(1, 0, CooTxt(4260, "Nr."));
  g->SetCells(2, 0, CooTxt(4226, "Nord (X)"));
  g->SetCells(3, 0, CooTxt(4227, "Est (Y)"));
  g->SetColWidths(0, g->S(30));
  g->SetColWidths(1, g->S(60));
  g->SetColWidths(2, g->S(100));
  g->SetColWidths(3, g->S(100));
  g->SetDefaultRowHeight(g->S(18) + 1);
  v->addWidget(g, 1);
  auto* b = new QGridLayout;
  ButtonEditCoo = Button(this, "ButtonEditCoo", 4261, "Editaţi c&oordonatele ");
  ButtonDelPoints = Button(this, "ButtonDelPoints", 4262, "Ştergeţi", "Ştergeţi punctele parcelei");
  ButtonSelPoly = Button(this, "ButtonSelPoly", 4211, "Polilinie", "Selectaţi o polilinie din desenul CAD");
  ButtonEditInv = Button(this, "ButtonEditInv", 4263, "Inventar", "Editaţi inventarul de coordonate al lucrării");
  ButtonRenumAll = Button(this, "ButtonRenumAll", 4264, "Renumerotare", "Renumerotaţi toate punctele lucrării");
  b->addWidget(ButtonEditCoo, 0, 0, 1, 2);
  b->addWidget(ButtonDelPoints, 1, 0);
  b->addWidget(ButtonSelPoly, 1, 1);
  b->addWidget(ButtonEditInv, 2, 0);
  b->addWidget(ButtonRenumAll, 2, 1);
  v->addLayout(b);
  ButtonEditInv->hide();
  connect(ButtonEditCoo, &QPushButton::clicked, this, [this] { EditCoo(); });
  connect(ButtonDelPoints, &QPushButton::clicked, this, [this] { DeletePoints(); });
  connect(ButtonSelPoly, &QPushButton::clicked, this, [this] { SelPolyFromCad(); });
  connect(ButtonEditInv, &QPushButton::clicked, this, [this] { EditInventory(); });
  connect(ButtonRenumAll, &QPushButton::clicked, this, [this] { RenumberAll(); });

  // Selecting the label of a point zooms the views to it.
  g->OnCellSelected = [this](TXStringGrid* gr, int col, int row) {
    if (col != 1 || !gr->IsWhiteRow(row) || gr->RowIsEmpty(row)) return;
    double n = 0, e = 0;
    if (ReadCooNumber(gr->Cells(2, row), kCooColBound, n) == TCooNum::Ok &&
        ReadCooNumber(gr->Cells(3, row), kCooColBound, e) == TCooNum::Ok)
      FCtl.Host().ZoomPoint(e, n, 5);
  };
  g->OnEnter = [this](TXStringGrid*) { BindGridMenu(); };
  g->viewport()->installEventFilter(this);
  g->installEventFilter(this);
  g->setContextMenuPolicy(Qt::CustomContextMenu);
  FMenu = std::make_unique<gridmenu::TProcDataModule>();
  connect(g, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    BindGridMenu();
    FMenu->PopupMenuGrid()->exec(XStringGridCoo->viewport()->mapToGlobal(p));
    if (FMenu->GridFileIsLoaded || FMenu->GridFileIsSaved) XStringGridCoo->Modified = false;
    FMenu->GridFileIsLoaded = FMenu->GridFileIsSaved = FMenu->GridFileIsAdded = false;
  });

  FCtl.OnDropped = [this](int why) {
    const QString t = why == 1   ? CooTxt(4230, "Conturul selectat în CAD nu a fost preluat: parcela care l-a cerut nu "
                                                "mai există.")
                      : why == 3 ? CooTxt(4232, "Suprafaţa selectată în CAD nu a fost preluată: rândul care a cerut-o "
                                                "nu mai există.")
                                 : CooTxt(4231, "Răspunsul CAD a sosit după închiderea cererii şi nu a fost preluat.");
    ui::ShowColorHint(XStringGridCoo, t, 100, true, false, 0);
  };
  FCtl.OnActivateMainForm = [] {
    if (CadLinkMainWindow()) ui::ActivateWindow(CadLinkMainWindow());
  };
  FBus = BusWindow::Register(QStringLiteral("TFrameImobCoo"), QStringLiteral("FrameImobCoo"), &FBusError);
  if (!FBus)
    std::fprintf(stderr, "coordinates panel not on the window bus: %s\n", qPrintable(FBusError));
  else
    FBus->SetHandler([this](const CopyDataMessage& m) -> qint64 {
      const qint64 r = FCtl.OnCopyData(m.text, qint64(m.code));
      LoadParcelaInGridCoo();
      return r;
    });

  RunCooDialog = [this](bool allowDbl, bool numbered, bool zone, bool& modified) {
    return ShowFormIntCooParcEdit(window(), FCfg, nullptr, allowDbl, numbered, zone, modified);
  };
  RunInvDialog = [this](bool& modified) { return ShowFormIntCooInvEdit(window(), FCfg, modified); };
  AskStartName = [this](QString& name) {
    name.clear();
    return ui::InputQueryDlg(window(), CooTxt(4265, "Introduceţi"), CooTxt(4266, "Numărul primului punct:"), name);
  };
  LoadParcelaInGridCoo();
}

TFrameImobCoo::~TFrameImobCoo() {
  // Answers still to come find no window and change nothing.
  FCtl.Forget();
}

WindowHandle TFrameImobCoo::BusHandle() const { return FBus ? FBus->Handle() : 0; }

void TFrameImobCoo::ShowInventoryButton(bool on) { ButtonEditInv->setVisible(on); }

void TFrameImobCoo::LoadParcelaInGridCoo() {
  TXStringGrid* g = XStringGridCoo;
  const TCooRows rows = FCtl.GridRows(ImpFixCoo);
  g->SetRowCount(g->FixedRows() + std::max<qsizetype>(1, rows.size()));
  for (int r = g->FixedRows(); r < g->RowCount(); ++r) g->ClearRow(r, false, true, false);
  for (int i = 0; i < rows.size(); ++i) {
    g->SetCells(1, i + 1, rows[i].Name);
    g->SetCells(2, i + 1, rows[i].North);
    g->SetCells(3, i + 1, rows[i].East);
  }
  g->RenumColumn(0);
  g->Modified = false;
  g->show();
  UpdateButtons();
}

void TFrameImobCoo::UpdateButtons() {
  const bool sel = FCtl.Host().SelectedParcela() != nullptr;
  ButtonEditCoo->setEnabled(sel);
  ButtonSelPoly->setEnabled(sel);
  ButtonDelPoints->setEnabled(FCtl.CanDeletePoints());
  ButtonRenumAll->setVisible(!FCtl.Host().SystematicMode());
  ButtonRenumAll->setEnabled(FCtl.CanRenumberAll());
}

void TFrameImobCoo::SelectRow(int row, int col) {
  TXStringGrid* g = XStringGridCoo;
  if (row < 0 || row + 1 >= g->RowCount()) return;
  g->SetCol(std::max(1, col));
  g->SetRow(row + 1);
}

void TFrameImobCoo::SelectRows(int from, int to) {
  TXStringGrid* g = XStringGridCoo;
  if (from < 0 || to + 1 >= g->RowCount()) return;
  g->SetRow(from + 1);
  g->MarkSelection(1, from + 1, 3, to + 1);
}

void TFrameImobCoo::EditCoo() {
  TFrameImobCooHost& h = FCtl.Host();
  TParcela* p = h.SelectedParcela();
  if (!p) return;
  // A copy of the parcel goes into the dialog; the parcel takes it back on OK.
  TParcela copy;
  copy.LoadFromParcela(p);
  TParcela* saved = ParcelaCoo;
  ParcelaCoo = &copy;
  const bool sys = h.SystematicMode();
  bool modified = false;
  const bool ok = RunCooDialog(!sys, sys && !h.WorkWithPts(), !sys && p->IsTeren(), modified);
  if (ParcelaCoo != &copy) delete ParcelaCoo;
  ParcelaCoo = saved;
  if (ok) FCtl.ApplyEditedParcela(copy, modified);
  LoadParcelaInGridCoo();
  BindGridMenu();
}

void TFrameImobCoo::DeletePoints() {
  ui::HideColorHint();
  if (FCtl.DeletePoints()) LoadParcelaInGridCoo();
}

void TFrameImobCoo::SelPolyFromCad() {
  if (!BusHandle()) {
    std::fprintf(stderr, "outline not requested: the panel is not on the window bus: %s\n", qPrintable(FBusError));
    ShowMsgVUD(0, FillDots(CooTxt(4233, "CAD-ul nu poate fi întrebat: fereastra nu a putut fi înregistrată pentru "
                                        "răspuns (...)."),
                           {FBusError}));
    return;
  }
  FCtl.RequestOutline(BusHandle());
}

void TFrameImobCoo::SelAreaFromCad() {
  if (!BusHandle()) return;
  FCtl.RequestArea(BusHandle());
}

void TFrameImobCoo::EditInventory() {
  TImobile* work = FCtl.Host().Imobile();
  if (!work) return;
  TParcela inv;
  inv.SetLstPoint(work->LstInvPoint());
  TParcela* saved = ParcelaCoo;
  ParcelaCoo = &inv;
  bool modified = false;
  const bool ok = RunInvDialog(modified);
  if (ParcelaCoo != &inv) delete ParcelaCoo;
  ParcelaCoo = saved;
  if (ok) FCtl.ApplyInventory(inv, modified);
  UpdateButtons();
}

void TFrameImobCoo::RenumberAll() {
  if (!FCtl.CanRenumberAll()) return;
  if (FCtl.Host().Imobile() && FCtl.Host().Imobile()->Count() > 0) FCtl.Host().SelectImobil(0);
  QString start;
  if (!AskStartName(start)) return;
  if (FCtl.RenumberAll(start)) LoadParcelaInGridCoo();
}

void TFrameImobCoo::BindGridMenu() {
  gridmenu::TGridMenuSettings s;
  s.strCoordSysName = QString::fromUtf8("Sistem de proiecţie Stereo '70");
  s.strCoordType = QStringLiteral("(N,E)");
  s.coordType = ctNEH;
  s.coordDim = cd2D;
  const int dec = RoundCoo ? NrZecCoo : 8;
  s.columnsZec = {0, 0, dec, dec};
  s.plainUnits = FCfg ? FCfg->LengthUnits() : puMeter;
  s.useWriteH = false;
  s.useWriteCod = false;
  FMenu->SetGridMenuItems(nullptr, XStringGridCoo, nullptr, s);
  if (FCfg)
    frame::SetReportParamFromCfg(QStringLiteral("Inventar"), FCtl.ReportLabel(), QStringLiteral("INVENTAR DE COORDONATE"),
                                 FCtl.ReportLabel(), QString::fromUtf8("Coordonate în sistemul de proiecţie Stereo '70"),
                                 QString::fromUtf8("Coordonate în sistemul de proiecţie Stereo '70"), *FCfg);
}

bool TFrameImobCoo::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick && o == XStringGridCoo->viewport()) {
    EditCoo();
    return true;
  }
  if (e->type() == QEvent::KeyPress && o == XStringGridCoo) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      EditCoo();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

}  // namespace plovit::cadastre::gui
