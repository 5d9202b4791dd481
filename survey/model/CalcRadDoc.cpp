#include "CalcRadDoc.h"

#include "FctConv.h"
#include "FctStr.h"
#include "FisCod.h"
#include "FisCoo.h"
#include "MasTexts.h"
#include "MyIniFis.h"
#include "UtilStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace plovit::survey {

// ---------------------------------------------------------------- names

QString RadJobFileName(TRadMode mode, const QString& param, const QString& extRad) {
  const QString p = param.trimmed();
  if (p.isEmpty()) return {};
  QString full = QDir::cleanPath(QFileInfo(p).absoluteFilePath());
  if (mode == TRadMode::Cad) {
    const QString ext = RadExtension(extRad, QStringLiteral(".rad"));
    const QFileInfo fi(full);
    const QString suffix = fi.suffix();
    if (!suffix.isEmpty()) full.chop(suffix.size() + 1);
    full += ext;
  }
  return full;
}

QString RadJobBaseName(const QString& jobFile) {
  if (jobFile.isEmpty()) return {};
  return QFileInfo(jobFile).completeBaseName();
}

QString RadProposedMasName(const QString& jobFile) { return RadJobBaseName(jobFile); }

QString RadProposedStnName(const QString& jobFile, const QString& codSt) {
  if (jobFile.isEmpty()) return {};
  const QString c = codSt.trimmed();
  return RadJobBaseName(jobFile) + (c.isEmpty() ? QStringLiteral(" (Stn)") : QStringLiteral(" (") + c + u')');
}

QString RadProposedRadName(const QString& jobFile) { return RadJobBaseName(jobFile); }

QString RadExtension(const QString& ext, const QString& fallback) {
  QString e = ext.trimmed();
  if (e.isEmpty() || e == u"." || e.contains(u'*')) e = fallback;
  if (!e.startsWith(u'.')) e.prepend(u'.');
  return e;
}

QString RadFilterSuffix(const QString& filter) {
  const qsizetype open = filter.lastIndexOf(u'('), close = filter.lastIndexOf(u')');
  if (open < 0 || close < open) return {};
  const QString pattern = filter.mid(open + 1, close - open - 1).trimmed();
  if (!pattern.startsWith(QLatin1String("*.")) || pattern.contains(u' ')) return {};
  const QString suffix = pattern.mid(2);
  if (suffix.isEmpty() || suffix.contains(u'*') || suffix.contains(u'?')) return {};
  return suffix;
}

QString RadReportFileName(const QString& jobFile) {
  if (jobFile.isEmpty()) return {};
  const QFileInfo fi(jobFile);
  return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".tmp"));
}

TTipFisMas RadKindByExt(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toUpper();
  if (ext == u"DC1") return tfmPentaxDC1;
  if (ext == u"RAW") return tfmNikonRaw;
  if (ext == u"GTS") return tfmTopconGts;
  if (ext == u"SDR") return tfmSokkiaSdr;
  if (ext == u"GDM") return tfmGeodimeterGdm;
  if (ext == u"GSI") return tfmLeicaGsi;
  if (ext == u"REC") return tfmZeissRec;
  if (ext == u"DAT") return tfmZeissDat;
  return tfmPlovit;
}

TTipFisMas RadImportKind(int filterIdx, const QString& fileName) {
  if (filterIdx == 1) return RadKindByExt(fileName);
  if (filterIdx >= 3 && filterIdx <= 10) return TTipFisMas(filterIdx - 2);
  return tfmPlovit;
}

int RadCooOpenType(int filterIdx) {
  switch (filterIdx) {
    case 1:
    case 2: return kTipBlank;
    case 3: return kTipCsv;
    case 4: return kTipTab;
    case 5: return kTipXml;
    default: return filterIdx >= 6 ? filterIdx - 6 : kTipBlank;
  }
}

int RadCooSaveFilterOfFile(const QString& fileName, const QString& extCoo, int current,
                           const QStringList& instrExts) {
  const QString ext = QStringLiteral(".") + QFileInfo(fileName).suffix();
  QStringList exts{RadExtension(extCoo, QStringLiteral(".coo")), QStringLiteral(".csv"), QStringLiteral(".txt"),
                   QStringLiteral(".xml"), QStringLiteral(".rtf"), QStringLiteral(".pdf")};
  for (const QString& e : instrExts) exts << (e.trimmed().isEmpty() ? QString() : RadExtension(e, QString()));
  const int n = int(exts.size());
  if (current >= 1 && current <= n && exts[current - 1].compare(ext, Qt::CaseInsensitive) == 0) return current;
  for (int i = 0; i < n; ++i)
    if (exts[i].compare(ext, Qt::CaseInsensitive) == 0) return i + 1;
  return current;
}

