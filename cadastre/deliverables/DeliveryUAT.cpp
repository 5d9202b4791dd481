#include "DeliveryUAT.h"

#include "DeliverySC.h"
#include "FileDocCad.h"
#include "FisCoo.h"
#include "FisUtil.h"
#include "UtilLstStr.h"
#include "VarMSO.h"
#include "FctStr.h"
#include "FisaDateImob.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "OpisAlfabetic.h"
#include "ProcessFlag.h"
#include "SavePdf.h"
#include "ShpFileWriter.h"
#include "SignPdfObj.h"
#include "WorkOutputsRenns.h"
#include "ZipVolumesVUD.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

namespace plovit::cadastre {

const char* const kDeliveryUATLayers[7] = {"_SECTOARE", "_IMOBILE", "_CONSTRUCTII", "_NRPOST",
                                           "_LIMITA",   "_INTRAV",  "_TARLALE"};

TDeliveryUATFlags DeliveryUATFlags(const TOptSectCad& sc, const TOptUAT& uat) {
  TDeliveryUATFlags f;
  f.SaveShpAny = uat.SaveShp || sc.SaveShp;
  f.SaveNrPostUAT = uat.SaveShp && uat.SaveNrPostShp;
  f.SaveShpSectOnly = !uat.SaveShp && sc.SaveShp;
  // A sector's postal numbers are placed only when its own layers are
  // written: the UAT plan holds them only through its own choice.
  f.SaveNrPostSect = f.SaveShpSectOnly && sc.SaveNrPostShp;
  f.SaveDocsSect = sc.SaveCGxml || sc.SaveFiseDate || sc.SaveOpis || sc.SaveRegCad || f.SaveShpSectOnly;
  f.SavePlanUAT = f.SaveShpAny && !f.SaveShpSectOnly;
  return f;
}

namespace {

QString WithSlash(QString s) {
  if (!s.isEmpty() && !s.endsWith(u'/')) s += u'/';
  return s;
}

QString UatName(const QString& teritAdm) { return UpperStr(teritAdm.trimmed()); }

}  // namespace

QString DeliveryUATPlanDir(const QString& folder, const QString& teritAdm) {
  return WithSlash(folder) + DeliveryFileName(UatName(teritAdm) + QStringLiteral("_Plan_cadastral")) +
         QStringLiteral("/shp/");
}

QString DeliveryUATBaseName(int32_t siruta, const QString& teritAdm) {
  return DeliveryFileName(QString::number(siruta) + u'_' + UatName(teritAdm));
}

namespace {

struct TStop {};

// The sector writer steps a progress; without the caller's, nobody sees them.
struct TNoProgress : TWorkProgress {
  void Start(int) override {}
  void Step() override {}
  void Finish() override {}
};

// What one run holds while it goes.
struct TUatRun {
  const TDeliveryUATWork& w;
  TDeliveryUATRun& r;
  TDeliveryUATFlags f;

  void Line(const QString& text, int level = 0, bool bold = false) const {
    if (r.Line) r.Line(text, level, bold);
  }
  void Messages() const {
    if (r.ProcessMessages) r.ProcessMessages();
  }
  bool Running() const { return ProcessRunning.load(); }
  void Incomplete(const QString& sectNr, const QString& why) {
    const QString text = QString::fromUtf8("Sector cadastral %1: %2").arg(sectNr, why);
    r.Incomplete << text;
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  }
};

}  // namespace

QString PdfListsComplete(const documents::TPdfDataList* data) {
  if (!data || !data->HasError()) return {};
  const QString text = PdfBatchErrorText(data->NrError(), data->MsgError1(), data->MsgError2());
  if (!text.isEmpty()) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    MsgSink().ShowErrMsg(text, true, false, true);
  }
  return text;
}

bool PdfPagesComplete(documents::TPdfDataList& data, const TDeliveryUATRun& run) {
  QString pages;
  if (data.HasSameSavedPagesCount(pages)) return true;
  const QString warning = GetWarningVUD(601);
  std::fprintf(stderr, "%s\n%s\n", warning.toUtf8().constData(), pages.toUtf8().constData());
  if (run.PagesMissing)
    run.PagesMissing(warning, pages);
  else
    MsgSink().ShowAtentMsg(warning + QStringLiteral("\r\n") + pages, true, false);
  return false;
}

namespace {

enum class TPdfWait { Done, TimedOut, Stopped };

// Why a sector's PDF batch failed, for the run's report: in the words of the
// cadastral messages (a sheet that cannot be written says so with its file;
// the common save message may still be the built-in English one).
QString PdfFailureReason(const documents::TPdfDataList& list, const QString& shown) {
  if (list.NrError() == 4) return GetMsgVUD(5, QString::fromUtf8("„%1”").arg(QDir::toNativeSeparators(list.MsgError1())));
  return shown;
}

// Waits for the PDF list in a local event loop: its completion events and
// the synchronised calls of its workers run here, and so do the window's
// events. Ends early when the time-out passes or the run is stopped (the
// workers, told by the same flag, are then waited for by the caller).
TPdfWait WaitPdfList(documents::TPdfDataList& list, int timeoutMs) {
  if (list.WorkerCount() == 0) return TPdfWait::Done;
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer clock;
  clock.start();
  TPdfWait end = TPdfWait::Done;
  // A stop of the run (not a failed batch, which clears the same flag) ends
  // the wait at once, however far the conversions are.
  const auto stopped = [&list] { return !ProcessRunning.load() && !list.HasError(); };
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (stopped()) {
      end = TPdfWait::Stopped;
      loop.quit();
    } else if (list.WorkerCount() == 0) {
      end = TPdfWait::Done;
      loop.quit();
    } else if (clock.elapsed() > timeoutMs) {
      end = TPdfWait::TimedOut;
      loop.quit();
    }
  });
  poll.start(20);
  loop.exec();
  return end;
}

