/*
 * Checks how a material's properties are stored, shared between renderers and copied. Renderers
 * hold the material through a shared pointer, so a write through one owner is read back through
 * the others until a renderer asks for its own copy. The last case works on a bare material and
 * covers default reads and the version counter.
 */
#include "platform/render/material.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/scene.h"

namespace tw::platform {
namespace {

TEST(Material, ASharedMaterialChangeIsSeenByEveryRendererUsingIt) {
  Scene scene;
  auto foliage = std::make_shared<Material>("foliage");
  Renderer& bush = scene.CreateObject("bush").AddComponent<Renderer>();
  SkinnedMeshRenderer& fern = scene.CreateObject("fern").AddComponent<SkinnedMeshRenderer>();
  Renderer& rock = scene.CreateObject("rock").AddComponent<Renderer>();
  // The plain and the skinned renderer point at the same object, while the rock gets a separate
  // one as the control that must stay white.
  bush.sharedMaterial = foliage;
  fern.sharedMaterial = foliage;
  rock.sharedMaterial = std::make_shared<Material>("rock");

  foliage->SetMainColor({0.9f, 0.8f, 1.0f, 1.0f});
  foliage->SetColor("_EmisColor", Color::Green());
  foliage->SetFloat("_Intensity", 0.625f);
  foliage->SetTextureOffset("_Normal", {-0.1f, -0.6f});
  foliage->SetMainTexture("fern_autumn");
  // The casts give both elements one type, which the braced list needs before it can be looped
  // over.
  for (Renderer* r : {static_cast<Renderer*>(&bush), static_cast<Renderer*>(&fern)}) {
    EXPECT_EQ(r->sharedMaterial->MainColor(), Color(0.9f, 0.8f, 1.0f, 1.0f));
    EXPECT_EQ(r->sharedMaterial->GetColor("_EmisColor"), Color::Green());
    EXPECT_FLOAT_EQ(r->sharedMaterial->GetFloat("_Intensity"), 0.625f);
    EXPECT_EQ(r->sharedMaterial->GetTextureOffset("_Normal"), glm::vec2(-0.1f, -0.6f));
    EXPECT_EQ(r->sharedMaterial->MainTexture(), "fern_autumn");
  }
  EXPECT_EQ(rock.sharedMaterial->MainColor(), Color::White());
}

TEST(Material, AnOwnCopyNoLongerFollowsTheSharedMaterial) {
  Scene scene;
  auto shared = std::make_shared<Material>("body");
  shared->SetFloat("_Gloss", 0.5f);
  Renderer& a = scene.CreateObject("a").AddComponent<Renderer>();
  Renderer& b = scene.CreateObject("b").AddComponent<Renderer>();
  a.sharedMaterial = shared;
  b.sharedMaterial = shared;
  // Asking for the own material copies the shared one and puts the copy in a.sharedMaterial, so
  // the copy starts with gloss 0.5 and b keeps the original.
  Material& own = a.OwnMaterial();
  EXPECT_EQ(&a.OwnMaterial(), &own);  // made once
  EXPECT_FLOAT_EQ(own.GetFloat("_Gloss"), 0.5f);
  own.SetMainColor(Color::Red());
  // Written after the copy was made, so a still reads 0.5 while b reads 0.9.
  shared->SetFloat("_Gloss", 0.9f);
  EXPECT_FLOAT_EQ(a.sharedMaterial->GetFloat("_Gloss"), 0.5f);
  EXPECT_EQ(b.sharedMaterial->MainColor(), Color::White());
  EXPECT_FLOAT_EQ(b.sharedMaterial->GetFloat("_Gloss"), 0.9f);
}

TEST(Material, AbsentPropertiesReadAsZeroAndEveryWriteBumpsTheVersion) {
  Material m;
  EXPECT_EQ(m.MainColor(), Color::White());
  EXPECT_EQ(m.GetColor("_Tint"), Color::Clear());
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
  EXPECT_EQ(m.GetVector("_Missing"), glm::vec4(0.0f));
  EXPECT_EQ(m.GetTexture("_Missing"), "");
  // An unset texture scale reads as one, not zero as the other absent values do.
  EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(1.0f));
  EXPECT_FALSE(m.HasProperty("_Detail2"));
  // The two writes below go to different properties and each adds one, hence v + 2; the reads
  // above need no allowance because the version is taken after them.
  const uint64_t v = m.Version();
  m.SetTextureOffset("_Detail2", {0.5f, 0.0f});
  m.SetVector("_Wind", {1, 2, 3, 4});
  EXPECT_TRUE(m.HasProperty("_Detail2"));
  EXPECT_EQ(m.Version(), v + 2);
}

}  // namespace
}  // namespace tw::platform
