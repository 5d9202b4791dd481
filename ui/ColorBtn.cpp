#include "ColorBtn.h"
#include "FormPlace.h"

#include <QApplication>
#include <QColorDialog>
#include <QPainter>

namespace plovit::ui {

namespace {
TSharedColorDialog& SharedDialog() {
  static TSharedColorDialog d = [](QColor& c, bool fullOpen, QWidget* owner) {
    QColorDialog dlg(c, owner);
    if (!fullOpen) dlg.setOptions(QColorDialog::ColorDialogOptions());
    if (dlg.exec() != QDialog::Accepted) return false;
    c = dlg.selectedColor();
    return true;
  };
  return d;
}
// A colour as the Windows number $BBGGRR.
unsigned ToBgr(const QColor& c) { return unsigned(c.red()) | unsigned(c.green()) << 8 | unsigned(c.blue()) << 16; }
QColor FromBgr(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
}  // namespace

void SetSharedColorDialog(TSharedColorDialog dialog) { SharedDialog() = std::move(dialog); }

TColorBtn::TColorBtn(QWidget* parent) : QPushButton(parent) {
  const int s = ScaleToFormDpi(this, 16);
  FGlyph = QImage(s, s, QImage::Format_RGB888);
  DrawSwatch();
  connect(this, &QPushButton::clicked, this, &TColorBtn::Click);
}

void TColorBtn::DrawSwatch() {
  QPainter p(&FGlyph);
  p.setPen(FBoundaryColor);
  p.setBrush(FSelectedColor);
  p.drawRect(FGlyph.rect().adjusted(0, 0, -1, -1));
  p.end();
  // Integer halving of the colour number, so the key never equals the swatch.
  const unsigned half = ToBgr(FSelectedColor) / 2;
  FTransparent = half != 0 ? FromBgr(half) : QColor(255, 255, 255);
  setIcon(QIcon(QPixmap::fromImage(FGlyph)));
  setIconSize(FGlyph.size());
  update();
}

void TColorBtn::SetSelectedColor(const QColor& c) {
  if (c == FSelectedColor) return;
  FSelectedColor = c;
  DrawSwatch();
}

void TColorBtn::SetBoundaryColor(const QColor& c) {
  if (c == FBoundaryColor) return;
  FBoundaryColor = c;
  DrawSwatch();
}

int TColorBtn::ImageWidth() const { return MulDiv(FGlyph.width(), DefaultDpi, FormDpi(this)); }
int TColorBtn::ImageHeight() const { return MulDiv(FGlyph.height(), DefaultDpi, FormDpi(this)); }

void TColorBtn::SetImageWidth(int w) {
  const int v = MulDiv(w, FormDpi(this), DefaultDpi);
  if (v == FGlyph.width()) return;
  FGlyph = QImage(v, FGlyph.height(), QImage::Format_RGB888);
  DrawSwatch();
}

void TColorBtn::SetImageHeight(int h) {
  const int v = MulDiv(h, FormDpi(this), DefaultDpi);
  if (v == FGlyph.height()) return;
  FGlyph = QImage(FGlyph.width(), v, QImage::Format_RGB888);
  DrawSwatch();
}

void TColorBtn::Click() {
  if (SharedDialog()) {
    QColor c = FSelectedColor;
    if (SharedDialog()(c, FullOpenDialog, QApplication::activeWindow()) && c != FSelectedColor) {
      SetSelectedColor(c);
      if (OnEndEditColor) OnEndEditColor(this);
    }
    if (focusPolicy() != Qt::NoFocus) setFocus();
  }
  if (OnClick) OnClick(this);
}

}  // namespace plovit::ui
