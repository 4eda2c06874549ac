// The coded button sounds, the effects and music switches with what a hostile
// save holds under their keys, the direct effect requests of the sound bank and
// the escaping of the support mail.
#include <gtest/gtest.h>

#include "economy/WorldFixture.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "shell/AudioFiles.h"
#include "shell/MusicManager.h"
#include "shell/SettingScript.h"

namespace {

// Form encoding would write a space as "+"; here it is %20, and a real plus becomes %2B, so the
// two stay apart. Other characters are escaped byte by byte in UTF-8: ü gives two escapes and €
// three. Letters, digits and - _ . * pass through unchanged.
TEST(MyEscapeURL, WritesSpacesAsPercentTwentyAndEscapesTheRestAsAFormValue) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Feedback for Varnholt", "Feedback%20for%20Varnholt"},
      {"message", "message"},
      {"a+b", "a%2Bb"},
      {"cash & chips", "cash%20%26%20chips"},
      {"x=1&y=2", "x%3D1%26y%3D2"},
      {"Grüße aus Köln", "Gr%C3%BC%C3%9Fe%20aus%20K%C3%B6ln"},
      {"¥€", "%C2%A5%E2%82%AC"},
      {"", ""},
      {"keep-_.*", "keep-_.*"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(SettingScript::MyEscapeURL(text), escaped) << text;
}

class Sounds : public WorldTest {
 protected:
  // A cast to a reference throws std::bad_cast if the engine has another audio output, so a wrong
  // setup fails here and not through a null pointer.
  vh::RecordingAudioOut& out() { return dynamic_cast<vh::RecordingAudioOut&>(vh::UiSystem::of(engine()).audio()); }
  // The plays (or stops) since the last look at the record, as "clip on object".
  std::vector<std::string> since(const std::string& what) {
    // plays() and stops() share the one cursor, seen_. A call moves it to the end of the record,
    // so events of the other kind are passed over and a later call does not see them.
    std::vector<std::string> p;
    const auto& e = out().events();
    for (; seen_ < e.size(); ++seen_) {
      if (e[seen_].what == what) p.push_back(e[seen_].clip + " on " + e[seen_].source);
    }
    return p;
  }
  std::vector<std::string> plays() { return since("play"); }
  std::vector<std::string> stops() { return since("stop"); }
  // A new visit of the main world (the switches are read at its first frame).
  void revisit() {
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(engine().loadSceneNow("MainScene"));
    run(1);
    // Drops what the load and the first second played, so the next look starts with the test's own
    // messages.
    plays();
  }
  // Looked up at each call, so after revisit() a test gets the component of the scene now loaded.
  SettingScript& panel() { return *component<SettingScript>("Settings"); }
  MusicManager& music() { return *component<MusicManager>("Music"); }

