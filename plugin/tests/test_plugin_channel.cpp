// Texts the module queues on the CAD's command line: typed as they stand,
// nothing for an empty text or one longer than the channel carries.
#include "PluginCore.h"
#include "PluginHost.h"
#include "Session.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace plovit;

TEST(PluginChannel, PostCommandTextTypesTheTextOnTheCommandLine) {
  cadsim::Session s;
  QStringList log;
  s.logLine = [&](const QString& l) { log << l; };
  cadsim::PluginHost host(s);
  EXPECT_TRUE(plugin::PostCommandText(host, u"(setq plvPosted 42) "));
  EXPECT_TRUE(log.contains(QStringLiteral("post command (setq plvPosted 42) "))) << log.join(u'\n').toStdString();
  // The typed expression ran.
  ASSERT_TRUE(s.RunText(QStringLiteral("(princ (* plvPosted 2))"), QStringLiteral("t.lsp")));
  EXPECT_TRUE(s.commandOutput.contains(QStringLiteral("84"))) << s.commandOutput.toStdString();

  log.clear();
  EXPECT_FALSE(plugin::PostCommandText(host, u""));
  EXPECT_TRUE(plugin::PostCommandText(host, std::u16string(255, u'x')));
  EXPECT_FALSE(plugin::PostCommandText(host, std::u16string(256, u'x'))) << "never cut short";
  EXPECT_EQ(log.filter(QStringLiteral("post command")).size(), 1);
}
