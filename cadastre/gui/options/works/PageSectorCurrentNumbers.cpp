// The sector works' page "sc_pp_nrcrt": the current numbers of the parcel plan,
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

const std::vector<TBind<TOptSectCad>>& BindsSectorCurrentNumbers() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("sc_pp_nrcrt", "RadioGroupTipPozNrCrt", OptNrCrt.TipPoz),
      OPT_BIND("sc_pp_nrcrt", "EditRealProcDistEtiNrCrt", OptNrCrt.ProcDistEti),
      OPT_BIND("sc_pp_nrcrt", "ButtonedEditBlkNrCrt", OptNrCrt.BlkNrCrt),
      OPT_BIND("sc_pp_nrcrt", "EditAtribNrCrt", OptNrCrt.AtribNrCrt),
      OPT_BIND("sc_pp_nrcrt", "EditRealLngMaxAtrNrCrt", OptNrCrt.LngMaxAtr),
  };
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildNrCrt() {
  QWidget* p = PageSlot("sc_pp_nrcrt") = NewPage(this, QStringLiteral("TabNrCrt"));
  AddRadio(p, "RadioGroupTipPozNrCrt", U("Poziţionează numărul curent"),
           {U("în interiorul parcelei aproximativ în centrul poligonului"),
            U("în interiorul parcelei între limita de sus şi etichtele parcelei"),
            U("în interiorul parcelei între limita de jos şi etichtele parcelei"),
            U("în interiorul parcelei între limita din stânga şi etichtele parcelei"),
            U("în interiorul parcelei între limita din dreapta şi etichtele parcelei")});
  AddReal(p, "EditRealProcDistEtiNrCrt",
          U("Procentul din distanţa de la etichete la limita parcelei pentru poziţionare bloc cu atribute la o "
            "distanţă faţă de etichete"),
          2, 0, 100, U("%"));
  Ctl<QLabel>(this, "LabelEditRealProcDistEtiNrCrt")->setWordWrap(true);
  QLineEdit* blk = AddPathEdit(p, "ButtonedEditBlkNrCrt", U("Blocul cu atribute alocat pentru numărul curent"),
                               "ButtonBlkNrCrt", QStringLiteral("..."));
  InstallPathCharFilter(blk, form_);
  connect(Ctl<QPushButton>(this, "ButtonBlkNrCrt"), &QPushButton::clicked, blk, [blk] { PickBlockDrawing(blk); });
  AddEdit(p, "EditAtribNrCrt", U("Denumirea atributului text cu numărul curent"), 10);
  AddReal(p, "EditRealLngMaxAtrNrCrt",
          U("Lungimea maximă a textului cu atributul numărului curent pentru un text cu înălţimea de 2.0 mm şi "
            "cu un factor de scalare pe lungime implicit de 0.85"),
          1, 0, 50, U("mm"));
  Ctl<QLabel>(this, "LabelEditRealLngMaxAtrNrCrt")->setWordWrap(true);
  connect(Ctl<TRadioGroup>(this, "RadioGroupTipPozNrCrt")->Buttons(), &QButtonGroup::idToggled, this,
          [this] { ApplyRules(); });
}

}  // namespace plovit::cadastre::gui
