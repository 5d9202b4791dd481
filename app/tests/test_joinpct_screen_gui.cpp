// `Plovit JNP` as the CAD starts it, in a fresh program folder, joining a
// large exchange file of points: its progress window lies wholly on the
// screen for as long as it shows, at 1366x768 and at 1920x1080 with scale 1.5.
#include <QFile>

#include "RunWindowOnScreen.h"

namespace {

TEST(JoinPctScreen, TheProgressWindowLiesWhollyOnTheScreen) {
  plovit::test::TRunOnScreen run;
  run.name = QStringLiteral("JNP");
  run.words = QStringLiteral("JNP \"$h\"");
  run.prepare = [](const QString& prog, const QString&) {
    // Enough points of one line for the join to last a few seconds while its
    // window is read.
    QFile f(prog + QStringLiteral("/Plovit.$$$"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray text;
    for (int i = 1; i <= 250000; ++i)
      text += QByteArray::number(i) + ';' + QByteArray::number(100 + i * 0.5, 'f', 3) + ';' +
              QByteArray::number(200 + (i % 7) * 0.25, 'f', 3) + ";0;ROAD\r\n";
    f.write(text);
  };
  plovit::test::CheckRunOnScreen(run);
}

}  // namespace
