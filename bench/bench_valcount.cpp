// The count of the value-of-services report over a whole UAT: 20 sector
// files of 2,000 properties each (every payment category, both destinations
// and mixed properties), counted through the UAT table beside a python3
// script that reads the same files with xml.etree and counts the same
// categories from the record strings. Both must agree on every count before
// the ratio is printed. The count shows its progress per sector file.
//   bench_valcount [FILES] [PROPERTIES] [--keep FOLDER]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "BenchTable.h"
#include "FileDocCad.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "PersonList.h"
#include "ProcessFlag.h"
#include "Registration.h"
#include "RegistrationList.h"
#include "SirutaVUD.h"
#include "ValCount.h"
#include "WorkRowStore.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

// A commune (outside the built-up area) and its village (inside).
constexpr int32_t kSirutaOut = 200, kSirutaIn = 201;

QString Desc(int32_t siruta, std::initializer_list<std::pair<double, int8_t>> subs) {
  TImobil im;
  if (siruta) im.FAddress.SetAddressSiruta(siruta);
  auto* land = new TParcela;
  land->SetIsTeren(true);
  for (auto [area, dest] : subs) {
    TSubParcela s;
    s.Smas = area;
    s.DestTerenType = dest;
    s.CategFol = QStringLiteral("A");
    land->SubParceleList.Add(s);
  }
  im.Parcele.Add(land);
  return im.SaveToCsvString(ChCsvGrid);
}

QString Holders(std::initializer_list<uint8_t> kinds) {
  TPersonList l;
  for (uint8_t k : kinds) {
    TPerson p;
    p.PersType = k;
    p.SetLastName(QStringLiteral("Popescu"));
    p.SetFirstName(QStringLiteral("Ştefan"));
    l.Add(p);
  }
  return l.SaveToCsvString(ChCsvGrid);
}

QString Registrations(bool atDisposal) {
  TRegistrationList l;
  TRegistration a;
  a.RegType = kRegPosesie;
  a.LBPartType = 2;
  l.Add(a);
  if (atDisposal) {
    TRegistration b;
    b.RegType = kRegNotare;
    b.LBPartType = 2;
    b.Notes = QStringLiteral("Rezerva comisiei locale de fond funciar");
    l.Add(b);
  } else {
    TRegistration b;
    b.RegType = kRegIntab;
    b.LBPartType = 2;
    b.Notes = QStringLiteral("Drept de proprietate, dobândit prin Lege");
    l.Add(b);
  }
  return l.SaveToCsvString(ChCsvGrid);
}

struct TKind {
  QString desc, pers, regs;
};

// The kinds of property the sectors cycle through: B, C and D, outside,
// inside and mixed (one mixed without areas).
std::vector<TKind> Kinds() {
  const QString none;
  return {
      {Desc(0, {{100, 0}}), Holders({1}), none},
      {Desc(kSirutaIn, {{200, 1}}), Holders({1}), Registrations(false)},
      {Desc(kSirutaIn, {{300, 1}, {100, 0}}), Holders({1}), none},
      {Desc(kSirutaOut, {{50, 0}, {150, 1}}), Holders({}), none},
      {Desc(kSirutaOut, {{0, 0}, {0, 1}}), Holders({1, 1}), none},
      {Desc(kSirutaOut, {{1000, 0}}), Holders({3}), none},
      {Desc(kSirutaIn, {{400, 1}}), Holders({4}), Registrations(false)},
      {Desc(kSirutaIn, {{10, 1}, {30, 0}}), Holders({1, 3}), none},
      {Desc(kSirutaOut, {{60, 0}, {40, 1}}), Holders({3}), Registrations(true)},
      {Desc(kSirutaIn, {{75, 1}, {25, 0}}), Holders({4}), Registrations(true)},
      {Desc(kSirutaOut, {{500, 0}}), Holders({3}), Registrations(true)},
      {Desc(kSirutaIn, {{70, 1}}), Holders({1}), Registrations(true)},
  };
}

struct TFileSteps : TWorkProgress {
  int total = 0, steps = 0;
  void Start(int n) override { total = n; steps = 0; }
  void Step() override {
    ++steps;
    std::fprintf(stderr, "\rsector file %d/%d counted", steps, total);
  }
  void Finish() override { std::fprintf(stderr, "\n"); }
};

