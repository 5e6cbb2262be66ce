/*
 * Binds the index to its field name so that data can set it.
 */
#include "player/index_script.h"

#include "platform/data/field_list.h"

namespace tw::player {

void IndexScript::Describe(platform::FieldList<IndexScript>& f) { f.Add("myIndex", &IndexScript::myIndex); }

}  // namespace tw::player
