#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <cstdio>
#include <cmath>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/notifications.h"
#include "platform/audio.h"
#include "platform/cloud_database.h"
#include "platform/cloud_local_store.h"
#include "platform/date_time.h"
#include "platform/identity.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/ui.h"
#include "platform/ui_actions.h"

namespace vh {

namespace {

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Everything after the first `skip` words, as written (a string payload may hold spaces).
std::string restAfter(const std::string& line, std::size_t skip) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < skip; ++i) {
    at = line.find_first_not_of(" \t", at);
    at = line.find_first_of(" \t", at);
    if (at == std::string::npos) return "";
  }
  at = line.find_first_not_of(" \t", at);
  if (at == std::string::npos) return "";
  std::string rest = line.substr(at);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
  return rest;
}

bool parseDouble(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

bool parseInt(const std::string& s, long long& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

template <class T>
std::string listText(const std::vector<T>& v) {
  std::string s = "[";
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) s += ", ";
    if constexpr (std::is_same_v<T, bool>) {
      s += v[i] ? "true" : "false";
    } else {
      s += shortestText(v[i]);
    }
  }
  return s + "]";
}

// A message's payload as "print heard" shows it: a number or a string as it is, a
// string array as its items joined by "|".
std::string heardPayloadText(const Payload& p) {
  if (const int* i = std::get_if<int>(&p)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&p)) return shortestText(*f);
  if (const double* d = std::get_if<double>(&p)) return shortestText(*d);
  if (const std::string* t = std::get_if<std::string>(&p)) return *t;
  if (const auto* items = std::get_if<std::vector<std::string>>(&p)) {
    std::string out;
    for (std::size_t i = 0; i < items->size(); ++i) out += (i ? "|" : "") + (*items)[i];
    return out;
  }
  return std::string(payloadKind(p));
}

std::optional<DeviceOrientation> orientationFromWord(const std::string& w) {
  if (w == "portrait") return DeviceOrientation::Portrait;
  if (w == "landscape" || w == "landscape-left") return DeviceOrientation::LandscapeLeft;
  if (w == "landscape-right") return DeviceOrientation::LandscapeRight;
  if (w == "portrait-upside-down") return DeviceOrientation::PortraitUpsideDown;
  if (w == "face-up") return DeviceOrientation::FaceUp;
  if (w == "face-down") return DeviceOrientation::FaceDown;
  if (w == "unknown") return DeviceOrientation::Unknown;
  return std::nullopt;
}

// The signed-in user's cloud node: the launch's identity on "TimeTracker", or
// before the launch has signed in, the user the identity would sign in.
std::optional<std::string> userNodePath(Engine& engine) {
  std::string uid;
  GameObject* o = engine.findAny("TimeTracker");
  Component* c = o ? o->getComponent("SignInOnClick") : nullptr;
  const ComponentType* t = ComponentRegistry::instance().find("SignInOnClick");
  const FieldInfo* f = t ? t->field("FirebaseUID") : nullptr;
  if (c && f) uid = f->text(*c);
  Identity& id = Identity::of(engine);
  if (uid.empty()) {
    if (auto user = id.cloud().currentUser()) uid = user->uid;
  }
  if (uid.empty() && id.fakeCloud()) uid = std::string(kFakeUid);
  if (uid.empty()) return std::nullopt;
  return "users/" + uid + "/android";
}

constexpr const char* kPrintUsage =
    "print scene | device | audio | urls | analytics | reminders | heard | ads | cloud | file NAME | log TEXT | "
    "save KEY | saves GLOB... | changes GLOB... | text PATH | active PATH | position PATH | field PATH Component.field";

}  // namespace

