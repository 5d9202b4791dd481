#include "FrmDlgSelItem.h"
#include "FormPlace.h"
#include "MsgBoxes.h"

#include "FctStr.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace plovit::ui {

namespace {
const QString kEmSpaces = QString(5, QChar(0x2003));
}

// ---- shared frame -----------------------------------------------------------------------

TPickDialogFrame BuildPickDialogFrame(QDialog* form, const QString& selectText, const QString& cancelText,
                                      const QString& abortText, bool abortPanel) {
  TPickDialogFrame f;
  auto s = [form](int v) { return ScaleToFormDpi(form, v); };
  f.Layout = new QVBoxLayout(form);
  f.Layout->setContentsMargins(0, 0, 0, 0);
  f.Layout->setSpacing(0);
  f.LabelTxtMsg = new QLabel(QStringLiteral("Text message"), form);
  f.LabelTxtMsg->setObjectName(QStringLiteral("LabelTxtMsg"));
  f.LabelTxtMsg->setWordWrap(true);
  f.LabelTxtMsg->setContentsMargins(s(6), s(4), s(6), s(4));
  f.LabelTxtMsg->hide();
  f.Layout->addWidget(f.LabelTxtMsg);
  f.PanelBtn = new QWidget(form);
  f.PanelBtn->setObjectName(QStringLiteral("PanelBtn"));
  f.PanelBtn->setFixedHeight(s(41));
  auto* bar = new QHBoxLayout(f.PanelBtn);
  bar->setContentsMargins(s(4), s(8), s(4), s(8));
  f.LeftBar = new QWidget(f.PanelBtn);
  auto* left = new QHBoxLayout(f.LeftBar);
  left->setContentsMargins(0, 0, 0, 0);
  bar->addWidget(f.LeftBar);
  bar->addStretch(1);
  const auto panel = [&](const char* name) {
    auto* p = new QWidget(f.PanelBtn);
    p->setObjectName(QString::fromLatin1(name));
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(p);
    return p;
  };
  if (abortPanel) f.PanelBtnAbord = panel("PanelBtnAbord");
  f.PanelBtnDre = panel("PanelBtnDre");
  auto button = [&](QWidget* on, const QString& text, const char* name) {
    auto* b = new QPushButton(text, on);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(s(95), s(25));
    on->layout()->addWidget(b);
    return b;
  };
  f.ButtonAbort = button(abortPanel ? f.PanelBtnAbord : f.PanelBtnDre, abortText, "ButtonAbort");
  f.ButtonAbort->hide();
  if (f.PanelBtnAbord) f.PanelBtnAbord->hide();
  f.ButtonSelect = button(f.PanelBtnDre, selectText, "ButtonSelect");
  f.ButtonSelect->setDefault(true);
  f.ButtonSelect->setEnabled(false);
  f.ButtonCancel = button(f.PanelBtnDre, cancelText, "ButtonCancel");
  QObject::connect(f.ButtonAbort, &QPushButton::clicked, form, [form] { form->done(3); });
  QObject::connect(f.ButtonSelect, &QPushButton::clicked, form, [form] { form->done(1); });
  QObject::connect(f.ButtonCancel, &QPushButton::clicked, form, [form] { form->done(2); });
  f.Layout->addWidget(f.PanelBtn);
  return f;
}

void StorePickDialogSize(const QDialog* form, TRememberedSize& size) {
  const int scr = ScreenDpi(), ppi = FormDpi(form);
  size.Width = form->width() * scr / ppi;
  size.Height = form->height() * scr / ppi;
}

void SizeAndPlacePickDialog(QDialog* form, QWidget* owner, int designW, int designH, const TRememberedSize& size) {
  const int scr = ScreenDpi(), ppi = FormDpi(form);
  if (size.Width > 0 && size.Height > 0) form->resize(size.Width * ppi / scr, size.Height * ppi / scr);
  else form->resize(ScaleToFormDpi(form, designW), ScaleToFormDpi(form, designH));
  QWidget* ref = (owner && owner->isWindow() && owner != MainForm()) ? owner : MainForm();
  if (ref) {
    CenterFormOnPoint(form, FormBounds(ref).CenterPoint());
  } else {
    TMonitor m = PrimaryMonitor();
    SetFormBoundsRect(form, CenterRectInWorkArea(&m, FormBounds(form)));
  }
}

