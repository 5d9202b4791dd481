// Grid headers with numbers far out of range are refused without an integer
// conversion of them; the entity-list writers keep the user's file through a
// read-only file, a read-only folder, a full disk and a kill.
#include <gtest/gtest.h>

#include "FisKmlGE.h"
#include "GeoGridFile.h"
#include "GridTestKit.h"
#include "SaveFaults.h"

using namespace coordix::geogrid;
using namespace gridtest;

TEST(ReaderLimits, IgnHeadersOutOfRange) {
  QTemporaryDir dir;
  struct Case {
    const char* file;
    QByteArray text;
  };
  const QByteArray nodes = "50.1 2\n50.2 2\n50.3 2\n50.4 2\n";
  const Case cases[] = {
      // values per node and the order code far beyond an int
      {"v.mnt", "1.0 1.5 45.0 45.5 0.5 0.5 4 0 1e300 1 0 M\n" + nodes},
      {"o.mnt", "1.0 1.5 45.0 45.5 0.5 0.5 -1e300 0 1 1 0 M\n" + nodes},
      {"n.mnt", "1.0 1.5 45.0 45.5 0.5 0.5 4 0 -2147483649 1 0 M\n" + nodes},
      {"f.mnt", "1.0 1.5 45.0 45.5 0.5 0.5 4 0 1.5 1 0 M\n" + nodes},
      // a precision code beyond an int on a node
      {"p.mnt", "1.0 1.5 45.0 45.5 0.5 0.5 4 0 1 1 0 M\n50.1 1e300\n50.2 2\n50.3 2\n50.4 2\n"},
  };
  for (const Case& c : cases) {
    TGeoGridFile g(gsH, imBilinear);
    g.InitGridFile(Write(dir, c.file, c.text));
    if (QByteArray(c.file) == "p.mnt" || QByteArray(c.file) == "o.mnt") {
      // The grid opens: an order code out of range is the default order, and
      // the node with the huge precision code has no value.
      EXPECT_EQ(g.Code(), 0) << c.file;
    } else {
      EXPECT_NE(g.Code(), 0) << c.file;
    }
  }
}

TEST(ReaderLimits, EntityListWritersUnderSaveFaults) {
  coordix::TGEEntityList list;
  auto pts = std::make_unique<coordix::TEntityGE>();
  pts->EntityType = coordix::etGrpPts;
  for (int i = 0; i < 40; ++i) pts->AddPoint(QStringLiteral("P%1").arg(i), 45.5 + i * 1e-5, 25.25);
  list.emplace_back(QStringLiteral("Borne"), std::move(pts));
  for (const char* file : {"e.csv", "e.xml"}) {
    SCOPED_TRACE(file);
    const bool csv = QByteArray(file).endsWith("csv");
    const plovit::test::TWriterUnderTest w{
        file, "PLACES_NAME;old\r\n", [&list, csv](const QString& path, QString* why) {
          return csv ? coordix::SaveEntityListCsv(path, QStringLiteral("Loc"), 1, u';', false, list, why)
                     : coordix::SaveEntityListXml(path, list, why);
        }};
    plovit::test::ExpectReadOnlyFileKept(w);
    plovit::test::ExpectMountFaultsHandled(w);
  }
}