bool globMatch(std::string_view glob, std::string_view text) {
  // "*" stands for any run of characters, everything else for itself.
  std::size_t g = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (g < glob.size() && glob[g] == '*') {
      star = g++;
      resume = t;
    } else if (g < glob.size() && glob[g] == text[t]) {
      ++g;
      ++t;
    } else if (star != std::string_view::npos) {
      g = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (g < glob.size() && glob[g] == '*') ++g;
  return g == glob.size();
}

std::optional<std::string> savedValueText(const SaveStore& save, const std::string& key) {
  const std::optional<SaveStore::Kind> kind = save.kindOf(key);
  if (!kind) return std::nullopt;
  switch (*kind) {
    case SaveStore::Kind::Bool: return save.getBool(key) ? "true" : "false";
    case SaveStore::Kind::Int: return std::to_string(save.getInt(key));
    case SaveStore::Kind::Float: return shortestText(save.getFloat(key));
    case SaveStore::Kind::Double: return shortestText(save.getDouble(key));
    case SaveStore::Kind::String: return save.getString(key);
    case SaveStore::Kind::BoolList: return listText(save.getBoolList(key));
    case SaveStore::Kind::BoolArray: return listText(save.getBoolArray(key));
    case SaveStore::Kind::DoubleArray: return listText(save.getDoubleArray(key));
  }
  return std::nullopt;
}

int runScript(Session& session, std::istream& script, std::ostream& out, std::ostream& err,
              const ScriptHooks& hooks) {
  const double frameSeconds = 1.0 / session.options().framesPerSecond;
  std::string line;
  int number = 0;
  auto bad = [&](const std::string& why) {
    out.flush();
    err << "script line " << number << ": " << why << "\n  " << line << "\n";
    return 2;
  };

  // The virtual clock names dates up to the last moment a saved date may name
  // (9999-12-31); a longer time away would take it past that, where its count of
  // ticks wraps round to a date in the past.
  auto fitsTheClock = [&](double seconds) {
    const double now = static_cast<double>(session.virtualClock()->utcNow().time_since_epoch().count()) +
                       static_cast<double>(kTicksFromYearOneToUnixEpoch);
    return seconds * 1e7 <= static_cast<double>(kMaxTicksSinceYearOne) - now;
  };

  // What "print audio" and "print urls" have shown so far: each prints what came since.
  std::size_t audioSeen = 0, urlsSeen = 0, analyticsSeen = 0;
  // The log of the whole script (across relaunches), for "print log TEXT"; each
  // TEXT prints the matching lines that came since its own last print.
  LogCapture logged;
  std::map<std::string, std::size_t> logSeen;

  // "print saves GLOB..." prints the saved keys that match and keeps what it
  // printed; "print changes GLOB..." prints how the matching keys differ from
  // that (a relaunch's time away, say).
  std::map<std::string, std::string> savesShown;
  auto matchesAny = [](const std::vector<std::string>& globs, const std::string& key) {
    return std::any_of(globs.begin(), globs.end(), [&](const std::string& g) { return globMatch(g, key); });
  };
  auto savesMatching = [&](const SaveStore& save, const std::vector<std::string>& globs) {
    std::map<std::string, std::string> found;
    for (const std::string& key : save.keys()) {
      if (!matchesAny(globs, key)) continue;
      if (auto v = savedValueText(save, key)) found.emplace(key, *v);
    }
    return found;
  };

  // "watch NAME..." hears these messages from then on (again after a relaunch);
  // "print heard" prints what was heard since its last print, with the game time.
  std::vector<std::string> watched;
  std::vector<std::string> heard;
  Engine* watchingOn = nullptr;  // the engine that hears them; none after a relaunch
  auto listenTo = [&](Engine& engine, const std::string& name) {
    engine.bus().listen(name, [&heard, &engine](const Message& m) {
      char at[32];
      std::snprintf(at, sizeof at, "%.2f", engine.time().time);
      heard.push_back(m.name + "(" + heardPayloadText(m.payload) + ") at " + at + " s");
    });
  };

  while (std::getline(script, line)) {
    ++number;
    const std::size_t hash = line.find('#');
    const std::string code = hash == std::string::npos ? line : line.substr(0, hash);
    const std::vector<std::string> w = words(code);
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    Engine& engine = session.engine();
    if (!watched.empty() && watchingOn != &engine) {
      for (const std::string& name : watched) listenTo(engine, name);
      watchingOn = &engine;
    }

    if (cmd == "run" || cmd == "away") {
      double seconds = 0;
      if (w.size() != 2 || !parseDouble(w[1], seconds) || seconds < 0) {
        return bad(cmd + " takes a number of seconds");
      }
      if (cmd == "away") {
        if (!session.virtualClock()) return bad("away needs the virtual clock");
        if (!fitsTheClock(seconds)) return bad("away: " + w[1] + " seconds takes the clock past 9999-12-31");
        session.virtualClock()->advanceSeconds(seconds);
        continue;
      }
      // A count of frames that does not fit would silently run none.
      if (seconds / frameSeconds > 1e12) return bad("run: " + w[1] + " seconds is too long a run");
      const long long frames = std::llround(seconds / frameSeconds);
      for (long long i = 0; i < frames && !engine.quitting(); ++i) session.step(frameSeconds);
    } else if (cmd == "frames") {
      long long n = 0;
      if (w.size() != 2 || !parseInt(w[1], n) || n < 0) return bad("frames takes a whole number");
      for (long long i = 0; i < n && !engine.quitting(); ++i) session.step(frameSeconds);
    } else if (cmd == "pause" || cmd == "resume") {
      if (w.size() != 1) return bad(cmd + " takes nothing");
      engine.setPaused(cmd == "pause");
    } else if (cmd == "quit") {
      if (w.size() != 1) return bad("quit takes nothing");
      engine.quit();
      return 0;
    } else if (cmd == "relaunch") {
      // "relaunch SECONDS": the app quits, that much wall-clock time passes, and
      // it starts again: a player who closed the game and came back later.
      double awaySeconds = 0;
      if (w.size() > 2 || (w.size() == 2 && (!parseDouble(w[1], awaySeconds) || awaySeconds < 0))) {
        return bad("relaunch takes nothing or the seconds away");
      }
      if (awaySeconds > 0 && !session.virtualClock()) return bad("relaunch SECONDS needs the virtual clock");
      if (awaySeconds > 0 && !fitsTheClock(awaySeconds)) {
        return bad("relaunch: " + w[1] + " seconds takes the clock past 9999-12-31");
      }
      if (!engine.quitting()) engine.quit();
      if (awaySeconds > 0) session.virtualClock()->advanceSeconds(awaySeconds);
      std::string error;
      session.relaunch(error);
      watchingOn = nullptr;  // a new engine (perhaps at the old one's address) hears nothing yet
      analyticsSeen = 0;  // the new engine keeps a new record
      if (!error.empty()) return bad(error);
    } else if (cmd == "reinstall") {
      if (w.size() != 1) return bad("reinstall takes nothing");
      std::string error;
      session.reinstall(error);
      watchingOn = nullptr;
      analyticsSeen = 0;
      if (!error.empty()) return bad(error);
    } else if (cmd == "cloud") {
      // "cloud connected yes|no": the local store's connection; "cloud put FILE":
      // a file beside the script becomes the signed-in user's node.
      Cloud& cloud = Cloud::of(engine);
      if (w.size() == 3 && w[1] == "connected" && (w[2] == "yes" || w[2] == "no")) {
        LocalCloudStore* local = cloud.local();
        if (!local) return bad("cloud connected needs the local store");
        local->setConnected(w[2] == "yes");
      } else if (w.size() == 3 && w[1] == "put") {
        std::filesystem::path file = w[2];
        if (file.is_relative() && session.options().script && *session.options().script != "-") {
          file = std::filesystem::path(*session.options().script).parent_path() / file;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) return bad("cloud put: cannot read " + file.string());
        std::ostringstream text;
        text << in.rdbuf();
        const std::optional<std::string> path = userNodePath(engine);
        if (!path) return bad("cloud put: nobody is signed in");
        cloud.setRawJson(*path, text.str());
        if (LocalCloudStore* local = cloud.local()) local->settle();
      } else {
        return bad("cloud takes connected yes|no or put FILE");
      }
    } else if (cmd == "print" && w[1] == "cloud" && (w.size() == 2 || (w.size() == 4 && w[2] == "equals"))) {
      // "print cloud": the signed-in user's node; "print cloud equals NAME":
      // whether it holds the text of that file of the data folder.
      LocalCloudStore* local = Cloud::of(engine).local();
      if (!local) return bad("print cloud needs the local store");
      const std::optional<std::string> path = userNodePath(engine);
      const std::optional<std::string> node = path ? local->read(*path) : std::nullopt;
      if (w.size() == 4) {
        const std::optional<std::string> text = engine.files().readText(w[3]);
        out << "cloud equals " << w[3] << ": " << (node && text && *node == *text ? "yes" : "no") << "\n";
      } else {
        out << "cloud = " << (node ? *node : "nothing") << "\n";
      }
    } else if (cmd == "print" && w.size() == 3 && w[1] == "file") {
      const std::optional<std::string> text = engine.files().readText(w[2]);
      out << "file " << w[2] << (text ? " = " + *text : " missing") << "\n";
    } else if (cmd == "scene") {
      if (w.size() != 2) return bad("scene takes a scene name");
      if (!engine.loadSceneNow(w[1])) return bad(engine.loadError());
    } else if (cmd == "orient") {
      if (w.size() != 2) return bad("orient takes portrait or landscape");
      const std::optional<DeviceOrientation> o = orientationFromWord(w[1]);
      if (!o) return bad("unknown orientation " + w[1]);
      if (hooks.orient) {
        hooks.orient(engine, *o);
      } else {
        engine.device().orientation = *o;
      }
    } else if (cmd == "tap") {
      // An object path is the rest of the line, so a name may hold spaces ("Main Camera").
      const std::string path = restAfter(code, 1);
      if (path.empty()) return bad("tap takes an object path");
      GameObject* o = engine.findAny(path);
      if (!o) return bad("no object " + path);
      if (!hooks.tap) return bad("taps need the UI layer");
      const std::string why = hooks.tap(*o);
      if (!why.empty()) return bad("cannot tap " + path + ": " + why);
    } else if (cmd == "call") {
      // "call PATH:Type.Method(ARG)": what a button bound to that action runs, for
      // an action no button of the loaded world offers.
      const std::string action = restAfter(code, 1);
      const std::size_t colon = action.find(':');
      GameObject* o = colon == std::string::npos ? nullptr : engine.findAny(action.substr(0, colon));
      if (!o) return bad("call takes PATH:Type.Method(ARG) with an object at PATH");
      std::string why;
      if (!runUiAction(*o, action, &why)) return bad("cannot call " + action + ": " + why);
    } else if (cmd == "object") {
      // "object NAME": a bare root object of that name in the loaded scene, the
      // stand-in of a part the world does not hold yet (found by its name, as
      // "WeekendDealsHandler" is); the next scene load takes it away.
      if (w.size() != 2) return bad("object takes one object name");
      engine.createObject(w[1]);
    } else if (cmd == "show" || cmd == "hide") {
      // Opens or closes a screen as the main-screen controller does.
      const std::string path = restAfter(code, 1);
      if (path.empty()) return bad(cmd + " takes an object path");
      GameObject* o = engine.findAny(path);
      if (!o) return bad("no object " + path);
      o->setActive(cmd == "show");
    } else if (cmd == "set") {
      // "set PATH Component.field JSON": a scene value changed as a designer's
      // tuning would be (JSON without spaces, e.g. [2]); it takes effect where the
      // component reads the field next.
      if (w.size() < 4) return bad("set takes PATH Component.field JSON");
      const std::string& member = w[w.size() - 2];
      const std::size_t dot = member.find('.');
      if (dot == std::string::npos) return bad("set takes PATH Component.field JSON");
      std::string objectPath = w[1];
      for (std::size_t i = 2; i + 2 < w.size(); ++i) objectPath += " " + w[i];
      GameObject* o = engine.findAny(objectPath);
      Component* c = o ? o->getComponent(member.substr(0, dot)) : nullptr;
      const ComponentType* t = ComponentRegistry::instance().find(member.substr(0, dot));
      const FieldInfo* f = t ? t->field(member.substr(dot + 1)) : nullptr;
      if (!c || !f) return bad("no field " + member + " on " + objectPath);
      const Json value = Json::parse(w.back(), nullptr, false);
      if (value.is_discarded() || f->resolve || !f->read(*c, value)) return bad("set: " + w.back() + " is no " + f->kind);
    } else if (cmd == "send") {
      if (w.size() != 2 && w.size() < 4) return bad("send takes NAME [TYPE VALUE]");
      Payload payload;
      if (w.size() >= 4) {
        const std::string& type = w[2];
        const std::string value = restAfter(code, 3);
        double d = 0;
        long long i = 0;
        if (type == "int" && w.size() == 4 && parseInt(value, i) && i >= INT32_MIN && i <= INT32_MAX) {
          payload = static_cast<int>(i);
        } else if (type == "float" && w.size() == 4 && parseDouble(value, d)) {
          payload = static_cast<float>(d);
        } else if (type == "double" && w.size() == 4 && parseDouble(value, d)) {
          payload = d;
        } else if (type == "string") {
          payload = value;
        } else if (type == "strings") {
          // "A|B|C": a string array; an item may be empty or hold spaces.
          std::vector<std::string> items;
          std::size_t from = 0;
          while (true) {
            const std::size_t bar = value.find('|', from);
            items.push_back(value.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
            if (bar == std::string::npos) break;
            from = bar + 1;
          }
          payload = std::move(items);
        } else {
          return bad("send: TYPE is int, float, double or string, with a value of that type, or strings A|B");
        }
      }
      engine.bus().send(w[1], std::move(payload));
    } else if (cmd == "ads") {
      const bool outcome = w.size() == 4 && w[2] == "outcome";
      if ((w.size() != 3 && !outcome) || (w[1] != "first" && w[1] != "second")) {
        return bad("ads takes first|second ready|none|fails, or first|second outcome rewarded|skipped|fails");
      }
      FakeAdNetwork* fake = Ads::of(engine).fake(w[1] == "first" ? 0 : 1);
      if (!fake) return bad("ads: the " + w[1] + " network is not the fake one (--ads fake)");
      if (outcome) {
        if (w[3] == "rewarded") {
          fake->setOutcome(FakeAdNetwork::Outcome::Rewarded);
        } else if (w[3] == "skipped") {
          fake->setOutcome(FakeAdNetwork::Outcome::Skipped);
        } else if (w[3] == "fails") {
          fake->setOutcome(FakeAdNetwork::Outcome::Fails);
        } else {
          return bad("ads outcome is rewarded, skipped or fails");
        }
      } else if (w[2] == "ready") {
        fake->setFill(FakeAdNetwork::Fill::Ready);
      } else if (w[2] == "none") {
        fake->setFill(FakeAdNetwork::Fill::None);
      } else if (w[2] == "fails") {
        fake->setFill(FakeAdNetwork::Fill::Fails);
      } else {
        return bad("ads fill is ready, none or fails");
      }
    } else if (cmd == "watch") {
      if (w.size() < 2) return bad("watch takes one or more message names");
      for (std::size_t i = 1; i < w.size(); ++i) {
        watched.push_back(w[i]);
        listenTo(engine, w[i]);
      }
      watchingOn = &engine;
    } else if (cmd == "print" && w.size() == 2 && w[1] == "heard") {
      if (heard.empty()) out << "heard nothing\n";
      for (const std::string& h : heard) out << "heard " << h << "\n";
      heard.clear();
    } else if (cmd == "print" && w.size() == 2 && w[1] == "ads") {
      // The fake networks as the game has used them: an ad loaded, loads asked, shows.
      for (int i = 0; i < 2; ++i) {
        const FakeAdNetwork* fake = Ads::of(engine).fake(i);
        out << "ads " << (i == 0 ? "first" : "second");
        if (!fake) {
          out << ": " << Ads::of(engine).network(i).kind() << "\n";
          continue;
        }
        out << ": ad loaded " << (fake->hasLoadedAd() ? "yes" : "no") << ", loads " << fake->loads() << ", shows "
            << fake->shows() << "\n";
      }
    } else if (cmd == "online") {
      if (w.size() != 2 || (w[1] != "yes" && w[1] != "no")) return bad("online takes yes or no");
      // The first one puts the fake in place of the real probe for the rest of the run.
      Net::of(engine).useFakeConnectivity().setOnline(w[1] == "yes");
    } else if (cmd == "signin" || cmd == "deps") {
      // The fake identity's next answers: "signin games ok|fails|empty",
      // "signin cloud ok|fails|cancels|kept", "deps ok|fails".
      Identity& id = Identity::of(engine);
      if (cmd == "deps") {
        if (w.size() != 2 || (w[1] != "ok" && w[1] != "fails")) return bad("deps takes ok or fails");
        FakeDependencyCheck* fake = id.fakeDeps();
        if (!fake) return bad("deps: the identity is not the fake one (--identity fake)");
        fake->setAvailable(w[1] == "ok");
      } else if (w.size() == 3 && w[1] == "games") {
        FakeGameServices* fake = id.fakeGames();
        if (!fake) return bad("signin: the identity is not the fake one (--identity fake)");
        if (w[2] == "ok") {
          fake->setMode(FakeGameServices::Mode::Ok);
        } else if (w[2] == "fails") {
          fake->setMode(FakeGameServices::Mode::Fails);
        } else if (w[2] == "empty") {
          fake->setMode(FakeGameServices::Mode::Empty);
        } else {
          return bad("signin games takes ok, fails or empty");
        }
      } else if (w.size() == 3 && w[1] == "cloud") {
        FakeCloudAuth* fake = id.fakeCloud();
        if (!fake) return bad("signin: the identity is not the fake one (--identity fake)");
        if (w[2] == "ok") {
          fake->setMode(FakeCloudAuth::Mode::Ok);
        } else if (w[2] == "fails") {
          fake->setMode(FakeCloudAuth::Mode::Fails);
        } else if (w[2] == "cancels") {
          fake->setMode(FakeCloudAuth::Mode::Cancels);
        } else if (w[2] == "kept") {
          fake->setMode(FakeCloudAuth::Mode::Kept);
        } else {
          return bad("signin cloud takes ok, fails, cancels or kept");
        }
      } else {
        return bad("signin takes games ok|fails|empty or cloud ok|fails|cancels|kept");
      }
    } else if (cmd == "print" && w.size() == 2 && w[1] == "analytics") {
      // What was reported since the last "print analytics".
      const Analytics& a = Analytics::of(engine);
      const std::size_t total = a.dropped() + a.record().size();
      if (analyticsSeen > total) analyticsSeen = 0;  // a relaunch started a new record
      if (analyticsSeen == total) out << "analytics: nothing\n";
      for (; analyticsSeen < total; ++analyticsSeen) {
        if (analyticsSeen < a.dropped()) continue;
        out << "analytics: " << analyticsEventText(a.record()[analyticsSeen - a.dropped()]) << "\n";
      }
    } else if (cmd == "print" && w.size() == 2 && w[1] == "reminders") {
      // The reminders pending now, in the order they were scheduled.
      const std::vector<PendingReminder>& pending = Notifications::of(engine).pending();
      if (pending.empty()) out << "reminders: nothing\n";
      for (const PendingReminder& p : pending) out << "reminder: " << reminderText(p.reminder) << "\n";
    } else if (cmd == "print" && w.size() >= 3 && w[1] == "log") {
      const std::string text = restAfter(code, 2);
      const std::vector<std::string> lines = logged.lines();
      std::size_t& seen = logSeen[text];
      bool any = false;
      for (; seen < lines.size(); ++seen) {
        if (lines[seen].find(text) == std::string::npos) continue;
        out << "log: " << lines[seen] << "\n";
        any = true;
      }
      if (!any) out << "log: no new line with " << text << "\n";
    } else if (cmd == "print" && w.size() == 2 && (w[1] == "scene" || w[1] == "device")) {
      // The scene loaded now; the device settings the game chose.
      if (w[1] == "scene") {
        out << "scene = " << engine.sceneName() << "\n";
      } else {
        const Device& d = engine.device();
        out << "device = " << d.targetFrameRate << " fps, vsync " << (d.vsync ? "on" : "off") << ", anti-aliasing "
            << d.antiAliasing << ", quality " << d.qualityLevel << ", shadow cascades " << d.shadowCascades
            << ", shadow distance " << shortestText(d.shadowDistance) << ", sleep "
            << (d.neverSleep ? "never" : "system") << "\n";
      }
    } else if (cmd == "print" && w.size() == 2 && w[1] == "audio") {
      UiSystem* ui = UiSystem::find(&engine);
      auto* recorded = ui ? dynamic_cast<RecordingAudioOut*>(&ui->audio()) : nullptr;
      if (!recorded) return bad("print audio needs the recorded audio (headless)");
      const std::vector<AudioEvent>& events = recorded->events();
      if (audioSeen > events.size()) audioSeen = 0;  // the record was cleared
      if (audioSeen == events.size()) out << "audio: nothing\n";
      for (; audioSeen < events.size(); ++audioSeen) {
        const AudioEvent& e = events[audioSeen];
        out << "audio: " << e.what << " " << e.clip << (e.loop ? " (loop)" : "") << " on " << e.source << "\n";
      }
    } else if (cmd == "print" && w.size() == 2 && w[1] == "urls") {
      const std::vector<std::string>& urls = engine.device().openedUrls;
      if (urlsSeen == urls.size()) out << "urls: nothing\n";
      for (; urlsSeen < urls.size(); ++urlsSeen) out << "url: " << urls[urlsSeen] << "\n";
    } else if (cmd == "print") {
      if (w.size() < 3) return bad(kPrintUsage);
      const std::string& what = w[1];
      // The object path: the rest of the line, or for "field" all but its last word.
      const std::string path = restAfter(code, 2);
      if (what == "saves" || what == "changes") {
        const std::vector<std::string> globs(w.begin() + 2, w.end());
        const std::map<std::string, std::string> now = savesMatching(engine.save(), globs);
        if (what == "saves") {
          for (const auto& [key, value] : now) out << key << " = " << value << "\n";
          out << now.size() << (now.size() == 1 ? " key\n" : " keys\n");
          savesShown = now;
        } else {
          std::size_t changed = 0;
          for (const auto& [key, value] : now) {
            const auto before = savesShown.find(key);
            if (before == savesShown.end()) {
              out << key << ": new = " << value << "\n";
            } else if (before->second != value) {
              out << key << ": " << before->second << " -> " << value << "\n";
            } else {
              continue;
            }
            ++changed;
          }
          for (const auto& [key, value] : savesShown) {
            if (matchesAny(globs, key) && !now.count(key)) {
              out << key << ": gone (was " << value << ")\n";
              ++changed;
            }
          }
          out << changed << (changed == 1 ? " change\n" : " changes\n");
        }
      } else if (what == "save") {
        const std::string key = restAfter(code, 2);
        const auto v = savedValueText(engine.save(), key);
        out << key << (v ? " = " + *v : " missing") << "\n";
      } else if (what == "text") {
        GameObject* o = engine.findAny(path);
        std::optional<std::string> t = o && hooks.text ? hooks.text(*o) : std::nullopt;
        out << path << (t ? " = " + *t : " missing") << "\n";
      } else if (what == "active") {
        GameObject* o = engine.findAny(path);
        out << path << (o ? (o->activeInHierarchy() ? " = true" : " = false") : " missing") << "\n";
      } else if (what == "position") {
        GameObject* o = engine.findAny(path);
        out << path << (o ? " = " + FieldCodec<Vec3>::text(o->worldPosition()) : " missing") << "\n";
      } else if (what == "field" && w.size() >= 4) {
        const std::string& member = w.back();
        const std::size_t dot = member.find('.');
        if (dot == std::string::npos) return bad("print field takes PATH Component.field");
        const std::string objectPath = restAfter(path.substr(0, path.rfind(member)), 0);
        const std::string type = member.substr(0, dot), field = member.substr(dot + 1);
        GameObject* o = engine.findAny(objectPath);
        Component* c = o ? o->getComponent(type) : nullptr;
        const ComponentType* t = ComponentRegistry::instance().find(type);
        const FieldInfo* f = t ? t->field(field) : nullptr;
        if (t && !f) return bad(type + " has no scene field " + field);
        out << objectPath << " " << member << (c && f ? " = " + f->text(*c) : " missing") << "\n";
      } else {
        return bad(kPrintUsage);
      }
    } else {
      return bad("unknown command " + cmd);
    }
  }
  return 0;
}

}  // namespace vh
