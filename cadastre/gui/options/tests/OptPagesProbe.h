// The screen probe of option pages, shared by the page libraries' probes:
// shows the documentation options dialog, with the page hooks the probe
// registers, under a real X server and reports, for each control named in
// the list beside the library's screen test, its text, whether it is
// visible, inside its page and wide enough for its text; saves each page as
// a PNG.
//   PROBE LANGUAGE_FILE CONTROL_LIST PNG_PREFIX
//   PROBE --names      (every named control of the pages, by page)
// Output lines: "CTL page name visible inside fits text", "PAGE page w h
// room sideways" (the page's size, the width its scrolled area shows, 1 when
// it scrolls sideways);
// the pictures are PNG_PREFIX + "-page" + page + ".png".
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include "FormOptVUD.h"
#include "FormPlace.h"
#include "LangFile.h"

namespace plovit::cadastre::gui::probe {

struct TPagesProbe {
  QList<int> Pages;               // the pages shown, in this order
  int AppVersion = 30000;         // the program version the dialog is given
  std::function<void()> Prepare;  // registers the page hooks (after the language)
};

inline QString ProbeTextOf(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return {};
}

// The control shows its whole text: a wrapped label always does, a wrapping
// check box when it is tall enough for its lines; others when they are at
// least as wide as their size hint.
inline bool ProbeFits(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) return true;
  // A caption that wraps: tall enough for its lines at its width.
  if (w->property("wrapsText").toBool()) return w->height() >= w->heightForWidth(w->width());
  if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) return w->width() >= w->sizeHint().width();
  if (auto* g = qobject_cast<QGroupBox*>(w))
    return QFontMetrics(g->font()).horizontalAdvance(g->title()) + 16 <= g->width();
  return true;
}

// The probe's whole run; its exit code (2 for missing arguments, 3 for an
// unreadable list).
inline int RunPagesProbe(int argc, char** argv, const TPagesProbe& setup) {
  int n = argc;
  QApplication app(n, argv);
  const bool names = argc == 2 && QByteArray(argv[1]) == "--names";
  if (!names && argc < 4) return 2;
  if (!names) frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[1]));
  QTemporaryDir dir;
  OptVUDProgFolder = dir.path();
  ClearOptVUDPageHooks();
  if (setup.Prepare) setup.Prepare();
  TFormOptVUD form(nullptr, dir.filePath(QStringLiteral("Plovit.ini")), setup.AppVersion);
  if (names) {
    for (int page : setup.Pages) {
      QWidget* content = form.PageScrollBox(page) ? form.PageScrollBox(page)->widget() : nullptr;
      if (!content) continue;
      for (QWidget* w : content->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
            (qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w) ||
             (qobject_cast<QLabel*>(w) && w->objectName().startsWith(QLatin1String("Label")))))
          std::printf("%d %s\n", page, qPrintable(w->objectName()));
    }
    return 0;
  }
  form.show();
  // Its first page is chosen once the window is placed.
  QElapsedTimer placed;
  placed.start();
  while (plovit::ui::PlacedWorkPending(&form, QStringLiteral("firstActivation"))) {
    if (placed.elapsed() > 30000) {
      std::fprintf(stderr, "TIMEOUT after 30 s waiting for the dialog's first activation to run\n");
      return 4;
    }
    app.processEvents(QEventLoop::AllEvents, 20);
  }
  QFile list(QString::fromLocal8Bit(argv[2]));
  if (!list.open(QIODevice::ReadOnly)) return 3;
  QList<QPair<int, QString>> controls;
  for (const QString& raw : QString::fromUtf8(list.readAll()).split(u'\n')) {
    const QStringList p = raw.simplified().split(u' ');
    if (p.size() < 2 || raw.startsWith(u'#')) continue;
    controls.append({p[0].toInt(), p[1]});
  }
  for (int page : setup.Pages) {
    form.ShowPage(page, false);
    for (int i = 0; i < 20; ++i) app.processEvents();
    QWidget* content = form.PageScrollBox(page)->widget();
    for (const auto& [p, name] : controls) {
      if (p != page) continue;
      auto* w = content->findChild<QWidget*>(name);
      if (!w) {
        std::printf("CTL %d %s 0 0 0 -\n", page, qPrintable(name));
        continue;
      }
      const QRect r(w->mapTo(content, QPoint(0, 0)), w->size());
      std::printf("CTL %d %s %d %d %d %s\n", page, qPrintable(name), w->isVisible() ? 1 : 0,
                  content->rect().contains(r) ? 1 : 0, ProbeFits(w) ? 1 : 0, qPrintable(ProbeTextOf(w)));
    }
    // The page against the room its scrolled area gives it at the dialog's
    // size: wider than the room, it scrolls sideways.
    QScrollArea* box = form.PageScrollBox(page);
    std::printf("PAGE %d %d %d %d %d\n", page, content->width(), content->height(), box->viewport()->width(),
                box->horizontalScrollBar()->maximum() > 0 ? 1 : 0);
    content->grab().save(QString::fromLocal8Bit(argv[3]) + QStringLiteral("-page%1.png").arg(page));
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace plovit::cadastre::gui::probe
