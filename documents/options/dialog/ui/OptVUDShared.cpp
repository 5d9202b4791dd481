#include "OptVUDShared.h"

#include <QApplication>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include "CadWindow.h"
#include "ConstGen.h"
#include "FisLay.h"
#include "FontLst.h"
#include "FormOptVUD.h"
#include "MsgSink.h"
#include "OptVUDLang.h"
#include "PageSetupDlg.h"

namespace plovit::documents {

namespace {

class TCharFilter : public QObject {
 public:
  TCharFilter(QLineEdit* edit, TFormOptVUD* form, bool (*refused)(QChar), bool beep)
      : QObject(edit), edit_(edit), form_(form), refused_(refused), beep_(beep) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const QString t = static_cast<QKeyEvent*>(e)->text();
    // Editing keys (Backspace, Enter, Escape, Tab, Ctrl+C/V/X/A …) carry a
    // control character as their text: they are never a typed character.
    if (t.size() != 1 || t[0].unicode() < 32 || t[0].unicode() == 127 || !refused_(t[0])) return false;
    if (form_) {
      form_->HideOptHints();
      form_->ShowWarnHint(edit_, OptCapt(olBadChar).isEmpty() ? QStringLiteral("Caracter neacceptat!")
                                                              : OptCapt(olBadChar));
    }
    if (beep_) QApplication::beep();
    return true;
  }

 private:
  QLineEdit* edit_;
  TFormOptVUD* form_;
  bool (*refused_)(QChar);
  bool beep_;
};

TChooseFontFn& ChooseFontHook() {
  static TChooseFontFn f = [](QWidget* parent, QFont& font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (ok) font = chosen;
    return ok;
  };
  return f;
}

TSetupPageFn& SetupPageHook() {
  static TSetupPageFn f = [](QWidget* parent, TPrnPaper& page) { return EditPageSetup(parent, page); };
  return f;
}

}  // namespace

bool RefusedPathChar(QChar c) {
  if (c.unicode() > 255) return false;
  return QStringLiteral("\"*<>?|").contains(c) || c.unicode() < 32;
}

bool RefusedFileNameChar(QChar c) {
  if (c.unicode() > 255) return false;
  return RefusedPathChar(c) || c == u'/' || c == u':' || c == u'\\';
}

void InstallPathCharFilter(QLineEdit* edit, TFormOptVUD* form) {
  edit->installEventFilter(new TCharFilter(edit, form, &RefusedPathChar, true));
}

void InstallFileNameCharFilter(QLineEdit* edit, TFormOptVUD* form) {
  edit->installEventFilter(new TCharFilter(edit, form, &RefusedFileNameChar, false));
}

const QStringList& CadColourItems() {
  static const QStringList items = [] {
    QStringList l;
    for (int i = 1; i <= 255; ++i) l << CadColorName(i);
    return l;
  }();
  return items;
}

QColor CadColourOfName(const QString& name) {
  const int k = int(CadColourItems().indexOf(name));
  if (k < 0) return {};
  const unsigned rgb = CadColorToRGB(k + 1);  // red in the lowest byte
  return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

void TLayerColourDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QColor c = CadColourOfName(index.data().toString());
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

void TFontItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  p->save();
  p->fillRect(option.rect, option.state & QStyle::State_Selected ? option.palette.highlight() : option.palette.base());
  const int side = option.rect.height();
  const int kind = FontLst().GetSelectedFontType(index.row());
  if (kind > 0) {
    // The kind's mark: "T" for outline fonts, "C" for CAD shape fonts.
    const QRect sq(option.rect.left(), option.rect.top(), side, side);
    p->setPen(option.palette.color(QPalette::Mid));
    p->drawRect(sq.adjusted(1, 1, -2, -2));
    p->drawText(sq, Qt::AlignCenter, kind == 1 ? QStringLiteral("T") : QStringLiteral("C"));
  }
  p->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                   : option.palette.text().color());
  const int gap = 4 * (option.widget ? option.widget->logicalDpiX() : 96) / 96;
  p->drawText(option.rect.adjusted(side + gap, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
  p->restore();
}

void ShowFontPreview(QLabel* panel, const QString& fontName) {
  if (!panel) return;
  QFont f = panel->window() ? panel->window()->font() : panel->font();
  const QString name = fontName.section(QLatin1Char(';'), 0, 0).trimmed();
  if (!name.isEmpty()) f.setFamily(name);
  panel->setFont(f);
  panel->setText(fontName);
}

QStringList PrintDriverItems() {
  QStringList l;
  for (const auto& d : PdfPlotDrivers)
    l << QLatin1String(d.config) + QStringLiteral(" (") + QLatin1String(d.description) + QLatin1Char(')');
  return l;
}

void ApplyPrintDriver(std::array<QString, 4>& rows, int i) {
  if (i < 0 || i > 4) return;
  rows[0] = QLatin1String(PdfPlotDrivers[i].config);
  rows[1] = GetPaperNameA4(i);
  rows[2] = GetPaperNameA3(i);
  rows[3] = QStringLiteral("monochrome.ctb");
}

void SetChooseFont(TChooseFontFn fn) { ChooseFontHook() = std::move(fn); }

bool ChooseAnnexFont(QPushButton* button) {
  if (!button) return false;
  QFont f = button->font();
  if (!ChooseFontHook() || !ChooseFontHook()(button, f)) return false;
  button->setFont(f);
  button->setText(f.family());
  return true;
}

void SetSetupPage(TSetupPageFn fn) { SetupPageHook() = std::move(fn); }

bool SetupAnnexPage(QWidget* parent, TPrnPaper& page) {
  if (!SetupPageHook()) return false;
  TPrnPaper copy = page;
  if (!SetupPageHook()(parent, copy)) return false;
  page = copy;
  return true;
}

QMenu* MakeSymbolMenu(QWidget* parent, const QList<QIcon>& icons, std::function<void(int)> chosen) {
  auto* m = new QMenu(parent);
  m->setObjectName(QStringLiteral("PopupMenuSymbPtsGE"));
  for (int i = 0; i < 12; ++i) {
    QAction* a = m->addAction(icons.value(i), FillDots(OptCapt(olSymbols), {QString::number(i + 1)}));
    a->setObjectName(QStringLiteral("Symb%1").arg(i));
    QObject::connect(a, &QAction::triggered, m, [chosen, i] {
      if (chosen) chosen(i);
    });
  }
  return m;
}

}  // namespace plovit::documents
