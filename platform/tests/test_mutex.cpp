#include "BusTestPeer.h"
#include "InstanceMutex.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace plovit;
using plovit::test::Peer;
using plovit::test::PrivateRuntime;

// The instance mutex is seen by a second process while the first runs, and is
// gone once the first has ended, also when it was killed.
TEST(InstanceMutex, SeenWhileTheCreatorRuns) {
  for (const bool kill : {false, true}) {
    SCOPED_TRACE(kill ? "killed" : "ended");
    PrivateRuntime runtime;
    EXPECT_FALSE(NamedMutexExists(kAppMutexName));
    Peer peer;
    ASSERT_EQ(peer.Start({"mutex", kAppMutexName}), QStringLiteral("READY"));
    EXPECT_TRUE(NamedMutexExists(kAppMutexName));
    EXPECT_FALSE(NamedMutexExists(QStringLiteral("OtherMutex")));
    if (kill)
      peer.Kill();
    else
      ASSERT_TRUE(peer.Stop());
    EXPECT_FALSE(NamedMutexExists(kAppMutexName));
  }
}

TEST(InstanceMutex, CreatedTwiceAndReleasedWithTheLastHolder) {
  PrivateRuntime runtime;
  auto first = NamedMutex::Create(kAppMutexName);
  auto second = NamedMutex::Create(kAppMutexName);  // a creator never waits
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(NamedMutexExists(kAppMutexName));
  first.reset();
  EXPECT_TRUE(NamedMutexExists(kAppMutexName));
  second.reset();
  EXPECT_FALSE(NamedMutexExists(kAppMutexName));
}

TEST(InstanceMutex, NamesCannotLeaveTheRuntimeFolder) {
  PrivateRuntime runtime;
  for (const char* name : {"../x", "a/b", "", ".hidden"}) {
    QString error;
    EXPECT_EQ(NamedMutex::Create(QString::fromLatin1(name), &error), nullptr) << name;
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(NamedMutexExists(QString::fromLatin1(name)));
  }
  EXPECT_FALSE(QFile::exists(runtime.Path() + QStringLiteral("/../x.lock")));
}
