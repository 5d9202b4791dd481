#include "FrmDlgCheckItem.h"
#include "FormPlace.h"
#include "ListTreeUtils.h"
#include "VclStyles.h"

#include "FctStr.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace plovit::ui {

TDlgCheckItemTexts& DlgCheckItemTexts() {
  static TDlgCheckItemTexts t;
  return t;
}

TRememberedSize& DlgCheckItemSize() {
  static TRememberedSize s;
  return s;
}

namespace {
bool IsRow(const QListWidgetItem* it) { return it && (it->flags() & Qt::ItemIsUserCheckable); }
}  // namespace

TFormDlgCheckItem::TFormDlgCheckItem(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormDlgCheckItem"));
  const auto& t = DlgCheckItemTexts();
  Frame = BuildPickDialogFrame(this, t.Select, t.Cancel, t.Abort, true);
  CheckListBoxItems = new QListWidget(this);
  CheckListBoxItems->setObjectName(QStringLiteral("CheckListBoxItems"));
  CheckListBoxItems->setMouseTracking(true);
  Frame.Layout->insertWidget(1, CheckListBoxItems, 1);
  CheckBoxAll = new QCheckBox(t.CheckAll, Frame.LeftBar);
  CheckBoxAll->setObjectName(QStringLiteral("CheckBoxAll"));
  CheckBoxAll->hide();
  Frame.LeftBar->layout()->addWidget(CheckBoxAll);
  ToolBarList = new QWidget(this);
  ToolBarList->setObjectName(QStringLiteral("ToolBarList"));
  auto* tb = new QHBoxLayout(ToolBarList);
  tb->setContentsMargins(1, 1, 1, 1);
  ToolButtonMoveUp = new QToolButton(ToolBarList);
  ToolButtonMoveUp->setObjectName(QStringLiteral("ToolButtonMoveUp"));
  ToolButtonMoveUp->setArrowType(Qt::UpArrow);
  ToolButtonMoveUp->setToolTip(t.MoveUpHint);
  ToolButtonMoveDown = new QToolButton(ToolBarList);
  ToolButtonMoveDown->setObjectName(QStringLiteral("ToolButtonMoveDown"));
  ToolButtonMoveDown->setArrowType(Qt::DownArrow);
  ToolButtonMoveDown->setToolTip(t.MoveDownHint);
  tb->addWidget(ToolButtonMoveUp);
  tb->addWidget(ToolButtonMoveDown);
  ToolBarList->adjustSize();
  ToolBarList->hide();
  setMinimumSize(ScaleToFormDpi(this, 350), ScaleToFormDpi(this, 220));
  connect(CheckListBoxItems, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { UpdateCheckAll(); });
  connect(CheckListBoxItems, &QListWidget::currentRowChanged, this, [this] { UpdateMoveButtons(); });
  connect(CheckListBoxItems, &QListWidget::itemDoubleClicked, this, &TFormDlgCheckItem::ItemDoubleClicked);
  connect(CheckListBoxItems, &QListWidget::entered, this, [this](const QModelIndex&) {
    CheckListBoxItemHint(CheckListBoxItems, CheckListBoxItems->viewport()->mapFromGlobal(QCursor::pos()));
  });
  connect(CheckBoxAll, &QCheckBox::clicked, this, &TFormDlgCheckItem::CheckBoxAllClick);
  connect(ToolButtonMoveUp, &QToolButton::clicked, this, [this] { MoveCurrent(-1); });
  connect(ToolButtonMoveDown, &QToolButton::clicked, this, [this] { MoveCurrent(1); });
  Frame.ButtonCancel->setFocus();
}

