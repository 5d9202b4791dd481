// What the pages of the multiple-cadastre works share in their files
// (PageCadMulti*.cpp, the group in PagesCadMulti.cpp): the drawing's
// information pairs and the index spins of the documents page.
#pragma once

namespace plovit::cadastre::gui::cmpages {

inline const char* const kInfoPairs[][3] = {
    {"CheckBoxDrawIdElectrCM", "EditFormatIdElectrCM", "număr identif. electronic:"},
    {"CheckBoxDrawNrCadCM", "EditFormatNrCadCM", "număr cadastral:"},
    {"CheckBoxDrawNrCfCM", "EditFormatNrCfCM", "număr carte funciară:"},
    {"CheckBoxDrawNrTarlaCM", "EditFormatNrTarlaCM", "număr tarla:"},
    {"CheckBoxDrawNrParcelaCM", "EditFormatNrParcelaCM", "număr parcelă:"},
    {"CheckBoxDrawTitluPropCM", "EditFormatTitluPropCM", "număr titlu de proprietate:"},
    {"CheckBoxDrawSupParcCM", "EditFormatSupParcCM", "suprafaţa parcelei:"},
};

inline const char* const kIdxSpins[][2] = {
    {"SpinEditIdxFisDovAchitCM", "Indexul fişierului cu dovada achitarii tarifului:"},
    {"SpinEditIdxFisCertifFiscCM", "Indexul fişierului cu certificatul fiscal:"},
    {"SpinEditIdxFisActIdentCM",
     "Indexul fişierului cu actul de identitate sau cu certificatului de înmatriculare:"},
    {"SpinEditIdxFisExtrasCfCM", "Indexul fişierului cu extrasul CF:"},
    {"SpinEditIdxFisOrgActCM", "Indexul fişierului cu actul original sau cu copia legalizată:"},
    {"SpinEditIdxFisAlteActeCM", "Indexul fişierului cu alte acte adiţionale"},
};

}  // namespace plovit::cadastre::gui::cmpages
