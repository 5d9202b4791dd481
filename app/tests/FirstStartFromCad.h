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

// The editor is closed as pl_close closes a window (its run given 15 s to
// end by itself, then focused and Alt+F4), and asked again while it still
// runs: a close that came while the window was not yet taking keys, or a
// focus not given on a loaded machine, is not the end of the run; 90 s at
// most after the first ask. Each window the run showed, each close asked and
// its end, with the seconds since the start, go to $D/first.steps.
inline QString FirstStartFromCadScript() {
  return QStringLiteral(
      "fs_step() { echo \"$(( $(date +%s) - _fs0 )) s: $*\" >> \"$D/first.steps\"; }; "
      "fs_close() { pl_ended $fp 15 2>/dev/null && return 0; "
      "local _end=$(( $(date +%s) + 90 )); while [ \"$(date +%s)\" -lt \"$_end\" ]; do "
      "pl_focus \"$w\" 10 2>/dev/null && timeout 10 xdotool key alt+F4 && fs_step alt+F4; "
      "pl_ended $fp 15 2>/dev/null && return 0; done; return 1; }; "
      "first_start() { _fs0=$(date +%s); \"$P/Plovit\" GCP \"$h\" \"\" \"$1\" 4 24 > \"$D/first.out\" 2>&1 & fp=$!; "
      "for _i in 1 2 3 4; do pl_pidwin $fp 60 || { fs_step no window; break; }; "
      "fs_step \"window '$(timeout 5 xdotool getwindowname \"$w\" 2>/dev/null)'\"; "
      "if pl_titled \"$w\" 'Plovit - Documenta*'; then "
      "if fs_close; then fs_step closed; else fs_step running 90 s after the first alt+F4; fi; break; fi; "
      "pl_focus \"$w\" 10; timeout 10 xdotool key Return; pl_gone \"$w\" 30; fs_step answered; done; "
      "pl_ended $fp 30 || { fs_step \"not ended, killed; its windows: $(for _x in $(timeout 5 xdotool search --onlyvisible "
      "--pid $fp 2>/dev/null); do printf \"'%s' \" \"$(timeout 5 xdotool getwindowname $_x 2>/dev/null)\"; done)\"; "
      "kill -9 $fp 2>/dev/null; }; wait $fp; "
      "echo \"first-start RC=$?\" >> \"$D/first.out\"; }; ");
}

// What the first start must leave: its run ended well, and the settings name
// the language it spoke, the Romanian one the shipped folder names.
inline void ExpectFirstStartKeptItsLanguage(const QString& prog, const QString& dir) {
  QFile out(dir + QStringLiteral("/first.out"));
  const QString run = out.open(QIODevice::ReadOnly) ? QString::fromUtf8(out.readAll()) : QString();
  QFile steps(dir + QStringLiteral("/first.steps"));
  const QString seen = steps.open(QIODevice::ReadOnly) ? QString::fromUtf8(steps.readAll()) : QString();
  EXPECT_TRUE(run.contains(QStringLiteral("first-start RC=0"))) << run.toStdString() << "\n---\n" << seen.toStdString();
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
