#include "DeliverySC.h"

#include "CodesVUD.h"

#include "AncpiXml.h"
#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "FisCoo.h"
#include "FisUtil.h"
#include "Geometry.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "OpisAlfabetic.h"
#include "OptWorkVUD.h"
#include "Parcela.h"
#include "PersAutVUD.h"
#include "PersonList.h"
#include "ProcessFlag.h"
#include "RegCadUI.h"
#include "RegistrationList.h"
#include "SafeSave.h"
#include "ShpFileWriter.h"
#include "VarMSO.h"
#include "WorkOutputsRenns.h"
#include "WorkRecord.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace plovit::cadastre {

using namespace plovit::cadastre;

const char* const kDeliveryPrj = kPrjStereo70;
const char* const kDeliveryCpg = "UTF-8";

namespace {

// The stop path: Cancel at a question or the Stop command.
struct TStopRun {};

// What an exception thrown inside a run says.
QString FailureText(const std::exception& e) {
  const QString what = QString::fromUtf8(e.what()).trimmed();
  return what.isEmpty() ? QStringLiteral("an unexpected error") : what;
}

// What the overwrite rule answers.
enum TAnswer { anWrite, anSkip, anStop };

TAnswer Ask(bool ask, const QString& file) {
  const int r = ConfirmWriteDocFile(ask, true, file, false);
  if (r == mrCancel) return anStop;
  return r == mrYes ? anWrite : anSkip;
}

// The overwrite rule over the enabled forms of one document, in their order;
// a skipped form is turned off, a stop leaves the run.
void FormRule(bool ask, std::initializer_list<std::pair<bool*, QString>> forms) {
  for (const auto& [on, file] : forms) {
    if (!*on) continue;
    const TAnswer a = Ask(ask, file);
    if (a == anStop) throw TStopRun{};
    if (a == anSkip) *on = false;
  }
}

QString DropTrailingDots(QString s) {
  while (s.endsWith(u'.')) s.chop(1);
  return s;
}

// A kind's folder: the template's name cleaned, joined to the documents
// folder with a delimiter; an empty name is the documents folder itself.
QString KindFolder(const QString& docs, const QString& name) {
  const QString clean = DeliveryFileName(name);
  if (clean.isEmpty()) return DirWithSlash(docs);
  return DirWithSlash(DropTrailingDots(DirWithSlash(docs) + clean));
}

// A folder made one level deep when missing; false (message 2401 shown)
// when it cannot be made.
bool MakeFolder(const QString& dir) {
  if (DirExists(dir)) return true;
  if (QDir().mkdir(ExcludeTrailingSlash(dir)) && DirExists(dir)) return true;
  ShowMsgVUD(2401, ExcludeTrailingSlash(dir));
  return false;
}


// One run's context.
struct TRun {
  TDeliverySC& d;
  TFileDocCad& work;
  const TOptSectCad& opt;
  TWorkProgress* bar;
  bool ask = false;
  bool notify = true;

  TRun(TDeliverySC& dd, TFileDocCad& w) : d(dd), work(w), opt(w.OptSectCad()), bar(w.Progress()) {}

