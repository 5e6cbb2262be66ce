/*
 * Fades an overlay out after a splash: SplashCamera shows it at intensity 0.6, then Update lowers
 * the value and hands it to the material. Once the value is spent, Update keeps the overlay hidden
 * and the intensity at zero until the next splash.
 */
#include "camera/camera_water_distortion.h"

#include "platform/data/field_list.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace tw::camera {

void CameraWaterDistortion::Describe(platform::FieldList<CameraWaterDistortion>& f) {
  f.Add("myRenderer", &CameraWaterDistortion::myRenderer);
}

void CameraWaterDistortion::Start() {
  if (!myRenderer) myRenderer = gameObject.GetComponent<platform::Renderer>();
}

// Null when there is neither an own material nor a renderer with one, so callers test the result.
platform::Material* CameraWaterDistortion::Mat() const {
  if (myDistortionMat) return myDistortionMat.get();
  const platform::Renderer* r = myRenderer.Get();
  return r ? r->sharedMaterial.get() : nullptr;
}

void CameraWaterDistortion::ShowOverlay(bool shown) {
  if (platform::Renderer* r = myRenderer.Get()) r->SetEnabled(shown);
}

void CameraWaterDistortion::SplashCamera() {
  ShowOverlay(true);
  if (platform::Material* m = Mat()) m->SetFloat(kIntensity, 0.6f);
  isSplashing = true;
  splashIntensity = 0.6f;
  splashOffset.y = 0.6f;
}

void CameraWaterDistortion::Update() {
  if (isSplashing && splashIntensity > 0.0f) {
    // A step per frame, not per second: 0.6 / 0.02 is about 30 updates, whatever the frame rate.
    splashIntensity -= 0.02f;
    splashOffset.y = splashIntensity;
    if (platform::Material* m = Mat()) {
      m->SetFloat(kIntensity, splashIntensity);
      m->SetTextureOffset(kNormal, {-splashOffset.x, -splashIntensity});
    }
    return;
  }
  ShowOverlay(false);
  splashIntensity = 0.0f;
  isSplashing = false;
  if (platform::Material* m = Mat()) m->SetFloat(kIntensity, 0.0f);
}

}  // namespace tw::camera
