#include "GenCMCriteria.h"

#include <cmath>

#include "DeedList.h"
#include "Imobile.h"
#include "Parcela.h"
#include "PersonList.h"

namespace plovit::cadastre::editing {

namespace {
constexpr double kCriteriaEps = 0.0001;
}  // namespace

const char* const kImobGenWords[kImobGenCount] = {
    "cu număr IE, CF sau cadastral", "fără număr IE, CF sau cadastral", "din intravilan cu stradă",
    "din intravilan fără stradă", "din intravilan cu număr poştal", "din intravilan fără număr poştal",
    "doar din intravilan", "doar din extravilan", "mixt din intravilan şi din extravilan", "cu construcţii",
    "fără construcţii", "cu construcţii cu acte", "cu construcţii fără acte", "cu construcţii cu UI",
    "fără construcţii cu UI", "împrejmuit", "neîmprejmuit", "cu observaţii", "parcele cu menţiuni",
    "cu suprafaţă din acte", "fără suprafaţă din acte", "cu fişier ataşat cu fişă semnată",
    "fără fişier ataşat cu fişă semnată"};

bool ImobGenHolds(int idx, const TImobil& im, int32_t& chk) {
  const bool ieCfCad = !im.FNrIE.isEmpty() || !im.FNrCF.isEmpty() || !im.FNrCad.isEmpty();
  const bool intra = im.FAddress.DestTerenType() == 1;
  const bool street = !im.FAddress.StreetName().isEmpty();
  const bool nrPost = !im.FAddress.PostalNumber.isEmpty();
  const int constr = im.Parcele.CountConstr();
  switch (idx) {
    case 0: return ieCfCad;
    case 1: return !ieCfCad;
    case 2: return intra && street;
    case 3: return intra && !street;
    case 4: return intra && nrPost;
    case 5: return intra && !nrPost;
    case 6: return intra && im.Parcele.AllHasDestTeren(1);
    case 7: return im.FAddress.DestTerenType() == 0 && im.Parcele.AllHasDestTeren(0);
    case 8: return im.Parcele.IsMixtDestTeren();
    case 9: return constr > 0;
    case 10: return constr == 0;
    case 11: return im.Parcele.HasConstrActe(chk);
    case 12: return im.Parcele.HasConstrNoActe(chk);
    case 13: return im.Parcele.CountConstrUI() > 0;
    case 14: return constr > 0 && im.Parcele.CountConstrUI() == 0;
    case 15: return im.FImobNeimprej == 0;
    case 16: return im.FImobNeimprej == 1;
    case 17: return !im.FObservatii.isEmpty();
    case 18: return im.HasMentParc(chk);
    case 19: return im.FHasSlegTeren && std::fabs(im.FSlegTeren) >= kCriteriaEps;
    case 20: return !(im.FHasSlegTeren && std::fabs(im.FSlegTeren) >= kCriteriaEps);
    case 21: return !im.FScanFileFisaDate.isEmpty();
    case 22: return im.FScanFileFisaDate.isEmpty();
    default: return false;
  }
}

const char* const kPersGenWords[kPersGenCount] = {
    "cu CNP", "fără CNP", "cu CUI", "fără CUI", "defunct", "cu act de identitate", "fără act de identitate",
    "adresa în afara României", "adresa în localitate neidentificată", "fără adresă", "", "fără observaţii",
    "cu fişier ataşat", "fără fişier ataşat"};

bool PersGenHolds(int idx, const TPerson& p) {
  const bool act = p.ActIdentType != 255 && !p.IdNumber.isEmpty();
  switch (idx) {
    case 0: return p.HasPersCnp();
    case 1: return p.HasPersNoCnp();
    case 2: return p.HasPersCui();
    case 3: return p.HasPersNoCui();
    case 4: return p.Defunct;
    case 5: return act;
    case 6: return !act;
    case 7: return p.Address.IsOutRomania;
    case 8: return p.Address.IsLocNeident;
    case 9: return p.Address.IsEmpty();
    case 10: return !p.Obs().isEmpty();
    case 11: return p.Obs().isEmpty();
    case 12: return !p.ScanFile.isEmpty();
    case 13: return p.ScanFile.isEmpty();
    default: return false;
  }
}

const char* const kDeedGenWords[kDeedGenCount] = {
    "fără dată", "cu observaţii", "fără observaţii", "cu valoare", "fără valoare", "cu fişier ataşat",
    "fără fişier ataşat", "cu fişier cu extras CF ataşat", "fără fişier cu extras CF ataşat",
    "cu fişier cu toate actele ataşat", "fără fişier cu toate actele ataşat"};

bool DeedGenHolds(int idx, const TDeed& d) {
  switch (idx) {
    case 0: return std::fabs(d.Data) < 1e-8;
    case 1: return !d.Notes.isEmpty();
    case 2: return d.Notes.isEmpty();
    case 3: return std::fabs(d.CurrencyAmount) >= kCriteriaEps;
    case 4: return std::fabs(d.CurrencyAmount) < kCriteriaEps;
    case 5: return !d.ScanFile.isEmpty();
    case 6: return d.ScanFile.isEmpty();
    default: return false;
  }
}

bool DeedListGenHolds(int idx, const TDeedList& l) {
  switch (idx) {
    case 7: return !l.FScanFileExtrCF.isEmpty();
    case 8: return l.FScanFileExtrCF.isEmpty();
    case 9: return !l.FScanFileActeTot.isEmpty();
    case 10: return l.FScanFileActeTot.isEmpty();
    default: return false;
  }
}

}  // namespace plovit::cadastre::editing
