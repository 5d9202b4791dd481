// The screen probe of the option pages 0 to 6: the options dialog's page
// probe (tests/OptPagesProbe.h) with this library's page hook, the Google
// Earth notice answered "No".
//   optpages_probe LANGUAGE_FILE CONTROL_LIST PNG_PREFIX
//   optpages_probe --names
#include "PageGeneral.h"
#include "GeneralPages.h"
#include "tests/OptPagesProbe.h"

int main(int argc, char** argv) {
  using namespace plovit::cadastre::gui;
  probe::TPagesProbe setup;
  for (int page = 0; page <= 6; ++page) setup.Pages << page;
  setup.AppVersion = 24100;
  setup.Prepare = [] {
    SetAskNotice([](int, const QString&, bool*) { return false; });
    RegisterGeneralPages();
  };
  return probe::RunPagesProbe(argc, argv, setup);
}
