// What the multiple-cadastre editor's probes share: their result file of
// "key value" lines, the bound on their whole run, the message boxes as the
// program's start has them, the editor's files in a folder of their own, the
// window opened as a start opens it (framed and placed by the window manager,
// activated, active), and the steps a user takes in it, each one going on
// once the window holds the X server's input focus and each one awaited by
// what it brings about (a popup shown, a modal box placed, a file written).
// Header only, for the probe programs (they link no test library).
#pragma once

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "FrmGenCM.h"
#include "MsgBoxSink.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui::cmprobe {

namespace probe = plovit::test::probe;

// The result lines so far.
inline QStringList& ResultLines() {
  static QStringList lines;
  return lines;
}

// One "key value" line of the result, on stderr too as it comes.
inline void Note(const QString& key, const QString& value) {
  ResultLines() << key + u' ' + value;
  std::fprintf(stderr, "%s %s\n", qPrintable(key), qPrintable(value));
}

inline QString& ResultFile() {
  static QString path;
  return path;
}

// Writes the result lines, then tail (a last word: "timeout"); false when the
// file cannot be written.
inline bool WriteResult(const QString& tail = {}) {
  QFile out(ResultFile());
  return out.open(QIODevice::WriteOnly) && out.write((ResultLines().join(u'\n') + u'\n' + tail).toUtf8()) >= 0;
}

// The message boxes as the program's start has them, and the probe's bound:
// after limitMs it says which windows are open, writes its result with
// "timeout" and ends.
inline void StartCommon(const QString& resultFile, int limitMs) {
  plovit::ui::InstallMsgBoxSink();
  ResultFile() = resultFile;
  QTimer::singleShot(limitMs, [] {
    std::fprintf(stderr, "the probe ran out of time\n");
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible())
        std::fprintf(stderr, "  open: %s %s \"%s\"%s\n", w->metaObject()->className(), qPrintable(w->objectName()),
                     qPrintable(w->windowTitle()), w == QApplication::activeModalWidget() ? " (modal)" : "");
    WriteResult(QStringLiteral("timeout\n"));
    std::_Exit(5);
  });
}

// The editor's files in a folder: Plovit.ini, VUD.ini, Plovit.$$$.
inline TCMEditorFiles FilesIn(const QTemporaryDir& prog) {
  TCMEditorFiles files;
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = prog.filePath(QStringLiteral("VUD.ini"));
  files.exchFile = prog.filePath(QStringLiteral("Plovit.$$$"));
  return files;
}

// Waits, the program answering its events, until done holds or ms have
// passed; whether it holds. A wait that runs out says so on stderr, with the
// line of the probe that waited: a later step may still get by, and the
// missed outcome is then told all the same.
inline bool WaitFor(const std::function<bool()>& done, int ms,
                    const char* at_file = __builtin_FILE(), unsigned at_line = __builtin_LINE()) {
  if (probe::WaitUntil(done, ms)) return true;
  const char* file = at_file;
  for (const char* p = file; *p; ++p)
    if (*p == '/') file = p + 1;
  std::fprintf(stderr, "TIMEOUT after %d ms: the wait at %s:%u\n", ms, file, at_line);
  return false;
}

// Whether the X server's input focus is on w's window.
inline bool HoldsXFocus(const QWidget* w) { return w && probe::XFocusWindow() == w->winId(); }

// The window active for the program and holding the server's input focus
// (asked for once; 10 s at most); whether it is.
inline bool Activate(QWidget* w) {
  w->activateWindow();
  return WaitFor([w] { return w->isActiveWindow() && HoldsXFocus(w); }, 10000);
}

// The multiple-cadastre window of a "/CM" start on work, shown until the
// window manager has framed and placed it, then activated as the program
// activates it, active and holding the input focus. None when no frame came.
inline TFormGenCM* OpenCMWindow(const TCMEditorFiles& files, const QString& work) {
  auto* form = new TFormGenCM(files, QStringLiteral("/CM"), work);
  form->show();
  if (!probe::WaitFramed(form)) {
    std::fprintf(stderr, "the window was not framed\n");
    return nullptr;
  }
  form->FirstActivation();
  probe::WaitReady(form);
  WaitFor([form] { return HoldsXFocus(form); }, 10000);
  probe::SyncX();
  return form;
}

