// Helpers of the simulated CAD's tests: a session that runs script text, its
// saved DXF checked by the line-pair checker, read by ezdxf and by GDAL's
// ogrinfo, whose features are parsed by entity handle.
#pragma once

#include "PlovitTest.h"
#include "LispText.h"
#include "Session.h"

#include "WindowBus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace cadsimtest {

using plovit::cadsim::Session;

// The test files that asked for the program mode (ProgramModeSuite below).
inline std::set<std::string>& ProgramModeFiles() {
  static std::set<std::string> files;
  return files;
}
// On in the cases of the program-mode test files: every session that ran
// scripts runs them again in the cadsim program, in batch mode, and the two
// drawings must be the same. One test program holds the test files of a
// folder, so the mode goes with the file the running case is written in.
inline bool ProgramMode() {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  return t && t->file() && ProgramModeFiles().count(t->file()) > 0;
}
// Turns the program mode on for the cases of the calling test file:
// `const bool kProgramMode = cadsimtest::ProgramModeSuite();` at its top.
inline bool ProgramModeSuite(const char* file = __builtin_FILE()) {
  ProgramModeFiles().insert(file);
  return true;
}

// A session whose log lines are kept.
struct Sim {
  Session s;
  QStringList log;
  plovit::cadsim::SessionOptions options;
  // The scenario's text when the session has one: the program reads it from a file.
  QString scenarioText;
  bool hasScenario = false;
  // What ran, in order (script texts and the expressions evaluated), and
  // whether any of it ended in an error.
  QStringList runs;
  QStringList runFolders;  // of each run: the folder of a file run, else empty
  bool anyFailed = false;
  // Off for a session whose test works on it beside its scripts in a way a
  // replay cannot repeat (a save midway makes handles of its own).
  bool replay = true;
  explicit Sim(plovit::cadsim::SessionOptions o = {}, plovit::cadsim::Scenario* sc = nullptr)
      : s(o, sc), options(std::move(o)), hasScenario(sc != nullptr) {
    s.logLine = [this](const QString& l) { log << l; };
  }
  virtual ~Sim() {
    if (ProgramMode() && replay && !runs.isEmpty() && !::testing::Test::HasFailure() && (!hasScenario || !scenarioText.isEmpty())) {
      EXPECT_EQ(ProgramReplay(), QString());
    }
  }
  bool Run(const QString& text, const QString& name = QStringLiteral("test.lsp")) {
    runs << text;
    runFolders << QString();
    const bool ok = s.RunText(text, name);
    anyFailed = anyFailed || !ok;
    return ok;
  }
  // A script file run as the CAD loads it (its text as it is now is what a
  // program replay runs).
  bool RunFile(const QString& path) {
    QString text;
    if (s.lisp.ReadFileText(path, text)) {
      runs << text;
      runFolders << QFileInfo(path).absolutePath();
    }
    const bool ok = s.RunFile(path);
    anyFailed = anyFailed || !ok;
    return ok;
  }
  // From here on the drawing counts as the file the CAD opened from path
  // (unmodified); a program replay marks it so after the same runs, under the
  // same file name in a folder of its own.
  void Opened(const QString& path) {
    s.dwg.path = path;
    s.dbmodMark = s.dwg.NextHandle();
    openedAfter = runs.size();
    openedName = QFileInfo(path).fileName();
  }
  // Opens a drawing file as the CAD does; a program replay opens a copy of
  // the file as it was at this point.
  bool Open(const QString& path, QString* why) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
      if (why) *why = QStringLiteral("cannot read ") + path;
      return false;
    }
    const QByteArray bytes = f.readAll();
    if (!s.LoadDxf(path, why)) return false;
    Opened(path);
    openedDrawing = bytes;
    return true;
  }
  // Writes the drawing to a DXF file for a test to read, leaving the session
  // as it was (writing gives table records handles of their own, which a
  // replay that does not write would not give).
  bool SaveCopy(const QString& path, QString* why) {
    const auto saved = s.dwg;
    const uint64_t mark = s.dbmodMark;
    const bool ok = s.SaveDxf(path, why);
    s.dwg = saved;
    s.dbmodMark = mark;
    return ok;
  }
  qsizetype openedAfter = -1;
  QString openedName;
  std::optional<QByteArray> openedDrawing;
  // A variable set to a text (a program replay sets it by a script line).
  void SetStr(const QString& name, const QString& value) {
    s.lisp.Set(name, plovit::cadsim::MkStr(value));
    runs << QStringLiteral("(setq %1 %2)").arg(name, plovit::LispString(value));
    runFolders << QString();
  }
  // The value of one expression as prin1 prints it.
  QString Eval(const QString& expr) {
    runs << expr;
    runFolders << QString();
    plovit::cadsim::V v;
    try {
      v = s.lisp.EvalText(expr, QStringLiteral("expr"));
    } catch (const plovit::cadsim::TLispError& e) {
      anyFailed = true;
      return QStringLiteral("ERROR: ") + e.message;
    }
    return plovit::cadsim::Printed(v, true);
  }
  QString Log() const { return log.join(u'\n'); }
  // Runs what this session ran in the cadsim program (batch mode, one file
  // each, in order): empty when its exit code and its drawing's dump are the
  // ones of this session, else what differs.
  QString ProgramReplay() {
    QTemporaryDir dir;
    QStringList args = {QStringLiteral("--batch"), QStringLiteral("--dump"), dir.filePath(QStringLiteral("dump.txt")),
                        QStringLiteral("--log"), dir.filePath(QStringLiteral("log.txt")), QStringLiteral("--product"),
                        options.product, QStringLiteral("--cad-version"), options.version};
    if (options.activeX) args << QStringLiteral("--activex");
    if (!options.drawEntsScript.isEmpty()) args << QStringLiteral("--drawents") << options.drawEntsScript;
    if (!options.exchangeFile.isEmpty()) args << QStringLiteral("--exchange") << options.exchangeFile;
    auto write = [](const QString& path, const QByteArray& bytes) {
      QFile f(path);
      return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    if (openedAfter >= 0) {
      QDir(dir.path()).mkdir(QStringLiteral("opened"));
      const QString opened = dir.filePath(QStringLiteral("opened/") + openedName);
      if (openedDrawing) {
        if (openedAfter != 0) return QStringLiteral("a drawing opened after scripts ran");
        if (!write(opened, *openedDrawing)) return QStringLiteral("cannot write ") + opened;
        args << QStringLiteral("--drawing") << opened;
      } else {
        args << QStringLiteral("--opened-after") << QString::number(openedAfter) << QStringLiteral("--opened-as") << opened;
      }
    }
    if (!scenarioText.isEmpty()) {
      const QString sc = dir.filePath(QStringLiteral("scenario.txt"));
      if (!write(sc, scenarioText.toUtf8())) return QStringLiteral("cannot write the scenario");
      args << QStringLiteral("--scenario") << sc;
    }
    // A file that was run is run from its own folder (the CAD finds files
    // beside the script), under a name of the replay's own, removed after.
    QStringList besides;
    auto removeBesides = qScopeGuard([&besides] {
      for (const QString& f : besides) QFile::remove(f);
    });
    for (int i = 0; i < runs.size(); ++i) {
      const QString name = QStringLiteral("%1.lsp").arg(i, 4, 10, QChar(u'0'));
      const QString folder = runFolders.value(i);
      const bool beside = !folder.isEmpty() && QFileInfo(folder).isDir();
      const QString file = beside ? folder + QStringLiteral("/.cadsim-replay-") + name : dir.filePath(name);
      if (beside) besides << file;
      if (!write(file, QByteArray("\xEF\xBB\xBF") + runs[i].toUtf8())) return QStringLiteral("cannot write ") + file;
      args << file;
    }
    // The program finds files in its working folder as the session does on
    // its search path (one folder).
    if (s.lisp.searchPath.size() > 1) return QStringLiteral("more than one search folder");
    QProcess p;
    if (!s.lisp.searchPath.isEmpty()) p.setWorkingDirectory(s.lisp.searchPath.first());
    p.start(plovit::test::BinDir() + QStringLiteral("/cadsim"), args);
    plovit::test::ProcResult r;
    r.finished = p.waitForStarted(10000) && p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.err = p.readAllStandardError();
    if (p.state() != QProcess::NotRunning) {
      p.kill();
      p.waitForFinished(5000);
    }
    if (!r.finished) return QStringLiteral("the program did not end: ") + QString::fromUtf8(r.err.right(2000));
    const int want = anyFailed ? 3 : 0;
    QFile d(dir.filePath(QStringLiteral("dump.txt")));
    const QString dump = d.open(QIODevice::ReadOnly) ? QString::fromUtf8(d.readAll()) : QString();
    QString why;
    if (r.exitCode != want) why += QStringLiteral("exit code %1, in-process %2\n").arg(r.exitCode).arg(want);
    if (dump != s.Dump()) why += QStringLiteral("the program's drawing differs:\n") + dump + QStringLiteral("\nin-process:\n") + s.Dump();
    if (!why.isEmpty()) why += QStringLiteral("\nprogram log:\n") + QString::fromUtf8(r.err.right(4000));
    return why;
  }
};

