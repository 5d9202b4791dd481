#include "FontItems.h"

#include <QPainter>
#include <QStyle>
#include <QWidget>

#include "FontLst.h"

namespace plovit::optioncontrols {

namespace {
const TFontLst* g_fontCatalogue = nullptr;
}

void SetOptVUDFontCatalogue(const TFontLst* fonts) { g_fontCatalogue = fonts; }

const TFontLst* OptVUDFontCatalogue() {
  if (g_fontCatalogue) return g_fontCatalogue;
  return FontLst().FontLoaded() && FontLst().Count() > 0 ? &FontLst() : nullptr;
}

const TFontLst* TFontItemDelegate::Catalogue() const { return OptVUDFontCatalogue(); }

void TFontItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  p->save();
  p->fillRect(option.rect, option.state & QStyle::State_Selected ? option.palette.highlight() : option.palette.base());
  const int side = option.rect.height();
  const TFontLst* fonts = Catalogue();
  const int kind = fonts ? fonts->GetSelectedFontType(index.row()) : ftOther;
  if (kind > 0) {
    // The kind's mark: "F" for bitmap fonts, "T" for outline fonts, "C" for
    // CAD shape fonts.
    const QRect sq(option.rect.left(), option.rect.top(), side, side);
    p->setPen(option.palette.color(QPalette::Mid));
    p->drawRect(sq.adjusted(1, 1, -2, -2));
    p->drawText(sq, Qt::AlignCenter, FontKindMark(kind));
  }
  p->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                   : option.palette.text().color());
  const int gap = 4 * (option.widget ? option.widget->logicalDpiX() : 96) / 96;
  p->drawText(option.rect.adjusted(side + gap, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
  p->restore();
}

QString FontKindMark(int kind) {
  switch (kind) {
    case ftFON: return QStringLiteral("F");
    case ftTTF: return QStringLiteral("T");
    case ftSHX: return QStringLiteral("C");
    default: return {};
  }
}

}  // namespace plovit::optioncontrols
