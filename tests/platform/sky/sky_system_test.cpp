/*
 * Runs a sky clock through days and checks its sunrise and sunset events, colours, light and
 * weather. Time reaches the sky either through scene frames or by calling Advance directly; both
 * fire the events they pass, while setting the hour jumps without firing. Listeners are plain
 * callbacks or named operations on a component. Colours and light follow from the hour, and
 * weather fades on the same advancing time.
 */
#include "platform/sky/sky_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

// A component that hears the sky by operation name.
class NightWatcher : public Component {
 public:
  std::vector<double> heard;
  // Stores the game time of the call, so a test can check when the event came as well as how
  // often.
  void Heard() { heard.push_back(scene.time.frameTime); }
  const MethodTable& Methods() const override {
    static MethodTable table;
    // The comma expression exists to run Add inside a static initialiser, which happens once, so
    // repeated calls do not add the entry again.
    static const bool filled = (table.Add<NightWatcher>("Heard", &NightWatcher::Heard), true);
    (void)filled;
    return table;
  }
};

class SkySystemTest : public ::testing::Test {
 protected:
  SkySystemTest() : sky(scene.CreateObject("Sky").AddComponent<SkySystem>()) {
    sky.dayLength = 1.0f;  // 60 game seconds per day: 2.5 s per hour
    // Noon is a fixed starting point: sunset is 6 hours or 15 s away, and sunrise 18 hours or 45
    // s.
    sky.SetTimeOfDay(12.0f);
  }
  // Must be declared before sky, because members are built in this order and the constructor makes
  // the sky inside the scene.
  Scene scene{7};
  SkySystem& sky;
};

TEST_F(SkySystemTest, SunriseAndSunsetFireOncePerDayToEveryListener) {
  std::vector<float> rises[2];
  std::vector<float> sets[2];
  for (int i = 0; i < 2; ++i) {
    // The index is captured by value because the loop variable is gone by the time the event
    // fires.
    sky.sunrise.Add([&, i] { rises[i].push_back(sky.TimeOfDay()); });
    sky.sunset.Add([&, i] { sets[i].push_back(sky.TimeOfDay()); });
  }
  scene.RunSeconds(180.0f);  // three days from noon
  for (int i = 0; i < 2; ++i) {
    // The exact comparison holds because listeners see the clock at the event's own hour, not at
    // the end of the frame that passed it.
    EXPECT_EQ(rises[i], (std::vector<float>{6.0f, 6.0f, 6.0f}));
    EXPECT_EQ(sets[i], (std::vector<float>{18.0f, 18.0f, 18.0f}));
  }
  EXPECT_NEAR(sky.TimeOfDay(), 12.0f, 0.05f);
}

TEST_F(SkySystemTest, EventsFireAtTheirHourOfGameTime) {
  std::vector<double> at;
  sky.sunset.Add([&] { at.push_back(scene.time.frameTime); });
  scene.time.timeScale = 2.0f;
  // These are game seconds, so at double speed they take 40 unscaled seconds, as checked below.
  scene.RunSeconds(80.0f);
  // Noon to 18:00 is 15 game seconds, then one more day.
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0], 15.0, 0.05);
  EXPECT_NEAR(at[1], 75.0, 0.05);
  EXPECT_NEAR(scene.time.unscaledTime, 40.0, 0.05);
}

TEST_F(SkySystemTest, AStepSpanningSeveralEventsFiresThemInOrder) {
  std::vector<char> order;
  sky.sunrise.Add([&] { order.push_back('r'); });
  sky.sunset.Add([&] { order.push_back('s'); });
  sky.Advance(130.0f);  // 52 hours from noon
  // 130 s at 2.5 s an hour is 52 hours, with events after 6, 18, 30 and 42 hours. The next would
  // come at 54. The clock ends at 12 + 52 - 48 = 16.
  EXPECT_EQ(order, (std::vector<char>{'s', 'r', 's', 'r'}));
  EXPECT_NEAR(sky.TimeOfDay(), 16.0f, 1e-3f);
}

