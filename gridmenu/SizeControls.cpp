#include "SizeControls.h"

#include "ButtonImageMargin.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace plovit::gridmenu {

namespace {
const QString kEllipsis = QString(QChar(0x2026));
int Scaled(const QWidget* w, int n) { return qRound(n * w->logicalDpiX() / 96.0); }
}  // namespace

QString FitCaption(const QString& text, int room, const std::function<int(const QString&)>& width,
                   bool& fits) {
  fits = width(text) <= room;
  if (fits) return text;
  QString s = text;
  int last = width(text);
  while (last > room && !s.isEmpty()) {
    s.chop(1);
    last = width(s + kEllipsis);
  }
  if (!s.isEmpty()) return s + kEllipsis;
  return width(kEllipsis) <= room ? kEllipsis : QString();
}

// ---- glyph button ----------------------------------------------------------------

TSizeBitBtn::TSizeBitBtn(QWidget* parent) : QPushButton(parent) {
  setProperty(ui::kPaintsImageMargins, true);
  Refit();
}

QString TSizeBitBtn::Fit(const QString& text) {
  FChangeCaption = false;
  if (!FShowing || !isVisible()) return this->text();
  int g = 0, m = 0;
  if (!icon().isNull() && iconSize().width() >= 1) {
    g = iconSize().width();
    m = Margin >= 0 ? Margin : Scaled(this, 4);
  }
  if (g + 2 * m >= width() || g + m + Spacing >= width()) return QString();
  const int room = width() - (m + g + Spacing + m + 2);
  if (room <= 0) return QString();
  bool fits = false;
  const QFontMetrics fm = fontMetrics();
  const QString caption = FitCaption(text, room, [&fm](const QString& s) { return fm.horizontalAdvance(s); }, fits);
  setToolTip(fits ? QString() : text);
  return caption;
}

void TSizeBitBtn::Refit() {
  if (FSetting) return;
  FSetting = true;
  FFitted = Fit(FCaptionBase);
  FGlyphKey = icon().cacheKey();
  setText(FFitted);
  FChangeCaption = true;
  FSetting = false;
}

void TSizeBitBtn::SetCaptionBase(const QString& value) {
  FSetting = true;
  FFitted = Fit(value);
  FGlyphKey = icon().cacheKey();
  setText(FFitted);
  FSetting = false;
  FChangeCaption = true;
  FCaptionBase = value;
}

void TSizeBitBtn::ResetCaption() {
  FSetting = true;
  setText(FCaptionBase);
  FSetting = false;
  SetCaptionBase(FCaptionBase);
}

void TSizeBitBtn::resizeEvent(QResizeEvent* e) {
  QPushButton::resizeEvent(e);
  Refit();
}

void TSizeBitBtn::changeEvent(QEvent* e) {
  QPushButton::changeEvent(e);
  if (e->type() == QEvent::FontChange) Refit();
}

void TSizeBitBtn::paintEvent(QPaintEvent* e) {
  // Qt's caption and glyph setters are not virtual and send no event: a
  // caption written directly, or a new glyph, is seen before the next paint
  // and answered by a new fit of the whole caption.
  if (!FShowing) {
    FShowing = true;
    Refit();
  } else if (FChangeCaption && (text() != FFitted || icon().cacheKey() != FGlyphKey)) {
    Refit();
  }
  if (!ui::PaintButtonWithImageMargins(this)) QPushButton::paintEvent(e);
}

// ---- check box -------------------------------------------------------------------

TSizeCheckBox::TSizeCheckBox(QWidget* parent) : QCheckBox(parent) { Refit(); }

int TSizeCheckBox::GetLng(const QString& text) const {
  return fontMetrics().horizontalAdvance(text) + Scaled(this, 22);
}

QString TSizeCheckBox::Fit(const QString& text) {
  FChangeCaption = false;
  if (!FShowing || !isVisible()) return this->text();
  const int need = GetLng(text);
  if (need <= width()) {
    setToolTip(QString());
    if (need < width()) {
      FStopResize = true;
      resize(need, height());
      FStopResize = false;
    }
    return text;
  }
  bool fits = false;
  const QString caption =
      FitCaption(text, width(), [this](const QString& s) { return GetLng(s); }, fits);
  setToolTip(text);
  if (caption.isEmpty() && fontMetrics().horizontalAdvance(kEllipsis) <= width()) return kEllipsis;
  return caption;
}

void TSizeCheckBox::Refit() {
  if (FSetting) return;
  FSetting = true;
  FFitted = Fit(FCaptionBase);
  setText(FFitted);
  FChangeCaption = true;
  FSetting = false;
}

void TSizeCheckBox::SetCaptionBase(const QString& value) {
  FSetting = true;
  FFitted = Fit(value);
  setText(FFitted);
  FSetting = false;
  FChangeCaption = true;
  FCaptionBase = value;
}

void TSizeCheckBox::ResetCaption() {
  FSetting = true;
  setText(FCaptionBase);
  FSetting = false;
  SetCaptionBase(FCaptionBase);
}

void TSizeCheckBox::SetToMaxWidth() { setMaximumWidth(GetLng(FCaptionBase)); }

void TSizeCheckBox::resizeEvent(QResizeEvent* e) {
  QCheckBox::resizeEvent(e);
  if (!FStopResize) Refit();
}

void TSizeCheckBox::changeEvent(QEvent* e) {
  QCheckBox::changeEvent(e);
  if (e->type() == QEvent::FontChange) Refit();
}

void TSizeCheckBox::paintEvent(QPaintEvent* e) {
  // A caption written directly is seen before the next paint (see the button).
  if (!FShowing) {
    FShowing = true;
    Refit();
  } else if (FChangeCaption && text() != FFitted) {
    Refit();
  }
  QCheckBox::paintEvent(e);
}

// ---- coloured-text combo box -------------------------------------------------------

namespace {
class TxtColDelegate : public QStyledItemDelegate {
 public:
  TxtColDelegate(TComboTxtCol* combo) : QStyledItemDelegate(combo), FCombo(combo) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    if (!FCombo->UseColorAtSelection && selected) {
      QStyledItemDelegate::paint(p, option, index);
      return;
    }
    p->fillRect(option.rect, option.palette.base());
    p->setPen(FCombo->GetTxtColor(index.row()));
    p->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
  }

 private:
  TComboTxtCol* FCombo;
};
}  // namespace

TComboTxtCol::TComboTxtCol(QWidget* parent) : QComboBox(parent) {
  setItemDelegate(new TxtColDelegate(this));
}

QColor TComboTxtCol::GetTxtColor(int index) const {
  const QColor font = palette().color(QPalette::Text);
  if (index < 0 || index >= count()) return font;
  const QRgb v = itemData(index, Qt::UserRole + 1).toUInt();
  return v == 0 ? font : QColor::fromRgb(v);
}

void TComboTxtCol::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  p.drawComplexControl(QStyle::CC_ComboBox, opt);
  // The text as the open list draws its items (the arrow keeps its colour);
  // with the colour kept off the selection, the focused list keeps the
  // selection's own.
  if (const int i = currentIndex(); i >= 0 && (UseColorAtSelection || !hasFocus())) {
    const QColor c = GetTxtColor(i);
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::HighlightedText})
      opt.palette.setColor(role, c);
  }
  p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void TComboTxtCol::SetTxtColor(int index, const QColor& color) {
  if (index < 0 || index >= count()) return;
  setItemData(index, uint(color.rgb() & 0xFFFFFF), Qt::UserRole + 1);
}

}  // namespace plovit::gridmenu