// The layer rule of the UAT plan over a layer's five files: 6 write, 7 skip
// the layer, 2 stop the run.
int AskOverwriteShpSet(const TUatRun& u, const TShapeFileWriter& w) {
  int last = mrYes;
  for (int i = 0; i < 5; ++i) {
    last = AskWriteDocFileUAT(u.w.OptUAT, w.GetFiles(i));
    if (last == mrCancel) return mrCancel;
    if (last == mrNo) return mrNo;
  }
  return last;
}

// A plan layer confirmed and written when it holds something.
void WritePlanLayer(TUatRun& u, TShapeFileWriter& w, int records) {
  if (records <= 0) return;
  const int a = AskOverwriteShpSet(u, w);
  if (a == mrCancel) {
    // The run ends here as the user asked: no stop, no closing block.
    u.r.Cancelled = true;
    throw TStop{};
  }
  if (a != mrYes) return;
  QString why;
  if (WriteDeliveryLayerFiles(w, why)) {
    ++u.r.SavedShp;
  } else {
    u.r.Incomplete << why;
    std::fprintf(stderr, "%s\n", why.toUtf8().constData());
  }
}

void AddPolygon(TShapeFileWriterPolygon& w, const TPoly2D& p, const TStringsArray& row) {
  w.AddPolygon(p.Count());
  for (int k = 0; k < p.Count(); ++k) w.SetPoint(k, p.GetPoint(k).X, p.GetPoint(k).Y);
  w.ClosePolygon();
  w.AddRowToDBGrid(w.CountPgon() - 1, row);
}

bool SaveLoadedSector(TUatRun& u, TFileDocCad& sc, const TDeliveryUATSector& s, const QString& sectNr,
                      const QString& outDir, TShapeFileWriterPolygon& sectoare, TShapeFileWriterPolygon& imob,
                      TShapeFileWriterPolygon& constr, TShapeFileWriterPoints& nrPost, TFileDocCad* collector);

// One sector: loaded, its documents, PDFs awaited, signed, zipped. True when
// every deliverable asked for was made.
bool SaveSector(TUatRun& u, const TDeliveryUATSector& s, const QString& folder, TShapeFileWriterPolygon& sectoare,
                TShapeFileWriterPolygon& imob, TShapeFileWriterPolygon& constr, TShapeFileWriterPoints& nrPost,
                TFileDocCad* collector) {
  const TDeliveryUATWork& w = u.w;
  TDeliveryUATRun& r = u.r;
  const QString label = s.SectNr.isEmpty() ? QString::number(s.Row) : s.SectNr;
  if (s.File.isEmpty() || !QFileInfo(s.File).isFile()) {
    u.Line(QString::fromUtf8("Sector cadastral %1: fişierul sectorului nu există").arg(label), 0, true);
    u.Incomplete(label, QString::fromUtf8("fişierul sectorului nu există (%1)").arg(s.File));
    return false;
  }
  // The sector is read without the run's bar, which counts the run's steps
  // (a read would start it anew at the sector's row count).
  TNoProgress none;
  TFileDocCad sc(true, nullptr, &none);
  int32_t ver = 0;
  const TReadResult read = sc.LoadFromXmlFile(s.File, ver);
  if (r.Progress) sc.SetProgress(r.Progress);
  if (!read) {
    const QString why = read.reason.isEmpty() ? GetMsgVUD(read.msgNo > 0 ? read.msgNo : 1, s.File) : read.reason;
    u.Line(QString::fromUtf8("Sector cadastral %1: fişierul nu poate fi citit").arg(label), 0, true);
    u.Line(why, 1);
    u.Incomplete(label, QString::fromUtf8("fişierul nu poate fi citit: %1").arg(why));
    return false;
  }
  const QString sectNr = sc.Info().SectNr.isEmpty() ? label : sc.Info().SectNr;
  u.Line(QString::fromUtf8("Sector cadastral %1").arg(sectNr), 0, true);
  sc.SetDestTerenTypeToGrid();
  sc.OptSectCad() = w.OptSectCad;
  if (w.OptSectCad.AddSemn && sc.GetPersAut().FisSemn.isEmpty()) {
    TPersAut pa = sc.GetPersAut();
    pa.FisSemn = w.PersAut.FisSemn;
    sc.SetPersAut(pa);
  }

  QString outDir = folder;
  if (w.OptUAT.MakeSCdir) {
    outDir = folder + DeliveryFileName(w.OptUAT.SCdirPrefix + sectNr) + u'/';
    if (u.f.SaveDocsSect && !QDir().mkpath(outDir)) {
      ShowMsgVUD(2401, QDir::toNativeSeparators(outDir.chopped(1)), QStringLiteral(" "));
      u.Incomplete(sectNr, QString::fromUtf8("directorul „%1” nu poate fi creat").arg(outDir));
      ProcessRunning = false;
      throw TStop{};
    }
  }
  return SaveLoadedSector(u, sc, s, sectNr, outDir, sectoare, imob, constr, nrPost, collector);
}

