// The Plan page: plan scale, 3D plan, plan kind with the on/off flags of the
// point layers, height decimals, the point-layer grid and the preview's
// black background.
#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include "CfgLang.h"
#include "CfgPages.h"
#include "CfgPreviews.h"
#include "CfgWork.h"
#include "EditReal.h"
#include "FisLay.h"
#include "FormCfgPlov.h"
#include "FormPlace.h"
#include "LayerColours.h"
#include "PLVDataModule.h"

namespace plovit::config::gui {

namespace {

// The on/off column: the image of the layer's state ("N" off, else on),
// centred; the text itself is not drawn.
class TLayerOnOffDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    o.text.clear();
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    const bool off = index.data().toString() == QLatin1String("N");
    const int side = 16 * (w ? w->logicalDpiX() : 96) / 96;
    const qreal dpr = w ? w->devicePixelRatioF() : 1.0;
    const QPixmap px = LayerStateImage(off, side, dpr);
    if (px.isNull()) return;
    const QRect r(option.rect.left() + (option.rect.width() - side) / 2,
                  option.rect.top() + (option.rect.height() - side) / 2, side, side);
    p->drawPixmap(r, px);
  }
  static QPixmap LayerStateImage(bool off, int side, qreal dpr) {
    gridmenu::TDataModulePLV* dm = gridmenu::DataModulePLV();
    if (!dm) dm = gridmenu::CreateDataModulePLV();
    return dm->ImageCollect_LT.Render(off ? QStringLiteral("LayerOff") : QStringLiteral("LayerOn"), side, side, dpr);
  }
};

