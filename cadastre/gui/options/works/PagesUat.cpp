#include "PagesUat.h"

#include "OptVUDShared.h"
#include "WorkPageGroup.h"
#include "Pages3Texts.h"

namespace plovit::cadastre::gui {

using namespace optkit;

namespace {

const std::vector<TBind<TOptUAT>>& BindsUAT() {
  using R = TOptUAT;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("uat_caduat", "CheckBoxWorkWithPtsUAT", WorkWithPts),
      OPT_BIND("uat_caduat", "CheckBoxSaveFileBakUAT", SaveFileBak),
      OPT_BIND("uat_caduat", "CheckBoxUseTipLocUAT", UseTipLoc),
      OPT_BIND("uat_caduat", "CheckBoxEvitaTpAnulatUAT", EvitaTpAnulat),
      OPT_BIND("uat_caduat", "CheckBoxExtAllNodeDbtUAT", ExtAllNodeDBT),
      OPT_BIND("uat_caduat", "CheckBoxExtAllNodeRapStrUAT", ExtAllNodeRapStr),
      OPT_BIND("uat_caduat", "CheckBoxExtAllNodeFindUAT", ExtAllNodeFind),
      OPT_BIND("uat_caduat", "CheckBoxExtAllNodeCreateUAT", ExtAllNodeCreate),
      OPT_BIND("uat_caduat", "CheckBoxExtAllNodeCheckUAT", ExtAllNodeCheck),
      OPT_BIND("uat_caduat", "CheckBoxSelFirstErrUAT", SelFirstErr),
      OPT_BIND("uat_caduat", "CheckBoxOrdMsgErrTipUAT", OrdMsgErrTip),
      OPT_BIND("uat_caduat", "CheckBoxEvitSelSectErrUAT", EvitSelSectErr),
      OPT_BIND("uat_caduat", "RadioGroupTipZoomCadUAT", TipZoomCad),
      OPT_BIND("uat_caduat", "TrackBarPriorityChkUAT", PriorityChk),
      OPT_BIND("uat_saveindwg", "CheckBoxDrawBlkSectNrUAT", DrawBlkSectNr),
      OPT_BIND("uat_saveindwg", "CheckBoxEvitDrawPtsGeUAT", EvitDrawPtsGE),
      OPT_BIND("uat_saveindwg", "CheckBoxEvitDrawEtiImobGeUAT", EvitDrawEtiImobGE),
      OPT_BIND("uat_saveindwg", "CheckBoxDrawBlkNrTralaUAT", DrawBlkNrTarla),
      OPT_BIND("uat_saveindwg", "ButtonedEditBlkNumeLocUAT", BlkNumeLoc),
      OPT_BIND("uat_saveindwg", "EditAtribNumeLocUAT", AtribNumeLoc),
      OPT_BIND("uat_savedocs", "CheckBoxSaveShpUAT", SaveShp),
      OPT_BIND("uat_savedocs", "CheckBoxSaveNrPostShpUAT", SaveNrPostShp),
      OPT_BIND("uat_savedocs", "CheckBoxMakeSCdirUAT", MakeSCdir),
      OPT_BIND("uat_savedocs", "EditSCdirPrefixUAT", SCdirPrefix),
      OPT_BIND("uat_savedocs", "CheckBoxClearDirUAT", ClearDir),
      OPT_BIND("uat_savedocs", "CheckBoxConfirmScrUAT", ConfirmScr),
      OmitErrBind<R>("uat_filtrmsg", "CheckListBoxOmitErrUAT", OmitErrItemsUAT),
      LayerGridBind<R>("uat_saveindwg", "XStringGridLayUAT"),
  };
  return b;
}

}  // namespace

