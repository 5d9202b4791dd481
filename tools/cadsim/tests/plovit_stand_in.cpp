// Stands in for the main program in the plug-in tests: writes its arguments,
// one a line, to the file $PLOVIT_STAND_IN_ARGS, then plays $PLOVIT_STAND_IN_PLAY,
// steps separated by "|": "CODE:TEXT" sends a copy-data message to the window
// whose handle is its second argument (as the plug-in passes it), "sleep:MS"
// pauses. Exit code 0; 1 when a send was not taken.
#include "WindowBus.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  QFile out(qEnvironmentVariable("PLOVIT_STAND_IN_ARGS"));
  if (out.open(QIODevice::WriteOnly)) {
    for (const QString& a : args) out.write(a.toUtf8() + '\n');
    out.close();
  }
  const plovit::WindowHandle cad = args.size() > 1 ? args[1].toULongLong() : 0;
  int rc = 0;
  for (const QString& step : qEnvironmentVariable("PLOVIT_STAND_IN_PLAY").split(u'|', Qt::SkipEmptyParts)) {
    const QString kind = step.section(u':', 0, 0), text = step.section(u':', 1);
    if (kind == QLatin1String("sleep")) {
      QThread::msleep(text.toULong());
      continue;
    }
    if (!plovit::SendCopyData(cad, 0, kind.toULongLong(), text, 5000).delivered) rc = 1;
  }
  return rc;
}