// ---- texts ------------------------------------------------------------------------------------

TDlgSelItemTexts& DlgSelItemTexts() {
  static TDlgSelItemTexts t;
  return t;
}

TRememberedSize& DlgSelItemSize() {
  static TRememberedSize s;
  return s;
}

// Lines of a multi-line item are kept apart by CR; they show as lines.
QString ItemTextToDisplay(const QString& item) {
  QString s = item;
  s.replace(QLatin1Char('\t'), kEmSpaces);
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

QString DisplayTextToItem(const QString& shown) {
  QString s = shown;
  s.replace(kEmSpaces, QStringLiteral("\t"));
  s.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return s;
}

// ---- TWrapRadioButton ------------------------------------------------------------------------------

namespace {
QRect IndicatorRect(const QRadioButton* b) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  int w = b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &opt, b);
  int h = b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &opt, b);
  return QRect(2, 2 + (b->fontMetrics().height() - h) / 2, w, h);
}
}  // namespace

int TWrapRadioButton::HeightForWidth(int w) const {
  int textW = w - IndicatorRect(this).right() - 8;
  return fontMetrics().boundingRect(QRect(0, 0, qMax(1, textW), 0), Qt::TextWordWrap, text()).height();
}

bool TWrapRadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void TWrapRadioButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOptionButton opt;
  opt.initFrom(this);
  opt.rect = IndicatorRect(this);
  opt.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
  if (isDown()) opt.state |= QStyle::State_Sunken;
  style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &opt, &p, this);
  QRect tr = rect().adjusted(opt.rect.right() + 8, 2, -2, -2);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  p.drawText(tr, Qt::TextWordWrap | Qt::AlignTop | Qt::AlignLeft, text());
  // The separator under each item.
  p.setPen(palette().color(QPalette::Mid));
  p.drawLine(0, height() - 1, width(), height() - 1);
  if (hasFocus()) {
    QStyleOptionFocusRect fr;
    fr.initFrom(this);
    fr.rect = tr.adjusted(-2, -1, 0, 0);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, &p, this);
  }
}

void TWrapRadioButton::mouseDoubleClickEvent(QMouseEvent* e) {
  QRadioButton::mouseDoubleClickEvent(e);
  emit doubleClicked();
}

// ---- TFormDlgSelItem ---------------------------------------------------------------------------------

TFormDlgSelItem::TFormDlgSelItem(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormDlgSelItem"));
  const auto& t = DlgSelItemTexts();
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  Frame = BuildPickDialogFrame(this, t.Select, t.Cancel, t.Abort);
  ScrollBoxList = new QScrollArea(this);
  ScrollBoxList->setObjectName(QStringLiteral("ScrollBoxList"));
  ScrollBoxList->setWidgetResizable(true);
  ScrollBoxList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollBoxList->verticalScrollBar()->setSingleStep(40);
  FListHost = new QWidget;
  FListLayout = new QVBoxLayout(FListHost);
  FListLayout->setContentsMargins(0, 1, 0, 0);
  FListLayout->setSpacing(1);
  FListLayout->addStretch(1);
  ScrollBoxList->setWidget(FListHost);
  ScrollBoxList->viewport()->installEventFilter(this);
  Frame.Layout->insertWidget(1, ScrollBoxList, 1);
  auto s = [this](int v) { return ScaleToFormDpi(this, v); };
  auto* left = static_cast<QHBoxLayout*>(Frame.LeftBar->layout());
  ButtonDel = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_TrashIcon), t.Delete, Frame.LeftBar);
  ButtonDel->setObjectName(QStringLiteral("ButtonDel"));
  ButtonEdit = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView), t.Edit,
                               Frame.LeftBar);
  ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
  for (auto* b : {ButtonDel, ButtonEdit}) {
    b->setFixedSize(s(83), s(25));
    b->setEnabled(false);
    b->hide();
    left->addWidget(b);
  }
  connect(ButtonDel, &QPushButton::clicked, this, &TFormDlgSelItem::ButtonDelClick);
  connect(ButtonEdit, &QPushButton::clicked, this, &TFormDlgSelItem::ButtonEditClick);
  ToolBarList = new QWidget(this);
  ToolBarList->setObjectName(QStringLiteral("ToolBarList"));
  auto* tb = new QHBoxLayout(ToolBarList);
  tb->setContentsMargins(1, 1, 1, 1);
  tb->setSpacing(1);
  ToolButtonMoveUp = new QToolButton(ToolBarList);
  ToolButtonMoveUp->setObjectName(QStringLiteral("ToolButtonMoveUp"));
  ToolButtonMoveUp->setArrowType(Qt::UpArrow);
  ToolButtonMoveUp->setToolTip(t.MoveUpHint);
  ToolButtonMoveDown = new QToolButton(ToolBarList);
  ToolButtonMoveDown->setObjectName(QStringLiteral("ToolButtonMoveDown"));
  ToolButtonMoveDown->setArrowType(Qt::DownArrow);
  ToolButtonMoveDown->setToolTip(t.MoveDownHint);
  for (auto* b : {ToolButtonMoveUp, ToolButtonMoveDown}) {
    b->setEnabled(false);
    tb->addWidget(b);
  }
  ToolBarList->adjustSize();
  ToolBarList->hide();
  connect(ToolButtonMoveUp, &QToolButton::clicked, this, &TFormDlgSelItem::ToolButtonMoveUpClick);
  connect(ToolButtonMoveDown, &QToolButton::clicked, this, &TFormDlgSelItem::ToolButtonMoveDownClick);
  setMinimumSize(s(640), s(220));
  Frame.ButtonCancel->setFocus();
}

