// The defaults of the annex's fonts and texts.
#include "PADDrawLspTypes.h"

namespace plovit::cadastre {

TFontPADValues DefaultFontPAD() {
  return {QStringLiteral("VERDANA;VERDANA.TTF"), QStringLiteral("VERDANA BOLD;VERDANAB.TTF"),
          QStringLiteral("VERDANA;VERDANA.TTF")};
}

std::array<QString, kTextePlnsRelCount> DefaultTextePlnsRel() {
  return {QStringLiteral("Scara"),
          QStringLiteral("Nr. Cadastral al terenului"),
          QStringLiteral("Adresa imobilului"),
          QStringLiteral("Carte Funciară colectivă nr."),
          QStringLiteral("Cod unitate individuală (UI)"),
          QStringLiteral("UAT"),
          QStringLiteral("CF individuală"),
          QStringLiteral("Executant:"),
          QString(),
          QStringLiteral("Data:"),
          QStringLiteral("Recepţionat:"),
          QString()};
}

TTextePADValues DefaultTextePADValues() {
  TTextePADValues t;
  t[tptTxtScara] = QStringLiteral("Scara");
  t[tptTxtNrCad] = QStringLiteral("Nr. cadastral");
  t[tptTxtSupMasImob] = QStringLiteral("Suprafaţa măsurată a imobilului (mp)");
  t[tptTxtSupMasImobScurt] = QStringLiteral("Suprafaţa măs. a imobilului (mp)");
  t[tptTxtAdrImob] = QStringLiteral("Adresa imobilului");
  t[tptTxtNrCF] = QStringLiteral("Carte Funciară nr.");
  t[tptTxtUAT] = QStringLiteral("Unitatea Administrativ Teritorială (UAT)");
  t[tptTxtTitlTabDezlip] = QStringLiteral("Dezlipire imobil");
  t[tptTxtTitlTabAlip] = QStringLiteral("Alipire imobile");
  t[tptTxtTitlTabRectifHot] = QStringLiteral("Rectificare hotar imobile");
  t[tptTxtSitActual] = QStringLiteral("Situaţia actuală");
  t[tptTxtSitViitor] = QStringLiteral("Situaţia viitoare");
  t[tptTxtInainteAlip] = QStringLiteral("(înainte de alipire)");
  t[tptTxtDupaAlip] = QStringLiteral("(după alipire)");
  t[tptTxtInainteDezlip] = QStringLiteral("(înainte de dezlipire)");
  t[tptTxtDupaDezlip] = QStringLiteral("(după dezlipire)");
  t[tptTxtInainteRectifHotar] = QStringLiteral("(înainte de rectificarea hotarului)");
  t[tptTxtDupaRectifHotar] = QStringLiteral("(după rectificarea hotarului)");
  t[tptTxtInainteAlipDezlipUI] = QStringLiteral("(înainte de alipire / dezlipire UI)");
  t[tptTxtDupaAlipDezlipUI] = QStringLiteral("(după alipire / dezlipire UI)");
  t[tptTxtNrCadScurt] = QStringLiteral("Nr. cad.");
  t[tptTxtSuprafata] = QStringLiteral("Suprafaţa (mp)");
  t[tptTxtCategFolos] = QStringLiteral("Categoria de folosinţă");
  t[tptTxtDescImob] = QStringLiteral("Descrierea imobilului");
  t[tptTxtTotal] = QStringLiteral("Total");
  t[tptTxtDateRefTeren] = QStringLiteral("A. Date referitoare la teren");
  t[tptTxtNrParcela] = QStringLiteral("Număr parcelă");
  t[tptTxtMentiuni] = QStringLiteral("Menţiuni");
  t[tptTxtDateRefConstr] = QStringLiteral("B. Date referitoare la construcţii");
  t[tptTxtCodConstr] = QStringLiteral("Cod");
  t[tptTxtDestConstr] = QStringLiteral("Destinaţia");
  t[tptTxtSuprafConstrLaSol] = QStringLiteral("Suprafaţa construită la sol (mp)");
  t[tptTxtSuprafTotMas] = QStringLiteral("Suprafaţa totală măsurată a imobilului = ");
  t[tptTxtSuprafDinAct] = QStringLiteral("Suprafaţa din act = ");
  t[tptTxtExecutant] = QStringLiteral("Executant:");
  t[tptTxtExecConfirm] = QStringLiteral("Confirm executarea măsurătorilor în teren, corectitudinea întocmirii documentaţiei cadastrale şi corespondenţa acesteia cu realitatea din teren.");
  t[tptTxtSemnSiStamp] = QStringLiteral("Semnătura");
  t[tptTxtData] = QStringLiteral("Data:");
  t[tptTxtInspector] = QStringLiteral("Inspector");
  t[tptTxtInspConfirm] = QStringLiteral("Confirm atribuirea numărului cadastral şi introducerea imobilului în sistemul integrat de cadastru şi carte funciară.");
  t[tptTxtSemnSiParafa] = QStringLiteral("Semnătura şi parafa");
  return t;
}

}  // namespace plovit::cadastre