int RadCooSaveType(int filterIdx) {
  switch (filterIdx) {
    case 1: return kTipBlank;
    case 2: return kTipCsv;
    case 3: return kTipTab;
    case 4: return kTipXml;
    case 5: return -5;
    case 6: return -6;
    default: return filterIdx >= 7 ? filterIdx - 7 : kTipBlank;
  }
}

// ---------------------------------------------------------------- options

double RadFactScFromEntry(uint8_t optRD, double value) {
  switch (optRD) {
    case 1: return value / 100000.0 + 1.0;
    case 2: return value / 5280.0 + 1.0;
    default: return value;
  }
}

double RadEntryFromFactSc(uint8_t optRD, double factSc) {
  switch (optRD) {
    case 1: return (factSc - 1.0) * 100000.0;
    case 2: return (factSc - 1.0) * 5280.0;
    default: return factSc;
  }
}

OptGenCalcRadRec RadResetGenOptions() { return OptGenCalcRadRec{}; }
OptCalcRadRec RadResetCalcOptions() { return OptCalcRadRec{}; }

void RadReadOptions(const TIniFis& ini, const QString& cfgCodSt, OptGenCalcRadRec& g, OptCalcRadRec& c) {
  const QString s = QString::fromLatin1(kRadOptSection);
  g.OnlySt = ini.ReadBool(s, "OnlySt", true);
  g.CodSt = ini.ReadString(s, "CodSt", cfgCodSt);
  g.UseInc = ini.ReadBool(s, "UseInc", true);
  g.IncRad = ini.ReadInteger(s, "IncRad", 1);
  g.IdSt1 = ini.ReadString(s, "IdSt1", cfgCodSt);
  g.IdSt2 = ini.ReadString(s, "IdSt2", QStringLiteral("0"));
  g.IdSt3 = ini.ReadString(s, "IdSt3", QString());
  g.IdVz1 = ini.ReadString(s, "IdVz1", QStringLiteral("V"));
  g.IdVz2 = ini.ReadString(s, "IdVz2", QStringLiteral("1"));
  g.IdVz3 = ini.ReadString(s, "IdVz3", cfgCodSt);
  c.AddPtSt = ini.ReadBool(s, "AddPtSt", true);
  c.CalcZ = ini.ReadBool(s, "CalcZ", true);
  c.ColHz = ini.ReadFloat(s, "ColHz", 0);
  c.IdxVt = ini.ReadFloat(s, "IdxVt", 0);
  c.RedCK = ini.ReadBool(s, "RedCK", true);
  c.OptRD = uint8_t(ini.ReadInteger(s, "OptRD", 0));
  c.FactSc = ini.ReadFloat(s, "FactSc", 1);
  c.DstStad = ini.ReadBool(s, "DstStad", false);
  c.TolHz = ini.ReadFloat(s, "TolHz", 0.02);
  c.TolNE = ini.ReadFloat(s, "TolNE", 0.15);
  c.TolZ = ini.ReadFloat(s, "TolZ", 0.2);
}

void RadWriteOptions(TIniFis& ini, const OptGenCalcRadRec& g, const OptCalcRadRec& c) {
  const QString s = QString::fromLatin1(kRadOptSection);
  ini.WriteBool(s, "OnlySt", g.OnlySt);
  ini.WriteString(s, "CodSt", g.CodSt);
  ini.WriteBool(s, "UseInc", g.UseInc);
  ini.WriteInteger(s, "IncRad", g.IncRad);
  ini.WriteString(s, "IdSt1", g.IdSt1);
  ini.WriteString(s, "IdSt2", g.IdSt2);
  ini.WriteString(s, "IdSt3", g.IdSt3);
  ini.WriteString(s, "IdVz1", g.IdVz1);
  ini.WriteString(s, "IdVz2", g.IdVz2);
  ini.WriteString(s, "IdVz3", g.IdVz3);
  ini.WriteBool(s, "AddPtSt", c.AddPtSt);
  ini.WriteBool(s, "CalcZ", c.CalcZ);
  ini.WriteFloat(s, "ColHz", c.ColHz);
  ini.WriteFloat(s, "IdxVt", c.IdxVt);
  ini.WriteBool(s, "RedCK", c.RedCK);
  ini.WriteInteger(s, "OptRD", c.OptRD);
  ini.WriteFloat(s, "FactSc", c.FactSc);
  ini.WriteBool(s, "DstStad", c.DstStad);
  ini.WriteFloat(s, "TolHz", c.TolHz);
  ini.WriteFloat(s, "TolNE", c.TolNE);
  ini.WriteFloat(s, "TolZ", c.TolZ);
}

