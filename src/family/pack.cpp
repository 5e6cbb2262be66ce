#include "family/pack.h"

#include "platform/data/field_list.h"
#include "platform/ui/ui_label.h"

namespace tw::family {

void Pack::Describe(platform::FieldList<Pack>& f) { f.Add("treatCountLabels", &Pack::treatCountLabels); }

}  // namespace tw::family