  void Steps(int n) {
    for (int i = 0; i < n; ++i) bar->Step();
  }
  void Messages() {
    if (d.ProcessMessages) d.ProcessMessages();
  }
  void Elapsed() {
    if (d.SetTimeElapsed) d.SetTimeElapsed();
  }
  void Line(const QString& text) {
    if (!d.ProgressLine) return;
    d.ProgressLine(text);
    Messages();
    Elapsed();
  }
  void CheckRunning() {
    if (!ProcessRunning.load()) throw TStopRun{};
  }
  void Begin(QStringList& cg, QStringList& pdf) {
    ResetOverwriteAll();
    d.Completions = 0;
    d.Stopped = false;
    d.PdfStarted = false;
    d.Failure.clear();
    cg.clear();
    pdf.clear();
    d.LstCGxmlToZip = &cg;
    d.LstPdfToZip = &pdf;
    d.Out.Warnings.clear();
    SetPngHexLst(d.Out, work);
  }
  // A folder that cannot be made ends the run without a completion.
  void FolderFailed() {
    bar->Finish();
    ProcessRunning = false;
    notify = false;
  }
  // A failure ends the run: the process flag is cleared before the one
  // completion, which the caller's handler sees with the reason.
  void Fail(const QString& why) {
    d.Failure = why;
    bar->Finish();
    ProcessRunning = false;
    d.Out.Warn(QStringLiteral("The delivery failed: %1. What was written stays, no package is made.").arg(why));
  }
  void Stop() {
    d.Stopped = true;
    ProcessRunning = false;
    d.Out.Warn(QStringLiteral("The delivery was stopped: what was written stays, no package is made."));
  }
  // The old package and its numbered volumes: the names the archive writer
  // gives them ("NAME.zip", "NAME (2).zip" ...), nothing else of the folder.
  void DeletePackages(const QString& zipFileName) {
    const QString folder = ExtractFilePath(zipFileName);
    const QString stem = FileNameNoExt(ExtractFileName(zipFileName));
    const QString ext = ExtractFileExt(zipFileName);
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : names) {
      if (n.compare(stem + ext, Qt::CaseInsensitive) == 0) {
        DeleteFileIfFree(folder + n);
        continue;
      }
      if (!n.startsWith(stem + QStringLiteral(" ("), Qt::CaseInsensitive) || !n.endsWith(u')' + ext, Qt::CaseInsensitive))
        continue;
      const QString number = n.mid(stem.size() + 2, n.size() - stem.size() - 3 - ext.size());
      bool ok = false;
      if (number.toInt(&ok) > 0 && ok && number == QString::number(number.toInt())) DeleteFileIfFree(folder + n);
    }
  }
  // With ClearDir the old files of the names this run writes go before it
  // writes them: every form of a document (an old PDF stays otherwise, the
  // conversion leaving an existing PDF untouched). Nothing else of the
  // folders is touched: a scan or a table the surveyor keeps there stays.
  void ClearOwn(const QString& base, std::initializer_list<const char*> exts) {
    if (!opt.ClearDir) return;
    for (const char* e : exts) {
      const QString f = base + QLatin1String(e);
      if (QFileInfo::exists(f)) DeleteFileIfFree(f);
    }
  }
  // The immovable's data sheet and its units' sheets, by the form rule.
  void Sheets(const QString& dir, const QString& id, TDeliveryRow& m, bool package, int& savedDocs,
              QStringList& lstPdf) {
    bool rtf = opt.SaveRTF, pdf = opt.SavePDF;
    const QString base = dir + DeliveryFileName(id);
    ClearOwn(base, {".rtf", ".pdf"});
    FormRule(ask, {{&rtf, base + QStringLiteral(".rtf")}, {&pdf, base + QStringLiteral(".pdf")}});
    auto write = [&](const QString& b, int ic, int iu) {
      if (b != base) ClearOwn(b, {".rtf", ".pdf"});
      if (!rtf && !pdf) return;
      int e = 0;
      QString m1, m2;
      const QString fr = b + QStringLiteral(".rtf"), fp = b + QStringLiteral(".pdf");
      if (!SaveFisaDateImob(d.Out, work, rtf, pdf, true, fr, fp, m.Persons, m.Deeds, m.Regs, m.Contested, *m.Imob,
                            ic, iu, e, m1, m2)) {
        d.Out.Warn(QStringLiteral("The data sheet \"%1\" was not made.").arg(ExtractFileName(b)));
        return;
      }
      savedDocs += int(rtf) + int(pdf);
      if (pdf && package) lstPdf.append(fp);
    };
    write(base, -1, -1);
    const TImobil& im = *m.Imob;
    if (im.Parcele.CountConstrTotalUI() <= 0 || (im.FNrIE.isEmpty() && im.FNrCF.isEmpty())) return;
    for (int ic = 0; ic < im.Parcele.Count(); ++ic) {
      const TParcela* p = im.Parcele.GetParcela(ic);
      if (!p || p->IsTeren()) continue;
      for (int iu = 0; iu < p->ConstrInfo().LstIUinfo.size(); ++iu) {
        TIUinfo u = p->ConstrInfo().LstIUinfo[iu];
        if (!u.IsValid(uint8_t(14))) continue;
        write(dir + DeliveryFileName(u.GetImobName(id)), ic, iu);
      }
    }
  }
  // The exchange file of the row.
  void CGxml(const QString& dir, const QString& id, TDeliveryRow& m, const TPersAut& persAut, bool package,
             int& savedCGxml, QStringList& lstCg) {
    const QString f = dir + DeliveryFileName(id) + QStringLiteral(".CGxml");
    ClearOwn(dir + DeliveryFileName(id), {".CGxml"});
    const TAnswer a = Ask(ask, f);
    if (a == anStop) throw TStopRun{};
    if (a == anSkip) return;
    TAncpiXmlFile x;
    TInfoSuplLucr none;
    x.SetAllData(f, persAut, &m.Persons, &m.Deeds, &m.Regs, &m.Contested, &m.Imobile, &none);
    if (!x.SaveToFile(f)) {
      d.Out.Warn(QStringLiteral("The exchange file \"%1\" was not written.").arg(ExtractFileName(f)));
      return;
    }
    ++savedCGxml;
    if (package) lstCg.append(f);
  }
  void StartPdf() {
    documents::TPdfDataList* list = d.Out.PdfDataList;
    if (!list || list->Count() == 0) return;
    notify = false;
    Line(QString::fromUtf8("Salvare fişiere PDF ..."));
    const TPrnPaper& paper = opt.PrnPaperAnx[2];
    d.PdfStarted = true;
    list->StartSave(float(paper.WpagMM()), float(paper.HpagMM()), float(paper.MgChenSus), opt.PriorityPdf);
  }
  // The warnings of this run, said once.
  void SayWarnings() {
    const QStringList& w = d.Out.Warnings;
    if (!w.isEmpty()) MsgSink().ShowAtentMsg(w.join(u'\n'), true, false);
  }
};

}  // namespace

// False with what failed when a text cannot be read. An empty persons,
// deeds, registrations or contestations cell is an empty list.
bool ReadDeliveryRow(const TFileDocCad& work, int row, TDeliveryRow& m, QString& why) {
  m.Imobile.FOperType = 14;
  auto* im = new TImobil;
  m.Imobile.Add(im);
  m.Imob = im;
  QString reason;
  if (!work.Rows().ReadProperty(row, *im, &reason)) {
    why = QStringLiteral("the property") + (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + u')');
    return false;
  }
  TWorkRecord rec;
  work.Rows().ReadRecordParts(row, {TWorkRecord::rpPersons, TWorkRecord::rpDeeds, TWorkRecord::rpRegistrations}, rec);
  if (rec.Unread[TWorkRecord::rpPersons]) return why = QStringLiteral("the persons"), false;
  if (rec.Unread[TWorkRecord::rpDeeds]) return why = QStringLiteral("the deeds"), false;
  if (rec.Unread[TWorkRecord::rpRegistrations]) return why = QStringLiteral("the registrations"), false;
  if (!work.GetCell(wcContestatii, row).isEmpty() && !work.Rows().ReadContested(row, m.Contested))
    return why = QStringLiteral("the contestations"), false;
  m.Persons = std::move(*rec.Persons);
  m.Deeds = std::move(*rec.Deeds);
  m.Regs = std::move(*rec.Registrations);
  // The registrations' references come from the parts just read, not from
  // their cells read once more.
  m.Regs.SetAllLists(im, &m.Persons, &m.Deeds);
  im->FSectCad = work.Info().SectNr;
  im->FIdTeren = work.GetCell(wcIdTeren, row);
  return true;
}

