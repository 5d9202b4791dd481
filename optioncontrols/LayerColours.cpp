#include "LayerColours.h"

#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

#include "FisLay.h"
#include "LangFile.h"

namespace plovit::optioncontrols {

namespace {

// The first item of the line weights, from the layer grids' lines of the
// options language.
QString DefaultWeightText() {
  const QString t = frame::LangFileWhole().GetLangCapt(2205);
  return t.isEmpty() ? QStringLiteral("Implicit") : t;
}

}  // namespace

QString CadColourShownName(int colour) {
  // Colours 1 to 7 by the interface language's names, the lines the layer
  // editor shows them with; the stored CAD name where the language has none.
  constexpr int kLineColourNames = 36;
  if (colour >= 1 && colour <= 7) {
    const QString name = frame::LangFile().GetLangCapt(kLineColourNames + colour - 1).trimmed();
    if (!name.isEmpty()) return name;
  }
  return CadColorName(colour);
}

const QStringList& CadColourItems() {
  // Made again when the interface language changes.
  static QStringList items;
  static QString madeFor;
  const QString key = frame::LangFile().FileName() + QLatin1Char('|') + CadColourShownName(1);
  if (items.isEmpty() || key != madeFor) {
    items.clear();
    for (int i = 1; i <= 255; ++i) items << CadColourShownName(i);
    madeFor = key;
  }
  return items;
}

QColor CadColourOfName(const QString& name) {
  const int k = int(CadColourItems().indexOf(name));
  if (k < 0) return {};
  const unsigned rgb = CadColorToRGB(k + 1);  // red in the lowest byte
  return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

QString CadColourShownOfStored(const QString& stored) {
  const QString t = stored.trimmed();
  for (int i = 1; i <= 255; ++i)
    if (t.compare(CadColorName(i), Qt::CaseInsensitive) == 0) return CadColourShownName(i);
  return stored;
}

QString CadColourStoredOfShown(const QString& shown) {
  const int k = int(CadColourItems().indexOf(shown.trimmed()));
  return k < 0 ? shown : CadColorName(k + 1);
}

QColor TLayerColourDelegate::CellColour(const QString& name) const {
  const int k = int(ColourNames().indexOf(name));
  if (k < 0) return {};
  const unsigned rgb = CadColorToRGB(k + 1);  // red in the lowest byte
  return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

void TLayerColourDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QColor c = CellColour(index.data().toString());
  if (!c.isValid()) {
    QStyledItemDelegate::paint(p, option, index);
    return;
  }
  const int side = option.fontMetrics.height() + 2;
  const int left = 2 * (option.widget ? option.widget->logicalDpiX() : 96) / 96;
  QStyleOptionViewItem o = option;
  o.rect.setLeft(option.rect.left() + left + side + 4);
  QStyledItemDelegate::paint(p, o, index);
  const QRect sq(option.rect.left() + left, option.rect.top() + (option.rect.height() - side) / 2, side, side);
  p->save();
  p->fillRect(sq, c);
  p->setPen(c == Qt::black ? QColor(0x80, 0x80, 0x80) : QColor(Qt::black));
  p->drawRect(sq.adjusted(0, 0, -1, -1));
  p->restore();
}

QWidget* TLayerPickDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* c = new QComboBox(parent);
  if (FColours) {
    const int side = std::max(8, c->fontMetrics().height() - 4);
    const QStringList& names = ColourNames();
    for (int i = 0; i < int(names.size()); ++i) {
      QPixmap px(side, side);
      const QColor col = CellColour(names[i]);
      px.fill(col);
      QPainter pp(&px);
      pp.setPen(col == Qt::black ? QColor(0x80, 0x80, 0x80) : QColor(Qt::black));
      pp.drawRect(0, 0, side - 1, side - 1);
      pp.end();
      c->addItem(QIcon(px), names[i]);
    }
  } else {
    c->addItems(LineWeightItems());
  }
  c->setMaxVisibleItems(16);
  // A chosen item ends the edit.
  QObject::connect(c, &QComboBox::activated, c, [this, c] {
    auto* self = const_cast<TLayerPickDelegate*>(this);
    emit self->commitData(c);
    emit self->closeEditor(c);
  });
  return c;
}

void TLayerPickDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* c = static_cast<QComboBox*>(editor);
  c->setCurrentIndex(int(c->findText(index.data().toString())));
}

void TLayerPickDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* c = static_cast<QComboBox*>(editor);
  if (c->currentIndex() >= 0) model->setData(index, c->currentText());
}

QSize TLayerPickDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize s = TLayerColourDelegate::sizeHint(option, index);
  // Room for the square (or the pick list's arrow).
  s.rwidth() += option.fontMetrics.height() + 24;
  return s;
}

QStringList LineWeightItems() {
  QStringList r{DefaultWeightText()};
  for (const char* w : {"0.00", "0.05", "0.09", "0.13", "0.15", "0.18", "0.20", "0.25", "0.30", "0.35", "0.40", "0.50",
                        "0.53", "0.60", "0.70", "0.80", "0.90", "1.00", "1.06", "1.20", "1.40", "1.58", "2.00", "2.11"})
    r << QLatin1String(w) + QStringLiteral(" mm");
  return r;
}

QString LineWeightText(double gros) {
  const QStringList items = LineWeightItems();
  if (gros < 0) return items.first();
  const QString t = QString::number(gros, 'f', 2) + QStringLiteral(" mm");
  return items.contains(t) ? t : items.first();
}

double LineWeightFromText(const QString& text) {
  if (text == LineWeightItems().first()) return -1;
  bool ok = false;
  const double v = text.section(u' ', 0, 0).toDouble(&ok);
  return ok ? v : -1;
}

}  // namespace plovit::optioncontrols
