// Helpers of the simulated CAD's tests: a session that runs script text, its
// saved DXF checked by the line-pair checker, read by ezdxf and by GDAL's
// ogrinfo, whose features are parsed by entity handle.
#pragma once

#include "PlovitTest.h"
#include "Session.h"

#include "WindowBus.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace cadsimtest {

using plovit::cadsim::Session;

// A session whose log lines are kept.
struct Sim {
  Session s;
  QStringList log;
  explicit Sim(plovit::cadsim::SessionOptions o = {}, plovit::cadsim::Scenario* sc = nullptr) : s(std::move(o), sc) {
    s.logLine = [this](const QString& l) { log << l; };
  }
  bool Run(const QString& text, const QString& name = QStringLiteral("test.lsp")) { return s.RunText(text, name); }
  // The value of one expression as prin1 prints it.
  QString Eval(const QString& expr) {
    plovit::cadsim::V v;
    try {
      v = s.lisp.EvalText(expr, QStringLiteral("expr"));
    } catch (const plovit::cadsim::TLispError& e) {
      return QStringLiteral("ERROR: ") + e.message;
    }
    return plovit::cadsim::Printed(v, true);
  }
  QString Log() const { return log.join(u'\n'); }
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
