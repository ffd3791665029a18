#include "windows/guide/favourites_list.h"

namespace orvex {

void FillFavList(Program&) {}

}  // namespace orvex
