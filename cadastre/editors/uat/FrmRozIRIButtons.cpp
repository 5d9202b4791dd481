// The tool buttons of TFormRozIRI's table commands: the sorting of the
// sectors taken from the drawing, the renumbering of the sectors and of the
// land identifiers, the filling of the selected cells, the two property
// searches, the making of a UAT cadastre from CGxml files and the export of
// the properties as CGxml files. Each runs the same handler as its entry of
// the table's menu or of the file buttons' menus.
#include <functional>

#include <QLayout>
#include <QToolButton>

#include "FrmRozIRI.h"
#include "LimText.h"
#include "RozIRIRenum.h"
#include "RozIRIRegister.h"

namespace plovit::cadastre::gui {

void TFormRozIRI::BuildTableButtonsUAT(QWidget* parent, QLayout* bar) {
  // Each face and hint a line of the language file.
  const auto tool = [&](const char* name, int line, const char* face, const char* hint) {
    return UATTextTool(parent, bar, name, UATText(line, face), UATHint(line, hint));
  };
  // Down: the sectors the drawing hands over are sorted by their number.
  ToolButtonAutoSortSectNr = tool("ToolButtonAutoSortSectNr", 9712, "Sortare automată",
                                  "Sortează sectoarele cadastrale după număr la preluarea datelor din desen");
  ToolButtonAutoSortSectNr->setCheckable(true);
  ToolButtonAutoSortSectNr->setChecked(true);
  const struct {
    const char* name;
    int line;
    const char* face;
    const char* hint;
    std::function<void()> run;
  } buttons[] = {
      {"ToolButtonRenumCadSect", 9713, "Renumerotare sectoare", "Renumerotaţi cadastral sectoarele",
       [this] { FRenum->ToolButtonRenumCadSectClick(); }},
      {"ToolButtonRenIdTeren", 9714, "Renumerotare ID",
       "Renumerotaţi identificatorii teren din toate sectoarele cadastrale",
       [this] { FRenum->ToolButtonRenIdTerenClick(); }},
      {"ToolButtonCompletSelRub", 9715, "Completaţi", "Completaţi căsuţele selectate",
       [this] { FRenum->ToolButtonCompletSelRubClick(); }},
      {"ToolButtonFindIdTeren", 9716, "Căutare ID", "Căutaţi imobile după identificatorii teren",
       [this] { FRenum->FindPropertiesUAT(false); }},
      {"ToolButtonFindTP", 9717, "Căutare titluri", "Căutaţi imobile după numerele titlurilor de proprietate",
       [this] { FRenum->FindPropertiesUAT(true); }},
      {"ToolButtonMakeUAT", 9718, "Cadastru din CGxml",
       "Creeaţi cadastru UAT prin preluarea imobilelor din fişiere CGxml", [this] { FRegister->MakeUATClick(); }},
      {"ToolButtonSaveAllCGxml", 9719, "Salvare CGxml", "Salvaţi imobilele în fişiere CGxml",
       [this] { FRegister->ToolButtonSaveAllCGxmlClick(); }}};
  for (const auto& b : buttons) connect(tool(b.name, b.line, b.face, b.hint), &QToolButton::clicked, this, b.run);
}

}  // namespace plovit::cadastre::gui