TFormDlgSelItem::~TFormDlgSelItem() = default;

void TFormDlgSelItem::done(int r) {
  StorePickDialogSize(this, DlgSelItemSize());
  QDialog::done(r);
}

int TFormDlgSelItem::ItemHeight(TWrapRadioButton* b) const {
  int w = ScrollBoxList->viewport()->width() - FWcut;
  int textH = fontMetrics().boundingRect(QRect(0, 0, qMax(1, w), 0), Qt::TextWordWrap, b->text()).height();
  return textH + FHtxt + ScaleToFormDpi(this, 4);
}

void TFormDlgSelItem::SetValueForm(const QString& itemName, const QString& textMsg, bool showAbandon,
                                   TStringList* itemsList, const QList<int>& disabledIndex, int selectedIndex) {
  FItemsList = itemsList;
  if (!itemName.isEmpty()) setWindowTitle(plovit::FillMsg(DlgSelItemTexts().Caption, itemName));
  Frame.LabelTxtMsg->setVisible(!textMsg.isEmpty());
  Frame.LabelTxtMsg->setText(textMsg);
  QFont bold = font();
  bold.setBold(true);
  Frame.LabelTxtMsg->setFont(bold);
  Frame.ButtonAbort->setVisible(showAbandon);
  FHtxt = QFontInfo(font()).pixelSize() + 4;
  FWcut = ScaleToFormDpi(this, 6) + FHtxt * 5 / 2;
  if (itemsList->Count() > 5) FWcut += ScaleToFormDpi(this, 16);
  for (int i = 0; i < itemsList->Count(); ++i) {
    auto* b = new TWrapRadioButton(ItemTextToDisplay(itemsList->Strings(i)), FListHost);
    b->setProperty("tag", i);
    b->setFont(font());
    FListLayout->insertWidget(FListLayout->count() - 1, b);
    if (i == selectedIndex) {
      FSelectedRadBtn = b;
      b->setChecked(true);
      Frame.ButtonSelect->setEnabled(true);
      ButtonDel->setEnabled(true);
      ButtonEdit->setEnabled(true);
    }
    connect(b, &QRadioButton::clicked, this, [this, b] { RadioButtonClick(b); });
    connect(b, &TWrapRadioButton::doubleClicked, this, [this] { Frame.ButtonSelect->click(); });
    if (disabledIndex.contains(i)) b->setEnabled(false);
    FObjectList.append(b);
  }
  Relayout();
  UpdateMoveButtons();
}

void TFormDlgSelItem::Relayout() {
  for (auto* b : FObjectList) b->setFixedHeight(ItemHeight(b));
}

