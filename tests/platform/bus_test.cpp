// The message bus: order, duplicates, delays counted in game time, the queue
// surviving scene loads, posting from other threads, typed listeners, and changes
// to the listeners during a send.
#include <gtest/gtest.h>

#include <thread>

#include "platform/bus.h"
#include "platform/log.h"

namespace vh {
namespace {

TEST(Bus, SendRunsEveryListenerInOrderBeforeReturningAndTwiceAddedRunsTwice) {
  Bus bus;
  std::vector<std::string> seen;
  auto a = [&](const Message& m) { seen.push_back("a:" + std::to_string(std::get<int>(m.payload))); };
  bus.listen("OnIncrementMoney", a);
  bus.listen("OnIncrementMoney", [&](const Message&) { seen.push_back("b"); });
  bus.listen("OnIncrementMoney", a);
  bus.listen("OnIncrementMoneyX", [&](const Message&) { seen.push_back("other name"); });
  bus.send("OnIncrementMoney", 5);
  EXPECT_EQ(seen, (std::vector<std::string>{"a:5", "b", "a:5"}));
}

TEST(Bus, DelayedMessagesArriveInALaterFrameOnceTheirGameTimeHasCome) {
  Bus bus;
  std::vector<std::string> seen;
  bus.listen("Late", [&](const Message& m) { seen.push_back(std::get<std::string>(m.payload)); });
  bus.deliverDue(0.0, 1);
  bus.send("Late", std::string("half"), 0.5f);
  bus.send("Late", std::string("tiny"), 0.001f);
  bus.send("Late", std::string("tenth"), 0.1f);
  bus.send("Late", std::string("tenth again"), 0.1f);
  EXPECT_TRUE(seen.empty());
  bus.deliverDue(0.0, 1);  // the same frame: nothing, whatever the delay
  EXPECT_TRUE(seen.empty());
  bus.deliverDue(1.0 / 60, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"tiny"}));
  double t = 1.0 / 60;
  for (std::uint64_t f = 3; t + 1.0 / 60 < 0.09; ++f) bus.deliverDue(t += 1.0 / 60, f);
  EXPECT_EQ(seen.size(), 1u);
  bus.deliverDue(0.1, 100);
  EXPECT_EQ(seen, (std::vector<std::string>{"tiny", "tenth", "tenth again"})) << "equal due times keep send order";
  bus.deliverDue(0.5, 101);
  EXPECT_EQ(seen.back(), "half");
  EXPECT_EQ(bus.queuedCount(), 0u);
}

TEST(Bus, AMessageNobodyTakesIsDroppedAndLogged) {
  Bus bus;
  LogCapture log;
  bus.send("OnNobodyHome");
  EXPECT_TRUE(log.contains("OnNobodyHome"));
  bus.send("Later", {}, 0.1f);
  bus.deliverDue(1, 5);
  EXPECT_TRUE(log.contains("Later"));
  EXPECT_EQ(bus.queuedCount(), 0u);
}

TEST(Bus, TypedListenersIgnoreAndLogOtherPayloadTypes) {
  Bus bus;
  double got = 0;
  bus.listenFor<double>("OnIncrementMoney", [&](const double& v) { got += v; });
  LogCapture log;
  bus.send("OnIncrementMoney", 2.5);
  bus.send("OnIncrementMoney", 7);  // an int is not a double
  bus.send("OnIncrementMoney", std::string("3"));
  EXPECT_EQ(got, 2.5);
  EXPECT_TRUE(log.contains("OnIncrementMoney expects a payload of type double but got int"));
  EXPECT_TRUE(log.contains("but got string"));
}

TEST(Bus, ListenersAddedDuringASendWaitForTheNextAndRemovedOnesDoNotRun) {
  Bus bus;
  std::vector<std::string> seen;
  Bus::ListenerId third = 0;
  bus.listen("Go", [&](const Message&) {
    seen.push_back("first");
    bus.listen("Go", [&](const Message&) { seen.push_back("added"); });
    bus.remove(third);
  });
  bus.listen("Go", [&](const Message&) { seen.push_back("second"); });
  third = bus.listen("Go", [&](const Message&) { seen.push_back("third"); });
  bus.send("Go");
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
  seen.clear();
  bus.send("Go");
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "added"}));
}