TEST_F(SkySystemTest, ListenersRemovedDuringDispatchAreNotCalled) {
  std::vector<int> calls;
  // Declared ahead of the callbacks, which capture the ids by reference and read them when the
  // event fires, after both have been assigned.
  SkyEvent::ListenerId second = 0;
  SkyEvent::ListenerId self = 0;
  self = sky.sunset.Add([&] {
    calls.push_back(1);
    sky.sunset.Remove(self);
    sky.sunset.Remove(second);
    // A listener added during a dispatch waits for the next one, so 3 is missing from the first
    // result.
    sky.sunset.Add([&] { calls.push_back(3); });
  });
  second = sky.sunset.Add([&] { calls.push_back(2); });
  sky.Advance(15.0f);
  EXPECT_EQ(calls, (std::vector<int>{1}));
  // One full day later the sunset comes round again and reaches the newly added listener alone.
  sky.Advance(60.0f);
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  EXPECT_EQ(sky.sunset.Count(), 1u);
}

TEST_F(SkySystemTest, OperationListenersAreCalledByNameAndDroppedWithTheirComponent) {
  GameObject& o = scene.CreateObject("Watcher");
  auto& w = o.AddComponent<NightWatcher>();
  sky.sunset.Add(w, "Heard");
  sky.sunrise.Add(w, "Heard");
  scene.RunSeconds(50.0f);  // sunset at 15 s, sunrise at 45 s
  ASSERT_EQ(w.heard.size(), 2u);
  EXPECT_NEAR(w.heard[0], 15.0, 0.05);
  scene.Destroy(o);
  // A whole day passes both events once, and by its end the entries of the destroyed component are
  // gone from both lists.
  scene.RunSeconds(60.0f);
  EXPECT_EQ(sky.sunset.Count(), 0u);
  EXPECT_EQ(sky.sunrise.Count(), 0u);
}

TEST_F(SkySystemTest, JumpingTheClockFiresNothing) {
  int fired = 0;
  sky.sunrise.Add([&] { ++fired; });
  sky.sunset.Add([&] { ++fired; });
  // Lands exactly on the hour of sunrise, and still nothing fires.
  sky.SetTimeOfDay(30.0f);  // wraps to 6:00
  EXPECT_FLOAT_EQ(sky.TimeOfDay(), 6.0f);
  sky.SetTimeOfDay(-1.0f);
  EXPECT_FLOAT_EQ(sky.TimeOfDay(), 23.0f);
  EXPECT_EQ(fired, 0);
}

TEST_F(SkySystemTest, ABadClockStandsStillWithoutFailing) {
  int fired = 0;
  sky.sunset.Add([&] { ++fired; });
  const float cases[] = {0.0f, -5.0f, std::nanf(""), std::numeric_limits<float>::infinity()};
  // Zero, negative, NaN and infinite day lengths each leave the clock at noon, so the cases need
  // no reset between them.
  for (float length : cases) {
    sky.dayLength = length;
    sky.Advance(100.0f);
    EXPECT_FLOAT_EQ(sky.TimeOfDay(), 12.0f);
  }
  sky.dayLength = 1.0f;
  sky.Advance(std::nanf(""));
  EXPECT_FLOAT_EQ(sky.TimeOfDay(), 12.0f);
  sky.sunriseHour = 20.0f;  // after sunset: falls back to 6 and 18
  // With the fallback hours, sunset is again 15 s from noon and fires once.
  sky.Advance(15.0f);
  EXPECT_EQ(fired, 1);
}

