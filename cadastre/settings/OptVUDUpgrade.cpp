#include "OptVUDUpgrade.h"

#include <QFileInfo>
#include <QStringList>

#include "FctStr.h"
#include "MyIniFis.h"

namespace plovit::cadastre {

namespace {

// Sections erased from the options file; a name ending with "#" stands for
// its numbered sections.
const char* const kOptSections[] = {
    "GridFile#", "GridFileModels#", "GridFileMds#", "GridFileModel#", "GridPropsProcVerb", "GridTexteProcVerb",
    "CfgTab1Anx2", "CfgTab1Anx2V2", "CfgTab1UIAnx2", "CfgTabFC1Anx2", "CfgTabFC2Anx2", "CfgTab2Anx2",
    "CfgTab3Anx2", "CfgTab45Anx2", "FormInfoSuplim setting", "GridAtrib", "GridAtributes", "GridDocAtrib",
    "GridAtribDoc", "GridDocAtributes", "GridAtributesDoc", "GridTipAtrib", "GridAtribType", "GridTypeAtrib",
    "GridFileProg", "GridFileDxfPdf", "GridFilePdfProcVerb", "GridPropsPAD", "GridPropsAnxPAD", "GridTextePAD",
    "GridTextePlnsRel", "GridPropsProcVerbVec", "GridTexteProcVerbVec", "GridFontsProcVerb", "VUD RL options",
    "VUD RG options", "VUD LR options", "FormMakeMentConstr setting", "GridFileGenProg", "GridFileProgGen",
    "PrnPaperAnx", "GridTypesAtrib", "GridAttribType", "GridAttributesType", "GridTexteAnxPAD",
    "GridFileDocModels", "FormCfgDrawPAD setting", "FormCfgDrawPIT setting", "GridFileDxfPdfPAD",
    "GridFilePrgGen", "GridPropDimAnxPAD", "CfgTabNrCadAtribTP", "GridAttribsType", "GridFilesDocsModelsPP",
    "GridAttrType", "GridAttrTypes", "GridFiltreAutAct", "AlteFiltreAutAct", "GridAttribTypes",
    "GridTextAttribTypes", "GridFilesDocsModelPP", "GridFilesDocsModels_PP", "GridFilesModelsPP", "CfgTab3Anx4",
    "AlteFiltruAutAct", "GridAttribTextTypes", "GridUI"};

// Keys deleted from the options file.
const char* const kOptKeys[][2] = {
    {"VUD TP options", "TextNumeAnx"},        {"VUD SC options", "ComplObsTitDef"},
    {"FormSelImg setting", "SelGrfType"},     {"VUD NP options", "TipPoz"},
    {"VUD CM options", "EvitSminInfoSupl"},   {"VUD CM options", "SminInfoSupl"},
    {"VUD SC options", "EvitSminInfoSupl"},   {"VUD SC options", "SminInfoSupl"},
    {"FormReplaceDeed setting", "SortAut"},   {"FormDeleteDeed setting", "SortAut"}};

// Keys deleted from "VUD options".
const char* const kVudOptionKeys[] = {
    "Footnote", "AlignPAD", "EvitDrawCj", "DrawChen", "AvoidSacte0", "AddSerNrAut", "AddSerNrAutPlnsRel",
    "NrAnexaPlnsRel", "TitluLinPlnsRel", "NrAnexaProcVerb", "TitluLinProcVerb", "EvitDrawCjProcVerb",
    "ProcMinDesProcVerb", "FactMinTextProcVerb", "DrawChenProcVerb", "DrawNordProcVerb", "NrJob", "NoDecArea",
    "NoDecUI", "FootnoteGDPR", "SpLibTabSup", "PozSpTabSup", "LayTeren", "LayCladiri", "LayCarPAD", "CulTeren",
    "CulCladiri", "CulCarPAD"};

// Numbered keys deleted from "GridFilesGenProg": each base name with 0 to 13.
const char* const kNumberedBases[] = {"NrAnexa", "TitluLin1", "TitluLin2", "TitluLin2CU"};

// Sections erased from the settings file (their former names).
const char* const kIniSections[] = {
    "FormRozIRI setting", "FormInfoSupl setting", "InstallIsRomanian", "FormCfgDrawPAD setting",
    "FormCfgDrawPIT setting", "FormFindDBTWN setting", "FormFindDBTSC setting",
    "FormLstReg setting", "FormIntDeed setting", "FormLstContest setting"};
const char* const kIniKeys[][2] = {{"FormCfgPlov setting", "GroupBoxGridDB"},
                                   {"FormCfgPlov setting", "GroupBoxDescription"}};

QString L(const char* s) { return QString::fromLatin1(s); }

}  // namespace

void UpgradeFilterAutActIni(TIniFis& ini, const QString& oldSection) {
  if (!ini.SectionExists(oldSection)) return;
  const QString target = QStringLiteral("GridFilterAutAct");
  ini.EraseSection(target);
  const QString sep = QStringLiteral("\u2022");
  const int count = ini.ReadInteger(oldSection, QStringLiteral("Count"), 0);
  for (int i = 1; i <= count; ++i) {
    const QString key = QStringLiteral("Row") + QString::number(i);
    const QStringList f = Unquote(ini.ReadString(oldSection, key, QString())).split(sep);
    int kind = 0;
    if (f.size() < 3 || !TryStrToInt(f[2].trimmed(), kind)) continue;
    ini.WriteStringGhili(target, key, f[2] + sep + f[0] + sep + f[1]);
  }
  for (int i = 1; i <= 8; ++i) {
    const QString key = QStringLiteral("Count") + QString::number(i);
    if (ini.ValueExists(oldSection, key)) ini.WriteString(target, key, ini.ReadString(oldSection, key, QString()));
  }
  if (ini.ValueExists(oldSection, QStringLiteral("Count")))
    ini.WriteString(target, QStringLiteral("Count"), ini.ReadString(oldSection, QStringLiteral("Count"), QString()));
  ini.EraseSection(oldSection);
}

void UpgradeOptVUDFile(const QString& optionsFile, const QString& iniFileName, int version) {
  // A failure in the options file ends the upgrade there: the settings file
  // is then left as it was.
  try {
  if (QFileInfo(optionsFile).isFile()) {
    TIniFis opt(optionsFile, false);
    if (!opt.MemoryOnly()) {
      opt.WriteInteger(QStringLiteral("VUD options"), QStringLiteral("Version"), version);
      for (const char* s : kOptSections) {
        const QString name = L(s);
        if (name.endsWith(QLatin1Char('#'))) {
          QStringList found;
          opt.GetSectionsLike(name, found);
          for (const QString& f : found) opt.EraseSection(f);
        } else {
          opt.EraseSection(name);
        }
      }
      for (const auto& k : kOptKeys) opt.DeleteKey(L(k[0]), L(k[1]));
      for (const char* k : kVudOptionKeys) opt.DeleteKey(QStringLiteral("VUD options"), L(k));
      for (const char* base : kNumberedBases)
        for (int i = 0; i <= 13; ++i) opt.DeleteKey(QStringLiteral("GridFilesGenProg"), L(base) + QString::number(i));
      UpgradeFilterAutActIni(opt, QStringLiteral("GridFiltruAutAct"));
    }
  }
  if (QFileInfo(iniFileName).isFile()) {
    TIniFis ini(iniFileName, false);
    if (!ini.MemoryOnly()) {
      for (const char* s : kIniSections) ini.EraseSection(L(s));
      for (const auto& k : kIniKeys) ini.DeleteKey(L(k[0]), L(k[1]));
    }
  }
  } catch (...) {
  }
}

}  // namespace plovit::cadastre