inline QString Python() { return QStringLiteral("/usr/bin/python3"); }

// The lines of a UTF-16 file with its byte-order mark (an answer file), read
// by python3 and joined with "|"; else what python3 said.
inline QString Utf16Lines(const QString& file) {
  const auto r = plovit::test::Run(Python(), {QStringLiteral("-c"),
                                              QStringLiteral("import sys\n"
                                                             "b = open(sys.argv[1], 'rb').read()\n"
                                                             "assert b[:2] == b'\\xff\\xfe', b[:4]\n"
                                                             "print('|'.join(b[2:].decode('utf-16-le').split('\\r\\n')))\n"),
                                              file});
  return r.exitCode == 0 ? QString::fromUtf8(r.out).trimmed() : QStringLiteral("python3: ") + QString::fromUtf8(r.err);
}

// The line-pair checker shared with the DXF writer: empty when the file passes.
inline QString CheckPairs(const QString& dxf) {
  const auto r = plovit::test::Run(Python(), {plovit::test::SourceDir() + QStringLiteral("/cadlink/tests/dxf_check.py"), dxf});
  if (!r.finished) return QStringLiteral("checker did not run");
  return r.exitCode == 0 ? QString() : QString::fromUtf8(r.out + r.err);
}

inline bool HaveEzdxf() { return plovit::test::HavePyModule(QStringLiteral("ezdxf")); }

