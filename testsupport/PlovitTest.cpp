#include "PlovitTest.h"

#include "ChildRun.h"
#include "PrivateDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace plovit::test {

QString SourceDir() {
  return qEnvironmentVariable("PLOVIT_SOURCE", QStringLiteral(PLOVIT_SOURCE_DIR));
}
QString BinDir() { return qEnvironmentVariable("PLOVIT_BIN", QStringLiteral(PLOVIT_BIN_DIR)); }

bool HaveTool(const QString& name) {
  return !QStandardPaths::findExecutable(name).isEmpty();
}

bool HavePyModule(const QString& module) {
  const QString py = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                      : QStringLiteral("python3");
  const ProcResult r = Run(py, {QStringLiteral("-c"), QStringLiteral("import ") + module});
  return r.finished && r.exitCode == 0;
}

bool UnderCi() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

namespace {

// LibreOffice keeps one user profile and hands a second start over to the
// office already running on it: two test programs converting at once would
// meet there. Each test program gives its conversions a profile of its own
// (made at the first, removed when the program ends), unless the call names one.
QStringList WithOwnOfficeProfile(const QString& program, const QStringList& args) {
  if (QFileInfo(program).fileName() != QLatin1String("soffice")) return args;
  for (const QString& a : args)
    if (a.startsWith(QLatin1String("-env:UserInstallation="))) return args;
  // Those of test programs that ended without removing theirs (killed, or
  // aborted) go first.
  static const bool swept = (RemoveOrphanedTempDirs(QDir::tempPath(), QStringLiteral("plovit-office")), true);
  (void)swept;
  static QTemporaryDir profile(OwnedTempDirTemplate(QDir::tempPath(), QStringLiteral("plovit-office")));
  if (!profile.isValid()) return args;
  return QStringList{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString()} + args;
}

}  // namespace

ProcResult Run(const QString& program, const QStringList& givenArgs,
               const QByteArray& input, int timeoutMs,
               const QStringList& extraEnv) {
  TChildRequest q;
  q.program = program;
  q.args = WithOwnOfficeProfile(program, givenArgs);
  q.extraEnv = extraEnv;
  q.input = input;
  q.finishTimeoutMs = timeoutMs;
  // A program that runs out of time goes with what it started: a window
  // test's script leaves no X server, window manager or probe behind.
  q.ownGroup = true;
  const TChildResult c = RunChild(q);
  ProcResult r;
  r.finished = c.finished;
  if (c.started && !c.timedOut) r.exitCode = c.exitCode;
  r.out = c.out;
  r.err = c.err;
  return r;
}

void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

QString PyIniSection(const QString& file, const QString& section) {
  const char* script =
      "import configparser,sys\n"
      "c=configparser.ConfigParser(interpolation=None)\n"
      "c.optionxform=str\n"
      "c.read(sys.argv[1],encoding='utf-16')\n"
      "s=c[sys.argv[2]] if c.has_section(sys.argv[2]) else {}\n"
      "sys.stdout.buffer.write('\\n'.join(k+'='+s[k] for k in s).encode('utf-8'))\n";
  const ProcResult r = Run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), file, section});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QString::fromUtf8(r.out);
}

}  // namespace plovit::test
