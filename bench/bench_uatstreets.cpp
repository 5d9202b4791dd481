// The street and postal-number report of a UAT over 50 sector files of 2,000
// properties (two villages, forty streets, some written with the comma-below
// letters in half of the files, numbers repeated now and then, yards without
// a number and properties without a street), beside a python3 script that
// reads the same files with xml.etree and groups the street and postal-number
// cells by locality and street in an sqlite3 table, writes the listing the
// report shows and checks the street names against each other as the report
// does. Each side does the whole report three times from the files on disk,
// the row giving the medians with their range. Both must list as many
// streets and find the same repeated numbers (street, number, count per
// locality) before the ratio is printed. The
// report shows its progress; a second run is stopped half-way and must end
// as stopped, without indicators.
//   bench_uatstreets [FILES] [PROPERTIES] [--keep FOLDER]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "BenchTable.h"
#include "CheckGridSC.h"
#include "ReportBench.h"
#include "FileDocCad.h"
#include "FileUAT.h"
#include "Imobil.h"
#include "MsgListSC.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "SirutaVUD.h"
#include "StrList.h"
#include "UATStreetReport.h"
#include "VudGlobals.h"
#include "WorkOutputsRenns.h"
#include "WorkPathsVUD.h"
#include "WorkRowStore.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::sc;

namespace {

constexpr int32_t kUat = 200;
constexpr int32_t kVillages[2] = {201, 202};
constexpr int kStreets = 40;
constexpr int8_t kStreetType = 13;

// The street names; a name with ş or ţ is written with the comma-below
// letters in the odd files, so that both spellings meet in one street.
QString StreetName(int s, int file) {
  static const char* base[] = {"Principală", "Ştefan cel Mare", "Mihai Viteazul", "Ţarina", "Morii",
                               "Bisericii", "Şcolii", "Florilor", "Izvorului", "Câmpului"};
  QString n = QString::fromUtf8(base[s % 10]);
  if (s >= 10) n += QStringLiteral(" ") + QString::number(s / 10);
  if (file % 2) n.replace(QChar(0x015E), QChar(0x0218)).replace(QChar(0x015F), QChar(0x0219))
                    .replace(QChar(0x0162), QChar(0x021A)).replace(QChar(0x0163), QChar(0x021B));
  return n;
}

// A register of one county with the UAT, its two villages, read in.
bool WriteRegister(const QString& dir) {
  QFile sir(QDir(dir).filePath("Siruta.csv"));
  if (!sir.open(QIODevice::WriteOnly)) return false;
  sir.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "201;200;22;Floreşti;12;;\n"
            "202;200;23;Luna de Sus;12;;\n");
  sir.close();
  ResetVocabRegisters();
  ResetVudGlobals();
  if (!ObjSiruta().LoadFromFile(sir.fileName(), u';')) {
    std::fprintf(stderr, "the SIRUTA register was not read\n");
    return false;
  }
  return true;
}

// nFiles sector files of nProp properties each, written in dir and listed
// in the UAT's table.
bool WriteSectors(const QString& dir, int nFiles, int nProp, TFileUAT& uat) {
  TMemRowStore sectors(kUATSectorColCount, nFiles + 1);
  for (int f = 1; f <= nFiles; ++f) {
    TFileDocCad w(true);
    TMemRowStore rows;
    rows.SetColCount(kSectorColCount);
    rows.SetRowCount(nProp + 1);
    for (int p = 1; p <= nProp; ++p) {
      const int g = (f - 1) * nProp + (p - 1);
      const int32_t loc = kVillages[g % 2];
      const int street = (g / 2) % kStreets;
      const int seq = g / (2 * kStreets);
      QString number = QString::number(seq + 1);
      if (g % 97 == 0 && seq > 0) number = QString::number(seq);  // the previous property's number again
      if (g % 53 == 0) number += QStringLiteral("A");
      if (g % 50 == 7) number.clear();  // a yard without a number
      TImobil imob;
      auto* land = new TParcela;
      land->SetIsTeren(true);
      TSubParcela sp;
      sp.CategFol = QStringLiteral("CC");
      sp.Smas = 500;
      land->SubParceleList.Add(sp);
      imob.Parcele.Add(land);
      imob.FAddress.SetAddressSiruta(loc);
      if (g % 61 != 3) imob.FAddress.SetStreet(kStreetType, StreetName(street, f));
      imob.FAddress.PostalNumber = number;
      rows.SetCell(wcIdTeren, p, QString::number(f * 100000 + p));
      rows.SetCell(wcStrada, p, imob.FAddress.StreetName());
      rows.SetCell(wcNrPostal, p, number);
      rows.SetCell(wcImobil, p, imob.SaveToCsvString(ChCsvGrid));
    }
    w.Rows().TakeRows(rows);
    w.Info().SectNr = QString::number(f);
    w.Info().DestTerenType = 1;
    const QString name = QStringLiteral("S%1.SCxml").arg(f);
    TFileHandle h;
    if (!w.SaveToXmlFile(QDir(dir).filePath(name), false, false, h)) {
      std::fprintf(stderr, "%s not written\n", qPrintable(name));
      return false;
    }
    sectors.SetCell(colUatNrSect, f, QString::number(f));
    sectors.SetCell(kUATColFile, f, name);
  }
  uat.Sectors().TakeRows(sectors);
  return true;
}

