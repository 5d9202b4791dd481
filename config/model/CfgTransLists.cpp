#include "CfgTransLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <pugixml.hpp>

#include "FctStr.h"
#include "ModelFis.h"
#include "MyIniFis.h"
#include "SafeSave.h"
#include "UMconst.h"

namespace plovit::config {

namespace {

QString TransFolderSlash(const QString& d) { return d.isEmpty() || d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/'); }

int XmlRootVersion(const pugi::xml_document& doc) {
  const pugi::xml_node root = doc.document_element();
  if (!root || std::string(root.name()) != "transformation_models") return 0;
  double v = 0;
  if (!TryStrToReal(QString::fromUtf8(root.attribute("version").value()).trimmed(), v) || !std::isfinite(v)) return 0;
  const double r = std::round(v * 1000.0);
  return std::fabs(r) < 2e9 ? int(r) : 0;
}

bool IniVersionListed(int v) { return v >= 3000 && v <= 3100; }

QStringList FilesOf(const QString& folder, const char* ext) {
  QStringList out;
  const QDir d(folder);
  for (const QFileInfo& fi : d.entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort))
    if (fi.suffix().compare(QLatin1String(ext), Qt::CaseInsensitive) == 0) out << fi.filePath();
  return out;
}

QString Hint(const coordix::TElemModel& m, const QString& accuracyCaption) {
  QString h = m.DescTrans;
  if (!h.isEmpty()) h += QStringLiteral("\n\n");
  return h + accuracyCaption + QStringLiteral(": ") + RealToStrFix(m.AcurTot, 3) + QStringLiteral("m");
}

void ShowSystems(TModelInfo& info, const coordix::TElemModel& m, bool reversed) {
  const QString ini = CoordKindCaption(m.CoordTypeIni, m.CoordDimIni == coordix::cd3D, true);
  const QString fin = CoordKindCaption(m.CoordTypeFin, m.CoordDimFin == coordix::cd3D, true);
  if (reversed) {
    info.IniName = m.DenSysFin, info.IniKind = fin, info.FinName = m.DenSysIni, info.FinKind = ini;
  } else {
    info.IniName = m.DenSysIni, info.IniKind = ini, info.FinName = m.DenSysFin, info.FinKind = fin;
  }
}

TAddFileResult CopyInto(const QString& source, const QString& target, const TAskOverwrite& ask) {
  TAddFileResult r;
  r.Target = target;
  if (QFileInfo::exists(target)) {
    r.Msg = kMsgOverwriteFile;
    r.Added = target;
    if (!ask || !ask(target)) return r;
    r.Msg = 0, r.Added.clear();
  }
  if (!QFileInfo(QFileInfo(target).path()).isDir()) {
    r.Reason = QStringLiteral("the folder %1 does not exist").arg(QFileInfo(target).path());
    return r;
  }
  QFile f(source);
  if (!f.open(QIODevice::ReadOnly)) {
    r.Reason = QStringLiteral("%1 cannot be read").arg(source);
    return r;
  }
  const TSaveResult s = SaveFileSafely(target, f.readAll());
  if (!s.Ok()) {
    r.Reason = s.Reason;
    return r;
  }
  r.Ok = true;
  return r;
}

}  // namespace

QString TransModelsFolder(const QString& caleProg) { return TransFolderSlash(caleProg) + QStringLiteral("Transformations/"); }
QString TransGridsFolder(const QString& caleProg) { return TransModelsFolder(caleProg) + QStringLiteral("Grids/"); }

bool TTransModelList::Fill(const QString& folder, bool forGoogleEarth) {
  QString dir = folder;
  while (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) dir.chop(1);
  if (!QFileInfo(dir).isDir()) return false;
  Clear();
  const auto take = [&](coordix::TElemModel& m, const QString& file, int index) {
    if (!m.TmpHasCooOps) return;
    if (forGoogleEarth && !m.IsCompToDrawInGE()) return;
    m.TmpFileName = QFileInfo(file).fileName();
    m.TmpIdxModel = index;
    FItems.push_back(m);
  };
  for (const QString& file : FilesOf(dir, "xml")) {
    pugi::xml_document doc;
    if (!coordix::LoadModelXml(doc, file) || XmlRootVersion(doc) != 3100) continue;
    const pugi::xml_node root = doc.document_element();
    int j = 0;
    for (pugi::xml_node ch = root.first_child(); ch; ch = ch.next_sibling(), ++j) {
      if (ch.type() != pugi::node_element || std::string(ch.name()) != "model") continue;
      coordix::TElemModel m;
      coordix::ReadElemModelFromXml(ch, &m);
      if (!ch.first_child()) m.TmpHasCooOps = false;
      take(m, file, j + 1);
    }
  }
  for (const char* ext : {"mtrs", "mtr"})
    for (const QString& file : FilesOf(dir, ext)) {
      TIniFis ini(file, true);
      if (!IniVersionListed(coordix::ReadModelFileVersion(&ini))) continue;
      for (int n = 1; ini.SectionExists(QStringLiteral("Model%1").arg(n)); ++n) {
        const QString section = QStringLiteral("Model%1").arg(n);
        coordix::TElemModel m;
        coordix::ReadElemModelFromIni(&ini, &m, section);
        if (ini.ReadInteger(section, QStringLiteral("Step1"), 0) == 0) m.TmpHasCooOps = false;
        take(m, file, n);
      }
    }
  return true;
}

QStringList TTransModelList::Texts() const {
  QStringList t;
  for (const auto& m : FItems) t << m.DenModel;
  return t;
}

TModelRef TTransModelList::Ref(int i) const {
  if (i < 0 || i >= Count()) return {};
  const auto& m = FItems[size_t(i)];
  return {m.TmpFileName, m.TmpIdxModel, m.TimeDependent, m.UseTimeEpochT0};
}

void TTransModelList::SelectByRef(const QString& file, int index) {
  FSel = -1;
  for (int i = 0; i < Count(); ++i)
    if (FItems[size_t(i)].TmpFileName == file && FItems[size_t(i)].TmpIdxModel == index) {
      FSel = i;
      return;
    }
}

bool UseReversedForGE(const coordix::TElemModel& m) { return m.ReversCalc && m.CoordTypeFin != coordix::ctGeo; }

TModelInfo ModelInfoDGE(TTransModelList& list, const QString& accuracyCaption) {
  TModelInfo info;
  if (list.Selected() < 0) return info;
  const coordix::TElemModel& m = list.At(list.Selected());
  info.HasModel = true;
  info.Hint = Hint(m, accuracyCaption);
  info.ReverseChecked = UseReversedForGE(m);
  ShowSystems(info, m, info.ReverseChecked);
  return info;
}

TModelInfo ModelInfoTC(TTransModelList& list, const QString& accuracyCaption, bool boxChecked, bool storeDirection,
                       int* coordTypeIniTC) {
  TModelInfo info;
  if (list.Selected() < 0) return info;
  coordix::TElemModel& m = list.At(list.Selected());
  info.HasModel = true;
  info.Hint = Hint(m, accuracyCaption);
  info.ReverseEnabled = m.ReversCalc;
  bool checked = m.ReversCalc && boxChecked;
  if (storeDirection) {
    m.TmpLastChkRev = checked ? coordix::ciTrue : coordix::ciFalse;
  } else if (m.TmpLastChkRev == coordix::ciFalse) {
    checked = false;
  } else if (m.TmpLastChkRev == coordix::ciTrue) {
    checked = m.ReversCalc;
  }
  info.ReverseChecked = checked;
  const bool reversed = checked && m.ReversCalc;
  if (coordTypeIniTC) *coordTypeIniTC = reversed ? m.CoordTypeFin : m.CoordTypeIni;
  ShowSystems(info, m, reversed);
  return info;
}

QString AcceptedModelVersionsText() { return QStringLiteral("3.0 ... 5.0"); }

int ModelFileVersion(const QString& file) {
  if (!QFileInfo(file).isFile()) return 0;
  if (coordix::HasXmlExt(file)) {
    pugi::xml_document doc;
    return coordix::LoadModelXml(doc, file) ? XmlRootVersion(doc) : 0;
  }
  try {
    TIniFis ini(file, true);
    return coordix::ReadModelFileVersion(&ini);
  } catch (...) {
    return 0;
  }
}

TAddFileResult AddModelFile(const QString& caleProg, const QString& source, const TAskOverwrite& ask) {
  TAddFileResult r;
  if (!QFileInfo(source).isFile()) {
    r.Msg = kMsgFileMissing;
    r.Added = QLatin1Char('"') + QFileInfo(source).fileName() + QLatin1Char('"');
    return r;
  }
  const int v = ModelFileVersion(source);
  if (v < 3000 || v > 3100) {
    r.Msg = kMsgModelVersion;
    r.Added = AcceptedModelVersionsText();
    return r;
  }
  return CopyInto(source, TransModelsFolder(caleProg) + QFileInfo(source).fileName(), ask);
}

TAddFileResult AddGridFile(const QString& caleProg, const QString& source, const TAskOverwrite& ask) {
  if (!QFileInfo(source).isFile()) {
    TAddFileResult r;
    r.Msg = kMsgFileMissing;
    r.Added = QLatin1Char('"') + QFileInfo(source).fileName() + QLatin1Char('"');
    return r;
  }
  return CopyInto(source, TransGridsFolder(caleProg) + QFileInfo(source).fileName(), ask);
}

}  // namespace plovit::config
