// The UAT page "uat_savedocs": the documents the UAT works save,
// its controls and their bind table.
#include "PagesUat.h"

#include "OptVUDShared.h"
#include "WorkPageTexts.h"
#include "WorkPageGroup.h"

namespace plovit::cadastre::gui {

using namespace optkit;

const std::vector<TBind<TOptUAT>>& TOptPagesUAT::BindsUatDocuments() {
  using R = TOptUAT;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("uat_savedocs", "CheckBoxSaveShpUAT", SaveShp),
      OPT_BIND("uat_savedocs", "CheckBoxSaveNrPostShpUAT", SaveNrPostShp),
      OPT_BIND("uat_savedocs", "CheckBoxMakeSCdirUAT", MakeSCdir),
      OPT_BIND("uat_savedocs", "EditSCdirPrefixUAT", SCdirPrefix),
      OPT_BIND("uat_savedocs", "CheckBoxClearDirUAT", ClearDir),
      OPT_BIND("uat_savedocs", "CheckBoxConfirmScrUAT", ConfirmScr),
  };
  return b;
}

void TOptPagesUAT::BuildUatDocuments(TFormOptVUD* form) {
  QWidget* p = PageSlot("uat_savedocs") = NewPage(this, QStringLiteral("TabSaveDocsUAT"));
  AddCheck(p, "CheckBoxMakeSCdirUAT", U("Creează directoare cu numele sectoarelor cadastrale"));
  // A folder-name prefix refuses what a file name cannot hold, with a beep.
  InstallFileNameCharFilter(AddEdit(p, "EditSCdirPrefixUAT", U("Prefix nume director"), 128), form, true);
  AddCheck(p, "CheckBoxSaveShpUAT", U("Salvează straturi plan cadastral în fişiere cu formatul SHP"));
  AddCheck(p, "CheckBoxSaveNrPostShpUAT", U("Salvează stratul cu numerele poştale în formatul SHP"));
  AddCheck(p, "CheckBoxConfirmScrUAT", U("S&e solicită confirmare la scrierea peste fişierele existente"));
  AddCheck(p, "CheckBoxClearDirUAT", U("Şterge fişierele existente din directoarele în care se face salvarea"));
}

}  // namespace plovit::cadastre::gui