// The localities' entry texts as the report writes them, to their codes.
bool LocalityCodes(std::map<QString, int32_t>& codeOf) {
  TLocalityWorks locs;
  if (!LoadLocalityWorks(kUat, true, locs)) {
    std::fprintf(stderr, "the register gives no locality of the UAT\n");
    return false;
  }
  for (int i = 0; i < locs.Names.size(); ++i) codeOf[locs.Names[i]] = locs.Codes[size_t(i)];
  return true;
}

// Stop half-way: the report ends as stopped, with no indicators.
bool StopsHalfWay(bench::TReportBenchList& list, TFileUAT& uat, TStreetReportEnv& env, TStreetRunOptions& opt,
                  const std::string& measure) {
  const int pumps = list.Pumps;
  list.Pumps = 0;
  list.StopAfter = std::max(1, pumps / 2);
  ClearAllMsgSC();
  TUATReportRun run;
  const TStreetRunEnd stopped = RunStreetReportUAT(run, uat, env, opt);
  const QString d = DumpReportSC(list);
  if (stopped != TStreetRunEnd::Stopped || !d.contains(QString::fromUtf8("Oprire forţată")) ||
      d.contains(QStringLiteral("Indicatori finali"))) {
    bench::TableDisagree(measure, "the stopped report did not end as stopped");
    return false;
  }
  return true;
}

// The repeated numbers of the report: every warning under its locality.
QStringList RepeatedNumbers(const QString& dump, const std::map<QString, int32_t>& codeOf) {
  const QRegularExpression warn(QString::fromUtf8("^ +Pentru strada „(.*)” numărul poştal „(.*)” a fost folosit de (\\d+) ori!"));
  QStringList oursRep;
  int32_t locality = 0;
  for (const QString& line : dump.split(u'\n')) {
    if (!line.isEmpty() && !line.startsWith(u' ')) {
      const auto it = codeOf.find(line);
      locality = it == codeOf.end() ? 0 : it->second;
      continue;
    }
    const auto m = warn.match(line);
    if (m.hasMatch()) oursRep << QStringLiteral("%1|%2|%3|%4").arg(locality).arg(m.captured(1), m.captured(2), m.captured(3));
  }
  oursRep.sort();
  return oursRep;
}

