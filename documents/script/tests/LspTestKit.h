// Helpers of the script writer's tests: the script checker run on a file.
#pragma once

#include "PlovitTest.h"

#include <QString>

namespace lsptestkit {

// Empty when lsp_check.py passes the file, else its findings.
inline QString CheckScript(const QString& path) {
  const auto r = plovit::test::Run(QStringLiteral("/usr/bin/python3"),
                                   {plovit::test::SourceDir() + QStringLiteral("/documents/script/tests/lsp_check.py"), path});
  if (!r.finished) return QStringLiteral("checker did not run");
  return r.exitCode == 0 ? QString() : QString::fromUtf8(r.out + r.err);
}

// The block references of a session dump (not sub-entities) whose block name
// starts with prefix.
inline int TopInserts(const QString& dump, const QString& prefix) {
  int n = 0;
  for (const QString& l : dump.split(u'\n'))
    if (!l.startsWith(u' ') && l.contains(QStringLiteral(" INSERT ")) && l.contains(QStringLiteral("2=\"") + prefix)) ++n;
  return n;
}

}  // namespace lsptestkit
