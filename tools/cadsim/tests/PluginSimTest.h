// A simulated CAD with a plug-in build loaded, for the tests of the plug-in's
// LISP functions.
#pragma once

#include "CadsimTest.h"
#include "PluginHost.h"

#include <QDir>

namespace cadsimtest {

inline QString BuildPath(const char* name) {
  return QDir(plovit::test::BinDir()).absoluteFilePath(QStringLiteral("../plugin/%1.so").arg(QLatin1String(name)));
}

// A session with a loaded build.
struct PluginSim : Sim {
  plovit::cadsim::PluginHost host{s};
  explicit PluginSim(const char* build = "PLVak64", plovit::cadsim::Scenario* scenario = nullptr)
      : Sim({}, scenario) {
    QString error;
    loaded = host.Load(BuildPath(build), &error);
    EXPECT_TRUE(loaded) << error.toStdString();
  }
  bool loaded = false;
  int Count(const QString& prefix) const {
    int n = 0;
    for (const QString& l : log)
      if (l.startsWith(prefix)) ++n;
    return n;
  }
};

// A text as a LISP string literal.
inline QString Lisp(const QString& s) {
  QString out = s;
  out.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
  return u'"' + out + u'"';
}

// The bytes of a file; empty when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace cadsimtest