// The python3 peer on the same files: the streets listed and the repeated
// numbers compared, the row printed when they agree.
bool PeerRow(const QString& dir, const QString& noText, const QString& dump, const QStringList& oursRep,
             const std::string& measure, const bench::TRounds& ours) {
  QProcess py;
  py.start(QString::fromLatin1(plovit::bench::PeerPython()), {QStringLiteral(PLOVIT_BENCH_DIR "/uatstreets_peer.py"), dir, noText});
  if (!py.waitForFinished(600000) || py.exitCode() != 0) {
    std::fprintf(stderr, "the python3 peer failed: %s\n", py.readAllStandardError().constData());
    return false;
  }
  QStringList out = QString::fromUtf8(py.readAllStandardOutput()).trimmed().split(u'\n');
  if (out.isEmpty()) {
    std::fprintf(stderr, "the python3 peer's answer is not understood\n");
    return false;
  }
  const bench::TRounds peer = bench::ParseRounds(out.takeFirst().toStdString());
  const QString peerStreets = out.isEmpty() ? QString() : out.takeFirst().trimmed();
  // The streets the report listed, beside the peer's count.
  const QRegularExpression streetsLine(QString::fromUtf8("Număr de străzi: (\\d+)"));
  const auto sm = streetsLine.match(dump);
  const QString oursStreets = sm.hasMatch() ? sm.captured(1) : QString();
  if (peer.s.size() != ours.s.size() || oursStreets != peerStreets) {
    std::fprintf(stderr, "the streets listed differ (%s ours, %s python3)\n", qPrintable(oursStreets),
                 qPrintable(peerStreets));
    bench::TableDisagree(measure, "the streets listed differ");
    return false;
  }
  out.sort();
  if (out != oursRep || oursRep.isEmpty()) {
    std::fprintf(stderr, "the repeated numbers differ (%lld ours, %lld python3)\n", qlonglong(oursRep.size()),
                 qlonglong(out.size()));
    for (int i = 0; i < std::max(oursRep.size(), out.size()) && i < 10; ++i)
      std::fprintf(stderr, " ours %-50s python3 %s\n", qPrintable(oursRep.value(i)), qPrintable(out.value(i)));
    bench::TableDisagree(measure, "the repeated numbers differ");
    return false;
  }
  const std::string form = "python3 xml.etree + sqlite3, files read inside its clock";
  std::printf("repeated numbers agree: %lld (first %s)\nours %s, %s %s\n", qlonglong(oursRep.size()),
              qPrintable(oursRep.first()), ours.Text().c_str(), form.c_str(), peer.Text().c_str());
  bench::TableRow(measure, ours, form, peer);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int nFiles = argc > 1 ? std::atoi(argv[1]) : 50;
  const int nProp = argc > 2 ? std::atoi(argv[2]) : 2000;
  const QString keep = argc > 4 && QByteArray(argv[3]) == "--keep" ? QString::fromLocal8Bit(argv[4]) : QString();
  QTemporaryDir tmp;
  const QString dir = keep.isEmpty() ? tmp.path() : keep;
  QDir().mkpath(dir);
  // The territory register.
  if (!WriteRegister(dir)) return 1;
  GDirSectorFiles = dir + u'/';
  const QString noText = QStringLiteral("FN");

  TFileUAT uat;
  // The sector files of the UAT.
  if (!WriteSectors(dir, nFiles, nProp, uat)) return 1;
  uat.Info().Siruta = kUat;
  uat.NumeUAT = QString::fromUtf8("Floreşti");
  std::fprintf(stderr, "%d sector files of %d properties made\n", nFiles, nProp);

  std::map<QString, int32_t> codeOf;
  if (!LocalityCodes(codeOf)) return 1;

  bench::TReportBenchList list;
  SetMsgListViewSC(&list);
  TStreetReportEnv env;
  env.NoText = noText;
  TStreetRunOptions opt;
  opt.OptNrPost.NoText = noText;
  // Three whole reports; each starts from the files on disk as the peer's
  // rounds do, and every one must finish.
  TStreetRunEnd end = TStreetRunEnd::Done;
  const bench::TRounds ours = bench::TimeRounds(3, [&] {
    list.Pumps = 0;
    ClearAllMsgSC();
    TUATReportRun run;
    const TStreetRunEnd e = RunStreetReportUAT(run, uat, env, opt);
    if (e != TStreetRunEnd::Done) end = e;
  });
  std::fprintf(stderr, "\n");
  const QString dump = DumpReportSC(list);
  const std::string measure = "UAT street report: " + std::to_string(nFiles) + " sector files x " +
                              std::to_string(nProp) + " properties";
  if (end != TStreetRunEnd::Done) {
    bench::TableDisagree(measure, "the report did not finish");
    return 1;
  }
  // The report stopped half-way.
  if (!StopsHalfWay(list, uat, env, opt, measure)) return 1;
  SetMsgListViewSC(nullptr);
  if (dump.contains(QString::fromUtf8("FIŞIERE DE SECTOR NECITITE"))) {
    bench::TableDisagree(measure, "the report left sector files unread");
    return 1;
  }

  // The report's repeated numbers against the peer's.
  const QStringList oursRep = RepeatedNumbers(dump, codeOf);
  if (!PeerRow(dir, noText, dump, oursRep, measure, ours)) return 1;
  return 0;
}
