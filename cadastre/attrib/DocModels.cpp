#include "DocModels.h"

#include <QDir>
#include <QFileInfo>

#include "ConvVal.h"
#include "MyIniFis.h"

namespace plovit::cadastre {

namespace {

QString DocModelsKey(int index) { return QStringLiteral("FileIndex") + QString::number(index); }

struct TDocModelsDef {
  char key;
  const char* file;
  const char* folder;
};

const TDocModelsDef kDocModelsDefs[] = {
    {'a', "../0 - Coperta.rtf", ""},
    {'b', "1 - Cerere de receptie si inscriere.rtf", ""},
    {'c', "1 - Cerere incepere sau receptie lucrare.rtf", ""},
    {'d', "2 - Declaratie identificare imobil.rtf", ""},
    {'e', "2 - Memoriu tehnic.rtf", ""},
    {'f', "3 - Memoriu tehnic.rtf", ""},
    {'g', "Cerere solicitare informatii.rtf", "Info"},
    {'h', "../1 - Proces verbal primire documente.rtf", "PV"},
    {'i', "../2 - Proces verbal restituire documente.rtf", "PV"},
    {'j', "../3 - Proces verbal predare documentatie.rtf", "PV"},
    {'k', "../4 - Proces verbal de trasare.rtf", "PV"},
    {'l', "../5 - Proces verbal de vecinatate.rtf", "PV"},
    {'m', "../Contract prestari servicii.rtf", "Acte"},
    {'n', "../Cerere certificat de urbanism.rtf", "CU"},
    {'o', "../Cerere emitere acte primarie.rtf", "CU"},
};

TLstFileModel DocModelsOf(const char* keys) {
  TLstFileModel lst;
  for (const char* k = keys; *k; ++k)
    for (const TDocModelsDef& d : kDocModelsDefs)
      if (d.key == *k) {
        TItemFileModel it;
        it.FileName = QString::fromLatin1(d.file);
        it.Folder = QString::fromLatin1(d.folder);
        it.Format = QStringLiteral("NUME_MODEL (TOT_NUME_FIS)");
        it.Save = QStringLiteral("Da");
        lst.push_back(it);
      }
  return lst;
}

TLstFileModel DocModelsReadSection(const TIniFis& ini, const QString& section) {
  TLstFileModel lst;
  const int count = ini.ReadInteger(section, QStringLiteral("CountFiles"), 0);
  for (int i = 0; i < count && i < 10000; ++i) {
    TItemFileModel it;
    it.LoadFromIniFis(ini, section, QString(), i);
    lst.push_back(it);
  }
  return lst;
}

QString DocModelsUpperName(const QString& fileName) {
  QString n = fileName;
  n.replace(u'\\', u'/');
  return QString::fromLatin1(UnicodeToAscii(QFileInfo(n).completeBaseName())).toUpper();
}

}  // namespace

void TItemFileModel::SetValuesFromString(const QString& str, QChar sep) {
  const QStringList parts = str.split(sep);
  FileName = parts.value(0).trimmed();
  Folder = parts.value(1).trimmed();
  Format = parts.value(2).trimmed();
  Save = parts.value(3).trimmed();
  if (Save != QLatin1String("Nu")) Save = QStringLiteral("Da");
}

void TItemFileModel::LoadFromIniFis(const TIniFis& ini, const QString& section, const QString& sid, int index) {
  SetValuesFromString(ini.ReadString(section + sid, DocModelsKey(index), QString()), QChar(kFileModelSep));
}

void TItemFileModel::LoadFromIniFis(const TIniFis& ini, const QString& section, int8_t sid, int index) {
  LoadFromIniFis(ini, section, QString::number(sid), index);
}

void TItemFileModel::SaveToIniFis(TIniFis& ini, const QString& section, const QString& sid, int index,
                                  const QString& defPath) const {
  QString name = FileName.trimmed();
  if (!defPath.isEmpty() && !name.isEmpty()) {
    const QString base = QDir::cleanPath(QString(defPath).replace(u'\\', u'/'));
    const QString full = QDir::cleanPath(QString(name).replace(u'\\', u'/'));
    if (full.startsWith(base + u'/') && QFileInfo(full).isAbsolute()) name = full.mid(base.size() + 1);
  }
  const QChar sep(kFileModelSep);
  ini.WriteString(section + sid, DocModelsKey(index), name + sep + Folder.trimmed() + sep + Format + sep + Save);
}

void TItemFileModel::SaveToIniFis(TIniFis& ini, const QString& section, int8_t sid, int index,
                                  const QString& defPath) const {
  SaveToIniFis(ini, section, QString::number(sid), index, defPath);
}

const std::array<QString, kOperModelCount>& OperModelFolders() {
  static const std::array<QString, kOperModelCount> folders = {
      QString(),
      QStringLiteral("Actualizare date imobil"),
      QStringLiteral("Actualizare date UI"),
      QStringLiteral("Alipire imobile"),
      QStringLiteral("Alipire Dezlipire UI"),
      QStringLiteral("Apartamentare"),
      QStringLiteral("Dezmembrare imobil"),
      QStringLiteral("Prima inregistrare imobil"),
      QStringLiteral("Prima inregistrare UI"),
      QStringLiteral("Reapartamentare"),
      QStringLiteral("Receptie tehnica"),
      QStringLiteral("Receptie tehnica expertiza judiciara"),
      QStringLiteral("Rectificare hotar"),
      QStringLiteral("Rectificare"),
      QStringLiteral("Receptie PAD pentru scriere TP"),
      QStringLiteral("Cadastru general")};
  return folders;
}

QString OperModelFolder(int operType) {
  return operType >= 0 && operType + 1 < kOperModelCount ? OperModelFolders()[size_t(operType + 1)] : QString();
}

TLstFileModel DefaultModelList(int operType) {
  switch (operType) {
    case 1:
    case 3:
    case 7:
      return DocModelsOf("abdfhijm");
    case 4:
    case 8:
      return DocModelsOf("abdfhijmno");
    case 2:
    case 5:
      return DocModelsOf("abdfghijkmno");
    case 0:
    case 6:
    case 11:
    case 12:
      return DocModelsOf("abdfghijklmno");
    case 9:
      return DocModelsOf("acehijm");
    case 13:
      return DocModelsOf("aceghijklmno");
    default:
      return {};
  }
}

TLstFileModel DefaultParcelPlanModelList() {
  struct TDef {
    const char* file;
    const char* folder;
  };
  static const TDef kDefs[] = {
      {"1 - Cerere de receptie si inscriere.rtf", "Doc"},
      {"2 - Memoriu tehnic.rtf", "Doc"},
      {"Cerere solicitare informatii plan parcelar.rtf", "Doc"},
      {"Adeverinta afisare plan parcelar.rtf", "Adv"},
      {"Adeverinta receptie plan parcelar.rtf", "Adv"},
      {"Adeverinta certificare destinatii si categorii.rtf", "Adv"},
  };
  TLstFileModel lst;
  for (const TDef& d : kDefs) {
    TItemFileModel it;
    it.FileName = QString::fromLatin1(d.file);
    it.Folder = QString::fromLatin1(d.folder);
    it.Format = QStringLiteral("NUME_MODEL (TOT_TARLA_FIS)");
    it.Save = QStringLiteral("Da");
    lst.push_back(it);
  }
  return lst;
}

TLstFileModel ReadModelFilesSection(const TIniFis& ini, const QString& section, int operType, bool saveCerInfo,
                                    bool saveVecPV, bool saveCerCU, bool saveCerEA) {
  const QString sec = section + QString::number(operType);
  TLstFileModel lst = ini.SectionExists(sec) ? DocModelsReadSection(ini, sec) : DefaultModelList(operType);
  for (TItemFileModel& it : lst) {
    const QString n = DocModelsUpperName(it.FileName);
    if ((!saveCerInfo && n.contains(QLatin1String("INFORMATII"))) ||
        (!saveVecPV && n.contains(QLatin1String("VECINATATE"))) ||
        (!saveCerCU && n.contains(QLatin1String("URBANISM"))) ||
        (!saveCerEA && n.contains(QLatin1String("PRIMARIE"))))
      it.Save = QStringLiteral("Nu");
  }
  return lst;
}

TLstFileModel ReadFileModelList(const TIniFis& ini, const QString& section) {
  return ini.SectionExists(section) ? DocModelsReadSection(ini, section) : DefaultParcelPlanModelList();
}

void WriteFileModelList(TIniFis& ini, const QString& section, const QString& sid, const TLstFileModel& lst,
                        const QString& defPath) {
  const QString sec = section + sid;
  const int old = ini.ReadInteger(sec, QStringLiteral("CountFiles"), 0);
  for (int i = int(lst.size()); i < old; ++i) ini.DeleteKey(sec, DocModelsKey(i));
  ini.WriteInteger(sec, QStringLiteral("CountFiles"), int(lst.size()));
  for (size_t i = 0; i < lst.size(); ++i) lst[i].SaveToIniFis(ini, section, sid, int(i), defPath);
}

QString ModelFilePath(const QString& modelsFolder, const QString& fileName) {
  QString name = fileName.trimmed();
  name.replace(u'\\', u'/');
  // "C:/..." names a drive: the path is absolute as it stands.
  const bool drive = name.size() >= 2 && name[1] == u':' && name[0].isLetter();
  if (drive || QDir::isAbsolutePath(name)) return QDir::cleanPath(name);
  QString folder = modelsFolder;
  folder.replace(u'\\', u'/');
  return QDir::cleanPath(QDir(folder).filePath(name));
}

}  // namespace plovit::cadastre
