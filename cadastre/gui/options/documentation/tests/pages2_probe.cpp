// The screen probe of the option pages 7 to 12 inside the options dialog at
// its default size: the options dialog's page probe (tests/OptPagesProbe.h)
// with this library's page hook.
//   pages2_probe LANGUAGE_FILE CONTROL_LIST PNG_PREFIX
//   pages2_probe --names
#include "DocumentationPages.h"
#include "tests/OptPagesProbe.h"

int main(int argc, char** argv) {
  plovit::cadastre::gui::probe::TPagesProbe setup;
  for (int page = 7; page <= 12; ++page) setup.Pages << page;
  setup.AppVersion = 30000;
  setup.Prepare = [] { plovit::cadastre::gui::RegisterDocumentationPages(); };
  return plovit::cadastre::gui::probe::RunPagesProbe(argc, argv, setup);
}
