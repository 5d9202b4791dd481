#include "IniFonts.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QToolTip>

#include "FormAboutBox.h"
#include "FctStr.h"
#include "PlovCfgFile.h"
#include "FrmFindReplace.h"
#include "FormPlace.h"
#include "FrmMsgCont.h"
#include "MsgBoxes.h"
#include "MyIniFis.h"
#include "XStringGrid.h"

namespace plovit::frame {

namespace {

int DesktopWidth() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 0;
  QRect all;
  for (const QScreen* s : QGuiApplication::screens()) all = all.united(s->geometry());
  return all.width();
}

// Watches the application for font and theme changes and, once the change
// has settled (the per-class fonts are reset after the notice), puts the
// window font's name back on the menu and hint fonts.
class ScreenFontGuard : public QObject {
 public:
  explicit ScreenFontGuard(const TIniFonts* fonts) : QObject(QCoreApplication::instance()), fonts_(fonts) {}
  void Restore() {
    pending_ = false;
    const QString& name = fonts_->winFontName;
    if (name.isEmpty()) return;
    QFont menu = QApplication::font("QMenu");
    if (menu.family() != name) {
      menu.setFamily(name);
      QApplication::setFont(menu, "QMenu");
    }
    QFont hint = QToolTip::font();
    if (hint.family() != name) {
      hint.setFamily(name);
      QToolTip::setFont(hint);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (watched == QCoreApplication::instance() && !pending_ &&
        (t == QEvent::ApplicationFontChange || t == QEvent::ThemeChange)) {
      pending_ = true;
      QMetaObject::invokeMethod(this, [this] { Restore(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  const TIniFonts* fonts_;
  bool pending_ = false;
};

QPointer<ScreenFontGuard>& Guard() {
  static QPointer<ScreenFontGuard> guard;
  return guard;
}

}  // namespace

void TIniFonts::SetEventChangeScreenFonts() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || Guard()) return;
  Guard() = new ScreenFontGuard(this);
  QCoreApplication::instance()->installEventFilter(Guard());
}

void TIniFonts::ResetEventChangeScreenFonts() { delete Guard().data(); }

void TIniFonts::ReadAsocFontNamesFromFile(const QString& aflFileName, const QString& lngFileName,
                                          int desktopWidth) {
  if (!QFileInfo(aflFileName).isFile()) return;
  const TIniFis afl(aflFileName, true);
  QString section = QFileInfo(lngFileName).fileName();
  if (!afl.SectionExists(section)) section = QStringLiteral("Others");
  if (!afl.SectionExists(section)) return;
  auto text = [&](const char* key, const QString& def) { return afl.ReadString(section, QLatin1String(key), def); };
  auto size = [&](const char* key, int def) { return StrToIntD(afl.ReadString(section, QLatin1String(key), QString()), def); };
  winFontName = text("WinFontName", QStringLiteral("MS Reference Sans Serif"));
  winFontSize = size("WinFontSize", 10);
  optFontSize = size("OptFontSize", 9);
  dbwFontSize = size("DBWFontSize", 8);
  tabFontName = text("TabFontName", QStringLiteral("MS Reference Sans Serif"));
  tabHeadSize = size("TabHeadSize", 10);
  tabFontSize = size("TabFontSize", 9);
  dbgFontName = text("DBGFontName", QStringLiteral("MS Reference Sans Serif"));
  dbgFontSize = size("DBGFontSize", 8);
  rapFontName = text("RapFontName", QStringLiteral("Courier New"));
  rapFontSize = size("RapFontSize", 9);
  footerFontName = text("FooterFontName", QStringLiteral("Times New Roman"));
  aboutFontName = text("AboutFontName", QStringLiteral("MS Sans Serif"));
  aboutFontSize = size("AboutFontSize", 9);
  if (desktopWidth < 0) desktopWidth = DesktopWidth();
  if (desktopWidth > 0 && desktopWidth <= 1366)
    for (int* s : {&winFontSize, &optFontSize, &tabHeadSize, &tabFontSize, &dbgFontSize, &rapFontSize, &aboutFontSize})
      if (*s > 8) *s = 8;
  // A new configuration's exported tables take the report fonts.
  TCfgLangDefaults& cfg = CfgLangDefaults();
  cfg.ReportFontName = rapFontName;
  cfg.ReportFontSize = rapFontSize;
  cfg.FooterFontName = footerFontName;
}

void TIniFonts::Set(QFont& font, const QString& name, int size) {
  if (name.isEmpty() || size <= 0) return;
  font.setFamily(name);
  font.setPointSize(size);
}

void TIniFonts::SetScreenFontsAt(int dpi) const {
  ui::SetScreenFontSizes(dpi, winFontSize, winFontSize, optFontSize);
}

void TIniFonts::SetFontInUsualForms() const {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  QFont win = QApplication::font();
  SetFontToWin(win);
  QApplication::setFont(win, "QMenu");
  QApplication::setFont(win, "QMessageBox");
  QFont hint = QToolTip::font();
  SetFontToOpt(hint);
  QToolTip::setFont(hint);

  auto& mb = ui::MsgTexts();
  mb.FontName = winFontName;
  mb.FontSize = winFontSize;
  auto& mc = ui::MsgContTexts();
  mc.FontName = winFontName;
  mc.FontSize = winFontSize;
  auto& fr = ui::FindReplaceTexts();
  fr.FontName = winFontName;
  fr.FontSize = optFontSize;
  AboutTexts().fontName = aboutFontName;
  AboutTexts().fontSize = aboutFontSize;
}

void TIniFonts::SetXStringGridFonts(TXStringGrid* grid, bool sameTextToHead) const {
  if (grid) grid->SetFontInGrid(tabFontName, tabFontSize, sameTextToHead ? tabFontSize : tabHeadSize, 0);
}

TIniFonts& IniFonts() {
  static TIniFonts fonts;
  return fonts;
}

}  // namespace plovit::frame
