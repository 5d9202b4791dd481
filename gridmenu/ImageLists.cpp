#include "ImageLists.h"

#include <QPainter>
#include <algorithm>

namespace plovit::gridmenu {

void TImageCollection::Add(const QString& name, Painter paint, int srcW, int srcH) {
  FItems[name] = Item{std::move(paint), srcW, srcH};
}

const TImageCollection::Item* TImageCollection::Find(const QString& name) const {
  auto it = FItems.find(name);
  return it == FItems.end() ? nullptr : &it->second;
}

QPixmap TImageCollection::Render(const QString& name, int w, int h, qreal dpr, bool disabled) const {
  QPixmap pm(QSize(std::max(1, w), std::max(1, h)) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  const Item* item = Find(name);
  if (!item) return pm;
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = std::min(w, h);
  p.translate((w - s) / 2.0, (h - s) / 2.0);
  QColor fg = FDark ? QColor(225, 225, 225) : QColor(50, 50, 50);
  QColor accent = FDark ? QColor(110, 180, 255) : QColor(0, 100, 190);
  if (disabled) {
    fg = QColor(150, 150, 150);
    accent = QColor(170, 170, 170);
    p.setOpacity(0.6);
  }
  item->paint(p, s, fg, accent);
  return pm;
}

QPixmap TVirtualImageList::Pixmap(int index, qreal dpr) const {
  if (!FCollection || index < 0 || index >= FNames.size()) return {};
  return FCollection->Render(FNames[index], FWidth, FHeight, dpr, FDisabled);
}

QIcon TVirtualImageList::Icon(int index) const {
  QIcon icon;
  for (qreal dpr : {1.0, 1.5, 2.0}) icon.addPixmap(Pixmap(index, dpr));
  return icon;
}

}  // namespace plovit::gridmenu