TRadFormSettings RadReadFormSettings(const TIniFis& ini) {
  const QString s = QString::fromLatin1(kRadFormSection);
  TRadFormSettings r;
  r.InitialDir = ini.ReadString(s, "InitialDir", QString());
  r.FilterIdxCooOpen = ini.ReadInteger(s, "FilterIdxCooOpen", 2);
  r.FilterIdxCooSave = ini.ReadInteger(s, "FilterIdxCooSave", 1);
  r.FilterIdxMas = ini.ReadInteger(s, "FilterIdxMas", 1);
  return r;
}

void RadWriteFormSettings(TIniFis& ini, const TRadFormSettings& r) {
  const QString s = QString::fromLatin1(kRadFormSection);
  ini.WriteString(s, "InitialDir", r.InitialDir);
  ini.WriteInteger(s, "FilterIdxCooOpen", r.FilterIdxCooOpen);
  ini.WriteInteger(s, "FilterIdxCooSave", r.FilterIdxCooSave);
  ini.WriteInteger(s, "FilterIdxMas", r.FilterIdxMas);
}

// ---------------------------------------------------------------- closing

bool RadMayClose(TRadCloseState st, const std::function<TRadAnswer(int)>& ask,
                 const std::function<TRadCloseState()>& saveMas,
                 const std::function<TRadCloseState()>& saveRad) {
  if (st.Modified && st.HasJob) {
    switch (ask(kRadAskSaveMas)) {
      case TRadAnswer::Cancel: return false;
      case TRadAnswer::Yes:
        st = saveMas();
        if (st.Modified) return false;  // the save was cancelled or failed
        break;
      case TRadAnswer::No: break;
    }
  }
  if (st.HaveRad && !st.RadSaved) {
    switch (ask(kRadAskSaveRad)) {
      case TRadAnswer::Cancel: return false;
      case TRadAnswer::Yes:
        st = saveRad();
        if (!st.RadSaved) return false;
        break;
      case TRadAnswer::No: break;
    }
  }
  return true;
}

// ---------------------------------------------------------------- document

TCalcRadDoc::TCalcRadDoc() { ResetNameDefault(); }

bool TCalcRadDoc::Open(TRadMode mode, const QString& param, const QString& extRad, const OptGenCalcRadRec& gen,
                       const OptCalcRadRec& calc, const TRadDecimals& dec) {
  FMode = mode;
  FGen = gen;
  FCalc = calc;
  FDec = dec;
  ForgetStationUndo();
  FMas = TMas();
  FMas.FOptCalcRad = FCalc;
  FJobFile = RadJobFileName(mode, param, extRad);
  FLastError = 0;
  FHaveRad = false;
  FRadSaved = true;
  FIsFirstLoad = true;
  bool ok = true;
  if (!FJobFile.isEmpty() && QFileInfo(FJobFile).isFile()) {
    ok = LoadMeasurementFile(FJobFile, tfmPlovit);
    if (ok) FCaptionFile = QStringLiteral(" [") + QFileInfo(FJobFile).fileName() + u']';
  }
  FLastPtRad = 0;
  ApplyLastPtRad(FMas.LastPtRad());
  FIsFirstLoad = true;
  FModificat = false;
  if (FVizRows.empty() && FCur < 0) ShowStation(-1);
  return ok;
}

bool TCalcRadDoc::LoadMeasurementFile(const QString& fileName, TTipFisMas kind) {
  ForgetStationUndo();
  FMas.FCodIdStVz = CodIdStnAndVizRec{FGen.IdSt1, FGen.IdSt2, FGen.IdSt3, FGen.IdVz1, FGen.IdVz2, FGen.IdVz3};
  FMas.FPuneErr = true;
  const bool ok = FMas.LoadFromFile(fileName, kind);
  FMas.FPuneErr = false;
  if (!ok) {
    FLastError = kRadErrBadFile;
    return false;
  }
  FCalc = FMas.FOptCalcRad;
  FLastPtRad = 0;
  ResetNameDefault();
  ApplyLastPtRad(FMas.LastPtRad());
  FillFromJob();
  ClearRad();
  ListMessages();
  if (FIsFirstLoad) {
    FIsFirstLoad = false;
  } else {
    FModificat = true;
  }
  return true;
}

