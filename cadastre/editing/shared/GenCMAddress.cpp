#include "GenCMAddress.h"

#include "FisUtil.h"
#include "SirutaVUD.h"
#include "StrList.h"

namespace plovit::cadastre::editing {

namespace {

QStringList Texts(const TStringList& l) {
  QStringList out;
  for (int i = 0; i < l.Count(); ++i) out << l.Strings(i);
  return out;
}

}  // namespace

QString SirutaHintText(int32_t siruta) {
  return siruta > 0 ? QStringLiteral("SIRUTA: ") + QString::number(siruta) : QString();
}

QString BcpiText(const QString& office) {
  if (office.isEmpty() || office.startsWith(QStringLiteral("BRP"))) return office;
  return QStringLiteral("BCPI ") + office;
}

bool CMPathCharAccepted(QChar c) { return !QStringLiteral("\"*<>?|").contains(c); }

QString CMFolderText(const QString& text, const QString& workDir) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return t;
  return DelPathPrefix(workDir.isEmpty() ? QString() : DirWithSlash(workDir), DirWithSlash(t));
}

TCMAddress::TCMAddress() {
  TStringList l;
  ObjSiruta().LoadJudete(&l);
  FJudItems = Texts(l);
}

void TCMAddress::ChooseJud(int index) {
  FJud = index >= 0 && index < FJudItems.size() ? index : -1;
  FUat = FDest = FLoc = -1;
  FIsDestTerenMixt = false;
  FUatItems.clear();
  FLocItems.clear();
  FBcpi.clear();
  if (FJud >= 0) {
    TStringList l;
    ObjSiruta().LoadSelSirutaTerAdm(true, FJud, &l, true);
    FUatItems = Texts(l);
  }
  UpdateSelSiruta();
}

void TCMAddress::ChooseUat(int index) {
  FUat = index >= 0 && index < FUatItems.size() ? index : -1;
  FDest = FLoc = -1;
  FIsDestTerenMixt = false;
  FLocItems.clear();
  UpdateSelSiruta();
  FBcpi = FUat < 0 ? QString() : BcpiText(ObjSiruta().GetBcpi(ObjSiruta().GetSirutaTeritAdm(FUat)));
}

bool TCMAddress::ChooseDest(int index) {
  FDest = index >= kDestExtravilan && index <= kDestMixt && FUat >= 0 ? index : -1;
  FLoc = -1;
  FLocItems.clear();
  const uint8_t before = FSelDestTeren;
  if (FDest == kDestIntravilan) {
    TStringList l;
    ObjSiruta().LoadSelSirutaLoc(FJud, ObjSiruta().GetSirutaTeritAdm(FUat), false, &l);
    FLocItems = Texts(l);
  }
  FIsDestTerenMixt = FDest == kDestMixt;
  UpdateSelSiruta();
  return FSelDestTeren != before;
}

void TCMAddress::ChooseLoc(int index) {
  FLoc = LocEnabled() && index >= 0 && index < FLocItems.size() ? index : -1;
  UpdateSelSiruta();
}

void TCMAddress::UpdateSelSiruta() {
  const TObjSiruta& s = ObjSiruta();
  const int32_t loc = FLoc >= 0 ? s.GetSirutaLoc(FLoc) : 0;
  const int32_t uat = FUat >= 0 ? s.GetSirutaTeritAdm(FUat) : 0;
  const int32_t jud = FJud >= 0 ? s.GetSirutaJudet(FJud) : 0;
  FHintLoc = SirutaHintText(loc);
  FHintUat = SirutaHintText(uat);
  FHintJud = SirutaHintText(jud);
  FSelSiruta = loc > 0 ? loc : uat > 0 ? uat : jud > 0 ? jud : 0;
  ObjSiruta().SetSelSiruta(FSelSiruta);
  FSelSirsup = s.GetSirSupUAT(FSelSiruta);
  if (FIsDestTerenMixt)
    FSelDestTeren = 2;
  else
    FSelDestTeren = s.GetDestTerenFromSiruta(FSelSiruta);
}

bool TCMAddress::Apply(int32_t siruta, int forcedDest) {
  int idxJud = -1;
  int32_t sirUat = 0;
  uint8_t intra = 255;
  QString uatName, locName;
  TSirutaKind uk{}, lk{};
  const bool mixt = FIsDestTerenMixt;
  if (siruta <= 0 || !ObjSiruta().FindAdrFromSiruta(siruta, idxJud, sirUat, intra, uatName, locName, uk, lk) ||
      idxJud < 0) {
    ChooseJud(-1);
    return false;
  }
  ChooseJud(idxJud);
  int u = -1;
  for (int i = 0; i < FUatItems.size(); ++i)
    if (FUatItems[i].compare(uatName, Qt::CaseInsensitive) == 0) {
      u = i;
      break;
    }
  ChooseUat(u);
  const int dest = forcedDest >= 0 ? forcedDest : mixt ? kDestMixt : intra == 1 ? kDestIntravilan : intra == 0 ? kDestExtravilan : -1;
  ChooseDest(dest);
  if (FDest == kDestIntravilan && !locName.isEmpty())
    for (int i = 0; i < FLocItems.size(); ++i)
      if (ObjSiruta().GetSirutaLoc(i) == siruta || FLocItems[i].compare(locName, Qt::CaseInsensitive) == 0) {
        ChooseLoc(i);
        break;
      }
  UpdateSelSiruta();
  return true;
}

bool TCMAddress::Knows(int32_t siruta) {
  int idxJud = -1;
  int32_t sirUat = 0;
  uint8_t intra = 255;
  QString uatName, locName;
  TSirutaKind uk{}, lk{};
  return siruta > 0 && ObjSiruta().FindAdrFromSiruta(siruta, idxJud, sirUat, intra, uatName, locName, uk, lk) &&
         idxJud >= 0;
}

bool TCMAddress::SetAddrFromSiruta(int32_t siruta) { return Apply(siruta, -1); }

bool TCMAddress::SetAddrFromSirutaDest(int32_t siruta, int dest) {
  FIsDestTerenMixt = false;
  return Apply(siruta, dest >= kDestExtravilan && dest <= kDestMixt ? dest : -1);
}

bool TCMAddress::HasChoice() const { return FJud >= 0 || FUat >= 0 || (LocEnabled() && FLoc >= 0); }

void TCMAddress::Clear() {
  ChooseJud(-1);
  FIsDestTerenMixt = false;
  UpdateSelSiruta();
}

int32_t TCMAddress::FindSiruta(const QString& text, int* msg) {
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  if (!ok || v < 1 || v > 2147483647LL) {
    if (msg) *msg = 168;
    return 0;
  }
  if (!SetAddrFromSiruta(int32_t(v))) {
    if (msg) *msg = 22;
    return 0;
  }
  if (msg) *msg = 0;
  FLastFindSiruta = FSelSiruta;
  return FSelSiruta;
}

}  // namespace plovit::cadastre::editing
