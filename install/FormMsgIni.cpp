#include "FormMsgIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "CommandTable.h"
#include "FormPlace.h"
#include "VclStyles.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "ShellOpen.h"
#include "RunMainForm.h"

namespace plovit::install {

TMsgIniTexts& MsgIniTexts() {
  static TMsgIniTexts t;
  return t;
}

void InitTextsMsgIni(const QString& appName, const QString& folder) {
  TMsgIniTexts& t = MsgIniTexts();
  t.title = appName;
  t.folder = folder;
  t.fontName = frame::IniFonts().winFontName;
  t.fontSize = frame::IniFonts().winFontSize;
  frame::TLangFile& lf = frame::LangFile();
  if (lf.Loaded()) {
    t.cancelText = lf.GetBtnCapt(3);
    t.captionText = lf.GetLangCapt(97);
    t.installText = lf.GetLangCapt(98);
    t.examplesText = lf.GetLangCapt(99);
    t.openText = lf.GetLangCapt(100);
    t.runFirstText = lf.GetLangCapt(101);
  }
}

QStringList PluginFilesIn(const QString& folder) {
  // The plug-in is built once per CAD host: PLVak64 and its sibling builds.
  return QDir(folder).entryList({QStringLiteral("*PLV*.so"), QStringLiteral("*PLV*.so.*")},
                                QDir::Files, QDir::Name);
}

TFormMsgIni::TFormMsgIni(const QString& folder, bool showInstall, QWidget* parent) : QDialog(parent) {
  TMsgIniTexts& t = MsgIniTexts();
  t.folder = folder;
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The style the start-up read from the settings is applied by the run's
  // first window, which this message is.
  if (const QString style = ui::PendingStyleName(); !style.isEmpty()) ui::ApplyVclStyle(this, style);
  setFont(QFont(QStringLiteral("MS Reference Sans Serif")));
  if (!t.fontName.isEmpty() && t.fontSize > 0) setFont(QFont(t.fontName, t.fontSize));

  const QString dir = QDir(folder).path() + u'/';
  PanelInfo1 = new QWidget;
  auto* l1 = new QVBoxLayout(PanelInfo1);
  LabelInfo1 = new QLabel(t.installText.isEmpty()
                              ? QStringLiteral("Pentru a instala acest program în AutoCAD sau in celelalte platforme CAD "
                                               "suportate, utilizati comanda APPLOAD si încărcati fisierul:")
                              : t.installText);
  LabelInfo1->setWordWrap(true);
  QStringList files{dir + t.lispFileName};
  for (const QString& f : PluginFilesIn(folder)) files << dir + f;
  LabelFile = new QLabel(files.join(u'\n'));
  LabelFile->setWordWrap(true);
  LabelFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont bold = LabelFile->font();
  bold.setBold(true);
  LabelFile->setFont(bold);
  LabelRunFirst = new QLabel(t.runFirstText.isEmpty()
                                 ? QString::fromUtf8("Fişierul Plovit.lsp nu există încă: îl scrie comanda „Plovit ENV”, "
                                                     "rulată o dată din directorul programului. Rulaţi-o întâi.")
                                 : t.runFirstText);
  LabelRunFirst->setWordWrap(true);
  // The file line 4 pixels below the note.
  auto* noteAndFile = new QVBoxLayout;
  noteAndFile->setSpacing(MulDiv(4, logicalDpiY(), 96));
  noteAndFile->addWidget(LabelInfo1);
  noteAndFile->addWidget(LabelFile);
  l1->addLayout(noteAndFile);
  l1->addWidget(LabelRunFirst);
  // Shown or hidden once it has its place in the form (a label without a
  // parent would be shown as a window of its own).
  LabelRunFirst->setVisible(!QFileInfo(dir + t.lispFileName).isFile());
  l1->addStretch();

  PanelInfo2 = new QWidget;
  auto* l2 = new QVBoxLayout(PanelInfo2);
  LabelInfo2 = new QLabel(t.examplesText.isEmpty()
                              ? QStringLiteral("Pentru a intelege cum functioneaza programul ... consultati exemplele ce "
                                               "au fost instalate odata cu programul in directorul:")
                              : t.examplesText);
  LabelInfo2->setWordWrap(true);
  EditCaleEx = new QLineEdit(dir + t.examplesFolderName);
  EditCaleEx->setReadOnly(true);
  EditCaleEx->setCursorPosition(EditCaleEx->text().size());
  ButtonOpen = new QPushButton(t.openText.isEmpty() ? QStringLiteral("Deschide") : t.openText);
  auto* row = new QHBoxLayout;
  row->addWidget(EditCaleEx, 1);
  row->addWidget(ButtonOpen);
  l2->addWidget(LabelInfo2);
  l2->addLayout(row);

  ButtonCancel = new QPushButton(t.cancelText);
  PanelInfo3 = new QWidget;
  auto* l3 = new QHBoxLayout(PanelInfo3);
  l3->setContentsMargins(0, 0, 0, 0);
  l3->addStretch();
  l3->addWidget(ButtonCancel);

  auto* main = new QVBoxLayout(this);
  main->addWidget(PanelInfo1, 1);
  main->addWidget(PanelInfo2);
  main->addWidget(PanelInfo3);
  PanelInfo1->setObjectName(QStringLiteral("PanelInfo1"));
  LabelInfo1->setObjectName(QStringLiteral("LabelInfo1"));
  LabelFile->setObjectName(QStringLiteral("LabelFile"));
  LabelRunFirst->setObjectName(QStringLiteral("LabelRunFirst"));
  PanelInfo2->setObjectName(QStringLiteral("PanelInfo2"));
  LabelInfo2->setObjectName(QStringLiteral("LabelInfo2"));
  EditCaleEx->setObjectName(QStringLiteral("EditCaleEx"));
  ButtonOpen->setObjectName(QStringLiteral("ButtonOpen"));
  PanelInfo3->setObjectName(QStringLiteral("PanelInfo3"));
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  PanelInfo1->setVisible(showInstall);

  QString caption = t.title + QStringLiteral(" - ") + t.captionText;
  setWindowTitle(caption);
  if (QCoreApplication::applicationName() == t.title) QCoreApplication::setApplicationName(caption);
  const int dpi = logicalDpiX();
  setFixedSize(MulDiv(514, dpi, 96), MulDiv(showInstall ? 301 : 148, dpi, 96));
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
  // Centred on the CAD window when its centre is known, on the resolution of its monitor.
  ui::SetFormDpi(this, dpi);  // the sizes above are already at the form's resolution
  ui::PlaceFormOverCad(this, ui::FormBounds(this));
  // The guard keeps a dark form from flashing white while it is built, and
  // holds its inner controls back until it is first shown, whatever the style.
  {
    ui::BeginFormShowGuard(this, nullptr, nullptr, nullptr);
    FGuardOn = true;
  }
  ButtonOpen->setFocus();
  ButtonOpen->setDefault(true);
  connect(ButtonOpen, &QPushButton::clicked, this, [this] { ButtonOpenClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormMsgIni::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
    ui::BringAppToFront(false);
    if (FGuardOn) {
      FGuardOn = false;
      ui::EndFormShowGuard(this, nullptr, nullptr, false);
    }
  }
}

bool TFormMsgIni::ButtonOpenClick() {
  const QString path = EditCaleEx->text();
  if (!QFileInfo(path).isDir()) return false;
  OpenLocalPath(path);
  accept();
  return true;
}

int RunMsgIni(frame::RunValues& values) {
  const QString folder = QCoreApplication::applicationDirPath();
  if (MsgIniTexts().title.isEmpty()) MsgIniTexts().title = QStringLiteral("Plovit");
  TFormMsgIni form(folder, values.code == QLatin1String("/H"));
  frame::MakeRunMainForm(&form, QStringLiteral("TFormMsgIni"));
  form.exec();
  return 0;
}

}  // namespace plovit::install
