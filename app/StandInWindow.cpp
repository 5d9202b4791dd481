#include "StandInWindow.h"

#include <QLabel>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxes.h"

namespace plovit::app {

StandInWindow::StandInWindow(const QString& code, const QString& dialogClass, const QString& what,
                             const QString& details) {
  setWindowTitle(QStringLiteral("Plovit - %1").arg(code));
  auto* layout = new QVBoxLayout(this);
  // In the Romanian interface the texts are Romanian (the table's
  // description of the code is English, so it is left out there).
  const bool romanian = frame::LangFile().Loaded() && frame::LangIndexFromLngName(frame::LangFile().FileName()) == 6;
  const QString name = dialogClass.isEmpty() ? QStringLiteral("the action") : dialogClass;
  const QString text =
      romanian ? (dialogClass.isEmpty()
                      ? QString::fromUtf8("Comanda %1.\n\nAcţiunea ei va fi aici; nu face încă parte din această "
                                          "versiune.")
                            .arg(code)
                      : QString::fromUtf8("Comanda %1.\n\nFereastra ei (%2) va fi aici; nu face încă parte din "
                                          "această versiune.")
                            .arg(code, dialogClass))
               : QStringLiteral("Command %1: %2.\n\nThe %3 (%4) will stand here; it is not part of this version yet.")
                     .arg(code, what, dialogClass.isEmpty() ? QStringLiteral("action") : QStringLiteral("dialog"),
                          name);
  auto* label = new QLabel(text, this);
  label->setObjectName(QStringLiteral("LabelStandIn"));
  label->setWordWrap(true);
  layout->addWidget(label);
  if (!details.isEmpty()) {
    auto* values = new QLabel(details, this);
    values->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(values);
  }
  // The standard Close of the language file ("Close" without one).
  const QString closeText = ui::MsgTexts().Buttons[ui::mbClose];
  auto* close = new QPushButton(closeText.isEmpty() ? QStringLiteral("Close") : closeText, this);
  close->setObjectName(QStringLiteral("ButtonClose"));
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