  std::size_t seen_ = 0;
};

// A request with a code plays the common click at once, and the coded clip joins it only when the
// gate is open. The second run before the first request does not open it: the half second counts
// from that request, with 0.4 s still closed and 0.4 + 0.2 = 0.6 s open.
TEST_F(Sounds, TheFirstCodedSoundOfAVisitIsSilentAndTheGateOpensHalfASecondLater) {
  run(1);
  plays();
  bus().send("PopButton", 3);
  EXPECT_EQ(plays(), (std::vector<std::string>{"click on AudioManager"}));
  run(0.4);
  bus().send("PopButton", 3);
  EXPECT_EQ(plays(), (std::vector<std::string>{"click on AudioManager"})) << "the gate opens 0.5 s after the first";
  run(0.2);
  bus().send("PopButton", 3);
  EXPECT_EQ(plays(), (std::vector<std::string>{"click on AudioManager", "pop_3 on Settings"}));
  revisit();
  bus().send("PopButton", 3);
  EXPECT_EQ(plays(), (std::vector<std::string>{"click on AudioManager"})) << "every visit starts with the gate closed";
}

// What a save may hold under a switch key that is neither 1 nor 2.
struct Hostile {
  const char* what;
  std::function<void(vh::SaveStore&, const std::string&)> write;
  // Tells whether the key still holds what write put there. The int 0 entry asks for the kind too,
  // so a value of another type that reads as 0 does not pass.
  std::function<bool(vh::SaveStore&, const std::string&)> unchanged;
};

// The string "1" and the float 2 look like valid switch values but have the wrong type, so the
// type has to count as well as the number.
std::vector<Hostile> hostileKeys() {
  return {
      {"int 5", [](vh::SaveStore& s, const std::string& k) { s.setInt(k, 5); },
       [](vh::SaveStore& s, const std::string& k) { return s.getInt(k) == 5; }},
      {"int 0", [](vh::SaveStore& s, const std::string& k) { s.setInt(k, 0); },
       [](vh::SaveStore& s, const std::string& k) { return s.kindOf(k) == vh::SaveStore::Kind::Int && s.getInt(k) == 0; }},
      {"string 1", [](vh::SaveStore& s, const std::string& k) { s.setString(k, "1"); },
       [](vh::SaveStore& s, const std::string& k) { return s.getString(k) == "1"; }},
      {"float 2", [](vh::SaveStore& s, const std::string& k) { s.setFloat(k, 2.0f); },
       [](vh::SaveStore& s, const std::string& k) { return s.getFloat(k) == 2.0f; }},
  };
}

TEST_F(Sounds, AnEffectsKeyOfAnotherValueLeavesEffectsSilentUntilTheSwitchIsPressed) {
  run(1);
  for (const Hostile& h : hostileKeys()) {
    // Written before the visit, because the switch is read at the scene's first frame. Each pass
    // ends with the key at 1, which the next pass overwrites.
    h.write(save(), "SoundCheck_1MainScene");
    vh::LogCapture log;
    revisit();
    run(1);  // the gate is open by now
    // The first request starts the gate's half second and the second comes 1 s later, so the
    // missing pop_4 is due to the switch and not to the gate.
    bus().send("PopButton", 4);
    run(1);
    bus().send("PopButton", 4);
    EXPECT_EQ(plays(), (std::vector<std::string>{"click on AudioManager", "click on AudioManager"})) << h.what;
    EXPECT_FALSE(panel().canAudio) << h.what;
    EXPECT_TRUE(h.unchanged(save(), "SoundCheck_1MainScene")) << h.what << ": nothing is written before a press";
    int lines = 0;
    // The comparison adds 1 for a line that names the key and 0 otherwise. The total must be
    // exactly one for the whole visit, both requests included.
    for (const std::string& l : log.lines()) lines += l.find("SoundCheck_1MainScene") != std::string::npos;
    EXPECT_EQ(lines, 1) << h.what;
    // The first press leaves the odd value behind: it stores 1 and turns effects on. The gate is
    // open already in this visit, so the next request plays its clip at once.
    panel().OnMusicController();
    EXPECT_EQ(save().getInt("SoundCheck_1MainScene"), 1) << h.what;
    EXPECT_TRUE(panel().canAudio) << h.what;
    bus().send("PopButton", 4);
    EXPECT_EQ(plays(), (std::vector<std::string>{"click on AudioManager", "pop_4 on Settings"})) << h.what;
  }
}

TEST_F(Sounds, AMusicKeyOfAnotherValueLeavesTheMusicUnstartedUntilTheSwitchIsPressed) {
  run(1);
  for (const Hostile& h : hostileKeys()) {
    h.write(save(), "musicCheck_1MainScene");
    vh::LogCapture log;
    revisit();
    EXPECT_TRUE(plays().empty()) << h.what << ": no music";
    // With the key unreadable as a switch, this message must not start the music either, nor touch
    // the save.
    bus().send("OnMusicSuspend", 2);
    EXPECT_TRUE(plays().empty()) << h.what;
    EXPECT_TRUE(h.unchanged(save(), "musicCheck_1MainScene")) << h.what;
    int lines = 0;
    for (const std::string& l : log.lines()) lines += l.find("musicCheck_1MainScene") != std::string::npos;
    EXPECT_EQ(lines, 1) << h.what;
    // The press stores 1 and starts the music at once, without another visit.
    music().OnMusicController();
    EXPECT_EQ(save().getInt("musicCheck_1MainScene"), 1) << h.what;
    EXPECT_EQ(plays(), (std::vector<std::string>{"music on Music"})) << h.what;
  }
}

TEST_F(Sounds, PayloadsOfAnotherTypeAreDroppedWithTheBusLine) {
  run(2);
  plays();
  for (const char* name : {"PopButton", "OnCustomeFx", "OnMusicSuspend"}) {
    vh::LogCapture log;
    // Both payloads spell the number 4, but neither is an int, and the bus converts nothing: it
    // logs the expected type and the listeners play no sound.
    bus().send(name, std::string("4"));
    bus().send(name, 4.0);
    EXPECT_TRUE(log.contains(std::string("Bus: ") + name + " expects a payload of type int")) << name;
    EXPECT_TRUE(plays().empty()) << name;
    EXPECT_TRUE(stops().empty()) << name;
  }
}

TEST_F(Sounds, AnEffectOutsideTheBankStopsThePlayerAndPlaysNothing) {
  run(1);
  plays();
  bus().send("OnCustomeFx", 4);
  // Effect numbers count from 0 and the clips' names from 1, so 4 plays pop_5 and 0 plays pop_1.
  EXPECT_EQ(plays(), (std::vector<std::string>{"pop_5 on GameTimer"}));
  for (int k : {10, -1, 1000}) {
    // Starts a valid effect first so that there is something to stop; its play is then dropped
    // from the record, and the log capture opens only after it.
    bus().send("OnCustomeFx", 0);
    plays();
    vh::LogCapture log;
    bus().send("OnCustomeFx", k);
    EXPECT_EQ(stops(), (std::vector<std::string>{"pop_1 on GameTimer"})) << k;
    EXPECT_TRUE(plays().empty()) << k;
    // An ASSERT, because the next line reads element 0 and must not run on an empty log.
    ASSERT_EQ(log.lines().size(), 1u) << k;
    EXPECT_NE(log.lines()[0].find("\"OnCustomeFx\" " + std::to_string(k)), std::string::npos) << log.lines()[0];
  }
}

TEST_F(Sounds, AddressesOpenOnlyWhenThereIsAnHttpHttpsOrMailtoAddress) {
  run(1);
  struct Case {
    std::string address;
    bool opens;
  };
  // Besides the empty address, this refuses two other schemes and a plain host name: an address
  // without a scheme does not count as a web address.
  const std::vector<Case> cases = {{"https://varnholt.example/a", true}, {"http://varnholt.example/b", true},
                                   {"", false}, {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
                                   {"varnholt.example", false}};
  for (const Case& c : cases) {
    panel().privacyLink = c.address;
    // The list of opened addresses grows over the whole test, so each case looks at the
    // difference.
    const std::size_t before = engine().device().openedUrls.size();
    vh::LogCapture log;
    panel().BtnTapped("privacy");
    EXPECT_EQ(engine().device().openedUrls.size() - before, c.opens ? 1u : 0u) << c.address;
    // A refused address leaves exactly one log line, and one that opens leaves none.
    EXPECT_EQ(log.lines().size(), c.opens ? 0u : 1u) << c.address;
  }
  panel().supportMail = "";
  vh::LogCapture log;
  const std::size_t before = engine().device().openedUrls.size();
  panel().BtnTapped("contactus");
  EXPECT_EQ(engine().device().openedUrls.size(), before) << "no support address, no mail";
  EXPECT_EQ(log.lines().size(), 1u);
  // A button name the panel does not know has to open nothing, like the missing support address
  // before it.
  panel().BtnTapped("nosuchbutton");
  EXPECT_EQ(engine().device().openedUrls.size(), before);
}

class ShortBank : public WorldTest {
 protected:
  // Starts in a small scene of the test data, so there is a loaded scene to fall back on when the
  // next load is refused.
  std::string firstScene() const override { return "MoneyUnits"; }
  std::filesystem::path assets() const override { return std::string(VARNHOLT_TEST_DIR) + "/data"; }
};

TEST_F(ShortBank, ABankUnderEightClipsRefusesItsSceneNamingTheField) {
  vh::LogCapture log;
  EXPECT_FALSE(engine().loadSceneNow("ShortBank"));
  EXPECT_NE(engine().loadError().find("AudioFiles.audioFiles"), std::string::npos) << engine().loadError();
  EXPECT_NE(engine().loadError().find("at least eight"), std::string::npos) << engine().loadError();
  // The refused load leaves the earlier scene in place, still under its own name.
  EXPECT_EQ(engine().sceneName(), "MoneyUnits");
}

}  // namespace
