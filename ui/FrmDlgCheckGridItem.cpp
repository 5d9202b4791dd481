#include "FrmDlgCheckGridItem.h"
#include "FormPlace.h"
#include "ListTreeUtils.h"

#include "FctStr.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace plovit::ui {

TDlgCheckGridItemTexts& DlgCheckGridItemTexts() {
  static TDlgCheckGridItemTexts t;
  return t;
}

TRememberedSize& DlgCheckGridItemSize() {
  static TRememberedSize s;
  return s;
}

TFormDlgCheckGridItem::TFormDlgCheckGridItem(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormDlgCheckGridItem"));
  const auto& t = DlgCheckGridItemTexts();
  Frame = BuildPickDialogFrame(this, t.Select, t.Cancel, t.Abort, true);
  ListViewGridItems = new QTreeWidget(this);
  ListViewGridItems->setObjectName(QStringLiteral("ListViewGridItems"));
  ListViewGridItems->setRootIsDecorated(false);
  ListViewGridItems->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListViewGridItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListViewGridItems->setColumnCount(1);
  ListViewGridItems->setHeaderLabels({QString()});
  ListViewGridItems->setColumnWidth(0, ScaleToFormDpi(this, 22));
  Frame.Layout->insertWidget(1, ListViewGridItems, 1);
  // "Check all" on its panel at the left, the extra box on the panel after it.
  const auto panel = [this](const char* name) {
    auto* p = new QWidget(Frame.LeftBar);
    p->setObjectName(QLatin1String(name));
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    Frame.LeftBar->layout()->addWidget(p);
    return p;
  };
  QWidget* chkAll = panel("PanelChkAll");
  QWidget* setOther = panel("PanelSetOther");
  CheckBoxAll = new QCheckBox(t.CheckAll, chkAll);
  CheckBoxAll->setObjectName(QStringLiteral("CheckBoxAll"));
  CheckBoxAll->hide();
  CheckBoxSetOther = new QCheckBox(t.SetOther, setOther);
  CheckBoxSetOther->setObjectName(QStringLiteral("CheckBoxSetOther"));
  CheckBoxSetOther->hide();
  chkAll->layout()->addWidget(CheckBoxAll);
  setOther->layout()->addWidget(CheckBoxSetOther);
  setMinimumSize(ScaleToFormDpi(this, 350), ScaleToFormDpi(this, 220));
  connect(ListViewGridItems, &QTreeWidget::itemChanged, this, [this] { UpdateCheckAll(); });
  connect(ListViewGridItems, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* it, int) { ItemDoubleClicked(it); });
  connect(CheckBoxAll, &QCheckBox::clicked, this, &TFormDlgCheckGridItem::CheckBoxAllClick);
  Frame.ButtonCancel->setFocus();
}

void TFormDlgCheckGridItem::SetValueForm(const QString& itemName, const QString& textMsg, const QStringList& colsTitle,
                                         QChar chCsv, bool showAbandon, const TStringList& itemsList,
                                         bool selectFirstChecked) {
  if (!itemName.isEmpty()) setWindowTitle(plovit::FillMsg(DlgCheckGridItemTexts().Caption, itemName));
  Frame.LabelTxtMsg->setVisible(!textMsg.isEmpty());
  Frame.LabelTxtMsg->setText(textMsg);
  QFont bold = font();
  bold.setBold(true);
  Frame.LabelTxtMsg->setFont(bold);
  Frame.ButtonAbort->setVisible(showAbandon);
  Frame.PanelBtnAbord->setVisible(showAbandon);
  QStringList headers{QString()};
  headers << colsTitle;
  ListViewGridItems->setColumnCount(int(headers.size()));
  ListViewGridItems->setHeaderLabels(headers);
  FChangeItems = false;
  QTreeWidgetItem* firstChecked = nullptr;
  for (int i = 0; i < itemsList.Count(); ++i) {
    plovit::TStringsArray fields;
    if (itemsList.Strings(i).isEmpty() || plovit::SplitCsvLine(itemsList.Strings(i), chCsv, fields) == 0) continue;
    auto* it = new QTreeWidgetItem(ListViewGridItems);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    for (int f = 0; f < fields.size(); ++f) it->setText(f + 1, fields[f]);
    it->setCheckState(0, itemsList.Objects(i) != 0 ? Qt::Checked : Qt::Unchecked);
    if (itemsList.Objects(i) != 0 && !firstChecked) firstChecked = it;
  }
  FChangeItems = true;
  if (selectFirstChecked && firstChecked) ListViewGridItems->setCurrentItem(firstChecked);
  AutoFitListViewColumns(ListViewGridItems, ScaleToFormDpi(this, 13) - 3, true);
  ListViewGridItems->setColumnWidth(0, ScaleToFormDpi(this, 22));
  UpdateCheckAll();
}

