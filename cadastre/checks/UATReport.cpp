#include "UATReport.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

#include "CheckGridSC.h"
#include "ProcessFlag.h"
#include "UtilLstStr.h"

namespace plovit::cadastre::sc {

namespace {

const QString kIndent = QStringLiteral("     ");

// A plain line under a given node, bound to nothing.
TMsgNodeSC AddPlainChild(const QString& text, TMsgNodeSC parent) { return AddMsgLineChildSC(text, parent); }

void DumpNode(const TMsgListSC::TNode& n, int level, QString& out) {
  out += QString(level * 2, QLatin1Char(' '));
  if (!n.Item) {
    out += QStringLiteral("**") + n.Text + QStringLiteral("**");
  } else {
    out += n.Text;
    const auto* m = dynamic_cast<const TMsgItem*>(n.Item.get());
    if (m && !m->OnlyTextInList) {
      out += QStringLiteral(" @%1,%2").arg(m->Col).arg(m->Row);
      if (m->SendToFileSC)
        out += QStringLiteral(" -> %1:%2,%3").arg(QFileInfo(m->FileSC).fileName()).arg(m->RowFileSC).arg(m->ColFileSC);
    }
  }
  out += QLatin1Char('\n');
  for (const auto& c : n.Children) DumpNode(*c, level + 1, out);
}

}  // namespace

void SortReportLines(std::vector<TReportLine>& lines) {
  const auto before = [](const TReportLine& a, const TReportLine& b) { return CompareLogical(a.Text, b.Text) < 0; };
  // Entries often come in their order already: one pass tells, and a stable
  // sort would leave them as they are.
  if (std::is_sorted(lines.begin(), lines.end(), before)) return;
  std::stable_sort(lines.begin(), lines.end(), before);
}

namespace {

// The entries' indexes in the order SortReportLines puts them.
std::vector<size_t> SortedOrder(const std::vector<TReportLine>& lines) {
  std::vector<size_t> order(lines.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto before = [&](size_t a, size_t b) { return CompareLogical(lines[a].Text, lines[b].Text) < 0; };
  if (!std::is_sorted(order.begin(), order.end(), before)) std::stable_sort(order.begin(), order.end(), before);
  return order;
}

}  // namespace

QString SectionCaptionSC(const QString& caption, int count) {
  return count > 0 ? caption + QStringLiteral(" [%1]").arg(count) : caption + QString::fromUtf8(" [\u2714]");
}

QString FormatElapsedSC(qint64 ms) {
  if (ms < 0) ms = 0;
  const qint64 h = ms / 3600000, m = ms / 60000 % 60, s = ms / 1000 % 60, z = ms % 1000;
  return QStringLiteral("%1:%2:%3.%4")
      .arg(h, 2, 10, QLatin1Char('0'))
      .arg(m, 2, 10, QLatin1Char('0'))
      .arg(s, 2, 10, QLatin1Char('0'))
      .arg(z, 3, 10, QLatin1Char('0'));
}

TUATReportRun::TUATReportRun(std::function<qint64()> nowMs) : FNow(std::move(nowMs)) {
  if (!FNow) {
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    FNow = [timer] { return timer->elapsed(); };
  }
}

TUATReportRun::~TUATReportRun() {
  // A report that left by an exception still gives the process back.
  if (FBegun && !FFinished) {
    FStopped = true;
    Finish({});
  }
}

void TUATReportRun::Begin(const QString& title, TProcessButtonSC* button, bool clear) {
  if (clear) ClearAllMsgSC();
  FStart = FNow();
  FButton = button;
  FBegun = true;
  FStopped = FFinished = false;
  FSteps = 0;
  FUnread.clear();
  BeginProcessSC(FButton, tmUAT, 1);
  // The work-file routines the reports call poll the program-wide flag.
  ProcessRunning.store(true);
  SelectMsgNodeSC(AddMsgLineSC(title, false, false, true));
}

void TUATReportRun::AddHeader(const QString& text) { AddMsgLineSC(kIndent + text, false, false, false); }

void TUATReportRun::AddEmptyLine() { AddMsgLineSC(QString(), false, false, false); }

TMsgNodeSC TUATReportRun::AddLine(const QString& text, TMsgNodeSC parent, bool bold) {
  if (!parent) return AddMsgLineSC(text, false, false, bold);
  return AddPlainChild(text, parent);
}

namespace {

// An entry's own line, its text and sector file (b's, copied or moved out
// by the caller: b.FileSC is not read) given apart.
TMsgNodeSC AddEntryLine(QString text, const TReportBind& b, QString fileSC, TMsgNodeSC parent) {
  TMsgLineSC line;
  line.Text = std::move(text);
  line.IsChild = true;
  line.AddToNode = parent;
  if (b.Col < 0) return AddMsgLineFormSC(std::move(line));
  line.Form = b.HasLim ? TMsgLineSC::lfLim : TMsgLineSC::lfFile;
  line.Col = b.Col, line.Row = b.Row;
  line.SendToFileSC = !fileSC.isEmpty(), line.ColFileSC = b.ColFileSC, line.RowFileSC = b.RowFileSC;
  line.FileSC = std::move(fileSC);
  if (b.HasLim) line.LimImob = b.Lim;
  return AddMsgLineFormSC(std::move(line));
}

}  // namespace

TMsgNodeSC TUATReportRun::AddEntry(const TReportLine& line, TMsgNodeSC parent) {
  TMsgNodeSC node = AddEntryLine(line.Text, line.Bind, line.Bind.FileSC, parent);
  for (const auto& c : line.Children) AddEntry(c, node);
  return node;
}

TMsgNodeSC TUATReportRun::AddBound(QString text, TReportBind bind, TMsgNodeSC parent) {
  QString fileSC = std::move(bind.FileSC);
  return AddEntryLine(std::move(text), bind, std::move(fileSC), parent);
}

TMsgNodeSC TUATReportRun::AddEntry(TReportLine&& line, TMsgNodeSC parent) {
  TMsgNodeSC node = AddEntryLine(std::move(line.Text), line.Bind, std::move(line.Bind.FileSC), parent);
  for (auto& c : line.Children) AddEntry(std::move(c), node);
  return node;
}

TMsgNodeSC TUATReportRun::WriteSection(const QString& caption, std::vector<TReportLine> entries, TMsgNodeSC parent,
                                       bool complete) {
  return WriteSection(caption, std::move(entries), parent, complete, {});
}

TMsgNodeSC TUATReportRun::WriteSection(const QString& caption, std::vector<TReportLine> entries, TMsgNodeSC parent,
                                       bool complete, const TMoreLines& more) {
  const std::vector<size_t> order = SortedOrder(entries);
  const QString text = complete ? SectionCaptionSC(caption, int(entries.size()))
                                : caption + QStringLiteral(" [%1]").arg(entries.size());
  TMsgNodeSC node = parent ? AddPlainChild(text, parent) : AddMsgLineSC(text, false, false, true);
  for (size_t i : order) {
    TMsgNodeSC entry = AddEntry(std::move(entries[i]), node);
    if (more) more(i, entry);
  }
  return node;
}

void TUATReportRun::NoteUnreadFile(int tableRow, const QString& fileName, const QString& reason) {
  TReportLine l;
  l.Text = QStringLiteral("%1: %2").arg(fileName, reason);
  l.Bind.Col = colUatFile, l.Bind.Row = tableRow;
  FUnread.push_back(std::move(l));
}

bool TUATReportRun::Going() {
  if (FStopped) return false;
  if (ProcessRunningSC().load() && ProcessRunning.load()) return true;
  // Either Stop ends the run, and the other flag follows.
  FStopped = true;
  ProcessRunningSC().store(false);
  ProcessRunning.store(false);
  return false;
}

bool TUATReportRun::Step() {
  if (!Going()) return false;
  if (++FSteps % 100 == 0) {
    if (auto* v = MsgListViewSC()) v->ProcessEvents();
    return Going();
  }
  return true;
}

void TUATReportRun::Finish(const QStringList& indicators, bool expandAll) {
  if (FFinished) return;
  FFinished = true;
  if (!Going()) FStopped = true;
  const QString underscores(60, QLatin1Char('_'));
  // The files left out are named whether the run ended or was stopped.
  if (!FUnread.empty()) WriteSection(QString::fromUtf8("FIŞIERE DE SECTOR NECITITE:"), FUnread);
  if (FStopped) {
    AddMsgLineSC(underscores, false, false, false);
    AddMsgLineSC(QString::fromUtf8("Oprire forţată. Aşteptaţi ..."), false, false, false);
  } else {
    AddMsgLineSC(underscores, false, false, false);
    AddMsgLineSC(QStringLiteral("Indicatori finali"), false, false, true);
    QStringList all = indicators;
    if (!FUnread.empty()) all << QString::fromUtf8("Număr fişiere de sector necitite: %1").arg(FUnread.size());
    for (const QString& s : all) AddMsgLineSC(kIndent + s, false, false, false);
    AddMsgLineSC(QStringLiteral("Timp scurs: ") + FormatElapsedSC(FNow() - FStart), false, false, false);
    AddEmptyLine();
    // A batch of the report shows its own count when it ends (and starts the next at 0).
    if (CountMsgLinesSC() > 0) ShowMsgCounterSC();
    ShowLastMsgSC();
    if (expandAll) FullExpandMsgSC();
  }
  EndProcessSC(FButton, tmUAT, 0);
  ProcessRunning.store(false);
}

void TUATReportRun::EndQuiet(const QStringList& lines) {
  if (FFinished) return;
  FFinished = true;
  if (!FUnread.empty()) WriteSection(QString::fromUtf8("FIŞIERE DE SECTOR NECITITE:"), FUnread);
  for (const QString& l : lines) AddMsgLineSC(l, false, false, false);
  EndProcessSC(FButton, tmUAT, 0);
  ProcessRunning.store(false);
}

QString DumpReportSC(const TMsgListSC& list) {
  QString out;
  for (const auto& n : list.TopNodes()) DumpNode(*n, 0, out);
  return out;
}

}  // namespace plovit::cadastre::sc
