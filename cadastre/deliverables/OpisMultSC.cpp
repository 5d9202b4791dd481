// The index of holders over several sector files.
#include "OpisMultSC.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "Contested.h"
#include "DeliverySC.h"
#include "FileDocCad.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "OpisAlfabetic.h"
#include "PersonList.h"
#include "ProcessFlag.h"
#include "RegistrationList.h"
#include "SirutaVUD.h"
#include "UtilLstStr.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

// A shared advisory lock on a chosen file while it is read; released when
// the reader goes.
class TSharedReadLock {
 public:
  explicit TSharedReadLock(const QString& file) {
    fd_ = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ >= 0 && ::flock(fd_, LOCK_SH | LOCK_NB) != 0) {
      held_ = errno == EWOULDBLOCK;
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~TSharedReadLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  TSharedReadLock(const TSharedReadLock&) = delete;
  TSharedReadLock& operator=(const TSharedReadLock&) = delete;
  // Another program holds the file for writing.
  bool HeldElsewhere() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

bool SameFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  const QFileInfo fa(a), fb(b);
  const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
  return !ca.isEmpty() && ca == cb;
}

struct TRunEnd {
  TOpisMultResult& r;
  bool Msg(int no, const QString& arg = QString()) {
    r.MsgNo = no;
    r.Message = GetMsgVUD(no, arg);
    ShowMsgVUD(no, arg);
    return false;
  }
  bool Text(const QString& text) {
    r.MsgNo = -1;
    r.Message = text;
    MsgSink().ShowErrMsg(text, true, true, true);
    return false;
  }
  bool Stop() {
    r.Stopped = true;
    return false;
  }
};

QString OpisFileBase(const QString& joined, const QString& uatCaps) {
  return DeliveryFileName(FillDots(QStringLiteral("S..._Opis_alfabetic_detinatori_..."), {joined, uatCaps}));
}

}  // namespace

QString JoinSectorsForName(const QStringList& sortedSect, bool shortForm) {
  if (sortedSect.isEmpty()) return QString();
  if (shortForm && sortedSect.size() > 1)
    return sortedSect.first() + QStringLiteral("..S") + sortedSect.last();
  return sortedSect.join(QStringLiteral("_S"));
}

void OpisMultNames(const TFileDocCad& work, const QString& outDir, int32_t sirsup, int32_t siruta,
                   const QString& uatCaps, const QStringList& sortedSect, const QDate& workDate, QString& dir,
                   QString& fileRtf, QString& joined) {
  for (const bool shortForm : {false, true}) {
    joined = JoinSectorsForName(sortedSect, shortForm);
    const QString name =
        DeliveryFileName(work.OptSectCad().GetDirNameAnx(sirsup, siruta, uatCaps, joined, QStringLiteral("Opis"),
                                                         workDate, false));
    QString d = DirWithSlash(outDir);
    if (!name.isEmpty()) {
      d += name;
      while (d.endsWith(u'.')) d.chop(1);
      d = DirWithSlash(d);
    }
    dir = d;
    fileRtf = dir + OpisFileBase(joined, uatCaps) + QStringLiteral(".rtf");
    if (fileRtf.size() <= kMaxPathLen) return;
  }
}

