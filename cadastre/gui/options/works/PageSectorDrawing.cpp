// The sector works' page "sc_saveindwg": what the sector works draw, its controls and their bind table.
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

const std::vector<TBind<TOptSectCad>>& BindsSectorDrawing() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("sc_saveindwg", "CheckBoxDrawIdTerenSC", DrawIdTeren),
      OPT_BIND("sc_saveindwg", "CheckBoxIncIdTerenSC", IncIdTeren),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawNrConstrSC", DrawNrConstr),
      OPT_BIND("sc_saveindwg", "CheckBoxConAddIdTerenSC", ConAddIdTeren),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawSupConstrSC", DrawSupConstr),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawPersSC", DrawPers),
      OPT_BIND("sc_saveindwg", "CheckBoxOnlyFirstPersSC", OnlyFirstPers),
      OPT_BIND("sc_saveindwg", "CheckBoxOnlyMaxSupPersSC", OnlyMaxSupPers),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawInfoSuplSC", DrawInfoSupl),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawSectCadSC", DrawSectCad),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawIdElectrSC", DrawIdElectr),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawNrCadSC", DrawNrCad),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawNrCfSC", DrawNrCf),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawNrTarlaSC", DrawNrTarla),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawNrParcSC", DrawNrParc),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawTitluPropSC", DrawTitluProp),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawSupParcSC", DrawSupParc),
      OPT_BIND("sc_saveindwg", "EditFormatSectCadSC", FormatSectCad),
      OPT_BIND("sc_saveindwg", "EditFormatIdElectrSC", FormatIdElectr),
      OPT_BIND("sc_saveindwg", "EditFormatNrCadSC", FormatNrCad),
      OPT_BIND("sc_saveindwg", "EditFormatNrCfSC", FormatNrCf),
      OPT_BIND("sc_saveindwg", "EditFormatNrTarlaSC", FormatNrTarla),
      OPT_BIND("sc_saveindwg", "EditFormatNrParcSC", FormatNrParc),
      OPT_BIND("sc_saveindwg", "EditFormatTitluPropSC", FormatTitluProp),
      OPT_BIND("sc_saveindwg", "EditFormatSupParcSC", FormatSupParc),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawOrizEtiSC", DrawOrizEti),
      OPT_BIND("sc_saveindwg", "CheckBoxEvitEtiSminSC", EvitEtiSmin),
      OPT_BIND("sc_saveindwg", "EditRealEtiSminSC", EtiSmin),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawEtiDrSC", DrawEtiDr),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawEtiHbSC", DrawEtiHb),
      OPT_BIND("sc_saveindwg", "CheckBoxPozAutoEtiSC", PozAutoEti),
      OPT_BIND("sc_saveindwg", "CheckBoxPozOutEtiSC", PozOutEti),
      OPT_BIND("sc_saveindwg", "ButtonedEditBlkNrSC", BlkNrSC),
      OPT_BIND("sc_saveindwg", "EditAtribNrSC", AtribNrSC),
      OPT_BIND("sc_saveindwg", "EditRealLngMaxAtrNrSC", LngMaxAtr),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawContestCulSC", DrawContestCul),
      SC_MOVE("sc_saveindwg", "ColorBoxCulImobContestSC", {
        if (auto* cb = qobject_cast<QComboBox*>(c)) {
          if (s) r.CulImobContest = cb->currentIndex() + 1;
          else cb->setCurrentIndex(r.CulImobContest >= 1 && r.CulImobContest <= 255 ? r.CulImobContest - 1 : -1);
        }
      }),
      OPT_BIND("sc_saveindwg", "ComboBoxSelStareContestSC", SelStareContest),
      LayerGridBind<R>("sc_saveindwg", "XStringGridLaySC"),
  };
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildDrawing() {
  QWidget* p = PageSlot("sc_saveindwg") = NewPage(this, QStringLiteral("TabSaveToDwgSC"));
  AddCheck(p, "CheckBoxDrawIdTerenSC", U("Desenează text cu identificatorul teren"));
  AddCheck(p, "CheckBoxIncIdTerenSC", U("Încadrează textul identificatorului teren"));
  AddCheck(p, "CheckBoxDrawNrConstrSC", U("Desenează text cu numărul construcţiei"));
  AddCheck(p, "CheckBoxConAddIdTerenSC", U("Adaugă identificatorul teren la numărul construcţiei"));
  AddCheck(p, "CheckBoxDrawSupConstrSC", U("Desenează text cu suprafaţa construcţiei"));
  AddCheck(p, "CheckBoxDrawPersSC", U("Desenează text cu numele titularilor"));
  AddCheck(p, "CheckBoxOnlyFirstPersSC",
           U("Dacă sunt mai mulţi titulari, scrie primul titular urmat de textul „şi alţii”"));
  AddCheck(p, "CheckBoxOnlyMaxSupPersSC",
           U("Dacă sunt mai mulţi titulari, scrie titularul cu suprafaţa cea mai mare urmat de textul „şi alţii”"));
  AddCheck(p, "CheckBoxDrawInfoSuplSC", U("Desenează text cu următoarele informaţii suplimentare:"));
  for (const auto& pr : kInfoPairsSC) AddCheckEdit(p, pr[0], pr[1], U(pr[2]), 20);
  AddCheck(p, "CheckBoxDrawOrizEtiSC", U("Desenează textele aliniate orizontal"));
  AddCheckReal(p, "CheckBoxEvitEtiSminSC", "EditRealEtiSminSC",
               U("Evită desenarea etichetelor parcelelor cu suprafaţa mai mică de:"), 1, 0, 10000000, U("mp"));
  AddCheck(p, "CheckBoxDrawEtiDrSC", U("Pentru drumuri în locul numelui titularului desenează numele străzii"));
  AddCheck(p, "CheckBoxDrawEtiHbSC", U("Pentru ape în locul numelui titularului desenează observaţia imobilului"));
  AddCheck(p, "CheckBoxPozAutoEtiSC", U("&Poziţionează şi orientează automat textele la fiecare salvare în desen"));
  AddCheck(p, "CheckBoxPozOutEtiSC",
           U("Desenează textele în afara parcelei în cazul în care suprafaţa parcelei este de patru ori mai "
             "mică decât suprafaţa ocupată de texte"));
  QLineEdit* blk = AddPathEdit(p, "ButtonedEditBlkNrSC", U("Blocul cu atribute alocat pentru numărul sectorului"),
                               "ButtonBlkNrSC", QStringLiteral("..."));
  InstallPathCharFilter(blk, form_);
  connect(Ctl<QPushButton>(this, "ButtonBlkNrSC"), &QPushButton::clicked, blk, [blk] { PickBlockDrawing(blk); });
  QLineEdit* atr = AddEdit(p, "EditAtribNrSC", U("Denumirea atributului text cu numărul sectorului"), 10);
  connect(atr, &QLineEdit::editingFinished, atr, [atr] { atr->setText(NormalizeAtribNrSC(atr->text())); });
  AddReal(p, "EditRealLngMaxAtrNrSC",
          U("Lungimea maximă a textului cu atributul numărului sectorului cadastral pentru un text cu înălţimea "
            "de 5.0 mm şi cu un factor de scalare pe lungime implicit de 1.0"),
          1, 0, 50, U("mm"));
  Ctl<QLabel>(this, "LabelEditRealLngMaxAtrNrSC")->setWordWrap(true);
  AddCheck(p, "CheckBoxDrawContestCulSC", U("Desenează imobilele contestate cu culoarea:"));
  auto* cul = AddCombo(p, "ColorBoxCulImobContestSC", {}, {}, false);
  FillCadColours(cul);
  AddCombo(p, "ComboBoxSelStareContestSC", U("Selectează imobilele ce au contestaţii cu starea:"), {}, true);
  AddLayerGrid(p, "XStringGridLaySC", U("Layer-ele alocate pentru desenare"));

  for (const char* n : {"CheckBoxDrawIdTerenSC", "CheckBoxDrawNrConstrSC", "CheckBoxDrawSupConstrSC",
                        "CheckBoxDrawPersSC", "CheckBoxDrawInfoSuplSC", "CheckBoxEvitEtiSminSC",
                        "CheckBoxPozAutoEtiSC", "CheckBoxDrawContestCulSC"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
  for (const auto& pr : kInfoPairsSC)
    connect(Ctl<QCheckBox>(this, pr[0]), &QCheckBox::toggled, this, [this] { ApplyRules(); });
  // The two "şi alţii" variants exclude each other when the user ticks one.
  auto* first = Ctl<QCheckBox>(this, "CheckBoxOnlyFirstPersSC");
  auto* maxSup = Ctl<QCheckBox>(this, "CheckBoxOnlyMaxSupPersSC");
  connect(first, &QCheckBox::clicked, this, [first, maxSup] {
    if (first->isEnabled() && first->isChecked()) maxSup->setChecked(false);
  });
  connect(maxSup, &QCheckBox::clicked, this, [first, maxSup] {
    if (maxSup->isEnabled() && maxSup->isChecked()) first->setChecked(false);
  });
}

}  // namespace plovit::cadastre::gui