bool TCalcRadDoc::SaveMeasurements(const QString& fileName, QString* why) {
  if (FMas.CountPnts() == 0 && FMas.CountStns() == 0) return false;
  FMas.FOptCalcRad = FCalc;
  if (!FMas.SaveToFile(fileName, why)) return false;
  FModificat = false;
  FCaptionFile = QStringLiteral(" [") + QFileInfo(fileName).fileName() + u']';
  return true;
}

TRadRow TCalcRadDoc::StnRowOf(const recnez& p) const {
  return {MakeDashName(p.dp), RealToStrFix(p.n, FDec.Coo), RealToStrFix(p.e, FDec.Coo),
          RealToStrFix(p.z, FDec.Cota), MakeDashName(p.cod)};
}

void TCalcRadDoc::FillFromJob() {
  FStnRows.clear();
  FStnExact.clear();
  FKnownNames.clear();
  for (int i = 0; i < FMas.CountPnts(); ++i) {
    FStnRows.push_back(StnRowOf(FMas.GetPnt(i)));
    FStnExact.push_back({FStnRows.back(), FMas.GetPnt(i)});
    FKnownNames.append(FMas.GetPnt(i).dp);
  }
  ShowStation(FMas.CountStns() - 1);
}

static QString Cell(const TRadRow& r, int i) { return i < r.size() ? r[i] : QString(); }

bool TCalcRadDoc::RowsToPoints(const TRadRows& rows, std::vector<recnez>& out) const {
  out.clear();
  for (const TRadRow& r : rows) {
    recnez p;
    if (ParsePointTexts(Cell(r, 0), Cell(r, 1), Cell(r, 2), Cell(r, 3), Cell(r, 4), false, false, p.dp, p.n, p.e,
                        p.z, p.cod))
      out.push_back(p);
  }
  return !out.empty();
}

std::vector<recnez> TCalcRadDoc::StnPoints() const {
  std::vector<recnez> out;
  std::vector<bool> used(FStnExact.size(), false);
  for (const TRadRow& r : FStnRows) {
    bool exact = false;
    for (size_t k = 0; k < FStnExact.size() && !exact; ++k)
      if (!used[k] && FStnExact[k].first == r) {
        used[k] = exact = true;
        out.push_back(FStnExact[k].second);
      }
    if (exact) continue;
    std::vector<recnez> one;
    if (RowsToPoints({r}, one)) out.push_back(one.front());
  }
  return out;
}

void TCalcRadDoc::RebuildKnownPoints() {
  FMas.ClearPnts();
  FKnownNames.clear();
  const std::vector<recnez> pts = StnPoints();
  for (const recnez& p : pts)
    if (FMas.AddPnt(p)) FKnownNames.append(p.dp);
}

void TCalcRadDoc::SetStnRows(const TRadRows& rows, bool changed) {
  ForgetStationUndo();
  FStnRows = rows;
  // Only the values still shown by a row are kept.
  std::vector<std::pair<TRadRow, recnez>> kept;
  for (const TRadRow& r : FStnRows)
    for (auto it = FStnExact.begin(); it != FStnExact.end(); ++it)
      if (it->first == r) {
        kept.push_back(*it);
        FStnExact.erase(it);
        break;
      }
  FStnExact = std::move(kept);
  RebuildKnownPoints();
  if (changed) FModificat = true;
}

int TCalcRadDoc::AddStnPoints(const std::vector<recnez>& pts) {
  ForgetStationUndo();
  // Appended after the last row that holds anything.
  while (!FStnRows.empty() && FStnRows.back().join(QString()).trimmed().isEmpty()) FStnRows.pop_back();
  int added = 0;
  const QString codSt = FGen.CodSt.trimmed();
  for (const recnez& p : pts) {
    if (FGen.OnlySt && !codSt.isEmpty() && !CodeInCodeList(p.cod, codSt)) continue;
    FStnRows.push_back(StnRowOf(p));
    FStnExact.push_back({FStnRows.back(), p});
    ++added;
  }
  if (added > 0) {
    FModificat = true;
    RebuildKnownPoints();
  }
  return added;
}

void TCalcRadDoc::DeleteAllStnPoints() {
  ForgetStationUndo();
  FStnRows.clear();
  FStnExact.clear();
  FMas.ClearPnts();
  FKnownNames.clear();
  FMsgs.clear();
  FTargets.clear();
  FModificat = true;
}

QStringList TCalcRadDoc::SightedNames() const {
  QStringList out;
  if (FMas.CountStns() == 0) return out;
  const QString self = StationName();
  for (const QString& n : FKnownNames)
    if (n != self) out.append(n);
  return out;
}

