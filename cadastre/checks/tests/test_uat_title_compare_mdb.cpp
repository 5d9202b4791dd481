// The title-area comparison over a Jet4 extract written by the fixture
// writer (tools/mkmdb) and read back by mdb-export: the sections' counts
// match what python3 works out from mdb-export's tables, and title links
// placed 0.00004 above, 0.0002 above and 0.5 below each title's area fall in
// the equal, exceeded and incomplete sections.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QMap>

#include <cmath>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "DdaptDB.h"
#include "MsgListSC.h"
#include "PlovitTest.h"
#include "UATTitleCompare.h"

namespace plovit::cadastre::sc {
namespace {

// From mdb-export's CSV: per title key its number and area, the sum of its
// parcels, the number of titles without a number.
const char* kReader = R"PY(
import csv, io, json, subprocess, sys
def table(name):
    out = subprocess.run(["mdb-export", sys.argv[1], name], capture_output=True, check=True, text=True).stdout
    return list(csv.DictReader(io.StringIO(out)))
f = lambda v: float(v) if v not in (None, "") else 0.0
parc = {}
for p in table("Parcel"):
    parc[f(p["parcel_dno"])] = parc.get(f(p["parcel_dno"]), 0.0) + f(p["parcel_larea"])
titles = []
for t in table("Titluri_L18"):
    k = f(t["nr_titlu"])
    titles.append({"no": (t["no_titlu"] or "").strip(), "sup": f(t["aria_reconst"]) + f(t["aria_constit"]),
                   "parc": parc.get(k, 0.0)})
print(json.dumps({"titles": titles}))
)PY";

TEST(TitleCompareMdb, SectionsAgainstMdbExport) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_TOOL("mdb-export");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString runDir = dir.path() + QStringLiteral("/run");
  QDir().mkpath(runDir);
  QFile::setPermissions(runDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("PLOVIT_RUNTIME_DIR", runDir.toUtf8());
  if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
    qputenv("PLOVIT_MDBREAD", (test::BinDir() + QStringLiteral("/plovit-mdbread")).toUtf8());
  const QString mdb = dir.path() + QStringLiteral("/extras.mdb");
  const auto made = test::Run(QStringLiteral("python3"),
                              {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"),
                               test::SourceDir() + QStringLiteral("/cadastre/titles/tests/data/reports.json"), mdb});
  ASSERT_TRUE(made.finished && made.exitCode == 0) << made.err.constData();
  const auto read = test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kReader), mdb});
  ASSERT_TRUE(read.finished && read.exitCode == 0) << read.err.constData();
  const QJsonArray titles = QJsonDocument::fromJson(read.out).object().value("titles").toArray();
  ASSERT_GT(titles.size(), 5);

  // The links: one per numbered title, each a property of its own.
  struct TLinkSpec {
    QString Nr;
    double Sup;
  };
  std::vector<TLinkSpec> links;
  int noNr = 0, difParc = 0, i = 0;
  QMap<QString, double> supOfNr;  // the first title of each number
  QMap<QString, int> countOfNr;
  for (const auto& v : titles) {
    const QJsonObject t = v.toObject();
    const QString nr = t.value("no").toString();
    const double sup = t.value("sup").toDouble();
    if (nr.isEmpty()) ++noNr;
    if (std::fabs(sup - t.value("parc").toDouble()) >= 0.0001) ++difParc;
    if (nr.isEmpty() || countOfNr[nr]++ > 0) continue;
    static const double deltas[] = {0.00004, 0.0002, -0.5};
    links.push_back({nr, sup + deltas[i++ % 3]});
  }
  // Each title of a number is compared with the sum of that number's links.
  int equal = 0, over = 0, under = 0, unused = 0;
  for (const auto& v : titles) {
    const QJsonObject t = v.toObject();
    const QString nr = t.value("no").toString();
    double sum = 0;
    bool used = false;
    for (const auto& l : links)
      if (l.Nr == nr) sum += l.Sup, used = true;
    const double sup = t.value("sup").toDouble();
    if (!used) ++unused;
    if (std::fabs(sum - sup) < 0.0001) ++equal;
    else if (sum > sup) ++over;
    else ++under;
  }

  TddaptDB db(mdb);
  ASSERT_TRUE(db.Connect()) << db.LastError().toStdString();
  TDdaptReportSource src(&db);
  TMsgListSC list;
  SetMsgListViewSC(&list);
  TTitleCompareUAT uat;
  uat.GetLinks = [&](TInfoTitleParcList& l, const TInfoTitleList&, const bool&, TUATReportRun&) {
    int row = 1;
    for (const auto& k : links) l.AddFrom(QString::number(row), k.Nr, "", "", row, 1, k.Sup), ++row;
  };
  uat.SectorNumber = [](int) { return QStringLiteral("1"); };
  TUATReportRun run([] { return qint64(0); });
  const auto res = RunTitleCompareUAT(run, src, uat, {});
  ASSERT_EQ(res.End, TTitleCompareEnd::Done) << res.Error.toStdString();
  QStringList headers;
  for (const auto& n : list.TopNodes())
    if (!n->Item) headers << n->Text;
  SetMsgListViewSC(nullptr);
  const auto caption = [](const char* text, int n) { return SectionCaptionSC(QString::fromUtf8(text), n); };
  EXPECT_TRUE(headers.contains(caption("TITLURI CE NU AU ALOCAT NUMĂR:", noNr))) << headers.join('\n').toStdString();
  EXPECT_TRUE(headers.contains(
      caption("TITLURI CU SUPRAFAŢA CONSTITUITĂ/RECONSTITUITĂ DIFERITĂ DE SUMA SUPRAFEŢELOR PARCELELOR:", difParc)))
      << headers.join('\n').toStdString();
  EXPECT_TRUE(headers.contains(caption("VERIFICARE SUPRAFEŢE EGALE CU CELE DIN TITLURI:", equal)));
  EXPECT_TRUE(headers.contains(caption("VERIFICARE DEPĂŞIRE SUPRAFEŢE DIN TITLURI:", over)));
  EXPECT_TRUE(headers.contains(caption("VERIFICARE SUPRAFEŢE INCOMPLETE DIN TITLURI:", under)));
  EXPECT_TRUE(headers.contains(caption("VERIFICARE TITLURI NEUTILIZATE:", unused)));
  EXPECT_TRUE(headers.contains(caption("VERIFICARE TITLURI INEXISTENTE ÎN BAZA DE DATE:", 0)));
  EXPECT_GT(equal, 0);
  EXPECT_GT(over, 0);
  EXPECT_GT(under, 0);
}

}  // namespace
}  // namespace plovit::cadastre::sc
