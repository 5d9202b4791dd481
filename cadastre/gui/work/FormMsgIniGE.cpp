#include "FormMsgIniGE.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "CommandTable.h"
#include "FctStr.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "LangFile.h"
#include "MyIniFis.h"
#include "ProgramPaths.h"
#include "RunMainForm.h"
#include "SendMsg.h"
#include "VclStyles.h"

namespace plovit::cadastre::gui {

bool GeNoticeKind = false;
QString MsgIniGESettingsFile;

namespace {

const QString kSection = QStringLiteral("FormMsgIniGE setting");
QString FlagKey() { return GeNoticeKind ? QStringLiteral("MsgNoShowGE") : QStringLiteral("MsgNoShowTC"); }

QString SettingsFile() {
  if (!MsgIniGESettingsFile.isEmpty()) return MsgIniGESettingsFile;
  return frame::DerivePaths(QCoreApplication::applicationFilePath()).iniFileName;
}

QString TransformationsFolder() {
  return frame::DerivePaths(QCoreApplication::applicationFilePath()).caleTransformations;
}

// The texts of the built-in language, used when no language file is loaded:
// read line, introduction, four items, note (caption and its second part),
// check box; the other kind has its own introduction and three items.
struct Texts {
  QString read, intro, item[4], note, noteMore, noShow;
};

Texts BuiltInTexts(bool geKind) {
  const auto u = [](const char* s) { return QString::fromUtf8(s); };
  Texts t;
  t.read = u("Citiţi cu atenţie acest mesaj.");
  t.noShow = u("Nu mai arăta acest mesaj data viitoare");
  if (geKind) {
    t.intro = u("Pentru a desena în Google Earth respectaţi următoarele condiţii:");
    t.item[0] = u("Să aveţi instalat pe acest calculator programul Google Earth.");
    t.item[1] = u("Directorul \"...\" trebuie să conţină unul sau mai multe modele de transformare realizate cu "
                  "Coordix V3 sau V4 care transformă coordonatele din desen în coordonate geografice pe elipsoidul "
                  "WGS84 sau ETRS89 (GRS80), meridianul Greenwich.");
    t.item[2] = u("În secţiunea „Transformări” a configuraţiei (comanda PlovCfg) alegeţi modelul al cărui sistem "
                  "iniţial este sistemul desenului şi al cărui sistem final este geografic pe unul dintre aceşti "
                  "elipsoizi.");
    t.item[3] = u("Coordonatele din desen (x,y,z) sunt citite în ordinea (E,N,H) pentru coordonatele din sistemul "
                  "de proiecţie.");
    t.note = u("Pentru utilizatorii din România:");
    t.noteMore = u("folosiţi modelul \"Romania.xml\", instalat odată cu programul, care transformă coordonatele "
                   "Stereo 70 în coordonate geografice ETRS89.");
  } else {
    t.intro = u("Pentru a transforma coordonate respectaţi următoarele condiţii:");
    t.item[0] = u("Directorul \"...\" trebuie să conţină unul sau mai multe modele de transformare realizate cu "
                  "Coordix V3 sau V4.");
    t.item[1] = u("În secţiunea „Transformări” a configuraţiei (comanda PlovCfg) alegeţi modelul ale cărui sisteme "
                  "iniţial şi final sunt cele ale transformării.");
    t.item[2] = u("Coordonatele (x,y,z) sunt citite în ordinea (E,N,H) pentru coordonatele din sistemul de "
                  "proiecţie.");
    t.note = u("Pentru utilizatorii din România:");
  }
  return t;
}

// The texts of the language file: from line 102 on, the Google Earth kind
// reads 102-107, 112 (caption and hint) and 113; the other kind 102, 108-111,
// 112 (caption only) and 113.
Texts LanguageTexts(bool geKind) {
  const frame::TLangFile& lf = frame::LangFile();
  Texts t;
  t.read = lf.GetLangCapt(102);
  if (geKind) {
    t.intro = lf.GetLangCapt(103);
    for (int i = 0; i < 4; ++i) t.item[i] = lf.GetLangCapt(104 + i);
    t.noteMore = lf.GetLangHint(112);
  } else {
    t.intro = lf.GetLangCapt(108);
    for (int i = 0; i < 3; ++i) t.item[i] = lf.GetLangCapt(109 + i);
  }
  t.note = lf.GetLangCapt(112);
  t.noShow = lf.GetLangCapt(113);
  return t;
}

QLabel* WrappedLabel(QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

}  // namespace

bool GetMsgNoShowGE() {
  const TIniFis ini(SettingsFile(), true);
  return ini.ReadBool(kSection, FlagKey(), false);
}

TFormMsgIniGE::TFormMsgIniGE(QWidget* owner, quint64 cadWindow) : QDialog(owner) {
  setObjectName(QStringLiteral("FormMsgIniGE"));
  setWindowTitle(QStringLiteral("Plovit"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  ui::ApplyVclStyle(this, IniReadValue(SettingsFile(), QStringLiteral("General setting"), QStringLiteral("VclStyle"),
                                       ui::ActiveStyleName())
                              .toString());
  QFont f = font();
  frame::IniFonts().SetFontToWin(f);
  setFont(f);

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("ImageWarning"));
  const int side = ui::ScaleToFormDpi(this, 32);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
  LabelMsgRd = WrappedLabel(this);
  LabelMsgRd->setObjectName(QStringLiteral("LabelMsgRd"));
  QFont bold = LabelMsgRd->font();
  bold.setBold(true);
  LabelMsgRd->setFont(bold);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(LabelMsgRd, 1);
  LabelMsgIn = WrappedLabel(this);
  LabelMsgIn->setObjectName(QStringLiteral("LabelMsgIn"));
  auto* items = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    LabelNr[i] = new QLabel(QString::number(i + 1) + '.', this);
    LabelNr[i]->setObjectName(QStringLiteral("LabelNr%1").arg(i + 1));
    LabelNr[i]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelMsg[i] = WrappedLabel(this);
    LabelMsg[i]->setObjectName(QStringLiteral("LabelMsg%1").arg(i + 1));
    items->addWidget(LabelNr[i], i, 0);
    items->addWidget(LabelMsg[i], i, 1);
  }
  items->setColumnStretch(1, 1);
  LabelMsgNota = WrappedLabel(this);
  LabelMsgNota->setObjectName(QStringLiteral("LabelMsgNota"));
  CheckBoxNoShow = new QCheckBox(this);
  CheckBoxNoShow->setObjectName(QStringLiteral("CheckBoxNoShow"));
  ButtonOk = new QPushButton(this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ButtonOk);
  buttons->addStretch();

  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(LabelMsgIn);
  main->addLayout(items);
  main->addWidget(LabelMsgNota);
  main->addWidget(CheckBoxNoShow);
  main->addLayout(buttons);

  SetTexts();
  // 594 pixels wide at the default resolution, and as tall as its texts
  // wrapped to that width: no empty band under a kind with shorter items,
  // nothing cut under a larger font; a notice without a note is shorter by it.
  const int width = ui::ScaleToFormDpi(this, 594);
  main->activate();
  setFixedSize(width, main->hasHeightForWidth() ? main->totalHeightForWidth(width) : main->totalSizeHint().height());
  if (QWidget* o = owner ? owner->window() : nullptr)
    ui::CenterFormOnPoint(this, ui::FormBounds(o).CenterPoint());
  else
    ui::CenterFormOverCad(this);

  connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
  if (cadWindow && IsWindow(cadWindow)) {
    FBusWindow = BusWindow::Register(QStringLiteral("TFormMsgIniGE"), windowTitle());
    SendCopyDataStr(cadWindow, FBusWindow ? FBusWindow->Handle() : 0, 102, QString(), kDefaultSendTimeoutMs);
    // Shown for the CAD, the notice is the run's main form: the CAD stays right behind it.
    if (FBusWindow) frame::MakeRunMainForm(this, QStringLiteral("TFormMsgIniGE"), FBusWindow->Handle());
  }
}

TFormMsgIniGE::~TFormMsgIniGE() = default;

void TFormMsgIniGE::SetTexts() {
  const bool fromFile = frame::LangFile().Loaded();
  const Texts t = fromFile ? LanguageTexts(GeNoticeKind) : BuiltInTexts(GeNoticeKind);
  LabelMsgRd->setText(t.read);
  LabelMsgIn->setText(t.intro);
  // The item that names the transformation folder: the second of the Google
  // Earth kind, the first of the other.
  const int folderItem = GeNoticeKind ? 1 : 0;
  for (int i = 0; i < 4; ++i) {
    const QString text = i == folderItem ? FillMsg(t.item[i], TransformationsFolder()) : t.item[i];
    LabelMsg[i]->setText(text);
  }
  if (!GeNoticeKind) {
    // Three items: the fourth and its number are emptied.
    LabelNr[3]->clear();
    LabelMsg[3]->clear();
    LabelNr[3]->hide();
    LabelMsg[3]->hide();
  }
  QString note = t.note;
  if (GeNoticeKind && !note.isEmpty()) note += ' ' + t.noteMore;
  LabelMsgNota->setText(note);
  LabelMsgNota->setVisible(!note.isEmpty());
  CheckBoxNoShow->setText(t.noShow);
  const QString ok = fromFile ? frame::LangFile().GetBtnCapt(0) : QString();
  ButtonOk->setText(ok.isEmpty() ? QStringLiteral("Ok") : ok);
}

void TFormMsgIniGE::keyPressEvent(QKeyEvent* e) {
  // "Ok" is the cancel button too: Escape presses it.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    ButtonOkClick();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TFormMsgIniGE::ButtonOkClick() {
  TIniFis ini(SettingsFile(), false);
  ini.WriteBool(kSection, FlagKey(), CheckBoxNoShow->isChecked());
  ini.UpdateFile();  // a settings file that cannot be written keeps the notice
  accept();
}

void ShowFormMsgIniGE(QWidget* owner, bool geKind) {
  GeNoticeKind = geKind;
  if (GetMsgNoShowGE()) return;
  TFormMsgIniGE form(owner && owner->isWindow() ? owner : nullptr);
  form.exec();
}

int RunMsgIniGE(frame::RunValues& values) {
  GeNoticeKind = values.geNoticeKind;
  TFormMsgIniGE form(nullptr, values.cadWindow);
  form.exec();
  return 0;
}

bool MsgIniGESilenced(frame::RunValues& values) {
  GeNoticeKind = values.geNoticeKind;
  return GetMsgNoShowGE();
}

}  // namespace plovit::cadastre::gui
