#include "PlovitTest.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace plovit::test {

QString SourceDir() {
  return qEnvironmentVariable("PLOVIT_SOURCE", QStringLiteral(PLOVIT_SOURCE_DIR));
}
QString BinDir() { return qEnvironmentVariable("PLOVIT_BIN", QStringLiteral(PLOVIT_BIN_DIR)); }

bool HaveTool(const QString& name) {
  return !QStandardPaths::findExecutable(name).isEmpty();
}

bool UnderCi() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

ProcResult Run(const QString& program, const QStringList& args,
               const QByteArray& input, int timeoutMs,
               const QStringList& extraEnv) {
  ProcResult r;
  QProcess p;
  if (!extraEnv.isEmpty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& kv : extraEnv) {
      const qsizetype eq = kv.indexOf(QLatin1Char('='));
      if (eq > 0) env.insert(kv.left(eq), kv.mid(eq + 1));
    }
    p.setProcessEnvironment(env);
  }
  p.start(program, args);
  if (!p.waitForStarted(10000)) return r;
  if (!input.isEmpty()) p.write(input);
  p.closeWriteChannel();
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished(2000);
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
  }
  r.finished = p.exitStatus() == QProcess::NormalExit;
  r.exitCode = p.exitCode();
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

}  // namespace plovit::test
