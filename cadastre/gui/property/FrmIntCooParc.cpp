#include "FrmIntCooParc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CooRows.h"
#include "CellEditor.h"
#include "ColorBtn.h"
#include "FisSel.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "HintWindows.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "Parcele.h"
#include "PlovCfgFile.h"
#include "ProgramCfg.h"
#include "UtilStream.h"
#include "VudGlobals.h"
#include "XStringGrid.h"
#include "IniFonts.h"
#include "MsgSink.h"

namespace plovit::cadastre::gui {

namespace {

QColor ModelToQColor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int32_t QColorToModel(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

}  // namespace

TFormIntCooParc::TFormIntCooParc(QWidget* owner, const frame::TPlovCfgFile* cfg) : TFormCooBase(owner, cfg) {
  setObjectName(QStringLiteral("FormIntCooParc"));
  setWindowTitle(CooTxt(4200, "Introducere coordonate"));
  auto* top = new QHBoxLayout;
  LabelNmParc = new QLabel(CooTxt(4203, "Denumire parcelă:"), this);
  LabelNmParc->setObjectName(QStringLiteral("LabelNmParc"));
  EditNmParcTeren = new QLineEdit(QStringLiteral("TEREN"), this);
  EditNmParcTeren->setObjectName(QStringLiteral("EditNmParcTeren"));
  EditNmParcTeren->setReadOnly(true);
  SpinEditNrConstr = new QSpinBox(this);
  SpinEditNrConstr->setObjectName(QStringLiteral("SpinEditNrConstr"));
  SpinEditNrConstr->setRange(1, 100000);
  SpinEditNrConstr->hide();
  ToolButtonSelColor = new ui::TColorBtn(this);
  ToolButtonSelColor->setObjectName(QStringLiteral("ToolButtonSelColor"));
  ToolButtonSelColor->setText(CooTxt(4205, "Culoare"));
  ToolButtonSelColor->setToolTip(CooHint(4205, "Alegeţi culoarea parcelei"));
  ToolButtonSelColor->OnEndEditColor = [this](ui::TColorBtn* b) {
    // A colour chosen alone is a change too.
    if (ParcelaCoo) ParcelaCoo->FColor = QColorToModel(b->SelectedColor());
    FModificat = true;
  };
  top->addWidget(LabelNmParc);
  top->addWidget(EditNmParcTeren, 1);
  top->addWidget(SpinEditNrConstr, 1);
  top->addWidget(ToolButtonSelColor);
  FMain->addLayout(top);
  FMain->addWidget(LabelProjSys);

  ToolButtonSelPolyFromCad = new QToolButton(this);
  ToolButtonSelPolyFromCad->setObjectName(QStringLiteral("ToolButtonSelPolyFromCad"));
  ToolButtonSelPolyFromCad->setText(CooTxt(4211, "Polilinie"));
  ToolButtonSelPolyFromCad->setToolTip(CooHint(4211, "Selectaţi o polilinie din desenul CAD"));
  ToolButtonSelPolyFromCad->setAutoRaise(true);
  FTools->insertWidget(0, ToolButtonSelPolyFromCad);
  connect(ToolButtonSelPolyFromCad, &QToolButton::clicked, this, [this] { SelPolyFromCad(); });
  FMain->addLayout(FTools);
  FMain->addWidget(XStringGridCoo, 1);

  PanelMinMax = new QGroupBox(CooTxt(4206, "Zona ocupată"), this);
  PanelMinMax->setObjectName(QStringLiteral("PanelMinMax"));
  auto* zl = new QGridLayout(PanelMinMax);
  SizeCheckBoxUsePointsSize = new QCheckBox(CooTxt(4209, "Utilizează minimul şi maximul poliliniei"), PanelMinMax);
  SizeCheckBoxUsePointsSize->setObjectName(QStringLiteral("SizeCheckBoxUsePointsSize"));
  SizeCheckBoxUsePointsSize->setChecked(true);
  ToolButtonSelSizeFromCAD = new QToolButton(PanelMinMax);
  ToolButtonSelSizeFromCAD->setObjectName(QStringLiteral("ToolButtonSelSizeFromCAD"));
  ToolButtonSelSizeFromCAD->setText(CooTxt(4210, "Zonă"));
  ToolButtonSelSizeFromCAD->setToolTip(CooHint(4210, "Selectati zona ocupată din desenul CAD"));
  connect(ToolButtonSelSizeFromCAD, &QToolButton::clicked, this, [this] { SelSizeFromCad(); });
  XStringGridMinMax = new TXStringGrid(PanelMinMax);
  TXStringGrid* z = XStringGridMinMax;
  z->setObjectName(QStringLiteral("XStringGridMinMax"));
  z->SetColCount(4);
  z->SetRowCount(3);
  z->SetFixedCols(2);
  z->SetFixedRows(1);
  z->Options |= goEditing;
  if (GAccGridTab)
    z->Options |= goTabs;
  else
    z->Options &= ~unsigned(goTabs);
  z->SetCells(kCooColNorth, 0, CooTxt(4226, "Nord (X)"));
  z->SetCells(kCooColEast, 0, CooTxt(4227, "Est (Y)"));
  z->SetCells(kCooColName, 1, CooTxt(4207, "Minim"));
  z->SetCells(kCooColName, 2, CooTxt(4208, "Maxim"));
  z->SetColWidths(0, 0);
  // An editor serves one grid: the zone grid has its own, of the same format.
  FEdZone = new TEditCellEditor(this);
  FEdReal->CellFormat().AssignTo(FEdZone->CellFormat());
  for (int c = 1; c < 4; ++c) z->SetColWidths(c, XStringGridCoo->ColWidths(c));
  frame::IniFonts().SetXStringGridFonts(z, false);
  z->SetDefaultRowHeight(z->S(18) + 1);
  z->setFixedHeight(3 * (z->S(18) + 1) + z->S(8));
  zl->addWidget(SizeCheckBoxUsePointsSize, 0, 0);
  zl->addWidget(ToolButtonSelSizeFromCAD, 0, 1, Qt::AlignRight);
  zl->addWidget(z, 1, 0, 1, 2);
  FMain->addWidget(PanelMinMax);
  PanelMinMax->hide();
  connect(SizeCheckBoxUsePointsSize, &QCheckBox::toggled, this, [this] { UsePointsSizeChanged(); });
  XStringGridCoo->OnColWidthsChanged = [this](TXStringGrid*) {
    if (FIsInitMode) return;
    for (int c = 1; c < 4; ++c) XStringGridMinMax->SetColWidths(c, XStringGridCoo->ColWidths(c));
  };
  FMain->addLayout(FBottom);

  FBus = BusWindow::Register(QStringLiteral("TFormIntCooParc"), windowTitle(), &FBusError);
  if (!FBus)
    std::fprintf(stderr, "coordinates dialog not on the window bus: %s\n", qPrintable(FBusError));
  else
    FBus->SetHandler([this](const CopyDataMessage& m) -> qint64 { return OnCopyData(m.text, qint64(m.code)); });
  resize(XStringGridCoo->S(470), XStringGridCoo->S(520));
}

TFormIntCooParc::~TFormIntCooParc() = default;

WindowHandle TFormIntCooParc::BusHandle() const { return FBus ? FBus->Handle() : 0; }

void TFormIntCooParc::Setup(const QString* name, bool allowDblNr, bool numberedPts, bool showZone) {
  FAllowDblNr = allowDblNr;
  FShowZone = showZone;
  PanelMinMax->setVisible(showZone);
  if (name) EditNmParcTeren->setText(*name);
  if (numberedPts) {
    // Points named by their row: the name column is the numbering.
    XStringGridCoo->Columns(kCooColName)->SetEditor(nullptr);
    XStringGridCoo->SetNumberingForCol(kCooColName);
    XStringGridCoo->SetNumberingAutosizeCol(false);
  }
}

void TFormIntCooParc::FillFromParcela() {
  FIsInitMode = true;
  const TParcela* p = ParcelaCoo;
  const bool teren = !p || p->IsTeren();
  LabelNmParc->setText(teren ? CooTxt(4203, "Denumire parcelă:") : CooTxt(4204, "Număr construcţie:"));
  EditNmParcTeren->setVisible(teren);
  SpinEditNrConstr->setVisible(!teren);
  if (p && !teren) SpinEditNrConstr->setValue(std::max(1, p->FNumar));
  if (p) ToolButtonSelColor->SetSelectedColor(ModelToQColor(p->FColor));
  WriteRows(p ? CooRowsFromParcela(*p) : TCooRows());
  FReportLabel = p ? (teren ? QStringLiteral("Parcela ") + p->Nume()
                            : QString::fromUtf8("Construcţia C") + QString::number(p->FNumar))
                   : QString();
  FReportNote = QString::fromUtf8("Coordonate în sistemul de proiecţie Stereo '70");
  if (FShowZone && p) {
    SizeCheckBoxUsePointsSize->blockSignals(true);
    SizeCheckBoxUsePointsSize->setChecked(p->FUsePointsSize);
    SizeCheckBoxUsePointsSize->blockSignals(false);
    if (!p->FUsePointsSize) SetZone({p->FYmin, p->FXmin, p->FYmax, p->FXmax});
    UsePointsSizeChanged();
  }
  FUsePointsSizeIni = SizeCheckBoxUsePointsSize->isChecked();
  XStringGridCoo->Modified = false;
  XStringGridMinMax->Modified = false;
  FModificat = false;
  FIsInitMode = false;
  BindGridMenu();
}

void TFormIntCooParc::MakeViewer() {
  setWindowTitle(CooTxt(4201, "Vizualizare coordonate puncte parcelă"));
  TFormCooBase::MakeViewer();
  ToolButtonSelPolyFromCad->hide();
  ToolButtonSelColor->setEnabled(false);
  ToolButtonSwap->setEnabled(false);
  PanelMinMax->hide();
  FShowZone = false;
}

TCooRows TFormIntCooParc::ZoneRows() const {
  TCooRows r;
  for (int row = 1; row <= 2; ++row)
    r.push_back({XStringGridMinMax->Cells(kCooColName, row), XStringGridMinMax->Cells(kCooColNorth, row),
                 XStringGridMinMax->Cells(kCooColEast, row)});
  return r;
}

void TFormIntCooParc::SetZone(const TCooZone& z) {
  const TCooRows r = z.ToRows();
  for (int i = 0; i < 2; ++i) {
    XStringGridMinMax->SetCells(kCooColNorth, i + 1, r[i].North);
    XStringGridMinMax->SetCells(kCooColEast, i + 1, r[i].East);
  }
}

void TFormIntCooParc::RecalcZone() {
  if (FShowZone && SizeCheckBoxUsePointsSize->isChecked()) SetZone(ZoneFromRows(ReadRows()));
}

void TFormIntCooParc::UsePointsSizeChanged() {
  const bool checked = SizeCheckBoxUsePointsSize->isChecked();
  TXStringGrid* z = XStringGridMinMax;
  for (int c = kCooColNorth; c <= kCooColEast; ++c) {
    z->Columns(c)->SetLockedForChanges(checked);
    z->Columns(c)->SetEditor(checked ? nullptr : FEdZone);
  }
  ToolButtonSelSizeFromCAD->setEnabled(!checked && !FOnlyForView);
  RecalcZone();
}

void TFormIntCooParc::AfterFileLoaded() {
  SizeCheckBoxUsePointsSize->setChecked(true);
  RecalcZone();
}

void TFormIntCooParc::GridLeft() { RecalcZone(); }

bool TFormIntCooParc::Modificat() const {
  if (FOnlyForView) return false;
  return TFormCooBase::Modificat() || XStringGridMinMax->Modified ||
         (FShowZone && SizeCheckBoxUsePointsSize->isChecked() != FUsePointsSizeIni);
}

void TFormIntCooParc::SelectCell(const TCooCell& c) {
  if (!c.Zone) {
    TFormCooBase::SelectCell(c);
    return;
  }
  TXStringGrid* z = XStringGridMinMax;
  z->SetCol(std::max(kCooColNorth, c.Col));
  z->SetRow(1 + c.Row);
  z->setFocus(Qt::OtherFocusReason);
  if (GMutaMouse) z->CellCenterToMouse(z->Col(), z->Row());
}

bool TFormIntCooParc::Accept() {
  XStringGridMinMax->ForceToStopCellEditing();
  RecalcZone();
  TCooParcOptions o;
  o.AllowDblNr = FAllowDblNr;
  o.IsTeren = !SpinEditNrConstr->isVisible() && (!ParcelaCoo || ParcelaCoo->IsTeren());
  o.NrConstr = SpinEditNrConstr->value();
  o.ShowZone = FShowZone;
  o.UsePointsSize = SizeCheckBoxUsePointsSize->isChecked();
  o.ZoneRows = ZoneRows();
  std::unique_ptr<TParcela> made;
  if (!ParcelaCoo) {
    made = std::make_unique<TParcela>();
    made->FColor = QColorToModel(ToolButtonSelColor->SelectedColor());
  }
  TParcela& target = ParcelaCoo ? *ParcelaCoo : *made;
  const bool ok = AcceptCooParc(ReadRows(), o, target, [this](const TCooCell& c) { SelectCell(c); });
  if (ok && made) ParcelaCoo = made.release();  // the caller frees it, as one it made
  return ok;
}

bool TFormIntCooParc::SendToCad(const QStringList& lines, const QString& command) {
  const WindowHandle own = BusHandle();
  if (!own) {
    std::fprintf(stderr, "CAD not asked: the dialog is not on the window bus: %s\n", qPrintable(FBusError));
    ShowMsgVUD(0, FillDots(CooTxt(4233, "CAD-ul nu poate fi întrebat: fereastra nu a putut fi înregistrată pentru "
                                        "răspuns (...)."),
                           {FBusError}));
    return false;
  }
  if (!GetCadWnd()) CadWindowIsAvailable(own);
  if (!GetCadWnd()) {
    std::fprintf(stderr, "no CAD window for the coordinates dialog\n");
    ShowMsgVUD(145);
    return false;
  }
  if (!SaveListWhenFree(&lines, CooExchangeFile(), etUnicode)) return false;
  TSendCadCmd cmd(own);
  cmd.WinCadBringToTop();
  cmd.AddCmd(command);
  cmd.Execute();
  return true;
}

void TFormIntCooParc::SelPolyFromCad() {
  if (FOnlyForView) return;
  // The dialog is the active form: the answer comes back to it.
  const WindowHandle own = BusHandle();
  SendToCad(CooRequestLines(own, own, GWorkWithPts ? QStringLiteral("T") : QStringLiteral("F"), QStringLiteral("T")),
            QStringLiteral("+SelEntPoly "));
}

void TFormIntCooParc::SelSizeFromCad() {
  if (FOnlyForView || SizeCheckBoxUsePointsSize->isChecked()) return;
  const WindowHandle own = BusHandle();
  SendToCad(CooRequestLines(own, own), QStringLiteral("+SelZona "));
}

qint64 TFormIntCooParc::OnCopyData(const QString& text, qint64 code) {
  if (text == QLatin1String("POLY_SAVED")) {
    QString handle, why;
    TParcela* read = nullptr;
    if (LoadParcelaFromPolyFile(CooExchangeFile(), false, handle, read, &why) && read && read->CountPoint() > 0) {
      XStringGridCoo->ForceToStopCellEditing();
      WriteRows(CooRowsFromParcela(*read));
      XStringGridCoo->Modified = true;
      RecalcZone();
    } else if (!why.isEmpty()) {
      std::fprintf(stderr, "outline not read: %s\n", qPrintable(why));
    }
    delete read;
    ui::ActivateWindow(CadLinkMainWindow());
  } else if (text == QLatin1String("LINE_SAVED")) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (LoadEntLineFromFile(CooExchangeFile(), false, 0, x1, y1, x2, y2)) {
      SetZone(ZoneFromLine(x1, y1, x2, y2));
      XStringGridMinMax->Modified = true;
    }
    ui::ActivateWindow(CadLinkMainWindow());
  }
  return code;
}

bool ShowFormIntCooParcEdit(QWidget* owner, const frame::TPlovCfgFile* cfg, const QString* name, bool allowDblNr,
                            bool numberedPts, bool showZone, bool& modified) {
  modified = false;
  TFormIntCooParc d(owner, cfg);
  d.Setup(name, allowDblNr, numberedPts, showZone);
  d.FillFromParcela();
  const bool ok = d.exec() == QDialog::Accepted;
  if (ok) modified = d.Modificat();
  return ok;
}

void ShowFormIntCooParc(QWidget* owner, const frame::TPlovCfgFile* cfg, const QString& name, bool viewOnly) {
  TFormIntCooParc d(owner, cfg);
  d.Setup(&name, false, false, false);
  d.FillFromParcela();
  if (viewOnly) d.MakeViewer();
  d.exec();
}

void ShowOutlinePoints(QWidget* parent, const TParcela& outline) {
  TParcela copy;
  copy.CopyFrom(&outline);
  TParcela* const saved = ParcelaCoo;
  ParcelaCoo = &copy;
  frame::TPlovCfgFile cfg = frame::ReadProgramCfg();
  try {
    ShowFormIntCooParc(parent, &cfg, QStringLiteral("TEREN"), true);
  } catch (...) {
    ParcelaCoo = saved;
    throw;
  }
  ParcelaCoo = saved;
}

}  // namespace plovit::cadastre::gui
