// What the tests of the option pages share: a page's control by its object
// name, and the system interpreter where the distribution's Pillow lives.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QWidget>

namespace pagestest {

template <class T>
T* Ctl(QWidget* page, const char* name) {
  T* w = page->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

inline QString Python() {
  return QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

}  // namespace pagestest