TEST_F(SkySystemTest, CurrentColoursFollowTheGradientsOfThePhase) {
  sky.daySkyGradient = Gradient({{Color::Red(), 0.0f}, {Color::Green(), 0.5f}, {Color::Blue(), 1.0f}}, {});
  sky.nightFogGradient = Gradient({{Color::Black(), 0.0f}, {Color::White(), 1.0f}}, {});
  // Replacing a gradient or an intensity is followed by a refresh, so that the current values are
  // worked out again; setting the hour below needs no such call.
  sky.Refresh();
  EXPECT_EQ(sky.SkyColor(), Color::Green());  // noon is the middle of the day
  sky.SetTimeOfDay(9.0f);
  // 9:00 is 3 of the 12 daylight hours, or 0.25, which is half way between red at 0 and green at
  // 0.5.
  EXPECT_EQ(sky.SkyColor(), Color(0.5f, 0.5f, 0.0f, 1.0f));
  sky.SetTimeOfDay(0.0f);  // midnight: half way through the night
  EXPECT_FALSE(sky.IsDay());
  EXPECT_EQ(sky.FogColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(SkySystemTest, GradientsAreHeldByValue) {
  Gradient mine({{Color::Red(), 0.0f}}, {});
  sky.dayCloudGradient = mine;
  // The sky has its own copy, so changing the source here, or the copy read back below, must not
  // reach it.
  mine.SetKeys({{Color::Blue(), 0.0f}}, {});
  sky.Refresh();
  EXPECT_EQ(sky.CloudColor(), Color::Red());
  Gradient read = sky.dayCloudGradient;
  read.SetKeys({{Color::Green(), 0.0f}}, {});
  EXPECT_EQ(sky.dayCloudGradient.Evaluate(0.0f), Color::Red());
}

TEST_F(SkySystemTest, LightIntensityBlendsBetweenNightAndDayAroundSunrise) {
  sky.dayLightIntensity = 1.5f;
  sky.nightLightIntensity = 0.5f;
  // The blend is centred on the hour of the event: at 5.5 it is still night, at 6 it is half way,
  // and at 6.25 it is three quarters along, 0.5 + 0.75 × 1 = 1.25. Sunset at 18 gives the same
  // middle value.
  const std::pair<float, float> cases[] = {{12.0f, 1.5f}, {0.0f, 0.5f},   {6.0f, 1.0f},
                                           {5.5f, 0.5f},  {6.25f, 1.25f}, {18.0f, 1.0f}};
  for (auto [hour, want] : cases) {
    SCOPED_TRACE(hour);
    sky.SetTimeOfDay(hour);
    EXPECT_NEAR(sky.LightIntensity(), want, 1e-4f);
  }
  sky.SetTimeOfDay(12.0f);
  sky.dayLightIntensity += 0.5f;  // the night-vision boost
  sky.Refresh();
  EXPECT_NEAR(sky.LightIntensity(), 2.0f, 1e-5f);
}

TEST_F(SkySystemTest, WeatherBlendReachesThePresetAfterTheFade) {
  sky.weather.fadeTime = 10.0f;
  // Taken before the change, because the fade starts from this look and the half-way check needs
  // it.
  const WeatherLook before = sky.weather.Current();
  sky.weather.Set(Atmosphere::Storm, CloudCover::Overcast);
  const WeatherLook target = sky.weather.Target();
  EXPECT_FLOAT_EQ(target.cloudCoverage, sky.weather.clouds[4].coverage);
  EXPECT_FLOAT_EQ(target.fogDensity, sky.weather.presets[1].fogDensity);
  scene.RunSeconds(5.0f);
  EXPECT_TRUE(sky.weather.IsFading());
  const WeatherLook half = WeatherLook::Lerp(before, target, 0.5f);
  // The fade moves in whole frames and may not stop exactly at 5 s, hence the wider tolerance.
  EXPECT_NEAR(sky.weather.Current().cloudCoverage, half.cloudCoverage, 0.01f);
  EXPECT_NEAR(sky.weather.Current().fogDensity, half.fogDensity, 0.01f);
  // Slightly more than the remaining 5 s, so that rounding in the frame times cannot leave the
  // fade unfinished; after it the look equals the target exactly.
  scene.RunSeconds(5.1f);
  EXPECT_FALSE(sky.weather.IsFading());
  EXPECT_EQ(sky.weather.Current(), target);
}

TEST_F(SkySystemTest, AWeatherChangeMidFadeBlendsOnFromWhereItIs) {
  sky.weather.fadeTime = 2.0f;
  sky.weather.Set(Atmosphere::Fog, CloudCover::Overcast);
  sky.Advance(1.0f);
  const WeatherLook mid = sky.weather.Current();
  sky.weather.fadeTime = 0.0f;  // immediate
  sky.weather.Set(Atmosphere::Clear, CloudCover::None);
  // With a fade time of zero the target is reached inside Set, with no Advance needed.
  EXPECT_EQ(sky.weather.Current(), sky.weather.Target());
  EXPECT_FALSE(sky.weather.Current() == mid);
  sky.weather.SetAtmosphere(static_cast<Atmosphere>(99));  // bad data reads as clear
  EXPECT_EQ(sky.weather.GetAtmosphere(), Atmosphere::Clear);
}

}  // namespace
}  // namespace tw::platform
