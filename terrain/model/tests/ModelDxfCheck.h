// What the model tests share: the faces of a result mesh as the writers
// see them, and the drawing script run by the simulated CAD with the saved
// DXF read back by ezdxf (check_model_dxf.py).
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "MakeModel.h"
#include "PlovitTest.h"
#include "TerrainRun.h"
#include "TestDataDir.h"

namespace plovit::terrain {

// The system's python3, where Debian's python3-* modules are installed.
inline QString Python() {
  return QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

inline QJsonArray Corner(const TPt3DRec& p) { return QJsonArray{p.X, p.Y, p.Z}; }

// The faces of the result mesh as the writers see them, with their colours.
inline QJsonObject ExpectedFaces(const TModelBuild& b) {
  QJsonArray faces, colours;
  const TMesh& m = b.FMesh3;
  for (int q = 0; b.Output.Quads && q < m.GetQuadSize(); ++q) {
    const QuadRec r = m.GetQuad(q);
    faces.append(QJsonArray{Corner(m.GetPT(r.A)), Corner(m.GetPT(r.B)), Corner(m.GetPT(r.C)), Corner(m.GetPT(r.D))});
    colours.append(r.Cul);
  }
  for (int i = 0; i < m.GetFTSize(); ++i) {
    if (!m.ValidFT(i)) continue;
    faces.append(QJsonArray{Corner(m.GetPT(m.GetFTA(i))), Corner(m.GetPT(m.GetFTB(i))), Corner(m.GetPT(m.GetFTC(i)))});
    colours.append(m.LstTri().GetTri(i).Cul);
  }
  return QJsonObject{{"faces", faces}, {"colours", colours}};
}

// Runs "Entities.lsp" in cadsim and checks the saved drawing against expected.
inline void CheckDrawnModel(const QTemporaryDir& dir, const QJsonObject& expected, const char* what) {
  const QString json = dir.filePath("expected.json");
  QFile jf(json);
  ASSERT_TRUE(jf.open(QIODevice::WriteOnly));
  jf.write(QJsonDocument(expected).toJson(QJsonDocument::Compact));
  jf.close();
  const QString dxf = dir.filePath("out.dxf");
  QFile::remove(dxf);
  const auto cad = test::Run(test::BinDir() + "/cadsim", {"--batch", "--dxf", dxf, TerrainRun().Files.entitiesLsp},
                             {}, 300000);
  ASSERT_TRUE(cad.finished) << what;
  ASSERT_EQ(cad.exitCode, 0) << what << cad.err.toStdString().substr(0, 2000);
  const auto py = test::Run(Python(), {test::TestDataDir() + "/check_model_dxf.py", dxf, json}, {}, 300000);
  EXPECT_EQ(py.out.trimmed().toStdString(), "ok") << what << py.err.toStdString();
}

}  // namespace plovit::terrain
