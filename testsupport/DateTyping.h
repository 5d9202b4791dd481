// A date typed into a date edit as a user types it, sent as events: a click
// at the start of its text, Home, then each digit and separator.
#pragma once

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QString>

namespace plovit::test {

inline QDate TypeDateInto(QDateEdit* de, const QString& typed) {
  de->setFocus();
  if (QLineEdit* line = de->findChild<QLineEdit*>()) {
    const QPoint at(3, line->height() / 2);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, at, line->mapToGlobal(at), Qt::LeftButton,
                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(line, &e);
    }
  }
  const auto key = [de](int k, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text), release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(de, &press);
    QApplication::sendEvent(de, &release);
  };
  key(Qt::Key_Home, QString());
  for (QChar c : typed) key(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Period, QString(c));
  return de->date();
}

}  // namespace plovit::test
