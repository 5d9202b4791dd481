#include "GenCMPadBatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "AttribInterpret.h"
#include "CodesVUD.h"
#include "GenCMBatch.h"
#include "GenCMDwgBatch.h"
#include "GenCMRows.h"
#include "Imobil.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PadRun.h"
#include "ProcessFlag.h"
#include "VudGlobals.h"
#include "FileDocCad.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

void SetPadCadCfg(TPadRunInput& pin, const TCMPadCadCfg& cfg) {
  pin.NordDir = cfg.NordDir;
  pin.LayFile = cfg.LayFile;
  pin.LayersDxf = cfg.LayersDxf;
  pin.ExpVerDxf = cfg.ExpVerDxf;
}

namespace {

// A file the CAD wrote: present and not empty.
bool PadFileMadeCM(const QString& file) {
  const QFileInfo f(file);
  return !file.isEmpty() && f.isFile() && f.size() > 0;
}

constexpr int kColInfoSupl = 13;  // the row's supplementary information

// What the drawer gets for one annex: lot 0 the row's own properties under
// the work's operation type, lot k (over list, the k-th plot) as a plot of a
// division; the box of the row's properties, the scale and paper chosen, the
// CAD's configuration and the batch's settings.
TPadRunInput PadRunInputCM(const TCMPadBatchIn& in, const TCMPadCadCfg& cfg, int lot, int type, TImobile& list,
                           double scale, const TPrnPaper& paper, double xmin, double ymin, double xmax,
                           double ymax, TAttribInterpret& ai, const QString& folder, const QString& workFile,
                           bool firstDrawing) {
  TPadRunInput pin;
  pin.BringCadToFront = firstDrawing;
  pin.OperTypeTitles = lot > 0 ? 5 : type;
  pin.OperTypeWork = lot > 0 ? 6 : type;
  pin.Imobile = &list;
  pin.Scale = scale;
  pin.Xmin = xmin, pin.Ymin = ymin, pin.Xmax = xmax, pin.Ymax = ymax;
  pin.Interpret = &ai;
  pin.PersAut = in.PersAut;
  pin.DateStr = in.DateText;
  pin.WorkDir = folder;
  SetPadCadCfg(pin, cfg);
  pin.WorkFile = workFile;
  pin.FNent = in.FNent;
  pin.LotNr = lot;
  pin.MakePdf = in.MakePdf;
  const TCMDocOpts& doc = in.Folders.doc;
  pin.AddCategFol = doc.addCategFol, pin.AddTarPar = doc.addTarPar;
  pin.AddExtrav = doc.addExtrav, pin.AddIntrav = doc.addIntrav;
  pin.AddSaveCfg = pin.AddCmdSave = pin.AddCmdClose = true;
  pin.Paper = paper;
  pin.IniFile = in.IniFile;
  return pin;
}

}  // namespace

