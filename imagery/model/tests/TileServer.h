// The local tile server of the tests (tile_server.py) in a folder of its own,
// with one canned tile "t.png"; ended with the test.
#pragma once

#include "PlovitTest.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

struct TileServer {
  QTemporaryDir dir;
  QProcess p;
  QString base;
  TileServer() {
    QFile t(dir.filePath("t.png"));
    if (t.open(QIODevice::WriteOnly)) t.write("\x89PNG-bytes");
    t.close();
    p.start("/usr/bin/python3",
            {plovit::test::SourceDir() + "/imagery/model/tests/tile_server.py", dir.path(), dir.filePath("log.txt")});
    if (p.waitForStarted(10000) && p.waitForReadyRead(10000))
      base = "http://127.0.0.1:" + QString::fromUtf8(p.readLine()).trimmed();
  }
  ~TileServer() {
    p.kill();
    p.waitForFinished(5000);
  }
  QStringList Log() {
    QFile f(dir.filePath("log.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed().split('\n') : QStringList();
  }
};