bool SaveOpisMultSC(TDocCadOut& out, TFileDocCad& work, const TOpisMultArgs& args, TOpisMultResult& result) {
  result = TOpisMultResult();
  TRunEnd end{result};
  if (args.Files.isEmpty()) return end.Text(QStringLiteral("No sector file was chosen."));
  auto messages = [&] {
    if (args.ProcessMessages) args.ProcessMessages();
  };

  // First pass: sector numbers and the UAT of every file.
  QStringList sects;
  int total = 0;
  int32_t siruta0 = 0, sirsup = 0;
  QString uat, jud;
  QDate workDate;
  for (int i = 0; i < args.Files.size(); ++i) {
    messages();
    if (!ProcessRunning.load()) return end.Stop();
    const QString& file = args.Files[i];
    const QString shortName = ExtractFileName(file);
    const bool own = SameFile(file, args.OwnFile);
    TSharedReadLock lock(own ? QString() : file);
    if (lock.HeldElsewhere())
      return end.Text(QStringLiteral("\"%1\" is held by another program; close it there and try again.").arg(file));
    TFileDocCad reader(true);
    int32_t rows = 0;
    if (const TReadResult r = reader.GetPropFromXmlFile(file, rows); !r)
      return r.msgNo > 0 && HasMsgVUD(0, r.msgNo) ? end.Msg(r.msgNo, file)
                                                  : end.Text(QStringLiteral("\"%1\" could not be read: %2")
                                                                 .arg(file, r.reason));
    total += rows;
    const QString nr = reader.Info().SectNr.trimmed();
    if (nr.isEmpty()) return end.Msg(281, shortName);
    const int32_t siruta = reader.Info().Siruta;
    if (siruta <= 0) return end.Msg(282, shortName);
    if (!sects.contains(nr)) sects.append(nr);
    const int32_t fileSirsup = ObjSiruta().GetSirSupUAT(siruta);
    const QString fileUat = ObjSiruta().GetTeritAdmin(siruta);
    if (i == 0) {
      siruta0 = siruta;
      sirsup = fileSirsup;
      uat = fileUat;
      jud = ObjSiruta().GetNumeJudet(siruta);
      workDate = reader.Info().LucrData.isEmpty() ? QDate::currentDate() : reader.Info().GetDataLucr();
    } else if (fileUat != uat || fileSirsup != sirsup) {
      return end.Msg(283, shortName);
    }
  }
  WorkSortLogical(sects);
  const QString uatCaps = UpperStr(uat);
  OpisMultNames(work, args.OutDir, sirsup, siruta0, uatCaps, sects, workDate, result.Dir, result.FileRtf,
                result.JoinedSect);
  result.FilePdf = ChangeFileExt(result.FileRtf, QStringLiteral(".pdf"));
  result.FileXls = ChangeFileExt(result.FileRtf, QStringLiteral(".xlsx"));

  // Second pass: the holders of every row, identifiers never repeated.
  QStringList lstOpis;
  QStringList seenIds;
  seenIds.reserve(total);
  for (const QString& file : args.Files) {
    messages();
    if (!ProcessRunning.load()) return end.Stop();
    const bool own = SameFile(file, args.OwnFile);
    TSharedReadLock lock(own ? QString() : file);
    if (lock.HeldElsewhere())
      return end.Text(QStringLiteral("\"%1\" is held by another program; close it there and try again.").arg(file));
    TFileDocCad reader(true);
    int32_t sectRows = 0;
    if (const TReadResult r = reader.GetPropFromXmlFile(file, sectRows); !r)
      return end.Text(QStringLiteral("\"%1\" could not be read: %2").arg(file, r.reason));
    const QString sectNr = reader.Info().SectNr.trimmed();
    QStringList ids, desc, pers, deeds, regs, cont, plansa, obs;
    TFileDocCad::TSectorColumns cols;
    cols.IdTeren = &ids, cols.DescImob = &desc, cols.TitlPers = &pers, cols.Acte = &deeds;
    cols.Inscrieri = &regs, cols.Contest = &cont, cols.Plansa = &plansa, cols.ObsLucru = &obs;
    int32_t rows = 0;
    if (const TReadResult r = reader.LoadColsFromSCxmlFile(file, cols, rows); !r)
      return r.msgNo > 0 && HasMsgVUD(0, r.msgNo) ? end.Msg(r.msgNo, file)
                                                  : end.Text(QStringLiteral("\"%1\" could not be read: %2")
                                                                 .arg(file, r.reason));
    for (int k = 0; k < ids.size(); ++k) {
      if (k % 100 == 0) messages();
      if (!ProcessRunning.load()) return end.Stop();
      const QString id = ids[k];
      if (!id.trimmed().isEmpty()) {
        if (seenIds.contains(id)) return end.Msg(284, id);
        seenIds.append(id);
      }
      TImobile imobile;
      imobile.FOperType = 14;
      auto* im = new TImobil;
      imobile.Add(im);
      TPersonList persons;
      TRegistrationList registrations;
      if (!im->LoadFromCsvString(desc.value(k), ChCsvGrid)) continue;
      if (!pers.value(k).isEmpty() && !persons.LoadFromCsvString(pers.value(k), ChCsvGrid)) continue;
      if (!regs.value(k).isEmpty() && !registrations.LoadFromCsvString(regs.value(k), ChCsvGrid)) continue;
      registrations.SetAllStrList(desc.value(k), pers.value(k), deeds.value(k));
      im->FSectCad = sectNr;
      im->FIdTeren = id;
      AddPersToOpisAlfabetic(work, lstOpis, args.AddCategFol, args.AddAdrTarPar, args.AddAdrExtrav,
                             args.AddAdrIntrav, plansa.value(k), *im, persons, registrations);
    }
  }
  result.Holders = int(lstOpis.size());
  TStringList joinedList(sects);
  result.TextSect = ListJoinText(SepEnum, SepFinEnum, &joinedList);
  if (lstOpis.isEmpty()) return true;

  if (!DirExists(result.Dir) && !(QDir().mkpath(ExcludeTrailingSlash(result.Dir)) && DirExists(result.Dir)))
    return end.Msg(2401, ExcludeTrailingSlash(result.Dir));

  // Only this run's files: each replaced after the overwrite question.
  ResetOverwriteAll();
  bool rtf = args.SaveRtf, pdf = args.SavePdf, xls = args.SaveXls;
  if (ConfirmWriteDocFiles(args.AskOverwrite, result.FileRtf, result.FilePdf, result.FileXls, rtf, pdf, xls) ==
      mrCancel)
    return end.Stop();
  if (!rtf && !pdf && !xls) return true;
  bool hasError = false;
  try {
    SaveOpisAlfabetic(out, work, false, rtf, pdf, false, xls, result.FileRtf, result.FilePdf, result.FileXls, jud,
                      uat, result.TextSect, &lstOpis, hasError);
  } catch (const std::exception& e) {
    out.Warn(QStringLiteral("The index of holders failed: %1").arg(QString::fromUtf8(e.what())));
    hasError = true;
  }
  if (!ProcessRunning.load()) return end.Stop();
  if (hasError) return false;
  result.Saved = int(rtf) + int(pdf) + int(xls);
  return true;
}

}  // namespace plovit::cadastre