bool WriteDeliveryLayerFiles(TShapeFileWriter& w, QString& why) {
  QStringList files;
  for (int i = 0; i < 5; ++i) files << w.GetFiles(i);
  // A cell its attribute column cannot hold as it comes is named before
  // anything is written; the layer's files stay as they were.
  if (const QStringList bad = w.DbfCellsNotHeld(); !bad.isEmpty()) {
    why = QStringLiteral("The layer \"%1\" was not written: its attribute table cannot hold %2.")
              .arg(ExtractFileName(w.BaseFileName()), bad.join(QStringLiteral("; ")));
    MsgSink().ShowErrMsg(why, true, true, true);
    return false;
  }
  for (const QString& f : files) {
    const TSaveResult r = CheckSaveTarget(f);
    if (!r) {
      ShowErrSaveResult(f, r);
      why = QStringLiteral("The layer \"%1\" was not written: %2").arg(ExtractFileName(w.BaseFileName()), r.Reason);
      return false;
    }
  }
  try {
    w.WriteAllToFiles();
  } catch (const std::exception& e) {
    // No half layer is left under the layer's names; the run fails.
    for (const QString& f : files) QFile::remove(f);
    throw std::runtime_error(QStringLiteral("the layer \"%1\" was not written (%2)")
                                 .arg(ExtractFileName(w.BaseFileName()), FailureText(e))
                                 .toStdString());
  }
  // The code page and the projection exactly as the agency reads them, with
  // no line end.
  bool ok = SaveFileSafely(files[3], w.CpgText().toUtf8()).Ok();
  if (!w.PrjCRS().isEmpty()) ok = SaveFileSafely(files[4], w.PrjCRS().toUtf8()).Ok() && ok;
  for (const QString& f : files) ok = ok && QFileInfo(f).isFile();
  if (!ok) {
    for (const QString& f : files) QFile::remove(f);
    why = QStringLiteral("The layer \"%1\" was not written.").arg(ExtractFileName(w.BaseFileName()));
  }
  return ok;
}

