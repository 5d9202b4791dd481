// The main program: one dialog or one formless action per start, chosen by the
// command code in the first parameter.
#include <QApplication>
#include <QString>

#include "PlovitStart.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return plovit::app::RunCommandLine(QApplication::arguments());
}