QString Line(const TValCounts& c) {
  QString mixed;
  for (const TElemImobMixt* l : {&c.FElemImobMixtId, &c.FElemImobMixtNe, &c.FElemImobMixtCL}) {
    mixed += u'|';
    for (int i = 0; i < l->Count(); ++i) {
      const TElemImob e = l->GetElemImob(i);
      if (i < 3) mixed += QStringLiteral("%1:%2:%3;").arg(e.IdTeren).arg(e.SupExtra, 0, 'f', 2).arg(e.SupIntra, 0, 'f', 2);
    }
    mixed += QString::number(l->Count());
  }
  return QStringLiteral("A=%1 B=%2 C=%3 D=%4 B123=%5,%6,%7 C123=%8,%9,%10 D123=%11,%12,%13 Sup=%14,%15,%16,%17 %18")
      .arg(c.FA).arg(c.FB).arg(c.FC).arg(c.FD)
      .arg(c.FB1).arg(c.FB2).arg(c.FB3).arg(c.FC1).arg(c.FC2).arg(c.FC3).arg(c.FD1).arg(c.FD2).arg(c.FD3)
      .arg(c.FSupA, 0, 'f', 2).arg(c.FSupB, 0, 'f', 2).arg(c.FSupC, 0, 'f', 2).arg(c.FSupD, 0, 'f', 2)
      .arg(mixed);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int nFiles = argc > 1 ? std::atoi(argv[1]) : 20;
  const int nProp = argc > 2 ? std::atoi(argv[2]) : 2000;
  const QString keep = argc > 4 && QByteArray(argv[3]) == "--keep" ? QString::fromLocal8Bit(argv[4]) : QString();
  QTemporaryDir tmp;
  const QString dir = keep.isEmpty() ? tmp.path() : keep;
  QDir().mkpath(dir);
  QFile sir(QDir(dir).filePath("Siruta.csv"));
  if (!sir.open(QIODevice::WriteOnly)) return 1;
  sir.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "201;200;22;Floreşti;12;;\n");
  sir.close();
  ResetVocabRegisters();
  if (!ObjSiruta().LoadFromFile(sir.fileName(), u';')) {
    std::fprintf(stderr, "the SIRUTA register was not read\n");
    return 1;
  }
  const std::vector<TKind> kinds = Kinds();
  TMemRowStore uat(8, nFiles + 1);
  for (int f = 1; f <= nFiles; ++f) {
    TFileDocCad w(true);
    w.SetStringsGridRowsSize(nProp + 1);
    for (int p = 1; p <= nProp; ++p) {
      // the kinds shifted per file, so that each file's mix differs
      const TKind& k = kinds[size_t((p + f) % int(kinds.size()))];
      w.Rows().SetCell(wcIdTeren, p, QString::number(f * 100000 + p));
      w.Rows().SetCell(wcImobil, p, k.desc);
      w.Rows().SetCell(wcPersoane, p, k.pers);
      w.Rows().SetCell(wcInscrieri, p, k.regs);
    }
    const QString name = QStringLiteral("S%1.SCxml").arg(f);
    QString why;
    if (!w.SaveToSCxmlFileFromStrArray(QDir(dir).filePath(name), false, &why)) {
      std::fprintf(stderr, "%s not written: %s\n", qPrintable(name), qPrintable(why));
      return 1;
    }
    uat.SetCell(4, f, name);
  }
  std::fprintf(stderr, "%d sector files of %d properties made\n", nFiles, nProp);

  TFileSteps steps;
  TValCountRun run;
  run.Progress = &steps;
  run.ResolveSectorFile = [&](const QString& n) { return QDir(dir).filePath(n); };
  TValCounts counts;
  // Three whole counts over the files on disk, as the peer's rounds.
  const bench::TRounds ours = bench::TimeRounds(3, [&] {
    counts.Reset();
    CalcSums(counts, uat, tmUAT, run);
  });
  if (!counts.FSumIsCalc || counts.FA != nFiles * nProp) {
    std::fprintf(stderr, "the count did not take every property: %d of %d\n", counts.FA, nFiles * nProp);
    return 1;
  }
  const QString ourLine = Line(counts);

  QProcess py;
  py.start(QString::fromLatin1(plovit::bench::PeerPython()), {QStringLiteral(PLOVIT_BENCH_DIR "/valcount_peer.py"), dir, sir.fileName()});
  if (!py.waitForFinished(600000) || py.exitCode() != 0) {
    std::fprintf(stderr, "the python3 peer failed: %s\n", py.readAllStandardError().constData());
    return 1;
  }
  const QStringList out = QString::fromUtf8(py.readAllStandardOutput()).trimmed().split(u'\n');
  if (out.size() != 2) {
    std::fprintf(stderr, "the python3 peer's answer is not understood\n");
    return 1;
  }
  const bench::TRounds peer = bench::ParseRounds(out[0].toStdString());
  if (out[1] != ourLine || peer.s.size() != 3) {
    std::fprintf(stderr, "the counts differ:\n ours    %s\n python3 %s\n", qPrintable(ourLine), qPrintable(out[1]));
    return 1;
  }
  std::printf("counts agree: %s\nours %s, python3 xml.etree %s\n", qPrintable(ourLine), ours.Text().c_str(),
              peer.Text().c_str());
  bench::TableRow("Value report count: " + std::to_string(nFiles) + " sector files x " + std::to_string(nProp) +
                      " properties",
                  ours, "python3 xml.etree, files read inside its clock", peer);
  return 0;
}