// A sector's work in memory (loaded by the UAT run, or the sector editor's
// own): its documents, PDFs awaited, signed, zipped. True when every
// deliverable asked for was made.
bool SaveLoadedSector(TUatRun& u, TFileDocCad& sc, const TDeliveryUATSector& s, const QString& sectNr,
                      const QString& outDir, TShapeFileWriterPolygon& sectoare, TShapeFileWriterPolygon& imob,
                      TShapeFileWriterPolygon& constr, TShapeFileWriterPoints& nrPost, TFileDocCad* collector) {
  const TDeliveryUATWork& w = u.w;
  TDeliveryUATRun& r = u.r;
  TDeliverySC d;
  d.ShpPlgImob = &imob;
  d.ShpPlgConstr = &constr;
  d.ShpPtsNrPost = u.f.SaveNrPostSect ? &nrPost : nullptr;
  d.ProgressLine = [&u](const QString& l) { u.Line(l, 1); };
  d.ProcessMessages = r.ProcessMessages;
  bool completed = false;
  d.OnAllComplete = [&completed](documents::TPdfBatch*) { completed = true; };
  documents::TPdfDataList pdfList(nullptr, d.Completion());
  if (w.OptSectCad.SavePDF) d.Out.PdfDataList = &pdfList;
  std::unique_ptr<documents::TPdfSign> signer;
  if (w.OptSectCad.GetSignPdfSC() && r.MakeSigner) signer = r.MakeSigner();
  d.Out.PdfSign = signer.get();

  if (collector) {
    for (int row = sc.GetFirstRow(); row < sc.Rows().RowCount(); ++row) {
      if (!u.Running()) break;
      sc.AddImobileTo(row, QString(), *collector);
    }
  }
  if (u.f.SaveShpAny && !u.f.SaveShpSectOnly && s.Outline.Count() > 0)
    AddPolygon(sectoare, s.Outline, {QString::number(w.Sirsup), w.Jud, w.TeritAdm, sectNr});
  u.Messages();

  const int cg0 = r.SavedCGxml, docs0 = r.SavedDocs;
  QString zipName;
  QStringList lstCg, lstPdf;
  if (w.Rectif)
    SaveImobRectifDocsSC(d, sc, outDir, w.TeritAdm, w.Jud, sc.GetPersAut(), w.Sirsup, s.RectifRows, r.SavedCGxml,
                         r.SavedDocs, zipName, lstCg, lstPdf);
  else
    SaveDocsSC(d, sc, outDir, w.TeritAdm, w.Jud, sc.GetPersAut(), w.OptNrPost, w.Sirsup, w.AddCategFol,
               w.AddAdrTarPar, w.AddAdrExtrav, w.AddAdrIntrav, u.f.SaveShpAny, u.f.SaveNrPostSect,
               u.f.SaveShpSectOnly, u.f.SaveShpSectOnly && s.Outline.Count() > 0 ? &s.Outline : nullptr,
               r.SavedCGxml, r.SavedDocs, r.SavedShp, zipName, lstCg, lstPdf);
  if (u.f.SaveShpSectOnly) {
    imob.Clear();
    constr.Clear();
    if (u.f.SaveNrPostSect) nrPost.Clear();
  }
  bool whole = true;
  const TPdfWait waited = WaitPdfList(pdfList, r.PdfWaitMs);
  if (waited != TPdfWait::Done) {
    // The workers are told to stop and the list is freed below, after them.
    ProcessRunning = false;
    u.Incomplete(sectNr, waited == TPdfWait::Stopped
                             ? QString::fromUtf8("oprit în timpul conversiilor în PDF")
                             : QString::fromUtf8("conversiile în PDF nu s-au încheiat în %1 s").arg(r.PdfWaitMs / 1000));
    pdfList.WaitFor();
    throw TStop{};
  }
  const QString pdfError = PdfListsComplete(&pdfList);
  if (pdfError.isEmpty() && !PdfPagesComplete(pdfList, r)) {
    // Written, but short of pages: the sector is not whole.
    whole = false;
    u.Incomplete(sectNr, QString::fromUtf8("fişiere PDF cu pagini lipsă"));
  }
  if (!pdfError.isEmpty()) {
    whole = false;
    u.Incomplete(sectNr, QString::fromUtf8("conversia în PDF a eşuat: %1").arg(PdfFailureReason(pdfList, pdfError)));
    // The failed batch cleared the run's flag to stop its own workers;
    // nobody stopped the run, which goes on with the next sector.
    ProcessRunning = true;
  }
  if (!d.Failure.isEmpty()) {
    // The sector's writer gave up (clearing the run's flag): this sector
    // is not whole, the run goes on. A stop (d.Stopped) stays a stop.
    u.Incomplete(sectNr, d.Failure);
    if (d.Stopped) throw TStop{};
    ProcessRunning = true;
    whole = false;
  }
  if (!u.Running()) {
    // Stopped inside the sector: its documents may be partial.
    u.Incomplete(sectNr, QString::fromUtf8("oprit înainte de încheierea sectorului"));
    throw TStop{};
  }
  if (signer && signer->CountFiles() > 0) {
    u.Line(QString::fromUtf8("Semnează fişierele PDF ..."), 1);
    int present = 0;
    for (const auto& f : signer->Files()) present += QFileInfo(f.first).isFile() ? 1 : 0;
    const int signedFiles = signer->SignFiles();
    if (signer->HasError()) {
      whole = false;
      const QString why = signer->ErrorStr().trimmed();
      u.Incomplete(sectNr, why.isEmpty() ? QString::fromUtf8("semnarea fişierelor PDF a eşuat")
                                         : QString::fromUtf8("semnarea fişierelor PDF a eşuat: %1").arg(why));
    } else if (signedFiles < present && u.Running()) {
      whole = false;
      u.Incomplete(sectNr, QString::fromUtf8("semnarea fişierelor PDF a eşuat: %1 din %2 semnate")
                               .arg(signedFiles)
                               .arg(present));
    }
    if (!u.Running()) {
      u.Incomplete(sectNr, QString::fromUtf8("oprit în timpul semnării"));
      throw TStop{};
    }
  }
  if (!whole && !zipName.isEmpty() && !lstCg.isEmpty() && w.OptSectCad.SaveImobZIP && w.OptSectCad.SaveCGxml) {
    // A sector without all its documents is not packed for the upload.
    lstCg.clear();
    lstPdf.clear();
    u.Incomplete(sectNr, QString::fromUtf8("arhiva ZIP „%1” nu a fost scrisă: documentele sectorului nu sunt complete")
                             .arg(QDir::toNativeSeparators(zipName)));
  }
  if (whole) {
    bool cancelled = false;
    QString why;
    if (SaveZipCGxml(w.OptSectCad, zipName, lstCg, lstPdf, [&u](const QString& t) { u.Line(t, 1); }, cancelled, why)) {
      r.ZipFiles << zipName;
    } else if (cancelled) {
      ProcessRunning = false;
      throw TStop{};
    } else if (!why.isEmpty()) {
      if (!u.Running()) {
        u.Incomplete(sectNr, QString::fromUtf8("oprit în timpul arhivării"));
        throw TStop{};
      }
      whole = false;
      u.Incomplete(sectNr, QString::fromUtf8("arhiva ZIP nu a fost scrisă: %1").arg(why));
    }
  }
  if (u.f.SaveDocsSect && r.SavedCGxml == cg0 && r.SavedDocs == docs0 && whole) {
    whole = false;
    u.Incomplete(sectNr, QString::fromUtf8("niciun document nu a fost salvat"));
  }
  return whole;
}