QStringList TCalcRadDoc::StationNames() const {
  QStringList out;
  for (int i = 0; i < FMas.CountStns(); ++i) out.append(FMas.StnGetST(i));
  return out;
}

void TCalcRadDoc::UpdateOmed() {
  double om = 0;
  std::vector<recatt> why;
  FOmedWhy.clear();
  if (FMas.GetOmedForGrid(FCur, om, why)) {
    FOmed = RealToStrFix(om, 4);
    return;
  }
  FOmed = QStringLiteral("*Error*");
  for (const recatt& m : why)
    FOmedWhy.append(QString::number(m.ErrMsgNr) + QStringLiteral(": ") + MasMsgText(m.ErrMsgNr, m.SubMsgT1, m.SubMsgT2));
}

void TCalcRadDoc::ShowStation(int i) {
  FOmed.clear();
  FOmedWhy.clear();
  FVizRows.clear();
  FMasRows.clear();
  if (i < 0 || i >= FMas.CountStns()) {
    FCur = -1;
    return;
  }
  FCur = i;
  for (int k = 0; k < FMas.StnGetCountViz(i); ++k) {
    const recviz v = FMas.StnGetViz(i, k);
    FVizRows.push_back({MakeDashName(v.pv), RealToStrFix(v.hz, 4), RealToStrFix(v.vt, 4)});
  }
  if (!FVizRows.empty()) UpdateOmed();
  for (int k = 0; k < FMas.StnGetCountMas(i); ++k) {
    const recmas m = FMas.StnGetMas(i, k);
    FMasRows.push_back({MakeDashName(m.pm), m.di <= 0 ? QStringLiteral("*") : RealToStrFix(m.di, FDec.Dist),
                        RealToStrFix(m.hz, 4), RealToStrFix(m.vt, 4), RealToStrFix(m.hr, FDec.Dist),
                        MakeDashName(m.cod)});
  }
}

void TCalcRadDoc::AddStation() {
  PushStationUndo();
  FMas.AddStn(QStringLiteral("NewStn"));
  ShowStation(FMas.CountStns() - 1);
  FModificat = true;
}

void TCalcRadDoc::DeleteStations(QList<int> selected) {
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  selected.erase(std::remove_if(selected.begin(), selected.end(),
                                [&](int i) { return i < 0 || i >= FMas.CountStns(); }),
                 selected.end());
  if (selected.isEmpty()) return;
  PushStationUndo();
  for (int k = int(selected.size()) - 1; k >= 0; --k) FMas.DelStn(selected[k]);
  int show = selected.front();
  if (show >= FMas.CountStns()) show = FMas.CountStns() - 1;
  ShowStation(show);
  FMsgs.clear();
  FTargets.clear();
  FModificat = true;
}

bool TCalcRadDoc::MoveStationUp() {
  if (!CanMoveUp()) return false;
  PushStationUndo();
  FMas.MoveStn(FCur, FCur - 1);
  ShowStation(FCur - 1);
  FMsgs.clear();
  FTargets.clear();
  FModificat = true;
  return true;
}

bool TCalcRadDoc::MoveStationDown() {
  if (!CanMoveDown()) return false;
  PushStationUndo();
  FMas.MoveStn(FCur, FCur + 1);
  ShowStation(FCur + 1);
  FMsgs.clear();
  FTargets.clear();
  FModificat = true;
  return true;
}

// ---- undo of the station operations

void TCalcRadDoc::PushStationUndo() {
  FStnUndo.push_back({FMas, FCur});
  FStnRedo.clear();
}

void TCalcRadDoc::ForgetStationUndo() {
  FStnUndo.clear();
  FStnRedo.clear();
}

bool TCalcRadDoc::StepStationUndo(std::vector<TStnUndoStep>& from, std::vector<TStnUndoStep>& to) {
  if (from.empty()) return false;
  to.push_back({FMas, FCur});
  TStnUndoStep s = std::move(from.back());
  from.pop_back();
  FMas = std::move(s.Mas);
  ShowStation(std::min(s.Cur, FMas.CountStns() - 1));
  FLastSt = StationName().trimmed();
  FMsgs.clear();
  FTargets.clear();
  FModificat = true;
  return true;
}

bool TCalcRadDoc::UndoStations() { return StepStationUndo(FStnUndo, FStnRedo); }
bool TCalcRadDoc::RedoStations() { return StepStationUndo(FStnRedo, FStnUndo); }

void TCalcRadDoc::BeginRename() { FLastSt = StationName().trimmed(); }

