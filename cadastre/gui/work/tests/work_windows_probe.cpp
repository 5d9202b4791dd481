// Shows the title PDF viewer (docked in an editor's panel, a fixture PDF
// loaded) or the text-attribute report under a real X server and reports,
// for each of its listed controls, whether it is visible, inside the window
// and wide enough for its text, and the text; saves the window as a PNG.
//   work_windows_probe LANGUAGE_FILE WINDOW PNG_FILE
// WINDOW: viewpdf or rapatrib. Output lines: "CONTROL name visible inside
// fits text", then "WINDOW w h".
//   work_windows_probe --type-rapatrib SETTINGS_FILE
// Shows the report over two attributes, types Ctrl+A, Ctrl+C and Escape
// into its real window with xdotool, prints "COPIED " and the clipboard's
// text (TABs and line breaks as \t and \n), then "CLOSED" once the report has
// closed.
//   work_windows_probe --drop-viewpdf
// Shows the viewer floating beside its editor; xdotool takes it by the
// window manager's title bar and drops it over the editor's panel; prints
// "DOCKED 1" when it docked there (else "DOCKED 0").
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

#include "WindowFrame.h"
#include "DesktopClipboard.h"
#include "FormRapAtrib.h"
#include "FormViewPdf.h"
#include "LangFile.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::test::probe;

namespace {

void Line(const QString& name, bool visible, bool inside, bool fits, const QString& text) {
  std::printf("CONTROL %s %d %d %d %s\n", qPrintable(name), visible ? 1 : 0, inside ? 1 : 0, fits ? 1 : 0,
              qPrintable(text));
}

bool Inside(QWidget* form, QWidget* w) {
  return form->rect().contains(QRect(w->mapTo(form, QPoint(0, 0)), w->size()));
}

void ReportLabel(QWidget* form, const QString& name, QLabel* l) {
  const int need = QFontMetrics(l->font()).horizontalAdvance(l->text());
  Line(name, l->isVisible(), Inside(form, l), need <= l->contentsRect().width(), l->text());
}

void ReportButton(QWidget* form, const QString& name, QPushButton* b) {
  const int need = QFontMetrics(b->font()).horizontalAdvance(QString(b->text()).remove(u'&'));
  Line(name, b->isVisible(), Inside(form, b), need <= need + b->width() - b->sizeHint().width(), b->text());
}

// A menu item: its text fits the menu's width.
void ReportAction(const QString& name, QMenu* menu, QAction* a) {
  menu->ensurePolished();
  const int need = QFontMetrics(menu->font()).horizontalAdvance(a->text());
  Line(name, a->isVisible(), true, need <= menu->sizeHint().width(), a->text());
}

void WriteFixturePdf(const QString& path) {
  QPdfWriter w(path);
  w.setPageSize(QPageSize(QPageSize::A4));
  w.setResolution(72);
  QPainter p(&w);
  const QRect page = p.viewport();
  p.fillRect(page, Qt::white);
  QFont f = p.font();
  f.setPointSize(28);
  p.setFont(f);
  p.drawText(page.adjusted(40, 60, -40, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("TITLU DE PROPRIETATE"));
  p.fillRect(QRect(page.width() / 8, page.height() / 4, page.width() * 3 / 4, page.height() / 3), Qt::lightGray);
  p.drawRect(QRect(page.width() / 8, page.height() / 4, page.width() * 3 / 4, page.height() / 3));
}

int ShowViewer(const QString& png) {
  QTemporaryDir dir;
  ViewPdfSettingsFile() = dir.filePath(QStringLiteral("Plovit.ini"));
  const QString pdf = dir.filePath(QStringLiteral("titlu.pdf"));
  WriteFixturePdf(pdf);
  QWidget editor;
  editor.setWindowTitle(QStringLiteral("Editor"));
  auto* l = new QVBoxLayout(&editor);
  auto* panel = new QWidget(&editor);
  l->addWidget(panel);
  editor.resize(editor.logicalDpiX() * 520 / 96, editor.logicalDpiX() * 700 / 96);
  editor.show();
  TFormViewPdf* v = ShowFormViewPdf(QStringLiteral("TFormGenCM"), true, {}, nullptr, panel, nullptr);
  WaitFramed(&editor);
  v->OpenPdfFile(pdf, QString());
  // The viewer draws the page once laid out: the picture waits until a good
  // part of the window is the page's white.
  WaitFor("the page drawn in the viewer", [&] {
    const QImage img = editor.grab().toImage();
    int white = 0;
    for (int y = 0; y < img.height(); y += 4)
      for (int x = 0; x < img.width(); x += 4)
        if (qGray(img.pixel(x, y)) > 250) ++white;
    return white > (img.width() / 4) * (img.height() / 4) / 4;
  });
  Line(QStringLiteral("Caption"), true, true, true, v->windowTitle().section(QStringLiteral(" ["), 0, 0));
  ReportLabel(&editor, QStringLiteral("LabelTitle"), v->LabelTitle);
  Line(QStringLiteral("ToolTipClose"), v->SpeedButtonClose->isVisible(), Inside(&editor, v->SpeedButtonClose), true,
       v->SpeedButtonClose->toolTip());
  ReportAction(QStringLiteral("MenuDockable"), v->PopupMenuWin, v->Dockable);
  std::printf("WINDOW %d %d\n", editor.width(), editor.height());
  std::fflush(stdout);
  editor.grab().save(png);
  const bool opened = !v->LastFileName().isEmpty();
  FreeFormViewPdf();
  return opened ? 0 : 3;
}

QStringList Indexes() { return {QStringLiteral("-"), QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}; }
QStringList Names() {
  return {QStringLiteral("Proprietari"), QStringLiteral("NumeProp"), QStringLiteral("AdrImob"), QStringLiteral("SupMas")};
}
QStringList Values() {
  return {QString(), QStringLiteral("Pop Ion\\par Pop Maria"),
          QString::fromUtf8("Str. Lungă nr. 12, Dej, jud. Cluj\\tab (intravilan)"), QStringLiteral("1500 mp")};
}

int ShowReport(const QString& png) {
  QTemporaryDir dir;
  RapAtribSettingsFile() = dir.filePath(QStringLiteral("Plovit.ini"));
  TFormRapAtrib form(nullptr);
  form.SetRapAtribValues(Indexes(), {QString(), QStringLiteral("Numele proprietarilor"), QString(), QString()}, Names(),
                         Values(), {16777215, 16777215, 0x00FFFF, 16777215});
  form.show();
  WaitFramed(&form);
  TXStringGrid* g = form.XStringGridAtrib;
  Line(QStringLiteral("Caption"), true, true, true, form.windowTitle());
  const char* headers[] = {"HeaderIndex", "HeaderName", "HeaderValue"};
  for (int c = 1; c <= 3; ++c) {
    const QString text = g->Cells(c, 0);
    const int need = QFontMetrics(g->Columns(c)->HeaderFont).horizontalAdvance(text) + 4;
    const QRect cell = g->CellRect(c, 0);
    Line(QLatin1String(headers[c - 1]), true, !cell.isEmpty(), need <= g->ColWidths(c), text);
  }
  ReportButton(&form, QStringLiteral("ButtonClose"), form.ButtonClose);
  ReportAction(QStringLiteral("MenuFind"), form.PopupMenuGrid, form.Find);
  ReportAction(QStringLiteral("MenuFindNext"), form.PopupMenuGrid, form.FindNext);
  ReportAction(QStringLiteral("MenuCopy"), form.PopupMenuGrid, form.Copy);
  ReportAction(QStringLiteral("MenuSelectAll"), form.PopupMenuGrid, form.SelectAll);
  std::printf("WINDOW %d %d\n", form.width(), form.height());
  std::fflush(stdout);
  form.grab().save(png);
  return 0;
}

int TypeIntoReport(const QString& settings) {
  RapAtribSettingsFile() = settings;
  QApplication::clipboard()->clear();
  FormRapAtribExec() = [](TFormRapAtrib& f) {
    if (!WaitFramed(&f)) return 0;
    f.activateWindow();
    if (!WaitReady(&f)) return 0;
    TXStringGrid* g = f.XStringGridAtrib;
    XClickIn(g->viewport(), g->CellRect(2, 2).center());
    WaitFor("the clicked cell to be the current one", [g] { return g->Col() == 2 && g->Row() == 2; });
    XKeyFocused(&f, QStringLiteral("ctrl+a"));
    WaitFor("more than the one cell selected", [g] {
      const TGridRect s = g->Selection();
      return s.Right > s.Left || s.Bottom > s.Top;
    });
    XKeyFocused(&f, QStringLiteral("ctrl+c"));
    WaitFor("the cells on the clipboard", [] { return !QApplication::clipboard()->text().isEmpty(); }, 10000);
    QString copied = QApplication::clipboard()->text();
    copied.replace(u'\t', QStringLiteral("\\t")).replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QString());
    std::printf("COPIED %s\n", qPrintable(copied));
    std::fflush(stdout);
    XKeyFocused(&f, QStringLiteral("Escape"));
    WaitFor("the window to close", [&f] { return !f.isVisible(); }, 10000);
    return f.isVisible() ? 1 : 0;
  };
  ShowFormRapAtrib(nullptr, Indexes(), {QString(), QString(), QString(), QString()}, Names(), Values(),
                   {16777215, 16777215, 16777215, 16777215});
  std::printf("CLOSED\n");
  std::fflush(stdout);
  return 0;
}

}  // namespace

