// The configuration and layer files under a read-only file, a read-only
// folder, a full disk and a kill in the middle of a save.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FisLay.h"
#include "MsgSink.h"
#include "PlovCfgFile.h"
#include "SaveFaults.h"

using namespace plovit;
using namespace plovit::frame;
using namespace plovit::frame;

namespace {

struct FrameSaveSink : plovit::TMsgSink {
  QStringList errors;
  FrameSaveSink() { plovit::SetMsgSink(this); }
  ~FrameSaveSink() override { plovit::SetMsgSink(nullptr); }
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
};

}  // namespace

TEST(FrameSaveFaults, ConfigurationFile) {
  QTemporaryDir prog;
  const QString folder = prog.path() + u'/';
  const plovit::test::TWriterUnderTest w{"Plovit.cfg", "old configuration\r\n",
                                         [folder](const QString& path, QString* why) {
                                           TPlovCfgFile cfg(folder);
                                           plovit::TSaveResult r;
                                           const bool ok = cfg.WriteCfgToFile(path, &r);
                                           if (why) *why = r.Reason;
                                           return ok;
                                         }};
  plovit::test::ExpectReadOnlyFileKept(w);
  plovit::test::ExpectMountFaultsHandled(w);
  plovit::test::ExpectKillLeavesOldOrNew(w, 10);
}

TEST(FrameSaveFaults, LayerFile) {
  FrameSaveSink sink;
  LayTableLoaded() = false;
  LoadLayFile(QString());  // the six standard layers
  const plovit::test::TWriterUnderTest w{"Plovit.lay", "old layers\r\n",
                                         [&sink](const QString& path, QString* why) {
                                           sink.errors.clear();
                                           const bool ok = SaveLayFile(path);
                                           if (why) *why = sink.errors.join('|');
                                           return ok;
                                         }};
  plovit::test::ExpectReadOnlyFileKept(w);
  plovit::test::ExpectMountFaultsHandled(w);
}