namespace {

// One layer by the layer rule over its five files; true when written.
bool WriteLayer(TRun& run, TShapeFileWriter& w) {
  QStringList files;
  for (int i = 0; i < 5; ++i) files << w.GetFiles(i);
  for (const QString& f : files) {
    const TAnswer a = Ask(run.ask, f);
    if (a == anStop) throw TStopRun{};
    if (a == anSkip) return false;
  }
  QString why;
  const bool ok = WriteDeliveryLayerFiles(w, why);
  if (!ok) run.d.Out.Warn(why);
  return ok;
}

void AddParcelPolygon(TShapeFileWriterPolygon& w, const TParcela& p, const TStringsArray& row) {
  w.AddPolygon(p.CountPoint());
  for (int k = 0; k < p.CountPoint(); ++k) {
    const TParcPoint pt = p.GetPoint(k);
    w.SetPoint(k, pt.X, pt.Y);
  }
  w.ClosePolygon();
  w.AddRowToDBGrid(w.CountPgon() - 1, row);
}

// What the steps of SaveDocsSC share: the call's values and the run's
// switches and folders.
struct TDocsSC {
  TDeliverySC& d;
  TFileDocCad& work;
  TRun& run;
  const QString &savedCaleDocs, &teritAdm, &jud;
  const TPersAut& persAut;
  const TOptNrPost& optNrPost;
  int32_t sirsup;
  bool addCategFol, addAdrTarPar, addAdrExtrav, addAdrIntrav, saveShp, saveNrPostShp, saveShpToFile;
  const TPoly2D* polyConturSect;
  int &savedCGxml, &savedDocs, &savedShp;
  QString& zipFileName;
  QStringList &lstCGxmlToZip, &lstPdfToZip;
  bool docsEmpty = false, xlsOn = false, swRegister = false, swIndex = false, swSheets = false, swPackage = false;
  bool shpFiles = false;
  QString sectNr{}, uatCaps{}, docs{}, dirReg{}, dirOpis{}, dirImob{}, dirActe{}, dirPlan{}, dirShp{}, sirsupText{};
  TRegCadAnx2* reg = nullptr;
  QStringList* lstOpis = nullptr;
  std::vector<std::pair<int, int64_t>> pairs{};
};

// The folders of the documents by kind, made where this run writes.
bool DocsSCFolders(TDocsSC& c) {
  TFileDocCad& work = c.work;
  TRun& run = c.run;
  const TOptSectCad& opt = c.run.opt;
  const QString& savedCaleDocs = c.savedCaleDocs;
  const QString& teritAdm = c.teritAdm;
  const int32_t sirsup = c.sirsup;
  const bool saveShp = c.saveShp;
  const bool saveShpToFile = c.saveShpToFile;
  const bool swRegister = c.swRegister;
  const bool swIndex = c.swIndex;
  const bool swSheets = c.swSheets;
  c.sectNr = work.Info().SectNr;
  const QString& sectNr = c.sectNr;
  c.uatCaps = teritAdm.toUpper();
  const QString& uatCaps = c.uatCaps;
  const QDate date = work.Info().LucrData.isEmpty() ? QDate::currentDate() : work.Info().GetDataLucr();
  const int32_t siruta = work.Info().Siruta;
  auto folder = [&](const QString& kind) {
    return KindFolder(savedCaleDocs, opt.GetDirNameAnx(sirsup, siruta, uatCaps, sectNr, kind, date, false));
  };
  c.docs = DirWithSlash(savedCaleDocs);
  c.dirReg = folder(QStringLiteral("Registru")), c.dirOpis = folder(QStringLiteral("Opis"));
  c.dirImob = folder(QStringLiteral("Imobile")), c.dirActe = folder(QStringLiteral("Acte"));
  c.dirPlan = folder(QStringLiteral("Plan_cadastral"));
  c.dirShp = DirWithSlash(c.dirPlan + QStringLiteral("shp"));
  c.shpFiles = saveShp && saveShpToFile;
  const QString &dirReg = c.dirReg, &dirOpis = c.dirOpis, &dirImob = c.dirImob, &dirActe = c.dirActe;
  const QString &dirPlan = c.dirPlan, &dirShp = c.dirShp;
  const bool shpFiles = c.shpFiles;
  const std::pair<bool, QString> toMake[] = {{swRegister, dirReg}, {swIndex, dirOpis},
                                             {swSheets || opt.SaveCGxml, dirImob}, {opt.SaveActeImob, dirActe},
                                             {shpFiles, dirPlan}, {shpFiles, dirShp}};
  for (const auto& [on, dir] : toMake) {
    if (on && !MakeFolder(dir)) {
      run.FolderFailed();
      run.SayWarnings();
      return false;
    }
  }
  return true;
}

// The old files of the names this run writes, cleared first (the rows'
// own files when each row is reached).
void DocsSCClearOld(TDocsSC& c) {
  TRun& run = c.run;
  const TOptSectCad& opt = c.run.opt;
  TWorkProgress* bar = c.run.bar;
  const QString& zipFileName = c.zipFileName;
  const bool docsEmpty = c.docsEmpty;
  const QString& dirReg = c.dirReg;
  const QString& dirOpis = c.dirOpis;
  const QString& dirShp = c.dirShp;
  if (opt.ClearDir) {
    if (!docsEmpty) run.Line(QString::fromUtf8("Şterge fişierele vechi ..."));
    // Only the files of the names this run writes are taken away: the
    // register and the index here, each row's files when the row is reached
    // (TRun::ClearOwn), the layers of the plan here. Whatever else the
    // template's folders hold stays as it is.
    const QString tpl = QStringLiteral("S..._Registrul_cadastral_al_imobilelor_...");
    for (int g = 0; g < 9; ++g) {
      bar->Step();
      run.Elapsed();
    }
    if (c.swRegister) run.ClearOwn(dirReg + DeliveryFileName(FillDots(tpl, {c.sectNr, c.uatCaps})), {".rtf", ".pdf"});
    if (c.swIndex)
      run.ClearOwn(dirOpis + DeliveryFileName(FillDots(QStringLiteral("S..._Opis_alfabetic_detinatori_..."),
                                                       {c.sectNr, c.uatCaps})),
                   {".rtf", ".pdf", ".xlsx"});
    bar->Step();
    if (c.shpFiles) {
      const QString sirsupText = QString::number(c.sirsup);
      for (const QString& layer : {sirsupText + QStringLiteral("_SECTOR_") + c.sectNr, sirsupText + QStringLiteral("_IMOBILE"),
                                   sirsupText + QStringLiteral("_CONSTRUCTII"), sirsupText + QStringLiteral("_NRPOST")})
        run.ClearOwn(dirShp + DeliveryFileName(layer), {".shp", ".shx", ".dbf", ".cpg", ".prj"});
    }
    run.Elapsed();
    run.DeletePackages(zipFileName);
    run.Elapsed();
  }
}

// The cadastral register's writer.
void DocsSCStartRegister(TDocsSC& c) {
  TDeliverySC& d = c.d;
  TFileDocCad& work = c.work;
  const bool swRegister = c.swRegister;
  TRegCadAnx2& reg = *c.reg;
  if (swRegister) {
    SetPropToRtfWriterAnx2(reg, work);
    reg.PngHexLst = d.Out.PngHexLst;
    reg.ImageWmm = d.Out.ImageWmm;
    reg.ImageHmm = d.Out.ImageHmm;
    reg.PdfDataList = d.Out.PdfDataList;
    reg.PdfSign = d.Out.PdfSign;
    InitRtfWriterAnx2(reg, work);
  }
}

// What the run is about to save, told.
void DocsSCSayStart(TDocsSC& c) {
  TRun& run = c.run;
  const TOptSectCad& opt = c.run.opt;
  const bool saveShp = c.saveShp;
  const bool saveShpToFile = c.saveShpToFile;
  const bool swSheets = c.swSheets;
  if (swSheets)
    run.Line(QString::fromUtf8("Salvare fişe de date ale imobilelor ..."));
  else if (opt.SaveCGxml)
    run.Line(QString::fromUtf8("Salvare fişiere CGxml ..."));
  if (opt.SaveActeImob) run.Line(QString::fromUtf8("Salvare fişiere cu actele ataşate imobilelor ..."));
  if (saveShp)
    run.Line(saveShpToFile ? QString::fromUtf8("Salvare fişiere SHP plan cadastral ...")
                           : QString::fromUtf8("Preluare date SHP plan cadastral ..."));
}

// The rows in the order their documents are made (by land identifier for
// the register when it asks so).
void DocsSCRowOrder(TDocsSC& c) {
  TFileDocCad& work = c.work;
  const TOptSectCad& opt = c.run.opt;
  const bool swRegister = c.swRegister;
  std::vector<std::pair<int, int64_t>>& pairs = c.pairs;
  for (int r = work.GetFirstRow(); r <= work.GetLastRow(); ++r) {
    bool ok = false;
    const int64_t id = work.GetCell(wcIdTeren, r).trimmed().toLongLong(&ok);
    pairs.emplace_back(r, ok ? id : 0);
  }
  if (swRegister && opt.OrdImobRegCad)
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
}

// The documents of every row.
void DocsSCRows(TDocsSC& c) {
  TDeliverySC& d = c.d;
  TFileDocCad& work = c.work;
  TRun& run = c.run;
  const TOptSectCad& opt = c.run.opt;
  TWorkProgress* bar = c.run.bar;
  const TPersAut& persAut = c.persAut;
  const bool addCategFol = c.addCategFol;
  const bool addAdrTarPar = c.addAdrTarPar;
  const bool addAdrExtrav = c.addAdrExtrav;
  const bool addAdrIntrav = c.addAdrIntrav;
  const bool saveShp = c.saveShp;
  int& savedCGxml = c.savedCGxml;
  int& savedDocs = c.savedDocs;
  QStringList& lstCGxmlToZip = c.lstCGxmlToZip;
  QStringList& lstPdfToZip = c.lstPdfToZip;
  const bool swRegister = c.swRegister;
  const bool swIndex = c.swIndex;
  const bool swSheets = c.swSheets;
  const bool swPackage = c.swPackage;
  const QString& sectNr = c.sectNr;
  const QString& uatCaps = c.uatCaps;
  const QString& dirReg = c.dirReg;
  const QString& dirImob = c.dirImob;
  const QString& dirActe = c.dirActe;
  const QString& sirsupText = c.sirsupText;
  TRegCadAnx2& reg = *c.reg;
  QStringList& lstOpis = *c.lstOpis;
  const std::vector<std::pair<int, int64_t>>& pairs = c.pairs;
  const QString tplUI = QStringLiteral("S..._Registrul_cadastral_al_imobilelor_...");
  for (size_t i = 0; i < pairs.size(); ++i) {
    bar->Step();
    if (i % 20 == 0) run.Elapsed();
    run.Messages();
    run.CheckRunning();
    const int row = pairs[i].first;
    const QString id = work.GetCell(wcIdTeren, row);
    TDeliveryRow m;
    QString why;
    if (!ReadDeliveryRow(work, row, m, why)) {
      d.Out.Warn(QStringLiteral("Row %1 (identifier %2) was left out: %3 could not be read.")
                     .arg(row)
                     .arg(id, why));
      continue;
    }
    TImobil& im = *m.Imob;
    if (saveShp) {
      const TParcela* land = im.Parcele.GetParcelaTeren();
      if (d.ShpPlgImob && land && land->CountPoint() > 0)
        AddParcelPolygon(*d.ShpPlgImob, *land, {id, sirsupText, sectNr});
      if (d.ShpPlgConstr)
        for (int k = 0; k < im.Parcele.Count(); ++k) {
          const TParcela* p = im.Parcele.GetParcela(k);
          if (p && !p->IsTeren() && p->CountPoint() > 0)
            AddParcelPolygon(*d.ShpPlgConstr, *p, {sirsupText, id, p->Nume()});
        }
    }
    if (opt.SaveCGxml) run.CGxml(dirImob, id, m, persAut, swPackage, savedCGxml, lstCGxmlToZip);
    if (swRegister) {
      AddPageToRtfWriterAnx2(reg, work, addCategFol, addAdrTarPar, addAdrExtrav, addAdrIntrav, m.Persons, m.Deeds,
                             m.Regs, m.Contested, im);
      for (int k = 0; k < im.Parcele.Count(); ++k) {
        const TParcela* p = im.Parcele.GetParcela(k);
        if (!p || p->IsTeren() || p->ConstrInfo().LstIUinfo.isEmpty()) continue;
        const QString base =
            dirReg + DeliveryFileName(FillDots(tplUI, {sectNr + QStringLiteral("_UI_") + id + u'_' + p->Nume(),
                                                       uatCaps}));
        bool rtf = opt.SaveRTF, pdf = opt.SavePDF;
        const QString fr = base + QStringLiteral(".rtf"), fp = base + QStringLiteral(".pdf");
        run.ClearOwn(base, {".rtf", ".pdf"});
        FormRule(run.ask, {{&rtf, fr}, {&pdf, fp}});
        if (!rtf && !pdf) continue;
        if (SaveRegCadImobUI(reg, work, rtf, pdf, true, fr, fp, id, m.Persons, m.Deeds, m.Regs, m.Contested, p))
          savedDocs += int(rtf) + int(pdf);
        else
          d.Out.Warn(QStringLiteral("The register of units \"%1\" was not made.").arg(ExtractFileName(base)));
      }
    }
    if (swSheets) run.Sheets(dirImob, id, m, swPackage, savedDocs, lstPdfToZip);
    if (opt.SaveActeImob) {
      const QString f = dirActe + DeliveryFileName(id) + QStringLiteral(".pdf");
      run.ClearOwn(dirActe + DeliveryFileName(id), {".pdf"});
      const TAnswer a = Ask(run.ask, f);
      if (a == anStop) throw TStopRun{};
      // The PDF list leaves a PDF that already exists untouched, so the old
      // deeds file the user agreed to replace is taken away first; one that
      // cannot be is said, not counted.
      if (a == anWrite && QFileInfo::exists(f) && !QFile::remove(f))
        d.Out.Warn(QStringLiteral("The deeds PDF \"%1\" could not be replaced.").arg(f));
      else if (a == anWrite)
        SaveActeImob(d.Out, work, f, id, m.Persons, m.Deeds, m.Contested, savedDocs);
    }
    if (swIndex)
      AddPersToOpisAlfabetic(work, lstOpis, addCategFol, addAdrTarPar, addAdrExtrav, addAdrIntrav,
                             work.GetCell(wcPlansa, row), im, m.Persons, m.Regs);
    run.Messages();
  }
}

// The shapefiles of the cadastral plan.
void DocsSCShapes(TDocsSC& c) {
  TDeliverySC& d = c.d;
  TFileDocCad& work = c.work;
  TRun& run = c.run;
  const QString& teritAdm = c.teritAdm;
  const QString& jud = c.jud;
  const TOptNrPost& optNrPost = c.optNrPost;
  const bool saveShp = c.saveShp;
  const bool saveNrPostShp = c.saveNrPostShp;
  const bool saveShpToFile = c.saveShpToFile;
  const TPoly2D* polyConturSect = c.polyConturSect;
  int& savedShp = c.savedShp;
  const QString& sectNr = c.sectNr;
  const QString& dirShp = c.dirShp;
  const QString& sirsupText = c.sirsupText;
  if (saveShp) {
    if (saveShpToFile) {
      TShapeFileWriterPolygon outline(dirShp + DeliveryFileName(sirsupText + QStringLiteral("_SECTOR_") + sectNr),
                                      QString::fromLatin1(kDeliveryPrj),
                                      {dctInteger, dctString, dctString, dctString},
                                      {QStringLiteral("SIRSUP"), QStringLiteral("JUDET"), QStringLiteral("UAT"),
                                       QStringLiteral("SECTOR")});
      run.Steps(5);
      TPoly2D made;
      const TPoly2D* poly = polyConturSect;
      if (!poly) {
        work.SetLstPolyFromGrid();
        int nrErr = 0, rowErr = 0;
        work.GetBigConturSC(made, nrErr, rowErr);
        poly = &made;
      }
      if (poly->Count() > 0) {
        outline.AddPolygon(poly->Count());
        for (int k = 0; k < poly->Count(); ++k) outline.SetPoint(k, poly->GetPoint(k).X, poly->GetPoint(k).Y);
        outline.ClosePolygon();
        outline.AddRowToDBGrid(0, {sirsupText, jud, teritAdm, sectNr});
      }
      run.Steps(5);
      if (outline.CountPgon() > 0 && WriteLayer(run, outline)) ++savedShp;
      run.Messages();
    } else {
      run.Steps(10);
    }
    run.Steps(5);
    if (saveShpToFile && d.ShpPlgImob && d.ShpPlgImob->CountPgon() > 0) {
      d.ShpPlgImob->SetBaseFileName(dirShp + DeliveryFileName(sirsupText + QStringLiteral("_IMOBILE")));
      if (WriteLayer(run, *d.ShpPlgImob)) ++savedShp;
      run.Messages();
    }
    run.Steps(5);
    if (saveShpToFile && d.ShpPlgConstr && d.ShpPlgConstr->CountPgon() > 0) {
      d.ShpPlgConstr->SetBaseFileName(dirShp + DeliveryFileName(sirsupText + QStringLiteral("_CONSTRUCTII")));
      if (WriteLayer(run, *d.ShpPlgConstr)) ++savedShp;
      run.Messages();
    }
    if (saveNrPostShp && d.ShpPtsNrPost) {
      TCoo coo;
      // A work on its own rows finds its outlines in the polygon list.
      if (&work.Rows() == &work.OwnRows()) work.SetLstPolyFromGrid();
      SaveNrPostToRenns(work, 0, optNrPost, nullptr, &coo);
      if (coo.GetSize() > 0) coo.ElimPcteComune(1e-8, true, QString(), {});
      run.CheckRunning();
      for (int k = 0; k < coo.GetSize(); ++k) {
        const TRecCoo rc = coo.GetE(k);
        d.ShpPtsNrPost->AddPoint(rc.y, rc.x, k + 1);
        d.ShpPtsNrPost->AddRowToDBGrid(d.ShpPtsNrPost->CountPoint() - 1, {rc.dp, rc.cod2});
      }
      run.Steps(5);
      if (saveShpToFile && d.ShpPtsNrPost->CountPoint() > 0) {
        d.ShpPtsNrPost->SetBaseFileName(dirShp + DeliveryFileName(sirsupText + QStringLiteral("_NRPOST")));
        if (WriteLayer(run, *d.ShpPtsNrPost)) ++savedShp;
        run.Messages();
      }
    }
  }
}

// The cadastral register of the sector.
void DocsSCRegister(TDocsSC& c) {
  TDeliverySC& d = c.d;
  TFileDocCad& work = c.work;
  TRun& run = c.run;
  const TOptSectCad& opt = c.run.opt;
  int& savedDocs = c.savedDocs;
  const bool swRegister = c.swRegister;
  const QString& sectNr = c.sectNr;
  const QString& uatCaps = c.uatCaps;
  const QString& dirReg = c.dirReg;
  TRegCadAnx2& reg = *c.reg;
  run.CheckRunning();
  if (swRegister) {
    run.Steps(5);
    run.Line(QString::fromUtf8("Salvare registru cadastral al imobilelor ..."));
    const QString base =
        dirReg + DeliveryFileName(FillDots(QStringLiteral("S..._Registrul_cadastral_al_imobilelor_..."),
                                           {sectNr, uatCaps}));
    bool rtf = opt.SaveRTF, pdf = opt.SavePDF;
    const QString fr = base + QStringLiteral(".rtf"), fp = base + QStringLiteral(".pdf");
    FormRule(run.ask, {{&rtf, fr}, {&pdf, fp}});
    if (rtf || pdf) {
      if (SaveRtfWriterAnx2(reg, work, rtf, pdf, true, fr, fp))
        savedDocs += int(rtf) + int(pdf);
      else
        d.Out.Warn(QStringLiteral("The cadastral register was not made."));
    }
    run.Steps(5);
    run.Messages();
  }
}

// The alphabetical index of holders; true when it failed (the user was
// told; no conversion, no completion follow).
bool DocsSCIndex(TDocsSC& c) {
  TDeliverySC& d = c.d;
  TFileDocCad& work = c.work;
  TRun& run = c.run;
  const TOptSectCad& opt = c.run.opt;
  TWorkProgress* bar = c.run.bar;
  const QString& teritAdm = c.teritAdm;
  const QString& jud = c.jud;
  int& savedDocs = c.savedDocs;
  const bool xlsOn = c.xlsOn;
  const bool swIndex = c.swIndex;
  const QString& sectNr = c.sectNr;
  const QString& uatCaps = c.uatCaps;
  const QString& dirOpis = c.dirOpis;
  QStringList& lstOpis = *c.lstOpis;
  run.CheckRunning();
  if (swIndex && !lstOpis.isEmpty()) {
    run.Steps(5);
    run.Line(QString::fromUtf8("Salvare opis alfabetic titulari ..."));
    const QString base = dirOpis + DeliveryFileName(FillDots(QStringLiteral("S..._Opis_alfabetic_detinatori_..."),
                                                             {sectNr, uatCaps}));
    bool rtf = opt.SaveRTF, pdf = opt.SavePDF, xls = xlsOn;
    const QString fr = base + QStringLiteral(".rtf"), fp = base + QStringLiteral(".pdf"),
                  fx = base + QStringLiteral(".xlsx");
    FormRule(run.ask, {{&rtf, fr}, {&pdf, fp}, {&xls, fx}});
    bool hasError = false;
    if (rtf || pdf || xls) {
      try {
        SaveOpisAlfabetic(d.Out, work, false, rtf, pdf, true, xls, fr, fp, fx, jud, teritAdm, sectNr, &lstOpis,
                          hasError);
      } catch (const std::exception& e) {
        d.Out.Warn(QStringLiteral("The index of holders failed: %1").arg(QString::fromUtf8(e.what())));
        hasError = true;
      }
    }
    run.Messages();
    run.Steps(5);
    if (!hasError) {
      savedDocs += int(rtf) + int(pdf) + int(xls);
    } else {
      // The index failed (the user was told): no conversion, no completion.
      bar->Finish();
      ProcessRunning = false;
      run.notify = false;
      return true;
    }
  }
  return false;
}

}  // namespace

