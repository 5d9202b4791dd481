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
#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include "FormlessStart.h"
#include "StartUsage.h"

namespace {

using ProgramMain = int (*)(int, char**);

// A run whose values are printed instead of shown goes through the program
// library, where the report is made.
bool ReportRun() { return qEnvironmentVariable("PLOVIT_REPORT_RUN") == QLatin1String("1"); }

constexpr char kProgramLibrary[] = "libPlovitProgram.so";

// The program library by the program's own search path (its run path: its
// own folder first), each folder tried in the loader's order. The name alone
// is not enough: a dlopen that a sanitizer's interceptor forwards is made on
// behalf of the sanitizer's library, which has no run path of ours.
void* OpenProgramLibrary() {
  void* self = dlopen(nullptr, RTLD_NOW);
  Dl_serinfo size{};
  if (self && dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size >= sizeof(Dl_serinfo)) {
    std::vector<unsigned char> buf(size.dls_size);
    auto* info = reinterpret_cast<Dl_serinfo*>(buf.data());
    info->dls_size = size.dls_size;
    info->dls_cnt = size.dls_cnt;
    if (dlinfo(self, RTLD_DI_SERINFO, info) == 0) {
      for (unsigned i = 0; i < info->dls_cnt; ++i) {
        const std::string path = std::string(info->dls_serpath[i].dls_name) + '/' + kProgramLibrary;
        if (::access(path.c_str(), F_OK) != 0) continue;
        if (void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return lib;
        return nullptr;  // there but not loadable: dlerror says why
      }
    }
  }
  return dlopen(kProgramLibrary, RTLD_NOW | RTLD_LOCAL);
}

int RunProgramLibrary(int argc, char** argv) {
  void* lib = OpenProgramLibrary();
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