class TPagePlan : public TCfgPage {
 public:
  TPagePlan() : TCfgPage(cpPlan) {
    QGridLayout* g = Section("LabelDescPlan", QStringLiteral("Descriere plan"));
    auto* scale = MakeReal("EditRealScara");
    auto* one = new QLineEdit(QStringLiteral("1:"), this);
    one->setObjectName(QStringLiteral("EditScaraTmp"));
    one->setReadOnly(true);
    one->setFocusPolicy(Qt::NoFocus);
    one->setMaximumWidth(28);
    Row(g, "LabelScPlan", QStringLiteral("Scara plan"), one);
    g->addWidget(scale, g->rowCount() - 1, 2, Qt::AlignLeft);
    Full(g, MakeCheck("CheckBoxPlan3D", QStringLiteral("Plan 3D")));
    auto* kind = MakeRadioGroup("RadioGroupTipPlan", QStringLiteral("Plan cu"),
                                {QStringLiteral("denumiri puncte"), QStringLiteral("cote"),
                                 QStringLiteral("denumiri puncte si cote")});
    Full(g, kind);
    Row(g, "LabelNrZecVizCote", QStringLiteral("Numar zecimale afisare cote"), MakeSpin("SpinEditNrZecVizCote"));
    QGridLayout* l = Section("LabelLayPct", QStringLiteral("Layer-e puncte"));
    FGrid = new QTableWidget(6, 3, this);
    FGrid->setObjectName(QStringLiteral("XStringGridLayPct"));
    FGrid->setHorizontalHeaderLabels({QStringLiteral("Denumire layer"), QStringLiteral("Culoare"), QStringLiteral("On / Off")});
    FGrid->verticalHeader()->hide();
    // The colours show in the interface language; the configuration keeps
    // the CAD's names (ShowGrid and StoreGrid map between them).
    FGrid->setItemDelegateForColumn(1, new optioncontrols::TLayerPickDelegate(true, FGrid));
    FGrid->setItemDelegateForColumn(2, new TLayerOnOffDelegate(FGrid));
    FGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ApplyDpiLayout(96);
    Full(l, FGrid);
    QGridLayout* p = Section("LabelPrevPct1", QStringLiteral("Previzualizare puncte"));
    Full(p, MakeCheck("CheckBoxPrevPct1", QStringLiteral("Fundal negru")));
    Full(p, MakePreviewImage(this, "ImagePrevPct1"));
    Body()->addStretch(1);

    for (QRadioButton* b : kind->findChildren<QRadioButton*>())
      connect(b, &QRadioButton::clicked, this, [this] { KindRule(true); });
    connect(FGrid, &QTableWidget::cellClicked, this, [this](int r, int c) {
      if (c != 2) return;
      auto* it = FGrid->item(r, 2);
      const QString t = it ? it->text() : QString();
      if (t == QLatin1String("N") || t.isEmpty()) it->setText(QStringLiteral("Y"));
      else if (t == QLatin1String("Y")) it->setText(QStringLiteral("N"));
      FGrid->setCurrentCell(r, 0);
    });
    connect(FGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
      if (c != 2) return;
      const bool off = FGrid->item(0, 2) && FGrid->item(0, 2)->text() != QLatin1String("N");
      for (int r = 5; r >= 0; --r) FGrid->item(r, 2)->setText(off ? QStringLiteral("N") : QStringLiteral("Y"));
    });
    connect(FGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
      if (FLoading || !Work()) return;
      FLoading = true;
      StoreGrid(*Work());
      Work()->SetLayGridText(it->row() + 1, it->column(),
                             it->column() == 1 ? optioncontrols::CadColourStoredOfShown(it->text()) : it->text());
      ShowGrid(*Work());
      FLoading = false;
    });
  }

  void AfterLoad(TCfgWork& w) override {
    ShowGrid(w);
    KindRule(false);
  }

  // The point-layer grid: its columns 200, 110 and 60 pixels at 96 dpi, or
  // as wide as their captions need in the header's font; the grid as wide as
  // its columns and as high as its header and six rows.
  void ApplyDpiLayout(int dpi) override {
    constexpr int kDesign[3] = {200, 110, 60};
    QHeaderView* head = FGrid->horizontalHeader();
    head->resizeSections(QHeaderView::ResizeToContents);
    int width = 0;
    for (int c = 0; c < 3; ++c) {
      const int w = std::max(ui::MulDivScale(kDesign[c], 96, dpi), head->sectionSize(c));
      FGrid->setColumnWidth(c, w);
      width += w;
    }
    int height = head->sizeHint().height();
    for (int r = 0; r < FGrid->rowCount(); ++r) height += FGrid->rowHeight(r);
    FGrid->setFixedSize(width + 2 * FGrid->frameWidth(), height + 2 * FGrid->frameWidth());
  }
  void BeforeStore(TCfgWork& w) override { StoreGrid(w); }

  void LoadTexts() override {
    TxCapt({"RadioGroupTipPlan"});
    TxItems("RadioGroupTipPlan", 3);
    TxPair("LabelNrZecVizCote", "SpinEditNrZecVizCote");
    TxCapt({"LabelLayPct"});
    frame::TLangFile& L = CfgLangFile();
    for (int c = 0; c < 3; ++c) FGrid->horizontalHeaderItem(c)->setText(L.NextLangCapt());
    TxCapt({"LabelDescPlan"});
    TxPair("LabelScPlan", "EditRealScara");
    findChild<QWidget*>(QStringLiteral("EditScaraTmp"))->setToolTip(L.GetCurrLangHint());
    TxCaptHint("CheckBoxPlan3D");
    TxCapt({"LabelPrevPct1"});
    if (TCfgPage* points = Form() ? Form()->Page(cpPuncte) : nullptr)
      if (auto* l = points->findChild<QLabel*>(QStringLiteral("LabelPrevPct2"))) l->setText(L.GetCurrLangCapt());
    TxCapt({"CheckBoxPrevPct1"});
    if (TCfgPage* points = Form() ? Form()->Page(cpPuncte) : nullptr)
      if (auto* c = points->findChild<QCheckBox*>(QStringLiteral("CheckBoxPrevPct2"))) c->setText(L.GetCurrLangCapt());
  }

 private:
  void ShowGrid(TCfgWork& w) {
    const bool was = FLoading;
    FLoading = true;
    for (int r = 0; r < 6; ++r) {
      const TLayGridRow& g = w.LayGrid()[size_t(r)];
      const QString cells[3] = {g.Name, optioncontrols::CadColourShownOfStored(g.Color), g.OnOff};
      for (int c = 0; c < 3; ++c) {
        if (!FGrid->item(r, c)) FGrid->setItem(r, c, new QTableWidgetItem);
        FGrid->item(r, c)->setText(cells[c]);
        if (c == 2) FGrid->item(r, c)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      }
    }
    FLoading = was;
  }
  void StoreGrid(TCfgWork& w) {
    for (int r = 0; r < 6; ++r) {
      TLayGridRow& g = w.LayGrid()[size_t(r)];
      if (FGrid->item(r, 0)) g.Name = FGrid->item(r, 0)->text();
      if (FGrid->item(r, 1)) g.Color = optioncontrols::CadColourStoredOfShown(FGrid->item(r, 1)->text());
      if (FGrid->item(r, 2)) g.OnOff = FGrid->item(r, 2)->text();
    }
  }
  // Plan kind: the height decimals for kinds 1 and 2; a user's choice sets
  // the on/off flags of the six point layers from the kind's set.
  void KindRule(bool byUser) {
    int kind = 0;
    for (int i = 0; i < 3; ++i)
      if (auto* b = findChild<QRadioButton*>(QStringLiteral("RadioGroupTipPlan_%1").arg(i)); b && b->isChecked()) kind = i;
    EnableCtl(findChild<QWidget*>(QStringLiteral("SpinEditNrZecVizCote")), kind != 0);
    if (byUser && !FLoading && Work()) {
      StoreGrid(*Work());
      Work()->ApplyPointLayerOnFlags(kind);
      ShowGrid(*Work());
    }
  }
  QTableWidget* FGrid;
  bool FLoading = false;
};

}  // namespace

TCfgPage* MakePagePlan() { return new TPagePlan; }

}  // namespace plovit::config::gui
