// An X server of the caller's own (Xvfb): it picks a free display number
// itself (-displayfd, which two servers starting at once can never share),
// listens on no TCP port, answers only clients holding its own cookie, and
// ends with the object that started it, and with the program however that
// ends (killed, crashed). Its keyboard holds the Romanian letters and the
// marks the tests type on keys of their own (LoadKeymap). Needs Qt Core only,
// so that programs other than the tests (the benchmarks) use it too.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <sys/prctl.h>

namespace plovit::test {

// An X server of the caller's own. serverArgs are the server's words as
// xvfb-run's -s takes them ("-screen 0 1600x1200x24 -dpi 96"); empty gives
// a 1280x1024 screen of 24 bits.
class TXServer {
 public:
  explicit TXServer(const QString& serverArgs = {}) {
    if (!FAuthDir.isValid()) {
      FError = QStringLiteral("no folder for the X server's cookie");
      return;
    }
    // The cookie file: one entry for any address and any display number
    // (family "wild", empty number), so it is written before the server has
    // picked its number.
    FAuth = FAuthDir.filePath(QStringLiteral("Xauthority"));
    QByteArray cookie(16, '\0');
    for (char& c : cookie) c = char(QRandomGenerator::system()->bounded(256));
    const auto field = [](const QByteArray& b) {
      return QByteArray(1, char(b.size() >> 8)) + char(b.size() & 0xff) + b;
    };
    QFile f(FAuth);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(QByteArray("\xff\xff", 2) + field({}) + field({}) + field("MIT-MAGIC-COOKIE-1") + field(cookie)) < 0) {
      FError = QStringLiteral("cannot write the X server's cookie: ") + FAuth;
      return;
    }
    f.close();
    QStringList args = serverArgs.split(u' ', Qt::SkipEmptyParts);
    if (!args.contains(QStringLiteral("-screen"))) args << QStringLiteral("-screen") << QStringLiteral("0") << QStringLiteral("1280x1024x24");
    args << QStringLiteral("-displayfd") << QStringLiteral("1") << QStringLiteral("-nolisten") << QStringLiteral("tcp")
         << QStringLiteral("-auth") << FAuth << QStringLiteral("-noreset");
    // The server goes when this program goes, whichever way it ends.
    FProc.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    FProc.start(QStringLiteral("Xvfb"), args);
    if (!FProc.waitForStarted(10000)) {
      FError = QStringLiteral("Xvfb did not start: ") + FProc.errorString();
      return;
    }
    // The server writes its number once it takes connections.
    QElapsedTimer t;
    t.start();
    QByteArray out;
    while (!out.contains('\n') && t.elapsed() < 60000 && FProc.state() == QProcess::Running) {
      FProc.waitForReadyRead(200);
      out += FProc.readAllStandardOutput();
    }
    bool ok = false;
    const int n = out.trimmed().toInt(&ok);
    if (!out.contains('\n') || !ok) {
      FError = QStringLiteral("Xvfb %1 gave no display number within 60 s: %2")
                   .arg(args.join(u' '), QString::fromLocal8Bit(FProc.readAllStandardError()));
      return;
    }
    FDisplay = QStringLiteral(":%1").arg(n);
    if (!LoadKeymap()) FDisplay.clear();
  }
  ~TXServer() {
    if (FProc.state() == QProcess::NotRunning) return;
    FProc.terminate();
    if (!FProc.waitForFinished(5000)) {
      FProc.kill();
      FProc.waitForFinished(5000);
    }
  }
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;

  bool Ok() const { return !FDisplay.isEmpty(); }
  QString Error() const { return FError; }
  QString Display() const { return FDisplay; }
  // The environment of the server's clients.
  QStringList Env() const { return {QStringLiteral("DISPLAY=") + FDisplay, QStringLiteral("XAUTHORITY=") + FAuth}; }

 private:
  // The server's keyboard: the usual one (the server's default, spelt out),
  // with the Romanian letters and the marks the tests type on keys of their
  // own. xdotool types a character the keyboard has no key for by mapping a
  // spare key to it, pressing it and mapping it back at once; a program that
  // reads the map after it went back loses the letter. With a key of its own
  // the map never changes while a test types. The keys are ones the default
  // keyboard leaves empty; a few stay empty for xdotool's spare key.
  bool LoadKeymap() {
    static const char* const keymap =
        "xkb_keymap {\n"
        "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
        "  xkb_types { include \"complete\" };\n"
        "  xkb_compat { include \"complete\" };\n"
        "  xkb_symbols { include \"pc+us+inet(evdev)\"\n"
        "    key <I120> { [ abreve, Abreve ] };\n"
        "    key <I149> { [ acircumflex, Acircumflex ] };\n"
        "    key <I154> { [ icircumflex, Icircumflex ] };\n"
        "    key <I168> { [ U0219, U0218 ] };\n"  // s and S with a comma below
        "    key <I178> { [ scedilla, Scedilla ] };\n"
        "    key <I183> { [ U021B, U021A ] };\n"  // t and T with a comma below
        "    key <I184> { [ tcedilla, Tcedilla ] };\n"
        "    key <I217> { [ doublelowquotemark, rightdoublequotemark ] };\n"
        "    key <I219> { [ leftdoublequotemark, rightsinglequotemark ] };\n"
        "    key <I222> { [ guillemotleft, guillemotright ] };\n"
        "    key <I230> { [ degree, section ] };\n"
        "    key <I248> { [ multiply, periodcentered ] };\n"
        "    key <FK19> { [ ellipsis, emdash ] };\n"
        "    key <FK24> { [ endash, rightarrow ] };\n"
        "    key <JPCM> { [ twosuperior, plusminus ] };\n"
        "  };\n"
        "  xkb_geometry { include \"pc(pc105)\" };\n"
        "};\n";
    const QString path = FAuthDir.filePath(QStringLiteral("keymap.xkb"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(keymap) < 0) {
      FError = QStringLiteral("cannot write the X server's keyboard map: ") + path;
      return false;
    }
    f.close();
    // Loaded before any client connects; the server runs with -noreset, so
    // the map stays when the last client goes.
    QProcess xkb;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), FDisplay);
    env.insert(QStringLiteral("XAUTHORITY"), FAuth);
    xkb.setProcessEnvironment(env);
    xkb.start(QStringLiteral("xkbcomp"), {QStringLiteral("-w"), QStringLiteral("0"), path, FDisplay});
    if (!xkb.waitForFinished(30000) || xkb.exitStatus() != QProcess::NormalExit || xkb.exitCode() != 0) {
      if (xkb.state() != QProcess::NotRunning) xkb.kill(), xkb.waitForFinished(5000);
      FError = QStringLiteral("xkbcomp did not load the keyboard map into the X server %1 (%2): %3")
                   .arg(FDisplay, xkb.error() == QProcess::FailedToStart ? QStringLiteral("not started") : QStringLiteral("exit %1").arg(xkb.exitCode()),
                        QString::fromLocal8Bit(xkb.readAllStandardError()));
      return false;
    }
    return true;
  }

  QTemporaryDir FAuthDir;
  QString FAuth, FError, FDisplay;
  QProcess FProc;
};

}  // namespace plovit::test
