// "Salvaţi mesajele" of the CP, multiple-cadastre and sector message windows
// through their real save dialog: its title, the language file's filter of
// text files, and a name typed without an extension saved as ".txt".
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

#include "CommonTexts.h"
#include "FormCheckTabCM.h"
#include "FormCheckTabCP.h"
#include "FormCheckTabSC.h"
#include "MsgListSC.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

struct TSaveDlgSeen {
  QString Title;
  QStringList Filters;
};

// Triggers the window's "SaveMsg" item; the dialog it opens is read and
// answered with the name typed, without its extension.
TSaveDlgSeen SaveMsgThroughDialog(QWidget& window, const QString& typed) {
  TSaveDlgSeen seen;
  bool answered = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg || answered) return;
    answered = true;
    seen.Title = dlg->windowTitle();
    seen.Filters = dlg->nameFilters();
    // The name typed into the dialog's name box, then its accepting checks.
    dlg->setDirectory(QFileInfo(typed).absolutePath());
    if (auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(QFileInfo(typed).fileName());
    static_cast<QDialog*>(dlg)->accept();
    if (dlg->isVisible()) dlg->reject();  // refused: the test fails on the file, not by hanging
  });
  poll.start(20);
  QAction* save = nullptr;
  for (QAction* a : window.findChildren<QAction*>())
    if (a->objectName() == QLatin1String("SaveMsg")) save = a;
  if (save) save->trigger();
  poll.stop();
  return seen;
}

TEST(CheckWindowsSave, TheSaveDialogOffersTextFilesAndAddsTheirExtension) {
  QTemporaryDir dir;
  struct TCase {
    const char* Window;
    std::function<std::unique_ptr<QWidget>()> Make;
  };
  const TCase cases[] = {
      {"CP",
       [] {
         auto w = std::make_unique<TFormCheckTabCP>();
         w->OpenDirSaved = false;
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      {"CM",
       [] {
         auto w = std::make_unique<TFormCheckTabCM>();
         w->OpenDirSaved = false;
         return std::unique_ptr<QWidget>(std::move(w));
       }},
      {"SC",
       [] {
         auto w = std::make_unique<TFormCheckTabSC>(tmSC);
         w->OpenDirSaved = false;
         // Its item is offered while the list has lines.
         w->AddMsgNode(sc::pntImob, QString::fromUtf8("Rândul (2): c"),
                       std::make_unique<sc::TMsgItem>(sc::pntImob, mtError, 160, sc::colTarla, 2, 1, 2, 0, 0));
         w->SetEnableMenuItems();
         return std::unique_ptr<QWidget>(std::move(w));
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Window);
    const std::unique_ptr<QWidget> w = c.Make();
    const QString typed = dir.filePath(QStringLiteral("mesaje%1").arg(QString::fromLatin1(c.Window)));
    const TSaveDlgSeen seen = SaveMsgThroughDialog(*w, typed);
    EXPECT_EQ(seen.Title, QString::fromUtf8("Salvează text în fişier"));
    EXPECT_EQ(seen.Filters, QStringList{QString::fromUtf8("Fişiere text (*.txt)")});
    EXPECT_TRUE(QFileInfo::exists(typed + QStringLiteral(".txt")));
    EXPECT_FALSE(QFileInfo::exists(typed));
  }
}

// The filter is the language file's line of text files.
TEST(CheckWindowsSave, TheFilterIsTheLanguageFilesLine) {
  frame::TCommonTexts& ct = frame::CommonTexts();
  const frame::TCommonTexts kept = ct;
  ct.Filters[193 - frame::TCommonTexts::kFirstFilterLine] = QStringLiteral("Text files (*.txt)|*.txt|");
  QTemporaryDir dir;
  TFormCheckTabCP w;
  w.OpenDirSaved = false;
  const TSaveDlgSeen seen = SaveMsgThroughDialog(w, dir.filePath(QStringLiteral("m")));
  ct = kept;
  EXPECT_EQ(seen.Filters, QStringList{QStringLiteral("Text files (*.txt)")});
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("m.txt"))));
}

}  // namespace
}  // namespace plovit::cadastre::gui
