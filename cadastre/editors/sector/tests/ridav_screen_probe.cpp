// The sector editor's first placement on the screen it opens on, with
// nothing stored (and then again with the place of a larger screen stored):
// under a real X server with a window manager the window is shown, framed
// and measured from its live widget tree (LayoutCheck.h).
//   ridav_screen_probe WORKDIR [STORED]
// STORED: a place "left,top,right,bottom" written into the settings first.
// Prints "WINDOW <frame> <screen>", then one line per problem found, then "END".
#include <QApplication>
#include <QDir>
#include <QScreen>

#include <cstdio>

#include "FrmRidAV.h"
#include "MyIniFis.h"
#include "LayoutCheck.h"
#include "MsgBoxSink.h"
#include "UtilStream.h"
#include "WindowFrame.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plovit::ui::InstallMsgBoxSink();
  if (argc < 2) {
    std::fprintf(stderr, "usage: ridav_screen_probe WORKDIR [STORED]\n");
    return 2;
  }
  const QDir work(QString::fromLocal8Bit(argv[1]));
  TSCEditorFiles files;
  files.iniFile = work.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = work.filePath(QStringLiteral("VUD.ini"));
  files.exchFile = work.filePath(QStringLiteral("Plovit.$$$"));
  if (argc > 2) {
    const QStringList p = QString::fromLocal8Bit(argv[2]).split(u',');
    if (p.size() != 4) return 2;
    TIniFis ini(files.iniFile, false);
    const char* keys[] = {"Left", "Top", "Right", "Bottom"};
    for (int i = 0; i < 4; ++i)
      ini.WriteInteger(QString::fromUtf16(kFormRidAVSection), QLatin1String(keys[i]), p[i].toInt());
    ini.UpdateFile();
  }
  const QStringList lines{"IMOB_DATA", "X 0 0", "T", "3", "1A", "101", "4", "202,17300", "1 500000 400000",
                          "2 500020 400000", "3 500020 400020", "4 500000 400020", "END", "0"};
  if (!SaveListToFile(lines, files.exchFile, etUnicode)) return 4;
  TSCStart start;
  start.code = QStringLiteral("GSC");
  auto* form = new TFormRidAV(files, start);
  if (!probe::ShowFramed(form)) return 3;
  form->FormActivate();
  probe::SyncX();
  const QRect frame = plovit::WindowFrameGeometry(form);
  const QRect avail = form->screen() ? form->screen()->availableGeometry() : QRect();
  std::printf("WINDOW %s %s\n", qPrintable(probe::RectText(frame)), qPrintable(probe::RectText(avail)));
  for (const QString& l : probe::LayoutProblems(form)) std::printf("%s\n", qPrintable(l));
  std::printf("END\n");
  std::fflush(stdout);
  std::_Exit(0);
}
