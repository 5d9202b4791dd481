// The main program: one dialog or one formless action per start, chosen by the
// command code in the first parameter.
#include <QApplication>
#include <QString>

#include "CommandTable.h"
#include "PlovitStart.h"

int main(int argc, char** argv) {
  // An unknown code ends the run before anything else is touched.
  QStringList early;
  for (int i = 0; i < argc && i < 2; ++i) early << QString::fromLocal8Bit(argv[i]);
  if (plovit::app::FindCommand(plovit::app::CommandCode(early)) < 0) return 0;
  QApplication app(argc, argv);
  QStringList args = QApplication::arguments();
  args[0] = QApplication::applicationFilePath();
  return plovit::app::RunCommandLine(args);
}