// The UAT plan: the sectors, properties, buildings, postal numbers, the
// contour and the limits.
void SavePlan(TUatRun& u, const QString& base, TShapeFileWriterPolygon& sectoare, TShapeFileWriterPolygon& imob,
              TShapeFileWriterPolygon& constr, TShapeFileWriterPoints& nrPost, TFileDocCad* collector) {
  const TDeliveryUATWork& w = u.w;
  u.Line(QString());
  u.Line(QString::fromUtf8("Salvare fişiere SHP plan cadastral UAT ..."));
  WritePlanLayer(u, sectoare, sectoare.CountPgon());
  WritePlanLayer(u, imob, imob.CountPgon());
  WritePlanLayer(u, constr, constr.CountPgon());
  if (collector) {
    u.Line(QString::fromUtf8("     Calculează poziţiile numerelor poştale ..."));
    collector->SetLstPolyFromGrid();
    TCoo coo;
    SaveNrPostToRenns(*collector, 0, w.OptNrPost, nullptr, &coo);
    if (coo.GetSize() > 0) coo.ElimPcteComune(1e-8, true, QString(), {});
    if (!u.Running()) throw TStop{};
    for (int k = 0; k < coo.GetSize(); ++k) {
      const TRecCoo rc = coo.GetE(k);
      // The list keeps the co-ordinates the other way round.
      nrPost.AddPoint(rc.y, rc.x, k + 1);
      nrPost.AddRowToDBGrid(nrPost.CountPoint() - 1, {rc.dp, rc.cod2});
    }
    WritePlanLayer(u, nrPost, nrPost.CountPoint());
  }
  u.Messages();
  if (!u.Running()) throw TStop{};
  const QString prj = QString::fromLatin1(kDeliveryPrj);
  const QString sirsup = QString::number(w.Sirsup);
  TShapeFileWriterPolygon limita(base + QString::fromLatin1(kDeliveryUATLayers[4]), prj,
                                 {dctInteger, dctString, dctString},
                                 {QStringLiteral("SIRSUP"), QStringLiteral("JUDET"), QStringLiteral("UAT")});
  if (w.ConturUAT.Count() > 0) AddPolygon(limita, w.ConturUAT, {sirsup, w.Jud, w.TeritAdm});
  WritePlanLayer(u, limita, limita.CountPgon());
  TShapeFileWriterPolygon intrav(base + QString::fromLatin1(kDeliveryUATLayers[5]), prj,
                                 {dctInteger, dctInteger, dctString, dctString, dctString},
                                 {QStringLiteral("SIRSUP"), QStringLiteral("SIRUTA"), QStringLiteral("JUDET"),
                                  QStringLiteral("UAT"), QStringLiteral("TRUP")});
  TShapeFileWriterPolygon tarlale(base + QString::fromLatin1(kDeliveryUATLayers[6]), prj,
                                  {dctInteger, dctString, dctString, dctString},
                                  {QStringLiteral("SIRSUP"), QStringLiteral("JUDET"), QStringLiteral("UAT"),
                                   QStringLiteral("TARLA")});
  for (const TDeliveryUATLimit& l : w.Limits) {
    u.Messages();
    if (!u.Running()) throw TStop{};
    if (l.Outline.Count() == 0) continue;
    if (l.Kind == 1)
      AddPolygon(intrav, l.Outline, {sirsup, QString::number(l.SirutaLoc), w.Jud, w.TeritAdm, l.Descr});
    else if (l.Kind == 2)
      AddPolygon(tarlale, l.Outline, {sirsup, w.Jud, w.TeritAdm, l.Tarla});
  }
  WritePlanLayer(u, intrav, intrav.CountPgon());
  WritePlanLayer(u, tarlale, tarlale.CountPgon());
}

}  // namespace

namespace {
void EndReport(TUatRun& u, bool withShp, bool silentWhenNothingSaved = false);
}  // namespace

