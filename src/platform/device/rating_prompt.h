#pragma once

#include <string>

#include "platform/data/field_list.h"
#include "platform/scene/component.h"

namespace tw::platform {

// The scene's rating prompt: RateNow (bound to a button by name) takes the user to the rating
// page through the scene's Device. Without a Device it does nothing.
class RatingPrompt : public Component {
 public:
  std::string ratingPage;  // e.g. "market://details?id=..."

  void RateNow();

  const MethodTable& Methods() const override;
  std::string_view TypeName() const override { return "RatingPrompt"; }
  static void Describe(FieldList<RatingPrompt>& fields) {
    fields.Add("ratingPage", &RatingPrompt::ratingPage);
  }
};

}  // namespace tw::platform