int TFormDlgSelItem::SelectedIndex() const {
  return FSelectedRadBtn ? FSelectedRadBtn->property("tag").toInt() : -1;
}

int TFormDlgSelItem::IndexOfRadioButton(const QRadioButton* b) const {
  if (!b) return -1;
  for (int i = 0; i < FObjectList.size(); ++i)
    if (FObjectList[i] == b) return i;
  return -1;
}

TWrapRadioButton* TFormDlgSelItem::RadioButtonAt(int index) const {
  return index >= 0 && index < FObjectList.size() ? FObjectList[index] : nullptr;
}

void TFormDlgSelItem::UpdateMoveButtons() {
  if (!ToolBarList->isVisibleTo(this)) return;
  int p = IndexOfRadioButton(FSelectedRadBtn);
  ToolButtonMoveUp->setEnabled(p > 0);
  ToolButtonMoveDown->setEnabled(p >= 0 && p < FObjectList.size() - 1);
}

void TFormDlgSelItem::RadioButtonClick(TWrapRadioButton* b) {
  FSelectedRadBtn = b;
  b->setChecked(true);
  UpdateMoveButtons();
  Frame.ButtonSelect->setEnabled(true);
  ButtonDel->setEnabled(true);
  ButtonEdit->setEnabled(true);
  ScrollBoxList->setFocus();
}

void TFormDlgSelItem::ToolButtonMoveUpClick() {
  int p = IndexOfRadioButton(FSelectedRadBtn);
  if (p <= 0) return;
  FListLayout->removeWidget(FSelectedRadBtn);
  FListLayout->insertWidget(p - 1, FSelectedRadBtn);
  FItemsList->Items().move(p, p - 1);
  FObjectList.swapItemsAt(p, p - 1);
  UpdateMoveButtons();
  ScrollBoxList->ensureWidgetVisible(FSelectedRadBtn);
}

void TFormDlgSelItem::ToolButtonMoveDownClick() {
  int p = IndexOfRadioButton(FSelectedRadBtn);
  if (p < 0 || p >= FObjectList.size() - 1) return;
  FListLayout->removeWidget(FSelectedRadBtn);
  FListLayout->insertWidget(p + 1, FSelectedRadBtn);
  FItemsList->Items().move(p, p + 1);
  FObjectList.swapItemsAt(p, p + 1);
  UpdateMoveButtons();
  ScrollBoxList->ensureWidgetVisible(FSelectedRadBtn);
}

void TFormDlgSelItem::ButtonDelClick() {
  int p = IndexOfRadioButton(FSelectedRadBtn);
  if (p < 0) return;
  FItemsList->Delete(p);
  TWrapRadioButton* b = FObjectList.takeAt(p);
  delete b;
  FSelectedRadBtn = nullptr;
  ButtonDel->setEnabled(false);
  ButtonEdit->setEnabled(false);
  UpdateMoveButtons();
}

void TFormDlgSelItem::ButtonEditClick() {
  int p = IndexOfRadioButton(FSelectedRadBtn);
  if (p < 0) return;
  QStringList lines = DisplayTextToItem(FSelectedRadBtn->text()).split(QLatin1Char('\r'));  // a TAB per run
  if (!InputMemoLinesDlg(DlgSelItemTexts().EditCaption, QString(), QString(), font().family(),
                         QFontInfo(font()).pointSize(), 20, lines, false, true, true))
    return;
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  QStringList cleaned;
  for (const QString& l : lines) cleaned << plovit::CollapseSpaces(plovit::TrimBlanks(l));
  QString text = cleaned.join(QLatin1Char('\r'));
  text = plovit::TrimBlanks(text);
  const QString shown = ItemTextToDisplay(text);
  FSelectedRadBtn->setText(shown);
  FItemsList->SetString(p, DisplayTextToItem(shown));
  FSelectedRadBtn->setFixedHeight(ItemHeight(FSelectedRadBtn));
  update();
}

bool TFormDlgSelItem::eventFilter(QObject* o, QEvent* e) {
  // Item heights follow the width of the list; the move buttons float over
  // its bottom-right corner.
  if (o == ScrollBoxList->viewport() && e->type() == QEvent::Resize) {
    if (!FObjectList.isEmpty()) Relayout();
    PlaceToolBar();
  }
  return QDialog::eventFilter(o, e);
}