bool SaveDocsAllSectors(const TDeliveryUATWork& work, TDeliveryUATRun& r) {
  r.ZipFiles.clear();
  r.SavedCGxml = r.SavedDocs = r.SavedShp = 0;
  r.Incomplete.clear();
  r.GateFailed = r.Cancelled = r.Stopped = r.Complete = false;
  r.Failure.clear();
  if (r.Gate && !r.Gate()) {
    r.GateFailed = true;
    return false;
  }
  TUatRun u{work, r, DeliveryUATFlags(work.OptSectCad, work.OptUAT)};
  if (work.Rectif) {
    // Only the documents of the named properties: no layers, no plan.
    u.f = TDeliveryUATFlags();
    u.f.SaveDocsSect = true;
  }
  const QString folder = WithSlash(work.Folder);
  const QString planDir = DeliveryUATPlanDir(folder, work.TeritAdm);
  if (folder.isEmpty() || !QDir().mkpath(folder) || (u.f.SavePlanUAT && !QDir().mkpath(planDir))) {
    const QString bad = folder.isEmpty() || !QFileInfo(folder).isDir() ? folder : planDir;
    ShowMsgVUD(2401, QDir::toNativeSeparators(bad.endsWith(u'/') ? bad.chopped(1) : bad), QStringLiteral(" "));
    r.Failure = QString::fromUtf8("Nu a fost posibilă crearea directorului „%1”!").arg(bad);
    std::fprintf(stderr, "%s\n", r.Failure.toUtf8().constData());
    return false;
  }
  ProcessRunning = true;
  u.Line(work.Rectif ? QString::fromUtf8("Creare şi salvare documente cadastrale")
         : work.OnlySelected
             ? QString::fromUtf8("Creare şi salvare documente cadastrale (doar pentru rândurile selectate din tabel)")
             : QString::fromUtf8("Creare şi salvare documente cadastrale (pentru toate rândurile tabelului)"),
         0, true);
  ResetOverwriteAll();
  if (r.Progress) {
    // The layers' steps as the run takes them: a sector's postal numbers
    // only where its own layers are written.
    int total = 0;
    for (const TDeliveryUATSector& s : work.Sectors)
      total += work.OptSectCad.GetCountProces(std::max(0, s.ImobCount), 320, u.f.SaveShpAny, u.f.SaveNrPostSect,
                                              work.OptSectCad.GetSignPdfSC(),
                                              work.OptSectCad.GetSignPdfSC(), work.OptSectCad.GetSignPdfSC(),
                                              work.OptSectCad.GetSignPdfSC());
    r.Progress->Start(std::max(1, total));
  }

  const QString base = planDir + DeliveryUATBaseName(work.Siruta, work.TeritAdm);
  const QString prj = QString::fromLatin1(kDeliveryPrj);
  TShapeFileWriterPolygon sectoare(base + QString::fromLatin1(kDeliveryUATLayers[0]), prj,
                                   {dctInteger, dctString, dctString, dctString},
                                   {QStringLiteral("SIRSUP"), QStringLiteral("JUDET"), QStringLiteral("UAT"),
                                    QStringLiteral("SECTOR")});
  TShapeFileWriterPolygon imob(base + QString::fromLatin1(kDeliveryUATLayers[1]), prj,
                               {dctLongInt, dctInteger, dctString},
                               {QStringLiteral("ID"), QStringLiteral("SIRSUP"), QStringLiteral("SECTOR")});
  TShapeFileWriterPolygon constr(base + QString::fromLatin1(kDeliveryUATLayers[2]), prj,
                                 {dctInteger, dctLongInt, dctString},
                                 {QStringLiteral("SIRSUP"), QStringLiteral("ID"), QStringLiteral("COD")});
  TShapeFileWriterPoints nrPost(base + QString::fromLatin1(kDeliveryUATLayers[3]), prj, {dctString, dctLongInt},
                                {QStringLiteral("NRPOST"), QStringLiteral("ID")});
  std::unique_ptr<TFileDocCad> collector;
  if (u.f.SaveNrPostUAT) {
    collector = std::make_unique<TFileDocCad>(true);
    collector->Info().SetAcceptGoluri(false);
    collector->Info().SetDestTerenMixt();
    collector->SetStringsGridColsSize(kSectorColCount);
    collector->SetStringsGridRowsSize(1);
  }

  try {
    // With ClearDir the plan's own layers are removed before they are made
    // again; other files of the folder are not this run's.
    if (u.f.SavePlanUAT && work.OptSectCad.ClearDir) {
      for (const char* layer : kDeliveryUATLayers)
        for (const char* ext : {".shp", ".shx", ".dbf", ".cpg", ".prj"})
          QFile::remove(base + QString::fromLatin1(layer) + QString::fromLatin1(ext));
    }
    for (const TDeliveryUATSector& s : work.Sectors) {
      u.Messages();
      if (!u.Running()) throw TStop{};
      if (work.Rectif && s.RectifRows.empty()) continue;
      SaveSector(u, s, folder, sectoare, imob, constr, nrPost, collector.get());
    }
    if (u.f.SavePlanUAT) SavePlan(u, base, sectoare, imob, constr, nrPost, collector.get());
  } catch (const TStop&) {
    r.Stopped = !r.Cancelled;
  } catch (const std::exception& e) {
    const QString why = QString::fromUtf8(e.what());
    r.Incomplete << why;
    std::fprintf(stderr, "%s\n", e.what());
  }
  if (r.Progress) r.Progress->Finish();
  if (!ProcessRunning.load()) r.Stopped = true;

  // A run that ends as asked but wrote nothing (every file refused at its
  // overwrite question), or that the user cancelled at a question of the
  // plan, has no closing block.
  if (!r.Cancelled || r.Stopped) EndReport(u, !work.Rectif, true);
  r.Complete = !r.Stopped && !r.Cancelled && r.Incomplete.isEmpty();
  ProcessRunning = false;
  return r.Complete;
}

namespace {

// The closing lines of a run: how it ended and what it wrote.
void EndReport(TUatRun& u, bool withShp, bool silentWhenNothingSaved) {
  TDeliveryUATRun& r = u.r;
  if (silentWhenNothingSaved && !r.Stopped && r.Incomplete.isEmpty() && !r.AnySaved()) return;
  u.Line(QString(60, u'_'));
  if (r.Stopped) {
    u.Line(QString::fromUtf8("Oprire forţată. Aşteptaţi ..."), 0, true);
    for (const QString& l : r.Incomplete) u.Line(QStringLiteral("     ") + l);
  } else if (r.Incomplete.isEmpty()) {
    u.Line(QString::fromUtf8("Salvare finalizată"), 0, true);
  } else {
    u.Line(QString::fromUtf8("Salvare incompletă: %1 probleme; documentele acestor sectoare lipsesc sau sunt parţiale")
               .arg(r.Incomplete.size()),
           0, true);
    for (const QString& l : r.Incomplete) u.Line(QStringLiteral("     ") + l);
  }
  u.Line(QString::fromUtf8("     Număr fişiere CGxml salvate: %1").arg(r.SavedCGxml));
  if (withShp) u.Line(QString::fromUtf8("     Număr fişiere SHP salvate: %1").arg(r.SavedShp));
  u.Line(QString::fromUtf8("     Număr documente salvate: %1").arg(r.SavedDocs));
  for (const QString& z : r.ZipFiles) u.Line(QString::fromUtf8("     Arhivă ZIP salvată: %1").arg(z));
  if (!r.Stopped && r.ElapsedLine) u.Line(r.ElapsedLine());
  u.Line(QString());
}

}  // namespace

