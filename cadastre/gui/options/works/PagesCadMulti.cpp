#include "PagesCadMulti.h"

#include "WorkPageGroup.h"
#include "Pages3Texts.h"

namespace plovit::cadastre::gui {

using namespace optkit;

namespace {

const std::vector<TBind<TOptCadMulti>>& BindsCM() {
  using R = TOptCadMulti;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("cm_cadmulti", "CheckBoxWorkWithPtsCM", WorkWithPts),
      OPT_BIND("cm_cadmulti", "CheckBoxSaveFileBakCM", SaveFileBak),
      OPT_BIND("cm_cadmulti", "CheckBoxExtAllNodeCM", ExtAllNode),
      OPT_BIND("cm_cadmulti", "CheckBoxSelFirstErrCM", SelFirstErr),
      OPT_BIND("cm_cadmulti", "CheckBoxEvitSelImobErrCM", EvitSelImobErr),
      OPT_BIND("cm_cadmulti", "CheckBoxOrdMsgErrTipCM", OrdMsgErrTip),
      OPT_BIND("cm_cadmulti", "CheckBoxUseAcroPdfCM", UseAcroPdf),
      OPT_BIND("cm_cadmulti", "CheckBoxShowAcroTbCM", ShowAcroTB),
      OPT_BIND("cm_cadmulti", "TrackBarPriorityChkCM", PriorityChk),
      OPT_BIND("cm_cadmulti", "TrackBarPriorityPdfCM", PriorityPdf),
      OPT_BIND("cm_cadmulti", "CheckBoxSortPersImpCM", SortPersImp),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawNrParcCM", DrawNrParc),
      OPT_BIND("cm_saveindwg", "CheckBoxIncNrParcCM", IncNrParc),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawNrConstrCM", DrawNrConstr),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawSupConstrCM", DrawSupConstr),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawPersCM", DrawPers),
      OPT_BIND("cm_saveindwg", "CheckBoxOnlyFirstPersCM", OnlyFirstPers),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawInfoSuplCM", DrawInfoSupl),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawIdElectrCM", DrawIdElectr),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawNrCadCM", DrawNrCad),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawNrCfCM", DrawNrCf),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawNrTarlaCM", DrawNrTarla),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawNrParcelaCM", DrawNrParcela),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawTitluPropCM", DrawTitluProp),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawSupParcCM", DrawSupParc),
      OPT_BIND("cm_saveindwg", "EditFormatIdElectrCM", FormatIdElectr),
      OPT_BIND("cm_saveindwg", "EditFormatNrCadCM", FormatNrCad),
      OPT_BIND("cm_saveindwg", "EditFormatNrCfCM", FormatNrCf),
      OPT_BIND("cm_saveindwg", "EditFormatNrTarlaCM", FormatNrTarla),
      OPT_BIND("cm_saveindwg", "EditFormatNrParcelaCM", FormatNrParcela),
      OPT_BIND("cm_saveindwg", "EditFormatTitluPropCM", FormatTitluProp),
      OPT_BIND("cm_saveindwg", "EditFormatSupParcCM", FormatSupParc),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawOrizEtiCM", DrawOrizEti),
      OPT_BIND("cm_saveindwg", "CheckBoxEvitEtiSminCM", EvitEtiSmin),
      OPT_BIND("cm_saveindwg", "EditRealEtiSminCM", EtiSmin),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawEtiDrCM", DrawEtiDr),
      OPT_BIND("cm_saveindwg", "CheckBoxPozAutoEtiCM", PozAutoEti),
      OPT_BIND("cm_saveindwg", "CheckBoxPozOutEtiCM", PozOutEti),
      OPT_BIND("cm_savedocs", "CheckBoxSavePdfCM", SavePDF),
      OPT_BIND("cm_savedocs", "CheckBoxSaveRtfCM", SaveRTF),
      OPT_BIND("cm_savedocs", "CheckBoxSaveCPxmlCM", SaveCPxml),
      OPT_BIND("cm_savedocs", "CheckBoxSaveDocFinPdfCM", SaveDocFinPDF),
      OPT_BIND("cm_savedocs", "CheckBoxAddActeDocFinCM", AddActeDocFin),
      OPT_BIND("cm_savedocs", "CheckBoxAddPadDocFinCM", AddPadDocFin),
      OPT_BIND("cm_savedocs", "SpinEditNrPadDocFinCM", NrPadDocFin),
      OPT_BIND("cm_savedocs", "SpinEditIdxFisDovAchitCM", IdxFisDovAchit),
      OPT_BIND("cm_savedocs", "SpinEditIdxFisCertifFiscCM", IdxFisCertifFisc),
      OPT_BIND("cm_savedocs", "SpinEditIdxFisActIdentCM", IdxFisActIdent),
      OPT_BIND("cm_savedocs", "SpinEditIdxFisExtrasCfCM", IdxFisExtrasCf),
      OPT_BIND("cm_savedocs", "SpinEditIdxFisOrgActCM", IdxFisOrgAct),
      OPT_BIND("cm_savedocs", "SpinEditIdxFisAlteActeCM", IdxFisAlteActe),
      OPT_BIND("cm_savedocs", "CheckBoxClearCPxmlCM", ClearCPxml),
      OPT_BIND("cm_savedocs", "CheckBoxClearRtfCM", ClearRtf),
      OPT_BIND("cm_savedocs", "CheckBoxClearDxfCM", ClearDxf),
      OPT_BIND("cm_savedocs", "CheckBoxClearZipCM", ClearZip),
      OPT_BIND("cm_savedocs", "CheckBoxClearBakCM", ClearBak),
      OPT_BIND("cm_savedocs", "CheckBoxClearLogCM", ClearLog),
      OPT_BIND("cm_savedocs", "CheckBoxClearPdfCM", ClearPdf),
      OPT_BIND("cm_savedocs", "CheckBoxConfirmScrCM", ConfirmScr),
      OPT_BIND("cm_savedocs", "EditDirFormatImobCM", DirFormatImob),
      OPT_BIND("cm_savedocs", "EditFisFormatPITCM", FisFormatPIT),
      OmitErrBind<R>("cm_filtrmsg", "CheckListBoxOmitErrCM", OmitErrItemsCM),
      LayerGridBind<R>("cm_saveindwg", "XStringGridLayCM"),
  };
  return b;
}