documents::TPdfBatch::TNotifyEvent TDeliverySC::Completion() {
  return [this](documents::TPdfBatch* sender) {
    ++Completions;
    const auto cut = [](QStringList* l) {
      if (!l) return;
      l->erase(std::remove_if(l->begin(), l->end(), [](const QString& f) { return !QFileInfo(f).isFile(); }),
               l->end());
    };
    cut(LstCGxmlToZip);
    cut(LstPdfToZip);
    if (OnAllComplete) OnAllComplete(sender);
  };
}

int ConfirmWriteDocFiles(bool ask, const QString& rtfName, const QString& pdfName, const QString& xlsName,
                         bool& saveRtf, bool& savePdf, bool& saveXls) {
  int last = mrNo;
  for (auto [on, file] : {std::pair<bool*, const QString*>{&saveRtf, &rtfName}, {&savePdf, &pdfName},
                          {&saveXls, &xlsName}}) {
    if (!*on) continue;
    last = ConfirmWriteDocFile(ask, true, *file, false);
    if (last == mrCancel) return mrCancel;
    if (last != mrYes) *on = false;
  }
  return last;
}

QString DeliveryFileName(const QString& name) {
  QString r = ReplaceBadFileChars(name, u'_');
  while (!r.isEmpty() && (r.endsWith(u'.') || r.endsWith(u' '))) r.chop(1);
  return r;
}

