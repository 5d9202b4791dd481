// Helpers of the script writer's tests: the script checker run on a file.
#pragma once

#include "PlovitTest.h"

#include <QString>

namespace lsptestkit {

// Empty when lsp_check.py passes the file, else its findings.
inline QString CheckScript(const QString& path) {
  const auto r = plovit::test::Run(QStringLiteral("/usr/bin/python3"),
                                   {plovit::test::SourceDir() + QStringLiteral("/documents/lisp/tests/lsp_check.py"), path});
  if (!r.finished) return QStringLiteral("checker did not run");
  return r.exitCode == 0 ? QString() : QString::fromUtf8(r.out + r.err);
}

}  // namespace lsptestkit
