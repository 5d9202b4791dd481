// Runs a window test's probe or script under a real X server (Xvfb) of its
// own, with a window manager (openbox), as a user's desktop shows the
// program's windows; and the shell routines the tests' scripts wait with.
//
// Every test gets its own server, so window tests run side by side: the
// server picks a free display number itself (-displayfd, which two servers
// starting at once can never share), listens on no TCP port, answers only
// clients holding its own cookie, and ends with the object that started it,
// and with the test program however that ends (killed, crashed).
#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

#include "PlovitTest.h"
#include "XServer.h"

namespace plovit::test {

inline QString GuiProbe() {
  return QDir::cleanPath(QDir(BinDir()).filePath("../tests/app_gui_probe"));
}

// The shell routines every window test's script waits with: each waits for
// an event (with a poll bounded by its deadline, in seconds), never for a
// fixed time, and a wait that ends without its event says what it waited for
// on stderr and fails. The routines may call one another (their counters are
// their own).
//   pl_until SECS WHAT CMD...  runs CMD until it succeeds (its stdout kept, its stderr not)
//   pl_wm                     the window manager owns the screen
//   pl_openbox                starts openbox ($wm) and waits until it owns the screen
//   pl_win NAME [SECS]        $w: the first visible window whose name matches NAME
//   pl_pidwin PID [SECS]      $w: the first visible window of the process PID
//   pl_focus W [SECS]         W is mapped and has the keyboard focus (asked for at once, again if late)
//   pl_title W PATTERN [SECS] W's name matches the shell pattern (case)
//   pl_untitle W PATTERN [SECS] W's name no longer matches it
//   pl_nwin PID               prints how many windows the process PID shows
//   pl_newwin PID N [SECS]    the process PID shows more than N windows (a menu, a dialog)
//   pl_shutwin PID N [SECS]   the process PID shows N windows again (a menu or dialog shut)
//   pl_asked W [SECS]         $q: the active window once it is another than W (a question W asks)
//   pl_is VALUE CMD...        CMD prints VALUE (for pl_until)
//   pl_md5not FILE SUM        FILE's md5sum is no longer SUM (for pl_until)
//   pl_gone W [SECS]          the window W is no longer shown
//   pl_ended PID [SECS]       the process PID ended
//   pl_close W PID [SECS]     the process PID ended; when it has not within 15 s, W is
//                             made active and asked again with Alt+F4
//   pl_endrc W PID [SECS]     pl_close, then prints "RC=" and its exit code (RC=TIMEOUT: killed)
//   pl_rc PID [SECS]          pl_ended, then prints "RC=" and its exit code (RC=TIMEOUT: killed)
//   pl_file PATH [SECS]       the file PATH exists and is not empty
//   pl_changed W BEFORE [SECS] W's picture differs from BEFORE (a pl_shot), then holds still
//   pl_still W [SECS]         W's picture holds still (two captures alike)
//   pl_shot W                 prints a fingerprint of W's picture
//   pl_xdo ARGS...            xdotool ARGS with a deadline (its --sync waits included)
inline QString ShellWaits() {
  return QStringLiteral(
      "pl_until() { local _pls=$1 _plw=$2 _ple; shift 2; _ple=$(( $(date +%s) + _pls )); "
      "while ! \"$@\" 2>/dev/null; do "
      "if [ $(date +%s) -ge $_ple ]; then echo \"TIMEOUT after ${_pls} s waiting for $_plw\" >&2; return 1; fi; "
      "sleep 0.05; done; }; "
      "pl_xdo() { timeout 30 xdotool \"$@\"; _plr=$?; "
      "[ $_plr = 124 ] && echo \"TIMEOUT after 30 s: xdotool $*\" >&2; return $_plr; }; "
      "pl_wmowns() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }; "
      "pl_wm() { pl_until 60 'the window manager to own the screen (_NET_SUPPORTING_WM_CHECK)' pl_wmowns; }; "
      "pl_openbox() { openbox >/dev/null 2>&1 & wm=$!; pl_wm; }; "
      "pl_found() { w=$(timeout 10 xdotool search --onlyvisible --name \"$1\" 2>/dev/null | head -1); [ -n \"$w\" ]; }; "
      "pl_win() { w=; pl_until \"${2:-60}\" \"a visible window named '$1'\" pl_found \"$1\"; }; "
      "pl_pidfound() { w=$(timeout 10 xdotool search --onlyvisible --pid \"$1\" 2>/dev/null | head -1); [ -n \"$w\" ]; }; "
      "pl_pidwin() { w=; pl_until \"${2:-60}\" \"a visible window of process $1\" pl_pidfound \"$1\"; }; "
      "pl_active() { [ \"$(timeout 10 xdotool getactivewindow 2>/dev/null)\" = \"$1\" ]; }; "
      // Asked for at once when the window lacks the focus, and once more when
      // it still lacks it 5 s later (the first request may have come before
      // the window manager took the window).
      "pl_focus() { pl_active \"$1\" && return 0; timeout 10 xdotool windowactivate \"$1\" >/dev/null 2>&1; "
      "pl_until 5 \"window $1 to have the focus\" pl_active \"$1\" 2>/dev/null && return 0; "
      "timeout 10 xdotool windowactivate \"$1\" >/dev/null 2>&1; "
      "pl_until \"${2:-30}\" \"window $1 ($(timeout 5 xdotool getwindowname \"$1\" 2>/dev/null)) to be mapped and have the focus\" "
      "pl_active \"$1\"; }; "
      "pl_titled() { case \"$(timeout 10 xdotool getwindowname \"$1\" 2>/dev/null)\" in $2) return 0;; esac; return 1; }; "
      "pl_untitled() { ! pl_titled \"$1\" \"$2\"; }; "
      "pl_title() { pl_until \"${3:-60}\" \"window $1 to be named '$2'\" pl_titled \"$1\" \"$2\"; }; "
      "pl_untitle() { pl_until \"${3:-60}\" \"window $1 no longer named '$2'\" pl_untitled \"$1\" \"$2\"; }; "
      "pl_shown() { timeout 10 xdotool search --onlyvisible --name . 2>/dev/null | grep -q -x \"$1\"; }; "
      "pl_hidden() { ! pl_shown \"$1\"; }; "
      "pl_gone() { pl_until \"${2:-60}\" \"window $1 to go\" pl_hidden \"$1\"; }; "
      "pl_nwin() { timeout 10 xdotool search --onlyvisible --pid \"$1\" 2>/dev/null | wc -l; }; "
      "pl_morewin() { [ \"$(pl_nwin \"$1\")\" -gt \"$2\" ]; }; "
      "pl_newwin() { pl_until \"${3:-30}\" \"a new window of process $1 (it had $2)\" pl_morewin \"$1\" \"$2\"; }; "
      "pl_fewerwin() { [ \"$(pl_nwin \"$1\")\" -le \"$2\" ]; }; "
      "pl_shutwin() { pl_until \"${3:-30}\" \"process $1 to show $2 windows again\" pl_fewerwin \"$1\" \"$2\"; }; "
      "pl_otheractive() { q=$(timeout 10 xdotool getactivewindow 2>/dev/null); [ -n \"$q\" ] && [ \"$q\" != \"$1\" ]; }; "
      "pl_asked() { pl_until \"${2:-30}\" \"a window other than $1 to take the focus (a question)\" pl_otheractive \"$1\"; }; "
      "pl_is() { _plv=$1; shift; [ \"$(\"$@\")\" = \"$_plv\" ]; }; "
      "pl_md5not() { [ \"$(md5sum < \"$1\")\" != \"$2\" ]; }; "
      "pl_dead() { ! kill -0 \"$1\" 2>/dev/null; }; "
      "pl_ended() { pl_until \"${2:-60}\" \"process $1 to end\" pl_dead \"$1\"; }; "
      "pl_close() { pl_ended \"$2\" 15 2>/dev/null && return 0; pl_focus \"$1\" 10 && timeout 10 xdotool key alt+F4; "
      "pl_ended \"$2\" \"${3:-90}\"; }; "
      "pl_endrc() { if pl_close \"$1\" \"$2\" \"$3\"; then wait \"$2\"; echo \"RC=$?\"; "
      "else kill -9 \"$2\" 2>/dev/null; echo RC=TIMEOUT; fi; }; "
      "pl_rc() { if pl_ended \"$1\" \"${2:-90}\"; then wait \"$1\"; echo \"RC=$?\"; "
      "else kill -9 \"$1\" 2>/dev/null; echo RC=TIMEOUT; fi; }; "
      "pl_nonempty() { [ -s \"$1\" ]; }; "
      "pl_file() { pl_until \"${2:-60}\" \"the file $1\" pl_nonempty \"$1\"; }; "
      "pl_shot() { timeout 20 import -window \"$1\" rgb:- 2>/dev/null | cksum; }; "
      // An empty capture (the window has gone) is never "still".
      "pl_stillnow() { _pla=$(pl_shot \"$1\"); [ \"$_pla\" != '4294967295 0' ] && sleep 0.15 && "
      "[ \"$_pla\" = \"$(pl_shot \"$1\")\" ]; }; "
      "pl_still() { pl_until \"${2:-30}\" \"window $1 to hold still\" pl_stillnow \"$1\"; }; "
      "pl_differs() { [ \"$(pl_shot \"$1\")\" != \"$2\" ]; }; "
      "pl_changed() { pl_until \"${3:-30}\" \"window $1 to change\" pl_differs \"$1\" \"$2\" && pl_still \"$1\"; }; ");
}

// Runs the shell script, with the waiting routines above, under an X server
// of its own; no window manager.
inline ProcResult RunScriptUnderX(const QString& serverArgs, const QString& script, const QByteArray& input = {},
                                  int timeoutMs = 120000, const QStringList& extraEnv = {}) {
  TXServer x(serverArgs);
  if (!x.Ok()) return ProcResult{-1, false, {}, x.Error().toUtf8()};
  ProcResult r = Run(QStringLiteral("sh"), {QStringLiteral("-c"), ShellWaits() + script}, input, timeoutMs,
                     QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")} + extraEnv + x.Env());
  // The waits say on the script's stderr what they waited for; a test that
  // fails on the script's exit shows its stdout only, so a failed run puts
  // the script's stderr into the test's own output.
  if ((!r.finished || r.exitCode != 0) && !r.err.isEmpty())
    std::fprintf(stderr, "-- the script's stderr (exit %d%s):\n%s\n-- end of the script's stderr\n", r.exitCode,
                 r.finished ? "" : ", not finished", r.err.constData());
  return r;
}

// Runs a program under an X server of its own; no window manager.
inline ProcResult RunUnderX(const QString& serverArgs, const QString& program, const QStringList& args,
                            const QByteArray& input = {}, int timeoutMs = 120000, const QStringList& extraEnv = {}) {
  TXServer x(serverArgs);
  if (!x.Ok()) return ProcResult{-1, false, {}, x.Error().toUtf8()};
  return Run(program, args, input, timeoutMs, QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")} + extraEnv + x.Env());
}

// Runs the shell script under an X server of its own with openbox started
// first and owning the screen. Like a user's desktop, it has a program that
// opens folders and files (xdg-open, which here only says it did).
inline ProcResult RunUnderWindowManager(const QString& script, const QString& screen = QStringLiteral("1600x1200x24"),
                                        const QStringList& extraEnv = {}, int timeoutMs = 120000) {
  static const QString opener = QStringLiteral(
      "pl_open=$(mktemp -d) && printf '#!/bin/sh\\nexit 0\\n' > \"$pl_open/xdg-open\" && "
      "chmod +x \"$pl_open/xdg-open\" && export PATH=\"$pl_open:$PATH\"; ");
  return RunScriptUnderX(QStringLiteral("-screen 0 ") + screen,
                         opener + QStringLiteral("pl_openbox || exit 1; ") + script +
                             QStringLiteral("; rc=$?; kill $wm 2>/dev/null; rm -rf \"$pl_open\"; exit $rc"),
                         {}, timeoutMs, extraEnv);
}

}  // namespace plovit::test