bool SaveDocsSector(TFileDocCad& sc, const TDeliveryUATWork& work, TDeliveryUATRun& r) {
  r.SavedCGxml = r.SavedDocs = r.SavedShp = 0;
  r.Incomplete.clear();
  r.ZipFiles.clear();
  r.GateFailed = r.Stopped = r.Complete = false;
  r.Failure.clear();
  if (work.Sectors.size() != 1) {
    r.Failure = QString::fromUtf8("Documentele unui sector se salvează pentru un singur sector.");
    std::fprintf(stderr, "%s\n", r.Failure.toUtf8().constData());
    return false;
  }
  const TDeliveryUATSector& s = work.Sectors.front();
  if (work.Rectif && s.RectifRows.empty()) {
    r.Failure = QString::fromUtf8("Nu a fost ales niciun imobil de salvat ca rectificat.");
    std::fprintf(stderr, "%s\n", r.Failure.toUtf8().constData());
    return false;
  }
  if (r.Gate && !r.Gate()) {
    r.GateFailed = true;
    return false;
  }
  // The sector's own layers only, into its plan folder; no UAT plan.
  TUatRun u{work, r, TDeliveryUATFlags()};
  const TOptSectCad& o = work.OptSectCad;
  u.f.SaveDocsSect = true;
  if (!work.Rectif) {
    u.f.SaveShpAny = u.f.SaveShpSectOnly = o.SaveShp;
    u.f.SaveNrPostSect = o.SaveNrPostShp;
  }
  const QString folder = WithSlash(work.Folder);
  if (folder.isEmpty() || !QDir().mkpath(folder)) {
    ShowMsgVUD(2401, QDir::toNativeSeparators(folder.endsWith(u'/') ? folder.chopped(1) : folder),
               QStringLiteral(" "));
    r.Failure = QString::fromUtf8("Nu a fost posibilă crearea directorului „%1”!").arg(folder);
    std::fprintf(stderr, "%s\n", r.Failure.toUtf8().constData());
    return false;
  }
  ProcessRunning = true;
  u.Line(work.Rectif ? QString::fromUtf8("Creare şi salvare documente cadastrale pentru imobilele rectificate")
                     : QString::fromUtf8("Creare şi salvare documente cadastrale"),
         0, true);
  ResetOverwriteAll();
  if (r.Progress) {
    const int rows = work.Rectif ? int(s.RectifRows.size()) : std::max(0, sc.Rows().RowCount() - sc.GetFirstRow());
    r.Progress->Start(std::max(1, work.Rectif ? rows
                                              : o.GetCountProces(rows, sc.GetCountPers(), o.SaveShp, o.SaveNrPostShp,
                                                                 o.GetSignPdfSC(), work.SignRegCad,
                                                                 work.SignOpisAlfa, work.SignFisaDate)));
  }
  const QString prj = QString::fromLatin1(kDeliveryPrj);
  TShapeFileWriterPolygon sectoare(QString(), prj, {dctInteger, dctString, dctString, dctString},
                                   {QStringLiteral("SIRSUP"), QStringLiteral("JUDET"), QStringLiteral("UAT"),
                                    QStringLiteral("SECTOR")});
  TShapeFileWriterPolygon imob(QString(), prj, {dctLongInt, dctInteger, dctString},
                               {QStringLiteral("ID"), QStringLiteral("SIRSUP"), QStringLiteral("SECTOR")});
  TShapeFileWriterPolygon constr(QString(), prj, {dctInteger, dctLongInt, dctString},
                                 {QStringLiteral("SIRSUP"), QStringLiteral("ID"), QStringLiteral("COD")});
  TShapeFileWriterPoints nrPost(QString(), prj, {dctString, dctLongInt}, {QStringLiteral("NRPOST"), QStringLiteral("ID")});
  const QString sectNr = sc.Info().SectNr.isEmpty() ? s.SectNr : sc.Info().SectNr;
  // The sector writer steps the work file's progress and writes nothing
  // without one; the editor's own work file has none, so the run lends it
  // its own (or a silent one) and takes it back on every way out.
  TNoProgress silent;
  struct TProgressBack {
    TFileDocCad& sc;
    TWorkProgress* had;
    ~TProgressBack() { sc.SetProgress(had); }
  } progressBack{sc, sc.Progress()};
  if (!sc.Progress()) sc.SetProgress(r.Progress ? r.Progress : &silent);
  try {
    SaveLoadedSector(u, sc, s, sectNr, folder, sectoare, imob, constr, nrPost, nullptr);
  } catch (const TStop&) {
    r.Stopped = true;
  } catch (const std::exception& e) {
    r.Incomplete << QString::fromUtf8(e.what());
    std::fprintf(stderr, "%s\n", e.what());
  }
  if (r.Progress) r.Progress->Finish();
  if (!ProcessRunning.load()) r.Stopped = true;
  if (r.Stopped) {
    // A stopped run keeps no count: what it wrote may be partial.
    r.ZipFiles.clear();
  }
  EndReport(u, !work.Rectif);
  r.Complete = !r.Stopped && r.Incomplete.isEmpty();
  ProcessRunning = false;
  return r.Complete;
}

