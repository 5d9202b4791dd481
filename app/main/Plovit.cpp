// The main program: one dialog or one formless action per start, chosen by the
// command code in the first parameter.
//
// This file alone needs only Qt Core: the usage, an unknown code and the
// formless runs that need no widgets (TCO with no screen) are served here,
// without mapping the user interface's libraries. Every other run loads the
// program library (libPlovitProgram.so, beside the program) and starts there.
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <dlfcn.h>

#include "FormlessStart.h"
#include "StartUsage.h"

namespace {

using ProgramMain = int (*)(int, char**);

// A run whose values are printed instead of shown goes through the program
// library, where the report is made.
bool ReportRun() { return qEnvironmentVariable("PLOVIT_REPORT_RUN") == QLatin1String("1"); }

int RunProgramLibrary(int argc, char** argv) {
  // Found through the program's run path: its own folder first.
  void* lib = dlopen("libPlovitProgram.so", RTLD_NOW | RTLD_LOCAL);
  const auto entry = lib ? reinterpret_cast<ProgramMain>(dlsym(lib, "PlovitProgramMain")) : nullptr;
  if (!entry) {
    const char* why = dlerror();
    std::fprintf(stderr, "Plovit: the program library libPlovitProgram.so cannot be loaded: %s\n",
                 why ? why : "no entry PlovitProgramMain");
    return 1;
  }
  return entry(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  // --help, no code or an unknown code end the run before anything else is
  // touched: the usage on stdout, or one line on stderr and a failure code.
  QStringList early;
  for (int i = 0; i < argc && i < 2; ++i) early << QString::fromLocal8Bit(argv[i]);
  if (const int rc = plovit::app::CheckCommandCode(early); rc >= 0) return rc;
  if (!plovit::app::IsFormlessRun(early) || ReportRun()) return RunProgramLibrary(argc, argv);
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments();
  args[0] = QCoreApplication::applicationFilePath();
  return plovit::app::RunFormlessCommand(args);
}
