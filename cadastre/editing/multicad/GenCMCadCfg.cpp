#include "GenCMCadCfg.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <cstdio>

#include "ConstGen.h"
#include "FisLay.h"
#include "InfoSuplLucr.h"

namespace plovit::cadastre::editing {

namespace {

// The sheet page of plans ("PrnPaperPlan") of a configuration set from a page record.
void SetCfgPlanPaperCM(frame::TPlovCfgFile& cfg, const TPrnPaper& p) {
  const char* rec = "CfgPlanse";
  const auto f = [](const char* name) { return QByteArray(name) + " of PrnPaperPlan"; };
  cfg.SetText(rec, f("PrinterName").constData(), p.PrinterName);
  cfg.SetInt(rec, f("PaperSource").constData(), p.PaperSource);
  cfg.SetInt(rec, f("Orientation").constData(), p.Orientation);
  cfg.SetText(rec, f("PaperName").constData(), p.PaperName);
  cfg.SetText(rec, f("PrintArea").constData(), p.PrintArea);
  cfg.SetReal(rec, f("WpagInch").constData(), p.WpagInch);
  cfg.SetReal(rec, f("HpagInch").constData(), p.HpagInch);
  cfg.SetReal(rec, f("MgPrinStgInch").constData(), p.MgPrinStgInch);
  cfg.SetReal(rec, f("MgPrinDreInch").constData(), p.MgPrinDreInch);
  cfg.SetReal(rec, f("MgPrinSusInch").constData(), p.MgPrinSusInch);
  cfg.SetReal(rec, f("MgPrinJosInch").constData(), p.MgPrinJosInch);
  cfg.SetReal(rec, f("MgChenStg").constData(), p.MgChenStg);
  cfg.SetReal(rec, f("MgChenDre").constData(), p.MgChenDre);
  cfg.SetReal(rec, f("MgChenSus").constData(), p.MgChenSus);
  cfg.SetReal(rec, f("MgChenJos").constData(), p.MgChenJos);
  cfg.SetReal(rec, f("GrChen").constData(), p.GrChen);
  cfg.SetReal(rec, f("CorAreaInch").constData(), p.CorAreaInch);
}

// A read again goes to the file only with the loaded flag cleared.
void ReadCfgAgainCM(frame::TPlovCfgFile& cfg, const QString& cfgName) {
  cfg.SetCfgLoaded(false);
  cfg.ReadCfgFromFile(cfgName);
}

}  // namespace

bool SetCadCfgForRow(frame::TPlovCfgFile& batch, const frame::TPlovCfgFile& editor, const QString& cfgName,
                     const TInfoSuplLucr& info, const std::function<bool()>& cadSavesCfg,
                     const std::function<bool()>& cadLoadsCfg) {
  const double scale = info.HasScaraPAD() ? info.ScaraPAD : editor.Real("CfgPlan", "scpl");
  const TPrnPaper paper = info.GetPrnPaper(editor.Paper("PrnPaperPlan"));
  const auto put = [&] {
    batch.SetReal("CfgPlan", "scpl", scale);
    SetCfgPlanPaperCM(batch, paper);
    return batch.WriteCfgToFile(cfgName);
  };
  if (!put()) return false;
  if (cadSavesCfg()) ReadCfgAgainCM(batch, cfgName);
  // What the CAD uses now against what the row needs (its own scale, else the editor's).
  if (std::fabs(scale - batch.Real("CfgPlan", "scpl")) <= 1e-8 && paper.IsEqualWith(batch.Paper("PrnPaperPlan")))
    return false;
  if (!put()) return false;
  if (!cadLoadsCfg()) return false;
  ReadCfgAgainCM(batch, cfgName);
  return true;
}

bool SetCadCfgForPit(frame::TPlovCfgFile& batch, bool& cadCfgSaved, const QString& cfgName,
                     const std::function<void(frame::TPlovCfgFile& batch)>& onSaved,
                     const std::function<bool()>& cadSavesCfg, const std::function<bool()>& cadLoadsCfg) {
  if (!cadCfgSaved && cadSavesCfg()) {
    ReadCfgAgainCM(batch, cfgName);
    if (onSaved) onSaved(batch);
    cadCfgSaved = true;
  }
  if (!batch.WriteCfgToFile(cfgName)) return false;
  if (!cadLoadsCfg()) return false;
  ReadCfgAgainCM(batch, cfgName);
  return true;
}

TCMBatchCfg::TCMBatchCfg(const QString& caleProg, const QString& cfgName)
    : caleProg_(caleProg), cfgName_(cfgName), editor_(caleProg), batch_(caleProg) {
  if (QFileInfo::exists(cfgName_)) editor_.ReadCfgFromFile(cfgName_);
}

void TCMBatchCfg::Begin() {
  shared_ = QFileInfo::exists(cfgName_);
  scale_ = shared_ ? frame::ReadCfgPlanScale(cfgName_) : 0;
  batch_.CopyFrom(editor_);
  cadCfgSaved_ = false;
}

void TCMBatchCfg::TakeBatchFromFile() {
  if (!QFileInfo::exists(cfgName_)) return;
  shared_ = true;
  batch_.ReadCfgFromFile(cfgName_);
  for (const frame::CfgField& f : frame::CfgFields())
    if (qstrcmp(f.record, "CfgSupr") == 0) {
      batch_.SetReal(f.record, f.field, editor_.Real(f.record, f.field));
      batch_.SetText(f.record, f.field, editor_.Text(f.record, f.field));
    }
  if (!batch_.dfLay.isEmpty())
    LoadLayFile(QDir::isAbsolutePath(batch_.dfLay) ? batch_.dfLay : QDir(caleProg_).filePath(batch_.dfLay));
  // The file now holds the model: the editor's configuration is written back at the end.
  written_ = true;
}

void TCMBatchCfg::ForPadRow(const TInfoSuplLucr& info, const std::function<bool()>& cadSavesCfg,
                            const std::function<bool()>& cadLoadsCfg) {
  if (!shared_) return;
  SetCadCfgForRow(batch_, editor_, cfgName_, info, cadSavesCfg, cadLoadsCfg);
  written_ = true;
}

void TCMBatchCfg::ForPitDrawing(const std::function<bool()>& cadSavesCfg, const std::function<bool()>& cadLoadsCfg) {
  if (!QFileInfo::exists(cfgName_)) return;
  // What the CAD saved, with the editor's area settings and layer file kept.
  const auto keepArea = [this](frame::TPlovCfgFile& b) {
    for (const char* f : {"Htxt", "Wtxt"}) b.SetReal("CfgSupr", f, editor_.Real("CfgSupr", f));
    b.SetText("CfgSupr", "Font", editor_.Text("CfgSupr", "Font"));
    if (!b.dfLay.isEmpty()) LoadLayFile(QDir::isAbsolutePath(b.dfLay) ? b.dfLay : QDir(caleProg_).filePath(b.dfLay));
  };
  SetCadCfgForPit(batch_, cadCfgSaved_, cfgName_, keepArea, cadSavesCfg, cadLoadsCfg);
  written_ = true;
}

bool TCMBatchCfg::Restore(const TCMTextFn& text, const std::function<void(const QString& line)>& line) const {
  if (!written_ || editor_.WriteCfgToFile(cfgName_)) return true;
  const QString why =
      text(8449, "Configurarea \"%1\" nu a putut fi rescrisă.").arg(QDir::toNativeSeparators(cfgName_));
  line(QStringLiteral("     ") + why);
  std::fprintf(stderr, "%s\n", qPrintable(why));
  return false;
}

TCMDrawCfg::TCMDrawCfg(const QString& caleProg, const QString& cfgName)
    : CaleProg(caleProg), CfgName(cfgName), HasCfg(QFileInfo::exists(cfgName)), Cfg(caleProg) {
  if (HasCfg) Cfg.ReadCfgFromFile(CfgName);
}

void TCMDrawCfg::Read() {
  if (!HasCfg) return;
  Cfg.SetCfgLoaded(false);
  Cfg.ReadCfgFromFile(CfgName);
}

double TCMDrawCfg::PlanScale() const {
  return HasCfg ? frame::ReadCfgPlanScale(CfgName) : Cfg.Real("CfgPlan", "scpl");
}

TPrnPaper TCMDrawCfg::SheetPaper() const {
  return HasCfg ? frame::ReadCfgSheetPaper(CfgName) : Cfg.Paper("PrnPaperPlan");
}

TCMPadCadCfg TCMDrawCfg::PadCadCfg() const {
  TCMPadCadCfg c;
  c.Scale = PlanScale();
  c.Paper = SheetPaper();
  const QString& blocks = Cfg.caleBlk;
  c.NordDir = blocks.isEmpty() || QDir::isAbsolutePath(blocks) ? blocks : QDir(CaleProg).filePath(blocks);
  c.LayFile = Cfg.dfLay;
  for (const char* k : {"TineLay1", "TineLay2", "TineLay3", "TineLay4", "TineLay5"}) c.LayersDxf << Cfg.Text("CfgFile", k);
  c.ExpVerDxf = Cfg.Text("CfgFile", "ExpVerDxf");
  return c;
}

}  // namespace plovit::cadastre::editing