int AskWriteDocFileUAT(const TOptUAT& opt, const QString& fileName) {
  return ConfirmWriteDocFile(opt.ConfirmScr && !opt.ClearDir, true, fileName, false);
}

int AskWriteDocFileSC(const TOptSectCad& opt, const QString& fileName) {
  return ConfirmWriteDocFile(opt.ConfirmScr && !opt.ClearDir, true, fileName, false);
}

int AskWriteOpisFiles(const TOptSectCad& opt, const QString& rtfName, const QString& pdfName,
                      const QString& xlsName, bool wantXls, bool& doRtf, bool& doPdf, bool& doXls) {
  doRtf = opt.SaveRTF;
  doPdf = opt.SavePDF;
  doXls = wantXls && opt.SaveOpisXLS && documents::ReportSettings().ExcelInstalled;
  const int last = ConfirmWriteDocFiles(opt.ConfirmScr && !opt.ClearDir, rtfName, pdfName, xlsName, doRtf, doPdf, doXls);
  if (last == mrCancel) doRtf = doPdf = doXls = false;
  return last;
}

bool SaveZipCGxml(const TOptSectCad& opt, const QString& zipName, QStringList& lstCGxmlToZip,
                  QStringList& lstPdfToZip, const std::function<void(const QString&)>& line, bool& cancelled,
                  QString& why) {
  cancelled = false;
  why.clear();
  // Both lists are emptied in every case.
  const QStringList cg = std::exchange(lstCGxmlToZip, {}), pdf = std::exchange(lstPdfToZip, {});
  if (cg.isEmpty() || !opt.SaveImobZIP || !opt.SaveCGxml || zipName.isEmpty()) return false;
  const int a = AskWriteDocFileSC(opt, zipName);
  if (a == mrCancel) cancelled = true;
  if (a != mrYes) return false;
  if (line)
    line(opt.SaveFiseDate && opt.SavePDF ? QString::fromUtf8("Creare arhivă ZIP cu fişierele CGxml şi cu fişele de date PDF ...")
                                         : QString::fromUtf8("Creare arhivă ZIP cu fişierele CGxml ..."));
  // Each CGxml file travels with its data sheet (the PDF of the same name)
  // in one volume; the sheets of its individual units ("ID-unit.pdf") come
  // right after it, and a sheet whose CGxml is not packed comes last.
  const auto base = [](const QString& f) {
    const QString ext = QFileInfo(f).suffix();
    return ext.isEmpty() ? f : f.left(f.size() - ext.size() - 1);
  };
  QHash<QString, int> cgOfBase;
  for (int i = 0; i < cg.size(); ++i) cgOfBase.insert(base(cg.at(i)), i);
  QStringList partnerOf(cg.size());
  std::vector<QStringList> after(size_t(cg.size()));
  QStringList alone;
  for (const QString& p : pdf) {
    const QString b = base(p);
    const auto own = cgOfBase.constFind(b);
    if (own != cgOfBase.constEnd() && partnerOf.at(*own).isEmpty()) {
      partnerOf[*own] = p;
      continue;
    }
    int owner = -1;
    for (qsizetype cut = b.lastIndexOf(u'-'); cut > 0 && owner < 0; cut = b.lastIndexOf(u'-', cut - 1))
      owner = cgOfBase.value(b.left(cut), -1);
    if (owner >= 0)
      after[size_t(owner)] << p;
    else
      alone << p;
  }
  QStringList files, partners;
  for (int i = 0; i < cg.size(); ++i) {
    files << cg.at(i);
    partners << partnerOf.at(i);
    for (const QString& p : after[size_t(i)]) {
      files << p;
      partners << QString();
    }
  }
  files << alone;
  const bool ok = SaveFilesToZip(zipName, opt.MaxSizeZIP, files, partners, &why);
  if (!ok && why.isEmpty()) why = QString::fromUtf8("eroare la scriere");
  return ok;
}

namespace {

// The sector numbers of the index: one, or the lowest and the highest.
QString OpisSectors(const std::vector<TDeliveryUATSector>& sectors) {
  QStringList nrs;
  for (const TDeliveryUATSector& s : sectors)
    if (!s.SectNr.trimmed().isEmpty()) nrs << s.SectNr.trimmed();
  if (nrs.isEmpty()) return QStringLiteral("TOT");
  SortListLogical(nrs);
  return nrs.size() == 1 ? nrs.first() : nrs.first() + u'-' + nrs.last();
}

}  // namespace

QString OpisUATBaseName(const TOpisUATWork& w) {
  const QString uatCaps = UatName(w.TeritAdm);
  QString dir = w.OptSectCad.GetDirNameAnx(w.Siruta, w.Siruta, uatCaps, OpisSectors(w.Sectors), QStringLiteral("Opis"),
                                           w.DataLucr, false);
  dir = DeliveryFileName(dir).trimmed();
  const QString folder = WithSlash(w.Folder) + (dir.isEmpty() ? QString() : dir + u'/');
  return folder + DeliveryFileName(QStringLiteral("STOT_Opis_alfabetic_detinatori_") + uatCaps);
}

