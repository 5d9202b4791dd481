#include "FormRecCom.h"

#include "IniFonts.h"
#include "FisUtilDlg.h"

#include "VclStyles.h"

#include "CommandTable.h"
#include "FormAboutBox.h"
#include "FormComSetup.h"
#include "FormPlace.h"
#include "InstrTexts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "ProgramPaths.h"
#include "SafeSave.h"
#include "SerialLink.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace plovit::survey::gui {

namespace {

const QString kRecSection = QStringLiteral("FormRecCom setting");

}  // namespace

TFormRecCom::TFormRecCom(const TRecComSetup& setup, QWidget* parent) : QDialog(parent), FSetup(setup) {
  setObjectName(QStringLiteral("TFormRecCom"));
  // The visual style the settings file names.
  if (!setup.IniFile.isEmpty())
    ui::ApplyVclStyle(this, IniReadValue(setup.IniFile, QStringLiteral("General setting"), QStringLiteral("VclStyle"),
                                         ui::ActiveStyleName())
                                .toString());
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  // The options font (the window font's name at the options size).
  {
    QFont f = font();
    frame::IniFonts().SetFontToOpt(f);
    setFont(f);
  }
  FInitialDir = setup.InitialDir;
  BuildWindow();
  // The received text in the report font.
  {
    QFont f = FMemo->font();
    frame::IniFonts().SetFontToRap(f);
    FMemo->setFont(f);
  }
  ReadSettings();
  FModificat = false;
  SetControls();
  UpdateStatus();
}

TFormRecCom::~TFormRecCom() {
  if (FLink) FLink->Close(500);
}

void TFormRecCom::BuildWindow() {
  setWindowTitle(QStringLiteral("Plovit - ") + InstrCapt(ilRecCaption, "Recepţie date de la instrument"));
  FMemo = new QPlainTextEdit(this);
  FMemo->setObjectName(QStringLiteral("MemoRcv"));
  FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FMemo->installEventFilter(this);
  connect(FMemo, &QPlainTextEdit::textChanged, this, [this] {
    FModificat = true;
    UpdateStatus();
  });
  connect(FMemo, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateStatus(); });

  auto* panelSetting = new QWidget(this);
  panelSetting->setObjectName(QStringLiteral("PanelSetting"));
  auto* panel = new QVBoxLayout(panelSetting);
  panel->setContentsMargins(0, 0, 0, 0);
  FSigla = new frame::TImageSigla(this);
  FSigla->setObjectName(QStringLiteral("ImageSigla"));
  FSigla->setToolTip(frame::LangFile().Loaded() ? frame::LangFile().GetLangHint(0) : QString());
  FSigla->installEventFilter(this);
  auto* waitRow = new QHBoxLayout;
  FLabelSag = new QLabel(QStringLiteral("<<<"), this);
  FLabelSag->setObjectName(QStringLiteral("LabelSag"));
  FLabelWait = new QLabel(InstrCapt(ilWait, "Aştept date"), this);
  FLabelWait->setObjectName(QStringLiteral("LabelWait"));
  waitRow->addWidget(FLabelSag);
  waitRow->addStretch(1);
  waitRow->addWidget(FLabelWait);
  auto button = [&](const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    panel->addWidget(b);
    return b;
  };
  panel->addWidget(FSigla, 0, Qt::AlignHCenter);
  panel->addLayout(waitRow);
  FBtnRcv = button("ButtonRcvCom", InstrHint(ilRcvCom, "&Recepţionează"));
  FBtnStop = button("ButtonStopRecept", InstrCapt(ilStopRcv, "S&top recepţie"));
  FBtnDelAll = button("ButtonDelAll", InstrCapt(ilDelAll, "Şter&ge tot"));
  FBtnSave = button("ButtonSave", InstrCapt(ilSave, "&Salvează"));
  FBtnSetCom = button("ButtonSetCom", InstrCapt(ilSetCom, "Setări &port serial"));
  panel->addStretch(1);
  FBtnHelp = button("ButtonHelp", InstrCapt(ibHelp, "A&jutor"));
  FBtnClose = button("ButtonClose", InstrCapt(ibClose, "Închi&deţi"));
  // The caret's place: a status bar of one centred panel.
  auto* caretBar = new QStatusBar(this);
  caretBar->setObjectName(QStringLiteral("StatusBarPos"));
  caretBar->setSizeGripEnabled(false);
  FCaret = new QLabel(QStringLiteral("1: 1"), caretBar);
  FCaret->setAlignment(Qt::AlignCenter);
  caretBar->addWidget(FCaret, 1);
  panel->addWidget(caretBar);

  FStatus = new QLabel(this);
  FStatus->setObjectName(QStringLiteral("StatusLink"));
  FStatus->setFrameShape(QFrame::StyledPanel);

  auto* body = new QHBoxLayout;
  body->addWidget(FMemo, 1);
  body->addWidget(panelSetting);
  auto* top = new QVBoxLayout(this);
  top->addLayout(body, 1);
  top->addWidget(FStatus);

  connect(FBtnRcv, &QPushButton::clicked, this, &TFormRecCom::StartReceiving);
  connect(FBtnStop, &QPushButton::clicked, this, &TFormRecCom::StopReceiving);
  connect(FBtnDelAll, &QPushButton::clicked, this, &TFormRecCom::DeleteAll);
  connect(FBtnSave, &QPushButton::clicked, this, [this] { Save(); });
  connect(FBtnSetCom, &QPushButton::clicked, this, [this] { ExecComSetup(this, FCom); UpdateStatus(); });
  connect(FBtnHelp, &QPushButton::clicked, this, [] {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), QStringLiteral("RecCom"), QStringLiteral(".htm"));
  });
  connect(FBtnClose, &QPushButton::clicked, this, &QDialog::close);

  FTimer = new QTimer(this);
  FTimer->setObjectName(QStringLiteral("Timer1"));
  FTimer->setInterval(250);
  connect(FTimer, &QTimer::timeout, this, [this] {
    // The arrow runs left towards the text area and starts again beside the label.
    QPoint p = FLabelSag->pos();
    p.rx() -= 11;
    if (p.x() <= 0) p.setX(FLabelWait->x() - FLabelSag->width() - 2);
    FLabelSag->move(p);
  });
  FStatusTimer = new QTimer(this);
  FStatusTimer->setInterval(1000);
  connect(FStatusTimer, &QTimer::timeout, this, &TFormRecCom::UpdateStatus);
  resize(640, 420);
}