void TCalcRadDoc::EndRename(const QString& text) {
  if (FCur < 0) return;
  QString name = text.trimmed();
  if (name.isEmpty()) name = FLastSt;
  if (name.isEmpty()) name = QStringLiteral("NewStn");
  if (name != FLastSt) {
    PushStationUndo();
    FMas.StnSetST(FCur, name);
    ShowStation(FCur);
    FModificat = true;
  }
  FLastSt = name;
}

void TCalcRadDoc::SetInstrumentHeight(double hs) {
  if (FCur < 0) return;
  if (std::fabs(hs - FMas.StnGetHs(FCur)) > kMasSame) {
    FMas.StnSetHs(FCur, hs);
    FModificat = true;
    ForgetStationUndo();
  }
}

void TCalcRadDoc::SetVizRows(const TRadRows& rows, bool changed) {
  if (FCur < 0) return;
  FMas.ClearStnViz(FCur);
  for (const TRadRow& r : rows) {
    QString name;
    double hz = 0, v = 100;
    if (ParseNameAngles(Cell(r, 0), Cell(r, 1), Cell(r, 2), name, hz, v)) FMas.StnAddViz(FCur, name, hz, v);
  }
  FVizRows = rows;
  FOmed.clear();
  FOmedWhy.clear();
  if (FMas.StnGetCountViz(FCur) > 0) UpdateOmed();
  if (changed) {
    FModificat = true;
    ForgetStationUndo();
  }
}

void TCalcRadDoc::SetMasRows(const TRadRows& rows, bool changed) {
  if (FCur < 0) return;
  FMas.ClearStnMas(FCur);
  for (const TRadRow& r : rows) {
    QString name, code;
    double di = 0, hz = 0, v = 100, hr = 0;
    if (ParseObservation(Cell(r, 0), Cell(r, 1), Cell(r, 2), Cell(r, 3), Cell(r, 4), Cell(r, 5), name, di, hz, v, hr,
                         code))
      FMas.StnAddMas(FCur, name, di, hz, v, hr, code);
  }
  FMasRows = rows;
  if (changed) {
    FModificat = true;
    ForgetStationUndo();
  }
}

void TCalcRadDoc::ResetNameDefault() {
  FNameDefault = FGen.UseInc ? QString::number(qint64(FLastPtRad) + FGen.IncRad) : QString();
}

void TCalcRadDoc::ApplyLastPtRad(int v) {
  if (!FGen.UseInc) {
    FNameDefault.clear();
    return;
  }
  if (v >= FLastPtRad) {
    FLastPtRad = v;
    FNameDefault = QString::number(qint64(v) + FGen.IncRad);
  }
}

void TCalcRadDoc::TypedName(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  if (ok && v >= 0 && v <= 2147483647 && !t.startsWith(u'+') && !t.startsWith(u'-')) ApplyLastPtRad(int(v));
}

void TCalcRadDoc::TypedTargetHeight(const QString& text) {
  if (!text.trimmed().isEmpty()) FHrDefault = text.trimmed();
}

QString TCalcRadDoc::DistanceText(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || std::fabs(v) <= 1e-12) return QStringLiteral("*");
  return text;
}

bool TCalcRadDoc::SetOptions(const OptGenCalcRadRec& gen, const OptCalcRadRec& calc) {
  FGen = gen;
  if (FGen.UseInc)
    FNameDefault = QString::number(qint64(FLastPtRad) + FGen.IncRad);
  else
    FNameDefault.clear();
  if (calc == FCalc) return false;
  FCalc = calc;
  FModificat = true;
  ClearRad();
  return true;
}

void TCalcRadDoc::ClearRad() {
  FRadRows.clear();
  FRadPts.clear();
  FHaveRad = false;
  FRadFailed = false;
  FMarkNE = FMarkZ = false;
  FMsgs.clear();
  FTargets.clear();
}

void TCalcRadDoc::DeleteAllRad() {
  FRadRows.clear();
  FRadPts.clear();
  FMsgs.clear();
  FTargets.clear();
  FHaveRad = false;
}

