#include "UATMakeInput.h"

#include <QFileInfo>

#include "MyIniFis.h"

namespace plovit::cadastre::editing {
namespace {

const QString kMakeUATSection = QStringLiteral("Section MakeUAT");

}  // namespace

QString UATFolderWithSlash(const QString& dir) {
  const QString t = dir.trimmed();
  return t.isEmpty() || t.endsWith(u'/') ? t : t + u'/';
}

TMakeUATFault CheckMakeUATInput(const TMakeUATIn& in, const std::function<int()>& countCG) {
  const auto fault = [](TMakeUATField field, int line, const char* romanian, const QString& path = QString()) {
    return TMakeUATFault{field, line, romanian, path};
  };
  const QString sc = in.DirSC.trimmed(), cg = in.DirCG.trimmed();
  const QString acte = in.DirActe.trimmed(), mdb = in.FisMdb.trimmed();
  if (sc.isEmpty())
    return fault(TMakeUATField::DirSC, 9627,
                 "Nu a fost introdusă calea unde vor fi salvate fişierele SCxml cu sectoarele cadastrale!");
  if (!QFileInfo(sc).isDir())
    return fault(TMakeUATField::DirSC, 9628, "Calea „...” selectată pentru sectoarele cadastrale nu există!", sc);
  if (cg.isEmpty())
    return fault(TMakeUATField::DirCG, 9629,
                 "Nu a fost introdusă calea de unde vor fi preluate fişierele CGxml cu imobilele!");
  if (!QFileInfo(cg).isDir())
    return fault(TMakeUATField::DirCG, 9630, "Calea „...” selectată pentru importul imobilelor nu există!", cg);
  if ((countCG ? countCG() : int(ListCGxmlFiles(cg, in.IncludeSubdir).size())) == 0)
    return fault(TMakeUATField::DirCG, 9631, "Pe calea „...” nu au fost identificate fişiere CGxml!", cg);
  if (!acte.isEmpty() && !QFileInfo(acte).isDir())
    return fault(TMakeUATField::DirActe, 9632, "Calea „...” selectată pentru actele scanate nu există!", acte);
  if (!mdb.isEmpty() && !QFileInfo(mdb).isFile())
    return fault(TMakeUATField::FisMdb, 9633, "Fişierul „...” cu baza de date extrasă din DDAPT nu există!", mdb);
  return {};
}

TMakeUATIn ReadMakeUATOptions(const QString& optFile) {
  TMakeUATIn in;
  const TIniFis ini(optFile, true);
  in.PrefixSC = ini.ReadString(kMakeUATSection, QStringLiteral("PrefixSC"), in.PrefixSC);
  in.IncludeSubdir = ini.ReadBool(kMakeUATSection, QStringLiteral("IncludeSubdir"), in.IncludeSubdir);
  in.EvitaImobDbl = ini.ReadBool(kMakeUATSection, QStringLiteral("EvitaImobDbl"), in.EvitaImobDbl);
  in.AddActe = ini.ReadBool(kMakeUATSection, QStringLiteral("AddActe"), in.AddActe);
  in.IncNrLucr = ini.ReadBool(kMakeUATSection, QStringLiteral("IncNrLucr"), in.IncNrLucr);
  return in;
}

bool WriteMakeUATOptions(const QString& optFile, const TMakeUATIn& in) {
  if (optFile.isEmpty()) return false;
  TIniFis ini(optFile, true);  // the model only: written below through the safe save
  ini.WriteString(kMakeUATSection, QStringLiteral("PrefixSC"), in.PrefixSC.trimmed());
  ini.WriteBool(kMakeUATSection, QStringLiteral("IncludeSubdir"), in.IncludeSubdir);
  ini.WriteBool(kMakeUATSection, QStringLiteral("EvitaImobDbl"), in.EvitaImobDbl);
  ini.WriteBool(kMakeUATSection, QStringLiteral("AddActe"), in.AddActe);
  ini.WriteBool(kMakeUATSection, QStringLiteral("IncNrLucr"), in.IncNrLucr);
  // Bounded tries, then the failure is said once.
  return SaveIniWithRetries(ini);
}

}  // namespace plovit::cadastre::editing
