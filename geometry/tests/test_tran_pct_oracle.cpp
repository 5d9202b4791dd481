// Affine and projective fits of random noisy control points against numpy's
// least squares: coefficients, residuals, s0 and precisions.
#include "PlovitTest.h"
#include "TestDataDir.h"
#include "TranPct.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace plovit;

TEST(TranPctOracle, RandomControlPointsAgainstNumpy) {
  PLOVIT_REQUIRE_PY_MODULE("numpy");
  std::mt19937_64 rng(20261219);
  std::uniform_real_distribution<double> u(-500, 500), noise(-0.05, 0.05);
  std::uniform_int_distribution<int> count(6, 25);
  std::vector<TCalcCoefTransf> fits;
  QByteArray input;
  for (int k = 0; k < 40; ++k) {
    const int tip = k % 2 ? 3 : 2;
    const int n = count(rng);
    const double a = 1 + 0.1 * noise(rng), b = 0.3 * noise(rng), g = 2e-4 * noise(rng);
    TCalcCoefTransf t(n, uint8_t(tip));
    input += QByteArray::number(tip) + ' ' + QByteArray::number(n) + '\n';
    for (int i = 0; i < n; ++i) {
      const double x = u(rng), y = u(rng);
      const double D = tip == 3 ? std::fabs(g * x - g * y + 1) : 1;
      const double X = (a * x - b * y + 120) / D + noise(rng);
      const double Y = (b * x + a * y - 80) / D + noise(rng);
      t.SetPoint(i, x, y, X, Y);
      input += QByteArray::number(x, 'g', 17) + ' ' + QByteArray::number(y, 'g', 17) + ' ' +
               QByteArray::number(X, 'g', 17) + ' ' + QByteArray::number(Y, 'g', 17) + '\n';
    }
    ASSERT_TRUE(t.CalcCoefTransf()) << k << " " << t.MsgErr;
    fits.push_back(t);
  }
  const QString py = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                       : QStringLiteral("python3");
  const test::ProcResult r =
      test::Run(py, {test::TestDataDir() + QStringLiteral("/tran_pct_oracle.py")}, input, 60000);
  ASSERT_TRUE(r.finished) << r.err.constData();
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QList<QByteArray> lines = r.out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), qsizetype(3 * fits.size()));
  for (size_t k = 0; k < fits.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "fit " << k);
    const TCalcCoefTransf& t = fits[k];
    const QList<QByteArray> c = lines[3 * k].split(' '), v = lines[3 * k + 1].split(' '),
                            s = lines[3 * k + 2].split(' ');
    ASSERT_EQ(c.size(), t.NrNec());
    ASSERT_EQ(v.size(), 2 * t.NrPct());
    for (int i = 0; i < t.NrNec(); ++i)
      EXPECT_NEAR(t.GetCoefS12(i), c[i].toDouble(), 1e-9 * (1 + std::fabs(c[i].toDouble())));
    for (int i = 0; i < t.NrPct(); ++i) {
      EXPECT_NEAR(t.GetPointVx(i), v[2 * i].toDouble(), 1e-7);
      EXPECT_NEAR(t.GetPointVy(i), v[2 * i + 1].toDouble(), 1e-7);
    }
    EXPECT_NEAR(t.AbStand(), s[0].toDouble(), 1e-9);
    for (int i = 0; i < t.NrNec(); ++i)
      EXPECT_NEAR(t.GetPrecCoef(i), s[1 + i].toDouble(), 1e-6 * s[1 + i].toDouble() + 1e-15);
  }
}
