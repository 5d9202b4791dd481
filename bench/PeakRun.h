// A program run through peakrun (a small process of its own, so that the
// peak memory is the program's, not this large process's): its standard
// output and its peak resident memory in KiB. False, with the program's
// error text on stderr, when it failed or no peak was told.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace plovit::bench {

inline bool PeakRun(const QString& peakrun, const QString& program, const QStringList& args, QByteArray& out,
                    long& kib) {
  QProcess p;
  p.start(peakrun, QStringList{program} + args);
  if (!p.waitForFinished(1800000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
    return false;
  }
  out = p.readAllStandardOutput();
  const QByteArray err = p.readAllStandardError();
  const qsizetype at = err.lastIndexOf("peakrun: ");
  kib = at < 0 ? -1 : std::atol(err.constData() + at + 9);
  return kib > 0;
}

}  // namespace plovit::bench