const char* const kInfoPairs[][3] = {
    {"CheckBoxDrawIdElectrCM", "EditFormatIdElectrCM", "număr identif. electronic:"},
    {"CheckBoxDrawNrCadCM", "EditFormatNrCadCM", "număr cadastral:"},
    {"CheckBoxDrawNrCfCM", "EditFormatNrCfCM", "număr carte funciară:"},
    {"CheckBoxDrawNrTarlaCM", "EditFormatNrTarlaCM", "număr tarla:"},
    {"CheckBoxDrawNrParcelaCM", "EditFormatNrParcelaCM", "număr parcelă:"},
    {"CheckBoxDrawTitluPropCM", "EditFormatTitluPropCM", "număr titlu de proprietate:"},
    {"CheckBoxDrawSupParcCM", "EditFormatSupParcCM", "suprafaţa parcelei:"},
};

const char* const kIdxSpins[][2] = {
    {"SpinEditIdxFisDovAchitCM", "Indexul fişierului cu dovada achitarii tarifului:"},
    {"SpinEditIdxFisCertifFiscCM", "Indexul fişierului cu certificatul fiscal:"},
    {"SpinEditIdxFisActIdentCM",
     "Indexul fişierului cu actul de identitate sau cu certificatului de înmatriculare:"},
    {"SpinEditIdxFisExtrasCfCM", "Indexul fişierului cu extrasul CF:"},
    {"SpinEditIdxFisOrgActCM", "Indexul fişierului cu actul original sau cu copia legalizată:"},
    {"SpinEditIdxFisAlteActeCM", "Indexul fişierului cu alte acte adiţionale"},
};

}  // namespace

