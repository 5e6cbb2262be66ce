// Scene data written to hurt: deep nesting, templates that multiply, files that are no files.
// Each is refused with one clear "file: /json/pointer: message" line, quickly and without a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/data/register_platform_components.h"
#include "platform/data/scene_data.h"
#include "platform/prefs/temp_dir.h"

namespace tw::platform {
namespace {

using ::testing::HasSubstr;

// Reserves the final length up front, so the long repeats do not keep regrowing the string. n must
// not be negative: the cast would turn it into an enormous size.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Templates T1..Tn, each holding two copies of the one before (or, with one, a chain of them).
std::string TemplateTower(int n, int copies) {
  // Builds the text by hand, level by level. TemplateTower(1, 2) gives T0 as an empty template, T1
  // with two T0 children, and one object made from T1. The text grows in step with n, but with two
  // copies the tree it describes doubles per level: 40 levels stand for 2^40 copies of T0.
  std::string t = R"({"templates": {"T0": {})";
  for (int i = 1; i <= n; ++i) {
    std::string children;
    for (int c = 0; c < copies; ++c)
      children += std::string(c ? "," : "") + R"({"template": "T)" + std::to_string(i - 1) + "\"}";
    t += ",\"T" + std::to_string(i) + "\": {\"children\": [" + children + "]}";
  }
  return t + "}, \"objects\": [{\"template\": \"T" + std::to_string(n) + "\"}]}";
}

struct HostileCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* where;  // the text after "path: "
};

// The Fifo case has no writer, so an ordinary blocking open for reading would hang the test; the
// kind of file has to be checked before that.
const HostileCase kHostile[] = {
    {"DeepArraysInATable",
     [](const std::string& p) {
       testing::WriteBytes(p, "{\"tables\": {\"t\": " + Repeat("[", 300000) + Repeat("]", 300000) + "}}");
     },
     "/tables/t/0/0/0/"},
    {"DeepChildren",
     [](const std::string& p) {
       testing::WriteBytes(
           p, "{\"objects\": [" + Repeat("{\"children\": [", 100000) + "{}" + Repeat("]}", 100000) + "]}");
     },
     "/objects/0/children/0/children/0/"},
    {"TemplatesNestedInTemplates",
     [](const std::string& p) { testing::WriteBytes(p, TemplateTower(3000, 1)); },
     "objects nested deeper than"},
    {"TemplatesThatDouble", [](const std::string& p) { testing::WriteBytes(p, TemplateTower(40, 2)); },
     "expands to more than"},
    {"Fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); },
     "/: cannot read the file: not a regular file"},
    {"Folder", [](const std::string& p) { mkdir(p.c_str(), 0700); },
     "/: cannot read the file: it is a folder"},
    {"AllNul", [](const std::string& p) { testing::WriteBytes(p, std::string(64, '\0')); },
     "/: not JSON text: a NUL byte at line 1, column 1"},
    {"NegativeBoxSize",
     [](const std::string& p) {
       testing::WriteBytes(
           p, R"({"objects": [{"components": [{"type": "BoxCollider", "fields": {"size": [1, -2, 1]}}]}]})");
     },
     "/objects/0/components/0/fields/size"},
};

class HostileSceneData : public ::testing::TestWithParam<HostileCase> {
 protected:
  // Each case runs on its own fixture object, so each gets its own folder and the shared file name
  // cannot clash.
  testing::TempDir dir_;
};

TEST_P(HostileSceneData, IsRefusedWithOneClearLine) {
  ComponentRegistry registry;
  // Without this BoxCollider would be an unknown type, and the negative size would not be the
  // fault that is reported.
  RegisterPlatformComponents(registry);
  Scene scene;
  SceneData data(scene, registry);
  const std::string path = dir_.File("hostile.json");
  GetParam().make(path);
  try {
    data.LoadFile(path);
    FAIL() << "accepted";
  } catch (const SceneDataError& e) {
    const std::string what = e.what();
    EXPECT_EQ(std::count(what.begin(), what.end(), '\n'), 0) << what.substr(0, 2000);
    // A pointer into very deep nesting can itself be very long, so the expected text must turn up
    // within the first 4000 characters; the shorter cuts only keep failure output readable.
    EXPECT_THAT(what.substr(0, 4000), HasSubstr(GetParam().where));
    // With a start position of 0, rfind can match only at the very beginning, so this is a
    // starts-with check.
    EXPECT_EQ(what.rfind(path + ": ", 0), 0u) << what.substr(0, 2000);
  }
}

INSTANTIATE_TEST_SUITE_P(SceneData, HostileSceneData, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SceneData, ATemplateThatContainsItselfIsReportedOnce) {
  ComponentRegistry registry;
  Scene scene;
  SceneData data(scene, registry);
  try {
    // The loop can be reached twice, from the template itself and from the object that uses it,
    // yet it must yield a single error.
    data.Load(nlohmann::json::parse(R"({"templates": {"A": {"children": [{"template": "A"}]}},
                                        "objects": [{"template": "A"}]})"),
              "loop.json");
    FAIL() << "accepted";
  } catch (const SceneDataError& e) {
    EXPECT_EQ(e.Errors().size(), 1u) << e.what();
    EXPECT_THAT(e.what(),
                HasSubstr("loop.json: /templates/A/children/0/template: template 'A' contains itself"));
  }
}

}  // namespace
}  // namespace tw::platform
