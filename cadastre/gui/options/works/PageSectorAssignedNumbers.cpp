// The sector works' page "sc_pp_tabnca": the table of assigned cadastral numbers,
// its controls and their bind table.
#include "PagesSector.h"

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QToolTip>

#include <cstring>

#include "FontLst.h"
#include "ImageUtils.h"
#include "OptVUDShared.h"
#include "WorkPageGroup.h"
#include "WorkPageTexts.h"
#include "SectorPagesShared.h"

namespace plovit::cadastre::gui {

using namespace optkit;

namespace sectorpages {

const std::vector<TBind<TOptSectCad>>& BindsSectorAssignedNumbers() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("sc_pp_tabnca", "ComboBoxColDataNCA1", CfgTabNCA.ColData1),
      OPT_BIND("sc_pp_tabnca", "ComboBoxColDataNCA2", CfgTabNCA.ColData2),
      OPT_BIND("sc_pp_tabnca", "EditRealHtxtTabNCA", CfgTabNCA.Htxt),
      OPT_BIND("sc_pp_tabnca", "EditRealWcapTabNCA", CfgTabNCA.Wcap),
      OPT_BIND("sc_pp_tabnca", "EditRealWtxtTabNCA", CfgTabNCA.Wtxt),
      OPT_BIND("sc_pp_tabnca", "EditRealMgTxtVTabNCA", CfgTabNCA.MgTxtV),
      OPT_BIND("sc_pp_tabnca", "EditRealGlinTabNCA", CfgTabNCA.Glin),
      OPT_BIND("sc_pp_tabnca", "CheckBoxUseHmaxTabNCA", CfgTabNCA.UseHmax),
      OPT_BIND("sc_pp_tabnca", "EditRealHmaxTabNCA", CfgTabNCA.Hmax),
  };
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildNca() {
  QWidget* p = PageSlot("sc_pp_tabnca") = NewPage(this, QStringLiteral("TabNrCadAtrib"));
  TableButton(p, "ButtonCfgTabNCA", "Configuraţi tabelul", &cfgTabNCA_.CfgTab, DefCfgTabNCA().CfgTab, -1,
              U("Numere cadastrale atribuite"));
  AddLabel(p, "LabelColDataNCA", U("Conţinut date coloane:"));
  const QStringList cols{U("Numerotare îcepând de la 1"), U("Număr cadastral / Număr IE"), U("Id teren")};
  AddCombo(p, "ComboBoxColDataNCA1", U("Coloana 1"), cols, false);
  AddCombo(p, "ComboBoxColDataNCA2", U("Coloana 2"), cols, false);
  AddCombo(p, "ComboBoxFontTabNCA", U("Font texte tabel"), {}, false);
  AddReal(p, "EditRealHtxtTabNCA", U("Înălţime text"), 3, 0.5, 50, U("mm"));
  AddReal(p, "EditRealWcapTabNCA", U("Factor scară longitudinal text cap tabel"), 2, 0.5, 1.5, {});
  AddReal(p, "EditRealWtxtTabNCA", U("Factor scară longitudinal text date"), 2, 0.5, 1.5, {});
  AddReal(p, "EditRealMgTxtVTabNCA", U("Margine text sus-jos"), 3, 0, 50, U("mm"));
  AddReal(p, "EditRealGlinTabNCA", U("Grosime linii celule tabel"), 2, 0, 2, U("mm"));
  AddCheckReal(p, "CheckBoxUseHmaxTabNCA", "EditRealHmaxTabNCA", U("Paginează tabel pe o înălţime maximă de"), 4,
               -1000, 10000, U("mm"));
  AddLabel(p, "LabelHrowTabNCA", {});
  AddLabel(p, "LabelWtabTabNCA", {});
  for (const char* n : {"EditRealHtxtTabNCA", "EditRealMgTxtVTabNCA", "EditRealHmaxTabNCA"})
    connect(Ctl<QDoubleSpinBox>(this, n), &QDoubleSpinBox::valueChanged, this, [this] { ShowNcaFigures(); });
  connect(Ctl<QCheckBox>(this, "CheckBoxUseHmaxTabNCA"), &QCheckBox::toggled, this, [this] { ApplyRules(); });
}

}  // namespace plovit::cadastre::gui