TEST(Bus, ARemovedOwnerHearsNothingEvenFromAHandlerThatRemovesIt) {
  Bus bus;
  int owner = 0, heard = 0;
  bus.listen("Go", [&](const Message&) { bus.removeOwner(&owner); });
  bus.listen("Go", [&](const Message&) { ++heard; }, &owner);
  bus.listen("Go", [&](const Message&) { ++heard; }, &owner);
  bus.send("Go");
  bus.send("Go");
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(bus.listenerCount("Go"), 1u);
}

// A scene's components leave one by one as it goes; each takes exactly its own
// listeners, whichever names they were on, and what it removed before stays gone.
TEST(Bus, ADepartingOwnerTakesOnlyItsOwnListenersOfEveryName) {
  Bus bus;
  constexpr int kOwners = 2000;
  std::vector<int> owners(kOwners);
  std::vector<int> heard(kOwners);
  for (int i = 0; i < kOwners; ++i) {
    bus.listen("OnIncrementMoney", [&heard, i](const Message&) { ++heard[i]; }, &owners[i]);
    bus.listen("OnUpdateUI", [&heard, i](const Message&) { ++heard[i]; }, &owners[i]);
  }
  int anonymous = 0;
  bus.listen("OnIncrementMoney", [&](const Message&) { ++anonymous; });
  // One listener is removed on its own first, another by name.
  const Bus::ListenerId lone = bus.listen("OnLone", [](const Message&) {}, &owners[0]);
  bus.remove(lone);
  bus.removeOne("OnUpdateUI", &owners[1]);
  for (int i = 0; i < kOwners; i += 2) bus.removeOwner(&owners[i]);
  bus.removeOwner(&owners[0]);  // a second time: nothing left, nothing happens
  EXPECT_EQ(bus.listenerCount("OnIncrementMoney"), kOwners / 2 + 1u);
  EXPECT_EQ(bus.listenerCount("OnUpdateUI"), kOwners / 2 - 1u);
  EXPECT_EQ(bus.listenerCount("OnLone"), 0u);
  bus.send("OnIncrementMoney");
  bus.send("OnUpdateUI");
  for (int i = 0; i < kOwners; ++i) {
    const int expected = i % 2 == 0 ? 0 : (i == 1 ? 1 : 2);
    ASSERT_EQ(heard[i], expected) << "owner " << i;
  }
  EXPECT_EQ(anonymous, 1);
  // The owners that stayed still leave cleanly, and may listen again afterwards.
  bus.removeOwner(&owners[1]);
  bus.listen("OnUpdateUI", [&](const Message&) { ++heard[1]; }, &owners[1]);
  bus.send("OnUpdateUI");
  EXPECT_EQ(heard[1], 2);
}

TEST(Bus, PostingFromWorkerThreadsIsSafeAndLosesNothing) {
  Bus bus;
  int got = 0;
  bus.listen("FromThread", [&](const Message& m) { got += std::get<int>(m.payload); });
  std::vector<std::thread> workers;
  for (int t = 0; t < 8; ++t) {
    workers.emplace_back([&bus] {
      for (int i = 0; i < 500; ++i) bus.post("FromThread", 1, (i % 3) * 0.01f);
    });
  }
  // The main thread keeps delivering while the workers post.
  std::uint64_t frame = 1;
  double t = 0;
  for (int i = 0; i < 50; ++i) bus.deliverDue(t += 1.0 / 60, ++frame);
  for (auto& w : workers) w.join();
  for (int i = 0; i < 5; ++i) bus.deliverDue(t += 1.0 / 60, ++frame);
  EXPECT_EQ(got, 8 * 500);
}

}  // namespace
}  // namespace vh
