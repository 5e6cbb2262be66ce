/*
 * Eating a piece reports it to its carcass, if one is linked, and then switches the piece's object
 * off.
 */
#include "wildlife/carcass_piece.h"

#include "platform/data/field_list.h"
#include "wildlife/carcass_script.h"

namespace tw::wildlife {

void CarcassPiece::Describe(platform::FieldList<CarcassPiece>& f) {
  f.Add("myCarcass", &CarcassPiece::myCarcass);
}

void CarcassPiece::Eaten() {
  if (CarcassScript* c = myCarcass.Get()) c->PartEaten();
  gameObject.SetActive(false);
}

}  // namespace tw::wildlife