bool TFormRecCom::eventFilter(QObject* o, QEvent* e) {
  if (o == FSigla && e->type() == QEvent::MouseButtonRelease && FSigla->isEnabled()) {
    frame::ShowAboutBox(this);
    return true;
  }
  if (o == FMemo && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_A && k->modifiers() == Qt::ControlModifier) {
      FMemo->selectAll();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TFormRecCom::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    FBtnHelp->click();
    return;
  }
  // Escape closes as the close button does: received text not yet saved is
  // asked about first (the dialog's own Escape would hide it unasked).
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TFormRecCom::SetControls() {
  const bool idle = !FReceiving;
  for (QWidget* w : {static_cast<QWidget*>(FBtnRcv), static_cast<QWidget*>(FBtnDelAll),
                     static_cast<QWidget*>(FBtnSave), static_cast<QWidget*>(FBtnSetCom), static_cast<QWidget*>(FSigla)})
    w->setEnabled(idle);
  FMemo->setReadOnly(!idle);
  FBtnStop->setEnabled(!idle);
  FLabelWait->setVisible(!idle);
  FLabelSag->setVisible(!idle);
  if (idle) {
    FTimer->stop();
    FStatusTimer->stop();
  } else {
    FTimer->start();
    FStatusTimer->start();
  }
}

QString TFormRecCom::StatusText() const {
  if (!FPortOpen) return InstrCapt(ibStatusIdle, "Port închis");
  QString s = InstrText(ibStatusOpen, "Port ... deschis", {FLink ? FLink->PortName() : QString()});
  s += QStringLiteral("  |  ") + InstrText(ibStatusBytes, "... octeţi recepţionaţi", {QString::number(FBytes)});
  s += QStringLiteral("  |  ");
  s += FSinceLast.isValid()
           ? InstrText(ibStatusLast, "ultimul octet acum ... s", {QString::number(FSinceLast.elapsed() / 1000)})
           : InstrCapt(ibStatusNone, "niciun octet încă");
  return s;
}

void TFormRecCom::UpdateStatus() {
  const QTextCursor c = FMemo->textCursor();
  FCaret->setText(QStringLiteral("%1: %2").arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1));
  FStatus->setText(StatusText());
}

void TFormRecCom::Error(const QString& text) {
  std::fprintf(stderr, "Plovit REC: %s\n", qPrintable(text));
  if (ShowError) ShowError(text);
  else ui::ShowErrMsg(text);
}

int TFormRecCom::Confirm(int nrMsg) {
  if (Ask) return Ask(nrMsg);
  return frame::ShowLangConfirmMsg(nrMsg, {}, true, false, nrMsg == 514);
}

void TFormRecCom::StartReceiving() {
  if (FReceiving) return;
  FReceiving = true;
  FBytes = 0;
  FSinceLast.invalidate();
  SetControls();
  FLink = std::make_unique<TSerialLink>();
  connect(FLink.get(), &TSerialLink::RxChar, this, &TFormRecCom::OnRx);
  QString error;
  if (!OpenComLink(*FLink, FCom, error)) {
    // Nothing was opened: the controls come back at once.
    FLink.reset();
    FReceiving = false;
    SetControls();
    UpdateStatus();
    Error(error);
    return;
  }
  FPortOpen = true;
  UpdateStatus();
}

void TFormRecCom::OnRx(int count) {
  if (!FLink) return;
  const QByteArray bytes = FLink->Read(std::max<qint64>(count, FLink->BytesAvailable()));
  if (bytes.isEmpty()) return;
  FBytes += bytes.size();
  FSinceLast.start();
  const QStringList lines = FDoc.Receive(bytes);
  for (const QString& l : lines) FMemo->appendPlainText(l);
  UpdateStatus();
}