void SaveDocsSC(TDeliverySC& d, TFileDocCad& work, const QString& savedCaleDocs, const QString& teritAdm,
                const QString& jud, const TPersAut& persAut, const TOptNrPost& optNrPost, int32_t sirsup,
                bool addCategFol, bool addAdrTarPar, bool addAdrExtrav, bool addAdrIntrav, bool saveShp,
                bool saveNrPostShp, bool saveShpToFile, const TPoly2D* polyConturSect, int& savedCGxml,
                int& savedDocs, int& savedShp, QString& zipFileName, QStringList& lstCGxmlToZip,
                QStringList& lstPdfToZip) {
  if (!work.Progress()) return;
  TRun run(d, work);
  const TOptSectCad& opt = run.opt;
  const bool docsEmpty = IsDirEmptyOrMissing(savedCaleDocs);
  const bool xlsOn = opt.SaveOpisXLS && documents::ReportSettings().ExcelInstalled;
  const bool swRegister = opt.SaveRegCad && (opt.SaveRTF || opt.SavePDF);
  const bool swIndex = opt.SaveOpis && (opt.SaveRTF || opt.SavePDF || xlsOn);
  const bool swSheets = opt.SaveFiseDate && (opt.SaveRTF || opt.SavePDF);
  const bool swPackage = opt.SaveImobZIP && opt.SaveCGxml;
  run.ask = !opt.ClearDir && opt.ConfirmScr;
  run.Begin(lstCGxmlToZip, lstPdfToZip);

  TDocsSC c{d, work, run, savedCaleDocs, teritAdm, jud, persAut, optNrPost, sirsup, addCategFol, addAdrTarPar,
            addAdrExtrav, addAdrIntrav, saveShp, saveNrPostShp, saveShpToFile, polyConturSect, savedCGxml, savedDocs,
            savedShp, zipFileName, lstCGxmlToZip, lstPdfToZip};
  c.docsEmpty = docsEmpty, c.xlsOn = xlsOn, c.swRegister = swRegister, c.swIndex = swIndex, c.swSheets = swSheets;
  c.swPackage = swPackage;
  if (!DocsSCFolders(c)) return;
  zipFileName = ExcludeTrailingSlash(c.dirImob) + QStringLiteral("_eTerra.zip");

  TRegCadAnx2 reg;
  QStringList lstOpis;
  c.reg = &reg, c.lstOpis = &lstOpis;
  c.sirsupText = QString::number(sirsup);
  bool indexFailed = false;
  try {
    DocsSCClearOld(c);
    DocsSCStartRegister(c);
    DocsSCSayStart(c);
    DocsSCRowOrder(c);
    DocsSCRows(c);
    DocsSCShapes(c);
    DocsSCRegister(c);
    indexFailed = DocsSCIndex(c);

    if (!indexFailed) {
      run.CheckRunning();
      run.StartPdf();
    }
  } catch (const TStopRun&) {
    run.Stop();
  } catch (const std::exception& e) {
    run.Fail(FailureText(e));
  } catch (...) {
    run.Fail(QStringLiteral("an unexpected error"));
  }
  if (swRegister) {
    d.Out.Warnings.append(reg.Warnings);
    DoneRtfWriterAnx2(reg);
  }
  if (run.notify) d.Completion()(nullptr);
  run.SayWarnings();
}

