#include "FormComSetup.h"

#include "IniFonts.h"
#include "InstrTexts.h"
#include "SerialLink.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plovit::survey::gui {

TFormComSetup::TFormComSetup(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TFormComSetup"));
  // The options font (the window font's name at the options size).
  {
    QFont f = font();
    frame::IniFonts().SetFontToOpt(f);
    setFont(f);
  }
  setWindowTitle(InstrHint(ilComGroup, "Setări"));
  auto* group = new QGroupBox(InstrCapt(ilComGroup, "Setări comunicaţie serială"), this);
  group->setObjectName(QStringLiteral("GroupBoxCom"));
  auto* form = new QFormLayout(group);
  auto combo = [&](const char* name, int line, const char* label, const QStringList& items) {
    auto* c = new QComboBox(group);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    auto* l = new QLabel(InstrCapt(line, label), group);
    l->setBuddy(c);
    form->addRow(l, c);
    return c;
  };
  QStringList bauds, data, stop, parity, flow;
  for (int i = 0; i < kComBaudCount; ++i) bauds << ComBaudText(i);
  for (int i = 0; i < kComDataCount; ++i) data << ComDataBitsText(i);
  for (int i = 0; i < kComStopCount; ++i) stop << ComStopBitsText(i);
  // The parities and flow controls in the interface's language.
  for (int i = 0; i < kComParityCount; ++i) parity << InstrCapt(ibParity + i, ComParityText(i).toUtf8().constData());
  for (int i = 0; i < kComFlowCount; ++i) flow << InstrCapt(ibFlow + i, ComFlowCtrlText(i).toUtf8().constData());
  FPort = combo("ComboBoxPort", ibLabelPort, "&Port", SerialPortNames());
  FBaud = combo("ComboBoxBaud", ibLabelBaud, "&Baud rate", bauds);
  FData = combo("ComboBoxData", ibLabelData, "&Data bits", data);
  FStop = combo("ComboBoxStop", ibLabelStop, "&Stop bits", stop);
  FParity = combo("ComboBoxParity", ibLabelParity, "P&arity", parity);
  FFlow = combo("ComboBoxFlow", ibLabelFlow, "&Flow control", flow);
  FPort->setMinimumContentsLength(14);
  FPort->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

  auto* ok = new QPushButton(InstrCapt(ibOk, "Ok"), this);
  ok->setObjectName(QStringLiteral("ButtonOk"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(InstrCapt(ibCancel, "Renunţă"), this);
  cancel->setObjectName(QStringLiteral("ButtonCancel"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* top = new QVBoxLayout(this);
  top->addWidget(group);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormComSetup::SetValues(const TComSettings& s) {
  FIn = s;
  int port = -1;
  if (!s.PortName.isEmpty()) port = FPort->findText(s.PortName);
  else if (s.Port >= 0 && s.Port < FPort->count()) port = s.Port;
  FPort->setCurrentIndex(port);
  FBaud->setCurrentIndex(s.Baudrate);
  FData->setCurrentIndex(s.DataBits);
  FStop->setCurrentIndex(s.StopBits);
  FParity->setCurrentIndex(s.Parity);
  FFlow->setCurrentIndex(s.FlowCtrl);
}

TComSettings TFormComSetup::Values() const {
  TComSettings s = FIn;
  if (FPort->currentIndex() >= 0) {
    s.Port = FPort->currentIndex();
    s.PortName = FPort->currentText();
  }
  auto pick = [](const QComboBox* c, int old) { return c->currentIndex() >= 0 ? c->currentIndex() : old; };
  s.Baudrate = pick(FBaud, FIn.Baudrate);
  s.DataBits = pick(FData, FIn.DataBits);
  s.StopBits = pick(FStop, FIn.StopBits);
  s.Parity = pick(FParity, FIn.Parity);
  s.FlowCtrl = pick(FFlow, FIn.FlowCtrl);
  return s;
}

bool ExecComSetup(QWidget* parent, TComSettings& s) {
  TFormComSetup d(parent);
  d.SetValues(s);
  if (d.exec() != QDialog::Accepted) return false;
  s = d.Values();
  return true;
}

}  // namespace plovit::survey::gui
