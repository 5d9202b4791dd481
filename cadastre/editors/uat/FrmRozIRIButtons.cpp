// The tool buttons of TFormRozIRI's table commands: the sorting of the
// sectors taken from the drawing, the renumbering of the sectors and of the
// land identifiers, the filling of the selected cells, the two property
// searches, the making of a UAT cadastre from CGxml files and the export of
// the properties as CGxml files. Each runs the same handler as its entry of
// the table's menu or of the file buttons' menus.
#include <QLayout>
#include <QToolButton>

#include "FrmRozIRI.h"
#include "RozIRIRenum.h"
#include "RozIRIRegister.h"

namespace plovit::cadastre::gui {

void TFormRozIRI::BuildTableButtonsUAT(QWidget* parent, QLayout* bar) {
  const auto tool = [&](const char* name, const QString& face, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(face);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
  };
  // Down: the sectors the drawing hands over are sorted by their number.
  ToolButtonAutoSortSectNr =
      tool("ToolButtonAutoSortSectNr", QString::fromUtf8("Sortare automată"),
           QString::fromUtf8("Sortează sectoarele cadastrale după număr la preluarea datelor din desen"));
  ToolButtonAutoSortSectNr->setCheckable(true);
  ToolButtonAutoSortSectNr->setChecked(true);
  connect(tool("ToolButtonRenumCadSect", QString::fromUtf8("Renumerotare sectoare"),
               QString::fromUtf8("Renumerotaţi cadastral sectoarele")),
          &QToolButton::clicked, this, [this] { FRenum->ToolButtonRenumCadSectClick(); });
  connect(tool("ToolButtonRenIdTeren", QString::fromUtf8("Renumerotare ID"),
               QString::fromUtf8("Renumerotaţi identificatorii teren din toate sectoarele cadastrale")),
          &QToolButton::clicked, this, [this] { FRenum->ToolButtonRenIdTerenClick(); });
  connect(tool("ToolButtonCompletSelRub", QString::fromUtf8("Completaţi"),
               QString::fromUtf8("Completaţi căsuţele selectate")),
          &QToolButton::clicked, this, [this] { FRenum->ToolButtonCompletSelRubClick(); });
  connect(tool("ToolButtonFindIdTeren", QString::fromUtf8("Căutare ID"),
               QString::fromUtf8("Căutaţi imobile după identificatorii teren")),
          &QToolButton::clicked, this, [this] { FRenum->ToolButtonFindIdTerenClick(); });
  connect(tool("ToolButtonFindTP", QString::fromUtf8("Căutare titluri"),
               QString::fromUtf8("Căutaţi imobile după numerele titlurilor de proprietate")),
          &QToolButton::clicked, this, [this] { FRenum->ToolButtonFindTPClick(); });
  connect(tool("ToolButtonMakeUAT", QString::fromUtf8("Cadastru din CGxml"),
               QString::fromUtf8("Creeaţi cadastru UAT prin preluarea imobilelor din fişiere CGxml")),
          &QToolButton::clicked, this, [this] { FRegister->MakeUATClick(); });
  connect(tool("ToolButtonSaveAllCGxml", QString::fromUtf8("Salvare CGxml"),
               QString::fromUtf8("Salvaţi imobilele în fişiere CGxml")),
          &QToolButton::clicked, this, [this] { FRegister->ToolButtonSaveAllCGxmlClick(); });
}

}  // namespace plovit::cadastre::gui