// A left click (count clicks) at a point of a widget, placed from its window's
// place on the X server.
inline void Click(QWidget* w, const QPoint& local, int count = 1) { probe::XClickIn(w, local, count); }
inline void ClickMiddle(QWidget* w) { Click(w, w->rect().center()); }

// A click at a cell of the table.
inline void ClickCell(TXStringGrid* grid, int col, int row, int count = 1) {
  Click(grid->viewport(), grid->CellRect(col, row).center(), count);
}

// Text typed into the window holding the input focus, once w holds it.
inline void TypeFocused(QWidget* w, const QString& text) {
  probe::WaitActiveForKeys({QStringLiteral("type"), QStringLiteral("--window"), QString::number(w->window()->winId())});
  probe::XType(text);
}

// A key to the window, once it is active and holds the input focus.
inline void KeyFocused(QWidget* w, const QString& key) { probe::XKeyFocused(w->window(), key); }

// The menu is on the screen, the program's active popup, and the input focus
// is on one of the program's windows: a key typed now reaches the menu (the
// program hands the keys of any of its windows to its open popup). 10 s at
// most; whether it holds.
inline bool PopupTakesKeys(QMenu* menu) {
  const bool ok = WaitFor(
      [menu] {
        return menu->isVisible() && menu->windowHandle() && menu->windowHandle()->isExposed() &&
               QApplication::activePopupWidget() == menu &&
               probe::TopLevelOfWinId(QString::number(probe::XFocusWindow())) != nullptr;
      },
      10000);
  probe::SyncX();
  return ok;
}

// The modal box the next step opens, answered by act once it is framed,
// placed and active (the step's own loop runs it); a box still open 15 s
// after the call is closed so that the probe never hangs.
inline void AnswerModal(std::function<void(QWidget*)> act) {
  auto* t = new QTimer;
  auto* since = new QElapsedTimer;
  since->start();
  QObject::connect(t, &QTimer::timeout, [t, since, act] {
    QWidget* box = QApplication::activeModalWidget();
    if (box && probe::Framed(box)) {
      t->stop();
      t->deleteLater();
      delete since;
      probe::WaitReady(box);
      act(box);
      return;
    }
    if (since->elapsed() > 15000) {
      t->stop();
      t->deleteLater();
      delete since;
      if (box) box->close();
      std::fprintf(stderr, "no modal box to answer\n");
    }
  });
  t->start(50);
}

// When the file was last written (none when it is not there).
inline QDateTime WrittenAt(const QString& path) {
  const QFileInfo f(path);
  return f.exists() ? f.fileTime(QFileDevice::FileModificationTime) : QDateTime();
}

// Ctrl+S typed into the window, and the work file written anew (later than
// before, the work no longer modified); whether it was, within 15 s.
inline bool SaveWithCtrlS(TFormGenCM* form, const QString& work) {
  const QDateTime before = WrittenAt(work);
  KeyFocused(form, QStringLiteral("ctrl+s"));
  return WaitFor(
      [&] {
        const QDateTime now = WrittenAt(work);
        return now.isValid() && now != before && !form->Editor().Modified();
      },
      15000);
}

// Closed as a user closes it: Alt+F4 to the window holding the input focus,
// until closed holds (a key a loaded machine loses is sent once more).
inline bool CloseWithAltF4(TFormGenCM* form, const bool& closed) {
  for (int attempt = 0; attempt < 2 && !closed; ++attempt) {
    Activate(form);
    KeyFocused(form, QStringLiteral("alt+F4"));
    WaitFor([&] { return closed; }, 10000);
  }
  return closed;
}

}  // namespace plovit::cadastre::gui::cmprobe