void TFormDlgCheckItem::SetValueForm(const QString& itemName, const QString& textMsg, bool showAbandon,
                                     const TStringList& itemsList, int headerItem, int dependencyItem1,
                                     int dependencyItem2, bool selectFirstChecked) {
  if (!itemName.isEmpty()) setWindowTitle(plovit::FillMsg(DlgCheckItemTexts().Caption, itemName));
  Frame.LabelTxtMsg->setVisible(!textMsg.isEmpty());
  Frame.LabelTxtMsg->setText(textMsg);
  QFont bold = font();
  bold.setBold(true);
  Frame.LabelTxtMsg->setFont(bold);
  Frame.ButtonAbort->setVisible(showAbandon);
  Frame.PanelBtnAbord->setVisible(showAbandon);
  if (showAbandon) setMinimumWidth(minimumWidth() + Frame.ButtonAbort->width());
  FDependencyItem1 = dependencyItem1;
  FDependencyItem2 = dependencyItem2;
  FHasDependency = dependencyItem1 >= 0 && dependencyItem2 >= 0 && dependencyItem1 != dependencyItem2;
  FHeaderItem = headerItem;
  FChangeItems = false;
  int firstChecked = -1;
  for (int i = 0; i < itemsList.Count(); ++i) {
    auto* it = new QListWidgetItem(itemsList.Strings(i), CheckListBoxItems);
    if (i == headerItem) {
      // A header line: not a row to tick.
      it->setFlags(Qt::ItemIsEnabled);
      QFont f = it->font();
      f.setBold(true);
      it->setFont(f);
      it->setBackground(GetListSelectColor());
      continue;
    }
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    bool ticked = itemsList.Objects(i) != 0;
    it->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    if (ticked && firstChecked < 0) firstChecked = i;
  }
  FChangeItems = true;
  if (selectFirstChecked && firstChecked >= 0) CheckListBoxItems->setCurrentRow(firstChecked);
  StoreListItemTextWidths(CheckListBoxItems);
  UpdateCheckAll();
  UpdateMoveButtons();
}

bool TFormDlgCheckItem::GetValueForm(TStringList& itemsList) const {
  const int n = CheckListBoxItems->count();
  if (itemsList.Count() == 0 || itemsList.Count() != n) return false;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    auto* it = CheckListBoxItems->item(i);
    bool ticked = IsRow(it) && it->checkState() == Qt::Checked;
    itemsList.SetString(i, it->text());
    itemsList.SetObject(i, ticked ? 1 : 0);
    any = any || ticked;
  }
  return any;
}

void TFormDlgCheckItem::UpdateCheckAll() {
  if (!FChangeItems) return;
  const int cur = CheckListBoxItems->currentRow();
  FChangeItems = false;
  if (FHasDependency) {
    auto* a = CheckListBoxItems->item(FDependencyItem1);
    auto* b = CheckListBoxItems->item(FDependencyItem2);
    if (a && b) {
      if (cur == FDependencyItem1 && a->checkState() == Qt::Checked) b->setCheckState(Qt::Unchecked);
      else if (cur == FDependencyItem2 && b->checkState() == Qt::Checked) a->setCheckState(Qt::Unchecked);
    }
  }
  bool someTicked = false, someUnticked = false;
  for (int i = 0; i < CheckListBoxItems->count(); ++i) {
    auto* it = CheckListBoxItems->item(i);
    if (!IsRow(it)) continue;
    if (it->checkState() == Qt::Checked) someTicked = true;
    else someUnticked = true;
  }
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

void TFormDlgCheckItem::CheckBoxAllClick() {
  if (!FChangeItems) return;
  CheckBoxAll->setTristate(false);
  const bool on = CheckBoxAll->checkState() == Qt::Checked;
  FChangeItems = false;
  for (int i = 0; i < CheckListBoxItems->count(); ++i) {
    auto* it = CheckListBoxItems->item(i);
    if (IsRow(it) && (it->flags() & Qt::ItemIsEnabled)) it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  FChangeItems = true;
  UpdateCheckAll();
}

void TFormDlgCheckItem::ItemDoubleClicked(QListWidgetItem* item) {
  if (!FAllowDblClick || !item || !IsRow(item)) return;
  FChangeItems = false;
  for (int i = 0; i < CheckListBoxItems->count(); ++i) {
    auto* it = CheckListBoxItems->item(i);
    if (IsRow(it) && (it->flags() & Qt::ItemIsEnabled)) it->setCheckState(Qt::Unchecked);
  }
  item->setCheckState(Qt::Checked);
  FChangeItems = true;
  UpdateCheckAll();
  Frame.ButtonSelect->setEnabled(true);
  Frame.ButtonSelect->click();
}

void TFormDlgCheckItem::UpdateMoveButtons() {
  if (!ToolBarList->isVisibleTo(this)) return;
  int p = CheckListBoxItems->currentRow();
  ToolButtonMoveUp->setEnabled(p > 0);
  ToolButtonMoveDown->setEnabled(p >= 0 && p < CheckListBoxItems->count() - 1);
}

void TFormDlgCheckItem::MoveCurrent(int delta) {
  // A row moves with its tick and its enabled state.
  int p = CheckListBoxItems->currentRow(), q = p + delta;
  if (p < 0 || q < 0 || q >= CheckListBoxItems->count()) return;
  FChangeItems = false;
  QListWidgetItem* it = CheckListBoxItems->takeItem(p);
  CheckListBoxItems->insertItem(q, it);
  CheckListBoxItems->setCurrentRow(q);
  FChangeItems = true;
  UpdateMoveButtons();
}

void TFormDlgCheckItem::done(int r) {
  StorePickDialogSize(this, DlgCheckItemSize());
  QDialog::done(r);
}

void TFormDlgCheckItem::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  const int m = ScaleToFormDpi(this, 6);
  QRect lr = CheckListBoxItems->geometry();
  QWidget* vp = CheckListBoxItems->viewport();
  ToolBarList->move(lr.left() + vp->width() - ToolBarList->width() - m,
                    lr.top() + vp->height() - ToolBarList->height() - m);
  if (ToolBarList->isVisibleTo(this)) ToolBarList->raise();
}

void TFormDlgCheckItem::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FitFormToWorkArea(this);
  if (Frame.ButtonSelect->isEnabled()) Frame.ButtonSelect->setFocus();
}

