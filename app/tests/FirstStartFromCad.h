// The first start of a fresh program folder as a new user meets it: the CAD
// starts the program on its drawing (the CP editor, "GCP"), before any other
// run. For the shell scripts of the whole-documentation tests, which define
// P (the program folder), D (the test's folder) and h (the CAD's window) and
// run under a window manager: first_start DRAWING answers each window the
// run shows before the editor with Return (a question takes its proposed
// answer), closes the editor as a user closes it and writes the run's end
// into $D/first.out.
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QString>

#include <gtest/gtest.h>

namespace plovit::test::wholedoc {

inline QString FirstStartFromCadScript() {
  return QStringLiteral(
      "first_start() { \"$P/Plovit\" GCP \"$h\" \"\" \"$1\" 4 24 > \"$D/first.out\" 2>&1 & fp=$!; "
      "for _i in 1 2 3 4; do pl_pidwin $fp 60 || break; "
      "if pl_titled \"$w\" 'Plovit - Documenta*'; then pl_close \"$w\" $fp 60; break; fi; "
      "pl_focus \"$w\" 10; timeout 10 xdotool key Return; pl_gone \"$w\" 30; done; "
      "pl_ended $fp 30 || kill -9 $fp 2>/dev/null; wait $fp; echo \"first-start RC=$?\" >> \"$D/first.out\"; }; ");
}

// What the first start must leave: its run ended well, and the settings name
// the language it spoke, the Romanian one the shipped folder names.
inline void ExpectFirstStartKeptItsLanguage(const QString& prog, const QString& dir) {
  QFile out(dir + QStringLiteral("/first.out"));
  const QString run = out.open(QIODevice::ReadOnly) ? QString::fromUtf8(out.readAll()) : QString();
  EXPECT_TRUE(run.contains(QStringLiteral("first-start RC=0"))) << run.toStdString();
  QFile ini(prog + QStringLiteral("/Plovit.ini"));
  const QByteArray raw = ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
  // The settings file is UTF-16 with its byte-order mark, or UTF-8.
  auto decode = QStringDecoder::decoderForHtml(raw);
  const QString settings = decode.isValid() ? QString(decode(raw)) : QString::fromUtf8(raw);
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("(?m)^LanguageFile=(.*romana\\.lng)\\s*$")).match(settings);
  EXPECT_TRUE(m.hasMatch()) << "the first start from the CAD keeps no language:\n" << settings.toStdString();
}

}  // namespace plovit::test::wholedoc
