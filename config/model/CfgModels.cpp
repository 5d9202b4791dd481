#include "CfgModels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FctStr.h"
#include "FisLay.h"
#include "FisUtil.h"
#include "PlovCfgFile.h"
#include "SafeSave.h"

namespace plovit::config {

namespace {

QString WithSlash(const QString& d) { return d.isEmpty() || d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/'); }

// The model path with another extension (".cod" …).
QString Companion(const QString& model, const QString& ext) {
  const QFileInfo fi(model);
  return fi.path() + QLatin1Char('/') + fi.completeBaseName() + ext;
}

QString ShapeExt(const QString& dfShp) {
  const QString suffix = QFileInfo(TrimBlanks(dfShp)).suffix().toLower();
  return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

// Copies source onto target beside and rename (the safe save), so an existing
// target is replaced whole or left as it was.
QString CopyOnto(const QString& source, const QString& target) {
  QFile f(source);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("%1 cannot be read").arg(source);
  const TSaveResult r = SaveFileSafely(target, f.readAll());
  return r.Ok() ? QString() : r.Reason;
}

// The four file fields of a configuration.
struct TFileFields {
  QString* field[4];
  QString ext[4];
};
TFileFields FieldsOf(frame::TPlovCfgFile& cfg) {
  return {{&cfg.dfCod, &cfg.dfLay, &cfg.dfLin, &cfg.dfShp},
          {QStringLiteral(".cod"), QStringLiteral(".lay"), QStringLiteral(".lin"), ShapeExt(cfg.dfShp)}};
}

// The companions of a model read onto the files its configuration names;
// names leading outside the program folder take back the names of before.
void CopyCompanions(const QString& caleProg, const QString& model, frame::TPlovCfgFile& cfg,
                    const QString before[4], TCfgModelResult& res, TCfgWork* work) {
  TFileFields f = FieldsOf(cfg);
  for (int i = 0; i < 4; ++i) {
    QString& name = *f.field[i];
    if (TrimBlanks(name).isEmpty()) continue;
    if (!IsInsideProgramFolder(caleProg, name)) {
      res.Refused << name;
      name = before[i];
      continue;
    }
    if (f.ext[i].isEmpty()) continue;
    const QString source = Companion(model, f.ext[i]);
    if (!QFileInfo(source).isFile()) continue;
    const QString target = PrependIfNoDrive(caleProg, TrimBlanks(name));
    if (work) work->KeepForCancel(target);
    const QString why = CopyOnto(source, target);
    if (!why.isEmpty()) res.Failed << why;
  }
}

}  // namespace

QString CfgModelFileName(TCfgModelItem item) {
  switch (item) {
    case TCfgModelItem::Cadastre: return QStringLiteral("ModelCadastre.cfg");
    case TCfgModelItem::Map: return QStringLiteral("ModelMap.cfg");
    case TCfgModelItem::Roads: return QStringLiteral("ModelRoads.cfg");
    case TCfgModelItem::Hvl: return QStringLiteral("ModelHVL.cfg");
    case TCfgModelItem::Default: return QStringLiteral("ModelDefault.cfg");
    default: return {};
  }
}

QString CfgModelsFolder(const QString& caleProg) {
  const QString prog = WithSlash(caleProg);
  const QString sub = prog + QStringLiteral("Configurations/");
  return QFileInfo(sub).isDir() ? sub : prog;
}

bool IsInsideProgramFolder(const QString& caleProg, const QString& name) {
  const QString trimmed = TrimBlanks(name);
  if (trimmed.isEmpty() || caleProg.isEmpty()) return false;
  const QString progClean = QDir::cleanPath(QFileInfo(caleProg).absoluteFilePath());
  const QString full = QDir::cleanPath(QFileInfo(PrependIfNoDrive(WithSlash(caleProg), trimmed)).absoluteFilePath());
  if (!full.startsWith(progClean + QLatin1Char('/'))) return false;
  // Links: the nearest existing folder of the target, followed, stays inside.
  const QString progReal = QFileInfo(progClean).canonicalFilePath();
  QFileInfo target(full);
  if (target.isSymLink()) {
    const QString real = target.canonicalFilePath();
    if (real.isEmpty() || !real.startsWith(progReal + QLatin1Char('/'))) return false;
  }
  const QString dir = QFileInfo(NearestExistingDir(QFileInfo(full).path())).canonicalFilePath();
  return !dir.isEmpty() && (dir == progReal || dir.startsWith(progReal + QLatin1Char('/')));
}

TCfgModelResult LoadCfgModel(TCfgWork& work, const QString& modelFile) {
  TCfgModelResult res;
  if (!QFileInfo(modelFile).isFile()) {
    res.Msg = kMsgModelMissing;
    res.Added = QFileInfo(modelFile).fileName();
    return res;
  }
  frame::TPlovCfgFile& cfg = work.Cfg();
  const QString before[4] = {cfg.dfCod, cfg.dfLay, cfg.dfLin, cfg.dfShp};
  cfg.SetCfgLoaded(false);
  cfg.ReadCfgFromFile(modelFile, true);
  CopyCompanions(work.CaleProg(), modelFile, cfg, before, res, &work);
  LayTableLoaded() = false;
  work.LoadPagesFromCfg();
  res.Ok = true;
  return res;
}

TCfgModelResult SaveCfgModel(TCfgWork& work, const QString& modelFile) {
  TCfgModelResult res;
  if (!work.StorePagesToCfg(&res.Fault)) {
    res.Msg = res.Fault.Msg;
    res.Added = res.Fault.Added;
    return res;
  }
  TSaveResult saved;
  if (!work.Cfg().WriteCfgToFile(modelFile, &saved)) {
    res.Failed << saved.Reason;
    return res;
  }
  frame::TPlovCfgFile& cfg = work.Cfg();
  const QString& prog = work.CaleProg();
  const auto source = [&](const QString& name) {
    const QString t = TrimBlanks(name);
    return t.isEmpty() ? QString() : PrependIfNoDrive(prog, t);
  };
  const QString cod = source(cfg.dfCod), lay = source(cfg.dfLay), lin = source(cfg.dfLin), shp = source(cfg.dfShp);
  if (!cod.isEmpty() && QFileInfo(cod).isFile())
    if (const QString why = CopyOnto(cod, Companion(modelFile, QStringLiteral(".cod"))); !why.isEmpty()) res.Failed << why;
  if (!lay.isEmpty() && QFileInfo(lay).isFile()) {
    work.StorePointLayersGrid();
    if (!SaveLayFile(Companion(modelFile, QStringLiteral(".lay"))))
      res.Failed << Companion(modelFile, QStringLiteral(".lay"));
  }
  if (!lin.isEmpty() && QFileInfo(lin).isFile())
    if (const QString why = CopyOnto(lin, Companion(modelFile, QStringLiteral(".lin"))); !why.isEmpty()) res.Failed << why;
  if (!shp.isEmpty() && QFileInfo(shp).isFile() && !ShapeExt(cfg.dfShp).isEmpty())
    if (const QString why = CopyOnto(shp, Companion(modelFile, ShapeExt(cfg.dfShp))); !why.isEmpty()) res.Failed << why;
  res.Ok = res.Failed.isEmpty();
  return res;
}

void LoadCfgDefaults(TCfgWork& work, bool defaultLayers, const QString& programName, const QString& langFile) {
  frame::TPlovCfgFile& cfg = work.Cfg();
  const double scale = work.Num("EditRealScara");
  cfg.InitValCfg();
  if (scale > 0) cfg.SetReal("CfgPlan", "scpl", scale);
  const TPrnPaper& p = work.PaperPlan();
  const auto field = [](const char* name) { return QByteArray(name) + " of PrnPaperPlan"; };
  cfg.SetText("CfgPlanse", field("PrinterName").constData(), p.PrinterName);
  cfg.SetText("CfgPlanse", field("PaperName").constData(), p.PaperName);
  cfg.SetInt("CfgPlanse", field("Orientation").constData(), p.Orientation);
  cfg.SetReal("CfgPlanse", field("WpagInch").constData(), p.WpagInch);
  cfg.SetReal("CfgPlanse", field("HpagInch").constData(), p.HpagInch);
  cfg.SetReal("CfgPlanse", field("MgPrinStgInch").constData(), p.MgPrinStgInch);
  cfg.SetReal("CfgPlanse", field("MgPrinDreInch").constData(), p.MgPrinDreInch);
  cfg.SetReal("CfgPlanse", field("MgPrinSusInch").constData(), p.MgPrinSusInch);
  cfg.SetReal("CfgPlanse", field("MgPrinJosInch").constData(), p.MgPrinJosInch);
  cfg.SetReal("CfgPlanse", field("CorAreaInch").constData(), 0.01965);
  const frame::TCfgLangDefaults& d = frame::CfgLangDefaults();
  cfg.SetText("CfgPlanse", "BlocCartus", d.CartoucheBlock);
  const QChar place = d.CartouchePlace;
  cfg.SetInt("CfgPlanse", "PozInsCartus", place.isDigit() && place.digitValue() <= 7 ? place.digitValue() : 4);
  cfg.SetText("CfgPlanse", "AtribNoPlan", QStringLiteral("NO_PLAN"));
  cfg.SetText("CfgPlanse", "AtribScPlan", d.ScaleAttribute);
  cfg.SetText("CfgPlanse", "BlkAtribObj", d.ObjectAttributeBlock);
  if (defaultLayers) {
    const QString lay = work.CaleProg() + programName + QStringLiteral(".lay");
    cfg.dfLay = lay;
    // The program's own layer file is rewritten at once: Cancel gives it back.
    work.KeepForCancel(lay);
    if (!langFile.isEmpty()) CopyLayFile(langFile, lay, 1174, 14);
    cfg.dfLay = DelPathPrefix(work.CaleProg(), lay);
  }
  work.LoadPagesFromCfg();
}

TCfgModelResult ApplyCfgModel(const QString& caleProg, const QString& modelFile, const QString& cfgFile) {
  TCfgModelResult res;
  if (!QFileInfo(modelFile).isFile()) return res;
  frame::TPlovCfgFile cfg(caleProg);
  cfg.ReadCfgFromFile(modelFile, true);
  // A name refused keeps the program's configured one.
  frame::TPlovCfgFile current(caleProg);
  if (QFileInfo(cfgFile).isFile()) current.ReadCfgFromFile(cfgFile, true);
  const QString before[4] = {current.dfCod, current.dfLay, current.dfLin, current.dfShp};
  CopyCompanions(WithSlash(caleProg), modelFile, cfg, before, res, nullptr);
  TSaveResult saved;
  if (!cfg.WriteCfgToFile(cfgFile, &saved)) {
    res.Failed << saved.Reason;
    return res;
  }
  res.Ok = true;
  return res;
}

}  // namespace plovit::config
