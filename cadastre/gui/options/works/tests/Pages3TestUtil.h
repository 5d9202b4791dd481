// Helpers of the option-page tests: the pages' controls by name, records
// written by their own writers and sections compared by python3's
// configparser.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>
#include <QTemporaryDir>

#include <functional>

#include "MyIniFis.h"
#include "PlovitTest.h"

namespace pages3test {

// The named control of the pages; a missing one fails the test.
template <class T>
T* C(const QWidget& w, const char* name) {
  T* c = w.findChild<T*>(QLatin1String(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

inline bool WriteIni(const QString& file, const std::function<void(plovit::TIniFis*)>& write) {
  plovit::TIniFis ini(file, false);
  write(&ini);
  return ini.UpdateFile();
}

// Exit code 0 when every listed section holds the same keys and values in
// both files (python3 configparser; the files' encoding by their mark).
inline plovit::test::ProcResult CompareSections(const QString& a, const QString& b, const QStringList& sections) {
  static const char* kScript = R"PY(
import configparser, sys
def load(p):
    raw = open(p, "rb").read()
    text = raw.decode("utf-16") if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else raw.decode("utf-8-sig")
    cp = configparser.RawConfigParser(strict=False, interpolation=None)
    cp.optionxform = str
    cp.read_string(text)
    return cp
a, b = load(sys.argv[1]), load(sys.argv[2])
bad = 0
for s in sys.argv[3:]:
    da = dict(a.items(s)) if a.has_section(s) else None
    db = dict(b.items(s)) if b.has_section(s) else None
    if da is None or db is None:
        print("missing section", s); bad += 1; continue
    for k in sorted(set(da) | set(db)):
        if da.get(k) != db.get(k):
            print(s, k, repr(da.get(k)), repr(db.get(k))); bad += 1
    print(s, len(da), "keys")
sys.exit(1 if bad else 0)
)PY";
  QStringList args{QStringLiteral("-c"), QString::fromUtf8(kScript), a, b};
  args << sections;
  return plovit::test::Run(QStringLiteral("python3"), args);
}

}  // namespace pages3test