void TFormDlgSelItem::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  PlaceToolBar();
}

void TFormDlgSelItem::PlaceToolBar() {
  const int m = ScaleToFormDpi(this, 6);
  QRect lr = ScrollBoxList->geometry();
  QWidget* vp = ScrollBoxList->viewport();
  ToolBarList->move(lr.left() + vp->width() - ToolBarList->width() - m,
                    lr.top() + vp->height() - ToolBarList->height() - m);
  if (ToolBarList->isVisibleTo(this)) ToolBarList->raise();
}

void TFormDlgSelItem::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FitFormToWorkArea(this);
  if (FSelectedRadBtn && FSelectedRadBtn->isEnabled()) FSelectedRadBtn->setFocus();
  else if (!FObjectList.isEmpty()) ScrollBoxList->setFocus();
  if (FSelectedRadBtn) ScrollBoxList->ensureWidgetVisible(FSelectedRadBtn);
}

// ---- entry routines ---------------------------------------------------------------------------------------

int DlgSelItem(QWidget* owner, const QString& fontName, const QString& itemName, const QString& textMsg,
               bool showAbandon, bool showDelete, bool showEdit, bool showMove, TStringList& itemsList,
               const QList<int>& disabledIndex, int& selectedIndex, bool& changed) {
  changed = false;
  const QString before = itemsList.ToStringList().join(QStringLiteral("\r\n"));
  // The dialog works on a copy: the caller's list changes only on Select.
  TStringList work = itemsList;
  TFormDlgSelItem form(OwnerOrApplication(owner));
  if (!fontName.isEmpty()) {
    QFont f = form.font();
    f.setFamily(fontName);
    form.setFont(f);
  }
  SizeAndPlacePickDialog(&form, owner, 684, 361, DlgSelItemSize());
  form.Frame.ButtonAbort->setVisible(showAbandon);
  form.ButtonDel->setVisible(showDelete);
  form.ButtonEdit->setVisible(showEdit);
  form.ToolBarList->setVisible(showMove);
  form.SetValueForm(itemName, textMsg, showAbandon, &work, disabledIndex, selectedIndex);
  int r = form.exec();
  if (r == 1) {
    // The chosen item's place in the list as it comes back (moves renumber).
    selectedIndex = form.SelectedPosition();
    changed = work.ToStringList().join(QStringLiteral("\r\n")) != before;
    itemsList = work;
    if ((selectedIndex < 0 || selectedIndex >= itemsList.Count()) && !changed) r = 0;
  }
  return r;
}

bool DlgEditListNamed(QWidget* owner, const QString& select, const QString& caption, const QString& itemName,
                      const QString& textMsg, TStringList& itemsList, bool& changed) {
  TDlgSelItemTexts& t = DlgSelItemTexts();
  const TDlgSelItemTexts keep = t;
  t.Select = select;
  t.Caption = caption;
  int sel = -1, res = 0;
  try {
    res = DlgSelItem(owner, owner->font().family(), itemName, textMsg, false, true, false, true, itemsList, {}, sel,
                     changed);
  } catch (...) {
    t = keep;
    throw;
  }
  t = keep;
  return res == 1;
}

int DlgSelItemSimple(QWidget* owner, const QString& fontName, const QString& itemName, const QString& textMsg,
                     TStringList& itemsList, const QList<int>& disabledIndex, int& selectedIndex) {
  bool changed = false;
  return DlgSelItem(owner, fontName, itemName, textMsg, false, false, false, false, itemsList, disabledIndex,
                    selectedIndex, changed);
}

int DlgSelItemFromArray(QWidget* owner, const QString& fontName, const QString& itemName, const QString& textMsg,
                        const QStringList& items, const QList<int>& disabledIndex, int& selectedIndex) {
  if (items.isEmpty()) return 2;
  TStringList list;
  for (int i = 0; i < items.size(); ++i) list.Add(items[i], i);
  return DlgSelItemSimple(owner, fontName, itemName, textMsg, list, disabledIndex, selectedIndex);
}

}  // namespace plovit::ui