// ezdxf opens the file and audits it: the entity types and handles of model
// space ("TYPE HANDLE" lines) or the error.
inline QString Ezdxf(const QString& dxf) {
  const auto r = plovit::test::Run(
      Python(), {QStringLiteral("-c"),
                 QStringLiteral("import sys, ezdxf\n"
                                "d = ezdxf.readfile(sys.argv[1])\n"
                                "a = d.audit()\n"
                                "print('audit', len(a.errors))\n"
                                "for e in d.modelspace(): print(e.dxftype(), e.dxf.handle)\n"),
                 dxf});
  if (!r.finished || r.exitCode != 0) return QStringLiteral("ezdxf failed: ") + QString::fromUtf8(r.err);
  return QString::fromUtf8(r.out);
}

struct Feature {
  QString layer, text, style, geometry;
};

// The ogrinfo options that read a DXF file's texts in its encoding: a file of
// DXF 2007 or later holds UTF-8, which GDAL of this generation takes from
// $DWGCODEPAGE unless told.
inline QStringList OgrDxfOptions(const QString& dxf) {
  QFile f(dxf);
  const QByteArray head = f.open(QIODevice::ReadOnly) ? f.read(512) : QByteArray();
  static const QRegularExpression ver(QStringLiteral("\\$ACADVER\\s+1\\s+AC(\\d{4})"));
  const auto m = ver.match(QString::fromLatin1(head));
  if (m.hasMatch() && m.captured(1).toInt() >= 1021) return {QStringLiteral("--config"), QStringLiteral("DXF_ENCODING"), QStringLiteral("UTF-8")};
  return {};
}

