#include "SCContestDoc.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ConvVal.h"
#include "DocReplace.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "LangLine.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "OptWorkVUD.h"
#include "RtfToPdf.h"
#include "SirutaVUD.h"

namespace plovit::cadastre::editing {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The request text when none can be made from the contestant.
QString FixedRequestText() {
  return U("Subsemnatul/Subscrisa . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ., domiciliat în/cu se"
           "diul în localitatea . . . . . . . . . . . . . . . . . . . . ., str. . . . . . . . . . . . . . . . . . . . . "
           ". . . . . . . . ., nr. . . . . . ., bl. . . . . . ., sc. . . . . . ., et. . . . . . ., ap. . . . . . ., sect"
           "or/judeţul . . . . . . . . . . . . ., identificat cu BI/CI, seria . . . . . ., nr. . . . . . . . . . . . . ."
           " ., eliberat de . . . . . . . . . . . . . . . . . ., CNP/CUI . . . . . . . . . . . . . . . . . . . . . . . ."
           " ., reprezentat/ă prin . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ., domici"
           "liat în . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ., str. . . . . . . . . . . . . . . . . . "
           ". . . . . . . . . . . . . . . . ., nr. . . . . . ., bl. . . . . . ., sc. . . . . . ., et. . . . . . ., ap. ."
           " . . . . ., sector/judeţul . . . . . . . . . . . . ., identificat cu BI/CI, seria . . . . . ., nr. . . . . ."
           " . . . . . . . . ., eliberat de . . . . . . . . . . . . . . . . . ., CNP/CUI . . . . . . . . . . . . . . . ."
           " . . . . . . . . .");
}

QString WithFullStop(QString t) { return t.endsWith(u'.') ? t : t + u'.'; }

}  // namespace

QString SCDots(int n) { return QStringLiteral(". ").repeated(std::max(0, n)).trimmed(); }

TContestAtribs SCRectifAtribs(const TSCRectifData& d) {
  TContestAtribs a = ContestAtribs();
  const TContested& c = d.Contest;
  auto set = [&a](int i, const QString& v) { a[size_t(i)].Value = v; };
  set(0, c.ContestNr > 0 ? QString::number(c.ContestNr) : SCDots(10));
  set(1, c.ContestDate > 1e-8 ? QDate(1899, 12, 30).addDays(qint64(c.ContestDate)).toString(QStringLiteral("dd.MM.yyyy"))
                              : SCDots(16));
  set(2, d.Siruta > 0 ? ObjSiruta().GetTeritAdmin(d.Siruta) : SCDots(24));
  set(3, d.Siruta > 0 ? U("Primăriei ") + ObjSiruta().GetTeritAdminCuTip(d.Siruta, false, true) : SCDots(24));
  set(4, !d.NrSect.isEmpty() ? d.NrSect : SCDots(8));
  set(5, !d.IdTeren.isEmpty() ? d.IdTeren : SCDots(8));
  // The objects and the deeds are RTF text: their line breaks paragraph
  // marks, their tabs tab stops (a model of another kind takes them back as
  // its own breaks).
  const auto rtf = [&a](int i, const QString& plain) {
    a[size_t(i)].Value = EscapeRtfText(plain, rbPar);
    a[size_t(i)].Rtf = true;
  };
  const QString sep = QStringLiteral(";\n");
  rtf(6, !c.LstOper.empty() ? WithFullStop(c.GetTextObiecte(sep, true)) : SCDots(66));
  QString acte;
  if (!c.ActeDepuse.trimmed().isEmpty()) {
    // One item per line that holds text.
    QStringList items = c.GetTextActeDepuse(d.Marker + QChar(0x202F), QStringLiteral("\n")).split(u'\n');
    items.removeIf([](const QString& t) { return t.trimmed().isEmpty(); });
    acte = items.isEmpty() ? QString() : WithFullStop(items.join(sep));
  }
  rtf(7, !acte.trimmed().isEmpty() ? acte : SCDots(66));
  const TPerson& p = d.Contestant;
  const bool valid = p.IsValid();
  QString cerere;
  if (valid && p.Address.IsValid()) cerere = p.GetTextCerere(true);
  set(8, !cerere.trimmed().isEmpty() ? cerere : FixedRequestText());
  const QString name = valid ? p.GetTextNume() : QString();
  set(9, !name.trimmed().isEmpty() ? name : SCDots(35));
  const bool legal = valid && (p.PersType == 1 || p.PersType == 2 || p.PersType == 4) && p.LegalPerson.HasName();
  set(10, legal ? p.LegalPerson.GetTextPersoana() : QString());
  return a;
}