TOptPagesUAT::TOptPagesUAT(QWidget* parent, TFormOptVUD* form) : TWorkPageGroup(parent, {
          QStringLiteral("uat_caduat"), QStringLiteral("uat_filtrmsg"), QStringLiteral("uat_saveindwg"),
          QStringLiteral("uat_savedocs")}) {
  QWidget* p = PageSlot("uat_caduat") = NewPage(this, QStringLiteral("TabCadUAT"));
  AddCheck(p, "CheckBoxWorkWithPtsUAT", U("Mod de lucru cu puncte topografice (nerecomandat)"));
  AddCheck(p, "CheckBoxSaveFileBakUAT",
           U("La salvarea UAT-ului creează o copie de rezervă cu extensia UATbak (recomandat)"));
  AddCheck(p, "CheckBoxExtAllNodeCheckUAT",
           U("Extinde toate nodurile din lista de mesaje la finalizarea verificării"));
  AddCheck(p, "CheckBoxSelFirstErrUAT",
           U("Selectează primul mesaj de eroare din lista de mesaje la finalizarea verificării"));
  AddCheck(p, "CheckBoxEvitSelSectErrUAT",
           U("Evită selectarea în desenul CAD a sectoarelor la afişarea unei erori privind geometria"));
  AddCheck(p, "CheckBoxOrdMsgErrTipUAT", U("La finalizarea verificării ordonează mesajele după tipul mesajului"));
  AddTrack(p, "TrackBarPriorityChkUAT", U("Prioritatea în execuţie la verificarea UAT-ului"));
  AddCheck(p, "CheckBoxUseTipLocUAT", U("Afişează numele localităţilor cu tot cu tipul localităţii"));
  AddCheck(p, "CheckBoxEvitaTpAnulatUAT",
           U("Evită titlurile anulate la interogarea bazei de date extrasă din DDAPT (recomandat)"));
  AddCheck(p, "CheckBoxExtAllNodeDbtUAT",
           U("Extinde toate nodurile din lista de mesaje la finalizarea interogării bazei de date"));
  AddCheck(p, "CheckBoxExtAllNodeFindUAT",
           U("Extinde toate nodurile din lista de mesaje la finalizarea căutării imobilelor"));
  AddCheck(p, "CheckBoxExtAllNodeCreateUAT",
           U("Extinde toate nodurile din lista de mesaje la finalizarea creării UAT-ului din fişierele CGxml"));
  AddCheck(p, "CheckBoxExtAllNodeRapStrUAT",
           U("Extinde toate nodurile din lista de mesaje la finalizarea verificării străzilor şi a numerelor "
             "poştale"));
  AddRadio(p, "RadioGroupTipZoomCadUAT",
           U("Modul de focusare în desenul CAD şi în Google Earth a imobilului identificat în lista de mesaje"),
           {U("în dreptunghiul dat de coordonatele minime şi maxime ale parcelei TEREN"),
            U("în centrul parcelei TEREN cu păstrarea scării ecranului")});

  p = PageSlot("uat_filtrmsg") = NewPage(this, QStringLiteral("TabFiltruUAT"));
  AddCheckList(p, "CheckListBoxOmitErrUAT", U("&Filtrarea mesajelor la verificarea UAT-ului"),
               {U("Puncte"), U("Acceptă sectoare diferite ce au puncte cu acelaşi număr"), U("Erori"),
                U("Ascunde mesajele cu erorile acceptate (nerecomandat)")},
               {0, 2});

  p = PageSlot("uat_saveindwg") = NewPage(this, QStringLiteral("TabSaveToDwgUAT"));
  AddLayerGrid(p, "XStringGridLayUAT", U("Layer-ele alocate pentru desenare"));
  AddCheck(p, "CheckBoxDrawBlkSectNrUAT", U("Desenează blocul cu numărul sectorului cadastral"));
  AddCheck(p, "CheckBoxEvitDrawPtsGeUAT", U("Evită desenarea punctelor în Google Earth (recomandat)"));
  AddCheck(p, "CheckBoxEvitDrawEtiImobGeUAT",
           U("Evită desenarea etichetelor la desenarea imobilelor în Google Earth (recomandat)"));
  AddCheck(p, "CheckBoxDrawBlkNrTralaUAT", U("Desenează blocul cu numărul tarlalei"));
  QLineEdit* blk = AddPathEdit(p, "ButtonedEditBlkNumeLocUAT",
                               U("Blocul cu atribute alocat pentru numele localităţii"),
                               "ButtonBlkNumeLocUAT", QStringLiteral("..."));
  InstallPathCharFilter(blk, form);
  connect(Ctl<QPushButton>(this, "ButtonBlkNumeLocUAT"), &QPushButton::clicked, blk,
          [blk] { PickBlockDrawing(blk); });
  AddEdit(p, "EditAtribNumeLocUAT", U("Denumirea atributului text cu numele localităţii"), 10);

  p = PageSlot("uat_savedocs") = NewPage(this, QStringLiteral("TabSaveDocsUAT"));
  AddCheck(p, "CheckBoxMakeSCdirUAT", U("Creează directoare cu numele sectoarelor cadastrale"));
  // A folder-name prefix refuses what a file name cannot hold, with a beep.
  InstallFileNameCharFilter(AddEdit(p, "EditSCdirPrefixUAT", U("Prefix nume director"), 128), form, true);
  AddCheck(p, "CheckBoxSaveShpUAT", U("Salvează straturi plan cadastral în fişiere cu formatul SHP"));
  AddCheck(p, "CheckBoxSaveNrPostShpUAT", U("Salvează stratul cu numerele poştale în formatul SHP"));
  AddCheck(p, "CheckBoxConfirmScrUAT", U("S&e solicită confirmare la scrierea peste fişierele existente"));
  AddCheck(p, "CheckBoxClearDirUAT", U("Şterge fişierele existente din directoarele în care se face salvarea"));

  for (const char* n : {"CheckBoxWorkWithPtsUAT", "CheckBoxSaveShpUAT", "CheckBoxMakeSCdirUAT", "CheckBoxClearDirUAT"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
  RegisterControls(this);
  ApplyRules();
}

void TOptPagesUAT::ApplyRules() {
  auto on = [this](const char* n) { return Ctl<QCheckBox>(this, n)->isChecked(); };
  SetItemEnabled(Ctl<QListWidget>(this, "CheckListBoxOmitErrUAT"), 1, on("CheckBoxWorkWithPtsUAT"));
  Ctl<QWidget>(this, "CheckBoxSaveNrPostShpUAT")->setEnabled(on("CheckBoxSaveShpUAT"));
  Ctl<QWidget>(this, "EditSCdirPrefixUAT")->setEnabled(on("CheckBoxMakeSCdirUAT"));
  Ctl<QWidget>(this, "LabelEditSCdirPrefixUAT")->setEnabled(on("CheckBoxMakeSCdirUAT"));
  Ctl<QWidget>(this, "CheckBoxConfirmScrUAT")->setEnabled(on("CheckBoxClearDirUAT"));
}

void TOptPagesUAT::LoadOptUAT(const TOptUAT& rec, const char* page) {
  LoadBinds(this, BindsUAT(), rec, page);
  ApplyRules();
}

void TOptPagesUAT::SaveOptUAT(TOptUAT& rec) const {
  rec.Init();
  SaveBinds(this, BindsUAT(), rec);
}

}  // namespace plovit::cadastre::gui
