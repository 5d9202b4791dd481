#include "FormCalcTarif.h"

#include <algorithm>

#include <QCheckBox>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "EditReal.h"
#include "FctStr.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "InfoSuplTexts.h"
#include "MsgVUD.h"

namespace plovit::cadastre::gui {

namespace {

TEditReal* LeiEdit(QWidget* parent, int dec, double max, bool readOnly) {
  auto* e = new TEditReal(parent);
  e->SetOptValue(QString(), dec, 0, max, 0);
  e->setReadOnly(readOnly);
  return e;
}

}  // namespace

void TServItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem o = option;
  initStyleOption(&o, index);
  const QString code = index.data(kCodeRole).toString();
  const QString name = index.data(kNameRole).toString();
  o.text.clear();
  const QStyle* style = o.widget ? o.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
  painter->save();
  painter->setFont(o.font);
  painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  const QRect r = o.rect;
  painter->drawText(QRect(r.left() + 2, r.top(), CodeWidth + 2, r.height()), Qt::AlignLeft | Qt::AlignVCenter, code);
  painter->drawText(QRect(r.left() + CodeWidth + 4, r.top(), std::max(0, r.width() - CodeWidth - 4), r.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" - ") + name);
  painter->restore();
}

TFrameCalcTarif::TFrameCalcTarif(QWidget* parent, TCalcTarifFrame& model) : QWidget(parent), F(model) {
  auto* g = new QGridLayout(this);
  g->setContentsMargins(2, 2, 2, 2);
  auto* lCod = new QLabel(IsText(4600, "Cod serviciu:"), this);
  ComboBoxCodServRGI = new QComboBox(this);
  ComboBoxCodServRGI->setObjectName(QStringLiteral("ComboBoxCodServRGI"));
  ComboBoxCodServRGI->setMinimumContentsLength(40);
  ComboBoxCodServRGI->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  ComboBoxCodServRGI->setMaxVisibleItems(30);
  FItemDelegate = new TServItemDelegate(ComboBoxCodServRGI);
  ComboBoxCodServRGI->setItemDelegate(FItemDelegate);
  SpeedButtonDel = new QToolButton(this);
  SpeedButtonDel->setObjectName(QStringLiteral("SpeedButtonDel"));
  SpeedButtonDel->setText(QStringLiteral("X"));
  SpeedButtonDel->setToolTip(IsText(4606, "Ştergeţi codul selectat"));
  g->addWidget(lCod, 0, 0);
  g->addWidget(ComboBoxCodServRGI, 0, 1, 1, 6);
  g->addWidget(SpeedButtonDel, 0, 7);

  auto* lTarif = new QLabel(IsText(4601, "Tarif:"), this);
  EditRealTarif = LeiEdit(this, 0, 1e9, false);
  EditRealTarif->setObjectName(QStringLiteral("EditRealTarif"));
  auto* lPer = new QLabel(IsText(4602, "per"), this);
  ComboBoxTipCant = new QComboBox(this);
  ComboBoxTipCant->setObjectName(QStringLiteral("ComboBoxTipCant"));
  SpinEditCant = new QSpinBox(this);
  SpinEditCant->setObjectName(QStringLiteral("SpinEditCant"));
  SpinEditCant->setRange(0, 65535);
  auto* lTotal = new QLabel(IsText(4603, "Total:"), this);
  g->addWidget(lTarif, 1, 0);
  g->addWidget(EditRealTarif, 1, 1);
  g->addWidget(lPer, 1, 2);
  g->addWidget(ComboBoxTipCant, 1, 3, 1, 2);
  g->addWidget(SpinEditCant, 1, 5);
  g->addWidget(lTotal, 1, 6);

  auto* lProc = new QLabel(IsText(4604, "Procent:"), this);
  EditRealProc = LeiEdit(this, 2, 1000, false);
  EditRealProc->setObjectName(QStringLiteral("EditRealProc"));
  FLabelDin = new QLabel(IsText(4605, "din"), this);
  ComboBoxTipProc = new QComboBox(this);
  ComboBoxTipProc->setObjectName(QStringLiteral("ComboBoxTipProc"));
  EditRealCantProc = LeiEdit(this, 0, 1e12, false);
  EditRealCantProc->setObjectName(QStringLiteral("EditRealCantProc"));
  EditRealTotal = LeiEdit(this, 0, 1e12, true);
  EditRealTotal->setObjectName(QStringLiteral("EditRealTotal"));
  EditRealTotal->SetFontStyleToEditLabel(true);
  QFont bold = EditRealTotal->font();
  bold.setBold(true);
  EditRealTotal->setFont(bold);
  g->addWidget(lProc, 2, 0);
  g->addWidget(EditRealProc, 2, 1);
  g->addWidget(FLabelDin, 2, 2);
  g->addWidget(ComboBoxTipProc, 2, 3);
  g->addWidget(EditRealCantProc, 2, 4, 1, 2);
  g->addWidget(EditRealTotal, 2, 6, 1, 2);
  g->setColumnStretch(3, 1);
  FRow1 = {lTarif, EditRealTarif, lPer, ComboBoxTipCant, SpinEditCant, lTotal};
  FRow2 = {lProc, EditRealProc, FLabelDin, ComboBoxTipProc, EditRealCantProc, EditRealTotal};

  for (QComboBox* c : {ComboBoxCodServRGI, ComboBoxTipCant, ComboBoxTipProc}) c->installEventFilter(this);
  connect(ComboBoxCodServRGI, &QComboBox::currentIndexChanged, this, [this] { ServiceChosen(); });
  connect(SpeedButtonDel, &QToolButton::clicked, this, [this] {
    ComboBoxCodServRGI->hidePopup();
    F.Delete();
    ShowValues();
    if (OnTotalChanged) OnTotalChanged();
    if (OnCodServChanged) OnCodServChanged();
  });
  for (TEditReal* e : {EditRealTarif, EditRealProc, EditRealCantProc})
    connect(e, &QLineEdit::textEdited, this, [this] { ValuesEdited(); });
  connect(SpinEditCant, &QSpinBox::valueChanged, this, [this] { ValuesEdited(); });
  connect(ComboBoxTipCant, &QComboBox::currentIndexChanged, this, [this] { ValuesEdited(); });
  connect(ComboBoxTipProc, &QComboBox::currentIndexChanged, this, [this] { ValuesEdited(); });
  Reload();
}

