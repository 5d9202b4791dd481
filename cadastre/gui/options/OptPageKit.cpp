#include "OptPageKit.h"

#include "OptVUDShared.h"

#include <QAction>
#include <QCheckBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>

#include "ColorBtn.h"
#include "EditReal.h"
#include "FisKmlGE.h"
#include "SpinEditReal.h"

namespace plovit::documents {

QColor TColorToQColor(std::uint32_t color) {
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

std::uint32_t QColorToTColor(const QColor& color) {
  return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) |
         (std::uint32_t(color.blue()) << 16);
}

void ShowKmlColor(const QString& kml, ui::TColorBtn* btn, TSpinEditReal* opacity) {
  btn->SetSelectedColor(TColorToQColor(coordix::KmlHexToColor(kml)));
  opacity->SetValue(coordix::KmlHexToOpacity(kml));
}

QString KmlColorOf(const ui::TColorBtn* btn, const TSpinEditReal* opacity) {
  const int op = int(std::lround(opacity->Value()));
  return coordix::ColorToKmlHex(op, QColorToTColor(btn->SelectedColor()));
}

TOptPageBase::TOptPageBase(QWidget* parent) : QWidget(parent) {}

void TOptPageBase::EnableCtl(QWidget* control, bool enabled) {
  control->setEnabled(enabled);
  for (QLabel* l : FLabels.value(control)) l->setEnabled(enabled);
}

QLabel* TOptPageBase::AddLabel(QWidget* control, const QString& text, const char* name) {
  auto* l = new QLabel(text, this);
  if (name) l->setObjectName(QString::fromLatin1(name));
  l->setBuddy(control);
  FLabels[control].append(l);
  return l;
}

QCheckBox* TOptPageBase::MakeCheck(const char* name, const QString& caption) {
  auto* c = new TWrapCheckBox(caption, this);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}

QSpinBox* TOptPageBase::MakeSpin(const char* name, int min, int max) {
  auto* s = new QSpinBox(this);
  s->setObjectName(QString::fromLatin1(name));
  s->setRange(min, max);
  return s;
}

TSpinEditReal* TOptPageBase::MakeSpinReal(const char* name, double min, double max, double step,
                                          int decimals) {
  auto* s = new TSpinEditReal(this);
  s->setObjectName(QString::fromLatin1(name));
  s->SetZecimale(decimals);
  s->SetMinValue(min);
  s->SetMaxValue(max);
  s->SetIncValue(step);
  return s;
}

TEditReal* TOptPageBase::MakeEditReal(const char* name, int decimals, double min, double max,
                                      double init, bool possibleInt) {
  auto* e = new TEditReal(this);
  e->setObjectName(QString::fromLatin1(name));
  // The unit stands in the page's own label, inside the layout.
  e->SetOptValue(QString(), decimals, min, max, init);
  e->Options().SetPossibleInt(possibleInt);
  e->SetValueReal(init);
  return e;
}

QLineEdit* TOptPageBase::MakeEdit(const char* name, int maxLength) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(maxLength);
  return e;
}

void WatchFileEdit(QLineEdit* edit, QAction* button) {
  const QIcon plain = button->icon();
  auto update = [edit, button, plain] {
    const QFileInfo fi(edit->text());
    button->setIcon(fi.isFile() ? QFileIconProvider().icon(fi) : plain);
    const int room = edit->width() - edit->height() - int(6 * edit->logicalDpiX() / 96.0);
    edit->setToolTip(edit->fontMetrics().horizontalAdvance(edit->text()) > room ? edit->text() : QString());
  };
  QObject::connect(edit, &QLineEdit::textChanged, edit, update);
}

QStringList CaseFormatItems() {
  return {QStringLiteral("Fără schimbare"), QStringLiteral("TEXT CU MAJUSCULE"),
          QStringLiteral("Cuvinte Cu Prima Literă Majusculă")};
}

QComboBox* TOptPageBase::MakeCaseCombo(const char* name) {
  auto* c = new QComboBox(this);
  c->setObjectName(QString::fromLatin1(name));
  c->addItems(CaseFormatItems());
  return c;
}

ui::TColorBtn* TOptPageBase::MakeColorBtn(const char* name) {
  auto* b = new ui::TColorBtn(this);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

void TOptPageBase::GridRow(QGridLayout* grid, int row, const QString& caption, QWidget* control,
                           const QString& unit) {
  if (!caption.isEmpty()) {
    QLabel* l = AddLabel(control, caption);
    l->setWordWrap(true);
    grid->addWidget(l, row, 0);
  }
  grid->addWidget(control, row, 1);
  if (!unit.isEmpty()) grid->addWidget(AddLabel(control, unit), row, 2);
}

}  // namespace plovit::documents
