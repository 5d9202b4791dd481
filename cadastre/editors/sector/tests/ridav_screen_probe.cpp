// The sector editor's first placement on the screen it opens on, with
// nothing stored (and then again with the place of a larger screen stored):
// under a real X server with a window manager the window is shown, framed
// and measured from its live widget tree (LayoutCheck.h).
//   ridav_screen_probe WORKDIR [STORED [SHOTS]]
// STORED: a place "left,top,right,bottom" written into the settings first
// ("-" for none); SHOTS: a folder for pictures of the header and the window.
// Prints "WINDOW <frame> <screen>", then one line per problem found, then
// "HEADER <col> whole|cut '<lines>'" per column (and "UNDERBUTTON ..." for a
// header line laid out under its sort button), then "END".
#include <QApplication>
#include <QDir>
#include <QScreen>

#include <cstdio>

#include "FileDocCad.h"
#include "FrmRidAV.h"
#include "XStringGrid.h"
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
  if (argc > 2 && QLatin1String(argv[2]) != QLatin1String("-")) {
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
  // Measured once it stands on its work area (the window manager and the
  // program place it after framing it).
  probe::WaitFrameOnWorkArea(form, 20000);
  const QRect frame = plovit::WindowFrameGeometry(form);
  const QRect avail = form->screen() ? form->screen()->availableGeometry() : QRect();
  std::printf("WINDOW %s %s\n", qPrintable(probe::RectText(frame)), qPrintable(probe::RectText(avail)));
  for (const QString& l : probe::LayoutProblems(form)) std::printf("%s\n", qPrintable(l));
  // The header texts against the sort buttons, every column brought into
  // view in turn; with SHOTS a picture of the header at each step.
  TXStringGrid* g = form->Grid();
  const QString shots = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
  for (int col = 1; col < kSectorColCount; ++col) {
    QRect cell = g->CellRect(col, 0);
    if (cell.isEmpty() || cell.right() >= g->viewport()->width()) {
      g->SetLeftCol(col);
      cell = g->CellRect(col, 0);
      if (!shots.isEmpty()) {
        g->viewport()->repaint();
        g->viewport()->grab(QRect(0, 0, g->viewport()->width(), cell.height() + 2))
            .save(QDir(shots).filePath(QStringLiteral("header-from-%1.png").arg(col)));
      }
    }
    if (cell.isEmpty()) continue;
    const QRect button = g->HeaderCovered ? g->HeaderCovered(col, cell) : QRect();
    if (button.isEmpty()) std::printf("NOBUTTON %d\n", col);
    bool cut = false;
    QStringList shown;
    for (const TXStringGrid::THeaderLine& l : g->HeaderLayout(col, 0, &cut)) {
      shown << l.Text;
      if (l.Rect.intersects(button))
        std::printf("UNDERBUTTON %d '%s' %s %s\n", col, qPrintable(l.Text), qPrintable(probe::RectText(l.Rect)),
                    qPrintable(probe::RectText(button)));
    }
    std::printf("HEADER %d %s '%s'\n", col, cut ? "cut" : "whole", qPrintable(shown.join(u'|')));
  }
  if (!shots.isEmpty()) {
    g->SetLeftCol(g->FixedCols());
    form->grab().save(QDir(shots).filePath(QStringLiteral("window.png")));
  }
  std::printf("END\n");
  std::fflush(stdout);
  std::_Exit(0);
}