// ogrinfo -al of the file, its features by entity handle.
inline std::map<QString, Feature> Ogr(const QString& dxf, QString* raw = nullptr) {
  std::map<QString, Feature> out;
  const auto r = plovit::test::Run(QStringLiteral("ogrinfo"), OgrDxfOptions(dxf) + QStringList{QStringLiteral("-al"), QStringLiteral("-q"), dxf});
  const QString text = QString::fromUtf8(r.out);
  if (raw) *raw = text + QString::fromUtf8(r.err);
  for (const QString& block : text.split(QStringLiteral("OGRFeature("), Qt::SkipEmptyParts)) {
    Feature f;
    QString handle;
    for (const QString& line : block.split(u'\n')) {
      const QString t = line.trimmed();
      if (t.startsWith(QLatin1String("Layer (String) = "))) f.layer = t.mid(17);
      else if (t.startsWith(QLatin1String("EntityHandle (String) = "))) handle = t.mid(24);
      else if (t.startsWith(QLatin1String("Text (String) = "))) f.text = t.mid(16);
      else if (t.startsWith(QLatin1String("Style = "))) f.style = t.mid(8);
      else if (t.startsWith(QLatin1String("POINT")) || t.startsWith(QLatin1String("LINESTRING")) || t.startsWith(QLatin1String("POLYGON")) ||
               t.startsWith(QLatin1String("MULTI")) || t.startsWith(QLatin1String("GEOMETRYCOLLECTION")) || t.startsWith(QLatin1String("TIN")) ||
               t.startsWith(QLatin1String("POLYHEDRAL")))
        f.geometry = t;
    }
    if (!handle.isEmpty()) out[handle] = f;
  }
  return out;
}

// The dump line of the entity with the handle.
inline QString DumpLine(Session& s, const QString& handle) {
  for (const QString& l : s.Dump().split(u'\n'))
    if (l.startsWith(handle + u' ')) return l;
  return {};
}

// The hex handle of the last entity made.
inline QString LastHandle(Sim& sim) {
  const QString v = sim.Eval(QStringLiteral("(cdr (assoc 5 (entget (entlast))))"));
  return v.mid(1, v.size() - 2);
}

// The cadsim program on a private bus: started with a scenario and options,
// its window handle read from its first output line; killed when it is
// still running at the end.
struct CadsimProcess {
  QTemporaryDir dir;
  QProcess proc;
  plovit::WindowHandle handle = 0;

  CadsimProcess() {
    qputenv("PLOVIT_RUNTIME_DIR", dir.path().toLocal8Bit());
    qunsetenv("PLOVIT_BUS_DIR");
  }
  ~CadsimProcess() {
    if (proc.state() != QProcess::NotRunning) {
      proc.kill();
      proc.waitForFinished(5000);
    }
    qunsetenv("PLOVIT_RUNTIME_DIR");
  }
  QString Log() const { return dir.filePath(QStringLiteral("cad.log")); }
  bool Start(const QByteArray& scenario, QStringList extra = {}) {
    const QString scen = dir.filePath(QStringLiteral("scenario.txt"));
    QFile f(scen);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(scenario);
    f.close();
    proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc.start(plovit::test::BinDir() + QStringLiteral("/cadsim"), QStringList{"--log", Log(), "--scenario", scen} + extra);
    if (!proc.waitForStarted(10000)) return false;
    while (!proc.canReadLine())
      if (!proc.waitForReadyRead(10000)) return false;
    const QByteArray line = proc.readLine().trimmed();
    if (!line.startsWith("HANDLE ")) return false;
    handle = line.mid(7).toULongLong();
    return handle != 0;
  }
  // Ends it as a signal does; true when it ended with exit code 0.
  bool Stop() {
    proc.terminate();
    return proc.waitForFinished(10000) && proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
  }
};

}  // namespace cadsimtest