TCMPadAnnexes DrawPadAnnexesCM(TWorkRowStore& rows, const TCMPadBatchIn& in, const TCMPadLink& link) {
  TCMPadAnnexes out;
  TCMPadRun& run = out.Run;
  const auto running = [] { return bool(ProcessRunning); };
  const auto line = [&](const QString& text) {
    link.Line(QStringLiteral("     ") + text);
    std::fprintf(stderr, "%s\n", qPrintable(text));
  };
  const auto rowLine = [&](int row, const QString& why) {
    line(link.Text(9532, "Rândul %1: %2").arg(row).arg(why));
  };
  bool firstDrawing = true;
  TCMUndoStep step(rows);
  ForEachRowFolderCM(rows, in.Top, in.Bottom, in.Folders, [&](int r, const QString& folder, bool ownFolder,
                                                              TAttribInterpret& ai, TCMRowData& d) {
    link.Row(r);
    if (!ProcessRunning) return false;
    const int type = d.Imobile.FOperType;
    if (type < 0 || !IsOperTypeImob(uint8_t(type))) return true;
    out.LastFolder = folder;
    ++run.Rows;
    d.Imobile.SetMinMaxForAll();
    const double xmin = d.Imobile.Xmin(), ymin = d.Imobile.Ymin(), xmax = d.Imobile.Xmax(), ymax = d.Imobile.Ymax();
    const QString workFile = rows.Cell(wcIdTeren, r).trimmed() + QStringLiteral(".cpxml");
    // One annex: lot 0 the row's own over its PAD drawing, k the k-th plot over its own.
    const auto drawOne = [&](int lot, TImobile& list, const TImobil* plot) -> bool {
      const QString dwg =
          lot == 0 ? FindPadAnnexFile(0, ai, &d.Imobile, folder, QStringLiteral(".dwg"), QStringLiteral("PAD"),
                                      QStringLiteral("LOT "), 0, in.IniFile)
                   : FindPadAnnexFileOfProperty(0, ai, plot, 6, folder, QStringLiteral(".dwg"),
                                                QStringLiteral("LOT %1").arg(lot), QString(), lot, in.IniFile);
      if (dwg.isEmpty()) return true;
      if (lot > 0) ai.SetPropValues(&list, 6);
      const QString pdf = GetPadOutputFileNameIni(in.IniFile, 1, QStringLiteral(".pdf"), QStringLiteral("Anexa PAD"),
                                                  folder, workFile, ai, lot, true, true, true);
      // A row's plain annex name left from an earlier kind of work: this batch's own, gone with ClearPdf.
      if (in.ClearPdf && ownFolder && lot == 0) {
        const QString plain = GetPadOutputFileNameIni(in.IniFile, 1, QStringLiteral(".pdf"),
                                                      QStringLiteral("Anexa PAD"), folder, workFile, ai, 0, true,
                                                      false, false);
        if (!plain.isEmpty() && plain != pdf && QFileInfo(plain).isFile()) QFile::remove(plain);
      }
      const auto restore = [&] {
        if (lot > 0) ai.SetPropValues(&d.Imobile, int8_t(type));
      };
      const int a = pdf.isEmpty() ? int(mrYes) : link.AskOverwrite(pdf);
      if (a == mrCancel) {
        run.Cancelled = out.Ended = true;
        restore();
        return false;
      }
      if (a != mrYes) {
        rowLine(r, link.Text(8128, "anexa PAD existentă a fost păstrată"));
        restore();
        return true;
      }
      const quint64 window = link.OpenInCad(dwg);
      if (!window) {
        restore();
        if (!ProcessRunning) return false;
        rowLine(r, link.Text(9529, "CAD-ul nu a deschis desenul"));
        return true;
      }
      const TCMPadCadCfg cfg = link.CadCfg(window);
      // The row's own scale, else the configuration's; only an accepted one.
      const double scale = d.InfoSupl.HasScaraPAD() ? d.InfoSupl.ScaraPAD : cfg.Scale;
      if (!IsAcceptedScale(scale)) {
        const QString why = GetMsgVUD(3052, QString::number(scale, 'g', 10));
        ShowMsgVUD(3052, QString::number(scale, 'g', 10));
        line(why);
        ProcessRunning = false;
        restore();
        return false;
      }
      const TPrnPaper paper = d.InfoSupl.GetPrnPaper(cfg.Paper);
      TPadRunInput pin = PadRunInputCM(in, cfg, lot, type, list, scale, paper, xmin, ymin, xmax, ymax, ai,
                                       folder, workFile, firstDrawing);
      const TPadRunResult res = link.Draw(window, pin);
      restore();
      firstDrawing = false;
      if (!res.Continue || !res.Sent) link.AnswerDone();  // nothing awaited
      if (!res.Continue) {  // the user gave the PDF up at the drawer's question
        ProcessRunning = false;
        return false;
      }
      if (!res.Sent) {
        rowLine(r, link.Text(9530, "rândul nu are ce desena"));
        return true;
      }
      const TCMWaitEnd w = WaitCadAnswerCM(link.Answered, running, link.Pump, in.WaitLimitMs);
      link.AnswerDone();
      if (w == TCMWaitEnd::Stopped) return false;
      if (w == TCMWaitEnd::TimedOut) {
        ++run.TimedOut;
        rowLine(r, link.Text(8129, "CAD-ul nu a răspuns în %1 s; anexa PAD nu a fost salvată")
                       .arg(in.WaitLimitMs / 1000));
        const bool goOn = link.GoOnAfterTimeout(TCMDrawJob{r, lot, dwg});
        if (!goOn) out.Ended = true;
        return goOn;
      }
      ++out.Saved;
      out.Drawn << dwg;
      if (PadFileMadeCM(res.FNpdf)) {
        run.Pdfs << res.FNpdf;
        if (in.Sign) out.SignList << res.FNpdf;
      } else if (!res.FNpdf.isEmpty()) {
        rowLine(r, link.Text(8447, "PDF-ul \"%1\" nu a fost scris").arg(QDir::toNativeSeparators(res.FNpdf)));
      }
      if (PadFileMadeCM(res.FNdxf)) run.Dxfs << res.FNdxf;
      // The scale and the paper used, kept with the row (one step with the batch).
      const QString cell = rows.Cell(kColInfoSupl, r);
      TWorkRecord rec;
      rec.Read(TWorkRecord::rdInfoSupl, cell);
      if (cell.isEmpty() || rec.InfoSuplRead) {
        TInfoSuplLucr& info = *rec.InfoSupl;
        info.ScaraPAD = scale;
        info.FormatPag = paper.GetPaperA4OrA3();
        rows.SetPartRecorded(r, info);
      }
      return true;
    };
    if (!drawOne(0, d.Imobile, nullptr)) return false;
    if (type != 5) return true;
    int k = 0;
    for (int i = 0; i < d.Imobile.Count(); ++i) {
      const TImobil* im = d.Imobile.GetImobil(i);
      if (!im || im->FImobilType != kImobNou) continue;
      ++k;
      if (!ProcessRunning) return false;
      TImobile lot;
      lot.AddNew(im);
      lot.FOperType = 6;
      if (!drawOne(k, lot, im)) return false;
    }
    return true;
  });
  return out;
}

void ClearPadDrawingLeftoversCM(const QStringList& drawn, const QString& works, bool clearBak, bool clearLog) {
  for (const QString& dwg : drawn) {
    const QFileInfo fi(dwg);
    if (QDir::cleanPath(fi.absolutePath()) == QDir::cleanPath(works)) continue;
    const QString base = fi.absolutePath() + u'/' + fi.completeBaseName();
    if (clearBak)
      for (const char* ext : {".bak", ".CPbak"}) QFile::remove(base + QLatin1String(ext));
    if (clearLog) QFile::remove(base + QStringLiteral(".log"));
  }
}

}  // namespace plovit::cadastre::editing