int DropViewer() {
  QTemporaryDir dir;
  ViewPdfSettingsFile() = dir.filePath(QStringLiteral("Plovit.ini"));
  const QString pdf = dir.filePath(QStringLiteral("titlu.pdf"));
  WriteFixturePdf(pdf);
  QWidget editor;
  editor.setWindowTitle(QStringLiteral("Editor"));
  auto* l = new QVBoxLayout(&editor);
  auto* panel = new QWidget(&editor);
  l->addWidget(panel);
  editor.setGeometry(40, 40, 520, 700);
  editor.show();
  TFormViewPdf* v = ShowFormViewPdf(QStringLiteral("TFormGenCM"), true, {}, nullptr, panel, nullptr);
  WaitFramed(&editor);
  v->OpenPdfFile(pdf, QString());
  v->SetUndocking();
  v->setGeometry(800, 200, 400, 500);
  WaitFramed(v);
  const QPoint to = panel->mapToGlobal(panel->rect().center());
  DragTitleBar(v, to);
  WaitFor("the viewer docked", [v] { return v->IsDocked(); }, 10000);
  std::printf("DOCKED %d\n", v->IsDocked() && v->parentWidget() == panel ? 1 : 0);
  std::fflush(stdout);
  FreeFormViewPdf();
  return 0;
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallDesktopClipboard();
  if (argc >= 2 && QLatin1String(argv[1]) == QLatin1String("--drop-viewpdf")) return DropViewer();
  if (argc >= 3 && QLatin1String(argv[1]) == QLatin1String("--type-rapatrib"))
    return TypeIntoReport(QString::fromLocal8Bit(argv[2]));
  if (argc < 4) return 2;
  frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[1]));
  const QString which = QString::fromLocal8Bit(argv[2]), png = QString::fromLocal8Bit(argv[3]);
  if (which == QLatin1String("viewpdf")) return ShowViewer(png);
  if (which == QLatin1String("rapatrib")) return ShowReport(png);
  return 2;
}