void TFormRecCom::StopReceiving() {
  if (FLink) {
    // Whatever already arrived is taken before the port closes.
    if (FLink->BytesAvailable() > 0) OnRx(int(FLink->BytesAvailable()));
    FLink->Close(500);
    FLink.reset();
  }
  FPortOpen = false;
  FReceiving = false;
  SetControls();
  UpdateStatus();
}

void TFormRecCom::DeleteAll() {
  if (FMemo->document()->isEmpty()) return;
  if (Confirm(504) != mrYes) return;
  FMemo->selectAll();
  FMemo->textCursor().removeSelectedText();
  FDoc.ClearLines();
}

bool TFormRecCom::Save() {
  if (FMemo->document()->isEmpty()) return false;
  QString file;
  if (PickSaveFile) {
    file = PickSaveFile(FInitialDir);
  } else {
    // Titled as its button, without the button's access key.
    QFileDialog d(this, InstrCapt(ilSave, "Salvează").remove(u'&'), FInitialDir);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    // The language's "all files" filter: the instruments' files keep their own names.
    const QString all = frame::LangFile().Loaded() ? frame::LangFile().GetLangCapt(185) : QString();
    d.setNameFilters(QtNameFilters(all.isEmpty() ? QStringLiteral("Toate fişierele (*.*)|*.*|") : all));
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) file = d.selectedFiles().first();
  }
  if (file.isEmpty()) return false;
  FInitialDir = QFileInfo(file).absolutePath();
  // The lines as the text area holds them: its plain text would turn a
  // no-break space (byte 0xA0) into a space, and the line would no longer
  // be known as the one received.
  QStringList lines;
  for (QTextBlock b = FMemo->document()->begin(); b.isValid(); b = b.next()) lines << b.text();
  const TSaveResult r = SaveFileSafely(file, FDoc.SaveBytes(lines));
  if (!r) {
    Error(InstrText(ibErrSave, "Fişierul „...” nu a fost scris: ...", {file, r.Reason}));
    return false;
  }
  FModificat = false;
  return true;
}

void TFormRecCom::closeEvent(QCloseEvent* e) {
  if (FReceiving) StopReceiving();
  if (FModificat && !FMemo->document()->isEmpty()) {
    const int a = Confirm(514);
    if (a == mrCancel) {
      e->ignore();
      return;
    }
    if (a == mrYes && (!Save() || FModificat)) {
      e->ignore();
      return;
    }
  }
  WriteSettings();
  QDialog::closeEvent(e);
}

void TFormRecCom::ReadSettings() {
  if (FSetup.IniFile.isEmpty()) return;
  const TIniFis ini(FSetup.IniFile, true);
  FCom = ReadComSetting(ini);
  if (ini.ValueExists(kRecSection, QStringLiteral("Left"))) {
    ui::TRect r;
    r.Left = ini.ReadInteger(kRecSection, QStringLiteral("Left"), 0);
    r.Right = ini.ReadInteger(kRecSection, QStringLiteral("Right"), 0);
    r.Top = ini.ReadInteger(kRecSection, QStringLiteral("Top"), 0);
    r.Bottom = ini.ReadInteger(kRecSection, QStringLiteral("Bottom"), 0);
    const auto state = ui::TWindowState(ini.ReadIntegerI(kRecSection, QStringLiteral("WindowState"), 0, 0, 2));
    if (r.Right > r.Left && r.Bottom > r.Top) ui::PlaceFormAtRect(this, state, r);
  }
}

void TFormRecCom::WriteSettings() {
  if (FSetup.IniFile.isEmpty()) return;
  TIniFis ini(FSetup.IniFile, false);
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect rect;
  ui::GetFormPlacement(this, state, rect);
  ini.WriteInteger(kRecSection, QStringLiteral("DPI"), ui::FormDpi(this));
  ini.WriteInteger(kRecSection, QStringLiteral("WindowState"), int(state));
  ini.WriteInteger(kRecSection, QStringLiteral("Left"), rect.Left);
  ini.WriteInteger(kRecSection, QStringLiteral("Right"), rect.Right);
  ini.WriteInteger(kRecSection, QStringLiteral("Top"), rect.Top);
  ini.WriteInteger(kRecSection, QStringLiteral("Bottom"), rect.Bottom);
  WriteComSetting(ini, FCom);
  if (!ini.UpdateFile())
    std::fprintf(stderr, "Plovit REC: the settings file %s was not written\n", qPrintable(FSetup.IniFile));
}

int RunRecCom(frame::RunValues& values) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TRecComSetup s;
  s.IniFile = paths.iniFileName;
  if (values.code == QLatin1String("REC") && !values.workFile.isEmpty())
    s.InitialDir = QFileInfo(values.workFile).absolutePath();
  TFormRecCom form(s);
  form.exec();
  return 0;
}

}  // namespace plovit::survey::gui
