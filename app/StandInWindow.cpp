#include "StandInWindow.h"

#include <QLabel>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace plovit::app {

StandInWindow::StandInWindow(const QString& code, const QString& dialogClass, const QString& what,
                             const QString& details) {
  setWindowTitle(QStringLiteral("Plovit - %1").arg(code));
  auto* layout = new QVBoxLayout(this);
  const QString name = dialogClass.isEmpty() ? QStringLiteral("the action") : dialogClass;
  auto* label = new QLabel(
      QStringLiteral("Command %1: %2.\n\nThe %3 (%4) will stand here; it is not part of this version yet.")
          .arg(code, what, dialogClass.isEmpty() ? QStringLiteral("action") : QStringLiteral("dialog"), name),
      this);
  label->setWordWrap(true);
  layout->addWidget(label);
  if (!details.isEmpty()) {
    auto* values = new QLabel(details, this);
    values->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(values);
  }
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  layout->addWidget(close, 0, Qt::AlignRight);
  resize(420, 160);
  bus_ = BusWindow::Register(dialogClass.isEmpty() ? QStringLiteral("TApplication") : dialogClass,
                             windowTitle());
  if (bus_) bus_->SetActivateHandler([this] {
      showNormal();
      raise();
      activateWindow();
    });
}

StandInWindow::~StandInWindow() = default;

// Esc closes it, as it closes every dialog of the program.
void StandInWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    close();
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace plovit::app