bool TFormDlgCheckGridItem::GetValueForm(TStringList& itemsList) const {
  const int n = ListViewGridItems->topLevelItemCount();
  if (n == 0 || itemsList.Count() != n) return false;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    bool ticked = ListViewGridItems->topLevelItem(i)->checkState(0) == Qt::Checked;
    itemsList.SetObject(i, ticked ? 1 : 0);
    any = any || ticked;
  }
  return any;
}

void TFormDlgCheckGridItem::UpdateCheckAll() {
  if (!FChangeItems) return;
  bool someTicked = false, someUnticked = false;
  for (int i = 0; i < ListViewGridItems->topLevelItemCount(); ++i) {
    if (ListViewGridItems->topLevelItem(i)->checkState(0) == Qt::Checked) someTicked = true;
    else someUnticked = true;
  }
  FChangeItems = false;
  if (someTicked && !someUnticked) {
    CheckBoxAll->setTristate(false);
    CheckBoxAll->setCheckState(Qt::Checked);
  } else if (!someTicked && someUnticked) {
    CheckBoxAll->setTristate(false);
    CheckBoxAll->setCheckState(Qt::Unchecked);
  } else if (someTicked && someUnticked) {
    CheckBoxAll->setTristate(true);
    CheckBoxAll->setCheckState(Qt::PartiallyChecked);
  }
  FChangeItems = true;
  Frame.ButtonSelect->setEnabled(someTicked);
  if (someTicked) Frame.ButtonSelect->setFocus();
}

void TFormDlgCheckGridItem::CheckBoxAllClick() {
  if (!FChangeItems) return;
  CheckBoxAll->setTristate(false);
  CheckAllListViewItems(ListViewGridItems, CheckBoxAll->checkState() == Qt::Checked);
  UpdateCheckAll();
}

void TFormDlgCheckGridItem::ItemDoubleClicked(QTreeWidgetItem* item) {
  if (!FAllowDblClick || !item) return;
  FChangeItems = false;
  CheckAllListViewItems(ListViewGridItems, false);
  item->setCheckState(0, Qt::Checked);
  FChangeItems = true;
  UpdateCheckAll();
  Frame.ButtonSelect->click();
}

void TFormDlgCheckGridItem::done(int r) {
  StorePickDialogSize(this, DlgCheckGridItemSize());
  QDialog::done(r);
}

void TFormDlgCheckGridItem::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FitFormToWorkArea(this);
  if (Frame.ButtonSelect->isEnabled()) Frame.ButtonSelect->setFocus();
}

int DlgCheckGridItems(QWidget* owner, QPoint& pos, const QString& fontName, const QString& itemName,
                      const QString& textMsg, const QStringList& colsTitle, QChar chCsv, bool showAbandon,
                      TStringList& itemsList, bool narrow, bool tall, bool showCheckAll, bool showSetOther,
                      bool enableSetOther, bool allowDblClick, bool& setOther) {
  auto& size = DlgCheckGridItemSize();
  const int scr = ScreenDpi();
  if (size.Width == 0 && size.Height == 0) {
    if (narrow) {
      size.Width = MulDiv(800, scr, DefaultDpi) / 2;
      size.Height = MulDiv(400, scr, DefaultDpi);
    }
    if (tall) {
      if (size.Width == 0) size.Width = MulDiv(800, scr, DefaultDpi);
      size.Height = MulDiv(400, scr, DefaultDpi) * 6 / 5;
    }
  }
  TFormDlgCheckGridItem form(OwnerOrApplication(owner));
  if (!fontName.isEmpty()) {
    QFont f = form.font();
    f.setFamily(fontName);
    form.setFont(f);
  }
  SizeAndPlacePickDialog(&form, owner, 784, 361, size);
  if (pos.x() >= 0 && pos.y() >= 0) form.move(pos);
  FitFormToWorkArea(&form);
  form.SetValueForm(itemName, textMsg, colsTitle, chCsv, showAbandon, itemsList, true);
  form.CheckBoxAll->setVisible(showCheckAll);
  form.CheckBoxSetOther->setVisible(showSetOther);
  form.CheckBoxSetOther->setEnabled(enableSetOther);
  if (showSetOther) form.CheckBoxSetOther->setChecked(setOther);
  form.FAllowDblClick = allowDblClick;
  int r = form.exec();
  if (r == 1) {
    if (showSetOther) setOther = form.CheckBoxSetOther->isChecked();
    if (!form.GetValueForm(itemsList)) r = 0;
  }
  return r;
}

}  // namespace plovit::ui
