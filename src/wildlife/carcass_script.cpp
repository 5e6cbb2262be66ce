/*
 * Wake-up records each part's local position, and each enable puts the parts back there, active
 * and at rest, with the eaten count at zero.
 */
#include "wildlife/carcass_script.h"

#include "platform/data/field_list.h"
#include "platform/physics/rigidbody.h"

namespace tw::wildlife {

void CarcassScript::Describe(platform::FieldList<CarcassScript>& f) {
  f.Add("myParts", &CarcassScript::myParts);
  f.Add("myIndexScript", &CarcassScript::myIndexScript);
}

void CarcassScript::Awake() {
  partStartPositions.clear();
  for (const auto& p : myParts) {
    const platform::GameObject* part = p.Get();
    // An empty reference still takes a slot, so the same index means the same part in both lists
    // when OnEnable walks them together.
    partStartPositions.push_back(part ? part->transform.LocalPosition() : glm::vec3(0.0f));
  }
}

void CarcassScript::OnEnable() {
  for (size_t i = 0; i < myParts.size() && i < partStartPositions.size(); ++i) {
    platform::GameObject* part = myParts[i].Get();
    if (!part) continue;
    part->transform.SetLocalPosition(partStartPositions[i]);
    part->SetActive(true);
    if (auto* body = part->GetComponent<platform::Rigidbody>()) {
      body->velocity = glm::vec3(0.0f);
      body->angularVelocity = glm::vec3(0.0f);
    }
  }
  partsEaten = 0;
}

}  // namespace tw::wildlife
