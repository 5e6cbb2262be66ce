/*
 * Checks which links may leave the program, how they are launched, and how requests are kept for
 * the app loop to pick up. A link first passes a scheme and text check. It is then handed as one
 * argument to a launcher or, in headless mode, only recorded. The tests swap in a launcher that
 * notes its arguments, so no browser starts, and one test spawns a real process to show that no
 * shell is involved.
 */
#include "platform/device/device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/device/rating_prompt.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

struct LinkCase {
  const char* url;
  bool allowed;
};

class LinkOpenerScheme : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkOpenerScheme, OnlyStoreAndSecureWebLinksPass) {
  const LinkCase& c = GetParam();
  std::vector<std::vector<std::string>> launched;
  // False turns headless mode off, so an accepted link reaches the launcher below instead of the
  // recorded list.
  LinkOpener opener(false);
  opener.SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  const LinkOpener::Result r = opener.Open(c.url);
  if (c.allowed) {
    EXPECT_EQ(r, LinkOpener::Result::Opened);
    // Asserted rather than expected, because the next check reads launched[0], which an empty
    // vector does not have.
    ASSERT_EQ(launched.size(), 1u);
    // One argument, exactly as given: nothing in it is read by a shell.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"/usr/bin/xdg-open", c.url}));
  } else {
    EXPECT_EQ(r, LinkOpener::Result::Refused);
    EXPECT_TRUE(launched.empty());
    // A refused link is kept exactly as given, even when it is empty or holds broken text.
    ASSERT_EQ(opener.Refused().size(), 1u);
    EXPECT_EQ(opener.Refused()[0], c.url);
  }
}

// Several refused rows are an accepted link with one flaw: a leading space or dash, or a line
// break inside. Shell characters alone are no ground for refusal, and the scheme may be in
// capitals.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkOpenerScheme,
    ::testing::Values(
        LinkCase{"market://search?q=Quillmoss", true}, LinkCase{"https://example.com/page", true},
        LinkCase{"HTTPS://example.com/", true}, LinkCase{"https://x.test/a;rm -rf ~|cat$(id)`id`&", true},
        LinkCase{"javascript:alert(1)", false}, LinkCase{"file:///etc/passwd", false},
        LinkCase{"http://example.com", false}, LinkCase{"https:", false}, LinkCase{"", false},
        LinkCase{"-https://x", false}, LinkCase{" https://x", false}, LinkCase{"https://x\n--help", false},
        // Text as people read it, and bytes that are not text.
        LinkCase{"https://example.com/h\xC3\xA4i/\xF0\x9F\xA6\x88", true}, LinkCase{"https://x/\xC3", false},
        LinkCase{"https://x/\xC0\xAF", false}, LinkCase{"https://x/\xED\xA0\x80", false},
        LinkCase{"https://x/\xFF", false}, LinkCase{"https://x/\xC2\x9B31m", false},
        LinkCase{"https://x/\xE2\x80\xAEgpj.exe", false}, LinkCase{"https://x/\xE2\x81\xA6a", false},
        LinkCase{"https://x/\xE2\x80\x8F", false}));

TEST(LinkOpener, HeadlessRecordsInsteadOfOpening) {
  LinkOpener opener(true);
  bool launched = false;
  // The assignment both notes the call and returns true, so a launch by mistake would look
  // successful and show only in the flag.
  opener.SetLauncher([&](const std::vector<std::string>&) { return launched = true; });
  EXPECT_EQ(opener.Open("market://details?q=pname:a.b"), LinkOpener::Result::Recorded);
  EXPECT_EQ(opener.Open("file:///x"), LinkOpener::Result::Refused);
  EXPECT_FALSE(launched);
  EXPECT_EQ(opener.Recorded(), (std::vector<std::string>{"market://details?q=pname:a.b"}));
}

TEST(LinkOpener, SpawnsWithoutAShell) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("tw_spawn_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // A shell would run the substitution and split at the semicolon; exec makes one file of it.
  const std::string name = "a;b $(touch pwned)";
  ASSERT_TRUE(LinkOpener::SpawnDetached({"touch", (dir / name).string()}));
  // The program runs detached; give it a moment to finish.
  for (int i = 0; i < 500 && !std::filesystem::exists(dir / name); ++i) usleep(10000);
  // The wait ends after 500 sleeps of 10 ms, about 5 seconds, so a program that never ran fails
  // here instead of hanging the test.
  EXPECT_TRUE(std::filesystem::exists(dir / name));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  // The substitution names a relative path, so a shell would create the file in its working
  // directory; hence the look outside dir too.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  // Although the program runs detached, a failure to start it must still reach the caller.
  EXPECT_FALSE(LinkOpener::SpawnDetached({"/nonexistent/program"}));
  EXPECT_FALSE(LinkOpener::SpawnDetached({}));
  std::filesystem::remove_all(dir);
}

TEST(Device, RequestsAreFlagsForTheAppLoop) {
  Device device(true);
  EXPECT_FALSE(device.QuitRequested());
  EXPECT_FALSE(device.SceneRequested());
  device.Quit();
  EXPECT_TRUE(device.QuitRequested());
  device.ReloadScene();
  EXPECT_TRUE(device.SceneRequested());
  EXPECT_EQ(device.RequestedScene(), Device::kCurrentScene);
  // The reload is still pending here, and the later request replaces it.
  device.LoadScene(2);
  EXPECT_EQ(device.RequestedScene(), 2);
  device.ClearSceneRequest();
  EXPECT_FALSE(device.SceneRequested());
  EXPECT_TRUE(device.OpenUrl("https://example.com"));
  EXPECT_FALSE(device.OpenUrl("javascript:x"));
}

TEST(RatingPrompt, RateNowByNameOpensTheRatingPage) {
  Scene scene;
  Device& device = scene.AddSystem<Device>(true);
  auto& prompt = scene.CreateObject("menu").AddComponent<RatingPrompt>();
  prompt.ratingPage = "market://details?id=game";
  // The method is reached by its name as a string, so renaming it would break this call without a
  // compile error.
  EXPECT_TRUE(prompt.SendMessage("RateNow"));
  EXPECT_EQ(device.RatingRequests(), 1);
  EXPECT_EQ(device.Links().Recorded(), (std::vector<std::string>{"market://details?id=game"}));

  Scene bare;  // without a Device the prompt does nothing
  bare.CreateObject("menu").AddComponent<RatingPrompt>().RateNow();
}

}  // namespace
}  // namespace tw::platform