bool TFrameCalcTarif::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Backspace || k == Qt::Key_Delete) {
      auto* c = static_cast<QComboBox*>(o);
      c->hidePopup();
      c->setCurrentIndex(-1);
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void TFrameCalcTarif::Reload() {
  FFilling = true;
  const auto& tab = TabServRGI();
  ComboBoxCodServRGI->clear();
  const QFontMetrics fm(ComboBoxCodServRGI->view()->font());
  FItemDelegate->CodeWidth = 0;
  for (int i : F.Offered()) {
    ComboBoxCodServRGI->addItem(tab[i].CodSh + QStringLiteral(" - ") + tab[i].Nume, i);
    const int at = ComboBoxCodServRGI->count() - 1;
    ComboBoxCodServRGI->setItemData(at, tab[i].CodSh, TServItemDelegate::kCodeRole);
    ComboBoxCodServRGI->setItemData(at, tab[i].Nume, TServItemDelegate::kNameRole);
    FItemDelegate->CodeWidth = std::max(FItemDelegate->CodeWidth, fm.horizontalAdvance(tab[i].CodSh));
  }
  ComboBoxTipCant->clear();
  ComboBoxTipCant->addItems(F.Units());
  ComboBoxTipProc->clear();
  ComboBoxTipProc->addItems(F.Bases());
  FFilling = false;
  ShowValues();
}

void TFrameCalcTarif::ShowValues() {
  FFilling = true;
  ComboBoxCodServRGI->setCurrentIndex(ComboBoxCodServRGI->findData(F.Selected()));
  const QString shown = ComboBoxCodServRGI->currentText();
  ComboBoxCodServRGI->setToolTip(
      ComboBoxCodServRGI->fontMetrics().horizontalAdvance(shown) > ComboBoxCodServRGI->width() - 4 ? shown : QString());
  EditRealTarif->SetValueReal(F.Tarif);
  ComboBoxTipCant->setCurrentIndex(F.Unit);
  SpinEditCant->setValue(F.Cant);
  EditRealProc->SetValueReal(F.Procent);
  ComboBoxTipProc->setCurrentIndex(F.Base);
  EditRealCantProc->SetValueReal(F.CantProc);
  EditRealTotal->SetValueReal(F.GetTotal());
  FFilling = false;
  ApplyEnabling();
}

void TFrameCalcTarif::ApplyEnabling() {
  const bool sel = F.Selected() >= 0;
  for (QWidget* w : FRow1) w->setEnabled(sel);
  for (QWidget* w : FRow2) w->setEnabled(sel);
  SpinEditCant->setEnabled(sel && F.Unit >= 0);
  const bool proc = sel && F.Procent > 0;
  FLabelDin->setEnabled(proc);
  ComboBoxTipProc->setEnabled(proc);
  EditRealCantProc->setEnabled(proc && F.Base >= 0);
}

void TFrameCalcTarif::ServiceChosen() {
  if (FFilling) return;
  const int idx = ComboBoxCodServRGI->currentIndex();
  F.SelectService(idx < 0 ? -1 : ComboBoxCodServRGI->itemData(idx).toInt());
  ShowValues();
  if (OnTotalChanged) OnTotalChanged();
  if (OnCodServChanged) OnCodServChanged();
}

void TFrameCalcTarif::ValuesEdited() {
  if (FFilling) return;
  F.Tarif = EditRealTarif->ValueReal();
  F.Unit = ComboBoxTipCant->currentIndex();
  F.Cant = SpinEditCant->value();
  F.Procent = EditRealProc->ValueReal();
  F.Base = ComboBoxTipProc->currentIndex();
  F.CantProc = EditRealCantProc->ValueReal();
  FFilling = true;
  EditRealTotal->SetValueReal(F.GetTotal());
  FFilling = false;
  ApplyEnabling();
  if (OnTotalChanged) OnTotalChanged();
}

// ---------------------------------------------------------------- the dialog

TFormCalcTarif::TFormCalcTarif(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormCalcTarif"));
  setWindowTitle(IsText(4610, "Calcul tarif serviciu RGI"));
  // The window font of the program's font settings, before the frames
  // measure their service codes in it.
  {
    QFont f = font();
    frame::IniFonts().SetFontToWin(f);
    setFont(f);
  }
  auto* v = new QVBoxLayout(this);
  auto* princ = new QGroupBox(IsText(4611, "Serviciul principal"), this);
  auto* pv = new QVBoxLayout(princ);
  FrameCalcTarifPrinc = new TFrameCalcTarif(princ, FCalc.Main);
  FrameCalcTarifPrinc->setObjectName(QStringLiteral("FrameCalcTarifPrinc"));
  pv->addWidget(FrameCalcTarifPrinc);
  v->addWidget(princ);
  PanelServSec = new QGroupBox(IsText(4612, "Servicii secundare"), this);
  PanelServSec->setObjectName(QStringLiteral("PanelServSec"));
  auto* outer = new QVBoxLayout(PanelServSec);
  ScrollServSec = new QScrollArea(PanelServSec);
  ScrollServSec->setObjectName(QStringLiteral("ScrollServSec"));
  ScrollServSec->setFrameShape(QFrame::NoFrame);
  ScrollServSec->setWidgetResizable(true);
  ScrollServSec->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outer->addWidget(ScrollServSec);
  auto* frames = new QWidget(ScrollServSec);
  frames->setObjectName(QStringLiteral("PanelServSecFrames"));
  auto* sv = new QVBoxLayout(frames);
  sv->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 6; ++i) {
    FLstFrameCalcTarifSec[size_t(i)] = new TFrameCalcTarif(frames, FCalc.Sec[size_t(i)]);
    FLstFrameCalcTarifSec[size_t(i)]->setObjectName(QStringLiteral("FrameCalcTarifSec%1").arg(i + 1));
    FLstFrameCalcTarifSec[size_t(i)]->OnTotalChanged = [this] { TotalChanged(); };
    sv->addWidget(FLstFrameCalcTarifSec[size_t(i)]);
  }
  ScrollServSec->setWidget(frames);
  v->addWidget(PanelServSec);
  FrameCalcTarifPrinc->OnTotalChanged = [this] { TotalChanged(); };
  FrameCalcTarifPrinc->OnCodServChanged = [this] { MainChanged(); };

  auto* bottom = new QHBoxLayout;
  CheckBoxUrgent = new QCheckBox(IsText(4613, "Urgenţă +"), this);
  CheckBoxUrgent->setObjectName(QStringLiteral("CheckBoxUrgent"));
  EditRealProcUrg = LeiEdit(this, 0, 10000, false);
  EditRealProcUrg->setObjectName(QStringLiteral("EditRealProcUrg"));
  EditRealProcUrg->SetValueReal(FCalc.ProcUrg);
  auto* lPct = new QLabel(QStringLiteral("%"), this);
  LabelPlafon = new QLabel(IsText(4614, "Plafon serviciu principal:"), this);
  EditRealPlafonSP = LeiEdit(this, 0, 1e12, false);
  EditRealPlafonSP->setObjectName(QStringLiteral("EditRealPlafonSP"));
  EditRealPlafonSP->SetValueReal(FCalc.PlafonSP);
  auto* lTot = new QLabel(IsText(4615, "Total general:"), this);
  EditRealTotalGen = LeiEdit(this, 0, 1e12, true);
  EditRealTotalGen->setObjectName(QStringLiteral("EditRealTotalGen"));
  QFont bold = EditRealTotalGen->font();
  bold.setBold(true);
  EditRealTotalGen->setFont(bold);
  bottom->addWidget(CheckBoxUrgent);
  bottom->addWidget(EditRealProcUrg);
  bottom->addWidget(lPct);
  bottom->addSpacing(12);
  bottom->addWidget(LabelPlafon);
  bottom->addWidget(EditRealPlafonSP);
  bottom->addStretch(1);
  bottom->addWidget(lTot);
  bottom->addWidget(EditRealTotalGen);
  v->addLayout(bottom);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ButtonOK = new QPushButton(IsText(4616, "Ok"), this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setDefault(true);
  ButtonCancel = new QPushButton(IsText(4617, "Anulaţi"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  v->addLayout(buttons);
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(CheckBoxUrgent, &QCheckBox::toggled, this, [this] { TotalChanged(); });
  for (TEditReal* e : {EditRealProcUrg, EditRealPlafonSP})
    connect(e, &QLineEdit::textEdited, this, [this] { TotalChanged(); });
  Refresh();
  setSizeGripEnabled(false);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormCalcTarif::showEvent(QShowEvent* e) {
  FitToScreen();
  QDialog::showEvent(e);
}

void TFormCalcTarif::FitToScreen() {
  QWidget* frames = ScrollServSec->widget();
  const QSize all = frames->sizeHint();
  const int bar = ScrollServSec->verticalScrollBar()->sizeHint().width();
  // Room for the window manager's title bar and borders.
  const int work = screen() ? screen()->availableGeometry().height() - ui::ScaleToFormDpi(this, 40) : 0;
  // The window's layout measured again with the frames' panel as it is set.
  const auto relayout = [this] {
    PanelServSec->layout()->invalidate();
    PanelServSec->updateGeometry();
    layout()->invalidate();
    layout()->activate();
  };
  ScrollServSec->setFixedHeight(all.height());
  ScrollServSec->setMinimumWidth(all.width());
  relayout();
  const int over = layout()->sizeHint().height() - work;
  if (work <= 0 || over <= 0) return;
  // The frames in view whole: as many as the room left holds, one at least.
  const int spacing = std::max(0, frames->layout()->spacing());
  const int step = FLstFrameCalcTarifSec[0]->sizeHint().height() + spacing;
  const int room = all.height() - over;
  const int shown = std::clamp((room + spacing) / std::max(1, step), 1, int(FLstFrameCalcTarifSec.size()));
  ScrollServSec->setFixedHeight(shown * step - spacing);
  ScrollServSec->setMinimumWidth(all.width() + bar);
  ScrollServSec->verticalScrollBar()->setSingleStep(step);
  relayout();
}

void TFormCalcTarif::Refresh() {
  FrameCalcTarifPrinc->Reload();
  for (TFrameCalcTarif* f : FLstFrameCalcTarifSec) f->Reload();
  PanelServSec->setEnabled(FCalc.SecEnabled());
  TotalChanged();
}

void TFormCalcTarif::MainChanged() {
  PanelServSec->setUpdatesEnabled(false);
  FCalc.MainChanged();
  for (TFrameCalcTarif* f : FLstFrameCalcTarifSec) f->Reload();
  PanelServSec->setEnabled(FCalc.SecEnabled());
  PanelServSec->setUpdatesEnabled(true);
  TotalChanged();
}

void TFormCalcTarif::TotalChanged() {
  FCalc.Urgent = CheckBoxUrgent->isChecked();
  FCalc.ProcUrg = EditRealProcUrg->ValueReal();
  FCalc.PlafonSP = EditRealPlafonSP->ValueReal();
  for (QWidget* w : {static_cast<QWidget*>(EditRealProcUrg), static_cast<QWidget*>(EditRealPlafonSP),
                     static_cast<QWidget*>(LabelPlafon)})
    w->setEnabled(FCalc.Urgent);
  EditRealTotalGen->SetValueReal(FCalc.GetTotalGen());
  ButtonOK->setEnabled(FCalc.OkEnabled());
}

void TFormCalcTarif::SetValues(const QString& lstCodServRGI) {
  FCalc.SetValues(lstCodServRGI);
  Refresh();
}

bool TFormCalcTarif::ButtonOKClick() {
  const TCalcTarifFault f = FCalc.CheckOk();
  if (f.msg == 0) {
    accept();
    return true;
  }
  TFrameCalcTarif* frame = f.frame == 0 ? FrameCalcTarifPrinc : FLstFrameCalcTarifSec[size_t(f.frame - 1)];
  QWidget* target = f.msg == 2441 ? static_cast<QWidget*>(frame->ComboBoxCodServRGI)
                    : f.onCant    ? static_cast<QWidget*>(frame->SpinEditCant)
                                  : static_cast<QWidget*>(frame->EditRealCantProc);
  ShowMsgVUD(f.msg, f.code);
  ui::FocusControlWithMouse(target, true, 0);
  return false;
}

bool ShowFormCalcTarif(QWidget* owner, QString& lstCodServRGI, double& total) {
  TFormCalcTarif d(owner);
  d.SetValues(lstCodServRGI);
  if (d.exec() != QDialog::Accepted) return false;
  lstCodServRGI = d.GetAllCodSh();
  total = d.GetTotalGen();
  return true;
}

}  // namespace plovit::cadastre::gui
