// The screen probe of the option pages 13 to 37 (not 28, which has no
// controls): the options dialog's page probe (tests/OptPagesProbe.h) with
// this library's page hook.
//   pages3_probe LANGUAGE_FILE CONTROL_LIST PNG_PREFIX
//   pages3_probe --names
#include "WorkPages.h"
#include "tests/OptPagesProbe.h"

int main(int argc, char** argv) {
  plovit::cadastre::gui::probe::TPagesProbe setup;
  for (int page = 13; page <= 37; ++page)
    if (page != 28) setup.Pages << page;
  setup.AppVersion = 30000;
  setup.Prepare = [] { plovit::cadastre::gui::RegisterWorkPages(); };
  return plovit::cadastre::gui::probe::RunPagesProbe(argc, argv, setup);
}
