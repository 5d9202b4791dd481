#include "PanelKit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace plovit::ui {

QWidget* MakeDockPanel(const char* name, int kind) {
  auto* p = new QWidget;
  p->setObjectName(QLatin1String(name));
  p->setProperty("kind", kind);
  auto* l = new QVBoxLayout(p);
  l->setContentsMargins(0, 0, 0, 0);
  p->hide();
  return p;
}

QScrollArea* MakeSlideInArea(QWidget* parent, const char* name) {
  auto* a = new QScrollArea(parent);
  a->setObjectName(QLatin1String(name));
  a->setWidgetResizable(true);
  a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  a->setFrameShape(QFrame::StyledPanel);
  a->setAutoFillBackground(true);
  return a;
}

TWorkPanelKit::TWorkPanelKit(QWidget* parent, const char* name, QObject* filter)
    : FPanel(new QWidget(parent)), FColumn(nullptr), FFilter(filter) {
  FPanel->setObjectName(QLatin1String(name));
  FColumn = new QVBoxLayout(FPanel);
  FColumn->setContentsMargins(6, 6, 6, 6);
}

QFormLayout* TWorkPanelKit::Group(const QString& title) const {
  auto* g = new QGroupBox(title, FPanel);
  auto* f = new QFormLayout(g);
  f->setRowWrapPolicy(QFormLayout::WrapAllRows);
  f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  FColumn->addWidget(g);
  return f;
}

QLineEdit* TWorkPanelKit::Edit(const char* name, int maxLen) const {
  auto* e = new QLineEdit(FPanel);
  e->setObjectName(QLatin1String(name));
  if (maxLen > 0) e->setMaxLength(maxLen);
  e->installEventFilter(FFilter);
  return e;
}

QComboBox* TWorkPanelKit::Combo(const char* name, const QStringList& items) const {
  auto* c = new QComboBox(FPanel);
  c->setObjectName(QLatin1String(name));
  if (!items.isEmpty()) {
    c->addItems(items);
    c->setCurrentIndex(-1);
  }
  c->setMaxVisibleItems(12);
  c->setMinimumContentsLength(12);
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->installEventFilter(FFilter);
  return c;
}

}  // namespace plovit::ui