void TCalcRadDoc::ListMessages() {
  FMsgs.clear();
  FTargets.clear();
  for (int i = 0; i < FMas.CountErr(); ++i) {
    const int nr = FMas.GetErrMsgNr(i);
    FMsgs.append(QString::number(nr) + QStringLiteral(": ") + MasMsgText(nr, FMas.GetSubMsgT1(i), FMas.GetSubMsgT2(i)));
    TRadMsgTarget t;
    t.Stn = FMas.GetErrStnNr(i);
    if (t.Stn >= FMas.CountStns()) t.Stn = -1;
    if (t.Stn >= 0) {
      t.VizRow = FMas.GetErrVizNr(i);
      t.MasRow = FMas.GetErrMasNr(i);
    }
    // A known point: its row in the station points table (the last of that name).
    QString pntName;
    const int p = FMas.GetErrPntNr(i);
    if (p >= 0 && p < FMas.CountPnts()) pntName = FMas.GetPnt(p).dp;
    else if (t.Stn >= 0 && p < 0 && t.VizRow < 0 && t.MasRow < 0) pntName = FMas.StnGetST(t.Stn);
    else if ((nr == 911 || nr == 912) && t.Stn < 0) pntName = FMas.GetSubMsgT1(i);  // a known point kept
    if (!pntName.isEmpty())
      for (int r = int(FStnRows.size()) - 1; r >= 0; --r)
        if (Cell(FStnRows[size_t(r)], 0).trimmed() == pntName) {
          t.PntRow = r;
          break;
        }
    FTargets.push_back(t);
  }
}

bool TCalcRadDoc::Calculate() {
  ClearRad();
  RebuildKnownPoints();
  FMas.FOptCalcRad = FCalc;
  FMas.FNrZecDist = FDec.Dist;
  FMas.FNrZecCota = FDec.Cota;
  FMas.FPuneErr = true;
  const bool ok = FMas.CalcRad();
  FMas.FPuneErr = false;
  auto row = [&](const recrad& r) -> TRadRow {
    return {r.dp, RealToStrFix(r.n, FDec.Coo), RealToStrFix(r.e, FDec.Coo), RealToStrFix(r.z, FDec.Cota), r.cod};
  };
  int n = 0;
  if (!ok) {
    FRadFailed = true;
    for (int i = 0; i < FMas.CountRErr(); ++i) {
      FRadPts.push_back(FMas.GetRadErr(i));
      FRadRows.push_back(row(FRadPts.back()));
    }
  } else {
    for (int i = 0; i < FMas.CountRads(); ++i) {
      const recrad r = FMas.GetRad(i);
      if (!r.utl) continue;
      FRadPts.push_back(r);
      FRadRows.push_back(row(r));
      ++n;
    }
    if (n > 0) {
      FHaveRad = true;
      FRadSaved = false;
    }
  }
  ListMessages();
  for (int i = 0; i < FMas.CountErr(); ++i) {
    if (FMas.GetErrMsgNr(i) == 911) FMarkNE = true;
    if (FMas.GetErrMsgNr(i) == 912) FMarkZ = true;
  }
  if (ok && n > 0) {
    FMsgs.append(FProcCompl + QStringLiteral(": ") + QString::number(n));
    FTargets.push_back({});
  }
  return ok;
}

TRadMsgTarget TCalcRadDoc::MessageTarget(int line) const {
  if (line < 0 || line >= int(FTargets.size())) return {};
  return FTargets[size_t(line)];
}

TRadMsgTarget TCalcRadDoc::JumpToMessage(int line) {
  const TRadMsgTarget t = MessageTarget(line);
  if (t.Stn >= 0 && t.Stn != FCur) ShowStation(t.Stn);
  return t;
}

int TCalcRadDoc::FindInCooRows(bool computed, const QString& text, int fromRow) const {
  const TRadRows& rows = computed ? FRadRows : FStnRows;
  if (text.isEmpty()) return -1;
  auto scan = [&](int from) {
    for (int r = std::max(from, 0); r < int(rows.size()); ++r)
      if (Cell(rows[size_t(r)], 0).contains(text, Qt::CaseInsensitive)) return r;
    return -1;
  };
  const int hit = scan(fromRow);
  return hit >= 0 || fromRow <= 0 ? hit : scan(0);
}

TRadMsgTarget TCalcRadDoc::FindInJob(const QString& text, bool next) {
  int pos = next ? FStartFindMas + 1 : 0;
  int st = -1, viz = -1, mas = -1;
  TRadMsgTarget t;
  if (!FMas.FindPntInAllMas(text, pos, st, viz, mas)) {
    FStartFindMas = -1;  // the next "Find next" starts from the beginning
    return t;
  }
  FStartFindMas = pos;
  ShowStation(st);
  t.Stn = st;
  t.VizRow = viz;
  t.MasRow = mas;
  return t;
}

bool TCalcRadDoc::Renumber(int start) {
  ForgetStationUndo();
  if (FMas.CountStns() == 0 || start < 1) return false;
  ClearRad();
  FMas.RenumPtRad(start);
  FLastPtRad = 0;
  ResetNameDefault();
  ApplyLastPtRad(FMas.LastPtRad());
  ShowStation(0);
  FModificat = true;
  return true;
}

