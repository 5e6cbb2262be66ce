/*
 * Reads two more kinds of field, both held by shared pointer: materials and sound clips. Each Read
 * clears the pointer on null, and on a wrong JSON type reports an error and leaves the pointer as
 * it was. An object is read key by key into a fresh instance through the simpler codecs; a fault
 * in one key is reported without ending the loop, so the instance is still assigned.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/data/field_codec.h"
#include "platform/render/material.h"

namespace tw::platform {

// Materials and sound clips in scene data are written in place, since there are no asset files:
//   "dogMaterial": "mako" or { "name": "mako", "color": [0.5, 0.6, 0.7], "texture": "mako_grey" }
//   "swimSoundClip": { "name": "mako_swim", "length": 2.5 }
// Each description builds its own instance; objects that must share one reference each other.

template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<Material>& out, FieldReader& r,
                   const FieldLimits& l) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    std::string name;
    if (j.is_string()) {
      FieldCodec<std::string>::Read(j, name, r, l);
      out = std::make_shared<Material>(name);
      return;
    }
    if (!j.is_object()) {
      r.Error("expected a material name or {\"name\", \"color\", \"texture\"}, got " +
              FieldReader::Describe(j));
      return;
    }
    auto material = std::make_shared<Material>();
    for (const auto& [key, value] : j.items()) {
      // Lives for one pass of the loop, so errors from the nested codecs are reported while this
      // key's scope is open.
      FieldReader::Scope at(r, key);
      if (key == "name") {
        FieldCodec<std::string>::Read(value, material->name, r, l);
      } else if (key == "color") {
        // The colour codec leaves c alone on a bad value, so the material then gets white.
        Color c = Color::White();
        FieldCodec<Color>::Read(value, c, r, l);
        material->SetMainColor(c);
      } else if (key == "texture") {
        std::string texture;
        FieldCodec<std::string>::Read(value, texture, r, l);
        material->SetMainTexture(texture);
      } else {
        r.Error("unknown material field '" + key + "'");
      }
    }
    out = std::move(material);
  }
};

template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<const AudioClip>& out, FieldReader& r,
                   const FieldLimits& l) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_object()) {
      r.Error("expected a sound clip {\"name\", \"length\"}, got " + FieldReader::Describe(j));
      return;
    }
    // Filled as a plain local, since the shared clip is const once made.
    AudioClip clip;
    for (const auto& [key, value] : j.items()) {
      FieldReader::Scope at(r, key);
      if (key == "name") {
        FieldCodec<std::string>::Read(value, clip.name, r, l);
      } else if (key == "length") {
        // Replaces the field's own limits: 0 passes, while -0.5 is reported and clip.length keeps
        // its value.
        FieldLimits positive;
        positive.min = 0.0;
        FieldCodec<float>::Read(value, clip.length, r, positive);
      } else {
        r.Error("unknown sound clip field '" + key + "'");
      }
    }
    out = std::make_shared<const AudioClip>(std::move(clip));
  }
};

}  // namespace tw::platform
