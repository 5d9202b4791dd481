#include "MsgTreeDelegate.h"
#include "CheckEngine.h"
#include "FormPlace.h"
#include "ListTreeUtils.h"
#include "IniFonts.h"
#include "VclStyles.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QScreen>

#include <QIcon>
#include <QPainter>
#include <QTreeWidget>

namespace plovit::cadastre::gui {

TMsgNodeKind MsgNodeKind(const TMsgItemBase* item, bool bold) {
  if (!item) return bold ? mnkCaption : mnkLine;
  if (item->OnlyTextInList || item->MsgNumber == 0) return mnkLine;
  if (item->AcceptedError || item->MsgDlgType == mtCustom) return mnkAccepted;
  if (item->MsgDlgType == mtWarning) return mnkWarning;
  if (item->MsgDlgType == mtError || item->MsgDlgType == mtConfirmation) return mnkError;
  return mnkInformation;
}

void SetMsgNodeKind(QTreeWidgetItem* node, const TMsgItemBase* item, bool bold) {
  if (node) node->setData(0, ui::ImageIndexRole, int(MsgNodeKind(item, bold)));
}

std::vector<std::pair<QString, bool>> SplitPartBold(const QString& text) {
  std::vector<std::pair<QString, bool>> out;
  QString rest = text;
  const QString open = QStringLiteral("<b>"), close = QStringLiteral("</b>");
  while (rest.contains(open) && rest.contains(close)) {
    if (rest.startsWith(open)) {
      const int e = int(rest.indexOf(close));
      out.emplace_back(rest.mid(3, e - 3), true);
      rest = rest.mid(e + 4);
    } else {
      const int b = int(rest.indexOf(open));
      out.emplace_back(rest.left(b), false);
      rest = rest.mid(b);
    }
  }
  if (!rest.isEmpty()) out.emplace_back(rest, false);
  return out;
}

TMsgTreeDelegate::TMsgTreeDelegate(QTreeWidget* tree, TPartBoldOf partBoldOf)
    : QStyledItemDelegate(tree), FTree(tree), FPartBoldOf(std::move(partBoldOf)) {}

void TMsgTreeDelegate::paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const {
  const QTreeWidgetItem* n = FTree ? FTree->itemFromIndex(index) : nullptr;
  const QString* marked = n && FPartBoldOf ? FPartBoldOf(n) : nullptr;
  if (!marked) {
    QStyledItemDelegate::paint(p, opt, index);
    return;
  }
  const auto segs = SplitPartBold(*marked);
  QFont plain = opt.font, bold = opt.font;
  plain.setBold(false);
  bold.setBold(true);
  const int margin = 2;
  int width = 0;
  for (const auto& [t, b] : segs) width += QFontMetrics(b ? bold : plain).horizontalAdvance(t);
  if (!index.data(Qt::DecorationRole).value<QIcon>().isNull()) width += opt.decorationSize.height() + margin;
  p->save();
  const bool selected = opt.state & QStyle::State_Selected;
  if (selected)
    p->fillRect(QRect(opt.rect.left(), opt.rect.top(), width + 2 * margin, opt.rect.height()),
                opt.palette.highlight());
  // The line's own colour (a coloured warning keeps it), else the tree's text colour.
  const QVariant fg = index.data(Qt::ForegroundRole);
  p->setPen(fg.isValid() ? fg.value<QBrush>().color()
                         : opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  int x = opt.rect.left() + margin;
  // The line's picture, as the plain drawing shows it.
  if (const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>(); !icon.isNull()) {
    const int side = opt.decorationSize.height() > 0 ? std::min(opt.decorationSize.height(), opt.rect.height())
                                                     : opt.rect.height();
    icon.paint(p, QRect(x, opt.rect.top() + (opt.rect.height() - side) / 2, side, side));
    x += side + margin;
  }
  for (const auto& [t, b] : segs) {
    const QFont& f = b ? bold : plain;
    p->setFont(f);
    const int w = QFontMetrics(f).horizontalAdvance(t);
    p->drawText(QRect(x, opt.rect.top(), w + 1, opt.rect.height()), Qt::AlignVCenter | Qt::AlignLeft, t);
    x += w;
  }
  p->restore();
}

QSize TMsgTreeDelegate::sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const {
  QSize s = QStyledItemDelegate::sizeHint(opt, index);
  if (ItemHeight > 0) s.setHeight(ItemHeight);
  return s;
}

void SetCheckWindowFont(QWidget* window) {
  QFont f = window->font();
  frame::IniFonts().SetFontToOpt(f);
  window->setFont(f);
}

int SetCheckTreeFont(QTreeWidget* tree) {
  QFont t = tree->font();
  frame::IniFonts().SetFontToOpt(t);
  if (t.family().compare(QLatin1String("MS Reference Sans Serif"), Qt::CaseInsensitive) == 0 &&
      QFontDatabase::hasFamily(QStringLiteral("Verdana")))
    t.setFamily(QStringLiteral("Verdana"));
  t.setPointSize(std::max(1, frame::IniFonts().optFontSize - 1));
  tree->setFont(t);
  return t.pointSize() + 10;
}

void ApplyMsgTreeDpi(QTreeWidget* tree, TMsgTreeDelegate* delegate, int itemHeight96, int dpi) {
  if (!tree || dpi <= 0) return;
  frame::IniFonts().SetScreenFontsAt(dpi);
  QPalette p;  // the roles not set here follow the application's palette
  if (ui::StyleServicesEnabled()) {
    const ui::TColorsTreeView c = ui::GetStyleColorsTreeView();
    if (c.BkgNormal.isValid()) p.setColor(QPalette::Base, c.BkgNormal);
    if (c.BkgSelected.isValid()) p.setColor(QPalette::Highlight, c.BkgSelected);
    if (c.TxtSelected.isValid()) p.setColor(QPalette::HighlightedText, c.TxtSelected);
    if (c.TxtDisabled.isValid()) p.setColor(QPalette::Disabled, QPalette::Text, c.TxtDisabled);
  }
  tree->setPalette(p);
  if (delegate) delegate->ItemHeight = int(std::lround(double(itemHeight96) * dpi / 96.0));
  tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tree->doItemsLayout();
  tree->viewport()->update();
}

int WidgetScreenDpi(const QWidget* w) {
  const QScreen* sc = w ? w->screen() : nullptr;
  return sc ? int(std::lround(sc->logicalDotsPerInch())) : 96;
}

}  // namespace plovit::cadastre::gui
