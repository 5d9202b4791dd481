// Shows the CP message window after a run over a work that gives errors,
// warnings and geometry messages, and saves a picture of it: the look of
// the window under a real X server (Xvfb) at a given resolution.
//   checktab_probe OUT.png [floating|docked] [LANGUAGE.lng]
#include <QApplication>
#include <QMainWindow>
#include <QDockWidget>
#include <QTimer>

#include <cstdio>

#include "FormCheckTabCP.h"
#include "LangFile.h"

using namespace plovit::cadastre;

namespace {

TImobil* Land(uint8_t kind, std::initializer_list<std::pair<double, double>> pts) {
  auto* im = new TImobil;
  im->FImobilType = kind;
  auto* t = new TParcela;
  t->SetIsTeren(true);
  int k = 0;
  for (auto [x, y] : pts) {
    TParcPoint p;
    p.FNoPt = QString::number(++k);
    p.X = x;
    p.Y = y;
    t->AddPoint(p);
  }
  t->SetMinMaxForAllPoints();
  im->Parcele.Add(t);
  return im;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: checktab_probe OUT.png [floating|docked]\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const bool docked = argc > 2 && QByteArray(argv[2]) == "docked";
  if (argc > 3) plovit::frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[3]));
  TPersonList pl;
  TPerson p;
  p.PersType = pkFizica;
  p.SetLastName(QStringLiteral("Pop"));
  pl.Add(p);
  TDeedList dl;
  TImobile im;
  im.FOperType = 11;
  im.Add(Land(kImobNou, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  im.Add(Land(kImobNou, {{8, 8}, {8, 12}, {12, 12}, {12, 8}}));
  TInfoSuplLucr info;
  QMainWindow main;
  auto* form = new plovit::cadastre::gui::TFormCheckTabCP;
  if (docked) {
    main.resize(900, 500);
    auto* dock = new QDockWidget(form->windowTitle(), &main);
    dock->setWidget(form);
    main.addDockWidget(Qt::BottomDockWidgetArea, dock);
    main.show();
  } else {
    form->show();
  }
  form->CheckCP(pl, dl, im, info, false);
  form->Checker().WaitForWorkers();
  QTimer::singleShot(500, [&] {
    const QPixmap shot = docked ? main.grab() : form->grab();
    const bool ok = shot.save(out);
    if (!ok) std::fprintf(stderr, "checktab_probe: cannot write %s\n", argv[1]);
    app.exit(ok ? 0 : 1);
  });
  return app.exec();
}