static bool FillCoo(TCoo& coo, const TRadRows& rows) {
  QList<TRecCoo> list;
  for (const TRadRow& r : rows) {
    TRecCoo rc;
    if (!ParsePointTexts(Cell(r, 0), Cell(r, 1), Cell(r, 2), Cell(r, 3), Cell(r, 4), false, false, rc.dp, rc.x, rc.y,
                         rc.z, rc.cod1))
      continue;
    rc.codOn = true;
    list.append(rc);
  }
  coo.SetSize(int(list.size()));
  for (int i = 0; i < list.size(); ++i) coo.SetE(i, list[i]);
  return !list.isEmpty();
}

// The computed points as computed (the shown texts keep fewer decimals
// than a file may write).
static bool FillCoo(TCoo& coo, const std::vector<recrad>& pts) {
  coo.SetSize(int(pts.size()));
  for (size_t i = 0; i < pts.size(); ++i) {
    TRecCoo rc;
    rc.dp = pts[i].dp;
    rc.x = pts[i].n;
    rc.y = pts[i].e;
    rc.z = pts[i].z;
    rc.cod1 = pts[i].cod;
    rc.codOn = true;
    coo.SetE(int(i), rc);
  }
  return !pts.empty();
}

static bool FillCoo(TCoo& coo, const std::vector<recnez>& pts) {
  std::vector<recrad> as;
  for (const recnez& p : pts) {
    recrad r;
    r.dp = p.dp, r.n = p.n, r.e = p.e, r.z = p.z, r.cod = p.cod;
    as.push_back(r);
  }
  return FillCoo(coo, as);
}

bool TCalcRadDoc::FillComputed(TCoo& coo) const {
  // The texts only where the values are not the rows' own.
  return FRadPts.size() == FRadRows.size() ? FillCoo(coo, FRadPts) : FillCoo(coo, FRadRows);
}

bool TCalcRadDoc::SaveCoo(bool computed, const QString& fileName, int tipFile, QChar chCsv, int tipNEZ, bool imperial,
                          QString* why) {
  TCoo coo(fileName, chCsv, tipFile, tipNEZ, FDec.Coo, FDec.Coo, FDec.Cota, FDec.Cota,
           imperial ? puIntlFoot : puMeter, false, false);
  if (!(computed ? FillComputed(coo) : FillCoo(coo, StnPoints()))) return false;
  if (!coo.SaveToTipFile()) {
    if (why) *why = coo.LastError();
    return false;
  }
  if (computed) FRadSaved = true;
  return true;
}

QString TCalcRadDoc::ReportMark() { return QStringLiteral("#Plovit radiated points"); }

static bool IsOurReport(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(4096);
  int bom = 0;
  const TEncodingType enc = DetectEncoding(head, bom);
  QString text;
  if (!DecodeText(head.mid(bom), enc, text)) return false;
  const QString first = text.section(u'\n', 0, 0).trimmed();
  return first == TCalcRadDoc::ReportMark();
}

TRadReport TCalcRadDoc::WriteReport(QChar chCsv, int tipNEZ, bool imperial, bool replace, QString* why) {
  if (FMode != TRadMode::Cad || !FHaveRad || FJobFile.isEmpty()) return TRadReport::NothingToReport;
  const QString name = RadReportFileName(FJobFile);
  if (QFileInfo::exists(name) && !replace && !IsOurReport(name)) return TRadReport::NeedsQuestion;
  TCoo coo(name, chCsv, kTipBlank, tipNEZ, FDec.Coo, FDec.Coo, FDec.Cota, FDec.Cota,
           imperial ? puIntlFoot : puMeter, false, false);
  if (!FillComputed(coo)) return TRadReport::NothingToReport;
  // The mark line first, so that a later report knows the file as its own.
  TRecCoo mark;
  mark.codIsInfoLine = true;
  mark.InfoLine = ReportMark();
  const int n = coo.GetSize();
  coo.SetSize(n + 1);
  for (int i = n; i > 0; --i) coo.SetE(i, coo.GetE(i - 1));
  coo.SetE(0, mark);
  if (!coo.SaveToTipFile()) {
    if (why) *why = coo.LastError();
    return TRadReport::Failed;
  }
  return TRadReport::Written;
}

TRadCloseState TCalcRadDoc::CloseState() const {
  return {FModificat, FMas.CountPnts() > 0 || FMas.CountStns() > 0, FHaveRad, FRadSaved};
}

}  // namespace plovit::survey
