// What the sector editor's probes share at their start: their arguments
// ("WORKDIR OUTDIR SUFFIX RESULT.txt [LANGFILE]"), their result file of
// "key value" lines, the bound on their whole run, the message boxes, the
// desktop's clipboard and the language file as the program's start has them,
// the editor's files in the work folder, and the sector window opened as a
// start opens it: framed and placed by the window manager, activated, active.
// Header only, for the probe programs (they link no test library).
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "DesktopClipboard.h"
#include "FrmRidAV.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxSink.h"
#include "WindowProbe.h"

namespace plovit::cadastre::gui::scprobe {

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

// Writes the result lines, then tail (a last word: "timeout", "unframed").
inline void WriteResult(const QString& tail = {}) {
  QFile out(ResultFile());
  if (out.open(QIODevice::WriteOnly)) out.write((ResultLines().join(u'\n') + u'\n' + tail).toUtf8());
}

// The message boxes and the desktop's clipboard, as the program's start has
// them, and the probe's bound: after limitMs it says which windows are open,
// writes its result with "timeout" and ends.
inline void StartCommon(const QString& resultFile, int limitMs) {
  plovit::ui::InstallMsgBoxSink();
  plovit::InstallDesktopClipboard();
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

// The arguments of a probe that works in a folder and keeps pictures.
struct TSCProbeArgs {
  QDir work;
  QString outDir, suffix;
  TSCEditorFiles files;  // the editor's files in the work folder
  QString Picture(const QString& name) const { return QDir(outDir).filePath(name + u'-' + suffix + QStringLiteral(".png")); }
};

// The editor's files in the folder: Plovit.ini, VUD.ini, Plovit.$$$.
inline TSCEditorFiles FilesIn(const QDir& work) {
  TSCEditorFiles files;
  files.iniFile = work.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = work.filePath(QStringLiteral("VUD.ini"));
  files.exchFile = work.filePath(QStringLiteral("Plovit.$$$"));
  return files;
}

// Reads "WORKDIR OUTDIR SUFFIX RESULT.txt [LANGFILE]" (false, the usage on
// stderr, when they are not all there), then starts as StartCommon does and
// reads the language file when one is given.
inline bool StartProbe(int argc, char** argv, const char* name, int limitMs, TSCProbeArgs& a) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s WORKDIR OUTDIR SUFFIX RESULT.txt [LANGFILE]\n", name);
    return false;
  }
  StartCommon(QString::fromLocal8Bit(argv[4]), limitMs);
  if (argc > 5) {
    frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[5]));
    frame::LoadCommonLangTexts();
  }
  a.work = QDir(QString::fromLocal8Bit(argv[1]));
  a.outDir = QString::fromLocal8Bit(argv[2]);
  a.suffix = QString::fromLocal8Bit(argv[3]);
  a.files = FilesIn(a.work);
  return true;
}

// The sector window of the start, shown until the window manager has framed
// and placed it, then activated as the program activates it, and active.
// None, with "unframed" written as the result, when no frame came.
inline TFormRidAV* OpenSectorWindow(const TSCEditorFiles& files, const TSCStart& start) {
  auto* form = new TFormRidAV(files, start);
  form->show();
  if (!probe::WaitFramed(form)) {
    std::fprintf(stderr, "the window was not framed\n");
    WriteResult(QStringLiteral("unframed\n"));
    return nullptr;
  }
  form->FormActivate();
  probe::WaitReady(form);
  probe::SyncX();
  return form;
}

// The modal window on top, once the window manager has framed and placed it
// and it is active (limitMs at most); none when it did not come.
inline QWidget* WaitModal(int limitMs = 15000, const std::function<bool(QWidget*)>& wants = {}) {
  QWidget* m = nullptr;
  probe::WaitUntil(
      [&] {
        m = QApplication::activeModalWidget();
        return m && m->isVisible() && probe::Framed(m) && (!wants || wants(m));
      },
      limitMs);
  if (!m || !m->isVisible() || !probe::Framed(m) || (wants && !wants(m))) return nullptr;
  probe::WaitReady(m);
  return m;
}

}  // namespace plovit::cadastre::gui::scprobe