void SaveImobRectifDocsSC(TDeliverySC& d, TFileDocCad& work, const QString& savedCaleDocs, const QString& teritAdm,
                          const QString& jud, const TPersAut& persAut, int32_t sirsup,
                          const std::vector<int>& lstSelRows, int& savedCGxml, int& savedDocs,
                          QString& zipFileName, QStringList& lstCGxmlToZip, QStringList& lstPdfToZip) {
  (void)jud;
  if (!work.Progress() || lstSelRows.empty()) return;
  TRun run(d, work);
  const TOptSectCad& opt = run.opt;
  const bool docsEmpty = IsDirEmptyOrMissing(savedCaleDocs);
  const bool swSheets = opt.SaveFiseDate && (opt.SaveRTF || opt.SavePDF);
  const bool swPackage = opt.SaveImobZIP && opt.SaveCGxml;
  run.ask = !opt.ClearDir && opt.ConfirmScr;
  run.Begin(lstCGxmlToZip, lstPdfToZip);

  const QString sectNr = work.Info().SectNr;
  const QDate date = work.Info().LucrData.isEmpty() ? QDate::currentDate() : work.Info().GetDataLucr();
  const QString dir = KindFolder(savedCaleDocs, opt.GetDirNameAnx(sirsup, work.Info().Siruta, teritAdm.toUpper(),
                                                                  sectNr, QStringLiteral("Imobile"), date, true));
  if ((swSheets || opt.SaveCGxml) && !MakeFolder(dir)) {
    run.FolderFailed();
    run.SayWarnings();
    return;
  }
  zipFileName = ExcludeTrailingSlash(dir) + QStringLiteral("_eTerra.zip");
  try {
    if (opt.ClearDir) {
      if (!docsEmpty) run.Line(QString::fromUtf8("Şterge fişierele vechi ..."));
      // The rows' own files go when each row is reached (TRun::ClearOwn).
      run.Elapsed();
      run.DeletePackages(zipFileName);
      run.Elapsed();
    }
    if (swSheets) run.Line(QString::fromUtf8("Salvare fişe de date ale imobilelor ..."));
    for (size_t i = 0; i < lstSelRows.size(); ++i) {
      run.bar->Step();
      if (i % 20 == 0) run.Elapsed();
      run.Messages();
      run.CheckRunning();
      const int row = lstSelRows[i];
      if (row < work.GetFirstRow() || row > work.GetLastRow()) continue;
      const QString id = work.GetCell(wcIdTeren, row);
      TDeliveryRow m;
      QString why;
      if (!ReadDeliveryRow(work, row, m, why)) {
        d.Out.Warn(QStringLiteral("Row %1 (identifier %2) was left out: %3 could not be read.")
                       .arg(row)
                       .arg(id, why));
        continue;
      }
      if (opt.SaveCGxml) run.CGxml(dir, id, m, persAut, swPackage, savedCGxml, lstCGxmlToZip);
      if (swSheets) run.Sheets(dir, id, m, swPackage, savedDocs, lstPdfToZip);
      run.Messages();
    }
    run.CheckRunning();
    run.StartPdf();
  } catch (const TStopRun&) {
    run.Stop();
  } catch (const std::exception& e) {
    run.Fail(FailureText(e));
  } catch (...) {
    run.Fail(QStringLiteral("an unexpected error"));
  }
  if (run.notify) d.Completion()(nullptr);
  run.SayWarnings();
}

}  // namespace plovit::cadastre