bool SaveOpisUAT(const TOpisUATWork& w, TOpisUATRun& r) {
  r.Damaged.clear();
  r.Written.clear();
  r.Stopped = false;
  r.Failure.clear();
  const auto line = [&r](const QString& t, int level = 0, bool bold = false) {
    if (r.Line) r.Line(t, level, bold);
  };
  ProcessRunning = true;
  TNoProgress none;
  TWorkProgress* bar = r.Progress ? r.Progress : &none;
  // The index's work: the UAT's code in its information.
  TFileDocCad all(true, nullptr, bar);
  all.Info().Siruta = w.Siruta;
  all.OptSectCad() = w.OptSectCad;
  QStringList lst;
  // Every land identifier met so far, in any file: one met twice (or none
  // at all) means the sectors were not checked, and no index is written.
  QSet<QString> seenIds;
  const auto refuse = [&](int msgNo, const QString& arg) {
    ShowMsgVUD(msgNo, arg);
    r.Failure = GetMsgVUD(msgNo, arg);
    std::fprintf(stderr, "%s\n", r.Failure.toUtf8().constData());
    bar->Finish();
    ProcessRunning = false;
    return false;
  };
  int total = 0;
  for (const TDeliveryUATSector& s : w.Sectors) total += std::max(0, s.ImobCount);
  // Twice the properties: the reading steps one a property, the rest is the
  // writing's, shown running without an end.
  bar->Start(std::max(1, 2 * total));
  line(QString::fromUtf8("Salvare opis alfabetic titulari UAT ..."), 0, true);
  for (const TDeliveryUATSector& s : w.Sectors) {
    if (r.ProcessMessages) r.ProcessMessages();
    if (!ProcessRunning.load()) {
      r.Stopped = true;
      break;
    }
    TFileDocCad sc(true, nullptr, &none);
    int32_t ver = 0;
    const TReadResult read = s.File.isEmpty() ? TReadResult::Failed(1, QString::fromUtf8("fişierul lipseşte"))
                                              : sc.LoadFromXmlFile(s.File, ver);
    if (!read) {
      r.Failure = QString::fromUtf8("Sector cadastral %1: fişierul „%2” nu poate fi citit: %3")
                      .arg(s.SectNr, s.File, read.reason);
      // The reader's own message names the file without its folder.
      if (read.msgNo > 0 && HasMsgVUD(0, read.msgNo))
        ShowMsgVUD(read.msgNo, QFileInfo(s.File).fileName());
      else
        MsgSink().ShowErrMsg(r.Failure, true, false, true);
      line(r.Failure);
      std::fprintf(stderr, "%s\n", r.Failure.toUtf8().constData());
      bar->Finish();
      ProcessRunning = false;
      return false;
    }
    for (int row = sc.GetFirstRow(); row < sc.Rows().RowCount(); ++row) {
      bar->Step();
      if (sc.Rows().RowIsEmpty(row)) continue;
      const QString id = sc.GetCell(wcIdTeren, row);
      if (id.trimmed().isEmpty()) return refuse(2841, QDir::toNativeSeparators(s.File));
      if (seenIds.contains(id)) return refuse(284, id);
      seenIds.insert(id);
      TDeliveryRow m;
      QString why;
      if (!ReadDeliveryRow(sc, row, m, why)) {
        const QString text = QString::fromUtf8("Sector cadastral %1, imobilul %2: %3 nu pot fi citite")
                                 .arg(sc.Info().SectNr, sc.GetCell(wcIdTeren, row), why);
        r.Damaged << text;
        line(QStringLiteral("     ") + text);
        continue;
      }
      AddPersToOpisAlfabetic(sc, lst, w.AddCategFol, w.AddAdrTarPar, w.AddAdrExtrav, w.AddAdrIntrav,
                             sc.GetCell(wcPlansa, row), *m.Imob, m.Persons, m.Regs);
    }
  }
  if (r.Stopped || lst.isEmpty()) {
    bar->Finish();
    if (!r.Stopped) r.Failure = QString::fromUtf8("Nu există titulari pentru opis.");
    ProcessRunning = false;
    return false;
  }
  // The holders gathered: the index's files take a time no step counts.
  bar->Finish();
  bar->Start(0);
  const QString base = OpisUATBaseName(w);
  if (!QDir().mkpath(QFileInfo(base).absolutePath())) {
    ShowMsgVUD(2401, QDir::toNativeSeparators(QFileInfo(base).absolutePath()), QStringLiteral(" "));
    r.Failure = QString::fromUtf8("Nu a fost posibilă crearea directorului „%1”!").arg(QFileInfo(base).absolutePath());
    bar->Finish();
    ProcessRunning = false;
    return false;
  }
  const QString fr = base + QStringLiteral(".rtf"), fp = base + QStringLiteral(".pdf"),
                fx = base + QStringLiteral(".xlsx");
  // Only this run's files are replaced, each after its question; an answer
  // for all files given to an earlier command does not answer these.
  ResetOverwriteAll();
  bool rtf = false, pdf = false, xls = false;
  if (AskWriteOpisFiles(w.OptSectCad, fr, fp, fx, true, rtf, pdf, xls) == mrCancel) {
    // Ended as answered: nothing written, and no stop.
    bar->Finish();
    ProcessRunning = false;
    return false;
  }
  bool hasError = false;
  if (rtf || pdf || xls) {
    TDocCadOut out;
    std::unique_ptr<documents::TPdfSign> signer;
    if (pdf && r.MakeSigner) signer = r.MakeSigner();
    out.PdfSign = signer.get();
    SaveOpisAlfabetic(out, all, true, rtf, pdf, false, xls, fr, fp, fx, w.Jud, w.TeritAdm, OpisSectors(w.Sectors),
                      &lst, hasError);
    for (const QString& warn : out.Warnings) line(QStringLiteral("     ") + warn);
    if (signer && !hasError && signer->CountFiles() > 0) {
      signer->SignFiles();
      if (signer->HasError()) {
        line(QString::fromUtf8("     Semnarea fişierului PDF a eşuat: %1").arg(signer->ErrorStr()));
        hasError = true;
      }
    }
  }
  for (auto [on, f] : {std::pair<bool, QString>{rtf, fr}, {pdf, fp}, {xls, fx}})
    if (on && QFileInfo(f).isFile()) r.Written << f;
  bar->Finish();
  ProcessRunning = false;
  if (hasError) r.Failure = QString::fromUtf8("Opisul nu a fost salvat complet.");
  return !hasError && !r.Written.isEmpty();
}

}  // namespace plovit::cadastre