QString SCRectifFolder(const QString& sectorFile, const QString& cmdLineFile, const QString& documents,
                       const QString& sub) {
  QString base = sectorFile.isEmpty() ? QString() : QFileInfo(sectorFile).absolutePath();
  if (base.isEmpty() || !QFileInfo(base).isDir())
    base = cmdLineFile.isEmpty() ? QString() : QFileInfo(cmdLineFile).absolutePath();
  if (base.isEmpty() || !QFileInfo(base).isDir()) base = documents;
  if (sub.isEmpty()) return base;
  const QString out = QDir(base).filePath(sub);
  return QDir().mkpath(out) ? out : base;
}

QString SCRectifFileName(const QString& folder, const QString& model, int32_t number) {
  const QFileInfo m(model);
  QString name = m.completeBaseName() + QStringLiteral(" - nr ") + QString::number(number);
  if (!m.suffix().isEmpty()) name += u'.' + m.suffix();
  return QDir(folder).filePath(name);
}

QString GenCerRectifSC(const TSCRectifData& d, const TOptContest& opt, const TSCRectifRun& run) {
  const QString model = QDir::isAbsolutePath(opt.FisModelAnx8) ? opt.FisModelAnx8
                                                               : QDir(run.ProgramDir).filePath(opt.FisModelAnx8);
  if (opt.FisModelAnx8.isEmpty() || !QFileInfo(model).isFile()) {
    ShowMsgVUD(1363, QDir::toNativeSeparators(model));
    return QString();
  }
  const QString folder = SCRectifFolder(run.SectorFile, run.CmdLineFile, run.DocumentsDir, opt.DirCerRectif);
  QString out = SCRectifFileName(folder, model, d.Contest.ContestNr);
  ResetOverwriteAll();
  if (!FillModelFile(model, out, opt.ConfirmScr, SCRectifAtribs(d))) return QString();
  if (opt.SavePDF && QFileInfo(out).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0) {
    const QString pdf = QFileInfo(out).path() + u'/' + QFileInfo(out).completeBaseName() + QStringLiteral(".pdf");
    bool good = false;
    QString why;
    if (run.ToPdf) {
      good = run.ToPdf(out, pdf, &why);
    } else {
      bool error = false;
      good = documents::RtfFileToPdf(out, pdf, false, {}, error, &why) && !error;
    }
    if (good && !(QFileInfo(pdf).isFile() && QFileInfo(pdf).size() > 0)) {
      good = false;
      why = LangLine(9991, "fişierul PDF lipseşte sau este gol");
    }
    // A failed conversion keeps the RTF as the result, and says why.
    if (good) {
      QFile::remove(out);
      out = pdf;
    } else {
      MsgSink().ShowErrMsg(QString::fromUtf8("Documentul PDF %1 nu a putut fi creat: %2")
                               .arg(QDir::toNativeSeparators(pdf), why.isEmpty() ? LangLine(9992, "motiv necunoscut") : why),
                           true, true, true);
    }
  }
  if (run.Open) run.Open(out, run.OpenDirSaved);
  else ShowAndOpenFile(out, run.OpenDirSaved, true);
  return out;
}

}  // namespace plovit::cadastre::editing