int DlgCheckItems(QWidget* owner, const QString& fontName, const QString& itemName, const QString& textMsg,
                  bool showAbandon, TStringList& itemsList, bool narrow, bool tall, bool showMove, bool enableFirst,
                  bool enableSecond, int headerItem, bool showCheckAll, bool allowDblClick, int dependencyItem1,
                  int dependencyItem2) {
  auto& size = DlgCheckItemSize();
  const int scr = ScreenDpi();
  if (size.Width == 0 && size.Height == 0) {
    if (narrow) {
      size.Width = MulDiv(700, scr, DefaultDpi) / 2;
      size.Height = MulDiv(400, scr, DefaultDpi);
    }
    if (tall) {
      if (size.Width == 0) size.Width = MulDiv(700, scr, DefaultDpi);
      size.Height = MulDiv(400, scr, DefaultDpi) * 6 / 5;
    }
  }
  TFormDlgCheckItem form(OwnerOrApplication(owner));
  if (!fontName.isEmpty()) {
    QFont f = form.font();
    f.setFamily(fontName);
    form.setFont(f);
  }
  SizeAndPlacePickDialog(&form, owner, 684, 361, size);
  form.ToolBarList->setVisible(showMove);
  form.SetValueForm(itemName, textMsg, showAbandon, itemsList, headerItem, dependencyItem1, dependencyItem2, true);
  auto* list = form.CheckListBoxItems;
  if (!enableFirst && list->count() > 0) list->item(0)->setFlags(list->item(0)->flags() & ~Qt::ItemIsEnabled);
  if (!enableSecond && list->count() > 1) list->item(1)->setFlags(list->item(1)->flags() & ~Qt::ItemIsEnabled);
  form.CheckBoxAll->setVisible(showCheckAll);
  form.FAllowDblClick = allowDblClick;
  int r = form.exec();
  if (r == 1 && !form.GetValueForm(itemsList)) r = 0;
  return r;
}

bool DlgCheckKindsToSave(QWidget* owner, const QString& fontName, const QString& what, const QString& save,
                         TStringList& itemsList) {
  TDlgCheckItemTexts& texts = DlgCheckItemTexts();
  const QString select = texts.Select;
  texts.Select = save;
  const bool ok = DlgCheckItems(owner, fontName, what, QString(), false, itemsList, false, true, false, true, true, 2,
                                false, false, -1, -1) == QDialog::Accepted;
  texts.Select = select;
  return ok;
}

}  // namespace plovit::ui
