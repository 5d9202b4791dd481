// The CAD side of the image commands: (SetImgTransform) inserts an IMAGE for
// every result record, (SetChangeImg) points an IMAGE at its rewritten file
// or deletes it; ezdxf reads the saved drawing's insertion point, U and V
// vectors, size and clip boundary as the records say.
#include "CadsimTest.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void WriteUtf16(const QString& path, const QStringList& lines) {
  const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  QByteArray b("\xFF\xFE", 2);
  b.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}

QString ImagesByEzdxf(const QString& dxf) {
  const auto r = plovit::test::Run(
      cadsimtest::Python(),
      {QStringLiteral("-c"),
       QStringLiteral("import sys, ezdxf\n"
                      "d = ezdxf.readfile(sys.argv[1])\n"
                      "f = lambda v: '%.10g,%.10g' % (round(v[0], 9) + 0.0, round(v[1], 9) + 0.0)\n"
                      "for e in d.modelspace().query('IMAGE'):\n"
                      "    print(e.image_def.dxf.filename, f(e.dxf.insert), f(e.dxf.u_pixel), f(e.dxf.v_pixel),\n"
                      "          f(e.dxf.image_size), e.dxf.clipping, e.dxf.clipping_boundary_type,\n"
                      "          ' '.join(f(v) for v in e.boundary_path))\n"),
       dxf});
  if (!r.finished || r.exitCode != 0) return QStringLiteral("ezdxf failed: ") + QString::fromUtf8(r.err);
  return QString::fromUtf8(r.out).trimmed();
}

}  // namespace

TEST(CadsimImages, ResultRecordsBecomeImagesReadByEzdxf) {
  if (!cadsimtest::HaveEzdxf()) {
    PLOVIT_REQUIRE_TOOL("python3-ezdxf");
    return;
  }
  QTemporaryDir dir;
  plovit::cadsim::SessionOptions o;
  o.exchangeFile = dir.filePath(QStringLiteral("Plovit.$$$"));
  cadsimtest::Sim sim(o);
  sim.replay = false;
  // Two transformed images: one clipped by a polygon, one by a rectangle,
  // one turned by 90 degrees with half-unit pixels; a third record without a
  // size is skipped.
  WriteUtf16(dir.filePath(QStringLiteral("TimgIn.coo")),
             {"OBJ_IMAGE", "/img/a.png", "a.png", "/img/a.tif.bk1", "a", "2F", "200", "100", "0.25", "0",
              "585000.5 412000.25", "-0.5 -0.5", "199.5 -0.5", "100 99.5",
              "OBJ_IMAGE", "/img/b.tif", "b.tif", "", "b", "30", "40", "80", "0.5", "1.5707963267948966",
              "10 20", "0 0", "39.5 79.5",
              "OBJ_IMAGE", "/img/c.tif", "c.tif", "", "c", "31", "0", "0", "1", "0", "0 0"});
  ASSERT_TRUE(sim.Run(QStringLiteral("(SetImgTransform)\n"))) << sim.Log().toStdString();
  EXPECT_TRUE(sim.Log().contains(QStringLiteral(
      "IMAGE \"/img/a.png\" at 585000.5,412000.25 size 200x100 pixel 0.25 rotation 0 clip -0.5,-0.5 199.5,-0.5 100,99.5")))
      << sim.Log().toStdString();
  EXPECT_TRUE(sim.Log().contains(QStringLiteral("record of \"/img/c.tif\" skipped")));
  const QString dxf = dir.filePath(QStringLiteral("d.dxf"));
  QString why;
  ASSERT_TRUE(sim.s.SaveDxf(dxf, &why)) << why.toStdString();
  EXPECT_EQ(cadsimtest::CheckPairs(dxf), QString());
  const QStringList images = ImagesByEzdxf(dxf).split(u'\n');
  ASSERT_EQ(images.size(), 2) << images.join(u'\n').toStdString();
  EXPECT_EQ(images[0], QStringLiteral("/img/a.png 585000.5,412000.25 0.25,0 0,0.25 200,100 1 2 -0.5,-0.5 199.5,-0.5 100,99.5"));
  EXPECT_EQ(images[1], QStringLiteral("/img/b.tif 10,20 0,0.5 -0.5,0 40,80 1 1 0,0 39.5,79.5"));

  // The change of an image: the first record points the image at its new
  // file and size, the second one (line 8 "T") deletes its image.
  const QString ha = cadsimtest::LastHandle(sim);
  ASSERT_TRUE(sim.Run(QStringLiteral("(setq h (cdr (assoc 5 (entget (entnext)))))\n")));
  const QString first = sim.Eval(QStringLiteral("h")).remove(u'"');
  WriteUtf16(o.exchangeFile, {"OBJ_IMAGE", "/img/a2.jpg", "a2.jpg", "/img/a.png.bk1", "a", first, "400", "300",
                              "OBJ_IMAGE", "/img/b.tif", "b.tif", "", "b", ha, "40", "80", "T", "10", "20"});
  ASSERT_TRUE(sim.Run(QStringLiteral("(SetChangeImg)\n(SetPlovCfg)\n"))) << sim.Log().toStdString();
  EXPECT_TRUE(sim.Log().contains(QStringLiteral("SetPlovCfg: configuration reloaded")));
  ASSERT_TRUE(sim.s.SaveDxf(dxf, &why)) << why.toStdString();
  const QStringList changed = ImagesByEzdxf(dxf).split(u'\n');
  ASSERT_EQ(changed.size(), 1) << changed.join(u'\n').toStdString();
  EXPECT_TRUE(changed[0].startsWith(QStringLiteral("/img/a2.jpg 585000.5,412000.25 0.25,0 0,0.25 400,300 "))) << changed[0].toStdString();
}

TEST(CadsimImages, ScenarioWritesTheImageList) {
  QTemporaryDir dir;
  plovit::cadsim::Scenario sc;
  QString err;
  ASSERT_TRUE(sc.Parse(QStringLiteral("imagelist Timg OBJ_IMAGE|/img/a.tif|a.tif|T\n"), &err)) << err.toStdString();
  plovit::cadsim::SessionOptions o;
  o.exchangeFile = dir.filePath(QStringLiteral("Plovit.$$$"));
  cadsimtest::Sim sim(o, &sc);
  sim.replay = false;
  ASSERT_TRUE(sim.Run(QStringLiteral("(command \"Timg\")\n"))) << sim.Log().toStdString();
  QFile f(dir.filePath(QStringLiteral("TimgOut.coo")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("OBJ_IMAGE\r\n/img/a.tif\r\na.tif\r\nT\r\n"));
}
