// The multiple-cadastre page "cm_savedocs": the documents the multiple-cadastre works save,
// its controls and their bind table.
#include "PagesCadMulti.h"

#include "CadMultiPagesShared.h"
#include "WorkPageTexts.h"

namespace plovit::cadastre::gui {

using namespace optkit;
using namespace cmpages;

const std::vector<TBind<TOptCadMulti>>& TOptPagesCM::BindsCadMultiDocuments() {
  using R = TOptCadMulti;
  static const std::vector<TBind<R>> b = {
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
  };
  return b;
}

void TOptPagesCM::BuildCadMultiDocuments() {
  QWidget* p = PageSlot("cm_savedocs") = NewPage(this, QStringLiteral("TabSaveDocsCM"));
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
}

}  // namespace plovit::cadastre::gui