TOptPagesCM::TOptPagesCM(QWidget* parent) : TWorkPageGroup(parent, {
          QStringLiteral("cm_cadmulti"), QStringLiteral("cm_filtrmsg"), QStringLiteral("cm_saveindwg"),
          QStringLiteral("cm_savedocs")}) {
  QWidget* p = PageSlot("cm_cadmulti") = NewPage(this, QStringLiteral("TabCadMulti"));
  AddCheck(p, "CheckBoxWorkWithPtsCM", U("Mod de lucru cu puncte topografice"));
  AddCheck(p, "CheckBoxSaveFileBakCM",
           U("La salvarea imobilelor creează o copie de rezervă cu extensia CMbak (recomandat)"));
  AddCheck(p, "CheckBoxExtAllNodeCM", U("Extinde toate nodurile din lista de mesaje la finalizarea verificării"));
  AddCheck(p, "CheckBoxSelFirstErrCM",
           U("Selectează primul mesaj de eroare din lista de mesaje la finalizarea verificării"));
  AddCheck(p, "CheckBoxEvitSelImobErrCM",
           U("Evită selectarea în desenul CAD a imobilelor la afişarea unei erori privind geometria"));
  AddCheck(p, "CheckBoxOrdMsgErrTipCM", U("La finalizarea verificării ordonează mesajele după tipul mesajului"));
  AddCheck(p, "CheckBoxUseAcroPdfCM",
           U("Foloseşte controlul ActiveX al Acrobat Reader pentru vizualizarea titlurilor"));
  AddCheck(p, "CheckBoxShowAcroTbCM", U("Arată bara de unelte a aplicaţiei Acrobat Reader"));
  AddTrack(p, "TrackBarPriorityChkCM", U("Prioritatea în execuţie la verificarea imobilelor"));
  AddTrack(p, "TrackBarPriorityPdfCM", U("Prioritatea în execuţie la salvarea fişierelor PDF"));
  AddCheck(p, "CheckBoxSortPersImpCM", U("Sortează alfabetic persoanele la importul din baza de date DDAPT"));

  p = PageSlot("cm_filtrmsg") = NewPage(this, QStringLiteral("TabFiltruCM"));
  AddCheckList(
      p, "CheckListBoxOmitErrCM", U("&Filtrarea mesajelor la verificarea imobilelor"),
      {U("Puncte"), U("Acceptă imobile diferite ce au puncte cu acelaşi număr"), U("Acte scanate"),
       U("Acceptă imobilele ce au ataşate fişiere cu acte scanate inexistente"),
       U("Acceptă imobilele ce au ataşate fişiere cu acte scanate dublate"), U("Atenţionări"),
       U("Ascunde mesajele de atenţionare referitoare la puncte (nerecomandat)"),
       U("Ascunde mesajele de atenţionare referitoare la imobilele fără stradă"),
       U("Ascunde mesajele de atenţionare referitoare la imobilele fără număr poştal"),
       U("Ascunde mesajele de atenţionare referitoare la imobilele cu acelaşi număr poştal de pe aceiaşi stradă"),
       U("Ascunde mesajele de atenţionare referitoare la imobile (nerecomandat)"),
       U("Ascunde mesajele de atenţionare referitoare la imobilele cu parcele fără număr parcelă"),
       U("Ascunde mesajele de atenţionare referitoare la numerele de parcelă dublate"),
       U("Ascunde mesajele de atenţionare referitoare la titlurile dublate"),
       U("Ascunde mesajele de atenţionare referitoare la adresele persoanelor (nerecomandat)"),
       U("Ascunde mesajele de atenţionare referitoare la înscrieri (nerecomandat)"),
       U("Ascunde mesajele de atenţionare referitoare la acte (nerecomandat)"),
       U("Ascunde mesajele de atenţionare referitoare la actele scanate (nerecomandat)"), U("Erori"),
       U("Ascunde mesajele cu erorile acceptate (nerecomandat)")},
      {0, 2, 5, 18});

  p = PageSlot("cm_saveindwg") = NewPage(this, QStringLiteral("TabSaveToDwgCM"));
  AddCheck(p, "CheckBoxDrawNrParcCM", U("Desenează text cu numărul parcelei"));
  AddCheck(p, "CheckBoxIncNrParcCM", U("Încadrează textul cu numărul parcelei"));
  AddCheck(p, "CheckBoxDrawPersCM", U("Desenează text cu numele titularilor"));
  AddCheck(p, "CheckBoxOnlyFirstPersCM",
           U("Dacă sunt mai mulţi titulari, scrie primul titular urmat de textul „şi alţii”"));
  AddCheck(p, "CheckBoxPozAutoEtiCM", U("&Poziţionează şi orientează automat textele la fiecare salvare în desen"));
  AddCheck(p, "CheckBoxPozOutEtiCM",
           U("Desenează textele în afara parcelei în cazul în care suprafaţa parcelei este de patru ori mai "
             "mică decât suprafaţa ocupată de texte"));
  AddCheck(p, "CheckBoxDrawInfoSuplCM", U("Desenează text cu următoarele informaţii suplimentare:"));
  for (const auto& pr : kInfoPairs) AddCheckEdit(p, pr[0], pr[1], U(pr[2]), 20);
  AddCheck(p, "CheckBoxDrawEtiDrCM", U("Pentru drumuri în locul numelui titularului desenează numele străzii"));
  AddCheck(p, "CheckBoxDrawOrizEtiCM", U("Desenează textele aliniate orizontal"));
  AddCheckReal(p, "CheckBoxEvitEtiSminCM", "EditRealEtiSminCM",
               U("Evită desenarea etichetelor parcelelor cu suprafaţa mai mică de:"), 3, 0, 10000000, U("mp"));
  AddCheck(p, "CheckBoxDrawSupConstrCM", U("Desenează text cu suprafaţa construcţiei"));
  AddCheck(p, "CheckBoxDrawNrConstrCM", U("Desenează text cu numărul construcţiei"));
  AddLayerGrid(p, "XStringGridLayCM", U("Layer-ele alocate pentru desenare"));

  p = PageSlot("cm_savedocs") = NewPage(this, QStringLiteral("TabSaveDocsCM"));
  AddCheck(p, "CheckBoxConfirmScrCM", U("S&e solicită confirmare la scrierea peste fişierele existente"));
  AddCheck(p, "CheckBoxClearRtfCM", U("Şterge fişierele RTF din directoarele în care se face salvarea"));
  AddCheck(p, "CheckBoxClearCPxmlCM", U("Şterge fişierele CPxml din directoarele în care se face salvarea"));
  AddCheck(p, "CheckBoxClearDxfCM", U("Şterge fişierele DXF din directoarele în care se face salvarea"));
  AddCheck(p, "CheckBoxClearZipCM", U("Şterge fişierele ZIP din directoarele în care se face salvarea"));
  AddCheck(p, "CheckBoxClearPdfCM",
           U("Şterge fişierele PDF din directoarele în care se face salvarea (nerecomandat)"));
  AddCheck(p, "CheckBoxClearBakCM", U("Şterge fişierele BAK din directoarele în care se face salvarea"));
  AddCheck(p, "CheckBoxClearLogCM", U("Şterge fişierele LOG din directoarele în care se face salvarea"));
  AddCheck(p, "CheckBoxSavePdfCM", U("Salvează în fişiere cu formatul PDF"));
  AddCheck(p, "CheckBoxSaveRtfCM", U("Salvează în fişiere cu formatul RTF"));
  AddCheck(p, "CheckBoxSaveCPxmlCM", U("Salvează imobilele în fişiere CPxml"));
  AddCheck(p, "CheckBoxSaveDocFinPdfCM", U("Salvează documentaţiile finale în fişiere cu formatul PDF"));
  AddCheck(p, "CheckBoxAddActeDocFinCM", U("Adaugă fişierele cu actele scanate la documentaţia finală"));
  AddLabel(p, "LabelGroupIdxFisCM", U("Adăugarea fişierelor cu actele scanate la documentaţia finală"));
  for (const auto& s : kIdxSpins) AddSpin(p, s[0], U(s[1]), 0, 100, {});
  AddCheck(p, "CheckBoxAddPadDocFinCM", U("Adaugă anexa PAD la documentaţia finală de"));
  AddSpin(p, "SpinEditNrPadDocFinCM", {}, 1, 2, U("ori"));
  AddEdit(p, "EditDirFormatImobCM", U("Numele directoarelor în care se salvează imobilele"), 128);
  AddLabel(p, "LabelDirFormatImobNoteCM",
           U("Atributele text acceptate sunt: COD_SIRSUP, COD_SIRUTA, NUME_UAT, NR_LUCR, AN_LUCR, NR_IE, "
             "NR_PARC_IMOB, NR_BLOC_APART şi OBS_LUCR."));
  AddEdit(p, "EditFisFormatPITCM", U("Numele fişierului DWG cu planul de încadrare în tarla (PIT)"), 128);
  AddLabel(p, "LabelFisFormatPITNoteCM",
           U("Atributele text acceptate sunt toate atributele nenumerotate plus NUME_PREN_PERS_1 şi ACT_1."));

  // The rules follow every change of their boxes, in code or by the user.
  for (const char* n : {"CheckBoxWorkWithPtsCM", "CheckBoxUseAcroPdfCM", "CheckBoxDrawNrParcCM",
                        "CheckBoxDrawNrConstrCM", "CheckBoxDrawSupConstrCM", "CheckBoxDrawPersCM",
                        "CheckBoxDrawInfoSuplCM", "CheckBoxPozAutoEtiCM", "CheckBoxEvitEtiSminCM",
                        "CheckBoxSaveDocFinPdfCM", "CheckBoxAddActeDocFinCM", "CheckBoxAddPadDocFinCM"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
  for (const auto& pr : kInfoPairs)
    connect(Ctl<QCheckBox>(this, pr[0]), &QCheckBox::toggled, this, [this] { ApplyRules(); });
  RegisterControls(this);
  ApplyRules();
}

void TOptPagesCM::SetAreaDecimals(int decimals) {
  Ctl<QDoubleSpinBox>(this, "EditRealEtiSminCM")->setDecimals(decimals + 1);
}

void TOptPagesCM::EnableIncNrParcCM() {
  Ctl<QCheckBox>(this, "CheckBoxIncNrParcCM")->setEnabled(Ctl<QCheckBox>(this, "CheckBoxDrawNrParcCM")->isChecked());
}

void TOptPagesCM::EnableOrizEtiCM() {
  bool any = false;
  for (const char* n : {"CheckBoxDrawNrParcCM", "CheckBoxDrawNrConstrCM", "CheckBoxDrawSupConstrCM",
                        "CheckBoxDrawPersCM", "CheckBoxDrawInfoSuplCM"})
    any = any || Ctl<QCheckBox>(this, n)->isChecked();
  Ctl<QCheckBox>(this, "CheckBoxDrawOrizEtiCM")->setEnabled(any);
  auto* evit = Ctl<QCheckBox>(this, "CheckBoxEvitEtiSminCM");
  evit->setEnabled(any);
  Ctl<QWidget>(this, "EditRealEtiSminCM")->setEnabled(evit->isEnabled() && evit->isChecked());
}

void TOptPagesCM::ApplyRules() {
  auto on = [this](const char* n) { return Ctl<QCheckBox>(this, n)->isChecked(); };
  SetItemEnabled(Ctl<QListWidget>(this, "CheckListBoxOmitErrCM"), 1, on("CheckBoxWorkWithPtsCM"));
  Ctl<QWidget>(this, "CheckBoxShowAcroTbCM")->setEnabled(on("CheckBoxUseAcroPdfCM"));
  EnableIncNrParcCM();
  Ctl<QWidget>(this, "CheckBoxOnlyFirstPersCM")->setEnabled(on("CheckBoxDrawPersCM"));
  const bool info = on("CheckBoxDrawInfoSuplCM");
  for (const auto& pr : kInfoPairs) {
    Ctl<QWidget>(this, pr[0])->setEnabled(info);
    Ctl<QWidget>(this, pr[1])->setEnabled(info && on(pr[0]));
  }
  EnableOrizEtiCM();
  Ctl<QWidget>(this, "CheckBoxPozOutEtiCM")->setEnabled(on("CheckBoxPozAutoEtiCM"));
  const bool fin = on("CheckBoxSaveDocFinPdfCM");
  Ctl<QWidget>(this, "CheckBoxAddActeDocFinCM")->setEnabled(fin);
  Ctl<QWidget>(this, "CheckBoxAddPadDocFinCM")->setEnabled(fin);
  const bool acte = fin && on("CheckBoxAddActeDocFinCM");
  Ctl<QWidget>(this, "LabelGroupIdxFisCM")->setEnabled(acte);
  for (const auto& s : kIdxSpins) {
    Ctl<QWidget>(this, s[0])->setEnabled(acte);
    Ctl<QWidget>(this, (QByteArray("Label") + s[0]).constData())->setEnabled(acte);
  }
  const bool pad = fin && on("CheckBoxAddPadDocFinCM");
  Ctl<QWidget>(this, "SpinEditNrPadDocFinCM")->setEnabled(pad);
  Ctl<QWidget>(this, "LabelUnitSpinEditNrPadDocFinCM")->setEnabled(pad);
}

void TOptPagesCM::LoadOptCadMulti(const TOptCadMulti& rec, const char* page) {
  LoadBinds(this, BindsCM(), rec, page);
  ApplyRules();
}

void TOptPagesCM::SaveOptCadMulti(TOptCadMulti& rec) const {
  rec.Init();
  SaveBinds(this, BindsCM(), rec);
}

}  // namespace plovit::cadastre::gui
